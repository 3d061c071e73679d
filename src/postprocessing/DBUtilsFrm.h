#pragma once
// The database utilities window ("Database Utilities"): the in-house tool
// window from which the batch post-processing of a survey database is run
// step by step. The main window's utilities command makes it, binds it to
// the open database with Init and shows it modeless, owned by the main
// window. Its list offers the steps of the kind of study database that is
// open (Vollarn, or Pastrel and Carrow, with extended features on); any
// other database gets the one entry "- ImportExportCmd". Run runs the
// selected entry's code on the database open in the main window.
//
// Every step rewrites the database in place. Each step that writes runs in
// a transaction of its own while a change watch counts what it writes: a
// step that writes nothing is rolled back and makes no backup; the first
// step of a Run that writes asks, once, and leaves a backup of the database
// as it was beside it before its changes are kept. A step that fails is
// rolled back whole, named in one message, and the window stays usable.
// Every Run ends with a summary of what each step did (the rows and
// documents it changed, or "nothing to do"), in the window and in the
// task log.
//
// Steps and windows that later parts of the program bring register
// themselves by name (RegisterOperation) or by code (RegisterWindow); until
// then their entries say that they are not available yet.

#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class DBClass;
class InlineRecipesManager;
class MyRecordset;
class PostInterviewProcessingTasks;
class ProgressBarEx;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class StepMessages;

class DBUtilsFrm : public QWidget {
    Q_OBJECT
public:
    // One operation of a step code, with the arguments of the inline-recipe
    // conversions (their question bits and folder).
    struct Step {
        QString name;
        int32_t questions = 0;
        QString folder;
    };
    // What an operation works with during a Run.
    struct StepContext {
        DBUtilsFrm& window;
        std::shared_ptr<DBClass> database;
        PostInterviewProcessingTasks& tasks;
        InlineRecipesManager& recipes;
        ProgressBarEx& progress;
    };
    using Operation = std::function<void(StepContext&, const Step&)>;
    using WindowOpener = std::function<void(DBUtilsFrm&)>;

    explicit DBUtilsFrm(QWidget* owner = nullptr);
    ~DBUtilsFrm() override;

    // Binds the window to the open database (none leaves it unbound) and
    // fills the step list anew.
    void Init(std::shared_ptr<DBClass> database);
    std::shared_ptr<DBClass> Database() const { return m_database; }
    // The steps as text: "caption,code;" per entry.
    const QString& StepList() const { return m_stepList; }

    // The operations a code runs, in order; empty for the separator (-1),
    // code 33, the codes of windows and codes nothing runs. Code 300 runs
    // its four groups (AllStepsGroups) instead.
    static QList<Step> CodeSteps(int32_t code);
    // The all-steps process: each group's question and its operations.
    struct Group {
        QString question;
        QList<Step> steps;
    };
    static const QList<Group>& AllStepsGroups();
    // Whether an operation of that name can run in this program.
    static bool HasOperation(const QString& name);
    // A step that a later part of the program brings; replaces one of the
    // same name.
    static void RegisterOperation(const QString& name, Operation operation);
    // The window a code opens (2, 6, 8, 9); nullptr takes it away.
    static void RegisterWindow(int32_t code, WindowOpener opener);

    QListWidget* List() const { return m_list; }
    QPushButton* UtilCmd() const { return m_utilCmd; }
    ProgressBarEx* ProgressBar() const { return m_progress; }
    // The last Run's summary, a line per step after the line naming the Run.
    QPlainTextEdit* SummaryBox() const { return m_summaryBox; }
    // What the window says when the open database gets no study steps.
    QLabel* StudyHint() const { return m_studyHint; }
    // The backup the last Run made; empty when it made none.
    const QString& LastBackupPath() const { return m_backupPath; }

    // Anonymises the window's database after two questions, with the
    // diagnostic switch "-ide" only; names the backup it leaves.
    void ObfuscatedataCmd();
    // The grams of quantity times the household measure of that name; -32
    // when the database has no such measure. Nothing in the window calls it.
    float MeasureGrams(const QString& name, float quantity) const;
    // Renumbers a client's royal jelly nutrient (201) as the gluten fix
    // (251) after a question. Nothing in the window calls it.
    void ConvertRoyalJellyToGlutenFix();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void UtilCmd_Click();
    // The database open in the main window (its database control), else the
    // one Init gave.
    std::shared_ptr<DBClass> RunDatabase() const;
    // Runs the steps; false when the user declined the backup.
    bool RunSteps(StepContext& context, const QString& caption, const QList<Step>& steps);
    // Runs a step that writes in a transaction of its own under a change
    // watch, and keeps it only when it wrote something and the backup is
    // made; no message is shown while its transaction is open. False when
    // the user declined the backup or the file changed under the question.
    bool RunWatched(StepContext& context, const Step& step);
    // One run of the step in a transaction of its own, left open; false
    // when a question of the step's was met inside it: the run was rolled
    // back and the question asked, and the step is to run again.
    bool RunInTransaction(StepContext& context, const Step& step, StepMessages& messages);
    // Rolls the step's transaction back and tells the main window's lists.
    void RollBackListed(DBClass& database);
    // Asks, naming what the step changes, then backs the database up once
    // per Run from its file as last committed; false when the user declined.
    bool EnsureBackup(const std::shared_ptr<DBClass>& database, const QString& step, const QString& changes);
    // The question that names the backup, from the database's path and the backup's.
    using BackupQuestion = std::function<QString(const QString& path, const QString& backup)>;
    // Asks, then backs the database up under the name the question showed,
    // once per Run; false when the user declined.
    bool BackUpAsked(const std::shared_ptr<DBClass>& database, const BackupQuestion& question);
    // A command button's backup: asks before the command runs, then backs
    // the database up; false when the user declined or the database cannot
    // be written (RefusesWrite).
    bool EnsureBackupFirst(const std::shared_ptr<DBClass>& database);
    // Adds the step's line to the summary, in the window and the task log.
    void Report(PostInterviewProcessingTasks& tasks, const QString& step, const QString& outcome);
    // Tells, by name, that the database file cannot be written; true then.
    static bool RefusesWrite(const std::shared_ptr<DBClass>& database);
    void RunAllSteps(StepContext& context, const QString& caption);

    // Runs a command button's work on the window's database: asks for the
    // backup first when it writes, and names an error, rolled back to the
    // last commit.
    void RunCommand(const QString& caption, bool writes, const std::function<void()>& command);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void AddedFatCmd_Click();
    void SetAsGenericCmd_Click();
    void vcfcalccmd_Click();
    void IPhoneCMBuilder_Click();
    void VollarnQUICKCMd_Click();
    // The table DataDictionary of "pastrel24outputs.mdb" beside the database:
    // one row per field of each "pastrel24..." table.
    void BuildDataDictionary();
    // Files the food documents that no row uses (folders above 100) in a
    // folder "!-" + their folder's name.
    void FindNotInUse();
    // The amount, unit and unit volume of every food row (Amount, Measure,
    // Volume, IsShape, added when missing).
    void CalcDocFoodVolumes();
    // The shape volume of every household measure's name (Volume, added
    // when missing); Null for a name that is no shape.
    void CalcMeasureVolumes();
    // Makes the app measures ("$PLG$") of the foods of vcfpatch anew, in
    // one transaction; nothing changes when a column they need is missing.
    void BuildAppMeasures();
    // One app measure of a document: millilitres times the density, Null
    // when the density is unknown; the millilitres in the name withVolume.
    static void AddAppMeasure(MyRecordset& rs, int32_t docId, const QString& name, float volumeMl, float density,
                              bool withVolume);
    // Links the FFQ questions of "VollarnDatabase.mdb" beside the database
    // to the foods their search rules match, in place of the last links.
    void MatchFFQQuestions();

    std::shared_ptr<DBClass> m_database;
    QString m_stepList;
    QLabel* m_label;
    QListWidget* m_list;
    QPushButton* m_utilCmd;
    ProgressBarEx* m_progress;
    QPushButton* m_command1;
    QPushButton* m_vollarnQuickCmd;
    QPushButton* m_command2;
    QPushButton* m_addedFatCmd;
    QPushButton* m_vcfCalcCmd;
    QPushButton* m_setAsGenericCmd;
    QPushButton* m_iphoneCMBuilder;
    QPushButton* m_command3;
    QPlainTextEdit* m_summaryBox;
    QLabel* m_studyHint;
    QStringList m_summary;
    QString m_currentStep;
    bool m_backupMade = false;
    QString m_backupPath;
};
