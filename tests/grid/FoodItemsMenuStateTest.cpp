// The Edit menu's state with no window: rows typed into a GridModel of the
// test's own, a cursor and a selection, and what the menu offers for them.

#include "grid/FoodItemsMenuState.h"
#include "grid/FoodItemsModel.h"
#include "nutrition/CalcFunctions.h"
#include "platform/GridModel.h"

#include "TypedRows.h"

#include <gtest/gtest.h>

namespace {

using M = FoodItemsModel;

// Each test gets a fresh fixture from googletest, so a test may change the context or clear the
// rows without affecting the next one. The tests set fields of the context, call State with a
// cursor and a selection, and read the answer through Enabled, Visible and Checked.
class FoodItemsMenuStateTest : public ::testing::Test {
protected:
    // The case tables below count on this order of rows. Row 0 is the header, row 1 the heading
    // for Monday's lunch, row 2 the sandwich, row 3 the bread as an ingredient, row 4 the butter
    // as an addition and row 5 the tea as a food. Rows after 5 stay empty. Inserting a row here
    // shifts the row numbers in the tests.
    FoodItemsMenuStateTest()
    {
        // TypedRows sets the number of rows but not of columns, so the columns have to exist
        // before it writes the cells.
        cells.SetCols(M::kColumnCount);
        TypedRows::Clear(items);
        // Rows as "day|meal|quick code|food|quantity".
        TypedRows::Fill(items, {M::kDayCol, M::kMealCol, M::kDescriptionCol, M::kFoodCol, M::kQuantityCol},
                        {"Monday|Lunch||", "||sandwich|Sandwich|1", "||- bread|Bread|2 slices", "||+ butter|Butter|1 tsp",
                         "||tea|Tea|1 cup"});
    }
    // The selection goes into a copy of the context, so what a test has set in the fixture applies
    // to each call while the cursor does not stay behind. The row and col are the cursor, rowSel
    // and colSel the other end, which may lie above the cursor, as in the case from row 5 up to
    // row 3.
    FoodItemsMenuState State(int32_t row, int32_t col, int32_t rowSel, int32_t colSel) const
    {
        FoodItemsMenuContext c = context;
        c.row = row;
        c.col = col;
        c.rowSel = rowSel;
        c.colSel = colSel;
        return FoodItemsMenuState::ForEditMenu(items, c);
    }
    // Gives nullopt both when the state has no item of that name and when the item leaves this
    // property unset. Since nullopt equals neither true nor false, a test expecting false fails
    // for an absent or misspelt item instead of passing by accident.
    static std::optional<bool> Enabled(const FoodItemsMenuState& state, const char* name)
    {
        const FoodItemsMenuItemState* item = state.Item(QString::fromLatin1(name));
        return item ? item->enabled : std::nullopt;
    }
    // As with Enabled, an item that says nothing of its visibility does not count as hidden.
    static std::optional<bool> Visible(const FoodItemsMenuState& state, const char* name)
    {
        const FoodItemsMenuItemState* item = state.Item(QString::fromLatin1(name));
        return item ? item->visible : std::nullopt;
    }
    // An item that is listed but not checkable gives nullopt, which differs from an unchecked one.
    static std::optional<bool> Checked(const FoodItemsMenuState& state, const char* name)
    {
        const FoodItemsMenuItemState* item = state.Item(QString::fromLatin1(name));
        return item ? item->checked : std::nullopt;
    }

    // The cells must be declared before the items, because members are built in this order and the
    // model is constructed on the grid. They are destroyed in reverse, so the grid outlives the
    // model.
    GridModel cells;
    FoodItemsModel items{cells};
    FoodItemsMenuContext context;
};

// The three checks are not exclusive: a selection over rows 3 to 5 holds an ingredient, an
// addition and a food, and expects all three checked.
TEST_F(FoodItemsMenuStateTest, TheRowKindsOfTheSelectionAreCheckedAndWhatTheyMayBecomeIsEnabled)
{
    // The enabled flags do not follow from the checked ones. The bread in row 3 expects its own
    // kind checked and yet disabled, while the butter in row 4 expects both kinds enabled with
    // only the addition checked.
    const struct {
        const char* what;
        int32_t row;
        int32_t rowSel;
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
        // Both ends stay in the food column, so the cases differ in their rows alone.
        const FoodItemsMenuState state = State(c.row, M::kFoodCol, c.rowSel, M::kFoodCol);
        EXPECT_EQ(Checked(state, "RowTypeFoods"), c.food) << c.what;
        EXPECT_EQ(Checked(state, "RowTypeIngredients"), c.ingredient) << c.what;
        EXPECT_EQ(Checked(state, "RowTypeAdditions"), c.addition) << c.what;
        EXPECT_EQ(Enabled(state, "RowTypeIngredients"), c.canIngredients) << c.what;
        EXPECT_EQ(Enabled(state, "RowTypeAdditions"), c.canAdditions) << c.what;
    }
}

TEST_F(FoodItemsMenuStateTest, TheSelectionDecidesFillEditMultiplyAndTheSelectCommands)
{
    // Filling down needs more than one row, so food to frequency in row 3 expects no fill, though
    // it reaches the quantity and may be multiplied. Row 8 is past the last used row 5: it can
    // still be edited, but there is no row to select.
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
        EXPECT_EQ(Enabled(state, "SelectAllCmd"), true) << c.what;
        // The day and meal commands go by the cursor being below the header only, so they are
        // expected enabled even in row 8, where SelectRowCmd is not.
        EXPECT_EQ(Enabled(state, "SelectDayCmd"), c.row >= 1) << c.what;
        EXPECT_EQ(Enabled(state, "SelectMealCmd"), c.row >= 1) << c.what;
    }
    // The selection is that of the first case, which expects editing enabled, so only the hidden
    // column can make the difference. The flag is set after the loop because the context keeps it
    // for later calls.
    context.colHidden = true;
    EXPECT_EQ(Enabled(State(2, M::kFoodCol, 2, M::kFoodCol), "EditEditCmd"), false) << "a hidden column";
}

// Row 1 is below the header, a place where the day and meal commands are enabled in a filled grid.
// Here they must be off because the rows hold nothing.
TEST_F(FoodItemsMenuStateTest, EmptyRowsOfferNothingToSelect)
{
    TypedRows::Clear(items);
    const FoodItemsMenuState state = State(1, M::kFoodCol, 1, M::kFoodCol);
    // The items must be in the state and disabled, since a missing one gives nullopt and fails.
    for (const char* name : {"SelectAllCmd", "SelectRowCmd", "SelectDayCmd", "SelectMealCmd", "RowTypeIngredients",
                             "RowTypeAdditions"})
        EXPECT_EQ(Enabled(state, name), false) << name;
}

// Cut, paste, undo and open are answers the window gives through the context, and the state must
// hand them on unchanged. Copy, delete and insert are not set here and are expected off.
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
    // EditOpenInNewWindow is expected enabled here although the last line of the test expects it
    // hidden: the two properties are answered separately.
    const struct {
        const char* name;
        bool enabled;
    } cases[] = {{"EditCutCmd", true},   {"EditCopyCmd", false},   {"EditPasteCmd", true},
                 {"EditDeleteCmd", false}, {"EditInsertCmd", false}, {"DeleteRowCmd", false},
                 {"EditUndoCmd", true},  {"EditRedoCmd", false},   {"EditOpen", true},
                 {"SetAsCompoundIngredForFoodLabel", true}, {"EditOpenInNewWindow", true}, {"RowTypeFoods", true}};
    for (const auto& c : cases)
        EXPECT_EQ(Enabled(state, c.name), c.enabled) << c.name;
    // A caption does not depend on its command being enabled: redo is off and still carries its
    // text.
    EXPECT_EQ(state.Item(QStringLiteral("EditUndoCmd"))->text, QStringLiteral("&Undo Typing"));
    EXPECT_EQ(state.Item(QStringLiteral("EditRedoCmd"))->text, QStringLiteral("Can't &Redo"));
    EXPECT_EQ(Visible(state, "EditOpenInNewWindow"), false);
}

TEST_F(FoodItemsMenuStateTest, TheDocumentAndTheInterviewDecideWhatShows)
{
    // Finding a quantity needs the most: document type 1, the kalorvane flag, one selected row and
    // no interview. Retention factors need only the type and no interview, and the header menu
    // only that there is no interview. Each later case changes one condition of the first, or adds
    // the row selection to it.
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
        // Rows 2 to 4 stand for several selected rows, and row 2 alone for one.
        const FoodItemsMenuState state = State(2, M::kFoodCol, c.multiRow ? 4 : 2, M::kFoodCol);
        EXPECT_EQ(Visible(state, "FindQtyCmd"), c.findQty) << c.what;
        EXPECT_EQ(Visible(state, "AllowQuantitySep"), c.findQty) << c.what;
        EXPECT_EQ(Visible(state, "RetentionFactorsCmd"), c.retention) << c.what;
        EXPECT_EQ(state.headerMenuVisible, c.header) << c.what;
        // These names depend on the interview alone, so they are expected visible even with no
        // document.
        for (const char* name : {"MultiplyByMenu", "DivideByMenu", "SelectAllCmd", "EditOpen", "AfterSelectSep"})
            EXPECT_EQ(Visible(state, name), !c.interview) << c.what << ": " << name;
    }
}

// There are two ways of having no number: nullopt where there is no document, and kUnknown where a
// document exists but its serves are not known. Both must disable scaling, as must a hidden band
// with four serves.
TEST_F(FoodItemsMenuStateTest, ScalingNeedsTheServesBandAndAKnownNumberOfServes)
{
    const struct {
        const char* what;
        bool shown;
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
    // An item's number is a position in this list and not a style. Style 4 is at position 0 and so
    // belongs to ShowGridLines0, while style 0 belongs to ShowGridLines2.
    context.gridLineStyles = {4, 1, 0};
    for (int32_t style : {4, 1, 0}) {
        context.gridLines = style;
        const FoodItemsMenuState state = State(2, M::kFoodCol, 2, M::kFoodCol);
        // The two other items must be present and unchecked, as Checked gives nullopt for an item
        // that is missing.
        EXPECT_EQ(Checked(state, "ShowGridLines0"), style == 4);
        EXPECT_EQ(Checked(state, "ShowGridLines1"), style == 1);
        EXPECT_EQ(Checked(state, "ShowGridLines2"), style == 0);
    }
}

TEST_F(FoodItemsMenuStateTest, EveryItemTheStateNamesIsAnItemOfTheEditMenu)
{
    // The styles are filled in so that the grid line items can be among the names tested.
    context.gridLineStyles = {4, 1, 0};
    const FoodItemsMenuState state = State(2, M::kFoodCol, 3, M::kQuantityCol);
    // The check runs one way: a name in the state must occur in kEditMenu, which catches a
    // misspelt one, but a menu command without a state is not reported.
    for (const FoodItemsMenuItemState& item : state.items) {
        bool known = false;
        for (const FoodItemsMenuCommand& command : FoodItemsMenuState::kEditMenu)
            known = known || item.name == QString::fromLatin1(command.name);
        EXPECT_TRUE(known) << item.name.toStdString();
    }
    // A submenu's items follow it; none comes first.
    EXPECT_EQ(FoodItemsMenuState::kEditMenu[0].level, 0);
}

}  // namespace
