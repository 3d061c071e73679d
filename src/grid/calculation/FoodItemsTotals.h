#pragma once
// The totals of the food items, with no window: the rows an analysis sums
// (every row, or the whole rows the user selected), and the sum itself row
// by row over the rows' compositions. A food record's day and meal headings
// take the subtotals of the rows under them, a meal's into its day's and a
// day's into the total; with the Day column shown the total is an average
// day. An ingredient row is part of the food above it and adds nothing.
//
// The recalculation pass (FoodItemsRecalcPass) walks the rows: it resolves
// the rows whose values come from elsewhere and yields to the user's typing
// between rows (the sum then stops where it is and starts again later); the
// window keeps the finished total as its analysis.

#include "nutrition/Composition.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class FoodItemsModel;

class FoodItemsTotals
{
public:
    // The rows an analysis sums.
    struct Rows {
        int32_t first = 1;
        int32_t last = 0;
        // The selection spans whole rows: the analysis covers those only.
        bool isSelection = false;
    };
    // From the cursor (row, col) and the selection's other corner (rowSel,
    // colSel) in a grid of rowCount rows: a selection from a column before
    // Meal to one after Freq spans whole rows.
    static Rows RowsToSum(int32_t rowCount, int32_t row, int32_t rowSel, int32_t col, int32_t colSel);

    // The information line over the rows: the cursor's row of the rows in
    // use, and with the Day column shown the days they span ("Day", "Days"
    // from dayCaption), then what is said of the row. The count is the rows
    // as they stand, the row typed on below the last one included, and a
    // document without day headings spans one day.
    // The days under which no row names a food are named after the count:
    // the average divides by them too.
    static QString RowsInfoText(int32_t cursorRow, int32_t usedRows, bool dayShown, int32_t dayCount,
                                const QString& dayCaption, const QString& said,
                                const QStringList& daysWithoutFoods = {});

    explicit FoodItemsTotals(FoodItemsModel& items);

    // A day or meal heading on the row (while its column shows) closes the
    // subtotals it ends and puts a fresh one in the row's composition slot.
    // True when the row is a heading, which adds nothing itself.
    bool TakeHeading(int32_t row);
    // Adds the row's composition to the meal, day or total it falls under; a
    // compound row's sub-recipe counts as made from its ingredients. An
    // ingredient row and a row without a composition add nothing (false).
    bool Add(int32_t row);
    // The days met so far: a day heading counts unless it repeats the day
    // it stands in.
    int32_t DayCount() const { return mDayCount; }
    // The days met under which no row names a food, in the order met; the
    // last day open counts once Finish has closed it.
    const QStringList& DaysWithoutFoods() const { return mDaysWithoutFoods; }
    // The open subtotals closed and the total: summed rows' derivation (or
    // that of no rows), divided by the days met while the Day column shows,
    // its missing values derived.
    CompositionRef Finish();

private:
    // The meal's subtotal into its day's, or the total's before any day.
    void CloseMeal();
    void CloseDay();
    // The day the rows stood in is named when none of them named a food.
    void EndDayOfFoods();

    FoodItemsModel& mItems;
    const bool mDayShown;
    const bool mMealShown;
    CompositionRef mTotal;
    CompositionRef mDay;
    CompositionRef mMeal;
    int32_t mDayCount = 0;
    // The text of the day the rows taken so far stand in.
    QString mCurrentDay;
    bool mDayHasFood = false;
    QStringList mDaysWithoutFoods;
    bool mSummedAny = false;
};
