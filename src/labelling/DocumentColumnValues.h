#pragma once
// The values the documents of a food database hold in one column, as the
// label editors offer them (the countries in use, the declaration groups).
// A database made before the column existed offers none: the editors show
// an empty list rather than failing.

#include <QString>
#include <QStringList>

class DBClass;

namespace DocumentColumnValues {

// The field of every row of the query on the Documents table, in order; a
// missing value is "". A database whose Documents table lacks the column
// gives no values.
QStringList Read(DBClass& db, const QString& sql, const QString& field);

}  // namespace DocumentColumnValues
