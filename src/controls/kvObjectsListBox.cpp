/*
 * Shows database objects in a plain list and answers which one is chosen. Refill is the single
 * place that loads items, from the object type and the database control; SetDB, SetObjectType and
 * ReadProperties end in it. The reading side goes through the list's current item, and ID builds
 * on ListIndex.
 */
#include "controls/kvObjectsListBox.h"

#include "controls/ControlDesign.h"
#include "controls/DBCC.h"
#include "controls/KVListItems.h"
#include "controls/KVListModule.h"
#include "core/DebugMod.h"
#include "platform/SystemColours.h"

#include <QListWidget>
#include <QScopedValueRollback>

using namespace ControlDesign;

kvObjectsListBox::kvObjectsListBox(QWidget* parent)
    : ListBoxControl(QStringLiteral("ObjectsListBox"), QStringLiteral("List"), false, parent)
{
}

QFont kvObjectsListBox::Font() const { return m_list->font(); }

void kvObjectsListBox::SetFont(const QFont& font) { ApplyListFont(font); }

void kvObjectsListBox::SetObjectType(int16_t objectType)
{
    m_objectType = objectType;
    Q_EMIT PropertyChanged(kObjectType);
    Refill();
}

QString kvObjectsListBox::Text() const
{
    const QListWidgetItem* item = m_list->currentItem();
    // A QListWidget can have a current item that is not selected, so both are tested; otherwise a
    // cleared selection would still give a text.
    return item && item->isSelected() ? item->text() : QString();
}

void kvObjectsListBox::SetText(const QString& text)
{
    // A negative result takes the clearing branch of SetListIndex. Listeners hear kListIndex
    // first, then kText.
    SetListIndex(static_cast<int16_t>(FindText(text)));
    Q_EMIT PropertyChanged(kText);
}

int16_t kvObjectsListBox::ListIndex() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item && item->isSelected() ? static_cast<int16_t>(m_list->currentRow()) : int16_t(-1);
}

void kvObjectsListBox::SetListIndex(int16_t index)
{
    if (index < 0) {
        m_list->setCurrentRow(-1);
        m_list->clearSelection();
    } else {
        m_list->setCurrentRow(index);
    }
    Q_EMIT PropertyChanged(kListIndex);
}

int32_t kvObjectsListBox::ID() const
{
    const int16_t index = ListIndex();
    return index < 0 ? 0 : ListWidgetItems(m_list).ItemData(index);
}

void kvObjectsListBox::SetID(int32_t id)
{
    const ListWidgetItems items(m_list);
    for (int i = 0; i < items.ListCount(); ++i) {
        if (items.ItemData(i) == id) {
            m_list->setCurrentRow(i);
            return;
        }
    }
}

void kvObjectsListBox::SetDB(DBCC* dbcc)
{
    m_dbcc = dbcc;
    Refill();
}

void kvObjectsListBox::Refill()
{
    DebugMod::Proc trace(12103001);
    ListWidgetItems items(m_list);
    // The local shared pointer keeps the database alive for the whole fill. m_dbcc is a QPointer,
    // so a destroyed control reads as null here.
    const std::shared_ptr<DBClass> db = m_dbcc ? m_dbcc->DBClass() : nullptr;
    // Restores the previous flag on every way out, an exception included.
    const QScopedValueRollback<bool> filling(m_filling, true);
    KVListModule::FillList(items, m_objectType, db.get(), nullptr, -1);
}

void kvObjectsListBox::ReadProperties(const QVariantMap& bag)
{
    Handle("UserControl_ReadProperties", [&] {
        ReadLook(bag);
        SetFont(DesignFont(bag));
        // Set directly, not through SetObjectType, so loading a design raises no kObjectType
        // notice and fills only once.
        m_objectType = static_cast<int16_t>(bag.value(kObjectType, 0).toInt());
        Refill();
    });
}

void kvObjectsListBox::WriteProperties(QVariantMap& bag) const
{
    WriteLook(bag, Font());
    Store(bag, kObjectType, int(m_objectType), 0);
}
