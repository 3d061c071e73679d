// The upgrade of an older file: refusals, the question, the working copy,
// the steps by version, the kind of a version-6 file, the dated backup and
// the replacement of the file.

#include "OldDatabaseTest.h"

#include "core/GlobalX.h"
#include "db/MyDatabase.h"
#include "support/OtherProgram.h"
#include "support/ScriptedMessages.h"

#include <QDate>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>

namespace {

class UpgradeTest : public OldDatabaseTest {
protected:
    // The conversions of files older than version 6, then stand-ins for
    // the steps from 6 on that only write the next version: the driver's
    // own handling, whatever the steps do.
    static std::vector<DBClass::SchemaStep> StepsToTheEnd(int lastFrom = 19)
    {
        std::vector<DBClass::SchemaStep> steps;
        for (const DBClass::SchemaStep& step : DBClass::SchemaSteps())
            if (step.fromHigh < 6)
                steps.push_back(step);
        for (int from = 6; from <= lastFrom; ++from)
            steps.push_back({from, from, QStringLiteral("to %1").arg(from + 1),
                             [from](DBClass& d, bool& ok) {
                                 d.WriteSchemaVersion(*d.DB(), static_cast<int16_t>(from + 1));
                                 ok = true;
                             },
                             from == 6 || from == 7});
        return steps;
    }
    // Upgrades the open file, answering Yes to every question.
    bool Upgrade(int32_t& oldVersion)
    {
        messages.SetDefaultAnswer(GlobalX::MsgResult::Yes);
        bool success = false;
        db.UpgradeDatabaseBySteps(StepsToTheEnd(), path, success, oldVersion);
        return success;
    }
    static QString NamedFile(int version, const QString& name,
                             const std::function<void(MyDatabase&)>& fill = {})
    {
        return TestSupport::NewOldFoodDatabase(version, QStringLiteral("upgrade"), fill, name);
    }
};

TEST_F(UpgradeTest, BackupAndWorkingCopyNames)
{
    EXPECT_EQ(DBClass::UpgradeBackupPath(QStringLiteral("/data/Diets.mdb"), QDate(2026, 3, 5)),
              "/data/Diets Backup 05-03-2026.mdb");
    EXPECT_EQ(DBClass::UpgradeWorkingCopyPath(QStringLiteral("/data/Diets.mdb")), "/data/Diets.TMP");
}

TEST_F(UpgradeTest, ReadOnlyDatabaseIsRefusedAndNothingWritten)
{
    path = NamedFile(3, QStringLiteral("diets.kvb"));
    const QByteArray bytes = FileBytes(path);
    bool ok = false;
    db.OpenConnection(path, ok, false, false, true);
    ASSERT_TRUE(ok);
    bool success = true;
    int32_t oldVersion = 0;
    db.UpgradeDatabase(path, success, oldVersion);
    EXPECT_FALSE(success);
    EXPECT_EQ(db.DB(), nullptr);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(Unwrapped(messages.Last().mainInstruction), "Cannot open database Diets .");
    EXPECT_EQ(Unwrapped(messages.Last().explanation),
              "You are attempting to open the database for read-only access. This database was created by an "
              "earlier version of Kalorvane and needs to be opened for read-write access first.");
    EXPECT_EQ(FileBytes(path), bytes);
    EXPECT_FALSE(QFileInfo::exists(DBClass::UpgradeWorkingCopyPath(path)));
}

TEST_F(UpgradeTest, AnsweringNoLeavesTheFileAsItWas)
{
    OpenOld(3);
    const QByteArray bytes = FileBytes(path);
    messages.Answer(GlobalX::MsgResult::No);
    bool success = true;
    int32_t oldVersion = 0;
    db.UpgradeDatabaseBySteps(StepsToTheEnd(), path, success, oldVersion);
    EXPECT_FALSE(success);
    EXPECT_EQ(oldVersion, 3);
    EXPECT_EQ(db.DB(), nullptr);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().title, "Upgrade Foods");
    EXPECT_TRUE(Unwrapped(messages.Last().text).startsWith("The database FOODS was created using an earlier version"));
    EXPECT_TRUE(Unwrapped(messages.Last().text).contains(
        "make a backup copy with the name Foods Backup " + QDate::currentDate().toString("dd-MM-yyyy") + ".kvb."))
        << "the backup named as the file is written";
    EXPECT_EQ(QFileInfo(DBClass::UpgradeBackupPath(path, QDate::currentDate())).fileName(),
              "Foods Backup " + QDate::currentDate().toString("dd-MM-yyyy") + ".kvb");
    EXPECT_EQ(FileBytes(path), bytes);
}

// Answers as the script says, having first run the hook once: another
// program acts while the question waits for the user.
class AskingAfter : public ScriptedMessages {
public:
    int Show(const MessageRequest& request) override
    {
        if (hook) {
            const auto run = std::move(hook);
            hook = nullptr;
            run();
        }
        return ScriptedMessages::Show(request);
    }
    std::function<void()> hook;
};

ino_t InodeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// Another program takes the file ("BEGIN IMMEDIATE") while the upgrade's
// question waits: Yes finds the file held and says so; the file is neither
// closed under it nor replaced (same inode, same bytes), and the other
// program's commit goes through.
TEST_F(UpgradeTest, AFileAnotherProgramTookWhileTheQuestionWaitedIsNotReplaced)
{
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        GTEST_SKIP() << "the sqlite3 program is not installed";
    OpenOld(3);
    const QByteArray bytes = FileBytes(path);
    const ino_t inode = InodeOf(path);
    std::unique_ptr<TestSupport::OtherProgram> other;
    AskingAfter asking;
    asking.hook = [&] {
        other = std::make_unique<TestSupport::OtherProgram>(path);
        ASSERT_TRUE(other->Hold());
    };
    asking.Answer(GlobalX::MsgResult::Yes);
    bool success = true;
    int32_t oldVersion = 0;
    db.UpgradeDatabaseBySteps(StepsToTheEnd(), path, success, oldVersion);
    EXPECT_FALSE(success);
    ASSERT_EQ(asking.Count(), 2);
    EXPECT_TRUE(Unwrapped(asking.Messages()[0].text).startsWith("The database FOODS was created using an earlier version"));
    EXPECT_EQ(Unwrapped(asking.Last().text).toStdString(),
              Unwrapped("Cannot open database Foods." + GlobalX::kCrLf + GlobalX::kCrLf + MyDatabase::HeldRefusal(path))
                  .toStdString());
    EXPECT_EQ(InodeOf(path), inode);
    EXPECT_EQ(FileBytes(path), bytes);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->Run("CREATE TABLE OtherProgramsTable (A INTEGER); COMMIT;"));
    EXPECT_EQ(InodeOf(path), inode);
}

TEST_F(UpgradeTest, VersionFiveAsksToGoOnWithoutReport)
{
    OpenOld(5);
    const QByteArray bytes = FileBytes(path);
    messages.Answer(GlobalX::MsgResult::Yes);
    messages.Answer(GlobalX::MsgResult::No);
    bool success = true;
    int32_t oldVersion = 0;
    db.UpgradeDatabaseBySteps(StepsToTheEnd(), path, success, oldVersion);
    EXPECT_FALSE(success);
    ASSERT_EQ(messages.Count(), 2);
    EXPECT_EQ(Unwrapped(messages.Last().mainInstruction), "Cannot generate upgrade report. Upgrade anyway?");
    EXPECT_EQ(FileBytes(path), bytes);
}

TEST_F(UpgradeTest, FileBeyondTheStepsOfThisBuildIsRefusedUnchanged)
{
    OpenOld(5);
    const QByteArray bytes = FileBytes(path);
    bool success = true;
    int32_t oldVersion = 0;
    db.UpgradeDatabaseBySteps(StepsToTheEnd(12), path, success, oldVersion);
    EXPECT_FALSE(success);
    EXPECT_EQ(db.DB(), nullptr);
    ASSERT_EQ(messages.Count(), 1) << "nothing is asked";
    EXPECT_TRUE(Unwrapped(messages.Last().text).contains("(database version 5)"));
    EXPECT_EQ(FileBytes(path), bytes);
    EXPECT_FALSE(QFileInfo::exists(DBClass::UpgradeWorkingCopyPath(path)));
}

TEST_F(UpgradeTest, ThroughTheOpen)
{
    // Read-only: refused before anything is asked, nothing written.
    path = NamedFile(3, QStringLiteral("Diets.kvb"));
    const QByteArray bytes = FileBytes(path);
    EXPECT_FALSE(db.OpenDB2(path, true));
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(Unwrapped(messages.Last().mainInstruction), "Cannot open database Diets .");
    EXPECT_EQ(FileBytes(path), bytes);
    // Whatever becomes of the upgrade, the working copy is gone after the open.
    QFile stale(DBClass::UpgradeWorkingCopyPath(path));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    messages.Clear();
    messages.Answer(GlobalX::MsgResult::No);
    DBClass other;
    EXPECT_FALSE(other.OpenDB2(path));
    EXPECT_FALSE(QFileInfo::exists(DBClass::UpgradeWorkingCopyPath(path)));
    EXPECT_EQ(FileBytes(path), bytes);
}

TEST_F(UpgradeTest, FailingStepOfAVersionFourFile)
{
    // Neither MapTo nor a MapTo2 to recover it from: the step to 5 fails.
    OpenOld(4, [](MyDatabase& file) {
        MyTableDef documents = file.TableDefs()[QStringLiteral("Documents")];
        documents.Indexes().Delete(QStringLiteral("MapToIdx"));
        documents.Fields().Delete(QStringLiteral("MapTo"));
    });
    const QByteArray bytes = FileBytes(path);
    int32_t oldVersion = 0;
    EXPECT_FALSE(Upgrade(oldVersion));
    EXPECT_EQ(oldVersion, 4);
    EXPECT_EQ(db.DB(), nullptr);
    ASSERT_GE(messages.Count(), 2);
    const QString shown = Unwrapped(messages.Last().mainInstruction);
    EXPECT_TRUE(shown.startsWith("Unable to convert database: ")) << shown.toStdString();
    EXPECT_FALSE(shown.contains("3265")) << "the reason in words, not the engine's number: " << shown.toStdString();
    EXPECT_EQ(FileBytes(path), bytes);
}

TEST_F(UpgradeTest, OlderFilesEndAtTheirKindsVersion)
{
    struct Case {
        const char* why;
        int version;
        const char* content;   // "" for none
        int edition;
        int endVersion;
    };
    for (const Case c : {Case{"a file below version 5 is of kind 4", 1, "", 4, 19},
                         Case{"a version-5 file without labelling content is of kind 4", 5, "", 4, 19},
                         Case{"a version-5 file with labelling content is of kind 3", 5,
                              "UPDATE Documents SET ServesPerPack=2 WHERE ID=1", 3, 20}}) {
        SCOPED_TRACE(c.why);
        OpenOld(c.version, [&c](MyDatabase& file) {
            if (*c.content)
                file.Execute(QString::fromLatin1(c.content));
        });
        int32_t oldVersion = 0;
        ASSERT_TRUE(Upgrade(oldVersion));
        EXPECT_EQ(oldVersion, c.version);
        ASSERT_NE(db.DB(), nullptr);
        EXPECT_EQ(db.DB()->name(), path);
        EXPECT_EQ(db.ReadSchemaVersion(), c.endVersion);
        EXPECT_EQ(db.DatabaseApplicationEdition(), c.edition);
        EXPECT_FALSE(QFileInfo::exists(DBClass::UpgradeWorkingCopyPath(path)));
        EXPECT_TRUE(QFileInfo::exists(DBClass::UpgradeBackupPath(path, QDate::currentDate())));
        db.CloseDB();
    }
}

TEST_F(UpgradeTest, SecondUpgradeOnTheSameDayOverwritesTheBackup)
{
    path = NamedFile(1, QStringLiteral("Diets.mdb"));
    const QString backup = DBClass::UpgradeBackupPath(path, QDate::currentDate());
    EXPECT_EQ(QFileInfo(backup).fileName(),
              "Diets Backup " + QDate::currentDate().toString("dd-MM-yyyy") + ".mdb");
    for (const char* name : {"First", "Second"}) {
        SCOPED_TRACE(name);
        if (QString::fromLatin1(name) == QLatin1String("Second")) {
            QFile::remove(path);
            const QString other = NamedFile(1, QStringLiteral("Diets.mdb"));
            ASSERT_TRUE(QFile::copy(other, path));
        }
        auto file = DAODBEngine::OpenDatabase(path, false, false, false, true, true);
        file->Execute(QStringLiteral("INSERT INTO Documents (ID, Name) VALUES (10, ?)"), QVariantList{QString::fromLatin1(name)});
        file->CloseDB();
        const QByteArray original = FileBytes(path);
        OpenPath();
        int32_t oldVersion = 0;
        ASSERT_TRUE(Upgrade(oldVersion));
        db.CloseDB();
        EXPECT_EQ(FileBytes(backup), original);
    }
}

}  // namespace
