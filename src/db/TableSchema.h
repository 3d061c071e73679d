#pragma once
// The schema of one table as the Jet-like wrappers see it, read from and
// written to a SQLite file. Internal to the access layer: MyTableDef,
// MyField (table side) and MyIndexes describe and change tables through it.
//
// A Jet table keeps its fields' types, sizes, defaults, Required and
// AllowZeroLength, and its indexes, among them the primary key. Here the
// declared column types carry type and size, NOT NULL carries Required, a
// named CHECK rule carries AllowZeroLength False, the table's PRIMARY KEY is
// the index "PrimaryKey", and other indexes are SQLite indexes. Index names
// are per table in Jet but per file in SQLite, so an index this layer makes
// is named "<table>.<index>" in the file.
//
// SQLite cannot change most of a table in place: such changes (a primary
// key added or dropped, a field deleted or redefined) rebuild the table
// with its rows, row ids, indexes and counters.

#include <QList>
#include <QString>

class EngineConnection;
class MyDatabase;

namespace TableSchema {

struct Column {
    QString name;
    int type = 0;                  // field type code
    int size = 0;                  // characters of a Text field
    bool autoIncrement = false;
    bool required = false;
    QString defaultValue;          // SQLite expression text; empty for none
    bool allowZeroLength = true;
    int extraAttributes = 0;       // attribute bits kept for a field not yet created
    QString validationRule;        // the caller's rule ("=19"); empty for none
};

struct IndexColumn {
    QString name;
    bool descending = false;
};

struct Index {
    QString name;                  // the name callers use
    QString engineName;            // the SQLite index name; empty for the primary key
    QList<IndexColumn> columns;
    bool primary = false;
    bool unique = false;
    bool required = false;
    bool ignoreNulls = false;

    // "+A;-B": each field with its sort order, in index order.
    QString FieldsText() const;
};

struct Table {
    QString name;
    QString schema = QStringLiteral("main");   // the attached file of a linked table
    QList<Column> columns;
    QList<Index> indexes;

    int ColumnIndex(const QString& name) const;    // -1 when absent; case ignored
    QStringList ColumnNames() const;               // in column order
    int IndexIndex(const QString& name) const;
    const Index* PrimaryKey() const;
};

// The name of the CHECK rule that refuses zero-length text in a column.
QString ZeroLengthRuleName(const QString& column);

// Validation rules: a comparison with a constant ("=19", "<>'x'", ">=0"),
// kept as a named CHECK rule whose name carries the rule's text, so the
// table's own definition holds it. A Null value passes, as in Jet.
// The SQLite condition of a rule on a column; empty when the rule is not
// one this layer can keep.
QString ValidationRuleCondition(const QString& column, const QString& rule);
// The CHECK rule's name for a column's rule, and the rule and column read
// back from such a name (false when the name is not one).
QString ValidationRuleName(const QString& column, const QString& rule);
bool ParseValidationRuleName(const QString& name, QString& column, QString& rule);

// The tables of a file's schema (SQLite's own and the layer's rebuild
// tables left out), in name order.
QStringList TableNames(EngineConnection& connection, const QString& schema);
// Raises 3265 when the table does not exist.
Table Read(EngineConnection& connection, const QString& schema, const QString& table);
// The statements the file holds for a table and its indexes, in one text:
// Read gives one description for one text. Empty when there is no table.
QString DefinitionText(EngineConnection& connection, const QString& schema, const QString& table);

// The statement that creates the table as described (under another name
// when given), and the one that creates a secondary index.
QString CreateTableSql(const Table& table, const QString& name = QString());
QString CreateIndexSql(const QString& table, const Index& index);
// The name a new secondary index gets in the file.
QString EngineIndexName(const QString& table, const QString& index);

// Creates the table with its indexes and counters, all or nothing.
void Create(MyDatabase& db, const Table& table);
// Adds one column; counters number the rows the table has.
void AddColumn(MyDatabase& db, const Table& table, const Column& column);
// Replaces the table's definition with the new one, keeping its rows and
// row ids. sources gives, for each new column in order, the old column it
// is filled from (empty: none). The new table may carry a new name.
void Rebuild(MyDatabase& db, const Table& before, const Table& after, const QStringList& sources);
// Drops the table and its counters.
void Drop(MyDatabase& db, const QString& table);

// Runs SQLite statements as one unit: all take effect or none.
void RunAsUnit(MyDatabase& db, const QStringList& statements);

}  // namespace TableSchema
