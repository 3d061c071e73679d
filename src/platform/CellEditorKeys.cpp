/*
 * Maps a key and the editor's state to a move, changing nothing itself. Move::None means the key
 * causes no move.
 */
#include "platform/CellEditorKeys.h"

#include "platform/KeyCodes.h"

namespace CellEditorKeys {

Move MoveOf(int16_t keyCode, const Editor& editor)
{
    const bool crosses = !editor.headerRow && !editor.listOpen;
    switch (keyCode) {
    case KeyCodes::Right:
        // With a text of length 5, Right crosses from caret 5 but not from 4. An empty text
        // crosses both ways.
        return crosses && editor.caret == editor.length ? Move::NextCell : Move::None;
    case KeyCodes::Left:
        return crosses && editor.caret == 0 ? Move::PreviousCell : Move::None;
    case KeyCodes::Down:
        return Move::Down;
    case KeyCodes::Up:
        return Move::Up;
    case KeyCodes::PageDown:
        return Move::PageDown;
    case KeyCodes::PageUp:
        return Move::PageUp;
    case KeyCodes::Tab:
        return Move::Leave;
    default:
        return Move::None;
    }
}

}  // namespace CellEditorKeys
