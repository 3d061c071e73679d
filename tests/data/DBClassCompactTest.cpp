// Compaction of the database file: silent, in place, and the user's
// compact-and-repair command.

#include "OldDatabaseTest.h"

#include "core/GlobalX.h"
#include "data/CompactAndRepairTool.h"
#include "nutrition/NutrientCatalogue.h"
#include "support/OtherProgram.h"
#include "support/SqliteCli.h"

#include <QDir>
#include <QTest>

#include <sys/stat.h>

namespace {

class CompactTest : public OldDatabaseTest {
protected:
    // A temporary folder of this test's own: the machine's is shared with
    // every other program.
    void SetUp() override
    {
        OldDatabaseTest::SetUp();
        m_tempDir = qgetenv("TMPDIR");
        const QString folder = TestSupport::TempFolder() + QStringLiteral("/compact-temp");
        QDir().mkpath(folder);
        qputenv("TMPDIR", QFile::encodeName(folder));
    }
    void TearDown() override
    {
        qputenv("TMPDIR", m_tempDir);
        OldDatabaseTest::TearDown();
    }
    static QStringList TempFiles() { return QDir(GlobalX::GetTempFolder()).entryList(QDir::Files, QDir::Name); }

private:
    QByteArray m_tempDir;
};

TEST_F(CompactTest, CompactDBReplacesTheFileAndLeavesNoTemporaryFile)
{
    OpenOld(5, [](MyDatabase& file) {
        file.Execute(QStringLiteral("INSERT INTO Documents (ID, Name) VALUES (10, 'Kept')"));
    });
    db.CloseDB();
    ASSERT_TRUE(GlobalX::GetTempFolder().endsWith("compact-temp"));
    for (const int options : {64, 0}) {
        SCOPED_TRACE(options);
        const QStringList before = TempFiles();
        EXPECT_TRUE(db.CompactDB(path, options));
        EXPECT_EQ(TempFiles(), before);
        OpenPath();
        EXPECT_EQ(Column("SELECT Name FROM Documents WHERE ID=10"), QVariantList{"Kept"});
        db.CloseDB();
    }
    EXPECT_EQ(messages.Count(), 0);
}

quint64 Inode(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? quint64(info.st_ino) : 0;
}

// Beside another program that keeps the file open and commits every 3 ms,
// the silent compaction keeps the file's inode and every commit the program
// was told had succeeded, and the program's commits never fail for a file
// made read-only under it. Under another program's write transaction it is
// refused, naming the hold, and the file is byte for byte as it was.
TEST_F(CompactTest, CompactDBBesideAnotherProgramKeepsItsCommitsAndUnderItsHoldChangesNothing)
{
    OpenOld(5, [](MyDatabase& file) {
        file.Execute(QStringLiteral("INSERT INTO Documents (ID, Name) VALUES (10, 'Kept')"));
    });
    db.CloseDB();
    const quint64 inode = Inode(path);
    {
        TestSupport::CommittingWriter writer(path, 3);
        ASSERT_TRUE(QTest::qWaitFor([&] { return writer.Commits() >= 20; }, TestSupport::TimeLimitMs(10000)));
        for (int run = 0; run < 3; ++run)
            EXPECT_TRUE(db.CompactDB(path, 0));
        const int atTheEnd = writer.Commits();
        EXPECT_TRUE(QTest::qWaitFor([&] { return writer.Commits() >= atTheEnd + 20; }, TestSupport::TimeLimitMs(10000)));
        writer.Stop();
        EXPECT_EQ(TestSupport::SqliteCli(path, QStringLiteral("SELECT count(*) FROM OtherProgramTicks")),
                  QString::number(writer.Commits()));
        EXPECT_FALSE(writer.Failures().contains(QStringLiteral("readonly"))) << writer.Failures().toStdString();
    }
    EXPECT_EQ(Inode(path), inode);
    EXPECT_EQ(messages.Count(), 0);

    TestSupport::OtherProgram other(path);
    ASSERT_TRUE(other.Started());
    ASSERT_TRUE(other.Hold());
    const QByteArray bytes = FileBytes(path);
    EXPECT_FALSE(db.CompactDB(path, 0));
    ASSERT_TRUE(other.Release());
    EXPECT_EQ(FileBytes(path), bytes);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(Unwrapped(messages.Last().mainInstruction), "Unable to compact database " + path + ".");
    EXPECT_TRUE(Unwrapped(messages.Last().text).contains(QStringLiteral("in use")))
        << Unwrapped(messages.Last().text).toStdString();
}

TEST_F(CompactTest, CompactDBOfAFileThatIsNoDatabaseChangesNothing)
{
    path = TestSupport::TempFolder() + QStringLiteral("/not-a-database.kvb");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("This is not a database file, it is a letter.");
    file.close();
    const QByteArray bytes = FileBytes(path);
    const QStringList before = TempFiles();
    EXPECT_FALSE(db.CompactDB(path, 64));
    EXPECT_EQ(FileBytes(path), bytes);
    EXPECT_EQ(TempFiles(), before);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(Unwrapped(messages.Last().mainInstruction), "Unable to compact database " + path + ".");
}

TEST_F(CompactTest, CompactAsksThenHandsTheFileToTheToolAndReopens)
{
    OpenCopy(4);
    const QString file = db.Path();
    QStringList handed;
    CompactAndRepairTool::SetHandler([&handed](const QString& p, bool) {
        handed << p;
        return true;
    });

    messages.Answer(GlobalX::MsgResult::No);
    EXPECT_FALSE(db.Compact(true, nullptr));
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().title, "Compact and Repair Database");
    EXPECT_EQ(Unwrapped(messages.Last().mainInstruction), "Kalorvane is ready to compact and repair this database.");
    EXPECT_TRUE(Unwrapped(messages.Last().explanation).endsWith("Continue?"));
    EXPECT_TRUE(handed.isEmpty());
    EXPECT_NE(db.DB(), nullptr) << "No changes nothing";

    messages.Answer(GlobalX::MsgResult::Yes);
    EXPECT_TRUE(db.Compact(true, nullptr));
    EXPECT_EQ(handed, QStringList({file}));
    EXPECT_NE(db.DB(), nullptr);
    EXPECT_EQ(db.Path(), file);
    // An open document's next calculation finds the database's nutrients.
    EXPECT_NE(CurrentNutrients(), nullptr);
    CompactAndRepairTool::SetHandler({});
}

// A database opened read-only, and one whose file has no write permission
// in its mode (the test may run as a user whom the mode does not stop):
// refused with the reason before anything is asked, nothing handed to the
// tool, the database still open and the file as it was.
TEST_F(CompactTest, CompactRefusesADatabaseOpenReadOnlyOrAReadOnlyFile)
{
    OpenCopy(4);
    const QString file = db.Path();
    db.CloseDB();
    QStringList handed;
    CompactAndRepairTool::SetHandler([&handed](const QString& p, bool) {
        handed << p;
        return true;
    });
    struct Case {
        const char* name;
        bool openReadOnly;
        QFileDevice::Permissions mode;
        QString reason;
    };
    const QFileDevice::Permissions readWrite = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    for (const Case& c : {Case{"opened read-only", true, readWrite,
                               "The database " + file + " is open read-only, so it cannot be compacted or repaired."},
                          Case{"mode 0444", false, readOnly,
                               "The file " + file +
                                   " is read-only, so it cannot be compacted or repaired. Allow changes to the file first."}}) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        ASSERT_TRUE(QFile::setPermissions(file, c.mode));
        ASSERT_TRUE(db.OpenDB2(file, c.openReadOnly));
        const QByteArray bytes = FileBytes(file);
        EXPECT_FALSE(db.Compact(true, nullptr));
        ASSERT_EQ(messages.Count(), 1) << "no question";
        EXPECT_EQ(messages.Last().title, "Compact and Repair Database");
        EXPECT_EQ(Unwrapped(messages.Last().text), c.reason);
        EXPECT_TRUE(handed.isEmpty());
        EXPECT_NE(db.DB(), nullptr);
        db.CloseDB();
        EXPECT_EQ(FileBytes(file), bytes);
    }
    QFile::setPermissions(file, readWrite);
    CompactAndRepairTool::SetHandler({});
}

// A tool that compacted nothing: Compact says so by its result, and the
// database is open again all the same.
TEST_F(CompactTest, CompactReturnsTheToolsFailure)
{
    OpenCopy(4);
    CompactAndRepairTool::SetHandler([](const QString&, bool) { return false; });
    messages.Answer(GlobalX::MsgResult::Yes);
    EXPECT_FALSE(db.Compact(true, nullptr));
    EXPECT_NE(db.DB(), nullptr);
    CompactAndRepairTool::SetHandler({});
}

}  // namespace
