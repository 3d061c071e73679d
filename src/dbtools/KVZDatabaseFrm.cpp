/*
 * Each operation starts the component's asynchronous call and then blocks in the dialog's own
 * event loop until a completion handler records the outcome and hides the window, so callers read
 * the error code, message and cancelled flag once the call returns. A component must be set first,
 * as the operations assert one. Requests for credentials are answered from a process-wide memory
 * where possible, else through the login dialog, while the progress window is moved off screen
 * instead of hidden. The progress bar is driven by a timer and not by the component's real
 * progress.
 */
#include "dbtools/KVZDatabaseFrm.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Rounding.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "dbtools/LoginForm.h"
#include "dbtools/ServerDatabaseComponent.h"
#include "platform/HandlerGuard.h"
#include "platform/Twips.h"
#include "platform/UserControl.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

const QString KVZDatabaseFrm::kModule = QStringLiteral("KVZDatabaseFrm");
const QString KVZDatabaseFrm::kCreateTemplate = QStringLiteral("24 hour recall.kvt");

namespace {

// The last address is kept in the login form's own section, the names below it in a subsection for
// each project. The user name is stored as the component's Protect returns it, so it must pass
// through Unprotect before it is shown.
const QString kLastURL = QStringLiteral("LastURL");
const QString kUserName = QStringLiteral("UserName");
const QString kPassWord = QStringLiteral("PassWord");
const QString kLastUserName = QStringLiteral("LastUserName");
// Where the project server keeps its projects; the address is a setting.
const QString kProjectsAddress = QStringLiteral("ProjectsAddress");
// The base must end with a slash, because the project name is appended to it directly.
const QString kDefaultProjectsAddress = QStringLiteral("https://localhost/Projects/");
// The step is about 2.86, but the bar holds whole numbers, so rounding makes each tick add 3: 0,
// 3, 6 and so on to 99, then the cap of 100. At 200 ms a tick the bar fills in 34 ticks, about 7
// seconds, and then stays full.
constexpr double kProgressStep = 100.0 / 35.0;
constexpr double kOutOfSightTwips = 10000;

// The run's credential memory, shared by every window: the address and the
// protected user name and password. Nothing of it is written anywhere.
struct CredentialMemory {
    // An empty address means that nothing is remembered. The name and password are held as Protect
    // returned them and need Unprotect before use.
    QString address;
    QString userName;
    QString password;
};

// Returns a reference to the one instance, created at the first call, so callers can replace the
// whole memory by assigning to the result.
CredentialMemory& Credentials()
{
    static CredentialMemory memory;
    return memory;
}

QString ProjectSection(const QString& project) { return LoginForm::kSection + QLatin1Char('\\') + project; }

// Gives the first visible main window, or null when there is none, for instance before it is first
// shown; callers must check.
QMainWindow* VisibleMainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<QMainWindow*>(widget); main && main->isVisible())
            return main;
    return nullptr;
}

}  // namespace

KVZDatabaseFrm::KVZDatabaseFrm(QWidget* parent)
    : QDialog(parent)
    , m_label(new QLabel(this))
    , m_progressBar(new QProgressBar(this))
    , m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
    , m_progressTimer(new QTimer(this))
    , m_showTimer(new QTimer(this))
{
    DebugMod::Proc trace(36114001);
    setObjectName(QStringLiteral("KVZDatabaseFrm"));
    setWindowTitle(QStringLiteral("..."));
    m_label->setObjectName(QStringLiteral("Label"));
    m_progressBar->setObjectName(QStringLiteral("ProgressBar"));
    m_progressBar->setRange(0, 100);
    m_progressBar->setTextVisible(false);
    m_cancel->setObjectName(QStringLiteral("CancelCmd"));
    // As the default button, Cancel also answers the Enter key while it is enabled.
    m_cancel->setDefault(true);
    m_progressTimer->setObjectName(QStringLiteral("ProgressTimer"));
    m_progressTimer->setInterval(kProgressInterval);
    m_showTimer->setObjectName(QStringLiteral("ShowTimer"));
    m_showTimer->setInterval(kShowInterval);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_progressBar);
    layout->addWidget(m_cancel, 0, Qt::AlignRight);
    resize(360, 120);

    connect(m_cancel, &QPushButton::clicked, this,
            [this] { HandlerGuard::Run(kModule, QStringLiteral("CancelCmd_Click"), [this] { CancelCmd_Click(); }); });
    connect(m_progressTimer, &QTimer::timeout, this, [this] {
        HandlerGuard::Run(kModule, QStringLiteral("ProgressTimer_Timer"), [this] { ProgressTimer_Timer(); });
    });
    connect(m_showTimer, &QTimer::timeout, this,
            [this] { HandlerGuard::Run(kModule, QStringLiteral("ShowTimer_Timer"), [this] { ShowTimer_Timer(); }); });
    HandlerGuard::Run(kModule, QStringLiteral("Form_Load"), [this] {
        GlobalX::ApplyFormStyle(this);
        m_label->clear();
        m_progressBar->setValue(0);
    });
}

KVZDatabaseFrm::~KVZDatabaseFrm() = default;

// Shares ownership of the component with the caller. An empty pointer leaves the window without
// one: the path and name getters then return empty strings and isBusy returns false.
void KVZDatabaseFrm::SetServerDB(std::shared_ptr<ServerDatabaseComponent> component)
{
    m_ServerDB = std::move(component);
}

// ---- Properties ------------------------------------------------------------------------

QString KVZDatabaseFrm::LocalPath() const { return m_ServerDB ? m_ServerDB->LocalDatabasePath() : QString(); }
QString KVZDatabaseFrm::DatabaseName() const { return m_ServerDB ? m_ServerDB->DatabaseName() : QString(); }
QString KVZDatabaseFrm::LocalShortcutPath() const
{
    return m_ServerDB ? m_ServerDB->LocalDatabaseShortcutPath() : QString();
}
bool KVZDatabaseFrm::isBusy() const { return m_ServerDB && m_ServerDB->isBusy(); }

QString KVZDatabaseFrm::LogInfo() const
{
    WER::Assert(m_ServerDB != nullptr, QStringLiteral("KVZ1001"));
    return m_ServerDB->GetExtendedLog();
}

bool KVZDatabaseFrm::IsExtensionsOkay() const
{
    // A held component would have to go with the answer True.
    WER::Assert(m_ServerDB == nullptr, QStringLiteral("KVZ1002"));
    return false;
}

bool KVZDatabaseFrm::IsModified() const
{
    WER::Assert(m_ServerDB != nullptr, QStringLiteral("KVZ1003"));
    return true;
}

// success is set only after the revert has returned, so if the call throws, the caller's value is
// left as it was.
void KVZDatabaseFrm::RevertToServerVersion(bool& success)
{
    WER::Assert(m_ServerDB != nullptr, QStringLiteral("KVZ1004"));
    m_ServerDB->RevertLocalDatabase();
    success = true;
}

// The leading :: selects the free function; without it the name would resolve to this member,
// which takes no argument.
void KVZDatabaseFrm::DisableUI() { ::DisableUI(this); }

// ---- Operations ------------------------------------------------------------------------

void KVZDatabaseFrm::StartOperation(const QString& caption)
{
    WER::Assert(m_ServerDB != nullptr, QStringLiteral("KVZ1005"));
    setWindowTitle(caption);
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    m_progressTimer->start();
    PlaceWindow(false);
    m_cancel->setEnabled(false);
}

// Expects the completion to arrive while exec runs its event loop, since hiding the dialog is what
// ends that loop. The start call must therefore only begin the work and return. When this returns,
// the recorded outcome is ready for the caller.
template <class Start>
void KVZDatabaseFrm::RunOperation(const QString& caption, Start&& start)
{
    StartOperation(caption);
    start();
    setWindowModality(Qt::ApplicationModal);
    // A completion handler hides the window, which ends the wait.
    exec();
    FinishOperation();
    m_progressTimer->stop();
}

// Repaints both windows, which the modal dialog may have covered, and brings back the welcome
// display that the login step may have hidden.
void KVZDatabaseFrm::FinishOperation()
{
    update();
    if (QMainWindow* main = VisibleMainWindow())
        main->update();
    MainModule::ShowWelcome(true);
}

void KVZDatabaseFrm::OpenDb(const QString& path)
{
    DebugMod::Proc trace(36114002);
    RunOperation(QStringLiteral("Opening..."), [this, &path] { m_ServerDB->OpenAsync(path); });
}

void KVZDatabaseFrm::CreateDB()
{
    DebugMod::Proc trace(36114003);
    RunOperation(QStringLiteral("Creating..."), [this] { m_ServerDB->CreateAsync(kCreateTemplate); });
}

void KVZDatabaseFrm::Save(const QString& newDbName)
{
    DebugMod::Proc trace(36114004);
    // Only a development run outside 24 hour recall mode asks first. A refusal is reported as a
    // cancelled save, and the component is not touched.
    if (DevEnvSwitch() && !Is24HourRecallMode() &&
        !GlobalX::AskQuestion(QStringLiteral("DEBUG: Are you sure you want to save ") + newDbName +
                              QLatin1Char('?'))) {
        m_cancelled = true;
        return;
    }
    RunOperation(QStringLiteral("Saving..."), [this, &newDbName] {
        // The name has to be set before the save starts, as SaveAsync is given no name of its own.
        m_ServerDB->SetDatabaseName(newDbName);
        WER::Assert(!m_ServerDB->DatabaseName().isEmpty(), QStringLiteral("KVZ1006"));
        m_ServerDB->SaveAsync();
    });
}

// May be called without a component, and then only stops the timer. A held component must be idle;
// it is closed first and this window's share of it released after.
void KVZDatabaseFrm::CloseDB()
{
    DebugMod::Proc trace(36114005);
    if (m_ServerDB) {
        WER::Assert(!m_ServerDB->isBusy(), QStringLiteral("KVZ1007"));
        m_ServerDB->Close();
        m_ServerDB.reset();
    }
    m_progressTimer->stop();
}

// Centres the window, or moves it left of the screen. With the fallback screen of 1024 by 768 and
// a window of 360 by 120, the centred position is left 332, top 324. The lower limit of 0 keeps
// the title bar reachable when the window is larger than the screen. Out of sight, a development
// run uses the left edge instead, so the window stays visible there.
void KVZDatabaseFrm::PlaceWindow(bool outOfSight)
{
    const QRect screen = this->screen() ? this->screen()->geometry() : QRect(0, 0, 1024, 768);
    const int top = std::max(0, (screen.height() - height()) / 2);
    int left;
    if (outOfSight)
        left = DevEnvSwitch() ? 0 : -width() - Twips::SizeToPixels(kOutOfSightTwips);
    else
        left = std::max(0, (screen.width() - width()) / 2);
    move(left, top);
    update();
}

// ---- Handlers --------------------------------------------------------------------------

void KVZDatabaseFrm::ProgressTimer_Timer()
{
    const int value = std::min(Rounding::CLng(m_progressBar->value() + kProgressStep), m_progressBar->maximum());
    m_progressBar->setValue(value);
    update();
}

// Stopping the timer first makes it fire once for each start, although its interval would repeat.
void KVZDatabaseFrm::ShowTimer_Timer()
{
    m_showTimer->stop();
    PlaceWindow(false);
}

void KVZDatabaseFrm::CancelCmd_Click()
{
    WER::Assert(m_ServerDB != nullptr, QStringLiteral("KVZ1008"));
    m_ServerDB->Cancel();
    // This value stands only if no completion follows; a later completion overwrites it with the
    // component's own flag.
    m_cancelled = true;
    // The window waits for the completion while the component still works.
    if (!m_ServerDB->isBusy())
        hide();
}

// The base class would hide the dialog and so end the wait in exec while the component still
// works. Closing the window from its title bar also comes through here, and is ignored while the
// button is disabled.
void KVZDatabaseFrm::reject()
{
    // Escape is the Cancel button, which is disabled while an operation runs.
    if (m_cancel->isEnabled())
        m_cancel->click();
}

// Replaces all three values together, so nothing of an earlier operation's outcome remains.
// Handlers call it before hiding the window, because the waiting caller goes on as soon as the
// dialog's loop ends. An error code of 0 means success.
void KVZDatabaseFrm::RecordCompletion(bool cancelled, int32_t errorCode, const QString& errorMessage)
{
    m_errorCode = static_cast<int16_t>(errorCode);
    m_errorMessage = errorMessage;
    m_cancelled = cancelled;
}

void KVZDatabaseFrm::m_ServerDB_OpenCompleted(bool cancelled, int32_t errorCode, const QString& errorMessage)
{
    HandlerGuard::Run(kModule, QStringLiteral("m_ServerDB_OpenCompleted"), [&] {
        WER::Assert(m_ServerDB != nullptr, QStringLiteral("KVZ1009"));
        RecordCompletion(cancelled, errorCode, errorMessage);
        m_label->clear();
        // The component must be idle before the wait ends, since the caller may close it straight
        // away and CloseDB asserts the same.
        WER::Assert(!m_ServerDB->isBusy(), QStringLiteral("KVZ1010"));
        hide();
    });
}

void KVZDatabaseFrm::m_ServerDB_SaveCompleted(bool cancelled, int32_t errorCode, const QString& errorMessage)
{
    HandlerGuard::Run(kModule, QStringLiteral("m_ServerDB_SaveCompleted"), [&] {
        WER::Assert(m_ServerDB != nullptr, QStringLiteral("KVZ1011"));
        RecordCompletion(cancelled, errorCode, errorMessage);
        hide();
    });
}

void KVZDatabaseFrm::m_ServerDB_CreateCompleted(bool cancelled, int32_t errorCode, const QString& errorMessage)
{
    HandlerGuard::Run(kModule, QStringLiteral("m_ServerDB_CreateCompleted"), [&] {
        WER::Assert(m_ServerDB != nullptr, QStringLiteral("KVZ1012"));
        RecordCompletion(cancelled, errorCode, errorMessage);
        // The next authentication asks again.
        if (errorCode != 0)
            ForgetCredentials();
        WER::Assert(!m_ServerDB->isBusy(), QStringLiteral("KVZ1013"));
        hide();
    });
}

// Unlike the other completions, this one leaves the window as it is and reports in the main
// window's status bar. It still overwrites the outcome of the previous operation.
void KVZDatabaseFrm::m_ServerDB_RefreshCompleted(bool cancelled, int32_t errorCode, const QString& errorMessage)
{
    HandlerGuard::Run(kModule, QStringLiteral("m_ServerDB_RefreshCompleted"), [&] {
        WER::Assert(m_ServerDB != nullptr, QStringLiteral("KVZ1014"));
        RecordCompletion(cancelled, errorCode, errorMessage);
        if (QMainWindow* main = VisibleMainWindow())
            main->statusBar()->showMessage(errorCode != 0 ? QStringLiteral("Unable to refresh: ") + errorMessage
                                                          : QStringLiteral("Refresh completed"));
    });
}

void KVZDatabaseFrm::m_ServerDB_ProgressDescription(const QString& text)
{
    HandlerGuard::Run(kModule, QStringLiteral("m_ServerDB_ProgressDescription"), [&] {
        WER::Assert(m_ServerDB != nullptr, QStringLiteral("KVZ1015"));
        m_label->setText(text);
    });
}

// The percentage is ignored, because the timer alone moves the bar.
void KVZDatabaseFrm::m_ServerDB_ProgressPercent(int32_t) {}

void KVZDatabaseFrm::m_ServerDB_StateChanged()
{
    HandlerGuard::Run(kModule, QStringLiteral("m_ServerDB_StateChanged"),
                      [&] { WER::Assert(m_ServerDB != nullptr, QStringLiteral("KVZ1016")); });
}

// ---- Credentials -----------------------------------------------------------------------

void KVZDatabaseFrm::ForgetCredentials() { Credentials() = CredentialMemory(); }

// For an address ending in "/Projects/Demo/" the result is "Demo". Without any slash, lastIndexOf
// gives -1 and the whole text is returned; an empty address gives an empty project.
QString KVZDatabaseFrm::ProjectOf(const QString& address)
{
    QString trimmed = address;
    if (trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    return trimmed.mid(trimmed.lastIndexOf(QLatin1Char('/')) + 1);
}

// Answers only on the first attempt, and only for the remembered address or a request that names
// none. After a failed attempt the remembered login has been refused, so the user must be asked
// again instead of sending it once more. When it returns false, the arguments are unchanged.
bool KVZDatabaseFrm::AnswerFromMemory(QString& address, QString& userName, QString& password, bool& cancel,
                                      int32_t failedAttempts) const
{
    const CredentialMemory& memory = Credentials();
    if ((!address.isEmpty() && address != memory.address) || memory.address.isEmpty() || failedAttempts != 0)
        return false;
    address = memory.address;
    userName = m_ServerDB->Unprotect(memory.userName);
    password = m_ServerDB->Unprotect(memory.password);
    cancel = false;
    return true;
}

void KVZDatabaseFrm::m_ServerDB_AuthenticationRequired(QString& address, QString& userName, QString& password,
                                                       bool& cancel, int32_t failedAttempts)
{
    HandlerGuard::Run(kModule, QStringLiteral("m_ServerDB_AuthenticationRequired"), [&] {
        WER::Assert(m_ServerDB != nullptr, QStringLiteral("KVZ1017"));
        if (AnswerFromMemory(address, userName, password, cancel, failedAttempts))
            return;
        // A pending tick would move the progress window back on screen over the login dialog.
        m_showTimer->stop();
        // Moving is used because hiding would end the exec loop of the operation that is still
        // waiting for its completion.
        PlaceWindow(true);
        AskUser(address, userName, password, cancel, failedAttempts);
        PlaceWindow(false);
        // The bar starts again from 0, as the time spent in the login dialog says nothing about
        // the operation.
        m_progressBar->setValue(0);
        m_progressTimer->start();
    });
}

void KVZDatabaseFrm::AskUser(QString& address, QString& userName, QString& password, bool& cancel,
                             int32_t failedAttempts)
{
    // The last address from the settings is a fallback for when neither the request nor this run's
    // memory has one. It only fills in the dialog; the address returned is built from what the
    // user enters.
    QString lookup = address;
    if (lookup.isEmpty() && Credentials().address.isEmpty())
        lookup = Win32API::GetSetting(LoginForm::kSection, kLastURL, QString());
    const QString project = ProjectOf(lookup);
    // Only the user name is ever stored; the password is asked for once a run.
    QString storedUser = Win32API::GetSetting(ProjectSection(project), kUserName, QString());
    if (!storedUser.isEmpty())
        storedUser = m_ServerDB->Unprotect(storedUser);

    LoginForm form(this);
    // A request that names an address fixes the project, so the user can then change only the name
    // and password.
    form.SetIsURLReadOnly(!address.isEmpty());
    form.Seturl(project);
    form.SetUserName(storedUser);
    form.SetPassword(QString());
    MainModule::HideWelcome();
    form.Login(this, failedAttempts);
    cancel = form.Cancelled();
    // Leaving here keeps the address, name and password arguments, the memory and the settings as
    // they were.
    if (cancel)
        return;

    const QString chosenProject = form.url().trimmed();
    address = Win32API::GetSetting(LoginForm::kSection, kProjectsAddress, kDefaultProjectsAddress) + chosenProject +
              QLatin1Char('/');
    userName = form.UserName().trimmed();
    password = form.Password().trimmed();
    // Remembered before the server has accepted them. A wrong login is not reused, since the next
    // request comes with a failed attempt and skips the memory, and a new entry replaces this one.
    Credentials() = {address, m_ServerDB->Protect(userName), m_ServerDB->Protect(password)};
    Win32API::SaveSetting(LoginForm::kSection, kLastURL, address);
    const QString section = ProjectSection(chosenProject);
    if (form.RememberUserNameAndPassword())
        Win32API::SaveSetting(section, kUserName, Credentials().userName);
    else
        Win32API::SaveSetting(section, kLastUserName, QString());
    // Writing an empty value also clears any password already stored under this name.
    Win32API::SaveSetting(section, kPassWord, QString());
}
