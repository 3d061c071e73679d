#pragma once
// The main window's food-items grid on the two databases a user types into:
// a copy of the sample, and a new database made from Standard.kvt into which
// the sample's foods were copied as another program copies rows (the
// nutrients and household measures it enables are the template's own).
// Suites of grid entry run each case on both.

#include "shell/GridEntryFixture.h"
#include "support/TestEnvironment.h"

#include <QFileInfo>
#include <QProcess>

#include <string>

namespace GridOnShippedDatabases {

enum class Database { Sample, NewFromStandard };

inline std::string DatabaseName(const ::testing::TestParamInfo<Database>& info)
{
    return info.param == Database::Sample ? "Sample" : "NewFromStandard";
}

class Fixture : public GridEntryFixture, public ::testing::WithParamInterface<Database> {
protected:
    // foods: the SQL that picks the ids of the sample's documents to copy
    // into the new database ("s." names the sample).
    void SetUpOn(const QString& foods)
    {
        MainWinSampleFixture::SetUp();
        if (GetParam() == Database::NewFromStandard)
            ASSERT_NO_FATAL_FAILURE(UseNewDatabase(foods));
        ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
        window->resize(1200, 760);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void UseNewDatabase(const QString& foods)
    {
        window.reset();
        const QString path = QFileInfo(sample).absolutePath() + QStringLiteral("/New.kvb");
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(shipped + QStringLiteral("/Templates/Standard.kvt"), path));
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        QString sql = QStringLiteral("ATTACH '%1' AS s;").arg(sample);
        for (const char* table : {"DocMeasures", "DocNutrients", "Documents"})
            sql += QStringLiteral("INSERT INTO %1 SELECT * FROM s.%1 WHERE ID IN (%2);").arg(QString::fromLatin1(table), foods);
        sql += QStringLiteral("INSERT INTO Folders SELECT * FROM s.Folders WHERE Name = 'Foods';");
        QProcess cli;
        cli.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), path, sql});
        ASSERT_TRUE(cli.waitForFinished(TestSupport::TimeLimitMs(60000)));
        ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
        sample = path;
    }
};

}  // namespace GridOnShippedDatabases
