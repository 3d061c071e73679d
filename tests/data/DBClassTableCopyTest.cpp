// Rows copied between databases: a table refilled from another file, one
// table appended to another, every table of a database, and the import
// through a temporary linked table.

#include "FoodDatabaseTest.h"

#include "core/KvError.h"
#include "core/ProgressMod.h"
#include "core/WER.h"
#include "db/DaoErrors.h"
#include "db/DaoTypes.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyIndexes.h"
#include "db/MyRecordset.h"
#include "support/RecordingLauncher.h"

#include <QDir>
#include <QUuid>

namespace {

using TestSupport::ErrorOf;

// Builds small databases from scratch, copies rows between them in four ways and compares the
// tables as text. NewFile makes and opens a file, MakeTable defines its tables, FillFoods adds
// rows and Rows reads them back. CopyTableRows and ImportLinkedTable receive the source as a path,
// so those tests close the source file first, while CopyTable and CopyTables work on databases
// that are both open. Tests of refused calls also check that the old rows are still there and no
// transaction is left open. The last group compacts the fixture's own database and opens it again.
struct Column {
    const char* name;
    int type;
    int size;
};

class TableCopyTest : public FoodDatabaseTest {
protected:
    // A new empty database file in this test's folder.
    static std::shared_ptr<MyDatabase> NewFile(QString* path = nullptr)
    {
        const QString folder = TestSupport::TempFolder() + QStringLiteral("/tablecopy");
        QDir().mkpath(folder);
        // Part of a fresh UUID goes into the name, so several databases can be made in one test
        // without meeting an existing file.
        const QString file =
            folder + QStringLiteral("/db-") + QUuid::createUuid().toString(QUuid::Id128).left(10) + QStringLiteral(".kvb");
        // The file is created first and then opened in a separate step; the caller gets the open
        // database and, if asked for, the path.
        DAODBEngine::CreateDatabase(file);
        if (path)
            *path = file;
        return DAODBEngine::OpenDatabase(file, false, false, false, true, false);
    }
    // The table with its columns; key names the primary key's column.
    static void MakeTable(MyDatabase& file, const QString& name, std::initializer_list<Column> columns,
                          const QString& key = QString())
    {
        MyTableDef table = file.CreateTableDef(name);
        for (const Column& column : columns) {
            // A size of 0 means that the type needs none, so the field is created without a
            // length.
            MyField field = column.size > 0 ? table.CreateField(QString::fromUtf8(column.name), column.type, column.size)
                                            : table.CreateField(QString::fromUtf8(column.name), column.type);
            table.Fields().Append(field);
        }
        // The key comes after the fields because it refers to one of them by name. Without a key
        // the table accepts repeated IDs, which some tests use on purpose.
        if (!key.isEmpty()) {
            auto index = table.CreateIndex(QStringLiteral("PrimaryKey"));
            index->AppendField(index->CreateField(key));
            index->SetPrimary(true);
            table.Indexes().Append(index);
        }
        // Appending to the database comes last, when fields and index are complete.
        file.TableDefs().Append(table);
    }
    // Each row becomes one text with its values joined by "|", in the order of the SELECT list.
    // Statements that return several rows need ORDER BY for a stable comparison.
    static QStringList Rows(MyDatabase& file, const QString& sql)
    {
        QStringList rows;
        const auto rs = file.OpenRecordset(sql, DAOConst::dbOpenSnapshot);
        for (; !rs->IsEOF(); rs->MoveNext()) {
            QStringList values;
            for (int i = 0; i < rs->FieldCount(); ++i) {
                const QVariant value = rs->FieldValue(i);
                // Null is spelled out, since its text would otherwise look the same as an empty
                // string.
                values << (value.isNull() ? QStringLiteral("Null") : value.toString());
            }
            rows << values.join(QLatin1Char('|'));
        }
        rs->CloseRS();
        return rows;
    }
    // Foods (ID key, Name Text 10) holding the given rows.
    static void FillFoods(MyDatabase& file, const QList<QPair<int, QString>>& rows)
    {
        // Only ID and Name are set, so further fields of the table keep their default or stay
        // Null.
        for (const auto& [id, name] : rows)
            file.Execute(QStringLiteral("INSERT INTO Foods (ID, Name) VALUES (?, ?)"), QVariantList{id, name});
    }
};

// ---- CopyTableRows ---------------------------------------------------------------------

TEST_F(TableCopyTest, CopyTableRowsRefillsTheTableKeepingDefaultsAndMakingNewGuids)
{
    QString sourcePath;
    auto source = NewFile(&sourcePath);
    MakeTable(*source, QStringLiteral("Foods"),
              {{"ID", DaoType::Long, 0}, {"Name", DaoType::Text, 10}, {"Tag", DaoType::GUID, 0}, {"Extra", DaoType::Text, 10}},
              QStringLiteral("ID"));
    // Both source rows carry the same GUID, so a plain copy of the field would be visible as two
    // equal tags in the target.
    source->Execute(QStringLiteral("INSERT INTO Foods (ID, Name, Tag, Extra) VALUES (1, 'Apple', '{00000000-0000-0000-0000-000000000001}', 'x')"));
    source->Execute(QStringLiteral("INSERT INTO Foods (ID, Name, Tag, Extra) VALUES (2, 'Pear', '{00000000-0000-0000-0000-000000000001}', 'y')"));
    // Closed before the copy, which opens the file itself by its path.
    source->CloseDB();
    auto target = NewFile();
    MakeTable(*target, QStringLiteral("Foods"),
              {{"ID", DaoType::Long, 0}, {"Name", DaoType::Text, 10}, {"Tag", DaoType::GUID, 0}, {"Local", DaoType::Integer, 0}},
              QStringLiteral("ID"));
    MyTableDef foods = target->TableDefs()[QStringLiteral("Foods")];
    // Seven gets the default 7 and exists only in the target, while Local has no default. After
    // the copy the first must show 7 and the second Null.
    GlobalDBFunctions::AddIntField(foods, QStringLiteral("Seven"), 7, false, false);
    FillFoods(*target, {{9, QStringLiteral("Old")}});

    // The table is named in small letters although both files call it Foods, so the lookup must
    // ignore letter case.
    db.CopyTableRows(*target, sourcePath, QStringLiteral("foods"));

    EXPECT_EQ(Rows(*target, QStringLiteral("SELECT ID, Name, Local, Seven FROM Foods ORDER BY ID")),
              (QStringList{QStringLiteral("1|Apple|Null|7"), QStringLiteral("2|Pear|Null|7")}))
        << "the old rows went; fields the source lacks keep their defaults";
    const QStringList tags = Rows(*target, QStringLiteral("SELECT Tag FROM Foods ORDER BY ID"));
    ASSERT_EQ(tags.size(), 2);
    // The tags must differ from each other as well as from the source's value, which rules out one
    // new GUID used for all rows.
    EXPECT_NE(tags[0], tags[1]);
    for (const QString& tag : tags)
        EXPECT_NE(tag.toUpper(), QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
}

TEST_F(TableCopyTest, CopyTableRowsDropsARowTheEngineRefusesAndGoesOn)
{
    QString sourcePath;
    auto source = NewFile(&sourcePath);
    // No key here, so the source can hold ID 1 twice. The target has a key on ID and must refuse
    // the second of them.
    MakeTable(*source, QStringLiteral("Foods"), {{"ID", DaoType::Long, 0}, {"Name", DaoType::Text, 10}});
    FillFoods(*source, {{1, QStringLiteral("Apple")}, {1, QStringLiteral("Again")}, {2, QStringLiteral("Pear")}});
    source->CloseDB();
    auto target = NewFile();
    MakeTable(*target, QStringLiteral("Foods"), {{"ID", DaoType::Long, 0}, {"Name", DaoType::Text, 10}},
              QStringLiteral("ID"));

    db.CopyTableRows(*target, sourcePath, QStringLiteral("Foods"));

    // The first row with ID 1 wins, and Pear, which follows the refused row, still arrives.
    EXPECT_EQ(Rows(*target, QStringLiteral("SELECT ID, Name FROM Foods ORDER BY ID")),
              (QStringList{QStringLiteral("1|Apple"), QStringLiteral("2|Pear")}));
}

TEST_F(TableCopyTest, CopyTableRowsFromASourceWithoutTheTableEmptiesTheTable)
{
    QString sourcePath;
    NewFile(&sourcePath)->CloseDB();
    auto target = NewFile();
    MakeTable(*target, QStringLiteral("Foods"), {{"ID", DaoType::Long, 0}, {"Name", DaoType::Text, 10}});
    FillFoods(*target, {{1, QStringLiteral("Old")}});

    db.CopyTableRows(*target, sourcePath, QStringLiteral("Foods"));

    // A source that opens but lacks the table counts as having no rows, so the old row goes. A
    // source file that cannot be found is treated differently: it raises an error and the rows
    // stay.
    EXPECT_TRUE(Rows(*target, QStringLiteral("SELECT ID FROM Foods")).isEmpty());
}

struct RefusedCopyCase {
    const char* name;
    const char* table;
    bool sourceExists;
    int error;
};

class RefusedCopyTest : public TableCopyTest, public ::testing::WithParamInterface<RefusedCopyCase> {};

TEST_P(RefusedCopyTest, LeavesTheTargetAsItWas)
{
    // This path is used only if the case wants no source file; otherwise NewFile overwrites it
    // with the path of a real one.
    QString sourcePath = QStringLiteral("/nonexistent/Other.kvb");
    if (GetParam().sourceExists) {
        auto source = NewFile(&sourcePath);
        MakeTable(*source, QStringLiteral("Foods"), {{"ID", DaoType::Long, 0}});
        source->CloseDB();
    }
    auto target = NewFile();
    MakeTable(*target, QStringLiteral("Foods"), {{"ID", DaoType::Long, 0}, {"Name", DaoType::Text, 10}});
    FillFoods(*target, {{1, QStringLiteral("Old")}});

    EXPECT_EQ(ErrorOf([&] { db.CopyTableRows(*target, sourcePath, QString::fromUtf8(GetParam().table)); }),
              GetParam().error);
    // The target is normally emptied before it is refilled, so an error must either come before
    // the deletion or undo it.
    EXPECT_EQ(Rows(*target, QStringLiteral("SELECT ID, Name FROM Foods")), QStringList{QStringLiteral("1|Old")});
    // A transaction left open would hold back later changes to the target, so the depth must be
    // back at 0.
    EXPECT_EQ(target->TransactionDepth(), 0);
}

// In the last case the name would close its own brackets and delete all foods if it were pasted
// into a statement. It has to be looked up as a table name, which ends in ItemNotFound. The names
// given to the cases become part of the test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedCopyTest,
    ::testing::Values(RefusedCopyCase{"MissingSourceFile", "Foods", false, DaoErr::FileNotFound},
                      RefusedCopyCase{"TableTheTargetLacks", "Drinks", true, DaoErr::ItemNotFound},
                      RefusedCopyCase{"NameThatIsAStatement", "Foods]; DELETE FROM [Foods", true, DaoErr::ItemNotFound}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- CopyTable and CopyTables ----------------------------------------------------------

TEST_F(TableCopyTest, CopyTableAppendsRowsPassingOverFieldsTheTargetLacks)
{
    auto source = NewFile();
    MakeTable(*source, QStringLiteral("Foods"), {{"ID", DaoType::Long, 0}, {"Name", DaoType::Text, 20}, {"Only", DaoType::Long, 0}});
    // The name has exactly 20 characters and fills the Text 20 field to its limit, so it must
    // arrive uncut.
    FillFoods(*source, {{1, QStringLiteral("Apple, baked in foil")}});
    auto target = NewFile();
    MakeTable(*target, QStringLiteral("Items"), {{"ID", DaoType::Long, 0}, {"Name", DaoType::Text, 20}});
    target->Execute(QStringLiteral("INSERT INTO Items (ID, Name) VALUES (7, 'Kept')"));

    // The two tables have different names and are paired by the caller; only the field names have
    // to match.
    db.CopyTable(source->TableDefs()[QStringLiteral("Foods")], target->TableDefs()[QStringLiteral("Items")]);

    // Row 7 was there before and remains, because CopyTable adds rows and does not empty the
    // target first.
    EXPECT_EQ(Rows(*target, QStringLiteral("SELECT ID, Name FROM Items ORDER BY ID")),
              (QStringList{QStringLiteral("1|Apple, baked in foil"), QStringLiteral("7|Kept")}));
}

TEST_F(TableCopyTest, CopyTablesCopiesEveryTableButTheSystemOnes)
{
    auto source = NewFile();
    auto target = NewFile();
    // The skipped names differ in letter case, "SystemSettings" and "systemLog", so the prefix
    // must be recognised in either form.
    for (const QString& name : {QStringLiteral("Foods"), QStringLiteral("SystemSettings"), QStringLiteral("systemLog"),
                                QStringLiteral("MSysNotes")}) {
        // Every table exists on both sides, so a skipped one shows up as empty and not as an error
        // about a missing table.
        for (MyDatabase* file : {source.get(), target.get()})
            MakeTable(*file, name, {{"ID", DaoType::Long, 0}, {"Name", DaoType::Text, 10}});
        source->Execute(QStringLiteral("INSERT INTO [%1] (ID, Name) VALUES (1, 'Apple')").arg(name));
    }

    db.CopyTables(*source, *target);

    EXPECT_EQ(Rows(*target, QStringLiteral("SELECT ID, Name FROM Foods")), QStringList{QStringLiteral("1|Apple")});
    for (const char* skipped : {"SystemSettings", "systemLog", "MSysNotes"})
        EXPECT_TRUE(Rows(*target, QStringLiteral("SELECT ID FROM [%1]").arg(QString::fromUtf8(skipped))).isEmpty())
            << skipped;
}

TEST_F(TableCopyTest, CopyTablesWithATableTheSourceLacksGoesToTheErrorHandler)
{
    auto source = NewFile();
    auto target = NewFile();
    // Only the target has Foods. That this is an error shows that the copy goes by the target's
    // tables and expects each of them in the source.
    MakeTable(*target, QStringLiteral("Foods"), {{"ID", DaoType::Long, 0}});
    // Must exist before the call, so that the end of the process reaches the test as a
    // ProcessEnded exception.
    TestSupport::RecordingLauncher launcher;
    EXPECT_THROW(db.CopyTables(*source, *target), TestSupport::ProcessEnded);
    // The error report has to name the procedure in which the failure arose.
    EXPECT_TRUE(WER::Signature().contains(QStringLiteral("CopyTables"))) << WER::Signature().toStdString();
}

// ---- ImportLinkedTable -----------------------------------------------------------------

class ImportLinkedTableTest : public TableCopyTest {
protected:
    // Each import starts with one old row, ID 9. A successful import must replace it and a refused
    // one must keep it.
    void SetUp() override
    {
        TableCopyTest::SetUp();
        local = NewFile();
        MakeTable(*local, QStringLiteral("Foods"),
                  {{"ID", DaoType::Long, 0}, {"Name", DaoType::Text, 10}, {"Qty", DaoType::Long, 0}});
        FillFoods(*local, {{9, QStringLiteral("Old")}});
    }
    // The import reaches the other file through a temporary link with this name. It must be gone
    // after success and failure alike, or it would stay in the database as an extra table.
    bool HasLink() { return local->TableDefs().Exists(QStringLiteral("TEMPLINKEDTABLE")); }

    std::shared_ptr<MyDatabase> local;
};

TEST_F(ImportLinkedTableTest, ReplacesTheRowsByTheOtherFilesAndRemovesTheLink)
{
    QString sourcePath;
    auto source = NewFile(&sourcePath);
    // Qty is text here but a Long in the local table, so each value has to be converted on the
    // way. Only has no counterpart there.
    MakeTable(*source, QStringLiteral("Foods"),
              {{"ID", DaoType::Long, 0}, {"Name", DaoType::Text, 10}, {"Qty", DaoType::Text, 10}, {"Only", DaoType::Long, 0}});
    source->Execute(QStringLiteral("INSERT INTO Foods (ID, Name, Qty, Only) VALUES (1, 'Apple', '12', 5), "
                                   "(2, 'Pear', 'a few', 6)"));
    source->CloseDB();

    db.ImportLinkedTable(*local, QStringLiteral("Foods"), sourcePath);

    // '12' becomes the number 12. 'a few' cannot be converted, so Qty stays Null, but the row with
    // Pear is still imported.
    EXPECT_EQ(Rows(*local, QStringLiteral("SELECT ID, Name, Qty FROM Foods ORDER BY ID")),
              (QStringList{QStringLiteral("1|Apple|12"), QStringLiteral("2|Pear|Null")}))
        << "a field the table lacks and a value it cannot take are passed over";
    EXPECT_EQ(messages.Count(), 0);
    EXPECT_FALSE(HasLink());
}

struct RefusedImportCase {
    const char* name;
    const char* table;
    bool sourceExists;
    bool sourceHasTable;
};

class RefusedImportTest : public ImportLinkedTableTest, public ::testing::WithParamInterface<RefusedImportCase> {};

TEST_P(RefusedImportTest, LeavesTheRowsAndNoLinkBehind)
{
    // Files from NewFile start with "db-", so this name does not meet one of them.
    QString sourcePath = TestSupport::TempFolder() + QStringLiteral("/tablecopy/missing.kvb");
    if (GetParam().sourceExists) {
        auto source = NewFile(&sourcePath);
        // The source table is always called Foods, even in the cases that ask for another name.
        if (GetParam().sourceHasTable)
            MakeTable(*source, QStringLiteral("Foods"), {{"ID", DaoType::Long, 0}});
        source->CloseDB();
    }
    // Any error number will do here; what counts is that the call fails and what it leaves behind.
    EXPECT_NE(ErrorOf([&] { db.ImportLinkedTable(*local, QString::fromUtf8(GetParam().table), sourcePath); }), 0);
    EXPECT_EQ(Rows(*local, QStringLiteral("SELECT ID, Name FROM Foods")), QStringList{QStringLiteral("9|Old")});
    EXPECT_FALSE(HasLink());
    EXPECT_EQ(local->TransactionDepth(), 0);
}

// A source without the table is refused here and the old row stays, whereas CopyTableRows empties
// the target in the same situation. The last case again needs the name to be treated as a name and
// not as part of a statement.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedImportTest,
    ::testing::Values(RefusedImportCase{"MissingSourceFile", "Foods", false, false},
                      RefusedImportCase{"SourceWithoutTheTable", "Foods", true, false},
                      RefusedImportCase{"TableTheDatabaseLacks", "Drinks", true, true},
                      RefusedImportCase{"NameThatIsAStatement", "Foods]; DELETE FROM [Foods", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- ConvertDatabase -------------------------------------------------------------------

class ConvertDatabaseTest : public TableCopyTest, public ::testing::WithParamInterface<bool> {};

// Runs once with and once without the progress window. Either way the window must be gone when the
// call returns.
TEST_P(ConvertDatabaseTest, CompactsTheFileAndOpensItAgainLeavingNoProgressWindow)
{
    OpenCopy(4);
    const QString path = db.Path();
    // This row is written before the conversion and looked up after it, to show that compacting
    // keeps recent changes.
    db.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID) VALUES (50, 'Kept', -1)"));
    // Starts as true, so a call that never sets it would fail the test.
    bool failed = true;
    db.ConvertDatabase(failed, GetParam(), true);
    EXPECT_FALSE(failed);
    EXPECT_EQ(messages.Count(), 0);
    // The compacted file must take the place of the original under the same path, with the
    // database open again on it.
    EXPECT_EQ(db.CurrentDatabasePath(), path);
    EXPECT_FALSE(ProgressMod::IsProgressLoaded());
    const auto rs = db.OpenRecordset(QStringLiteral("SELECT Name FROM Documents WHERE ID=50"), 0);
    // Stops the test when the row is missing, because the next line reads a field of the current
    // row.
    ASSERT_FALSE(rs->IsEOF());
    EXPECT_EQ(rs->FValueStr(QStringLiteral("Name")), QStringLiteral("Kept"));
    rs->CloseRS();
}

INSTANTIATE_TEST_SUITE_P(Progress, ConvertDatabaseTest, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Shown" : "NotShown"); });

}  // namespace
