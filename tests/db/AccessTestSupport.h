#pragma once
// Shared helpers of the access-layer tests: fresh database files in the
// test folder, and statements run straight on a file with the sqlite3 C
// API, as an outside program would see it.

#include "core/KvError.h"
#include "db/MyDatabase.h"
#include "support/SqliteCli.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QUuid>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace AccessTest {

// A path for a new database file that does not exist yet.
inline QString NewPath(const QString& stem = QStringLiteral("db"), const QString& extension = QStringLiteral("kvb"))
{
    const QString folder = TestSupport::TempFolder() + QStringLiteral("/access");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + stem + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128).left(10) +
           QLatin1Char('.') + extension;
}

// A new empty database, open for reading and writing.
inline std::shared_ptr<MyDatabase> NewDatabase(QString* path = nullptr)
{
    const QString file = NewPath();
    DAODBEngine::CreateDatabase(file);
    if (path)
        *path = file;
    return DAODBEngine::OpenDatabase(file, false, false, false, true, false);
}

using TestSupport::ErrorOf;

// A new database holding the table V, one field of each kind a value is
// read as: Long, Text, Double, Boolean and Memo.
class ValuesTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        db = NewDatabase(&path);
        db->Execute(QStringLiteral("CREATE TABLE V (ID LONG, Txt TEXT(50), Num DOUBLE, Flag BOOLEAN, Notes MEMO)"));
    }
    void TearDown() override { TestSupport::ResetRuntime(); }

    QString path;
    std::shared_ptr<MyDatabase> db;
};

// One value read straight from the file, as text ("NULL" for Null).
inline QString RawValue(const QString& path, const QString& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    QString result = QStringLiteral("<error>");
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK) {
        if (sqlite3_step(stmt) == SQLITE_ROW)
            result = sqlite3_column_type(stmt, 0) == SQLITE_NULL
                         ? QStringLiteral("NULL")
                         : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        else
            result = QStringLiteral("<no row>");
    } else {
        result = QStringLiteral("<error: ") + QString::fromUtf8(sqlite3_errmsg(db)) + QLatin1Char('>');
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return result;
}

// What the sqlite3 command-line tool prints for a query on the file, read
// only, as another program sees what reached the disk.
inline QString CliOutput(const QString& path, const QString& sql)
{
    return TestSupport::SqliteCli(path, sql);
}

}  // namespace AccessTest
