#pragma once
// The print dialog: the report designer for the bound document window, and
// OK (enabled only while a printer is chosen), which prints or previews.

#include "reports/ReportDesignerDialog.h"

class PrintDlg : public ReportDesignerDialog
{
    Q_OBJECT
public:
    explicit PrintDlg(QWidget* parent = nullptr);

    void SetDoc(KalorvaneCC1* window);
    // Never shown.
    QPushButton* SetAsDefaultCmd() const { return mSetAsDefaultCmd; }

private:
    void ReportDesigner_Changed();

    QPushButton* mSetAsDefaultCmd;
};
