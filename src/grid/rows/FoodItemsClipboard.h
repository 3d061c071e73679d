#pragma once
// The food items and the clipboard: FoodItemsClipboard, the text formats;
// FoodItemsCopy, what a copy puts there; SystemClipboardText, the system
// clipboard itself.
//
// The clipboard text of the food items, with no window: the rows as they
// are copied and the rows and cells a pasted text holds. Whole rows travel
// under a fixed header line that paste recognises; a copy of a range of
// columns begins with the columns' titles and a CR LF, a copy of one column
// with nothing. Cells are separated by TAB and rows by CR; a paste also
// takes the CR LF and LF other programs end their lines with.
//
// Columns are the grid's numbers (FoodItemsModel's); the grid's first two
// columns hold no row text and copy as empty cells.

#include "docmodel/FoodItemRow.h"
#include "grid/rows/QuantityEntry.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class FoodItemsModel;
class FoodItemsSelection;
class GridModel;

class FoodItemsClipboard
{
public:
    // Whole rows travel as the cells of these columns.
    static constexpr int32_t kFirstRowsCol = 4;
    static constexpr int32_t kLastRowsCol = 17;

    // ---- The text formats -------------------------------------------------------------------
    // The line whole rows travel under.
    static const QString& RowsHeader();
    // The text begins with RowsHeader, in any case.
    static bool HasRowsHeader(const QString& text);
    // The text's rows: a last empty line and the header line are none.
    static int32_t CountRows(const QString& text);
    // The text after the header line; the text itself when it has none.
    static QString WithoutRowsHeader(const QString& text);
    // Every cell made safe for a grid cell, TAB and CR kept as the separators.
    static QString SanitisedCells(const QString& text);
    // The clipboard's text as it pastes. A first line of titles that
    // areColumnTitles knows, ended by CR LF, goes; lines end in CR, whether
    // written with CR, CR LF or LF; only the line ends after the last row go,
    // and the cells keep their blanks, leading tabs and empty lines. White
    // space alone pastes nothing (empty).
    static QString PastedText(const QString& clipboardText,
                              const std::function<bool(const QString& titles)>& areColumnTitles);
    // The same, the titles known from the grid's column titles (one per column).
    static QString PastedText(const QString& clipboardText, const QStringList& columnTitles);
    // The titles of the grid's columns, one per column: its header row's texts.
    static QStringList TitlesOf(const GridModel& cells);
    // The titles of columns first to last, as a copy of them begins.
    static QString ColumnTitles(const QStringList& columnTitles, int32_t first, int32_t last);
    // The titles are those of a run of the grid's columns from column 1 on.
    static bool AreColumnTitles(const QStringList& columnTitles, const QString& titles);

    // ---- A row's cells ------------------------------------------------------------------------
    // The row's text in the column; empty for a column the row has no field in.
    static QString CellText(const FoodItemRow& row, int32_t col);
    // Writes the row's field of the column; nothing for a column it has none in.
    static void SetCellText(FoodItemRow& row, int32_t col, const QString& text);

    // ---- Copying ---------------------------------------------------------------------------------
    // Whole rows: the header line, CR, and each row's cells of the whole-row columns.
    static QString WholeRowsText(const std::vector<FoodItemRow>& rows);
    // Columns first to last of the rows: bare for one column, else under
    // their titles (columnTitles, one per column of the grid) and a CR LF.
    static QString ColumnsText(const std::vector<FoodItemRow>& rows, int32_t first, int32_t last,
                               const QStringList& columnTitles);
    // The cells of columns first to last, without titles.
    static QString CellsText(const std::vector<FoodItemRow>& rows, int32_t first, int32_t last);

    // ---- Pasting ---------------------------------------------------------------------------------
    // The whole rows of a text with or without its header line, each cell
    // made safe, from the first whole-row column on; cells past the last go.
    static std::vector<FoodItemRow> PastedRows(const QString& text);
    // The text's lines, each a list of its cells made safe.
    static std::vector<QStringList> PastedCells(const QString& text);
    // One pasted line of cells from a column: its first cell and, when it
    // has one, its second, each made safe.
    struct Line {
        QString first;
        std::optional<QString> second;
    };
    // The line's cells; none for a blank line, which pastes nothing.
    static std::optional<Line> PastedLine(const QString& line);
    // The quantity a pasted cell beside a food stores, by the rules of a
    // typed one with that context; what they hold for a choice or refuse
    // stays as pasted. A bare number takes the measure a typed one takes.
    static QString PastedQuantity(const QuantityEntry::Context& context, const QString& pasted);

    // An editor's text with a pasted line in place of its selection (length
    // characters from start, none for a bare cursor), made safe for a cell,
    // and the cursor after it.
    struct EditedText {
        QString text;
        int32_t cursor = 0;
    };
    static EditedText PastedIntoEditor(const QString& current, int32_t start, int32_t length, const QString& pasted);
};

// The text a copy of the food items puts on the clipboard, with no window:
// the used rows of the grid's selection, as whole rows under their header
// line or as its columns under their titles, and the rows another window
// copies by number. A copy too large, or of rows that cannot be written,
// is refused with what the user is told.
class FoodItemsCopy
{
public:
    struct Result {
        bool ok = true;
        QString text;
        // A refused copy's message and its detail.
        QString error;
        QString detail;
    };

    // The selection's copy; columnTitles, one per grid column, head a copy of columns.
    static Result OfSelection(const FoodItemsModel& rows, const FoodItemsSelection& selection,
                              const QStringList& columnTitles);
    // Rows first to last, in either order, as whole rows.
    static Result OfRows(const FoodItemsModel& rows, int32_t first, int32_t last);

    // Rows first to last, in either order, as values.
    static std::vector<FoodItemRow> Rows(const FoodItemsModel& rows, int32_t first, int32_t last);
};

// The system clipboard's text for the food-items grid's copy and paste: put
// there and checked, so that a copy the clipboard refused is reported rather
// than lost, and read back. A program with no clipboard (one run without a
// desktop) has none to put on or read from.
class SystemClipboardText
{
public:
    // Puts text on the clipboard in place of what it held; false, with what
    // went wrong in failure, when there is no clipboard or it holds other text after.
    static bool Put(const QString& text, QString& failure);
    // The clipboard's text; empty when it holds none or there is no clipboard.
    static QString Get();
};
