#pragma once
// The two outputs of the build tool, both written from the checked catalogue.

#include "Catalogue.h"
#include "DefinitionTables.h"

#include <string>

namespace nutgen {

// The compiled table behind LoadNutrients and LoadLabelNutList.
bool WriteCppTable(const Catalogue& catalogue, const std::string& path, std::string& error);

// The nutrient definitions database: tables NutrientGroups and Nutrients in
// the columns the catalogue's database load reads, and the household
// measures and retention factor tables beside them.
bool WriteDatabase(const Catalogue& catalogue, const DefinitionTables& tables, const std::string& path,
                   std::string& error);

}  // namespace nutgen
