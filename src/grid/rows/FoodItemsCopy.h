#pragma once
// The text a copy of the food items puts on the clipboard, with no window:
// the used rows of the grid's selection, as whole rows under their header
// line or as its columns under their titles, and the rows another window
// copies by number. A copy too large, or of rows that cannot be written,
// is refused with what the user is told.

#include "docmodel/FoodItemRow.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class FoodItemsModel;
class FoodItemsSelection;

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
