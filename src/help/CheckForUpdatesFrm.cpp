/*
 * Lets the user switch the automatic update check on or off and start a check at once. The
 * constructor builds the controls and loads the stored choice; a click on the box saves the new
 * one immediately, so there is nothing to confirm on closing. The button handlers run through
 * HandlerGuard, and the check itself is left to UpdateServiceFrm, which also supplies the
 * setting's section and key.
 */
#include "help/CheckForUpdatesFrm.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Win32API.h"
#include "help/UpdateServiceFrm.h"
#include "platform/HandlerGuard.h"

#include <QCheckBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kCheckDialogModule = QStringLiteral("CheckForUpdatesFrm");
}

CheckForUpdatesFrm::CheckForUpdatesFrm(QWidget* owner)
    : QDialog(owner),
      m_mainInstruction(new QLabel(QStringLiteral("Check for updates"), this)),
      m_secondaryInstruction(new QLabel(
          QStringLiteral("Kalorvane can automatically check for updates and alert you when they are available."), this)),
      m_autoCheckToggle(
          new QCheckBox(QStringLiteral("Automatically check for updates when Kalorvane is started"), this)),
      m_checkNowCmd(new QPushButton(QStringLiteral("Check Now"), this)),
      m_closeCmd(new QPushButton(QStringLiteral("Close"), this))
{
    DebugMod::Proc trace(3810310);
    setObjectName(kCheckDialogModule);
    setWindowTitle(GlobalX::GetAppTitle());
    QFont font(QStringLiteral("Segoe UI"), 9);
    setFont(font);
    m_mainInstruction->setObjectName(QStringLiteral("MainInstruction"));
    m_mainInstruction->setProperty("Tag", GlobalX::kMainInstruction);
    // The dialog already holds its own copy of the 9-point font, so raising this one to 12 points
    // changes the heading alone.
    font.setPointSize(12);
    m_mainInstruction->setFont(font);
    m_secondaryInstruction->setWordWrap(true);
    m_autoCheckToggle->setObjectName(QStringLiteral("AutoCheckToggle"));
    m_checkNowCmd->setObjectName(QStringLiteral("CheckNowCmd"));
    m_closeCmd->setObjectName(QStringLiteral("CloseCmd"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_checkNowCmd);
    buttons->addWidget(m_closeCmd);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_mainInstruction);
    layout->addWidget(m_secondaryInstruction);
    layout->addWidget(m_autoCheckToggle);
    layout->addLayout(buttons);

    connect(m_autoCheckToggle, &QCheckBox::clicked, this, [this] {
        HandlerGuard::Run(kCheckDialogModule, QStringLiteral("AutoCheckToggle_Click"), [this] { AutoCheckToggle_Click(); });
    });
    connect(m_checkNowCmd, &QPushButton::clicked, this, [this] {
        HandlerGuard::Run(kCheckDialogModule, QStringLiteral("CheckNowCmd_Click"), [this] { CheckNowCmd_Click(); });
    });
    connect(m_closeCmd, &QPushButton::clicked, this, &QDialog::hide);

    GlobalX::ApplyFormStyle(this);
    // Setting the box from code does not emit clicked, so loading the choice does not write it
    // back. With no stored value the box starts unchecked.
    m_autoCheckToggle->setChecked(
        Win32API::GetBoolSetting(UpdateServiceFrm::kSection, UpdateServiceFrm::kAutoCheck, false));
}

void CheckForUpdatesFrm::AutoCheckToggle_Click()
{
    Win32API::SaveBoolSetting(UpdateServiceFrm::kSection, UpdateServiceFrm::kAutoCheck, m_autoCheckToggle->isChecked());
}

void CheckForUpdatesFrm::CheckNowCmd_Click()
{
    // This dialog is hidden first so that the two windows are not on screen together. The update
    // window is modal and lives on the stack until exec returns.
    hide();
    UpdateServiceFrm update;
    update.exec();
}
