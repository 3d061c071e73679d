// The database control's table copy, field lists, file replacement and
// measure lists.

#include "DBCCFixture.h"

#include "core/KvError.h"
#include "db/DaoErrors.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"
#include "support/FoodDatabaseTemplates.h"

#include <QFile>

using namespace DBCCTestSupport;

namespace {

class DBCCTableCopyTest : public DBCCTest
{
protected:
    // A plain database file with the statements run in it; its path.
    static QString NewFile(const QStringList& statements)
    {
        // Only the statements given shape this file; it gets none of the tables that NewDatabase
        // provides.
        const QString path = TestSupport::NewFoodDatabasePath(QStringLiteral("dbcc-copy"), QStringLiteral("t.mdb"));
        DAODBEngine::CreateDatabase(path);
        auto db = DAODBEngine::OpenDatabase(path);
        for (const QString& sql : statements)
            db->Execute(sql);
        // Closed before the path is handed out, because the tests open the file again themselves
        // or name it as the source of a copy.
        db->CloseDB();
        return path;
    }
    // Rows of a query as "a|b" lines.
    static QStringList Rows(MyDatabase& db, const QString& sql)
    {
        // A null cell becomes the word NULL, so it can be told from an empty text. A row with the
        // name Acme and no code reads "Acme|NULL".
        QStringList rows;
        const auto rs = db.OpenRecordset(sql, DAOConst::dbOpenSnapshot);
        while (!rs->IsEOF()) {
            QStringList cells;
            for (int i = 0; i < rs->FieldCount(); ++i)
                cells.append(rs->FieldValue(i).isNull() ? QStringLiteral("NULL") : rs->FieldValue(i).toString());
            rows.append(cells.join(QLatin1Char('|')));
            rs->MoveNext();
        }
        rs->CloseRS();
        return rows;
    }
    static void WriteFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        // An ASSERT leaves only the function it stands in, which is why this helper returns void.
        // The test itself runs on after a failure here.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file object closes at the end of the function, so the bytes are written out before
        // the caller's next step.
        file.write(bytes);
    }
    static QByteArray ReadFile(const QString& path)
    {
        QFile file(path);
        // A file that cannot be opened gives a marker text, which keeps it apart from an existing
        // but empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
};

// Name and Code exist on both sides and are copied. Extra exists only in the source and is
// dropped; Note exists only in the target and takes its default, so Acme arrives as "Acme|12|n".
// The row 'Old' is gone because the copy replaces rows and does not add to them.
TEST_F(DBCCTableCopyTest, CopyingATableReplacesItsRowsAndPassesOverWhatTheTargetCannotTake)
{
    const QString source = NewFile({
        QStringLiteral("CREATE TABLE Brands (Name TEXT(50), Code LONG, Extra TEXT(10))"),
        QStringLiteral("INSERT INTO Brands VALUES ('Acme', 12, 'x'), ('Bolt', 7, 'y')"),
    });
    const QString targetPath = NewFile({
        QStringLiteral("CREATE TABLE Brands (Name TEXT(50), Code LONG, Note TEXT(10) DEFAULT 'n')"),
        QStringLiteral("INSERT INTO Brands VALUES ('Old', 1, 'o')"),
    });
    DBCC control;
    control.Setdatabasepath(NewDatabase());
    auto target = DAODBEngine::OpenDatabase(targetPath);
    // The table is asked for as "brands" although both files call it Brands, so the name is
    // matched without regard to case.
    control.CopyTableFromDatabase(*target, QStringLiteral("brands"), source);
    EXPECT_EQ(Rows(*target, QStringLiteral("SELECT Name, Code, Note FROM Brands ORDER BY Name")),
              (QStringList{QStringLiteral("Acme|12|n"), QStringLiteral("Bolt|7|n")}));
    EXPECT_EQ(messages.Count(), 0) << "a field the target lacks is no error";
    // The target must come out with its own tables only; a helper table left in it would stay in
    // the user's file.
    EXPECT_FALSE(target->TableDefs().Exists(QStringLiteral("TEMPLINKEDTABLE"))) << "nothing left behind";
    target->CloseDB();
}

// 'twelve' is no number, so Acme's Code stays null while its Name and the row itself are kept. '7'
// converts to the number 7. No message appears, unlike for the field error in the next test.
TEST_F(DBCCTableCopyTest, AValueTheTargetCannotConvertIsPassedOver)
{
    const QString source = NewFile({
        QStringLiteral("CREATE TABLE T (Name TEXT(50), Code TEXT(10))"),
        QStringLiteral("INSERT INTO T VALUES ('Acme', 'twelve'), ('Bolt', '7')"),
    });
    const QString targetPath = NewFile({QStringLiteral("CREATE TABLE T (Name TEXT(50), Code LONG)")});
    DBCC control;
    control.Setdatabasepath(NewDatabase());
    auto target = DAODBEngine::OpenDatabase(targetPath);
    control.CopyTableFromDatabase(*target, QStringLiteral("T"), source);
    EXPECT_EQ(Rows(*target, QStringLiteral("SELECT Name, Code FROM T ORDER BY Name")),
              (QStringList{QStringLiteral("Acme|NULL"), QStringLiteral("Bolt|7")}));
    EXPECT_EQ(messages.Count(), 0);
    target->CloseDB();
}

// The source name has 18 characters and the target field takes 5. Name stays null, the later field
// Code still gets 'a', and the user is told once.
TEST_F(DBCCTableCopyTest, AnyOtherFieldErrorIsShownAndTheCopyGoesOn)
{
    const QString source = NewFile({
        QStringLiteral("CREATE TABLE T (Name TEXT(50), Code TEXT(10))"),
        QStringLiteral("INSERT INTO T VALUES ('A much longer name', 'a')"),
    });
    const QString targetPath = NewFile({QStringLiteral("CREATE TABLE T (Name TEXT(5), Code TEXT(10))")});
    DBCC control;
    control.Setdatabasepath(NewDatabase());
    auto target = DAODBEngine::OpenDatabase(targetPath);
    control.CopyTableFromDatabase(*target, QStringLiteral("T"), source);
    EXPECT_EQ(Rows(*target, QStringLiteral("SELECT Name, Code FROM T")), QStringList{QStringLiteral("NULL|a")});
    ASSERT_EQ(messages.Count(), 1);
    // The message box breaks long lines, so the text is unwrapped before it is compared.
    const QString said = TestSupport::Unwrapped(messages.Last().text);
    EXPECT_TRUE(said.startsWith(QStringLiteral("The value of Name was not copied: "))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("3163"))) << "no code of the engine's";
    target->CloseDB();
}

// Four ways to fail before any row may be touched: the source lacks the table, the name is no
// table's name, the target lacks the table, and the source file does not exist. The one row in T
// must outlive them all, so the target may not be emptied until both sides are known to be there.
TEST_F(DBCCTableCopyTest, AMissingSourceTableOrTargetTableChangesNothing)
{
    const QString source = NewFile({QStringLiteral("CREATE TABLE Other (Name TEXT(50))")});
    const QString targetPath = NewFile({
        QStringLiteral("CREATE TABLE T (Name TEXT(50))"),
        QStringLiteral("INSERT INTO T VALUES ('kept')"),
    });
    DBCC control;
    control.Setdatabasepath(NewDatabase());
    auto target = DAODBEngine::OpenDatabase(targetPath);
    EXPECT_EQ(TestSupport::ErrorOf([&] { control.CopyTableFromDatabase(*target, QStringLiteral("T"), source); }),
              DaoErr::NoSuchTable);
    // The bracket and the second statement have to be taken as part of one odd table name. No
    // table has that name, so the error is the same as for any unknown table, and the row check
    // below shows that T was not dropped.
    EXPECT_EQ(TestSupport::ErrorOf([&] { control.CopyTableFromDatabase(*target, QStringLiteral("T]; DROP TABLE T; --"), source); }),
              DaoErr::NoSuchTable);
    // Here the source does have the table and the target does not, the reverse of the first case.
    EXPECT_EQ(TestSupport::ErrorOf([&] { control.CopyTableFromDatabase(*target, QStringLiteral("Other"), source); }),
              DaoErr::NoSuchTable);
    // Only some error is asked for, since this test does not fix which number a missing file
    // gives.
    EXPECT_NE(TestSupport::ErrorOf([&] {
                  control.CopyTableFromDatabase(*target, QStringLiteral("T"), TestSupport::TempFolder() + QStringLiteral("/none.mdb"));
              }),
              0);
    EXPECT_EQ(Rows(*target, QStringLiteral("SELECT Name FROM T")), QStringList{QStringLiteral("kept")});
    target->CloseDB();
}

TEST_F(DBCCTableCopyTest, FieldListsLeaveOutReplicationFields)
{
    const QString path = NewFile({
        QStringLiteral("CREATE TABLE A (ID LONG, s_GUID GUID, gen_Name TEXT(10), Name TEXT(50), OnlyA LONG)"),
        QStringLiteral("CREATE TABLE B (name TEXT(50), S_GUID GUID, GEN_NAME TEXT(10), id LONG)"),
        QStringLiteral("CREATE TABLE C (Other LONG, s_GUID GUID)"),
    });
    auto db = DAODBEngine::OpenDatabase(path);
    const MyTableDefs tables = db->TableDefs();
    const MyTableDef a = tables.Item(QStringLiteral("A"));
    const MyTableDef b = tables.Item(QStringLiteral("B"));
    const MyTableDef c = tables.Item(QStringLiteral("C"));
    // The list follows the order and spelling of the first table. A before B gives [ID],[Name]; B
    // before A gives [name],[id]. The s_GUID and gen_ fields are left out in either case of
    // letters although both tables have them, and OnlyA is left out because B lacks it.
    EXPECT_EQ(DBCC::CommonFieldList(a, b), QStringLiteral("[ID],[Name]"));
    EXPECT_EQ(DBCC::CommonFieldList(b, a), QStringLiteral("[name],[id]"));
    // The one field A and C share is s_GUID, which is left out. An empty list is reported as an
    // error and not returned as empty text.
    EXPECT_EQ(TestSupport::ErrorOf([&] { DBCC::CommonFieldList(a, c); }), DaoErr::ItemNotFound) << "none in common";
    EXPECT_TRUE(DBCC::FieldExists(a, QStringLiteral("onlya")));
    EXPECT_FALSE(DBCC::FieldExists(b, QStringLiteral("OnlyA")));
    db->CloseDB();
}

// Three rounds on the same target file, each resting on what the one before left behind.
TEST_F(DBCCTableCopyTest, ReplacingAFile)
{
    const QString folder = TestSupport::TempFolder() + QStringLiteral("/dbcc-replace");
    QDir().mkpath(folder);
    const QString target = folder + QStringLiteral("/Foods.kvb");
    const QString replacement = folder + QStringLiteral("/Foods.tmp");
    const QString backup = folder + QStringLiteral("/Foods backup.kvb");

    WriteFile(target, "old");
    WriteFile(replacement, "new");
    // The target takes the new bytes, its old bytes go to the backup name, and the replacement
    // file is used up.
    DBCC::ReplaceFile(target, replacement, backup);
    EXPECT_EQ(ReadFile(target), QByteArray("new"));
    EXPECT_EQ(ReadFile(backup), QByteArray("old"));
    EXPECT_FALSE(QFile::exists(replacement));

    // The backup of the first round must go, or its presence would hide whether the second round
    // wrote one.
    QFile::remove(backup);
    WriteFile(replacement, "newer");
    // With only the read permission left the file counts as read-only, which on some systems
    // blocks deleting it. The replacement must disappear all the same.
    QFile::setPermissions(replacement, QFile::ReadOwner);
    DBCC::ReplaceFile(target, replacement, QString());
    EXPECT_EQ(ReadFile(target), QByteArray("newer"));
    EXPECT_FALSE(QFile::exists(backup)) << "no backup asked for";
    EXPECT_FALSE(QFile::exists(replacement)) << "deleted although read-only";

    // The round before used up the replacement, so there is nothing to put in place. The call ends
    // in a fatal report, and the target must still hold the last good bytes.
    EXPECT_THROW(DBCC::ReplaceFile(target, replacement, QString()), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("A-DBCC545"))) << WER::Signature().toStdString();
    EXPECT_EQ(ReadFile(target), QByteArray("newer"));
}

// Index 0 holds the empty name and stays there. With "serve" as the default, adding "SERVE" to an
// empty name and "cup" puts it at index 1 in the spelling given, while "slice" goes to the end.
TEST_F(DBCCTableCopyTest, MeasureNamesPutTheDefaultFirst)
{
    struct Case {
        const char* why;
        QStringList names;
        QString name;
        QStringList expected;
    };
    const Case cases[] = {
        {"the default goes to index 1", {QString(), QStringLiteral("cup")}, QStringLiteral("serve"),
         {QString(), QStringLiteral("serve"), QStringLiteral("cup")}},
        {"the default in other case", {QString(), QStringLiteral("cup")}, QStringLiteral("SERVE"),
         {QString(), QStringLiteral("SERVE"), QStringLiteral("cup")}},
        {"another name is appended", {QString(), QStringLiteral("cup")}, QStringLiteral("slice"),
         {QString(), QStringLiteral("cup"), QStringLiteral("slice")}},
        {"the first name", {QString()}, QStringLiteral("slice"), {QString(), QStringLiteral("slice")}},
    };
    for (const Case& c : cases) {
        QStringList names = c.names;
        DBCC::AddMeasureName(names, c.name, QStringLiteral("serve"));
        EXPECT_EQ(names, c.expected) << c.why;
    }
    // These names fill the indexes 0 to 32767, the range of a signed 16-bit number. One more
    // raises Overflow, and the list must be left at its old size.
    QStringList full(32768);
    EXPECT_EQ(TestSupport::ErrorOf([&] { DBCC::AddMeasureName(full, QStringLiteral("cup"), QString()); }),
              ErrNo::Overflow);
    EXPECT_EQ(full.size(), 32768);
}

TEST_F(DBCCTableCopyTest, TheMeasuresOfADocument)
{
    // The rows are written while the copy is being made, before the control binds to it.
    const QString path = TestSupport::CopyFoodDatabaseTemplate(4, QStringLiteral("dbcc"), [](MyDatabase& db) {
        db.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, ServeValue, "
                                  "VolumeML, VolumeG, IsLiquid, DefaultMeasure) "
                                  "VALUES (700, 'Milk', 3, 1, 1, 250, 100, 103, -1, 'glass')"));
        db.Execute(QStringLiteral("INSERT INTO DocMeasures (Id, Measure, EPWeight) VALUES (700, 'cup', 258), "
                                  "(700, 'glass', 206)"));
        // Salt has a volume of 1 but no VolumeG, no serve value and no rows in DocMeasures, so it
        // answers with nothing but the empty name.
        db.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, VolumeML) "
                                  "VALUES (701, 'Salt', 3, 1, 1, 1)"));
    });
    DBCC control;
    control.Setdatabasepath(path);
    ASSERT_FALSE(control.iserror());

    QStringList names;
    bool hasServe = false, hasVolume = false, isLiquid = false;
    QString defaultMeasure;
    // All the answers come back through the arguments. Milk has a serve value of 250 and both
    // halves of its volume, 100 ml and 103 g, so both flags turn true.
    control.GetDocumentMeasures(QStringLiteral("700"), names, hasServe, hasVolume, isLiquid, defaultMeasure);
    EXPECT_EQ(names, (QStringList{QString(), QStringLiteral("cup"), QStringLiteral("glass")}));
    EXPECT_TRUE(hasServe);
    EXPECT_TRUE(hasVolume);
    EXPECT_TRUE(isLiquid);
    EXPECT_EQ(defaultMeasure, QStringLiteral("glass"));

    // The variables still hold Milk's answers. Each must be written afresh, and the list emptied
    // first, or cup and glass would show up for Salt.
    control.GetDocumentMeasures(QStringLiteral("701"), names, hasServe, hasVolume, isLiquid, defaultMeasure);
    EXPECT_EQ(names, QStringList{QString()});
    EXPECT_FALSE(hasServe);
    EXPECT_FALSE(hasVolume) << "a volume without its weight";
    EXPECT_FALSE(isLiquid);
    EXPECT_EQ(defaultMeasure, QString());
}

}  // namespace
