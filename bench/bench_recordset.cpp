// A million rows of five columns written in one transaction and read back,
// through MyRecordset and through the raw SQLite C API doing the same work
// (values as QVariants, text as QString). Goals: writing within 2x of the
// raw API, reading (a snapshot, and a dynaset read forward) within 1.5x; the
// ratios, of the least time of each side's repetitions, are printed at the
// end. The Access-SQL translator: a first
// translation of the benchmark's statement within 20 microseconds, a
// repeated one (from the cache of translations) under 1 microsecond.

#include "db/AccessSql.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QVariant>
#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <map>

namespace {

constexpr int kRows = 1000000;
const QString kCreate = QStringLiteral(
    "CREATE TABLE Items (ID LONG PRIMARY KEY, Name TEXT(50), Qty DOUBLE, Flag YESNO, Note MEMO)");

QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

QString FreshFile(const QString& name)
{
    const QString path = Folder().path() + QLatin1Char('/') + name;
    QFile::remove(path);
    DAODBEngine::CreateDatabase(path);
    auto db = DAODBEngine::OpenDatabase(path, false, false, false, true, false);
    db->Execute(kCreate);
    db->CloseDB();
    return path;
}

QString NameOf(int i) { return QStringLiteral("Food item %1").arg(i); }

// The least figure of each benchmark's repetitions.
std::map<std::string, double> g_seconds;

void KeepLeast(const char* name, double value)
{
    if (!g_seconds.count(name) || value < g_seconds[name])
        g_seconds[name] = value;
}

void Record(benchmark::State& state, const char* name, double seconds)
{
    KeepLeast(name, seconds);
    state.counters["rows_per_second"] = benchmark::Counter(kRows / seconds);
}

void FillRaw(const QString& path)
{
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO Items (ID, Name, Qty, Flag, Note) VALUES (?, ?, ?, ?, ?)", -1, &insert, nullptr);
        for (int i = 0; i < kRows; ++i) {
            const QByteArray name = NameOf(i).toUtf8();
            const QByteArray note = QStringLiteral("note").toUtf8();
            sqlite3_bind_int64(insert, 1, i);
            sqlite3_bind_text(insert, 2, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(insert, 3, i * 0.5);
            sqlite3_bind_int(insert, 4, (i & 1) ? -1 : 0);
            sqlite3_bind_text(insert, 5, note.constData(), static_cast<int>(note.size()), SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
}

// The file both reads read, the raw API's and the recordset's alike, so
// their ratio compares the same bytes read; written once, before the first
// read, whatever order the runs take.
QString FilledFile(const QString& name)
{
    const QString path = Folder().path() + QLatin1Char('/') + name;
    if (!QFile::exists(path))
        FillRaw(FreshFile(name));
    return path;
}

void RawInsert(benchmark::State& state)
{
    for (auto _ : state) {
        const QString path = FreshFile(QStringLiteral("raw.kvb"));
        const double start = BenchSupport::Now();
        FillRaw(path);
        Record(state, "insert_raw", BenchSupport::Now() - start);
    }
}

void RecordsetInsert(benchmark::State& state)
{
    for (auto _ : state) {
        const QString path = FreshFile(QStringLiteral("recordset.kvb"));
        const double start = BenchSupport::Now();
        auto db = DAODBEngine::OpenDatabase(path, false, false, false, true, false);
        db->BeginTrans();
        auto rs = db->OpenRecordset(QStringLiteral("Items"), DAOConst::dbOpenTable);
        const QString note = QStringLiteral("note");
        for (int i = 0; i < kRows; ++i) {
            rs->AddNew();
            MyFields fields = rs->Fields();
            fields[QStringLiteral("ID")].SetValue(i);
            fields[QStringLiteral("Name")].SetValue(NameOf(i));
            fields[QStringLiteral("Qty")].SetValue(i * 0.5);
            fields[QStringLiteral("Flag")].SetValue((i & 1) != 0);
            fields[QStringLiteral("Note")].SetValue(note);
            rs->Update();
        }
        rs->CloseRS();
        db->CommitTrans();
        db->CloseDB();
        Record(state, "insert_recordset", BenchSupport::Now() - start);
    }
}

void RawRead(benchmark::State& state)
{
    const QString path = FilledFile(QStringLiteral("read.kvb"));
    for (auto _ : state) {
        const double start = BenchSupport::Now();
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT ID, Name, Qty, Flag, Note FROM Items", -1, &select, nullptr);
        int64_t rows = 0;
        while (sqlite3_step(select) == SQLITE_ROW) {
            QVariant id(static_cast<int>(sqlite3_column_int64(select, 0)));
            QVariant name(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)),
                                            sqlite3_column_bytes(select, 1)));
            QVariant qty(sqlite3_column_double(select, 2));
            QVariant flag(sqlite3_column_int(select, 3) != 0);
            QVariant note(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, 4)),
                                            sqlite3_column_bytes(select, 4)));
            benchmark::DoNotOptimize(id);
            benchmark::DoNotOptimize(name);
            benchmark::DoNotOptimize(qty);
            benchmark::DoNotOptimize(flag);
            benchmark::DoNotOptimize(note);
            ++rows;
        }
        sqlite3_finalize(select);
        sqlite3_close(db);
        if (rows != kRows)
            state.SkipWithError("the raw file lacks rows");
        Record(state, "read_raw", BenchSupport::Now() - start);
    }
}

// state.range(0): the recordset type.
void RecordsetRead(benchmark::State& state)
{
    const bool snapshot = state.range(0) == DAOConst::dbOpenSnapshot;
    const QString path = FilledFile(QStringLiteral("read.kvb"));
    for (auto _ : state) {
        const double start = BenchSupport::Now();
        auto db = DAODBEngine::OpenDatabase(path, false, true, false, true, false);
        auto rs = db->OpenRecordset(QStringLiteral("SELECT ID, Name, Qty, Flag, Note FROM Items"),
                                    static_cast<int>(state.range(0)));
        int64_t rows = 0;
        while (!rs->IsEOF()) {
            MyFields fields = rs->Fields();
            for (int f = 0; f < 5; ++f) {
                QVariant value = fields[f].value();
                benchmark::DoNotOptimize(value);
            }
            rs->MoveNext();
            ++rows;
        }
        rs->CloseRS();
        db->CloseDB();
        if (rows != kRows)
            state.SkipWithError("the recordset file lacks rows");
        Record(state, snapshot ? "read_snapshot" : "read_forward", BenchSupport::Now() - start);
    }
}

const QString kStatement = QStringLiteral(
    "SELECT d!ID AS DocID, d!Name & ' (' & f!Name & ')' AS Label FROM Documents AS d, Folders AS f "
    "WHERE d.FolderID = f.ID AND d.Name LIKE 'app*' AND d.IsHidden = False AND d.Made > #1/1/2024# "
    "ORDER BY d.Name");

// Microseconds of processor time per call, over the whole run.
void Translations(benchmark::State& state, const char* name, const std::function<void()>& translate)
{
    int64_t calls = 0;
    const double start = BenchSupport::Now();
    for (auto _ : state) {
        translate();
        ++calls;
    }
    const double microseconds = (BenchSupport::Now() - start) * 1e6 / static_cast<double>(calls);
    KeepLeast(name, microseconds);
    state.counters["microseconds"] = microseconds;
    state.SetItemsProcessed(state.iterations());
}

void TranslateFirst(benchmark::State& state)
{
    Translations(state, "translate_first", [] { benchmark::DoNotOptimize(AccessSql::Translate(kStatement)); });
}

void TranslateRepeated(benchmark::State& state)
{
    AccessSql::CachedTranslation(kStatement);
    Translations(state, "translate_repeated",
                 [] { benchmark::DoNotOptimize(AccessSql::CachedTranslation(kStatement)); });
}

}  // namespace

BENCHMARK(RawInsert)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(RecordsetInsert)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(RawRead)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(RecordsetRead)->Arg(DAOConst::dbOpenSnapshot)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(RecordsetRead)->Arg(DAOConst::dbOpenDynaset)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(TranslateFirst);
BENCHMARK(TranslateRepeated);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchSupport::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto ratio = [](const char* what, const char* ours, const char* raw, double goal) {
        if (g_seconds.count(ours) && g_seconds.count(raw))
            std::printf("%-9s MyRecordset / raw SQLite = %.2f in processor time (goal: at most %.2f)\n", what,
                        g_seconds[ours] / g_seconds[raw], goal);
    };
    ratio("insert", "insert_recordset", "insert_raw", 2.0);
    ratio("snapshot", "read_snapshot", "read_raw", 1.5);
    ratio("forward", "read_forward", "read_raw", 1.5);
    auto translation = [](const char* what, const char* name, const char* goal) {
        if (g_seconds.count(name))
            std::printf("%-9s translation of the statement = %.2f microseconds (goal: %s)\n", what, g_seconds[name], goal);
    };
    translation("first", "translate_first", "at most 20");
    translation("repeated", "translate_repeated", "under 1");
    return 0;
}
