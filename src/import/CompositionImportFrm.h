#pragma once
// The window every importer of a published food composition table runs in:
// a small modal window with its task list, a progress bar and Cancel. Import
// shows it; a one-shot timer starts the run once it is on screen; the run
// works through the importer's steps in order and ends by hiding the window
// and saying that it has finished.
//
// What protects the user's data:
// - each step that writes rows does so inside one transaction of the target,
//   committed at the step's end and rolled back when the user cancels or the
//   step fails, so a step is stored whole or not at all; the steps before it
//   stay, and the failure message says which those are;
// - Cancel (or closing the window) is noticed before the next source row and
//   the next step; a cancelled run ends silently;
// - before anything is written the importer checks what it needs of the
//   target (its templates and folders) and, when the run would move, empty
//   or hide documents of the user's, asks first and leaves a backup.
//
// Each importer is a subclass that gives its caption, its task labels, its
// preparation and its steps; the routines that several of them share live
// here.

#include "data/DatabaseTools.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class BatchedInsert;
class DBClass;
class MyDatabase;
class MyRecordset;
class ProgressBarEx;
class ProgressPane;
class QPushButton;
class QTimer;

class CompositionImportFrm : public QDialog, public DatabaseTools::ImporterWindow
{
    Q_OBJECT
public:
    ~CompositionImportFrm() override;

    // Keeps the two databases (the caller keeps them open for the run) and
    // shows the window modally over owner; returns when the run has hidden
    // the window or the window was closed. A target the importer cannot
    // serve is refused with a message, and a run the user declines does
    // nothing: in both cases the window is not shown.
    void Import(QWidget* owner, DBClass& db, std::shared_ptr<MyDatabase> source) override;
    // Disables the window and every control on it.
    void DisableUI();

    // ---- The shared routines ------------------------------------------------------
    // A random 32-bit number from lower up to 2147483647; a negative bound
    // raises the overflow error (6).
    static int32_t RandomLongFrom(int32_t lower);
    // The name trimmed, then its first character in upper case and the rest
    // in lower case.
    static void CapitaliseName(QString& name);
    // The id of the target's template of that name; -1 when there is none.
    int32_t TemplateIdByName(const QString& name);
    // "  Milk, cow, FLUID " is "Milk,cow,fluid": no blank after a comma,
    // trimmed, only the first letter in upper case.
    static QString TidyName(const QString& name);
    // One folder per FD_Group row of the source: the group code read as a
    // number is the folder's id (0100 is folder 100), the description its
    // name; an existing folder of that id is renamed.
    void CreateFoldersFromGroups();
    // Gives every IdMap entry whose id the target already has (or this run
    // handed out) a new random id free in both.
    void RenumberClashingIds();
    // The food key as the target should hold it: empty stays empty, a
    // data-source key (with ":") or a source without data source (-1)
    // unchanged; else the data-source key of dsId when that food exists,
    // the IdMap id of a numeric key, or the key unchanged.
    QString MapFoodKey(int32_t dsId, const QString& key);
    // The target's field of that name takes the source's value; Null when
    // the source has no such field.
    static void CopyFieldValue(MyRecordset& target, MyRecordset& source, const QString& fieldName);

    // The field's value as text; Null gives the empty text.
    static QString FieldText(MyRecordset& rs, const QString& name);
    // The target's Documents table, opened on its primary key.
    std::shared_ptr<MyRecordset> OpenDocumentsTable();
    // Stands the Documents table (opened on its primary key) on the row of
    // that id, or adds a row with that id: the row is then being edited.
    static void EditOrAddDocument(MyRecordset& documents, int32_t id);

    // Source document id to the id the document gets in the target, in the
    // order the entries were added.
    void SetIdMapEntry(int32_t sourceId, int32_t targetId);
    int32_t IdMapEntry(int32_t sourceId) const;
    int32_t IdMapCount() const { return static_cast<int32_t>(m_idOrder.size()); }

    // ---- For the tests --------------------------------------------------------------
    bool CancelRequested() const { return m_cancelRequested; }
    QPushButton* CancelCmd() const { return m_cancelCmd; }
    ProgressBarEx* ProgressBar() const { return m_progressBar; }
    ProgressPane* Progress() const { return m_progress; }
    // Called before each source row of a step with the step's label and the
    // row's 0-based number: tests press Cancel at a row of their choosing.
    using RowObserver = std::function<void(const QString& label, int32_t row)>;
    void SetRowObserver(RowObserver observer) { m_rowObserver = std::move(observer); }
    // The labels of the steps that were committed by the last run.
    QStringList CompletedSteps() const { return m_completed; }

protected:
    // One task of the list; a task without a body is only shown.
    struct Step {
        QString label;
        QString routine;
        std::function<void()> body;
    };

    // Folders from this id up are the user's; smaller ids are the database's own.
    static constexpr int32_t kFirstUserFolderId = 100;
    static constexpr int kFoodIcon = 2;
    static constexpr int kRecipeIcon = 3;
    static constexpr int kFoodDocType = 1;
    // The folder of the imported foods and the templates they are based on.
    static const QString kFoodsFolder;
    static const QString kFoodTemplate;
    static const QString kRecipeTemplate;

    CompositionImportFrm(const QString& moduleName, const QString& caption, QWidget* parent = nullptr);

    void SetSteps(QList<Step> steps) { m_steps = std::move(steps); }

    // False for an importer that reads no source database.
    virtual bool ReadsSource() const { return true; }
    // The tables the steps read from the source; a source without one of
    // them is refused before anything is written.
    virtual QStringList SourceTables() const { return {}; }
    // What the source must keep before anything is written: empty when it
    // does, else the message that refuses the run.
    virtual QString SourceRefusal() { return QString(); }
    // What the importer needs of the target before anything is written:
    // empty when the run may go on, else the message that refuses it.
    virtual QString MissingInTarget() { return QString(); }
    // The number of documents of the user's that the run would move, empty
    // or hide; the user is asked before such a run.
    virtual int32_t DocumentsAtRisk() { return 0; }
    // What the run does to those documents, for the question.
    virtual QString RiskText() const { return QString(); }
    // The names of those documents, which the question lists; empty when
    // the importer only counts them.
    virtual QStringList DocumentsAtRiskNames() const { return {}; }
    // True when the preparation and every step run in one transaction of
    // the target, so that the run is stored whole or not at all.
    virtual bool WholeRunInOneTransaction() const { return false; }
    // True when the bar spans the whole run, the backup, the check of a
    // large file before the first write and each step a share of it (the
    // step's filled by the rows of its ForEachRow and ForEachItem): for an
    // importer whose steps report their work only through those.
    virtual bool BarSpansTheRun() const { return false; }
    // On such a bar, the time the step is expected to take, known before
    // the run begins (by the rows it will handle): the bar gives each part
    // its share of the whole run's, so that it fills at an even pace and
    // the time left it shows holds. Equal for every step unless told.
    virtual double StepSeconds(const Step& step) const
    {
        (void)step;
        return 1.0;
    }
    // Runs after the task list has started, before the first step.
    virtual void Prepare() {}
    // The message of a complete run, before the counts of skipped rows.
    virtual QString EndMessage() const;

    DBClass& TargetDB() const { return *m_target; }
    MyDatabase& SourceDB() const { return *m_source; }

    // The fields every imported food document gets, on the row being added
    // or edited: its name (cut to the field's size), folder and template,
    // the food's icon and kind, a percent yield and serves, no volume,
    // yield, serve value or calculation object.
    static void SetFoodFields(MyRecordset& documents, const QString& name, int32_t folderId, int32_t templateId);
    // "The database has no template named "Food" ..." when the target lacks
    // the template the imported foods are based on; else empty.
    QString FoodTemplateMissing();

    // The whole numbers of the first column of a query on the target.
    QSet<int32_t> TargetIds(const QString& sql);
    // The ids of the documents of the target's templates folder, which no
    // import replaces.
    QSet<int32_t> TemplateIds();
    // Adds the nutrient value row (Id, Nutrient, Value) to the target: the
    // rows go in many at a time, and the step's transaction (InTransaction)
    // writes the last of them before it commits.
    void InsertNutrientValue(int32_t id, int32_t nutrient, const QVariant& value);
    // The same for an amount: unknown values, lower bounds and word codes,
    // all negative, are stored as Null.
    void InsertNutrientAmount(int32_t id, int32_t nutrient, float amount);

    // Runs body inside one transaction of the target: committed at its end,
    // rolled back when the user cancelled meanwhile or body fails (the error
    // goes on to the run).
    void InTransaction(const std::function<void()>& body);
    // Shows the bar sized to the rows of rs and hands each row to body while
    // no cancel is asked; hides the bar at the end. Given the number of rows
    // (SourceRowCount), the bar is sized by it and rs is read only once.
    void ForEachRow(MyRecordset& rs, const std::function<void()>& body, int32_t rows = -1);
    // The same for count rows held in memory: body gets each row's number.
    void ForEachItem(int32_t count, const std::function<void(int32_t)>& body);
    // A loop over rows begins (ForEachRow and ForEachItem make one), and
    // shows on the bar row done of them; ends. On a bar that spans the run
    // the loop fills that share of what is left of its step's part, so that
    // a step's loops fill its part in turn.
    void BeginRows(int32_t rows, double share = 1.0);
    void ShowRows(int32_t row);
    void EndRows();
    // The number of rows of a table of the source.
    int32_t SourceRowCount(const QString& table);
    // Counts a source row left out, under a reason that the end message
    // names with its count ("measures without an amount" gives "3 measures
    // without an amount left out.").
    void Skip(const QString& reason);
    // A remark for the end message, given once however often it is made.
    void Note(const QString& text);
    // The folder of that id takes the name, added when the target has none.
    // Ids below 100 are the database's own folders and are never written:
    // false, counted as left out.
    bool WriteFolder(int32_t id, const QString& name);

private Q_SLOTS:
    void Timer_Timer();
    void CancelCmd_Click();

public:
    // On a bar that spans the run: the seconds the backup of a target of so
    // many bytes is expected to take, and the check of its pages before the
    // first write (faster when the backup has just read them).
    static double BackupSeconds(qint64 bytes);
    static double CheckSeconds(qint64 bytes, bool afterBackup);
    // Where each part of a bar that spans the run ends, its steps shared by
    // the seconds each part is expected to take, every part a step at least.
    static std::vector<int32_t> PartEnds(const std::vector<double>& seconds);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Whether the user lets the run go on when it would touch documents
    // of theirs; on Yes a backup is made first, once the window shows.
    bool ConfirmRun();
    // The backup of the target, the bar filling with the bytes copied; a
    // failure is raised and the run changes nothing.
    void MakeBackup();
    // The read of the whole target that its first write makes, done now
    // beside the window, the bar filling with the bytes read; Cancel ends it.
    void CheckTarget();
    // The task list: the backup and the check when they run, then the
    // steps' labels. When the list would pass the pane's eight rows, the
    // backup and the check share its first row, which names the one under
    // way.
    QStringList TaskList();
    // A part of the run begins: the task list's row and the bar's line name
    // it, painted before its work begins.
    void BeginPart(const QString& label);
    // The backup or the check is done: its row is ticked, and the next is
    // under way (a shared row stays under way until both are done).
    void EndLeadPart();
    // Work on the target done beside the window when the target is large
    // (the commit of a run over a hundred thousand foods ends by letting go
    // of a journal of hundreds of megabytes), else here.
    void BesideWhenLarge(const std::function<void()>& work);
    void RunSteps();
    // Before each row: the row observer, then events every few rows; false
    // when a cancel was asked.
    bool BeforeRow(int32_t row);
    // On a bar that spans the run, the part under way (the backup, then
    // each step) is done.
    void EndBarPart();
    // The parts of a bar that spans the run: the backup, the check of the
    // whole file before the first write (when it will read it), then each
    // step; each ends at the step m_partEnds holds.
    void LayOutBarParts();
    // Where the part under way begins on the bar, and its steps.
    int32_t PartBegin() const;
    int32_t PartSteps() const;
    void ShowFailure(const QString& label, const QString& description);
    // The notes, each a paragraph of its own after a blank line, then a
    // paragraph of "Measures without an amount: 3 left out." for each
    // reason; empty when there is nothing to tell.
    QString SkippedText() const;

    QString m_module;
    DBClass* m_target = nullptr;
    std::shared_ptr<MyDatabase> m_source;
    bool m_cancelRequested = false;
    // The run begins with the backup the user was told of.
    bool m_backupFirst = false;
    // On a bar that spans the run, the part under way and the rows of the
    // loop under way; 0 rows outside a loop.
    bool m_barSpansRun = false;
    int32_t m_barPart = 0;
    std::vector<int32_t> m_partEnds;
    bool m_checkPart = false;
    // The rows of the task list, and whether the backup and the check share
    // its first; the backup and the check still to run.
    QStringList m_taskLabels;
    bool m_leadShared = false;
    int m_leadLeft = 0;
    int32_t m_loopRows = 0;
    // Of the part under way, the steps shown, and those the loop under way
    // goes from and to.
    int32_t m_partShown = 0;
    int32_t m_loopFrom = 0;
    int32_t m_loopTo = 0;
    QList<Step> m_steps;
    QString m_currentLabel;
    QStringList m_completed;
    std::map<QString, int32_t> m_skipped;
    QStringList m_notes;
    QList<int32_t> m_idOrder;
    QHash<int32_t, int32_t> m_idMap;
    RowObserver m_rowObserver;
    std::unique_ptr<BatchedInsert> m_nutrientRows;

    ProgressPane* m_progress;
    ProgressBarEx* m_progressBar;
    QPushButton* m_cancelCmd;
    QTimer* m_timer;
};
