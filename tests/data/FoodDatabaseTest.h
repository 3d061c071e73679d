#pragma once
// A test of one DBClass over a copy of a shipped food database template.

#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>

class FoodDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
    }
    void TearDown() override
    {
        db.CloseDB();
        NutrientDefinitions::SetPath(QString());
        TestSupport::ResetRuntime();
    }

    // A copy of the edition's template, changed by fill.
    static QString Copy(int edition, const std::function<void(MyDatabase&)>& fill = {},
                        const QString& fileName = QString())
    {
        return TestSupport::CopyFoodDatabaseTemplate(edition, QStringLiteral("dbclass"), fill, fileName);
    }
    // Opens a copy of the edition's template in db.
    void OpenCopy(int edition, const std::function<void(MyDatabase&)>& fill = {})
    {
        const QString path = Copy(edition, fill);
        ASSERT_FALSE(path.isEmpty());
        ASSERT_TRUE(db.OpenDB2(path));
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    DBClass db;
};
