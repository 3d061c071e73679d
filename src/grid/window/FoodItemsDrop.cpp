/*
 * Sorts out what a dropped food key stands for and copies a document from another food database
 * into the open one. Classify settles the kind and gives the document id that ImportDocument
 * needs; TargetRow finds the row to fill. ImportDocument goes through its preconditions one at a
 * time, and each failure ends it with 0 before anything is imported.
 */
#include "grid/window/FoodItemsDrop.h"

#include "core/AppEvents.h"
#include "core/GlobalX.h"
#include "data/DBClass.h"
#include "data/DatabaseTools.h"
#include "db/MyDatabase.h"
#include "grid/window/DocumentImportWindow.h"

#include <QFileInfo>

namespace FoodItemsDrop {

namespace {

const QString kImportDocumentsFolder = QStringLiteral("Documents");

// Canonical paths make two spellings of one file equal. The path is empty for a file that does not
// exist, so without the isEmpty test two missing files would count as the same.
bool SameDatabaseFile(const QString& a, const QString& b)
{
    const QString left = QFileInfo(a).canonicalFilePath();
    return !left.isEmpty() && left == QFileInfo(b).canonicalFilePath();
}

}  // namespace

Kind Classify(const QString& key, const QString& fromPath, const QString& openPath, int32_t& docid)
{
    docid = 0;
    if (key.isEmpty())
        return Kind::Nothing;
    // This goes before the number test, so a numeric key from the open database is not taken for a
    // document to import.
    if (SameDatabaseFile(fromPath, openPath))
        return Kind::OpenDatabaseFood;
    bool isDocument = false;
    // "12" gives document 12; "A12", or a number too large for 32 bits, fails to convert and
    // counts as a data source's food.
    const int32_t id = key.toInt(&isDocument);
    if (!isDocument)
        return Kind::DataSourceFood;
    docid = id;
    return Kind::OtherDatabaseDocument;
}

QString DataSourceFoodRefusal(const QString& key, const QString& fromPath)
{
    return QStringLiteral("The food ") + key + QStringLiteral(" of ") + GlobalX::GetFileTitle(fromPath) +
           QStringLiteral(" is a food of a data source; only documents of another food database can be brought "
                          "into this one.");
}

int32_t TargetRow(int32_t rowAtPoint, int32_t usedRows)
{
    // The point's rows are counted without the header row, hence the 1 added. With usedRows 5,
    // point row 2 gives row 3, while -1 (row 0) and 7 (row 8) both give row 5.
    const int32_t row = rowAtPoint + 1;
    return row < 1 || row > usedRows ? usedRows : row;
}

int32_t ImportFolder(DBClass& db, int32_t shownFolderId, int32_t templatesFolderId)
{
    if (shownFolderId == templatesFolderId || !db.FolderExists2(shownFolderId))
        return db.FolderIdFromName(kImportDocumentsFolder);
    return shownFolderId;
}

int32_t ImportDocument(DBClass& db, int32_t shownFolderId, int32_t templatesFolderId, const QString& path,
                       int32_t docid)
{
    // The import window and the target folder are settled before the source database is opened, so
    // neither refusal leaves a database to close.
    const std::unique_ptr<DocumentImportWindow> window = DocumentImportOpener::Open();
    if (!window) {
        DatabaseTools::ShowNotAvailable(QStringLiteral("The import of a document from another food database"));
        return 0;
    }
    const int32_t folderId = ImportFolder(db, shownFolderId, templatesFolderId);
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
    const int32_t id = window->ImportDoc(nullptr, db, fromdb, docid, folderId);
    // Closed before the id is looked at, so a failed import closes the source as well.
    fromdb->CloseDB();
    if (id == 0)
        return 0;
    db.SetDocName(id, db.DocName(id));
    // Announced last, when the document is in its folder and its name has been set.
    AppEvents::Instance().AdviseDocumentChanged(db.databasepath(), id);
    return id;
}

}  // namespace FoodItemsDrop
