#pragma once
// An overrides pane on a form beside its document host, bound to a food
// database whose catalogue offers a handful of nutrients (among them
// allergens and yes/no statements), with a data source beside it and a
// scripted food picker.

#include "data/KvsTestFiles.h"
#include "core/VariantArray.h"
#include "docmodel/DocumentClass.h"
#include "controls/DocumentControl.h"
#include "panes/FoodPicker.h"
#include "panes/Overrides.h"
#include "grid/window/SuiteDatabase.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"
#include "platform/GridModel.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace OverridesTest {

// Nutrients the catalogue offers for editing.
constexpr int32_t kWheat = 204;        // allergen, Datatype 2
constexpr int32_t kEgg = 216;          // allergen, Datatype 2
constexpr int32_t kRoyalJelly = 201;   // allergen, Datatype 3
constexpr int32_t kKosher = 158;       // Datatype 4, shown only while overridden
constexpr int32_t kProtein = 24;       // an amount
constexpr int32_t kEnabled[] = {kWheat, kEgg, kRoyalJelly, kProtein};

struct PickerCall {
    QString caption, settingsKey, filter;
    int32_t leftOut;
};

class OverridesPaneTest : public ::testing::Test
{
protected:
    static void OpenDatabase(const QString& suite)
    {
        // A data source beside the database names its foods.
        const QString folder = TestSupport::TempFolder() + QLatin1Char('/') + suite;
        QDir().mkpath(folder);
        kvsdrv drv;
        KvsTestFiles::NewDriver(drv, false);
        drv.SetID(300);
        drv.SetName(QStringLiteral("Source300"));
        drv.Alloc(1);
        KvsTestFiles::PutFood(drv, 0, QStringLiteral("Kiwi"), 1);
        ASSERT_TRUE(drv.WriteFile(folder + QStringLiteral("/Source300.kvs")));
        ASSERT_TRUE(TestSupport::OpenSuiteDatabase(
            database, dbcc, QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"), suite, [](MyDatabase& db) {
                db.Execute(QStringLiteral("INSERT INTO Documents (Id, Name) VALUES (123, 'Oats')"));
                for (const int32_t id : kEnabled)
                    db.Execute(
                        QStringLiteral("INSERT INTO Nutrients (id, IsEnabledForEdit, IsEnabledForView) VALUES (?, -1, -1)"),
                        QVariantList{id});
            }));
        // Statements of the alternative codes are never enabled for a
        // database; one shows in the grid while it holds an override.
        const std::shared_ptr<Nutrients> catalogue = database->Nutrients();
        ASSERT_TRUE(catalogue);
        catalogue->Item2(kKosher)->CanBeEnabled = true;
    }
    static void TearDownTestSuite() { TestSupport::CloseSuiteDatabase(database, dbcc); }

    void SetUp() override
    {
        TestSupport::ResetRuntime();
        form.resize(700, 500);
        host = new DocumentControl(&form);
        host->setObjectName(QStringLiteral("doc"));
        host->SetDB(dbcc);
        SetFoodItemsTab(true);
        FoodPicker::SetPicker([this](DBCC*, const QString& caption, const QString& key, const QString& filter,
                                     int32_t leftOut) {
            calls.push_back({caption, key, filter, leftOut});
            return answer;
        });
        pane = new Overrides(&form);
        pane->SetDataSource(QStringLiteral("doc"));
        pane->Move(0, 0, 10000, 7000);
    }
    void TearDown() override
    {
        FoodPicker::SetPicker({});
        TestSupport::ResetRuntime();
    }

    // Whether the document shows its food-items tab (tab 1).
    void SetFoodItemsTab(bool shown)
    {
        QVariantList tabs;
        for (int tab = 0; tab <= 10; ++tab)
            tabs.append(tab == 1 ? shown : true);
        host->SetDataProperty(QStringLiteral("IsTabVisible"),
                              QVariant::fromValue(VariantArray(VariantKind::Boolean, 0, tabs)));
    }
    void Load() { pane->Update(host, false, false); }
    GridModel& Grid() { return pane->Grid(); }
    // The cursor to the nutrient's override cell.
    void SelectOverride(int32_t id)
    {
        const int32_t row = pane->RowOfNutrient(id);
        ASSERT_GT(row, 0) << id;
        Grid().Select(row, Overrides::kOverrideCol, row, Overrides::kOverrideCol);
    }
    QString OverrideText(int32_t id) { return Grid().TextMatrix(pane->RowOfNutrient(id), Overrides::kOverrideCol); }

    static inline std::shared_ptr<DBClass> database;
    static inline DBCC* dbcc = nullptr;
    QWidget form;
    DocumentControl* host = nullptr;
    Overrides* pane = nullptr;
    std::vector<PickerCall> calls;
    QString answer;
};

}  // namespace OverridesTest
