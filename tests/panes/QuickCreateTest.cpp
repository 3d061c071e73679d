// The "Create New" window: a document made from a template under the name
// and in the folder the user confirms; the new id, or -1.

#include "panes/QuickCreate.h"

#include "controls/DBCC.h"
#include "data/Server.h"
#include "db/MyDatabase.h"
#include "support/ModalWindows.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/LayoutCheck.h"
#include "support/ScriptedMessages.h"
#include "support/SqliteCli.h"
#include "support/TestEnvironment.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using TestSupport::kRecipeTemplate;
// SetUp inserts this folder, "Foods", under the same id.
constexpr int32_t kFoodsFolder = 10;

// Each test works on its own copy of a template database, so the documents and folders it makes
// cannot disturb another test.
class QuickCreateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
        const QString path = TestSupport::CopyFoodDatabaseTemplate(4, QStringLiteral("quickcreate"), [](MyDatabase& f) {
            f.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (10, 'Foods')"));
            // Document 500 occupies the name "Taken" in folder 10, ready for the test of a refused
            // name.
            f.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) "
                                     "VALUES (500, 'Taken', 10, 2, 1)"));
        });
        db.Setdatabasepath(path);
        ASSERT_FALSE(db.iserror());
    }
    void TearDown() override
    {
        // The database lets go of its file first; then the shared settings, which outlive the
        // fixture, are put back.
        db.Setdatabasepath(QString());
        NutrientDefinitions::SetPath(QString());
        Server::Instance().Refresh();
        TestSupport::ResetRuntime();
    }

    // Declared before the database, this outlives it when the fixture is destroyed.
    ScriptedMessages messages;
    DBCC db;
};

TEST_F(QuickCreateTest, ADocumentIsMadeFromTheTemplateInTheFolder)
{
    const int32_t id = QuickCreate::CreateFromTemplate(db, kRecipeTemplate, QStringLiteral("Fruit salad"), kFoodsFolder);
    ASSERT_GT(id, 0);
    EXPECT_EQ(db.DocName(id), QStringLiteral("Fruit salad"));
    EXPECT_EQ(db.DocFolderID(id), kFoodsFolder);
    // No template has the id 9999, and the call reports that as -1 instead of an id.
    EXPECT_EQ(QuickCreate::CreateFromTemplate(db, 9999, QStringLiteral("No template"), kFoodsFolder), -1);
}

TEST_F(QuickCreateTest, TheWindowOffersTheTemplateAndNameAndGivesTheNewId)
{
    QuickCreate window;
    // NewDoc does not return until the window is closed, so the steps that operate the window are
    // registered before the call.
    TestSupport::WhenShown<QuickCreate>([](QuickCreate& shown) {
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("Create New"));
        // The form alone is narrower than the title bar's "Create New — Kalorvane".
        EXPECT_GE(shown.frameGeometry().width(), TestSupport::CaptionNeeds(&shown)) << "the caption shows whole";
        EXPECT_EQ(shown.TemplateBox()->currentData().toInt(), kRecipeTemplate);
        EXPECT_EQ(shown.NameBox()->text(), QStringLiteral("Banana bread"));
        // The folder is chosen by the id kept as the entry's data, not by its name.
        shown.FolderBox()->setCurrentIndex(shown.FolderBox()->findData(kFoodsFolder));
        TestSupport::SaveScreenshot(&shown, QStringLiteral("QuickCreate"));
        shown.OKCmd()->click();
    });
    // The blanks around the name are dropped: the box already shows it trimmed, and so does the
    // stored document.
    const int32_t id = window.NewDoc(db, kRecipeTemplate, QStringLiteral(" Banana bread "));
    ASSERT_GT(id, 0);
    EXPECT_EQ(db.DocName(id), QStringLiteral("Banana bread"));
    EXPECT_EQ(db.DocFolderID(id), kFoodsFolder);
}

TEST_F(QuickCreateTest, ANameTheFolderHoldsIsRefusedAndCancelGivesMinusOne)
{
    QuickCreate window;
    TestSupport::WhenShown<QuickCreate>([this](QuickCreate& shown) {
        // The name comes from the NewDoc call below; choosing folder 10 as well makes it clash
        // with document 500.
        shown.FolderBox()->setCurrentIndex(shown.FolderBox()->findData(kFoodsFolder));
        shown.OKCmd()->click();
        EXPECT_TRUE(shown.isVisible()) << "the taken name would overwrite that document";
        EXPECT_EQ(messages.Count(), 1);
        // An empty name is refused like a taken one. The second message raises the count to 2, and
        // the window stays open for the Cancel.
        shown.NameBox()->clear();
        shown.OKCmd()->click();
        EXPECT_EQ(messages.Count(), 2);
        shown.CancelCmd()->click();
    });
    EXPECT_EQ(window.NewDoc(db, kRecipeTemplate, QStringLiteral("Taken")), -1);
    // The name still leads to the original document, so the refused attempts replaced nothing.
    EXPECT_EQ(db.docid(QStringLiteral("Taken")), 500);
}

// The database has no "Documents" folder: the window offers one and makes
// it only when the user confirms; a Cancel leaves no folder behind.
TEST_F(QuickCreateTest, TheDocumentsFolderOfferedIsMadeOnlyWhenTheUserConfirms)
{
    const QString path = db.databasepath();
    const QString count = QStringLiteral("SELECT count(*) FROM Folders WHERE Name = 'Documents';");
    // Cancel has to come first: both rounds use the same database, and the folder made by OK would
    // spoil the count of 0.
    for (const bool confirmed : {false, true}) {
        SCOPED_TRACE(confirmed ? "OK" : "Cancel");
        QuickCreate window;
        bool offered = false;
        TestSupport::WhenShown<QuickCreate>([&](QuickCreate& shown) {
            // The result is kept in a variable outside the callback and checked once NewDoc has
            // returned. If the folder were not offered, findText would give -1 and the next line
            // would select nothing.
            offered = shown.FolderBox()->findText(QStringLiteral("Documents")) >= 0;
            shown.FolderBox()->setCurrentIndex(shown.FolderBox()->findText(QStringLiteral("Documents")));
            (confirmed ? shown.OKCmd() : shown.CancelCmd())->click();
        });
        const int32_t id = window.NewDoc(db, kRecipeTemplate, QStringLiteral("Plum cake"));
        EXPECT_TRUE(offered);
        // The count is read from the file by a separate SQLite process, so it shows what was
        // really written and not what the open database object remembers.
        EXPECT_EQ(TestSupport::SqliteCli(path, count).trimmed(), confirmed ? QStringLiteral("1") : QStringLiteral("0"));
        if (confirmed) {
            // The id must be valid before it is used to look up the document's folder.
            ASSERT_GT(id, 0);
            EXPECT_EQ(db.FolderName(db.DocFolderID(id)), QStringLiteral("Documents"));
        } else {
            EXPECT_EQ(id, -1);
        }
    }
}

}  // namespace
