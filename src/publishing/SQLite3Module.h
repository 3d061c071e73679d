#pragma once
// The SQLite files the phone apps read (the diary app's food database, the
// front-of-pack app's product database) are written here on the SQLite C
// API directly; they are plain SQLite files, not food databases, so they do
// not go through the Access-faithful database layer.
//
// Every statement is a fixed text; values are always bound, and each value
// builder turns a value into what is bound (NULL, the number rounded to
// three decimals, the text, the whole number). Prepared statements are kept
// per connection and text, so a writer that runs one insert per row compiles
// it once.
//
// ExecuteSQL checks every step: a row a constraint refuses (a second
// primary key, a NULL in a NOT NULL column) comes back as kRefused and
// leaves the first row in place; any other failure (a statement that does
// not compile, a full disk) raises an error.

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <initializer_list>
#include <span>

struct sqlite3;
struct sqlite3_stmt;

// One open SQLite database and its prepared statements.
class SQLiteConnection
{
public:
    SQLiteConnection() = default;
    ~SQLiteConnection();
    SQLiteConnection(const SQLiteConnection&) = delete;
    SQLiteConnection& operator=(const SQLiteConnection&) = delete;

    bool IsOpen() const { return m_db != nullptr; }
    sqlite3* Handle() const { return m_db; }
    // Releases the prepared statements and closes the database; a
    // transaction still open is rolled back. Closing a closed one does nothing.
    void Close();
    // The prepared statement of a text, compiled on first use; raises an
    // error when it does not compile.
    sqlite3_stmt* Statement(const QString& sql);

private:
    friend int SQLiteOpenConnection(const QString& path, SQLiteConnection& connection);
    sqlite3* m_db = nullptr;
    QHash<QString, sqlite3_stmt*> m_statements;
    // The statements of texts seen before by the address of their
    // characters: the texts are kept, so an address stays theirs. A writer
    // runs a few fixed texts many times; this spares hashing them each time.
    QHash<const QChar*, sqlite3_stmt*> m_byAddress;
    QList<QString> m_addressed;
};

namespace modSQLite3 {

// SQLite is linked into the program, so there is nothing to load: the
// result is 0 (success) whatever the folder.
int LoadSQLiteLibrary(const QString& folder);
// Opens (or creates) the database at path into connection; the SQLite
// result code (0 when it opened).
int SQLiteOpen(const QString& path, SQLiteConnection& connection);
void SQLiteClose(SQLiteConnection& connection);

}  // namespace modSQLite3

namespace SQLite3MOdule {

// What ExecuteSQL returns for a row a constraint refused.
constexpr int kRefused = -1;
// The error numbers ExecuteSQL raises (source "SQLite"): a statement that
// does not compile, and a statement that failed when run.
constexpr int kStatementNotCompiled = 5;
constexpr int kStatementFailed = 75;
extern const QString kErrorSource;

// Runs one statement with its values bound in order; the rows it changed,
// or kRefused when a constraint refused it. The refusal's reason is then
// LastRefusal().
int ExecuteSQL(SQLiteConnection& connection, const QString& sql, std::initializer_list<QVariant> values = {});
int ExecuteSQL(SQLiteConnection& connection, const QString& sql, const QVariantList& values);
// SQLite's message for the last refused row of this thread.
QString LastRefusal();

// The value builders: a null QVariant stands for NULL.
QVariant SQLText(const QString& text);         // "" → NULL
QVariant SQLDouble(double value);              // negative → NULL, else rounded to 3 decimals
QVariant SQLSingle(float value);               // as SQLDouble
QVariant SQLLong(int64_t value);               // negative → NULL
QVariant SQLScore(int64_t value);              // -999 or less → NULL
QVariant SQLBoolean(bool value);               // 1 or 0
QVariant SQLNonNegative(int64_t value);        // 0 or less → 0

void CreateDatabasePropertiesTable(SQLiteConnection& connection);
// Writes the one DatabaseProperties row. The country is "AU" (61) or "NZ"
// (64), exactly; any other is an internal error (fatal report SQ82787328)
// and writes no row. What ExecuteSQL returned: 1, or kRefused when a
// negative ID or version met a NOT NULL column.
int WriteDatabaseProperties(SQLiteConnection& connection, int64_t ID, const QString& name, const QString& country,
                            int64_t dataVersion, int64_t schemaVersion);

}  // namespace SQLite3MOdule
