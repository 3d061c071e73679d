// The server database window driven through a component of the tests' own:
// the operation frame, the progress bar, the completion handlers, Cancel,
// the credential memory and what reaches the settings.

#include "dbtools/KVZDatabaseFrm.h"

#include "core/Win32API.h"
#include "dbtools/LoginForm.h"
#include "dbtools/ServerDatabaseComponent.h"
#include "support/ModalWindows.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

const QString kAlpha = QStringLiteral("https://localhost/Projects/Alpha/");

// Runs the script once the starting call has returned, as a component
// raises its events.
class FakeServerComponent : public ServerDatabaseComponent {
public:
    explicit FakeServerComponent(KVZDatabaseFrm& window) : m_window(window) {}

    // Has to end with one of the completion handlers, since the window's call waits for it. It
    // stays set after use, so a test replaces it before it starts the next operation.
    std::function<void(KVZDatabaseFrm&)> script;
    QStringList calls;
    bool busy = false;

    void OpenAsync(const QString& path) override { Start(QStringLiteral("OpenAsync ") + path); }
    void SaveAsync() override { Start(QStringLiteral("SaveAsync")); }
    void CreateAsync(const QString& name) override { Start(QStringLiteral("CreateAsync ") + name); }
    void Cancel() override { calls << QStringLiteral("Cancel"); }
    void Close() override { calls << QStringLiteral("Close"); }
    void RevertLocalDatabase() override { calls << QStringLiteral("RevertLocalDatabase"); }
    QString GetExtendedLog() override { return QStringLiteral("log"); }
    // The same text gives the same result within a run, and the plain text does not appear in it.
    // That is what the tests need when they search the settings for a name or password.
    QString Protect(const QString& text) override { return QStringLiteral("protected:") + QString::number(qHash(text)); }
    // A hash cannot be turned back, so each known text is protected again and compared. A text
    // that is not in m_known gives an empty string.
    QString Unprotect(const QString& text) override
    {
        for (const QString& known : m_known)
            if (Protect(known) == text)
                return known;
        return QString();
    }
    bool isBusy() const override { return busy; }
    QString DatabaseName() const override { return m_name; }
    void SetDatabaseName(const QString& name) override { m_name = name; }
    QString LocalDatabasePath() const override { return QStringLiteral("/local/Foods.kvb"); }
    QString LocalDatabaseShortcutPath() const override { return QStringLiteral("/local/Foods.kvz"); }

    // Credentials the component can unprotect (what it protected before).
    QStringList m_known;

private:
    void Start(const QString& call)
    {
        calls << call;
        // A zero timer runs the script from the event loop, after Start has returned. Called
        // directly, the script would report completion while the window was still inside the
        // starting call.
        QTimer::singleShot(0, [this] {
            if (script)
                script(m_window);
        });
    }

    KVZDatabaseFrm& m_window;
    QString m_name;
};

class KVZDatabaseFrmTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        // The remembered credentials are static and survive the window, so they are emptied before
        // and after each test; otherwise a login in one test would suppress the dialog in another.
        KVZDatabaseFrm::ForgetCredentials();
        component = std::make_shared<FakeServerComponent>(window);
        // The user name and password that the tests type. Without "anna" here, the stored name
        // could not be turned back and offered in a later login.
        component->m_known = {QStringLiteral("anna"), QStringLiteral("pass word")};
        window.SetServerDB(component);
    }
    void TearDown() override
    {
        KVZDatabaseFrm::ForgetCredentials();
        TestSupport::ResetRuntime();
    }

    struct Answer {
        QString address;
        QString userName;
        QString password;
        // Starts at true, so only a handler that really supplies credentials can make it false.
        bool cancel = true;
    };
    // One authentication request during an open, then the open completes.
    Answer OpenWithAuthentication(const QString& address, int32_t failedAttempts)
    {
        Answer answer;
        answer.address = address;
        // The answer is captured by reference, which holds because OpenDb returns only after the
        // script has run. The request is made before the completion, as the window is done once
        // that arrives.
        component->script = [&answer, failedAttempts](KVZDatabaseFrm& w) {
            w.m_ServerDB_AuthenticationRequired(answer.address, answer.userName, answer.password, answer.cancel,
                                                failedAttempts);
            w.m_ServerDB_OpenCompleted(false, 0, QString());
        };
        window.OpenDb(QStringLiteral("/data/Foods.kvz"));
        return answer;
    }
    // The login dialog's next showing: types the user name and password and
    // logs in; records what it showed.
    void LoginWith(const QString& user, const QString& password, bool remember = true)
    {
        // This only prepares for the dialog, which appears later during the open. If the request
        // is answered from memory, the counter stays as it was, and the tests read it to tell
        // whether a dialog was shown.
        TestSupport::WhenShown<LoginForm>([this, user, password, remember](LoginForm& shown) {
            ++logins;
            shownMessage = shown.Message()->text();
            // The box can already hold a remembered name, and typing would add to it.
            shown.UserNameBox()->clear();
            QTest::keyClicks(shown.UserNameBox(), user);
            QTest::keyClicks(shown.PasswordBox(), password);
            // The box is clicked only when its state differs from the one wanted, because a click
            // toggles it.
            if (shown.RememberMeCB()->isChecked() != remember)
                QTest::mouseClick(shown.RememberMeCB(), Qt::LeftButton);
            QTest::mouseClick(shown.LoginCmd(), Qt::LeftButton);
        });
    }
    // Reads the raw file instead of going through GetSetting, so a password stored under any key
    // would be found. A file that cannot be opened gives an empty text.
    QString SettingsText() const
    {
        QFile file(settings.UserFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Declared before the window, so the temporary settings are in place when the window is
    // constructed and are removed only after it is gone.
    TestSupport::TempSettings settings;
    KVZDatabaseFrm window;
    std::shared_ptr<FakeServerComponent> component;
    int logins = 0;
    QString shownMessage;
};

TEST(KVZDatabaseFrmAlone, WithoutAComponentThereAreNoExtensionsAndNoPaths)
{
    TestSupport::ResetRuntime();
    KVZDatabaseFrm window;
    EXPECT_FALSE(window.IsExtensionsOkay());
    EXPECT_EQ(window.LocalPath(), QString());
    EXPECT_EQ(window.DatabaseName(), QString());
    EXPECT_EQ(window.LocalShortcutPath(), QString());
    EXPECT_FALSE(window.isBusy());
    // Started by hand, as no operation can run without a component. CloseDB has to stop the timer
    // even though there is no database to close.
    window.ProgressTimer()->start();
    window.CloseDB();
    EXPECT_FALSE(window.ProgressTimer()->isActive());
}

// Each tick adds 3 and the bar stops at 100: tick 33 gives 99, and tick 34 would give 102 but is
// held at 100. Values are stored from index 0, so tick 33 is values[32].
TEST_F(KVZDatabaseFrmTest, TheBarIsFullAfter34TicksAndStaysFull)
{
    std::vector<int> values;
    bool cancelEnabled = true;
    component->script = [&](KVZDatabaseFrm& w) {
        cancelEnabled = w.CancelCmd()->isEnabled();
        TestSupport::SaveScreenshot(&w, QStringLiteral("KVZDatabaseFrm"));
        for (int tick = 1; tick <= 40; ++tick) {
            w.ProgressTimer_Timer();
            values.push_back(w.ProgressBar()->value());
        }
        // A full bar does not end the operation; the timer runs on until the completion stops it.
        EXPECT_TRUE(w.ProgressTimer()->isActive());
        w.m_ServerDB_OpenCompleted(false, 0, QString());
    };
    window.OpenDb(QStringLiteral("/data/Foods.kvz"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Opening..."));
    EXPECT_FALSE(cancelEnabled);
    EXPECT_EQ(values[0], 3);
    EXPECT_EQ(values[32], 99);
    EXPECT_EQ(values[33], 100);
    EXPECT_EQ(values[39], 100);
    EXPECT_FALSE(window.ProgressTimer()->isActive());
    EXPECT_EQ(component->calls, QStringList{QStringLiteral("OpenAsync /data/Foods.kvz")});
}

TEST_F(KVZDatabaseFrmTest, CompletionsRecordTheOutcome)
{
    // The three values are the cancelled flag, the error code and the message. This completion
    // sets all of them so that the save below can show that nothing is carried over.
    component->script = [](KVZDatabaseFrm& w) { w.m_ServerDB_CreateCompleted(true, 7, QStringLiteral("refused")); };
    window.CreateDB();
    EXPECT_EQ(window.errorcode(), 7);
    EXPECT_EQ(window.ErrorMessage(), QStringLiteral("refused"));
    EXPECT_TRUE(window.Cancelled());
    // CreateDB takes no name; the window supplies this one itself.
    EXPECT_EQ(component->calls, QStringList{QStringLiteral("CreateAsync 24 hour recall.kvt")});

    component->script = [](KVZDatabaseFrm& w) { w.m_ServerDB_SaveCompleted(false, 0, QString()); };
    window.Save(QStringLiteral("Foods"));
    EXPECT_EQ(window.errorcode(), 0);
    EXPECT_FALSE(window.Cancelled());
    EXPECT_EQ(window.DatabaseName(), QStringLiteral("Foods"));
}

TEST_F(KVZDatabaseFrmTest, CancelWhileBusyWaitsForTheCompletion)
{
    bool shownAfterCancel = false;
    component->script = [&](KVZDatabaseFrm& w) {
        // The window asks the component whether it is busy when Cancel is clicked, so this has to
        // be set before the click. While busy, it passes the request on and stays open.
        component->busy = true;
        // The window disables the button for an open, as the progress bar test shows, and a
        // disabled button would ignore the click.
        w.CancelCmd()->setEnabled(true);
        QTest::mouseClick(w.CancelCmd(), Qt::LeftButton);
        shownAfterCancel = w.isVisible();
        EXPECT_TRUE(w.Cancelled());
        component->busy = false;
        // The operation finished before the cancel took effect, so the completion reports false.
        // Its flag replaces the true that the click had set.
        w.m_ServerDB_OpenCompleted(false, 0, QString());
    };
    window.OpenDb(QStringLiteral("/data/Foods.kvz"));
    EXPECT_TRUE(shownAfterCancel);
    EXPECT_TRUE(component->calls.contains(QStringLiteral("Cancel")));
    EXPECT_FALSE(window.Cancelled()) << "the completion's own flag";
}

TEST_F(KVZDatabaseFrmTest, ASecondRequestForTheSameAddressIsAnsweredFromMemory)
{
    // The outer blanks of the password are dropped and the inner one is kept, so " pass word "
    // arrives as "pass word".
    LoginWith(QStringLiteral("anna"), QStringLiteral(" pass word "));
    const Answer first = OpenWithAuthentication(kAlpha, 0);
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(shownMessage, QString());
    EXPECT_FALSE(first.cancel);
    EXPECT_EQ(first.address, kAlpha);
    EXPECT_EQ(first.userName, QStringLiteral("anna"));
    EXPECT_EQ(first.password, QStringLiteral("pass word"));

    // An empty address is also answered from memory, and the remembered address is filled in for
    // the component.
    for (const QString& address : {kAlpha, QString()}) {
        const Answer again = OpenWithAuthentication(address, 0);
        EXPECT_EQ(logins, 1) << "no dialog";
        EXPECT_FALSE(again.cancel);
        EXPECT_EQ(again.address, kAlpha);
        EXPECT_EQ(again.userName, QStringLiteral("anna"));
        EXPECT_EQ(again.password, QStringLiteral("pass word"));
    }
}

TEST_F(KVZDatabaseFrmTest, AFailedAttemptAlwaysShowsTheDialogWithTheRefusal)
{
    LoginWith(QStringLiteral("anna"), QStringLiteral("pass word"));
    OpenWithAuthentication(kAlpha, 0);
    // The second login is prepared even though the credentials are remembered: one failed attempt
    // means they were refused, so repeating them from memory would not help.
    LoginWith(QStringLiteral("anna"), QStringLiteral("pass word"));
    const Answer retried = OpenWithAuthentication(kAlpha, 1);
    EXPECT_EQ(logins, 2);
    EXPECT_EQ(shownMessage, QStringLiteral("Invalid username or password"));
    EXPECT_FALSE(retried.cancel);
}

TEST_F(KVZDatabaseFrmTest, AFailedCreateEmptiesTheMemoryAndAFailedOpenKeepsIt)
{
    LoginWith(QStringLiteral("anna"), QStringLiteral("pass word"));
    OpenWithAuthentication(kAlpha, 0);
    component->script = [](KVZDatabaseFrm& w) { w.m_ServerDB_OpenCompleted(false, 5, QStringLiteral("lost")); };
    window.OpenDb(QStringLiteral("/data/Foods.kvz"));
    // No login is prepared for this open, so it has to be answered from the memory that the failed
    // open left in place.
    OpenWithAuthentication(kAlpha, 0);
    EXPECT_EQ(logins, 1) << "a failed open keeps the memory";

    component->script = [](KVZDatabaseFrm& w) { w.m_ServerDB_CreateCompleted(false, 5, QStringLiteral("lost")); };
    window.CreateDB();
    LoginWith(QStringLiteral("anna"), QStringLiteral("pass word"));
    OpenWithAuthentication(kAlpha, 0);
    EXPECT_EQ(logins, 2) << "a failed create empties the memory";
}

TEST_F(KVZDatabaseFrmTest, AfterAnyLoginTheSettingsHoldNoPassword)
{
    for (bool remember : {true, false}) {
        SCOPED_TRACE(remember);
        // The first round leaves credentials in memory, which would answer the second request and
        // keep its dialog from appearing.
        KVZDatabaseFrm::ForgetCredentials();
        LoginWith(QStringLiteral("anna"), QStringLiteral("pass word"), remember);
        OpenWithAuthentication(kAlpha, 0);
        const QString section = LoginForm::kSection + QStringLiteral("\\Alpha");
        // The default "missing" tells an absent entry from an empty one: the password entry has to
        // exist and hold nothing.
        EXPECT_EQ(Win32API::GetSetting(section, QStringLiteral("PassWord"), QStringLiteral("missing")), QString());
        // The name is stored in protected form, and in both rounds, whether or not the box was
        // ticked.
        EXPECT_EQ(Win32API::GetSetting(section, QStringLiteral("UserName"), QString()),
                  component->Protect(QStringLiteral("anna")));
        EXPECT_EQ(Win32API::GetSetting(LoginForm::kSection, QStringLiteral("LastURL"), QString()), kAlpha);
        EXPECT_FALSE(SettingsText().contains(QStringLiteral("pass word")));
        EXPECT_FALSE(SettingsText().contains(QStringLiteral("anna")));
    }
    // The next run knows the user name but asks for the password.
    KVZDatabaseFrm::ForgetCredentials();
    QString offeredUser;
    TestSupport::WhenShown<LoginForm>([&offeredUser](LoginForm& shown) {
        offeredUser = shown.UserName();
        EXPECT_EQ(shown.Password(), QString());
        QTest::mouseClick(shown.CancelCmd(), Qt::LeftButton);
    });
    // The dialog offers the stored name, but cancelling it leaves the request cancelled: a name
    // without a password is not enough to answer it.
    const Answer asked = OpenWithAuthentication(kAlpha, 0);
    EXPECT_EQ(offeredUser, QStringLiteral("anna"));
    EXPECT_TRUE(asked.cancel);
}

}  // namespace
