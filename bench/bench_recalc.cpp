// The food-items grid's recalculation of a food record of 2,000 rows, each
// row a food of a food source of fixed cost (a stored 100 g composition
// scaled to the row's quantity):
//
//   BM_ColdPass   every row resolved, then summed into the analysis
//   BM_WarmPass   a pass after an edit of none of the rows: nothing to
//                 resolve, the rows summed into the analysis
//   BM_PlainSum   the same 2,000 row compositions summed with
//                 Composition::Add into one composition directly, which
//                 is then freed (a pass frees the analysis it replaces)
//
// Goal: a warm pass within 2x of the plain sum, the median of the rounds'
// paired ratios in processor time (each side the least of five passes in
// its turn). A warm pass sums the same compositions and also walks the
// grid's rows for the days and meals it subtotals; the grid recalculates
// after every edit of a row, so a pass that finds nothing to resolve must
// cost little more than the sum itself.

#include "support/GeneratedFoodRecord.h"

#include "BenchWidgets.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

using TestSupport::GeneratedFoodRecord::Record;

// Made on first use, gone before the application object.
std::unique_ptr<Record>& Held()
{
    static std::unique_ptr<Record> record;
    return record;
}

Record& TheRecord()
{
    if (!Held())
        Held() = std::make_unique<Record>();
    return *Held();
}

// Every row resolved once before any round: the warm pass and the plain
// sum start from a record whose rows are resolved, as after an open.
Record& ResolvedRecord()
{
    static const bool resolved = [] {
        TheRecord().grid->Refresh2(true, true);
        return true;
    }();
    benchmark::DoNotOptimize(resolved);
    return TheRecord();
}

double ColdPass()
{
    Record& record = ResolvedRecord();
    const double start = BenchSupport::Now();
    record.grid->Refresh2(true, true);
    const double seconds = BenchSupport::Now() - start;
    // Every row resolved: the pass summed the record's grams.
    if (!(record.grid->CalculatedAnalysis()->Weight() > 0))
        BenchSupport::Fail("the cold pass summed nothing");
    return seconds;
}

double WarmPass()
{
    Record& record = ResolvedRecord();
    const double start = BenchSupport::Now();
    record.grid->RecalcAnalysis(false);
    return BenchSupport::Now() - start;
}

double PlainSum()
{
    const std::vector<CompositionRef> rows = ResolvedRecord().grid->RowCompositions();
    const double start = BenchSupport::Now();
    auto total = std::make_shared<Composition>();
    total->SetNutrients2Zero();
    for (const CompositionRef& row : rows)
        if (row)
            total->Add(row);
    benchmark::DoNotOptimize(total.get());
    // Freed inside the measure, as a pass frees the analysis it replaces.
    total.reset();
    return BenchSupport::Now() - start;
}

constexpr int kPasses = 5;

}  // namespace

int main(int argc, char** argv)
{
    using BenchSupport::Side;
    BenchSupport::RegisterRounds("passes", {Side{"BM_PlainSum", PlainSum, kPasses}, Side{"BM_WarmPass", WarmPass, kPasses},
                                            Side{"BM_ColdPass", ColdPass}});
    // The record's widgets go while the application still exists.
    BenchSupport::RunWidgetBenchmarks(argc, argv, [] {
        std::printf("cold pass %.2f ms (the median of its rounds)\n",
                    BenchSupport::Median(BenchSupport::Sides()["BM_ColdPass"].rounds) * 1e3);
        BenchSupport::PrintSides("BM_WarmPass", "BM_PlainSum");
        BenchSupport::PrintPairedRatio("warm pass / plain sum", "BM_WarmPass", "BM_PlainSum",
                                       BenchSupport::Bound::AtMost, 2.0);
        BenchSupport::PrintProcessor();
        Held().reset();
    });
    benchmark::Shutdown();
    return 0;
}
