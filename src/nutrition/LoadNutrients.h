#pragma once
// The built-in nutrient catalogue: the catalogue's entries and its label
// nutrient list held inside the program, for the catalogue's quick load. The
// same rows are the nutrient definitions database that the catalogue normally
// reads.
//
// Neither routine traces or handles errors: a failure ends the load at once,
// what was added before stays, and the error reaches the caller unchanged.

#include "nutrition/BuiltinNutrientRows.h"
#include "nutrition/NutList.h"
#include "nutrition/NutrientDictionary.h"

#include <memory>

namespace LoadNutrients {

// Adds the 475 built-in entries to the collection in load order, each a new
// `nutrient` under its id as decimal text. A key the collection already holds
// stops the load with the collection's duplicate-key error.
void LoadNutrients(NutrientDictionary& NutCollection);

// A new entry holding one built-in row: every field but the USDA conversion
// factor, which keeps the 0 of a new entry (built-in entries carry none).
NutrientRef MakeEntry(const BuiltinNutrientRows::Row& row);

// Puts a new list into NL, replacing whatever it held (a list that others
// still hold is left alone), and adds the 93 label nutrients in panel order.
void LoadLabelNutList(std::shared_ptr<NutList>& NL);

}  // namespace LoadNutrients
