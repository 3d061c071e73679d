#include "nutrition/NutrientCatalogue.h"

#include "nutrition/IList.h"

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

// Ingredient lists sum their merged entries late; they must do it under the
// catalogue and defaults they were filed under.
void SetCurrentNutrients(std::shared_ptr<NutrientCatalogue> catalogue)
{
    if (catalogue != g_catalogue)
        IList::SettleAllPending();
    g_catalogue = std::move(catalogue);
}

int32_t DefaultEnergyNutrientID()
{
    return g_defaultEnergyId;
}

void SetDefaultEnergyNutrientID(int32_t id)
{
    if (id != g_defaultEnergyId)
        IList::SettleAllPending();
    g_defaultEnergyId = id;
}

int32_t DefaultCHONutrientID()
{
    return g_defaultCHOId;
}

void SetDefaultCHONutrientID(int32_t id)
{
    if (id != g_defaultCHOId)
        IList::SettleAllPending();
    g_defaultCHOId = id;
}
