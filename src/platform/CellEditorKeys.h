#pragma once
// What a key pressed in a grid's in-cell editor does to the cell the editor
// stands on, shared by every grid that edits its cells in a box of its own
// (the food items, the nutrient overrides, the goals): Right at the end of
// the text and Left at its start cross to the next or previous cell, except
// on the header row or while a list under the box takes the keys; Up and
// Down move a row; Page Up and Page Down page; Tab leaves the box. The
// grids' cell-editor controller (controls/CellEditController) commits the
// entry and has the grid carry the move out; the editor keeps every other key.

#include <cstdint>

namespace CellEditorKeys {

enum class Move { None, NextCell, PreviousCell, Down, Up, PageDown, PageUp, Leave };

struct Editor {
    // The caret's position in the box's text and the text's length.
    int64_t caret = 0;
    int64_t length = 0;
    // The box stands on the header row.
    bool headerRow = false;
    // A list shown under the box takes Left and Right.
    bool listOpen = false;
};

// The move the key (a KeyCodes value) makes from the editor.
Move MoveOf(int16_t keyCode, const Editor& editor);

}  // namespace CellEditorKeys
