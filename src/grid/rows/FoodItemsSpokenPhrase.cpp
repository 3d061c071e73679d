/*
 * Sorts a spoken phrase into day, meal or food once, on construction, by looking it up in two
 * fixed name lists. PutOn and UndoCaption then act on that stored kind. PutOn writes through the
 * rows' model and leaves inserting a row to the caller's function.
 */
#include "grid/rows/FoodItemsSpokenPhrase.h"

#include "grid/rows/FoodItemsModel.h"

namespace {

const QString kDayNames = QStringLiteral(";monday;tuesday;wednesday;thursday;friday;saturday;sunday;");
const QString kMealNames = QStringLiteral(";breakfast;lunch;dinner;morning tea;afternoon tea;supper;");

bool IsNameIn(const QString& names, const QString& text)
{
    // The separators around the text let only whole names match: "morning tea" is found, "tea"
    // alone is not, and an empty phrase is a food.
    return names.contains(QLatin1Char(';') + text + QLatin1Char(';'), Qt::CaseInsensitive);
}

}  // namespace

FoodItemsSpokenPhrase::FoodItemsSpokenPhrase(const QString& phrase)
    : mPhrase(phrase), mKind(IsDayName(phrase) ? Kind::Day : IsMealName(phrase) ? Kind::Meal : Kind::Food)
{
}

bool FoodItemsSpokenPhrase::IsDayName(const QString& text) { return IsNameIn(kDayNames, text); }

bool FoodItemsSpokenPhrase::IsMealName(const QString& text) { return IsNameIn(kMealNames, text); }

QString FoodItemsSpokenPhrase::UndoCaption() const
{
    switch (mKind) {
    case Kind::Day: return QStringLiteral("Undo Insert Day");
    case Kind::Meal: return QStringLiteral("Undo Insert Meal");
    case Kind::Food: break;
    }
    return QString();
}

void FoodItemsSpokenPhrase::PutOn(FoodItemsModel& rows, int32_t row,
                                  const std::function<void(int32_t)>& insertRow) const
{
    if (!IsHeading()) {
        rows.SetText(row, FoodItemsModel::kFoodCol, mPhrase);
        rows.SetText(row, FoodItemsModel::kFoodIdCol, QString());
        return;
    }
    // The insertion must come before the heading is written, so that the row number then means the
    // new empty row.
    if (!rows.Food(row).isEmpty() || !rows.Quantity(row).isEmpty())
        insertRow(row);
    rows.SetText(row, mKind == Kind::Day ? FoodItemsModel::kDayCol : FoodItemsModel::kMealCol, mPhrase);
}
