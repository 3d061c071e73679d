#pragma once
// The update check and its window, "<product> Update Service": asks the
// maker's update service for the reply file "CurrentVersion.TXT", compares
// its "CurrentBuild" with the running build and shows one of three
// outcomes: a newer release (with a "Download" link to the download page),
// up to date, or the reason the check failed. It also carries the user's
// choice to check automatically at start-up.
//
// It is the program's one network call. The address comes from the settings
// (an https address unless a test allows plain loopback HTTP), and nothing
// fetched is ever run: a newer release is offered as its download page in
// the desktop's browser.

#include <QDialog>

#include <cstdint>

class HyperLink;
class InetTransfer;
class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;

class UpdateServiceFrm : public QDialog {
    Q_OBJECT
public:
    static const QString kSection;          // "UpdateService"
    static const QString kAutoCheck;        // "AutoCheckForUpdates"
    static const QString kLastChecked;      // "LastCheckedDate"
    static const QString kServiceUrl;       // the machine's "UpdateServiceURL"
    static const QString kReplyFile;        // "CurrentVersion.TXT"
    // The headlines.
    static const QString kChecking;
    static const QString kNewRelease;
    static const QString kUnable;

    // Loads the window: the check starts 500 ms later unless a caller runs
    // CheckForUpdate first.
    explicit UpdateServiceFrm(QWidget* owner = nullptr);

    // The "Debug" setting "LocalUpdate", or true while the stress test runs.
    static bool isLocalUpdate();
    // The "Debug" setting "TestUpdate".
    static bool isTestUpdate();
    // The service's base address: the test or internal address when a
    // "Debug" setting asks for it, else the machine's "UpdateServiceURL"
    // with a separator added, else the downloads address.
    static QString GetUpdateBaseURL();
    // base and name joined by one separator ("\" when base holds one).
    static QString FormatURL(const QString& base, const QString& name);

    // Runs one check within the time limit and shows its outcome.
    void CheckForUpdate(int16_t timeoutSeconds);
    // Fetches and judges the reply; on success sets IsUpdateAvailable and
    // LatestVersion, otherwise message says why.
    void GetUpdateInfo(bool& success, QString& message, int16_t timeoutSeconds);
    // What a reply of the service says, judged against the running build:
    // an error page, a reply with a build number, or neither.
    struct ReplyVerdict {
        bool success = false;
        QString message;  // why it failed
        bool updateAvailable = false;
        int16_t latestVersion = 0;
    };
    static ReplyVerdict JudgeReply(const QString& body, int32_t runningBuild);
    // The result of the last successful check.
    bool IsUpdateAvailable() const { return m_isUpdateAvailable; }
    int16_t LatestVersion() const { return m_latestVersion; }

    // Hides and unloads the window after the delay.
    void CloseWithDelay(float milliseconds);
    void DisableUI();

    // The build the reply is compared with: the running program's, unless
    // set (the stress test and tests compare another).
    int32_t RunningBuild() const;
    void SetRunningBuild(int32_t build) { m_runningBuild = build; }

    // Offers the newer release: opens the download page in the desktop's
    // browser and hides the window. Nothing is downloaded or run here.
    void StartUpdateDownload();
    // A command of a page: "FILEDOWNLOAD" hides the window.
    void Web_WebCommand(const QString& command);

    // Start-up: true when the user checks automatically and the last check
    // is more than 7 days old (or the local update setting is on).
    static bool IsAutomaticCheckDue();

    QLabel* InfoTitle() const { return m_infoTitle; }
    QLabel* InfoMsg() const { return m_infoMsg; }
    HyperLink* MoreInfo() const { return m_moreInfo; }
    QCheckBox* AutoCheckToggle() const { return m_autoCheckToggle; }
    QPushButton* CloseCmd() const { return m_closeCmd; }
    QTimer* Timer() const { return m_timer; }
    QTimer* CloseTimer() const { return m_closeTimer; }
    InetTransfer* Inet() const { return m_inet; }

private:
    void Timer_Timer();
    void AutoCheckToggle_Click();
    void CloseCmd_Click();
    void CloseTimer_Timer();

    QLabel* m_infoTitle;
    QLabel* m_infoMsg;
    HyperLink* m_moreInfo;
    QCheckBox* m_autoCheckToggle;
    QPushButton* m_closeCmd;
    QTimer* m_timer;
    QTimer* m_closeTimer;
    InetTransfer* m_inet;
    bool m_isUpdateAvailable = false;
    int16_t m_latestVersion = 0;
    int32_t m_runningBuild = -1;
};
