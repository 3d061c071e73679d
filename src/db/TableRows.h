#pragma once
// The rows of one table of a database file, read once from the first to the
// last without a recordset: for lists a program reads whole when a window
// opens (the matching terms of the food description matching), where a
// recordset's set-up, its field lookups by name and a lock of the file for
// every statement would cost more than the rows themselves.
//
// The file's open connection is used, else a connection of the reader's
// own that only reads (no Access functions, no share with others); one
// statement reads the named columns, and each value comes as a recordset
// gives the field (by its declared type), by the column's place in the
// list. Failures raise the engine's errors, as a recordset's open does:
// 3024 for a missing file, 3343 for a file that is no database, 3078 for a
// missing table, 3265 for a missing column. Nothing may write to the file
// while its rows are read.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class EngineConnection;
struct sqlite3_stmt;

class TableRows {
public:
    TableRows(const QString& path, const QString& table, const QStringList& columns);
    ~TableRows();
    TableRows(const TableRows&) = delete;
    TableRows& operator=(const TableRows&) = delete;

    // Moves to the next row (the first on the first call); false after the
    // last.
    bool Next();
    // The value of the column of the current row; Null as a null QVariant.
    QVariant Value(int column) const;
    // The value as text, as a recordset's FValueStr gives it: "" for Null.
    QString Text(int column) const;

private:
    std::shared_ptr<EngineConnection> m_connection;
    sqlite3_stmt* m_stmt = nullptr;
    bool m_done = false;
    std::vector<int> m_types;  // by column, the field type of its declaration
};
