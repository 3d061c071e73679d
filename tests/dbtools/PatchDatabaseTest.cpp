// The patch tool on copies of the food database template with broken links
// between documents, folders and food items.

#include "dbtools/PatchDatabase.h"

#include "core/KvError.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/SqliteCli.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <memory>

namespace {

// Runs the patch tool on a fresh copy of a food database and checks the rows it leaves behind.
// Open copies the template, lets the test's fill function plant the broken rows, and then opens
// the copy as db. Patch or FindTerms works through that connection, while Query reads the same
// file by its path, so the checks rest on what reached the file. Open must therefore come before
// either of them.
class PatchDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
    }
    void TearDown() override
    {
        // A test that never got as far as Open has no database to close.
        if (db)
            db->CloseDB();
        NutrientDefinitions::SetPath(QString());
        TestSupport::ResetRuntime();
    }

    void Open(const std::function<void(MyDatabase&)>& fill)
    {
        path = TestSupport::CopyFoodDatabaseTemplate(4, QStringLiteral("patch"), fill);
        ASSERT_FALSE(path.isEmpty());
        db = std::make_shared<DBClass>();
        ASSERT_TRUE(db->OpenDB2(path));
    }
    void Patch()
    {
        // Both flags start as true, so the patch must clear them itself; flags left untouched
        // would fail the checks below.
        bool fatal = true;
        bool nonFatal = true;
        PatchDatabase().PatchDatabaseTables(db, TestSupport::kRecipeTemplate, fatal, nonFatal);
        EXPECT_FALSE(fatal);
        EXPECT_FALSE(nonFatal);
    }
    QString Query(const QString& sql) const { return TestSupport::SqliteCli(path, sql); }

    TestSupport::TempSettings settings;
    QString path;
    std::shared_ptr<DBClass> db;
};

// The folder is a QVariant so that a test can pass QVariant() for NULL as well as 0 or the id of a
// folder that does not exist. BasedOnTemplateID is left out of the insert, which the template test
// relies on.
void AddDocument(MyDatabase& db, int32_t id, const QString& name, const QVariant& folderId)
{
    db.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, DocType) VALUES (?, ?, ?, 1)"),
               {id, name, folderId});
}

void AddFolder(MyDatabase& db, int32_t id, const QString& name)
{
    db.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (?, ?)"), {id, name});
}

struct TermsCase {
    const char* name;
    QStringList names;
    std::vector<std::pair<QString, int32_t>> terms;
};

// Words are compared in lower case and split at blanks and commas: "Beef, raw" gives beef and raw,
// then "beef mince" raises beef to 2 and adds mince. Runs of separators yield no empty word.
TEST(PatchDatabaseTerms, WordsAreCountedInOrderOfFirstAppearance)
{
    const TermsCase cases[] = {
        {"comma and blank, and blank alone", {QStringLiteral("Beef, raw"), QStringLiteral("beef mince")},
         {{QStringLiteral("beef"), 2}, {QStringLiteral("raw"), 1}, {QStringLiteral("mince"), 1}}},
        {"blanks and commas only", {QStringLiteral(" , ,,  ")}, {}},
        {"no names", {}, {}},
    };
    for (const TermsCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PatchDatabase::CountTerms(c.names), c.terms);
    }
}

const QString kTermsTable = QStringLiteral("CREATE TABLE Terms (TermName TEXT(50), TermCnt LONG)");

TEST_F(PatchDatabaseTest, FindTermsRebuildsTheTermsOfTheIngredientsFolder)
{
    Open([](MyDatabase& m) {
        m.Execute(kTermsTable);
        // A stale row that must be gone afterwards, which shows that the table is rebuilt and not
        // added to.
        m.Execute(QStringLiteral("INSERT INTO Terms (TermName, TermCnt) VALUES ('old', 9)"));
        AddFolder(m, 40, QStringLiteral("Ingredients"));
        AddDocument(m, 100, QStringLiteral("Beef, raw"), 40);
        AddDocument(m, 101, QStringLiteral("beef mince"), 40);
        // A name of separators only adds no term, not even an empty one.
        AddDocument(m, 102, QStringLiteral(" , , "), 40);
        // Lies in folder 3, outside Ingredients, so "lamb" must not be counted.
        AddDocument(m, 103, QStringLiteral("Lamb"), 3);
    });
    PatchDatabase().FindTerms(*db);
    // Ordering by rowid shows the order of insertion, which has to be that of first appearance.
    EXPECT_EQ(Query(QStringLiteral("SELECT TermName, TermCnt FROM Terms ORDER BY rowid")),
              QStringLiteral("beef|2\nraw|1\nmince|1"));
}

TEST_F(PatchDatabaseTest, FindTermsThatFailsKeepsTheOldTerms)
{
    Open([](MyDatabase& m) {
        // Without the TermCnt column the new terms cannot be written, which forces the failure.
        // The error must reach the caller and the old row must still be there, so a failed rebuild
        // may not leave the table emptied.
        m.Execute(QStringLiteral("CREATE TABLE Terms (TermName TEXT(50))"));
        m.Execute(QStringLiteral("INSERT INTO Terms (TermName) VALUES ('old')"));
        AddFolder(m, 40, QStringLiteral("Ingredients"));
        AddDocument(m, 100, QStringLiteral("Beef"), 40);
    });
    EXPECT_THROW(PatchDatabase().FindTerms(*db), KvError);
    EXPECT_EQ(Query(QStringLiteral("SELECT TermName FROM Terms")), QStringLiteral("old"));
}

TEST_F(PatchDatabaseTest, NoOrphanDocumentsAddNoRecoveredDocumentsFolder)
{
    Open({});
    Patch();
    EXPECT_EQ(Query(QStringLiteral("SELECT COUNT(*) FROM Folders WHERE Name='Recovered Documents'")),
              QStringLiteral("0"));
}

TEST_F(PatchDatabaseTest, DocumentsWithoutAFolderGoToRecoveredDocuments)
{
    Open([](MyDatabase& m) {
        // NULL and 0 both count as having no folder, unlike an id such as 77 whose folder row is
        // missing.
        AddDocument(m, 100, QStringLiteral("Lost"), QVariant());
        AddDocument(m, 101, QStringLiteral("Zero"), 0);
    });
    Patch();
    EXPECT_EQ(Query(QStringLiteral("SELECT d.Name FROM Documents d JOIN Folders f ON d.FolderID=f.ID "
                                   "WHERE f.Name='Recovered Documents' ORDER BY d.ID")),
              QStringLiteral("Lost\nZero"));
}

// The folder names already taken before the patch, and the name the added folder must then get.
struct MissingFolderCase {
    const char* name;
    QStringList existing;
    const char* added;
};

TEST_F(PatchDatabaseTest, DocumentsInAMissingFolderGoToOneAddedFolderOfThatId)
{
    const MissingFolderCase cases[] = {
        {"free name", {}, "Folder 77"},
        {"name and -1 taken", {QStringLiteral("Folder 77"), QStringLiteral("Folder 77-1")}, "Folder 77-2"},
    };
    for (const MissingFolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop opens a second database within one test, and TearDown closes just the last one,
        // so the earlier one is closed here before Open replaces it.
        if (db)
            db->CloseDB();
        Open([&c](MyDatabase& m) {
            // The taken names sit on ids 50 and 51, leaving 77 free. "Folder 77" and "Folder 77-1"
            // are both in use in the second case, so the suffix goes on to -2.
            for (int i = 0; i < c.existing.size(); ++i)
                AddFolder(m, 50 + i, c.existing[i]);
            AddDocument(m, 100, QStringLiteral("One"), 77);
            AddDocument(m, 101, QStringLiteral("Two"), 77);
        });
        Patch();
        // The folder is created under the id the documents already hold, so their FolderID stays
        // 77; two documents with the same missing folder lead to one row, not two.
        EXPECT_EQ(Query(QStringLiteral("SELECT ID, Name FROM Folders WHERE ID=77")),
                  QStringLiteral("77|") + QString::fromUtf8(c.added));
        EXPECT_EQ(Query(QStringLiteral("SELECT FolderID FROM Documents WHERE ID IN (100, 101)")),
                  QStringLiteral("77\n77"));
    }
}

TEST_F(PatchDatabaseTest, FoodItemsOfOneNameInAnyCaseLinkToOneNewIngredientsDocument)
{
    Open([](MyDatabase& m) {
        const QString row = QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName, FoodID, FoodDSID) "
                                           "VALUES (2, ?, ?, NULL, 5)");
        m.Execute(row, {1, QStringLiteral("Apple")});
        m.Execute(row, {2, QStringLiteral("APPLE")});
        // A food item without a name gives nothing to build a document from, so its FoodID must
        // stay NULL.
        m.Execute(row, {3, QVariant()});
    });
    Patch();
    EXPECT_EQ(Query(QStringLiteral("SELECT COUNT(*) FROM Documents d JOIN Folders f ON d.FolderID=f.ID "
                                   "WHERE f.Name='Ingredients' AND d.Name='Apple'")),
              QStringLiteral("1"));
    // Folder 3 is excluded so that an Apple there cannot be taken for the document the patch added
    // to Ingredients.
    const QString appleId =
        Query(QStringLiteral("SELECT ID FROM Documents WHERE Name='Apple' AND FolderID<>3"));
    // FoodDSID was 5 in all three rows and must end as NULL, even in the unnamed one. IFNULL
    // spells NULL out, so it cannot be confused with an empty text.
    EXPECT_EQ(Query(QStringLiteral("SELECT SeqNo, IFNULL(FoodID, 'null'), IFNULL(FoodDSID, 'null') FROM DocFoods "
                                   "WHERE Id=2 ORDER BY SeqNo")),
              QStringLiteral("1|%1|null\n2|%1|null\n3|null|null").arg(appleId));
}

TEST_F(PatchDatabaseTest, DocumentsWithoutATemplateAreTiedToItAndKeepTheirNames)
{
    Open([](MyDatabase& m) { AddDocument(m, 100, QStringLiteral("Mine"), -1); });
    Patch();
    // Document 1 ends up based on itself, while the added document, inserted without a template,
    // gets 2. Both names are read back because tying a document to a template must not rename it.
    EXPECT_EQ(Query(QStringLiteral("SELECT ID, Name, IFNULL(BasedOnTemplateID, 'null') FROM Documents "
                                   "WHERE ID IN (1, 100) ORDER BY ID")),
              QStringLiteral("1|Food|1\n100|Mine|2"));
}

}  // namespace
