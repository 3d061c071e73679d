// A paste into the food items with no window: rows of the test's own, a
// window of callbacks that records what the paste asks of it, a database of
// two foods, and the messages the paste ends with.

#include "grid/rows/FoodItemsPaste.h"

#include "grid/rows/FoodItemsClipboard.h"
#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/InterviewRows.h"
#include "platform/GridModel.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

namespace {

using M = FoodItemsModel;

// The window's callbacks write their names into one list in the order they run, so a test can
// check the sequence of a paste as well as its result. Tests that compare the whole list also
// prove that no other recorded call was made.
class FoodItemsPasteCommandTest : public ::testing::Test {
protected:
    FoodItemsPasteCommandTest()
    {
        cells.SetCols(M::kColumnCount);
        for (int32_t col = 0; col < M::kColumnCount; ++col)
            cells.SetColWidth(col, 1000);
        items.SetRowCount(40);
        // The compositions are matched to the rows after each SetRowCount, here and again where a
        // test shortens the grid.
        items.MatchCompositionsToRows();
        // The callbacks capture the fixture and read its fields when they are called, so a test
        // may change editorOpen, editEnds or pass after the constructor has run.
        window.editorOpen = [this] { return editorOpen; };
        window.pasteIntoEditor = [this](const QString& line) { Note(QStringLiteral("editor ") + line); };
        window.endEdit = [this] {
            Note(QStringLiteral("end edit"));
            return editEnds;
        };
        window.saveUndo = [this](int32_t row) { Note(QStringLiteral("undo %1").arg(row)); };
        window.deleteSelection = [this] { Note(QStringLiteral("delete selection")); };
        // The callback has to run the move it is given, or the selection and cursor would stay
        // where they were; the count shows how many moves were asked for.
        window.quietly = [this](const std::function<void()>& move) {
            ++quietMoves;
            move();
        };
        window.clearPicture = [this](int32_t row) { pictures.append(row); };
        // The suffix shows that a quantity went through this callback: a pasted "1" reads "1
        // (stored)" in its cell.
        window.quantity = [](int32_t, const QString& pasted) { return pasted + QStringLiteral(" (stored)"); };
        window.outline = [this] { Note(QStringLiteral("outline")); };
        window.pass = [this] { return pass; };
        window.setPass = [this](int32_t value) { pass = value; };
        window.changed = [this] { Note(QStringLiteral("changed")); };
        // Apple is the one name with a key. Any other name gets an empty key here and an empty
        // pick from search, so it counts as not found.
        lookup.idOfName = [](const QString& name) { return name == QStringLiteral("Apple") ? QStringLiteral("12") : QString(); };
        lookup.nameOfId = [](const QString&) { return QStringLiteral("Apple"); };
        lookup.search = [](QString&) { return QString(); };
        lookup.keyToStore = [](const QString& key, const QString&) { return key; };
    }
    void Note(const QString& call) { calls.append(call); }
    void Paste(const QString& text, bool withUndo = true)
    {
        FoodItemsPasteCommand(items, window, lookup).Run(text, titles, withUndo);
    }
    QString At(int32_t row, int32_t col) const { return items.Text(row, col); }

    GridModel cells;
    // Built from cells, so it has to be declared after it: members are initialised in the order
    // they are declared.
    FoodItemsModel items{cells};
    FoodItemsPasteCommand::Window window;
    FoodItemsPaste::FoodLookup lookup;
    QStringList titles;
    QStringList calls;
    QList<int32_t> pictures;
    int quietMoves = 0;
    bool editorOpen = false;
    bool editEnds = true;
    int32_t pass = 0;
    ScriptedMessages messages;
};

TEST_F(FoodItemsPasteCommandTest, ALineWithoutCellsGoesIntoTheOpenEditorAndNoFurther)
{
    editorOpen = true;
    cells.Select(2, M::kFoodCol, 2, M::kFoodCol);
    Paste(QStringLiteral("sliced"));
    // The exact list rules out an end of edit, an undo step and a changed call once the editor has
    // taken the line.
    EXPECT_EQ(calls, QStringList{QStringLiteral("editor sliced")});
    EXPECT_EQ(At(2, M::kFoodCol), QString());
}

TEST_F(FoodItemsPasteCommandTest, AnEntryThatHoldsItsCellStopsThePasteBeforeItsUndoStep)
{
    editEnds = false;
    cells.Select(2, M::kFoodCol, 2, M::kFoodCol);
    Paste(QStringLiteral("Apple"));
    // The refused end of edit is the last call: no undo step is saved and the window hears of no
    // change.
    EXPECT_EQ(calls, QStringList{QStringLiteral("end edit")});
    EXPECT_EQ(At(2, M::kFoodCol), QString());
}

TEST_F(FoodItemsPasteCommandTest, OneCellAtTheFoodCellTakesItsFoodAndEndsAsEveryPasteEnds)
{
    // A key left from another food; the paste has to replace it with 12, the key idOfName gives
    // for Apple.
    items.SetText(2, M::kFoodIdCol, QStringLiteral("99"));
    cells.Select(2, M::kFoodCol, 2, M::kFoodCol);
    Paste(QStringLiteral("Apple"));
    EXPECT_EQ(At(2, M::kFoodCol), QStringLiteral("Apple"));
    EXPECT_EQ(At(2, M::kFoodIdCol), QStringLiteral("12")) << "the old food's key goes";
    // The entry is ended before the undo step is saved, and the outline is rebuilt before the
    // change is announced. A single cell saves its own row, 2, where lines of cells save -1.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("end edit"), QStringLiteral("undo 2"), QStringLiteral("outline"),
                                  QStringLiteral("changed")}));
    // The picture is cleared for the pasted row and for the row below it.
    EXPECT_EQ(pictures, (QList<int32_t>{2, 3}));
    EXPECT_EQ(cells.Row(), 2);
    EXPECT_EQ(cells.Col(), M::kFoodCol) << "the cursor back where it was";
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(FoodItemsPasteCommandTest, LinesOfCellsOpenRowsAndTheNamesThatFindNoFoodAreSaidOnce)
{
    items.SetText(1, M::kFoodCol, QStringLiteral("Tea"));
    cells.Select(1, M::kFoodCol, 1, M::kFoodCol);
    // The CR at the end opens no third row: two lines move Tea from row 1 to row 3.
    Paste(QStringLiteral("Apple\t1\rTofu\t2 pieces\r"));
    EXPECT_EQ(At(1, M::kFoodCol), QStringLiteral("Apple"));
    EXPECT_EQ(At(1, M::kFoodIdCol), QStringLiteral("12"));
    EXPECT_EQ(At(1, M::kQuantityCol), QStringLiteral("1 (stored)"));
    EXPECT_EQ(At(2, M::kFoodCol), QStringLiteral("Tofu"));
    // Tofu keeps its name without a key, and that is what puts it in the message.
    EXPECT_EQ(At(2, M::kFoodIdCol), QString());
    EXPECT_EQ(At(3, M::kFoodCol), QStringLiteral("Tea")) << "the rows below moved down";
    EXPECT_TRUE(calls.contains(QStringLiteral("undo -1"))) << "lines are an undo step of the whole grid";
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(messages.Last().text.contains(QStringLiteral("Row 2: Tofu"))) << messages.Last().text.toStdString();
}

TEST_F(FoodItemsPasteCommandTest, WithoutADatabaseNamesAreKeptAsPastedAndNothingIsSaid)
{
    // With no callbacks set in the lookup, Tofu is not reported as it is in the test above, and
    // Apple gets no key.
    lookup = FoodItemsPaste::FoodLookup();
    cells.Select(1, M::kFoodCol, 1, M::kFoodCol);
    Paste(QStringLiteral("Apple\t1\rTofu\t2"));
    EXPECT_EQ(At(1, M::kFoodCol), QStringLiteral("Apple"));
    EXPECT_EQ(At(1, M::kFoodIdCol), QString());
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(FoodItemsPasteCommandTest, APasteOverWholeRowsIsRefusedAndStillEndsAsEveryPasteEnds)
{
    items.SetText(2, M::kFoodCol, QStringLiteral("Tea"));
    // The selection covers every column of rows 2 and 3, while the pasted text has no header line
    // to mark it as whole rows.
    cells.Select(2, 0, 3, M::kColumnCount - 1);
    Paste(QStringLiteral("Apple\t1"));
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(messages.Last().text.contains(QStringLiteral("Cannot paste over the current selection.")));
    EXPECT_TRUE(calls.contains(QStringLiteral("delete selection"))) << "the information columns were selected";
    EXPECT_TRUE(calls.contains(QStringLiteral("changed")));
    EXPECT_EQ(At(2, M::kFoodCol), QStringLiteral("Tea")) << "the window's delete is the test's to do";
}

TEST_F(FoodItemsPasteCommandTest, WholeRowsWithTheHeaderGoInAsABlockAndAreSelected)
{
    // The tabs before each name are the empty cells from the food key to the Food column, so both
    // rows arrive without a key.
    const QString rows = FoodItemsClipboard::RowsHeader() + QStringLiteral("\r") +
                         QStringLiteral("\t\t\t\t\t\t\t\tApple\t1\r\t\t\t\t\t\t\t\tPear\t2\r");
    items.SetText(1, M::kFoodCol, QStringLiteral("Tea"));
    cells.Select(1, M::kFoodCol, 1, M::kFoodCol);
    Paste(rows);
    EXPECT_EQ(At(1, M::kFoodCol), QStringLiteral("Apple"));
    EXPECT_EQ(At(2, M::kFoodCol), QStringLiteral("Pear"));
    EXPECT_EQ(At(3, M::kFoodCol), QStringLiteral("Tea"));
    EXPECT_TRUE(calls.contains(QStringLiteral("undo -1")));
    EXPECT_EQ(quietMoves, 2) << "the block selected, then the cursor put back";
}

TEST_F(FoodItemsPasteCommandTest, APasteTakesTheInterviewBackToItsDetailPassAndKeepsSpareRows)
{
    const struct {
        int32_t before, after;
    } cases[] = {
        {0, 0},
        {InterviewRows::kPassTimes, InterviewRows::kPassTimes},
        {InterviewRows::kPassDetail, InterviewRows::kPassDetail},
        {InterviewRows::kPassFinalQuestion, InterviewRows::kPassDetail},
        {InterviewRows::kPassFinished, InterviewRows::kPassDetail},
    };
    // The cases share one fixture, so the pass is set anew before each paste. Passes up to the
    // detail pass stay; the two later ones fall back to it.
    for (const auto& c : cases) {
        pass = c.before;
        cells.Select(1, M::kNoteCol, 1, M::kNoteCol);
        Paste(QStringLiteral("note"));
        EXPECT_EQ(pass, c.after) << c.before;
    }
    items.SetRowCount(12);
    items.MatchCompositionsToRows();
    // Row 10 is used and row 11 is the last of the 12, counting the header row 0, so a single
    // empty row is left below.
    items.SetText(10, M::kFoodCol, QStringLiteral("Tea"));
    cells.Select(1, M::kNoteCol, 1, M::kNoteCol);
    Paste(QStringLiteral("note"));
    EXPECT_EQ(cells.Rows(), 12 + FoodItemsPasteCommand::kSpareRows) << "room below the used rows";
}

}  // namespace
