#pragma once
// What a database file holds, told without trusting its tables' own pages:
// a damaged file's rows counted, and a column's values read, through an
// index of the table where the table's tree cannot be read. A repair tells
// from it what it could not save. The file is only read.

#include <QMap>
#include <QString>
#include <QVariantList>

namespace FileCensus {

// Each table's number of rows (the engine's own "sqlite_" tables left out),
// read from the table or from any index of it that reads whole; -1 for a
// table that neither tells. Empty when the file does not open.
QMap<QString, qint64> RowCounts(const QString& path);

// The values of column in table, from the table or from an index of it that
// holds the column; ok false when neither reads whole.
QVariantList Values(const QString& path, const QString& table, const QString& column, bool& ok);

// The same read from an index first: an index still tells the keys of rows
// whose cells the damage garbled, where the table's own read gives what
// the garbled bytes happen to say.
QVariantList IndexedValues(const QString& path, const QString& table, const QString& column, bool& ok);

// The names of the table's columns, in order; empty when the schema does not
// read.
QStringList Columns(const QString& path, const QString& table);

// The value of column in the row of table whose keyColumn is key, the row
// found through an index of keyColumn: what a damaged row's cell still
// tells of its other columns. Null when it cannot be read.
QVariant RowValue(const QString& path, const QString& table, const QString& keyColumn, const QVariant& key,
                  const QString& column);

}  // namespace FileCensus
