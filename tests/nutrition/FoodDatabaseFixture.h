#pragma once
// Food databases and definition files for the catalogue, measures and
// reference tests: a FoodDatabase over a plain MyDatabase, a fresh food
// database with the tables the nutrition classes read, and copies of the
// build's nutrient definitions that a test may change.

#include "core/KvError.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "nutrition/FoodDatabase.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QUuid>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

namespace NutritionTest {

inline const QString kDefinitionsPath = QStringLiteral(KV_BINARY_DIR "/nutrients.mdb");
inline const QString kReferenceValuesPath = QStringLiteral(KV_BINARY_DIR "/Data/IOM-DRI.KVX");

inline QString NewFilePath(const QString& stem, const QString& extension = QStringLiteral("kvb"))
{
    const QString folder = TestSupport::TempFolder() + QStringLiteral("/nutrition");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + stem + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128).left(10) +
           QLatin1Char('.') + extension;
}

// Runs SQLite statements straight on a file, as an outside tool would.
inline void RawExec(const QString& path, const QString& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    const std::string text = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << text << " in " << sql.toStdString();
}

inline QString RawScalar(const QString& path, const QString& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    QString result = QStringLiteral("<no row>");
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        result = sqlite3_column_type(stmt, 0) == SQLITE_NULL
                     ? QStringLiteral("NULL")
                     : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return result;
}

// A copy of the build's nutrient definitions that a test may change.
inline QString CopyOfDefinitions()
{
    const QString path = NewFilePath(QStringLiteral("nutrients"), QStringLiteral("mdb"));
    QFile::copy(kDefinitionsPath, path);
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

// The food database as the nutrition classes see it, over an open file.
class TestFoodDatabase : public FoodDatabase
{
public:
    explicit TestFoodDatabase(std::shared_ptr<MyDatabase> db, int accessVersion = 4)
        : m_db(std::move(db)), m_accessVersion(accessVersion)
    {
    }
    std::shared_ptr<MyDatabase> DB() const override { return m_db; }
    std::shared_ptr<MyRecordset> OpenRecordset(const QString& sql, int) override
    {
        return m_db->OpenRecordset(sql, DAOConst::dbOpenDynaset);
    }
    void EditRecord(MyRecordset& rs) override { rs.Edit(); }
    void UpdateRecord(MyRecordset& rs) override { rs.Update(); }
    void Execute(const QString& sql) override { m_db->Execute(sql); }
    void BeginTrans() override { m_db->BeginTrans(); }
    void CommitTrans() override { m_db->CommitTrans(); }
    void Rollback() override { m_db->Rollback(); }
    int AccessVersion() const override { return m_accessVersion; }
    bool IsVollarn(const QString&) const override { return false; }
    bool IsPastrel(const QString&) const override { return false; }
    bool IsCarrow(const QString&) const override { return false; }
    bool IsPostInterviewProcessingDatabase2() const override { return false; }

private:
    std::shared_ptr<MyDatabase> m_db;
    int m_accessVersion;
};

// The columns of a food database's own Nutrients table.
inline const QString kFoodNutrientsTable = QStringLiteral(
    "CREATE TABLE Nutrients (id LONG, Name TEXT(50), ShortName TEXT(50), Units TEXT(10), DisplayOrder SINGLE, "
    "CanBeEnabled BIT, IsRDI BIT, IsEnergy BIT, CanSetAsGoal BIT, INFOODSTagName TEXT(20), IsEnergyRatio BIT, "
    "IsPMSFatRatio BIT, AltDisplayName TEXT(50), DecimalPlaces SHORT, IsEnabledForView BIT, IsEnabledForEdit BIT, "
    "ShowInSummaryView BIT)");

// A new food database file with an empty Nutrients table and EnabledMeasures.
inline QString NewFoodDatabaseFile()
{
    const QString path = NewFilePath(QStringLiteral("food"));
    DAODBEngine::CreateDatabase(path);
    auto db = DAODBEngine::OpenDatabase(path, false, false, false, true, true);
    db->Execute(kFoodNutrientsTable);
    db->Execute(QStringLiteral("CREATE TABLE EnabledMeasures (Measure TEXT(10), Enabled BIT)"));
    db->CloseDB();
    return path;
}

// Points the nutrition classes at a definitions file for the life of the
// object.
class DefinitionsScope
{
public:
    explicit DefinitionsScope(const QString& path = kDefinitionsPath) { NutrientDefinitions::SetPath(path); }
    ~DefinitionsScope() { NutrientDefinitions::SetPath(QString()); }
    DefinitionsScope(const DefinitionsScope&) = delete;
    DefinitionsScope& operator=(const DefinitionsScope&) = delete;
};

}  // namespace NutritionTest
