// Older food databases brought to the current schema by the whole upgrade:
// files of versions 1, 5, 6, 12 and 14 end at 19 as edition 4 and at 20 as
// edition 3, with the template's tables, fields and indexes; a step that
// fails leaves the user's file as it was.

#include "OldDatabaseTest.h"

#include "core/GlobalX.h"
#include "db/DaoTypes.h"

#include <QDate>
#include <QFileInfo>

namespace {

// Fixture that flattens a whole schema into a sorted list of strings, so one comparison of two
// lists covers tables, fields, types, text sizes and indexes at once. OpenLater or OpenOld has to
// run before Upgrade, which works on the file at path.
class UpgradeToCurrentTest : public OldDatabaseTest {
protected:
    // Every table but the engine's own, each field as "table.field type
    // size" and each index as "table index name fields", in lower case and
    // sorted: a file's fields keep the order they were added in. The value
    // columns kv_labels has for the catalogue's chosen nutrients are left
    // out: a new database has none until its labels are published.
    static QStringList SchemaOf(MyDatabase& file)
    {
        QStringList lines;
        MyTableDefs tables = file.TableDefs();
        for (int t = 0; t < tables.Count(); ++t) {
            const MyTableDef table = tables.Item(t);
            if (table.name().startsWith(QLatin1String("MSys"), Qt::CaseInsensitive))
                continue;
            const MyFields fields = table.Fields();
            for (int i = 0; i < fields.Count(); ++i) {
                const MyField f = fields.Item(i);
                // The filter goes by the field name alone and is case-sensitive, so it applies in
                // every table, not only in kv_labels. "_Per1" may stand anywhere in the name,
                // "_PerServe" only at its end.
                if (f.name().contains(QLatin1String("_Per1")) || f.name().endsWith(QLatin1String("_PerServe")))
                    continue;
                // The size counts for Text fields only and is written as 0 for other types, so a
                // difference there does not fail the comparison. A Text field CountryOfOrigin of
                // size 50 in Documents gives "documents.countryoforigin", the number of the Text
                // type and 50.
                lines << QStringLiteral("%1.%2 %3 %4")
                             .arg(table.name(), f.name())
                             .arg(f.ftype())
                             .arg(f.ftype() == DaoType::Text ? f.Size() : 0)
                             .toLower();
            }
            // The field list of an index goes in as one string, so the same fields in another
            // order, or under another index name, count as a difference.
            const MyIndexes indexes = table.Indexes();
            for (int i = 0; i < indexes.Count(); ++i)
                lines << QStringLiteral("%1 index %2 %3")
                             .arg(table.name(), indexes.Item(i).name(), indexes.Item(i).Fields())
                             .toLower();
        }
        lines.sort();
        return lines;
    }
    static QStringList TemplateSchema(int edition)
    {
        auto file = DAODBEngine::OpenDatabase(TestSupport::FoodDatabaseTemplatePath(edition), false, true, false, true,
                                              true);
        // The schema is copied into plain strings before the file is closed, so the returned list
        // does not depend on the connection.
        const QStringList schema = SchemaOf(*file);
        file->CloseDB();
        return schema;
    }
    bool Upgrade()
    {
        // Questions the upgrade asks are answered with Yes. The result starts as false, so a run
        // that never reports success counts as failed.
        messages.SetDefaultAnswer(GlobalX::MsgResult::Yes);
        bool success = false;
        int32_t oldVersion = 0;
        db.UpgradeDatabase(path, success, oldVersion);
        return success;
    }
    static void Rows(MyDatabase& file)
    {
        // Rows go in from parent to child: folder 17, then document 10 that lies in it, then the
        // food and the measure that carry Id 10. LaterFilesEndEqualToTheTemplate reads these
        // values back to see that user data survives the steps.
        file.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (17, 'Soups')"));
        file.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID) VALUES (10, "
                                    "'Pumpkin soup', 17, 2)"));
        file.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName, Qty) VALUES (10, 1, 'Pumpkin', '2 cups')"));
        file.Execute(QStringLiteral("INSERT INTO DocMeasures (Id, Measure) VALUES (10, 'bowl')"));
    }
};

TEST_F(UpgradeToCurrentTest, LaterFilesEndEqualToTheTemplate)
{
    // Two editions by three versions make six upgrades; the template's schema is read once per
    // edition.
    for (const int edition : {4, 3}) {
        const QStringList expected = TemplateSchema(edition);
        for (const int version : {6, 12, 14}) {
            SCOPED_TRACE(QStringLiteral("version %1, edition %2").arg(version).arg(edition).toStdString());
            OpenLater(version, edition, Rows);
            ASSERT_TRUE(Upgrade());
            const int end = edition == 3 ? 20 : 19;
            EXPECT_EQ(db.ReadSchemaVersion(), end);
            // The validation rule pins the version in the file, so it has to move along with it: a
            // file that ends at 20 must carry "=20".
            EXPECT_EQ(Field("Properties", "DBVersion").ValidationRule(), QStringLiteral("=%1").arg(end));
            EXPECT_EQ(SchemaOf(*db.DB()), expected);
            // Equality with the template would also hold if both lacked a field, so the fields
            // that tell the editions apart are asked for by name.
            if (edition == 4) {
                EXPECT_TRUE(HasField("Documents", "BestBeforeDays"));
            } else {
                EXPECT_EQ(Field("Documents", "CountryOfOrigin").Size(), 50);
                EXPECT_EQ(IndexFields("Documents", "CountryOfOriginIdx"), "+CountryOfOrigin");
                EXPECT_FALSE(HasField("Documents", "BestBeforeDays"));
            }
            // Folder 17 comes from Rows; the other three IDs are not inserted by this test.
            EXPECT_EQ(Column("SELECT Id FROM Folders ORDER BY Id"), QVariantList({-1, 2, 3, 17}));
            EXPECT_EQ(Column("SELECT Qty FROM DocFoods WHERE Qty IS NOT NULL"), QVariantList{"2 cups"});
            EXPECT_EQ(Column("SELECT Measure FROM DocMeasures"), QVariantList{"bowl"});
            EXPECT_FALSE(QFileInfo::exists(DBClass::UpgradeWorkingCopyPath(path)));
            db.CloseDB();
        }
    }
}

TEST_F(UpgradeToCurrentTest, OlderFilesReachTheirKindsVersion)
{
    struct Case {
        const char* why;
        int version;
        const char* content;  // "" for none
        int edition;
        int end;
    };
    // The content decides the edition of a version 5 file: with ServesPerPack set on document 1 it
    // becomes edition 3 and ends at 20, without it edition 4 and ends at 19.
    for (const Case c : {Case{"version 1", 1, "", 4, 19},
                         Case{"version 5 without labelling content", 5, "", 4, 19},
                         Case{"version 5 with labelling content", 5, "UPDATE Documents SET ServesPerPack=2 WHERE ID=1", 3, 20}}) {
        SCOPED_TRACE(c.why);
        OpenOld(c.version, [&c](MyDatabase& file) {
            // An empty string starts with the terminating zero, so no statement is run for it.
            if (*c.content)
                file.Execute(QString::fromLatin1(c.content));
        });
        ASSERT_TRUE(Upgrade());
        EXPECT_EQ(db.ReadSchemaVersion(), c.end);
        EXPECT_EQ(db.DatabaseApplicationEdition(), c.edition);
        QStringList tables;
        for (int t = 0; t < db.DB()->TableDefs().Count(); ++t)
            if (!db.DB()->TableDefs().Item(t).name().startsWith(QLatin1String("MSys")))
                tables << db.DB()->TableDefs().Item(t).name().toLower();
        QStringList expected;
        // Both kinds of schema line are cut down to the table name: "folders.name 10 50" is cut at
        // the dot, "folders index primarykey +id" has no dot and is cut at the first space. A
        // table appears once per field and index, hence the removal of duplicates below.
        for (const QString& line : TemplateSchema(c.edition))
            expected << line.section(QLatin1Char('.'), 0, 0).section(QLatin1Char(' '), 0, 0);
        expected.removeDuplicates();
        // The diet history's checklist is the new database's own: an upgrade
        // makes no checklist.
        expected.removeAll(QStringLiteral("docchecklistnodesc"));
        tables.sort();
        expected.sort();
        EXPECT_EQ(tables, expected);
        EXPECT_EQ(Table("Folders").Indexes().Count(), 1);
        EXPECT_EQ(Column("SELECT Count(*) FROM DocHistory"), QVariantList{2}) << "one row per document";
        db.CloseDB();
    }
}

TEST_F(UpgradeToCurrentTest, ThroughTheOpen)
{
    // NewLaterFoodDatabase only creates the file, so here OpenDB2 itself has to notice the old
    // version and run the upgrade.
    path = TestSupport::NewLaterFoodDatabase(12, 3, QStringLiteral("upgrade"), Rows);
    messages.SetDefaultAnswer(GlobalX::MsgResult::Yes);
    ASSERT_TRUE(db.OpenDB2(path));
    EXPECT_EQ(db.ReadSchemaVersion(), 20);
    EXPECT_TRUE(QFileInfo::exists(DBClass::UpgradeBackupPath(path, QDate::currentDate())));
}

TEST_F(UpgradeToCurrentTest, FailingStepLeavesTheFileAsItWas)
{
    // Level without Description: the step to 7 adds Level again and fails.
    OpenLater(6, 4, [](MyDatabase& file) {
        Rows(file);
        MyTableDef foods = file.TableDefs()[QStringLiteral("DocFoods")];
        foods.Fields().Append(foods.CreateField(QStringLiteral("Level"), DaoType::Integer));
    });
    // Comparing the raw bytes catches any write to the user's file, even one that leaves its
    // tables and rows alike.
    const QByteArray bytes = FileBytes(path);
    messages.SetDefaultAnswer(GlobalX::MsgResult::Yes);
    // Starts as true, so the upgrade has to report the failure itself for the check below to pass.
    bool success = true;
    int32_t oldVersion = 0;
    db.UpgradeDatabase(path, success, oldVersion);
    EXPECT_FALSE(success);
    EXPECT_EQ(db.DB(), nullptr) << "the working copy is closed";
    const QString shown = Unwrapped(messages.Last().mainInstruction);
    EXPECT_TRUE(shown.startsWith("Unable to convert database: ")) << shown.toStdString();
    EXPECT_FALSE(shown.contains("3191")) << "the reason in words, not the engine's number: " << shown.toStdString();
    EXPECT_EQ(FileBytes(path), bytes);
    EXPECT_FALSE(QFileInfo::exists(DBClass::UpgradeBackupPath(path, QDate::currentDate())));

    // Through the open: refused, the file as it was, no working copy left.
    messages.Clear();
    // A new DBClass carries no state over from the failed run, so the refusal comes from the file
    // alone.
    DBClass other;
    EXPECT_FALSE(other.OpenDB2(path));
    EXPECT_EQ(FileBytes(path), bytes);
    EXPECT_FALSE(QFileInfo::exists(DBClass::UpgradeWorkingCopyPath(path)));
}

}  // namespace
