#pragma once
// Asks the user, after a run that did not end properly, whether they want to
// hear about a fix, and sends their contact details with a short report.

#include <QDialog>

class InetTransfer;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class ReportErrorFrm : public QDialog {
    Q_OBJECT
public:
    explicit ReportErrorFrm(QWidget* parent = nullptr);

    // Yes is offered only once a name and an e-mail address are given.
    void UpdateYesEnabled();

    void NameBox_Change();
    void EmailBox_Change();
    void YesCmd_Click();
    void NoCmd_Click();

    InetTransfer* Inet() const { return m_inet; }

private:
    void Form_Load();

    QLabel* m_label1;
    QLineEdit* m_nameBox;
    QLineEdit* m_emailBox;
    QLineEdit* m_telephoneBox;
    QLineEdit* m_orgBox;
    QPlainTextEdit* m_info;
    QPlainTextEdit* m_info2;
    QPushButton* m_yesCmd;
    QPushButton* m_noCmd;
    InetTransfer* m_inet;
};
