#pragma once
// Another program on a database file, as users meet one on a share: the
// sqlite3 shell driven through its input (holding a write transaction as
// long as a test likes), and a writer committing a row every few
// milliseconds on a thread of its own with its own connection.

#include "support/TestEnvironment.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace TestSupport {

// The sqlite3 shell on the file.
class OtherProgram {
public:
    explicit OtherProgram(const QString& path)
    {
        m_shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), path});
        m_started = m_shell.waitForStarted(TimeLimitMs(5000));
    }
    ~OtherProgram()
    {
        m_shell.write("ROLLBACK;\n.quit\n");
        m_shell.closeWriteChannel();
        m_shell.waitForFinished(TimeLimitMs(5000));
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;
    bool Started() const { return m_started; }

    // Runs statements, then waits until the shell has done them.
    bool Run(const QByteArray& statements)
    {
        m_shell.write(statements + "\n.print done\n");
        QByteArray output;
        QElapsedTimer timer;
        timer.start();
        while (!output.contains("done") && timer.elapsed() < TimeLimitMs(5000))
            if (m_shell.waitForReadyRead(100))
                output += m_shell.readAllStandardOutput();
        return output.contains("done") && m_shell.readAllStandardError().isEmpty();
    }
    // Takes the lock a writer takes first and keeps it: "BEGIN IMMEDIATE".
    bool Hold() { return Run("BEGIN IMMEDIATE;"); }
    // Takes the file for itself, readers shut out too: "BEGIN EXCLUSIVE".
    bool HoldExclusively() { return Run("BEGIN EXCLUSIVE;"); }
    bool Release() { return Run("ROLLBACK;"); }

private:
    QProcess m_shell;
    bool m_started = false;
};

// A program that commits a row every few milliseconds into a table of its
// own ("OtherProgramTicks"), on a connection of its own that waits for the
// file (waitMs) as such programs do.
class CommittingWriter {
public:
    explicit CommittingWriter(const QString& path, int everyMs = 3, int waitMs = 5000)
    {
        m_thread = std::thread(
            [this, name = QFile::encodeName(path), everyMs, waitMs] { Write(name, everyMs, waitMs); });
    }
    ~CommittingWriter() { Stop(); }
    CommittingWriter(const CommittingWriter&) = delete;
    CommittingWriter& operator=(const CommittingWriter&) = delete;

    void Stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    int Commits() const { return m_commits; }
    // What the engine told the writer when a commit failed, "|"-joined.
    QString Failures() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_failures.join(QLatin1Char('|'));
    }

private:
    void Write(const QByteArray& path, int everyMs, int waitMs)
    {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            Fail(QStringLiteral("open: ") + QString::fromUtf8(sqlite3_errmsg(db)));
            sqlite3_close(db);
            return;
        }
        sqlite3_busy_timeout(db, waitMs);
        if (sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS OtherProgramTicks (Tick INTEGER)", nullptr, nullptr,
                         nullptr) != SQLITE_OK)
            Fail(QString::fromUtf8(sqlite3_errmsg(db)));
        while (!m_stop) {
            if (sqlite3_exec(db, "INSERT INTO OtherProgramTicks VALUES (1)", nullptr, nullptr, nullptr) == SQLITE_OK)
                ++m_commits;
            else
                Fail(QString::fromUtf8(sqlite3_errmsg(db)));
            std::this_thread::sleep_for(std::chrono::milliseconds(everyMs));
        }
        sqlite3_close(db);
    }
    void Fail(const QString& what)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_failures << what;
    }

    std::thread m_thread;
    std::atomic<bool> m_stop = false;
    std::atomic<int> m_commits = 0;
    mutable std::mutex m_mutex;
    QStringList m_failures;
};

}  // namespace TestSupport
