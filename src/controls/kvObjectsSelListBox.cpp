/*
 * Fills a check-box list from a shared database and reports ticks made outside a fill. The setters
 * for type, database and country store their value and then call Refill, which does the loading
 * under the m_filling flag. The itemChanged handler reads that same flag.
 */
#include "controls/kvObjectsSelListBox.h"

#include "controls/ControlDesign.h"
#include "controls/DBCC.h"
#include "controls/KVListItems.h"
#include "core/DebugMod.h"
#include "data/DBClass.h"

#include <QListWidget>
#include <QScopedValueRollback>

using namespace ControlDesign;

kvObjectsSelListBox::kvObjectsSelListBox(QWidget* parent)
    : kvObjectsSelListBox(QStringLiteral("ObjectsSelListBox"), parent)
{
}

kvObjectsSelListBox::kvObjectsSelListBox(const QString& module, QWidget* parent)
    : ListBoxControl(module, QStringLiteral("List"), false, parent)
{
    m_checkBoxes = true;
    connect(m_list, &QListWidget::itemChanged, this, [this] {
        // Qt raises itemChanged for any change to an item's data, so ticks set during a fill would
        // otherwise reach the host as ItemCheck.
        if (!m_filling)
            Handle("List_ItemCheck", [this] { Q_EMIT ItemCheck(); });
    });
}

void kvObjectsSelListBox::SetFont(const QFont& font)
{
    setFont(font);
    ApplyListFont(font);
}

void kvObjectsSelListBox::SetObjectType(int32_t objectType)
{
    m_objectType = objectType;
    Q_EMIT PropertyChanged(kObjectType);
    Refill();
}

// The database is taken from the control once, here; later refills use the stored pointer and do
// not ask the control again.
void kvObjectsSelListBox::SetDB(DBCC* dbcc) { SetDB2(dbcc ? dbcc->DBClass() : nullptr); }

void kvObjectsSelListBox::SetDB2(std::shared_ptr<DBClass> db)
{
    m_db = std::move(db);
    Refill();
}

void kvObjectsSelListBox::SetCountry(int32_t country)
{
    m_country = country;
    Refill();
}

void kvObjectsSelListBox::Refill()
{
    Handle("Refill", [this] {
        DebugMod::Proc trace(12111001);
        // Read before the fill, which replaces the items the text comes from.
        const QString remembered = Text();
        // Without an open database the list keeps the items it has.
        if (!m_db || !m_db->DB())
            return;
        ListWidgetItems items(m_list, true);
        const QScopedValueRollback<bool> filling(m_filling, true);
        KVListModule::FillList(items, m_objectType, m_db.get(), &m_selection, m_country);
        if (remembered.isEmpty())
            m_list->setCurrentRow(-1);
    });
}

void kvObjectsSelListBox::ReadProperties(const QVariantMap& bag)
{
    Handle("UserControl_ReadProperties", [&] {
        ReadLook(bag);
        SetFont(DesignFont(bag));
        m_objectType = bag.value(kObjectType, 0).toInt();
        m_dataSource = bag.value(kDataSource).toString();
        Refill();
    });
}

void kvObjectsSelListBox::WriteProperties(QVariantMap& bag) const
{
    WriteLook(bag, Font());
    Store(bag, kObjectType, m_objectType, 0);
    Store(bag, kDataSource, m_dataSource, QString());
}
