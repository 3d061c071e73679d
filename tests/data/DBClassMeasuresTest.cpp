// Measure lists of foods: a food's own measure data and the measure
// picker's ordered list.

#include "FakeStoredDocuments.h"
#include "FoodListsTest.h"

#include "core/Switches.h"
#include "core/WER.h"
#include "nutrition/Measures.h"

namespace {

// Checks the measure data GetMeasures reads for one food and the ordered list GetMeasureList
// builds from it and the household catalogue. Food puts a document with chosen properties into the
// fake document store, List asks db for the names and weights, and the expected order is put
// together from the same catalogue by Household. Names and weights are parallel lists whose entry
// 0 is blank, so real measures start at 1. Recall mode and the list of database controls are
// global, and the fixture or the FakeControl objects put them back.
constexpr float kNone = -32.0f;

// Builds the nested list in which a document stores its measures. Both inner lists get a filler at
// index 0: slice and whole with 30 and 150 become "", slice, whole and 0, 30, 150. The function
// walks names, so grams needs at least as many entries.
QVariant MeasuresValue(const QStringList& names, const QVector<float>& grams)
{
    QVariantList n{QString()};
    QVariantList g{0.0f};
    for (qsizetype i = 0; i < names.size(); ++i) {
        n.append(names[i]);
        g.append(grams[i]);
    }
    return QVariantList{1, n, g, QVariantList()};
}

// A control that registers itself for as long as it lives. The global list holds the bare pointer,
// so the destructor must take it out again, or lookups by path would reach a destroyed object.
class FakeControl : public DatabaseControlEntry
{
public:
    explicit FakeControl(QString path) : m_path(std::move(path)) { DatabaseControls::Add(this); }
    ~FakeControl() override { DatabaseControls::Remove(this); }
    QString databasepath() const override { return m_path; }

private:
    QString m_path;
};

class DBClassMeasuresTest : public FoodListsTest
{
protected:
    void SetUp() override
    {
        FoodListsTest::SetUp();
        path = Copy(4, AddFoods);
        // The copy and the data source are both written before OpenDB2, so that the database finds
        // its source when it opens.
        WriteSource(path, 300, {QStringLiteral("Kiwi")});
        ASSERT_TRUE(db.OpenDB2(path));
        // This is the catalogue db itself uses, not a private one: flags set through household
        // change what GetMeasureList returns. Its positions run from 1 to Count() inclusive.
        household = db.Measures();
        for (int16_t i = 1; i <= household->Count(); ++i)
            household->SetIsenabled(i, true);
        // One weight and one volume measure not enabled for the database.
        household->SetIsenabled(household->Find(QStringLiteral("kg")), false);
        // With kg and l switched off, lists of enabled measures differ from lists of all measures
        // in both kinds, so a test can tell which of the two was used.
        household->SetIsenabled(household->Find(QStringLiteral("l")), false);
    }
    void TearDown() override
    {
        // The mode is global and outlives the fixture; left on, it would change the lists of every
        // later test.
        SetIs24HourRecallMode(false);
        FoodListsTest::TearDown();
    }

    // Document 100 as a food with its own measures.
    void Food(bool liquid, bool volume, const QString& defaultMeasure = QStringLiteral("slice"))
    {
        // Document 100 is the key "100" in the tests. Without a volume both VolumeML and VolumeG
        // are Null rather than 0, which is how a food is shown to have none.
        docs.values[100] = {{QStringLiteral("DefaultMeasure"), defaultMeasure},
                            {QStringLiteral("IsLiquid"), liquid},
                            {QStringLiteral("ServeValue"), 120.0f},
                            {QStringLiteral("Measures"),
                             MeasuresValue({QStringLiteral("slice"), QStringLiteral("whole")}, {30.0f, 150.0f})},
                            {QStringLiteral("VolumeML"), volume ? QVariant(100.0f) : QVariant()},
                            {QStringLiteral("VolumeG"), volume ? QVariant(103.0f) : QVariant()},
                            {QStringLiteral("EdiblePortion"), 0.9f}};
    }
    // The household measures of one kind in the catalogue's order.
    QStringList Household(bool volumes, bool enabledOnly) const
    {
        QStringList names;
        for (int16_t i = 1; i <= household->Count(); ++i) {
            const bool kind = volumes ? household->isvolume(i) : household->IsWeight(i);
            if (kind && (!enabledOnly || household->isenabled(i)))
                names.append(household->name(i));
        }
        return names;
    }
    QStringList List(const QString& key, bool own, bool percents, bool ownFirst, QVector<float>* grams = nullptr)
    {
        QStringList names;
        QVector<float> weights;
        db.GetMeasureList(key, names, weights, own, percents, ownFirst);
        if (grams)
            *grams = weights;
        return names;
    }

    FakeStoredDocuments docs;
    QString path;
    std::shared_ptr<Measures> household;
};

TEST_F(DBClassMeasuresTest, AFoodsOwnMeasureDataComesFromItsDocument)
{
    Food(true, true);
    QStringList names;
    QVector<float> grams;
    float ml = 0, g = 0, edible = 0;
    QString defaultMeasure;
    bool liquid = false;
    db.GetMeasures(QStringLiteral("100"), names, grams, ml, g, defaultMeasure, edible, liquid);
    EXPECT_EQ(names, (QStringList{QString(), QStringLiteral("slice"), QStringLiteral("whole")}));
    EXPECT_EQ(grams, (QVector<float>{0.0f, 30.0f, 150.0f}));
    EXPECT_EQ(ml, 100.0f);
    EXPECT_EQ(g, 103.0f);
    EXPECT_EQ(defaultMeasure, QStringLiteral("slice"));
    EXPECT_FLOAT_EQ(edible, 0.9f);
    EXPECT_TRUE(liquid);

    // A value no document supplies, to show whether the call writes to ml. For an unknown document
    // the old names are cleared down to the blank entry, but ml stays 7.
    ml = 7;
    db.GetMeasures(QStringLiteral("99999"), names, grams, ml, g, defaultMeasure, edible, liquid);
    EXPECT_EQ(names, QStringList{QString()}) << "no such document";
    EXPECT_EQ(ml, 7.0f) << "left as it was";
}

TEST_F(DBClassMeasuresTest, HouseholdMeasuresFollowTheFoodsVolumeAndLiquidity)
{
    const QStringList weights = Household(false, true);
    const QStringList volumes = Household(true, true);
    struct Case {
        const char* why;
        bool liquid;
        bool volume;
        QStringList expected;
    };
    const Case cases[] = {
        {"a liquid with a volume: volumes first", true, true, volumes + weights},
        {"a non-liquid with a volume: weights first", false, true, weights + volumes},
        {"no volume: weights only", false, false, weights},
        {"a liquid without a volume: weights only", true, false, weights},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // This default matches no measure, so nothing is moved to the front and the plain order of
        // the groups shows.
        Food(c.liquid, c.volume, QStringLiteral("none of them"));
        EXPECT_EQ(List(QStringLiteral("100"), false, false, false), QStringList{QString()} + c.expected);
    }
}

TEST_F(DBClassMeasuresTest, TheFoodsOwnMeasuresAndServeGoFirstOrLastAndTheDefaultLeads)
{
    Food(false, false, QStringLiteral("whole"));
    const QStringList weights = Household(false, true);
    QVector<float> grams;
    // The food's own block is Serve, slice, whole. As the default, whole is taken out and put at
    // position 1, which leaves Serve and slice behind it, then the weights and the percent sign.
    EXPECT_EQ(List(QStringLiteral("100"), true, true, true, &grams),
              QStringList({QString(), QStringLiteral("whole"), QStringLiteral("Serve"), QStringLiteral("slice")}) +
                  weights + QStringList{QStringLiteral("%")});
    // The weight has to move together with its name. Had only the name moved, position 1 would
    // still hold the weight of the entry that stood there before.
    EXPECT_EQ(grams[1], 150.0f);
    EXPECT_EQ(grams[2], kNone) << "Serve carries no weight";
    EXPECT_EQ(grams.last(), kNone);
    // With ownFirst off the block follows the weights, but the default still leads the whole list;
    // with percents off the percent sign is missing.
    EXPECT_EQ(List(QStringLiteral("100"), true, false, false),
              QStringList({QString(), QStringLiteral("whole")}) + weights +
                  QStringList({QStringLiteral("Serve"), QStringLiteral("slice")}));
    EXPECT_EQ(List(QStringLiteral("100"), false, true, false),
              QStringList{QString()} + weights + QStringList{QStringLiteral("%")})
        << "without the food's own measures";
}

TEST_F(DBClassMeasuresTest, ADefaultEqualToAHouseholdMeasureInAnyCaseMovesItFirst)
{
    const QString gram = household->name(household->Find(QStringLiteral("g")));
    Food(false, false, gram.toUpper());
    const QStringList names = List(QStringLiteral("100"), false, true, false);
    // The entry keeps the catalogue's spelling and not the upper-case one of the document. The
    // count of 1 shows that it was moved, not added a second time.
    EXPECT_EQ(names.value(1), gram);
    EXPECT_EQ(names.count(gram), 1);
}

TEST_F(DBClassMeasuresTest, AnEmptyKeyListsEveryWeightMeasureThenPercent)
{
    const QStringList every = Household(false, false);
    ASSERT_TRUE(every.contains(household->name(household->Find(QStringLiteral("kg")))));
    ASSERT_FALSE(household->isenabled(household->Find(QStringLiteral("kg"))));
    // Without a food the arguments have no say: own measures are asked for and percent is not, yet
    // the list has no own measures and ends in percent. Disabled weights such as kg are included.
    EXPECT_EQ(List(QString(), true, false, true), QStringList{QString()} + every + QStringList{QStringLiteral("%")});
}

TEST_F(DBClassMeasuresTest, RecallModeUpperCasesTheFoodsNamesLeavesOutServeAndEndsWithPercent)
{
    SetIs24HourRecallMode(true);
    Food(false, true, QStringLiteral("whole"));
    QStringList enabled;
    for (int16_t i = 1; i <= household->Count(); ++i)
        if (household->isenabled(i) && !household->name(i).isEmpty())
            enabled.append(household->name(i));
    // Recall mode takes weights and volumes together in catalogue order, whether or not the food
    // is liquid, and adds percent although percents is false. The default is still found and
    // leads, now as WHOLE.
    EXPECT_EQ(List(QStringLiteral("100"), true, false, true),
              QStringList({QString(), QStringLiteral("WHOLE"), QStringLiteral("SLICE")}) + enabled +
                  QStringList{QStringLiteral("%")});
    // Here an empty key gives the enabled measures of both kinds, unlike outside recall mode,
    // where it gives every weight.
    EXPECT_EQ(List(QString(), true, false, true), QStringList{QString()} + enabled + QStringList{QStringLiteral("%")});
}

TEST_F(DBClassMeasuresTest, DataSourceFoodsAreAskedOfTheServer)
{
    QStringList names;
    QVector<float> grams;
    float ml = 0, g = 0, edible = 0;
    QString defaultMeasure;
    // Starts as true so that the check below can tell a value written by the call from one left
    // alone.
    bool liquid = true;
    db.GetMeasures(QStringLiteral("300:1"), names, grams, ml, g, defaultMeasure, edible, liquid);
    EXPECT_FALSE(liquid);
    EXPECT_TRUE(docs.controls.isEmpty()) << "no document opened";
}

TEST_F(DBClassMeasuresTest, DocumentsAreBoundThroughTheControlOfThisDatabasesPath)
{
    Food(false, false);
    {
        // Registered ahead of the matching control, so that simply taking the first entry of the
        // list would fail the test.
        FakeControl other(QStringLiteral("/elsewhere/Other.kvb"));
        FakeControl mine(path);
        List(QStringLiteral("100"), true, false, true);
        ASSERT_EQ(docs.controls.size(), 1);
        EXPECT_EQ(docs.controls[0], &mine);
        EXPECT_EQ(db.FindDatabaseControl(), &mine);
    }
    EXPECT_EQ(db.FindDatabaseControl(), nullptr) << "the controls went";
}

TEST_F(DBClassMeasuresTest, TheListOfControlsReusesEmptyEntries)
{
    // Held by pointer so that it can be destroyed while second is still registered, which leaves a
    // gap in front of a live entry.
    auto first = std::make_unique<FakeControl>(QStringLiteral("a"));
    FakeControl second(QStringLiteral("b"));
    const qsizetype firstAt = DatabaseControls::Entries().indexOf(first.get());
    const qsizetype size = DatabaseControls::Entries().size();
    first.reset();
    // Removal empties the entry instead of closing the gap, so the positions of the other controls
    // do not shift. The next control to register takes the gap, and the list does not grow.
    EXPECT_EQ(DatabaseControls::Entries().value(firstAt), nullptr) << "an empty entry";
    FakeControl third(QStringLiteral("c"));
    EXPECT_EQ(DatabaseControls::Entries().indexOf(&third), firstAt);
    EXPECT_EQ(DatabaseControls::Entries().size(), size);
}

TEST_F(DBClassMeasuresTest, InsertListItemInsertsAtAPositionOrAppends)
{
    QStringList list{QString(), QStringLiteral("a"), QStringLiteral("c")};
    int32_t position = 2;
    DBClass::InsertListItem(list, QStringLiteral("b"), position);
    EXPECT_EQ(list, (QStringList{QString(), "a", "b", "c"}));
    // Position 0 asks for appending, and the call writes back where the item went: four entries
    // were there, so the new one is at index 4. Position 2 above inserted before the entry at
    // index 2.
    position = 0;
    DBClass::InsertListItem(list, QStringLiteral("d"), position);
    EXPECT_EQ(list, (QStringList{QString(), "a", "b", "c", "d"}));
    EXPECT_EQ(position, 4);
}

}  // namespace
