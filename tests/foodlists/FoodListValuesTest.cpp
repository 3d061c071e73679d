// The first food search list's value columns and the chosen food: the
// cells of the detailed list, the bases of NutrientValue, and what the list
// answers with no current row.

#include "FoodListFixture.h"
#include "TestFoodsSource.h"

#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"

namespace {

// Checks the value cells of the detailed food list and what the list answers about a chosen food
// and about no food. Before each test the fixture writes a small foods source into the suite's
// database and adds three foods from it. A test then searches with an empty filter, which lists
// all three, and reads grid cells or moves the current row and asks the list. Mode and nutrient
// are set before the search, so that the search fills the rows with them in force.
constexpr int32_t kFoodsSource = 302;

class FoodListValuesTest : public TestSupport::FoodListFixtureOf<FoodList>
{
protected:
    static void SetUpTestSuite() { OpenSuiteDatabase(TestSupport::NutrientColumnsDatabase(QStringLiteral("foodlist-values"))); }
    void SetUp() override
    {
        FoodListFixtureOf<FoodList>::SetUp();
        const int32_t energy = dbcc->Nutrients()->DefaultEnergyForDB()->ID;
        // If the source cannot be written, SetUp returns here and adds no foods that would point
        // at it.
        ASSERT_NO_FATAL_FAILURE(TestSupport::WriteTestFoodsSource(QStringLiteral("foodlist-values"), kFoodsSource, energy));
        // Counted up before use, so the keys are 302:1 for Cheese, 302:2 for Tea and 302:3 for
        // Water.
        int32_t foodId = 0;
        for (const char* name : {"Cheese", "Tea", "Water"})
            Add(QString::fromUtf8(name), QStringLiteral("%1:%2").arg(kFoodsSource).arg(++foodId), kDataSourceFood);
        window->show();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the source is removed only after the fixture that used it has been
        // torn down.
        FoodListFixtureOf<FoodList>::TearDown();
        TestSupport::RemoveTestFoodsSource();
    }
    QStringList Cells(int32_t row)
    {
        QStringList texts;
        // Both ends are included. The tests expect three texts with the per 100 g value at index
        // 0, so the columns between these two constants must stay adjacent and in this order.
        for (int32_t col = FoodList::kColPer100g; col <= FoodList::kColPer100gDW; ++col)
            texts.append(Grid().TextMatrix(row, col));
        return texts;
    }
};

TEST_F(FoodListValuesTest, NoNutrientShowsAQuestionMarkInEveryValueCell)
{
    ASSERT_EQ(list->nutrient(), QStringLiteral("-1"));
    list->SetMode(1);
    Search(QString());
    // Asserted before the loop, so that grid rows 1 to 3 are known to exist; row 0 is the header.
    ASSERT_EQ(Names(), (QStringList{"Cheese", "Tea", "Water"}));
    for (int32_t row = 1; row <= 3; ++row)
        EXPECT_EQ(Cells(row), (QStringList{"?", "?", "?"})) << row;
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("FoodListDetailed"));
}

TEST_F(FoodListValuesTest, AChosenNutrientFillsTheShownRows)
{
    list->SetMode(1);
    list->Setnutrient(QString::number(TestSupport::kTestFoodsProtein));
    Search(QString());
    // The three rows cover a stored amount shown with two decimals, a trace, and a food without a
    // value, which stays a question mark and does not turn into zero.
    EXPECT_EQ(Cells(1)[0], QStringLiteral("1.50"));
    EXPECT_EQ(Cells(2)[0], QStringLiteral("Trace"));
    EXPECT_EQ(Cells(3)[0], QStringLiteral("?"));
    // Text that is no number ends in error 13, and the next check shows that the nutrient chosen
    // before survives the failed call.
    EXPECT_EQ(TestSupport::ErrorOf([this] { list->Setnutrient(QStringLiteral("protein")); }), 13);
    EXPECT_EQ(list->nutrient(), QString::number(TestSupport::kTestFoodsProtein));
}

struct BasisCase {
    const char* basis;
    double value;
};

class FoodListBasis : public FoodListValuesTest, public ::testing::WithParamInterface<BasisCase> {};

TEST_P(FoodListBasis, TheChosenFoodOnABasis)
{
    Search(QString());
    // List indexes count from 1 as grid rows do, so this is Cheese.
    list->SetListIndex(1);
    EXPECT_DOUBLE_EQ(list->NutrientValue(TestSupport::kTestFoodsProtein, QString::fromLatin1(GetParam().basis)),
                     GetParam().value)
        << GetParam().basis;
}

// 1.5 has an exact binary form, so the float literals compare equal as doubles. A basis the list
// does not know, or an empty one, gives 0, which differs from the -32 given when no row is
// current.
INSTANTIATE_TEST_SUITE_P(Cheese, FoodListBasis,
                         ::testing::Values(BasisCase{"Per100g", 1.5f}, BasisCase{"PerDay", 1.5f},
                                           BasisCase{"per100g", 1.5f}, BasisCase{"Total", 1.5f},
                                           BasisCase{"kg", 0}, BasisCase{"", 0}));

TEST_F(FoodListValuesTest, TheChosenFoodsFacts)
{
    Search(QString());
    list->SetListIndex(1);
    EXPECT_TRUE(list->IsLiquid());
    EXPECT_TRUE(list->IsServes());
    EXPECT_NE(list->IList(), nullptr);
    // Only rules out the answer for no current row; the amount itself is left open.
    EXPECT_NE(list->NutrientValue(TestSupport::kTestFoodsProtein, QStringLiteral("1MJ")), -32);
    // Tea is the counterexample: both answers must follow the current row.
    list->SetListIndex(2);
    EXPECT_FALSE(list->IsLiquid());
    EXPECT_FALSE(list->IsServes());
}

TEST_F(FoodListValuesTest, NoCurrentRowIsNoFood)
{
    Search(QString());
    // Index 0 leaves the list without a current row, though the search has filled it.
    list->SetListIndex(0);
    EXPECT_EQ(list->NutrientDerivation(TestSupport::kTestFoodsProtein), 4);
    EXPECT_FALSE(list->IsLiquid());
    EXPECT_FALSE(list->IsServes());
    EXPECT_EQ(list->IList(), nullptr);
    EXPECT_EQ(list->NutrientValue(TestSupport::kTestFoodsProtein, QStringLiteral("Per100g")), -32);
    // Without a row this basis does not return -32 as Per100g does; the call ends in ProcessEnded.
    EXPECT_THROW(list->NutrientValue(TestSupport::kTestFoodsProtein, QStringLiteral("EERM")),
                 TestSupport::ProcessEnded);
}

TEST_F(FoodListValuesTest, TheValueColumnsEdgesFollowTheBorder)
{
    list->SetMode(1);
    // Set explicitly, so the edges are first measured from a known state. The border then moves
    // both edges by 1, and the width of the three columns stays the same.
    list->SetIsShowBorder(false);
    const int32_t left = list->NutrientColLeft();
    const int32_t right = list->NutrientColRight();
    EXPECT_EQ(left, FoodList::kNameColWidth + FoodList::kSourceColWidth);
    EXPECT_EQ(right, left + 3 * FoodList::kValueColWidth);
    list->SetIsShowBorder(true);
    EXPECT_EQ(list->NutrientColLeft(), left + 1);
    EXPECT_EQ(list->NutrientColRight(), right + 1);
}

}  // namespace
