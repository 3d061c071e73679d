// The copy of an import: every listed document with the rows of its child
// tables, in one transaction of the target.

#include "import/ImportFromKalorvaneDatabaseProgressDlg.h"
#include "import/ImportTargetRow.h"

#include "controls/ProgressBarEx.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"

namespace {

// One pass of the copy. The key column holds the document's id: CopyTable selects source rows by
// it and CopyRow writes the new id into it.
struct CopyPass {
    const char* table;
    const char* keyColumn;
    // Copied only when the source has the table (and, for the mappings, the target too).
    bool optionalInSource;
    // Where this is set, a target without the table passes over it quietly; otherwise CopyTable
    // goes on to prepare the insert.
    bool needsTargetTable;
};

// The tables of a document, in the order they are copied.
constexpr CopyPass kCopyPasses[] = {
    {"Documents", "ID", false, false},
    {"DocNutrients", "ID", false, false},
    {"DocOverrideMappings", "DocID", true, true},
    {"DocMeasures", "ID", false, false},
    {"DocFoods", "ID", false, false},
    {"DocNutLabelDefs", "DocID", true, false},
    {"DocCharacterisingIngredients", "DocID", true, false},
    {"DocGoals", "ID", false, false},
    {"DocTabs", "ID", false, false},
    {"DocFoodItemsGridCols", "ID", false, false},
    // The diet history's checklist, kept by the databases that hold one.
    {"DocChecklistNodesC", "DocID", true, true},
};
// These numbers are 1-based positions in kCopyPasses, so DocFoods, the fifth row, is 5. Inserting
// or moving a row there means renumbering them, or the special handling lands on another table.
constexpr int kDocumentsPass = 1;
constexpr int kMappingsPass = 3;
constexpr int kFoodsPass = 5;
constexpr int kCharacterisingPass = 7;
constexpr int kGridColsPass = 10;
// Below this many documents the copy reads their rows through an id list.
constexpr int32_t kIdListLimit = 20;
// Events are let through after this many source rows: often enough for
// Cancel and the bar to answer at once, seldom enough to cost nothing.
constexpr int32_t kCopyRowsPerEventPump = 64;
const QString kRecallCopyTemplate = QStringLiteral("24 hour recall");

const CopyPass& CopyPassOf(int pass) { return kCopyPasses[pass - 1]; }

bool CopyHasField(MyRecordset& rs, const QString& name) { return rs.FieldIndex(name) >= 0; }

QString CopyTextOf(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

}  // namespace

// Turns a food key of the source into one that holds in the target. With dsId 7, "345" becomes
// "7:345"; with dsId -1 and document 345 mapped to 9001 it becomes "9001". An empty key, or one
// that already names its data source such as "12:345", comes back unchanged.
QString ImportFromKalorvaneDatabaseProgressDlg::MapFoodKey(int32_t dsId, const QString& foodKey) const
{
    if (foodKey.isEmpty())
        return QString();
    if (foodKey.contains(QLatin1Char(':')))
        return foodKey;
    // With a publish id a bare number is taken as a food of that data source, so it needs no entry
    // in m_docIds.
    if (dsId != -1)
        return QString::number(dsId) + QLatin1Char(':') + foodKey;
    bool numeric = false;
    const int32_t id = foodKey.trimmed().toInt(&numeric);
    // A reference to a document that is not being imported would point at
    // whatever the target holds under that id: the copy stops instead.
    if (!numeric || !m_docIds.Has(id))
        Err::Raise(ErrNo::InvalidCall, kModule,
                   QStringLiteral("The food '") + foodKey + QStringLiteral("' names no document being imported"));
    return QString::number(m_docIds.Item(id));
}

int32_t ImportFromKalorvaneDatabaseProgressDlg::RecallFolderId(const QString& copytofoldername)
{
    // No folder name gives folder id 0, and nothing is looked up or made.
    if (copytofoldername.isEmpty())
        return 0;
    // A name longer than the folder name field is cut to it before the
    // folder is made or looked up, so both find the same folder.
    const auto folders = m_db->DB()->OpenRecordset(QStringLiteral("SELECT Name FROM Folders WHERE 1=0"),
                                                   DAOConst::dbOpenSnapshot);
    // The query matches no row on purpose; only the declared size of the field is wanted.
    const int size = folders->Fields().Item(0).Size();
    folders->CloseRS();
    const QString name = copytofoldername.trimmed().left(size);
    if (!m_db->FolderExists(name)) {
        QString newName;
        int32_t newId = -1;
        // NewDocId calls this before BeginTrans, so a later rollback does not remove the folder.
        // The flag lets the failure message say so.
        m_db->FolderAddNew(newName, newId, name, true);
        m_foldersMade = true;
        return newId;
    }
    const int32_t id = m_db->FolderIdFromName(name);
    WER::Assert(id != -1, QStringLiteral("IMD98439483284"));
    return id;
}

// Runs the whole copy: settles the folder, opens the transaction, works through the passes, then
// commits, or rolls back on a cancel or a KvError. The result is true only after a commit.
// m_docIds must already map source ids to new ids, since every pass selects and renumbers its rows
// by it.
bool ImportFromKalorvaneDatabaseProgressDlg::NewDocId(const QString& copytofoldername, const QString& dbguid,
                                                      const QDateTime& datecreatedoverride)
{
    DebugMod::Proc trace(30202001);
    m_copied = false;
    m_recallFolderId = RecallFolderId(copytofoldername);
    m_dbguid = dbguid;
    m_dateCreated = datecreatedoverride;
    // Cleared so that a second run does not pass over documents left out by the first, and so that
    // a failure before the first pass names no table.
    m_leftOut.clear();
    m_currentTable.clear();
    m_currentDocument = 0;
    DebugMod::SafeDoEvents();
    m_progressBar->setVisible(true);
    m_db->BeginTrans();
    try {
        const auto properties = m_fromDB->OpenRecordset(QStringLiteral("Properties"), DAOConst::dbOpenTable);
        // Stays -1 when the source has no properties row, no such column or a null in it;
        // MapFoodKey then treats bare numbers as document ids.
        m_publishId = -1;
        if (!properties->IsEOF() && CopyHasField(*properties, QStringLiteral("PublishID")) &&
            !properties->FValue(QStringLiteral("PublishID")).isNull())
            m_publishId = GlobalDBFunctions::ReadLngField(properties->Fields().Item(QStringLiteral("PublishID")), -1);
        properties->CloseRS();

        // 1 to 19 documents give an IN list. With 20 or more the list stays empty and CopyTable
        // reads whole tables, filtering by m_docIds; with none it also stays empty, which avoids
        // an invalid "IN ()".
        QStringList ids;
        if (m_docIds.Count() >= 1 && m_docIds.Count() < kIdListLimit) {
            for (int32_t i = 0; i < m_docIds.Count(); ++i)
                ids << QString::number(m_docIds.KeyAt(i));
        }
        m_idList = ids.join(QLatin1Char(','));

        // Only an estimate for the bar: it counts whole tables even when an id list will read
        // fewer rows, and leaves the other tables out.
        int32_t rows = 0;
        for (const char* table : {"Documents", "DocFoods", "DocNutrients", "DocFoodItemsGridCols"}) {
            const auto count = m_fromDB->OpenRecordset(QStringLiteral("SELECT Count(*) FROM ") + QString::fromLatin1(table),
                                                       DAOConst::dbOpenSnapshot);
            rows += count->FieldValue(0).toInt();
            count->CloseRS();
        }
        m_progressBar->SetMax(rows + 100);
        m_progressBar->SetValue(0);

        // Documents has to be the first pass, because it fills m_leftOut, which the later passes
        // consult before copying child rows.
        for (int pass = 1; pass <= static_cast<int>(std::size(kCopyPasses)); ++pass) {
            CopyTable(pass);
            m_progressBar->Increment();
            if (pass <= kFoodsPass)
                DebugMod::SafeDoEvents();
        }
        m_progressBar->Increment();
        if (m_cancelled) {
            m_db->Rollback(false);
        } else {
            m_db->CommitTrans();
            m_copied = true;
        }
    } catch (const KvError& e) {
        // Rolled back before the message is shown, so the transaction is not held open while the
        // user reads it.
        m_db->Rollback(true);
        ReportCopyFailure(e.Description());
    }
    // Done after a commit, a cancel and a failure alike.
    m_db->EmptyCache();
    m_progressBar->setVisible(false);
    update();
    return m_copied;
}

void ImportFromKalorvaneDatabaseProgressDlg::CopyTable(int pass)
{
    const CopyPass& copy = CopyPassOf(pass);
    const QString table = QString::fromLatin1(copy.table);
    const QString keyColumn = QString::fromLatin1(copy.keyColumn);
    if (copy.optionalInSource && !GlobalDBFunctions::TableExists(*m_fromDB, table))
        return;
    if (copy.needsTargetTable && !GlobalDBFunctions::TableExists(*m_db->DB(), table))
        return;
    m_currentTable = table;
    const QString sourceSql = m_idList.isEmpty() ? QStringLiteral("SELECT * FROM ") + table
                                                 : QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") +
                                                       keyColumn + QStringLiteral(" IN (") + m_idList + QStringLiteral(");");
    const auto source = m_fromDB->OpenRecordset(sourceSql, DAOConst::dbOpenSnapshot);
    // Each row goes in through one INSERT the target keeps prepared.
    ImportTargetRow target;
    target.Init(*m_db->DB(), table, *source);
    const int keyField = source->FieldIndex(keyColumn);
    // This pass restarts the bar with its own row count as the maximum, replacing the estimate
    // made in NewDocId.
    if (pass == kCharacterisingPass) {
        m_progressBar->SetMax(GlobalDBFunctions::GetRecordCount(*source));
        m_progressBar->SetValue(0);
    }
    int32_t rowsRead = 0;
    int32_t unshown = 0;  // rows read since the bar last moved
    for (; !source->IsEOF(); source->MoveNext()) {
        if (m_rowObserver)
            m_rowObserver(pass);
        // Leaves this pass only. The passes that follow still open their tables but stop at their
        // first row, and NewDocId then rolls everything back.
        if (m_cancelled)
            break;
        // If the source lacks the key column the key is null, and no row of the table is copied.
        const QVariant key = keyField < 0 ? QVariant() : source->FieldValue(keyField);
        const int32_t sourceId = key.toInt();
        // Rows of a document that is not copied would stand in the target
        // with no document.
        if (!key.isNull() && m_docIds.Has(sourceId) && !(pass != kDocumentsPass && m_leftOut.contains(sourceId))) {
            // Set before CopyRow, because ApplyDocumentRules looks this id up among the templates
            // and a failure message quotes it.
            m_currentDocument = sourceId;
            CopyRow(pass, *source, target, m_docIds.Item(sourceId));
        }
        ++unshown;
        // Rows that are passed over count too. With 130 rows the bar moves by 64 twice, and the 2
        // left over are added after the loop.
        if (++rowsRead % kCopyRowsPerEventPump == 0) {
            m_progressBar->SetValue(m_progressBar->value() + unshown);
            unshown = 0;
            if (pass != kGridColsPass)
                DebugMod::SafeDoEvents();
        }
    }
    m_progressBar->SetValue(m_progressBar->value() + unshown);
    source->CloseRS();
    if (pass == kGridColsPass)
        m_db->FixDocFoodItemsGridColsBug(false);
}

void ImportFromKalorvaneDatabaseProgressDlg::CopyRow(int pass, MyRecordset& source, ImportTargetRow& target,
                                                     int32_t newId)
{
    const CopyPass& copy = CopyPassOf(pass);
    // The source row is taken whole first and the changed fields are set over it, so this has to
    // stay ahead of every Set.
    target.Take(source);
    if (pass == kMappingsPass && target.Has(QStringLiteral("MapFoodID")))
        target.SetText(QStringLiteral("MapFoodID"),
                       MapFoodKey(m_publishId, CopyTextOf(source.FValue(QStringLiteral("MapFoodID")))));
    target.Set(QString::fromLatin1(copy.keyColumn), newId);
    if (pass == kDocumentsPass) {
        // A document based on no template is not inserted. Its id goes into m_leftOut so that
        // CopyTable drops its nutrients, foods and other child rows as well.
        if (source.FValue(QStringLiteral("BasedOnTemplateID")).isNull()) {
            GlobalX::ShowWarning(QStringLiteral("Unable to import ") + CopyTextOf(source.FValue(QStringLiteral("Name"))) +
                                 QLatin1Char('.'));
            m_leftOut.insert(m_currentDocument);
            return;
        }
        ApplyDocumentRules(source, target);
    }
    // Food rows have their own insert, which gives up a single row on a KvError; in the other
    // tables such an error ends the copy.
    if (pass == kFoodsPass) {
        RewriteFoodRow(target);
        SaveFoodRow(target);
        return;
    }
    target.Insert(*m_db->DB());
}

void ImportFromKalorvaneDatabaseProgressDlg::ApplyDocumentRules(MyRecordset& source, ImportTargetRow& target)
{
    // Without a set of template ids, all documents go to the one recall folder, on the recall
    // template, and are named from their source ids: "A" and "B" give "A:B", and two empty ids
    // give the invalid mark plus m_dbguid.
    if (!m_templateIds) {
        target.Set(QStringLiteral("FolderID"), m_recallFolderId);
        target.Set(QStringLiteral("BasedOnTemplateID"), m_db->docid(kRecallCopyTemplate, m_db->templatesfolderid()));
        const QString sourceId = target.Text(QStringLiteral("SourceID"));
        const QString sourceId2 = target.Text(QStringLiteral("SourceID2"));
        const QString name = sourceId.isEmpty() && sourceId2.isEmpty()
                                 ? QStringLiteral("::invalid::") + m_dbguid
                                 : sourceId + QLatin1Char(':') + sourceId2;
        target.SetText(QStringLiteral("Name"), name);
        if (m_dateCreated.isValid())
            target.Set(QStringLiteral("DateCreated"), m_dateCreated);
    } else {
        // A template copied in the same run is followed to its new id; any other template id is
        // kept as it is.
        const int32_t templateId = source.FValue(QStringLiteral("BasedOnTemplateID")).toInt();
        target.Set(QStringLiteral("BasedOnTemplateID"),
                   m_docIds.Has(templateId) ? QVariant(m_docIds.Item(templateId)) : QVariant(templateId));
        if (m_templateIds->Has(m_currentDocument)) {
            // A copied template called "Lunch" becomes "_Lunch", or "_Lunch (1)", "_Lunch (2)" and
            // so on until the templates folder has no document of that name.
            const QString baseName = QLatin1Char('_') + target.Text(QStringLiteral("Name"));
            QString name = baseName;
            for (int n = 1; m_db->docid(name, m_db->templatesfolderid()) != -1; ++n)
                name = baseName + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')');
            target.SetText(QStringLiteral("Name"), name);
            target.Set(QStringLiteral("FolderID"), m_db->templatesfolderid());
        } else {
            const QVariant folder = target.Value(QStringLiteral("FolderID"));
            WER::Assert(!folder.isNull(), QStringLiteral("IKVW8787237"));
            const int32_t sourceFolder = folder.toInt();
            // A folder without a mapping keeps its number. The chosen target folder is applied
            // last and wins: folder 12 mapped to 40 ends as 40 when m_toFolderId is -1, and as 55
            // when it is 55.
            if (m_folderIds.Has(sourceFolder))
                target.Set(QStringLiteral("FolderID"), m_folderIds.Item(sourceFolder));
            if (m_toFolderId != -1)
                target.Set(QStringLiteral("FolderID"), m_toFolderId);
        }
    }
    if (!m_dbguid.isEmpty())
        target.SetText(QStringLiteral("Description"), m_dbguid);
    // Trimmed first, so that a value of blanks counts as empty instead of gaining a data source
    // prefix or stopping the copy.
    target.SetText(QStringLiteral("MapTo"),
                   MapFoodKey(m_publishId, CopyTextOf(source.FValue(QStringLiteral("MapTo"))).trimmed()));
    // The copy does not inherit the source document's publishing state.
    for (const char* cleared : {"cobj", "lastpublishRevisionNo"})
        target.Set(QString::fromLatin1(cleared), QVariant());
    for (const char* flag : {"IsPublished", "IsIncrementalPublish"})
        target.Set(QString::fromLatin1(flag), false);
    if (target.Has(QStringLiteral("TemplateRanking")) && target.Value(QStringLiteral("TemplateRanking")).isNull())
        target.Set(QStringLiteral("TemplateRanking"), 1);
}

void ImportFromKalorvaneDatabaseProgressDlg::RewriteFoodRow(ImportTargetRow& target)
{
    const QVariant dataSource = target.Value(QStringLiteral("FoodDSId"));
    const QVariant food = target.Value(QStringLiteral("FoodID"));
    // Only a row with a food and no data source needs rewriting; one that names its data source is
    // already complete.
    if (!dataSource.isNull() || food.isNull())
        return;
    // With publish id 7, food 345 is stored as data source 7, food 345. With -1 and document 345
    // mapped to 9001, the data source is null and the food 9001. An error raised here is outside
    // the catch in SaveFoodRow, so it ends the copy.
    const QString key = MapFoodKey(m_publishId, food.toString());
    if (GlobalX::IsDataSourceFoodId(key))
        target.Set(QStringLiteral("FoodDSId"), GlobalX::GetDataSourceIdPart(key));
    else
        target.Set(QStringLiteral("FoodDSId"), QVariant());
    target.Set(QStringLiteral("FoodID"), GlobalX::GetFoodIdPart(key));
}

void ImportFromKalorvaneDatabaseProgressDlg::SaveFoodRow(ImportTargetRow& target)
{
    try {
        target.Insert(*m_db->DB());
    } catch (const KvError& e) {
        // The row is left out and the copy goes on.
        GlobalX::ShowErrorWithDetail(QStringLiteral("Unable to import all documents (") + e.Description() +
                                         QLatin1Char(')'),
                                     QString(), QString());
    }
}

void ImportFromKalorvaneDatabaseProgressDlg::ReportCopyFailure(const QString& description)
{
    QString where;
    // The table is the last pass begun. The document is the last one whose row was handed to
    // CopyRow, possibly in an earlier pass, or 0 when there was none.
    if (!m_currentTable.isEmpty())
        where = QStringLiteral(" The copy stopped in the table ") + m_currentTable +
                QStringLiteral(" at the source document ") + QString::number(m_currentDocument) + QLatin1Char('.');
    QString text = QStringLiteral("Unable to import documents.\r\n\r\n") + description + QLatin1Char('.') + where +
                   QStringLiteral(" Nothing of the copy was stored.");
    if (m_foldersMade)
        text += QStringLiteral(" The folders made before the copy stay in the database.");
    ShowFailure(text);
}

void ImportFromKalorvaneDatabaseProgressDlg::ShowFailure(const QString& text)
{
    // Recorded even when failures are quiet, so the text can be had without a message box.
    m_lastFailure = text;
    if (!m_quietFailures)
        GlobalX::ShowErrorWithDetail(text, QString(), QString());
}
