// The record cache over a million rows of five columns (ten rows for each
// of 100,000 document ids): the time to load it, the bytes it holds per
// cell, and lookups of random ids. The load is set against reading the
// same rows with the raw SQLite C API (each value fetched by its type).
// Goals: under 40 bytes per cell; the load within 2x of the raw read. The
// figures are printed at the end.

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

void RawRead(benchmark::State& state)
{
    const QString path = FilledFile();
    for (auto _ : state) {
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
            state.SkipWithError("the file lacks rows");
        BenchSupport::KeepLeast("raw_read_seconds", seconds);
    }
}

void CacheLoad(benchmark::State& state)
{
    const QString path = FilledFile();
    auto db = DAODBEngine::OpenDatabase(path, false, true, false, true, false);
    for (auto _ : state) {
        RSCache cache;
        const double start = BenchSupport::Now();
        cache.Init2(db, kQuery, true);
        const int32_t rows = cache.Count();
        const double seconds = BenchSupport::Now() - start;
        if (rows != kRows)
            state.SkipWithError("the cache lacks rows");
        const double bytesPerCell = static_cast<double>(cache.StorageBytes()) / (static_cast<double>(rows) * kColumns);
        state.counters["bytes_per_cell"] = bytesPerCell;
        BenchSupport::KeepLeast("load_seconds", seconds);
        BenchSupport::Figures()["bytes_per_cell"] = bytesPerCell;
    }
    db->CloseDB();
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
        BenchSupport::KeepLeast("lookup_seconds", seconds);
        state.counters["lookups_per_second"] = kLookups / seconds;
    }
    db->CloseDB();
}

}  // namespace

BENCHMARK(RawRead)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(CacheLoad)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(CacheLookups)->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchSupport::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (BenchSupport::Figures().count("load_seconds"))
        std::printf("RSCache load of %d rows x %d columns: %.3f s processor time\n", kRows, kColumns,
                    BenchSupport::Figures()["load_seconds"]);
    if (BenchSupport::Figures().count("bytes_per_cell"))
        std::printf("bytes per cell: %.2f (goal: under 40)\n", BenchSupport::Figures()["bytes_per_cell"]);
    if (BenchSupport::Figures().count("lookup_seconds"))
        std::printf("lookups per second: %.0f (%d random ids)\n", kLookups / BenchSupport::Figures()["lookup_seconds"], kLookups);
    if (BenchSupport::Figures().count("load_seconds") && BenchSupport::Figures().count("raw_read_seconds"))
        std::printf("load / raw SQLite read = %.2f (goal: at most 2.00)\n",
                    BenchSupport::Figures()["load_seconds"] / BenchSupport::Figures()["raw_read_seconds"]);
    return 0;
}
