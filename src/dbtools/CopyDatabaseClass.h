#pragma once
// Repairs a food database file by copying its contents, value by value,
// into a fresh copy of a database template of the same schema version.
// Every value that cannot be read, written or saved is logged with its
// whole row in a repair log beside the database ("<title>.LOG", or
// "<title>-1.LOG" and so on: an existing log is never overwritten); when
// anything was logged the user is asked whether the repaired copy should
// replace the database.
//
// The repair never makes the database worse: the working copy is built in
// a private temporary folder, a backup of the database is left beside it
// first, and the copy takes the database's place by a rename, so a failure
// leaves the database as it was. A working copy that is not used is deleted.

#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>

class MyDatabase;
class MyField;
class MyRecordset;
class QFile;

class CopyDatabaseClass {
public:
    // The templates a repair copies into, the second when the first has
    // another schema version than the database.
    static const QString kFirstTemplate;
    static const QString kSecondTemplate;
    // Rows copied between commits.
    static constexpr int32_t kRowsPerCommit = 1000;

    CopyDatabaseClass();
    virtual ~CopyDatabaseClass();

    // warn is not used.
    void RepairDatabase(const QString& dbPath, bool warn);

    // The log written by the last repair; "" when nothing was logged.
    QString LogPath() const { return m_logPath; }
    bool HasErrors() const { return m_hasErrors; }

protected:
    // A source value; errors pass to the caller, who logs them.
    virtual QVariant ReadSourceValue(const MyField& field);
    // Commits the rows of the table copied so far, and begins the next
    // transaction unless the table is done.
    virtual void CommitRows(MyDatabase& target, const QString& tableName, int32_t rowsCopied, bool last);

private:
    void CopyAllTables(const QString& targetPath, const QString& sourcePath);
    void CopyTableRows(MyDatabase& target, MyDatabase& source, const QString& tableName);
    static bool IsPlainTable(MyDatabase& db, const QString& tableName);
    QString DescribeRow(MyRecordset& source);
    void LogCopyError(const QString& kind, const QString& tableName, const QString& fieldName, int errorNumber,
                      const QString& errorText, const QString& rowText);
    void OpenRepairLog();
    void CloseRepairLog();
    void ReplaceDatabase(const QString& workingCopy);

    std::unique_ptr<QFile> m_log;
    QString m_logPath;
    QString m_dbPath;
    bool m_hasErrors = false;
};
