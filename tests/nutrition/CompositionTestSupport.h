#pragma once
// The set-up the composition tests share: a catalogue of every stored id as
// an enabled amount (the ratio nutrients marked as the real catalogue marks
// them), energy 112 and carbohydrate 110 as the database defaults, both
// collecting switches on, and small builders of compositions.

#include "FakeCatalogue.h"
#include "nutrition/Composition.h"
#include "nutrition/IList.h"
#include "nutrition/XList.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

namespace NutritionTest {

using IdValue = std::pair<int32_t, float>;

class CompositionFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        catalogue = std::make_shared<FakeCatalogue>();
        catalogue->AddAllStored();
        for (int32_t id : {55, 70, 151, 160, 163, 164, 255})
            catalogue->Add(id, 1, true);
        catalogue->SetDefaultEnergy(112);
        scope = std::make_unique<CurrentCatalogueScope>(catalogue, 112, 110);
        IList::SetGenISDataOn(true);
        XList::SetGenAnalyserDataOn(true);
        XList::SetAnalyserWindowShown(false);
    }
    void TearDown() override
    {
        scope.reset();
        IList::SetGenISDataOn(false);
        XList::SetGenAnalyserDataOn(false);
    }

    // Every stored value 0 (no value is unknown unless given), then the
    // given values.
    static CompositionRef Make(float weight, std::initializer_list<IdValue> values = {})
    {
        auto c = std::make_shared<Composition>();
        for (int32_t id = 0; id < Composition::kStoredCount; ++id)
            c->SetNutrient(id, 0.0f);
        c->SetNutrient(0, weight);
        for (const IdValue& v : values)
            c->SetNutrient(v.first, v.second);
        return c;
    }

    // A simple ingredient of that name and weight for the label's list.
    static CompositionRef Ingredient(const QString& name, float weight, std::initializer_list<IdValue> values = {},
                                     int32_t type = IList::kSimpleIngredient)
    {
        CompositionRef c = Make(weight, values);
        c->IList()->SetDeclarationName(name);
        c->IList()->SetIngredientType(type);
        return c;
    }

    std::shared_ptr<FakeCatalogue> catalogue;
    std::unique_ptr<CurrentCatalogueScope> scope;
};

}  // namespace NutritionTest
