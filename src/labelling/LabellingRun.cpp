#include "labelling/LabellingRun.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/ProgressReporter.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"
#include "docmodel/DocumentClass.h"
#include "labelmodel/LabelSpec.h"
#include "nutrition/Nutrients.h"

#include <QDateTime>

#include <optional>

namespace {

const QString kLabelsTable = QStringLiteral("kv_labels");
const QString kLabelNutrientsTable = QStringLiteral("kv_labelnutrients");
const QString kUnusedNutrientsTable = QStringLiteral("kv_labelnutrients2");

// The destination's writes of one run. Rows are saved in one transaction,
// which a stop or an error ends by keeping the rows written so far (every
// row counts as saved once built), or, for a run that is all or nothing,
// by rolling them back.
class RunTransaction {
public:
    RunTransaction(MyDatabase* db, bool allOrNothing) : m_db(db), m_allOrNothing(allOrNothing)
    {
        if (m_db)
            m_db->BeginTrans();
    }
    ~RunTransaction()
    {
        if (m_db)
            Err::Trap([this] { m_allOrNothing ? m_db->Rollback() : m_db->CommitTrans(); });
    }
    RunTransaction(const RunTransaction&) = delete;
    RunTransaction& operator=(const RunTransaction&) = delete;
    void Commit()
    {
        if (m_db)
            m_db->CommitTrans();
        m_db = nullptr;
    }

private:
    MyDatabase* m_db;
    bool m_allOrNothing;
};

}  // namespace

namespace LabellingRun {

QString SelectionSql(Selection selection)
{
    const bool published = selection == Selection::PublishedFolders;
    QString condition;
    if (selection == Selection::LabelFolders)
        condition = QStringLiteral(" AND (f!IsPublishedForLabels) ");
    else if (published)
        condition = QStringLiteral(" AND (f!IsPublished) ");
    return (published ? QStringLiteral("SELECT d.*,f!isPublished AS IsInUse, f!Name as FolderName ")
                      : QStringLiteral("SELECT d.*,f!isPublishedForLabels AS IsInUse, f!Name as FolderName ")) +
           QStringLiteral(" FROM Documents AS d, Documents AS t,Folders AS f") +
           QStringLiteral(" WHERE d!BasedOnTemplateId=t!Id") + QStringLiteral(" AND d!FolderId=f!Id") + condition +
           QStringLiteral(" AND t!DocType=1") + QStringLiteral(" AND d!FolderId<>?") +
           QStringLiteral(" AND d!FolderId<>?") +
           (selection == Selection::WholeDatabase ? QStringLiteral(" ORDER BY f!Name, d!Name;")
                                                  : QStringLiteral(" ORDER BY d!Name;"));
}

Outcome Run(DBClass& db, const Targets& targets)
{
    DebugMod::Proc trace(25102001);
    if (targets.comparison)
        targets.comparison->Begin();
    const auto selection = db.DB()->OpenRecordset(SelectionSql(targets.selection), DAOConst::dbOpenSnapshot, false,
                                                  {db.templatesfolderid(), db.DeletedItemsFolderID()});
    const int32_t count = GlobalDBFunctions::GetRecordCount(*selection);

    RunTransaction transaction(targets.destination, targets.allOrNothing);
    if (targets.destination) {
        targets.destination->Execute(QStringLiteral("DELETE FROM kv_labels"));
        targets.destination->Execute(QStringLiteral("DELETE FROM kv_labelnutrients"));
        if (targets.destination->TableDefs().Exists(kUnusedNutrientsTable))
            targets.destination->Execute(QStringLiteral("DELETE FROM kv_labelnutrients2"));
    }
    if (targets.progress) {
        targets.progress->SetMax(count);
        targets.progress->Start();
        targets.progress->SetActionName(QString());
    }
    std::shared_ptr<MyRecordset> labels;
    std::shared_ptr<MyRecordset> nutrients;
    if (targets.destination) {
        labels = targets.destination->OpenRecordset(kLabelsTable, DAOConst::dbOpenDynaset, false);
        nutrients = targets.destination->OpenRecordset(kLabelNutrientsTable, DAOConst::dbOpenDynaset, false);
    }
    PublishedLabelRows::TabFiles files;
    if (!targets.folder.isEmpty() && !files.Open(targets.folder))
        return Outcome::FileNotCreated;

    const std::shared_ptr<Nutrients> catalogue = db.Nutrients();
    std::optional<PublishedLabelRows::WideColumns> wide;
    if (labels)
        wide.emplace(*labels, *catalogue, targets.columns.untrimmedStemFirst);
    // A handle on the caller's database for the documents, which it outlives.
    const std::shared_ptr<DBClass> docDb(&db, [](DBClass*) {});
    const QDateTime published = QDateTime::currentDateTime();
    // One label serves every document in turn: binding it to the next
    // document of the database reads the label settings again without
    // opening them anew.
    LabelSpec label;
    int32_t done = 0;
    for (; !selection->IsEOF(); selection->MoveNext(), ++done) {
        if (targets.isCancel && targets.isCancel())
            return Outcome::Stopped;
        if (targets.progress && targets.progressCountsDone)
            targets.progress->SetValue(done);
        const PublishedLabelRows::DocumentRow row = PublishedLabelRows::DocumentRow::Read(*selection);
        WER::Assert(row.id >= 0, QStringLiteral("DPW345232"));
        DocumentClass doc;
        doc.SetDB2(docDb);
        bool opened = false;
        doc.OpenDoc(row.id, false, true, opened);
        int16_t error = 0;
        doc.Recalc(error);
        label.SetDoc(&doc);
        const PublishedLabelRows::Document document{row, doc, label};
        if (targets.onDocument)
            targets.onDocument(doc);
        if (targets.comparison)
            targets.comparison->Compare(row, doc, label);
        if (targets.destination) {
            PublishedLabelRows::AddLabelRow(*labels, *wide, document, published, targets.columns);
            PublishedLabelRows::AddNutrientRows(*nutrients, *catalogue, document, published, targets.columns,
                                                targets.afterNutrientRow);
        }
        if (!targets.folder.isEmpty())
            files.Write(document);
        if (targets.comparison)
            targets.comparison->DocumentDone(row, doc);
        if (targets.progress && !targets.progressCountsDone)
            targets.progress->Increment();
    }
    if (targets.comparison)
        targets.comparison->End();
    if (targets.progress && !targets.progressCountsDone)
        targets.progress->SetValue(targets.progress->Max());
    if (labels) {
        labels->CloseRS();
        nutrients->CloseRS();
    }
    if (!targets.folder.isEmpty())
        files.Commit();
    transaction.Commit();
    return Outcome::Completed;
}

}  // namespace LabellingRun
