#include "grid/rows/FoodItemsCommit.h"

#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "docmodel/FoodRowText.h"
#include "grid/rows/FoodItemsCellMarks.h"
#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/GridUndoRedo.h"
#include "grid/rows/InterviewProbes.h"
#include "grid/rows/InterviewRows.h"
#include "nutrition/CalcFunctions.h"

#include <utility>

namespace {

using M = FoodItemsModel;
using I = InterviewRows;

// The pass above which a quick code takes the time mark of the row above.
constexpr int32_t kPassFollowsRowAbove = 1023;
// Question bits of a food that an interview row does not ask again.
constexpr int32_t kQuestionsNotAsked =
    InterviewProbes::kBrand | InterviewProbes::kHowMade | InterviewProbes::kAnythingElse;

const QString kTyping = QStringLiteral("Typing");

bool IsSign(QChar c) { return c == QLatin1Char('+') || c == QLatin1Char('-'); }

}  // namespace

FoodItemsCommit::FoodItemsCommit(FoodItemsModel& rows, InterviewRows& interview, GridUndoRedo& undo, Hooks hooks)
    : mRows(rows), mInterview(interview), mUndo(undo), mHooks(std::move(hooks))
{
}

FoodItemsCommit::Outcome FoodItemsCommit::Header(int32_t col, const QString& typed)
{
    mUndo.SaveState(mRows.Cells(), kTyping, 0, -1);
    mRows.SetText(0, col, typed.trimmed());
    return {.stored = true};
}

bool FoodItemsCommit::InsertAboveEntry(int32_t row)
{
    if (!mRows.HoldsEntry(row))
        return false;
    mRows.InsertRow(row);
    return true;
}

void FoodItemsCommit::HeadingChanged(int32_t row)
{
    if (row > 0 && mHooks.headingChanged)
        mHooks.headingChanged(row);
}

FoodItemsCommit::Outcome FoodItemsCommit::DayOrTime(int32_t row, int32_t col, const QString& typed)
{
    WER::Assert(col == M::kDayCol || col == M::kTimeCol, QStringLiteral("FIA878712"));
    mUndo.SaveState(mRows.Cells(), col == M::kDayCol ? QStringLiteral("Day Change") : QStringLiteral("Time Change"),
                    -1, -1);
    Outcome outcome{.stored = true, .recalc = true};
    outcome.rowInserted = InsertAboveEntry(row);
    mRows.SetText(row, col, typed.trimmed());
    HeadingChanged(row);
    return outcome;
}

FoodItemsCommit::Outcome FoodItemsCommit::Meal(int32_t row, const QString& typed)
{
    const QString text = typed.trimmed();
    const bool interview = mInterview.InInterview();
    if (interview) {
        QString meals = text;
        meals.replace(QLatin1Char(';'), QLatin1Char(','));
        meals.replace(QStringLiteral(",,"), QStringLiteral(","));
        if (meals.contains(QLatin1Char(',')))
            return {.message = QStringLiteral("Type one meal at a time.")};
    }
    mUndo.SaveState(mRows.Cells(), QStringLiteral("Meal Change"), -1, -1);
    if (IDESwitch()) {
        // The development build's way to try the error paths from the grid.
        if (text.compare(QStringLiteral("TESTFAIL"), Qt::CaseInsensitive) == 0)
            WER::FatalError(QStringLiteral("BUG12345"), true);
        if (text.compare(QStringLiteral("TESTRTE"), Qt::CaseInsensitive) == 0)
            throw KvError(7, QStringLiteral("FooditemsArray"), QStringLiteral("Out of memory"));
    }
    const QString previousMeal = row > 1 ? mRows.EffectiveMeal(row - 1) : QString();
    Outcome outcome{.stored = true, .recalc = true};
    outcome.rowInserted = InsertAboveEntry(row);
    const QString oldText = mRows.Text(row, M::kMealCol);
    mRows.SetText(row, M::kMealCol, interview ? I::NormaliseMealTime(text, previousMeal) : text);
    const QString newText = mRows.Text(row, M::kMealCol);
    if (interview && oldText.compare(newText, Qt::CaseInsensitive) != 0)
        StartMealQuestions(row, oldText, newText);
    HeadingChanged(row);
    mInterview.SetPassStart(false);
    const int32_t parent = mInterview.ParentFoodRow(row);
    if (parent != -1)
        mInterview.SetFlagSign(parent, false);
    return outcome;
}

void FoodItemsCommit::StartMealQuestions(int32_t row, const QString& oldText, const QString& newText)
{
    if (!newText.isEmpty()) {
        int32_t status = mInterview.Flags(row) | I::kStatusBeforeMeal;
        if (mInterview.Pass() < I::kPassTimes)
            status |= I::kStatusTimeUnconfirmed;
        mInterview.SetFlags(row, status);
    } else {
        WER::Assert(!oldText.isEmpty(), QStringLiteral("FIA87387237"));
        mInterview.SetFlags(row, 0);
    }
    if (row + 1 < mRows.RowCount() && !mRows.QuickCode(row + 1).isEmpty())
        mInterview.SetTimeConfirmed(row + 1, true);
    const int32_t next = mRows.NextMealStart(row);
    if (next != -1)
        mInterview.SetFlags(next, mInterview.Flags(next) | I::kStatusBeforeMeal);
}

FoodItemsCommit::Outcome FoodItemsCommit::QuickCode(int32_t row, const QString& typed)
{
    mUndo.SaveState(mRows.Cells(), kTyping, row, -1);
    const QString oldText = mRows.Text(row, M::kDescriptionCol).trimmed();
    QString text = typed.trimmed();
    const int32_t parent = mInterview.ParentFoodRow(row);
    if (!text.isEmpty() && IsSign(text.front())) {
        text = QString(text.front()) + QLatin1Char(' ') + text.mid(1).trimmed();
    } else if (!oldText.isEmpty() && IsSign(oldText.front())) {
        text = QString(oldText.front()) + QLatin1Char(' ') + text;
    } else if (oldText.isEmpty() && parent != -1) {
        // In an interview a code under a food is its addition while its
        // food is being chosen, else its ingredient while it has questions.
        if (mInterview.ParentFoodProbe(row) == I::kStatusFoodChosen)
            text = QStringLiteral("+ ") + text;
        else if (mInterview.HasPendingProbes(parent))
            text = QStringLiteral("- ") + text;
    }
    mRows.SetText(row, M::kDescriptionCol, text);
    mInterview.SetPassStart(false);
    if (parent != -1)
        mInterview.SetFlagSign(parent, false);
    if (mInterview.Pass() > kPassFollowsRowAbove && row > 1 && !mRows.IsBlank(row - 1))
        mInterview.SetTimeConfirmed(row, mInterview.IsTimeConfirmed(row - 1));
    else
        mInterview.SetTimeConfirmed(row, false);
    return {.stored = true};
}

FoodItemsCommit::Outcome FoodItemsCommit::Food(int32_t row, const QString& name, const QString& key)
{
    mUndo.SaveState(mRows.Cells(), kTyping, row, -1);
    mRows.SetText(row, M::kFoodCol, name);
    mRows.SetText(row, M::kFoodIdCol, key);
    if (mInterview.InInterview() && !mRows.IsIngredient(row) && !mRows.IsAddition(row)) {
        if (!key.isEmpty()) {
            const int32_t questions = mHooks.foodProbeBits ? mHooks.foodProbeBits(key) : 0;
            mInterview.SetFlags(row, (questions & ~kQuestionsNotAsked) | I::kStatusFoodChosen);
        } else {
            mInterview.SetFlags(row, I::kStatusFoodChosen | HomemadeProbes(mRows.Food(row)));
        }
    }
    // Recalculated at once, a new row too: a food still without its amount
    // is unknown in every figure from the moment it is taken.
    return {.stored = true, .recalc = true, .resolveRow = true};
}

FoodItemsCommit::Outcome FoodItemsCommit::Quantity(int32_t row, const QString& typed, const QString& chosen,
                                                   const QuantityEntry::Context& context)
{
    QString text;
    QString measure;
    if (mInterview.InInterview()) {
        text = InterviewQuantity(typed, chosen, context, measure);
    } else {
        const QuantityEntry::Result result = QuantityEntry::Commit(typed, chosen, context);
        // Ended by something other than Enter (a save, a click in the list):
        // the row keeps the quantity it had.
        if (result.action == QuantityEntry::Action::Refuse)
            return {.message = result.message};
        // A unit that begins several measures, left without a choice, is kept as typed.
        text = result.action == QuantityEntry::Action::Store ? result.text : typed.trimmed();
        QString amount;
        CalcFunctions::SplitQuantity(text, amount, measure);
    }
    mUndo.SaveState(mRows.Cells(), kTyping, row, -1);
    mRows.SetText(row, M::kQuantityCol, FoodRowText::CellText(text));
    Outcome outcome{.stored = true, .recalc = true};
    outcome.rememberMeasure = !text.startsWith(QLatin1Char('=')) && !text.startsWith(QLatin1Char('+'));
    outcome.measure = measure;
    // A data source's food is calculated again for the quantity; a
    // document's at the recalculation.
    if (mRows.FoodKey(row).contains(QLatin1Char(':')))
        outcome.resolveRow = true;
    else
        outcome.forgetComposition = true;
    // An interview recalculates nothing, yet a measure taken that the food
    // cannot weigh is marked as it would be in the grid.
    outcome.markRow = mInterview.InInterview() && !mRows.FoodKey(row).isEmpty();
    return outcome;
}

FoodItemsCommit::Outcome FoodItemsCommit::Frequency(int32_t row, const QString& typed)
{
    const QString frequency = WithWeeklyUnit(typed.trimmed());
    // Ended again as the cell holds it (Enter once more, a click elsewhere, a
    // save): the entry is taken as it stands.
    if (frequency == mRows.Text(row, M::kFreqCol))
        return {.stored = true};
    mUndo.SaveState(mRows.Cells(), kTyping, row, -1);
    mRows.SetText(row, M::kFreqCol, frequency);
    // A word ("rarely", "often") gives no number of times. It is kept as
    // typed and the edit closes, so that the row is unknown rather than
    // weighed as daily: the row's mark says why, and the keys typed next go
    // to the next cell, never onto the words. An interview marks the row too.
    Outcome outcome{.stored = true, .recalc = true, .resolveRow = true};
    outcome.markRow = mInterview.InInterview() && !mRows.FoodKey(row).isEmpty();
    return outcome;
}

FoodItemsCommit::Outcome FoodItemsCommit::Text(int32_t row, int32_t col, const QString& typed)
{
    mUndo.SaveState(mRows.Cells(), kTyping, row, -1);
    mRows.SetText(row, col, typed);
    return {.stored = true};
}

std::optional<FoodItemsCommit::Outcome> FoodItemsCommit::Entry(int32_t row, int32_t col, const QString& typed,
                                                                bool leaving,
                                                                const std::function<QuantityChoice()>& quantity)
{
    WER::Assert(row == 0 || col != M::kFoodCol, QStringLiteral("FIA878713"));
    if (row == 0)
        return Header(col, typed);
    switch (col) {
    case M::kDayCol:
    case M::kTimeCol:
        return DayOrTime(row, col, typed);
    case M::kMealCol:
        return Meal(row, typed);
    case M::kQuantityCol: {
        if (leaving)
            return std::nullopt;
        const QuantityChoice choice = quantity ? quantity() : QuantityChoice{};
        return Quantity(row, typed, choice.chosen, choice.context);
    }
    case M::kFreqCol:
        if (leaving)
            return std::nullopt;
        return Frequency(row, typed);
    case M::kDescriptionCol:
        return QuickCode(row, typed);
    default:
        return Text(row, col, typed);
    }
}

bool FoodItemsCommit::Follow(int32_t row, const Outcome& outcome)
{
    if (!outcome.stored) {
        if (mHooks.refused)
            mHooks.refused(outcome.message);
        return false;
    }
    if (outcome.rowInserted && mHooks.rowInserted)
        mHooks.rowInserted();
    if (outcome.rememberMeasure && mHooks.rememberMeasure)
        mHooks.rememberMeasure(outcome.measure);
    if (mHooks.changed)
        mHooks.changed();
    if (outcome.resolveRow && mHooks.resolveRow)
        mHooks.resolveRow(row);
    if (outcome.forgetComposition) {
        if (row < mRows.CompositionCount())
            mRows.CompositionSlot(row) = nullptr;
        if (mHooks.nutrientCellChanged)
            mHooks.nutrientCellChanged(row);
    }
    if (outcome.held && mHooks.refused)
        mHooks.refused(outcome.message);
    if (outcome.markRow && mHooks.markRow)
        mHooks.markRow(row);
    return outcome.recalc;
}

bool FoodItemsCommit::StoreFood(int32_t row, const QString& typed)
{
    const FoodChoice choice = mHooks.foodChoice ? mHooks.foodChoice(typed) : FoodChoice{.name = typed};
    const Outcome outcome = Food(row, choice.name, choice.key);
    if (mHooks.foodStored)
        mHooks.foodStored(row);
    const bool recalc = Follow(row, outcome);
    if (mHooks.nutrientCellChanged)
        mHooks.nutrientCellChanged(row);
    return recalc;
}

FoodItemsCommit::Ended FoodItemsCommit::Cell(int32_t row, int32_t col, const QString& typed, bool& leaving)
{
    // A food row's Food cell stores its list's choice, and nothing when it is left.
    if (row > 0 && col == M::kFoodCol)
        return {.recalc = !leaving && StoreFood(row, typed)};
    // Leaving an interview's Quantity or Freq cell as it opened stores nothing.
    const std::optional<Outcome> outcome = Entry(row, col, typed, leaving, [this, row] {
        return mHooks.quantityChoice ? mHooks.quantityChoice(row) : QuantityChoice{};
    });
    if (!outcome)
        return {};
    // Two meals at once are refused where the user cannot miss it.
    if (row > 0 && col == M::kMealCol && !outcome->stored)
        return {.done = false, .refusal = outcome->message, .held = true};
    const Ended ended{.held = !outcome->stored || outcome->held, .recalc = Follow(row, *outcome) && row > 0};
    if (row > 0)
        leaving = false;
    return ended;
}

QString FoodItemsCommit::WithWeeklyUnit(const QString& frequency)
{
    if (frequency.isEmpty() || !frequency.back().isDigit())
        return frequency;
    double value = 0;
    if (!VariantConvert::ParseNumber(frequency, value))
        return frequency;
    return value == 0 ? frequency : frequency + QLatin1Char('W');
}

QString FoodItemsCommit::InterviewQuantity(const QString& typed, const QString& chosen,
                                           const QuantityEntry::Context& context, QString& chosenUsed)
{
    chosenUsed.clear();
    if (typed.startsWith(QLatin1Char('=')) || typed.startsWith(QLatin1Char('+')))
        return typed.trimmed();
    QString amount;
    QString measure;
    CalcFunctions::SplitQuantity(typed, amount, measure);
    // A quantity not known or not asked is kept as said.
    const bool unknown = amount.isEmpty() && (measure.compare(QStringLiteral("DK"), Qt::CaseInsensitive) == 0 ||
                                              measure.compare(QStringLiteral("NA"), Qt::CaseInsensitive) == 0);
    if (!unknown)
        chosenUsed = chosen;
    if (chosenUsed.isEmpty() && !unknown && !amount.isEmpty() && !measure.isEmpty()) {
        // No row of the list taken: the unit names its measure by the
        // grid's own rules ("tablespoon" is the food's "tbsp").
        const QuantityEntry::Result result = QuantityEntry::Commit(typed, QString(), context);
        if (result.action == QuantityEntry::Action::Store && result.message.isEmpty() && !result.text.isEmpty()) {
            QString storedAmount;
            CalcFunctions::SplitQuantity(result.text, storedAmount, chosenUsed);
            return result.text;
        }
    }
    return QuantityEntry::Join(amount, chosenUsed.isEmpty() ? measure : chosenUsed);
}

int32_t FoodItemsCommit::HomemadeProbes(const QString& foodName)
{
    return foodName.endsWith(QStringLiteral(",home recipe"), Qt::CaseInsensitive) ||
                   foodName.endsWith(QStringLiteral(",homemade"), Qt::CaseInsensitive)
               ? 2
               : 0;
}

FoodItemsCellClear::FoodItemsCellClear(FoodItemsModel& rows, InterviewRows& interview)
    : mRows(rows), mInterview(interview)
{
}

void FoodItemsCellClear::Clear(int32_t row, int32_t col) const
{
    if (row < 1)
        return;
    // The food's key and retention profile, and a quantity's blank, as the Delete key clears them.
    mRows.ClearCell(row, col);
    switch (col) {
    case M::kFoodCol:
        mInterview.SetFlags(row, 0);
        FoodItemsCellMarks(mRows.Cells()).ClearFoodPicture(row);
        break;
    case M::kDescriptionCol:
        mInterview.SetFlags(row, 0);
        mRows.SetText(row, M::kFoodCol, QString());
        mRows.SetText(row, M::kFoodIdCol, QString());
        mRows.SetText(row, M::kQuantityCol, QString());
        break;
    case M::kMealCol: {
        mInterview.SetFlags(row, 0);
        const int32_t next = mRows.NextMealStart(row);
        for (int32_t r = row; next != -1 && r < next; ++r)
            if (!mRows.IsBlank(r))
                mInterview.SetTimeConfirmed(r, false);
        break;
    }
    default:
        break;
    }
}
