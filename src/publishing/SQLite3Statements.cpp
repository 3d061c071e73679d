/*
 * Runs SQL for the app databases: value builders turn C++ values into variants, ExecuteSQL passes
 * them to RunStatement, and that binds them, steps the cached statement once and sorts the outcome
 * into a row count, a refusal or a raised error. The DatabaseProperties functions are built on the
 * same path.
 */
#include "publishing/SQLite3Module.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/WER.h"

#include <sqlite3.h>

#include <cmath>

namespace SQLite3MOdule {

const QString kErrorSource = QStringLiteral("SQLite");

namespace {

// A later success does not clear this, so it describes a refusal only when read right after
// kRefused came back.
thread_local QString t_lastRefusal;

void BindValue(sqlite3_stmt* statement, int index, const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::UnknownType:
        sqlite3_bind_null(statement, index);
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(statement, index, value.toDouble());
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Bool:
        sqlite3_bind_int64(statement, index, value.toLongLong());
        return;
    default: {
        const QString text = value.toString();
        // SQLITE_TRANSIENT makes SQLite take its own copy; the local text is gone before the
        // statement is stepped.
        sqlite3_bind_text16(statement, index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
        return;
    }
    }
}

int RunStatement(SQLiteConnection& connection, const QString& sql, std::span<const QVariant> values)
{
    // Every statement is reset after its step, and every value is bound anew.
    sqlite3_stmt* statement = connection.Statement(sql);
    // The counts must match because resetting a statement keeps its bindings: with a value too
    // few, the last parameter would silently reuse the one from an earlier run.
    if (size_t(sqlite3_bind_parameter_count(statement)) != values.size())
        Err::Raise(kStatementNotCompiled, kErrorSource,
                   QStringLiteral("The statement takes %1 values, not %2: ")
                           .arg(sqlite3_bind_parameter_count(statement))
                           .arg(qsizetype(values.size())) +
                       sql);
    // SQLite numbers parameters from 1, the span from 0.
    for (size_t i = 0; i < values.size(); ++i)
        BindValue(statement, int(i + 1), values[i]);
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
        // Without the reset, the next binding on this cached statement would be refused. The count
        // returned below belongs to the latest INSERT, UPDATE or DELETE, so it says nothing about
        // a CREATE or BEGIN.
        sqlite3_reset(statement);
        return sqlite3_changes(connection.Handle());
    }
    // The message is fetched before the reset, since later calls on the connection can replace it.
    const QString message = QString::fromUtf8(sqlite3_errmsg(connection.Handle()));
    sqlite3_reset(statement);
    // Connections report extended codes, whose low byte is the basic one: a UNIQUE violation is
    // 2067, and 2067 & 0xff is 19, SQLITE_CONSTRAINT.
    if ((rc & 0xff) == SQLITE_CONSTRAINT) {
        t_lastRefusal = message;
        return kRefused;
    }
    Err::Raise(kStatementFailed, kErrorSource, message + QStringLiteral(" in: ") + sql);
}

}  // namespace

int ExecuteSQL(SQLiteConnection& connection, const QString& sql, std::initializer_list<QVariant> values)
{
    return RunStatement(connection, sql, std::span<const QVariant>(values.begin(), values.size()));
}

int ExecuteSQL(SQLiteConnection& connection, const QString& sql, const QVariantList& values)
{
    return RunStatement(connection, sql, std::span<const QVariant>(values.constData(), size_t(values.size())));
}

QString LastRefusal()
{
    return t_lastRefusal;
}

QVariant SQLText(const QString& text)
{
    if (text.isEmpty())
        return QVariant();
    return QVariant(text);
}

QVariant SQLDouble(double value)
{
    // Written as a negated comparison so that NaN, which fails every comparison, becomes NULL like
    // a negative number.
    if (!(value >= 0.0) || !std::isfinite(value))
        return QVariant();
    // The number a literal written with three decimals gives back: the
    // nearest double to k/1000. Near a half, where the product may have
    // rounded across it, the decimal text decides.
    const double scaled = value * 1000.0;
    const double whole = std::floor(scaled);
    // 12.3456 scales to 12345.6, far from a half, and is rounded to 12.346 below; 0.0625 scales to
    // 62.5 and goes by its decimal text. Above 9e15 doubles are about to lose their fractions, so
    // scaling no longer helps.
    if (std::abs(scaled - whole - 0.5) < 1e-6 || scaled > 9e15)
        return QVariant(QString::number(value, 'f', 3).toDouble());
    return QVariant(std::round(scaled) / 1000.0);
}

QVariant SQLSingle(float value)
{
    return SQLDouble(double(value));
}

QVariant SQLLong(int64_t value)
{
    if (value < 0)
        return QVariant();
    return QVariant(qlonglong(value));
}

// Unlike SQLLong, this lets ordinary negatives through: -998 is stored as it is, -999 becomes
// NULL.
QVariant SQLScore(int64_t value)
{
    if (value <= -999)
        return QVariant();
    return QVariant(qlonglong(value));
}

QVariant SQLBoolean(bool value)
{
    return QVariant(qlonglong(value ? 1 : 0));
}

QVariant SQLNonNegative(int64_t value)
{
    return QVariant(qlonglong(value > 0 ? value : 0));
}

void CreateDatabasePropertiesTable(SQLiteConnection& connection)
{
    DebugMod::Proc trace(33131003);
    // The defaults of -1 apply just to columns an INSERT leaves out. WriteDatabaseProperties names
    // them all, so a NULL for a version is refused rather than replaced.
    ExecuteSQL(connection, QStringLiteral("CREATE TABLE DatabaseProperties ("
                                          "DatabaseId INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "
                                          "DatabaseName TEXT NOT NULL, "
                                          "CountryCode INTEGER NOT NULL DEFAULT -1, "
                                          "DataVersion INTEGER NOT NULL DEFAULT -1, "
                                          "SchemaVersion INTEGER NOT NULL DEFAULT -1)"));
}

int WriteDatabaseProperties(SQLiteConnection& connection, int64_t ID, const QString& name, const QString& country,
                            int64_t dataVersion, int64_t schemaVersion)
{
    DebugMod::Proc trace(33131004);
    int64_t code = 0;
    // The match is case-sensitive: "au" takes the error branch.
    if (country == QLatin1String("AU")) {
        code = 61;
    } else if (country == QLatin1String("NZ")) {
        code = 64;
    } else {
        WER::FatalError(QStringLiteral("SQ82787328"), true);
        return 0;
    }
    // The name is always a text, an empty one included (the column refuses NULL).
    return ExecuteSQL(connection,
                      QStringLiteral("INSERT INTO DatabaseProperties "
                                     "(DatabaseId,DatabaseName,CountryCode,DataVersion,SchemaVersion) "
                                     "Values (?,?,?,?,?)"),
                      {SQLLong(ID), QVariant(name.isNull() ? QString(QLatin1String("")) : name), SQLLong(code),
                       SQLLong(dataVersion), SQLLong(schemaVersion)});
}

}  // namespace SQLite3MOdule
