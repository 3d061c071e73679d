#include "reports/ReportDesignerDialog.h"

#include "core/GlobalX.h"
#include "platform/UserControl.h"
#include "reports/ReportDesigner.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

ReportDesignerDialog::ReportDesignerDialog(const QString& module, const QString& caption, QWidget* parent)
    : QDialog(parent)
    , mModule(module)
    , mReportDesigner(new ReportDesigner(this))
    , mOKCmd(new QPushButton(QStringLiteral("OK"), this))
    , mCancelCmd(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(module);
    setWindowTitle(caption);
    setModal(true);
    mOKCmd->setObjectName(QStringLiteral("OKCmd"));
    mCancelCmd->setObjectName(QStringLiteral("CancelCmd"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mOKCmd);
    buttons->addWidget(mCancelCmd);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mReportDesigner);
    layout->addLayout(buttons);
    connect(mOKCmd, &QPushButton::clicked, this, [this] { Handle("OKCmd_Click", [this] { OKCmd_Click(); }); });
    connect(mCancelCmd, &QPushButton::clicked, this, [this] { Handle("CancelCmd_Click", [this] { CancelCmd_Click(); }); });
    connect(mReportDesigner, &ReportDesigner::PrintChosen, this, [this] { Handle("PrintChosen", [this] { PrintChosen(); }); });
    Handle("Form_Load", [this] { GlobalX::ApplyFormStyle(this); });
}

void ReportDesignerDialog::PrepareFor(KalorvaneCC1* window)
{
    mReportDesigner->SetDoc(window);
    mCancelled = true;
    mPrintAsked = false;
    mCancelCmd->setText(QStringLiteral("Cancel"));
}

// The Print button of the printer's properties closes the window as OK
// does, where OK may close it, and asks for the print.
void ReportDesignerDialog::PrintChosen()
{
    if (!mOKCmd->isEnabled())
        return;
    mPrintAsked = true;
    OKCmd_Click();
}

void ReportDesignerDialog::DisableUI() { ::DisableUI(this); }

void ReportDesignerDialog::OKCmd_Click()
{
    mReportDesigner->SaveSettings(mModule == QLatin1String("PrintDlg"));
    mCancelled = false;
    done(QDialog::Accepted);
}

void ReportDesignerDialog::CancelCmd_Click()
{
    mCancelled = true;
    done(QDialog::Rejected);
}

void ReportDesignerDialog::reject()
{
    // Esc is the Cancel button.
    Handle("CancelCmd_Click", [this] { CancelCmd_Click(); });
}

void ReportDesignerDialog::closeEvent(QCloseEvent* event)
{
    // The user's close box hides the window, as Cancel does, and the
    // caller releases it; a close the program asks for goes ahead.
    const bool byUser = event->spontaneous();
    Handle("Form_QueryUnload", [this] { done(QDialog::Rejected); });
    if (byUser)
        event->ignore();
    else
        event->accept();
}
