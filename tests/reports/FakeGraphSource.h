#pragma once
// A document as a graph reads it, with exactly the catalogue, values,
// reference percentages and goals a test gives it. A value never given
// reads unknown (-32), a reference never given is absent, a goal never
// given is not set.

#include "nutrition/CalcFunctions.h"
#include "nutrition/nutrient.h"
#include "reports/KVGraphSource.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class FakeGraphSource : public KVGraphSource
{
public:
    // Adds a catalogue entry, enabled for view and for the database unless
    // told otherwise.
    NutrientRef AddNutrient(int32_t id, const QString& name, const QString& shortName = QString(),
                            bool energyRatio = false)
    {
        auto entry = std::make_shared<nutrient>();
        entry->ID = id;
        entry->name = name;
        entry->ShortName = shortName;
        entry->IsEnergyRatio = energyRatio;
        entry->IsEnabledForView = true;
        entry->IsEnabledForDB = true;
        entries.push_back(entry);
        return entry;
    }
    void SetPercent(GraphReference reference, int32_t id, float percentage) { percents[{reference, id}] = percentage; }

    std::vector<NutrientRef> Catalogue() override
    {
        ++catalogueReads;
        return entries;
    }
    NutrientRef DefaultEnergy() override { return energy; }
    float NutrientValue(int32_t id) override
    {
        const auto found = values.find(id);
        return found == values.end() ? CalcFunctions::kUnknown : found->second;
    }
    float ReferencePercent(GraphReference reference, int32_t id) override
    {
        const auto found = percents.find({reference, id});
        return found == percents.end() ? CalcFunctions::kUnknown : found->second;
    }
    bool HasReference(GraphReference reference, int32_t id) override { return percents.count({reference, id}) > 0; }
    bool IsEERM() override { return isEERM; }
    float EERM() override { return eerm; }
    float DEER() override { return deer; }
    float MinGoal(int32_t id) override { return Goal(minGoals, id); }
    float MaxGoal(int32_t id) override { return Goal(maxGoals, id); }

    std::vector<NutrientRef> entries;
    NutrientRef energy;
    std::map<int32_t, float> values;
    std::map<std::pair<GraphReference, int32_t>, float> percents;
    bool isEERM = true;
    float eerm = 10000.0f;
    float deer = 10000.0f;
    std::map<int32_t, float> minGoals;
    std::map<int32_t, float> maxGoals;
    int catalogueReads = 0;

private:
    static float Goal(const std::map<int32_t, float>& goals, int32_t id)
    {
        const auto found = goals.find(id);
        return found == goals.end() ? -1.0f : found->second;
    }
};
