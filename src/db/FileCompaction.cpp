#include "db/FileCompaction.h"

#include "core/FileReplace.h"
#include "core/GlobalX.h"
#include "core/Clock.h"
#include "db/EngineConnection.h"
#include "db/MyDatabase.h"
#include "db/TableSalvage.h"
#include "db/WorkingCopies.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How long the hold waits for another connection's transaction to end
// before the file counts as in use.
constexpr int kHoldWaitMs = 2000;
// The engine's instructions between two looks at Cancel and the progress.
constexpr int kInstructionsPerLook = 4000;
// Rows read between two looks at Cancel during the check.
constexpr qint64 kRowsPerLook = 2048;
// Pages written back in one step of the engine's backup.
constexpr int kPagesPerStep = 512;
// The attached copy's schema name during the check.
const char* const kCopySchema = "kvcompacted";
// The bytes of the held file read at once while they are copied.
constexpr int kCopyChunk = 1 << 20;
// The share of the repair's progress its copies take; the write-back the rest.
constexpr double kRepairCopiesShare = 0.6;

// Whether the engine refused a row under its table's own rules (NOT NULL,
// CHECK, UNIQUE). A copy writes every row again under the rules the file
// itself holds, so a row the file keeps against them is a row the damage
// garbled: the file is repaired, its other rows saved.
bool IsRefusedRow(int rc) { return (rc & 0xff) == SQLITE_CONSTRAINT; }

// Runs sql on db; the engine's result code.
int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }


// Runs sql on db with the file path bound to its "?1"; the engine's result
// code, the message still on the connection.
int RunOnFile(sqlite3* db, const char* sql, const QString& path)
{
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        const QByteArray name = QFile::encodeName(path);
        sqlite3_bind_text(stmt, 1, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    sqlite3_reset(stmt);
    sqlite3_finalize(stmt);
    return rc;
}

// The engine's VACUUM INTO target of what db reads.
int Vacuum(sqlite3* db, const QString& target) { return RunOnFile(db, "VACUUM INTO ?1", target); }

// Forces a written file to the disk before anything relies on it.
bool SyncFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Whether the engine reads the whole file as sound.
bool PassesIntegrityCheck(const QString& path)
{
    sqlite3* db = nullptr;
    bool sound = false;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW)
            sound = qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok") == 0;
        sqlite3_finalize(check);
    }
    sqlite3_close_v2(db);
    return sound;
}

// Whether the engine's quick check of one database of the connection passes:
// every page readable and every row within its table's rules.
bool PassesQuickCheck(sqlite3* db, const char* schema)
{
    sqlite3_stmt* check = nullptr;
    const QByteArray sql = QByteArray("PRAGMA ") + schema + ".quick_check";
    bool sound = false;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &check, nullptr) == SQLITE_OK && sqlite3_step(check) == SQLITE_ROW)
        sound = qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok") == 0;
    sqlite3_finalize(check);
    return sound;
}

// Where the damaged file at path is kept beside the repaired one.
QString DamagedFileName(const QString& path)
{
    const QString kept = path + QStringLiteral(".damaged");
    if (!QFileInfo::exists(kept))
        return kept;
    return path + QStringLiteral(".damaged-") + Clock::Current().toString(QStringLiteral("yyyyMMddhhmmsszzz"));
}

// The copy of the damaged bytes at source takes the name kept, whole and
// on the disk, without replacing a file of that name.
DaoErr::Mapped KeepDamagedCopy(const QString& source, const QString& kept)
{
    if (!SyncFile(source) || !FileReplace::GiveFreeName(source, kept))
        return {DaoErr::DiskOrNetwork, QStringLiteral("The damaged file could not be kept as '%1'.").arg(kept)};
    return {};
}

// A whole number the engine reads from db with sql, -1 when it cannot.
qint64 Number(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* stmt = nullptr;
    qint64 value = -1;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        value = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return value;
}

QString QuotedName(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// The rows of the tables of the main database of db, and their cells (each
// table's rows times its columns).
void CountRows(sqlite3* db, const QStringList& tables, qint64& rows, qint64& cells)
{
    rows = 0;
    cells = 0;
    for (const QString& table : tables) {
        const qint64 count =
            qMax<qint64>(0, Number(db, QStringLiteral("SELECT count(*) FROM main.") + QuotedName(table)));
        sqlite3_stmt* stmt = nullptr;
        int columns = 0;
        if (sqlite3_prepare_v2(db, (QStringLiteral("SELECT * FROM main.") + QuotedName(table)).toUtf8().constData(),
                               -1, &stmt, nullptr) == SQLITE_OK)
            columns = sqlite3_column_count(stmt);
        sqlite3_finalize(stmt);
        rows += count;
        cells += count * qMax(columns, 1);
    }
}

// The schema of one database of the connection as text, rows in name order:
// the copy must define exactly what the file defines.
QString SchemaText(sqlite3* db, const char* schema, QStringList* tables)
{
    const QString sql = QStringLiteral("SELECT type, name, tbl_name, sql FROM %1.sqlite_schema ORDER BY type, name")
                            .arg(QString::fromLatin1(schema));
    sqlite3_stmt* stmt = nullptr;
    QString text;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return QStringLiteral("unreadable");
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        QStringList row;
        for (int c = 0; c < 4; ++c)
            row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
        if (tables && row[0] == QLatin1String("table") && sqlite3_column_type(stmt, 3) != SQLITE_NULL &&
            !row[3].startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive))
            tables->append(row[1]);
        text += row.join(QLatin1Char('\x1f')) + QLatin1Char('\n');
    }
    sqlite3_finalize(stmt);
    return text;
}

// Mixes a row's hash so that the sum over the rows tells one set of rows
// from another whatever their order.
quint64 Mix(quint64 h)
{
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}

void Feed(quint64& h, const void* data, size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h ^= bytes[i];
        h *= 0x100000001b3ULL;
    }
}

// Every value of the row, with its type, as one hash.
quint64 RowHash(sqlite3_stmt* stmt, int columns)
{
    quint64 h = 0xcbf29ce484222325ULL;
    for (int c = 0; c < columns; ++c) {
        const int type = sqlite3_column_type(stmt, c);
        Feed(h, &type, sizeof type);
        switch (type) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 value = sqlite3_column_int64(stmt, c);
            Feed(h, &value, sizeof value);
            break;
        }
        case SQLITE_FLOAT: {
            const double value = sqlite3_column_double(stmt, c);
            Feed(h, &value, sizeof value);
            break;
        }
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const void* value = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(stmt, c))
                                                    : sqlite3_column_blob(stmt, c);
            const int size = sqlite3_column_bytes(stmt, c);
            Feed(h, &size, sizeof size);
            if (value)
                Feed(h, value, static_cast<size_t>(size));
            break;
        }
        default:
            break;
        }
    }
    return Mix(h);
}

FileCompaction::RepairedCopyStep& InstalledRepairedCopyStep()
{
    static FileCompaction::RepairedCopyStep step;
    return step;
}

}  // namespace

void FileCompaction::SetRepairedCopyStep(RepairedCopyStep step) { InstalledRepairedCopyStep() = std::move(step); }

FileCompaction::FileCompaction(QString path, QString copy) : m_path(std::move(path)), m_copy(std::move(copy)) {}

FileCompaction::~FileCompaction()
{
    Release();
    WorkingCopies::Remove(m_copy);
}

DaoErr::Mapped FileCompaction::Failure(int rc, sqlite3* db) const
{
    if ((rc & 0xff) == SQLITE_INTERRUPT && m_cancelled)
        return {kCancelled, QString()};
    return DaoErr::ForFile(DaoErr::FromConnection(db, rc), m_path);
}

DaoErr::Mapped FileCompaction::Hold()
{
    Release();
    const QByteArray fsPath = QFile::encodeName(GlobalX::FileSystemPath(m_path));
    int rc = sqlite3_open_v2(fsPath.constData(), &m_held, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(m_held, 1);
        EngineConnection::WaitForCommits(m_held, kHoldWaitMs);
        // The lock is waited for in the normal mode, which lets go of what
        // it holds between tries: a connection in exclusive mode would keep
        // its shared lock while it waits, and another program's commit, which
        // waits for that lock to go, would wait for it in turn.
        rc = Exec(m_held, "BEGIN EXCLUSIVE");
    }
    // In exclusive locking mode the lock the transaction took stays with the
    // connection until it closes: nobody reads or writes the file meanwhile.
    if (rc == SQLITE_OK)
        rc = Exec(m_held, "PRAGMA locking_mode = EXCLUSIVE");
    if (rc == SQLITE_OK)
        rc = Exec(m_held, "COMMIT");
    if (rc == SQLITE_OK)
        return {};
    const DaoErr::Mapped error = Failure(rc, m_held);
    Release();
    return error;
}

void FileCompaction::Release()
{
    if (!m_held)
        return;
    sqlite3_close_v2(m_held);
    m_held = nullptr;
}

bool FileCompaction::Cancel()
{
    const std::lock_guard<std::mutex> lock(m_cancelLock);
    if (m_step.load() == Step::WriteBack || m_step.load() == Step::Repair || m_step.load() == Step::Done)
        return false;
    m_cancelled = true;
    return true;
}

bool FileCompaction::Enter(Step step)
{
    const std::lock_guard<std::mutex> lock(m_cancelLock);
    if (m_cancelled)
        return false;
    m_done = 0;
    m_step = step;
    return true;
}

int FileCompaction::OnProgress(void* self)
{
    auto* run = static_cast<FileCompaction*>(self);
    // The copy grows as the engine writes it: its size tells how far it came.
    if (run->m_step.load() == Step::Copy && run->m_copyBytes > 0 && ++run->m_looks % 16 == 0) {
        struct stat info {};
        if (::stat(QFile::encodeName(run->m_copy).constData(), &info) == 0)
            run->m_done = qMin(1.0, double(info.st_size) / double(run->m_copyBytes));
    }
    return run->m_cancelled && run->m_step.load() != Step::WriteBack ? 1 : 0;
}

DaoErr::Mapped FileCompaction::Run()
{
    if (!m_held) {
        const DaoErr::Mapped held = Hold();
        if (held.number != 0)
            return held;
    }
    sqlite3_progress_handler(m_held, kInstructionsPerLook, &FileCompaction::OnProgress, this);
    CountSizes();
    DaoErr::Mapped error;
    if (!Enter(Step::Copy))
        error = {kCancelled, QString()};
    else
        error = WriteCopy();
    if (error.number == 0)
        error = Enter(Step::Check) ? CheckCopy() : DaoErr::Mapped{kCancelled, QString()};
    if (error.number == 0)
        error = Enter(Step::WriteBack) ? WriteBack() : DaoErr::Mapped{kCancelled, QString()};
    sqlite3_progress_handler(m_held, 0, nullptr, nullptr);
    // Letting go of the file deletes its journal, and the copy goes: each
    // as long as a file that size takes, here rather than on the window's
    // thread. A damaged file stays held for its repair.
    WorkingCopies::Remove(m_copy);
    if (!DaoErr::IsDamagedFile(error.number))
        Release();
    if (error.number == 0) {
        m_done = 1;
        m_step = Step::Done;
    }
    return error;
}

DaoErr::Mapped FileCompaction::VacuumInto(sqlite3* db, const QString& target)
{
    const int rc = Vacuum(db, target);
    if (rc != SQLITE_OK)
        return DaoErr::FromConnection(db, rc);
    return SyncFile(target) ? DaoErr::Mapped{} : DaoErr::DiskError(target);
}

FileCompaction::StepSeconds FileCompaction::ExpectedSeconds(const Sizes& sizes)
{
    const double bytes = static_cast<double>(qMax<qint64>(sizes.bytes, 0));
    const double rows = static_cast<double>(qMax<qint64>(sizes.rows, 0));
    // A byte of the copy or the write-back costs 0.8 ns and 5.5 ns more for
    // every thousand MB of the file; a row of the check 0.34 us, a byte of
    // its look at the pages 0.5 ns.
    const double perByte = 0.8e-9 + 5.5e-18 * bytes;
    StepSeconds seconds;
    seconds.copy = 0.0055 + bytes * perByte;
    seconds.check = 0.003 + bytes * 0.5e-9 + rows * 3.4e-7;
    seconds.writeBack = 0.0035 + bytes * perByte;
    return seconds;
}

void FileCompaction::CountSizes()
{
    const qint64 pages = Number(m_held, QStringLiteral("PRAGMA page_count")) -
                         Number(m_held, QStringLiteral("PRAGMA freelist_count"));
    m_copyBytes = pages * Number(m_held, QStringLiteral("PRAGMA page_size"));
    QStringList tables;
    SchemaText(m_held, "main", &tables);
    qint64 rows = 0;
    qint64 cells = 0;
    CountRows(m_held, tables, rows, cells);
    m_cellsToCheck = 2 * cells;
    m_sizeBytes = qMax<qint64>(m_copyBytes, 0);
    m_sizeRows = rows;
}

DaoErr::Mapped FileCompaction::WriteCopy()
{
    // The copy is never open to more people than the file is.
    if (!FileReplace::CreateEmptyLike(GlobalX::FileSystemPath(m_path), m_copy))
        return DaoErr::DiskError(m_copy);
    if (m_copyBytes <= 0)
        m_copyBytes = (Number(m_held, QStringLiteral("PRAGMA page_count")) -
                       Number(m_held, QStringLiteral("PRAGMA freelist_count"))) *
                      Number(m_held, QStringLiteral("PRAGMA page_size"));
    const int rc = Vacuum(m_held, m_copy);
    m_done = 1;
    if (IsRefusedRow(rc))
        return {DaoErr::NotRecognised, DaoErr::Description(DaoErr::NotRecognised, m_path)};
    return rc == SQLITE_OK ? DaoErr::Mapped{} : Failure(rc, m_held);
}

DaoErr::Mapped FileCompaction::CheckCopy()
{
    const int rc = RunOnFile(m_held, "ATTACH ?1 AS kvcompacted", m_copy);
    if (rc != SQLITE_OK)
        return Failure(rc, m_held);
    // The engine's copy takes each record as the file holds it: a copy with
    // a page it cannot read, or a row its table's rules refuse (a key the
    // damage made Null), has it from the file, which is repaired instead.
    if (!PassesQuickCheck(m_held, kCopySchema)) {
        Exec(m_held, "DETACH kvcompacted");
        if (m_cancelled)
            return {kCancelled, QString()};
        return {DaoErr::NotRecognised, DaoErr::Description(DaoErr::NotRecognised, m_path)};
    }
    m_done = kPageCheckShare;
    int damage = SQLITE_OK;
    const QString difference = CopyDifference(damage);
    DaoErr::Mapped damaged;
    if (damage != SQLITE_OK)
        damaged = Failure(damage, m_held);
    Exec(m_held, "DETACH kvcompacted");
    if (m_cancelled)
        return {kCancelled, QString()};
    // A row the copy took as it was and the check cannot read is damage of
    // the file: it is repaired, not compacted.
    if (DaoErr::IsDamagedFile(damaged.number))
        return damaged;
    if (!difference.isEmpty())
        return {DaoErr::ReservedError,
                QStringLiteral("The compacted copy does not hold what the database holds: %1.").arg(difference)};
    m_done = 1;
    return {};
}

QString FileCompaction::CopyDifference(int& damage)
{
    QStringList tables;
    if (SchemaText(m_held, "main", &tables) != SchemaText(m_held, kCopySchema, nullptr))
        return QStringLiteral("its tables or indexes differ");
    for (const char* pragma : {"user_version", "application_id"})
        if (Number(m_held, QStringLiteral("PRAGMA main.%1").arg(QLatin1String(pragma))) !=
            Number(m_held, QStringLiteral("PRAGMA %1.%2").arg(QLatin1String(kCopySchema), QLatin1String(pragma))))
            return QStringLiteral("its %1 differs").arg(QLatin1String(pragma));
    // The cells were counted as the run began, while the file was held: a
    // row of the documents' 91 columns takes as long to read as 18 of the
    // values' 5, so the check's progress goes by them.
    m_cellsChecked = 0;
    if (m_cellsToCheck < 0) {
        qint64 rows = 0;
        CountRows(m_held, tables, rows, m_cellsToCheck);
        m_cellsToCheck *= 2;
    }
    for (const QString& table : tables) {
        qint64 rows[2] = {0, 0};
        quint64 sums[2] = {0, 0};
        for (int side = 0; side < 2; ++side) {
            const QString schema = side == 0 ? QStringLiteral("main") : QString::fromLatin1(kCopySchema);
            const QString sql = QStringLiteral("SELECT * FROM %1.%2").arg(schema, QuotedName(table));
            sqlite3_stmt* stmt = nullptr;
            int rc = sqlite3_prepare_v2(m_held, sql.toUtf8().constData(), -1, &stmt, nullptr);
            const int columns = sqlite3_column_count(stmt);
            while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
                sums[side] += RowHash(stmt, columns);
                rc = SQLITE_OK;
                if (++rows[side] % kRowsPerLook == 0) {
                    m_cellsChecked += kRowsPerLook * qMax(columns, 1);
                    const double read =
                        m_cellsToCheck > 0 ? qMin(1.0, double(m_cellsChecked) / double(m_cellsToCheck)) : 0.0;
                    m_done = kPageCheckShare + (1 - kPageCheckShare) * read;
                    if (m_cancelled)
                        rc = SQLITE_INTERRUPT;
                }
            }
            const QString failure = rc == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errmsg(m_held));
            const int code = rc & 0xff;
            if (side == 0 && (code == SQLITE_CORRUPT || code == SQLITE_NOTADB))
                damage = rc;
            sqlite3_finalize(stmt);
            if (m_cancelled)
                return QString();
            if (!failure.isEmpty())
                return QStringLiteral("table %1 cannot be read (%2)").arg(table, failure);
        }
        if (rows[0] != rows[1])
            return QStringLiteral("table %1 has %2 rows in the copy and %3 in the database")
                .arg(table)
                .arg(rows[1])
                .arg(rows[0]);
        if (sums[0] != sums[1])
            return QStringLiteral("the values of table %1 differ").arg(table);
    }
    return QString();
}

DaoErr::Mapped FileCompaction::WriteBack(double from)
{
    sqlite3* source = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(m_copy).constData(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        const DaoErr::Mapped error = DaoErr::FromConnection(source, rc);
        sqlite3_close_v2(source);
        return error;
    }
    // One transaction of the file's own journal: killed anywhere, the next
    // open rolls it back to the file as it was; other connections see the
    // compacted file (its change counter moved on) once it commits.
    sqlite3_backup* backup = sqlite3_backup_init(m_held, "main", source, "main");
    if (!backup) {
        const DaoErr::Mapped error = Failure(sqlite3_errcode(m_held), m_held);
        sqlite3_close_v2(source);
        return error;
    }
    do {
        rc = sqlite3_backup_step(backup, kPagesPerStep);
        const int total = sqlite3_backup_pagecount(backup);
        if (total > 0)
            m_done = from + (1 - from) * (1.0 - double(sqlite3_backup_remaining(backup)) / double(total));
    } while (rc == SQLITE_OK);
    const int finished = sqlite3_backup_finish(backup);
    sqlite3_close_v2(source);
    if (rc != SQLITE_DONE)
        return Failure(rc, m_held);
    if (finished != SQLITE_OK)
        return Failure(finished, m_held);
    return {};
}

DaoErr::Mapped FileCompaction::CopyBytes(const QString& target)
{
    const DaoErr::Mapped diskError = DaoErr::DiskError(target);
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(m_held, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods)
        return diskError;
    sqlite3_int64 size = 0;
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        return diskError;
    if (!FileReplace::CreateEmptyLike(GlobalX::FileSystemPath(m_path), target))
        return diskError;
    QFile to(target);
    if (!to.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return diskError;
    QByteArray chunk;
    for (sqlite3_int64 done = 0; done < size;) {
        const int length = static_cast<int>(qMin<sqlite3_int64>(kCopyChunk, size - done));
        chunk.resize(length);
        if (file->pMethods->xRead(file, chunk.data(), length, done) != SQLITE_OK || to.write(chunk) != length)
            return diskError;
        done += length;
        m_done = 0.5 * kRepairCopiesShare * double(done) / double(size);
    }
    return to.flush() ? DaoErr::Mapped{} : diskError;
}

DaoErr::Mapped FileCompaction::WriteRepairedCopy(const QString& source)
{
    if (!FileReplace::CreateEmptyLike(GlobalX::FileSystemPath(m_path), m_copy))
        return DaoErr::DiskError(m_copy);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(source).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    DaoErr::Mapped error = rc == SQLITE_OK ? VacuumInto(db, m_copy) : DaoErr::FromConnection(db, rc);
    if (rc == SQLITE_OK && error.number != 0 && IsRefusedRow(sqlite3_errcode(db)))
        error = {DaoErr::NotRecognised, DaoErr::Description(DaoErr::NotRecognised, m_path)};
    sqlite3_close_v2(db);
    // The engine's copy takes a damaged row's cell as it is, and the check
    // then meets the damage again.
    if (error.number == 0 && !PassesIntegrityCheck(m_copy))
        error = {DaoErr::NotRecognised, DaoErr::Description(DaoErr::NotRecognised, m_path)};
    if (DaoErr::IsDamagedFile(error.number)) {
        // The engine cannot walk a table's tree: its rows come from its pages.
        WorkingCopies::Remove(m_copy);
        if (!FileReplace::CreateEmptyLike(GlobalX::FileSystemPath(m_path), m_copy))
            return DaoErr::DiskError(m_copy);
        error = TableSalvage::CopyInto(source, m_copy);
        if (error.number == 0 && !SyncFile(m_copy))
            error = DaoErr::DiskError(m_copy);
    }
    if (error.number == 0 && !PassesIntegrityCheck(m_copy))
        error = {DaoErr::NotRecognised, DaoErr::Description(DaoErr::NotRecognised, m_path)};
    m_done = kRepairCopiesShare;
    return error;
}

DaoErr::Mapped FileCompaction::Repair(QString& kept)
{
    kept.clear();
    {
        const std::lock_guard<std::mutex> lock(m_cancelLock);
        m_done = 0;
        m_step = Step::Repair;
    }
    if (!m_held) {
        const DaoErr::Mapped held = Hold();
        if (held.number != 0)
            return held;
    }
    // Nobody writes the file from its copy to its write-back; the repaired
    // copy is made from the copy of its bytes, as the held file's lock keeps
    // every other reader out, this run's own too.
    const QString source = WorkingCopies::NewPath(GlobalX::FileSystemPath(m_path), QStringLiteral("repair-source"));
    const WorkingCopies::Guard removeSource(source);
    DaoErr::Mapped error = CopyBytes(source);
    if (error.number == 0)
        error = WriteRepairedCopy(source);
    if (error.number == 0 && InstalledRepairedCopyStep()) {
        error = InstalledRepairedCopyStep()(source, m_copy);
        if (error.number == 0 && !SyncFile(m_copy))
            error = DaoErr::DiskError(m_copy);
    }
    QString damaged;
    if (error.number == 0) {
        damaged = DamagedFileName(GlobalX::FileSystemPath(m_path));
        error = KeepDamagedCopy(source, damaged);
    }
    if (error.number == 0) {
        error = WriteBack(kRepairCopiesShare);
        // The file is as it was: the damaged file is not kept twice.
        if (error.number != 0)
            QFile::remove(damaged);
    }
    Release();
    WorkingCopies::Remove(m_copy);
    if (error.number != 0)
        return DaoErr::ForFile(error, m_path);
    kept = damaged;
    m_done = 1;
    m_step = Step::Done;
    return {};
}

DaoErr::Mapped FileCompaction::NotHeld() const
{
    return {DaoErr::FileInUse, DaoErr::Description(DaoErr::FileInUse, m_path)};
}

DaoErr::Mapped FileCompaction::CopyHeldFile()
{
    if (!m_held)
        return NotHeld();
    m_step = Step::Copy;
    return WriteCopy();
}

DaoErr::Mapped FileCompaction::WriteBackCopy()
{
    if (!m_held)
        return NotHeld();
    m_step = Step::WriteBack;
    const DaoErr::Mapped error = WriteBack();
    return error.number != 0 ? DaoErr::ForFile(error, m_path) : error;
}

DaoErr::Mapped FileCompaction::KeepCopyAt(const QString& target)
{
    if (!m_held)
        return NotHeld();
    // Written whole under a working copy's name of the file first (the next
    // open of the file removes what a killed run left): a same-day backup
    // is replaced only by a whole one.
    const QString part = WorkingCopies::NewPath(GlobalX::FileSystemPath(m_path), QStringLiteral("backup"));
    const WorkingCopies::Guard removePart(part);
    DaoErr::Mapped error = CopyBytes(part);
    if (error.number == 0 && !SyncFile(part))
        error = DaoErr::DiskError(target);
    if (error.number == 0 && ::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) != 0)
        error = DaoErr::DiskError(target);
    return error;
}
