// The totals of the food items with no window: the rows an analysis sums,
// and the sum over the rows' compositions with a food record's day and meal
// subtotals and its average day, checked against sums worked out by hand.
// A GridModel of the test's own holds the cells; every stored nutrient is an
// amount, of which the rows give the weight and protein.

#include "grid/calculation/FoodItemsTotals.h"
#include "grid/rows/FoodItemsModel.h"
#include "nutrition/FakeCatalogue.h"
#include "nutrition/IList.h"
#include "platform/GridModel.h"

#include <gtest/gtest.h>

namespace {

using M = FoodItemsModel;
using T = FoodItemsTotals;

// The nutrient id under which Rows stores a row's last part and from which the tests read the sum
// back.
constexpr int32_t kSummedProtein = 3;

class FoodItemsTotalsTest : public ::testing::Test {
protected:
    // Ten rows are the header and rows 1 to 9. The compositions are matched to the rows here so
    // that Rows has a slot to fill for each of them.
    FoodItemsTotalsTest()
    {
        TestSupport::ResetRuntime();
        cells.SetCols(M::kColumnCount);
        items.SetRowCount(10);
        items.MatchCompositionsToRows();
    }
    // Rows from row 1 as "day|meal|quick code|grams|protein"; a row without
    // grams has no composition.
    void Rows(std::initializer_list<const char*> rows)
    {
        // Parts missing at the end of a text read as empty, because value() returns an empty
        // string past the end of the list. "Mon||" is thus a full heading row.
        int32_t row = 1;
        for (const char* text : rows) {
            const QStringList parts = QString::fromUtf8(text).split(QLatin1Char('|'));
            items.SetText(row, M::kDayCol, parts.value(0));
            items.SetText(row, M::kMealCol, parts.value(1));
            items.SetText(row, M::kDescriptionCol, parts.value(2));
            // Without grams neither the food name nor the slot is written, so whatever the row
            // held before stays there. A test that fills the rows twice has to clear them in
            // between.
            if (!parts.value(3).isEmpty()) {
                items.SetText(row, M::kFoodCol, QStringLiteral("Food %1").arg(row));
                auto c = std::make_shared<Composition>();
                // Zeroing comes first, as it would otherwise wipe the weight and protein set below
                // it.
                c->SetNutrients2Zero();
                c->SetWeight(parts.value(3).toFloat());
                c->SetNutrient(kSummedProtein, parts.value(4).toFloat());
                items.CompositionSlot(row) = c;
            }
            ++row;
        }
    }
    // The sum of every row as the grid walks them: headings, then the rest.
    CompositionRef Sum(int32_t* days = nullptr)
    {
        // One FoodItemsTotals takes the rows in order from top to bottom, since a heading governs
        // the rows after it. TakeHeading returns true for a row it has dealt with as a heading,
        // and only the other rows go to Add. Finish comes last and returns the total.
        T totals(items);
        for (int32_t row = 1; row < cells.Rows(); ++row) {
            if (!totals.TakeHeading(row))
                totals.Add(row);
        }
        if (days)
            *days = totals.DayCount();
        return totals.Finish();
    }

    // Members are built in this order and destroyed in reverse, so the catalogue is in place
    // before the model exists and outlasts the compositions it holds.
    NutritionTest::CurrentCatalogueScope catalogue{NutritionTest::FakeCatalogue::EveryStored()};
    GridModel cells;
    FoodItemsModel items{cells};
};

// A day heading typed with no food under it, in the middle and at the end:
// both are named, and the average day is the foods' sum over all four days,
// as the stored document's calculation divides it.
TEST_F(FoodItemsTotalsTest, ADayWithNoFoodsIsNamedAndCountsInTheAverage)
{
    // Rows 1, 4, 5 and 7 are the headings. The protein is 21 g over four days, 5.25 g, and the
    // weight 210 g over four, 52.5 g; dividing by the two days with foods would give 10.5 g and
    // 105 g.
    Rows({"Monday||||", "|||100|10", "|||50|5", "Tuesday||||", "Wednesday||||", "|||60|6", "Thursday||||"});
    T totals(items);
    for (int32_t row = 1; row < cells.Rows(); ++row)
        if (!totals.TakeHeading(row))
            totals.Add(row);
    const CompositionRef sum = totals.Finish();
    EXPECT_EQ(totals.DayCount(), 4);
    EXPECT_EQ(totals.DaysWithoutFoods(), (QStringList{QStringLiteral("Tuesday"), QStringLiteral("Thursday")}));
    EXPECT_FLOAT_EQ(sum->nutrient(kSummedProtein), (10.0f + 5.0f + 6.0f) / 4.0f);
    EXPECT_FLOAT_EQ(sum->Weight(), (100.0f + 50.0f + 60.0f) / 4.0f);
}

// RowsToSum takes the row count with the header, so 10 rows end at row 9. The two ends of a
// selection may come in either order: rows 5 to 3 give 3 to 5. A selection that doesn't span the
// whole row falls back to every row, and one starting at the header is cut to start at row 1.
TEST_F(FoodItemsTotalsTest, AnAnalysisSumsEveryRowOrTheWholeRowsSelected)
{
    struct Case {
        const char* why;
        int32_t row, rowSel, col, colSel;
        int32_t first, last;
        bool isSelection;
    };
    const Case cases[] = {
        {"one cell: every row", 3, 3, M::kFoodCol, M::kFoodCol, 1, 9, false},
        {"whole rows, bottom to top", 5, 3, M::kNutrientCol, 0, 3, 5, true},
        {"from Day to Note spans whole rows", 2, 4, M::kDayCol, M::kNoteCol, 2, 4, true},
        {"from Meal on is no whole row", 2, 4, M::kMealCol, M::kNutrientCol, 1, 9, false},
        {"up to Freq is no whole row", 2, 4, M::kDayCol, M::kFreqCol, 1, 9, false},
        {"the header row is never summed", 0, 2, 0, M::kNutrientCol, 1, 2, true},
    };
    for (const Case& c : cases) {
        const T::Rows rows = T::RowsToSum(10, c.row, c.rowSel, c.col, c.colSel);
        EXPECT_EQ(rows.first, c.first) << c.why;
        EXPECT_EQ(rows.last, c.last) << c.why;
        EXPECT_EQ(rows.isSelection, c.isSelection) << c.why;
    }
}

TEST_F(FoodItemsTotalsTest, TheTotalIsTheHandSumOfTheRowsThatCount)
{
    struct Case {
        const char* why;
        bool dayShown;
        std::initializer_list<const char*> rows;
        float weight;
        float protein;
        int32_t days;
    };
    // The dash before B marks it as an ingredient of A, whose 100 g already contain its 40 g;
    // adding both would give 140 g.
    const Case cases[] = {
        {"a recipe: 100 g with 10 g and 50 g with 5 g", true, {"|||100|10", "|||50|5"}, 150.0f, 15.0f, 0},
        {"an ingredient is part of the food above it", true, {"||A|100|10", "||-B|40|4"}, 100.0f, 10.0f, 0},
        {"a row without a composition adds nothing", true, {"|||100|10", "|||", "|||20|2"}, 120.0f, 12.0f, 0},
        // Mon: breakfast 100 g + lunch 200 g; Tue: 300 g. (300 + 300) / 2 days.
        {"a food record is an average day",
         true,
         {"Mon||", "|Breakfast|", "|||100|10", "|Lunch|", "|||200|20", "Tue||", "|||300|30"},
         300.0f,
         30.0f,
         2},
        {"with the Day column hidden the days are no headings and the total is all of them",
         false,
         {"Mon||", "|Breakfast|", "|||100|10", "|Lunch|", "|||200|20", "Tue||", "|||300|30"},
         600.0f,
         60.0f,
         0},
    };
    for (const Case& c : cases) {
        // Shrinking to the header and growing again empties the rows of the case before, and the
        // compositions are dropped with them. Otherwise the 40 g of the second case would still be
        // in row 2 when the third case leaves that row without grams.
        items.SetRowCount(1);
        items.SetRowCount(10);
        items.ForgetCompositions();
        // Set for each case, as the hidden state would carry over to the next one.
        cells.SetColHidden(M::kDayCol, !c.dayShown);
        Rows(c.rows);
        // Starts at a count no case expects, so that a count left unwritten can't pass for 0.
        int32_t days = -1;
        const CompositionRef total = Sum(&days);
        EXPECT_FLOAT_EQ(total->Weight(), c.weight) << c.why;
        EXPECT_FLOAT_EQ(total->nutrient(kSummedProtein), c.protein) << c.why;
        EXPECT_EQ(days, c.days) << c.why;
    }
}

TEST_F(FoodItemsTotalsTest, EachHeadingHoldsTheSubtotalOfTheRowsUnderIt)
{
    Rows({"Mon|Breakfast|", "|||100|10", "|Lunch|", "|||200|20", "Tue||", "|||300|30"});
    // Run for its side effect: the walk stores a labelled subtotal in the composition slot of each
    // heading row, which Rows left empty.
    Sum();
    struct Expected {
        int32_t row;
        const char* label;
        float weight;
    };
    // The day and its first meal on one row: the row holds the meal's subtotal, which goes into the day's.
    const Expected headings[] = {{1, "Breakfast", 100.0f}, {3, "Lunch", 200.0f}, {5, "Tue", 300.0f}};
    for (const Expected& e : headings) {
        const CompositionRef c = items.Composition(e.row);
        // An assertion that ends the test, because the lines below dereference the composition.
        ASSERT_TRUE(c) << e.label;
        EXPECT_EQ(c->Label(), QString::fromUtf8(e.label));
        EXPECT_FLOAT_EQ(c->Weight(), e.weight) << e.label;
    }
}

// Summing changes the ingredient type in the row's own composition, not in a copy. Both rows start
// as sub-recipes and only row 1 has the compound flag, so row 2 shows that the flag decides.
TEST_F(FoodItemsTotalsTest, ACompoundRowsSubRecipeCountsAsMadeFromItsIngredients)
{
    Rows({"|||100|10", "|||50|5"});
    items.SetText(1, M::kCompoundCol, QStringLiteral("TRUE"));
    items.Composition(1)->IList()->SetIngredientType(IList::kSubRecipe);
    items.Composition(2)->IList()->SetIngredientType(IList::kSubRecipe);
    Sum();
    EXPECT_EQ(items.Composition(1)->IList()->IngredientType(), IList::kCompoundFromIngredients);
    EXPECT_EQ(items.Composition(2)->IList()->IngredientType(), IList::kSubRecipe) << "not a compound row";
}

// A sum over empty rows is still a composition, with a weight of 0 and not a null pointer. The
// derivation of its nutrients is what tells it from a real sum that happens to be zero.
TEST_F(FoodItemsTotalsTest, ATotalOfNoRowsSaysItSummedNone)
{
    const CompositionRef none = Sum();
    EXPECT_FLOAT_EQ(none->Weight(), 0.0f);
    EXPECT_EQ(none->NutrientDerivation(kSummedProtein), 3);
    Rows({"|||100|10"});
    EXPECT_EQ(Sum()->NutrientDerivation(kSummedProtein), Derivation::Sum);
}

}  // namespace

namespace FoodItemsTotalsInfoCases {

TEST(FoodItemsTotalsInfo, TheInformationLineCountsTheRowsAndDays)
{
    struct Case {
        const char* why;
        int32_t cursorRow, usedRows;
        bool dayShown;
        int32_t dayCount;
        const char* said;
        const char* text;
        QStringList daysWithoutFoods = {};
    };
    // The used rows include the header, so 5 reads as 4 rows. A cursor beyond them raises the
    // total to its own row, and a cursor of -1 reads as 0. With the Day column shown, a day count
    // of 0 still reads as one day.
    const Case cases[] = {
        {"the cursor's row of the rows in use", 2, 5, false, 0, "", "2 of 4 rows."},
        {"what is said of the row follows", 2, 5, false, 0, "Tea: no such food", "2 of 4 rows. Tea: no such food"},
        {"the row typed on below the last counts", 6, 5, false, 0, "", "6 of 6 rows."},
        {"no cursor row", -1, 1, false, 0, "", "0 of 0 rows."},
        {"a record without day headings spans a day", 1, 3, true, 0, "", "1 of 2 rows (1 Day)."},
        {"days in the plural", 3, 9, true, 3, "", "3 of 8 rows (3 Days)."},
        {"a day with no foods is named", 3, 9, true, 7, "", "3 of 8 rows (7 Days, no foods on Wednesday).",
         {QStringLiteral("Wednesday")}},
        {"each day with no foods, before what is said", 3, 9, true, 7, "Tea: no such food",
         "3 of 8 rows (7 Days, no foods on Tuesday, Sunday). Tea: no such food",
         {QStringLiteral("Tuesday"), QStringLiteral("Sunday")}},
        {"no day named when the Day column is hidden", 2, 5, false, 0, "", "2 of 4 rows.", {QStringLiteral("Monday")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FoodItemsTotals::RowsInfoText(c.cursorRow, c.usedRows, c.dayShown, c.dayCount, QStringLiteral("Day"),
                                                QString::fromLatin1(c.said), c.daysWithoutFoods),
                  QString::fromLatin1(c.text))
            << c.why;
}

}  // namespace FoodItemsTotalsInfoCases
