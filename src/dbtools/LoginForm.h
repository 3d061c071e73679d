#pragma once
// "Login": the dialog in which the user gives the project, user name and
// password of a server database when the server asks for them. It only
// collects the values and enables Login once the user name and password
// hold more than blanks; it neither checks nor stores the credentials. The
// password is masked and read back only by the caller, never logged.
// Closing the window by its frame counts as Cancel.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class LoginForm : public QDialog {
    Q_OBJECT
public:
    static const QString kModule;
    // The settings section of the server login ("General\Authenication").
    static const QString kSection;
    // The longest user name and password the boxes take.
    static constexpr int kMaxCredentialLength = 20;

    explicit LoginForm(QWidget* parent = nullptr);

    // True keeps the project from being edited.
    bool IsURLReadOnly() const;
    void SetIsURLReadOnly(bool readOnly);
    QString url() const;
    void Seturl(const QString& url);
    QString project() const { return url(); }
    void Setproject(const QString& project) { Seturl(project); }
    QString UserName() const;
    void SetUserName(const QString& name);
    QString Password() const;
    void SetPassword(const QString& password);
    bool RememberUserNameAndPassword() const;
    // False only when the dialog was closed with Login.
    bool Cancelled() const { return m_cancelled; }

    // Shows the dialog modally; failedAttempts above 0 shows the refusal.
    void Login(QWidget* owner, int32_t failedAttempts);
    void DisableUI();

    QLineEdit* URLBox() const { return m_url; }
    QLineEdit* UserNameBox() const { return m_userName; }
    QLineEdit* PasswordBox() const { return m_password; }
    QCheckBox* RememberMeCB() const { return m_rememberMe; }
    QLabel* Message() const { return m_message; }
    QPushButton* LoginCmd() const { return m_login; }
    QPushButton* CancelCmd() const { return m_cancel; }

public Q_SLOTS:
    // Escape and the close box act as Cancel.
    void reject() override;

private:
    void Form_Load();
    void UpdateLoginButton();
    void LoginCmd_Click();
    void CancelCmd_Click();

    QLabel* m_serverLabel;
    QLineEdit* m_url;
    QLabel* m_label1;
    QLineEdit* m_userName;
    QLabel* m_label2;
    QLineEdit* m_password;
    QCheckBox* m_rememberMe;
    QLabel* m_message;
    QPushButton* m_login;
    QPushButton* m_cancel;
    bool m_cancelled = true;
};
