// The food database's nutrition objects: its catalogue installed as the
// current one at open, its flags written back at close, its measures, its
// reference values and the server's retention factor profiles.

#include "core/KvError.h"
#include "data/DBClass.h"
#include "data/Server.h"
#include "db/MyDatabase.h"
#include "nutrition/Measures.h"
#include "nutrition/NutrientCatalogue.h"
#include "nutrition/NutrientDefinitions.h"
#include "nutrition/Nutrients.h"
#include "nutrition/RetentionFactorProfiles.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include "support/FoodDatabaseTables.h"
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using TestSupport::kNutrientDefinitionsPath;

// The tests open DBClass objects on new food databases and follow the nutrient catalogue through
// its life: OpenDB2 installs it as the current one, flags are changed in memory, and CloseDB
// writes them back and takes it out again. Raw and AllFlags read the file through SQLite directly,
// so they show what was stored and not what the objects hold. The definitions path must be set
// before a database is opened or the server loads its profiles, and TearDown refreshes the shared
// Server so that no profiles pass to the next test. The new file gets a reference source name and
// a document 4 with two ingredient groups, both read back by the first test.
QString NewNutrientsDatabase()
{
    return TestSupport::NewFoodDatabase(QStringLiteral("dbclass"), [](MyDatabase& db) {
        db.Execute(QStringLiteral("UPDATE Properties SET RefDataSourcePathName='IOM-DRI'"));
        db.Execute(QStringLiteral("INSERT INTO Documents (Id, IngredientGroups) VALUES (4, 'Flour;Dairy')"));
    });
}

// Gives the first column of the first row as text. A statement that cannot be prepared, or that
// finds no row, gives an empty string. The text is copied into the QString before the statement is
// finalized, as SQLite's pointer dies with it, and the statement goes before the connection, which
// SQLite will not close while one is left.
QString Raw(const QString& path, const QString& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    QString result;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return result;
}

class DBClassNutrientsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(kNutrientDefinitionsPath);
    }
    void TearDown() override
    {
        NutrientDefinitions::SetPath(QString());
        // Done after the path is cleared, so that profiles loaded from one test's definitions are
        // not handed to the next.
        Server::Instance().Refresh();
    }
};

TEST_F(DBClassNutrientsTest, OpeningInstallsTheCatalogueAndClosingWritesItsFlags)
{
    const QString path = NewNutrientsDatabase();
    {
        DBClass db;
        ASSERT_TRUE(db.OpenDB2(path));
        const auto nuts = db.Nutrients();
        ASSERT_TRUE(nuts);
        // Repeated calls give the same object, and it is also the current catalogue; a flag set
        // through one is seen through the other.
        EXPECT_EQ(db.Nutrients(), nuts);
        EXPECT_EQ(CurrentNutrients(), nuts);
        EXPECT_EQ(DefaultEnergyNutrientID(), 111);
        EXPECT_EQ(DefaultCHONutrientID(), 5);
        EXPECT_EQ(db.AccessVersion(), 4);
        // The property holds the bare name IOM-DRI and the extension is added on reading.
        EXPECT_EQ(db.ReferenceFileName(), QStringLiteral("IOM-DRI.KVX"));
        EXPECT_EQ(db.DocIngredientGroups(4), QStringLiteral("Flour;Dairy"));
        // Changes the catalogue's own object in memory; the table does not have it until CloseDB.
        nuts->Item2(24)->ShowInSummaryView = true;
        db.CloseDB();
        EXPECT_EQ(CurrentNutrients(), nullptr);
        EXPECT_EQ(db.Nutrients(), nullptr);
    }
    // True is stored as -1. Row 22 below was not changed and keeps its 0.
    EXPECT_EQ(Raw(path, QStringLiteral("SELECT ShowInSummaryView FROM Nutrients WHERE id=24")), QStringLiteral("-1"));
    EXPECT_EQ(Raw(path, QStringLiteral("SELECT IsPublished FROM Nutrients WHERE id=22")), QStringLiteral("0"));
}

TEST_F(DBClassNutrientsTest, AReadOnlyOpenShowsTheCatalogueAndWritesNothingBack)
{
    const QString path = NewNutrientsDatabase();
    {
        DBClass db;
        ASSERT_TRUE(db.OpenDB2(path));  // the first open brings the table into line
    }
    DBClass db;
    // The second argument asks for a read-only connection, which could not bring the table into
    // line itself; hence the writable open before it.
    ASSERT_TRUE(db.OpenDB2(path, true));
    const auto nuts = db.Nutrients();
    ASSERT_TRUE(nuts);
    EXPECT_FALSE(db.DB()->Updatable());
    nuts->Item2(24)->ShowInSummaryView = true;
    db.CloseDB();
    EXPECT_EQ(db.DB(), nullptr);
    // Still the value from before the change, and the close went through without an attempt to
    // write it.
    EXPECT_EQ(Raw(path, QStringLiteral("SELECT ShowInSummaryView FROM Nutrients WHERE id=24")), QStringLiteral("0"));
}

// The flags of every row, in table order: what a failed write must leave.
QString AllFlags(const QString& path)
{
    // A row with id 24 and both flags at 0 reads "24:0:0". The inner select fixes the order, so
    // two results can be compared as plain strings.
    return Raw(path, QStringLiteral("SELECT group_concat(id || ':' || ShowInSummaryView || ':' || IsPublished, ' ') "
                                    "FROM (SELECT * FROM Nutrients ORDER BY rowid)"));
}

TEST_F(DBClassNutrientsTest, AFlagWriteThatFailsHalfWayChangesNothingAndStillCloses)
{
    const QString path = NewNutrientsDatabase();
    {
        DBClass db;
        ASSERT_TRUE(db.OpenDB2(path));
    }
    // The disk refuses the last row's write, after every other row was written.
    const int32_t lastId = Raw(path, QStringLiteral("SELECT id FROM Nutrients ORDER BY rowid DESC LIMIT 1")).toInt();
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // ABORT undoes the refused statement alone and leaves earlier ones in the transaction
    // standing. Unchanged flags at the end therefore prove that CloseDB rolled the whole write
    // back. The error text is looked for in the message further down.
    const QByteArray trigger = QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Nutrients WHEN OLD.id = %1 "
                                              "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END")
                                   .arg(lastId)
                                   .toUtf8();
    ASSERT_EQ(sqlite3_exec(raw, trigger.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
    // Taken before the second open, as the state to which a failed write must return.
    const QString before = AllFlags(path);

    ScriptedMessages messages;
    DBClass db;
    ASSERT_TRUE(db.OpenDB2(path));
    const auto nuts = db.Nutrients();
    // Two rows that can be written and the one the trigger refuses, with both flags turned round
    // in each.
    for (const int32_t id : {24, 22, lastId}) {
        nuts->Item2(id)->ShowInSummaryView = !nuts->Item2(id)->ShowInSummaryView;
        nuts->Item2(id)->IsPublished = !nuts->Item2(id)->IsPublished;
    }
    // Holds the connection object beyond CloseDB, so that its state can still be asked for
    // afterwards.
    const std::shared_ptr<MyDatabase> connection = db.DB();
    // The failure reaches the user as a message and not the caller as an exception, and the close
    // still runs to its end.
    EXPECT_NO_THROW(db.CloseDB());

    EXPECT_EQ(AllFlags(path), before);
    ASSERT_EQ(messages.Count(), 1);
    // Carriage returns become spaces, so that a line break inside the message cannot split the
    // words searched for.
    const QString shown = QString(messages.Last().text).replace(QLatin1Char('\r'), QLatin1Char(' '));
    EXPECT_TRUE(shown.contains(QStringLiteral("could not be saved"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("disk I/O error"))) << shown.toStdString();
    EXPECT_EQ(db.DB(), nullptr);
    EXPECT_EQ(CurrentNutrients(), nullptr);
    EXPECT_EQ(connection->TransactionDepth(), 0);
    // Closed: no connection holds the file, and nothing waits to commit.
    sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    // SQLite refuses an exclusive transaction while another connection has a lock on the file, so
    // success shows that none is left.
    EXPECT_EQ(sqlite3_exec(raw, "BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
    // The object is still there but its database is closed, and using it ends the program, which
    // the tests see as an exception. The runtime is then reset, so that this does not carry over.
    EXPECT_THROW(connection->name(), TestSupport::ProcessEnded);
    TestSupport::ResetRuntime();
}

TEST_F(DBClassNutrientsTest, MeasuresReferenceSourceAndProfiles)
{
    DBClass db;
    ASSERT_TRUE(db.OpenDB2(NewNutrientsDatabase()));
    const auto measures = db.Measures();
    ASSERT_TRUE(measures);
    // A measure that is found has a number above 0.
    EXPECT_GT(measures->Find(QStringLiteral("cup")), 0);
    EXPECT_EQ(db.Measures(), measures);
    // The tests' program folder has no Data folder: no reference source, and
    // the next call looks again.
    EXPECT_EQ(db.ReferenceSource(), nullptr);
    const auto profiles = db.RetentionFactorProfiles();
    ASSERT_TRUE(profiles);
    // The database hands on the server's set and keeps none of its own.
    EXPECT_EQ(profiles, Server::Instance().RetentionFactorProfiles());
    EXPECT_EQ(profiles->Count(), 0);
    // After a refresh the next call makes a new set instead of giving out the old one.
    Server::Instance().Refresh();
    EXPECT_NE(Server::Instance().RetentionFactorProfiles(), profiles);
    // A missing file is answered with false, not with an exception.
    EXPECT_FALSE(db.OpenDB2(QStringLiteral("/no/such/file.kvb")));
}

TEST_F(DBClassNutrientsTest, AFailedProfileLoadLeavesTheServerAnEmptySet)
{
    const QString copy = TestSupport::TempFolder() + QStringLiteral("/dbclass-bad-profiles.mdb");
    // QFile::copy does not overwrite, so a copy left by an earlier run would make it fail.
    QFile::remove(copy);
    ASSERT_TRUE(QFile::copy(kNutrientDefinitionsPath, copy));
    // The copy takes over the original's permissions, which may not allow writing.
    QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    sqlite3* raw = nullptr;
    sqlite3_open_v2(copy.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    // A factor of a profile that does not exist.
    ASSERT_EQ(sqlite3_exec(raw, "INSERT INTO RetentionFactors VALUES (5, 20, 50)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);

    NutrientDefinitions::SetPath(copy);
    // Drops any set the server already holds, so that the next call has to load from the changed
    // copy.
    Server::Instance().Refresh();
    EXPECT_THROW(Server::Instance().RetentionFactorProfiles(), KvError);
    // The second call does not throw, so the load is not tried again. What it gives is an empty
    // set and not a null pointer, so callers can use it without a check.
    const auto kept = Server::Instance().RetentionFactorProfiles();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Count(), 0);
}

}  // namespace
