// The food-items grid's recalculation of the food record of its benchmark
// stays the same to the bit: every row's composition and the analysis of a
// first (every row resolved) and a later pass (nothing to resolve), summed
// into checksums that were recorded from the grid as it was first written.
// A faster recalculation must give exactly these numbers.

#include "data/DataSources.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/GeneratedFoodRecord.h"
#include "support/TestEnvironment.h"
#include "support/ValueChecksum.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using TestSupport::ValueChecksum;

class FooditemsArrayChecksumTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
    void TearDown() override
    {
        record.reset();
        DataSources::SetFolders(nullptr);
        NutrientDefinitions::SetPath(QString());
        SetCurrentNutrients(nullptr);
        TestSupport::ResetRuntime();
    }

    std::unique_ptr<TestSupport::GeneratedFoodRecord::Record> record;
};

TEST_F(FooditemsArrayChecksumTest, RecalculatedFoodRecordGivesTheRecordedValues)
{
    record = std::make_unique<TestSupport::GeneratedFoodRecord::Record>();
    FooditemsArray& grid = *record->grid;
    grid.Refresh2(true, true);
    ValueChecksum rows;
    for (const CompositionRef& row : record->grid->RowCompositions())
        if (row)
            rows.Add(row->Nutrients());
    ValueChecksum analyses;
    const Composition::ValueArray cold = grid.CalculatedAnalysis()->Nutrients();
    analyses.Add(cold);
    grid.RecalcAnalysis(false);
    const Composition::ValueArray warm = grid.CalculatedAnalysis()->Nutrients();
    analyses.Add(warm);
    EXPECT_EQ(cold, warm);
    EXPECT_FLOAT_EQ(grid.CalculatedAnalysis()->Weight(), 199000.0f);
    EXPECT_EQ(rows.Text(), "aaaa77ba7d150925");
    EXPECT_EQ(analyses.Text(), "88c6ed506d0011a1");
}

}  // namespace
