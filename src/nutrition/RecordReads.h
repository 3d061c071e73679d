#pragma once
// Typed reads and writes of recordset fields, with the defaults the
// nutrition classes rely on: Null and empty columns read as a given default,
// numbers rounded halves-to-even, texts written right-trimmed and cut to
// the column. Also the two schema questions the loaders ask.
//
// None of these trace: they run once per column of every row loaded.

#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>

class MyDatabase;
class MyRecordset;

namespace RecordReads {

// The column's value, Null as Null; a missing column raises 3265.
QVariant Value(MyRecordset& rs, const QString& name);
bool HasField(MyRecordset& rs, const QString& name);

// Text; Null gives "".
QString Str(MyRecordset& rs, const QString& name);
// 16-bit whole number; Null gives the default.
int16_t Int(MyRecordset& rs, const QString& name, int16_t defaultValue);
// 32-bit whole number; Null and "" give the default.
int32_t Lng(MyRecordset& rs, const QString& name, int32_t defaultValue);
// Single when the column holds a number, else the default.
float Sng(MyRecordset& rs, const QString& name, float defaultValue);
// A coded amount: -32 when Null, not a number or negative.
float KvNum(MyRecordset& rs, const QString& name);
// A truth value; Null raises the invalid-use-of-Null error (94).
bool Bool(MyRecordset& rs, const QString& name);
// A truth value, or the default when the column holds none.
bool BoolOr(MyRecordset& rs, const QString& name, bool defaultValue);
// A Single or Double column (anything else fails "DC7676-<type>"); Null
// gives the default.
float TypedSng(MyRecordset& rs, const QString& name, float defaultValue);

// Writes text right-trimmed, "" as Null, cut to a Text column's size.
void SetStr(MyRecordset& rs, const QString& name, const QString& text);
void SetBool(MyRecordset& rs, const QString& name, bool value);
void SetValue(MyRecordset& rs, const QString& name, const QVariant& value);

bool TableExists(MyDatabase& db, const QString& table);
bool ColumnExists(MyDatabase& db, const QString& table, const QString& column);
}  // namespace RecordReads
