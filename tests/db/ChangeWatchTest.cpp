// The change watch: what it counts of a piece of work (rows by table, the
// documents of the rows, a whole table emptied, a change of the tables
// themselves), and the file it keeps as last committed while a large
// transaction is open, which a copy then holds whole.

#include "db/ChangeWatch.h"

#include "AccessTestSupport.h"
#include "db/DAOWorkspace.h"
#include "db/EngineConnection.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "support/QStringPrinting.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The three tables cover the ways a row can relate to a document: Documents holds the document
// itself under ID, DocFoods points to one through Id, and Folders has an ID that names no
// document.
class ChangeWatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        db = AccessTest::NewDatabase(&path);
        db->Execute(QStringLiteral("CREATE TABLE Documents (ID LONG, Name TEXT(50))"));
        db->Execute(QStringLiteral("CREATE TABLE DocFoods (Id LONG, SeqNo LONG, FoodName MEMO)"));
        db->Execute(QStringLiteral("CREATE TABLE Folders (ID LONG, Name TEXT(50))"));
        for (int id : {10, 11, 12})
            db->Execute(QStringLiteral("INSERT INTO Documents (ID, Name) VALUES (?, ?)"), {id, QStringLiteral("d%1").arg(id)});
        // SeqNo 0 and 2 go to document 10, SeqNo 1 and 3 to document 11, and document 12 has no
        // foods. The row and document counts expected below rest on this layout.
        for (int seqNo = 0; seqNo < 4; ++seqNo)
            db->Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName) VALUES (?, ?, 'bread')"),
                        {10 + seqNo % 2, seqNo});
    }
    void TearDown() override
    {
        // Levels left open by a failed check are rolled back first, so that the database closes
        // with no transaction pending.
        while (DAOWorkspace::Depth() > 0)
            DAOWorkspace::RollbackLevel();
        db->CloseDB();
        TestSupport::ResetRuntime();
    }
    // Reads the file past the engine, so pages that exist only in the connection's cache do not
    // show. A file that can't be opened gives an empty array.
    QByteArray FileBytes() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString path;
    std::shared_ptr<MyDatabase> db;
};

// One piece of work and what the watch must report of it. The rows are the net difference from the
// state at the start, not the number of writes.
struct WatchCase {
    const char* name;
    std::function<void(MyDatabase&)> work;
    int64_t rows;
    bool schema;
    // Null means that only the start of the summary is checked, not its whole text.
    const char* summary;
};

TEST_F(ChangeWatchTest, CountsWhatTheWorkChangedTableByTableWithItsDocuments)
{
    const WatchCase cases[] = {
        {"reads only",
         [](MyDatabase& d) { d.OpenRecordset(QStringLiteral("SELECT * FROM DocFoods"), DAOConst::dbOpenSnapshot)->CloseRS(); },
         0, false, ""},
        {"an update that finds no row", [](MyDatabase& d) { d.Execute(QStringLiteral("UPDATE DocFoods SET SeqNo=9 WHERE Id=99")); },
         0, false, ""},
        // Rows 0 and 2 belong to document 10: one document.
        {"two rows of one document changed",
         [](MyDatabase& d) { d.Execute(QStringLiteral("UPDATE DocFoods SET FoodName='toast' WHERE Id=10")); }, 2, false,
         "2 rows in 1 document (DocFoods: 2 changed)"},
        {"rows of two tables",
         [](MyDatabase& d) {
             // The new food belongs to document 12, while the changed Documents row and the
             // deleted food both belong to 11: three rows in two documents. A document reached
             // through two tables counts once.
             d.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName) VALUES (12, 0, 'tea')"));
             d.Execute(QStringLiteral("UPDATE Documents SET Name='x' WHERE ID=11"));
             d.Execute(QStringLiteral("DELETE FROM DocFoods WHERE Id=11 AND SeqNo=1"));
         },
         3, false, "3 rows in 2 documents (DocFoods: 1 added, 1 deleted; Documents: 1 changed)"},
        {"a row of a table without documents",
         [](MyDatabase& d) { d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (1, 'f')")); }, 1, false,
         "1 row (Folders: 1 added)"},
        {"a whole table emptied at once", [](MyDatabase& d) { d.Execute(QStringLiteral("DELETE * FROM DocFoods")); }, 4,
         false, nullptr},
        {"a column added", [](MyDatabase& d) { d.Execute(QStringLiteral("ALTER TABLE Folders ADD COLUMN Extra LONG")); },
         0, true, "0 rows (the tables' columns or indexes changed)"},
        // A step run again over its own results writes what is there: it
        // has nothing to do, so no backup is made for it.
        {"rows written with the values they hold",
         [](MyDatabase& d) { d.Execute(QStringLiteral("UPDATE DocFoods SET FoodName='bread', SeqNo=SeqNo")); }, 0, false,
         ""},
        {"rows cleared and written back",
         [](MyDatabase& d) {
             // Both statements touch all four rows, eight writes in all, but each row ends with
             // the value it began with, so the net count is 0.
             d.Execute(QStringLiteral("UPDATE DocFoods SET FoodName=NULL"));
             d.Execute(QStringLiteral("UPDATE DocFoods SET FoodName='bread'"));
         },
         0, false, ""},
        {"a row added and deleted again",
         [](MyDatabase& d) {
             // The row did not exist before the work and does not exist after it, so neither an
             // addition nor a deletion is left to report.
             d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (2, 'g')"));
             d.Execute(QStringLiteral("DELETE FROM Folders WHERE ID=2"));
         },
         0, false, ""},
        {"a number written as the same real",
         [](MyDatabase& d) { d.Execute(QStringLiteral("UPDATE Documents SET ID=10.0 WHERE ID=10")); }, 0, false, ""},
        {"one row of four changed back, one changed",
         [](MyDatabase& d) {
             // SeqNo 0 and 1 become 'toast', then 0 goes back to 'bread'. Only SeqNo 1, a food of
             // document 11, still differs.
             d.Execute(QStringLiteral("UPDATE DocFoods SET FoodName='toast' WHERE SeqNo IN (0, 1)"));
             d.Execute(QStringLiteral("UPDATE DocFoods SET FoodName='bread' WHERE SeqNo=0"));
         },
         1, false, "1 row in 1 document (DocFoods: 1 changed)"},
    };
    for (const WatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The watch starts before the transaction, and each case has its own, so no counts carry
        // over from the case before.
        ChangeWatch watch(*db);
        db->BeginTrans();
        c.work(*db);
        // The watch is asked while the transaction is still open, so it must know the changes
        // before any commit.
        EXPECT_EQ(watch.Rows(), c.rows);
        EXPECT_EQ(watch.SchemaChanged(), c.schema);
        // A change of columns alone counts as a change too, even with 0 rows.
        EXPECT_EQ(watch.Any(), c.rows > 0 || c.schema);
        if (c.summary)
            EXPECT_EQ(watch.Summary(), QString::fromLatin1(c.summary));
        else
            EXPECT_TRUE(watch.Summary().startsWith(QStringLiteral("4 rows"))) << watch.Summary().toStdString();
        // Undoes the case, the added column included, so that the next one starts from the rows of
        // SetUp again.
        db->Rollback();
    }
}

TEST_F(ChangeWatchTest, KeepsTheFileAsCommittedWhileALargeTransactionIsOpen)
{
    // Taken before the watch and the transaction begin, as the state the file must still have
    // after 20,000 inserts.
    const QByteArray before = FileBytes();
    {
        ChangeWatch watch(*db);
        EXPECT_TRUE(ChangeWatch::KeepsFileCommitted(*db));
        db->BeginTrans();
        // Far more pages than the engine's cache holds: without the watch
        // they would be spilled into the file before the commit.
        const QString text = QString(300, QLatin1Char('x'));
        // The 300 characters of each row come to about 6 MB of text in one transaction. The Ids
        // run from 20 to 26, apart from the rows of SetUp.
        for (int i = 0; i < 20000; ++i)
            db->Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName) VALUES (?, ?, ?)"), {20 + i % 7, i, text});
        EXPECT_EQ(watch.Rows(), 20000);
        EXPECT_EQ(FileBytes(), before) << "the file holds the database as it was";
        // A copy made now is the database before the work.
        const QString copy = path + QStringLiteral(".copy");
        QFile::remove(copy);
        // The copy is made between the last insert and the commit, the moment at which a file with
        // spilled pages would hold half of the work.
        ASSERT_TRUE(QFile::copy(path, copy));
        // The commit comes after the copy, so the two files now differ: the copy keeps the 4 rows
        // of SetUp, and the database has 20,004.
        db->CommitTrans();
        auto copied = DAODBEngine::OpenDatabase(copy, false, true);
        const auto rs = copied->OpenRecordset(QStringLiteral("SELECT Count(*) FROM DocFoods"), DAOConst::dbOpenSnapshot);
        EXPECT_EQ(rs->FieldValue(0).toInt(), 4);
        rs->CloseRS();
        copied->CloseDB();
    }
    // The watch went out of scope with the block above, and its hold on the file ended with it.
    EXPECT_FALSE(ChangeWatch::KeepsFileCommitted(*db)) << "no watch, no promise";
    const auto rs = db->OpenRecordset(QStringLiteral("SELECT Count(*) FROM DocFoods"), DAOConst::dbOpenSnapshot);
    EXPECT_EQ(rs->FieldValue(0).toInt(), 20004);
}

TEST_F(ChangeWatchTest, AWatchBegunInsideATransactionPromisesNothingOfTheFile)
{
    // The transaction is open and has already written a row when the watch begins, the reverse of
    // the order in the test above. The watch can then not vouch for what the file holds.
    db->BeginTrans();
    db->Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (1, 'f')"));
    ChangeWatch watch(*db);
    EXPECT_FALSE(ChangeWatch::KeepsFileCommitted(*db));
    db->Rollback();
}

}  // namespace
