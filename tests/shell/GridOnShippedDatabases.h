#pragma once
// The main window's food-items grid on the two databases a user types into:
// a copy of the sample, and a new database made from Standard.kvt into which
// the sample's foods were copied as another program copies rows (the
// nutrients and household measures it enables are the template's own).
// Suites of grid entry run each case on both.

#include "shell/MainWinSampleFixture.h"

#include "grid/FooditemsArray.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include <string>

namespace GridOnShippedDatabases {

enum class Database { Sample, NewFromStandard };

inline std::string DatabaseName(const ::testing::TestParamInfo<Database>& info)
{
    return info.param == Database::Sample ? "Sample" : "NewFromStandard";
}

class Fixture : public MainWinSampleFixture, public ::testing::WithParamInterface<Database> {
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
        ASSERT_TRUE(cli.waitForFinished(60000));
        ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
        sample = path;
    }

    FooditemsArray& Items() { return *Doc().FoodItemsGrid(); }
    GridModel& Cells() { return Items().Grid(); }
    GridView* View() { return Items().FoodItemsGrid(); }
    QLineEdit* Box() { return Items().FIGridEditCtrl(); }
    // The first row from row on that holds nothing, no day or meal heading either.
    int32_t FreeRow(int32_t row)
    {
        while (!Items().Items().HasNoItem(row) || !Items().Items().Day(row).isEmpty() ||
               !Items().Items().Meal(row).isEmpty())
            ++row;
        return row;
    }
};

}  // namespace GridOnShippedDatabases
