// Coded nutrient arithmetic against plain float arithmetic, and the cost of
// reading derived nutrients.
//
//   sums    10,000 vectors of 300 values summed with + (plain), with
//           CalcFunctions::AddValues one value at a time (coded) and with
//           CalcFunctions::AddVectors (AddValues over whole vectors, as a
//           composition adds another)
//   scaling every value multiplied by a factor: plainly, with
//           MultiplyValues one value at a time, and with MultiplyVector
//   BM_DerivedRead every derived id (1000 to 1128) read from 1,000 vectors
//
// Goals: the whole-vector coded sum and scaling within 3x of the plain loop
// (the median of the rounds' paired ratios in processor time, each side the
// least of ten passes over the same vectors in its turn), and no heap
// allocation per derived read. A coded value carries the unknown and trace
// codes in the float itself, so each add and multiply first tests both
// values for a code; the plain loop is vectorised by the compiler, and the
// coded vector loop can be too, behind its test: 3x leaves room for that
// test and keeps a recipe's sum a small part of its calculation. AddValues
// one value at a time cannot be vectorised (words need the table), which is
// why whole-vector sums and scaling go through AddVectors and
// MultiplyVector; its ratios are shown for comparison, without a goal. A
// derived read happens for every nutrient of every analysis shown: an
// allocation there would be paid millions of times.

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

const std::vector<float>& Data()
{
    static const std::vector<float> data = MakeVectors(kVectors);
    return data;
}

// One pass of each side over the vectors, in processor seconds.
double PlainFloatSum()
{
    const std::vector<float>& data = Data();
    std::vector<float> sum(kValues);
    const double start = BenchSupport::Now();
    for (int v = 0; v < kVectors; ++v) {
        const float* row = data.data() + static_cast<size_t>(v) * kValues;
        for (int i = 0; i < kValues; ++i)
            sum[static_cast<size_t>(i)] += row[i];
    }
    benchmark::DoNotOptimize(sum.data());
    benchmark::ClobberMemory();
    return BenchSupport::Now() - start;
}

double CodedSum()
{
    const std::vector<float>& data = Data();
    std::vector<float> sum(kValues);
    const double start = BenchSupport::Now();
    for (int v = 0; v < kVectors; ++v) {
        const float* row = data.data() + static_cast<size_t>(v) * kValues;
        for (int i = 0; i < kValues; ++i)
            sum[static_cast<size_t>(i)] = CalcFunctions::AddValues(sum[static_cast<size_t>(i)], row[i]);
    }
    benchmark::DoNotOptimize(sum.data());
    benchmark::ClobberMemory();
    return BenchSupport::Now() - start;
}

// The same sum the way a composition adds another: whole vectors at once.
double CodedSumVectors()
{
    const std::vector<float>& data = Data();
    std::vector<float> sum(kValues);
    const double start = BenchSupport::Now();
    for (int v = 0; v < kVectors; ++v)
        CalcFunctions::AddVectors(sum, CalcFunctions::ConstValues(data.data() + static_cast<size_t>(v) * kValues,
                                                                  kValues));
    benchmark::DoNotOptimize(sum.data());
    benchmark::ClobberMemory();
    return BenchSupport::Now() - start;
}

// Scaling every value by a factor, as a composition scales to a quantity.
template <bool Coded>
double ScaleAll()
{
    const std::vector<float>& data = Data();
    std::vector<float> out(data.size());
    const float factor = 0.37f;
    const double start = BenchSupport::Now();
    for (size_t i = 0; i < data.size(); ++i)
        out[i] = Coded ? CalcFunctions::MultiplyValues(data[i], factor) : data[i] * factor;
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
    return BenchSupport::Now() - start;
}

// The same scaling a vector at a time, as ScaleValues does it.
double CodedScaleVectors()
{
    const std::vector<float>& data = Data();
    std::vector<float> out(data.size());
    const float factor = 0.37f;
    const double start = BenchSupport::Now();
    for (int v = 0; v < kVectors; ++v) {
        const size_t at = static_cast<size_t>(v) * kValues;
        CalcFunctions::MultiplyVector(CalcFunctions::Values(out.data() + at, kValues),
                                      CalcFunctions::ConstValues(data.data() + at, kValues), factor);
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
    return BenchSupport::Now() - start;
}

// Each side's least of this many passes in its turn of a round: a pass
// takes a few milliseconds.
constexpr int kPasses = 10;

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
    BenchSupport::KeepRound("minus_allocs_per_read", -static_cast<double>(allocations) / reads);
    SetCurrentNutrients(nullptr);
}
BENCHMARK(BM_DerivedRead)->Unit(benchmark::kMillisecond);

// The two sides and their ratio; against its goal for whole vectors, for
// comparison alone one value at a time.
void PrintRatio(const char* what, const char* coded, const char* plain, bool wholeVectors)
{
    BenchSupport::PrintSides(coded, plain);
    if (wholeVectors) {
        BenchSupport::PrintPairedRatio(what, coded, plain, BenchSupport::Bound::AtMost, 3.0);
        return;
    }
    const std::vector<double> ratios = BenchSupport::PairedRatios(coded, plain);
    if (!ratios.empty())
        std::printf("%s: %.2fx, the median of %zu paired ratios (one value at a time)\n", what,
                    BenchSupport::Median(ratios), ratios.size());
}

}  // namespace

int main(int argc, char** argv)
{
    using BenchSupport::Side;
    BenchSupport::RegisterRounds("sums", {Side{"plain sum", PlainFloatSum, kPasses},
                                          Side{"coded sum", CodedSum, kPasses},
                                          Side{"coded vector sum", CodedSumVectors, kPasses}});
    BenchSupport::RegisterRounds("scaling", {Side{"plain scaling", ScaleAll<false>, kPasses},
                                             Side{"coded scaling", ScaleAll<true>, kPasses},
                                             Side{"coded vector scaling", CodedScaleVectors, kPasses}});
    BenchSupport::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    PrintRatio("AddValues / plain sum", "coded sum", "plain sum", false);
    PrintRatio("AddVectors / plain sum", "coded vector sum", "plain sum", true);
    PrintRatio("MultiplyValues / plain scaling", "coded scaling", "plain scaling", false);
    PrintRatio("MultiplyVector / plain scaling", "coded vector scaling", "plain scaling", true);
    const auto& figures = BenchSupport::Figures();
    if (figures.count("minus_allocs_per_read"))
        BenchSupport::PrintGoal("heap allocations per derived read", -figures.at("minus_allocs_per_read"),
                                BenchSupport::Bound::AtMost, 0, "", 4);
    BenchSupport::PrintProcessor();
    benchmark::Shutdown();
    return 0;
}
