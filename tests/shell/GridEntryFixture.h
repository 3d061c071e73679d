#pragma once
// The main window's food-items grid on the window's document, and a user's
// clicks and typing on its cells and on the cells of the window's other
// grids: the one set of entry gestures the shell suites share.

#include "shell/MainWinSampleFixture.h"

#include "controls/KVTabStrip.h"
#include "grid/editing/FoodSelectionList.h"
#include "grid/window/FooditemsArray.h"
#include "panes/Summaries2.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QTimer>

class GridEntryFixture : public MainWinSampleFixture {
protected:
    // How long a search of the food list or a recalculation is waited for
    // on a loaded machine; a wait ends as soon as what it waits for shows.
    static constexpr int kEntryPatience = 30000;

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
    // The window made again with the program's own food list, measure
    // picker and panes, shown and active, with the sample's document open
    // on its food items; its id.
    int32_t ShowWithDocumentOpen(const QString& name)
    {
        RemakeWithRuntime();
        if (HasFatalFailure())
            return -1;
        window->resize(1200, 760);
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get())) {
            ADD_FAILURE() << "the window never became active";
            return -1;
        }
        const int32_t id = window->DB()->docid(name);
        if (id == -1) {
            ADD_FAILURE() << name.toStdString() << " is not in the sample";
            return -1;
        }
        Open(id);
        Doc().SetView(KalorvaneCC1::kFoodItemsPane);
        QApplication::processEvents();
        return id;
    }
    // A new document of the template from File > New, on the tab clicked
    // (the food items' or another pane's); with weights, the food items'
    // nutrient column shows each row's weight.
    void NewDocument(const QString& templateName, const QString& tab, bool weights = true)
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
        if (weights)
            Items().Setnutrient(0);
    }

    // ---- Any grid of the window: its view and its cell's box ----
    // The cell's centre in the view's viewport.
    static QPoint CellCentreIn(GridView* view, int32_t row, int32_t col)
    {
        return view->viewport()->mapFrom(view, view->CellRect(row, col).center());
    }
    // A click on the cell, scrolled into sight first.
    static void ClickCellIn(GridView* view, int32_t row, int32_t col, Qt::MouseButton button = Qt::LeftButton,
                            Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        view->Grid().ShowCell(row, col);
        QApplication::processEvents();
        QTest::mouseClick(view->viewport(), button, modifiers, CellCentreIn(view, row, col));
        QApplication::processEvents();
    }
    // A click on the cell, then the text typed: its first character opens
    // the cell's box, the rest goes into the box.
    static void TypeIntoCellOf(GridView* view, QLineEdit* box, int32_t row, int32_t col, const QString& text)
    {
        ClickCellIn(view, row, col);
        ASSERT_EQ(view->Grid().Row(), row);
        ASSERT_EQ(view->Grid().Col(), col);
        QTest::keyClicks(view, text.left(1));
        ASSERT_TRUE(box->isVisible()) << text.toStdString();
        QTest::keyClicks(box, text.mid(1));
    }

    // ---- The food-items grid ----
    QPoint CellCentre(int32_t row, int32_t col) { return CellCentreIn(View(), row, col); }
    void ClickCell(int32_t row, int32_t col, Qt::MouseButton button = Qt::LeftButton,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        ClickCellIn(View(), row, col, button, modifiers);
    }
    void TypeInto(int32_t row, int32_t col, const QString& text) { TypeIntoCellOf(View(), Box(), row, col, text); }
    // Until the food list's search has listed found foods: its header row,
    // the foods and the rows that make a new food or recipe.
    void WaitForTheList(const QString& typed, int found = 1)
    {
        FoodSelectionList* list = Items().FIEditLB();
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([list, found] { return list->ListCount() == 3 + found; }, kEntryPatience))
            << typed.toStdString();
    }
    // Enter, then a box Enter moved on into closed.
    void EnterAndClose()
    {
        QTest::keyClick(Box(), Qt::Key_Return);
        QApplication::processEvents();
        if (Box()->isVisible())
            QTest::keyClick(Box(), Qt::Key_Escape);
    }
    // The text typed into the cell and taken with Enter; typed into a Food
    // cell it names one food, which the list finds first.
    void Enter(int32_t row, int32_t col, const QString& text)
    {
        ASSERT_NO_FATAL_FAILURE(TypeInto(row, col, text));
        if (col == FoodItemsModel::kFoodCol)
            ASSERT_NO_FATAL_FAILURE(WaitForTheList(text));
        EnterAndClose();
    }
    // The food searched by its full name and taken from the list with
    // Enter: the first of the foods the name finds (one unless said).
    void TypeFood(int32_t row, const QString& food, int found = 1)
    {
        ASSERT_NO_FATAL_FAILURE(TypeInto(row, FoodItemsModel::kFoodCol, food));
        ASSERT_NO_FATAL_FAILURE(WaitForTheList(food, found));
        QTest::keyClick(Box(), Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(Cells().TextMatrix(row, FoodItemsModel::kFoodCol), food);
        // Enter may have moved on into the next cell's box.
        if (Box()->isVisible())
            QTest::keyClick(Box(), Qt::Key_Escape);
    }
    void TypeQuantity(int32_t row, const QString& quantity)
    {
        ASSERT_NO_FATAL_FAILURE(TypeInto(row, FoodItemsModel::kQuantityCol, quantity));
        QTest::keyClick(Box(), Qt::Key_Return);
        QApplication::processEvents();
    }
    void TypeRow(int32_t row, const QString& food, const QString& quantity)
    {
        ASSERT_NO_FATAL_FAILURE(TypeFood(row, food));
        ASSERT_NO_FATAL_FAILURE(TypeQuantity(row, quantity));
    }

    // ---- The analysis pane beside the grid ----
    Summaries2& Analysis() { return *Doc().ui().Summaries; }
    // Until the grid's recalculation and the pane's refill are done and painted.
    void Settle()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !Analysis().IsRefreshPending() && !Items().IsRecalculating(); },
                                    kEntryPatience));
        QApplication::processEvents();
    }
    // A click on the pane's basis tab of that caption, then the event loop
    // runs for the refresh timer's delay; the number of refills that took.
    int ClickBasis(const QString& caption)
    {
        QTabBar* tabs = Analysis().BasisTabs()->Tabs();
        int fills = 0;
        // A look that finds the grid still recalculating only looks again
        // later: it fills nothing and gives way to nothing.
        const auto counter = QObject::connect(Analysis().RefreshTimer(), &QTimer::timeout, [this, &fills] {
            if (!Items().IsRecalculating())
                ++fills;
        });
        bool found = false;
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabText(i) == caption) {
                QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(i).center());
                found = true;
            }
        }
        EXPECT_TRUE(found) << "no tab " << caption.toStdString();
        QTest::qWait(Analysis().RefreshTimer()->interval());
        EXPECT_TRUE(QTest::qWaitFor([this] { return !Analysis().IsRefreshPending(); }, 2000));
        QApplication::processEvents();
        QObject::disconnect(counter);
        return fills;
    }
    // The pane's text in the row of that nutrient ("2999.00 kJ"), as it
    // shows it once the document's calculation has settled.
    QString ShownTextInTheAnalysis(const QString& name)
    {
        Settle();
        // The pane's name column, as its grid numbers it.
        constexpr int32_t nameCol = 8;
        for (int32_t row = 0; row < Analysis().Rows(); ++row)
            if (Analysis().CellText(row, nameCol) == name)
                return Analysis().DescribeCell(row).rightText.simplified();
        ADD_FAILURE() << "the analysis shows no " << name.toStdString();
        return QString();
    }
    // Its number; 0 for a text that is none (a lower bound, say).
    double ShownInTheAnalysis(const QString& name)
    {
        return ShownTextInTheAnalysis(name).section(QLatin1Char(' '), 0, 0).toDouble();
    }
};
