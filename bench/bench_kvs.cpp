// Data-source files: loading a version-7 file of 40,000 foods (37 values and
// 3 measures each) and a version-6 file of 30,000 foods, and 100,000 mixed
// lookups by name and by id. Each load is set against reading the same file
// whole and decoding every food name; the lookups against std::lower_bound
// with the same comparator over the same sorted names and ids.
// Goals: each load within 2x of its baseline; lookups within 2x of theirs.

#include "data/KvsTestFiles.h"
#include "data/kvsdrv.h"

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>

namespace {

constexpr int32_t kFoods7 = 40000;
constexpr int32_t kFoods6 = 30000;
constexpr int kValues = 37;
constexpr int kProbes = 100000;
constexpr int32_t kId = 300;

QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

// Names in no particular order, ids spread out.
QString NameOf(int32_t i)
{
    static const char* const kinds[] = {"Bread", "cheese", "Apple", "yoghurt", "Beef", "rice"};
    return QStringLiteral("%1, variety %2, brand %3").arg(QLatin1String(kinds[i % 6])).arg(i * 7919 % 100003).arg(i);
}

int32_t IdOf(int32_t i)
{
    return 1000 + i * 3;
}

void FillFood(kvsdrv& d, int32_t i)
{
    KvsTestFiles::PutFood(d, i, NameOf(i), IdOf(i));
    const QStringList names{QStringLiteral("cup"), QStringLiteral("slice"), QStringLiteral("serve")};
    const QVector<float> grams{250.0f, 30.0f, float(100 + i % 50)};
    KvsTestFiles::PutMeasures(d, i, names, grams);
    if (d.IsFileVersion7()) {
        QVector<int16_t> ids;
        QVector<float> values;
        for (int k = 0; k < kValues; ++k) {
            ids.append(int16_t(k * 3));
            values.append(float(i % 97) + k * 0.5f);
        }
        KvsTestFiles::PutValues7(d, i, ids, values);
        return;
    }
    TaggedValue::Ints ids;
    TaggedValue::Singles values;
    for (int k = 0; k < kValues; ++k) {
        ids.push_back(int16_t(k * 3));
        values.push_back(float(i % 97) + k * 0.5f);
    }
    FoodRecordV6& rec = d.Contents().recsV6[size_t(i)];
    rec.Nutrients = TaggedValue::FromItems({TaggedValue::FromInts(ids), TaggedValue::FromSingles(values)});
    rec.Extra = TaggedValue::FromTexts({QStringLiteral("S%1").arg(i), {}, {}, QStringLiteral("0"), {},
                                        QStringLiteral("Group"), {}, {}, {}, {}, {}});
}

QString FileOf(bool version7)
{
    const QString path = Folder().path() + (version7 ? QStringLiteral("/seven.kvs") : QStringLiteral("/six.kvs"));
    if (!QFile::exists(path))
        KvsTestFiles::WriteFoods(path, version7, kId, version7 ? kFoods7 : kFoods6, FillFood);
    return path;
}

// The baseline: the file read whole and every food name decoded.
void ReadNames(benchmark::State& state, bool version7, const char* figure)
{
    const QString path = FileOf(version7);
    for (auto _ : state) {
        const double start = BenchSupport::Now();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        BinaryReader in(bytes);
        KvsContents header;
        KvsFormat::ReadHeader(in, header);
        const int32_t n = header.Count();
        const int width = header.IsLongCount() ? 4 : 2;
        in.ReadBytes(qsizetype(2) * width * (n + 1));
        QStringList names;
        names.reserve(n + 1);
        for (int32_t i = 0; i <= n; ++i)
            names.append(in.ReadText());
        benchmark::DoNotOptimize(names);
        BenchSupport::KeepLeast(figure, BenchSupport::Now() - start);
    }
}

void Load(benchmark::State& state, bool version7, const char* figure, const char* baseline)
{
    const QString path = FileOf(version7);
    for (auto _ : state) {
        const double start = BenchSupport::Now();
        kvsdrv drv;
        drv.Init(path, true);
        const double seconds = BenchSupport::Now() - start;
        if (drv.Count() != (version7 ? kFoods7 : kFoods6))
            state.SkipWithError("the file lacks foods");
        BenchSupport::KeepLeast(figure, seconds);
    }
    auto& figures = BenchSupport::Figures();
    if (figures.count(baseline))
        state.counters["load_over_baseline"] = figures[figure] / figures[baseline];
}

void BaselineRead7(benchmark::State& state) { ReadNames(state, true, "read7_seconds"); }
void BaselineRead6(benchmark::State& state) { ReadNames(state, false, "read6_seconds"); }
void LoadFile7(benchmark::State& state) { Load(state, true, "load7_seconds", "read7_seconds"); }
void LoadFile6(benchmark::State& state) { Load(state, false, "load6_seconds", "read6_seconds"); }

// Half the probes by name (some absent, some in other letters), half by id.
struct Probe {
    bool byName;
    QString name;
    int32_t id;
};

const std::vector<Probe>& Probes()
{
    static const std::vector<Probe> probes = [] {
        std::mt19937 random(7);
        std::uniform_int_distribution<int32_t> food(0, kFoods7 - 1);
        std::vector<Probe> list;
        list.reserve(kProbes);
        for (int k = 0; k < kProbes; ++k) {
            const int32_t i = food(random);
            if (k % 2 == 0) {
                QString name = NameOf(i);
                if (k % 8 == 0)
                    name = name.toUpper();
                if (k % 10 == 0)
                    name += QStringLiteral(" (absent)");
                list.push_back({true, name, 0});
            } else {
                list.push_back({false, QString(), IdOf(i) + (k % 10 == 1 ? 1 : 0)});
            }
        }
        return list;
    }();
    return probes;
}

void ProbesBaseline(benchmark::State& state)
{
    QStringList names;
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < kFoods7; ++i) {
        names.append(NameOf(i));
        ids.push_back(IdOf(i));
    }
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return KvsFormat::CompareNames(a, b) < 0; });
    std::sort(ids.begin(), ids.end());
    for (auto _ : state) {
        const double start = BenchSupport::Now();
        int64_t found = 0;
        for (const Probe& probe : Probes()) {
            if (probe.byName) {
                const auto at = std::lower_bound(names.cbegin(), names.cend(), probe.name,
                                                 [](const QString& a, const QString& b) {
                                                     return KvsFormat::CompareNames(a, b) < 0;
                                                 });
                found += at != names.cend() && KvsFormat::CompareNames(*at, probe.name) == 0;
            } else {
                const auto at = std::lower_bound(ids.cbegin(), ids.cend(), probe.id);
                found += at != ids.cend() && *at == probe.id;
            }
        }
        benchmark::DoNotOptimize(found);
        BenchSupport::KeepLeast("probes_baseline_seconds", BenchSupport::Now() - start);
    }
}

void ProbesDriver(benchmark::State& state)
{
    kvsdrv drv;
    drv.Init(FileOf(true), true);
    for (auto _ : state) {
        const double start = BenchSupport::Now();
        int64_t found = 0;
        for (const Probe& probe : Probes()) {
            int32_t position = 0;
            bool hit = false;
            if (probe.byName)
                drv.FindByName(probe.name, position, hit);
            else
                drv.FindByID(probe.id, position, hit);
            found += hit;
        }
        benchmark::DoNotOptimize(found);
        BenchSupport::KeepLeast("probes_seconds", BenchSupport::Now() - start);
    }
    // The baseline's runs may come later (the runs are shuffled): no figure
    // is made up for it here.
    const auto& figures = BenchSupport::Figures();
    const auto baseline = figures.find("probes_baseline_seconds");
    if (baseline != figures.end() && baseline->second > 0)
        state.counters["probes_over_lower_bound"] = figures.at("probes_seconds") / baseline->second;
}

}  // namespace

BENCHMARK(BaselineRead7)->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadFile7)->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BaselineRead6)->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadFile6)->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(ProbesBaseline)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(ProbesDriver)->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchSupport::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto& figures = BenchSupport::Figures();
    const auto ratio = [&](const char* label, const char* figure, const char* baseline) {
        if (figures.count(figure) && figures.count(baseline))
            std::printf("%s: %.3f s / %.3f s = %.2f (goal: at most 2.00)\n", label, figures[figure], figures[baseline],
                        figures[figure] / figures[baseline]);
    };
    ratio("version-7 load of 40,000 foods / whole read with names", "load7_seconds", "read7_seconds");
    ratio("version-6 load of 30,000 foods / whole read with names", "load6_seconds", "read6_seconds");
    ratio("100,000 mixed lookups / std::lower_bound", "probes_seconds", "probes_baseline_seconds");
    return 0;
}
