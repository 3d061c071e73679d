// The update checks of the start-up: before the main window only where the
// machine asks for it, and once it shows when the user checks
// automatically, both against an update service of the test's own.

#include "core/Clock.h"
#include "core/GlobalX.h"
#include "core/InetTransfer.h"
#include "core/SettingsStore.h"
#include "core/Win32API.h"
#include "help/UpdateServiceFrm.h"
#include "shell/MainWin.h"
#include "shell/Startup.h"
#include "support/LoopbackHttpServer.h"
#include "support/ModalWindows.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class UpdateAtStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test server is reached over plain HTTP on this machine. The permission is a static
        // switch that outlives the test, so TearDown withdraws it.
        InetTransfer::SetPlainLoopbackAllowed(true);
        SetMachine(UpdateServiceFrm::kServiceUrl, server.Address(QStringLiteral("/upd")));
    }
    void TearDown() override { InetTransfer::SetPlainLoopbackAllowed(false); }

    void SetMachine(const QString& name, const QString& value)
    {
        // The settings folder may not exist yet. QSettings writes the file at the latest when it
        // is destroyed, at the end of this call, so the program finds the value afterwards, under
        // Kalorvane, the major version and the name joined by slashes.
        QDir().mkpath(QFileInfo(settings.MachineFile()).absolutePath());
        QSettings machine(settings.MachineFile(), QSettings::IniFormat);
        machine.setValue(QStringLiteral("Kalorvane/%1/%2").arg(GlobalX::GetVersionMajor()).arg(name), value);
    }

    TestSupport::TempSettings settings;
    TestSupport::LoopbackHttpServer server;
    ScriptedMessages messages;
};

// A build no release of this program reaches.
constexpr const char* kFarNewer = "CurrentBuild=32000";

TEST_F(UpdateAtStartTest, BeforeTheMainWindowOnlyWhereTheMachineAsks)
{
    // A newer release is on offer from the start, so the empty request list below shows that the
    // check was not made, rather than that it found nothing.
    server.SetResponse(200, "OK", kFarNewer);
    EXPECT_TRUE(MainModule::CheckForUpdateBeforeStart());
    EXPECT_TRUE(server.Requests().isEmpty()) << "no check unless the machine asks for it";

    SetMachine(QStringLiteral("UpdateServiceMode"), QStringLiteral("1"));
    // Answers are queued before the call that asks: No makes the check return false, and the Yes
    // queued further down makes it return true.
    messages.Answer(GlobalX::MsgResult::No);
    EXPECT_FALSE(MainModule::CheckForUpdateBeforeStart());
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("A new release of Kalorvane is available."));
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().explanation), QStringLiteral("Start Kalorvane anyway?"));
    messages.Answer(GlobalX::MsgResult::Yes);
    EXPECT_TRUE(MainModule::CheckForUpdateBeforeStart());

    server.SetResponse(200, "OK", "CurrentBuild=0");
    messages.Clear();
    EXPECT_TRUE(MainModule::CheckForUpdateBeforeStart());
    EXPECT_EQ(messages.Count(), 0) << "up to date: nothing to ask";
    // The first call made no request; the calls answered No and Yes and the up-to-date one made
    // one each: 0 + 1 + 1 + 1 = 3.
    EXPECT_EQ(server.Requests().size(), 3);
}

TEST_F(UpdateAtStartTest, TheAutomaticCheckShowsTheWindowOnlyForANewerRelease)
{
    MainWin window;
    server.SetResponse(200, "OK", kFarNewer);
    MainModule::CheckForUpdatesAutomatically(window);
    EXPECT_TRUE(server.Requests().isEmpty()) << "the user has not asked for it";

    Win32API::SaveBoolSetting(UpdateServiceFrm::kSection, UpdateServiceFrm::kAutoCheck, true);
    // Filled by the handler while the window is up; if no window shows, it stays empty and the
    // comparison after the call fails. The handler is set before the call because the call itself
    // shows the window.
    QString headline;
    TestSupport::WhenShown<UpdateServiceFrm>([&](UpdateServiceFrm& shown) {
        headline = shown.InfoTitle()->text();
        EXPECT_EQ(shown.parentWidget(), &window);
        QTest::mouseClick(shown.CloseCmd(), Qt::LeftButton);
    });
    MainModule::CheckForUpdatesAutomatically(window);
    EXPECT_EQ(headline, QStringLiteral("A new release of Kalorvane is available."));
    EXPECT_EQ(server.Requests().size(), 1);
    EXPECT_EQ(Win32API::GetSetting(UpdateServiceFrm::kSection, UpdateServiceFrm::kLastChecked, QString()),
              Clock::Today().toString(Qt::ISODate));

    MainModule::CheckForUpdatesAutomatically(window);
    EXPECT_EQ(server.Requests().size(), 1) << "checked today: not due for a week";

    // Eight days back is past the week between checks, so the next call is due. The request count
    // going from 1 to 2 proves that the check was made, so the absence of a window then means up
    // to date, not skipped.
    Win32API::SaveSetting(UpdateServiceFrm::kSection, UpdateServiceFrm::kLastChecked, Clock::Today().addDays(-8));
    server.SetResponse(200, "OK", "CurrentBuild=0");
    MainModule::CheckForUpdatesAutomatically(window);
    EXPECT_EQ(server.Requests().size(), 2);
    EXPECT_TRUE(window.findChildren<UpdateServiceFrm*>().isEmpty()) << "up to date: no window stays";
    EXPECT_EQ(messages.Count(), 0);
}

}  // namespace
