// What a food dropped on the food-items grid brings, with no window: the
// kinds of keys and the row a drop fills (tables of cases), and a document
// of another food database brought into a copy of the shipped sample (its
// folders read with sqlite3: Recipes 101, Documents 102, Templates 3), with
// the import window a fake that records what it was asked.

#include "grid/window/FoodItemsDrop.h"

#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "grid/window/DocumentImportWindow.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedMessages.h"
#include "support/SqliteCli.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

namespace {

using DropKind = FoodItemsDrop::Kind;

// The id differs from the 100002 the tests ask to import, so getting it back shows that
// ImportDocument returns the import's answer and not the id it was given.
constexpr int32_t kImportedId = 100001;

// A docid of 0 stands for an import that was never asked, which the refusal tests rely on.
struct ImportCall {
    int32_t docid = 0;
    int32_t folderid = 0;
};

// Records the document and folder it is asked for and answers the id it was told to give.
class RecordingImport : public DocumentImportWindow
{
public:
    // These are static because the opener makes a new object for each window, which the test never
    // holds. They outlive the object and are shared by the tests, so SetUp resets them.
    static inline ImportCall last;
    static inline int32_t answer = 0;
    int32_t ImportDoc(QWidget*, DBClass&, std::shared_ptr<MyDatabase> fromdb, int32_t docid, int32_t folderid) override
    {
        // The other database must have been opened before the import window is asked; the widget
        // and the receiving database are not looked at.
        EXPECT_NE(fromdb, nullptr);
        last = {docid, folderid};
        return answer;
    }
};

// Each test works on two fresh copies of the sample: path is the open database that receives,
// other is the one a food comes from. No import window is installed unless the test calls
// UseRecordingImport.
class FoodItemsDropTest : public ::testing::Test
{
protected:
    // A failed assertion here keeps the test body from running, so the tests can count on both
    // copies existing and on an open database.
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(TestSupport::kNutrientDefinitionsPath);
        const QString folder = TestSupport::NewTestFolder(QStringLiteral("foodsdrop"));
        path = folder + QStringLiteral("/Sample.kvb");
        other = folder + QStringLiteral("/Other.kvb");
        for (const QString& copy : {path, other}) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"), copy));
            // A copy can inherit read-only permissions from its source, and one test updates the
            // Folders table.
            QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
        db = std::make_shared<DBClass>();
        ASSERT_TRUE(db->OpenDB2(path));
        RecordingImport::last = {};
        RecordingImport::answer = kImportedId;
    }
    void TearDown() override
    {
        // The opener is global state, so it is emptied here; a fake left behind would reach the
        // tests that expect no import window.
        DocumentImportOpener::Set({});
        db->CloseDB();
        NutrientDefinitions::SetPath(QString());
        TestSupport::ResetRuntime();
    }
    static void UseRecordingImport()
    {
        DocumentImportOpener::Set([] { return std::make_unique<RecordingImport>(); });
    }
    // The id is read with sqlite3 from the file and not through DBClass, so it checks the tested
    // code independently. A name that is not there gives empty output, which toInt turns into 0.
    int32_t Folder(const char* name) const
    {
        return TestSupport::SqliteCli(path, QStringLiteral("SELECT ID FROM Folders WHERE Name = '%1'")
                                                .arg(QString::fromLatin1(name)))
            .toInt();
    }

    QString path;
    QString other;
    std::shared_ptr<DBClass> db;
    ScriptedMessages messages;
};

// Classify looks at whether there is a key, then at which database it comes from, then at its
// form: a plain number is a document and a number with a colon is a data source's food. Only a
// document of another database yields a docid.
TEST_F(FoodItemsDropTest, TheKeyDroppedSaysWhatItBrings)
{
    const struct Case {
        const char* what;
        QString key;
        bool fromOther;
        DropKind kind;
        int32_t docid;
    } cases[] = {
        {"no key", QString(), true, DropKind::Nothing, 0},
        {"a document of the open database", QStringLiteral("100001"), false, DropKind::OpenDatabaseFood, 0},
        {"a data source's food of the open database", QStringLiteral("1:1001"), false, DropKind::OpenDatabaseFood, 0},
        {"a document of another database", QStringLiteral("100001"), true, DropKind::OtherDatabaseDocument, 100001},
        {"a data source's food of another database", QStringLiteral("1:1001"), true, DropKind::DataSourceFood, 0},
    };
    for (const Case& c : cases) {
        // The starting value is neither 0 nor a valid id, so a kind that leaves docid unset fails
        // the check for 0.
        int32_t docid = -5;
        EXPECT_EQ(FoodItemsDrop::Classify(c.key, c.fromOther ? other : path, path, docid), c.kind) << c.what;
        EXPECT_EQ(docid, c.docid) << c.what;
    }
    // The message names the database by its file name without folder or extension, so /Other.kvb
    // appears as Other.
    EXPECT_EQ(FoodItemsDrop::DataSourceFoodRefusal(QStringLiteral("1:1001"), other),
              QStringLiteral("The food 1:1001 of Other is a food of a data source; only documents of another "
                             "food database can be brought into this one."));
}

// The row filled is the one after rowAt, but no further down than the used count, and a negative
// rowAt gives the used count itself. With 5 used, 1 gives 2, 4 gives 5 and 9 is held at 5. This
// needs no database, hence a suite of its own without the fixture.
TEST(FoodItemsDropRow, ADropFillsTheRowUnderItOrTheRowAfterTheUsedRows)
{
    const struct Case {
        const char* what;
        int32_t rowAt;
        int32_t used;
        int32_t row;
    } cases[] = {
        {"a used row", 1, 5, 2},
        {"the row after the used rows", 4, 5, 5},
        {"below the used rows", 9, 5, 5},
        {"below every row of the grid", -1, 5, 5},
        {"an empty grid", -1, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FoodItemsDrop::TargetRow(c.rowAt, c.used), c.row) << c.what;
}

// ImportFolder keeps the folder of the shown document unless that is the templates folder or 0,
// when it falls back to the folder named Documents. ImportDocument must pass the folder so chosen
// on to the import window.
TEST_F(FoodItemsDropTest, ADocumentComesIntoTheShownDocumentsFolderOrIntoDocuments)
{
    const int32_t recipes = Folder("Recipes");
    const int32_t documents = Folder("Documents");
    const int32_t templates = db->templatesfolderid();
    ASSERT_EQ(templates, Folder("Templates"));
    EXPECT_EQ(FoodItemsDrop::ImportFolder(*db, recipes, templates), recipes);
    EXPECT_EQ(FoodItemsDrop::ImportFolder(*db, templates, templates), documents) << "never into the templates";
    EXPECT_EQ(FoodItemsDrop::ImportFolder(*db, 0, templates), documents) << "a new document is in no folder";

    UseRecordingImport();
    // The shown document's folder is given as the templates folder, so the recorded folder shows
    // that the fallback is applied here too.
    EXPECT_EQ(FoodItemsDrop::ImportDocument(*db, templates, templates, other, 100002), kImportedId);
    EXPECT_EQ(RecordingImport::last.docid, 100002);
    EXPECT_EQ(RecordingImport::last.folderid, documents);
    EXPECT_EQ(messages.Count(), 0);
}

// Three failures each return 0 but differ in who speaks: ImportDocument reports a missing import
// window and an unopenable database itself, and stays silent when the window was opened and
// answered 0. The message count runs on through the test, so the order of the steps matters.
TEST_F(FoodItemsDropTest, ADocumentThatCannotComeSaysWhy)
{
    const int32_t templates = db->templatesfolderid();
    EXPECT_EQ(FoodItemsDrop::ImportDocument(*db, templates, templates, other, 100002), 0);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().text).contains(QStringLiteral("another food database"))) << messages.Last().text.toStdString();

    // The fake is installed first so that the missing file is the only thing left to fail.
    UseRecordingImport();
    EXPECT_EQ(FoodItemsDrop::ImportDocument(*db, templates, templates, QFileInfo(other).absolutePath() + QStringLiteral("/Missing.kvb"), 100002), 0);
    ASSERT_EQ(messages.Count(), 2);
    EXPECT_TRUE(messages.Last().text.contains(QStringLiteral("Unable to import from Missing.")))
        << messages.Last().text.toStdString();
    EXPECT_EQ(RecordingImport::last.docid, 0) << "nothing was asked of the import";

    // An answer of 0 means that nothing was imported. The count stays at 2 because a further
    // message would tell the user twice.
    RecordingImport::answer = 0;
    EXPECT_EQ(FoodItemsDrop::ImportDocument(*db, templates, templates, other, 100002), 0);
    EXPECT_EQ(messages.Count(), 2) << "the import window told the user itself";
}

// The fallback folder is found by its name, so renaming it leaves the import without a
// destination.
TEST_F(FoodItemsDropTest, ADatabaseWithoutTheFolderDocumentsTakesNothing)
{
    db->DB()->Execute(QStringLiteral("UPDATE Folders SET Name = 'Papers' WHERE Name = 'Documents'"));
    // Reading the file with sqlite3 confirms that the update has reached it before the import is
    // tried.
    ASSERT_EQ(Folder("Documents"), 0);
    UseRecordingImport();
    const int32_t templates = db->templatesfolderid();
    EXPECT_EQ(FoodItemsDrop::ImportDocument(*db, templates, templates, other, 100002), 0);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().text)
                    .contains(QStringLiteral("The database has no folder \"Documents\" to take the document of Other.")))
        << messages.Last().text.toStdString();
    // The refusal comes before the import window is asked, so nothing is recorded.
    EXPECT_EQ(RecordingImport::last.docid, 0);
}

}  // namespace
