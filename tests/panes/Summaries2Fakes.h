#pragma once
// What the analysis pane's tests bind it to: a database that hands out a
// catalogue of the test's making, and fakes of the analyses source, the
// person's reference values and the goals.

#include "data/DBClass.h"
#include "grid/window/Summaries2Sources.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "nutrition/IList.h"
#include "nutrition/NutList.h"
#include "nutrition/Nutrients.h"

#include <QHash>

#include <memory>
#include <optional>

namespace Summaries2Test {

// The catalogue of the nutrient definitions, nothing enabled until a test
// says so.
inline std::shared_ptr<::Nutrients> LoadCatalogue(std::shared_ptr<::Nutrients> catalogue)
{
    bool quickload = true;
    catalogue->Init(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"), quickload);
    for (int16_t i = 0; i < catalogue->Count(); ++i) {
        const NutrientRef& n = catalogue->items(i);
        n->IsEnabledForView = false;
        n->IsEnabledForDB = false;
        n->ShowInSummaryView = false;
        n->IsMandatoryNutrient = false;
        n->CanShowInNIP = false;
        n->AnzfaDI = CalcFunctions::kUnknown;
        n->AnzfaRDI = CalcFunctions::kUnknown;
    }
    return catalogue;
}

// A catalogue whose database names no energy entry.
class CatalogueWithoutEnergy : public ::Nutrients
{
public:
    const NutrientRef& DefaultEnergyForDB() const override { return m_none; }

private:
    NutrientRef m_none;
};

// An open database as far as the pane sees one: its catalogue and its
// per-user settings.
class FakeDatabase : public DBClass
{
public:
    explicit FakeDatabase(std::shared_ptr<::Nutrients> catalogue) : m_catalogue(std::move(catalogue)) {}
    std::shared_ptr<::Nutrients> Nutrients() override { return m_catalogue; }

private:
    std::shared_ptr<::Nutrients> m_catalogue;
};

class FakeFoodItems : public AnalysesSource
{
public:
    explicit FakeFoodItems(int32_t style = 0) : style(style) {}
    double NutrientValue(int32_t nutid, const QString& perunit) override
    {
        basis = perunit;
        return values.value(nutid, CalcFunctions::kUnknown);
    }
    int32_t Style() const override { return style; }
    bool IsRecalculating() const override { return false; }
    bool IsLiquid() const override { return false; }
    bool IsServes() override { return false; }
    bool IsSelectedAnalysis() const override { return false; }
    IListRef IList() override { return list; }
    std::shared_ptr<NutList> NutLabelDefs() const override { return labels; }

    int32_t style;
    QHash<int32_t, double> values;
    QString basis;
    IListRef list;
    std::shared_ptr<NutList> labels = std::make_shared<NutList>();
};

class FakeReferences : public ReferenceValuesSource
{
public:
    float EAR(int32_t id) override { return ear.value(id, CalcFunctions::kUnknown); }
    float rdi(int32_t id) override { return rdis.value(id, CalcFunctions::kUnknown); }
    float AI(int32_t id) override { return ai.value(id, CalcFunctions::kUnknown); }
    float ul(int32_t id) override { return uls.value(id, CalcFunctions::kUnknown); }
    float SDTMin(int32_t id) override { return sdtMin.value(id, CalcFunctions::kUnknown); }
    float SDTMax(int32_t id) override { return sdtMax.value(id, CalcFunctions::kUnknown); }
    bool IsEAR(int32_t id) override { return ear.contains(id); }
    bool IsRDI(int32_t id) override { return rdis.contains(id); }
    bool IsAI(int32_t id) override { return ai.contains(id); }
    bool IsUL(int32_t id) override { return uls.contains(id); }
    bool IsSDTMin(int32_t id) override { return sdtMin.contains(id); }
    bool IsSDTMax(int32_t id) override { return sdtMax.contains(id); }
    float EERM() override { return CalcFunctions::kUnknown; }
    float DEER() override { return CalcFunctions::kUnknown; }
    float EER() override { return CalcFunctions::kUnknown; }
    bool IsEERM() override { return true; }
    bool HasValuesOfType(int32_t type) override { return !typesHeld.has_value() || typesHeld->contains(type); }
    bool IsPersonDescribed() override { return described; }

    QHash<int32_t, float> ear, rdis, ai, uls, sdtMin, sdtMax;
    // The reference types the values hold for anybody; all when not set.
    std::optional<QList<int32_t>> typesHeld;
    bool described = false;
};

class FakeGoals : public GoalsSource
{
public:
    float MinGoal(int32_t id) override { return min.value(id, CalcFunctions::kUnknown); }
    float MaxGoal(int32_t id) override { return max.value(id, CalcFunctions::kUnknown); }

    QHash<int32_t, float> min, max;
};

// An ingredient of a recipe's list: every stored nutrient 0 but the weight.
inline CompositionRef Ingredient(const QString& name, float weight, int32_t type = IList::kSimpleIngredient)
{
    auto c = std::make_shared<Composition>();
    for (int32_t id = 0; id < Composition::kStoredCount; ++id)
        c->SetNutrient(id, 0.0f);
    c->SetNutrient(0, weight);
    c->IList()->SetDeclarationName(name);
    c->IList()->SetIngredientType(type);
    return c;
}

}  // namespace Summaries2Test
