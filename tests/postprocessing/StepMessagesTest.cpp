// A step's messages held while its transaction is open, shown once across
// the runs of the step, and its questions asked with the file free.

#include "fooddescriptions/StudyDatabaseFixture.h"

#include "core/GlobalX.h"
#include "data/DBClass.h"
#include "postprocessing/StepMessages.h"

namespace {

class StepMessagesTest : public StudyTest::StudyDatabaseTest {
protected:
    void SetUp() override
    {
        StudyTest::StudyDatabaseTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(Open(MakeDatabase(QStringLiteral("Vollarn recalls.kvb"), {})));
        messages.RefuseInsideTransaction();
    }
    QStringList Shown() const
    {
        QStringList shown;
        for (const auto& message : messages.Messages())
            shown << TestSupport::Unwrapped(message.text);
        return shown;
    }
    // One run of a step that shows what it is given inside a transaction,
    // rolled back; whether it met a question it could not ask.
    bool Run(StepMessages& step, const QStringList& told, const QString& asked = QString(), bool* answer = nullptr)
    {
        step.StartRun();
        db->BeginTrans();
        bool pending = false;
        try {
            for (const QString& text : told)
                GlobalX::ShowInfo(text);
            if (!asked.isEmpty()) {
                const bool yes = GlobalX::AskQuestion(asked);
                if (answer)
                    *answer = yes;
            }
        } catch (const StepMessages::QuestionPending&) {
            pending = true;
        }
        db->Rollback();
        step.EndRun();
        step.ShowHeld();
        return pending;
    }
};

TEST_F(StepMessagesTest, AMessageWaitsForTheTransactionAndIsShownOnceOverTheRuns)
{
    StepMessages step;
    EXPECT_FALSE(Run(step, {QStringLiteral("first."), QStringLiteral("second.")}));
    EXPECT_EQ(Shown(), (QStringList{QStringLiteral("first."), QStringLiteral("second.")}));
    // The run again shows the same: nothing new is shown.
    EXPECT_FALSE(Run(step, {QStringLiteral("first."), QStringLiteral("second.")}));
    EXPECT_EQ(messages.Count(), 2);
    // A run that goes another way shows what it shows from there on.
    EXPECT_FALSE(Run(step, {QStringLiteral("first."), QStringLiteral("other."), QStringLiteral("second.")}));
    EXPECT_EQ(Shown(), (QStringList{QStringLiteral("first."), QStringLiteral("second."), QStringLiteral("other."),
                                    QStringLiteral("second.")}));
}

TEST_F(StepMessagesTest, AQuestionEndsTheRunIsAskedWithTheFileFreeAndItsAnswerHolds)
{
    struct Case {
        int answer;
        bool yes;
    };
    for (const Case& c : {Case{GlobalX::MsgResult::Yes, true}, Case{GlobalX::MsgResult::No, false}}) {
        SCOPED_TRACE(c.yes ? "Yes" : "No");
        messages.Clear();
        StepMessages step;
        bool yes = !c.yes;
        EXPECT_TRUE(Run(step, {QStringLiteral("before.")}, QStringLiteral("Delete them?"), &yes));
        EXPECT_EQ(Shown(), QStringList{QStringLiteral("before.")}) << "told before the question is asked";
        messages.Answer(c.answer);
        step.AskPending();
        EXPECT_EQ(Shown(), (QStringList{QStringLiteral("before."), QStringLiteral("Delete them?")}));
        EXPECT_FALSE(Run(step, {QStringLiteral("before.")}, QStringLiteral("Delete them?"), &yes));
        EXPECT_EQ(yes, c.yes);
        EXPECT_EQ(messages.Count(), 2) << "asked once";
    }
}

// A stretch of a step run inside the window's run: what it holds after its
// own commit is held by the run in turn until the run's transaction ends;
// a stretch left by an error hands on what it held.
TEST_F(StepMessagesTest, AStretchOfAStepHoldsItsMessagesUntilTheOutermostTransactionEnds)
{
    StepMessages run;
    run.StartRun();
    db->BeginTrans();
    {
        StepMessages stretch(StepMessages::Mode::HoldOnly);
        db->BeginTrans();
        GlobalX::ShowInfo(QStringLiteral("one."));
        db->CommitTrans();
        stretch.ShowHeld();
    }
    {
        StepMessages stretch(StepMessages::Mode::HoldOnly);
        db->BeginTrans();
        GlobalX::ShowInfo(QStringLiteral("left by an error."));
        db->Rollback();
    }
    EXPECT_EQ(messages.Count(), 0);
    db->Rollback();
    run.EndRun();
    run.ShowHeld();
    EXPECT_EQ(Shown(), (QStringList{QStringLiteral("one."), QStringLiteral("left by an error.")}));
}

}  // namespace
