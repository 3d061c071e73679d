#pragma once
// A list of the database objects of one object type (KVListModule) with a
// check box on every item, so the user can tick several: the templates of
// the database properties (type 8), the folders of the publishing wizards
// (type 4), installed data sources (type 3). What a tick means is the
// host's: it reads and sets the ticks item by item (Selected) and knows
// each item by its id (ItemData). The control keeps no selection of its
// own; a refill keeps the ticks the list filling module keeps.
//
// Nothing is filled until the control has a database.

#include "controls/KVListModule.h"
#include "controls/ListBoxControl.h"

#include <QVariantMap>

#include <cstdint>
#include <memory>

class DBCC;
class DBClass;

class kvObjectsSelListBox : public ListBoxControl
{
    Q_OBJECT
public:
    explicit kvObjectsSelListBox(QWidget* parent = nullptr);

    // The control's font, given to the list; writing notifies "Font".
    QFont Font() const { return font(); }
    void SetFont(const QFont& font);
    // Writing stores the type, notifies "ObjectType" and refills.
    int32_t ObjectType() const { return m_objectType; }
    void SetObjectType(int32_t objectType);
    // The inner list's style: 1, check boxes.
    int16_t Style() const { return 1; }
    // The database control's database (none when it holds none), refilled.
    void SetDB(DBCC* dbcc);
    void SetDB2(std::shared_ptr<DBClass> db);
    // Passed to the list filling module (the data-source filter); refills.
    void SetCountry(int32_t country);
    // Fills the list while it has a database; with no current item before,
    // none after.
    void Refill();

    // The design: "BackColor", "Enabled", "Font", "ObjectType",
    // "DataSource". Reading refills.
    void ReadProperties(const QVariantMap& bag);
    void WriteProperties(QVariantMap& bag) const;

Q_SIGNALS:
    // An item was ticked or unticked; the host asks Selected which.
    void ItemCheck();

protected:
    // The control's module name, for the lists built on this one.
    kvObjectsSelListBox(const QString& module, QWidget* parent);
    const std::shared_ptr<DBClass>& Database() const { return m_db; }

private:
    int32_t m_objectType = 0;
    int32_t m_country = 0;
    std::shared_ptr<DBClass> m_db;
    // Handed to the list filling module; the control never sets it.
    RememberedSelection m_selection;
};
