#include "db/EngineConnection.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "core/WorkBeside.h"
#include "db/AccessFunctions.h"
#include "db/DAOWorkspace.h"
#include "db/EngineValues.h"
#include "db/StatementCounter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <sqlite3.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <optional>

namespace {

QHash<QString, std::weak_ptr<EngineConnection>>& SharedConnections()
{
    static QHash<QString, std::weak_ptr<EngineConnection>> connections;
    return connections;
}

int WaitOneMillisecond(void* milliseconds, int tries)
{
    if (tries >= static_cast<int>(reinterpret_cast<intptr_t>(milliseconds)))
        return 0;
    sqlite3_sleep(1);
    return 1;
}

bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// The kernel's id of the calling thread.
qint64 CurrentThreadId() { return static_cast<qint64>(::syscall(SYS_gettid)); }

// The bytes the thread of this process with the kernel's id has read
// through system calls, as the kernel counts them; -1 when it does not say.
qint64 BytesReadByThread(qint64 id)
{
    QFile io(QStringLiteral("/proc/self/task/%1/io").arg(id));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix("rchar:");
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith(prefix)) {
            bool ok = false;
            const qint64 read = line.mid(prefix.size()).trimmed().toLongLong(&ok);
            return ok ? read : -1;
        }
    return -1;
}

QString LevelName(int level) { return QStringLiteral("kvlevel%1").arg(level); }

QString QuotedSchema(const QString& schema)
{
    return QLatin1Char('"') + QString(schema).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// Gathers, while a statement is prepared, the schemas it would change.
int CollectWrittenSchemas(void* written, int action, const char*, const char*, const char* schema, const char*)
{
    switch (action) {
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VIEW:
    case SQLITE_ALTER_TABLE:
        if (schema)
            static_cast<QStringList*>(written)->append(QString::fromUtf8(schema));
        break;
    default:
        break;
    }
    return SQLITE_OK;
}

}  // namespace

EngineConnection::EngineConnection(sqlite3* db, QString path, QString key, bool exclusive, bool readOnly)
    : m_db(db), m_path(std::move(path)), m_key(std::move(key)), m_exclusive(exclusive), m_readOnly(readOnly)
{
}

EngineConnection::~EngineConnection()
{
    DAOWorkspace::Unregister(this);
    auto& shared = SharedConnections();
    const auto found = shared.find(m_key);
    if (found != shared.end() && found->expired())
        shared.erase(found);
    sqlite3_finalize(m_readHold);
    for (const KeptStatement& kept : m_kept)
        sqlite3_finalize(kept.stmt);
    sqlite3_finalize(m_schemaVersion);
    // An open transaction is rolled back by the close, as closing a Jet
    // database inside a transaction drops its changes.
    sqlite3_close_v2(m_db);
}

void EngineConnection::WaitForCommits(sqlite3* db, int milliseconds)
{
    sqlite3_busy_handler(db, WaitOneMillisecond, reinterpret_cast<void*>(static_cast<intptr_t>(milliseconds)));
}

int EngineConnection::WaitOutCommits(const std::function<int()>& attempt, int milliseconds)
{
    QElapsedTimer waited;
    waited.start();
    int rc = attempt();
    if (!IsBusy(rc) || waited.elapsed() >= milliseconds)
        return rc;
    // The wait is said at once, and the attempts go on beside the window,
    // which paints meanwhile what any window asks for (areas another
    // window uncovered included) and takes no input and no timer. Each
    // attempt is on a connection of its own that no other thread uses.
    const WorkBeside::Notice notice(QStringLiteral("Waiting for another program to finish with the database..."));
    WorkBeside::Run([&] {
        while (IsBusy(rc) && waited.elapsed() < milliseconds)
            rc = attempt();
    });
    return rc;
}

bool EngineConnection::IsOpenInProcess(const QString& path)
{
    const QFileInfo info(GlobalX::FileSystemPath(path));
    if (!info.exists())
        return false;
    const auto found = SharedConnections().constFind(info.canonicalFilePath());
    return found != SharedConnections().constEnd() && !found->expired();
}

bool EngineConnection::IsJetFile(const QString& path)
{
    // Only the header is read: a buffered read would fetch a block. A named
    // pipe is never opened, as that waits for a writer.
    if (!GlobalX::NonFileKind(path).isEmpty() || IsOpenInProcess(path))
        return false;
    QFile file(GlobalX::FileSystemPath(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray head = file.read(20);
    return head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB";
}

namespace {

// The file's path for the file system and its key among the shared
// connections; false with the error for a file that is not there.
bool LocateFile(const QString& path, QString& fsPath, QString& key, DaoErr::Mapped& error)
{
    fsPath = GlobalX::FileSystemPath(path);
    const QFileInfo info(fsPath);
    if (path.trimmed().isEmpty() || !info.exists() || info.isDir()) {
        error = {DaoErr::FileNotFound, DaoErr::Description(DaoErr::FileNotFound, path)};
        return false;
    }
    // Opening a named pipe would wait for a writer; a device is no database.
    if (const QString kind = GlobalX::NonFileKind(fsPath); !kind.isEmpty()) {
        error = {DaoErr::CannotOpenFile, GlobalX::NotAFileSentence(path, kind, QStringLiteral("database file"))};
        return false;
    }
    key = info.canonicalFilePath();
    return true;
}

// A new engine connection to the file; null with the error for an Access
// file or a file the engine does not open.
sqlite3* OpenHandle(const QString& path, const QString& fsPath, int flags, DaoErr::Mapped& error)
{
    if (EngineConnection::IsJetFile(fsPath)) {
        error = {DaoErr::NotRecognised,
                 DaoErr::Description(DaoErr::NotRecognised, path) +
                     QStringLiteral(" It is an Access database made by another program: import it instead.")};
        return nullptr;
    }
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(fsPath.toUtf8().constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        error = DaoErr::ForFile(DaoErr::FromConnection(db, rc), path);
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    // Another program's commit holds the file for a moment: a read waits it
    // out instead of taking the busy answer for a missing table or damage.
    EngineConnection::WaitForCommits(db, EngineConnection::kCommitWaitMs);
    return db;
}


// The number a pragma answers with (schema_version, data_version); -1 when
// it cannot be read.
qint64 PragmaNumber(sqlite3* db, const char* pragma)
{
    qint64 number = -1;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, pragma, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        number = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return number;
}

}  // namespace

std::shared_ptr<EngineConnection> EngineConnection::Open(const QString& path, bool exclusive, bool readOnly,
                                                         DaoErr::Mapped& error)
{
    DebugMod::Proc trace(2101101);
    error = {};
    QString fsPath;
    QString key;
    if (!LocateFile(path, fsPath, key, error))
        return nullptr;
    if (auto found = SharedConnections().value(key).lock(); found && (!found->m_readOnly || readOnly))
        return found;
    sqlite3* db = OpenHandle(path, fsPath, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, error);
    if (!db)
        return nullptr;
    std::shared_ptr<EngineConnection> connection(new EngineConnection(db, path, key, exclusive, readOnly));
    if (!AccessFunctions::Register(db)) {
        error = {DaoErr::ResourcesExceeded, DaoErr::Description(DaoErr::ResourcesExceeded)};
        return nullptr;
    }
    try {
        connection->Run(QStringLiteral("PRAGMA foreign_keys = ON"), DaoErr::SourceDatabase);
        if (exclusive && !readOnly) {
            // Take the lock now and keep it: nobody else opens the file. The
            // lock is asked for whole, from none: a read lock taken first
            // and kept would wait for another program's commit while that
            // commit waits for it, so a program that merely commits now and
            // then is waited out instead.
            const int rc = WaitOutCommits([db] { return sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr); });
            if (rc != SQLITE_OK)
                connection->RaiseLast(rc, DaoErr::SourceDatabase);
            connection->Run(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"), DaoErr::SourceDatabase);
            // Reading the schema proves the file is a database.
            connection->Run(QStringLiteral("SELECT count(*) FROM sqlite_master"), DaoErr::SourceDatabase);
            connection->Run(QStringLiteral("COMMIT"), DaoErr::SourceDatabase);
        } else {
            if (exclusive)
                connection->Run(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"), DaoErr::SourceDatabase);
            // Reading the schema proves the file is a database and not locked.
            connection->Run(QStringLiteral("SELECT count(*) FROM sqlite_master"), DaoErr::SourceDatabase);
        }
    } catch (const KvError& e) {
        error = DaoErr::ForFile({e.Number(), e.Description()}, path);
        return nullptr;
    }
    SharedConnections().insert(key, connection);
    DAOWorkspace::Register(connection.get());
    WER::ForgetDamagedFile(path);
    return connection;
}

std::shared_ptr<EngineConnection> EngineConnection::OpenForReading(const QString& path, DaoErr::Mapped& error)
{
    DebugMod::Proc trace(2101103);
    error = {};
    QString fsPath;
    QString key;
    if (!LocateFile(path, fsPath, key, error))
        return nullptr;
    if (auto found = SharedConnections().value(key).lock())
        return found;
    sqlite3* db = OpenHandle(path, fsPath, SQLITE_OPEN_READONLY, error);
    if (!db)
        return nullptr;
    return std::shared_ptr<EngineConnection>(new EngineConnection(db, path, key, false, true));
}

DaoErr::Mapped EngineConnection::CreateFile(const QString& path)
{
    DebugMod::Proc trace(2101102);
    const QString fsPath = GlobalX::FileSystemPath(path);
    if (QFileInfo::exists(fsPath))
        return {DaoErr::DatabaseExists, DaoErr::Description(DaoErr::DatabaseExists)};
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(fsPath.toUtf8().constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    DaoErr::Mapped result;
    if (rc == SQLITE_OK) {
        // Writing the header makes the file a database at once; the
        // application id marks it as one of ours ("KVDB").
        rc = sqlite3_exec(db, "PRAGMA application_id = 1263944770; PRAGMA user_version = 0;", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK)
        result = DaoErr::ForFile(DaoErr::FromConnection(db, rc), path);
    sqlite3_close_v2(db);
    if (result.number != 0)
        QFile::remove(fsPath);
    else
        // The engine's own mode for new files is narrower than the user's
        // umask may allow: a new database is made as the user makes files.
        QFile::setPermissions(fsPath, GlobalX::NewFilePermissions());
    return result;
}

sqlite3_stmt* EngineConnection::Prepare(const QString& sql, const QString& source)
{
    StatementCounter::Prepared(sql);
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const char* tail = nullptr;
    // Only while an attached file is known damaged are the schemas a
    // statement changes gathered: nothing more is written to that file.
    QStringList written;
    const bool watchWrites = !m_damagedAttached.isEmpty();
    if (watchWrites)
        sqlite3_set_authorizer(m_db, CollectWrittenSchemas, &written);
    const int rc = sqlite3_prepare_v3(m_db, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_PREPARE_PERSISTENT,
                                      &stmt, &tail);
    if (watchWrites)
        sqlite3_set_authorizer(m_db, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        RaiseLast(rc, source);
    }
    if (!stmt)
        DaoErr::Raise(DaoErr::SyntaxError, source, sql);
    if (m_damaged && !sqlite3_stmt_readonly(stmt)) {
        sqlite3_finalize(stmt);
        RefuseDamaged(source);
    }
    for (const QString& schema : std::as_const(written)) {
        const auto damaged = m_damagedAttached.constFind(schema);
        if (damaged != m_damagedAttached.cend()) {
            sqlite3_finalize(stmt);
            RefuseDamaged(source, *damaged);
        }
    }
    return stmt;
}

qint64 EngineConnection::KeptSchemaVersion()
{
    // What an attached file's tables are named may change with what is
    // attached: only statements of this file alone are kept.
    if (sqlite3_db_name(m_db, 2))
        return -1;
    if (!m_schemaVersion && sqlite3_prepare_v3(m_db, "PRAGMA main.schema_version", -1, SQLITE_PREPARE_PERSISTENT,
                                               &m_schemaVersion, nullptr) != SQLITE_OK) {
        sqlite3_finalize(m_schemaVersion);
        m_schemaVersion = nullptr;
        return -1;
    }
    const qint64 version =
        sqlite3_step(m_schemaVersion) == SQLITE_ROW ? sqlite3_column_int64(m_schemaVersion, 0) : qint64{-1};
    sqlite3_reset(m_schemaVersion);
    return version;
}

sqlite3_stmt* EngineConnection::PrepareKept(const QString& sql, const QString& source)
{
    // Another program's change of the schema reaches a kept statement only
    // at its first step, after its columns were read: the file's schema
    // version is read first.
    const qint64 schema = KeptSchemaVersion();
    sqlite3_stmt* stmt = nullptr;
    const auto found = std::find_if(m_kept.rbegin(), m_kept.rend(),
                                    [&sql](const KeptStatement& kept) { return kept.sql == sql; });
    if (found != m_kept.rend()) {
        const KeptStatement kept = *found;
        m_kept.erase(std::next(found).base());
        // A change of the schema by this connection expires it.
        if (schema >= 0 && kept.schema == schema && !sqlite3_expired(kept.stmt)) {
            stmt = kept.stmt;
            StatementCounter::Prepared(sql);
            // Prepared again by the engine from here on is told as for a new one.
            sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 1);
        } else {
            sqlite3_finalize(kept.stmt);
        }
    }
    if (!stmt)
        stmt = Prepare(sql, source);
    if (schema >= 0)
        m_handedOut.insert(stmt, schema);
    return stmt;
}

void EngineConnection::EndStatement(sqlite3_stmt* stmt)
{
    if (!stmt)
        return;
    const auto handed = m_handedOut.constFind(stmt);
    const qint64 schema = handed == m_handedOut.cend() ? -1 : *handed;
    if (handed != m_handedOut.cend())
        m_handedOut.erase(handed);
    // Prepared again while it ran: the schema changed under it.
    if (schema < 0 || !sqlite3_stmt_readonly(stmt) || sqlite3_expired(stmt) ||
        sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0) != 0 || sqlite3_db_name(m_db, 2)) {
        sqlite3_finalize(stmt);
        return;
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    QString sql = QString::fromUtf8(sqlite3_sql(stmt));
    const auto same = std::find_if(m_kept.begin(), m_kept.end(),
                                   [&sql](const KeptStatement& kept) { return kept.sql == sql; });
    if (same != m_kept.end()) {
        sqlite3_finalize(same->stmt);
        m_kept.erase(same);
    } else if (m_kept.size() >= kKeptStatements) {
        sqlite3_finalize(m_kept.front().stmt);
        m_kept.erase(m_kept.begin());
    }
    m_kept.push_back({std::move(sql), stmt, schema});
}

void EngineConnection::Run(const QString& sql, const QString& source, const QVariantList& values,
                           DaoErr::Context context)
{
    sqlite3_stmt* stmt = Prepare(sql, source);
    struct Finalizer {
        sqlite3_stmt* s;
        ~Finalizer() { sqlite3_finalize(s); }
    } finalizer{stmt};
    EngineValues::BindAll(stmt, values, source);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        RaiseLast(rc, source, context);
}

void EngineConnection::RefuseDamaged(const QString& source, const QString& path)
{
    DaoErr::RaiseText(DaoErr::NotRecognised, source,
                      DaoErr::Description(DaoErr::NotRecognised, path.isEmpty() ? m_path : path) +
                          QStringLiteral(" (the file is damaged: nothing more is written to it)"));
}

void EngineConnection::RaiseLast(int resultCode, const QString& source, DaoErr::Context context)
{
    // The engine's message is read before any check runs a statement of its own.
    const DaoErr::Mapped mapped = DaoErr::FromConnection(m_db, resultCode, context);
    const QString path = DaoErr::IsDamagedFile(mapped.number) ? TakeDamage() : m_path;
    const DaoErr::Mapped named = DaoErr::ForFile(mapped, path);
    DaoErr::RaiseText(named.number, source, named.description);
}

QString EngineConnection::TakeDamage()
{
    if (m_damaged)
        return m_path;
    const QHash<QString, QString> attached = AttachedFiles();
    QString found;
    for (auto file = attached.cbegin(); file != attached.cend(); ++file) {
        if (m_damagedAttached.contains(file.key()) || !IsWhole(file.key()).value_or(false)) {
            m_damagedAttached.insert(file.key(), file.value());
            if (found.isEmpty())
                found = file.value();
        }
    }
    // The check of the connection's own file reads all of it: it runs only
    // when an attached file is at fault. A check that cannot even start
    // stumbles on that file's schema, not on this one's, read at the open.
    if (found.isEmpty() || !IsWhole(QStringLiteral("main")).value_or(true)) {
        m_damaged = true;
        return m_path;
    }
    return found;
}

std::optional<bool> EngineConnection::QuickCheckForWrites(sqlite3* db, const QString& table)
{
    sqlite3_stmt* stmt = nullptr;
    const QByteArray sql = table.isEmpty() ? QByteArrayLiteral("PRAGMA main.quick_check(1)")
                                           : (QStringLiteral("PRAGMA main.quick_check(") + QuotedSchema(table) +
                                              QStringLiteral(")"))
                                                 .toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return std::nullopt;
    }
    // The check looks for damaged pages, not for rows that break a rule:
    // testing the size rule of every text of every row would take longer
    // than reading every page.
    sqlite3_exec(db, "PRAGMA ignore_check_constraints = ON", nullptr, nullptr, nullptr);
    std::optional<bool> whole;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        whole = qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "ok") == 0;
    else if ((rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB)
        whole = false;
    // Anything else (the file locked by another connection) says nothing
    // of damage: the check runs again before the next write.
    sqlite3_finalize(stmt);
    sqlite3_exec(db, "PRAGMA ignore_check_constraints = OFF", nullptr, nullptr, nullptr);
    return whole;
}

void EngineConnection::CheckStop::Stop()
{
    const std::lock_guard<std::mutex> lock(mutex);
    stopped = true;
    if (db)
        sqlite3_interrupt(db);
}

bool EngineConnection::CheckStop::Stopped()
{
    const std::lock_guard<std::mutex> lock(mutex);
    return stopped;
}

void EngineConnection::CheckStop::ReadUnderLock(const QString& table)
{
    const std::lock_guard<std::mutex> lock(mutex);
    readUnderLock << (table.isEmpty() ? QStringLiteral("the whole file") : table);
}

QStringList EngineConnection::CheckStop::ReadUnderLock()
{
    const std::lock_guard<std::mutex> lock(mutex);
    return readUnderLock;
}

void EngineConnection::CheckStop::Reading(sqlite3* reading)
{
    const std::lock_guard<std::mutex> lock(mutex);
    db = reading;
    if (db && stopped)
        sqlite3_interrupt(db);
}

std::optional<bool> EngineConnection::CheckFileBeforeWrites(const QString& path, CheckStop* stop)
{
    // The whole file is read without taking any lock on it, as a file that
    // cannot change: a read lock held for the seconds a large file takes
    // would keep every other program's commit waiting until it ended. A file
    // another program commits to meanwhile may look damaged where it is
    // not (a page added as it was read): a fault counts only when no commit
    // came during the read, which a connection of its own tells from the
    // file's change counter, read in a moment before and after. A file
    // written all the while is read again; if every read met a commit, its
    // tables are read one by one the same way: a table nobody writes reads
    // whole although the file changes, and only a table written during each
    // of its reads is read under the engine's read lock, which holds the
    // other program back only for that table's pages (its own small table,
    // as a rule).
    const QString native = GlobalX::FileSystemPath(path);
    const QByteArray uri = QByteArrayLiteral("file:") + QUrl::toPercentEncoding(native, "/") +
                           QByteArrayLiteral("?immutable=1");
    sqlite3* watch = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(native).constData(), &watch, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        sqlite3_close_v2(watch);
        return std::nullopt;
    }
    WaitForCommits(watch, kCommitWaitMs);
    const auto version = [watch]() -> std::optional<qint64> {
        sqlite3_stmt* stmt = nullptr;
        std::optional<qint64> found;
        if (sqlite3_prepare_v2(watch, "PRAGMA data_version", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            found = sqlite3_column_int64(stmt, 0);
        sqlite3_finalize(stmt);
        return found;
    };
    const auto stopped = [stop] { return stop && stop->Stopped(); };
    // The file, or one table of it, read unlocked until a read ends whole
    // or finds a fault no commit came during; none when every read met one.
    constexpr int kTries = 3;
    const auto readUnlocked = [&](const QString& table) -> std::optional<bool> {
        for (int attempt = 0; attempt < kTries && !stopped(); ++attempt) {
            const std::optional<qint64> before = version();
            sqlite3* unlocked = nullptr;
            std::optional<bool> whole;
            // The connection is opened with its own mutex: a Stop interrupts
            // it from the window's thread.
            if (sqlite3_open_v2(uri.constData(), &unlocked,
                                SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_FULLMUTEX,
                                nullptr) == SQLITE_OK) {
                if (stop)
                    stop->Reading(unlocked);
                whole = QuickCheckForWrites(unlocked, table);
                if (stop)
                    stop->Reading(nullptr);
            }
            sqlite3_close_v2(unlocked);
            if (whole.value_or(true))
                return whole;
            const std::optional<qint64> after = version();
            if (before && after && *before == *after)
                return whole;
        }
        return std::nullopt;
    };
    std::optional<bool> whole = readUnlocked(QString());
    if (!whole.has_value() && !stopped()) {
        QStringList tables;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(watch, "SELECT name FROM sqlite_schema WHERE type = 'table'", -1, &stmt,
                               nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW)
                tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        }
        sqlite3_finalize(stmt);
        whole = tables.isEmpty() ? std::nullopt : std::optional<bool>(true);
        for (const QString& table : std::as_const(tables)) {
            if (stopped())
                break;
            std::optional<bool> read = readUnlocked(table);
            if (!read.has_value() && !stopped()) {
                if (stop)
                    stop->ReadUnderLock(table);
                read = QuickCheckForWrites(watch, table);
            }
            if (!read.has_value()) {
                whole.reset();
                break;
            }
            if (!*read) {
                whole = false;
                break;
            }
        }
        if (!whole.has_value() && !stopped()) {
            if (stop)
                stop->ReadUnderLock(QString());
            whole = QuickCheckForWrites(watch);
        }
    }
    sqlite3_close_v2(watch);
    if (stopped())
        return std::nullopt;
    return whole;
}

bool EngineConnection::ChecksBeforeWrites() const
{
    // A smaller file is read in a moment: its first write checks it.
    return !m_checkedForWrites && !m_readOnly && !m_damaged &&
           QFileInfo(GlobalX::FileSystemPath(m_path)).size() >= WorkBeside::kLongFileBytes;
}

void EngineConnection::CheckBeforeWritesBeside(const std::function<void(double)>& shown,
                                               const std::function<bool()>& stopped)
{
    if (!ChecksBeforeWrites())
        return;
    // Stop, asked on the calling thread, ends the read within a few pages.
    CheckStop stop;
    if (stopped && stopped())
        return;
    // A read of this connection left open would hold the file's lock for
    // as long as the check takes (its release waits for the work's end):
    // it goes now and reads again when used.
    if (sqlite3_get_autocommit(m_db))
        DetachReaders();
    const qint64 size = QFileInfo(GlobalX::FileSystemPath(m_path)).size();
    std::optional<bool> whole;
    // The thread of the check and what it had read before it began and
    // once it ended (-1 until then); the bytes it reads meanwhile are the
    // check's own.
    std::atomic<qint64> readBefore{0};
    std::atomic<qint64> readAfter{-1};
    std::atomic<qint64> thread{0};
    const double most = 2.0 * static_cast<double>(size);
    double last = 0.0;
    const auto tell = [&] {
        const qint64 id = thread.load(std::memory_order_acquire);
        if (stopped && stopped())
            stop.Stop();
        if (!shown || id == 0)
            return;
        const qint64 after = readAfter.load();
        const qint64 read = after >= 0 ? after : BytesReadByThread(id);
        if (read < 0)
            return;
        last = std::max(last, std::clamp((read - readBefore.load()) / most, 0.0, 1.0));
        shown(last);
    };
    const QString path = m_path;
    WorkBeside::Run(
        [&path, &whole, &readBefore, &readAfter, &thread, &stop] {
            const qint64 id = CurrentThreadId();
            readBefore.store(BytesReadByThread(id));
            thread.store(id, std::memory_order_release);
            whole = CheckFileBeforeWrites(path, &stop);
            readAfter.store(std::max<qint64>(BytesReadByThread(id), 0));
        },
        stopped ? WorkBeside::Input::Taken : WorkBeside::Input::Held, tell);
    // What the whole check read, shown once it has ended.
    tell();
    TakeCheckBeforeWrites(whole);
}

void EngineConnection::TakeCheckBeforeWrites(std::optional<bool> whole)
{
    if (m_checkedForWrites || m_readOnly || !whole)
        return;
    m_checkedForWrites = true;
    m_damaged = m_damaged || !*whole;
}

std::optional<bool> EngineConnection::IsWhole(const QString& schema)
{
    // The engine's own calls: an error here must not be taken for damage again.
    sqlite3_stmt* stmt = nullptr;
    const QByteArray sql = (QStringLiteral("PRAGMA ") + QuotedSchema(schema) + QStringLiteral(".quick_check(1)")).toUtf8();
    if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return std::nullopt;
    }
    const bool whole = sqlite3_step(stmt) == SQLITE_ROW &&
                       qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "ok") == 0 &&
                       sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_finalize(stmt);
    return whole;
}

QHash<QString, QString> EngineConnection::AttachedFiles()
{
    QHash<QString, QString> files;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA database_list", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const QString schema = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
            if (schema != QLatin1String("main") && schema != QLatin1String("temp"))
                files.insert(schema, QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2))));
        }
    }
    sqlite3_finalize(stmt);
    return files;
}

void EngineConnection::AttachFile(const QString& path, const QString& alias, const QString& source)
{
    sqlite3_stmt* stmt = Prepare(QStringLiteral("ATTACH DATABASE ?1 AS ") + QuotedSchema(alias), source);
    EngineValues::Bind(stmt, 1, path);
    const int rc = sqlite3_step(stmt);
    // The message is read before the statement goes.
    const DaoErr::Mapped mapped = DaoErr::ForFile(DaoErr::FromConnection(m_db, rc), path);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        DaoErr::RaiseText(mapped.number, source, mapped.description);
}

void EngineConnection::DetachFile(const QString& alias, const QString& source)
{
    Run(QStringLiteral("DETACH DATABASE ") + QuotedSchema(alias), source);
    m_damagedAttached.remove(alias);
}

void EngineConnection::AddCursor(EngineCursor* cursor) { m_cursors.push_back(cursor); }

void EngineConnection::RemoveCursor(EngineCursor* cursor)
{
    m_cursors.erase(std::remove(m_cursors.begin(), m_cursors.end(), cursor), m_cursors.end());
}

void EngineConnection::NoteReadLeftOpen()
{
    if (m_releasePosted)
        return;
    // Only the event loop's thread has events to end; a run without one
    // ends its reads as it goes.
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return;
    if (!m_releaser)
        m_releaser = std::make_unique<QObject>();
    m_releasePosted = true;
    QMetaObject::invokeMethod(m_releaser.get(), [this] { ReleasePostedReads(); }, Qt::QueuedConnection);
}

void EngineConnection::ReleasePostedReads()
{
    // Work beside the window may be using this connection: the window's
    // thread must not step its reads meanwhile (one connection used by two
    // threads at once corrupts the heap). A timer waits for the work's end,
    // since the wait beside the work holds timers back.
    if (WorkBeside::Running()) {
        QTimer::singleShot(1, m_releaser.get(), [this] { ReleasePostedReads(); });
        return;
    }
    m_releasePosted = false;
    // A read that cannot go on now is let go at the next write, or after
    // the next event that reads.
    try {
        ReleaseReads();
    } catch (const KvError&) {
    }
}

void EngineConnection::ReleaseReads()
{
    // Inside a transaction the lock is the transaction's: its commit lets
    // the reads go after it.
    if (sqlite3_get_autocommit(m_db))
        DetachReaders();
}

void EngineConnection::BeginReads()
{
    if (m_reads++ > 0 || !sqlite3_get_autocommit(m_db))
        return;
    // Without the statement the reads only go one by one.
    if (!m_readHold &&
        sqlite3_prepare_v3(m_db, "SELECT 1 FROM sqlite_master", -1, SQLITE_PREPARE_PERSISTENT, &m_readHold, nullptr) !=
            SQLITE_OK) {
        sqlite3_finalize(m_readHold);
        m_readHold = nullptr;
        return;
    }
    if (sqlite3_step(m_readHold) != SQLITE_ROW)
        sqlite3_reset(m_readHold);
    else
        NoteReadLeftOpen();
}

void EngineConnection::EndReads()
{
    if (m_reads > 0 && --m_reads == 0 && m_readHold)
        sqlite3_reset(m_readHold);
}

void EngineConnection::CheckBeforeFirstWrite()
{
    if (m_damaged || m_checkedForWrites || m_readOnly || !sqlite3_get_autocommit(m_db))
        return;
    // On a large file the read is made beside the window, which keeps
    // painting, and takes no lock (see CheckFileBeforeWrites); a smaller
    // file is read in a moment by this connection, outside any transaction.
    if (ChecksBeforeWrites())
        CheckBeforeWritesBeside();
    else
        TakeCheckBeforeWrites(QuickCheckForWrites(m_db));
}

std::pair<qint64, qint64> EngineConnection::WrittenSoFar()
{
    return {sqlite3_total_changes64(m_db), PragmaNumber(m_db, "PRAGMA main.schema_version")};
}

void EngineConnection::CheckOutsideTheTransaction()
{
    // The transaction has written nothing yet, so it holds nothing but the
    // file's lock: it is ended, the file checked with nobody waiting on
    // it, and the transaction begun again at the depth it had.
    // What the transaction read before may be out of date once another
    // program has committed meanwhile (a save compares what it read with
    // what it holds): such a transaction writes nothing and commits
    // nothing, so its caller rolls it back and the user tries again.
    const int depth = m_appliedDepth;
    const qint64 before = DataVersion();
    DetachReaders();
    Run(QStringLiteral("COMMIT"), DaoErr::SourceDatabase);
    m_appliedDepth = 0;
    CheckBeforeFirstWrite();
    while (m_appliedDepth < depth)
        BeginLevel();
    m_changedByAnother = DataVersion() != before;
}

qint64 EngineConnection::DataVersion()
{
    return PragmaNumber(m_db, "PRAGMA main.data_version");
}

void EngineConnection::RefuseChangedByAnother(const QString& source)
{
    DaoErr::RaiseText(DaoErr::RowChanged, source,
                      QStringLiteral("Another program changed %1 while it was checked before this program's first "
                                     "change: nothing was written. Try again.")
                          .arg(m_path));
}

void EngineConnection::BeforeWrite()
{
    // A statement prepared before the file was found damaged is refused
    // here, before it writes.
    if (m_damaged)
        RefuseDamaged(DaoErr::SourceDatabase);
    // A small file is read in a moment inside the transaction; a large one
    // outside it, so that no other program waits on the read.
    if (!sqlite3_get_autocommit(m_db) && ChecksBeforeWrites() && WrittenSoFar() == m_levelStart)
        CheckOutsideTheTransaction();
    CheckBeforeFirstWrite();
    if (!m_damaged && !m_checkedForWrites && !m_readOnly && !sqlite3_get_autocommit(m_db)) {
        // Inside a transaction only when the check outside it could not run:
        // a damaged file stays as the user had it until the user chooses
        // the repair, which keeps it as it is.
        std::optional<bool> whole;
        const auto check = [this, &whole] { whole = QuickCheckForWrites(m_db); };
        if (QFileInfo(GlobalX::FileSystemPath(m_path)).size() >= WorkBeside::kLongFileBytes)
            WorkBeside::Run(check);
        else
            check();
        TakeCheckBeforeWrites(whole);
    }
    if (m_damaged)
        DaoErr::RaiseText(DaoErr::NotRecognised, DaoErr::SourceDatabase,
                          DaoErr::Description(DaoErr::NotRecognised, m_path) +
                              QStringLiteral(" (database disk image is malformed)"));
    if (m_changedByAnother && !sqlite3_get_autocommit(m_db))
        RefuseChangedByAnother(DaoErr::SourceDatabase);
    DetachReaders();
}

void EngineConnection::DetachReaders()
{
    if (m_readHold)
        sqlite3_reset(m_readHold);
    // A cursor may remove itself while detaching: walk a copy.
    const std::vector<EngineCursor*> cursors = m_cursors;
    for (EngineCursor* cursor : cursors)
        cursor->Detach();
}

void EngineConnection::BeginLevel()
{
    const int level = m_appliedDepth + 1;
    // The cursors let go of their reads before the write lock is asked
    // for: a reader waiting for it would keep another program's commit,
    // already under way, from ending, and each would wait for the other.
    if (level == 1 && !m_readOnly)
        DetachReaders();
    else if (level == 1 && m_readHold)
        sqlite3_reset(m_readHold);
    if (level == 1) {
        Run(m_readOnly ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN EXCLUSIVE"), DaoErr::SourceDatabase);
        m_levelStart = WrittenSoFar();
        m_changedByAnother = false;
    } else
        Run(QStringLiteral("SAVEPOINT ") + LevelName(level), DaoErr::SourceDatabase);
    m_appliedDepth = level;
}

void EngineConnection::CommitLevel()
{
    const int level = m_appliedDepth;
    if (m_damaged && level == 1)
        RefuseDamaged(DaoErr::SourceDatabase);
    if (m_changedByAnother && level == 1)
        RefuseChangedByAnother(DaoErr::SourceDatabase);
    if (level == 1 && sqlite3_get_autocommit(m_db)) {
        // The engine already rolled the transaction back after a failure.
        m_appliedDepth = 0;
        DaoErr::RaiseText(DaoErr::ReservedError, DaoErr::SourceDatabase,
                          QStringLiteral("The transaction on '%1' was rolled back by the engine after an error; "
                                         "its changes were not saved.")
                              .arg(m_path));
    }
    Run(level == 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + LevelName(level), DaoErr::SourceDatabase);
    m_appliedDepth = level - 1;
    // A cursor opened inside the transaction may still stand on a row.
    if (level == 1 && !m_cursors.empty())
        NoteReadLeftOpen();
}

void EngineConnection::RollbackLevel()
{
    DetachReaders();
    const int level = m_appliedDepth;
    m_appliedDepth = level - 1;
    if (sqlite3_get_autocommit(m_db)) {
        m_appliedDepth = 0;
        return;
    }
    if (level == 1) {
        m_changedByAnother = false;
        Run(QStringLiteral("ROLLBACK"), DaoErr::SourceDatabase);
    } else {
        Run(QStringLiteral("ROLLBACK TO ") + LevelName(level), DaoErr::SourceDatabase);
        Run(QStringLiteral("RELEASE ") + LevelName(level), DaoErr::SourceDatabase);
    }
}
