// The grid's editing core: undo and redo, inserting and deleting rows, the
// edit commands' queries, moving on after an entry, the clipboard text, cut,
// copy and paste, the Columns menu and the nutrient column.

#include "controls/DBCC.h"
#include "core/GlobalX.h"
#include "core/VariantArray.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "data/Server.h"
#include "db/MyDatabase.h"
#include "controls/DocumentControl.h"
#include "grid/rows/FoodItemsClipboard.h"
#include "grid/window/FooditemsArray.h"
#include "grid/rows/GridUndoRedo.h"
#include "nutrition/IList.h"
#include "nutrition/NutrientDefinitions.h"
#include "nutrition/Nutrients.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "support/FoodDatabaseTables.h"
#include "support/PaintedTexts.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"
#include "grid/calculation/IngredientLists.h"
#include "SuiteDatabase.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The fixed first line of a copy of whole rows. It holds fifteen titles, so fourteen tabs, while a
// row line below it has fourteen cells and thirteen tabs. Food is the ninth title and Amount the
// tenth, which is where a row line puts its food and quantity.
const QString kHeader = QStringLiteral(
    "FoodID\tReserved1\tWeight\tDay\tMeal\tTime\tReserved2\tReserved2\tFood\tAmount\tReserved3\tFreq\tNote\tReserved4\t"
    "Reserved5");

// A message's text as one line: the box wraps long lines at a blank.
using TestSupport::Unwrapped;

// A grid whose row compositions a test may set and read.
class EditingGrid : public FooditemsArray
{
public:
    using FooditemsArray::FooditemsArray;
    // The mode is asked anew at each call, so a test can switch the grid into an interview after
    // it was built by setting the public flag.
    bool InInterviewMode() const override { return interview; }
    bool interview = false;
};

// Gives a test a new grid that is not shown, with helpers that write cells, select and paste. Grid
// row 0 holds the column titles, so foods start at row 1, and columns count from 1.
class EditingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset comes before the grid is made, so the grid starts on a fresh runtime and not
        // on what the test before left behind.
        TestSupport::ResetRuntime();
        grid = std::make_unique<EditingGrid>();
        grid->UserControl_ReadProperties({});
        // The clipboard belongs to the whole process and outlives the grid. Without this a test
        // could read or paste the text an earlier one copied.
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override { TestSupport::ResetRuntime(); }

    GridModel& cells() { return grid->Grid(); }
    QString At(int32_t row, int32_t col) { return cells().TextMatrix(row, col); }
    // Writes straight into the items and records no undo step. Tests that need a step call
    // SaveState themselves before they write, so that one undo takes back several writes at once.
    void Put(int32_t row, int32_t col, const QString& text) { grid->Items().SetText(row, col, text); }
    // Writes both cells every time: without a quantity the row's old quantity is emptied, not
    // kept.
    void Food(int32_t row, const QString& name, const QString& qty = QString())
    {
        Put(row, FoodItemsModel::kFoodCol, name);
        Put(row, FoodItemsModel::kQuantityCol, qty);
    }
    void Select(int32_t row1, int32_t col1, int32_t row2, int32_t col2) { cells().Select(row1, col1, row2, col2); }
    // Pastes as a user would at one cell. The selection has to be set before EditPaste, because a
    // paste over a range follows other rules than a paste at a single cell.
    void Paste(const QString& text, int32_t row, int32_t col)
    {
        QGuiApplication::clipboard()->setText(text);
        Select(row, col, row, col);
        grid->EditPaste();
    }
    QString Clipboard() { return QGuiApplication::clipboard()->text(); }

    std::unique_ptr<EditingGrid> grid;
    ScriptedMessages messages;
};

// ---- Undo and redo -----------------------------------------------------------------------------------

TEST_F(EditingTest, ElevenRecordedChangesLeaveTenUndoSteps)
{
    // Eleven saves go into a stack that holds ten. "Change 1" is pushed out at the front, so the
    // oldest step left is "Change 2", and the caption offers the newest, "Change 11".
    for (int i = 1; i <= 11; ++i)
        grid->UndoRedo().SaveState(cells(), QStringLiteral("Change %1").arg(i), -1, -1);
    const auto& steps = grid->UndoRedo().UndoStates();
    ASSERT_EQ(steps.size(), 10u);
    EXPECT_EQ(steps.front().Caption, QStringLiteral("Change 2"));
    EXPECT_EQ(grid->UndoCaption(), QStringLiteral("&Undo Change 11"));
}

TEST_F(EditingTest, UndoingTypingOffersItsRedoAndANewChangeEmptiesTheRedoStack)
{
    EXPECT_EQ(grid->UndoCaption(), QStringLiteral("Can't Undo"));
    grid->UndoRedo().SaveState(cells(), QStringLiteral("Delete"), -1, -1);
    grid->UndoRedo().SaveState(cells(), QStringLiteral("Typing"), 3, 12);
    // The undone step moves from one stack to the other: "Typing" becomes the redo on offer and
    // "Delete", saved before it, the next undo.
    grid->EditUndo();
    EXPECT_EQ(grid->RedoCaption(), QStringLiteral("&Redo Typing"));
    EXPECT_EQ(grid->UndoCaption(), QStringLiteral("&Undo Delete"));
    EXPECT_TRUE(grid->CanRedo());
    grid->EditUndo();
    EXPECT_EQ(grid->UndoCaption(), QStringLiteral("Can't Undo"));
    EXPECT_FALSE(grid->CanUndo());

    // Two undone steps wait for a redo here. A newly saved change must drop both, since they would
    // restore states that no longer follow from the grid as it is now.
    grid->UndoRedo().SaveState(cells(), QStringLiteral("Paste"), -1, -1);
    EXPECT_EQ(grid->RedoCaption(), QStringLiteral("Can't Redo"));
    EXPECT_FALSE(grid->CanRedo());
}

TEST_F(EditingTest, UndoThenRedoGivesBackTheGridButNotTheCurrentColumn)
{
    Food(1, QStringLiteral("Apple"), QStringLiteral("100 g"));
    Put(2, FoodItemsModel::kNoteCol, QStringLiteral("ripe"));
    cells().SetRow(2);
    const int32_t rows = cells().Rows();
    const auto before = cells().TextBlock();
    // SaveState keeps the grid as it stands at the call, so it has to come before the change it is
    // named after. Called after the change, it would make the undo give back the changed grid.
    grid->UndoRedo().SaveState(cells(), QStringLiteral("Typing"), -1, -1);

    // The change: texts, rows, row, a width and a hidden flag.
    Food(1, QStringLiteral("Pear"), QStringLiteral("5 g"));
    grid->Items().SetRowCount(rows + 7);
    cells().SetColWidth(FoodItemsModel::kFoodCol, 4000);
    cells().SetColHidden(FoodItemsModel::kMealCol, true);
    cells().SetRow(9);
    const auto changed = cells().TextBlock();
    // The column moves after both blocks were taken. It is the one thing the two steps must leave
    // alone: Row() goes 9, 2, 9 through undo and redo, while Col() stays on the note throughout.
    cells().SetCol(FoodItemsModel::kNoteCol);

    grid->EditUndo();
    EXPECT_EQ(cells().TextBlock(), before);
    EXPECT_EQ(cells().Rows(), rows);
    EXPECT_EQ(cells().Row(), 2);
    // 2500 is the Food column's width before the change set it to 4000, so a step carries column
    // widths and hidden flags as well as texts and rows.
    EXPECT_EQ(cells().ColWidth(FoodItemsModel::kFoodCol), 2500);
    EXPECT_FALSE(cells().ColHidden(FoodItemsModel::kMealCol));
    EXPECT_EQ(cells().Col(), FoodItemsModel::kNoteCol);

    grid->EditRedo();
    // Nobody saved the changed state by hand. The redo can bring it back because the undo keeps
    // the grid it is about to replace.
    EXPECT_EQ(cells().TextBlock(), changed);
    EXPECT_EQ(cells().Rows(), rows + 7);
    EXPECT_EQ(cells().Row(), 9);
    EXPECT_EQ(cells().ColWidth(FoodItemsModel::kFoodCol), 4000);
    EXPECT_TRUE(cells().ColHidden(FoodItemsModel::kMealCol));
    EXPECT_EQ(cells().Col(), FoodItemsModel::kNoteCol);
}

TEST_F(EditingTest, UndoAndRedoMarkTheGridChangedAsAnEditDoes)
{
    Food(1, QStringLiteral("Apple"), QStringLiteral("100 g"));
    // Saved before Pear is written, so the undo empties row 2 and the redo fills it again.
    grid->UndoRedo().SaveState(cells(), QStringLiteral("Paste"), -1, -1);
    Food(2, QStringLiteral("Pear"), QStringLiteral("10 g"));
    int changes = 0;
    QObject::connect(grid.get(), &FooditemsArray::GridChanged, [&changes] { ++changes; });
    for (const bool redo : {false, true}) {
        SCOPED_TRACE(redo ? "redo" : "undo");
        // Cleared before each step, so a set flag afterwards can come from nothing but the undo or
        // the redo itself.
        grid->SetDirty(false);
        if (redo)
            grid->EditRedo();
        else
            grid->EditUndo();
        EXPECT_EQ(grid->Items().Food(2), redo ? QStringLiteral("Pear") : QString());
        EXPECT_TRUE(grid->Dirty2());
        // The counter runs on over both passes: one signal after the undo, two after the redo.
        EXPECT_EQ(changes, redo ? 2 : 1);
    }
    // With nothing to undo nothing changes.
    grid->UndoRedo().Clear();
    // With the stacks cleared EditUndo has no state to restore. The flag must stay clear and the
    // counter must stay at the 2 it reached above, so an empty undo is not reported as an edit.
    grid->SetDirty(false);
    grid->EditUndo();
    EXPECT_FALSE(grid->Dirty2());
    EXPECT_EQ(changes, 2);
}

TEST_F(EditingTest, ACollapsedMealStaysCollapsedAcrossAnUndoUnlessTheCurrentRowLiesInIt)
{
    // Breakfast on row 1 with two foods, Lunch on row 4 with one.
    Put(1, FoodItemsModel::kMealCol, QStringLiteral("Breakfast"));
    Food(2, QStringLiteral("Toast"));
    Food(3, QStringLiteral("Tea"));
    Put(4, FoodItemsModel::kMealCol, QStringLiteral("Lunch"));
    Food(5, QStringLiteral("Soup"));
    // Builds the outline in which the foods lie under their meal. Without it there is no meal row
    // to collapse.
    grid->UpdateTree(1, -1);
    const int32_t breakfast = 1;
    int32_t lunch = -1;
    // Lunch was written on row 4, but its row is looked up after the tree was built instead of
    // being taken for granted.
    for (int32_t row = 1; row < cells().Rows() && lunch < 0; ++row)
        if (grid->Items().Meal(row) == QStringLiteral("Lunch"))
            lunch = row;
    ASSERT_GT(lunch, 0);

    struct Case {
        const char* name;
        int32_t currentRow;
        bool breakfastCollapsed;
    };
    // The row after Lunch holds the soup, outside Breakfast, while row 2 holds the toast, inside
    // it. The two cases differ in nothing but where the saved cursor stands.
    for (const Case c : {Case{"cursor outside", lunch + 1, true}, Case{"cursor inside", 2, false}}) {
        SCOPED_TRACE(c.name);
        // Expanded again for each case, because the first case ends with Breakfast collapsed. The
        // state saved below thus has it open, and the collapse that follows happens after the
        // save.
        cells().SetIsCollapsed(breakfast, GridModel::Expanded);
        cells().SetRow(c.currentRow);
        grid->UndoRedo().SaveState(cells(), QStringLiteral("Typing"), -1, -1);
        cells().SetIsCollapsed(breakfast, GridModel::Collapsed);
        grid->EditUndo();
        EXPECT_EQ(cells().IsCollapsed(breakfast) == GridModel::Collapsed, c.breakfastCollapsed);
        EXPECT_EQ(cells().IsCollapsed(lunch), GridModel::Expanded);
        // The reason for the exception: the undo puts the cursor back on its saved row, and a
        // current row inside a collapsed meal would be hidden.
        EXPECT_FALSE(cells().RowHidden(cells().Row()));
    }
}

// ---- Insert and delete --------------------------------------------------------------------------------------

TEST_F(EditingTest, DeletingWholeRowsThreeToFiveAndUndoingIt)
{
    for (int32_t row = 1; row <= 7; ++row)
        Food(row, QStringLiteral("Food %1").arg(row), QStringLiteral("%1 g").arg(row));
    // A known row count lets the test see that a delete leaves the grid as long as it was.
    grid->Items().SetRowCount(50);
    const auto before = cells().TextBlock();
    // A selection from the Day column to the last one counts as whole rows, so the delete removes
    // rows 3 to 5 instead of emptying their cells.
    Select(3, FoodItemsModel::kDayCol, 5, cells().Cols() - 1);

    grid->EditDelete();
    // Three rows go and the count is still 50. The foods below move up by three: Food 6 from row 6
    // to row 3, Food 7 from row 7 to row 4, and the cursor stands on the first row deleted.
    EXPECT_EQ(cells().Rows(), 50);
    EXPECT_EQ(grid->Items().Food(3), QStringLiteral("Food 6"));
    EXPECT_EQ(grid->Items().Food(4), QStringLiteral("Food 7"));
    EXPECT_EQ(cells().Row(), 3);
    EXPECT_EQ(grid->UndoCaption(), QStringLiteral("&Undo Delete"));
    EXPECT_TRUE(grid->Dirty2());

    grid->EditUndo();
    EXPECT_EQ(cells().TextBlock(), before);
    EXPECT_EQ(grid->Items().Food(5), QStringLiteral("Food 5"));
}

TEST_F(EditingTest, DeletingAFoodCellClearsTheFoodWithItsIdRetentionFactorAndPicture)
{
    // The quantity is a single blank and not empty, so the check below also shows that such a
    // quantity is cleared along with the food.
    Food(2, QStringLiteral("Apple"), QStringLiteral(" "));
    Put(2, FoodItemsModel::kFoodIdCol, QStringLiteral("123"));
    Put(2, FoodItemsModel::kRetentionCol, QStringLiteral("4"));
    cells().SetCell(GridModel::CellProperty::Picture, 2, FoodItemsModel::kFoodCol, 2, FoodItemsModel::kFoodCol,
                    QStringLiteral("picture"));
    // Just the food cell is selected. The id, the retention factor and the picture describe that
    // food, so leaving them behind would tie them to a row without a name.
    Select(2, FoodItemsModel::kFoodCol, 2, FoodItemsModel::kFoodCol);

    grid->EditDelete();
    for (int32_t col : {FoodItemsModel::kFoodCol, FoodItemsModel::kFoodIdCol, FoodItemsModel::kRetentionCol,
                        FoodItemsModel::kQuantityCol})
        EXPECT_EQ(At(2, col), QString()) << "column " << col;
    EXPECT_FALSE(cells().Cell(GridModel::CellProperty::Picture, 2, FoodItemsModel::kFoodCol).isValid());
}

TEST_F(EditingTest, InAnInterviewDeletingCellsAcrossOneRowDeletesTheRow)
{
    // The mode makes the difference: food and quantity of row 2 are selected, not the whole row,
    // and still the row goes and Tea moves up from row 3 to row 2.
    grid->interview = true;
    Food(2, QStringLiteral("Toast"), QStringLiteral("1 slice"));
    Food(3, QStringLiteral("Tea"), QStringLiteral("1 cup"));
    Select(2, FoodItemsModel::kFoodCol, 2, FoodItemsModel::kQuantityCol);
    grid->EditDelete();
    EXPECT_EQ(grid->Items().Food(2), QStringLiteral("Tea"));
}

TEST_F(EditingTest, DeleteRowOnTheHeaderRowDoesNothing)
{
    const auto before = cells().TextBlock();
    const int32_t rows = cells().Rows();
    // Row 0 holds the column titles. Deleting it must change neither texts nor row count, and must
    // leave no undo step that would do nothing.
    Select(0, FoodItemsModel::kFoodCol, 0, FoodItemsModel::kFoodCol);
    grid->EditDeleteRow();
    EXPECT_EQ(cells().Rows(), rows);
    EXPECT_EQ(cells().TextBlock(), before);
    EXPECT_FALSE(grid->CanUndo());
}

TEST_F(EditingTest, AnIngredientPickedElsewhereHighlightsTheRowsThatHoldItAndNoNameClearsThem)
{
    Food(1, QStringLiteral("Bread"));
    Food(2, QStringLiteral("Pastry"));
    Food(3, QStringLiteral("Apple"));
    using IngredientLists::Food;
    // The three rows cover a plain "Flour", a "Flour [wheat]" and a food without ingredients.
    // Searching for "Flour [wheat]" has to find the first two, so the bracketed part does not keep
    // a plain "Flour" from matching.
    grid->Items().CompositionSlot(1) = Food(QStringLiteral("Bread"), {QStringLiteral("Flour"), QStringLiteral("Salt")});
    grid->Items().CompositionSlot(2) = Food(QStringLiteral("Pastry"), {QStringLiteral("Flour [wheat]")});
    grid->Items().CompositionSlot(3) = Food(QStringLiteral("Apple"), {});
    grid->show();
    auto colour = [this](int32_t row) { return cells().Cell(GridModel::CellProperty::BackColor, row, FoodItemsModel::kFoodCol).toInt(); };
    const int32_t highlight = GlobalX::RGB(200, 200, 150);
    grid->HighlightIngredient(QStringLiteral("Flour [wheat]"));
    // A row without the ingredient takes its band's colour.
    const int32_t banded = colour(3);
    EXPECT_EQ(colour(1), highlight);
    EXPECT_EQ(colour(2), highlight);
    EXPECT_EQ(cells().Cell(GridModel::CellProperty::BackColor, 2, FoodItemsModel::kNoteCol).toInt(), highlight)
        << "the row's cells to its note";
    EXPECT_NE(colour(3), highlight);
    EXPECT_TRUE(grid->IsGridEditable()) << "editing given back";

    // An empty name takes the highlight off the matching rows. Row 3 is compared with the colour
    // it had before, as it was never highlighted and must not change.
    grid->HighlightIngredient(QString());
    for (int32_t row : {1, 2, 3})
        EXPECT_NE(colour(row), highlight) << row;
    EXPECT_EQ(colour(3), banded);
}

TEST_F(EditingTest, InsertMovesTheCompositionsOfItsRowAndBelowDownByOne)
{
    FoodItemsModel& items = grid->Items();
    std::vector<CompositionRef> made;
    // The objects are kept in made so that the checks below compare pointers: the rows must hold
    // the very same compositions after the move, not equal ones.
    for (int32_t row = 1; row <= 3; ++row) {
        made.push_back(std::make_shared<Composition>());
        items.CompositionSlot(row) = made.back();
    }
    const int32_t rows = cells().Rows();
    grid->Insert(2);
    EXPECT_EQ(cells().Rows(), rows + 1);
    // The grid has a composition slot for every row, the title row included, so a new row needs a
    // new slot. Were the slots not moved with the texts, foods below the insertion would show
    // another food's composition.
    ASSERT_EQ(items.CompositionCount(), rows + 1);
    EXPECT_EQ(items.Composition(1), made[0]);
    // The inserted row starts without a composition. The one from row 2 is now on row 3, the one
    // from row 3 on row 4.
    EXPECT_EQ(items.Composition(2), nullptr);
    EXPECT_EQ(items.Composition(3), made[1]);
    EXPECT_EQ(items.Composition(4), made[2]);
}

TEST_F(EditingTest, WhatTheCommandsAllowInTheNutrientColumnAndWhileAnEditIsOpen)
{
    // With text on the clipboard, a refused paste in the table below has to do with the column or
    // the open edit, not with a lack of something to paste.
    QGuiApplication::clipboard()->setText(QStringLiteral("Apple"));
    // The nutrient column shows, as it does once a nutrient is chosen: the cursor never rests on a hidden column.
    cells().SetColHidden(17, false);
    struct Case {
        const char* name;
        int32_t col1, col2;
        bool editOpen;
        bool cut, copy, paste;
    };
    // A cursor in the nutrient column alone may be copied from but not changed. A selection that
    // starts there and reaches back to the food is treated like a food selection. An open edit box
    // turns the grid's commands off altogether.
    const Case cases[] = {
        {"food cell", 12, 12, false, true, true, true},
        {"nutrient column", 17, 17, false, false, true, false},
        {"wider selection into the nutrient column", 17, 12, false, true, true, true},
        {"edit open", 12, 12, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select(3, c.col1, 3, c.col2);
        grid->FIGridEditCtrl()->setVisible(c.editOpen);
        EXPECT_EQ(grid->CanCut(), c.cut);
        EXPECT_EQ(grid->CanDelete(), c.cut);
        EXPECT_EQ(grid->CanCopy(), c.copy);
        EXPECT_EQ(grid->CanPaste(), c.paste);
    }
}

TEST_F(EditingTest, InsertRowAddsABlankRowAtTheCursorAsOneUndoStep)
{
    Food(3, QStringLiteral("Apple"));
    const int32_t rows = cells().Rows();
    Select(3, FoodItemsModel::kFoodCol, 3, FoodItemsModel::kFoodCol);
    grid->EditInsert();
    // An insert makes the grid one row longer, unlike a delete of rows, which keeps the count.
    EXPECT_EQ(cells().Rows(), rows + 1);
    EXPECT_EQ(grid->Items().Food(3), QString());
    EXPECT_EQ(grid->Items().Food(4), QStringLiteral("Apple"));
    EXPECT_EQ(grid->UndoCaption(), QStringLiteral("&Undo Insert Row"));
    grid->EditUndo();
    EXPECT_EQ(grid->Items().Food(3), QStringLiteral("Apple"));
}

TEST_F(EditingTest, WhileAnEditIsOpenDeleteAndPasteWorkOnTheEditBoxText)
{
    QLineEdit* box = grid->FIGridEditCtrl();
    box->setVisible(true);
    box->setText(QStringLiteral("Apple pie"));
    // Selects three characters from position 6, which is "pie" in "Apple pie". Deleting them
    // leaves "Apple " with its blank, six characters, and the cursor at the end.
    box->setSelection(6, 3);
    grid->DeleteSelection();
    EXPECT_EQ(box->text(), QStringLiteral("Apple "));
    EXPECT_EQ(box->cursorPosition(), 6);

    // The line break at the end stands for text copied as a line. The edit box holds one line, so
    // the break is dropped: "Apple " and "tart" make ten characters, and the cursor ends at 10.
    QGuiApplication::clipboard()->setText(QStringLiteral("tart\r\n"));
    grid->PasteRows(true);
    EXPECT_EQ(box->text(), QStringLiteral("Apple tart"));
    EXPECT_EQ(box->cursorPosition(), 10);
    // Both commands went to the box, so the grid's own undo stack got no step.
    EXPECT_FALSE(grid->CanUndo());
}

// ---- Moving on after an entry -------------------------------------------------------------------------------------

TEST_F(EditingTest, MovingOnAfterAnEntry)
{
    struct Case {
        const char* name;
        int32_t rows;
        int32_t row, col;
        int32_t expectRow, expectCol, expectRows;
    };
    // A day or a meal sends the cursor one row down and one column right. A frequency ends its
    // row, so the cursor goes back to the Food column of the next row, and near the end the grid
    // grows: from row 28 of 30 to row 29 of 39. From the title row the cursor goes to row 1 in the
    // same column.
    const Case cases[] = {
        {"a day typed on row 3", 250, 3, 7, 4, 8, 250},
        {"a meal typed on row 4", 250, 4, 8, 5, 9, 250},
        {"a frequency on row 28 of 30", 30, 28, 15, 29, 12, 39},
        {"Enter on the header row", 250, 0, 12, 1, 12, 250},
    };
    // The first two cases move on from a cell that has just been filled, so these texts must be
    // there before the cursor moves.
    Put(3, FoodItemsModel::kDayCol, QStringLiteral("Monday"));
    Put(4, FoodItemsModel::kMealCol, QStringLiteral("Breakfast"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the count for each case anew, since the frequency case leaves the grid with 39
        // rows.
        grid->Items().SetRowCount(c.rows);
        Select(c.row, c.col, c.row, c.col);
        grid->AdvanceAfterEntry();
        EXPECT_EQ(cells().Row(), c.expectRow);
        EXPECT_EQ(cells().Col(), c.expectCol);
        EXPECT_EQ(cells().Rows(), c.expectRows);
    }
}

// ---- Clipboard text ---------------------------------------------------------------------------------------------------

TEST_F(EditingTest, WholeRowsCopyUnderTheFixedHeaderWithFourteenCellsALine)
{
    Food(1, QStringLiteral("Apple"), QStringLiteral("100 g"));
    Put(1, FoodItemsModel::kFoodIdCol, QStringLiteral("42"));
    Food(2, QStringLiteral("Pear"), QStringLiteral("2"));
    // The layout of whole rows is fixed. A hidden column must not shift the cells, or they would
    // no longer stand under the titles of the header.
    cells().SetColHidden(FoodItemsModel::kDescriptionCol, true);
    Select(1, 1, 2, cells().Cols() - 1);
    grid->EditCopy();
    // Lines are parted by a carriage return alone. The id comes first, seven empty cells follow,
    // and Apple is the ninth cell, under Food. The second row has no id and so begins with eight
    // tabs.
    EXPECT_EQ(Clipboard(), kHeader + QStringLiteral("\r42\t\t\t\t\t\t\t\tApple\t100 g\t\t\t\t\r\t\t\t\t\t\t\t\tPear\t2\t\t\t\t"));
    // The header is skipped because it has one title more than a row has cells, and so fourteen
    // tabs instead of thirteen.
    for (const QString& line : Clipboard().split(QLatin1Char('\r')).mid(1))
        EXPECT_EQ(line.count(QLatin1Char('\t')), 13);
}

TEST_F(EditingTest, ARangeOfFoodAndQuantityBeginsWithTheirTitles)
{
    Food(1, QStringLiteral("Apple"), QStringLiteral("100 g"));
    Select(1, 12, 1, 13);
    grid->EditCopy();
    // A range of two columns starts with the titles the grid shows for them, not with the fixed
    // header, and its title line ends in a carriage return and a line feed.
    EXPECT_EQ(Clipboard(), grid->ColHeader(12) + QStringLiteral("\t") + grid->ColHeader(13) +
                               QStringLiteral("\r\nApple\t100 g"));
}

// ---- Copy and paste ---------------------------------------------------------------------------------------------------------

TEST_F(EditingTest, AtMostFiveThousandRowsCopy)
{
    grid->Items().SetRowCount(5100);
    // A copy leaves out the empty rows after the last used one. This text below the selection
    // makes the 5000 empty rows count, so that the length of the copy can be checked.
    Put(5050, FoodItemsModel::kFoodCol, QStringLiteral("last"));
    Select(1, 12, 5000, 12);
    grid->EditCopy();
    EXPECT_EQ(messages.Count(), 0);
    // 5000 lines have 4999 breaks between them. A title line would add one more, so a copy of a
    // single column carries none.
    EXPECT_EQ(Clipboard().count(QLatin1Char('\r')), 4999);

    // One row more than the limit. The selection is refused with a message that gives the number
    // selected, and this is the first message of the test.
    Select(1, 12, 5001, 12);
    grid->EditCopy();
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Cannot perform operation."));
    EXPECT_EQ(Unwrapped(messages.Last().explanation),
              QStringLiteral("Too many rows selected (5001). No more than 5000 rows can be selected."));
}

TEST_F(EditingTest, AFoodAndANumberPastedAtAFoodCellMakeARowWithAShare)
{
    struct Case {
        const char* text;
        const char* quantity;
    };
    // A bare 25 becomes a share, "25%", because no row of the grid has a weight; with a unit the
    // quantity stays as pasted. A grid that already holds weights takes a bare number as grams, as
    // a case further down shows.
    for (const Case c : {Case{"Apple\t25", "25%"}, Case{"Apple\t25 g", "25 g"}}) {
        SCOPED_TRACE(c.text);
        Food(3, QStringLiteral("Bread"));
        Paste(QString::fromUtf8(c.text), 3, FoodItemsModel::kFoodCol);
        EXPECT_EQ(grid->Items().Food(3), QStringLiteral("Apple"));
        EXPECT_EQ(At(3, FoodItemsModel::kQuantityCol), QString::fromUtf8(c.quantity));
        // The pasted food gets a row of its own: Bread is pushed from row 3 to row 4, not
        // overwritten.
        EXPECT_EQ(grid->Items().Food(4), QStringLiteral("Bread"));
        EXPECT_EQ(grid->UndoCaption(), QStringLiteral("&Undo Paste"));
        // Takes the inserted row out again, so the second case also starts with Bread on row 3.
        grid->EditUndo();
    }
}

TEST_F(EditingTest, CutCopiesTheCellThenEmptiesIt)
{
    Food(2, QStringLiteral("Apple"), QStringLiteral("10 g"));
    Select(2, FoodItemsModel::kFoodCol, 2, FoodItemsModel::kFoodCol);
    grid->EditCut();
    // The text must reach the clipboard before the cell is emptied. A single cell is copied bare,
    // without the title of its column.
    EXPECT_EQ(Clipboard(), QStringLiteral("Apple"));
    EXPECT_EQ(grid->Items().Food(2), QString());
    EXPECT_EQ(grid->UndoCaption(), QStringLiteral("&Undo Cut"));
}

TEST_F(EditingTest, LinesEndedByALineFeedPasteAsRows)
{
    // The lines are parted by a line feed without a carriage return, as other programs may write
    // them. Taken as one line, this would give one food instead of two rows.
    Paste(QStringLiteral("Apple\t25\nPear\t10"), 2, FoodItemsModel::kFoodCol);
    EXPECT_EQ(grid->Items().Food(2), QStringLiteral("Apple"));
    EXPECT_EQ(grid->Items().Food(3), QStringLiteral("Pear"));
    EXPECT_EQ(At(3, FoodItemsModel::kQuantityCol), QStringLiteral("10%"));
}

TEST_F(EditingTest, AHeaderTextIsRefusedOverARangeAndAlonePastesNothing)
{
    Food(2, QStringLiteral("Apple"));
    // One row in the whole-row layout: eight tabs bring Pear to the ninth cell, under Food, and
    // "10 g" to the tenth.
    const QString rows = kHeader + QStringLiteral("\r\t\t\t\t\t\t\t\tPear\t10 g\t\t\t\t");
    struct Case {
        const char* name;
        int32_t col1, col2;
        const char* message;
    };
    // Text with the fixed header stands for whole rows, so it cannot fill a range of cells.
    // Columns 11 to 13 are a free selection, columns 7 to 16 count as rows; both are refused, each
    // with its own message, and Apple stays.
    for (const Case c : {Case{"free selection", 11, 13, "Cannot paste data with a header into a free selection."},
                         Case{"row selection", 7, 16, "Cannot paste over the current selection."}}) {
        SCOPED_TRACE(c.name);
        QGuiApplication::clipboard()->setText(rows);
        Select(2, c.col1, 3, c.col2);
        grid->EditPaste();
        ASSERT_GE(messages.Count(), 1);
        EXPECT_EQ(Unwrapped(messages.Last().mainInstruction), QString::fromUtf8(c.message));
        EXPECT_EQ(grid->Items().Food(2), QStringLiteral("Apple"));
    }

    // Cleared so that CanUndo below speaks for the paste of the bare header alone: no rows under
    // the header means no change and no undo step.
    grid->UndoRedo().Clear();
    Paste(kHeader, 2, FoodItemsModel::kFoodCol);
    EXPECT_EQ(grid->Items().Food(2), QStringLiteral("Apple"));
    EXPECT_FALSE(grid->CanUndo());
}

TEST_F(EditingTest, CopiedRowsPasteBackAsABlockAtTheCursorRow)
{
    Food(1, QStringLiteral("Apple"), QStringLiteral("1 g"));
    Food(2, QStringLiteral("Pear"), QStringLiteral("2 g"));
    Food(5, QStringLiteral("Plum"), QStringLiteral("5 g"));
    Select(1, 1, 2, cells().Cols() - 1);
    grid->EditCopy();
    // The cursor stands in the Note column, yet the foods land in the Food column. With the fixed
    // header on the clipboard just the row of the cursor matters.
    Select(5, FoodItemsModel::kNoteCol, 5, FoodItemsModel::kNoteCol);
    grid->EditPaste();
    EXPECT_EQ(grid->Items().Food(5), QStringLiteral("Apple"));
    EXPECT_EQ(grid->Items().Food(6), QStringLiteral("Pear"));
    // The two pasted rows are inserted at row 5, which moves Plum from row 5 to row 7, and the
    // cursor stays where the paste began.
    EXPECT_EQ(grid->Items().Food(7), QStringLiteral("Plum"));
    EXPECT_EQ(At(6, FoodItemsModel::kQuantityCol), QStringLiteral("2 g"));
    EXPECT_EQ(cells().Row(), 5);
    EXPECT_EQ(cells().Col(), FoodItemsModel::kNoteCol);
}

// ---- Pasted text keeps its columns and rows ------------------------------------------------------------------

struct PastedCell {
    // Row and column count as in the grid, with row 0 for the titles, so row 2 is where the paste
    // begins.
    int32_t row;
    int32_t col;
    const char* text;
};

// One paste and the cells to look at afterwards. The text may contain {titles}, which the test
// replaces, and expected lists just the cells that matter to the case.
struct PasteCase {
    // Also becomes part of the test's name, so it has to be unique and may hold letters, digits
    // and underscores but no blanks.
    const char* name;
    const char* text;
    int32_t col;
    std::vector<PastedCell> expected;
};

// GoogleTest finds this by its name and prints the case's name with a failure, instead of the
// bytes of the struct.
void PrintTo(const PasteCase& c, std::ostream* os) { *os << c.name; }

// EditingTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class PasteCaseTest : public EditingTest, public ::testing::WithParamInterface<PasteCase> {};

constexpr int32_t kPasteFoodCol = FoodItemsModel::kFoodCol;
constexpr int32_t kPasteQuantityCol = FoodItemsModel::kQuantityCol;
constexpr int32_t kPasteNoteCol = FoodItemsModel::kNoteCol;

// Pasted at row 2, where "Bread" stood.
TEST_P(PasteCaseTest, EveryCellLandsInItsColumnAndRow)
{
    // The weight matters as well as the name: with "30 g" in the grid a pasted bare number is read
    // as grams and not as a share.
    Food(2, QStringLiteral("Bread"), QStringLiteral("30 g"));
    grid->SetColHeader(kPasteFoodCol, QStringLiteral("Food"));
    grid->SetColHeader(kPasteQuantityCol, QStringLiteral("Quantity"));
    QString text = QString::fromUtf8(GetParam().text);
    // The titles line can be built only from the live grid, so the table holds a placeholder. It
    // is filled after the two titles were set, or the pasted line would not be the grid's own
    // titles.
    text.replace(QStringLiteral("{titles}"), FoodItemsClipboard::ColumnTitles(FoodItemsClipboard::TitlesOf(grid->Grid()), kPasteFoodCol, kPasteQuantityCol));
    Paste(text, 2, GetParam().col);
    for (const PastedCell& cell : GetParam().expected)
        EXPECT_EQ(At(cell.row, cell.col), QString::fromUtf8(cell.text)) << "row " << cell.row << " col " << cell.col;
}

// Where Bread ends up tells how many rows a paste inserted: on row 4 after two, on row 5 after
// three. A line break at the end adds no row, while an empty first line, a line of blanks or a
// lone tab does. Titles add none. One text without a tab or break goes into the cell itself, so
// there Bread stays on row 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, PasteCaseTest,
    ::testing::Values(
        PasteCase{"ALeadingTabLeavesTheFoodEmptyAndTheQuantityInItsColumn", "\t100 g\nApple\t50 g", kPasteFoodCol,
                  {{2, kPasteFoodCol, ""}, {2, kPasteQuantityCol, "100 g"}, {3, kPasteFoodCol, "Apple"}, {3, kPasteQuantityCol, "50 g"}, {4, kPasteFoodCol, "Bread"}}},
        PasteCase{"AnEmptyFirstLineKeepsTheNotesInTheirRows", "\rripe\rsweet", kPasteNoteCol,
                  {{2, kPasteNoteCol, ""}, {3, kPasteNoteCol, "ripe"}, {4, kPasteNoteCol, "sweet"}, {5, kPasteFoodCol, "Bread"}}},
        PasteCase{"TheLastColumnKeepsItsTrailingBlanks", "Apple\t50 g  \r\nPear\t10 g \r\n", kPasteFoodCol,
                  {{2, kPasteQuantityCol, "50 g  "}, {3, kPasteFoodCol, "Pear"}, {3, kPasteQuantityCol, "10 g "}, {4, kPasteFoodCol, "Bread"}}},
        PasteCase{"ABlankOnlyLineIsAnEmptyRow", "Apple\t50 g\r   \rPear\t10 g", kPasteFoodCol,
                  {{2, kPasteFoodCol, "Apple"}, {3, kPasteFoodCol, ""}, {3, kPasteQuantityCol, ""}, {4, kPasteFoodCol, "Pear"}, {5, kPasteFoodCol, "Bread"}}},
        PasteCase{"ABareNumberAmongWeightsIsGramsAndTheWeightStays", "Apple\t25 ", kPasteFoodCol,
                  {{2, kPasteFoodCol, "Apple"}, {2, kPasteQuantityCol, "25g"}, {3, kPasteQuantityCol, "30 g"}}},
        PasteCase{"OneTextKeepsItsBlanks", "  ripe  ", kPasteNoteCol, {{2, kPasteNoteCol, "  ripe  "}, {2, kPasteFoodCol, "Bread"}}},
        PasteCase{"TheGridsOwnTitlesAreNoRow", "{titles}\r\nApple\t50 g\rPear\t", kPasteFoodCol,
                  {{2, kPasteFoodCol, "Apple"}, {3, kPasteFoodCol, "Pear"}, {3, kPasteQuantityCol, ""}, {4, kPasteFoodCol, "Bread"}}},
        PasteCase{"AnEmptyFirstRowIsNoTitles", "\t\r\nApple\t50 g", kPasteFoodCol,
                  {{2, kPasteFoodCol, ""}, {2, kPasteQuantityCol, ""}, {3, kPasteFoodCol, "Apple"}, {4, kPasteFoodCol, "Bread"}}}),
    [](const ::testing::TestParamInfo<PasteCase>& info) { return std::string(info.param.name); });

// The round trip on the shown grid: a range copied with Ctrl+C, a click on
// another cell (or a range of the same size), Ctrl+V; the pasted range
// copies back as the same text. Rows 1 to 4 hold an empty first row, empty
// cells and texts with trailing blanks; the last row is used, as a copy
// leaves out the empty rows after the last used one.
class PasteRoundTripTest : public EditingTest
{
protected:
    void SetUp() override
    {
        EditingTest::SetUp();
        grid->resize(1400, 700);
        grid->show();
        // Lets the shown grid lay itself out before a test asks for the place of a cell to click
        // on.
        QCoreApplication::processEvents();
        // The titles a document's template gives the columns.
        grid->SetColHeader(kPasteFoodCol, QStringLiteral("Food"));
        grid->SetColHeader(kPasteQuantityCol, QStringLiteral("Quantity"));
        grid->SetColHeader(kPasteNoteCol, QStringLiteral("Note"));
        // Row 1 is left empty on purpose, and the blanks after the texts must survive the trip.
        // Row 4 ends the block with texts in both the Food and the Note column.
        Put(2, kPasteFoodCol, QStringLiteral("Apple  "));
        Put(3, kPasteQuantityCol, QStringLiteral("50 g  "));
        Put(2, kPasteNoteCol, QStringLiteral("ripe  "));
        Put(4, kPasteFoodCol, QStringLiteral("Pear"));
        Put(4, kPasteNoteCol, QStringLiteral("sweet"));
    }
    GridView& view() { return *grid->FoodItemsGrid(); }
    // Clicks the middle of a grid cell. The view's model has no title row and counts from 0, so
    // grid row 10, column 12 is index (9, 11).
    void Click(int32_t row, int32_t col, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        // Scrolled first and measured after, because the rectangle is relative to the viewport: a
        // place taken before scrolling would point at another cell, or outside the view.
        view().scrollTo(view().model()->index(row - 1, col - 1));
        const QPoint at = view().visualRect(view().model()->index(row - 1, col - 1)).center();
        QTest::mouseClick(view().viewport(), Qt::LeftButton, keys, at);
    }
    QString CopyWithKeys()
    {
        view().setFocus();
        QTest::keyClick(&view(), Qt::Key_C, Qt::ControlModifier);
        return Clipboard();
    }
    void PasteWithKeys() { QTest::keyClick(&view(), Qt::Key_V, Qt::ControlModifier); }
};

// The mouse chooses whole rows in this grid: they travel under the fixed header.
TEST_F(PasteRoundTripTest, RowsChosenWithTheMousePasteBackAsTheyWereCopied)
{
    Click(1, kPasteFoodCol);
    Click(4, kPasteFoodCol, Qt::ShiftModifier);
    const QString copied = CopyWithKeys();
    // The header proves that the two clicks chose whole rows. Otherwise the rest of the test would
    // compare copies of cell ranges.
    ASSERT_TRUE(copied.startsWith(kHeader)) << copied.toStdString();
    Click(10, kPasteNoteCol);
    PasteWithKeys();
    // Four rows were pasted at row 10, so they fill rows 10 to 13. These are chosen with the mouse
    // in the same way as the source.
    Click(10, kPasteFoodCol);
    Click(13, kPasteFoodCol, Qt::ShiftModifier);
    EXPECT_EQ(CopyWithKeys(), copied);
}

// A range of columns, as the edit commands copy it.
TEST_F(PasteRoundTripTest, AColumnRangePastesBackAsItWasCopied)
{
    struct Case {
        const char* name;
        int32_t col1, col2;
        int32_t target;
        bool overARange;
    };
    // The targets lie below the source and ten rows apart, and a paste fills four rows. Rows 1 to
    // 4 therefore stay in place for the next case, whatever a paste pushes down.
    for (const Case c : {Case{"Note column at a cell", kPasteNoteCol, kPasteNoteCol, 10, false},
                         Case{"Food and quantity at a cell", kPasteFoodCol, kPasteQuantityCol, 20, false},
                         Case{"Food and quantity over a range", kPasteFoodCol, kPasteQuantityCol, 30, true}}) {
        SCOPED_TRACE(c.name);
        Select(1, c.col1, 4, c.col2);
        const QString copied = CopyWithKeys();
        if (c.overARange)
            Select(c.target, c.col1, c.target + 3, c.col2);
        else
            Click(c.target, c.col1);
        PasteWithKeys();
        // Selects the pasted block itself, four rows from the target, since a click before the
        // paste left no such range behind.
        Select(c.target, c.col1, c.target + 3, c.col2);
        EXPECT_EQ(CopyWithKeys(), copied);
    }
}

// ---- The Columns menu --------------------------------------------------------------------------------------------------

class ColumnsTest : public EditingTest
{
protected:
    void SetUp() override
    {
        EditingTest::SetUp();
        grid->resize(1200, 400);
        grid->FoodItemsGrid()->resize(1200, 300);
    }
    // The mouse over the title of col.
    void HoverTitle(int32_t col)
    {
        QHeaderView* header = grid->FoodItemsGrid()->horizontalHeader();
        // Header sections count from 0, so column 12 is section 11. The middle of the section
        // keeps the point clear of the borders, where the mouse would resize a column.
        const int x = header->sectionViewportPosition(col - 1) + header->sectionSize(col - 1) / 2;
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 5), header->viewport()->mapToGlobal(QPointF(x, 5)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // Sent to the header's viewport, as that is the widget which gets a scroll area's mouse
        // events.
        QCoreApplication::sendEvent(header->viewport(), &move);
        // Shows that the view took note of the column. A failed ASSERT in a helper leaves the
        // helper, not the test that called it.
        ASSERT_EQ(grid->FoodItemsGrid()->MouseCol(), col);
    }
    QAction* Rename() { return grid->MenuItem(QStringLiteral("FoodItemsHeaderRenameCmd")); }
};

TEST_F(ColumnsTest, TheRenameItemNamesTheColumnUnderTheMouse)
{
    // A hidden column has no title to point at, so both are shown first, and column 1 also gets a
    // width the mouse can hit.
    cells().SetColHidden(FoodItemsModel::kNutrientCol, false);
    cells().SetColHidden(1, false);
    cells().SetColWidth(1, 500);
    struct Case {
        int32_t col;
        const char* caption;
        bool enabled;
    };
    const QString food = grid->ColHeader(FoodItemsModel::kFoodCol);
    // Columns 17 and 1 have no title of the user's, so the item keeps its plain caption and is
    // disabled. A null caption stands for the one built from the column's own title, as for column
    // 12.
    for (const Case c : {Case{17, "&Rename Column", false}, Case{1, "&Rename Column", false},
                         Case{12, nullptr, true}}) {
        SCOPED_TRACE(c.col);
        HoverTitle(c.col);
        // Must follow the hover: the item's caption and state are set for the column the mouse was
        // last over.
        grid->PrepareColumnsMenu();
        EXPECT_EQ(Rename()->text(), c.caption ? QString::fromUtf8(c.caption)
                                               : QStringLiteral("&Rename ") + food + QStringLiteral(" Column"));
        EXPECT_EQ(Rename()->isEnabled(), c.enabled);
    }
}

TEST_F(ColumnsTest, RenameOpensTheEditBoxOnTheColumnTitle)
{
    grid->Items().SetText(0, FoodItemsModel::kFoodCol, QStringLiteral("Ingredient"));
    HoverTitle(FoodItemsModel::kFoodCol);
    grid->PrepareColumnsMenu();
    // Comes after the menu was prepared, since a disabled QAction ignores trigger().
    Rename()->trigger();
    EXPECT_EQ(cells().Row(), 0);
    EXPECT_EQ(cells().Col(), FoodItemsModel::kFoodCol);
    // isHidden() reads the box's own flag. isVisible() would also need its parents on the screen,
    // and this fixture never shows the grid.
    EXPECT_FALSE(grid->FIGridEditCtrl()->isHidden());
    EXPECT_EQ(grid->FIGridEditCtrl()->text(), QStringLiteral("Ingredient"));
}

TEST_F(ColumnsTest, HidingMealEmptiesItsCellsAndOneUndoRestoresThem)
{
    grid->SetStyle(1);
    Put(1, FoodItemsModel::kMealCol, QStringLiteral("Breakfast"));
    Food(2, QStringLiteral("Toast"));
    Put(4, FoodItemsModel::kMealCol, QStringLiteral("Lunch"));
    const auto before = cells().TextBlock();
    grid->MenuItem(QStringLiteral("FoodItemsHeaderShowCmd1"))->trigger();
    EXPECT_TRUE(cells().ColHidden(FoodItemsModel::kMealCol));
    // Hiding the column also removes the meals, as a hidden meal would still take part in the grid
    // unseen. The loop stops at the first row that kept its text.
    for (int32_t row = 1; row < cells().Rows(); ++row)
        ASSERT_EQ(At(row, FoodItemsModel::kMealCol), QString()) << "row " << row;
    EXPECT_EQ(grid->UndoCaption(), QStringLiteral("&Undo Hide ") + grid->ColHeader(FoodItemsModel::kMealCol));

    // The flag and the emptied cells belong to one step: a single undo brings back the column
    // together with Breakfast and Lunch.
    grid->EditUndo();
    EXPECT_FALSE(cells().ColHidden(FoodItemsModel::kMealCol));
    EXPECT_EQ(cells().TextBlock(), before);
}

TEST_F(ColumnsTest, MatchingRowsShowTheHighlightFromFoodToTheNutrientColumn)
{
    // Builds a composition that has nothing but a declaration name, which is enough for a row to
    // be matched by name.
    auto comp = [](const QString& declaration) {
        auto made = std::make_shared<Composition>();
        made->IList()->SetDeclarationName(declaration);
        return made;
    };
    Food(1, QStringLiteral("Apple pie"));
    Food(2, QStringLiteral("Water"));
    Food(3, QStringLiteral("Apple crumble"));
    grid->Items().CompositionSlot(1) = comp(QStringLiteral("Apple pie"));
    grid->Items().CompositionSlot(2) = comp(QStringLiteral("Water"));
    grid->Items().CompositionSlot(3) = comp(QStringLiteral("apple crumble"));
    // Matches "Apple pie" and "apple crumble": the bracketed part is left out, the name may be a
    // part of the declaration, and capitals do not matter. Water stays without the highlight.
    grid->HighlightIngredient(QStringLiteral("Apple [fresh]"));
    const int32_t highlight = GlobalX::RGB(200, 200, 150);
    for (int32_t row : {1, 3})
        for (int32_t col = 12; col <= 17; ++col)
            EXPECT_EQ(cells().Cell(GridModel::CellProperty::BackColor, row, col).toInt(), highlight)
                << row << ", " << col;
    for (int32_t col = 12; col <= 17; ++col)
        EXPECT_NE(cells().Cell(GridModel::CellProperty::BackColor, 2, col).toInt(), highlight) << col;
}

// ---- The nutrient column on a food database ----------------------------------------------------------------------------

class NutrientColumnTest : public ::testing::Test
{
protected:
    // The database is opened once for all tests of the suite, which share it through the static
    // members. The empty function at the end makes no changes to its contents.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(TestSupport::OpenSuiteDatabase(database, dbcc, QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"),
                                                   QStringLiteral("nutcol"), [](MyDatabase&) {}));
    }
    static void TearDownTestSuite() { TestSupport::CloseSuiteDatabase(database, dbcc); }
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        // The host gets its database before the grid names it as its data source. The two names,
        // "Doc" and "doc", differ in case only.
        host = new DocumentControl(&window);
        host->setObjectName(QStringLiteral("Doc"));
        host->SetDB(dbcc);
        grid = new EditingGrid(&window);
        grid->UserControl_ReadProperties({});
        grid->SetDataSource(QStringLiteral("doc"));
        for (int32_t row = 1; row <= 3; ++row)
            grid->Items().SetText(row, FoodItemsModel::kFoodCol, QStringLiteral("Food %1").arg(row));
    }
    void TearDown() override { TestSupport::ResetRuntime(); }
    QString Title() { return grid->Grid().TextMatrix(0, FoodItemsModel::kNutrientCol); }

    static inline std::shared_ptr<DBClass> database;
    static inline DBCC* dbcc = nullptr;
    // Owns host and grid, which are its children, so both are deleted with the window when the
    // fixture goes and must not be deleted by hand.
    QWidget window;
    DocumentControl* host = nullptr;
    EditingGrid* grid = nullptr;
};

TEST_F(NutrientColumnTest, TheTitleNamesTheNutrientOrAsks)
{
    const NutrientRef& ratio = dbcc->Nutrients()->Item(QStringLiteral("1016"));
    // The percent sign is expected because the nutrient is a ratio. Should the data no longer say
    // so, the test stops here and does not fail on the title.
    ASSERT_TRUE(ratio->IsRatio);
    grid->Setnutrient(1016);
    grid->FillNutrientColumn();
    EXPECT_EQ(Title(), ratio->Abbreviation + QStringLiteral("% "));

    // For this number the title is a question mark, and the column is shown all the same, so the
    // user sees that a nutrient has to be chosen.
    grid->Setnutrient(4999);
    grid->FillNutrientColumn();
    EXPECT_EQ(Title(), QStringLiteral("?"));
    EXPECT_FALSE(grid->Grid().ColHidden(FoodItemsModel::kNutrientCol));
}

TEST_F(NutrientColumnTest, AKeyPressedDuringTheFillStopsItAndTheColumnShowsLater)
{
    grid->Setnutrient(3);
    // Stopped so that the fill runs when the test calls it and not before. It also makes the check
    // below meaningful: a running timer can then only have been started by the interrupted fill.
    grid->NutrientTimer()->stop();
    // Asked once before the key is sent, with the answer ignored, so that the key press below is
    // what the fill finds pending.
    Win32API::IsUserInputPending();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // sendEvent delivers the key at once, without an event loop, so it is there before the fill
    // begins.
    QCoreApplication::sendEvent(&window, &press);
    grid->FillNutrientColumn();
    EXPECT_TRUE(grid->Grid().ColHidden(FoodItemsModel::kNutrientCol));
    EXPECT_TRUE(grid->NutrientTimer()->isActive());

    // The first fill used up the key press. With no new input this call runs to its end and shows
    // the column at its width of 750.
    grid->FillNutrientColumn();
    EXPECT_FALSE(grid->Grid().ColHidden(FoodItemsModel::kNutrientCol));
    EXPECT_EQ(grid->Grid().ColWidth(FoodItemsModel::kNutrientCol), 750);
}

// The nutrient column widens to its widest figure, a day's or meal's total
// measured in its bold font, as far as the Note column can give room and
// keep a few words of a note; a figure wider than that room shows elided,
// and the tooltip over it shows it whole. It is never narrowed to its figures.
TEST_F(NutrientColumnTest, TheColumnWidensToItsWidestFigureAsFarAsTheNoteGivesRoom)
{
    const QString figure = QStringLiteral("1234567.89");
    constexpr int32_t kCol = FoodItemsModel::kNutrientCol;
    GridModel& cells = grid->Grid();
    GridView* view = grid->FoodItemsGrid();
    window.show();
    // Repeats the whole setup for a window width, starting from a nutrient column of 750 each
    // time, so the second fit does not build on the widths of the first. The events are handled
    // before the fit for the new size and after it for the painting.
    const auto fitAt = [&](int width) {
        window.resize(width, 300);
        grid->setGeometry(0, 0, width, 300);
        QCoreApplication::processEvents();
        grid->Items().SetText(1, kCol, figure);
        cells.SetCell(GridModel::CellProperty::FontBold, 1, kCol, 1, kCol, true);
        grid->Items().SetText(2, kCol, QStringLiteral("12.00"));
        grid->ShowColumn(kCol, true, 750);
        grid->FitColumns(-1);
        QCoreApplication::processEvents();
    };
    const QModelIndex total = view->model()->index(0, kCol - 1);
    // Reads what was really painted inside the cell. The rectangle is fetched at each call,
    // because a fit moves and resizes the column.
    const auto shown = [&] { return TestSupport::PaintedTexts(view->viewport()).Inside(view->visualRect(total)); };

    fitAt(1100);
    EXPECT_EQ(shown(), QStringList{figure}) << "a wide window";
    // A tooltip is offered just for a text that is cut off, so here there must be none.
    EXPECT_FALSE(total.data(Qt::ToolTipRole).isValid());
    // Both widths set the size of the narrow window below. With a note of 300 px and a nutrient
    // column of 80 px it would be 1100 - 190 - 30 = 880 px, which takes 190 px from the note and
    // 30 px from the figure.
    const int note = cells.ColPixelWidth(FoodItemsModel::kNoteCol);
    const int nutrient = cells.ColPixelWidth(kCol);
    ASSERT_GT(nutrient, 50);
    ASSERT_GT(note, 200);

    // The grid narrowed till the Note column would keep 110 px beside a 50 px nutrient column.
    fitAt(1100 - (note - 110) - (nutrient - 50));
    const QStringList narrow = shown();
    ASSERT_EQ(narrow.size(), 1);
    // The character is the ellipsis that marks an elided text.
    EXPECT_TRUE(narrow.first().endsWith(QChar(0x2026))) << narrow.first().toStdString();
    EXPECT_EQ(total.data(Qt::ToolTipRole).toString(), figure);
    EXPECT_GE(cells.ColPixelWidth(FoodItemsModel::kNoteCol), 99) << "the Note column keeps a few words";
    // The window left 110 + 50 = 160 px for the two columns. With at least 99 px kept by the note,
    // the figure can gain up to 11 px while the other columns keep their widths.
    EXPECT_GT(cells.ColPixelWidth(kCol), 50) << "the room there is was taken";
    EXPECT_FALSE(view->model()->index(1, kCol - 1).data(Qt::ToolTipRole).isValid()) << "12.00 shows whole";

    grid->ShowColumn(kCol, true, 1800);
    grid->FitColumns(-1);
    EXPECT_EQ(cells.ColWidth(kCol), 1800);
}

// The Food and Quantity columns widen to their widest texts as far as the
// Note column can give room and keep a few words of a note, the column short
// of least first; a text wider still shows elided with the whole text in its
// tooltip. A column wider than its texts (a width the user dragged or the
// document kept) stays, and a width the user just gave one stays until its
// texts next change. The document keeps the widths it gave, not the window's fit.
TEST_F(NutrientColumnTest, TheFoodAndQuantityColumnsWidenToTheirTextsAsFarAsTheNoteGivesRoom)
{
    const QString food = QStringLiteral("Beef,ground,80% lean meat / 20% fat,crumbles,cooked,pan-browned");
    const QString quantity = QStringLiteral("1 cup spaghetti not packed");
    constexpr int32_t kFood = FoodItemsModel::kFoodCol;
    constexpr int32_t kQuantity = FoodItemsModel::kQuantityCol;
    GridModel& cells = grid->Grid();
    GridView* view = grid->FoodItemsGrid();
    window.show();
    // The grid width pixels wide, its Food column foodWidth twips, the
    // Quantity column 600, then fitted as after the user's resize of col.
    const auto fitAt = [&](int width, int32_t foodWidth, int32_t col) {
        window.resize(width, 300);
        grid->setGeometry(0, 0, width, 300);
        QCoreApplication::processEvents();
        grid->Items().SetText(1, kFood, food);
        grid->Items().SetText(1, kQuantity, quantity);
        cells.SetColWidth(kFood, foodWidth);
        cells.SetColWidth(kQuantity, 600);
        grid->FitColumns(col);
        QCoreApplication::processEvents();
    };
    const auto cell = [&](int32_t col) { return view->model()->index(0, col - 1); };
    const auto shown = [&](int32_t col) {
        return TestSupport::PaintedTexts(view->viewport()).Inside(view->visualRect(cell(col)));
    };
    // True if the cell shows one text, cut off: it ends in an ellipsis, and without that last
    // character it is the beginning of the whole text. "Beef,grou" followed by the ellipsis would
    // pass.
    const auto elided = [&](int32_t col, const QString& whole) {
        const QStringList painted = shown(col);
        return painted.size() == 1 && painted.first() != whole && painted.first().endsWith(QChar(0x2026)) &&
               whole.startsWith(painted.first().chopped(1));
    };

    // The -1 names no column as resized by the user, so both columns may widen from their 600
    // twips.
    fitAt(1400, 600, -1);
    EXPECT_EQ(shown(kFood), QStringList{food}) << "a wide window";
    EXPECT_EQ(shown(kQuantity), QStringList{quantity});
    EXPECT_FALSE(cell(kFood).data(Qt::ToolTipRole).isValid());
    EXPECT_FALSE(cell(kQuantity).data(Qt::ToolTipRole).isValid());
    const int note = cells.ColPixelWidth(FoodItemsModel::kNoteCol);
    const int foodPixels = cells.ColPixelWidth(kFood);
    ASSERT_GT(note, 200);
    // The document keeps the widths it gave, the Note column's with the room it gave.
    const VariantArray kept = grid->GetColumnWidthsValue().value<VariantArray>();
    // The element for a column lies one place after its number in the array.
    const auto keptWidth = [&](int32_t col) { return kept.At(col + 1).toInt(); };
    EXPECT_EQ(keptWidth(kFood), 600);
    EXPECT_EQ(keptWidth(kQuantity), 600);
    // What Food and Quantity gained beyond 600 is added back to the note. With a note of 3000,
    // Food at 2600 and Quantity at 1500 the document keeps 3000 + 2000 + 900 = 5900, so the
    // window's fit does not creep into the saved widths.
    EXPECT_EQ(keptWidth(FoodItemsModel::kNoteCol), cells.ColWidth(FoodItemsModel::kNoteCol) + cells.ColWidth(kFood) -
                                                       600 + cells.ColWidth(kQuantity) - 600);

    // The grid narrowed till the Note column would keep 110 px beside a Food column 50 px short.
    fitAt(1400 - (note - 110) - 50, 600, -1);
    EXPECT_EQ(shown(kQuantity), QStringList{quantity}) << "the measure, short of less, takes its room first";
    EXPECT_TRUE(elided(kFood, food)) << shown(kFood).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(cell(kFood).data(Qt::ToolTipRole).toString(), food);
    // The window leaves Food about 50 px short of its full width; the limit of 60 allows 10 px of
    // play.
    EXPECT_GT(cells.ColPixelWidth(kFood), foodPixels - 60) << "the room there is was taken";
    EXPECT_GE(cells.ColPixelWidth(FoodItemsModel::kNoteCol), 99) << "the Note column keeps a few words";

    // A Food column wider than its text stays as wide.
    fitAt(1400, 12000, -1);
    EXPECT_EQ(cells.ColWidth(kFood), 12000);
    EXPECT_EQ(shown(kFood), QStringList{food});

    // The Food column the user just dragged narrow keeps its width, its text elided.
    fitAt(1400, 600, kFood);
    // Same window and widths as in the first fit, but now Food is named as the column just
    // resized. It stays at 600 although there is room to widen it.
    EXPECT_EQ(cells.ColWidth(kFood), 600);
    EXPECT_TRUE(elided(kFood, food)) << shown(kFood).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(cell(kFood).data(Qt::ToolTipRole).toString(), food);
}

}  // namespace
