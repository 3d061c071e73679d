#pragma once
// When the food-items grid's analysis is worked out again. After an edit a
// background pass starts 200 ms after the last scheduling; it gives way as
// soon as a key press or mouse click waits or a newer edit has restarted
// the timer, and is scheduled again. The analysis is pending from the
// scheduling (or the start of a foreground pass) until a pass finishes.
// The timer is the window's, so that its timeout runs the window's pass.

#include <cstdint>
#include <functional>

class QTimer;

class FoodItemsRecalcSchedule
{
public:
    static constexpr int32_t kDelayMs = 200;

    // inputPending tells whether a key press or mouse click waits.
    FoodItemsRecalcSchedule(QTimer& timer, std::function<bool()> inputPending);

    // The pass starts kDelayMs from now, whatever was scheduled before.
    void Schedule();
    // Nothing scheduled; a pass already begun is still pending.
    void Cancel();
    // A pass begins: its timer stops and the analysis is pending until Finished.
    void Begin();
    void Finished() { mPending = false; }
    bool IsScheduled() const;
    bool IsPending() const { return mPending; }
    // A newer edit or the user's input waits.
    bool MustGiveWay() const;
    // A background pass that must give way is scheduled again and stops; a
    // foreground pass never stops.
    bool MustStop(bool isBackground);

private:
    QTimer& mTimer;
    std::function<bool()> mInputPending;
    bool mPending = false;
};
