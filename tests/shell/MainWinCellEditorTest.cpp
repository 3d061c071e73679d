// The four grids that take what is typed in a box over the cell (the food
// items, the goals, the overrides, the measures), in the main window on a
// copy of the sample and on a new database from Standard.kvt, as a user
// types: Tab and Enter commit and move on in each grid's order, and an entry
// left by a click on another cell or another pane, by a scroll, by a toolbar
// button or by the menu bar is committed as Enter commits it; an entry Enter
// would hold stays open on its cell. What is stored is read back with
// sqlite3 from the saved document.

#include "shell/GridOnShippedDatabases.h"

#include "controls/KVTabStrip.h"
#include "grid/editing/FoodSelectionList.h"
#include "grid/window/FooditemsArray.h"
#include "panes/GoalsGrid.h"
#include "panes/MeasuresDefinitionGrid.h"
#include "panes/Overrides.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "controls/TextBox2.h"
#include "shell/DBView.h"
#include "shell/OpenSaveAsDialog.h"
#include "support/ModalWindows.h"
#include "support/SqliteCli.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QWheelEvent>

#include <string>

// Named: the suite's files are compiled together.
namespace MainWinCellEditor {

const QString kAlmonds = QStringLiteral("Nuts,almonds");
const QString kTomatoes = QStringLiteral("Tomatoes,red,ripe,raw,year round average");
// Their NDB numbers, the sample's ids of them.
const char* const kFoodIds = "12061, 11529";
// How long a wait for the food list's search or a menu may take on a loaded
// machine, in milliseconds; each wait ends as soon as what it waits for is there.
constexpr int kPatience = 30000;

using GridOnShippedDatabases::Database;
using GridOnShippedDatabases::DatabaseName;

enum class Pane { FoodItems, Goals, Overrides, Measures };

const char* PaneName(Pane pane)
{
    switch (pane) {
    case Pane::FoodItems: return "food items";
    case Pane::Goals: return "goals";
    case Pane::Overrides: return "overrides";
    case Pane::Measures: return "measures";
    }
    return "";
}

class MainWinCellEditorTest : public GridOnShippedDatabases::Fixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SetUpOn(QString::fromLatin1(kFoodIds)));
        // Focus moves reach the widgets of the active window only.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // A new document with the pane's grid on its tab: a recipe, or a meal
    // plan for the goals.
    void OpenPane(Pane pane)
    {
        QAction* item = NewDocumentItem(pane == Pane::Goals ? QStringLiteral("Meal Plan") : QStringLiteral("Recipe"));
        ASSERT_NE(item, nullptr);
        item->trigger();
        ASSERT_TRUE(Doc().isnew());
        const char* tab = pane == Pane::FoodItems ? "Ingredients"
                          : pane == Pane::Goals   ? "Goals"
                          : pane == Pane::Overrides ? "Overrides"
                                                    : "Measures";
        QTabBar* tabs = Doc().ui().TabStrip->Tabs();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == QLatin1String(tab))
                QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(i).center());
        QApplication::processEvents();
        ASSERT_TRUE(ViewOf(pane)->isVisible()) << tab;
        mPane = pane;
        // The save dialog of a case before may have left the window inactive.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    GridView* ViewOf(Pane pane)
    {
        switch (pane) {
        case Pane::FoodItems: return View();
        case Pane::Goals: return Doc().ui().Goals->ui().NutrientsList;
        case Pane::Overrides: return Doc().ui().OverridesGrid->ui().Grid;
        case Pane::Measures: return Doc().ui().MeasuresCC->ui().Grid;
        }
        return nullptr;
    }
    QLineEdit* BoxOf(Pane pane)
    {
        switch (pane) {
        case Pane::FoodItems: return Box();
        case Pane::Goals: return Doc().ui().Goals->ui().GoalGridEditCtrl;
        case Pane::Overrides: return Doc().ui().OverridesGrid->ui().CellEditor;
        case Pane::Measures: return Doc().ui().MeasuresCC->ui().CellEditor;
        }
        return nullptr;
    }
    GridView* Grid() { return ViewOf(mPane); }
    QLineEdit* Editor() { return BoxOf(mPane); }
    GridModel& Model() { return Grid()->Grid(); }
    QString Shown(int32_t row, int32_t col) { return Model().TextMatrix(row, col); }

    // The row of the nutrient named so in the goals or the overrides grid;
    // row 1 of the measures and the first free row of the food items.
    int32_t RowFor(const char* name)
    {
        if (mPane == Pane::FoodItems)
            return FreeRow(1);
        if (mPane == Pane::Measures)
            return 1;
        const int32_t nameCol = mPane == Pane::Goals ? GoalsGrid::kNameCol : Overrides::kNameCol;
        for (int32_t row = 1; row < Model().Rows(); ++row)
            if (Model().TextMatrix(row, nameCol).startsWith(QLatin1String(name)) &&
                (mPane == Pane::Goals || Doc().ui().OverridesGrid->RowKey(row) != Overrides::kCategoryKey))
                return row;
        return -1;
    }
    // The nutrient id of a goals or overrides row.
    int32_t KeyOf(int32_t row)
    {
        return mPane == Pane::Goals ? Model().RowData(row).toInt() : Doc().ui().OverridesGrid->RowKey(row);
    }

    void ClickCell(int32_t row, int32_t col) { ClickCellIn(Grid(), row, col); }
    // A click on the cell of the pane's grid, then the text typed into its
    // box. A food waits for the list's search to find it.
    void TypeInto(int32_t row, int32_t col, const QString& text)
    {
        ASSERT_NO_FATAL_FAILURE(TypeIntoCellOf(Grid(), Editor(), row, col, text));
        if (mPane == Pane::FoodItems && col == FoodItemsModel::kFoodCol) {
            FoodSelectionList* list = Items().FIEditLB();
            ASSERT_TRUE(QTest::qWaitFor([list] { return list->ListCount() == 4 && list->ListIndex() > 0; }, kPatience));
        }
    }
    void CloseAnyBox()
    {
        // Enter on a food may have moved on into the quantity's box.
        if (Editor()->isVisible())
            QTest::keyClick(Editor(), Qt::Key_Escape);
        QApplication::processEvents();
    }
    // File > Save under a new name; the saved document's id.
    int32_t Save(const QString& name)
    {
        TestSupport::WhenShown<OpenSaveAsDialog>([name](OpenSaveAsDialog& dialog) {
            dialog.NameBox()->setText(name);
            dialog.OKCmd()->click();
        });
        window->Command(QStringLiteral("SaveCmd"))->trigger();
        QApplication::processEvents();
        EXPECT_FALSE(Doc().isnew()) << name.toStdString();
        return Doc().docid();
    }
    // What the saved file holds, %1 the document's id and %2 a nutrient's.
    std::string Stored(const char* sql, int32_t doc, int32_t key = 0)
    {
        QString query = QString::fromLatin1(sql);
        query.replace(QLatin1String("%1"), QString::number(doc)).replace(QLatin1String("%2"), QString::number(key));
        return TestSupport::SqliteCli(sample, query).toStdString();
    }
    // The button of the main window's toolbar that runs the command.
    QWidget* ToolbarButton(const QString& key)
    {
        for (QAction* button : window->MainToolbar()->actions())
            if (button->objectName() == key)
                return window->MainToolbar()->widgetForAction(button);
        return nullptr;
    }

    Pane mPane = Pane::FoodItems;
};

// How the cursor goes on after the key.
enum class Then { AlongTheRow, DownTheColumn };

struct KeyCase {
    const char* why;
    Pane pane;
    // The nutrient's row (goals, overrides), or the grid's first free row.
    const char* row;
    int32_t col;
    const char* typed;
    Qt::Key key;
    const char* shows;
    Then then;
    // What the saved document holds, %1 its id and %2 the row's nutrient.
    const char* sql;
    const char* stored;
};

// Every grid, Tab and Enter: what was typed shows in its cell, the cursor
// goes on in the grid's order, and the saved document holds it. The food
// items: a food from the list, then "8 oz" weighed 8 x 28.349523125 g; the
// goals: a minimum and a maximum; the overrides: values typed down the
// column; the measures: a name and its weight.
TEST_P(MainWinCellEditorTest, TabAndEnterCommitWhatWasTypedAndMoveOnInEveryGrid)
{
    const KeyCase cases[] = {
        {"Enter takes the food found", Pane::FoodItems, "", FoodItemsModel::kFoodCol, "Nuts,almonds", Qt::Key_Return,
         "Nuts,almonds", Then::AlongTheRow, "SELECT FoodName FROM DocFoods WHERE Id=%1 AND FoodName<>''", "Nuts,almonds"},
        {"Tab stores the quantity as typed", Pane::FoodItems, "", FoodItemsModel::kQuantityCol, "8 oz", Qt::Key_Tab,
         "8 oz", Then::AlongTheRow, "SELECT Qty FROM DocFoods WHERE Id=%1 AND FoodName<>''",
         "8 oz"},
        {"Tab goes from the minimum to the maximum", Pane::Goals, "Protein", GoalsGrid::kMinGoalCol, "30", Qt::Key_Tab,
         "30", Then::AlongTheRow, "SELECT printf('%g',MinGoal) FROM DocGoals WHERE ID=%1 AND Nutrient=%2", "30"},
        {"Enter goes down from the maximum", Pane::Goals, "Protein", GoalsGrid::kMaxGoalCol, "90", Qt::Key_Return, "90",
         Then::DownTheColumn, "SELECT printf('%g',MaxGoal) FROM DocGoals WHERE ID=%1 AND Nutrient=%2", "90"},
        {"Enter goes down to the next nutrient", Pane::Overrides, "Protein", Overrides::kOverrideCol, "2.5",
         Qt::Key_Return, "2.5", Then::DownTheColumn,
         "SELECT printf('%g',Value) FROM DocNutrients WHERE Id=%1 AND Nutrient=%2", "2.5"},
        {"Tab goes on along the row", Pane::Overrides, "Total fat", Overrides::kOverrideCol, "1.5", Qt::Key_Tab, "1.5",
         Then::AlongTheRow, "SELECT printf('%g',Value) FROM DocNutrients WHERE Id=%1 AND Nutrient=%2", "1.5"},
        {"Tab goes from the name to the weight", Pane::Measures, "", MeasuresDefinitionGrid::kNameCol, "slice",
         Qt::Key_Tab, "slice", Then::AlongTheRow, "SELECT Measure FROM DocMeasures WHERE Id=%1", "slice"},
        {"Enter goes from the weight to the description", Pane::Measures, "", MeasuresDefinitionGrid::kWeightCol, "25",
         Qt::Key_Return, "25", Then::AlongTheRow, "SELECT printf('%g',EPWeight) FROM DocMeasures WHERE Id=%1", "25"},
    };
    struct Typed {
        const KeyCase* c;
        int32_t key;
    };
    std::vector<Typed> typed;
    const auto saveAndRead = [&] {
        if (typed.empty())
            return;
        CloseAnyBox();
        const int32_t doc = Save(QStringLiteral("Typed in the %1 grid").arg(QString::fromLatin1(PaneName(mPane))));
        for (const Typed& t : typed)
            EXPECT_EQ(Stored(t.c->sql, doc, t.key), t.c->stored) << PaneName(t.c->pane) << ": " << t.c->why;
        typed.clear();
    };
    int32_t foodRow = -1;
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(std::string(PaneName(c.pane)) + ": " + c.why);
        if (typed.empty() || c.pane != mPane) {
            saveAndRead();
            ASSERT_NO_FATAL_FAILURE(OpenPane(c.pane));
            foodRow = -1;
        }
        // The food's quantity goes on the food's row.
        const int32_t row = mPane == Pane::FoodItems && foodRow > 0 ? foodRow : RowFor(c.row);
        ASSERT_GT(row, 0);
        if (mPane == Pane::FoodItems)
            foodRow = row;
        ASSERT_NO_FATAL_FAILURE(TypeInto(row, c.col, QString::fromLatin1(c.typed)));
        QTest::keyClick(Editor(), c.key);
        QApplication::processEvents();
        EXPECT_EQ(Shown(row, c.col), QString::fromLatin1(c.shows));
        if (c.then == Then::AlongTheRow) {
            EXPECT_EQ(Model().Row(), row);
            EXPECT_GT(Model().Col(), c.col);
        } else {
            EXPECT_GT(Model().Row(), row);
            EXPECT_EQ(Model().Col(), c.col);
        }
        typed.push_back({&c, mPane == Pane::Goals || mPane == Pane::Overrides ? KeyOf(row) : 0});
        CloseAnyBox();
    }
    saveAndRead();
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("CellEditor-TabAndEnter"));
    EXPECT_EQ(messages.Count(), 0);
}

// How the box is left without a key of its own.
enum class Leaving { ClickOnAnotherCell, ClickOnAnotherPane, ClickOnAnotherTab, Scroll, ToolbarSave };

struct LeaveCase {
    Pane pane;
    const char* row;
    int32_t col;
    const char* typed;
    const char* sql;
    const char* stored;
};

const LeaveCase kLeaveCases[] = {
    {Pane::FoodItems, "", FoodItemsModel::kFoodCol, "Nuts,almonds",
     "SELECT FoodName FROM DocFoods WHERE Id=%1 AND FoodName<>''", "Nuts,almonds"},
    {Pane::Goals, "Protein", GoalsGrid::kMinGoalCol, "45",
     "SELECT printf('%g',MinGoal) FROM DocGoals WHERE ID=%1 AND Nutrient=%2", "45"},
    {Pane::Overrides, "Protein", Overrides::kOverrideCol, "3.5",
     "SELECT printf('%g',Value) FROM DocNutrients WHERE Id=%1 AND Nutrient=%2", "3.5"},
    {Pane::Measures, "", MeasuresDefinitionGrid::kNameCol, "wedge", "SELECT Measure FROM DocMeasures WHERE Id=%1",
     "wedge"},
};

// An entry left by a click on another cell, by a click in the navigation
// pane or on another of the document's tabs, by a scroll of the grid (the mouse wheel) or by the toolbar's Save
// is committed where it was typed, the box closed, and saved; the keyboard
// stays where the click took it.
TEST_P(MainWinCellEditorTest, AnEntryLeftWithoutEnterIsCommittedInEveryGrid)
{
    const std::pair<Leaving, const char*> ways[] = {{Leaving::ClickOnAnotherCell, "a click on another cell"},
                                                     {Leaving::ClickOnAnotherPane, "a click in another pane"},
                                                     {Leaving::ClickOnAnotherTab, "a click on the General tab"},
                                                     {Leaving::Scroll, "the mouse wheel"},
                                                     {Leaving::ToolbarSave, "the toolbar's Save"}};
    int named = 0;
    for (const auto& [way, wayName] : ways) {
        for (const LeaveCase& c : kLeaveCases) {
            // The measures grid shows all of its rows: it has no scroll.
            if (way == Leaving::Scroll && c.pane == Pane::Measures)
                continue;
            SCOPED_TRACE(std::string(PaneName(c.pane)) + ", left by " + wayName);
            ASSERT_NO_FATAL_FAILURE(OpenPane(c.pane));
            const int32_t row = RowFor(c.row);
            ASSERT_GT(row, 0);
            const int32_t key = mPane == Pane::Goals || mPane == Pane::Overrides ? KeyOf(row) : 0;
            ASSERT_NO_FATAL_FAILURE(TypeInto(row, c.col, QString::fromLatin1(c.typed)));
            const QString name = QStringLiteral("Left %1").arg(++named);
            int32_t doc = -1;
            switch (way) {
            case Leaving::ClickOnAnotherCell: {
                const int32_t other = row + 1 < Model().Rows() ? row + 1 : row - 1;
                ClickCell(other, c.col);
                EXPECT_EQ(Model().Row(), other) << "the cursor on the cell clicked";
                break;
            }
            case Leaving::ClickOnAnotherPane: {
                QLineEdit* target = window->NavigationPane()->SearchBox()->InnerBox();
                ASSERT_TRUE(target->isVisible());
                QTest::mouseClick(target, Qt::LeftButton);
                QApplication::processEvents();
                EXPECT_TRUE(target->hasFocus()) << "the keyboard where the click went";
                break;
            }
            case Leaving::ClickOnAnotherTab: {
                QTabBar* tabs = Doc().ui().TabStrip->Tabs();
                ASSERT_EQ(tabs->tabText(0), QStringLiteral("General"));
                QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
                QApplication::processEvents();
                EXPECT_FALSE(Grid()->isVisible()) << "the grid's pane gave way to the General one";
                break;
            }
            case Leaving::Scroll: {
                ASSERT_GT(Grid()->verticalScrollBar()->maximum(), 0) << "the grid scrolls";
                const QPoint at = Grid()->viewport()->rect().center();
                QWheelEvent wheel(at, Grid()->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -360), Qt::NoButton,
                                  Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(Grid()->viewport(), &wheel);
                QApplication::processEvents();
                break;
            }
            case Leaving::ToolbarSave: {
                QWidget* button = ToolbarButton(QStringLiteral("Save"));
                ASSERT_NE(button, nullptr);
                TestSupport::WhenShown<OpenSaveAsDialog>([name](OpenSaveAsDialog& dialog) {
                    dialog.NameBox()->setText(name);
                    dialog.OKCmd()->click();
                });
                QTest::mouseClick(button, Qt::LeftButton);
                QApplication::processEvents();
                ASSERT_FALSE(Doc().isnew());
                doc = Doc().docid();
                break;
            }
            }
            EXPECT_TRUE(Editor()->isHidden()) << "the box closed";
            EXPECT_EQ(Shown(row, c.col), QString::fromLatin1(c.typed));
            if (doc < 0)
                doc = Save(name);
            EXPECT_EQ(Stored(c.sql, doc, key), c.stored);
        }
    }
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("CellEditor-Left"));
    EXPECT_EQ(messages.Count(), 0);
}

// "1 cup" begins two of the tomatoes' measures: Enter would hold it for
// the user's choice, and so does a click on another cell or a scroll. The
// box stays open on its cell with the cursor back there, the reason on the
// info line, and nothing is stored until the measure is chosen.
TEST_P(MainWinCellEditorTest, AQuantityEnterWouldHoldStaysOpenOnItsCellWhenLeft)
{
    ASSERT_NO_FATAL_FAILURE(OpenPane(Pane::FoodItems));
    const int32_t row = FreeRow(1);
    ASSERT_NO_FATAL_FAILURE(TypeInto(row, FoodItemsModel::kFoodCol, kTomatoes));
    QTest::keyClick(Editor(), Qt::Key_Return);
    QApplication::processEvents();
    CloseAnyBox();
    ASSERT_EQ(Shown(row, FoodItemsModel::kFoodCol), kTomatoes);
    const QString before = Shown(row, FoodItemsModel::kQuantityCol);
    ASSERT_NO_FATAL_FAILURE(TypeInto(row, FoodItemsModel::kQuantityCol, QStringLiteral("1 cup")));

    ClickCell(row + 2, FoodItemsModel::kFoodCol);
    EXPECT_TRUE(QTest::qWaitFor([this] { return Editor()->hasFocus(); }, kPatience)) << "the keys back in the box";
    EXPECT_TRUE(Editor()->isVisible());
    EXPECT_EQ(Editor()->text(), QStringLiteral("1 cup"));
    EXPECT_EQ(Model().Row(), row);
    EXPECT_EQ(Model().Col(), FoodItemsModel::kQuantityCol);
    EXPECT_FALSE(Items().Info()->text().isEmpty()) << "the reason shows";
    EXPECT_EQ(Shown(row, FoodItemsModel::kQuantityCol), before) << "nothing stored yet";

    // The measure chosen, a click elsewhere stores it.
    QTest::keyClick(Editor(), Qt::Key_Down);
    ClickCell(row + 2, FoodItemsModel::kFoodCol);
    EXPECT_FALSE(Editor()->isVisible());
    EXPECT_EQ(Shown(row, FoodItemsModel::kQuantityCol), QStringLiteral("1 cup cherry tomatoes"));
    const int32_t doc = Save(QStringLiteral("Tomato cup"));
    EXPECT_EQ(Stored("SELECT Qty FROM DocFoods WHERE Id=%1 AND FoodName<>''", doc),
              "1 cup cherry tomatoes");
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("CellEditor-HeldQuantity"));
}

// A quantity typed over "8 oz" and left for the Edit menu of the menu bar:
// the menu opens on the committed entry, its Undo takes back that entry
// alone (one step) and its Redo brings it back; Paste chosen there while
// typing pastes over the committed entry, and Undo takes back the paste.
TEST_P(MainWinCellEditorTest, TheEditMenuActsOnTheCommittedEntry)
{
    ASSERT_NO_FATAL_FAILURE(OpenPane(Pane::FoodItems));
    const int32_t row = FreeRow(1);
    ASSERT_NO_FATAL_FAILURE(TypeInto(row, FoodItemsModel::kFoodCol, kAlmonds));
    QTest::keyClick(Editor(), Qt::Key_Return);
    QApplication::processEvents();
    CloseAnyBox();
    ASSERT_NO_FATAL_FAILURE(TypeInto(row, FoodItemsModel::kQuantityCol, QStringLiteral("8 oz")));
    QTest::keyClick(Editor(), Qt::Key_Return);
    QApplication::processEvents();
    CloseAnyBox();
    ASSERT_EQ(Shown(row, FoodItemsModel::kQuantityCol), QStringLiteral("8 oz"));

    QMenuBar* bar = window->menuBar();
    QMenu* edit = window->Menu(QStringLiteral("mnuEdit"));
    ASSERT_NE(edit, nullptr);
    const auto choose = [&](const QString& command) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(edit->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([edit] { return edit->isVisible(); }, kPatience));
        QAction* item = window->Command(command);
        ASSERT_TRUE(item->isEnabled()) << command.toStdString() << " offered";
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->actionGeometry(item).center());
        QApplication::processEvents();
    };

    ASSERT_NO_FATAL_FAILURE(TypeInto(row, FoodItemsModel::kQuantityCol, QStringLiteral("3 oz")));
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("UndoCmd")));
    EXPECT_FALSE(Editor()->isVisible());
    EXPECT_EQ(Shown(row, FoodItemsModel::kQuantityCol), QStringLiteral("8 oz")) << "the entry undone as one step";
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("RedoCmd")));
    EXPECT_EQ(Shown(row, FoodItemsModel::kQuantityCol), QStringLiteral("3 oz"));

    QApplication::clipboard()->setText(QStringLiteral("5 oz"));
    ASSERT_NO_FATAL_FAILURE(TypeInto(row, FoodItemsModel::kQuantityCol, QStringLiteral("4 oz")));
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("PasteCmd")));
    EXPECT_FALSE(Editor()->isVisible());
    EXPECT_EQ(Shown(row, FoodItemsModel::kQuantityCol), QStringLiteral("5 oz"));
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("UndoCmd")));
    EXPECT_EQ(Shown(row, FoodItemsModel::kQuantityCol), QStringLiteral("4 oz")) << "the committed entry under the paste";
    const int32_t doc = Save(QStringLiteral("Almonds by the ounce"));
    EXPECT_EQ(Stored("SELECT Qty FROM DocFoods WHERE Id=%1 AND FoodName<>''", doc),
              "4 oz");
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("CellEditor-EditMenu"));
    EXPECT_EQ(messages.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Databases, MainWinCellEditorTest, ::testing::Values(Database::Sample, Database::NewFromStandard),
                         DatabaseName);

}  // namespace MainWinCellEditor
