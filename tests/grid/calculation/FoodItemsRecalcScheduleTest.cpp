// When the grid's analysis is worked out again, with no window: a timer of
// the test's own and the user's waiting input as the test says. Nothing
// waits for the timer to fire; what is checked is whether it runs.

#include "grid/calculation/FoodItemsRecalcPass.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace FoodItemsRecalcScheduleTestCases {

// Follows the two things a schedule keeps apart: whether the timer runs, and whether the analysis
// is out of date. Schedule starts the timer and makes a pass pending, Cancel and Begin stop only
// the timer, and Finished alone ends the pending state. A pass under way asks MustStop, which
// looks at the timer for a newer edit and at `input` for a waiting key. The tests set those two
// directly.
class FoodItemsRecalcScheduleTest : public ::testing::Test {
protected:
    QTimer timer;
    bool input = false;
    // The schedule works on the timer declared above it and asks for `input` anew at each check,
    // so a test can change either between two calls.
    FoodItemsRecalcSchedule schedule{timer, [this] { return input; }};
};

TEST_F(FoodItemsRecalcScheduleTest, AnEditSchedulesAPass200msLaterAndItStaysPendingUntilAPassFinishes)
{
    EXPECT_FALSE(schedule.IsPending());
    EXPECT_FALSE(schedule.IsScheduled());
    // A different interval is set first, so the 200 found below can only come from Schedule.
    timer.setInterval(5000);
    schedule.Schedule();
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 200);
    EXPECT_TRUE(schedule.IsScheduled());
    EXPECT_TRUE(schedule.IsPending());

    schedule.Cancel();
    EXPECT_FALSE(timer.isActive());
    EXPECT_TRUE(schedule.IsPending()) << "cancelling the timer does not make the analysis current";

    // Cancel has stopped the timer, so it is started again to give Begin one to stop.
    schedule.Schedule();
    schedule.Begin();
    EXPECT_FALSE(timer.isActive()) << "a pass that begins takes the scheduled one's place";
    EXPECT_TRUE(schedule.IsPending());
    schedule.Finished();
    EXPECT_FALSE(schedule.IsPending());
    EXPECT_FALSE(schedule.IsScheduled());
}

TEST_F(FoodItemsRecalcScheduleTest, OnlyABackgroundPassGivesWayToANewerEditOrTheUsersInput)
{
    struct Case {
        const char* why;
        bool background;
        bool newerEdit;
        bool input;
        bool stops;
    };
    const Case cases[] = {
        {"a background pass with nothing waiting", true, false, false, false},
        {"a background pass after a newer edit", true, true, false, true},
        {"a background pass while a key press waits", true, false, true, true},
        {"a foreground pass after a newer edit", false, true, false, false},
        {"a foreground pass while a key press waits", false, false, true, false},
    };
    for (const Case& c : cases) {
        schedule.Begin();
        // The timer is started directly and with 5000, which tells a newer edit apart from the 200
        // ms that MustStop sets when it schedules again.
        if (c.newerEdit)
            timer.start(5000);
        input = c.input;
        // Asked before MustStop, which may start the timer and so make this answer true by itself.
        EXPECT_EQ(schedule.MustGiveWay(), c.newerEdit || c.input) << c.why;
        EXPECT_EQ(schedule.MustStop(c.background), c.stops) << c.why;
        if (c.stops) {
            EXPECT_TRUE(timer.isActive()) << "scheduled again: " << c.why;
            EXPECT_EQ(timer.interval(), 200) << c.why;
        } else {
            // A foreground pass neither starts the timer nor stops the one a newer edit started.
            EXPECT_EQ(timer.isActive(), c.newerEdit) << "the schedule is left as it was: " << c.why;
        }
        EXPECT_TRUE(schedule.IsPending()) << c.why;
        timer.stop();
    }
}

TEST(FoodItemsRecalcScheduleNoInput, WithoutAnInputCheckOnlyTheTimerCounts)
{
    QTimer timer;
    // An empty input check is allowed and counts as no input waiting.
    FoodItemsRecalcSchedule schedule(timer, {});
    EXPECT_FALSE(schedule.MustStop(true));
    schedule.Schedule();
    EXPECT_TRUE(schedule.MustStop(true));
}

}  // namespace FoodItemsRecalcScheduleTestCases
