#pragma once
// The catalogue of an ordinary database for the benchmarks and the tests
// that keep their results: every stored id enabled, the allergens and
// statements (204 to 230) flags, the ratio nutrients marked as such, and
// entries looked up by index as the real catalogue does.

#include "nutrition/NutrientCatalogue.h"
#include "nutrition/nutrient.h"

#include <array>
#include <memory>

namespace TestSupport {

class GeneratedCatalogue : public NutrientCatalogue
{
public:
    explicit GeneratedCatalogue(int32_t energyId)
    {
        for (int32_t id = 0; id < kStoredIdCount; ++id) {
            auto entry = std::make_shared<nutrient>();
            entry->ID = id;
            entry->Datatype = (id >= 204 && id <= 230) ? 2 : 1;
            entry->IsRatio = id == 55 || id == 70 || id == 151 || id == 160 || id == 163 || id == 164 || id == 255;
            m_entries[static_cast<size_t>(id)] = entry;
            m_enabled[static_cast<size_t>(id)] = true;
        }
        m_energy = m_entries[static_cast<size_t>(energyId)];
    }
    bool exists2(int32_t id) const override { return id >= 0 && id < kStoredIdCount; }
    const NutrientRef& Item2(int32_t id) const override { return m_entries[static_cast<size_t>(id)]; }
    bool isenablednutrient(int32_t id) const override
    {
        return id >= 0 && id < kStoredIdCount && m_enabled[static_cast<size_t>(id)];
    }
    const NutrientRef& DefaultEnergyForDB() const override { return m_energy; }
    int32_t MaxEnabledNutrientId() const override { return kStoredIdCount - 1; }
    const EnabledFlags& EnabledNutrients() const override { return m_enabled; }

private:
    std::array<NutrientRef, kStoredIdCount> m_entries;
    EnabledFlags m_enabled{};
    NutrientRef m_energy;
};

}  // namespace TestSupport
