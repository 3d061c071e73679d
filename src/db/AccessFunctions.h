#pragma once
// The Access functions that callers' SQL uses, the operators the
// translator maps onto functions (Null-safe "&", IsNull, Access LIKE
// patterns), and the engine's GenGUID() default of GUID fields, registered
// as SQLite functions on every connection.

struct sqlite3;
struct sqlite3_value;
class QString;
class QStringView;

namespace AccessFunctions {

// Registers every function on the connection; false when SQLite refused one.
bool Register(sqlite3* db);

// Whether an SQL value is a date: text in the stored form, as the engine
// keeps dates and as its functions and operators give them.
bool IsDateValue(sqlite3_value* value);

// Access's LIKE: "*" any run, "?" one character, "#" one digit, "[a-z]" and
// "[!a-z]" character lists, letter case ignored.
bool LikeMatches(const QString& pattern, const QString& text);
// The same over views: nothing is copied, for tests of many texts.
bool LikeMatches(QStringView pattern, QStringView text);
// The text as a LIKE pattern that matches only itself: its pattern
// characters in brackets.
QString LikeLiteral(const QString& text);

}  // namespace AccessFunctions
