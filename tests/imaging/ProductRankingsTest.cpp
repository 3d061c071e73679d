// Products compared with each other: the dense salt ranking and the counts
// of healthier products of the same food group under the three models.

#include "ProductsProjectFixture.h"
#include "core/KvError.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyFields.h"
#include "db/MyTableDefs.h"
#include "support/RecordingProgress.h"

#include <gtest/gtest.h>

namespace {

// Each test sets up a few products with Scored, runs one of the manager's two updates over the
// whole table, and compares the results as text such as "1|1 2|1", with "-" for Null.
class ProductRankingsTest : public ImagingTest::ProductsProjectFixture {
protected:
    // A product with the fields the rankings compare (Null where not given).
    void Scored(int id, const QVariant& group, const QVariant& sodium, const QVariant& saturatedFat,
                const QVariant& score = QVariant(), int fatLight = 1, int rank = 0) const
    {
        Product(id, group);
        // The other three lights are 1 for every product, so fatLight alone makes their lights
        // differ. Rank stands in brackets so that the engine reads it as a field name.
        db->Execute(QStringLiteral("UPDATE Products SET Sodium=?, SaturatedFat=?, NutrientProfileScore=?, FatTL=?, "
                                   "SatFatTL=1, SugarsTL=1, SodiumTL=1, [Rank]=? WHERE Id=?"),
                    {sodium, saturatedFat, score, fatLight, rank, id});
    }
    QString Sodara() const
    {
        return Rows(QStringLiteral("SELECT Id, SodaraScore FROM Products ORDER BY Id")).join(QLatin1Char(' '));
    }
    QString Counts(int id) const
    {
        return Rows(QStringLiteral("SELECT Model1HealthierChoicesCnt, Model2HealthierChoicesCnt, "
                                   "Model3HealthierChoicesCnt FROM Products WHERE Id=?"),
                    {id})
            .join(QLatin1Char(' '));
    }
};

TEST_F(ProductRankingsTest, EqualSaltAndSaturatedFatShareARank)
{
    // Salt 0.1 g is 40 mg of sodium, 0.3 g is 120 mg.
    Scored(1, 1, 40, 2);
    // Products 1 and 2 are equal and share rank 1. Product 3 then gets 2 and not 3, since a shared
    // rank leaves no gap.
    Scored(2, 1, 40, 2);
    Scored(3, 1, 120, 1);
    Scored(4, 1, QVariant(), 1);
    Scored(5, 1, 40, QVariant());
    RecordingProgress progress;
    Manager()->UpdateSodaraScores();
    EXPECT_EQ(Sodara(), QStringLiteral("1|1 2|1 3|2 4|- 5|-"));
    // The progress counts the products that can be ranked: 3 of the 5, as one has no sodium and
    // one no saturated fat. It steps once for each of them and is then hidden.
    EXPECT_EQ(progress.calls, (QStringList{QStringLiteral("show 3 "), QStringLiteral("step -1 "),
                                           QStringLiteral("step -1 "), QStringLiteral("step -1 "),
                                           QStringLiteral("hide")}));
}

TEST_F(ProductRankingsTest, ProductsWithNoSaltAndNoSaturatedFatRankNothing)
{
    Scored(1, 1, 0, 0);
    Scored(2, 1, 40, 2);
    Manager()->UpdateSodaraScores();
    // Product 1 gets 0 and takes up no rank, so product 2 is still first with 1.
    EXPECT_EQ(Sodara(), QStringLiteral("1|0 2|1"));
    // A second run starts from no scores again.
    db->Execute(QStringLiteral("UPDATE Products SET SodaraScore=7"));
    // The 7 stands in for scores left by an earlier run; both must be replaced, the 0 included.
    Manager()->UpdateSodaraScores();
    EXPECT_EQ(Sodara(), QStringLiteral("1|0 2|1"));
}

TEST_F(ProductRankingsTest, TheEngineRoundsSaltHalvesToEven)
{
    // Salt 2.5, 2.55 (to 2.6) and 2.65 (to 2.6).
    Scored(1, 1, 1000, 1);
    Scored(2, 1, 1020, 1);
    Scored(3, 1, 1060, 1);
    Manager()->UpdateSodaraScores();
    // Products 2 and 3 both come to 2.6 and tie. Rounding halves up would make 2.65 into 2.7 and
    // give product 3 rank 3.
    EXPECT_EQ(Sodara(), QStringLiteral("1|1 2|2 3|2"));
}

TEST_F(ProductRankingsTest, TheRankingAddsItsFieldToAProjectWithoutIt)
{
    MyTableDef products = db->TableDefs().Item(QStringLiteral("Products"));
    // If the field were there from the start, the test would pass without the ranking having added
    // anything.
    ASSERT_FALSE(GlobalDBFunctions::FieldExists(products, QStringLiteral("SodaraScore")));
    Scored(1, 1, 40, 2);
    Manager()->UpdateSodaraScores();
    EXPECT_EQ(Sodara(), QStringLiteral("1|1"));
}

TEST_F(ProductRankingsTest, HealthierChoicesUnderTheThreeModels)
{
    Scored(1, 1, 100, 1, 5, 1, 0);
    Scored(2, 1, 50, 0.5, 3, 1, 0);
    // Lowest of its group in score, sodium and fat, but with a fat light of 2 and rank 1. Product
    // 2 therefore counts it under the first model only: 1|0|0.
    Scored(3, 1, 20, 0.2, 1, 2, 1);
    Scored(4, QVariant(), 10, 0.1, 10);
    Scored(5, 2, 10, 0.1, QVariant());
    Scored(6, 2, 20, 0.2, 4);
    RecordingProgress progress;
    Manager()->UpdateNumberHealthyAlternativesPerProduct();
    // Scores 3 and 1 are both below its 5, which makes 2 under the first model.
    EXPECT_EQ(Counts(1), QStringLiteral("2|1|1"));
    EXPECT_EQ(Counts(2), QStringLiteral("1|0|0"));
    // The best product of its group.
    EXPECT_EQ(Counts(3), QStringLiteral("0|0|0"));
    // No food group: nothing to compare with.
    EXPECT_EQ(Counts(4), QStringLiteral("0|0|0"));
    // A Null score is never lower nor higher; fat and sodium still compare.
    EXPECT_EQ(Counts(5), QStringLiteral("0|0|0"));
    // Product 5 has no score and so does not count under the first two models, but its 10 of
    // sodium and 0.1 of fat are below 20 and 0.2, which makes 1 under the third.
    EXPECT_EQ(Counts(6), QStringLiteral("0|0|1"));
    // All six products are gone through, the one without a food group too.
    EXPECT_EQ(progress.calls.first(), QStringLiteral("show 6 "));
    MyTableDef products = db->TableDefs().Item(QStringLiteral("Products"));
    for (const char* field : {"FatError", "E", "Model3HealthierChoicesCnt", "EnergyProblem", "SodiumProblem",
                              "ExcludeFromHealthierChoicess"})
        EXPECT_TRUE(GlobalDBFunctions::FieldExists(products, QString::fromLatin1(field))) << field;
}

TEST_F(ProductRankingsTest, AProjectWithoutTheCountFieldsIsToldAndKeepsItsCounts)
{
    Scored(1, 1, 100, 1, 5);
    Scored(2, 1, 50, 0.5, 3);
    // The 9 differs from what the run would store for these two, so a count written before the
    // error would show.
    db->Execute(QStringLiteral("UPDATE Products SET Model1HealthierChoicesCnt=9"));
    MyTableDef products = db->TableDefs().Item(QStringLiteral("Products"));
    // One count field is enough to stop the run, and the message has to name it.
    products.Fields().Delete(QStringLiteral("Model2HealthierChoicesCnt"));
    // Stays empty if nothing is thrown, and the comparison below then fails.
    QString description;
    try {
        Manager()->UpdateNumberHealthyAlternativesPerProduct();
    } catch (const KvError& error) {
        description = error.Description();
    }
    EXPECT_EQ(description,
              QStringLiteral("The table Products of the project database has no field Model2HealthierChoicesCnt."));
    // Both counts are still 9: the fields are checked before any product is written, so the failed
    // run leaves nothing half done in this field.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Model1HealthierChoicesCnt FROM Products")),
              (QStringList{QStringLiteral("9"), QStringLiteral("9")}));
}

}  // namespace
