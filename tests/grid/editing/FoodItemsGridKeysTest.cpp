// What a key typed on the grid itself does, with no window: the grid's own
// Enter and Tab, the quantity shortcuts over a selection reaching the
// Quantity column, the frequency's Yes on the Freq column, an edit for any
// printable character (beyond Latin-1 too), the foods F4 opens, and what
// each key pressed on the grid stands for.

#include "grid/editing/FoodItemsGridKeys.h"
#include "grid/rows/FoodItemsModel.h"
#include "platform/KeyCodes.h"

#include <gtest/gtest.h>

namespace {

using M = FoodItemsModel;
using Press = FoodItemsGridKeys::Press;

// Each case sends one character through ForCharacter with the cell and the far edge of the
// selection, because the same character can mean different things: a star gives Multiply on the
// quantity, but Edit on the food or on the header row. Enter and Tab expect Swallow, which is a
// different answer from the None expected of the control character and of delete.
TEST(FoodItemsGridKeys, EachCharacterDoesWhatItsCellAllows)
{
    const struct Case {
        const char* what;
        char16_t character;
        // Row 0 is the header row. A star there gives Edit although its column is the quantity, so
        // the shortcut depends on the row as well as on the column.
        int32_t row;
        int32_t col;
        // The other edge of the selection, which may lie to the left of col. In the slash case the
        // selection starts on the frequency and ends on the description with the quantity between
        // them, so a check that took col for the lower edge would miss it.
        int32_t colSel;
        Press press;
    } cases[] = {
        {"Enter is the grid's own", 13, 2, M::kFoodCol, M::kFoodCol, Press::Swallow},
        {"Tab is the grid's own", 9, 2, M::kFoodCol, M::kFoodCol, Press::Swallow},
        {"a star on the quantity doubles", u'*', 2, M::kQuantityCol, M::kQuantityCol, Press::Multiply},
        {"a slash over a selection across the quantity halves", u'/', 2, M::kFreqCol, M::kDescriptionCol,
         Press::Divide},
        {"a star beside the quantity is typed", u'*', 2, M::kFoodCol, M::kFoodCol, Press::Edit},
        {"a star on the header row is typed", u'*', 0, M::kQuantityCol, M::kQuantityCol, Press::Edit},
        {"y on the frequency answers Yes", u'y', 2, M::kFreqCol, M::kFreqCol, Press::FrequencyYes},
        {"plus on the frequency answers Yes and moves down", u'+', 2, M::kFreqCol, M::kFreqCol,
         Press::FrequencyYesThenDown},
        {"Y in capitals is typed", u'Y', 2, M::kFreqCol, M::kFreqCol, Press::Edit},
        {"y elsewhere is typed", u'y', 2, M::kNoteCol, M::kNoteCol, Press::Edit},
        {"a letter beyond Latin-1 opens the edit", u'\u017B', 2, M::kFoodCol, M::kFoodCol, Press::Edit},
        {"a space opens the edit", u' ', 2, M::kFoodCol, M::kFoodCol, Press::Edit},
        {"a control character does nothing", 7, 2, M::kFoodCol, M::kFoodCol, Press::None},
        {"delete does nothing", 127, 2, M::kFoodCol, M::kFoodCol, Press::None},
    };
    // A mismatch does not stop the loop, and the case's text in the failure message tells which
    // entry of the table went wrong.
    for (const Case& c : cases)
        EXPECT_EQ(FoodItemsGridKeys::ForCharacter(c.character, c.row, c.col, c.colSel), c.press) << c.what;
}

TEST(FoodItemsGridKeys, F4OpensOnlyAFoodOfTheOpenDatabase)
{
    // A key without a colon opens. One with a number and a colon in front does not, and neither
    // does a null string.
    EXPECT_TRUE(FoodItemsGridKeys::OpensDocument(QStringLiteral("A12")));
    EXPECT_FALSE(FoodItemsGridKeys::OpensDocument(QStringLiteral("3:0412"))) << "a data source's food";
    EXPECT_FALSE(FoodItemsGridKeys::OpensDocument(QString()));
}

}  // namespace

namespace {

using Down = FoodItemsGridKeys::Down;
using KeyDown = FoodItemsGridKeys::KeyDown;

// Modifiers and selection decide as much as the key does. F10 gives DiagnosticColumns with Shift,
// Ctrl and developer all set, and None when developer is off or both modifiers are up. Ctrl+Delete
// gives DeleteRow on a single cell but DeleteSelection over a range.
TEST(FoodItemsGridKeys, EachKeyPressedOnTheGridHasItsAction)
{
    const struct Case {
        const char* what;
        int32_t key;
        // The four flags are filled by position, in the order ForKeyDown takes them, so a swapped
        // pair would still compile and quietly test another combination.
        bool shift, ctrl, developer, singleCell;
        // The expected action with a flag beside it. In this table the flag is true for the
        // actions that edit, delete, open a food or show the diagnostic columns, and false for
        // Arrow, Tab, Enter, HidePrompt and None.
        KeyDown down;
    } cases[] = {
        {"Down moves on", KeyCodes::Down, false, false, false, true, {Down::Arrow, false}},
        {"Tab is the window's to decide", KeyCodes::Tab, false, false, false, true, {Down::Tab, false}},
        {"Shift+Tab too", KeyCodes::Tab, true, false, false, true, {Down::Tab, false}},
        {"Up moves on", KeyCodes::Up, false, false, false, true, {Down::Arrow, false}},
        {"Shift+Down extends the selection", KeyCodes::Down, true, false, false, true, {Down::None, false}},
        {"a developer's Ctrl+Shift+F10", KeyCodes::F10, true, true, true, true, {Down::DiagnosticColumns, true}},
        {"Ctrl+Shift+F10 for a user", KeyCodes::F10, true, true, false, true, {Down::None, false}},
        {"a developer's F10 alone", KeyCodes::F10, false, false, true, true, {Down::None, false}},
        {"F2 edits the cell's text", KeyCodes::F2, false, false, false, true, {Down::EditWithText, true}},
        {"F4 opens the food", KeyCodes::F4, false, false, false, false, {Down::OpenFood, true}},
        {"Ctrl+Delete on one cell removes the row", KeyCodes::Delete, false, true, false, true,
         {Down::DeleteRow, true}},
        {"Ctrl+Delete over a range clears it", KeyCodes::Delete, false, true, false, false,
         {Down::DeleteSelection, true}},
        {"Delete clears the cell", KeyCodes::Delete, false, false, false, true, {Down::DeleteSelection, true}},
        {"Backspace opens an empty edit", KeyCodes::Backspace, false, false, false, true, {Down::EditEmpty, true}},
        {"Space opens an empty edit", KeyCodes::Space, false, false, false, true, {Down::EditEmpty, true}},
        {"Escape puts the prompt away", KeyCodes::Escape, false, false, false, true, {Down::HidePrompt, false}},
        {"Enter is the window's to decide", KeyCodes::Enter, false, false, false, true, {Down::Enter, false}},
        {"another key is the grid's", KeyCodes::F7, false, false, false, true, {Down::None, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FoodItemsGridKeys::ForKeyDown(c.key, c.shift, c.ctrl, c.developer, c.singleCell), c.down) << c.what;
}

}  // namespace
