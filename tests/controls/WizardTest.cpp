/*
 * Runs the wizard frame with a page that only records what the frame asks of it, and checks the
 * buttons, the closing rules and the polling for cancel. Control goes in a circle: a button click
 * calls the page's Action, and the page answers by setting the frame's state, which decides the
 * buttons for the next click. A page type must be registered under its name before Init or
 * LoadWizard can make it. Time comes from a fake clock and messages are captured, so no test waits
 * or blocks.
 */
#include "controls/Wizard.h"
#include "core/GlobalX.h"
#include "support/FakeClock.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// A page that records the frame's commands and reports the state it is told to.
class RecordingPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // Q_INVOKABLE lets the method be called by name through the meta-object, by code that knows
    // the page only as a QWidget.
    Q_INVOKABLE void Action(int32_t action)
    {
        actions.push_back(action);
        // Setting the state from inside the call is how a page steers the frame. The default
        // LaterStep enables Back, without which a test's click on Back after Next would do
        // nothing.
        Wizard::Of(this)->SetCurrentState(nextState);
    }
    std::vector<int32_t> actions;
    int32_t nextState = Wizard::LaterStep;
};

// Counts how often pending events are let through: one posted event waits
// at a time and is posted again as soon as it is delivered.
class EventCounter : public QObject {
public:
    EventCounter() { Post(); }
    bool event(QEvent* e) override
    {
        // Other events go to the base class unchanged; only the counter's own event is counted.
        if (e->type() != QEvent::User)
            return QObject::event(e);
        ++delivered;
        // Posted during delivery, so it waits for the next pass through the queue. Each pass
        // therefore adds one to the count.
        Post();
        return true;
    }
    // Qt takes ownership of a posted event and deletes it after delivery, so it has to be
    // allocated on the heap.
    void Post() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }
    int delivered = 0;
};

// Builds a shown frame with a RecordingPage in it. The clock and the message catcher come before
// the frame, so they are in place when it is constructed and are destroyed after it.
class WizardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        Wizard::RegisterPage(QStringLiteral("RecordingPage"), [](QWidget* frame) { return new RecordingPage(frame); });
        // The name differs in case from the registered one on purpose. The cast holds because the
        // function registered just above makes nothing but a RecordingPage.
        page = static_cast<RecordingPage*>(frame.Init(QStringLiteral("recordingpage")));
        frame.show();
    }
    // The registration belongs to the class and not to this frame, so it would otherwise carry
    // over into later tests.
    void TearDown() override { Wizard::UnregisterPage(QStringLiteral("RecordingPage")); }

    // Everything a state controls, taken as one snapshot, so that a row of the table can be
    // compared in full.
    struct Look {
        bool backEnabled;
        bool nextEnabled;
        QString next;
        bool cancelEnabled;
        QString cancel;
        bool shown;
    };
    Look LookNow() const
    {
        return {frame.BackCmd()->isEnabled(), frame.NextCmd()->isEnabled(), frame.NextCmd()->text(),
                frame.CancelCmd()->isEnabled(), frame.CancelCmd()->text(), frame.isVisible()};
    }

    TestSupport::FakeClock clock;
    ScriptedMessages messages;
    Wizard frame;
    RecordingPage* page = nullptr;
};

}  // namespace

TEST_F(WizardTest, InitPlacesThePageOfThatNameIgnoringCase)
{
    ASSERT_TRUE(page);
    EXPECT_EQ(frame.Page(), page);
    EXPECT_TRUE(page->isVisible());
    EXPECT_GT(page->y(), frame.findChild<QWidget*>(QStringLiteral("TopPane"))->height());
    EXPECT_EQ(frame.objectName(), QStringLiteral("Wizard"));
    frame.SetMainInstruction(QStringLiteral("Choose what to publish"));
    TestSupport::SaveScreenshot(&frame, QStringLiteral("Wizard"));
}

// Before any state is set the Cancel caption has no "&"; each state then writes its own captions.
// State 3 turns Cancel into "&Stop", state 5 turns Next into "&Close" with Cancel disabled, and 6
// and 7 hide the frame. A number with no meaning, here 42, gives the same look as state 1.
TEST_F(WizardTest, EachStateSetsTheButtons)
{
    const auto before = LookNow();
    EXPECT_FALSE(before.backEnabled);
    EXPECT_EQ(before.next, QStringLiteral("&Next"));
    EXPECT_EQ(before.cancel, QStringLiteral("Cancel"));
    const struct {
        int32_t state;
        bool back, next;
        const char* nextCaption;
        bool cancel;
        const char* cancelCaption;
        bool shown;
    } cases[] = {
        {1, false, true, "&Next", true, "&Cancel", true},   {2, true, true, "&Next", true, "&Cancel", true},
        {3, false, false, "&Next", true, "&Stop", true},    {4, false, false, "&Next", true, "&Cancel", true},
        {5, false, true, "&Close", false, "&Cancel", true}, {6, false, false, "&Next", true, "&Cancel", false},
        {7, false, true, "&Next", true, "&Cancel", false},  {42, false, true, "&Next", true, "&Cancel", true},
    };
    for (const auto& c : cases) {
        // States 6 and 7 hide the frame, so each row starts with it shown.
        frame.show();
        frame.SetCurrentState(c.state);
        const Look look = LookNow();
        EXPECT_EQ(look.backEnabled, c.back) << c.state;
        EXPECT_EQ(look.nextEnabled, c.next) << c.state;
        EXPECT_EQ(look.next, QString::fromLatin1(c.nextCaption)) << c.state;
        EXPECT_EQ(look.cancelEnabled, c.cancel) << c.state;
        EXPECT_EQ(look.cancel, QString::fromLatin1(c.cancelCaption)) << c.state;
        EXPECT_EQ(look.shown, c.shown) << c.state;
    }
}

TEST_F(WizardTest, WritingAStateTwiceChangesNothingTheSecondTime)
{
    frame.SetCurrentState(Wizard::LaterStep);
    // LaterStep enables Back. If the second write were carried out, it would undo this line, so a
    // button still disabled afterwards proves that an equal state is ignored.
    frame.BackCmd()->setEnabled(false);
    frame.SetCurrentState(Wizard::LaterStep);
    EXPECT_FALSE(frame.BackCmd()->isEnabled());
}

// During stoppable work, Cancel only raises the flag that the work polls through IsCancel, and the
// frame stays open. Closing the window is refused with a message, because the work is still
// running.
TEST_F(WizardTest, StopSetsIsCancelAndClosingWaitsForTheWork)
{
    frame.SetCurrentState(Wizard::WorkingStoppable);
    EXPECT_FALSE(frame.IsCancel());
    frame.CancelCmd()->click();
    EXPECT_TRUE(frame.IsCancel());
    EXPECT_TRUE(frame.isVisible());
    frame.close();
    EXPECT_TRUE(frame.isVisible());
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Waiting for action to end..."));
    frame.SetCurrentState(Wizard::Working);
    frame.CancelCmd()->click();
    EXPECT_FALSE(frame.isVisible()) << "outside state 3 Cancel closes";
}

TEST_F(WizardTest, NextAndBackGoToThePageAndCloseWhenFinished)
{
    frame.NextCmd()->click();
    frame.BackCmd()->click();
    // Next reaches the page as action 1 and Back as action 2.
    EXPECT_EQ(page->actions, std::vector<int32_t>({1, 2}));
    frame.SetCurrentState(Wizard::Finished);
    frame.NextCmd()->click();
    EXPECT_FALSE(frame.isVisible());
    // In the finished state Next closes the frame itself and the page isn't told, so the list
    // still has two entries.
    EXPECT_EQ(page->actions.size(), 2u);
}

// The work calls IsCancel in a tight loop, and that call is what lets a click on Stop be handled
// at all. It hands control to the event queue only now and then, so frequent polling stays cheap.
TEST_F(WizardTest, IsCancelLetsEventsThroughAtMostEveryTenthOfASecond)
{
    EventCounter counter;
    for (int i = 0; i < 100; ++i) {
        frame.IsCancel();
        clock.Advance(0.01);
    }
    // One second of polling: the first read starts the stopwatch, then each
    // tenth of a second lets the events through once.
    EXPECT_GE(counter.delivered, 8);
    // A range and not an exact number, since a hundred additions of 0.01 may fall just short of a
    // tenth.
    EXPECT_LE(counter.delivered, 10);
    // Only in this state does Cancel set the flag; elsewhere it would close the frame.
    frame.SetCurrentState(Wizard::WorkingStoppable);
    frame.CancelCmd()->click();
    const int before = counter.delivered;
    // Fifty steps of 0.05 make 2.5 seconds, enough for about 25 deliveries if events were still
    // let through.
    for (int i = 0; i < 50; ++i) {
        EXPECT_TRUE(frame.IsCancel());
        clock.Advance(0.05);
    }
    EXPECT_EQ(counter.delivered, before) << "once stopped, no more events are let through";
}

// Goes through GlobalX, as a caller without a frame of its own does: the registered frame is made,
// the page is placed in it and handed back through the first argument. An unknown page name ends
// the program, which arrives here as a ProcessEnded exception.
TEST(WizardLoadTest, LoadWizardMakesTheRegisteredFrameAndAnUnknownPageIsFatal)
{
    TestSupport::ResetRuntime();
    Wizard::Register();
    Wizard::RegisterPage(QStringLiteral("RecordingPage"), [](QWidget* frame) { return new RecordingPage(frame); });
    QWidget* page = nullptr;
    GlobalX::LoadWizard(page, QStringLiteral("RECORDINGPAGE"));
    ASSERT_TRUE(page);
    EXPECT_TRUE(Wizard::Of(page));
    GlobalX::UnloadWizard();
    // Stays 0 if nothing is thrown, and the check below then fails.
    int code = 0;
    try {
        GlobalX::LoadWizard(page, QStringLiteral("NoSuchPage"));
    } catch (const TestSupport::ProcessEnded& ended) {
        code = ended.code;
    }
    EXPECT_NE(code, 0);
    // The failed load may have left a frame behind, so it is unloaded here as well.
    GlobalX::UnloadWizard();
    Wizard::UnregisterPage(QStringLiteral("RecordingPage"));
    TestSupport::ResetRuntime();
}

#include "WizardTest.moc"
