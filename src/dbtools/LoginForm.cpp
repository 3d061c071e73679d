/*
 * Builds the login window in code, wires its signals and runs it modally. A caller fills the boxes
 * through the setters, calls Login, which blocks until the dialog closes, and then reads Cancelled
 * and the getters; the boxes themselves hold the values, so nothing is copied into members. Signal
 * handlers run inside HandlerGuard under the name of their routine. Both ways out, LoginCmd_Click
 * and CancelCmd_Click, set m_cancelled before they call done, because exec returns to the caller
 * right after.
 */
#include "dbtools/LoginForm.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Win32API.h"
#include "platform/HandlerGuard.h"
#include "platform/UserControl.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

const QString LoginForm::kModule = QStringLiteral("LoginForm");
const QString LoginForm::kSection = QStringLiteral("General\\Authenication");

namespace {

const QString kRememberMe = QStringLiteral("RememberMe");
const QString kInvalidLogin = QStringLiteral("Invalid username or password");

}  // namespace

LoginForm::LoginForm(QWidget* parent)
    : QDialog(parent)
    , m_serverLabel(new QLabel(QStringLiteral("Server:"), this))
    , m_url(new QLineEdit(this))
    , m_label1(new QLabel(QStringLiteral("User Name:"), this))
    , m_userName(new QLineEdit(this))
    , m_label2(new QLabel(QStringLiteral("Password:"), this))
    , m_password(new QLineEdit(this))
    , m_rememberMe(new QCheckBox(QStringLiteral("Remember me for next time"), this))
    , m_message(new QLabel(this))
    , m_login(new QPushButton(QStringLiteral("Login"), this))
    , m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    DebugMod::Proc trace(36113001);
    setObjectName(QStringLiteral("LoginForm"));
    setWindowTitle(QStringLiteral("Login"));
    m_serverLabel->setObjectName(QStringLiteral("ServerLabel"));
    m_url->setObjectName(QStringLiteral("URLBox"));
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_userName->setObjectName(QStringLiteral("UserNameBox"));
    m_userName->setMaxLength(kMaxCredentialLength);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_password->setObjectName(QStringLiteral("PasswordBox"));
    m_password->setMaxLength(kMaxCredentialLength);
    m_rememberMe->setObjectName(QStringLiteral("RememberMeCB"));
    m_message->setObjectName(QStringLiteral("Message"));
    QPalette palette = m_message->palette();
    palette.setColor(QPalette::WindowText, QColor(192, 0, 0));
    m_message->setPalette(palette);
    m_login->setObjectName(QStringLiteral("LoginCmd"));
    // Enter goes to the default button. It starts disabled because both boxes are empty, and
    // UpdateLoginButton enables it from the change signals.
    m_login->setDefault(true);
    m_login->setEnabled(false);
    m_cancel->setObjectName(QStringLiteral("CancelCmd"));
    // Without this, Cancel would take over the default role when it gets the focus, and Enter
    // would cancel instead of logging in.
    m_cancel->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(m_serverLabel, 0, 0);
    grid->addWidget(m_url, 0, 1);
    grid->addWidget(m_label1, 1, 0);
    grid->addWidget(m_userName, 1, 1);
    grid->addWidget(m_label2, 2, 0);
    grid->addWidget(m_password, 2, 1);
    grid->addWidget(m_rememberMe, 3, 1);
    grid->addWidget(m_message, 4, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_login);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // Each call places its second widget after its first, so the calls must stay in chain order:
    // user name, password, Login, Cancel, server, tick box.
    setTabOrder(m_userName, m_password);
    setTabOrder(m_password, m_login);
    setTabOrder(m_login, m_cancel);
    setTabOrder(m_cancel, m_url);
    setTabOrder(m_url, m_rememberMe);

    // Makes one slot per box; they differ just in the routine name handed to the guard. The
    // pointer is kept as long as the connection lives, so pass string literals.
    const auto changed = [this](const char* routine) {
        return [this, routine] { HandlerGuard::Run(kModule, QString::fromLatin1(routine), [this] { UpdateLoginButton(); }); };
    };
    connect(m_userName, &QLineEdit::textChanged, this, changed("UserNameBox_Change"));
    connect(m_password, &QLineEdit::textChanged, this, changed("PasswordBox_Change"));
    connect(m_url, &QLineEdit::textChanged, this, changed("URLBox_Change"));
    connect(m_login, &QPushButton::clicked, this,
            [this] { HandlerGuard::Run(kModule, QStringLiteral("LoginCmd_Click"), [this] { LoginCmd_Click(); }); });
    connect(m_cancel, &QPushButton::clicked, this,
            [this] { HandlerGuard::Run(kModule, QStringLiteral("CancelCmd_Click"), [this] { CancelCmd_Click(); }); });
    // Runs last, when the widgets, layouts and connections it may touch exist.
    HandlerGuard::Run(kModule, QStringLiteral("Form_Load"), [this] { Form_Load(); });
}

void LoginForm::Form_Load()
{
    m_cancelled = true;
    GlobalX::ApplyFormStyle(this);
    // The tick is read here and written back in LoginCmd_Click alone, so a cancelled dialog leaves
    // the stored choice as it was.
    m_rememberMe->setChecked(Win32API::GetBoolSetting(kSection, kRememberMe, true));
    m_password->setEchoMode(QLineEdit::Password);
}

// The box's enabled state is the flag itself. Qt also reports a box as disabled while its whole
// dialog is disabled, so this is true then as well.
bool LoginForm::IsURLReadOnly() const { return !m_url->isEnabled(); }

void LoginForm::SetIsURLReadOnly(bool readOnly)
{
    m_url->setEnabled(!readOnly);
    m_serverLabel->setEnabled(!readOnly);
}

QString LoginForm::url() const { return m_url->text(); }
void LoginForm::Seturl(const QString& url) { m_url->setText(url); }
QString LoginForm::UserName() const { return m_userName->text(); }
void LoginForm::SetUserName(const QString& name) { m_userName->setText(name); }
QString LoginForm::Password() const { return m_password->text(); }
void LoginForm::SetPassword(const QString& password) { m_password->setText(password); }
bool LoginForm::RememberUserNameAndPassword() const { return m_rememberMe->isChecked(); }

// Blanks are trimmed for the test alone: "  " keeps Login disabled, while " ann " enables it and
// UserName still returns the blanks.
void LoginForm::UpdateLoginButton()
{
    m_login->setEnabled(!m_userName->text().trimmed().isEmpty() && !m_password->text().trimmed().isEmpty());
}

// The boxes are not cleared, so after a refusal the previous name is still there, selected and
// ready to be overtyped. With failedAttempts at 0 the message is emptied, which removes the text
// of an earlier call.
void LoginForm::Login(QWidget* owner, int32_t failedAttempts)
{
    DebugMod::Proc trace(36113002);
    m_userName->selectAll();
    m_userName->setFocus();
    m_message->setText(failedAttempts > 0 ? kInvalidLogin : QString());
    // Puts the dialog's centre on the owner's: an owner at 100,100 of 800 by 600 has its centre at
    // 499,399, and a 300 by 200 dialog, centre 149,99, moves to 350,300. Without a visible owner
    // the position is left alone.
    if (owner && owner->isVisible())
        move(owner->geometry().center() - rect().center());
    setWindowModality(Qt::ApplicationModal);
    exec();
}

// The leading :: reaches the free function; the bare name would find this member instead.
void LoginForm::DisableUI() { ::DisableUI(this); }

// QDialog calls this for Escape and for the close box. CancelCmd_Click ends in done, which does
// not call reject, so there is no recursion.
void LoginForm::reject()
{
    HandlerGuard::Run(kModule, QStringLiteral("CancelCmd_Click"), [this] { CancelCmd_Click(); });
}

void LoginForm::LoginCmd_Click()
{
    Win32API::SaveBoolSetting(kSection, kRememberMe, m_rememberMe->isChecked());
    m_cancelled = false;
    done(QDialog::Accepted);
}

void LoginForm::CancelCmd_Click()
{
    m_cancelled = true;
    done(QDialog::Rejected);
}
