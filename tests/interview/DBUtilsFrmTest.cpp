// The database utilities window bound to the open database, as the main
// window's utilities command makes it.

#include "interview/DBUtilsFrm.h"

#include "data/DBClass.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/FoodDatabaseTables.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <QLabel>

namespace {

// Opens a newly made food database, binds the utilities window to it through Init, and checks the
// title shown, then binds null and expects that title to clear. The nutrient path is set before
// the database opens and reset at the end, since it outlives the test.
TEST(DBUtilsFrmTest, InitBindsTheWindowToTheDatabaseItNames)
{
    TestSupport::ResetRuntime();
    NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
    ScriptedMessages messages;
    const QString path = TestSupport::NewFoodDatabase(QStringLiteral("dbutils"), [](MyDatabase&) {});
    auto database = std::make_shared<DBClass>();
    ASSERT_TRUE(database->OpenDB2(path));
    QWidget owner;
    // The owner on the stack deletes this window when it goes out of scope, so the test has no
    // delete of its own.
    auto* window = new DBUtilsFrm(&owner);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Database Utilities"));
    // A QWidget given a parent is embedded in it unless its flags make it a window, so this and
    // the parent check belong together.
    EXPECT_TRUE(window->isWindow()) << "a window of its own over its owner";
    EXPECT_EQ(window->parentWidget(), &owner);

    window->Init(database);
    EXPECT_EQ(window->Database(), database);
    EXPECT_EQ(window->DatabaseTitle()->text(), database->DatabaseName() + QStringLiteral(" (") + path + QStringLiteral(")"));
    window->show();
    EXPECT_FALSE(window->isModal());
    TestSupport::SaveScreenshot(window, QStringLiteral("DBUtilsFrm"));

    // Unbinding comes before CloseDB, while the database is still open.
    window->Init(nullptr);
    EXPECT_TRUE(window->DatabaseTitle()->text().isEmpty());
    EXPECT_EQ(messages.Count(), 0);
    database->CloseDB();
    NutrientDefinitions::SetPath(QString());
    TestSupport::ResetRuntime();
}

}  // namespace
