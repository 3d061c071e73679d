// The document list over a generated folder of 12,000 documents: a refresh
// with its slices run back to back until the list is fully loaded, against
// the same listing query read into a vector of strings through the raw
// SQLite C API. Goal: the list within 3x of the raw read, the median of the
// rounds' paired ratios in processor time. The list reads the same rows
// through the access layer, gives each its icon and display text and
// loads them in slices between paints, which may cost twice the read
// again; a folder of 12,000 documents is listed at each click on it.

#include "controls/DBCC.h"
#include "core/GlobalX.h"
#include "core/MessageService.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "nutrition/NutrientDefinitions.h"
#include "shell/DocumentsView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include "BenchDatabase.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using BenchSupport::Folder;

constexpr int kDocuments = 12000;
constexpr int32_t kFolder = 7;

QString DatabasePath() { return Folder().path() + QStringLiteral("/db/documents.kvb"); }

// The template's copy with one folder of documents; made once.
bool MakeDatabase()
{
    const QString path = DatabasePath();
    if (QFile::exists(path))
        return true;
    auto db = BenchSupport::OpenStandardCopy(path);
    if (!db)
        return false;
    db->BeginTrans();
    db->Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (?, 'Recipes')"), QVariantList{kFolder});
    for (int d = 0; d < kDocuments; ++d)
        db->Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon, "
                                   "SourceID) VALUES (?, ?, ?, ?, 1, 1, ?)"),
                    {1000 + d, QStringLiteral("Recipe %1").arg((d * 7919) % kDocuments), kFolder, 1 + d % 2,
                     QStringLiteral("R%1").arg(d)});
    db->CommitTrans();
    db->CloseDB();
    return true;
}

// The single-folder listing as SQLite reads it, each row's display text
// made as the list makes it (name, " -- ", user id).
double RawRead()
{
    if (!MakeDatabase())
        BenchSupport::Fail("the template is missing");
    sqlite3* raw = nullptr;
    sqlite3_open_v2(DatabasePath().toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const char* sql =
        "SELECT d.Name, '' AS Folder, d.SourceID, d.ID, d.Icon, t.Icon FROM Documents d, Documents t"
        " WHERE d.FolderID=?1 AND d.BasedOnTemplateID=t.ID"
        " UNION SELECT d.Name, '', d.SourceID, d.ID, d.Icon, d.Icon FROM Documents d"
        " WHERE d.FolderID=?1 AND d.BasedOnTemplateID IS NULL ORDER BY 1 COLLATE NOCASE";
    const double start = BenchSupport::Now();
    std::vector<QString> texts;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(raw, sql, -1, &stmt, nullptr);
    sqlite3_bind_int(stmt, 1, kFolder);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto text = [stmt](int column) {
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                                     sqlite3_column_bytes(stmt, column));
        };
        texts.push_back(text(0) + QStringLiteral(" -- ") + text(2));
    }
    sqlite3_finalize(stmt);
    const double seconds = BenchSupport::Now() - start;
    sqlite3_close(raw);
    return seconds;
}

// The list over the database, opened once.
struct List {
    List()
    {
        NutrientDefinitions::SetPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../nutrients.mdb"));
        if (!MakeDatabase() || !db->OpenDB2(DatabasePath()))
            BenchSupport::Fail("the generated database does not open");
        control.SetDBClass(db);
        control.SaveUserSetting(QStringLiteral("View"), QStringLiteral("DocShowType"), 1);
        view.SetDataSource(&control);
    }
    std::shared_ptr<DBClass> db = std::make_shared<DBClass>();
    DBCC control;
    DocumentsView view;
};

std::unique_ptr<List>& HeldList()
{
    static std::unique_ptr<List> list;
    return list;
}

// Refresh and every slice run back to back until the list holds them all.
double RefreshList()
{
    if (!HeldList())
        HeldList() = std::make_unique<List>();
    DocumentsView& view = HeldList()->view;
    const double start = BenchSupport::Now();
    view.SetFolder(kFolder);
    while (view.IsLoading())
        view.LoadDocListTimer_Timer();
    const double seconds = BenchSupport::Now() - start;
    if (view.Count() < kDocuments)
        BenchSupport::Fail("the list lacks documents");
    return seconds;
}

}  // namespace

int main(int argc, char** argv)
{
    BenchSupport::RegisterRounds("list", {{"raw read", RawRead}, {"document list", RefreshList}});
    BenchSupport::RunInApplication(argc, argv, [] {
        if (HeldList()) {
            HeldList()->db->CloseDB();
            HeldList().reset();
        }
    });
    BenchSupport::PrintSides("document list", "raw read");
    BenchSupport::PrintPairedRatio("document list / raw SQLite read", "document list", "raw read",
                                   BenchSupport::Bound::AtMost, 3.0);
    BenchSupport::PrintProcessor();
    return 0;
}
