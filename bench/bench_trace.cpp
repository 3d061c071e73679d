// One routine's worth of tracing: guard, line marker, exit. Goals: under
// 10 ns a cycle, the median of the repetitions' processor time a cycle,
// and no heap allocation. Nearly every routine of the program opens with
// a guard, the calculation's inner ones too, millions of times in a
// whole-database step: the trace must cost next to nothing, and an
// allocation in it would cost more than the routines it guards.

#include "core/DebugMod.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

static void TraceCycle(benchmark::State& state)
{
    DebugMod::ResetTrace();
    const long before = g_allocations.load();
    int32_t marker = 1;
    const double start = BenchSupport::Now();
    for (auto _ : state) {
        DebugMod::Proc trace(4711);
        DebugMod::MarkLine(marker);
        marker = marker == 1 ? 2 : 1;
        benchmark::ClobberMemory();
    }
    const double seconds = BenchSupport::Now() - start;
    const double allocations = static_cast<double>(g_allocations.load() - before);
    const double cycles = static_cast<double>(state.iterations());
    BenchSupport::KeepRound("ns_per_cycle", seconds * 1e9 / cycles);
    // The most any repetition allocated: the goal is none at all.
    BenchSupport::KeepRound("minus_allocations", -allocations);
    state.counters["allocs_per_cycle"] = allocations / cycles;
}
BENCHMARK(TraceCycle);

int main(int argc, char** argv)
{
    BenchSupport::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    auto& figures = BenchSupport::Figures();
    if (figures.count("ns_per_cycle")) {
        BenchSupport::PrintGoal("trace cycle", figures["ns_per_cycle"], BenchSupport::Bound::Under, 10, " ns");
        BenchSupport::PrintGoal("heap allocations of the trace", -figures["minus_allocations"],
                                BenchSupport::Bound::AtMost, 0, "", 0);
    }
    BenchSupport::PrintProcessor();
    benchmark::Shutdown();
    return 0;
}
