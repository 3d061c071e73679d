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

#include <QApplication>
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

// The food-items grid of the window's document, and a user's clicks and
// typing on its cells.
class GridEntryFixture : public MainWinSampleFixture {
protected:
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
    // A new document of the template, on the tab that holds its grid, the
    // nutrient column showing each row's weight.
    void NewDocument(const QString& templateName, const QString& tab)
    {
        QAction* item = NewDocumentItem(templateName);
        ASSERT_NE(item, nullptr) << templateName.toStdString();
        item->trigger();
        ASSERT_TRUE(Doc().isnew());
        QTabBar* tabs = Doc().ui().TabStrip->Tabs();
        int shown = -1;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == tab) {
                QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(i).center());
                shown = i;
            }
        QApplication::processEvents();
        ASSERT_NE(shown, -1) << tab.toStdString();
        ASSERT_EQ(tabs->currentIndex(), shown);
        Items().Setnutrient(0);
    }
    QPoint CellCentre(int32_t row, int32_t col)
    {
        return View()->viewport()->mapFrom(View(), View()->CellRect(row, col).center());
    }
    // A click on the cell, scrolled into sight first.
    void ClickCell(int32_t row, int32_t col, Qt::MouseButton button = Qt::LeftButton,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        View()->scrollTo(View()->model()->index(row - 1, col - 1));
        QTest::mouseClick(View()->viewport(), button, modifiers, CellCentre(row, col));
        QApplication::processEvents();
    }
    // A click on the cell, then the text typed: its first character opens
    // the cell's box, the rest goes into the box.
    void TypeInto(int32_t row, int32_t col, const QString& text)
    {
        ClickCell(row, col);
        ASSERT_EQ(Cells().Row(), row);
        ASSERT_EQ(Cells().Col(), col);
        QTest::keyClicks(View(), text.left(1));
        ASSERT_TRUE(Box()->isVisible()) << text.toStdString();
        QTest::keyClicks(Box(), text.mid(1));
    }
};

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
        ASSERT_TRUE(cli.waitForFinished(60000));
        ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
        sample = path;
    }
};

}  // namespace GridOnShippedDatabases
