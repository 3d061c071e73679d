// The grid's model and widget against the plainest ways to do the same work.
//
//   BM_PlainFill     5,000 x 18 texts written into a vector of rows of strings
//   BM_GridFill      the same texts written through GridModel::SetTextMatrix
//   BM_PlainInsert   5,000 empty rows inserted one by one at row 1 of a
//                    vector of rows of strings
//   BM_GridInsert    the same through GridModel::AddItem("", 1)
//   BM_TablePaint    one screen of a QTableView over a QStandardItemModel
//                    holding the 5,000 x 18 texts, with the grid's row
//                    heights, column widths and header sizes, painted into
//                    an image (the "cells" counter shows both paint as many)
//   BM_GridPaint     one screen of GridView over a GridModel with the same texts
//
// Goals (the ratios are printed at the end): filling and inserting within 3x
// of the plain vector, painting within 2x of the plain table view. Each
// figure is the least processor time of one pass, so that other programs on
// the machine do not decide the ratios.

#include "platform/GridView.h"
#include "platform/Twips.h"

#include "BenchWidgets.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int kRows = 5000;
constexpr int kCols = 18;
const QSize kScreen(1200, 800);

const std::vector<QString>& Texts()
{
    static const std::vector<QString> texts = [] {
        std::vector<QString> all;
        all.reserve(static_cast<size_t>(kRows) * kCols);
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kCols; ++c)
                all.push_back(QStringLiteral("%1.%2").arg(r).arg(c));
        }
        return all;
    }();
    return texts;
}

const QString& TextAt(int row, int col) { return Texts()[static_cast<size_t>(row) * kCols + col]; }

void BM_PlainFill(benchmark::State& state)
{
    for (auto _ : state) {
        const double start = BenchSupport::Now();
        {
            std::vector<std::vector<QString>> rows(kRows, std::vector<QString>(kCols));
            for (int r = 0; r < kRows; ++r) {
                for (int c = 0; c < kCols; ++c)
                    rows[r][c] = TextAt(r, c);
            }
            benchmark::DoNotOptimize(rows.data());
        }
        BenchSupport::KeepLeast("BM_PlainFill", BenchSupport::Now() - start);
    }
}
BENCHMARK(BM_PlainFill)->Unit(benchmark::kMillisecond);

void BM_GridFill(benchmark::State& state)
{
    for (auto _ : state) {
        const double start = BenchSupport::Now();
        {
            GridModel grid;
            grid.SetCols(kCols);
            grid.SetRows(kRows);
            for (int r = 0; r < kRows; ++r) {
                for (int c = 0; c < kCols; ++c)
                    grid.SetTextMatrix(r, c, TextAt(r, c));
            }
            benchmark::DoNotOptimize(&grid);
        }
        BenchSupport::KeepLeast("BM_GridFill", BenchSupport::Now() - start);
    }
}
BENCHMARK(BM_GridFill)->Unit(benchmark::kMillisecond);

void BM_PlainInsert(benchmark::State& state)
{
    for (auto _ : state) {
        const double start = BenchSupport::Now();
        {
            std::vector<std::vector<QString>> rows(2, std::vector<QString>(kCols));
            for (int i = 0; i < kRows; ++i)
                rows.insert(rows.begin() + 1, std::vector<QString>(kCols));
            benchmark::DoNotOptimize(rows.data());
        }
        BenchSupport::KeepLeast("BM_PlainInsert", BenchSupport::Now() - start);
    }
}
BENCHMARK(BM_PlainInsert)->Unit(benchmark::kMillisecond);

void BM_GridInsert(benchmark::State& state)
{
    for (auto _ : state) {
        const double start = BenchSupport::Now();
        {
            GridModel grid;
            grid.SetCols(kCols);
            grid.SetRows(2);
            for (int i = 0; i < kRows; ++i)
                grid.AddItem(QString(), 1);
            benchmark::DoNotOptimize(&grid);
        }
        BenchSupport::KeepLeast("BM_GridInsert", BenchSupport::Now() - start);
    }
}
BENCHMARK(BM_GridInsert)->Unit(benchmark::kMillisecond);

void Paint(benchmark::State& state, QTableView& widget, const char* name)
{
    widget.resize(kScreen);
    widget.show();
    // Both sides must paint the same cells, or the ratio compares screens of
    // different sizes.
    const auto lastIn = [](int at, int count) { return at < 0 ? count - 1 : at; };
    const int rows = lastIn(widget.rowAt(widget.viewport()->height() - 1), widget.model()->rowCount()) + 1;
    const int cols = lastIn(widget.columnAt(widget.viewport()->width() - 1), widget.model()->columnCount()) + 1;
    state.counters["cells"] = rows * cols;
    QImage image(kScreen, QImage::Format_RGB32);
    for (auto _ : state) {
        const double start = BenchSupport::Now();
        QPainter painter(&image);
        widget.render(&painter);
        painter.end();
        BenchSupport::KeepLeast(name, BenchSupport::Now() - start);
    }
}

void BM_TablePaint(benchmark::State& state)
{
    QStandardItemModel model(kRows - 1, kCols - 1);
    for (int r = 1; r < kRows; ++r) {
        for (int c = 1; c < kCols; ++c)
            model.setItem(r - 1, c - 1, new QStandardItem(TextAt(r, c)));
    }
    QTableView table;
    table.setModel(&model);
    // The grid's sizes: its default row height and column width, and its
    // header row and column as high and as wide as the others.
    const int rowHeight = Twips::SizeToPixels(GridModel::kDefaultRowHeight);
    const int colWidth = Twips::SizeToPixels(GridModel::kDefaultColWidth);
    table.verticalHeader()->setMinimumSectionSize(0);
    table.verticalHeader()->setDefaultSectionSize(rowHeight);
    table.verticalHeader()->setFixedWidth(colWidth);
    table.horizontalHeader()->setDefaultSectionSize(colWidth);
    table.horizontalHeader()->setFixedHeight(rowHeight);
    Paint(state, table, "BM_TablePaint");
}
BENCHMARK(BM_TablePaint)->Unit(benchmark::kMillisecond);

void BM_GridPaint(benchmark::State& state)
{
    GridView view;
    GridModel& grid = view.Grid();
    grid.SetRedraw(false);
    grid.SetCols(kCols);
    grid.SetRows(kRows);
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c)
            grid.SetTextMatrix(r, c, TextAt(r, c));
    }
    grid.SetRedraw(true);
    Paint(state, view, "BM_GridPaint");
}
BENCHMARK(BM_GridPaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    BenchSupport::RunWidgetBenchmarks(argc, argv);
    const struct {
        const char* name;
        const char* plain;
        double goal;
    } pairs[] = {{"BM_GridFill", "BM_PlainFill", 3.0},
                 {"BM_GridInsert", "BM_PlainInsert", 3.0},
                 {"BM_GridPaint", "BM_TablePaint", 2.0}};
    const auto& figures = BenchSupport::Figures();
    for (const auto& pair : pairs) {
        const auto plain = figures.find(pair.plain);
        const auto ours = figures.find(pair.name);
        if (plain == figures.end() || ours == figures.end() || plain->second <= 0)
            continue;
        const double ratio = ours->second / plain->second;
        std::printf("%s / %s: %.2fx (goal: within %.0fx) %s\n", pair.name, pair.plain, ratio, pair.goal,
                    ratio <= pair.goal ? "OK" : "OVER");
    }
    benchmark::Shutdown();
    return 0;
}
