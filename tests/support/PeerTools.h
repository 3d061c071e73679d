#pragma once
// Debian's tools that read what the program wrote, as other programs do
// (pdftotext, pdfinfo, emf2svg-conv, wmf2svg): found on the search path,
// run with a time limit for a loaded machine.

#include <QByteArray>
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
    if (!tool.waitForFinished(120000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(tool.readAllStandardError()));
    return QString::fromUtf8(tool.readAllStandardOutput());
}

}  // namespace TestSupport
