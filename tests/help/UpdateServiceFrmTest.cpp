// The update check against an update service of the test's own on the
// loopback interface, through its window.

#include "controls/HyperLink.h"
#include "core/Clock.h"
#include "core/GlobalX.h"
#include "core/InetTransfer.h"
#include "core/Win32API.h"
#include "help/CheckForUpdatesFrm.h"
#include "help/UpdateServiceFrm.h"
#include "support/LoopbackHttpServer.h"
#include "support/ModalWindows.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Runs the update check window against an HTTP server on the loopback interface, so the transfer
// is real and only the reply is made up. The fixture stores the server's address as a machine
// setting; a test then sets a reply, runs the check and reads the outcome from the window's labels
// and from the stored date of the last check. The tests after that cover how addresses are joined,
// which setting decides the base address, when an automatic check is due, and the dialog that
// opens the check window. Settings, server and the permission for plain loopback transfers must be
// in place before a check starts.
const QString kUpToDate = QStringLiteral("This version of Kalorvane is up to date.");

// Writes a value of the machine's settings, as an installer would.
void SetMachineValue(const TestSupport::TempSettings& settings, const QString& name, const QString& value)
{
    QDir().mkpath(QFileInfo(settings.MachineFile()).absolutePath());
    QSettings machine(settings.MachineFile(), QSettings::IniFormat);
    // The value is filed under the running major version, so the key has three levels: Kalorvane,
    // version, name. The QSettings object writes it out when it goes out of scope, so the file is
    // complete once the function returns.
    machine.setValue(QStringLiteral("Kalorvane/%1/%2").arg(GlobalX::GetVersionMajor()).arg(name), value);
}

class UpdateCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This switch is static and outlives the test, which is why TearDown turns it off again: a
        // later test must not inherit it.
        InetTransfer::SetPlainLoopbackAllowed(true);
        SetMachineValue(settings, UpdateServiceFrm::kServiceUrl, server.Address(QStringLiteral("/upd/")));
        // The replies are measured against this number: 3020 is newer than 3016, 3001 is older.
        window.SetRunningBuild(3016);
    }
    void TearDown() override { InetTransfer::SetPlainLoopbackAllowed(false); }

    QString LastChecked() const
    {
        return Win32API::GetSetting(UpdateServiceFrm::kSection, UpdateServiceFrm::kLastChecked, QString());
    }

    // Members are built in this order and destroyed in reverse, so the settings exist before the
    // window does and are still there when it goes.
    TestSupport::TempSettings settings;
    TestSupport::LoopbackHttpServer server;
    ScriptedMessages messages;
    UpdateServiceFrm window;
};

// One reply of the server and what the window must show for it. The flag link stands for two
// things that go together: the visible Download link and IsUpdateAvailable().
struct ReplyCase {
    // Becomes part of the test's name, so it must be unique in the table and consist of letters,
    // digits or underscores.
    const char* name;
    int status;
    const char* body;
    const char* headline;  // empty: the up-to-date headline
    const char* error;     // the error line; empty when the check succeeds
    bool link;
};

// Joins the fixture with the parameter, so each row of the table gets a fresh window, server and
// settings.
class UpdateReply : public UpdateCheckTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(UpdateReply, ShowsItsOutcome)
{
    const ReplyCase& c = GetParam();
    // An old date is stored first. It tells the two outcomes apart: a failed check leaves it, a
    // completed one replaces it with today's.
    Win32API::SaveSetting(UpdateServiceFrm::kSection, UpdateServiceFrm::kLastChecked, QStringLiteral("2020-01-02"));
    server.SetResponse(c.status, c.status == 200 ? "OK" : "Not Found", QByteArray(c.body));
    // The labels are read right after this call without waiting, so the check has to be finished
    // when it returns.
    window.CheckForUpdate(10);
    const QString headline = *c.headline ? QString::fromLatin1(c.headline) : kUpToDate;
    EXPECT_EQ(window.InfoTitle()->text(), headline);
    // The window is not shown in this test, so isVisible() would be false for its labels in any
    // case. isHidden() tells whether the label itself was hidden.
    EXPECT_EQ(window.MoreInfo()->isHidden(), !c.link);
    EXPECT_TRUE(window.CloseCmd()->isEnabled());
    EXPECT_TRUE(window.AutoCheckToggle()->isEnabled());
    if (*c.error) {
        EXPECT_EQ(window.InfoMsg()->text(), QString::fromLatin1(c.error));
        EXPECT_FALSE(window.InfoMsg()->isHidden());
        EXPECT_EQ(LastChecked(), QStringLiteral("2020-01-02")) << "a failed check keeps the date";
    } else {
        EXPECT_TRUE(window.InfoMsg()->isHidden());
        // A completed check stores the date even when there is nothing newer; the rows SameBuild
        // and OlderBuild come through here too.
        EXPECT_EQ(LastChecked(), Clock::Today().toString(Qt::ISODate));
    }
    if (c.link)
        EXPECT_EQ(window.MoreInfo()->Caption(), QStringLiteral("Download"));
    EXPECT_EQ(window.IsUpdateAvailable(), c.link);
    // Failures are reported in the window's own labels, so no message may appear for the failing
    // rows either.
    EXPECT_EQ(messages.Count(), 0);
}

constexpr const char* kUpdateUnable = "Unable to determine if an update is available.";
constexpr const char* kUpdateNewer = "A new release of Kalorvane is available.";

// Lines of a reply are parted by CR LF: with a line feed alone even 3020 is no valid build number.
// A blank before the equals sign spoils the reply, while the case of the key does not matter. The
// word error anywhere outweighs a valid newer build, and of an HTML page the title is shown. 70000
// is refused because sixteen bits end at 65535.
INSTANTIATE_TEST_SUITE_P(
    Replies, UpdateReply,
    ::testing::Values(
        ReplyCase{"NewerBuild", 200, "CurrentBuild=3020\r\nLatestVersion=7", kUpdateNewer, "", true},
        ReplyCase{"SameBuild", 200, "CurrentBuild=3016", "", "", false},
        ReplyCase{"OlderBuild", 200, "CurrentBuild=3001", "", "", false},
        ReplyCase{"KeyInSmallLetters", 200, "currentbuild=3020", kUpdateNewer, "", true},
        ReplyCase{"BuildNoNumber", 200, "CurrentBuild=abc", kUpdateUnable, "Error: Invalid build number: abc", false},
        ReplyCase{"BlankBeforeTheSign", 200, "CurrentBuild = 3020", kUpdateUnable, "Error: Invalid response", false},
        ReplyCase{"LinesJoinedByLineFeedAlone", 200, "CurrentBuild=3020\nLatestVersion=7", kUpdateUnable,
                  "Error: Invalid build number: ", false},
        ReplyCase{"TheWordErrorAnywhere", 200, "CurrentBuild=3020\r\nNote=no error here", kUpdateUnable,
                  "Error: Unspecified Error: error here", false},
        ReplyCase{"ErrorPage", 200,
                  "<html><head><title>Error 404 - Not Found</title></head><body>Gone</body></html>", kUpdateUnable,
                  "Error: Error 404 - Not Found", false},
        ReplyCase{"BuildBeyondSixteenBits", 200, "CurrentBuild=70000", kUpdateUnable, "Error: Invalid build number: 70000",
                  false},
        ReplyCase{"NotFound", 404, "", kUpdateUnable, "Error: Not Found [1091]", false}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

TEST_F(UpdateCheckTest, TheReplyFileIsFetchedUnderTheMachinesAddress)
{
    server.SetResponse(200, "OK", "CurrentBuild=3016");
    window.CheckForUpdate(10);
    // One check makes one request. The assertion also guards the next line, since first() needs a
    // list that is not empty.
    ASSERT_EQ(server.Requests().size(), 1);
    EXPECT_EQ(server.Requests().first().path, "/upd//CurrentVersion.TXT");
}

TEST_F(UpdateCheckTest, NoServerCannotConnect)
{
    // Port 0 lets the system pick a free port. Once the probe is closed nothing listens there, so
    // connecting to it fails.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    // Replaces the address stored by SetUp. The window already exists by now, so this takes effect
    // because the address is read when the check runs.
    SetMachineValue(settings, UpdateServiceFrm::kServiceUrl, QStringLiteral("http://127.0.0.1:%1/upd").arg(port));
    Win32API::SaveSetting(UpdateServiceFrm::kSection, UpdateServiceFrm::kLastChecked, QStringLiteral("2021-03-04"));
    window.CheckForUpdate(10);
    EXPECT_EQ(window.InfoTitle()->text(), QString::fromLatin1(kUpdateUnable));
    EXPECT_EQ(window.InfoMsg()->text(), QStringLiteral("Error: Cannot connect (2233) [1092]"));
    EXPECT_EQ(LastChecked(), QStringLiteral("2021-03-04"));
}

TEST_F(UpdateCheckTest, AReplyNamingAKeyTwiceIsNoReply)
{
    // Neither value wins when a key comes twice: both builds are newer than 3016, yet no update is
    // reported.
    server.SetResponse(200, "OK", "CurrentBuild=3020\r\nCurrentBuild=3021");
    window.CheckForUpdate(10);
    EXPECT_EQ(window.InfoTitle()->text(), QString::fromLatin1(kUpdateUnable));
    EXPECT_TRUE(window.InfoMsg()->text().startsWith(QStringLiteral("Error: Invalid response: ")))
        << window.InfoMsg()->text().toStdString();
    EXPECT_FALSE(window.IsUpdateAvailable());
}

TEST_F(UpdateCheckTest, AFailedCheckLeavesTheLastResult)
{
    server.SetResponse(200, "OK", "CurrentBuild=3020");
    window.CheckForUpdate(10);
    ASSERT_TRUE(window.IsUpdateAvailable());
    server.SetResponse(200, "OK", "CurrentBuild=abc");
    window.CheckForUpdate(10);
    // IsUpdateAvailable() tells the result of the last check that succeeded: 3020 set it and the
    // unreadable abc did not clear it. Code that asks after a failed check still gets the earlier
    // answer.
    EXPECT_TRUE(window.IsUpdateAvailable());
}

TEST_F(UpdateCheckTest, TheWindowChecksOnItsOwnAndTheUserClosesIt)
{
    server.SetResponse(200, "OK", "CurrentBuild=3020\r\nLatestVersion=7");
    window.show();
    // Showing the window is enough to start the check. The Close button becoming enabled is the
    // sign that it is over, and qWaitFor keeps the event loop running until then.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.CloseCmd()->isEnabled(); }, 10000));
    EXPECT_EQ(window.InfoTitle()->text(), QString::fromLatin1(kUpdateNewer));
    EXPECT_EQ(window.LatestVersion(), 7);
    TestSupport::SaveScreenshot(&window, QStringLiteral("UpdateServiceFrm"));

    QTest::mouseClick(window.AutoCheckToggle(), Qt::LeftButton);
    // The default passed is the opposite of what is expected, here and after the second click, so
    // a value that was not stored fails the test.
    EXPECT_TRUE(Win32API::GetBoolSetting(UpdateServiceFrm::kSection, UpdateServiceFrm::kAutoCheck, false));
    QTest::mouseClick(window.AutoCheckToggle(), Qt::LeftButton);
    EXPECT_FALSE(Win32API::GetBoolSetting(UpdateServiceFrm::kSection, UpdateServiceFrm::kAutoCheck, true));
    QTest::mouseClick(window.CloseCmd(), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(UpdateCheckTest, TheDownloadOpensTheDownloadPageAndRunsNothing)
{
    // Has to exist before the download starts, because the addresses opened are read from its
    // list.
    TestSupport::RecordingLauncher launcher;
    window.show();
    window.StartUpdateDownload();
    EXPECT_EQ(launcher.opened, QStringList{Win32API::ResolveLink(QStringLiteral("=DOWNLOAD"), true)});
    EXPECT_TRUE(launcher.opened.first().startsWith(QStringLiteral("https://")));
    EXPECT_TRUE(launcher.started.isEmpty());
    EXPECT_FALSE(window.isVisible());
}

TEST_F(UpdateCheckTest, CloseWithDelayUnloadsTheWindow)
{
    // Created with new because the window deletes itself after closing; an object on the stack
    // would be destroyed twice.
    auto* delayed = new UpdateServiceFrm;
    delayed->Timer()->stop();
    delayed->show();
    QPointer<UpdateServiceFrm> alive(delayed);
    delayed->CloseWithDelay(10.4f);
    // The delay is given as a float, but the timer holds a whole number: 10.4 becomes 10.
    EXPECT_EQ(delayed->CloseTimer()->interval(), 10);
    // QPointer turns null when its object is deleted, so this waits for the deletion and not just
    // for the window to vanish.
    ASSERT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 5000));
}

struct AddressCase {
    const char* name;
    const char* base;
    const char* file;
    const char* joined;
};

class FormatURL : public ::testing::TestWithParam<AddressCase> {};

TEST_P(FormatURL, JoinsWithOneSeparator)
{
    EXPECT_EQ(UpdateServiceFrm::FormatURL(QString::fromLatin1(GetParam().base), QString::fromLatin1(GetParam().file)),
              QString::fromLatin1(GetParam().joined));
}

// The base decides the separator: a backslash for a network folder, a slash for a web address.
// None is added after an empty base or after one that already ends in a slash.
INSTANTIATE_TEST_SUITE_P(
    Addresses, FormatURL,
    ::testing::Values(AddressCase{"NetworkFolder", "\\\\srv\\upd", "CurrentVersion.TXT", "\\\\srv\\upd\\CurrentVersion.TXT"},
                      AddressCase{"EmptyBase", "", "a", "a"},
                      AddressCase{"WebAddress", "https://u.example/x", "a", "https://u.example/x/a"},
                      AddressCase{"EndsInSlash", "https://u.example/x/", "a", "https://u.example/x/a"}),
    [](const ::testing::TestParamInfo<AddressCase>& info) { return std::string(info.param.name); });

// The settings pile up and none is taken back, so each step shows that the new one outranks those
// before it: default address, machine's address, LocalUpdate, TestUpdate.
TEST(UpdateBaseURL, FollowsTheSettingsInOrder)
{
    TestSupport::TempSettings settings;
    EXPECT_EQ(UpdateServiceFrm::GetUpdateBaseURL(), GlobalX::GetDownloadUrl());
    EXPECT_TRUE(GlobalX::GetDownloadUrl().startsWith(QStringLiteral("https://")));
    SetMachineValue(settings, UpdateServiceFrm::kServiceUrl, QStringLiteral("\\\\srv\\upd"));
    EXPECT_EQ(UpdateServiceFrm::GetUpdateBaseURL(), QStringLiteral("\\\\srv\\upd\\"));
    Win32API::SaveBoolSetting(QStringLiteral("Debug"), QStringLiteral("LocalUpdate"), true);
    EXPECT_EQ(UpdateServiceFrm::GetUpdateBaseURL(), GlobalX::GetLatestBuildUrl());
    Win32API::SaveBoolSetting(QStringLiteral("Debug"), QStringLiteral("TestUpdate"), true);
    EXPECT_EQ(UpdateServiceFrm::GetUpdateBaseURL(), GlobalX::GetDownloadUrl() + QStringLiteral("/Test"));
}

TEST(UpdateAutomaticCheck, IsDueWhenOnAndAWeekHasPassed)
{
    TestSupport::TempSettings settings;
    EXPECT_FALSE(UpdateServiceFrm::IsAutomaticCheckDue()) << "off unless the user asks for it";
    Win32API::SaveBoolSetting(UpdateServiceFrm::kSection, UpdateServiceFrm::kAutoCheck, true);
    EXPECT_TRUE(UpdateServiceFrm::IsAutomaticCheckDue()) << "never checked";
    // The limit is more than seven days: a check exactly 7 days old is not due yet, one 8 days old
    // is.
    Win32API::SaveSetting(UpdateServiceFrm::kSection, UpdateServiceFrm::kLastChecked, Clock::Today().addDays(-7));
    EXPECT_FALSE(UpdateServiceFrm::IsAutomaticCheckDue());
    Win32API::SaveSetting(UpdateServiceFrm::kSection, UpdateServiceFrm::kLastChecked, Clock::Today().addDays(-8));
    EXPECT_TRUE(UpdateServiceFrm::IsAutomaticCheckDue());
}

TEST(CheckForUpdatesFrmTest, KeepsTheChoiceAndChecksNow)
{
    TestSupport::TempSettings settings;
    InetTransfer::SetPlainLoopbackAllowed(true);
    TestSupport::LoopbackHttpServer server;
    // Build 1 is not newer than the running build, which this test does not set, so the up-to-date
    // headline is expected.
    server.SetResponse(200, "OK", "CurrentBuild=1");
    SetMachineValue(settings, UpdateServiceFrm::kServiceUrl, server.Address(QStringLiteral("/upd")));
    CheckForUpdatesFrm dialog;
    dialog.show();
    TestSupport::SaveScreenshot(&dialog, QStringLiteral("CheckForUpdatesFrm"));
    QTest::mouseClick(dialog.AutoCheckToggle(), Qt::LeftButton);
    EXPECT_TRUE(Win32API::GetBoolSetting(UpdateServiceFrm::kSection, UpdateServiceFrm::kAutoCheck, false));
    QString shownHeadline;
    // Must be arranged before the button is clicked, as the click returns only after the update
    // window is closed. The headline is copied out because the window may be gone by then.
    TestSupport::WhenShown<UpdateServiceFrm>([&](UpdateServiceFrm& update) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return update.CloseCmd()->isEnabled(); }, 10000));
        shownHeadline = update.InfoTitle()->text();
        QTest::mouseClick(update.CloseCmd(), Qt::LeftButton);
    });
    QTest::mouseClick(dialog.CheckNowCmd(), Qt::LeftButton);
    EXPECT_EQ(shownHeadline, kUpToDate);
    EXPECT_FALSE(dialog.isVisible());
    // There is no fixture here to turn the switch off, so the test does it itself.
    InetTransfer::SetPlainLoopbackAllowed(false);
}

}  // namespace
