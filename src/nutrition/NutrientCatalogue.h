#pragma once

#include "nutrition/nutrient.h"

#include <array>
#include <cstdint>
#include <memory>

// What the calculation code needs of "the nutrient catalogue of the open
// database". The real catalogue (`Nutrients`) implements it; the calculation
// sits below the food database and must not know how the catalogue is loaded.
//
// exists2, Item2 and isenablednutrient run once per nutrient value: they must
// stay a bounds test and an array read.
class NutrientCatalogue
{
public:
    static constexpr int32_t kStoredIdCount = 300;  // ids 0 to 299 are stored
    using EnabledFlags = std::array<bool, kStoredIdCount>;

    virtual ~NutrientCatalogue() = default;

    // Whether an entry with that id exists; false for any id outside 0 to 5000.
    virtual bool exists2(int32_t id) const = 0;
    // The entry with that id; it must exist.
    virtual const NutrientRef& Item2(int32_t id) const = 0;
    // Whether a stored id (0 to 299) is enabled for the database; false for a
    // negative id.
    virtual bool isenablednutrient(int32_t id) const = 0;
    // The entry the database uses as total energy (id 1, 111 or 112).
    virtual const NutrientRef& DefaultEnergyForDB() const = 0;
    // Highest stored id enabled for the database, 0 when none.
    virtual int32_t MaxEnabledNutrientId() const = 0;
    // The enabled flags of ids 0 to 299, as isenablednutrient reads them,
    // held where they are for as long as the catalogue lives.
    virtual const EnabledFlags& EnabledNutrients() const = 0;
};

// The program-wide current catalogue and the default nutrient ids that go with
// it. The food database installs them when it opens; nothing is installed
// before that (a null catalogue, both ids 0).
const std::shared_ptr<NutrientCatalogue>& CurrentNutrients();
void SetCurrentNutrients(std::shared_ptr<NutrientCatalogue> catalogue);

namespace NutrientCatalogueDetail {
extern const NutrientCatalogue::EnabledFlags* currentEnabledFlags;
}

// The current catalogue's enabled flags, null when none is installed. The
// derived values test a flag for every value they read: this is one load.
inline const NutrientCatalogue::EnabledFlags* CurrentEnabledFlags()
{
    return NutrientCatalogueDetail::currentEnabledFlags;
}

int32_t DefaultEnergyNutrientID();
void SetDefaultEnergyNutrientID(int32_t id);
int32_t DefaultCHONutrientID();
void SetDefaultCHONutrientID(int32_t id);
