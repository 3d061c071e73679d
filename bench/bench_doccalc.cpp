// The document calculation over a whole generated food database: 3,000
// base foods of 100 stored nutrient values each (300,000 DocNutrients rows)
// and 2,000 recipes of 15 ingredients (30,000 DocFoods rows) in five
// levels, each recipe above the first holding one recipe of the level
// below, so the deepest nest five recipes. Measured: the time to load the
// five record caches and to calculate every recipe whole, and the bytes the
// caches hold. One calculator calculates every document of a pass, as a
// whole-database run does; each pass starts from freshly loaded caches.
// The whole run is made in rounds with ingredient-statement data generated
// (the ingredient trees collected and each top-level list transformed for
// its label) and without, in turn.
//
// Goals, each the median of its rounds: every one of the 2,000 recipes
// calculated whole in under 1 s of processor time on one core, the 400
// top-level documents under 2 s, caches under 200 MB; and with
// ingredient-statement data within 2x of without, the median of the
// rounds' paired ratios. A data source or a labelling run calculates every
// recipe of a database of this size while the user waits; the caches hold
// its rows for the run within the memory of a modest machine; the
// ingredient statement is built from the same sums and may cost as much
// again as the values. Last, the 2,000 recipes are shared out over every
// core, one worker process each with a copy of the database and caches of
// its own, and the wall time is printed.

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

// The database opened once for the rounds.
DBClass& Database()
{
    static DBClass* db = [] {
        NutrientDefinitions::SetPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../nutrients.mdb"));
        auto* opened = new DBClass;
        if (!opened->OpenDB2(FilledFile()))
            BenchSupport::Fail("the generated database does not open");
        return opened;
    }();
    return *db;
}

// One pass over the database; the processor seconds of every recipe
// calculated whole, the other figures kept beside.
double CalculateDatabase(bool withIngredients)
{
    DBClass& db = Database();
    IList::SetGenISDataOn(withIngredients);
    const std::string suffix = withIngredients ? "" : "_without_ingredients";
    DocCalc calc;
    calc.Init(db);
    double start = BenchSupport::Now();
    LoadCaches(db);
    BenchSupport::KeepRound(("load_seconds" + suffix).c_str(), BenchSupport::Now() - start);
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
    BenchSupport::KeepRound(("calc_seconds" + suffix).c_str(), BenchSupport::Now() - start);
    // The second pass starts again from freshly loaded caches, so it
    // reads every row once more.
    LoadCaches(db);
    start = BenchSupport::Now();
    for (int level = 0; level < kLevels; ++level)
        for (int r = 0; r < kRecipesPerLevel; ++r)
            calculate(level, r);
    const double seconds = BenchSupport::Now() - start;
    BenchSupport::KeepRound(("all_seconds" + suffix).c_str(), seconds);
    if (failures)
        BenchSupport::Fail("a recipe failed to calculate");
    return seconds;
}

}  // namespace


int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The open scans the program's data folder for data sources.
    QDir().mkpath(GlobalX::GetDataFolder());
    BenchSupport::RegisterRounds("database", {{"with ingredients", [] { return CalculateDatabase(true); }},
                                              {"without ingredients", [] { return CalculateDatabase(false); }}});
    BenchSupport::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Database().CloseDB();
    IList::SetGenISDataOn(true);
    // The workers start from a closed database, so that none inherits this
    // process's connection; three runs at most, their median kept.
    const int workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<double> walls;
    for (int run = 0; run < std::min(3, BenchSupport::Repetitions(argc, argv)); ++run) {
        const double seconds = CalculateOnEveryCore(FilledFile(), workers);
        if (seconds < 0)
            BenchSupport::Fail("a worker failed to calculate its share");
        walls.push_back(seconds);
    }
    const double wall = walls.empty() ? -1 : BenchSupport::Median(walls);
    auto& figures = BenchSupport::Figures();
    using BenchSupport::Bound;
    if (figures.count("load_seconds"))
        std::printf("record caches loaded: %.3f s processor time\n", figures["load_seconds"]);
    if (figures.count("cache_mb"))
        BenchSupport::PrintGoal("record caches hold", figures["cache_mb"], Bound::Under, 200, " MB", 1);
    if (figures.count("calc_seconds"))
        BenchSupport::PrintGoal(std::to_string(kRecipesPerLevel) + " top-level documents calculated whole",
                                figures["calc_seconds"], Bound::Under, 2, " s processor time", 3);
    if (figures.count("all_seconds"))
        BenchSupport::PrintGoal("every one of the " + std::to_string(kLevels * kRecipesPerLevel) +
                                    " recipes calculated whole on one core",
                                figures["all_seconds"], Bound::Under, 1, " s processor time", 3);
    if (wall >= 0)
        std::printf("the same shared out over %d cores: %.3f s wall\n", workers, wall);
    if (figures.count("all_seconds_without_ingredients"))
        std::printf("every recipe calculated whole without ingredient-statement data: %.3f s processor time\n",
                    figures["all_seconds_without_ingredients"]);
    BenchSupport::PrintPairedRatio("with ingredient-statement data / without", "with ingredients",
                                   "without ingredients", Bound::Under, 2.0);
    BenchSupport::PrintProcessor();
    return 0;
}
