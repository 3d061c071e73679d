#include "db/RSCache.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "db/AccessSql.h"
#include "db/DAOErrHandler.h"
#include "db/DaoErrors.h"
#include "db/DaoTypes.h"
#include "db/EngineConnection.h"
#include "db/EngineValues.h"
#include "db/MyDatabase.h"
#include "db/TableDefEngine.h"

#include <QDateTime>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>

namespace {

constexpr int64_t kMsecsPerDay = 86400000;

// An array that grows by blocks: a load never copies what it has read, and
// the last block is the only room left over.
template <class T>
class BlockArray {
public:
    static constexpr size_t kShift = 14;
    static constexpr size_t kBlock = size_t{1} << kShift;

    void push_back(T value)
    {
        const size_t block = m_size >> kShift;
        if (block == m_blocks.size())
            m_blocks.push_back(std::make_unique_for_overwrite<T[]>(kBlock));
        m_blocks[block][m_size & (kBlock - 1)] = value;
        ++m_size;
    }
    // No values, the blocks kept for the next ones.
    void Clear() { m_size = 0; }
    T operator[](size_t i) const { return m_blocks[i >> kShift][i & (kBlock - 1)]; }
    size_t size() const { return m_size; }
    size_t Bytes() const { return m_blocks.size() * (kBlock * sizeof(T) + sizeof(std::unique_ptr<T[]>)); }

private:
    std::vector<std::unique_ptr<T[]>> m_blocks;
    size_t m_size = 0;
};

// Texts as UTF-8 in blocks of 256 KB, each text whole in one block (a long
// one in a block of its own) behind its length. A text's place is one
// 32-bit number: block and offset.
class TextPool {
public:
    static constexpr uint32_t kOffsetBits = 18;
    static constexpr size_t kBlock = size_t{1} << kOffsetBits;

    uint32_t Add(const char* text, size_t bytes)
    {
        const size_t needed = bytes + sizeof(uint32_t);
        if (m_blocks.empty() || m_used + needed > m_blocks.back().size) {
            const size_t size = std::max(kBlock, needed);
            if (m_blocks.size() >= (size_t{1} << (32 - kOffsetBits)))
                Err::Raise(ErrNo::OutOfMemory, QStringLiteral("RSCache"),
                           QStringLiteral("Out of memory: the texts of the query pass 4 GB."));
            m_blocks.push_back({std::make_unique<char[]>(size), size});
            m_used = 0;
        }
        char* at = m_blocks.back().data.get() + m_used;
        const auto length = static_cast<uint32_t>(bytes);
        std::memcpy(at, &length, sizeof(length));
        std::memcpy(at + sizeof(length), text, bytes);
        // A long text's own block holds it alone: its offset is always 0.
        const uint32_t place = static_cast<uint32_t>((m_blocks.size() - 1) << kOffsetBits) |
                               static_cast<uint32_t>(m_used);
        m_used += needed;
        return place;
    }
    QString Text(uint32_t place) const
    {
        const char* at = m_blocks[place >> kOffsetBits].data.get() + (place & (kBlock - 1));
        uint32_t length = 0;
        std::memcpy(&length, at, sizeof(length));
        return QString::fromUtf8(at + sizeof(length), static_cast<qsizetype>(length));
    }
    // No texts, the first block kept for the next ones.
    void Clear()
    {
        if (!m_blocks.empty() && m_blocks.front().size == kBlock)
            m_blocks.resize(1);
        else
            m_blocks.clear();
        m_used = 0;
    }
    size_t Bytes() const
    {
        size_t bytes = m_blocks.capacity() * sizeof(Block);
        for (const Block& block : m_blocks)
            bytes += block.size;
        return bytes;
    }

private:
    struct Block {
        std::unique_ptr<char[]> data;
        size_t size;
    };
    std::vector<Block> m_blocks;
    size_t m_used = 0;
};
const QString kCacheSource = QStringLiteral("RSCache");

[[noreturn]] void DuplicateKey(const QString& key)
{
    Err::Raise(ErrNo::KeyAlreadyExists, kCacheSource,
               QStringLiteral("This key is already associated with an element of this collection (%1).").arg(key));
}

}  // namespace

// One column of the cached rows, stored by the kind of its values.
class RSCache::Column {
public:
    enum class Kind { Int32, Boolean, Single, Double, Date, Text, Variant };

    Column(int daoType, QByteArray declared)
        : m_daoType(daoType), m_kind(KindFor(daoType)), m_declared(std::move(declared))
    {
    }

    // The type the statement declared for the column.
    const QByteArray& Declared() const { return m_declared; }

    // No cells; the storage stays for the next rows, of the same kind.
    void Clear()
    {
        m_size = 0;
        m_nulls.clear();
        m_ints.Clear();
        m_bools.Clear();
        m_singles.Clear();
        m_doubles.Clear();
        m_dates.Clear();
        m_places.Clear();
        m_pool.Clear();
        m_variants.clear();
    }

    void Append(sqlite3_stmt* stmt, int column)
    {
        // The cell's value is taken once and read through it: each read of
        // the statement's column would find the cell again. The connection
        // is the engine's alone (no mutex), so the value needs no guard.
        sqlite3_value* cell = sqlite3_column_value(stmt, column);
        const int storage = sqlite3_value_type(cell);
        if (storage == SQLITE_NULL) {
            AppendNull();
            return;
        }
        if (!AppendTyped(stmt, column, cell, storage)) {
            if (m_kind != Kind::Variant)
                ToVariants();
            m_variants.push_back(EngineValues::Read(stmt, column, m_daoType));
        }
        ++m_size;
    }

    bool IsNull(int32_t row) const
    {
        const size_t word = static_cast<size_t>(row) / 64;
        return word < m_nulls.size() && (m_nulls[word] >> (row % 64) & 1u) != 0;
    }

    // Whether the cell holds a 32-bit whole number, and which.
    bool WholeNumberAt(int32_t row, int32_t& value) const
    {
        if (IsNull(row))
            return false;
        if (m_kind == Kind::Int32) {
            value = m_ints[static_cast<size_t>(row)];
            return true;
        }
        if (m_kind == Kind::Variant && m_variants[static_cast<size_t>(row)].typeId() == QMetaType::Int) {
            value = m_variants[static_cast<size_t>(row)].toInt();
            return true;
        }
        return false;
    }

    RSCache::Number NumberAt(int32_t row, double& number) const
    {
        if (IsNull(row))
            return Number::Null;
        const auto r = static_cast<size_t>(row);
        switch (m_kind) {
        case Kind::Int32: number = m_ints[r]; return Number::Whole;
        case Kind::Single: number = m_singles[r]; return Number::Real;
        case Kind::Double: number = m_doubles[r]; return Number::Real;
        default: return Number::Other;
        }
    }

    QVariant Value(int32_t row) const
    {
        if (IsNull(row))
            return QVariant();
        const auto r = static_cast<size_t>(row);
        switch (m_kind) {
        case Kind::Int32: return QVariant(m_ints[r]);
        case Kind::Boolean: return QVariant(m_bools[r] != 0);
        case Kind::Single: return QVariant(m_singles[r]);
        case Kind::Double: return QVariant(m_doubles[r]);
        case Kind::Date: {
            const int64_t stored = m_dates[r];
            return QVariant(QDateTime(QDate::fromJulianDay(stored / kMsecsPerDay),
                                      QTime::fromMSecsSinceStartOfDay(static_cast<int>(stored % kMsecsPerDay))));
        }
        case Kind::Text: return QVariant(m_pool.Text(m_places[r]));
        case Kind::Variant: return m_variants[r];
        }
        return QVariant();
    }

    size_t Bytes() const
    {
        return sizeof(*this) + m_nulls.capacity() * sizeof(uint64_t) + m_ints.Bytes() + m_bools.Bytes() +
               m_singles.Bytes() + m_doubles.Bytes() + m_dates.Bytes() + m_places.Bytes() + m_pool.Bytes() +
               m_variants.capacity() * sizeof(QVariant);
    }

private:
    static Kind KindFor(int daoType)
    {
        switch (daoType) {
        case DaoType::Byte:
        case DaoType::Integer:
        case DaoType::Long: return Kind::Int32;
        case DaoType::Boolean: return Kind::Boolean;
        case DaoType::Single: return Kind::Single;
        case DaoType::Currency:
        case DaoType::Double: return Kind::Double;
        case DaoType::Date: return Kind::Date;
        case DaoType::Text:
        case DaoType::Memo:
        case DaoType::GUID: return Kind::Text;
        default: return Kind::Variant;
        }
    }

    // The value in the column's own array, read as a recordset reads it;
    // false when the stored value does not fit the column's kind.
    bool AppendTyped(sqlite3_stmt* stmt, int column, sqlite3_value* cell, int storage)
    {
        switch (m_kind) {
        case Kind::Int32: {
            if (storage != SQLITE_INTEGER)
                return false;
            const int64_t value = sqlite3_value_int64(cell);
            if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
                return false;
            m_ints.push_back(static_cast<int32_t>(value));
            return true;
        }
        case Kind::Boolean:
            if (storage != SQLITE_INTEGER && storage != SQLITE_FLOAT)
                return false;
            m_bools.push_back(sqlite3_value_double(cell) != 0.0 ? 1 : 0);
            return true;
        case Kind::Single:
            if (storage != SQLITE_INTEGER && storage != SQLITE_FLOAT)
                return false;
            m_singles.push_back(static_cast<float>(sqlite3_value_double(cell)));
            return true;
        case Kind::Double:
            if (storage != SQLITE_INTEGER && storage != SQLITE_FLOAT)
                return false;
            m_doubles.push_back(sqlite3_value_double(cell));
            return true;
        case Kind::Date: {
            const QVariant value = EngineValues::Read(stmt, column, m_daoType);
            if (value.typeId() != QMetaType::QDateTime)
                return false;
            const QDateTime dt = value.toDateTime();
            m_dates.push_back(dt.date().toJulianDay() * kMsecsPerDay + dt.time().msecsSinceStartOfDay());
            return true;
        }
        case Kind::Text: {
            if (storage == SQLITE_BLOB)
                return false;
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(cell));
            const auto bytes = static_cast<size_t>(sqlite3_value_bytes(cell));
            m_places.push_back(m_pool.Add(text, bytes));
            return true;
        }
        case Kind::Variant:
            return false;
        }
        return false;
    }

    void AppendNull()
    {
        const size_t word = static_cast<size_t>(m_size) / 64;
        if (m_nulls.size() <= word)
            m_nulls.resize(word + 1, 0);
        m_nulls[word] |= uint64_t{1} << (m_size % 64);
        switch (m_kind) {
        case Kind::Int32: m_ints.push_back(0); break;
        case Kind::Boolean: m_bools.push_back(0); break;
        case Kind::Single: m_singles.push_back(0.0f); break;
        case Kind::Double: m_doubles.push_back(0.0); break;
        case Kind::Date: m_dates.push_back(0); break;
        case Kind::Text: m_places.push_back(0); break;
        case Kind::Variant: m_variants.emplace_back(); break;
        }
        ++m_size;
    }

    // Values that do not fit (files written by other programs) turn the
    // whole column into variants; a column of one kind never does.
    void ToVariants()
    {
        std::vector<QVariant> values;
        values.reserve(static_cast<size_t>(m_size) + 1);
        for (int32_t row = 0; row < m_size; ++row)
            values.push_back(Value(row));
        m_kind = Kind::Variant;
        m_ints = {};
        m_bools = {};
        m_singles = {};
        m_doubles = {};
        m_dates = {};
        m_places = {};
        m_pool = {};
        m_variants = std::move(values);
    }

    int m_daoType;
    Kind m_kind;
    QByteArray m_declared;
    int32_t m_size = 0;
    std::vector<uint64_t> m_nulls;
    BlockArray<int32_t> m_ints;
    BlockArray<uint8_t> m_bools;
    BlockArray<float> m_singles;
    BlockArray<double> m_doubles;
    BlockArray<int64_t> m_dates;
    BlockArray<uint32_t> m_places;     // of each text in the pool
    TextPool m_pool;
    std::vector<QVariant> m_variants;
};

RSCache::RSCache() = default;

RSCache::~RSCache()
{
    FinalizeKeyedStatement();
}

void RSCache::Init2(const std::shared_ptr<MyDatabase>& database, const QString& sql, bool indexed,
                    const QString& keyedSql, const QString& rangeSql)
{
    DebugMod::Proc trace(2111001);
    FinalizeKeyedStatement();
    m_database = database;
    m_query = sql;
    m_keyedQuery = indexed ? keyedSql : QString();
    m_rangeQuery = m_keyedQuery.isEmpty() ? QString() : rangeSql;
    m_rangeUnusable = false;
    m_indexed = indexed;
    m_loaded = false;
    m_keyedScans = false;
    Requery();
}

void RSCache::Requery()
{
    DebugMod::Proc trace(2111002);
    m_columns.clear();
    m_columnNames.clear();
    m_columnIndex.clear();
    m_nameSlots.fill(NameSlot());
    m_keys.clear();
    m_keyedRuns.clear();
    m_hasKeyIndex = false;
    m_hasRows = false;
    m_rowCount = 0;
    m_loaded = false;
    m_generation = 0;
    m_held = Reach();
    m_streamed = Reach();
    m_noRowsFrom = kNoBound;
}

namespace {

uint64_t NewGeneration()
{
    static std::atomic<uint64_t> lastGeneration{0};
    return ++lastGeneration;
}

}  // namespace

void RSCache::LoadIfNeeded()
{
    if (!m_loaded)
        Load();
}

void RSCache::Load()
{
    DebugMod::Proc trace(2111003);
    if (!m_database)
        RaiseObjectNotSet(kCacheSource);
    if (!m_database->Connection())
        DaoErr::Raise(DaoErr::ObjectInvalid, DaoErr::SourceRecordset);
    try {
        DAOErrHandler handler;
        // The query's open, as a recordset's, goes through the retry policy.
        handler.Retry(QStringLiteral("DM726332"), [this] { ReadRows(); });
        BuildColumnIndex();
        if (m_indexed)
            BuildKeyIndex();
    } catch (...) {
        Requery();
        throw;
    }
    m_keyedRuns.clear();
    m_loaded = true;
    m_generation = NewGeneration();
}

void RSCache::ReadRows()
{
    m_columns.clear();
    m_columnNames.clear();
    m_columnIndex.clear();
    m_nameSlots.fill(NameSlot());
    m_hasRows = false;
    m_rowCount = 0;
    EngineConnection& connection = *m_database->Connection();
    const std::shared_ptr<const AccessSql::Translation> translated = m_database->Translated(m_query);
    const AccessSql::Translation& translation = *translated;
    if (!translation.isSelect)
        DaoErr::Raise(DaoErr::InvalidOperation, DaoErr::SourceRecordset);
    sqlite3_stmt* stmt = connection.Prepare(translation.sql, DaoErr::SourceRecordset);
    struct Finalizer {
        sqlite3_stmt* s;
        ~Finalizer() { sqlite3_finalize(s); }
    } finalizer{stmt};
    int rc = SQLITE_OK;
    AppendRows(stmt, rc);
    if (rc != SQLITE_DONE) {
        m_columns.clear();
        m_columnNames.clear();
        m_hasRows = false;
        m_rowCount = 0;
        connection.RaiseLast(rc, DaoErr::SourceRecordset);
    }
}

void RSCache::TakeColumns(sqlite3_stmt* stmt)
{
    const int columnCount = sqlite3_column_count(stmt);
    // A kept statement prepared again after the table changed may give
    // other columns than the rows held: those rows go. Columns a trim kept
    // without rows are made again when their declared types changed.
    if (!m_columns.empty() && static_cast<size_t>(columnCount) != m_columns.size())
        Requery();
    if (!m_columns.empty() && m_rowCount == 0)
        for (int c = 0; c < columnCount; ++c)
            if (m_columns[static_cast<size_t>(c)]->Declared() != QByteArray(sqlite3_column_decltype(stmt, c))) {
                const uint64_t generation = m_generation;
                Requery();
                m_generation = generation;
                break;
            }
    if (m_columns.empty()) {
        for (int c = 0; c < columnCount; ++c) {
            QString name = QString::fromUtf8(sqlite3_column_name(stmt, c));
            // A second field of one name (a join) is named after its table,
            // as the recordset names it.
            const char* table = sqlite3_column_table_name(stmt, c);
            if (m_columnNames.contains(name, Qt::CaseInsensitive) && table)
                name = QString::fromUtf8(table) + QLatin1Char('.') + name;
            m_columnNames << name;
            const QByteArray declared(sqlite3_column_decltype(stmt, c));
            m_columns.push_back(
                std::make_unique<Column>(DaoType::Parse(QString::fromUtf8(declared)).type, declared));
        }
    }
}

void RSCache::AppendRows(sqlite3_stmt* stmt, int& rc)
{
    rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW)
        return;
    TakeColumns(stmt);
    const int columnCount = static_cast<int>(m_columns.size());
    int64_t rows = m_rowCount;
    do {
        for (int c = 0; c < columnCount; ++c)
            m_columns[static_cast<size_t>(c)]->Append(stmt, c);
        ++rows;
    } while ((rc = sqlite3_step(stmt)) == SQLITE_ROW);
    if (rows > std::numeric_limits<int32_t>::max())
        Err::Raise(ErrNo::Overflow, kCacheSource, QStringLiteral("Overflow: the query returns more than 2^31 rows."));
    m_rowCount = static_cast<int32_t>(rows);
    m_hasRows = true;
}

void RSCache::FinalizeKeyedStatement()
{
    // A statement of a connection closed meanwhile is still the engine's to
    // finalize: the closed connection waits for it.
    sqlite3_finalize(m_keyedStmt);
    m_keyedStmt = nullptr;
    sqlite3_finalize(m_rangeStmt);
    m_rangeStmt = nullptr;
    m_streamedStmt = nullptr;
}

namespace {

// Whether the engine reads the query through an index in its order: no
// whole-table scan, no sort of its own.
bool ReadsInIndexOrder(sqlite3* handle, const QString& sql)
{
    sqlite3_stmt* plan = nullptr;
    const QByteArray text = QByteArrayLiteral("EXPLAIN QUERY PLAN ") + sql.toUtf8();
    if (sqlite3_prepare_v2(handle, text.constData(), -1, &plan, nullptr) != SQLITE_OK) {
        sqlite3_finalize(plan);
        return false;
    }
    bool indexed = true;
    bool any = false;
    while (sqlite3_step(plan) == SQLITE_ROW) {
        any = true;
        const QByteArray detail(reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)));
        if (detail.contains("TEMP B-TREE") || (detail.startsWith("SCAN") && !detail.contains("USING")))
            indexed = false;
    }
    sqlite3_finalize(plan);
    return any && indexed;
}

}  // namespace

sqlite3_stmt* RSCache::KeyedStatement(bool ranged)
{
    EngineConnection& connection = *m_database->Connection();
    // The engine never gives a second connection the address of one that
    // waits for this statement: the same handle is the same connection.
    for (sqlite3_stmt* held : {m_keyedStmt, m_rangeStmt})
        if (held && sqlite3_db_handle(held) != connection.Handle())
            FinalizeKeyedStatement();
    sqlite3_stmt*& stmt = ranged ? m_rangeStmt : m_keyedStmt;
    if (!stmt) {
        const std::shared_ptr<const AccessSql::Translation> translated =
            m_database->Translated(ranged ? m_rangeQuery : m_keyedQuery);
        if (!translated->isSelect)
            DaoErr::Raise(DaoErr::InvalidOperation, DaoErr::SourceRecordset);
        if (ranged && !ReadsInIndexOrder(connection.Handle(), translated->sql)) {
            m_rangeUnusable = true;
            return nullptr;
        }
        stmt = connection.Prepare(translated->sql, DaoErr::SourceRecordset);
    }
    return stmt;
}

// The ids of a range read's rows as they come: up to ahead of them from the
// first, ending before an id past 32 bits or, while more were asked for, one
// held already (its rows are read when it is asked for).
struct RSCache::RangeIds {
    enum Row { kSameId, kNewId, kEnd, kUnusable };
    int32_t ahead;
    const HeldIds* held;
    bool& rangeUnusable;
    int32_t ids = 0;
    int32_t current = 0;
    int64_t end = std::numeric_limits<int64_t>::max();
    bool stoppedAtHeld = false;

    // Where the row the statement stands on falls (rc says how a read that
    // cannot go on ended); a new id is taken by Take.
    Row At(sqlite3_stmt* stmt, int64_t& rowId, int& rc)
    {
        sqlite3_value* idCell = sqlite3_column_value(stmt, 0);
        if (sqlite3_value_type(idCell) != SQLITE_INTEGER) {
            // Ids the engine does not hold as whole numbers: read by id.
            rangeUnusable = true;
            rc = SQLITE_MISUSE;
            return kUnusable;
        }
        rowId = sqlite3_value_int64(idCell);
        if (ids > 0 && rowId == current)
            return kSameId;
        constexpr int64_t kLastId = std::numeric_limits<int32_t>::max();
        stoppedAtHeld = ids > 0 && ids < ahead && held && rowId <= kLastId && (*held)(static_cast<int32_t>(rowId));
        if (ids == ahead || rowId > kLastId || stoppedAtHeld) {
            end = rowId;
            rc = SQLITE_DONE;
            return kEnd;
        }
        return kNewId;
    }
    void Take(int64_t rowId)
    {
        current = static_cast<int32_t>(rowId);
        ++ids;
    }
    Reach ReachFrom(int32_t id) const { return {id, end, ids, ahead, stoppedAtHeld}; }
};

void RSCache::ReadRange(sqlite3_stmt* stmt, int32_t id, int32_t ahead, const HeldIds* held, int& rc)
{
    sqlite3_bind_int(stmt, 1, id);
    RangeIds range{ahead, held, m_rangeUnusable};
    int32_t runStart = m_rowCount;
    const auto closeRun = [&] {
        if (range.ids > 0)
            m_keyedRuns[range.current] = {runStart, m_rowCount - runStart};
    };
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        int64_t rowId = 0;
        const RangeIds::Row row = range.At(stmt, rowId, rc);
        if (row == RangeIds::kUnusable)
            return;
        if (row == RangeIds::kEnd)
            break;
        if (row == RangeIds::kNewId) {
            closeRun();
            // Rows held for other columns go (a table changed meanwhile).
            if (range.ids == 0)
                TakeColumns(stmt);
            range.Take(rowId);
            runStart = m_rowCount;
        }
        const int columnCount = static_cast<int>(m_columns.size());
        for (int c = 0; c < columnCount; ++c)
            m_columns[static_cast<size_t>(c)]->Append(stmt, c);
        if (m_rowCount == std::numeric_limits<int32_t>::max())
            Err::Raise(ErrNo::Overflow, kCacheSource,
                       QStringLiteral("Overflow: the query returns more than 2^31 rows."));
        ++m_rowCount;
        m_hasRows = true;
    }
    if (rc != SQLITE_DONE)
        return;
    closeRun();
    if (!m_keyedRuns.contains(id))
        m_keyedRuns[id] = {-1, 0};
    m_held = range.ReachFrom(id);
    // A read that ran out of rows proves that no id from this one up has
    // any: the ids asked later out of order above it (a recipe's foods,
    // which hold no items) need no statement of their own.
    if (m_held.end == kNoBound)
        m_noRowsFrom = std::min<int64_t>(m_noRowsFrom, id);
}

int32_t RSCache::AheadFrom(const Reach& reach, int32_t id)
{
    // Asked for an id past those the last range read covered, nearer to
    // them than they span: the ids are asked in order (some of them
    // skipped), and the next ids are read with this one.
    const bool sequential =
        reach.read > 0 && id >= reach.end && (id - reach.end <= reach.end - reach.from || reach.stoppedAtHeld);
    return sequential ? std::min(reach.asked * 2, kAheadIds) : 1;
}

namespace {

// What a column of a declared type holds of a cell, for a streamed read.
enum class Held { Whole, Boolean, Single, Real, Text, Other };

Held HeldOf(int daoType)
{
    switch (daoType) {
    case DaoType::Byte:
    case DaoType::Integer:
    case DaoType::Long: return Held::Whole;
    case DaoType::Boolean: return Held::Boolean;
    case DaoType::Single: return Held::Single;
    case DaoType::Currency:
    case DaoType::Double: return Held::Real;
    case DaoType::Text:
    case DaoType::Memo:
    case DaoType::GUID: return Held::Text;
    default: return Held::Other;
    }
}

// A cell as a column of that kind holds it (Other for what the column
// keeps as a variant, which the streamed reader leaves to FindStart).
RSCache::StreamCell StreamedCell(sqlite3_value* cell, Held held)
{
    RSCache::StreamCell streamed;
    const int storage = sqlite3_value_type(cell);
    if (storage == SQLITE_NULL)
        return streamed;
    streamed.kind = RSCache::Number::Other;
    const bool number = storage == SQLITE_INTEGER || storage == SQLITE_FLOAT;
    switch (held) {
    case Held::Whole:
        if (storage == SQLITE_INTEGER) {
            const int64_t value = sqlite3_value_int64(cell);
            if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()) {
                streamed.kind = RSCache::Number::Whole;
                streamed.number = static_cast<double>(value);
            }
        }
        break;
    case Held::Boolean:
        // Yes or no, as the column keeps it: 1 or 0.
        if (number) {
            streamed.kind = RSCache::Number::Whole;
            streamed.number = sqlite3_value_double(cell) != 0.0 ? 1.0 : 0.0;
        }
        break;
    case Held::Single:
        if (number) {
            streamed.kind = RSCache::Number::Real;
            streamed.number = static_cast<float>(sqlite3_value_double(cell));
        }
        break;
    case Held::Real:
        if (number) {
            streamed.kind = RSCache::Number::Real;
            streamed.number = sqlite3_value_double(cell);
        }
        break;
    case Held::Text:
        // Kind Other with a text: the column's text, numbers as text too.
        if (storage != SQLITE_BLOB) {
            streamed.text = reinterpret_cast<const char*>(sqlite3_value_text(cell));
            streamed.bytes = sqlite3_value_bytes(cell);
        }
        break;
    case Held::Other: break;
    }
    return streamed;
}

}  // namespace

RSCache::StreamCell RSCache::StreamRow::Cell(int column) const
{
    // The id is the one cell already read.
    if (column == 0)
        return {Number::Whole, static_cast<double>(m_id), nullptr, 0};
    if (column < 0 || column >= m_count)
        return {Number::Other, 0.0, nullptr, 0};
    return StreamedCell(sqlite3_column_value(m_stmt, column), static_cast<Held>(m_held[column]));
}

void RSCache::StreamRange(sqlite3_stmt* stmt, int32_t id, int32_t ahead, const HeldIds& held, RowTaker& taker,
                          Reach& reach, int& rc)
{
    sqlite3_bind_int(stmt, 1, id);
    const int columnCount = sqlite3_column_count(stmt);
    if (stmt != m_streamedStmt || m_streamedNames.size() != columnCount) {
        m_streamedNames.clear();
        m_streamedTypes.clear();
        for (int c = 0; c < columnCount; ++c) {
            m_streamedNames << QString::fromUtf8(sqlite3_column_name(stmt, c));
            m_streamedTypes.push_back(
                static_cast<int>(HeldOf(DaoType::Parse(QString::fromUtf8(sqlite3_column_decltype(stmt, c))).type)));
        }
        m_streamedStmt = stmt;
    }
    taker.Columns(m_streamedNames);
    StreamRow streamed;
    streamed.m_stmt = stmt;
    streamed.m_held = m_streamedTypes.data();
    streamed.m_count = columnCount;
    RangeIds range{ahead, held ? &held : nullptr, m_rangeUnusable};
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        int64_t rowId = 0;
        const RangeIds::Row row = range.At(stmt, rowId, rc);
        if (row == RangeIds::kUnusable)
            return;
        if (row == RangeIds::kEnd)
            break;
        if (row == RangeIds::kNewId)
            range.Take(rowId);
        const int32_t current = range.current;
        streamed.m_id = current;
        if (!taker.Take(current, streamed)) {
            rc = SQLITE_ABORT;
            return;
        }
    }
    if (rc == SQLITE_DONE)
        reach = range.ReachFrom(id);
}

// The keyed statement after a read: reset for the next read when the read
// went through, or finalized to be prepared anew after a failure.
struct RSCache::KeyedRelease {
    RSCache* cache;
    sqlite3_stmt* stmt;
    bool failed = true;
    ~KeyedRelease()
    {
        if (failed)
            cache->FinalizeKeyedStatement();
        else
            sqlite3_reset(stmt);
    }
};

bool RSCache::StreamFrom(int32_t id, const HeldIds& held, RowTaker& taker, int64_t& coveredFrom,
                         int64_t& coveredEnd)
{
    DebugMod::Proc trace(2111009);
    if (m_loaded || m_keyedQuery.isEmpty() || m_rangeQuery.isEmpty() || m_rangeUnusable || m_keyedScans || id == -1)
        return false;
    if (!m_database)
        RaiseObjectNotSet(kCacheSource);
    if (!m_database->Connection())
        DaoErr::Raise(DaoErr::ObjectInvalid, DaoErr::SourceRecordset);
    const int32_t ahead = AheadFrom(m_streamed, id);
    Reach reach;
    bool read = false;
    bool again = false;
    DAOErrHandler handler;
    handler.Retry(QStringLiteral("DM726334"), [&] {
        // An attempt that failed part way handed rows over: they go.
        if (again)
            taker.Restart();
        again = true;
        read = false;
        sqlite3_stmt* stmt = KeyedStatement(true);
        if (!stmt)
            return;
        int rc = SQLITE_OK;
        KeyedRelease release{this, stmt};
        StreamRange(stmt, id, ahead, held, taker, reach, rc);
        if (rc == SQLITE_ABORT || (rc != SQLITE_DONE && m_rangeUnusable)) {
            release.failed = false;
            return;
        }
        if (rc != SQLITE_DONE)
            m_database->Connection()->RaiseLast(rc, DaoErr::SourceRecordset);
        if (sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1) > 0)
            m_keyedScans = true;
        release.failed = false;
        read = true;
    });
    if (!read) {
        taker.Restart();
        return false;
    }
    m_streamed = reach;
    if (m_generation == 0)
        m_generation = NewGeneration();
    coveredFrom = reach.from;
    coveredEnd = reach.end;
    return true;
}

void RSCache::ReadKeyed(int32_t id, const HeldIds* held)
{
    DebugMod::Proc trace(2111008);
    if (!m_database)
        RaiseObjectNotSet(kCacheSource);
    if (!m_database->Connection())
        DaoErr::Raise(DaoErr::ObjectInvalid, DaoErr::SourceRecordset);
    int32_t first = m_rowCount;
    DAOErrHandler handler;
    handler.Retry(QStringLiteral("DM726333"), [&] {
        // An attempt that failed part way left rows of this id behind: what
        // is held goes, and the id is read into an empty cache.
        if (m_rowCount != first)
            Requery();
        first = m_rowCount;
        const int32_t ahead = AheadFrom(m_held, id);
        sqlite3_stmt* stmt = m_rangeQuery.isEmpty() || m_rangeUnusable ? nullptr : KeyedStatement(true);
        const bool ranged = stmt != nullptr;
        if (!ranged)
            stmt = KeyedStatement();
        KeyedRelease release{this, stmt};
        int rc = SQLITE_OK;
        if (ranged) {
            ReadRange(stmt, id, ahead, held, rc);
            if (rc != SQLITE_DONE && m_rangeUnusable) {
                // What the range read took goes; the id is read alone.
                sqlite3_reset(stmt);
                Requery();
                first = m_rowCount;
                stmt = KeyedStatement();
                release.stmt = stmt;
            }
        }
        if (!ranged || m_rangeUnusable) {
            sqlite3_bind_int(stmt, 1, id);
            AppendRows(stmt, rc);
        }
        // Rows held before that went for other columns leave this id's alone
        // (the column index goes with them).
        if (m_columnIndex.isEmpty())
            first = 0;
        if (rc != SQLITE_DONE)
            m_database->Connection()->RaiseLast(rc, DaoErr::SourceRecordset);
        if (sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1) > 0)
            m_keyedScans = true;
        release.failed = false;
    });
    if (m_columnIndex.isEmpty() && !m_columns.empty())
        BuildColumnIndex();
    if (!m_keyedRuns.contains(id))
        m_keyedRuns[id] = {m_rowCount > first ? first : -1, m_rowCount - first};
    if (m_generation == 0)
        m_generation = NewGeneration();
}

void RSCache::Trim()
{
    if (m_loaded || m_keyedRuns.empty())
        return;
    if (m_keyedRuns.size() <= m_heldIds && static_cast<size_t>(m_rowCount) * m_columns.size() <= m_heldCells)
        return;
    // The columns stay, with their storage: the next rows are of the same
    // query, and a whole-database step trims thousands of times.
    for (const auto& column : m_columns)
        column->Clear();
    m_keys.clear();
    m_keyedRuns.clear();
    m_hasKeyIndex = false;
    m_hasRows = false;
    m_rowCount = 0;
    m_held = Reach();
    m_noRowsFrom = kNoBound;
}

void RSCache::BuildColumnIndex()
{
    m_columnIndex.clear();
    m_nameSlots.fill(NameSlot());
    for (int c = 0; c < m_columnNames.size(); ++c) {
        const QString key = m_columnNames[c].toCaseFolded();
        if (m_columnIndex.contains(key))
            DuplicateKey(m_columnNames[c]);
        m_columnIndex.insert(key, c);
    }
}

void RSCache::BuildKeyIndex()
{
    m_keys.clear();
    int32_t previous = -1;
    for (int32_t row = 0; row < m_rowCount; ++row) {
        int32_t id = 0;
        if (!m_columns.front()->WholeNumberAt(row, id))
            ReportCorruptId(row);
        if (id != previous) {
            m_keys.push_back({id, row});
            previous = id;
        }
    }
    std::sort(m_keys.begin(), m_keys.end(), [](const KeyEntry& a, const KeyEntry& b) { return a.id < b.id; });
    // Rows of one id that are not consecutive: the query is not ordered by it.
    for (size_t i = 1; i < m_keys.size(); ++i)
        if (m_keys[i].id == m_keys[i - 1].id)
            DuplicateKey(QStringLiteral("K") + QString::number(m_keys[i].id));
    m_keys.shrink_to_fit();
    m_hasKeyIndex = true;
}

void RSCache::ReportCorruptId(int32_t row) const
{
    GlobalX::ShowErrorWithDetail(
        GlobalX::FormatAt(QStringLiteral("The Kalorvane database '@' appears corrupt and must be closed."),
                          GlobalX::GetFileTitle(m_database->name())),
        QString(), GlobalX::FormatAt(QStringLiteral("Query:@ Row:@"), m_query, static_cast<int>(row)));
    WER::FatalError(QStringLiteral("RSC872871"), true);
    // Only a development session goes on past the report.
    Err::Raise(ErrNo::TypeMismatch, kCacheSource, QStringLiteral("Type mismatch: the id of row %1 is not a whole number.").arg(row));
}

void RSCache::FindStart(int32_t id, int32_t& startRow, int32_t& count, int32_t& endRow)
{
    FindStart(id, startRow, count, endRow, HeldIds());
}

void RSCache::FindStart(int32_t id, int32_t& startRow, int32_t& count, int32_t& endRow, const HeldIds& held)
{
    DebugMod::Proc trace(2111004);
    // The whole query gives the id -1 of its first row no run: that id is
    // always looked up there.
    if (!m_loaded && !m_keyedQuery.isEmpty() && id != -1) {
        const Run* found = m_keyedRuns.find(id);
        const bool covered = (id >= m_held.from && id < m_held.end) || id >= m_noRowsFrom;
        if (!found && covered) {
            // Read past by the last range read: no rows.
            startRow = -1;
            count = 0;
            endRow = -1;
            return;
        }
        if (!found && !m_keyedScans) {
            try {
                ReadKeyed(id, held ? &held : nullptr);
            } catch (...) {
                Requery();
                throw;
            }
            found = m_keyedRuns.find(id);
        }
        if (found) {
            startRow = found->row;
            count = found->count;
            endRow = count > 0 ? startRow + count - 1 : -1;
            return;
        }
        // No index serves the keyed query: the whole query is read once.
        Load();
    }
    LoadIfNeeded();
    if (!m_hasKeyIndex)
        RaiseObjectNotSet(kCacheSource);
    startRow = -1;
    count = 0;
    endRow = -1;
    const auto found = std::lower_bound(m_keys.begin(), m_keys.end(), id,
                                        [](const KeyEntry& entry, int32_t key) { return entry.id < key; });
    if (found == m_keys.end() || found->id != id)
        return;
    startRow = found->row;
    count = 1;
    int32_t next = 0;
    while (startRow + count < m_rowCount && m_columns.front()->WholeNumberAt(startRow + count, next) && next == id)
        ++count;
    endRow = startRow + count - 1;
}

void RSCache::RequireColumnIndex() const
{
    if (!m_hasRows)
        RaiseObjectNotSet(kCacheSource);
}

QVariant RSCache::value(int32_t row, const QString& columnName) const
{
    DebugMod::Proc trace(2111005);
    RequireColumnIndex();
    return valueAt(row, ColumnOf(columnName));
}

int RSCache::ColumnIndex(const QString& columnName)
{
    // Rows read by id already name every column of the query.
    if (m_keyedRuns.empty() || !m_hasRows)
        LoadIfNeeded();
    RequireColumnIndex();
    return ColumnOf(columnName);
}

QVariant RSCache::valueAt(int32_t row, int column) const
{
    RequireColumnIndex();
    if (column < 0 || column >= static_cast<int>(m_columns.size())) {
        if (!DevEnvSwitch())
            WER::FatalError(QStringLiteral("RS8237872"), true);
        column = 0;
    }
    WER::Assert(row < m_rowCount, QStringLiteral("RS8273827348"));
    if (row < 0)
        Err::Raise(ErrNo::SubscriptOutOfRange, kCacheSource, QStringLiteral("Subscript out of range (row %1).").arg(row));
    return m_columns[static_cast<size_t>(column)]->Value(row);
}

RSCache::Number RSCache::NumberAt(int32_t row, int column, double& number) const
{
    // Anything out of the ordinary (no rows, no such column or row) is
    // left to valueAt, which reports it.
    if (!m_hasRows || column < 0 || column >= static_cast<int>(m_columns.size()) || row < 0 || row >= m_rowCount)
        return Number::Other;
    return m_columns[static_cast<size_t>(column)]->NumberAt(row, number);
}

int RSCache::ColumnOf(const QString& columnName) const
{
    const auto address = reinterpret_cast<quintptr>(columnName.constData());
    NameSlot& slot = m_nameSlots[(address >> 4) % m_nameSlots.size()];
    if (slot.column >= 0 && slot.name.constData() == columnName.constData() && slot.name.size() == columnName.size())
        return slot.column;
    const int column = m_columnIndex.value(columnName.toCaseFolded(), -1);
    if (column >= 0)
        slot = {columnName, column};
    return column;
}

int32_t RSCache::Count()
{
    DebugMod::Proc trace(2111006);
    LoadIfNeeded();
    return m_rowCount;
}

size_t RSCache::StorageBytes() const
{
    size_t bytes = m_keys.capacity() * sizeof(KeyEntry) + static_cast<size_t>(m_columnIndex.capacity()) * 32;
    for (const auto& column : m_columns)
        bytes += column->Bytes();
    return bytes;
}
