#include "reports/ReportWorkbook.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include <xlsxwriter.h>

namespace ReportWorkbook {

namespace {

using ReportHtmlGrid::Align;
using ReportHtmlGrid::Block;
using ReportHtmlGrid::Cell;
using ReportHtmlGrid::Document;
using ReportHtmlGrid::Row;

constexpr double kPixelsPerPoint = 96.0 / 72.0;
// Sizes as a spreadsheet measures them: a column's width counts the widths
// of a digit of the workbook's font (Calibri 11, 7 pixels at 96 dots an
// inch), plus 5 pixels of margin.
constexpr double kDigitPixels = 7;
constexpr double kColumnMarginPixels = 5;
// A column where the report has no table, points.
constexpr double kDefaultColumnPoints = 48;
// Edges nearer than this are one, points (a pixel).
constexpr double kEdgeTolerance = 0.75;
// A line of text is this much taller than its size.
constexpr double kLineSpacing = 1.275;
constexpr double kMeasuringSize = 100;  // pixels: Qt's metrics at this size are exact enough to scale
// The report's font, as the page drew it.
const char* const kFontName = "Arial";

// The spreadsheet's codes of the two papers a report is laid out on.
constexpr uint8_t kPaperLetter = 1;
constexpr uint8_t kPaperA4 = 9;

// How one cell of the sheet looks.
struct Look {
    bool top = false, bottom = false, left = false, right = false;
    bool bold = false, italic = false, wrap = false;
    QString colour;  // "RRGGBB"; empty for the font's own
    double size = ReportHtmlGrid::kTextSize;
    Align align = Align::Left;
    auto Key() const
    {
        return std::make_tuple(top, bottom, left, right, bold, italic, colour, wrap, size, static_cast<int>(align));
    }
    bool operator<(const Look& other) const { return Key() < other.Key(); }
};

// A cell of the sheet: its text, the sheet columns it spans and its looks.
struct Placed {
    QString text;
    std::vector<ReportHtmlGrid::Run> runs;  // the cell's words of each look, when it mixes them
    int first = 0, last = 0;  // 0-based sheet columns
    Look look;
};
struct SheetRow {
    std::vector<Placed> cells;
    double height = -1;  // points; -1 the default
};

lxw_format* FormatOf(lxw_workbook* workbook, const Look& look, std::map<Look, lxw_format*>& formats)
{
    const auto found = formats.find(look);
    if (found != formats.end())
        return found->second;
    lxw_format* format = workbook_add_format(workbook);
    format_set_font_name(format, kFontName);
    format_set_font_size(format, look.size);
    if (look.top)
        format_set_top(format, LXW_BORDER_THIN);
    if (look.bottom)
        format_set_bottom(format, LXW_BORDER_THIN);
    if (look.left)
        format_set_left(format, LXW_BORDER_THIN);
    if (look.right)
        format_set_right(format, LXW_BORDER_THIN);
    if (look.bold)
        format_set_bold(format);
    if (look.italic)
        format_set_italic(format);
    if (!look.colour.isEmpty())
        format_set_font_color(format, static_cast<lxw_color_t>(look.colour.toUInt(nullptr, 16)));
    if (look.wrap)
        format_set_text_wrap(format);
    switch (look.align) {
    case Align::Centre:
        format_set_align(format, LXW_ALIGN_CENTER);
        break;
    case Align::Right:
        format_set_align(format, LXW_ALIGN_RIGHT);
        break;
    case Align::Justify:
        format_set_align(format, LXW_ALIGN_JUSTIFY);
        break;
    case Align::Left:
        break;
    }
    format_set_align(format, LXW_ALIGN_VERTICAL_TOP);
    formats.emplace(look, format);
    return format;
}

// A cell's text as the number it shows, when it is one.
bool AsNumber(const QString& text, double& value)
{
    if (text.isEmpty() || text != text.trimmed())
        return false;
    bool ok = false;
    value = QLocale::c().toDouble(text, &ok);
    return ok;
}

// A text's width in pixels at 96 dots an inch, at the size.
double TextPixels(const QString& text, double points, bool bold)
{
    QFont font(QString::fromLatin1(kFontName));
    font.setPixelSize(static_cast<int>(kMeasuringSize));
    font.setBold(bold);
    return QFontMetricsF(font).horizontalAdvance(text) * points * kPixelsPerPoint / kMeasuringSize;
}

// The lines a wrapped text takes in that many pixels, broken between words
// as the spreadsheet breaks them, each of its own lines at least one.
int WrappedLines(const QString& text, double pixels, double points, bool bold)
{
    int lines = 0;
    const double blank = TextPixels(QStringLiteral(" "), points, bold);
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        ++lines;
        double used = 0;
        for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const double width = TextPixels(word, points, bold);
            if (used > 0 && used + blank + width > pixels) {
                ++lines;
                used = width;
            } else {
                used += (used > 0 ? blank : 0) + width;
            }
        }
    }
    return lines;
}

double LineHeight(double points) { return points * kLineSpacing; }

// The sheet column whose edge lies nearest x.
int ColumnAt(const std::vector<double>& edges, double x)
{
    int best = 0;
    for (int i = 1; i < static_cast<int>(edges.size()); ++i)
        if (std::abs(edges[static_cast<size_t>(i)] - x) < std::abs(edges[static_cast<size_t>(best)] - x))
            best = i;
    return best;
}

// The rows of a table: each cell in the sheet columns under it, ruled as
// the table's frame and rules drew it.
void PlaceTable(const Block& table, const std::vector<double>& edges, std::vector<SheetRow>& sheet)
{
    // The sheet column each of the table's column edges stands at; a table
    // without the widths of its cells takes a sheet column a cell.
    size_t cellsPerRow = 0;
    for (const Row& row : table.rows)
        cellsPerRow = std::max(cellsPerRow, row.cells.size());
    std::vector<int> at{0};
    double x = 0;
    for (size_t c = 0; c < cellsPerRow; ++c) {
        if (c < table.widths.size() && table.widths[c] > 0) {
            x += table.widths[c];
            at.push_back(std::max(at.back() + 1, ColumnAt(edges, x)));
        } else {
            at.push_back(at.back() + 1);
        }
    }
    for (size_t r = 0; r < table.rows.size(); ++r) {
        const Row& row = table.rows[r];
        SheetRow placed;
        placed.height = row.height > 0 ? row.height : -1;
        for (size_t c = 0; c < cellsPerRow; ++c) {
            const Cell cell = c < row.cells.size() ? row.cells[c] : Cell();
            Placed p;
            p.text = cell.text;
            p.runs = cell.runs;
            p.first = at[c];
            p.last = at[c + 1] - 1;
            p.look.bold = cell.bold;
            p.look.italic = cell.italic;
            p.look.colour = cell.colour;
            p.look.size = cell.size;
            p.look.align = cell.align;
            p.look.wrap = cell.text.contains(QLatin1Char('\n'));
            p.look.top = (table.frame && r == 0) || (table.rowRules && r > 0 && row.ruleAbove);
            p.look.bottom = table.frame && r + 1 == table.rows.size();
            p.look.left = (table.frame && c == 0) || (table.columnRules && c > 0);
            p.look.right = table.frame && c + 1 == cellsPerRow;
            placed.cells.push_back(std::move(p));
        }
        sheet.push_back(std::move(placed));
    }
}

// The lines of a paragraph, each across every column and wrapped within them.
void PlaceParagraph(const Block& paragraph, const std::vector<double>& edges, std::vector<SheetRow>& sheet)
{
    const int last = static_cast<int>(edges.size()) - 2;
    const double pixels = (edges.back() - edges.front()) * kPixelsPerPoint - kColumnMarginPixels;
    for (const Row& row : paragraph.rows) {
        const Cell cell = row.cells.empty() ? Cell() : row.cells.front();
        Placed p;
        p.text = cell.text;
        p.runs = cell.runs;
        p.first = 0;
        p.last = std::max(0, last);
        p.look.bold = cell.bold;
        p.look.italic = cell.italic;
        p.look.colour = cell.colour;
        p.look.size = cell.size;
        p.look.align = cell.align;
        p.look.wrap = true;
        SheetRow placed;
        // A line with bold words is measured as bold: never shorter than drawn.
        const bool anyBold = cell.bold || std::any_of(cell.runs.begin(), cell.runs.end(),
                                                      [](const ReportHtmlGrid::Run& run) { return run.bold; });
        placed.height = WrappedLines(cell.text, pixels, cell.size, anyBold) * LineHeight(cell.size);
        placed.cells.push_back(std::move(p));
        sheet.push_back(std::move(placed));
    }
}

// A cell whose words differ in look keeps them as rich text: a stretch of
// its own font for each (a look of the cell's size and the stretch's
// weight, slant and colour, whose font alone the stretch takes).
void WriteRichCell(lxw_workbook* workbook, lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const Placed& p,
                   lxw_format* format, std::map<Look, lxw_format*>& formats)
{
    std::vector<QByteArray> texts;
    std::vector<lxw_rich_string_tuple> fragments;
    for (const ReportHtmlGrid::Run& run : p.runs) {
        if (run.text.isEmpty())
            continue;
        texts.push_back(run.text.toUtf8());
        Look font;
        font.size = p.look.size;
        font.bold = run.bold;
        font.italic = run.italic;
        font.colour = run.colour;
        fragments.push_back({FormatOf(workbook, font, formats), nullptr});
    }
    std::vector<lxw_rich_string_tuple*> list;
    for (size_t i = 0; i < fragments.size(); ++i) {
        fragments[i].string = texts[i].data();
        list.push_back(&fragments[i]);
    }
    list.push_back(nullptr);
    worksheet_write_rich_string(sheet, row, column, list.data(), format);
}

void WriteCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const QString& text, lxw_format* format)
{
    double number = 0;
    if (AsNumber(text, number))
        worksheet_write_number(sheet, row, column, number, format);
    else if (!text.isEmpty())
        worksheet_write_string(sheet, row, column, text.toUtf8().constData(), format);
    else
        worksheet_write_blank(sheet, row, column, format);
}

// A cell spanning several columns is merged over them; each column of it
// keeps the rules along its own edges.
void WritePlaced(lxw_workbook* workbook, lxw_worksheet* sheet, lxw_row_t row, const Placed& p,
                 std::map<Look, lxw_format*>& formats)
{
    const auto lookAt = [&p](int column) {
        Look look = p.look;
        look.left = look.left && column == p.first;
        look.right = look.right && column == p.last;
        return look;
    };
    if (p.last > p.first) {
        worksheet_merge_range(sheet, row, static_cast<lxw_col_t>(p.first), row, static_cast<lxw_col_t>(p.last), "",
                              FormatOf(workbook, lookAt(p.first), formats));
        for (int column = p.first + 1; column <= p.last; ++column)
            worksheet_write_blank(sheet, row, static_cast<lxw_col_t>(column), FormatOf(workbook, lookAt(column), formats));
    }
    if (p.runs.size() > 1)
        WriteRichCell(workbook, sheet, row, static_cast<lxw_col_t>(p.first), p,
                      FormatOf(workbook, lookAt(p.first), formats), formats);
    else
        WriteCell(sheet, row, static_cast<lxw_col_t>(p.first), p.text, FormatOf(workbook, lookAt(p.first), formats));
}

// The report's paper, when it is one the spreadsheet names.
void SetPaper(lxw_worksheet* sheet, const QSizeF& page)
{
    if (page.isEmpty())
        return;
    const auto near = [](double a, double b) { return std::abs(a - b) < 3; };
    const double shortSide = std::min(page.width(), page.height());
    const double longSide = std::max(page.width(), page.height());
    if (near(shortSide, 595.3) && near(longSide, 841.9))
        worksheet_set_paper(sheet, kPaperA4);
    else if (near(shortSide, 612) && near(longSide, 792))
        worksheet_set_paper(sheet, kPaperLetter);
    if (page.width() > page.height())
        worksheet_set_landscape(sheet);
}

}  // namespace

std::vector<double> ColumnEdges(const Document& document)
{
    std::vector<double> edges{0};
    for (const Block& block : document.blocks) {
        if (!block.table)
            continue;
        double x = 0;
        for (const double width : block.widths) {
            if (width <= 0)
                break;
            x += width;
            edges.push_back(x);
        }
    }
    std::sort(edges.begin(), edges.end());
    std::vector<double> merged;
    for (const double edge : edges)
        if (merged.empty() || edge - merged.back() > kEdgeTolerance)
            merged.push_back(edge);
    if (merged.size() < 2)
        merged.push_back(kDefaultColumnPoints);
    return merged;
}

bool Write(const Document& document, const QString& path, QString& error)
{
    const std::vector<double> edges = ColumnEdges(document);
    std::vector<SheetRow> rows;
    for (const Block& block : document.blocks) {
        if (block.table)
            PlaceTable(block, edges, rows);
        else
            PlaceParagraph(block, edges, rows);
    }

    const QByteArray file = path.toUtf8();
    lxw_workbook* workbook = workbook_new(file.constData());
    if (!workbook) {
        error = QStringLiteral("the file cannot be made");
        return false;
    }
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    std::map<Look, lxw_format*> formats;
    for (size_t r = 0; r < rows.size(); ++r) {
        const lxw_row_t row = static_cast<lxw_row_t>(r);
        for (const Placed& p : rows[r].cells)
            WritePlaced(workbook, sheet, row, p, formats);
        if (rows[r].height > 0)
            worksheet_set_row(sheet, row, rows[r].height, nullptr);
    }
    // Each column as wide as the report drew it.
    for (int c = 0; c + 1 < static_cast<int>(edges.size()); ++c) {
        const double pixels = (edges[static_cast<size_t>(c) + 1] - edges[static_cast<size_t>(c)]) * kPixelsPerPoint;
        worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                             std::max(0.0, (pixels - kColumnMarginPixels) / kDigitPixels), nullptr);
    }
    // As wide as the paper and as many pages tall as the rows take, as the
    // report's own pages are.
    SetPaper(sheet, document.page);
    worksheet_fit_to_pages(sheet, 1, 0);
    const lxw_error result = workbook_close(workbook);
    if (result != LXW_NO_ERROR) {
        error = QString::fromUtf8(lxw_strerror(result));
        return false;
    }
    return true;
}

}  // namespace ReportWorkbook
