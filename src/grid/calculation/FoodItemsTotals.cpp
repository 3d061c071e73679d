#include "grid/calculation/FoodItemsTotals.h"

#include "core/GlobalX.h"
#include "grid/rows/FoodItemsModel.h"
#include "nutrition/IList.h"
#include "platform/GridModel.h"

#include <algorithm>

namespace {

// A selection from a column before Meal to one after Freq spans whole rows.
constexpr int32_t kSelectionLeftLimit = 8;
constexpr int32_t kSelectionRightLimit = 15;
// The derivation of an analysis that summed no rows.
constexpr int32_t kNoRowsDerivation = 3;

// A day or meal row's subtotal, put in the row's slot.
CompositionRef NewSubtotal(const QString& name)
{
    auto c = std::make_shared<Composition>();
    c->SetNutrients2Zero();
    c->SetLabel(name);
    c->SetDoctype(1);
    return c;
}

}  // namespace

FoodItemsTotals::Rows FoodItemsTotals::RowsToSum(int32_t rowCount, int32_t row, int32_t rowSel, int32_t col,
                                                 int32_t colSel)
{
    Rows rows;
    rows.last = rowCount - 1;
    rows.isSelection = std::min(col, colSel) < kSelectionLeftLimit && std::max(col, colSel) > kSelectionRightLimit;
    if (rows.isSelection) {
        rows.first = std::max(1, std::min(row, rowSel));
        rows.last = std::max(row, rowSel);
    }
    return rows;
}

QString FoodItemsTotals::RowsInfoText(int32_t cursorRow, int32_t usedRows, bool dayShown, int32_t dayCount,
                                      const QString& dayCaption, const QString& said,
                                      const QStringList& daysWithoutFoods)
{
    const int32_t current = std::max(0, cursorRow);
    const int32_t rows = std::max(usedRows - 1, current);
    if (!dayShown)
        return GlobalX::FormatAt(QStringLiteral("@ of @ rows. @"), current, rows, said).trimmed();
    const int32_t days = std::max<int32_t>(dayCount, 1);
    const QString unit = dayCaption + (days == 1 ? QString() : QStringLiteral("s"));
    QString span = GlobalX::FormatAt(QStringLiteral("@ @"), days, unit);
    if (!daysWithoutFoods.isEmpty())
        span += QStringLiteral(", no foods on ") + daysWithoutFoods.join(QStringLiteral(", "));
    return GlobalX::FormatAt(QStringLiteral("@ of @ rows (@). @"), current, rows, span, said).trimmed();
}

FoodItemsTotals::FoodItemsTotals(FoodItemsModel& items)
    : mItems(items),
      mDayShown(!items.Cells().ColHidden(FoodItemsModel::kDayCol)),
      mMealShown(!items.Cells().ColHidden(FoodItemsModel::kMealCol)),
      mTotal(std::make_shared<Composition>())
{
    mTotal->SetNutrients2Zero();
    mTotal->IList()->Reset();
    // Each row's food is an entry of the total's list, the days' and
    // meals' through theirs.
    mTotal->IList()->Reserve(items.UsedRowCount());
}

void FoodItemsTotals::CloseMeal()
{
    if (mMeal)
        (mDay ? mDay : mTotal)->Add(mMeal);
}

void FoodItemsTotals::CloseDay()
{
    if (mDay)
        mTotal->Add(mDay);
}

bool FoodItemsTotals::TakeHeading(int32_t row)
{
    // Most rows are neither day nor meal rows: their cells are only looked at.
    const bool isDay = mDayShown && !mItems.TrimmedText(row, FoodItemsModel::kDayCol).isEmpty();
    const bool isMeal = mMealShown && !mItems.TrimmedText(row, FoodItemsModel::kMealCol).isEmpty();
    // Days are counted as the stored document's calculation counts them: a
    // heading that repeats the day it stands in continues that day.
    if (isDay && mItems.Day(row) != mCurrentDay) {
        EndDayOfFoods();
        ++mDayCount;
        mCurrentDay = mItems.Day(row);
    }
    if (isDay) {
        CloseMeal();
        CloseDay();
        mDay = NewSubtotal(mItems.Day(row));
        mMeal = nullptr;
        mItems.CompositionSlot(row) = mDay;
    }
    if (isMeal) {
        CloseMeal();
        mMeal = NewSubtotal(mItems.Meal(row));
        mItems.CompositionSlot(row) = mMeal;
    }
    return isDay || isMeal;
}

void FoodItemsTotals::EndDayOfFoods()
{
    if (mDayCount > 0 && !mDayHasFood)
        mDaysWithoutFoods.append(mCurrentDay.trimmed());
    mDayHasFood = false;
}

bool FoodItemsTotals::Add(int32_t row)
{
    if (mItems.IsIngredient(row))
        return false;
    // A food that cannot be calculated is still a food of its day.
    if (!mItems.TrimmedText(row, FoodItemsModel::kFoodCol).isEmpty())
        mDayHasFood = true;
    const CompositionRef& c = mItems.CompositionSlot(row);
    if (!c)
        return false;
    if (mItems.IsCompound(row) && c->IList()->IngredientType() == IList::kSubRecipe)
        c->IList()->SetIngredientType(IList::kCompoundFromIngredients);
    (mMeal ? mMeal : mDay ? mDay : mTotal)->Add(c);
    mSummedAny = true;
    return true;
}

CompositionRef FoodItemsTotals::Finish()
{
    mTotal->SetDerivations(mSummedAny ? Derivation::Sum : kNoRowsDerivation);
    CloseMeal();
    CloseDay();
    EndDayOfFoods();
    if (mDayShown && mDayCount > 0)
        mTotal->Div(static_cast<float>(mDayCount));
    mTotal->AttemptToDeriveMissingValues();
    return mTotal;
}
