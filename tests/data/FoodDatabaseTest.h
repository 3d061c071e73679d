#pragma once
// A test of one DBClass over a copy of a shipped food database template.

#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyTableDefs.h"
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
    // Only the connection to path, as the open's first step makes it: for
    // questions about files the whole open would refuse or change.
    static void Connect(DBClass& file, const QString& path)
    {
        bool ok = false;
        file.OpenConnection(path, ok, false, false);
        ASSERT_TRUE(ok) << path.toStdString();
    }
    void ConnectCopy(int edition, const std::function<void(MyDatabase&)>& fill = {})
    {
        Connect(db, Copy(edition, fill));
    }
    // A shown text without the message box's own line wrapping.
    static QString Plain(const QString& shown)
    {
        return QString(shown).replace(QLatin1Char('\r'), QLatin1Char(' '));
    }
    // Sets the edition and the version of a template copy (the rule that
    // pins the version is taken off and put back).
    static std::function<void(MyDatabase&)> EditionAndVersion(int edition, int version)
    {
        return [edition, version](MyDatabase& file) {
            MyField field = file.TableDefs()[QStringLiteral("Properties")].Fields()[QStringLiteral("DBVersion")];
            field.SetValidationRule(QString());
            file.Execute(QStringLiteral("UPDATE Properties SET StatusID=?, DBVersion=?"),
                         QVariantList{edition, version});
            file.TableDefs()[QStringLiteral("Properties")].Fields()[QStringLiteral("DBVersion")].SetValidationRule(
                QStringLiteral("=") + QString::number(version));
        };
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
