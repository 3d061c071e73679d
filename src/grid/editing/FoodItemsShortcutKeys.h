#pragma once
// The keys the food-items window takes before any control inside it: the
// row kinds (Ctrl+Shift+F6, F7, F8), the edit commands (Ctrl+Z, Y, I, X, C
// and V, Shift+Insert and Shift+Delete), the prompt bar's buttons (F11 and
// F12) and the next warning (F9). No widget: the window runs the command.

#include "platform/InputArgs.h"

class FoodItemsShortcutKeys {
public:
    enum class Command {
        None,
        SetAsFoods,
        SetAsIngredients,
        SetAsAdditions,
        Undo,
        Redo,
        InsertRow,
        Cut,
        Copy,
        Paste,
        FirstPromptButton,
        SecondPromptButton,
        NextWarning,
    };

    // The key's command; typing (the cell's edit box or a serves or yield
    // box has the keys) leaves the Ctrl letters to the box.
    static Command For(const KeyArgs& key, bool typing);
    // Once its command ran the key goes no further; F9 goes on.
    static bool Takes(Command command) { return command != Command::None && command != Command::NextWarning; }
};
