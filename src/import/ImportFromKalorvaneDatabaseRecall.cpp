// The imports that never show the window: one document for the food-items
// grid, and the interviews of a 24-hour-recall database.

#include "import/ImportFromKalorvaneDatabaseProgressDlg.h"

#include "controls/ProgressPane.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"

// The opener receives a factory, not a window: each call of it builds a new object, without a
// parent, so no list or flag of one import reaches the next.
void ImportFromKalorvaneDatabaseProgressDlg::Register()
{
    DocumentImportOpener::Set([] { return std::make_unique<ImportFromKalorvaneDatabaseProgressDlg>(); });
}

// Seeds the list with the one document, lets FindDependentDocuments extend it, then has
// AssignNewDocIds and NewDocId number and copy whatever is listed. The result is read back from
// the same list under the source id.
int32_t ImportFromKalorvaneDatabaseProgressDlg::ImportDoc(QWidget* /*f*/, DBClass& db, std::shared_ptr<MyDatabase> fromdb,
                                                          int32_t docid, int32_t folderid)
{
    DebugMod::Proc trace(30203001);
    Start(db, std::move(fromdb));
    // -1 is the value m_toFolderId starts with, so the caller has to name a real folder.
    WER::Assert(folderid != -1, QStringLiteral("IFD939283"));
    if (RefuseDamagedSource())
        return 0;
    m_docIds.Clear();
    // Key and item are both the source id at this point; the item is what later becomes the id in
    // the target.
    m_docIds.Add(docid, docid);
    m_folderIds.Clear();
    m_toFolderId = folderid;
    GlobalX::SetHourglass(this, true, false);
    m_progress->SetTaskLabels(kTaskLabels);
    m_progress->Start();
    DebugMod::SafeDoEvents();
    bool copied = false;
    try {
        // The cancel flag is tested again before each step, because SafeDoEvents lets pending
        // events run in between.
        if (!m_cancelled) {
            FindDependentDocuments();
            m_progress->NextTask();
            DebugMod::SafeDoEvents();
        }
        if (!m_cancelled) {
            m_progress->NextTask();
            DebugMod::SafeDoEvents();
            AssignNewDocIds();
        }
        if (!m_cancelled) {
            // An empty folder name, an empty guid and an invalid date mean that none of the recall
            // values apply to this copy.
            copied = NewDocId(QString(), QString(), QDateTime());
            DebugMod::SafeDoEvents();
            m_progress->NextTask();
        }
    } catch (const KvError& e) {
        // The failure does not leave the method: copied is still false, so the cleanup below runs
        // and 0 is returned.
        ReportCopyFailure(e.Description());
    }
    GlobalX::SetHourglass(this, false, false);
    hide();
    // The lookup is valid because docid was added as a key above and a key keeps its entry.
    return copied ? m_docIds.Item(docid) : 0;
}

bool ImportFromKalorvaneDatabaseProgressDlg::Import24HourRecall(DBClass& db, std::shared_ptr<MyDatabase> fromdb,
                                                                const QString& dbguid, const QString& copytofoldername,
                                                                const QDateTime& datecreatedoverride)
{
    DebugMod::Proc trace(30204001);
    return RunRecall(db, std::move(fromdb), dbguid, copytofoldername, datecreatedoverride, true);
}

bool ImportFromKalorvaneDatabaseProgressDlg::Import24HourRecall0(DBClass& db, std::shared_ptr<MyDatabase> fromdb,
                                                                 const QString& dbguid, const QString& copytofoldername,
                                                                 const QDateTime& datecreatedoverride)
{
    DebugMod::Proc trace(30204002);
    return RunRecall(db, std::move(fromdb), dbguid, copytofoldername, datecreatedoverride, false);
}

// Shared run of both recall imports. It works without the progress pane or the timer, and the two
// differ just in checkUserName.
bool ImportFromKalorvaneDatabaseProgressDlg::RunRecall(DBClass& db, std::shared_ptr<MyDatabase> fromdb,
                                                       const QString& dbguid, const QString& copytofoldername,
                                                       const QDateTime& datecreatedoverride, bool checkUserName)
{
    Start(db, std::move(fromdb));
    if (RefuseDamagedSource())
        return false;
    try {
        SelectRecallDocuments();
        // The name is taken from the source before the copy and compared with the target after it.
        const QString sourceUserName = checkUserName ? SourceUserName() : QString();
        AssignNewDocIds();
        if (!NewDocId(copytofoldername, dbguid, datecreatedoverride))
            return false;
        // This has to follow the copy, since it finds the interview in the target by dbguid.
        if (checkUserName)
            CheckUserName(dbguid, sourceUserName);
    } catch (const KvError& e) {
        ReportCopyFailure(e.Description());
        return false;
    }
    return true;
}

// Fills m_docIds with the interviews, each id mapped to itself until new ids are assigned.
void ImportFromKalorvaneDatabaseProgressDlg::SelectRecallDocuments()
{
    m_docIds.Clear();
    // Where the source keeps its special folders by id, those ids stand in
    // for their folder types.
    const auto types = FolderTypesOf(*m_fromDB);
    // A Null id becomes -1, because comparing with Null in SQL is never true and would drop every
    // row. The query excludes folder -1 anyway, so the substitute removes nothing more.
    QVariantList special;
    for (const QVariant& id : {types.deletedItems, types.templates})
        special << (id.isNull() ? QVariant(-1) : id);
    // Both forms want documents of ordinary folders and pass over folders whose name begins with
    // an underscore, such as _Old.
    auto rs = types.hasTypeColumn
                  ? m_fromDB->OpenRecordset(QStringLiteral("SELECT d.ID AS ID FROM Documents d, Folders f WHERE d.FolderID "
                                                           "=f.ID AND f!FolderType=0 and NOT f!Name LIKE \"_*\"; "),
                                            DAOConst::dbOpenDynaset)
                  : m_fromDB->OpenRecordset(QStringLiteral("SELECT d.ID AS ID FROM Documents d, Folders f WHERE d.FolderID "
                                                           "=f.ID AND f!ID<>-1 AND f!ID<>? AND f!ID<>? and NOT f!Name LIKE "
                                                           "\"_*\"; "),
                                            DAOConst::dbOpenDynaset, false, special);
    // When no document lies in such a folder, every document of the source is taken, whatever its
    // folder.
    if (rs->IsEOF()) {
        rs->CloseRS();
        rs = m_fromDB->OpenRecordset(QStringLiteral("SELECT ID FROM Documents;"), DAOConst::dbOpenDynaset);
    }
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const int32_t id = rs->FValue(QStringLiteral("ID")).toInt();
        m_docIds.Add(id, id);
    }
    rs->CloseRS();
}

// Looks first for a document whose name ends in ::original, then for one with the fixed recall
// name. The result is empty when neither exists.
QString ImportFromKalorvaneDatabaseProgressDlg::SourceUserName()
{
    auto rs = m_fromDB->OpenRecordset(QStringLiteral("SELECT * FROM Documents WHERE Name LIKE '*::original'"),
                                      DAOConst::dbOpenDynaset);
    if (rs->IsEOF()) {
        rs->CloseRS();
        rs = m_fromDB->OpenRecordset(QStringLiteral("SELECT * FROM Documents WHERE Name = ?"), DAOConst::dbOpenDynaset,
                                     false, {QStringLiteral("$24 hour recall$")});
    }
    QString name;
    // A source may have no UserName column. SELECT * still succeeds then, and the index test keeps
    // the missing field from being read.
    if (!rs->IsEOF() && rs->FieldIndex(QStringLiteral("UserName")) >= 0)
        name = rs->FValue(QStringLiteral("UserName")).toString();
    rs->CloseRS();
    return name;
}

// Compares the first target document carrying dbguid as its description with the source's name.
// Case is ignored, so ANNA equals anna; a real difference shows the target's name, and no matching
// row shows nothing.
void ImportFromKalorvaneDatabaseProgressDlg::CheckUserName(const QString& dbguid, const QString& sourceUserName)
{
    const auto rs = m_db->DB()->OpenRecordset(QStringLiteral("SELECT UserName FROM Documents WHERE Description=?"),
                                              DAOConst::dbOpenDynaset, false, {dbguid});
    if (!rs->IsEOF()) {
        const QString userName = rs->FValue(QStringLiteral("UserName")).toString();
        if (userName.compare(sourceUserName, Qt::CaseInsensitive) != 0)
            GlobalX::ShowInfo(QStringLiteral("username:") + userName);
    }
    rs->CloseRS();
}
