/*
 * Checks nutrients that are worked out from stored ones: a test fills a few ids in a vector of
 * unknowns, then reads a derived id through GetNutrientValue and compares it with a result worked
 * by hand. The fixture makes a fake catalogue current, and tests may still add or disable
 * nutrients in it before reading. An input left unfilled is unknown, so it either turns the result
 * into unknown or a lower bound, or is skipped, depending on the formula. Some tests also pass a
 * NutrientDeps record and check which stored ids went into a result. The last test runs without a
 * catalogue to show which readings depend on it.
 */
#include "nutrition/CalcFunctions.h"

#include "FakeCatalogue.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace CalcFunctions;
using NutritionTest::CurrentCatalogueScope;
using NutritionTest::FakeCatalogue;

namespace {

// Used both as an index into the vector and as an argument of the catalogue scope, so the two must
// keep naming the same stored entry.
constexpr int32_t kCHO = 5;

std::vector<float> UnknownVector()
{
    // The index is the stored id, 0 to 300. The entries start as unknown and not as 0, because 0
    // would count as a known amount.
    return std::vector<float>(301, kUnknown);
}

// Holds the catalogue by shared pointer next to its scope, so a test can change the catalogue
// after SetUp and have the next reading follow the change.
class DerivedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        catalogue = std::make_shared<FakeCatalogue>();
        catalogue->AddAllStored();
        for (int32_t id = 204; id <= 230; id += 2)
            catalogue->Add(id, 2);  // allergens: presence flags
        // The flag marks 1016 as a ratio, which is what IsRatioNutrient reports for it further
        // down.
        catalogue->Add(1016, 1, true);
        catalogue->SetDefaultEnergy(1);
        scope = std::make_unique<CurrentCatalogueScope>(catalogue, 1, kCHO);
        v = UnknownVector();
    }
    // Gives up the scope as soon as the test ends, before the members it was built from are
    // destroyed.
    void TearDown() override { scope.reset(); }

    float Read(int32_t id) const { return GetNutrientValue(v, id); }

    std::shared_ptr<FakeCatalogue> catalogue;
    std::unique_ptr<CurrentCatalogueScope> scope;
    std::vector<float> v;
};

// Protein 10, fat 5, sugars 20, starch 10, fibre 3, alcohol unknown, total
// energy (id 1, the database's energy) 1000 kJ. The expected values are
// worked from the formulas by hand:
//   1006 = 10 x 17 = 170, 1007 = 5 x 37 = 185, 1008 = 20 x 16 + 10 x 17 = 490,
//   1009 = unknown x 29 = unknown, 1125 = 0 (energy is id 1, without fibre),
//   1071 = 170 + 185 + 490 + unknown + 0 = at least 845 (-877),
//   1010 = 1000 - (at least 845) = at least 155 (-187),
//   ratios: 17 %, 18.5 %, 49 %, unknown, at least 15.5 % (-47.5),
//   1047 = 170 + 185 + unknown(110) x 17 + 3 x 8 = at least 379 (-411),
//   1053 = 170 + 185 + 320 + 170 = 845 (unknown optional terms skipped),
//   1051 = 845 + 24 = 869, 1066 = 1000 + 24 = 1024, 1005 = 1000 / 4.186,
//   1049 = 20 + 10 = 30, 1058 = 30 + C(unknowns) = 30,
//   1060 = unknown weight - ... = unknown, 1110 = unknown(110) - 20 = unknown.
struct DerivedCase {
    // One derived id with its expected coded value. A tolerance of 0 selects the float-equality
    // check; any other value is an absolute margin.
    int32_t id;
    float expected;
    float tolerance;
};

void PrintTo(const DerivedCase& c, std::ostream* os) { *os << "id " << c.id; }

// The parameter comes in through WithParamInterface because DerivedTest is already a GoogleTest
// fixture; TestWithParam would bring in a second Test base.
class EnergyAndCarbohydrateTest : public DerivedTest, public ::testing::WithParamInterface<DerivedCase> {};

TEST_P(EnergyAndCarbohydrateTest, FollowsTheFormula)
{
    // Id 6, alcohol, is deliberately absent here: it stays unknown, which is why 1009 is unknown
    // and 1071 and 1010 are only bounds.
    v[3] = 10;
    v[4] = 5;
    v[27] = 20;
    v[28] = 10;
    v[26] = 3;
    v[1] = 1000;
    const DerivedCase& c = GetParam();
    if (c.tolerance == 0)
        EXPECT_FLOAT_EQ(Read(c.id), c.expected);
    else
        EXPECT_NEAR(Read(c.id), c.expected, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Formulas, EnergyAndCarbohydrateTest,
    ::testing::Values(DerivedCase{1006, 170, 0}, DerivedCase{1007, 185, 0}, DerivedCase{1008, 490, 0},
                      DerivedCase{1009, -32, 0}, DerivedCase{1125, 0, 0}, DerivedCase{1071, -877, 0},
                      DerivedCase{1010, -187, 0}, DerivedCase{1011, 17, 0}, DerivedCase{1012, 18.5f, 0},
                      DerivedCase{1013, 49, 0}, DerivedCase{1014, -32, 0}, DerivedCase{1015, -47.5f, 1e-3f},
                      DerivedCase{1047, -411, 0}, DerivedCase{1053, 845, 0}, DerivedCase{1051, 869, 0},
                      DerivedCase{1066, 1024, 0}, DerivedCase{1005, 1000.0f / 4.186f, 0},
                      DerivedCase{1049, 30, 0}, DerivedCase{1058, 30, 0}, DerivedCase{1060, -32, 0},
                      DerivedCase{1110, -32, 0}));

// The energy from carbohydrate where starch is not known in full: the
// available carbohydrate (entry 5, else carbohydrate by difference less
// dietary fibre) stands in, sugars at 16 kJ/g and the rest at 17, worked by
// hand for each case; where both sugars and starch are known they count.
struct CarbohydrateCase {
    const char* name;
    float sugars, starch, available, byDifference, fibre;
    float energy;  // 1008, kJ
};

void PrintTo(const CarbohydrateCase& c, std::ostream* os) { *os << c.name; }

class CarbohydrateEnergyTest : public DerivedTest, public ::testing::WithParamInterface<CarbohydrateCase> {};

TEST_P(CarbohydrateEnergyTest, StarchUnknownTakesTheAvailableCarbohydrate)
{
    const CarbohydrateCase& c = GetParam();
    // The ids are sugars 27, starch 28, available carbohydrate 5, carbohydrate by difference 68
    // and fibre 26. All five are written, so a kUnknown in a row is a deliberate part of the case.
    v[27] = c.sugars;
    v[28] = c.starch;
    v[5] = c.available;
    v[68] = c.byDifference;
    v[26] = c.fibre;
    EXPECT_FLOAT_EQ(Read(1008), c.energy);
}

// The 99s in the first row would give 20 x 16 + 79 x 17 = 1663 if they were used, so 490 proves
// that known sugars and starch come first. A starch known only as "at least 2" counts as unknown:
// 40 - 3 - 20 leaves 17, and 320 + 289 = 609. Sugars of 50 are capped at the carbohydrate's 40.
// Unknown fibre takes nothing off. The test names come from the index because GoogleTest does not
// allow spaces or punctuation in them.
INSTANTIATE_TEST_SUITE_P(
    Cases, CarbohydrateEnergyTest,
    ::testing::Values(
        CarbohydrateCase{"sugars and starch known: 20 x 16 + 10 x 17", 20, 10, 99, 99, 3, 490},
        CarbohydrateCase{"starch unknown: 20 x 16 + (40 - 3 - 20) x 17", 20, kUnknown, kUnknown, 40, 3, 609},
        CarbohydrateCase{"starch known in part: the same", 20, ToLowerBound(2), kUnknown, 40, 3, 609},
        CarbohydrateCase{"the available carbohydrate first: 20 x 16 + 10 x 17", 20, kUnknown, 30, 40, 3, 490},
        CarbohydrateCase{"sugars unknown too: 40 x 17, fibre unknown", kUnknown, kUnknown, kUnknown, 40, kUnknown, 680},
        CarbohydrateCase{"sugars beyond the carbohydrate: 40 x 16", 50, kUnknown, kUnknown, 40, 0, 640},
        CarbohydrateCase{"no carbohydrate: at least 20 x 16", 20, kUnknown, kUnknown, kUnknown, 3, ToLowerBound(320)}),
    [](const ::testing::TestParamInfo<CarbohydrateCase>& info) { return "Case" + std::to_string(info.index); });

// The shares of energy of a food whose carbohydrate is known by difference
// only add up: protein 10 g, fat 5 g, carbohydrate 40 g of which fibre 3 g
// and sugars 20 g, no alcohol, 1000 kJ: 17 + 18.5 + 60.9 + 0 + 3.6 = 100 %.
TEST_F(DerivedTest, TheSharesOfEnergyOfACarbohydrateByDifferenceAddUp)
{
    v[3] = 10;
    v[4] = 5;
    v[27] = 20;
    v[68] = 40;
    v[26] = 3;
    // Alcohol is set to a known 0. Left unknown, it would turn the remainder into a bound, and the
    // shares could not be added as plain numbers.
    v[6] = 0;
    v[1] = 1000;
    // The carbohydrate share is 609 of 1000 kJ, from 20 x 16 + 17 x 17, and the remainder is 1000
    // - 170 - 185 - 609 = 36 kJ, so 3.6 %.
    const struct {
        int32_t id;
        float share;
    } shares[] = {{1011, 17}, {1012, 18.5f}, {1013, 60.9f}, {1014, 0}, {1015, 3.6f}};
    float sum = 0;
    for (const auto& s : shares) {
        EXPECT_NEAR(Read(s.id), s.share, 1e-3f) << s.id;
        sum += Read(s.id);
    }
    EXPECT_NEAR(sum, 100, 1e-3f);
}

TEST_F(DerivedTest, IdsNeitherStoredNorDerivedReadUnknown)
{
    // With every entry set to 1, an unknown result cannot come from a missing input. Id 300 is a
    // valid index of the vector and still reads as unknown.
    v.assign(v.size(), 1.0f);
    for (int32_t id : {500, 300, 999, 1026, 1200, 4999})
        EXPECT_FLOAT_EQ(Read(id), -32) << id;
}

TEST_F(DerivedTest, ADisabledStoredNutrientReadsUnknownAndIsNotRecorded)
{
    v[3] = 10;
    // The 10 stays in the vector; disabling the id hides it from the reading and also keeps it out
    // of the record.
    catalogue->SetEnabled(3, false);
    NutrientDeps deps;
    EXPECT_FLOAT_EQ(GetNutrientValueDeps(v, 3, &deps), -32);
    EXPECT_EQ(deps.Count(), 0);
}

TEST_F(DerivedTest, TheRecordHoldsTheStoredInputsOfADerivedValue)
{
    v[3] = 10;
    v[1] = 1000;
    NutrientDeps deps;
    GetNutrientValueDeps(v, 1011, &deps);
    // The share is 10 x 17 out of 1000 kJ. Only the two stored ids are recorded, not the derived
    // energy that stands between them.
    EXPECT_EQ(deps.Count(), 2);
    EXPECT_TRUE(deps.Exists(3));
    EXPECT_TRUE(deps.Exists(1));
}

TEST_F(DerivedTest, EnergyFromOthersIsZeroWhenTheComponentsExceedTheTotal)
{
    v[3] = 10;
    v[4] = 5;
    v[27] = 20;
    v[28] = 10;
    v[6] = 0;
    v[26] = 3;
    v[1] = 100;
    // The components come to 845 kJ, and 100 - 845 is negative, so the remainder is held at 0.
    EXPECT_FLOAT_EQ(Read(1010), 0);
    // 845 kJ of components against 100 kJ of energy: the ratios are off.
    EXPECT_FALSE(EnergyRatiosValid(v));
    EXPECT_FLOAT_EQ(Read(1011), -32);
}

TEST_F(DerivedTest, ProximatesCountAlcoholOnlyWhenKnown)
{
    v[3] = 10;
    v[4] = 5;
    v[110] = 30;
    v[7] = 50;
    v[26] = 3;
    NutrientDeps deps;
    // 10 + 5 + 30 + 50 + 3 = 98. The unknown alcohol is left out of the sum and of the record, and
    // does not turn the total into a bound.
    EXPECT_FLOAT_EQ(GetNutrientValueDeps(v, 1000, &deps), 98);
    EXPECT_FALSE(deps.Exists(6));
    v[6] = 2;
    // Emptied so that the next checks see only the ids of the second reading, in which the known
    // alcohol raises the sum to 100.
    deps.RemoveAll();
    EXPECT_FLOAT_EQ(GetNutrientValueDeps(v, 1000, &deps), 100);
    EXPECT_TRUE(deps.Exists(6));
}

TEST_F(DerivedTest, PolyolStatementComparesWithAShareOfTheWeight)
{
    // The other ids are set to 0 first, since an unknown among them would make the sum a bound and
    // blur the comparison with the weight.
    for (int32_t id : {122, 124, 135, 128, 125, 126, 127, 129})
        v[static_cast<size_t>(id)] = 0;
    v[0] = 100;
    v[122] = 30;
    EXPECT_FLOAT_EQ(Read(1077), -1);  // 30 is at least a quarter of 100
    v[122] = ToLowerBound(20);
    EXPECT_FLOAT_EQ(Read(1077), -32);  // at least 20: cannot say No
    v[122] = 20;
    EXPECT_FLOAT_EQ(Read(1077), -2);
    v[0] = kUnknown;
    EXPECT_FLOAT_EQ(Read(1077), -1);  // no weight: every sum passes
}

TEST_F(DerivedTest, Statement1079WithoutTheSecondPolyolsIsNo)
{
    for (int32_t id : {125, 126, 127, 129})
        v[static_cast<size_t>(id)] = 0;
    v[0] = 100;
    v[122] = 50;
    v[124] = 0;
    v[135] = 0;
    v[128] = 0;
    // 50 g in id 122 alone does not satisfy this statement while the others are 0. Once 122 is
    // unknown the answer has to be unknown as well, not No.
    EXPECT_FLOAT_EQ(Read(1079), -2);
    v[122] = kUnknown;
    EXPECT_FLOAT_EQ(Read(1079), -32);
}

TEST_F(DerivedTest, GlycemicIndexLevelsUseTheirCutOffs)
{
    v[kCHO] = 50;
    // 45 of the 50 g are assigned, so only a tenth is left over and the index can be graded.
    v[159] = 45;  // 10 % of the carbohydrate unassigned
    struct Case {
        int32_t id;
        float gi;
        float level;
    };
    // The codes go from -16 to -18 as the index rises. For 1101 the value 54.9 still belongs to
    // the lowest level and 58.3 to the highest, while for 1102 the middle level already includes
    // both 55 and 70.
    for (const Case& c : {Case{1101, 58.2f, -17}, Case{1101, 58.3f, -18}, Case{1101, 54.91f, -17},
                          Case{1101, 54.9f, -16}, Case{1102, 70, -17}, Case{1102, 55, -17},
                          Case{1102, 54.99f, -16}}) {
        v[70] = c.gi;
        EXPECT_FLOAT_EQ(Read(c.id), c.level) << c.id << " at " << c.gi;
    }
    v[70] = kUnknown;
    EXPECT_FLOAT_EQ(Read(1101), -32);
}

TEST_F(DerivedTest, NoAssignedCarbohydrateMeansNoGlycemicIndex)
{
    v[kCHO] = 50;
    v[159] = 0;
    v[70] = 60;
    // None of the 50 g is assigned, so the unassigned share is 100 %, and 1097 stays unknown
    // although an index of 60 is stored.
    EXPECT_FLOAT_EQ(Read(1094), 100);
    EXPECT_FLOAT_EQ(Read(1097), -32);
}

TEST_F(DerivedTest, AllergenSumsFollowThePresenceFamily)
{
    // With every allergen at No the sum is No. A single Yes or Trace then decides the result,
    // because No is neutral when values are added.
    for (int32_t id = 204; id <= 230; id += 2)
        v[static_cast<size_t>(id)] = -2;
    EXPECT_FLOAT_EQ(Read(1121), -2);
    v[216] = -1;
    EXPECT_FLOAT_EQ(Read(1121), -1);
    v[216] = -4;
    EXPECT_FLOAT_EQ(Read(1121), -4);
    EXPECT_FLOAT_EQ(Read(1120), -2);  // 216 is not a gluten cereal
}

TEST_F(DerivedTest, SuitabilitySumsStartFromYes)
{
    // These ids are added with kind 4, not the 2 of the allergens, and hold suitability words: all
    // suitable gives -11, and one -12 among them makes the whole list -12.
    for (int32_t id : {240, 241, 242}) {
        catalogue->Add(id, 4);
        v[static_cast<size_t>(id)] = -11;
    }
    const std::array<int32_t, 3> ids{240, 241, 242};
    float r = 0;
    SumList(r, v, ids, nullptr);
    EXPECT_FLOAT_EQ(r, -11);
    v[241] = -12;
    SumList(r, v, ids, nullptr);
    EXPECT_FLOAT_EQ(r, -12);
}

TEST_F(DerivedTest, ADisabledIdSpoilsAListSumAndEmptiesTheRecord)
{
    for (int32_t id = 204; id <= 230; id += 2)
        v[static_cast<size_t>(id)] = -2;
    catalogue->SetEnabled(210, false);
    NutrientDeps deps;
    // An entry from earlier use is put in first. After the failed sum the record is empty, so this
    // id is removed along with those of the sum.
    deps.Add(7);
    EXPECT_FLOAT_EQ(GetNutrientValueDeps(v, 1120, &deps), -32);
    EXPECT_EQ(deps.Count(), 0);
}

TEST_F(DerivedTest, FattyAcidSumsAndRatios)
{
    // Thirteen ids from 71 to 83 at 1 each make the sum 13.
    for (int32_t id = 71; id <= 83; ++id)
        v[static_cast<size_t>(id)] = 1;
    EXPECT_FLOAT_EQ(Read(1031), 13);
    // The sum is 2 + 3 + 5 = 10. The ratios are percentages: 3 of 10 is 30, and 5 against 2 is
    // 250.
    v[8] = 2;
    v[9] = 3;
    v[10] = 5;
    EXPECT_FLOAT_EQ(Read(1024), 10);
    EXPECT_FLOAT_EQ(Read(1016), 30);
    EXPECT_FLOAT_EQ(Read(1019), 250);
    v[97] = 1;
    v[101] = 0;
    v[104] = 0;
    v[105] = 0;
    EXPECT_FLOAT_EQ(Read(1038), 0.15f);  // the default factor of alpha-linolenic acid
}

TEST_F(DerivedTest, RatioNutrientsComeFromTheCatalogue)
{
    EXPECT_TRUE(IsRatioNutrient(1016));
    EXPECT_FALSE(IsRatioNutrient(3));
    // An id the catalogue does not hold is answered with false, not with an error.
    EXPECT_FALSE(IsRatioNutrient(4321));  // not in the catalogue
}

TEST_F(DerivedTest, AVectorInAVariantReadsTheSame)
{
    // The variant has to hold a list of floats: 10 x 17 gives 170 as with a plain vector, while a
    // variant holding a number raises KvError.
    QList<float> list(301, kUnknown);
    list[3] = 10;
    EXPECT_FLOAT_EQ(GetNutrientValueV(QVariant::fromValue(list), 1006), 170);
    EXPECT_THROW(GetNutrientValueV(QVariant(5), 3), KvError);
}

TEST(DerivedWithoutCatalogue, StoredIdsReadAndCatalogueFormulasAreUnknown)
{
    TestSupport::ResetRuntime();
    // A precondition of the whole test: with a catalogue left over from elsewhere, the readings
    // below would mean nothing, so it stops here.
    ASSERT_EQ(CurrentNutrients(), nullptr);
    std::vector<float> v(301, kUnknown);
    v[3] = 10;
    v[1] = 1000;
    EXPECT_FLOAT_EQ(GetNutrientValue(v, 3), 10);
    EXPECT_FLOAT_EQ(GetNutrientValue(v, 1006), 170);
    EXPECT_FLOAT_EQ(GetNutrientValue(v, 1008), -32);
    // Protein and energy are both filled in and 1006 works, yet the share is unknown: this formula
    // needs the catalogue.
    EXPECT_FLOAT_EQ(GetNutrientValue(v, 1011), -32);
    EXPECT_FLOAT_EQ(GetNutrientValue(v, 1121), -32);
    EXPECT_FALSE(IsRatioNutrient(1016));
}

}  // namespace
