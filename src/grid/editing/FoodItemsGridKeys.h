#pragma once
// What the keys and the mouse do on the food-items grid, with no window:
// FoodItemsGridKeys, a key typed on the grid; FoodItemsShortcutKeys, the
// keys the window takes first; FoodItemsGridMouse, the mouse.
//
// What a key typed on the food-items grid itself (no editor open) does,
// with no window: Enter and Tab are the grid's own, "*" and "/" over the
// Quantity column double or halve the selected quantities, "y" or "+" in
// the Freq column answers Yes (the "+" moving down as well), and any other
// printable character opens the cell's edit with it. F4 opens a food's own
// document. Of the keys pressed (before any character), F2 opens the cell's
// edit with its text and Backspace or Space an empty one, Delete clears the
// selection (Ctrl+Delete on one cell removes its row), Escape puts the
// prompt bar away and a developer's Ctrl+Shift+F10 switches the diagnostic
// columns. The window runs what the key stands for.

#include "platform/InputArgs.h"

#include <QString>

#include <cstdint>

class GridModel;

class FoodItemsGridKeys
{
public:
    enum class Press {
        // The character is left to the rest of the window.
        None,
        // The grid takes the key and nothing follows.
        Swallow,
        Multiply,
        Divide,
        FrequencyYes,
        FrequencyYesThenDown,
        // The cell's edit opens with the character.
        Edit,
    };

    enum class Down {
        // The key is left to the grid.
        None,
        // Up or Down without Shift: a row the interview has just added goes again.
        Arrow,
        DiagnosticColumns,
        // The cell's edit opens with the cell's text (F2) or empty (Backspace, Space).
        EditWithText,
        EditEmpty,
        OpenFood,
        DeleteRow,
        DeleteSelection,
        HidePrompt,
        // The window decides whether the grid keeps it.
        Enter,
        // Tab or Shift+Tab: the window decides whether it moves on as Enter.
        Tab,
    };
    struct KeyDown {
        Down action = Down::None;
        // The grid takes the key: it goes no further.
        bool swallow = false;
        bool operator==(const KeyDown&) const = default;
    };
    // A key pressed on the grid with the Shift and Ctrl keys as held, in a
    // developer's environment or not, over one cell or a range.
    static KeyDown ForKeyDown(int32_t keyCode, bool shift, bool ctrl, bool developer, bool singleCell);

    // A character typed with the cursor at row, col and the selection reaching colSel.
    static Press ForCharacter(char16_t character, int32_t row, int32_t col, int32_t colSel);
    // Every printable character, beyond Latin-1 too: a food's name may begin with any letter.
    static bool StartsAnEdit(char16_t character);
    // A food of the open database has a document to open; a data source's food has none.
    static bool OpensDocument(const QString& foodKey);
};

// The keys the food-items window takes before any control inside it: the
// row kinds (Ctrl+Shift+F6, F7, F8), the edit commands (Ctrl+Z, Y, I, X, C
// and V, Shift+Insert and Shift+Delete), the prompt bar's buttons (F11 and
// F12) and the next warning (F9). No widget: the window runs the command.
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

// What the mouse does on the food-items grid, decided from where it is and
// the grid's cursor and selection alone, with no window: which menu a
// release of the right button opens, which presses and resizes the grid
// refuses, and when a double click opens the cell's editor.
class FoodItemsGridMouse
{
public:
    enum class Menu { None, Columns, Edit };

    // Over a shown column the right button's release opens the Columns menu
    // on its header (outside an interview, which has no header menu) and the
    // Edit menu on a row; nothing elsewhere.
    static Menu RightReleaseMenu(const GridModel& cells, int32_t row, int32_t col, bool interview);
    // A press on a column header neither selects nor sorts; its menu comes on the release.
    static bool RefusesPress(int32_t row, int32_t col);
    // The second click on the cell the first was on opens its editor, when
    // that one data cell is the selection.
    static bool DoubleClickEdits(const GridModel& cells, int32_t clickedRow, int32_t clickedCol);
    // The row header keeps its width, and a column is resized only with the
    // selection in one column.
    static bool RefusesResize(const GridModel& cells, int32_t col);
};
