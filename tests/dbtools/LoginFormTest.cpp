// The server login dialog, typed into and left through its own buttons.

#include "dbtools/LoginForm.h"

#include "core/Win32API.h"
#include "support/ModalWindows.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Drives a modal login dialog by handing each test's step to ShowLogin, which runs it on the form
// once Login has shown it. The step types into the boxes and must end by leaving the dialog,
// through a button, Escape or the close box. What the step sees is carried out in captured locals,
// and the form is then asked how it was left and what it holds. The settings belong to the
// fixture, so the remembered choice passes from one form to the next within a single test.
class LoginFormTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
    void TearDown() override { TestSupport::ResetRuntime(); }

    // Shows the dialog with Login and runs the step on it.
    void ShowLogin(LoginForm& form, int32_t failedAttempts, std::function<void(LoginForm&)> step)
    {
        // The step has to be registered before Login, since Login is the call that shows the
        // dialog.
        TestSupport::WhenShown<LoginForm>(step);
        form.Login(&owner, failedAttempts);
    }
    // The default "missing" tells a value that was never stored from a stored "False".
    static QString Stored() { return Win32API::GetSetting(LoginForm::kSection, QStringLiteral("RememberMe"), QStringLiteral("missing")); }

    TestSupport::TempSettings settings;
    QWidget owner;
};

struct EnableCase {
    const char* name;
    const char* project;
    const char* user;
    const char* password;
    bool enabled;
};

TEST_F(LoginFormTest, LoginIsOfferedOnlyForAUserNameAndPasswordOfMoreThanBlanks)
{
    const EnableCase cases[] = {
        {"user name of blanks", "Foods", "   ", "secret", false},
        {"password of blanks", "Foods", "anna", "  ", false},
        {"empty project does not matter", "", "anna", "secret", true},
        {"both given", "Foods", " anna ", " secret ", true},
    };
    for (const EnableCase& c : cases) {
        SCOPED_TRACE(c.name);
        LoginForm form;
        // Starts as the opposite of the expected answer, so a step that never ran fails the
        // comparison instead of passing by chance.
        bool enabled = !c.enabled;
        ShowLogin(form, 0, [&](LoginForm& shown) {
            QTest::keyClicks(shown.URLBox(), QString::fromUtf8(c.project));
            QTest::keyClicks(shown.UserNameBox(), QString::fromUtf8(c.user));
            QTest::keyClicks(shown.PasswordBox(), QString::fromUtf8(c.password));
            // Read while the dialog is still up, after all three boxes are filled; " anna " with
            // its outer blanks counts as given, "   " does not.
            enabled = shown.LoginCmd()->isEnabled();
            QTest::mouseClick(shown.CancelCmd(), Qt::LeftButton);
        });
        EXPECT_EQ(enabled, c.enabled);
        EXPECT_TRUE(form.Cancelled());
    }
}

TEST_F(LoginFormTest, BoxesStopAtTwentyCharactersAndThePasswordIsMasked)
{
    LoginForm form;
    ShowLogin(form, 0, [](LoginForm& shown) {
        // 26 letters are typed and the first 20, a to t, remain; of the 25 digits below, 20 remain
        // as well. The surplus keys are dropped and Login still accepts the rest.
        QTest::keyClicks(shown.UserNameBox(), QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
        QTest::keyClicks(shown.PasswordBox(), QStringLiteral("0123456789012345678901234"));
        TestSupport::SaveScreenshot(&shown, QStringLiteral("LoginForm"));
        QTest::mouseClick(shown.LoginCmd(), Qt::LeftButton);
    });
    EXPECT_FALSE(form.Cancelled());
    EXPECT_EQ(form.UserName(), QStringLiteral("abcdefghijklmnopqrst"));
    EXPECT_EQ(form.Password(), QStringLiteral("01234567890123456789"));
    EXPECT_EQ(form.PasswordBox()->echoMode(), QLineEdit::Password);
}

TEST_F(LoginFormTest, FailedAttemptsShowTheRefusal)
{
    // Zero and a negative count both leave the message empty; from 1 upwards the text is the same
    // whatever the number.
    const std::pair<int32_t, const char*> cases[] = {{0, ""}, {-1, ""}, {1, "Invalid username or password"},
                                                     {3, "Invalid username or password"}};
    for (const auto& [attempts, message] : cases) {
        SCOPED_TRACE(attempts);
        LoginForm form;
        // A text the form never shows, because an empty start would match the expected "" even if
        // the step had not run.
        QString shownMessage = QStringLiteral("unset");
        ShowLogin(form, attempts, [&shownMessage](LoginForm& shown) {
            shownMessage = shown.Message()->text();
            QTest::keyClick(shown.UserNameBox(), Qt::Key_Escape);
        });
        EXPECT_EQ(shownMessage, QString::fromUtf8(message));
        EXPECT_TRUE(form.Cancelled());
    }
}

TEST_F(LoginFormTest, AReadOnlyProjectCannotBeEdited)
{
    LoginForm form;
    form.Seturl(QStringLiteral("Foods"));
    form.SetIsURLReadOnly(true);
    EXPECT_TRUE(form.IsURLReadOnly());
    ShowLogin(form, 0, [](LoginForm& shown) {
        QTest::keyClicks(shown.URLBox(), QStringLiteral("Other"));
        // Closing the window, rather than clicking a button, has to count as cancelling too.
        shown.close();
    });
    EXPECT_EQ(form.project(), QStringLiteral("Foods"));
    EXPECT_TRUE(form.Cancelled()) << "the close box is Cancel";
}

TEST_F(LoginFormTest, RememberMeIsStoredOnlyWhenLoginIsPressed)
{
    LoginForm first;
    EXPECT_TRUE(first.RememberMeCB()->isChecked()) << "ticked while nothing is stored";
    ShowLogin(first, 0, [](LoginForm& shown) {
        QTest::mouseClick(shown.RememberMeCB(), Qt::LeftButton);
        QTest::keyClick(shown.UserNameBox(), Qt::Key_Escape);
    });
    EXPECT_EQ(Stored(), QStringLiteral("missing")) << "Cancel stores nothing";

    LoginForm second;
    // Name and password are filled in beforehand because the Login button is disabled without them
    // and the click below would do nothing.
    second.SetUserName(QStringLiteral("anna"));
    second.SetPassword(QStringLiteral("secret"));
    ShowLogin(second, 0, [](LoginForm& shown) {
        // The cancelled form stored nothing, so this box starts ticked again and one click clears
        // it.
        QTest::mouseClick(shown.RememberMeCB(), Qt::LeftButton);
        QTest::mouseClick(shown.LoginCmd(), Qt::LeftButton);
    });
    EXPECT_FALSE(second.RememberUserNameAndPassword());
    EXPECT_EQ(Stored(), QStringLiteral("False"));
    // Built after the store, because a form takes the state of its box from the settings when it
    // is constructed.
    LoginForm third;
    EXPECT_FALSE(third.RememberMeCB()->isChecked());
}

}  // namespace
