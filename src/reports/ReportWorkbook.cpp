#include "reports/ReportWorkbook.h"

#include <QLocale>

#include <map>
#include <tuple>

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
    const lxw_error result = workbook_close(workbook);
    if (result != LXW_NO_ERROR) {
        error = QString::fromUtf8(lxw_strerror(result));
        return false;
    }
    return true;
}

}  // namespace ReportWorkbook
