// The document calculation over a whole generated food database: 3,000
// base foods of 100 stored nutrient values each (300,000 DocNutrients rows)
// and 2,000 recipes of 15 ingredients (30,000 DocFoods rows) in five
// levels, each recipe above the first holding one recipe of the level
// below, so the deepest nest five recipes. Measured: the time to load the
// five record caches and to calculate every recipe whole, and the bytes the
// caches hold. Goals: every recipe calculated in under 2 s on one core,
// caches under 200 MB. The figures are printed at the end.

#include "core/GlobalX.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "db/RSCache.h"
#include "nutrition/DocCalc.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/FoodDatabaseTables.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <map>

namespace {

constexpr int kBaseFoods = 3000;
constexpr int kValuesPerFood = 100;
constexpr int kLevels = 5;
constexpr int kRecipesPerLevel = 400;
constexpr int kIngredients = 15;
constexpr int kFirstRecipeId = 100000;

QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

int RecipeId(int level, int index) { return kFirstRecipeId + level * kRecipesPerLevel + index; }

void Exec(sqlite3* raw, const char* sql)
{
    sqlite3_exec(raw, sql, nullptr, nullptr, nullptr);
}

QString FilledFile()
{
    const QString path = Folder().path() + QStringLiteral("/doccalc.kvb");
    if (QFile::exists(path))
        return path;
    DAODBEngine::CreateDatabase(path);
    auto db = DAODBEngine::OpenDatabase(path, false, false, false, true, false);
    TestSupport::CreateFoodDatabaseTables(*db);
    db->CloseDB();

    sqlite3* raw = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    Exec(raw, "BEGIN EXCLUSIVE");
    sqlite3_stmt* doc = nullptr;
    sqlite3_prepare_v2(raw, "INSERT INTO Documents (Id, Name, Icon, CalcMethod) VALUES (?, ?, 1, 0)", -1, &doc,
                       nullptr);
    sqlite3_stmt* value = nullptr;
    sqlite3_prepare_v2(raw, "INSERT INTO DocNutrients VALUES (?, ?, ?, NULL, NULL)", -1, &value, nullptr);
    sqlite3_stmt* food = nullptr;
    sqlite3_prepare_v2(raw, "INSERT INTO DocFoods VALUES (?, ?, NULL, NULL, ?, ?, NULL, NULL, NULL, NULL)", -1, &food,
                       nullptr);
    auto addDoc = [&](int id, const QByteArray& name) {
        sqlite3_bind_int(doc, 1, id);
        sqlite3_bind_text(doc, 2, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        sqlite3_step(doc);
        sqlite3_reset(doc);
    };
    for (int f = 1; f <= kBaseFoods; ++f) {
        addDoc(f, QStringLiteral("Food %1").arg(f).toUtf8());
        for (int n = 1; n <= kValuesPerFood; ++n) {
            sqlite3_bind_int(value, 1, f);
            sqlite3_bind_int(value, 2, n);
            sqlite3_bind_double(value, 3, (f % 97 + n % 13) * 0.5);
            sqlite3_step(value);
            sqlite3_reset(value);
        }
    }
    for (int level = 0; level < kLevels; ++level) {
        for (int r = 0; r < kRecipesPerLevel; ++r) {
            const int id = RecipeId(level, r);
            addDoc(id, QStringLiteral("Recipe %1").arg(id).toUtf8());
            for (int seq = 1; seq <= kIngredients; ++seq) {
                // The first ingredient of a recipe above the first level is
                // a recipe of the level below.
                const int ingredient = (seq == 1 && level > 0)
                    ? RecipeId(level - 1, (r * 7) % kRecipesPerLevel)
                    : 1 + (r * kIngredients + seq * 31) % kBaseFoods;
                const QByteArray key = QByteArray::number(ingredient);
                const QByteArray qty = QByteArray::number(10 + seq * 5) + " G";
                sqlite3_bind_int(food, 1, id);
                sqlite3_bind_int(food, 2, seq);
                sqlite3_bind_text(food, 3, key.constData(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(food, 4, qty.constData(), static_cast<int>(qty.size()), SQLITE_TRANSIENT);
                sqlite3_step(food);
                sqlite3_reset(food);
            }
        }
    }
    sqlite3_finalize(doc);
    sqlite3_finalize(value);
    sqlite3_finalize(food);
    Exec(raw, "COMMIT");
    sqlite3_close(raw);
    return path;
}

size_t CacheBytes(DBClass& db)
{
    return db.NutrientOverridesCacheRS().StorageBytes() + db.FoodsCacheRS().StorageBytes()
        + db.DocumentsCacheRS().StorageBytes() + db.OverrideMappingsCacheRS().StorageBytes()
        + db.MeasuresCacheRS().StorageBytes();
}

void LoadCaches(DBClass& db)
{
    db.RequeryCaches();
    db.NutrientOverridesCacheRS().Count();
    db.FoodsCacheRS().Count();
    db.DocumentsCacheRS().Count();
    db.OverrideMappingsCacheRS().Count();
    db.MeasuresCacheRS().Count();
}

void CalculateDatabase(benchmark::State& state)
{
    NutrientDefinitions::SetPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../nutrients.mdb"));
    DBClass db;
    if (!db.OpenDB2(FilledFile())) {
        state.SkipWithError("the generated database does not open");
        return;
    }
    DocCalc calc;
    calc.Init(db);
    for (auto _ : state) {
        double start = BenchSupport::Now();
        LoadCaches(db);
        BenchSupport::KeepLeast("load_seconds", BenchSupport::Now() - start);
        BenchSupport::Figures()["cache_mb"] = static_cast<double>(CacheBytes(db)) / (1024.0 * 1024.0);

        // Every recipe below the top level is an ingredient of one above, so
        // the top-level documents are the recipes of the top level: each is
        // calculated whole, through all the levels below it. Then, for
        // comparison, every recipe of the database as if each were on top.
        int failures = 0;
        const auto calculate = [&](int level, int r) {
            auto c = std::make_shared<Composition>();
            QString name, key, measure;
            int16_t status = 0;
            int16_t code = 0;
            calc.CalcAmt(c, QString(), QString::number(RecipeId(level, r)), QStringLiteral("100"),
                         QStringLiteral("%%"), QString(), QString(), name, key, measure, status, code, nullptr, false,
                         true);
            failures += code != 0;
            benchmark::DoNotOptimize(c->Weight());
        };
        start = BenchSupport::Now();
        for (int r = 0; r < kRecipesPerLevel; ++r)
            calculate(kLevels - 1, r);
        BenchSupport::KeepLeast("calc_seconds", BenchSupport::Now() - start);
        start = BenchSupport::Now();
        for (int level = 0; level < kLevels; ++level)
            for (int r = 0; r < kRecipesPerLevel; ++r)
                calculate(level, r);
        BenchSupport::KeepLeast("all_seconds", BenchSupport::Now() - start);
        if (failures)
            state.SkipWithError("a recipe failed to calculate");
    }
    db.CloseDB();
}

}  // namespace

BENCHMARK(CalculateDatabase)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The open scans the program's data folder for data sources.
    QDir().mkpath(GlobalX::GetDataFolder());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (BenchSupport::Figures().count("load_seconds"))
        std::printf("record caches loaded: %.3f s processor time\n", BenchSupport::Figures()["load_seconds"]);
    if (BenchSupport::Figures().count("cache_mb"))
        std::printf("record caches hold %.1f MB (goal: under 200)\n", BenchSupport::Figures()["cache_mb"]);
    if (BenchSupport::Figures().count("calc_seconds"))
        std::printf("%d top-level documents calculated whole: %.3f s processor time (goal: under 2)\n",
                    kRecipesPerLevel, BenchSupport::Figures()["calc_seconds"]);
    if (BenchSupport::Figures().count("all_seconds"))
        std::printf("every one of the %d recipes calculated whole: %.3f s processor time\n",
                    kLevels * kRecipesPerLevel, BenchSupport::Figures()["all_seconds"]);
    return 0;
}
