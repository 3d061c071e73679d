/*
 * Maps keys, characters and mouse positions to commands without carrying any out, so each answer
 * depends on the arguments and, for the mouse, on the grid model passed in. A key on the grid can
 * be asked about twice, as a key press through ForKeyDown and as a character through ForCharacter.
 * The shortcut keys are decided separately, by modifier group. In all of them the order of the
 * tests matters, since the first match returns.
 */
#include "grid/editing/FoodItemsGridKeys.h"

#include "controls/vsFlexArrayFunctions.h"
#include "grid/rows/FoodItemsModel.h"
#include "platform/GridModel.h"
#include "platform/KeyCodes.h"

#include <QChar>

#include <algorithm>

FoodItemsGridKeys::Press FoodItemsGridKeys::ForCharacter(char16_t character, int32_t row, int32_t col,
                                                         int32_t colSel)
{
    // A selection may run leftwards from the cursor, so its ends are sorted before asking whether
    // it spans the Quantity column.
    const int32_t left = std::min(col, colSel);
    const int32_t right = std::max(col, colSel);
    const bool selectsQuantity =
        row > 0 && left <= FoodItemsModel::kQuantityCol && FoodItemsModel::kQuantityCol <= right;
    const bool onFrequency = row > 0 && col == FoodItemsModel::kFreqCol;
    if (character == KeyCodes::Enter || character == KeyCodes::Tab)
        return Press::Swallow;
    // Tested before StartsAnEdit, which accepts these characters too. With the Quantity column
    // outside the selection, "*" falls through and opens an edit.
    if ((character == u'*' || character == u'/') && selectsQuantity)
        return character == u'/' ? Press::Divide : Press::Multiply;
    if ((character == u'y' || character == u'+') && onFrequency)
        return character == u'y' ? Press::FrequencyYes : Press::FrequencyYesThenDown;
    return StartsAnEdit(character) ? Press::Edit : Press::None;
}

FoodItemsGridKeys::KeyDown FoodItemsGridKeys::ForKeyDown(int32_t keyCode, bool shift, bool ctrl, bool developer,
                                                          bool singleCell)
{
    switch (keyCode) {
    case KeyCodes::Down:
    case KeyCodes::Up:
        // Not swallowed, so the grid still moves its cursor; the same holds for Escape, Enter and
        // Tab below.
        return {shift ? Down::None : Down::Arrow, false};
    case KeyCodes::F10:
        return shift && ctrl && developer ? KeyDown{Down::DiagnosticColumns, true} : KeyDown{};
    case KeyCodes::F2:
        return {Down::EditWithText, true};
    case KeyCodes::F4:
        return {Down::OpenFood, true};
    case KeyCodes::Delete:
        // Ctrl+Delete over a range clears it like plain Delete; a row is removed only from a
        // single cell.
        return {singleCell && ctrl ? Down::DeleteRow : Down::DeleteSelection, true};
    case KeyCodes::Backspace:
    case KeyCodes::Space:
        // Space is a printable character as well, but handled here its edit opens empty instead of
        // holding a blank.
        return {Down::EditEmpty, true};
    case KeyCodes::Escape:
        return {Down::HidePrompt, false};
    case KeyCodes::Enter:
        return {Down::Enter, false};
    case KeyCodes::Tab:
        return {Down::Tab, false};
    default:
        return {};
    }
}

bool FoodItemsGridKeys::StartsAnEdit(char16_t character)
{
    // The range test drops the ASCII controls and DEL; isPrint also drops the controls from 128 to
    // 159 and a lone half of a surrogate pair.
    return character >= 32 && character != 127 && QChar(character).isPrint();
}

bool FoodItemsGridKeys::OpensDocument(const QString& foodKey)
{
    // A colon in the key marks a data source's food.
    return !foodKey.isEmpty() && !foodKey.contains(QLatin1Char(':'));
}

FoodItemsShortcutKeys::Command FoodItemsShortcutKeys::For(const KeyArgs& key, bool typing)
{
    const bool ctrl = (key.Shift & ShiftBits::Ctrl) != 0;
    const bool shift = (key.Shift & ShiftBits::Shift) != 0;
    const bool alt = (key.Shift & ShiftBits::Alt) != 0;
    // Tested before the plain Ctrl group and closed by its own default, so Ctrl+Shift+Z is not
    // taken for Undo. These row commands also ignore typing.
    if (ctrl && shift) {
        switch (key.KeyCode) {
        case KeyCodes::F6: return Command::SetAsFoods;
        case KeyCodes::F7: return Command::SetAsIngredients;
        case KeyCodes::F8: return Command::SetAsAdditions;
        default: return Command::None;
        }
    }
    if (ctrl) {
        if (typing)
            return Command::None;
        // Upper-casing lets a key code of either case match.
        switch (QChar(key.KeyCode).toUpper().unicode()) {
        case 'Z': return Command::Undo;
        case 'Y': return Command::Redo;
        case 'I': return Command::InsertRow;
        case 'X': return Command::Cut;
        case 'C': return Command::Copy;
        case 'V': return Command::Paste;
        default: return Command::None;
        }
    }
    if (shift) {
        if (key.KeyCode == KeyCodes::Insert)
            return Command::Paste;
        return key.KeyCode == KeyCodes::Delete ? Command::Cut : Command::None;
    }
    if (alt)
        return Command::None;
    switch (key.KeyCode) {
    case KeyCodes::F11: return Command::FirstPromptButton;
    case KeyCodes::F12: return Command::SecondPromptButton;
    case KeyCodes::F9: return Command::NextWarning;
    default: return Command::None;
    }
}

FoodItemsGridMouse::Menu FoodItemsGridMouse::RightReleaseMenu(const GridModel& cells, int32_t row, int32_t col,
                                                             bool interview)
{
    // The range is checked first so that ColHidden is asked only about a column that exists;
    // column 0, the row header, has no menu.
    const bool overShownColumn = col >= 1 && col <= cells.Cols() - 1 && !cells.ColHidden(col);
    if (!overShownColumn)
        return Menu::None;
    if (row == 0)
        return interview ? Menu::None : Menu::Columns;
    // A release below the last row opens nothing.
    return row >= 1 && row <= cells.Rows() - 1 ? Menu::Edit : Menu::None;
}

// The corner cell at row 0, column 0 is not refused.
bool FoodItemsGridMouse::RefusesPress(int32_t row, int32_t col) { return row == 0 && col > 0; }

bool FoodItemsGridMouse::DoubleClickEdits(const GridModel& cells, int32_t clickedRow, int32_t clickedCol)
{
    // The cursor must still be on the clicked cell, and neither header can be edited.
    return cells.Row() == clickedRow && cells.Col() == clickedCol &&
           vsFlexArrayFunctions::IsSingleCellSelected(cells) && cells.Row() != 0 && cells.Col() != 0;
}

bool FoodItemsGridMouse::RefusesResize(const GridModel& cells, int32_t col)
{
    // Here col is the column being resized, wherever the selection lies: a selection from column 2
    // to 4 refuses a resize of any column.
    return col == 0 || cells.Col() != cells.ColSel();
}
