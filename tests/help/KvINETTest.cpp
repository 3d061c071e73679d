// The HTTP request wrapper against a server of the test's own on the
// loopback interface, and the reading of a status line.

#include "core/InetTransfer.h"
#include "help/KvINET.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempSettings.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// One header block and what should be read from it. The name ends the test's name, so it must be
// unique and without blanks.
struct StatusLineCase {
    const char* name;
    const char* headers;
    int status;
    const char* text;
};

class ParseStatusLine : public ::testing::TestWithParam<StatusLineCase> {};

TEST_P(ParseStatusLine, GivesTheCodeAndItsText)
{
    // Starts at -1 so that the cases expecting 0 prove that the parser sets the code and does not
    // just leave it alone.
    int16_t status = -1;
    QString text;
    Internet::ParseStatusLine(QString::fromLatin1(GetParam().headers), status, text);
    EXPECT_EQ(status, GetParam().status);
    EXPECT_EQ(text, QString::fromLatin1(GetParam().text));
}

// The line is cut at single blanks: the second word is the code and the rest, blanks included, is
// the text. So 500 followed by two blanks keeps one of them in front of Server. 99999 is above
// 32767, the most an int16_t holds, and is treated like a code that is no number. Empty and blank
// input share one message.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseStatusLine,
    ::testing::Values(StatusLineCase{"NotFound", "HTTP/1.1 404 Not Found", 404, "Not Found"},
                      StatusLineCase{"CodeThatIsNoNumber", "HTTP/1.1 OK Fine", 0, "Unknown status code: HTTP/1.1 OK Fine"},
                      StatusLineCase{"NoHeaders", "", 0, "Unknown status -121"},
                      StatusLineCase{"BlanksOnly", "   ", 0, "Unknown status -121"},
                      StatusLineCase{"OnlyTheFirstLine", "HTTP/1.1 200 OK\r\nContent-Length: 0", 200, "OK"},
                      StatusLineCase{"EmptyReason", "HTTP/1.1 204 ", 204, ""},
                      StatusLineCase{"TwoBlanksKeepAnEmptyWord", "HTTP/1.1 500  Server  Error", 500, " Server  Error"},
                      StatusLineCase{"CodeBeyondSixteenBits", "HTTP/1.1 99999 Big", 0,
                                     "Unknown status code: HTTP/1.1 99999 Big"}),
    [](const ::testing::TestParamInfo<StatusLineCase>& info) { return std::string(info.param.name); });

class KvINETTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The permission is static and would carry over into other tests, so TearDown takes it
        // back, which GoogleTest runs even after a failed assertion.
        InetTransfer::SetPlainLoopbackAllowed(true);
        inet.Init(&control);
        // Comes after Init, since the limit is passed on to the attached control.
        inet.SetRequestTimeOut(10);
    }
    void TearDown() override { InetTransfer::SetPlainLoopbackAllowed(false); }

    TestSupport::TempSettings settings;
    TestSupport::LoopbackHttpServer server;
    // Declared before inet, so it is destroyed after the object that was given its address.
    InetTransfer control;
    KvINET inet;
};

TEST_F(KvINETTest, AnEmptyPageWithStatus200IsSuccess)
{
    server.SetResponse(200, "OK", "");
    EXPECT_EQ(inet.OpenURL(server.Address(QStringLiteral("/empty.txt"))), QString());
    // An empty result alone could also mean a failure; the error code of 0 tells the two apart.
    EXPECT_EQ(inet.ErrCode(), 0);
    EXPECT_EQ(inet.ErrMsg(), QString());
    EXPECT_EQ(inet.Status(), 200);
    EXPECT_EQ(inet.StatusMsg(), QString());
    ASSERT_EQ(server.Requests().size(), 1);
    EXPECT_EQ(server.Requests().first().method, "GET");
    EXPECT_EQ(server.Requests().first().path, "/empty.txt");
}

TEST_F(KvINETTest, NotFoundGivesTheStatusAndStillTheBody)
{
    server.SetResponse(404, "Not Found", "<html>gone</html>");
    // An error status still delivers the page, so callers must look at ErrCode and not at whether
    // the text is empty.
    EXPECT_EQ(inet.OpenURL(server.Address(QStringLiteral("/missing.txt"))), QStringLiteral("<html>gone</html>"));
    EXPECT_EQ(inet.Status(), 404);
    EXPECT_EQ(inet.ErrCode(), 1091);
    EXPECT_EQ(inet.ErrMsg(), QStringLiteral("Not Found"));
    EXPECT_EQ(inet.StatusMsg(), QStringLiteral("Not Found"));
    EXPECT_EQ(inet.GetHeader(QStringLiteral("content-type")), QStringLiteral("text/plain"));
}

TEST_F(KvINETTest, APortNothingListensOnCannotConnect)
{
    QTcpServer probe;
    // Port 0 lets the system pick a free port. Its number has to be read before close, after which
    // serverPort gives 0.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    EXPECT_EQ(inet.OpenURL(QStringLiteral("http://127.0.0.1:%1/CurrentVersion.TXT").arg(port)), QString());
    EXPECT_EQ(inet.ErrCode(), 1092);
    EXPECT_EQ(inet.ErrMsg(), QStringLiteral("Cannot connect (2233)"));
    // No answer came, so there is no HTTP status; 1092 marks this apart from the 1091 of an
    // answered request.
    EXPECT_EQ(inet.Status(), 0);
}

TEST_F(KvINETTest, ARequestStillRunningIsAbortedBeforeTheNextStarts)
{
    // A server that takes the request and never answers.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    server.SetResponse(200, "OK", "CurrentBuild=3020");
    KvINET second;
    // Both objects share one control, which is what makes their requests collide.
    second.Init(&control);
    QString secondBody;
    // Runs inside the first OpenURL, whose waiting keeps the event loop going. After 50 ms the
    // second request starts there, and it is complete before the first call returns.
    QTimer::singleShot(50, [&] { secondBody = second.OpenURL(server.Address(QStringLiteral("/CurrentVersion.TXT"))); });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(inet.OpenURL(QStringLiteral("http://127.0.0.1:%1/slow.txt").arg(silent.serverPort())), QString());
    // SetUp allows 10 seconds, so returning in under 9 means the request was aborted and did not
    // time out.
    EXPECT_LT(clock.elapsed(), 9000) << "the first request did not wait for its time limit";
    EXPECT_NE(inet.ErrCode(), 0);
    EXPECT_EQ(secondBody, QStringLiteral("CurrentBuild=3020"));
    EXPECT_EQ(second.ErrCode(), 0);
}

TEST_F(KvINETTest, PlainHttpBeyondTheLoopbackIsRefusedBeforeAnythingIsSent)
{
    // The permission given in SetUp covers the loopback only, so plain HTTP to another host is
    // refused with its own code.
    EXPECT_EQ(inet.OpenURL(QStringLiteral("http://updates.example.com/CurrentVersion.TXT")), QString());
    EXPECT_EQ(inet.ErrCode(), KvINET::kRefusedAddress);
    EXPECT_TRUE(inet.ErrMsg().endsWith(QStringLiteral("-132"))) << inet.ErrMsg().toStdString();
    EXPECT_TRUE(server.Requests().isEmpty());
}

TEST_F(KvINETTest, TheTimeLimitIsKeptInSeconds)
{
    inet.SetRequestTimeOut(5);
    EXPECT_EQ(inet.RequestTimeOut(), 5);
    // The wrapper counts in seconds and the control in milliseconds, so 5 arrives as 5000.
    EXPECT_EQ(control.TimeoutMs(), 5000);
}

TEST(KvINETWithoutControl, ReadingAHeaderSaysSo)
{
    KvINET inet;
    // Init was never called, so there is no control to ask. The call returns an empty text and
    // sets error 91.
    EXPECT_EQ(inet.GetHeader(QStringLiteral("Server")), QString());
    EXPECT_EQ(inet.ErrCode(), 91);
}

}  // namespace
