/*
 * Checks the lines GetWarnings gives for a composition: recorded errors and warnings, allergens
 * and mandatory nutrients without a known value, declared values below the calculated ones, and an
 * energy the components cannot account for. The cases start from a composition whose other values
 * are 0, enable nutrients where the check needs them, and compare the text found under a key.
 * Messages tied to no single nutrient share the key K-1, while the others use K followed by the
 * nutrient's id. Flags and units are changed directly in the fixture's nutrient set, which
 * GoogleTest builds anew for each test, so no case affects another.
 */
#include "nutrition/Composition.h"

#include "CompositionTestSupport.h"
#include "nutrition/Nutrients.h"

#include <gtest/gtest.h>

using namespace CalcFunctions;
using NutritionTest::CompositionFixture;
using NutritionTest::IdValue;

namespace {

const QString kNoNutrientKey = QStringLiteral("K-1");

// The warnings against the real nutrient definitions the build makes; every
// entry starts disabled for the database so that each case enables only the
// nutrients it is about.
class WarningsTest : public CompositionFixture
{
protected:
    void SetUp() override
    {
        // GoogleTest calls only the most derived SetUp, so without this call there would be no
        // catalogue, no current-catalogue scope and no collecting switched on.
        CompositionFixture::SetUp();
        bool quickload = true;
        nuts.Init(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"), quickload);
        for (int16_t i = 0; i < nuts.Count(); ++i)
            nuts.items(i)->IsEnabledForDB = false;
    }
    // The entry is found by its id as text, not by position as in the loop above, and is
    // dereferenced at once, so the id must exist in the loaded definitions.
    void Enable(int32_t id) { nuts.Item(QString::number(id))->IsEnabledForDB = true; }

    // 100 g, so values per 100 g are the values: protein, fat and
    // CarbohydrateSE give 1590 kJ, fibre 40 kJ more.
    static CompositionRef Analysed(float energySE, float fibre, std::initializer_list<IdValue> more = {})
    {
        // At 17 kJ per gram of protein and carbohydrate and 37 per gram of fat this is 170 + 740 +
        // 680 = 1590 kJ; fibre at 8 kJ adds 40 for 5 g.
        CompositionRef c = Make(100, {{3, 10}, {4, 20}, {110, 40}, {26, fibre}, {112, energySE}});
        for (const IdValue& v : more)
            c->SetNutrient(v.first, v.second);
        return c;
    }

    Nutrients nuts;
};

TEST_F(WarningsTest, NothingDoubtfulGivesNoLines)
{
    CompositionRef c = Make(100);
    EXPECT_EQ(c->GetWarnings(&nuts, false).Count(), 0);
}

TEST_F(WarningsTest, WithoutACatalogueThereIsOneErrorLine)
{
    CompositionRef c = Make(100);
    // Even with the label checks asked for, the missing nutrients object is the only thing
    // reported.
    const CompositionWarningLines lines = c->GetWarnings(nullptr, true);
    EXPECT_EQ(lines.Keys(), QStringList{kNoNutrientKey});
    EXPECT_EQ(lines.Item(kNoNutrientKey), QStringLiteral("Error: No nutrients object (CP984)."));
}

TEST_F(WarningsTest, RecordedErrorsComeBeforeWarningsJoinedByBars)
{
    CompositionRef c = Make(100);
    // The warning is recorded before the errors and "first" twice, so the expected text shows that
    // errors lead, keep their order of recording and appear once.
    c->AddWarning(QStringLiteral("Unknown water value"));
    c->AddError(QStringLiteral("first"));
    c->AddError(QStringLiteral("second"));
    c->AddError(QStringLiteral("first"));
    const CompositionWarningLines lines = c->GetWarnings(&nuts, false);
    EXPECT_EQ(lines.Keys(), QStringList{kNoNutrientKey});
    EXPECT_EQ(lines.Item(kNoNutrientKey),
              QStringLiteral("Error: first|Error: second|Warning: Unknown water value"));
}

TEST_F(WarningsTest, OnlyAllergensOfUnknownStatusAreListed)
{
    for (int32_t id : {204, 206, 208, 210})
        Enable(id);
    // Trace and Maybe are known answers about an allergen, so 206 and 208 stay out although they
    // are enabled; only the two unknown ones are named, by LabelName.
    CompositionRef c = Make(100, {{204, kUnknown}, {206, Code::Trace}, {208, Code::Maybe}, {210, kUnknown}});
    const CompositionWarningLines lines = c->GetWarnings(&nuts, true);
    EXPECT_EQ(lines.Item(kNoNutrientKey),
              QStringLiteral("Warning: Unknown status for allergens: ") + nuts.Item(QStringLiteral("204"))->LabelName +
                  QStringLiteral(", ") + nuts.Item(QStringLiteral("210"))->LabelName);
}

TEST_F(WarningsTest, TheLabelChecksNeedALabellingDatabase)
{
    Enable(204);
    CompositionRef c = Make(100, {{204, kUnknown}});
    // The same unknown allergen that gives a line in a labelling database gives none when the
    // second argument is false.
    EXPECT_EQ(c->GetWarnings(&nuts, false).Count(), 0);
}

TEST_F(WarningsTest, MandatoryNutrientsWithoutAValueAreListed)
{
    nuts.Item(QStringLiteral("3"))->IsMandatoryNutrient = true;
    nuts.Item(QStringLiteral("4"))->IsMandatoryNutrient = true;
    nuts.Item(QStringLiteral("5"))->IsMandatoryNutrient = true;
    for (int32_t id : {3, 4, 5})
        Enable(id);
    // A lower bound of 2 counts as having no value, just like unknown, whereas a plain 0 is a
    // value; so 3 and 5 are listed and 4 is not.
    CompositionRef c = Make(100, {{3, ToLowerBound(2)}, {4, 0}, {5, kUnknown}});
    EXPECT_EQ(c->GetWarnings(&nuts, true).Item(kNoNutrientKey),
              QStringLiteral("Warning: Unknown values for mandatory nutrients: ") +
                  nuts.Item(QStringLiteral("3"))->name + QStringLiteral(", ") + nuts.Item(QStringLiteral("5"))->name);
}

struct DeclaredCase {
    const char* name;
    float declared;
    float calculated;
    const char* line;  // empty: no line
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; a failure then shows the case's name instead of its raw bytes.
void PrintTo(const DeclaredCase& c, std::ostream* os) { *os << c.name; }

class DeclaredValueTest : public WarningsTest, public ::testing::WithParamInterface<DeclaredCase> {};

// Sugars (27) are declared; the catalogue calculates them as the sum of the
// single sugars (1057), which glucose (32) alone makes here.
TEST_P(DeclaredValueTest, ACalculatedValueAboveTheDeclaredOneIsAnError)
{
    Enable(27);
    CompositionRef c = Make(100, {{27, GetParam().declared}, {32, GetParam().calculated}});
    const CompositionWarningLines lines = c->GetWarnings(&nuts, true);
    EXPECT_EQ(lines.Item(QStringLiteral("K27")), QString::fromUtf8(GetParam().line));
}

// The tolerance is 5 % of the declared value: for 10 g the limit is 10.5 g, so 10.4 passes and
// 10.6 is an error. Grams turn into kilograms only above 1000, which is why 1500 prints as 1.50 kg
// but 1000 as 1000.00g. An unknown declared value does not excuse the check.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeclaredValueTest,
    ::testing::Values(
        DeclaredCase{"WithinFivePercent", 10, 10.4f, ""},
        DeclaredCase{"AboveFivePercent", 10, 10.6f,
                     "Error: Calculated value for Sugars (10.60g)  > declared value (10.00g) "},
        DeclaredCase{"KilogramsAboveAThousandGrams", 1000, 1500,
                     "Error: Calculated value for Sugars (1.50 kg)  > declared value (1000.00g) "},
        DeclaredCase{"BelowTheDeclared", 10, 4, ""},
        DeclaredCase{"UnknownDeclared", kUnknown, 4,
                     "Error: Calculated value for Sugars (4.00g)  > declared value (Unknown) "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WarningsTest, OtherUnitsFollowTheNumberAfterABlank)
{
    Enable(27);
    nuts.Item(QStringLiteral("27"))->units = QStringLiteral("mg");
    // These are the numbers of the kilogram case, but 1500 mg is not converted to a larger unit.
    CompositionRef c = Make(100, {{27, 1000}, {32, 1500}});
    EXPECT_EQ(c->GetWarnings(&nuts, true).Item(QStringLiteral("K27")),
              QStringLiteral("Error: Calculated value for Sugars (1500.00 mg)  > declared value (1000.00 mg) "));
}

struct EnergyCase {
    const char* name;
    float energySE;
    float fibre;
    std::vector<IdValue> more;
    const char* line;
};

void PrintTo(const EnergyCase& c, std::ostream* os) { *os << c.name; }

class EnergyGapTest : public WarningsTest, public ::testing::WithParamInterface<EnergyCase> {};

TEST_P(EnergyGapTest, AnEnergyTheComponentsCannotExplainIsNamed)
{
    const EnergyCase& p = GetParam();
    CompositionRef c = Analysed(p.energySE, p.fibre);
    // Set after Analysed, these values replace its own, which is how protein becomes unknown in
    // one case.
    for (const IdValue& v : p.more)
        c->SetNutrient(v.first, v.second);
    EXPECT_EQ(c->GetWarnings(&nuts, true).Item(QStringLiteral("K112")), QString::fromUtf8(p.line));
}

// The known components explain 1630 kJ with 5 g of fibre. A gap of exactly 5 kJ is tolerated and
// one of 10 is reported, even when no component is unknown and the list stays empty. With fibre
// unknown the components explain 1590, and the remaining 40 kJ at 8 kJ per gram become the
// estimate of 5.0 g. Unknown protein or unknown energy suppresses the line.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnergyGapTest,
    ::testing::Values(
        EnergyCase{"GapOfTenWithEverythingKnown", 1640, 5, {},
                   "Warning: Energy value (1640kJ)  implies significant amounts of one or more of the following: ."},
        EnergyCase{"GapOfExactlyFive", 1635, 5, {}, ""},
        EnergyCase{"NoGap", 1630, 5, {}, ""},
        EnergyCase{"FibreUnknown", 1630, kUnknown, {},
                   "Warning: Energy value (1630kJ)  implies significant fiber (~5.0g) and/or one or more of the "
                   "following: ."},
        EnergyCase{"UnknownComponentsListed", 1700, 5,
                   {{6, kUnknown}, {124, kUnknown}, {150, kUnknown}, {135, kUnknown}},
                   "Warning: Energy value (1700kJ)  implies significant amounts of one or more of the following: "
                   "Alcohol, Sugar alcohols, Organic acids, Polydextrose."},
        EnergyCase{"ProteinUnknown", 1700, 5, {{3, kUnknown}}, ""},
        EnergyCase{"EnergyUnknown", kUnknown, 5, {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
