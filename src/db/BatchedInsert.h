#pragma once
// Rows of one table written many at a time. A table that takes hundreds of
// thousands of rows (an imported composition table, a release read into
// its source) spends most of a statement per row in running the statement,
// not in storing the row: Add keeps each row, and every RowsPerInsert rows
// go into the table by one INSERT of that many rows, which the database
// keeps prepared. Flush writes the rows still kept.
//
// A kept row is not in the table yet: the caller flushes before it reads
// the table or commits. Nothing is written on destruction, so rows added
// to a transaction that is rolled back are simply dropped with it.

#include <QString>
#include <QStringList>
#include <QVariant>

class MyDatabase;

class BatchedInsert
{
public:
    // Rows of table with the values of columns, in that order; at most
    // RowsPerInsert rows (and 999 values) to a statement.
    BatchedInsert(MyDatabase& db, const QString& table, const QStringList& columns, int rowsPerInsert = 64);

    // Keeps one row (a value per column); writes the kept rows once there
    // are RowsPerInsert of them. An engine error reaches the caller, and
    // the rows of the failed statement are dropped: none of them was written.
    void Add(const QVariantList& row);
    // Writes the kept rows.
    void Flush();
    // Drops the kept rows without writing them.
    void Discard();

private:
    QString InsertOf(int rows) const;
    void Write(const QString& insert);

    MyDatabase& m_db;
    QString m_head;     // "INSERT INTO <table> (<columns>) VALUES "
    QString m_oneRow;   // "(?,?,...)"
    int m_columns;
    int m_rowsPerInsert;
    QString m_fullInsert;
    QVariantList m_values;
    int m_rows = 0;
};
