#pragma once

#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace TestSupport {

inline QString BusyTimeout() { return QStringLiteral(".timeout %1").arg(TimeLimitMs(30000)); }

// Until the tool ends, or false after that long. The test's event loop
// runs meanwhile, as the program's does while another program writes: a
// read the program left open for the end of its event is let go then, as
// it is between the user's steps. A program that could not come back to
// its loop would keep the tool's write waiting, and a third program's write
// waiting for it shuts every new reader out, the tool's too.
inline bool FinishedBesideTheEventLoop(QProcess& shell, int ms)
{
    if (!QCoreApplication::instance())
        return shell.waitForFinished(ms);
    QElapsedTimer waited;
    waited.start();
    while (shell.state() != QProcess::NotRunning) {
        if (waited.elapsed() > ms)
            return false;
        shell.waitForFinished(5);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// What the sqlite3 command-line tool prints for a query on the file, read
// only, as another program sees what reached the disk: rows on lines,
// columns joined by "|". A busy file is waited for (beside a program that
// commits every few milliseconds a reader can lose many tries in a row on
// a loaded machine), and the tool gets a minute; a failure comes back as
// "<sqlite3 failed: ...>".
inline QString SqliteCli(const QString& path, const QString& sql, const QStringList& options = {})
{
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), QStringList{QStringLiteral("-batch"), QStringLiteral("-readonly"),
                                                       QStringLiteral("-cmd"), BusyTimeout()} +
                                               options + QStringList{path, sql});
    if (!FinishedBesideTheEventLoop(shell, TestSupport::TimeLimitMs(60000)) || shell.exitCode() != 0)
        return QStringLiteral("<sqlite3 failed: ") + QString::fromUtf8(shell.readAllStandardError()) + QLatin1Char('>');
    return QString::fromUtf8(shell.readAllStandardOutput()).trimmed();
}

// The statements run on the file by the sqlite3 tool, as another program
// changes it; empty on success, else what the tool said.
inline QString SqliteCliChange(const QString& path, const QString& sql)
{
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), QStringList{QStringLiteral("-batch"), QStringLiteral("-cmd"), BusyTimeout(), path, sql});
    if (!FinishedBesideTheEventLoop(shell, TestSupport::TimeLimitMs(60000)))
        return QStringLiteral("sqlite3 did not finish");
    return shell.exitCode() == 0 ? QString() : QString::fromUtf8(shell.readAllStandardError());
}

}  // namespace TestSupport
