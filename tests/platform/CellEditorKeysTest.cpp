// What a key in a grid's in-cell editor does to the cell it stands on, as
// the food items, the overrides and the goals all take it.

#include "platform/CellEditorKeys.h"
#include "platform/KeyCodes.h"

#include <gtest/gtest.h>

namespace {

using CellEditorKeys::Editor;
using CellEditorKeys::Move;

// Runs MoveOf over a table of key and editor states. Left and Right leave the cell only from the
// matching end of the text, and not in the header row or with a list open; the other keys do not
// depend on the caret.
TEST(CellEditorKeysTest, EachKeysMoveFromTheEditor)
{
    struct Case {
        const char* why;
        int16_t key;
        Editor editor;
        Move move;
    };
    // The fields are the caret's position, the text's length, whether the cell is in the header
    // row and whether a list is open. Here the caret is at 2 of 5, so neither end is reached.
    const Editor middle{2, 5, false, false};
    const Editor atEnd{5, 5, false, false};
    const Editor atStart{0, 5, false, false};
    // Position 0 of length 0 is both start and end, so either arrow leaves the cell.
    const Editor empty{0, 0, false, false};
    const Case cases[] = {
        {"Right inside the text moves the caret", KeyCodes::Right, middle, Move::None},
        {"Right at the end crosses to the next cell", KeyCodes::Right, atEnd, Move::NextCell},
        {"Left at the start crosses to the previous cell", KeyCodes::Left, atStart, Move::PreviousCell},
        {"Left inside the text moves the caret", KeyCodes::Left, atEnd, Move::None},
        {"an empty box is at both ends", KeyCodes::Right, empty, Move::NextCell},
        {"an empty box is at both ends", KeyCodes::Left, empty, Move::PreviousCell},
        {"the header row keeps Right", KeyCodes::Right, Editor{5, 5, true, false}, Move::None},
        {"the header row keeps Left", KeyCodes::Left, Editor{0, 5, true, false}, Move::None},
        {"an open list keeps Right", KeyCodes::Right, Editor{5, 5, false, true}, Move::None},
        {"an open list keeps Left", KeyCodes::Left, Editor{0, 5, false, true}, Move::None},
        {"Down moves a row wherever the caret is", KeyCodes::Down, middle, Move::Down},
        {"Up moves a row wherever the caret is", KeyCodes::Up, Editor{2, 5, true, true}, Move::Up},
        {"Page Down pages", KeyCodes::PageDown, middle, Move::PageDown},
        {"Page Up pages", KeyCodes::PageUp, middle, Move::PageUp},
        {"Tab leaves the box", KeyCodes::Tab, middle, Move::Leave},
        {"a letter stays in the box", 65, atEnd, Move::None},
        {"Enter is the editor's own", KeyCodes::Enter, atEnd, Move::None},
    };
    // The reason is printed on failure, since the key codes alone would not tell which row failed.
    for (const Case& c : cases)
        EXPECT_EQ(CellEditorKeys::MoveOf(c.key, c.editor), c.move) << c.why;
}

}  // namespace
