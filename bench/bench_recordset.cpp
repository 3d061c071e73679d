// A million rows of five columns written in one transaction and read back,
// through MyRecordset and through the raw SQLite C API doing the same work
// (values as QVariants, text as QString).
//
//   insert    the rows added through a table recordset (AddNew, the fields
//             set by name, Update), against prepared INSERTs bound by hand
//   read      the rows read through a snapshot and through a dynaset read
//             forward, every field's value taken, against a prepared SELECT
//             whose columns are turned into the same variants
//
// Goals, as the median of the rounds' paired ratios in processor time:
// writing within 2x of the raw API, each read within 1.5x. Every value the
// program stores or reads passes through these recordsets, and the raw
// loop does the least any reader must (the engine's own work and the
// variants): the recordset may add its field lookup by name, the text-size
// and type checks of the Access columns and the Booleans' -1, which cost
// about as much again as the engine when writing and half as much when
// reading; more would make a database's import or whole-database step
// noticeably slower than the engine allows.
// The Access-SQL translator: a first translation of the benchmark's
// statement within 20 microseconds, a repeated one (from the cache of
// translations) under 1 microsecond, the median of the repetitions: a
// statement is translated each time a recordset opens, and a document's
// open runs a dozen.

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

double RawInsert()
{
    const QString path = FreshFile(QStringLiteral("raw.kvb"));
    const double start = BenchSupport::Now();
    FillRaw(path);
    return BenchSupport::Now() - start;
}

double RecordsetInsert()
{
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
    return BenchSupport::Now() - start;
}

// The rows read were all there: a short file would make a read look fast.
void RequireRows(int64_t rows, const char* what)
{
    if (rows != kRows)
        BenchSupport::Fail(std::string("the ") + what + " read " + std::to_string(rows) + " rows of " +
                           std::to_string(kRows));
}

double RawRead()
{
    const QString path = FilledFile(QStringLiteral("read.kvb"));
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
    const double seconds = BenchSupport::Now() - start;
    RequireRows(rows, "raw API");
    return seconds;
}

// type: the recordset's.
double RecordsetRead(int type)
{
    const QString path = FilledFile(QStringLiteral("read.kvb"));
    const double start = BenchSupport::Now();
    auto db = DAODBEngine::OpenDatabase(path, false, true, false, true, false);
    auto rs = db->OpenRecordset(QStringLiteral("SELECT ID, Name, Qty, Flag, Note FROM Items"), type);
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
    const double seconds = BenchSupport::Now() - start;
    RequireRows(rows, "recordset");
    return seconds;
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
    BenchSupport::KeepRound(name, microseconds);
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

BENCHMARK(TranslateFirst);
BENCHMARK(TranslateRepeated);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchSupport::RegisterRounds("insert", {{"insert_raw", RawInsert}, {"insert_recordset", RecordsetInsert}});
    BenchSupport::RegisterRounds("read", {{"read_raw", RawRead},
                                          {"read_snapshot", [] { return RecordsetRead(DAOConst::dbOpenSnapshot); }},
                                          {"read_forward", [] { return RecordsetRead(DAOConst::dbOpenDynaset); }}});
    BenchSupport::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    using BenchSupport::Bound;
    BenchSupport::PrintSides("insert_recordset", "insert_raw");
    BenchSupport::PrintPairedRatio("insert: MyRecordset / raw SQLite", "insert_recordset", "insert_raw", Bound::AtMost,
                                   2.0);
    BenchSupport::PrintSides("read_snapshot", "read_raw");
    BenchSupport::PrintPairedRatio("snapshot: MyRecordset / raw SQLite", "read_snapshot", "read_raw", Bound::AtMost,
                                   1.5);
    BenchSupport::PrintSides("read_forward", "read_raw");
    BenchSupport::PrintPairedRatio("forward: MyRecordset / raw SQLite", "read_forward", "read_raw", Bound::AtMost,
                                   1.5);
    const auto& figures = BenchSupport::Figures();
    if (figures.count("translate_first"))
        BenchSupport::PrintGoal("first translation of the statement", figures.at("translate_first"), Bound::AtMost,
                                20, " microseconds");
    if (figures.count("translate_repeated"))
        BenchSupport::PrintGoal("repeated translation of the statement", figures.at("translate_repeated"),
                                Bound::Under, 1, " microseconds");
    BenchSupport::PrintProcessor();
    return 0;
}
