#pragma once
// What a key typed on the food-items grid itself (no editor open) does,
// with no window: Enter and Tab are the grid's own, "*" and "/" over the
// Quantity column double or halve the selected quantities, "y" or "+" in
// the Freq column answers Yes (the "+" moving down as well), and any other
// printable character opens the cell's edit with it. F4 opens a food's own
// document. The window runs what the key stands for.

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

    // A character typed with the cursor at row, col and the selection reaching colSel.
    static Press ForCharacter(char16_t character, int32_t row, int32_t col, int32_t colSel);
    // Every printable character, beyond Latin-1 too: a food's name may begin with any letter.
    static bool StartsAnEdit(char16_t character);
    // A food of the open database has a document to open; a data source's food has none.
    static bool OpensDocument(const QString& foodKey);
};
