#pragma once
// What a piece of work changes in one database, watched while it runs, and
// the database's file kept as it was last committed until the work commits.
//
// A tool that rewrites a database in place must know whether it wrote
// anything at all (a run with nothing to do makes no backup and says so) and
// what it wrote (the rows and documents it changed, for its summary). The
// watch counts, table by table, the rows the work left added, changed or
// deleted, and whether it changed the tables themselves. It counts by
// content: a row written with the values it had, or changed and put back,
// or added and deleted again, is no change, so a step run a second time
// over its own results has nothing to do. It keeps a fingerprint of each
// row's values as the work first met them (a few bytes a row).
//
// While the watch lives, the engine keeps the pages of an open transaction
// in memory instead of spilling them into the file before the commit: a
// watch begun outside any transaction therefore leaves the file on disk
// exactly as the database stood before the work, so it can be copied as a
// backup after the work has shown what it changes and before it commits.
// The cost is the memory of the changed pages until the commit.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include <cstdint>

class MyDatabase;
struct sqlite3;

class ChangeWatch
{
public:
    explicit ChangeWatch(MyDatabase& db);
    ~ChangeWatch();
    ChangeWatch(const ChangeWatch&) = delete;
    ChangeWatch& operator=(const ChangeWatch&) = delete;

    // The rows of one table the work added, changed and deleted.
    struct TableChanges {
        QString table;
        int64_t added = 0;
        int64_t changed = 0;
        int64_t deleted = 0;
    };

    // Every row added, changed or deleted since the watch began, a whole
    // table emptied at once included; rows left as they were not counted.
    int64_t Rows() const;
    // Whether a table, column or index was made, changed or dropped.
    bool SchemaChanged() const;
    // Whether the work wrote anything.
    bool Any() const { return Rows() > 0 || SchemaChanged(); }
    // The tables whose rows changed, in the order first met.
    QList<TableChanges> Tables() const;
    // The documents the rows added or changed belong to: the "Id" of each
    // such row of a table that has one, read while the rows are there (so
    // before a rollback). Deleted rows name no document.
    int32_t Documents() const;
    // One line of what the work changed: "12 rows in 3 documents (DocFoods:
    // 9 added; Documents: 3 changed)"; empty when it wrote nothing.
    QString Summary() const;

    // Whether a watch begun outside any transaction keeps the file of the
    // database as last committed, so that copying the file gives the
    // database as it was before the work.
    static bool KeepsFileCommitted(const MyDatabase& db);

private:
    static void RowChanging(void* watch, sqlite3* handle, int operation, const char* schema, const char* table,
                            long long oldRowid, long long newRowid);
    int64_t SchemaVersion() const;
    // The table's place in m_tables, made on first meeting it.
    int TableAt(const char* schema, const char* table);
    // What each table's touched rows are now against what they were, kept
    // until the work writes again.
    void Tally() const;

    sqlite3* m_handle;
    int64_t m_startChanges;
    int64_t m_startSchema;
    bool m_fromCommitted;
    bool m_spilledBefore;
    QList<TableChanges> m_tables;
    QHash<QString, int> m_tableIndex;
    // The schema and the table of each entry of m_tables, as the engine
    // names them.
    QList<QPair<QByteArray, QByteArray>> m_names;
    // The rows the work touched, table by table as m_tables: each with the
    // fingerprint of its values before the work (kAbsent for a row the work
    // added).
    QList<QHash<long long, quint64>> m_before;
    // Rows the engine wrote, and the writes the watch saw: a write it could
    // not see (a table of another kind) is counted as the engine counts it.
    int64_t m_seenWrites = 0;
    // The last tally, of the writes seen then: the rows added or changed,
    // table by table, for their documents.
    mutable int64_t m_talliedAt = -1;
    mutable QList<TableChanges> m_tallied;
    mutable QList<QSet<long long>> m_rowids;
    // The table of the last row changed, as the engine named it, and its
    // place in m_tables (-1 before the first).
    QByteArray m_lastTable;
    QByteArray m_lastSchema;
    int m_lastAt = -1;
};
