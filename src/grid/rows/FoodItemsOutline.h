#pragma once
// The outline of days and meals over the food items: FoodItemsOutline builds
// it, FoodItemsCollapsedNodes keeps the nodes the user collapsed across a
// change that shows every row again.
//
// The grid's outline over the food items' rows. A row with a day is a node
// of level 1, a row with only a meal one of level 2: a subtotal row, taller
// than a food row, with an empty row between it and a food row above it and
// between it and the heading it directly precedes (a meal before a meal or
// a day, a day before a day), its Day and Meal cells bold in the heading
// colour. The outline's buttons stand in the Day column (the Meal column
// while the Day is hidden), and an interview shows none.

#include <QSet>
#include <QString>

#include <cstdint>
#include <functional>

class FoodItemsModel;

class FoodItemsOutline {
public:
    // RGB(0, 128, 255) as the grid stores colours.
    static constexpr int32_t kHeadingColour = 0xFF8000;
    // A day row's and a meal row's height, as parts of the header row's.
    static constexpr double kDayHeight = 1.5;
    static constexpr double kMealHeight = 1.4;

    // insertRow puts an empty row at the row it is given, the rows below
    // moving down, as the window inserts one.
    FoodItemsOutline(FoodItemsModel& rows, std::function<void(int32_t)> insertRow);

    // The row's node and height and the empty rows it needs; row follows
    // the heading when a row is inserted above it.
    void UpdateRow(int32_t& row) const;
    // Every data row (a heading may move the rows anywhere below it), the
    // heading cells' look and the outline's column and buttons.
    void Update(bool interview) const;
    // The outline taken down while rows move: no buttons, no outline
    // column, no row a subtotal. Update builds it again.
    void Clear() const;

private:
    FoodItemsModel& mRows;
    std::function<void(int32_t)> mInsertRow;
};

// The day and meal nodes of the grid's outline that the user collapsed,
// kept by their keys (the day in effect at the node's row, "::" and the
// row's own meal) across a change that shows every row again, such as an
// undo step, and collapsed again after it. No window: the rows' model and
// the cells that show them.
class FoodItemsCollapsedNodes
{
public:
    // The keys of the collapsed nodes among the rows shown.
    static QSet<QString> Save(const FoodItemsModel& rows);
    // The nodes of those keys collapsed again; a node that would hide the
    // cursor's row stays open.
    static void Restore(FoodItemsModel& rows, const QSet<QString>& keys);
    static QString NodeKey(const FoodItemsModel& rows, int32_t row);
};
