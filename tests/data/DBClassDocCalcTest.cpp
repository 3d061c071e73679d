// The food database's record caches and the document calculation over them.

#include "data/DBClass.h"
#include "data/DataSources.h"
#include "data/Server.h"
#include "db/MyDatabase.h"
#include "db/RSCache.h"
#include "nutrition/DocCalc.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/FoodDatabaseTables.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

using TestSupport::kNutrientDefinitionsPath;

// Makes a file with two documents: document 1 holds the stored value 10 for nutrient 3, and
// document 2 has one food row that names key '1' with 300 G. The inserts into DocNutrients and
// DocFoods name no columns, so the number and order of their values must match those tables.
QString NewDocCalcDatabase()
{
    return TestSupport::NewFoodDatabase(QStringLiteral("dbclassdoccalc"), [](MyDatabase& db) {
        db.Execute(QStringLiteral("INSERT INTO Documents (Id, Name, Icon, CalcMethod, IngredientGroups) "
                                  "VALUES (1, 'Flour', 1, 0, 'Flour;Dairy')"));
        db.Execute(QStringLiteral("INSERT INTO Documents (Id, Name, Icon, CalcMethod) VALUES (2, 'Bread', 1, 0)"));
        db.Execute(QStringLiteral("INSERT INTO DocNutrients VALUES (1, 3, 10, NULL, NULL)"));
        db.Execute(QStringLiteral("INSERT INTO DocFoods VALUES (2, 1, NULL, NULL, '1', '300 G', NULL, NULL, NULL, NULL)"));
    });
}

// Every test gets a new file, and the calculator is bound to the database once that is open. Both
// stay the same through a test, so rows the caches or the calculator hold from one Calc are still
// there for the next; the requery tests depend on that.
class DBClassDocCalcTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(kNutrientDefinitionsPath);
        // If the open fails, ASSERT_TRUE leaves SetUp before Init; the test body is then skipped,
        // but TearDown still runs.
        ASSERT_TRUE(db.OpenDB2(NewDocCalcDatabase()));
        calc.Init(db);
    }
    void TearDown() override
    {
        db.CloseDB();
        // The definitions path is static state that outlives the fixture, so it is emptied here
        // for the tests that follow.
        NutrientDefinitions::SetPath(QString());
        Server::Instance().Refresh();
    }

    // Puts a new Composition in c on each call, so checks made afterwards see that call's result
    // alone. Only the code is returned; the status and the three texts are dropped.
    int16_t Calc(const QString& key, const QString& amount, const QString& measure)
    {
        c = std::make_shared<Composition>();
        QString a, b, d;
        int16_t status = 0;
        int16_t code = -1;
        calc.CalcAmt(c, QString(), key, amount, measure, QString(), QString(), a, b, d, status, code, nullptr,
                     false, false);
        return code;
    }

    DBClass db;
    DocCalc calc;
    CompositionRef c;
};

TEST_F(DBClassDocCalcTest, CachesFindTheRowsOfOneDocument)
{
    int32_t first = 0;
    int32_t count = 0;
    int32_t last = 0;
    // The position comes back in first and serves as the row index for value(). For document 7,
    // which has no rows, first must be written as -1, since it still holds the position found for
    // document 2.
    db.FoodsCacheRS().FindStart(2, first, count, last);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(db.FoodsCacheRS().value(first, QStringLiteral("Qty")).toString(), "300 G");
    db.DocumentsCacheRS().FindStart(7, first, count, last);
    EXPECT_EQ(first, -1);
}

TEST_F(DBClassDocCalcTest, RecipeIsCalculatedFromTheCaches)
{
    // 100 with the measure "%%" takes the whole recipe: its single row of 300 G gives a weight of
    // 300.
    EXPECT_EQ(Calc("2", "100", "%%"), DocCalc::kOK);
    EXPECT_FLOAT_EQ(c->Weight(), 300.0f);
    EXPECT_EQ(c->Label(), "Bread");
}

TEST_F(DBClassDocCalcTest, RowsWrittenLaterAreSeenAfterARequery)
{
    EXPECT_EQ(Calc("2", "100", "%%"), DocCalc::kOK);
    // Execute writes to the file but not to the cached rows, so the weight stays 300 until
    // RequeryCaches; then it is 300 + 100 = 400.
    db.Execute(QStringLiteral("INSERT INTO DocFoods VALUES (2, 2, NULL, NULL, '1', '100 G', NULL, NULL, NULL, NULL)"));
    EXPECT_EQ(Calc("2", "100", "%%"), DocCalc::kOK);
    EXPECT_FLOAT_EQ(c->Weight(), 300.0f);
    db.RequeryCaches();
    EXPECT_EQ(Calc("2", "100", "%%"), DocCalc::kOK);
    EXPECT_FLOAT_EQ(c->Weight(), 400.0f);
}

// One calculator keeps what it read of a document's row and its stored
// values while the caches hold the same rows, and reads them again once
// the caches are requeried. (The stored vector is read: this database's
// catalogue does not enable the nutrients used here.)
TEST_F(DBClassDocCalcTest, KeptRowsOfADocumentFollowARequery)
{
    EXPECT_EQ(Calc("1", "100", "G"), DocCalc::kOK);
    EXPECT_FLOAT_EQ(c->Nutrients()[3], 10.0f);
    EXPECT_EQ(c->Label(), "Flour");
    db.Execute(QStringLiteral("UPDATE DocNutrients SET Value = 20 WHERE Id = 1 AND Nutrient = 3"));
    db.Execute(QStringLiteral("INSERT INTO DocNutrients VALUES (1, 4, 5, NULL, 'measured')"));
    // A row of neither value nor status gives nothing, its note neither;
    // the notes of the rows after it go with their own rows.
    db.Execute(QStringLiteral("INSERT INTO DocNutrients VALUES (1, 5, NULL, NULL, 'no value')"));
    // Nutrient 6 has a value but no note and lies between two rows that have notes, so a note
    // shifted by one row would show up on it.
    db.Execute(QStringLiteral("INSERT INTO DocNutrients VALUES (1, 6, 7, NULL, NULL)"));
    db.Execute(QStringLiteral("INSERT INTO DocNutrients VALUES (1, 7, 8, NULL, 'label')"));
    // The name changes along with the nutrients, to show that the document's own row is read again
    // too and not just its values.
    db.Execute(QStringLiteral("UPDATE Documents SET Name = 'Wholemeal flour' WHERE Id = 1"));
    EXPECT_EQ(Calc("1", "100", "G"), DocCalc::kOK);
    EXPECT_FLOAT_EQ(c->Nutrients()[3], 10.0f) << "the caches keep their rows until requeried";
    db.RequeryCaches();
    EXPECT_EQ(Calc("1", "100", "G"), DocCalc::kOK);
    EXPECT_FLOAT_EQ(c->Nutrients()[3], 20.0f);
    EXPECT_FLOAT_EQ(c->Nutrients()[4], 5.0f);
    EXPECT_EQ(c->NutrientMessage(4), "measured");
    EXPECT_EQ(c->NutrientMessage(5), "");
    EXPECT_FLOAT_EQ(c->Nutrients()[6], 7.0f);
    EXPECT_EQ(c->NutrientMessage(6), "");
    EXPECT_FLOAT_EQ(c->Nutrients()[7], 8.0f);
    EXPECT_EQ(c->NutrientMessage(7), "label");
    EXPECT_EQ(c->Label(), "Wholemeal flour");
}

TEST_F(DBClassDocCalcTest, UnknownDataSourceGivesCode1)
{
    // The text before the colon names the source. Even with the error code the composition is
    // usable: it reports the source's name, and its nutrient reads as -32, not 0.
    EXPECT_EQ(Calc("NUTTAB:123", "100", "G"), DataSources::kUnknownSource);
    EXPECT_EQ(c->nutrient(3), -32.0f);
    EXPECT_EQ(c->sourceName(), "NUTTAB");
}

}  // namespace
