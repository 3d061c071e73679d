/*
 * Runs the target program under kill points and turns what it leaves on disk into plain values
 * that tests can compare. RunTarget passes its orders through environment variables and reads back
 * a log of numbered changes; SpreadPoints, IsCommit and WindowPoints work on those numbers to
 * choose where the next runs are killed. DatabaseValue, DatabaseState and RolledBackBytes look at
 * a database through OpenCopy, so that rolling back a journal never alters the evidence. PutFolder
 * restores the start before a run, and OtherFiles finds what a run left over.
 */
#include "KillHarness.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>

namespace KillHarness {
namespace {

// A run that takes longer waits for a person, or loops; a sanitized build
// (KV_TEST_TIME_FACTOR) is given that many times as long.
int RunLimitMs()
{
    // An unset or unreadable variable gives 0, which the lower bound turns into 1: 60 seconds. A
    // factor of 5 gives 300.
    return 60000 * std::max(1, qEnvironmentVariableIntValue("KV_TEST_TIME_FACTOR"));
}

// Failures come back as text, not as a separate result, so a broken database simply compares
// unequal. Rows (1, a) and (2, b) give "1|a;2|b"; no rows give an empty string, and a NULL gives
// an empty value. An error in mid-query follows the rows already read.
QString QueryText(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        return QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db));
    QStringList rows;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        QStringList values;
        for (int c = 0; c < sqlite3_column_count(statement); ++c)
            values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)));
        rows << values.join(QLatin1Char('|'));
    }
    if (rc != SQLITE_DONE)
        rows << QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db));
    // sqlite3_close_v2 keeps a connection alive while a statement is unfinalized, and with it the
    // copy's files.
    sqlite3_finalize(statement);
    return rows.join(QLatin1Char(';'));
}

// The database at path copied with its journal into scratch and opened
// there, which rolls back what the journal holds; null with why in error.
sqlite3* OpenCopy(const QString& path, const QTemporaryDir& scratch, QString& error)
{
    // The copy keeps the file's name so that the engine finds its journal.
    const QString name = QFileInfo(path).fileName();
    const QString copy = scratch.filePath(name);
    if (!QFile::copy(path, copy)) {
        error = QStringLiteral("missing: ") + name;
        return nullptr;
    }
    // The journal must lie beside the copy before the engine first reads it; otherwise a
    // half-written transaction would pass for the file's content.
    for (const QString& suffix : {QStringLiteral("-journal"), QStringLiteral("-wal")})
        if (QFileInfo::exists(path + suffix))
            QFile::copy(path + suffix, copy + suffix);
    sqlite3* db = nullptr;
    // Rolling back writes to the file, so a read-only connection would not do. Without the create
    // flag a missing file is an error, not a new empty database.
    if (sqlite3_open_v2(copy.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        error = QStringLiteral("cannot open: ") + QString::fromUtf8(sqlite3_errmsg(db));
        // A failed open still hands out a connection that must be closed, after its message has
        // been read.
        sqlite3_close_v2(db);
        return nullptr;
    }
    return db;
}

}  // namespace

QString TargetPath() { return QStringLiteral(KV_BINARY_DIR "/kill_target"); }

Run RunTarget(const QStringList& arguments, const QString& folder, int killAt, QList<Change>* changes,
              const QMap<QString, QString>& extra)
{
    // Lives until the return, so the log is still there once the program has ended, however it
    // ended.
    QTemporaryDir scratch;
    const QString logFile = scratch.filePath(QStringLiteral("changes"));
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("KV_KILL_FOLDER"), QFileInfo(folder).absoluteFilePath());
    environment.insert(QStringLiteral("KV_KILL_AT"), QString::number(killAt));
    if (changes)
        environment.insert(QStringLiteral("KV_KILL_LOG"), logFile);
    // Inserted last, so a case's own value replaces an inherited one, such as TMPDIR.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        environment.insert(it.key(), it.value());
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(TargetPath(), arguments);
    Run run;
    // Also false when the program could not be started. On this path killed stays false and
    // exitCode -1, so a run stopped for its length is not taken for one killed at its change;
    // changes is left as it was.
    if (!program.waitForFinished(RunLimitMs())) {
        program.kill();
        program.waitForFinished();
        run.output = QStringLiteral("the run did not end: ") + QString::fromLocal8Bit(program.readAll());
        return run;
    }
    run.output = QString::fromLocal8Bit(program.readAll());
    // A program ended by a signal reports CrashExit, and its exit code then means nothing: look at
    // killed first.
    run.killed = program.exitStatus() == QProcess::CrashExit;
    run.exitCode = program.exitCode();
    if (changes) {
        changes->clear();
        QFile log(logFile);
        if (log.open(QIODevice::ReadOnly))
            for (const QByteArray& line : log.readAll().split('\n')) {
                const QList<QByteArray> parts = line.split(' ');
                // The path is cut from the line, not taken from parts, because it may hold spaces:
                // in "12 rename /t/Foods Backup 1.kvb" it starts at 2 + 6 + 2 = 10. The empty
                // piece after the last newline has too few parts and is skipped.
                if (parts.size() >= 3)
                    changes->append({parts[0].toInt(), QString::fromLatin1(parts[1]),
                                     QString::fromLocal8Bit(line.mid(parts[0].size() + parts[1].size() + 2))});
            }
    }
    return run;
}

// The first and last changes are both included: 100 changes and 5 points give 1, 25, 50, 75, 100.
QList<int> SpreadPoints(int changes, int count)
{
    QList<int> points;
    if (changes <= 0 || count <= 0)
        return points;
    for (int i = 0; i < count; ++i) {
        // A single point is the last change, which also avoids dividing by zero. The product is
        // taken in 64 bits so that a long run cannot overflow it.
        const int point = count == 1 ? changes : 1 + int((qint64(changes - 1) * i) / (count - 1));
        // Points never decrease, so comparing with the last one removes every duplicate: 3 changes
        // and 5 points give 1, 2, 3.
        if (points.isEmpty() || points.last() != point)
            points << point;
    }
    return points;
}

namespace {

// The write that zeroes a journal's header: right after its database's sync.
bool ZeroesJournalHeader(const QList<Change>& changes, qsizetype index)
{
    // Expects a path that ends in "-journal"; both calls in IsCommit see to that.
    const Change& change = changes[index];
    const QString database = change.path.chopped(int(QStringLiteral("-journal").size()));
    return change.call == QLatin1String("write") && index > 0 && changes[index - 1].call == QLatin1String("sync") &&
           changes[index - 1].path == database;
}

}  // namespace

bool IsCommit(const QList<Change>& changes, qsizetype index)
{
    const Change& change = changes[index];
    if (!change.path.endsWith(QLatin1String("-journal")))
        return false;
    // Counts a transaction once: after a sync of the database and a write to its journal, that
    // write is the commit and a later unlink is not.
    if (change.call != QLatin1String("unlink"))
        return ZeroesJournalHeader(changes, index);
    // A journal whose header was zeroed holds nothing: its removal when the
    // connection closes commits nothing.
    for (qsizetype i = index - 1; i >= 0; --i)
        if (changes[i].path == change.path && changes[i].call == QLatin1String("write"))
            return !ZeroesJournalHeader(changes, i);
    // No write to this journal comes earlier in the list, so its removal is what ends the
    // transaction.
    return true;
}

QList<int> WindowPoints(const QList<Change>& changes, int before, int after, int last)
{
    // Overlapping windows merge in the set, which has no order, hence the sort at the end. Windows
    // are clipped to the run: with 4 before and 4 after, a rename at change 10 of 12 gives 6 to
    // 12.
    QSet<int> points;
    const int count = static_cast<int>(changes.size());
    const auto take = [&](int from, int to) {
        for (int n = std::max(1, from); n <= std::min(count, to); ++n)
            points.insert(n);
    };
    // A connection that keeps its lock commits by zeroing its journal's
    // header, which a working copy does at every step: only the journals'
    // removals count here, or the windows would cover the whole run.
    for (const Change& change : changes)
        if (change.call == QLatin1String("rename") || change.call == QLatin1String("link") ||
            (change.call == QLatin1String("unlink") && change.path.endsWith(QLatin1String("-journal"))))
            take(change.number - before, change.number + after);
    take(count - last + 1, count);
    QList<int> sorted(points.begin(), points.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

QString DatabaseValue(const QString& path, const QString& query)
{
    QTemporaryDir scratch;
    QString error;
    sqlite3* db = OpenCopy(path, scratch, error);
    if (!db)
        return error;
    const QString value = QueryText(db, query);
    // Closed before scratch goes out of scope and deletes the files under the connection.
    sqlite3_close_v2(db);
    return value;
}

QString DatabaseState(const QString& path, const QStringList& queries)
{
    QTemporaryDir scratch;
    QString error;
    sqlite3* db = OpenCopy(path, scratch, error);
    if (!db)
        return error;
    QStringList lines;
    // Comes first because callers test the start of the state for "integrity: ok". On a damaged
    // file the lines hold the engine's messages instead.
    lines << QStringLiteral("integrity: ") + QueryText(db, QStringLiteral("PRAGMA integrity_check"));
    const QStringList tables =
        QueryText(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"))
            .split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& table : tables)
        lines << table + QStringLiteral(": ") +
                     QueryText(db, QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QString(table).replace(
                                                                                  QLatin1Char('"'), QStringLiteral("\"\""))));
    for (const QString& query : queries)
        lines << query + QStringLiteral(": ") + QueryText(db, query);
    sqlite3_close_v2(db);
    return lines.join(QLatin1Char('\n'));
}

QByteArray RolledBackBytes(const QString& path)
{
    QTemporaryDir scratch;
    QString error;
    sqlite3* db = OpenCopy(path, scratch, error);
    if (!db)
        return error.toUtf8();
    // The first read of the file rolls a hot journal back.
    QueryText(db, QStringLiteral("PRAGMA schema_version"));
    // The file is read only after the connection has let go of it, with the rollback written.
    sqlite3_close_v2(db);
    QFile copy(scratch.filePath(QFileInfo(path).fileName()));
    return copy.open(QIODevice::ReadOnly) ? copy.readAll() : QByteArray();
}

QStringList OtherFiles(const QString& folder, const QStringList& keep)
{
    QStringList others;
    const QDir root(folder);
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        // Patterns see the bare name, so a kept name is kept at any depth. Folders are not listed,
        // so an empty one does not count as left over.
        if (!QDir::match(keep, it.fileName()))
            others << root.relativeFilePath(it.filePath());
    }
    // The iterator promises no order; sorting makes lists comparable.
    others.sort();
    return others;
}

void PutFolder(const QString& folder, const QString& from)
{
    // Deleted before anything is read, so from must not lie inside folder.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QDir source(from);
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString copy = QDir(folder).filePath(source.relativeFilePath(it.filePath()));
        if (it.fileInfo().isDir()) {
            QDir().mkpath(copy);
            continue;
        }
        // Makes the copy independent of whether the iterator gives a folder before its files.
        QDir().mkpath(QFileInfo(copy).absolutePath());
        QFile::copy(it.filePath(), copy);
        // A copy takes over its source's permissions, and a read-only one would stop the run from
        // writing to it.
        QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
}

}  // namespace KillHarness
