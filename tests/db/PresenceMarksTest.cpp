// The lock file beside a database that tells which copies of the program
// have it open: one entry per copy (machine, user, process, a line each),
// counted within the process, removed by the last close; a killed copy's
// entry recognised as stale; no mark where the user may not write.

#include "db/PresenceMarks.h"

#include "core/Win32API.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

QString NewDatabase(const QString& folderName)
{
    const QString folder = TestSupport::NewTestFolder(folderName);
    const QString path = folder + QStringLiteral("/Foods.kvb");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    return path;
}

QString Text(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString Machine()
{
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return QString::fromLocal8Bit(name);
}

TEST(PresenceMarks, EachOpenOfTheProcessCountsAndTheLastCloseRemovesTheFile)
{
    const QString path = NewDatabase(QStringLiteral("presence-count"));
    const QString lock = PresenceMarks::LockFilePath(path);
    EXPECT_EQ(lock, path + QStringLiteral(".ldb"));
    PresenceMarks::Mark(path);
    PresenceMarks::Mark(path);
    const QStringList lines = Text(lock).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << Text(lock).toStdString();
    EXPECT_EQ(lines[0], Machine());
    EXPECT_EQ(lines[1], Win32API::GetUserName());
    EXPECT_TRUE(lines[2].startsWith(QString::number(QCoreApplication::applicationPid()) + QLatin1Char(' ')));
    EXPECT_EQ(PresenceMarks::Others(path), QStringList());
    PresenceMarks::Unmark(path);
    EXPECT_TRUE(QFile::exists(lock)) << "one open is left";
    PresenceMarks::Unmark(path);
    EXPECT_FALSE(QFile::exists(lock));
    EXPECT_FALSE(PresenceMarks::IsMarked(path));
}

// Another copy's entry is named; one of a process that ran and is gone (a
// copy killed with SIGKILL) is stale: not named, and removed from the file.
TEST(PresenceMarks, AnotherCopysEntryIsNamedAndAKilledCopysIsRecognisedAsStaleAndRemoved)
{
    const QString path = NewDatabase(QStringLiteral("presence-others"));
    const QString lock = PresenceMarks::LockFilePath(path);
    QProcess alive;
    alive.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(alive.waitForStarted());
    QProcess killed;
    killed.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(killed.waitForStarted());
    const qint64 killedPid = killed.processId();
    killed.kill();
    ASSERT_TRUE(killed.waitForFinished());
    {
        QFile file(lock);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // dave's id is past any process id: cut to a pid_t it would be 1, which runs.
        file.write(QStringLiteral("%1\nann\n%2\n%1\nbob\n%3\nfar-away\ncarl\n77 12\n%1\ndave\n4294967297\n")
                       .arg(Machine())
                       .arg(alive.processId())
                       .arg(killedPid)
                       .toUtf8());
    }
    EXPECT_EQ(PresenceMarks::Others(path),
              (QStringList{QStringLiteral("ann on %1 (process %2)").arg(Machine()).arg(alive.processId()),
                           QStringLiteral("carl on far-away (process 77)")}));
    EXPECT_FALSE(Text(lock).contains(QStringLiteral("bob"))) << Text(lock).toStdString();
    EXPECT_FALSE(Text(lock).contains(QStringLiteral("dave"))) << Text(lock).toStdString();
    PresenceMarks::Mark(path);
    PresenceMarks::Unmark(path);
    EXPECT_TRUE(Text(lock).contains(QStringLiteral("ann"))) << "the other copies' entries stay";
    EXPECT_FALSE(Text(lock).contains(QStringLiteral("\n%1 ").arg(QCoreApplication::applicationPid())));
    alive.kill();
    alive.waitForFinished();
}

// A database the user may not write (mode 0444), or one in a folder the
// user may not write, opens without a mark.
TEST(PresenceMarks, AReadOnlyDatabaseOrFolderGetsNoMark)
{
    const QString readOnlyFile = NewDatabase(QStringLiteral("presence-0444"));
    ASSERT_TRUE(QFile::setPermissions(readOnlyFile, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                        QFileDevice::ReadOther));
    const QString inReadOnlyFolder = NewDatabase(QStringLiteral("presence-folder"));
    const QString folder = QFileInfo(inReadOnlyFolder).absolutePath();
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    for (const QString& path : {readOnlyFile, inReadOnlyFolder}) {
        SCOPED_TRACE(path.toStdString());
        PresenceMarks::Mark(path);
        EXPECT_FALSE(QFile::exists(PresenceMarks::LockFilePath(path)));
        EXPECT_FALSE(PresenceMarks::IsMarked(path));
        PresenceMarks::Unmark(path);
    }
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace
