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
    : ListBoxControl(QStringLiteral("ObjectsSelListBox"), QStringLiteral("List"), false, parent)
{
    connect(m_list, &QListWidget::itemChanged, this, [this] {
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

QString kvObjectsSelListBox::Text() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item ? item->text() : QString();
}

void kvObjectsSelListBox::SetText(const QString& text)
{
    m_list->setCurrentRow(FindText(text));
    Q_EMIT PropertyChanged(kText);
}

int16_t kvObjectsSelListBox::ListIndex() const { return static_cast<int16_t>(m_list->currentRow()); }

void kvObjectsSelListBox::SetListIndex(int16_t index)
{
    m_list->setCurrentRow(index < 0 ? -1 : index);
    Q_EMIT PropertyChanged(kListIndex);
}

int16_t kvObjectsSelListBox::SelCount() const
{
    const ListWidgetItems items(m_list, true);
    int16_t ticked = 0;
    for (int i = 0; i < items.ListCount(); ++i)
        ticked += items.Selected(i) ? 1 : 0;
    return ticked;
}

bool kvObjectsSelListBox::Selected(int16_t index) const { return ListWidgetItems(m_list, true).Selected(index); }

void kvObjectsSelListBox::SetSelected(int16_t index, bool ticked)
{
    ListWidgetItems(m_list, true).SetSelected(index, ticked);
    Q_EMIT PropertyChanged(QStringLiteral("Selected"));
}

void kvObjectsSelListBox::SetDataSource(const QString& name)
{
    m_dataSource = name;
    Q_EMIT PropertyChanged(kDataSource);
}

void kvObjectsSelListBox::SetDB(DBCC* dbcc) { SetDB2(dbcc ? dbcc->DBClass() : nullptr); }

void kvObjectsSelListBox::SetDB2(std::shared_ptr<DBClass> db)
{
    m_db = std::move(db);
    Refill();
}

QString kvObjectsSelListBox::List(int16_t index) const { return ListWidgetItems(m_list, true).List(index); }

QString kvObjectsSelListBox::ItemData(int16_t index) const
{
    return QString::number(ListWidgetItems(m_list, true).ItemData(index));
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
        const QString remembered = Text();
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
