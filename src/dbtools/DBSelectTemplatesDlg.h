#pragma once
// "Select Templates": the small modal dialog in which the user ticks
// document templates of the open database. The caller fills and ticks the
// list (TemplatesLB), shows the dialog and reads the ticks back when the
// user left with OK; Cancel and the close box leave IsCancelled True.

#include <QDialog>

class QLabel;
class QPushButton;
class kvObjectsSelListBox;

class DBSelectTemplatesDlg : public QDialog
{
    Q_OBJECT
public:
    // The module name of the dialog's error reports.
    static const QString kModule;

    explicit DBSelectTemplatesDlg(QWidget* parent = nullptr);

    // False only when the user closed the dialog with OK.
    bool IsCancelled() const { return m_cancelled; }
    // The caller works on the list directly.
    kvObjectsSelListBox* TemplatesLB() const { return m_templates; }
    QPushButton* OKButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }
    void DisableUI();

private:
    void Form_Load();
    void OKButton_Click();
    void CancelButton_Click();

    QLabel* m_label1;
    kvObjectsSelListBox* m_templates;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    bool m_cancelled = true;
};
