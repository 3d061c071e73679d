// Two processes on one file: the sqlite3 program holds a write transaction
// while this one reads and edits the same rows.

#include "AccessTestSupport.h"
#include "core/Clock.h"
#include "db/DaoErrors.h"
#include "db/EngineConnection.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "support/OtherProgram.h"
#include "support/ScriptedMessages.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using AccessTest::ErrorOf;

// The other process: the sqlite3 shell, driven through its input.
using OtherProcess = TestSupport::OtherProgram;

// The real clock, with a hook that runs once a given time has passed:
// the other process commits while this one waits.
class HookedClock : public Clock {
public:
    HookedClock(double after, std::function<void()> hook) : m_after(after), m_hook(std::move(hook))
    {
        m_timer.start();
        Clock::SetInstance(this);
    }
    ~HookedClock() override { Clock::SetInstance(nullptr); }
    double Seconds() const override
    {
        const double now = static_cast<double>(m_timer.nsecsElapsed()) / 1e9;
        if (m_hook && now >= m_after) {
            auto hook = std::move(m_hook);
            m_hook = nullptr;
            hook();
        }
        return now;
    }
    void Sleep(int32_t milliseconds) override
    {
        ++sleeps;
        QThread::msleep(static_cast<unsigned long>(milliseconds));
        Seconds();
    }

    int sleeps = 0;

private:
    QElapsedTimer m_timer;
    double m_after;
    mutable std::function<void()> m_hook;
};

class TwoProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
            GTEST_SKIP() << "the sqlite3 program is not installed";
        auto db = AccessTest::NewDatabase(&path);
        db->Execute(QStringLiteral("CREATE TABLE Foods (ID LONG PRIMARY KEY, Name TEXT(50))"));
        for (int id = 1; id <= 4; ++id)
            db->Execute(QStringLiteral("INSERT INTO Foods VALUES (?, ?)"), {id, QStringLiteral("food %1").arg(id)});
        db->CloseDB();
    }

    QString path;
};

TEST_F(TwoProcessTest, LockedFileIsWaitedForAndNothingIsDamaged)
{
    ScriptedMessages messages;
    auto db = DAODBEngine::OpenDatabase(path, false, false, false, true, false);
    ASSERT_TRUE(db);
    OtherProcess other(path);
    ASSERT_TRUE(other.Started());

    // A read meets the file in use (3045), waits quietly and goes on once
    // the other process commits.
    ASSERT_TRUE(other.Run("BEGIN EXCLUSIVE; UPDATE Foods SET Name = 'theirs 1' WHERE ID = 1;"));
    std::shared_ptr<MyRecordset> rs;
    {
        HookedClock clock(0.6, [&] { other.Run("COMMIT;"); });
        rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Foods ORDER BY ID"));
        EXPECT_GE(clock.sleeps, 1) << "the open waited for the file";
    }
    EXPECT_EQ(rs->Fields()[QStringLiteral("Name")].value().toString(), QStringLiteral("theirs 1"));
    rs->MoveLAst();
    rs->MoveFirst();

    // An edit meets the row held (3197) and keeps trying until it is free.
    rs->MoveNext();
    ASSERT_TRUE(other.Run("BEGIN EXCLUSIVE; UPDATE Foods SET Name = 'theirs 2' WHERE ID = 2;"));
    {
        HookedClock clock(0.5, [&] { other.Run("COMMIT;"); });
        rs->Edit();
    }
    EXPECT_EQ(rs->Fields()[QStringLiteral("Name")].value().toString(), QStringLiteral("theirs 2"))
        << "the edit starts from the row as the other process left it";
    rs->Fields()[QStringLiteral("Name")].SetValue(QStringLiteral("mine 2"));
    rs->Update();

    // An update meets the file held: tried again once, then the caller
    // hears 3197; the row stays in edit and saves once the file is free.
    rs->MoveNext();
    rs->Edit();
    rs->Fields()[QStringLiteral("Name")].SetValue(QStringLiteral("mine 3"));
    ASSERT_TRUE(other.Run("BEGIN EXCLUSIVE; UPDATE Foods SET Name = 'theirs 4' WHERE ID = 4;"));
    EXPECT_EQ(ErrorOf([&] { rs->Update(); }), DaoErr::RowChanged);
    ASSERT_TRUE(other.Run("COMMIT;"));
    rs->Update();
    rs->CloseRS();
    db->CloseDB();

    EXPECT_EQ(messages.Count(), 0) << "no question was needed";
    EXPECT_EQ(AccessTest::RawValue(path, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    EXPECT_EQ(AccessTest::RawValue(path, QStringLiteral("SELECT group_concat(Name, '|') FROM Foods ORDER BY ID")),
              QStringLiteral("theirs 1|mine 2|mine 3|theirs 4"));
}

}  // namespace

namespace {

// Whether another program holds the file, as the batch modes ask before
// they write: a read in a transaction or a write in one holds it, a
// transaction ended lets it go. Nothing is written to the file by asking.
TEST_F(TwoProcessTest, AFileIsInUseWhileAnotherProgramHoldsItInATransaction)
{
    EXPECT_FALSE(DAODBEngine::IsFileInUse(path));
    const QByteArray before = [this] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    OtherProcess other(path);
    ASSERT_TRUE(other.Started());
    struct Case {
        const char* name;
        const char* begin;
    };
    for (const Case& c : {Case{"a read", "BEGIN; SELECT count(*) FROM Foods;"},
                          Case{"a write", "BEGIN IMMEDIATE; UPDATE Foods SET Name = 'x' WHERE ID = 1;"}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(other.Run(c.begin));
        EXPECT_TRUE(DAODBEngine::IsFileInUse(path));
        ASSERT_TRUE(other.Run("ROLLBACK;"));
        EXPECT_FALSE(DAODBEngine::IsFileInUse(path));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-journal")));
}

// A journal with nothing to roll back beside the file goes: the empty one
// a run killed before it wrote the journal's header leaves, and one whose
// header is zeros, which the engine leaves for a connection that keeps its
// lock across transactions. While another program holds the file (it may
// be about to fill the journal, or keeps it between its transactions) the
// journal stays.
TEST_F(TwoProcessTest, AJournalWithNothingToRollBackGoesOnlyWhenNobodyHoldsTheFile)
{
    const QString journal = path + QStringLiteral("-journal");
    struct Case {
        const char* name;
        QByteArray bytes;      // the journal a dead run left
        const char* holding;   // what the other program does meanwhile
    };
    // The magic number zeros, the rest of the header and the pages not.
    const QByteArray zeroedHeader = QByteArray(8, '\0') + QByteArray(8 * 1024, '\x5a');
    for (const Case& c : {Case{"empty, a read under way", {}, "BEGIN; SELECT count(*) FROM Foods;"},
                          Case{"zeroed header, a read under way", zeroedHeader, "BEGIN; SELECT count(*) FROM Foods;"},
                          Case{"zeroed header, a lock kept across transactions", zeroedHeader,
                               "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;"}}) {
        SCOPED_TRACE(c.name);
        const auto leaveJournal = [&] {
            QFile file(journal);
            return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(c.bytes) == c.bytes.size();
        };
        {
            OtherProcess other(path);
            ASSERT_TRUE(other.Started());
            ASSERT_TRUE(other.Run(c.holding));
            ASSERT_TRUE(leaveJournal());
            EXPECT_FALSE(DAODBEngine::RemoveStaleJournal(path));
            EXPECT_TRUE(QFileInfo::exists(journal));
        }
        ASSERT_TRUE(leaveJournal());
        EXPECT_TRUE(DAODBEngine::RemoveStaleJournal(path));
        EXPECT_FALSE(QFileInfo::exists(journal));
        EXPECT_EQ(AccessTest::RawValue(path, QStringLiteral("SELECT count(*) FROM Foods")), QStringLiteral("4"));
    }
}

// A file this process holds for itself (as a batch run holds its database
// from start to end) keeps its lock through the checks a later open of the
// same file makes: the stale-journal check, the database-file check and the
// Access-file check open no second descriptor, whose close would drop every
// lock the process holds on the file. The run's journal (its header zeroed
// between its transactions) stays, and another program cannot write.
TEST_F(TwoProcessTest, AFileThisProcessHoldsKeepsItsLockThroughTheChecksOfAReopen)
{
    const QString journal = path + QStringLiteral("-journal");
    auto held = DAODBEngine::OpenDatabase(path, true, false, false, true, false);
    ASSERT_NE(held, nullptr);
    held->Execute(QStringLiteral("UPDATE Foods SET Name = 'held' WHERE ID = 1"));
    ASSERT_TRUE(QFileInfo::exists(journal)) << "the engine keeps the journal of a file it holds";
    EXPECT_FALSE(DAODBEngine::RemoveStaleJournal(path));
    EXPECT_TRUE(DAODBEngine::IsDatabaseFile(path));
    EXPECT_FALSE(EngineConnection::IsJetFile(path));
    EXPECT_TRUE(QFileInfo::exists(journal)) << "the run's own journal was taken for a dead run's";
    {
        OtherProcess other(path);
        ASSERT_TRUE(other.Started());
        EXPECT_FALSE(other.Run("BEGIN IMMEDIATE; UPDATE Foods SET Name = 'other' WHERE ID = 2; COMMIT;"))
            << "another program wrote to the file this process holds";
    }
    held->Execute(QStringLiteral("UPDATE Foods SET Name = 'held again' WHERE ID = 3"));
    held->CloseDB();
    EXPECT_EQ(AccessTest::RawValue(path, QStringLiteral("SELECT group_concat(Name, '|') FROM Foods")),
              QStringLiteral("held|food 2|held again|food 4"));
    EXPECT_FALSE(QFileInfo::exists(journal));
}

}  // namespace
