// A long report through the report canvas against a bare PDF loop.
//
//   BM_PlainPdf    the strings of a 50-page report drawn at their positions
//                  on 50 pages by QPdfWriter and QPainter, nothing else (the
//                  positions and fonts are taken from the canvas beforehand)
//   BM_CanvasPdf   the same report written into the canvas (title block,
//                  section headings, wrapped paragraphs, nutrient tables of
//                  ten columns and about forty rows a page, the running
//                  footer), laid out and rendered to PDF
//   BM_CanvasLayout  the same report laid out only
//
// Goal: the canvas, layout included, within 3x of the bare loop, the median
// of the rounds' paired ratios in processor time. The bare loop is the PDF
// writer's own work for the same strings; the canvas also measures and
// wraps every paragraph and table cell, places them on pages and draws the
// tables' rules and shading, which together cost about as much as the
// drawing once more. Every report the program prints, previews or saves
// as PDF goes through the canvas.

#include "platform/ReportCanvas.h"

#include "BenchPlainPdf.h"
#include "BenchWidgets.h"

#include <QApplication>
#include <QBuffer>
#include <QPdfWriter>
#include <benchmark/benchmark.h>

#include <cstdio>

#include <vector>

namespace {

constexpr int kPages = 50;
constexpr int kTableColumns = 10;
constexpr int kRowsPerSection = 40;

const QStringList& Words()
{
    static const QStringList words = {
        QStringLiteral("nutrient"), QStringLiteral("energy"),  QStringLiteral("protein"), QStringLiteral("sugar"),
        QStringLiteral("sodium"),   QStringLiteral("calcium"), QStringLiteral("iron"),    QStringLiteral("zinc"),
        QStringLiteral("vitamin"),  QStringLiteral("water"),   QStringLiteral("serve"),   QStringLiteral("portion"),
        QStringLiteral("recipe"),   QStringLiteral("menu"),    QStringLiteral("label"),   QStringLiteral("panel")};
    return words;
}

QString Sentence(int seed, int count)
{
    QStringList sentence;
    for (int i = 0; i < count; ++i)
        sentence << Words()[(seed * 7 + i * 5) % Words().size()];
    return sentence.join(QLatin1Char(' '));
}

// One nutrient table: a header and its body rows, ten columns.
QString TableFormat()
{
    QStringList columns{QStringLiteral("<~2000")};
    for (int c = 1; c < kTableColumns; ++c)
        columns << QStringLiteral(">850");
    return columns.join(QLatin1Char('|'));
}

QString TableHeader()
{
    QStringList cells{QStringLiteral("Nutrient")};
    for (int c = 1; c < kTableColumns; ++c)
        cells << QStringLiteral("Day %1").arg(c);
    return cells.join(QLatin1Char('|'));
}

QString TableBody(int section)
{
    QString body;
    for (int r = 0; r < kRowsPerSection; ++r) {
        QStringList cells{Words()[(section + r) % Words().size()] + QStringLiteral(" (mg)")};
        for (int c = 1; c < kTableColumns; ++c)
            cells << QString::number((section * 31 + r * 17 + c * 7) % 1000 / 10.0, 'f', 1);
        body += cells.join(QLatin1Char('|')) + QLatin1Char(';');
    }
    return body;
}

// The document report's kind, section after section until page kPages is
// full.
void WriteReport(ReportCanvas& canvas)
{
    canvas.SetTitle(QStringLiteral("Weekly menu"));
    canvas.SetFooter(QStringLiteral("Weekly menu||Page %d"));
    canvas.SetTableSeparators(QStringLiteral("|;"));
    canvas.SetTableBorderStyle(ReportCanvas::BorderGrid);
    canvas.StartDoc();
    const ReportCanvas::FontSpec body = canvas.Font();
    ReportCanvas::FontSpec title = body;
    title.size = 16;
    title.bold = true;
    ReportCanvas::FontSpec heading = body;
    heading.size = 12;
    heading.bold = true;
    canvas.SetFont(title);
    canvas.Paragraph(QStringLiteral("Weekly menu: nutrient analysis"));
    canvas.SetFont(body);
    canvas.Paragraph(QStringLiteral("Prepared for the dietitian's review"));
    const QString format = TableFormat();
    const QString header = TableHeader();
    for (int section = 1;; ++section) {
        canvas.SetFont(heading);
        canvas.Paragraph(QStringLiteral("Section %1").arg(section));
        canvas.SetFont(body);
        canvas.Paragraph(Sentence(section, 80));
        canvas.AddTable(format, header, TableBody(section), QColor(220, 220, 220), QColor(), false);
        if (canvas.PageCount() >= kPages)
            break;
    }
    canvas.EndDoc();
}

const BenchSupport::PlainReport& Plain()
{
    static const BenchSupport::PlainReport plain = [] {
        ReportCanvas canvas;
        WriteReport(canvas);
        return BenchSupport::PlainOf(canvas);
    }();
    return plain;
}

double PlainPdf()
{
    const BenchSupport::PlainReport& report = Plain();
    const double start = BenchSupport::Now();
    benchmark::DoNotOptimize(BenchSupport::DrawPlainPdf(report));
    return BenchSupport::Now() - start;
}

double CanvasPdf()
{
    const double start = BenchSupport::Now();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        ReportCanvas canvas;
        WriteReport(canvas);
        QPdfWriter writer(&buffer);
        writer.setResolution(static_cast<int>(ReportCanvas::kTwipsPerInch));
        canvas.Render(writer);
    }
    benchmark::DoNotOptimize(buffer.data().size());
    return BenchSupport::Now() - start;
}

// The layout alone, for the share of the canvas's time it takes.
double CanvasLayout()
{
    const double start = BenchSupport::Now();
    ReportCanvas canvas;
    WriteReport(canvas);
    benchmark::DoNotOptimize(canvas.PageCount());
    return BenchSupport::Now() - start;
}

}  // namespace

int main(int argc, char** argv)
{
    BenchSupport::RegisterRounds("report", {{"BM_PlainPdf", PlainPdf}, {"BM_CanvasPdf", CanvasPdf},
                                            {"BM_CanvasLayout", CanvasLayout}});
    BenchSupport::RunWidgetBenchmarks(argc, argv);
    BenchSupport::PrintSides("BM_CanvasPdf", "BM_PlainPdf");
    BenchSupport::PrintPairedRatio("BM_CanvasPdf / BM_PlainPdf", "BM_CanvasPdf", "BM_PlainPdf",
                                   BenchSupport::Bound::AtMost, 3.0);
    std::printf("of which layout: %.1f ms (the median of its rounds)\n",
                BenchSupport::Median(BenchSupport::Sides()["BM_CanvasLayout"].rounds) * 1e3);
    BenchSupport::PrintProcessor();
    benchmark::Shutdown();
    return 0;
}
