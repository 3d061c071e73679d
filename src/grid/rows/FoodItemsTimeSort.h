#pragma once
// The rows of a food record or recall put into the order of their meals'
// times, with no window: blank rows go, each row is taken with the meal it
// falls under, the rows are ordered by the hour of that meal (rows of one
// hour keep their order), a meal then heads the first of its rows only, and
// each day and meal gets a heading row of its own again. The rows move in
// the rows' store, their compositions and marks with them; the window
// rebuilds its outline after.

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class FoodItemsModel;

class FoodItemsTimeSort
{
public:
    // Empty rows kept after the last used one.
    static constexpr int32_t kSpareRows = 50;

    explicit FoodItemsTimeSort(FoodItemsModel& rows) : mRows(rows) {}

    // beforeOrdering runs once the blank rows went, when there are rows
    // enough to order (two or more).
    void Sort(const std::function<void()>& beforeOrdering = {});
    // The new order of rows 1 on by the hours of their meals: element k is
    // the row that becomes row k + 1. meals: each row's meal from row 1.
    static std::vector<int32_t> TimeOrder(const std::vector<QString>& meals);

private:
    void RemoveBlankRows(int32_t keepAtEnd);

    FoodItemsModel& mRows;
};
