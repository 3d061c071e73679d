// Transactions and record access of the open food database.

#include "FoodDatabaseTest.h"

#include "core/FatalAssertion.h"
#include "db/DaoErrors.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"

namespace {

// Drives transactions, statements and recordsets through the fixture's db object, then checks what
// the tables hold. SetUp opens the database before each test, so a test starts from an open
// connection. Count opens and closes a recordset of its own, so its answer comes from the database
// and not from a recordset the test still holds. An edit runs in a fixed order: EditRecord,
// setting the field, then UpdateRecord.
class DBClassRecordsTest : public FoodDatabaseTest
{
protected:
    void SetUp() override
    {
        FoodDatabaseTest::SetUp();
        OpenCopy(4);
    }
    // The statement must name its result column n, because the value is fetched by that name. A
    // count without grouping gives one row even for an empty table, so no end-of-records check is
    // needed.
    int Count(const QString& sql)
    {
        const auto rs = db.OpenRecordset(sql, 4);
        const int n = rs->FValue(QStringLiteral("n")).toInt();
        rs->CloseRS();
        return n;
    }
    int FolderCount() { return Count(QStringLiteral("SELECT count(*) AS n FROM Folders")); }
};

TEST_F(DBClassRecordsTest, RollbackUndoesBothRows)
{
    // Taken before BeginTrans, so the comparison does not depend on how many folders the database
    // starts with.
    const int before = FolderCount();
    db.BeginTrans();
    db.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (10, 'A')"));
    db.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (11, 'B')"));
    db.Rollback(false);
    EXPECT_EQ(FolderCount(), before);
}

TEST_F(DBClassRecordsTest, CommittedRowsAreSeenByANewRecordset)
{
    db.BeginTrans();
    db.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (10, 'A')"));
    db.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (11, 'B')"));
    db.CommitTrans();
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) AS n FROM Folders WHERE ID IN (10, 11)")), 2);
}

TEST_F(DBClassRecordsTest, RollbackWithoutTransaction)
{
    // The argument decides how a missing transaction is treated: true swallows the error, false
    // lets it through to the caller.
    EXPECT_EQ(TestSupport::ErrorOf([&] { db.Rollback(true); }), 0) << "ignored";
    EXPECT_EQ(TestSupport::ErrorOf([&] { db.Rollback(false); }), DaoErr::NoTransaction) << "the engine's complaint";
}

TEST_F(DBClassRecordsTest, EditRecordOnEmptyResultIsAnInternalError)
{
    const auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Folders WHERE ID=12345"), 0);
    // No folder has ID 12345, so the recordset has no current row. EditRecord must stop with its
    // own assertion tag, which a plain database error would not satisfy.
    EXPECT_EQ(TestSupport::FailedAssertionTag([&] { db.EditRecord(*rs); }), QStringLiteral("DBC87871"));
    rs->CloseRS();
}

TEST_F(DBClassRecordsTest, ChangeOneRowThroughEditAndUpdate)
{
    const auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Folders WHERE ID=-1"), 0);
    // The row has to be put into edit mode before SetValue, and the new name reaches the table
    // with UpdateRecord.
    db.EditRecord(*rs);
    rs->Fields().Item(QStringLiteral("Name")).SetValue(QStringLiteral("Everything"));
    db.UpdateRecord(*rs);
    rs->CloseRS();
    // The name is stored with a capital E and searched in small letters, so the count of 1 also
    // relies on text comparison ignoring case.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) AS n FROM Folders WHERE Name='everything'")), 1);
}

TEST_F(DBClassRecordsTest, RecordsetTypes)
{
    // A bare table name is accepted in place of a SELECT statement.
    const auto table = db.OpenRecordset(QStringLiteral("Properties"), 0);
    EXPECT_EQ(table->RecordsetType(), DAOConst::dbOpenDynaset) << "type 0 is a dynaset";
    EXPECT_FALSE(table->IsEOF());
    table->CloseRS();
    const auto snapshot = db.OpenRecordset(QStringLiteral("SELECT * FROM Folders"), 4);
    EXPECT_EQ(snapshot->RecordsetType(), DAOConst::dbOpenSnapshot);
    EXPECT_NE(TestSupport::ErrorOf([&] { snapshot->Edit(); }), 0) << "a snapshot is read only";
    snapshot->CloseRS();
}

TEST_F(DBClassRecordsTest, FailedStatementChangesNothing)
{
    const int before = FolderCount();
    EXPECT_EQ(TestSupport::ErrorOf([&] {
                  // The first half offers copies under new IDs, such as -1 becoming 99. The second
                  // half offers ID -1, which a folder already has. The duplicate must cancel the
                  // whole statement, including rows that would have been valid alone.
                  db.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) SELECT ID + 100, Name FROM Folders "
                                            "UNION ALL SELECT -1, 'again' FROM Properties"));
              }),
              DaoErr::DuplicateKey);
    EXPECT_EQ(FolderCount(), before);
}

TEST_F(DBClassRecordsTest, CopyRowsAsNameValuePairs)
{
    db.Execute(QStringLiteral("CREATE TABLE Source (ID LONG, A TEXT(10), B TEXT(10))"));
    db.Execute(QStringLiteral("CREATE TABLE Target (Key LONG, Name TEXT(50), Value TEXT(10))"));
    db.Execute(QStringLiteral("INSERT INTO Source VALUES (1, 'a1', 'b1')"));
    db.Execute(QStringLiteral("INSERT INTO Source VALUES (2, 'a2', 'b2')"));
    // The first column becomes Key, and each further column gives one row with its field name and
    // value. Row (1, 'a1', 'b1') turns into 1,A,a1 and 1,B,b1, so two rows with two such columns
    // make four.
    db.CopyRowsAsNameValuePairs(QStringLiteral("SELECT * FROM Source ORDER BY ID"), QStringLiteral("Target"));
    const auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Target"), 4);
    QStringList rows;
    for (; !rs->IsEOF(); rs->MoveNext())
        rows << rs->FValueStr(QStringLiteral("Key")) + QLatin1Char(',') + rs->FValueStr(QStringLiteral("Name")) +
                    QLatin1Char(',') + rs->FValueStr(QStringLiteral("Value"));
    rs->CloseRS();
    // Target is read without ORDER BY, so the rows are sorted here to make the comparison
    // independent of their order.
    rows.sort();
    EXPECT_EQ(rows, QStringList({QStringLiteral("1,A,a1"), QStringLiteral("1,B,b1"), QStringLiteral("2,A,a2"),
                                 QStringLiteral("2,B,b2")}));
    // With only the key column there is no name and value to write, so the count stays at the four
    // rows from the first call.
    db.CopyRowsAsNameValuePairs(QStringLiteral("SELECT ID FROM Source"), QStringLiteral("Target"));
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) AS n FROM Target")), 4) << "one column makes nothing";
}

TEST_F(DBClassRecordsTest, NoDatabaseOpen)
{
    db.CloseDB();
    // Both calls must raise an error the caller can catch when no database is open.
    EXPECT_EQ(TestSupport::ErrorOf([&] { db.BeginTrans(); }), 91);
    EXPECT_EQ(TestSupport::ErrorOf([&] { db.Execute(QStringLiteral("DELETE FROM Folders")); }), 91);
}

}  // namespace
