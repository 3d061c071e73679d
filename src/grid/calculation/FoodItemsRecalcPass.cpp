/*
 * Brings the rows' compositions up to date and sums them, while letting the user interrupt.
 * ResolveRows fills the empty composition slots, SumTotals then adds the rows up, and
 * TakeChangedRows hands over the rows marked on the way for drawing. A null slot is the sign that
 * a row needs work, so after a stop the next pass goes on with the slots still empty.
 * FoodItemsRecalcSchedule holds the timer and the pending flag that decide when a background pass
 * starts and when it yields.
 */
#include "grid/calculation/FoodItemsRecalcPass.h"

#include "core/GlobalX.h"
#include "core/Rounding.h"
#include "core/TimerClass.h"
#include "core/WER.h"
#include "grid/calculation/FoodItemsResolver.h"
#include "grid/rows/FoodItemsModel.h"
#include "nutrition/CalcFunctions.h"
#include "platform/GridModel.h"

#include <QTimer>

namespace {

// A pass longer than this tells its progress.
constexpr float kProgressEverySeconds = 1.0f;
// More changed rows than this are drawn with the grid's editing paused.
constexpr size_t kMaxRedrawnWithEditing = 4;

}  // namespace

FoodItemsRecalcPass::FoodItemsRecalcPass(FoodItemsModel& rows, FoodItemsResolver& resolver, Hooks hooks)
    : mRows(rows), mResolver(resolver), mHooks(std::move(hooks))
{
}

FoodItemsRecalcPass::Redraw FoodItemsRecalcPass::TakeChangedRows(FoodItemsModel& rows, int32_t usedRows)
{
    Redraw redraw;
    // Bounded by the changed marks too, as there may be fewer of them than used rows.
    for (int32_t row = 1; row < usedRows && row < rows.ChangedCount(); ++row)
        if (rows.IsChanged(row))
            redraw.rows.push_back(row);
    rows.ClearChanged();
    // Four changed rows are drawn with editing on, five pause it.
    redraw.pauseEditing = redraw.rows.size() > kMaxRedrawnWithEditing;
    return redraw;
}

QString FoodItemsRecalcPass::PercentText(float balance)
{
    if (CalcFunctions::IsUnknown(balance))
        return QString();
    return CalcFunctions::FormatValue(balance, QStringLiteral("?"), QStringLiteral("0.00"), -1) + QLatin1Char('%');
}

bool FoodItemsRecalcPass::ResolveRows(int32_t usedRows, bool isBackground)
{
    mRows.ClearChanged();
    TimerClass stopwatch;
    // The clock is read after a row that was resolved and every 64th row
    // otherwise: a pass over rows that are all resolved costs little more
    // than its sums.
    bool resolvedLast = false;
    for (int32_t row = 1; row < usedRows; ++row) {
        const bool lookAtClock = resolvedLast || row % 64 == 0;
        resolvedLast = false;
        if (lookAtClock && stopwatch.ElapsedTime() > kProgressEverySeconds) {
            // Row 50 of 200 used rows reads as 25 %.
            if (mHooks.status)
                mHooks.status(GlobalX::FormatAt(QStringLiteral("Recalculating (@%)..."),
                                                Rounding::RoundHalfEven(100.0 * row / usedRows)));
            stopwatch.Reset();
        }
        if (mRows.HasNoItemOrNote(row)) {
            // The report's text is made only when the counts part.
            if (mRows.CompositionCount() != mRows.RowCount())
                WER::Assert(false, QStringLiteral("FIA9233-%1/%2")
                                       .arg(mRows.CompositionCount() - 1)
                                       .arg(mRows.RowCount() - 1));
            // A composition still held by such a row is dropped and the row marked for drawing.
            // Rows at another outline level keep theirs.
            if (mRows.Cells().RowOutlineLevel(row) == 0 && mRows.CompositionSlot(row)) {
                mRows.CompositionSlot(row) = nullptr;
                mRows.MarkChanged(row);
            }
        } else if (!mRows.CompositionSlot(row)) {
            mResolver.Resolve(row, false, isBackground);
            resolvedLast = true;
            if (MustStop(isBackground))
                return false;
        }
    }
    // Worked out after the loop because it needs the weights of the other rows. Row 1 is then
    // resolved again, as its quantity text has just changed.
    const float balance = FirstRowBalance(usedRows);
    if (!CalcFunctions::IsUnknown(balance)) {
        mRows.SetText(1, FoodItemsModel::kQuantityCol, PercentText(balance));
        mResolver.Resolve(1, false, isBackground);
    }
    return true;
}

// With rows 2 and 3 at weights 20 and 17.5 the balance is 100 - 37.5 = 62.5. A single quantity
// ending in % is enough to make it a recipe of percentages, row 1 included, but another kind of
// non-blank quantity below row 1 rules it out.
float FoodItemsRecalcPass::FirstRowBalance(int32_t usedRows) const
{
    if (usedRows <= 1 || mRows.HasNoItemOrNote(1))
        return CalcFunctions::kUnknown;
    bool anyPercent = false;
    bool anyOther = false;
    for (int32_t row = 1; row < usedRows; ++row) {
        const QString& quantity = mRows.Cells().TextMatrixRef(row, FoodItemsModel::kQuantityCol);
        if (quantity.endsWith(u'%'))
            anyPercent = true;
        else if (row > 1 && !quantity.trimmed().isEmpty())
            anyOther = true;
    }
    const QString& first = mRows.Cells().TextMatrixRef(1, FoodItemsModel::kQuantityCol);
    const bool firstTakesBalance = first.trimmed().isEmpty() || first.endsWith(u'%');
    if (!anyPercent || anyOther || !firstTakesBalance)
        return CalcFunctions::kUnknown;
    return CalcFunctions::SubtractValues(100.0f, SumRowWeightsAfterFirst());
}

float FoodItemsRecalcPass::SumRowWeightsAfterFirst() const
{
    float sum = 0.0f;
    for (int32_t row = 2; row < mRows.RowCount(); ++row) {
        const CompositionRef& c = mRows.CompositionSlot(row);
        if (c)
            sum = CalcFunctions::AddValues(sum, c->Weight());
    }
    return sum;
}

FoodItemsRecalcPass::Totals FoodItemsRecalcPass::SumTotals(const FoodItemsTotals::Rows& rows, bool isBackground)
{
    Totals result;
    result.isSelection = rows.isSelection;
    FoodItemsTotals totals(mRows);
    for (int32_t row = rows.first; row <= rows.last; ++row) {
        // A stop leaves before Finish, so the analysis stays null and the caller can tell a
        // partial sum from a whole one.
        if (MustStop(isBackground))
            return result;
        const bool isHeading = totals.TakeHeading(row);
        result.dayCount = totals.DayCount();
        if (isHeading) {
            mRows.MarkChanged(row);
            continue;
        }
        // Rows that take their values from other rows are resolved afresh here, even with a
        // composition in place, and are left out of the total.
        if (mResolver.IsReferenceRow(row) || mResolver.IsReferenceFrequency(row)) {
            mResolver.Resolve(row, true, isBackground);
            if (MustStop(isBackground)) {
                // The emptied slot makes the next ResolveRows take the row up again.
                mRows.CompositionSlot(row) = nullptr;
                return result;
            }
            if (mHooks.refreshCell)
                mHooks.refreshCell(row);
            continue;
        }
        totals.Add(row);
    }
    result.analysis = totals.Finish();
    result.daysWithoutFoods = totals.DaysWithoutFoods();
    return result;
}

FoodItemsRecalcSchedule::FoodItemsRecalcSchedule(QTimer& timer, std::function<bool()> inputPending)
    : mTimer(timer), mInputPending(std::move(inputPending))
{
}

// The delay counts from the latest call, so a run of quick edits leads to one pass after the last
// of them.
void FoodItemsRecalcSchedule::Schedule()
{
    mTimer.stop();
    mTimer.setInterval(kDelayMs);
    mTimer.start();
    mPending = true;
}

void FoodItemsRecalcSchedule::Cancel() { mTimer.stop(); }

void FoodItemsRecalcSchedule::Begin()
{
    // The timer must be idle when a pass begins, because MustGiveWay reads an active timer as a
    // newer edit.
    mTimer.stop();
    mPending = true;
}

bool FoodItemsRecalcSchedule::IsScheduled() const { return mTimer.isActive(); }

bool FoodItemsRecalcSchedule::MustGiveWay() const { return mTimer.isActive() || (mInputPending && mInputPending()); }

bool FoodItemsRecalcSchedule::MustStop(bool isBackground)
{
    if (!isBackground || !MustGiveWay())
        return false;
    Schedule();
    return true;
}
