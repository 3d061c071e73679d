#pragma once
// The page of the wizard frame that publishes the labelling information of
// the open food database: the user ticks the folders whose product
// documents are published (and may first see what changed on their labels
// since the last publication), chooses a label database or tab-delimited
// files and their place, and starts the run. The page moves through its
// panes when the frame calls Action and tells the frame its state.
//
// A run stores the ticks as the folders' flags, prepares the destination,
// publishes into it, then rewrites the open database's own label tables in
// one transaction (the record the next change report compares with), and
// stores the page's settings (section "PLI") once it completed. The label
// database is a SQLite file; the Access version chosen is kept with the
// settings and changes nothing in the file.

#include "controls/DBCCToolOpeners.h"
#include "platform/UserControl.h"

#include <QString>

#include <cstdint>
#include <functional>

class DBClass;
class MyDatabase;
class ProgressBarEx;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class ClockTimer;
class kvObjectsSelListBox;
namespace LabellingRun {
struct Targets;
}

class PublishLabellingInfoWizard : public UserControl, public DBCCToolOpeners::PublishingPage {
    Q_OBJECT
public:
    static const QString kModule;
    static constexpr int kPanes = 9;
    static constexpr int kFileExistsInterval = 200;

    explicit PublishLabellingInfoWizard(QWidget* parent = nullptr);

    // Makes the page available to the wizard frame.
    static void Register();

    // Fills the page from the database: folders with their flags, the
    // stored settings or their defaults. The flag is not used.
    void Init(DBClass* db, bool isPublishAsCabinet) override;
    void SetCurrentState(int32_t state);
    // The frame's Stop; False without a frame.
    bool IsCancel();
    // The frame's Next (1) and Back (2).
    Q_INVOKABLE void Action(int32_t code);
    // Writes the change report into its file (SaveChangeReport) and opens
    // it, in a window of the program where the desktop opens no text file;
    // its path (empty when there is nothing to compare with).
    QString ShowChangesSincelastPublished();
    static bool IsExistLabelInfoTables(MyDatabase& db);
    void DisableUI() override;

    // The database's default destinations.
    QString DefaultDatabasePath() const;
    QString DefaultFolderPath() const;

    // What FileExistsTimer runs: Database Version is offered only for a
    // destination that does not exist yet.
    void FileExistsTimer_Timer();

    QTabWidget* Panes() const { return m_panes; }
    kvObjectsSelListBox* FoldersToPublish() const { return m_folders; }
    QPushButton* CommandShowChanges() const { return m_showChanges; }
    QRadioButton* OptionMSAccess() const { return m_optionAccess; }
    QRadioButton* OptionTabFiles() const { return m_optionTabFiles; }
    QLineEdit* DestFileName() const { return m_destFileName; }
    QPushButton* DestFileBrowse() const { return m_destFileBrowse; }
    QGroupBox* VersionFrame() const { return m_versionFrame; }
    QRadioButton* Access2000Btn() const { return m_access2000; }
    QRadioButton* Access97Btn() const { return m_access97; }
    ClockTimer* FileExistsTimer() const { return m_fileExistsTimer; }
    QLineEdit* FolderPath() const { return m_folderPath; }
    QPushButton* CommandFolderBrowse() const { return m_folderBrowse; }
    QLineEdit* Msg() const { return m_msg; }
    QLabel* FinishedText() const { return m_finished; }
    // Called as each document of a run is labelled, on the thread the run
    // works on: tests advance a clock by the work done.
    void SetLabelObserver(std::function<void()> observer) { m_labelObserver = std::move(observer); }
    QPushButton* ViewResultsCmd() const { return m_viewResults; }
    // Whether the last run published anything.
    bool Published() const { return m_published; }

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;

private:
    // The report written where the user finds it again, one file for each
    // database that each comparison writes anew, so that reports do not
    // pile up: "<database> label changes.TXT" beside the database, or in
    // the program's data folder where the database's folder takes no new
    // file. Its path; empty, the user told why, when neither takes it.
    QString SaveChangeReport(const QByteArray& bytes);
    void BuildPanes();
    QWidget* AddPane(const QString& title);
    // Whether a folder is ticked in the list.
    bool AnyFolderTicked() const;
    void GoToPane(int target);
    bool CheckDestination();
    void SetFormat(bool access, bool tabFiles);
    void DestFileBrowse_Click();
    void CommandFolderBrowse_Click();
    void ViewResultsCmd_Click();
    void SetMsg(const QString& text);

    // ---- The run (PublishLabellingInfoWizardRun.cpp) ---------------------------
    void PublishLabellingInfo();
    // Opens the existing destination, asking to retry; null when the user
    // declined.
    std::shared_ptr<MyDatabase> OpenExistingDestination(const QString& path);
    bool CheckPoint();
    void SaveSettings();
    // True when the open database's file is large enough that its reads
    // and writes are made beside the window (WorkBeside), which goes on
    // painting and answers Stop; a small file's work is over in less than
    // the window's next paint.
    bool WorksBeside() const;
    // The work beside the window when WorksBeside, else here.
    void AtLength(const std::function<void()>& work) const;
    // A labelling run (a publication or a comparison) with the bar and
    // Stop: run, when WorksBeside, beside the window, with the targets'
    // progress and Stop read through the window's thread and tick called
    // on it now and then; else here, on the bar itself.
    void RunLabelling(LabellingRun::Targets& targets, ProgressBarEx& bar, const std::function<void()>& run,
                      const std::function<void()>& tick = {});

    // Routines the page keeps for its own use: a frame button by its name
    // (or the page's own of that name), and a text with its first letter in
    // upper case.
    QPushButton* FrameButton(const QString& name);
    static QString Capitalised(const QString& text);

    DBClass* m_db = nullptr;
    QTabWidget* m_panes;
    kvObjectsSelListBox* m_folders = nullptr;
    QPushButton* m_showChanges = nullptr;
    ProgressBarEx* m_showChangesProgress = nullptr;
    QRadioButton* m_optionAccess = nullptr;
    QRadioButton* m_optionTabFiles = nullptr;
    QWidget* m_pictureAccess = nullptr;
    QWidget* m_pictureTabFiles = nullptr;
    QLineEdit* m_destFileName = nullptr;
    QPushButton* m_destFileBrowse = nullptr;
    QGroupBox* m_versionFrame = nullptr;
    QRadioButton* m_access2000 = nullptr;
    QRadioButton* m_access97 = nullptr;
    ClockTimer* m_fileExistsTimer;
    QLineEdit* m_folderPath = nullptr;
    QPushButton* m_folderBrowse = nullptr;
    ProgressBarEx* m_progress = nullptr;
    QLineEdit* m_msg = nullptr;
    QLabel* m_finished = nullptr;
    QPushButton* m_viewResults = nullptr;
    bool m_failed = false;
    bool m_published = false;
    // The documents the last run published, and whether it had a folder ticked.
    int m_documentsPublished = 0;
    std::function<void()> m_labelObserver;
    bool m_anyFolderTicked = false;
    // What the last run put in place and the step that failed after it;
    // empty unless a run failed part way.
    QString m_partlyPublished;
};
