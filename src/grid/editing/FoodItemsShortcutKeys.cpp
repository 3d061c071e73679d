/*
 * Turns a key press into a command by testing the modifiers from the narrowest combination down,
 * each branch returning, so the plain function keys are reached only without Ctrl, Shift or Alt.
 */
#include "grid/editing/FoodItemsShortcutKeys.h"

#include "platform/KeyCodes.h"

#include <QChar>

FoodItemsShortcutKeys::Command FoodItemsShortcutKeys::For(const KeyArgs& key, bool typing)
{
    const bool ctrl = (key.Shift & ShiftBits::Ctrl) != 0;
    const bool shift = (key.Shift & ShiftBits::Shift) != 0;
    const bool alt = (key.Shift & ShiftBits::Alt) != 0;
    // Must come before the test for Ctrl alone, so Ctrl+Shift+Z gives None and not Undo. Typing is
    // not asked here, so the row kinds can be set from within a box.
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
        // Upper-casing lets a code of either letter case match.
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
