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
#include "platform/InputArgs.h"
#include "platform/UserControl.h"

#include <QVariantMap>

#include <cstdint>
#include <memory>

class DBCC;
class DBClass;
class QListWidget;

class kvObjectsSelListBox : public UserControl
{
    Q_OBJECT
public:
    explicit kvObjectsSelListBox(QWidget* parent = nullptr);

    int32_t BackColor() const { return UserControl::BackColor(); }
    void SetBackColor(int32_t colour);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    QFont Font() const { return font(); }
    void SetFont(const QFont& font);
    // Writing stores the type, notifies "ObjectType" and refills.
    int32_t ObjectType() const { return m_objectType; }
    void SetObjectType(int32_t objectType);
    // The current item's text; writing makes the first item of that text
    // (case ignored) current, or none, and notifies "Text".
    QString Text() const;
    void SetText(const QString& text);
    // The current item, -1 for none; writing notifies "ListIndex".
    int16_t ListIndex() const;
    void SetListIndex(int16_t index);
    int16_t ListCount() const;
    // The number of ticked items.
    int16_t SelCount() const;
    // Whether the item is ticked; writing notifies "Selected". An index
    // outside the list is error 381.
    bool Selected(int16_t index) const;
    void SetSelected(int16_t index, bool ticked);
    // The inner list's style: 1, check boxes.
    int16_t Style() const { return 1; }
    QString DataSource() const { return m_dataSource; }
    void SetDataSource(const QString& name);
    // The database control's database (none when it holds none), refilled.
    void SetDB(DBCC* dbcc);
    void SetDB2(std::shared_ptr<DBClass> db);
    // The item's text, and its id as decimal text.
    QString List(int16_t index) const;
    QString ItemData(int16_t index) const;
    // Passed to the list filling module (the data-source filter); refills.
    void SetCountry(int32_t country);
    void DisableUI() override;
    // Fills the list while it has a database; with no current item before,
    // none after.
    void Refill();

    // The design: "BackColor", "Enabled", "Font", "ObjectType",
    // "DataSource". Reading refills.
    void ReadProperties(const QVariantMap& bag);
    void WriteProperties(QVariantMap& bag) const;

    QListWidget* InnerList() const { return m_list; }

Q_SIGNALS:
    void Click();
    // An item was ticked or unticked; the host asks Selected which.
    void ItemCheck();
    void DblClick();
    void KeyDown(KeyArgs& args);
    void KeyPress(int16_t& keyAscii);
    void KeyUp(KeyArgs& args);
    void PropertyChanged(const QString& name);

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;

private:
    QListWidget* m_list;
    InputRelay* m_keys;
    int32_t m_objectType = 0;
    int32_t m_country = 0;
    QString m_dataSource;
    std::shared_ptr<DBClass> m_db;
    // Handed to the list filling module; the control never sets it.
    RememberedSelection m_selection;
    // Set while a refill changes the items: no events then.
    bool m_filling = false;
};
