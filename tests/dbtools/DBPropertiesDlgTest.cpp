// The database properties dialog as the food database opens it: bound to the
// open database, which its caption and labels name, and OK or Cancel telling
// the caller whether the user confirmed.

#include "dbtools/DBPropertiesDlg.h"

#include "data/DBClass.h"
#include "data/DatabaseDialogs.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/FoodDatabaseTables.h"
#include "support/ModalWindows.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QPushButton>

namespace {

class DBPropertiesDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
        path = TestSupport::NewFoodDatabase(QStringLiteral("Clinic Foods"), [](MyDatabase&) {});
        ASSERT_TRUE(database.OpenDB2(path));
    }
    void TearDown() override
    {
        database.CloseDB();
        DatabaseDialogs::SetPropertiesDialogOpener({});
        NutrientDefinitions::SetPath(QString());
        TestSupport::ResetRuntime();
    }

    ScriptedMessages messages;
    QString path;
    DBClass database;
};

TEST_F(DBPropertiesDlgTest, BoundToTheDatabaseItNamesItInItsCaptionAndLabels)
{
    DBPropertiesDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Database Properties"));
    dialog.SetDB(database);
    EXPECT_EQ(dialog.windowTitle(), database.DatabaseName() + QStringLiteral(" Properties"));
    EXPECT_EQ(dialog.DatabaseTitle()->text(), database.DatabaseName());
    EXPECT_EQ(dialog.DatabasePath()->text(), path);
    dialog.show();
    TestSupport::SaveScreenshot(&dialog, QStringLiteral("DBPropertiesDlg"));
}

TEST_F(DBPropertiesDlgTest, TheFoodDatabaseOpensItAtThePageAskedAndHearsWhetherTheUserCancelled)
{
    DBPropertiesDlg::Register();
    struct Case {
        const char* name;
        std::function<void(DBPropertiesDlg&)> close;
        bool cancelled;
    };
    const Case cases[] = {
        {"OK", [](DBPropertiesDlg& d) { d.OKCmd()->click(); }, false},
        {"Cancel", [](DBPropertiesDlg& d) { d.CancelCmd()->click(); }, true},
        {"closed by Escape", [](DBPropertiesDlg& d) { d.reject(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int tab = 0;
        QString group;
        TestSupport::WhenShown<DBPropertiesDlg>([&](DBPropertiesDlg& dialog) {
            tab = dialog.CurrentTab();
            group = dialog.CurrentNutrientGroup();
            c.close(dialog);
        });
        bool cancelled = !c.cancelled;
        database.ShowPropertiesDlg(nullptr, cancelled, 3, QStringLiteral("Allergens"));
        EXPECT_EQ(cancelled, c.cancelled);
        EXPECT_EQ(tab, 3);
        EXPECT_EQ(group, QStringLiteral("Allergens"));
    }
    EXPECT_EQ(messages.Count(), 0);
}

}  // namespace
