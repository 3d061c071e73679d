#pragma once
// "Import Orvalin Data": brings the whole database of Orvalin, the maker's
// earlier diet-analysis program, into the open food database. Its foods and
// recipes become food and recipe documents, its persons food-record
// documents, each kind in a new folder; the food items are then linked by
// name, and the names left unlinked get place-holder documents in
// "Orvalin Place Holders". A log, "Import Orvalin to Kalorvane Log.txt",
// is written beside the source.
//
// Orvalin and its export tool do not exist on this system, so the wizard
// cannot run the tool: the user picks the data file the tool wrote on a
// computer that has Orvalin ("~~orv2kv.tmp", or the same file under another
// name), and the wizard reads it (OrvalinDataImport). The "OrvImport"
// setting "Source" keeps the file last chosen.
//
// What protects the user's data: the foods and recipes are one
// transaction, the diets another, each rolled back whole on Cancel, on a
// failed check of the file or on any error, which is shown; nothing of
// the user's is ever changed or deleted, and the linking changes only food
// items that had no food.
//
// Pages: 0 the source, 3 ready, 4 the import (1 and 2, option pages that
// nothing ever read, are not built).

#include "controls/DBCCToolOpeners.h"
#include "data/DatabaseTools.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>

class DBCC;
class ProgressBarEx;
class QFile;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTextStream;

class ImportOrvalinDataWiz : public QDialog, public DBCCToolOpeners::ControlWizard, public DatabaseTools::ImportWizard
{
    Q_OBJECT
public:
    static const QString kCaption;       // "Import Orvalin Data"
    static const QString kLogFileName;   // "Import Orvalin to Kalorvane Log.txt"
    static const QString kPlaceHolders;  // "Orvalin Place Holders"

    explicit ImportOrvalinDataWiz(QWidget* parent = nullptr);
    ~ImportOrvalinDataWiz() override;
    // Start-up makes this the wizard of both the database control's and the
    // food database's Orvalin import.
    static void Register();

    // Shows the wizard modally for the database; returns once it closed.
    void StartWizard(DBCC& databaseControl, QWidget* owner) override;
    void StartWizard(DBClass& db, QWidget* owner) override;
    bool Cancelled() const override { return m_cancelled; }
    void DisableUI();

    // The page shown (0, 3 or 4; -1 before the first).
    int16_t CurrentStep() const { return m_currentStep; }
    void ShowStep(int16_t step);
    // The import of the file at path; true when it ran to its end.
    bool ImportOrvalinDatabase(const QString& path);
    // The first of the names that is a document of the templates folder;
    // -1 when none is.
    int32_t TemplateID(const QStringList& names) const;

    // The settings key of the wizard's own settings ("OrvImport").
    static QString SettingsKey();

    // Called before each record of each section ("FOODS", "RECIPES",
    // "PERSONS") with its index; tests press Cancel from it.
    void SetRecordObserver(std::function<void(const QString& section, int32_t index)> observer)
    {
        m_recordObserver = std::move(observer);
    }

    QLineEdit* Source() const { return m_source; }
    QPushButton* SourceBrowse() const { return m_sourceBrowse; }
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
    void NextBtn_Click();
    void PreviousBtn_Click();
    void FinishCmd_Click();
    void CancelCmd_Click();
    void SourceBrowse_Click();
    void UpdateFinishCmd();
    void DoImport();
    void SaveSource() const;
    void SetInfo(const QString& text);
    void WriteLog(const QString& line);
    void CloseLog();

    DBCC* m_db = nullptr;
    int16_t m_currentStep = -1;
    bool m_cancelled = false;
    bool m_importing = false;
    bool m_closingAfterImport = false;
    std::unique_ptr<QFile> m_logFile;
    std::unique_ptr<QTextStream> m_log;
    std::function<void(const QString&, int32_t)> m_recordObserver;

    QLabel* m_mainInstruction;
    QStackedWidget* m_panes;
    QLineEdit* m_source;
    QPushButton* m_sourceBrowse;
    ProgressBarEx* m_progressBar;
    QLabel* m_info;
    QPushButton* m_previousBtn;
    QPushButton* m_nextBtn;
    QPushButton* m_finishCmd;
    QPushButton* m_cancelCmd;
};
