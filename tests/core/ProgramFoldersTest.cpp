/*
 * Checks where the program looks for its folders, files and addresses, and which settings steer
 * that. The program folder depends on the ide switch and on which Data folders exist on disk, so
 * the tests create real folders below the test's temporary folder first. Paths kept as settings
 * are written and read back through Win32API. The shared folders follow the environment, which two
 * tests change for the length of the calls and then restore. Slashes matter in the comparisons, as
 * some functions turn backslashes round and others leave them.
 */
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "core/Win32API.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <gtest/gtest.h>

using namespace GlobalX;

namespace {

class ProgramFoldersTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
    // Starts from a fresh SwitchSet, so calling it also puts the other switches back to their
    // defaults.
    void SetIde(bool ide)
    {
        SwitchSet switches;
        switches.ide = ide;
        SwitchFlags::Set(switches);
    }
    // A member, so it is in place before SetUp and lasts for the whole test.
    TestSupport::TempSettings settings;
};

TEST_F(ProgramFoldersTest, ProgramFolder)
{
    EXPECT_EQ(AppFolderFor(QStringLiteral("C:\\Prog\\")), QStringLiteral("C:\\Prog"));
    EXPECT_EQ(AppFolderFor(QStringLiteral("D:\\src\\kv\\bin")), QStringLiteral("D:\\src\\kv\\bin"));
    SetIde(true);
    // With the ide switch on, the last two folders are dropped and "release" is added:
    // D:\src\kv\bin leads to D:/src/release.
    EXPECT_EQ(AppFolderFor(QStringLiteral("D:\\src\\kv\\bin")), QStringLiteral("D:/src/release"));
    const QString withData = TestSupport::TempFolder() + QStringLiteral("/prog/kv/bin");
    QDir().mkpath(withData + QStringLiteral("/Data"));
    // A Data folder beside the executable wins even with the ide switch on.
    EXPECT_EQ(AppFolderFor(withData), withData);
    SetIde(false);
    // Installed under a prefix: the shipped data lies in share/kalorvane;
    // a build folder with its own Data keeps it beside the executable.
    const QString prefix = TestSupport::TempFolder() + QStringLiteral("/prefix");
    QDir().mkpath(prefix + QStringLiteral("/bin"));
    QDir().mkpath(prefix + QStringLiteral("/share/kalorvane/Data"));
    EXPECT_EQ(AppFolderFor(prefix + QStringLiteral("/bin/")), prefix + QStringLiteral("/share/kalorvane"));
    EXPECT_EQ(AppFolderFor(withData), withData);
    const QString elsewhere = TestSupport::TempFolder() + QStringLiteral("/elsewhere/bin");
    // Neither a Data folder of its own nor a share/kalorvane next to bin: the folder of the
    // executable is used as it is.
    QDir().mkpath(elsewhere);
    EXPECT_EQ(AppFolderFor(elsewhere), elsewhere);
    EXPECT_EQ(GetWord97PublisherFolder(), GetAppFolder());
    EXPECT_EQ(GetDataFolder(), GetAppFolder() + QStringLiteral("/Data"));
}

TEST_F(ProgramFoldersTest, DatabasePathIsStoredWithoutBlanksAndReadTrimmed)
{
    for (const int length : {30, 120, 300}) {
        // The leading slash counts towards the length, hence length - 1. The three sizes show that
        // the stored value is neither padded nor cut.
        const QString path = QStringLiteral("/") + QString(length - 1, QLatin1Char('d'));
        SetDatabasePath(path);
        EXPECT_EQ(Win32API::GetSetting(QStringLiteral("General"), QStringLiteral("DatabasePath"), QString()), path)
            << length;
        EXPECT_EQ(GetDatabasePath(), path) << length;
    }
    // A value stored with blanks by an earlier release is read without them.
    Win32API::SaveSetting(QStringLiteral("General"), QStringLiteral("DatabasePath"),
                          QStringLiteral("/data/Foods.kvb") + QString(40, QLatin1Char(' ')));
    EXPECT_EQ(GetDatabasePath(), QStringLiteral("/data/Foods.kvb"));
}

TEST_F(ProgramFoldersTest, GeneralSettings)
{
    SetIDatabasePath(QStringLiteral("/data/interview.kvb"));
    EXPECT_EQ(GetIDatabasePath(), QStringLiteral("/data/interview.kvb"));
    SetDefaultFolderPath(QStringLiteral("/data"));
    EXPECT_EQ(GetDefaultFolderPath(), QStringLiteral("/data"));
    EXPECT_FALSE(GetDoNotShowOpenDBDlgAtStart());
    SetDoNotShowOpenDBDlgAtStart(true);
    EXPECT_TRUE(GetDoNotShowOpenDBDlgAtStart());
    // Stored as false again, so that the true below can only come from the stress switch, which
    // overrides the setting.
    SetDoNotShowOpenDBDlgAtStart(false);
    SwitchSet switches;
    switches.stress = true;
    SwitchFlags::Set(switches);
    EXPECT_TRUE(GetDoNotShowOpenDBDlgAtStart());
}

TEST_F(ProgramFoldersTest, BuildFilePath)
{
    // The folder may end in a separator or not: one slash follows it either way, and backslashes
    // are turned. An empty extension adds no dot, and an empty folder still gives the leading
    // slash, "/food".
    EXPECT_EQ(BuildFilePath(QStringLiteral("C:\\Data"), QStringLiteral("food"), QStringLiteral("kvb")),
              QStringLiteral("C:/Data/food.kvb"));
    EXPECT_EQ(BuildFilePath(QStringLiteral("C:\\Data\\"), QStringLiteral("food"), QStringLiteral("kvb")),
              QStringLiteral("C:/Data/food.kvb"));
    EXPECT_EQ(BuildFilePath(QStringLiteral("/data"), QStringLiteral("food"), QString()), QStringLiteral("/data/food"));
    EXPECT_EQ(BuildFilePath(QString(), QStringLiteral("food"), QString()), QStringLiteral("/food"));
}

TEST_F(ProgramFoldersTest, ProductAddresses)
{
    EXPECT_EQ(GetContactUrl(), QStringLiteral("<producturl>/contact_tarvo.html"));
    EXPECT_TRUE(GetDownloadUrl().endsWith(GetProductString() + QStringLiteral("7")));
    EXPECT_FALSE(GetLatestBuildUrl().contains(QLatin1Char(' ')));
    SwitchSet switches;
    switches.menuvale = true;
    SwitchFlags::Set(switches);
    // The second product needs both the switch and its own product string; its contact page
    // differs, and its product address is the home address.
    SetProductString(QStringLiteral("MV"));
    EXPECT_EQ(GetContactUrl(), QStringLiteral("<producturl>/contactus.html"));
    EXPECT_EQ(GetProductUrl(), GetHomeUrl());
}

TEST_F(ProgramFoldersTest, PresetDatabasePath)
{
    // A preset ending in a backslash is a folder and gets the file name Menuvale.KVB, with its
    // slashes turned. One without an extension only gets .KVB and keeps its backslashes. An
    // extension already there is accepted in lower case, and an empty preset stays empty rather
    // than becoming a file name.
    struct Case {
        const char* preset;
        const char* expected;
    } cases[] = {
        {"D:\\Data\\", "D:/Data/Menuvale.KVB"},
        {"D:\\Data\\Foods", "D:\\Data\\Foods.KVB"},
        {"D:\\Data\\Foods.kvb", "D:\\Data\\Foods.kvb"},
        {"", ""},
    };
    for (const auto& c : cases) {
        Win32API::SaveSetting(QString(), QStringLiteral("DatabasePath"), QString::fromLatin1(c.preset));
        EXPECT_EQ(Win32API::GetPresetDatabasePath(), QString::fromLatin1(c.expected)) << c.preset;
    }
}

TEST_F(ProgramFoldersTest, DefaultFolderFallsBackToDocuments)
{
    // Nothing is stored yet, so the Documents folder is the answer. Once the value below is set it
    // takes precedence, and its trailing slash is removed.
    EXPECT_EQ(Win32API::GetDefaultFolder(nullptr), Win32API::StripTrailingBackslash(GetMyDocumentsFolder(nullptr)));
    Win32API::RegSetValue(QStringLiteral("SOFTWARE\\Tarvo Software\\Kalorvane"), QStringLiteral("DefaultFolder"),
                          QStringLiteral("/srv/kalorvane/"));
    EXPECT_EQ(Win32API::GetDefaultFolder(nullptr), QStringLiteral("/srv/kalorvane"));
}

TEST_F(ProgramFoldersTest, SharedAndAutoSaveFoldersAreMade)
{
    // The machine-wide data folder of this test is a folder of its own.
    const QString machine = TestSupport::TempFolder() + QStringLiteral("/machine-data");
    QDir().mkpath(machine);
    // A null result means the variable was not set, which is different from set but empty. The
    // restore below relies on that and removes the variable instead of leaving an empty one.
    const QByteArray saved = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS", machine.toUtf8());
    const QString shared = GetSharedDataFolder();
    const QString sharedApp = GetSharedAppFolder();
    if (saved.isNull())
        qunsetenv("XDG_DATA_DIRS");
    else
        qputenv("XDG_DATA_DIRS", saved);
    EXPECT_EQ(shared, machine + QStringLiteral("/Tarvo Software/Kalorvane/Data"));
    EXPECT_EQ(sharedApp, machine + QStringLiteral("/Tarvo Software/Kalorvane"));
    EXPECT_TRUE(Win32API::FolderExists(shared));
    // Asked for after the environment is restored, so only the end of the path is known here, not
    // the folder it starts from.
    const QString autosave = GetAutoSaveFolder();
    EXPECT_TRUE(autosave.endsWith(QStringLiteral("/Tarvo Software/Kalorvane/AutoSave")));
    EXPECT_TRUE(Win32API::FolderExists(autosave));
}

TEST_F(ProgramFoldersTest, SharedFolderThatCannotBeMadeFallsBackToTheUsersOwn)
{
    // "Tarvo Software" is taken by a file in the machine-wide folder.
    const QString machine = TestSupport::TempFolder() + QStringLiteral("/machine-blocked");
    QDir().mkpath(machine);
    // A file where a folder is needed stops the creation for any user, whereas missing write
    // permission would not stop an administrator.
    QFile blocker(machine + QStringLiteral("/Tarvo Software"));
    // Asserted before the environment is touched, so leaving the test here leaves nothing to
    // restore.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QByteArray saved = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS", machine.toUtf8());
    const QString shared = GetSharedDataFolder();
    if (saved.isNull())
        qunsetenv("XDG_DATA_DIRS");
    else
        qputenv("XDG_DATA_DIRS", saved);
    EXPECT_FALSE(shared.startsWith(machine)) << shared.toStdString();
    EXPECT_TRUE(shared.endsWith(QStringLiteral("/Tarvo Software/Kalorvane/Data")));
    EXPECT_TRUE(Win32API::FolderExists(shared));
}

TEST_F(ProgramFoldersTest, CreateTextFileRetriesOrCancels)
{
    ScriptedMessages messages;
    const QString folder = TestSupport::TempFolder() + QStringLiteral("/textfiles");
    QDir().mkpath(folder);
    auto file = CreateTextFile(folder, QStringLiteral("out.txt"));
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->isOpen());
    // Queued before the call: the folder "none" was never made, so the file cannot be created and
    // the question follows. Cancel ends it with an empty result, which the caller has to test.
    messages.Answer(MsgResult::Cancel);
    EXPECT_FALSE(CreateTextFile(folder + QStringLiteral("/none"), QStringLiteral("out.txt")));
    EXPECT_TRUE(messages.Last().mainInstruction.startsWith(QStringLiteral("Unable to create file out.txt:")));
    EXPECT_EQ(messages.Last().style, MsgStyle::RetryCancel);
}

}  // namespace
