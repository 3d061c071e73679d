#pragma once
// Rows of a food-items grid written from short texts, for the tests of the
// rows with no window: each text's '|'-separated fields land in the
// given columns, from row 1 on, through the rows' model into its store.

#include "docmodel/OpenDocument.h"
#include "grid/rows/FoodItemsModel.h"
#include "platform/GridModel.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace TypedRows {

// Twelve empty rows, their compositions matched as the grid matches them.
inline void Clear(FoodItemsModel& items)
{
    items.SetRowCount(1);
    items.SetRowCount(12);
    items.MatchCompositionsToRows();
}

// Every text of the rows and the header row gone, the rows kept.
inline void Blank(FoodItemsModel& items)
{
    const int32_t rows = items.RowCount();
    items.Store().SetFoodsValue({});
    items.SetRowCount(rows);
    items.MatchCompositionsToRows();
}

// The rows from row 1 on, over what the rows held; a field left out is
// written empty.
inline void Fill(FoodItemsModel& items, const std::vector<int32_t>& cols, const std::vector<const char*>& rows)
{
    int32_t row = 1;
    for (const char* text : rows) {
        const QStringList parts = QString::fromUtf8(text).split(QLatin1Char('|'));
        for (size_t i = 0; i < cols.size(); ++i)
            items.SetText(row, cols[i], parts.value(static_cast<qsizetype>(i)));
        ++row;
    }
}

// The rows in place of any before.
inline void Type(FoodItemsModel& items, const std::vector<int32_t>& cols, const std::vector<const char*>& rows)
{
    Clear(items);
    Fill(items, cols, rows);
}

}  // namespace TypedRows
