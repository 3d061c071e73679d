// The clipboard text of a copy of the grid's rows.

#include "grid/rows/FoodItemsCopy.h"

#include "core/GlobalX.h"
#include "core/KvError.h"
#include "grid/rows/FoodItemsClipboard.h"
#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/FoodItemsSelection.h"
#include "platform/GridModel.h"

#include <algorithm>

// The selection's range is cut to the used rows first, so the limit counts only rows that would be
// copied, and it is tested before any row is read. A refused copy leaves text empty and carries
// its message in error and detail.
FoodItemsCopy::Result FoodItemsCopy::OfSelection(const FoodItemsModel& rows, const FoodItemsSelection& selection,
                                                 const QStringList& columnTitles)
{
    Result result;
    const FoodItemsSelection::Range range = selection.CopyRange(rows.UsedRowCount());
    const int32_t count = range.RowCount();
    if (count > FoodItemsSelection::kMaxCopyRows) {
        result.ok = false;
        result.error = QStringLiteral("Cannot perform operation");
        result.detail = GlobalX::FormatAt(QStringLiteral("Too many rows selected (@). No more than @ rows can be selected"),
                                          count, FoodItemsSelection::kMaxCopyRows);
        return result;
    }
    const bool wholeRows = selection.CopiesWholeRows(rows.Cells().Cols());
    try {
        const std::vector<FoodItemRow> copied = Rows(rows, range.firstRow, range.lastRow);
        // Whole rows are written without the column titles; a copy of columns takes them as its
        // head. A KvError raised while reading or writing becomes a refusal, and any other
        // exception passes on to the caller.
        result.text = wholeRows ? FoodItemsClipboard::WholeRowsText(copied)
                                : FoodItemsClipboard::ColumnsText(copied, range.firstCol, range.lastCol, columnTitles);
    } catch (const KvError& error) {
        result.ok = false;
        result.error = wholeRows ? QStringLiteral("Unable to copy data") : QStringLiteral("UNable to copy data");
        result.detail = error.Description();
    }
    return result;
}

FoodItemsCopy::Result FoodItemsCopy::OfRows(const FoodItemsModel& rows, int32_t first, int32_t last)
{
    Result result;
    try {
        result.text = FoodItemsClipboard::WholeRowsText(Rows(rows, first, last));
    } catch (const KvError& error) {
        result.ok = false;
        result.error = QStringLiteral("Unable to copy data");
        result.detail = error.Description();
    }
    return result;
}

std::vector<FoodItemRow> FoodItemsCopy::Rows(const FoodItemsModel& rows, int32_t first, int32_t last)
{
    std::vector<FoodItemRow> values;
    // Both ends belong to the copy and the rows come out from top to bottom whichever end is named
    // first: first 5 and last 3 give rows 3, 4 and 5.
    for (int32_t row = std::min(first, last); row <= std::max(first, last); ++row)
        values.push_back(rows.Row(row));
    return values;
}
