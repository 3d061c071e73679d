#pragma once
// One SQLite connection to one database file, shared by every MyDatabase
// of the process that opens the same file: two connections of one process
// to one file would lock each other out, where Jet's one workspace lets a
// program open a file twice. Internal to the access layer.

#include "db/DaoErrors.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// A reader of the connection that must let go of its running statement
// before the connection writes (a write under a running read may make it
// skip or repeat rows) or rolls back (which would abort it).
class EngineCursor {
public:
    virtual ~EngineCursor() = default;
    virtual void Detach() = 0;
};

class EngineConnection {
public:
    // How long a statement waits for another connection's commit to end
    // before the busy answer goes to the retry policy: the commits of a
    // program writing every few milliseconds end well inside it, a hold
    // kept open does not.
    static constexpr int kCommitWaitMs = 250;
    // How long a command that must write, or have the file to itself, waits
    // for the file before it tells the user another program has it: longer
    // than any commit of another copy of the program, far shorter than a
    // hold another program keeps open.
    static constexpr int kHoldWaitMs = 2500;

    // Makes a statement on the handle that meets another connection's lock
    // try again every millisecond for up to the time given: a program that
    // commits every few milliseconds leaves gaps shorter than the engine's
    // own growing sleeps would ever meet.
    static void WaitForCommits(sqlite3* db, int milliseconds);
    // Runs the attempt (an engine result code) until it is no longer busy
    // or the time given has passed. Once the first attempt met the file
    // busy, the main windows' status lines say the program waits for
    // another, and the attempts go on beside the window, which paints.
    static int WaitOutCommits(const std::function<int()>& attempt, int milliseconds = kHoldWaitMs);

    ~EngineConnection();
    EngineConnection(const EngineConnection&) = delete;
    EngineConnection& operator=(const EngineConnection&) = delete;

    // Opens (or shares) the connection to an existing file. Failures come
    // back as the engine error, never as an exception.
    static std::shared_ptr<EngineConnection> Open(const QString& path, bool exclusive, bool readOnly,
                                                  DaoErr::Mapped& error);
    // The open connection to the file, else a connection of its own that
    // only reads plain tables: without the Access functions, shared with
    // nobody and outside the workspace's transactions, so that a list read
    // whole at once costs no more than its rows. A file that is no database
    // is refused when the first statement is prepared.
    static std::shared_ptr<EngineConnection> OpenForReading(const QString& path, DaoErr::Mapped& error);
    // Creates a new, empty database file; 3204 when the file exists.
    static DaoErr::Mapped CreateFile(const QString& path);
    // Whether the file begins as an Access file made by Jet or ACE; a file
    // this process has open is not read again (it is a database of ours).
    static bool IsJetFile(const QString& path);
    // Whether a connection of this process has the file open. Nothing may
    // then open and close another descriptor on it: the close would drop
    // every POSIX lock the process holds on the file, and with them the
    // hold of a run that keeps the file to itself.
    static bool IsOpenInProcess(const QString& path);

    sqlite3* Handle() const { return m_db; }
    const QString& Path() const { return m_path; }
    bool ReadOnly() const { return m_readOnly; }
    bool Exclusive() const { return m_exclusive; }
    // Whether the engine met damage in the file on this connection.
    bool Damaged() const { return m_damaged; }
    // The files attached to this connection that the engine found damaged,
    // by schema name: each is told by its own path, and nothing more is
    // written to it.
    const QHash<QString, QString>& DamagedAttachedFiles() const { return m_damagedAttached; }

    // Attaches the file at path as the schema alias. A file that is damaged
    // or no database is refused with 3343 naming it: it is not this
    // connection's file that is at fault.
    void AttachFile(const QString& path, const QString& alias, const QString& source);
    // Detaches the schema alias; its damage goes with it.
    void DetachFile(const QString& alias, const QString& source);

    // Prepares a statement of SQLite SQL; raises the mapped engine error.
    sqlite3_stmt* Prepare(const QString& sql, const QString& source);
    // A statement of that SQL as Prepare gives it: the one kept of it when
    // there is one, else prepared anew. End it with EndStatement.
    sqlite3_stmt* PrepareKept(const QString& sql, const QString& source);
    // The statement is done with (null is nothing). One of PrepareKept that
    // only reads is reset, its values unbound, and kept for the next
    // PrepareKept of its SQL (up to kKeptStatements of them), while the
    // file's schema stays as it was when it was prepared and no other file
    // is attached; any other is finalized. A run that opens the same few
    // queries for each of thousands of documents parses each once.
    void EndStatement(sqlite3_stmt* stmt);
    static constexpr size_t kKeptStatements = 48;
    // Runs SQLite SQL to its end, with bound values.
    void Run(const QString& sql, const QString& source, const QVariantList& values = {},
             DaoErr::Context context = DaoErr::Context::Statement);
    // Raises the engine error of a failed call on this connection.
    [[noreturn]] void RaiseLast(int resultCode, const QString& source,
                                DaoErr::Context context = DaoErr::Context::Statement);
    // Raises 3343 for a write to a file the engine found damaged (this
    // connection's own unless another path is given).
    [[noreturn]] void RefuseDamaged(const QString& source, const QString& path = QString());

    void AddCursor(EngineCursor* cursor);
    void RemoveCursor(EngineCursor* cursor);
    // A statement of the connection was left on a row: that keeps a read of
    // the file open, and while it is open no other program can commit to
    // the file. Once the event that read has been handled, every cursor lets
    // go of its statement (it reads again when used), so a window waiting
    // for its user holds nothing on the file.
    void NoteReadLeftOpen();
    // The release NoteReadLeftOpen posted, put off while work runs beside
    // the window.
    void ReleasePostedReads();
    // Lets every read of the connection go now, outside a transaction.
    void ReleaseReads();
    // Before the connection's first write the file is checked whole (a
    // damaged one raises 3343 and is written no more); then every cursor
    // lets go of its running statement.
    void BeforeWrite();
    // The same check of the file at path on a connection of its own, which
    // shares nothing with any other: a caller may run it on another thread
    // (beside the window) and hand its answer to the connection that will
    // write. True when whole, false when damaged, none when it could not
    // run (the file locked by another connection).
    // The file is read without a lock (no other program waits on it); stop,
    // when stopped from any thread, ends the read early with no answer.
    struct CheckStop {
        void Stop();
        bool Stopped();
        // The connection reading (none once it has ended).
        void Reading(sqlite3* reading);
        // What had to be read under the engine's read lock (a table's
        // name, or "the whole file"): nothing while no other program
        // committed during every unlocked read of it.
        void ReadUnderLock(const QString& table);
        QStringList ReadUnderLock();

    private:
        std::mutex mutex;
        sqlite3* db = nullptr;
        bool stopped = false;
        QStringList readUnderLock;
    };
    static std::optional<bool> CheckFileBeforeWrites(const QString& path, CheckStop* stop = nullptr);
    // On a large file, that check run beside the window (see WorkBeside)
    // and taken as this connection's own, so that its first write reads the
    // file no more; shown, when given, is told on the calling thread how
    // far it has come (0 to 1), from the bytes its thread has read: the
    // check reads every page once and the pages of the tables' rows once
    // more, so twice the file's size is the most it reads. The first write
    // runs it by itself, so that no writer makes the window wait on a read
    // of the whole file; nothing when checked already.
    // stopped, when given, is asked as often and ends the check unanswered
    // (the window takes input meanwhile, for its Stop).
    void CheckBeforeWritesBeside(const std::function<void(double)>& shown = {},
                                 const std::function<bool()>& stopped = {});
    // Whether CheckBeforeWritesBeside would read the file: a long file,
    // writable and whole, not checked yet. A bar gives the read its share.
    bool ChecksBeforeWrites() const;
    // Takes such an answer as this connection's own check: the first write
    // then reads the file no more, and a damaged file is written no more.
    void TakeCheckBeforeWrites(std::optional<bool> whole);

    // The statements run between BeginReads and EndReads share one read of
    // the file outside a transaction: run alone, each takes the file's lock,
    // looks for a journal and checks the file anew, which costs more than
    // reading one document's rows. Pairs nest; a write, a rollback or a
    // transaction's start lets the shared read go first.
    void BeginReads();
    void EndReads();

    // Transaction levels applied to this connection (the workspace's depth
    // once it has caught up).
    int AppliedDepth() const { return m_appliedDepth; }
    void BeginLevel();
    void CommitLevel();
    void RollbackLevel();

private:
    EngineConnection(sqlite3* db, QString path, QString key, bool exclusive, bool readOnly);

    // The path of the file whose damage the engine just reported, which is
    // marked damaged. Only when files are attached is there a question: each
    // is checked, and the connection's own file is taken for damaged when
    // none of them is, or its own check fails too.
    QString TakeDamage();
    // The check before the first write, run outside any transaction.
    void CheckBeforeFirstWrite();
    // That check made before the first write of a transaction that has
    // written nothing yet, outside it (see BeforeWrite).
    void CheckOutsideTheTransaction();
    // The rows the connection has changed and the schema's version: equal
    // to the values at a transaction's start, it has written nothing.
    std::pair<qint64, qint64> WrittenSoFar();
    // The engine's count of other connections' commits seen by this one.
    qint64 DataVersion();
    // Raises 3197: another program committed while the transaction stood
    // aside for the check.
    void RefuseChangedByAnother(const QString& source);
    // Lets the statements that read go before a write or a rollback.
    void DetachReaders();
    // The engine's check of a connection's own file (or of one table of it
    // and its indexes) before its first write: true when whole, false when
    // damaged, none when it could not run (the file locked by another
    // connection).
    static std::optional<bool> QuickCheckForWrites(sqlite3* db, const QString& table = QString());
    // Whether the engine's quick check finds the schema's file whole;
    // nothing when the check could not run.
    std::optional<bool> IsWhole(const QString& schema);
    // Files attached to this connection, schema name to path.
    QHash<QString, QString> AttachedFiles();

    sqlite3* m_db;
    QString m_path;
    QString m_key;
    bool m_exclusive;
    bool m_readOnly;
    int m_appliedDepth = 0;
    // WrittenSoFar when the outermost level began.
    std::pair<qint64, qint64> m_levelStart{-1, -1};
    // Another program committed while the outermost level stood aside for
    // the check before the first write: the level writes and commits
    // nothing more.
    bool m_changedByAnother = false;
    std::vector<EngineCursor*> m_cursors;
    // The receiver of the release posted after an event that left a read
    // open (made on the thread of the event loop): deleted with the
    // connection, it takes the pending release along.
    std::unique_ptr<QObject> m_releaser;
    bool m_releasePosted = false;
    // A statement left on its first row holds the shared read.
    sqlite3_stmt* m_readHold = nullptr;
    // The statements ended and kept by EndStatement, the latest last, each
    // with the schema version of the file it was prepared for.
    struct KeptStatement {
        QString sql;
        sqlite3_stmt* stmt = nullptr;
        qint64 schema = -1;
    };
    std::vector<KeptStatement> m_kept;
    // The statements PrepareKept handed out, with the schema version then.
    QHash<sqlite3_stmt*, qint64> m_handedOut;
    sqlite3_stmt* m_schemaVersion = nullptr;
    // The file's schema version as it stands; -1 when statements are not
    // kept now (another file is attached, or the version cannot be read).
    qint64 KeptSchemaVersion();
    int m_reads = 0;
    // The engine found the file damaged: nothing more is written to it
    // (a statement that would write, or a commit, is refused).
    bool m_damaged = false;
    // Whether the file was checked whole before this connection's first
    // write: damage the reads have not met yet must not be written over.
    bool m_checkedForWrites = false;
    QHash<QString, QString> m_damagedAttached;
};
