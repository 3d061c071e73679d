// Start-up after the runtime: which database it opens, the start window,
// the splash window during the open, the batch modes and imaging mode.

#include "controls/DBCC.h"
#include "core/AppEvents.h"
#include "core/DebugMod.h"
#include "core/FileListClass.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "core/Win32API.h"
#include "data/Server.h"
#include "db/DaoTypes.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "dbtools/GetDBDlg.h"
#include "dbtools/RecentDatabasesCommandList.h"
#include "db/MyRecordset.h"
#include "imaging/PhotoFrmV4.h"
#include "imaging/UserPermissions.h"
#include "support/ImagingProjects.h"
#include "support/ModalWindows.h"
#include "support/OtherProgram.h"
#include "nutrition/NutrientDefinitions.h"
#include "shell/MainWin.h"
#include "shell/StartKalorvane2.h"
#include "shell/Startup.h"
#include "shell/WelcomeFrm.h"
#include "support/DamagedPages.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/OldFoodDatabases.h"
#include "support/ScriptedFileDialogs.h"
#include "support/SqliteCli.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"
#include "support/UserFileKinds.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using Action = MainModule::StartPlan::Action;

class StartChoiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
    }
    void TearDown() override
    {
        SetIs24HourRecallMode(false);
        NutrientDefinitions::SetPath(QString());
        Server::Instance().Refresh();
        TestSupport::ResetRuntime();
    }

    static QString ExistingDatabase(const QString& name)
    {
        return TestSupport::CopyFoodDatabaseTemplate(4, QStringLiteral("start"), {}, name);
    }
    static void SetSwitches(bool stress)
    {
        SwitchSet switches;
        switches.stress = stress;
        SwitchFlags::Set(switches);
    }
    // Waits for a started program to end; one still running after two
    // minutes (a window or a question open) is killed.
    static bool RunsToItsEnd(QProcess& program)
    {
        if (!program.waitForStarted())
            return false;
        if (program.waitForFinished(TestSupport::TimeLimitMs(120000)))
            return true;
        program.kill();
        program.waitForFinished();
        return false;
    }
    static QString LogText()
    {
        QFile log(DebugMod::LogFilePath());
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    // A copy of the shipped sample in the start-up folder; "" when it could
    // not be made.
    static QString SampleCopy()
    {
        const QString sample = TestSupport::TempFolder() + QStringLiteral("/start/Sample.kvb");
        QDir().mkpath(TestSupport::TempFolder() + QStringLiteral("/start"));
        QFile::remove(sample);
        if (!QFile::copy(QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"), sample))
            return QString();
        QFile(sample).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return sample;
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
};

TEST_F(StartChoiceTest, StoredDatabaseOpensWithoutTheStartWindowWhenNotToPrompt)
{
    const QString stored = ExistingDatabase(QStringLiteral("Stored.kvb"));
    const QString gone = TestSupport::TempFolder() + QStringLiteral("/start/Gone.kvb");
    struct Case {
        const char* name;
        QString databasePath;
        int doNotShow;  // -1: nothing stored
        bool stress;
        Action action;
    };
    const Case cases[] = {
        {"not to prompt, the stored database exists: it opens", stored, 1, false, Action::OpenDatabase},
        {"to prompt: the start window", stored, 0, false, Action::StartWindow},
        {"nothing stored about prompting: the start window", stored, -1, false, Action::StartWindow},
        {"under -stress, whatever is stored: it opens", stored, 0, true, Action::OpenDatabase},
        {"the stored database is gone: the start window", gone, 1, false, Action::StartWindow},
        {"no stored database: the start window", QString(), 1, true, Action::StartWindow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetSwitches(c.stress);
        TestSupport::TempSettings caseSettings;
        Win32API::SaveSetting(QStringLiteral("General"), QStringLiteral("DatabasePath"), c.databasePath);
        if (c.doNotShow >= 0)
            Win32API::SaveBoolSetting(QStringLiteral("General"), QStringLiteral("DoNotShowOpenDBDlgAtStart"),
                                      c.doNotShow == 1);

        const MainModule::StartPlan plan = MainModule::PlanStart(QString());
        EXPECT_EQ(plan.action, c.action);
        if (c.action == Action::OpenDatabase) {
            EXPECT_EQ(MainModule::ChooseDatabase(plan), stored);
            EXPECT_EQ(messages.Count(), 0);
        }
    }
}

TEST_F(StartChoiceTest, FileOnTheCommandLineDecidesTheStart)
{
    const QString existing = ExistingDatabase(QStringLiteral("Named.kvb"));
    const QString missing = TestSupport::TempFolder() + QStringLiteral("/start/New Foods.kvb");
    struct Case {
        QString file;
        Action action;
        QString path;
        QString transferFile;
        QString notHandled;
    };
    const Case cases[] = {
        {existing, Action::OpenDatabase, existing, {}, {}},
        {QStringLiteral("kvserver::Srv.Foods"), Action::OpenDatabase, QStringLiteral("kvserver::Srv.Foods"), {}, {}},
        {missing, Action::CreateDatabase, missing, {}, {}},
        {QStringLiteral("Relative Foods.kvb"), Action::CreateDatabase,
         QDir::current().absoluteFilePath(QStringLiteral("Relative Foods.kvb")), {}, {}},
        {QStringLiteral("/x/Component.KVC"), Action::InstallCabinet, QStringLiteral("/x/Component.KVC"), {}, {}},
        {QStringLiteral("/x/Interview.kvx"), Action::StartWindow, {}, QStringLiteral("/x/Interview.kvx"), {}},
        {QStringLiteral("/x/Labels.KVPLG"), Action::StartWindow, {}, QStringLiteral("/x/Labels.KVPLG"), {}},
        {QStringLiteral("/x/Source.kvs"), Action::StartWindow, {}, {}, QStringLiteral("/x/Source.kvs")},
        {QStringLiteral("https://example.org/foods"), Action::StartWindow, {}, {},
         QStringLiteral("https://example.org/foods")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const MainModule::StartPlan plan = MainModule::PlanStart(c.file);
        EXPECT_EQ(plan.action, c.action);
        EXPECT_EQ(plan.path, c.path);
        EXPECT_EQ(plan.transferFile, c.transferFile);
        EXPECT_EQ(plan.notHandled, c.notHandled);
    }
}

// "kalorvane client.kvb", a name with no file yet: the kind of the new
// database is asked for, and Other... makes it from a copy of the shipped
// Standard.kvt kept elsewhere, as File > New does.
TEST_F(StartChoiceTest, ANewNameOnTheCommandLineTakesATemplatePickedWithOther)
{
    QDir().mkpath(GlobalX::GetTemplatesFolder());
    for (const char* name : {"Standard.kvt", "Labelling.kvt"})
        QFile::copy(QStringLiteral(KV_BINARY_DIR "/Templates/") + QLatin1String(name),
                    GlobalX::GetTemplatesFolder() + QLatin1Char('/') + QLatin1String(name));
    const QString folder = TestSupport::TempFolder() + QStringLiteral("/start-other");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QString standard = folder + QStringLiteral("/Standard copy.kvt");
    ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Templates/Standard.kvt"), standard));
    ScriptedMessages messages;
    ScriptedFileDialogs dialogs;
    dialogs.Answer(standard);
    TestSupport::WhenShown<GetDBDlg>([](GetDBDlg& chooser) { QTest::mouseClick(chooser.FindTemplateCmd(), Qt::LeftButton); });
    const QString client = folder + QStringLiteral("/client.kvb");
    const QString made = MainModule::ChooseDatabase(MainModule::PlanStart(client));
    QDir(GlobalX::GetTemplatesFolder()).removeRecursively();
    EXPECT_EQ(made, client) << (messages.Count() ? messages.Last().text.toStdString() : std::string());
    EXPECT_EQ(messages.Count(), 0);
    const QString documents = QStringLiteral("SELECT ID, Name, FolderID FROM Documents ORDER BY ID");
    EXPECT_EQ(TestSupport::SqliteCli(client, documents), TestSupport::SqliteCli(standard, documents));
}

// The shipped reference values carry the ZAVO extension KVX: the content
// tells them from a transfer file, which begins with "ZAVO".
TEST_F(StartChoiceTest, AKvxFileIsATransferFileOnlyByItsContent)
{
    const QString reference = QStringLiteral(KV_BINARY_DIR "/Data/IOM-DRI.KVX");
    ASSERT_TRUE(QFile::exists(reference));
    MainModule::StartPlan plan = MainModule::PlanStart(reference);
    EXPECT_EQ(plan.transferFile, QString());
    EXPECT_EQ(plan.notTransferFile, reference);

    const QString zavo = TestSupport::TempFolder() + QStringLiteral("/Record.kvx");
    QFile file(zavo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("ZAVO\n1.0\n");
    file.close();
    plan = MainModule::PlanStart(zavo);
    EXPECT_EQ(plan.transferFile, zavo);
    EXPECT_EQ(plan.notTransferFile, QString());
}

// A file named on the command line that the start passes over is told in a
// message box as well as on the console: a user who started the program from
// the desktop sees no console. A named pipe is never opened to look inside.
TEST_F(StartChoiceTest, AFileTheStartPassesOverIsToldInAMessageBox)
{
    const QString pipe = TestSupport::TempFolder() + QStringLiteral("/passed-over/Record.kvx");
    QDir().mkpath(QFileInfo(pipe).absolutePath());
    QFile::remove(pipe);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString reference = QStringLiteral(KV_BINARY_DIR "/Data/IOM-DRI.KVX");
    struct Case {
        QString file;
        QString told;
    };
    for (const Case& c :
         {Case{reference, reference + QStringLiteral(" is not a ZAVO transfer file, so it is not imported; it is "
                                                     "passed over.")},
          Case{QStringLiteral("/data/Foods.kvs"), QStringLiteral("Opening /data/Foods.kvs from the command line is "
                                                                 "not available in this version; it is passed over.")},
          Case{pipe, pipe + QStringLiteral(" is a named pipe, not a file to import or install. It is passed over.")}}) {
        SCOPED_TRACE(c.file.toStdString());
        messages.Clear();
        TestSupport::WhenShown<StartKalorvane2>([](StartKalorvane2& start) { start.reject(); });
        const MainModule::StartPlan plan = MainModule::PlanStart(c.file);
        EXPECT_EQ(plan.transferFile, QString());
        EXPECT_EQ(MainModule::ChooseDatabase(plan), QString());
        ASSERT_GE(messages.Count(), 1);
        EXPECT_EQ(TestSupport::Unwrapped(messages.Messages().front().text).simplified(), c.told);
    }
}

TEST_F(StartChoiceTest, StartWindowFromACleanProfileSaysNothingWasOpenedAndCancelEndsQuietly)
{
    bool checked = false;
    TestSupport::WhenShown<StartKalorvane2>([&checked](StartKalorvane2& start) {
        EXPECT_TRUE(start.NoRecentDatabasesMsg()->isVisible());
        EXPECT_EQ(start.NoRecentDatabasesMsg()->text(), QStringLiteral("No recently opened Kalorvane databases were found."));
        EXPECT_FALSE(start.RecentDatabases()->isVisible());
        TestSupport::SaveScreenshot(&start, QStringLiteral("StartKalorvane2"));
        checked = true;
        start.reject();
    });
    EXPECT_EQ(MainModule::ChooseDatabase(MainModule::StartPlan()), QString());
    EXPECT_TRUE(checked);
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(StartChoiceTest, RecentEntryOpensOnlyWhenItsFileIsThere)
{
    const QString kept = ExistingDatabase(QStringLiteral("Kept.kvb"));
    const QString gone = ExistingDatabase(QStringLiteral("Gone.kvb"));
    FileListClass recent;
    recent.SetSection(RecentDatabasesCommandList::kSection);
    recent.Add(kept);
    recent.Add(gone);  // first now
    ASSERT_TRUE(QFile::remove(gone));

    QString chosen;
    TestSupport::WhenShown<StartKalorvane2>([&](StartKalorvane2& start) {
        ASSERT_TRUE(start.RecentDatabases()->isVisible());
        EXPECT_FALSE(start.NoRecentDatabasesMsg()->isVisible());
        start.RecentDatabases_Click(0);
        ASSERT_EQ(messages.Count(), 1);
        EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("File not found."));
        EXPECT_EQ(messages.Last().icon(), GlobalX::MsgStyle::Critical);
        EXPECT_TRUE(start.isVisible()) << "the window stays";
        EXPECT_TRUE(start.IsCancelled());

        start.RecallCheck()->setChecked(true);
        start.RecentDatabases_Click(1);
        EXPECT_FALSE(start.IsCancelled());
    });
    chosen = MainModule::ChooseDatabase(MainModule::StartPlan());
    EXPECT_EQ(chosen, kept);
    EXPECT_EQ(GlobalX::GetDatabasePath(), kept);
    EXPECT_TRUE(Is24HourRecallMode());
    EXPECT_EQ(messages.Count(), 1);
}

TEST_F(StartChoiceTest, ServerItemsSayTheServerIsNotInstalled)
{
    StartKalorvane2 start;
    start.OpenDBCmdList_Click(0);
    start.CreateNewDBCmdList_Click(0);
    ASSERT_EQ(messages.Count(), 2);
    for (const auto& shown : messages.Messages())
        EXPECT_EQ(shown.mainInstruction, GlobalX::WrapAtBlanks(QStringLiteral(
                                             "Kalorvane Server Extensions are not installed or there is a configuration error.")));
    EXPECT_TRUE(start.IsCancelled());
}

// The settings file is the user's to read: the last database's path stands
// there as it is, without a tail of blanks.
TEST_F(StartChoiceTest, AfterAnOpenTheSettingsFileHoldsThePathWithoutBlanks)
{
    const QString sample = SampleCopy();
    ASSERT_FALSE(sample.isEmpty());
    MainWin window;
    ASSERT_TRUE(MainModule::OpenAtStart(window, sample));
    window.DB()->Setdatabasepath(QString());

    QFile ini(settings.UserFile());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly | QIODevice::Text));
    // Its line ends "...\General\DatabasePath=<path>": the keys of nested
    // groups stand in one line under the first.
    const QString key = QStringLiteral("\\General\\DatabasePath=");
    QStringList values;
    for (const QString& line : QString::fromUtf8(ini.readAll()).split(QLatin1Char('\n')))
        if (line.contains(key, Qt::CaseInsensitive))
            values << line.mid(line.indexOf(key, 0, Qt::CaseInsensitive) + key.size());
    ASSERT_EQ(values.size(), 1);
    EXPECT_EQ(values.first(), sample) << "no blanks after the path";
}

TEST_F(StartChoiceTest, SplashShowsTheOpenSequenceInOrder)
{
    const QString sample = SampleCopy();
    ASSERT_FALSE(sample.isEmpty());

    QStringList shown;
    QString splashAfterOpen;
    QObject listener;
    QObject::connect(&AppEvents::Instance(), &AppEvents::StatusMsg, &listener, [&](const QString& text) {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* splash = qobject_cast<WelcomeFrm*>(widget); splash && splash->isVisible()) {
                // The splash takes each message after this listener: it
                // still shows the one before.
                if (shown.size() == 11) {
                    splashAfterOpen = splash->Status();
                    TestSupport::SaveScreenshot(splash, QStringLiteral("WelcomeFrm"));
                }
                shown << text;
            }
    });
    MainWin window;
    EXPECT_TRUE(MainModule::OpenAtStart(window, sample));
    EXPECT_EQ(window.DB()->databasepath(), sample);
    EXPECT_EQ(GlobalX::GetDatabasePath(), sample);

    const QStringList open = {
        QStringLiteral("Opening database"),         QStringLiteral("Opening database"),
        QStringLiteral("Loading database objects"), QStringLiteral("Applying schema changes"),
        QStringLiteral("Initializing calculation engine"), QStringLiteral("Loading datasources"),
        QStringLiteral("Loading datasources completed"),   QStringLiteral("Preparing database objects"),
        QStringLiteral("Loading food lists"),       QStringLiteral("Loading food lists completed"),
        QStringLiteral("Loading nutrient data")};
    // The database control then updates its bound controls under the splash.
    ASSERT_GE(shown.size(), open.size());
    EXPECT_EQ(shown.mid(0, open.size()), open);
    EXPECT_EQ(shown.mid(open.size()),
              (QStringList{QStringLiteral("Updating interfaces"), QStringLiteral("Interface updates complete")}));
    EXPECT_EQ(splashAfterOpen, QStringLiteral("Loading nutrient data"));
    EXPECT_EQ(messages.Count(), 0);
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<WelcomeFrm*>(widget), nullptr) << "the splash goes once the database is open";
    window.DB()->Setdatabasepath(QString());
}

TEST_F(StartChoiceTest, SplashStepsAsideForTheOpensQuestions)
{
    const QString damaged = TestSupport::CopyFoodDatabaseTemplate(
        4, QStringLiteral("start"), [](MyDatabase& file) { file.Execute(QStringLiteral("DROP TABLE Folders")); });

    WelcomeFrm splash;
    splash.show();
    MainWin window;
    window.OpenDatabasePath(damaged);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(messages.Last().mainInstruction.contains(QLatin1String("does not appear to be a valid")));
    EXPECT_FALSE(splash.isVisible()) << "the refusal put the splash aside";
    MainModule::ShowWelcome(false);
    EXPECT_TRUE(splash.isVisible());
}

TEST_F(StartChoiceTest, BatchModesTellTheirOutcomeAndEndWithoutAWindow)
{
    const QString database = ExistingDatabase(QStringLiteral("Batch.kvb"));
    const QString missing = TestSupport::TempFolder() + QStringLiteral("/start/none.kvb");
    DebugMod::WriteLog(QStringLiteral("START"), true, true);
    struct Case {
        const char* name;
        int (*run)(const QString&);
        QString path;
        int code;
        QString logged;
    };
    const Case cases[] = {
        {"-updateschema on a database", MainModule::UpdateSchema, database, 0,
         QStringLiteral("UPDATESCHEMA: the database ") + database + QStringLiteral(" is up to date.")},
        {"-updateschema on a missing file", MainModule::UpdateSchema, missing, 1,
         QStringLiteral("UPDATESCHEMA: the database ") + missing + QStringLiteral(" does not exist.")},
        {"-run:pli on a missing file", MainModule::RunPublishPli, missing, 1,
         QStringLiteral("RUN:PLI: the database ") + missing + QStringLiteral(" does not exist.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.run(c.path), c.code);
        EXPECT_TRUE(LogText().contains(c.logged));
    }
    EXPECT_EQ(messages.Count(), 0);
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(widget->isVisible()) << widget->metaObject()->className();
}

// Counts the main windows that were shown.
class MainWindowsShown : public QObject {
public:
    MainWindowsShown() { qApp->installEventFilter(this); }
    ~MainWindowsShown() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<MainWin*>(watched))
            ++count;
        return false;
    }
};

// The 22 bytes of a text file that a user named as a database.
const QByteArray kNotADatabase("This is not a database");

// That file, alone in a new folder of that name.
QString NotADatabase(const QString& folderName, const QString& fileName)
{
    const QString folder = TestSupport::TempFolder() + QLatin1Char('/') + folderName;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QString file = folder + QLatin1Char('/') + fileName;
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(kNotADatabase);
    return file;
}

// A shown text without the box's line wrapping.
QString Plain(const QString& shown)
{
    return QString(shown).replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
}

QProcessEnvironment Offscreen()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A copy of the shipped sample with the first 12 bytes of the first page of
// one table overwritten (its schema intact, so the file still opens).
QString DamagedSample(const QString& table)
{
    const QString folder = TestSupport::NewTestFolder(QStringLiteral("damaged-") + table);
    const QString path = folder + QStringLiteral("/Sample.kvb");
    EXPECT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    TestSupport::DamageFirstPage(path, table);
    return path;
}

// "kalorvane corrupt.kvb" where corrupt.kvb is no database at all: the open
// says so by name, without offering a repair; "kalorvane Sample.kvb" where a
// table page of the sample is damaged: the open offers the repair, answered
// No. Either way the start window then offers the choice again, no main
// window shows, Cancel there ends the start-up with 1, and the user's file
// is as it was.
TEST_F(StartChoiceTest, ADatabaseNamedOnTheCommandLineThatDoesNotOpenBringsTheStartWindow)
{
    struct Case {
        const char* name;
        QString file;
        QString told;  // the first message shown, as it reads
    };
    const QString letter = NotADatabase(QStringLiteral("start-corrupt"), QStringLiteral("corrupt.kvb"));
    ASSERT_EQ(kNotADatabase.size(), 22);
    const QString damaged = DamagedSample(QStringLiteral("Documents"));
    const Case cases[] = {
        {"no database at all", letter,
         QStringLiteral("Unable to open ") + letter + QStringLiteral(". The file ") + letter +
             QStringLiteral(" is not a Kalorvane database.")},
        {"a damaged table page, the repair declined", damaged,
         QStringLiteral("The database ") + damaged + QStringLiteral(" is damaged: ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        const QByteArray bytes = Bytes(c.file);
        MainModule::ReadCommandLine(QStringLiteral("/opt/kv/kalorvane"), {c.file});
        messages.SetDefaultAnswer(GlobalX::MsgResult::No);
        bool offered = false;
        TestSupport::WhenShown<StartKalorvane2>([&offered](StartKalorvane2& start) {
            offered = true;
            start.reject();
        });
        const MainWindowsShown shown;
        EXPECT_EQ(MainModule::LoadKalorvane(*qobject_cast<QApplication*>(QCoreApplication::instance())), 1);
        EXPECT_TRUE(offered) << "the start window comes back";
        EXPECT_EQ(shown.count, 0);
        ASSERT_EQ(messages.Count(), 1);
        EXPECT_TRUE(Plain(messages.Last().text).startsWith(c.told)) << Plain(messages.Last().text).toStdString();
        EXPECT_EQ(Bytes(c.file), bytes);
        EXPECT_EQ(QFileInfo(c.file).dir().entryList(QDir::Files | QDir::Hidden),
                  QStringList{QFileInfo(c.file).fileName()})
            << "no copy, journal or repair left beside it";
    }
}

// The batch modes on that file, as an unattended run starts them: the
// program itself, with no display. The file is refused as no database before
// it is opened, the message goes to standard error, no window shows, and the
// run ends with 1; a box it opened would keep it waiting past the time allowed.
TEST_F(StartChoiceTest, ABatchModeOnADatabaseThatDoesNotOpenTellsStandardErrorAndEnds)
{
    const QString file = NotADatabase(QStringLiteral("start-batch"), QStringLiteral("corrupt.kvb"));
    struct Case {
        const char* mode;
        const char* told;
    };
    for (const Case& c : {Case{"-updateschema", "UPDATESCHEMA"}, Case{"-run:pli", "RUN:PLI"}}) {
        SCOPED_TRACE(c.mode);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(KV_BINARY_DIR "/kalorvane"), {QString::fromLatin1(c.mode), file});
        ASSERT_TRUE(RunsToItsEnd(program)) << "the run waited: a window or a question was open";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 1);
        const QString errors = Plain(QString::fromLocal8Bit(program.readAllStandardError()));
        // Refused before it is opened: no repair is asked for with nobody there.
        EXPECT_TRUE(errors.contains(QLatin1String(c.told) + QStringLiteral(": The file ") + file +
                                    QStringLiteral(" is not a Kalorvane database. It was not changed.")))
            << errors.toStdString();
        EXPECT_EQ(Bytes(file), kNotADatabase);
    }
}

// "-updateschema <path>" on a food database of schema version 1, as an
// unattended run starts it: the run upgrades it without asking, which is
// its job, after the dated backup the window's upgrade makes; the file is
// then at the current version (19 for a food database) with every document
// it held, the backup beside it holds the file as it was, the file stays
// private, standard output says what was done, and the run ends with 0.
TEST_F(StartChoiceTest, UpdateSchemaUpgradesAVersion1FileAfterItsBackup)
{
    const QString database = TestSupport::NewOldFoodDatabase(1, QStringLiteral("start-updateschema"), [](MyDatabase& db) {
        db.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (17, 'Soups')"));
        for (int id = 10; id < 40; ++id)
            db.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID) VALUES (?, ?, 17, 2)"),
                       QVariantList{id, QStringLiteral("Soup %1").arg(id)});
    }, QStringLiteral("Soups.kvb"));
    QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    const QString documents = QStringLiteral("SELECT ID, Name, FolderID FROM Documents ORDER BY ID");
    const QString before = TestSupport::SqliteCli(database, documents);
    ASSERT_EQ(TestSupport::SqliteCli(database, QStringLiteral("SELECT ID FROM Properties")), QStringLiteral("1"));
    ASSERT_TRUE(before.contains(QStringLiteral("39|Soup 39|17"))) << before.toStdString();
    const QByteArray bytes = Bytes(database);

    QProcess program;
    program.setProcessEnvironment(Offscreen());
    program.start(QStringLiteral(KV_BINARY_DIR "/kalorvane"), {QStringLiteral("-updateschema"), database});
    ASSERT_TRUE(RunsToItsEnd(program)) << "the run waited: a window or a question was open";
    const QString told = Plain(QString::fromLocal8Bit(program.readAllStandardOutput()));
    EXPECT_EQ(program.exitCode(), 0) << told.toStdString() << QString::fromLocal8Bit(program.readAllStandardError()).toStdString();

    const QString backup = QFileInfo(database).absolutePath() + QStringLiteral("/Soups Backup ") +
                           QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral(".kvb");
    EXPECT_TRUE(told.contains(QStringLiteral("UPDATESCHEMA: the database ") + database +
                              QStringLiteral(" was upgraded from version 1 to version 19; the file as it was is kept as ") +
                              backup + QLatin1Char('.')))
        << told.toStdString();
    EXPECT_EQ(TestSupport::SqliteCli(database, QStringLiteral("SELECT DBVersion FROM Properties")), QStringLiteral("19"));
    EXPECT_EQ(TestSupport::SqliteCli(database, documents), before);
    EXPECT_EQ(TestSupport::SqliteCli(database, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    EXPECT_EQ(Bytes(backup), bytes);
    for (const QString& file : {database, backup})
        EXPECT_EQ(QFileInfo(file).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                  QFileDevice::Permissions())
            << file.toStdString();
    EXPECT_EQ(QFileInfo(database).dir().entryList(QDir::Files | QDir::Hidden),
              (QStringList{QFileInfo(backup).fileName(), QStringLiteral("Soups.kvb")}))
        << "no working copy left";
}

// "-run:pli <path>" as an unattended run starts it: the program publishes
// the database with its stored folder and nutrient choices, writes the data
// source beside it, says so and ends with 0; published again, the data
// source keeps the access its owner gave it.
TEST_F(StartChoiceTest, RunPliPublishesTheDatabaseAndEndsWithZero)
{
    const QString database = TestSupport::CopyFoodDatabaseTemplate(
        4, QStringLiteral("start-pli"),
        [](MyDatabase& f) {
            f.Execute(QStringLiteral("INSERT INTO Folders (ID, Name, IsPublished) VALUES (10, 'Foods', True)"));
            f.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, Description, FolderID, BasedOnTemplateID, "
                                     "DocType, Icon, CalcMethod) VALUES (100, 'Flour', '', 10, 1, 1, 1, 0)"));
        },
        QStringLiteral("Pantry.kvb"));
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(KV_BINARY_DIR "/kalorvane"), {QStringLiteral("-run:pli"), database});
    ASSERT_TRUE(RunsToItsEnd(program)) << "the run waited: a window or a question was open";
    const QString told = QString::fromLocal8Bit(program.readAllStandardOutput() + program.readAllStandardError());
    EXPECT_EQ(program.exitCode(), 0) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("RUN:PLI: ") + database + QStringLiteral(" was published as a data source.")))
        << told.toStdString();
    const QString published = QFileInfo(database).absolutePath() + QStringLiteral("/Pantry.KVS");
    EXPECT_TRUE(QFileInfo::exists(published));

    // Published again over a data source its owner keeps private: the new
    // revision takes the file's place with the file's access.
    ASSERT_TRUE(QFile::setPermissions(published, QFile::ReadOwner | QFile::WriteOwner));
    const QFileDevice::Permissions access = QFileInfo(published).permissions();
    const QByteArray first = Bytes(published);
    QProcess again;
    again.setProcessEnvironment(environment);
    again.start(QStringLiteral(KV_BINARY_DIR "/kalorvane"), {QStringLiteral("-run:pli"), database});
    ASSERT_TRUE(RunsToItsEnd(again));
    EXPECT_EQ(again.exitCode(), 0) << QString::fromLocal8Bit(again.readAllStandardError()).toStdString();
    EXPECT_NE(Bytes(published), first) << "the next revision";
    EXPECT_EQ(QFileInfo(published).permissions(), access);
}

// The batch modes started where no display is named (a server, a cron job,
// an ssh session): nothing in the environment names a display or a
// platform, and each run does its work and ends as it does at a desktop.
TEST_F(StartChoiceTest, BatchModesRunWhereNoDisplayIsNamed)
{
    QProcessEnvironment headless = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        headless.remove(QString::fromLatin1(name));
    const auto run = [&headless](const QStringList& arguments) {
        QProcess program;
        program.setProcessEnvironment(headless);
        program.start(QStringLiteral(KV_BINARY_DIR "/kalorvane"), arguments);
        EXPECT_TRUE(RunsToItsEnd(program)) << "the run waited: a window or a question was open";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "no display is needed";
        const QString told = QString::fromLocal8Bit(program.readAllStandardOutput() + program.readAllStandardError());
        return std::make_pair(program.exitCode(), told);
    };

    const QString old = TestSupport::NewOldFoodDatabase(1, QStringLiteral("headless-updateschema"), [](MyDatabase&) {},
                                                        QStringLiteral("Old.kvb"));
    ASSERT_EQ(TestSupport::SqliteCli(old, QStringLiteral("SELECT ID FROM Properties")), QStringLiteral("1"));
    const auto [upgraded, upgradeTold] = run({QStringLiteral("-updateschema"), old});
    EXPECT_EQ(upgraded, 0) << upgradeTold.toStdString();
    EXPECT_EQ(TestSupport::SqliteCli(old, QStringLiteral("SELECT DBVersion FROM Properties")), QStringLiteral("19"));

    const QString pantry = TestSupport::CopyFoodDatabaseTemplate(
        4, QStringLiteral("headless-pli"),
        [](MyDatabase& f) {
            f.Execute(QStringLiteral("INSERT INTO Folders (ID, Name, IsPublished) VALUES (10, 'Foods', True)"));
            f.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, Description, FolderID, BasedOnTemplateID, "
                                     "DocType, Icon, CalcMethod) VALUES (100, 'Flour', '', 10, 1, 1, 1, 0)"));
        },
        QStringLiteral("Pantry.kvb"));
    const auto [published, publishTold] = run({QStringLiteral("-run:pli"), pantry});
    EXPECT_EQ(published, 0) << publishTold.toStdString();
    EXPECT_TRUE(QFileInfo::exists(QFileInfo(pantry).absolutePath() + QStringLiteral("/Pantry.KVS")));
}

// Counts the windows (any top-level widget: a progress window, a message
// box, a dialog) that were shown.
class WindowsShown : public QObject {
public:
    WindowsShown() { qApp->installEventFilter(this); }
    ~WindowsShown() override { qApp->removeEventFilter(this); }
    QStringList shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            shown.append(QString::fromLatin1(watched->metaObject()->className()));
        return false;
    }
};

// The batch modes' real work, an upgrade and a publishing run, shows no
// window on the way: not a progress window, not a message box.
TEST_F(StartChoiceTest, BatchModesShowNoWindowWhileTheyWork)
{
    const QString old = TestSupport::NewOldFoodDatabase(1, QStringLiteral("quiet-updateschema"), [](MyDatabase&) {},
                                                        QStringLiteral("Old.kvb"));
    const QString pantry = TestSupport::CopyFoodDatabaseTemplate(
        4, QStringLiteral("quiet-pli"),
        [](MyDatabase& f) {
            f.Execute(QStringLiteral("INSERT INTO Folders (ID, Name, IsPublished) VALUES (10, 'Foods', True)"));
            f.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, Description, FolderID, BasedOnTemplateID, "
                                     "DocType, Icon, CalcMethod) VALUES (100, 'Flour', '', 10, 1, 1, 1, 0)"));
        },
        QStringLiteral("Pantry.kvb"));
    // The program's own windows registered, its progress window among them.
    MainModule::StartRuntime();
    const WindowsShown windows;
    MainModule::ReadCommandLine(QStringLiteral("/opt/kv/kalorvane"), {QStringLiteral("-updateschema"), old});
    EXPECT_EQ(MainModule::UpdateSchema(old), 0);
    EXPECT_EQ(TestSupport::SqliteCli(old, QStringLiteral("SELECT DBVersion FROM Properties")), QStringLiteral("19"));
    MainModule::ReadCommandLine(QStringLiteral("/opt/kv/kalorvane"), {QStringLiteral("-run:pli"), pantry});
    EXPECT_EQ(MainModule::RunPublishPli(pantry), 0);
    EXPECT_TRUE(QFileInfo::exists(QFileInfo(pantry).absolutePath() + QStringLiteral("/Pantry.KVS")));
    QCoreApplication::processEvents();
    EXPECT_EQ(windows.shown, QStringList());
    EXPECT_EQ(messages.Count(), 0);
}

// The command lines that choose a platform needing no display when none is
// named, and those that leave the choice to the desktop.
TEST(BatchCommandLine, OnlyTheBatchModesRunWithoutADisplay)
{
    const struct {
        const char* program;
        QStringList arguments;
        bool batch;
    } cases[] = {
        {"/usr/bin/kalorvane", {QStringLiteral("-updateschema"), QStringLiteral("a.kvb")}, true},
        {"/usr/bin/kalorvane", {QStringLiteral("-log"), QStringLiteral("-UpdateSchema"), QStringLiteral("a.kvb")}, true},
        {"/usr/bin/kalorvane", {QStringLiteral("-run:pli"), QStringLiteral("a.kvb")}, true},
        {"/usr/bin/kalorvane", {QStringLiteral("-RUN:PLI"), QStringLiteral("a.kvb")}, true},
        {"/usr/bin/RevudevUzudera", {QStringLiteral("-sync")}, true},
        {"RevudevUzudera", {QStringLiteral("-SYNC")}, true},
        {"/usr/bin/RevudevUzudera", {QStringLiteral("-sync"), QStringLiteral("-log")}, false},
        {"/usr/bin/RevudevUzudera", {}, false},
        {"/usr/bin/kalorvane", {QStringLiteral("-sync")}, true},
        {"/usr/bin/kalorvane", {}, false},
        {"/usr/bin/kalorvane", {QStringLiteral("updateschema.kvb")}, false},
        {"/usr/bin/kalorvane", {QStringLiteral("-imagingproject"), QStringLiteral("-sync")}, true},
        {"/usr/bin/kalorvane", {QStringLiteral("-sync"), QStringLiteral("a.kvb")}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MainModule::IsBatchCommandLine(QString::fromLatin1(c.program), c.arguments), c.batch)
            << c.program << " " << c.arguments.join(QLatin1Char(' ')).toStdString();
}

// The batch modes on a damaged sample (one table's first page overwritten):
// each ends with 1 and says on standard error that the file is damaged, by
// name and in the window's sentence, without a window and without writing
// to it.
TEST_F(StartChoiceTest, BatchModesRefuseADamagedDatabaseByNameAndLeaveItAsItWas)
{
    for (const char* table : {"Documents", "Nutrients", "Properties", "DocNutrients"}) {
        const QString file = DamagedSample(QString::fromLatin1(table));
        const QByteArray bytes = Bytes(file);
        for (const char* mode : {"-updateschema", "-run:pli"}) {
            SCOPED_TRACE(std::string(table) + " " + mode);
            QProcess program;
            program.setProcessEnvironment(Offscreen());
            program.start(QStringLiteral(KV_BINARY_DIR "/kalorvane"), {QString::fromLatin1(mode), file});
            ASSERT_TRUE(RunsToItsEnd(program)) << "the run waited: a window or a question was open";
            EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(program.exitCode(), 1);
            const QString errors = Plain(QString::fromLocal8Bit(program.readAllStandardError()));
            // In the sentence the window's open uses, not the engine's words.
            const QString told = QString::fromLatin1(mode == std::string("-run:pli") ? "RUN:PLI" : "UPDATESCHEMA") +
                                 QStringLiteral(": The database ") + file +
                                 QStringLiteral(" is damaged: part of the file cannot be read. It was not changed.");
            EXPECT_TRUE(errors.contains(told)) << errors.toStdString();
            EXPECT_FALSE(errors.contains(QStringLiteral("Unrecognized database format"))) << errors.toStdString();
            EXPECT_EQ(Bytes(file), bytes);
        }
    }
}

// "-run:pli" on the shipped sample, which chooses no folder to publish: it
// says nothing was published, ends with 2, writes no data source and keeps
// the stored revision.
TEST_F(StartChoiceTest, RunPliWithNoFoodToPublishSaysSoEndsWithTwoAndKeepsTheRevision)
{
    const QString folder = TestSupport::NewTestFolder(QStringLiteral("pli-empty"));
    const QString database = folder + QStringLiteral("/Sample.kvb");
    ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"), database));
    QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    const auto revision = [&database] {
        auto db = DAODBEngine::OpenDatabase(database, false, true, false, true, true);
        const auto rs = db->OpenRecordset(QStringLiteral("SELECT PublishRevision FROM Properties"),
                                          DAOConst::dbOpenSnapshot);
        const QVariant value = rs->Fields().Item(0).value();
        rs->CloseRS();
        db->CloseDB();
        return value;
    };
    const QVariant before = revision();
    QProcess program;
    program.setProcessEnvironment(Offscreen());
    program.start(QStringLiteral(KV_BINARY_DIR "/kalorvane"), {QStringLiteral("-run:pli"), database});
    ASSERT_TRUE(RunsToItsEnd(program)) << "the run waited: a window or a question was open";
    const QString told = Plain(QString::fromLocal8Bit(program.readAllStandardOutput() + program.readAllStandardError()));
    EXPECT_EQ(program.exitCode(), 2) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("Nothing was published: Sample has no food in the folders chosen for "
                                             "publishing.")))
        << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("successfully published"))) << told.toStdString();
    EXPECT_EQ(revision(), before);
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/Sample.KVS")));
}

// The database remembered from the last run does not open any more: the
// start window offers the choice again, where Cancel ends quietly.
TEST_F(StartChoiceTest, ARememberedDatabaseThatDoesNotOpenBringsTheStartWindowBack)
{
    const QString file = NotADatabase(QStringLiteral("start-remembered"), QStringLiteral("Remembered.kvb"));
    Win32API::SaveSetting(QStringLiteral("General"), QStringLiteral("DatabasePath"), file);
    Win32API::SaveBoolSetting(QStringLiteral("General"), QStringLiteral("DoNotShowOpenDBDlgAtStart"), true);
    MainModule::ReadCommandLine(QStringLiteral("/opt/kv/kalorvane"), {});

    messages.Answer(GlobalX::MsgResult::No);
    bool offered = false;
    TestSupport::WhenShown<StartKalorvane2>([&offered](StartKalorvane2& start) {
        offered = true;
        start.reject();
    });
    const MainWindowsShown shown;
    EXPECT_EQ(MainModule::LoadKalorvane(*qobject_cast<QApplication*>(QCoreApplication::instance())), 0);
    EXPECT_TRUE(offered);
    EXPECT_EQ(shown.count, 0);
    EXPECT_EQ(messages.Count(), 1) << "why the file does not open, and no repair offered";
}

TEST_F(StartChoiceTest, ImagingModeByNameSwitchOrQuestion)
{
    struct Case {
        const char* executable;
        QStringList arguments;
        int answer;  // 0: no question
        bool imaging;
    };
    const Case cases[] = {
        {"RevudevUzudera", {}, 0, true},
        {"revudevuzuderatest", {}, 0, true},
        {"kalorvane", {QStringLiteral("-imagingproject")}, 0, true},
        {"kalorvane", {}, 0, false},
        {"kalorvane", {QStringLiteral("-ide")}, GlobalX::MsgResult::Yes, true},
        {"kalorvane", {QStringLiteral("-ide")}, GlobalX::MsgResult::No, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.executable) + " " + c.arguments.join(QLatin1Char(' ')).toStdString());
        messages.Clear();
        MainModule::ReadCommandLine(TestSupport::TempFolder() + QStringLiteral("/") + QString::fromLatin1(c.executable),
                                    c.arguments);
        if (c.answer)
            messages.Answer(c.answer);
        EXPECT_EQ(MainModule::IsImagingMode(), c.imaging);
        EXPECT_EQ(messages.Count(), c.answer ? 1 : 0);
        if (c.answer)
            EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("start product imaging."));
    }
    SetExecutableName(QStringLiteral("kalorvane"));
}

// The imaging window that is open, if any.
PhotoFrmV4* ShownWorkstation()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* frm = qobject_cast<PhotoFrmV4*>(window); frm && frm->isVisible())
            return frm;
    return nullptr;
}

TEST_F(StartChoiceTest, SyncAloneEndsWithoutShowingTheImagingWindow)
{
    TestSupport::ImagingProjectFolder project;
    project.Grant(QStringLiteral("AU"), QStringLiteral("keyer1"), true, true);
    project.Grant(QStringLiteral("NZ"), QStringLiteral("keyer1"), true, true);
    project.DeliverSamplePhotos();
    // The first run takes the photos in and ends with 0; the second finds
    // nothing new and ends with 2.
    int expected = 0;
    for (const QString& sync : {QStringLiteral("-sync"), QStringLiteral("-SYNC")}) {
        SCOPED_TRACE(sync.toStdString());
        MainModule::ReadCommandLine(QStringLiteral("/opt/kv/RevudevUzudera"), {sync});
        bool shown = false;
        QTimer::singleShot(0, [&shown] { shown = ShownWorkstation() != nullptr; });
        EXPECT_EQ(MainModule::RunImaging(*qApp), expected);
        expected = 2;
        QCoreApplication::processEvents();
        EXPECT_FALSE(shown);
        // The sample's five photos came in with the first run, and only with it.
        EXPECT_EQ(project.Number(QStringLiteral("SELECT Count(*) FROM ProductImages")), 5);
        EXPECT_EQ(project.Number(QStringLiteral("SELECT Count(*) FROM Products WHERE ProductName='Product 9300000000101'")), 1);
    }
    // Each run opened the project for "AU" without asking for a country.
    auto db = project.Project();
    auto sessions = db->OpenRecordset(QStringLiteral("SELECT Count(*) AS Runs FROM UserSessions"));
    EXPECT_EQ(sessions->FValueLng(QStringLiteral("Runs"), 0), 2);
    sessions->CloseRS();
    db->CloseDB();
    SetExecutableName(QStringLiteral("kalorvane"));
}

// A user's home for the installed program's unattended runs: the shipped
// imaging project under its data folder with the sample's delivery, and the
// environment of a session with no display.
struct SyncHome {
    explicit SyncHome(const QString& name)
        : home(TestSupport::TempFolder() + QLatin1Char('/') + name),
          root(home + QStringLiteral("/data/Tarvo Software/Imaging"))
    {
        QDir().mkpath(root);
        for (const char* file : {"ProductImages.MDB", "Permissions.MDB"}) {
            const QString target = root + QLatin1Char('/') + QString::fromLatin1(file);
            copied = QFile::copy(QStringLiteral(KV_BINARY_DIR "/Imaging/") + QString::fromLatin1(file), target) && copied;
            QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
        TestSupport::ImagingProjectFolder::DeliverSamplePhotos(root);
        environment = QProcessEnvironment::systemEnvironment();
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(variable));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    }
    // The permissions database holds exactly these rows of (country, user).
    void Permit(const std::vector<std::pair<QString, QString>>& rows) const
    {
        auto permissions = DAODBEngine::OpenDatabase(root + QStringLiteral("/Permissions.MDB"), false, false, false, true, false);
        permissions->Execute(QStringLiteral("DELETE FROM Permissions"));
        for (const auto& [country, user] : rows)
            permissions->Execute(QStringLiteral("INSERT INTO Permissions (Country, UserName, Administrator, CanApprove) "
                                                "VALUES (?, ?, False, False)"),
                                 {country, user});
        permissions->CloseDB();
    }
    int32_t Number(const QString& sql) const
    {
        auto db = DAODBEngine::OpenDatabase(root + QStringLiteral("/ProductImages.MDB"), false, true, false, true, false);
        auto rs = db->OpenRecordset(sql);
        const int32_t number = rs->IsEOF() ? 0 : rs->FieldValue(0).toInt();
        rs->CloseRS();
        db->CloseDB();
        return number;
    }

    QString home;
    QString root;
    QProcessEnvironment environment;
    bool copied = true;  // both project files are in place
};

// The installed program's "-sync" works for the country of the user's own
// rows and, when there is none, says on the console what permission is
// missing and ends with 1, taking nothing in.
TEST_F(StartChoiceTest, TheUnattendedSyncWorksForTheUsersOwnCountryOrSaysWhyNot)
{
    UserPermissions::SetAccountSource(nullptr);
    const QString account = UserPermissions::AccountName();
    ASSERT_FALSE(account.isEmpty());
    const struct {
        const char* name;
        std::vector<std::pair<QString, QString>> rows;
        int status;
        int photos;
    } cases[] = {
        {"New Zealand rights only: the photos come in", {{QStringLiteral("NZ"), account}}, 0, 5},
        {"no permissions row: the missing permission named", {}, 1, 0},
        {"only another user's row", {{QStringLiteral("AU"), QStringLiteral("someone-else")}}, 1, 0},
    };
    int caseNumber = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SyncHome home(QStringLiteral("sync-rights-") + QString::number(++caseNumber));
        ASSERT_TRUE(home.copied);
        home.Permit(c.rows);
        QProcess program;
        program.setProcessEnvironment(home.environment);
        program.start(QStringLiteral(KV_BINARY_DIR "/kalorvane"), {QStringLiteral("-sync")});
        ASSERT_TRUE(RunsToItsEnd(program)) << "the run waited: a window or a question was open";
        const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(program.readAllStandardError());
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), c.status) << out.toStdString() << err.toStdString();
        EXPECT_EQ(home.Number(QStringLiteral("SELECT Count(*) FROM ProductImages")), c.photos);
        if (c.status == 0) {
            EXPECT_TRUE(out.contains(QStringLiteral("SYNC: 5 photos were taken in."))) << out.toStdString();
            EXPECT_EQ(home.Number(QStringLiteral("SELECT Count(*) FROM UserSessions")), 1);
        } else {
            const QString line = QStringLiteral("SYNC: the user ") + account +
                                 QStringLiteral(" has no imaging permission for any country: the Permissions table of ") +
                                 home.root + QStringLiteral("/Permissions.MDB has no row with that UserName (a Country, "
                                                            "or \"-\" for every country). No photo was taken in.\n");
            EXPECT_TRUE(err.contains(line)) << err.toStdString();
            EXPECT_EQ(err.count(QStringLiteral("SYNC: ")), 1) << "one line for one failure";
            EXPECT_EQ(out, QString());
            EXPECT_EQ(home.Number(QStringLiteral("SELECT Count(*) FROM UserSessions")), 0) << "no session started";
        }
    }
}

// "-sync" with a Permissions file it cannot use (an empty file, another
// program's SQLite file, a food database; also read-only or held by another
// program) ends within 2 seconds with 1 and one line naming the file and
// the reason: no fatal report, nothing taken in.
TEST_F(StartChoiceTest, TheUnattendedSyncWithAnUnusablePermissionsFileEndsWithOneLine)
{
    UserPermissions::SetAccountSource(nullptr);
    enum class Kind { Empty, OtherProgramsFile, FoodDatabase };
    const struct {
        const char* name;
        Kind kind;
        bool readOnly;
        bool held;
    } cases[] = {
        {"an empty file", Kind::Empty, false, false},
        {"another program's SQLite file", Kind::OtherProgramsFile, false, false},
        {"a food database", Kind::FoodDatabase, false, false},
        {"an empty file at 0444", Kind::Empty, true, false},
        {"another program's file it holds", Kind::OtherProgramsFile, false, true},
        {"a food database at 0444", Kind::FoodDatabase, true, false},
    };
    int caseNumber = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SyncHome home(QStringLiteral("sync-permissions-") + QString::number(++caseNumber));
        ASSERT_TRUE(home.copied);
        const QString permissions = home.root + QStringLiteral("/Permissions.MDB");
        QFile::remove(permissions);
        if (c.kind == Kind::Empty) {
            QFile empty(permissions);
            ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        } else if (c.kind == Kind::OtherProgramsFile) {
            ASSERT_EQ(TestSupport::SqliteCliChange(permissions, QStringLiteral("CREATE TABLE Notes (Text TEXT);")),
                      QString());
        } else {
            ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"), permissions));
        }
        QFile::setPermissions(permissions, c.readOnly ? QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther
                                                      : QFile::ReadOwner | QFile::WriteOwner);
        std::unique_ptr<TestSupport::OtherProgram> holder;
        if (c.held) {
            holder = std::make_unique<TestSupport::OtherProgram>(permissions);
            ASSERT_TRUE(holder->Started() && holder->Hold());
        }
        QProcess program;
        program.setProcessEnvironment(home.environment);
        QElapsedTimer took;
        took.start();
        program.start(QStringLiteral(KV_BINARY_DIR "/kalorvane"), {QStringLiteral("-sync")});
        ASSERT_TRUE(RunsToItsEnd(program)) << "the run waited: a window or a question was open";
        EXPECT_LT(took.elapsed(), 2000);
        const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(program.readAllStandardError());
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 1) << out.toStdString() << err.toStdString();
        // An empty file is no database at all, told as the window's open tells it.
        const QString told = c.kind == Kind::Empty
                                 ? QStringLiteral("SYNC: The file ") + permissions +
                                       QStringLiteral(" is not a Kalorvane database. No photo was taken in.\n")
                                 : QStringLiteral("SYNC: the permissions database ") + permissions +
                                       QStringLiteral(" has no Permissions table, so it is no permissions database. "
                                                      "No photo was taken in.\n");
        EXPECT_TRUE(err.contains(told)) << err.toStdString();
        EXPECT_EQ(err.count(QStringLiteral("SYNC: ")), 1) << "one line";
        EXPECT_EQ(out, QString());
        EXPECT_FALSE(QDir(home.home + QStringLiteral("/cache")).exists() &&
                     !QDir(home.home + QStringLiteral("/cache")).entryList({QStringLiteral("*.LOG")}, QDir::Files).isEmpty())
            << "a fatal report was written";
        EXPECT_EQ(home.Number(QStringLiteral("SELECT Count(*) FROM ProductImages")), 0);
    }
}

// "-sync" given each kind of file a user can give where a database is
// taken, as its Permissions file: one line naming the file, 1, no crash
// report, nothing taken in, and the file's bytes as they were.
TEST_F(StartChoiceTest, TheUnattendedSyncTellsEveryKindOfFileAsItsPermissionsFileInOneLine)
{
    UserPermissions::SetAccountSource(nullptr);
    // Also the shipped permissions database with its own table's first
    // page damaged.
    std::vector<TestSupport::UserFileKind> kinds = TestSupport::UserFileKinds();
    kinds.push_back({"a damaged permissions database", [](const QString& path) {
                         ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Imaging/Permissions.MDB"), path));
                         QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
                         TestSupport::DamageFirstPage(path, QStringLiteral("Permissions"));
                     }});
    int caseNumber = 0;
    for (const TestSupport::UserFileKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const SyncHome home(QStringLiteral("sync-kinds-") + QString::number(++caseNumber));
        ASSERT_TRUE(home.copied);
        const QString permissions = home.root + QStringLiteral("/Permissions.MDB");
        QFile::remove(permissions);
        ASSERT_NO_FATAL_FAILURE(kind.make(permissions));
        std::unique_ptr<TestSupport::OtherProgram> holder;
        if (kind.held) {
            holder = std::make_unique<TestSupport::OtherProgram>(permissions);
            ASSERT_TRUE(holder->Started() && (kind.exclusive ? holder->HoldExclusively() : holder->Hold()));
        }
        const QByteArray before = TestSupport::FileMd5(permissions);
        QProcess program;
        program.setProcessEnvironment(home.environment);
        program.start(QStringLiteral(KV_BINARY_DIR "/kalorvane"), {QStringLiteral("-sync")});
        ASSERT_TRUE(RunsToItsEnd(program)) << "the run waited: a window or a question was open";
        holder.reset();
        const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(program.readAllStandardError());
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 1) << out.toStdString() << err.toStdString();
        EXPECT_EQ(err.count(QStringLiteral("SYNC: ")), 1) << err.toStdString();
        // No database, a damaged one and one kept to another program are told
        // in the sentences the window's open uses; the rest as the
        // permissions database's own.
        const QString kindName = QLatin1String(kind.name);
        const QString sentence =
            kindName == QLatin1String("zero length") || kindName == QLatin1String("text")
                ? QStringLiteral("The file %1 is not a Kalorvane database.")
            : kindName.startsWith(QLatin1String("damaged")) || kindName == QLatin1String("truncated") ||
                    kindName == QLatin1String("a damaged permissions database")
                ? QStringLiteral("The database %1 is damaged: part of the file cannot be read.")
            : kind.exclusive
                ? QStringLiteral("The database %1 is in use by another program: close it there and try again.")
                : QString();
        if (sentence.isEmpty())
            EXPECT_TRUE(err.contains(QStringLiteral("SYNC: the permissions database ") + permissions)) << err.toStdString();
        else
            EXPECT_TRUE(err.contains(QStringLiteral("SYNC: ") + sentence.arg(permissions) +
                                     QStringLiteral(" No photo was taken in.\n")))
                << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral(" No photo was taken in.\n"))) << err.toStdString();
        EXPECT_TRUE(QDir(home.home + QStringLiteral("/cache")).entryList({QStringLiteral("*.LOG")}, QDir::Files).isEmpty())
            << "a fatal report was written";
        EXPECT_EQ(home.Number(QStringLiteral("SELECT Count(*) FROM ProductImages")), 0);
        EXPECT_EQ(TestSupport::FileMd5(permissions), before);
    }
}

// "-sync" where the Permissions file is a folder: one line says it is a
// folder, not that a file cannot be found; nothing is taken in.
TEST_F(StartChoiceTest, TheUnattendedSyncWithAFolderForItsPermissionsFileSaysItIsAFolder)
{
    UserPermissions::SetAccountSource(nullptr);
    const SyncHome home(QStringLiteral("sync-permissions-folder"));
    ASSERT_TRUE(home.copied);
    const QString permissions = home.root + QStringLiteral("/Permissions.MDB");
    QFile::remove(permissions);
    ASSERT_TRUE(QDir().mkpath(permissions));
    QProcess program;
    program.setProcessEnvironment(home.environment);
    program.start(QStringLiteral(KV_BINARY_DIR "/kalorvane"), {QStringLiteral("-sync")});
    ASSERT_TRUE(RunsToItsEnd(program)) << "the run waited: a window or a question was open";
    const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_EQ(program.exitCode(), 1) << out.toStdString() << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("SYNC: ") + permissions +
                             QStringLiteral(" is a folder, not a permissions database. No photo was taken in.\n")))
        << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("Could not find file"))) << err.toStdString();
    EXPECT_EQ(err.count(QStringLiteral("SYNC: ")), 1) << "one line";
    EXPECT_EQ(home.Number(QStringLiteral("SELECT Count(*) FROM ProductImages")), 0);
}

// The imaging sample project at 0444: "-sync" is refused with the reason,
// and the project keeps its bytes.
TEST_F(StartChoiceTest, TheUnattendedSyncOfAReadOnlyProjectIsRefusedAndWritesNothing)
{
    UserPermissions::SetAccountSource(nullptr);
    const QString account = UserPermissions::AccountName();
    const SyncHome home(QStringLiteral("sync-read-only-project"));
    ASSERT_TRUE(home.copied);
    home.Permit({{QStringLiteral("NZ"), account}});
    const QString project = home.root + QStringLiteral("/ProductImages.MDB");
    QFile::setPermissions(project, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const auto md5 = [&project] {
        QFile file(project);
        return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex()
                                              : QByteArray();
    };
    const QByteArray before = md5();
    QProcess program;
    program.setProcessEnvironment(home.environment);
    program.start(QStringLiteral(KV_BINARY_DIR "/kalorvane"), {QStringLiteral("-sync")});
    ASSERT_TRUE(RunsToItsEnd(program)) << "the run waited: a window or a question was open";
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_EQ(program.exitCode(), 1) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("SYNC: The database ") + project +
                             QStringLiteral(" is read-only: its file allows no changes. No photo was taken in.\n")))
        << err.toStdString();
    EXPECT_EQ(err.count(QStringLiteral("SYNC: ")), 1) << "one line";
    EXPECT_EQ(md5(), before) << "the read-only project was written";
}

// The program started with the whole command line "-sync", under its own
// name where no display is named: it opens the user's project for "AU",
// takes the delivery in and ends with 0; the installed link's name run
// again finds nothing new and ends with 2.
TEST_F(StartChoiceTest, TheInstalledSecondNameSynchronisesAndEnds)
{
    const SyncHome home(QStringLiteral("second-name"));
    ASSERT_TRUE(home.copied);
    const QString& root = home.root;
    const QProcessEnvironment& environment = home.environment;
    UserPermissions::SetAccountSource(nullptr);
    const QString account = UserPermissions::AccountName();
    ASSERT_FALSE(account.isEmpty());
    home.Permit({{QStringLiteral("AU"), account}});
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(KV_BINARY_DIR "/kalorvane"), {QStringLiteral("-sync")});
    ASSERT_TRUE(RunsToItsEnd(program)) << "the run waited: a window or a question was open";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "no display is needed";
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(QString::fromLocal8Bit(program.readAllStandardOutput()).contains(QStringLiteral("SYNC: 5 photos were taken in.")));
    QProcess again;
    again.setProcessEnvironment(environment);
    again.start(QStringLiteral(KV_BINARY_DIR "/RevudevUzudera"), {QStringLiteral("-sync")});
    ASSERT_TRUE(RunsToItsEnd(again));
    EXPECT_EQ(again.exitCode(), 2) << "nothing new came in";
    auto db = DAODBEngine::OpenDatabase(root + QStringLiteral("/ProductImages.MDB"), false, true, false, true, false);
    auto sessions = db->OpenRecordset(QStringLiteral("SELECT UserName FROM UserSessions"));
    ASSERT_FALSE(sessions->IsEOF());
    EXPECT_EQ(sessions->FValueStr(QStringLiteral("UserName")), account);
    sessions->CloseRS();
    // The delivered photos were taken in, each by its product, and their display copies made.
    auto photos = db->OpenRecordset(QStringLiteral("SELECT Count(*) AS Photos, Count(Device) AS Devices FROM ProductImages"));
    EXPECT_EQ(photos->FValueLng(QStringLiteral("Photos"), 0), 5);
    EXPECT_EQ(photos->FValueLng(QStringLiteral("Devices"), 0), 5);
    photos->CloseRS();
    auto made = db->OpenRecordset(QStringLiteral("SELECT NumPhotos FROM Products WHERE ProductName='Product 9300000000101'"));
    ASSERT_FALSE(made->IsEOF()) << "the product of the oats' photos";
    EXPECT_EQ(made->FValueLng(QStringLiteral("NumPhotos"), 0), 1);
    made->CloseRS();
    db->CloseDB();
    EXPECT_TRUE(QFile::exists(root + QStringLiteral("/Shelfswap/2026-03-13/shelfscan_u3_galaxy9_9400000000016_fop_app30.c_v1_NZ$.jpg")));
    // The program made every folder the project's commands write to.
    for (const char* made : {"Images", "ImagesCache", "SourceImages", "Backups", "Outputs"})
        EXPECT_TRUE(QFileInfo(root + QLatin1Char('/') + QLatin1String(made)).isDir()) << made;
}

// Started by its second name, or with "-imagingproject", or with "-sync" among
// other arguments, the program shows the workstation with its product list.
TEST_F(StartChoiceTest, TheImagingModeShowsTheWorkstationWithItsProducts)
{
    TestSupport::ImagingProjectFolder project;
    project.Grant(QStringLiteral("AU"), QStringLiteral("keyer1"), false, false);
    const struct {
        const char* executable;
        QStringList arguments;
    } cases[] = {
        {"RevudevUzudera", {}},
        {"kalorvane", {QStringLiteral("-imagingproject")}},
        {"RevudevUzudera", {QStringLiteral("-sync"), QStringLiteral("-log")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.executable);
        MainModule::ReadCommandLine(QStringLiteral("/opt/kv/") + QString::fromLatin1(c.executable), c.arguments);
        QString caption;
        int products = -1;
        QTimer::singleShot(0, [&caption, &products] {
            PhotoFrmV4* frm = ShownWorkstation();
            if (!frm)
                return QCoreApplication::quit();
            frm->LoadProductsLBTimer_Timer();
            caption = frm->windowTitle();
            products = frm->GetRowCount();
            TestSupport::SaveScreenshot(frm, QStringLiteral("StartChoice-imaging"));
            frm->close();
        });
        EXPECT_EQ(MainModule::RunImaging(*qApp), 0);
        EXPECT_EQ(caption, QStringLiteral("Product Imaging (Version 7.0.3016) AU"));
        EXPECT_EQ(products, 6);
    }
    SetExecutableName(QStringLiteral("kalorvane"));
}

}  // namespace
