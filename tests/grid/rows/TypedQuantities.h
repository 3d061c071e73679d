/*
 * Pairs typed quantities with the food they are typed for and the outcome the rules must give.
 * Diet and Recipe build the plain contexts, and Cases varies copies of them by density, default
 * measure or food name before listing the rows. A test passes a row's typed text, chosen measure
 * and context to QuantityEntry::Commit and compares the action, then the stored text for Store or
 * the presence of a message otherwise. The measure lists are shared with tests that name single
 * measures, so a change to a list can alter outcomes outside the table.
 */
#pragma once
// The quantities a user types and what the Quantity cell stores for each:
// the quantity rules' own table, run on the rules alone and through the
// food items' commit.

#include "grid/rows/QuantityEntry.h"

#include <QStringList>

#include <vector>

namespace TypedQuantities {

// The sample's almonds, eggs and tomatoes as a food record's measure list
// offers them (own measures first, no household measure enabled).
inline const QStringList kAlmonds = {QStringLiteral("almond"),      QStringLiteral("cup, ground"),
                                     QStringLiteral("cup, sliced"), QStringLiteral("cup, slivered"),
                                     QStringLiteral("cup, whole"),  QStringLiteral("oz (23 whole kernels)")};
// "large" stands alone here and also as a later word of "extra large" and inside the cup's
// parenthesis, so "2 large" shows that the exact name wins. Only "jumbo" begins with "jum", which
// lets "2 jum" be completed.
inline const QStringList kEgg = {QStringLiteral("cup (4.86 large eggs)"), QStringLiteral("extra large"),
                                 QStringLiteral("jumbo"), QStringLiteral("large"), QStringLiteral("medium"),
                                 QStringLiteral("small")};
// Two of these begin with "cup", so "1 cup" must wait for a choice. QuantityEntryTest expects
// those two offered in this order.
inline const QStringList kTomatoes = {QStringLiteral("cherry"), QStringLiteral("cup cherry tomatoes"),
                                      QStringLiteral("cup, chopped or sliced"), QStringLiteral("Italian tomato")};

// Density, default measure and food name stay as a new Context has them; a case that needs one
// sets it on its own copy.
inline QuantityEntry::Context Diet(const QStringList& measures)
{
    QuantityEntry::Context context;
    context.measures = measures;
    context.isDietDocument = true;
    return context;
}

// "%" is added to the list even where percentages are not allowed, so the refusal of "5%" among
// weights has to come from the flags. With both flags false or only percentAllowed true, a bare
// 250 is stored as "250g"; with both true, a bare 30 is stored as "30%".
inline QuantityEntry::Context Recipe(const QStringList& measures, bool percentOnly, bool percentAllowed)
{
    QuantityEntry::Context context;
    context.measures = measures + QStringList{QuantityEntry::kPercent};
    context.isPercentOnly = percentOnly;
    context.isPercentAllowed = percentAllowed;
    return context;
}

// The rows are filled by position, so the order of these fields matters. The test reads the typed,
// chosen and stored texts as Latin-1, which limits what a row may hold.
struct Case {
    const char* why;
    QuantityEntry::Context context;
    const char* typed;
    // Empty when nothing was picked in the list; "1 cup" of tomatoes then asks, while the same
    // text with a measure chosen is stored.
    const char* chosen;
    QuantityEntry::Action action;
    // Compared only for Store, where an empty text means the cell is emptied; for Choose and
    // Refuse it is left empty and not looked at. Grams and "%" follow the number directly ("25g",
    // "30%"), other units after a blank ("0.5 kg").
    const char* stored;
};

// Each typed quantity, the measure chosen in the list, what the rules do and what the cell stores.
inline std::vector<Case> Cases()
{
    using Action = QuantityEntry::Action;
    // The same almonds with a density: "1 litre" becomes "1 l". Without one, "1 l" is kept as
    // typed and must not be completed to "lb".
    QuantityEntry::Context withDensity = Diet(kAlmonds);
    withDensity.hasDensity = true;
    QuantityEntry::Context withDefault = Diet(kEgg);
    // Capitalised on purpose against the list's "large": a bare 2 is stored as "2 large", in the
    // list's spelling.
    withDefault.defaultMeasure = QStringLiteral("Large");
    // No default measure is set here, so it is "Serve" being in the list that turns a bare 2 into
    // "2 Serve" instead of grams.
    QuantityEntry::Context withServe = Diet(QStringList{QStringLiteral("Serve")} + kEgg);
    // A tomato's own measures, one beginning "medium" and one with it as a
    // later word; butter's pat; honey's kitchen measures by their short names.
    const QuantityEntry::Context tomato = Diet({QStringLiteral("medium whole (2-3/5\" dia)"),
                                                QStringLiteral("slice, medium (1/4\" thick)"),
                                                QStringLiteral("cup, chopped or sliced")});
    // "2 pats" loses its plural, "pat" then begins one measure only, and the cell gets that
    // measure's full name with its parenthesis.
    const QuantityEntry::Context butter =
        Diet({QStringLiteral("pat (1\" sq, 1/3\" high)"), QStringLiteral("stick"), QStringLiteral("tbsp")});
    // Both spoons are listed, so a spoon's name in words taken for the wrong one would show.
    const QuantityEntry::Context honey = Diet({QStringLiteral("cup"), QStringLiteral("tbsp"), QStringLiteral("tsp")});
    // The sample's raw egg, apple, green beans, onion, sweet potato and tea
    // as the release names their measures.
    QuantityEntry::Context egg = Diet(kEgg);
    // With the name known, "1 large egg" leaves "large" as the unit. "2 eggs" leaves no measure at
    // all and is kept as typed.
    egg.foodName = QStringLiteral("Egg,whole,raw,fresh");
    QuantityEntry::Context apple = Diet({QStringLiteral("cup, quartered or chopped"), QStringLiteral("cup slices"),
                                         QStringLiteral("large (3-1/4\" dia)"), QStringLiteral("medium (3\" dia)"),
                                         QStringLiteral("small (2-3/4\" dia)"),
                                         QStringLiteral("extra small (2-1/2\" dia)")});
    // The name has the plural "Apples" while the user types "apple"; "1 medium apple" must still
    // come down to "medium", which begins one measure.
    apple.foodName = QStringLiteral("Apples,raw,with skin");
    // "pieces" is only a later word of the cup measure, so "4 pieces" must not turn into four
    // cups.
    const QuantityEntry::Context greenBeans =
        Diet({QStringLiteral("cup 1/2\" pieces"), QStringLiteral("beans (4\" long)")});
    // "cup chopped" finds "cup, chopped" without the comma, and "2 cups chopped" does so in the
    // plural. "cup" alone begins two measures and asks.
    const QuantityEntry::Context onion =
        Diet({QStringLiteral("cup, chopped"), QStringLiteral("cup, sliced"), QStringLiteral("tbsp chopped"),
              QStringLiteral("large"), QStringLiteral("slice, large (1/4\" thick)")});
    const QuantityEntry::Context sweetPotato =
        Diet({QStringLiteral("cup, cubes"), QStringLiteral("sweetpotato, 5\" long")});
    // The typed "2 cups (8 fl oz)" must match the cup with its parenthesis, not the separate "fl
    // oz".
    const QuantityEntry::Context tea = Diet({QStringLiteral("cup (8 fl oz)"), QStringLiteral("fl oz")});
    return {
        {"the one measure the unit begins, not one a later word of which it begins", tomato, "1 medium", "",
         Action::Store, "1 medium whole (2-3/5\" dia)"},
        {"a plural of the one measure it begins", butter, "2 pats", "", Action::Store, "2 pat (1\" sq, 1/3\" high)"},
        {"a kitchen measure in words is its short name", honey, "1 tablespoon", "", Action::Store, "1 tbsp"},
        {"a kitchen measure's plural in words", honey, "2 teaspoons", "", Action::Store, "2 tsp"},
        {"grams, not a measure a word of which begins with g", Diet(kAlmonds), "25 g", "", Action::Store, "25g"},
        {"grams by their name", Diet(kAlmonds), "25 grams", "", Action::Store, "25g"},
        {"grams in capitals", Diet(kAlmonds), "25 G", "", Action::Store, "25g"},
        {"the measure named exactly", Diet(kEgg), "2 large", "", Action::Store, "2 large"},
        {"any case, and the measure's own spelling", Diet(kEgg), "2 LARGE", "", Action::Store, "2 large"},
        {"a plural", Diet(kAlmonds), "3 almonds", "", Action::Store, "3 almond"},
        {"a bare number in a food record is grams", Diet(kEgg), "250", "", Action::Store, "250g"},
        {"the food's default measure for a bare number", withDefault, "2", "", Action::Store, "2 large"},
        {"the food's serve for a bare number in a food record", withServe, "2", "", Action::Store, "2 Serve"},
        {"kilograms", Diet(kAlmonds), "0.5 kg", "", Action::Store, "0.5 kg"},
        {"kilograms by their name", Diet(kAlmonds), "1 kilogram", "", Action::Store, "1 kg"},
        {"milligrams", Diet(kAlmonds), "500 mg", "", Action::Store, "500 mg"},
        {"ounces, not the food's ounce of kernels", Diet(kAlmonds), "8 ounces", "", Action::Store, "8 oz"},
        {"pounds", Diet(kAlmonds), "1 lbs", "", Action::Store, "1 lb"},
        {"millilitres for a food with a density", withDensity, "250 ml", "", Action::Store, "250 ml"},
        {"litres for a food with a density", withDensity, "1 litre", "", Action::Store, "1 l"},
        {"millilitres of a food without one name nothing", Diet(kAlmonds), "250 ml", "", Action::Store, "250 ml"},
        {"litres of a food without one are no pounds", Diet(kAlmonds), "1 l", "", Action::Store, "1 l"},
        {"the only measure the unit begins", Diet(kEgg), "2 jum", "", Action::Store, "2 jumbo"},
        {"a unit beginning several waits for a choice", Diet(kTomatoes), "1 cup", "", Action::Choose, ""},
        {"grams' name, never a describing word of a measure (\"cup, ground\")", Diet(kAlmonds), "25 gr", "",
         Action::Store, "25g"},
        {"a word inside a measure's parenthesis begins no measure", Diet(kEgg), "2 eggs", "", Action::Store,
         "2 eggs"},
        {"the food's name after the measure", egg, "1 large egg", "", Action::Store, "1 large"},
        {"the food's name alone is no measure", egg, "2 eggs", "", Action::Store, "2 eggs"},
        {"the food's name after a beginning of one measure", apple, "1 medium apple", "", Action::Store,
         "1 medium (3\" dia)"},
        {"a describing word after a measure's first word begins nothing", greenBeans, "4 pieces", "",
         Action::Store, "4 pieces"},
        {"a measure's words without its comma", onion, "1 cup chopped", "", Action::Store, "1 cup, chopped"},
        {"a measure's words without its comma, in the plural", onion, "2 cups chopped", "", Action::Store,
         "2 cup, chopped"},
        {"the words of another measure with a comma", sweetPotato, "1 cup cubes", "", Action::Store,
         "1 cup, cubes"},
        {"a cup beginning two measures of the onion waits for a choice", onion, "1 cup", "", Action::Choose, ""},
        {"a measure with its parenthesis typed whole", tea, "2 cups (8 fl oz)", "", Action::Store,
         "2 cup (8 fl oz)"},
        {"the measure chosen in the list", Diet(kTomatoes), "1 cup", "cup, chopped or sliced", Action::Store,
         "1 cup, chopped or sliced"},
        {"a unit naming nothing is kept as typed", Diet(kAlmonds), "2 zz", "", Action::Store, "2 zz"},
        {"a formula as typed", Diet(kAlmonds), " =2*3 ", "", Action::Store, "=2*3"},
        {"not known", Diet(kAlmonds), "DK", "", Action::Store, "DK"},
        {"an empty box empties the cell", Diet(kAlmonds), "  ", "", Action::Store, ""},
        {"a bare number in a recipe of weights is grams", Recipe(kEgg, false, false), "250", "", Action::Store,
         "250g"},
        {"a bare number in a new recipe is grams", Recipe(kEgg, false, true), "250", "", Action::Store, "250g"},
        {"a bare number in a recipe of percentages", Recipe(kEgg, true, true), "30", "", Action::Store, "30%"},
        {"a percentage in a recipe of percentages", Recipe(kEgg, true, true), "5%", "", Action::Store, "5%"},
        {"a percentage among weights is refused", Recipe(kEgg, false, false), "5%", "", Action::Refuse, ""},
        {"a percentage in a food record is refused", Diet(kEgg), "5 %", "", Action::Refuse, ""},
        {"grams among percentages are kept", Recipe(kEgg, true, true), "250g", "", Action::Store, "250g"},
    };
}

}  // namespace TypedQuantities
