// The copy of documents from another food database: a source of 2,000
// documents in 20 folders with 100,000 food rows and 200,000 nutrient rows,
// every folder copied into an empty target through the import run (window
// not shown). Baseline in the same run: the same rows copied with the raw
// SQLite C API, a prepared SELECT on the source and one prepared INSERT per
// row in one transaction. Goal: the import within 3x of the baseline.
// Each is timed three times and its least time kept, so that other work on
// a shared machine weighs on neither figure.

#include "data/DBClass.h"
#include "db/AccessFunctions.h"
#include "db/MyDatabase.h"
#include "import/ImportFromKalorvaneDatabaseProgressDlg.h"
#include "nutrition/NutrientDefinitions.h"

#include "BenchDatabase.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int kFolders = 20;
constexpr int kDocuments = 2000;
constexpr int kFoodRows = 100000;
constexpr int kNutrientRows = 200000;
constexpr int kFirstFolder = 100;
constexpr int kFirstDocument = 5000;

const QString& SourcePath()
{
    static const QString path = [] {
        NutrientDefinitions::SetPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../nutrients.mdb"));
        const QString p = BenchSupport::Folder().path() + QStringLiteral("/source/Source.kvb");
        auto db = BenchSupport::OpenStandardCopy(p);
        db->BeginTrans();
        for (int f = 0; f < kFolders; ++f)
            db->Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (?, ?)"),
                        QVariantList{kFirstFolder + f, QStringLiteral("Folder %1").arg(f)});
        for (int d = 0; d < kDocuments; ++d)
            db->Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) VALUES "
                                       "(?, ?, ?, 1, 1)"),
                        QVariantList{kFirstDocument + d, QStringLiteral("Dish %1").arg(d), kFirstFolder + d % kFolders});
        for (int r = 0; r < kFoodRows; ++r)
            db->Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodID, FoodDSID, FoodName, Qty) VALUES "
                                       "(?, ?, ?, 9, 'food', '1 cup')"),
                        QVariantList{kFirstDocument + r % kDocuments, r / kDocuments, r});
        for (int r = 0; r < kNutrientRows; ++r)
            db->Execute(QStringLiteral("INSERT INTO DocNutrients (ID, Nutrient, [Value]) VALUES (?, ?, ?)"),
                        QVariantList{kFirstDocument + r % kDocuments, r / kDocuments, (r % 997) / 10.0});
        db->CommitTrans();
        db->CloseDB();
        return p;
    }();
    return path;
}

QString NewTarget(const char* kind, int run)
{
    return BenchSupport::Folder().path() + QStringLiteral("/%1-%2/Foods.kvb").arg(QLatin1String(kind)).arg(run);
}

void Import(benchmark::State& state)
{
    const QString source = SourcePath();
    static int run = 0;
    for (auto _ : state) {
        const QString path = NewTarget("import", ++run);
        BenchSupport::OpenStandardCopy(path)->CloseDB();
        DBClass db;
        db.OpenDB2(path);
        const auto from = DAODBEngine::OpenDatabase(source, false, true);
        ImportIdList folders;
        for (int f = 0; f < kFolders; ++f)
            folders.Add(kFirstFolder + f, kFirstFolder + f);
        const double start = BenchSupport::Now();
        ImportFromKalorvaneDatabaseProgressDlg window;
        window.Import(nullptr, db, from, folders);
        BenchSupport::KeepLeast("import", BenchSupport::Now() - start);
        state.counters["copied"] = window.Copied() ? 1 : 0;
        from->CloseDB();
        db.CloseDB();
    }
}

// Copies the rows of one table: every column by position.
void CopyTable(sqlite3* target, const char* select, const char* insert, int columns)
{
    sqlite3_stmt* in = nullptr;
    sqlite3_stmt* out = nullptr;
    sqlite3_prepare_v2(target, select, -1, &in, nullptr);
    sqlite3_prepare_v2(target, insert, -1, &out, nullptr);
    while (sqlite3_step(in) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c)
            sqlite3_bind_value(out, c + 1, sqlite3_column_value(in, c));
        sqlite3_step(out);
        sqlite3_reset(out);
    }
    sqlite3_finalize(in);
    sqlite3_finalize(out);
}

void RawSqlite(benchmark::State& state)
{
    const QString source = SourcePath();
    static int run = 0;
    for (auto _ : state) {
        const QString path = NewTarget("raw", ++run);
        BenchSupport::OpenStandardCopy(path)->CloseDB();
        sqlite3* db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        AccessFunctions::Register(db);
        const QByteArray attach = "ATTACH DATABASE '" + source.toUtf8() + "' AS src";
        sqlite3_exec(db, attach.constData(), nullptr, nullptr, nullptr);
        const double start = BenchSupport::Now();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        CopyTable(db, "SELECT ID, Name, FolderID, BasedOnTemplateID, DocType FROM src.Documents WHERE ID>=5000",
                  "INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) VALUES (?, ?, ?, ?, ?)", 5);
        CopyTable(db, "SELECT Id, SeqNo, FoodID, FoodDSID, FoodName, Qty FROM src.DocFoods",
                  "INSERT INTO DocFoods (Id, SeqNo, FoodID, FoodDSID, FoodName, Qty) VALUES (?, ?, ?, ?, ?, ?)", 6);
        CopyTable(db, "SELECT ID, Nutrient, Value FROM src.DocNutrients",
                  "INSERT INTO DocNutrients (ID, Nutrient, Value) VALUES (?, ?, ?)", 3);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        BenchSupport::KeepLeast("raw", BenchSupport::Now() - start);
        sqlite3_close(db);
    }
}

BENCHMARK(RawSqlite)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Import)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    BenchSupport::RunInApplication(argc, argv);
    const auto& figures = BenchSupport::Figures();
    constexpr int rows = kDocuments + kFoodRows + kNutrientRows;
    if (figures.count("import") && figures.at("import") > 0)
        std::printf("import: %.2f s, %.0f rows per second\n", figures.at("import"), rows / figures.at("import"));
    BenchSupport::PrintRatio("import", "raw", 3.0);
    return 0;
}
