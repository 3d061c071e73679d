// The Edit menu's state with no window: rows typed into a GridModel of the
// test's own, a cursor and a selection, and what the menu offers for them.

#include "grid/rows/FoodItemsModel.h"
#include "grid/window/FoodItemsMenus.h"
#include "nutrition/CalcFunctions.h"
#include "platform/GridModel.h"

#include "grid/rows/TypedRows.h"

#include <gtest/gtest.h>

namespace {

using M = FoodItemsModel;

// Supplies five typed rows below the header row 0: the meal's heading in row 1, a food in 2, its
// ingredient in 3, its addition in 4 and another food in 5. Tests set what they need in the
// context and ask State for the menu.
class FoodItemsMenuStateTest : public ::testing::Test {
protected:
    FoodItemsMenuStateTest()
    {
        // The columns come first, as the rows below are written to columns by number.
        cells.SetCols(M::kColumnCount);
        TypedRows::Clear(items);
        // Rows as "day|meal|quick code|food|quantity".
        TypedRows::Fill(items, {M::kDayCol, M::kMealCol, M::kDescriptionCol, M::kFoodCol, M::kQuantityCol},
                        {"Monday|Lunch||", "||sandwich|Sandwich|1", "||- bread|Bread|2 slices", "||+ butter|Butter|1 tsp",
                         "||tea|Tea|1 cup"});
    }
    // Works on a copy of the context, so a position from one case does not linger into the next.
    // The row and column are the cursor's and the Sel pair is the other end of the selection,
    // which may lie above the cursor.
    FoodItemsMenuState State(int32_t row, int32_t col, int32_t rowSel, int32_t colSel) const
    {
        FoodItemsMenuContext c = context;
        c.row = row;
        c.col = col;
        c.rowSel = rowSel;
        c.colSel = colSel;
        return FoodItemsMenuState::ForEditMenu(items, c);
    }
    // Gives no value both when the state does not name the item and when it leaves the field
    // unset. An empty optional is not equal to false, so a test expecting false demands that the
    // state says so outright.
    static std::optional<bool> Enabled(const FoodItemsMenuState& state, const char* name)
    {
        const FoodItemsMenuItemState* item = state.Item(QString::fromLatin1(name));
        return item ? item->enabled : std::nullopt;
    }
    static std::optional<bool> Visible(const FoodItemsMenuState& state, const char* name)
    {
        const FoodItemsMenuItemState* item = state.Item(QString::fromLatin1(name));
        return item ? item->visible : std::nullopt;
    }
    static std::optional<bool> Checked(const FoodItemsMenuState& state, const char* name)
    {
        const FoodItemsMenuItemState* item = state.Item(QString::fromLatin1(name));
        return item ? item->checked : std::nullopt;
    }

    // Declared before the model that is built on it, so it is constructed first and destroyed
    // last.
    GridModel cells;
    FoodItemsModel items{cells};
    // Tests change this before calling State; fields they leave alone keep their defaults.
    FoodItemsMenuContext context;
};

// Two separate questions are asked of one selection: which kinds of row it holds, shown by the
// check marks, and which kinds its rows could be turned into, shown by what is enabled.
TEST_F(FoodItemsMenuStateTest, TheRowKindsOfTheSelectionAreCheckedAndWhatTheyMayBecomeIsEnabled)
{
    // In these rows ingredients are offered only when the row above the selection is an
    // ingredient, as for row 4 under the bread. Additions are offered when the row above is a
    // food, an ingredient or an addition, and neither is offered under the heading. Selecting from
    // 5 up to 3 is judged from its top, so it gets the same answers as row 3 alone.
    const struct {
        const char* what;
        int32_t row;
        int32_t rowSel;
        // More than one may be true at once: rows 3 to 5 hold one row of each kind, so all three
        // are checked.
        bool food, ingredient, addition;
        bool canIngredients, canAdditions;
    } cases[] = {
        {"the first food, under the meal's heading", 2, 2, true, false, false, false, false},
        {"an ingredient", 3, 3, false, true, false, false, true},
        {"an addition after an ingredient", 4, 4, false, false, true, true, true},
        {"a food under an addition, which no ingredient follows", 5, 5, true, false, false, false, true},
        {"ingredient to food, selected upwards", 5, 3, true, true, true, false, true},
        {"the heading row", 1, 1, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        const FoodItemsMenuState state = State(c.row, M::kFoodCol, c.rowSel, M::kFoodCol);
        EXPECT_EQ(Checked(state, "RowTypeFoods"), c.food) << c.what;
        EXPECT_EQ(Checked(state, "RowTypeIngredients"), c.ingredient) << c.what;
        EXPECT_EQ(Checked(state, "RowTypeAdditions"), c.addition) << c.what;
        EXPECT_EQ(Enabled(state, "RowTypeIngredients"), c.canIngredients) << c.what;
        EXPECT_EQ(Enabled(state, "RowTypeAdditions"), c.canAdditions) << c.what;
    }
}

// Each command looks at a different side of the selection, so the cases vary its height, its
// columns and where the cursor stands.
TEST_F(FoodItemsMenuStateTest, TheSelectionDecidesFillEditMultiplyAndTheSelectCommands)
{
    // Filling down is offered for the three rows 2 to 4 but not within one row. Multiplying is
    // offered where the columns take in the quantity, so food to frequency in a single row is
    // enough while a food cell alone is not. Row 8, below the used rows, can be edited but not
    // selected as a row.
    const struct {
        const char* what;
        int32_t row, col, rowSel, colSel;
        bool fill, edit, multiply, selectRow;
    } cases[] = {
        {"one cell of a food", 2, M::kFoodCol, 2, M::kFoodCol, false, true, false, true},
        {"a column down three rows", 2, M::kQuantityCol, 4, M::kQuantityCol, true, true, true, true},
        {"food to frequency across the quantity", 3, M::kFoodCol, 3, M::kFreqCol, false, true, true, true},
        {"past the note", 2, M::kNutrientCol, 2, M::kNutrientCol, false, false, false, true},
        {"the header row", 0, M::kFoodCol, 0, M::kFoodCol, false, false, false, false},
        {"below the used rows", 8, M::kFoodCol, 8, M::kFoodCol, false, true, false, false},
    };
    for (const auto& c : cases) {
        const FoodItemsMenuState state = State(c.row, c.col, c.rowSel, c.colSel);
        EXPECT_EQ(Enabled(state, "EditFillDownCmd"), c.fill) << c.what;
        EXPECT_EQ(Enabled(state, "EditEditCmd"), c.edit) << c.what;
        EXPECT_EQ(Enabled(state, "MultiplyByMenu"), c.multiply) << c.what;
        EXPECT_EQ(Enabled(state, "DivideByMenu"), c.multiply) << c.what;
        EXPECT_EQ(Enabled(state, "SelectRowCmd"), c.selectRow) << c.what;
        // Holds even with the cursor on the header row, because selecting all depends on there
        // being rows and not on the cursor.
        EXPECT_EQ(Enabled(state, "SelectAllCmd"), true) << c.what;
        // Needs only a cursor below the header, so row 8 still offers the day and the meal
        // although it does not offer the row.
        EXPECT_EQ(Enabled(state, "SelectDayCmd"), c.row >= 1) << c.what;
        EXPECT_EQ(Enabled(state, "SelectMealCmd"), c.row >= 1) << c.what;
    }
    // Set after the loop because State copies this context in every case. It turns the first
    // case's answer around: the same cell could be edited while its column was shown.
    context.colHidden = true;
    EXPECT_EQ(Enabled(State(2, M::kFoodCol, 2, M::kFoodCol), "EditEditCmd"), false) << "a hidden column";
}

// Row 1 is below the header, where the day and meal commands were offered above, so here it is the
// lack of rows that turns them off.
TEST_F(FoodItemsMenuStateTest, EmptyRowsOfferNothingToSelect)
{
    // Takes out the rows that the constructor typed in.
    TypedRows::Clear(items);
    const FoodItemsMenuState state = State(1, M::kFoodCol, 1, M::kFoodCol);
    for (const char* name : {"SelectAllCmd", "SelectRowCmd", "SelectDayCmd", "SelectMealCmd", "RowTypeIngredients",
                             "RowTypeAdditions"})
        EXPECT_EQ(Enabled(state, name), false) << name;
}

// Whether cutting, pasting, undoing and the like are possible is decided outside the state, which
// takes the answers from the context. Those not set here stay false and must come out as disabled,
// not as unset.
TEST_F(FoodItemsMenuStateTest, TheWindowsAnswersPassThroughWithTheirCaptions)
{
    context.canCut = true;
    context.canPaste = true;
    context.canUndo = true;
    context.undoCaption = QStringLiteral("&Undo Typing");
    context.redoCaption = QStringLiteral("Can't &Redo");
    context.canOpen = true;
    context.canSetAsFoods = true;
    const FoodItemsMenuState state = State(2, M::kFoodCol, 2, M::kFoodCol);
    const struct {
        const char* name;
        bool enabled;
    } cases[] = {{"EditCutCmd", true},   {"EditCopyCmd", false},   {"EditPasteCmd", true},
                 {"EditDeleteCmd", false}, {"EditInsertCmd", false}, {"DeleteRowCmd", false},
                 {"EditUndoCmd", true},  {"EditRedoCmd", false},   {"EditOpen", true},
                 {"SetAsCompoundIngredForFoodLabel", true}, {"EditOpenInNewWindow", true}, {"RowTypeFoods", true}};
    for (const auto& c : cases)
        EXPECT_EQ(Enabled(state, c.name), c.enabled) << c.name;
    // Captions are taken word for word with their ampersand, which marks the access key, and also
    // for an item that is disabled, as Redo is here.
    EXPECT_EQ(state.Item(QStringLiteral("EditUndoCmd"))->text, QStringLiteral("&Undo Typing"));
    EXPECT_EQ(state.Item(QStringLiteral("EditRedoCmd"))->text, QStringLiteral("Can't &Redo"));
    // Enabled and visible are separate answers: this item is enabled in the table above and still
    // hidden.
    EXPECT_EQ(Visible(state, "EditOpenInNewWindow"), false);
}

// These conditions decide whether items show at all, not whether they are enabled.
TEST_F(FoodItemsMenuStateTest, TheDocumentAndTheInterviewDecideWhatShows)
{
    // Finding a quantity needs the most: document type 1, the program flag, a single selected row
    // and no interview. Retention factors need only the document type and no interview, so they
    // stay for several rows and for another program. The Columns menu gives way to an interview
    // alone. A type of -1 goes with no document.
    const struct {
        const char* what;
        bool interview;
        int32_t docType;
        bool kalorvane;
        bool multiRow;
        bool findQty, retention, header;
    } cases[] = {
        {"a foods document", false, 1, true, false, true, true, true},
        {"a foods document, rows selected", false, 1, true, true, false, true, true},
        {"another document type", false, 2, true, false, false, false, true},
        {"no document", false, -1, true, false, false, false, true},
        {"another program", false, 1, false, false, false, true, true},
        {"an interview", true, 1, true, false, false, false, false},
    };
    for (const auto& c : cases) {
        context.interview = c.interview;
        context.docType = c.docType;
        context.kalorvane = c.kalorvane;
        // Several rows means rows 2 to 4; otherwise the selection is the cursor's own row.
        const FoodItemsMenuState state = State(2, M::kFoodCol, c.multiRow ? 4 : 2, M::kFoodCol);
        EXPECT_EQ(Visible(state, "FindQtyCmd"), c.findQty) << c.what;
        // The separator shows and hides with the item it belongs to, so no stray line is left in
        // the menu.
        EXPECT_EQ(Visible(state, "AllowQuantitySep"), c.findQty) << c.what;
        EXPECT_EQ(Visible(state, "RetentionFactorsCmd"), c.retention) << c.what;
        EXPECT_EQ(state.headerMenuVisible, c.header) << c.what;
        for (const char* name : {"MultiplyByMenu", "DivideByMenu", "SelectAllCmd", "EditOpen", "AfterSelectSep"})
            EXPECT_EQ(Visible(state, name), !c.interview) << c.what << ": " << name;
    }
}

// Three conditions must hold together: the band is shown, there is a number of serves, and that
// number is not the unknown value.
TEST_F(FoodItemsMenuStateTest, ScalingNeedsTheServesBandAndAKnownNumberOfServes)
{
    const struct {
        const char* what;
        bool shown;
        // No document is an empty optional, while unknown serves are a float with the special
        // value kUnknown. A test for the presence of a value alone would let the second one
        // through.
        std::optional<float> serves;
        bool scale;
    } cases[] = {
        {"four serves", true, 4.0f, true},
        {"the band hidden", false, 4.0f, false},
        {"no document", true, std::nullopt, false},
        {"serves unknown", true, CalcFunctions::kUnknown, false},
    };
    for (const auto& c : cases) {
        context.servesShown = c.shown;
        context.serves = c.serves;
        EXPECT_EQ(Enabled(State(2, M::kFoodCol, 2, M::kFoodCol), "EditScaleCmd"), c.scale) << c.what;
    }
}

TEST_F(FoodItemsMenuStateTest, TheGridLineItemOfTheGridsStyleIsChecked)
{
    // The place in the list is the number of the item, so style 4 belongs to ShowGridLines0 and
    // style 0 to ShowGridLines2.
    context.gridLineStyles = {4, 1, 0};
    // Style 0 is a real style here and must check its own item; it does not mean that nothing is
    // chosen.
    for (int32_t style : {4, 1, 0}) {
        context.gridLines = style;
        const FoodItemsMenuState state = State(2, M::kFoodCol, 2, M::kFoodCol);
        EXPECT_EQ(Checked(state, "ShowGridLines0"), style == 4);
        EXPECT_EQ(Checked(state, "ShowGridLines1"), style == 1);
        EXPECT_EQ(Checked(state, "ShowGridLines2"), style == 0);
    }
}

// Apply passes over names it does not find, so a misspelled name in the state would go unnoticed
// when the menu is used. This test is what catches it.
TEST_F(FoodItemsMenuStateTest, EveryItemTheStateNamesIsAnItemOfTheEditMenu)
{
    context.gridLineStyles = {4, 1, 0};
    const FoodItemsMenuState state = State(2, M::kFoodCol, 3, M::kQuantityCol);
    for (const FoodItemsMenuItemState& item : state.items) {
        bool known = false;
        for (const FoodItemsMenuCommand& command : FoodItemsMenuState::kEditMenu)
            known = known || item.name == QString::fromLatin1(command.name);
        EXPECT_TRUE(known) << item.name.toStdString();
    }
    // A submenu's items follow it; none comes first.
    EXPECT_EQ(FoodItemsMenuState::kEditMenu[0].level, 0);
}


// The Columns menu with no window: which columns a food record and a recipe
// offer, which are fixed, and what Rename names.
class FoodItemsColumnsMenuTest : public ::testing::Test {
protected:
    // Hides every column at first and then shows four, so a test can count on the description,
    // food, quantity and note being the shown ones.
    FoodItemsColumnsMenuTest()
    {
        for (int32_t col = 0; col < M::kColumnCount; ++col) {
            context.colHidden.push_back(true);
            // The title contains the column's number, which lets a caption such as "&Rename Col7
            // Column" tell which column it was made from.
            context.titles.append(QStringLiteral("Col%1").arg(col));
        }
        // Has to follow the loop, which creates the entries indexed here.
        for (int32_t col : {M::kDescriptionCol, M::kFoodCol, M::kQuantityCol, M::kNoteCol})
            context.colHidden[col] = false;
        context.titles[M::kFoodCol] = QStringLiteral("Ingredient");
    }
    // The returned item belongs to the state passed in, so that state has to stay alive for as
    // long as the reference is used.
    const FoodItemsMenuItemState& Show(const FoodItemsMenuState& state, int index) const
    {
        const FoodItemsMenuItemState* item = state.Item(QStringLiteral("FoodItemsHeaderShowCmd%1").arg(index));
        EXPECT_NE(item, nullptr) << index;
        return *item;
    }
    FoodItemsColumnsMenuContext context;
};

// Being offered, checked and enabled depend on different things: the kind of document, whether the
// column is shown, and whether the column may be hidden at all.
TEST_F(FoodItemsColumnsMenuTest, EachShowItemIsOfferedAndCheckedByItsColumn)
{
    // The day and the frequency are offered in a food record even while hidden, so that they can
    // be shown, but not in a recipe. The time is offered only while it is shown and carries no
    // mark even then. The food, the quantity and the last column are checked but disabled, so they
    // cannot be hidden.
    const struct {
        const char* what;
        bool foodRecord;
        int index;
        bool timeShown;
        bool visible, checked, enabled;
    } cases[] = {
        {"a recipe offers no day", false, 0, false, false, false, true},
        {"a food record offers the day, hidden", true, 0, false, true, false, true},
        {"a food record offers the frequency", true, 6, false, true, false, true},
        {"a recipe offers no frequency", false, 6, false, false, false, true},
        {"the time is offered only to hide it", true, 2, false, false, false, true},
        {"the time shown in a food record", true, 2, true, true, false, true},
        {"the description, shown", false, 3, false, true, true, true},
        {"the food is fixed", false, 4, false, true, true, false},
        {"the quantity cannot be hidden", false, 5, false, true, true, false},
        {"the last column is fixed", true, 7, false, true, true, false},
        {"the nutrient is never offered", true, 8, false, false, false, true},
    };
    for (const auto& c : cases) {
        context.foodRecord = c.foodRecord;
        // Written for every case, so a shown time column does not carry over into the next one.
        context.colHidden[M::kTimeCol] = !c.timeShown;
        const FoodItemsMenuState state = FoodItemsMenuState::ForColumnsMenu(context);
        const FoodItemsMenuItemState& item = Show(state, c.index);
        EXPECT_EQ(item.visible, c.visible) << c.what;
        // Item 8 has no column: HeaderShowColumn gives -1 for it, which must not be used to index
        // the titles below.
        if (c.index == 8)
            continue;
        EXPECT_EQ(item.checked, c.checked) << c.what;
        // An item can be checked only while it is checked, so one whose column is hidden carries
        // no check state at all.
        EXPECT_EQ(item.checkable, c.checked) << c.what;
        EXPECT_EQ(item.enabled, c.enabled) << c.what;
        EXPECT_EQ(item.text, context.titles[FoodItemsMenuState::HeaderShowColumn(c.index)]) << c.what;
    }
}

// The caption comes from the title of the column under the mouse, and only columns from the day to
// the note can be renamed.
TEST_F(FoodItemsColumnsMenuTest, RenameNamesTheClickedColumnFromTheDayToTheNote)
{
    // The weight and the nutrient lie outside that range, so the item is disabled and its caption
    // names no column, although both have titles.
    const struct {
        int32_t col;
        bool enabled;
        const char* text;
    } cases[] = {
        {M::kFoodCol, true, "&Rename Ingredient Column"},
        {M::kDayCol, true, "&Rename Col7 Column"},
        {M::kNoteCol, true, "&Rename Col16 Column"},
        {M::kWeightCol, false, "&Rename Column"},
        {M::kNutrientCol, false, "&Rename Column"},
    };
    for (const auto& c : cases) {
        context.mouseCol = c.col;
        const FoodItemsMenuState state = FoodItemsMenuState::ForColumnsMenu(context);
        const FoodItemsMenuItemState* rename = state.Item(QStringLiteral("FoodItemsHeaderRenameCmd"));
        // Stops the test before the pointer is used below.
        ASSERT_NE(rename, nullptr);
        EXPECT_EQ(rename->enabled, c.enabled) << c.col;
        EXPECT_EQ(rename->text, QString::fromLatin1(c.text)) << c.col;
    }
    // The state also names items of the Edit menu and hides them outright. It can reach them
    // because the items of both menus sit in one hash.
    const FoodItemsMenuState state = FoodItemsMenuState::ForColumnsMenu(context);
    for (const char* name : {"AfterRowTypesSep", "RowTypeFoods", "RowTypeIngredients", "RowTypeAdditions"})
        EXPECT_EQ(state.Item(QString::fromLatin1(name))->visible, false) << name;
}

TEST(FoodItemsMenuStateColumns, EachShowItemNamesItsColumnAndNoneLiesPastThem)
{
    // The order is that of the show items, and the last entry is -1 because that item stands for
    // no column.
    const int32_t expected[] = {M::kDayCol,  M::kMealCol,     M::kTimeCol, M::kDescriptionCol, M::kFoodCol,
                                M::kQuantityCol, M::kFreqCol, M::kNoteCol, -1};
    for (int i = 0; i < FoodItemsMenuState::kHeaderShowItems; ++i)
        EXPECT_EQ(FoodItemsMenuState::HeaderShowColumn(i), expected[i]) << i;
    // One below the first index and one past the last must also give -1, so a caller has a single
    // value to test for.
    EXPECT_EQ(FoodItemsMenuState::HeaderShowColumn(-1), -1);
    EXPECT_EQ(FoodItemsMenuState::HeaderShowColumn(FoodItemsMenuState::kHeaderShowItems), -1);
}

// Checks the step before the state: how a context is filled from a grid's cells.
TEST(FoodItemsMenuStateContexts, TheMenusReadTheCursorSelectionColumnsAndTitlesOfTheCells)
{
    GridModel cells;
    cells.SetCols(M::kColumnCount);
    cells.SetRows(10);
    // Row 0 is the header row, and the titles of the columns are read from it.
    cells.SetTextMatrix(0, M::kFoodCol, QStringLiteral("Ingredient"));
    cells.SetColHidden(M::kQuantityCol, true);
    cells.SetGridLines(4);
    // The cursor is at row 5 in the quantity column and the selection runs up to row 2 in the food
    // column. The context must keep the two ends as they are and not sort them, so the row is 5
    // and the other end 2.
    cells.Select(5, M::kQuantityCol, 2, M::kFoodCol);

    const FoodItemsMenuContext edit = FoodItemsMenuContext::AtCursor(cells);
    EXPECT_EQ(edit.row, 5);
    EXPECT_EQ(edit.col, M::kQuantityCol);
    EXPECT_EQ(edit.rowSel, 2);
    EXPECT_EQ(edit.colSel, M::kFoodCol);
    EXPECT_TRUE(edit.colHidden) << "the cursor's column is hidden";
    EXPECT_EQ(edit.gridLines, 4);

    // The kind of document and the column under the mouse are passed in, as the cells do not hold
    // them; the hidden flags and titles are read from the cells.
    const FoodItemsColumnsMenuContext columns = FoodItemsColumnsMenuContext::Of(cells, true, M::kFoodCol);
    EXPECT_TRUE(columns.foodRecord);
    EXPECT_EQ(columns.mouseCol, M::kFoodCol);
    // There must be one flag per column, and the test stops here if not, because the flags are
    // indexed by column next.
    ASSERT_EQ(columns.colHidden.size(), static_cast<size_t>(M::kColumnCount));
    EXPECT_TRUE(columns.colHidden[M::kQuantityCol]);
    EXPECT_FALSE(columns.colHidden[M::kFoodCol]);
    EXPECT_EQ(columns.titles.value(M::kFoodCol), QStringLiteral("Ingredient"));
    // Follows a title all the way from its cell to the caption. The temporary state lives until
    // the end of the whole expression, so the item is still there when its text is read.
    EXPECT_EQ(FoodItemsMenuState::ForColumnsMenu(columns).Item(QStringLiteral("FoodItemsHeaderRenameCmd"))->text,
              QStringLiteral("&Rename Ingredient Column"));
}

// A value means that the menu opens for that row; no value means that the cursor and the selection
// stay as they are.
TEST(FoodItemsMenuStateContexts, TheMenuOpensOverTheMouseRowOnlyFromAOneRowSelectionOntoAnotherDataRow)
{
    GridModel cells;
    cells.SetCols(M::kColumnCount);
    // Gives rows 0 to 9 with row 0 as the header, so 1 and 9 are the outermost rows that can be
    // opened over and 10 is just past the end.
    cells.SetRows(10);
    // With the cursor on row 3, a mouse on row 6 gives 6. A selection of rows 3 to 5 gives nothing
    // for row 7, so opening the menu elsewhere does not lose it.
    const struct {
        const char* what;
        int32_t row, rowSel, mouseRow;
        std::optional<int32_t> opensOver;
    } cases[] = {
        {"another data row", 3, 3, 6, 6},
        {"the last row", 3, 3, 9, 9},
        {"the first data row", 3, 3, 1, 1},
        {"the cursor's own row", 3, 3, 3, std::nullopt},
        {"the header row", 3, 3, 0, std::nullopt},
        {"no row (-1)", 3, 3, -1, std::nullopt},
        {"past the rows", 3, 3, 10, std::nullopt},
        {"a selection of rows stays", 3, 5, 7, std::nullopt},
    };
    for (const auto& c : cases) {
        cells.Select(c.row, M::kFoodCol, c.rowSel, M::kFoodCol);
        EXPECT_EQ(FoodItemsMenuContext::RowUnderMouse(cells, c.mouseRow), c.opensOver) << c.what;
    }
}

// The id is text and need not be a number. It has to be a whole number before the document is
// looked up, and the lookup then has the last word.
TEST(FoodItemsMenuStateContexts, OnlyAWholeNumberIdOfAStoredDocumentOpens)
{
    // Blanks around a number are ignored, so " 42 " asks for 42, but the rest must be a number to
    // its end, so "42g" asks for nothing. For 43 the question is asked and answered with no.
    const struct {
        const char* what;
        const char* foodId;
        bool opens;
        std::optional<int32_t> asked;
    } cases[] = {
        {"a stored document", "42", true, 42},
        {"blanks round the number", " 42 ", true, 42},
        {"a number the database lacks", "43", false, 43},
        {"no food", "", false, std::nullopt},
        {"only blanks", "  ", false, std::nullopt},
        {"a data source's key", "USDA:1001", false, std::nullopt},
        {"a number with a unit after it", "42g", false, std::nullopt},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so that no value means the callback was not called and not that
        // an older number was left behind.
        std::optional<int32_t> asked;
        // Plays the database, in which 42 is the one stored document, and notes the id it was
        // asked for.
        const bool opens = FoodItemsMenuContext::OpensDocument(QString::fromLatin1(c.foodId), [&asked](int32_t docId) {
            asked = docId;
            return docId == 42;
        });
        EXPECT_EQ(opens, c.opens) << c.what;
        EXPECT_EQ(asked, c.asked) << c.what << ": the database is asked only for a number";
    }
}

}  // namespace
