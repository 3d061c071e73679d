#include "data/kvsdrv.h"

#include "core/FatalAssertion.h"
#include "data/KvsTestFiles.h"
#include "data/RecipeInfoClass.h"
#include "support/TestEnvironment.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using namespace KvsTestFiles;

class KvsInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        m_folder = TestSupport::TempFolder() + QStringLiteral("/kvsinfo");
        QDir(m_folder).removeRecursively();
        QDir().mkpath(m_folder);
    }
    QString PathOf(const QString& title) const { return m_folder + QLatin1Char('/') + title + QStringLiteral(".kvs"); }

    QString m_folder;
};

QStringList Extra(const QString& questions, const QString& recipe = QString())
{
    return {QStringLiteral("src"), QStringLiteral("u1"), QStringLiteral("u2"), questions, recipe,
            QStringLiteral("Dairy"), {}, {}, {}, {}, {}};
}

// Version-6 foods: 1 an additive, 2 an ingredient statement and questions 5,
// 3 no questions, 4 a recipe, 5 an extra array too short to be ours.
void InfoFoods(kvsdrv& d, int32_t i)
{
    PutFood(d, i, QStringLiteral("Food %1").arg(i), i + 1);
    FoodRecordV6& rec = d.Contents().recsV6[size_t(i)];
    rec.maptoid = QStringLiteral("20:%1").arg(i);
    switch (i) {
    case 0:
        rec.IsAdditive = TaggedValue::FromBoolean(true);
        rec.IListStr = TaggedValue::FromText(QStringLiteral("330"));
        rec.DeclarationName = TaggedValue::FromText(QStringLiteral("Citric acid"));
        rec.Extra = TaggedValue::FromTexts(Extra(QString()));
        break;
    case 1:
        rec.IListStr = TaggedValue::FromText(QStringLiteral("milk, sugar"));
        rec.Extra = TaggedValue::FromTexts(Extra(QStringLiteral("5")));
        break;
    case 2:
        rec.Extra = TaggedValue::FromTexts(Extra(QString()));
        break;
    case 3:
        rec.Extra = TaggedValue::FromTexts(
            Extra(QStringLiteral("0"), QStringLiteral("1\r85.5\r0\r\tFlour\t12:345\t100\t\t\t\r")));
        break;
    default:
        rec.Extra = TaggedValue::FromTexts({QStringLiteral("src"), QStringLiteral("u1"), QStringLiteral("u2"),
                                            QStringLiteral("7")});
        break;
    }
}

TEST_F(KvsInfoTest, IngredientListInformationOfVersion6Foods)
{
    ASSERT_TRUE(WriteFoods(PathOf(QStringLiteral("six")), false, 300, 5, InfoFoods));
    kvsdrv drv;
    drv.Init(PathOf(QStringLiteral("six")), false);
    const struct {
        const char* id;
        const char* declaration;
        bool additive;
        const char* code;
        const char* statement;
    } cases[] = {
        {"1", "Citric acid", true, "330", ""},
        {"2", "", false, "", "milk, sugar"},
        {"99", "", false, "", ""},
    };
    for (const auto& c : cases) {
        QString declaration = QStringLiteral("x"), code = QStringLiteral("x"), statement = QStringLiteral("x");
        bool additive = true;
        drv.GetIListInfo(QLatin1String(c.id), declaration, additive, code, statement);
        EXPECT_EQ(declaration, QLatin1String(c.declaration)) << c.id;
        EXPECT_EQ(additive, c.additive) << c.id;
        EXPECT_EQ(code, QLatin1String(c.code)) << c.id;
        EXPECT_EQ(statement, QLatin1String(c.statement)) << c.id;
    }
}

TEST_F(KvsInfoTest, AdvancedInformationAndQuestions)
{
    ASSERT_TRUE(WriteFoods(PathOf(QStringLiteral("six")), false, 300, 5, InfoFoods));
    ASSERT_TRUE(WriteFoods(PathOf(QStringLiteral("seven")), true, 301, 1, [](kvsdrv& d, int32_t i) {
        PutFood(d, i, QStringLiteral("Mapped"), 1);
        d.Contents().recsV7[0].maptoid = QStringLiteral("12:345");
    }));
    kvsdrv six;
    six.Init(PathOf(QStringLiteral("six")), false);
    kvsdrv seven;
    seven.Init(PathOf(QStringLiteral("seven")), false);

    QString source, user1, user2, mapto, group;
    six.GetAdvancedInfo(QStringLiteral("2"), source, user1, user2, mapto, group);
    EXPECT_EQ(QStringList({source, user1, user2, mapto, group}), QStringList({"src", "u1", "u2", "20:1", "Dairy"}));
    seven.GetAdvancedInfo(QStringLiteral("1"), source, user1, user2, mapto, group);
    EXPECT_EQ(QStringList({source, user1, user2, mapto, group}), QStringList({"", "", "", "12:345", ""}));
    // Extra values too short to be ours: the food answers as one not found.
    six.GetAdvancedInfo(QStringLiteral("5"), source, user1, user2, mapto, group);
    EXPECT_EQ(QStringList({source, user1, user2, mapto, group}), QStringList({"", "", "", "", ""}));

    QString declaration, code, statement;
    bool additive = true;
    seven.GetIListInfo(QStringLiteral("1"), declaration, additive, code, statement);
    EXPECT_FALSE(additive);
    EXPECT_EQ(declaration + code + statement, QString());

    EXPECT_EQ(six.GetQuestions(QStringLiteral("2")), 5);
    EXPECT_EQ(six.GetQuestions(QStringLiteral("3")), 0);
    EXPECT_EQ(six.GetQuestions(QStringLiteral("5")), 0);
    EXPECT_EQ(six.GetQuestions(QStringLiteral("99")), 0);
    EXPECT_EQ(seven.GetQuestions(QStringLiteral("1")), 0);
}

TEST_F(KvsInfoTest, RecipeInformationOfVersion6Foods)
{
    ASSERT_TRUE(WriteFoods(PathOf(QStringLiteral("six")), false, 300, 5, InfoFoods));
    ASSERT_TRUE(WriteFoods(PathOf(QStringLiteral("seven")), true, 301, 1,
                           [](kvsdrv& d, int32_t i) { PutFood(d, i, QStringLiteral("Food"), 1); }));
    kvsdrv six;
    six.Init(PathOf(QStringLiteral("six")), false);
    kvsdrv seven;
    seven.Init(PathOf(QStringLiteral("seven")), false);
    const std::shared_ptr<RecipeInfoClass> recipe = six.GetRecipeInfo(QStringLiteral("4"));
    ASSERT_TRUE(recipe);
    EXPECT_EQ(recipe->ToStr(), QStringLiteral("1\r85.5\r0\r\tFlour\t12:345\t100\t\t\t\r"));
    EXPECT_FALSE(six.GetRecipeInfo(QStringLiteral("1"))) << "question number not numeric";
    EXPECT_FALSE(six.GetRecipeInfo(QStringLiteral("2"))) << "no recipe text";
    EXPECT_FALSE(six.GetRecipeInfo(QStringLiteral("99"))) << "not found";
    EXPECT_FALSE(seven.GetRecipeInfo(QStringLiteral("1"))) << "version 7";
}

TEST_F(KvsInfoTest, RecipeTextLoadsAndComesBackInItsStandardForm)
{
    const struct {
        const char* name;
        QString text;
        QString back;
    } cases[] = {
        {"one ingredient", QStringLiteral("1\r85.5\r0\r\tFlour\t12:345\t100\t\t\t\r"),
         QStringLiteral("1\r85.5\r0\r\tFlour\t12:345\t100\t\t\t\r")},
        {"yield rewritten", QStringLiteral("1\r85.50\r3\rx\r"), QStringLiteral("1\r85.5\r3\rx\r")},
        {"header only", QStringLiteral("1\r100\r0\r"), QString()},
        {"not the marker", QStringLiteral("01\r100\r0\rx\r"), QString()},
        {"empty", QString(), QString()},
    };
    for (const auto& c : cases) {
        RecipeInfoClass recipe;
        recipe.Init(c.text);
        EXPECT_EQ(recipe.ToStr(), c.back) << c.name;
    }
    // Damaged header lines read as far as they can; no error stops the reader.
    RecipeInfoClass broken;
    EXPECT_EQ(TestSupport::ErrorOf([&] { broken.Init(QStringLiteral("1\r5\rnot a number\rx\r")); }), 0);
    EXPECT_EQ(broken.ToStr(), QStringLiteral("1\r5\r0\rx\r"));
    EXPECT_EQ(TestSupport::ErrorOf([&] { broken.Init(QStringLiteral("1\r5\r40000\rx\r")); }), 0);
    EXPECT_EQ(broken.ToStr(), QStringLiteral("1\r5\r0\rx\r"));
    EXPECT_EQ(TestSupport::ErrorOf([&] { broken.Init(QStringLiteral("1")); }), 0) << "no further lines";
    EXPECT_EQ(broken.Yield(), -32.0f);
}

TEST_F(KvsInfoTest, TrimPoolsCutsThePoolsToTheirEntriesAndOneSpare)
{
    kvsdrv drv;
    NewDriver(drv, true);
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(drv.AddPooledValue(k, float(k)), k);
    drv.AddPooledMeasure(QStringLiteral("cup"), 250.0f);
    drv.TrimPools();
    const KvsContents& c = drv.Contents();
    EXPECT_EQ(c.poolIds.size() - 1, 10);
    EXPECT_EQ(c.poolValues.size() - 1, 10);
    EXPECT_EQ(c.header.ValuePoolCount, 10);
    EXPECT_EQ(c.poolMeasNames.size() - 1, 1);
    EXPECT_EQ(c.header.MeasurePoolCount, 1);
    EXPECT_EQ(drv.PooledValueCount(), 10);
    EXPECT_EQ(TestSupport::ErrorOf([&] { drv.AddPooledValue(40000, 1.0f); }), 6);
}

TEST_F(KvsInfoTest, AFoodWithOnlyItsMeasureZeroHasNoPooledMeasures)
{
    ASSERT_TRUE(WriteFoods(PathOf(QStringLiteral("seven")), true, 301, 2, [](kvsdrv& d, int32_t i) {
        PutFood(d, i, QStringLiteral("Food %1").arg(i), i + 1);
        if (i == 1) {
            PutMeasures(d, i, {"cup"}, {250.0f});
            PutValues7(d, i, {1, 4}, {10.0f, -4.0f});
        }
    }));
    kvsdrv drv;
    drv.Init(PathOf(QStringLiteral("seven")), true);
    int32_t bare = -1, full = -1;
    bool found = false;
    drv.FindByID(1, bare, found);
    drv.FindByID(2, full, found);
    EXPECT_EQ(drv.Contents().recsV7[size_t(bare)].MeasStart, -1);
    EXPECT_EQ(drv.Contents().recsV7[size_t(bare)].MeasCount, 0);
    QStringList names;
    QVector<float> weights;
    drv.GetMeasures7(bare, names, weights);
    EXPECT_EQ(names, QStringList({""}));
    EXPECT_EQ(weights, QVector<float>({0.0f}));
    drv.GetMeasures7(full, names, weights);
    EXPECT_EQ(names, QStringList({"", "cup"}));
    EXPECT_EQ(weights, QVector<float>({0.0f, 250.0f}));
    EXPECT_EQ(drv.PooledValueCount(), 2);
    EXPECT_EQ(drv.Contents().poolValues[drv.Contents().recsV7[size_t(full)].ValueStart + 1], -4.0f);
}

TEST_F(KvsInfoTest, IdListsAreKeyedByTheirIds)
{
    EXPECT_EQ(kvsdrv::IdListKey({3, 7, 12}), QStringLiteral("3;7;12;"));
    EXPECT_EQ(kvsdrv::IdListKey({}), QString());
    kvsdrv drv;
    NewDriver(drv, false);
    EXPECT_EQ(drv.FindIdListIndex({3, 7}), -1);
    drv.AddIdListIndex({3, 7}, 42);
    EXPECT_EQ(drv.FindIdListIndex({3, 7}), 42);
    EXPECT_EQ(TestSupport::FailedAssertionTag([&] { drv.AddIdListIndex({3, 7}, 1); }), QStringLiteral("KVS8273872"));
}

TEST_F(KvsInfoTest, PositionsBeyondTheFoodsAreAnAssertion)
{
    ASSERT_TRUE(WriteFoods(PathOf(QStringLiteral("two")), false, 300, 2,
                           [](kvsdrv& d, int32_t i) { PutFood(d, i, QStringLiteral("Food %1").arg(i), i + 1); }));
    kvsdrv drv;
    drv.Init(PathOf(QStringLiteral("two")), false);
    EXPECT_EQ(drv.FoodNames(1), QStringLiteral("Food 1"));
    EXPECT_EQ(TestSupport::FailedAssertionTag([&] { drv.FoodNames(2); }), QStringLiteral("KVS87387834"));
}

}  // namespace
