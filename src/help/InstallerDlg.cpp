/*
 * Builds a small fixed message window with a drive icon and a read-only line of text, laid out in
 * twips. It does no installing itself; its other use is to carry the file dialog that callers
 * reach through CommonDialog.
 */
#include "help/InstallerDlg.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "help/HelpLayout.h"
#include "platform/HandlerGuard.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

InstallerDlg::InstallerDlg(QWidget* parent) : QDialog(parent), m_icon(new QLabel(this)), m_info(new QLineEdit(this))
{
    DebugMod::Proc trace(3811110);
    setObjectName(QStringLiteral("InstallerDlg"));
    setWindowTitle(GlobalX::GetAppTitle());
    m_icon->setObjectName(QStringLiteral("Image1"));
    m_icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(32, 32));
    HelpLayout::Place(m_icon, 120, 120, 480, 480);
    m_info->setObjectName(QStringLiteral("Info"));
    m_info->setReadOnly(true);
    m_info->setFrame(false);
    m_info->setText(QStringLiteral("Installing Kalorvane components."));
    // The text ends at 720 + 3960 = 4680, which leaves 120 of the 4800 wide client area, the same
    // margin as left of the icon.
    HelpLayout::Place(m_info, 720, 240, 3960, 300);
    HelpLayout::SetClientSize(this, 4800, 840);
    HandlerGuard::Run(QStringLiteral("KVCSetupFrm"), QStringLiteral("Form_Load"), [this] { GlobalX::ApplyFormStyle(this); });
}

void InstallerDlg::DisableUI() { HelpLayout::DisableAll(this); }
