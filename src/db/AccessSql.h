#pragma once
// The translation of Access-dialect SQL into SQLite SQL.
//
// One tokenizer reads the statement; string literals, bracketed names and
// comments pass through untouched (a LIKE pattern's wildcards are the one
// thing rewritten inside a literal). On the tokens it rewrites the Access
// habits callers write: "!" between names, #date# literals, "&"
// concatenation (Null counting as empty, with Access's operator priority),
// True and False, TOP n, DELETE *, multi-table UPDATE, LIKE with "*", "?",
// "#" and [lists], double-quoted text literals, Mod, IsNull(), and the
// Jet column types of CREATE TABLE and ALTER TABLE. Positional "?"
// parameters are numbered in the order they are written, so rewriting that
// moves clauses never changes which value a parameter receives.
//
// The translation never adds values to the text: values are bound.

#include <QString>
#include <QStringList>

#include <memory>

namespace AccessSql {

struct Counter {
    QString table;
    QString column;
    bool fillExisting = false;  // a counter added to a table that has rows
};

struct Translation {
    QString sql;                   // the statement for SQLite
    bool isSelect = false;
    // A SELECT that reads the rows of one table: the same statement with the
    // row id as its last column, and the statement that reads one row of it
    // again by row id (its one parameter).
    QString keyedSql;
    QString lookupSql;
    QString table;                 // that one table
    QList<Counter> counters;       // auto-increment columns the statement creates
    QString droppedTable;          // DROP TABLE: the table that goes
};

// Raises 3075 (syntax error) for what cannot be translated: an unclosed
// literal or bracket, a bad #date#, TOP n PERCENT, more than one statement.
Translation Translate(const QString& accessSql);

// The translation from a cache keyed by the exact text: the program runs
// the same statements over and over. A text that does not translate is
// not kept (each call raises its error again).
std::shared_ptr<const Translation> CachedTranslation(const QString& accessSql);

// The statement text alone.
QString TranslateSQL(const QString& accessSql);

// A condition (the criteria of a find) in the same dialect.
QString TranslateExpression(const QString& accessExpression);

// "name" quoted for SQLite; brackets of an Access name are dropped first.
QString QuoteName(const QString& name);
QString UnquoteName(const QString& name);

// The statements that make a column auto-increment: sequence table, its
// row and the triggers that number new rows.
QStringList CounterStatements(const Counter& counter);
// The name of the table that keeps the counters' sequences; a system table
// by Jet's naming, which callers skip when they list tables.
QString CounterTable();

// The column clause of a Jet field: declared type, the case-insensitive
// collation of text, the length rule of Text, Booleans never Null.
QString ColumnClause(const QString& name, int daoType, int size, bool autoIncrement, bool required);

}  // namespace AccessSql
