#include "db/TableSalvage.h"

#include "support/DamagedPages.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

void RunSql(sqlite3* db, const char* sql)
{
    char* message = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
}

}  // namespace

// The schema of a damaged file is outside input: a schema entry that
// carries statements after its own (here one that would attach and write
// a file of the attacker's choosing) makes its object in the copy and
// nothing more, while the damaged table's rows still come back.
TEST(TableSalvageTest, ASchemaEntryMakesItsObjectAndRunsNothingAfterIt)
{
    QTemporaryDir folder;
    const QString damaged = folder.filePath(QStringLiteral("Foods.kvb"));
    const QString planted = folder.filePath(QStringLiteral("planted.db"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(damaged).constData(), &db), SQLITE_OK);
    RunSql(db, "CREATE TABLE Foods (Name TEXT, Grams REAL)");
    RunSql(db, "INSERT INTO Foods VALUES ('Apple', 182), ('Pear', 178)");
    RunSql(db, "CREATE TABLE Notes (Text TEXT)");
    RunSql(db, "INSERT INTO Notes VALUES ('kept')");
    const QByteArray plant = QStringLiteral("PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = "
                                            "'CREATE TABLE Notes (Text TEXT); ATTACH ''%1'' AS planted; "
                                            "CREATE TABLE planted.t (x)' WHERE name = 'Notes'; "
                                            "PRAGMA writable_schema = OFF;")
                                 .arg(planted)
                                 .toUtf8();
    RunSql(db, plant.constData());
    sqlite3_close(db);
    ASSERT_NO_FATAL_FAILURE(TestSupport::DamageFirstPage(damaged, QStringLiteral("Foods")));

    const QString copy = folder.filePath(QStringLiteral("Foods.copy.kvb"));
    const DaoErr::Mapped error = TableSalvage::CopyInto(damaged, copy);
    EXPECT_EQ(error.number, 0) << error.description.toStdString();
    EXPECT_FALSE(QFile::exists(planted)) << "the statements after the entry's own ran";
    EXPECT_EQ(TestSupport::TableRows(copy, QStringLiteral("Notes")), QStringList{QStringLiteral("kept")});
    EXPECT_EQ(TestSupport::TableRows(copy, QStringLiteral("Foods")),
              (QStringList{QStringLiteral("Apple|182"), QStringLiteral("Pear|178")}));
}
