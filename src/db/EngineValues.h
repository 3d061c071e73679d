#pragma once
// Values between the program and the engine: how a QVariant is bound to a
// statement's parameter and how a stored column is read back as the field's
// DAO type holds it. Internal to the access layer.

#include <QString>
#include <QVariant>

struct sqlite3_stmt;

namespace EngineValues {

// Binds a value: Booleans as -1/0, dates as stored date text, Null as NULL.
int Bind(sqlite3_stmt* stmt, int index, const QVariant& value);
// Binds positional values to ?1..?n; raises 3061 when the counts differ.
void BindAll(sqlite3_stmt* stmt, const QVariantList& values, const QString& source);
// The same for a statement whose positional parameters were counted once
// (PositionalCount): the engine finds a parameter's name by walking its
// list, so counting them again on every run of a statement of many rows
// would cost the square of their number.
void BindAll(sqlite3_stmt* stmt, const QVariantList& values, const QString& source, int positional);
// The parameters of the statement that take the caller's values (the
// layer's own are named ":kv_...").
int PositionalCount(sqlite3_stmt* stmt);
// A column of the current row as a field of the type holds it (type 0: as
// stored).
QVariant Read(sqlite3_stmt* stmt, int column, int daoType);

}  // namespace EngineValues

