// Data-source files: loading a version-7 file of 40,000 foods (37 values and
// 3 measures each) and a version-6 file of 30,000 foods, and 100,000 mixed
// lookups by name and by id. Each load is set against reading the same file
// whole and decoding every food name; the lookups against std::lower_bound
// with the same comparator over the same sorted names and ids.
// Goals, the medians of the rounds' paired ratios in processor time: each
// load within 2x of its baseline, the lookups within 2x of theirs. A load
// reads the whole file and decodes its names as the baseline does, and
// also builds its indexes by name and by id; a lookup compares names as
// the baseline's comparator does, through the driver's own index. Every
// analysis opens its data sources and looks each food row's food up.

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
double ReadNames(bool version7)
{
    const QString path = FileOf(version7);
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
    return BenchSupport::Now() - start;
}

double Load(bool version7)
{
    const QString path = FileOf(version7);
    const double start = BenchSupport::Now();
    kvsdrv drv;
    drv.Init(path, true);
    const double seconds = BenchSupport::Now() - start;
    if (drv.Count() != (version7 ? kFoods7 : kFoods6))
        BenchSupport::Fail("the file lacks foods");
    return seconds;
}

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

double ProbesBaseline()
{
    static QStringList names;
    static std::vector<int32_t> ids;
    if (names.isEmpty()) {
        for (int32_t i = 0; i < kFoods7; ++i) {
            names.append(NameOf(i));
            ids.push_back(IdOf(i));
        }
        std::sort(names.begin(), names.end(),
                  [](const QString& a, const QString& b) { return KvsFormat::CompareNames(a, b) < 0; });
        std::sort(ids.begin(), ids.end());
    }
    const std::vector<Probe>& probes = Probes();
    const double start = BenchSupport::Now();
    int64_t found = 0;
    for (const Probe& probe : probes) {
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
    return BenchSupport::Now() - start;
}

double ProbesDriver()
{
    static kvsdrv* drv = [] {
        auto* opened = new kvsdrv;
        opened->Init(FileOf(true), true);
        return opened;
    }();
    const std::vector<Probe>& probes = Probes();
    const double start = BenchSupport::Now();
    int64_t found = 0;
    for (const Probe& probe : probes) {
        int32_t position = 0;
        bool hit = false;
        if (probe.byName)
            drv->FindByName(probe.name, position, hit);
        else
            drv->FindByID(probe.id, position, hit);
        found += hit;
    }
    benchmark::DoNotOptimize(found);
    return BenchSupport::Now() - start;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    using BenchSupport::Side;
    BenchSupport::RegisterRounds("version 7", {Side{"read7", [] { return ReadNames(true); }, 3},
                                               Side{"load7", [] { return Load(true); }, 3}});
    BenchSupport::RegisterRounds("version 6", {Side{"read6", [] { return ReadNames(false); }, 3},
                                               Side{"load6", [] { return Load(false); }, 3}});
    BenchSupport::RegisterRounds("lookups", {{"lower_bound", ProbesBaseline}, {"lookups", ProbesDriver}});
    BenchSupport::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    using BenchSupport::Bound;
    BenchSupport::PrintSides("load7", "read7");
    BenchSupport::PrintPairedRatio("version-7 load of 40,000 foods / whole read with names", "load7", "read7",
                                   Bound::AtMost, 2.0);
    BenchSupport::PrintSides("load6", "read6");
    BenchSupport::PrintPairedRatio("version-6 load of 30,000 foods / whole read with names", "load6", "read6",
                                   Bound::AtMost, 2.0);
    BenchSupport::PrintSides("lookups", "lower_bound");
    BenchSupport::PrintPairedRatio("100,000 mixed lookups / std::lower_bound", "lookups", "lower_bound",
                                   Bound::AtMost, 2.0);
    BenchSupport::PrintProcessor();
    return 0;
}
