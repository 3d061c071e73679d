// One routine's worth of tracing: guard, line marker, exit. Goal: under
// 10 ns a cycle and no heap allocation; the least processor time a cycle
// of the repetitions took is printed at the end.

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
    BenchSupport::KeepLeast("ns_per_cycle", seconds * 1e9 / cycles);
    // The most any repetition allocated: the goal is none at all.
    BenchSupport::KeepLeast("minus_allocations", -allocations);
    state.counters["allocs_per_cycle"] = allocations / cycles;
}
BENCHMARK(TraceCycle);

int main(int argc, char** argv)
{
    BenchSupport::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    auto& figures = BenchSupport::Figures();
    if (figures.count("ns_per_cycle")) {
        const double ns = figures["ns_per_cycle"];
        const double allocations = -figures["minus_allocations"];
        std::printf("trace cycle: %.2f ns, %.0f heap allocations (goal: under 10 ns and none) %s\n", ns, allocations,
                    ns < 10 && allocations == 0 ? "OK" : "OVER");
    }
    BenchSupport::PrintProcessor();
    benchmark::Shutdown();
    return 0;
}
