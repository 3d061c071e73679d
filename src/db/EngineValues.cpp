/*
 * Converts values in both directions between Qt's QVariant and SQLite. Going in, BindAll checks
 * the number of values against the statement's positional parameters and hands them one by one to
 * Bind, which chooses the engine call by the variant's type; dates, times and GUIDs are first
 * turned into text and sent through Bind again. Coming out, Read looks first at the field's DAO
 * type and then, where the stored value does not fit it, at the storage class alone.
 */
#include "db/EngineValues.h"

#include "db/DaoErrors.h"
#include "db/DaoTypes.h"

#include <QDateTime>
#include <QUuid>
#include <sqlite3.h>

#include <limits>

namespace EngineValues {

int Bind(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    // Tested before the type, since a null variant can still carry one: a null Int would otherwise
    // be bound as 0.
    if (value.isNull() || !value.isValid())
        return sqlite3_bind_null(stmt, index);
    switch (value.typeId()) {
    case QMetaType::Bool:
        return sqlite3_bind_int(stmt, index, value.toBool() ? -1 : 0);
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return sqlite3_bind_int64(stmt, index, value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // SQLite's integers are signed 64-bit, so 9223372036854775808 and above go in as a double
        // and keep only about 15 to 17 digits; toLongLong would turn 18446744073709551615 into -1.
        if (value.toULongLong() > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
            return sqlite3_bind_double(stmt, index, value.toDouble());
        return sqlite3_bind_int64(stmt, index, value.toLongLong());
    case QMetaType::Float:
    case QMetaType::Double:
        return sqlite3_bind_double(stmt, index, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes the engine take its own copy during the call, which it must, as
        // bytes is gone once Bind returns.
        return sqlite3_bind_blob64(stmt, index, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()),
                                   SQLITE_TRANSIENT);
    }
    case QMetaType::QDateTime:
        return Bind(stmt, index, QVariant(DaoType::DateText(value.toDateTime())));
    case QMetaType::QDate:
        return Bind(stmt, index, QVariant(DaoType::DateText(QDateTime(value.toDate(), QTime(0, 0)))));
    case QMetaType::QTime:
        // A time alone is put on 30 December 1899, day zero of DAO's date numbers, so 18:00 stands
        // for 0.75.
        return Bind(stmt, index, QVariant(DaoType::DateText(QDateTime(QDate(1899, 12, 30), value.toTime()))));
    case QMetaType::QUuid:
        // SQLite compares text byte by byte by default, so a GUID needs one spelling to be found
        // again.
        return Bind(stmt, index, QVariant(value.toUuid().toString(QUuid::WithBraces).toUpper()));
    default: {
        const QByteArray utf8 = value.toString().toUtf8();
        return sqlite3_bind_text64(stmt, index, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
                                   SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    }
}

int PositionalCount(sqlite3_stmt* stmt)
{
    // Named parameters of the layer itself (":kv_...") are bound by their
    // owner; the caller's values fill the positional ones.
    int positional = 0;
    const int count = sqlite3_bind_parameter_count(stmt);
    for (int i = 1; i <= count; ++i) {
        const char* name = sqlite3_bind_parameter_name(stmt, i);
        // A plain "?" has no name and "?2" is named "?2"; both count. "VALUES (?, ?2, :kv_a)"
        // gives 2. BindAll fills indexes 1 to n, so the positional parameters must stand before
        // the named ones.
        if (!name || name[0] == '?')
            ++positional;
    }
    return positional;
}

void BindAll(sqlite3_stmt* stmt, const QVariantList& values, const QString& source)
{
    BindAll(stmt, values, source, PositionalCount(stmt));
}

void BindAll(sqlite3_stmt* stmt, const QVariantList& values, const QString& source, int positional)
{
    // Too many values raise as well as too few, and before anything is bound.
    if (positional != values.size())
        DaoErr::RaiseText(DaoErr::TooFewParameters, source,
                          DaoErr::Description(DaoErr::TooFewParameters, QString::number(positional)) +
                              QStringLiteral(" (%1 values given)").arg(values.size()));
    for (int i = 0; i < values.size(); ++i)
        Bind(stmt, i + 1, values[i]);
}

QVariant Read(sqlite3_stmt* stmt, int column, int daoType)
{
    // One call reaches the column; the value calls that follow cost less
    // than a column call each (the connection is used by one thread).
    sqlite3_value* value = sqlite3_column_value(stmt, column);
    // Taken before any text is asked for, because that conversion may change the type the engine
    // reports.
    const int storage = sqlite3_value_type(value);
    if (storage == SQLITE_NULL)
        return QVariant();
    auto text = [&] {
        // The text call must precede the byte count, which then measures the UTF-8 form.
        const auto* utf8 = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return QString::fromUtf8(utf8, sqlite3_value_bytes(value));
    };
    auto whole = [&]() -> QVariant {
        const qint64 number = sqlite3_value_int64(value);
        // 2147483647 comes back as an int, 2147483648 as a qlonglong, so callers must accept both.
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
            return QVariant(static_cast<int>(number));
        return QVariant(static_cast<qlonglong>(number));
    };
    switch (daoType) {
    case DaoType::Boolean:
        // Any number but zero is true, so a stored 1 reads like the -1 that Bind writes.
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT)
            return QVariant(sqlite3_value_double(value) != 0.0);
        break;
    case DaoType::Byte:
    case DaoType::Integer:
    case DaoType::Long:
        if (storage == SQLITE_INTEGER)
            return whole();
        // A fraction in a whole-number column is kept: 2.5 reads as 2.5, not 2.
        if (storage == SQLITE_FLOAT)
            return QVariant(sqlite3_value_double(value));
        break;
    case DaoType::Currency:
    case DaoType::Double:
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT)
            return QVariant(sqlite3_value_double(value));
        break;
    case DaoType::Single:
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT)
            return QVariant(static_cast<float>(sqlite3_value_double(value)));
        break;
    case DaoType::Date:
        if (storage == SQLITE_TEXT) {
            const QString stored = text();
            const QVariant date = DaoType::DateFromText(stored);
            // Text that is no date is returned as the string it is rather than lost as Null.
            return date.isValid() ? date : QVariant(stored);
        }
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT)
            return DaoType::Coerce(DaoType::Date, QVariant(sqlite3_value_double(value)));
        break;
    case DaoType::Text:
    case DaoType::Memo:
    case DaoType::GUID:
        // Numbers in a text column read as text, 42 as "42"; a blob goes on to the second switch
        // and stays bytes.
        if (storage != SQLITE_BLOB)
            return QVariant(text());
        break;
    default:
        break;
    }
    // A value the column's type does not explain (files written by other
    // programs) reads as it is stored.
    switch (storage) {
    case SQLITE_INTEGER:
        return whole();
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(value));
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_value_blob(value));
        return QVariant(QByteArray(bytes, sqlite3_value_bytes(value)));
    }
    default:
        return QVariant(text());
    }
}

}  // namespace EngineValues

