#pragma once
// "Database Password": a small modal dialog that asks for a password and
// returns it. The typed characters are masked and never leave the dialog
// except as GetPassword's result: nothing is logged, traced or stored.
// OK is offered only once something other than blanks is typed; Cancel and
// the close box give an empty result and empty the box. After OK the dialog
// is only hidden, so the next call opens with the same text and OK enabled.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class GetPasswordDlg : public QDialog {
    Q_OBJECT
public:
    // The module name of the dialog's error reports.
    static const QString kModule;

    explicit GetPasswordDlg(QWidget* parent = nullptr);

    // Shows the dialog modally; the typed text without leading and
    // trailing blanks, or "" after Cancel or the close box.
    QString GetPassword();
    void DisableUI();

    QLineEdit* NewPassword() const { return m_password; }
    QPushButton* OKCmd() const { return m_ok; }
    QPushButton* CancelCmd() const { return m_cancel; }

public Q_SLOTS:
    // Escape and the close box act as Cancel.
    void reject() override;

private:
    void Form_Load();
    void NewPassword_Change();
    void OKCmd_Click();
    void CancelCmd_Click();

    QLabel* m_label1;
    QLineEdit* m_password;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
