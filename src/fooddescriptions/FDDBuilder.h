#pragma once
// The food description mapping window ("Match FDD Foods", after the
// command that opens it): the descriptions of a survey's folder "Foods"
// under a filter, and for the selected one the reference foods the
// matching engine proposes (best matches in capitals, the other good ones
// and the weak ones below), to be ticked and stored as
// the description's mapping: one DocFoods row "$SOURCE=USER" per ticked
// food. "Accept && Next" gives an unmapped description its best matches as
// default mappings ("$SOURCE=AUTO"); "Accept All" does so for the whole list
// in a run, one description per tick of a 20 ms timer, inside one
// transaction committed at its stop or end; "Mark As Approved" moves the
// listed descriptions into "Foods-Approved"; "Delete All" deletes every
// default mapping.
//
// The candidates load once the typing in the description's text pauses.
// Ticks wait until the next action that clears or refills the candidates,
// which stores them first. A ticked entry without a food key (the
// "-- more --" line, a run's note) is not stored.
//
// The main window's Tools > "Match FDD Foods" shows the one window bound to
// its database; the utilities window shows it unbound, and then its lists
// stay empty and its commands say that no database is bound. An error of a
// command is shown to the user and the window stays usable; closing the
// window stops a run as "Stop" does, committing what it wrote.

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class ClockTimer;
class DBClass;
class MapFDDFoodsBuilder;
class ProgressBarEx;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class FDDBuilder : public QWidget {
    Q_OBJECT
public:
    // The item text of a ticked candidate that stands for no food.
    static const QString kMoreEntry;

    explicit FDDBuilder(QWidget* parent = nullptr);
    ~FDDBuilder() override;

    // The one window of the program, made on first use.
    static FDDBuilder* Instance();

    // Binds the window to the database and refreshes it.
    void Init(std::shared_ptr<DBClass> db);
    std::shared_ptr<DBClass> Database() const { return m_db; }
    MapFDDFoodsBuilder* Engine() const { return m_engine.get(); }
    // Disables the window and every control on it.
    void DisableUI();

    // The success line of the run's counters.
    static QString SuccessLine(int32_t matched, int32_t processed);
    int32_t MatchedCount() const { return m_matchedCount; }
    int32_t ProcessedCount() const { return m_processedCount; }
    int32_t RunPosition() const { return m_runPosition; }
    bool IsTicksPending() const { return m_isTicksPending; }
    // The food key of each candidate entry.
    const QStringList& CandidateKeys() const { return m_candidateKeys; }

    QPushButton* InitCmd() const { return m_initCmd; }
    QComboBox* PriorityDD() const { return m_priorityDD; }
    QCheckBox* AllowTermSubsCheck() const { return m_allowTermSubs; }
    QPushButton* StartCmd() const { return m_startCmd; }
    QPushButton* PauseCmd() const { return m_pauseCmd; }
    QPushButton* DeleteAllCmd() const { return m_deleteAllCmd; }
    ProgressBarEx* ProgressBar() const { return m_progressBar; }
    QLabel* SuccessBox() const { return m_successBox; }
    QPushButton* MarkAsApprovedCmd() const { return m_markAsApprovedCmd; }
    QComboBox* ListFilter() const { return m_listFilter; }
    QCheckBox* ExcludeIfBasedOnIsSet() const { return m_excludeIfBasedOn; }
    QListWidget* List() const { return m_list; }
    QLineEdit* FoodDesc() const { return m_foodDesc; }
    QPushButton* AcceptCmd() const { return m_acceptCmd; }
    QLabel* FoodName() const { return m_foodName; }
    QListWidget* List2() const { return m_list2; }
    QListWidget* UsageList() const { return m_usageList; }
    QListWidget* NoMatchList() const { return m_noMatchList; }
    ClockTimer* GoTimer() const { return m_goTimer; }
    ClockTimer* Timer() const { return m_timer; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Runs a handler: an error is shown naming what failed.
    void Handle(const char* what, const std::function<void()>& body);
    bool HasDatabase() const;
    // The commands that need a database say so without one.
    bool RequireDatabase();

    void InitCmd_Click();
    void Refresh();
    void ReloadDescriptions();
    void List_Click();
    void RestartCandidateLoad();
    void GoTimer_Timer();
    void FillCandidates();
    void TickStoredMapping(int32_t id);
    void FillUsage(int32_t id);
    void List2_ItemCheck(QListWidgetItem* item);
    void StorePendingTicks();
    // Appends a mapping row of the description; the key's parts are the
    // data source (none for a food of the database itself) and the food.
    // False, and no row, for a key that names no food.
    bool AddDocFoodRow(int32_t id, int32_t seqNo, const QString& foodName, const QString& key, const QString& note);
    int CandidateIndexOfKey(const QString& key) const;
    void AddCandidate(int position, const QString& text, const QString& key);
    void ClearCandidates();
    void PriorityDD_Click();
    void AcceptCmd_Click();
    void MarkAsApprovedCmd_Click();
    void DeleteAllCmd_Click();
    void Form_Resize();
    void Form_Unload();
    int32_t SelectedDescriptionId() const;

    // ---- The run (FDDBuilderRun.cpp) -------------------------------------------------
    void StartCmd_Click();
    void StartRun();
    void StopRun();
    void PauseCmd_Click();
    void Timer_Timer();
    void AutoMapDescription(int32_t id, const QString& text);
    void AddRunNote(const QString& note);

    std::shared_ptr<DBClass> m_db;
    std::unique_ptr<MapFDDFoodsBuilder> m_engine;
    // The database whose missing reference sources and empty "Foods" folder
    // the window has told: each is told once, not at every Refresh.
    QString m_toldSourcesOf;
    QString m_toldEmptyFoodsOf;
    QStringList m_candidateKeys;
    bool m_isTicksPending = false;
    int32_t m_pendingDocId = -1;
    bool m_isFillingCandidates = false;
    int32_t m_runPosition = 0;
    int32_t m_matchedCount = 0;
    int32_t m_processedCount = 0;
    bool m_runTransaction = false;

    QPushButton* m_initCmd;
    QLabel* m_label1;
    QComboBox* m_priorityDD;
    QCheckBox* m_allowTermSubs;
    QPushButton* m_startCmd;
    QPushButton* m_pauseCmd;
    QPushButton* m_deleteAllCmd;
    ProgressBarEx* m_progressBar;
    QLabel* m_successBox;
    QPushButton* m_markAsApprovedCmd;
    QComboBox* m_listFilter;
    QCheckBox* m_excludeIfBasedOn;
    QListWidget* m_list;
    QLineEdit* m_foodDesc;
    QPushButton* m_acceptCmd;
    QLabel* m_foodName;
    QListWidget* m_list2;
    QListWidget* m_usageList;
    QListWidget* m_noMatchList;
    ClockTimer* m_goTimer;
    ClockTimer* m_timer;
};
