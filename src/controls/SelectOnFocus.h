#pragma once
// Makes a text box take a new value the way desktop programs' boxes do: the
// focus selects the whole text, whether it came by Tab or by a click, so
// that typing replaces the value. The press of the click that brought the
// focus would put the caret where it landed and drop the selection; once
// that click is released without having dragged a selection of its own, the
// whole text is selected again. A click in a box that has the focus already
// places the caret as usual, and Ctrl+A selects the whole text.

class QComboBox;
class QLineEdit;

namespace SelectOnFocus {

// The box selects its whole text on focus from now on; the box owns what
// this installs.
void Install(QLineEdit* box);
// The same for the text box of an editable list.
void Install(QComboBox* list);

}  // namespace SelectOnFocus
