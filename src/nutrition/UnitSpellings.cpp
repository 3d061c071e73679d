/*
 * Matches typed unit names against two fixed tables, trimming and lower-casing the input because
 * the tables hold lower case only. Spellings tries the standard units first, then the kitchen
 * measures, and otherwise adds or drops a final s. SameUnit looks for one name among the spellings
 * of the other.
 */
#include "nutrition/UnitSpellings.h"

namespace UnitSpellings {

namespace {

const UnitNames kUnits[] = {
    {"g", false, {"g", "gs", "gm", "gms", "gram", "grams", "gramme", "grammes"}},
    {"kg", false, {"kg", "kgs", "kilo", "kilos", "kilogram", "kilograms", "kilogramme", "kilogrammes"}},
    {"mg", false, {"mg", "mgs", "milligram", "milligrams", "milligramme", "milligrammes"}},
    {"oz", false, {"oz", "ozs", "ounce", "ounces"}},
    {"lb", false, {"lb", "lbs", "pound", "pounds"}},
    {"ml", true, {"ml", "mls", "millilitre", "millilitres", "milliliter", "milliliters"}},
    {"l", true, {"l", "ls", "ltr", "ltrs", "litre", "litres", "liter", "liters"}},
};

const KitchenNames kKitchenMeasures[] = {
    {{"tablespoon", "tablespoons", "tbsps", "tbs"}, {"tbsp", "tb"}},
    {{"teaspoon", "teaspoons", "tsps"}, {"tsp"}},
    {{"fluid ounce", "fluid ounces"}, {"fl oz"}},
};

bool Listed(const std::initializer_list<const char*>& names, const QString& lower)
{
    for (const char* name : names)
        if (lower == QLatin1String(name))
            return true;
    return false;
}

void Append(QStringList& list, const std::initializer_list<const char*>& names)
{
    // A name already in the list is skipped, so the typed spelling that opens it is not repeated.
    for (const char* name : names)
        if (!list.contains(QLatin1String(name)))
            list.append(QString::fromLatin1(name));
}

}  // namespace

std::span<const UnitNames> StandardUnits() { return kUnits; }
std::span<const KitchenNames> KitchenMeasures() { return kKitchenMeasures; }

const UnitNames* UnitOf(const QString& name)
{
    // The result points into the static table and stays valid for the whole run; "tbsp", a kitchen
    // measure, gives null.
    const QString lower = name.trimmed().toLower();
    for (const UnitNames& unit : kUnits)
        if (Listed(unit.names, lower))
            return &unit;
    return nullptr;
}

QStringList Spellings(const QString& name)
{
    const QString lower = name.trimmed().toLower();
    QStringList spellings{lower};
    if (lower.isEmpty())
        return spellings;
    if (const UnitNames* unit = UnitOf(lower)) {
        Append(spellings, unit->names);
        return spellings;
    }
    for (const KitchenNames& measure : kKitchenMeasures)
        if (Listed(measure.words, lower) || Listed(measure.listed, lower)) {
            // Short names go before the words: "tablespoon" gives tablespoon, tbsp, tb,
            // tablespoons, tbsps, tbs.
            Append(spellings, measure.listed);
            Append(spellings, measure.words);
            return spellings;
        }
    // Any other measure: its singular and its plural.
    if (lower.endsWith(QLatin1Char('s')) && lower.size() > 2)
        spellings.append(lower.chopped(1));
    else
        spellings.append(lower + QLatin1Char('s'));
    // By now "cups" has gained "cup", and "cup" has gained "cups".
    return spellings;
}

bool SameUnit(const QString& a, const QString& b)
{
    // An empty name has itself as a spelling, so without the empty test two blank names would
    // count as one unit.
    const QString right = b.trimmed().toLower();
    return !right.isEmpty() && Spellings(a).contains(right);
}

}  // namespace UnitSpellings
