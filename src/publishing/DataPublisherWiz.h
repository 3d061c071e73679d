#pragma once
// The data publisher wizard: publishes the open food database as a data
// source (KVS) other users install, the foods and recipes of chosen folders
// with chosen nutrients, optionally packed in a component cabinet (KVC).
// It also builds, without its pages, the data source of every item that the
// food database keeps as its nutrient data cache and writes as test data.
//
// Pages (Panes, tab headers hidden): 0 introduction with the status pane,
// 1 and 2 unused, 3 folders, 4 nutrients, 5 cabinet, 6 ready, 7 progress.
//
// The code is split by topic: DataPublisherWizCompile.cpp (compiling the
// items), DataPublisherWizPublish.cpp (loading the publishing state, the
// publishing run, BuildKVS), DataPublisherWizPages.cpp (the window, its
// pages and checks), DataPublisherWizTools.cpp (show changes, developer
// commands, publish IDs, the nutrient selection, the cabinet).

#include "data/DatabaseTools.h"

#include <QDialog>
#include <QHash>
#include <QStringList>
#include <QVector>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class DBClass;
class MyDatabase;
class QDateTime;
class MyRecordset;
class Nutrients;
class PLGdataSource;
class ProgressBarEx;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class kvObjectsSelListBox;
class kvsdrv;

class DataPublisherWiz : public QDialog, public DatabaseTools::DataPublisher
{
    Q_OBJECT
public:
    // The pages.
    static constexpr int kIntroductionPage = 0;
    static constexpr int kFoldersPage = 3;
    static constexpr int kNutrientsPage = 4;
    static constexpr int kCabinetPage = 5;
    static constexpr int kReadyPage = 6;
    static constexpr int kProgressPage = 7;
    static constexpr int kPageCount = 8;
    // The most items one run compiles.
    static constexpr int32_t kMaxItems = 32000;

    explicit DataPublisherWiz(QWidget* parent = nullptr);
    ~DataPublisherWiz() override;

    // ---- Entries (DataPublisherWizPublish.cpp) ----------------------------------
    // Keeps db, loads its publishing state and shows the wizard modally.
    // Under "-run:pli" the run goes straight on with the stored choices:
    // there is nobody to press Next.
    void PublishData(DBClass& db, bool IsPublishAsCabinetFile) override;
    // Fills kvs with a data source of every item of db with every nutrient
    // (nothing when cancelled or failed); changes nothing in db.
    void BuildKVS(DBClass& db, std::shared_ptr<kvsdrv>& kvs) override;
    bool IsCancelled() const override { return m_cancelled; }
    void LoadData();
    void UpdateNutrients(const std::shared_ptr<Nutrients>& nutrients);
    // Whether the last publishing run wrote its files.
    bool Published() const { return m_published; }

    // The database PublishNow compiles (PublishData and BuildKVS set it).
    void SetDatabase(DBClass& db) { m_db = &db; }

    // ---- Compiling (DataPublisherWizCompile.cpp) -------------------------------
    // A new data source of every item with every nutrient, its header set
    // from the publish ID, country and revision fields; nothing when the
    // compilation was cancelled or failed.
    void PublishNow(std::shared_ptr<kvsdrv>& kvs);
    // A published name: cut before ",+", and parts ending in "_" left out.
    static QString CleanName(const QString& name);

    // ---- Small routines (DataPublisherWizTools.cpp) ------------------------------
    static int32_t NewPublishID(int32_t min);
    void SaveNutrientSelection();
    void BuildCabinetFile(const QString& dataSourceName, const QString& cabinetPath);
    bool IsQuestionCodeDataSource() const;
    void DisableUI();

    // Installs the wizard as the food database's publisher; start-up calls it once.
    static void Register();

    // ---- The controls (tests drive them) ------------------------------------
    QStackedWidget* Panes = nullptr;
    QLabel* MAININSTRUCTION = nullptr;
    QLabel* MainLabel = nullptr;
    QFrame* StatusPane = nullptr;
    QLineEdit* PublishID = nullptr;
    QLineEdit* FirstPublished = nullptr;
    QLineEdit* LastPublished = nullptr;
    QLineEdit* Revision = nullptr;
    QLabel* CountryLabel = nullptr;
    QLineEdit* CountryID = nullptr;
    QPushButton* CommandShowChanges = nullptr;
    QPushButton* SetPublishIDCmd = nullptr;
    ProgressBarEx* Progress = nullptr;
    QPushButton* UnpublishCmd = nullptr;
    kvObjectsSelListBox* FoldersToPublish = nullptr;
    QListWidget* NutrientsList = nullptr;  // "Nutrients"
    QCheckBox* IncludeAll = nullptr;
    QCheckBox* CreateCABFile = nullptr;
    QLabel* CabLabel1 = nullptr;
    QLineEdit* CABFileName = nullptr;
    QPushButton* CABFileBrowse = nullptr;
    QLineEdit* msg = nullptr;
    ProgressBarEx* ProgressBar = nullptr;
    QPushButton* PreviousBtn = nullptr;
    QPushButton* NextBtn = nullptr;
    QPushButton* CancelCmd = nullptr;
    QPushButton* FinishCmd = nullptr;

    int CurrentPage() const;
    bool PageInUse(int page) const { return m_inUse[size_t(page)]; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    // ---- Pages (DataPublisherWizPages.cpp) -----------------------------------------
    void BuildWindow();
    void Form_Load();
    void GoToPage(int page);
    void SetPageInUse(int page, bool inUse);
    bool CabinetNameAccepted();
    void NextBtn_Click();
    void PreviousBtn_Click();
    void CancelCmd_Click();
    void CreateCABFile_Click();
    void CABFileBrowse_Click();
    void IncludeAll_Click();
    // ---- Tools (DataPublisherWizTools.cpp) ----------------------------------------
    void CommandShowChanges_Click();
    void ShowInterviewChanges();
    void OpenChangeReport(const QString& path);
    void SetPublishIDCmd_Click();
    void UnpublishCmd_Click();
    // ---- Compiling (DataPublisherWizCompile.cpp) --------------------------------
    void CompileItems(kvsdrv& kvs, PLGdataSource* plgSource, bool includeAllItems, bool includeAllNutrients,
                      bool stopOnError, bool& failed);
    // The FROM and WHERE of a publication's items (documents of a food
    // template outside the templates and deleted-items folders): every one,
    // or those in the published folders and those published on their own.
    // Given tickedFolders, the folders ticked in the list stand for the
    // folders' stored flags. Its two parameters are the folders left out.
    static QString ItemsFrom(bool includeAllItems, const std::optional<QList<int32_t>>& tickedFolders = std::nullopt);
    int32_t CountItems(const QString& from);
    // Whether count is more items than a data source holds, which is then told.
    bool RefuseItemCount(int32_t count);
    void PumpEvents();
    // ---- The publishing run (DataPublisherWizPublish.cpp) -------------------------
    void PublishDatabase();
    void ReadPublishingState(bool fillDates);
    // The new revision, its dates and the documents' published revision, in
    // the caller's transaction.
    void StorePublishedState(MyDatabase& database, int32_t id, int16_t revision, const QDateTime& now);

    DBClass* m_db = nullptr;
    std::shared_ptr<Nutrients> m_nutrients;
    std::array<bool, kPageCount> m_inUse{};
    bool m_cancelled = false;
    bool m_pumping = false;
    bool m_published = false;
    bool m_cancelRole = true;
};
