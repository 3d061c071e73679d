// The cabinet builder and the food database's cabinet of itself, read back
// with cabextract.

#include "data/FoodDatabaseTest.h"

#include "core/GlobalX.h"
#include "help/CabSetupWiz.h"
#include "support/OtherProgram.h"
#include "support/PeerTools.h"

#include <QDir>
#include <QFile>

#include <memory>

namespace {

// Has an open food database pack itself into a cabinet, then checks the messages shown, the
// members that cabextract finds and the path of the database that is open afterwards. SetUp()
// registers the builder once the base fixture is ready, and TearDown() takes it away before the
// base fixture ends. Each test has a folder named after it, emptied first so that files of an
// earlier run cannot pass for new ones. BreakCompaction() forces the case in which the compaction
// before packing fails.
class CabinetFileTest : public FoodDatabaseTest {
protected:
    void SetUp() override
    {
        FoodDatabaseTest::SetUp();
        CabSetupWiz::Register();
        folder = TestSupport::TempFolder() + QStringLiteral("/cab-") +
                 QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        QDir(folder).removeRecursively();
        QDir().mkpath(folder + QStringLiteral("/out"));
        cab = folder + QStringLiteral("/Foods.kvc");
        // Kept so that TearDown() can put back the value found at the start.
        m_tempDir = qgetenv("TMPDIR");
    }
    void TearDown() override
    {
        qputenv("TMPDIR", m_tempDir);
        CabinetBuilder::SetFactory({});
        FoodDatabaseTest::TearDown();
    }
    // The compaction cannot have the file to itself: another program
    // holds a write transaction on it until the test ends.
    void BreakCompaction(const QString& path)
    {
        // Kept in a member so that the other program outlives this function and still holds the
        // file while the test packs it.
        holder = std::make_unique<TestSupport::OtherProgram>(path);
        ASSERT_TRUE(holder->Started());
        ASSERT_TRUE(holder->Hold());
    }
    QStringList Extracted() { return TestSupport::CabextractMembers(cab, folder + QStringLiteral("/out")); }

    QString folder;
    QString cab;
    QByteArray m_tempDir;
    std::unique_ptr<TestSupport::OtherProgram> holder;
};

TEST_F(CabinetFileTest, CreateCABFilePacksTheDatabaseAndOpensItAgain)
{
    OpenCopy(4);
    const QString path = db.Path();
    db.CreateCABFile(cab);
    EXPECT_EQ(messages.Count(), 0);
    EXPECT_EQ(db.CurrentDatabasePath(), path);
    // Read after the packing, because the compaction may rewrite the file. The cabinet has to
    // match the file as it is now, not as it was opened.
    const QByteArray onDisk = TestSupport::FileBytes(path);
    const QString name = QStringLiteral("Databases/") + QFileInfo(path).fileName();
    ASSERT_EQ(Extracted(), QStringList{name});
    EXPECT_EQ(TestSupport::FileBytes(folder + QStringLiteral("/out/") + name), onDisk);
}

TEST_F(CabinetFileTest, AFailedCompactionAnsweredNoBuildsNoCabinet)
{
    OpenCopy(4);
    const QString path = db.Path();
    // Comes after OpenCopy(), since the file to hold is the copy that was just opened.
    ASSERT_NO_FATAL_FAILURE(BreakCompaction(path));
    messages.Answer(GlobalX::MsgResult::No);
    db.CreateCABFile(cab);
    EXPECT_FALSE(QFile::exists(cab));
    EXPECT_EQ(db.CurrentDatabasePath(), path) << "the database is open again";
    ASSERT_EQ(messages.Count(), 2);
    // The question is the second message; the first is shown before it.
    EXPECT_EQ(Plain(messages.Messages()[1].mainInstruction), "Unable to compact database. Continue?");
}

TEST_F(CabinetFileTest, AFailedCompactionAnsweredYesPacksTheFileAsItIs)
{
    OpenCopy(4);
    const QString path = db.Path();
    ASSERT_NO_FATAL_FAILURE(BreakCompaction(path));
    messages.Answer(GlobalX::MsgResult::Yes);
    db.CreateCABFile(cab);
    EXPECT_EQ(messages.Count(), 2);
    // Put back before cabextract is started, since a child process inherits the environment.
    qputenv("TMPDIR", m_tempDir);
    EXPECT_EQ(Extracted(), QStringList{QStringLiteral("Databases/") + QFileInfo(path).fileName()});
    EXPECT_EQ(db.CurrentDatabasePath(), path);
}

TEST_F(CabinetFileTest, ACabinetThatCannotBeWrittenIsReported)
{
    OpenCopy(4);
    const QString path = db.Path();
    // The folder is never created, so the compaction goes through and only the writing of the
    // cabinet fails. That is why a single message is expected.
    cab = folder + QStringLiteral("/no-such-folder/Foods.kvc");
    db.CreateCABFile(cab);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(Plain(messages.Last().text + messages.Last().mainInstruction)
                    .startsWith(QStringLiteral("Unable to create cabinet. ")));
    EXPECT_EQ(db.CurrentDatabasePath(), path);
}

TEST_F(CabinetFileTest, WithoutABuilderNothingIsClosed)
{
    // Undoes the Register() of SetUp(), so the database finds no builder to pack with. It says so
    // once and stays open.
    CabinetBuilder::SetFactory({});
    OpenCopy(4);
    db.CreateCABFile(cab);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_FALSE(QFile::exists(cab));
    EXPECT_FALSE(db.CurrentDatabasePath().isEmpty());
}

TEST(CabSetupWiz, KeepsItsDatabaseAndTarget)
{
    CabSetupWiz wizard;
    // Neither file needs to exist, because nothing is built here.
    wizard.AddDatabase(QStringLiteral("/data/Diets.kvb"));
    wizard.Setcabfilepath(QStringLiteral("/data/Diets.kvc"));
    EXPECT_EQ(wizard.Databases(), QStringList{QStringLiteral("/data/Diets.kvb")});
    EXPECT_EQ(wizard.cabfilepath(), QStringLiteral("/data/Diets.kvc"));
}

}  // namespace
