/*
 * Checks the helpers that read and write single fields, quote text for SQL, look up tables and
 * fields, add fields to an existing table and load a dictionary from a query. The fixture keeps a
 * recordset on the only row of table T in edit mode, so a test can set a field at once; Stored
 * then saves the row and reads the column back through a separate sqlite3 connection. Tests that
 * add fields close that recordset first and work through the table definition. Fatal errors arrive
 * as the exception ProcessEnded, and the end of the report's signature tells which check failed.
 */
#include "db/GlobalDBFunctions.h"

#include "AccessTestSupport.h"
#include "core/Switches.h"
#include "core/TextDictionary.h"
#include "core/WER.h"
#include "db/DaoErrors.h"
#include "db/DaoTypes.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"
#include "support/RecordingLauncher.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

using AccessTest::ErrorOf;
namespace GDB = GlobalDBFunctions;

class GlobalDBFunctionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        db = AccessTest::NewDatabase(&path);
        db->Execute(QStringLiteral("CREATE TABLE T (ID LONG, Name TEXT(50), Notes MEMO, Amount SINGLE, Ratio DOUBLE, "
                                   "Flag BOOLEAN, Small SHORT, Made DATETIME, Word TEXT(10))"));
        // Only ID is given, so the other columns start as Null, except Flag, which a Boolean
        // column never leaves Null.
        db->Execute(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
        rs = db->OpenRecordset(QStringLiteral("T"));
        rs->Edit();
    }
    void TearDown() override { TestSupport::ResetRuntime(); }

    // Saves the row and reads the column back from the file.
    QString Stored(const QString& column)
    {
        // The value reaches the file only with Update, and Update ends the edit. Edit is called
        // again so that the next case of a loop can set a field without further steps.
        rs->Update();
        rs->Edit();
        return AccessTest::RawValue(path, QStringLiteral("SELECT %1 FROM T").arg(column));
    }
    MyField Field(const QString& name) { return rs->Fields()[name]; }

    QString path;
    std::shared_ptr<MyDatabase> db;
    std::shared_ptr<MyRecordset> rs;
};

TEST_F(GlobalDBFunctionsTest, SetStrFieldTrimsAndCuts)
{
    // Ten characters more than Name can hold, so a text that was not cut would break the column's
    // limit.
    const QString sixty(60, QLatin1Char('x'));
    struct Case {
        const char* why;
        QString field;
        QString text;
        QString stored;
    } cases[] = {
        {"blanks only store Null", QStringLiteral("Name"), QStringLiteral("   "), QStringLiteral("NULL")},
        {"trailing blanks go", QStringLiteral("Name"), QStringLiteral("abc   "), QStringLiteral("abc")},
        {"cut to Text(50)", QStringLiteral("Name"), sixty, sixty.left(50)},
        {"a Memo keeps all", QStringLiteral("Notes"), sixty, sixty},
        {"leading blanks stay", QStringLiteral("Name"), QStringLiteral("  a"), QStringLiteral("  a")},
    };
    // The cases share one row, and each one overwrites what the case before it stored.
    for (const Case& c : cases) {
        GDB::SetStrField(Field(c.field), c.text);
        EXPECT_EQ(Stored(c.field), c.stored) << c.why;
    }
}

TEST_F(GlobalDBFunctionsTest, SetAmountFieldStoresOnlyAmounts)
{
    // Zero is an amount and is stored as such; every negative value here is stored as Null.
    struct Case {
        float value;
        QString stored;
    } cases[] = {{0.0f, QStringLiteral("0")},
                 {12.5f, QStringLiteral("12.5")},
                 {-32.0f, QStringLiteral("NULL")},
                 {-33.0f, QStringLiteral("NULL")},
                 {-5.0f, QStringLiteral("NULL")}};
    for (const Case& c : cases) {
        GDB::SetAmountField(Field(QStringLiteral("Amount")), c.value);
        EXPECT_EQ(Stored(QStringLiteral("Amount")), c.stored) << c.value;
    }
}

TEST_F(GlobalDBFunctionsTest, ReadAmountFieldReadsUnknownForNonAmounts)
{
    // Null, text that is not a number and a negative number all read as -32, while the text "7" is
    // converted to 7.
    struct Case {
        QString field;
        QVariant value;
        float read;
    } cases[] = {{QStringLiteral("Amount"), QVariant(), -32.0f},
                 {QStringLiteral("Name"), QVariant(QStringLiteral("abc")), -32.0f},
                 {QStringLiteral("Amount"), QVariant(-5.0f), -32.0f},
                 {QStringLiteral("Amount"), QVariant(12.5f), 12.5f},
                 {QStringLiteral("Name"), QVariant(QStringLiteral("7")), 7.0f}};
    for (const Case& c : cases) {
        // The value is set past SetAmountField, which would turn -5 into Null, so the read has to
        // deal with it. It is read from the row being edited, without a save.
        Field(c.field).SetValue(c.value);
        EXPECT_EQ(GDB::ReadAmountField(Field(c.field)), c.read) << c.value.toString().toStdString();
    }
}

TEST_F(GlobalDBFunctionsTest, TypedReadsGiveDefaultForNull)
{
    EXPECT_EQ(GDB::ReadStrField(Field(QStringLiteral("Notes")), QStringLiteral("none")), QStringLiteral("none"));
    Field(QStringLiteral("Ratio")).SetValue(2.25);
    EXPECT_EQ(GDB::ReadSngField(Field(QStringLiteral("Ratio")), 0.0f), 2.25f) << "a Double read as Single";
    // Small was never set, so the default 9 comes back; ID holds 1, so its default of 0 is
    // ignored.
    EXPECT_EQ(GDB::ReadIntField(Field(QStringLiteral("Small")), 9), 9);
    EXPECT_EQ(GDB::ReadLngField(Field(QStringLiteral("ID")), 0), 1);
    // The row was added without a value for Flag, and still the default true is not used: the
    // field reads as false.
    EXPECT_TRUE(GDB::ReadBoolField(Field(QStringLiteral("Flag")), true) == false) << "Booleans are never Null";
    const QDateTime when(QDate(2024, 2, 29), QTime(13, 5, 0));
    EXPECT_EQ(GDB::ReadDateField(Field(QStringLiteral("Made")), when), when);
    GDB::SetDateField(Field(QStringLiteral("Made")), when);
    GDB::SetBoolField(Field(QStringLiteral("Flag")), true);
    GDB::SetLngField(Field(QStringLiteral("ID")), 42);
    // Both setters write ID, and the second must win, so 43 is expected below.
    GDB::SetLngField2(Field(QStringLiteral("ID")), 43);
    // Saving and opening the row for editing again makes the reads below return stored values; the
    // defaults passed to them differ from those values, so a lost one would show.
    rs->Update();
    rs->Edit();
    EXPECT_EQ(GDB::ReadDateField(Field(QStringLiteral("Made")), QDateTime()), when);
    EXPECT_TRUE(GDB::ReadBoolField(Field(QStringLiteral("Flag")), false));
    EXPECT_EQ(GDB::ReadLngField(Field(QStringLiteral("ID")), 0), 43);
}

TEST_F(GlobalDBFunctionsTest, TypedReadOfWrongTypeIsFatalWithTheTypeCode)
{
    TestSupport::RecordingLauncher launcher;
    // The number at the end of the signature is the type the field really has: 10 for the Text
    // field Name here, and 4 for the Long field ID below.
    EXPECT_THROW(GDB::ReadLngField(Field(QStringLiteral("Name")), 0), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("A-DC55676-10"))) << WER::Signature().toStdString();
    // Clears the first report, so that the second signature is judged by itself.
    TestSupport::ResetRuntime();
    EXPECT_THROW(GDB::ReadBoolField(Field(QStringLiteral("ID")), false), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("A-DC4676-4")));
}

TEST_F(GlobalDBFunctionsTest, QuotingAndEscaping)
{
    // QuoteSQLString doubles the quote and adds the outer ones; EscapeSQLString only doubles, so
    // its caller must supply the outer quotes. Null escapes to an empty text.
    EXPECT_EQ(GDB::QuoteSQLString(QStringLiteral("O'Brien")), QStringLiteral("'O''Brien'"));
    EXPECT_EQ(GDB::EscapeSQLString(QVariant(QStringLiteral("O'Brien"))), QStringLiteral("O''Brien"));
    EXPECT_EQ(GDB::EscapeSQLString(QVariant()), QString());
}

TEST_F(GlobalDBFunctionsTest, ExistenceAndCounts)
{
    MyTableDef table = db->TableDefs()[QStringLiteral("T")];
    // Field and table names match whatever their case: "notes" finds Notes, and "t" finds T.
    EXPECT_TRUE(GDB::FieldExists(table, QStringLiteral("notes")));
    EXPECT_FALSE(GDB::FieldExists(table, QStringLiteral("Nope")));
    EXPECT_TRUE(GDB::RecordsetFieldExists(*rs, QStringLiteral("Amount")));
    EXPECT_EQ(GDB::GetFieldType(table, QStringLiteral("Amount")), DaoType::Single);
    EXPECT_TRUE(GDB::TableExists(*db, QStringLiteral("t")));
    EXPECT_FALSE(GDB::TableExists(*db, QStringLiteral("U")));
}

TEST_F(GlobalDBFunctionsTest, GetRecordCountOfEmptyAndFullRecordsets)
{
    // With the row of SetUp this makes three.
    db->Execute(QStringLiteral("INSERT INTO T (ID) VALUES (2), (3)"));
    auto all = db->OpenRecordset(QStringLiteral("SELECT * FROM T ORDER BY ID"));
    EXPECT_EQ(GDB::GetRecordCount(*all), 3);
    // Counting may move through the rows, so a caller that reads on afterwards relies on being
    // back at the first one.
    EXPECT_EQ(all->Fields()[QStringLiteral("ID")].value().toInt(), 1) << "back on the first row";
    auto none = db->OpenRecordset(QStringLiteral("SELECT * FROM T WHERE ID > 10"));
    EXPECT_EQ(GDB::GetRecordCount(*none), 0);
}

TEST_F(GlobalDBFunctionsTest, AddFieldsForSchemaUpgrades)
{
    rs->CloseRS();
    MyTableDef table = db->TableDefs()[QStringLiteral("T")];
    GDB::AddBoolField(table, QStringLiteral("Active"), true, false, false);
    GDB::AddDateField(table, QStringLiteral("Changed"), false);
    GDB::AddIntField(table, QStringLiteral("Level"), QVariant(3), false, false);
    GDB::AddField(table, QStringLiteral("Key"), QVariant(), DaoType::GUID, false);
    // The fourth argument makes the field a counter, and the call returns the field it has added.
    MyField counter = GDB::AddLngField(table, QStringLiteral("Seq"), false, true, false);
    GDB::AddSngField(table, QStringLiteral("Weight"), false, false);
    GDB::AddTextField(table, QStringLiteral("Code"), QStringLiteral("abc"), 12, false, false);
    GDB::AddMemoField(table, QStringLiteral("Remarks"), false);
    // The definitions are fetched again, so the checks look at what the database now reports
    // rather than at the object the fields were added through.
    MyFields fields = db->TableDefs()[QStringLiteral("T")].Fields();
    EXPECT_EQ(fields[QStringLiteral("Active")].ftype(), DaoType::Boolean);
    EXPECT_EQ(fields[QStringLiteral("Key")].ftype(), DaoType::GUID);
    EXPECT_EQ(fields[QStringLiteral("Code")].Size(), 12);
    EXPECT_FALSE(fields[QStringLiteral("Code")].AllowZeroLength());
    // Other attribute bits may be set as well, so only the counter bit is compared.
    EXPECT_EQ(fields[QStringLiteral("Seq")].Attributes() & DaoType::AttrAutoIncrement, DaoType::AttrAutoIncrement);
    EXPECT_EQ(counter.name(), QStringLiteral("Seq"));
    // The row was there before these columns. It now shows -1, the stored form of true, then 3 and
    // abc from the defaults, and 1 as the first number of the counter.
    EXPECT_EQ(AccessTest::RawValue(path, QStringLiteral("SELECT Active || '/' || Level || '/' || Code || '/' || Seq FROM T")),
              QStringLiteral("-1/3/abc/1"))
        << "defaults and counters reach the existing row";

    // Present with the right type and allowed: nothing happens.
    GDB::AddDateField(table, QStringLiteral("Changed"), true);
    // When the field is already there and allowed, nothing is added, and the field returned is an
    // empty one. A caller must not use it as the existing field.
    EXPECT_TRUE(GDB::AddLngField(table, QStringLiteral("Seq"), true, true, false).ThisDAOField() == nullptr);
    // Present and not allowed: appended again, the engine's error reaches the caller.
    EXPECT_EQ(ErrorOf([&] { GDB::AddDateField(table, QStringLiteral("Changed"), false); }), 3191);
}

TEST_F(GlobalDBFunctionsTest, ComputedDefaultsGiveEachRowItsOwnValue)
{
    rs->CloseRS();
    // Three rows exist before the fields are added, so the default has to be worked out for each
    // of them and not once for the column.
    db->Execute(QStringLiteral("INSERT INTO T (ID) VALUES (2), (3)"));
    MyTableDef table = db->TableDefs()[QStringLiteral("T")];
    GDB::AddField(table, QStringLiteral("Version"), QStringLiteral("GenGUID()"), DaoType::GUID, false);
    GDB::AddField(table, QStringLiteral("Stamp"), QStringLiteral("Now()"), DaoType::Date, false);
    db->Execute(QStringLiteral("INSERT INTO T (ID) VALUES (4)"));
    const auto added = db->OpenRecordset(QStringLiteral("T"));
    // The recordset path leaves Version and Stamp unset, so the default must be applied here too,
    // as it is for the plain INSERT above.
    added->AddNew();
    added->Fields()[QStringLiteral("ID")].SetValue(5);
    added->Update();
    added->CloseRS();
    // A GUID is expected in braces, with upper-case digits in groups of 8, 4, 4, 4 and 12.
    const QRegularExpression guid(QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$"));
    // A set drops equal values. If the three old rows shared one GUID, it would end with 3 entries
    // instead of 5.
    QSet<QString> seen;
    const auto rows = db->OpenRecordset(QStringLiteral("SELECT Version, Stamp FROM T"));
    for (; !rows->IsEOF(); rows->MoveNext()) {
        const QString version = rows->FValue(QStringLiteral("Version")).toString();
        EXPECT_TRUE(guid.match(version).hasMatch()) << version.toStdString();
        seen.insert(version);
        EXPECT_FALSE(rows->FValue(QStringLiteral("Stamp")).isNull());
    }
    rows->CloseRS();
    EXPECT_EQ(seen.size(), 5) << "rows that were there, added by statement and by recordset: each its own GUID";
}

TEST_F(GlobalDBFunctionsTest, AddedFieldsKeepNamesWithBracketsAndQuotes)
{
    rs->CloseRS();
    MyTableDef table = db->TableDefs()[QStringLiteral("T")];
    // In SQL a closing bracket ends a name written in brackets, and a double quote ends one
    // written in quotes, so either name breaks a statement that inserts it as it is.
    const QStringList names = {QStringLiteral("Odd]Name"), QStringLiteral("Say \"hi\"")};
    for (const QString& name : names)
        GDB::AddBoolField(table, name, false, true, false);
    MyFields fields = db->TableDefs()[QStringLiteral("T")].Fields();
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(GDB::FieldExists(db->TableDefs()[QStringLiteral("T")], name));
        EXPECT_EQ(fields[name].ftype(), DaoType::Boolean);
    }
}

// Flag has the right type but may not be there already, which is fatal for this helper, whereas
// AddDateField lets the engine's error through. The other three fields may exist but have another
// type: Name is Text, not Boolean or Memo, and ID is Long, not Text. Each tag ends with the
// field's name.
TEST_F(GlobalDBFunctionsTest, AddFieldFatalReports)
{
    rs->CloseRS();
    MyTableDef table = db->TableDefs()[QStringLiteral("T")];
    struct Case {
        std::function<void()> call;
        QString tag;
    } cases[] = {
        {[&] { GDB::AddBoolField(table, QStringLiteral("Flag"), false, false, false); }, QStringLiteral("F-GDB6726767-Flag")},
        {[&] { GDB::AddBoolField(table, QStringLiteral("Name"), false, true, false); },
         QStringLiteral("F-GDB6726344797-Name")},
        {[&] { GDB::AddTextField(table, QStringLiteral("ID"), QString(), 5, true, false); },
         QStringLiteral("F-GDB672634476-ID")},
        {[&] { GDB::AddMemoField(table, QStringLiteral("Name"), true); }, QStringLiteral("F-GDB6726344763-Name")},
    };
    for (const Case& c : cases) {
        TestSupport::RecordingLauncher launcher;
        EXPECT_THROW(c.call(), TestSupport::ProcessEnded) << c.tag.toStdString();
        EXPECT_TRUE(WER::Signature().endsWith(c.tag)) << WER::Signature().toStdString();
        // The signature and the ended state must not reach the next case, whose own tag is
        // checked.
        TestSupport::ResetRuntime();
    }
}

TEST_F(GlobalDBFunctionsTest, AddMemoFieldReplacesWrongTypeOnDeveloperMachine)
{
    rs->CloseRS();
    SwitchSet switches;
    // With this switch on, a Text field found where a Memo is wanted is replaced. Without it the
    // same call is fatal, as the last case of the test above shows.
    switches.devEnv = true;
    SwitchFlags::Set(switches);
    MyTableDef table = db->TableDefs()[QStringLiteral("T")];
    GDB::AddMemoField(table, QStringLiteral("Word"), true);
    EXPECT_EQ(GDB::GetFieldType(table, QStringLiteral("Word")), DaoType::Memo);
}

TEST_F(GlobalDBFunctionsTest, LoadDictionaryKeepsFirstOfKeysEqualIgnoringCase)
{
    rs->CloseRS();
    db->Execute(QStringLiteral("CREATE TABLE Fruit (Pos LONG, Name TEXT(20), Colour TEXT(20))"));
    // The first two names differ only in case, the third is Null and the last has a Null colour,
    // so four rows give three keys.
    db->Execute(QStringLiteral("INSERT INTO Fruit VALUES (1, 'Apple', 'red'), (2, 'APPLE', 'green'), (3, NULL, 'none'), "
                               "(4, 'Pear', NULL)"));
    TextDictionary dict;
    // The order of the rows decides which of two equal keys stays, so the query sorts by Pos:
    // 'Apple' with red comes first, and 'APPLE' with green is passed over.
    GDB::LoadDictionary(*db, dict, QStringLiteral("SELECT Name, Colour FROM Fruit ORDER BY Pos"), false);
    EXPECT_EQ(dict.Count(), 3);
    EXPECT_EQ(dict.Item(QStringLiteral("apple")).toString(), QStringLiteral("red"));
    EXPECT_EQ(dict.Item(QString()).toString(), QStringLiteral("none")) << "Null gives the empty key";
    EXPECT_TRUE(dict.Item(QStringLiteral("Pear")).isNull());
    // The key keeps the spelling of the row that came first, although lookups ignore case.
    EXPECT_EQ(dict.Keys().first(), QStringLiteral("Apple"));
}

}  // namespace
