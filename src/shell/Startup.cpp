#include "shell/Startup.h"

#include "controls/DBCC.h"
#include "controls/ProgressDlg.h"
#include "controls/Wizard.h"
#include "core/AppEvents.h"
#include "core/ConsoleMessages.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/PasteGuard.h"
#include "core/ProgressMod.h"
#include "core/Switches.h"
#include "core/UxThemeMod.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "data/DatabaseFileState.h"
#include "data/SchemaVersion.h"
#include "data/Server.h"
#include "db/AccessFileReader.h"
#include "db/DaoErrors.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "dbtools/CompactAndRepairDlg.h"
#include "dbtools/CreateNewDatabaseWizard.h"
#include "dbtools/DBPropertiesDlg.h"
#include "dbtools/GetDBDlg.h"
#include "dbtools/KVCFileInstaller.h"
#include "dbtools/SaveToWebDlg.h"
#include "docmodel/StoredDocumentOpener.h"
#include "panes/GoalViewsRegistration.h"
#include "grid/window/SelectNutrientDlg.h"
#include "foodlists/FoodList2.h"
#include "foodlists/GetFoodDlg.h"
#include "help/CabSetupWiz.h"
#include "help/UpdateServiceFrm.h"
#include "imaging/FindBrandsDlg2.h"
#include "imaging/PhotoFrmV4.h"
#include "import/ImportFromBrindleBrandsFrm.h"
#include "import/ImportFromDataSourceDlg.h"
#include "import/ImportFromKalorvaneDatabaseFrm.h"
#include "import/ImportFromKalorvaneDatabaseProgressDlg.h"
#include "import/ImportKVVersion1Wiz.h"
#include "import/ImportOrvalinDataWiz.h"
#include "import/ImportUSDAStandardReferenceFrm.h"
#include "import/NuttabImport.h"
#include "import/ExportKVDataAsMDBWiz.h"
#include "import/LinkAppClass.h"
#include "import/MapIngredientsForm.h"
#include "interview/PomraMealsWizard.h"
#include "interview/PromptCtl.h"
#include "interview/SpeechRecogniser.h"
#include "interview/VerbatimResponseFrm.h"
#include "labelling/Documentor.h"
#include "labelling/LabelIngredientsCtl.h"
#include "labelling/PublishLabellingInfoWizard.h"
#include "labelling/PublishLabellingInformation.h"
#include "labelling/PublishXMLDocumentsWizard.h"
#include "publishing/Word97PublisherToolWindow.h"
#include "nutrition/RecordReads.h"
#include "publishing/DataPublisherWiz.h"
#include "shell/DevelopmentChecks.h"
#include "shell/MainWin.h"
#include "shell/OpenSaveAsDialog.h"
#include "shell/StartKalorvane2.h"
#include "shell/StressTestFrm.h"
#include "shell/WelcomeFrm.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cstdio>
#include <exception>
#include <functional>
#include <memory>

KvApplication::KvApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    PasteGuard::Install();
}

bool KvApplication::notify(QObject* receiver, QEvent* event)
{
    if (!ErrorTrapping())
        return QApplication::notify(receiver, event);
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        WER::ReportError(QStringLiteral("KvApplication"), QStringLiteral("notify"));
    }
    return false;
}

namespace MainModule {

namespace {
QString g_commandLineFile;
QString g_commandLine;

const QString kUpdateSchema = QStringLiteral("-updateschema");
const QString kRunPli = QStringLiteral("-run:pli");
// The time limit of the update checks at start-up.
constexpr int16_t kStartUpdateSeconds = 5;

// What a batch mode or start-up says goes to the console and to the log.
void Tell(const QString& text, bool failure)
{
    DebugMod::WriteLog(text, false, true);
    std::FILE* stream = failure ? stderr : stdout;
    std::fprintf(stream, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stream);
}

// A file named on the command line that the start passes over: the console
// and the log have it, and so does the user, who may have started the
// program from the desktop.
void TellPassedOver(const QString& text)
{
    Tell(text, true);
    GlobalX::ShowInfo(text);
}

// A ZAVO transfer file begins with "ZAVO"; the same extensions also name
// other files (the reference values ship as a KVX file), so the content tells.
bool IsZavoTransferFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;  // the import itself reports a file it cannot read
    return file.read(4).compare("ZAVO", Qt::CaseInsensitive) == 0;
}

bool HasExtension(const QString& path, std::initializer_list<const char*> extensions)
{
    const QString extension = GlobalX::GetFileExtension(path);
    for (const char* candidate : extensions)
        if (extension.compare(QLatin1String(candidate), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The plan when the command line names no database.
StartPlan PlanWithoutFile()
{
    StartPlan plan;
    QString path = Win32API::GetPresetDatabasePath();
    if (path.isEmpty())
        path = GlobalX::GetDatabasePath();
    if (GlobalX::GetDoNotShowOpenDBDlgAtStart() && !path.isEmpty()
        && (GlobalX::IsServerPath(path) || GlobalX::FileExists(path))) {
        plan.action = StartPlan::Action::OpenDatabase;
        plan.path = path;
    }
    return plan;
}
}  // namespace

bool IsBatchCommandLine(const QString& program, const QStringList& arguments)
{
    for (const QString& argument : arguments)
        if (argument.compare(kUpdateSchema, Qt::CaseInsensitive) == 0
            || argument.compare(kRunPli, Qt::CaseInsensitive) == 0)
            return true;
    Q_UNUSED(program);
    return IsSyncAlone(arguments);
}

bool IsSyncAlone(const QStringList& arguments)
{
    QStringList rest;
    for (const QString& argument : arguments) {
        const QString word = argument.trimmed();
        if (!word.isEmpty() && word.compare(QLatin1String("-imagingproject"), Qt::CaseInsensitive) != 0)
            rest.append(word);
    }
    return rest.size() == 1 && rest.first().compare(QLatin1String("-sync"), Qt::CaseInsensitive) == 0;
}

void ChooseBatchPlatform(const QString& program, const QStringList& arguments)
{
    if (!IsBatchCommandLine(program, arguments) || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

QString FileArgument(const QStringList& arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument.compare(kUpdateSchema, Qt::CaseInsensitive) == 0
            || argument.compare(kRunPli, Qt::CaseInsensitive) == 0) {
            ++i;  // the batch mode's database
            continue;
        }
        if (!argument.isEmpty() && !argument.startsWith(QLatin1Char('-')))
            return argument;
    }
    return QString();
}

const QString& CommandLineFile() { return g_commandLineFile; }
const QString& CommandLine() { return g_commandLine; }

void ReadCommandLine(const QString& executablePath, const QStringList& arguments)
{
    QStringList kept;
    bool pomra = false;
    for (const QString& argument : arguments) {
        if (argument.compare(QLatin1String("-pomra"), Qt::CaseInsensitive) == 0)
            pomra = true;
        else
            kept.append(argument);
    }
    g_commandLine = kept.join(QLatin1Char(' '));
    SwitchSet switches = SwitchFlags::Parse(g_commandLine);
    switches.pomra = pomra;
    if (switches.updateSchema)
        switches.updateSchemaPath = SwitchFlags::ArgumentAfter(kept, kUpdateSchema);
    if (switches.runPli)
        switches.runPliPath = SwitchFlags::ArgumentAfter(kept, kRunPli);
    SetExecutableName(QFileInfo(executablePath).completeBaseName());
    // The program folder as GetAppFolder finds it, for the program at this path.
    SwitchFlags::Set(switches);
    ReadSettingsFile(GlobalX::AppFolderFor(QFileInfo(executablePath).absolutePath()), switches);
    SwitchFlags::Set(switches);
    SetProductString(switches.menuvale ? QStringLiteral("MV") : QString());
    g_commandLineFile = FileArgument(kept);
}

void StartRuntime()
{
    WER::SetTerminating(false);
    DebugMod::WriteLog(QStringLiteral("START"), true, true);
    GlobalX::SetAppTitleEnv(GlobalX::GetAppTitle());
    GlobalX::SetThemeActive(UxThemeMod::IsThemed());
    GoalViewsRegistration::Register();
    CompactAndRepairDlg::Register();
    DBPropertiesDlg::Register();
    SaveToWebDlg::Register();
    ProgressDlg::Install();
    Wizard::Register();
    DataPublisherWiz::Register();
    CreateNewDatabaseWizard::Register();
    StoredDocumentOpener::Register();
    OpenSaveAsDialog::Register();
    CabSetupWiz::Register();
    FoodList2::Register();
    GetFoodDlg::Register();
    PublishLabellingInformation::Register();
    PublishLabellingInfoWizard::Register();
    PublishXMLDocumentsWizard::Register();
    Documentor::Register();
    AccessFileReader::Register();
    LabelIngredientsCtl::Register();
    Word97PublisherToolWindow::Register();
    LinkAppClass::Register();
    ExportKVDataAsMDBWiz::Register();
    MapIngredientsForm::Register();
    ImportUSDAStandardReferenceFrm::Register();
    ImportNuttabFrm::Register();
    ImportFeedingGuideFrm::Register();
    ImportFromBrindleBrandsFrm::Register();
    ImportFromKalorvaneDatabaseFrm::Register();
    ImportFromKalorvaneDatabaseProgressDlg::Register();
    ImportFromDataSourceDlg::Register();
    ImportKVVersion1Wiz::Register();
    ImportOrvalinDataWiz::Register();
    SelectNutrientDlg::Register();
    PromptCtl::Register();
    PomraMealsWizard::Register();
    VerbatimResponseFrm::Register();
    ShowBrandsDlg::Register();
    SpeechRecogniser::Register();
    if (DebugSwitch()) {
        DebugMod::ShowDebugWin(true, nullptr);
        DebugMod::SetLogging(true, nullptr);
    }
}

namespace {

// Nobody watches a batch run: its progress shows nowhere, and nothing asks
// it to stop.
class NoProgress : public ProgressMod::Sink {
public:
    void Show(int32_t, const QString&, QWidget*, bool, bool) override {}
    void Step(int32_t, const QString&) override {}
    void Hide() override {}
    void SetText(const QString&) override {}
    void SetMaximum(int32_t) override {}
    void SetValue(int32_t) override {}
    void Start() override {}
    void Refresh() override {}
    bool Cancelled() const override { return false; }
    bool Loaded() const override { return false; }
};

// A batch run's messages go to the console and its progress nowhere: it
// shows no window; what was installed before comes back at the end.
class BatchRunScope {
public:
    BatchRunScope()
        : m_before(&ProgressMod::CurrentSink())
    {
        ProgressMod::SetSink(&m_progress);
    }
    ~BatchRunScope() { ProgressMod::SetSink(m_before); }
    BatchRunScope(const BatchRunScope&) = delete;
    BatchRunScope& operator=(const BatchRunScope&) = delete;

private:
    ConsoleMessagesScope m_console;
    NoProgress m_progress;
    ProgressMod::Sink* m_before;
};

}  // namespace

// ---- Imaging mode ---------------------------------------------------------------------

bool IsImagingMode()
{
    DebugMod::Proc trace(13010020);
    if (ExecutableName().startsWith(QLatin1String("RevudevUzudera"), Qt::CaseInsensitive) || ImagingProjectSwitch()
        || IsSyncAlone(g_commandLine.split(QLatin1Char(' '), Qt::SkipEmptyParts)))
        return true;
    return IDESwitch() && GlobalX::AskQuestion(QStringLiteral("start product imaging"));
}

int RunImaging(QApplication& app)
{
    DebugMod::Proc trace(13010021);
    PhotoFrmV4 frm;
    if (IsSyncAlone(g_commandLine.split(QLatin1Char(' '), Qt::SkipEmptyParts))) {
        // Ends with 0 when photos came in, 2 when the delivery held none new,
        // 1 when the run cannot start (no account, no permission, a project
        // or permissions database that does not open), having said why.
        const BatchRunScope batch;
        QString why;
        if (!frm.InitUnattended(why)) {
            if (!why.isEmpty())
                Tell(QStringLiteral("SYNC: ") + why + QStringLiteral(" No photo was taken in."), true);
            return 1;
        }
        const int32_t taken = frm.SyncImages(true);
        Tell(QStringLiteral("SYNC: ") + QString::number(taken) +
                 (taken == 1 ? QStringLiteral(" photo was taken in.") : QStringLiteral(" photos were taken in.")),
             false);
        return taken > 0 ? 0 : 2;
    }
    frm.Init(QString());
    QObject::connect(&frm, &PhotoFrmV4::Unloaded, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    frm.showMaximized();
    return app.exec();
}

// ---- Batch modes --------------------------------------------------------------------------

namespace {

// What a batch run says of a database that another connection holds.
QString InUse(const QString& mode, const QString& databasePath)
{
    return mode + QStringLiteral(": ") + DatabaseFileState::HeldSentence(databasePath) +
           QStringLiteral(" It was not changed.");
}

// A batch run writes with nobody to see what it wrote: a folder, a named
// pipe or a device and a file it may not read are each refused, by name and
// reason, before anything is written to it (the file's own state is
// RefuseFileState's to tell).
bool RefuseUnusable(const QString& mode, const QString& databasePath)
{
    const QFileInfo info(GlobalX::FileSystemPath(databasePath));
    // A named pipe is never opened: that would wait for a writer.
    if (const QString kind = GlobalX::NonFileKind(databasePath); !kind.isEmpty()) {
        Tell(mode + QStringLiteral(": ") + GlobalX::NotAFileSentence(databasePath, kind, QStringLiteral("database file")),
             true);
        return true;
    }
    if (!info.exists())
        return false;
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly)) {
        Tell(mode + QStringLiteral(": the database ") + databasePath + QStringLiteral(" cannot be read (") +
                 file.errorString() + QStringLiteral("). It was not changed."),
             true);
        return true;
    }
    file.close();
    return false;
}

// Runs the batch mode's work; a database another connection takes while
// it runs (past the quiet retries) ends it as one in use from the start.
int TellingInUse(const QString& mode, const QString& databasePath, const std::function<int()>& run)
{
    try {
        return run();
    } catch (const KvError& error) {
        if (error.Number() != DaoErr::FileInUse && error.Number() != DaoErr::TableLocked)
            throw;
    }
    Tell(InUse(mode, databasePath), true);
    return 1;
}

// The database held for the batch run alone from here to its end (every
// open of the run shares this connection): another program that has it now
// is told of before anything is written, and none can take it while the run
// writes. Null, with the reason told, when it cannot be held.
std::shared_ptr<MyDatabase> HoldForTheRun(const QString& mode, const QString& databasePath)
{
    // A file the run may not write is held for reading: the run refuses it
    // once open, and meanwhile nobody changes it under the run.
    const bool writable = QFileInfo(GlobalX::FileSystemPath(databasePath)).isWritable();
    auto held = DAODBEngine::OpenDatabase(databasePath, true, !writable, false, true, false);
    if (held)
        return held;
    const int32_t number = DAODBEngine::LastErrorNumber();
    if (number == DaoErr::FileInUse || number == DaoErr::TableLocked)
        Tell(InUse(mode, databasePath), true);
    else
        Tell(mode + QStringLiteral(": the database ") + databasePath + QStringLiteral(" could not be opened: ") +
                 DAODBEngine::LastErrorDescription() + QStringLiteral(" (") + QString::number(number) +
                 QStringLiteral(")."),
             true);
    return nullptr;
}

// A file that is no food database, a damaged one, one whose Properties row
// cannot be read and one another program holds are told in the sentence
// the window's open tells them in, before anything reads or writes it.
bool RefuseFileState(const QString& mode, const QString& databasePath)
{
    const DatabaseFileState::State state =
        DatabaseFileState::OfFoodDatabase(databasePath, DatabaseFileState::Use::Write);
    if (state.IsFine())
        return false;
    Tell(mode + QStringLiteral(": ") + state.sentence + QStringLiteral(" It was not changed."), true);
    return true;
}

}  // namespace

int UpdateSchema(const QString& databasePath)
{
    DebugMod::Proc trace(13010030);
    const BatchRunScope batch;
    const QString mode = QStringLiteral("UPDATESCHEMA");
    if (RefuseUnusable(mode, databasePath))
        return 1;
    if (databasePath.isEmpty() || !GlobalX::FileExists(databasePath)) {
        Tell(QStringLiteral("UPDATESCHEMA: the database ") + databasePath + QStringLiteral(" does not exist."), true);
        return 1;
    }
    if (RefuseFileState(mode, databasePath))
        return 1;
    return TellingInUse(mode, databasePath, [&databasePath] {
        // Upgrading an older file is what the run is for: it is agreed to, and
        // the backup is made as the window's upgrade makes it.
        if (const QString refusal = DBClass::FoodDatabaseFileRefusal(databasePath); !refusal.isEmpty()) {
            Tell(QStringLiteral("UPDATESCHEMA: ") + refusal + QStringLiteral(" It was not changed."), true);
            return 1;
        }
        DBClass db;
        db.SetUpgradeAgreed(true);
        const bool opened = db.OpenDB2(databasePath);
        const int32_t version = opened ? db.ReadSchemaVersion() : 0;
        db.CloseDB();
        if (!opened) {
            Tell(QStringLiteral("UPDATESCHEMA: the database ") + databasePath + QStringLiteral(" could not be opened."),
                 true);
            return 1;
        }
        if (db.UpgradedFromVersion() > 0) {
            Tell(QStringLiteral("UPDATESCHEMA: the database %1 was upgraded from version %2 to version %3; the file as "
                                "it was is kept as %4.")
                     .arg(databasePath)
                     .arg(db.UpgradedFromVersion())
                     .arg(version)
                     .arg(db.UpgradeBackup()),
                 false);
            return 0;
        }
        // An open that first gives a file its kind may leave it below the
        // version of that kind: such a file is not up to date.
        DBClass check;
        const int32_t current = check.DatabaseApplicationEdition2(databasePath) == DBClass::LabellingEdition
                                    ? DBClass::CurrentVersionEdition3
                                    : DBClass::CurrentVersion;
        if (const int32_t stored = check.DBVersion2(databasePath); stored < current) {
            Tell(QStringLiteral("UPDATESCHEMA: the database %1 is at version %2 and was not upgraded to version %3, "
                                "the version of its kind; run -updateschema again to upgrade it.")
                     .arg(databasePath)
                     .arg(stored)
                     .arg(current),
                 true);
            return 1;
        }
        Tell(QStringLiteral("UPDATESCHEMA: the database ") + databasePath + QStringLiteral(" is up to date."), false);
        return 0;
    });
}

int RunPublishPli(const QString& databasePath)
{
    DebugMod::Proc trace(13010031);
    const BatchRunScope batch;
    const QString mode = QStringLiteral("RUN:PLI");
    if (RefuseUnusable(mode, databasePath))
        return 1;
    if (databasePath.isEmpty() || !GlobalX::FileExists(databasePath)) {
        Tell(QStringLiteral("RUN:PLI: the database ") + databasePath + QStringLiteral(" does not exist."), true);
        return 1;
    }
    if (RefuseFileState(mode, databasePath))
        return 1;
    return TellingInUse(mode, databasePath, [&mode, &databasePath] {
        const std::shared_ptr<MyDatabase> hold = HoldForTheRun(mode, databasePath);
        if (!hold)
            return 1;
        const auto letGo = qScopeGuard([&hold] { Err::Trap([&hold] { hold->CloseDB(); }); });
        // Another program's file, or one whose version cannot be read, is
        // told before anything reads it as a food database.
        if (const QString refusal = DBClass::FoodDatabaseRefusal(*hold, databasePath); !refusal.isEmpty()) {
            Tell(mode + QStringLiteral(": ") + refusal + QStringLiteral(" It was not changed."), true);
            return 1;
        }
        // Nobody answers the upgrade's question in a run: an older file is
        // refused before it is asked, with the run that upgrades it.
        // Damage met here is the open's to tell, as it tells all damage.
        int32_t version = 0;
        Err::Trap([&] { version = SchemaVersion::Of(*hold); });
        if (version > 0 && version < DBClass::CurrentVersion) {
            Tell(QStringLiteral("RUN:PLI: the database %1 was created by an earlier version of %2 (version %3) and is "
                                "upgraded first with %4. It was not published.")
                     .arg(databasePath, GlobalX::GetAppTitle())
                     .arg(version)
                     .arg(kUpdateSchema),
                 true);
            return 1;
        }
        DBClass db;
        bool success = false;
        db.OpenDb(databasePath, success, true);
        if (!success) {
            db.CloseDB();
            Tell(QStringLiteral("RUN:PLI: the database ") + databasePath + QStringLiteral(" could not be opened."),
                 true);
            return 1;
        }
        // Publishing stores its revision in the database: one that may not
        // be written is not published.
        if (const QString refusal = db.WriteRefusal(); !refusal.isEmpty()) {
            db.CloseDB();
            Tell(QStringLiteral("RUN:PLI: ") + refusal + QStringLiteral(" It was not published."), true);
            return 1;
        }
        // The run stores the next revision, with its date, when it has written
        // the data source (two runs may fall within one second of the clock).
        const auto published = [&db] {
            const auto rs = db.DB()->OpenRecordset(QStringLiteral("SELECT * FROM Properties"));
            const bool stamped = !rs->IsEOF() && RecordReads::HasField(*rs, QStringLiteral("LastPublished")) &&
                                 !RecordReads::Value(*rs, QStringLiteral("LastPublished")).isNull();
            const QVariant revision = stamped ? RecordReads::Value(*rs, QStringLiteral("PublishRevision")) : QVariant();
            rs->CloseRS();
            return revision;
        };
        const QVariant before = published();
        db.PublishData();
        // The publishing opens the database again when it is done.
        if (!db.DB()) {
            Tell(QStringLiteral("RUN:PLI: the database ") + databasePath +
                     QStringLiteral(" could not be opened again after publishing."),
                 true);
            return 1;
        }
        const QVariant after = published();
        db.CloseDB();
        if (after.isNull() || after == before) {
            Tell(QStringLiteral("RUN:PLI: ") + databasePath + QStringLiteral(" was not published."), true);
            return 2;
        }
        Tell(QStringLiteral("RUN:PLI: ") + databasePath + QStringLiteral(" was published as a data source."), false);
        return 0;
    });
}

// ---- Choosing the database ---------------------------------------------------------------

StartPlan PlanStart(const QString& fileArgument)
{
    DebugMod::Proc trace(13010040);
    const QString file = fileArgument.trimmed();
    if (file.isEmpty())
        return PlanWithoutFile();
    StartPlan plan;
    const QString kind = MainModule::IsURL(file) ? QString() : GlobalX::NonFileKind(file);
    if (!kind.isEmpty() && HasExtension(file, {"KVV", "KVX", "KVPLG", "KVC"})) {
        plan = PlanWithoutFile();
        plan.notAFile = GlobalX::NotAFileSentence(file, kind, QStringLiteral("file to import or install"));
    } else if (MainModule::IsURL(file) || HasExtension(file, {"KVS"})) {
        plan = PlanWithoutFile();
        plan.notHandled = file;
    } else if (HasExtension(file, {"KVV", "KVX"}) && !IsZavoTransferFile(file)) {
        plan = PlanWithoutFile();
        plan.notTransferFile = file;
    } else if (HasExtension(file, {"KVV", "KVX", "KVPLG"})) {
        plan = PlanWithoutFile();
        plan.transferFile = file;
    } else if (HasExtension(file, {"KVC"})) {
        plan.action = StartPlan::Action::InstallCabinet;
        plan.path = file;
    } else if (GlobalX::IsServerPath(file)) {
        plan.action = StartPlan::Action::OpenDatabase;
        plan.path = file;
    } else {
        // The recent list and the settings keep where the file is, not
        // where the program happened to start.
        plan.path = QFileInfo(file).absoluteFilePath();
        plan.action = GlobalX::FileExists(plan.path) ? StartPlan::Action::OpenDatabase : StartPlan::Action::CreateDatabase;
    }
    return plan;
}

QString ChooseDatabase(const StartPlan& plan, QWidget* owner)
{
    DebugMod::Proc trace(13010041);
    if (!plan.notHandled.isEmpty())
        TellPassedOver(QStringLiteral("Opening ") + plan.notHandled +
                       QStringLiteral(" from the command line is not available in this version; it is passed over."));
    if (!plan.notTransferFile.isEmpty())
        TellPassedOver(plan.notTransferFile +
                       QStringLiteral(" is not a ZAVO transfer file, so it is not imported; it is passed over."));
    if (!plan.notAFile.isEmpty())
        TellPassedOver(plan.notAFile + QStringLiteral(" It is passed over."));
    switch (plan.action) {
    case StartPlan::Action::OpenDatabase:
        return plan.path;
    case StartPlan::Action::CreateDatabase: {
        // A folder or a named pipe of that name is no missing file to make.
        if (const QString kind = GlobalX::NonFileKind(plan.path); !kind.isEmpty()) {
            GlobalX::ShowError(GlobalX::NotAFileSentence(plan.path, kind, QStringLiteral("database file")) +
                               GlobalX::kCrLf + GlobalX::kCrLf + QStringLiteral("Choose a database file to open."));
            break;
        }
        QString made;
        {
            GetDBDlg dlg(owner);
            made = dlg.CreateDB(plan.path);
        }
        if (made.isEmpty())
            return QString();
        if (!GlobalX::FileExists(made)) {
            GlobalX::ShowError(QStringLiteral("The database ") + made + QStringLiteral(" could not be created."));
            return QString();
        }
        return made;
    }
    case StartPlan::Action::InstallCabinet:
        KVCFileInstaller::InstallCabinet(plan.path, true, QString());
        return QString();
    case StartPlan::Action::StartWindow:
        break;
    }
    StartKalorvane2 start(owner);
    start.exec();
    if (start.IsCancelled())
        return QString();
    SetIs24HourRecallMode(start.Is24HourRecall());
    return start.DatabasePath();
}

bool OpenAtStart(MainWin& window, const QString& path)
{
    DebugMod::Proc trace(13010042);
    WelcomeFrm splash;
    splash.show();
    splash.repaint();
    window.Init(path);
    const bool opened = window.DB()->databasepath() == path && !window.DB()->iserror();
    if (opened && GlobalX::GetDatabasePath() != path)
        GlobalX::SetDatabasePath(path);
    return opened;
}

// ---- The update check ----------------------------------------------------------------------

bool CheckForUpdateBeforeStart()
{
    DebugMod::Proc trace(13010043);
    if (Win32API::GetMachineSetting(QString(), QStringLiteral("UpdateServiceMode"), QString()).trimmed() !=
        QLatin1String("1"))
        return true;
    UpdateServiceFrm check;
    check.CheckForUpdate(kStartUpdateSeconds);
    if (!check.IsUpdateAvailable())
        return true;
    return GlobalX::AskQuestion(GlobalX::SubstituteProductName(UpdateServiceFrm::kNewRelease) +
                                GlobalX::SubstituteProductName(QStringLiteral("\r\n\r\nStart Kalorvane anyway?")));
}

void CheckForUpdatesAutomatically(MainWin& window)
{
    DebugMod::Proc trace(13010044);
    if (!UpdateServiceFrm::IsAutomaticCheckDue())
        return;
    UpdateServiceFrm check(&window);
    window.StatusMsg(UpdateServiceFrm::kChecking);
    check.CheckForUpdate(kStartUpdateSeconds);
    window.StatusMsg(QString());
    if (check.IsUpdateAvailable())
        check.exec();
}

// ---- The sequence -------------------------------------------------------------------------

namespace {

// Chooses the database as the plan says and opens it into a new main
// window, again while the user is offered another; null when start-up ends
// here, with its exit code: 0 when the user cancelled or the window closed
// itself, 1 when the database named on the command line did not open and
// the user cancelled the start window offered after it.
std::unique_ptr<MainWin> OpenMainWindow(StartPlan& plan, int& exitCode)
{
    const bool namedOnCommandLine = !g_commandLineFile.trimmed().isEmpty() &&
                                    (plan.action == StartPlan::Action::OpenDatabase ||
                                     plan.action == StartPlan::Action::CreateDatabase) &&
                                    plan.notHandled.isEmpty() && plan.transferFile.isEmpty();
    exitCode = 0;
    for (;;) {
        const QString path = ChooseDatabase(plan);
        plan.notHandled.clear();
        plan.notTransferFile.clear();
        if (path.isEmpty()) {
            DebugMod::WriteLog(QStringLiteral("START CANCELLED"), false, false);
            return nullptr;
        }
        auto window = std::make_unique<MainWin>();
        const bool opened = OpenAtStart(*window, path);
        // A database the window could not work with may have closed it already.
        if (window->IsUnloaded())
            return nullptr;
        if (opened)
            return window;
        // The open has told the user why (or the user declined its repair).
        // What was loaded for the database goes, and the start window
        // leaves the choice to the user again: the program never ends
        // without a word.
        window.reset();
        DebugMod::WriteLog(QStringLiteral("START FAILED    ") + path, false, false);
        if (namedOnCommandLine)
            exitCode = 1;
        plan.action = StartPlan::Action::StartWindow;
    }
}

}  // namespace

int LoadKalorvane(QApplication& app)
{
    DebugMod::Proc trace(13010050);
    AppEvents::Instance();
    if (!UpdateSchemaSwitch())
        Server::Instance();
    if (UpdateSchemaSwitch())
        return UpdateSchema(SwitchFlags::Current().updateSchemaPath);
    if (RunPliSwitch())
        return RunPublishPli(SwitchFlags::Current().runPliPath);

    if (!CheckForUpdateBeforeStart())
        return 0;

    StartPlan plan = PlanStart(g_commandLineFile);
    int exitCode = 0;
    const std::unique_ptr<MainWin> window = OpenMainWindow(plan, exitCode);
    if (!window) {
        DebugMod::SetLogging(false, nullptr);
        return exitCode;
    }
    window->show();
    CheckForUpdatesAutomatically(*window);
    if (!plan.transferFile.isEmpty())
        window->ImportTransferFile(plan.transferFile);
    if (StressSwitch())
        StressTestFrm::ShowStressTestWizard(window.get(), false);
    const int code = app.exec();
    DebugMod::SetLogging(false, nullptr);
    return code;
}

int Main(KvApplication& app)
{
    DebugMod::Proc trace(13010001);
    std::set_terminate([] {
        DebugMod::CaptureErr();
        WER::FatalError(QStringLiteral("MM13010002-") + QString::number(DebugMod::ErrNumber()), false);
        std::_Exit(1);
    });
    // The name the program was started by (a link's name, such as the
    // imaging workstation's "RevudevUzudera"), in the program's own folder.
    const QString invokedAs = QFileInfo(app.arguments().value(0)).fileName();
    ReadCommandLine(QFileInfo(QCoreApplication::applicationFilePath()).absolutePath() + QLatin1Char('/')
                        + (invokedAs.isEmpty() ? QFileInfo(QCoreApplication::applicationFilePath()).fileName() : invokedAs),
                    app.arguments().mid(1));
    StartRuntime();
    QApplication::setApplicationName(GlobalX::GetAppTitle());
    QApplication::setApplicationDisplayName(GlobalX::GetAppTitle());

    if (DevelopmentChecks::RunAtStartup())
        return 0;
    if (IsImagingMode())
        return RunImaging(app);
    return LoadKalorvane(app);
}

}  // namespace MainModule
