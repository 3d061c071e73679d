// The password prompt, typed into and left through its own buttons and keys.

#include "dbtools/GetPasswordDlg.h"

#include "support/ModalWindows.h"
#include "support/TestEnvironment.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class GetPasswordDlgTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }

    // Shows the dialog, types the text into the box and runs the step.
    QString Ask(const QString& typed, std::function<void(GetPasswordDlg&)> step)
    {
        // The step is registered before GetPassword is called because that call returns only once
        // the dialog has been left, so each step has to end by closing it through a button, a key
        // or close().
        TestSupport::WhenShown<GetPasswordDlg>([typed, step](GetPasswordDlg& shown) {
            QTest::keyClicks(shown.NewPassword(), typed);
            step(shown);
        });
        return dialog.GetPassword();
    }

    // One dialog serves all calls within a test, so text left in the box by one Ask is still there
    // for the next; the second-call test depends on this.
    GetPasswordDlg dialog;
};

TEST_F(GetPasswordDlgTest, OkReturnsTheTypedTextWithoutOuterBlanksMasked)
{
    // Starts at the opposite of the expected value, so the check below also fails if the step
    // never ran.
    bool okEnabled = false;
    const QString result = Ask(QStringLiteral(" pass word "), [&okEnabled](GetPasswordDlg& shown) {
        EXPECT_EQ(shown.NewPassword()->echoMode(), QLineEdit::Password);
        okEnabled = shown.OKCmd()->isEnabled();
        TestSupport::SaveScreenshot(&shown, QStringLiteral("GetPasswordDlg"));
        QTest::mouseClick(shown.OKCmd(), Qt::LeftButton);
    });
    EXPECT_TRUE(okEnabled);
    EXPECT_EQ(result, QStringLiteral("pass word"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Database Password"));
}

TEST_F(GetPasswordDlgTest, BlanksOnlyKeepOkDisabledSoEnterDoesNothingAndEscapeCancels)
{
    // Both flags start at the value that would fail, true here and false for the next.
    bool okEnabled = true;
    bool shownAfterEnter = false;
    const QString result = Ask(QStringLiteral("   "), [&](GetPasswordDlg& shown) {
        okEnabled = shown.OKCmd()->isEnabled();
        QTest::keyClick(shown.NewPassword(), Qt::Key_Return);
        shownAfterEnter = shown.isVisible();
        QTest::keyClick(shown.NewPassword(), Qt::Key_Escape);
    });
    EXPECT_FALSE(okEnabled);
    EXPECT_TRUE(shownAfterEnter);
    // A null and an empty QString compare equal, so this accepts either one.
    EXPECT_EQ(result, QString());
}

TEST_F(GetPasswordDlgTest, CancelReturnsNothingAndEmptiesTheBoxForTheNextCall)
{
    const QString result = Ask(QStringLiteral("secret"), [](GetPasswordDlg& shown) {
        QTest::mouseClick(shown.CancelCmd(), Qt::LeftButton);
    });
    EXPECT_EQ(result, QString());
    EXPECT_EQ(dialog.NewPassword()->text(), QString());
    EXPECT_FALSE(dialog.OKCmd()->isEnabled());
}

TEST_F(GetPasswordDlgTest, CloseBoxActsAsCancel)
{
    const QString result = Ask(QStringLiteral("secret"), [](GetPasswordDlg& shown) { shown.close(); });
    EXPECT_EQ(result, QString());
    EXPECT_EQ(dialog.NewPassword()->text(), QString());
}

TEST_F(GetPasswordDlgTest, SecondCallAfterOkOpensWithTheOldTextAndOkEnabled)
{
    // Return pressed in the box accepts the dialog just as a click on OK does, provided OK is
    // enabled.
    Ask(QStringLiteral("first"), [](GetPasswordDlg& shown) { QTest::keyClick(shown.NewPassword(), Qt::Key_Return); });
    QString textShown;
    bool okEnabled = false;
    // Nothing is typed this time, so whatever the box shows can only come from the first call.
    const QString result = Ask(QString(), [&](GetPasswordDlg& shown) {
        textShown = shown.NewPassword()->text();
        okEnabled = shown.OKCmd()->isEnabled();
        QTest::mouseClick(shown.OKCmd(), Qt::LeftButton);
    });
    EXPECT_EQ(textShown, QStringLiteral("first"));
    EXPECT_TRUE(okEnabled);
    EXPECT_EQ(result, QStringLiteral("first"));
}

}  // namespace
