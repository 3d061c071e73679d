// One recalculation pass over the rows with no window: the rows resolved,
// the balance a recipe of percentages gives its first row, the total, and
// a background pass giving way. A food source of the test's own gives every
// food 100 g with a stated protein; the figures are worked out by hand.

#include "grid/calculation/FoodItemsRecalcPass.h"

#include "controls/DBCC.h"
#include "data/DBClass.h"
#include "grid/calculation/FoodItemsResolver.h"
#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/InterviewRows.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/FakeCatalogue.h"
#include "platform/GridModel.h"

#include "support/FakeClock.h"
#include "grid/rows/TypedRows.h"

#include <gtest/gtest.h>

namespace FoodItemsRecalcPassTestCases {

using M = FoodItemsModel;
using CalcFunctions::kUnknown;

// Takes typed rows through the two halves of a pass, ResolveRows and then SumTotals, with the real
// resolver between the rows and a scripted food source. Protein depends on the length of a food's
// name, so Flour holds 5 g, Milk 4 g and Egg 3 g per 100 g. Compositions stay in `items` from one
// pass to the next, which is why a test can run several passes and count the lookups. The stop
// counter is shared by the passes of a test too, and has to be set back between them.
constexpr int32_t kProtein = 3;

class FoodItemsRecalcPassTest : public ::testing::Test {
protected:
    // The runtime is reset before anything else is set up, and the rows are cleared so that each
    // test types into an empty grid.
    FoodItemsRecalcPassTest()
    {
        TestSupport::ResetRuntime();
        cells.SetCols(M::kColumnCount);
        TypedRows::Clear(items);
        dbcc.SetDBClass(std::make_shared<DBClass>());
    }
    // The hooks capture the fixture, so the lookup count and the database are those of the running
    // test. A test may copy them and wrap one, as the slow pass does.
    FoodItemsResolver::Hooks ResolverHooks()
    {
        FoodItemsResolver::Hooks hooks;
        hooks.database = [this] { return &dbcc; };
        hooks.lookUp = [this](DBCC&, CompositionRef& c, const FoodItemsResolver::FoodLookup& food,
                              FoodItemsResolver::Resolution&) {
            ++lookups;
            c->SetNutrients2Zero();
            c->SetWeight(100.0f);
            // Every food holds as many grams of protein per 100 g as its name's length.
            c->SetNutrient(kProtein, static_cast<float>(food.name.size()));
            // The values set above are for 100 g; the row's own amount and measure go in here, and
            // Flour at 200 g ends with 10 g of protein.
            c->SetNut(nullptr, food.amount, food.measure, food.freq);
        };
        // The resolver itself is never interrupted, so a stop in these tests comes from the pass's
        // own check alone.
        hooks.mustGiveWay = [] { return false; };
        hooks.scheduleAgain = [] {};
        return hooks;
    }
    FoodItemsRecalcPass Pass()
    {
        FoodItemsRecalcPass::Hooks hooks;
        // The count goes up before it is compared, so `stopAfter` is the number of checks that let
        // the pass go on: with 1 the first check passes and the second stops, with 0 the first one
        // stops.
        hooks.mustStop = [this] { return ++stopChecks > stopAfter; };
        hooks.refreshCell = [this](int32_t row) { refreshed.push_back(row); };
        return FoodItemsRecalcPass(items, resolver, std::move(hooks));
    }
    // Rows as "day|meal|quick code|food|quantity".
    void Rows(const std::vector<const char*>& rows)
    {
        TypedRows::Type(items, {M::kDayCol, M::kMealCol, M::kDescriptionCol, M::kFoodCol, M::kQuantityCol},
                        rows);
        // Without this a row could keep the composition of the food typed there before, and the
        // next pass would not look the new one up.
        items.ForgetCompositions();
    }
    QString Quantity(int32_t row) const { return cells.TextMatrix(row, M::kQuantityCol); }

    NutritionTest::CurrentCatalogueScope catalogue{NutritionTest::FakeCatalogue::EveryStored()};
    GridModel cells;
    FoodItemsModel items{cells};
    InterviewRows interview{items, [] { return false; }};
    DBCC dbcc;
    // Members are built in the order they are declared, so the resolver has to stand below the
    // items and the interview rows it is given.
    FoodItemsResolver resolver{items, interview, ResolverHooks()};
    int lookups = 0;
    int stopChecks = 0;
    // High enough to let a short pass run through; a test lowers it to interrupt one.
    int stopAfter = 1000;
    std::vector<int32_t> refreshed;
};

TEST_F(FoodItemsRecalcPassTest, TheFirstRowTakesTheBalanceOfARecipeOfPercentages)
{
    struct Case {
        const char* why;
        std::vector<const char*> rows;
        const char* first;
    };
    // The first row gets 100 less the other rows' percentages: 100 - 30 - 12.5 = 57.5, and 100 -
    // 30 = 70 where its own 10 % is not counted. One weight among the rows, or no percentage at
    // all, leaves the first quantity as typed.
    const Case cases[] = {
        {"the rest of 100 %", {"||a|Flour|", "||b|Milk|30%", "||c|Egg|12.5%"}, "57.50%"},
        {"a percentage there is replaced", {"||a|Flour|10%", "||b|Milk|30%"}, "70.00%"},
        {"a weight on another row keeps it", {"||a|Flour|", "||b|Milk|30%", "||c|Egg|50 g"}, ""},
        {"a weight on the first row stays", {"||a|Flour|200 g", "||b|Milk|30%"}, "200 g"},
        {"no percentage anywhere", {"||a|Flour|", "||b|Milk|"}, ""},
    };
    for (const Case& c : cases) {
        // The cases share one grid, so each has to replace the rows of the last: an egg row left
        // from the first case would take 12.5 off the 70 expected in the second.
        Rows(c.rows);
        ASSERT_TRUE(Pass().ResolveRows(items.UsedRowCount(), false)) << c.why;
        EXPECT_EQ(Quantity(1), QString::fromLatin1(c.first)) << c.why;
    }
}

TEST_F(FoodItemsRecalcPassTest, EveryRowIsResolvedOnceAndAnEmptiedRowLosesItsValues)
{
    Rows({"||a|Flour|200 g", "||b|Milk|50 g"});
    ASSERT_TRUE(Pass().ResolveRows(items.UsedRowCount(), false));
    EXPECT_EQ(lookups, 2);
    // Nothing has changed since the first pass, so both rows still hold a composition and the food
    // source is not asked again.
    ASSERT_TRUE(Pass().ResolveRows(items.UsedRowCount(), false));
    EXPECT_EQ(lookups, 2) << "rows keep their compositions";
    ASSERT_NE(items.Composition(2), nullptr);
    items.SetText(2, M::kDescriptionCol, QString());
    items.SetText(2, M::kFoodCol, QString());
    items.SetText(2, M::kQuantityCol, QString());
    // Text further down leaves the emptied row as a gap among the used rows and not as their end,
    // so the pass still comes to it.
    items.SetText(3, M::kNoteCol, QStringLiteral("kept"));
    ASSERT_TRUE(Pass().ResolveRows(items.UsedRowCount(), false));
    EXPECT_EQ(items.Composition(2), nullptr);
    // Losing its composition also marks the row as changed, which is how its cells come to be
    // drawn again.
    EXPECT_TRUE(items.IsChanged(2));
}

TEST_F(FoodItemsRecalcPassTest, ASlowPassTellsItsProgressAboutOnceASecond)
{
    TestSupport::FakeClock clock;
    // Ten foods, each taking 0.4 s to look up: the clock passes a second
    // during the third lookup and again during the sixth and the ninth.
    Rows({"||a|A|1 g", "||b|B|1 g", "||c|C|1 g", "||d|D|1 g", "||e|E|1 g", "||f|F|1 g", "||g|G|1 g",
          "||h|H|1 g", "||i|I|1 g", "||j|J|1 g"});
    FoodItemsResolver::Hooks slow = ResolverHooks();
    auto lookUp = slow.lookUp;
    // The first lookup is copied into the new one, since assigning to the hook replaces the
    // function it came from.
    slow.lookUp = [&clock, lookUp](DBCC& db, CompositionRef& c, const FoodItemsResolver::FoodLookup& food,
                                   FoodItemsResolver::Resolution& resolution) {
        // The time moves only here. The interval runs from the last report: after three lookups
        // 1.2 s have gone and the pass speaks, after five only 0.8 s more, and after six another
        // 1.2 s.
        clock.Advance(0.4);
        lookUp(db, c, food, resolution);
    };
    // The fixture's resolver already holds the quick lookup, so the slow one needs a resolver of
    // its own over the same rows.
    FoodItemsResolver slowResolver{items, interview, slow};
    QStringList said;
    FoodItemsRecalcPass::Hooks hooks;
    hooks.mustStop = [] { return false; };
    hooks.status = [&said](const QString& text) { said.append(text); };
    FoodItemsRecalcPass pass(items, slowResolver, std::move(hooks));
    const int32_t used = items.UsedRowCount();
    ASSERT_TRUE(pass.ResolveRows(used, false));
    // Ten foods and the header row, row 0, make 11; this is the number the percentages below are
    // divided by.
    ASSERT_EQ(used, 11);
    // Told before rows 4, 7 and 10: 400/11, 700/11 and 1000/11 per cent, rounded.
    EXPECT_EQ(said, (QStringList{QStringLiteral("Recalculating (36%)..."), QStringLiteral("Recalculating (64%)..."),
                                 QStringLiteral("Recalculating (91%)...")}));
}

TEST_F(FoodItemsRecalcPassTest, TheTotalAveragesTheDaysOfAFoodRecord)
{
    // Day 1: 200 g flour (5 g per 100 g: 10 g); day 2: 100 g milk (4 g) and 50 g egg (1.5 g).
    Rows({"Day 1||||", "||a|Flour|200 g", "Day 2||||", "||b|Milk|100 g", "||c|Egg|50 g"});
    ASSERT_TRUE(Pass().ResolveRows(items.UsedRowCount(), false));
    // The four ones describe a single cell, which does not count as a selection, so all the rows
    // are summed.
    const FoodItemsRecalcPass::Totals totals =
        Pass().SumTotals(FoodItemsTotals::RowsToSum(cells.Rows(), 1, 1, 1, 1), false);
    ASSERT_NE(totals.analysis, nullptr);
    // The headings give the number of days, and both the weight and the nutrients are divided by
    // it.
    EXPECT_EQ(totals.dayCount, 2);
    EXPECT_FALSE(totals.isSelection);
    EXPECT_FLOAT_EQ(totals.analysis->Weight(), 175.0f) << "350 g over two days";
    EXPECT_FLOAT_EQ(totals.analysis->nutrient(kProtein), 7.75f) << "15.5 g over two days";
}

TEST_F(FoodItemsRecalcPassTest, AReferenceRowIsResolvedAgainButAddsNothingToTheTotal)
{
    // The group's rows are summed themselves: the row that refers to them would count them twice.
    Rows({"||a|Flour|200 g", "||b|=[A]|50 g"});
    // The tags go in after Rows, which types no time column. Row 2 gets a clock time so that it
    // stands outside the group it refers to.
    items.SetText(1, M::kTimeCol, QStringLiteral("[A]"));
    items.SetText(2, M::kTimeCol, QStringLiteral("12:00"));
    ASSERT_TRUE(Pass().ResolveRows(items.UsedRowCount(), false));
    const FoodItemsRecalcPass::Totals totals =
        Pass().SumTotals(FoodItemsTotals::RowsToSum(cells.Rows(), 1, 1, 1, 1), false);
    ASSERT_NE(totals.analysis, nullptr);
    // Only the flour counts. Adding the reference row would give 250 g and 12.5 g of protein.
    EXPECT_FLOAT_EQ(totals.analysis->Weight(), 200.0f);
    EXPECT_FLOAT_EQ(totals.analysis->nutrient(kProtein), 10.0f);
    ASSERT_NE(items.Composition(2), nullptr);
    EXPECT_FLOAT_EQ(items.Composition(2)->nutrient(kProtein), 2.5f) << "a quarter of the group's 10 g";
    EXPECT_NE(std::find(refreshed.begin(), refreshed.end(), 2), refreshed.end()) << "its cell drawn again";
}

TEST_F(FoodItemsRecalcPassTest, ABackgroundPassStopsWhereTheUserInterrupts)
{
    Rows({"||a|Flour|200 g", "||b|Milk|50 g", "||c|Egg|50 g"});
    // The check after row 1 is the first and lets the pass go on; the one after row 2 is the
    // second and stops it, so row 3 is never looked up.
    stopAfter = 1;
    EXPECT_FALSE(Pass().ResolveRows(items.UsedRowCount(), true));
    EXPECT_EQ(lookups, 2) << "stopped after the second row";
    EXPECT_EQ(items.Composition(3), nullptr);
    // The counter still holds the checks of the pass before. With no check allowed, the sum stops
    // at once and hands back no analysis in place of a partial one.
    stopChecks = 0;
    stopAfter = 0;
    const FoodItemsRecalcPass::Totals totals =
        Pass().SumTotals(FoodItemsTotals::RowsToSum(cells.Rows(), 1, 1, 1, 1), true);
    EXPECT_EQ(totals.analysis, nullptr);
    stopChecks = 0;
    stopAfter = 1000;
    EXPECT_TRUE(Pass().ResolveRows(items.UsedRowCount(), false)) << "a foreground pass never stops";
    // Rows 1 and 2 kept what the interrupted pass gave them, so only the egg is looked up now.
    EXPECT_EQ(lookups, 3);
}

TEST_F(FoodItemsRecalcPassTest, TheChangedRowsAreTakenOnceAndManyPauseTheEditing)
{
    struct Case {
        const char* why;
        std::vector<int32_t> marked;
        int32_t usedRows;
        std::vector<int32_t> redrawn;
        bool pause;
    };
    // Five rows are the first number that pauses the editing. With 8 used rows the last one drawn
    // can be row 7, so row 9 drops out.
    const Case cases[] = {
        {"none changed", {}, 8, {}, false},
        {"in row order, the header row never", {5, 0, 2}, 8, {2, 5}, false},
        {"four are drawn as the user types", {1, 2, 3, 4}, 8, {1, 2, 3, 4}, false},
        {"a fifth pauses the editing", {1, 2, 3, 4, 5}, 8, {1, 2, 3, 4, 5}, true},
        {"rows past the used ones are not drawn", {2, 9}, 8, {2}, false},
    };
    for (const Case& c : cases) {
        for (const int32_t row : c.marked)
            items.MarkChanged(row);
        const FoodItemsRecalcPass::Redraw redraw = FoodItemsRecalcPass::TakeChangedRows(items, c.usedRows);
        EXPECT_EQ(redraw.rows, c.redrawn) << c.why;
        EXPECT_EQ(redraw.pauseEditing, c.pause) << c.why;
        // The marks are cleared on rows that were not handed out as well, such as the header row;
        // one left standing would turn up in the next case.
        for (int32_t row = 0; row < items.RowCount(); ++row)
            EXPECT_FALSE(items.IsChanged(row)) << c.why << ", row " << row;
    }
}

// A known percentage has two decimals even where the second is zero, and an unknown one gives an
// empty text, not a number.
TEST_F(FoodItemsRecalcPassTest, PercentText)
{
    EXPECT_EQ(FoodItemsRecalcPass::PercentText(62.5f), QStringLiteral("62.50%"));
    EXPECT_EQ(FoodItemsRecalcPass::PercentText(kUnknown), QString());
}

}  // namespace FoodItemsRecalcPassTestCases
