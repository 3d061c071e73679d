// Links of the shipped sample database to KitchenHand and B-Pix, whose ids
// and codes overlap the sample's own: a run changes only the documents it
// made, makes its own beside a document that merely shares an id or a
// code, and says so; B-Pix codes padded with blanks still meet; a failure
// after new ingredients were committed names them; a read-only food
// database is named as the file that cannot be written; a linked file
// that is damaged or no database is named as the damaged one, and the food
// database stays as it was and writable.

#include "LinkedApplicationFixture.h"

#include "data/DBClass.h"
#include "import/LinkDataForm.h"
#include "support/DamagedPages.h"
#include "support/SqliteCli.h"

#include <QDir>

using namespace LinkTestSupport;

namespace {

// Runs the link window over a scratch copy of the shipped sample with a made-up outside database
// beside it, and compares the sample before and after. A test calls SampleCopy first, because it
// sets the path from which Beside, Open and Run work out their files. Beside then writes the
// linked file, Open puts the sample into dbcc and Run synchronises the two. Rows and ApplePie turn
// stored rows into text, so that a whole state is compared in one check, while Bytes compares
// files. Messages land in the fixture's scripted messages, from which Shown reads the last.
class LinkSampleDatabaseTest : public LinkedDatabaseTest
{
protected:
    // A copy of the shipped sample in a folder of its own.
    void SampleCopy()
    {
        // The folder is emptied first, so that no linked file or changed sample of an earlier test
        // is met here. QFile::copy also refuses to replace a file that exists.
        const QString folder = TestSupport::TempFolder() + QStringLiteral("/sample-link");
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        path = folder + QStringLiteral("/Sample.kvb");
        ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"), path));
        // QFile::copy carries the permissions of its source over, so a read-only sample would give
        // a copy that no run could write.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
    // A run of the window over the linked file beside the database.
    bool Run(const QString& file)
    {
        LinkDataForm window;
        window.SetEventObserver([&window](const QString&, int32_t) {
            TestSupport::SaveScreenshot(&window, QStringLiteral("LinkSampleDatabase"));
        });
        window.ShowOnTop();
        bool isUpdated = false;
        // The linked file is looked for in the sample's folder, so the caller gives the bare name
        // it gave to Beside. isUpdated is filled by Synch; the tests take it as "this run wrote
        // something".
        window.Synch(*dbcc.DBClass(), QFileInfo(path).absolutePath() + QLatin1Char('/') + file, false, isUpdated);
        return isUpdated;
    }
    // Every row a run may write, as one text (the sample has no
    // DocumentOrigins until a first run makes it).
    QString Rows()
    {
        // Each query joins its columns into one text and sorts by key, so the result depends on
        // the rows and not on the order in which they were stored.
        QStringList rows;
        for (const char* sql : {"SELECT ID & '|' & Name & '|' & FolderID & '|' & Nz(SourceID, '') FROM Documents ORDER BY ID",
                                "SELECT Id & '|' & SeqNo & '|' & FoodID & '|' & Qty FROM DocFoods ORDER BY Id, SeqNo",
                                "SELECT Id & '|' & Measure & '|' & Nz(EPWeight, '') FROM DocMeasures ORDER BY Id, Measure",
                                "SELECT DocID & '|' & Origin & '|' & OutsideKey FROM DocumentOrigins ORDER BY DocID"}) {
            // The table is recognised by the end of the query's text, so a change to the last
            // query's wording has to be made here too. Without the check the first call on a fresh
            // sample would query a table that is not there yet.
            if (QString::fromLatin1(sql).endsWith(QStringLiteral("FROM DocumentOrigins ORDER BY DocID")) &&
                !dbcc.DB()->TableDefs().Exists(QStringLiteral("DocumentOrigins")))
                continue;
            const auto rs = dbcc.DB()->OpenRecordset(QString::fromLatin1(sql), DAOConst::dbOpenSnapshot);
            for (; !rs->IsEOF(); rs->MoveNext())
                rows << rs->FieldValue(0).toString();
            rs->CloseRS();
        }
        return rows.join(QLatin1Char('\n'));
    }
    // The document of the sample the links must leave alone: its name,
    // folder, code and food items.
    QString ApplePie()
    {
        // The first line is the document and each food item adds one in SeqNo order. "Apple
        // pie|101||" reads as folder 101 and no code, with the description following.
        QStringList parts{Value(QStringLiteral("SELECT Name & '|' & FolderID & '|' & Nz(SourceID, '') & '|' & "
                                               "Nz(Description, '') FROM Documents WHERE ID=100001"))
                              .toString()};
        const auto rs = dbcc.DB()->OpenRecordset(
            QStringLiteral("SELECT FoodID & ' ' & Qty FROM DocFoods WHERE Id=100001 ORDER BY SeqNo"),
            DAOConst::dbOpenSnapshot);
        for (; !rs->IsEOF(); rs->MoveNext())
            parts << rs->FieldValue(0).toString();
        rs->CloseRS();
        return parts.join(QLatin1Char('\n'));
    }
    static QByteArray Bytes(const QString& file)
    {
        QFile opened(file);
        // A file that does not open gives an empty array and no failure.
        return opened.open(QIODevice::ReadOnly) ? opened.readAll() : QByteArray();
    }
    QByteArray Bytes() const { return Bytes(path); }
    // Reads the message's text, where the fixture's LastMessage reads its main instruction. The
    // wrapping is undone, so an expected sentence can be written in one piece.
    QString Shown() const { return TestSupport::Unwrapped(messages.Last().text); }
};

TEST_F(LinkSampleDatabaseTest, AKitchenHandRecipeWithTheIdOfTheSamplesApplePieArrivesBesideIt)
{
    SampleCopy();
    Beside(QStringLiteral("KHDATA.MDB"), [](MyDatabase& d) {
        CreateKitchenHandTables(d);
        AddIngredient(d, 7, QStringLiteral("Cooking apples"), QStringLiteral("CA"), kMonday, QStringLiteral("kg"), 1);
        AddRecipe(d, 100001, QStringLiteral("Apple crumble"), QStringLiteral("AC"), kMonday, 6);
        AddRecipeItem(d, 100001, 1, 7, 0.5);
    });
    Open();
    const QString applePie = ApplePie();
    // These two checks pin down the sample itself. Were the pie missing or renamed, the comparison
    // after the run would prove nothing, so the test stops here.
    ASSERT_TRUE(applePie.startsWith(QStringLiteral("Apple pie|101||"))) << applePie.toStdString();
    ASSERT_EQ(applePie.count(QLatin1Char('\n')), 4) << "the sample's pie has four food items";

    Run(QStringLiteral("KHDATA.MDB"));
    EXPECT_EQ(ApplePie(), applePie);
    // The document's name is the recipe's with its code in brackets. Value gives an empty variant
    // when no row is found and toInt makes that 0, so 0 means the recipe did not arrive.
    const int32_t crumble = Value(QStringLiteral("SELECT ID FROM Documents WHERE Name='Apple crumble (AC)'")).toInt();
    EXPECT_NE(crumble, 0);
    EXPECT_NE(crumble, 100001);
    EXPECT_EQ(Value(QStringLiteral("SELECT Qty FROM DocFoods WHERE Id=?"), {crumble}).toString(), "0.5 *kg");
    // An ingredient's document id is 1000000 plus its own id, so ingredient 7 is expected as
    // 1000007.
    EXPECT_EQ(Value(QStringLiteral("SELECT FoodID FROM DocFoods WHERE Id=?"), {crumble}).toInt(), 1000007);
    EXPECT_TRUE(Shown().contains(QStringLiteral("The KitchenHand recipe \"Apple crumble (AC)\" arrived as a document "
                                                "of its own: the database's document \"Apple pie\" has the id it "
                                                "would take and was left as it is.")))
        << Shown().toStdString();

    // Taken after the first run, so DocumentOrigins is there and an origin written twice would
    // show up as a difference. Clearing the messages lets the count below prove that the note
    // about the shared id is not given again.
    const QString after = Rows();
    messages.Clear();
    EXPECT_FALSE(Run(QStringLiteral("KHDATA.MDB"))) << "a second run with nothing changed writes nothing";
    EXPECT_EQ(Rows(), after);
    EXPECT_EQ(ApplePie(), applePie);
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(LinkSampleDatabaseTest, ABPixItemWithTheCodeOfAUsersDocumentArrivesBesideItAndPaddedCodesMeet)
{
    SampleCopy();
    Beside(QStringLiteral("BPix.MDB"), [](MyDatabase&) {});
    Beside(QStringLiteral("MFGPro.MDB"), [](MyDatabase& d) {
        CreateBPixTables(d);
        // RM01 ends in a blank here but not in BOM_Tbl below, so the two meet only if the padding
        // is left out of the comparison.
        for (const QStringList& item : {QStringList{"AP01", "Apple pie bulk", "FINISHED", "EA"},
                                        QStringList{"SB01", "Sweet bun", "FINISHED", "EA"},
                                        QStringList{"RM01 ", "Wheat flour", "RAW", "KG"}})
            d.Execute(QStringLiteral("INSERT INTO ItemTbl VALUES (?, ?, ?, ?)"), {item[0], item[1], item[2], item[3]});
        d.Execute(QStringLiteral("INSERT INTO BOM_Tbl VALUES ('SB01', 'RM01', 2)"));
        d.Execute(QStringLiteral("INSERT INTO BOM_Tbl VALUES ('AP01', 'RM01', 1)"));
    });
    Open();
    // The user typed the code into the pie's "Id:".
    dbcc.DB()->Execute(QStringLiteral("UPDATE Documents SET SourceID='AP01' WHERE ID=100001"));
    // Taken after the code was typed in, so AP01 is part of the text and a run that cleared it
    // would be noticed.
    const QString applePie = ApplePie();

    Run(QStringLiteral("MFGPro.MDB"));
    EXPECT_EQ(ApplePie(), applePie);
    const int32_t bulk = Value(QStringLiteral("SELECT ID FROM Documents WHERE Name='Apple pie bulk'")).toInt();
    const int32_t bun = Value(QStringLiteral("SELECT ID FROM Documents WHERE Name='Sweet bun'")).toInt();
    // Found by the code without its blank, so the code must also be stored trimmed. The food items
    // of both the bun and the bulk pie have to point to this one document.
    const int32_t flour = Value(QStringLiteral("SELECT ID FROM Documents WHERE SourceID='RM01'")).toInt();
    ASSERT_NE(bulk, 0);
    ASSERT_NE(flour, 0);
    EXPECT_NE(bulk, 100001);
    EXPECT_EQ(Value(QStringLiteral("SELECT Qty FROM DocFoods WHERE Id=?"), {bun}).toString(), "2 *KG");
    EXPECT_EQ(Value(QStringLiteral("SELECT FoodID FROM DocFoods WHERE Id=?"), {bun}).toInt(), flour);
    EXPECT_EQ(Value(QStringLiteral("SELECT FoodID FROM DocFoods WHERE Id=?"), {bulk}).toInt(), flour);
    EXPECT_TRUE(Shown().contains(QStringLiteral("The B-Pix item AP01 \"Apple pie bulk\" arrived as a document of its "
                                                "own: the database's document \"Apple pie\" has the same code")))
        << Shown().toStdString();

    // The user's pie still bears AP01, so a run that went by the code alone could take it for the
    // item now. The count of 1 shows that the document made by the first run was met again and not
    // added twice.
    messages.Clear();
    Run(QStringLiteral("MFGPro.MDB"));
    EXPECT_EQ(ApplePie(), applePie) << "a second run leaves the user's document alone too";
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE Name='Apple pie bulk'")), 1);
}

// Ingredients are committed before the recipe's food items are tried, so a failure in the second
// step leaves 1000007 and 1000008 in place while the recipe's own document does not stay.
TEST_F(LinkSampleDatabaseTest, AFailedRecipeStepNamesTheFailureAndTheIngredientsItKept)
{
    SampleCopy();
    Beside(QStringLiteral("KHDATA.MDB"), [](MyDatabase& d) {
        CreateKitchenHandTables(d);
        AddIngredient(d, 7, QStringLiteral("Cooking apples"), QStringLiteral("CA"), kMonday, QStringLiteral("kg"), 1);
        AddIngredient(d, 8, QStringLiteral("Oats"), QVariant(), kMonday, QStringLiteral("kg"), 1);
        AddRecipe(d, 60, QStringLiteral("Apple crumble"), QVariant(), kMonday, 6);
        AddRecipeItem(d, 60, 1, 7, 0.5);
    });
    Open();
    // The recipe step cannot write its food items.
    dbcc.DB()->RunEngineSql(QStringLiteral("CREATE TRIGGER NoItems BEFORE INSERT ON DocFoods "
                                           "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    // RAISE(ABORT) makes an insert into DocFoods fail with the trigger's text, which is how "disk
    // full" gets into the message.
    Run(QStringLiteral("KHDATA.MDB"));
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().icon(), GlobalX::MsgStyle::Critical);
    const QString shown = Shown();
    EXPECT_TRUE(shown.contains(QStringLiteral("Unable to synchronise with the linked database"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("disk full"))) << shown.toStdString();
    // Oats was added without a code, so it is named without brackets.
    EXPECT_TRUE(shown.contains(QStringLiteral("These new ingredients were added before the failure and are kept: "
                                              "Cooking apples (CA), Oats.")))
        << shown.toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE ID IN (1000007, 1000008)")), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE Name='Apple crumble'")), 0);
}

TEST_F(LinkSampleDatabaseTest, AReadOnlyFoodDatabaseIsNamedAsTheFileThatCannotBeWritten)
{
    SampleCopy();
    const QString linked = Beside(QStringLiteral("KHDATA.MDB"), [](MyDatabase& d) {
        CreateKitchenHandTables(d);
        AddIngredient(d, 7, QStringLiteral("Cooking apples"), QStringLiteral("CA"), kMonday, QStringLiteral("kg"), 1);
    });
    // Read before the database is opened and compared after CloseDB, so a write held back until
    // closing would show as well.
    const QByteArray before = Bytes();
    // A DBClass of its own takes the place of dbcc, because Open has no read-only form; hence
    // Synch is called directly and not through Run.
    DBClass readOnly;
    ASSERT_TRUE(readOnly.OpenDB2(path, true));
    LinkDataForm window;
    bool isUpdated = false;
    window.Synch(readOnly, linked, false, isUpdated);
    readOnly.CloseDB();
    EXPECT_FALSE(isUpdated);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(Shown(), "The food database " + QDir::toNativeSeparators(path) +
                           " is read-only: it cannot take the changes of the linked database " +
                           QDir::toNativeSeparators(linked) + ".");
    EXPECT_EQ(Bytes(), before);
}

// KitchenHand's file damaged by a bad disk or copy, in a table or its header:
// the run names that file as the one the engine cannot read, never the food
// database; the food database keeps its rows, takes a later write, and a
// run over the mended file works.
TEST_F(LinkSampleDatabaseTest, ADamagedLinkedDatabaseIsNamedAndTheFoodDatabaseStaysWritable)
{
    // Written twice in each case, once to be damaged and once as the mended file.
    const auto kitchenHand = [](MyDatabase& d) {
        CreateKitchenHandTables(d);
        AddIngredient(d, 7, QStringLiteral("Cooking apples"), QStringLiteral("CA"), kMonday, QStringLiteral("kg"), 1);
        AddRecipe(d, 60, QStringLiteral("Apple crumble"), QVariant(), kMonday, 6);
        AddRecipeItem(d, 60, 1, 7, 0.5);
    };
    struct Case {
        const char* name;
        std::function<void(const QString& linked)> damage;
    };
    const Case cases[] = {
        {"a damaged page of its ingredients",
         [](const QString& linked) { TestSupport::DamageFirstPage(linked, QStringLiteral("R_Ingredient"), '\xFF'); }},
        {"its header damaged after the engine's name",
         [](const QString& linked) {
             // The first 16 bytes of a SQLite file hold the name of its format and stay as they
             // are. The 12 after them hold settings such as the page size, so the file still
             // passes for SQLite by its name but cannot be read.
             QFile file(linked);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             ASSERT_TRUE(file.seek(16));
             file.write(QByteArray(12, '\xFF'));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The database of the case before is closed before SampleCopy removes its folder, since
        // Windows does not as a rule let an open database file be deleted.
        dbcc.Setdatabasepath(QString());
        messages.Clear();
        SampleCopy();
        const QString linked = Beside(QStringLiteral("KHDATA.MDB"), kitchenHand);
        c.damage(linked);
        // Taken after the damage, so the comparison below shows that the run left the broken file
        // as it found it.
        const QByteArray linkedBytes = Bytes(linked);
        Open();
        const QString rows = Rows();

        EXPECT_FALSE(Run(QStringLiteral("KHDATA.MDB")));
        ASSERT_EQ(messages.Count(), 1);
        EXPECT_EQ(messages.Last().icon(), GlobalX::MsgStyle::Critical);
        const QString shown = Shown();
        EXPECT_TRUE(shown.contains(QStringLiteral("Unrecognized database format '") +
                                   QFileInfo(linked).canonicalFilePath() + QStringLiteral("'")))
            << shown.toStdString();
        EXPECT_FALSE(shown.contains(QFileInfo(path).fileName())) << shown.toStdString();
        EXPECT_EQ(Rows(), rows);
        // A run attaches the outside tables under these names. A failed one has to take them off
        // again, or the food database would keep links to a file that cannot be read.
        for (const char* table : {"KHIngredient", "KHRecipe", "KHRecipeItem"})
            EXPECT_FALSE(dbcc.DB()->TableDefs().Exists(QString::fromLatin1(table))) << table << " detached";
        EXPECT_EQ(Bytes(linked), linkedBytes);

        dbcc.DB()->Execute(QStringLiteral("UPDATE Documents SET Description='kept' WHERE ID=100001"));
        EXPECT_EQ(Value(QStringLiteral("SELECT Description FROM Documents WHERE ID=100001")).toString(), "kept");
        messages.Clear();
        // Beside deletes the damaged file and writes a new one under the same name while the food
        // database stays open, so the run must not hold on to anything of the failed one.
        Beside(QStringLiteral("KHDATA.MDB"), kitchenHand);
        EXPECT_TRUE(Run(QStringLiteral("KHDATA.MDB"))) << "the mended file";
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE Name='Apple crumble'")), 1);
        // Closed first, so that the command-line check reads the file with no connection of this
        // test still on it. The check answers "ok" when it finds nothing wrong.
        dbcc.Setdatabasepath(QString());
        EXPECT_EQ(TestSupport::SqliteCli(path, QStringLiteral("PRAGMA quick_check")), QStringLiteral("ok"));
    }
}

}  // namespace
