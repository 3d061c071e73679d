// Copies of the database file: backups beside it and a copy under a new name.

#include "FoodDatabaseTest.h"

#include "db/MyRecordset.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>

namespace {

// Checks the copies DBClass makes of a database file: how a backup is named, that it holds the
// same bytes, and what is left behind when a backup or copy fails. The name cases need no files
// and use a fixed time, while CopyTest works on real files in folders emptied beforehand.
// ToolBackupTest builds on it and runs tools that change the open database, comparing the backup
// with bytes read before the run. FileBytes gives an empty array for a file it cannot open, so a
// comparison means something just when one side is known to hold data.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A fixed time lets the expected names be written out: 14:05:09 on 5 March 2026 becomes
// 20260305_140509 for a tool and 05-03-2026 for an upgrade.
const QDateTime kToolRun(QDate(2026, 3, 5), QTime(14, 5, 9));

struct BackupNameCase {
    const char* path;
    DBClass::BackupKind kind;
    const char* expected;
};

class BackupPathTest : public ::testing::TestWithParam<BackupNameCase> {};

TEST_P(BackupPathTest, NamesTheBackupBesideTheDatabase)
{
    EXPECT_EQ(DBClass::BackupPath(QString::fromUtf8(GetParam().path), GetParam().kind, kToolRun),
              QString::fromUtf8(GetParam().expected));
}

// The ending is what follows the last dot, so "My Diets.v2.kvt" keeps ".v2" in its stem, and a
// name without a dot gets no ending. An upgrade's name has the day but no time, so upgrades on one
// day share a name.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BackupPathTest,
    ::testing::Values(
        BackupNameCase{"/data/Diets.kvb", DBClass::BackupKind::Tool, "/data/Diets Backup 20260305_140509.kvb"},
        BackupNameCase{"/data/Diets.kvb", DBClass::BackupKind::Upgrade, "/data/Diets Backup 05-03-2026.kvb"},
        BackupNameCase{"/data/My Diets.v2.kvt", DBClass::BackupKind::Tool, "/data/My Diets.v2 Backup 20260305_140509.kvt"},
        BackupNameCase{"/data/Diets", DBClass::BackupKind::Tool, "/data/Diets Backup 20260305_140509"}));

class CopyTest : public FoodDatabaseTest {
protected:
    // Deletes whatever an earlier run left under this name, since several tests list or count the
    // files in the folder. Two tests must not use the same name for files they both still need.
    static QString Folder(const QString& name)
    {
        const QString folder = TestSupport::TempFolder() + QLatin1Char('/') + name;
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        return folder;
    }
    // Joins both parts of a message, so a test need not know which of them carries the words.
    static QString Shown(const ScriptedMessages::Shown& shown) { return Plain(shown.text + shown.mainInstruction); }
};

TEST_F(CopyTest, MakeBackupCopiesTheFileByteForByte)
{
    const QString folder = Folder(QStringLiteral("backup"));
    const QString path = folder + QStringLiteral("/Diets.kvb");
    ASSERT_TRUE(QFile::copy(Copy(4), path));
    // Read before any backup is made, so the later comparisons are with the file as it was.
    const QByteArray bytes = FileBytes(path);

    EXPECT_EQ(DBClass::MakeBackup(path, DBClass::BackupKind::Tool, kToolRun),
              folder + QStringLiteral("/Diets Backup 20260305_140509.kvb"));
    EXPECT_EQ(FileBytes(folder + QStringLiteral("/Diets Backup 20260305_140509.kvb")), bytes);

    // A second upgrade backup of the same day replaces the first.
    const QString daily = folder + QStringLiteral("/Diets Backup 05-03-2026.kvb");
    EXPECT_EQ(DBClass::MakeBackup(path, DBClass::BackupKind::Upgrade, kToolRun), daily);
    // An hour later is 15:05:09, still 5 March, so the name is the same and the existing file must
    // be replaced without an error.
    EXPECT_EQ(DBClass::MakeBackup(path, DBClass::BackupKind::Upgrade, kToolRun.addSecs(3600)), daily);
    EXPECT_EQ(FileBytes(daily), bytes);
    // The database, the tool's backup and the one daily backup; a fourth file would mean the
    // second upgrade backup got a name of its own or left something behind.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 3);
}

TEST_F(CopyTest, ABackupThatCannotBeWrittenFailsAndLeavesNoPartialFile)
{
    const QString folder = Folder(QStringLiteral("backup-full"));
    const QString path = folder + QStringLiteral("/Diets.kvb");
    ASSERT_TRUE(QFile::copy(Copy(4), path));
    const qint64 size = QFileInfo(path).size();
    ASSERT_GT(size, 1024);
    {
        // Half the size lets the write begin and then fail part way, the case in which a partial
        // file could remain. The limit ends with this block, before the folder is looked at.
        TestSupport::FileSizeLimit disk(size / 2);
        EXPECT_FALSE(Err::Trap([&] { DBClass::MakeBackup(path, DBClass::BackupKind::Tool, kToolRun); }));
    }
    EXPECT_FALSE(Err::Current().description.isEmpty());
    // Hidden files are listed too, so a partial copy under a name that starts with a dot would be
    // found.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Diets.kvb")});
}

TEST_F(CopyTest, CopyDatabaseReplacesAReadOnlyFileAndKeepsTheOriginalOpen)
{
    OpenCopy(4);
    const QString original = db.Path();
    const QString target = Folder(QStringLiteral("copy")) + QStringLiteral("/Copy.kvb");
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older file");
    }
    // The target cannot be opened for writing now, so the copy succeeds just by replacing the
    // file.
    QFile::setPermissions(target, QFile::ReadOwner);
    bool success = false;
    db.CopyDatabase(target, success);
    EXPECT_TRUE(success);
    EXPECT_EQ(messages.Count(), 0);
    EXPECT_EQ(db.CurrentDatabasePath(), original) << "the object shows the original database, open";
    // The header is 15 letters and a closing zero byte; the length 16 is given so that the zero is
    // compared as well.
    EXPECT_EQ(FileBytes(target).left(16), QByteArray("SQLite format 3", 16));
    DBClass copy;
    EXPECT_TRUE(copy.OpenDB2(target));
    copy.CloseDB();
}

// A copy is a new file of the user's: made as the umask makes files, not
// with the mode of the database it copies (a read-only shared copy, say).
TEST_F(CopyTest, ACopyOfAReadOnlyDatabaseTakesTheUsersUmask)
{
    const QString original = Copy(4);
    ASSERT_TRUE(QFile::setPermissions(original, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_TRUE(db.OpenDB2(original));
    ASSERT_TRUE(db.IsReadOnly());
    const QString target = Folder(QStringLiteral("copy-umask")) + QStringLiteral("/Mine.kvb");
    // Takes away all rights of group and others. The umask belongs to the whole process, so it is
    // put back straight after the call, before any check can end the test.
    const mode_t before = ::umask(077);
    bool success = false;
    db.CopyDatabase(target, success);
    ::umask(before);
    EXPECT_TRUE(success);
    // Qt also reports the rights of the current user, which repeat the owner's here, so they are
    // masked out. What remains must be owner read and write: the source's read rights for group
    // and others would show here if its mode were carried over.
    EXPECT_EQ(QFile::permissions(target) & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_TRUE(db.IsReadOnly()) << "the original open again as it was";
    QFile::setPermissions(original, QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(CopyTest, ATargetThatCannotBeDeletedIsReportedAndTheDatabaseStaysOpen)
{
    OpenCopy(4);
    const QString original = db.Path();
    // A folder of that name with a file inside cannot be deleted as a file.
    const QString target = Folder(QStringLiteral("copy-blocked")) + QStringLiteral("/Copy.kvb");
    QDir().mkpath(target + QStringLiteral("/inside"));
    bool success = true;
    db.CopyDatabase(target, success);
    EXPECT_FALSE(success);
    ASSERT_EQ(messages.Count(), 1);
    // The start must carry the system's reason and the end the hint about another application;
    // what lies between is not compared.
    EXPECT_TRUE(Shown(messages.Last()).startsWith(QStringLiteral("Unable to replace file ") + target +
                                                  QStringLiteral(": Permission denied")))
        << Shown(messages.Last()).toStdString();
    EXPECT_TRUE(Shown(messages.Last()).endsWith(QStringLiteral(" - the file is in use by another application.")))
        << "error 70: " << Shown(messages.Last()).toStdString();
    EXPECT_EQ(db.CurrentDatabasePath(), original);
}

// A copy onto the open database's own file, however the path reaches it, is
// refused before anything is deleted: the database stays open, as it was,
// and can be written.
TEST_F(CopyTest, CopyDatabaseOntoTheOpenFileItselfIsRefused)
{
    OpenCopy(4);
    const QString original = db.Path();
    const QFileInfo info(original);
    const QString link = Folder(QStringLiteral("copy-link")) + QStringLiteral("/Link.kvb");
    // The link lies in another folder under another name, so comparing the path texts would not
    // reveal that it is the same file.
    ASSERT_TRUE(QFile::link(original, link));
    // Goes up one folder and down again: /a/b/F.kvb becomes /a/b/../b/F.kvb, a different text for
    // the same file.
    const QString roundabout = info.absolutePath() + QStringLiteral("/../") + info.dir().dirName() +
                               QLatin1Char('/') + info.fileName();
    const QByteArray before = FileBytes(original);
    // One open database serves all three targets, since each refusal must leave it open and its
    // bytes unchanged.
    for (const QString& target : {original, link, roundabout}) {
        SCOPED_TRACE(target.toStdString());
        messages.Clear();
        bool success = true;
        db.CopyDatabase(target, success);
        EXPECT_FALSE(success);
        ASSERT_EQ(messages.Count(), 1);
        EXPECT_EQ(Plain(messages.Last().mainInstruction).simplified(),
                  QStringLiteral("Unable to replace file ") + target + QStringLiteral(": it is the open database."));
        EXPECT_EQ(db.CurrentDatabasePath(), original);
        ASSERT_TRUE(db.DB());
        EXPECT_EQ(FileBytes(original), before);
    }
    // Unchanged bytes do not prove that the connection still works, so a row is written and read
    // back through it.
    EXPECT_EQ(TestSupport::ErrorOf([&] { db.DB()->Execute(QStringLiteral("UPDATE Properties SET Description='Still open'")); }),
              0);
    const auto rs = db.DB()->OpenRecordset(QStringLiteral("SELECT Description FROM Properties"), DAOConst::dbOpenSnapshot);
    EXPECT_EQ(rs->FValue(QStringLiteral("Description")).toString(), QStringLiteral("Still open"));
    rs->CloseRS();
    EXPECT_TRUE(QFileInfo(link).isSymLink()) << "the link stays as it was";
}

// The tools that change the open database in place leave a backup of the
// file as it was beside it first; a backup that cannot be written stops
// the tool before it changes anything.
struct ToolCase {
    // Also used as the folder name and as the test's name, so it has to be valid for both.
    const char* name;
    // A plain function pointer, so the lambdas given for it cannot capture anything.
    void (*run)(DBClass&);
};

// CopyTest already brings the test base class, so the parameter comes from WithParamInterface;
// TestWithParam would add that base a second time.
class ToolBackupTest : public CopyTest, public ::testing::WithParamInterface<ToolCase> {
protected:
    void SetUp() override
    {
        CopyTest::SetUp();
        const QString folder = Folder(QString::fromUtf8(GetParam().name));
        path = folder + QStringLiteral("/Diets.kvb");
        // The document is added while the copy is prepared, before db opens the file, so it is
        // part of the bytes the backup must hold. Its name is in small letters so that the
        // capitals tool has something to change.
        ASSERT_TRUE(QFile::copy(Copy(4, [](MyDatabase& file) {
                                    file.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, "
                                                                "BasedOnTemplateID) VALUES (10, 'apple, raw', -1, 1)"));
                                }),
                                path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(db.OpenDB2(path));
    }
    // The underscore in the pattern picks tool backups such as "Diets Backup 20260305_140509.kvb"
    // and passes over an upgrade's "05-03-2026" name.
    QStringList Backups() const
    {
        return QFileInfo(path).dir().entryList({QStringLiteral("Diets Backup *_*.kvb")}, QDir::Files);
    }
    // Reads through the open database, so it shows what the tool did to the row. Both tools change
    // this name, which makes it the sign of whether one ran.
    QString Name10()
    {
        const auto rs = db.OpenRecordset(QStringLiteral("SELECT Name FROM Documents WHERE ID=10"), 0);
        const QString name = rs->FValueStr(QStringLiteral("Name"));
        rs->CloseRS();
        return name;
    }

    // The file that db has open; the backups are looked for in its folder.
    QString path;
};

TEST_P(ToolBackupTest, TheFileAsItWasIsKeptBesideTheDatabase)
{
    const QByteArray before = FileBytes(path);
    GetParam().run(db);
    ASSERT_EQ(Backups().size(), 1);
    const QString backup = QFileInfo(path).dir().filePath(Backups().first());
    // The tool uses the running clock here, so just the shape is checked: eight digits, an
    // underscore, six digits.
    EXPECT_TRUE(QFileInfo(backup).fileName().contains(QRegularExpression(QStringLiteral("^Diets Backup \\d{8}_\\d{6}\\.kvb$"))));
    EXPECT_EQ(FileBytes(backup), before);
    EXPECT_NE(Name10(), QStringLiteral("apple, raw")) << "the tool ran";
}

TEST_P(ToolBackupTest, ABackupThatCannotBeWrittenStopsTheToolBeforeItChangesAnything)
{
    const qint64 size = QFileInfo(path).size();
    {
        TestSupport::FileSizeLimit disk(size / 2);
        // The failed backup has to reach the caller as an error; a tool that swallowed it would go
        // on without a backup.
        EXPECT_NE(TestSupport::ErrorOf([&] { GetParam().run(db); }), 0);
    }
    EXPECT_TRUE(Backups().isEmpty());
    EXPECT_EQ(Name10(), QStringLiteral("apple, raw"));
}

// The last argument names each test after its tool instead of its index, so a failure shows which
// tool it was.
INSTANTIATE_TEST_SUITE_P(
    Tools, ToolBackupTest,
    ::testing::Values(ToolCase{"SetCaps", [](DBClass& database) { database.UpdateCapsForDocNames(); }},
                      ToolCase{"Anonymise", [](DBClass& database) { database.Obfuscate(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
