#pragma once
// Every kind of file a user can give the program where it takes a food
// database: files that are no database at all, another program's SQLite
// file, food databases whose Properties row or version cannot be read (or
// whose Properties table another program made again without its types), a
// later and an older version's file (version 1 as it left its files), a
// damaged page, a file cut short and a damaged row, a file of mode 0444 and
// one another program holds (for writing, or exclusively). Each is made from a copy of the shipped sample or as the
// older and later versions' fixtures make theirs, changed with the sqlite3
// tool as another program (or a fuzzer) changes a file. Header-only.

#include "support/DamagedPages.h"
#include "support/LaterFoodDatabases.h"
#include "support/OldFoodDatabases.h"
#include "support/OtherProgram.h"
#include "support/SqliteCli.h"
#include "support/TestEnvironment.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace TestSupport {

struct UserFileKind {
    const char* name;
    // Makes the file at path, whose folder exists.
    std::function<void(const QString& path)> make;
    // Another program holds the file while it is given (see OtherProgram):
    // with the lock a writer takes first, or exclusively (no reader either).
    bool held = false;
    bool exclusive = false;
};

inline void CopyOfTheSample(const QString& path)
{
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"), path)) << path.toStdString();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

// A copy of the sample changed by the sqlite3 tool, which knows nothing of
// the rules our engine keeps.
inline void ChangedSample(const QString& path, const QString& sql)
{
    ASSERT_NO_FATAL_FAILURE(CopyOfTheSample(path));
    ASSERT_EQ(SqliteCliChange(path, QStringLiteral("PRAGMA ignore_check_constraints = ON; ") + sql), QString());
}

inline void WrittenFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A file a fixture made elsewhere, moved to path.
inline void MovedTo(const QString& made, const QString& path)
{
    QFile::remove(path);
    ASSERT_TRUE(QFile::rename(made, path)) << made.toStdString();
}

inline const std::vector<UserFileKind>& UserFileKinds()
{
    static const std::vector<UserFileKind> kinds = {
        {"zero length", [](const QString& path) { WrittenFile(path, QByteArray()); }},
        {"text", [](const QString& path) { WrittenFile(path, "Name,Energy (kJ)\r\nApple,218\r\n"); }},
        {"another program's SQLite file",
         [](const QString& path) {
             QFile::remove(path);
             ASSERT_EQ(SqliteCliChange(path, QStringLiteral("CREATE TABLE Customers (Id INTEGER PRIMARY KEY, Name "
                                                            "TEXT); INSERT INTO Customers VALUES (1, 'Ann');")),
                       QString());
         }},
        {"empty SQLite file",
         [](const QString& path) {
             QFile::remove(path);
             ASSERT_EQ(SqliteCliChange(path, QStringLiteral("CREATE TABLE t (a); DROP TABLE t;")), QString());
         }},
        {"no Properties row", [](const QString& path) { ChangedSample(path, QStringLiteral("DELETE FROM Properties;")); }},
        {"Null DBVersion",
         [](const QString& path) { ChangedSample(path, QStringLiteral("UPDATE Properties SET DBVersion = NULL;")); }},
        {"Properties made again without types",
         [](const QString& path) {
             ChangedSample(path, QStringLiteral("CREATE TABLE p2 AS SELECT * FROM Properties; DROP TABLE Properties; "
                                                "ALTER TABLE p2 RENAME TO Properties;"));
         }},
        {"Null StatusID",
         [](const QString& path) { ChangedSample(path, QStringLiteral("UPDATE Properties SET StatusID = NULL;")); }},
        {"later version",
         [](const QString& path) {
             MovedTo(NewLaterVersionDatabase(kLaterVersions[0], QStringLiteral("kinds-made"),
                                             QFileInfo(path).fileName()),
                     path);
         }},
        {"version 1",
         [](const QString& path) {
             MovedTo(NewOldFoodDatabase(1, QStringLiteral("kinds-made"), {}, QFileInfo(path).fileName()), path);
         }},
        {"damaged page",
         [](const QString& path) {
             ASSERT_NO_FATAL_FAILURE(CopyOfTheSample(path));
             DamageLeafPage(path, QStringLiteral("DocFoods"));
         }},
        // A copy cut short, as a copy stopped half-way leaves it.
        {"truncated",
         [](const QString& path) {
             ASSERT_NO_FATAL_FAILURE(CopyOfTheSample(path));
             ASSERT_TRUE(QFile::resize(path, 200000));
         }},
        {"damaged row",
         [](const QString& path) {
             ASSERT_NO_FATAL_FAILURE(CopyOfTheSample(path));
             DamageCellBefore(path, "Spices,cinnamon,ground", 12, '\xA5');
         }},
        {"mode 0444",
         [](const QString& path) {
             ASSERT_NO_FATAL_FAILURE(CopyOfTheSample(path));
             QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
         }},
        {"held by another program", [](const QString& path) { CopyOfTheSample(path); }, true},
        {"held exclusively by another program", [](const QString& path) { CopyOfTheSample(path); }, true, true},
    };
    return kinds;
}

inline const UserFileKind& UserFileKindNamed(const char* name)
{
    for (const UserFileKind& kind : UserFileKinds())
        if (QLatin1String(kind.name) == QLatin1String(name))
            return kind;
    ADD_FAILURE() << "no file kind " << name;
    return UserFileKinds().front();
}

inline QByteArray FileMd5(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex()
                                          : QByteArray();
}

// The kind made afresh at path (a file of the case before removed, whatever
// mode it was left in) and, for a held kind, another program holding it.
inline void MakeKindAt(const UserFileKind& kind, const QString& path, std::unique_ptr<OtherProgram>& holder)
{
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(path);
    ASSERT_NO_FATAL_FAILURE(kind.make(path));
    if (kind.held) {
        holder = std::make_unique<OtherProgram>(path);
        ASSERT_TRUE(kind.exclusive ? holder->HoldExclusively() : holder->Hold());
    }
}

// Changes of a copy of the sample that leave it a version no file of the
// program ever held: 3 is a version below 6 in the field that only version
// 6 on has; the last change leaves no version field at all.
inline const char* const kOddVersionChanges[] = {
    "UPDATE Properties SET DBVersion = NULL;",
    "UPDATE Properties SET DBVersion = 0;",
    "UPDATE Properties SET DBVersion = -1;",
    "UPDATE Properties SET DBVersion = 'nineteen';",
    "UPDATE Properties SET DBVersion = 1.5;",
    "UPDATE Properties SET DBVersion = 2147483648;",
    "UPDATE Properties SET DBVersion = 3;",
    "UPDATE Properties SET DBVersion = X'00';",
    "DROP INDEX [Properties.PrimaryKey]; ALTER TABLE Properties DROP COLUMN DBVersion;"};

}  // namespace TestSupport
