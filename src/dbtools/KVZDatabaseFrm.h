#pragma once
// The progress window through which the food database works on a server
// database: it starts the component's open, create or save, shows itself
// modally until the component reports completion, and keeps the outcome
// for its caller. It answers the component's requests for credentials from
// the run's credential memory, the stored user name, or the login dialog.
//
// Passwords never reach the disk: the settings keep at most the user name
// in the component's protected form, and "PassWord" is always written
// empty. The password lives only in the credential memory of this run.

#include <QDialog>

#include <cstdint>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class ServerDatabaseComponent;

class KVZDatabaseFrm : public QDialog {
    Q_OBJECT
public:
    static const QString kModule;
    // The template every server database is created from.
    static const QString kCreateTemplate;
    static constexpr int kProgressInterval = 200;
    static constexpr int kShowInterval = 2000;

    explicit KVZDatabaseFrm(QWidget* parent = nullptr);
    ~KVZDatabaseFrm() override;

    // The component the window drives; the program itself never holds one.
    void SetServerDB(std::shared_ptr<ServerDatabaseComponent> component);

    QString LocalPath() const;
    QString DatabaseName() const;
    QString LocalShortcutPath() const;
    bool isBusy() const;
    void OpenDb(const QString& path);
    void Save(const QString& newDbName);
    void CloseDB();
    void CreateDB();
    int16_t errorcode() const { return m_errorCode; }
    QString ErrorMessage() const { return m_errorMessage; }
    bool Cancelled() const { return m_cancelled; }
    QString LogInfo() const;
    // False: no component is ever installed here.
    bool IsExtensionsOkay() const;
    bool IsModified() const;
    void RevertToServerVersion(bool& success);
    void DisableUI();

    // The component's events.
    void m_ServerDB_OpenCompleted(bool cancelled, int32_t errorCode, const QString& errorMessage);
    void m_ServerDB_SaveCompleted(bool cancelled, int32_t errorCode, const QString& errorMessage);
    void m_ServerDB_CreateCompleted(bool cancelled, int32_t errorCode, const QString& errorMessage);
    void m_ServerDB_RefreshCompleted(bool cancelled, int32_t errorCode, const QString& errorMessage);
    void m_ServerDB_ProgressDescription(const QString& text);
    void m_ServerDB_ProgressPercent(int32_t percent);
    void m_ServerDB_StateChanged();
    void m_ServerDB_AuthenticationRequired(QString& address, QString& userName, QString& password, bool& cancel,
                                           int32_t failedAttempts);

    // Empties the run's credential memory (a failed create does it).
    static void ForgetCredentials();
    // The project of an address: its last "/" part, one trailing "/" removed.
    static QString ProjectOf(const QString& address);

    QLabel* Label() const { return m_label; }
    QProgressBar* ProgressBar() const { return m_progressBar; }
    QPushButton* CancelCmd() const { return m_cancel; }
    QTimer* ProgressTimer() const { return m_progressTimer; }
    void ProgressTimer_Timer();

public Q_SLOTS:
    void reject() override;

private:
    void StartOperation(const QString& caption);
    template <class Start>
    void RunOperation(const QString& caption, Start&& start);
    void FinishOperation();
    void RecordCompletion(bool cancelled, int32_t errorCode, const QString& errorMessage);
    void PlaceWindow(bool outOfSight);
    void CancelCmd_Click();
    void ShowTimer_Timer();
    bool AnswerFromMemory(QString& address, QString& userName, QString& password, bool& cancel,
                          int32_t failedAttempts) const;
    void AskUser(QString& address, QString& userName, QString& password, bool& cancel, int32_t failedAttempts);

    std::shared_ptr<ServerDatabaseComponent> m_ServerDB;
    QLabel* m_label;
    QProgressBar* m_progressBar;
    QPushButton* m_cancel;
    QTimer* m_progressTimer;
    QTimer* m_showTimer;
    int16_t m_errorCode = 0;
    QString m_errorMessage;
    bool m_cancelled = false;
};
