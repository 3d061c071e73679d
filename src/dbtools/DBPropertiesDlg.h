#pragma once
// The database properties dialog: where the user decides which data sources
// the open food database may take foods from, which nutrients it carries,
// which measures it offers, where local copies of data-source foods go and
// which template a new start opens. Every analysis made in the database
// follows these settings, so they load, validate and save exactly, in one
// transaction: a save that fails is rolled back, the user hears why and the
// dialog stays open with the values as the user left them.
//
// The food database opens it (DBClass::ShowPropertiesDlg) through the
// opener that start-up registers: it binds the dialog (SetDB), chooses the
// page and nutrient group, shows it modally and reads Cancelled. Six pages:
// "General", "Food Selections", "Nutrients && Components", "Local Copies",
// "Measures" and "Advanced"; the second product shows "General" alone with
// one Close button. A read-only database locks every editable control; the
// pages still switch.
//
// One header; members are defined by topic:
//   DBPropertiesDlg.cpp             the window, its pages, binding, locking,
//                                   tabs and the nutrients page
//   DBPropertiesDlgSelections.cpp   the change marker, the food selection
//                                   commands, the nutrient choice and the
//                                   data-source information
//   DBPropertiesDlgSaving.cpp       loading, validation, saving and the
//                                   OK, Apply, Cancel and Close commands
//   DBPropertiesDlgLocalCopies.cpp  local copies of data-source foods
//   DBPropertiesDlgFileCommands.cpp the file facts, compaction, conversion
//                                   and copying properties from another file

#include "data/DatabaseDialogs.h"
#include "platform/HandlerGuard.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QString>

#include <cstdint>
#include <memory>
#include <utility>

class CountriesDropDownList;
class DBCC;
class DatasourceSelListBox2;
class NutList;
class NutListCtl;
class ProgressBarEx;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class StandardMeasuresLB;
class kvObjectsComboBox;
class kvObjectsComboDropDownListBox;
class kvObjectsSelListBox;
class kvsdrv;

class DBPropertiesDlg : public QDialog, public DatabaseDialogs::PropertiesDialog
{
    Q_OBJECT
public:
    // The module name of the dialog's error reports.
    static const QString kModule;
    // The pages by position on the tab strip.
    enum Page : int32_t { GeneralPage = 1, FoodSelectionsPage, NutrientsPage, LocalCopiesPage, MeasuresPage, AdvancedPage };
    // The entries of "Show Components:" by their data.
    static constexpr int32_t kShowLabelling = -3;
    static constexpr int32_t kShowAll = -1;
    static constexpr int32_t kShowSelected = -2;

    explicit DBPropertiesDlg(QWidget* parent = nullptr);
    ~DBPropertiesDlg() override;

    // Installs the dialog as the food database's properties dialog;
    // start-up calls it once.
    static void Register();

    // ---- Binding and the window (DBPropertiesDlg.cpp) ----------------------------
    // Binds the dialog to the database control of the open database and
    // fills every page from it; OK and Apply start disabled.
    void SetDB(DBCC& dbcc);
    // The food database's way in: binds through the live database control
    // that holds it (a control of the dialog's own when none does).
    void SetDB(DBClass& database) override;
    // Selects the page by its position (1 to 6); a page the strip does not
    // have selects the first.
    void SetCurrentTab(int32_t page) override;
    int32_t CurrentTab() const;
    // A non-empty group is selected in the nutrient list.
    void SetCurrentNutrientGroup(const QString& group) override;
    QString CurrentNutrientGroup() const { return m_currentNutrientGroup; }
    // Shown modally over owner; returns once the user closed it.
    void ShowModal(QWidget* owner) override;
    // True unless the user left with OK.
    bool Cancelled() const override { return m_cancelled; }
    // Saves as Apply does.
    void Apply();
    // Runs "Copy properties from..." as its button does.
    void UpdateSilentMode();
    void DisableUI();
    // Rebuilds the nutrient list for the chosen "Show Components:" entry
    // while the nutrients page is in front and no set is cached.
    void RefreshNutrientsPage();
    // Stores the country filter of the data-source list for this database
    // ("" for the user's own country).
    void SaveCountrySetting();

    // ---- Selections (DBPropertiesDlgSelections.cpp) -------------------------------
    // OK and Apply follow changed unless the database is read-only; the
    // local-copy command and check box follow the folder and template.
    void SetChanged(bool changed);
    // The data of the chosen "Show Components:" entry.
    int32_t ShowNutrientsChoice() const;
    // Builds the cached set of nutrients the nutrients page offers.
    void BuildAvailableNutrients();
    const std::shared_ptr<::NutList>& CachedNutrients() const { return m_availableNutrients; }
    // The information the "Food Selections" page shows about a data source.
    static QString DataSourceInfoText(kvsdrv& ds);

    // ---- Loading and saving (DBPropertiesDlgSaving.cpp) ---------------------------
    // Fills the controls from db's properties; existence tests and the
    // country setting use the open database.
    void LoadDatabaseProperties(DBClass& db);
    // Validates and writes every page in one transaction of the open
    // database; True without writing for a read-only database. A failed
    // save is rolled back and told to the user, and answers False.
    bool SaveDatabaseProperties();
    // The first missing value's page comes to the front and its message
    // shows; False then.
    bool ValidateProperties();

    // ---- Local copies (DBPropertiesDlgLocalCopies.cpp) ----------------------------
    // Makes a document of the open database for every data-source food that
    // documents use, and repoints their rows to it; the number of documents
    // made and saved, -1 when no template or folder is set (the user told).
    int32_t CreateLocalCopiesOfFoods();

    // ---- The file (DBPropertiesDlgFileCommands.cpp) ------------------------------
    // The file's size and format generation on the "General" page.
    void RefreshFileInfo();

    // ---- The controls, for hosts and tests -----------------------------------------
    QTabWidget* Tabs() const { return m_tabs; }
    QWidget* TabFrame(int32_t page) const { return m_frames[page - 1]; }
    QLabel* FileNameLabel() const { return m_fileNameLabel; }
    QLineEdit* FileNameBox() const { return m_fileNameBox; }
    QLabel* LocationLabel() const { return m_locationLabel; }
    QLineEdit* Location() const { return m_location; }
    QLineEdit* Size() const { return m_size; }
    QLineEdit* Modified() const { return m_modified; }
    QLineEdit* DBVersion() const { return m_dbVersion; }
    // Who has the database open: this copy and the others the lock file
    // beside it names.
    QLineEdit* OpenBy() const { return m_openBy; }
    QLabel* DBIDlabel() const { return m_dbIdLabel; }
    QLineEdit* DSIDBox() const { return m_dsIdBox; }
    QPlainTextEdit* DescriptionBox() const { return m_description; }
    QLabel* StartupLabel() const { return m_startupLabel; }
    kvObjectsComboDropDownListBox* StartUpTemplateID() const { return m_startUpTemplate; }
    QPushButton* ConvertCmd() const { return m_convert; }
    QPushButton* CompactCmd() const { return m_compact; }
    DatasourceSelListBox2* Profiles() const { return m_profiles; }
    QPlainTextEdit* DSDescription() const { return m_dsDescription; }
    CountriesDropDownList* Country() const { return m_country; }
    QCheckBox* IncludeDB() const { return m_includeDB; }
    QLineEdit* TemplatesBox() const { return m_templatesBox; }
    QPushButton* AdvancedFoodSelectionsCmd() const { return m_advancedFoodSelections; }
    kvObjectsSelListBox* TemplatesLB() const { return m_templatesLB; }
    QComboBox* ShowAvailableNutrients() const { return m_showAvailableNutrients; }
    NutListCtl* NutList() const { return m_nutList; }
    QCheckBox* CreateLocalDocsFromFoodsCB() const { return m_createLocalDocsCB; }
    kvObjectsComboDropDownListBox* DefaultLocalDocTemplate() const { return m_localDocTemplate; }
    kvObjectsComboBox* DefaultLocalDocFolder() const { return m_localDocFolder; }
    QPushButton* CreateLocalDocsFromFoodsCmd() const { return m_createLocalDocsCmd; }
    ProgressBarEx* ProgressBar() const { return m_progress; }
    ::StandardMeasuresLB* StandardMeasuresLB() const { return m_measures; }
    QLabel* V3Msg() const { return m_v3Msg; }
    kvObjectsComboDropDownListBox* RDSource() const { return m_rdSource; }
    QPushButton* CopyFromCmd() const { return m_copyFrom; }
    QPushButton* OKCmd() const { return m_ok; }
    QPushButton* CancelCmd() const { return m_cancel; }
    QPushButton* ApplyCmd() const { return m_apply; }
    QPushButton* CloseCmd() const { return m_close; }
    QTimer* InfoTimer() const { return m_infoTimer; }
    QTimer* TestTimer() const { return m_testTimer; }
    DBCC* DatabaseControl() const { return m_dbcc; }

public Q_SLOTS:
    // Every close stores the components choice; the close box closes as
    // Cancel does.
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    // The entries of "Show Components:" with the one chosen before the saved
    // choice is restored, and the position restored when none is saved.
    virtual void FillShowAvailableNutrients();
    virtual int32_t DefaultShowWhichNutrients() const { return 0; }
    // The caption and prompt of the template picker of the copy command.
    virtual std::pair<QString, QString> CopyFromPicker() const;
    // Whether the foods of documents in the deleted-items folder get local
    // copies too.
    virtual bool LocalCopiesOfDeletedItems() const { return false; }
    // Whether a local-copies folder or template that is not stored, or no
    // longer exists, is shown as "Documents" and "Recipe".
    virtual bool LocalDocDefaultsFallBack() const { return true; }
    // The information shown for a data source the user clicks.
    virtual QString InfoText(kvsdrv& ds) const { return DataSourceInfoText(ds); }
    // The list of data sources foods may be chosen from ("Profiles"): its
    // binding, country filter, entries (known by data-source id), ticks
    // and current entry (-1 for none).
    virtual void BindProfiles();
    virtual void SetProfilesCountry(int32_t country);
    virtual int32_t ProfileCount() const;
    virtual int32_t ProfileId(int32_t index) const;
    virtual bool IsProfileSelected(int32_t index) const;
    virtual void SetProfileSelected(int32_t index, bool selected);
    virtual int32_t CurrentProfile() const;
    // Cancel: the flag set and the window hidden.
    virtual void CancelCmd_Click();
    // What ticking a data source does: the dialog changed, the cached
    // nutrient set dropped.
    void ProfilesChanged();
    // What clicking a data source does: its information follows, unless the
    // dialog is marking the saved choice.
    void Profiles_Click();
    // Runs a handler through the central error handler.
    template <class Body>
    void Handle(const char* routine, Body&& body)
    {
        HandlerGuard::Run(kModule, QString::fromLatin1(routine), std::forward<Body>(body));
    }

private:
    // Builds each page's controls (DBPropertiesDlg.cpp).
    QWidget* NewPage(int32_t page, const QString& caption);
    void BuildGeneralPage();
    void BuildFoodSelectionsPage();
    void BuildNutrientsPage();
    void BuildLocalCopiesPage();
    void BuildMeasuresPage();
    void BuildAdvancedPage();
    void BuildButtons();
    void ConnectHandlers();

    void Form_Load();
    void Form_Unload();
    void Tabs_Click();
    // The Properties values the General, Local Copies and Advanced pages
    // show, as stored and as shown (DBPropertiesDlgSaving.cpp): a save
    // writes only those the user changed since they were read, and asks
    // where another copy changed one of those since.
    QMap<QString, QString> StoredProperties();
    QMap<QString, QString> ShownProperties() const;
    QList<int32_t> TickedDataSources() const;
    void KeepLoadedProperties();
    bool ChooseWrittenProperties(QStringList& written);
    // The ticks of the Nutrients and Measures pages and of the templates'
    // selections from data sources, by id, as shown and as stored: a save
    // writes those the user changed, asking where another copy changed one
    // of them since, and leaves every other as the file holds it now.
    using Ticks = QMap<int32_t, bool>;
    Ticks ShownNutrients() const;
    Ticks StoredNutrients();
    Ticks ShownMeasures() const;
    Ticks StoredMeasures();
    Ticks ShownTemplateFlags() const;
    Ticks StoredTemplateFlags();
    // The ticks of one list to write: the user's changes (those answered
    // No on a clash dropped), each other entry another copy changed since
    // the load taken as stored now. Empty when the user changed none.
    Ticks ChooseWrittenTicks(const char* caption, const Ticks& shownAtLoad, const Ticks& storedAtLoad,
                             const Ticks& shown, const Ticks& stored);
    // Binding's steps (DBPropertiesDlg.cpp).
    void ShowForProduct();
    void RestoreShowWhichNutrients();
    void ShowDatabaseFacts(DBClass& db);
    void BindLists(DBClass& db);
    void ShowTemplateSelections();
    void LockForReadOnly();
    bool IsReadOnly() const;
    DBClass& Database() const;
    // The tab of that page, -1 when the strip has none (the second product).
    int TabIndexOf(int32_t page) const;
    void BringPageToFront(int32_t page);

    // Handlers (DBPropertiesDlgSelections.cpp).
    void AdvancedFoodSelectionsCmd_Click();
    void IncludeDB_Click();
    void ShowAvailableNutrients_Click();
    void InfoTimer_Timer();
    void TestTimer_Timer();
    void Profiles_ItemCheck();
    // The names of the ticked templates joined by ", ".
    QString TickedTemplateNames(const kvObjectsSelListBox& list) const;
    // Country filter choices (DBPropertiesDlgSelections.cpp).
    int32_t ChosenCountry() const;
    void ChooseCountry(int32_t code);

    // Handlers and steps (DBPropertiesDlgSaving.cpp).
    void OKCmd_Click();
    void ApplyCmd_Click();
    void CloseCmd_Click();
    void MarkChanged();
    void LoadPropertiesRow(DBClass& db);
    void LoadSelectedDataSources(DBClass& db);
    void LoadCountry();
    void CarryEnergyNutrients(DBClass& db);
    // The folder id a save stores: a typed name that is no folder yet is
    // made one. -1 when there is neither.
    int32_t FolderForSave();
    void WriteProperties(int32_t folderId, const QStringList& written);
    void WriteSelectedDataSources();
    void WriteTemplateFlags(const Ticks& written);
    void ShowSaveFailure(const QString& description);

    // Local copies (DBPropertiesDlgLocalCopies.cpp).
    void CreateLocalDocsFromFoodsCmd_Click();
    void LockForLocalCopies(bool locked);
    // The id of the copy of the food in the folder, -1 when there is none.
    int32_t FindLocalCopy(int32_t folderId, const QString& foodKey, const QString& copyName);
    // Makes and saves the copy; -1 when it could not be saved.
    int32_t MakeLocalCopy(int32_t templateId, int32_t folderId, int32_t dataSourceId, const QString& foodKey,
                          const QString& copyName);
    void RepointRows(int32_t docId, int32_t dataSourceId, int32_t foodId);

    // File commands (DBPropertiesDlgFileCommands.cpp).
    void CompactCmd_Click();
    void ConvertCmd_Click();
    void CopyFromCmd_Click();

    QTabWidget* m_tabs;
    QWidget* m_frames[6] = {};
    // Page 1.
    QLabel* m_fileNameLabel = nullptr;
    QLineEdit* m_fileNameBox = nullptr;
    QLabel* m_locationLabel = nullptr;
    QLineEdit* m_location = nullptr;
    QLineEdit* m_size = nullptr;
    QLineEdit* m_modified = nullptr;
    QLineEdit* m_dbVersion = nullptr;
    QLineEdit* m_openBy = nullptr;
    QLabel* m_dbIdLabel = nullptr;
    QLineEdit* m_dsIdBox = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QLabel* m_startupLabel = nullptr;
    QLabel* m_startupNote = nullptr;
    kvObjectsComboDropDownListBox* m_startUpTemplate = nullptr;
    QPushButton* m_convert = nullptr;
    QPushButton* m_compact = nullptr;
    QTimer* m_infoTimer = nullptr;
    // Page 2.
    DatasourceSelListBox2* m_profiles = nullptr;
    QPlainTextEdit* m_dsDescription = nullptr;
    CountriesDropDownList* m_country = nullptr;
    QCheckBox* m_includeDB = nullptr;
    QLineEdit* m_templatesBox = nullptr;
    QPushButton* m_advancedFoodSelections = nullptr;
    kvObjectsSelListBox* m_templatesLB = nullptr;
    // Page 3.
    QComboBox* m_showAvailableNutrients = nullptr;
    NutListCtl* m_nutList = nullptr;
    // Page 4.
    QCheckBox* m_createLocalDocsCB = nullptr;
    kvObjectsComboDropDownListBox* m_localDocTemplate = nullptr;
    kvObjectsComboBox* m_localDocFolder = nullptr;
    QPushButton* m_createLocalDocsCmd = nullptr;
    ProgressBarEx* m_progress = nullptr;
    // Page 5.
    ::StandardMeasuresLB* m_measures = nullptr;
    QLabel* m_v3Msg = nullptr;
    // Page 6.
    kvObjectsComboDropDownListBox* m_rdSource = nullptr;
    // Below the pages.
    QPushButton* m_copyFrom = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_apply = nullptr;
    QPushButton* m_close = nullptr;
    QTimer* m_testTimer = nullptr;

    // The open database's control: the caller's, or m_ownControl.
    DBCC* m_dbcc = nullptr;
    std::unique_ptr<DBCC> m_ownControl;
    bool m_isSecondProduct = false;
    bool m_cancelled = true;
    // Set once properties were taken from another file: a close without
    // OK then refreshes the open database.
    bool m_copied = false;
    // Set while the data-source ticks are loaded.
    bool m_loading = false;
    QMap<QString, QString> m_storedAtLoad;
    QMap<QString, QString> m_shownAtLoad;
    QList<int32_t> m_dataSourcesAtLoad;
    Ticks m_nutrientsShownAtLoad, m_nutrientsStoredAtLoad;
    Ticks m_measuresShownAtLoad, m_measuresStoredAtLoad;
    Ticks m_templateFlagsShownAtLoad, m_templateFlagsStoredAtLoad;
    bool m_locked = false;
    std::shared_ptr<::NutList> m_availableNutrients;
    QString m_currentNutrientGroup;
};
