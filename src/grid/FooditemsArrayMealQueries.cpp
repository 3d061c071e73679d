// The interview's questions about the meals and rows of the grid: the food a
// row belongs to, the foods of a meal and their names inside a prompt, the
// first row whose time is open, the form of a food's current probe, whether
// the meals are in time order, and which meals get a question about what was
// eaten before them. None of them changes a cell.

#include "grid/FooditemsArray.h"

#include "core/GlobalX.h"
#include "core/WER.h"

// ---- Foods and meals ---------------------------------------------------------------------------

int32_t FooditemsArray::ParentFoodRow(int32_t row) const
{
    if (!RaverEved(row).isEmpty() && !IsAddition2(row))
        return row;
    int32_t r = row - 1;
    while (r > 0 && IsAddition2(r) && MealName(r).isEmpty())
        --r;
    if (r > 0 && (!RaverEved(r).isEmpty() || !FoodName(r).isEmpty()))
        return r;
    return -1;
}

QStringList FooditemsArray::MealFoodCodes(int32_t mealRow) const
{
    CheckMealStartRow(mealRow);
    QStringList codes;
    for (int32_t row = mealRow + 1; row < RowCount() && MealName(row).isEmpty(); ++row)
        if (!RaverEved(row).isEmpty() && !IsAddition2(row))
            codes.append(RaverEved(row));
    return codes;
}

int32_t FooditemsArray::CountMealFoods(int32_t mealRow) const
{
    return static_cast<int32_t>(MealFoodCodes(mealRow).size());
}

// Read to the respondent: each quick code's words as words.
QString FooditemsArray::MealFoodList(int32_t mealRow) const
{
    QStringList words = MealFoodCodes(mealRow);
    for (QString& code : words)
        code = GlobalX::SpokenWords(code);
    return JoinAnd(words);
}

QString FooditemsArray::JoinAnd(const QStringList& items)
{
    if (items.size() < 2)
        return items.value(0);
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + items.last();
}

QString FooditemsArray::FoodPromptText(const QString& text)
{
    QString kept = text.trimmed();
    if (kept.endsWith(QLatin1Char(',')))
        kept.chop(1);
    const QStringList parts = kept.split(QLatin1Char(','));
    if (parts.size() > 1)
        kept = parts.first().trimmed();
    else if (kept.isEmpty())
        kept = text;
    if (kept.startsWith(QLatin1Char('-')) || kept.startsWith(QLatin1Char('+')) || kept.startsWith(QLatin1Char(';')))
        kept = kept.mid(1).trimmed();
    // Read to the respondent: a key's words as words.
    return GlobalX::SpokenWords(kept).toLower();
}

bool FooditemsArray::IsProbeFirstForm(int32_t row) const { return RowInterviewFlagsRaw(row) > 0; }

int32_t FooditemsArray::ParentFoodProbe(int32_t row) const
{
    const int32_t parent = ParentFoodRow(row);
    return parent == -1 ? 0 : NextPendingProbe(RowInterviewFlags(parent));
}

bool FooditemsArray::FirstUnconfirmedTimeRow(int32_t& row) const
{
    const int32_t used = UsedRowCount(false);
    for (int32_t r = 1; r < used; ++r) {
        if ((!MealName(r).isEmpty() || !RaverEved(r).isEmpty()) && !IsTimeConfirmed(r)) {
            row = r;
            return true;
        }
    }
    row = -1;
    return false;
}

bool FooditemsArray::NextRowIsIngredient(int32_t row) const
{
    const int32_t used = UsedRowCount(false);
    int32_t r = row + 1;
    while (r < used && RowIsEmpty3(r) && MealName(r).isEmpty())
        ++r;
    return r < used && MealName(r).isEmpty() && IsIngredient(r);
}

bool FooditemsArray::MealsInTimeOrder() const
{
    float previousTime = -1;
    QString previousMeal;
    const int32_t used = UsedRowCount(false);
    for (int32_t row = 1; row < used; ++row) {
        const QString meal = MealName(row);
        if (meal.isEmpty())
            continue;
        const float time = MealTimeValue(meal);
        if (time < previousTime)
            return false;
        if (meal.compare(previousMeal, Qt::CaseInsensitive) == 0 && time == previousTime)
            return false;
        previousMeal = meal;
        previousTime = time;
    }
    return true;
}

// ---- The question about what was eaten between two meals ---------------------------------------

bool FooditemsArray::MealNeedsBetweenMealPrompt(int32_t row) const
{
    if (row < 1 || row > RowCount() - 1 || MealName(row).isEmpty() || !IsRowFlagSet(row, kStatusBeforeMeal))
        return false;
    return CountMealFoods(row) >= 2 || FindMealStartRow(row - 1).toInt() == -1 || NextMealStartRow(row + 1) == -1;
}

int32_t FooditemsArray::PreviousPromptedMeal(int32_t row) const
{
    int32_t meal = FindMealStartRow(row - 1).toInt();
    while (meal != -1 && !MealNeedsBetweenMealPrompt(meal))
        meal = FindMealStartRow(meal - 1).toInt();
    return meal;
}

QString FooditemsArray::MealItem(int32_t mealRow) const
{
    return MealFoodList(mealRow) + QStringLiteral(" at ") + MealName(mealRow);
}

QString FooditemsArray::BuildBetweenMealPrompt(int32_t row) const
{
    int32_t previous = FindMealStartRow(row - 1).toInt();
    if (previous == -1)
        return QStringLiteral("Did you have anything to eat or drink between midnight and the ") + MealItem(row) +
               QStringLiteral("?");
    QString list;
    int32_t count = 0;
    while (previous != -1) {
        if (FindMealStartRow(previous - 1).toInt() == -1 || CountMealFoods(previous) != 1 ||
            !IsRowFlagSet(previous, kStatusBeforeMeal))
            break;
        list = list.isEmpty() ? MealItem(previous) : MealItem(previous) + QStringLiteral(" and ") + list;
        ++count;
        previous = FindMealStartRow(previous - 1).toInt();
    }
    if (count > 2)
        list.replace(QStringLiteral(" and "), QStringLiteral(", "));
    if (list.isEmpty())
        return QStringLiteral("Did you have anything to eat or drink between ") + MealName(previous) +
               QStringLiteral(" and the ") + MealItem(row) + QStringLiteral("?");
    return QStringLiteral("You had ") + MealItem(previous) + QStringLiteral(", ") + list +
           QStringLiteral(". Did you have anything else between ") + MealName(previous) + QStringLiteral(" and the ") +
           MealItem(row) + QStringLiteral("?");
}
