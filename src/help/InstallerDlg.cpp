#include "help/InstallerDlg.h"

#include "core/GlobalX.h"

InstallerDlg::InstallerDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("InstallerDlg"));
    setWindowTitle(GlobalX::GetAppTitle());
}
