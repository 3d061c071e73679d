/*
 * Decides, for one cell, what the information line shows and what the tip says. ForCell tries the
 * row's error, then the review, then the food's data source, and the first that applies settles
 * the answer. The tip is worked out separately and puts a marked error before an elided text.
 */
#include "grid/window/FoodItemsStatusLine.h"

#include "core/GlobalX.h"
#include "grid/calculation/FoodItemsRowErrors.h"
#include "grid/rows/FoodItemsModel.h"
#include "platform/GridModel.h"

FoodItemsStatusLine FoodItemsStatusLine::ForCell(const FoodItemsModel& rows, int32_t row, int32_t col,
                                                 const Lookups& lookups)
{
    const QString error = lookups.error ? lookups.error(row) : QString();
    if (!error.isEmpty())
        return {Shows::Message, error, true};
    // Where this lookup is given it ends the matter: an empty answer keeps the line as it is, and
    // the source is not asked for.
    if (lookups.review) {
        bool warning = false;
        const QString review = lookups.review(row, col, warning);
        return review.isEmpty() ? FoodItemsStatusLine{Shows::AsBefore, QString(), false}
                                : FoodItemsStatusLine{Shows::Message, review, warning};
    }
    const QString key = rows.FoodKey(row);
    if (key.isEmpty() || !GlobalX::IsDataSourceFoodId(key) || !lookups.source)
        return {};
    const std::optional<Source> source = lookups.source(key);
    if (!source)
        return {};
    QString text = QStringLiteral("Source: ") + source->name;
    if (!source->userId.isEmpty())
        text += QStringLiteral("   ID: ") + source->userId;
    return {Shows::RowsCount, text, false};
}

QString FoodItemsCellTip::For(const FoodItemsModel& rows, const FoodItemsRowErrors& errors, int32_t row, int32_t col,
                              const Elided& elided)
{
    // Tested first, so neither the errors nor the elided callback is asked about a header, marker
    // or out-of-range cell.
    if (row < 1 || row >= rows.RowCount() || col < 1)
        return QString();
    if (errors.MarksColumn(row, col))
        return errors.Message(row);
    if (col >= FoodItemsModel::kDescriptionCol && col <= FoodItemsModel::kNutrientCol && elided(row, col))
        return rows.Cells().TextMatrix(row, col);
    return QString();
}
