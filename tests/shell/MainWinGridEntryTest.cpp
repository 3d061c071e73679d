// What a new user types into the food-items grid is what it stores, in the
// document window of the main window, on a copy of the sample and on a new
// database made from Standard.kvt that holds the sample's foods: quantities
// typed with the food's measures, the units every food is weighed in, bare
// numbers and units that name nothing; a new recipe whose rows keep their
// weights when a percentage is typed or pasted among them; the row
// commands of the context menu on the rows selected; Find Quantity undone
// and redone; a typed row undone back to the rows stored, which leaves
// nothing to save; and the goals grid taking each value where it is typed.

#include "shell/GridOnShippedDatabases.h"

#include "controls/KVTabStrip.h"
#include "grid/window/FindQtyFrm.h"
#include "grid/editing/FoodSelectionList.h"
#include "grid/window/FooditemsArray.h"
#include "grid/editing/MeasuresListBox.h"
#include "core/ClockTimer.h"
#include "labelling/LabelForm.h"
#include "nutrition/DocCalc.h"
#include "panes/GoalsGrid.h"
#include "panes/Overrides.h"
#include "panes/QuickCreate.h"
#include "panes/Summaries2.h"
#include "platform/ReportCanvas.h"
#include "reports/KVPrinter.h"
#include "reports/KVReportsCtl.h"
#include "support/FakeClock.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "shell/DBView.h"
#include "shell/DocumentsView.h"
#include "shell/OpenSaveAsDialog.h"
#include "core/MessageService.h"
#include "support/ModalWindows.h"
#include "support/SqliteCli.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QIcon>
#include <QListView>
#include <QClipboard>
#include <QMessageBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QStyle>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QTest>
#include <QHelpEvent>
#include <QToolTip>

#include <initializer_list>
#include <utility>

namespace {

// The sample's foods the cases type, by the names the food list shows.
const QString kAlmonds = QStringLiteral("Nuts,almonds");
const QString kEgg = QStringLiteral("Egg,whole,raw,fresh");
const QString kTomatoes = QStringLiteral("Tomatoes,red,ripe,raw,year round average");
const QString kFlour = QStringLiteral("Wheat flour,white,all-purpose,unenriched");
const QString kButter = QStringLiteral("Butter,salted");
const QString kSalt = QStringLiteral("Salt,table");
const QString kRolledOats = QStringLiteral("Cereals,oats,regular and quick,not fortified,dry");
const QString kWholeMilk = QStringLiteral("Milk,whole,3.25% milkfat,with added vitamin d");
const QString kRunnyHoney = QStringLiteral("Honey");
// Their NDB numbers, the sample's ids of them.
const char* const kFoodIds = "12061, 1123, 11529, 20481, 1001, 2047, 8120, 1077, 19296, 20121";

using GridOnShippedDatabases::Database;
using GridOnShippedDatabases::DatabaseName;

// How long a wait for the food list's search, a menu or the background
// recalculation may take on a loaded machine, in milliseconds; each wait
// ends as soon as what it waits for is there.
constexpr int kPatience = 30000;

// In the new database, the sample's foods the cases type.
class MainWinGridEntryTest : public GridOnShippedDatabases::Fixture {
protected:
    void SetUp() override { SetUpOn(QString::fromLatin1(kFoodIds)); }
    std::string Text(int32_t row, int32_t col) { return Cells().TextMatrix(row, col).toStdString(); }

    void ShowTab(const QString& caption)
    {
        QTabBar* tabs = Doc().ui().TabStrip->Tabs();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == caption) {
                QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(i).center());
                QApplication::processEvents();
                ASSERT_EQ(tabs->currentIndex(), i);
                return;
            }
        FAIL() << "no tab " << caption.toStdString();
    }
    // A saved recipe, opened as the user opens it: the sample's apple pie, or
    // on the new database a recipe of flour typed, saved and opened again.
    // Its first free row; 0 when it could not be opened.
    int32_t OpenSavedRecipe()
    {
        int32_t id = window->DB()->docid(QStringLiteral("Apple pie"));
        if (GetParam() == Database::NewFromStandard) {
            NewDocument(QStringLiteral("Recipe"), QStringLiteral("Ingredients"));
            TypeRows({{kFlour, "250g"}});
            TestSupport::WhenShown<OpenSaveAsDialog>([](OpenSaveAsDialog& dialog) {
                dialog.NameBox()->setText(QStringLiteral("Shortbread"));
                dialog.OKCmd()->click();
            });
            window->Command(QStringLiteral("SaveCmd"))->trigger();
            id = Doc().isnew() ? 0 : Doc().docid();
        }
        if (HasFatalFailure() || id <= 0)
            return 0;
        bool success = false;
        window->OpenDocument(id, success);
        if (!success)
            return 0;
        ShowTab(QStringLiteral("Ingredients"));
        return HasFatalFailure() ? 0 : FreeRow(1);
    }
    // Undo until the row is empty again (a typed row is one step, or two
    // with its new row); false when the undo ran out first.
    bool UndoRow(int32_t row)
    {
        for (int steps = 0; steps < 3 && !Items().Items().HasNoItem(row); ++steps) {
            if (!Items().CanUndo())
                return false;
            View()->setFocus();
            QTest::keyClick(View(), Qt::Key_Z, Qt::ControlModifier);
            QApplication::processEvents();
        }
        return Items().Items().HasNoItem(row);
    }
    // Rows typed from row 1 on, each its food from the list and its quantity.
    void TypeRows(std::initializer_list<std::pair<QString, const char*>> rows)
    {
        int32_t row = 1;
        for (const auto& [food, quantity] : rows) {
            ASSERT_NO_FATAL_FAILURE(TypeFood(row, food));
            ASSERT_NO_FATAL_FAILURE(TypeQuantity(row, QString::fromLatin1(quantity)));
            ++row;
        }
    }
    // Waits until the background pass that the last entry scheduled has run
    // to its end: the grid as a user sees it a moment after typing.
    bool Calculated()
    {
        return QTest::qWaitFor([this] { return !Items().IsRecalculating(); }, kPatience);
    }
    // The row's weight in the nutrient column once the rows are calculated.
    std::string RowWeight(int32_t row)
    {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !Items().IsRecalculating() && !Cells().TextMatrix(row, FoodItemsModel::kNutrientCol).isEmpty(); },
            kPatience))
            << "row " << row << " is calculated";
        return Text(row, FoodItemsModel::kNutrientCol);
    }
    // A right-click on the row's Food cell, then the menu's item clicked
    // (in its submenu when one is named).
    void MenuCommand(int32_t row, const QString& name, const QString& submenu = QString(),
                     int32_t col = FoodItemsModel::kFoodCol)
    {
        ClickCell(row, col, Qt::RightButton);
        QMenu* menu = Items().EditMenu();
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, kPatience));
        if (!submenu.isEmpty()) {
            QAction* open = Items().MenuItem(submenu);
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(open).center());
            menu = open->menu();
            ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, kPatience));
        }
        QAction* item = Items().MenuItem(name);
        ASSERT_TRUE(item->isVisible() && item->isEnabled()) << name.toStdString();
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
        QApplication::processEvents();
    }
    // A value per 100 g the database stores for a food.
    double StoredValue(int32_t food, int32_t nutrient)
    {
        return TestSupport::SqliteCli(sample, QStringLiteral("SELECT Value FROM DocNutrients WHERE Id=%1 AND Nutrient=%2")
                                                  .arg(food)
                                                  .arg(nutrient))
            .toDouble();
    }
    // The rows shown by the measure list.
    QStringList ListedMeasures()
    {
        MeasuresListBox* list = Items().FIMeasuresLB();
        list->RebuildIfPending();
        QStringList shown;
        for (int i = 0; i < list->Measures()->count(); ++i)
            shown << list->Measures()->item(i)->text();
        return shown;
    }
};

// Each case on a row of its own in a new food record; the weights by hand
// from the stored measures: the egg's "large" weighs 50 g, the tomatoes'
// "cup cherry tomatoes" 149 g, butter's own cup 227 g, an almond 1.2 g; a
// kilogram 1000 g, an ounce 28.349523125 g and a milligram 0.001 g
// (resources/nutrients/measures.tsv).
TEST_P(MainWinGridEntryTest, ATypedQuantityStoresItsOwnMeasureOrAUnitEveryFoodHas)
{
    ASSERT_NO_FATAL_FAILURE(NewDocument(QStringLiteral("Food Record"), QStringLiteral("Foods")));
    struct Case {
        const char* why;
        const QString& food;
        const char* typed;
        const char* stored;
        const char* weight;
    };
    const Case cases[] = {
        {"grams, whatever the database enables", kAlmonds, "25 g", "25g", "25.00"},
        {"grams by their name", kAlmonds, "25 gram", "25g", "25.00"},
        {"the measure named exactly, not the first listed", kEgg, "2 large", "2 large", "100.00"},
        {"a bare number is grams, never a cup", kEgg, "250", "250g", "250.00"},
        {"kilograms", kAlmonds, "0.5 kg", "0.5 kg", "500.00"},
        {"ounces", kAlmonds, "8 oz", "8 oz", "226.80"},
        {"milligrams", kSalt, "500 mg", "500 mg", "0.50"},
        {"a plural names the food's own measure", kAlmonds, "3 almonds", "3 almond", "3.60"},
        {"a plural of the food's own cup", kButter, "2 cups", "2 cup", "454.00"},
        {"a unit that names nothing is kept as typed", kAlmonds, "2 zz", "2 zz", "?"},
    };
    int32_t row = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        row = FreeRow(row);
        ASSERT_NO_FATAL_FAILURE(TypeFood(row, c.food));
        ASSERT_NO_FATAL_FAILURE(TypeQuantity(row, QString::fromLatin1(c.typed)));
        EXPECT_FALSE(Box()->isVisible()) << "Enter stored the quantity";
        EXPECT_EQ(Text(row, FoodItemsModel::kQuantityCol), c.stored);
        EXPECT_EQ(RowWeight(row), c.weight);
        if (std::string(c.weight) == "?")
            EXPECT_EQ(Items().RowErrorCode(row), DocCalc::kUnknownUnit) << "the row shows its warning";
        ++row;
    }
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("GridEntry-Quantities"));
    EXPECT_EQ(messages.Count(), 0);
}

// Tab commits what was typed as Enter does and moves on to the next cell:
// a food taken from the list, "8 oz" stored as typed and weighed 8 x
// 28.349523125 g (resources/nutrients/measures.tsv), a unit that begins
// several measures kept open where it was typed for the user's choice.
TEST_P(MainWinGridEntryTest, TabStoresWhatWasTypedAndMovesOnToTheNextCell)
{
    ASSERT_NO_FATAL_FAILURE(NewDocument(QStringLiteral("Food Record"), QStringLiteral("Foods")));
    const int32_t row = FreeRow(1);
    ASSERT_NO_FATAL_FAILURE(TypeInto(row, FoodItemsModel::kFoodCol, kAlmonds));
    FoodSelectionList* list = Items().FIEditLB();
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->ListCount() == 4 && list->ListIndex() > 0; }, kPatience));
    QTest::keyClick(Box(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(Text(row, FoodItemsModel::kFoodCol), kAlmonds.toStdString());
    EXPECT_EQ(Items().Items().FoodKey(row), QString::fromLatin1(kFoodIds).section(QLatin1Char(','), 0, 0).trimmed());
    EXPECT_EQ(Cells().Row(), row);
    EXPECT_EQ(Cells().Col(), FoodItemsModel::kQuantityCol);
    if (Box()->isVisible())
        QTest::keyClick(Box(), Qt::Key_Escape);

    ASSERT_NO_FATAL_FAILURE(TypeInto(row, FoodItemsModel::kQuantityCol, QStringLiteral("8 oz")));
    QTest::keyClick(Box(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_FALSE(Box()->isVisible());
    EXPECT_EQ(Text(row, FoodItemsModel::kQuantityCol), "8 oz");
    EXPECT_EQ(RowWeight(row), "226.80");
    EXPECT_EQ(Cells().Row(), row);
    EXPECT_GT(Cells().Col(), FoodItemsModel::kQuantityCol) << "the cursor moved on";

    const int32_t next = FreeRow(row + 1);
    ASSERT_NO_FATAL_FAILURE(TypeFood(next, kTomatoes));
    ASSERT_NO_FATAL_FAILURE(TypeInto(next, FoodItemsModel::kQuantityCol, QStringLiteral("1 cup")));
    QTest::keyClick(Box(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(Box()->isVisible()) << "the choice of measure is left to the user";
    EXPECT_EQ(Box()->text(), QStringLiteral("1 cup"));
    EXPECT_EQ(Cells().Col(), FoodItemsModel::kQuantityCol);
    QTest::keyClick(Box(), Qt::Key_Down);
    QTest::keyClick(Box(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(Text(next, FoodItemsModel::kQuantityCol), "1 cup cherry tomatoes");
    EXPECT_EQ(RowWeight(next), "149.00");
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("GridEntry-Tabbed"));
    EXPECT_EQ(messages.Count(), 0);
}

// "cup" names none of the tomatoes' measures and begins two: Enter leaves
// the choice to the user, with the list open on both, and stores the one
// the Down key then highlights, the list's first.
TEST_P(MainWinGridEntryTest, AUnitThatBeginsSeveralMeasuresWaitsForTheUsersChoice)
{
    ASSERT_NO_FATAL_FAILURE(NewDocument(QStringLiteral("Food Record"), QStringLiteral("Foods")));
    const int32_t row = FreeRow(1);
    ASSERT_NO_FATAL_FAILURE(TypeFood(row, kTomatoes));
    ASSERT_NO_FATAL_FAILURE(TypeQuantity(row, QStringLiteral("1 cup")));
    EXPECT_TRUE(Box()->isVisible()) << "the edit stays open";
    EXPECT_EQ(Box()->text(), QStringLiteral("1 cup"));
    EXPECT_EQ(Text(row, FoodItemsModel::kQuantityCol), "") << "nothing is stored yet";
    EXPECT_EQ(ListedMeasures(), (QStringList{QStringLiteral("cup cherry tomatoes"), QStringLiteral("cup, chopped or sliced")}));
    EXPECT_EQ(Items().FIMeasuresLB()->ListIndex(), -1) << "neither is taken for the user";
    EXPECT_TRUE(Items().Info()->text().contains(QLatin1String("\"cup\" begins more than one measure")))
        << Items().Info()->text().toStdString();
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("GridEntry-ChooseAMeasure"));
    QTest::keyClick(Box(), Qt::Key_Down);
    QTest::keyClick(Box(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Text(row, FoodItemsModel::kQuantityCol), "1 cup cherry tomatoes");
    EXPECT_EQ(RowWeight(row), "149.00");
}

// Flour "250", butter "250g", salt "5%" typed in a new recipe: the bare
// number is grams, and the percentage is refused among weights with a
// message, the edit kept open for a quantity of the right kind; pasted, the
// salt's bare number takes grams too, and no row loses its weight.
TEST_P(MainWinGridEntryTest, ANewRecipesRowsKeepTheirTypedWeightsWhenAPercentageIsTypedOrPasted)
{
    ASSERT_NO_FATAL_FAILURE(NewDocument(QStringLiteral("Recipe"), QStringLiteral("Ingredients")));
    ASSERT_NO_FATAL_FAILURE(TypeRows({{kFlour, "250"}, {kButter, "250g"}, {kSalt, "5%"}}));
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(messages.Last().text.contains(QLatin1String("A percentage can stand only in a recipe")))
        << messages.Last().text.toStdString();
    EXPECT_TRUE(Box()->isVisible()) << "the edit stays open on what was typed";
    EXPECT_EQ(Box()->text(), QStringLiteral("5%"));
    QTest::keyClick(Box(), Qt::Key_Escape);
    EXPECT_EQ(Text(1, FoodItemsModel::kQuantityCol), "250g");
    EXPECT_EQ(Text(2, FoodItemsModel::kQuantityCol), "250g");
    EXPECT_EQ(Text(3, FoodItemsModel::kQuantityCol), "");
    EXPECT_EQ(RowWeight(1), "250.00");
    EXPECT_EQ(RowWeight(2), "250.00");

    // The paste puts a new row at the cursor; the salt typed before moves down.
    ClickCell(3, FoodItemsModel::kFoodCol);
    QApplication::clipboard()->setText(QStringLiteral("salt,table\t5"));
    QTest::keyClick(View(), Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(Text(3, FoodItemsModel::kFoodCol), "Salt,table") << "the food found, under its name";
    EXPECT_EQ(Text(3, FoodItemsModel::kQuantityCol), "5g");
    EXPECT_EQ(RowWeight(3), "5.00");
    EXPECT_TRUE(Calculated());
    for (int32_t row : {1, 2}) {
        EXPECT_EQ(Text(row, FoodItemsModel::kQuantityCol), "250g") << "row " << row;
        EXPECT_EQ(RowWeight(row), "250.00") << "row " << row;
    }
    // A quantity copied with the cell beside it, pasted as a new row: the
    // second cell lands in the column shown beside the quantity, not in the
    // hidden old measure.
    ClickCell(1, FoodItemsModel::kQuantityCol);
    QApplication::clipboard()->setText(QStringLiteral("300g\tsifted"));
    QTest::keyClick(View(), Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(Text(1, FoodItemsModel::kQuantityCol), "300g");
    EXPECT_EQ(Text(1, FoodItemsModel::kOldMeasureCol), "");
    EXPECT_EQ(Text(2, FoodItemsModel::kQuantityCol), "250g") << "the flour moved down under the pasted row";
    EXPECT_TRUE(Text(1, FoodItemsModel::kFreqCol) == "sifted" || Text(1, FoodItemsModel::kNoteCol) == "sifted")
        << "Freq " << Text(1, FoodItemsModel::kFreqCol) << ", Note " << Text(1, FoodItemsModel::kNoteCol);
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("GridEntry-RecipeOfWeights"));
}

// A recipe of percentages still works: its first row takes the balance to
// 100 %, and a row whose share is not known yet empties no other row. Each
// check waits for the background pass, as a user sees the grid a moment
// after typing: the first row is the balance whenever a pass has run.
TEST_P(MainWinGridEntryTest, ARecipeOfPercentagesBalancesOnItsFirstRow)
{
    ASSERT_NO_FATAL_FAILURE(NewDocument(QStringLiteral("Recipe"), QStringLiteral("Ingredients")));
    ASSERT_NO_FATAL_FAILURE(TypeRows({{kFlour, "50%"}, {kButter, "30"}}));
    EXPECT_EQ(Text(2, FoodItemsModel::kQuantityCol), "30%") << "a bare number in a recipe of percentages";
    ASSERT_TRUE(Calculated());
    EXPECT_EQ(Text(1, FoodItemsModel::kQuantityCol), "70.00%");
    // The salt has no quantity yet: the balance is not known, and the first
    // row keeps its share.
    ASSERT_NO_FATAL_FAILURE(TypeFood(3, kSalt));
    ASSERT_TRUE(Calculated());
    EXPECT_EQ(Text(1, FoodItemsModel::kQuantityCol), "70.00%");
    EXPECT_EQ(Text(3, FoodItemsModel::kQuantityCol), "");
    ASSERT_NO_FATAL_FAILURE(TypeQuantity(3, QStringLiteral("2")));
    EXPECT_EQ(Text(3, FoodItemsModel::kQuantityCol), "2%");
    ASSERT_TRUE(Calculated());
    EXPECT_EQ(Text(1, FoodItemsModel::kQuantityCol), "68.00%");
    EXPECT_EQ(Text(2, FoodItemsModel::kQuantityCol), "30%");
    EXPECT_EQ(messages.Count(), 0);
}

// Rows 2 and 3 selected with a click and Shift+Down, then a right-click
// inside the selection: Delete Row removes both and leaves row 1; Multiply
// By 2 on rows 1 and 2 doubles both.
TEST_P(MainWinGridEntryTest, TheContextMenusRowCommandsActOnTheSelectedRows)
{
    ASSERT_NO_FATAL_FAILURE(NewDocument(QStringLiteral("Recipe"), QStringLiteral("Ingredients")));
    ASSERT_NO_FATAL_FAILURE(
        TypeRows({{kFlour, "100g"}, {kButter, "50g"}, {kSalt, "5g"}, {kEgg, "2 large"}, {kAlmonds, "25g"}}));
    ClickCell(2, FoodItemsModel::kFoodCol);
    QTest::keyClick(View(), Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_NO_FATAL_FAILURE(MenuCommand(3, QStringLiteral("DeleteRowCmd")));
    EXPECT_EQ(Text(1, FoodItemsModel::kFoodCol), kFlour.toStdString());
    EXPECT_EQ(Text(2, FoodItemsModel::kFoodCol), kEgg.toStdString());
    EXPECT_EQ(Text(3, FoodItemsModel::kFoodCol), kAlmonds.toStdString());
    EXPECT_EQ(Text(4, FoodItemsModel::kFoodCol), "");

    ClickCell(1, FoodItemsModel::kFoodCol);
    QTest::keyClick(View(), Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_NO_FATAL_FAILURE(MenuCommand(1, QStringLiteral("MultiplyByCmd2"), QStringLiteral("MultiplyByMenu")));
    EXPECT_EQ(Text(1, FoodItemsModel::kQuantityCol), "200g");
    EXPECT_EQ(Text(2, FoodItemsModel::kQuantityCol), "4 large") << "the scaled amount read as a typed one";
    EXPECT_EQ(RowWeight(2), "200.00");
    EXPECT_EQ(Text(3, FoodItemsModel::kQuantityCol), "25g");

    // A right-click outside the selection selects the row under the pointer.
    ClickCell(1, FoodItemsModel::kFoodCol);
    QTest::keyClick(View(), Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_NO_FATAL_FAILURE(MenuCommand(3, QStringLiteral("DeleteRowCmd")));
    EXPECT_EQ(Text(1, FoodItemsModel::kFoodCol), kFlour.toStdString());
    EXPECT_EQ(Text(2, FoodItemsModel::kFoodCol), kEgg.toStdString());
    EXPECT_EQ(Text(3, FoodItemsModel::kFoodCol), "");
}

// Butter's quantity in a recipe of 250 g of flour that makes the recipe
// 30 g of fat in 100 g, found after a Multiply By 2 was undone: Ctrl+Z
// gives back the quantity before the search, Ctrl+Y the one found, never
// the older state the earlier Redo held. By hand from the stored values
// per 100 g, Ff of flour and Fb of butter: q = 250 (30 - Ff) / (Fb - 30).
TEST_P(MainWinGridEntryTest, AQuantityFoundIsUndoneAndRedoneAsOneStep)
{
    ASSERT_NO_FATAL_FAILURE(NewDocument(QStringLiteral("Recipe"), QStringLiteral("Ingredients")));
    ASSERT_NO_FATAL_FAILURE(TypeRows({{kFlour, "250g"}, {kButter, "100g"}}));
    ClickCell(2, FoodItemsModel::kQuantityCol);
    ASSERT_NO_FATAL_FAILURE(MenuCommand(2, QStringLiteral("MultiplyByCmd2"), QStringLiteral("MultiplyByMenu"),
                                        FoodItemsModel::kQuantityCol));
    ASSERT_EQ(Text(2, FoodItemsModel::kQuantityCol), "200g");
    QTest::keyClick(View(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(Text(2, FoodItemsModel::kQuantityCol), "100g");
    ASSERT_EQ(Items().RedoCaption(), QStringLiteral("&Redo Multiply By 2"));

    const auto findFat = [this](const QString& perHundredGrams) {
        TestSupport::WhenShown<FindQtyFrm>([perHundredGrams](FindQtyFrm& form) {
            auto* target = form.findChild<QLineEdit*>(QStringLiteral("NutVal"));
            ASSERT_NE(target, nullptr);
            QTest::keyClicks(target, perHundredGrams);
            QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("FindCmd")), Qt::LeftButton);
            // A search that finds nothing leaves the window open for another target.
            if (form.isVisible())
                form.findChild<QPushButton*>(QStringLiteral("CancelCmd"))->click();
        });
        MenuCommand(2, QStringLiteral("FindQtyCmd"));
    };
    // More fat than butter holds: nothing is found, and nothing changes.
    ASSERT_NO_FATAL_FAILURE(findFat(QStringLiteral("95")));
    EXPECT_EQ(Text(2, FoodItemsModel::kQuantityCol), "100g");
    EXPECT_EQ(Items().UndoCaption(), QStringLiteral("&Undo Typing"));
    EXPECT_EQ(Items().RedoCaption(), QStringLiteral("&Redo Multiply By 2"));
    messages.Clear();

    ASSERT_NO_FATAL_FAILURE(findFat(QStringLiteral("30")));
    const QString found = Cells().TextMatrix(2, FoodItemsModel::kQuantityCol);
    const double flourFat = StoredValue(20481, 4);
    const double butterFat = StoredValue(1001, 4);
    EXPECT_NEAR(found.chopped(1).toDouble(), 250 * (30 - flourFat) / (butterFat - 30), 0.5) << found.toStdString();
    EXPECT_EQ(Items().UndoCaption(), QStringLiteral("&Undo Find Quantity"));
    EXPECT_EQ(Items().RedoCaption(), QStringLiteral("Can't Redo")) << "a new change clears the redo";

    QTest::keyClick(View(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(2, FoodItemsModel::kQuantityCol), "100g");
    QTest::keyClick(View(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Cells().TextMatrix(2, FoodItemsModel::kQuantityCol), found);
    EXPECT_EQ(messages.Count(), 0);
}

// ---- Undone back to the rows stored --------------------------------------------------------

TEST_P(MainWinGridEntryTest, ARowTypedAndUndoneLeavesTheOpenedDocumentUnchangedAndCloseAsksNothing)
{
    const int32_t row = OpenSavedRecipe();
    ASSERT_GT(row, 0);
    ASSERT_FALSE(Doc().Dirty()) << "as opened";
    ASSERT_NO_FATAL_FAILURE(TypeRow(row, kButter, "10g"));
    ASSERT_TRUE(Doc().Dirty());
    ASSERT_TRUE(UndoRow(row));
    EXPECT_FALSE(Doc().Dirty()) << "the rows shown are the rows opened";

    const int before = messages.Count();
    EXPECT_TRUE(window->close());
    EXPECT_EQ(messages.Count(), before) << (messages.Count() ? messages.Last().text.toStdString() : std::string());
}

TEST_P(MainWinGridEntryTest, UndoneBackToTheRowsSavedCloseAsksNothingAndARedoChangesTheDocumentAgain)
{
    const int32_t row = OpenSavedRecipe();
    ASSERT_GT(row, 0);
    ASSERT_NO_FATAL_FAILURE(TypeRow(row, kButter, "10g"));
    window->Command(QStringLiteral("SaveCmd"))->trigger();
    ASSERT_FALSE(Doc().Dirty()) << "saved";
    ASSERT_NO_FATAL_FAILURE(TypeRow(row + 1, kSalt, "2g"));
    ASSERT_TRUE(UndoRow(row + 1));
    ASSERT_EQ(Cells().TextMatrix(row, FoodItemsModel::kFoodCol), kButter);
    EXPECT_FALSE(Doc().Dirty()) << "the rows shown are the rows saved";

    View()->setFocus();
    QTest::keyClick(View(), Qt::Key_Y, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_FALSE(Items().Items().HasNoItem(row + 1)) << "redone";
    EXPECT_TRUE(Doc().Dirty()) << "the redone row is not saved";
    messages.Answer(GlobalX::MsgResult::Cancel);
    const int before = messages.Count();
    EXPECT_FALSE(window->close()) << "Cancel keeps the window";
    ASSERT_EQ(messages.Count(), before + 1);
    EXPECT_TRUE(QString(messages.Last().text).startsWith(QStringLiteral("Save Changes to ")))
        << messages.Last().text.toStdString();

    // Undone after the saved row itself: the rows differ from the ones saved.
    ASSERT_TRUE(UndoRow(row + 1));
    ASSERT_TRUE(UndoRow(row));
    EXPECT_TRUE(Doc().Dirty()) << "the saved row is undone";
}

// The serves typed are no undo step: no undo of a later row takes them back,
// so the document stays changed.
TEST_P(MainWinGridEntryTest, ServesTypedBeforeAnUndoneRowKeepTheDocumentChanged)
{
    const int32_t row = OpenSavedRecipe();
    ASSERT_GT(row, 0);
    QLineEdit* serves = Items().Serves();
    ASSERT_TRUE(serves->isVisible());
    QTest::mouseClick(serves, Qt::LeftButton);
    QTest::keyClick(serves, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(serves, QStringLiteral("7"));
    ClickCell(row, FoodItemsModel::kFoodCol);
    ASSERT_TRUE(Doc().Dirty());
    ASSERT_NO_FATAL_FAILURE(TypeRow(row, kButter, "10g"));
    ASSERT_TRUE(UndoRow(row));
    EXPECT_TRUE(Doc().Dirty()) << "the serves typed are not saved";
    EXPECT_EQ(serves->text(), QStringLiteral("7"));
}

// The goals grid of a new meal plan: each value goes into the cell clicked
// before it was typed, never into the cell clicked before that.
TEST_P(MainWinGridEntryTest, AGoalTypedAfterAClickGoesIntoTheCellClicked)
{
    ASSERT_NO_FATAL_FAILURE(NewDocument(QStringLiteral("Meal Plan"), QStringLiteral("Goals")));
    GoalsGrid* goals = Doc().ui().Goals;
    ASSERT_NE(goals, nullptr);
    GridView* view = goals->ui().NutrientsList;
    ASSERT_TRUE(view->isVisible());
    const GridModel& cells = view->Grid();
    const auto rowOf = [&cells](const QString& name) {
        for (int32_t row = 1; row < cells.Rows(); ++row)
            if (cells.TextMatrix(row, GoalsGrid::kNameCol).startsWith(name))
                return row;
        return -1;
    };
    const int32_t protein = rowOf(QStringLiteral("Protein"));
    const int32_t energy = rowOf(QStringLiteral("Energy"));
    ASSERT_GT(protein, 0);
    ASSERT_GT(energy, 0);
    const auto click = [view](int32_t row, int32_t col) { ClickCellIn(view, row, col); };
    const auto type = [](const QString& text) {
        for (const QChar c : text)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
    };
    click(protein, GoalsGrid::kMaxGoalCol);
    type(QStringLiteral("50"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    click(energy, GoalsGrid::kMaxGoalCol);
    type(QStringLiteral("8000"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("GridEntry-Goals"));
    EXPECT_EQ(cells.TextMatrix(protein, GoalsGrid::kMaxGoalCol), QStringLiteral("50"));
    EXPECT_EQ(cells.TextMatrix(energy, GoalsGrid::kMaxGoalCol), QStringLiteral("8000"));
}

// Ctrl+A in the serves, serves-per-pack and yield boxes selects the text,
// so a new value replaces the old one; Tab into a box selects its text too.
TEST_P(MainWinGridEntryTest, TheServesAndYieldBoxesSelectTheirTextOnCtrlAAndOnTab)
{
    ASSERT_NO_FATAL_FAILURE(NewDocument(QStringLiteral("Recipe"), QStringLiteral("Ingredients")));
    for (QLineEdit* box : {Items().Serves(), Items().ServesPerPackBox(), Items().Yield()}) {
        SCOPED_TRACE(box->objectName().toStdString());
        ASSERT_TRUE(box->isVisible());
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClicks(box, QStringLiteral("3.2"));
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(box->selectedText(), QStringLiteral("3.2"));
        QTest::keyClicks(box, QStringLiteral("4"));
        EXPECT_EQ(box->text(), QStringLiteral("4"));
    }
    // Tab goes on from the serves box until it reaches another of the boxes.
    QTest::mouseClick(Items().Serves(), Qt::LeftButton);
    QLineEdit* next = nullptr;
    for (int tabs = 0; tabs < 10 && !next; ++tabs) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (box == Items().ServesPerPackBox() || box == Items().Yield())
            next = box;
    }
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->selectedText(), QStringLiteral("4"));
    EXPECT_EQ(messages.Count(), 0);
}

// A yield or a number of serves out of sense asks whether it is meant: No
// puts back the value the box had, Yes keeps the new one.
TEST_P(MainWinGridEntryTest, AYieldOrANumberOfServesOutOfSenseAsks)
{
    ASSERT_NO_FATAL_FAILURE(NewDocument(QStringLiteral("Recipe"), QStringLiteral("Ingredients")));
    ASSERT_EQ(Items().YieldButton()->text(), QStringLiteral("Yield (%)"));
    ASSERT_EQ(Items().ServesButton()->text(), ServesYieldBand::kServeWeightCaption);
    const struct {
        QLineEdit* box;
        const char* first;
        const char* typed;
        int answer;
        const char* question;
        const char* kept;
    } cases[] = {
        {Items().Yield(), "85", "8585", GlobalX::MsgResult::No, "A yield of 8585 % makes the recipe more than ten times its weight", "85"},
        {Items().Yield(), "85", "0", GlobalX::MsgResult::Yes, "A yield of 0 % leaves nothing", "0"},
        {Items().Serves(), "100", "0", GlobalX::MsgResult::No, "A serve of 0 g weighs nothing", "100"},
        {Items().ServesPerPackBox(), "2", "5000", GlobalX::MsgResult::Yes, "5000 serves per pack", "5000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.Clear();
        QTest::mouseClick(c.box, Qt::LeftButton);
        QTest::keyClick(c.box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(c.box, QString::fromLatin1(c.first));
        QTest::keyClick(c.box, Qt::Key_Return);
        EXPECT_EQ(messages.Count(), 0) << "a value that makes sense is taken as it is";
        QTest::keyClick(c.box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(c.box, QString::fromLatin1(c.typed));
        messages.Answer(c.answer);
        QTest::keyClick(c.box, Qt::Key_Return);
        ASSERT_EQ(messages.Count(), 1);
        EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().text).contains(QString::fromLatin1(c.question)))
            << messages.Last().text.toStdString();
        EXPECT_EQ(c.box->text(), QString::fromLatin1(c.kept));
    }
}

// A yield out of sense is not taken while its question waits: the document
// keeps the last yield typed that raised none until Yes, and No puts back
// the one the box had. Switching Yield (%) to Final Weight (g)
// and back keeps the yield typed, given in the other form: 85 % of the
// flour's 200 g is a final weight of 170 g.
TEST_P(MainWinGridEntryTest, AYieldIsStoredOnlyWhenMeantAndKeptWhenItsFormChanges)
{
    ASSERT_NO_FATAL_FAILURE(NewDocument(QStringLiteral("Recipe"), QStringLiteral("Ingredients")));
    ASSERT_NO_FATAL_FAILURE(TypeRows({{kFlour, "200 g"}}));
    ASSERT_TRUE(Calculated());
    QLineEdit* yield = Items().Yield();
    const auto stored = [this] { return Items().DocHost()->DataProperty(u"YieldValue").toDouble(); };
    QTest::mouseClick(yield, Qt::LeftButton);
    QTest::keyClick(yield, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(yield, QStringLiteral("85"));
    QTest::keyClick(yield, Qt::Key_Return);
    ASSERT_EQ(stored(), 85.0);
    QTest::keyClick(yield, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(yield, QStringLiteral("8585"));
    EXPECT_EQ(stored(), 858.0) << "the last yield that raised no question; 8585 waits for the answer";
    messages.Answer(GlobalX::MsgResult::No);
    QTest::keyClick(yield, Qt::Key_Return);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(yield->text(), QStringLiteral("85"));
    EXPECT_EQ(stored(), 85.0);
    QTest::keyClick(yield, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(yield, QStringLiteral("1200"));
    EXPECT_EQ(stored(), 120.0);
    messages.Answer(GlobalX::MsgResult::Yes);
    QTest::keyClick(yield, Qt::Key_Return);
    EXPECT_EQ(stored(), 1200.0) << "Yes takes it";
    QTest::keyClick(yield, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(yield, QStringLiteral("85"));
    QTest::keyClick(yield, Qt::Key_Return);
    ASSERT_TRUE(Calculated());

    QTest::mouseClick(Items().YieldButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Items().YieldButton()->text(), QStringLiteral("Final Weight (g)"));
    EXPECT_EQ(yield->text(), QStringLiteral("170"));
    EXPECT_EQ(stored(), 170.0);
    EXPECT_EQ(Items().DocHost()->DataProperty(u"YieldType").toString(), QStringLiteral("Weight"));
    QTest::mouseClick(Items().YieldButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Items().YieldButton()->text(), QStringLiteral("Yield (%)"));
    EXPECT_EQ(yield->text(), QStringLiteral("85"));
    EXPECT_EQ(stored(), 85.0);
    EXPECT_EQ(messages.Count(), 2);
}

// "New Food..." from the food list of a grid row files the new food in the
// folder of the other foods, and the new food saves again from its window.
TEST_P(MainWinGridEntryTest, ANewFoodFromTheGridIsFiledWithTheOtherFoodsAndSaves)
{
    ASSERT_NO_FATAL_FAILURE(NewDocument(QStringLiteral("Recipe"), QStringLiteral("Ingredients")));
    ASSERT_NO_FATAL_FAILURE(TypeInto(1, FoodItemsModel::kFoodCol, QStringLiteral("Quince paste")));
    FoodSelectionList* list = Items().FIEditLB();
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->ListCount() == 3; }, kPatience)) << "the header and two new rows";
    while (!list->IsWizardSelected() && list->ListIndex() < list->ListCount() - 1)
        QTest::keyClick(Box(), Qt::Key_Down);
    ASSERT_EQ(list->value(), QStringLiteral("New Food..."));
    QString proposed;
    TestSupport::WhenShown<QuickCreate>([&proposed](QuickCreate& dialog) {
        proposed = dialog.FolderBox()->currentText();
        dialog.OKCmd()->click();
    });
    QTest::keyClick(Box(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(proposed, QStringLiteral("Foods"));
    const int32_t food = Cells().TextMatrix(1, FoodItemsModel::kFoodIdCol).toInt();
    ASSERT_GT(food, 0);
    EXPECT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("SELECT f.Name FROM Documents d, Folders f "
                                                            "WHERE d.FolderID = f.ID AND d.ID = %1").arg(food)),
              QStringLiteral("Foods"));
    Open(food);
    ASSERT_EQ(Doc().DocName(), QStringLiteral("Quince paste"));
    window->Command(QStringLiteral("SaveCmd"))->trigger();
    EXPECT_EQ(messages.Count(), 0) << (messages.Count() ? messages.Last().text.toStdString() : std::string());
}

// A recipe saved keeps the icon of its kind, its template's, the one the
// sample's recipes carry: not the food's.
// The keyboard comes back to the grid: after the message box a refused
// quantity shows (the real box, closed with its button), after Escape from
// the grid's Edit menu, and after a paste and a save with Ctrl+S, when the
// Edit menu still offers the undo of the paste and the grid's commands.
TEST_P(MainWinGridEntryTest, TheKeyboardComesBackToTheGridAfterABoxAMenuAndASave)
{
    ASSERT_NO_FATAL_FAILURE(NewDocument(QStringLiteral("Recipe"), QStringLiteral("Ingredients")));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_NO_FATAL_FAILURE(TypeRows({{kFlour, "250g"}}));
    ASSERT_NO_FATAL_FAILURE(TypeFood(2, kSalt));
    ASSERT_NO_FATAL_FAILURE(TypeInto(2, FoodItemsModel::kQuantityCol, QStringLiteral("5%")));
    MessageService::SetInstance(nullptr);
    bool boxShown = false;
    TestSupport::WhenShown<QMessageBox>([&boxShown](QMessageBox& box) {
        boxShown = true;
        QTest::mouseClick(box.buttons().front(), Qt::LeftButton);
    });
    QTest::keyClick(Box(), Qt::Key_Return);
    MessageService::SetInstance(&messages);
    ASSERT_TRUE(boxShown);
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); }, 1000));
    ASSERT_EQ(QApplication::focusWidget(), Box()) << "the quantity stays open for one of the right kind";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();

    // The Edit menu of the menu bar and the grid's own, each left with Escape.
    ClickCell(1, FoodItemsModel::kFoodCol);
    {
        QMenuBar* bar = window->menuBar();
        QMenu* edit = window->Menu(QStringLiteral("mnuEdit"));
        ASSERT_NE(edit, nullptr);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(edit->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([edit] { return edit->isVisible(); }, kPatience));
        QTest::keyClick(edit, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == View(); }, kPatience))
            << "not the menu bar";
    }
    ClickCell(1, FoodItemsModel::kFoodCol, Qt::RightButton);
    QMenu* menu = Items().EditMenu();
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, kPatience));
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == View(); }, kPatience));

    ClickCell(2, FoodItemsModel::kFoodCol);
    QApplication::clipboard()->setText(QStringLiteral("salt,table\t5"));
    QTest::keyClick(View(), Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_EQ(Text(2, FoodItemsModel::kFoodCol), "Salt,table") << "a pasted name shows as its food's own";
    const QString undo = Doc().UndoCaption();
    ASSERT_NE(undo, QStringLiteral("Can't Undo"));
    TestSupport::WhenShown<OpenSaveAsDialog>([](OpenSaveAsDialog& dialog) {
        dialog.NameBox()->setText(QStringLiteral("Salted flour"));
        dialog.OKCmd()->click();
    });
    QTest::keyClick(View(), Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_FALSE(Doc().isnew());
    EXPECT_EQ(window->focusWidget(), View());
    EXPECT_EQ(Doc().UndoCaption(), undo);
    EXPECT_TRUE(Doc().CanUndo());
    EXPECT_TRUE(Doc().CanCopy());
    EXPECT_TRUE(Doc().CanPaste());
    EXPECT_EQ(messages.Count(), 0);
}

TEST_P(MainWinGridEntryTest, ASavedRecipeKeepsItsKindsIcon)
{
    const auto icon = [this](const QString& where) {
        return TestSupport::SqliteCli(sample, QStringLiteral("SELECT Icon FROM Documents WHERE ") + where);
    };
    const QString recipeIcon = icon(QStringLiteral("FolderID = 3 AND Name = 'Recipe'"));
    ASSERT_NE(recipeIcon, icon(QStringLiteral("FolderID = 3 AND Name = 'Food'")));
    ASSERT_NO_FATAL_FAILURE(NewDocument(QStringLiteral("Recipe"), QStringLiteral("Ingredients")));
    ASSERT_NO_FATAL_FAILURE(TypeRows({{kFlour, "250g"}}));
    TestSupport::WhenShown<OpenSaveAsDialog>([this](OpenSaveAsDialog& dialog) {
        dialog.NameBox()->setText(QStringLiteral("Shortbread"));
        dialog.Folders()->SetID(window->DB()->FolderIdFromName(QStringLiteral("Foods")));
        dialog.OKCmd()->click();
    });
    window->Command(QStringLiteral("SaveCmd"))->trigger();
    ASSERT_FALSE(Doc().isnew());
    EXPECT_EQ(icon(QStringLiteral("Name = 'Shortbread'")), recipeIcon);
    window->Command(QStringLiteral("SaveCmd"))->trigger();
    EXPECT_EQ(icon(QStringLiteral("Name = 'Shortbread'")), recipeIcon) << "saved again";
    EXPECT_EQ(messages.Count(), 0);

    // The main window's list of all folders shows it with the picture of
    // the sample's own recipes, not with the food's.
    DocumentsView* list = window->NavigationPane()->Documents();
    list->ShowContentsOfAllFolders(false);
    ASSERT_TRUE(QTest::qWaitFor([list] { return !list->IsRefreshScheduled() && !list->IsLoading(); }, kPatience));
    const auto picture = [list](const QString& name) {
        const int row = list->FindItem(name + QStringLiteral(" ["), false);
        EXPECT_GE(row, 0) << name.toStdString();
        return list->Docs()->model()->index(row, 0).data(Qt::DecorationRole).value<QIcon>().cacheKey();
    };
    EXPECT_NE(picture(QStringLiteral("Shortbread")), picture(kAlmonds));
    if (GetParam() == Database::Sample)
        EXPECT_EQ(picture(QStringLiteral("Shortbread")), picture(QStringLiteral("Apple pie")));
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("GridEntry-SavedRecipeIcon"));
}

// Ctrl+P prints the document from the grid, from the grid itself and from
// its edit box.
TEST_P(MainWinGridEntryTest, CtrlPFromTheGridPrints)
{
    ASSERT_NO_FATAL_FAILURE(NewDocument(QStringLiteral("Recipe"), QStringLiteral("Ingredients")));
    int asked = 0;
    QObject::connect(window->Command(QStringLiteral("PrintCmd")), &QAction::triggered, [&asked] { ++asked; });
    for (const bool editing : {false, true}) {
        SCOPED_TRACE(editing ? "in the edit box" : "on the grid");
        ClickCell(1, FoodItemsModel::kFoodCol);
        if (editing)
            QTest::keyClicks(View(), QStringLiteral("W"));
        ASSERT_EQ(Box()->isVisible(), editing);
        TestSupport::WhenShown<QDialog>([](QDialog& dialog) { dialog.reject(); });
        QTest::keyClick(editing ? static_cast<QWidget*>(Box()) : View(), Qt::Key_P, Qt::ControlModifier);
        QApplication::processEvents();
        if (Box()->isVisible())
            QTest::keyClick(Box(), Qt::Key_Escape);
        // The main window is the active one again once the dialog has gone.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    EXPECT_EQ(asked, 2);
}

// The overrides pane's Default, Override and Result columns show their
// headings and figures whole.
TEST_P(MainWinGridEntryTest, TheOverridesColumnsShowTheirFiguresWhole)
{
    ASSERT_NO_FATAL_FAILURE(NewDocument(QStringLiteral("Recipe"), QStringLiteral("Ingredients")));
    ASSERT_NO_FATAL_FAILURE(TypeRows({{kFlour, "250g"}, {kButter, "250g"}}));
    EXPECT_TRUE(Calculated());
    ASSERT_NO_FATAL_FAILURE(ShowTab(QStringLiteral("Overrides")));
    Overrides* pane = Doc().ui().OverridesGrid;
    ASSERT_NE(pane, nullptr);
    GridView* view = pane->ui().Grid;
    ASSERT_TRUE(view->isVisible());
    const GridModel& cells = view->Grid();
    QFont font = view->font();
    font.setFamily(view->FontName());
    font.setPointSizeF(view->FontSize());
    const QFontMetrics metrics(font);
    // The room an item view's cell leaves each side of its text.
    const int padding = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    int checked = 0;
    for (const int32_t col : {Overrides::kDefaultCol, Overrides::kOverrideCol, Overrides::kResultCol}) {
        if (cells.ColHidden(col))
            continue;
        // The headings too.
        for (int32_t row = 0; row < cells.Rows(); ++row) {
            const QString text = cells.TextMatrix(row, col);
            if (text.isEmpty())
                continue;
            ++checked;
            EXPECT_LE(metrics.horizontalAdvance(text) + padding, view->CellRect(row, col).width()) << text.toStdString();
        }
    }
    EXPECT_GT(checked, 0);
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("GridEntry-Overrides"));
}

// Oats by weight, milk in millilitres and honey by the tablespoon in a new
// recipe. Milk's density is its release weight of a cup, 244 g in a US cup
// of 236.5882365 ml: 250 ml weigh 250 x 244 / 236.5882365 = 257.83 g.
// Honey's own tablespoon weighs 21 g. Nothing of the analysis or the label
// is unknown, and the label names each food by its ingredient-list name.
TEST_P(MainWinGridEntryTest, MillilitresAndSpoonsOfTheFoodsWeighByTheirOwnDensityAndTheLabelKnowsEverything)
{
    TestSupport::FakeClock clock;
    ASSERT_NO_FATAL_FAILURE(NewDocument(QStringLiteral("Recipe"), QStringLiteral("Ingredients")));
    ASSERT_NO_FATAL_FAILURE(TypeFood(1, kRolledOats));
    ASSERT_NO_FATAL_FAILURE(TypeQuantity(1, QStringLiteral("40 g")));
    ASSERT_NO_FATAL_FAILURE(TypeFood(2, kWholeMilk));
    ASSERT_NO_FATAL_FAILURE(TypeQuantity(2, QStringLiteral("250 ml")));
    // On the sample the porridge recipe is found too, after the honey.
    ASSERT_NO_FATAL_FAILURE(TypeFood(3, kRunnyHoney, GetParam() == Database::Sample ? 2 : 1));
    ASSERT_NO_FATAL_FAILURE(TypeQuantity(3, QStringLiteral("1 tablespoon")));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Items().IsRecalculating(); }, kPatience));
    EXPECT_EQ(RowWeight(1), "40.00");
    EXPECT_EQ(RowWeight(2), "257.83");
    EXPECT_EQ(RowWeight(3), "21.00") << Text(3, FoodItemsModel::kQuantityCol);
    for (int32_t row = 1; row <= 3; ++row)
        EXPECT_EQ(Items().RowErrorCode(row), 0) << "row " << row;
    EXPECT_EQ(Items().Info()->text().toStdString().find("Row "), std::string::npos) << "no row left unresolved";

    Summaries2& analysis = *Doc().ui().Summaries;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !analysis.IsRefreshPending(); }, kPatience));
    ASSERT_GT(analysis.Rows(), 3);
    for (int32_t row = 0; row < analysis.Rows(); ++row)
        EXPECT_FALSE(analysis.DescribeCell(row).rightText.contains(QLatin1Char('?')))
            << analysis.CellText(row, 8).toStdString() << ": " << analysis.DescribeCell(row).rightText.toStdString();

    window->Command(QStringLiteral("ViewReports"))->trigger();
    LabelForm* label = window->LabelWin();
    ASSERT_NE(label, nullptr);
    KVPrinter& screen = *label->Reports()->KVPrinterScreen();
    clock.Advance(0.4);
    screen.UpdateTimer()->FireIfDue();
    QStringList texts;
    for (const auto& t : screen.Canvas().PageTexts(1))
        texts << t.text;
    const QString shown = texts.join(QLatin1Char('|'));
    TestSupport::SaveScreenshot(label, QStringLiteral("GridEntry-PorridgeLabel"));
    EXPECT_FALSE(shown.contains(QLatin1Char('?'))) << shown.toStdString();
    // In the label's case style for ingredients.
    EXPECT_TRUE(shown.contains(QStringLiteral("Ingredients: |Milk|, |Rolled Oats|, |Honey|.")) ||
                shown.contains(QStringLiteral("Ingredients: Milk, Rolled Oats, Honey.")))
        << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("Cereals"))) << "no group word for the oats";
    // Per 100 g: (40 x 1586 + 257.83 x 254 + 21 x 1272) / 318.83 kJ = 488 kJ
    // (release rows 268); with no serve the label has no per-serve column
    // and no serving size, with no servings per package no such line.
    EXPECT_TRUE(shown.contains(QStringLiteral("Energy|488kJ"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("Servings per package"))) << shown.toStdString();
}

// Almonds have no density: "250 ml" of them cannot be weighed. The reason
// shows in the quantity cell's tooltip and stays on the info line once the
// cursor has moved to another row.
TEST_P(MainWinGridEntryTest, AQuantityThatCannotBeWeighedSaysWhyInItsTooltipAndOnTheInfoLine)
{
    ASSERT_NO_FATAL_FAILURE(NewDocument(QStringLiteral("Recipe"), QStringLiteral("Ingredients")));
    ASSERT_NO_FATAL_FAILURE(TypeFood(1, kFlour));
    ASSERT_NO_FATAL_FAILURE(TypeQuantity(1, QStringLiteral("100 g")));
    ASSERT_NO_FATAL_FAILURE(TypeFood(2, kAlmonds));
    ASSERT_NO_FATAL_FAILURE(TypeQuantity(2, QStringLiteral("250 ml")));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Items().IsRecalculating(); }, kPatience));
    ASSERT_EQ(Items().RowErrorCode(2), DocCalc::kNoDensity);
    const QString reason = QStringLiteral("Unknown conversion factor (volume to weight)");

    const auto tipOf = [this](int32_t row, int32_t col) {
        const QModelIndex cell = View()->model()->index(row - 1, col - 1);
        return View()->model()->data(cell, Qt::ToolTipRole).toString();
    };
    EXPECT_EQ(tipOf(2, FoodItemsModel::kQuantityCol), reason);
    EXPECT_EQ(tipOf(2, FoodItemsModel::kFoodCol), QString()) << "the quantity is what cannot be weighed";
    EXPECT_EQ(tipOf(1, FoodItemsModel::kQuantityCol), QString()) << "the flour weighs 100 g";
    // The mouse resting on the cell shows it.
    QHelpEvent rest(QEvent::ToolTip, CellCentre(2, FoodItemsModel::kQuantityCol),
                    View()->viewport()->mapToGlobal(CellCentre(2, FoodItemsModel::kQuantityCol)));
    QApplication::sendEvent(View()->viewport(), &rest);
    EXPECT_EQ(QToolTip::text(), reason);
    QToolTip::hideText();

    for (const int32_t row : {1, 3}) {
        ClickCell(row, FoodItemsModel::kFoodCol);
        ASSERT_EQ(Cells().Row(), row);
        EXPECT_TRUE(Items().Info()->text().contains(QStringLiteral("Row 2: ") + reason))
            << "row " << row << ": " << Items().Info()->text().toStdString();
        EXPECT_TRUE(Items().Info()->font().bold());
    }
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("GridEntry-UnweighableQuantity"));
    ClickCell(2, FoodItemsModel::kFoodCol);
    EXPECT_EQ(Items().Info()->text(), reason) << "on the row itself, the reason alone";
}

// "1 cup" of cooked pasta, which has nine cup measures of its own, typed
// and Enter pressed with no event handled between the keys: as after a
// pause, the cup is matched among the pasta's own measures, never stored
// as a household cup the pasta cannot weigh.
TEST_P(MainWinGridEntryTest, AFastEnterMatchesTheUnitAsAfterAPause)
{
    const QString pasta = QStringLiteral("Pasta,cooked,enriched,without added salt");
    ASSERT_NO_FATAL_FAILURE(NewDocument(QStringLiteral("Food Record"), QStringLiteral("Foods")));
    for (const bool pause : {true, false}) {
        SCOPED_TRACE(pause ? "after a pause" : "at once");
        // A cup taken on the row above, of the milk's own cup measure.
        const int32_t milk = FreeRow(1);
        ASSERT_NO_FATAL_FAILURE(TypeFood(milk, kWholeMilk));
        ASSERT_NO_FATAL_FAILURE(TypeQuantity(milk, QStringLiteral("1 cup")));
        if (Box()->isVisible())
            QTest::keyClick(Box(), Qt::Key_Escape);
        const int32_t row = FreeRow(milk + 1);
        ASSERT_NO_FATAL_FAILURE(TypeInto(row, FoodItemsModel::kFoodCol, pasta));
        ASSERT_NO_FATAL_FAILURE(WaitForTheList(pasta));
        QTest::keyClick(Box(), Qt::Key_Return);
        if (pause)
            QApplication::processEvents();
        ASSERT_EQ(Cells().Col(), FoodItemsModel::kQuantityCol);
        QTest::keyClicks(Box(), QStringLiteral("1 cup"));
        if (pause) {
            Items().FIMeasuresLB()->RebuildIfPending();
            QApplication::processEvents();
        }
        QTest::keyClick(Box(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(Box()->isVisible()) << "the choice among the cups is the user's";
        EXPECT_EQ(Box()->text(), QStringLiteral("1 cup"));
        EXPECT_EQ(Text(row, FoodItemsModel::kQuantityCol), "") << "nothing is stored yet";
        EXPECT_TRUE(Items().Info()->text().contains(QLatin1String("\"cup\" begins more than one measure")))
            << Items().Info()->text().toStdString();
        QTest::keyClick(Box(), Qt::Key_Down);
        QTest::keyClick(Box(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(Text(row, FoodItemsModel::kQuantityCol), "1 cup elbows not packed");
        EXPECT_EQ(RowWeight(row), "120.00");
        EXPECT_EQ(Items().RowErrorCode(row), 0);
        if (Box()->isVisible())
            QTest::keyClick(Box(), Qt::Key_Escape);
    }
    EXPECT_EQ(messages.Count(), 0);
}

// Clicks into the empty rows below a saved recipe's ingredients, in every
// column the grid shows, each followed by Enter or a double-click, far enough down that the
// grid grows rows, then a change and a save: the database holds the
// recipe's rows, the change, and no blank row.
TEST_P(MainWinGridEntryTest, ClicksBelowTheLastRowStoreNoBlankRows)
{
    const int32_t free = OpenSavedRecipe();
    ASSERT_GT(free, 0);
    const int32_t recipe = Doc().docid();
    // The stored rows' quantities, one a line, blank rows among them.
    const auto stored = [this, recipe] {
        return TestSupport::SqliteCli(
                   sample, QStringLiteral("SELECT IFNULL(Qty, '') FROM DocFoods WHERE Id = %1 ORDER BY SeqNo").arg(recipe))
            .split(QLatin1Char('\n'));
    };
    const QStringList before = stored();
    ASSERT_EQ(before.size(), free - 1) << before.join(QLatin1Char('|')).toStdString();
    const int32_t rows = Cells().Rows();
    for (int32_t row = free; row < rows + 30 && row < Cells().Rows(); row += 3)
        for (int32_t col = 1; col < FoodItemsModel::kColumnCount; ++col) {
            if (View()->isColumnHidden(col - 1) || View()->columnWidth(col - 1) <= 0)
                continue;
            ClickCell(row, col);
            QTest::keyClick(View(), Qt::Key_Return);
            QApplication::processEvents();
            if (!Box()->isVisible()) {
                QTest::mouseDClick(View()->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(row + 1, col));
                QApplication::processEvents();
            }
            for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape})
                if (Box()->isVisible()) {
                    QTest::keyClick(Box(), key);
                    QApplication::processEvents();
                }
        }
    ASSERT_GT(Cells().Rows(), rows) << "the clicks reached rows the grid added";
    ASSERT_NO_FATAL_FAILURE(TypeQuantity(1, QStringLiteral("250 g")));
    if (Box()->isVisible())
        QTest::keyClick(Box(), Qt::Key_Escape);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_FALSE(Doc().Dirty());
    QStringList expected = before;
    expected[0] = QStringLiteral("250g");
    EXPECT_EQ(stored(), expected);
    EXPECT_EQ(messages.Count(), 0);
}

// An omelette saved as a recipe with no serve weight, then taken by the
// serve in a new menu: the serve cannot be weighed, and the row says so in
// red as every other unit without a weight does; in grams it weighs.
TEST_P(MainWinGridEntryTest, AServeOfARecipeWithNoServeWeightIsMarkedAsUnweighable)
{
    ASSERT_NO_FATAL_FAILURE(NewDocument(QStringLiteral("Recipe"), QStringLiteral("Ingredients")));
    ASSERT_NO_FATAL_FAILURE(TypeRows({{kEgg, "100g"}, {kButter, "10g"}}));
    TestSupport::WhenShown<OpenSaveAsDialog>([](OpenSaveAsDialog& dialog) {
        dialog.NameBox()->setText(QStringLiteral("Omelette"));
        dialog.OKCmd()->click();
    });
    window->Command(QStringLiteral("SaveCmd"))->trigger();
    ASSERT_FALSE(Doc().isnew());
    const int32_t omelette = Doc().docid();
    EXPECT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("SELECT IFNULL(ServeValue, 'none') FROM Documents WHERE ID = %1")
                                                 .arg(omelette)),
              QStringLiteral("none"));

    ASSERT_NO_FATAL_FAILURE(NewDocument(QStringLiteral("Menu"), QStringLiteral("Foods")));
    const int32_t serve = FreeRow(1);
    ASSERT_NO_FATAL_FAILURE(TypeFood(serve, QStringLiteral("Omelette")));
    ASSERT_EQ(Items().Items().FoodKey(serve), QString::number(omelette));
    ASSERT_NO_FATAL_FAILURE(TypeQuantity(serve, QStringLiteral("1 serve")));
    if (Box()->isVisible())
        QTest::keyClick(Box(), Qt::Key_Escape);
    const int32_t grams = FreeRow(serve + 1);
    ASSERT_NO_FATAL_FAILURE(TypeFood(grams, QStringLiteral("Omelette")));
    ASSERT_NO_FATAL_FAILURE(TypeQuantity(grams, QStringLiteral("110 g")));
    ASSERT_TRUE(Calculated());
    QApplication::processEvents();

    EXPECT_EQ(Text(serve, FoodItemsModel::kQuantityCol), "1 serve");
    EXPECT_EQ(Items().RowErrorCode(serve), DocCalc::kUnknownUnit);
    const QModelIndex cell = View()->model()->index(serve - 1, FoodItemsModel::kQuantityCol - 1);
    EXPECT_EQ(View()->model()->data(cell, Qt::ToolTipRole).toString(),
              QStringLiteral("Unknown conversion factor (to weight)"));
    EXPECT_EQ(Cells().Cell(GridModel::CellProperty::ForeColor, serve, FoodItemsModel::kQuantityCol).toInt(),
              GlobalX::kRed);
    EXPECT_EQ(RowWeight(serve), "?");
    EXPECT_EQ(Items().RowErrorCode(grams), 0);
    EXPECT_EQ(RowWeight(grams), "110.00") << "the egg's 100 g and the butter's 10 g";
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("GridEntry-ServeWithoutWeight"));
}

INSTANTIATE_TEST_SUITE_P(Databases, MainWinGridEntryTest,
                         ::testing::Values(Database::Sample, Database::NewFromStandard), DatabaseName);

}  // namespace
