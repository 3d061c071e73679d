#include "nutrition/RecordReads.h"

#include "core/GlobalX.h"
#include "core/Rounding.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "db/DaoTypes.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"

#include <sqlite3.h>

namespace RecordReads {

namespace {

bool IsBlank(const QVariant& v)
{
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

// The declared type of a column, read from the file's schema; 0 when the
// table or column is missing.
int DeclaredColumnType(MyDatabase& db, const QString& table, const QString& column)
{
    sqlite3_stmt* stmt = nullptr;
    const QByteArray sql = "SELECT type FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE";
    int type = 0;
    if (sqlite3_prepare_v2(db.ThisDAODatabase(), sql.constData(), -1, &stmt, nullptr) == SQLITE_OK) {
        const QByteArray t = table.toUtf8();
        const QByteArray c = column.toUtf8();
        sqlite3_bind_text(stmt, 1, t.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, c.constData(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* declared = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            type = DaoType::Parse(QString::fromUtf8(declared ? declared : "")).type;
            if (type == 0)
                type = -1;  // present, with no declared type
        }
    }
    sqlite3_finalize(stmt);
    return type;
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
    const bool numeric = type == DaoType::Single || type == DaoType::Double ||
                         (type == 0 && (v.isNull() || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float));
    WER::Assert(numeric, QStringLiteral("DC7676-") + QString::number(type));
    return v.isNull() ? defaultValue : static_cast<float>(VariantConvert::ToDouble(v));
}

void SetStr(MyRecordset& rs, const QString& name, const QString& text)
{
    QString s = text;
    while (!s.isEmpty() && s.back() == QLatin1Char(' '))
        s.chop(1);
    const int index = rs.FieldIndex(name);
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

bool TableExists(MyDatabase& db, const QString& table)
{
    sqlite3_stmt* stmt = nullptr;
    bool found = false;
    const char* sql = "SELECT 1 FROM sqlite_master WHERE type IN ('table','view') AND name = ? COLLATE NOCASE";
    if (sqlite3_prepare_v2(db.ThisDAODatabase(), sql, -1, &stmt, nullptr) == SQLITE_OK) {
        const QByteArray t = table.toUtf8();
        sqlite3_bind_text(stmt, 1, t.constData(), -1, SQLITE_TRANSIENT);
        found = sqlite3_step(stmt) == SQLITE_ROW;
    }
    sqlite3_finalize(stmt);
    return found;
}

bool ColumnExists(MyDatabase& db, const QString& table, const QString& column)
{
    return DeclaredColumnType(db, table, column) != 0;
}

}  // namespace RecordReads
