#pragma once
// A drop-down list of the database objects of one object type
// (KVListModule) with, at its right, the "..." button that creates a
// folder in the database and selects it. Windows file documents with it:
// the document window's folder box, the new-document and missing-documents
// dialogs, the default folder of the database properties.
//
// A refill keeps the selection: the item of the id selected before, else
// the first item of the text shown before (case counts), else none. A
// control made from a design (ReadProperties) refills whenever the
// application events report a folder change.
//
// ID reads -1 while nothing is selected. Hosts move the id to and from
// their documents themselves; DataSource is only kept for them.

#include "platform/InputArgs.h"
#include "platform/UserControl.h"

#include <QMetaObject>
#include <QVariantMap>

#include <cstdint>
#include <memory>

class DBCC;
class DBClass;
class QComboBox;
class QPushButton;

class kvObjectsComboBox : public UserControl
{
    Q_OBJECT
public:
    explicit kvObjectsComboBox(QWidget* parent = nullptr);

    // The combo's back colour; writing notifies "BackColor".
    int32_t BackColor() const { return UserControl::BackColor(); }
    void SetBackColor(int32_t colour);
    // The combo's state; writing sets the combo and the button and notifies
    // "Enabled".
    bool Enabled() const;
    void SetEnabled(bool enabled);
    // The combo's font; writing makes the control as high as the combo and
    // notifies "Font".
    QFont Font() const;
    void SetFont(const QFont& font);
    // Writing stores the type and notifies "ObjectType"; the next SetDB,
    // SetDB2, write of ID or folder change refills.
    int32_t ObjectType() const { return m_objectType; }
    void SetObjectType(int32_t objectType);
    // The combo's text: the selected item's, "" for none.
    QString Text() const;
    // True while an item is selected.
    bool Selected() const;
    // The selected item's data; -1 while nothing is selected. In a box the
    // host made editable, the data of the item its text reads (case
    // ignored), -1 for a text no item has.
    int32_t ID() const;
    // Refills, then selects the first item with that data; -1 selects none,
    // and an id no item has leaves the selection as the refill left it.
    void SetID(int32_t id);
    // The combo's text; writing selects the item of that text (case
    // ignored), and a text no item has is an invalid value (380).
    QString value() const { return Text(); }
    void Setvalue(const QString& text);
    // Kept for the host; writing notifies "DataSource".
    QString DataSource() const { return m_dataSource; }
    void SetDataSource(const QString& name);
    // The database control's database (none when it holds none), refilled.
    void SetDB(DBCC* dbcc);
    void SetDB2(std::shared_ptr<DBClass> db);
    void DisableUI() override;
    // Fills the combo again and selects what was selected before.
    void Refill();

    // The design: "BackColor", "Enabled", "Font", "ObjectType" and
    // "DataSource", each stored only when it differs from its default.
    // Reading follows the folder changes from then on and refills.
    void ReadProperties(const QVariantMap& bag);
    void WriteProperties(QVariantMap& bag) const;

    QComboBox* Combo() const { return m_combo; }
    QPushButton* CommandNewFolder() const { return m_newFolder; }

Q_SIGNALS:
    // The combo's text edited; a drop-down list raises none.
    void Change();
    // The user picked an item.
    void Click();
    void DblClick();
    void KeyDown(KeyArgs& args);
    void KeyPress(int16_t& keyAscii);
    void KeyUp(KeyArgs& args);
    // A design property was written.
    void PropertyChanged(const QString& name);

protected:
    // The plain drop-down list of database objects: no "..." button, a
    // refill selects again by the text shown alone, and every change of the
    // selection raises Click, a change made by code as well (a refill's
    // once); it follows the folder changes from the start.
    struct DropDownList {};
    kvObjectsComboBox(DropDownList, const QString& module, QWidget* parent);

    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;
    void FollowFolderChanges();

private:
    void Setup();
    void Fill();
    void ArrangeControls();
    void FitHeightToCombo();
    void CommandNewFolder_Click();

    QComboBox* m_combo;
    QPushButton* m_newFolder;
    InputRelay* m_keys;
    int32_t m_objectType = 0;
    QString m_dataSource;
    std::shared_ptr<DBClass> m_db;
    // Set while a refill fills the combo and selects its item again.
    bool m_filling = false;
    bool m_dropDownList = false;
    QMetaObject::Connection m_folderChanges;
};
