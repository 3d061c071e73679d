#include "grid/editing/QuantityCellDecider.h"

#include "controls/DBCC.h"
#include "core/GlobalX.h"
#include "core/VariantConvert.h"
#include "data/DBClass.h"
#include "grid/editing/MeasuresListBox.h"
#include "grid/rows/FoodItemsModel.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Measures.h"

#include <QVector>

QuantityCellDecider::QuantityCellDecider(const FoodItemsModel& rows, DBCC* db, int32_t style)
    : mRows(rows), mDb(db), mStyle(style)
{
}

QuantityEntry::Context QuantityCellDecider::Context(int32_t row) const
{
    QuantityEntry::Context context;
    context.isDietDocument = mStyle == 1;
    context.foodName = mRows.Food(row);
    const FoodItemsModel::QuantityKinds others = mRows.QuantityKindsBesides(row);
    context.isPercentOnly = others.percent && !others.other;
    context.isPercentAllowed = mStyle == 0 && !others.other;

    const QString key = mRows.FoodKey(row);
    if (!mDb || !mDb->DBClass()) {
        context.measures = QStringList{QuantityEntry::kGrams};
        return context;
    }
    QStringList names;
    QVector<float> grams;
    mDb->GetMeasures(key, names, grams, true, context.isPercentAllowed, mStyle == 1);
    context.measures = MeasuresListBox::CleanNames(names);
    if (key.contains(QLatin1Char(':')) || VariantConvert::IsNumeric(key)) {
        float volumeMl = CalcFunctions::kUnknown;
        float volumeG = CalcFunctions::kUnknown;
        float edible = CalcFunctions::kUnknown;
        bool liquid = false;
        mDb->DBClass()->GetMeasures(key, names, grams, volumeMl, volumeG, context.defaultMeasure, edible, liquid);
        context.ownMeasures = MeasuresListBox::CleanNames(names);
        if (const std::shared_ptr<::Measures> household = mDb->DBClass()->Measures())
            for (int16_t i = 1; i <= household->Count(); ++i)
                if (household->isenabled(i) && household->isvolume(i))
                    context.householdVolumes.append(household->name(i));
        context.hasDensity = !CalcFunctions::IsUnknown(CalcFunctions::DivideValues(volumeG, volumeMl)) && volumeMl > 0 &&
                             volumeG > 0;
    }
    return context;
}

QuantityEntry::Result QuantityCellDecider::Hold(const QString& typed, const QString& chosen, int32_t row) const
{
    return QuantityEntry::Commit(typed, chosen, Context(row));
}

QString QuantityCellDecider::InterviewHighlight(const QString& unit, const QStringList& shown,
                                                const QuantityEntry::Context& context)
{
    const QString trimmed = unit.trimmed();
    // A formula is no measure of the list.
    if (trimmed.startsWith(QLatin1Char('=')) || trimmed.startsWith(QLatin1Char('+')))
        return QString();
    const QString measure = QuantityEntry::InterviewMeasure(trimmed, shown, context);
    return shown.contains(measure) ? measure : QString();
}

QuantityCellDecider::InterviewTake QuantityCellDecider::TakeInterviewMeasure(const QString& typed,
                                                                             const QStringList& shown,
                                                                             int32_t row) const
{
    const QString text = typed.trimmed();
    if (text.startsWith(QLatin1Char('=')) || text.startsWith(QLatin1Char('+')))
        return {};
    QString amount;
    QString unit;
    CalcFunctions::SplitQuantity(text, amount, unit);
    if (amount.isEmpty())
        return {};
    const QString measure = QuantityEntry::InterviewMeasure(unit, shown, Context(row));
    if (measure.isEmpty())
        return {};
    if (const auto listed = shown.indexOf(measure); listed >= 0)
        return {.taken = true, .listRow = static_cast<int32_t>(listed)};
    // A unit understood for every food that the list does not offer: the
    // box shows the quantity the cell takes.
    return {.taken = true, .boxText = QuantityEntry::Join(amount, measure)};
}

QuantityCellDecider::Opening QuantityCellDecider::Open(const QString& text, int32_t row, bool interview) const
{
    Opening opening;
    QString amount;
    CalcFunctions::SplitQuantity(text, amount, opening.measure);
    const QString current = mRows.Quantity(row);
    if (text.size() == 1 && text.compare(current, Qt::CaseInsensitive) != 0 && !current.isEmpty() &&
        opening.measure.isEmpty()) {
        QString currentAmount;
        CalcFunctions::SplitQuantity(current, currentAmount, opening.measure);
    }
    opening.percentOnly = !interview && mRows.IsPercentQuantitiesOnly();
    opening.allowPercents = !interview && mStyle == 0 && !mRows.QuantityKindsBesides(-1).other;
    opening.commonFirst = mStyle == 1;
    opening.foodKey = mRows.FoodKey(row);
    opening.interview = interview;
    opening.context = Context(row);
    opening.question = Question(row, false);
    opening.shortQuestion = Question(row, true);
    opening.caretAfterFirst = text.size() == 1 && text != QStringLiteral(" ");
    return opening;
}

QString QuantityCellDecider::Question(int32_t row, bool shortForm) const
{
    const bool ingredient = mRows.IsIngredient(row);
    if (shortForm)
        return ingredient ? QStringLiteral("How much was used in the recipe?")
                          : QStringLiteral("How much did you have?");
    const QString words = GlobalX::SpokenWords(mRows.QuickCode(row).isEmpty()
                                                   ? mRows.Food(row).section(QLatin1Char(','), 0, 0)
                                                   : mRows.QuickCodeText(row));
    QString question = QStringLiteral("For the ") + words;
    if (row != 1 && !mRows.Meal(row - 1).isEmpty())
        question += QStringLiteral(" at ") + mRows.EffectiveMeal(row);
    return question + (ingredient ? QStringLiteral(" how much was used in the recipe?")
                                  : QStringLiteral(" how much did you have?"));
}
