#pragma once
// The whole result of one read-only query held in memory, for the child
// tables of documents (nutrients, foods, measures...) whose rows the
// calculation reads document by document. The query orders its rows by
// its first column, an id; FindStart gives the run of rows of one id and
// value reads their cells, with no query of their own.
//
// The rows are read on first use in one pass and kept until Requery. A
// cache given a keyed query instead reads the rows of each id asked for
// alone, by that query kept prepared, and holds only those: a calculation
// over a whole database of a hundred thousand foods never holds every
// nutrient row at once. Trim lets them go once they pass a bound. Only a
// keyed query that no index serves (it reads the whole table for every id)
// makes the cache read the whole query at the next id instead. A cache may
// hold millions of cells, so they are kept column by column in typed arrays
// (whole numbers, singles, doubles, dates, text in one UTF-8 pool) with a
// bit per cell for Null; only a column whose stored values do not fit its
// declared type keeps variants.

#include "core/IdMap.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

class MyDatabase;
struct sqlite3_stmt;

class RSCache {
public:
    RSCache();
    ~RSCache();
    RSCache(const RSCache&) = delete;
    RSCache& operator=(const RSCache&) = delete;

    // The rows read by id that Trim lets stay: this many cells, of this
    // many ids (an id without rows holds none).
    static constexpr size_t kHeldCells = 1000000;
    static constexpr size_t kHeldIds = 262144;

    // Binds the cache to a database and a query; reads nothing yet. An
    // indexed cache may be given keyedSql too: the same query restricted to
    // the id its one "?" takes, whose rows are the rows of that id in the
    // whole query, in the same order.
    // A keyed cache may be given rangeSql too: the same query for the ids
    // from the one its "?" takes up, in the same order. Asked for ids in
    // ascending order (a calculation of every document), the cache then
    // reads the rows of the next ids with one statement, twice as many ids
    // each time as the time before, up to kAheadIds;
    // an id of the ids it read past has no rows, with no statement of its
    // own.
    void Init2(const std::shared_ptr<MyDatabase>& database, const QString& sql, bool indexed,
               const QString& keyedSql = QString(), const QString& rangeSql = QString());
    static constexpr int32_t kAheadIds = 64;
    // Forgets the rows; the next FindStart or Count reads them again.
    void Requery();
    // Forgets the rows read by id when they pass the bound (kHeldCells
    // cells or kHeldIds ids); the rows of the whole query stay. For a caller
    // that reads no row it found before. The generation stays: the rows read
    // again are those read before.
    void Trim();
    // Another bound than kHeldCells and kHeldIds for Trim.
    void SetHeldBound(size_t cells, size_t ids)
    {
        m_heldCells = cells;
        m_heldIds = ids;
    }
    // The run of rows whose first column is id: its first row, its length
    // and its last row; -1, 0, -1 when there is none. Loads when needed.
    void FindStart(int32_t id, int32_t& startRow, int32_t& count, int32_t& endRow);
    // The ids whose rows the caller keeps in a form of its own, read once:
    // a read ahead of the next ids stops before the first of them (one
    // asked for is read all the same), so no row is read for nothing.
    using HeldIds = std::function<bool(int32_t)>;
    void FindStart(int32_t id, int32_t& startRow, int32_t& count, int32_t& endRow, const HeldIds& held);
    // The cell at that row and column (name case ignored); Null for Null.
    QVariant value(int32_t row, const QString& columnName) const;
    // The number of the column of that name (case ignored), -1 when the
    // rows have none; loads when needed. A reader of many rows finds its
    // columns once and reads the cells by number.
    int ColumnIndex(const QString& columnName);
    // The cell at that row and column number, as value reads it by name;
    // -1 is the column no name found.
    QVariant valueAt(int32_t row, int column) const;
    // What a cell holds, read without a variant where its column keeps
    // numbers: Null; a whole number or a real number (number set, exact);
    // or Other, a cell to read with valueAt.
    enum class Number { Null, Whole, Real, Other };
    Number NumberAt(int32_t row, int column, double& number) const;
    // The rows of the ids from one up handed to a reader one by one as the
    // engine gives them, none held here: for a reader that keeps the rows in
    // a form of its own (a whole-database calculation reads each row once).
    // A cell as the cache's column would hold it: Null, a whole or a real
    // number (a single's rounding kept; yes or no as 1 or 0), a text
    // column's text (kind Other with text set: UTF-8, valid until the next
    // row), or Other without a text, what the column would keep as a
    // variant.
    struct StreamCell {
        Number kind = Number::Null;
        double number = 0.0;
        const char* text = nullptr;
        int bytes = 0;
    };
    // The row a streamed read stands on, each cell read from the engine
    // when it is asked for: a reader that needs a cell only now and then
    // reads no other. Valid while the row is taken.
    class StreamRow {
    public:
        int Count() const { return m_count; }
        // The cell of that column; column 0 is the row's id.
        StreamCell Cell(int column) const;

    private:
        friend class RSCache;
        sqlite3_stmt* m_stmt = nullptr;
        const int* m_held = nullptr;  // of each column, what it holds
        int m_count = 0;
        int32_t m_id = 0;
    };
    class RowTaker {
    public:
        virtual ~RowTaker() = default;
        // Before the first row: the query's column names, in order.
        virtual void Columns(const QStringList& names) = 0;
        // A row of that id; false stops the read, which then reads nothing.
        virtual bool Take(int32_t id, const StreamRow& row) = 0;
        // What was taken goes: the read starts again.
        virtual void Restart() = 0;
    };
    // The rows of id and of the next ids FindStart would read ahead with it
    // (never one held says yes to, but id itself), handed to taker; covered
    // gets the ids the read covers, from coveredFrom to before coveredEnd:
    // one among them taker got no rows of has none. False when nothing was
    // read so: the whole query is held, no range query serves, or taker
    // stopped the read (it reads the id by FindStart instead).
    bool StreamFrom(int32_t id, const HeldIds& held, RowTaker& taker, int64_t& coveredFrom, int64_t& coveredEnd);
    // Loads when needed; 0 for an empty result.
    int32_t Count();
    // A number that names what the rows say: each load of the whole query
    // and the first read by id after a requery get a new one, never given
    // before in this process; 0 while nothing is read. Readers that keep
    // what they read of the rows (never their row numbers) keep it while
    // the number stays.
    uint64_t Generation() const { return m_generation; }

    // Bytes held by the rows (their arrays, text pool and indexes).
    size_t StorageBytes() const;
    // Whether the whole query is held (rather than rows read by id).
    bool IsLoadedWhole() const { return m_loaded; }

private:
    class Column;
    struct KeyEntry {
        int32_t id;
        int32_t row;
    };

    void LoadIfNeeded();
    void Load();
    void ReadRows();
    // The rows of one id by the keyed query, added after those held.
    void ReadKeyed(int32_t id, const HeldIds* held = nullptr);
    // The keyed query, prepared once on the database's connection (the
    // range query when ranged).
    sqlite3_stmt* KeyedStatement(bool ranged = false);
    void FinalizeKeyedStatement();
    struct KeyedRelease;
    // The rows of the ids from id up by the range query: those of ahead ids
    // at most, each whole.
    void ReadRange(sqlite3_stmt* stmt, int32_t id, int32_t ahead, const HeldIds* held, int& rc);
    struct RangeIds;
    // The columns of the statement, when none are held yet (or others).
    void TakeColumns(sqlite3_stmt* stmt);
    // Adds the statement's columns, when none are held yet, and its rows.
    void AppendRows(sqlite3_stmt* stmt, int& rc);
    // The ids the reads ahead cover and how far the next may reach: of the
    // rows held (the keyed runs) and of the rows streamed, apart.
    struct Reach {
        int64_t from = 0;
        int64_t end = 0;
        int32_t read = 0;      // ids found rows of
        int32_t asked = 1;     // ids asked to read
        bool stoppedAtHeld = false;
    };
    // How many ids the next read from id reads: more each time while the
    // ids are asked in order (some of them skipped), else one.
    static int32_t AheadFrom(const Reach& reach, int32_t id);
    // The rows of the ids from id up by the range query, each handed to
    // taker: those of ahead ids at most, each whole.
    void StreamRange(sqlite3_stmt* stmt, int32_t id, int32_t ahead, const HeldIds& held, RowTaker& taker,
                     Reach& reach, int& rc);
    void BuildColumnIndex();
    void BuildKeyIndex();
    [[noreturn]] void ReportCorruptId(int32_t row) const;
    void RequireColumnIndex() const;
    int ColumnOf(const QString& columnName) const;

    QString m_query;
    QString m_keyedQuery;
    std::shared_ptr<MyDatabase> m_database;
    bool m_indexed = false;
    bool m_loaded = false;
    uint64_t m_generation = 0;
    bool m_hasRows = false;        // the rows and the column index are present
    int32_t m_rowCount = 0;
    std::vector<std::unique_ptr<Column>> m_columns;
    QStringList m_columnNames;
    QHash<QString, int> m_columnIndex;     // case-folded name to column
    // Callers read cells in tight loops with the same few name texts: a
    // name whose text is shared with one seen before finds its column
    // without folding or hashing. The held copy keeps that text alive, so
    // a matching address is always the same name.
    struct NameSlot {
        QString name;
        int column = -1;
    };
    mutable std::array<NameSlot, 64> m_nameSlots;
    bool m_hasKeyIndex = false;
    std::vector<KeyEntry> m_keys;          // one per run of equal ids, sorted by id
    // Before the whole query is read: the run of rows of each id read by
    // the keyed query (none for an id without rows).
    struct Run {
        int32_t row = -1;
        int32_t count = 0;
    };
    IdMap<Run> m_keyedRuns;
    sqlite3_stmt* m_keyedStmt = nullptr;
    QString m_rangeQuery;
    sqlite3_stmt* m_rangeStmt = nullptr;
    // The reach of the last range read of rows held: an id it covers that
    // holds no run has no rows. A read that stopped before an id the caller
    // holds leaves the next id asked past it read on in order.
    Reach m_held;
    // The least id a range read of rows held started from and found no
    // rows at or past: no id from it up has any (kNoBound while none did).
    static constexpr int64_t kNoBound = std::numeric_limits<int64_t>::max();
    int64_t m_noRowsFrom = kNoBound;
    // The reach of the last rows streamed.
    Reach m_streamed;
    // The range statement's column names and declared types, read once.
    sqlite3_stmt* m_streamedStmt = nullptr;
    QStringList m_streamedNames;
    std::vector<int> m_streamedTypes;
    // The range query sorts or scans: the keyed query serves alone.
    bool m_rangeUnusable = false;
    // The keyed query read a whole table: no index serves it.
    bool m_keyedScans = false;
    size_t m_heldCells = kHeldCells;
    size_t m_heldIds = kHeldIds;
};
