#pragma once
// Runs the build tool that turns the built-in rows files into the compiled
// table and the nutrient definitions database.

#include <QProcess>
#include <QString>

namespace NutritionTest {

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
    run.finished = tool.waitForFinished(60000);
    run.exitCode = tool.exitCode();
    run.errors = QString::fromUtf8(tool.readAllStandardError());
    return run;
}

}  // namespace NutritionTest
