/*
 * Turns a row's error code into words. Codes and marks come through the two callbacks on each call
 * and nothing is cached, so the answers follow the caller's current state. The search for a
 * blocking row uses the marks to pick candidates and the codes to decide.
 */
#include "grid/calculation/FoodItemsRowErrors.h"

#include "core/GlobalX.h"
#include "grid/rows/FoodItemsModel.h"

#include <algorithm>
#include <utility>

FoodItemsRowErrors::FoodItemsRowErrors(const FoodItemsModel& rows, std::function<int32_t(int32_t row)> code,
                                       std::function<QString(int32_t row)> mark)
    : mRows(rows), mCode(std::move(code)), mMark(std::move(mark))
{
}

QString FoodItemsRowErrors::Message(int32_t row) const
{
    // Row 0 is the header, so neither the callback nor the model is asked about it.
    if (row < 1)
        return QString();
    return MessageFor(mCode(row), !mRows.Food(row).isEmpty(), mRows.FoodKey(row));
}

QString FoodItemsRowErrors::MessageFor(int32_t code, bool hasFood, const QString& key)
{
    switch (code) {
    case 0:
        return QString();
    case 1:
        return QStringLiteral("Invalid food (") + key + QLatin1Char(')');
    case 2:
        // One code, two wordings: a row that names a food is told it was not found, a row without
        // a name shows its key, if any.
        if (hasFood)
            return QStringLiteral("Unable to find food (press F2 to edit)");
        return QStringLiteral("Food is missing ") + (key.isEmpty() ? QString() : QLatin1Char('(') + key + QLatin1Char(')'));
    case 3:
        return QStringLiteral("Quantity is required");
    case 4:
        return QStringLiteral("Measure is invalid");
    case 5:
    case 6:
    case 8:
        return QStringLiteral("Invalid quantity");
    case 7:
        return QStringLiteral("Invalid frequency");
    case 9:
        return QStringLiteral("Invalid measure");
    case 10:
        return QStringLiteral("Unknown conversion factor (to weight)");
    case 11:
        return QStringLiteral("Unknown conversion factor (volume to weight)");
    case 15:
        return QStringLiteral("No database connection");
    case 17:
        return QStringLiteral("No ingredients or foods");
    case 19:
        return QStringLiteral("Circular reference in nested recipe");
    case 30:
        return QStringLiteral("Too many nested recipes or circular reference");
    case kRenamedOnTheWeb:
        return QStringLiteral("WARNING: Food name has changed");
    case 97:
        return QStringLiteral("Ingredient not mapped to a food (Tools > Map Ingredients To Foods)");
    case 98:
        return QStringLiteral("Error in nested recipe");
    // A code with no words of its own still shows as its number: 96 gives "Error 96".
    default:
        return QStringLiteral("Error ") + QString::number(code);
    }
}

bool FoodItemsRowErrors::MarksColumn(int32_t row, int32_t col) const
{
    // The mark is compared as decimal text, so "5" matches column 5 only.
    const QString marked = mMark(row);
    return !marked.isEmpty() && marked == QString::number(col);
}

QString FoodItemsRowErrors::FirstUnresolved() const
{
    // The smaller count is an exclusive bound: 4 checks rows 1 to 3, and 1 checks none.
    const int32_t rows = std::min(mRows.UsedRowCount(), mRows.RowCount());
    for (int32_t row = 1; row < rows; ++row) {
        // Most rows carry no mark: their code is not read.
        if (mMark(row).isEmpty())
            continue;
        const int32_t code = mCode(row);
        // A marked row with code 0 or the rename warning is passed over and the search goes on.
        if (code != 0 && code != kRenamedOnTheWeb)
            return GlobalX::FormatAt(QStringLiteral("Row @: @"), row, Message(row));
    }
    return QString();
}
