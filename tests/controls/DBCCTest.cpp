// The database control's catalogue: the open database's, and nothing at all
// while no database is open.

#include "controls/DBCC.h"

#include "data/DBClass.h"
#include "data/Server.h"
#include "nutrition/NutrientDefinitions.h"
#include "nutrition/Nutrients.h"
#include "support/FoodDatabaseTables.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

class DBCCTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
    }
    void TearDown() override
    {
        NutrientDefinitions::SetPath(QString());
        Server::Instance().Refresh();
    }
};

TEST_F(DBCCTest, NoCatalogueWithoutAnOpenDatabase)
{
    DBCC control;
    EXPECT_EQ(control.Nutrients(), nullptr) << "bound to nothing";
    control.SetDBClass(std::make_shared<DBClass>());
    EXPECT_EQ(control.Nutrients(), nullptr) << "bound to a database object with no file open";
}

TEST_F(DBCCTest, TheOpenDatabasesCatalogue)
{
    auto database = std::make_shared<DBClass>();
    ASSERT_TRUE(database->OpenDB2(TestSupport::NewFoodDatabase(QStringLiteral("dbcc"), [](MyDatabase&) {})));
    DBCC control;
    control.SetDBClass(database);
    const auto catalogue = control.Nutrients();
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(catalogue, database->Nutrients());
    EXPECT_TRUE(catalogue->Exists(QStringLiteral("4")));

    database->CloseDB();
    EXPECT_EQ(control.Nutrients(), nullptr) << "after the database was closed";
}

}  // namespace
