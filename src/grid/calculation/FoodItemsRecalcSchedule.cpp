/*
 * Delays the recalculation with a restartable timer and tells a running background pass when to
 * yield.
 */
#include "grid/calculation/FoodItemsRecalcSchedule.h"

#include <QTimer>

FoodItemsRecalcSchedule::FoodItemsRecalcSchedule(QTimer& timer, std::function<bool()> inputPending)
    : mTimer(timer), mInputPending(std::move(inputPending))
{
}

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
    mTimer.stop();
    mPending = true;
}

bool FoodItemsRecalcSchedule::IsScheduled() const { return mTimer.isActive(); }

bool FoodItemsRecalcSchedule::MustGiveWay() const { return mTimer.isActive() || (mInputPending && mInputPending()); }

// When the answer is true the next pass is already timed, so the caller has only to stop; a
// foreground pass returns before the input is even looked at.
bool FoodItemsRecalcSchedule::MustStop(bool isBackground)
{
    if (!isBackground || !MustGiveWay())
        return false;
    Schedule();
    return true;
}
