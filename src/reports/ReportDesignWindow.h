#pragma once
// The "Design Report" window: the report designer for the bound document
// window, without printing. OK is always enabled; the default button is
// the Apply button, which is never shown.

#include "reports/ReportDesignerDialog.h"

class ReportDesignWindow : public ReportDesignerDialog
{
    Q_OBJECT
public:
    explicit ReportDesignWindow(QWidget* parent = nullptr);

    void SetDoc(KalorvaneCC1* window);
    QPushButton* ApplyCmd() const { return mApplyCmd; }

private:
    QPushButton* mApplyCmd;
};
