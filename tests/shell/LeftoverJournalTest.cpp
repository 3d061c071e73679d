// A copy of the sample beside the empty "-journal" a run killed before it
// wrote the journal's header leaves: the window's open removes it, and the
// file opens as it was.

#include "MainWinSampleFixture.h"

#include "core/WER.h"
#include "support/SqliteCli.h"

// A namespace of its own: the shell's tests build in unity batches.
namespace LeftoverJournalTests {

using LeftoverJournalTest = MainWinSampleFixture;

TEST_F(LeftoverJournalTest, TheOpenRemovesTheEmptyJournalAKillLeft)
{
    const QString path = TestSupport::NewTestFolder(QStringLiteral("killed-journal")) + QStringLiteral("/Foods.kvb");
    ASSERT_TRUE(QFile::copy(sample, path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const QString documents = QStringLiteral("SELECT ID, Name FROM Documents ORDER BY ID");
    const QString before = TestSupport::SqliteCli(path, documents);
    const QString journal = path + QStringLiteral("-journal");
    {
        QFile empty(journal);
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    }
    window->OpenDatabasePath(path);
    ASSERT_EQ(window->DB()->databasepath(), path);
    ASSERT_FALSE(window->DB()->iserror());
    EXPECT_FALSE(QFileInfo::exists(journal));
    EXPECT_FALSE(WER::Terminating());
    EXPECT_EQ(TestSupport::SqliteCli(path, documents), before);
    EXPECT_EQ(TestSupport::SqliteCli(path, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
}

}  // namespace LeftoverJournalTests
