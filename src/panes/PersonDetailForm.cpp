/*
 * Wraps one person pane in a dialog whose ways of closing all end in hide(). The pane and buttons
 * are children of the dialog and live as long as it does, so entries survive a close. Since
 * neither accept() nor done() runs, the dialog's result code does not tell OK from Cancel.
 */
#include "panes/PersonDetailForm.h"

#include "core/GlobalX.h"
#include "panes/PersonInfo.h"
#include "platform/HandlerGuard.h"
#include "platform/UserControl.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

const QString PersonDetailForm::kModule = QStringLiteral("PersonDetailForm");

PersonDetailForm::PersonDetailForm(QWidget* parent)
    : QDialog(parent),
      mPerson(new PersonInfo(this)),
      mOK(new QPushButton(QStringLiteral("OK"), this)),
      mCancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(kModule);
    setWindowTitle(QStringLiteral("Person Details"));
    mPerson->setObjectName(QStringLiteral("PersonInfo1"));
    mOK->setObjectName(QStringLiteral("OKCmd"));
    mCancel->setObjectName(QStringLiteral("CancelCmd"));
    mOK->setDefault(true);
    // Push buttons in a dialog are auto-default: a focused Cancel would otherwise take over Enter
    // from OK.
    mCancel->setAutoDefault(false);
    // The pane places its children by coordinates; this keeps the layout from squeezing it below
    // the size it gave itself.
    mPerson->setMinimumSize(mPerson->size());

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(mOK);
    buttons->addWidget(mCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mPerson);
    layout->addLayout(buttons);

    connect(mOK, &QPushButton::clicked, this, &PersonDetailForm::OKCmd_Click);
    connect(mCancel, &QPushButton::clicked, this, &PersonDetailForm::CancelCmd_Click);
    HandlerGuard::Run(kModule, QStringLiteral("Form_Load"), [this] { GlobalX::ApplyFormStyle(this); });
}

// The :: is needed: unqualified, the name finds this member, which takes no argument.
void PersonDetailForm::DisableUI() { ::DisableUI(this); }

void PersonDetailForm::OKCmd_Click()
{
    HandlerGuard::Run(kModule, QStringLiteral("OKCmd_Click"), [this] { hide(); });
}

void PersonDetailForm::CancelCmd_Click()
{
    HandlerGuard::Run(kModule, QStringLiteral("CancelCmd_Click"), [this] { hide(); });
}

void PersonDetailForm::reject() { CancelCmd_Click(); }
