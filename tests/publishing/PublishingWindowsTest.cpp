// The published file upload and the labelling destinations list: built,
// placed on no window yet.

#include "publishing/PLIDestinationsListBox.h"
#include "publishing/PublishFileFrm.h"

#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "nutrition/NutrientDefinitions.h"
#include "platform/GridView.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Exercises the publish form and the destinations list directly, with no application window around
// them. Both tests reset the runtime first and put a ScriptedMessages in place before the widget
// exists, so that message boxes land in a list the test can read. The list's test goes the full
// round: rows in the table, grid, edits in the grid, save, and a reload from the same table.
TEST(PublishFileFrm, UploadingSaysItIsNotAvailableAndTheProgramGoesOn)
{
    TestSupport::ResetRuntime();
    ScriptedMessages messages;
    PublishFileFrm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Publish File"));
    form.PublishFile(QStringLiteral("/data/Foods.KVZ"));
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text),
              QStringLiteral("Uploading a published data source is not available in this version."));
}

TEST(PLIDestinationsListBox, ListsAddsRemovesAndSavesTheDestinations)
{
    TestSupport::ResetRuntime();
    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    NutrientDefinitions::SetPath(TestSupport::kNutrientDefinitionsPath);
    const QString path = TestSupport::CopyFoodDatabaseTemplate(4, QStringLiteral("destinations"));
    DBClass db;
    ASSERT_TRUE(db.OpenDB2(path));
    db.CreatePLIDestinationsTable(*db.DB());
    db.DB()->Execute(QStringLiteral("INSERT INTO PLIDestinations (PLIPath, PLIType, IsEnabled) VALUES "
                                    "('/srv/labels', 'folder', True), ('/srv/old', 'folder', False)"));
    QWidget host;
    auto* list = new PLIDestinationsListBox(&host);
    host.resize(400, 200);
    list->resize(400, 200);
    host.show();
    list->SetDatabase(&db);
    const GridModel& grid = list->ListBoxDest->Grid();
    // Row 0 is the heading, so two destinations make three rows and the first stands in row 1.
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("/srv/labels"));
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("Yes"));
    EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral("No"));
    EXPECT_FALSE(list->IsModified());
    TestSupport::SaveScreenshot(&host, QStringLiteral("PLIDestinationsListBox"));

    // RemoveCurrentDestination acts on the grid's current row, here /srv/old. The added
    // destination then takes the freed row 2, which is why its path is set there.
    list->ListBoxDest->Grid().SetRow(2);
    list->RemoveCurrentDestination();
    list->AddNewDestination();
    list->ListBoxDest->Grid().SetTextMatrix(2, 0, QStringLiteral("/srv/new"));
    EXPECT_TRUE(list->IsModified());
    list->SaveChanges();
    EXPECT_FALSE(list->IsModified());
    // Setting the database again refills the grid from the table, so the checks below see what was
    // saved and not what was typed. The new row was given only a path; its Yes is the default.
    list->SetDatabase(&db);
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("/srv/labels"));
    EXPECT_EQ(grid.TextMatrix(2, 0), QStringLiteral("/srv/new"));
    EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral("Yes"));
    EXPECT_TRUE(messages.Messages().empty());
    db.CloseDB();
    NutrientDefinitions::SetPath(QString());
}

}  // namespace
