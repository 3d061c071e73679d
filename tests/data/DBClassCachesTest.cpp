// The five record caches of the open food database.

#include "FoodDatabaseTest.h"

#include "db/RSCache.h"

namespace {

// Starts each test with a copy of the database in which document 2 has one food row, so that the
// caches have a block of known content to find.
class DBClassCachesTest : public FoodDatabaseTest
{
protected:
    void SetUp() override
    {
        FoodDatabaseTest::SetUp();
        OpenCopy(4, [](MyDatabase& file) {
            file.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodID, Qty, Reserved4) "
                                        "VALUES (2, 1, 1, '100 G', '-1')"));
        });
    }
    // The Qty texts of one document's rows in FoodsCache.
    QStringList FoodRows(int32_t docId)
    {
        // FindStart answers through its three last arguments: the first row of the document's
        // block, the number of rows, and the last row.
        int32_t first = 0, count = 0, last = 0;
        db.FoodsCache().FindStart(docId, first, count, last);
        QStringList rows;
        // The count is tested as well, because a document without rows gets -1 as its first row,
        // which must not be read.
        for (int32_t row = first; count > 0 && row <= last; ++row)
            rows << db.FoodsCache().value(row, QStringLiteral("Qty")).toString();
        return rows;
    }
};

TEST_F(DBClassCachesTest, FirstGetterMakesAllFiveOnce)
{
    // Ends whatever caches exist, so that the getter below has to make them.
    db.TerminateCaches();
    EXPECT_FALSE(db.CachesExist());
    DocCalcRows* measures = &db.MeasuresCache();
    EXPECT_TRUE(db.CachesExist());
    // Compares addresses, not contents: a getter that built a new cache at each call would fail
    // here.
    EXPECT_EQ(&db.MeasuresCache(), measures) << "a second call returns the same object";
    RSCache* foods = &db.FoodsCacheRS();
    RSCache* documents = &db.DocumentsCacheRS();
    EXPECT_EQ(&db.FoodsCacheRS(), foods);
    EXPECT_EQ(&db.DocumentsCacheRS(), documents);
    db.TerminateCaches();
    EXPECT_FALSE(db.CachesExist());
    db.InitCaches();
    EXPECT_TRUE(db.CachesExist());
}

TEST_F(DBClassCachesTest, NewRowsAreSeenAfterRequeryCaches)
{
    EXPECT_EQ(FoodRows(2), QStringList({QStringLiteral("100 G")}));
    // The row goes straight into the table by SQL, which the cache does not notice.
    db.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodID, Qty) VALUES (2, 2, 1, '50 G')"));
    EXPECT_EQ(FoodRows(2), QStringList({QStringLiteral("100 G")})) << "the cache keeps its rows until requeried";
    db.RequeryCaches();
    EXPECT_EQ(FoodRows(2), QStringList({QStringLiteral("100 G"), QStringLiteral("50 G")}));
    db.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodID, Qty) VALUES (2, 3, 1, '5 G')"));
    // The general Requery has to refresh the caches too; RequeryCaches is not called this time.
    db.Requery();
    EXPECT_EQ(FoodRows(2).size(), 3);
}

TEST_F(DBClassCachesTest, CompoundIngredientIsReserved4)
{
    int32_t first = 0, count = 0, last = 0;
    db.FoodsCache().FindStart(2, first, count, last);
    ASSERT_EQ(count, 1);
    // The fixture stored '-1' in the column Reserved4; the cache offers it under this other name.
    EXPECT_EQ(db.FoodsCache().value(first, QStringLiteral("IsCompoundIngredient")).toString(), QStringLiteral("-1"));
}

TEST_F(DBClassCachesTest, DocumentWithoutRowsHasNoBlock)
{
    int32_t first = 0, count = 0, last = 0;
    db.NutrientOverridesCache().FindStart(2, first, count, last);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(count, 0);
    db.OverrideMappingsCache().FindStart(2, first, count, last);
    EXPECT_EQ(first, -1);
    // The same id 2 has no rows in the two caches above but one here, as each cache is searched
    // for itself.
    db.DocumentsCache().FindStart(2, first, count, last);
    EXPECT_EQ(count, 1) << "the Recipe template's row";
    EXPECT_EQ(db.DocumentsCache().value(first, QStringLiteral("Name")).toString(), QStringLiteral("Recipe"));
}

TEST_F(DBClassCachesTest, CloseEndsTheCaches)
{
    // Called for its effect: it makes sure that there are caches for CloseDB to end.
    db.FoodsCache();
    db.CloseDB();
    EXPECT_FALSE(db.CachesExist());
}

}  // namespace
