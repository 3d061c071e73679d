// The record cache over a million rows of five columns (ten rows for each
// of 100,000 document ids): the time to load it, the bytes it holds per
// cell, and lookups of random ids. The load is set against reading the
// same rows with the raw SQLite C API (each value fetched by its type).
// Goals: under 40 bytes per cell, since a whole-database step holds
// millions of cells (a variant alone is 32 bytes); the load within 2x of
// the raw read, the median of the rounds' paired ratios in processor time:
// the cache stores each value column by column and indexes the ids, about
// as much again as fetching them, and every calculation of the database
// reads its rows through it.

#include "db/MyDatabase.h"
#include "db/RSCache.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <random>

namespace {

constexpr int kRows = 1000000;
constexpr int kColumns = 5;
constexpr int kRowsPerId = 10;
constexpr int kLookups = 100000;
const QString kQuery = QStringLiteral("SELECT DocID, ID, Name, Qty, Flag FROM Items");

QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

// The file of rows, written once per run.
QString FilledFile()
{
    const QString path = Folder().path() + QStringLiteral("/cache.kvb");
    if (QFile::exists(path))
        return path;
    DAODBEngine::CreateDatabase(path);
    auto db = DAODBEngine::OpenDatabase(path, false, false, false, true, false);
    db->Execute(QStringLiteral("CREATE TABLE Items (DocID LONG, ID LONG, Name TEXT(50), Qty SINGLE, Flag BOOLEAN)"));
    db->CloseDB();
    sqlite3* raw = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(raw, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(raw, "INSERT INTO Items VALUES (?, ?, ?, ?, ?)", -1, &insert, nullptr);
    for (int i = 0; i < kRows; ++i) {
        const QByteArray name = QStringLiteral("Food item %1").arg(i).toUtf8();
        sqlite3_bind_int(insert, 1, i / kRowsPerId);
        sqlite3_bind_int(insert, 2, i);
        sqlite3_bind_text(insert, 3, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 4, i * 0.25);
        sqlite3_bind_int(insert, 5, (i & 1) ? -1 : 0);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    return path;
}

double RawRead()
{
    const QString path = FilledFile();
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const double start = BenchSupport::Now();
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, kQuery.toUtf8().constData(), -1, &select, nullptr);
    int64_t rows = 0;
    int64_t sum = 0;
    while (sqlite3_step(select) == SQLITE_ROW) {
        sum += sqlite3_column_int(select, 0) + sqlite3_column_int(select, 1);
        const unsigned char* name = sqlite3_column_text(select, 2);
        sum += sqlite3_column_bytes(select, 2) + (name ? name[0] : 0);
        sum += static_cast<int64_t>(sqlite3_column_double(select, 3));
        sum += sqlite3_column_int(select, 4);
        ++rows;
    }
    benchmark::DoNotOptimize(sum);
    sqlite3_finalize(select);
    const double seconds = BenchSupport::Now() - start;
    sqlite3_close(db);
    if (rows != kRows)
        BenchSupport::Fail("the file lacks rows");
    return seconds;
}

double CacheLoad()
{
    const QString path = FilledFile();
    auto db = DAODBEngine::OpenDatabase(path, false, true, false, true, false);
    RSCache cache;
    const double start = BenchSupport::Now();
    cache.Init2(db, kQuery, true);
    const int32_t rows = cache.Count();
    const double seconds = BenchSupport::Now() - start;
    if (rows != kRows)
        BenchSupport::Fail("the cache lacks rows");
    BenchSupport::Figures()["bytes_per_cell"] =
        static_cast<double>(cache.StorageBytes()) / (static_cast<double>(rows) * kColumns);
    db->CloseDB();
    return seconds;
}

void CacheLookups(benchmark::State& state)
{
    const QString path = FilledFile();
    auto db = DAODBEngine::OpenDatabase(path, false, true, false, true, false);
    RSCache cache;
    cache.Init2(db, kQuery, true);
    cache.Count();
    std::mt19937 random(42);
    std::uniform_int_distribution<int32_t> ids(0, kRows / kRowsPerId - 1);
    std::vector<int32_t> wanted(kLookups);
    for (int32_t& id : wanted)
        id = ids(random);
    const QString column = QStringLiteral("Qty");
    for (auto _ : state) {
        const double start = BenchSupport::Now();
        double sum = 0;
        for (int32_t id : wanted) {
            int32_t startRow = 0, count = 0, endRow = 0;
            cache.FindStart(id, startRow, count, endRow);
            sum += cache.value(startRow, column).toDouble() + count;
        }
        benchmark::DoNotOptimize(sum);
        const double seconds = BenchSupport::Now() - start;
        BenchSupport::KeepRound("lookup_seconds", seconds);
        state.counters["lookups_per_second"] = kLookups / seconds;
    }
    db->CloseDB();
}

}  // namespace

BENCHMARK(CacheLookups)->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchSupport::RegisterRounds("load", {{"raw read", RawRead}, {"load", CacheLoad}});
    BenchSupport::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto& figures = BenchSupport::Figures();
    if (const double load = BenchSupport::Least("load"); load > 0)
        std::printf("RSCache load of %d rows x %d columns: %.3f s processor time (the least of its rounds)\n", kRows,
                    kColumns, load);
    if (figures.count("bytes_per_cell"))
        BenchSupport::PrintGoal("bytes per cell", figures["bytes_per_cell"], BenchSupport::Bound::Under, 40, "");
    if (figures.count("lookup_seconds"))
        std::printf("lookups per second: %.0f (%d random ids)\n", kLookups / figures["lookup_seconds"], kLookups);
    BenchSupport::PrintSides("load", "raw read");
    BenchSupport::PrintPairedRatio("load / raw SQLite read", "load", "raw read", BenchSupport::Bound::AtMost, 2.0);
    BenchSupport::PrintProcessor();
    return 0;
}
