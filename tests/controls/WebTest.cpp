#include "controls/Web.h"
#include "support/RecordingLauncher.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

// The launcher is declared before the widgets, so it is in place before the control is made and is
// destroyed after it. Addresses for the desktop are recorded there in opened.
class WebTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        host.resize(400, 300);
        web->Move(0, 0, 6000, 4500);
        host.show();
        // The signal passes both strings by reference. The list stores its own copies, which stay
        // valid after the handler returns.
        QObject::connect(web, &Web::WebCommand, [this](QString& command, QString& args) {
            commands << QStringList({command, args});
        });
        folder = TestSupport::TempFolder() + QStringLiteral("/web");
        QDir().mkpath(folder);
    }

    // Returns the full path, ready for Navigate2. The file object closes when the function ends,
    // so the content is on disk before the caller opens the page.
    QString WritePage(const QString& name, const QString& html)
    {
        QFile file(folder + QLatin1Char('/') + name);
        file.open(QIODevice::WriteOnly);
        file.write(html.toUtf8());
        return file.fileName();
    }
    QString Shown() const { return web->Browser()->toPlainText(); }

    TestSupport::RecordingLauncher launcher;
    QWidget host;
    Web* web = new Web(&host);
    QList<QStringList> commands;
    QString folder;
};

}  // namespace

TEST_F(WebTest, CommandLinksRaiseTheCommandAndNavigateNowhere)
{
    web->Navigate2(WritePage(QStringLiteral("start.html"), QStringLiteral("<p>Welcome</p>")));
    const struct {
        const char* link;
        const char* command;
        const char* args;
    } cases[] = {
        {"kv://goto/start", "goto", "start"},
        {"KV://Goto/a/b", "Goto", "a/b"},
        {"kv://refresh", "refresh", ""},
        {"kv://refresh/", "refresh", ""},
        {"kv://", "", ""},
        {"kv://find/apple%20pie", "find", "apple pie"},
    };
    for (const auto& c : cases) {
        // Emptied on each pass so that the size check counts the signals of this link alone.
        commands.clear();
        web->FollowLink(QString::fromLatin1(c.link));
        ASSERT_EQ(commands.size(), 1) << c.link;
        EXPECT_EQ(commands[0], QStringList({QString::fromLatin1(c.command), QString::fromLatin1(c.args)})) << c.link;
        EXPECT_EQ(Shown(), QStringLiteral("Welcome")) << c.link;
    }
    EXPECT_TRUE(launcher.opened.isEmpty());
}

// QUrl turns the host part of an address into lower case, which would make "Goto" arrive as
// "goto". A real click is needed here because FollowLink is given the text directly and does not
// pass through the browser's own link handling.
TEST_F(WebTest, AClickOnACommandLinkKeepsTheCaseThePageWrote)
{
    web->SetInnerHTML(QStringLiteral("<p><a href=\"KV://Goto/Start\">Go to the start</a></p>"));
    // Lets waiting events run, so the text is laid out before its position is asked for.
    QTest::qWait(0);
    // The cursor stands at the start of the text; 20 pixels to its right is inside the link's
    // words.
    const QPoint at = web->Browser()->cursorRect(web->Browser()->textCursor()).center() + QPoint(20, 0);
    QTest::mouseClick(web->Browser()->viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(commands.size(), 1);
    EXPECT_EQ(commands[0], QStringList({QStringLiteral("Goto"), QStringLiteral("Start")}));
}

// Once a list is set, commands outside it are dropped without a signal. Names are compared
// ignoring case, but the host receives the spelling of the link, so it must not compare by exact
// case itself. Without a list, as in the tests above, commands pass unfiltered.
TEST_F(WebTest, OnlyTheCommandsTheHostKnowsArePassedOn)
{
    web->SetKnownCommands({QStringLiteral("goto")});
    web->FollowLink(QStringLiteral("kv://delete/everything"));
    web->FollowLink(QStringLiteral("kv://GOTO/start"));
    ASSERT_EQ(commands.size(), 1);
    EXPECT_EQ(commands[0][0], QStringLiteral("GOTO"));
}

// http and https addresses leave the control whether they come from a link or from Navigate2, and
// the page on view stays as it was.
TEST_F(WebTest, WebAddressesGoToTheDesktopBrowser)
{
    web->SetInnerHTML(QStringLiteral("<p>Help</p>"));
    web->FollowLink(QStringLiteral("https://example.org/help"));
    web->Navigate2(QStringLiteral("http://example.org/"));
    EXPECT_EQ(launcher.opened, QStringList({QStringLiteral("https://example.org/help"), QStringLiteral("http://example.org/")}));
    EXPECT_EQ(Shown(), QStringLiteral("Help"));
    EXPECT_TRUE(commands.isEmpty());
}

TEST_F(WebTest, AMissingPageShowsTheAddressAskedFor)
{
    // This file exists, but its text is that of an error page, and the control treats it like a
    // missing one. Both cases end in the same message with the address that was asked for.
    const QString page = WritePage(QStringLiteral("gone.html"), QStringLiteral("<h1>404 THE PAGE cannot be found</h1>"));
    web->Navigate2(page);
    EXPECT_EQ(Shown(), QStringLiteral("Page not found: ") + page);
    const QString missing = folder + QStringLiteral("/nothing.html");
    web->Navigate2(missing);
    EXPECT_EQ(Shown(), QStringLiteral("Page not found: ") + missing);
}

TEST_F(WebTest, OrdinaryLinksShowTheNextPageAndScriptsNeverRun)
{
    WritePage(QStringLiteral("next.html"), QStringLiteral("<p>Second page</p><script>document.write('ran')</script>"));
    web->Navigate2(WritePage(QStringLiteral("first.html"), QStringLiteral("<a href=\"next.html\">next</a>")));
    // The relative address is resolved against the folder of the page on view, so first.html has
    // to be opened before this.
    web->FollowLink(QStringLiteral("next.html"));
    EXPECT_TRUE(Shown().startsWith(QStringLiteral("Second page")));
    // The word also occurs in the script's source, so this shows both that the script did not run
    // and that its text was not displayed.
    EXPECT_FALSE(Shown().contains(QStringLiteral("ran")));
    EXPECT_TRUE(commands.isEmpty());
    TestSupport::SaveScreenshot(&host, QStringLiteral("Web"));
    web->Navigate2(QStringLiteral("about:blank"));
    EXPECT_EQ(Shown(), QString());
}

// The link produces two results: the FILEDOWNLOAD command with empty arguments for the host, and
// one address for the launcher.
TEST_F(WebTest, ALinkToAFileThatIsNoPageIsADownload)
{
    web->Navigate2(WritePage(QStringLiteral("list.html"), QStringLiteral("<p>Files</p>")));
    WritePage(QStringLiteral("table.pdf"), QStringLiteral("%PDF"));
    web->FollowLink(QStringLiteral("table.pdf"));
    ASSERT_EQ(commands.size(), 1);
    EXPECT_EQ(commands[0], QStringList({QStringLiteral("FILEDOWNLOAD"), QString()}));
    EXPECT_EQ(launcher.opened.size(), 1);
}
