/*
 * Checks how progress is measured, worded and shown, with a clock that the tests move by hand, so
 * that every remaining time can be worked out on paper. A bar takes a maximum, an action name and
 * values, and makes of them a drawn position and a line with the percentage and an estimate. The
 * same calls reach it in two other ways: from a work thread, through a reporter that the window's
 * thread reads at each tick, and through the shared progress window, which passes them on to its
 * own bar. That window is global, so its fixture hides it and takes it out of use after each test.
 * A pane that ticks off named stages is tested apart from these and needs no clock.
 */
#include "controls/ProgressBarEx.h"
#include "controls/ProgressDlg.h"
#include "controls/ProgressPane.h"
#include "core/KvError.h"
#include "core/ProgressBeside.h"
#include "core/ProgressMod.h"
#include "core/Rounding.h"
#include "core/WorkBeside.h"
#include "support/FakeClock.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <thread>
#include <vector>

namespace {

class ProgressBarExTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        bar->Move(0, 0, 4000, 600);
        host.resize(320, 80);
        host.show();
    }

    // Declared before the widgets, so it is in place when the bar is built and still there when
    // the bar is deleted.
    TestSupport::FakeClock clock;
    QWidget host;
    // Belongs to the host as its child widget and goes with it.
    ProgressBarEx* bar = new ProgressBarEx(&host);
};

}  // namespace

TEST_F(ProgressBarExTest, BelowOnePercentEveryValueShowsThePercentageAndAction)
{
    bar->SetMax(1000);
    bar->SetActionName(QStringLiteral("Saving"));
    // 5 of 1000 is half a per cent, a tie that goes to the even 0.
    bar->SetValue(5);
    EXPECT_EQ(bar->StatusText(), QStringLiteral("0% Saving."));
    bar->SetActionName(QString());
    bar->SetValue(4);
    // With neither an action nor an estimate the line stays empty; the percentage does not appear
    // alone.
    EXPECT_EQ(bar->StatusText(), QString());
}

TEST_F(ProgressBarExTest, TheEstimateAppearsOnceASecondAfterTheClockStartedAndATenthIsDone)
{
    bar->SetMax(1000);
    bar->SetActionName(QStringLiteral("Saving"));
    bar->SetValue(5);
    // Ten steps are exactly 1 per cent of 1000 and not more, and no second has passed, so the line
    // still reads the earlier share.
    bar->SetValue(15);
    EXPECT_EQ(bar->StatusText(), QStringLiteral("0% Saving.")) << "within the first second nothing is estimated";
    clock.Advance(2);
    bar->SetValue(15);
    // 15 of 1000 is 1.5 per cent, which rounds to 2: too little to go by.
    EXPECT_EQ(bar->StatusText(), QStringLiteral("2% Saving."));
    clock.Advance(1.1);
    // 885 steps at 3.1 / 110 seconds each are 24.9 seconds, shown as 25. The share is 11.5 per
    // cent, a tie that goes to the even 12.
    bar->SetValue(115);
    // 110 steps in 3.1 seconds since the first (the value 5): 885 left.
    EXPECT_EQ(bar->StatusText(), QStringLiteral("12% Saving. (25 seconds remaining)"));
    TestSupport::SaveScreenshot(&host, QStringLiteral("ProgressBarEx"));
}

TEST_F(ProgressBarExTest, TheEstimateGoesByTheStepsSinceTheFirstAndCountsDownBetweenEstimates)
{
    bar->SetMax(100);
    bar->SetActionName(QStringLiteral("Saving"));
    bar->Start();
    // A second of opening before the first step does not count as its pace.
    clock.Advance(1);
    // This first value sets the point from which the pace is measured, both in steps and in time.
    bar->SetValue(1);
    clock.Advance(29);
    // 50 steps at 29 / 49 seconds each are 29.6 seconds. Counted from Start it would be 30 seconds
    // for 50 steps.
    bar->SetValue(50);
    // 49 steps in 29 seconds; 50 left.
    EXPECT_EQ(bar->StatusText(), QStringLiteral("50% Saving. (30 seconds remaining)"));
    clock.Advance(60);
    // The value may go back: steps and time are still counted from the first value, so the
    // estimate grows.
    bar->SetValue(40);
    // 39 steps in 89 seconds; 60 left: 136.9 seconds.
    EXPECT_EQ(bar->StatusText(), QStringLiteral("40% Saving. (2 minutes 17 seconds remaining)"));
    clock.Advance(0.5);
    // Half a second after the last estimate no new one is made: 136.9 less 0.5 is 136.4, shown as
    // 2 minutes 16 seconds although no step is left.
    bar->SetValue(100);
    EXPECT_EQ(bar->StatusText(), QStringLiteral("100% Saving. (2 minutes 16 seconds remaining)"))
        << "within a second of the last estimate the estimate counts down, the percentage follows the bar";
    EXPECT_EQ(bar->BarPosition(), 100);
    clock.Advance(1);
    // More than a second has now passed, so a new estimate is made. It is 0, and the text for 0 is
    // empty, so the brackets go too.
    bar->SetValue(100);
    EXPECT_EQ(bar->StatusText(), QStringLiteral("100% Saving."));
}

// Every estimate shown is within half of the time left, once a tenth of
// the work is done: a steady run, one that opens slowly before its first
// step, one whose steps come in bursts between two pauses.
TEST_F(ProgressBarExTest, EveryEstimateShownIsWithinHalfOfTheTimeLeft)
{
    const struct {
        const char* name;
        // Seconds that pass after the maximum is set and before the first step.
        double opening;
        int32_t steps;
        double secondsPerStep;
        // The bar hears of every burst-th value; the clock runs on for the steps between.
        int32_t burst;
    } cases[] = {
        {"steady", 0.0, 200, 0.05, 1},
        {"a slow opening, as the labelling run's calculation run", 1.4, 1000, 0.002, 1},
        {"steps in bursts of ten", 0.2, 500, 0.01, 10},
        {"a long run", 0.5, 32000, 0.01, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same bar serves all the cases: a new maximum empties the line and starts the run
        // again at 0.
        bar->SetMax(c.steps);
        bar->SetActionName(QStringLiteral("Publishing"));
        clock.Advance(c.opening);
        int shown = 0;
        for (int32_t value = 1; value <= c.steps; ++value) {
            clock.Advance(c.secondsPerStep);
            // The last value is reported even when it does not end a burst, so that the run
            // reaches its maximum.
            if (value % c.burst != 0 && value != c.steps)
                continue;
            bar->SetValue(value);
            const QString line = bar->StatusText();
            const qsizetype open = line.indexOf(QLatin1Char('('));
            if (open < 0)
                continue;
            // Compared in whole numbers, without rounding: of 200 steps, value 20 is the first
            // that may show an estimate.
            ASSERT_GE(value * 10, c.steps) << "an estimate before a tenth is done: " << line.toStdString();
            ++shown;
            const double left = (c.steps - value) * c.secondsPerStep;
            // The 2 takes off the opening and the closing bracket, which leaves a text such as "2
            // minutes 17 seconds remaining".
            const QString text = line.mid(open + 1, line.size() - open - 2);
            int minutes = 0;
            int seconds = 0;
            // %*s skips the word "minute" or "minutes", so the text above gives 2 and 17. Without
            // minutes the first number is the seconds.
            if (text.contains(QStringLiteral("minute")))
                std::sscanf(text.toLatin1().constData(), "%d %*s %d", &minutes, &seconds);
            else
                std::sscanf(text.toLatin1().constData(), "%d", &seconds);
            const double estimate = minutes * 60.0 + seconds;
            // Half the time left, and the half second the line's whole
            // seconds may round away.
            EXPECT_LE(std::fabs(estimate - left), 0.5 * left + 0.5 + 1e-9)
                << "value " << value << ": " << line.toStdString() << ", " << left << " s left";
        }
        // Without this a bar that never shows an estimate would pass, as the loop skips such
        // lines.
        EXPECT_GT(shown, 0);
    }
}

// Work in parts at paces of their own, each part begun on the bar: at 20,
// 40, 60 and 80 per cent the estimate is within half of the time left (and
// the half second the line's whole seconds may round away); none shows
// before a tenth of the work is done. The parts' shares of the bar follow
// the time each is expected to take, as its caller sets them; what one
// part takes more or less than its share is read from its own steps, so
// that in the last part the time left is exact.
TEST_F(ProgressBarExTest, EachPartIsEstimatedByItsOwnPace)
{
    struct Part {
        int32_t steps;
        double secondsPerStep;
    };
    const struct {
        const char* name;
        std::vector<Part> parts;
    } cases[] = {
        {"a copy, a check and a write-back, each slower than the one before", {{35, 1.0}, {30, 1.2}, {35, 1.5}}},
        {"a calculation, then labels that take twice its pace", {{500, 0.04}, {500, 0.08}}},
        {"an import's parts, each near its share", {{200, 0.1}, {200, 0.13}, {200, 0.1}, {200, 0.08}, {200, 0.1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t max = 0;
        double total = 0.0;
        for (const Part& part : c.parts) {
            // The bar is shared out by steps, while the time comes from each part's own pace. The
            // copy case has 100 steps and 35 + 36 + 52.5 = 123.5 seconds.
            max += part.steps;
            total += part.steps * part.secondsPerStep;
        }
        bar->SetMax(max);
        bar->SetActionName(QStringLiteral("Publishing"));
        double spent = 0.0;
        int32_t value = 0;
        std::vector<int> checked;
        for (const Part& part : c.parts) {
            // Takes the value at which the part ends, not its length: in the copy case 35, then
            // 65, then 100. It is called before the part's first step is timed.
            bar->BeginPart(value + part.steps);
            for (int32_t step = 0; step < part.steps; ++step) {
                clock.Advance(part.secondsPerStep);
                spent += part.secondsPerStep;
                bar->SetValue(++value);
                const int pct = value * 100 / max;
                // Stops just where the value is exactly 20, 40, 60 or 80 per cent. The remainder
                // is tested as well because the division cuts: 205 of 1000 would also give 20.
                if (value * 100 % max != 0 || pct % 20 != 0 || pct == 0 || pct == 100)
                    continue;
                const QString line = bar->StatusText();
                const qsizetype open = line.indexOf(QLatin1Char('('));
                // From a fifth of the work on an estimate has to be there, so a line without one
                // fails here and is not skipped.
                ASSERT_GE(open, 0) << pct << "%: " << line.toStdString();
                const QString text = line.mid(open + 1, line.size() - open - 2);
                int minutes = 0;
                int seconds = 0;
                if (text.contains(QStringLiteral("minute")))
                    std::sscanf(text.toLatin1().constData(), "%d %*s %d", &minutes, &seconds);
                else
                    std::sscanf(text.toLatin1().constData(), "%d", &seconds);
                // The real time left, from the same paces that move the clock. At 80 in the copy
                // case, 15 steps into the last part, it is 20 steps at 1.5 seconds, 30 in all.
                const double left = total - spent;
                EXPECT_LE(std::fabs(minutes * 60.0 + seconds - left), 0.5 * left + 0.5 + 1e-9)
                    << pct << "%: " << line.toStdString() << ", " << left << " s left";
                // In the last part, once a tenth of it is done, its own
                // pace gives the time left to the second.
                if (&part == &c.parts.back() && (value - (max - part.steps)) * 10 >= part.steps)
                    EXPECT_LE(std::fabs(minutes * 60.0 + seconds - left), 0.5 + 1e-9)
                        << pct << "%: " << line.toStdString() << ", " << left << " s left";
                checked.push_back(pct);
            }
        }
        // Proves that the four marks were all reached, once each and in order, so no check above
        // was left out.
        EXPECT_EQ(checked, (std::vector<int>{20, 40, 60, 80}));
    }
}

// The share the line reads is the share the bar shows, from the first
// values of a run (before any estimate) to its end, whatever the clock.
TEST_F(ProgressBarExTest, TheLineReadsTheShareTheBarShows)
{
    const struct {
        const char* name;
        int32_t max;
        double secondsPerStep;
    } cases[] = {
        {"a fast run, all within its first second", 200, 0.001},
        {"a slow run, an estimate at every step", 200, 1.5},
        {"a run of few steps", 7, 0.3},
        {"a long run", 32000, 0.0001},
    };
    // The drawn bar inside the control, found by its object name, so the test compares with what
    // the user sees.
    QProgressBar* shown = bar->findChild<QProgressBar*>(QStringLiteral("ProgressBar"));
    ASSERT_TRUE(shown);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bar->SetMax(c.max);
        bar->SetActionName(QStringLiteral("Publishing"));
        for (int32_t value = 1; value <= c.max; ++value) {
            clock.Advance(c.secondsPerStep);
            bar->SetValue(value);
            // Worked out from the drawn value, which may lag behind the value just set, and
            // rounded as the line rounds: 1 of 200 gives 0 and 3 of 200 gives 2.
            const int drawn = static_cast<int>(Rounding::RoundHalfEven(double(shown->value()) / shown->maximum() * 100.0));
            const QString line = bar->StatusText();
            // Compares the beginning alone, since an estimate in brackets may follow.
            ASSERT_TRUE(line.startsWith(QString::number(drawn) + QStringLiteral("% Publishing.")))
                << "value " << value << ": the bar shows " << drawn << "%, the line reads " << line.toStdString();
        }
        // With 1.5 seconds a step a new estimate is made at the last value and finds nothing left.
        // The faster runs may end within a second of their last estimate and still show it.
        if (c.secondsPerStep > 1.0)
            EXPECT_EQ(bar->StatusText(), QStringLiteral("100% Publishing."));
    }
    TestSupport::SaveScreenshot(&host, QStringLiteral("ProgressBarEx-agreeing"));
}

// Work beside the window reports to a ProgressBeside from its own thread;
// the window's thread shows it on the bar at each tick, and the last of it
// once the work is over.
TEST_F(ProgressBarExTest, WorkBesideTheWindowShowsOnTheBarFromTheWindowsThread)
{
    host.show();
    ProgressBeside progress(*bar);
    // Written by the window's thread and read by the work's thread, hence atomic.
    std::atomic<bool> halfShown{false};
    WorkBeside::Run(
        [&] {
            progress.SetMax(10);
            progress.Start();
            progress.SetActionName(QStringLiteral("Publishing"));
            progress.SetValue(5);
            // Holds the value at 5 until a tick has shown it. The wait ends after 2000 times 5
            // milliseconds, ten seconds, so a bar that shows nothing fails the test and does not
            // hang it.
            for (int i = 0; i < 2000 && !halfShown; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            progress.SetActionName(QStringLiteral("Finishing"));
            progress.Increment();
            progress.Increment();
        },
        WorkBeside::Input::Held,
        [&] {
            // The tick must run on the thread that owns the widgets, because Qt allows them to be
            // touched from no other.
            ASSERT_EQ(QThread::currentThread(), host.thread());
            progress.ShowOn(*bar);
            if (bar->value() == 5)
                halfShown = true;
        });
    EXPECT_TRUE(halfShown) << "the bar showed the work's value while it ran";
    EXPECT_EQ(bar->Max(), 10);
    // The name and the two steps may have come after the last tick, so they are fetched once more
    // when the work is over.
    progress.ShowOn(*bar);
    EXPECT_EQ(bar->value(), 7);
    EXPECT_EQ(bar->ActionName(), QStringLiteral("Finishing"));
    EXPECT_EQ(bar->StatusText(), QStringLiteral("70% Finishing."));
}

TEST_F(ProgressBarExTest, WithoutAnActionTheLineIsTheTimeLeftAlone)
{
    bar->SetMax(100);
    // This first step falls at time zero, so the 73.5 seconds belong to the 49 steps that follow.
    bar->SetValue(1);
    // 49 steps in 73.5 seconds: 1.5 seconds each, 50 left.
    clock.Advance(73.5);
    bar->SetValue(50);
    EXPECT_EQ(bar->StatusText(), QStringLiteral("1 minute 15 seconds remaining"));
}

TEST_F(ProgressBarExTest, RemainingTimeTexts)
{
    // 0 gives no text at all, which is what clears the estimate at the end of a run. A full minute
    // keeps its "0 seconds", and a negative number is written as it is.
    const struct {
        int32_t seconds;
        const char* text;
    } cases[] = {{0, ""},
                 {1, "1 seconds remaining"},
                 {59, "59 seconds remaining"},
                 {60, "1 minute 0 seconds remaining"},
                 {125, "2 minutes 5 seconds remaining"},
                 {-5, "-5 seconds remaining"}};
    for (const auto& c : cases)
        EXPECT_EQ(ProgressBarEx::RemainingText(c.seconds), QString::fromUtf8(c.text)) << c.seconds;
}

TEST_F(ProgressBarExTest, TheMaximumIsNeverZeroAndTheValueNeverAboveIt)
{
    // A maximum of 0 becomes 1, so a share can be worked out even for work without steps.
    bar->SetMax(0);
    EXPECT_EQ(bar->Max(), 1);
    bar->SetMax(100);
    // Cut down to the maximum; there is no such limit at the lower end, as the next value shows.
    bar->SetValue(150);
    EXPECT_EQ(bar->value(), 100);
    bar->SetValue(-3);
    EXPECT_EQ(bar->value(), -3) << "a value below 0 is kept as written";
}

TEST_F(ProgressBarExTest, ANewMaximumEmptiesTheLineAndStartsAgainAtZero)
{
    bar->SetMax(100);
    bar->SetActionName(QStringLiteral("Saving"));
    clock.Advance(10);
    bar->SetValue(50);
    // Makes sure that there is a line to empty; otherwise the checks below would prove nothing.
    ASSERT_FALSE(bar->StatusText().isEmpty());
    bar->SetMax(200);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(bar->BarPosition(), 0);
    EXPECT_EQ(bar->StatusText(), QString());
}

TEST_F(ProgressBarExTest, TheBarMovesOnlyByMoreThanOnePercent)
{
    bar->SetMax(1000);
    clock.Advance(5);
    bar->SetValue(30);
    EXPECT_EQ(bar->BarPosition(), 30);
    clock.Advance(0.1);
    bar->SetValue(40);
    EXPECT_EQ(bar->BarPosition(), 30) << "1 per cent is not more than 1 per cent";
    // Measured from where the bar stands, not from the value before: 41 is 11 steps past 30, or
    // 1.1 per cent, though it is one step past 40.
    bar->SetValue(41);
    EXPECT_EQ(bar->BarPosition(), 41);
    // The end of a part of the work is drawn where it is, however close.
    bar->SetActionName(QStringLiteral("Copying"));
    // Nine steps are 0.9 per cent, which SetValue would not draw; SetValueShown draws them and
    // renews the line with them.
    bar->SetValueShown(50);
    EXPECT_EQ(bar->BarPosition(), 50);
    EXPECT_EQ(bar->StatusText(), QStringLiteral("5% Copying."));
}

TEST_F(ProgressBarExTest, IncrementStepsAndOverflowsAtTheLargestValue)
{
    bar->SetMax(std::numeric_limits<int32_t>::max());
    bar->Increment();
    EXPECT_EQ(bar->value(), 1);
    // The largest value is allowed as a value; stepping past it raises an overflow error and is
    // not cut down to the maximum.
    bar->SetValue(std::numeric_limits<int32_t>::max());
    EXPECT_EQ(TestSupport::ErrorOf([&] { bar->Increment(); }), ErrNo::Overflow);
}

TEST_F(ProgressBarExTest, HidingTheStatusLineGivesTheBarTheRoomAtTheNextResize)
{
    QLabel* status = bar->findChild<QLabel*>(QStringLiteral("Status"));
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->isVisible());
    bar->SetShowStatusMessage(false);
    EXPECT_FALSE(status->isVisible());
    // Hiding the line leaves the bar's height alone until a resize; the new height of 900 brings
    // one about.
    bar->Move(0, 0, 4000, 900);
    EXPECT_EQ(bar->findChild<QWidget*>(QStringLiteral("ProgressBar"))->height(), bar->height());
}

// ---- The shared progress window ------------------------------------------------

namespace {

class ProgressModTest : public ::testing::Test {
protected:
    // Install puts the shared window behind ProgressMod, whose calls the tests make; TearDown
    // takes it away again.
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        ProgressDlg::Install();
        owner.setObjectName(QStringLiteral("Owner"));
        owner.resize(600, 400);
        owner.show();
    }
    // Hides the window while it is still installed and while its owner still lives, since the
    // owner is a member and is destroyed after this.
    void TearDown() override
    {
        ProgressMod::HideProgress();
        ProgressMod::SetSink(nullptr);
    }

    // Asks for the shared window at each call and keeps no pointer, because hiding unloads the
    // window and a later call loads it again.
    static QString Text() { return ProgressDlg::Shared()->Label()->text(); }
    static ProgressBarEx* Bar() { return ProgressDlg::Shared()->ProgressBar(); }

    TestSupport::FakeClock clock;
    QWidget owner;
};

}  // namespace

TEST_F(ProgressModTest, StepsAdvanceByOneOrSetTheValueAndText)
{
    ProgressMod::ShowProgress(100, QStringLiteral("Loading"), &owner);
    ASSERT_TRUE(ProgressDlg::Shared() && ProgressDlg::Shared()->isVisible());
    EXPECT_EQ(ProgressDlg::Shared()->parentWidget(), &owner);
    // -1 means one step further and an empty text means keep the text; other arguments replace the
    // value and the text.
    ProgressMod::StepProgress(-1, QString());
    EXPECT_EQ(Bar()->value(), 1);
    EXPECT_EQ(Text(), QStringLiteral("Loading"));
    ProgressMod::StepProgress(40, QStringLiteral("Saving"));
    EXPECT_EQ(Bar()->value(), 40);
    EXPECT_EQ(Text(), QStringLiteral("Saving"));
    TestSupport::SaveScreenshot(ProgressDlg::Shared(), QStringLiteral("ProgressDlg"));
}

TEST_F(ProgressModTest, ResetToZeroGivesMaximumOneAndKeepsTheText)
{
    ProgressMod::ShowProgress(100, QStringLiteral("Loading"), &owner);
    ProgressMod::StepProgress(30);
    // The bar turns the maximum of 0 into 1 and goes back to 0, so the 30 steps are forgotten
    // while the text stays.
    ProgressMod::ResetProgress(0, QString());
    EXPECT_EQ(Bar()->Max(), 1);
    EXPECT_EQ(Bar()->value(), 0);
    EXPECT_EQ(Text(), QStringLiteral("Loading"));
    ProgressMod::ResetProgress(50, QStringLiteral("Stage two"));
    EXPECT_EQ(Bar()->Max(), 50);
    EXPECT_EQ(Text(), QStringLiteral("Stage two"));
}

TEST_F(ProgressModTest, AfterHidingAStepShowsNothingButLeavesTheWindowLoaded)
{
    ProgressMod::ShowProgress(10, QStringLiteral("Loading"), &owner);
    ProgressMod::HideProgress();
    EXPECT_FALSE(ProgressMod::IsProgressLoaded());
    // Loads the window again without showing it, and the step is not counted. It therefore counts
    // as loaded until it is hidden once more.
    ProgressMod::StepProgress(-1);
    ASSERT_TRUE(ProgressDlg::Shared());
    EXPECT_FALSE(ProgressDlg::Shared()->isVisible());
    EXPECT_EQ(Bar()->value(), 0);
    EXPECT_TRUE(ProgressMod::IsProgressLoaded());
    ProgressMod::HideProgress();
    EXPECT_FALSE(ProgressMod::IsProgressLoaded());
}

TEST_F(ProgressModTest, ACancellableTaskShowsTheButtonAndReadsItsPress)
{
    // The last argument asks for the cancel button; the calls that leave it out show none.
    ProgressMod::ShowProgress(10, QStringLiteral("Deleting..."), &owner, false, true);
    ProgressDlg* window = ProgressDlg::Shared();
    EXPECT_TRUE(window->CancelCmd()->isVisible());
    EXPECT_FALSE(ProgressMod::ProgressCancelled());
    window->CancelCmd()->click();
    EXPECT_TRUE(ProgressMod::ProgressCancelled());
    // Nothing was hidden in between, so the pointer taken above is still the window that is shown.
    ProgressMod::ShowProgress(10, QStringLiteral("Again"), &owner);
    EXPECT_FALSE(ProgressMod::ProgressCancelled()) << "a new showing forgets the press";
    EXPECT_FALSE(window->CancelCmd()->isVisible());
}

TEST_F(ProgressModTest, WithoutAnOwnerTheWindowGoesOverTheOpenModalDialog)
{
    // No owner is passed below, so the window has to find this dialog by itself.
    QDialog modal(&owner);
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    ProgressMod::ShowProgress(10, QStringLiteral("Working"));
    ProgressDlg* window = ProgressDlg::Shared();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->parentWidget(), &modal);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    // The window comes up without taking the focus from the dialog beneath it.
    EXPECT_TRUE(window->testAttribute(Qt::WA_ShowWithoutActivating));
    ProgressMod::StepProgress(3);
    EXPECT_EQ(Bar()->value(), 3);
    // Hidden before the dialog goes out of scope: the window is its child, and Qt deletes children
    // with their parent.
    ProgressMod::HideProgress();
    modal.hide();
}

// ---- Progress pane ------------------------------------------------------------------

namespace {

struct PaneLook {
    QStringList captions;  // of the shown rows
    QList<int> ticked;
    int arrowRow;  // -1 when hidden
};

// Asks isHidden and not isVisible, because children of a pane that was never shown count as not
// visible, and one test below never shows its pane. The arrow has no row number of its own: its
// row is the one whose tick has the same place.
PaneLook LookOf(const ProgressPane& pane)
{
    PaneLook look{{}, {}, -1};
    for (int row = 0; row < ProgressPane::kRows; ++row) {
        if (!pane.ProgressLabel(row)->isHidden())
            look.captions << pane.ProgressLabel(row)->text();
        if (!pane.Tick(row)->isHidden())
            look.ticked << row;
        if (!pane.Arrow()->isHidden() && pane.Arrow()->geometry() == pane.Tick(row)->geometry())
            look.arrowRow = row;
    }
    return look;
}

}  // namespace

TEST(ProgressPaneTest, TheStagesAreTickedInTurnAndAStartClearsThem)
{
    QWidget host;
    ProgressPane* pane = new ProgressPane(&host);
    host.resize(pane->size());
    host.show();
    // The doubled ampersand in the text arrives as a single one in the label.
    pane->SetTaskLabels(QStringLiteral("Connecting|Updating Folders|Updating Raw materials && Recipes"));
    EXPECT_EQ(LookOf(*pane).captions,
              QStringList({QStringLiteral("Connecting"), QStringLiteral("Updating Folders"),
                           QStringLiteral("Updating Raw materials & Recipes")}));
    pane->Start();
    EXPECT_EQ(LookOf(*pane).arrowRow, 0);
    EXPECT_TRUE(LookOf(*pane).ticked.isEmpty());
    pane->NextTask();
    TestSupport::SaveScreenshot(&host, QStringLiteral("ProgressPane"));
    pane->NextTask();
    // The third step ticks the last stage, and the arrow, with no row left to point to, is hidden.
    pane->NextTask();
    EXPECT_EQ(LookOf(*pane).ticked, QList<int>({0, 1, 2}));
    EXPECT_EQ(LookOf(*pane).arrowRow, -1);
    EXPECT_TRUE(pane->Arrow()->isHidden());
    pane->NextTask();
    EXPECT_EQ(LookOf(*pane).ticked, QList<int>({0, 1, 2})) << "a step past the last stage shows nothing new";
    // A new start takes the ticks away and brings the arrow back to the first row, so one pane
    // serves several runs.
    pane->Start();
    EXPECT_TRUE(LookOf(*pane).ticked.isEmpty());
    EXPECT_EQ(LookOf(*pane).arrowRow, 0);
}

TEST(ProgressPaneTest, SeparatorsNameRowsAndANinthPartIsAnError)
{
    ProgressPane pane;
    // The empty part between two separators keeps a row with an empty caption, while the separator
    // at the end adds none: three rows.
    pane.SetTaskLabels(QStringLiteral("A||C|"));
    EXPECT_EQ(LookOf(pane).captions, QStringList({QStringLiteral("A"), QString(), QStringLiteral("C")}));
    EXPECT_EQ(TestSupport::ErrorOf([&] { pane.SetTaskLabels(QStringLiteral("1|2|3|4|5|6|7|8|9")); }),
              ErrNo::SubscriptOutOfRange);
    // The first eight parts were set before the ninth raised the error, and they stay.
    EXPECT_EQ(LookOf(pane).captions.size(), 8);
}

// A part begun through the shared window is begun on its bar: the rest
// of a slower second part goes by that part's own pace.
TEST_F(ProgressModTest, APartBegunThroughTheWindowIsEstimatedByItsOwnPace)
{
    TestSupport::FakeClock clock;
    ProgressMod::ShowProgress(10, QStringLiteral("Working"), &owner);
    // The window is itself a reporter and passes the calls on to its bar, so work can be given
    // either of them.
    ProgressReporter& reporter = *ProgressDlg::Shared();
    reporter.SetMax(100);
    reporter.SetActionName(QStringLiteral("Copying"));
    reporter.BeginPart(50);
    for (int32_t value = 1; value <= 80; ++value) {
        // The second part begins before the clock moves for value 51, so that the 3.5 seconds of
        // this step count for the slower part. The pace of the whole run would give about 45
        // seconds at the end, not 70.
        if (value == 51)
            reporter.BeginPart(100);
        clock.Advance(value <= 50 ? 1.5 : 3.5);
        reporter.SetValue(value);
    }
    // 20 steps left at 3.5 seconds each.
    EXPECT_EQ(Bar()->StatusText(), QStringLiteral("80% Copying. (1 minute 10 seconds remaining)"));
}

TEST_F(ProgressModTest, TheCancelButtonWidensTheWindowAndTheWindowStandsInForABar)
{
    ProgressMod::ShowProgress(10, QStringLiteral("Working"), &owner);
    ProgressDlg* window = ProgressDlg::Shared();
    const int narrow = window->width();
    window->SetShowCancelButton(true);
    EXPECT_GT(window->width(), narrow);
    // The wider window must also hold the whole button, not merely be wider than before.
    EXPECT_GE(window->width(), window->CancelCmd()->geometry().right());
    ProgressReporter& reporter = *window;
    reporter.SetMax(20);
    reporter.SetActionName(QStringLiteral("Copying"));
    reporter.Increment();
    // The new maximum took the value back to 0, so the one step leads to 1.
    EXPECT_EQ(Bar()->value(), 1);
    EXPECT_EQ(Bar()->ActionName(), QStringLiteral("Copying"));
    window->DisableUI();
    EXPECT_FALSE(window->CancelCmd()->isEnabled());
}
