/*
 * Sets up a designer dialog whose hidden Apply button, not OK, is the default and saves the
 * choices when clicked.
 */
#include "reports/ReportDesignWindow.h"

#include "reports/ReportDesigner.h"

#include <QPushButton>

ReportDesignWindow::ReportDesignWindow(QWidget* parent)
    : ReportDesignerDialog(QStringLiteral("ReportDesignDlg"), QStringLiteral("Design Report"), parent)
    , mApplyCmd(new QPushButton(QStringLiteral("&Apply"), this))
{
    mApplyCmd->setObjectName(QStringLiteral("ApplyCmd"));
    mApplyCmd->hide();
    mApplyCmd->setDefault(true);
    // An auto-default button becomes the default while it has the focus, so OK gives that up.
    mOKCmd->setAutoDefault(false);
    connect(mApplyCmd, &QPushButton::clicked, this,
            [this] { Handle("ApplyCmd_Click", [this] { mReportDesigner->SaveSettings(false); }); });
}

void ReportDesignWindow::SetDoc(KalorvaneCC1* window)
{
    setWindowTitle(QStringLiteral("Design Report"));
    PrepareFor(window);
}
