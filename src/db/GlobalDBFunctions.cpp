/*
 * Reads and writes typed database fields, tells whether tables and columns exist, adds columns for
 * schema upgrades, quotes text for SQL and loads query rows into a dictionary. The typed readers
 * assert the column's type, then put the caller's default in place of Null; amounts instead become
 * a non-negative float or UnknownAmount. The Add functions first settle what happens to a column
 * already there, then create the field, set its properties and append it. Errors pass through the
 * shared Err record, which the functions that trap a failure clear before they return normally.
 */
#include "db/GlobalDBFunctions.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/ProgressMod.h"
#include "core/Switches.h"
#include "core/TextDictionary.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "db/DaoTypes.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"

#include <cfloat>
#include <cmath>

namespace GlobalDBFunctions {
namespace {

// The error number on which AddField asks the user whether to retry; on its first attempt any
// other number is raised again to the caller.
constexpr int kTableLocked = 3262;

// The report code ends in the type actually found: prefix "DC7676-" on a field of type 4 gives
// "DC7676-4". Several readers share a prefix, so the code alone does not name the reader.
void AssertType(const MyField& field, std::initializer_list<int> types, const QString& prefix)
{
    const int type = field.ftype();
    bool accepted = false;
    for (int t : types)
        accepted = accepted || t == type;
    WER::Assert(accepted, prefix + QString::number(type));
}

// True when the field is there and stays as it is; a field of another type
// is a fatal report.
bool KeepExisting(const MyTableDef& tabledef, const QString& name, bool allowExisting, int type,
                  const QString& fatalPrefix)
{
    // With allowExisting false the table is not even looked at: the caller goes on to append, and
    // a duplicate name is left for the Fields collection to deal with.
    if (!allowExisting || !FieldExists(tabledef, name))
        return false;
    if (GetFieldType(tabledef, name) != type)
        WER::FatalError(fatalPrefix + name, true);
    return true;
}

// Callers set the default, the required flag and the attributes before this call, so that the
// table receives the column complete.
void Append(MyTableDef& tabledef, const MyField& field) { tabledef.Fields().Append(field); }

}  // namespace

// ---- Typed reads ------------------------------------------------------------------------

QString ReadStrField(const MyField& field, const QString& defaultValue)
{
    DebugMod::Proc trace(2104001);
    // Asserted before the value is read, so a column of the wrong type is reported even on a row
    // where it holds Null.
    AssertType(field, {DaoType::Text, DaoType::Memo}, QStringLiteral("DC7676-"));
    const QVariant value = field.value();
    return value.isNull() ? defaultValue : value.toString();
}

float ReadSngField(const MyField& field, float defaultValue)
{
    DebugMod::Proc trace(2104002);
    // Double columns are accepted too, and their values are narrowed to single precision on
    // return.
    AssertType(field, {DaoType::Single, DaoType::Double}, QStringLiteral("DC7676-"));
    const QVariant value = field.value();
    return value.isNull() ? defaultValue : VariantConvert::ToSingle(value);
}

int16_t ReadIntField(const MyField& field, int16_t defaultValue)
{
    DebugMod::Proc trace(2104003);
    AssertType(field, {DaoType::Integer}, QStringLiteral("DC7676-"));
    const QVariant value = field.value();
    return value.isNull() ? defaultValue : VariantConvert::ToInteger(value);
}

int32_t ReadLngField(const MyField& field, int32_t defaultValue)
{
    DebugMod::Proc trace(2104004);
    AssertType(field, {DaoType::Long}, QStringLiteral("DC55676-"));
    const QVariant value = field.value();
    return value.isNull() ? defaultValue : VariantConvert::ToLong(value);
}

QDateTime ReadDateField(const MyField& field, const QDateTime& defaultValue)
{
    DebugMod::Proc trace(2104005);
    AssertType(field, {DaoType::Date}, QStringLiteral("DC55676-"));
    const QVariant value = field.value();
    // The value is brought to the Date type first, because toDateTime gives an invalid QDateTime
    // for a variant it cannot convert.
    return value.isNull() ? defaultValue : DaoType::Coerce(DaoType::Date, value).toDateTime();
}

bool ReadBoolField(const MyField& field, bool defaultValue)
{
    DebugMod::Proc trace(2104006);
    AssertType(field, {DaoType::Boolean}, QStringLiteral("DC4676-"));
    const QVariant value = field.value();
    return value.isNull() ? defaultValue : VariantConvert::ToBoolean(value);
}

// Turns any variant into an amount from 0 to FLT_MAX, or UnknownAmount. Zero is a valid amount; -1
// gives UnknownAmount, and so does 1e39, since FLT_MAX is about 3.4e38.
float AmountValue(const QVariant& value)
{
    if (!VariantConvert::IsNumeric(value))
        return UnknownAmount;
    // The range is tested on the double, before narrowing, because casting a double beyond the
    // range of float is undefined in C++.
    const double number = VariantConvert::ToDouble(value);
    // A number too large for a single is no amount we can hold.
    if (!std::isfinite(number) || std::fabs(number) > FLT_MAX || number < 0.0)
        return UnknownAmount;
    return static_cast<float>(number);
}

// Unlike the other readers this one asserts no column type: whatever the field holds goes to
// AmountValue, and what is not numeric reads as UnknownAmount.
float ReadAmountField(const MyField& field)
{
    DebugMod::Proc trace(2104007);
    return AmountValue(field.value());
}

// ---- Typed writes -----------------------------------------------------------------------

void SetLngField(MyField field, int32_t value)
{
    DebugMod::Proc trace(2104010);
    // The field is a copy of the caller's MyField, so the setters here rely on a copy writing to
    // the same underlying column.
    field.SetValue(QVariant(value));
}

void SetLngField2(MyField field, int32_t value)
{
    DebugMod::Proc trace(2104011);
    field.SetValue(QVariant(value));
}

void SetDateField(MyField field, const QDateTime& value)
{
    DebugMod::Proc trace(2104012);
    field.SetValue(QVariant(value));
}

void SetBoolField(MyField field, bool value)
{
    DebugMod::Proc trace(2104013);
    field.SetValue(QVariant(value));
}

// Every negative code is stored as the same Null, so which one it was cannot be read back; 0 is
// stored as 0 and stays distinct from unknown.
void SetAmountField(MyField field, float value)
{
    DebugMod::Proc trace(2104014);
    // Unknown values, lower bounds and word codes are all negative.
    field.SetValue(value < 0.0f ? QVariant() : QVariant(value));
}

// The last argument is accepted but ignored. The field must have a DAO field behind it, which is
// asserted before the write.
void SetStrField(MyField field, const QString& text, const QVariant&)
{
    DebugMod::Proc trace(2104015);
    WER::Assert(field.ThisDAOField() != nullptr, QStringLiteral("GDB8273872"));
    MyRecordset::SetStr2DBStr0(field, text, true);
}

// ---- Existence ----------------------------------------------------------------------------

bool FieldExists(const MyTableDef& tabledef, const QString& name)
{
    DebugMod::Proc trace(2104020);
    return tabledef.Fields().Exists(name);
}

bool RecordsetFieldExists(MyRecordset& rs, const QString& name)
{
    DebugMod::Proc trace(2104021);
    return rs.Fields().Exists(name);
}

int32_t GetFieldType(const MyTableDef& tabledef, const QString& name)
{
    DebugMod::Proc trace(2104022);
    // Looks the field up by name without testing for it, so the callers here check FieldExists
    // first.
    return tabledef.Fields()[name].ftype();
}

bool TableExists(MyDatabase& db, const QString& name)
{
    DebugMod::Proc trace(2104023);
    return db.TableDefs().Exists(name);
}

bool ColumnExists(MyDatabase& db, const QString& table, const QString& column)
{
    DebugMod::Proc trace(2104027);
    MyTableDefs tables = db.TableDefs();
    // The table is tested first, and the short circuit keeps Item from being asked for a table
    // that is not there.
    return tables.Exists(table) && FieldExists(tables.Item(table), column);
}

// Moves to the last row and back, since a DAO recordset may count only the rows visited so far.
// The caller's position is lost: afterwards the first row is current. At the end of the rows
// nothing is moved.
int32_t GetRecordCount(MyRecordset& rs)
{
    DebugMod::Proc trace(2104024);
    if (!rs.IsEOF()) {
        rs.MoveLAst();
        rs.MoveFirst();
    }
    return rs.RecordCount();
}

// ---- Schema upgrades ------------------------------------------------------------------------

void AddBoolField(MyTableDef& tabledef, const QString& name, bool defaultValue, bool allowExisting, bool required)
{
    DebugMod::Proc trace(2104030);
    // Does not go through KeepExisting: here a column that exists without permission is a fatal
    // report of its own, rather than being left to the append.
    if (FieldExists(tabledef, name)) {
        if (!allowExisting)
            WER::FatalError(QStringLiteral("GDB6726767-") + name, true);
        if (GetFieldType(tabledef, name) != DaoType::Boolean)
            WER::FatalError(QStringLiteral("GDB6726344797-") + name, true);
        return;
    }
    MyField field = tabledef.CreateField(name, DaoType::Boolean);
    field.SetDefaultvalue(QVariant(defaultValue));
    field.SetRequired(required);
    Append(tabledef, field);
}

void AddDateField(MyTableDef& tabledef, const QString& name, bool allowExisting)
{
    DebugMod::Proc trace(2104031);
    if (KeepExisting(tabledef, name, allowExisting, DaoType::Date, QStringLiteral("GDB672634472-")))
        return;
    Append(tabledef, tabledef.CreateField(name, DaoType::Date));
}

void AddIntField(MyTableDef& tabledef, const QString& name, const QVariant& defaultValue, bool allowExisting,
                 bool required)
{
    DebugMod::Proc trace(2104032);
    if (KeepExisting(tabledef, name, allowExisting, DaoType::Integer, QStringLiteral("GDB67263447-")))
        return;
    MyField field = tabledef.CreateField(name, DaoType::Integer);
    // A null variant means no default at all; a variant holding 0 is not null and sets a default
    // of 0.
    if (!defaultValue.isNull())
        field.SetDefaultvalue(defaultValue);
    field.SetRequired(required);
    Append(tabledef, field);
}

void AddField(MyTableDef& tabledef, const QString& name, const QVariant& defaultValue, int32_t fieldType,
              bool allowExisting)
{
    DebugMod::Proc trace(2104033);
    if (KeepExisting(tabledef, name, allowExisting, fieldType, QStringLiteral("GDB6726344743-")))
        return;
    MyField field = tabledef.CreateField(name, fieldType);
    if (!defaultValue.isNull())
        field.SetDefaultvalue(defaultValue);
    // The flag is added to the attributes CreateField gave the field, so those stay set.
    if (fieldType == DaoType::GUID)
        field.SetAttributes(static_cast<int16_t>(field.Attributes() | 8192));
    // The first attempt and each retry append the same prepared field.
    const auto append = [&] { Append(tabledef, field); };
    // Cleared first so that Err::Current below can only describe this attempt.
    Err::Clear();
    if (Err::Trap(append))
        return;
    Err::Info error = Err::Current();
    if (error.number != kTableLocked)
        Err::Raise(error.number, error.source, error.description);
    while (error.number == kTableLocked) {
        // Built anew on each pass, so the message shows the description of the latest failure.
        const QString text = QStringLiteral("This database is currently in use by another user. They will need to "
                                            "close this database before it can be opened by you.\r\r") +
                             QStringLiteral("Error: ") + error.description + QStringLiteral("\r\r") +
                             QStringLiteral("Click Retry to try again, or Cancel to close Kalorvane.");
        if (!GlobalX::AskRetry(text, QString(), QString())) {
            // Cancel ends the program; the return keeps the loop from trying again should
            // EndProgram come back.
            DebugMod::EndProgram();
            return;
        }
        Err::Clear();
        if (Err::Trap(append))
            return;
        error = Err::Current();
    }
    // Another failure after a retry ends the attempt without a report.
    Err::Clear();
}

// Returns the new field, or an empty MyField when the column was already there, so the result
// cannot be used to reach an existing column.
MyField AddLngField(MyTableDef& tabledef, const QString& name, bool allowExisting, bool autoIncrement, bool required)
{
    DebugMod::Proc trace(2104034);
    if (KeepExisting(tabledef, name, allowExisting, DaoType::Long, QStringLiteral("GDB6726344743-")))
        return MyField();
    MyField field = tabledef.CreateField(name, DaoType::Long);
    if (autoIncrement)
        field.SetAttributes(DaoType::AttrAutoIncrement);
    field.SetRequired(required);
    Append(tabledef, field);
    return field;
}

void AddSngField(MyTableDef& tabledef, const QString& name, bool allowExisting, bool required)
{
    DebugMod::Proc trace(2104035);
    if (KeepExisting(tabledef, name, allowExisting, DaoType::Single, QStringLiteral("GDB672634472-")))
        return;
    MyField field = tabledef.CreateField(name, DaoType::Single);
    field.SetRequired(required);
    // Under this switch a failed append is dropped silently, so the column may be missing after
    // the call; otherwise the error reaches the caller.
    if (DevEnvSwitch()) {
        Err::Trap([&] { Append(tabledef, field); });
        Err::Clear();
        return;
    }
    Append(tabledef, field);
}

// The size applies only to a new column: an existing text column of another length is kept as it
// is. An empty defaultText sets no default, in keeping with zero-length text being disallowed.
void AddTextField(MyTableDef& tabledef, const QString& name, const QString& defaultText, int16_t size,
                  bool allowExisting, bool required)
{
    DebugMod::Proc trace(2104036);
    if (KeepExisting(tabledef, name, allowExisting, DaoType::Text, QStringLiteral("GDB672634476-")))
        return;
    MyField field = tabledef.CreateField(name, DaoType::Text, size);
    field.SetAllowZeroLength(false);
    if (!defaultText.isEmpty())
        field.SetDefaultvalue(QVariant(defaultText));
    field.SetRequired(required);
    Append(tabledef, field);
}

// With the developer switch on, replacing a column of another type deletes its contents too: the
// memo column appended afterwards starts without them.
void AddMemoField(MyTableDef& tabledef, const QString& name, bool allowExisting)
{
    DebugMod::Proc trace(2104037);
    if (allowExisting && FieldExists(tabledef, name)) {
        if (GetFieldType(tabledef, name) == DaoType::Memo)
            return;
        if (!DevEnvSwitch())
            WER::FatalError(QStringLiteral("GDB6726344763-") + name, true);
        // On a developer's machine the field of the wrong type is replaced.
        tabledef.Fields().Delete(name);
    }
    Append(tabledef, tabledef.CreateField(name, DaoType::Memo));
}

// ---- SQL text ---------------------------------------------------------------------------------

QString QuoteSQLString(const QString& text)
{
    DebugMod::Proc trace(2104040);
    // Doubling the quotes keeps them inside the literal: O'Brien becomes 'O''Brien'.
    return QLatin1Char('\'') + GlobalX::ReplaceText(text, QStringLiteral("'"), QStringLiteral("''")) +
           QLatin1Char('\'');
}

// Doubles the quotes but adds none around the text, so O'Brien gives O''Brien and the caller
// supplies the enclosing pair. Null gives an empty string.
QString EscapeSQLString(const QVariant& value)
{
    DebugMod::Proc trace(2104041);
    if (value.isNull())
        return QString();
    return GlobalX::ReplaceText(GlobalX::NullToEmpty(value), QStringLiteral("'"), QStringLiteral("''"));
}

// ---- Loading ------------------------------------------------------------------------------------

void LoadDictionary(MyDatabase& db, TextDictionary& dict, const QString& sql, bool showProgress)
{
    DebugMod::Proc trace(2104050);
    // The dictionary is replaced before the query is opened, so its earlier entries are gone even
    // if opening fails. Keys compare as text, without regard to case.
    dict = TextDictionary(TextDictionary::Compare::Text);
    const std::shared_ptr<MyRecordset> rs = db.OpenRecordset(sql, DAOConst::dbOpenDynaset, false);
    if (showProgress)
        ProgressMod::ShowProgress(rs->RecordCount2(), QStringLiteral("Loading data"), nullptr, false);
    // Fetched once and read again for every row, so it has to follow the recordset's current
    // record. The query must return the key as its first column and the value as its second.
    MyFields fields = rs->Fields();
    while (!rs->IsEOF()) {
        // A key met before (case ignored), or a row that fails, is skipped.
        Err::Trap([&] { dict.Add(GlobalX::NullToEmpty(fields[0].value()), fields[1].value()); });
        // Kept outside the trap, so that a skipped row still advances; otherwise the loop would
        // stay on it for good.
        rs->MoveNext();
        if (showProgress)
            ProgressMod::StepProgress(-1, QString());
    }
    // Drops the error a skipped row may have left, so that the caller does not take it for a
    // failure of the load.
    Err::Clear();
    rs->CloseRS();
    if (showProgress)
        ProgressMod::HideProgress();
}

}  // namespace GlobalDBFunctions
