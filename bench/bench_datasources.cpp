// Data-source foods calculated for their quantities, as every analysis does
// once per food row, against copying and scaling the same values.
//
//   BM_CalcAmountV6        10,000 DataSources::CalcAmount calls on a warm
//                          version-6 source of 500 foods, the units mixed:
//                          grams, millilitres, a household measure and a
//                          bracketed measure
//   BM_CalcAmountV7        the same on a warm version-7 source
//   BM_CopyAndScale        the baseline: the same foods' 300 values copied
//                          into a Composition and scaled to the grams
//
// Counters ns_per_call (the best processor time of the runs) and
// over_baseline. Goal: within 4x of the baseline; the ratios are printed at
// the end too.

#include "core/Switches.h"
#include "data/DataSources.h"
#include "data/kvsdrv.h"
#include "nutrition/Composition.h"

#include "BenchDatabase.h"
#include "BenchSupport.h"
#include "data/KvsTestFiles.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <vector>

namespace {

using BenchSupport::Folder;

constexpr int kCalls = 10000;
constexpr int kFoods = 500;

std::vector<float> ValuesOf(int32_t i)
{
    std::vector<float> values(301, -32.0f);
    values[0] = 100.0f;
    for (int32_t id = 1; id < 300; ++id)
        if ((id + i) % 3 != 0)
            values[size_t(id)] = float((id * 7 + i) % 50) / 10.0f;
    return values;
}

void Build(const QString& path, bool v7, int32_t id)
{
    kvsdrv drv;
    KvsTestFiles::NewDriver(drv, v7);
    drv.SetID(id);
    drv.Alloc(kFoods);
    for (int32_t i = 0; i < kFoods; ++i)
        drv.Add(i, QStringLiteral("Food %1").arg(i), i + 1, QString(), QString(), QString(), true, 100.0f, 103.0f,
                30.0f, ValuesOf(i), QString(), QString(), QStringList({QString(), QStringLiteral("cup")}),
                QVector<float>({0.0f, 240.0f}), QString(), false, 0, QString(), 0, nullptr, QString());
    drv.WriteFile(path);
}

DataSources& Sources()
{
    static DataSources* sources = [] {
        for (const char* sub : {"db", "program", "shared"})
            QDir().mkpath(Folder().path() + QLatin1Char('/') + QLatin1String(sub));
        DataSources::SetFolders(std::make_shared<BenchSupport::BenchFolders>());
        Build(Folder().path() + QStringLiteral("/db/six.kvs"), false, 306);
        Build(Folder().path() + QStringLiteral("/db/seven.kvs"), true, 307);
        auto* s = new DataSources();
        s->Setdbfolder(Folder().path() + QStringLiteral("/db"));
        s->PreLoad(306);
        s->PreLoad(307);
        return s;
    }();
    return *sources;
}

struct Row {
    QString key;
    QString amount;
    QString measure;
};

std::vector<Row> Rows(int32_t sourceId)
{
    static const char* amounts[][2] = {{"150g", ""}, {"200", "ml"}, {"2", "cup"}, {"1", "slice (30 g)"}};
    std::vector<Row> rows;
    for (int i = 0; i < kCalls; ++i) {
        const auto& a = amounts[i % 4];
        rows.push_back({QStringLiteral("%1:%2").arg(sourceId).arg(i % kFoods + 1), QLatin1String(a[0]),
                        QLatin1String(a[1])});
    }
    return rows;
}

// The best processor time per call of the runs, and its ratio to the
// baseline's.
void Report(benchmark::State& state, const char* figure)
{
    auto& figures = BenchSupport::Figures();
    state.counters["ns_per_call"] = figures[figure] * 1e9;
    if (figures.count("baseline") && figures["baseline"] > 0)
        state.counters["over_baseline"] = figures[figure] / figures["baseline"];
}

void CalcAmounts(benchmark::State& state, int32_t sourceId, const char* figure)
{
    DataSources& sources = Sources();
    const std::vector<Row> rows = Rows(sourceId);
    auto c = Composition::New();
    c->Init();
    QString newName, newKey, newMeasureG, sourceName;
    int16_t status = 0, code = 0;
    for (auto _ : state) {
        const double start = BenchSupport::Now();
        for (const Row& row : rows) {
            sources.CalcAmount(c, QString(), row.key, row.amount, row.measure, QString(), QString(), newName, newKey,
                               newMeasureG, status, code, sourceName);
            benchmark::DoNotOptimize(c->nutrient(3));
        }
        BenchSupport::KeepLeast(figure, (BenchSupport::Now() - start) / kCalls);
    }
    Report(state, figure);
}

void BM_CalcAmountV6(benchmark::State& state)
{
    CalcAmounts(state, 306, "calc6");
}

void BM_CalcAmountV7(benchmark::State& state)
{
    CalcAmounts(state, 307, "calc7");
}

void BM_CopyAndScale(benchmark::State& state)
{
    std::vector<std::vector<float>> foods;
    for (int32_t i = 0; i < kFoods; ++i)
        foods.push_back(ValuesOf(i));
    static const float grams[] = {150.0f, 206.0f, 480.0f, 30.0f};
    auto c = Composition::New();
    c->Init();
    for (auto _ : state) {
        const double start = BenchSupport::Now();
        for (int i = 0; i < kCalls; ++i) {
            c->SetNutrients(foods[size_t(i % kFoods)]);
            c->ScaleToQuantity(grams[i % 4], -1, QString(), 28);
            benchmark::DoNotOptimize(c->nutrient(3));
        }
        BenchSupport::KeepLeast("baseline", (BenchSupport::Now() - start) / kCalls);
    }
    Report(state, "baseline");
}

BENCHMARK(BM_CopyAndScale)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcAmountV6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcAmountV7)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchSupport::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto& figures = BenchSupport::Figures();
    for (const char* figure : {"calc6", "calc7"}) {
        if (!figures.count(figure) || !figures.count("baseline") || figures["baseline"] <= 0)
            continue;
        const double ratio = figures[figure] / figures["baseline"];
        std::printf("CalcAmount, version %c / copy and scale: %.0f ns / %.0f ns = %.2fx (goal: within 4x) %s\n",
                    figure[4], figures[figure] * 1e9, figures["baseline"] * 1e9, ratio, ratio <= 4.0 ? "OK" : "OVER");
    }
    return 0;
}
