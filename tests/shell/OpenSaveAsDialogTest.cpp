// The document Open and Save As dialog through the database control that
// makes it: the proposal it starts from, what OK and Cancel give back, and
// OK held back while the name is blank.

#include "shell/OpenSaveAsDialog.h"

#include "controls/DBCC.h"
#include "controls/kvObjectsComboBox.h"
#include "core/RegisteredFactory.h"
#include "data/DBClass.h"
#include "data/Server.h"
#include "db/MyDatabase.h"
#include "support/ModalWindows.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int32_t kRecipes = 7;

class OpenSaveAsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
        OpenSaveAsDialog::Register();
        const QString path = TestSupport::CopyFoodDatabaseTemplate(3, QStringLiteral("saveas"), [](MyDatabase& d) {
            d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (7, 'Recipes')"));
            d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) "
                                     "VALUES (20, 'Apple pie', 7, 2, 1)"));
        });
        ASSERT_FALSE(path.isEmpty());
        db = std::make_shared<DBClass>();
        ASSERT_TRUE(db->OpenDB2(path));
        control.SetDBClass(db);
    }
    void TearDown() override
    {
        RegisteredFactory<DocumentDialog>::Set(nullptr);
        db->CloseDB();
        NutrientDefinitions::SetPath(QString());
        Server::Instance().Refresh();
        TestSupport::ResetRuntime();
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    std::shared_ptr<DBClass> db;
    DBCC control;
};

TEST_F(OpenSaveAsDialogTest, SaveAsStartsFromTheProposalAndGivesBackTheChoice)
{
    TestSupport::WhenShown<OpenSaveAsDialog>([](OpenSaveAsDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Save As"));
        EXPECT_EQ(dialog.NameBox()->text(), QStringLiteral("Recipe 1"));
        EXPECT_EQ(dialog.NameBox()->selectedText(), QStringLiteral("Recipe 1"));
        EXPECT_EQ(dialog.Folders()->Text(), QStringLiteral("Recipes"));
        TestSupport::SaveScreenshot(&dialog, QStringLiteral("OpenSaveAsDialog-SaveAs"));
        dialog.NameBox()->setText(QStringLiteral("  "));
        EXPECT_FALSE(dialog.OKCmd()->isEnabled()) << "a name of blanks";
        dialog.NameBox()->setText(QStringLiteral("Apple tart "));
        dialog.OKCmd()->click();
    });
    QString name = QStringLiteral("Recipe 1");
    int32_t folder = kRecipes;
    bool cancelled = true;

    control.ShowSaveAsDlg(nullptr, name, folder, cancelled);

    EXPECT_FALSE(cancelled);
    EXPECT_EQ(name, QStringLiteral("Apple tart "));
    EXPECT_EQ(folder, kRecipes);
    EXPECT_EQ(control.GetUserSetting(QString(), QStringLiteral("LastFolderID"), QString()), QStringLiteral("7"));
}

TEST_F(OpenSaveAsDialogTest, CancelLeavesTheCallersNameAndFolder)
{
    TestSupport::WhenShown<OpenSaveAsDialog>([](OpenSaveAsDialog& dialog) {
        dialog.NameBox()->setText(QStringLiteral("Other"));
        dialog.CancelCmd()->click();
    });
    QString name = QStringLiteral("Recipe 1");
    int32_t folder = kRecipes;
    bool cancelled = false;

    control.ShowSaveAsDlg(nullptr, name, folder, cancelled);

    EXPECT_TRUE(cancelled);
    EXPECT_EQ(name, QStringLiteral("Recipe 1"));
    EXPECT_EQ(folder, kRecipes);
}

TEST_F(OpenSaveAsDialogTest, OpenGivesTheDocumentNamedInTheFolder)
{
    control.SaveUserSetting(QString(), QStringLiteral("LastFolderID"), kRecipes);
    TestSupport::WhenShown<OpenSaveAsDialog>([](OpenSaveAsDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Open"));
        EXPECT_EQ(dialog.Folders()->Text(), QStringLiteral("Recipes"));
        EXPECT_FALSE(dialog.OKCmd()->isEnabled());
        dialog.NameBox()->setText(QStringLiteral("apple pie"));
        EXPECT_TRUE(dialog.OKCmd()->isEnabled());
        dialog.OKCmd()->click();
    });
    int32_t docid = -1;
    bool cancelled = true;

    control.ShowOpenDlg(nullptr, docid, cancelled);

    EXPECT_FALSE(cancelled);
    EXPECT_EQ(docid, 20);
}

}  // namespace
