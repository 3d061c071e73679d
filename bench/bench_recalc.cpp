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
// Goal (the ratio is printed at the end): a warm pass within 2x of the plain
// sum. Each figure is the least processor time of one pass.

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

void BM_ColdPass(benchmark::State& state)
{
    Record& record = TheRecord();
    for (auto _ : state) {
        const double start = BenchSupport::Now();
        record.grid->Refresh2(true, true);
        BenchSupport::KeepLeast("BM_ColdPass", BenchSupport::Now() - start);
    }
    // The grams the pass summed: every row resolved.
    state.counters["grams"] = record.grid->CalculatedAnalysis()->Weight();
}
BENCHMARK(BM_ColdPass)->Unit(benchmark::kMillisecond);

void BM_WarmPass(benchmark::State& state)
{
    Record& record = TheRecord();
    record.grid->Refresh2(true, true);
    for (auto _ : state) {
        const double start = BenchSupport::Now();
        record.grid->RecalcAnalysis(false);
        BenchSupport::KeepLeast("BM_WarmPass", BenchSupport::Now() - start);
    }
}
BENCHMARK(BM_WarmPass)->Unit(benchmark::kMillisecond);

void BM_PlainSum(benchmark::State& state)
{
    Record& record = TheRecord();
    record.grid->Refresh2(true, true);
    const std::vector<CompositionRef> rows = record.grid->RowCompositions();
    for (auto _ : state) {
        const double start = BenchSupport::Now();
        auto total = std::make_shared<Composition>();
        total->SetNutrients2Zero();
        for (const CompositionRef& row : rows)
            if (row)
                total->Add(row);
        benchmark::DoNotOptimize(total.get());
        // Freed inside the measure, as a pass frees the analysis it replaces.
        total.reset();
        BenchSupport::KeepLeast("BM_PlainSum", BenchSupport::Now() - start);
    }
}
BENCHMARK(BM_PlainSum)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // The record's widgets go while the application still exists.
    BenchSupport::RunWidgetBenchmarks(argc, argv, [] {
        const auto& figures = BenchSupport::Figures();
        if (figures.count("BM_ColdPass") && figures.count("BM_WarmPass") && figures.count("BM_PlainSum")
            && figures.at("BM_PlainSum") > 0) {
            std::printf("cold pass %.2f ms, warm pass %.2f ms, plain sum %.2f ms\n", figures.at("BM_ColdPass") * 1e3,
                        figures.at("BM_WarmPass") * 1e3, figures.at("BM_PlainSum") * 1e3);
            std::printf("warm pass / plain sum: %.2f (goal: at most 2)\n",
                        figures.at("BM_WarmPass") / figures.at("BM_PlainSum"));
        }
        BenchSupport::PrintProcessor();
        Held().reset();
    });
    benchmark::Shutdown();
    return 0;
}
