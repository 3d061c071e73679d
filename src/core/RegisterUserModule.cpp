#include "core/RegisterUserModule.h"

#include "core/GlobalX.h"
#include "core/InetTransfer.h"
#include "core/ProductAddresses.h"
#include "core/Switches.h"
#include "core/WER.h"

#include <QDateTime>
#include <QLocale>
#include <QSettings>
#include <QUrl>

namespace RegisterUserModule {

namespace {

const QString kSection = QStringLiteral("ErrorReporting/");
const QString kAddressKey = QStringLiteral("UploadAddress");
const QString kErrorLogPath = QStringLiteral("/_vti_bin/shtml.dll/app/logerror.htm");
using GlobalX::kCrLf;

// The per-user store of application settings, one per title and major version.
class Store {
public:
    Store()
        : m_settings(QSettings::IniFormat, QSettings::UserScope, GlobalX::GetTitleWithVersion(),
                     GlobalX::GetTitleWithVersion())
    {
    }
    QSettings* operator->() { return &m_settings; }

private:
    QSettings m_settings;
};

QString Read(const QString& key) { return Store()->value(kSection + key).toString(); }

void Save(const QString& key, const QString& text) { Store()->setValue(kSection + key, text); }

QByteArray FormValue(const QString& text) { return QUrl::toPercentEncoding(text); }

}  // namespace

QString GetErrorReportingName() { return Read(QStringLiteral("Name")); }
QString GetErrorReportingEmail() { return Read(QStringLiteral("Email")); }
QString GetErrorReportingTelephone() { return Read(QStringLiteral("Telephone")); }
QString GetErrorReportingOrganisation() { return Read(QStringLiteral("Organisation")); }
void SaveErrorReportingName(const QString& text) { Save(QStringLiteral("Name"), text); }
void SaveErrorReportingEmail(const QString& text) { Save(QStringLiteral("Email"), text); }
void SaveErrorReportingTelephone(const QString& text) { Save(QStringLiteral("Telephone"), text); }
void SaveErrorReportingOrganisation(const QString& text) { Save(QStringLiteral("Organisation"), text); }

QString GetErrorReportAddress()
{
    Store store;
    if (!store->contains(kSection + kAddressKey))
        return ProductAddresses::MakerHome() + kErrorLogPath;
    return store->value(kSection + kAddressKey).toString();
}

void SaveErrorReportAddress(const QString& address) { Save(kAddressKey, address); }

void ResetErrorReportAddress() { Store()->remove(kSection + kAddressKey); }

QString BuildErrorReportText()
{
    const QString version = GlobalX::FormatAt(QStringLiteral("@.@.@"), GlobalX::GetVersionMajor(),
                                              GlobalX::GetVersionMinor(), GlobalX::GetVersionRevision());
    return kCrLf + QStringLiteral("User:") + GetErrorReportingName() + kCrLf
        + QStringLiteral("Email:") + GetErrorReportingEmail() + kCrLf
        + QStringLiteral("Telephone:") + GetErrorReportingTelephone() + kCrLf
        + QStringLiteral("Organisation:") + GetErrorReportingOrganisation() + kCrLf
        + QStringLiteral("Application: ") + ExecutableName() + kCrLf
        + QStringLiteral("Version: ") + version + kCrLf
        + QStringLiteral("InstanceId: ") + WER::InstanceId() + kCrLf
        + QStringLiteral("Date Created: ") + QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
}

QString BuildRegistrationText()
{
    return GlobalX::FormatAt(QStringLiteral("Registration:@ [@]"), GetErrorReportingName(), GetErrorReportingEmail());
}

QByteArray BuildUploadBody(const QString& registration, const QString& report)
{
    return QByteArrayLiteral("VTI-GROUP=0") + QByteArrayLiteral("&Error=") + FormValue(registration)
        + QByteArrayLiteral("&Name=") + FormValue(report);
}

void SendErrorReport(InetTransfer& transfer)
{
    const QString registration = BuildRegistrationText();
    transfer.PostForm(GetErrorReportAddress(), BuildUploadBody(registration, BuildErrorReportText()));
}

}  // namespace RegisterUserModule
