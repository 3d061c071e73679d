// The database control's catalogue: the open database's, and nothing at all
// while no database is open. The control is found by name on its form like
// any control.

#include "controls/DBCC.h"

#include "core/ControlInfo.h"
#include "core/Publics.h"
#include "data/DBClass.h"
#include "data/Server.h"
#include "nutrition/NutrientDefinitions.h"
#include "nutrition/Nutrients.h"
#include "support/FoodDatabaseTables.h"
#include "support/TestEnvironment.h"

#include <QLineEdit>
#include <QWidget>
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

TEST_F(DBCCTest, IsFoundByNameOnItsForm)
{
    QWidget form;
    auto* frame = new QWidget(&form);
    auto* control = new DBCC(frame);
    control->setObjectName(QStringLiteral("DBCC1"));

    EXPECT_EQ(Publics::FindDBCCByName(&form, QStringLiteral("DBCC1")), control);
    EXPECT_EQ(qobject_cast<DBCC*>(Publics::FindDBCCByName(&form, QStringLiteral("dbcc1"))), control);
    EXPECT_EQ(Publics::FindControlByName(&form, QStringLiteral("DBCC1")), control);
    EXPECT_EQ(Publics::FindControlByName(&form, QStringLiteral("DBCC1"), QStringLiteral("DBCC")), control);
    EXPECT_EQ(ControlInfo::Controls(&form), (QList<QObject*>{frame, control}));
}

TEST_F(DBCCTest, AWidgetOfTheSameNameIsNoDatabaseControl)
{
    QWidget form;
    auto* box = new QLineEdit(&form);
    box->setObjectName(QStringLiteral("DBCC1"));
    EXPECT_EQ(Publics::FindDBCCByName(&form, QStringLiteral("DBCC1")), nullptr);
    EXPECT_EQ(Publics::FindControlByName(&form, QStringLiteral("DBCC1"), QStringLiteral("DBCC")), nullptr);

    // With the database control beside it, the lookup by type passes the box
    // over; the lookup by name alone takes the first of that name.
    auto* control = new DBCC(&form);
    control->setObjectName(QStringLiteral("DBCC1"));
    EXPECT_EQ(Publics::FindDBCCByName(&form, QStringLiteral("DBCC1")), control);
    EXPECT_EQ(Publics::FindControlByName(&form, QStringLiteral("DBCC1")), box);
}

}  // namespace
