#pragma once
// A test on a copy of a food database template, opened in a DBClass that a
// database control holds: the runtime reset around each test, the build's
// nutrient definitions, and the database let go and closed at the end.

#include "controls/DBCC.h"
#include "data/DBClass.h"
#include "data/Server.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>

namespace TestSupport {

class OpenFoodDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetRuntime();
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
    }
    // Tests close the windows bound to the control before calling this.
    void TearDown() override
    {
        control.SetDBClass(nullptr);
        if (db)
            db->CloseDB();
        NutrientDefinitions::SetPath(QString());
        Server::Instance().Refresh();
        ResetRuntime();
    }

    // Opens the copy at path and hands it to the control; callers wrap it
    // in ASSERT_NO_FATAL_FAILURE.
    void OpenCopy(const QString& path)
    {
        ASSERT_FALSE(path.isEmpty());
        db = std::make_shared<DBClass>();
        ASSERT_TRUE(db->OpenDB2(path));
        control.SetDBClass(db);
    }

    TempSettings settings;
    std::shared_ptr<DBClass> db;
    mutable DBCC control;
};

}  // namespace TestSupport
