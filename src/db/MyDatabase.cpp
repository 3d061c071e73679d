#include "db/MyDatabase.h"

#include "core/DebugMod.h"
#include "core/DeferredMessages.h"
#include "core/FileListClass.h"
#include "core/FileReplace.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "db/AccessSql.h"
#include "db/DaoErrors.h"
#include "db/DAOWorkspace.h"
#include "db/EngineConnection.h"
#include "db/EngineValues.h"
#include "db/FileCompaction.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"
#include "db/WorkingCopies.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <sqlite3.h>

#include <algorithm>

struct MyDatabase::PreparedAction {
    std::shared_ptr<const AccessSql::Translation> translation;
    sqlite3_stmt* stmt = nullptr;
    int positional = 0;
    ~PreparedAction() { sqlite3_finalize(stmt); }
};

namespace {

constexpr qsizetype kPreparedActionLimit = 128;

QString TrueFalse(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// Each thread's own: a database opened beside the window reports its
// failure to the thread that opened it, not to the window's.
thread_local int32_t g_lastErrorNumber = 0;
thread_local QString g_lastErrorDescription;

// The bytes of a rollback journal's magic number, with which its header
// begins: the engine writes it once the journal is whole and zeroes it when
// a connection that keeps the file commits, so a journal whose magic is
// zeros holds nothing the engine would roll back.
constexpr qint64 kJournalMagicBytes = 8;

// How long the look for another program's hold waits out a commit: shorter
// than a statement's wait, as the look is asked at every write's start and
// a hold kept open is told at once.
constexpr int kHoldProbeWaitMs = 100;

// Whether the journal at path is empty or its magic number is zeros.
bool IsStaleJournal(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray head = file.read(kJournalMagicBytes);
    return head.count('\0') == head.size();
}


}  // namespace

std::shared_ptr<MyDatabase> MyDatabase::Create() { return std::shared_ptr<MyDatabase>(new MyDatabase()); }

MyDatabase::~MyDatabase()
{
    if (WER::Terminating())
        return;
    // The fatal path ends the process from inside; nothing may escape a
    // destructor (tests see the report through the handler's state).
    try {
        // Dropping a database inside its own transaction is a caller's
        // fault; the close still rolls the levels back first.
        const bool inTransaction = TransactionDepth() != 0;
        if (IsOpen())
            CloseDB();
        WER::Assert(!inTransaction, QStringLiteral("MYD28732857"));
    } catch (...) {
    }
}

void MyDatabase::Init2() { WER::FatalError(QStringLiteral("84732897"), true); }

void MyDatabase::Init1(const QString& name)
{
    DebugMod::Proc trace(2101002);
    int32_t number = 0;
    QString description;
    Init(name, false, false, false, number, description, true);
    DebugMod::MarkLineText(2101003, QStringLiteral("d=") + description + QStringLiteral(" e=") + QString::number(number));
    WER::Assert(number == 0, QStringLiteral("MYD87632763"));
}

void MyDatabase::Init(const QString& name, bool exclusive, bool readOnly, bool attemptRepair, int32_t& errNo,
                      QString& errDesc, bool)
{
    DebugMod::Proc trace(2101004);
    DebugMod::MarkLineText(2101005, QStringLiteral("INIT ") + name);
    WER::Assert(!IsOpen(), QStringLiteral("MYD827387213"));
    errNo = 0;
    errDesc.clear();
    m_webDatabase = false;
    if (MainModule::IsURL(name)) {
        WER::FatalError(QStringLiteral("MYDB8783747"), true);
        m_webDatabase = true;
    }
    m_sqlServerCompact = false;
    if (GlobalX::GetFileExtension(name).compare(QLatin1String("KVDL"), Qt::CaseInsensitive) == 0) {
        // The second engine is not part of this program.
        errNo = DaoErr::UnsupportedFormat;
        errDesc = QStringLiteral("'%1' is a SQL Server Compact database (KVDL), which this version of Kalorvane "
                                 "cannot open.")
                      .arg(name);
        return;
    }
    DebugMod::MarkLineText(2101006, QStringLiteral("OPEN"));
    OpenJetDatabase(name, exclusive, readOnly, errNo, errDesc);
    // Only a file of the engine's can be mended: another kind of file under
    // a database's name is no database at all.
    if (errNo == DaoErr::NotRecognised && attemptRepair && DAODBEngine::IsDatabaseFile(name)) {
        DebugMod::MarkLineText(2101007, QStringLiteral("OPEN"));
        // The engine's words go to the log; the user reads the sentence every
        // way of taking a file tells damage in.
        DebugMod::WriteLog(QStringLiteral("DAMAGED DATABASE ") + name + QLatin1Char(' ') + errDesc, false, false);
        const QString damaged = DAODBEngine::DamagedFileSentence(name);
        if (readOnly || !GlobalX::IsWritableFile(name)) {
            GlobalX::ShowError(damaged + QStringLiteral("\r\n\r\n") + DAODBEngine::ReadOnlyRepairRefusal(name));
            return;
        }
        if (GlobalX::AskQuestion(damaged + QStringLiteral("\r\n\r\n") + DAODBEngine::kRecoverQuestion, QString(), false)) {
            bool repaired = false;
            RepairDatabase(name, repaired);
        }
        DebugMod::MarkLineText(2101008, QStringLiteral("OPEN"));
        OpenJetDatabase(name, exclusive, readOnly, errNo, errDesc);
    }
    if (errNo == 0)
        CheckOpen(QStringLiteral("MYD283872131"));
}

void MyDatabase::OpenJetDatabase(const QString& name, bool exclusive, bool readOnly, int32_t& errNo, QString& errDesc)
{
    DebugMod::Proc trace(2101009);
    m_errHandler = DAOErrHandler();
    DebugMod::MarkLineText(2101010, QStringLiteral("X-") + name + QLatin1Char('-') + TrueFalse(exclusive) +
                                        QLatin1Char('-') + TrueFalse(readOnly));
    DaoErr::Mapped error;
    std::shared_ptr<EngineConnection> connection = EngineConnection::Open(name, exclusive, readOnly, error);
    if (connection && connection->AppliedDepth() < DAOWorkspace::Depth()) {
        // A database opened inside a transaction joins it.
        try {
            DAOWorkspace::CatchUp();
        } catch (const KvError& e) {
            error = {e.Number(), e.Description()};
            connection.reset();
        }
    }
    errNo = error.number;
    errDesc = error.description;
    if (!connection)
        return;
    m_connection = std::move(connection);
    m_name = name;
    m_readOnly = readOnly;
    // Linked tables are reachable by name from the moment the file is open.
    LinkedTables::AttachAll(*m_connection);
}

void MyDatabase::RepairDatabase(const QString& name, bool& repaired, QString* kept)
{
    DebugMod::Proc trace(2101011);
    QString keptAs;
    repaired = DAODBEngine::RepairDatabaseFile(name, keptAs);
    if (kept)
        *kept = keptAs;
    if (!repaired)
        GlobalX::ShowInfo(QStringLiteral("Unable to repair database ") + name + QStringLiteral("\r\n\r\n") +
                          DAODBEngine::LastErrorDescription());
}

void MyDatabase::CheckOpen(const QString& tag) const
{
    WER::Assert(IsOpen(), tag);
    WER::Assert(!m_sqlServerCompact, tag + QLatin1Char('A'));
}

QString MyDatabase::TraceName() const { return IsOpen() ? m_name : QString(); }

QString MyDatabase::FirstRecentLocalDatabase()
{
    DebugMod::Proc trace(2101027);
    FileListClass recent;
    recent.SetSection(QStringLiteral("RecentDatabases"));
    for (int16_t i = 1; i <= 11; ++i) {
        const QString name = recent.FileName(i).trimmed();
        if (!name.isEmpty() && !GlobalX::IsServerPath(name) && GlobalX::FileExists(name))
            return name;
    }
    return QString();
}

QString MyDatabase::name() const
{
    DebugMod::Proc trace(2101013);
    CheckOpen(QStringLiteral("MYD2838735"));
    return m_name;
}

bool MyDatabase::IsOpenedReadOnly() const
{
    CheckOpen(QStringLiteral("MYD28387213135"));
    return m_readOnly || sqlite3_db_readonly(m_connection->Handle(), "main") == 1;
}

bool MyDatabase::Updatable() const
{
    DebugMod::Proc trace(2101014);
    CheckOpen(QStringLiteral("MYD28387213134"));
    return StandingRefusal().isEmpty();
}

QString MyDatabase::WriteRefusal(bool glance) const
{
    DebugMod::Proc trace(2101029);
    CheckOpen(QStringLiteral("MYD28387213136"));
    QString refusal = StandingRefusal();
    if (refusal.isEmpty() && HeldByAnother(glance))
        refusal = HeldRefusal(m_name);
    return refusal;
}

QString MyDatabase::HeldRefusal(const QString& name)
{
    return QStringLiteral("The database ") + name +
           QStringLiteral(" is in use by another program: close it there and try again.");
}

QString MyDatabase::StandingRefusal() const
{
    const QString database = QStringLiteral("The database ") + m_name;
    // A file the engine found damaged takes no more writes.
    if (m_connection->Damaged())
        return database + QStringLiteral(" is damaged: nothing is written to it until it is repaired.");
    const QString path = GlobalX::FileSystemPath(m_name);
    if (!GlobalX::IsWritableFile(path))
        return database + QStringLiteral(" is read-only: its file allows no changes.");
    if (m_readOnly)
        return database + QStringLiteral(" is open read-only.");
    // The engine writes its journal beside the file.
    if (!QFileInfo(QFileInfo(path).absolutePath()).isWritable())
        return database + QStringLiteral(" is read-only: its folder allows no changes.");
    if (sqlite3_db_readonly(m_connection->Handle(), "main") != 0)
        return database + QStringLiteral(" is read-only.");
    return QString();
}

bool MyDatabase::HeldByAnother(bool glance) const
{
    // Inside a transaction of this process the lock is its own.
    if (DAOWorkspace::Depth() > 0 || m_connection->Exclusive())
        return false;
    // A read of this program's own left open would keep another program's
    // commit from ending, and the look would wait for that commit.
    m_connection->ReleaseReads();
    sqlite3* db = nullptr;
    bool held = false;
    if (sqlite3_open_v2(QFile::encodeName(GlobalX::FileSystemPath(m_name)).constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
        // The lock a writer takes first, asked for and let go: no page is
        // written and no journal made. A reader does not block it, and the
        // commit of a program writing now and then is waited out.
        EngineConnection::WaitForCommits(db, kHoldProbeWaitMs);
        const int rc = EngineConnection::WaitOutCommits([db] {
            const int begun = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            if (begun == SQLITE_OK)
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return begun;
        }, glance ? 0 : EngineConnection::kHoldWaitMs);
        held = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
    }
    sqlite3_close_v2(db);
    return held;
}

QString MyDatabase::version() const
{
    DebugMod::Proc trace(2101015);
    CheckOpen(QStringLiteral("MYD28387213155"));
    // The current file format, as Jet 4 reports its own.
    return QStringLiteral("4.0");
}

std::shared_ptr<MyRecordset> MyDatabase::OpenRecordset(const QString& source, int type, bool lockEdits,
                                                       const QVariantList& values)
{
    DebugMod::Proc trace(2101016);
    CheckOpen(QStringLiteral("MYD28387213112"));
    std::shared_ptr<MyRecordset> recordset = MyRecordset::Create();
    recordset->Init(shared_from_this(), source, type, lockEdits, values);
    return recordset;
}

void MyDatabase::Execute(const QString& sql, int options) { Execute(sql, QVariantList(), options); }

void MyDatabase::Execute(const QString& sql, const QVariantList& values, int)
{
    DebugMod::Proc trace(2101017);
    CheckOpen(QStringLiteral("MYD28387213165"));
    // Every statement fails whole on an error, as with dbFailOnError: an
    // action query never changes some rows and silently skips others.
    m_errHandler.Retry(QStringLiteral("DM7268123"), [&] { ExecuteOnce(sql, values); });
}

std::shared_ptr<const AccessSql::Translation> MyDatabase::Translated(const QString& accessSql)
{
    return AccessSql::CachedTranslation(accessSql);
}

void MyDatabase::ExecuteOnce(const QString& sql, const QVariantList& values)
{
    std::shared_ptr<PreparedAction> action = m_actions.value(sql);
    if (!action) {
        action = std::make_shared<PreparedAction>();
        action->translation = Translated(sql);
        if (action->translation->isSelect)
            DaoErr::Raise(DaoErr::CannotExecuteSelect, DaoErr::SourceDatabase);
        action->stmt = m_connection->Prepare(action->translation->sql, DaoErr::SourceDatabase);
        action->positional = EngineValues::PositionalCount(action->stmt);
        if (m_actions.size() >= kPreparedActionLimit)
            m_actions.clear();
        m_actions.insert(sql, action);
    }
    const AccessSql::Translation& translation = *action->translation;
    sqlite3_stmt* stmt = action->stmt;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (!sqlite3_stmt_readonly(stmt)) {
        CheckWritable(DaoErr::SourceDatabase);
        m_connection->BeforeWrite();
    }
    const bool grouped = !translation.counters.isEmpty() || !translation.droppedTable.isEmpty();
    if (grouped)
        m_connection->Run(QStringLiteral("SAVEPOINT kvexecute"), DaoErr::SourceDatabase);
    try {
        EngineValues::BindAll(stmt, values, DaoErr::SourceDatabase, action->positional);
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        sqlite3_reset(stmt);
        if (rc != SQLITE_DONE)
            m_connection->RaiseLast(rc, DaoErr::SourceDatabase);
        m_recordsAffected = sqlite3_changes64(m_connection->Handle());
        if (grouped) {
            RunCounterStatements(translation);
            m_connection->Run(QStringLiteral("RELEASE kvexecute"), DaoErr::SourceDatabase);
        }
    } catch (...) {
        sqlite3_reset(stmt);
        if (grouped) {
            sqlite3_exec(m_connection->Handle(), "ROLLBACK TO kvexecute; RELEASE kvexecute;", nullptr, nullptr, nullptr);
        }
        throw;
    }
}

void MyDatabase::RunCounterStatements(const AccessSql::Translation& translation)
{
    for (const AccessSql::Counter& counter : translation.counters)
        for (const QString& statement : AccessSql::CounterStatements(counter))
            m_connection->Run(statement, DaoErr::SourceDatabase);
    if (!translation.droppedTable.isEmpty()) {
        // A table made again later numbers its rows from 1, as in Jet.
        sqlite3_stmt* exists = m_connection->Prepare(
            QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1"), DaoErr::SourceDatabase);
        EngineValues::Bind(exists, 1, AccessSql::CounterTable());
        const bool hasCounters = sqlite3_step(exists) == SQLITE_ROW;
        sqlite3_finalize(exists);
        if (hasCounters)
            m_connection->Run(QStringLiteral("DELETE FROM \"%1\" WHERE substr(\"Name\", 1, length(?1)) = ?1")
                                  .arg(AccessSql::CounterTable()),
                              DaoErr::SourceDatabase, {translation.droppedTable + QLatin1Char('.')});
    }
}

void MyDatabase::CheckBeforeWritesBeside(const std::function<void(double)>& shown,
                                         const std::function<bool()>& stopped)
{
    DebugMod::Proc trace(2101033);
    if (m_connection && !m_readOnly)
        m_connection->CheckBeforeWritesBeside(shown, stopped);
}

bool MyDatabase::ChecksBeforeWrites() const { return m_connection && !m_readOnly && m_connection->ChecksBeforeWrites(); }

void MyDatabase::RunEngineSql(const QString& sqliteSql, const QVariantList& values)
{
    DebugMod::Proc trace(2101018);
    CheckOpen(QStringLiteral("MYD28387213166"));
    CheckWritable(DaoErr::SourceDatabase);
    m_connection->BeforeWrite();
    m_connection->Run(sqliteSql, DaoErr::SourceDatabase, values);
}

void MyDatabase::CheckWritable(const QString& source) const
{
    if (m_readOnly)
        DaoErr::RaiseText(DaoErr::ReadOnly, source,
                          DaoErr::Description(DaoErr::ReadOnly) + QLatin1Char(' ') + StandingRefusal());
    if (m_connection && m_connection->Damaged())
        m_connection->RefuseDamaged(source);
}

void MyDatabase::AddRecordset(MyRecordset* recordset) { m_recordsets.push_back(recordset); }

void MyDatabase::RemoveRecordset(MyRecordset* recordset)
{
    m_recordsets.erase(std::remove(m_recordsets.begin(), m_recordsets.end(), recordset), m_recordsets.end());
}

void MyDatabase::RaiseCloseDB()
{
    const std::vector<MyRecordset*> listeners = m_recordsets;
    for (MyRecordset* recordset : listeners)
        recordset->OnCloseDB();
}

void MyDatabase::CloseDB()
{
    DebugMod::Proc trace(2101019);
    DebugMod::MarkLineText(2101020, QStringLiteral("CLOSEDB ") + TraceName());
    CheckOpen(QStringLiteral("MYD28387213177"));
    RaiseCloseDB();
    // The close always happens, whether or not the file is still there:
    // the connection is released even when the file was deleted meanwhile.
    ReleaseConnection();
    WER::Assert(!m_sqlServerCompact, QStringLiteral("MYD787324"));
    WER::Assert(!IsOpen(), QStringLiteral("MYD787322"));
}

void MyDatabase::ReleaseConnection()
{
    int lowest = 0;
    for (const uint64_t level : m_levels) {
        const int depth = DAOWorkspace::DepthOf(level);
        if (depth > 0 && (lowest == 0 || depth < lowest))
            lowest = depth;
    }
    m_levels.clear();
    // A level left open here would hold every later write of every database
    // in a transaction that never commits.
    std::exception_ptr failure;
    if (lowest > 0) {
        DebugMod::MarkLineText(2101028, QStringLiteral("CLOSEDB ROLLBACK ") + QString::number(DAOWorkspace::Depth() - lowest + 1));
        while (DAOWorkspace::Depth() >= lowest) {
            try {
                DAOWorkspace::RollbackLevel();
            } catch (...) {
                if (!failure)
                    failure = std::current_exception();
            }
        }
    }
    m_actions.clear();
    m_connection.reset();
    if (failure)
        std::rethrow_exception(failure);
    if (lowest > 0)
        DeferredMessages::ShowHeld();
}

void MyDatabase::NewPassword(const QString&, const QString&)
{
    DebugMod::Proc trace(2101021);
    CheckOpen(QStringLiteral("MYD78732"));
    DaoErr::RaiseText(DaoErr::InvalidOperation, DaoErr::SourceDatabase,
                      QStringLiteral("Database passwords are not supported: '%1' has none and is left unchanged.")
                          .arg(m_name));
}

void MyDatabase::CreateProperty(const QString&, int, const QVariant&, bool)
{
    DebugMod::Proc trace(2101022);
    CheckOpen(QStringLiteral("MYD78732989"));
}

MyDatabase::KeptOutOfTransactions::KeptOutOfTransactions(MyDatabase& db)
    : m_outside(std::make_unique<DAOWorkspace::Outside>(db.Connection()))
{
}

MyDatabase::KeptOutOfTransactions::~KeptOutOfTransactions() = default;

void MyDatabase::BeginTrans()
{
    DebugMod::Proc trace(2101023);
    CheckOpen(QStringLiteral("MYD78732909"));
    // Levels that ended (through any database) are forgotten here.
    std::erase_if(m_levels, [](uint64_t level) { return DAOWorkspace::DepthOf(level) == 0; });
    if (DAOWorkspace::Depth() > 0) {
        m_levels.push_back(DAOWorkspace::IncreaseDepth());
        // Starting the transaction takes the file's lock, which another
        // process may hold for a while.
        m_errHandler.Retry(QStringLiteral("MYD78732909"), [] { DAOWorkspace::CatchUp(); });
        return;
    }
    // The outermost level holds nothing while the user is asked to free a
    // file another program holds: the files whose lock a failed start took
    // are let go before the question, and each try starts the level again.
    m_beginFailed = true;
    m_errHandler.Retry(QStringLiteral("MYD78732909"), [this] {
        const DAOWorkspace::LevelId level = DAOWorkspace::IncreaseDepth();
        try {
            DAOWorkspace::CatchUp();
        } catch (...) {
            try {
                DAOWorkspace::RollbackLevel();
            } catch (...) {
                DebugMod::WriteLog(QStringLiteral("A transaction that could not start was not rolled back on every "
                                                  "database."),
                                   false, false);
            }
            throw;
        }
        m_levels.push_back(level);
        m_beginFailed = false;
    });
}

void MyDatabase::Rollback()
{
    DebugMod::Proc trace(2101024);
    CheckOpen(QStringLiteral("MYD78732099"));
    if (DAOWorkspace::Depth() == 0 && m_beginFailed) {
        m_beginFailed = false;
        return;
    }
    DAOWorkspace::RollbackLevel();
    DeferredMessages::ShowHeld();
}

void MyDatabase::CommitTrans()
{
    DebugMod::Proc trace(2101025);
    CheckOpen(QStringLiteral("MYD787329987"));
    // Committing with no transaction open is the caller's mistake, not a
    // file problem to retry: it gets the engine's error, as Rollback does.
    if (DAOWorkspace::Depth() == 0)
        DaoErr::Raise(DaoErr::NoTransaction, DaoErr::SourceDatabase);
    m_errHandler.Retry(QStringLiteral("MYD7267362"), [] { DAOWorkspace::CommitLevel(); });
    DeferredMessages::ShowHeld();
}

void MyDatabase::CommitTransOfThisFile()
{
    DebugMod::Proc trace(2101029);
    CheckOpen(QStringLiteral("MYD787329988"));
    if (DAOWorkspace::Depth() == 0)
        DaoErr::Raise(DaoErr::NoTransaction, DaoErr::SourceDatabase);
    m_errHandler.Retry(QStringLiteral("MYD7267363"), [this] { DAOWorkspace::CommitLevelOn(m_connection.get()); });
}

int MyDatabase::TransactionDepth() const
{
    return static_cast<int>(
        std::count_if(m_levels.begin(), m_levels.end(), [](uint64_t level) { return DAOWorkspace::DepthOf(level) > 0; }));
}

sqlite3* MyDatabase::ThisDAODatabase() const
{
    CheckOpen(QStringLiteral("MYD7873278"));
    return m_connection->Handle();
}

bool MyDatabase::isDAO() const { return true; }

int MyDatabase::DatabaseType() const
{
    CheckOpen(QStringLiteral("MYD787320998"));
    return 0;
}

void MyDatabase::SynchCommit() { WER::FatalError(QStringLiteral("MYDB93489384"), true); }
void MyDatabase::SyncCommit() { WER::FatalError(QStringLiteral("MYDB93489384"), true); }
void MyDatabase::SyncUpdate() { WER::FatalError(QStringLiteral("MYDB93489384"), true); }
void MyDatabase::SyncRebuildCache() { WER::FatalError(QStringLiteral("MYDB93489384"), true); }

void MyDatabase::SimulateError()
{
    DebugMod::Proc trace(2101026);
    if (IsOpen()) {
        RaiseCloseDB();
        ReleaseConnection();
    }
    DaoErr::Mapped error;
    m_connection = EngineConnection::Open(QStringLiteral("c:\\test.kvb"), false, false, error);
    if (!m_connection)
        DaoErr::RaiseText(error.number, DaoErr::SourceDatabase, error.description);
}

// ---- DAODBEngine -----------------------------------------------------------------

namespace DAODBEngine {

std::shared_ptr<MyDatabase> OpenDatabase(const QString& name, bool exclusive, bool readOnly, bool attemptRepair,
                                         bool openAsDAO, bool reportErrors)
{
    DebugMod::Proc trace(2101201);
    std::shared_ptr<MyDatabase> db = MyDatabase::Create();
    g_lastErrorNumber = 0;
    g_lastErrorDescription.clear();
    db->Init(name, exclusive, readOnly, attemptRepair, g_lastErrorNumber, g_lastErrorDescription, openAsDAO);
    if (g_lastErrorNumber == 0)
        return db;
    if (reportErrors) {
        DebugMod::MarkLineText(2101202, g_lastErrorDescription + QLatin1Char(' ') + QString::number(g_lastErrorNumber));
        WER::FatalError(QStringLiteral("DB-%1-%2").arg(g_lastErrorNumber).arg(g_lastErrorDescription), true);
    }
    return nullptr;
}

void CompactDatabase(const QString& srcName, const QString& dstName, const QString&, const QVariant&, const QString&)
{
    DebugMod::Proc trace(2101203);
    g_lastErrorNumber = 0;
    g_lastErrorDescription.clear();
    const QString target = GlobalX::FileSystemPath(dstName);
    const QString copy = WorkingCopies::NewPath(target, QStringLiteral("compact"));
    const bool ok = Err::Trap([&] {
        if (QFileInfo::exists(target))
            DaoErr::Raise(DaoErr::DatabaseExists, DaoErr::SourceDatabase);
        DaoErr::Mapped error;
        std::shared_ptr<EngineConnection> source = EngineConnection::Open(srcName, false, true, error);
        if (!source)
            DaoErr::RaiseText(error.number, DaoErr::SourceDatabase, error.description);
        source->BeforeWrite();
        if (!FileReplace::CreateEmptyLike(GlobalX::FileSystemPath(srcName), copy))
            error = DaoErr::DiskError(copy);
        else
            error = DaoErr::ForFile(FileCompaction::VacuumInto(source->Handle(), copy), srcName);
        if (error.number != 0)
            DaoErr::RaiseText(error.number, DaoErr::SourceDatabase, error.description);
        // The compacted file appears whole or not at all.
        if (!QFile::rename(copy, target))
            DaoErr::RaiseText(DaoErr::DiskOrNetwork, DaoErr::SourceDatabase, DaoErr::DiskError(target).description);
    });
    if (!ok) {
        WorkingCopies::Remove(copy);
        const Err::Info info = Err::Current();
        g_lastErrorNumber = info.number;
        g_lastErrorDescription = info.description;
    }
}

bool RepairDatabaseFile(const QString& name, QString& kept)
{
    DebugMod::Proc trace(2101206);
    const QString path = GlobalX::FileSystemPath(name);
    // Held from the copy of its bytes to the write-back: what another
    // program commits is in the copy or lands after the repair, and a
    // file another program holds is refused.
    FileCompaction run(name, WorkingCopies::NewPath(path, QStringLiteral("repair")));
    const DaoErr::Mapped error = run.Repair(kept);
    g_lastErrorNumber = error.number;
    g_lastErrorDescription = error.description;
    if (error.number != 0)
        return false;
    DebugMod::MarkLineText(2101012, QStringLiteral("REPAIRED ") + path + QStringLiteral(" BACKUP ") + kept);
    return true;
}

void CreateDatabase(const QString& name, const QString&, const QVariant&)
{
    DebugMod::Proc trace(2101204);
    const DaoErr::Mapped error = EngineConnection::CreateFile(name);
    if (error.number != 0)
        DaoErr::RaiseText(error.number, DaoErr::SourceDatabase, error.description);
}

QString TranslateSQL(const QString& sql) { return AccessSql::TranslateSQL(sql); }

QString CheckDatabaseFile(const QString& name, int32_t& number)
{
    DebugMod::Proc trace(2101205);
    number = 0;
    if (!IsDatabaseFile(name)) {
        number = DaoErr::NotRecognised;
        return DaoErr::Description(DaoErr::NotRecognised, name);
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(GlobalX::FileSystemPath(name)).constData(), &db, SQLITE_OPEN_READONLY,
                             nullptr);
    QString problem;
    if (rc == SQLITE_OK) {
        // Another program's commit is waited out: only a file kept locked
        // is in use.
        EngineConnection::WaitForCommits(db, kHoldProbeWaitMs);
        sqlite3_stmt* check = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &check, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(check);
            if (rc == SQLITE_ROW) {
                const QString result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)));
                if (result != QLatin1String("ok"))
                    problem = result;
                rc = SQLITE_OK;
            }
        }
        sqlite3_finalize(check);
    }
    DaoErr::Mapped error;
    if (rc != SQLITE_OK) {
        error = DaoErr::FromConnection(db, rc);
        problem = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    } else if (!problem.isEmpty()) {
        error = {DaoErr::NotRecognised, QString()};
    }
    sqlite3_close_v2(db);
    if (error.number == 0)
        return QString();
    number = error.number;
    return DaoErr::IsDamagedFile(number)
               ? DaoErr::Description(DaoErr::NotRecognised, name) + QStringLiteral(" (") + problem + QLatin1Char(')')
               : error.description;
}

bool IsFileInUse(const QString& name)
{
    DebugMod::Proc trace(2101208);
    if (!IsDatabaseFile(name))
        return false;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(GlobalX::FileSystemPath(name)).constData(), &db, SQLITE_OPEN_READWRITE,
                             nullptr);
    bool inUse = false;
    if (rc == SQLITE_OK) {
        // The lock a writer needs at the end, asked for and let go: no page
        // is written, so no journal is made. Another program's commits are
        // waited out; only a file kept open by a reader or a writer is in
        // use.
        EngineConnection::WaitForCommits(db, kHoldProbeWaitMs);
        rc = EngineConnection::WaitOutCommits([db] {
            const int begun = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
            if (begun == SQLITE_OK)
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return begun;
        });
        inUse = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
    }
    sqlite3_close_v2(db);
    return inUse;
}

bool RemoveStaleJournal(const QString& name)
{
    DebugMod::Proc trace(2101209);
    const QString journal = GlobalX::FileSystemPath(name) + QStringLiteral("-journal");
    // A file this process has open keeps its journal: a connection that
    // holds the file to itself zeroes the journal's header between its
    // transactions, and the journal is its live one.
    if (EngineConnection::IsOpenInProcess(name))
        return false;
    if (!QFileInfo(journal).isFile() || !IsStaleJournal(journal) || !IsDatabaseFile(name))
        return false;
    sqlite3* db = nullptr;
    bool removed = false;
    if (sqlite3_open_v2(QFile::encodeName(GlobalX::FileSystemPath(name)).constData(), &db, SQLITE_OPEN_READWRITE,
                        nullptr) == SQLITE_OK &&
        sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK) {
        // Held exclusively, no other connection is between creating its
        // journal and writing the journal's header, and none keeps a lock
        // across its transactions: such a journal is a dead run's, with
        // nothing to roll back.
        removed = IsStaleJournal(journal) && QFile::remove(journal);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(db);
    return removed;
}

bool SettleJournal(const QString& name)
{
    DebugMod::Proc trace(2101210);
    const QString journal = GlobalX::FileSystemPath(name) + QStringLiteral("-journal");
    if (EngineConnection::IsOpenInProcess(name) || !QFileInfo(journal).isFile() || !IsDatabaseFile(name))
        return !QFileInfo::exists(journal);
    if (!IsStaleJournal(journal)) {
        sqlite3* db = nullptr;
        // The engine plays a whole journal back before it takes the file for
        // writing, and removes it; a live writer's lock refuses the take.
        if (sqlite3_open_v2(QFile::encodeName(GlobalX::FileSystemPath(name)).constData(), &db, SQLITE_OPEN_READWRITE,
                            nullptr) == SQLITE_OK &&
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK)
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db);
    }
    RemoveStaleJournal(name);
    return !QFileInfo::exists(journal);
}

QString DamagedFileSentence(const QString& name)
{
    return QStringLiteral("The database ") + name + QStringLiteral(" is damaged: part of the file cannot be read.");
}

QString ReadOnlyRepairRefusal(const QString& name)
{
    return QStringLiteral("The database ") + name +
           QStringLiteral(" is read-only, so it cannot be repaired here. Allow changes to the file (or copy it "
                          "somewhere you may write), then open it again.");
}

bool IsDatabaseFile(const QString& name)
{
    // Opening a named pipe would wait for a writer.
    if (!GlobalX::NonFileKind(name).isEmpty())
        return false;
    // A file this process has open is one of the engine's, and a second
    // descriptor closed on it would drop the process's locks.
    if (EngineConnection::IsOpenInProcess(name))
        return true;
    QFile file(GlobalX::FileSystemPath(name));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    static const QByteArray kHeader("SQLite format 3", 16);
    return file.read(kHeader.size()) == kHeader;
}

int32_t LastErrorNumber() { return g_lastErrorNumber; }

QString LastErrorDescription() { return g_lastErrorDescription; }

}  // namespace DAODBEngine
