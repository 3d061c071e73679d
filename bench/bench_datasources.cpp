// Data-source foods calculated for their quantities, as every analysis does
// once per food row, against copying and scaling the same values.
//
//   version 6        10,000 DataSources::CalcAmount calls on a warm
//                    version-6 source of 500 foods, the units mixed: grams,
//                    millilitres, a household measure and a bracketed measure
//   version 7        the same on a warm version-7 source
//   copy and scale   the baseline: the same foods' 300 values copied into a
//                    Composition and scaled to the grams
//
// Goal: each version within 4x of the baseline, the median of the rounds'
// paired ratios of processor time per call. The baseline is what any
// answer costs at least: the food's values copied and scaled. A call also
// finds the food by its key, parses the quantity and turns a household or
// bracketed measure into grams (a lookup of the food's measures); those
// steps together cost about as much as the copy, twice at most, and the
// analysis of a food record makes a call for every food row each time it
// is recalculated.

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
#include <map>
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

// Processor seconds per call of one pass over the rows.
double CalcAmounts(int32_t sourceId)
{
    DataSources& sources = Sources();
    static std::map<int32_t, std::vector<Row>> rowsOf;
    if (!rowsOf.count(sourceId))
        rowsOf[sourceId] = Rows(sourceId);
    const std::vector<Row>& rows = rowsOf[sourceId];
    auto c = Composition::New();
    c->Init();
    QString newName, newKey, newMeasureG, sourceName;
    int16_t status = 0, code = 0;
    const double start = BenchSupport::Now();
    for (const Row& row : rows) {
        sources.CalcAmount(c, QString(), row.key, row.amount, row.measure, QString(), QString(), newName, newKey,
                           newMeasureG, status, code, sourceName);
        benchmark::DoNotOptimize(c->nutrient(3));
    }
    return (BenchSupport::Now() - start) / kCalls;
}

double CopyAndScale()
{
    static std::vector<std::vector<float>> foods;
    if (foods.empty())
        for (int32_t i = 0; i < kFoods; ++i)
            foods.push_back(ValuesOf(i));
    static const float grams[] = {150.0f, 206.0f, 480.0f, 30.0f};
    auto c = Composition::New();
    c->Init();
    const double start = BenchSupport::Now();
    for (int i = 0; i < kCalls; ++i) {
        c->SetNutrients(foods[size_t(i % kFoods)]);
        c->ScaleToQuantity(grams[i % 4], -1, QString(), 28);
        benchmark::DoNotOptimize(c->nutrient(3));
    }
    return (BenchSupport::Now() - start) / kCalls;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    using BenchSupport::Side;
    BenchSupport::RegisterRounds("calls", {Side{"copy and scale", CopyAndScale, 3},
                                           Side{"version 6", [] { return CalcAmounts(306); }, 3},
                                           Side{"version 7", [] { return CalcAmounts(307); }, 3}});
    BenchSupport::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const char* version : {"version 6", "version 7"}) {
        BenchSupport::PrintSides(version, "copy and scale", 1e9, "ns");
        BenchSupport::PrintPairedRatio(std::string("CalcAmount, ") + version + " / copy and scale", version,
                                       "copy and scale", BenchSupport::Bound::AtMost, 4.0);
    }
    BenchSupport::PrintProcessor();
    return 0;
}
