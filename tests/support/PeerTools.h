#pragma once
// Debian's tools that read what the program wrote, as other programs do
// (pdftotext, pdfinfo, emf2svg-conv, wmf2svg): found on the search path,
// run with a time limit for a loaded machine.

#include "support/TestEnvironment.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace TestSupport {

// A file the program wrote, whole; empty when it cannot be read.
inline QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool ToolInstalled(const QString& program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

// What the tool prints; "<program failed: ...>" when it fails.
inline QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(TestSupport::TimeLimitMs(120000)) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(tool.readAllStandardError()));
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// The members of a cabinet as cabextract writes them into the folder, by
// their paths under it ("Data/Foods.KVS"), sorted; "<cabextract failed: ...>"
// alone when it cannot read the cabinet.
inline QStringList CabextractMembers(const QString& cabPath, const QString& folder)
{
    const QString failed = RunTool(QStringLiteral("cabextract"), {QStringLiteral("-q"), QStringLiteral("-d"), folder, cabPath});
    if (failed.startsWith(QLatin1Char('<')))
        return {failed};
    const QDir out(folder);
    QStringList files;
    QDirIterator it(out.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << out.relativeFilePath(it.next());
    files.sort();
    return files;
}

}  // namespace TestSupport
