#pragma once
// What a row's error says, with no window: the words of each error code a
// row's calculation leaves (the food, its quantity, measure and conversion,
// the nested recipes), and the first row whose error keeps the document
// from being calculated. A renamed web food is a warning only: its row is
// calculated. The window keeps each row's code and the column its mark
// stands in, and shows the words in its status line and tips.

#include <QString>

#include <cstdint>
#include <functional>

class FoodItemsModel;

class FoodItemsRowErrors
{
public:
    // A web food whose name changed: a warning, the row still calculated.
    static constexpr int32_t kRenamedOnTheWeb = 50;

    // code: the row's error code; mark: the column number its mark shows in, empty for none.
    FoodItemsRowErrors(const FoodItemsModel& rows, std::function<int32_t(int32_t row)> code,
                       std::function<QString(int32_t row)> mark);

    // The row's error in words; empty for none and for the header row.
    QString Message(int32_t row) const;
    // The words of a code; hasFood: the row names a food; key: its food key.
    static QString MessageFor(int32_t code, bool hasFood, const QString& key);
    // The row's mark stands in the column: the cell's tip is the error.
    bool MarksColumn(int32_t row, int32_t col) const;
    // "Row 3: Quantity is required" for the first marked row among the used
    // ones whose error stops the calculation; empty when none.
    QString FirstUnresolved() const;

private:
    const FoodItemsModel& mRows;
    std::function<int32_t(int32_t row)> mCode;
    std::function<QString(int32_t row)> mMark;
};
