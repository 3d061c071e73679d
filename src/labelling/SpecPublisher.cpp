/*
 * Refreshes the published label rows kept in a database, either for one open document or for the
 * whole database. The single-document path checks the document, then deletes its old rows and
 * writes new ones inside one transaction, so a failure leaves the earlier rows in place. The
 * whole-database path only sets up the targets and hands the work to LabellingRun.
 */
#include "labelling/SpecPublisher.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/DocumentDatabaseControl.h"
#include "labelling/LabellingRun.h"
#include "labelmodel/LabelSpec.h"

#include <QDateTime>

namespace {

const QString kSpecPublisherModule = QStringLiteral("SpecPublisher");

}  // namespace

// The null test comes first because the later checks look into the document. A KvError that gets
// this far is reported here and does not reach the caller.
void SpecPublisher::PublishSpecificationFromDoc(DocumentClass* doc)
{
    DebugMod::Proc trace(25112001);
    try {
        WER::Assert(doc != nullptr, QStringLiteral("SP87328237"));
        WER::Assert(doc->doctype() == 1, QStringLiteral("SP827328237"));
        WER::Assert(doc->DB() != nullptr && doc->DB()->DBClass() != nullptr, QStringLiteral("SP87328238"));
        bool flag = false;
        UpdateXX(*doc->DB()->DBClass(), *doc, flag, nullptr);
    } catch (const KvError&) {
        WER::ReportError(kSpecPublisherModule, QStringLiteral("PublishSpecificationFromDoc"));
    }
}

// A failure inside the transaction is told to the user by a message; the null QVariant and the
// false flag are the same after success and failure.
QVariant SpecPublisher::UpdateXX(DBClass& db, DocumentClass& doc, bool& flag, ProgressReporter*)
{
    DebugMod::Proc trace(25112002);
    flag = false;
    const int32_t docId = doc.docid();
    const auto selection = db.DB()->OpenRecordset(QStringLiteral("SELECT d.* FROM Documents AS d WHERE d!Id = ?;"),
                                                  DAOConst::dbOpenDynaset, false, {docId});
    WER::Assert(GlobalDBFunctions::GetRecordCount(*selection) == 1, QStringLiteral("SP28392838"));
    // Begun outside the trap, so the rollback below runs only when a transaction was really
    // started.
    db.BeginTrans();
    const bool done = Err::Trap([&] {
        MyDatabase& d = *db.DB();
        const QVariantList id{docId};
        // The old rows go first, because the writers only add: without this, each publishing would
        // leave another set.
        d.Execute(QStringLiteral("DELETE FROM kv_labels WHERE DocId=?"), id);
        d.Execute(QStringLiteral("DELETE FROM kv_labelnutrients WHERE DocId=?"), id);
        if (GlobalDBFunctions::TableExists(d, QStringLiteral("kv_labelnutrients2")))
            d.Execute(QStringLiteral("DELETE FROM kv_labelnutrients2 WHERE DocId=?"), id);
        const auto labels = d.OpenRecordset(QStringLiteral("kv_labels"), DAOConst::dbOpenDynaset, false);
        const auto nutrients = d.OpenRecordset(QStringLiteral("kv_labelnutrients"), DAOConst::dbOpenDynaset, false);
        // The selection reads Documents alone, with no folder name, so the Folder column is left
        // unset.
        const PublishedLabelRows::Columns columns = PublishedLabelRows::Columns::OpenDatabaseRecord(false);
        // A missing wide column is the engine's error, which rolls back.
        const PublishedLabelRows::WideColumns wide(*labels, *db.Nutrients(), columns.untrimmedStemFirst, false);
        // One time serves all rows of this publishing. With these columns it reaches the panel
        // rows only; the label row stays undated.
        const QDateTime published = QDateTime::currentDateTime();
        for (; !selection->IsEOF(); selection->MoveNext()) {
            const PublishedLabelRows::DocumentRow row = PublishedLabelRows::DocumentRow::Read(*selection);
            WER::Assert(row.id >= 0, QStringLiteral("DPW345232"));
            int16_t error = 0;
            // Must come before any label text is made, since the texts are remembered from then
            // on.
            doc.Recalc(error);
            LabelSpec label;
            label.SetDoc(&doc);
            const PublishedLabelRows::Document document{row, doc, label};
            PublishedLabelRows::AddLabelRow(*labels, wide, document, published, columns);
            PublishedLabelRows::AddNutrientRows(*nutrients, *db.Nutrients(), document, published, columns);
        }
        labels->CloseRS();
        nutrients->CloseRS();
        db.CommitTrans();
    });
    selection->CloseRS();
    if (done)
        return QVariant();
    // Kept before the rollback, which runs in a trap of its own, so the message still describes
    // the publishing error.
    const Err::Info failure = Err::Current();
    Err::Trap([&] { db.Rollback(false); });
    GlobalX::ShowInfo(QStringLiteral("The label of \"") + doc.DocName() + QStringLiteral("\" cannot be published in ") +
                      db.databasepath() + QStringLiteral(": ") + failure.description);
    return QVariant();
}

// The same database is source and destination. Unlike UpdateXX, this asks for the Folder column.
QVariant SpecPublisher::UpdateAll(DBClass& db, bool& flag, ProgressReporter& progress)
{
    DebugMod::Proc trace(25112003);
    flag = false;
    LabellingRun::Targets targets;
    targets.destination = db.DB().get();
    targets.columns = PublishedLabelRows::Columns::OpenDatabaseRecord(true);
    targets.progress = &progress;
    LabellingRun::Run(db, targets);
    return QVariant();
}
