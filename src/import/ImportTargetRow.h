#pragma once
// One row on its way into a table of the target database, written through
// a prepared INSERT (the database keeps it prepared from row to row) rather
// than a recordset's new row. It holds a value for each column of the
// target table and knows which of them the row gives: the others take the
// column's default, as a recordset's new row would. Column names are
// matched without regard to case.

#include "db/MyRecordset.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <vector>

class MyDatabase;

class ImportTargetRow
{
public:
    // Reads the columns of the target's table and, for each, the field of
    // the source recordset of the same name.
    void Init(MyDatabase& target, const QString& table, MyRecordset& source);

    // Starts a new row with the source's current values of the columns
    // both have.
    void Take(MyRecordset& source);

    // Whether the target table has the column.
    bool Has(const QString& column) const { return m_index.contains(column.toLower()); }
    // The row's value of the column; Null when the row does not give it.
    QVariant Value(const QString& column) const;
    // The value of the column as text; Null gives the empty text.
    QString Text(const QString& column) const;
    // Gives the column that value; a column the table lacks is passed over.
    void Set(const QString& column, const QVariant& value);
    // Gives a text column the text as a recordset stores it: without
    // trailing blanks, Null when empty, cut to the column's size.
    void SetText(const QString& column, const QString& text);

    // Writes the row; the engine's error goes to the caller.
    void Insert(MyDatabase& target);

private:
    QString m_table;
    std::vector<MyRecordset::FieldInfo> m_columns;
    QHash<QString, int> m_index;   // lower-case column name to its position
    std::vector<int> m_sourceField;  // the source's field of each column; -1 when it has none
    std::vector<QVariant> m_values;
    QByteArray m_given;            // '1' for each column the row gives
    QHash<QByteArray, QString> m_statements;  // INSERT text by the given columns
    QVariantList m_bound;
};
