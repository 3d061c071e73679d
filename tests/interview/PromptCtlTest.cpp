// The prompt bar of a recall interview: its layout in twips, its buttons and
// the index its clicks tell.

#include "interview/PromptCtl.h"

#include "support/TestEnvironment.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Holds one bar in a shown parent and measures it in twips, 1440 to the inch. The parent is a
// plain member, so the bar goes with it after TearDown has run.
class PromptCtlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        host.resize(800, 400);
        bar = new PromptCtl(&host);
        // isVisible is true only when the parents are shown as well, so without this every
        // visibility check on the bar's parts would read false.
        host.show();
    }
    void TearDown() override { TestSupport::ResetRuntime(); }

    QWidget host;
    PromptCtl* bar = nullptr;
};

TEST_F(PromptCtlTest, AnEmptyBarWithoutButtonsShowsOnlyItsFrame)
{
    // SetPrompt is what lays the bar out, so it is called even with two empty texts. Without a
    // prompt, information or a button, the height is the fixed 290.
    bar->SetPrompt(QString(), QString());
    EXPECT_FALSE(bar->Msg()->isVisible());
    EXPECT_FALSE(bar->InfoBox()->isVisible());
    EXPECT_FALSE(bar->Sep()->isVisible());
    EXPECT_FALSE(bar->Frame()->isVisible());
    EXPECT_EQ(bar->ScaleTop(), 0);
    EXPECT_EQ(bar->WidthTwips(), 4522);
    EXPECT_EQ(bar->HeightTwips(), 290);

    bar->SetButtonVisible(0, true);
    // The visible flag takes effect in a layout, hence the second call. The height is then the
    // frame's top of 250, the button row of 420 and a margin of 20, which is 690.
    bar->SetPrompt(QString(), QString());
    EXPECT_TRUE(bar->Frame()->isVisible());
    EXPECT_EQ(bar->FrameBox().top, 250);
    EXPECT_EQ(bar->HeightTwips(), 250 + 420 + 20);
}

TEST_F(PromptCtlTest, TheSeparatorAndTheInformationFollowThePrompt)
{
    bar->SetPrompt(QStringLiteral("Did you have anything else?"), QString());
    // The text's height depends on the font, so the bottom edge is measured and the other
    // positions are checked relative to it.
    const double promptBottom = bar->MsgBox().top + bar->MsgBox().height;
    EXPECT_GT(bar->MsgBox().height, 0);
    EXPECT_TRUE(bar->Msg()->isVisible());
    EXPECT_FALSE(bar->Sep()->isVisible());
    EXPECT_EQ(bar->HeightTwips(), promptBottom + 150 + 20 + 20);

    // SetInfo lays the bar out by itself, with no new SetPrompt. The separator appears with the
    // information, 150 below the prompt, and the information starts another 150 below the
    // separator.
    bar->SetInfo(QStringLiteral("Include drinks."));
    EXPECT_TRUE(bar->Sep()->isVisible());
    EXPECT_EQ(bar->SepY(), promptBottom + 150);
    EXPECT_EQ(bar->SepX1(), 100);
    EXPECT_EQ(bar->SepX2(), 4320);
    EXPECT_EQ(bar->InfoBoxTwips().top, promptBottom + 300);
    EXPECT_EQ(bar->WidthTwips(), 4522);
    EXPECT_EQ(bar->Msg()->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    EXPECT_FALSE(bar->Msg()->font().bold());
}

TEST_F(PromptCtlTest, AButtonIsAsWideAsItsTextAndPushesTheOtherAlong)
{
    bar->SetButtontext(0, QStringLiteral("OK"));
    // 1440 is the least width, which a short text such as "OK" does not reach. The second button
    // starts 100 after the first one ends.
    EXPECT_EQ(bar->ButtonBox(0).width, 1440);
    EXPECT_EQ(bar->ButtonBox(1).left, bar->ButtonBox(0).left + 1440 + 100);
    EXPECT_EQ(bar->Buttontext(0), QStringLiteral("OK"));

    const PromptCtl::Box before0 = bar->ButtonBox(0);
    const double before1 = bar->ButtonBox(1).left;
    // A new text on the second button must not move or resize the first, nor shift its own left
    // edge.
    bar->SetButtontext(1, QStringLiteral("Same As Above"));
    EXPECT_EQ(bar->ButtonBox(0).left, before0.left);
    EXPECT_EQ(bar->ButtonBox(0).width, before0.width);
    EXPECT_EQ(bar->ButtonBox(1).left, before1);

    // Sixty wide letters need more than the minimum width, so the first button has to grow and the
    // second must move right by the same amount.
    const QString longText(60, QLatin1Char('W'));
    bar->SetButtontext(0, longText);
    EXPECT_GT(bar->ButtonBox(0).width, 1440);
    EXPECT_EQ(bar->ButtonBox(1).left, bar->ButtonBox(0).left + bar->ButtonBox(0).width + 100);
}

TEST_F(PromptCtlTest, AVisibleFlagWaitsForTheNextLayout)
{
    bar->SetPrompt(QStringLiteral("Anything else?"), QString());
    bar->SetButtonVisible(1, true);
    // The flag reads back at once, but the frame stays hidden until the next SetPrompt lays the
    // bar out.
    EXPECT_TRUE(bar->ButtonVisible(1));
    EXPECT_FALSE(bar->Frame()->isVisible());
    bar->SetPrompt(QStringLiteral("Anything else?"), QString());
    EXPECT_TRUE(bar->Frame()->isVisible());
}

TEST_F(PromptCtlTest, ActionsAreKeptAsWrittenAndIndexesAreChecked)
{
    EXPECT_EQ(bar->ButtonAction(0), QString());
    bar->SetButtonAction(1, QStringLiteral("SORTTIMESANDNEXT"));
    EXPECT_EQ(bar->ButtonAction(1), QStringLiteral("SORTTIMESANDNEXT"));
    bar->SetButtonAction(1, QString());
    EXPECT_EQ(bar->ButtonAction(1), QString());
    // There are two buttons, 0 and 1, so 2 and -1 are the nearest indexes outside the range on
    // either side, and both must throw.
    EXPECT_ANY_THROW(bar->SetButtonVisible(2, true));
    EXPECT_ANY_THROW(bar->Buttontext(-1));
}

TEST_F(PromptCtlTest, AClickTellsTheButtonsIndex)
{
    QList<int> clicked;
    // The signal is declared on the base class and passes the index by reference, so the lambda
    // takes it the same way and stores a copy of the value.
    QObject::connect(bar, &InterviewPrompt::ButtonClick, [&](int16_t& index) { clicked.append(index); });
    bar->SetButtontext(0, QStringLiteral("No"));
    bar->SetButtontext(1, QStringLiteral("Yes"));
    bar->SetButtonVisible(0, true);
    bar->SetButtonVisible(1, true);
    // Both flags are set before this call, so one layout shows the two buttons and they can be
    // clicked.
    bar->SetPrompt(QStringLiteral("Did you have anything to eat or drink between midnight and the toast at 7:30 AM?"),
                   QStringLiteral("Include snacks and drinks."));
    TestSupport::SaveScreenshot(bar, QStringLiteral("PromptCtlWithInformation"));
    QTest::mouseClick(bar->Button(1), Qt::LeftButton);
    QTest::mouseClick(bar->Button(0), Qt::LeftButton);
    // The buttons are clicked right one first, which shows that the index tells the button and not
    // the order of the clicks.
    EXPECT_EQ(clicked, (QList<int>{1, 0}));
}

TEST_F(PromptCtlTest, APromptAlonePicture)
{
    bar->SetPrompt(QStringLiteral("What did you have to eat or drink yesterday?"), QString());
    EXPECT_TRUE(bar->Msg()->isVisible());
    TestSupport::SaveScreenshot(bar, QStringLiteral("PromptCtlPromptOnly"));
}

TEST_F(PromptCtlTest, DisablingTheBarDisablesItsButtons)
{
    bar->DisableUI();
    EXPECT_FALSE(bar->isEnabled());
    // The button is never disabled on its own; a Qt child counts as disabled as soon as its parent
    // is.
    EXPECT_FALSE(bar->Button(0)->isEnabled());
}

TEST_F(PromptCtlTest, TheRegisteredPromptIsThisBar)
{
    PromptCtl::Register();
    QWidget parent;
    InterviewPrompt* made = InterviewPrompt::Create(&parent);
    EXPECT_NE(dynamic_cast<PromptCtl*>(made), nullptr);
    // The registration is shared by the whole process, so it is cleared here and later tests do
    // not start with this bar registered.
    InterviewPrompt::Register(nullptr);
}

}  // namespace
