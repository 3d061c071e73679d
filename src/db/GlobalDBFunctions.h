#pragma once
// Helpers the whole program uses on top of the database wrappers: typed
// reads with defaults and a check of the field's type, typed writes (text
// trimmed and cut to the field's size, nutrient amounts with the coded-value
// rules), existence tests, the field additions of schema upgrades, SQL text
// quoting, and loading a two-column query into a dictionary.
//
// Nutrient amounts: 0 or more is an amount, -32 unknown, below -32 a lower
// bound, -31 to -1 word codes. Only amounts are stored; every negative value
// is stored as Null, and Null (or anything that is not a number) reads back
// as unknown.

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstdint>

class MyDatabase;
class MyField;
class MyRecordset;
class MyTableDef;
class TextDictionary;

namespace GlobalDBFunctions {

constexpr float UnknownAmount = -32.0f;

// Each asserts the field's type (the tag ends in the type code) and gives
// the default for Null.
QString ReadStrField(const MyField& field, const QString& defaultValue);   // Text, Memo
float ReadSngField(const MyField& field, float defaultValue);              // Single, Double
int16_t ReadIntField(const MyField& field, int16_t defaultValue);          // Integer
int32_t ReadLngField(const MyField& field, int32_t defaultValue);          // Long
QDateTime ReadDateField(const MyField& field, const QDateTime& defaultValue);
bool ReadBoolField(const MyField& field, bool defaultValue);
// An amount: Null, non-numeric and negative values read as -32.
float ReadAmountField(const MyField& field);
// The amount a value stands for, by the same rule.
float AmountValue(const QVariant& value);

void SetLngField(MyField field, int32_t value);
void SetLngField2(MyField field, int32_t value);
void SetDateField(MyField field, const QDateTime& value);
void SetBoolField(MyField field, bool value);
// Null for every negative value (unknown, lower bounds, word codes).
void SetAmountField(MyField field, float value);
// The text without trailing blanks, cut to a Text field's size; "" is Null.
// The third argument is not used.
void SetStrField(MyField field, const QString& text, const QVariant& unused = QVariant());

bool FieldExists(const MyTableDef& tabledef, const QString& name);
bool RecordsetFieldExists(MyRecordset& rs, const QString& name);
int32_t GetFieldType(const MyTableDef& tabledef, const QString& name);
bool TableExists(MyDatabase& db, const QString& name);
// Whether the table has the column (case ignored); false when there is no
// such table.
bool ColumnExists(MyDatabase& db, const QString& table, const QString& column);
// The full row count; a recordset with rows is left on its first row.
int32_t GetRecordCount(MyRecordset& rs);

// Schema upgrades. A field that is there already is left as it is when
// allowExisting is set and its type is right; a wrong type is a fatal
// report; without allowExisting the field is appended again and the
// engine's error (3191) reaches the caller (AddBoolField: a fatal report).
void AddBoolField(MyTableDef& tabledef, const QString& name, bool defaultValue, bool allowExisting, bool required);
void AddDateField(MyTableDef& tabledef, const QString& name, bool allowExisting);
void AddIntField(MyTableDef& tabledef, const QString& name, const QVariant& defaultValue, bool allowExisting,
                 bool required);
// A table locked by another user (3262) is put to the user: Retry or end
// the program.
void AddField(MyTableDef& tabledef, const QString& name, const QVariant& defaultValue, int32_t fieldType,
              bool allowExisting);
// The new field; an empty field when the field was there already.
MyField AddLngField(MyTableDef& tabledef, const QString& name, bool allowExisting, bool autoIncrement, bool required);
void AddSngField(MyTableDef& tabledef, const QString& name, bool allowExisting, bool required);
void AddTextField(MyTableDef& tabledef, const QString& name, const QString& defaultText, int16_t size,
                  bool allowExisting, bool required);
void AddMemoField(MyTableDef& tabledef, const QString& name, bool allowExisting);

// 'text' with every quote doubled.
QString QuoteSQLString(const QString& text);
// The value's text with every quote doubled, no enclosing quotes; "" for Null.
QString EscapeSQLString(const QVariant& value);

// Replaces the dictionary with one (keys compared without regard to case)
// of the query's first column as text and its second column; a row whose
// key is there already is skipped.
void LoadDictionary(MyDatabase& db, TextDictionary& dict, const QString& sql, bool showProgress);

}  // namespace GlobalDBFunctions
