// The food-items grid's undo snapshots against the plainest copy of the same
// texts.
//
//   BM_PlainCopy       the 5,000 x 18 cell texts of a grid copied once into a
//                      plain vector of strings
//   BM_SaveState       one undo snapshot of a food-items grid of 5,000 rows
//                      holding those texts (the open document's rows)
//   BM_SaveStateUndo   a snapshot followed by the Edit menu's Undo, which puts
//                      it back and rebuilds the day and meal outline
//
// Goal: a snapshot within 2x of the plain copy, the median of the rounds'
// paired ratios in processor time (each side the least of ten passes in its
// turn). A snapshot keeps the open document's rows (shared with the
// document until either changes) with the grid's cursor and caption; the
// plain copy is the least a snapshot of the texts could cost, and 2x
// leaves room for the rows' bookkeeping. The grid takes one at each edit,
// so it must be quick at 5,000 rows. The memory that ten snapshots hold is
// printed too.

#include "grid/rows/GridUndoRedo.h"
#include "grid/window/FooditemsArray.h"
#include "platform/GridModel.h"

#include "BenchWidgets.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kRows = 5000;
constexpr int kCols = 18;

QString CellText(int row, int col)
{
    switch (col) {
    case FoodItemsModel::kFoodCol:
        return QStringLiteral("Food number %1, raw").arg(row);
    case FoodItemsModel::kQuantityCol:
        return QStringLiteral("%1 g").arg(row % 500);
    case FoodItemsModel::kFoodIdCol:
        return QString::number(100000 + row);
    case FoodItemsModel::kNoteCol:
        return row % 3 == 0 ? QStringLiteral("a note") : QString();
    default:
        return QString();
    }
}

// Made on first use, gone before the application object.
std::unique_ptr<FooditemsArray>& HeldGrid()
{
    static std::unique_ptr<FooditemsArray> grid;
    return grid;
}

FooditemsArray& Grid()
{
    std::unique_ptr<FooditemsArray>& grid = HeldGrid();
    if (!grid) {
        grid = std::make_unique<FooditemsArray>();
        grid->UserControl_ReadProperties({});
        grid->Items().SetRowCount(kRows);
        FoodItemsModel& rows = grid->Items();
        for (int row = 1; row < kRows; ++row)
            for (int col = 0; col < kCols; ++col)
                rows.SetText(row, col, CellText(row, col));
    }
    return *grid;
}

// The same texts as rows of strings, the way a plain program would hold them.
const std::vector<std::vector<QString>>& PlainRows()
{
    static std::vector<std::vector<QString>> rows;
    if (rows.empty()) {
        rows.resize(kRows, std::vector<QString>(kCols));
        for (int row = 1; row < kRows; ++row)
            for (int col = 0; col < kCols; ++col)
                rows[row][col] = CellText(row, col);
    }
    return rows;
}

double PlainCopy()
{
    const auto& rows = PlainRows();
    const double start = BenchSupport::Now();
    std::vector<QString> copy;
    copy.reserve(static_cast<size_t>(kRows) * kCols);
    for (const auto& row : rows)
        copy.insert(copy.end(), row.begin(), row.end());
    benchmark::DoNotOptimize(copy.data());
    return BenchSupport::Now() - start;
}

double SaveState()
{
    FooditemsArray& grid = Grid();
    GridUndoRedo& store = grid.UndoRedo();
    // The eleventh snapshot would also free the first: a cost of its own.
    if (store.UndoStates().size() == GridUndoRedo::kMaxSteps) {
        BenchSupport::KeepRound("TenSnapshotBytes", static_cast<double>(store.MemoryBytes()));
        store.Clear();
    }
    const double start = BenchSupport::Now();
    store.SaveState(grid.Grid(), QStringLiteral("Typing"), -1, -1);
    return BenchSupport::Now() - start;
}

void BM_SaveStateUndo(benchmark::State& state)
{
    FooditemsArray& grid = Grid();
    for (auto _ : state) {
        const double start = BenchSupport::Now();
        grid.UndoRedo().SaveState(grid.Grid(), QStringLiteral("Typing"), -1, -1);
        grid.EditUndo();
        BenchSupport::KeepRound("BM_SaveStateUndo", BenchSupport::Now() - start);
    }
}
BENCHMARK(BM_SaveStateUndo)->Unit(benchmark::kMillisecond);

constexpr int kPasses = 10;

}  // namespace

int main(int argc, char** argv)
{
    using BenchSupport::Side;
    BenchSupport::RegisterRounds("snapshot", {Side{"BM_PlainCopy", PlainCopy, kPasses},
                                              Side{"BM_SaveState", SaveState, kPasses}});
    BenchSupport::RunWidgetBenchmarks(argc, argv, [] {
        // The undo store holds the snapshots of every round: they go first.
        Grid().UndoRedo().Clear();
        HeldGrid().reset();
    });
    BenchSupport::PrintSides("BM_SaveState", "BM_PlainCopy");
    BenchSupport::PrintPairedRatio("BM_SaveState / BM_PlainCopy", "BM_SaveState", "BM_PlainCopy",
                                   BenchSupport::Bound::AtMost, 2.0);
    const auto& figures = BenchSupport::Figures();
    const auto bytes = figures.find("TenSnapshotBytes");
    if (bytes != figures.end())
        std::printf("Ten snapshots of %d x %d cells: %.1f MB\n", kRows, kCols, bytes->second / (1024.0 * 1024.0));
    BenchSupport::PrintProcessor();
    benchmark::Shutdown();
    return 0;
}
