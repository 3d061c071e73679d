#include "db/MyRecordset.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "core/WorkBeside.h"
#include "db/AccessFunctions.h"
#include "db/AccessSql.h"
#include "db/DaoErrors.h"
#include "db/DaoTypes.h"
#include "db/EngineValues.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"

#include <sqlite3.h>

#include <cstring>

namespace {

QByteArray MakeBookmark(char kind, int64_t value)
{
    QByteArray bookmark(1 + static_cast<int>(sizeof(value)), '\0');
    bookmark[0] = kind;
    std::memcpy(bookmark.data() + 1, &value, sizeof(value));
    return bookmark;
}

bool ReadBookmark(const QByteArray& bookmark, char& kind, int64_t& value)
{
    if (bookmark.size() != 1 + static_cast<int>(sizeof(value)))
        return false;
    kind = bookmark[0];
    std::memcpy(&value, bookmark.constData() + 1, sizeof(value));
    return kind == 'K' || kind == 'P';
}

// A source that is one name (a table), not a statement.
bool IsTableName(const QString& source)
{
    const QString s = source.trimmed();
    if (s.isEmpty())
        return false;
    if ((s.startsWith(QLatin1Char('[')) && s.endsWith(QLatin1Char(']')) && s.count(QLatin1Char(']')) == 1) ||
        (s.startsWith(QLatin1Char('"')) && s.endsWith(QLatin1Char('"'))))
        return true;
    for (QChar c : s)
        if (!c.isLetterOrNumber() && c != QLatin1Char('_') && c != QLatin1Char('$'))
            return false;
    return s.compare(QLatin1String("SELECT"), Qt::CaseInsensitive) != 0;
}

struct TableColumn {
    bool notNull = false;
    QString defaultValue;
    int pk = 0;
};

// The schema cookies of the connection's main and temporary schemas: any
// change of a table's columns, by this connection or another, changes one.
QString SchemaVersions(EngineConnection* connection)
{
    sqlite3* db = connection->Handle();
    QString versions = QString::fromUtf8(sqlite3_db_filename(db, "main"));
    for (const QString& sql :
         {QStringLiteral("PRAGMA main.schema_version"), QStringLiteral("PRAGMA temp.schema_version")}) {
        sqlite3_stmt* stmt = nullptr;
        try {
            stmt = connection->PrepareKept(sql, DaoErr::SourceRecordset);
        } catch (const KvError&) {
            return QString();
        }
        const bool read = sqlite3_step(stmt) == SQLITE_ROW;
        versions += QLatin1Char('|') + (read ? QString::number(sqlite3_column_int64(stmt, 0)) : QString());
        connection->EndStatement(stmt);
        if (!read)
            return QString();
    }
    return versions;
}

struct KnownColumns {
    QString versions;
    QHash<QString, TableColumn> columns;
    QStringList primaryKey;
};

QHash<QString, TableColumn> ReadTableColumns(EngineConnection* connection, const QString& table, QStringList* primaryKey);

// A table's columns, read once for as long as the schemas stay as they
// were: a document's open reads the same few tables' columns again and
// again. Files attached to the connection are read each time.
QHash<QString, TableColumn> TableColumns(EngineConnection* connection, const QString& table, QStringList* primaryKey)
{
    sqlite3* db = connection->Handle();
    if (sqlite3_db_name(db, 2) != nullptr)
        return ReadTableColumns(connection, table, primaryKey);
    const QString versions = SchemaVersions(connection);
    if (versions.isEmpty())
        return ReadTableColumns(connection, table, primaryKey);
    thread_local QHash<QString, KnownColumns> known;
    const QString key = QString::number(reinterpret_cast<quintptr>(db)) + QLatin1Char('|') + table.toLower();
    auto found = known.find(key);
    if (found == known.end() || found->versions != versions) {
        if (known.size() > 256)
            known.clear();
        KnownColumns read;
        read.versions = versions;
        read.columns = ReadTableColumns(connection, table, &read.primaryKey);
        found = known.insert(key, std::move(read));
    }
    if (primaryKey)
        *primaryKey = found->primaryKey;
    return found->columns;
}

QHash<QString, TableColumn> ReadTableColumns(EngineConnection* connection, const QString& table, QStringList* primaryKey)
{
    QHash<QString, TableColumn> columns;
    sqlite3_stmt* stmt = connection->Prepare(QStringLiteral("SELECT name, \"notnull\", dflt_value, pk FROM "
                                                            "pragma_table_info(?1)"),
                                             DaoErr::SourceRecordset);
    EngineValues::Bind(stmt, 1, table);
    QMap<int, QString> keyColumns;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        TableColumn column;
        column.notNull = sqlite3_column_int(stmt, 1) != 0;
        if (sqlite3_column_type(stmt, 2) != SQLITE_NULL)
            column.defaultValue = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)));
        column.pk = sqlite3_column_int(stmt, 3);
        if (column.pk > 0)
            keyColumns.insert(column.pk, name);
        columns.insert(name.toLower(), column);
    }
    sqlite3_finalize(stmt);
    if (primaryKey)
        *primaryKey = keyColumns.values();
    return columns;
}

void FreeValues(std::vector<sqlite3_value*>& values)
{
    for (sqlite3_value* value : values)
        sqlite3_value_free(value);
    values.clear();
}

}  // namespace

std::shared_ptr<MyRecordset> MyRecordset::Create() { return std::shared_ptr<MyRecordset>(new MyRecordset()); }

MyRecordset::~MyRecordset()
{
    try {
        DebugMod::MarkLineText(2105001, QStringLiteral("MyRecordset.Term Q=") + m_source);
        ClearChanges();
        ReleaseStatements();
        if (m_database)
            m_database->RemoveRecordset(this);
    } catch (...) {
        try {
            WER::ReportError(QStringLiteral("MyRecordset"), QStringLiteral("Class_Terminate"));
        } catch (...) {
        }
    }
}

void MyRecordset::Init(const std::shared_ptr<MyDatabase>& db, const QString& source, int rsType, bool lockEdits,
                       const QVariantList& values)
{
    DebugMod::Proc trace(2105002);
    DebugMod::MarkLineText(2105003, QStringLiteral("MyRecordset.Init Q=") + source);
    SetDatabase(db);
    m_source = source;
    m_updateTrace = QStringLiteral("MyRecordset.Update Q=") + source;
    m_updateExitTrace = QStringLiteral("MyRecordset.Update Exit Q=") + source;
    m_type = rsType;
    m_lockEdits = lockEdits;
    m_values = values;
    m_errHandler = DAOErrHandler();
    m_errHandler.Retry(QStringLiteral("DM726332"), [this] { OpenStatements(); });
    ClearChanges();
}

void MyRecordset::ForgetRows()
{
    m_keys.clear();
    m_keyPositions.clear();
    m_rows.clear();
    m_fetched = 0;
    m_complete = false;
    m_buffered = false;
    m_streamRow = -1;
    m_pos = -1;
    m_loaded = false;
    m_tableCount = -1;
    m_noMatch = false;
}

void MyRecordset::OpenStatements()
{
    ReleaseStatements();
    m_open = false;
    m_fields.clear();
    m_fieldByName.clear();
    m_fieldByExactName.clear();
    m_untypedFields.clear();
    ForgetRows();

    if (!m_database || !m_database->Connection())
        DaoErr::Raise(DaoErr::ObjectInvalid, DaoErr::SourceRecordset);
    EngineConnection* connection = m_database->Connection();
    const bool tableName = IsTableName(m_source);
    if (m_type == DAOConst::dbOpenDefault)
        m_type = tableName ? DAOConst::dbOpenTable : DAOConst::dbOpenDynaset;
    if (tableName) {
        m_table = AccessSql::UnquoteName(m_source);
        const QString quoted = AccessSql::QuoteName(m_table);
        // The row id decides between equal keys, so the row ids alone can
        // be read in the same order.
        QString order = QStringLiteral(" ORDER BY ");
        for (const QString& column : m_indexColumns)
            order += AccessSql::QuoteName(column) + QStringLiteral(", ");
        order += QStringLiteral("rowid");
        m_sql = QStringLiteral("SELECT *, rowid AS kv_rowid FROM ") + quoted + order;
        m_keysSql = QStringLiteral("SELECT rowid FROM ") + quoted + order;
        m_lookupSql = QStringLiteral("SELECT * FROM ") + quoted + QStringLiteral(" WHERE rowid = :kv_rowid");
        m_keyed = true;
    } else {
        if (m_type == DAOConst::dbOpenTable)
            DaoErr::Raise(DaoErr::InvalidOperation, DaoErr::SourceRecordset);
        const std::shared_ptr<const AccessSql::Translation> translated = m_database->Translated(m_source);
        const AccessSql::Translation& translation = *translated;
        if (!translation.isSelect)
            DaoErr::Raise(DaoErr::InvalidOperation, DaoErr::SourceRecordset);
        // A snapshot never reads a row again: it keeps no row ids.
        m_keyed = !translation.keyedSql.isEmpty() && m_type != DAOConst::dbOpenSnapshot;
        m_table = translation.table;
        m_sql = m_keyed ? translation.keyedSql : translation.sql;
        m_keysSql.clear();
        m_lookupSql = translation.lookupSql;
    }
    m_host = connection;
    m_stmt = connection->PrepareKept(m_sql, DaoErr::SourceRecordset);
    EngineValues::BindAll(m_stmt, m_values, DaoErr::SourceRecordset);
    if (m_keyed)
        m_lookup = connection->PrepareKept(m_lookupSql, DaoErr::SourceRecordset);
    connection->AddCursor(this);
    ReadFields();
    m_open = true;
    Fetch();
    m_pos = 0;
    CountTableRows();
}

bool MyRecordset::RunKeptStatements()
{
    // The statements stay valid while the connection does; SQLite prepares
    // a statement again by itself when the schema of what it reads changed,
    // and then the fields, keys and defaults read from it are out of date.
    if (!m_stmt || !m_host || !m_database || m_host != m_database->Connection())
        return false;
    if (sqlite3_stmt_status(m_stmt, SQLITE_STMTSTATUS_REPREPARE, 0) != 0)
        return false;
    sqlite3_reset(m_stmt);
    ForgetRows();
    for (const UntypedField& untyped : m_untypedFields) {
        FieldInfo& field = m_fields[static_cast<size_t>(untyped.index)];
        field.type = 0;
        field.size = untyped.size;
    }
    const int rc = sqlite3_step(m_stmt);
    if ((rc != SQLITE_ROW && rc != SQLITE_DONE) || sqlite3_stmt_status(m_stmt, SQLITE_STMTSTATUS_REPREPARE, 0) != 0 ||
        sqlite3_column_count(m_stmt) != FieldCount() + (m_keyed ? 1 : 0)) {
        // Opened again from the start, which raises an error the step met.
        sqlite3_reset(m_stmt);
        return false;
    }
    TakeStep(rc);
    m_pos = 0;
    CountTableRows();
    return true;
}

void MyRecordset::CountTableRows()
{
    if (m_type != DAOConst::dbOpenTable)
        return;
    sqlite3_stmt* count =
        m_host->Prepare(QStringLiteral("SELECT count(*) FROM ") + AccessSql::QuoteName(m_table), DaoErr::SourceRecordset);
    const int rc = sqlite3_step(count);
    m_tableCount = rc == SQLITE_ROW ? sqlite3_column_int64(count, 0) : 0;
    sqlite3_finalize(count);
}

void MyRecordset::ReadFields()
{
    const int count = sqlite3_column_count(m_stmt) - (m_keyed ? 1 : 0);
    const QHash<QString, TableColumn> columns =
        m_table.isEmpty() ? QHash<QString, TableColumn>() : TableColumns(m_host, m_table, nullptr);
    m_hasDefaults = false;
    for (int i = 0; i < count; ++i) {
        FieldInfo field;
        field.name = QString::fromUtf8(sqlite3_column_name(m_stmt, i));
        const DaoType::Declared declared = DaoType::Parse(QString::fromUtf8(sqlite3_column_decltype(m_stmt, i)));
        field.type = declared.type;
        field.size = declared.type == DaoType::Text ? declared.size : DaoType::FieldSize(declared.type, declared.size);
        field.autoIncrement = declared.autoIncrement;
        const char* table = sqlite3_column_table_name(m_stmt, i);
        const char* origin = sqlite3_column_origin_name(m_stmt, i);
        if (!m_table.isEmpty() && table && origin && QString::fromUtf8(table).compare(m_table, Qt::CaseInsensitive) == 0) {
            field.updatable = true;
            field.tableColumn = QString::fromUtf8(origin);
            const TableColumn column = columns.value(field.tableColumn.toLower());
            field.required = column.notNull;
            field.defaultValue = column.defaultValue;
            m_hasDefaults = m_hasDefaults || !column.defaultValue.isEmpty() || field.autoIncrement;
        }
        // A second field of the same name (a join) is named after its table.
        if (m_fieldByName.contains(field.name.toLower()) && table)
            field.name = QString::fromUtf8(table) + QLatin1Char('.') + field.name;
        m_fieldByName.insert(field.name.toLower(), i);
        m_fieldByExactName.insert(field.name, i);
        if (field.type == 0)
            m_untypedFields.push_back({i, field.size});
        m_fields.push_back(field);
    }
}

void MyRecordset::Fetch() { TakeStep(sqlite3_step(m_stmt)); }

void MyRecordset::TakeStep(int rc)
{
    if (rc == SQLITE_ROW) {
        if (m_keyed)
            m_keys.push_back(sqlite3_column_int64(m_stmt, static_cast<int>(m_fields.size())));
        if (m_fetched == 0) {
            // Expressions have no declared type: the first value tells it.
            // A text in the stored form of a date is a date (the sum of a
            // date and a time, a date function's result).
            for (size_t i = 0; i < m_fields.size(); ++i) {
                if (m_fields[i].type != 0)
                    continue;
                const int column = static_cast<int>(i);
                switch (sqlite3_column_type(m_stmt, column)) {
                case SQLITE_INTEGER: m_fields[i].type = DaoType::Long; break;
                case SQLITE_FLOAT: m_fields[i].type = DaoType::Double; break;
                case SQLITE_TEXT:
                    if (AccessFunctions::IsDateValue(sqlite3_column_value(m_stmt, column))) {
                        m_fields[i].type = DaoType::Date;
                        m_fields[i].size = DaoType::FieldSize(DaoType::Date, 0);
                        break;
                    }
                    m_fields[i].type = DaoType::Text;
                    m_fields[i].size = DaoType::DefaultTextSize;
                    break;
                case SQLITE_BLOB: m_fields[i].type = DaoType::LongBinary; break;
                default: break;
                }
            }
        }
        m_streamRow = m_fetched;
        ++m_fetched;
        m_host->NoteReadLeftOpen();
        return;
    }
    m_streamRow = -1;
    sqlite3_reset(m_stmt);
    if (rc == SQLITE_DONE) {
        m_complete = true;
        return;
    }
    m_host->RaiseLast(rc, DaoErr::SourceRecordset);
}

void MyRecordset::Settle()
{
    if (!m_complete && !m_keysSql.isEmpty())
        ReadRemainingKeys();
    while (!m_complete)
        Fetch();
    m_streamRow = -1;
}

void MyRecordset::ReadRemainingKeys()
{
    // The statement's steps would read every row of the table whole; its
    // index holds the row ids, in the same order.
    sqlite3_stmt* stmt = m_host->Prepare(m_keysSql, DaoErr::SourceRecordset);
    RowKeys keys;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        keys.push_back(sqlite3_column_int64(stmt, 0));
    sqlite3_finalize(stmt);
    // On an error, or rows other than those already read, the statement
    // goes on by its own steps (and raises the error there).
    const auto fetched = static_cast<size_t>(m_fetched);
    if (rc != SQLITE_DONE || keys.size() < fetched || m_keys.size() != fetched)
        return;
    for (size_t i = 0; i < fetched; ++i)
        if (keys[i] != m_keys[i])
            return;
    m_keys = std::move(keys);
    m_fetched = static_cast<int64_t>(m_keys.size());
    sqlite3_reset(m_stmt);
    m_streamRow = -1;
    m_complete = true;
}

void MyRecordset::Materialize()
{
    if (m_buffered)
        return;
    std::vector<QVariantList> rows;
    RowKeys keys;
    // A statement still on its first row goes on from there: running it
    // again would repeat its sorting, the most of a sorted query's work.
    if (m_fetched == 1 && m_streamRow == 0 && !m_complete) {
        rows.push_back(ReadRow(m_stmt, 0));
        if (m_keyed)
            keys.push_back(m_keys[0]);
    } else {
        sqlite3_reset(m_stmt);
    }
    m_streamRow = -1;
    int rc;
    while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW) {
        rows.push_back(ReadRow(m_stmt, 0));
        if (m_keyed)
            keys.push_back(sqlite3_column_int64(m_stmt, static_cast<int>(m_fields.size())));
    }
    sqlite3_reset(m_stmt);
    if (rc != SQLITE_DONE)
        m_host->RaiseLast(rc, DaoErr::SourceRecordset);
    m_rows = std::move(rows);
    m_keys = std::move(keys);
    m_keyPositions.clear();
    m_fetched = static_cast<int64_t>(m_rows.size());
    m_complete = true;
    m_buffered = true;
    if (m_pos > Count())
        m_pos = Count();
}

bool MyRecordset::IsUpdatable() const { return m_keyed && m_type != DAOConst::dbOpenSnapshot; }

void MyRecordset::PrepareBackward()
{
    if (m_buffered || (m_complete && IsUpdatable()))
        return;
    if (IsUpdatable())
        Settle();
    else
        Materialize();
}

void MyRecordset::Detach()
{
    // The connection is about to write: a dynaset keeps its row ids and
    // reads rows again; a snapshot (or a query over more than one table's
    // rows) keeps the values it shows.
    if (!m_open || m_dbClosed)
        return;
    m_loaded = false;
    if (IsUpdatable())
        Settle();
    else
        Materialize();
}

int64_t MyRecordset::Count() const
{
    if (m_buffered)
        return static_cast<int64_t>(m_rows.size());
    return m_keyed ? static_cast<int64_t>(m_keys.size()) : m_fetched;
}

bool MyRecordset::HasCurrentRow() const { return m_pos >= 0 && m_pos < Count(); }

void MyRecordset::RequireCurrentRow() const
{
    if (!HasCurrentRow())
        DaoErr::Raise(DaoErr::NoCurrentRecord, DaoErr::SourceRecordset);
}

void MyRecordset::CheckOpenRS() const
{
    if (!m_open || m_dbClosed)
        DaoErr::Raise(DaoErr::ObjectInvalid, DaoErr::SourceRecordset);
}

QVariantList MyRecordset::ReadRow(sqlite3_stmt* stmt, int offset) const
{
    QVariantList row;
    row.reserve(static_cast<qsizetype>(m_fields.size()));
    for (size_t i = 0; i < m_fields.size(); ++i)
        row.append(EngineValues::Read(stmt, offset + static_cast<int>(i), m_fields[i].type));
    return row;
}

void MyRecordset::LookupRow(int64_t rowid, QVariantList& values, std::vector<sqlite3_value*>* raw)
{
    sqlite3_reset(m_lookup);
    sqlite3_bind_int64(m_lookup, sqlite3_bind_parameter_index(m_lookup, ":kv_rowid"), rowid);
    const int rc = sqlite3_step(m_lookup);
    if (rc == SQLITE_ROW) {
        values = ReadRow(m_lookup, 0);
        if (raw) {
            FreeValues(*raw);
            for (size_t i = 0; i < m_fields.size(); ++i)
                raw->push_back(sqlite3_value_dup(sqlite3_column_value(m_lookup, static_cast<int>(i))));
        }
        sqlite3_reset(m_lookup);
        return;
    }
    sqlite3_reset(m_lookup);
    if (rc == SQLITE_DONE)
        DaoErr::Raise(DaoErr::RecordDeleted, DaoErr::SourceRecordset);
    m_host->RaiseLast(rc, DaoErr::SourceRecordset, raw ? DaoErr::Context::RowEdit : DaoErr::Context::Statement);
}

const QVariantList& MyRecordset::LoadedRow()
{
    const int64_t key = m_keys[static_cast<size_t>(m_pos)];
    if (!m_loaded || m_loadedKey != key) {
        m_loaded = false;
        LookupRow(key, m_loadedRow, nullptr);
        m_loadedKey = key;
        m_loaded = true;
    }
    return m_loadedRow;
}

void MyRecordset::ReleaseStatements()
{
    // The next open of the same query takes them as they are.
    if (m_host) {
        m_host->EndStatement(m_stmt);
        m_host->EndStatement(m_lookup);
    } else {
        sqlite3_finalize(m_stmt);
        sqlite3_finalize(m_lookup);
    }
    m_stmt = nullptr;
    m_lookup = nullptr;
    for (InsertPlan& plan : m_insertPlans)
        sqlite3_finalize(plan.stmt);
    m_insertPlans.clear();
    for (UpdatePlan& plan : m_updatePlans)
        sqlite3_finalize(plan.stmt);
    m_updatePlans.clear();
    sqlite3_finalize(m_defaults);
    m_defaults = nullptr;
    m_defaultFields.clear();
    m_defaultValues.clear();
    m_defaultsConstant = false;
    m_streamRow = -1;
    m_loaded = false;
    if (m_host) {
        m_host->RemoveCursor(this);
        m_host = nullptr;
    }
}

void MyRecordset::ClearChanges()
{
    // The buffers keep their room for the next row.
    m_editMode = EditMode::None;
    FreeValues(m_original);
}

// ---- Reading -------------------------------------------------------------------

bool MyRecordset::IsEOF() const
{
    DebugMod::Proc trace(2105004);
    CheckOpenRS();
    return m_pos >= Count();
}

bool MyRecordset::IsBOF() const
{
    DebugMod::Proc trace(2105005);
    CheckOpenRS();
    return m_pos < 0 || Count() == 0;
}

int32_t MyRecordset::RecordCount() const
{
    DebugMod::Proc trace(2105006);
    CheckOpenRS();
    return static_cast<int32_t>(m_type == DAOConst::dbOpenTable ? m_tableCount : Count());
}

int32_t MyRecordset::RecordCount2()
{
    DebugMod::Proc trace(2105007);
    if (!IsEOF()) {
        MoveLAst();
        MoveFirst();
    }
    return RecordCount();
}

void MyRecordset::MoveNext()
{
    DebugMod::Proc trace(2105008);
    CheckOpenRS();
    if (m_pos >= Count())
        DaoErr::Raise(DaoErr::NoCurrentRecord, DaoErr::SourceRecordset);
    ClearChanges();
    ++m_pos;
    if (m_pos == m_fetched && !m_complete)
        Fetch();
    if (m_pos > Count())
        m_pos = Count();
}

void MyRecordset::MoveFirst()
{
    DebugMod::Proc trace(2105009);
    CheckOpenRS();
    ClearChanges();
    if (Count() == 0 && m_complete)
        DaoErr::Raise(DaoErr::NoCurrentRecord, DaoErr::SourceRecordset);
    if (m_streamRow != 0)
        PrepareBackward();
    m_pos = 0;
}

void MyRecordset::MoveLAst()
{
    DebugMod::Proc trace(2105010);
    CheckOpenRS();
    ClearChanges();
    if (Count() == 0 && m_complete)
        DaoErr::Raise(DaoErr::NoCurrentRecord, DaoErr::SourceRecordset);
    if (IsUpdatable())
        Settle();
    else
        Materialize();
    m_pos = Count() - 1;
}

void MyRecordset::MovePrevious()
{
    DebugMod::Proc trace(2105011);
    WER::Assert(Supports(SupportsMovePrevious), QStringLiteral("MYR29382938"));
    CheckOpenRS();
    if (m_pos < 0 || Count() == 0)
        DaoErr::Raise(DaoErr::NoCurrentRecord, DaoErr::SourceRecordset);
    ClearChanges();
    PrepareBackward();
    --m_pos;
    if (m_pos < 0)
        m_pos = -1;
}

int MyRecordset::FieldIndex(const QString& name) const
{
    const auto exact = m_fieldByExactName.constFind(name);
    if (exact != m_fieldByExactName.cend())
        return *exact;
    return m_fieldByName.value(name.toLower(), -1);
}

const MyRecordset::FieldInfo& MyRecordset::FieldAt(int index) const
{
    if (index < 0 || index >= FieldCount())
        DaoErr::Raise(DaoErr::ItemNotFound, DaoErr::SourceRecordset);
    return m_fields[static_cast<size_t>(index)];
}

QVariant MyRecordset::FieldValue(int index)
{
    // Reading the row the statement stands on comes first: every loop over
    // a result does it for every field of every row.
    if (m_streamRow >= 0 && m_pos == m_streamRow && m_editMode == EditMode::None && m_open && !m_dbClosed &&
        index >= 0 && index < FieldCount())
        return EngineValues::Read(m_stmt, index, m_fields[static_cast<size_t>(index)].type);
    CheckOpenRS();
    if (index < 0 || index >= FieldCount())
        DaoErr::Raise(DaoErr::ItemNotFound, DaoErr::SourceRecordset);
    if (m_editMode != EditMode::None)
        return m_editValues[index];
    RequireCurrentRow();
    if (m_pos == m_streamRow)
        return EngineValues::Read(m_stmt, index, m_fields[static_cast<size_t>(index)].type);
    if (m_buffered)
        return m_rows[static_cast<size_t>(m_pos)][index];
    return LoadedRow()[index];
}

QList<QVariantList> MyRecordset::GetRows(int count)
{
    DebugMod::Proc trace(2105012);
    CheckOpenRS();
    if (count == -1) {
        Err::Trap([this] {
            MoveFirst();
            MoveLAst();
            MoveFirst();
        });
        if (IsEOF())
            return {};
        count = RecordCount();
    }
    QList<QVariantList> result;
    if (IsEOF() || count <= 0)
        return result;
    for (int f = 0; f < FieldCount(); ++f)
        result.append(QVariantList());
    for (int row = 0; row < count && !IsEOF(); ++row) {
        for (int f = 0; f < FieldCount(); ++f)
            result[f].append(FieldValue(f));
        MoveNext();
    }
    return result;
}

// ---- Finding, seeking, bookmarks -------------------------------------------------

void MyRecordset::FindFirst(const QString& criteria)
{
    DebugMod::Proc trace(2105013);
    CheckOpenRS();
    ClearChanges();
    m_noMatch = true;
    if (Count() == 0 && m_complete)
        return;
    // Each row's values go through the criteria as a one-row table with the
    // recordset's field names (text fields compare ignoring case).
    QString columns;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        columns += (i ? QStringLiteral(", ?") : QStringLiteral("?")) + QString::number(i + 1);
        if (DaoType::IsTextType(m_fields[i].type))
            columns += QStringLiteral(" COLLATE NOCASE");
        columns += QStringLiteral(" AS ") + AccessSql::QuoteName(m_fields[i].name);
    }
    const QString alias = m_table.isEmpty() ? QStringLiteral("kv_row") : AccessSql::QuoteName(m_table);
    const QString sql = QStringLiteral("SELECT 1 FROM (SELECT ") + columns + QStringLiteral(") AS ") + alias +
                        QStringLiteral(" WHERE (") + AccessSql::TranslateExpression(criteria) + QLatin1Char(')');
    sqlite3_stmt* test = m_host->Prepare(sql, DaoErr::SourceRecordset);
    struct Finalizer {
        sqlite3_stmt* s;
        ~Finalizer() { sqlite3_finalize(s); }
    } finalizer{test};
    PrepareBackward();
    const int64_t saved = m_pos;
    for (int64_t i = 0; i < Count(); ++i) {
        m_pos = i;
        QVariantList row;
        if (m_buffered) {
            row = m_rows[static_cast<size_t>(i)];
        } else {
            // A row deleted since the recordset was opened is passed over.
            if (!Err::Trap([&] { row = LoadedRow(); })) {
                if (Err::Current().number == DaoErr::RecordDeleted)
                    continue;
                m_pos = saved;
                const Err::Info error = Err::Current();
                Err::Raise(error.number, error.source, error.description);
            }
        }
        sqlite3_reset(test);
        for (int k = 0; k < row.size(); ++k)
            EngineValues::Bind(test, k + 1, row[k]);
        const int rc = sqlite3_step(test);
        sqlite3_reset(test);
        if (rc == SQLITE_ROW) {
            m_noMatch = false;
            return;
        }
        if (rc != SQLITE_DONE) {
            m_pos = saved;
            m_host->RaiseLast(rc, DaoErr::SourceRecordset);
        }
    }
    m_pos = saved;
}

bool MyRecordset::NoMatch() const
{
    DebugMod::Proc trace(2105014);
    CheckOpenRS();
    return m_noMatch;
}

void MyRecordset::SetIndex(const QString& name)
{
    DebugMod::Proc trace(2105015);
    WER::Assert(name.compare(QLatin1String("PrimaryKey"), Qt::CaseInsensitive) == 0, QStringLiteral("DAOR928928"));
    CheckOpenRS();
    if (m_type != DAOConst::dbOpenTable)
        DaoErr::Raise(DaoErr::NotSupportedForType, DaoErr::SourceRecordset);
    QStringList key;
    TableColumns(m_host, m_table, &key);
    if (key.isEmpty())
        DaoErr::Raise(DaoErr::NotAnIndex, DaoErr::SourceRecordset, name);
    ClearChanges();
    m_indexColumns = key;
    OpenStatements();
}

void MyRecordset::SeekRow(const QString& comparison, const QVariant& key1, const QVariant&)
{
    DebugMod::Proc trace(2105016);
    CheckOpenRS();
    m_errHandler.Retry(QStringLiteral("DM726874"), [&] { m_noMatch = !SeekOnce(comparison, key1); });
    ClearChanges();
}

bool MyRecordset::SeekOnce(const QString& comparison, const QVariant& key)
{
    if (m_type != DAOConst::dbOpenTable)
        DaoErr::Raise(DaoErr::NotSupportedForType, DaoErr::SourceRecordset);
    if (m_indexColumns.isEmpty())
        DaoErr::Raise(DaoErr::NoCurrentIndex, DaoErr::SourceRecordset);
    const QString op = comparison.trimmed();
    if (op != QLatin1String("=") && op != QLatin1String(">=") && op != QLatin1String(">") &&
        op != QLatin1String("<=") && op != QLatin1String("<"))
        DaoErr::RaiseText(DaoErr::InvalidOperation, DaoErr::SourceRecordset, QStringLiteral("Invalid comparison '%1'.").arg(comparison));
    const bool descending = op.startsWith(QLatin1Char('<'));
    QString order;
    for (const QString& column : m_indexColumns)
        order += (order.isEmpty() ? QString() : QStringLiteral(", ")) + AccessSql::QuoteName(column) +
                 (descending ? QStringLiteral(" DESC") : QString());
    const QString sql = QStringLiteral("SELECT rowid FROM %1 WHERE %2 %3 ?1 ORDER BY %4 LIMIT 1")
                            .arg(AccessSql::QuoteName(m_table), AccessSql::QuoteName(m_indexColumns.first()), op, order);
    sqlite3_stmt* seek = m_host->Prepare(sql, DaoErr::SourceRecordset);
    struct Finalizer {
        sqlite3_stmt* s;
        ~Finalizer() { sqlite3_finalize(s); }
    } finalizer{seek};
    EngineValues::Bind(seek, 1, key);
    const int rc = sqlite3_step(seek);
    if (rc == SQLITE_DONE)
        return false;
    if (rc != SQLITE_ROW)
        m_host->RaiseLast(rc, DaoErr::SourceRecordset);
    const int64_t rowid = sqlite3_column_int64(seek, 0);
    int64_t position = PositionOfKey(rowid);
    if (position < 0) {
        // A table's rows include those added since it was opened, by this
        // connection's other statements too: read the table again once.
        Requery();
        position = PositionOfKey(rowid);
    }
    if (position < 0)
        return false;
    m_pos = position;
    return true;
}

int64_t MyRecordset::PositionOfKey(int64_t rowid)
{
    if (!m_keyed)
        return -1;
    Settle();
    if (m_keyPositions.size() != static_cast<qsizetype>(m_keys.size())) {
        m_keyPositions.clear();
        m_keyPositions.reserve(static_cast<qsizetype>(m_keys.size()));
        for (size_t i = 0; i < m_keys.size(); ++i)
            m_keyPositions.insert(m_keys[i], static_cast<int64_t>(i));
    }
    return m_keyPositions.value(rowid, -1);
}

QByteArray MyRecordset::LastModified() const
{
    DebugMod::Proc trace(2105017);
    CheckOpenRS();
    return m_lastModified;
}

QByteArray MyRecordset::Bookmark() const
{
    DebugMod::Proc trace(2105018);
    CheckOpenRS();
    RequireCurrentRow();
    if (IsUpdatable())
        return MakeBookmark('K', m_keys[static_cast<size_t>(m_pos)]);
    return MakeBookmark('P', m_pos);
}

void MyRecordset::SetBookmark(const QByteArray& bookmark)
{
    DebugMod::Proc trace(2105019);
    CheckOpenRS();
    ClearChanges();
    char kind = 0;
    int64_t value = 0;
    if (!ReadBookmark(bookmark, kind, value))
        DaoErr::Raise(DaoErr::NotAValidBookmark, DaoErr::SourceRecordset);
    int64_t position = -1;
    if (kind == 'K' && IsUpdatable()) {
        position = PositionOfKey(value);
    } else if (kind == 'P' && !IsUpdatable()) {
        PrepareBackward();
        position = value < Count() ? value : -1;
    }
    if (position < 0)
        DaoErr::Raise(DaoErr::NotAValidBookmark, DaoErr::SourceRecordset);
    m_pos = position;
}

// ---- Life of the recordset -------------------------------------------------------

void MyRecordset::Requery()
{
    DebugMod::Proc trace(2105020);
    CheckOpenRS();
    ClearChanges();
    if (!RunKeptStatements())
        OpenStatements();
}

void MyRecordset::CloseRS()
{
    DebugMod::Proc trace(2105021);
    CheckOpenRS();
    ReleaseStatements();
    m_open = false;
    SetDatabase(nullptr);
    ClearChanges();
    DebugMod::MarkLineText(2105022, QStringLiteral("MyRecordset.Close Q=") + m_source);
}

void MyRecordset::OnCloseDB()
{
    DebugMod::Proc trace(2105023);
    if (DevEnvSwitch() && IDESwitch() && !Source().isEmpty())
        Publics::DebugStop();
    // The connection goes: its statements go first. The recordset stays
    // with its database and answers every later call with 3420.
    ClearChanges();
    ReleaseStatements();
    m_dbClosed = true;
}

void MyRecordset::SetDatabase(const std::shared_ptr<MyDatabase>& db)
{
    if (m_database == db)
        return;
    if (m_database)
        m_database->RemoveRecordset(this);
    m_database = db;
    if (m_database)
        m_database->AddRecordset(this);
}

bool MyRecordset::Supports(int) const { return true; }

QString MyRecordset::Source() const { return m_open ? m_source : QString(); }

bool MyRecordset::IsSqlServerCompactDatabase() const
{
    return m_database && m_database->IsSqlServerCompactDatabase();
}

std::shared_ptr<MyRecordset> MyRecordset::Clone()
{
    DebugMod::Proc trace(2105024);
    WER::FatalError(QStringLiteral("MYR82787238"), true);
    CheckOpenRS();
    std::shared_ptr<MyRecordset> clone = Create();
    clone->SetDatabase(m_database);
    clone->m_source = m_source;
    clone->m_type = m_type;
    clone->m_values = m_values;
    clone->m_indexColumns = m_indexColumns;
    clone->OpenStatements();
    ClearChanges();
    return clone;
}

void MyRecordset::SetFilter(const QString& filter)
{
    DebugMod::Proc trace(2105025);
    WER::FatalError(QStringLiteral("MYR87238271"), true);
    m_filter = filter;
    ClearChanges();
}

void MyRecordset::SetLockEdits(bool value)
{
    DebugMod::Proc trace(2105026);
    CheckOpenRS();
    if (m_type != DAOConst::dbOpenSnapshot)
        m_lockEdits = value;
}

MyFields MyRecordset::Fields() { return MyFields(shared_from_this()); }

MyFields MyRecordset::DAOFields() { return Fields(); }

bool MyRecordset::RetryOrRaiseCapturedError()
{
    DebugMod::Proc trace(2105027);
    DebugMod::CaptureErr();
    const int number = DebugMod::ErrNumber();
    if (number == 0)
        return false;
    // Beside the window nobody can be asked: the error goes back to the caller.
    if (!WorkBeside::IsBeside() && GlobalX::AskRetry(DebugMod::ErrDescription(), QString(), QString()))
        m_database->Init2();
    else
        Err::Raise(number, DebugMod::ErrSource(), DebugMod::ErrDescription());
    return true;
}
