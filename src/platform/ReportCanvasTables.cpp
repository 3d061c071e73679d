// Tables: their formats, the rich text of their cells, their settings and
// how their rows are drawn across pages.

#include "platform/ReportCanvas.h"

#include "core/KvError.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// A cell's text stands this far from the column's edges: the reports add
// twice this to a text's width when they fit a column to it.
constexpr double kCellPadding = 90;
// Stands above and below the text. HeightOfRow adds it twice and DrawRow starts the text once this
// far down, so the two must keep using the same value.
constexpr double kCellPaddingTop = 20;

// The flags only add to the font of the cell: CellRuns combines them with "or", so a piece without
// a flag still comes out bold in a bold cell.
struct RichPiece {
    QString text;
    bool bold = false;
    bool italic = false;
};

// A cell's text split at its rich-text groups: "{\b text}", "{\i text}",
// "{\b\i text}", "{\b \i text}" and "{text}". A brace that opens no group
// is kept as text.
std::vector<RichPiece> RichPiecesOf(const QString& text)
{
    std::vector<RichPiece> pieces;
    QString plain;
    // Pieces must come out in reading order, so the plain text gathered so far is put out before
    // the group that follows it.
    const auto flush = [&] {
        if (!plain.isEmpty())
            pieces.push_back(RichPiece{plain, false, false});
        plain.clear();
    };
    int i = 0;
    while (i < text.size()) {
        if (text[i] != QLatin1Char('{')) {
            plain += text[i++];
            continue;
        }
        // The first closing brace ends the group, so groups do not nest: "{a{b}c}" gives the group
        // "a{b" and then the plain text "c}".
        const int close = text.indexOf(QLatin1Char('}'), i + 1);
        if (close < 0) {
            plain += text[i++];
            continue;
        }
        RichPiece piece;
        int j = i + 1;
        while (j + 1 < close && text[j] == QLatin1Char('\\') &&
               (text[j + 1] == QLatin1Char('b') || text[j + 1] == QLatin1Char('i'))) {
            (text[j + 1] == QLatin1Char('b') ? piece.bold : piece.italic) = true;
            j += 2;
            // A blank ends a control word; another may follow it ("\b \i ").
            if (j < close && text[j] == QLatin1Char(' '))
                ++j;
        }
        piece.text = text.mid(j, close - j);
        flush();
        // A group without text, such as "{}", leaves no piece at all, so the result can be empty
        // even for a text that is not.
        if (!piece.text.isEmpty())
            pieces.push_back(piece);
        i = close + 1;
    }
    flush();
    return pieces;
}

// A colour given as a QColor or as a Windows colour value (red + 256 green
// + 65536 blue).
QColor ColourOfValue(const QVariant& value)
{
    // The exact type is tested as well because other types also convert to QColor, and a number
    // has to be split into its bytes below. 255 is red, 65280 green and 16711680 blue; a value
    // that is no number reads as 0, black.
    if (value.canConvert<QColor>() && value.metaType().id() == QMetaType::QColor)
        return value.value<QColor>();
    const qlonglong rgb = value.toLongLong();
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>((rgb >> 16) & 0xFF));
}

// Black stands for "no shade", as does an invalid colour. AddTable then leaves the row's shade
// invalid and DrawRow paints no background.
bool IsShade(const QColor& colour) { return colour.isValid() && colour != QColor(Qt::black); }

}  // namespace

// ---- Formats and cells -----------------------------------------------------------------------------------

std::vector<ReportCanvas::Column> ReportCanvas::ParseFormat(const QString& format) const
{
    // With "|" between columns, "<1440|>~720;" gives a left-aligned column 1440 wide and a
    // right-aligned one-line column 720 wide. Separators at the end are dropped first, so they add
    // no column. An empty format still gives one column, with its width unset.
    QString text = format.trimmed();
    while (!text.isEmpty() && (text.endsWith(mRowSeparator) || text.endsWith(QLatin1Char(';'))))
        text.chop(1);
    std::vector<Column> columns;
    for (const QString& rawEntry : text.split(mColumnSeparator)) {
        const QString entry = rawEntry.trimmed();
        Column column;
        int i = 0;
        // Marks may stand in any order before the width; of several alignment marks the last one
        // counts.
        for (; i < entry.size(); ++i) {
            const QChar mark = entry[i];
            if (mark == QLatin1Char('<'))
                column.align = AlignLeft;
            else if (mark == QLatin1Char('>'))
                column.align = AlignRight;
            else if (mark == QLatin1Char('^'))
                column.align = AlignCentre;
            else if (mark == QLatin1Char('~'))
                column.oneLine = true;
            else
                break;
        }
        bool ok = false;
        // Read in the C locale, so the decimal sign is a point whatever the user's settings are.
        const double width = QLocale::c().toDouble(entry.mid(i).trimmed(), &ok);
        // A missing or unreadable width becomes -1, which makes ColumnWidthOf measure the cells. A
        // negative number becomes 0 instead, and DrawRow leaves out a column of width 0.
        column.width = ok ? std::max(0.0, width) : -1;
        columns.push_back(column);
    }
    return columns;
}

// Rows that were separated by a carriage return and a line feed keep the former when split at the
// latter, so one is taken off here. An empty row gives one empty cell.
QStringList ReportCanvas::SplitCells(const QString& row) const
{
    QString text = row;
    if (text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text.split(mColumnSeparator);
}

// Fonts are settled in layers: the current font, then the row's settings, then the cell's, then
// the rich-text flags. An invalid QVariant means "not set" and leaves the layer below in force.
// The current font and text colour are read at each call, so unset cells follow them until the
// table is drawn.
std::vector<ReportCanvas::Run> ReportCanvas::CellRuns(const Table&, const TableRow& row, const Cell& cell,
                                                      int) const
{
    FontSpec font = mFont;
    const auto apply = [&](const QVariant& bold, const QVariant& italic, const QVariant& size) {
        if (bold.isValid())
            font.bold = bold.toBool();
        if (italic.isValid())
            font.italic = italic.toBool();
        if (size.isValid() && size.toDouble() > 0)
            font.size = size.toDouble();
    };
    // The row goes first so that the cell can override it: a bold row with bold set to false in
    // one cell shows that cell in regular weight.
    apply(row.bold, row.italic, row.fontSize);
    apply(cell.bold, cell.italic, cell.fontSize);
    const QColor colour = cell.colour.isValid() ? ColourOfValue(cell.colour) : mTextColour;
    std::vector<Run> runs;
    for (const RichPiece& piece : RichPiecesOf(cell.text)) {
        FontSpec pieceFont = font;
        pieceFont.bold = font.bold || piece.bold;
        pieceFont.italic = font.italic || piece.italic;
        runs.push_back(Run{piece.text, pieceFont, colour});
    }
    // An empty cell still gets one run, so that its layout has a font and callers can rely on a
    // first run.
    if (runs.empty())
        runs.push_back(Run{QString(), font, colour});
    return runs;
}

// Row 0 is the heading and 1 the first body row, whether or not there is a heading: row 1 is
// rows[1] with a heading and rows[0] without. It looks only at the table being defined. A set
// hasHeader promises that rows is not empty and starts with the heading.
const ReportCanvas::TableRow* ReportCanvas::RowAt(int row) const
{
    if (!mTableDef || row < 0)
        return nullptr;
    const Table& table = *mTableDef;
    if (row == 0)
        return table.hasHeader ? &table.rows.front() : nullptr;
    const size_t index = static_cast<size_t>(row - 1 + (table.hasHeader ? 1 : 0));
    return index < table.rows.size() ? &table.rows[index] : nullptr;
}

// Where the const overload gives null, this one raises an error. Casting const away is allowed
// because the row belongs to this object, which is not const here.
ReportCanvas::TableRow& ReportCanvas::RowAt(int row)
{
    const TableRow* found = static_cast<const ReportCanvas*>(this)->RowAt(row);
    if (!found)
        Err::Raise(ErrNo::SubscriptOutOfRange, kErrorSource, QStringLiteral("The table has no row %1").arg(row));
    return const_cast<TableRow&>(*found);
}

// ---- Sizes -----------------------------------------------------------------------------------------------

double ReportCanvas::ColumnWidthOf(const Table& table, int col) const
{
    const Column& column = table.columns[col];
    // Any width from 0 up is taken as it stands; only a negative one is measured from the cells.
    if (column.width >= 0)
        return column.width;
    double widest = 0;
    for (const TableRow& row : table.rows) {
        // Rows may have fewer cells than the table has columns.
        if (col >= static_cast<int>(row.cells.size()))
            continue;
        for (const LaidLine& line : LayOutRuns(CellRuns(table, row, row.cells[col], col), 0, 0, 0, AlignLeft, true))
            widest = std::max(widest, line.width);
    }
    // A widest line of 1000 gives a column of 1180, with the padding on both sides. A measured
    // column never gets wider than the text area.
    return std::min(widest + 2 * kCellPadding, TextRight() - TextLeft());
}

// The result has one entry for each column, even where the row has fewer cells, and DrawRow relies
// on that when it indexes by column. Positions in the lines count from the padded left edge of the
// cell, not from the page.
std::vector<std::vector<ReportCanvas::LaidLine>> ReportCanvas::LayOutRow(const Table& table, int rowIndex) const
{
    const TableRow& row = table.rows[rowIndex];
    std::vector<std::vector<LaidLine>> cells;
    cells.reserve(table.columns.size());
    for (int col = 0; col < static_cast<int>(table.columns.size()); ++col) {
        const Column& column = table.columns[col];
        const double width = ColumnWidthOf(table, col);
        const Cell cell = col < static_cast<int>(row.cells.size()) ? row.cells[col] : Cell();
        const int align = cell.align.isValid() ? cell.align.toInt() : column.align;
        std::vector<Run> runs = CellRuns(table, row, cell, col);
        // Kept positive, as a narrow column would otherwise leave a negative width: 100 less twice
        // 90 is -80.
        const double inner = std::max(1.0, width - 2 * kCellPadding);
        // A column's heading wraps even where its cells keep to one line:
        // cut short, two headings such as "Average Quantity per Serving"
        // and "Average Quantity per 100g" could not be told apart. It
        // breaks between words only: a word wider than the column makes the
        // heading's font smaller ("Carbohydrate" over a narrow column).
        if (table.hasHeader && rowIndex == 0) {
            cells.push_back(LayOutRuns(WordsFittedTo(std::move(runs), inner), 0, 0, inner, align, false));
            continue;
        }
        if (!column.oneLine) {
            cells.push_back(LayOutRuns(runs, 0, 0, inner, align, false));
            continue;
        }
        // A one-line cell is laid out at its natural width, cut with "..."
        // when the column is too narrow, and then placed by its alignment.
        std::vector<LaidLine> lines = LayOutRuns(runs, 0, 0, 0, AlignLeft, true);
        double natural = 0;
        for (const LaidLine& line : lines)
            natural = std::max(natural, line.width);
        // The tolerance keeps a text that just fits, such as one in a column measured from it,
        // from being cut over a rounding difference.
        if (natural > inner + kPositionEpsilon && width > 0 && !runs.empty()) {
            QString plain;
            for (const Run& run : runs)
                plain += run.text;
            const QFontMetricsF metrics(mFonts[FontIndex(runs.front().font)]);
            // The text is cut as one string measured in one font, so a shortened cell loses its
            // mixed formatting and takes the font and colour of its first run.
            runs = {Run{metrics.elidedText(plain, Qt::ElideRight, inner), runs.front().font, runs.front().colour}};
            lines = LayOutRuns(runs, 0, 0, 0, AlignLeft, true);
        }
        // With 1000 to fill and a line of 600, right alignment moves it by 400 and centring by
        // 200. The shift is never negative, so a line that is too wide starts at the left padding.
        // Both x and ink move, to stay in step with each other.
        for (LaidLine& line : lines) {
            double shift = 0;
            if (align == AlignRight)
                shift = inner - line.width;
            else if (align == AlignCentre)
                shift = (inner - line.width) / 2;
            line.x += std::max(0.0, shift);
            line.ink += std::max(0.0, shift);
        }
        cells.push_back(std::move(lines));
    }
    return cells;
}

// Takes the runs by value and returns them with smaller fonts where the widest word does not fit.
// All runs are scaled by the same factor, so larger parts of a heading stay larger, apart from the
// rounding and the smallest size.
std::vector<ReportCanvas::Run> ReportCanvas::WordsFittedTo(std::vector<Run> runs, double width) const
{
    static const QRegularExpression kBlanks(QStringLiteral("\\s+"));
    // The widest word at the runs' sizes, as one line lays it out.
    const auto widestWord = [&] {
        double widest = 0;
        for (const Run& run : runs) {
            for (const QString& word : run.text.split(kBlanks, Qt::SkipEmptyParts)) {
                for (const LaidLine& line : LayOutRuns({Run{word, run.font, run.colour}}, 0, 0, 0, AlignLeft, true))
                    widest = std::max(widest, line.width);
            }
        }
        return widest;
    };
    double widest = widestWord();
    if (widest <= width + kPositionEpsilon)
        return runs;
    // Scaled by the ratio first, then down by half points until the word
    // fits, as font sizes are given in half points.
    double scale = width / widest;
    // A 9.5 point word measuring 1000 for a width of 900 has the ratio 0.9: 8.55 is rounded down
    // to 8.5. If that is still too wide, the factor is at most 0.99, which with the rounding down
    // takes off at least another half point. The count of tries bounds the loop.
    for (int tries = 0; tries < 40 && widest > width + kPositionEpsilon; ++tries) {
        std::vector<Run> smaller = runs;
        bool shrunk = false;
        for (Run& run : smaller) {
            const double size = std::max(kSmallestHeadingSize, std::floor(run.font.size * scale * 2) / 2);
            shrunk = shrunk || size < run.font.size;
            run.font.size = size;
        }
        // No run could get smaller, so another round would change nothing. The word then stays
        // wider than the column.
        if (!shrunk)
            break;
        runs = std::move(smaller);
        widest = widestWord();
        scale = widest > 0 ? std::min(width / widest, 0.99) : 1;
    }
    return runs;
}

// The tallest cell decides: two lines of 240 beside a single one give 480, and the padding above
// and below makes it 520.
double ReportCanvas::HeightOfRow(const std::vector<std::vector<LaidLine>>& cells)
{
    double height = 0;
    for (const std::vector<LaidLine>& lines : cells) {
        double cellHeight = 0;
        for (const LaidLine& line : lines)
            cellHeight += line.height;
        height = std::max(height, cellHeight);
    }
    return height + 2 * kCellPaddingTop;
}

double ReportCanvas::NaturalRowHeight(const Table& table, int rowIndex) const
{
    return HeightOfRow(LayOutRow(table, rowIndex));
}

// A height set for the row wins even when its text needs more; a negative one means that the
// height is measured.
double ReportCanvas::RowHeightOf(const Table& table, int rowIndex) const
{
    const TableRow& row = table.rows[rowIndex];
    return row.height >= 0 ? row.height : NaturalRowHeight(table, rowIndex);
}

// Fitting only widens: a column of 1000 with a text of 1200 becomes 1380, while one of 2000 stays.
// Texts are measured unwrapped, and unlike in ColumnWidthOf the result is not limited to the text
// area.
void ReportCanvas::FitColumns(Table& table) const
{
    for (int col = 0; col < static_cast<int>(table.columns.size()); ++col) {
        Column& column = table.columns[col];
        if (!column.fit)
            continue;
        double widest = 0;
        for (const TableRow& row : table.rows) {
            if (col >= static_cast<int>(row.cells.size()))
                continue;
            for (const LaidLine& line :
                 LayOutRuns(CellRuns(table, row, row.cells[col], col), 0, 0, 0, AlignLeft, true))
                widest = std::max(widest, line.width);
        }
        column.width = std::max(ColumnWidthOf(table, col), widest + 2 * kCellPadding);
    }
}

// ---- Defining and adding ---------------------------------------------------------------------------------

void ReportCanvas::SetTableSeparators(QChar column, QChar row)
{
    mColumnSeparator = column;
    mRowSeparator = row;
}

// The first character separates columns and the second rows. Any other length raises an error
// before either is changed.
void ReportCanvas::SetTableSeparators(const QString& separators)
{
    if (separators.size() != 2)
        RaiseInvalidValue(QStringLiteral("table separators \"%1\"").arg(separators));
    SetTableSeparators(separators[0], separators[1]);
}

// Applies to later tables and also to the one being defined. The check comes first, so a wrong
// value changes nothing.
void ReportCanvas::SetTableBorderStyle(int style)
{
    if (style != BorderNone && style != BorderBox && style != BorderGrid)
        RaiseInvalidValue(QStringLiteral("table border %1").arg(style));
    mTableBorder = style;
    if (mTableDef)
        mTableDef->border = style;
}

// Opens a definition that AddTable fills, SetTableCell adjusts and EndTable draws. A definition
// still open is replaced, and its rows are dropped undrawn.
void ReportCanvas::StartTable()
{
    EnsureDocument();
    mTableDef = std::make_unique<Table>();
    mTableDef->border = mTableBorder;
}

bool ReportCanvas::IsTableDefined() const { return mTableDef != nullptr; }

// Works in two ways. While a definition is open, the rows are only collected in it. Otherwise the
// table is drawn at once and kept as mTableInProgress, so that later calls with append can carry
// it on under the same heading.
void ReportCanvas::AddTable(const QString& format, const QString& header, const QString& body,
                            const QColor& headerShade, const QColor& bodyShade, bool append)
{
    EnsureDocument();
    const auto rowOf = [&](const QString& text, bool isHeader, const QColor& shade) {
        TableRow row;
        row.header = isHeader;
        row.shade = IsShade(shade) ? shade : QColor();
        for (const QString& cellText : SplitCells(text)) {
            Cell cell;
            cell.text = cellText;
            row.cells.push_back(std::move(cell));
        }
        return row;
    };
    std::vector<TableRow> bodyRows;
    // An empty body adds no rows. A separator after the last row makes no extra row: "a;b;" split
    // at ";" gives two. The last remaining line is kept even when empty, so a body of one
    // separator gives one empty row.
    if (!body.isEmpty()) {
        QStringList lines = body.split(mRowSeparator);
        if (lines.size() > 1 && lines.back().isEmpty())
            lines.removeLast();
        for (const QString& line : lines)
            bodyRows.push_back(rowOf(line, false, bodyShade));
    }

    if (mTableDef) {
        Table& table = *mTableDef;
        // Without append, the collected rows are replaced along with any settings made on them,
        // and the format is read again below.
        if (!append && !table.rows.empty()) {
            table.rows.clear();
            table.hasHeader = false;
        }
        // The format and the heading are read only while the definition holds no rows. Once it has
        // some, a call with append adds body rows and its other format and heading are ignored.
        if (table.rows.empty() && !table.hasHeader) {
            table.columns = ParseFormat(format);
            if (!header.isEmpty()) {
                table.rows.push_back(rowOf(header, true, headerShade));
                table.hasHeader = true;
            }
        }
        for (TableRow& row : bodyRows)
            table.rows.push_back(std::move(row));
        return;
    }

    // Append with no table drawn before starts a new table, with its heading.
    const bool continues = append && mTableInProgress;
    auto table = std::make_unique<Table>();
    table->columns = ParseFormat(format);
    table->border = mTableBorder;
    // A continued table gets no heading row here; the first table's heading is used where the rows
    // run onto a new page.
    if (!continues && !header.isEmpty()) {
        table->rows.push_back(rowOf(header, true, headerShade));
        table->hasHeader = true;
    }
    for (TableRow& row : bodyRows)
        table->rows.push_back(std::move(row));
    // Widths are fixed before drawing because DrawTableRows and DrawRow add up column.width
    // directly, where an unset -1 would shift everything.
    for (int col = 0; col < static_cast<int>(table->columns.size()); ++col)
        table->columns[col].width = ColumnWidthOf(*table, col);
    const Table* headerSource = continues ? mTableInProgress.get() : table.get();
    AddFlowTable(*table, DrawTableRows(*table, headerSource), continues);
    // A continuation does not replace the stored table, which holds the heading that further
    // appends repeat.
    if (!continues)
        mTableInProgress = std::move(table);
}

void ReportCanvas::EndTable()
{
    if (!mTableDef)
        return;
    // The definition is moved out before drawing, so none is open while the rows are drawn and a
    // new page is begun.
    std::unique_ptr<Table> table = std::move(mTableDef);
    // Fitting comes first: it may widen columns, and the loop below then settles those that are
    // still unset.
    FitColumns(*table);
    for (int col = 0; col < static_cast<int>(table->columns.size()); ++col)
        table->columns[col].width = ColumnWidthOf(*table, col);
    AddFlowTable(*table, DrawTableRows(*table, table.get()), false);
    mTableInProgress = std::move(table);
}

// ---- Cell settings ---------------------------------------------------------------------------------------

QVariant ReportCanvas::TableCell(int setting, int row, int col) const
{
    // Reading without a table gives counts of 0 and otherwise an invalid value, whereas
    // SetTableCell raises an error.
    if (!mTableDef)
        return setting == CellRowCount || setting == CellColCount ? QVariant(0) : QVariant();
    const Table& table = *mTableDef;
    const int columns = static_cast<int>(table.columns.size());
    const bool validCol = col >= 1 && col <= columns;
    // Settings of the table or of a column are answered before the row is looked up, so the row
    // given with them does not matter.
    switch (setting) {
    case CellRowCount:
        // The heading is not counted: five stored rows with a heading give 4, which is also the
        // highest row number.
        return static_cast<int>(table.rows.size()) - (table.hasHeader ? 1 : 0);
    case CellColCount:
        return columns;
    case CellColumnRules:
        return table.columnRules ? 1 : 0;
    case CellColWidth:
        return validCol ? QVariant(ColumnWidthOf(table, col - 1)) : QVariant();
    case CellFitColumn:
        return validCol ? QVariant(table.columns[col - 1].fit) : QVariant();
    default:
        break;
    }
    const TableRow* found = RowAt(row);
    if (!found)
        return QVariant();
    // RowHeightOf needs the position in rows, which counts the heading, and not the caller's row
    // number.
    const int index = static_cast<int>(found - table.rows.data());
    // A column that is out of range or that the row does not reach reads as an empty cell, so the
    // defaults of the row and the font come through.
    const Cell cell = validCol && col - 1 < static_cast<int>(found->cells.size()) ? found->cells[col - 1] : Cell();
    switch (setting) {
    case CellText:
        return cell.text;
    case CellRowHeight:
        return RowHeightOf(table, index);
    case CellRuleAbove:
        return found->ruleAbove;
    case CellBold:
        // The same precedence as in CellRuns: cell, row, current font. The two must agree for the
        // value read to be the one drawn.
        return cell.bold.isValid() ? cell.bold : found->bold.isValid() ? found->bold : QVariant(mFont.bold);
    case CellItalic:
        return cell.italic.isValid() ? cell.italic : found->italic.isValid() ? found->italic : QVariant(mFont.italic);
    case CellFontSize:
        return cell.fontSize.isValid() ? cell.fontSize
               : found->fontSize.isValid() ? found->fontSize
                                           : QVariant(mFont.size);
    case CellTextColour:
        return cell.colour.isValid() ? QVariant(ColourOfValue(cell.colour)) : QVariant(mTextColour);
    case CellAlign:
        if (cell.align.isValid())
            return cell.align;
        return validCol ? QVariant(table.columns[col - 1].align) : QVariant();
    default:
        return QVariant();
    }
}

// Columns count from 1, and -1 means all of them. Row 0 is the heading, and row -1 is every row
// with the heading included. Numbers outside the table raise an error for settings that use them.
void ReportCanvas::SetTableCell(int setting, int row, int col, const QVariant& value)
{
    if (!mTableDef)
        Err::Raise(ErrNo::InvalidCall, kErrorSource, QStringLiteral("No table is being defined"));
    Table& table = *mTableDef;
    const int columns = static_cast<int>(table.columns.size());
    const auto columnRange = [&] {
        if (col != -1 && (col < 1 || col > columns))
            Err::Raise(ErrNo::SubscriptOutOfRange, kErrorSource, QStringLiteral("The table has no column %1").arg(col));
        // Before any column is defined, -1 gives the range 1 to 0, so the loops over it do
        // nothing.
        return col == -1 ? std::pair(1, columns) : std::pair(col, col);
    };
    const auto forEachRow = [&](const std::function<void(TableRow&)>& change) {
        if (row != -1) {
            change(RowAt(row));
            return;
        }
        for (TableRow& each : table.rows)
            change(each);
    };
    // A row shorter than the table grows to the column being set: setting column 4 in a row of two
    // cells adds two empty ones.
    const auto cellOf = [](TableRow& r, int c) -> Cell& {
        if (static_cast<int>(r.cells.size()) < c)
            r.cells.resize(c);
        return r.cells[c - 1];
    };
    switch (setting) {
    case CellColumnRules:
        table.columnRules = value.toInt() != 0;
        return;
    case CellColWidth: {
        const auto [first, last] = columnRange();
        for (int c = first; c <= last; ++c)
            table.columns[c - 1].width = std::max(0.0, value.toDouble());
        return;
    }
    case CellFitColumn: {
        const auto [first, last] = columnRange();
        for (int c = first; c <= last; ++c)
            table.columns[c - 1].fit = value.toBool();
        return;
    }
    case CellRowHeight:
        // Likewise a negative height becomes 0 and does not bring the measured height back.
        forEachRow([&](TableRow& r) { r.height = std::max(0.0, value.toDouble()); });
        return;
    case CellRuleAbove:
        forEachRow([&](TableRow& r) { r.ruleAbove = value.toBool(); });
        return;
    case CellBold:
    case CellItalic:
    case CellFontSize:
        // For all columns the value is stored once on the row, so cells without a setting of their
        // own follow it, including cells added later. A cell's own value still wins. A single
        // column falls through to the cell settings.
        if (col == -1) {
            forEachRow([&](TableRow& r) {
                (setting == CellBold ? r.bold : setting == CellItalic ? r.italic : r.fontSize) = value;
            });
            return;
        }
        [[fallthrough]];
    case CellText:
    case CellTextColour:
    case CellAlign: {
        const auto [firstColumn, lastColumn] = columnRange();
        // The range is copied into new names because structured bindings cannot be captured by a
        // lambda before C++20.
        forEachRow([&, first = firstColumn, last = lastColumn](TableRow& r) {
            for (int c = first; c <= last; ++c) {
                Cell& cell = cellOf(r, c);
                switch (setting) {
                case CellText:
                    cell.text = value.toString();
                    break;
                case CellTextColour:
                    // Kept as given, a QColor or a number; ColourOfValue turns it into a colour
                    // when it is read.
                    cell.colour = value;
                    break;
                case CellAlign:
                    cell.align = value.toInt();
                    break;
                case CellBold:
                    cell.bold = value;
                    break;
                case CellItalic:
                    cell.italic = value;
                    break;
                // Only the font size is left here, as the outer cases let no other setting in.
                default:
                    cell.fontSize = value;
                    break;
                }
            }
        });
        return;
    }
    default:
        RaiseInvalidValue(QStringLiteral("table setting %1").arg(setting));
    }
}

// ---- Drawing ---------------------------------------------------------------------------------------------

void ReportCanvas::DrawBoxRule(double left, double top, double right, double bottom)
{
    // Table rules are black whatever the text colour.
    const auto line = [&](QPointF from, QPointF to) { AddLine(from, to, Qt::black); };
    line(QPointF(left, top), QPointF(right, top));
    line(QPointF(left, bottom), QPointF(right, bottom));
    line(QPointF(left, top), QPointF(left, bottom));
    line(QPointF(right, top), QPointF(right, bottom));
}

// Expects settled column widths and the cells that LayOutRow made for this same row. The height is
// the caller's, so a height set for the row shades that much and no more.
void ReportCanvas::DrawRow(const Table& table, int rowIndex, const std::vector<std::vector<LaidLine>>& cells,
                           double left, double top, double height)
{
    const TableRow& row = table.rows[rowIndex];
    double x = left;
    for (int col = 0; col < static_cast<int>(table.columns.size()); ++col) {
        const double width = table.columns[col].width;
        // The background is added before the text of its column because operations are painted in
        // the order they are added; the other way round it would cover the text.
        if (row.shade.isValid() && width > 0) {
            DrawOp fill;
            fill.kind = DrawOp::Kind::Fill;
            fill.rect = QRectF(x, top, width, height);
            fill.colour = row.shade;
            CurrentPageData().ops.push_back(std::move(fill));
        }
        // A column of width 0 draws nothing, and x does not move for it.
        if (width > 0) {
            double y = top + kCellPaddingTop;
            for (const LaidLine& line : cells[col]) {
                for (const LineSegment& segment : line.segments)
                    AddText(x + kCellPadding + line.x, y, line, segment);
                y += line.height;
            }
        }
        x += width;
    }
}

// Draws only the inner rules of a grid; the outline comes from DrawTableRows once the rows on the
// page are complete. The first row on a page gets no rule above it, as the outline's top edge runs
// there.
void ReportCanvas::DrawRowRules(const Table& table, int rowIndex, double left, double top, double height,
                                bool firstOnPage)
{
    if (table.border != BorderGrid)
        return;
    // Table rules are black whatever the text colour.
    const auto line = [&](QPointF from, QPointF to) { AddLine(from, to, Qt::black); };
    double right = left;
    for (const Column& column : table.columns)
        right += column.width;
    if (!firstOnPage && table.rows[rowIndex].ruleAbove)
        line(QPointF(left, top), QPointF(right, top));
    if (!table.columnRules)
        return;
    double x = left;
    // Stops before the last column, whose right edge belongs to the outline: three columns of 1000
    // get rules at 1000 and 2000 from the left.
    for (size_t col = 0; col + 1 < table.columns.size(); ++col) {
        x += table.columns[col].width;
        line(QPointF(x, top), QPointF(x, top + height));
    }
}

// Draws the rows downwards from mY, starting pages between rows and never inside one. It returns
// the height and the line texts of each row as drawn, which FlowTableOf uses. All column widths
// must be settled before.
std::vector<ReportCanvas::DrawnRow> ReportCanvas::DrawTableRows(const Table& table, const Table* headerSource)
{
    double width = 0;
    for (const Column& column : table.columns)
        width += column.width;
    const double left = TableLeft(width);
    double blockTop = -1;
    // A block is the part of the table on one page, and a blockTop of -1 means that none is open.
    // The outline needs the block's final bottom, so it is drawn last, and before NewPage so that
    // it lands on the page the rows are on.
    const auto closeBlock = [&] {
        if (blockTop >= 0 && table.border != BorderNone && mY > blockTop)
            DrawBoxRule(left, blockTop, left + width, mY);
        blockTop = -1;
    };
    const auto heightOf = [&](int i, const std::vector<std::vector<LaidLine>>& cells) {
        return table.rows[i].height >= 0 ? table.rows[i].height : HeightOfRow(cells);
    };
    const int rowCount = static_cast<int>(table.rows.size());
    std::vector<DrawnRow> drawn(static_cast<size_t>(rowCount));
    for (int i = 0; i < rowCount; ++i) {
        const auto cells = LayOutRow(table, i);
        const double height = heightOf(i, cells);
        DrawnRow& row = drawn[static_cast<size_t>(i)];
        row.height = height;
        for (const std::vector<LaidLine>& cell : cells) {
            QStringList lines;
            for (const LaidLine& line : cell) {
                QString text;
                for (const LineSegment& segment : line.segments)
                    text += segment.text;
                lines << text;
            }
            row.lines.push_back(std::move(lines));
        }
        // A header row stays with the first row under it: alone at the foot
        // of a page it heads nothing, and the next page repeats it anyway.
        double room = height;
        // With 500 left on the page, a heading of 300 followed by a row of 300 needs 600, so both
        // move to the next page.
        if (table.rows[i].header && i + 1 < rowCount)
            room += heightOf(i + 1, LayOutRow(table, i + 1));
        // No page is started from within the new-page handler, nor at the top of a page: a row
        // taller than a whole page would only leave an empty page behind and fit no better on the
        // next.
        if (!mInNewPageHandler && mY + room > PageBottom() + kPositionEpsilon && mY > PageTop() + kPositionEpsilon) {
            closeBlock();
            NewPage();
            // A table that runs over shows its header row again on the new page.
            const bool headerNext = table.rows[i].header;
            // When the row about to be drawn is itself a heading, repeating it would show it
            // twice. The block starts above the repeated heading, so the outline takes it in.
            if (headerSource && headerSource->hasHeader && !headerNext) {
                blockTop = mY;
                RepeatHeaderRow(*headerSource, left);
            }
        }
        // False after a repeated heading, which has already opened the block, so the row below it
        // can still get its rule above.
        const bool first = blockTop < 0;
        if (first)
            blockTop = mY;
        DrawRow(table, i, cells, left, mY, height);
        DrawRowRules(table, i, left, mY, height, first);
        mY += height;
    }
    closeBlock();
    mX = TextLeft();
    return drawn;
}

// The paragraph alignment also places tables: one 6000 wide in a room of 9000 moves by 1500 when
// centred and by 3000 when right-aligned. A table wider than the room starts at the left edge and
// runs past the right one.
double ReportCanvas::TableLeft(double width) const
{
    const double room = TextRight() - TextLeft();
    double left = TextLeft();
    if (width < room) {
        if (mAlignment == AlignCentre)
            left += (room - width) / 2;
        else if (mAlignment == AlignRight)
            left += room - width;
    }
    return left;
}

// Row 0 of the source must be its heading, so callers check hasHeader first. It draws at mY and
// moves mY below the heading; the outline is left to the caller.
double ReportCanvas::RepeatHeaderRow(const Table& headerSource, double left)
{
    const auto cells = LayOutRow(headerSource, 0);
    const double height = headerSource.rows[0].height >= 0 ? headerSource.rows[0].height : HeightOfRow(cells);
    DrawRow(headerSource, 0, cells, left, mY, height);
    DrawRowRules(headerSource, 0, left, mY, height, true);
    mY += height;
    return height;
}

// For rows to be added later, so their height is an estimate: each is taken as one line in the
// current font. Three rows with lines of 240 need 3 times 280, or 840. If that does not fit, a
// page is started now.
void ReportCanvas::KeepTableRowsTogether(int rows)
{
    EnsureDocument();
    const double height = rows * (EmptyLineHeight(mFont) + 2 * kCellPaddingTop);
    if (mInNewPageHandler || mY + height <= PageBottom() + kPositionEpsilon || mY <= PageTop() + kPositionEpsilon)
        return;
    NewPage();
    // On the new page the heading of the table last drawn is shown again, ready for the rows that
    // follow through AddTable with append.
    if (!mTableInProgress || !mTableInProgress->hasHeader)
        return;
    double width = 0;
    for (const Column& column : mTableInProgress->columns)
        width += column.width;
    const double left = TableLeft(width);
    const double top = mY;
    RepeatHeaderRow(*mTableInProgress, left);
    // The heading gets an outline of its own, because the rows added later draw theirs as a
    // separate block.
    if (mTableInProgress->border != BorderNone)
        DrawBoxRule(left, top, left + width, mY);
}

// ---- The table in the HTML and RTF files -----------------------------------------------------------------

ReportCanvas::FlowBlock ReportCanvas::FlowTableOf(const Table& table, const std::vector<DrawnRow>& drawn) const
{
    FlowBlock block;
    block.kind = FlowBlock::Kind::Table;
    for (const Column& column : table.columns) {
        block.widths.push_back(column.width);
        block.oneLine.push_back(column.oneLine);
    }
    block.border = table.border;
    block.columnRules = table.columnRules;
    block.align = mAlignment;
    for (int i = 0; i < static_cast<int>(table.rows.size()); ++i) {
        const TableRow& row = table.rows[i];
        // The drawn rows match the table's rows by position. A row without a drawn counterpart
        // gets height 0 and no lines.
        const DrawnRow* drawnRow = i < static_cast<int>(drawn.size()) ? &drawn[static_cast<size_t>(i)] : nullptr;
        FlowRow flowRow;
        flowRow.header = row.header;
        flowRow.shade = row.shade;
        flowRow.ruleAbove = row.ruleAbove;
        flowRow.height = drawnRow ? drawnRow->height : 0;
        for (int col = 0; col < static_cast<int>(table.columns.size()); ++col) {
            const Cell cell = col < static_cast<int>(row.cells.size()) ? row.cells[col] : Cell();
            FlowCell flowCell;
            // The runs carry the full text even where the page shows it shortened; the lines
            // beside them hold what was drawn.
            flowCell.runs = FlowRunsOf(CellRuns(table, row, cell, col));
            flowCell.align = cell.align.isValid() ? cell.align.toInt() : table.columns[col].align;
            if (drawnRow && col < static_cast<int>(drawnRow->lines.size()))
                flowCell.lines = drawnRow->lines[static_cast<size_t>(col)];
            flowRow.cells.push_back(std::move(flowCell));
        }
        block.rows.push_back(std::move(flowRow));
    }
    return block;
}

void ReportCanvas::AddFlowTable(const Table& table, const std::vector<DrawnRow>& drawn, bool continues)
{
    FlowBlock block = FlowTableOf(table, drawn);
    // Continued rows join the last block only while it is still a table. If something else was
    // added in between, they become a table block of their own. Joined rows take on the widths and
    // border of the first block.
    if (continues && !mFlow.empty() && mFlow.back().kind == FlowBlock::Kind::Table) {
        for (FlowRow& row : block.rows)
            mFlow.back().rows.push_back(std::move(row));
        return;
    }
    mFlow.push_back(std::move(block));
}

// Puts a line feed into the runs wherever the drawn cell broke its lines, keeping the run
// boundaries and their formatting, so that a file can show the same breaks as the page.
std::vector<ReportCanvas::FlowRun> ReportCanvas::RunsInDrawnLines(const FlowCell& cell)
{
    QString whole;
    for (const FlowRun& run : cell.runs)
        whole += run.text;
    // The break after each line but the last, where the lines make up the
    // cell's text; a cell laid out otherwise keeps its runs as they are.
    std::vector<qsizetype> breaks;
    qsizetype at = 0;
    for (qsizetype i = 0; i < cell.lines.size(); ++i) {
        // Lines that do not add up to the text, such as one shortened with "...", give no usable
        // positions.
        if (whole.mid(at, cell.lines[i].size()) != cell.lines[i])
            return cell.runs;
        at += cell.lines[i].size();
        // Positions are added in rising order, which the binary search below needs. None lies at
        // 0, so the look at position - 1 below stays inside the text.
        if (i + 1 < cell.lines.size() && at > 0 && at < whole.size())
            breaks.push_back(at);
    }
    const auto isBreak = [&breaks](qsizetype position) {
        return std::binary_search(breaks.begin(), breaks.end(), position);
    };
    std::vector<FlowRun> runs;
    // Counts through the whole cell and is not reset for each run, as the breaks are positions in
    // the joined text.
    qsizetype position = 0;
    for (const FlowRun& run : cell.runs) {
        FlowRun broken = run;
        broken.text.clear();
        for (const QChar c : run.text) {
            // "Big table" drawn as "Big " and "table" breaks at 4: the blank at 3 turns into the
            // line feed, and the "t" at 4 adds no second one. A word split in the middle has no
            // blank to replace, so the line feed goes in before its next letter.
            if (c == QLatin1Char(' ') && isBreak(position + 1))
                broken.text += QLatin1Char('\n');  // the blank the line broke at
            else if (isBreak(position) && whole[position - 1] != QLatin1Char(' '))
                broken.text += QLatin1Char('\n') + c;
            else
                broken.text += c;
            ++position;
        }
        runs.push_back(std::move(broken));
    }
    return runs;
}
