#pragma once
// The food-items recalculation: FoodItemsRecalcPass, one pass over the rows;
// FoodItemsRecalcSchedule, when a pass runs.
//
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
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class FoodItemsModel;
class FoodItemsResolver;
class QTimer;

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
        // The days met under which no row names a food.
        QStringList daysWithoutFoods;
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

// When the food-items grid's analysis is worked out again. After an edit a
// background pass starts 200 ms after the last scheduling; it gives way as
// soon as a key press or mouse click waits or a newer edit has restarted
// the timer, and is scheduled again. The analysis is pending from the
// scheduling (or the start of a foreground pass) until a pass finishes.
// The timer is the window's, so that its timeout runs the window's pass.
class FoodItemsRecalcSchedule
{
public:
    static constexpr int32_t kDelayMs = 200;

    // inputPending tells whether a key press or mouse click waits.
    FoodItemsRecalcSchedule(QTimer& timer, std::function<bool()> inputPending);

    // The pass starts kDelayMs from now, whatever was scheduled before.
    void Schedule();
    // Nothing scheduled; a pass already begun is still pending.
    void Cancel();
    // A pass begins: its timer stops and the analysis is pending until Finished.
    void Begin();
    void Finished() { mPending = false; }
    bool IsScheduled() const;
    bool IsPending() const { return mPending; }
    // A newer edit or the user's input waits.
    bool MustGiveWay() const;
    // A background pass that must give way is scheduled again and stops; a
    // foreground pass never stops.
    bool MustStop(bool isBackground);

private:
    QTimer& mTimer;
    std::function<bool()> mInputPending;
    bool mPending = false;
};
