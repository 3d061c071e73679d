/*
 * Changes what a run of rows counts as by rewriting the text in their description column. Set asks
 * the model whether a row carries a mark, strips or swaps that mark, and for ingredients and
 * additions also resets the row's interview flags. CommandName touches no row.
 */
#include "grid/rows/FoodItemsRowKinds.h"

#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/InterviewRows.h"

#include <algorithm>

FoodItemsRowKinds::FoodItemsRowKinds(FoodItemsModel& rows, InterviewRows& interview)
    : mRows(rows), mInterview(interview)
{
}

int32_t FoodItemsRowKinds::Set(Kind kind, int32_t a, int32_t b) const
{
    const int32_t first = std::min(a, b);
    const int32_t last = std::max(a, b);
    for (int32_t row = first; row <= last; ++row) {
        const bool marked = mRows.IsAdditionOrIngredient(row);
        if (kind == Kind::Food) {
            // An unmarked row is a food already, so its text stays untouched.
            if (marked)
                mRows.SetText(row, FoodItemsModel::kDescriptionCol, mRows.QuickCode(row).mid(1).trimmed());
            continue;
        }
        // The old mark comes off first, or marks would pile up: "+ milk" gives "milk", then "-
        // milk" as an ingredient.
        const QString words = marked ? mRows.QuickCode(row).mid(1).trimmed() : mRows.QuickCode(row);
        const QString mark = kind == Kind::Ingredient ? QStringLiteral("- ") : QStringLiteral("+ ");
        mRows.SetText(row, FoodItemsModel::kDescriptionCol, mark + words);
        mInterview.SetFlags(row, 0);
    }
    return first;
}

QString FoodItemsRowKinds::CommandName(Kind kind, bool oneRow)
{
    switch (kind) {
    case Kind::Food:
        return oneRow ? QStringLiteral("Set As Food") : QStringLiteral("Set As Foods");
    case Kind::Ingredient:
        return oneRow ? QStringLiteral("Set As Ingredient") : QStringLiteral("Set As Ingredients");
    case Kind::Addition:
        return oneRow ? QStringLiteral("Set As Addition") : QStringLiteral("Set As Additions");
    }
    return QString();
}
