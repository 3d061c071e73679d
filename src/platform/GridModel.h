#pragma once
// The contents and state of one grid, with no window: every rule of the
// program's grids is tested through this class, and the grid widget only
// shows it.
//
// Rows are 0 to Rows() - 1 and columns 0 to Cols() - 1. Row 0 is the fixed
// header row and column 0 the fixed row-selector column; they hold text like
// any other cell (the food grid renames its headers). Sizes are in twips.
// Formats, row data and outline state belong to their row and move with it
// when rows are inserted, removed or sorted.
//
// Events are called synchronously, before ("Before..." with a cancel flag
// the handler may set) and after the change they announce.

#include <QSharedData>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class GridModel {
public:
    // What a Cell call reads or writes.
    enum class CellProperty {
        Text,
        FontBold,
        ForeColor,
        BackColor,
        FontName,
        FontSize,
        Picture,
        Data,
        Alignment,
        Checked,
        FontStrikethru,
    };
    // Values of Checked: a data cell with a check box the user ticks with the mouse.
    enum CheckState : int32_t { NoCheckbox = 0, Checked = 1, Unchecked = 2 };
    // Outline states of a subtotal row.
    enum OutlineState : int16_t { Expanded = 0, Collapsed = 2 };
    // Sort orders.
    enum class SortOrder { Ascending, Descending, Custom };

    // A colour value meaning "the grid's own colour".
    static constexpr int32_t kNoColour = -1;
    static constexpr int32_t kDefaultColWidth = 975;
    static constexpr int32_t kDefaultRowHeight = 255;
    // Alignments 0 to 8 are left, centre, right, each top, centre, bottom;
    // general aligns text left and numbers right, centred in the height.
    static constexpr int32_t kLeftCentre = 1;
    static constexpr int32_t kRightCentre = 7;
    static constexpr int32_t kGeneralAlignment = 9;
    // Error raised for a row or column outside the grid.
    static constexpr int kInvalidIndex = 381;

    GridModel();
    ~GridModel();

    // ---- Size and text ----
    int32_t Rows() const { return static_cast<int32_t>(m_rows.size()); }
    void SetRows(int32_t rows);
    int32_t Cols() const { return m_colCount; }
    void SetCols(int32_t cols);
    QString TextMatrix(int32_t row, int32_t col) const;
    // The same text in place, valid until the cell is next written: a pass
    // over every row that only looks at its cells copies none.
    const QString& TextMatrixRef(int32_t row, int32_t col) const { return TextAt(row, col); }
    void SetTextMatrix(int32_t row, int32_t col, const QString& text);
    // The property of the first cell of the range; Text reads the range as
    // Clip does.
    QVariant Cell(CellProperty property, int32_t row1, int32_t col1, int32_t row2 = -1, int32_t col2 = -1) const;
    // Sets the property over the range (row2, col2 -1: the single cell).
    void SetCell(CellProperty property, int32_t row1, int32_t col1, int32_t row2, int32_t col2, const QVariant& value);
    // True once a format property was set on the cell.
    bool HasFormat(int32_t row, int32_t col) const;
    // The selection's text: TAB between cells, CR between rows.
    QString Clip() const;
    // Fills the selected range from its top-left cell, TAB between cells and
    // CR between rows; text beyond the range is dropped. A single selected
    // cell is filled from as far as the text reaches, within the grid.
    void SetClip(const QString& text);
    // The text of a range, TAB between cells and CR between rows.
    QString RangeText(int32_t row1, int32_t col1, int32_t row2, int32_t col2) const;
    // The texts of one row, shared between the grid and the undo snapshots
    // taken of it until a side changes one of them.
    struct RowTexts : QSharedData {
        std::vector<QString> cells;
    };
    using SharedRowTexts = QSharedDataPointer<RowTexts>;
    // Every row's texts from row 0, each row shared with the grid.
    std::vector<SharedRowTexts> TextRows() const;
    // Puts rows read by TextRows back from row 0; rows beyond them keep
    // their texts. Rows of another width than the grid's fill it cell
    // after cell, as SetTextBlock does.
    void SetTextRows(const std::vector<SharedRowTexts>& rows);
    // Every cell's text, row by row from row 0, in one block.
    std::vector<QString> TextBlock() const;
    // Writes a block read by TextBlock back over the grid, row by row from
    // row 0; cells beyond the block keep their text.
    void SetTextBlock(const std::vector<QString>& texts);
    // The text of the cursor cell.
    QString Text() const { return TextMatrix(m_row, m_col); }
    void SetText(const QString& text) { SetTextMatrix(m_row, m_col, text); }
    // Empties every cell, fixed ones included, of its text and format; sizes,
    // row and column data and the outline stay.
    void Clear();

    // ---- Columns ----
    // The width set (the default when -1 was set), kept while hidden.
    int32_t ColWidth(int32_t col) const;
    void SetColWidth(int32_t col, int32_t twips);
    bool ColHidden(int32_t col) const;
    void SetColHidden(int32_t col, bool hidden);
    // The width on screen in pixels: 0 while hidden.
    int ColPixelWidth(int32_t col) const;
    int32_t ColAlignment(int32_t col) const;
    void SetColAlignment(int32_t col, int32_t alignment);
    QVariant ColData(int32_t col) const;
    void SetColData(int32_t col, const QVariant& data);

    // ---- Rows ----
    int32_t RowHeight(int32_t row) const;
    void SetRowHeight(int32_t row, int32_t twips);
    // Hidden by the program or inside a collapsed outline node.
    bool RowHidden(int32_t row) const;
    void SetRowHidden(int32_t row, bool hidden);
    int RowPixelHeight(int32_t row) const;
    QVariant RowData(int32_t row) const;
    void SetRowData(int32_t row, const QVariant& data);
    // Inserts a row at index (the end when -1) with the TAB-separated texts
    // from column 0.
    void AddItem(const QString& item, int32_t index = -1);
    void RemoveItem(int32_t index);
    // Inserts count empty rows at index (the end when -1) in one move.
    void InsertRows(int32_t index, int32_t count);

    // ---- Outline ----
    int16_t RowOutlineLevel(int32_t row) const;
    void SetRowOutlineLevel(int32_t row, int16_t level);
    bool IsSubtotal(int32_t row) const;
    void SetIsSubtotal(int32_t row, bool subtotal);
    int16_t IsCollapsed(int32_t row) const;
    // Collapsing a subtotal row hides the rows below it up to the next
    // subtotal row of the same or a higher level (a lower number); expanding
    // shows them again unless a node inside is still collapsed.
    void SetIsCollapsed(int32_t row, int16_t state);
    int32_t OutlineCol() const { return m_outlineCol; }
    void SetOutlineCol(int32_t col) { Write(m_outlineCol, col); }
    // 0: no outline buttons; otherwise subtotal rows show a button that
    // collapses and expands them in the outline column.
    int32_t OutlineBar() const { return m_outlineBar; }
    void SetOutlineBar(int32_t bar) { Write(m_outlineBar, bar); }
    // Shows the outline down to a level: nodes above the level are expanded
    // and nodes at or below it collapsed; -1 expands every node. Handlers of
    // BeforeCollapse are not asked, as for any change made by the program.
    void Outline(int16_t level);

    // ---- Merging ----
    // How neighbouring cells share their space on screen.
    enum MergeSetting : int32_t {
        MergeNever = 0,
        // Equal texts merge down the MergeCol columns and across the MergeRow rows.
        MergeFree = 1,
        // As free, but a row merges across only where the row above merges too.
        MergeRestrictRows = 2,
        // As free, but a column merges down only where the column to its left
        // merges too (the first column of the fixed and of the scrolling part
        // merge freely).
        MergeRestrictColumns = 3,
        MergeRestrictAll = 4,
        // As free, for fixed cells only.
        MergeFixedOnly = 5,
        // A text too long for its cell runs on over the empty cells to its right.
        MergeSpill = 6,
        // As spill, in subtotal rows only: day and meal names run across.
        MergeOutline = 7,
    };
    int32_t MergeCells() const { return m_mergeCells; }
    void SetMergeCells(int32_t setting) { Write(m_mergeCells, setting); }
    bool MergeCol(int32_t col) const;
    void SetMergeCol(int32_t col, bool merge);
    bool MergeRow(int32_t row) const;
    void SetMergeRow(int32_t row, bool merge);
    struct Range {
        int32_t row1, col1, row2, col2;
        bool operator==(const Range&) const = default;
    };
    // The block of equal cells the cell is shown in (the cell alone when it
    // merges with none); spilling is not counted here.
    Range MergedRange(int32_t row, int32_t col) const;
    // The last column the cell's text may run on into under the spill
    // settings: the run of empty, shown cells to its right (col itself when
    // it cannot spill). The widget spills only as far as the text needs.
    int32_t SpillLimit(int32_t row, int32_t col) const;

    // ---- Sorting ----
    // Sorts the selected rows (every data row when one row is selected);
    // rows that compare equal keep their order. Ascending and Descending
    // compare the texts of the selected columns, ignoring case; Custom asks
    // Compare.
    void Sort(SortOrder order);
    // The rows from first on in a new order, with their formats and state:
    // order[k] is the row that becomes row first + k. For a grid that shows
    // rows another model has sorted.
    void ReorderRows(int32_t first, const std::vector<int32_t>& order);

    // ---- Cursor and selection ----
    int32_t Row() const { return m_row; }
    void SetRow(int32_t row);
    int32_t Col() const { return m_col; }
    void SetCol(int32_t col);
    int32_t RowSel() const { return m_rowSel; }
    void SetRowSel(int32_t row);
    int32_t ColSel() const { return m_colSel; }
    void SetColSel(int32_t col);
    // The cursor to (row1, col1), the selection's corner to (row2, col2).
    void Select(int32_t row1, int32_t col1, int32_t row2, int32_t col2);
    // Brings the cell into view (the widget scrolls to it).
    void ShowCell(int32_t row, int32_t col);

    // ---- Editing and look (colour values; kNoColour: the style's own) ----
    int32_t Editable() const { return m_editable; }
    void SetEditable(int32_t editable) { Write(m_editable, editable); }
    int32_t GridLines() const { return m_gridLines; }
    void SetGridLines(int32_t value) { Write(m_gridLines, value); }
    int32_t GridLinesFixed() const { return m_gridLinesFixed; }
    void SetGridLinesFixed(int32_t value) { Write(m_gridLinesFixed, value); }
    int32_t GridLineWidth() const { return m_gridLineWidth; }
    void SetGridLineWidth(int32_t value) { Write(m_gridLineWidth, value); }
    int32_t Appearance() const { return m_appearance; }
    void SetAppearance(int32_t value) { Write(m_appearance, value); }
    int32_t BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(int32_t value) { Write(m_borderStyle, value); }
    int32_t BackColor() const { return m_backColor; }
    void SetBackColor(int32_t value) { Write(m_backColor, value); }
    int32_t ForeColor() const { return m_foreColor; }
    void SetForeColor(int32_t value) { Write(m_foreColor, value); }
    int32_t BackColorSel() const { return m_backColorSel; }
    void SetBackColorSel(int32_t value) { Write(m_backColorSel, value); }
    int32_t ForeColorSel() const { return m_foreColorSel; }
    void SetForeColorSel(int32_t value) { Write(m_foreColorSel, value); }
    int32_t BackColorBkg() const { return m_backColorBkg; }
    void SetBackColorBkg(int32_t value) { Write(m_backColorBkg, value); }
    int32_t BackColorFixed() const { return m_backColorFixed; }
    void SetBackColorFixed(int32_t value) { Write(m_backColorFixed, value); }
    int32_t BackColorAlternate() const { return m_backColorAlternate; }
    void SetBackColorAlternate(int32_t value) { Write(m_backColorAlternate, value); }

    // The last column takes the width the others leave.
    bool ExtendLastCol() const { return m_extendLastCol; }
    void SetExtendLastCol(bool extend) { Write(m_extendLastCol, extend); }
    // 0 never, 1 always, 2 only while the grid has the focus: when the
    // selection is shown highlighted.
    int32_t HighLight() const { return m_highLight; }
    void SetHighLight(int32_t highLight) { Write(m_highLight, highLight); }
    // Long texts wrap onto further lines of their cell.
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool wrap) { Write(m_wordWrap, wrap); }
    // 0 none, 1 columns, 2 rows, 3 both: what the user may resize by dragging.
    int32_t AllowUserResizing() const { return m_allowUserResizing; }
    void SetAllowUserResizing(int32_t allow) { Write(m_allowUserResizing, allow); }

    // ---- Events ----
    std::function<void(int32_t oldRow, int32_t oldCol, int32_t newRow, int32_t newCol, bool& cancel)>
        BeforeRowColChange;
    std::function<void()> RowColChange;
    std::function<void(int32_t oldRowSel, int32_t oldColSel, int32_t newRowSel, int32_t newColSel, bool& cancel)>
        BeforeSelChange;
    std::function<void()> SelChange;
    std::function<void(int32_t row, int16_t state, bool& cancel)> BeforeCollapse;
    // ---- What the widget showing the grid hears ----
    // Every write of an editing or look setting.
    std::function<void()> OnLookChanged;
    // Texts or formats of a range changed.
    std::function<void(int32_t row1, int32_t col1, int32_t row2, int32_t col2)> OnCellsChanged;
    // Rows or columns came, went, moved, or changed size or visibility.
    std::function<void()> OnLayoutChanged;
    // The cursor or the selection moved.
    std::function<void()> OnCursorChanged;
    // The widget's part of ShowCell.
    std::function<void(int32_t row, int32_t col)> OnShowCell;

    // Goes up with every change of a text, a format, the layout or a look
    // setting (not with the cursor): a caller that worked something out from
    // what the grid shows can tell that nothing changed since.
    uint64_t Revision() const { return m_revision; }

    // While false the widget hears nothing; set back to true, it hears that
    // everything changed.
    bool Redraw() const { return m_redraw; }
    void SetRedraw(bool redraw);
    // Custom sort: cmp < 0 when row1 goes first, > 0 when row2 does, 0 when
    // they are equal.
    std::function<void(int32_t row1, int32_t row2, int32_t& cmp)> Compare;

private:
    struct CellFormat;
    struct RowState;
    struct ColState;

    template <class T>
    void Write(T& setting, T value)
    {
        setting = value;
        ++m_revision;
        if (OnLookChanged && m_redraw)
            OnLookChanged();
    }
    void CellsChanged(int32_t row1, int32_t col1, int32_t row2, int32_t col2) const;
    void LayoutChanged() const;
    void CheckRow(int32_t row) const
    {
        if (row < 0 || row >= Rows()) [[unlikely]]
            RaiseInvalidRow(row);
    }
    void CheckCol(int32_t col) const
    {
        if (col < 0 || col >= m_colCount) [[unlikely]]
            RaiseInvalidCol(col);
    }
    [[noreturn]] void RaiseInvalidRow(int32_t row) const;
    [[noreturn]] void RaiseInvalidCol(int32_t col) const;
    std::unique_ptr<RowState> NewRow() const;
    const QString& TextAt(int32_t row, int32_t col) const;
    QString& TextAt(int32_t row, int32_t col);
    void WriteProperty(int32_t row, int32_t col, CellProperty property, const QVariant& value);
    QVariant ReadProperty(int32_t row, int32_t col, CellProperty property) const;
    void ApplyOutline() const;
    // Moves the cursor and the selection corner, with their events.
    void MoveCursor(int32_t row, int32_t col, int32_t rowSel, int32_t colSel);
    void ClampCursor();
    bool MergesFreely(int32_t row, int32_t col) const;
    bool JoinsBelow(int32_t row, int32_t col) const;
    bool JoinsRight(int32_t row, int32_t col) const;

    // Rows are held by pointer: inserting and sorting move pointers only.
    std::vector<std::unique_ptr<RowState>> m_rows;
    // Row visibility under the outline is worked out when next read.
    mutable bool m_outlineDirty = false;
    std::vector<ColState> m_colStates;
    int32_t m_colCount = 0;
    int32_t m_row = 0;
    int32_t m_col = 0;
    int32_t m_rowSel = 0;
    int32_t m_colSel = 0;
    int32_t m_editable = 0;
    int32_t m_outlineCol = 0;
    int32_t m_outlineBar = 0;
    bool m_redraw = true;
    mutable uint64_t m_revision = 0;
    bool m_extendLastCol = false;
    int32_t m_allowUserResizing = 0;
    int32_t m_highLight = 1;
    bool m_wordWrap = false;
    int32_t m_mergeCells = MergeNever;
    int32_t m_backColor = kNoColour;
    int32_t m_foreColor = kNoColour;
    int32_t m_backColorSel = kNoColour;
    int32_t m_foreColorSel = kNoColour;
    int32_t m_gridLines = 1;
    int32_t m_gridLinesFixed = 2;
    int32_t m_gridLineWidth = 1;
    int32_t m_appearance = 1;
    int32_t m_borderStyle = 1;
    int32_t m_backColorBkg = kNoColour;
    int32_t m_backColorFixed = kNoColour;
    int32_t m_backColorAlternate = kNoColour;
};
