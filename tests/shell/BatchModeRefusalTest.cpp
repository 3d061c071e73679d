// The batch modes ("-run:pli", "-updateschema") on a database they cannot
// use, run as the program itself: a database that a window of the program or
// another program holds is "in use by another program", a folder named like
// a database is a folder, a file without read permission cannot be read.
// Each run ends with 1, says why on standard error, leaves the file as it
// was and writes no crash report. The start-up, given such a folder, says so
// and offers the start window instead of making a database in it.

#include "MainWinSampleFixture.h"

#include "core/Switches.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "shell/StartKalorvane2.h"
#include "shell/Startup.h"
#include "support/ModalWindows.h"
#include "support/LaterFoodDatabases.h"
#include "support/OldFoodDatabases.h"
#include "support/OtherProgram.h"
#include "support/SqliteCli.h"
#include "support/TestEnvironment.h"
#include "support/UserFileKinds.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>

#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>
#include <utility>

// A namespace of its own: the shell's tests build in unity batches.
namespace BatchModeRefusalTests {

struct Mode {
    const char* option;
    const char* told;
};
const Mode kModes[] = {{"-run:pli", "RUN:PLI"}, {"-updateschema", "UPDATESCHEMA"}};

QByteArray Digest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex();
}

// The crash reports under a folder: the program's reports are named after
// its first six letters and the time, ".LOG".
QStringList CrashReports(const QString& folder)
{
    QStringList found;
    QDirIterator it(folder, {QStringLiteral("kalorv*.LOG")}, QDir::Files | QDir::CaseSensitive,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

struct BatchRun {
    int exitCode = -1;
    QString errors;
    QStringList crashReports;
    // What a failure shows: whether the run ended, and all it printed.
    std::string Told() const
    {
        return (ended ? "" : "the run did not end within its time and was killed; ") +
               ("standard error: " + errors + " standard output: " + output).toStdString();
    }
    bool ended = false;
    QString output;
};

// The log of a program started with -log and its cache in the folder.
QString LogIn(const QString& cache) { return cache + QStringLiteral("/kalorvane/logs/Kalorvane.log"); }

// The program's log says its window has listed the database's documents:
// its start is over, and the window waits for its user.
bool HasListedItsDocuments(const QString& log)
{
    QFile file(log);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains("REFRESH Docs=");
}

class BatchModeRefusalTest : public MainWinSampleFixture {
protected:
    // The program started in the batch mode on the file, its cache (where
    // crash reports go) in a folder of the test's own.
    BatchRun RunProgram(const Mode& mode, const QString& file, int waitMs = 120000)
    {
        const QString cache = TestSupport::TempFolder() + QStringLiteral("/batch-cache");
        QDir(cache).removeRecursively();
        QDir().mkpath(cache);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), cache);
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(KV_BINARY_DIR "/kalorvane"), {QString::fromLatin1(mode.option), file});
        BatchRun run;
        run.ended = program.waitForFinished(waitMs);
        if (!run.ended) {
            program.kill();
            program.waitForFinished();
        }
        run.output = QString::fromLocal8Bit(program.readAllStandardOutput()).simplified();
        run.errors = QString::fromLocal8Bit(program.readAllStandardError()).simplified();
        if (!run.ended)
            return run;
        run.exitCode = program.exitCode();
        run.crashReports = CrashReports(cache);
        return run;
    }
    // A copy of the sample at path that publishes its foods and recipes.
    void MakePublishingCopy(const QString& path)
    {
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(sample, path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        auto db = DAODBEngine::OpenDatabase(path, false, false, false, true, true);
        db->Execute(QStringLiteral("UPDATE Folders SET IsPublished = True WHERE Name IN ('Foods', 'Recipes')"));
        db->CloseDB();
    }
    void ExpectRefused(const Mode& mode, const QString& file, const QString& reason)
    {
        SCOPED_TRACE(mode.option);
        const QByteArray before = Digest(file);
        const BatchRun run = RunProgram(mode, file);
        EXPECT_EQ(run.exitCode, 1) << run.Told();
        EXPECT_TRUE(run.errors.contains(QLatin1String(mode.told) + QStringLiteral(": ") + reason)) << run.Told();
        EXPECT_FALSE(run.errors.contains(QStringLiteral("could not recover"))) << run.Told();
        EXPECT_EQ(run.crashReports, QStringList());
        EXPECT_EQ(Digest(file), before);
    }
};

// An older file asks before it is upgraded, and nobody answers in a run:
// the publishing run refuses it before anything is asked, naming the run
// that upgrades it, and the file stays as it was.
TEST_F(BatchModeRefusalTest, AnOlderFileIsRefusedByThePublishingRunWithTheRunThatUpgradesIt)
{
    const QString old = TestSupport::NewOldFoodDatabase(1, QStringLiteral("batch-older"));
    const Mode publish{"-run:pli", "RUN:PLI"};
    ExpectRefused(publish, old,
                  QStringLiteral("the database ") + old + QStringLiteral(" was created by an earlier version of Kalorvane "
                                                                          "(version 1) and is upgraded first with "
                                                                          "-updateschema."));
    const BatchRun run = RunProgram(publish, old);
    EXPECT_FALSE((run.output + run.errors).contains(QStringLiteral("Upgrade now?"))) << run.Told();
}

// A later version's file is refused by each run as the open refuses it,
// before anything is asked, and the file keeps its bytes.
TEST_F(BatchModeRefusalTest, ALaterVersionsFileIsRefusedByEveryRunBeforeAnythingIsAsked)
{
    const QString later = TestSupport::NewLaterVersionDatabase(TestSupport::kLaterVersions[0], QStringLiteral("batch-later"));
    for (const Mode& mode : kModes) {
        ExpectRefused(mode, later, QStringLiteral("the database ") + later + QStringLiteral(" could not be opened."));
        const BatchRun run = RunProgram(mode, later);
        EXPECT_TRUE(run.errors.contains(QStringLiteral("was created by a more recent version of Kalorvane."))) << run.Told();
        EXPECT_FALSE((run.output + run.errors).contains(QLatin1Char('?'))) << "nothing is asked: " << run.Told();
    }
}

// The program's own window, started on a copy of the sample as a user
// starts it, has the file open but holds nothing on it while it waits for
// its user: each batch run does its work beside it (ends with 0), and the
// window goes on running.
TEST_F(BatchModeRefusalTest, ADatabaseAWindowOfTheProgramHasOpenIsSharedWithTheBatchRuns)
{
    const QString shown = TestSupport::TempFolder() + QStringLiteral("/shown/Shown.kvb");
    QDir().mkpath(QFileInfo(shown).absolutePath());
    ASSERT_NO_FATAL_FAILURE(MakePublishingCopy(shown));
    QProcess windowProgram;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString cache = TestSupport::TempFolder() + QStringLiteral("/shown-cache");
    QDir(cache).removeRecursively();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), TestSupport::TempFolder() + QStringLiteral("/shown-config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), cache);
    windowProgram.setProcessEnvironment(environment);
    // Its log tells when its window lists the documents: the batch runs
    // start from then on, however long the start takes on a busy machine.
    windowProgram.start(QStringLiteral(KV_BINARY_DIR "/kalorvane"), {QStringLiteral("-log"), shown});
    ASSERT_TRUE(windowProgram.waitForStarted());
    const bool listed = QTest::qWaitFor([&] { return HasListedItsDocuments(LogIn(cache)); }, 60000);
    if (listed) {
        EXPECT_FALSE(DAODBEngine::IsFileInUse(shown)) << "the idle window holds the file";
        for (const Mode& mode : kModes) {
            SCOPED_TRACE(mode.option);
            const BatchRun run = RunProgram(mode, shown);
            EXPECT_EQ(run.exitCode, 0) << run.Told();
            EXPECT_EQ(run.crashReports, QStringList());
        }
        EXPECT_EQ(QDir(QFileInfo(shown).absolutePath()).entryList({QStringLiteral("*.KVS")}, QDir::Files),
                  QStringList{QStringLiteral("Shown.KVS")});
        EXPECT_EQ(windowProgram.state(), QProcess::Running) << "the window ended beside the runs";
    }
    windowProgram.kill();
    windowProgram.waitForFinished();
    ASSERT_TRUE(listed) << "the window never listed the documents";
}

// "-run:pli" five times while another program commits a row every 3 ms,
// started before each run: every run waits the commits out and publishes
// (ends with 0, the labelling file made), and the other program commits
// before, while (waiting out the run's hold) and after each run, meeting
// no error.
TEST_F(BatchModeRefusalTest, APublishingRunBesideAWriterPublishesEveryTime)
{
    const QString folder = TestSupport::TempFolder() + QStringLiteral("/pli-beside-writer");
    const QString path = folder + QStringLiteral("/Pantry.kvb");
    int published = 0;
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE("run " + std::to_string(n));
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        ASSERT_NO_FATAL_FAILURE(MakePublishingCopy(path));
        TestSupport::CommittingWriter writer(path, 3, 60000);
        ASSERT_TRUE(QTest::qWaitFor([&writer] { return writer.Commits() > 20; }, 10000));
        const int before = writer.Commits();
        const BatchRun run = RunProgram(kModes[0], path);
        const int during = writer.Commits() - before;
        const int after = writer.Commits();
        EXPECT_TRUE(QTest::qWaitFor([&] { return writer.Commits() > after + 20; }, 10000));
        writer.Stop();
        std::fprintf(stderr, "run %d: exit %d; writer commits before %d, during %d, after %d\n", n, run.exitCode, before,
                     during, writer.Commits() - after);
        EXPECT_EQ(run.exitCode, 0) << run.Told();
        if (run.exitCode == 0 &&
            QDir(folder).entryList({QStringLiteral("*.KVS")}, QDir::Files) == QStringList{QStringLiteral("Pantry.KVS")})
            ++published;
        EXPECT_EQ(writer.Failures(), QString());
        EXPECT_EQ(run.crashReports, QStringList());
    }
    EXPECT_EQ(published, 5);
}

TEST_F(BatchModeRefusalTest, ADatabaseAnotherProgramHoldsIsInUseByAnotherProgram)
{
    // A copy the window does not have open, held by the sqlite3 program in
    // a transaction of its own.
    const QString held = TestSupport::TempFolder() + QStringLiteral("/held/Held.kvb");
    QDir().mkpath(QFileInfo(held).absolutePath());
    QFile::remove(held);
    ASSERT_TRUE(QFile::copy(sample, held));
    QProcess holder;
    holder.start(QStringLiteral("sqlite3"), {held});
    ASSERT_TRUE(holder.waitForStarted());
    holder.write("BEGIN IMMEDIATE;\nSELECT 'held';\n");
    ASSERT_TRUE(QTest::qWaitFor([&holder] { return holder.readAllStandardOutput().contains("held"); }, 10000));
    for (const Mode& mode : kModes)
        ExpectRefused(mode, held,
                      QStringLiteral("The database ") + held +
                          QStringLiteral(" is in use by another program: close it there and try again. It was not "
                                         "changed."));
    holder.write("ROLLBACK;\n.quit\n");
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(TestSupport::TimeLimitMs(10000)));
    // Let go, the same file is the batch mode's again.
    const BatchRun run = RunProgram(kModes[1], held);
    EXPECT_EQ(run.exitCode, 0) << run.Told();
}

// "-run:pli" of a copy of the sample that publishes its foods and recipes,
// while another program takes the file for itself for half a second at a
// random instant of the run, twenty times: every run ends with 0 (published)
// or 1 ("in use by another program", the folder as it was), never on a
// signal or with a crash report. The run holds the file from its start, so
// a lock taken after that waits for it.
TEST_F(BatchModeRefusalTest, ALockTakenAtAnyInstantOfAPublishingEndsItWithZeroOrOne)
{
    const QString folder = TestSupport::TempFolder() + QStringLiteral("/locked-at-random");
    const QString start = TestSupport::TempFolder() + QStringLiteral("/locked-at-random-start.kvb");
    const QString path = folder + QStringLiteral("/Pantry.kvb");
    ASSERT_NO_FATAL_FAILURE(MakePublishingCopy(start));
    const auto runOnce = [&](double lockAfter, bool& lockTaken) {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        EXPECT_TRUE(QFile::copy(start, path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), folder + QStringLiteral("/cache"));
        environment.insert(QStringLiteral("XDG_DATA_DIRS"), folder + QStringLiteral("/machine"));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::SeparateChannels);
        QElapsedTimer clock;
        program.start(QStringLiteral(KV_BINARY_DIR "/kalorvane"), {QStringLiteral("-run:pli"), path});
        clock.start();
        EXPECT_TRUE(program.waitForStarted());
        lockTaken = false;
        if (lockAfter >= 0) {
            // Another program's instant, not this test's wait for the run.
            std::this_thread::sleep_for(std::chrono::microseconds(static_cast<qint64>(lockAfter * 1e6)));
            sqlite3* other = nullptr;
            if (sqlite3_open(QFile::encodeName(path).constData(), &other) == SQLITE_OK &&
                sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK) {
                lockTaken = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            }
            sqlite3_close(other);
        }
        EXPECT_TRUE(program.waitForFinished(TestSupport::TimeLimitMs(120000)));
        BatchRun run;
        run.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
        run.errors = QString::fromLocal8Bit(program.readAllStandardError()).simplified();
        run.crashReports = CrashReports(folder + QStringLiteral("/cache"));
        return std::make_pair(run, clock.elapsed());
    };
    bool unused = false;
    const auto [unlocked, took] = runOnce(-1, unused);
    ASSERT_EQ(unlocked.exitCode, 0) << unlocked.errors.toStdString();
    const QByteArray before = Digest(start);
    std::mt19937 random(172);
    // Instants from the start to the end of an unlocked run, within its first second.
    std::uniform_real_distribution<double> instant(0.0, qMin(1.0, 1.5 * double(took) / 1000.0));
    int refused = 0;
    for (int n = 1; n <= 20; ++n) {
        const double after = instant(random);
        SCOPED_TRACE("run " + std::to_string(n) + ", locked after " + std::to_string(after) + " s");
        bool lockTaken = false;
        const BatchRun run = runOnce(after, lockTaken).first;
        EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 1) << run.exitCode << ": " << run.errors.toStdString();
        EXPECT_EQ(run.crashReports, QStringList());
        EXPECT_FALSE(run.errors.contains(QStringLiteral("could not recover"))) << run.errors.toStdString();
        if (run.exitCode == 1) {
            ++refused;
            EXPECT_TRUE(run.errors.contains(QStringLiteral("RUN:PLI: The database ") + path +
                                            QStringLiteral(" is in use by another program: close it there and try "
                                                           "again. It was not changed.")))
                << run.errors.toStdString();
            EXPECT_EQ(Digest(path), before) << "nothing half-written";
            EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.KVS")}, QDir::Files), QStringList());
        } else if (run.exitCode == 0) {
            EXPECT_TRUE(run.errors.isEmpty() || !run.errors.contains(QStringLiteral("in use"))) << run.errors.toStdString();
            EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.KVS")}, QDir::Files), QStringList{QStringLiteral("Pantry.KVS")});
        }
    }
    std::fprintf(stderr, "%d of 20 runs met the lock first and were refused\n", refused);
}

// The exclusive locks process pid holds on the file's inode now, from
// /proc/locks: how many lines name a write lock over the engine's shared
// bytes (from 2^30 + 2), which is the engine's exclusive lock and what a run
// that keeps the file to itself holds from its start to its end.
int ExclusiveLocksHeldBy(qint64 pid, ino_t inode)
{
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return -1;
    int held = 0;
    const QByteArray suffix = ':' + QByteArray::number(qulonglong(inode));
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // "1: POSIX ADVISORY WRITE <pid> <major>:<minor>:<inode> <start> <end>"
        if (fields.size() >= 7 && fields[1] == "POSIX" && fields[3] == "WRITE" &&
            fields[4] == QByteArray::number(pid) && fields[5].endsWith(suffix) && fields[6] == "1073741826")
            ++held;
    }
    return held;
}

// "-run:pli" of a copy that publishes its foods and recipes while another
// program starts writing (a row every 3 ms) at one of 40 seeded instants of
// the run: from the moment the run holds the file it keeps its lock until it
// lets go at its end (polled in /proc/locks: held, then gone, never held
// again), the other program meets no error (it waits, as it does for any
// writer), the file stays whole, and no journal is left beside it after the
// run and after the next open.
TEST_F(BatchModeRefusalTest, APublishingRunKeepsItsLockFromStartToEndBesideAWriter)
{
    if (!QFile::exists(QStringLiteral("/proc/locks")))
        GTEST_SKIP() << "no /proc/locks";
    const QString folder = TestSupport::TempFolder() + QStringLiteral("/pli-lock-holder");
    const QString start = TestSupport::TempFolder() + QStringLiteral("/pli-lock-holder-start.kvb");
    const QString path = folder + QStringLiteral("/Pantry.kvb");
    ASSERT_NO_FATAL_FAILURE(MakePublishingCopy(start));
    std::mt19937 random(184);
    // Instants inside a run, which takes about a tenth of a second here.
    std::uniform_real_distribution<double> instant(0.0, 0.1);
    for (int n = 1; n <= 40; ++n) {
        const double after = instant(random);
        SCOPED_TRACE("run " + std::to_string(n) + ", the writer starts after " + std::to_string(after) + " s");
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        ASSERT_TRUE(QFile::copy(start, path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), folder + QStringLiteral("/cache"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(KV_BINARY_DIR "/kalorvane"), {QStringLiteral("-run:pli"), path});
        ASSERT_TRUE(program.waitForStarted());
        const qint64 pid = program.processId();
        QElapsedTimer clock;
        clock.start();
        std::unique_ptr<TestSupport::CommittingWriter> writer;
        // Held (a write lock seen), let go, held again: the lock was dropped
        // in the middle of the run.
        enum { Before, Holding, LetGo } state = Before;
        bool droppedMidRun = false;
        bool writerBeforeHold = false;
        int missed = 0;
        while (program.state() != QProcess::NotRunning && clock.elapsed() < 120000) {
            if (!writer && clock.elapsed() >= after * 1000) {
                writer = std::make_unique<TestSupport::CommittingWriter>(path, 3, 60000);
                writerBeforeHold = state == Before;
            }
            // /proc/locks is read while other locks come and go, which may
            // leave a line out: a lock is gone when three reads miss it.
            const int locks = ExclusiveLocksHeldBy(pid, info.st_ino);
            missed = locks == 0 ? missed + 1 : 0;
            if (locks > 0 && state == LetGo)
                droppedMidRun = true;
            if (locks > 0 && state == Before)
                state = Holding;
            else if (missed >= 3 && state == Holding)
                state = LetGo;
            program.waitForFinished(1);
        }
        ASSERT_EQ(program.state(), QProcess::NotRunning) << "the run did not end";
        if (!writer)
            writer = std::make_unique<TestSupport::CommittingWriter>(path);
        ASSERT_TRUE(QTest::qWaitFor([&writer] { return writer->Commits() > 3; }, 10000));
        writer->Stop();
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError()).simplified();
        // A writer that got in before the run's hold makes the run refuse,
        // saying so; once the run holds the file, it publishes.
        if (writerBeforeHold && program.exitCode() == 1) {
            EXPECT_TRUE(errors.contains(QStringLiteral("is in use by another program"))) << errors.toStdString();
        } else {
            EXPECT_EQ(program.exitCode(), 0) << errors.toStdString();
            EXPECT_FALSE(droppedMidRun) << "the run let go of its lock and took it again";
        }
        EXPECT_EQ(writer->Failures(), QString()) << "the other program met an error";
        EXPECT_EQ(TestSupport::SqliteCli(path, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-journal"))) << "a journal was left after the run";
        EXPECT_EQ(CrashReports(folder + QStringLiteral("/cache")), QStringList());
    }
    // The next open leaves none either.
    DBClass db;
    ASSERT_TRUE(db.OpenDB2(path));
    db.CloseDB();
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-journal")));
}

TEST_F(BatchModeRefusalTest, AFolderNamedLikeADatabaseIsAFolder)
{
    const QString folder = TestSupport::TempFolder() + QStringLiteral("/folder-named/x.kvb");
    QDir().mkpath(folder);
    for (const Mode& mode : kModes) {
        SCOPED_TRACE(mode.option);
        const BatchRun run = RunProgram(mode, folder);
        EXPECT_EQ(run.exitCode, 1) << run.Told();
        EXPECT_TRUE(run.errors.contains(QLatin1String(mode.told) + QStringLiteral(": ") + folder +
                                        QStringLiteral(" is a folder, not a database file.")))
            << run.Told();
        EXPECT_EQ(run.crashReports, QStringList());
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }
}

TEST_F(BatchModeRefusalTest, AFileWithoutReadPermissionCannotBeRead)
{
    const QString locked = TestSupport::TempFolder() + QStringLiteral("/unreadable/Private.kvb");
    QDir().mkpath(QFileInfo(locked).absolutePath());
    QFile::remove(locked);
    ASSERT_TRUE(QFile::copy(sample, locked));
    QFile::setPermissions(locked, QFile::WriteOwner);
    if (QFile(locked).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "the tests run with rights that read any file";
    for (const Mode& mode : kModes) {
        SCOPED_TRACE(mode.option);
        const BatchRun run = RunProgram(mode, locked);
        EXPECT_EQ(run.exitCode, 1) << run.Told();
        EXPECT_TRUE(run.errors.contains(QLatin1String(mode.told) + QStringLiteral(": the database ") + locked +
                                        QStringLiteral(" cannot be read (")))
            << run.Told();
        EXPECT_FALSE(run.errors.contains(QStringLiteral("not a Kalorvane database"))) << run.Told();
    }
}

// A named pipe named like a database is never opened (that would wait for a
// writer that never comes): each mode ends at once with 1 and says what the
// path is. The wait is bounded only so that a run that hangs fails.
TEST_F(BatchModeRefusalTest, ANamedPipeNamedLikeADatabaseIsNoDatabaseFile)
{
    const QString pipe = TestSupport::TempFolder() + QStringLiteral("/pipe-named/x.kvb");
    QDir().mkpath(QFileInfo(pipe).absolutePath());
    QFile::remove(pipe);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const Mode& mode : kModes) {
        SCOPED_TRACE(mode.option);
        const BatchRun run = RunProgram(mode, pipe, 10000);
        EXPECT_EQ(run.exitCode, 1) << "a run that waits on the pipe is killed and gives -1";
        EXPECT_TRUE(run.errors.contains(QLatin1String(mode.told) + QStringLiteral(": ") + pipe +
                                        QStringLiteral(" is a named pipe, not a database file.")))
            << run.Told();
        EXPECT_EQ(run.crashReports, QStringList());
        EXPECT_EQ(QDir(QFileInfo(pipe).absolutePath()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("x.kvb")});
    }
}

// A copy of the sample that its user may only read (mode 0444): publishing
// stores its revision in the database, so "-run:pli" refuses it, by name and
// reason, with 1 and no crash report; the file stays as it was.
TEST_F(BatchModeRefusalTest, AReadOnlyDatabaseIsNotPublished)
{
    const QString shared = TestSupport::TempFolder() + QStringLiteral("/read-only-publish/Shared.kvb");
    QDir().mkpath(QFileInfo(shared).absolutePath());
    QFile::remove(shared);
    ASSERT_TRUE(QFile::copy(sample, shared));
    ASSERT_TRUE(QFile::setPermissions(shared, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    ExpectRefused(kModes[0], shared,
                  QStringLiteral("The database ") + shared +
                      QStringLiteral(" is read-only: its file allows no changes. It was not published."));
    EXPECT_EQ(QDir(QFileInfo(shared).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Shared.kvb")});
}

// "kalorvane x.kvb" where x.kvb is a folder or a named pipe: no database is
// made there and nothing opens it; the start-up says what it is and offers
// the start window.
TEST_F(BatchModeRefusalTest, AFolderOrANamedPipeNamedOnTheCommandLineIsNoDatabaseToMake)
{
    window.reset();
    struct Case {
        const char* subfolder;
        bool pipe;
        const char* kind;
    };
    for (const Case& c : {Case{"folder-started", false, "a folder"}, Case{"pipe-started", true, "a named pipe"}}) {
        SCOPED_TRACE(c.kind);
        const QString path = TestSupport::TempFolder() + QLatin1Char('/') + QLatin1String(c.subfolder) +
                             QStringLiteral("/x.kvb");
        QDir().mkpath(c.pipe ? QFileInfo(path).absolutePath() : path);
        if (c.pipe) {
            QFile::remove(path);
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }
        MainModule::ReadCommandLine(QStringLiteral("/opt/kv/kalorvane"), {path});
        messages.Clear();
        bool offered = false;
        TestSupport::WhenShown<StartKalorvane2>([&offered](StartKalorvane2& start) {
            offered = true;
            start.reject();
        });
        MainModule::LoadKalorvane(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        EXPECT_TRUE(offered) << "the start window comes instead";
        ASSERT_GE(messages.Count(), 1);
        EXPECT_TRUE(TestSupport::Unwrapped(messages.Messages().front().text).simplified().startsWith(
            path + QStringLiteral(" is ") + QLatin1String(c.kind) + QStringLiteral(", not a database file.")))
            << messages.Messages().front().text.toStdString();
        if (c.pipe)
            EXPECT_EQ(QDir(QFileInfo(path).absolutePath())
                          .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                      QStringList{QStringLiteral("x.kvb")});
        else
            EXPECT_EQ(QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }
}


// Every kind of file a user can give, to each batch mode: one sentence on
// standard error that names the file, the run's code (1 for a file it
// cannot use), no crash report, and the file's bytes as they were but for
// the upgrade "-updateschema" is asked for. Placeholders in the texts: %1
// the file's path.
TEST_F(BatchModeRefusalTest, EveryKindOfFileIsToldInASentenceByEachRun)
{
    struct Expected {
        int exitCode;
        const char* told;
        bool changed = false;
    };
    struct Case {
        const char* kind;
        Expected publish;
        Expected update;
    };
    const Expected refusedNotOurs{1, "The file %1 is not a Kalorvane database. It was not changed."};
    const Expected notValid{1, "The file %1 does not appear to be a valid Kalorvane database or is corrupt. It was "
                               "not changed."};
    const Expected noRow{1, "The database %1 is damaged: its Properties table has no row, so its version cannot be "
                            "read. It was not changed."};
    const Expected noVersion{1, "The database %1 is damaged: its Properties row holds no valid version number. It "
                                "was not changed."};
    const Expected untyped{1, "The database %1 is damaged: its Properties field StatusId is not of the type this "
                              "program stores there. It was not changed."};
    // The sentences the window's open tells the same files in.
    const Expected damaged{1, "The database %1 is damaged: part of the file cannot be read. It was not changed."};
    const Expected inUse{1, "The database %1 is in use by another program: close it there and try again. It was "
                            "not changed."};
    const Case cases[] = {
        {"zero length", refusedNotOurs, refusedNotOurs},
        {"text", refusedNotOurs, refusedNotOurs},
        {"another program's SQLite file", notValid, notValid},
        {"empty SQLite file", notValid, notValid},
        {"no Properties row", noRow, noRow},
        {"Null DBVersion", noVersion, noVersion},
        {"Properties made again without types", untyped, untyped},
        // A file without a kind is given one by the open, as the upgrade
        // gives one; the sample publishes nothing. The kind given is the
        // labelling one, whose version the file is below: the run that gave
        // it says so rather than call the file up to date.
        {"Null StatusID",
         {2, "%1 was not published.", true},
         {1,
          "the database %1 is at version 19 and was not upgraded to version 20, the version of its kind; run "
          "-updateschema again to upgrade it.",
          true}},
        {"later version", {1, "the database %1 could not be opened."}, {1, "the database %1 could not be opened."}},
        {"version 1",
         {1, "the database %1 was created by an earlier version of Kalorvane (version 1) and is upgraded first"},
         {0, "the database %1 was upgraded from version 1 to version 19", true}},
        {"damaged page", damaged, damaged},
        {"damaged row", damaged, damaged},
        {"truncated", damaged, damaged},
        {"mode 0444",
         {1, "The database %1 is read-only: its file allows no changes. It was not published."},
         {0, "the database %1 is up to date."}},
        {"held by another program", inUse, inUse},
        {"held exclusively by another program", inUse, inUse},
    };
    const QString folder = TestSupport::TempFolder() + QStringLiteral("/every-kind");
    QDir().mkpath(folder);
    for (const Case& c : cases) {
        const TestSupport::UserFileKind& kind = TestSupport::UserFileKindNamed(c.kind);
        for (const auto& [mode, expected] : {std::pair{kModes[0], c.publish}, std::pair{kModes[1], c.update}}) {
            SCOPED_TRACE(std::string(c.kind) + ", " + mode.option);
            const QString path = folder + QStringLiteral("/Given.kvb");
            std::unique_ptr<TestSupport::OtherProgram> holder;
            ASSERT_NO_FATAL_FAILURE(TestSupport::MakeKindAt(kind, path, holder));
            const QByteArray before = TestSupport::FileMd5(path);
            const BatchRun run = RunProgram(mode, path);
            holder.reset();
            EXPECT_EQ(run.exitCode, expected.exitCode) << run.Told();
            const QString told = QLatin1String(mode.told) + QStringLiteral(": ") + QString::fromUtf8(expected.told).arg(path);
            EXPECT_TRUE(run.errors.contains(told) || run.output.contains(told)) << told.toStdString() << "\n" << run.Told();
            EXPECT_EQ(run.crashReports, QStringList());
            EXPECT_FALSE((run.errors + run.output).contains(QStringLiteral("fatal"), Qt::CaseInsensitive)) << run.Told();
            EXPECT_EQ(TestSupport::FileMd5(path) != before, expected.changed);
        }
    }
}

// A publishing run beside a file of its data source's name that is no data
// source (a text file the user keeps there): the file keeps its bytes, the
// run says why it published nothing and ends with 2; once the file is gone
// the run publishes, and neither run leaves a journal beside the database.
TEST_F(BatchModeRefusalTest, APublishingRunKeepsAForeignFileOfItsDataSourcesName)
{
    const QString folder = TestSupport::TempFolder() + QStringLiteral("/foreign-kvs");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/ex.kvb");
    ASSERT_NO_FATAL_FAILURE(MakePublishingCopy(path));
    const QString foreign = folder + QStringLiteral("/ex.KVS");
    {
        QFile text(foreign);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("my notes on the export\n");
    }
    const BatchRun refused = RunProgram(kModes[0], path);
    EXPECT_EQ(refused.exitCode, 2) << refused.Told();
    const QString told = QStringLiteral("The file ") + foreign + QStringLiteral(" is not a data source of ") +
                         GlobalX::GetAppTitle() + QStringLiteral(": it was kept, and ex was not published.");
    EXPECT_TRUE(refused.errors.contains(told)) << refused.Told();
    EXPECT_FALSE((refused.errors + refused.output).contains(QStringLiteral("successfully published"))) << refused.Told();
    EXPECT_EQ(TestSupport::FileBytes(foreign), QByteArray("my notes on the export\n"));
    EXPECT_EQ(refused.crashReports, QStringList());
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-journal")));

    ASSERT_TRUE(QFile::remove(foreign));
    const BatchRun published = RunProgram(kModes[0], path);
    EXPECT_EQ(published.exitCode, 0) << published.Told();
    EXPECT_TRUE(published.output.contains(QStringLiteral("RUN:PLI: ") + path +
                                          QStringLiteral(" was published as a data source.")))
        << published.Told();
    EXPECT_TRUE(TestSupport::FileBytes(foreign).size() > 0);
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*journal*"), QStringLiteral("*-wal")}, QDir::Files), QStringList())
        << "a clean run leaves nothing beside the database";
}

// A copy of the sample without its kind: the first run gives it the
// labelling kind, says it is below that kind's version and ends with 1; the
// second upgrades it as it says, and only the third finds it up to date.
TEST_F(BatchModeRefusalTest, AFileGivenItsKindByTheRunIsUpToDateOnlyOnceUpgraded)
{
    const QString path = TestSupport::TempFolder() + QStringLiteral("/kindless/Kindless.kvb");
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(sample, path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_EQ(TestSupport::SqliteCliChange(path, QStringLiteral("UPDATE Properties SET StatusID = NULL;")), QString());
    const Mode& update = kModes[1];
    const struct {
        int exitCode;
        QString told;
        const char* stored;  // DBVersion|StatusID after the run
    } runs[] = {
        {1,
         QStringLiteral("UPDATESCHEMA: the database %1 is at version 19 and was not upgraded to version 20, the "
                        "version of its kind; run -updateschema again to upgrade it.")
             .arg(path),
         "19|3"},
        {0, QStringLiteral("UPDATESCHEMA: the database %1 was upgraded from version 19 to version 20").arg(path), "20|3"},
        {0, QStringLiteral("UPDATESCHEMA: the database %1 is up to date.").arg(path), "20|3"},
    };
    for (const auto& expected : runs) {
        SCOPED_TRACE(expected.told.toStdString());
        const BatchRun run = RunProgram(update, path);
        EXPECT_EQ(run.exitCode, expected.exitCode) << run.Told();
        EXPECT_TRUE((run.errors + QLatin1Char(' ') + run.output).contains(expected.told)) << run.Told();
        EXPECT_FALSE((run.errors + run.output).contains(QStringLiteral("up to date")) && expected.exitCode != 0);
        EXPECT_EQ(TestSupport::SqliteCli(path, QStringLiteral("SELECT DBVersion || '|' || StatusID FROM Properties;")).trimmed(),
                  QString::fromLatin1(expected.stored));
    }
}

// Version values no file of the program ever held, written into a copy of
// the sample by another program: each is damage, told by both runs in a
// sentence, exit 1, the file as it was. (A version above the program's is a
// later version's file, which the runs refuse as the open does.)
TEST_F(BatchModeRefusalTest, AVersionNoFileEverHeldIsDamageToEveryRun)
{
    const QString path = TestSupport::TempFolder() + QStringLiteral("/odd-versions/Odd.kvb");
    QDir().mkpath(QFileInfo(path).absolutePath());
    for (const char* change : TestSupport::kOddVersionChanges) {
        for (const Mode& mode : kModes) {
            SCOPED_TRACE(std::string(change) + ", " + mode.option);
            ASSERT_NO_FATAL_FAILURE(TestSupport::ChangedSample(path, QLatin1String(change)));
            const QByteArray before = TestSupport::FileMd5(path);
            const BatchRun run = RunProgram(mode, path);
            EXPECT_EQ(run.exitCode, 1) << run.Told();
            EXPECT_TRUE(run.errors.contains(QLatin1String(mode.told) + QStringLiteral(": The database ") + path +
                                            QStringLiteral(" is damaged: its Properties row holds no valid version "
                                                           "number. It was not changed.")))
                << run.Told();
            EXPECT_EQ(run.crashReports, QStringList());
            EXPECT_EQ(TestSupport::FileMd5(path), before);
        }
    }
}

}  // namespace BatchModeRefusalTests
