// The USDA Standard Reference import of a release of SR28's size: 8,789
// foods, 679,045 nutrient rows over the catalogue's USDA numbers and 15,000
// household weights, written in the USDA's ASCII format. Timed in processor
// time: the whole import, from the release folder on disk (read into the
// import's rows) to the committed run, into an empty food database; its
// wall time is printed beside it. Baselines in the same run: the same
// target rows (Documents, DocNutrients, DocMeasures) bulk-inserted from
// memory through the raw SQLite C API with prepared statements in one
// transaction, and a plain parse of the three text files (lines split at
// "^", the numbers read). Goal: the import within 1.5x the raw baseline.
// Each is timed three times and its least time kept, so that other work on
// a shared machine weighs on no figure.

#include "data/DBClass.h"
#include "db/AccessFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "import/ImportUSDAStandardReferenceFrm.h"
#include "nutrition/Sr28Release.h"
#include "nutrition/NutrientDefinitions.h"
#include "nutrition/Nutrients.h"

#include "BenchDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kFoods = 8789;
constexpr int kValues = 679045;
constexpr int kWeights = 15000;
// The household weights the release names: a volume measure of the
// database, measures of the foods' own and a weight measure.
const char* const kMeasureNames[] = {"cup", "tbsp", "slice", "oz", "stick", "piece"};

struct Rows {
    struct Value {
        int food;
        int nutrient;  // the catalogue id
        float value;
    };
    struct Measure {
        int food;
        QString name;
        float weight;
    };
    std::vector<int> foods;
    std::vector<Value> values;
    std::vector<Measure> measures;
};

// NDB numbers start at 1001, above the template documents' ids, as the
// release's do.
constexpr int kFirstFood = 1001;

QString Field(int n) { return QStringLiteral("~%1~").arg(n, 5, 10, QLatin1Char('0')); }

// The catalogue's USDA numbers and the entries that carry them.
QList<QPair<int, int>> CatalogueNumbers(const Nutrients& catalogue)
{
    QList<QPair<int, int>> numbers;
    for (int number = 200; number < 1000; ++number)
        if (const NutrientRef entry = catalogue.NutrienFromUSDANutrientNumber(static_cast<int16_t>(number)))
            numbers << qMakePair(number, entry->ID);
    return numbers;
}

// Writes the release and keeps in rows what the import stores of it.
void WriteRelease(const QString& folder, const Nutrients& catalogue, Rows& rows)
{
    QDir().mkpath(folder);
    const auto open = [&folder](const char* name, QFile& file) {
        file.setFileName(folder + QLatin1Char('/') + QLatin1String(name));
        file.open(QIODevice::WriteOnly);
    };
    QFile groups, foods, values, weights;
    open("FD_GROUP.txt", groups);
    open("FOOD_DES.txt", foods);
    open("NUT_DATA.txt", values);
    open("WEIGHT.txt", weights);
    QTextStream(&groups) << "~0100~^~Dairy and Egg Products~\r\n";
    QTextStream foodText(&foods);
    for (int food = kFirstFood; food < kFirstFood + kFoods; ++food) {
        foodText << Field(food) << "^~0100~^~Food " << food << ", raw~^~FOOD~^~~^~~^~~^~~^0^~~^6.25^4^9^4\r\n";
        rows.foods.push_back(food);
    }
    const QList<QPair<int, int>> numbers = CatalogueNumbers(catalogue);
    QTextStream valueText(&values);
    for (int i = 0; i < kValues; ++i) {
        const int food = kFirstFood + i / (kValues / kFoods + 1);
        const auto& [number, id] = numbers[i % numbers.size()];
        const float value = static_cast<float>((i % 997) / 10.0);
        valueText << Field(food) << "^~" << number << "~^" << value << "^1^^~1~^^^^^^^^^^^^\r\n";
        rows.values.push_back({food, id, value});
    }
    QTextStream weightText(&weights);
    for (int i = 0; i < kWeights; ++i) {
        const int food = kFirstFood + (i * 7) % kFoods;
        const QString name = QString::fromLatin1(kMeasureNames[i % 6]) + (i % 6 == 0 ? QString() : QString::number(i));
        const float grams = static_cast<float>(10 + i % 200);
        weightText << Field(food) << '^' << (i % 6 + 1) << "^1^~" << name << "~^" << grams << "^^\r\n";
        if (i % 6 != 3)
            rows.measures.push_back({food, i % 6 == 0 ? QStringLiteral("@cup") : name, grams});
    }
}

struct Setup {
    QString release;
    Rows rows;
};

Setup& TheSetup()
{
    static Setup setup = [] {
        Setup s;
        NutrientDefinitions::SetPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../nutrients.mdb"));
        Nutrients catalogue;
        bool quickload = false;
        catalogue.Init(NutrientDefinitions::Path(), quickload);
        s.release = BenchSupport::Folder().path() + QStringLiteral("/sr-release");
        WriteRelease(s.release, catalogue, s.rows);
        return s;
    }();
    return setup;
}

QString NewTarget(const char* kind, int run)
{
    return BenchSupport::Folder().path() + QStringLiteral("/%1-%2/Foods.kvb").arg(QLatin1String(kind)).arg(run);
}

void Import(benchmark::State& state)
{
    Setup& setup = TheSetup();
    static int run = 0;
    for (auto _ : state) {
        const QString path = NewTarget("import", ++run);
        BenchSupport::OpenStandardCopy(path)->CloseDB();
        DBClass db;
        db.OpenDB2(path);
        QElapsedTimer wall;
        wall.start();
        const double start = BenchSupport::Now();
        QStringList problems;
        auto rows = std::make_shared<Sr28::ImportRows>(Sr28::ReadImportRows(setup.release, problems));
        BenchSupport::KeepLeast("rows", BenchSupport::Now() - start);
        ImportUSDAStandardReferenceFrm window;
        window.ImportRelease(nullptr, db, rows);
        BenchSupport::KeepLeast("import", BenchSupport::Now() - start);
        BenchSupport::KeepLeast("import wall", static_cast<double>(wall.nsecsElapsed()) / 1e9);
        state.counters["problems"] = problems.size();
        db.CloseDB();
    }
}

// The plain parse: each file read whole, each line split at "^" and its
// numbers read with strtod; nothing is kept but a sum, so that the work is
// not optimised away.
void PlainParse(benchmark::State& state)
{
    Setup& setup = TheSetup();
    for (auto _ : state) {
        const double start = BenchSupport::Now();
        double sum = 0;
        for (const char* name : {"FOOD_DES.txt", "NUT_DATA.txt", "WEIGHT.txt"}) {
            QFile file(setup.release + QLatin1Char('/') + QLatin1String(name));
            file.open(QIODevice::ReadOnly);
            const QByteArray bytes = file.readAll();
            const char* at = bytes.constData();
            const char* end = at + bytes.size();
            while (at < end) {
                const char* line = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at)));
                if (!line)
                    line = end;
                for (const char* field = at; field < line;) {
                    const char* caret = static_cast<const char*>(std::memchr(field, '^', static_cast<size_t>(line - field)));
                    if (!caret)
                        caret = line;
                    if (*field != '~' && field < caret)
                        sum += std::strtod(field, nullptr);
                    field = caret + 1;
                }
                at = line + 1;
            }
        }
        benchmark::DoNotOptimize(sum);
        BenchSupport::KeepLeast("parse", BenchSupport::Now() - start);
    }
}

void Bind(sqlite3_stmt* stmt, int i, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    sqlite3_bind_text(stmt, i, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

void RawSqlite(benchmark::State& state)
{
    Setup& setup = TheSetup();
    static int run = 0;
    for (auto _ : state) {
        const QString path = NewTarget("raw", ++run);
        BenchSupport::OpenStandardCopy(path)->CloseDB();
        sqlite3* db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        AccessFunctions::Register(db);
        const double start = BenchSupport::Now();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* doc = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, Icon, DocType, YieldType, "
                           "ServeType) VALUES (?, ?, 100, 1, 2, 1, 'Percent', 'NumServes')",
                           -1, &doc, nullptr);
        for (const int food : setup.rows.foods) {
            sqlite3_bind_int(doc, 1, food);
            Bind(doc, 2, QStringLiteral("Food %1,raw").arg(food));
            sqlite3_step(doc);
            sqlite3_reset(doc);
        }
        sqlite3_finalize(doc);
        sqlite3_stmt* value = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO DocNutrients (Id, Nutrient, Value) VALUES (?, ?, ?)", -1, &value, nullptr);
        for (const Rows::Value& v : setup.rows.values) {
            sqlite3_bind_int(value, 1, v.food);
            sqlite3_bind_int(value, 2, v.nutrient);
            sqlite3_bind_double(value, 3, v.value);
            sqlite3_step(value);
            sqlite3_reset(value);
        }
        sqlite3_finalize(value);
        sqlite3_stmt* measure = nullptr;
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO DocMeasures (Id, Measure, EPWeight) VALUES (?, ?, ?)", -1,
                           &measure, nullptr);
        for (const Rows::Measure& m : setup.rows.measures) {
            sqlite3_bind_int(measure, 1, m.food);
            Bind(measure, 2, m.name);
            sqlite3_bind_double(measure, 3, m.weight);
            sqlite3_step(measure);
            sqlite3_reset(measure);
        }
        sqlite3_finalize(measure);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        BenchSupport::KeepLeast("raw", BenchSupport::Now() - start);
        sqlite3_close(db);
    }
}

BENCHMARK(PlainParse)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(RawSqlite)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Import)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    BenchSupport::RunInApplication(argc, argv);
    BenchSupport::PrintProcessor();
    const auto& figures = BenchSupport::Figures();
    const auto figure = [&figures](const char* name) { return figures.count(name) ? figures.at(name) : 0.0; };
    std::printf("processor time: import %.2f s (of which the release read into rows %.2f s), raw SQLite %.2f s, "
                "plain text parse %.2f s\n",
                figure("import"), figure("rows"), figure("raw"), figure("parse"));
    std::printf("import wall time: %.2f s, %.0f nutrient rows per processor second\n", figure("import wall"),
                figure("import") > 0 ? kValues / figure("import") : 0.0);
    BenchSupport::PrintRatio("import", "raw", 1.5);
    return 0;
}
