#pragma once
// The contact details a user leaves for hearing about a fix after a run that
// did not end properly, and the upload of those details with a short error
// report to the maker's error-log page.
//
// The details live in the per-user store of application settings under the
// title with version ("Kalorvane 7"), section "ErrorReporting". The page's
// address is a setting of that section too ("UploadAddress"), the maker's
// error-log page until one is stored; it must be an https address, and
// nothing is sent while it is stored empty.

#include <QByteArray>
#include <QString>

class InetTransfer;

namespace RegisterUserModule {

QString GetErrorReportingName();
QString GetErrorReportingEmail();
QString GetErrorReportingTelephone();
QString GetErrorReportingOrganisation();
void SaveErrorReportingName(const QString& text);
void SaveErrorReportingEmail(const QString& text);
void SaveErrorReportingTelephone(const QString& text);
void SaveErrorReportingOrganisation(const QString& text);

QString GetErrorReportAddress();
void SaveErrorReportAddress(const QString& address);
// Back to the maker's error-log page.
void ResetErrorReportAddress();

// CR LF, then the lines "User:", "Email:", "Telephone:", "Organisation:",
// "Application: ", "Version: ", "InstanceId: " and "Date Created: ".
QString BuildErrorReportText();
// "Registration:<name> [<email>]".
QString BuildRegistrationText();
// "VTI-GROUP=0&Error=<registration>&Name=<report>", each value form-encoded
// so that nothing in the user's details can add or change a field.
QByteArray BuildUploadBody(const QString& registration, const QString& report);

// Posts the upload body to the error-log page and waits for the answer; the
// transfer holds the response code (0 for success) and text.
void SendErrorReport(InetTransfer& transfer);

}  // namespace RegisterUserModule
