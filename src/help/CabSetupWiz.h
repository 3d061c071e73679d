#pragma once
// "Package and Deployment Wizard": packs data-source files (".KVS") and food
// databases into one component cabinet (".KVC") that another user installs.
// Six pages: welcome, components, analyses only, cabinet file, ready, and
// the progress of the build.
//
// The same window, loaded and never shown, is the program's cabinet
// builder: the food database packs itself through it (registered at
// start-up as its builder), and the data-source publisher packs what it has
// just published.
//
// A cabinet holds "Data\<name>.KVS" for each data source and
// "Databases\<file>" for each database, byte for byte. The build copies the
// files into a private temporary folder of its own, packs them in this
// process, and writes the cabinet beside its target under a temporary name
// before renaming it: a failed build leaves an existing target as it was,
// and nothing changes the process's current folder.

#include "data/CabinetBuilder.h"

#include <QDialog>

#include <cstdint>
#include <functional>

class ProgressBarEx;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

class CabSetupWiz : public QDialog, public CabinetBuilder::Build {
    Q_OBJECT
public:
    static const QString kTitle;           // "Kalorvane Cabinet File Setup"
    static const QString kSettingsKey;     // the wizard's own settings key
    static const QString kNoFiles;         // "No files were found: ..."
    // Component marks: a data-source file, a recipe folder.
    static constexpr int32_t kDataSourceMark = 0;
    static constexpr int32_t kRecipeFolderMark = 1;
    // The pages.
    enum Page : int16_t { Welcome, ComponentsPage, AnalysesOnly, CabinetFile, Ready, Progress };

    explicit CabSetupWiz(QWidget* owner = nullptr);

    // Fills the wizard from its settings and shows it modally; returns when
    // the window is hidden.
    void StartWizard(QWidget* owner);

    // ---- The builder --------------------------------------------------------
    // Builds the cabinet of the selected components and databases into
    // cabfilepath, reporting in the window and through messages.
    void BuildCabinet() override;
    // One data source (from the shared data folder) into target.
    void BuildComponentCabinet(const QString& name, const QString& target);
    // As BuildCabinet, with the data sources of the program's data folder
    // and no databases; a failed write of the cabinet is raised.
    void BuildCabinetFromDataFolder();
    // Adds a selected database row; the cabinet carries one database.
    void AddDatabase(const QString& path) override;
    // Adds a selected data-source row.
    void AddComponent(const QString& name);
    QString cabfilepath() const;
    void Setcabfilepath(const QString& path) override;
    QStringList Databases() const;

    // The cabinet's file name: the target with ".KVC" added unless its
    // extension already is "KVC" (in any case).
    static QString CabinetFileName(const QString& target);

    // ---- The wizard ---------------------------------------------------------
    void SetPage(int16_t target);
    int16_t CurrentPage() const { return m_currentPage; }
    bool IsAnalysesOnlyFolder(const QString& name) const;
    static void CapitaliseFirst(QString& text);
    void DisableUI();

    // The wizard's settings ("Components", "KVSFolders", "KVCFile",
    // "SkipIntro"), in a store of their own.
    static QString WizardSetting(const QString& key);
    static void SaveWizardSetting(const QString& key, const QString& value);

    // Makes this builder the one the food database uses; start-up calls it.
    static void Register();

    QStackedWidget* Panes() const { return m_panes; }
    QListWidget* Folders() const { return m_folders; }
    QListWidget* Components() const { return m_components; }
    QListWidget* DatabaseList() const { return m_databases; }
    QListWidget* KVSFolders() const { return m_kvsFolders; }
    QLineEdit* cabinetfile() const { return m_cabinetfile; }
    QCheckBox* SkipIntro() const { return m_skipIntro; }
    QLineEdit* Info() const { return m_info; }
    ProgressBarEx* ProgressBar() const { return m_progressBar; }
    QPushButton* PreviousBtn() const { return m_previousBtn; }
    QPushButton* NextBtn() const { return m_nextBtn; }
    QPushButton* FinishCmd() const { return m_finishCmd; }
    QPushButton* CancelCmd() const { return m_cancelCmd; }

private:
    // Where the files of a build come from.
    enum class Source { SharedDataFolder, DataFolder };
    enum class Outcome { NothingCopied, Written, WriteFailed };

    void BuildPages();
    void Folders_Click();
    void UpdateFinishCmd();
    void SkipIntro_Click();
    void PreviousBtn_Click();
    void NextBtn_Click();
    void FinishCmd_Click();
    bool LeavingPageAllowed(int16_t target);
    void FillAnalysesOnlyList();
    void SaveWizardSettings();
    // Asks before a cabinet that may hold recipe data; true to go on.
    bool ConfirmRecipeData(const QString& question);
    // The build's steps once the progress page shows: copies, packs and
    // writes, and reports a failed write as the source asks.
    Outcome Build(Source source);
    // The end of a build that wrote its cabinet, or tried to: the window
    // offers "&Close", telling the cabinet's place when asked.
    void EndBuild(bool tellCreated);
    // Puts the buttons back after a build that met an error.
    void EndFailedBuild();
    // A build from the wizard's own buttons: an error is told to the user.
    void RunBuild(const std::function<void()>& build);
    static QString SelectedRows(const QListWidget* list);
    static bool IsMember(const QString& list, const QString& name);

    QStackedWidget* m_panes;
    QListWidget* m_folders;
    QListWidget* m_components;
    QListWidget* m_databases;
    QListWidget* m_kvsFolders;
    QLineEdit* m_cabinetfile;
    QPushButton* m_command2;
    QCheckBox* m_skipIntro;
    QLineEdit* m_info;
    ProgressBarEx* m_progressBar;
    QPushButton* m_previousBtn;
    QPushButton* m_nextBtn;
    QPushButton* m_finishCmd;
    QPushButton* m_cancelCmd;
    int16_t m_currentPage = 0;
    QString m_analysesOnlyFolders;
    QString m_selectedComponents;
};
