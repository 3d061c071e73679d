// The food names list of a generated database: 20,000 food documents in 40
// folders (one of them beginning with "_") and two selected data sources of
// 20,000 foods each. Measured: a full build of the list, its database part
// alone, the same query read into the same six arrays through the raw
// SQLite C API, and a call when nothing changed. Goals, the medians of the
// rounds' paired ratios in processor time: the database part within 2x of
// the raw read, which reads the same rows into the same arrays and leaves
// out only the list's own steps (the status bits of each row's template,
// the folder filter, the sort of the merged list), about as much again;
// an unchanged call under 1/1000 of a full build, since every window that
// offers food names asks for the list, and an answer that it has not
// changed must cost nothing next to building it.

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
double RawRead()
{
    if (!MakeDatabase())
        BenchSupport::Fail("the template is missing");
    sqlite3* raw = nullptr;
    sqlite3_open_v2(DatabasePath().toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const char* sql =
        "SELECT d.ID, d.Name, f.Name, d.BasedOnTemplateID, t.Name, t.Icon, d.SourceID"
        " FROM Documents AS d, Documents AS t, Folders AS f"
        " WHERE d.BasedOnTemplateID=t.ID AND t.DocType=1 AND d.FolderID<>3 AND d.FolderID<>2"
        " AND NOT f.Name LIKE '\\_%' ESCAPE '\\' AND d.FolderID=f.ID ORDER BY d.Name";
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
    benchmark::DoNotOptimize(names.size());
    const double seconds = BenchSupport::Now() - start;
    sqlite3_close(raw);
    return seconds;
}

// The database opened for one measurement, its list built once untimed:
// the first build after an open also reads what later builds find read.
struct OpenDatabase {
    DBClass db;
    explicit OpenDatabase(bool databaseOnly = false)
    {
        NutrientDefinitions::SetPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../nutrients.mdb"));
        DataSources::SetFolders(std::make_shared<BenchSupport::BenchFolders>());
        if (!MakeDatabase() || !db.OpenDB2(databaseOnly ? DatabaseOnlyPath() : DatabasePath()))
            BenchSupport::Fail("the generated database does not open");
        bool refreshed = false;
        db.RefreshFoodNamesList(true, refreshed);
    }
};

// A full build: of the database part alone, or of the whole list with the
// two sources.
double Build(bool databaseOnly)
{
    OpenDatabase open(databaseOnly);
    bool refreshed = false;
    const double start = BenchSupport::Now();
    open.db.RefreshFoodNamesList(true, refreshed);
    return BenchSupport::Now() - start;
}

constexpr int kCalls = 1000;

double UnchangedCall()
{
    OpenDatabase open;
    bool refreshed = false;
    const double start = BenchSupport::Now();
    for (int i = 0; i < kCalls; ++i)
        open.db.RefreshFoodNamesList(false, refreshed);
    const double seconds = (BenchSupport::Now() - start) / kCalls;
    if (refreshed)
        BenchSupport::Fail("an unchanged call built the list");
    return seconds;
}

}  // namespace

int main(int argc, char** argv)
{
    BenchSupport::RegisterRounds("database part",
                                 {{"raw read", RawRead}, {"database part", [] { return Build(true); }}});
    BenchSupport::RegisterRounds("unchanged",
                                 {{"full build", [] { return Build(false); }}, {"unchanged call", UnchangedCall}});
    BenchSupport::RunInApplication(argc, argv);
    using BenchSupport::Bound;
    BenchSupport::PrintSides("database part", "raw read");
    BenchSupport::PrintPairedRatio("database part / raw SQLite read", "database part", "raw read", Bound::AtMost, 2.0);
    BenchSupport::PrintSides("unchanged call", "full build", 1e6, "microseconds");
    BenchSupport::PrintPairedRatio("unchanged call / full build", "unchanged call", "full build", Bound::Under, 0.001);
    BenchSupport::PrintProcessor();
    return 0;
}
