#pragma once
// "Importing": turns every food of a data-source file into a document of
// the open food database. A new folder named after the data source takes
// the visible foods, the folder "Superceded" the hidden ones; each document
// is made from the database's food template, keeps the food's id where no
// document has it, and carries the food's values per 100 g as nutrient
// overrides (rounded to three decimals, each noted "copied from " + the
// data source + ":" + the food's id) with its measures and ingredient-list
// information.
//
// Each document is saved in its own transaction. A food whose id is taken
// is saved under another id, with a warning; a failed save or any error
// ends the run with a message that names the food and counts the
// documents already saved, which stay.

#include "controls/DBCCToolOpeners.h"

#include <QDialog>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>

class Composition;
class DBClass;
class DocumentClass;
class ProgressBarEx;
class ProgressPane;
class QPushButton;
class QTimer;
class kvsdrv;

class ImportFromDataSourceDlg : public QDialog, public DBCCToolOpeners::DataSourceImportWindow
{
    Q_OBJECT
public:
    static const QString kSupercededFolder;  // "Superceded"

    explicit ImportFromDataSourceDlg(QWidget* parent = nullptr);
    ~ImportFromDataSourceDlg() override;
    // Start-up makes this the database control's data-source import.
    static void Register();

    // Imports every food of kvs into db, shown modally over f; returns once
    // the run has ended and the window is hidden. A file whose foods cannot
    // be read is refused with a message before anything is written.
    void Import(QWidget* f, DBClass* db, std::shared_ptr<kvsdrv> kvs) override;
    // A new, unsaved document started from the template; null when the
    // template cannot be opened.
    static std::unique_ptr<DocumentClass> CreateDoc(int32_t templateid, DBClass& db);
    // Makes the documents, until the user cancels or a save fails.
    void ImportDoc(int32_t folderId, int32_t hiddenFolderId, int32_t templateId);
    void DisableUI();

    // The overrides value of a food's values per 100 g: an entry for every
    // stored nutrient (ids 0 to 299) whose value is known (amounts and word
    // codes, also of nutrients the database does not show), rounded to
    // three decimals, noted "copied from " + sourceName + ":" + the food's id.
    static QVariant Overrides(const Composition& per100g, const QString& sourceName, int32_t foodId);
    // The template of the imported documents: "food", "_food", "raw
    // material" or "recipe", the first the templates folder has; -1 when none.
    static int32_t FoodTemplate(DBClass& db);

    // Called before each food with its index; tests press Cancel from it.
    void SetFoodObserver(std::function<void(int32_t index)> observer) { m_foodObserver = std::move(observer); }

    // What the last run did.
    int32_t DocumentsSaved() const { return m_saved; }
    bool IsCancelled() const { return m_cancelled; }
    ProgressPane* Progress() const { return m_progress; }
    ProgressBarEx* ProgressBar() const { return m_progressBar; }
    QPushButton* CancelCmd() const { return m_cancelCmd; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Timer_Timer();
    // The document of food index, saved; false when the save failed.
    bool ImportFood(int32_t index, int32_t folderId, int32_t hiddenFolderId, int32_t templateId);
    // A food saved under another id than its own, which was in use: asked
    // once, with an answer for all the foods of the run (a database's own
    // published data source has every id in use).
    void IdInUse(const QString& name, int32_t foodId);

    DBClass* m_db = nullptr;
    std::shared_ptr<kvsdrv> m_kvs;
    bool m_cancelled = false;
    bool m_closing = false;
    int32_t m_saved = 0;
    // The foods saved under another id, and whether that is the answer for
    // every one of the run.
    int32_t m_underOtherIds = 0;
    bool m_otherIdsForAll = false;
    // The food being imported, as a message names it.
    QString m_currentFood;
    std::function<void(int32_t)> m_foodObserver;

    ProgressPane* m_progress;
    ProgressBarEx* m_progressBar;
    QPushButton* m_cancelCmd;
    QTimer* m_timer;
};
