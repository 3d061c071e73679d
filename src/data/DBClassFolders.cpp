// Folders of the open food database: found by name or ID, added under a
// name no other folder has and a random ID, renamed, and deleted with the
// documents in them that may be deleted.

#include "data/DBClass.h"

#include "core/AppEvents.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvErrObj.h"
#include "core/KvError.h"
#include "core/ProgressMod.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "db/DaoErrors.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"
#include "nutrition/RecordReads.h"

#include <algorithm>

namespace {

const QString kSamplesFolder = QStringLiteral("Samples");
// Tries of FolderAddNew before it gives up: a random ID taken 99 times in a
// row means something else is wrong.
constexpr int kFolderAddAttempts = 100;

// The documents of a folder that may be deleted now: not published, not
// used as a food of this database by any food item, not the template of
// another document. Deleting one may free another, so the folder deletion
// runs it again after every pass.
const QString kDeletableDocuments = QStringLiteral(
    "SELECT d.ID, d.Name, d.IsPublished FROM Documents d"
    " WHERE d.FolderID=? AND d.IsPublished=0 AND d.IsIncrementalPublish=0"
    " AND NOT EXISTS (SELECT f.ID FROM DocFoods f WHERE f.FoodID=d.ID AND f.FoodDSId IS NULL)"
    " AND NOT EXISTS (SELECT t.ID FROM Documents t WHERE t.BasedOnTemplateID=d.ID AND t.ID<>d.ID)"
    " ORDER BY d.Name;");

// Runs of DeleteFolderContents in progress: a second one started from the
// progress window's event processing must not begin.
int16_t g_folderDeletionRuns = 0;

class FolderDeletionRun {
public:
    FolderDeletionRun() { ++g_folderDeletionRuns; }
    ~FolderDeletionRun() { --g_folderDeletionRuns; }
    FolderDeletionRun(const FolderDeletionRun&) = delete;
    FolderDeletionRun& operator=(const FolderDeletionRun&) = delete;
};

}  // namespace

bool DBClass::FolderExists(const QString& name)
{
    DebugMod::Proc trace(6122001);
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return false;
    return HasRows(QStringLiteral("SELECT ID FROM Folders WHERE Name=?;"), {trimmed});
}

int32_t DBClass::FolderIdFromName(const QString& name)
{
    DebugMod::Proc trace(6122002);
    const auto rs = Connection().OpenRecordset(QStringLiteral("SELECT ID FROM Folders WHERE Name=?;"),
                                               DAOConst::dbOpenDynaset, false, {name});
    const int32_t id = rs->IsEOF() ? -1 : RecordReads::Lng(*rs, QStringLiteral("ID"), -1);
    rs->CloseRS();
    return id;
}

bool DBClass::FolderExists2(int32_t folderId)
{
    DebugMod::Proc trace(6122003);
    return HasRows(QStringLiteral("SELECT ID FROM Folders WHERE ID=?;"), {folderId});
}

QString DBClass::UniqueFolderName(const QString& name)
{
    DebugMod::Proc trace(6122004);
    const QString trimmed = name.trimmed();
    if (!FolderExists(trimmed))
        return trimmed;
    const QString base = GlobalX::ReplaceText(trimmed, QStringLiteral("&"), QStringLiteral("_"));
    for (int number = 1;; ++number) {
        const QString candidate = base + QLatin1Char(' ') + QString::number(number);
        if (!FolderExists(candidate))
            return candidate;
    }
}

int DBClass::FolderNameSize()
{
    return Connection().TableDefs().Item(QStringLiteral("Folders")).Fields().Item(QStringLiteral("Name")).Size();
}

void DBClass::FolderAddNew(QString& newName, int32_t& newId, const QString& baseName, bool advise)
{
    DebugMod::Proc trace(6122005);
    QString name = baseName.trimmed();
    WER::Assert(!name.isEmpty(), QStringLiteral("DBC9818"));
    const int size = FolderNameSize();
    // Room for a blank and a two-digit number.
    if (size < UniqueFolderName(name).size())
        name = name.left(std::max(0, size - 3));
    for (int attempt = 1;; ++attempt) {
        WER::Assert(attempt < kFolderAddAttempts, QStringLiteral("DBC938837422"));
        const int32_t id = GlobalX::RandomLong();
        // Worked out again for every try: another copy of the program may
        // have taken the name meanwhile.
        const QString unique = UniqueFolderName(name);
        try {
            Connection().Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (?, ?);"), {id, unique},
                                 DAOConst::dbFailOnError);
        } catch (const KvError& e) {
            if (e.Number() != DaoErr::DuplicateKey)
                throw;
            continue;
        }
        newId = id;
        newName = unique;
        break;
    }
    if (advise)
        AppEvents::Instance().AdviseFolderChanged(m_path, newId);
}

const QString DBClass::kDocumentsFolder = QStringLiteral("Documents");

int32_t DBClass::FolderMadeForFirstDocument()
{
    DebugMod::Proc trace(6122010);
    const int32_t documents = FolderIdFromName(kDocumentsFolder);
    if (documents != -1 || IsReadOnly())
        return documents;
    return FolderAddNew2(kDocumentsFolder);
}

int32_t DBClass::FolderOfMostDocuments(int32_t templateId)
{
    DebugMod::Proc trace(6122012);
    const auto rs = Connection().OpenRecordset(
        QStringLiteral("SELECT f.ID, Count(*) AS N FROM Documents d INNER JOIN Folders f ON f.ID=d.FolderID "
                       "WHERE d.BasedOnTemplateID=? AND f.ID<>-1 AND f.ID<>? AND f.ID<>? AND NOT f.Name LIKE '_*' "
                       "GROUP BY f.ID, f.Name ORDER BY Count(*) DESC, f.Name;"),
        DAOConst::dbOpenSnapshot, false, {templateId, templatesfolderid(), DeletedItemsFolderID()});
    const int32_t folder = rs->IsEOF() ? -1 : rs->FValueLng(QStringLiteral("ID"), -1);
    rs->CloseRS();
    return folder;
}

int32_t DBClass::FolderAddNew2(const QString& baseName)
{
    DebugMod::Proc trace(6122006);
    QString name;
    int32_t id = -1;
    FolderAddNew(name, id, baseName, true);
    return id;
}

void DBClass::RenameFolder(int32_t folderId, QString& name)
{
    DebugMod::Proc trace(6122007);
    const auto rs = Connection().OpenRecordset(QStringLiteral("SELECT * FROM Folders WHERE ID=?;"),
                                               DAOConst::dbOpenDynaset, false, {folderId});
    WER::Assert(!rs->IsEOF(), QStringLiteral("DBC8102"));
    EditRecord(*rs);
    const QString stored = name.trimmed().left(std::max(0, FolderNameSize() - 1));
    RecordReads::SetValue(*rs, QStringLiteral("Name"), stored);
    UpdateRecord(*rs);
    rs->CloseRS();
    MarkDatabaseChanged();
    AppEvents::Instance().AdviseFolderChanged(m_path, folderId);
    name = stored;
}

int32_t DBClass::FolderDocumentCount(int32_t folderId)
{
    const auto rs = Connection().OpenRecordset(QStringLiteral("SELECT ID FROM Documents d WHERE FolderID=?;"),
                                               DAOConst::dbOpenSnapshot, false, {folderId});
    const int32_t count = rs->IsEOF() ? 0 : rs->RecordCount2();
    rs->CloseRS();
    return count;
}

void DBClass::DeleteFolderContents(int32_t folderId, bool& allDeleted)
{
    DebugMod::Proc trace(6122008);
    if (g_folderDeletionRuns != 0) {
        allDeleted = false;
        DebugMod::WriteLog(QStringLiteral("Warning: Recursive call to DeleteFolderContents detected"), false, false);
        return;
    }
    const FolderDeletionRun run;
    GlobalX::SetBusyState(true, false);
    bool inTransaction = false;
    try {
        const int32_t count = FolderDocumentCount(folderId);
        Err::Trap([count] { ProgressMod::ShowProgress(count, QStringLiteral("Deleting..."), nullptr, false, true); });
        ProgressMod::StartProgressClock();
        BeginTrans();
        inTransaction = true;
        DeleteFolderPasses(folderId, allDeleted);
        CommitTrans();
        inTransaction = false;
        allDeleted = allDeleted && FolderDocumentCount(folderId) == 0;
    } catch (...) {
        const KvErrObj error;
        // Undoes every deletion of the run, those committed inside it included.
        if (inTransaction)
            Rollback(false);
        ProgressMod::HideProgress();
        GlobalX::SetBusyState(false, false);
        error.Raise(QStringLiteral("DBC"));
    }
    ProgressMod::HideProgress();
    GlobalX::SetBusyState(false, false);
}

void DBClass::DeleteFolderPasses(int32_t folderId, bool& allDeleted)
{
    const auto rs = Connection().OpenRecordset(kDeletableDocuments, DAOConst::dbOpenSnapshot, false, {folderId});
    allDeleted = true;
    int32_t deleted = 0;
    // A pass that ends with a refusal is the last; every other pass deleted
    // something, so the passes end.
    while (!rs->IsEOF() && allDeleted && !ProgressMod::ProgressCancelled()) {
        for (; !rs->IsEOF() && !ProgressMod::ProgressCancelled(); rs->MoveNext()) {
            ProgressMod::SetProgressText(QStringLiteral("Deleting ") + RecordReads::Str(*rs, QStringLiteral("Name")) +
                                         QStringLiteral("..."));
            DeleteDocument(RecordReads::Lng(*rs, QStringLiteral("ID"), -1), allDeleted, false);
            if (allDeleted)
                ProgressMod::SetProgressValue(deleted++);
            ProgressMod::RefreshProgress();
        }
        rs->Requery();
    }
    rs->CloseRS();
}

void DBClass::DeleteFolder(int32_t folderId, bool& allDeleted)
{
    DebugMod::Proc trace(6122009);
    DeleteFolderContents(folderId, allDeleted);
    if (allDeleted)
        Connection().Execute(QStringLiteral("DELETE FROM Folders WHERE ID=?;"), {folderId}, DAOConst::dbFailOnError);
    else
        GlobalX::ShowInfo(QStringLiteral("Not all items were deleted. One or more of the items in this folder are "
                                         "still in use as ingredients or food items in other documents."),
                          QString());
    MarkDatabaseChanged();
    AppEvents::Instance().AdviseFolderChanged(m_path, folderId);
}

bool DBClass::IsSamplesFolder(int32_t folderId)
{
    DebugMod::Proc trace(6140001);
    WER::Assert(FolderExists2(folderId), QStringLiteral("DBC614087"));
    return MainModule::IsMenuvale() && FolderName(folderId).compare(kSamplesFolder, Qt::CaseInsensitive) == 0;
}
