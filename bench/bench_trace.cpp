// One routine's worth of tracing: guard, line marker, exit. Goal: under
// 10 ns a cycle and no heap allocation.

#include "core/DebugMod.h"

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
    for (auto _ : state) {
        DebugMod::Proc trace(4711);
        DebugMod::MarkLine(marker);
        marker = marker == 1 ? 2 : 1;
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_cycle"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(TraceCycle);

BENCHMARK_MAIN();
