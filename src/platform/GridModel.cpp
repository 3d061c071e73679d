/*
 * Holds the contents and state of a grid: cell texts and formats, row and column settings,
 * outline, merging, cursor and selection. Rows are separate heap objects, so inserting, removing
 * and sorting move pointers, and a row's texts, formats and settings travel together. Changes to
 * texts and layout end in CellsChanged or LayoutChanged, which raise the revision and call back
 * unless redrawing is off. Each row keeps exactly one text per column, and its format list is
 * either empty or equally long; code that resizes or replaces rows must keep that.
 */
#include "platform/GridModel.h"

#include "core/KvError.h"
#include "platform/Twips.h"

#include <algorithm>
#include <numeric>

namespace {

const QString kSource = QStringLiteral("Grid");
const QChar kTab = QLatin1Char('\t');
const QChar kCR = QLatin1Char('\r');

}  // namespace

// Most cells have no format of their own: it is made on first use.
struct GridModel::CellFormat {
    bool bold = false;
    bool strikethru = false;
    int32_t foreColour = kNoColour;
    int32_t backColour = kNoColour;
    QString fontName;
    double fontSize = 0;
    QVariant picture;
    QVariant data;
    int32_t alignment = -1;
    int32_t checked = NoCheckbox;
};


// A height of -1 means the default height. hidden is set by the caller, while hiddenByOutline is
// derived by ApplyOutline and kept apart, so that expanding a node does not reveal a row hidden
// through SetRowHidden.
struct GridModel::RowState {
    // Texts lie side by side, shared with undo snapshots until either side
    // changes one (only Cells detaches); formats exist only once a cell has
    // one.
    SharedRowTexts shared{new RowTexts};
    const std::vector<QString>& texts() const { return shared->cells; }
    std::vector<QString>& Cells() { return shared->cells; }
    std::vector<std::unique_ptr<CellFormat>> formats;
    int32_t height = -1;
    bool hidden = false;
    bool hiddenByOutline = false;
    QVariant data;
    int16_t outlineLevel = 0;
    bool subtotal = false;
    int16_t collapsed = Expanded;
    bool merge = false;
};

struct GridModel::ColState {
    int32_t width = -1;
    bool hidden = false;
    int32_t alignment = kGeneralAlignment;
    QVariant data;
    bool merge = false;
};

GridModel::GridModel() = default;
GridModel::~GridModel() = default;

// ---- Notifications ----------------------------------------------------------------

void GridModel::CellsChanged(int32_t row1, int32_t col1, int32_t row2, int32_t col2) const
{
    // The revision rises even while redrawing is off, so a reader comparing revisions still
    // notices the change. The corners may come in any order and are sorted for the callback.
    ++m_revision;
    if (OnCellsChanged && m_redraw)
        OnCellsChanged(std::min(row1, row2), std::min(col1, col2), std::max(row1, row2), std::max(col1, col2));
}

void GridModel::LayoutChanged() const
{
    ++m_revision;
    if (OnLayoutChanged && m_redraw)
        OnLayoutChanged();
}

// Changes made while redrawing is off are not queued; turning it on again reports layout, look and
// cursor once. m_redraw has to be set before LayoutChanged runs, since that makes no call while it
// is false. Turning on what is already on reports nothing.
void GridModel::SetRedraw(bool redraw)
{
    const bool resumed = redraw && !m_redraw;
    m_redraw = redraw;
    if (resumed) {
        LayoutChanged();
        if (OnLookChanged)
            OnLookChanged();
        if (OnCursorChanged)
            OnCursorChanged();
    }
}

// ---- Size and text ----------------------------------------------------------------

std::unique_ptr<GridModel::RowState> GridModel::NewRow() const
{
    auto row = std::make_unique<RowState>();
    row->Cells().resize(static_cast<size_t>(m_colCount));
    return row;
}

void GridModel::SetRows(int32_t rows)
{
    const size_t wanted = static_cast<size_t>(std::max(0, rows));
    // Growing must go through NewRow, as resize alone would add null pointers; after the loop
    // resize can only shorten.
    while (m_rows.size() < wanted)
        m_rows.push_back(NewRow());
    m_rows.resize(wanted);
    m_outlineDirty = true;
    ClampCursor();
    LayoutChanged();
}

void GridModel::SetCols(int32_t cols)
{
    m_colCount = std::max(0, cols);
    m_colStates.resize(static_cast<size_t>(m_colCount));
    // New columns get null texts in each row, and cut columns lose theirs for good. A format list
    // is resized only when it exists, since an empty one already means no formats.
    for (const auto& row : m_rows) {
        row->Cells().resize(static_cast<size_t>(m_colCount));
        if (!row->formats.empty())
            row->formats.resize(static_cast<size_t>(m_colCount));
    }
    ClampCursor();
    LayoutChanged();
}

void GridModel::RaiseInvalidRow(int32_t row) const
{
    Err::Raise(kInvalidIndex, kSource, QStringLiteral("Invalid row: %1 of %2").arg(row).arg(Rows()));
}

void GridModel::RaiseInvalidCol(int32_t col) const
{
    Err::Raise(kInvalidIndex, kSource, QStringLiteral("Invalid column: %1 of %2").arg(col).arg(m_colCount));
}

const QString& GridModel::TextAt(int32_t row, int32_t col) const
{
    CheckRow(row);
    CheckCol(col);
    return m_rows[static_cast<size_t>(row)]->texts()[static_cast<size_t>(col)];
}

// Hands out a writable text and detaches the row from any undo snapshot sharing it, so use the
// const overload for reading. It reports nothing: the caller has to call CellsChanged when done.
QString& GridModel::TextAt(int32_t row, int32_t col)
{
    CheckRow(row);
    CheckCol(col);
    return m_rows[static_cast<size_t>(row)]->Cells()[static_cast<size_t>(col)];
}

QString GridModel::TextMatrix(int32_t row, int32_t col) const { return TextAt(row, col); }

void GridModel::SetTextMatrix(int32_t row, int32_t col, const QString& text)
{
    TextAt(row, col) = text;
    CellsChanged(row, col, row, col);
}

bool GridModel::HasFormat(int32_t row, int32_t col) const
{
    CheckRow(row);
    CheckCol(col);
    const auto& formats = m_rows[static_cast<size_t>(row)]->formats;
    return !formats.empty() && formats[static_cast<size_t>(col)];
}

QVariant GridModel::ReadProperty(int32_t row, int32_t col, CellProperty property) const
{
    // Stands in for cells without a format, so reading a property does not create one.
    static const CellFormat kPlain;
    if (property == CellProperty::Text)
        return TextAt(row, col);
    const auto& formats = m_rows[static_cast<size_t>(row)]->formats;
    const CellFormat& format = formats.empty() || !formats[static_cast<size_t>(col)]
        ? kPlain
        : *formats[static_cast<size_t>(col)];
    switch (property) {
    case CellProperty::Text:
        break;
    case CellProperty::FontBold:
        return format.bold;
    case CellProperty::ForeColor:
        return format.foreColour;
    case CellProperty::BackColor:
        return format.backColour;
    case CellProperty::FontName:
        return format.fontName;
    case CellProperty::FontSize:
        return format.fontSize;
    case CellProperty::Picture:
        return format.picture;
    case CellProperty::Data:
        return format.data;
    case CellProperty::Alignment:
        return format.alignment;
    case CellProperty::Checked:
        return format.checked;
    case CellProperty::FontStrikethru:
        return format.strikethru;
    }
    return QVariant();
}

// Creates the row's format list and then the cell's own format on first write; writing text needs
// neither. It gives no notification, so that SetCell can report a whole block once.
void GridModel::WriteProperty(int32_t row, int32_t col, CellProperty property, const QVariant& value)
{
    if (property == CellProperty::Text) {
        TextAt(row, col) = value.toString();
        return;
    }
    CheckRow(row);
    CheckCol(col);
    auto& formats = m_rows[static_cast<size_t>(row)]->formats;
    if (formats.empty())
        formats.resize(static_cast<size_t>(m_colCount));
    std::unique_ptr<CellFormat>& own = formats[static_cast<size_t>(col)];
    if (!own)
        own = std::make_unique<CellFormat>();
    CellFormat& format = *own;
    switch (property) {
    case CellProperty::FontBold:
        format.bold = value.toBool();
        break;
    case CellProperty::ForeColor:
        format.foreColour = value.toInt();
        break;
    case CellProperty::BackColor:
        format.backColour = value.toInt();
        break;
    case CellProperty::FontName:
        format.fontName = value.toString();
        break;
    case CellProperty::FontSize:
        format.fontSize = value.toDouble();
        break;
    case CellProperty::Picture:
        format.picture = value;
        break;
    case CellProperty::Data:
        format.data = value;
        break;
    case CellProperty::Alignment:
        format.alignment = value.toInt();
        break;
    case CellProperty::Checked:
        format.checked = value.toInt();
        break;
    case CellProperty::FontStrikethru:
        format.strikethru = value.toBool();
        break;
    case CellProperty::Text:
        break;
    }
}

// Only text can be read for a whole block, and only when row2 and col2 are both 0 or more. Any
// other property, or a negative end, reads the single cell at row1, col1.
QVariant GridModel::Cell(CellProperty property, int32_t row1, int32_t col1, int32_t row2, int32_t col2) const
{
    if (property == CellProperty::Text && row2 >= 0 && col2 >= 0)
        return RangeText(row1, col1, row2, col2);
    CheckRow(row1);
    CheckCol(col1);
    return ReadProperty(row1, col1, property);
}

void GridModel::SetCell(CellProperty property, int32_t row1, int32_t col1, int32_t row2, int32_t col2,
                        const QVariant& value)
{
    // A negative end means the same row or column as the start: from row 2, column 3, the ends -1,
    // -1 write one cell, while 5, -1 write rows 2 to 5 of column 3.
    if (row2 < 0)
        row2 = row1;
    if (col2 < 0)
        col2 = col1;
    CheckRow(row2);
    CheckCol(col2);
    for (int32_t row = std::min(row1, row2); row <= std::max(row1, row2); ++row) {
        for (int32_t col = std::min(col1, col2); col <= std::max(col1, col2); ++col)
            WriteProperty(row, col, property, value);
    }
    CellsChanged(row1, col1, row2, col2);
}

// Cells are joined by tabs and rows by carriage returns, with none after the last, whichever
// corner is given first. SetClip splits on the same characters, so the two must change together.
QString GridModel::RangeText(int32_t row1, int32_t col1, int32_t row2, int32_t col2) const
{
    QString text;
    for (int32_t row = std::min(row1, row2); row <= std::max(row1, row2); ++row) {
        if (row != std::min(row1, row2))
            text += kCR;
        for (int32_t col = std::min(col1, col2); col <= std::max(col1, col2); ++col) {
            if (col != std::min(col1, col2))
                text += kTab;
            text += TextAt(row, col);
        }
    }
    return text;
}

// Row after row, so the text at row r, column c is entry r * columns + c; with 3 columns, row 2,
// column 1 is entry 7. SetTextBlock reads the same order.
std::vector<QString> GridModel::TextBlock() const
{
    std::vector<QString> texts;
    texts.reserve(m_rows.size() * static_cast<size_t>(m_colCount));
    for (const auto& row : m_rows)
        texts.insert(texts.end(), row->texts().begin(), row->texts().end());
    return texts;
}

// Copies one shared handle a row and no texts. A later write through Cells detaches the row, so
// the snapshot keeps the old texts.
std::vector<GridModel::SharedRowTexts> GridModel::TextRows() const
{
    std::vector<SharedRowTexts> rows;
    rows.reserve(m_rows.size());
    for (const auto& row : m_rows)
        rows.push_back(row->shared);
    return rows;
}

// Puts a snapshot back by sharing its row texts again. Only texts return: formats, heights and
// outline stay as they are, and surplus rows on either side are left alone.
void GridModel::SetTextRows(const std::vector<SharedRowTexts>& rows)
{
    if (m_colCount == 0)
        return;
    const size_t count = std::min(m_rows.size(), rows.size());
    const size_t cols = static_cast<size_t>(m_colCount);
    // Sharing a row of another width would break the rule of one text per column. Such a snapshot
    // is flattened and dealt out at the current width: two rows of 3 texts fill three rows of 2
    // columns, if the grid has that many.
    if (!std::all_of(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(count),
                     [cols](const SharedRowTexts& row) { return row->cells.size() == cols; })) {
        std::vector<QString> block;
        for (const SharedRowTexts& row : rows)
            block.insert(block.end(), row->cells.begin(), row->cells.end());
        SetTextBlock(block);
        return;
    }
    for (size_t row = 0; row < count; ++row)
        m_rows[row]->shared = rows[row];
    if (count > 0)
        CellsChanged(0, 0, static_cast<int32_t>(count) - 1, m_colCount - 1);
}

void GridModel::SetTextBlock(const std::vector<QString>& texts)
{
    if (m_colCount == 0)
        return;
    const size_t cols = static_cast<size_t>(m_colCount);
    // Rounded up so that a partial last row counts: 7 texts in 3 columns make (7 + 2) / 3 = 3
    // rows. The last one takes 1 text, and its other two cells keep what they had.
    const size_t rows = std::min(m_rows.size(), (texts.size() + cols - 1) / cols);
    for (size_t row = 0; row < rows; ++row) {
        const auto first = texts.begin() + static_cast<std::ptrdiff_t>(row * cols);
        const size_t count = std::min(cols, texts.size() - row * cols);
        std::copy(first, first + static_cast<std::ptrdiff_t>(count), m_rows[row]->Cells().begin());
    }
    if (rows > 0)
        CellsChanged(0, 0, static_cast<int32_t>(rows) - 1, m_colCount - 1);
}

QString GridModel::Clip() const
{
    if (Rows() == 0 || m_colCount == 0)
        return QString();
    return RangeText(m_row, m_col, m_rowSel, m_colSel);
}

// A range selection takes the text's cells that fall inside it; the rest of
// the text (an empty line after a closing CR, a column too many) is
// dropped. From a single cell the text fills as far as it reaches.
void GridModel::SetClip(const QString& text)
{
    if (Rows() == 0 || m_colCount == 0)
        return;
    const int32_t top = std::min(m_row, m_rowSel);
    const int32_t left = std::min(m_col, m_colSel);
    const bool range = m_row != m_rowSel || m_col != m_colSel;
    const int32_t lastRow = range ? std::max(m_row, m_rowSel) : Rows() - 1;
    const int32_t lastCol = range ? std::max(m_col, m_colSel) : m_colCount - 1;
    const QStringList lines = text.split(kCR);
    // These follow the furthest cell written, so the notice covers just the block touched. With
    // rows 1 to 2 of column 1 selected, the lines "a<tab>b" and "c" put a in row 1 and c in row 2;
    // b is dropped, and the block ends at row 2, column 1.
    int32_t bottom = top;
    int32_t right = left;
    for (qsizetype i = 0; i < lines.size() && top + i <= lastRow; ++i) {
        const QStringList cells = lines[i].split(kTab);
        for (qsizetype j = 0; j < cells.size() && left + j <= lastCol; ++j) {
            bottom = std::max(bottom, static_cast<int32_t>(top + i));
            right = std::max(right, static_cast<int32_t>(left + j));
            TextAt(static_cast<int32_t>(top + i), static_cast<int32_t>(left + j)) = cells[j];
        }
    }
    CellsChanged(top, left, bottom, right);
}

void GridModel::Clear()
{
    for (const auto& row : m_rows) {
        // Writing to the texts would detach the row from its snapshots, so a row with only null
        // texts is skipped. A text that is empty but not null still causes the fill. Row heights,
        // data and outline levels are kept.
        if (std::any_of(row->texts().begin(), row->texts().end(), [](const QString& t) { return !t.isNull(); }))
            std::fill(row->Cells().begin(), row->Cells().end(), QString());
        row->formats.clear();
    }
    if (Rows() > 0 && m_colCount > 0)
        CellsChanged(0, 0, Rows() - 1, m_colCount - 1);
}

// ---- Columns ----------------------------------------------------------------------

int32_t GridModel::ColWidth(int32_t col) const
{
    CheckCol(col);
    const int32_t width = m_colStates[static_cast<size_t>(col)].width;
    return width < 0 ? kDefaultColWidth : width;
}

// Any negative width is stored as -1 and read back as the default width, whereas 0 is kept as a
// width of its own.
void GridModel::SetColWidth(int32_t col, int32_t twips)
{
    CheckCol(col);
    m_colStates[static_cast<size_t>(col)].width = std::max(-1, twips);
    LayoutChanged();
}

bool GridModel::ColHidden(int32_t col) const
{
    CheckCol(col);
    return m_colStates[static_cast<size_t>(col)].hidden;
}

void GridModel::SetColHidden(int32_t col, bool hidden)
{
    CheckCol(col);
    m_colStates[static_cast<size_t>(col)].hidden = hidden;
    LayoutChanged();
}

int GridModel::ColPixelWidth(int32_t col) const
{
    return ColHidden(col) ? 0 : Twips::SizeToPixels(ColWidth(col));
}

int32_t GridModel::ColAlignment(int32_t col) const
{
    CheckCol(col);
    return m_colStates[static_cast<size_t>(col)].alignment;
}

void GridModel::SetColAlignment(int32_t col, int32_t alignment)
{
    CheckCol(col);
    m_colStates[static_cast<size_t>(col)].alignment = alignment;
    LayoutChanged();
}

QVariant GridModel::ColData(int32_t col) const
{
    CheckCol(col);
    return m_colStates[static_cast<size_t>(col)].data;
}

void GridModel::SetColData(int32_t col, const QVariant& data)
{
    CheckCol(col);
    m_colStates[static_cast<size_t>(col)].data = data;
}

// ---- Rows -------------------------------------------------------------------------

int32_t GridModel::RowHeight(int32_t row) const
{
    CheckRow(row);
    const int32_t height = m_rows[static_cast<size_t>(row)]->height;
    return height < 0 ? kDefaultRowHeight : height;
}

void GridModel::SetRowHeight(int32_t row, int32_t twips)
{
    CheckRow(row);
    m_rows[static_cast<size_t>(row)]->height = std::max(-1, twips);
    LayoutChanged();
}

// The outline flags may be stale until ApplyOutline has run, so ask here and do not read
// hiddenByOutline directly.
bool GridModel::RowHidden(int32_t row) const
{
    CheckRow(row);
    ApplyOutline();
    const RowState& state = *m_rows[static_cast<size_t>(row)];
    return state.hidden || state.hiddenByOutline;
}

void GridModel::SetRowHidden(int32_t row, bool hidden)
{
    CheckRow(row);
    m_rows[static_cast<size_t>(row)]->hidden = hidden;
    LayoutChanged();
}

int GridModel::RowPixelHeight(int32_t row) const
{
    return RowHidden(row) ? 0 : Twips::SizeToPixels(RowHeight(row));
}

QVariant GridModel::RowData(int32_t row) const
{
    CheckRow(row);
    return m_rows[static_cast<size_t>(row)]->data;
}

void GridModel::SetRowData(int32_t row, const QVariant& data)
{
    CheckRow(row);
    m_rows[static_cast<size_t>(row)]->data = data;
}

// Splits the item at tabs into the new row's cells; missing ones stay null and surplus ones are
// dropped. A negative index or one equal to the row count appends. The cursor keeps its row
// number, so after an insertion above it, it stands on different contents.
void GridModel::AddItem(const QString& item, int32_t index)
{
    if (index < 0)
        index = Rows();
    if (index > Rows())
        RaiseInvalidRow(index);
    std::unique_ptr<RowState> row = NewRow();
    const QStringList texts = item.split(kTab);
    for (qsizetype col = 0; col < texts.size() && col < m_colCount; ++col)
        row->Cells()[static_cast<size_t>(col)] = texts[col];
    m_rows.insert(m_rows.begin() + index, std::move(row));
    m_outlineDirty = true;
    LayoutChanged();
}

void GridModel::InsertRows(int32_t index, int32_t count)
{
    if (index < 0)
        index = Rows();
    if (index > Rows())
        RaiseInvalidRow(index);
    if (count <= 0)
        return;
    std::vector<std::unique_ptr<RowState>> added;
    added.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        added.push_back(NewRow());
    m_rows.insert(m_rows.begin() + index, std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    m_outlineDirty = true;
    LayoutChanged();
}

void GridModel::RemoveItem(int32_t index)
{
    CheckRow(index);
    m_rows.erase(m_rows.begin() + index);
    m_outlineDirty = true;
    // With the cursor in the last row, its number is now past the end and is pulled back by one.
    ClampCursor();
    LayoutChanged();
}

// ---- Outline ----------------------------------------------------------------------

int16_t GridModel::RowOutlineLevel(int32_t row) const
{
    CheckRow(row);
    return m_rows[static_cast<size_t>(row)]->outlineLevel;
}

void GridModel::SetRowOutlineLevel(int32_t row, int16_t level)
{
    CheckRow(row);
    m_rows[static_cast<size_t>(row)]->outlineLevel = level;
    m_outlineDirty = true;
    LayoutChanged();
}

bool GridModel::IsSubtotal(int32_t row) const
{
    CheckRow(row);
    return m_rows[static_cast<size_t>(row)]->subtotal;
}

void GridModel::SetIsSubtotal(int32_t row, bool subtotal)
{
    CheckRow(row);
    m_rows[static_cast<size_t>(row)]->subtotal = subtotal;
    m_outlineDirty = true;
    LayoutChanged();
}

int16_t GridModel::IsCollapsed(int32_t row) const
{
    CheckRow(row);
    return m_rows[static_cast<size_t>(row)]->collapsed;
}

// BeforeCollapse may veto the change by setting cancel; then nothing is stored or reported.
// Outline sets the same state without asking it.
void GridModel::SetIsCollapsed(int32_t row, int16_t state)
{
    CheckRow(row);
    bool cancel = false;
    if (BeforeCollapse)
        BeforeCollapse(row, state, cancel);
    if (cancel)
        return;
    m_rows[static_cast<size_t>(row)]->collapsed = state;
    m_outlineDirty = true;
    LayoutChanged();
}

// Collapses subtotal rows at the given level or deeper and expands the others: with 1, level 0
// opens and levels 1 and 2 close. A negative level expands all of them.
void GridModel::Outline(int16_t level)
{
    for (const auto& row : m_rows) {
        if (row->subtotal)
            row->collapsed = level >= 0 && row->outlineLevel >= level ? Collapsed : Expanded;
    }
    m_outlineDirty = true;
    LayoutChanged();
}

// One pass, when a row's visibility is next asked for: a subtotal row closes
// the open nodes of its level and deeper and opens its own; a row is hidden
// while any open node is collapsed.
void GridModel::ApplyOutline() const
{
    // Whatever changes the row order, a level, a subtotal mark or a collapsed state has to set
    // this flag, or RowHidden goes on answering from the old result.
    if (!m_outlineDirty)
        return;
    m_outlineDirty = false;
    struct Node {
        int16_t level;
        bool collapsed;
    };
    // The nodes enclosing the current row, outermost first, with strictly rising levels.
    // collapsedOpen counts the collapsed ones among them, so visibility needs no walk through the
    // list.
    std::vector<Node> open;
    size_t collapsedOpen = 0;
    for (const auto& state : m_rows) {
        RowState& row = *state;
        if (row.subtotal) {
            while (!open.empty() && open.back().level >= row.outlineLevel) {
                collapsedOpen -= open.back().collapsed ? 1 : 0;
                open.pop_back();
            }
        }
        // Set after closing older nodes and before opening its own, so a collapsed subtotal row
        // does not hide itself. Given a collapsed level 1 subtotal, a plain row, a level 2
        // subtotal and another level 1 subtotal, the middle two are hidden and the last, which
        // closes the first node, shows.
        row.hiddenByOutline = collapsedOpen > 0;
        if (row.subtotal) {
            const bool collapsed = row.collapsed == Collapsed;
            open.push_back(Node{row.outlineLevel, collapsed});
            collapsedOpen += collapsed ? 1 : 0;
        }
    }
}

// ---- Merging ----------------------------------------------------------------------

bool GridModel::MergeCol(int32_t col) const
{
    CheckCol(col);
    return m_colStates[static_cast<size_t>(col)].merge;
}

void GridModel::SetMergeCol(int32_t col, bool merge)
{
    CheckCol(col);
    m_colStates[static_cast<size_t>(col)].merge = merge;
    LayoutChanged();
}

bool GridModel::MergeRow(int32_t row) const
{
    CheckRow(row);
    return m_rows[static_cast<size_t>(row)]->merge;
}

void GridModel::SetMergeRow(int32_t row, bool merge)
{
    CheckRow(row);
    m_rows[static_cast<size_t>(row)]->merge = merge;
    LayoutChanged();
}

// The settings that merge equal texts, and for fixed-only the fixed cells.
bool GridModel::MergesFreely(int32_t row, int32_t col) const
{
    if (m_mergeCells < MergeFree || m_mergeCells > MergeFixedOnly)
        return false;
    return m_mergeCells != MergeFixedOnly || row == 0 || col == 0;
}

// The column must be marked for merging, and the two texts equal and not empty. In the
// column-restricted modes the column to the left must join at the same two rows as well, and so on
// back to column 1; column 0 is not asked.
bool GridModel::JoinsBelow(int32_t row, int32_t col) const
{
    if (row + 1 >= Rows() || !MergesFreely(row, col) || !MergesFreely(row + 1, col)
        || !m_colStates[static_cast<size_t>(col)].merge)
        return false;
    const QString& text = TextAt(row, col);
    if (text.isEmpty() || text != TextAt(row + 1, col))
        return false;
    const bool restricted = m_mergeCells == MergeRestrictColumns || m_mergeCells == MergeRestrictAll;
    return !restricted || col <= 1 || JoinsBelow(row, col - 1);
}

// The same test across: the row must be marked, and in the row-restricted modes the row above must
// join at the same two columns, back to row 1.
bool GridModel::JoinsRight(int32_t row, int32_t col) const
{
    if (col + 1 >= m_colCount || !MergesFreely(row, col) || !MergesFreely(row, col + 1)
        || !m_rows[static_cast<size_t>(row)]->merge)
        return false;
    const QString& text = TextAt(row, col);
    if (text.isEmpty() || text != TextAt(row, col + 1))
        return false;
    const bool restricted = m_mergeCells == MergeRestrictRows || m_mergeCells == MergeRestrictAll;
    return !restricted || row <= 1 || JoinsRight(row - 1, col);
}

// A cell joins the cells above and below it first; only a cell that joins
// none of them may join its neighbours across.
GridModel::Range GridModel::MergedRange(int32_t row, int32_t col) const
{
    CheckRow(row);
    CheckCol(col);
    Range range{row, col, row, col};
    if (!MergesFreely(row, col))
        return range;
    // Each step tests one pair of neighbours: if rows 3, 4 and 5 hold the same text in a freely
    // merging, marked column, asking for row 4 goes up to 3 and down to 5.
    while (range.row1 > 0 && JoinsBelow(range.row1 - 1, col))
        --range.row1;
    while (JoinsBelow(range.row2, col))
        ++range.row2;
    if (range.row1 != range.row2)
        return range;
    while (range.col1 > 0 && JoinsRight(row, range.col1 - 1))
        --range.col1;
    while (JoinsRight(row, range.col2))
        ++range.col2;
    return range;
}

// Gives the last column the cell's text may run into, which is col itself when it may not spill.
// Text in column 2 with 3 and 4 empty and 5 filled gives 4. In outline mode only subtotal rows
// spill; row 0 and column 0 do not in either mode.
int32_t GridModel::SpillLimit(int32_t row, int32_t col) const
{
    CheckRow(row);
    CheckCol(col);
    const bool spills = m_mergeCells == MergeSpill || (m_mergeCells == MergeOutline && IsSubtotal(row));
    if (!spills || row == 0 || col == 0 || TextAt(row, col).isEmpty())
        return col;
    int32_t last = col;
    for (int32_t next = col + 1; next < m_colCount && TextAt(row, next).isEmpty(); ++next)
        last = next;
    return last;
}

// ---- Sorting ----------------------------------------------------------------------

void GridModel::Sort(SortOrder order)
{
    if (Rows() <= 1 || m_colCount == 0)
        return;
    int32_t first = std::min(m_row, m_rowSel);
    int32_t last = std::max(m_row, m_rowSel);
    // A selection within one row means sorting everything below row 0, which stays in place.
    if (first == last) {
        first = 1;
        last = Rows() - 1;
    }
    const int32_t left = std::min(m_col, m_colSel);
    const int32_t right = std::max(m_col, m_colSel);

    std::vector<int32_t> rows(static_cast<size_t>(last - first + 1));
    std::iota(rows.begin(), rows.end(), first);
    const auto textOrder = [&](int32_t a, int32_t b) {
        for (int32_t col = left; col <= right; ++col) {
            const int cmp = TextMatrix(a, col).compare(TextMatrix(b, col), Qt::CaseInsensitive);
            if (cmp != 0)
                return cmp;
        }
        return 0;
    };
    // Only row numbers are sorted here; the rows stay put until the order is known, so Compare
    // gets numbers that still point at the right rows. Equal rows keep their order, also when
    // descending, and a custom sort without Compare changes nothing.
    std::stable_sort(rows.begin(), rows.end(), [&](int32_t a, int32_t b) {
        switch (order) {
        case SortOrder::Ascending:
            return textOrder(a, b) < 0;
        case SortOrder::Descending:
            return textOrder(a, b) > 0;
        case SortOrder::Custom: {
            int32_t cmp = 0;
            if (Compare)
                Compare(a, b, cmp);
            return cmp < 0;
        }
        }
        return false;
    });
    // Collected in a second list first, since writing straight into the slots would overwrite rows
    // not yet taken.
    std::vector<std::unique_ptr<RowState>> sorted;
    sorted.reserve(rows.size());
    for (int32_t row : rows)
        sorted.push_back(std::move(m_rows[static_cast<size_t>(row)]));
    std::move(sorted.begin(), sorted.end(), m_rows.begin() + first);
    m_outlineDirty = true;
    LayoutChanged();
}

// Puts row order[i] at first + i: first 2 with the order 4, 2, 3 brings row 4 to place 2 and moves
// rows 2 and 3 down one. The order must name each row from first to first + count - 1 exactly
// once, because a row leaves its slot when it is taken.
void GridModel::ReorderRows(int32_t first, const std::vector<int32_t>& order)
{
    const int32_t count = static_cast<int32_t>(order.size());
    if (count == 0)
        return;
    CheckRow(first);
    CheckRow(first + count - 1);
    std::vector<std::unique_ptr<RowState>> sorted;
    sorted.reserve(order.size());
    for (int32_t row : order) {
        CheckRow(row);
        sorted.push_back(std::move(m_rows[static_cast<size_t>(row)]));
    }
    std::move(sorted.begin(), sorted.end(), m_rows.begin() + first);
    m_outlineDirty = true;
    LayoutChanged();
}

// ---- Cursor and selection -----------------------------------------------------------

void GridModel::MoveCursor(int32_t row, int32_t col, int32_t rowSel, int32_t colSel)
{
    CheckRow(row);
    CheckCol(col);
    CheckRow(rowSel);
    CheckCol(colSel);
    const bool cursorMoves = row != m_row || col != m_col;
    const bool selectionMoves = rowSel != m_rowSel || colSel != m_colSel;
    // Both Before handlers can cancel, and nothing is stored until both have agreed; a refused
    // selection change therefore also keeps the cursor from moving.
    if (cursorMoves && BeforeRowColChange) {
        bool cancel = false;
        BeforeRowColChange(m_row, m_col, row, col, cancel);
        if (cancel)
            return;
    }
    if (selectionMoves && BeforeSelChange) {
        bool cancel = false;
        BeforeSelChange(m_rowSel, m_colSel, rowSel, colSel, cancel);
        if (cancel)
            return;
    }
    // Stored together before the handlers below run, so those see the new position. While
    // redrawing is off OnCursorChanged is held back, but RowColChange and SelChange still fire.
    m_row = row;
    m_col = col;
    m_rowSel = rowSel;
    m_colSel = colSel;
    if ((cursorMoves || selectionMoves) && OnCursorChanged && m_redraw)
        OnCursorChanged();
    if (cursorMoves && RowColChange)
        RowColChange();
    if (selectionMoves && SelChange)
        SelChange();
}

// Also shrinks the selection to the one cell at the cursor, as SetCol does; SetRowSel and
// SetColSel move only the far corner.
void GridModel::SetRow(int32_t row) { MoveCursor(row, m_col, row, m_col); }

void GridModel::SetCol(int32_t col) { MoveCursor(m_row, col, m_row, col); }

void GridModel::SetRowSel(int32_t row) { MoveCursor(m_row, m_col, row, m_colSel); }

void GridModel::SetColSel(int32_t col) { MoveCursor(m_row, m_col, m_rowSel, col); }

void GridModel::Select(int32_t row1, int32_t col1, int32_t row2, int32_t col2) { MoveCursor(row1, col1, row2, col2); }

void GridModel::ShowCell(int32_t row, int32_t col)
{
    CheckRow(row);
    CheckCol(col);
    if (OnShowCell)
        OnShowCell(row, col);
}

// Pulls cursor and selection into the grid without calling any cursor handler. In a grid with no
// rows or columns they rest at 0, which is no cell, so Clip and SetClip test for an empty grid
// before using them.
void GridModel::ClampCursor()
{
    const auto clamp = [](int32_t value, int32_t count) { return std::clamp(value, 0, std::max(0, count - 1)); };
    m_row = clamp(m_row, Rows());
    m_rowSel = clamp(m_rowSel, Rows());
    m_col = clamp(m_col, m_colCount);
    m_colSel = clamp(m_colSel, m_colCount);
}
