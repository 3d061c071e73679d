#include "postprocessing/DBUtilsFrm.h"

#include "controls/DBCC.h"
#include "controls/ProgressBarEx.h"
#include "core/Clock.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "data/DBClass.h"
#include "data/DatabaseTools.h"
#include "db/ChangeWatch.h"
#include "db/MyDatabase.h"
#include "postprocessing/InlineRecipesManager.h"
#include "postprocessing/ListedRows.h"
#include "postprocessing/PostInterviewProcessingTasks.h"
#include "postprocessing/StepMessages.h"

#include <QDateTime>
#include <QBoxLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <optional>

namespace DBUtilsFrmDetail {
void RunOperation(DBUtilsFrm::StepContext& context, const DBUtilsFrm::Step& step);
DBUtilsFrm::WindowOpener WindowOf(int32_t code);
}  // namespace DBUtilsFrmDetail

namespace {

const QString kSeparator = QString(55, QLatin1Char('-'));
// What the summary says of a step that found nothing to change.
const QString kNothingToDo = QStringLiteral("nothing to do");
const QString kStudyHint = QStringLiteral(
    "The post-processing steps of a study are offered for a database whose file name begins with \"vollarn\", "
    "\"pastrel\" or \"carrow\", with the extended features on (the switch -tarvoex or \"ExtendedFeatures=TRUE\" "
    "in kv.ini).");

QString PastrelAndCarrowSteps()
{
    return QStringLiteral("Import new approved Pastrel24 interviews rollup,210;apply new ausnut mappings,441;"
                          "Update DK/Other foods rollup (step 3),220;") +
           kSeparator +
           QStringLiteral(",-1;Append DK quantities as common measures,31;Generate 'DK' food weightings,30;"
                          "Generate 'Other' food weightings,33;Generate DK quantity weights,32;");
}

QString VollarnSteps()
{
    return QStringLiteral("Step --: Process VollarnInterviews Rollup (all steps),300;"
                          "Step 1: Fix Vollarn Anomalies in VollarnInterviews Rollup (step 1),101;"
                          "Step 2: Generate Vollarn 'foods' in VollarnFoods rollup (step 2),110;") +
           kSeparator +
           QStringLiteral(",-1;Step 3: Update DK/Other foods rollup (step 3),120;"
                          "fix up missing VCF due to invalid volume,219;"
                          "Step 2a: Update FoodNames with QL and Brand,12;"
                          "Step 2b: Convert interview food descriptions to local foods,15;"
                          "Step 2b1: Append Vollarn Nutrient Mappings To DocFoods From Revised Mappings Database,300;"
                          "Step 2c: Patch measures for FDD foods,26;"
                          "Step 2d: Create measures for FDD foods,22;"
                          "Step 2e: Move FDDFoods to specifiedFolder,24;"
                          "Step 2f: Append DK quantities as common measures,31;"
                          "Step 3a: Generate 'DK' food weightings,30;"
                          "Step 3b: Generate 'Other' food weightings,33;"
                          "Step 3a: Generate DK quantity weights,32;"
                          "Step 4a: Convert CmCubed measures to VCFs,21;"
                          "Step 4b: AppendDocMeasuresEditableToMeasures,55;"
                          "Step 5a: Map Vollarn FoodsTo VollarnBaseFoods,41;"
                          "Step 5b: Import Vollarn mappings VCFs and CMs,40;"
                          "Step 6: Convert 'R1' inline recipes to standard recipes,4;");
}

bool IsWindowCode(int32_t code)
{
    return code == 2 || code == 6 || code == 8 || code == 9;
}

// Steps the window makes no backup for: they leave the open database as it
// is, or leave a backup of their own.
bool ChangesDatabase(const DBUtilsFrm::Step& step)
{
    static const QStringList readers{QStringLiteral("UpgradeDatabaseTemplates"), QStringLiteral("MapFDDFoodsToBaseFoods"),
                                     QStringLiteral("ImportVollarnMappingVCFsAndCMsForVollarnBaseFoods"),
                                     QStringLiteral("ImportVollarnMappingRecipes"), QStringLiteral("PrepareTestDatabase"),
                                     QStringLiteral("AddVCFFlagsWhereRefMeasureIsVolume"), QStringLiteral("PatchAddedFatFoods"),
                                     QStringLiteral("ApplyFixForMeasurePortionsForRecipes"), QStringLiteral("FriedFoodsCheck"),
                                     // It leaves its own backup.
                                     QStringLiteral("ObfuscatedataCmd")};
    return !readers.contains(step.name);
}

}  // namespace

DBUtilsFrm::DBUtilsFrm(QWidget* owner)
    : QWidget(owner, Qt::Window)
    , m_label(new QLabel(QStringLiteral("Tool:"), this))
    , m_list(new QListWidget(this))
    , m_utilCmd(new QPushButton(QStringLiteral("Run"), this))
    , m_progress(new ProgressBarEx(this))
    , m_command1(new QPushButton(QStringLiteral("update docfoods ' anythingelse'"), this))
    , m_vollarnQuickCmd(new QPushButton(QStringLiteral("Vollarn FFQ Processing"), this))
    , m_command2(new QPushButton(QStringLiteral("find 'not-in-use'"), this))
    , m_addedFatCmd(new QPushButton(QStringLiteral("added fat"), this))
    , m_vcfCalcCmd(new QPushButton(QStringLiteral("Calc VCF From CM"), this))
    , m_setAsGenericCmd(new QPushButton(QStringLiteral("set rejected rr as generic"), this))
    , m_iphoneCMBuilder(new QPushButton(QStringLiteral("iphone cm builder"), this))
    , m_command3(new QPushButton(QStringLiteral("data-dict"), this))
    , m_summaryBox(new QPlainTextEdit(this))
    , m_studyHint(new QLabel(this))
{
    DebugMod::Proc trace(28101001);
    setObjectName(QStringLiteral("DBUtilsFrm"));
    setWindowTitle(QStringLiteral("Database Utilities"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_list->setObjectName(QStringLiteral("List"));
    m_list->setSortingEnabled(false);
    m_utilCmd->setObjectName(QStringLiteral("UtilCmd"));
    m_utilCmd->setDefault(true);
    m_progress->setObjectName(QStringLiteral("ProgressBar"));
    m_progress->hide();
    m_summaryBox->setObjectName(QStringLiteral("Summary"));
    m_summaryBox->setReadOnly(true);
    m_summaryBox->setPlaceholderText(QStringLiteral("What each step of a Run did shows here."));
    m_studyHint->setObjectName(QStringLiteral("StudyHint"));
    m_studyHint->setWordWrap(true);
    m_studyHint->setText(kStudyHint);
    m_studyHint->hide();
    const std::pair<QPushButton*, const char*> names[] = {
        {m_command1, "Command1"},        {m_vollarnQuickCmd, "VollarnQUICKCMd"}, {m_command2, "Command2"},
        {m_addedFatCmd, "AddedFatCmd"},  {m_vcfCalcCmd, "vcfcalccmd"},         {m_setAsGenericCmd, "SetAsGenericCmd"},
        {m_iphoneCMBuilder, "IPhoneCMBuilder"}, {m_command3, "Command3"}};
    for (const auto& [button, name] : names) {
        button->setObjectName(QLatin1String(name));
        button->setAutoDefault(false);
    }
    // Nothing enables it.
    m_command1->setEnabled(false);
    auto* layout = new QGridLayout(this);
    auto* top = new QHBoxLayout();
    top->addWidget(m_label);
    top->addStretch(1);
    top->addWidget(m_iphoneCMBuilder);
    top->addWidget(m_command3);
    layout->addLayout(top, 0, 0, 1, 2);
    layout->addWidget(m_list, 1, 0);
    auto* commands = new QVBoxLayout();
    for (QPushButton* button : {m_utilCmd, m_command1, m_vollarnQuickCmd, m_command2, m_addedFatCmd, m_vcfCalcCmd,
                                m_setAsGenericCmd})
        commands->addWidget(button);
    commands->addStretch(1);
    layout->addLayout(commands, 1, 1);
    layout->addWidget(m_studyHint, 2, 0, 1, 2);
    layout->addWidget(m_summaryBox, 3, 0, 1, 2);
    layout->addWidget(m_progress, 4, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(1, 2);
    layout->setRowStretch(3, 1);
    connect(m_utilCmd, &QPushButton::clicked, this, &DBUtilsFrm::UtilCmd_Click);
    connect(m_command1, &QPushButton::clicked, this, &DBUtilsFrm::Command1_Click);
    connect(m_command2, &QPushButton::clicked, this, &DBUtilsFrm::Command2_Click);
    connect(m_command3, &QPushButton::clicked, this, &DBUtilsFrm::Command3_Click);
    connect(m_addedFatCmd, &QPushButton::clicked, this, &DBUtilsFrm::AddedFatCmd_Click);
    connect(m_setAsGenericCmd, &QPushButton::clicked, this, &DBUtilsFrm::SetAsGenericCmd_Click);
    connect(m_vollarnQuickCmd, &QPushButton::clicked, this, &DBUtilsFrm::VollarnQUICKCMd_Click);
    connect(m_vcfCalcCmd, &QPushButton::clicked, this, &DBUtilsFrm::vcfcalccmd_Click);
    connect(m_iphoneCMBuilder, &QPushButton::clicked, this, &DBUtilsFrm::IPhoneCMBuilder_Click);
    resize(720, 560);
    GlobalX::ApplyFormStyle(this);
}

DBUtilsFrm::~DBUtilsFrm() = default;

void DBUtilsFrm::Init(std::shared_ptr<DBClass> database)
{
    DebugMod::Proc trace(28101002);
    m_database = std::move(database);
    m_list->clear();
    m_stepList.clear();
    if (m_database && (m_database->IsPastrel(QString()) || m_database->IsCarrow(QString())))
        m_stepList = PastrelAndCarrowSteps();
    else if (m_database && m_database->IsVollarn(QString()))
        m_stepList = VollarnSteps();
    // A database of no study, or one while the extended features are off,
    // says how the study steps are reached.
    m_studyHint->setVisible(m_stepList.isEmpty());
    m_stepList += QStringLiteral("- ImportExportCmd,9;");
    for (const QString& entry : m_stepList.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(QLatin1Char(','));
        auto* item = new QListWidgetItem(parts.at(0), m_list);
        item->setData(Qt::UserRole, parts.value(1).toInt());
    }
}

void DBUtilsFrm::keyPressEvent(QKeyEvent* event)
{
    // Run is the default button: Enter runs the selected step unless
    // another button has the focus, which Enter then presses.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        auto* button = qobject_cast<QPushButton*>(focusWidget());
        (button && button->isEnabled() ? button : m_utilCmd)->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

std::shared_ptr<DBClass> DBUtilsFrm::RunDatabase() const
{
    if (QWidget* owner = parentWidget())
        if (auto* control = owner->findChild<DBCC*>(QString(), Qt::FindDirectChildrenOnly))
            return control->DBClass();
    return m_database;
}

bool DBUtilsFrm::RefusesWrite(const std::shared_ptr<DBClass>& database)
{
    const QString path = database->Path();
    if (!database->IsReadOnly() && GlobalX::IsWritableFile(path))
        return false;
    GlobalX::ShowWarning(GlobalX::FormatAt(QStringLiteral("The database @ is read-only, so the step cannot change it."),
                                           path) +
                         QStringLiteral("\r\n\r\nNothing was changed and no backup was made."));
    return true;
}

bool DBUtilsFrm::BackUpAsked(const std::shared_ptr<DBClass>& database, const BackupQuestion& question)
{
    if (m_backupMade)
        return true;
    const QString path = database->Path();
    // One instant names the backup in the question and on the disk.
    const QDateTime when = Clock::Instance().DateTime();
    if (!GlobalX::AskQuestion(question(path, DBClass::BackupPath(path, DBClass::BackupKind::Tool, when))))
        return false;
    m_currentStep = QStringLiteral("Backup");
    m_backupPath = database->BackupForTool(when);
    m_backupMade = true;
    return true;
}

bool DBUtilsFrm::EnsureBackupFirst(const std::shared_ptr<DBClass>& database)
{
    if (!m_backupMade && RefusesWrite(database))
        return false;
    return BackUpAsked(database, [](const QString& path, const QString& backup) {
        return GlobalX::FormatAt(QStringLiteral("The command changes the database @ in place and cannot be undone. "
                                                "Go on?\r\n\r\nA backup of it is made first: @"),
                                 path, backup);
    });
}

bool DBUtilsFrm::EnsureBackup(const std::shared_ptr<DBClass>& database, const QString& step, const QString& changes)
{
    return BackUpAsked(database, [&](const QString& path, const QString& backup) {
        return GlobalX::FormatAt(QStringLiteral("The step \"@\" changes @ of the database @ in place, which cannot be "
                                                "undone. Go on?\r\n\r\nA backup of the database as it was is made "
                                                "first: @"),
                                 step, changes, path, backup);
    });
}

void DBUtilsFrm::Report(PostInterviewProcessingTasks& tasks, const QString& step, const QString& outcome)
{
    const QString line = step + QStringLiteral(": ") + outcome;
    m_summary.append(line);
    m_summaryBox->setPlainText(m_summary.join(QLatin1Char('\n')));
    tasks.WriteLogLine(QStringLiteral("Run:"), line, QString());
}

// A step that writes runs inside a transaction of its own, watched, and no
// message is shown while that transaction is open: every other user of the
// file would wait while this one reads it. With nothing written it is
// rolled back and reported as having nothing to do. Otherwise, while the
// backup has still to be asked for, the run only counts what the step
// changes: it is rolled back, the messages it showed are shown, the
// question names the counts, and on Yes the backup is made from the file as
// it is and the step runs again, kept only when it changes what the user
// was told. Once the backup is made a step is kept at its first run.
// The main window's lists were told of the folders and documents the step
// made or changed while it ran: after a rollback they are told again, so
// they show the file as it is.
void DBUtilsFrm::RollBackListed(DBClass& database)
{
    const ListedRows written = ListedRows::Read(database);
    database.Rollback();
    written.AdviseChangedIn(ListedRows::Read(database));
}

bool DBUtilsFrm::RunInTransaction(StepContext& context, const Step& step, StepMessages& messages)
{
    const std::shared_ptr<DBClass>& database = context.database;
    const int depth = database->DB()->TransactionDepth();
    messages.StartRun();
    context.tasks.HoldLog();
    database->BeginTrans();
    try {
        DBUtilsFrmDetail::RunOperation(context, step);
    } catch (const StepMessages::QuestionPending&) {
    } catch (...) {
        // The failing step goes whole; what it showed and logged before it
        // failed is shown and logged once the file is free.
        std::optional<ListedRows> written;
        Err::Trap([&] { written = ListedRows::Read(*database); });
        for (int guard = 0; database->DB() && database->DB()->TransactionDepth() > depth && guard < 1000; ++guard)
            database->Rollback(true);
        if (written && database->DB())
            Err::Trap([&] { written->AdviseChangedIn(ListedRows::Read(*database)); });
        messages.ShowHeld();
        messages.EndRun();
        Err::Trap([&] { context.tasks.WriteHeldLog(); });
        throw;
    }
    if (!messages.HasPending()) {
        if (database->DB()->TransactionDepth() != depth + 1)
            Err::Raise(ErrNo::InvalidCall, QStringLiteral("DBUtilsFrm"),
                       QStringLiteral("The step ended the transaction it runs in."));
        return true;
    }
    // A question of the step's own met inside the transaction: the run is
    // given up, the question asked with the file free, and the step runs
    // again from the start with its answer.
    const ListedRows written = ListedRows::Read(*database);
    while (database->DB()->TransactionDepth() > depth)
        database->Rollback();
    written.AdviseChangedIn(ListedRows::Read(*database));
    context.tasks.DropHeldLog();
    messages.EndRun();
    messages.AskPending();
    return false;
}

bool DBUtilsFrm::RunWatched(StepContext& context, const Step& step)
{
    const std::shared_ptr<DBClass>& database = context.database;
    StepMessages messages;
    // What the run the user was asked about changes.
    std::optional<QString> told;
    // Each question of the step's own ends one run; far more runs than it
    // has questions is a step that goes another way at every run.
    for (int run = 0; run < 100; ++run) {
        ChangeWatch watch(*database->DB());
        if (!RunInTransaction(context, step, messages))
            continue;
        if (!watch.Any()) {
            database->Rollback();
            messages.ShowHeld();
            messages.EndRun();
            context.tasks.WriteHeldLog();
            Report(context.tasks, step.name, kNothingToDo);
            return true;
        }
        const QString changes = watch.Summary();
        if (m_backupMade && (!told || *told == changes)) {
            m_currentStep = step.name;
            database->CommitTrans();
            messages.ShowHeld();
            messages.EndRun();
            context.tasks.WriteHeldLog();
            Report(context.tasks, step.name, changes);
            return true;
        }
        RollBackListed(*database);
        messages.ShowHeld();
        messages.EndRun();
        if (told) {
            // Another program changed the file while the question was open:
            // what the step would keep now is not what the user agreed to.
            context.tasks.WriteHeldLog();
            const QString refused = GlobalX::FormatAt(
                QStringLiteral("The database @ was changed by another program while the question was open: the "
                               "step \"@\" would now change @ instead of @. Nothing of the step was kept; run it "
                               "again to be asked with what it changes now."),
                database->Path(), step.name, changes, *told);
            GlobalX::ShowWarning(refused);
            Report(context.tasks, step.name, QStringLiteral("not kept, nothing was changed: ") + refused);
            return false;
        }
        if (!EnsureBackup(database, step.name, changes)) {
            context.tasks.WriteHeldLog();
            Report(context.tasks, step.name,
                   QStringLiteral("not kept, nothing was changed: it would have changed ") + changes);
            return false;
        }
        // The run that is kept logs its lines again.
        context.tasks.DropHeldLog();
        told = changes;
    }
    Err::Raise(ErrNo::InvalidCall, QStringLiteral("DBUtilsFrm"),
               QStringLiteral("The step asks its questions again at every run."));
}

bool DBUtilsFrm::RunSteps(StepContext& context, const QString& caption, const QList<Step>& steps)
{
    for (const Step& step : steps)
        if (!HasOperation(step.name)) {
            DatabaseTools::ShowNotAvailable(QStringLiteral("\"") + caption + QStringLiteral("\" (") + step.name +
                                            QLatin1Char(')'));
            Report(context.tasks, step.name, QStringLiteral("not available yet"));
            return true;
        }
    if (steps.isEmpty())
        Report(context.tasks, caption, kNothingToDo);
    // A step whose study database is missing would change nothing: it is
    // told now and left out, so that no backup is made for it.
    QList<Step> runnable;
    for (const Step& step : steps) {
        QString what;
        const QString needed = context.tasks.StudyDatabaseOf(step.name, &what);
        if (!needed.isEmpty() && !GlobalX::FileExists(needed)) {
            const QString missing = GlobalX::FormatAt(QStringLiteral("The @ @ is missing: nothing was changed."), what, needed);
            GlobalX::ShowWarning(missing);
            Report(context.tasks, step.name, QStringLiteral("not run. ") + missing);
            continue;
        }
        runnable.append(step);
    }
    // A database that cannot be written is told before any step runs.
    for (const Step& step : runnable)
        if (ChangesDatabase(step)) {
            if (RefusesWrite(context.database))
                return false;
            break;
        }
    for (const Step& step : runnable) {
        m_currentStep = step.name;
        if (ChangesDatabase(step)) {
            if (!RunWatched(context, step))
                return false;
            continue;
        }
        // A step that leaves the database to others still tells what it did to it.
        ChangeWatch watch(*context.database->DB());
        DBUtilsFrmDetail::RunOperation(context, step);
        Report(context.tasks, step.name, watch.Any() ? watch.Summary() : QStringLiteral("done, the database unchanged"));
    }
    return true;
}

void DBUtilsFrm::RunAllSteps(StepContext& context, const QString& caption)
{
    for (const Group& group : AllStepsGroups()) {
        if (!GlobalX::AskQuestion(group.question))
            continue;
        if (!RunSteps(context, caption + QStringLiteral(": ") + group.question, group.steps))
            return;
    }
}

void DBUtilsFrm::UtilCmd_Click()
{
    DebugMod::Proc trace(28101003);
    // With no entry selected there is nothing to run.
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    QListWidgetItem* item = selected.first();
    const int32_t code = item->data(Qt::UserRole).toInt();
    if (IsWindowCode(code)) {
        if (const WindowOpener opener = DBUtilsFrmDetail::WindowOf(code))
            opener(*this);
        else
            DatabaseTools::ShowNotAvailable(QStringLiteral("The window of \"") + item->text() + QLatin1Char('"'));
        return;
    }
    const std::shared_ptr<DBClass> database = RunDatabase();
    if (!database || !database->DB()) {
        GlobalX::ShowInfo(QStringLiteral("No database is open."));
        return;
    }
    // A database that cannot be written is told before anything starts.
    QList<Step> steps = CodeSteps(code);
    if (code == 300)
        for (const Group& group : AllStepsGroups())
            steps += group.steps;
    if (std::any_of(steps.cbegin(), steps.cend(), ChangesDatabase) && RefusesWrite(database))
        return;
    const QString caption = item->text();
    m_backupMade = false;
    m_backupPath.clear();
    m_summary = QStringList{GlobalX::FormatAt(QStringLiteral("Run of \"@\" on @:"), caption, database->Path())};
    m_summaryBox->setPlainText(m_summary.first());
    m_currentStep = QStringLiteral("Init");
    const int depth = database->DB()->TransactionDepth();
    auto tasks = std::make_unique<PostInterviewProcessingTasks>();
    auto recipes = std::make_unique<InlineRecipesManager>();
    try {
        tasks->Init(database, *m_progress);
        recipes->Init(database);
        m_progress->show();
        StepContext context{*this, database, *tasks, *recipes, *m_progress};
        if (code == 300)
            RunAllSteps(context, caption);
        else
            RunSteps(context, caption, steps);
    } catch (const std::exception&) {
        // The program's errors and the library's; the fatal path is no error
        // of a step and goes on its way.
        const Err::Info error = Err::FromException(std::current_exception());
        // Each step that writes runs in a transaction of its own: the
        // failing one goes whole, the steps before it stay.
        std::optional<ListedRows> written;
        if (database->DB() && database->DB()->TransactionDepth() > depth)
            Err::Trap([&] { written = ListedRows::Read(*database); });
        for (int guard = 0; database->DB() && database->DB()->TransactionDepth() > depth && guard < 1000; ++guard)
            database->Rollback(true);
        if (written && database->DB())
            Err::Trap([&] { written->AdviseChangedIn(ListedRows::Read(*database)); });
        m_progress->hide();
        const QString failed = GlobalX::FormatAt(QStringLiteral("The step \"@\" of \"@\" failed: @"), m_currentStep,
                                                 caption, error.description);
        Err::Trap([&] { Report(*tasks, m_currentStep, QStringLiteral("failed, nothing of it was kept. ") + error.description); });
        tasks.reset();
        GlobalX::ShowErrorWithDetail(
            failed, QString(),
            QStringLiteral("Nothing the failing step had written was kept; the steps before it stay in the database.") +
                (m_backupPath.isEmpty() ? QString()
                                        : QStringLiteral(" The database as it was before the Run is in ") + m_backupPath +
                                              QLatin1Char('.')));
        return;
    }
    m_progress->hide();
}
