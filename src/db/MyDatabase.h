#pragma once
// One open database: the way every part of the program reaches a database
// file. DAODBEngine::OpenDatabase makes one; recordsets, action queries and
// transactions go through it; CloseDB tells its recordsets and closes it.
//
// Every database file is a SQLite file with Jet's tables; this class and
// its recordsets give callers Jet's behaviour (see AccessSql.h for the SQL
// dialect, DaoTypes.h for types, DaoErrors.h for error numbers). One
// transaction depth spans every open database, as Jet's workspace does.

#include "db/DAOErrHandler.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class EngineConnection;
class MyProperties;
class MyRecordset;
class MyTableDef;
class MyTableDefs;
struct sqlite3;

namespace DAOWorkspace {
class Outside;
}
namespace AccessSql {
struct Translation;
}

// Recordset types and Execute options, as DAO numbers them.
namespace DAOConst {
constexpr int dbOpenDefault = 0;   // a table by name opens as a table, anything else as a dynaset
constexpr int dbOpenTable = 1;
constexpr int dbOpenDynaset = 2;
constexpr int dbOpenSnapshot = 4;
constexpr int dbFailOnError = 128;
}  // namespace DAOConst

class MyDatabase : public std::enable_shared_from_this<MyDatabase> {
public:
    class KeptOutOfTransactions;
    // A closed database object; Init opens it.
    static std::shared_ptr<MyDatabase> Create();
    ~MyDatabase();
    MyDatabase(const MyDatabase&) = delete;
    MyDatabase& operator=(const MyDatabase&) = delete;

    // Retired way in: a fatal report.
    void Init2();
    // Opens for reading and writing; a file that does not open is fatal.
    void Init1(const QString& name);
    // Opens the file; errNo and errDesc give the outcome (0 and "" when it
    // opened). A KVDL (SQL Server Compact) file is refused with 3170.
    void Init(const QString& name, bool exclusive, bool readOnly, bool attemptRepair, int32_t& errNo,
              QString& errDesc, bool openAsDAO = true);

    QString name() const;
    // Whether anything may be written now, asked of the file as it stands
    // (WriteRefusal without the look for another program's hold).
    bool Updatable() const;
    // Why nothing may be written to this database, "" when it may: its
    // file's or folder's permissions, an open for reading only, damage the
    // engine met, or another program holding it. The one answer every
    // command that writes asks before it starts; a sentence naming the file.
    // A glance (a caption saying the file is in use) waits out a commit no
    // longer than a moment; a command about to write waits a few seconds.
    QString WriteRefusal(bool glance = false) const;
    // Whether another connection holds the lock a write takes first (the
    // commit of a program writing now and then is waited out); never asked
    // while this process has a transaction open on the file.
    bool HeldByAnother(bool glance = false) const;
    // The sentence for a file another program holds: "The database <name>
    // is in use by another program: ...".
    static QString HeldRefusal(const QString& name);
    // Whether the file was opened for reading only (asked for, or all its
    // access allowed); a damaged file opened for writing is not, though it
    // takes no more writes.
    bool IsOpenedReadOnly() const;
    QString version() const;

    // A recordset over a table name or an Access-dialect SELECT; values
    // given are bound to its "?" parameters in order.
    std::shared_ptr<MyRecordset> OpenRecordset(const QString& source, int type = DAOConst::dbOpenDefault,
                                               bool lockEdits = false, const QVariantList& values = {});
    // Runs an action query (Access dialect) in the retry loop; values are
    // bound to its "?" parameters in order. Errors of the data (duplicate
    // key, text too long, required value missing, read-only) go back to
    // the caller.
    void Execute(const QString& sql, int options = 0);
    void Execute(const QString& sql, const QVariantList& values, int options = 0);
    // Rows changed by the last Execute.
    int64_t RecordsAffected() const { return m_recordsAffected; }

    void CloseDB();
    // The schema: a new collection on every call; CreateTableDef's
    // definition is not part of the database until TableDefs().Append.
    MyTableDefs TableDefs();
    MyTableDef CreateTableDef(const QString& name);
    MyProperties Properties();
    // SQLite files carry no password: refused with a message, the file unchanged.
    void NewPassword(const QString& oldPassword, const QString& newPassword);
    // Checks the arguments of a property that is neither appended nor kept.
    void CreateProperty(const QString& name, int type, const QVariant& value, bool ddl = false);

    void BeginTrans();
    void Rollback();
    void CommitTrans();
    // Commits the innermost level on this database's file alone, before the
    // other files the level spans: CommitTrans or Rollback then ends it on
    // them. A write to two files commits first the one the other names.
    void CommitTransOfThisFile();
    // The levels begun through this object that are still open (the
    // workspace's depth spans every database). CloseDB rolls them back.
    int TransactionDepth() const;

    // The engine's connection, for the layer's schema classes.
    sqlite3* ThisDAODatabase() const;
    bool isDAO() const;
    bool isADO() const { return false; }
    int DatabaseType() const;
    bool IsSqlServerCompactDatabase() const { return false; }
    bool IsSQLServerDatabase() const { return false; }
    bool IsAccessDatabase() const { return isDAO(); }
    bool CanCompactDatabase() const { return IsAccessDatabase(); }
    bool CanBackupDatabase() const { return IsAccessDatabase(); }
    bool IsWebDatabase() const { return m_webDatabase; }

    // Replication of the server database: not part of this program.
    void SynchCommit();
    void SyncCommit();
    void SyncUpdate();
    void SyncRebuildCache();
    void SyncResolveConflicts() {}

    // Closes the database and fails to open a file that does not exist,
    // leaving the object closed: the error path of every later call.
    void SimulateError();

    // Gives this database every table the model has and it lacks, with the
    // model's columns, indexes and counters, and every column the model has
    // in a table both hold, with its type, size and default: an older file
    // then has all the current schema's code reads. What this database holds
    // already stays as it is; a required column without a default is added
    // as not required, since the rows there have no value for it. Returns
    // what was added, "Table" or "Table.Column".
    QStringList AddSchemaOf(MyDatabase& model);

    // Reads the whole file now, as this database's first write would read
    // it before it writes, on a connection of its own and beside the
    // window, which keeps painting (WorkBeside). The first write and the
    // first transaction run it by themselves; a caller about to write a
    // large database with a bar (a compaction's close, an import) runs it
    // first to show it there.
    // Nothing is raised: a damaged file is refused at the write, as without
    // it. A database opened read-only, or one checked already, is not read.
    // shown, when given, is told on the calling thread how far the check
    // has come (0 to 1), from the bytes its thread has read of the file:
    // the check reads every page once and the pages of the tables' rows
    // once more, so twice the file's size is the most it reads.
    // stopped, when given, is asked as the check goes and ends it unanswered.
    void CheckBeforeWritesBeside(const std::function<void(double)>& shown = {},
                                 const std::function<bool()>& stopped = {});
    // Whether CheckBeforeWritesBeside would read the file.
    bool ChecksBeforeWrites() const;

    // ---- For the access layer's own classes ---------------------------------
    // The schema classes (table definitions, indexes, properties) hang off
    // these: the shared connection, and SQLite SQL run as it is (no dialect
    // translation), with the cursors detached first when it writes.
    EngineConnection* Connection() const { return m_connection.get(); }
    void RunEngineSql(const QString& sqliteSql, const QVariantList& values = {});
    // Recordsets hear CloseDB through these.
    void AddRecordset(MyRecordset* recordset);
    void RemoveRecordset(MyRecordset* recordset);
    // Refuses a write on a database opened read-only (3027).
    void CheckWritable(const QString& source) const;
    std::shared_ptr<const AccessSql::Translation> Translated(const QString& accessSql);
    // The engine's repair of a closed, damaged file (RepairDatabaseFile);
    // the user is told, by the file's name, when it cannot be done. kept,
    // when given, gets the name the damaged file is kept under.
    void RepairDatabase(const QString& name, bool& repaired, QString* kept = nullptr);

private:
    MyDatabase() = default;

    void OpenJetDatabase(const QString& name, bool exclusive, bool readOnly, int32_t& errNo, QString& errDesc);
    void CheckOpen(const QString& tag) const;
    bool IsOpen() const { return m_connection != nullptr; }
    QString TraceName() const;
    // WriteRefusal of what the file and the open say, without looking for
    // another program's hold.
    QString StandingRefusal() const;
    // The first local database of the recent list that still exists.
    static QString FirstRecentLocalDatabase();
    void ExecuteOnce(const QString& sql, const QVariantList& values);
    void RunCounterStatements(const AccessSql::Translation& translation);
    void RaiseCloseDB();
    // Rolls back the levels begun here that are still open, and every level
    // nested inside them, then lets go of the connection: the workspace never
    // keeps a level that nobody can end.
    void ReleaseConnection();

    std::shared_ptr<EngineConnection> m_connection;
    QString m_name;
    bool m_readOnly = false;
    std::vector<uint64_t> m_levels;  // the workspace levels begun through this object
    // The last outermost BeginTrans failed and left no level: the caller's
    // Rollback after it has nothing to end.
    bool m_beginFailed = false;
    bool m_sqlServerCompact = false;
    bool m_webDatabase = false;
    DAOErrHandler m_errHandler;
    int64_t m_recordsAffected = 0;
    std::vector<MyRecordset*> m_recordsets;
    // Action queries prepared once per text, as they are run again and again.
    struct PreparedAction;
    QHash<QString, std::shared_ptr<PreparedAction>> m_actions;
};

// The engine module: opening, compacting and creating database files, and
// the dialect translation.
// While it lives, the database takes no part in the transactions begun
// (those of other files): a long run that only reads it holds no lock on
// its file, and another program writes there meanwhile. Nothing when the
// database stands in a transaction already.
class MyDatabase::KeptOutOfTransactions
{
public:
    explicit KeptOutOfTransactions(MyDatabase& db);
    ~KeptOutOfTransactions();
    KeptOutOfTransactions(const KeptOutOfTransactions&) = delete;
    KeptOutOfTransactions& operator=(const KeptOutOfTransactions&) = delete;

private:
    std::unique_ptr<DAOWorkspace::Outside> m_outside;
};

namespace DAODBEngine {

// The open database, or nullptr after a failure when reportErrors is False
// (LastErrorNumber and LastErrorDescription then tell why); with
// reportErrors a failure is the fatal report "DB-<number>-<description>".
std::shared_ptr<MyDatabase> OpenDatabase(const QString& name, bool exclusive = false, bool readOnly = false,
                                         bool attemptRepair = false, bool openAsDAO = true, bool reportErrors = true);
// Compacts srcName into the new file dstName (which must not exist): the
// copy is written beside it and moved into place whole. The outcome is in
// LastErrorNumber and LastErrorDescription.
void CompactDatabase(const QString& srcName, const QString& dstName, const QString& locale = QString(),
                     const QVariant& options = QVariant(), const QString& password = QString());
// Repairs the closed, damaged file name in place (FileCompaction::Repair):
// held for this run alone from the copy of its bytes to the write-back of
// the repaired copy into it, so that another program's commits all survive
// and its connections go on with the repaired file; the damaged file is kept
// beside it under the name kept gets (".damaged", or ".damaged-<time>" when
// that is taken). False, with the file as it was, when it cannot be done
// (another connection holds it, 3045): LastErrorNumber and
// LastErrorDescription (naming the file) say why.
bool RepairDatabaseFile(const QString& name, QString& kept);
// Creates an empty database file; 3204 when it exists. Callers open it
// with OpenDatabase.
void CreateDatabase(const QString& name, const QString& locale = QString(), const QVariant& options = QVariant());
QString TranslateSQL(const QString& sql);
// Whether the file begins as a database file of the engine; an empty file
// (which the engine would take for a new database) does not.
bool IsDatabaseFile(const QString& name);
// Reads the whole file through the engine's own check (every page, every
// index entry) without writing to it: "" when sound, else the engine's error
// naming the file (3343 for damage). A run that writes with nobody to see
// what it wrote checks first.
QString CheckDatabaseFile(const QString& name, int32_t& number);
// Whether another connection (another program, or a window of this one)
// holds the file: the lock a write needs cannot be had at once. Nothing is
// written to the file.
bool IsFileInUse(const QString& name);
// Removes the "<name>-journal" that holds nothing to roll back: empty, or
// its magic number zeros (a run killed before the journal was whole, or a
// connection that kept its lock ending a transaction by zeroing the header
// and keeping the file). Taken while the file is held exclusively, so that
// no live connection is between creating its journal and finishing it;
// true when it was removed.
bool RemoveStaleJournal(const QString& name);
// What a killed run left of "<name>-journal" when no connection holds the
// file: a whole journal rolled back by the engine (as the first write of
// any open would), then a stale one removed; nothing while this process
// has the file open or another program writes it. True when no journal is
// left.
bool SettleJournal(const QString& name);
// What the user is told of a damaged file, on every way a file comes in:
// "The database <name> is damaged: part of the file cannot be read." The
// engine's own words go to the log.
QString DamagedFileSentence(const QString& name);
// What the user is asked, after that sentence, for a damaged file.
inline const QString kRecoverQuestion = QStringLiteral("Attempt to recover database?");
// What the user is told instead for a damaged file that may not be written:
// the repair replaces the file, so it is not offered.
QString ReadOnlyRepairRefusal(const QString& name);

int32_t LastErrorNumber();
QString LastErrorDescription();

}  // namespace DAODBEngine
