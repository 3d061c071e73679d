// The where-used tree over a generated database of 4,000 recipes that use
// each other: recipe n is used by recipes 2n+1 and 2n+2, so the users of
// the first recipe form a tree of every recipe, eleven levels deep. Two
// figures: the rebuild for that recipe (the automatic fill, which stops
// following users past 500 nodes), and the same rebuild with every
// placeholder then expanded until the whole tree is loaded.

#include "controls/DBCC.h"
#include "controls/DocWhereUsedCtl.h"
#include "core/GlobalX.h"
#include "core/MessageService.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "nutrition/NutrientDefinitions.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTreeWidget>
#include "BenchDatabase.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using BenchSupport::Folder;

constexpr int kRecipes = 4000;
constexpr int32_t kFolder = 7;
constexpr int32_t kFirstId = 1000;

QString DatabasePath() { return Folder().path() + QStringLiteral("/db/whereused.kvb"); }

// The template's copy with the recipes and their food items; made once.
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
    for (int n = 0; n < kRecipes; ++n) {
        db->Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon) "
                                   "VALUES (?, ?, ?, 2, 1, 2)"),
                    {kFirstId + n, QStringLiteral("Recipe %1").arg(n), kFolder});
        if (n > 0)
            db->Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodID, Qty) VALUES (?, 1, ?, '100')"),
                        {kFirstId + n, kFirstId + (n - 1) / 2});
    }
    db->CommitTrans();
    db->CloseDB();
    return true;
}

QTreeWidgetItem* NextPlaceholder(QTreeWidget* tree)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (DocWhereUsedCtl::IsWaiting(*it))
            return *it;
    return nullptr;
}

void Rebuild(benchmark::State& state, bool whole)
{
    NutrientDefinitions::SetPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../nutrients.mdb"));
    auto db = std::make_shared<DBClass>();
    if (!MakeDatabase() || !db->OpenDB2(DatabasePath())) {
        state.SkipWithError("the generated database does not open");
        return;
    }
    DBCC control;
    control.SetDBClass(db);
    DocWhereUsedCtl tree;
    tree.SetDB(&control);
    tree.SetSearchFoodID(QString::number(kFirstId));
    for (auto _ : state) {
        const double start = BenchSupport::Now();
        tree.Refresh();
        while (whole) {
            QTreeWidgetItem* waiting = NextPlaceholder(tree.Docs());
            if (!waiting)
                break;
            waiting->setExpanded(true);
        }
        BenchSupport::KeepRound(whole ? "whole_tree_seconds" : "rebuild_seconds", BenchSupport::Now() - start);
        state.counters["nodes"] = tree.Count();
    }
    db->CloseDB();
}

void RebuildTree(benchmark::State& state) { Rebuild(state, false); }
void LoadWholeTree(benchmark::State& state) { Rebuild(state, true); }

}  // namespace

BENCHMARK(RebuildTree)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadWholeTree)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    BenchSupport::RunInApplication(argc, argv);
    BenchSupport::PrintSeconds({"rebuild_seconds", "whole_tree_seconds"});
    return 0;
}
