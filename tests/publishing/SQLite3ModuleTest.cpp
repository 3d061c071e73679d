// The SQLite module of the phone-app databases: the values its builders
// bind, as the sqlite3 command line reads them back, the checked steps and
// the property row.

#include "publishing/SQLite3Module.h"

#include "core/WER.h"
#include "support/DefaultLocale.h"
#include "support/QStringPrinting.h"
#include "support/SqliteCli.h"
#include "support/TestEnvironment.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Drives the module against a real SQLite file and judges the outcome with a separate reader, the
// sqlite3 command line. SetUp opens one connection on a new file in a temporary folder; each test
// writes through ExecuteSQL or the property functions, closes the connection and then compares the
// printed rows. Closing comes before reading, so a test does its writing first and reads once at
// the end.
class SQLite3ModuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath(QStringLiteral("module.sqlite"));
        // Zero means success for both calls; the library has to be loaded before a connection can
        // be opened.
        ASSERT_EQ(modSQLite3::LoadSQLiteLibrary(QString()), 0);
        ASSERT_EQ(modSQLite3::SQLiteOpen(path, db), 0);
    }
    void TearDown() override { TestSupport::ResetRuntime(); }

    // typeof and quote of every row of a one-column table, in order.
    QString Stored(const QString& table)
    {
        // The connection is closed here, so a test cannot run further statements on db after
        // calling this.
        db.Close();
        return TestSupport::SqliteCli(path, QStringLiteral("SELECT typeof(V), quote(V) FROM %1 ORDER BY rowid").arg(table));
    }

    // Declared before db: members are destroyed in reverse order, so the connection goes before
    // the folder and its file are removed.
    QTemporaryDir folder{TestSupport::TempFolder() + QStringLiteral("/sqlite-XXXXXX")};
    QString path;
    SQLiteConnection db;
};

// The value is built by a function and not stored ready-made, so that a case can set up
// surroundings, such as a locale, that last only for the call.
struct BuiltValue {
    const char* label;
    std::function<QVariant()> build;
    const char* stored;  // typeof|quote as the sqlite3 command line prints it
};

TEST_F(SQLite3ModuleTest, TheBuildersStoreNullTextAndRoundedNumbers)
{
    // The numbers that stand for unknown differ by builder: -32 for SQLSingle, -1 for SQLLong,
    // -999 for SQLScore, where -998 is still a score. SQLNonNegative turns -7 into 0 and not into
    // NULL. Fractions keep three decimals: 1234.56789 becomes 1234.568 and 0.0004 becomes 0.0.
    const BuiltValue cases[] = {
        {"SQLText empty", [] { return SQLite3MOdule::SQLText(QString()); }, "null|NULL"},
        {"SQLText lone quote", [] { return SQLite3MOdule::SQLText(QStringLiteral("'")); }, "text|''''"},
        {"SQLText a'b'c", [] { return SQLite3MOdule::SQLText(QStringLiteral("a'b'c")); }, "text|'a''b''c'"},
        {"SQLSingle -32", [] { return SQLite3MOdule::SQLSingle(-32.0f); }, "null|NULL"},
        {"SQLSingle 0", [] { return SQLite3MOdule::SQLSingle(0.0f); }, "real|0.0"},
        {"SQLSingle 0.0004", [] { return SQLite3MOdule::SQLSingle(0.0004f); }, "real|0.0"},
        {"SQLDouble 1234.56789", [] { return SQLite3MOdule::SQLDouble(1234.56789); }, "real|1234.568"},
        {"SQLSingle 2.5 German",
         [] {
             // German writes the decimal as 2,5; the stored value must stay the number 2.5
             // whatever the default locale is.
             const TestSupport::DefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
             return SQLite3MOdule::SQLSingle(2.5f);
         },
         "real|2.5"},
        {"SQLLong 0", [] { return SQLite3MOdule::SQLLong(0); }, "integer|0"},
        {"SQLLong -1", [] { return SQLite3MOdule::SQLLong(-1); }, "null|NULL"},
        {"SQLScore -998", [] { return SQLite3MOdule::SQLScore(-998); }, "integer|-998"},
        {"SQLScore -999", [] { return SQLite3MOdule::SQLScore(-999); }, "null|NULL"},
        {"SQLNonNegative 0", [] { return SQLite3MOdule::SQLNonNegative(0); }, "integer|0"},
        {"SQLNonNegative -7", [] { return SQLite3MOdule::SQLNonNegative(-7); }, "integer|0"},
        {"SQLBoolean true", [] { return SQLite3MOdule::SQLBoolean(true); }, "integer|1"},
    };
    // V has no declared type, so SQLite converts nothing and typeof shows the type the builder
    // itself chose.
    SQLite3MOdule::ExecuteSQL(db, QStringLiteral("CREATE TABLE T (V)"));
    QStringList expected;
    for (const BuiltValue& c : cases) {
        // An insert that succeeds returns 1, its count of rows.
        EXPECT_EQ(SQLite3MOdule::ExecuteSQL(db, QStringLiteral("INSERT INTO T (V) VALUES (?)"), {c.build()}), 1)
            << c.label;
        expected.append(QString::fromUtf8(c.stored));
    }
    EXPECT_EQ(Stored(QStringLiteral("T")), expected.join(QLatin1Char('\n')));
}

TEST_F(SQLite3ModuleTest, ARefusedRowLeavesTheFirstAndABrokenStatementIsAnError)
{
    SQLite3MOdule::ExecuteSQL(db, QStringLiteral("CREATE TABLE K (Id INTEGER PRIMARY KEY, V)"));
    const QString insert = QStringLiteral("INSERT INTO K (Id, V) VALUES (?, ?)");
    EXPECT_EQ(SQLite3MOdule::ExecuteSQL(db, insert, {1, QStringLiteral("first")}), 1);
    // A broken constraint comes back as a return value with its text in LastRefusal, whereas a
    // statement that does not compile, as below, raises an error.
    EXPECT_EQ(SQLite3MOdule::ExecuteSQL(db, insert, {1, QStringLiteral("second")}), SQLite3MOdule::kRefused);
    EXPECT_TRUE(SQLite3MOdule::LastRefusal().contains(QStringLiteral("UNIQUE constraint failed: K.Id")))
        << qPrintable(SQLite3MOdule::LastRefusal());
    EXPECT_EQ(TestSupport::ErrorOf([&] { SQLite3MOdule::ExecuteSQL(db, QStringLiteral("INSERT INTO K VALUES (")); }),
              SQLite3MOdule::kStatementNotCompiled);
    // A quote in a value is only a value.
    EXPECT_EQ(SQLite3MOdule::ExecuteSQL(db, insert, {2, QStringLiteral("x'); DROP TABLE K; --")}), 1);
    db.Close();
    EXPECT_EQ(TestSupport::SqliteCli(path, QStringLiteral("SELECT Id, V FROM K ORDER BY Id")),
              QStringLiteral("1|first\n2|x'); DROP TABLE K; --"));
}

TEST_F(SQLite3ModuleTest, ThePropertyRowTakesOnlyTheExactCountries)
{
    SQLite3MOdule::CreateDatabasePropertiesTable(db);
    // The country is stored as a number: NZ becomes the 64 in the row read back below.
    EXPECT_EQ(SQLite3MOdule::WriteDatabaseProperties(db, 7, QStringLiteral("PLG"), QStringLiteral("NZ"), 3, 1), 1);
    // The comparison is case-sensitive, so au is not AU. The fatal report ends in ProcessEnded
    // here, which lets the test go on and look at the signature.
    try {
        SQLite3MOdule::WriteDatabaseProperties(db, 8, QStringLiteral("PLG"), QStringLiteral("au"), 3, 1);
        FAIL() << "the country au was taken";
    } catch (const TestSupport::ProcessEnded&) {
    }
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("F-SQ82787328"))) << qPrintable(WER::Signature());
    // A negative version meets a NOT NULL column: refused, not stored.
    EXPECT_EQ(SQLite3MOdule::WriteDatabaseProperties(db, 9, QStringLiteral("PLG"), QStringLiteral("AU"), -1, 1),
              SQLite3MOdule::kRefused);
    db.Close();
    // Just the first row is there: neither the unknown country nor the refused version left
    // anything behind.
    EXPECT_EQ(TestSupport::SqliteCli(path, QStringLiteral("SELECT * FROM DatabaseProperties")),
              QStringLiteral("7|PLG|64|3|1"));
}

}  // namespace
