// Gathering a long text from many small pieces, as the JSON writer does: the
// builder copies only each new piece and grows in whole chunks, so the cost
// per piece stays flat as the text grows.

#include "core/cStringBuilder.h"

#include <benchmark/benchmark.h>

static void BuilderAppend(benchmark::State& state)
{
    const QString piece = QStringLiteral("\"Energy\":1234.5,");
    for (auto _ : state) {
        cStringBuilder builder;
        for (int64_t i = 0; i < state.range(0); ++i)
            builder.Append(piece);
        benchmark::DoNotOptimize(builder.ToString());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BuilderAppend)->RangeMultiplier(10)->Range(1000, 100000);

static void BuilderInsertAtFront(benchmark::State& state)
{
    const QString piece = QStringLiteral("x");
    for (auto _ : state) {
        cStringBuilder builder;
        for (int64_t i = 0; i < state.range(0); ++i)
            builder.Insert(0, piece);
        benchmark::DoNotOptimize(builder.Length());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BuilderInsertAtFront)->Arg(1000)->Arg(10000);

BENCHMARK_MAIN();
