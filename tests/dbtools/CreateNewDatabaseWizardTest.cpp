// The new-database page inside the wizard frame, moved through its steps
// with the frame's Next and Back buttons.

#include "dbtools/CreateNewDatabaseWizard.h"

#include "controls/Wizard.h"
#include "core/GlobalX.h"
#include "support/ScriptedFileDialogs.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

// The page under test sits inside a real frame. Tests move it with the frame's buttons or by
// calling page->Action directly, then compare the pane index, counted from 0, with the state the
// frame reports.
class CreateNewDatabaseWizardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        // The page has to be registered before Init can create it by name. A null result from the
        // cast stops the setup before anything uses the page.
        CreateNewDatabaseWizard::Register();
        page = qobject_cast<CreateNewDatabaseWizard*>(frame.Init(QStringLiteral("createnewdatabasewizard")));
        ASSERT_NE(page, nullptr);
        frame.show();
    }

    void Click(QPushButton* button, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(button, Qt::LeftButton);
    }
    int Tab() const { return page->Panes()->currentIndex(); }

    Wizard frame;
    CreateNewDatabaseWizard* page = nullptr;
};

TEST_F(CreateNewDatabaseWizardTest, BackOnTheFirstStepKeepsTheFirstStepAndState1)
{
    TestSupport::SaveScreenshot(&frame, QStringLiteral("CreateNewDatabaseWizard"));
    // Action(2) is the step back. On the first pane it cannot move, but it still takes the frame
    // from Loaded to FirstStep.
    page->Action(2);
    EXPECT_EQ(Tab(), 0);
    EXPECT_EQ(frame.CurrentState(), Wizard::FirstStep);
    EXPECT_FALSE(frame.BackCmd()->isEnabled());
}

TEST_F(CreateNewDatabaseWizardTest, NextFromTab3ShowsTab4WithState2)
{
    page->Action(2);
    // Three clicks go from pane 0 to pane 3, where the state is still FirstStep; the fourth click
    // reaches pane 4 and changes it to LaterStep.
    Click(frame.NextCmd(), 3);
    EXPECT_EQ(Tab(), 3);
    EXPECT_EQ(frame.CurrentState(), Wizard::FirstStep);
    Click(frame.NextCmd());
    EXPECT_EQ(Tab(), 4);
    EXPECT_EQ(frame.CurrentState(), Wizard::LaterStep);
}

TEST_F(CreateNewDatabaseWizardTest, BackFromTheMiddleStepsReturnsToState1OnTheFirst)
{
    Click(frame.NextCmd(), 5);
    ASSERT_EQ(Tab(), 5);
    Click(frame.BackCmd(), 5);
    EXPECT_EQ(Tab(), 0);
    EXPECT_EQ(frame.CurrentState(), Wizard::FirstStep);
}

TEST_F(CreateNewDatabaseWizardTest, NextFromTab7ShowsTab8WithState5AndNextThenClosesTheFrame)
{
    Click(frame.NextCmd(), 7);
    EXPECT_EQ(Tab(), 7);
    EXPECT_EQ(frame.CurrentState(), Wizard::WorkingStoppable);
    // The working step takes the Next button away; the page moves on itself.
    page->Action(1);
    EXPECT_EQ(Tab(), 8);
    EXPECT_EQ(frame.CurrentState(), Wizard::Finished);
    Click(frame.NextCmd());
    EXPECT_FALSE(frame.isVisible());
}

TEST_F(CreateNewDatabaseWizardTest, HiddenStepsAreSkippedBothWays)
{
    // With pane 4 hidden, four clicks pass through 1, 2, 3 and 5, and one click back from 5 lands
    // on 3.
    page->Panes()->setTabVisible(4, false);
    Click(frame.NextCmd(), 4);
    EXPECT_EQ(Tab(), 5);
    Click(frame.BackCmd());
    EXPECT_EQ(Tab(), 3);
}

TEST_F(CreateNewDatabaseWizardTest, OtherActionsDoNothing)
{
    // An action number the page does not handle must leave even the initial Loaded state alone,
    // unlike Action(2), which changes it on the same pane.
    page->Action(7);
    EXPECT_EQ(Tab(), 0);
    EXPECT_EQ(frame.CurrentState(), Wizard::Loaded);
}

TEST_F(CreateNewDatabaseWizardTest, TemplateWithoutAKvtFileShowsTheReadError)
{
    EXPECT_TRUE(CreateNewDatabaseWizard::TemplateDescription(QStringLiteral("No Such Template"))
                    .startsWith(QStringLiteral("Unable to read description: ")));
}

TEST_F(CreateNewDatabaseWizardTest, BrowseWritesTheChosenFileAndACancelKeepsTheName)
{
    ScriptedFileDialogs dialogs;
    const QString chosen = TestSupport::TempFolder() + QStringLiteral("/Labels.MDB");
    // Answers are used in the order queued: the first Browse click gets the file, the second gets
    // the cancel.
    dialogs.Answer(chosen);
    dialogs.Cancel();
    // The file name box and its Browse button are used on pane 5, five clicks from the start.
    Click(frame.NextCmd(), 5);
    Click(page->DestFileBrowse());
    EXPECT_EQ(dialogs.Last().title, QStringLiteral("Publish Labelling Information"));
    EXPECT_EQ(page->DestFileName()->text(), chosen);
    // Choosing a file also starts the timer behind the check for an existing file.
    EXPECT_TRUE(page->FileExistsTimer()->isActive());
    Click(page->DestFileBrowse());
    EXPECT_EQ(page->DestFileName()->text(), chosen);
}

}  // namespace
