#include "core/GlobalX.h"
#include "core/InetTransfer.h"
#include "core/ProductAddresses.h"
#include "core/RegisterUserModule.h"
#include "core/ReportErrorFrm.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

using TestSupport::LoopbackHttpServer;

namespace {
const QString kPagePath = QStringLiteral("/_vti_bin/shtml.dll/app/logerror.htm");

QLineEdit* Box(ReportErrorFrm& form, const char* name) { return form.findChild<QLineEdit*>(QString::fromLatin1(name)); }
QPushButton* Button(ReportErrorFrm& form, const char* name)
{
    return form.findChild<QPushButton*>(QString::fromLatin1(name));
}

// The fields of a form-encoded body, decoded.
QList<QPair<QString, QString>> Fields(const QByteArray& body)
{
    QList<QPair<QString, QString>> fields;
    for (const QByteArray& pair : body.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        fields.append({QUrl::fromPercentEncoding(pair.left(eq)), QUrl::fromPercentEncoding(pair.mid(eq + 1))});
    }
    return fields;
}
}  // namespace

class ReportErrorFrmTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        WER::SetInstanceId(QStringLiteral("{1B4E28BA-2FA1-11D2-883F-0016D3CCA427}"));
        StoreDetails(QString(), QString(), QString(), QString());
        // Stored empty, so nothing a test forgets to point at loopback leaves the machine.
        RegisterUserModule::SaveErrorReportAddress(QString());
        InetTransfer::SetPlainLoopbackAllowed(false);
    }
    void TearDown() override
    {
        InetTransfer::SetPlainLoopbackAllowed(false);
        RegisterUserModule::SaveErrorReportAddress(QString());
        WER::SetInstanceId(QString());
        TestSupport::ResetRuntime();
    }
    static void StoreDetails(const QString& name, const QString& email, const QString& phone, const QString& org)
    {
        RegisterUserModule::SaveErrorReportingName(name);
        RegisterUserModule::SaveErrorReportingEmail(email);
        RegisterUserModule::SaveErrorReportingTelephone(phone);
        RegisterUserModule::SaveErrorReportingOrganisation(org);
    }
    // The loopback server reached over plain http: a test-only seam, since a
    // test server has no certificate.
    void UseLoopback(LoopbackHttpServer& server)
    {
        InetTransfer::SetPlainLoopbackAllowed(true);
        RegisterUserModule::SaveErrorReportAddress(server.Address(kPagePath));
    }
    ScriptedMessages messages;  // an unexpected question fails the test
};

TEST_F(ReportErrorFrmTest, YesNeedsBothANameAndAnEmailAddress)
{
    ReportErrorFrm form;
    EXPECT_FALSE(Button(form, "YesCmd")->isEnabled()) << "nothing stored";
    Box(form, "NameBox")->setText(QStringLiteral("Ann Lee"));
    EXPECT_FALSE(Button(form, "YesCmd")->isEnabled());
    Box(form, "EmailBox")->setText(QStringLiteral("ann@example.org"));
    EXPECT_TRUE(Button(form, "YesCmd")->isEnabled());
    Box(form, "NameBox")->clear();
    EXPECT_FALSE(Button(form, "YesCmd")->isEnabled());
}

TEST_F(ReportErrorFrmTest, TheWindowShowsItsTextsAndTheStoredDetails)
{
    StoreDetails(QStringLiteral("Ann Lee"), QStringLiteral("ann@example.org"), QStringLiteral("555 0100"),
                 QStringLiteral("Hospital kitchen"));
    ReportErrorFrm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Kalorvane Error Reporting"));
    EXPECT_EQ(Box(form, "NameBox")->text(), QStringLiteral("Ann Lee"));
    EXPECT_EQ(Box(form, "EmailBox")->text(), QStringLiteral("ann@example.org"));
    EXPECT_EQ(Box(form, "TelephoneBox")->text(), QStringLiteral("555 0100"));
    EXPECT_EQ(Box(form, "OrgBox")->text(), QStringLiteral("Hospital kitchen"));
    EXPECT_TRUE(Button(form, "YesCmd")->isEnabled());
    form.show();
    TestSupport::SaveScreenshot(&form, QStringLiteral("ReportErrorFrm"));
}

TEST_F(ReportErrorFrmTest, ReportTextLines)
{
    StoreDetails(QStringLiteral("Ann"), QStringLiteral("ann@example.org"), QStringLiteral("555"), QStringLiteral("Org"));
    const QString report = RegisterUserModule::BuildErrorReportText();
    const QStringList lines = report.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0], QString());
    EXPECT_EQ(lines[1], QStringLiteral("User:Ann"));
    EXPECT_EQ(lines[2], QStringLiteral("Email:ann@example.org"));
    EXPECT_EQ(lines[3], QStringLiteral("Telephone:555"));
    EXPECT_EQ(lines[4], QStringLiteral("Organisation:Org"));
    EXPECT_EQ(lines[5], QStringLiteral("Application: kalorvane"));
    EXPECT_EQ(lines[6], QStringLiteral("Version: %1.%2.%3")
                            .arg(GlobalX::GetVersionMajor())
                            .arg(GlobalX::GetVersionMinor())
                            .arg(GlobalX::GetVersionRevision()));
    EXPECT_EQ(lines[7], QStringLiteral("InstanceId: {1B4E28BA-2FA1-11D2-883F-0016D3CCA427}"));
    EXPECT_TRUE(lines[8].startsWith(QStringLiteral("Date Created: ")));
    EXPECT_EQ(RegisterUserModule::BuildRegistrationText(), QStringLiteral("Registration:Ann [ann@example.org]"));
}

TEST_F(ReportErrorFrmTest, UploadBodyIsFormEncodedSoDetailsCannotAddFields)
{
    StoreDetails(QStringLiteral("Tom & Jerry=1&Admin=yes"), QStringLiteral("t+j@example.org"), QString(), QString());
    const QString registration = RegisterUserModule::BuildRegistrationText();
    const QString report = RegisterUserModule::BuildErrorReportText();
    const QByteArray body = RegisterUserModule::BuildUploadBody(registration, report);

    EXPECT_TRUE(body.startsWith("VTI-GROUP=0&Error=Registration%3ATom%20%26%20Jerry%3D1%26Admin%3Dyes%20%5Bt%2Bj%40"));
    const auto fields = Fields(body);
    ASSERT_EQ(fields.size(), 3);
    EXPECT_EQ(fields[0], qMakePair(QStringLiteral("VTI-GROUP"), QStringLiteral("0")));
    EXPECT_EQ(fields[1], qMakePair(QStringLiteral("Error"),
                                   QStringLiteral("Registration:Tom & Jerry=1&Admin=yes [t+j@example.org]")));
    EXPECT_EQ(fields[2], qMakePair(QStringLiteral("Name"), report));
}

TEST_F(ReportErrorFrmTest, OnlyHttpsAddressesAreReached)
{
    struct Case {
        const char* address;
        bool allowed;
        bool allowedWithLoopbackSeam;
    };
    const Case cases[] = {
        {"https://errors.example.org/_vti_bin/shtml.dll/app/logerror.htm", true, true},
        {"HTTPS://errors.example.org/x", true, true},
        {"http://errors.example.org/_vti_bin/shtml.dll/app/logerror.htm", false, false},
        {"http://127.0.0.1:8080/x", false, true},
        {"http://localhost/x", false, true},
        {"ftp://127.0.0.1/x", false, false},
        {"https:///nohost", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        const QUrl url(QString::fromLatin1(c.address));
        InetTransfer::SetPlainLoopbackAllowed(false);
        EXPECT_EQ(InetTransfer::IsAllowedAddress(url), c.allowed) << c.address;
        InetTransfer::SetPlainLoopbackAllowed(true);
        EXPECT_EQ(InetTransfer::IsAllowedAddress(url), c.allowedWithLoopbackSeam) << c.address;
    }
}

TEST_F(ReportErrorFrmTest, TheAddressIsTheMakersHttpsPageUntilOneIsStored)
{
    RegisterUserModule::ResetErrorReportAddress();
    EXPECT_EQ(RegisterUserModule::GetErrorReportAddress(), ProductAddresses::MakerHome() + kPagePath);
    EXPECT_TRUE(InetTransfer::IsAllowedAddress(QUrl(RegisterUserModule::GetErrorReportAddress())));
    RegisterUserModule::SaveErrorReportAddress(QStringLiteral("https://errors.example.org/log"));
    EXPECT_EQ(RegisterUserModule::GetErrorReportAddress(), QStringLiteral("https://errors.example.org/log"));
    RegisterUserModule::SaveErrorReportAddress(QString());
    EXPECT_EQ(RegisterUserModule::GetErrorReportAddress(), QString()) << "stored empty: nothing is sent";
}

TEST_F(ReportErrorFrmTest, APlainHttpAddressIsRefusedBeforeAnythingIsSent)
{
    LoopbackHttpServer server;
    RegisterUserModule::SaveErrorReportAddress(server.Address(kPagePath));
    StoreDetails(QStringLiteral("Ann"), QStringLiteral("ann@example.org"), QString(), QString());
    InetTransfer transfer;
    RegisterUserModule::SendErrorReport(transfer);
    EXPECT_EQ(transfer.ResponseCode(), InetTransfer::kRefused);
    EXPECT_TRUE(transfer.ResponseText().contains(QStringLiteral("https")));
    EXPECT_TRUE(server.Requests().isEmpty());

    RegisterUserModule::SaveErrorReportAddress(QString());
    RegisterUserModule::SendErrorReport(transfer);
    EXPECT_EQ(transfer.ResponseCode(), InetTransfer::kRefused) << "no address set";
}

TEST_F(ReportErrorFrmTest, YesPostsTheDetailsOnceAndClosesTheWindow)
{
    LoopbackHttpServer server;
    UseLoopback(server);
    {
        ReportErrorFrm form;
        Box(form, "NameBox")->setText(QStringLiteral("Ann Lee"));
        Box(form, "EmailBox")->setText(QStringLiteral("ann@example.org"));
        Box(form, "TelephoneBox")->setText(QStringLiteral("555 0100"));
        Box(form, "OrgBox")->setText(QStringLiteral("Hospital kitchen"));
        form.show();
        Button(form, "YesCmd")->click();

        ASSERT_EQ(server.Requests().size(), 1) << "one post, no test post after it";
        const LoopbackHttpServer::Request& request = server.Requests().first();
        EXPECT_EQ(request.method, QByteArray("POST"));
        EXPECT_EQ(request.path, kPagePath.toLatin1());
        EXPECT_EQ(request.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
        const auto fields = Fields(request.body);
        ASSERT_EQ(fields.size(), 3);
        EXPECT_EQ(fields[1].second, QStringLiteral("Registration:Ann Lee [ann@example.org]"));
        EXPECT_TRUE(fields[2].second.startsWith(QStringLiteral("\r\nUser:Ann Lee\r\nEmail:ann@example.org\r\n"
                                                               "Telephone:555 0100\r\nOrganisation:Hospital kitchen\r\n")));

        ASSERT_EQ(messages.Count(), 1);
        EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Your details have been sent."));
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(GlobalX::HourglassCount(), 0);
    }
    ReportErrorFrm again;
    EXPECT_EQ(Box(again, "NameBox")->text(), QStringLiteral("Ann Lee"));
    EXPECT_EQ(Box(again, "TelephoneBox")->text(), QStringLiteral("555 0100"));
    EXPECT_EQ(Box(again, "OrgBox")->text(), QStringLiteral("Hospital kitchen"));
}

TEST_F(ReportErrorFrmTest, AFailedUploadShowsTheAnswerAndKeepsTheWindowOpen)
{
    LoopbackHttpServer server;
    server.SetResponse(500, "Internal Server Error", "down for maintenance");
    UseLoopback(server);
    StoreDetails(QStringLiteral("Ann"), QStringLiteral("ann@example.org"), QString(), QString());
    ReportErrorFrm form;
    form.show();
    Button(form, "YesCmd")->click();

    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Unable to send details."));
    EXPECT_TRUE(messages.Last().explanation.startsWith(QStringLiteral("Error: ")));
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(Button(form, "YesCmd")->isEnabled());
    EXPECT_TRUE(Button(form, "NoCmd")->isEnabled());
    EXPECT_EQ(GlobalX::HourglassCount(), 0);
    TestSupport::SaveScreenshot(&form, QStringLiteral("ReportErrorFrm_AfterFailure"));
}

TEST_F(ReportErrorFrmTest, NoClosesTheWindowWithoutSending)
{
    ReportErrorFrm form;
    form.show();
    Button(form, "NoCmd")->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(messages.Count(), 0);
}
