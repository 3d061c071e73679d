#pragma once
// One pass of the food-items recalculation over the rows, with no window:
// every used row without a composition resolved, the balance a recipe of
// percentages gives its first row, and the document's total summed (with a
// food record's day and meal subtotals), resolving on the way the rows
// whose values come from other rows.
//
// A background pass gives way to the user between rows: the window says
// when it must stop (and starts it again later); the rows resolved before
// the stop keep their compositions.

#include "grid/calculation/FoodItemsTotals.h"
#include "nutrition/Composition.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class FoodItemsModel;
class FoodItemsResolver;

class FoodItemsRecalcPass
{
public:
    struct Hooks {
        // A background pass must stop now; the window schedules the next.
        std::function<bool()> mustStop;
        // The progress of a long pass for the status line.
        std::function<void(const QString&)> status;
        // The row's cell in the selected-nutrient column drawn again.
        std::function<void(int32_t row)> refreshCell;
    };
    // What the totals step gives; analysis null when the pass stopped.
    struct Totals {
        CompositionRef analysis;
        // The selection spans whole rows: the analysis covers those only.
        bool isSelection = false;
        // The day headings met.
        int32_t dayCount = 0;
    };

    // The rows a pass changed, which the grid draws again.
    struct Redraw {
        std::vector<int32_t> rows;
        // So many rows are drawn with the grid's editing paused.
        bool pauseEditing = false;
    };

    FoodItemsRecalcPass(FoodItemsModel& rows, FoodItemsResolver& resolver, Hooks hooks);

    // The changed rows among the usedRows, in order; every changed mark goes.
    static Redraw TakeChangedRows(FoodItemsModel& rows, int32_t usedRows);

    // Each of the usedRows rows without a composition resolved (an empty
    // row loses the one it had), and row 1 given its balance; false when
    // the pass stopped.
    bool ResolveRows(int32_t usedRows, bool isBackground);
    // What row 1 takes to make the recipe 100 %: only in a recipe of
    // percentages whose first row is a food with a percentage or no quantity
    // yet. Unknown where row 1 keeps its quantity (another kind there, a
    // weight on another row, a row without its quantity, shares above 100 %).
    float FirstRowBalance(int32_t usedRows) const;
    // The weights of the rows after row 1.
    float SumRowWeightsAfterFirst() const;
    // The rows summed into the document's total.
    Totals SumTotals(const FoodItemsTotals::Rows& rows, bool isBackground);
    // A balance as row 1 shows it ("62.50%"); empty when unknown.
    static QString PercentText(float balance);

private:
    bool MustStop(bool isBackground) const { return isBackground && mHooks.mustStop(); }

    FoodItemsModel& mRows;
    FoodItemsResolver& mResolver;
    Hooks mHooks;
};
