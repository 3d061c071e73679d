#include "nutrition/NutrientCatalogue.h"

#include "nutrition/Composition.h"

#include <utility>

namespace {

// Read for every nutrient value: plain globals, constant-initialised, so a
// read is one load with no guard.
std::shared_ptr<NutrientCatalogue> g_catalogue;
int32_t g_defaultEnergyId = 0;
int32_t g_defaultCHOId = 0;

}  // namespace

const NutrientCatalogue::EnabledFlags* NutrientCatalogueDetail::currentEnabledFlags = nullptr;

const std::shared_ptr<NutrientCatalogue>& CurrentNutrients()
{
    return g_catalogue;
}

// Sums finish some of their work late (merged ingredient-list entries, ratio
// nutrients); they must do it under the catalogue and defaults they began under.
void SetCurrentNutrients(std::shared_ptr<NutrientCatalogue> catalogue)
{
    if (catalogue != g_catalogue)
        Composition::SettleAllPending();
    g_catalogue = std::move(catalogue);
    NutrientCatalogueDetail::currentEnabledFlags = g_catalogue ? &g_catalogue->EnabledNutrients() : nullptr;
}

int32_t DefaultEnergyNutrientID()
{
    return g_defaultEnergyId;
}

void SetDefaultEnergyNutrientID(int32_t id)
{
    if (id != g_defaultEnergyId)
        Composition::SettleAllPending();
    g_defaultEnergyId = id;
}

int32_t DefaultCHONutrientID()
{
    return g_defaultCHOId;
}

void SetDefaultCHONutrientID(int32_t id)
{
    if (id != g_defaultCHOId)
        Composition::SettleAllPending();
    g_defaultCHOId = id;
}
