#include "nutrition/NutrientCatalogue.h"

#include <utility>

namespace {

// Read for every nutrient value: plain globals, constant-initialised, so a
// read is one load with no guard.
std::shared_ptr<NutrientCatalogue> g_catalogue;
int32_t g_defaultEnergyId = 0;
int32_t g_defaultCHOId = 0;

}  // namespace

const std::shared_ptr<NutrientCatalogue>& CurrentNutrients()
{
    return g_catalogue;
}

void SetCurrentNutrients(std::shared_ptr<NutrientCatalogue> catalogue)
{
    g_catalogue = std::move(catalogue);
}

int32_t DefaultEnergyNutrientID()
{
    return g_defaultEnergyId;
}

void SetDefaultEnergyNutrientID(int32_t id)
{
    g_defaultEnergyId = id;
}

int32_t DefaultCHONutrientID()
{
    return g_defaultCHOId;
}

void SetDefaultCHONutrientID(int32_t id)
{
    g_defaultCHOId = id;
}
