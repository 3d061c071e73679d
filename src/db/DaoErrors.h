#pragma once
// The database engine's error numbers, as callers and the retry policy test
// them, and the translation of SQLite's result codes into them. Every engine
// failure reaches the program as a KvError with one of these numbers and the
// source "DAO.Database", "DAO.Recordset" or "DAO.Field", or that of the
// collection of fields, indexes or properties it concerns.

#include <QString>

struct sqlite3;

namespace DaoErr {

// Errors of an expression's value, raised by the functions and operators of
// a statement with their run-time numbers and wording.
constexpr int InvalidArgument = 5;        // "Invalid procedure call or argument"
constexpr int Overflow = 6;
constexpr int DivisionByZero = 11;
constexpr int TypeMismatch = 13;
constexpr int InvalidUseOfNull = 94;

constexpr int ReservedError = 3000;       // no better number fits
constexpr int TableExists = 3010;
constexpr int NoCurrentIndex = 3019;
constexpr int UpdateWithoutEdit = 3020;
constexpr int NoCurrentRecord = 3021;
constexpr int DuplicateKey = 3022;
constexpr int FileNotFound = 3024;        // cannot open: no such file
constexpr int ReadOnly = 3027;
constexpr int NeedsPassword = 3031;
constexpr int NoTransaction = 3034;
constexpr int ResourcesExceeded = 3035;
constexpr int DiskOrNetwork = 3043;
constexpr int InvalidPath = 3044;
constexpr int FileInUse = 3045;            // locked by another process
constexpr int CannotOpenFile = 3051;
constexpr int TooFewParameters = 3061;
constexpr int CannotExecuteSelect = 3065;
constexpr int SyntaxError = 3075;
constexpr int NoSuchTable = 3078;
constexpr int NotAValidBookmark = 3159;
constexpr int FieldCannotBeUpdated = 3164;
constexpr int FieldTooSmall = 3163;        // text longer than the field's size
constexpr int RecordDeleted = 3167;
constexpr int UnsupportedFormat = 3170;
constexpr int RowChanged = 3197;           // changed or locked by another process
constexpr int RelatedRecordRequired = 3201;
constexpr int DatabaseExists = 3204;
constexpr int InvalidOperation = 3219;
constexpr int NotSupportedForType = 3251;
constexpr int InvalidFieldType = 3259;
constexpr int TableLocked = 3262;
constexpr int ItemNotFound = 3265;         // no such column, field or item
constexpr int RequiredField = 3314;
constexpr int ValidationRule = 3317;
constexpr int NumericOverflow = 3349;
constexpr int AlreadyInCollection = 3367;  // an object of that name is already there
constexpr int IndexExists = 3375;
constexpr int NotRecognised = 3343;        // not a database, or damaged
constexpr int ObjectInvalid = 3420;        // the object was closed
constexpr int ConversionError = 3421;
constexpr int NotAnIndex = 3800;

inline const QString SourceDatabase = QStringLiteral("DAO.Database");
inline const QString SourceRecordset = QStringLiteral("DAO.Recordset");
inline const QString SourceField = QStringLiteral("DAO.Field");
inline const QString SourceFields = QStringLiteral("DAO.Fields");
inline const QString SourceIndexes = QStringLiteral("DAO.Indexes");
inline const QString SourceProperties = QStringLiteral("DAO.Properties");

// The engine's own wording of an error number; "|" stands for the name the
// error is about.
QString Description(int number);
QString Description(int number, const QString& item);

[[noreturn]] void Raise(int number, const QString& source, const QString& item = QString());
[[noreturn]] void RaiseText(int number, const QString& source, const QString& description);

// What the caller was doing when SQLite failed: a busy file means "in use"
// for most calls and "row locked" inside a row edit.
enum class Context { Statement, RowEdit };

struct Mapped {
    int number = 0;
    QString description;
};

// Translates a SQLite result code and message (the connection's, when db is
// given) into the engine error a Jet caller would have met.
Mapped FromSqlite(int resultCode, const QString& message, Context context = Context::Statement);
Mapped FromConnection(sqlite3* db, int resultCode, Context context = Context::Statement);
// The error of a file (in use, not recognised, cannot be opened, not found)
// naming the file by the path given, as Jet's errors do; the engine's own
// detail in brackets is kept. Other errors come back as they are.
Mapped ForFile(Mapped mapped, const QString& path);
// The disk or network error (3043) of a file that could not be written or
// read whole, naming it.
Mapped DiskError(const QString& path);

// Errors that come from the data rather than from the file or the program:
// they go back to the caller (whose save rolls back) instead of through the
// retry policy's fatal end.
bool IsDataError(int number);

// Errors that say the file itself is damaged or no database: outside input,
// told to the user by the file's name, never a fault of the program.
bool IsDamagedFile(int number);

// Errors that say another connection holds the file (in use, locked):
// an everyday state, told as "in use by another program", never damage.
bool IsFileBusy(int number);

// The name of the length rule that guards a text column of limited size.
QString SizeRuleName(const QString& column);

}  // namespace DaoErr
