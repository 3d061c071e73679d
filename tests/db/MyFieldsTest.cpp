/*
 * Checks what the fields of an open recordset report: their values, their column's description and
 * the errors they raise. SetUp builds a small two-row table and opens a recordset on it sorted by
 * ID, and the tests reach columns through Fields() by name or position. Errors a caller can handle
 * are caught with ErrorOf and compared as numbers. Fatal ones have to throw ProcessEnded and leave
 * their tag at the end of the WER signature.
 */
#include "db/MyFields.h"

#include "AccessTestSupport.h"
#include "core/FatalAssertion.h"
#include "core/WER.h"
#include "db/DaoErrors.h"
#include "db/DaoTypes.h"
#include "db/MyRecordset.h"
#include "support/RecordingLauncher.h"

#include <gtest/gtest.h>

namespace {

using AccessTest::ErrorOf;

class MyFieldsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        db = AccessTest::NewDatabase();
        db->Execute(QStringLiteral("CREATE TABLE T (ID LONG NOT NULL, Name TEXT(50) DEFAULT 'none', Notes MEMO, "
                                   "Qty SINGLE, Amount DOUBLE)"));
        // Row 1 holds zero-length strings in both text columns and row 2 a real Null memo, so one
        // test can compare an empty value with a missing one.
        db->Execute(QStringLiteral("INSERT INTO T (ID, Name, Notes) VALUES (1, '', ''), (2, 'x', NULL)"));
        rs = db->OpenRecordset(QStringLiteral("SELECT * FROM T ORDER BY ID"));
    }
    void TearDown() override { TestSupport::ResetRuntime(); }

    std::shared_ptr<MyDatabase> db;
    std::shared_ptr<MyRecordset> rs;
};

TEST_F(MyFieldsTest, EmptyMemoReadsAsNullEmptyTextAsItself)
{
    EXPECT_TRUE(rs->Fields()[QStringLiteral("Notes")].value().isNull()) << "a zero-length Memo";
    EXPECT_EQ(rs->Fields()[QStringLiteral("Name")].value(), QVariant(QString())) << "a zero-length Text";
    // Two QStrings compare equal when one is null and the other empty, so the line above would
    // also accept a null string variant. This one rules it out.
    EXPECT_FALSE(rs->Fields()[QStringLiteral("Name")].value().isNull());
    rs->MoveNext();
    EXPECT_TRUE(rs->Fields()[QStringLiteral("Notes")].value().isNull()) << "a Null Memo";
}

TEST_F(MyFieldsTest, DescribesItsColumn)
{
    MyFields fields = rs->Fields();
    EXPECT_EQ(fields.Count(), 5);
    EXPECT_EQ(fields[QStringLiteral("qty")].ftype(), DaoType::Single);
    EXPECT_EQ(fields[QStringLiteral("Amount")].ftype(), DaoType::Double);
    EXPECT_EQ(fields[QStringLiteral("Name")].Size(), 50);
    EXPECT_TRUE(fields[QStringLiteral("ID")].Required());
    EXPECT_FALSE(fields[QStringLiteral("Name")].Required());
    // The default comes back as SQL text, quotes included. A new row shows the same default as a
    // plain value, without the quotes.
    EXPECT_EQ(fields[QStringLiteral("Name")].Defaultvalue().toString(), QStringLiteral("'none'"));
    // Positions count from zero, so ID is 0 and Name is 1, the same number that fields[1] takes
    // below.
    EXPECT_EQ(fields[QStringLiteral("Name")].ordinalPosition(), 1);
    EXPECT_EQ(fields[QStringLiteral("ID")].Attributes(), DaoType::AttrFixed | DaoType::AttrUpdatable);
    EXPECT_EQ(fields[1].name(), QStringLiteral("Name"));
}

TEST_F(MyFieldsTest, UnknownNamesAndFixedProperties)
{
    MyFields fields = rs->Fields();
    EXPECT_FALSE(fields.Exists(QStringLiteral("Nmae")));
    EXPECT_TRUE(fields.Exists(QStringLiteral("NAME")));
    // Exists answers false for the misspelt name, but Item raises an error for it.
    EXPECT_EQ(ErrorOf([&] { fields.Item(QStringLiteral("Nmae")); }), DaoErr::ItemNotFound);
    EXPECT_EQ(ErrorOf([&] { fields[QStringLiteral("Name")].SetSize(10); }), DaoErr::InvalidOperation);
    EXPECT_EQ(ErrorOf([&] { fields.Append(MyField()); }), 91);
    TestSupport::RecordingLauncher launcher;
    EXPECT_THROW(fields.Delete(QStringLiteral("Name")), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("F-MYF28738273")));
}

TEST_F(MyFieldsTest, EmptyFieldReadsNothingAndIsFatalOtherwise)
{
    MyField empty;
    // Reading the value of a field bound to no column quietly gives an invalid variant, while
    // asking for its name ends the process.
    EXPECT_FALSE(empty.value().isValid());
    TestSupport::RecordingLauncher launcher;
    EXPECT_THROW(empty.name(), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("F-DAOF873827")));
}

TEST_F(MyFieldsTest, NewRowShowsItsDefaults)
{
    auto table = db->OpenRecordset(QStringLiteral("T"));
    table->AddNew();
    EXPECT_EQ(table->Fields()[QStringLiteral("Name")].value().toString(), QStringLiteral("none"));
    table->Fields()[QStringLiteral("ID")].SetValue(3);
    table->Update();
    // Update does not move to the new row, so the bookmark is needed before the stored default can
    // be read back.
    table->SetBookmark(table->LastModified());
    EXPECT_EQ(table->Fields()[QStringLiteral("Name")].value().toString(), QStringLiteral("none"));
    table->AddNew();
    // This second row sets no ID, and the column is NOT NULL without a default.
    EXPECT_EQ(ErrorOf([&] { table->Update(); }), DaoErr::RequiredField) << "ID is required";
}

TEST_F(MyFieldsTest, SnapshotLockEditsIsLeftAlone)
{
    auto snap = db->OpenRecordset(QStringLiteral("T"), DAOConst::dbOpenSnapshot);
    // The setter raises nothing on a snapshot, yet the value still reads false afterwards.
    snap->SetLockEdits(true);
    EXPECT_FALSE(snap->LockEdits());
}

}  // namespace
