// The keys the food-items window takes first, with no window: each key and
// its Shift, Ctrl and Alt to the command it runs, and whether the key goes
// on after it.

#include "grid/editing/FoodItemsGridKeys.h"
#include "platform/KeyCodes.h"

#include <gtest/gtest.h>

namespace {

using Command = FoodItemsShortcutKeys::Command;

// The constants are int16_t but joining two of them with | gives an int. That still fits the
// braces of the cases below without a narrowing error, because the constants are constexpr and the
// result is known at compile time.
constexpr int16_t kPlainKey = 0;
constexpr int16_t kWithShift = ShiftBits::Shift;
constexpr int16_t kWithCtrl = ShiftBits::Ctrl;
constexpr int16_t kWithAlt = ShiftBits::Alt;

TEST(FoodItemsShortcutKeysTest, EachKeyRunsItsCommand)
{
    // typing tells whether an edit box has the keys. It turns Ctrl+V into None, while F12 and
    // Ctrl+Shift+F8 run their commands either way.
    struct Case {
        const char* what;
        int16_t key;
        int16_t shift;
        bool typing;
        Command command;
    };
    // Shift and Alt count differently beside Ctrl: Ctrl+Shift+Z is None, not Undo, yet Ctrl+Alt+V
    // is still Paste. With F11, either Shift or Alt alone is enough to give None.
    const Case cases[] = {
        {"Ctrl+Shift+F6", KeyCodes::F6, kWithCtrl | kWithShift, false, Command::SetAsFoods},
        {"Ctrl+Shift+F7", KeyCodes::F7, kWithCtrl | kWithShift, false, Command::SetAsIngredients},
        {"Ctrl+Shift+F8 while typing", KeyCodes::F8, kWithCtrl | kWithShift, true, Command::SetAsAdditions},
        {"Ctrl+Shift+Z is none", 'Z', kWithCtrl | kWithShift, false, Command::None},
        {"Ctrl+Z", 'Z', kWithCtrl, false, Command::Undo},
        {"Ctrl+y, lower case", 'y', kWithCtrl, false, Command::Redo},
        {"Ctrl+I", 'I', kWithCtrl, false, Command::InsertRow},
        {"Ctrl+X", 'X', kWithCtrl, false, Command::Cut},
        {"Ctrl+C", 'C', kWithCtrl, false, Command::Copy},
        {"Ctrl+V", 'V', kWithCtrl, false, Command::Paste},
        {"Ctrl+Alt+V is still Ctrl+V", 'V', kWithCtrl | kWithAlt, false, Command::Paste},
        {"Ctrl+V while typing is the box's", 'V', kWithCtrl, true, Command::None},
        {"Ctrl+A is none", 'A', kWithCtrl, false, Command::None},
        {"Shift+Insert", KeyCodes::Insert, kWithShift, false, Command::Paste},
        {"Shift+Delete", KeyCodes::Delete, kWithShift, false, Command::Cut},
        {"Shift+F11 is none", KeyCodes::F11, kWithShift, false, Command::None},
        {"Alt+F11 is none", KeyCodes::F11, kWithAlt, false, Command::None},
        {"F11", KeyCodes::F11, kPlainKey, false, Command::FirstPromptButton},
        {"F12 while typing", KeyCodes::F12, kPlainKey, true, Command::SecondPromptButton},
        {"F9", KeyCodes::F9, kPlainKey, false, Command::NextWarning},
        {"Delete alone is the grid's", KeyCodes::Delete, kPlainKey, false, Command::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FoodItemsShortcutKeys::For(KeyArgs{c.key, c.shift}, c.typing), c.command) << c.what;
}

TEST(FoodItemsShortcutKeysTest, AKeyGoesNoFurtherOnceItsCommandRanButF9GoesOn)
{
    // Takes is asked about the command, not the key. NextWarning answers false just as None does,
    // so a false answer does not mean that nothing ran.
    EXPECT_TRUE(FoodItemsShortcutKeys::Takes(Command::Undo));
    EXPECT_TRUE(FoodItemsShortcutKeys::Takes(Command::FirstPromptButton));
    EXPECT_FALSE(FoodItemsShortcutKeys::Takes(Command::NextWarning));
    EXPECT_FALSE(FoodItemsShortcutKeys::Takes(Command::None));
}

}  // namespace
