// The rules of a typed quantity without a window: what the Quantity cell
// stores for what was typed, what the user is asked to choose, what is
// refused, and the measure list's highlighted row.

#include "grid/rows/QuantityEntry.h"

#include "TypedQuantities.h"

#include <gtest/gtest.h>

namespace {

using Action = QuantityEntry::Action;

using TypedQuantities::Diet;
using TypedQuantities::Recipe;
using TypedQuantities::kAlmonds;
using TypedQuantities::kEgg;
using TypedQuantities::kTomatoes;

TEST(QuantityEntryTest, WhatTheCellStoresForWhatWasTyped)
{
    for (const TypedQuantities::Case& c : TypedQuantities::Cases()) {
        const QuantityEntry::Result result = QuantityEntry::Commit(QString::fromLatin1(c.typed),
                                                                   QString::fromLatin1(c.chosen), c.context);
        EXPECT_EQ(result.action, c.action) << c.why;
        if (c.action == Action::Store)
            EXPECT_EQ(result.text, QString::fromLatin1(c.stored)) << c.why;
        else
            EXPECT_FALSE(result.message.isEmpty()) << c.why;
    }
}

TEST(QuantityEntryTest, TheUserIsToldWhatTheChoiceIsAndWhyAUnitIsKept)
{
    const QuantityEntry::Result choose = QuantityEntry::Commit(QStringLiteral("1 cup"), QString(), Diet(kTomatoes));
    EXPECT_EQ(choose.choices, (QStringList{QStringLiteral("cup cherry tomatoes"), QStringLiteral("cup, chopped or sliced")}));
    EXPECT_TRUE(choose.message.startsWith(QLatin1String("\"cup\" begins more than one measure"))) << choose.message.toStdString();
    const QuantityEntry::Result unknown = QuantityEntry::Commit(QStringLiteral("2 zz"), QString(), Diet(kAlmonds));
    EXPECT_EQ(unknown.message, QStringLiteral("\"zz\" is no measure of this food: the quantity is kept as typed."));
    // "eggs" is a word inside "cup (4.86 large eggs)", "pieces" a describing
    // word of "cup 1/2\" pieces": neither is weighed as that measure, and the
    // user is told so.
    const QuantityEntry::Result eggs = QuantityEntry::Commit(QStringLiteral("2 eggs"), QString(), Diet(kEgg));
    EXPECT_EQ(eggs.message, QStringLiteral("\"eggs\" is no measure of this food: the quantity is kept as typed."));
    const QuantityEntry::Result pieces = QuantityEntry::Commit(
        QStringLiteral("4 pieces"), QString(), Diet({QStringLiteral("cup 1/2\" pieces"), QStringLiteral("beans (4\" long)")}));
    EXPECT_EQ(pieces.text, QStringLiteral("4 pieces"));
    EXPECT_FALSE(pieces.message.isEmpty());
    const QuantityEntry::Result volume = QuantityEntry::Commit(QStringLiteral("1 l"), QString(), Diet(kAlmonds));
    EXPECT_TRUE(volume.message.contains(QLatin1String("has no density"))) << volume.message.toStdString();
    EXPECT_TRUE(QuantityEntry::Commit(QStringLiteral("2 large"), QString(), Diet(kEgg)).message.isEmpty());
}

TEST(QuantityEntryTest, TheListHighlightsTheMeasureEnterStores)
{
    const QStringList shown = {QStringLiteral("cup, ground"), QStringLiteral("almond"), QStringLiteral("g"),
                               QStringLiteral("kg")};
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
        {"who", {QStringLiteral("cup, whole")}, "g", -1},  // a describing word is no beginning
        {"cup who", {QStringLiteral("cup, whole")}, "g", 0},
        {"eggs", {QStringLiteral("cup (4.86 large eggs)")}, "g", -1},
        {"l", {QStringLiteral("lb")}, "g", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuantityEntry::HighlightRow(QString::fromLatin1(c.filter), c.shown, QString::fromLatin1(c.bare)), c.row)
            << "\"" << c.filter << "\"";
}

TEST(QuantityEntryTest, AnInterviewsAmountTakesTheMeasureItsUnitNamesOrTheFoodsOwn)
{
    // A recall's list of milk: its own measures in capitals, then the
    // household measures and "%".
    const QStringList milk = {QStringLiteral("CUP"), QStringLiteral("FL OZ"), QStringLiteral("QUART"),
                              QStringLiteral("tbsp"), QStringLiteral("g"), QStringLiteral("kg"), QStringLiteral("%")};
    const QStringList household = {QStringLiteral("cup"), QStringLiteral("tbsp"), QStringLiteral("g"),
                                   QStringLiteral("%")};
    const QStringList volumes = {QStringLiteral("cup"), QStringLiteral("tbsp"), QStringLiteral("ml")};
    QuantityEntry::Context own;
    own.ownMeasures = {QStringLiteral("fl oz"), QStringLiteral("cup"), QStringLiteral("quart")};
    own.householdVolumes = volumes;
    // Tea: no density, a cup of its own beside the household cup.
    const QStringList tea = {QStringLiteral("CUP (8 FL OZ)"), QStringLiteral("cup"), QStringLiteral("tbsp"),
                             QStringLiteral("g")};
    QuantityEntry::Context teaContext;
    teaContext.ownMeasures = {QStringLiteral("cup (8 fl oz)")};
    teaContext.householdVolumes = volumes;
    QuantityEntry::Context withDefault = own;
    withDefault.defaultMeasure = QStringLiteral("@quart");
    QuantityEntry::Context none;
    none.householdVolumes = volumes;
    QuantityEntry::Context inOunces = none;
    inOunces.defaultMeasure = QStringLiteral("oz");
    QuantityEntry::Context dense = none;
    dense.hasDensity = true;
    QuantityEntry::Context teaWithDensity = teaContext;
    teaWithDensity.hasDensity = true;
    const struct {
        const char* unit;
        QStringList shown;
        QuantityEntry::Context context;
        const char* measure;
    } cases[] = {
        {"cups", milk, own, "CUP"},
        {"grams", milk, own, "g"},
        {"KG", milk, own, "kg"},
        {"oz", milk, own, "oz"},       // a unit every food has, not listed
        {"ml", household, none, ""},   // a volume of a food without a density
        {"ml", household, dense, "ml"},
        {"cup", household, none, "cup"},  // nothing else begins so: as said
        {"cup", tea, teaContext, ""},     // not weighed beside the tea's own cup: a choice
        {"cup", tea, teaWithDensity, "cup"},
        {"tbsp", tea, teaContext, "tbsp"},
        {"c", milk, own, "CUP"},       // the one measure it begins, as the grid takes it
        {"medium", {QStringLiteral("MEDIUM WHOLE"), QStringLiteral("SLICE, MEDIUM"), QStringLiteral("g")}, none,
         "MEDIUM WHOLE"},              // the one that begins with it, not a later word
        {"tablespoon", {QStringLiteral("tbsp"), QStringLiteral("cup")}, none, "tbsp"},
        {"zz", milk, own, ""},
        {"", milk, own, "CUP"},        // the first own measure shown
        {"", milk, withDefault, "QUART"},
        {"", household, none, "g"},    // never the first household measure, never "%"
        {"", household, inOunces, "oz"},  // a default in a unit every food has, as a bare number in the grid
        {"", {QStringLiteral("Serve"), QStringLiteral("g")}, none, "Serve"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuantityEntry::InterviewMeasure(QString::fromLatin1(c.unit), c.shown, c.context),
                  QString::fromLatin1(c.measure))
            << "\"" << c.unit << "\"";
}

TEST(QuantityEntryTest, SameMeasuresAndStandardUnits)
{
    EXPECT_TRUE(QuantityEntry::SameMeasure(QStringLiteral("cups, chopped"), QStringLiteral("Cup, chopped")));
    EXPECT_TRUE(QuantityEntry::SameMeasure(QStringLiteral("slices"), QStringLiteral("slice")));
    EXPECT_TRUE(QuantityEntry::SameMeasure(QStringLiteral("tomatoes"), QStringLiteral("tomato")));
    EXPECT_TRUE(QuantityEntry::SameMeasure(QStringLiteral("berries"), QStringLiteral("berry")));
    EXPECT_TRUE(QuantityEntry::SameMeasure(QStringLiteral("glass"), QStringLiteral("glass")));
    EXPECT_FALSE(QuantityEntry::SameMeasure(QStringLiteral("glass"), QStringLiteral("glas")));
    EXPECT_FALSE(QuantityEntry::SameMeasure(QStringLiteral("cup"), QStringLiteral("cup, ground")));
    EXPECT_EQ(QuantityEntry::StandardUnits(false),
              (QStringList{QStringLiteral("g"), QStringLiteral("kg"), QStringLiteral("mg"), QStringLiteral("oz"),
                           QStringLiteral("lb")}));
    EXPECT_EQ(QuantityEntry::StandardUnits(true).size(), 7);
    EXPECT_EQ(QuantityEntry::StandardUnit(QStringLiteral("Grammes"), false), QStringLiteral("g"));
    EXPECT_EQ(QuantityEntry::StandardUnit(QStringLiteral("millilitres"), false), QString());
    EXPECT_EQ(QuantityEntry::StandardUnit(QStringLiteral("millilitres"), true), QStringLiteral("ml"));
    EXPECT_TRUE(QuantityEntry::ListMatches(QStringLiteral("gra"), QStringLiteral("g")));
    // A kitchen measure is listed for a beginning of its words.
    EXPECT_TRUE(QuantityEntry::ListMatches(QStringLiteral("tablespoon"), QStringLiteral("tbsp")));
    EXPECT_TRUE(QuantityEntry::ListMatches(QStringLiteral("teas"), QStringLiteral("tsp")));
    EXPECT_FALSE(QuantityEntry::ListMatches(QStringLiteral("teas"), QStringLiteral("tbsp")));
    EXPECT_FALSE(QuantityEntry::ListMatches(QStringLiteral("gra"), QStringLiteral("kg")));
    EXPECT_TRUE(QuantityEntry::ListMatches(QStringLiteral("c*p"), QStringLiteral("cup")));
    EXPECT_FALSE(QuantityEntry::ListMatches(QStringLiteral("[2]"), QStringLiteral("[2] pack")));
}

}  // namespace
