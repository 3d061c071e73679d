#include "labelling/LabellingRun.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/ProgressReporter.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "db/EngineConnection.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"
#include "docmodel/DocumentCalculation.h"
#include "docmodel/DocumentClass.h"
#include "labelmodel/LabelSpec.h"
#include "nutrition/Composition.h"
#include "nutrition/Nutrients.h"
#include "nutrition/XList.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

namespace {

const QString kLabelsTable = QStringLiteral("kv_labels");
const QString kLabelNutrientsTable = QStringLiteral("kv_labelnutrients");
const QString kUnusedNutrientsTable = QStringLiteral("kv_labelnutrients2");

// The writes of one run, to the destination and to the record, in one
// level of the workspace (which spans every open database). A stop or an
// error ends it by keeping the rows written so far (every row counts as
// saved once built), or, for a run that is all or nothing, by rolling them
// back.
class RunTransaction {
public:
    RunTransaction(MyDatabase* destination, MyDatabase* record, bool allOrNothing)
        : m_db(destination ? destination : record), m_destination(destination), m_allOrNothing(allOrNothing)
    {
        if (m_db)
            m_db->BeginTrans();
    }
    ~RunTransaction()
    {
        if (m_db)
            Err::Trap([this] { Finish(!m_allOrNothing); });
    }
    RunTransaction(const RunTransaction&) = delete;
    RunTransaction& operator=(const RunTransaction&) = delete;
    // The destination's file committed alone, the level open on the others.
    void CommitDestination()
    {
        if (m_db && m_destination)
            m_destination->CommitTransOfThisFile();
    }
    // Ends the level: the destination's file committed first when the rest
    // is, the rest committed or rolled back.
    void Finish(bool commit)
    {
        MyDatabase* db = m_db;
        if (!db)
            return;
        if (commit)
            CommitDestination();
        m_db = nullptr;
        commit ? db->CommitTrans() : db->Rollback();
    }

private:
    MyDatabase* m_db;
    MyDatabase* m_destination;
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

namespace {

// The label tables of one database the run fills: emptied, then a row of
// each table per document and panel line.
struct LabelTables {
    LabelTables(MyDatabase& db, const Nutrients& catalogue, bool untrimmedStemFirst)
    {
        db.Execute(QStringLiteral("DELETE FROM kv_labels"));
        db.Execute(QStringLiteral("DELETE FROM kv_labelnutrients"));
        if (db.TableDefs().Exists(kUnusedNutrientsTable))
            db.Execute(QStringLiteral("DELETE FROM kv_labelnutrients2"));
        labels = db.OpenRecordset(kLabelsTable, DAOConst::dbOpenDynaset, false);
        nutrients = db.OpenRecordset(kLabelNutrientsTable, DAOConst::dbOpenDynaset, false);
        wide.emplace(*labels, catalogue, untrimmedStemFirst);
    }
    void Add(const Nutrients& catalogue, const PublishedLabelRows::Document& document, const QDateTime& published,
             const Targets& targets)
    {
        PublishedLabelRows::AddLabelRow(*labels, *wide, document, published, targets.columns);
        PublishedLabelRows::AddNutrientRows(*nutrients, catalogue, document, published, targets.columns,
                                            targets.afterNutrientRow);
    }
    void Close()
    {
        labels->CloseRS();
        nutrients->CloseRS();
    }

    std::shared_ptr<MyRecordset> labels;
    std::shared_ptr<MyRecordset> nutrients;
    std::optional<PublishedLabelRows::WideColumns> wide;
};

// The record's rows gathered in a file of the run's own, and copied into
// the open database's label tables in one short step once the publication
// is in place: the run reads the open database for seconds, and while it
// does another program must be able to write there; a stop leaves the
// record as it was.
struct StagedRecord {
    explicit StagedRecord(DBClass& owner)
    {
        if (!folder.isValid())
            Err::Raise(DaoErr::CannotOpenFile, DaoErr::SourceDatabase,
                       QStringLiteral("No working file can be made for the record of the publication."));
        path = folder.filePath(QStringLiteral("record.kvb"));
        DAODBEngine::CreateDatabase(path);
        db = DAODBEngine::OpenDatabase(path, false, false, false, true, false);
        if (!db)
            Err::Raise(DAODBEngine::LastErrorNumber(), DaoErr::SourceDatabase, DAODBEngine::LastErrorDescription());
        // The file is thrown away if the run does not end well.
        db->RunEngineSql(QStringLiteral("PRAGMA synchronous = OFF"));
        owner.CreateLabelInfoTables(*db, false);
    }
    ~StagedRecord()
    {
        if (db)
            Err::Trap([this] { db->CloseDB(); });
    }
    StagedRecord(const StagedRecord&) = delete;
    StagedRecord& operator=(const StagedRecord&) = delete;

    // The columns of a table that both files have, quoted, in the
    // staged table's order.
    QString CommonColumns(MyDatabase& record, const QString& table)
    {
        const auto names = [](MyDatabase& of, const QString& schema, const QString& name) {
            QStringList found;
            const auto rs = of.OpenRecordset(QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"),
                                             DAOConst::dbOpenSnapshot, false, {name, schema});
            for (; !rs->IsEOF(); rs->MoveNext())
                found << rs->FieldValue(0).toString();
            rs->CloseRS();
            return found;
        };
        const QStringList ours = names(record, QStringLiteral("kvrecord"), table);
        const QStringList theirs = names(record, QStringLiteral("main"), table);
        QStringList common;
        for (const QString& name : ours)
            if (theirs.contains(name, Qt::CaseInsensitive))
                common << QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                              QLatin1Char('"');
        return common.join(QLatin1Char(','));
    }

    // The open database's label tables rewritten with the staged rows, in
    // one transaction of their own.
    void CopyInto(MyDatabase& record)
    {
        db->CloseDB();
        db.reset();
        EngineConnection& connection = *record.Connection();
        connection.AttachFile(path, QStringLiteral("kvrecord"), DaoErr::SourceDatabase);
        try {
            QList<std::pair<QString, QString>> tables;
            for (const QString& table : {kLabelsTable, kLabelNutrientsTable})
                tables.append({table, CommonColumns(record, table)});
            const bool unused = record.TableDefs().Exists(kUnusedNutrientsTable);
            record.BeginTrans();
            try {
                for (const auto& [table, columns] : std::as_const(tables)) {
                    record.RunEngineSql(QStringLiteral("DELETE FROM main.\"%1\"").arg(table));
                    record.RunEngineSql(QStringLiteral("INSERT INTO main.\"%1\" (%2) SELECT %2 FROM kvrecord.\"%1\"")
                                            .arg(table, columns));
                }
                if (unused)
                    record.RunEngineSql(QStringLiteral("DELETE FROM main.\"%1\"").arg(kUnusedNutrientsTable));
                record.CommitTrans();
            } catch (...) {
                Err::Trap([&] { record.Rollback(); });
                throw;
            }
        } catch (...) {
            Err::Trap([&] { connection.DetachFile(QStringLiteral("kvrecord"), DaoErr::SourceDatabase); });
            throw;
        }
        connection.DetachFile(QStringLiteral("kvrecord"), DaoErr::SourceDatabase);
    }

    QTemporaryDir folder;
    QString path;
    std::shared_ptr<MyDatabase> db;
};

// A completed run's writes become lasting in this order, and it is stated
// here alone: the destination database, then the tab files, then whatever
// onPublished puts in place, and the open database's record of the
// publication last. Killed between, the record names the publication
// before, never one that was not delivered; a record that failed is rolled
// back and the publication stays.
void CommitInOrder(RunTransaction& transaction, PublishedLabelRows::TabFiles* files, const Targets& targets,
                   bool recordWhole, const std::function<void()>& copyRecord)
{
    transaction.CommitDestination();
    if (files)
        files->Commit();
    if (targets.onPublished)
        targets.onPublished();
    transaction.Finish(recordWhole);
    if (recordWhole && copyRecord)
        copyRecord();
}

std::shared_ptr<MyRecordset> OpenSelection(DBClass& db, Selection selection)
{
    return db.DB()->OpenRecordset(SelectionSql(selection), DAOConst::dbOpenSnapshot, false,
                                  {db.templatesfolderid(), db.DeletedItemsFolderID()});
}

// A selection of this many documents or more is calculated first, in the
// order of the documents' ids; the bar moves every so many of them. Stop is
// read before each: a recipe of twenty foods read cold takes a few
// milliseconds, and sixty of them would keep Stop waiting longer than a
// person waits for an answer.
constexpr size_t kCalculatedFirst = 1000;
constexpr size_t kCalculatedBetweenSteps = 64;
// The bar's steps of a document calculated first and of its label, by the
// time each takes in a run of a large selection (5,000 recipes over 100,000
// foods: 4 s each), so that the bar fills at one pace and its estimate
// holds from the calculation to the labels.
constexpr int32_t kCalculationSteps = 1;
constexpr int32_t kLabelSteps = 1;

bool CalculatedFirst(int32_t count) { return count >= static_cast<int32_t>(kCalculatedFirst); }

// The run's steps on a progress it drives itself: the calculation of each
// document of a large selection, then each label.
int32_t ProgressSteps(int32_t count)
{
    return CalculatedFirst(count) ? count * (kCalculationSteps + kLabelSteps) : count;
}

// A large selection's documents calculated whole in the order of their
// ids, as a whole-database step meets them: the rows of documents stored
// near each other are read together, and each recipe is met after the
// recipes it holds (a later one holds an earlier). The run keeps each for
// its label, which the loop makes in the selection's order. False when a
// stop was asked.
bool CalculateInIdOrder(DBClass& db, MyRecordset& selection, const Targets& targets)
{
    std::vector<int32_t> ids;
    for (; !selection.IsEOF(); selection.MoveNext())
        ids.push_back(PublishedLabelRows::DocumentRow::Read(selection).id);
    if (!ids.empty())
        selection.MoveFirst();
    if (!CalculatedFirst(static_cast<int32_t>(ids.size())))
        return true;
    std::sort(ids.begin(), ids.end());
    const XList::Pause noRelationships;
    ProgressReporter* progress = targets.progressCountsDone ? nullptr : targets.progress;
    // The calculation and the labels go at paces of their own.
    if (progress) {
        progress->Start();
        progress->BeginPart(static_cast<int32_t>(ids.size()) * kCalculationSteps);
    }
    for (size_t i = 0; i < ids.size(); ++i) {
        if (targets.isCancel && targets.isCancel())
            return false;
        if (progress && i % kCalculatedBetweenSteps == 0)
            progress->SetValue(static_cast<int32_t>(i) * kCalculationSteps);
        int16_t error = 0;
        DocumentCalculation::Instance().Calculate(db, std::make_shared<Composition>(), QString::number(ids[i]), error);
    }
    return true;
}

}  // namespace

int32_t Count(DBClass& db, Selection selection)
{
    const auto rs = OpenSelection(db, selection);
    const int32_t count = GlobalDBFunctions::GetRecordCount(*rs);
    rs->CloseRS();
    return count;
}

Outcome Run(DBClass& db, const Targets& targets)
{
    DebugMod::Proc trace(25102001);
    if (targets.comparison)
        targets.comparison->Begin();
    const auto selection = OpenSelection(db, targets.selection);
    const int32_t count = GlobalDBFunctions::GetRecordCount(*selection);

    const std::shared_ptr<Nutrients> catalogue = db.Nutrients();
    // The record is gathered beside the run, and the open database is kept
    // out of the run's transaction: the run only reads it.
    std::optional<StagedRecord> staged;
    if (targets.record)
        staged.emplace(db);
    std::optional<MyDatabase::KeptOutOfTransactions> outside;
    MyDatabase* const recordDb = staged ? staged->db.get() : nullptr;
    if (db.DB() && targets.destination != db.DB().get())
        outside.emplace(*db.DB());
    RunTransaction transaction(targets.destination, recordDb, targets.allOrNothing);
    std::optional<LabelTables> destination;
    if (targets.destination)
        destination.emplace(*targets.destination, *catalogue, targets.columns.untrimmedStemFirst);
    if (targets.progress) {
        targets.progress->SetMax(targets.progressCountsDone ? count : ProgressSteps(count));
        targets.progress->Start();
        targets.progress->SetActionName(QString());
    }
    PublishedLabelRows::TabFiles files;
    if (!targets.folder.isEmpty() && !files.Open(targets.folder))
        return Outcome::FileNotCreated;
    // The record is written beside the publication, in the same level;
    // should it fail, the publication goes on and the failure is raised once
    // it is in place, the record rolled back. Its rows stay in the level to
    // the end: rolling them back at once would end the selection's read on
    // the same connection.
    std::optional<LabelTables> record;
    std::exception_ptr recordFailure;
    const auto recordFailed = [&] {
        recordFailure = std::current_exception();
        Err::Trap([&] { record.reset(); });
    };
    if (recordDb) {
        try {
            record.emplace(*recordDb, *catalogue, targets.columns.untrimmedStemFirst);
        } catch (...) {
            recordFailed();
        }
    }

    // A handle on the caller's database for the documents, which it outlives.
    const std::shared_ptr<DBClass> docDb(&db, [](DBClass*) {});
    const QDateTime published = QDateTime::currentDateTime();
    // One label serves every document in turn: binding it to the next
    // document of the database reads the label settings again without
    // opening them anew.
    LabelSpec label;
    // Each recipe is summed once, however many documents hold it and
    // whether the run meets it first whole or inside another: a label reads
    // no more of a document's analysis than the run keeps of it.
    const DBClass::CalculationRun run(db, DBClass::CalculationRun::Whole::Kept);
    if (!CalculateInIdOrder(db, *selection, targets))
        return Outcome::Stopped;
    // The labels' steps follow the calculation's on the bar.
    const int32_t calculated = CalculatedFirst(count) ? count * kCalculationSteps : 0;
    if (targets.progress && !targets.progressCountsDone && CalculatedFirst(count)) {
        targets.progress->SetValue(calculated);
        targets.progress->BeginPart(targets.progress->Max());
    }
    int32_t done = 0;
    for (; !selection->IsEOF(); selection->MoveNext(), ++done) {
        if (targets.isCancel && targets.isCancel())
            return Outcome::Stopped;
        const PublishedLabelRows::DocumentRow row = PublishedLabelRows::DocumentRow::Read(*selection);
        WER::Assert(row.id >= 0, QStringLiteral("DPW345232"));
        if (targets.progress && targets.progressNamesDocument)
            targets.progress->SetActionName(row.name.toString());
        if (targets.progress && targets.progressCountsDone)
            targets.progress->SetValue(done);
        DocumentClass doc;
        doc.SetDB2(docDb);
        {
            // No window shows what this document was summed from; without
            // those relationships the recipes it holds are kept for the run.
            // Its values and ingredient lists are the same.
            const XList::Pause noRelationships;
            bool opened = false;
            if (targets.labelOnly)
                doc.OpenDocForLabel(row.id, opened, selection.get());
            else
                doc.OpenDoc(row.id, false, true, opened);
            int16_t error = 0;
            doc.Recalc(error);
        }
        label.SetDoc(&doc);
        const PublishedLabelRows::Document document{row, doc, label};
        if (targets.onDocument)
            targets.onDocument(doc);
        if (targets.comparison)
            targets.comparison->Compare(row, doc, label);
        if (destination)
            destination->Add(*catalogue, document, published, targets);
        if (record) {
            try {
                record->Add(*catalogue, document, published, targets);
            } catch (...) {
                recordFailed();
            }
        }
        if (!targets.folder.isEmpty())
            files.Write(document);
        if (targets.comparison)
            targets.comparison->DocumentDone(row, doc);
        if (targets.progress && !targets.progressCountsDone) {
            if (CalculatedFirst(count))
                targets.progress->SetValue(calculated + (done + 1) * kLabelSteps);
            else
                targets.progress->Increment();
        }
    }
    if (targets.comparison)
        targets.comparison->End();
    if (targets.progress && !targets.progressCountsDone)
        targets.progress->SetValue(targets.progress->Max());
    if (destination)
        destination->Close();
    if (record) {
        try {
            record->Close();
        } catch (...) {
            recordFailed();
        }
    }
    std::function<void()> copyRecord;
    if (staged)
        copyRecord = [&] {
        // The run's level has ended: the record's copy takes the open
        // database's file for as long as it writes.
        outside.reset();
        try {
            staged->CopyInto(*targets.record);
        } catch (...) {
            recordFailure = std::current_exception();
        }
    };
    CommitInOrder(transaction, targets.folder.isEmpty() ? nullptr : &files, targets, !recordFailure, copyRecord);
    if (recordFailure)
        std::rethrow_exception(recordFailure);
    return Outcome::Completed;
}

}  // namespace LabellingRun
