// The component installer over real cabinets written with libgcab, which
// stores member names as given, and real data-source files.

#include "dbtools/KVCFileInstaller.h"
#include "help/CabSetupWiz.h"

#include "core/FileDialogService.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "data/DataSources.h"
#include "data/KvsTestFiles.h"
#include "data/kvsdrv.h"
#include "platform/Cabinet.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

using namespace KvsTestFiles;

// A message paragraph as written, without the breaks the box wraps it at.
QString Flat(const QString& paragraph)
{
    // Each carriage return becomes one blank, so "file is\rdamaged" compares equal to "file is
    // damaged". The rest of the text is left as it is.
    return QString(paragraph).replace(QLatin1Char('\r'), QLatin1Char(' '));
}

class KVCFileInstallerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        // The install status is static and outlives a test, so a test that ends with
        // kAlreadyInstalled would otherwise pass that on to the next.
        KVCFileInstaller::SetInstallStatus(KVCFileInstaller::kInstalled);
        root = TestSupport::TempFolder() + QStringLiteral("/installer");
        // The folder has the same path in each test, so files of an earlier one are cleared first.
        // The shared data folder gets the same treatment below, because the tests compare its
        // whole content.
        QDir(root).removeRecursively();
        QDir().mkpath(root + QStringLiteral("/in"));
        shared = GlobalX::GetSharedDataFolder();
        QDir(shared).removeRecursively();
        QDir().mkpath(shared);
        // Taken before the test does anything. ExpectWorkFolderGone compares against this list
        // instead of expecting none, so a kvc- folder that was there beforehand does not fail a
        // test.
        workFoldersBefore = WorkFolders();
    }

    // A data-source file of one food with the id and revision.
    QString Kvs(const QString& name, int32_t id, int16_t revision)
    {
        const QString path = root + QStringLiteral("/in/") + name;
        kvsdrv drv;
        NewDriver(drv, false);
        drv.SetID(id);
        drv.SetRevision(revision);
        // Room for the one food is made before PutFood fills index 0.
        drv.Alloc(1);
        PutFood(drv, 0, QStringLiteral("Milk, whole"), 345);
        EXPECT_TRUE(drv.WriteFile(path));
        return path;
    }
    QString Plain(const QString& name, const QByteArray& bytes)
    {
        const QString path = root + QStringLiteral("/in/") + name;
        WriteAll(path, bytes);
        return path;
    }
    // A cabinet of (file, member name) pairs.
    QString Cab(const QString& name, const std::vector<std::pair<QString, QString>>& members)
    {
        Cabinet cabinet;
        for (const auto& [file, member] : members)
            cabinet.AddFile(file, member);
        const QString path = root + QLatin1Char('/') + name;
        cabinet.Write(path);
        return path;
    }
    // Sorted by name, so a comparison with a literal list does not depend on the order in which
    // the file system returns entries.
    QStringList SharedFiles() const { return QDir(shared).entryList(QDir::Files, QDir::Name); }
    static QStringList WorkFolders()
    {
        return QDir(QDir::tempPath()).entryList({QStringLiteral("kvc-*")}, QDir::Dirs | QDir::Hidden);
    }
    // Comparing inode numbers tells a file left in place from a new one put under the same name,
    // which equal content could not show. It gives 0 when the file cannot be examined.
    static ino_t Inode(const QString& path)
    {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
    }
    // Reads the id back from the file itself, so a test knows which data source lies under a name
    // and not merely that some file does.
    static int32_t IdOf(const QString& path)
    {
        kvsdrv drv;
        drv.Init(path, false);
        return drv.ID();
    }
    static int16_t RevisionOf(const QString& path)
    {
        kvsdrv drv;
        drv.Init(path, false);
        return drv.Revision();
    }
    void ExpectWorkFolderGone() const { EXPECT_EQ(WorkFolders(), workFoldersBefore) << "the work folder is removed"; }

    QString root;
    QString shared;
    QStringList workFoldersBefore;
    // These three answer and record message boxes, file dialogs and program starts, so the
    // installer runs without a user. Answers have to be queued before the call that will ask for
    // them.
    ScriptedMessages messages;
    ScriptedFileDialogs dialogs;
    TestSupport::RecordingLauncher launcher;
};

struct MissingCase {
    const char* name;
    QString path;
    QString mainInstruction;
    QString explanation;
};

TEST_F(KVCFileInstallerTest, NoCabinetToInstall)
{
    const QString missing = QStringLiteral("/nowhere/Foods.KVC");
    const MissingCase cases[] = {
        {"empty path", "", "No cabinet file was specified.", ""},
        {"blank path", "   ", "No cabinet file was specified.", ""},
        {"missing file", missing, "Cannot install components.", "File " + missing + " not found."},
    };
    for (const MissingCase& c : cases) {
        // The outputs start at values the call must overwrite: ok at true and the count at 5. A
        // refusal that returned early without setting them would show up here.
        bool ok = true;
        QString databasePath;
        int16_t count = 5;
        KVCFileInstaller::ExtractCabinet(c.path, ok, QString(), databasePath, count);
        EXPECT_FALSE(ok) << c.name;
        EXPECT_EQ(count, 0) << c.name;
        EXPECT_EQ(messages.Last().mainInstruction, c.mainInstruction) << c.name;
        EXPECT_EQ(Flat(messages.Last().explanation), c.explanation) << c.name;
        EXPECT_EQ(messages.Last().title, QStringLiteral("Install Kalorvane Component")) << c.name;
    }
    ExpectWorkFolderGone();
}

TEST_F(KVCFileInstallerTest, NewDataSourceThenTheSameAgain)
{
    // The installed name takes its base from the cabinet and its extension from the member:
    // "NUTTAB 2010.KVC" holding nuttab.KVS gives "NUTTAB 2010.KVS". The message shows the same
    // name in its own capitals, "Nuttab 2010".
    const QString cab = Cab(QStringLiteral("NUTTAB 2010.KVC"), {{Kvs("nuttab.kvs", 3001, 1), "Data\\nuttab.KVS"}});
    const QString second = root + QStringLiteral("/second");
    QDir().mkpath(second);

    KVCFileInstaller::InstallCabinet(cab, false, second);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Nuttab 2010 successfully installed."));
    EXPECT_EQ(SharedFiles(), QStringList({"NUTTAB 2010.KVS"}));
    EXPECT_EQ(IdOf(shared + QStringLiteral("/NUTTAB 2010.KVS")), 3001);
    // The folder given as the last argument receives a copy in addition to the one in the shared
    // folder.
    EXPECT_TRUE(QFileInfo::exists(second + QStringLiteral("/NUTTAB 2010.KVS")));
    EXPECT_FALSE(QFileInfo::exists(GlobalX::GetDataFolder() + QStringLiteral("/NUTTAB 2010.KVS")))
        << "nothing beside the installed program";
    ExpectWorkFolderGone();

    // Noted before the second install, so the check below can tell that the file was not written
    // anew.
    const ino_t installed = Inode(shared + QStringLiteral("/NUTTAB 2010.KVS"));
    KVCFileInstaller::InstallCabinet(cab, false, QString());
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Nuttab 2010 already installed."));
    EXPECT_EQ(KVCFileInstaller::InstallStatus(), KVCFileInstaller::kAlreadyInstalled);
    EXPECT_EQ(SharedFiles(), QStringList({"NUTTAB 2010.KVS"}));
    EXPECT_EQ(Inode(shared + QStringLiteral("/NUTTAB 2010.KVS")), installed) << "nothing is copied";
    // Only a database leads to a program start, and this cabinet holds none.
    EXPECT_TRUE(launcher.started.isEmpty());
}

struct NamingCase {
    const char* name;
    // An id of 0 stands for a plain text file that merely has the name of a data source.
    std::vector<std::pair<QString, int32_t>> occupied;  // file name in the shared folder, data-source id
    QString installedAs;
};

// The base name is tried first, then the same name with [1], [2] and so on before the extension.
// With ids 1 and 2 under the base name and [1], the incoming id 3001 matches neither, so it goes
// to [2].
TEST_F(KVCFileInstallerTest, AnotherDataSourceUnderTheNameGetsTheNextNumber)
{
    const NamingCase cases[] = {
        {"base name free", {}, "NUTTAB 2010.KVS"},
        {"base name taken", {{"NUTTAB 2010.KVS", 1}}, "NUTTAB 2010 [1].KVS"},
        {"first number taken", {{"NUTTAB 2010.KVS", 1}, {"NUTTAB 2010 [1].KVS", 2}}, "NUTTAB 2010 [2].KVS"},
        {"a file that is no data source", {{"NUTTAB 2010.KVS", 0}}, "NUTTAB 2010 [1].KVS"},
    };
    for (const NamingCase& c : cases) {
        // Each case starts from an empty shared folder; otherwise the files of the case before
        // would take up names that this one expects to be free.
        QDir(shared).removeRecursively();
        QDir().mkpath(shared);
        for (const auto& [file, id] : c.occupied) {
            // Revision 9 is higher than the incoming 1 but must not matter, because revisions are
            // compared only between files of the same id. The file is copied at once, since the
            // next round writes other.kvs again.
            const QString made = id ? Kvs(QStringLiteral("other.kvs"), id, 9) : Plain(QStringLiteral("other.kvs"), "notes");
            ASSERT_TRUE(QFile::copy(made, shared + QLatin1Char('/') + file));
        }
        const QString cab = Cab(QStringLiteral("NUTTAB 2010.KVC"), {{Kvs("n.kvs", 3001, 1), "Data\\n.KVS"}});
        KVCFileInstaller::InstallCabinet(cab, false, QString());
        EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Nuttab 2010 successfully installed.")) << c.name;
        ASSERT_TRUE(QFileInfo::exists(shared + QLatin1Char('/') + c.installedAs)) << c.name;
        EXPECT_EQ(IdOf(shared + QLatin1Char('/') + c.installedAs), 3001) << c.name;
        // One file more than before means that no occupant was replaced: the case with two taken
        // names has to end with three files.
        EXPECT_EQ(SharedFiles().size(), static_cast<qsizetype>(c.occupied.size() + 1)) << c.name;
    }
}

struct RevisionCase {
    const char* name;
    int16_t installed;
    int16_t incoming;
    int status;
    int16_t revisionAfter;
};

TEST_F(KVCFileInstallerTest, RevisionsDecideWhetherToReplace)
{
    // An equal revision has to end as already installed, although IsReplaceableFile accepts equal
    // revisions, as the next test shows. The check for an installed copy must therefore come
    // before the question of replacing.
    const RevisionCase cases[] = {
        {"newer revision replaces", 2, 3, KVCFileInstaller::kInstalled, 3},
        {"older revision is already installed", 3, 2, KVCFileInstaller::kAlreadyInstalled, 3},
        {"same revision installed before the unpack", 2, 2, KVCFileInstaller::kAlreadyInstalled, 2},
    };
    for (const RevisionCase& c : cases) {
        QDir(shared).removeRecursively();
        QDir().mkpath(shared);
        // The installed file has the cabinet's base name and the same id, so only the revision
        // separates the cases.
        ASSERT_TRUE(QFile::copy(Kvs(QStringLiteral("old.kvs"), 3001, c.installed), shared + QStringLiteral("/Pack.KVS")));
        const QString cab = Cab(QStringLiteral("Pack.kvc"), {{Kvs("new.kvs", 3001, c.incoming), "Data\\new.kvs"}});
        KVCFileInstaller::InstallCabinet(cab, false, QString());
        EXPECT_EQ(KVCFileInstaller::InstallStatus(), c.status) << c.name;
        // The list holds one name after a replacement as well. The new file takes over the
        // existing "Pack.KVS" and does not settle beside it as "Pack.kvs" or under a number.
        EXPECT_EQ(SharedFiles(), QStringList({"Pack.KVS"})) << c.name;
        // Read from the file, so a status that claims a replacement without the copy having been
        // made would fail here.
        EXPECT_EQ(RevisionOf(shared + QStringLiteral("/Pack.KVS")), c.revisionAfter) << c.name;
    }
}

// The rule is an equal id and an installed revision not above the incoming one. Against id 3001 at
// revision 2, revisions 1 and 2 may be replaced and 3 may not. Another id is refused even at a
// lower revision, and so is a file that is no data source, which keeps a user's file of the same
// name from being overwritten.
TEST_F(KVCFileInstallerTest, ReplaceableFileIsTheSameSourceAtNoHigherRevision)
{
    kvsdrv incoming;
    incoming.Init(Kvs(QStringLiteral("incoming.kvs"), 3001, 2), false);
    const struct {
        const char* name;
        QString path;
        bool replaceable;
    } cases[] = {
        {"same id, lower revision", Kvs(QStringLiteral("a.kvs"), 3001, 1), true},
        {"same id and revision", Kvs(QStringLiteral("b.kvs"), 3001, 2), true},
        {"same id, higher revision", Kvs(QStringLiteral("c.kvs"), 3001, 3), false},
        {"another id", Kvs(QStringLiteral("d.kvs"), 3002, 1), false},
        {"not a data source", Plain(QStringLiteral("e.kvs"), "text"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KVCFileInstaller::IsReplaceableFile(incoming, c.path), c.replaceable) << c.name;
}

TEST_F(KVCFileInstallerTest, DatabaseIsSavedWhereTheUserChooses)
{
    const QString target = root + QStringLiteral("/my databases");
    QDir().mkpath(target);
    // An existing file that the user picks first. The installer has to refuse the name and ask
    // again, leaving the content alone.
    const QString taken = Plain(QStringLiteral("Taken.KVB"), "someone's database");
    const QString cab = Cab(QStringLiteral("Clinic Foods.KVC"), {{Plain("db.kvb", "database bytes"), "Databases\\Clinic Foods.KVB"}});
    // Answers are used in the order they are queued: first the taken name, then a free one without
    // an extension. The Yes that follows is for the question whether to open the saved database.
    dialogs.Answer(taken);
    dialogs.Answer(target + QStringLiteral("/Clinic Foods"));
    messages.Answer(GlobalX::MsgResult::Yes);

    KVCFileInstaller::InstallCabinet(cab, true, QString());
    ASSERT_EQ(dialogs.Count(), 2);
    EXPECT_EQ(dialogs.Shown()[0].kind, FileDialogRequest::Kind::SaveFile);
    EXPECT_EQ(dialogs.Shown()[0].fileName, QStringLiteral("Clinic Foods"));
    EXPECT_EQ(dialogs.Shown()[0].startFolder, Win32API::GetDefaultFolder(nullptr));
    EXPECT_EQ(dialogs.Shown()[0].defaultExtension, QStringLiteral("KVB"));
    EXPECT_TRUE(dialogs.Shown()[0].filter.contains(QStringLiteral("*.kvb")));
    EXPECT_EQ(dialogs.Shown()[1].fileName, taken) << "asked again with the name chosen";
    // The two messages are the refusal of the taken name and the question about opening; a
    // successful database install adds no third.
    ASSERT_EQ(messages.Count(), 2);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Messages()[0].mainInstruction), FileDialogService::TakenNameRefusal(taken));
    EXPECT_EQ(ReadAll(taken), QByteArray("someone's database"));

    // The user's answer was "Clinic Foods" without an extension, so the installer has to add .KVB
    // itself.
    const QString saved = target + QStringLiteral("/Clinic Foods.KVB");
    EXPECT_EQ(ReadAll(saved), QByteArray("database bytes"));
    EXPECT_TRUE(messages.Last().text.contains(QStringLiteral("Clinic foods")));
    ASSERT_EQ(launcher.started.size(), 1);
    // The database is opened by starting this same program again with the saved path as its only
    // argument.
    EXPECT_EQ(launcher.started[0].program, QCoreApplication::applicationFilePath());
    EXPECT_EQ(launcher.started[0].arguments, QStringList({saved})) << "a path with blanks is one argument";
    // A database goes only where the user put it; the shared folder is for data sources.
    EXPECT_TRUE(SharedFiles().isEmpty());
    ExpectWorkFolderGone();
}

TEST_F(KVCFileInstallerTest, AProgramThatCannotBeStartedToOpenTheDatabaseSaysSo)
{
    const QString cab = Cab(QStringLiteral("Foods.KVC"), {{Plain("db.kvb", "db"), "Databases\\Foods.KVB"}});
    const QString saved = root + QStringLiteral("/Foods.KVB");
    dialogs.Answer(saved);
    messages.Answer(GlobalX::MsgResult::Yes);
    // The start is still recorded when it fails, which is why one entry is expected below.
    launcher.succeeds = false;
    // The path is returned although the program did not start, because the database has been saved
    // by then; only the opening failed.
    EXPECT_EQ(KVCFileInstaller::InstallCabinet(cab, true, QString()), saved);
    ASSERT_EQ(launcher.started.size(), 1);
    EXPECT_EQ(messages.Last().mainInstruction,
              QStringLiteral("Kalorvane could not be started to open ") + saved + QLatin1Char('.'));
    EXPECT_TRUE(messages.Last().explanation.contains(QStringLiteral("File > Open > Kalorvane Database File...")));
}

TEST_F(KVCFileInstallerTest, CancelledSaveDialogInstallsNothing)
{
    const QString cab = Cab(QStringLiteral("Foods.KVC"), {{Plain("db.kvb", "db"), "Databases\\Foods.KVB"}});
    // The cancelled dialog counts as nothing installed, and no program is started for a file that
    // was never saved.
    dialogs.Cancel();
    KVCFileInstaller::InstallCabinet(cab, true, QString());
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Components not installed."));
    EXPECT_EQ(messages.Last().title, QStringLiteral("Kalorvane Cabinet Installer"));
    EXPECT_TRUE(launcher.started.isEmpty());
    ExpectWorkFolderGone();
}

TEST_F(KVCFileInstallerTest, DatabaseCopyFailureIsToldAndEndsNothing)
{
    const QString cab = Cab(QStringLiteral("Foods.KVC"), {{Plain("db.kvb", "db"), "Databases\\Foods.KVB"}});
    // This folder is never created, so the copy after the dialog has to fail.
    dialogs.Answer(root + QStringLiteral("/no such folder/Foods.KVB"));
    bool ok = true;
    QString databasePath;
    int16_t count = 0;
    // ExtractCabinet is called directly so that the last message is the reason itself.
    // InstallCabinet would follow it with "Components not installed.", as the layout test shows.
    KVCFileInstaller::ExtractCabinet(cab, ok, QString(), databasePath, count);
    EXPECT_FALSE(ok);
    // The path stays empty after a failed copy, so a caller cannot go on to open a file that is
    // not there.
    EXPECT_EQ(databasePath, QString());
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Cannot install components."));
    EXPECT_TRUE(Flat(messages.Last().explanation).contains(QStringLiteral("no such folder")));
    ExpectWorkFolderGone();
}

struct LayoutCase {
    const char* name;
    std::vector<std::pair<QString, QString>> members;  // name in the input folder, member name
    QString mainInstruction;
    QString explanation;
};

// The whole cabinet is checked before anything is copied. In the first case a good data source
// stands beside an unsuitable file in "Databases", and still the shared folder must stay empty.
TEST_F(KVCFileInstallerTest, CabinetsOfAnotherLayoutAreRefusedWhole)
{
    const QString kvs = Kvs(QStringLiteral("a.kvs"), 3001, 1);
    const QString other = Kvs(QStringLiteral("b.kvs"), 3002, 1);
    const QString text = Plain(QStringLiteral("x.txt"), "x");
    // The members are told apart by folder and extension: the two databases are the same
    // one-letter text file packed under .KVB names, and they are refused for their number, not
    // their content.
    const LayoutCase cases[] = {
        {"a database folder file of another type",
         {{kvs, "Data\\a.KVS"}, {text, "Databases\\x.txt"}},
         "x.txt cannot be installed.",
         "This version of the installer does not support files of this type."},
        {"a data folder file that is no data source",
         {{text, "Data\\x.txt"}},
         "x.txt cannot be installed.",
         "This version of the installer does not support files of this type."},
        {"two data sources",
         {{kvs, "Data\\a.KVS"}, {other, "Data\\b.KVS"}},
         "Cannot install components.",
         "The cabinet holds more than one file in its \"Data\" folder: a.KVS, b.KVS."},
        {"two databases",
         {{kvs, "Data\\a.KVS"}, {text, "Databases\\One.KVB"}, {text, "Databases\\Two.KVB"}},
         "Cannot install components.",
         "The cabinet holds more than one file in its \"Databases\" folder: One.KVB, Two.KVB."},
    };
    for (const LayoutCase& c : cases) {
        // The count below is per case, so the messages of the previous case are dropped first.
        messages.Clear();
        KVCFileInstaller::InstallCabinet(Cab(QStringLiteral("Pack.KVC"), c.members), false, QString());
        // The first message gives the reason and the second, from InstallCabinet, the outcome.
        ASSERT_EQ(messages.Count(), 2) << c.name;
        EXPECT_EQ(messages.Messages()[0].mainInstruction, c.mainInstruction) << c.name;
        EXPECT_EQ(Flat(messages.Messages()[0].explanation), c.explanation) << c.name;
        EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Components not installed.")) << c.name;
        EXPECT_TRUE(SharedFiles().isEmpty()) << c.name << ": nothing is installed";
    }
    // The layout is settled before the user is asked for a place, so the case with two databases
    // brings up no save dialog either.
    EXPECT_EQ(dialogs.Count(), 0);
    ExpectWorkFolderGone();
}

// A data source that an interrupted copy cut short (its header whole, its
// foods not): the install says why, copies nothing and goes on.
TEST_F(KVCFileInstallerTest, ADataSourceCutShortIsRefusedAndNothingIsCopied)
{
    // A single missing byte must be noticed as surely as a larger gap of 40.
    for (const int cut : {1, 40}) {
        SCOPED_TRACE(cut);
        // The complete file comes from the source tree, whose path is built in through
        // KV_SOURCE_DIR, so the test needs that tree present when it runs.
        QFile seed(QStringLiteral(KV_SOURCE_DIR "/fuzz/corpus/kvs_file/foods-v7"));
        ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
        const QByteArray bytes = seed.readAll();
        const QString damaged = Plain(QStringLiteral("cut.kvs"), bytes.left(bytes.size() - cut));
        messages.Clear();
        KVCFileInstaller::InstallCabinet(Cab(QStringLiteral("Cut.KVC"), {{damaged, "Data\\cut.KVS"}}), false, QString());
        // At least one message is required before the first is read, as the list could otherwise
        // be empty.
        ASSERT_GE(messages.Count(), 1);
        const QString shown = Flat(messages.Messages()[0].text);
        EXPECT_TRUE(shown.contains(QStringLiteral("Cannot install components."))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("file is damaged"))) << shown.toStdString();
        EXPECT_TRUE(SharedFiles().isEmpty()) << "nothing is installed";
        // A damaged data source is an ordinary refusal: the error must be caught within the
        // install and not set the program on its way to ending.
        EXPECT_FALSE(WER::Terminating());
    }
    ExpectWorkFolderGone();
}

TEST_F(KVCFileInstallerTest, HostileMemberNamesAreRefused)
{
    const QString evil = Kvs(QStringLiteral("evil.kvs"), 3001, 1);
    // The three names point to the parent folder, to the root and to a drive, so each would lead
    // out of the work folder if it were joined to that folder's path.
    for (const QString& member : {QStringLiteral("..\\evil.KVS"), QStringLiteral("\\evil.KVS"), QStringLiteral("C:\\evil.KVS")}) {
        messages.Clear();
        bool ok = true;
        QString databasePath;
        int16_t count = 0;
        KVCFileInstaller::ExtractCabinet(Cab(QStringLiteral("Pack.KVC"), {{evil, member}}), ok, QString(),
                                         databasePath, count);
        EXPECT_FALSE(ok) << member.toStdString();
        // Heading and explanation are joined, so the check holds whichever of the two carries the
        // member name.
        const QString shown = Flat(messages.Last().mainInstruction + QLatin1Char(' ') + messages.Last().explanation);
        EXPECT_TRUE(shown.startsWith(QStringLiteral("Unable to install component: "))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(member)) << shown.toStdString();
        // These are the places the names could lead to. The work folders lie directly in the
        // temporary folder, so "..\evil.KVS" would end up there, and "\evil.KVS" in the root.
        for (const QString& place : {QDir::tempPath(), QStringLiteral("/"), root, shared})
            EXPECT_FALSE(QFileInfo::exists(place + QStringLiteral("/evil.KVS"))) << place.toStdString();
        ExpectWorkFolderGone();
    }
}

TEST_F(KVCFileInstallerTest, OnlyCabinetsAreInstalledFromTheMenu)
{
    // The file type is refused here before any unpacking, although .kvb is a type the installer
    // accepts inside a cabinet.
    KVCFileInstaller::InstallComponentFile(Plain(QStringLiteral("Foods.kvb"), "db"), QString());
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Invalid file type."));

    // The member's folder and extension are in small letters. The folder is matched regardless of
    // case, while the extension is kept as spelt, which gives "Extra.kvs".
    const QString cab = Cab(QStringLiteral("Extra.KVC"), {{Kvs("e.kvs", 4001, 1), "data\\e.kvs"}});
    dialogs.Answer(cab);
    KVCFileInstaller::InstallComponent(QString());
    EXPECT_EQ(dialogs.Last().kind, FileDialogRequest::Kind::OpenFile);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Extra successfully installed."));
    EXPECT_EQ(SharedFiles(), QStringList({"Extra.kvs"})) << "a folder spelt in small letters is found";
}

TEST_F(KVCFileInstallerTest, CabinetWithoutDataSourceDoesNotRepeatThePreviousOutcome)
{
    // The file lies in neither "Data" nor "Databases", so it is passed over without a refusal; the
    // same kind of file inside one of those folders would stop the install.
    const QString cab = Cab(QStringLiteral("Notes.KVC"), {{Plain("readme.txt", "read me"), "readme.txt"}});
    // The status is static, so it is preset to each earlier outcome. Were it not reset for every
    // install, the second round would report the cabinet as already installed.
    for (const int previous : {int(KVCFileInstaller::kInstalled), int(KVCFileInstaller::kAlreadyInstalled)}) {
        KVCFileInstaller::SetInstallStatus(previous);
        KVCFileInstaller::InstallCabinet(cab, true, QString());
        EXPECT_EQ(messages.Last().mainInstruction, "Notes successfully installed.") << previous;
        EXPECT_EQ(KVCFileInstaller::InstallStatus(), KVCFileInstaller::kInstalled);
    }
    EXPECT_TRUE(SharedFiles().isEmpty());
}


// The cabinet builder and the installer agree on the cabinet: a data
// source and a database packed by the one are installed by the other.
TEST_F(KVCFileInstallerTest, InstallsACabinetTheBuilderWrote)
{
    // The builder is given the bare name "Pantry Foods" and has to find this file in the data
    // folder, so the file must be in place before the component is added.
    const QString listed = GlobalX::GetDataFolder() + QStringLiteral("/Pantry Foods.KVS");
    QDir().mkpath(GlobalX::GetDataFolder());
    ASSERT_TRUE(QFile::copy(Kvs(QStringLiteral("pantry.kvs"), 2001, 1), listed));
    CabSetupWiz builder;
    builder.AddComponent(QStringLiteral("Pantry Foods"));
    builder.AddDatabase(Plain(QStringLiteral("Pantry.kvb"), "database bytes"));
    // Given without an extension; BuildCabinet writes "Pantry.KVC".
    builder.Setcabfilepath(root + QStringLiteral("/Pantry"));
    builder.BuildCabinet();
    // SetUp does not clear this data folder, so the test removes its own file. Afterwards the data
    // source can only come out of the cabinet.
    QFile::remove(listed);
    ASSERT_TRUE(QFileInfo::exists(root + QStringLiteral("/Pantry.KVC")));

    const QString target = root + QStringLiteral("/saved");
    QDir().mkpath(target);
    dialogs.Answer(target + QStringLiteral("/Pantry"));
    bool ok = false;
    QString databasePath;
    int16_t databases = 0;
    KVCFileInstaller::ExtractCabinet(root + QStringLiteral("/Pantry.KVC"), ok, QString(), databasePath, databases);
    EXPECT_TRUE(ok);
    // Named after the cabinet, "Pantry", and not after the listed component, "Pantry Foods".
    EXPECT_EQ(SharedFiles(), QStringList({"Pantry.KVS"}));
    EXPECT_EQ(IdOf(shared + QStringLiteral("/Pantry.KVS")), 2001);
    EXPECT_EQ(databases, 1);
    // The output path has to lead to the saved database, extension included, because the dialog's
    // answer had none.
    EXPECT_EQ(ReadAll(databasePath), QByteArray("database bytes"));
    ExpectWorkFolderGone();
}

}  // namespace
