/*
 * Exercises recordsets from opening to closing against a three-row table: moves, counts, finds,
 * seeks, edits, requeries and the errors of wrong use. SetUp creates the file and the table, and
 * the tests open dynasets, snapshots or table recordsets on it through the shared database.
 * Changes are made through a recordset, through the database or through a second connection, then
 * checked in the recordset and often by a raw read of the file. Recordsets depend on their
 * database being open, so closing it makes them invalid.
 */
#include "db/MyRecordset.h"

#include "AccessTestSupport.h"
#include "core/DebugMod.h"
#include "db/DaoErrors.h"
#include "db/DaoTypes.h"
#include "db/EngineConnection.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "core/FatalAssertion.h"
#include "support/PeerTools.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using AccessTest::ErrorOf;

// The IDs from the row the recordset stands on to its end, then from its
// last row back to its first, are those given.
void ExpectIdsBothWays(MyRecordset& rs, const QList<int>& inOrder)
{
    // Fetches Fields() again on each call, so the value belongs to the row the recordset stands on
    // at that moment.
    const auto id = [&] { return rs.Fields()[QStringLiteral("ID")].value().toInt(); };
    QList<int> forward;
    for (; !rs.IsEOF(); rs.MoveNext())
        forward << id();
    EXPECT_EQ(forward, inOrder) << "forward";
    QList<int> backward;
    // The first loop ended past the last row, so the way back starts with a move to the last row.
    // It runs to the very first row, so a caller has to stand there beforehand for both lists to
    // match. Prepending turns the reversed visit back into the given order.
    for (rs.MoveLAst(); !rs.IsBOF(); rs.MovePrevious())
        backward.prepend(id());
    EXPECT_EQ(backward, inOrder) << "backward";
}

class MyRecordsetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        db = AccessTest::NewDatabase(&path);
        ASSERT_TRUE(db);
        // The key constraint is named because the seek tests select it by that name with SetIndex.
        db->Execute(QStringLiteral("CREATE TABLE Foods (ID LONG NOT NULL, Name TEXT(50), Notes MEMO, Flag YESNO, "
                                   "Qty SINGLE, Made DATETIME, CONSTRAINT PrimaryKey PRIMARY KEY (ID))"));
        // Inserted out of ID order, so row ids 1, 2, 3 hold the IDs 3, 1, 5 and a test that sees 1
        // first proves sorting. Flag is true for 5 alone, and Qty is 4.5, 1.5 and 7.5 in insertion
        // order. Notes and Made stay Null.
        for (int id : {3, 1, 5})
            db->Execute(QStringLiteral("INSERT INTO Foods (ID, Name, Flag, Qty) VALUES (?, ?, ?, ?)"),
                        {id, QStringLiteral("Food %1").arg(id), id == 5, id * 1.5});
    }
    void TearDown() override
    {
        // A test that closes the database itself resets the pointer, so that it is not closed a
        // second time here.
        if (db)
            db->CloseDB();
    }

    QString path;
    std::shared_ptr<MyDatabase> db;
};

TEST_F(MyRecordsetTest, RecordCountCountsRowsReachedUntilMoveLast)
{
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Foods ORDER BY ID"), DAOConst::dbOpenDynaset);
    EXPECT_EQ(rs->RecordCount(), 1) << "a dynaset has reached its first row";
    rs->MoveNext();
    EXPECT_EQ(rs->RecordCount(), 2);
    rs->MoveLAst();
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(rs->Fields().Item(QStringLiteral("ID")).value().toInt(), 5);

    auto table = db->OpenRecordset(QStringLiteral("Foods"), DAOConst::dbOpenTable);
    EXPECT_EQ(table->RecordCount(), 3) << "a table knows all its rows";

    // A fresh recordset that has reached its first row must still give the full count of 3, and
    // must do so without leaving that row.
    auto again = db->OpenRecordset(QStringLiteral("SELECT * FROM Foods ORDER BY ID"), DAOConst::dbOpenSnapshot);
    EXPECT_EQ(again->RecordCount2(), 3);
    EXPECT_EQ(again->Fields()[QStringLiteral("ID")].value().toInt(), 1) << "RecordCount2 leaves the first row";
}

TEST_F(MyRecordsetTest, EmptyRecordsetIsAtBothEnds)
{
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Foods WHERE ID > 100"));
    EXPECT_TRUE(rs->IsEOF());
    EXPECT_TRUE(rs->IsBOF());
    EXPECT_EQ(rs->RecordCount(), 0);
    EXPECT_EQ(rs->RecordCount2(), 0);
    // With no row to stand on, a move raises an error just as reading a field does; the recordset
    // does not simply stay at its end.
    EXPECT_EQ(ErrorOf([&] { rs->MoveNext(); }), DaoErr::NoCurrentRecord);
    EXPECT_EQ(ErrorOf([&] { rs->Fields()[QStringLiteral("Name")].value(); }), DaoErr::NoCurrentRecord);
}

TEST_F(MyRecordsetTest, MovesForwardBackAndToEnds)
{
    auto rs = db->OpenRecordset(QStringLiteral("SELECT ID FROM Foods ORDER BY ID"), DAOConst::dbOpenDynaset);
    QList<int> seen;
    while (!rs->IsEOF()) {
        seen << rs->Fields()[0].value().toInt();
        rs->MoveNext();
    }
    EXPECT_EQ(seen, QList<int>({1, 3, 5}));
    // The end counts as one place past the last row, so one step back from it lands on 5 again. In
    // the same way, one step back from the first row reaches the beginning and not an error.
    rs->MovePrevious();
    EXPECT_EQ(rs->Fields()[0].value().toInt(), 5);
    rs->MoveFirst();
    EXPECT_EQ(rs->Fields()[0].value().toInt(), 1);
    rs->MovePrevious();
    EXPECT_TRUE(rs->IsBOF());
}

TEST_F(MyRecordsetTest, RowsInAnyOrderAreFoundAgainBackwardAndByBookmark)
{
    // Row ids in ID order: 2, 7, 1, then 3 to 6 in a run.
    for (int id : {7, 8, 9, 2})
        db->Execute(QStringLiteral("INSERT INTO Foods (ID, Name) VALUES (?, ?)"), {id, QStringLiteral("Food %1").arg(id)});
    const QList<int> inOrder = {1, 2, 3, 5, 7, 8, 9};
    for (int type : {DAOConst::dbOpenDynaset, DAOConst::dbOpenSnapshot}) {
        SCOPED_TRACE(type == DAOConst::dbOpenDynaset ? "dynaset" : "snapshot");
        auto rs = db->OpenRecordset(QStringLiteral("SELECT ID FROM Foods ORDER BY ID"), type);
        auto id = [&] { return rs->Fields()[0].value().toInt(); };
        ExpectIdsBothWays(*rs, inOrder);
        rs->MoveFirst();
        // Four steps from ID 1 pass 2, 3 and 5 and stop on 7. The bookmark taken there has to lead
        // back to it from the last row.
        for (int i = 0; i < 4; ++i)
            rs->MoveNext();
        const QByteArray bookmark = rs->Bookmark();
        rs->MoveLAst();
        rs->SetBookmark(bookmark);
        EXPECT_EQ(id(), 7);
    }
}

TEST_F(MyRecordsetTest, JoinsAndAggregatesReadAndMoveBack)
{
    db->Execute(QStringLiteral("CREATE TABLE Tags (FoodID LONG, Tag TEXT(20))"));
    // Food 1 has two tags, food 5 one and food 3 none, so the inner join drops food 3. The grouped
    // result is Food 1 with N = 2, then Food 5 with N = 1.
    db->Execute(QStringLiteral("INSERT INTO Tags VALUES (1, 'red'), (1, 'sweet'), (5, 'green')"));
    // The query mixes f!Name with f.Name, so both ways of writing a column have to reach the same
    // one.
    auto rs = db->OpenRecordset(QStringLiteral(
        "SELECT f!Name, Count(t.Tag) AS N FROM Foods AS f INNER JOIN Tags AS t ON f.ID = t.FoodID GROUP BY f.Name "
        "ORDER BY f.Name"));
    EXPECT_EQ(rs->Fields()[QStringLiteral("N")].value().toInt(), 2);
    rs->MoveLAst();
    EXPECT_EQ(rs->Fields()[QStringLiteral("Name")].value().toString(), QStringLiteral("Food 5"));
    rs->MoveFirst();
    EXPECT_EQ(rs->Fields()[QStringLiteral("Name")].value().toString(), QStringLiteral("Food 1"));
    EXPECT_EQ(rs->Fields()[QStringLiteral("N")].ftype(), DaoType::Long);
    EXPECT_EQ(ErrorOf([&] { rs->Edit(); }), DaoErr::ReadOnly) << "a grouped query is not updatable";
}

TEST_F(MyRecordsetTest, FindFirstSetsNoMatch)
{
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Foods ORDER BY ID"), DAOConst::dbOpenDynaset);
    // The stored name is 'Food 3', so the match shows that text is compared without regard to
    // case.
    rs->FindFirst(QStringLiteral("Name = 'FOOD 3'"));
    EXPECT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Fields()[QStringLiteral("ID")].value().toInt(), 3);
    rs->FindFirst(QStringLiteral("Flag = True"));
    EXPECT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Fields()[QStringLiteral("ID")].value().toInt(), 5);
    // The star is the wildcard here, and no name ends in 9.
    rs->FindFirst(QStringLiteral("Name LIKE '*9'"));
    EXPECT_TRUE(rs->NoMatch());
    EXPECT_EQ(rs->Fields()[QStringLiteral("ID")].value().toInt(), 5) << "no match leaves the row where it was";
}

TEST_F(MyRecordsetTest, SeekOnThePrimaryKey)
{
    auto rs = db->OpenRecordset(QStringLiteral("Foods"), DAOConst::dbOpenTable);
    rs->SetIndex(QStringLiteral("primarykey"));
    EXPECT_EQ(rs->Fields()[QStringLiteral("ID")].value().toInt(), 1) << "the index orders the table";
    // From here on NoMatch tells whether a seek found a row, so it has to be read before the row
    // is used.
    rs->SeekRow(QStringLiteral(">="), 5);
    EXPECT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Fields()[QStringLiteral("ID")].value().toInt(), 5);
    // There is no ID 4, so the first key at or above it is 5. Had 99 taken part in the search, no
    // row would match.
    rs->SeekRow(QStringLiteral(">="), 4, 99);
    EXPECT_EQ(rs->Fields()[QStringLiteral("ID")].value().toInt(), 5) << "the second key is not used";
    rs->SeekRow(QStringLiteral("="), 2);
    EXPECT_TRUE(rs->NoMatch());
    // Goes to a known row before the move, since the failed seek above gives no row to count on.
    // In row id order ID 1 would follow ID 3, so reaching 5 shows that the key order is used.
    rs->SeekRow(QStringLiteral("="), 3);
    EXPECT_FALSE(rs->NoMatch());
    rs->MoveNext();
    EXPECT_EQ(rs->Fields()[QStringLiteral("ID")].value().toInt(), 5) << "moves follow the index";
}

// A table on its key reaches its rows in key order however its row ids
// run, after a seek and after its connection wrote (which reads the rest of
// the keys at once).
TEST_F(MyRecordsetTest, TableOnItsKeyKeepsKeyOrderAfterSeeksAndWrites)
{
    // The row ids 1 to 7 now hold the IDs 3, 1, 5, 7, 2, 9, 4, so row id order and key order
    // differ almost throughout.
    for (int id : {7, 2, 9, 4})
        db->Execute(QStringLiteral("INSERT INTO Foods (ID, Name) VALUES (?, ?)"), {id, QStringLiteral("Food %1").arg(id)});
    const QList<int> inOrder = {1, 2, 3, 4, 5, 7, 9};
    // The pass without a write has to come first: the write stays in the table, and the last check
    // of that pass needs a Qty still unset.
    for (const bool writeFirst : {false, true}) {
        SCOPED_TRACE(writeFirst ? "a write first" : "a seek first");
        auto rs = db->OpenRecordset(QStringLiteral("Foods"), DAOConst::dbOpenTable);
        rs->SetIndex(QStringLiteral("PrimaryKey"));
        auto id = [&] { return rs->Fields()[QStringLiteral("ID")].value().toInt(); };
        // Leaves the table on its second key, with later ones still ahead when the write or the
        // seek comes.
        rs->MoveNext();
        if (writeFirst)
            db->Execute(QStringLiteral("UPDATE Foods SET Qty = 2 WHERE ID = 9"));
        rs->SeekRow(QStringLiteral("="), 4);
        ASSERT_FALSE(rs->NoMatch());
        EXPECT_EQ(rs->Fields()[QStringLiteral("Name")].value().toString(), QStringLiteral("Food 4"));
        rs->MoveNext();
        EXPECT_EQ(id(), 5);
        // Two steps back from 5 pass over 4, the row the seek found, and stop on 3. Rows before
        // the found one have to be reachable too, not just those after it.
        rs->MovePrevious();
        rs->MovePrevious();
        EXPECT_EQ(id(), 3);
        // The helper below starts from the current row, so the table has to stand on its first
        // one.
        rs->MoveFirst();
        ExpectIdsBothWays(*rs, inOrder);
        EXPECT_EQ(rs->RecordCount(), 7);
        rs->SeekRow(QStringLiteral("="), 9);
        // Row 9 was inserted without a Qty, and a Null turns into 0. In the second pass the update
        // made before the seek has set it to 2.
        EXPECT_EQ(rs->Fields()[QStringLiteral("Qty")].value().toInt(), writeFirst ? 2 : 0);
    }
}

// A sorted query read whole right after it opened gives the rows and types
// that reading it row by row gives, its first row included.
TEST_F(MyRecordsetTest, SortedQueryReadWholeAtOnceEqualsReadingRowByRow)
{
    const QString sql = QStringLiteral("SELECT Name, Qty * 2 AS Twice FROM Foods ORDER BY Name DESC");
    auto byRow = db->OpenRecordset(sql, DAOConst::dbOpenSnapshot);
    // One list for each of the two fields, the shape GetRows returns, so the two readings can be
    // compared directly. Sorted by name downwards, the rows are Food 5, Food 3 and Food 1, with
    // Twice at 15, 9 and 3.
    QList<QVariantList> expected(2);
    for (; !byRow->IsEOF(); byRow->MoveNext())
        for (int field = 0; field < 2; ++field)
            expected[field] << byRow->Fields()[field].value();
    // Opened anew and not touched before GetRows, because the case under test is reading
    // everything while the recordset still stands on its opening row.
    auto whole = db->OpenRecordset(sql, DAOConst::dbOpenSnapshot);
    EXPECT_EQ(whole->GetRows(-1), expected);
    EXPECT_EQ(expected[0].first().toString(), QStringLiteral("Food 5"));
    EXPECT_EQ(whole->Fields()[QStringLiteral("Twice")].ftype(), DaoType::Double);
}

TEST_F(MyRecordsetTest, SeekFindsARowAddedSinceTheTableWasOpened)
{
    auto rs = db->OpenRecordset(QStringLiteral("Foods"), DAOConst::dbOpenTable);
    rs->SetIndex(QStringLiteral("primarykey"));
    rs->SeekRow(QStringLiteral("="), 3);
    ASSERT_FALSE(rs->NoMatch());
    // The row comes in after the table has already been opened and sought in, so keys read earlier
    // do not contain it.
    db->Execute(QStringLiteral("INSERT INTO Foods (ID, Name) VALUES (2, 'FOOD 2')"));
    rs->SeekRow(QStringLiteral("="), 2);
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Fields()[QStringLiteral("Name")].value().toString(), QStringLiteral("FOOD 2"));
    rs->MoveNext();
    EXPECT_EQ(rs->Fields()[QStringLiteral("ID")].value().toInt(), 3) << "the new row takes its place in the index";
    // A key that was not added still has to fail, so the seek does not merely accept a neighbour.
    rs->SeekRow(QStringLiteral("="), 4);
    EXPECT_TRUE(rs->NoMatch());
}

TEST_F(MyRecordsetTest, OnlyPrimaryKeyIsAnIndex)
{
    auto rs = db->OpenRecordset(QStringLiteral("Foods"), DAOConst::dbOpenTable);
    // The refusal is a failed assertion known by its tag, not a database error a caller would
    // compare by number.
    EXPECT_EQ(TestSupport::FailedAssertionTag([&] { rs->SetIndex(QStringLiteral("NameIdx")); }),
              QStringLiteral("DAOR928928"));
}

TEST_F(MyRecordsetTest, AddedRowIsReachedThroughLastModified)
{
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Foods ORDER BY ID"), DAOConst::dbOpenDynaset);
    rs->AddNew();
    rs->Fields()[QStringLiteral("ID")].SetValue(9);
    rs->Fields()[QStringLiteral("Name")].SetValue(QStringLiteral("Tea"));
    rs->Update();
    EXPECT_EQ(rs->Fields()[QStringLiteral("ID")].value().toInt(), 1) << "the current row stays after Update";
    // The new row has ID 9 but was not there when the recordset opened, so the test goes to it by
    // its bookmark and not by moving.
    rs->SetBookmark(rs->LastModified());
    EXPECT_EQ(rs->Fields()[QStringLiteral("Name")].value().toString(), QStringLiteral("Tea"));
    EXPECT_EQ(rs->RecordCount2(), 4);
    // Reads by path and not through the recordset, so it checks what has reached the file.
    EXPECT_EQ(AccessTest::RawValue(path, QStringLiteral("SELECT Name FROM Foods WHERE ID = 9")), QStringLiteral("Tea"));
}

// A row a read-only database lacks is shown from memory: the columns'
// defaults, a value set on it read back, nothing written, and Update refused.
TEST_F(MyRecordsetTest, AnUnsavedNewRowShowsTheDefaultsAndIsNeverWritten)
{
    // Style is the one column with neither a default nor a value set later, so it has to read as
    // Null, while ShowTitle and FontSize show their defaults.
    db->Execute(QStringLiteral("CREATE TABLE Settings (Name TEXT(50) NOT NULL, ShowTitle BIT DEFAULT True, "
                               "FontSize SINGLE DEFAULT 10, Style SHORT, CONSTRAINT PrimaryKey PRIMARY KEY (Name))"));
    db->CloseDB();
    // Taken after closing, so the bytes hold the finished table and can be compared with the file
    // at the end.
    const QByteArray before = TestSupport::FileBytes(path);
    db = DAODBEngine::OpenDatabase(path, false, true, false, true, false);
    auto rs = db->OpenRecordset(QStringLiteral("Settings"));
    ASSERT_TRUE(rs->IsEOF() && rs->IsBOF());
    // Takes the place of AddNew, because this row is meant for reading in memory and Update on it
    // has to fail.
    rs->AddNewUnsaved();
    rs->Fields()[QStringLiteral("Name")].SetValue(QStringLiteral("Default"));
    EXPECT_EQ(rs->Fields()[QStringLiteral("Name")].value().toString(), QStringLiteral("Default"));
    EXPECT_EQ(rs->Fields()[QStringLiteral("ShowTitle")].value().toBool(), true);
    EXPECT_EQ(rs->Fields()[QStringLiteral("FontSize")].value().toFloat(), 10.0f);
    EXPECT_TRUE(rs->Fields()[QStringLiteral("Style")].value().isNull());
    EXPECT_EQ(ErrorOf([&] { rs->Update(); }), DaoErr::ReadOnly);
    rs->CloseRS();
    db->CloseDB();
    // Both objects are closed before the bytes are compared, and the empty pointer keeps TearDown
    // from closing the database again.
    db.reset();
    EXPECT_EQ(TestSupport::FileBytes(path), before);
}

TEST_F(MyRecordsetTest, EditChangesTheRowAndTheFile)
{
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Foods WHERE ID = 3"));
    rs->Edit();
    rs->Fields()[QStringLiteral("Name")].SetValue(QStringLiteral("Rice"));
    EXPECT_EQ(rs->Fields()[QStringLiteral("Name")].value().toString(), QStringLiteral("Rice")) << "read back before Update";
    rs->Update();
    EXPECT_EQ(rs->Fields()[QStringLiteral("Name")].value().toString(), QStringLiteral("Rice"));
    EXPECT_EQ(AccessTest::RawValue(path, QStringLiteral("SELECT Name FROM Foods WHERE ID = 3")), QStringLiteral("Rice"));
}

TEST_F(MyRecordsetTest, MovingAwayDropsAnEdit)
{
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Foods ORDER BY ID"));
    rs->Edit();
    rs->Fields()[QStringLiteral("Name")].SetValue(QStringLiteral("Lost"));
    rs->MoveNext();
    // The move has already ended the edit, so Update finds nothing to save. The count below
    // confirms that the move did not write the row on its way either.
    EXPECT_EQ(ErrorOf([&] { rs->Update(); }), DaoErr::UpdateWithoutEdit);
    EXPECT_EQ(AccessTest::RawValue(path, QStringLiteral("SELECT count(*) FROM Foods WHERE Name = 'Lost'")), QStringLiteral("0"));
}

TEST_F(MyRecordsetTest, RowChangedSinceEditIsAConflict)
{
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Foods WHERE ID = 3"));
    rs->Edit();
    rs->Fields()[QStringLiteral("Name")].SetValue(QStringLiteral("Mine"));
    // The write falls between Edit and Update. Update compares the row with what it was at Edit,
    // so it refuses, and the other value stays in the file.
    db->Execute(QStringLiteral("UPDATE Foods SET Name = 'Theirs' WHERE ID = 3"));
    EXPECT_EQ(ErrorOf([&] { rs->Update(); }), DaoErr::RowChanged);
    EXPECT_EQ(AccessTest::RawValue(path, QStringLiteral("SELECT Name FROM Foods WHERE ID = 3")), QStringLiteral("Theirs"));
}

TEST_F(MyRecordsetTest, RowAfterRowEditsOfOneRecordsetKeepTheirValuesAndConflicts)
{
    // Edits of the same fields reuse one statement; another set of fields,
    // a value written back to Null and a row changed meanwhile still count.
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Foods ORDER BY ID"));
    for (; !rs->IsEOF(); rs->MoveNext()) {
        rs->Edit();
        rs->Fields()[QStringLiteral("Name")].SetValue(QStringLiteral("Edited %1").arg(rs->FValueLng(QStringLiteral("ID"), 0)));
        // Row 3 gets a Null and the others a 2, so the same set of fields is written with a
        // different kind of value in the middle of the run. A value left over from the row before
        // would show in the final text.
        rs->Fields()[QStringLiteral("Qty")].SetValue(rs->FValueLng(QStringLiteral("ID"), 0) == 3 ? QVariant() : QVariant(2));
        rs->Update();
    }
    rs->MoveFirst();
    rs->Edit();
    // Sets a single field that the loop did not touch, so the statement used for Name and Qty does
    // not fit here.
    rs->Fields()[QStringLiteral("Flag")].SetValue(true);
    rs->Update();
    rs->MoveLAst();
    rs->Edit();
    rs->Fields()[QStringLiteral("Name")].SetValue(QStringLiteral("Mine"));
    rs->Fields()[QStringLiteral("Qty")].SetValue(4);
    // Changes Notes, which this edit leaves alone. The conflict therefore covers the whole row and
    // not just the fields being written.
    db->Execute(QStringLiteral("UPDATE Foods SET Notes = 'Theirs' WHERE ID = 5"));
    EXPECT_EQ(ErrorOf([&] { rs->Update(); }), DaoErr::RowChanged);
    // Rows come in insertion order, 3, 1, 5. Row 3 shows its Null as a dash and Flag 0, row 1 has
    // the Flag set after the loop, with True stored as -1. Row 5 keeps the loop's name and Qty 2,
    // so 'Mine' and 4 were not written.
    EXPECT_EQ(AccessTest::RawValue(path, QStringLiteral("SELECT group_concat(ID || ':' || Name || ':' || "
                                                       "ifnull(Qty, '-') || ':' || Flag, ' ') FROM Foods")),
              QStringLiteral("3:Edited 3:-:0 1:Edited 1:2:-1 5:Edited 5:2:-1"));
}

TEST_F(MyRecordsetTest, DuplicateKeyInUpdateGoesToTheCaller)
{
    db->BeginTrans();
    auto rs = db->OpenRecordset(QStringLiteral("Foods"));
    rs->AddNew();
    rs->Fields()[QStringLiteral("ID")].SetValue(3);
    // ID 3 is already in the table. Inside a transaction too, the error has to reach the caller,
    // who then rolls back, and the program must not be ending afterwards.
    EXPECT_EQ(ErrorOf([&] { rs->Update(); }), DaoErr::DuplicateKey);
    EXPECT_EQ(DebugMod::ErrNumber(), DaoErr::DuplicateKey);
    db->Rollback();
    EXPECT_FALSE(WER::Terminating());
}

TEST_F(MyRecordsetTest, SnapshotKeepsItsValuesWhenTheFileChanges)
{
    auto snap = db->OpenRecordset(QStringLiteral("SELECT * FROM Foods ORDER BY ID"), DAOConst::dbOpenSnapshot);
    auto dyn = db->OpenRecordset(QStringLiteral("SELECT * FROM Foods ORDER BY ID"), DAOConst::dbOpenDynaset);
    // Both recordsets are open on ID 1 before this write. The snapshot goes on showing the old
    // name, while the dynaset reads the row as it now is.
    db->Execute(QStringLiteral("UPDATE Foods SET Name = 'Changed' WHERE ID = 1"));
    EXPECT_EQ(snap->Fields()[QStringLiteral("Name")].value().toString(), QStringLiteral("Food 1"));
    EXPECT_EQ(dyn->Fields()[QStringLiteral("Name")].value().toString(), QStringLiteral("Changed"));
    EXPECT_EQ(ErrorOf([&] { snap->Edit(); }), DaoErr::ReadOnly);
}

TEST_F(MyRecordsetTest, EditedRowStaysInTheDynaset)
{
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Foods WHERE Flag = False ORDER BY ID"));
    QList<int> seen;
    while (!rs->IsEOF()) {
        rs->Edit();
        // Setting Flag takes the row out of the query's own condition. The dynaset keeps its
        // membership from when it was opened, so the move from 1 still finds 3 and the loop ends
        // after two rows.
        rs->Fields()[QStringLiteral("Flag")].SetValue(true);
        rs->Update();
        seen << rs->Fields()[QStringLiteral("ID")].value().toInt();
        rs->MoveNext();
    }
    EXPECT_EQ(seen, QList<int>({1, 3})) << "every row once, none skipped or repeated";
    // Row 5 had its Flag set from the start, so after the two edits the whole table reads -1.
    EXPECT_EQ(AccessTest::RawValue(path, QStringLiteral("SELECT group_concat(Flag) FROM Foods")), QStringLiteral("-1,-1,-1"));
}

TEST_F(MyRecordsetTest, GetRowsReadsByFieldThenRow)
{
    auto rs = db->OpenRecordset(QStringLiteral("SELECT ID, Name FROM Foods ORDER BY ID"));
    const QList<QVariantList> all = rs->GetRows(-1);
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0], QVariantList({1, 3, 5}));
    // The outer index is the field and the inner one the row: [1][2] is Name in the third row.
    // Swapping them would go wrong silently whenever both sizes allow it.
    EXPECT_EQ(all[1][2].toString(), QStringLiteral("Food 5"));
    EXPECT_TRUE(rs->IsEOF());
    // Reading on from the end gives an empty list and raises no error, unlike a move there.
    EXPECT_TRUE(rs->GetRows(2).isEmpty());
}

TEST_F(MyRecordsetTest, RequeryRunsTheQueryAgain)
{
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Foods WHERE Flag = True"));
    EXPECT_EQ(rs->RecordCount2(), 1);
    // The two rows changed here did not match when the query first ran, so the count goes from 1
    // to 3 only through Requery.
    db->Execute(QStringLiteral("UPDATE Foods SET Flag = True"));
    rs->Requery();
    EXPECT_EQ(rs->RecordCount2(), 3);
}

// Requery runs the query again many times over: every run sees what other
// connections wrote in between.
TEST_F(MyRecordsetTest, RequerySeesRowsOtherConnectionsChanged)
{
    auto other = DAODBEngine::OpenDatabase(path, false, false, false, true, false);
    ASSERT_TRUE(other);
    // The bound value 2 has to survive each Requery: ID 1 must stay out of the result although the
    // query text is run again and again.
    auto rs = db->OpenRecordset(QStringLiteral("SELECT ID, Name FROM Foods WHERE ID > ? ORDER BY ID"),
                                DAOConst::dbOpenDynaset, false, {2});
    auto table = db->OpenRecordset(QStringLiteral("Foods"), DAOConst::dbOpenTable);
    const auto rows = [&] {
        QStringList seen;
        rs->Requery();
        for (; !rs->IsEOF(); rs->MoveNext())
            seen << rs->Fields()[0].value().toString() + QLatin1Char(':') + rs->Fields()[1].value().toString();
        return seen.join(QLatin1Char(' '));
    };
    struct Case {
        const char* sql;
        const char* rows;
        int tableCount;
    };
    // The cases build on each other, so their order matters. The first changes no row and checks
    // that a requery alone alters nothing. tableCount includes ID 1, which the query leaves out,
    // so two listed rows go with a count of 3.
    const Case cases[] = {
        {"UPDATE Foods SET Name = 'Food' WHERE ID = 0", "3:Food 3 5:Food 5", 3},
        {"INSERT INTO Foods (ID, Name) VALUES (7, 'Tea')", "3:Food 3 5:Food 5 7:Tea", 4},
        {"UPDATE Foods SET Name = 'Rye' WHERE ID = 3", "3:Rye 5:Food 5 7:Tea", 4},
        {"DELETE FROM Foods WHERE ID = 5", "3:Rye 7:Tea", 3},
        {"DELETE FROM Foods", "", 0},
    };
    for (const Case& c : cases) {
        other->Execute(QString::fromUtf8(c.sql));
        EXPECT_EQ(rows(), QString::fromUtf8(c.rows)) << c.sql;
        // The table recordset is requeried as well, since its count has to follow the other
        // connection's inserts and deletes.
        table->Requery();
        EXPECT_EQ(table->RecordCount(), c.tableCount) << c.sql;
    }
    other->CloseDB();
}

// A column added or a table made again, by this connection or another,
// gives the requeried recordset the new fields, and rows it adds fill them.
TEST_F(MyRecordsetTest, RequeryFollowsChangesOfTheTable)
{
    auto other = DAODBEngine::OpenDatabase(path, false, false, false, true, false);
    ASSERT_TRUE(other);
    // The same steps run with the writes on the recordsets' own connection and then on a separate
    // one.
    for (const auto& writer : {db, other}) {
        SCOPED_TRACE(writer == db ? "this connection" : "another connection");
        // The pass before leaves Foods with other columns, so the table is made again and both
        // passes start from the same two fields.
        writer->Execute(QStringLiteral("DROP TABLE Foods"));
        writer->Execute(QStringLiteral("CREATE TABLE Foods (ID LONG NOT NULL, Name TEXT(50), "
                                       "CONSTRAINT PrimaryKey PRIMARY KEY (ID))"));
        writer->Execute(QStringLiteral("INSERT INTO Foods (ID, Name) VALUES (1, 'Oat')"));
        auto rs = db->OpenRecordset(QStringLiteral("Foods"), DAOConst::dbOpenTable);
        auto query = db->OpenRecordset(QStringLiteral("SELECT * FROM Foods"), DAOConst::dbOpenDynaset);
        // A requery with nothing changed has to keep the two fields, before the next one has to
        // find a third.
        rs->Requery();
        ASSERT_EQ(rs->FieldCount(), 2);

        writer->Execute(QStringLiteral("ALTER TABLE Foods ADD COLUMN Extra LONG"));
        writer->Execute(QStringLiteral("UPDATE Foods SET Extra = 10"));
        rs->Requery();
        query->Requery();
        ASSERT_EQ(rs->FieldCount(), 3);
        EXPECT_EQ(rs->Fields()[QStringLiteral("Extra")].value().toInt(), 10);
        EXPECT_EQ(query->Fields()[QStringLiteral("Extra")].value().toInt(), 10);
        // Extra did not exist when the recordset was opened, so adding a row shows that writing
        // follows the new field list and not just reading.
        rs->AddNew();
        rs->Fields()[QStringLiteral("ID")].SetValue(2);
        rs->Fields()[QStringLiteral("Extra")].SetValue(20);
        rs->Update();
        // Read through the writer, which in the second pass is another connection than the one
        // that saved the row.
        auto check = writer->OpenRecordset(QStringLiteral("SELECT Extra FROM Foods WHERE ID = 2"));
        EXPECT_EQ(check->Fields()[0].value().toInt(), 20);
        check->CloseRS();

        writer->Execute(QStringLiteral("DROP TABLE Foods"));
        // As many columns as before, other names.
        writer->Execute(QStringLiteral("CREATE TABLE Foods (ID LONG NOT NULL, Label TEXT(20) NOT NULL, Spare LONG, "
                                       "CONSTRAINT PrimaryKey PRIMARY KEY (ID))"));
        writer->Execute(QStringLiteral("INSERT INTO Foods (ID, Label) VALUES (4, 'Four')"));
        rs->Requery();
        query->Requery();
        // The count is 3 before and after, so it cannot show that the fields were read anew. The
        // lookups below do: Name is gone and gives -1, and Label is found and required.
        ASSERT_EQ(rs->FieldCount(), 3);
        EXPECT_EQ(rs->FieldIndex(QStringLiteral("Name")), -1);
        EXPECT_TRUE(rs->FieldAt(rs->FieldIndex(QStringLiteral("Label"))).required);
        EXPECT_EQ(rs->Fields()[QStringLiteral("Label")].value().toString(), QStringLiteral("Four"));
        EXPECT_EQ(rs->RecordCount(), 1);
        EXPECT_EQ(query->FieldCount(), 3);
        EXPECT_EQ(query->Fields()[QStringLiteral("Label")].value().toString(), QStringLiteral("Four"));
        rs->CloseRS();
        query->CloseRS();
    }
    other->CloseDB();
}

// A query opened for one document after another is parsed once: its
// statement is taken again as it was left, reset, with no value of the
// last open bound; one that writes is never kept; and another program's
// change of the table between two opens is seen by the second.
TEST_F(MyRecordsetTest, AQueryOpenedAgainTakesItsStatementWithNothingOfTheLastOpen)
{
    EngineConnection& connection = *db->Connection();
    // Walks SQLite's own list of prepared statements on this connection. A statement that was
    // reset stays in the list and a finalized one leaves it, so the count tells whether one was
    // kept.
    const auto statements = [&] {
        int count = 0;
        for (sqlite3_stmt* s = sqlite3_next_stmt(connection.Handle(), nullptr); s;
             s = sqlite3_next_stmt(connection.Handle(), s))
            ++count;
        return count;
    };
    const QString byId = QStringLiteral("SELECT Name FROM Foods WHERE ID = ?");
    int open = 0;
    // Three different IDs, so a value left from the open before would show the wrong name. The
    // count taken after the first close already includes the kept statement and must not grow.
    for (const int id : {3, 5, 1}) {
        auto rs = db->OpenRecordset(byId, DAOConst::dbOpenSnapshot, false, {id});
        ASSERT_FALSE(rs->IsEOF());
        EXPECT_EQ(rs->Fields()[0].value().toString(), QStringLiteral("Food %1").arg(id));
        rs->CloseRS();
        if (id == 3)
            open = statements();
        EXPECT_EQ(statements(), open) << "the kept statement, not a new one";
    }
    const QString engineSql = QStringLiteral("SELECT Name FROM Foods WHERE ID = ?1");
    sqlite3_stmt* kept = connection.PrepareKept(engineSql, DaoErr::SourceRecordset);
    sqlite3_bind_int(kept, 1, 3);
    // Stops on a row with a value bound, so EndStatement is handed a statement in the middle of
    // its run.
    ASSERT_EQ(sqlite3_step(kept), SQLITE_ROW);
    connection.EndStatement(kept);
    const int ended = statements();
    kept = connection.PrepareKept(engineSql, DaoErr::SourceRecordset);
    EXPECT_EQ(statements(), ended);
    // An unbound parameter is Null in SQLite, and ID = Null matches no row, so the first step is
    // already done. If 3 were still bound, this step would return a row.
    EXPECT_EQ(sqlite3_step(kept), SQLITE_DONE) << "no value of the last use is bound";
    connection.EndStatement(kept);
    open = statements();

    // This statement is prepared but not stepped, so the row stays as it is. What counts is that
    // EndStatement brings the number back down by one.
    sqlite3_stmt* write =
        connection.PrepareKept(QStringLiteral("UPDATE Foods SET Qty = 1 WHERE ID = 1"), DaoErr::SourceRecordset);
    EXPECT_EQ(statements(), open + 1);
    connection.EndStatement(write);
    EXPECT_EQ(statements(), open) << "a statement that writes is finalized";

    // Opened and closed so that its statement can be kept with the old columns. SQLite expands the
    // star when it prepares a statement, so using that one unchanged later would leave Extra out.
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Foods ORDER BY ID"), DAOConst::dbOpenSnapshot);
    const int columns = rs->FieldCount();
    rs->CloseRS();
    auto other = DAODBEngine::OpenDatabase(path, false, false, false, true, false);
    ASSERT_TRUE(other);
    other->Execute(QStringLiteral("ALTER TABLE Foods ADD COLUMN Extra LONG"));
    other->Execute(QStringLiteral("UPDATE Foods SET Extra = 7"));
    other->CloseDB();
    rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Foods ORDER BY ID"), DAOConst::dbOpenSnapshot);
    EXPECT_EQ(rs->FieldCount(), columns + 1);
    EXPECT_EQ(rs->Fields()[QStringLiteral("Extra")].value().toInt(), 7);
    rs->CloseRS();
}

TEST_F(MyRecordsetTest, ParametersAreBound)
{
    // Pasted into the query text, this value would close the quoted string and make the condition
    // true for each row. Bound as a value it is just a name that no food has.
    const QString name = QStringLiteral("x' OR '1'='1");
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Foods WHERE Name = ?"), DAOConst::dbOpenDynaset, false,
                                {name});
    EXPECT_TRUE(rs->IsEOF()) << "a value never becomes SQL";
}

TEST_F(MyRecordsetTest, ClosedRecordsetAnswersObjectInvalid)
{
    auto rs = db->OpenRecordset(QStringLiteral("Foods"));
    rs->CloseRS();
    // After CloseRS the recordset still answers these two questions, with no database and an empty
    // source, but closing it again or moving raises an error.
    EXPECT_EQ(rs->Database(), nullptr);
    EXPECT_EQ(rs->Source(), QString());
    EXPECT_EQ(ErrorOf([&] { rs->CloseRS(); }), DaoErr::ObjectInvalid);
    EXPECT_EQ(ErrorOf([&] { rs->MoveNext(); }), DaoErr::ObjectInvalid);
}

TEST_F(MyRecordsetTest, ClosingTheDatabaseLeavesRecordsetsInvalid)
{
    auto rs = db->OpenRecordset(QStringLiteral("Foods"));
    db->CloseDB();
    // Unlike after CloseRS, the recordset still names its database here. Reading its state fails
    // all the same, because the database behind it is closed.
    EXPECT_EQ(rs->Database(), db);
    EXPECT_EQ(ErrorOf([&] { rs->IsEOF(); }), DaoErr::ObjectInvalid);
    // Leaves TearDown nothing to close.
    db.reset();
}

TEST_F(MyRecordsetTest, CloneAndFilterAreFatal)
{
    auto rs = db->OpenRecordset(QStringLiteral("Foods"));
    TestSupport::RecordingLauncher launcher;
    EXPECT_THROW(rs->Clone(), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("F-MYR82787238")));
    // Clears the first fatal end, so that the second call starts from a running state and the
    // signature checked next is its own.
    TestSupport::ResetRuntime();
    EXPECT_THROW(rs->SetFilter(QStringLiteral("ID=1")), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("F-MYR87238271")));
    // TearDown still has to close the database, so the fatal end is cleared before the test
    // returns.
    TestSupport::ResetRuntime();
}

TEST_F(MyRecordsetTest, MisspeltTableMeetsTheRetryPolicy)
{
    ScriptedMessages messages;
    // Answers are queued before the open: Cancel for the first message and Yes for the one after
    // it, which leads to the end of the process.
    messages.Answer(GlobalX::MsgResult::Cancel);
    messages.Answer(GlobalX::MsgResult::Yes);
    TestSupport::RecordingLauncher launcher;
    EXPECT_THROW(db->OpenRecordset(QStringLiteral("SELECT * FROM Fodos")), TestSupport::ProcessEnded);
    // The wrong table name is met with the same message as a failing disk or network, because the
    // open goes through the retry policy and does not raise an error to its caller.
    EXPECT_EQ(messages.Messages().front().mainInstruction, QStringLiteral("A disk or network error has occurred."));
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("F-DM726332")));
    TestSupport::ResetRuntime();
}

}  // namespace
