#pragma once
// "Import Kalorvane Version 1 Documents": finds the folders of a drive that
// hold document files of the program's first version (KVD diets, KVR
// recipes, KVF foods), lets the user choose among them and imports every
// such file of the chosen folders into the open food database: one new
// database folder per chosen folder, one document per file. Then every food
// item of the database that names its food only by text is linked to the
// document of that name, and the names left get place-holder documents in
// "Version 1 Places Holders".
//
// There are no drives here: the drive list offers the home folder and the
// mounted file systems, and the search walks the chosen one, each folder
// listed after its subfolders (symbolic links are not followed, and the
// search goes no deeper than kMaxDepth folders).
//
// What protects the user's data: the file loop is one transaction, rolled
// back whole on Cancel or on an error, which is shown; a file that cannot
// be read or saved is named and left out, and the import goes on; two files
// of one title in one folder both arrive, the second under a numbered name.
//
// Pages: 0 introduction, 1 drive, 2 folders, 3 ready, 4 import.

#include "controls/DBCCToolOpeners.h"
#include "data/DatabaseTools.h"

#include <QDialog>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class DBCC;
class ProgressBarEx;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;

class ImportKVVersion1Wiz : public QDialog, public DBCCToolOpeners::ControlWizard, public DatabaseTools::ImportWizard
{
    Q_OBJECT
public:
    static const QString kCaption;       // "Import Kalorvane Version 1 Documents"
    static const QString kPlaceHolders;  // "Version 1 Place Holders"
    // Folders below the chosen root deeper than this are not searched.
    static constexpr int kMaxDepth = 64;
    enum Page : int16_t { Introduction, DrivePage, FoldersPage, Ready, Importing };

    explicit ImportKVVersion1Wiz(QWidget* parent = nullptr);
    ~ImportKVVersion1Wiz() override;
    // Start-up makes this the wizard of both the database control's and the
    // food database's version-1 import.
    static void Register();

    // Checks the country and the templates and, when they pass, shows the
    // wizard modally over owner; returns once it is hidden.
    void StartWizard(DBCC& databaseControl, QWidget* owner) override;
    void StartWizard(DBClass& db, QWidget* owner) override;
    // True after the user cancelled or closed the wizard.
    bool Cancelled() const override { return m_cancelled; }
    void DisableUI();

    // Switches to a page and does its work (the search, the import).
    void SetPane(int16_t page);
    int16_t CurrentPage() const;

    // The support telephone number the unsupported-country message names:
    // the setting "Telephone" of section "Support", the maker's
    // international support number when it is not set.
    static QString SupportTelephone();
    // The "drives" a search can start from: the home folder, then the
    // mounted file systems that hold files.
    static QStringList Drives();
    // The folders below root (root included) that hold version-1 document
    // files, each after its subfolders; stops when cancelled returns true.
    static QStringList FindFolders(const QString& root, const std::function<void(const QString&)>& searching,
                                   const std::function<bool()>& cancelled);
    // Whether the folder holds a version-1 document file directly.
    static bool HoldsDocumentFiles(const QString& folder);

    // Called before each file of the import with its path; tests press
    // Cancel from it.
    void SetFileObserver(std::function<void(const QString& path)> observer) { m_fileObserver = std::move(observer); }

    QComboBox* Drive() const { return m_drive; }
    QListWidget* Folders() const { return m_folders; }
    QLabel* FoldersSearchlabel() const { return m_foldersSearchlabel; }
    QPushButton* PreviousBtn() const { return m_previousBtn; }
    QPushButton* NextBtn() const { return m_nextBtn; }
    QPushButton* FinishCmd() const { return m_finishCmd; }
    QPushButton* CancelCmd() const { return m_cancelCmd; }
    ProgressBarEx* ProgressBar() const { return m_progressBar; }
    QLabel* Info() const { return m_info; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildPages();
    void SetButtons(int16_t page);
    // The drive search on entering page 2; false when the wizard stays on
    // page 1 or was hidden by a cancel.
    bool SearchDrive();
    void Import();
    void ImportFile(const QString& path, int32_t folderId);
    // The file title, or the title with a blank and the first free number
    // when a document of the folder has it.
    QString FreeName(const QString& title, int32_t folderId);
    int CheckedCount() const;
    void SetInfo(const QString& text);
    void CancelCmd_Click();

    DBCC* m_db = nullptr;
    bool m_cancelled = false;
    std::function<void(const QString&)> m_fileObserver;

    QLabel* m_mainInstruction;
    QStackedWidget* m_panes;
    QCheckBox* m_skipIntro;
    QComboBox* m_drive;
    QLabel* m_foldersSearchlabel;
    QListWidget* m_folders;
    ProgressBarEx* m_progressBar;
    QLabel* m_info;
    QPushButton* m_previousBtn;
    QPushButton* m_nextBtn;
    QPushButton* m_finishCmd;
    QPushButton* m_cancelCmd;
};
