/*
 * Reads and writes one recordset field at a time by column name. The numeric readers take a
 * default for a missing value, and SetStr turns empty text into null. Nothing here moves the
 * cursor or opens and closes an edit, so a caller such as SyncDatabaseNutrients calls Edit or
 * AddNew before the setters and Update after them.
 */
#include "nutrition/RecordReads.h"

#include "core/GlobalX.h"
#include "core/Rounding.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "db/DaoTypes.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"

namespace RecordReads {

namespace {

// Used by Lng, where zero-length text counts as missing just as null does; Int gives its default
// for null alone.
bool IsBlank(const QVariant& v)
{
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

}  // namespace

QVariant Value(MyRecordset& rs, const QString& name)
{
    return rs.Fields().FValue(name);
}

bool HasField(MyRecordset& rs, const QString& name)
{
    return rs.FieldIndex(name) >= 0;
}

QString Str(MyRecordset& rs, const QString& name)
{
    return GlobalX::NullToEmpty(Value(rs, name));
}

int16_t Int(MyRecordset& rs, const QString& name, int16_t defaultValue)
{
    const QVariant v = Value(rs, name);
    return v.isNull() ? defaultValue : Rounding::CInt(VariantConvert::ToDouble(v));
}

int32_t Lng(MyRecordset& rs, const QString& name, int32_t defaultValue)
{
    const QVariant v = Value(rs, name);
    return IsBlank(v) ? defaultValue : Rounding::CLng(VariantConvert::ToDouble(v));
}

float Sng(MyRecordset& rs, const QString& name, float defaultValue)
{
    return GlobalX::NumericOrSingle(Value(rs, name), defaultValue);
}

float KvNum(MyRecordset& rs, const QString& name)
{
    const float v = GlobalX::NumericOrSingle(Value(rs, name), -32.0f);
    // Every negative becomes the one marker -32, so -5 and null both read as -32 while 0 stays 0.
    return v < 0.0f ? -32.0f : v;
}

bool Bool(MyRecordset& rs, const QString& name)
{
    return VariantConvert::ToBoolean(Value(rs, name));
}

bool BoolOr(MyRecordset& rs, const QString& name, bool defaultValue)
{
    return GlobalX::IfError(Value(rs, name), defaultValue);
}

float TypedSng(MyRecordset& rs, const QString& name, float defaultValue)
{
    const int index = rs.FieldIndex(name);
    MyField field = rs.Fields().Item(name);
    const int type = index >= 0 ? rs.FieldAt(index).type : 0;
    // A computed column has no declared type; its stored value decides.
    const QVariant v = field.value();
    // Type 0 passes only if the value is null, double or float; a column declared with an integer
    // type fails the assertion below.
    const bool numeric = type == DaoType::Single || type == DaoType::Double ||
                         (type == 0 && (v.isNull() || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float));
    WER::Assert(numeric, QStringLiteral("DC7676-") + QString::number(type));
    return v.isNull() ? defaultValue : static_cast<float>(VariantConvert::ToDouble(v));
}

void SetStr(MyRecordset& rs, const QString& name, const QString& text)
{
    QString s = text;
    // Text made up only of spaces ends empty here and is stored as null.
    while (!s.isEmpty() && s.back() == QLatin1Char(' '))
        s.chop(1);
    const int index = rs.FieldIndex(name);
    // Only a Text column with a positive size cuts: 12 characters in a size of 10 keep the first
    // 10. RowDiffers allows for such a cut in ShortName.
    if (index >= 0 && rs.FieldAt(index).type == DaoType::Text && rs.FieldAt(index).size > 0 &&
        s.size() > rs.FieldAt(index).size)
        s = s.left(rs.FieldAt(index).size);
    rs.Fields().Item(name).SetValue(s.isEmpty() ? QVariant() : QVariant(s));
}

void SetBool(MyRecordset& rs, const QString& name, bool value)
{
    rs.Fields().Item(name).SetValue(QVariant(value));
}

void SetValue(MyRecordset& rs, const QString& name, const QVariant& value)
{
    rs.Fields().Item(name).SetValue(value);
}

bool TableExists(MyDatabase& db, const QString& table) { return GlobalDBFunctions::TableExists(db, table); }

bool ColumnExists(MyDatabase& db, const QString& table, const QString& column)
{
    return GlobalDBFunctions::ColumnExists(db, table, column);
}

}  // namespace RecordReads
