/*
 * Fixes the base selection list to data sources with no country chosen and leaves the listing for
 * a database to the base. AddDataSourcesWithRevision goes its own way: it reads the data server
 * directly and writes into the caller's list, using only the bound database of this control.
 */
#include "controls/DataSourceSelListBox.h"

#include "controls/KVListItems.h"
#include "core/DebugMod.h"
#include "data/DBClass.h"
#include "data/DataSources.h"
#include "data/Server.h"
#include "data/kvsdrv.h"

#include <QListWidget>

DataSourceSelListBox::DataSourceSelListBox(QWidget* parent)
    : kvObjectsSelListBox(QStringLiteral("DataSourceSelListBox"), parent)
{
    SetObjectType(KVListModule::kDataSources);
    SetCountry(-1);
}

void DataSourceSelListBox::SetDB(std::shared_ptr<DBClass> db)
{
    // The old rows go before the database changes, so a null one leaves none behind.
    ListWidgetItems(m_list, true).Clear();
    SetDB2(std::move(db));
}

void DataSourceSelListBox::SetIsBorder(bool border)
{
    m_border = border;
    UserControl_Resize();
}

// Without the frame the list reaches a pixel past every edge, so that its
// own frame is cut away.
void DataSourceSelListBox::UserControl_Resize()
{
    // Without the frame, a control of 200 by 100 places the list at -1, -1 with a size of 202 by
    // 102.
    const int outside = m_border ? 0 : 1;
    m_list->setGeometry(-outside, -outside, width() + 2 * outside, height() + 2 * outside);
}

void DataSourceSelListBox::AddDataSourcesWithRevision(KVListItems& list) const
{
    DebugMod::Proc trace(12111201);
    const std::shared_ptr<DBClass>& db = Database();
    if (!db)
        return;
    DataSources& sources = Server::Instance().DataSources();
    for (int32_t i = 0; i < sources.Count(); ++i) {
        const std::shared_ptr<kvsdrv> source = sources.items(i);
        if (source->ID() == db->PublishID())
            continue;
        list.AddItem(source->name() + QStringLiteral(" [Revision ") + QString::number(source->Revision()) +
                     QStringLiteral("]"));
        list.SetItemData(list.NewIndex(), source->ID());
    }
}
