#pragma once
// A list box of the database objects of one object type (KVListModule):
// the open-or-create database dialog offers the database template files
// with it (type 0, the default). The host reads the chosen item's Text or
// ID; the list fills itself on SetDB and on every write of ObjectType, and
// does not follow folder changes.
//
// Unlike the combo box of database objects, ID reads 0 while nothing is
// selected, and writing an id no item has keeps the selection.

#include "controls/ListBoxControl.h"

#include <QPointer>
#include <QVariantMap>

#include <cstdint>

class DBCC;

class kvObjectsListBox : public ListBoxControl
{
    Q_OBJECT
public:
    explicit kvObjectsListBox(QWidget* parent = nullptr);

    // The list's font; writing notifies "Font".
    QFont Font() const;
    void SetFont(const QFont& font);
    // Writing stores the type, notifies "ObjectType" and refills.
    int16_t ObjectType() const { return m_objectType; }
    void SetObjectType(int16_t objectType);
    // The selected item's text; writing selects the first item of that text
    // (case ignored), or none, and notifies "Text".
    QString Text() const;
    void SetText(const QString& text);
    // The selected item's index, -1 for none; writing notifies "ListIndex".
    int16_t ListIndex() const;
    void SetListIndex(int16_t index);
    // The selected item's data; 0 while nothing is selected.
    int32_t ID() const;
    // Selects the first item with that data; an id no item has changes
    // nothing. Does not refill.
    void SetID(int32_t id);
    // Keeps the database control (none: the file types only) and refills.
    void SetDB(DBCC* dbcc);
    // Fills the list from its object type and the database control's
    // database; nothing is selected again afterwards.
    void Refill();

    // The design: "BackColor", "Enabled", "Font", "ObjectType", each stored
    // only when it differs from its default. Reading refills.
    void ReadProperties(const QVariantMap& bag);
    void WriteProperties(QVariantMap& bag) const;

Q_SIGNALS:
    // Declared for hosts written against the full set; never raised. Click
    // is raised when the selection changes, by the user or by a write.
    void Change();

private:
    int16_t m_objectType = 0;
    QPointer<DBCC> m_dbcc;
};
