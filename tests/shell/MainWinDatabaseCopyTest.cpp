// Copies of the open database sent to a drive, read back by the sqlite3 and
// cabextract command-line tools, and the save placeholders of the
// development autosave mode.

#include "shell/MainWin.h"

#include "controls/DBCC.h"
#include "core/FileListClass.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "data/CabinetBuilder.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "dbtools/RecentDatabasesCommandList.h"
#include "documents/KalorvaneCC1.h"
#include "help/CabSetupWiz.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/FakeClock.h"
#include "support/FakeVolumes.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/SqliteCli.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QStatusBar>

#include <functional>

namespace {

// Compared whole with Shown(), which turns each carriage return into a space, so the text is
// written here with spaces wherever the message may break its lines.
const QString kPublishedWarning = QStringLiteral(
    "WARNING: This database has been published as a datasource. To avoid versioning issues you should ensure that "
    "only one copy of this database is used for publishing in the future. Are you sure you want to continue?");

// An empty result means either an empty file or one that could not be opened. Comparing with known
// content such as "old cabinet" therefore also proves that the file is still there.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // ASSERT_TRUE returns from the function it stands in, which is why this helper returns void.
    // WriteOnly truncates, so a second call on the same path starts from fresh content, and the
    // file is closed when the function returns.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// What "cabextract -l" lists of the file, or "" when it reads no cabinet.
QString CabinetListing(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("cabextract"), {QStringLiteral("-l"), path});
    // Waits without a time limit, so the exit code and the output are read only after the tool has
    // ended.
    process.waitForFinished(-1);
    return process.exitCode() == 0 ? QString::fromUtf8(process.readAllStandardOutput()) : QString();
}

// A cabinet writer that gets part of the way and fails, as a full stick or
// a stick pulled out in the middle does.
class FailingCabinet : public CabinetBuilder::Build {
public:
    void AddDatabase(const QString&) override {}
    void Setcabfilepath(const QString& path) override { m_path = path; }
    void BuildCabinet() override
    {
        // Leaves a real, incomplete file at whatever path the caller set, so a test can see
        // whether the caller cleans it up and whether it was ever written over the user's old
        // file.
        QFile file(m_path);
        if (file.open(QIODevice::WriteOnly))
            file.write("MSCF half");
        // Raised after the partial write: the caller then has both an error to report and a
        // leftover to remove.
        Err::Raise(ErrNo::PathFileAccess, QStringLiteral("Cabinet"), QStringLiteral("No space left on device"));
    }

private:
    QString m_path;
};

// Runs the real main window against scripted surroundings. A temporary folder poses as a mounted
// drive, and the date, file dialogs and message boxes are fakes. Answers are queued before a
// command is triggered and used in the order given; afterwards the test looks at the recorded
// requests and the files in the folder.
class MainWinDatabaseCopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        // This path and the cabinet factory are set through static calls and would outlive the
        // test, so TearDown sets both back.
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
        // Puts the working cabinet writer in place. The test that swaps in FailingCabinet calls
        // this again to get it back.
        CabSetupWiz::Register();
        const QString test = QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        stick = TestSupport::TempFolder() + QStringLiteral("/stick-") + test;
        // Emptied before use, because StickFiles() is compared with exact lists and a file from an
        // earlier run would spoil them.
        QDir(stick).removeRecursively();
        QDir().mkpath(stick);
        volumes.SetRemovableFlag(QStringLiteral("sdz"), "1");
        // The stick must stay first: SendToStick() triggers item 1, and tests reach it as
        // volumes[0] or with removeFirst(). The proc entry is there to be left out of the menu.
        volumes.volumes = {
            {stick, QStringLiteral("/dev/sdz1"), QStringLiteral("vfat"), QStringLiteral("STICK"), true},
            {QStringLiteral("/proc"), QStringLiteral("proc"), QStringLiteral("proc"), QString(), true},
        };
        // Fixes the date in the proposed name: 16 December 2025 gives "Clinic (16-Dec-25)".
        clock.today = QDate(2025, 12, 16);
    }
    void TearDown() override
    {
        // Tests that build a MainWin of their own leave this pointer null.
        if (window)
            window->DB()->Setdatabasepath(QString());
        // Destroyed here and not left to the fixture's destructor, which runs only after TearDown,
        // when the factory, the nutrient path and the runtime have already been reset.
        window.reset();
        CabinetBuilder::SetFactory({});
        NutrientDefinitions::SetPath(QString());
        TestSupport::ResetRuntime();
    }

    // Clinic.KVB opened in the main window; published when asked.
    void OpenClinic(bool published = false)
    {
        const QString test = QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Works on a copy, so a test may write to the database. The callback marks the copy as
        // published before Init opens it, so the window meets the mark on opening.
        path = TestSupport::CopyFoodDatabaseTemplate(
            4, QStringLiteral("sendto-") + test,
            [published](MyDatabase& file) {
                if (published)
                    file.Execute(QStringLiteral("UPDATE Properties SET PublishID=4242"));
            },
            QStringLiteral("Clinic.KVB"));
        window = std::make_unique<MainWin>();
        window->Init(path);
        ASSERT_EQ(window->DB()->databasepath(), path);
        ASSERT_FALSE(window->DB()->iserror());
    }
    // The command has run to its end when trigger() returns, with its dialogs and questions, so
    // answers have to be queued before this call and results can be checked right after it.
    void SendToStick() { window->Command(QStringLiteral("RemovableDevice1"))->trigger(); }
    QString Shown(size_t n) const
    {
        // The replacement is made on a copy, so the recorded message keeps its carriage returns.
        return QString(messages.Messages().at(n).mainInstruction).replace(QLatin1Char('\r'), QLatin1Char(' '));
    }
    QStringList StickFiles() const
    {
        // Hidden files are included so that a leftover temporary file with a leading dot is
        // noticed too. Sorting by name gives the lists a fixed order to compare with.
        return QDir(stick).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    // After the command: the pointer normal, the status empty, the window
    // usable and the database open as before.
    void ExpectWindowAsBefore() const
    {
        // Zero means that each switch to the hourglass was undone, on the failing and cancelled
        // ways out as well as on success.
        EXPECT_EQ(GlobalX::HourglassCount(), 0);
        EXPECT_NE(window->cursor().shape(), Qt::WaitCursor);
        EXPECT_EQ(window->statusBar()->currentMessage(), QString());
        EXPECT_TRUE(window->isEnabled());
        // Relies on path holding the file the window opened, so this helper does not fit a test in
        // which another database is opened meanwhile.
        EXPECT_EQ(window->DB()->databasepath(), path);
        EXPECT_FALSE(window->DB()->iserror());
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    ScriptedFileDialogs dialogs;
    TestSupport::FakeVolumes volumes;
    TestSupport::FakeClock clock;
    QString stick;
    QString path;
    // Declared after the fakes: members are destroyed in reverse order, so a window still alive at
    // that point goes before the objects it uses.
    std::unique_ptr<MainWin> window;
};

TEST_F(MainWinDatabaseCopyTest, SendDatabaseToListsTheDrivesOfADatabaseFileAndIsDisabledWhileItIsReadOnly)
{
    MainWin empty;
    EXPECT_FALSE(empty.Menu(QStringLiteral("SendDBMenu"))->menuAction()->isVisible()) << "no database open";

    // No removable flag is set for sdy, so this volume is labelled "Local drive", while sdz with
    // its flag "1" is labelled "Removable drive".
    volumes.volumes.append({QStringLiteral("/srv/data"), QStringLiteral("/dev/sdy1"), QStringLiteral("ext4"),
                            QStringLiteral("DATA"), true});
    OpenClinic();
    QAction* sendTo = window->Menu(QStringLiteral("SendDBMenu"))->menuAction();
    EXPECT_EQ(sendTo->text(), QStringLiteral("Send &Database To"));
    EXPECT_TRUE(sendTo->isVisible());
    EXPECT_TRUE(sendTo->isEnabled());
    EXPECT_FALSE(window->Command(QStringLiteral("RemovableMediaMenu"))->isVisible());
    EXPECT_TRUE(window->Command(QStringLiteral("SendDBSep"))->isVisible());
    QAction* first = window->Command(QStringLiteral("RemovableDevice1"));
    QAction* second = window->Command(QStringLiteral("RemovableDevice2"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->text(), QStringLiteral("Removable drive (STICK)"));
    EXPECT_EQ(first->data().toString(), stick);
    EXPECT_EQ(second->text(), QStringLiteral("Local drive (DATA)"));
    EXPECT_EQ(second->data().toString(), QStringLiteral("/srv/data"));
    EXPECT_EQ(window->Command(QStringLiteral("RemovableDevice3")), nullptr) << "proc is no drive";
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("MainWinSendDatabaseTo"));

    // The stick is pulled out: the menu read again drops its item.
    volumes.volumes.removeFirst();
    // Stands in for the user opening the menu, which is one of the two ways the list is read
    // again; RefreshMenus() below is the other.
    Q_EMIT window->Menu(QStringLiteral("SendDBMenu"))->aboutToShow();
    // Items are reused by position. With the stick gone, RemovableDevice1 stands for DATA and
    // RemovableDevice2 is hidden but not deleted, so the pointers taken above stay usable.
    EXPECT_EQ(first->text(), QStringLiteral("Local drive (DATA)"));
    EXPECT_FALSE(second->isVisible());
    volumes.volumes.clear();
    window->RefreshMenus();
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(window->Command(QStringLiteral("SendDBSep"))->isVisible()) << "no drive listed";

    const auto db = window->DB()->DBClass();
    // The connection is closed and opened again on the same object, so the window keeps its
    // database and only the access changes. The menu must then stay visible but turn disabled,
    // unlike the case with no database, where it is hidden.
    db->CloseDB();
    bool reopened = false;
    db->OpenConnection(path, reopened, false, false, true);
    ASSERT_TRUE(reopened);
    window->RefreshMenus();
    EXPECT_TRUE(sendTo->isVisible());
    EXPECT_FALSE(sendTo->isEnabled()) << "read-only";
    window->SetCaption(QString());
    EXPECT_TRUE(window->windowTitle().endsWith(MainWin::kReadOnlyMark + QStringLiteral(" - Kalorvane")))
        << window->windowTitle().toStdString();
}

TEST_F(MainWinDatabaseCopyTest, TheDialogProposesTheDatabaseTitleDatedOnTheDrive)
{
    OpenClinic();
    dialogs.Cancel();
    SendToStick();
    ASSERT_EQ(dialogs.Count(), 1);
    const FileDialogRequest& shown = dialogs.Last();
    EXPECT_EQ(shown.kind, FileDialogRequest::Kind::SaveFile);
    EXPECT_EQ(shown.title, QStringLiteral("Save  As"));
    EXPECT_EQ(shown.filter, QStringLiteral("Kalorvane Database Cabinet (*.KVC)|*.KVC"));
    EXPECT_EQ(shown.startFolder, stick);
    // The proposal carries no extension; that is added when the copy is written.
    EXPECT_EQ(shown.fileName, stick + QStringLiteral("/Clinic (16-Dec-25)"));
    EXPECT_EQ(messages.Count(), 0);
    EXPECT_TRUE(StickFiles().isEmpty()) << "cancelled: nothing written";
    ExpectWindowAsBefore();

    // The root folder already ends in a slash, so joining must give "/Clinic (16-Dec-25)" and not
    // a path with two slashes.
    EXPECT_EQ(MainWin::ProposedCopyPath(QStringLiteral("/"), QStringLiteral("/data/Clinic.KVB"), QDate(2025, 12, 16)),
              QStringLiteral("/Clinic (16-Dec-25)"));
}

TEST_F(MainWinDatabaseCopyTest, APublishedDatabaseIsCopiedOnlyAfterTheUserConfirmsTheWarning)
{
    OpenClinic(true);
    ASSERT_TRUE(window->DB()->IsPublishedDatabase());
    messages.Answer(GlobalX::MsgResult::No);
    SendToStick();
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(Shown(0), kPublishedWarning);
    EXPECT_EQ(messages.Last().buttons(), GlobalX::MsgStyle::YesNo);
    // No dialog after the answer No shows that the warning comes before the choice of a file. The
    // counts are not cleared, so the second run brings them to 2 messages and 1 dialog.
    EXPECT_EQ(dialogs.Count(), 0);

    messages.Answer(GlobalX::MsgResult::Yes);
    dialogs.Cancel();
    SendToStick();
    EXPECT_EQ(messages.Count(), 2);
    EXPECT_EQ(dialogs.Count(), 1);
}

TEST_F(MainWinDatabaseCopyTest, CancelAtTheSaveQuestionEndsTheCommandBeforeAnythingHappens)
{
    OpenClinic();
    // Gives the recent list an entry that differs from the open database, so that an unchanged
    // databasepath() proves it was not opened.
    const QString other = TestSupport::CopyFoodDatabaseTemplate(4, QStringLiteral("sendto-other"));
    FileListClass recent;
    recent.SetSection(RecentDatabasesCommandList::kSection);
    recent.Add(other);
    const struct {
        const char* command;
        std::function<void()> run;
    } commands[] = {
        {"copy to a drive", [this] { SendToStick(); }},
        {"recent database", [this] { window->RecentDatabases_Click(1); }},
    };
    for (const auto& c : commands) {
        // Set again in each round, so that both commands meet unsaved changes and have to ask.
        window->DocWindow()->SetDirty(true);
        messages.Clear();
        messages.Answer(GlobalX::MsgResult::Cancel);
        c.run();
        ASSERT_EQ(messages.Count(), 1) << c.command;
        EXPECT_TRUE(Shown(0).startsWith(QLatin1String("Save Changes to "))) << c.command;
        EXPECT_EQ(dialogs.Count(), 0) << c.command;
        EXPECT_TRUE(StickFiles().isEmpty()) << c.command;
        EXPECT_EQ(window->DB()->databasepath(), path) << c.command;
        EXPECT_TRUE(window->DocWindow()->Dirty()) << c.command;
    }
    window->DocWindow()->SetDirty(false);
}

// The dialog offers cabinets only, and whatever name is chosen a cabinet
// is written, with the cabinet's extension: the proposed name as it stands
// too, which cabextract reads and Install Component's filter lists.
TEST_F(MainWinDatabaseCopyTest, EveryNameChosenGetsACabinetEndingKVC)
{
    OpenClinic();
    // A name already ending in KVC, in either case, is kept. Any other ending counts as part of
    // the name: "Clinic copy.KVB" becomes "Clinic copy.KVB.KVC".
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {
        {"Clinic copy.KVC", "Clinic copy.KVC"},
        {"Clinic copy.kvc", "Clinic copy.kvc"},
        {"Clinic (16-Dec-25)", "Clinic (16-Dec-25).KVC"},  // the proposal as it stands
        {"SampleCab", "SampleCab.KVC"},
        {"Clinic copy.KVB", "Clinic copy.KVB.KVC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        dialogs.Answer(stick + QLatin1Char('/') + QString::fromLatin1(c.chosen));
        SendToStick();
        EXPECT_EQ(dialogs.Last().defaultExtension, QStringLiteral("KVC"));
        const QString target = stick + QLatin1Char('/') + QString::fromLatin1(c.written);
        ASSERT_TRUE(QFile::exists(target));
        const QString listing = CabinetListing(target);
        EXPECT_TRUE(listing.contains(QLatin1String("Clinic.KVB"))) << listing.toStdString();
        // A plain copy of the database under a cabinet's name would answer this query with
        // "Documents", so a different answer shows that the file is not simply the database
        // renamed.
        EXPECT_NE(TestSupport::SqliteCli(target, QStringLiteral("SELECT name FROM sqlite_master WHERE name='Documents'")),
                  QStringLiteral("Documents"));
        ExpectWindowAsBefore();
        // The copy ends by naming the cabinet written.
        EXPECT_EQ(QString(messages.Last().mainInstruction).replace(QLatin1Char('\r'), QLatin1Char(' ')),
                  QStringLiteral("The database was copied to ") + target + QLatin1Char('.'));
    }
    EXPECT_EQ(messages.Count(), 5) << "one message for each copy, naming it";
    // Both totals follow the number of rows in the table. Two of the names differ only in the case
    // of their ending, so five files need a file system that tells case apart.
    EXPECT_EQ(StickFiles().size(), 5) << "no temporary file left: " << StickFiles().join(QLatin1Char(',')).toStdString();
}

// The proposed name as it stands writes a cabinet that File > Install
// Component lists and installs: the install says which database it
// installed and, asked, opens it in this window.
TEST_F(MainWinDatabaseCopyTest, TheCabinetSentWithTheProposedNameInstallsAndOpens)
{
    OpenClinic();
    dialogs.Answer(stick + QStringLiteral("/Clinic (16-Dec-25)"));
    SendToStick();
    const QString cabinet = stick + QStringLiteral("/Clinic (16-Dec-25).KVC");
    ASSERT_TRUE(CabinetListing(cabinet).contains(QLatin1String("Clinic.KVB")));

    const QString restored = stick + QStringLiteral("/Restored clinic.KVB");
    // The install shows two dialogs, first for the cabinet and then for the place to restore to,
    // and the answers are queued in that order.
    dialogs.Answer(cabinet);
    dialogs.Answer(restored);
    messages.Answer(GlobalX::MsgResult::Yes);
    window->Command(QStringLiteral("mnuInstallComponent"))->trigger();
    // Three dialogs have been shown by now: one for sending and two for installing. Index 3 - 2 =
    // 1 is therefore the one that picks the cabinet.
    EXPECT_TRUE(dialogs.Shown()[dialogs.Count() - 2].filter.contains(QStringLiteral("*.KVC"), Qt::CaseInsensitive))
        << "the installer's filter lists the cabinet";
    ASSERT_GE(messages.Count(), 1);
    EXPECT_TRUE(Shown(messages.Count() - 1).startsWith(QStringLiteral("Successfully installed Kalorvane database.")))
        << Shown(messages.Count() - 1).toStdString();
    EXPECT_TRUE(QFile::exists(restored));
    EXPECT_EQ(window->DB()->databasepath(), restored) << "opened in this window";
}

TEST_F(MainWinDatabaseCopyTest, NoToDeletingAnExistingFileLeavesItThePointerNormalAndTheStatusEmpty)
{
    OpenClinic();
    const QString target = stick + QStringLiteral("/Old.KVC");
    WriteFile(target, "old cabinet");
    dialogs.Answer(target);
    messages.Answer(GlobalX::MsgResult::No);
    SendToStick();
    // One message only: the question. After No there is neither an error nor a report of a copy.
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(Shown(0), QStringLiteral("A file with this name already exists. Delete?"));
    EXPECT_EQ(messages.Last().title, QStringLiteral("Delete"));
    EXPECT_EQ(FileBytes(target), QByteArray("old cabinet"));
    ExpectWindowAsBefore();
}

TEST_F(MainWinDatabaseCopyTest, AnExistingFileIsReplacedOnlyByACompleteCopy)
{
    OpenClinic();
    const QString target = stick + QStringLiteral("/Old.KVC");
    // The failing writer goes first, then the real one. Both rounds show two messages, the delete
    // question and then either the error or the report of the copy.
    for (const bool fails : {true, false}) {
        if (fails)
            CabinetBuilder::SetFactory([] { return std::make_unique<FailingCabinet>(); });
        else
            CabSetupWiz::Register();
        // Written anew in each round, so the second does not depend on what the first left behind.
        WriteFile(target, "old cabinet");
        messages.Clear();
        dialogs.Answer(target);
        messages.Answer(GlobalX::MsgResult::Yes);
        SendToStick();
        if (fails) {
            ASSERT_EQ(messages.Count(), 2);
            EXPECT_TRUE(QString(messages.Last().text).replace(QLatin1Char('\r'), QLatin1Char(' '))
                            .contains(QLatin1String("No space left on device")));
            EXPECT_EQ(FileBytes(target), QByteArray("old cabinet")) << "the failed copy kept the old file";
        } else {
            EXPECT_EQ(messages.Count(), 2);
            EXPECT_EQ(QString(messages.Last().mainInstruction).replace(QLatin1Char('\r'), QLatin1Char(' ')),
                      QStringLiteral("The database was copied to ") + target + QLatin1Char('.'));
            EXPECT_TRUE(CabinetListing(target).contains(QLatin1String("Clinic.KVB")));
        }
        // Old.KVC alone on the drive means that no partial or temporary file remains, whether the
        // copy failed or not.
        EXPECT_EQ(StickFiles(), QStringList{QStringLiteral("Old.KVC")}) << "fails " << fails;
        ExpectWindowAsBefore();
    }
}

// The open database lives on the drive and the user saves the copy under
// its own name: the cabinet takes a name of its own beside it; and a copy
// onto the database itself is refused before anything is asked or deleted,
// the database staying open and writable.
TEST_F(MainWinDatabaseCopyTest, ACopyOntoTheOpenDatabaseItselfIsRefused)
{
    path = stick + QStringLiteral("/Clinic.KVB");
    ASSERT_TRUE(QFile::copy(TestSupport::FoodDatabaseTemplatePath(4), path));
    // QFile::copy takes over the permissions of the source, so write access is given explicitly;
    // the test updates this database at the end.
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    window = std::make_unique<MainWin>();
    window->Init(path);
    ASSERT_EQ(window->DB()->databasepath(), path);
    ASSERT_FALSE(window->DB()->iserror());
    const QString refused = QStringLiteral("Unable to replace file ") + path + QStringLiteral(": it is the open database.");

    dialogs.Answer(path);
    // With Yes as the standing answer, an unexpected question about deleting the database would be
    // accepted and show up in the count and in the files.
    messages.SetDefaultAnswer(GlobalX::MsgResult::Yes);
    SendToStick();
    EXPECT_EQ(messages.Count(), 1) << "no question to delete it, only where the copy went";
    // The open database's lock file stays beside it, telling other copies.
    EXPECT_EQ(StickFiles(), (QStringList{QStringLiteral("Clinic.KVB"), QStringLiteral("Clinic.KVB.KVC"),
                                         QStringLiteral("Clinic.KVB.ldb")}));
    EXPECT_TRUE(CabinetListing(stick + QStringLiteral("/Clinic.KVB.KVC")).contains(QLatin1String("Clinic.KVB")));
    ExpectWindowAsBefore();

    messages.Clear();
    const QByteArray before = FileBytes(path);
    // Called directly because the menu command turns the chosen Clinic.KVB into Clinic.KVB.KVC and
    // so does not reach the database's own name.
    EXPECT_FALSE(window->SaveDatabaseCopy(path));
    ASSERT_EQ(messages.Count(), 1);
    // simplified() also folds line feeds and runs of spaces, so only the wording is compared.
    EXPECT_EQ(Shown(0).simplified(), refused);
    EXPECT_EQ(FileBytes(path), before);
    ExpectWindowAsBefore();
    // Zero stands for no error. An actual write is tried because an unchanged path and file would
    // not reveal a connection that had become read-only.
    EXPECT_EQ(TestSupport::ErrorOf([&] {
                  window->DB()->DB()->Execute(QStringLiteral("UPDATE Properties SET Description='Written after'"));
              }),
              0)
        << "the open database still writes to its file";
}

TEST_F(MainWinDatabaseCopyTest, ADriveThatIsNotReadyIsAskedAboutUntilTheUserGivesUp)
{
    OpenClinic();
    // The drive stays unready throughout, so Yes leads to the same question again and only No ends
    // the command: two messages and no dialog.
    volumes.volumes[0].ready = false;
    messages.Answer(GlobalX::MsgResult::Yes);
    messages.Answer(GlobalX::MsgResult::No);
    SendToStick();
    ASSERT_EQ(messages.Count(), 2);
    for (size_t n = 0; n < 2; ++n)
        EXPECT_EQ(Shown(n), QStringLiteral("Device STICK: is not ready. Retry?"));
    EXPECT_EQ(dialogs.Count(), 0);
    EXPECT_TRUE(StickFiles().isEmpty());
}

TEST_F(MainWinDatabaseCopyTest, TheSavePlaceholdersStandInForSaveOnlyInTheDevelopmentAutosaveMode)
{
    for (const bool autoSave : {false, true}) {
        for (const bool devEnv : {false, true}) {
            SwitchSet switches;
            switches.autoSave = autoSave;
            switches.devEnv = devEnv;
            // Set before the window is built, and each of the four combinations gets a window of
            // its own. With autosave on but devenv off, for example, the ordinary Save and Save As
            // are the visible ones.
            SwitchFlags::Set(switches);
            MainWin window;
            const bool placeholders = autoSave && devEnv;
            for (const char* key : {"Save1Cmd", "Save1AsCmd", "SaveAllCmd"})
                EXPECT_EQ(window.Command(QString::fromLatin1(key))->isVisible(), placeholders)
                    << key << " autosave " << autoSave << " devenv " << devEnv;
            for (const char* key : {"SaveCmd", "SaveAsCmd"})
                EXPECT_EQ(window.Command(QString::fromLatin1(key))->isVisible(), !placeholders)
                    << key << " autosave " << autoSave << " devenv " << devEnv;
        }
    }
    SwitchSet switches;
    switches.autoSave = true;
    switches.devEnv = true;
    SwitchFlags::Set(switches);
    // A local window that hides the fixture's member of the same name; the member stays null and
    // TearDown passes over it.
    MainWin window;
    EXPECT_EQ(window.Command(QStringLiteral("Save1Cmd"))->text(), QStringLiteral("&Save"));
    EXPECT_EQ(window.Command(QStringLiteral("Save1AsCmd"))->text(), QStringLiteral("Save &As..."));
    EXPECT_EQ(window.Command(QStringLiteral("SaveAllCmd"))->text(), QStringLiteral("Save &All"));
    // With no document shown Save All has nothing to save, and says nothing.
    window.Command(QStringLiteral("SaveAllCmd"))->trigger();
    // Shown(0) is read only when a message exists, as there is no first entry in an empty list.
    EXPECT_EQ(messages.Count(), 0) << (messages.Count() ? Shown(0).toStdString() : std::string());
}

}  // namespace
