// Web databases cannot be opened here: their operations say so and fail,
// while the DocumentsEx marks are kept for a database that has the table.
// The database windows of the tools reached through their openers.

#include "FoodDatabaseTest.h"

#include "data/DatabaseDialogs.h"
#include "data/DatabaseTools.h"
#include "db/DaoErrors.h"
#include "db/MyRecordset.h"

#include <QWidget>

namespace {

const QString kNoWeb = QStringLiteral("Web databases are not available in this version of Kalorvane.");

// A dialog that records what it was given and answers as told.
struct Recorded {
    // Shared by a test and the fake dialogs: cancel is set by the test before the call, calls is
    // filled by the dialog. It lives in the fixture because the dialog belongs to the code that
    // opened it and may be gone when the test looks.
    QStringList calls;
    bool cancel = false;
};

// Adds one line per call, so a test can check the order of the calls as well as their arguments.
class FakePropertiesDialog : public DatabaseDialogs::PropertiesDialog
{
public:
    explicit FakePropertiesDialog(Recorded& r) : m_r(r) {}
    void SetDB(DBClass& database) override { m_r.calls << QStringLiteral("SetDB ") + database.databasepath(); }
    void SetCurrentTab(int32_t page) override { m_r.calls << QStringLiteral("CurrentTab %1").arg(page); }
    void SetCurrentNutrientGroup(const QString& group) override { m_r.calls << QStringLiteral("Group ") + group; }
    void ShowModal(QWidget* owner) override { m_r.calls << QStringLiteral("Show ") + owner->objectName(); }
    bool Cancelled() const override { return m_r.cancel; }

private:
    // A reference, so the record must outlive the dialog.
    Recorded& m_r;
};

class FakeSaveToWebDialog : public DatabaseDialogs::SaveToWebDialog
{
public:
    explicit FakeSaveToWebDialog(Recorded& r) : m_r(r) {}
    void Init(DBClass& database) override { m_r.calls << QStringLiteral("Init ") + database.databasepath(); }
    void ShowModal(QWidget* owner) override { m_r.calls << QStringLiteral("Show ") + owner->objectName(); }
    bool Cancelled() const override { return m_r.cancel; }

private:
    Recorded& m_r;
};

class DBClassWebTest : public FoodDatabaseTest
{
protected:
    void TearDown() override
    {
        // The openers are program-wide and capture the fixture, so they are cleared before it goes
        // away. One left in place would reach into a destroyed object when a later test opens the
        // dialog.
        DatabaseDialogs::SetPropertiesDialogOpener({});
        DatabaseDialogs::SetSaveToWebDialogOpener({});
        FoodDatabaseTest::TearDown();
    }
    void OpenWithDocumentsEx()
    {
        OpenCopy(4, [](MyDatabase& f) {
            f.Execute(QStringLiteral(
                "CREATE TABLE DocumentsEx (DocId LONG, IsModifiedByClient LONG, IsRequestCommit LONG)"));
        });
    }
    // The statement has to name its result n and return at least one row; the first row is read.
    // It also serves to read a single field under that alias, as DocumentsExMarks does.
    int Count(const QString& sql)
    {
        const auto rs = db.OpenRecordset(sql, 0);
        const int n = rs->FValue(QStringLiteral("n")).toInt();
        rs->CloseRS();
        return n;
    }
    int Rows() { return Count(QStringLiteral("SELECT count(*) AS n FROM DocumentsEx")); }

    QWidget owner;
    Recorded recorded;
};

TEST_F(DBClassWebTest, NoDatabaseIsAWebDatabaseAndEverySyncFails)
{
    OpenCopy(4);
    EXPECT_FALSE(db.IsWebDatabase());
    bool success = true;
    // Some operations return their result and others report it through success; the lambdas bring
    // both into one shape. They capture success by reference, so they see the value set anew for
    // each pass.
    const std::vector<std::pair<const char*, std::function<bool()>>> operations = {
        {"SyncUpdate", [&] { return db.SyncUpdate(); }},
        {"SyncResolveConflicts", [&] { return db.SyncResolveConflicts(); }},
        {"SyncRebuildCache", [&] { return db.SyncRebuildCache(); }},
        {"SaveChangesToWeb", [&] { db.SaveChangesToWeb(success, &owner); return success; }},
        {"SaveChanges", [&] { db.SaveChanges(success, QStringLiteral("New.kvb")); return success; }},
    };
    for (const auto& [name, call] : operations) {
        SCOPED_TRACE(name);
        messages.Clear();
        // Reset to true, so an operation that reports through it must set it to false itself.
        success = true;
        EXPECT_FALSE(call());
        ASSERT_EQ(messages.Count(), 1);
        EXPECT_EQ(Plain(messages.Last().mainInstruction), kNoWeb);
    }
    EXPECT_TRUE(db.DB()) << "the database stays open";
}

TEST_F(DBClassWebTest, DocumentsExMarks)
{
    OpenCopy(4);
    EXPECT_NO_THROW(db.SetDocumentModifiedByClient(1)) << "no DocumentsEx: nothing to mark";
    // Marking one document tolerates a file without the table, while filling the table for all
    // documents raises an error.
    EXPECT_EQ(TestSupport::ErrorOf([&] { db.UpdateDocumentsExAll(); }), DaoErr::NoSuchTable);
    db.CloseDB();

    OpenWithDocumentsEx();
    db.UpdateDocumentsExAll();
    EXPECT_EQ(Rows(), 7) << "the seven templates";
    // Clearing the marks makes a rewrite visible: if the second run set existing rows to 1 again,
    // the count below would not be 0.
    db.Execute(QStringLiteral("UPDATE DocumentsEx SET IsModifiedByClient=0"));
    db.UpdateDocumentsExAll();
    EXPECT_EQ(Rows(), 7) << "rows of documents that have one stay as they are";
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) AS n FROM DocumentsEx WHERE IsModifiedByClient=1")), 0);
    db.Execute(QStringLiteral("INSERT INTO Documents (ID, Name) VALUES (9, 'Scone')"));
    // Only document 9 has no row yet, so the seven rows become eight.
    db.UpdateDocumentsExAll();
    EXPECT_EQ(Rows(), 8) << "a new document gets its row";
    db.SetDocumentModifiedByClient(1);
    EXPECT_EQ(Count(QStringLiteral("SELECT IsModifiedByClient AS n FROM DocumentsEx WHERE DocId=1")), 1);
}

TEST_F(DBClassWebTest, CommitMarksTheDocumentsThenFails)
{
    owner.setObjectName(QStringLiteral("Main"));
    OpenWithDocumentsEx();
    // The rows are written before the dialog is asked for, so they are there even though the
    // commit goes no further.
    EXPECT_FALSE(db.SyncCommit(&owner)) << "no commit dialog";
    EXPECT_EQ(Rows(), 7) << "the seven templates";
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(Plain(messages.Last().mainInstruction),
              DatabaseTools::NotAvailableText(QStringLiteral("The commit dialog")));

    DatabaseDialogs::SetSaveToWebDialogOpener([this] { return std::make_unique<FakeSaveToWebDialog>(recorded); });
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "confirmed");
        // The record is overwritten in place, so the opener set above keeps writing to the same
        // object.
        recorded = Recorded{{}, cancel};
        messages.Clear();
        EXPECT_FALSE(db.SyncCommit(&owner));
        EXPECT_EQ(recorded.calls, (QStringList{QStringLiteral("Init ") + db.databasepath(), QStringLiteral("Show Main")}));
        // Cancelling ends quietly. Confirming leads on to the commit itself, which fails with one
        // message; the result is false both ways.
        EXPECT_EQ(messages.Count(), cancel ? 0 : 1);
        EXPECT_EQ(Rows(), 7) << "the marks stay";
    }
}

TEST_F(DBClassWebTest, PropertiesDialogRunsItsStepsOrSaysItIsNotThere)
{
    owner.setObjectName(QStringLiteral("Explorer"));
    OpenCopy(4);
    bool cancelled = false;
    // With no opener set, the call reports itself as cancelled, so a caller treats an unavailable
    // dialog like one the user closed.
    db.ShowPropertiesDlg(&owner, cancelled, 2, QStringLiteral("Vitamins"));
    EXPECT_TRUE(cancelled);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(Plain(messages.Last().mainInstruction),
              DatabaseTools::NotAvailableText(QStringLiteral("The database properties dialog")));

    DatabaseDialogs::SetPropertiesDialogOpener([this] { return std::make_unique<FakePropertiesDialog>(recorded); });
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "confirmed");
        recorded = Recorded{{}, cancel};
        db.ShowPropertiesDlg(&owner, cancelled, 3, QStringLiteral("Vitamins"));
        // The variable is still true from the call before, so the confirmed pass shows that false
        // is written too.
        EXPECT_EQ(cancelled, cancel);
        // Database, tab and nutrient group are all set before the dialog is shown, since ShowModal
        // is where the user takes over.
        EXPECT_EQ(recorded.calls, (QStringList{QStringLiteral("SetDB ") + db.databasepath(),
                                               QStringLiteral("CurrentTab 3"), QStringLiteral("Group Vitamins"),
                                               QStringLiteral("Show Explorer")}));
    }
    // Still the one message from the call without an opener; the runs with a dialog add none.
    EXPECT_EQ(messages.Count(), 1);
}

}  // namespace
