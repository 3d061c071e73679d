// Local documents made of foods in a copy of the shipped food database
// template: each food under one name made once, and a clear refusal when the
// database lacks the template or the folder.

#include "DocumentDatabase.h"

#include "data/DatabaseTools.h"
#include "docmodel/LocalFoodCopies.h"
#include "docmodel/StoredDocumentOpener.h"

namespace {

using DocModelTest::DocumentDatabaseTest;

// The ID the tests give the 'Local foods' folder they insert. Properties.DefaultLocalDocFolder
// points at it and a copy's FolderID is compared with it, so all three must use the same number.
constexpr int32_t kLocalFoods = 40;

// A message's words as the box shows them, whichever line breaks it took.
QString Unwrapped(QString text) { return text.remove(QLatin1Char(' ')).remove(QLatin1Char('\r')); }

// Gives each test an open database holding document 50, 'Apple pie', a scripted message box to
// read refusals from, and the copies object under test.
class LocalFoodCopiesTest : public DocumentDatabaseTest
{
protected:
    void SetUp() override
    {
        // The base goes first: Open and AddDocument work on what it prepares.
        DocumentDatabaseTest::SetUp();
        // A copy's measures are read through the document model.
        StoredDocumentOpener::Register();
        // A fatal failure inside Open returns only from Open. The macro ends SetUp here as well,
        // so AddDocument does not run on a database that failed to open.
        ASSERT_NO_FATAL_FAILURE(Open());
        AddDocument(50, QStringLiteral("Apple pie"), 1, 1);
    }
    void TearDown() override
    {
        // The opener is set through a static call and outlives the fixture, so it is cleared here,
        // or the next test in the program would start with this one's opener.
        DatabaseTools::DocumentOpener::Set({});
        DocumentDatabaseTest::TearDown();
    }
    // Templates are rows of Documents too, so the tests compare this with a count taken earlier
    // and not with a fixed number.
    int32_t Documents() { return Count(QStringLiteral("Documents")); }
    // Built with the fixture, so before SetUp opens the database; it is given the base's control,
    // not an open database.
    LocalFoodCopies copies{control};
};

TEST_F(LocalFoodCopiesTest, ARecipeCopyIsMadeOnceInItsFolderAndMapsToItsFood)
{
    const int32_t before = Documents();
    const int32_t id = copies.RecipeFor(QStringLiteral("50"), QStringLiteral("Apple pie"));
    ASSERT_NE(id, -1);
    const int32_t folder = db->FolderIdFromName(LocalFoodCopies::kRecipeFolder);
    ASSERT_NE(folder, -1) << "the folder is made when missing";
    EXPECT_EQ(Stored(id, QStringLiteral("FolderID")).toInt(), folder);
    EXPECT_EQ(Stored(id, QStringLiteral("Name")).toString(), QStringLiteral("Apple pie"));
    EXPECT_EQ(Stored(id, QStringLiteral("MapTo")).toString(), QStringLiteral("50"));
    EXPECT_EQ(Stored(id, QStringLiteral("BasedOnTemplateID")).toInt(), 2) << "the Recipe template";
    EXPECT_EQ(Documents(), before + 1);

    // The same key and name give the earlier ID back. With the renamed copy below, three calls
    // leave two new rows, hence before + 2.
    EXPECT_EQ(copies.RecipeFor(QStringLiteral("50"), QStringLiteral("Apple pie")), id) << "the earlier copy";
    const int32_t renamed = copies.RecipeFor(QStringLiteral("50"), QStringLiteral("Apple pie, mine"));
    EXPECT_NE(renamed, id) << "another name is another copy";
    EXPECT_EQ(Documents(), before + 2);
    EXPECT_EQ(messages.Count(), 0);
}

// A missing template gives -1, one message naming the template, and no row in Documents.
TEST_F(LocalFoodCopiesTest, NoRecipeTemplateIsSaidAndMakesNothing)
{
    // The Recipe template is itself a row of Documents. The count is taken after this delete, so
    // the last check sees only what RecipeFor would add.
    Execute(QStringLiteral("DELETE FROM Documents WHERE Name='Recipe'"));
    const int32_t before = Documents();
    EXPECT_EQ(copies.RecipeFor(QStringLiteral("50"), QStringLiteral("Apple pie")), -1);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(messages.Last().text.contains(QStringLiteral("Template does not exist: Recipe")))
        << messages.Last().text.toStdString();
    EXPECT_EQ(Documents(), before);
}

TEST_F(LocalFoodCopiesTest, ADataSourceFoodNeedsTheDatabasesTemplateAndFolderForLocalDocuments)
{
    // Each case spoils one of the two settings and leaves the other usable, so the message shows
    // which check failed. An empty QVariant stores NULL, a setting never made; 999 and 998 are IDs
    // that lead to no row.
    const struct {
        const char* what;
        QVariant folder;
        QVariant templateId;
        const char* message;
    } cases[] = {
        {"no template", kLocalFoods, QVariant(), "The template for local documents of this database is missing."},
        {"a template since deleted", kLocalFoods, 999, "The template for local documents of this database is missing."},
        {"no folder", QVariant(), 2, "The folder for local documents of this database is missing."},
        {"a folder since deleted", 998, 2, "The folder for local documents of this database is missing."},
    };
    // The folder really exists, so the two template cases can fail on the template alone.
    Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (?, 'Local foods')"), {kLocalFoods});
    const int32_t before = Documents();
    for (const auto& c : cases) {
        Execute(QStringLiteral("UPDATE Properties SET DefaultLocalDocFolder=?, DefaultLocalDocTemplate=?"),
                {c.folder, c.templateId});
        // Counts messages and hides the outer before, which counts documents and is read again
        // after the loop. Messages pile up over the cases, so each case must add exactly one to
        // the count it started with.
        const int before = messages.Count();
        EXPECT_EQ(copies.DocumentFor(QStringLiteral("3:1234"), QStringLiteral("Rye flour *")), -1) << c.what;
        ASSERT_EQ(messages.Count(), before + 1) << c.what;
        const ScriptedMessages::Shown& shown = messages.Last();
        // Both sides lose their blanks and carriage returns, so a line broken where the expected
        // text has a space still compares equal.
        EXPECT_EQ(Unwrapped(shown.mainInstruction), Unwrapped(QString::fromLatin1(c.message))) << c.what;
        EXPECT_TRUE(shown.explanation.startsWith(QStringLiteral("The food stays on its data source: 3:1234")))
            << c.what << ": " << shown.explanation.toStdString();
    }
    EXPECT_EQ(Documents(), before);
}

// With both settings in place the copy lands in folder 40 and its MapTo keeps the data source key.
// DocumentFor stores the name as given, here with its ' *' already on it.
TEST_F(LocalFoodCopiesTest, ADataSourceFoodBecomesOneLocalDocumentUnderItsName)
{
    Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (?, 'Local foods')"), {kLocalFoods});
    Execute(QStringLiteral("UPDATE Properties SET DefaultLocalDocFolder=?, DefaultLocalDocTemplate=2"), {kLocalFoods});
    const int32_t id = copies.DocumentFor(QStringLiteral("3:1234"), QStringLiteral("Rye flour *"));
    ASSERT_NE(id, -1);
    EXPECT_EQ(Stored(id, QStringLiteral("FolderID")).toInt(), kLocalFoods);
    EXPECT_EQ(Stored(id, QStringLiteral("MapTo")).toString(), QStringLiteral("3:1234"));
    EXPECT_EQ(copies.DocumentFor(QStringLiteral("3:1234"), QStringLiteral("Rye flour *")), id);
    // Counting by name shows that the second call found the first document and did not add another
    // of the same name.
    EXPECT_EQ(Count(QStringLiteral("Documents"), QStringLiteral("Name=?"), {QStringLiteral("Rye flour *")}), 1);
    EXPECT_EQ(messages.Count(), 0);
}

}  // namespace

namespace {

// Adds the folder and the template setting that DocumentFor needs, so a copy can be made and the
// tests vary only whether the database wants one.
class LocalFoodKeysTest : public LocalFoodCopiesTest
{
protected:
    void SetUp() override
    {
        LocalFoodCopiesTest::SetUp();
        Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (?, 'Local foods')"), {kLocalFoods});
        Execute(QStringLiteral("UPDATE Properties SET DefaultLocalDocFolder=?, DefaultLocalDocTemplate=2"),
                {kLocalFoods});
    }
    // Sets the switch that KeyToStore obeys. The statement has no WHERE, so it holds for the whole
    // Properties table.
    void KeepLocalCopies(bool keep)
    {
        Execute(QStringLiteral("UPDATE Properties SET IsCreateLocalDocsFromFoods=?"), {keep});
    }
};

TEST_F(LocalFoodKeysTest, ADataSourceFoodIsStoredAsItsLocalDocumentWhereTheDatabaseKeepsThem)
{
    KeepLocalCopies(true);
    const QString key = copies.KeyToStore(QStringLiteral("3:1234"), QStringLiteral("Rye flour"));
    // Stops the test if the key came back unchanged: '3:1234' is no whole number, toInt would give
    // 0, and the checks below would look up document 0.
    ASSERT_NE(key, QStringLiteral("3:1234"));
    // KeyToStore is handed the plain name and adds the ' *' itself, unlike DocumentFor, whose
    // caller passes the marked name.
    EXPECT_EQ(Stored(key.toInt(), QStringLiteral("Name")).toString(), QStringLiteral("Rye flour *"));
    EXPECT_EQ(Stored(key.toInt(), QStringLiteral("MapTo")).toString(), QStringLiteral("3:1234"));
    EXPECT_EQ(copies.KeyToStore(QStringLiteral("3:1234"), QStringLiteral("Rye flour")), key) << "one document";
}

TEST_F(LocalFoodKeysTest, OtherKeysAndOtherDatabasesKeepTheKeyAsChosen)
{
    const int32_t before = Documents();
    KeepLocalCopies(true);
    // Copies are switched on here, so '50' stays because it has no data source part. The next call
    // has such a key and stays because copies are switched off.
    EXPECT_EQ(copies.KeyToStore(QStringLiteral("50"), QStringLiteral("Apple pie")), QStringLiteral("50"))
        << "a document of the database";
    KeepLocalCopies(false);
    EXPECT_EQ(copies.KeyToStore(QStringLiteral("3:1234"), QStringLiteral("Rye flour")), QStringLiteral("3:1234"))
        << "a database that keeps no copies";
    EXPECT_EQ(Documents(), before);
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(LocalFoodKeysTest, ACopyThatCannotBeMadeLeavesTheRowOnTheDataSourceFood)
{
    KeepLocalCopies(true);
    Execute(QStringLiteral("UPDATE Properties SET DefaultLocalDocTemplate=NULL"));
    // The failure does not reach the caller as -1: the key passed in comes back, so the row still
    // has a food to point at.
    EXPECT_EQ(copies.KeyToStore(QStringLiteral("3:1234"), QStringLiteral("Rye flour")), QStringLiteral("3:1234"));
    EXPECT_EQ(messages.Count(), 1) << "and says what is missing";
}

}  // namespace
