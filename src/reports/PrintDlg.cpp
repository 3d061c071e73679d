/*
 * Couples the OK button of a print dialog to the designer's printer choice: each Changed signal
 * recomputes whether OK may be pressed, and SetDoc does so once more after binding a window.
 */
#include "reports/PrintDlg.h"

#include "reports/ReportDesigner.h"

#include <QPushButton>

PrintDlg::PrintDlg(QWidget* parent)
    : ReportDesignerDialog(QStringLiteral("PrintDlg"), QStringLiteral("Print"), parent)
    , mSetAsDefaultCmd(new QPushButton(QStringLiteral("Set As Default"), this))
{
    mSetAsDefaultCmd->setObjectName(QStringLiteral("SetAsDefaultCmd"));
    mSetAsDefaultCmd->hide();
    mOKCmd->setDefault(true);
    connect(mReportDesigner, &ReportDesigner::Changed, this,
            [this] { Handle("ReportDesigner_Changed", [this] { ReportDesigner_Changed(); }); });
    connect(mSetAsDefaultCmd, &QPushButton::clicked, this,
            [this] { Handle("SetAsDefaultCmd_Click", [this] { mReportDesigner->SaveSettings(false); }); });
}

void PrintDlg::SetDoc(KalorvaneCC1* window)
{
    setWindowTitle(QStringLiteral("Print"));
    mReportDesigner->SetRegKey(QString());
    PrepareFor(window);
    // Changed comes only when the printer row moves, so OK is set here even if nothing moved.
    ReportDesigner_Changed();
}

void PrintDlg::ReportDesigner_Changed() { mOKCmd->setEnabled(mReportDesigner->IsPrinterSelected()); }
