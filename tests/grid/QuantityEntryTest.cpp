// The rules of a typed quantity without a window: what the Quantity cell
// stores for what was typed, what the user is asked to choose, what is
// refused, and the measure list's highlighted row.

#include "grid/QuantityEntry.h"

#include <gtest/gtest.h>

namespace {

using Action = QuantityEntry::Action;

// The sample's almonds, eggs and tomatoes as a food record's measure list
// offers them (own measures first, no household measure enabled).
const QStringList kAlmonds = {QStringLiteral("almond"),        QStringLiteral("cup, ground"),
                              QStringLiteral("cup, sliced"),   QStringLiteral("cup, slivered"),
                              QStringLiteral("cup, whole"),    QStringLiteral("oz (23 whole kernels)")};
// "large" also occurs within two other measures here, so "2 large" tests that an exact name wins
// over them.
const QStringList kEgg = {QStringLiteral("cup (4.86 large eggs)"), QStringLiteral("extra large"),
                          QStringLiteral("jumbo"), QStringLiteral("large"), QStringLiteral("medium"),
                          QStringLiteral("small")};
// Two of these measures begin with "cup", which makes "1 cup" ambiguous for the tests of the
// choice.
const QStringList kTomatoes = {QStringLiteral("cherry"), QStringLiteral("cup cherry tomatoes"),
                               QStringLiteral("cup, chopped or sliced"), QStringLiteral("Italian tomato")};

// Density and default measure stay unset, so a bare number falls back to grams unless a test adds
// something.
QuantityEntry::Context Diet(const QStringList& measures)
{
    QuantityEntry::Context context;
    context.measures = measures;
    context.isDietDocument = true;
    return context;
}

// The percent sign joins the measures as their last entry. The tests use three pairs of flags:
// neither for a recipe of weights, allowed only for a new recipe, and both for a recipe of
// percentages.
QuantityEntry::Context Recipe(const QStringList& measures, bool percentOnly, bool percentAllowed)
{
    QuantityEntry::Context context;
    context.measures = measures + QStringList{QuantityEntry::kPercent};
    context.isPercentOnly = percentOnly;
    context.isPercentAllowed = percentAllowed;
    return context;
}

TEST(QuantityEntryTest, WhatTheCellStoresForWhatWasTyped)
{
    // Only the density differs from the plain almonds. The stored text of "250 ml" is the same in
    // both cases; what changes is whether the unit is recognised.
    QuantityEntry::Context withDensity = Diet(kAlmonds);
    withDensity.hasDensity = true;
    QuantityEntry::Context withDefault = Diet(kEgg);
    // The capital is deliberate: the stored text must take the spelling of the measure list, so
    // "2" becomes "2 large".
    withDefault.defaultMeasure = QStringLiteral("Large");
    // With no default measure set, a serve in the list takes the bare number ahead of grams: "2"
    // is stored as "2 Serve", where the same eggs without it turn "250" into "250g".
    QuantityEntry::Context withServe = Diet(QStringList{QStringLiteral("Serve")} + kEgg);
    // The chosen text is empty until the user has picked a measure from the list, and the stored
    // text is compared only when the action is Store. Grams and percent are written without a
    // space, as in "25g" and "5%", and other units with one, as in "8 oz".
    const struct {
        const char* why;
        QuantityEntry::Context context;
        const char* typed;
        const char* chosen;
        Action action;
        const char* stored;
    } cases[] = {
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
        {"grams' name and a word of a measure begin alike", Diet(kAlmonds), "25 gr", "", Action::Choose, ""},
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
    for (const auto& c : cases) {
        // A full unit name is settled before beginnings are compared. So "25 g" is grams although
        // "ground" begins with g, but "25 gr" is only a beginning, shared by "grams" and "ground",
        // and asks for a choice. Likewise "8 ounces" is the standard ounce and not "oz (23 whole
        // kernels)".
        const QuantityEntry::Result result = QuantityEntry::Commit(QString::fromLatin1(c.typed),
                                                                   QString::fromLatin1(c.chosen), c.context);
        EXPECT_EQ(result.action, c.action) << c.why;
        // What is not stored must come with a message, since the user has to choose or type again.
        // The EXPECT macros of googletest are built to stand as one statement, so this if and else
        // work without braces.
        if (c.action == Action::Store)
            EXPECT_EQ(result.text, QString::fromLatin1(c.stored)) << c.why;
        else
            EXPECT_FALSE(result.message.isEmpty()) << c.why;
    }
}

TEST(QuantityEntryTest, TheUserIsToldWhatTheChoiceIsAndWhyAUnitIsKept)
{
    // The choices are the full measure names in the order of the food's list, so that one can be
    // passed back as the chosen text of a second Commit.
    const QuantityEntry::Result choose = QuantityEntry::Commit(QStringLiteral("1 cup"), QString(), Diet(kTomatoes));
    EXPECT_EQ(choose.choices, (QStringList{QStringLiteral("cup cherry tomatoes"), QStringLiteral("cup, chopped or sliced")}));
    EXPECT_TRUE(choose.message.startsWith(QLatin1String("\"cup\" begins more than one measure"))) << choose.message.toStdString();
    // A message does not mean refusal: "2 zz" is stored as typed and the message says why it was
    // not matched.
    const QuantityEntry::Result unknown = QuantityEntry::Commit(QStringLiteral("2 zz"), QString(), Diet(kAlmonds));
    EXPECT_EQ(unknown.message, QStringLiteral("\"zz\" is no measure of this food: the quantity is kept as typed."));
    // The litre is kept as typed too, but for another reason, so its message must speak of the
    // density and not call the unit unknown.
    const QuantityEntry::Result volume = QuantityEntry::Commit(QStringLiteral("1 l"), QString(), Diet(kAlmonds));
    EXPECT_TRUE(volume.message.contains(QLatin1String("has no density"))) << volume.message.toStdString();
    // An ordinary match gives no message.
    EXPECT_TRUE(QuantityEntry::Commit(QStringLiteral("2 large"), QString(), Diet(kEgg)).message.isEmpty());
}

TEST(QuantityEntryTest, TheListHighlightsTheMeasureEnterStores)
{
    // The grams are not in the first row, so a result of 2 shows that the row was found by its
    // name.
    const QStringList shown = {QStringLiteral("cup, ground"), QStringLiteral("almond"), QStringLiteral("g"),
                               QStringLiteral("kg")};
    // The filter is the typed unit and bare the measure a number alone would take, which counts
    // only when the filter is empty. The result -1 highlights nothing: "cup" with two candidates
    // would ask for a choice, and "l" must not point at "lb", as Enter does not store pounds for
    // it. With nothing typed and no bare measure the first row is taken.
    const struct {
        const char* filter;
        QStringList shown;
        const char* bare;
        int row;
    } cases[] = {
        {"", shown, "g", 2},
        {"", shown, "", 0},
        {"", shown, "Serve", -1},
        {"g", shown, "g", 2},
        {"grams", {QStringLiteral("g")}, "g", 0},
        {"almonds", shown, "g", 1},
        {"cup", {QStringLiteral("cup cherry tomatoes"), QStringLiteral("cup, chopped or sliced")}, "g", -1},
        {"cups", {QStringLiteral("cup")}, "g", 0},
        {"who", {QStringLiteral("cup, whole")}, "g", 0},
        {"l", {QStringLiteral("lb")}, "g", -1},
    };
    // The filter is quoted in the failure text because several cases have an empty one.
    for (const auto& c : cases)
        EXPECT_EQ(QuantityEntry::HighlightRow(QString::fromLatin1(c.filter), c.shown, QString::fromLatin1(c.bare)), c.row)
            << "\"" << c.filter << "\"";
}

TEST(QuantityEntryTest, SameMeasuresAndStandardUnits)
{
    // Case is ignored, and the plural is recognised in the word before the comma and not just at
    // the end of the text.
    EXPECT_TRUE(QuantityEntry::SameMeasure(QStringLiteral("cups, chopped"), QStringLiteral("Cup, chopped")));
    EXPECT_TRUE(QuantityEntry::SameMeasure(QStringLiteral("slices"), QStringLiteral("slice")));
    EXPECT_TRUE(QuantityEntry::SameMeasure(QStringLiteral("tomatoes"), QStringLiteral("tomato")));
    EXPECT_TRUE(QuantityEntry::SameMeasure(QStringLiteral("berries"), QStringLiteral("berry")));
    EXPECT_TRUE(QuantityEntry::SameMeasure(QStringLiteral("glass"), QStringLiteral("glass")));
    // A double s is no plural ending, so "glass" must not be cut down to "glas".
    EXPECT_FALSE(QuantityEntry::SameMeasure(QStringLiteral("glass"), QStringLiteral("glas")));
    // Measures are compared whole; one that merely begins the other is different.
    EXPECT_FALSE(QuantityEntry::SameMeasure(QStringLiteral("cup"), QStringLiteral("cup, ground")));
    EXPECT_EQ(QuantityEntry::StandardUnits(false),
              (QStringList{QStringLiteral("g"), QStringLiteral("kg"), QStringLiteral("mg"), QStringLiteral("oz"),
                           QStringLiteral("lb")}));
    // The density adds two units of volume to the five of weight.
    EXPECT_EQ(QuantityEntry::StandardUnits(true).size(), 7);
    EXPECT_EQ(QuantityEntry::StandardUnit(QStringLiteral("Grammes"), false), QStringLiteral("g"));
    // Without a density a unit of volume is no standard unit, and the empty result says so.
    EXPECT_EQ(QuantityEntry::StandardUnit(QStringLiteral("millilitres"), false), QString());
    EXPECT_EQ(QuantityEntry::StandardUnit(QStringLiteral("millilitres"), true), QStringLiteral("ml"));
    // The filter is compared with the unit's full name as well as its symbol, from the start of
    // the name: "gra" begins "grams" but only occurs inside "kilograms".
    EXPECT_TRUE(QuantityEntry::ListMatches(QStringLiteral("gra"), QStringLiteral("g")));
    EXPECT_FALSE(QuantityEntry::ListMatches(QStringLiteral("gra"), QStringLiteral("kg")));
    // The filter is a pattern in which an asterisk stands for what lies between, so "c*p" finds
    // "cup". Brackets are not taken literally either, which is why "[2]" does not find a text
    // starting with those characters.
    EXPECT_TRUE(QuantityEntry::ListMatches(QStringLiteral("c*p"), QStringLiteral("cup")));
    EXPECT_FALSE(QuantityEntry::ListMatches(QStringLiteral("[2]"), QStringLiteral("[2] pack")));
}

}  // namespace
