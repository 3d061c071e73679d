/*
 * Reorders the rows by meal time in one pass over the model. Sort first spreads each meal's name
 * down over the rows below it, so that a row keeps its meal wherever it moves. TimeOrder works out
 * the order from those names alone, and the names are then written back and thinned to one per
 * run. Blank rows are removed both before and after the move.
 */
#include "grid/rows/FoodItemsTimeSort.h"

#include "core/GlobalX.h"
#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/InterviewRows.h"

#include <algorithm>
#include <numeric>

std::vector<int32_t> FoodItemsTimeSort::TimeOrder(const std::vector<QString>& meals)
{
    std::vector<float> hours;
    hours.reserve(meals.size());
    for (const QString& meal : meals)
        hours.push_back(InterviewRows::MealTimeValue(meal));
    std::vector<int32_t> order(meals.size());
    std::iota(order.begin(), order.end(), 1);
    // The order holds row numbers from 1, hence the subtraction. Hours 18, 7, 18 give 2, 1, 3: the
    // stable sort keeps rows 1 and 3 in their old order.
    std::stable_sort(order.begin(), order.end(), [&hours](int32_t a, int32_t b) {
        return hours[static_cast<size_t>(a - 1)] < hours[static_cast<size_t>(b - 1)];
    });
    return order;
}

void FoodItemsTimeSort::RemoveBlankRows(int32_t keepAtEnd)
{
    // After a removal the next row has slid into this number, so the row advances only when one is
    // kept.
    for (int32_t row = 1; row < mRows.RowCount() - keepAtEnd;) {
        if (mRows.IsBlank(row))
            mRows.RemoveRow(row);
        else
            ++row;
    }
}

void FoodItemsTimeSort::Sort(const std::function<void()>& beforeOrdering)
{
    // One spare row stays below the used ones; the last used row and this spare are what the
    // removal leaves unexamined.
    mRows.SetRowCount(mRows.UsedRowCount() + 1);
    RemoveBlankRows(2);

    // Every row under the meal above it, its own included.
    std::vector<QString> meals;
    QString meal;
    for (int32_t row = 1; row < mRows.RowCount(); ++row) {
        if (!mRows.Meal(row).isEmpty())
            meal = mRows.Meal(row);
        meals.push_back(meal);
    }
    std::vector<int32_t> order;
    if (mRows.RowCount() > 2) {
        if (beforeOrdering)
            beforeOrdering();
        order = TimeOrder(meals);
        mRows.ReorderRows(1, order);
    } else {
        // The unchanged order lets the loop below serve both cases.
        order.resize(meals.size());
        std::iota(order.begin(), order.end(), 1);
    }
    // The names come from the list made before the move, so the row's old number picks its meal.
    // They are then cleared from the bottom up, as each row compares with the one above: three
    // rows of lunch leave only the first.
    for (int32_t row = 1; row < mRows.RowCount(); ++row) {
        const int32_t from = order[static_cast<size_t>(row - 1)];
        mRows.SetText(row, FoodItemsModel::kMealCol, meals[static_cast<size_t>(from - 1)]);
    }
    // A meal heads the first of its rows.
    for (int32_t row = mRows.RowCount() - 1; row >= 2; --row)
        if (GlobalX::SameText(mRows.Meal(row), mRows.Meal(row - 1)))
            mRows.SetText(row, FoodItemsModel::kMealCol, QString());
    // Rows that held nothing but a repeated meal name are blank now, such as the spare row if it
    // was sorted in among the others.
    RemoveBlankRows(1);
    mRows.SetRowCount(mRows.UsedRowCount() + kSpareRows);
    mRows.NormaliseDayMealRows();
}
