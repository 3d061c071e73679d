// Rows written many to a statement: when they reach the table, in which
// order, and what an engine error or a dropped batch leaves behind.

#include "db/BatchedInsert.h"

#include "AccessTestSupport.h"
#include "db/DAOWorkspace.h"
#include "db/EngineConnection.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"

#include <gtest/gtest.h>

namespace {

// Each test gets its own file with an empty table Rows. Batches are written through the same
// MyDatabase that Count and Numbers read from, so a check placed between two calls shows what has
// been written so far.
class BatchedInsertTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        db = AccessTest::NewDatabase();
        db->Execute(QStringLiteral("CREATE TABLE Rows (N LONG, Name TEXT(5), Amount SINGLE)"));
    }
    void TearDown() override
    {
        // A test that stops early can leave transaction levels open, so they are all rolled back
        // before the database is closed.
        while (DAOWorkspace::Depth() > 0)
            DAOWorkspace::RollbackLevel();
        db->CloseDB();
        TestSupport::ResetRuntime();
    }
    int Count()
    {
        const auto rs = db->OpenRecordset(QStringLiteral("SELECT Count(*) FROM Rows"), DAOConst::dbOpenSnapshot);
        return rs->FieldValue(0).toInt();
    }
    // The query has no ORDER BY, so the list follows the order in which the table yields its rows;
    // the test compares that with the order of adding.
    QList<int> Numbers()
    {
        QList<int> numbers;
        const auto rs = db->OpenRecordset(QStringLiteral("SELECT N FROM Rows"), DAOConst::dbOpenSnapshot);
        for (; !rs->IsEOF(); rs->MoveNext())
            numbers << rs->FieldValue(0).toInt();
        return numbers;
    }

    std::shared_ptr<MyDatabase> db;
};

TEST_F(BatchedInsertTest, RowsReachTheTableByWholeBatchesAndTheRestOnFlushInTheOrderAdded)
{
    // The last argument is the batch size: the fourth Add writes 10 to 7, the eighth writes 6 to
    // 3, and 2 and 1 wait for Flush.
    BatchedInsert rows(*db, QStringLiteral("Rows"),
                       {QStringLiteral("N"), QStringLiteral("Name"), QStringLiteral("Amount")}, 4);
    QList<int> added;
    for (int n = 10; n > 0; --n) {
        rows.Add({n, n % 2 ? QVariant() : QVariant(QStringLiteral("even")), n / 4.0});
        added << n;
    }
    // Two batches of four went in; two rows wait.
    EXPECT_EQ(Count(), 8);
    rows.Flush();
    EXPECT_EQ(Numbers(), added);
    // Nothing waits any more, so a second Flush must not write the last two rows again.
    rows.Flush();
    EXPECT_EQ(Count(), 10);
    const auto rs = db->OpenRecordset(QStringLiteral("SELECT Name, Amount FROM Rows WHERE N = 3"),
                                      DAOConst::dbOpenSnapshot);
    // 3 is odd, so its Name was added as Null, and 3 / 4.0 gives 0.75.
    EXPECT_TRUE(rs->FieldValue(0).isNull());
    EXPECT_FLOAT_EQ(rs->FieldValue(1).toFloat(), 0.75f);
}

TEST_F(BatchedInsertTest, ABatchWithABadRowFailsWholeAndADiscardedBatchIsNeverWritten)
{
    BatchedInsert rows(*db, QStringLiteral("Rows"), {QStringLiteral("N"), QStringLiteral("Name")}, 3);
    rows.Add({1, QStringLiteral("a")});
    // Name is TEXT(5), yet this Add raises nothing: the error comes from the third Add, which
    // fills the batch of three.
    rows.Add({2, QStringLiteral("much too long")});
    EXPECT_EQ(TestSupport::ErrorOf([&] { rows.Add({3, QStringLiteral("c")}); }), 3163);
    // Row 1 was good by itself, but it shares the statement with row 2 and is not written either.
    EXPECT_EQ(Count(), 0);
    // This drops whatever the failed batch left waiting, so row 4 starts a new batch.
    rows.Discard();
    rows.Add({4, QStringLiteral("d")});
    rows.Discard();
    rows.Flush();
    EXPECT_EQ(Count(), 0);
}

TEST_F(BatchedInsertTest, ManyColumnsKeepAStatementWithinTheEnginesBoundValues)
{
    QStringList columns;
    QString declared;
    for (int c = 0; c < 40; ++c) {
        columns << QStringLiteral("C%1").arg(c);
        declared += (c ? QStringLiteral(", ") : QString()) + columns.last() + QStringLiteral(" LONG");
    }
    db->Execute(QStringLiteral("CREATE TABLE Wide (%1)").arg(declared));
    // 64 rows of 40 values would bind 2,560 values in one statement.
    BatchedInsert rows(*db, QStringLiteral("Wide"), columns, 64);
    QVariantList row;
    for (int c = 0; c < 40; ++c)
        row << c;
    for (int r = 0; r < 100; ++r)
        rows.Add(row);
    rows.Flush();
    // Every row holds 39 in C39, so 100 rows sum to 3900; a lost row or a value bound to the wrong
    // column would change the sum.
    const auto rs = db->OpenRecordset(QStringLiteral("SELECT Count(*), Sum(C39) FROM Wide"), DAOConst::dbOpenSnapshot);
    EXPECT_EQ(rs->FieldValue(0).toInt(), 100);
    EXPECT_EQ(rs->FieldValue(1).toInt(), 3900);
}

}  // namespace
