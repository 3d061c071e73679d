// The check list tables of a database and the change lines of a comparison.

#include "FoodDatabaseTest.h"

#include "core/FatalAssertion.h"
#include "core/Switches.h"
#include "db/DaoTypes.h"
#include "db/MyIndexes.h"
#include "db/MyRecordset.h"

#include <QListWidget>
#include <QTextStream>

namespace {

struct ExpectedColumn {
    const char* name;
    // One of the DaoType constants. It also decides which of the other checks apply to the column.
    int type;
    int size;  // Text only
    // Null expects a column without a default. For the others the test checks that there is a
    // default, not what it says.
    const char* defaultValue;
};

class CheckListTablesTest : public FoodDatabaseTest {
protected:
    void ExpectColumns(const QString& tableName, std::initializer_list<ExpectedColumn> expected)
    {
        const auto table = db.OpenRecordset(QStringLiteral("SELECT * FROM ") + tableName, DAOConst::dbOpenSnapshot);
        // Columns are matched by position, so the expected list must follow the order of the
        // table. The count is asserted first because FieldAt is then called once for each expected
        // column.
        ASSERT_EQ(table->FieldCount(), static_cast<int>(expected.size())) << tableName.toStdString();
        int i = 0;
        for (const ExpectedColumn& column : expected) {
            const MyRecordset::FieldInfo& field = table->FieldAt(i++);
            EXPECT_EQ(field.name, QString::fromUtf8(column.name));
            EXPECT_EQ(field.type, column.type) << column.name;
            if (column.type == DaoType::Text)
                EXPECT_EQ(field.size, column.size) << column.name;
            if (column.type != DaoType::Boolean)  // a Boolean is never Null
                EXPECT_FALSE(field.required) << column.name;
            EXPECT_EQ(field.defaultValue.isEmpty(), column.defaultValue == nullptr) << column.name;
        }
        table->CloseRS();
    }
};

TEST_F(CheckListTablesTest, MakesBothTablesWithTheirColumnsAndPrimaryKeys)
{
    OpenCopy(4);
    // Without this check a table already in the copied database could pass for one that the call
    // made.
    ASSERT_FALSE(db.HasTable(QStringLiteral("CheckLists")));
    db.CreateCheckListTables();
    ExpectColumns(QStringLiteral("CheckLists"),
                  {{"CLID", DaoType::Long, 0, nullptr}, {"CLType", DaoType::Text, 1, nullptr}, {"Name", DaoType::Text, 50, nullptr}});
    ExpectColumns(QStringLiteral("CheckListNodes"),
                  {{"CLID", DaoType::Long, 0, nullptr},
                   {"Seq", DaoType::Integer, 0, "0"},
                   {"Level", DaoType::Integer, 0, "0"},
                   {"FullName", DaoType::Text, 50, nullptr},
                   {"Description", DaoType::Text, 255, nullptr},
                   {"ShortName", DaoType::Text, 50, nullptr},
                   {"PathName", DaoType::Text, 255, nullptr},
                   {"FoodID", DaoType::Long, 0, nullptr},
                   {"IsPass1", DaoType::Boolean, 0, "0"}});

    // CLID numbers itself; the node key is the list and the position.
    db.Execute(QStringLiteral("INSERT INTO CheckLists (CLType, Name) VALUES ('A', 'Morning')"));
    db.Execute(QStringLiteral("INSERT INTO CheckLists (CLType, Name) VALUES ('A', 'Evening')"));
    // Neither insert gave a CLID. Sorted by it, the second row must have a greater number than the
    // first, but the step between them is left open.
    const auto lists = db.OpenRecordset(QStringLiteral("SELECT CLID FROM CheckLists ORDER BY CLID"), 0);
    const int32_t first = lists->FValueLng(QStringLiteral("CLID"), 0);
    lists->MoveNext();
    EXPECT_GT(lists->FValueLng(QStringLiteral("CLID"), 0), first);
    lists->CloseRS();
    db.Execute(QStringLiteral("INSERT INTO CheckListNodes (CLID, Seq, FullName) VALUES (1, 1, 'Tea')"));
    // Same list, other position: this row must be accepted, which shows that CLID alone is not the
    // key. The insert after it repeats both 1 and 2 and must fail.
    db.Execute(QStringLiteral("INSERT INTO CheckListNodes (CLID, Seq, FullName) VALUES (1, 2, 'Toast')"));
    EXPECT_NE(TestSupport::ErrorOf(
                  [&] { db.Execute(QStringLiteral("INSERT INTO CheckListNodes (CLID, Seq) VALUES (1, 2)")); }),
              0)
        << "a second node at the same position";
    EXPECT_NE(TestSupport::ErrorOf(
                  [&] { db.Execute(QStringLiteral("INSERT INTO CheckLists (CLType, Name) VALUES ('A', '')")); }),
              0)
        << "no zero-length text";
}

TEST_F(CheckListTablesTest, ADatabaseWithBothTablesIsLeftAsItIs)
{
    OpenCopy(4);
    db.CreateCheckListTables();
    db.Execute(QStringLiteral("INSERT INTO CheckLists (CLType, Name) VALUES ('A', 'Morning')"));
    // The row added between the two calls is the witness: had the second call dropped and made the
    // tables again, "Morning" would be gone.
    db.CreateCheckListTables();
    const auto rs = db.OpenRecordset(QStringLiteral("SELECT Name FROM CheckLists"), 0);
    ASSERT_FALSE(rs->IsEOF());
    EXPECT_EQ(rs->FValueStr(QStringLiteral("Name")), QStringLiteral("Morning"));
    rs->CloseRS();
}

TEST_F(CheckListTablesTest, ATableThatCannotBeAppendedIsAnInternalErrorExceptOnADevelopersMachine)
{
    OpenCopy(4);
    // Builds a fresh definition for each attempt. The copied database already has a table named
    // Documents, so appending another of that name must fail.
    const auto duplicate = [this] {
        MyTableDef table = db.DB()->CreateTableDef(QStringLiteral("Documents"));
        table.Fields().Append(table.CreateField(QStringLiteral("ID"), DaoType::Long));
        return table;
    };
    EXPECT_EQ(TestSupport::FailedAssertionTag([&] { db.AppendTableDef(duplicate()); }), QStringLiteral("DBC87487-3010"));

    // The same append is tried again with the developer switch on. ErrorOf then returns 0, so the
    // failure no longer reaches the caller.
    SwitchSet devEnv;
    devEnv.devEnv = true;
    SwitchFlags::Set(devEnv);
    EXPECT_EQ(TestSupport::ErrorOf([&] { db.AppendTableDef(duplicate()); }), 0);
}

// ---- AddChangeLine ----------------------------------------------------------------------

struct ChangeLineCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* oldValue;
    const char* newValue;
    // The expected list items in order. An empty list means that the two values do not count as a
    // change.
    QStringList lines;
};

class ChangeLineTest : public ::testing::TestWithParam<ChangeLineCase> {};

TEST_P(ChangeLineTest, WritesTheChangedFieldToTheListAndTheReport)
{
    QListWidget list;
    QString report;
    QTextStream stream(&report);
    // No database is opened, since AddChangeLine works from its arguments here.
    DBClass database;
    bool changed = false;
    database.AddChangeLine(&list, &stream, 42, QString::fromUtf8(GetParam().oldValue),
                           QString::fromUtf8(GetParam().newValue), QStringLiteral("Name"), changed);
    stream.flush();
    EXPECT_EQ(changed, !GetParam().lines.isEmpty());
    // Asserted, because the loop uses the item's index to read the expected lines.
    ASSERT_EQ(list.count(), GetParam().lines.size());
    for (int i = 0; i < list.count(); ++i) {
        EXPECT_EQ(list.item(i)->text(), GetParam().lines[i]);
        EXPECT_EQ(list.item(i)->data(Qt::UserRole).toInt(), 42);
    }
    // The report repeats the lines of the list and ends each with a line break, so without a
    // change it stays empty.
    EXPECT_EQ(report, GetParam().lines.isEmpty() ? QString() : GetParam().lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

// The cases sit on both sides of two limits. Old and new values of 10 and 20 characters still
// share one line; an old value of 11 or a new one of 21 is enough by itself to split the entry
// into three.
INSTANTIATE_TEST_SUITE_P(
    Values, ChangeLineTest,
    ::testing::Values(ChangeLineCase{"OnlyLetterCaseDiffers", "Apple", "APPLE", {}},
                      ChangeLineCase{"OldOf11AndNewOf5GiveThreeLines", "Apple, raw.", "Pear",
                                     {"\tName", "\t\tOld=Apple, raw.", "\t\tNew=Pear"}},
                      ChangeLineCase{"OldOf10AndNewOf20GiveOneLine", "Apple, raw", "Pear, raw, with skin",
                                     {"\tName: Old=Apple, raw New=Pear, raw, with skin"}},
                      ChangeLineCase{"NewOf21GivesThreeLines", "Apple", "Pear, raw, with skins",
                                     {"\tName", "\t\tOld=Apple", "\t\tNew=Pear, raw, with skins"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChangeLine, WithoutAListNothingIsWrittenAndChangedStays)
{
    QString report;
    QTextStream stream(&report);
    DBClass database;
    bool changed = false;
    // The values do differ here, so it is the missing list that keeps both the stream and the flag
    // untouched.
    database.AddChangeLine(nullptr, &stream, 1, QStringLiteral("Apple"), QStringLiteral("Pear"), QStringLiteral("Name"),
                           changed);
    stream.flush();
    EXPECT_FALSE(changed);
    EXPECT_TRUE(report.isEmpty());

    QListWidget list;
    // The flag starts as true, as if an earlier field had changed, and is then passed along with
    // two names that differ only in letter case. One flag can thus collect the result over several
    // fields.
    changed = true;
    database.AddChangeLine(&list, nullptr, 1, QStringLiteral("Apple"), QStringLiteral("apple"), QStringLiteral("Name"),
                           changed);
    EXPECT_TRUE(changed) << "never set back to False";
    EXPECT_EQ(list.count(), 0);
}

}  // namespace
