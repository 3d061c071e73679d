/*
 * Signals from the box and the two buttons run through HandlerGuard::Run into small handlers, and
 * the box's text is the one state they share. GetPassword blocks in exec until a handler calls
 * done, then reads that text and ignores exec's return code. Cancelling must therefore clear the
 * box before closing.
 */
#include "dbtools/GetPasswordDlg.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "platform/ControlPlacement.h"
#include "platform/HandlerGuard.h"
#include "platform/Twips.h"
#include "platform/UserControl.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

const QString GetPasswordDlg::kModule = QStringLiteral("GetPasswordDlg");

GetPasswordDlg::GetPasswordDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_label1(new QLabel(QStringLiteral("Password"), this))
    , m_password(new QLineEdit(this))
    , m_ok(new QPushButton(QStringLiteral("OK"), this))
    , m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("GetPasswordDlg"));
    setWindowTitle(QStringLiteral("Database Password"));
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_password->setObjectName(QStringLiteral("NewPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_ok->setObjectName(QStringLiteral("OKCmd"));
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    // Set by hand because textChanged does not fire for the initial empty box.
    m_ok->setEnabled(false);
    m_cancel->setObjectName(QStringLiteral("CancelCmd"));
    // Keeps Enter tied to OK even while Cancel has the focus.
    m_cancel->setAutoDefault(false);

    ControlPlacement::Move(m_label1, 120, 600, 1335, 375);
    ControlPlacement::Move(m_password, 1800, 570, 2295, 285);
    ControlPlacement::Move(m_ok, 2040, 1320, 1095, 375);
    // Right edges line up: 3240 + 855 equals the box's 1800 + 2295, 4095 twips.
    ControlPlacement::Move(m_cancel, 3240, 1320, 855, 375);
    setFixedSize(Twips::SizeToPixels(4680), Twips::SizeToPixels(1920));
    setTabOrder(m_password, m_ok);
    setTabOrder(m_ok, m_cancel);

    connect(m_password, &QLineEdit::textChanged, this, [this] {
        HandlerGuard::Run(kModule, QStringLiteral("NewPassword_Change"), [this] { NewPassword_Change(); });
    });
    connect(m_ok, &QPushButton::clicked, this,
            [this] { HandlerGuard::Run(kModule, QStringLiteral("OKCmd_Click"), [this] { OKCmd_Click(); }); });
    connect(m_cancel, &QPushButton::clicked, this,
            [this] { HandlerGuard::Run(kModule, QStringLiteral("CancelCmd_Click"), [this] { CancelCmd_Click(); }); });
    HandlerGuard::Run(kModule, QStringLiteral("Form_Load"), [this] { Form_Load(); });
}

QString GetPasswordDlg::GetPassword()
{
    DebugMod::Proc trace(36116001);
    setWindowModality(Qt::ApplicationModal);
    // On a repeated call the focus could still be on the button pressed last.
    m_password->setFocus();
    exec();
    return m_password->text().trimmed();
}

// The :: is required: the member's own name hides the global function.
void GetPasswordDlg::DisableUI() { ::DisableUI(this); }

void GetPasswordDlg::reject()
{
    HandlerGuard::Run(kModule, QStringLiteral("CancelCmd_Click"), [this] { CancelCmd_Click(); });
}

void GetPasswordDlg::Form_Load() { GlobalX::ApplyFormStyle(this); }

// Must stay the same test as the assertion in OKCmd_Click; three blanks trim to nothing and leave
// OK disabled.
void GetPasswordDlg::NewPassword_Change() { m_ok->setEnabled(!m_password->text().trimmed().isEmpty()); }

void GetPasswordDlg::OKCmd_Click()
{
    // OK is disabled while the trimmed text is empty.
    WER::Assert(!m_password->text().trimmed().isEmpty(), QStringLiteral("NP746736"));
    done(QDialog::Accepted);
}

void GetPasswordDlg::CancelCmd_Click()
{
    // Also fires textChanged, so OK is disabled again for the next call.
    m_password->clear();
    // Calling reject() here would recurse, since the override leads back to this handler.
    done(QDialog::Rejected);
}
