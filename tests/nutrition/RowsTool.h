#pragma once
// Runs the build tool that turns the built-in rows files into the compiled
// table and the nutrient definitions database.

#include "support/TestEnvironment.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

namespace NutritionTest {

// The built-in rows files the program ships.
inline const QString kRowsFolder = QStringLiteral(KV_SOURCE_DIR "/resources/nutrients");

struct RowsToolRun {
    bool finished = false;
    int exitCode = -1;
    QString errors;
};

// Reads the rows in rowsFolder and writes Rows.cpp and nutrients.mdb into
// outFolder.
inline RowsToolRun RunRowsTool(const QString& rowsFolder, const QString& outFolder)
{
    QProcess tool;
    tool.start(QStringLiteral(KV_BINARY_DIR "/tools/nutgen/kv_nutgen"),
               {rowsFolder, outFolder + QStringLiteral("/Rows.cpp"), outFolder + QStringLiteral("/nutrients.mdb")});
    RowsToolRun run;
    run.finished = tool.waitForFinished(TestSupport::TimeLimitMs(60000));
    run.exitCode = tool.exitCode();
    run.errors = QString::fromUtf8(tool.readAllStandardError());
    return run;
}

// Copies the rows files of fromFolder into toFolder, with the text before
// replaced by after in the file named file. False when a file cannot be
// read or written.
inline bool CopyRowsChanging(const QString& fromFolder, const QString& toFolder, const QString& file,
                             const QByteArray& before, const QByteArray& after)
{
    if (!QDir().mkpath(toFolder))
        return false;
    for (const QString& name : QDir(fromFolder).entryList({QStringLiteral("*.tsv")}, QDir::Files)) {
        QFile in(fromFolder + QLatin1Char('/') + name);
        if (!in.open(QIODevice::ReadOnly))
            return false;
        QByteArray bytes = in.readAll();
        if (name == file)
            bytes.replace(before, after);
        QFile out(toFolder + QLatin1Char('/') + name);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

}  // namespace NutritionTest
