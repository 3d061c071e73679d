#pragma once
// Rows of a food-items grid written from short texts, for the tests of the
// rows with no window: each text's '|'-separated fields land in the
// given columns, from row 1 on.

#include "grid/FoodItemsModel.h"
#include "platform/GridModel.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace TypedRows {

// Twelve empty rows, their compositions matched as the grid matches them.
inline void Clear(GridModel& cells, FoodItemsModel& items)
{
    cells.SetRows(1);
    cells.SetRows(12);
    items.MatchCompositionsToRows();
}

// The rows from row 1 on, over what the rows held; a field left out is
// written empty.
inline void Fill(GridModel& cells, const std::vector<int32_t>& cols, const std::vector<const char*>& rows)
{
    int32_t row = 1;
    for (const char* text : rows) {
        const QStringList parts = QString::fromUtf8(text).split(QLatin1Char('|'));
        for (size_t i = 0; i < cols.size(); ++i)
            cells.SetTextMatrix(row, cols[i], parts.value(static_cast<qsizetype>(i)));
        ++row;
    }
}

// The rows in place of any before.
inline void Type(GridModel& cells, FoodItemsModel& items, const std::vector<int32_t>& cols,
                 const std::vector<const char*>& rows)
{
    Clear(cells, items);
    Fill(cells, cols, rows);
}

}  // namespace TypedRows
