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
//                    an image (both paint as many cells)
//   BM_GridPaint     one screen of GridView over a GridModel with the same texts
//
// Goals, the medians of the rounds' paired ratios in processor time (each
// side the least of ten passes in its turn): filling and inserting within
// 3x of the plain vector, painting within 2x of the plain table view. The
// grid keeps, beside each cell's text, its own properties (colours, fonts,
// alignment, data) and tells its view which cells changed, about as much
// again as the text; a grid of a food record of 5,000 rows is filled at
// each open and recalculation. Its view paints through the same Qt style as
// a table view, with the grid's merged cells and outline on top: no more
// than as much again, at every scroll.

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
#include <memory>
#include <string>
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

double PlainFill()
{
    const double start = BenchSupport::Now();
    {
        std::vector<std::vector<QString>> rows(kRows, std::vector<QString>(kCols));
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kCols; ++c)
                rows[r][c] = TextAt(r, c);
        }
        benchmark::DoNotOptimize(rows.data());
    }
    return BenchSupport::Now() - start;
}

double GridFill()
{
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
    return BenchSupport::Now() - start;
}

double PlainInsert()
{
    const double start = BenchSupport::Now();
    {
        std::vector<std::vector<QString>> rows(2, std::vector<QString>(kCols));
        for (int i = 0; i < kRows; ++i)
            rows.insert(rows.begin() + 1, std::vector<QString>(kCols));
        benchmark::DoNotOptimize(rows.data());
    }
    return BenchSupport::Now() - start;
}

double GridInsert()
{
    const double start = BenchSupport::Now();
    {
        GridModel grid;
        grid.SetCols(kCols);
        grid.SetRows(2);
        for (int i = 0; i < kRows; ++i)
            grid.AddItem(QString(), 1);
        benchmark::DoNotOptimize(&grid);
    }
    return BenchSupport::Now() - start;
}

// The two views of the same texts, shown at the screen's size; they go
// before the application does.
struct Views {
    Views() : model(kRows - 1, kCols - 1)
    {
        for (int r = 1; r < kRows; ++r) {
            for (int c = 1; c < kCols; ++c)
                model.setItem(r - 1, c - 1, new QStandardItem(TextAt(r, c)));
        }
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
        GridModel& grid = view.Grid();
        grid.SetRedraw(false);
        grid.SetCols(kCols);
        grid.SetRows(kRows);
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kCols; ++c)
                grid.SetTextMatrix(r, c, TextAt(r, c));
        }
        grid.SetRedraw(true);
        for (QTableView* widget : {static_cast<QTableView*>(&table), static_cast<QTableView*>(&view)}) {
            widget->resize(kScreen);
            widget->show();
        }
        // Both sides must paint the same cells, or the ratio compares
        // screens of different sizes.
        if (Cells(table) != Cells(view))
            BenchSupport::Fail("the two views show different cells");
    }
    static int Cells(QTableView& widget)
    {
        const auto lastIn = [](int at, int count) { return at < 0 ? count - 1 : at; };
        const int rows = lastIn(widget.rowAt(widget.viewport()->height() - 1), widget.model()->rowCount()) + 1;
        const int cols = lastIn(widget.columnAt(widget.viewport()->width() - 1), widget.model()->columnCount()) + 1;
        return rows * cols;
    }
    QStandardItemModel model;
    QTableView table;
    GridView view;
};

std::unique_ptr<Views>& HeldViews()
{
    static std::unique_ptr<Views> views;
    return views;
}

double Paint(QTableView& widget)
{
    QImage image(kScreen, QImage::Format_RGB32);
    const double start = BenchSupport::Now();
    QPainter painter(&image);
    widget.render(&painter);
    painter.end();
    return BenchSupport::Now() - start;
}

Views& TheViews()
{
    if (!HeldViews())
        HeldViews() = std::make_unique<Views>();
    return *HeldViews();
}

double TablePaint() { return Paint(TheViews().table); }
double GridPaint() { return Paint(TheViews().view); }

// Each side's least of this many passes in its turn of a round: a pass
// takes a few milliseconds.
constexpr int kPasses = 10;

}  // namespace

int main(int argc, char** argv)
{
    using BenchSupport::Side;
    BenchSupport::RegisterRounds("fill", {Side{"BM_PlainFill", PlainFill, kPasses}, Side{"BM_GridFill", GridFill, kPasses}});
    BenchSupport::RegisterRounds("insert",
                                 {Side{"BM_PlainInsert", PlainInsert, kPasses}, Side{"BM_GridInsert", GridInsert, kPasses}});
    BenchSupport::RegisterRounds("paint",
                                 {Side{"BM_TablePaint", TablePaint, kPasses}, Side{"BM_GridPaint", GridPaint, kPasses}});
    BenchSupport::RunWidgetBenchmarks(argc, argv, [] {
        const struct {
            const char* name;
            const char* plain;
            double goal;
        } pairs[] = {{"BM_GridFill", "BM_PlainFill", 3.0},
                     {"BM_GridInsert", "BM_PlainInsert", 3.0},
                     {"BM_GridPaint", "BM_TablePaint", 2.0}};
        for (const auto& pair : pairs) {
            BenchSupport::PrintSides(pair.name, pair.plain);
            BenchSupport::PrintPairedRatio(std::string(pair.name) + " / " + pair.plain, pair.name, pair.plain,
                                           BenchSupport::Bound::AtMost, pair.goal);
        }
        BenchSupport::PrintProcessor();
        HeldViews().reset();
    });
    benchmark::Shutdown();
    return 0;
}
