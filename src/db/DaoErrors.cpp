/*
 * Translates failures into the engine's error numbers with a wording, and raises them. A SQLite
 * result code passes from FromConnection to FromSqlite, which picks a number by the primary code
 * and leaves constraint failures and general errors to two helpers that read SQLite's message
 * text. Description makes the wording from one table of templates, putting a name in place of the
 * bar. The result is a plain Mapped value that ForFile can reword with a path; nothing is thrown
 * until Raise or RaiseText hands an error to Err. The predicates at the end sort numbers into the
 * classes that decide their handling.
 */
#include "db/DaoErrors.h"

#include "core/KvError.h"
#include "core/WER.h"
#include "db/TableSchema.h"

#include <QHash>
#include <sqlite3.h>

namespace DaoErr {
namespace {

// Used only in this file: FromGeneralError gives it for a function SQLite does not know, and
// IsDataError counts it as an error of the data.
constexpr int UndefinedFunction = 3085;

// The table is built at the first call and kept, so it can be used even while other files' statics
// are being set up. ReservedError must keep its entry: Description falls back to it for unknown
// numbers and would otherwise call itself without end.
const QHash<int, QString>& Texts()
{
    static const QHash<int, QString> texts = {
        {ReservedError, QStringLiteral("Reserved error (|); there is no message for this error.")},
        {TableExists, QStringLiteral("Table '|' already exists.")},
        {NoCurrentIndex, QStringLiteral("Operation invalid without a current index.")},
        {UpdateWithoutEdit, QStringLiteral("Update or CancelUpdate without AddNew or Edit.")},
        {NoCurrentRecord, QStringLiteral("No current record.")},
        {DuplicateKey,
         QStringLiteral("The changes you requested to the table were not successful because they would "
                        "create duplicate values in the index, primary key, or relationship. Change the "
                        "data in the field or fields that contain duplicate data, remove the index, or "
                        "redefine the index to permit duplicate entries and try again.")},
        {FileNotFound, QStringLiteral("Could not find file '|'.")},
        {ReadOnly, QStringLiteral("Cannot update. Database or object is read-only.")},
        {NeedsPassword, QStringLiteral("Not a valid password.")},
        {NoTransaction,
         QStringLiteral("You tried to commit or rollback a transaction without first beginning a transaction.")},
        {ResourcesExceeded, QStringLiteral("System resource exceeded.")},
        {DiskOrNetwork, QStringLiteral("Disk or network error.")},
        {InvalidPath,
         QStringLiteral("'|' is not a valid path. Make sure that the path name is spelled correctly and "
                        "that you are connected to the server on which the file resides.")},
        {FileInUse, QStringLiteral("Could not use '|'; file already in use.")},
        {CannotOpenFile,
         QStringLiteral("The database engine cannot open the file '|'. It is already opened exclusively "
                        "by another user, or you need permission to view its data.")},
        {TooFewParameters, QStringLiteral("Too few parameters. Expected |.")},
        {CannotExecuteSelect, QStringLiteral("Cannot execute a select query.")},
        {SyntaxError, QStringLiteral("Syntax error in query expression '|'.")},
        {NoSuchTable,
         QStringLiteral("The database engine cannot find the input table or query '|'. Make sure it "
                        "exists and that its name is spelled correctly.")},
        {UndefinedFunction, QStringLiteral("Undefined function '|' in expression.")},
        {FieldTooSmall,
         QStringLiteral("The field is too small to accept the amount of data you attempted to add. Try "
                        "inserting or pasting less data.")},
        {NotAValidBookmark, QStringLiteral("Not a valid bookmark.")},
        {FieldCannotBeUpdated, QStringLiteral("Field cannot be updated.")},
        {RecordDeleted, QStringLiteral("Record is deleted.")},
        {UnsupportedFormat, QStringLiteral("Could not find installable ISAM.")},
        {RowChanged,
         QStringLiteral("The database engine stopped the process because you and another user are "
                        "attempting to change the same data at the same time.")},
        {RelatedRecordRequired,
         QStringLiteral("You cannot add or change a record because a related record is required in "
                        "table '|'.")},
        {DatabaseExists, QStringLiteral("Database already exists.")},
        {InvalidOperation, QStringLiteral("Invalid operation.")},
        {NotSupportedForType, QStringLiteral("Operation is not supported for this type of object.")},
        {TableLocked, QStringLiteral("Couldn't lock table '|'; currently in use by another person or process.")},
        {ItemNotFound, QStringLiteral("Item not found in this collection.")},
        {RequiredField,
         QStringLiteral("The field '|' cannot contain a Null value because the Required property for "
                        "this field is set to True. Enter a value in this field.")},
        {ValidationRule, QStringLiteral("One or more values are prohibited by the validation rule '|'.")},
        {IndexExists, QStringLiteral("An index named '|' already exists.")},
        {NotRecognised, QStringLiteral("Unrecognized database format '|'.")},
        {NumericOverflow, QStringLiteral("Numeric field overflow.")},
        {ObjectInvalid, QStringLiteral("Object invalid or no longer set.")},
        {ConversionError, QStringLiteral("Data type conversion error.")},
        {NotAnIndex, QStringLiteral("'|' is not an index in this table.")},
    };
    return texts;
}

// SizeRuleName writes this prefix and FromConstraint looks for it in a failed CHECK. If it
// changed, rules already stored under the old prefix would be reported as ordinary validation
// rules.
const QString kSizeRulePrefix = QStringLiteral("kvsize_");

// The text after the given lead-in of a SQLite message ("no such table: X").
bool After(const QString& message, const QString& lead, QString& rest)
{
    // The lead-in may stand anywhere and its case is ignored: with "constraint failed:" the
    // message "NOT NULL constraint failed: Orders.Name" leaves "Orders.Name". When it is missing,
    // rest keeps what it held.
    const qsizetype at = message.indexOf(lead, 0, Qt::CaseInsensitive);
    if (at < 0)
        return false;
    rest = message.mid(at + lead.size()).trimmed();
    return true;
}

// The item fills the bar of the template and SQLite's message follows in brackets. ForFile finds
// that detail again by its opening " (", so the two must agree on this shape.
Mapped WithDetail(int number, const QString& item, const QString& message)
{
    Mapped mapped{number, Description(number, item)};
    if (!message.isEmpty())
        mapped.description += QStringLiteral(" (") + message + QLatin1Char(')');
    return mapped;
}

// A field's validation rule names itself by its rule and column; other
// CHECK rules by their own name.
QString RuleText(const QString& checkName)
{
    QString column, rule;
    // The text closes and reopens the quotes that the ValidationRule template puts around it: rule
    // "> 0" on column Price reads "the validation rule '> 0' set for 'Price'."
    if (TableSchema::ParseValidationRuleName(checkName, column, rule))
        return rule + QStringLiteral("' set for '") + column;
    return checkName;
}

// Needs the extended code, whose upper bits tell the kinds apart: 2067 is a unique failure, 1299 a
// missing value. A bare SQLITE_CONSTRAINT (19) matches no case and ends in the default.
Mapped FromConstraint(int extended, const QString& message)
{
    QString rest;
    switch (extended) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return WithDetail(DuplicateKey, QString(), message);
    case SQLITE_CONSTRAINT_NOTNULL:
        After(message, QStringLiteral("constraint failed:"), rest);
        // SQLite names the column with its table, and the part after the last dot is kept:
        // "Orders.Name" gives "Name".
        return {RequiredField, Description(RequiredField, rest.section(QLatin1Char('.'), -1))};
    case SQLITE_CONSTRAINT_CHECK:
        After(message, QStringLiteral("constraint failed:"), rest);
        // A length rule and a validation rule both arrive as a failed CHECK and differ only in the
        // name, so the prefix is tested first. "kvsize_Name" becomes FieldTooSmall with the detail
        // "field Name".
        if (rest.startsWith(kSizeRulePrefix, Qt::CaseInsensitive))
            return WithDetail(FieldTooSmall, QString(), QStringLiteral("field ") + rest.mid(kSizeRulePrefix.size()));
        return {ValidationRule, Description(ValidationRule, RuleText(rest.trimmed()))};
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return WithDetail(RelatedRecordRequired, QString(), message);
    default:
        // Here the whole message stands in the template as the rule's name, so it is not added a
        // second time in brackets.
        return WithDetail(ValidationRule, message, QString());
    }
}

// An expression's own error, as the functions report it.
int ExpressionError(const QString& message)
{
    static const QHash<QString, int> numbers = {
        {QStringLiteral("Invalid procedure call or argument"), InvalidArgument},
        {QStringLiteral("Overflow"), Overflow},
        {QStringLiteral("Division by zero"), DivisionByZero},
        {QStringLiteral("Type mismatch"), TypeMismatch},
        {QStringLiteral("Invalid use of Null"), InvalidUseOfNull},
    };
    // The message must equal a key exactly, case included. 0 means it is no expression error, and
    // FromGeneralError then goes on to the other patterns.
    return numbers.value(message, 0);
}

Mapped FromGeneralError(const QString& message)
{
    // These errors keep their message as the description, because Texts() holds no wording for
    // their numbers.
    if (const int number = ExpressionError(message))
        return {number, message};
    QString rest;
    // A schema name before the dot is dropped: "no such table: main.Orders" gives "Orders".
    if (After(message, QStringLiteral("no such table:"), rest))
        return {NoSuchTable, Description(NoSuchTable, rest.section(QLatin1Char('.'), -1))};
    // The wording of ItemNotFound has no bar to fill, so the column's name reaches the reader only
    // through the bracketed message.
    if (After(message, QStringLiteral("no such column:"), rest))
        return WithDetail(ItemNotFound, QString(), message);
    if (After(message, QStringLiteral("no such function:"), rest))
        return {UndefinedFunction, Description(UndefinedFunction, rest)};
    // The whole message becomes the item, which keeps the piece of the statement that SQLite
    // quotes in it.
    if (message.contains(QStringLiteral("syntax error"), Qt::CaseInsensitive) ||
        message.contains(QStringLiteral("incomplete input"), Qt::CaseInsensitive) ||
        message.contains(QStringLiteral("unrecognized token"), Qt::CaseInsensitive))
        return {SyntaxError, Description(SyntaxError, message)};
    // Both ends are tested before the name is cut out. Six characters skip "table " and the next
    // word is the name: "table Orders already exists" gives "Orders". "index " has the same
    // length, so the case below cuts alike.
    if (message.startsWith(QStringLiteral("table "), Qt::CaseInsensitive) &&
        message.endsWith(QStringLiteral(" already exists"), Qt::CaseInsensitive))
        return {TableExists, Description(TableExists, message.mid(6).section(QLatin1Char(' '), 0, 0))};
    if (message.startsWith(QStringLiteral("index "), Qt::CaseInsensitive) &&
        message.endsWith(QStringLiteral(" already exists"), Qt::CaseInsensitive))
        return {IndexExists, Description(IndexExists, message.mid(6).section(QLatin1Char(' '), 0, 0))};
    // SQLITE_ERROR is 1, so this reads "Reserved error (1); ..." with SQLite's own message in
    // brackets after it.
    return WithDetail(ReservedError, QString::number(SQLITE_ERROR), message);
}

}  // namespace

QString Description(int number) { return Description(number, QString()); }

QString Description(int number, const QString& item)
{
    // A number without a template is shown inside the reserved text: 9999 gives "Reserved error
    // (9999); there is no message for this error."
    const auto found = Texts().constFind(number);
    if (found == Texts().cend())
        return Description(ReservedError, QString::number(number));
    // Works on a copy, since replace changes the string in place and the table is shared. With an
    // empty item the bar just disappears and leaves empty quotes.
    QString text = *found;
    return text.replace(QLatin1Char('|'), item);
}

void Raise(int number, const QString& source, const QString& item)
{
    RaiseText(number, source, Description(number, item));
}

void RaiseText(int number, const QString& source, const QString& description)
{
    // This function is declared as never returning, so callers may end on it without a return
    // value. That holds only as long as Err::Raise leaves by an exception.
    Err::Raise(number, source, description);
}

Mapped FromSqlite(int resultCode, const QString& message, Context context)
{
    // The low byte is the primary code: 2067 is 0x813, and its low byte 0x13 is 19,
    // SQLITE_CONSTRAINT. Extended codes thus need no cases of their own here.
    switch (resultCode & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        // An empty Mapped, with number 0, stands for no error.
        return {};
    case SQLITE_BUSY:
        // The context matters for this code alone. RowChanged counts as an error of the data and
        // FileInUse as a busy file, so the choice also decides which of the predicates below
        // answers true.
        return context == Context::RowEdit ? Mapped{RowChanged, Description(RowChanged)}
                                           : WithDetail(FileInUse, QString(), message);
    case SQLITE_LOCKED:
        return WithDetail(TableLocked, QString(), message);
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_PROTOCOL:
        return WithDetail(DiskOrNetwork, QString(), message);
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return WithDetail(CannotOpenFile, QString(), message);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return WithDetail(NotRecognised, QString(), message);
    case SQLITE_READONLY:
        return {ReadOnly, Description(ReadOnly)};
    case SQLITE_NOMEM:
    case SQLITE_TOOBIG:
        return WithDetail(ResourcesExceeded, QString(), message);
    case SQLITE_CONSTRAINT:
        // The unmasked code is passed on, because FromConstraint tells its cases apart by the
        // upper bits.
        return FromConstraint(resultCode, message);
    case SQLITE_MISMATCH:
        return WithDetail(ConversionError, QString(), message);
    case SQLITE_RANGE:
        return WithDetail(TooFewParameters, QString(), message);
    case SQLITE_ERROR:
        return FromGeneralError(message);
    default:
        return WithDetail(ReservedError, QString::number(resultCode), message);
    }
}

Mapped DiskError(const QString& path)
{
    // The template has no bar, so the path is added in brackets instead of as the item.
    return {DiskOrNetwork, Description(DiskOrNetwork) + QStringLiteral(" (") + path + QLatin1Char(')')};
}

Mapped ForFile(Mapped mapped, const QString& path)
{
    // Only these templates have a place for a file's name; with any other number the path would be
    // lost or stand where another name belongs.
    if (mapped.number == FileInUse || mapped.number == NotRecognised || mapped.number == CannotOpenFile ||
        mapped.number == FileNotFound) {
        // The bracketed detail is looked up before the description is replaced. "Could not use '';
        // file already in use. (database is locked)" with the path data.db becomes "Could not use
        // 'data.db'; file already in use. (database is locked)".
        const qsizetype detail = mapped.description.indexOf(QStringLiteral(" ("));
        mapped.description = Description(mapped.number, path) + (detail >= 0 ? mapped.description.mid(detail) : QString());
    }
    return mapped;
}

Mapped FromConnection(sqlite3* db, int resultCode, Context context)
{
    // The message belongs to the connection and a later call on it may replace it, so it is copied
    // into a QString first. Without a connection only the general text of the code is available.
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(resultCode));
    const int extended = db ? sqlite3_extended_errcode(db) : resultCode;
    // The connection's extended code is used only when its primary part matches the code the
    // caller got: 19 with 2067 gives 2067. If they differ, it describes another failure and the
    // caller's code stands.
    return FromSqlite((extended & 0xff) == (resultCode & 0xff) ? extended : resultCode, message, context);
}

bool IsDataError(int number)
{
    // ReadOnly and RowChanged belong here although they concern the file or the row. A number not
    // listed gives false, so a new error of the data has to be added by hand.
    switch (number) {
    case DuplicateKey:
    case FieldTooSmall:
    case RequiredField:
    case ValidationRule:
    case RelatedRecordRequired:
    case ConversionError:
    case ReadOnly:
    case RowChanged:
    case InvalidArgument:
    case Overflow:
    case DivisionByZero:
    case TypeMismatch:
    case InvalidUseOfNull:
    case UndefinedFunction:
        return true;
    default:
        return false;
    }
}

bool IsDamagedFile(int number) { return number == NotRecognised; }
// FromSqlite gives this number for both SQLITE_NOTADB and SQLITE_CORRUPT. The build stops if the
// two constants ever drift apart.
static_assert(NotRecognised == WER::DamagedFileNumber, "the central handler tells damaged files by this number");

// A busy file met inside a row edit is not covered: it was mapped to RowChanged and gives false
// here.
bool IsFileBusy(int number) { return number == FileInUse || number == TableLocked; }

// FromConstraint takes everything after the prefix as the column's name, so nothing may be
// appended to it.
QString SizeRuleName(const QString& column) { return kSizeRulePrefix + column; }

}  // namespace DaoErr
