// The food names list of a generated database: 20,000 food documents in 40
// folders (one of them beginning with "_") and two selected data sources of
// 20,000 foods each. Measured: a full build of the list, its database part
// alone, the same query read into the same six arrays through the raw
// SQLite C API, and a call when nothing changed. Goals: the database part
// within 2x of the raw read; an unchanged call under 1/1000 of a full build.
// The ratios are printed at the end.

#include "core/GlobalX.h"
#include "core/MessageService.h"
#include "core/Publics.h"
#include "data/DBClass.h"
#include "data/DataSources.h"
#include "data/Server.h"
#include "data/kvsdrv.h"
#include "db/MyDatabase.h"
#include "nutrition/NutrientDefinitions.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include "BenchDatabase.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

using BenchSupport::Folder;

constexpr int kDocuments = 20000;
constexpr int kFolders = 40;
constexpr int kSourceFoods = 20000;
constexpr int kFirstFolderId = 10;

QString DatabasePath() { return Folder().path() + QStringLiteral("/db/names.kvb"); }
// The same database with food selection from data sources switched off:
// its list is the database part alone.
QString DatabaseOnlyPath() { return Folder().path() + QStringLiteral("/db/names-only.kvb"); }

void WriteSource(int32_t id)
{
    kvsdrv drv;
    bool version7 = false;
    drv.Init1(version7);
    drv.SetID(id);
    drv.SetName(QStringLiteral("Source%1").arg(id));
    drv.Alloc(kSourceFoods);
    const std::vector<float> values(300, -32.0f);
    for (int32_t i = 0; i < kSourceFoods; ++i)
        drv.Add(i, QStringLiteral("Source %1 food %2").arg(id).arg(i), i + 1, {}, {}, {}, true, -32, -32, -32,
                values, {}, {}, QStringList{QString()}, QVector<float>{0.0f}, {}, false, 0, {}, 0, nullptr, {});
    drv.WriteFile(QFileInfo(DatabasePath()).absolutePath() + QStringLiteral("/Source%1.kvs").arg(id));
}

// The template's copy with the documents, folders and sources; made once.
bool MakeDatabase()
{
    const QString path = DatabasePath();
    if (QFile::exists(path))
        return true;
    auto db = BenchSupport::OpenStandardCopy(path);
    if (!db)
        return false;
    db->BeginTrans();
    db->Execute(QStringLiteral("INSERT INTO SelectFromDataSources VALUES (300, 'A', -1), (301, 'B', -1)"));
    for (int f = 0; f < kFolders; ++f)
        db->Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (?, ?)"),
                    {kFirstFolderId + f, f == 0 ? QStringLiteral("_Drafts") : QStringLiteral("Folder %1").arg(f)});
    for (int d = 0; d < kDocuments; ++d)
        db->Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon, "
                                   "SourceID) VALUES (?, ?, ?, ?, 1, 1, ?)"),
                    {1000 + d, QStringLiteral("Food %1").arg((d * 7919) % kDocuments), kFirstFolderId + d % kFolders,
                     1 + d % 2, QString::number(d)});
    db->CommitTrans();
    db->CloseDB();
    WriteSource(300);
    WriteSource(301);
    QFile::copy(path, DatabaseOnlyPath());
    auto only = DAODBEngine::OpenDatabase(DatabaseOnlyPath(), false, false, false, true, true);
    only->Execute(QStringLiteral("UPDATE Properties SET IsAllowSelectionFromDataSources=False"));
    only->CloseDB();
    return true;
}

// The list's query as SQLite reads it, into the same six arrays.
void RawRead(benchmark::State& state)
{
    if (!MakeDatabase()) {
        state.SkipWithError("the template is missing");
        return;
    }
    sqlite3* raw = nullptr;
    sqlite3_open_v2(DatabasePath().toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const char* sql =
        "SELECT d.ID, d.Name, f.Name, d.BasedOnTemplateID, t.Name, t.Icon, d.SourceID"
        " FROM Documents AS d, Documents AS t, Folders AS f"
        " WHERE d.BasedOnTemplateID=t.ID AND t.DocType=1 AND d.FolderID<>3 AND d.FolderID<>2"
        " AND NOT f.Name LIKE '\\_%' ESCAPE '\\' AND d.FolderID=f.ID ORDER BY d.Name";
    for (auto _ : state) {
        const double start = BenchSupport::Now();
        QStringList names{QString()}, ids{QString()}, folders{QString()}, sources{QString()};
        QVector<int32_t> status{0}, icons{0};
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(raw, sql, -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto text = [stmt](int column) {
                return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                                         sqlite3_column_bytes(stmt, column));
            };
            names.append(text(1));
            ids.append(QString::number(sqlite3_column_int(stmt, 0)));
            folders.append(text(2));
            sources.append(QString());
            icons.append(sqlite3_column_int(stmt, 5));
            status.append(DBClass::KindOfTemplate(text(4)) | 128 | 1024 | 2048);
        }
        sqlite3_finalize(stmt);
        BenchSupport::KeepLeast("raw_seconds", BenchSupport::Now() - start);
        state.counters["rows"] = static_cast<double>(names.size() - 1);
    }
    sqlite3_close(raw);
}

struct OpenDatabase {
    DBClass db;
    bool open = false;
    explicit OpenDatabase(bool databaseOnly = false)
    {
        NutrientDefinitions::SetPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../nutrients.mdb"));
        DataSources::SetFolders(std::make_shared<BenchSupport::BenchFolders>());
        open = MakeDatabase() && db.OpenDB2(databaseOnly ? DatabaseOnlyPath() : DatabasePath());
    }
};

// A full build: of the database part alone (argument 1), or of the whole
// list with the two sources (argument 0).
void Build(benchmark::State& state)
{
    const bool databaseOnly = state.range(0) == 1;
    OpenDatabase open(databaseOnly);
    if (!open.open) {
        state.SkipWithError("the generated database does not open");
        return;
    }
    bool refreshed = false;
    for (auto _ : state) {
        const double start = BenchSupport::Now();
        open.db.RefreshFoodNamesList(true, refreshed);
        BenchSupport::KeepLeast(databaseOnly ? "database_seconds" : "full_seconds", BenchSupport::Now() - start);
        state.counters["entries"] = static_cast<double>(Publics::FoodNamesList().names.size() - 1);
    }
}

void UnchangedCall(benchmark::State& state)
{
    OpenDatabase open;
    if (!open.open) {
        state.SkipWithError("the generated database does not open");
        return;
    }
    bool refreshed = false;
    open.db.RefreshFoodNamesList(true, refreshed);
    constexpr int kCalls = 1000;
    for (auto _ : state) {
        const double start = BenchSupport::Now();
        for (int i = 0; i < kCalls; ++i)
            open.db.RefreshFoodNamesList(false, refreshed);
        BenchSupport::KeepLeast("unchanged_seconds", (BenchSupport::Now() - start) / kCalls);
        if (refreshed)
            state.SkipWithError("an unchanged call built the list");
    }
}

}  // namespace

BENCHMARK(RawRead)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(Build)->Arg(1)->Arg(0)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(UnchangedCall)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    BenchSupport::RunInApplication(argc, argv);
    BenchSupport::PrintSeconds({"raw_seconds", "database_seconds", "full_seconds", "unchanged_seconds"});
    auto& figures = BenchSupport::Figures();
    if (figures.count("database_seconds") && figures.count("raw_seconds"))
        std::printf("database part / raw SQLite read = %.2f (goal: at most 2.00)\n",
                    figures["database_seconds"] / figures["raw_seconds"]);
    if (figures.count("unchanged_seconds") && figures.count("full_seconds"))
        std::printf("unchanged call / full build = %.6f (goal: under 0.001)\n",
                    figures["unchanged_seconds"] / figures["full_seconds"]);
    return 0;
}
