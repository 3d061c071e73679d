/*
 * Fetches a small text reply, judges it and shows the verdict in a dialog. The constructor starts
 * a timer whose tick runs CheckForUpdate; that calls GetUpdateInfo for the transfer, which passes
 * the body to JudgeReply. Only a successful verdict reaches the stored result, and CheckForUpdate
 * then sets the labels, link and buttons from it. The static functions for addresses and due dates
 * read settings and need no window.
 */
#include "help/UpdateServiceFrm.h"

#include "controls/HyperLink.h"
#include "core/Clock.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/INIFile.h"
#include "core/InetTransfer.h"
#include "core/KvError.h"
#include "core/Rounding.h"
#include "core/Switches.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "help/HelpLayout.h"
#include "help/KvINET.h"
#include "platform/HandlerGuard.h"

#include <QCheckBox>
#include <QDate>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <cmath>
#include <limits>

const QString UpdateServiceFrm::kSection = QStringLiteral("UpdateService");
const QString UpdateServiceFrm::kAutoCheck = QStringLiteral("AutoCheckForUpdates");
const QString UpdateServiceFrm::kLastChecked = QStringLiteral("LastCheckedDate");
const QString UpdateServiceFrm::kServiceUrl = QStringLiteral("UpdateServiceURL");
const QString UpdateServiceFrm::kReplyFile = QStringLiteral("CurrentVersion.TXT");
const QString UpdateServiceFrm::kChecking = QStringLiteral("Checking for updates...");
const QString UpdateServiceFrm::kNewRelease = QStringLiteral("A new release of Kalorvane is available.");
const QString UpdateServiceFrm::kUnable = QStringLiteral("Unable to determine if an update is available.");

namespace {

const QString kUpdateModule = QStringLiteral("UpdateServiceFrm");
const QString kDebugSection = QStringLiteral("Debug");
const QString kDownloadCaption = QStringLiteral("Download");
const QString kDownloadLink = QStringLiteral("=DOWNLOAD");
constexpr int kCheckDelayMs = 500;
constexpr int16_t kWindowCheckSeconds = 10;
constexpr qint64 kAutomaticCheckDays = 7;

// A reply value as a 16-bit whole number (halves to even); false when it is
// no number or out of range.
bool ReplyNumber(const QString& text, int16_t& number)
{
    double value = 0;
    // Text that is not numeric is turned away first; the trap then covers a conversion that still
    // raises an error.
    if (!VariantConvert::IsNumeric(QVariant(text)))
        return false;
    if (!Err::Trap([&] { value = VariantConvert::ToDouble(QVariant(text)); }))
        return false;
    // The isfinite test is needed for NaN, which would slip through both comparisons because each
    // of them is false for it.
    if (!std::isfinite(value) || value < std::numeric_limits<int16_t>::min() - 0.5 ||
        value > std::numeric_limits<int16_t>::max() + 0.5)
        return false;
    number = Rounding::CInt(value);
    return true;
}

}  // namespace

UpdateServiceFrm::UpdateServiceFrm(QWidget* owner)
    : QDialog(owner),
      m_infoTitle(new QLabel(this)),
      m_infoMsg(new QLabel(this)),
      m_moreInfo(new HyperLink(this)),
      m_autoCheckToggle(new QCheckBox(QStringLiteral("Automatically check for updates"), this)),
      m_closeCmd(new QPushButton(QStringLiteral("Close"), this)),
      m_timer(new QTimer(this)),
      m_closeTimer(new QTimer(this)),
      m_inet(new InetTransfer(this))
{
    DebugMod::Proc trace(3810301);
    setObjectName(kUpdateModule);
    setWindowTitle(QStringLiteral("Kalorvane Update Service"));
    m_infoTitle->setObjectName(QStringLiteral("InfoTitle"));
    m_infoTitle->setProperty("Tag", GlobalX::kMainInstruction);
    QFont headline = m_infoTitle->font();
    headline.setPointSize(12);
    m_infoTitle->setFont(headline);
    m_infoTitle->setText(QStringLiteral("Preparing to check for updates..."));
    m_infoMsg->setObjectName(QStringLiteral("InfoMsg"));
    m_infoMsg->setWordWrap(true);
    m_infoMsg->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_moreInfo->setObjectName(QStringLiteral("MoreInfo"));
    m_autoCheckToggle->setObjectName(QStringLiteral("AutoCheckToggle"));
    // The check box and the Close button stay disabled until CheckForUpdate has an outcome,
    // whether good or bad.
    m_autoCheckToggle->setEnabled(false);
    m_closeCmd->setObjectName(QStringLiteral("CloseCmd"));
    m_closeCmd->setEnabled(false);
    HelpLayout::Place(m_infoTitle, 96, 96, 6600, 300);
    HelpLayout::Place(m_infoMsg, 96, 576, 5508, 1032);
    // The link overlaps the area of the message label, so CheckForUpdate hides the message on
    // success and the link on failure.
    HelpLayout::Place(m_moreInfo, 90, 570, 3420, 300);
    HelpLayout::Place(m_autoCheckToggle, 45, 1680, 3435, 330);
    HelpLayout::Place(m_closeCmd, 5490, 1680, 1230, 330);
    HelpLayout::SetClientSize(this, 6840, 2085);

    m_timer->setObjectName(QStringLiteral("Timer"));
    // This timer repeats by default, so the check has to stop it; m_closeTimer is single-shot.
    m_timer->setInterval(kCheckDelayMs);
    m_closeTimer->setObjectName(QStringLiteral("CloseTimer"));
    m_closeTimer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this,
            [this] { HandlerGuard::Run(kUpdateModule, QStringLiteral("Timer_Timer"), [this] { Timer_Timer(); }); });
    connect(m_closeTimer, &QTimer::timeout, this, [this] {
        HandlerGuard::Run(kUpdateModule, QStringLiteral("CloseTimer_Timer"), [this] { CloseTimer_Timer(); });
    });
    // The clicked signal comes from the user only. The setChecked call further down does not emit
    // it, so loading the setting does not write it back.
    connect(m_autoCheckToggle, &QCheckBox::clicked, this, [this] {
        HandlerGuard::Run(kUpdateModule, QStringLiteral("AutoCheckToggle_Click"), [this] { AutoCheckToggle_Click(); });
    });
    connect(m_closeCmd, &QPushButton::clicked, this,
            [this] { HandlerGuard::Run(kUpdateModule, QStringLiteral("CloseCmd_Click"), [this] { CloseCmd_Click(); }); });

    // Form_Load
    GlobalX::ApplyFormStyle(this);
    m_moreInfo->hide();
    m_moreInfo->SetCaption(kDownloadCaption);
    m_moreInfo->Seturl(kDownloadLink);
    m_timer->start();
    m_autoCheckToggle->setChecked(Win32API::GetBoolSetting(kSection, kAutoCheck, false));
    m_infoTitle->setText(kChecking);
}

bool UpdateServiceFrm::isLocalUpdate()
{
    return Win32API::GetBoolSetting(kDebugSection, QStringLiteral("LocalUpdate"), false) || StressTestRunning();
}

bool UpdateServiceFrm::isTestUpdate()
{
    return Win32API::GetBoolSetting(kDebugSection, QStringLiteral("TestUpdate"), false);
}

QString UpdateServiceFrm::GetUpdateBaseURL()
{
    DebugMod::Proc trace(3810302);
    // The test setting is looked at before the local one, so it wins when both are on, also during
    // a stress test.
    if (isTestUpdate())
        return GlobalX::GetDownloadUrl() + QStringLiteral("/Test");
    if (isLocalUpdate()) {
        WER::Assert(!GlobalX::GetAppTitle().isEmpty(), QStringLiteral("USF67364"));
        return GlobalX::GetLatestBuildUrl();
    }
    const QString machine = Win32API::GetMachineSetting(QString(), kServiceUrl, QString());
    if (!machine.isEmpty())
        return machine + (machine.contains(QLatin1Char('\\')) ? QLatin1Char('\\') : QLatin1Char('/'));
    return GlobalX::GetDownloadUrl();
}

QString UpdateServiceFrm::FormatURL(const QString& base, const QString& name)
{
    if (base.isEmpty() || base.endsWith(QLatin1Char('/')) || base.endsWith(QLatin1Char('\\')))
        return base + name;
    return base + (base.contains(QLatin1Char('\\')) ? QLatin1Char('\\') : QLatin1Char('/')) + name;
}

int32_t UpdateServiceFrm::RunningBuild() const
{
    // Any negative value means "not set", so 0 is a usable override.
    return m_runningBuild >= 0 ? m_runningBuild : GlobalX::GetVersionRevision();
}

void UpdateServiceFrm::GetUpdateInfo(bool& success, QString& message, int16_t timeoutSeconds)
{
    DebugMod::Proc trace(3810303);
    // A failed check leaves m_isUpdateAvailable and m_latestVersion at the values of the last
    // successful one, so callers must look at success first.
    success = false;
    const QString address = FormatURL(GetUpdateBaseURL(), kReplyFile);
    KvINET inet;
    inet.Init(m_inet);
    inet.SetRequestTimeOut(timeoutSeconds);
    const QString body = inet.OpenURL(address);
    if (inet.ErrCode() != 0) {
        message = inet.ErrMsg() + QStringLiteral(" [") + QString::number(inet.ErrCode()) + QLatin1Char(']');
        return;
    }
    // Status 200 passes with any body, and status 0 passes only when a body came. Status 404, or 0
    // with nothing read, is refused here. An empty body with status 200 goes on and fails in
    // JudgeReply as "Invalid response".
    if ((body.isEmpty() || inet.Status() != 0) && inet.Status() != 200) {
        message = QStringLiteral("Invalid status [") + QString::number(inet.Status()) + QLatin1Char(']');
        return;
    }
    const ReplyVerdict verdict = JudgeReply(body, RunningBuild());
    success = verdict.success;
    message = verdict.message;
    if (success) {
        m_isUpdateAvailable = verdict.updateAvailable;
        m_latestVersion = verdict.latestVersion;
    }
}

UpdateServiceFrm::ReplyVerdict UpdateServiceFrm::JudgeReply(const QString& body, int32_t runningBuild)
{
    ReplyVerdict verdict;
    // The word is searched first, in any case and anywhere in the body, so a reply containing it
    // fails even if it also names a build. The message runs from the word to the next tag:
    // "<b>Error 404</b>" gives "Error 404". With no tag after it, only the first 10 characters are
    // quoted.
    const qsizetype error = body.indexOf(QLatin1String("Error"), 0, Qt::CaseInsensitive);
    if (error >= 0) {
        const QString piece = body.mid(error);
        const qsizetype tag = piece.indexOf(QLatin1Char('<'));
        verdict.message = tag >= 0 ? piece.left(tag) : QStringLiteral("Unspecified Error: ") + piece.left(10);
        return verdict;
    }
    // Turns away bodies such as an unrelated web page before they are parsed as an INI file.
    if (!body.contains(QLatin1String("CurrentBuild="), Qt::CaseInsensitive)) {
        verdict.message = QStringLiteral("Invalid response");
        return verdict;
    }
    INIFile reply;
    // A reply that names a key twice is no reply of the service.
    if (!Err::Trap([&] { reply.InitFromString(body); })) {
        verdict.message = QStringLiteral("Invalid response: ") + Err::Current().description;
        return verdict;
    }
    const QString build = reply.value(QStringLiteral("CurrentBuild"));
    int16_t current = 0;
    if (!ReplyNumber(build, current)) {
        verdict.message = QStringLiteral("Invalid build number: ") + build;
        return verdict;
    }
    // Equal builds count as up to date: with 120 running, a reply of 121 offers an update, and 120
    // or 119 does not.
    verdict.updateAvailable = runningBuild < current;
    int16_t latest = 0;
    // LatestVersion is optional: a missing or unreadable value becomes 0 and the check still
    // succeeds.
    verdict.latestVersion = ReplyNumber(reply.value(QStringLiteral("LatestVersion")), latest) ? latest : 0;
    verdict.success = true;
    return verdict;
}

void UpdateServiceFrm::CheckForUpdate(int16_t timeoutSeconds)
{
    DebugMod::Proc trace(3810304);
    // A caller may run the check before the timer fires; stopping the timer here keeps a second
    // check from following.
    m_timer->stop();
    m_infoTitle->setText(kChecking);
    m_infoMsg->clear();
    bool success = false;
    QString message;
    GetUpdateInfo(success, message, timeoutSeconds);
    m_closeCmd->setEnabled(true);
    if (success) {
        m_infoTitle->setText(m_isUpdateAvailable
                                 ? GlobalX::SubstituteProductName(kNewRelease)
                                 : QStringLiteral("This version of ") + GlobalX::GetAppTitle() +
                                       QStringLiteral(" is up to date."));
        m_infoMsg->hide();
        m_moreInfo->SetCaption(kDownloadCaption);
        m_moreInfo->setVisible(m_isUpdateAvailable);
        // The date is saved only after a successful check, so a failed one does not postpone the
        // next automatic check.
        Win32API::SaveSetting(kSection, kLastChecked, Clock::Today());
    } else {
        m_infoTitle->setText(kUnable);
        m_infoMsg->setText(QStringLiteral("Error: ") + message);
        m_infoMsg->show();
        m_moreInfo->hide();
    }
    m_autoCheckToggle->setEnabled(true);
}

void UpdateServiceFrm::CloseWithDelay(float milliseconds)
{
    // Starting a running QTimer restarts it, so a second call replaces the remaining delay with
    // the new one.
    m_closeTimer->setInterval(Rounding::CLng(milliseconds));
    m_closeTimer->start();
}

void UpdateServiceFrm::DisableUI() { HelpLayout::DisableAll(this); }

void UpdateServiceFrm::StartUpdateDownload()
{
    DebugMod::Proc trace(3810305);
    Win32API::OpenLink(kDownloadLink);
    hide();
}

void UpdateServiceFrm::Web_WebCommand(const QString& command)
{
    // Upper-casing first makes the comparison ignore case.
    if (command.toUpper() == QLatin1String("FILEDOWNLOAD"))
        hide();
}

bool UpdateServiceFrm::IsAutomaticCheckDue()
{
    DebugMod::Proc trace(3810306);
    if (!Win32API::GetBoolSetting(kSection, kAutoCheck, false))
        return false;
    // Tested after the user's choice, so the local setting skips the age test but does not
    // override automatic checks being off.
    if (isLocalUpdate())
        return true;
    // Only the first 10 characters, the ISO date, are parsed, so a time after it does no harm. A
    // missing or unreadable date counts as due. A check 7 days ago is not yet due, one 8 days ago
    // is.
    const QDate last = QDate::fromString(Win32API::GetSetting(kSection, kLastChecked, QString()).left(10), Qt::ISODate);
    return !last.isValid() || last.daysTo(Clock::Today()) > kAutomaticCheckDays;
}

void UpdateServiceFrm::Timer_Timer()
{
    m_timer->stop();
    CheckForUpdate(kWindowCheckSeconds);
}

void UpdateServiceFrm::AutoCheckToggle_Click()
{
    Win32API::SaveBoolSetting(kSection, kAutoCheck, m_autoCheckToggle->isChecked());
}

// Only hides the window: the object and its last result remain, unlike after CloseTimer_Timer.
void UpdateServiceFrm::CloseCmd_Click() { hide(); }

void UpdateServiceFrm::CloseTimer_Timer()
{
    m_closeTimer->stop();
    hide();
    // The deletion waits for the event loop because this runs inside a signal of the window's own
    // child timer. The window must therefore have been created with new, and pointers to it must
    // not be used after the delay.
    deleteLater();
}
