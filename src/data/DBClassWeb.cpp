// Web databases: a food database named by a web address, kept in step with
// its server. The access layer opens no such database, so every
// synchronisation answers failure and says why; the DocumentsEx marks are
// still kept for a database that brings that table.

#include "data/DBClass.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "data/DatabaseDialogs.h"
#include "data/DatabaseTools.h"
#include "db/DaoErrors.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"

namespace {

const QString kDocumentsEx = QStringLiteral("DocumentsEx");
const QString kNoWebDatabases = QStringLiteral("Web databases are not available in this version of Kalorvane.");

bool WebDatabasesUnavailable()
{
    GlobalX::ShowInfo(kNoWebDatabases);
    return false;
}

}  // namespace

void DBClass::SetDocumentModifiedByClient(int32_t docId)
{
    DebugMod::Proc trace(5151001);
    MyDatabase& db = Connection();
    if (db.TableDefs().Exists(kDocumentsEx))
        db.Execute(QStringLiteral("UPDATE DocumentsEx SET IsModifiedByClient=1 WHERE DocID=?"), QVariantList{docId});
}

void DBClass::UpdateDocumentsExAll()
{
    DebugMod::Proc trace(5151002);
    // A database without the table fails with the engine's error for it,
    // not with the retry questions of a lost connection.
    if (!Connection().TableDefs().Exists(kDocumentsEx))
        Err::Raise(DaoErr::NoSuchTable, QStringLiteral("DAO.Database"),
                   QStringLiteral("The food database ") + m_path + QStringLiteral(" has no table DocumentsEx."));
    OpenRecordset(QStringLiteral("SELECT * FROM DocumentsEx"), 0)->CloseRS();
    Execute(QStringLiteral("INSERT INTO DocumentsEx(DocId,IsModifiedByClient) SELECT Id,1 FROM Documents WHERE NOT "
                           "id IN (SELECT DocID FROM DocumentsEx)"));
}

bool DBClass::SyncCommit(QWidget* owner)
{
    DebugMod::Proc trace(5151003);
    UpdateDocumentsExAll();
    std::unique_ptr<DatabaseDialogs::SaveToWebDialog> dialog = DatabaseDialogs::OpenSaveToWebDialog();
    if (!dialog) {
        DatabaseTools::ShowNotAvailable(QStringLiteral("The commit dialog"));
        return false;
    }
    dialog->Init(*this);
    dialog->ShowModal(owner);
    // Cancelled: the connection is left alone, as a commit would have been.
    if (dialog->Cancelled())
        return false;
    return WebDatabasesUnavailable();
}

bool DBClass::SyncUpdate()
{
    DebugMod::Proc trace(5151004);
    return WebDatabasesUnavailable();
}

bool DBClass::SyncResolveConflicts()
{
    DebugMod::Proc trace(5151005);
    return WebDatabasesUnavailable();
}

bool DBClass::SyncRebuildCache()
{
    DebugMod::Proc trace(5151006);
    return WebDatabasesUnavailable();
}

void DBClass::SaveChangesToWeb(bool& success, QWidget* owner)
{
    DebugMod::Proc trace(5151007);
    Q_UNUSED(owner);
    success = WebDatabasesUnavailable();
}

void DBClass::SaveChanges(bool& success, const QString& NewDBName)
{
    DebugMod::Proc trace(5151008);
    Q_UNUSED(NewDBName);
    success = WebDatabasesUnavailable();
}
