// Deleting, renaming and moving documents, and the change mark that tells
// every copy of the program sharing the file that documents or folders
// changed.

#include "data/DBClass.h"

#include "core/AppEvents.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvErrObj.h"
#include "core/Publics.h"
#include "core/WER.h"
#include "data/DocumentTables.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "nutrition/RecordReads.h"

#include <sqlite3.h>

namespace {

using GlobalX::kCrLf;

}  // namespace

// Replaces Properties.UpdateID with a random number. CatchUpWithFile tests only whether the number
// differs from the one it remembered, so a new value need not be larger than the old one.
void DBClass::MarkDatabaseChanged()
{
    DebugMod::Proc trace(6121001);
    Connection().Execute(QStringLiteral("UPDATE Properties SET UpdateID=?;"), {GlobalX::RandomLong()},
                         DAOConst::dbFailOnError);
    // Built again on its next use; other copies of the program notice the
    // new UpdateID.
    Publics::FoodNamesList().names.clear();
}

// Takes two SQLite counters to be compared later. The data version moves when a change is
// committed to the file, by this connection or another; the change count adds up the rows changed
// through this connection, and a rollback does not lower it.
CommittedState DBClass::Committed() const
{
    sqlite3* handle = Connection().ThisDAODatabase();
    CommittedState state;
    sqlite3_file_control(handle, "main", SQLITE_FCNTL_DATA_VERSION, &state.dataVersion);
    state.changes = sqlite3_total_changes64(handle);
    return state;
}

// The caller takes Committed() before its work and passes it here afterwards. Starting from
// version 7 and 120 changes, three rows changed and rolled back give 7 and 123, so no mark; three
// rows committed give 8 and 123, so the mark is set. A commit by another connection alone moves
// the version but not the count, and sets no mark either.
bool DBClass::MarkDatabaseChangedSince(const CommittedState& before)
{
    DebugMod::Proc trace(6121007);
    // A commit that changed no row (an UPDATE that matched none) is no
    // change, nor are rows changed and then rolled back.
    const CommittedState now = Committed();
    if (now.dataVersion == before.dataVersion || now.changes == before.changes)
        return false;
    MarkDatabaseChanged();
    return true;
}

// Runs the tests in turn and stops at the first that refuses, so at most one message appears. With
// showMessages false the answer comes back through ok alone.
void DBClass::CanDeleteDocument(int32_t id, bool& ok, bool showMessages)
{
    DebugMod::Proc trace(6121002);
    ok = false;
    const auto refuse = [showMessages](const QString& message) {
        if (showMessages)
            GlobalX::ShowInfo(message, QString());
    };
    // Called only while a refusal is being built, so a document that may be deleted never has its
    // name looked up here.
    const auto name = [this, id] {
        QString text = DocName(id);
        return GlobalX::CapitaliseFirst(text);
    };
    if (id == m_startUpTemplateID) {
        refuse(name() + QStringLiteral(" cannot be deleted.") + kCrLf + kCrLf +
               QStringLiteral("This item is used as the default template") + kCrLf +
               QStringLiteral("when Kalorvane is started.") + kCrLf);
        return;
    }
    // The message gives the number because a missing document has no name to show.
    if (!DocExists(id)) {
        refuse(QStringLiteral("Document ") + QString::number(id) + QStringLiteral(" cannot be deleted.") + kCrLf +
               kCrLf + QStringLiteral("This item no longer exists.") + kCrLf);
        return;
    }
    if (IsDocumentPublished(id)) {
        refuse(name() + QStringLiteral(" cannot be deleted.") + kCrLf + kCrLf +
               QStringLiteral("You cannot delete items which ") + kCrLf +
               QStringLiteral("have already been published.") + kCrLf);
        return;
    }
    if (IsUsedAsFoodItem(id)) {
        refuse(QStringLiteral("The document ") + name() + QStringLiteral(" cannot be deleted.") +
               QStringLiteral(" It is still in use as a food item or ingredient."));
        return;
    }
    if (IsTemplateInUse(id)) {
        refuse(QStringLiteral("The ") + name() + QStringLiteral(" template cannot be deleted.") +
               QStringLiteral(" It is still in use as a document template."));
        return;
    }
    ok = true;
}

void DBClass::DeleteDocument(int32_t id, bool& ok, bool showMessages)
{
    DebugMod::Proc trace(6121003);
    ok = false;
    CanDeleteDocument(id, ok, showMessages);
    if (!ok)
        return;
    // The check has just set ok to true. It goes back to false so that an exception during the
    // deletion cannot leave the caller with a success.
    ok = false;
    GlobalX::SetBusyState(true, false);
    bool inTransaction = false;
    try {
        BeginTrans();
        inTransaction = true;
        // Comes before the DELETE, while the row still exists; renaming and moving keep the same
        // order.
        UpdateDocHistory(id);
        Connection().Execute(QStringLiteral("DELETE FROM Documents WHERE ID=?;"), {id}, DAOConst::dbFailOnError);
        // Inside the same transaction as the Documents row, so a failure brings back the document
        // together with its child rows.
        DeleteDocumentChildRows(id);
        SetDocumentModifiedByClient(id);
        CommitTrans();
        inTransaction = false;
        // Reached only after the commit, so a deletion that was rolled back is not remembered as
        // done.
        m_deletedHere.insert(id);
    } catch (...) {
        // Captured before the rollback so that the original failure is what gets raised again. The
        // flag skips the rollback when BeginTrans itself failed, and is still set when CommitTrans
        // did.
        const KvErrObj error;
        if (inTransaction)
            Rollback(false);
        GlobalX::SetBusyState(false, false);
        error.Raise(QStringLiteral("DBC"));
    }
    ok = true;
    GlobalX::SetBusyState(false, false);
    AppEvents::Instance().AdviseDocumentChanged(m_path, id);
}

// Sets ok only to true, at the end; if anything throws, the caller's own starting value stands.
void DBClass::RenameDocument(int32_t id, const QString& name, bool& ok)
{
    DebugMod::Proc trace(6121004);
    const auto rs = Connection().OpenRecordset(QStringLiteral("SELECT * FROM Documents WHERE ID=?;"),
                                               DAOConst::dbOpenDynaset, false, {id});
    WER::Assert(!rs->IsEOF(), QStringLiteral("DBC98891"));
    UpdateDocHistory(id);
    EditRecord(*rs);
    RecordReads::SetValue(*rs, QStringLiteral("Name"), name);
    UpdateRecord(*rs);
    rs->CloseRS();
    NoteOwnColumn(id, QStringLiteral("Name"), name);
    ok = true;
    AppEvents::Instance().AdviseDocumentChanged(m_path, id);
    MarkDatabaseChanged();
}

void DBClass::MoveDocument(int32_t id, int32_t folderId)
{
    DebugMod::Proc trace(6121005);
    UpdateDocHistory(id);
    Connection().Execute(QStringLiteral("UPDATE Documents SET FolderID=? WHERE ID=?;"), {folderId, id},
                         DAOConst::dbFailOnError);
    NoteOwnColumn(id, QStringLiteral("FolderID"), folderId);
    SetDocumentModifiedByClient(id);
    MarkDatabaseChanged();
    AppEvents::Instance().AdviseDocumentChanged(m_path, id);
}

// The bare folder change. Unlike MoveDocument it sets no client mark, no new UpdateID and sends no
// event, so a caller that needs those must see to them itself.
void DBClass::SetDocumentFolder(int32_t id, int32_t folderId)
{
    DebugMod::Proc trace(6121006);
    UpdateDocHistory(id);
    Connection().Execute(QStringLiteral("UPDATE Documents SET FolderID=? WHERE ID=?;"), {folderId, id},
                         DAOConst::dbFailOnError);
    NoteOwnColumn(id, QStringLiteral("FolderID"), folderId);
}

void DBClass::DeleteDocumentChildRows(int32_t id)
{
    // Table and key names are put into the text because SQL parameters can stand only for values;
    // the id is bound. No transaction is opened here, so the caller's decides whether the
    // deletions hold together.
    for (const DocumentTables::ChildTable& t : DocumentTables::kChildTables)
        Connection().Execute(QStringLiteral("DELETE FROM %1 WHERE %2=?;").arg(QLatin1String(t.table), QLatin1String(t.key)),
                             {id}, DAOConst::dbFailOnError);
}
