// Foods dropped on the food-items grid, and the documents of another food
// database that such a drop brings into the open one.

#include "grid/FooditemsArray.h"

#include "controls/DocumentControl.h"
#include "controls/OLEDragDropObject.h"
#include "core/AppEvents.h"
#include "core/GlobalX.h"
#include "data/DBClass.h"
#include "data/DatabaseTools.h"
#include "db/MyDatabase.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/DocumentDatabaseControl.h"
#include "grid/DocumentImportWindow.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QFileInfo>

namespace {

const QString kImportDocumentsFolder = QStringLiteral("Documents");

// Canonical paths resolve links and relative parts, so two spellings of one file compare equal. Qt
// returns an empty path for a file that does not exist. The empty check keeps two missing files
// from counting as the same database.
bool SameDatabaseFile(const QString& a, const QString& b)
{
    const QString left = QFileInfo(a).canonicalFilePath();
    return !left.isEmpty() && left == QFileInfo(b).canonicalFilePath();
}

}  // namespace

// Returns the id the document has in the open database, or 0 whenever nothing was imported, so a
// caller needs to test just for 0. Each early exit before the source is opened leaves nothing to
// close.
int32_t FooditemsArray::ImportDocFromDatabase(const QString& path, int32_t docid)
{
    DocumentDatabaseControl* control = mDocHost && mDocHost->Doc() ? mDocHost->DB() : nullptr;
    const std::shared_ptr<DBClass> db = control ? control->DBClass() : nullptr;
    if (!db)
        return 0;
    const std::unique_ptr<DocumentImportWindow> window = DocumentImportOpener::Open();
    if (!window) {
        DatabaseTools::ShowNotAvailable(QStringLiteral("The import of a document from another food database"));
        return 0;
    }
    // A document shown from the templates folder, or from no folder of the
    // database (a new one), sends the import to the folder "Documents".
    int32_t folderId = mDocHost->Doc()->folderid();
    if (folderId == control->templatesfolderid() || !db->FolderExists2(folderId))
        folderId = db->FolderIdFromName(kImportDocumentsFolder);
    // Reached with -1 when the lookup by name found no folder. The test comes before the source
    // database is opened, so this refusal needs no clean-up.
    if (folderId == -1) {
        GlobalX::ShowWarning(QStringLiteral("The database has no folder \"Documents\" to take the document of ") +
                             GlobalX::GetFileTitle(path) + QStringLiteral(".\n\nNothing was imported."));
        return 0;
    }
    const std::shared_ptr<MyDatabase> fromdb = DAODBEngine::OpenDatabase(path, false, true, false, true, false);
    if (!fromdb) {
        GlobalX::ShowErrorWithDetail(QStringLiteral("Unable to import from ") + GlobalX::GetFileTitle(path) +
                                         QLatin1Char('.'),
                                     QString(), DAODBEngine::LastErrorDescription());
        return 0;
    }
    const int32_t id = window->ImportDoc(nullptr, *db, fromdb, docid, folderId);
    // Closed before the result is looked at, so that a failed import releases the source database
    // as well as a successful one.
    fromdb->CloseDB();
    if (id == 0)
        return 0;
    db->SetDocName(id, db->DocName(id));
    // Announced last, once the document is stored under its name, so that listeners which read it
    // again find it complete.
    AppEvents::Instance().AdviseDocumentChanged(id);
    return id;
}

// Answers with a copy or with nothing, never a move, so the source of the drag keeps its document.
// The effect starts as IgnoreAction and stays so unless every condition holds. The drop handler
// calls this too, which keeps both under one rule.
Qt::DropAction FooditemsArray::FoodItemsGrid_OLEDragOver(const QMimeData* data, Qt::DropActions offered)
{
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
        // The same test as during the drag, repeated because the grid may have changed since. It
        // also establishes that the host, its document and its database control exist, which the
        // next step dereferences without asking.
        if (FoodItemsGrid_OLEDragOver(data, Qt::CopyAction) == Qt::IgnoreAction)
            return;
        const std::shared_ptr<DBClass> db = mDocHost->DB()->DBClass();
        if (!db)
            return;
        OLEDragDropObject payload;
        payload.FromMimeData(data);
        QString key = payload.ID(1).trimmed();
        if (key.isEmpty())
            return;
        QString name;
        // Within one database the dragged key already names the food and is used as it stands.
        // From another database the document has to be imported first, and the key is then
        // replaced by the new id.
        if (SameDatabaseFile(payload.dbpath(), db->DB()->name())) {
            name = db->FoodNameFromId(key, false);
        } else {
            // Only a key that reads as a whole number can be a document id; toInt clears the flag
            // for anything else.
            bool isDocument = false;
            const int32_t docid = key.toInt(&isDocument);
            if (!isDocument) {
                // A data source's food is numbered by the source's own
                // database: the same key may name another food here.
                GlobalX::ShowWarning(QStringLiteral("The food ") + key + QStringLiteral(" of ") +
                                     GlobalX::GetFileTitle(payload.dbpath()) +
                                     QStringLiteral(" is a food of a data source; only documents of another food "
                                                    "database can be brought into this one."));
                return;
            }
            const int32_t id = ImportDocFromDatabase(payload.dbpath(), docid);
            if (id == 0)
                return;
            key = QString::number(id);
            name = db->DocName(id);
        }
        // The used count takes in the header row 0, so it is also the number of the first free
        // row. The view's rows count from 0 without the header, hence the added 1. With rows 1 to
        // 5 in use, next is 6: a drop on view row 2 goes to row 3, one on view row 8 gives 9 and
        // falls back to 6, and one below all rows gives -1 + 1 = 0 and also becomes 6.
        const int32_t next = UsedRowCount();
        int32_t row = mGrid->rowAt(at.y()) + 1;
        if (row < 1 || row > next)
            row = next;
        // The first free row may lie just past the end of a full grid; it has to exist before its
        // cells are written.
        if (row >= Grid().Rows())
            SetRows(row + 1);
        // The drop writes over the target row's food; no row is inserted and the rows below stay
        // where they are.
        Setfoodid(row, key);
        SetFoodName(row, name);
        Grid().SetRow(row);
        SetDirty(true);
        Refresh2(true, false);
    });
}
