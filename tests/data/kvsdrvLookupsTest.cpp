#include "data/kvsdrv.h"

#include "data/KvsTestFiles.h"
#include "support/TestEnvironment.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using namespace KvsTestFiles;

class KvsLookupsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        m_folder = TestSupport::TempFolder() + QStringLiteral("/kvslookups");
        QDir(m_folder).removeRecursively();
        QDir().mkpath(m_folder);
    }
    QString PathOf(const QString& title) const { return m_folder + QLatin1Char('/') + title + QStringLiteral(".kvs"); }

    QString m_folder;
};

// Five foods in no order, two of them hidden.
void FiveFoods(kvsdrv& d, int32_t i)
{
    static const struct {
        const char* name;
        int32_t id;
        bool hidden;
    } foods[] = {
        {"Pear, raw", 50, false}, {"Apple, raw", 7, false}, {"Hidden one", 3, true},
        {"banana, raw", 12, false}, {"Also hidden", 99, true},
    };
    PutFood(d, i, QLatin1String(foods[i].name), foods[i].id, foods[i].hidden);
}

TEST_F(KvsLookupsTest, GetNamesAppendsTheVisibleFoodsInNameOrder)
{
    ASSERT_TRUE(WriteFoods(PathOf(QStringLiteral("five")), false, 300, 5, FiveFoods));
    kvsdrv drv;
    drv.Init(PathOf(QStringLiteral("five")), false);
    QStringList names(10, QStringLiteral("kept"));
    QStringList ids(10);
    QStringList folders(10);
    drv.GetNames(names, ids, folders);
    ASSERT_EQ(names.size() - 1, 12);
    EXPECT_EQ(ids.size() - 1, 12);
    EXPECT_EQ(folders.size() - 1, 12);
    EXPECT_EQ(names[9], QStringLiteral("kept"));
    EXPECT_EQ(names.mid(10), QStringList({"Apple, raw", "banana, raw", "Pear, raw"}));
    EXPECT_EQ(ids.mid(10), QStringList({"300:7", "300:12", "300:50"}));
    EXPECT_EQ(folders.mid(10), QStringList({"", "", ""}));
}

TEST_F(KvsLookupsTest, NamesAreFoundWithoutRegardToCase)
{
    ASSERT_TRUE(WriteFoods(PathOf(QStringLiteral("five")), false, 300, 5, FiveFoods));
    kvsdrv drv;
    drv.Init(PathOf(QStringLiteral("five")), false);
    EXPECT_EQ(drv.foodid(QStringLiteral("Apple, raw")), QStringLiteral("7"));
    EXPECT_TRUE(drv.FoodExists(QStringLiteral("apple, RAW")));
    EXPECT_EQ(drv.FoodName(7), QStringLiteral("Apple, raw"));
    EXPECT_TRUE(drv.Exists(7));
    EXPECT_EQ(drv.FoodName(8), QString());
    EXPECT_FALSE(drv.Exists(8));
    EXPECT_EQ(drv.foodid(QStringLiteral("Cherry")), QString());
}

TEST_F(KvsLookupsTest, AnAbsentNameIsNotFoundInAnEmptyOrALargeFile)
{
    const struct {
        const char* title;
        int32_t count;
    } cases[] = {{"none", 0}, {"many", 40000}};
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteFoods(PathOf(QLatin1String(c.title)), true, 300, c.count, [](kvsdrv& d, int32_t i) {
            PutFood(d, i, QStringLiteral("Food %1").arg(i, 5, 10, QLatin1Char('0')), i * 2);
        }));
        kvsdrv drv;
        drv.Init(PathOf(QLatin1String(c.title)), true);
        EXPECT_EQ(drv.Count(), c.count);
        int32_t position = -5;
        bool found = true;
        drv.FindByName(QStringLiteral("Food 12345x"), position, found);
        EXPECT_FALSE(found) << c.title;
        EXPECT_FALSE(drv.FoodExists(QStringLiteral("Absent"))) << c.title;
        EXPECT_EQ(drv.foodid(QStringLiteral("Absent")), QString()) << c.title;
        EXPECT_FALSE(drv.Exists(3)) << c.title << ": ids are even";
        if (c.count > 0) {
            EXPECT_EQ(drv.foodid(QStringLiteral("food 39999")), QStringLiteral("79998"));
            EXPECT_EQ(drv.FoodName(24690), QStringLiteral("Food 12345"));
        }
    }
}

TEST_F(KvsLookupsTest, NamesCompareWithoutRegardToCase)
{
    const struct {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"apple", "APPLE", 0},   {"a", "B", -1},          {"abc", "abcd", -1},
        {"co-op", "coffee", -1}, {"Zucchini", "apple", 1}, {"_cup", "cup", -1},
    };
    for (const auto& c : cases) {
        const int order = KvsFormat::CompareNames(QString::fromUtf8(c.a), QString::fromUtf8(c.b));
        EXPECT_EQ((order > 0) - (order < 0), c.order) << c.a << " / " << c.b;
    }
    EXPECT_EQ(KvsFormat::CompareNames(QStringLiteral("\u00c9clair"), QStringLiteral("\u00e9CLAIR")), 0);
}

// A file whose name index is sorted in another order than ours (an older
// writer's collation) is searched correctly all the same.
TEST_F(KvsLookupsTest, AnIndexSortedInAnotherOrderIsRebuiltOnLoad)
{
    kvsdrv build;
    NewDriver(build, false);
    build.Alloc(4);
    PutFood(build, 0, QStringLiteral("co-op bread"), 1);
    PutFood(build, 1, QStringLiteral("coffee"), 2);
    PutFood(build, 2, QStringLiteral("Cola"), 3);
    PutFood(build, 3, QStringLiteral("cocoa"), 4);
    ASSERT_TRUE(build.WriteFile(PathOf(QStringLiteral("order"))));
    QByteArray bytes = ReadAll(PathOf(QStringLiteral("order")));
    // The name index (after the id index of five Integers) reversed.
    const qsizetype nameIndex = 108 + 10;
    QByteArray reversed;
    for (int k = 3; k >= 0; --k)
        reversed += bytes.mid(nameIndex + 2 * k, 2);
    bytes.replace(nameIndex, 8, reversed);
    WriteAll(PathOf(QStringLiteral("order")), bytes);

    kvsdrv drv;
    drv.Init(PathOf(QStringLiteral("order")), true);
    for (const char* name : {"co-op bread", "coffee", "Cola", "cocoa"})
        EXPECT_TRUE(drv.FoodExists(QLatin1String(name))) << name;
}

// The middle of a range rounds halves to even: with 4 foods the first probe
// is entry 2 (1.5 rounds to 2), with 6 foods entry 2 (2.5 rounds to 2). A
// name between the second and third foods is then last compared with entry 1.
TEST_F(KvsLookupsTest, TheMiddleOfARangeRoundsHalvesToEven)
{
    for (int32_t count : {4, 6}) {
        kvsdrv drv;
        NewDriver(drv, false);
        drv.Alloc(count);
        for (int32_t i = 0; i < count; ++i)
            PutFood(drv, i, QStringLiteral("Food %1").arg(i), i);
        ASSERT_TRUE(drv.WriteFile(PathOf(QStringLiteral("probe"))));
        int32_t position = -1;
        bool found = true;
        drv.FindByName(QStringLiteral("Food 1x"), position, found);
        EXPECT_FALSE(found) << count;
        EXPECT_EQ(position, 1) << count;
    }
}

TEST_F(KvsLookupsTest, MeasuresMatchExactlyThenWithAnUnderscoreThenByALongPrefix)
{
    const QString longName = QStringLiteral("slice of a very large loaf of bread baked at home, thick");
    const QString fifty = longName.left(50);
    ASSERT_TRUE(WriteFoods(PathOf(QStringLiteral("six")), false, 300, 3, [&](kvsdrv& d, int32_t i) {
        PutFood(d, i, QStringLiteral("Food %1").arg(i), i + 1);
        if (i == 0)
            PutMeasures(d, i, {"cup", "_slice", "tablespoon"}, {250.0f, 30.0f, 15.0f});
        if (i == 1)
            PutMeasures(d, i, {"g", longName}, {1.0f, 40.0f});
        if (i == 2)
            PutMeasures(d, i, {longName, longName + QStringLiteral(" and more")}, {40.0f, 50.0f});
    }));
    ASSERT_TRUE(WriteFoods(PathOf(QStringLiteral("seven")), true, 301, 1, [](kvsdrv& d, int32_t i) {
        PutFood(d, i, QStringLiteral("Food"), 1);
        PutMeasures(d, i, {"_cup", "mug"}, {250.0f, 300.0f});
    }));
    kvsdrv six;
    six.Init(PathOf(QStringLiteral("six")), true);
    kvsdrv seven;
    seven.Init(PathOf(QStringLiteral("seven")), true);
    int32_t p0 = -1, p1 = -1, p2 = -1, p7 = -1;
    bool found = false;
    six.FindByID(1, p0, found);
    six.FindByID(2, p1, found);
    six.FindByID(3, p2, found);
    seven.FindByID(1, p7, found);
    const struct {
        const char* name;
        const kvsdrv& drv;
        int32_t position;
        QString measure;
        int16_t expected;
    } cases[] = {
        {"exact, other case", six, p0, QStringLiteral("CUP"), 1},
        {"underscore pass", six, p0, QStringLiteral("slice"), 2},
        {"no prefix pass for short texts", six, p0, QStringLiteral("table"), -1},
        {"version 7 underscore pass", seven, p7, QStringLiteral("cup"), 0},
        {"version 7 exact", seven, p7, QStringLiteral("mug"), 1},
        {"50 characters begin one name", six, p1, fifty, 2},
        {"50 characters begin two names", six, p2, fifty, -1},
        {"45 characters get no prefix pass", six, p1, longName.left(45), -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.drv.MeasureIndexOf(c.position, c.measure), c.expected) << c.name;
    EXPECT_EQ(six.MeasureFactorAt(p0, 2), 30.0f);
    EXPECT_EQ(six.MeasureFactorAt(p0, 4), -32.0f) << "no weight beyond the food's measures";
    EXPECT_EQ(seven.MeasureFactorAt(p7, 1), 300.0f);
}

TEST_F(KvsLookupsTest, GetMeasInfoListsTheMeasuresOfAFood)
{
    ASSERT_TRUE(WriteFoods(PathOf(QStringLiteral("six")), false, 300, 2, [](kvsdrv& d, int32_t i) {
        PutFood(d, i, QStringLiteral("Food %1").arg(i), i + 1);
        if (i == 0) {
            PutMeasures(d, i, {"cup", "slice", "tablespoon"}, {250.0f, 30.0f, 15.0f});
            FoodRecordV6& rec = d.Contents().recsV6[0];
            rec.DefMeas = QStringLiteral("cup");
            rec.IsLiquid = -1;
            rec.servewt = 200.0f;
            rec.VolumeML = 100.0f;
            rec.VolumeG = 103.0f;
        } else {
            PutMeasures(d, i, {"cup", ""}, {250.0f, 30.0f});
        }
    }));
    ASSERT_TRUE(WriteFoods(PathOf(QStringLiteral("seven")), true, 301, 1, [](kvsdrv& d, int32_t i) {
        PutFood(d, i, QStringLiteral("Food"), 1);
        PutMeasures(d, i, {"cup", "mug"}, {250.0f, 300.0f});
        d.Contents().recsV7[0].servewt = -32.0f;
        d.Contents().recsV7[0].VolumeML = -32.0f;
    }));
    kvsdrv six;
    six.Init(PathOf(QStringLiteral("six")), false);
    kvsdrv seven;
    seven.Init(PathOf(QStringLiteral("seven")), false);

    QStringList names;
    QVector<float> weights;
    bool isserve = false, isvolume = false, liquid = false;
    QString defMeas;
    float ml = 0, g = 0, edible = 0;
    six.GetMeasInfo(QStringLiteral("1"), names, weights, isserve, isvolume, liquid, defMeas, ml, g, edible);
    EXPECT_EQ(names, QStringList({"", "cup", "slice", "tablespoon"}));
    EXPECT_EQ(weights, QVector<float>({0.0f, 250.0f, 30.0f, 15.0f}));
    EXPECT_TRUE(isserve);
    EXPECT_TRUE(isvolume);
    EXPECT_TRUE(liquid);
    EXPECT_EQ(defMeas, QStringLiteral("cup"));
    EXPECT_EQ(ml, 100.0f);
    EXPECT_EQ(g, 103.0f);
    EXPECT_EQ(edible, -32.0f);

    seven.GetMeasInfo(QStringLiteral("1-2"), names, weights, isserve, isvolume, liquid, defMeas, ml, g, edible);
    EXPECT_EQ(names, QStringList({"", "cup", "mug"}));
    EXPECT_EQ(weights, QVector<float>({0.0f, 250.0f, 300.0f}));
    EXPECT_FALSE(isserve);
    EXPECT_FALSE(isvolume);

    // An unknown id, and a food with a measure without a name, give the
    // cleared values and leave the weights and numbers as passed.
    for (const char* id : {"77", "abc", "2"}) {
        weights = {9.0f};
        ml = 5.0f;
        isserve = isvolume = liquid = true;
        defMeas = QStringLiteral("x");
        six.GetMeasInfo(QLatin1String(id), names, weights, isserve, isvolume, liquid, defMeas, ml, g, edible);
        EXPECT_EQ(names, QStringList({""})) << id;
        EXPECT_EQ(weights, QVector<float>({9.0f})) << id;
        EXPECT_EQ(ml, 5.0f) << id;
        EXPECT_FALSE(isserve || isvolume || liquid) << id;
        EXPECT_EQ(defMeas, QString()) << id;
    }
}

TEST_F(KvsLookupsTest, FoodIdTextsReadTheNumberBeforeTheFirstDash)
{
    const struct {
        const char* text;
        int32_t id;
    } cases[] = {{"1234", 1234}, {"1234-2", 1234}, {" 12 ", 12}, {"abc", -1}, {"", -1},
                 {"99999999999", -1}, {"-5", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(kvsdrv::ParseFoodId(QLatin1String(c.text)), c.id) << c.text;
}

TEST_F(KvsLookupsTest, PerFoodValueHelpers)
{
    EXPECT_EQ(kvsdrv::ToValue(QVariant(12.5)), 12.5f);
    EXPECT_EQ(kvsdrv::ToValue(QVariant(-1)), -32.0f);
    EXPECT_EQ(kvsdrv::ToValue(QVariant(QStringLiteral("7"))), 7.0f);
    EXPECT_EQ(kvsdrv::ToValue(QVariant(QStringLiteral("cup"))), -32.0f);
    EXPECT_EQ(kvsdrv::ToValue(QVariant()), -32.0f);
    float number = 0;
    QString rest;
    kvsdrv::SplitLeadingNumber(QStringLiteral("2.5 cups"), number, rest);
    EXPECT_EQ(number, 2.5f);
    EXPECT_EQ(rest, QStringLiteral("cups"));
    kvsdrv::SplitLeadingNumber(QStringLiteral("cup"), number, rest);
    EXPECT_EQ(number, -32.0f);
    EXPECT_EQ(rest, QStringLiteral("cup"));
    for (int i = 0; i < 50; ++i) {
        EXPECT_GE(kvsdrv::NewDataSourceID(), 256);
        EXPECT_GE(kvsdrv::NewRandomLong(), 0);
    }
}

TEST_F(KvsLookupsTest, FoodArraysByPosition)
{
    ASSERT_TRUE(WriteFoods(PathOf(QStringLiteral("five")), false, 300, 5, FiveFoods));
    kvsdrv drv;
    drv.Init(PathOf(QStringLiteral("five")), false);
    EXPECT_EQ(drv.FoodNames(4), QStringLiteral("Also hidden"));
    EXPECT_EQ(drv.FoodIDs(1), 7);
    EXPECT_TRUE(drv.IsHidden1(2));
    EXPECT_FALSE(drv.IsHidden1(3));
    EXPECT_EQ(drv.FlagsUpperBound(), 5);
    EXPECT_EQ(TestSupport::ErrorOf([&] { drv.FoodIDs(-1); }), 9);
    QStringList list;
    drv.AppendKeysAndNames(list);
    EXPECT_EQ(list.mid(0, 4), QStringList({"300:99", "Also hidden", "300:7", "Apple, raw"}));
    EXPECT_EQ(list.size(), 10);
}

}  // namespace

namespace {

using namespace KvsTestFiles;

// Files of versions 4 and 5 keep a fixed value vector and untrimmed measure
// names; the driver still reads them.
TEST_F(KvsLookupsTest, Version5FilesKeepTheirValueVectorsAndMeasures)
{
    kvsdrv build;
    NewDriver(build, false);
    build.Alloc(2);
    KvsContents& c = build.Contents();
    c.signature.Version = 5;
    c.recsV5.assign(3, FoodRecordV5());
    PutFood(build, 0, QStringLiteral("Milk"), 1);
    PutFood(build, 1, QStringLiteral("Bread"), 2);
    c.recsV5[0].Nutrients[3] = 3.5f;
    c.recsV5[1].Nutrients[3] = 8.0f;
    c.recsV5[0].MeasNames = TaggedValue::FromTexts({QString(), QStringLiteral("cup "), QStringLiteral("glass")});
    c.recsV5[0].MeasFactors = TaggedValue::FromSingles({0.0f, 250.0f, 200.0f});
    c.recsV5[0].servewt = 250.0f;
    ASSERT_TRUE(build.WriteFile(PathOf(QStringLiteral("five"))));

    kvsdrv drv;
    drv.Init(PathOf(QStringLiteral("five")), false);
    EXPECT_EQ(drv.NutrientListing(3), QStringList({"Bread\t8", "Milk\t3.5"}));
    EXPECT_EQ(drv.NutrientListing(151), QStringList());
    int32_t milk = -1;
    bool found = false;
    drv.FindByID(1, milk, found);
    ASSERT_TRUE(found);
    EXPECT_EQ(drv.MeasureIndexOf(milk, QStringLiteral("GLASS")), 2);
    EXPECT_EQ(drv.MeasureIndexOf(milk, QStringLiteral("cup")), -1) << "stored names are not trimmed";
    EXPECT_EQ(drv.MeasureFactorAt(milk, 2), 200.0f);
    EXPECT_EQ(drv.ServeWeightAt(milk), 250.0f);
    QString code, statement, declaration;
    bool additive = true;
    drv.GetIListInfo(QStringLiteral("1"), declaration, additive, code, statement);
    EXPECT_FALSE(additive);
    EXPECT_EQ(drv.GetQuestions(QStringLiteral("1")), 0);

    kvsdrv six;
    NewDriver(six, false);
    six.Alloc(0);
    EXPECT_EQ(six.NutrientListing(3), QStringList());
}

TEST_F(KvsLookupsTest, RefreshReopensTheFileHeaderOnly)
{
    ASSERT_TRUE(WriteFoods(PathOf(QStringLiteral("five")), false, 300, 5, FiveFoods));
    kvsdrv drv;
    drv.Init(PathOf(QStringLiteral("five")), true);
    EXPECT_TRUE(drv.Loaded());
    drv.Refresh();
    EXPECT_FALSE(drv.Loaded());
    EXPECT_EQ(drv.Count(), 5);
    EXPECT_TRUE(drv.FoodExists(QStringLiteral("Pear, raw")));
}

}  // namespace
