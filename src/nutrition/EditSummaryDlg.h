#pragma once
// The modal dialog in which the user picks the nutrients the analysis
// summary shows. It changes only the catalogue in memory; the food database
// stores the flags when it closes. The rows, the heading rules and what OK
// writes live in EditSummaryDlgModel; this window shows them.

#include "nutrition/EditSummaryDlgModel.h"

#include <QDialog>

#include <memory>

class Nutrients;
class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class EditSummaryDlg : public QDialog
{
    Q_OBJECT

public:
    // The module name of the dialog's error reports.
    static const QString kModule;
    // The settings section that keeps the window's placement.
    static const QString kPlacementSection;

    explicit EditSummaryDlg(QWidget* parent = nullptr);

    // Lists the catalogue's nutrients and shows the dialog modally; returns
    // once it has been closed. Without a catalogue it tells the user and
    // stays hidden.
    void Edit(std::shared_ptr<::Nutrients> nutrients);
    // The window and every control on it disabled.
    Q_INVOKABLE void DisableUI();

    const EditSummaryDlgModel& Model() const { return m_model; }

protected:
    // Every way out of the dialog ends here: the placement is kept and the
    // catalogue let go; only OK has written the flags by then.
    void done(int result) override;

private:
    void Form_Load();
    void OKButton_Click();
    void CancelButton_Click();
    void IncludeAll_Click();
    void Nutrients_Click();
    void Nutrients_ItemCheck(QListWidgetItem* item);

    void ShowRows();
    void ShowChecks(const std::vector<int>& rows);

    EditSummaryDlgModel m_model;
    QLabel* m_caption;
    QListWidget* m_nutrients;
    QCheckBox* m_includeAll;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
    // Set while the window itself changes boxes, so that only the user's
    // checks reach the model.
    bool m_showing = false;
};
