/*
 * Copies documents from a source database into the open one behind a modal progress window. Import
 * starts a timer, and its first tick calls Run inside the modal loop, which goes through the
 * stages in a fixed order: list the documents of the chosen folders, add what they depend on,
 * create the folders, choose document ids, store. The stages share two id lists that begin with
 * source ids and have their entries replaced by target ids, so anything that looks up the source
 * by those ids has to come first. Cancelling only sets a flag, which the stages and Run test.
 */
#include "import/ImportFromKalorvaneDatabaseProgressDlg.h"

#include "controls/ProgressBarEx.h"
#include "controls/ProgressPane.h"
#include "core/AppEvents.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "import/ImportWindowUI.h"
#include "platform/HandlerGuard.h"
#include "platform/UserControl.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Redraws of a new random id allowed in one renumbering run.
constexpr int kMaxDocIdRedraws = 100;
// From this many listed documents on, the listing reads the source's
// documents and food rows once instead of asking for each document.
constexpr int32_t kReadWholeSourceFrom = 20;
// Events are let through, and the window repainted, after this many
// documents of the listing and of the ids.
constexpr int32_t kListedPerEventPump = 64;

// A numeric text as a 32-bit id; nullopt for anything else.
std::optional<int32_t> SourceIdOfText(const QString& text)
{
    // Parsed as 64 bits so that the range can be tested before narrowing. " 42 " gives 42;
    // "2147483648" is one above the 32-bit maximum and gives nullopt, as do an empty text and
    // "5:42".
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    if (!ok || value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

}  // namespace

const QString ImportFromKalorvaneDatabaseProgressDlg::kModule = QStringLiteral("ImportFromKalorvaneDatabaseProgressDlg");
// Split at "|" in Run. The order has to match the NextTask calls there, since those only move on
// to the next label.
const QString ImportFromKalorvaneDatabaseProgressDlg::kTaskLabels =
    QStringLiteral("Finding document to import|Creating folders|Importing documents");

ImportFromKalorvaneDatabaseProgressDlg::ImportFromKalorvaneDatabaseProgressDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(kModule);
    setWindowTitle(QStringLiteral("Importing"));
    setModal(true);
    // The controls are built elsewhere and only kept here; the two connections below give the
    // timer and the Cancel button their meaning for this window.
    const ImportWindowUI::ProgressControls controls = ImportWindowUI::BuildProgressWindow(this);
    m_progress = controls.progress;
    m_progressBar = controls.progressBar;
    m_cancelCmd = controls.cancelCmd;
    m_timer = controls.timer;
    connect(m_timer, &QTimer::timeout, this, &ImportFromKalorvaneDatabaseProgressDlg::Timer_Timer);
    connect(m_cancelCmd, &QPushButton::clicked, this, &ImportFromKalorvaneDatabaseProgressDlg::CancelCmd_Click);
    GlobalX::ApplyFormStyle(this);
    m_cancelled = false;
}

ImportFromKalorvaneDatabaseProgressDlg::~ImportFromKalorvaneDatabaseProgressDlg() = default;

void ImportFromKalorvaneDatabaseProgressDlg::Start(DBClass& db, std::shared_ptr<MyDatabase> fromdb)
{
    // Only the address is kept, so db has to outlive the window's run. The source is shared, so
    // the caller's own pointer to it stays valid.
    m_db = &db;
    m_fromDB = std::move(fromdb);
    WER::Assert(m_fromDB != nullptr, QStringLiteral("IFKVD878773"));
}

// Gives a readable list for the user, such as "the table DocTabs, the column Documents.MapTo", or
// "" when everything named here is present. Folders.FolderType is not asked for, because
// FolderTypesOf copes with files that lack it.
QString ImportFromKalorvaneDatabaseProgressDlg::MissingInSource(MyDatabase& source)
{
    QStringList missing;
    for (const char* table : {"Properties", "Folders", "Documents", "DocNutrients", "DocMeasures", "DocFoods",
                              "DocGoals", "DocTabs", "DocFoodItemsGridCols"}) {
        if (!GlobalDBFunctions::TableExists(source, QString::fromLatin1(table)))
            missing << QStringLiteral("the table ") + QString::fromLatin1(table);
    }
    // The columns are looked at only when the table exists, since opening the query on a missing
    // table would fail. A missing Documents table is already in the list by then.
    if (GlobalDBFunctions::TableExists(source, QStringLiteral("Documents"))) {
        // The condition is never true, so no rows come back, but the recordset still carries the
        // field names that FieldIndex searches.
        const auto rs = source.OpenRecordset(QStringLiteral("SELECT * FROM Documents WHERE 1=0"), DAOConst::dbOpenSnapshot);
        for (const char* column : {"ID", "FolderID", "BasedOnTemplateID", "Name", "MapTo"}) {
            if (rs->FieldIndex(QString::fromLatin1(column)) < 0)
                missing << QStringLiteral("the column Documents.") + QString::fromLatin1(column);
        }
        rs->CloseRS();
    }
    return missing.join(QStringLiteral(", "));
}

// Finds out how this file records folder types. With a FolderType column each row answers for
// itself; without one, the two special folders are known only by the ids stored in Properties.
ImportFromKalorvaneDatabaseProgressDlg::SourceFolderTypes ImportFromKalorvaneDatabaseProgressDlg::FolderTypesOf(
    MyDatabase& source)
{
    SourceFolderTypes types;
    const auto folders = source.OpenRecordset(QStringLiteral("SELECT * FROM Folders WHERE 1=0"), DAOConst::dbOpenSnapshot);
    types.hasTypeColumn = folders->FieldIndex(QStringLiteral("FolderType")) >= 0;
    folders->CloseRS();
    if (types.hasTypeColumn)
        return types;
    const auto properties = source.OpenRecordset(QStringLiteral("Properties"), DAOConst::dbOpenTable);
    if (!properties->IsEOF()) {
        // Each column may be missing on its own; its value then stays unset and TypeOf skips that
        // comparison.
        if (properties->FieldIndex(QStringLiteral("DeletedItemsfolder")) >= 0)
            types.deletedItems = properties->FValue(QStringLiteral("DeletedItemsfolder"));
        if (properties->FieldIndex(QStringLiteral("TemplatesFolder")) >= 0)
            types.templates = properties->FValue(QStringLiteral("TemplatesFolder"));
    }
    properties->CloseRS();
    return types;
}

// Returns the column's value, or the type worked out from the id. With deletedItems 7 and
// templates 9, folder 7 gives 1, folder 9 gives 2 and folder 12 gives 0.
QVariant ImportFromKalorvaneDatabaseProgressDlg::SourceFolderTypes::TypeOf(int32_t folderId,
                                                                          const QVariant& columnValue) const
{
    if (hasTypeColumn)
        return columnValue;
    // Tested first, so a Properties value of -1 cannot give this id a type; callers see null and
    // treat the folder as not ordinary.
    if (folderId == -1)
        return QVariant();
    if (!deletedItems.isNull() && deletedItems.toInt() == folderId)
        return 1;
    if (!templates.isNull() && templates.toInt() == folderId)
        return 2;
    return 0;
}

// Also called by the folder window before it lists anything, so the user gets the same message at
// either point.
QString ImportFromKalorvaneDatabaseProgressDlg::DamagedSourceRefusal(MyDatabase& source)
{
    const QString missing = MissingInSource(source);
    if (missing.isEmpty())
        return QString();
    return QStringLiteral("Unable to import data.\r\n\r\nThe database '") + GlobalX::GetFileTitle(source.name()) +
           QStringLiteral("' lacks ") + missing + QStringLiteral(". Nothing was imported.");
}

// Returns true when the source was refused and the user has been told, in which case the caller
// must stop.
bool ImportFromKalorvaneDatabaseProgressDlg::RefuseDamagedSource()
{
    const QString refusal = DamagedSourceRefusal(*m_fromDB);
    if (refusal.isEmpty())
        return false;
    ShowFailure(refusal);
    return true;
}

void ImportFromKalorvaneDatabaseProgressDlg::Import(QWidget* f, DBClass& db, std::shared_ptr<MyDatabase> fromdb,
                                                    ImportIdList& fromFolders)
{
    DebugMod::Proc trace(30201001);
    Start(db, std::move(fromdb));
    // Checked again here because the class can be started by a caller that has not looked at the
    // source. On refusal fromFolders is left as it was and no window is shown.
    if (RefuseDamagedSource())
        return;
    m_toFolderId = -1;
    m_callerFolders = &fromFolders;
    // The run works on its own set. FindDependentDocuments may add folders to it and CreateFolders
    // replaces its ids.
    m_folderIds = fromFolders;
    if (f && f != parentWidget())
        setParent(f, windowFlags() | Qt::Dialog);
    // The work starts from the timer so that exec is already running and the window can paint and
    // take clicks while Run lets events through.
    m_timer->start();
    exec();
    // The caller's set is overwritten with the result. After CreateFolders it holds target ids; a
    // run cancelled before that hands back source ids, possibly with added folders.
    fromFolders = m_folderIds;
    m_callerFolders = nullptr;
}

void ImportFromKalorvaneDatabaseProgressDlg::DisableUI()
{
    ImportWindowUI::DisableUI(this);
}

void ImportFromKalorvaneDatabaseProgressDlg::CancelCmd_Click()
{
    if (WER::Terminating())
        return;
    // Does not close the window: Run sees the flag at its next test, skips the remaining stages
    // and hides the window itself.
    m_cancelled = true;
}

void ImportFromKalorvaneDatabaseProgressDlg::closeEvent(QCloseEvent* event)
{
    // Closing the window during the run acts as Cancel; the close goes ahead.
    if (!WER::Terminating())
        m_cancelled = true;
    // Accepting the close ends the modal loop, but exec cannot return while Run is still on the
    // stack, so Import resumes only after Run has finished.
    QDialog::closeEvent(event);
}

void ImportFromKalorvaneDatabaseProgressDlg::Timer_Timer()
{
    // Stopped before the work, because Run lets events through and another tick would start a
    // second run inside the first.
    m_timer->stop();
    HandlerGuard::Run(kModule, QStringLiteral("Timer_Timer"), [this] { Run(); });
}

void ImportFromKalorvaneDatabaseProgressDlg::Run()
{
    DebugMod::Proc trace(30201002);
    GlobalX::SetHourglass(this, true, false);
    // On a large database the first write (the folders') reads the whole
    // file first: that read is listed and made before it, so that the
    // window names it.
    const bool check = ImportWindowUI::ChecksBeforeWrites(*m_db);
    QStringList tasks = kTaskLabels.split(QLatin1Char('|'));
    // With the check the labels become finding, check, folders, documents. Position 1 matches the
    // place of CheckBeforeWrites in the sequence below.
    if (check)
        tasks.insert(1, ImportWindowUI::kCheckTask);
    m_progress->SetTaskLabels(tasks.join(QLatin1Char('|')));
    m_progress->Start();
    DebugMod::SafeDoEvents();
    try {
        FindDocumentsInFolders();
        DebugMod::SafeDoEvents();
        // Events were just let through, so this is where a Cancel pressed during the first listing
        // takes effect. Every later stage is guarded in the same way.
        if (!m_cancelled) {
            FindDependentDocuments();
            m_progress->NextTask();
            DebugMod::SafeDoEvents();
        }
        if (check && !m_cancelled) {
            // The flag is passed as a function so that a long read can notice a Cancel while it is
            // still going on.
            ImportWindowUI::CheckBeforeWrites(*m_db, *m_progressBar, [this] { return m_cancelled; });
            m_progress->NextTask();
            DebugMod::SafeDoEvents();
        }
        // The first stage that writes to the target. It has to follow FindDependentDocuments,
        // which may still add folders.
        if (!m_cancelled)
            CreateFolders();
        if (!m_cancelled) {
            m_progress->NextTask();
            DebugMod::SafeDoEvents();
            AssignNewDocIds();
        }
        // Tested again because AssignNewDocIds returns early on Cancel, leaving a list in which
        // only some ids have been settled; that list must not be stored.
        if (!m_cancelled) {
            NewDocId(QString(), QString(), QDateTime());
            DebugMod::SafeDoEvents();
            m_progress->NextTask();
        }
    } catch (const KvError& e) {
        // Listing, folders and ids write nothing but the folders.
        ReportCopyFailure(e.Description());
    }
    // Reached after success, cancel and a reported failure alike, so the cursor is restored and
    // the window hidden in each case.
    GlobalX::SetHourglass(this, false, false);
    hide();
}

// ---- Listing -------------------------------------------------------------------------

void ImportFromKalorvaneDatabaseProgressDlg::FindDocumentsInFolders()
{
    m_progressBar->setVisible(true);
    m_progressBar->SetMax(m_folderIds.Count());
    // Starts from an empty list, so m_docIds holds only what the chosen folders contribute before
    // the dependencies are added.
    m_docIds.Clear();
    for (int32_t i = 0; i < m_folderIds.Count(); ++i) {
        AddFolderDocuments(m_folderIds.ItemAt(i));
        m_progressBar->Increment();
        if (i % kListedPerEventPump == 0)
            repaint();
    }
    m_progressBar->setVisible(false);
}

void ImportFromKalorvaneDatabaseProgressDlg::AddFolderDocuments(int32_t folderId)
{
    // Grouping by id gives one row per id with its number of records in this folder. The lowest
    // and highest names are fetched along with it to word the warning about duplicates.
    const auto rs = m_fromDB->OpenRecordset(
        QStringLiteral("SELECT ID,Count(ID) AS IDCOUNT,min(Name) AS MINN,max(name) AS MAXN FROM Documents "
                       " WHERE FolderID=") +
            QString::number(folderId) + QStringLiteral(" GROUP BY Id"),
        DAOConst::dbOpenSnapshot);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const int32_t id = rs->FValue(QStringLiteral("ID")).toInt();
        const int32_t n = rs->FValue(QStringLiteral("IDCOUNT")).toInt();
        // Only an id held by a single record is listed; with several there is no telling which one
        // a reference means, so the user is warned and the id is not added here.
        if (n < 2) {
            m_docIds.Add(id, id);
            continue;
        }
        const QString minName = rs->FValue(QStringLiteral("MINN")).toString();
        const QString maxName = rs->FValue(QStringLiteral("MAXN")).toString();
        QString text;
        // Equal lowest and highest names mean that all records share one name, which is then given
        // once. Two records named "Soup" and "Stew" are both named; with three or more differing
        // ones only the count and the id are given, as in "3 documents where id=12".
        if (maxName.compare(minName, Qt::CaseInsensitive) == 0)
            text = QStringLiteral("Unable to import document ") + minName;
        else if (n == 2)
            text = QStringLiteral("Unable to import documents: ") + minName + QStringLiteral(", ") + maxName;
        else
            text = QStringLiteral("Unable to import ") + QString::number(n) + QStringLiteral(" documents where id=") +
                   QString::number(id);
        GlobalX::ShowWarning(text + QStringLiteral("\r\n\r\nDuplicate records detected"));
    }
    rs->CloseRS();
}

void ImportFromKalorvaneDatabaseProgressDlg::FindDependentDocuments()
{
    // Emptied for this run. It collects the documents that are listed only because another one is
    // based on them.
    m_templateIds.emplace();
    m_progressBar->SetMax(m_docIds.Count());
    m_progressBar->setVisible(true);
    const auto properties = m_fromDB->OpenRecordset(QStringLiteral("Properties"), DAOConst::dbOpenTable);
    WER::Assert(!properties->IsEOF(), QStringLiteral("ifkvd878374"));
    // A missing column and a value that is not a number both mean that the source is not
    // published, which turns off every "already in the target" test below.
    const std::optional<int32_t> publishId =
        GlobalDBFunctions::RecordsetFieldExists(*properties, QStringLiteral("PublishID"))
            ? SourceIdOfText(properties->FValue(QStringLiteral("PublishID")).toString())
            : std::nullopt;
    properties->CloseRS();
    const bool published = publishId.has_value();
    // Forms the key under which the target knows this source's foods: with PublishID 5, food 42 is
    // looked up as "5:42".
    const QString publishPrefix = published ? QString::number(*publishId) + QLatin1Char(':') : QString();
    m_sourceDocuments.reset();
    // Decided once, from the number listed so far. The cache covers the whole source, so documents
    // added during the loop are found in it too.
    if (m_docIds.Count() >= kReadWholeSourceFrom)
        ReadSourceDocuments();
    // Count is read anew on each pass, so documents appended below are visited in turn and
    // dependencies are followed to any depth. If 10 contains 20 and 20 is based on 30, visiting 10
    // adds 20 and visiting 20 adds 30. The Has tests keep a circular reference from looping for
    // ever.
    for (int32_t i = 0; i < m_docIds.Count() && !m_cancelled; ++i) {
        const int32_t id = m_docIds.ItemAt(i);
        // An id that has no row in the source, such as a reference to a deleted document, is
        // passed over.
        if (const std::optional<SourceDocument> doc = SourceDocumentOf(id)) {
            WER::Assert(!doc->folder.isNull(), QStringLiteral("IKVW762123"));
            const int32_t folderId = doc->folder.toInt();
            // An ingredient from a folder that was not ticked brings its folder along, so that it
            // has somewhere to go. The folder's other documents are not pulled in, because the
            // folder listing is already over. Documents taken in only as templates do not add
            // their folder.
            if (!m_folderIds.Has(folderId) && !m_templateIds->Has(id))
                m_folderIds.Add(folderId, folderId);
            // Without a template the user is warned and the document's references are not
            // followed.
            if (doc->basedOn.isNull()) {
                GlobalX::ShowWarning(QStringLiteral("Unable to import ") + doc->name + QLatin1Char('.'));
            } else {
                const int32_t t = doc->basedOn.toInt();
                if (!m_docIds.Has(t)) {
                    m_docIds.Add(t, t);
                    m_templateIds->Add(t, t);
                }
                // A MapTo that is empty or not a number refers to no source document and is
                // ignored. In a published source a food the target already has under the prefixed
                // key is not copied again.
                if (const auto m = SourceIdOfText(doc->mapTo); m && !m_docIds.Has(*m)) {
                    if (!(published && m_db->FoodExists(publishPrefix + doc->mapTo.trimmed())))
                        m_docIds.Add(*m, *m);
                }
                for (const QString& foodText : doc->foods) {
                    const auto food = SourceIdOfText(foodText);
                    if (!food || m_docIds.Has(*food))
                        continue;
                    // For ingredients a second match counts as well: a target document with the
                    // same id and name. In an unpublished source neither test applies, and each
                    // ingredient not yet listed is added.
                    if (published && (m_db->FoodExists(publishPrefix + foodText.trimmed()) ||
                                      IsSameDocumentInTarget(*food)))
                        continue;
                    m_docIds.Add(*food, *food);
                }
            }
        }
        m_progressBar->Increment();
        if (i % kListedPerEventPump == 0)
            DebugMod::SafeDoEvents();
    }
    // The cache may hold every document of the source, so it is released as soon as the listing no
    // longer needs it.
    m_sourceDocuments.reset();
    m_progressBar->setVisible(false);
}

std::optional<ImportFromKalorvaneDatabaseProgressDlg::SourceDocument>
ImportFromKalorvaneDatabaseProgressDlg::SourceDocumentOf(int32_t id)
{
    // Once the whole source has been read, a miss here is final and the file is not asked again.
    // Both routes give the same fields, so the caller need not know which one was used.
    if (m_sourceDocuments) {
        const auto found = m_sourceDocuments->constFind(id);
        if (found == m_sourceDocuments->cend())
            return std::nullopt;
        return *found;
    }
    const auto doc = m_fromDB->OpenRecordset(QStringLiteral("SELECT * FROM Documents WHERE ID=?"),
                                             DAOConst::dbOpenSnapshot, false, {id});
    std::optional<SourceDocument> read;
    if (!doc->IsEOF()) {
        read.emplace();
        read->folder = doc->FValue(QStringLiteral("FolderID"));
        read->basedOn = doc->FValue(QStringLiteral("BasedOnTemplateID"));
        read->name = doc->FValue(QStringLiteral("Name")).toString();
        read->mapTo = doc->FValue(QStringLiteral("MapTo")).toString();
        // Rows with a FoodDSId are left out; only the remaining FoodID values are treated as ids
        // of documents in this source.
        const auto foods = m_fromDB->OpenRecordset(
            QStringLiteral("SELECT * FROM DocFoods WHERE ID=? AND FoodDSId IS NULL"), DAOConst::dbOpenSnapshot, false,
            {id});
        for (; !foods->IsEOF(); foods->MoveNext())
            read->foods << foods->FValue(QStringLiteral("FoodID")).toString();
        foods->CloseRS();
    }
    doc->CloseRS();
    return read;
}

void ImportFromKalorvaneDatabaseProgressDlg::ReadSourceDocuments()
{
    QHash<int32_t, SourceDocument> documents;
    const auto docs = m_fromDB->OpenRecordset(
        QStringLiteral("SELECT ID, FolderID, BasedOnTemplateID, Name, MapTo FROM Documents"), DAOConst::dbOpenSnapshot);
    for (; !docs->IsEOF(); docs->MoveNext()) {
        // Fields are read by position, so the indexes 0 to 4 have to stay in step with the column
        // order of the SELECT.
        const QVariant id = docs->FieldValue(0);
        // The first record read for an id is kept and later ones are ignored; rows without an id
        // cannot be referred to and are dropped.
        if (id.isNull() || documents.contains(id.toInt()))
            continue;
        SourceDocument& doc = documents[id.toInt()];
        doc.folder = docs->FieldValue(1);
        doc.basedOn = docs->FieldValue(2);
        doc.name = docs->FieldValue(3).toString();
        doc.mapTo = docs->FieldValue(4).toString();
    }
    docs->CloseRS();
    const auto foods = m_fromDB->OpenRecordset(QStringLiteral("SELECT ID, FoodID FROM DocFoods WHERE FoodDSId IS NULL"),
                                               DAOConst::dbOpenSnapshot);
    for (; !foods->IsEOF(); foods->MoveNext()) {
        const QVariant id = foods->FieldValue(0);
        if (id.isNull())
            continue;
        const auto doc = documents.find(id.toInt());
        // Ingredient rows whose document does not exist are dropped. They must not create an
        // entry, or SourceDocumentOf would report a document that is not there.
        if (doc != documents.end())
            doc->foods << foods->FieldValue(1).toString();
    }
    foods->CloseRS();
    // Set only after both reads have succeeded, so an error part-way leaves no half-filled cache
    // to be taken for the whole source.
    m_sourceDocuments = std::move(documents);
}

// A published source's ingredient counts as present in the target when the
// target document of that id has the source document's name, ignoring case
bool ImportFromKalorvaneDatabaseProgressDlg::IsSameDocumentInTarget(int32_t id)
{
    // Asked first, so names are compared only when the target really has a document of that id.
    if (!TargetHasDocument(id))
        return false;
    QString name;
    const auto rs = m_fromDB->OpenRecordset(QStringLiteral("SELECT Name FROM Documents WHERE ID=?"),
                                            DAOConst::dbOpenSnapshot, false, {id});
    if (!rs->IsEOF())
        name = rs->FValue(QStringLiteral("Name")).toString();
    rs->CloseRS();
    // An empty name never counts as a match, which also covers an id missing from the source; the
    // ingredient is then copied.
    return !name.isEmpty() && name.compare(m_db->DocName(id), Qt::CaseInsensitive) == 0;
}

// ---- Folders and ids -----------------------------------------------------------------

void ImportFromKalorvaneDatabaseProgressDlg::CreateFolders()
{
    // One snapshot of all source folders serves every lookup in the loop. The lookups use source
    // ids, so each entry has to be read before its new id is stored.
    const auto rs = m_fromDB->OpenRecordset(QStringLiteral("SELECT ID,Name  FROM Folders; "), DAOConst::dbOpenSnapshot);
    m_progressBar->SetMax(m_folderIds.Count());
    m_progressBar->setVisible(true);
    for (int32_t i = 0; i < m_folderIds.Count(); ++i) {
        rs->FindFirst(QStringLiteral("ID=") + QString::number(m_folderIds.ItemAt(i)));
        // Each listed folder must exist in the source; a document pointing to a missing folder
        // would otherwise give a new folder the wrong name.
        WER::Assert(!rs->NoMatch(), QStringLiteral("IFKV87872"));
        QString newName;
        int32_t newId = -1;
        m_db->FolderAddNew(newName, newId, rs->FValue(QStringLiteral("Name")).toString(), false);
        // Set inside the loop, right after the first folder is added, so a failure on a later one
        // still leaves it recorded that the target was changed.
        m_foldersMade = true;
        // Replaced in place, so positions keep their meaning: source folders 3 and 8 that become
        // 101 and 102 are found at positions 0 and 1.
        m_folderIds.SetItemAt(i, newId);
        m_progressBar->Increment();
        repaint();
    }
    rs->CloseRS();
    // Sent once after the loop, so listeners do not refresh for each single folder.
    AppEvents::Instance().AdviseFolderChanged(m_db->databasepath(), 0);
    m_progressBar->setVisible(false);
}

// Asked of the file itself: the database's kept document lookup may not yet
// see documents that other code added since it was opened.
bool ImportFromKalorvaneDatabaseProgressDlg::TargetHasDocument(int32_t id)
{
    const auto rs = m_db->DB()->OpenRecordset(QStringLiteral("SELECT ID FROM Documents WHERE ID=?"),
                                              DAOConst::dbOpenSnapshot, false, {id});
    const bool found = !rs->IsEOF();
    rs->CloseRS();
    return found;
}

void ImportFromKalorvaneDatabaseProgressDlg::AssignNewDocIds()
{
    m_progressBar->SetMax(m_docIds.Count());
    m_progressBar->setVisible(true);
    // The target's ids, read once.
    QSet<int32_t> taken;
    const auto ids = m_db->DB()->OpenRecordset(QStringLiteral("SELECT ID FROM Documents"), DAOConst::dbOpenSnapshot);
    for (; !ids->IsEOF(); ids->MoveNext())
        if (!ids->FieldValue(0).isNull())
            taken.insert(ids->FieldValue(0).toInt());
    ids->CloseRS();
    // Ids settled in this run. They are not in the target yet, so taken alone would not stop two
    // copied documents from getting the same one.
    QSet<int32_t> given;
    int redraws = 0;
    for (int32_t i = 0; i < m_docIds.Count(); ++i) {
        const int32_t old = m_docIds.ItemAt(i);
        // A source id that is free in the target is kept. With 10 taken and 10 and 20 listed, 10
        // gets a random id and 20 stays. Should that random id happen to be 20, given makes the
        // second document draw a new one as well.
        if (!taken.contains(old) && !given.contains(old)) {
            given.insert(old);
        } else {
            int32_t fresh = GlobalX::NewRandomId();
            while (taken.contains(fresh) || given.contains(fresh)) {
                DebugMod::WriteLog(QStringLiteral("Warning: A non unique Document ID was generated (") +
                                       QString::number(fresh) + QStringLiteral(")."),
                                   false, false);
                fresh = GlobalX::NewRandomId();
                ++redraws;
                // The count runs over the whole list, not per document. The hundredth redraw trips
                // the assertion, so a generator that keeps repeating itself cannot hang the
                // import.
                WER::Assert(redraws < kMaxDocIdRedraws, QStringLiteral("DC89798797"));
            }
            m_docIds.SetItemAt(i, fresh);
            // Zero must not become a document's id, and neither set above would reject it.
            WER::Assert(m_docIds.ItemAt(i) != 0, QStringLiteral("IFD71616238261"));
            given.insert(fresh);
            if (i % 100 == 0)
                DebugMod::SafeDoEvents();
            // Leaves the list part old ids, part new. That does no harm to the target, as nothing
            // is written here and Run tests the flag before going on.
            if (m_cancelled) {
                m_progressBar->setVisible(false);
                return;
            }
        }
        m_progressBar->Increment();
        repaint();
    }
    m_progressBar->setVisible(false);
}
