/*
 * Tests table definitions, with their fields, indexes, validation rules and links to other files,
 * on database files made for each test. A definition is built detached with the Create calls,
 * takes effect when appended to TableDefs, and is then read back through a fresh wrapper, through
 * SQL on the open database, or from the file by path. Refusals are checked by error number through
 * ErrorOf. The fixture gives each test its own database, the Docs table serves the tests of fields
 * and indexes, and the link tests build a second file holding Foods. Several link tests close and
 * reopen the database to show that a link is stored in the file and not just in the open
 * connection.
 */
#include "db/MyTableDefs.h"

#include "AccessTestSupport.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "db/DaoErrors.h"
#include "db/DaoTypes.h"
#include "db/EngineConnection.h"
#include "db/MyIndexes.h"
#include "db/MyRecordset.h"
#include "support/DamagedPages.h"
#include "support/RecordingLauncher.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using AccessTest::ErrorOf;

// Holds one new database per test. The runtime is reset both before and after, so what a test
// leaves in it, such as the error signature of an ended process, does not reach the next one.
class MyTableDefsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        // NewDatabase also fills in path, which the tests need later to read the file past the
        // wrappers and to open it again.
        db = AccessTest::NewDatabase(&path);
    }
    void TearDown() override { TestSupport::ResetRuntime(); }

    // A table Docs (DocID, Type, Name, Notes) made through the wrappers.
    MyTableDef MakeDocs()
    {
        // Nothing reaches the database until the Append to TableDefs at the end; up to then the
        // fields and the key gather in the detached definition.
        MyTableDef table = db->CreateTableDef(QStringLiteral("Docs"));
        MyFields fields = table.Fields();
        fields.Append(table.CreateField(QStringLiteral("DocID"), DaoType::Long));
        fields.Append(table.CreateField(QStringLiteral("Type"), DaoType::Integer));
        fields.Append(table.CreateField(QStringLiteral("Name"), DaoType::Text, 50));
        fields.Append(table.CreateField(QStringLiteral("Notes"), DaoType::Memo));
        auto key = table.CreateIndex(QStringLiteral("PrimaryKey"));
        // The order of these two calls is the order of the key's columns, which the tests read
        // back as "+DocID;+Type".
        key->AppendField(key->CreateField(QStringLiteral("DocID")));
        key->AppendField(key->CreateField(QStringLiteral("Type")));
        key->SetPrimary(true);
        // The key goes in before the table is appended, so table and primary key are created
        // together.
        table.Indexes().Append(key);
        db->TableDefs().Append(table);
        return table;
    }

    // Path of the database file behind db, used for raw reads and for reopening.
    QString path;
    // The open database; tests that close it assign the newly opened one here, so later lines work
    // on the new connection.
    std::shared_ptr<MyDatabase> db;
};

TEST_F(MyTableDefsTest, NewTableKeepsItsFieldsAndPrimaryKey)
{
    MyTableDef table = MakeDocs();
    // Looked up in lower case on purpose: names match without case, while name() gives back the
    // spelling used at creation.
    MyTableDef read = db->TableDefs()[QStringLiteral("docs")];
    EXPECT_EQ(read.name(), QStringLiteral("Docs"));
    MyFields fields = read.Fields();
    // An assertion and not an expectation, since fields[3] below needs all four fields to be
    // there.
    ASSERT_EQ(fields.Count(), 4);
    EXPECT_EQ(fields[QStringLiteral("DocID")].ftype(), DaoType::Long);
    EXPECT_EQ(fields[QStringLiteral("Type")].ftype(), DaoType::Integer);
    EXPECT_EQ(fields[QStringLiteral("Name")].Size(), 50);
    EXPECT_EQ(fields[QStringLiteral("Notes")].ftype(), DaoType::Memo);
    // Positions count from 0, so Notes, appended fourth, is at 3.
    EXPECT_EQ(fields[3].ordinalPosition(), 3);
    // Fields() of an index writes each column with its direction in front, + for ascending and -
    // for descending, joined by semicolons.
    EXPECT_EQ(read.Indexes()[QStringLiteral("PrimaryKey")].Fields(), QStringLiteral("+DocID;+Type"))
        << "a primary key over DocID, Type";
    EXPECT_EQ(table.Fields().Count(), 4) << "the wrapper that was appended goes on working";
    // Reads the column type as the file declares it: a DaoType::Integer field is stored as SHORT,
    // the same word the SQL of the next test uses.
    EXPECT_EQ(AccessTest::RawValue(path, QStringLiteral("SELECT type FROM pragma_table_info('Docs') WHERE name = 'Type'")),
              QStringLiteral("SHORT"));
}

TEST_F(MyTableDefsTest, PrimaryKeyOfSqlTableReadsAsPrimaryKey)
{
    // The same key as in MakeDocs, but declared in SQL, to show that both ways of making a table
    // read alike through the wrappers.
    db->Execute(QStringLiteral("CREATE TABLE Links (DocID LONG NOT NULL, Type SHORT NOT NULL, "
                               "CONSTRAINT PrimaryKey PRIMARY KEY (DocID, Type))"));
    db->Execute(QStringLiteral("CREATE INDEX ByType ON Links (Type DESC)"));
    MyIndexes indexes = db->TableDefs()[QStringLiteral("Links")].Indexes();
    // The primary key counts as an index like any other, so one key and one CREATE INDEX give 2,
    // with the key first.
    ASSERT_EQ(indexes.Count(), 2);
    EXPECT_EQ(indexes[0].name(), QStringLiteral("PrimaryKey"));
    EXPECT_EQ(indexes[0].Fields(), QStringLiteral("+DocID;+Type"));
    EXPECT_EQ(indexes[QStringLiteral("ByType")].Fields(), QStringLiteral("-Type"));
    EXPECT_EQ(db->TableDefs()[QStringLiteral("Links")].Fields()[QStringLiteral("Type")].ftype(), DaoType::Integer)
        << "SHORT is a 16-bit Integer";
}

TEST_F(MyTableDefsTest, ExistsItemAndDelete)
{
    MakeDocs();
    MyTableDefs tabledefs = db->TableDefs();
    EXPECT_TRUE(tabledefs.Exists(QStringLiteral("DOCS")));
    EXPECT_FALSE(tabledefs.Exists(QStringLiteral("Nope")));
    // ErrorOf runs the call and returns the number of the error it raised; 0 stands for no error,
    // as the damaged file test relies on.
    EXPECT_EQ(ErrorOf([&] { tabledefs.Item(QStringLiteral("Nope")); }), DaoErr::ItemNotFound);
    // Of the two underlying collections only the DAO one is present here; the ADOX one is null.
    EXPECT_EQ(tabledefs.ThisADOXTables(), nullptr);
    EXPECT_NE(tabledefs.ThisDAOTableDefs(), nullptr);
    // Compared as a difference, so the test does not depend on how many other tables a new
    // database lists.
    const int before = tabledefs.Count();
    tabledefs.Delete(QStringLiteral("Docs"));
    EXPECT_FALSE(tabledefs.Exists(QStringLiteral("Docs")));
    EXPECT_EQ(tabledefs.Count(), before - 1);
    // Deleting a name that is already gone is an error and not a silent success.
    EXPECT_EQ(ErrorOf([&] { tabledefs.Delete(QStringLiteral("Docs")); }), DaoErr::ItemNotFound);
}

TEST_F(MyTableDefsTest, DetachedDefinitionUntilAppended)
{
    // A definition may start without a name and collect fields; the name is first required when it
    // is appended.
    MyTableDef table = db->CreateTableDef(QString());
    EXPECT_TRUE(table.name().isEmpty());
    table.Fields().Append(table.CreateField(QStringLiteral("ID"), DaoType::Long));
    EXPECT_EQ(ErrorOf([&] { db->TableDefs().Append(table); }), 3281) << "no name yet";
    // The refused Append leaves the definition usable: once named, the same object is appended
    // below.
    table.SetName(QStringLiteral("T"));
    // Spare is created but never appended, so the table is made with ID alone.
    MyField field = table.CreateField(QStringLiteral("Spare"), DaoType::Text, 10);
    EXPECT_EQ(table.Fields().Count(), 1) << "a created field is not counted until appended";
    db->TableDefs().Append(table);
    EXPECT_TRUE(db->TableDefs().Exists(QStringLiteral("T")));
    // Differs from T only in case, which is enough to clash.
    MyTableDef again = db->CreateTableDef(QStringLiteral("t"));
    again.Fields().Append(again.CreateField(QStringLiteral("ID"), DaoType::Long));
    EXPECT_EQ(ErrorOf([&] { db->TableDefs().Append(again); }), 3010) << "the name is taken";
}

TEST_F(MyTableDefsTest, FieldsAddedChangedAndDeletedKeepTheRows)
{
    MyTableDef table = MakeDocs();
    // Rows go in before the changes to the fields, so each change has data to preserve.
    db->Execute(QStringLiteral("INSERT INTO Docs (DocID, Type, Name) VALUES (1, 2, 'Apple'), (3, 4, 'Pear')"));
    MyField qty = table.CreateField(QStringLiteral("Qty"), DaoType::Single);
    // The default is set before Append because it also fills the rows already there: DocID 3,
    // inserted before Qty existed, reads 1.5.
    qty.SetDefaultvalue(QVariant(1.5));
    table.Fields().Append(qty);
    EXPECT_EQ(AccessTest::RawValue(path, QStringLiteral("SELECT Qty FROM Docs WHERE DocID = 3")), QStringLiteral("1.5"));
    // "qty" and "Qty" are the same name to the collection, so the second is refused whatever its
    // type.
    EXPECT_EQ(ErrorOf([&] { table.Fields().Append(table.CreateField(QStringLiteral("qty"), DaoType::Long)); }), 3191);

    // This wrapper is of a field already in the table, so the setters below change the table
    // itself.
    MyField name = table.Fields()[QStringLiteral("Name")];
    name.SetRequired(true);
    EXPECT_TRUE(table.Fields()[QStringLiteral("Name")].Required());
    EXPECT_EQ(ErrorOf([&] { name.SetSize(80); }), DaoErr::InvalidOperation) << "a live field's size is fixed";
    // From here on the column is Title for SQL too, and the last insert of this test must use that
    // name.
    name.SetName(QStringLiteral("Title"));
    EXPECT_EQ(AccessTest::RawValue(path, QStringLiteral("SELECT Title FROM Docs WHERE DocID = 1")), QStringLiteral("Apple"));
    // A column that an index needs cannot be dropped; Notes, which is in no index, can.
    EXPECT_EQ(ErrorOf([&] { table.Fields().Delete(QStringLiteral("DocID")); }), 3280) << "part of the primary key";
    table.Fields().Delete(QStringLiteral("Notes"));
    EXPECT_FALSE(table.Fields().Exists(QStringLiteral("Notes")));
    EXPECT_EQ(AccessTest::RawValue(path, QStringLiteral("SELECT count(*) FROM Docs")), QStringLiteral("2"));
    EXPECT_EQ(table.Indexes()[QStringLiteral("PrimaryKey")].Fields(), QStringLiteral("+DocID;+Type"));
    // Repeats the pair DocID 1, Type 2 of the Apple row; only a key that is still enforced after
    // the changes refuses it.
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("INSERT INTO Docs (DocID, Type, Title) VALUES (1, 2, 'x')")); }),
              DaoErr::DuplicateKey)
        << "the rebuilt table keeps its key";
}

// A definition held across changes made beside it (plain SQL, another
// connection, a rolled-back transaction) describes the table as it is now.
TEST_F(MyTableDefsTest, AHeldDefinitionFollowsChangesMadeBesideIt)
{
    MyTableDef table = MakeDocs();
    // Reading the count first makes the definition load its fields, so the later checks would
    // catch a list kept from this moment.
    ASSERT_EQ(table.Fields().Count(), 4);
    db->Execute(QStringLiteral("ALTER TABLE Docs ADD COLUMN Qty SINGLE"));
    EXPECT_EQ(table.Fields().Count(), 5);
    EXPECT_EQ(table.Fields()[QStringLiteral("Qty")].ftype(), DaoType::Single);

    db->Execute(QStringLiteral("CREATE INDEX NameIdx ON Docs (Name)"));
    EXPECT_TRUE(table.Indexes().Exists(QStringLiteral("NameIdx")));

    db->BeginTrans();
    db->Execute(QStringLiteral("ALTER TABLE Docs ADD COLUMN Price DOUBLE"));
    // Inside the transaction the definition already sees Price: the 4 fields of Docs, Qty and
    // Price make 6.
    EXPECT_EQ(table.Fields().Count(), 6);
    db->Rollback();
    EXPECT_EQ(table.Fields().Count(), 5) << "the rolled-back column is gone";
    db->BeginTrans();
    db->Execute(QStringLiteral("ALTER TABLE Docs ADD COLUMN Cost LONG"));
    // Index 5 is the sixth column, the very place Price held before the rollback. A count alone
    // could not tell a stale Price from the new Cost, so the name is checked.
    EXPECT_EQ(table.Fields()[5].name(), QStringLiteral("Cost")) << "not the column rolled back";
    db->CommitTrans();

    {
        // A second connection to the same file. Its pointer ends with this block, before the held
        // definition is asked again, and its Weight column brings the 6 fields to 7.
        std::shared_ptr<MyDatabase> other = DAODBEngine::OpenDatabase(path, false, false, false, true, false);
        other->Execute(QStringLiteral("ALTER TABLE Docs ADD COLUMN Weight DOUBLE"));
    }
    EXPECT_EQ(table.Fields().Count(), 7) << "a column another connection added";
}

TEST_F(MyTableDefsTest, AllowZeroLengthFalseRefusesEmptyText)
{
    MyTableDef table = MakeDocs();
    MyField code = table.CreateField(QStringLiteral("Code"), DaoType::Text, 10);
    // Set while the field is still detached, so the refusal of empty text becomes part of the
    // column when it is appended.
    code.SetAllowZeroLength(false);
    table.Fields().Append(code);
    EXPECT_FALSE(table.Fields()[QStringLiteral("Code")].AllowZeroLength());
    // Name was made without touching the setting, which shows that zero length is allowed by
    // default.
    EXPECT_TRUE(table.Fields()[QStringLiteral("Name")].AllowZeroLength());
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("INSERT INTO Docs (DocID, Type, Code) VALUES (1, 1, '')")); }),
              DaoErr::ValidationRule);
}

TEST_F(MyTableDefsTest, ValidationRuleOnAppendedFieldIsKeptAndEnforced)
{
    MyTableDef table = MakeDocs();
    // The existing row already meets the rule set next, so the rule can be added over it and the
    // row can then be used to test updates.
    db->Execute(QStringLiteral("INSERT INTO Docs (DocID, Type) VALUES (1, 19)"));
    table.Fields()[QStringLiteral("Type")].SetValidationRule(QStringLiteral("=19"));
    // Goes through a new TableDefs lookup instead of the held wrapper, so the rule must come from
    // the database.
    EXPECT_EQ(db->TableDefs()[QStringLiteral("Docs")].Fields()[QStringLiteral("Type")].ValidationRule(),
              QStringLiteral("=19"))
        << "read back from the table's own definition";
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("UPDATE Docs SET Type=20")); }), DaoErr::ValidationRule);
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("INSERT INTO Docs (DocID, Type) VALUES (2, 5)")); }),
              DaoErr::ValidationRule);
    // The refused UPDATE left the row at 19.
    EXPECT_EQ(AccessTest::RawValue(path, QStringLiteral("SELECT Type FROM Docs WHERE DocID = 1")), QStringLiteral("19"));
    db->Execute(QStringLiteral("INSERT INTO Docs (DocID, Type) VALUES (3, 19)"));
    // Rows 1 and 3 make 2: the refused row with DocID 2 was not stored.
    EXPECT_EQ(AccessTest::RawValue(path, QStringLiteral("SELECT count(*) FROM Docs")), QStringLiteral("2"))
        << "a value the rule accepts is stored; the rows and the key survive the rule's change";

    // Clearing the rule lifts the check as well: the same UPDATE to 20 that failed above now goes
    // through.
    table.Fields()[QStringLiteral("Type")].SetValidationRule(QString());
    EXPECT_EQ(table.Fields()[QStringLiteral("Type")].ValidationRule(), QString());
    db->Execute(QStringLiteral("UPDATE Docs SET Type=20"));
    EXPECT_EQ(AccessTest::RawValue(path, QStringLiteral("SELECT Type FROM Docs WHERE DocID = 1")), QStringLiteral("20"));
}

TEST_F(MyTableDefsTest, ValidationRuleNamesItselfInTheError)
{
    MyTableDef table = MakeDocs();
    table.Fields()[QStringLiteral("Name")].SetValidationRule(QStringLiteral("<>'none'"));
    // Stays empty if the insert raises nothing, and the check of the text after the catch then
    // fails, so a missing error cannot pass unnoticed.
    QString message;
    try {
        // The rule names 'none' and the value is 'NONE': it is refused only because the comparison
        // ignores case.
        db->Execute(QStringLiteral("INSERT INTO Docs (DocID, Type, Name) VALUES (1, 1, 'NONE')"));
    } catch (const KvError& e) {
        EXPECT_EQ(e.Number(), DaoErr::ValidationRule) << "text compares without case";
        message = e.Description();
    }
    EXPECT_TRUE(message.contains(QStringLiteral("'<>'none'' set for 'Name'"))) << message.toStdString();
    // Name is left out and so is Null. The count of 1 is this row alone, since the first insert
    // was refused.
    db->Execute(QStringLiteral("INSERT INTO Docs (DocID, Type) VALUES (2, 1)"));
    EXPECT_EQ(AccessTest::RawValue(path, QStringLiteral("SELECT count(*) FROM Docs")), QStringLiteral("1"))
        << "Null passes a rule";
}

TEST_F(MyTableDefsTest, ValidationRuleOfANewFieldComesWithIt)
{
    MyTableDef table = MakeDocs();
    MyField version = table.CreateField(QStringLiteral("DBVersion"), DaoType::Integer);
    // The blank after the equals sign is intended: the rule must read back exactly as it was
    // written.
    version.SetValidationRule(QStringLiteral("= 5"));
    table.Fields().Append(version);
    EXPECT_EQ(table.Fields()[QStringLiteral("DBVersion")].ValidationRule(), QStringLiteral("= 5"));
    table.Fields()[QStringLiteral("DBVersion")].SetName(QStringLiteral("SchemaVersion"));
    EXPECT_EQ(table.Fields()[QStringLiteral("SchemaVersion")].ValidationRule(), QStringLiteral("= 5"))
        << "a renamed field keeps its rule";
    // Uses the new column name and the value 6 against "= 5", which shows that the rule is still
    // enforced after the rename and not merely still readable.
    EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("INSERT INTO Docs (DocID, Type, SchemaVersion) VALUES (1, 1, 6)")); }),
              DaoErr::ValidationRule);
}

TEST_F(MyTableDefsTest, CounterFieldAddedToTableWithRowsNumbersThem)
{
    MyTableDef table = MakeDocs();
    db->Execute(QStringLiteral("INSERT INTO Docs (DocID, Type) VALUES (7, 1), (8, 1)"));
    MyField counter = table.CreateField(QStringLiteral("Seq"), DaoType::Long);
    // The counter attribute is set before Append, which then has to number the rows already in the
    // table.
    counter.SetAttributes(DaoType::AttrAutoIncrement);
    table.Fields().Append(counter);
    // The rows with DocID 7 and 8 get 1 and 2, the next insert gets 3, and the one after the
    // table's rename gets 4.
    EXPECT_EQ(AccessTest::RawValue(path, QStringLiteral("SELECT Seq FROM Docs WHERE DocID = 8")), QStringLiteral("2"));
    db->Execute(QStringLiteral("INSERT INTO Docs (DocID, Type) VALUES (9, 1)"));
    EXPECT_EQ(AccessTest::RawValue(path, QStringLiteral("SELECT Seq FROM Docs WHERE DocID = 9")), QStringLiteral("3"));
    table.SetName(QStringLiteral("Documents"));
    db->Execute(QStringLiteral("INSERT INTO Documents (DocID, Type) VALUES (10, 1)"));
    EXPECT_EQ(AccessTest::RawValue(path, QStringLiteral("SELECT Seq FROM Documents WHERE DocID = 10")),
              QStringLiteral("4"))
        << "a renamed table keeps numbering where it was";
}

TEST_F(MyTableDefsTest, IndexesAppendedAndDeleted)
{
    MyTableDef table = MakeDocs();
    auto byName = table.CreateIndex(QStringLiteral("ByName"));
    byName->AppendField(byName->CreateField(QStringLiteral("Name")));
    EXPECT_FALSE(table.Indexes().Exists(QStringLiteral("ByName"))) << "not part of the table before Append";
    const int before = table.Indexes().Count();
    table.Indexes().Append(byName);
    EXPECT_TRUE(table.Indexes().Exists(QStringLiteral("byname")));
    EXPECT_EQ(table.Indexes().Count(), before + 1);
    // The same wrapper a second time: its name is in the table by now.
    EXPECT_EQ(ErrorOf([&] { table.Indexes().Append(byName); }), 3367);
    EXPECT_EQ(ErrorOf([&] { table.Indexes().Item(QStringLiteral("Nope")); }), DaoErr::ItemNotFound);

    auto second = table.CreateIndex(QStringLiteral("Other"));
    second->AppendField(second->CreateField(QStringLiteral("Name")));
    // Its name and column would be acceptable; being a second primary key is what gets it refused.
    second->SetPrimary(true);
    EXPECT_EQ(ErrorOf([&] { table.Indexes().Append(second); }), 3283) << "the table has a primary key";

    table.Indexes().Delete(QStringLiteral("ByName"));
    EXPECT_FALSE(table.Indexes().Exists(QStringLiteral("ByName")));
    // The old key must go first, as a table takes only one; a new key under the same name can then
    // be appended.
    table.Indexes().Delete(QStringLiteral("PrimaryKey"));
    EXPECT_FALSE(table.Indexes().Exists(QStringLiteral("PrimaryKey")));
    auto key = table.CreateIndex(QStringLiteral("PrimaryKey"));
    key->AppendField(key->CreateField(QStringLiteral("Type")));
    // Both the order and one direction differ from the first key, so "+Type;-DocID" cannot be a
    // leftover of it.
    key->AppendField(key->CreateField(QStringLiteral("DocID"), DAOIndex::Descending));
    key->SetPrimary(true);
    table.Indexes().Append(key);
    EXPECT_EQ(table.Indexes()[QStringLiteral("PrimaryKey")].Fields(), QStringLiteral("+Type;-DocID"));
}

TEST_F(MyTableDefsTest, JetIndexWrapperRefusesNameAndFields)
{
    MyTableDef table = MakeDocs();
    MyIndex index = table.Indexes()[0];
    EXPECT_EQ(ErrorOf([&] { index.SetName(QStringLiteral("X")); }), 91);
    // A field collection can be bound to an index without an error; the refusal comes when it is
    // first used.
    MyFields indexFields;
    indexFields.Init3(index);
    EXPECT_EQ(ErrorOf([&] { indexFields.Count(); }), 91) << "a Jet index has no field collection of its own";
    // Bound to a name the table has no index for: Init2 itself passes, and reading the name raises
    // the error.
    MyIndex empty;
    empty.Init2(table.Indexes(), QStringLiteral("X"));
    EXPECT_EQ(ErrorOf([&] { empty.name(); }), 91);
    // Must exist before the next call, which ends the process instead of raising an error; the
    // test sees that as ProcessEnded and tells the place by the end of the signature.
    TestSupport::RecordingLauncher launcher;
    EXPECT_THROW(index.CreateField(QStringLiteral("DocID")), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("A-MYI8781723")));
}

TEST_F(MyTableDefsTest, TableFieldHasNoValue)
{
    MyTableDef table = MakeDocs();
    // A field of a table definition describes a column and belongs to no row, so there is no value
    // to read.
    EXPECT_EQ(ErrorOf([&] { table.Fields()[QStringLiteral("Name")].value(); }), DaoErr::InvalidOperation);
    EXPECT_EQ(ErrorOf([&] { table.Fields()[QStringLiteral("Name")].SetValidationRule(QStringLiteral("Like 'A*'")); }),
              DaoErr::InvalidOperation)
        << "only a comparison with a constant is kept";
    TestSupport::RecordingLauncher launcher;
    // Size works for a Text field, as the first test shows with 50, but asking it of a Memo field
    // ends the process.
    EXPECT_THROW(table.Fields()[QStringLiteral("Notes")].Size(), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("A-MYF8789789")));
}

TEST_F(MyTableDefsTest, LinkedTableReadsTheOtherFilesRows)
{
    QString otherPath;
    {
        auto other = AccessTest::NewDatabase(&otherPath);
        other->Execute(QStringLiteral("CREATE TABLE Foods (ID LONG, Name TEXT(50))"));
        other->Execute(QStringLiteral("INSERT INTO Foods (ID, Name) VALUES (1, 'Apple'), (2, 'Pear')"));
        // The other file is closed before it is linked, so its rows are reached through the link
        // alone.
        other->CloseDB();
    }
    MyTableDef link = db->CreateTableDef(QStringLiteral("Foods"));
    // A link is an ordinary definition with a connect string of this form and the table's name in
    // the other file; its fields are not appended but come from that table.
    link.SetConnect(QStringLiteral(";DATABASE=") + otherPath);
    link.SetSourceTableName(QStringLiteral("Foods"));
    db->TableDefs().Append(link);
    link.RefreshLink();

    auto rs = db->OpenRecordset(QStringLiteral("SELECT Name FROM Foods ORDER BY ID"));
    ASSERT_FALSE(rs->IsEOF());
    EXPECT_EQ(rs->Fields()[0].value().toString(), QStringLiteral("Apple"));
    rs->CloseRS();
    MyTableDef read = db->TableDefs()[QStringLiteral("Foods")];
    EXPECT_EQ(read.Connect(), QStringLiteral(";DATABASE=") + otherPath);
    EXPECT_EQ(read.Fields().Count(), 2);
    // The structure of a linked table cannot be changed from here, although its rows can, as the
    // UPDATE below shows.
    EXPECT_EQ(ErrorOf([&] { read.Fields().Delete(QStringLiteral("Name")); }), 3611);

    // The link lasts: a new open of the database reaches the rows again.
    db->CloseDB();
    db = DAODBEngine::OpenDatabase(path, false, false, false, true, false);
    ASSERT_TRUE(db);
    db->Execute(QStringLiteral("UPDATE Foods SET Name = 'Plum' WHERE ID = 2"));
    // Read from the other file directly, to show that the write went through the link and not into
    // a local copy.
    EXPECT_EQ(AccessTest::RawValue(otherPath, QStringLiteral("SELECT Name FROM Foods WHERE ID = 2")), QStringLiteral("Plum"));
    // Deleting a link removes only the entry in this database; the other file keeps its two rows.
    db->TableDefs().Delete(QStringLiteral("Foods"));
    EXPECT_FALSE(db->TableDefs().Exists(QStringLiteral("Foods")));
    EXPECT_EQ(AccessTest::RawValue(otherPath, QStringLiteral("SELECT count(*) FROM Foods")), QStringLiteral("2"));
}

// A file of its own holding Foods with the given names, IDs from 1.
QString FoodsFile(const QStringList& names)
{
    QString otherPath;
    auto other = AccessTest::NewDatabase(&otherPath);
    other->Execute(QStringLiteral("CREATE TABLE Foods (ID LONG, Name TEXT(50))"));
    for (int i = 0; i < names.size(); ++i)
        other->Execute(QStringLiteral("INSERT INTO Foods (ID, Name) VALUES (?, ?)"), QVariantList{i + 1, names[i]});
    // Closed before the path is handed out, so that callers can link the file or damage its bytes
    // with no connection open on it.
    other->CloseDB();
    return otherPath;
}

// Reads the names in ID order, so callers can compare whole lists; a read that fails raises its
// error to the caller, which the damaged file test uses.
QStringList FoodNames(MyDatabase& db, const QString& table)
{
    QStringList names;
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Name FROM [%1] ORDER BY ID").arg(table), DAOConst::dbOpenSnapshot);
    for (; !rs->IsEOF(); rs->MoveNext())
        names << rs->Fields()[0].value().toString();
    rs->CloseRS();
    return names;
}

// Both tables are called Foods at their source, so a link that looked up its source by bare name
// in the wrong file would return Local instead of Apple and Pear.
TEST_F(MyTableDefsTest, ALinkUnderANameOfItsOwnReadsBesideTheLocalTableOfTheSourcesName)
{
    const QString otherPath = FoodsFile({QStringLiteral("Apple"), QStringLiteral("Pear")});
    db->Execute(QStringLiteral("CREATE TABLE Foods (ID LONG, Name TEXT(50))"));
    db->Execute(QStringLiteral("INSERT INTO Foods (ID, Name) VALUES (1, 'Local')"));
    MyTableDef link = db->CreateTableDef(QStringLiteral("OtherFoods"));
    link.SetConnect(QStringLiteral(";DATABASE=") + otherPath);
    link.SetSourceTableName(QStringLiteral("Foods"));
    db->TableDefs().Append(link);
    link.RefreshLink();

    EXPECT_EQ(FoodNames(*db, QStringLiteral("OtherFoods")), (QStringList{QStringLiteral("Apple"), QStringLiteral("Pear")}));
    EXPECT_EQ(FoodNames(*db, QStringLiteral("Foods")), QStringList{QStringLiteral("Local")});
    EXPECT_EQ(db->TableDefs()[QStringLiteral("OtherFoods")].Fields().Count(), 2);

    // The link lasts over a new open; deleting it leaves both tables' rows.
    db->CloseDB();
    db = DAODBEngine::OpenDatabase(path, false, false, false, true, false);
    ASSERT_TRUE(db);
    EXPECT_EQ(FoodNames(*db, QStringLiteral("OtherFoods")).size(), 2);
    db->TableDefs().Delete(QStringLiteral("OtherFoods"));
    EXPECT_FALSE(db->TableDefs().Exists(QStringLiteral("OtherFoods")));
    EXPECT_EQ(FoodNames(*db, QStringLiteral("Foods")), QStringList{QStringLiteral("Local")});
    EXPECT_EQ(AccessTest::RawValue(otherPath, QStringLiteral("SELECT count(*) FROM Foods")), QStringLiteral("2"));
}

// One way of naming a link: name labels the test instance, linkName is the name the link gets in
// the database.
struct NewConnectCase {
    const char* name;
    const char* linkName;
};

// Adds the naming case to the same fixture, so that the test below runs once per case.
class LinkSetConnectTest : public MyTableDefsTest, public ::testing::WithParamInterface<NewConnectCase> {};

TEST_P(LinkSetConnectTest, ANewConnectAndRefreshLinkReadTheOtherFileInsteadOfTheAttachedOne)
{
    const QString first = FoodsFile({QStringLiteral("Apple")});
    // Two names against one in the first file, so both the contents and the count tell which file
    // is being read.
    const QString second = FoodsFile({QStringLiteral("Fig"), QStringLiteral("Kiwi")});
    const QString name = QString::fromUtf8(GetParam().linkName);
    MyTableDef link = db->CreateTableDef(name);
    link.SetConnect(QStringLiteral(";DATABASE=") + first);
    link.SetSourceTableName(QStringLiteral("Foods"));
    db->TableDefs().Append(link);
    // Reading now makes sure that the first file is really attached before the link is moved to
    // the second.
    ASSERT_EQ(FoodNames(*db, name), QStringList{QStringLiteral("Apple")});

    // Taken anew from the database, so the change is made on a stored link and not on the
    // definition that created it.
    MyTableDef attached = db->TableDefs()[name];
    attached.SetConnect(QStringLiteral(";DATABASE=") + second);
    attached.RefreshLink();
    EXPECT_EQ(FoodNames(*db, name), (QStringList{QStringLiteral("Fig"), QStringLiteral("Kiwi")}));
    EXPECT_EQ(db->TableDefs()[name].Connect(), QStringLiteral(";DATABASE=") + second);

    db->CloseDB();
    db = DAODBEngine::OpenDatabase(path, false, false, false, true, false);
    ASSERT_TRUE(db);
    EXPECT_EQ(FoodNames(*db, name).size(), 2) << "the new file is the link's file from now on";
}

// Runs the test with a link named like its source table and with one named differently.
INSTANTIATE_TEST_SUITE_P(Links, LinkSetConnectTest,
                         ::testing::Values(NewConnectCase{"SourcesName", "Foods"},
                                           NewConnectCase{"NameOfItsOwn", "OtherFoods"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two failures are told apart: no file at the path, and a file that exists but lacks the
// table. Neither may leave a Foods entry behind.
TEST_F(MyTableDefsTest, LinkToMissingFileOrTableFails)
{
    MyTableDef link = db->CreateTableDef(QStringLiteral("Foods"));
    link.SetConnect(QStringLiteral(";DATABASE=") + AccessTest::NewPath(QStringLiteral("missing")));
    EXPECT_EQ(ErrorOf([&] { db->TableDefs().Append(link); }), DaoErr::FileNotFound);
    QString otherPath;
    // Creates a valid database without a Foods table and closes it at once.
    AccessTest::NewDatabase(&otherPath)->CloseDB();
    MyTableDef empty = db->CreateTableDef(QStringLiteral("Foods"));
    empty.SetConnect(QStringLiteral(";DATABASE=") + otherPath);
    EXPECT_EQ(ErrorOf([&] { db->TableDefs().Append(empty); }), DaoErr::NoSuchTable);
    EXPECT_FALSE(db->TableDefs().Exists(QStringLiteral("Foods")));
}

// A linked file with a damaged page: the engine's error names that file,
// nothing more is written to it, and the link goes as usual. The database
// itself is taken for damaged only when its own pages are damaged too.
TEST_F(MyTableDefsTest, ADamagedLinkedFileIsNamedAndMarksTheDatabaseOnlyWhenItIsDamagedToo)
{
    const auto bytes = [](const QString& file) {
        QFile opened(file);
        return opened.open(QIODevice::ReadOnly) ? opened.readAll() : QByteArray();
    };
    // The first round damages only the linked file, the second the database as well; each has new
    // files, so nothing carries over.
    for (const bool localDamaged : {false, true}) {
        SCOPED_TRACE(localDamaged ? "the database damaged too" : "the database whole");
        const QString other = FoodsFile({QStringLiteral("Apple"), QStringLiteral("Pear")});
        TestSupport::DamageFirstPage(other, QStringLiteral("Foods"), '\xFF');
        // Taken after the damage is done, so the later comparison finds only what the engine
        // itself might write.
        const QByteArray otherBytes = bytes(other);
        db->CloseDB();
        db = AccessTest::NewDatabase(&path);
        db->Execute(QStringLiteral("CREATE TABLE Local (ID LONG, Name TEXT(50))"));
        db->Execute(QStringLiteral("INSERT INTO Local (ID, Name) VALUES (1, 'Kept')"));
        if (localDamaged) {
            // The file is changed on disk while closed and then reopened. Opening succeeds, so the
            // damage has to be noticed later, at the Append.
            db->CloseDB();
            TestSupport::DamageFirstPage(path, QStringLiteral("Local"), '\xFF');
            db = DAODBEngine::OpenDatabase(path, false, false, false, true, false);
            ASSERT_TRUE(db);
        }
        MyTableDef link = db->CreateTableDef(QStringLiteral("Foods"));
        link.SetConnect(QStringLiteral(";DATABASE=") + other);
        link.SetSourceTableName(QStringLiteral("Foods"));
        if (localDamaged) {
            // The damage is found before the link's first write to the file.
            const QByteArray before = bytes(path);
            EXPECT_EQ(ErrorOf([&] { db->TableDefs().Append(link); }), DaoErr::NotRecognised);
            EXPECT_TRUE(db->Connection()->Damaged());
            // Once the database is marked as damaged, even a plain insert into a local table is
            // refused.
            EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("INSERT INTO Local (ID, Name) VALUES (2, 'Later')")); }),
                      DaoErr::NotRecognised);
            EXPECT_EQ(bytes(path), before) << "nothing is written to a damaged file";
            EXPECT_EQ(bytes(other), otherBytes);
            // The link was never added in this round, so there is nothing to read or delete
            // through it.
            continue;
        }
        db->TableDefs().Append(link);

        // The message is expected to name the linked file by its canonical path, so the expected
        // text resolves any symbolic links in the path as well.
        const QString named = QStringLiteral("Unrecognized database format '") +
                              (localDamaged ? path : QFileInfo(other).canonicalFilePath()) + QLatin1Char('\'');
        const auto read = [&] { FoodNames(*db, QStringLiteral("Foods")); };
        EXPECT_EQ(ErrorOf(read), DaoErr::NotRecognised);
        EXPECT_TRUE(TestSupport::ErrorDescriptionOf(read).startsWith(named))
            << TestSupport::ErrorDescriptionOf(read).toStdString();
        // A failed read of the linked file must not mark the database itself, or the insert into
        // Local below would be refused.
        EXPECT_EQ(db->Connection()->Damaged(), localDamaged);
        const auto writeLinked = [&] { db->Execute(QStringLiteral("UPDATE Foods SET Name = 'Plum' WHERE ID = 2")); };
        EXPECT_EQ(ErrorOf(writeLinked), DaoErr::NotRecognised);
        EXPECT_TRUE(TestSupport::ErrorDescriptionOf(writeLinked).startsWith(named))
            << TestSupport::ErrorDescriptionOf(writeLinked).toStdString();
        // With only the linked file damaged this must give 0, meaning that no error came and local
        // tables are still writable.
        EXPECT_EQ(ErrorOf([&] { db->Execute(QStringLiteral("INSERT INTO Local (ID, Name) VALUES (2, 'Later')")); }),
                  localDamaged ? DaoErr::NotRecognised : 0);
        EXPECT_EQ(ErrorOf([&] { db->TableDefs().Delete(QStringLiteral("Foods")); }),
                  localDamaged ? DaoErr::NotRecognised : 0);
        if (!localDamaged) {
            EXPECT_FALSE(db->TableDefs().Exists(QStringLiteral("Foods")));
            EXPECT_TRUE(db->Connection()->DamagedAttachedFiles().isEmpty()) << "its damage went with it";
            // Kept and Later: the row from before the damage was met and the one written after it.
            EXPECT_EQ(AccessTest::RawValue(path, QStringLiteral("SELECT count(*) FROM Local")), QStringLiteral("2"));
        }
        // Neither the attempted update nor the removal of the link changed a byte of the damaged
        // file.
        EXPECT_EQ(bytes(other), otherBytes);
    }
}

}  // namespace
