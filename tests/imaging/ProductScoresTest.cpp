// The score update: every product's declared nutrients and "less than"
// flags, its profiling score, points and rating, salt and traffic lights,
// from its cleaned NIP rows and its food group's averages; batches of 1000
// products, and rows of broken reference data named and left out.

#include "ProductsProjectFixture.h"
#include "db/MyFields.h"
#include "db/MyTableDefs.h"
#include "core/Rounding.h"
#include "imaging/ImagingProject.h"
#include "imaging/ProfileCodes.h"
#include "support/RecordingProgress.h"
#include "support/SqliteCli.h"

#include <gtest/gtest.h>

namespace {

using namespace ProfileCodes;

// Runs the score update on a small project database and checks the columns it writes to Products.
// SetUp puts in four food groups, which the tests refer to by id; a test then adds products and
// cleaned NIP rows, calls Score and reads the results back through the typed readers. The rows
// must be in place before Score, as nothing is worked out later. The batch tests build on the same
// groups, add 2500 products and use a trigger to stop the run at a chosen one.
class ProductScoresTest : public ImagingTest::ProductsProjectFixture {
protected:
    void SetUp() override
    {
        // The base empties FoodGroups and opens db, so it has to run before the groups go in.
        ProductsProjectFixture::SetUp();
        Group(1, QStringLiteral("1001"), 1, 0);
        // The code begins with 0501, so this is the cheese group, whose category depends on
        // calcium.
        Group(2, QStringLiteral("050101"), 2, 0);
        Group(3, QStringLiteral("1101"), 1, 0, true, true);
        // Category 4 is out of range on purpose; products of this group cannot be scored.
        Group(4, QStringLiteral("0502"), 4, 0);
    }
    void Score() const { Manager()->UpdateProductsShelfscanData(); }
    // Null reads as 0 here and as false in Flag, so a test that expects no value must ask IsNull
    // instead.
    int Int(int id, const char* field) const { return ProductField(id, QString::fromLatin1(field)).toInt(); }
    float Float(int id, const char* field) const { return ProductField(id, QString::fromLatin1(field)).toFloat(); }
    bool Flag(int id, const char* field) const { return ProductField(id, QString::fromLatin1(field)).toBool(); }
    // Also true when there is no product of that id, since Scalar gives Null for an empty result.
    bool IsNull(int id, const char* field) const { return ProductField(id, QString::fromLatin1(field)).isNull(); }
    // A product of the group with a full panel but fibre.
    void PanelProduct(int id, int group, float energy, float saturatedFat, float sugars, float sodium, float protein,
                      bool concentrate = false) const
    {
        // With no fibre row, fibre points can come only from the average of the group's products
        // of the same concentrate class.
        Product(id, group, 3, concentrate);
        Nip(id, kEnergy, energy);
        Nip(id, kSaturatedFat, saturatedFat);
        Nip(id, kSugars, sugars);
        Nip(id, kSodium, sodium);
        Nip(id, kProtein, protein);
    }
};

TEST_F(ProductScoresTest, ALessThanValueIsDeclaredAsKeyedAndScoredAndLitAsNone)
{
    Product(1, 1);
    Nip(1, kFat, 1, 1);
    Nip(1, kEnergy, 1000);
    Nip(1, kSaturatedFat, 2, 1);
    Nip(1, kSugars, 4);
    Nip(1, kSodium, 100);
    Nip(1, kProtein, 2);
    Nip(1, kFibre, 1);
    Nip(1, kCarbohydrate, 30);
    Score();
    EXPECT_EQ(Float(1, "Fat"), 1);
    EXPECT_TRUE(Flag(1, "FatLT"));
    EXPECT_EQ(Int(1, "FatTL"), kGreen);
    EXPECT_EQ(Float(1, "SaturatedFat"), 2);
    EXPECT_TRUE(Flag(1, "SatFatLT"));
    // Saturated fat of 2 would be amber and add a baseline point.
    EXPECT_EQ(Int(1, "SatFatTL"), kGreen);
    // Energy 1000 passes 335 and 670 but not 1005, which is 2 points; sodium 100 passes 90, which
    // is 1; sugars of 4 stay under the first step of 5.
    EXPECT_EQ(Int(1, "BaselinePoints"), 3);
    // The 3 baseline points less one each for protein and fibre; category 1 is amber from a score
    // of 1.
    EXPECT_EQ(Int(1, "NutrientProfileScore"), 1);
    EXPECT_EQ(Int(1, "BackgroundColour"), kAmber);
    EXPECT_EQ(Int(1, "VPoints"), 0);
    EXPECT_EQ(Int(1, "FSANZCategoryCode"), 1);
    EXPECT_EQ(Int(1, "Rank"), 0);
    EXPECT_EQ(Int(1, "Overall"), kGreen);
    EXPECT_EQ(Float(1, "Energy"), 1000);
    EXPECT_EQ(Float(1, "Carbohydrate"), 30);
    EXPECT_EQ(Float(1, "Fibre"), 1);
    EXPECT_FALSE(Flag(1, "EnergyLT"));
    EXPECT_FALSE(Flag(1, "SugarsLT"));
    EXPECT_TRUE(IsNull(1, "Calcium"));
}

TEST_F(ProductScoresTest, MissingFibreIsTheGroupsAverageOfItsConcentrateClass)
{
    // Approved products of group 1 whose fibre makes the averages: 4 for
    // products that are not concentrates, 10 for concentrates.
    const struct {
        int id;
        int status;
        bool concentrate;
        float fibre;
    } averaged[] = {{2, 3, false, 3}, {3, 3, false, 5}, {4, 3, true, 10}, {5, 1, false, 20}, {6, 3, false, 150}};
    for (const auto& p : averaged) {
        Product(p.id, 1, p.status, p.concentrate);
        // The averages are taken from the Fibre column of Products, so it is set directly and not
        // through NIP rows.
        db->Execute(QStringLiteral("UPDATE Products SET Fibre=? WHERE Id=?"), {p.fibre, p.id});
    }
    // Baseline 2 and no protein: the score is 2 less the fibre points.
    PanelProduct(7, 1, 1000, 0.5f, 1, 50, 0);
    PanelProduct(8, 1, 1000, 0.5f, 1, 50, 0, true);
    PanelProduct(9, 2, 1000, 0.5f, 1, 50, 0);
    Score();
    // The average of 3 and 5 is 4, worth 4 points: 2 - 4 = -2. The unapproved product's 20 and the
    // impossible 150 must both stay out, or the average would rise.
    EXPECT_EQ(Int(7, "NutrientProfileScore"), -2);
    EXPECT_TRUE(IsNull(7, "Fibre"));
    // The concentrates' average of 10 earns 5 points, so 2 - 5 = -3.
    EXPECT_EQ(Int(8, "NutrientProfileScore"), -3);
    // A group without approved fibre: unknown fibre counts nothing.
    EXPECT_EQ(Int(9, "NutrientProfileScore"), 2);
}

TEST_F(ProductScoresTest, ACheeseIsCategorisedByItsGroupsCalciumNotItsOwn)
{
    // The only calcium stored before the run, so the group's average is 500, above the 320 mg that
    // puts a cheese in category 3.
    Product(10, 2);
    db->Execute(QStringLiteral("UPDATE Products SET Calcium=500 WHERE Id=10"));
    PanelProduct(11, 2, 0, 0, 0, 2000, 10);
    // Below 320: by its own calcium the product would be scored in category 2.
    Nip(11, kCalcium, 100);
    Score();
    // Sodium of 2000 mg is 22 points in category 3 and 10 in category 2.
    EXPECT_EQ(Int(11, "BaselinePoints"), 22);
    EXPECT_EQ(Float(11, "Calcium"), 100);
    // The stored code stays the group's 2, although the points were counted by category 3.
    EXPECT_EQ(Int(11, "FSANZCategoryCode"), 2);
}

TEST_F(ProductScoresTest, SaltIsSodiumOver400ToOneDecimalHalvesToEven)
{
    // The salt is stored as the decimal (1.1, not the single's
    // 1.100000023841858) and read back as that decimal.
    const struct {
        // Ties go to the even digit: 500/400 = 1.25 gives 1.2 and 700/400 = 1.75 gives 1.8, while
        // 340/400 = 0.85 gives 0.8.
        int id;
        float sodium;
        double salt;
        const char* stored;
    } cases[] = {{1, 450, 1.1, "1.1"},  {2, 500, 1.2, "1.2"}, {3, 700, 1.8, "1.8"},
                 {5, 380, 1.0, "1"},    {6, 340, 0.8, "0.8"}, {7, 12.5f, 0.0, "0"}};
    for (const auto& c : cases) {
        Product(c.id, 1);
        Nip(c.id, kSodium, c.sodium);
    }
    // No sodium row: its salt must be Null, unlike product 7, whose 12.5 mg rounds to a real 0.
    Product(4, 1);
    Score();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sodium);
        EXPECT_EQ(Rounding::DecimalOf(ProductField(c.id, QStringLiteral("Salt")).toFloat()), c.salt);
        EXPECT_EQ(Float(c.id, "Sodium"), c.sodium);
        EXPECT_EQ(TestSupport::SqliteCli(project.Path(ImagingProject::kProjectDatabaseName),
                                         QStringLiteral("SELECT Salt FROM Products WHERE Id=%1").arg(c.id)),
                  QString::fromLatin1(c.stored));
    }
    EXPECT_TRUE(IsNull(4, "Salt"));
}

TEST_F(ProductScoresTest, AProductThatCannotBeScoredKeepsNoScoreAndItsGroupFlags)
{
    // Two ways to have no usable group: product 1 names none, product 2 names an id that
    // FoodGroups does not hold.
    Product(1, QVariant());
    Product(2, 77);
    // Leftovers of an earlier run. Without a group the scores must be cleared, but the flags and
    // category stay, as there is nothing to replace them with.
    db->Execute(QStringLiteral("UPDATE Products SET IsDrink=True, IsAddedSugar=True, FSANZCategoryCode=3, "
                               "NutrientProfileScore=5, BackgroundColour=2"));
    Nip(1, kSugars, 13);
    Nip(2, kSugars, 13);
    Score();
    for (int id : {1, 2}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(IsNull(id, "NutrientProfileScore"));
        EXPECT_TRUE(IsNull(id, "BackgroundColour"));
        EXPECT_TRUE(IsNull(id, "BaselinePoints"));
        EXPECT_TRUE(IsNull(id, "VPoints"));
        EXPECT_TRUE(Flag(id, "IsDrink"));
        EXPECT_TRUE(Flag(id, "IsAddedSugar"));
        EXPECT_EQ(Int(id, "FSANZCategoryCode"), 3);
        // Lit as a food without added sugar; the unknown values rank as red.
        EXPECT_EQ(Int(id, "SugarsTL"), kAmber);
        EXPECT_EQ(Int(id, "FatTL"), kNoColour);
        EXPECT_EQ(Int(id, "Rank"), 16);
        EXPECT_EQ(Int(id, "Overall"), kRed);
    }
}

TEST_F(ProductScoresTest, ADrinkGroupLightsItsProductsAsDrinks)
{
    Product(1, 3);
    // Red only because the group makes it a drink: as a food, even sugars of 13 are amber in the
    // test above.
    Nip(1, kSugars, 6.4f);
    Nip(1, kFat, 1.6f);
    Score();
    EXPECT_TRUE(Flag(1, "IsDrink"));
    EXPECT_TRUE(Flag(1, "IsAddedSugar"));
    EXPECT_EQ(Int(1, "SugarsTL"), kRed);
    EXPECT_EQ(Int(1, "FatTL"), kAmber);
}

TEST_F(ProductScoresTest, RowsOfBrokenReferenceDataAreNamedAndTheRunGoesOn)
{
    PanelProduct(1, 4, 1000, 1, 1, 50, 1);
    PanelProduct(2, 1, 1000, 1, 1, 50, 1);
    // Only the negative id is reported; 299, 300 and 1005 pass without a message and leave the
    // score alone.
    Nip(2, -3, 12);
    Nip(2, 299, 5);
    Nip(2, 300, 5);
    Nip(2, 1005, 5);
    Score();
    EXPECT_TRUE(IsNull(1, "NutrientProfileScore"));
    EXPECT_TRUE(IsNull(1, "BackgroundColour"));
    // Only energy scores, with 2 points: saturated fat of 1 does not pass the first step of 1, and
    // protein of 1 is under 1.6.
    EXPECT_EQ(Int(2, "NutrientProfileScore"), 2);
    EXPECT_EQ(Int(2, "BackgroundColour"), kAmber);
    // Both faults share one message, the food group named before the product.
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text),
              ProductsManager::kLeftOutHeading +
                  QStringLiteral(" food group 4 0502: the profiling category 4 is not 1, 2 or 3 "
                                 "product 2: a NIP row of the nutrient id -3."));
}

TEST_F(ProductScoresTest, TheFlagsAProjectLacksAreAdded)
{
    MyTableDef products = db->TableDefs().Item(QStringLiteral("Products"));
    // Takes the column away before the run, so the flag read below exists only if the run put it
    // back.
    products.Fields().Delete(QStringLiteral("CalciumLT"));
    Product(1, 1);
    Nip(1, kCalcium, 20, 1);
    Score();
    EXPECT_TRUE(Flag(1, "CalciumLT"));
}

TEST_F(ProductScoresTest, EmptyTablesChangeNothing)
{
    RecordingProgress progress;
    Score();
    // The four groups are still there, yet group 4's bad category is not reported while there are
    // no products.
    EXPECT_EQ(progress.calls, (QStringList{QStringLiteral("show 0 "), QStringLiteral("hide")}));
    EXPECT_EQ(messages.Count(), 0);
}

class ProductScoreBatchesTest : public ProductScoresTest {
protected:
    void SetUp() override
    {
        ProductScoresTest::SetUp();
        // One transaction for the 5000 inserts; otherwise SQLite would commit each by itself,
        // which is far slower.
        db->BeginTrans();
        for (int id = 1; id <= 2500; ++id) {
            Product(id, 1);
            Nip(id, kSodium, 400);
        }
        db->CommitTrans();
    }
    // Sodium 400 gives salt of exactly 1, so this counts the products whose update was kept.
    int Scored() const { return Scalar(QStringLiteral("SELECT Count(*) FROM Products WHERE Salt=1")).toInt(); }
    void RefuseProduct(int id) const
    {
        // ABORT undoes just the refused statement and leaves the transaction open, so the run has
        // to roll its batch back itself.
        db->RunEngineSql(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Products WHEN OLD.Id=%1 "
                                        "BEGIN SELECT RAISE(ABORT, 'refused'); END;")
                             .arg(id));
    }
};

TEST_F(ProductScoreBatchesTest, AllBatchesAreCommittedAtTheEnd)
{
    RecordingProgress progress;
    Score();
    // 2500 is two full batches and a rest of 500, which needs its own commit after the last
    // product.
    EXPECT_EQ(Scored(), 2500);
    EXPECT_EQ(db->TransactionDepth(), 0);
    EXPECT_EQ(progress.calls.first(), QStringLiteral("show 2500 "));
    EXPECT_EQ(progress.Calls(QStringLiteral("step -1")).size(), 2500);
}

TEST_F(ProductScoreBatchesTest, AnErrorAtProduct1500KeepsTheFirstThousand)
{
    RefuseProduct(1500);
    RecordingProgress progress;
    EXPECT_NE(TestSupport::ErrorOf([&] { Score(); }), 0);
    EXPECT_EQ(progress.calls.last(), QStringLiteral("hide"));
    EXPECT_EQ(db->TransactionDepth(), 0);
    // Products 1001 to 1499 were already updated in the second batch and are rolled back with it.
    EXPECT_EQ(Scored(), 1000);
    // Shows that the thousand kept are the lowest ids, not just any thousand.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Max(Id) FROM Products WHERE NOT Salt IS NULL")), 1000);
}

TEST_F(ProductScoreBatchesTest, AnErrorAtProduct2500KeepsTheFirstTwoThousand)
{
    RefuseProduct(2500);
    EXPECT_NE(TestSupport::ErrorOf([&] { Score(); }), 0);
    // The failure falls on the very last product, so the unfinished third batch of 499 updates is
    // lost and two whole batches remain.
    EXPECT_EQ(Scored(), 2000);
}

}  // namespace
