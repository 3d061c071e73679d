// The document calculation over a whole generated food database: 3,000
// base foods of 100 stored nutrient values each (300,000 DocNutrients rows)
// and 2,000 recipes of 15 ingredients (30,000 DocFoods rows) in five
// levels, each recipe above the first holding one recipe of the level
// below, so the deepest nest five recipes. Measured: the time to load the
// five record caches and to calculate every recipe whole, and the bytes the
// caches hold. Goals: every one of the 2,000 recipes calculated whole in
// under 1 s of processor time on one core, the 400 top-level documents
// under 2 s, caches under 200 MB. The figures are printed at the end. One
// calculator calculates every document of a pass, as a whole-database run
// does; each pass starts from freshly loaded caches. The whole run is made
// twice: with ingredient-statement data generated (the ingredient trees
// collected and each top-level list transformed for its label) and without.
// Goal: with them within 2x of without. Last, the 2,000 recipes are shared
// out over every core, one worker process each with a copy of the database
// and caches of its own, and the wall time is printed.

#include "core/GlobalX.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "db/RSCache.h"
#include "nutrition/DocCalc.h"
#include "nutrition/IList.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/GeneratedRecipeDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <thread>
#include <vector>

namespace {

using namespace TestSupport::GeneratedRecipes;

QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

QString FilledFile()
{
    const QString path = Folder().path() + QStringLiteral("/doccalc.kvb");
    if (!QFile::exists(path))
        Create(path);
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

// Calculates one recipe whole, as a top-level document; false when it fails.
bool CalculateRecipe(DocCalc& calc, int level, int r)
{
    auto c = std::make_shared<Composition>();
    QString name, key, measure;
    int16_t status = 0;
    int16_t code = 0;
    calc.CalcAmt(c, QString(), QString::number(RecipeId(level, r)), QStringLiteral("100"), QStringLiteral("%%"),
                 QString(), QString(), name, key, measure, status, code, nullptr, false, true);
    benchmark::DoNotOptimize(c->Weight());
    return code == 0;
}

// Calculates whole every recipe whose running number falls to this worker
// and returns how many failed.
int CalculateShare(DocCalc& calc, int worker, int workers)
{
    int failures = 0;
    int index = 0;
    for (int level = 0; level < kLevels; ++level)
        for (int r = 0; r < kRecipesPerLevel; ++r, ++index) {
            if (index % workers != worker)
                continue;
            failures += !CalculateRecipe(calc, level, r);
        }
    return failures;
}

// Every core at work: each worker process opens a copy of the database of
// its own (an open takes the file for itself a moment), loads its caches
// and says it is ready; the clock starts when all are, and stops
// when the last has calculated its share. Returns the wall seconds, or a
// negative number when a worker failed.
double CalculateOnEveryCore(const QString& path, int workers)
{
    std::vector<pid_t> children;
    std::vector<int> ready;
    std::vector<int> go;
    // A worker that ends early closes its pipe: the write then fails
    // instead of ending this process.
    std::signal(SIGPIPE, SIG_IGN);
    for (int w = 0; w < workers; ++w) {
        const QString copy = Folder().path() + QStringLiteral("/doccalc-%1.kvb").arg(w);
        if (!QFile::exists(copy) && !QFile::copy(path, copy))
            return -1;
        int readyPipe[2];
        int goPipe[2];
        if (pipe(readyPipe) != 0 || pipe(goPipe) != 0)
            return -1;
        const pid_t pid = fork();
        if (pid == 0) {
            close(readyPipe[0]);
            close(goPipe[1]);
            DBClass db;
            if (!db.OpenDB2(copy))
                _exit(2);
            DocCalc calc;
            calc.Init(db);
            LoadCaches(db);
            char byte = 1;
            if (write(readyPipe[1], &byte, 1) != 1 || read(goPipe[0], &byte, 1) != 1)
                _exit(3);
            const int failures = CalculateShare(calc, w, workers);
            _exit(failures ? 1 : 0);
        }
        close(readyPipe[1]);
        close(goPipe[0]);
        children.push_back(pid);
        ready.push_back(readyPipe[0]);
        go.push_back(goPipe[1]);
    }
    bool ok = true;
    for (int fd : ready) {
        char byte = 0;
        ok = read(fd, &byte, 1) == 1 && ok;
        close(fd);
    }
    const auto start = std::chrono::steady_clock::now();
    for (int fd : go) {
        const char byte = 1;
        ok = write(fd, &byte, 1) == 1 && ok;
        close(fd);
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return ok ? wall : -1;
}

void CalculateDatabase(benchmark::State& state)
{
    NutrientDefinitions::SetPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../nutrients.mdb"));
    DBClass db;
    if (!db.OpenDB2(FilledFile())) {
        state.SkipWithError("the generated database does not open");
        return;
    }
    // The open sets the switch from the database's setting.
    const bool withIngredients = state.range(0) != 0;
    IList::SetGenISDataOn(withIngredients);
    const std::string suffix = withIngredients ? "" : "_without_ingredients";
    DocCalc calc;
    calc.Init(db);
    for (auto _ : state) {
        double start = BenchSupport::Now();
        LoadCaches(db);
        BenchSupport::KeepLeast(("load_seconds" + suffix).c_str(), BenchSupport::Now() - start);
        BenchSupport::Figures()["cache_mb"] = static_cast<double>(CacheBytes(db)) / (1024.0 * 1024.0);

        // Every recipe below the top level is an ingredient of one above, so
        // the top-level documents are the recipes of the top level: each is
        // calculated whole, through all the levels below it. Then, for
        // comparison, every recipe of the database as if each were on top.
        int failures = 0;
        const auto calculate = [&](int level, int r) { failures += !CalculateRecipe(calc, level, r); };
        start = BenchSupport::Now();
        for (int r = 0; r < kRecipesPerLevel; ++r)
            calculate(kLevels - 1, r);
        BenchSupport::KeepLeast(("calc_seconds" + suffix).c_str(), BenchSupport::Now() - start);
        // The second pass starts again from freshly loaded caches, so it
        // reads every row once more.
        LoadCaches(db);
        start = BenchSupport::Now();
        for (int level = 0; level < kLevels; ++level)
            for (int r = 0; r < kRecipesPerLevel; ++r)
                calculate(level, r);
        BenchSupport::KeepLeast(("all_seconds" + suffix).c_str(), BenchSupport::Now() - start);
        if (failures)
            state.SkipWithError("a recipe failed to calculate");
    }
    db.CloseDB();
    if (!withIngredients)
        return;

    // The workers start from a closed database, so that none inherits this
    // process's connection.
    const int workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    BenchSupport::Figures()["workers"] = workers;
    for (int run = 0; run < 3; ++run) {
        const double wall = CalculateOnEveryCore(FilledFile(), workers);
        if (wall < 0) {
            state.SkipWithError("a worker failed to calculate its share");
            return;
        }
        BenchSupport::KeepLeast("all_wall_seconds", wall);
    }
}

}  // namespace

BENCHMARK(CalculateDatabase)->Arg(1)->Arg(0)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The open scans the program's data folder for data sources.
    QDir().mkpath(GlobalX::GetDataFolder());
    BenchSupport::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (BenchSupport::Figures().count("load_seconds"))
        std::printf("record caches loaded: %.3f s processor time\n", BenchSupport::Figures()["load_seconds"]);
    if (BenchSupport::Figures().count("cache_mb"))
        std::printf("record caches hold %.1f MB (goal: under 200)\n", BenchSupport::Figures()["cache_mb"]);
    if (BenchSupport::Figures().count("calc_seconds"))
        std::printf("%d top-level documents calculated whole: %.3f s processor time (goal: under 2)\n",
                    kRecipesPerLevel, BenchSupport::Figures()["calc_seconds"]);
    if (BenchSupport::Figures().count("all_seconds")) {
        std::printf("every one of the %d recipes calculated whole: %.3f s processor time on one core (goal: under 1)",
                    kLevels * kRecipesPerLevel, BenchSupport::Figures()["all_seconds"]);
        if (BenchSupport::Figures().count("all_wall_seconds"))
            std::printf(", %.3f s wall shared out over %d cores", BenchSupport::Figures()["all_wall_seconds"],
                        static_cast<int>(BenchSupport::Figures()["workers"]));
        std::printf("\n");
    }
    auto& figures = BenchSupport::Figures();
    if (figures.count("all_seconds") && figures.count("all_seconds_without_ingredients")) {
        const double with = figures["all_seconds"];
        const double without = figures["all_seconds_without_ingredients"];
        std::printf("every recipe calculated whole without ingredient-statement data: %.3f s processor time\n",
                    without);
        std::printf("with ingredient-statement data / without: %.2f (goal: under 2)\n",
                    without > 0 ? with / without : 0.0);
    }
    BenchSupport::PrintProcessor();
    return 0;
}
