// A copy of the sample beside the empty "-journal" a run killed before it
// wrote the journal's header leaves, and beside what killed labelling and
// publishing runs leave: the window's open removes them, and the files read
// as they were.

#include "MainWinSampleFixture.h"

#include "core/WER.h"
#include "support/SqliteCli.h"

#include <QProcess>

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

namespace LeftoverJournalTests {

// The process id of a program that ran and has ended.
qint64 EndedProcessId()
{
    QProcess ended;
    ended.start(QStringLiteral("true"), QStringList());
    EXPECT_TRUE(ended.waitForStarted());
    const qint64 pid = ended.processId();
    EXPECT_TRUE(ended.waitForFinished());
    return pid;
}

// Beside a copy of the sample, what killed runs leave of ours: the label
// database's journal, empty or with its header zeroed as a connection that
// held the file to itself leaves it, and the data source file a killed
// first publication wrote under its run's name. The window's open removes
// each, and the label database reads as it did.
TEST_F(LeftoverJournalTest, TheOpenRemovesWhatKilledLabellingAndPublishingRunsLeftBesideTheDatabase)
{
    struct Case {
        const char* name;
        QByteArray journal;  // the label database's, as the kill left it
    };
    const Case cases[] = {{"an empty journal", QByteArray()},
                          {"a journal whose header is zeroed", QByteArray(512, '\0')},
                          {"a journal zeroed over a page", QByteArray(4096 + 512, '\0')}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder of each case's own: the window opens a file it has not open.
        const QString folder = TestSupport::NewTestFolder(QStringLiteral("killed-labelling-%1").arg(&c - cases));
        const QString path = folder + QStringLiteral("/Foods.kvb");
        ASSERT_TRUE(QFile::copy(sample, path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        const QString labels = folder + QStringLiteral("/Foods labels.MDB");
        ASSERT_EQ(TestSupport::SqliteCliChange(labels, QStringLiteral("CREATE TABLE kv_labels (DocID INTEGER, DocName TEXT); "
                                                                      "INSERT INTO kv_labels VALUES (7, 'Apple pie');")),
                  QString());
        const QString journal = labels + QStringLiteral("-journal");
        {
            QFile left(journal);
            ASSERT_TRUE(left.open(QIODevice::WriteOnly));
            ASSERT_EQ(left.write(c.journal), c.journal.size());
        }
        const QString pending = folder + QStringLiteral("/Foods.KVS.publish-12r1-%1-0123456789ab.tmp").arg(EndedProcessId());
        {
            QFile left(pending);
            ASSERT_TRUE(left.open(QIODevice::WriteOnly));
            ASSERT_EQ(left.write("KVS"), 3);
        }
        window->OpenDatabasePath(path);
        ASSERT_EQ(window->DB()->databasepath(), path);
        ASSERT_FALSE(window->DB()->iserror());
        EXPECT_FALSE(QFileInfo::exists(journal));
        EXPECT_FALSE(QFileInfo::exists(pending)) << "a publication the database never recorded";
        EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/Foods.KVS")));
        EXPECT_EQ(TestSupport::SqliteCli(labels, QStringLiteral("SELECT DocID, DocName FROM kv_labels")),
                  QStringLiteral("7|Apple pie"));
        EXPECT_FALSE(WER::Terminating());
    }
}

}  // namespace LeftoverJournalTests
