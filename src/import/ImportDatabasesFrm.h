#pragma once
// The batch import of 24-hour-recall interview databases: every "*.kvb"
// file of one folder that was not imported before is copied into the open
// database, in batches of up to 40 files per timer tick, into a folder
// named after the folder that held the files. A file counts as imported
// once a document of the open database carries the file's title as its
// Description, so the same folder can be imported again and again.
//
// A file that cannot be opened or copied is skipped and listed in the
// window with the reason; the run goes on with the next file, and a failed
// copy leaves nothing of that file behind.
//
// The window also carries the clean-ups of imported interview notes
// (ImportDatabasesFrmNotes.cpp), which the run does not call.

#include <QDateTime>
#include <QDialog>
#include <QString>
#include <QStringList>

#include <cstdint>

class DBClass;
class MyDatabase;
class ProgressBarEx;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

class ImportDatabasesFrm : public QDialog
{
    Q_OBJECT
public:
    explicit ImportDatabasesFrm(QWidget* parent = nullptr);
    ~ImportDatabasesFrm() override;

    // Shows the window modeless over f and starts the run on fromfolder;
    // returns at once.
    void Import(QWidget* f, DBClass& db, const QString& fromfolder);
    void DisableUI();

    // ---- Clean-ups of imported interview notes (ImportDatabasesFrmNotes.cpp) ------
    // Nothing in the program runs these; each works over the whole open
    // database and leaves a backup of it first (Import, or SetDatabase,
    // names the database).
    void SetDatabase(DBClass& db) { m_db = &db; }
    // The item key of note: its value, and the note without it.
    static void TakeNoteItem(const QString& key, const QString& note, QString& rest, QString& value);
    // The note without its item key, with "key:value; " in front when value is not empty.
    static QString SetNoteItem(const QString& key, const QString& value, const QString& note);
    // A single blank when text is, as a whole, one of the "|"-separated items.
    static QString BlankIfWholeNote(const QString& text, const QString& items);
    // BRAND items into the food name, HOW_MUCH into the quantity, empty ANYTHING_ELSE items dropped.
    void SplitNoteItems();
    // "chopped", "bakery" and toast notes become markers on the quantity.
    void AddQuantityMarkers();
    // Notes that only say "don't know" are cleared.
    void RemoveDontKnowNotes();
    // Brand mentions rewritten from the table ProposedBrands.
    void ApplyProposedBrands();
    // Food items of data source 1694411823 keep their names but no food.
    void ClearDataSourceFoodLinks();
    // The flags of document notes, into "<title>_REPORT.TXT" beside the database.
    void WriteFlagReport();

    // ---- For tests -------------------------------------------------------------
    QPushButton* StopCmd() const { return m_stopCmd; }
    QLabel* Msg() const { return m_msg; }
    ProgressBarEx* Progress() const { return m_progress; }
    // The files that were skipped, each "title: reason", as the window lists them.
    QStringList Problems() const;
    // How many files each tick handled.
    const QList<int>& TickSizes() const { return m_tickSizes; }
    // True once the run has ended and the window is hidden.
    bool Ended() const { return m_ended; }

    static const QString kModule;
    static constexpr int kFilesPerTick = 40;

private:
    void Timer_Timer();
    void StopCmd_Click();
    void EndRun();
    void ListDatabaseFiles(const QString& folder);
    // Whether the file's documents are taken as recall interviews: asked
    // first when none carries a respondent's ids.
    bool TakesAsRecalls(MyDatabase& source, const QString& title);
    void ImportDatabaseFile(const QString& path);
    bool IsAlreadyImported(const QString& title);
    void ListProblem(const QString& title, const QString& reason);

    DBClass* m_db = nullptr;
    QWidget* m_owner = nullptr;
    QString m_folder;
    bool m_listed = false;
    QStringList m_fileList;
    int32_t m_nextFile = 0;
    bool m_stop = false;
    bool m_ended = false;
    QList<int> m_tickSizes;

    QLabel* m_msg;
    QListWidget* m_problems;
    ProgressBarEx* m_progress;
    QPushButton* m_stopCmd;
    QTimer* m_timer;
};
