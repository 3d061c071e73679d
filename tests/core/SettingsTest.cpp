#include "core/GlobalX.h"
#include "core/SettingsStore.h"
#include "core/Switches.h"
#include "core/Win32API.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using namespace Win32API;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // Puts a raw text into the section as a hand-edited store would hold it.
    void Store(const QString& section, const QString& name, const QString& text)
    {
        ASSERT_TRUE(SettingsStore::Write(GetSettingsKeyPath(section), name, text));
    }

    TestSupport::TempSettings settings;
};

TEST_F(SettingsTest, KeyPathOfASection)
{
    EXPECT_EQ(GetSettingsKeyPath(QStringLiteral("General")),
              QStringLiteral("SOFTWARE\\Tarvo Software\\Kalorvane\\7\\General"));
    EXPECT_EQ(GetSettingsKeyPath(QStringLiteral("\\Export")), GetSettingsKeyPath(QStringLiteral("Export")));
    EXPECT_EQ(GetSettingsKeyPath(QString()), QStringLiteral("SOFTWARE\\Tarvo Software\\Kalorvane\\7\\"));
    EXPECT_EQ(GetLegacySettingsKeyPath(QStringLiteral("General")),
              QStringLiteral("SOFTWARE\\Tarvo Software\\Kalorvane\\3.0\\RT\\General"));
}

TEST_F(SettingsTest, LongReadsRoundHalfToEvenAndDefaultForMalformed)
{
    struct Case {
        const char* stored;
        int32_t expected;
    } cases[] = {
        {"12.5", 12}, {"13.5", 14}, {"-2.5", -2}, {"7", 7}, {"abc", 99}, {"3E10", 99}, {"", 99},
    };
    for (const auto& c : cases) {
        Store(QStringLiteral("Numbers"), QStringLiteral("Value"), QString::fromLatin1(c.stored));
        EXPECT_EQ(GetLongSetting(QStringLiteral("Numbers"), QStringLiteral("Value"), 99), c.expected) << c.stored;
        EXPECT_EQ(GetSetting(QStringLiteral("Numbers"), QStringLiteral("Value"), 99, VarType::Long),
                  QString::number(c.expected))
            << c.stored;
    }
}

TEST_F(SettingsTest, BooleanReads)
{
    struct Case {
        const char* stored;
        bool expected;
    } cases[] = {
        {"-1", true}, {"true", true}, {"TRUE", true}, {"0", false}, {"False", false}, {"yes", true}, {"", true},
    };
    for (const auto& c : cases) {
        Store(QStringLiteral("Flags"), QStringLiteral("Flag"), QString::fromLatin1(c.stored));
        EXPECT_EQ(GetBoolSetting(QStringLiteral("Flags"), QStringLiteral("Flag"), true), c.expected) << c.stored;
    }
    Store(QStringLiteral("Flags"), QStringLiteral("Flag"), QStringLiteral("yes"));
    EXPECT_FALSE(GetBoolSetting(QStringLiteral("Flags"), QStringLiteral("Flag"), false));
    EXPECT_EQ(GetSetting(QStringLiteral("Flags"), QStringLiteral("Missing"), QString(), VarType::Boolean), QString());
}

TEST_F(SettingsTest, TypedTextForms)
{
    Store(QStringLiteral("T"), QStringLiteral("Single"), QStringLiteral("0.1"));
    EXPECT_EQ(GetSetting(QStringLiteral("T"), QStringLiteral("Single"), 0, VarType::Single), QStringLiteral("0.1"));
    Store(QStringLiteral("T"), QStringLiteral("Integer"), QStringLiteral("40000"));
    EXPECT_EQ(GetSetting(QStringLiteral("T"), QStringLiteral("Integer"), 5, VarType::Integer), QStringLiteral("5"));
    Store(QStringLiteral("T"), QStringLiteral("Flag"), QStringLiteral("-1"));
    EXPECT_EQ(GetSetting(QStringLiteral("T"), QStringLiteral("Flag"), false, VarType::Boolean), QStringLiteral("True"));
    SaveSetting(QStringLiteral("T"), QStringLiteral("When"), QDateTime(QDate(2024, 3, 1), QTime(13, 5)));
    EXPECT_EQ(GetSetting(QStringLiteral("T"), QStringLiteral("When"), QString(), VarType::Date),
              QStringLiteral("2024-03-01 13:05:00"));
}

TEST_F(SettingsTest, NumbersAreWrittenInTheCLocaleAndReadUnderAnother)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    SaveSetting(QStringLiteral("Numbers"), QStringLiteral("Factor"), 12.5);
    EXPECT_EQ(GetSetting(QStringLiteral("Numbers"), QStringLiteral("Factor"), QString()), QStringLiteral("12.5"));
    EXPECT_EQ(GetSetting(QStringLiteral("Numbers"), QStringLiteral("Factor"), 0, VarType::Single),
              QStringLiteral("12.5"));
    // A value an older release wrote in the regional form is still understood.
    Store(QStringLiteral("Numbers"), QStringLiteral("Old"), QStringLiteral("12,5"));
    EXPECT_EQ(GetSetting(QStringLiteral("Numbers"), QStringLiteral("Old"), 0, VarType::Single),
              QStringLiteral("12.5"));
}

TEST_F(SettingsTest, SectionsAndKeysIgnoreCaseAndALeadingSeparator)
{
    SaveSetting(QStringLiteral("\\Export"), QStringLiteral("LastFolder"), QStringLiteral("/data"));
    EXPECT_EQ(GetSetting(QStringLiteral("Export"), QStringLiteral("LastFolder"), QString()), QStringLiteral("/data"));
    EXPECT_EQ(GetSetting(QStringLiteral("EXPORT"), QStringLiteral("lastfolder"), QString()), QStringLiteral("/data"));
    SaveSetting(QStringLiteral("export"), QStringLiteral("LASTFOLDER"), QStringLiteral("/other"));
    EXPECT_EQ(GetSetting(QStringLiteral("Export"), QStringLiteral("LastFolder"), QString()), QStringLiteral("/other"));
    // One value, not two spellings of it.
    QSettings file(settings.UserFile(), QSettings::IniFormat);
    EXPECT_EQ(file.allKeys().size(), 1);
}

// A hand-edited store spells every level its own way; a read finds the value
// through any spelling of each, and neither a group of that name nor a
// value of a longer name beside it stands in for it.
TEST_F(SettingsTest, EveryLevelOfAHandEditedKeyIgnoresCase)
{
    {
        QSettings file(settings.UserFile(), QSettings::IniFormat);
        file.setValue(QStringLiteral("KALORVANE/7/Databases/My Foods.kvb/Outline/Vitamins"), 2);
        file.setValue(QStringLiteral("KALORVANE/7/Databases/My Foods.kvb/Outline/VitaminsB/Width"), 5);
        file.setValue(QStringLiteral("KALORVANE/7/Databases/My Foods.kvb/Outline/Minerals2"), 7);
    }
    const QString section = QStringLiteral("databases\\my foods.KVB\\outline");
    EXPECT_EQ(GetSetting(section, QStringLiteral("VITAMINS"), QString()), QStringLiteral("2"));
    EXPECT_EQ(GetSetting(section, QStringLiteral("vitaminsb"), QStringLiteral("none")), QStringLiteral("none"));
    EXPECT_EQ(GetSetting(section, QStringLiteral("Minerals"), QStringLiteral("none")), QStringLiteral("none"));
    EXPECT_EQ(GetSetting(section + QStringLiteral("\\VitaminsB"), QStringLiteral("WIDTH"), QString()),
              QStringLiteral("5"));
}

TEST_F(SettingsTest, PathsAsSectionsAndNamesRoundTrip)
{
    const QString path = QStringLiteral("/home/ann/foods/My Foods.kvb");
    SaveSetting(QStringLiteral("Recent"), path, 3);
    EXPECT_EQ(GetSetting(QStringLiteral("Recent"), path, QString()), QStringLiteral("3"));
    EXPECT_EQ(GetSetting(QStringLiteral("Recent"), QStringLiteral("/home/ann/foods"), QStringLiteral("none")),
              QStringLiteral("none"));
    const QString windowsPath = QStringLiteral("C:\\Data\\Foods.kvb");
    SaveSetting(QStringLiteral("Recent"), windowsPath, 4);
    EXPECT_EQ(GetSetting(QStringLiteral("Recent"), windowsPath, QString()), QStringLiteral("4"));
    const QString perDatabase = QStringLiteral("databases\\") + QString(path).replace(QLatin1Char('\\'), QLatin1Char('|'))
        + QStringLiteral("\\Grid");
    SaveSetting(perDatabase, QStringLiteral("Width"), 100);
    EXPECT_EQ(GetSetting(perDatabase, QStringLiteral("Width"), 0, VarType::Long), QStringLiteral("100"));
    EXPECT_EQ(SettingsStore::UnescapeName(SettingsStore::EscapeName(QStringLiteral("a%2F/b\\c"))),
              QStringLiteral("a%2F/b\\c"));
}

TEST_F(SettingsTest, EmptyValueAndTrailingBlanksSurvive)
{
    SaveSetting(QStringLiteral("General"), QStringLiteral("Empty"), QString());
    EXPECT_EQ(GetSetting(QStringLiteral("General"), QStringLiteral("Empty"), QStringLiteral("default")), QString());
    SaveSetting(QStringLiteral("General"), QStringLiteral("Padded"), QStringLiteral("x   "));
    EXPECT_EQ(GetSetting(QStringLiteral("General"), QStringLiteral("Padded"), QString()), QStringLiteral("x   "));
}

TEST_F(SettingsTest, ValuesOfOtherKindsReadAsMissing)
{
    {
        QSettings file(settings.UserFile(), QSettings::IniFormat);
        file.setValue(QStringLiteral("Kalorvane/7/General/List"), QStringList{QStringLiteral("a"), QStringLiteral("b")});
        file.setValue(QStringLiteral("Kalorvane/7/General/Binary"), QByteArray("\x01\x02", 2));
    }
    EXPECT_EQ(GetSetting(QStringLiteral("General"), QStringLiteral("List"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(GetSetting(QStringLiteral("General"), QStringLiteral("Binary"), QStringLiteral("d")), QStringLiteral("d"));
    QVariant value;
    EXPECT_EQ(RegQueryValue(RegRoot::CurrentUser, GetSettingsKeyPath(QStringLiteral("General")), QStringLiteral("List"),
                            value),
              RegOtherKind);
}

TEST_F(SettingsTest, MachineScopeIsReadOnlyAndSeparate)
{
    QDir().mkpath(QFileInfo(settings.MachineFile()).absolutePath());
    {
        QSettings machine(settings.MachineFile(), QSettings::IniFormat);
        machine.setValue(QStringLiteral("Kalorvane/7/DatabasePath"), QStringLiteral("/srv/foods/Foods.kvb"));
        machine.setValue(QStringLiteral("Kalorvane/7/UpdateServiceMode"), 2);
    }
    EXPECT_EQ(GetMachineSetting(QString(), QStringLiteral("databasepath"), QString()),
              QStringLiteral("/srv/foods/Foods.kvb"));
    EXPECT_EQ(GetMachineSetting(QString(), QStringLiteral("UpdateServiceMode"), QString()), QStringLiteral("2"));
    EXPECT_EQ(GetSetting(QString(), QStringLiteral("DatabasePath"), QStringLiteral("none")), QStringLiteral("none"));
    bool success = true;
    RegWriteValue(RegRoot::LocalMachine, GetSettingsKeyPath(QString()), QStringLiteral("X"), 1, success);
    EXPECT_FALSE(success);
}

TEST_F(SettingsTest, FailedWriteFallsBackAndGoesOn)
{
    // The settings folder's place is taken by a file: nothing can be written there.
    QFile blocker(settings.Folder() + QStringLiteral("/blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SettingsStore::SetFilePath(SettingsStore::Scope::User, blocker.fileName() + QStringLiteral("/settings.ini"));
    SaveSetting(QStringLiteral("General"), QStringLiteral("Kept"), QStringLiteral("yes"));
    EXPECT_EQ(GetSetting(QStringLiteral("General"), QStringLiteral("Kept"), QString()), QStringLiteral("yes"));
    EXPECT_NE(SettingsStore::FilePath(SettingsStore::Scope::User), blocker.fileName() + QStringLiteral("/settings.ini"));
    QFile::remove(SettingsStore::FilePath(SettingsStore::Scope::User));
}

TEST_F(SettingsTest, TheLastFallbackIsAPrivateFolderOfTheUsersOwn)
{
    // The user's data folder is the settings file that fails: its file's
    // place is taken by a folder.
    const QString dataFile = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Tarvo Software/settings.ini");
    ASSERT_TRUE(QDir().mkpath(dataFile));
    const QByteArray savedTmp = qgetenv("TMPDIR");
    const QString tmp = settings.Folder() + QStringLiteral("/tmp");
    QDir().mkpath(tmp);
    qputenv("TMPDIR", tmp.toUtf8());
    const QString privateFolder = tmp + QStringLiteral("/kalorvane-") + QString::number(geteuid());
    const QString elsewhere = settings.Folder() + QStringLiteral("/elsewhere");
    QDir().mkpath(elsewhere);
    chmod(QFile::encodeName(elsewhere).constData(), 0700);

    struct Case {
        const char* name;
        std::function<void()> plant;  // what stands in the folder's place first
        bool saved;
    };
    const Case cases[] = {
        {"made anew, open to the user alone", [] {}, true},
        {"left by an earlier run", [&] { QDir().mkpath(privateFolder); chmod(QFile::encodeName(privateFolder).constData(), 0700); },
         true},
        {"a folder others may open is refused",
         [&] { QDir().mkpath(privateFolder); chmod(QFile::encodeName(privateFolder).constData(), 0777); }, false},
        {"a link to another folder is refused", [&] { QFile::link(elsewhere, privateFolder); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(privateFolder);
        QDir(privateFolder).removeRecursively();
        c.plant();
        SettingsStore::SetFilePath(SettingsStore::Scope::User, dataFile);
        SaveSetting(QStringLiteral("General"), QStringLiteral("Kept"), QStringLiteral("yes"));
        const QString now = SettingsStore::FilePath(SettingsStore::Scope::User);
        if (c.saved) {
            EXPECT_EQ(now, privateFolder + QStringLiteral("/settings.ini"));
            EXPECT_EQ(GetSetting(QStringLiteral("General"), QStringLiteral("Kept"), QString()), QStringLiteral("yes"));
            struct stat info {};
            ASSERT_EQ(lstat(QFile::encodeName(privateFolder).constData(), &info), 0);
            EXPECT_TRUE(S_ISDIR(info.st_mode));
            EXPECT_EQ(info.st_mode & 0777, 0700u);
        } else {
            EXPECT_EQ(now, dataFile);
            EXPECT_FALSE(QFileInfo::exists(privateFolder + QStringLiteral("/settings.ini")));
        }
    }
    QFile::remove(privateFolder);
    QDir(privateFolder).removeRecursively();
    QDir(dataFile).removeRecursively();
    qputenv("TMPDIR", savedTmp);
    if (savedTmp.isEmpty())
        qunsetenv("TMPDIR");
}

TEST_F(SettingsTest, LegacySettingReportsAnInvalidValue)
{
    ScriptedMessages messages;
    SaveLegacySetting(QStringLiteral("General"), QStringLiteral("GRTDHeartbeat"), QStringLiteral("2024-05-06"));
    EXPECT_EQ(GetLegacySetting(QStringLiteral("General"), QStringLiteral("GRTDHeartbeat"), QVariant(), VarType::Date)
                  .toDateTime(),
              QDateTime(QDate(2024, 5, 6), QTime(0, 0)));
    SaveLegacySetting(QStringLiteral("General"), QStringLiteral("Count"), QStringLiteral("many"));
    EXPECT_EQ(GetLegacySetting(QStringLiteral("General"), QStringLiteral("Count"), 7, VarType::Long).toInt(), 7);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Invalid registry key: Count (many)."));
}

TEST_F(SettingsTest, DerivedValues)
{
    EXPECT_EQ(GetDatabaseExtension(), QStringLiteral("KVB"));
    SwitchSet switches;
    switches.menuvale = true;
    SwitchFlags::Set(switches);
    SetProductString(QStringLiteral("MV"));
    EXPECT_EQ(GetDatabaseExtension(), QStringLiteral("MVB"));
    TestSupport::ResetRuntime();
    EXPECT_EQ(StripTrailingBackslash(QStringLiteral(" C:\\Data\\ ")), QStringLiteral("C:\\Data"));
    EXPECT_EQ(StripTrailingBackslash(QStringLiteral("/data/")), QStringLiteral("/data"));
    SettingsStore::Write(QStringLiteral("Control Panel\\International"), QStringLiteral("iCountry"),
                         QStringLiteral("61"));
    EXPECT_EQ(GetCountryCode(), 61);
    EXPECT_EQ(GetAppPath(QStringLiteral("no-such-program-here.exe")), QString());
}

}  // namespace
