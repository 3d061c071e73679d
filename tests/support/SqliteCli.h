#pragma once

#include "support/TestEnvironment.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace TestSupport {

inline QString BusyTimeout() { return QStringLiteral(".timeout %1").arg(TimeLimitMs(30000)); }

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
    if (!shell.waitForFinished(TestSupport::TimeLimitMs(60000)) || shell.exitCode() != 0)
        return QStringLiteral("<sqlite3 failed: ") + QString::fromUtf8(shell.readAllStandardError()) + QLatin1Char('>');
    return QString::fromUtf8(shell.readAllStandardOutput()).trimmed();
}

// The statements run on the file by the sqlite3 tool, as another program
// changes it; empty on success, else what the tool said.
inline QString SqliteCliChange(const QString& path, const QString& sql)
{
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), QStringList{QStringLiteral("-batch"), QStringLiteral("-cmd"), BusyTimeout(), path, sql});
    if (!shell.waitForFinished(TestSupport::TimeLimitMs(60000)))
        return QStringLiteral("sqlite3 did not finish");
    return shell.exitCode() == 0 ? QString() : QString::fromUtf8(shell.readAllStandardError());
}

}  // namespace TestSupport
