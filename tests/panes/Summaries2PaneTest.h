#pragma once
// A fixture for the analysis pane's event and menu tests: a catalogue of the
// nutrient definitions with nothing enabled until a test says so, a fake
// database over it and a recipe or diet record as the value source.

#include "panes/Summaries2.h"

#include "Summaries2Fakes.h"
#include "nutrition/NutrientCatalogue.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>

namespace Summaries2Test {

// A value source whose recalculation the test switches on and off.
class RecalculatingFoodItems : public FakeFoodItems
{
public:
    using FakeFoodItems::FakeFoodItems;
    bool IsRecalculating() const override
    {
        ++asked;
        return recalculating;
    }
    double NutrientValue(int32_t nutid, const QString& perunit) override
    {
        ++read;
        return FakeFoodItems::NutrientValue(nutid, perunit);
    }
    bool recalculating = false;
    mutable int asked = 0;
    int read = 0;
};

class PaneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        previousCatalogue = CurrentNutrients();
        catalogue = LoadCatalogue(std::make_shared<Nutrients>());
        db = std::make_shared<FakeDatabase>(catalogue);
        SetCurrentNutrients(catalogue);
    }
    void TearDown() override { SetCurrentNutrients(previousCatalogue); }

    // Enabled for viewing and for the database, under one category.
    void Enable(std::initializer_list<int32_t> ids, const QString& category = QStringLiteral("Macro"))
    {
        for (int32_t id : ids) {
            Entry(id)->IsEnabledForView = true;
            Entry(id)->IsEnabledForDB = true;
            Entry(id)->CategoryName = category;
        }
    }
    const NutrientRef& Entry(int32_t id) { return catalogue->Item2(id); }

    std::unique_ptr<Summaries2> Pane(AnalysesSource* source, QWidget* parent = nullptr)
    {
        auto pane = std::make_unique<Summaries2>(parent);
        pane->Init(db, source, nullptr, nullptr);
        pane->PrepareViewMenus();
        return pane;
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    std::shared_ptr<NutrientCatalogue> previousCatalogue;
    std::shared_ptr<Nutrients> catalogue;
    std::shared_ptr<FakeDatabase> db;
    RecalculatingFoodItems recipe{0};
};

}  // namespace Summaries2Test
