// Printing the keyword grid: its visible columns as a ruled table on
// portrait pages, each cell in the colour the grid shows it in.

#include "fooddescriptions/KeyWordListGrid.h"

#include "core/DebugMod.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "platform/ReportCanvas.h"

#include <QDateTime>

#include <algorithm>

namespace {

constexpr double kMarginTwips = 750;
// What a column needs beside its text: the cell's padding and a little air.
constexpr double kCellRoom = 240;
// The table's separators: characters no cell can hold once they are
// stripped from its text.
constexpr QChar kColumnSeparator(0x1F);
constexpr QChar kRowSeparator(0x1E);

// A cell's text as the table prints it: the separators taken out, and every
// "{" written as a group of its own so that no text reads as a rich-text
// mark.
QString PrintedText(const QString& text)
{
    QString printed;
    printed.reserve(text.size());
    for (const QChar c : text) {
        if (c == kColumnSeparator || c == kRowSeparator || c == QLatin1Char('\t') || c == QLatin1Char('\r') ||
            c == QLatin1Char('\n'))
            continue;
        if (c == QLatin1Char('{'))
            printed += QStringLiteral("{{}");
        else
            printed += c;
    }
    return printed;
}

}  // namespace

void KeyWordListGrid::TrimEmptyColumns()
{
    GridModel& grid = m_grid->Grid();
    while (grid.Cols() > 1) {
        const int32_t last = grid.Cols() - 1;
        for (int32_t row = 1; row < grid.Rows(); ++row) {
            QString text = grid.TextMatrix(row, last);
            text.remove(QLatin1Char('\t')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
            if (!text.isEmpty())
                return;
        }
        grid.SetCols(last);
    }
}

void KeyWordListGrid::ResetColumnCount()
{
    GridModel& grid = m_grid->Grid();
    if (grid.Cols() < kMinCols)
        grid.SetCols(kMinCols);
}

void KeyWordListGrid::PrintGrid()
{
    DebugMod::Proc trace(29109002);
    TrimEmptyRows();
    TrimEmptyColumns();
    // The grid is given back its spare rows and columns however the print
    // ends.
    struct Restore {
        KeyWordListGrid* grid;
        ~Restore()
        {
            grid->AddSpareRows();
            grid->ResetColumnCount();
        }
    } restore{this};

    const GridModel& grid = m_grid->Grid();
    auto canvas = std::make_unique<ReportCanvas>();
    canvas->SetTitle(m_keyword + QLatin1Char(' ') +
                     QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    canvas->SetPageOrientation(ReportCanvas::Portrait);
    canvas->SetMarginLeft(kMarginTwips);
    canvas->SetMarginRight(kMarginTwips);
    canvas->SetMarginTop(kMarginTwips);
    canvas->SetMarginBottom(kMarginTwips);
    canvas->SetColourMode(ReportCanvas::ColourOutput);
    canvas->SetFontSize(8);
    canvas->SetTableSeparators(kColumnSeparator, kRowSeparator);
    canvas->SetTableBorderStyle(ReportCanvas::BorderGrid);

    // The visible columns, as wide as the grid shows them (or as their
    // heading), narrowed together to the page's width.
    std::vector<int32_t> columns;
    std::vector<double> widths;
    double total = 0;
    QStringList header;
    for (int32_t col = 1; col < grid.Cols(); ++col) {
        if (grid.ColHidden(col))
            continue;
        columns.push_back(col);
        header << PrintedText(grid.TextMatrix(0, col));
        const QStringList words = header.back().split(QLatin1Char(' '));
        const QString longestWord = *std::max_element(words.cbegin(), words.cend(), [](const QString& a, const QString& b) {
            return a.size() < b.size();
        });
        widths.push_back(std::max<double>({1.0, static_cast<double>(grid.ColWidth(col)),
                                           canvas->TextWidth(longestWord) + kCellRoom}));
        total += widths.back();
    }
    const double room = canvas->PageWidth() - canvas->MarginLeft() - canvas->MarginRight();
    const double scale = total > room ? room / total : 1.0;
    QStringList format;
    for (const double width : widths)
        format << QLatin1Char('<') + QString::number(width * scale, 'f', 0);
    QStringList body;
    for (int32_t row = 1; row < grid.Rows(); ++row) {
        QStringList cells;
        for (const int32_t col : columns)
            cells << PrintedText(grid.TextMatrix(row, col));
        body << cells.join(kColumnSeparator);
    }

    canvas->StartDoc();
    canvas->StartTable();
    canvas->AddTable(format.join(kColumnSeparator) + kRowSeparator, header.join(kColumnSeparator),
                     body.join(kRowSeparator));
    for (int32_t row = 1; row < grid.Rows(); ++row) {
        for (size_t i = 0; i < columns.size(); ++i) {
            const QVariant colour = grid.Cell(GridModel::CellProperty::ForeColor, row, columns[i]);
            if (colour.isValid() && colour.toInt() != grid.ForeColor())
                canvas->SetTableCell(ReportCanvas::CellTextColour, row, static_cast<int>(i) + 1, colour);
        }
    }
    canvas->EndTable();
    canvas->EndDoc();
    m_printout = std::move(canvas);
    if (m_printout->ShowPrinterDialog(ReportCanvas::PrintDialog, this))
        m_printout->PrintDoc(this);
}
