// Coded nutrient arithmetic against plain float arithmetic, and the cost of
// reading derived nutrients.
//
//   BM_PlainFloatSum   10,000 vectors of 300 values summed with +
//   BM_CodedSum        the same data summed with CalcFunctions::AddValues
//   BM_CodedSumVectors the same sum with CalcFunctions::AddVectors (AddValues
//                      over whole vectors, as a composition adds another)
//   BM_CodedScale      every value multiplied by a factor with MultiplyValues,
//                      against BM_PlainFloatScale
//   BM_CodedScaleVectors the same with CalcFunctions::MultiplyVector
//   BM_DerivedRead     every derived id (1000 to 1128) read from 1,000 vectors
//
// Goals: the whole-vector coded sum and scaling within 3x of the plain loop
// (the ratios are printed at the end, each side the best of its passes over
// the same vectors, in processor time), and no heap allocation per derived
// read (counter allocs_per_read). The plain loop is vectorised by the
// compiler; AddValues one value at a time cannot be (words need the table),
// which is why whole-vector sums and scaling go through AddVectors and
// MultiplyVector.

#include "nutrition/CalcFunctions.h"
#include "nutrition/NutrientCatalogue.h"

#include "support/GeneratedCatalogue.h"
#include "support/GeneratedValues.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

// ---- Allocation counting ----------------------------------------------------

namespace {
std::atomic<long long> g_allocations{0};
}

void* operator new(std::size_t size)
{
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using TestSupport::GeneratedValues::kValues;
using TestSupport::GeneratedValues::kVectors;
using TestSupport::GeneratedValues::MakeVectors;

constexpr int kDerivedVectors = 1000;
constexpr int kFirstDerived = 1000;
constexpr int kLastDerived = 1128;

// Keeps the processor time of one pass over the vectors when it is the
// least so far of its benchmark: the other passes measure the machine.
class Pass {
public:
    explicit Pass(const char* name) : name_(name), start_(BenchSupport::Now()) {}
    ~Pass() { BenchSupport::KeepLeast(name_, BenchSupport::Now() - start_); }
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

private:
    const char* name_;
    double start_;
};

const std::vector<float>& Data()
{
    static const std::vector<float> data = MakeVectors(kVectors);
    return data;
}

void BM_PlainFloatSum(benchmark::State& state)
{
    const std::vector<float>& data = Data();
    std::vector<float> sum(kValues);
    for (auto _ : state) {
        const Pass pass("BM_PlainFloatSum");
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (int v = 0; v < kVectors; ++v) {
            const float* row = data.data() + static_cast<size_t>(v) * kValues;
            for (int i = 0; i < kValues; ++i)
                sum[static_cast<size_t>(i)] += row[i];
        }
        benchmark::DoNotOptimize(sum.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVectors * kValues);
    state.counters["ns_per_value"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kVectors * kValues,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainFloatSum)->Unit(benchmark::kMillisecond);

void BM_CodedSum(benchmark::State& state)
{
    const std::vector<float>& data = Data();
    std::vector<float> sum(kValues);
    for (auto _ : state) {
        const Pass pass("BM_CodedSum");
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (int v = 0; v < kVectors; ++v) {
            const float* row = data.data() + static_cast<size_t>(v) * kValues;
            for (int i = 0; i < kValues; ++i)
                sum[static_cast<size_t>(i)] = CalcFunctions::AddValues(sum[static_cast<size_t>(i)], row[i]);
        }
        benchmark::DoNotOptimize(sum.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVectors * kValues);
    state.counters["ns_per_value"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kVectors * kValues,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CodedSum)->Unit(benchmark::kMillisecond);

// The same sum the way a composition adds another: whole vectors at once.
void BM_CodedSumVectors(benchmark::State& state)
{
    const std::vector<float>& data = Data();
    std::vector<float> sum(kValues);
    for (auto _ : state) {
        const Pass pass("BM_CodedSumVectors");
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (int v = 0; v < kVectors; ++v)
            CalcFunctions::AddVectors(sum, CalcFunctions::ConstValues(data.data() + static_cast<size_t>(v) * kValues,
                                                                      kValues));
        benchmark::DoNotOptimize(sum.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVectors * kValues);
    state.counters["ns_per_value"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kVectors * kValues,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CodedSumVectors)->Unit(benchmark::kMillisecond);

// Scaling every value by a factor, as a composition scales to a quantity.
template <bool Coded>
void ScaleAll(benchmark::State& state)
{
    const std::vector<float>& data = Data();
    std::vector<float> out(data.size());
    const float factor = 0.37f;
    for (auto _ : state) {
        const Pass pass(Coded ? "BM_CodedScale" : "BM_PlainFloatScale");
        for (size_t i = 0; i < data.size(); ++i)
            out[i] = Coded ? CalcFunctions::MultiplyValues(data[i], factor) : data[i] * factor;
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(data.size()));
    state.counters["ns_per_value"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(data.size()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
void BM_PlainFloatScale(benchmark::State& state) { ScaleAll<false>(state); }
void BM_CodedScale(benchmark::State& state) { ScaleAll<true>(state); }
BENCHMARK(BM_PlainFloatScale)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CodedScale)->Unit(benchmark::kMillisecond);

// The same scaling a vector at a time, as ScaleValues does it.
void BM_CodedScaleVectors(benchmark::State& state)
{
    const std::vector<float>& data = Data();
    std::vector<float> out(data.size());
    const float factor = 0.37f;
    for (auto _ : state) {
        const Pass pass("BM_CodedScaleVectors");
        for (int v = 0; v < kVectors; ++v) {
            const size_t at = static_cast<size_t>(v) * kValues;
            CalcFunctions::MultiplyVector(CalcFunctions::Values(out.data() + at, kValues),
                                          CalcFunctions::ConstValues(data.data() + at, kValues), factor);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(data.size()));
    state.counters["ns_per_value"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(data.size()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CodedScaleVectors)->Unit(benchmark::kMillisecond);

void BM_DerivedRead(benchmark::State& state)
{
    SetCurrentNutrients(std::make_shared<TestSupport::GeneratedCatalogue>(1));
    SetDefaultEnergyNutrientID(1);
    SetDefaultCHONutrientID(5);
    std::vector<float> data = MakeVectors(kDerivedVectors);
    // Vectors of the composition's size (0 to 300).
    std::vector<std::vector<float>> vectors(kDerivedVectors, std::vector<float>(301, CalcFunctions::kUnknown));
    for (int v = 0; v < kDerivedVectors; ++v)
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(v) * kValues, kValues, vectors[static_cast<size_t>(v)].begin());

    const int readsPerPass = kDerivedVectors * (kLastDerived - kFirstDerived + 1);
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = g_allocations.load();
        float checksum = 0.0f;
        for (const std::vector<float>& values : vectors) {
            for (int id = kFirstDerived; id <= kLastDerived; ++id)
                checksum += CalcFunctions::GetNutrientValue(values, id);
        }
        allocations += g_allocations.load() - before;
        benchmark::DoNotOptimize(checksum);
    }
    const double reads = static_cast<double>(state.iterations()) * readsPerPass;
    state.SetItemsProcessed(state.iterations() * readsPerPass);
    state.counters["ns_per_value"] =
        benchmark::Counter(reads, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_read"] = static_cast<double>(allocations) / reads;
    SetCurrentNutrients(nullptr);
}
BENCHMARK(BM_DerivedRead)->Unit(benchmark::kMillisecond);

// The best passes of a coded benchmark and of its plain loop, and their
// ratio against the goal (none for one value at a time, which the table
// keeps from being vectorised: shown for comparison).
void PrintRatio(const char* coded, const char* plain, bool wholeVectors)
{
    const auto& best = BenchSupport::Figures();
    const auto c = best.find(coded);
    const auto p = best.find(plain);
    if (c == best.end() || p == best.end() || p->second <= 0)
        return;
    const double ratio = c->second / p->second;
    std::printf("%s: %.3f ms, %s: %.3f ms\n", plain, p->second * 1e3, coded, c->second * 1e3);
    if (wholeVectors)
        std::printf("%s / %s: %.2fx (goal: within 3x) %s\n", coded, plain, ratio, ratio <= 3.0 ? "OK" : "OVER");
    else
        std::printf("%s / %s: %.2fx (one value at a time)\n", coded, plain, ratio);
}

}  // namespace

int main(int argc, char** argv)
{
    BenchSupport::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    PrintRatio("BM_CodedSum", "BM_PlainFloatSum", false);
    PrintRatio("BM_CodedSumVectors", "BM_PlainFloatSum", true);
    PrintRatio("BM_CodedScale", "BM_PlainFloatScale", false);
    PrintRatio("BM_CodedScaleVectors", "BM_PlainFloatScale", true);
    BenchSupport::PrintProcessor();
    benchmark::Shutdown();
    return 0;
}
