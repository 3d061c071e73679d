/*
 * Checks how `nutrient` entries compare, how they are shared and which caption they choose, on
 * entries built in memory without a database. Most tests start from default entries, change a few
 * members and ask IsEqual() for the verdict; the caption test runs a table of names and short
 * texts through DisplayName().
 */
#include "nutrition/nutrient.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The two entries are separate objects, so a member left without an initial value could differ
// between them and make the last check fail.
TEST(Nutrient, AFreshEntryIsEmptyAndEqualToAnother)
{
    const nutrient a;
    const nutrient b;
    EXPECT_EQ(a.ID, 0);
    EXPECT_TRUE(a.name.isEmpty());
    EXPECT_FALSE(a.IsEnabledForDB);
    EXPECT_FALSE(a.isallergen);
    EXPECT_TRUE(a.IsEqual(b));
}

TEST(Nutrient, NamesCompareWithCase)
{
    nutrient a;
    nutrient b;
    a.name = QStringLiteral("Iron");
    b.name = QStringLiteral("iron");
    EXPECT_FALSE(a.IsEqual(b));
}

// The two factors lie far apart, so equality here cannot come from a rounding tolerance.
TEST(Nutrient, TheUSDAConversionFactorIsNotPartOfTheIdentity)
{
    nutrient a;
    nutrient b;
    a.USDANutrientComnversionFactor = 0.01f;
    b.USDANutrientComnversionFactor = -32;
    EXPECT_TRUE(a.IsEqual(b));
}

TEST(Nutrient, EveryOtherFieldCounts)
{
    const nutrient base;
    std::vector<std::function<void(nutrient&)>> changes = {
        [](nutrient& n) { n.CalcNutID = 1057; },       [](nutrient& n) { n.AnzfaRDI = 1; },
        [](nutrient& n) { n.LabelDisplayOrder = 3; },  [](nutrient& n) { n.IsPublished = true; },
        [](nutrient& n) { n.LabelStatement = "x"; },   [](nutrient& n) { n.ANZFALabelMinValue2 = 0.1f; },
        [](nutrient& n) { n.Datatype = 2; },           [](nutrient& n) { n.USDANutrientNumber = 303; }};
    // Each change is applied to a new copy of the base. If changes piled up on one copy, the first
    // difference would hide a later field that IsEqual() overlooks. The printed index leads back
    // to the list, counted from 0: index 4 is LabelStatement. A change must set a value other than
    // the default, or it tests nothing.
    for (size_t i = 0; i < changes.size(); ++i) {
        nutrient changed = base;
        changes[i](changed);
        EXPECT_FALSE(base.IsEqual(changed)) << i;
    }
}

TEST(Nutrient, AssertIsSameChangesNothing)
{
    nutrient a;
    nutrient b;
    a.ID = 3;
    a.name = QStringLiteral("Protein");
    b.ID = 4;
    b.LabelDisplayOrder = -1;
    // The entries differ in ID, name and LabelDisplayOrder, so copying a value from one to the
    // other in either direction would show against these snapshots.
    const nutrient a0 = a;
    const nutrient b0 = b;
    a.AssertIsSame(b);
    EXPECT_TRUE(a.IsEqual(a0));
    EXPECT_TRUE(b.IsEqual(b0));
}

TEST(Nutrient, EntriesAreSharedByReference)
{
    NutrientRef entry = std::make_shared<nutrient>();
    NutrientRef holder = entry;
    entry->ShowInSummaryView = true;
    EXPECT_TRUE(holder->ShowInSummaryView);
}

// A caption shows the short text where it reads as the name or whole words
// of it, and the name where the short text is the catalogue's shorthand.
TEST(Nutrient, ACaptionNamesTheEntryWhereItsShortTextIsShorthand)
{
    // The rows mark the limits of the rule. "Protein" is shown for "Kj from protein" because it
    // matches a whole word whatever its case, and it keeps its own spelling. "Thre" stops inside
    // "Threonine" and gives way to the name. "B12" is a whole word of "Vitamin B12" and still
    // gives way, so matching a word alone is not enough.
    const struct {
        const char* why;
        const char* name;
        const char* shortText;
        const char* shown;
    } cases[] = {
        {"a fatty acid's code", "F18D2N6 linoleic", "F18D2N6", "F18D2N6 linoleic"},
        {"a code in other letter case", "F18D3N3 linolenic (ALA)", "f18d3n3", "F18D3N3 linolenic (ALA)"},
        {"a word that begins the name", "Fat content", "Fat", "Fat"},
        {"the last word of the name", "Kj from protein", "Protein", "Protein"},
        {"a short name of its own", "Vitamin C", "Vit.C", "Vitamin C"},
        {"a code that is a word of the name", "Vitamin B12", "B12", "Vitamin B12"},
        {"an acronym that ends the name", "Folate,total DFE", "DFE", "Folate,total DFE"},
        {"a cut word", "Threonine", "Thre", "Threonine"},
        {"a cut word of two", "Aspartic acid", "Asp", "Aspartic acid"},
        {"cut words run together", "Vit A - retinol activity eq", "VitA.Ret.Act.Eq", "Vit A - retinol activity eq"},
        {"words of the name joined otherwise", "Total dietary fibre - Prosky,1984", "Fibre-Prosky",
         "Total dietary fibre - Prosky,1984"},
        {"a name that is a code, a short name in words", "SG", "Density", "Density"},
        {"a name of words run together, a short name in words", "EnergyNoDF", "Energy", "Energy"},
        {"a short text that holds the name", "Protein", "Protein (g)", "Protein (g)"},
        {"the whole name, no word after it", "F18D2N6", "F18D2N6", "F18D2N6"},
        {"the name in other letter case", "Dry weight", "Dry Weight", "Dry Weight"},
        {"no short text", "F18D2N6 linoleic", "", "F18D2N6 linoleic"},
        {"no name", "", "Thre", "Thre"},
    };
    for (const auto& c : cases) {
        // The short text goes in as an argument and only the name is set, so the caption cannot
        // draw on the entry's ShortName.
        nutrient n;
        n.name = QString::fromLatin1(c.name);
        EXPECT_EQ(n.DisplayName(QString::fromLatin1(c.shortText)), QString::fromLatin1(c.shown)) << c.why;
    }
}

}  // namespace
