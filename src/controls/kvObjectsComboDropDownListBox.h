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
    // A number kept with the design for the host; nothing reads it.
    int32_t Type() const { return m_type; }
    void SetType(int32_t type) { m_type = type; }

    // The design of the drop-down list of database objects and its "Type".
    void ReadProperties(const QVariantMap& bag);
    void WriteProperties(QVariantMap& bag) const;

private:
    int32_t m_type = 0;
};
