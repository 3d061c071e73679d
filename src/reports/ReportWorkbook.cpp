#include "reports/ReportWorkbook.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLocale>

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include <xlsxwriter.h>

namespace ReportWorkbook {

namespace {

// Rows of the report's layout, 0-based.
constexpr int kHeadingRow = 1;
constexpr int kHeaderRow = 4;
constexpr int kFirstValueRow = 5;
// The title is this much larger than the rest.
constexpr double kTitleScale = 1.4;
constexpr double kFontSize = 11;
// A column's width when nothing sets it, in digit widths.
constexpr double kDefaultColumnWidth = 8.43;

// How one cell of the block looks.
struct Look {
    bool top = false, bottom = false, left = false, right = false;
    bool bold = false, wrap = false, title = false;
    auto Key() const { return std::make_tuple(top, bottom, left, right, bold, wrap, title); }
    bool operator<(const Look& other) const { return Key() < other.Key(); }
};

Look LookOf(int row, int column, const Block& block)
{
    const int lastRow = block.lastRow - 1;
    Look look;
    // The outline of the block.
    look.top = row == 0;
    look.bottom = row == lastRow;
    look.left = column == 0;
    look.right = column == block.lastColumn;
    // Rules above the heading line and above the header row, and the
    // table's inside rules from the header row down.
    look.top = look.top || row == kHeadingRow || row == kHeaderRow || (row > kHeaderRow && row <= lastRow);
    look.left = look.left || (row >= kHeaderRow && column >= 1);
    look.title = row == 0 && column == 0;
    look.bold = (row == kHeadingRow && column == 0) || (row == kHeaderRow && column >= 1);
    look.wrap = row == kHeaderRow && column >= 1;
    return look;
}

lxw_format* FormatOf(lxw_workbook* workbook, const Look& look, std::map<Look, lxw_format*>& formats)
{
    const auto found = formats.find(look);
    if (found != formats.end())
        return found->second;
    lxw_format* format = workbook_add_format(workbook);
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
    if (look.wrap) {
        format_set_text_wrap(format);
        // The header cells' one alignment: their text from the top.
        format_set_align(format, LXW_ALIGN_VERTICAL_TOP);
    }
    if (look.title)
        format_set_font_size(format, kFontSize * kTitleScale);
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

// Sizes as a spreadsheet measures them: a column's width counts the
// widths of a digit of the workbook's font (Calibri 11, 7 pixels at 96
// dots an inch, with 5 pixels of margin), a row's height points. Texts are
// measured in the report's font, Arial, whose letters are wider than
// Calibri's: a text measured so fits the column.
constexpr double kDigitPixels = 7;
constexpr double kColumnMarginPixels = 5;
constexpr double kPixelsPerPoint = 96.0 / 72.0;
constexpr double kLineHeight = 15;  // points, a line of 11 points
constexpr double kMeasuringSize = 100;  // pixels: Qt's metrics at this size are exact enough to scale

// A text's width in pixels at 96 dots an inch, at the size.
double TextPixels(const QString& text, double points, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(static_cast<int>(kMeasuringSize));
    font.setBold(bold);
    const double scale = points * kPixelsPerPoint / kMeasuringSize;
    return QFontMetricsF(font).horizontalAdvance(text) * scale;
}

double ColumnWidthOfPixels(double pixels) { return (pixels + kColumnMarginPixels) / kDigitPixels + 0.5; }
double PixelsOfColumnWidth(double width) { return width * kDigitPixels; }

// The lines a wrapped text takes in a column of that width, broken
// between words as the spreadsheet breaks them.
int WrappedLines(const QString& text, double pixels, double points, bool bold)
{
    int lines = 1;
    double used = 0;
    const double blank = TextPixels(QStringLiteral(" "), points, bold);
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const double width = TextPixels(word, points, bold);
        if (used > 0 && used + blank + width > pixels) {
            ++lines;
            used = width;
        } else {
            used += (used > 0 ? blank : 0) + width;
        }
    }
    return lines;
}

// Each column as wide as the longest text that would be cut in it: a
// text whose right neighbour is empty runs over into it, and a wrapped
// text needs room for its longest word.
std::vector<double> ColumnWidths(const ReportHtmlGrid::Grid& grid, const Block& block, int rows, int columns)
{
    std::vector<double> pixels(static_cast<size_t>(columns), 0);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const QString text = grid.Cell(r, c);
            if (text.isEmpty())
                continue;
            const bool inBlock = r < block.lastRow && c <= block.lastColumn;
            const Look look = inBlock ? LookOf(r, c, block) : Look();
            const double points = look.title ? kFontSize * kTitleScale : kFontSize;
            double needed = 0;
            if (look.wrap) {
                for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    needed = std::max(needed, TextPixels(word, points, look.bold));
            } else if (!grid.Cell(r, c + 1).isEmpty()) {
                needed = TextPixels(text, points, look.bold);
            }
            pixels[static_cast<size_t>(c)] = std::max(pixels[static_cast<size_t>(c)], needed);
        }
    }
    std::vector<double> widths;
    for (const double p : pixels)
        widths.push_back(p > 0 ? ColumnWidthOfPixels(p) : -1);
    return widths;
}

// The height of a row that holds a larger or wrapped text, so that none of
// it stands over the next row; -1 for a row of the default height.
double RowHeight(const ReportHtmlGrid::Grid& grid, const Block& block, int row, int columns,
                 const std::vector<double>& widths)
{
    double height = -1;
    for (int c = 0; c < columns; ++c) {
        const QString text = grid.Cell(row, c);
        if (text.isEmpty() || row >= block.lastRow || c > block.lastColumn)
            continue;
        const Look look = LookOf(row, c, block);
        if (look.title)
            height = std::max(height, kLineHeight * kTitleScale);
        if (look.wrap) {
            const double width = widths[static_cast<size_t>(c)] > 0 ? widths[static_cast<size_t>(c)] : kDefaultColumnWidth;
            const int lines = WrappedLines(text, PixelsOfColumnWidth(width) - kColumnMarginPixels, kFontSize, look.bold);
            height = std::max(height, lines * kLineHeight);
        }
    }
    return height;
}

}  // namespace

Block FindBlock(const ReportHtmlGrid::Grid& grid)
{
    Block block;
    int row = kFirstValueRow;
    while (!grid.Cell(row, 1).isEmpty())
        ++row;
    block.lastRow = row;  // the 1-based number of the last row with text
    int column = 2;
    while (!grid.Cell(kHeaderRow, column).isEmpty())
        ++column;
    block.lastColumn = column - 1;
    return block;
}

bool Write(const ReportHtmlGrid::Grid& grid, const QString& path, QString& error)
{
    const QByteArray file = path.toUtf8();
    lxw_workbook* workbook = workbook_new(file.constData());
    if (!workbook) {
        error = QStringLiteral("the file cannot be made");
        return false;
    }
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    const Block block = FindBlock(grid);
    std::map<Look, lxw_format*> formats;
    const int rows = std::max(static_cast<int>(grid.rows.size()), block.lastRow);
    const int columns = std::max(grid.ColumnCount(), block.lastColumn + 1);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const bool inBlock = r < block.lastRow && c <= block.lastColumn;
            lxw_format* format = inBlock ? FormatOf(workbook, LookOf(r, c, block), formats) : nullptr;
            const QString text = grid.Cell(r, c);
            double number = 0;
            if (AsNumber(text, number))
                worksheet_write_number(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), number, format);
            else if (!text.isEmpty())
                worksheet_write_string(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                                       text.toUtf8().constData(), format);
            else if (format)
                worksheet_write_blank(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), format);
        }
    }
    const std::vector<double> widths = ColumnWidths(grid, block, rows, columns);
    for (int c = 0; c < columns; ++c) {
        if (widths[static_cast<size_t>(c)] > 0)
            worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                 std::max(widths[static_cast<size_t>(c)], kDefaultColumnWidth), nullptr);
    }
    for (int r = 0; r < rows; ++r) {
        const double height = RowHeight(grid, block, r, columns, widths);
        if (height > 0)
            worksheet_set_row(sheet, static_cast<lxw_row_t>(r), height, nullptr);
    }
    const lxw_error result = workbook_close(workbook);
    if (result != LXW_NO_ERROR) {
        error = QString::fromUtf8(lxw_strerror(result));
        return false;
    }
    return true;
}

}  // namespace ReportWorkbook
