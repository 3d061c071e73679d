#pragma once
// The names a unit of quantity is typed by: the standard units ("kgs",
// "kilo" and "kilogram" are the kilogram), the kitchen measures in words
// ("tablespoon" is the "tbsp" or the "tb" of a measures list) and a
// measure's plural ("cups"). Every path that weighs a quantity (the food
// grid, the interview, paste, the calculation, the kitchen links) reads a
// unit through these names, so one unit weighs the same however it is
// spelled.

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <span>

namespace UnitSpellings {

// A standard unit and the names it is typed by, in lower case; the volumes
// count only for a food with a density.
struct UnitNames {
    const char* unit;
    bool isVolume;
    std::initializer_list<const char*> names;
};

// The kitchen measures by their words, and the short names a database
// lists them under, in lower case.
struct KitchenNames {
    std::initializer_list<const char*> words;
    std::initializer_list<const char*> listed;
};

std::span<const UnitNames> StandardUnits();
std::span<const KitchenNames> KitchenMeasures();

// The standard unit a name spells ("KGS" the kilogram), null when none.
const UnitNames* UnitOf(const QString& name);

// Every name the unit is typed by, in lower case, the name itself first:
// a standard unit's names, a kitchen measure's words and short names, and
// the plural of any other name.
QStringList Spellings(const QString& name);

// Whether two names spell one unit ("tablespoon" and "tbsp", "l" and
// "Litres", "cup" and "cups"); case is ignored.
bool SameUnit(const QString& a, const QString& b);

}  // namespace UnitSpellings
