#pragma once
// A drop-down list of the database objects of one object type
// (KVListModule): the user picks, never types. The host reads the choice as
// the item's id (ID, -1 for none) or text (value). The list refills itself
// whenever a folder of the database changes and shows the item it showed
// before, if it is still there. Every change of the selection raises Click,
// one made by code too; a refill raises Click once for the item it shows
// again, and never Change.

#include "controls/kvObjectsComboBox.h"

class kvObjectsComboDropDownListBox : public kvObjectsComboBox
{
    Q_OBJECT
public:
    explicit kvObjectsComboDropDownListBox(QWidget* parent = nullptr);

    // Selects the item of that text; a text no item has is an invalid
    // value (380).
    void SetText(const QString& text) { kvObjectsComboBox::Setvalue(text); }
    // Selects every item whose text is the value or the value's file title
    // (a full path's name without folder and extension), case ignored, in
    // turn: the last such item stays selected. No such item: the selection
    // stays. The list is not refilled.
    void Setvalue(const QString& value);
};
