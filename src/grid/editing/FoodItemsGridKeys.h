#pragma once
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

#include <QString>

#include <cstdint>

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
