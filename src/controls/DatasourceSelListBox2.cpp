#include "controls/DatasourceSelListBox2.h"

#include "controls/KVListItems.h"
#include "core/DebugMod.h"
#include "data/DBClass.h"
#include "data/DataSources.h"
#include "data/Server.h"
#include "data/kvsdrv.h"

#include <QListWidget>
#include <QScopedValueRollback>

DatasourceSelListBox2::DatasourceSelListBox2(QWidget* parent)
    : ListBoxControl(QStringLiteral("DatasourceSelListBox2"), QStringLiteral("List"), false, parent)
{
    connect(m_list, &QListWidget::itemChanged, this, [this] {
        if (!m_filling)
            Handle("List_ItemCheck", [this] { Q_EMIT ItemCheck(); });
    });
}

void DatasourceSelListBox2::SetDB(std::shared_ptr<DBClass> db)
{
    DebugMod::Proc trace(12111101);
    m_db = std::move(db);
    ListWidgetItems items(m_list, true);
    const QScopedValueRollback<bool> filling(m_filling, true);
    items.Clear();
    if (!m_db)
        return;
    DataSources& sources = Server::Instance().DataSources();
    for (int32_t i = 0; i < sources.Count(); ++i) {
        const std::shared_ptr<kvsdrv> source = sources.items(i);
        items.AddItem(source->name());
        items.SetItemData(items.NewIndex(), source->ID());
    }
    m_list->setCurrentRow(-1);
}

int32_t DatasourceSelListBox2::ItemData(int32_t index) const { return ListWidgetItems(m_list, true).ItemData(index); }

QString DatasourceSelListBox2::List(int32_t index) const { return ListWidgetItems(m_list, true).List(index); }

bool DatasourceSelListBox2::Selected(int32_t index) const { return ListWidgetItems(m_list, true).Selected(index); }

void DatasourceSelListBox2::SetSelected(int32_t index, bool checked)
{
    ListWidgetItems(m_list, true).SetSelected(index, checked);
}

int32_t DatasourceSelListBox2::ListIndex() const { return m_list->currentRow(); }

void DatasourceSelListBox2::SetListIndex(int32_t index) { m_list->setCurrentRow(index < 0 ? -1 : index); }

void DatasourceSelListBox2::SetIsBorder(bool border)
{
    m_border = border;
    m_list->setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame);
}
