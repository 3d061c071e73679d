#pragma once
// The modal windows that host the report designer for a document window:
// the print dialog and the report design window. Each is loaded by its
// caller, prepared with SetDoc, shown modally and then read (Cancelled)
// and released by the caller: OK, Cancel and the close box only hide it.
// Settings are stored only by OK.

#include "platform/HandlerGuard.h"

#include <QDialog>

#include <utility>

class KalorvaneCC1;
class QPushButton;
class ReportDesigner;

class ReportDesignerDialog : public QDialog
{
    Q_OBJECT
public:
    // True unless the window was closed with OK.
    bool Cancelled() const { return mCancelled; }
    // The window was closed by the Print button of the printer's
    // properties: the caller prints, whatever OK alone would do.
    bool PrintAsked() const { return mPrintAsked; }
    void DisableUI();

    ReportDesigner* Designer() const { return mReportDesigner; }
    QPushButton* OKCmd() const { return mOKCmd; }
    QPushButton* CancelCmd() const { return mCancelCmd; }

    void OKCmd_Click();
    void CancelCmd_Click();
    void PrintChosen();

protected:
    // module: the name error reports give; caption: the window's own.
    ReportDesignerDialog(const QString& module, const QString& caption, QWidget* parent);
    // The designer prepared for the window's document, Cancelled set and
    // the Cancel button captioned.
    void PrepareFor(KalorvaneCC1* window);
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    // Runs a handler under the window's module name.
    template <class Body>
    void Handle(const char* routine, Body&& body)
    {
        HandlerGuard::Run(mModule, QString::fromLatin1(routine), std::forward<Body>(body));
    }

    QString mModule;
    bool mCancelled = true;
    bool mPrintAsked = false;
    ReportDesigner* mReportDesigner;
    QPushButton* mOKCmd;
    QPushButton* mCancelCmd;
};
