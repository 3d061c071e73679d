// Foods dropped on the food-items grid, and the documents of another food
// database that such a drop brings into the open one.

#include "grid/window/FooditemsArray.h"

#include "controls/DocumentControl.h"
#include "controls/OLEDragDropObject.h"
#include "core/GlobalX.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/DocumentDatabaseControl.h"
#include "grid/window/FoodItemsDrop.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

// Lets one food or document be dragged onto the grid and fills a row with it. The drag-over test
// decides whether a drop is welcome, and the drop runs that same test again before it reads the
// payload. A document from another database is first imported beside the open document, so the row
// always refers to an id in the open database. An id of 0 from the import means nothing was
// brought in, and the drop then ends with the rows untouched.
int32_t FooditemsArray::ImportDocFromDatabase(const QString& path, int32_t docid)
{
    DocumentDatabaseControl* control = mDocHost && mDocHost->Doc() ? mDocHost->DB() : nullptr;
    const std::shared_ptr<DBClass> db = control ? control->DBClass() : nullptr;
    if (!db)
        return 0;
    return FoodItemsDrop::ImportDocument(*db, mDocHost->Doc()->folderid(), control->templatesfolderid(), path, docid);
}

Qt::DropAction FooditemsArray::FoodItemsGrid_OLEDragOver(const QMimeData* data, Qt::DropActions offered)
{
    // Refusal is the starting answer; it becomes a copy only when host, document, database,
    // editable grid and a single dragged document are all there.
    Qt::DropAction effect = Qt::IgnoreAction;
    Handle("FoodItemsGrid_OLEDragOver", [&] {
        if (mDocHost && mDocHost->Doc() && mDocHost->DB() && IsGridEditable() &&
            OLEDragDropObject::CarriesOneDocument(data, offered))
            effect = Qt::CopyAction;
    });
    return effect;
}

void FooditemsArray::FoodItemsGrid_OLEDragDrop(const QMimeData* data, const QPoint& at)
{
    Handle("FoodItemsGrid_OLEDragDrop", [&] {
        // Besides refusing unsuitable data, this test guarantees that the host and its database
        // control exist for the lines below.
        if (FoodItemsGrid_OLEDragOver(data, Qt::CopyAction) == Qt::IgnoreAction)
            return;
        const std::shared_ptr<DBClass> db = mDocHost->DB()->DBClass();
        if (!db)
            return;
        OLEDragDropObject payload;
        payload.FromMimeData(data);
        QString key = payload.ID(1).trimmed();
        int32_t docid = 0;
        QString name;
        switch (FoodItemsDrop::Classify(key, payload.dbpath(), db->DB()->name(), docid)) {
        case FoodItemsDrop::Kind::Nothing:
            return;
        case FoodItemsDrop::Kind::OpenDatabaseFood:
            name = db->FoodNameFromId(key, false);
            break;
        case FoodItemsDrop::Kind::DataSourceFood:
            GlobalX::ShowWarning(FoodItemsDrop::DataSourceFoodRefusal(key, payload.dbpath()));
            return;
        case FoodItemsDrop::Kind::OtherDatabaseDocument: {
            const int32_t id = ImportDocFromDatabase(payload.dbpath(), docid);
            if (id == 0)
                return;
            // The key taken from the payload belongs to the other database, so the new id replaces
            // it before the row is written.
            key = QString::number(id);
            name = db->DocName(id);
            break;
        }
        }
        const int32_t row = FoodItemsDrop::TargetRow(mGrid->rowAt(at.y()), mItems->UsedRowCount());
        // Row numbers count from 0, so with 50 rows a target of 50 is one past the end and the
        // count grows to 51.
        if (row >= Grid().Rows())
            mItems->SetRowCount(row + 1);
        mItems->SetText(row, FoodItemsModel::kFoodIdCol, key);
        mItems->SetText(row, FoodItemsModel::kFoodCol, name);
        Grid().SetRow(row);
        SetDirty(true);
        Refresh2(true, false);
    });
}
