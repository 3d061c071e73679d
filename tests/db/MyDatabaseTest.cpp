/*
 * Drives the database layer end to end on real SQLite files: opening and creating, Jet-style SQL,
 * field values, transactions, write refusals, repair, and the integrity check that comes before a
 * first write. A typical test gets a file from a helper, acts on it through MyDatabase or
 * DAODBEngine, then looks at the result by a second route such as RawValue, CliOutput or a plain
 * sqlite3 connection, so that what is stored is compared apart from what the layer reports.
 * Failures arrive in different ways: an error number handed back by ErrorOf or LastErrorNumber,
 * the tag of a failed assertion, or a fatal end seen as ProcessEnded with its text in
 * WER::Signature. Transaction depth is shared by the databases through DAOWorkspace, so the
 * fixture has to unwind it after a test.
 */
#include "db/MyDatabase.h"

#include "AccessTestSupport.h"
#include "core/DebugMod.h"
#include "core/FatalAssertion.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "db/DaoErrors.h"
#include "db/DAOWorkspace.h"
#include "db/EngineConnection.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "db/StatementCounter.h"
#include "support/DamagedPages.h"
#include "support/PeerTools.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <thread>

namespace {

using AccessTest::ErrorOf;

// Resets the runtime on both sides of a test, because error state and transaction levels are
// reached through static calls and would otherwise pass from one test to the next. The helpers
// give a database made by the layer, a file made by SQLite alone, and a one-value query.
class MyDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
    void TearDown() override
    {
        // A test that ends inside a transaction must not leave one behind.
        while (DAOWorkspace::Depth() > 0)
            DAOWorkspace::RollbackLevel();
        // The reset comes after the loop, so it starts with no transaction level open.
        TestSupport::ResetRuntime();
    }

    // Makes a new database with an empty Foods table and returns it still open. A non-null path
    // receives the file's name, for tests that close and reopen it or read it by another route. ID
    // is a counter, so the first row inserted is 1 and the second 2; queries with WHERE ID = 1
    // lean on that.
    std::shared_ptr<MyDatabase> FoodsDatabase(QString* path = nullptr)
    {
        auto db = AccessTest::NewDatabase(path);
        db->Execute(QStringLiteral("CREATE TABLE Foods (ID COUNTER PRIMARY KEY, Name TEXT(50), Notes MEMO, "
                                   "Flag YESNO, Made DATETIME)"));
        return db;
    }

    // A file made by the engine alone, as another program makes one.
    static void MakeRawFile(const QString& path, const char* sql)
    {
        // An ASSERT inside a helper leaves the helper and not the test that called it, so callers
        // wrap this in ASSERT_NO_FATAL_FAILURE to stop there too.
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
        // One call runs the whole list of statements and stops at the first that fails. EXPECT
        // rather than ASSERT lets the close below run after a failure as well.
        EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
        sqlite3_close(raw);
    }
    // Past the size from which the check before the first write runs beside the window.
    static constexpr const char* kLargeFile =
        "CREATE TABLE Big (ID INTEGER PRIMARY KEY, Data BLOB); BEGIN; "
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 34000) "
        "INSERT INTO Big SELECT i, zeroblob(1000) FROM n; COMMIT;";

    QVariant One(const std::shared_ptr<MyDatabase>& db, const QString& sql, const QVariantList& values = {})
    {
        auto rs = db->OpenRecordset(sql, DAOConst::dbOpenSnapshot, false, values);
        return rs->IsEOF() ? QVariant(QStringLiteral("<none>")) : rs->Fields()[0].value();
    }
};

// With these arguments a failed open returns null and leaves its number and text in DAODBEngine,
// where the caller must fetch them. The text has to name the path that was asked for.
TEST_F(MyDatabaseTest, MissingFileOpenedQuietlyGivesNoDatabaseAnd3024)
{
    const QString path = AccessTest::NewPath(QStringLiteral("missing"));
    EXPECT_EQ(DAODBEngine::OpenDatabase(path, false, false, false, true, false), nullptr);
    EXPECT_EQ(DAODBEngine::LastErrorNumber(), 3024);
    EXPECT_TRUE(DAODBEngine::LastErrorDescription().contains(path));
}

// With the default arguments the same missing file ends the process instead of returning null.
// Number and description both go into the signature, so the report tells which error it was.
TEST_F(MyDatabaseTest, MissingFileWithErrorsReportedIsFatal)
{
    TestSupport::RecordingLauncher launcher;
    EXPECT_THROW(DAODBEngine::OpenDatabase(AccessTest::NewPath(QStringLiteral("missing"))), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().contains(QStringLiteral("-F-DB-3024-Could not find file")));
}

// Init1 has no quiet failure: a missing file that OpenDatabase can answer with 3024 is here a
// failed assertion, known by its own tag.
TEST_F(MyDatabaseTest, Init1OfAFileThatDoesNotOpenIsFatal)
{
    auto db = MyDatabase::Create();
    EXPECT_EQ(TestSupport::FailedAssertionTag([&] { db->Init1(AccessTest::NewPath(QStringLiteral("missing"))); }),
              QStringLiteral("MYD87632763"));
}

TEST_F(MyDatabaseTest, KvdlIsRefusedWithAMessage)
{
    const QString path = AccessTest::NewPath(QStringLiteral("server"), QStringLiteral("KVDL"));
    // The file has to exist, or the open could fail as missing before its kind is looked at. The
    // temporary QFile closes it again at the end of the statement, leaving it empty.
    QFile(path).open(QIODevice::WriteOnly);
    EXPECT_EQ(DAODBEngine::OpenDatabase(path, false, false, false, true, false), nullptr);
    EXPECT_EQ(DAODBEngine::LastErrorNumber(), DaoErr::UnsupportedFormat);
    EXPECT_TRUE(DAODBEngine::LastErrorDescription().contains(QStringLiteral("SQL Server Compact")));
}

// Text compares without regard to case, and the wildcards are Jet's * and ?, not SQL's % and _.
// Several queries match both rows, so ORDER BY ID settles which one is read: LIKE 'app*' finds
// 'Apple' and 'APPLE PIE' and row 1 gives "Apple". The descending sort shows the case rule as
// well: ignoring case, 'APPLE PIE' is the longer of two equal beginnings and comes first, while a
// byte order would put 'Apple' first, as 'p' is above 'P'.
TEST_F(MyDatabaseTest, JetSemanticsOfComparison)
{
    auto db = FoodsDatabase();
    db->Execute(QStringLiteral("INSERT INTO Foods (Name, Flag) VALUES ('Apple', True), ('APPLE PIE', False)"));
    struct {
        const char* sql;
        const char* expected;
    } cases[] = {
        {"SELECT Name FROM Foods WHERE Name LIKE 'app*' ORDER BY ID", "Apple"},
        {"SELECT Name FROM Foods WHERE Name = 'apple'", "Apple"},
        {"SELECT Name FROM Foods WHERE Flag = True", "Apple"},
        {"SELECT Foods!Name FROM Foods WHERE ID = 2", "APPLE PIE"},
        {"SELECT 'Hello!;' AS X FROM Foods", "Hello!;"},
        {"SELECT Name FROM Foods WHERE Name LIKE '[a]?p*e' ORDER BY ID", "Apple"},
        {"SELECT Name & ' ' & Null FROM Foods WHERE ID = 1", "Apple "},
        {"SELECT Name FROM Foods WHERE Name & '!' = 'APPLE!'", "Apple"},
        {"SELECT TOP 1 Name FROM Foods ORDER BY Name DESC", "APPLE PIE"},
        {"SELECT Format(12.5, '0.00') FROM Foods", "12.50"},
        {"SELECT IIf(IsNull(Notes), 'none', Notes) FROM Foods WHERE ID = 1", "none"},
        {"SELECT UCase(Mid(Name, 2, 3)) FROM Foods WHERE ID = 1", "PPL"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(One(db, QString::fromUtf8(c.sql)).toString().toStdString(), std::string(c.expected)) << c.sql;
    // The same field seen twice: the layer hands out a Boolean, while the file holds Jet's -1 for
    // True and not SQLite's 1.
    EXPECT_EQ(One(db, QStringLiteral("SELECT Flag FROM Foods WHERE ID = 1")), QVariant(true));
    EXPECT_EQ(AccessTest::RawValue(db->name(), QStringLiteral("SELECT Flag FROM Foods WHERE ID = 1")), QStringLiteral("-1"));
}

// SQLite gives 1 for a true comparison, Jet gives -1, so comparisons used as values must be
// converted while conditions keep their meaning. With quantities 10, 20 and 2, Sum(Qty > 5) is -1
// + -1 + 0 = -2. Quoted text and bracketed names that contain > must come through untouched. In
// the last case Qty -- Qty > 5 reads as (10 - -10) > 5, which is -1; taken as a comment up to the
// line break, it would give 10.
TEST_F(MyDatabaseTest, ComparisonsAndLogicGiveJetBooleans)
{
    QString path;
    auto db = AccessTest::NewDatabase(&path);
    db->Execute(QStringLiteral("CREATE TABLE Items (ID LONG, Name TEXT(50), Qty DOUBLE, IsPublished YESNO, Note MEMO)"));
    db->Execute(QStringLiteral("INSERT INTO Items VALUES (1, 'Apple', 10, 0, Null), (2, 'Banana', 20, True, 'x'), "
                               "(3, 'Cherry', 2, False, 'y')"));
    struct {
        const char* why;
        const char* sql;
        const char* expected;
    } cases[] = {
        {"a comparison as a column", "SELECT (Qty > 5) AS B FROM Items WHERE ID = 1", "-1"},
        {"a false comparison", "SELECT (Qty > 5) AS B FROM Items WHERE ID = 3", "0"},
        {"a comparison compared with True", "SELECT Count(*) FROM Items WHERE (Qty > 5) = True", "2"},
        {"the rows it finds", "SELECT Min(ID) & ',' & Max(ID) FROM Items WHERE (Qty > 5) = True", "1,2"},
        {"a sum of comparisons", "SELECT Sum(Qty > 5) FROM Items", "-2"},
        {"NOT of a stored 0", "SELECT NOT IsPublished FROM Items WHERE ID = 1", "-1"},
        {"NOT of a stored -1", "SELECT NOT IsPublished FROM Items WHERE ID = 2", "0"},
        {"LIKE as a value", "SELECT (Name LIKE 'App*') FROM Items WHERE ID = 1", "-1"},
        {"Is Null as a value", "SELECT (Note Is Null) FROM Items WHERE ID = 1", "-1"},
        {"Is Not Null as a value", "SELECT (Note Is Not Null) FROM Items WHERE ID = 1", "0"},
        {"BETWEEN as a value", "SELECT (Qty BETWEEN 5 AND 15) FROM Items WHERE ID = 1", "-1"},
        {"IN as a value", "SELECT (ID IN (1, 2)) FROM Items WHERE ID = 1", "-1"},
        {"AND as a value", "SELECT (Qty > 5 AND Name = 'apple') FROM Items WHERE ID = 1", "-1"},
        {"OR as a value", "SELECT (Qty > 50 OR ID = 1) FROM Items WHERE ID = 1", "-1"},
        {"a Boolean argument", "SELECT IIf(Qty > 5, 'big', 'small') FROM Items WHERE ID = 3", "small"},
        {"WHERE keeps its meaning", "SELECT Count(*) FROM Items WHERE Qty > 5 AND NOT IsPublished", "1"},
        {"HAVING keeps its meaning",
         "SELECT Count(*) FROM Items GROUP BY IsPublished HAVING Count(*) > 1", "2"},
        {"ON keeps its meaning",
         "SELECT Count(*) FROM Items AS a INNER JOIN Items AS b ON a.ID = b.ID AND b.Qty > 5", "2"},
        {"a sub-query's condition", "SELECT Count(*) FROM Items WHERE ID IN (SELECT ID FROM Items WHERE Qty > 5)", "2"},
        {"a literal is left alone", "SELECT 'Qty > 5' FROM Items WHERE ID = 1", "Qty > 5"},
        {"a bracketed name is left alone", "SELECT [Qty] AS [A > B] FROM Items WHERE ID = 1", "10"},
        {"-- is two minus signs, not a comment", "SELECT Qty -- Qty > 5\n FROM Items WHERE ID = 1", "-1"},
    };
    // A failure is turned into text and compared like a value, so a statement that cannot run
    // shows its error beside its own case and the cases after it still run.
    for (const auto& c : cases) {
        QString value;
        try {
            value = One(db, QString::fromUtf8(c.sql)).toString();
        } catch (const KvError& e) {
            value = QStringLiteral("<error %1: %2>").arg(e.Number()).arg(e.Description());
        } catch (...) {
            // What is thrown here carries no number that this handler can read, so the number and
            // description come from DebugMod, which keeps the last error.
            value = QStringLiteral("<fatal: %1 %2>").arg(DebugMod::ErrNumber()).arg(DebugMod::ErrDescription());
        }
        EXPECT_EQ(value.toStdString(), std::string(c.expected)) << c.why << ": " << c.sql;
    }
    // An assignment is a value context, not a condition, although it stands in an UPDATE.
    // Quantities 10, 20 and 2 give -1, -1 and 0.
    db->Execute(QStringLiteral("UPDATE Items SET Note = (Qty > 5)"));
    EXPECT_EQ(AccessTest::RawValue(path, QStringLiteral("SELECT group_concat(Note) FROM Items")), QStringLiteral("-1,-1,0"))
        << "an assigned comparison is stored as -1";
}

// The index treats 'APPLE' as a second 'Apple' and refuses it. The error can be caught by the
// caller, and DebugMod still holds its source and class afterwards.
TEST_F(MyDatabaseTest, UniqueIndexIgnoresCase)
{
    auto db = FoodsDatabase();
    db->Execute(QStringLiteral("CREATE UNIQUE INDEX NameIdx ON Foods (Name)"));
    db->Execute(QStringLiteral("INSERT INTO Foods (Name) VALUES ('Apple')"));
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("INSERT INTO Foods (Name) VALUES ('APPLE')")); }),
              DaoErr::DuplicateKey);
    EXPECT_EQ(DebugMod::ErrSource(), DaoErr::SourceDatabase);
    EXPECT_EQ(DebugMod::ErrClass(), 2);
}

TEST_F(MyDatabaseTest, LongMemoRoundTripsWhole)
{
    QString path;
    auto db = FoodsDatabase(&path);
    QString memo;
    // Numbered pieces make each part of the text different, so a lost, repeated or swapped stretch
    // would fail the comparison. The loop runs past the length and the cut below makes it exactly
    // 100000.
    for (int i = 0; memo.size() < 100000; ++i)
        memo += QStringLiteral("line %1 ").arg(i);
    memo.truncate(100000);
    auto rs = db->OpenRecordset(QStringLiteral("Foods"));
    rs->AddNew();
    rs->Fields()[QStringLiteral("Notes")].SetValue(memo);
    rs->Update();
    // Moves to the row just added, so that the memo is read back from the stored row and not from
    // the buffer of AddNew.
    rs->SetBookmark(rs->LastModified());
    EXPECT_EQ(rs->Fields()[QStringLiteral("Notes")].value().toString(), memo);
    EXPECT_EQ(AccessTest::RawValue(path, QStringLiteral("SELECT length(Notes) FROM Foods")), QStringLiteral("100000"));
}

// Tests both sides of the limit of TEXT(50): 50 characters fit and 51 do not. SetValue refuses at
// once, before Update, and the new row stays open so that a shorter value can follow. A value
// bound to an UPDATE meets the same limit, and the refused statement leaves the stored name as it
// was.
TEST_F(MyDatabaseTest, TextLongerThanItsSizeIs3163)
{
    auto db = FoodsDatabase();
    const QString fifty(50, QLatin1Char('x'));
    const QString fiftyOne(51, QLatin1Char('x'));
    auto rs = db->OpenRecordset(QStringLiteral("Foods"));
    rs->AddNew();
    EXPECT_EQ(ErrorOf([&] { rs->Fields()[QStringLiteral("Name")].SetValue(fiftyOne); }), DaoErr::FieldTooSmall);
    rs->Fields()[QStringLiteral("Name")].SetValue(fifty);
    rs->Update();
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("UPDATE Foods SET Name = ?"), {fiftyOne}); }),
              DaoErr::FieldTooSmall);
    EXPECT_EQ(One(db, QStringLiteral("SELECT Name FROM Foods")).toString(), fifty);
}

// A counter works without being the primary key. Two inserts take 1 and 2, and AddNew takes 3
// before the row is stored. Once row 3 is deleted the next insert gets 4, not the highest
// remaining number plus one, so a number once given never points to a different row later.
TEST_F(MyDatabaseTest, CounterNumbersRowsAndNeverReusesANumber)
{
    QString path;
    auto db = FoodsDatabase(&path);
    db->Execute(QStringLiteral("CREATE TABLE Hist (DocID LONG, RevNum COUNTER NOT NULL)"));
    db->Execute(QStringLiteral("INSERT INTO Hist (DocID) VALUES (7), (8)"));
    auto rs = db->OpenRecordset(QStringLiteral("Hist"));
    rs->AddNew();
    EXPECT_EQ(rs->Fields()[QStringLiteral("RevNum")].value().toInt(), 3) << "the number shows at AddNew";
    EXPECT_EQ(rs->Fields()[QStringLiteral("RevNum")].Attributes() & 16, 16);
    rs->Fields()[QStringLiteral("DocID")].SetValue(9);
    rs->Update();
    db->Execute(QStringLiteral("DELETE FROM Hist WHERE RevNum = 3"));
    db->Execute(QStringLiteral("INSERT INTO Hist (DocID) VALUES (10)"));
    EXPECT_EQ(AccessTest::RawValue(path, QStringLiteral("SELECT group_concat(RevNum) FROM Hist")), QStringLiteral("1,2,4"));
}

TEST_F(MyDatabaseTest, FieldTypesAndSizesReadBack)
{
    auto db = FoodsDatabase();
    db->Execute(QStringLiteral("CREATE TABLE Types (B BYTE, I SHORT, L LONG, C CURRENCY, S SINGLE, D DOUBLE, "
                               "T DATETIME, X TEXT(30), M MEMO, G GUID, Y YESNO, Z LONGBINARY)"));
    auto rs = db->OpenRecordset(QStringLiteral("Types"));
    // Listed in the order of the columns above: DATETIME reads back as 8, TEXT as 10, MEMO as 12
    // and GUID as 15. The count is asserted first, so the loop never indexes past the fields.
    const QList<int> expected = {2, 3, 4, 5, 6, 7, 8, 10, 12, 15, 1, 11};
    ASSERT_EQ(rs->Fields().Count(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(rs->Fields()[i].ftype(), expected[i]) << i;
    EXPECT_EQ(rs->Fields()[QStringLiteral("X")].Size(), 30);
    // Size has a meaning for TEXT(30) but not for a memo: asking for it there is a failed
    // assertion, so callers must look at the field type first.
    EXPECT_EQ(TestSupport::FailedAssertionTag([&] { rs->Fields()[QStringLiteral("M")].Size(); }),
              QStringLiteral("MYF8789789"));
}

// SetValue converts to the type of the field and not to that of the value. In a YESNO field 7
// becomes True; the date text is read month first, so 3/7/2024 2:05 PM is 7 March at 14:05; "007"
// in a memo keeps its zeros because it is never treated as a number.
TEST_F(MyDatabaseTest, ValuesAreStoredAsTheirFieldsHoldThem)
{
    auto db = FoodsDatabase();
    auto rs = db->OpenRecordset(QStringLiteral("Foods"));
    rs->AddNew();
    rs->Fields()[QStringLiteral("Flag")].SetValue(7);
    rs->Fields()[QStringLiteral("Made")].SetValue(QStringLiteral("3/7/2024 2:05 PM"));
    rs->Fields()[QStringLiteral("Notes")].SetValue(QStringLiteral("007"));
    rs->Update();
    rs->SetBookmark(rs->LastModified());
    EXPECT_EQ(rs->Fields()[QStringLiteral("Flag")].value(), QVariant(true));
    EXPECT_EQ(rs->Fields()[QStringLiteral("Made")].value().toDateTime(), QDateTime(QDate(2024, 3, 7), QTime(14, 5)));
    EXPECT_EQ(rs->Fields()[QStringLiteral("Notes")].value(), QVariant(QStringLiteral("007")));
    EXPECT_EQ(One(db, QStringLiteral("SELECT count(*) FROM Foods WHERE Made > #1/1/2024#")).toInt(), 1);
    // The row was stored by Update, so it has to be opened for editing again before SetValue. Text
    // that is neither true nor false gives an error the caller can catch.
    rs->Edit();
    EXPECT_EQ(ErrorOf([&] { rs->Fields()[QStringLiteral("Flag")].SetValue(QStringLiteral("maybe")); }),
              DaoErr::ConversionError);
}

// A misspelt column is an error in the program and not in the data, so Execute does not hand it to
// the caller as it does a duplicate key: the process ends, and the tag of the place closes the
// signature.
TEST_F(MyDatabaseTest, ActionQueryMeetingAnUnexpectedErrorIsFatalWithItsTag)
{
    auto db = FoodsDatabase();
    TestSupport::RecordingLauncher launcher;
    EXPECT_THROW(db->Execute(QStringLiteral("UPDATE Foods SET Nmae = 1")), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("F-DM7268123")));
}

// Levels are counted once for the databases together. The second BeginTrans is called on first,
// yet the insert into second belongs to level 2, so first->Rollback() undoes it. The commit that
// follows ends level 1 and keeps the row written there.
TEST_F(MyDatabaseTest, NestedTransactionsAreOneDepthAcrossDatabases)
{
    QString firstPath;
    QString secondPath;
    auto first = FoodsDatabase(&firstPath);
    auto second = FoodsDatabase(&secondPath);
    first->BeginTrans();
    first->Execute(QStringLiteral("INSERT INTO Foods (Name) VALUES ('kept')"));
    first->BeginTrans();
    second->Execute(QStringLiteral("INSERT INTO Foods (Name) VALUES ('dropped')"));
    EXPECT_EQ(DAOWorkspace::Depth(), 2);
    first->Rollback();
    first->CommitTrans();
    EXPECT_EQ(DAOWorkspace::Depth(), 0);
    EXPECT_EQ(AccessTest::RawValue(firstPath, QStringLiteral("SELECT count(*) FROM Foods")), QStringLiteral("1"));
    EXPECT_EQ(AccessTest::RawValue(secondPath, QStringLiteral("SELECT count(*) FROM Foods")), QStringLiteral("0"))
        << "the inner level spanned the second database too";
}

// An unmatched commit or rollback must reach the caller as an ordinary error and leave the depth
// at 0. Were it to fall below, the next BeginTrans would not start a real transaction.
TEST_F(MyDatabaseTest, CommitOrRollbackWithoutATransactionGivesTheCallerTheEngineError)
{
    auto db = FoodsDatabase();
    for (const bool commit : {true, false}) {
        const int number = ErrorOf([&] { commit ? db->CommitTrans() : db->Rollback(); });
        EXPECT_EQ(number, DaoErr::NoTransaction) << (commit ? "commit" : "rollback");
        EXPECT_EQ(DAOWorkspace::Depth(), 0);
    }
    db->Execute(QStringLiteral("INSERT INTO Foods (Name) VALUES ('still usable')"));
    EXPECT_EQ(One(db, QStringLiteral("SELECT count(*) FROM Foods")).toInt(), 1);
}

TEST_F(MyDatabaseTest, DatabaseOpenedInsideATransactionJoinsIt)
{
    QString path;
    auto first = FoodsDatabase();
    auto second = FoodsDatabase(&path);
    // Closed before the transaction starts, so the open below happens at depth 1 and has to enter
    // a level that is already running.
    second->CloseDB();
    first->BeginTrans();
    auto reopened = DAODBEngine::OpenDatabase(path, false, false, false, true, false);
    reopened->Execute(QStringLiteral("INSERT INTO Foods (Name) VALUES ('x')"));
    // Called on first, but it undoes the row written through reopened, since that database became
    // part of the open level.
    first->Rollback();
    EXPECT_EQ(AccessTest::RawValue(path, QStringLiteral("SELECT count(*) FROM Foods")), QStringLiteral("0"));
}

// Two begins and one commit leave one level open, and losing the last reference there would
// silently drop the work. The failure is raised while the object is released and no exception
// reaches the test, so the signature is the place where it shows.
TEST_F(MyDatabaseTest, DroppedInsideATransactionIsFatal)
{
    auto db = FoodsDatabase();
    db->BeginTrans();
    db->BeginTrans();
    db->CommitTrans();
    EXPECT_EQ(db->TransactionDepth(), 1);
    TestSupport::RecordingLauncher launcher;
    db.reset();
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("A-MYD28732857")));
}

// CloseDB takes its open level with it. If that level stayed in the shared depth, the BeginTrans
// of the next database would be nested in it, and its commit would end an inner level without
// writing anything to disk. The row inserted after the commit checks the same for work outside a
// transaction.
TEST_F(MyDatabaseTest, ClosingInsideATransactionRollsItBackAndLaterWorkReachesTheDisk)
{
    QString closedPath;
    QString laterPath;
    auto closed = FoodsDatabase(&closedPath);
    FoodsDatabase(&laterPath)->CloseDB();
    closed->BeginTrans();
    closed->Execute(QStringLiteral("INSERT INTO Foods (Name) VALUES ('uncommitted')"));
    closed->CloseDB();
    EXPECT_EQ(DAOWorkspace::Depth(), 0);

    // Opened after the close, so that it meets whatever depth the first database left behind.
    auto later = DAODBEngine::OpenDatabase(laterPath, false, false, false, true, false);
    later->BeginTrans();
    later->Execute(QStringLiteral("INSERT INTO Foods (Name) VALUES ('committed')"));
    later->CommitTrans();
    later->Execute(QStringLiteral("INSERT INTO Foods (Name) VALUES ('after')"));
    later->CloseDB();
    EXPECT_EQ(AccessTest::CliOutput(laterPath, QStringLiteral("SELECT Name FROM Foods ORDER BY ID")),
              QStringLiteral("committed\nafter"));
    EXPECT_EQ(AccessTest::CliOutput(closedPath, QStringLiteral("SELECT count(*) FROM Foods")), QStringLiteral("0"));
}

// first opened level 1 and second opened level 2 inside it. Closing first rolls back level 1, and
// an inner level cannot outlive the outer one, so second loses its row although it stays open.
TEST_F(MyDatabaseTest, ClosingRollsBackTheLevelsNestedInsideItsOwn)
{
    QString secondPath;
    auto first = FoodsDatabase();
    auto second = FoodsDatabase(&secondPath);
    first->BeginTrans();
    second->BeginTrans();
    second->Execute(QStringLiteral("INSERT INTO Foods (Name) VALUES ('inner')"));
    first->CloseDB();
    EXPECT_EQ(DAOWorkspace::Depth(), 0);
    EXPECT_EQ(second->TransactionDepth(), 0);
    EXPECT_EQ(AccessTest::RawValue(secondPath, QStringLiteral("SELECT count(*) FROM Foods")), QStringLiteral("0"));
    // The caller that still thinks it is inside a transaction hears of it.
    EXPECT_EQ(ErrorOf([&] { second->CommitTrans(); }), DaoErr::NoTransaction);
}

// Both objects work on one connection, so the insert through second does not wait on the
// transaction of first but takes part in it. Closing second must leave that connection usable for
// first.
TEST_F(MyDatabaseTest, SameFileOpenedTwiceSharesOneConnection)
{
    QString path;
    auto first = FoodsDatabase(&path);
    auto second = DAODBEngine::OpenDatabase(path, false, false, false, true, false);
    first->BeginTrans();
    second->Execute(QStringLiteral("INSERT INTO Foods (Name) VALUES ('x')"));
    first->CommitTrans();
    EXPECT_EQ(AccessTest::RawValue(path, QStringLiteral("SELECT count(*) FROM Foods")), QStringLiteral("1"));
    second->CloseDB();
    EXPECT_EQ(One(first, QStringLiteral("SELECT Name FROM Foods")).toString(), QStringLiteral("x"));
}

// The third argument of OpenDatabase asks for reading only. The refusal is an error the caller can
// catch, not a fatal end.
TEST_F(MyDatabaseTest, ReadOnlyDatabaseRefusesWrites)
{
    QString path;
    FoodsDatabase(&path)->CloseDB();
    auto db = DAODBEngine::OpenDatabase(path, false, true, false, true, false);
    EXPECT_FALSE(db->Updatable());
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("DELETE FROM Foods")); }), DaoErr::ReadOnly);
}

// Whether a database may be written is one answer, naming the file and the
// reason: its mode, an open for reading only, another program's hold.
TEST_F(MyDatabaseTest, WriteRefusalSaysWhyNothingMayBeWritten)
{
    constexpr QFileDevice::Permissions kReadWrite = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    constexpr QFileDevice::Permissions kReadAll = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    struct Case {
        const char* why;
        QFileDevice::Permissions mode;
        bool openReadOnly;
        bool heldByAnother;
        const char* refusal;  // after "The database <path>"
    };
    for (const Case& c : {Case{"writable", kReadWrite, false, false, ""},
                          Case{"mode 0444", kReadAll, false, false, " is read-only: its file allows no changes."},
                          Case{"mode 0400", QFileDevice::ReadOwner, false, false,
                               " is read-only: its file allows no changes."},
                          Case{"opened read-only", kReadWrite, true, false, " is open read-only."},
                          Case{"another program holds it", kReadWrite, false, true,
                               " is in use by another program: close it there and try again."}}) {
        SCOPED_TRACE(c.why);
        QString path;
        FoodsDatabase(&path)->CloseDB();
        ASSERT_TRUE(QFile::setPermissions(path, c.mode));
        auto db = DAODBEngine::OpenDatabase(path, false, c.openReadOnly, false, true, false);
        ASSERT_NE(db, nullptr);
        sqlite3* other = nullptr;
        // A separate SQLite connection plays the other program. BEGIN IMMEDIATE takes the write
        // lock without changing anything, so the database is still readable and the refusal comes
        // from the lock alone.
        if (c.heldByAnother) {
            ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
                      SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        // An empty refusal means that writing is allowed, so the sentence is built just for the
        // cases that carry a reason.
        const QString expected =
            *c.refusal ? QStringLiteral("The database ") + path + QString::fromLatin1(c.refusal) : QString();
        EXPECT_EQ(db->WriteRefusal(), expected);
        // The hold of another is asked of the file at the moment; the file's
        // own state is what the window's caption follows.
        EXPECT_EQ(db->Updatable(), c.heldByAnother || expected.isEmpty());
        // Once the other connection lets go, the same open database must answer differently, which
        // shows that the answer about a hold is not remembered.
        if (other) {
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close_v2(other);
            EXPECT_EQ(db->WriteRefusal(), QString()) << "let go";
        }
        // Inside a transaction of this program the lock is its own.
        if (expected.isEmpty()) {
            // The insert makes this program hold the write lock itself; WriteRefusal must not take
            // it for another program's hold.
            db->BeginTrans();
            db->Execute(QStringLiteral("INSERT INTO Foods (Name) VALUES ('x')"));
            EXPECT_EQ(db->WriteRefusal(), QString());
            db->Rollback();
        }
        db->CloseDB();
    }
}

// A database opened read-only refuses a write with the reason that names it.
TEST_F(MyDatabaseTest, AWriteToADatabaseOpenReadOnlyNamesItAndWhy)
{
    QString path;
    FoodsDatabase(&path)->CloseDB();
    auto db = DAODBEngine::OpenDatabase(path, false, true, false, true, false);
    // Caught by hand rather than through ErrorOf, since the description is compared as well as the
    // number: the general sentence comes first, then the path and the reason.
    try {
        db->Execute(QStringLiteral("DELETE FROM Foods"));
        ADD_FAILURE() << "written";
    } catch (const KvError& e) {
        EXPECT_EQ(e.Number(), DaoErr::ReadOnly);
        EXPECT_EQ(e.Description(), QStringLiteral("Cannot update. Database or object is read-only. The database ") +
                                       path + QStringLiteral(" is open read-only."));
    }
}

// A named pipe or a device under a database's name is never opened (that
// waits for a writer): the open and every look at the file say what it is.
TEST_F(MyDatabaseTest, ANamedPipeIsNeverOpenedAsADatabase)
{
    const QString pipe = AccessTest::NewPath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // The pipe would block an open for reading until a writer came, and /dev/zero never reaches an
    // end, so the kind of file must be settled before any open. A call here that opened the path
    // would hang the test rather than fail it.
    for (const QString& path : {pipe, QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(DAODBEngine::OpenDatabase(path, false, false, false, true, false), nullptr);
        EXPECT_EQ(DAODBEngine::LastErrorNumber(), DaoErr::CannotOpenFile);
        EXPECT_TRUE(DAODBEngine::LastErrorDescription().startsWith(path + QStringLiteral(" is a ")))
            << DAODBEngine::LastErrorDescription().toStdString();
        EXPECT_TRUE(DAODBEngine::LastErrorDescription().endsWith(QStringLiteral(", not a database file.")));
        EXPECT_FALSE(DAODBEngine::IsDatabaseFile(path));
        EXPECT_FALSE(EngineConnection::IsJetFile(path));
        EXPECT_FALSE(DAODBEngine::IsFileInUse(path));
        // CheckDatabaseFile answers twice: the returned text is the fault it found, empty when
        // there is none, and number receives the error that belongs to it.
        int32_t number = 0;
        EXPECT_FALSE(DAODBEngine::CheckDatabaseFile(path, number).isEmpty());
        EXPECT_EQ(number, DaoErr::NotRecognised);
    }
}

// A database the engine makes takes the user's umask, as every new file.
TEST_F(MyDatabaseTest, ANewDatabaseFileTakesTheUsersUmask)
{
    // The umask belongs to the whole process, so the earlier one is kept and put back before the
    // first assertion, which could otherwise leave the test with it changed. New files start from
    // 0666: without the bits of 077 that is 0600, and without those of 002 it is 0664.
    const mode_t before = ::umask(077);
    const QString strict = AccessTest::NewPath(QStringLiteral("strict"));
    DAODBEngine::CreateDatabase(strict);
    ::umask(002);
    const QString shared = AccessTest::NewPath(QStringLiteral("shared"));
    DAODBEngine::CreateDatabase(shared);
    ::umask(before);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(strict).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600U);
    ASSERT_EQ(::stat(QFile::encodeName(shared).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0664U);
}

// The name is gone from the directory, but the connection still holds the file, so closing must
// not depend on finding it. Afterwards the database object answers with a failed assertion, while
// a recordset opened from it gives an error that can be caught.
TEST_F(MyDatabaseTest, CloseDBClosesEvenWhenTheFileWasDeleted)
{
    QString path;
    auto db = FoodsDatabase(&path);
    auto rs = db->OpenRecordset(QStringLiteral("Foods"));
    QFile::remove(path);
    db->CloseDB();
    EXPECT_EQ(TestSupport::FailedAssertionTag([&] { db->name(); }), QStringLiteral("MYD2838735"));
    EXPECT_EQ(ErrorOf([&] { rs->IsEOF(); }), DaoErr::ObjectInvalid);
}

// The helper's database is dropped at once, and the file it leaves is what CreateDatabase must not
// replace.
TEST_F(MyDatabaseTest, CreateRefusesAnExistingFile)
{
    QString path;
    FoodsDatabase(&path);
    EXPECT_EQ(ErrorOf([&] { DAODBEngine::CreateDatabase(path); }), DaoErr::DatabaseExists);
}

// CompactDatabase reports through LastErrorNumber, where 0 means success, so callers have to read
// it after the call. The second call names the same target, which now exists, and is refused.
TEST_F(MyDatabaseTest, CompactWritesACompleteCopy)
{
    QString path;
    auto db = FoodsDatabase(&path);
    db->Execute(QStringLiteral("INSERT INTO Foods (Name) VALUES ('a'), ('b')"));
    db->CloseDB();
    const QString copy = AccessTest::NewPath(QStringLiteral("compact"));
    DAODBEngine::CompactDatabase(path, copy);
    EXPECT_EQ(DAODBEngine::LastErrorNumber(), 0);
    EXPECT_EQ(AccessTest::RawValue(copy, QStringLiteral("SELECT group_concat(Name) FROM Foods")), QStringLiteral("a,b"));
    DAODBEngine::CompactDatabase(path, copy);
    EXPECT_EQ(DAODBEngine::LastErrorNumber(), DaoErr::DatabaseExists) << "the target is never overwritten";
}

TEST_F(MyDatabaseTest, DamagedFileIsRepairedWithABackup)
{
    QString path;
    FoodsDatabase(&path)->CloseDB();
    // The engine's header stays; the schema that follows it is lost.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // SQLite's file header is the first 100 bytes. It is left whole, so the file still passes for
    // a database, while bytes 100 to 999 of the first page, where the schema begins, are
    // overwritten.
    file.seek(100);
    file.write(QByteArray(900, '\xA5'));
    file.close();
    {
        ScriptedMessages messages;
        EXPECT_EQ(DAODBEngine::OpenDatabase(path, false, false, false, true, false), nullptr);
        EXPECT_EQ(DAODBEngine::LastErrorNumber(), DaoErr::NotRecognised);
        EXPECT_EQ(messages.Count(), 0) << "no repair is offered unless asked for";
    }
    // The fourth argument now asks for the offer of a repair, and the question is answered with
    // Yes. Nothing can be recovered here, so the open still returns null and a second message says
    // that the repair failed.
    ScriptedMessages messages;
    messages.Answer(GlobalX::MsgResult::Yes);
    EXPECT_EQ(DAODBEngine::OpenDatabase(path, false, false, true, true, false), nullptr);
    // Asserted before the messages are indexed below: the question first, then the report of the
    // failure.
    ASSERT_GE(messages.Count(), 2);
    EXPECT_TRUE(messages.Messages()[0].explanation.startsWith(QStringLiteral("Attempt to recover database?")));
    EXPECT_EQ(TestSupport::Unwrapped(messages.Messages()[1].mainInstruction),
              QStringLiteral("Unable to repair database ") + path + QStringLiteral("."));
    // The reason names the database, not a copy of it nor an empty name.
    const QString reason = messages.Messages()[1].explanation;
    // The reason is looked at for the quoted path, and for an empty pair of quotes, which a
    // message built without a name would show.
    EXPECT_TRUE(reason.contains(QStringLiteral("'") + path + QStringLiteral("'"))) << reason.toStdString();
    EXPECT_FALSE(reason.contains(QStringLiteral("''"))) << reason.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".damaged"))) << "a failed repair changes nothing";
}

// A file of another kind under a database's name is no database to mend.
TEST_F(MyDatabaseTest, AFileThatIsNoDatabaseIsNotOfferedARepair)
{
    // The length 16 is given because the PNG bytes contain zeros; without it the array would end
    // at the first of them, after 8 bytes. The second sample is plain text, so both binary and
    // readable content are tried.
    for (const QByteArray& bytes : {QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), QByteArray("Name,Energy\nApple,218\n")}) {
        const QString path = AccessTest::NewPath(QStringLiteral("foreign"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        ScriptedMessages messages;
        // Yes is the answer to whatever might be asked, so a repair offered by mistake would go
        // ahead and show in the message count, the bytes or a .damaged file.
        messages.SetDefaultAnswer(GlobalX::MsgResult::Yes);
        EXPECT_EQ(DAODBEngine::OpenDatabase(path, false, false, true, true, false), nullptr);
        EXPECT_EQ(DAODBEngine::LastErrorNumber(), DaoErr::NotRecognised);
        EXPECT_EQ(messages.Count(), 0);
        EXPECT_EQ(TestSupport::FileBytes(path), bytes);
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".damaged")));
    }
}

// The request is refused with an error the caller can catch, and the file is compared byte for
// byte, so a change made before the refusal would show as well.
TEST_F(MyDatabaseTest, PasswordsAreNotSupported)
{
    QString path;
    auto db = FoodsDatabase(&path);
    const QByteArray before = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    EXPECT_EQ(ErrorOf([&] { db->NewPassword(QString(), QStringLiteral("secret")); }), DaoErr::InvalidOperation);
    QFile after(path);
    after.open(QIODevice::ReadOnly);
    EXPECT_EQ(after.readAll(), before);
}

// The file is SQLite, but the object presents itself as a DAO database of Jet version 4.0, and
// code that asks takes its path from these answers. SyncCommit has no meaning here and is fatal
// rather than quietly ignored.
TEST_F(MyDatabaseTest, EngineAnswersAsTheJetOne)
{
    auto db = FoodsDatabase();
    EXPECT_TRUE(db->isDAO());
    EXPECT_FALSE(db->isADO());
    EXPECT_TRUE(db->IsAccessDatabase());
    EXPECT_TRUE(db->CanCompactDatabase());
    EXPECT_FALSE(db->IsSqlServerCompactDatabase());
    EXPECT_FALSE(db->IsWebDatabase());
    EXPECT_EQ(db->DatabaseType(), 0);
    EXPECT_EQ(db->version(), QStringLiteral("4.0"));
    TestSupport::RecordingLauncher launcher;
    EXPECT_THROW(db->SyncCommit(), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("F-MYDB93489384")));
}

// SimulateError throws the number of a missing file and also closes the database. Later use is
// therefore a failed assertion with its own tag and not one more engine error.
TEST_F(MyDatabaseTest, SimulateErrorLeavesTheDatabaseClosed)
{
    auto db = FoodsDatabase();
    EXPECT_EQ(ErrorOf([&] { db->SimulateError(); }), DaoErr::FileNotFound);
    EXPECT_EQ(TestSupport::FailedAssertionTag([&] { db->Execute(QStringLiteral("DELETE FROM Foods")); }),
              QStringLiteral("MYD28387213165"));
}

// Every open of a recordset prepares its statement (and the layer's own
// about the table's columns), and each counter counts what is prepared
// while it lives.
TEST_F(MyDatabaseTest, StatementCountersCountThePreparedStatementsByTheirText)
{
    auto db = FoodsDatabase();
    db->Execute(QStringLiteral("CREATE TABLE Other (ID LONG)"));
    // Made after the tables, so that their CREATE statements are not counted.
    StatementCounter outer;
    One(db, QStringLiteral("SELECT Name FROM Foods WHERE ID=?"), {1});
    {
        StatementCounter inner;
        One(db, QStringLiteral("SELECT Name FROM Foods WHERE ID=?"), {2});
        One(db, QStringLiteral("SELECT ID FROM Other"));
        EXPECT_EQ(inner.Containing(QStringLiteral("foods")), 1);
        EXPECT_EQ(inner.Containing(QStringLiteral("other")), 1);
        // Total is tested with a lower bound only, because the layer prepares statements of its
        // own besides the two asked for here.
        EXPECT_GE(inner.Total(), 2);
    }
    // Counters nest: what inner counted also counts for outer, so the two queries on Foods make 2.
    // The search for a text ignores case. Clear sets outer back to 0 without stopping it.
    EXPECT_EQ(outer.Containing(QStringLiteral("FOODS")), 2);
    EXPECT_EQ(outer.Containing(QStringLiteral("Other")), 1);
    outer.Clear();
    EXPECT_EQ(outer.Total(), 0);
    One(db, QStringLiteral("SELECT ID FROM Other"));
    EXPECT_EQ(outer.Containing(QStringLiteral("Other")), 1);
}

// Reads shared between BeginReads and EndReads hold the file for reading
// only as long as the pair lasts: another connection that writes waits
// meanwhile and writes once it ends; the reading connection itself writes
// at any time.
TEST_F(MyDatabaseTest, SharedReadsHoldTheFileOnlyUntilTheyEnd)
{
    QString path;
    auto db = FoodsDatabase(&path);
    db->Execute(QStringLiteral("INSERT INTO Foods (Name) VALUES ('Apple')"));
    sqlite3* other = nullptr;
    // No busy timeout is set on this connection, so a write that meets a lock returns SQLITE_BUSY
    // at once instead of waiting.
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const auto otherWrites = [&] {
        return sqlite3_exec(other, "INSERT INTO Foods (Name) VALUES ('Pear')", nullptr, nullptr, nullptr);
    };
    EngineConnection& connection = *db->Connection();
    // Pairs nest, and the file is let go at the outermost EndReads: after the first end the other
    // connection is still refused, after the second it can write.
    connection.BeginReads();
    connection.BeginReads();
    EXPECT_EQ(One(db, QStringLiteral("SELECT count(*) FROM Foods")), QVariant(1));
    EXPECT_EQ(otherWrites(), SQLITE_BUSY) << "held while the reads go on";
    connection.EndReads();
    EXPECT_EQ(otherWrites(), SQLITE_BUSY) << "an inner pair's end keeps the read";
    connection.EndReads();
    EXPECT_EQ(otherWrites(), SQLITE_OK);
    connection.BeginReads();
    EXPECT_EQ(One(db, QStringLiteral("SELECT count(*) FROM Foods")), QVariant(2));
    // Writing ends the shared read although its pair is still open, so the other connection can
    // write before EndReads is called.
    db->Execute(QStringLiteral("INSERT INTO Foods (Name) VALUES ('Plum')"));
    EXPECT_EQ(otherWrites(), SQLITE_OK) << "a write of the reading connection lets the read go";
    connection.EndReads();
    connection.EndReads();  // one end too many changes nothing
    EXPECT_EQ(otherWrites(), SQLITE_OK);
    sqlite3_close(other);
    // The five rows are Apple, Plum and three of Pear, one for each write of the other connection
    // that was let through. The two refused writes left nothing.
    EXPECT_EQ(One(db, QStringLiteral("SELECT count(*) FROM Foods")), QVariant(5));
}

// A file of 32 MB and more, which its first write would read whole on the
// window's thread, checked beside the window before the write: a whole
// file takes the write, a damaged one refuses it with 3343 and stays byte
// for byte, as the write's own check would have it.
TEST_F(MyDatabaseTest, ALargeFileCheckedBesideTheWindowTakesOrRefusesItsFirstWrite)
{
    struct Case {
        const char* name;
        bool damaged;
        int error;
    };
    // An error of 0 stands for a write that went through.
    for (const Case& c : {Case{"whole", false, 0}, Case{"damaged", true, DaoErr::NotRecognised}}) {
        SCOPED_TRACE(c.name);
        const QString path = AccessTest::NewPath(QStringLiteral("large-") + QLatin1String(c.name));
        ASSERT_NO_FATAL_FAILURE(MakeRawFile(path, kLargeFile));
        // Guards the premise of the test: 34000 rows of 1000 bytes are 34,000,000 bytes of data
        // alone, just above 32 << 20, which is 33,554,432. A smaller file would not reach the
        // check that is meant here.
        ASSERT_GE(QFileInfo(path).size(), 32 << 20);
        if (c.damaged)
            TestSupport::DamageLeafPage(path, QStringLiteral("Big"), 500);
        // Taken after the damage is done, so a later difference can come only from the open, the
        // check or the refused write.
        const QByteArray before = TestSupport::FileBytes(path);
        auto db = DAODBEngine::OpenDatabase(path, false, false, false, true, false);
        ASSERT_TRUE(db);
        db->CheckBeforeWritesBeside();
        EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("INSERT INTO Big (ID) VALUES (0)")); }), c.error);
        db->CloseDB();
        if (c.damaged)
            EXPECT_EQ(TestSupport::FileBytes(path), before);
        else
            EXPECT_EQ(One(DAODBEngine::OpenDatabase(path, false, true, false, true, false),
                          QStringLiteral("SELECT count(*) FROM Big WHERE ID = 0")),
                      QVariant(1));
    }
}

// Another program committing to a small table of its own all the while
// the file is checked: a read of the whole file meets its commits and may
// look damaged, yet no table it does not write is read under a lock, so it
// never waits on the check for longer than its own table's pages take. A
// damaged table is still found with that program committing beside.
TEST_F(MyDatabaseTest, TheCheckBesideAProgramCommittingAllTheTimeReadsOnlyItsTableUnderALock)
{
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "a damaged table" : "a whole file");
        const QString path = AccessTest::NewPath(damaged ? QStringLiteral("busy-damaged") : QStringLiteral("busy-whole"));
        ASSERT_NO_FATAL_FAILURE(MakeRawFile(
            path, "CREATE TABLE Big (ID INTEGER PRIMARY KEY, Data BLOB); CREATE INDEX BigData ON Big (Data); "
                  "CREATE TABLE Commits (ID INTEGER PRIMARY KEY, At REAL, Data BLOB); BEGIN; "
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
                  "INSERT INTO Big SELECT i, randomblob(400) FROM n; COMMIT;"));
        if (damaged)
            ASSERT_NO_FATAL_FAILURE(TestSupport::DamageLeafPage(path, QStringLiteral("Big"), 200));
        // Both are shared with the writing thread, hence atomic: ended tells it to stop, and
        // commits proves that it really wrote while the checks ran.
        std::atomic<bool> ended{false};
        std::atomic<int> commits{0};
        std::thread other([&] {
            sqlite3* db = nullptr;
            sqlite3_open(QFile::encodeName(path).constData(), &db);
            // Lets the writer wait up to ten seconds for a lock, so it keeps committing beside the
            // check instead of failing at each meeting.
            sqlite3_busy_timeout(db, 10000);
            while (!ended.load()) {
                // Rows that take pages of their own and give them back, as
                // a program's saves do.
                if (sqlite3_exec(db,
                                 "BEGIN IMMEDIATE; INSERT INTO Commits (At, Data) VALUES (julianday('now'), "
                                 "randomblob(3000)); DELETE FROM Commits WHERE ID % 3 = 0; COMMIT",
                                 nullptr, nullptr, nullptr) == SQLITE_OK)
                    ++commits;
            }
            sqlite3_close(db);
        });
        QStringList underLock;
        std::vector<std::optional<bool>> answers;
        // Several runs, since how a read and a commit overlap is a matter of timing. CheckStop
        // also records the tables that were read under a lock, and these are gathered over the
        // runs.
        for (int run = 0; run < 4; ++run) {
            EngineConnection::CheckStop stop;
            answers.push_back(EngineConnection::CheckFileBeforeWrites(path, &stop));
            underLock << stop.ReadUnderLock();
        }
        // The thread is stopped and joined before any ASSERT below can return: destroying a
        // std::thread that is still joinable ends the process.
        ended.store(true);
        other.join();
        EXPECT_GT(commits.load(), 0);
        for (const std::optional<bool>& answer : answers) {
            // An answer without a value would mean that the check came to no verdict, so it is
            // tested before it is read; true stands for a whole file.
            ASSERT_TRUE(answer.has_value());
            EXPECT_EQ(*answer, !damaged);
        }
        // Commits may be read under a lock because the other program keeps changing it, and Big
        // may be when it is damaged. Whatever name is left is a table that made the writer wait
        // without need.
        underLock.removeAll(QStringLiteral("Commits"));
        if (damaged)
            underLock.removeAll(QStringLiteral("Big"));
        EXPECT_EQ(underLock, QStringList()) << "read under a lock beside the other program's commits";
    }
}

// The check of a large file before its first write takes no lock on it:
// it runs while another program holds the file for its commit, which goes
// on (and commits) meanwhile, and the first write inside a transaction then
// reads the file no more, so no other program waits on that transaction
// longer than its own write. Stopped, it gives no answer and checks again.
TEST_F(MyDatabaseTest, TheCheckBeforeTheFirstWriteHoldsNoLockOnTheFile)
{
    const QString path = AccessTest::NewPath(QStringLiteral("large-unlocked"));
    ASSERT_NO_FATAL_FAILURE(MakeRawFile(path, kLargeFile));
    auto db = DAODBEngine::OpenDatabase(path, false, false, false, true, false);
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->ChecksBeforeWrites());
    // Stopped at once: no answer, the next write checks again.
    db->CheckBeforeWritesBeside({}, [] { return true; });
    EngineConnection::CheckStop stop;
    stop.Stop();
    // Hands over the result of a stopped check, which carries no verdict. Taking it must not count
    // as a check done, or the first write would go ahead on a file nobody has read through.
    db->Connection()->TakeCheckBeforeWrites(EngineConnection::CheckFileBeforeWrites(path, &stop));
    EXPECT_TRUE(db->ChecksBeforeWrites()) << "a stopped check answers nothing";

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // The insert inside BEGIN EXCLUSIVE keeps the file locked against readers too, so a check that
    // needed a lock of its own could not finish here.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; INSERT INTO Big (ID) VALUES (-1)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    db->CheckBeforeWritesBeside();
    EXPECT_FALSE(db->ChecksBeforeWrites()) << "checked while another program holds the file";
    EXPECT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);

    // A transaction's first write on a file not yet checked: the check is
    // made outside the transaction, which has written nothing yet and lets
    // the file go meanwhile, so another program commits during the check
    // (the window's thread handles its posted calls while the check runs);
    // what the transaction read before may then be out of date, so it
    // writes and commits nothing until rolled back and tried again. A
    // transaction that only reads checks nothing.
    db->CloseDB();
    // The verdict belongs to the open database and not to the file, so closing and opening again
    // makes the check due once more.
    db = DAODBEngine::OpenDatabase(path, false, false, false, true, false);
    ASSERT_TRUE(db);
    db->BeginTrans();
    EXPECT_EQ(One(db, QStringLiteral("SELECT count(*) FROM Big WHERE ID < 0")), QVariant(1));
    db->CommitTrans();
    ASSERT_TRUE(db->ChecksBeforeWrites()) << "a transaction that only reads checks nothing";
    db->BeginTrans();
    EXPECT_EQ(One(db, QStringLiteral("SELECT count(*) FROM Big WHERE ID < 0")), QVariant(1));
    EXPECT_EQ(sqlite3_exec(other, "INSERT INTO Big (ID) VALUES (-3)", nullptr, nullptr, nullptr), SQLITE_BUSY)
        << "the transaction holds the file";
    // -1 is no result of sqlite3_exec, so a posted call that never ran can be told from SQLITE_OK,
    // which is 0.
    int duringTheCheck = -1;
    // Queued, so it does not run here but when Qt next handles posted events, which happens inside
    // the Execute below while the check is under way. The insert succeeds only if the transaction
    // has let the file go by then.
    QMetaObject::invokeMethod(
        qApp, [&] { duringTheCheck = sqlite3_exec(other, "INSERT INTO Big (ID) VALUES (-2)", nullptr, nullptr, nullptr); },
        Qt::QueuedConnection);
    // What the transaction read before may be out of date now: its write
    // is refused, and so is its commit, until it is rolled back.
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("INSERT INTO Big (ID) VALUES (0)")); }), DaoErr::RowChanged);
    EXPECT_EQ(duringTheCheck, SQLITE_OK) << "another program commits while the file is checked";
    // The refused write did not waste the check: its verdict stays, so the second try goes
    // straight to writing.
    EXPECT_FALSE(db->ChecksBeforeWrites());
    EXPECT_EQ(ErrorOf([&] { db->CommitTrans(); }), DaoErr::RowChanged);
    db->Rollback();
    // Tried again, the transaction reads and writes under its own lock.
    db->BeginTrans();
    // Rows -1 and -2 are there; -3 was refused as busy. The transaction now sees the row that was
    // committed during the check.
    EXPECT_EQ(One(db, QStringLiteral("SELECT count(*) FROM Big WHERE ID < 0")), QVariant(2));
    db->Execute(QStringLiteral("INSERT INTO Big (ID) VALUES (0)"));
    db->CommitTrans();
    sqlite3_close(other);
    db->CloseDB();
    // Counts -1, -2 and 0, as the IDs of the original rows start at 1. The refused insert of 0
    // left nothing behind, or the second one would have met a duplicate key.
    EXPECT_EQ(One(DAODBEngine::OpenDatabase(path, false, true, false, true, false),
                  QStringLiteral("SELECT count(*) FROM Big WHERE ID <= 0")),
              QVariant(3));
    // Handles any calls still posted, so that none is carried over into a later test.
    QCoreApplication::sendPostedEvents();
}

}  // namespace
