// Household measures of a food database: loaded from the definitions, enabled
// by the database, found by name, saved back.

#include "FakeCatalogue.h"
#include "FoodDatabaseFixture.h"

#include "nutrition/CalcFunctions.h"
#include "nutrition/Measures.h"

using namespace NutritionTest;

namespace {

class MeasuresTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }

    // A food database whose EnabledMeasures enables these ids.
    static QString FoodDatabaseWith(std::initializer_list<const char*> enabled)
    {
        const QString path = NewFoodDatabaseFile();
        // The id is stored as text and -1 stands for true in the Enabled column. An empty list
        // leaves the table without rows, which one test relies on.
        for (const char* id : enabled)
            RawExec(path, QStringLiteral("INSERT INTO EnabledMeasures VALUES ('%1', -1)").arg(QLatin1String(id)));
        return path;
    }

    // Loads the measures and closes the database before returning them by value, so the tests read
    // names and sizes with no database open. The definitions scope must be in place before Init
    // and lasts until the return.
    static Measures Loaded(const QString& foodPath, const QString& definitions = kDefinitionsPath, int version = 4)
    {
        DefinitionsScope scope(definitions);
        auto db = DAODBEngine::OpenDatabase(foodPath, false, false, false, true, true);
        TestFoodDatabase food(db, version);
        Measures measures;
        measures.Init(food);
        db->CloseDB();
        return measures;
    }
};

TEST_F(MeasuresTest, FindIgnoresCaseAndGivesTheMeasuresSize)
{
    // "abc" is not the id of a measure; loading must get past it and still enable cup.
    const Measures m = Loaded(FoodDatabaseWith({"1", "5", "abc"}));
    const int16_t cup = m.Find(QStringLiteral("CUP"));
    // Positions start at 1 and Find gives -1 for an unknown name, so a value above 0 means the
    // measure was found.
    ASSERT_GT(cup, 0);
    EXPECT_EQ(m.name(cup), QStringLiteral("cup"));
    EXPECT_EQ(m.Find(QStringLiteral("cup")), cup);
    EXPECT_EQ(m.convfactor(cup), 250.0f);
    EXPECT_TRUE(m.isvolume(cup));
    EXPECT_TRUE(m.isenabled(cup));
    // A measure that is not enabled is still loaded and found by name; only its flag differs.
    EXPECT_FALSE(m.isenabled(m.Find(QStringLiteral("tsp"))));
    EXPECT_EQ(m.Find(QStringLiteral("bucket")), -1);
    EXPECT_EQ(m.FullName(cup), QStringLiteral("cup (250 ml)"));
    // The weight comes from the full name and a density: 250 ml * 1.03 = 257.5.
    EXPECT_FLOAT_EQ(CalcFunctions::MeasureWeight(QStringLiteral("cup (250 ml)"), 1.03f), 257.5f);
}

// While enabled, the measure goes by its alternative name, keeps "tb" as basename and is found by
// either at the same position. While not enabled, the alternative name is unknown and "tb" is its
// name.
TEST_F(MeasuresTest, AnEnabledMeasureIsListedUnderItsUniqueAlternativeName)
{
    // "tb" (16) has the alternative name "tbsp".
    const Measures enabled = Loaded(FoodDatabaseWith({"16"}));
    const int16_t tb = enabled.Find(QStringLiteral("tbsp"));
    ASSERT_GT(tb, 0);
    EXPECT_EQ(enabled.name(tb), QStringLiteral("tbsp"));
    EXPECT_EQ(enabled.basename(tb), QStringLiteral("tb"));
    EXPECT_EQ(enabled.Find(QStringLiteral("tb")), tb);

    const Measures disabled = Loaded(FoodDatabaseWith({"1"}));
    EXPECT_EQ(disabled.Find(QStringLiteral("tbsp")), -1);
    EXPECT_EQ(disabled.name(disabled.Find(QStringLiteral("tb"))), QStringLiteral("tb"));
}

TEST_F(MeasuresTest, TwoMeasuresWantingOneNameKeepTheirOwn)
{
    // The edits go into a copy, so the definitions used by other tests keep their alternative
    // names.
    const QString definitions = CopyOfDefinitions();
    // Measures 16 and 18 both claim "spoon", so neither gets it and both go by their own names.
    RawExec(definitions, QStringLiteral("UPDATE Measures SET altname='spoon' WHERE measureid IN (16, 18);"
                                        "UPDATE Measures SET altname='g' WHERE measureid=10;"
                                        "INSERT INTO Measures (measureid, Name, ConvFactor, isvolume, IsWeight, Enabled, SeqNo) "
                                        "VALUES (150, 'study cup', 300, -1, 0, -1, 99)"));
    const Measures m = Loaded(FoodDatabaseWith({"16", "18", "10", "5"}), definitions);
    EXPECT_EQ(m.Find(QStringLiteral("spoon")), -1);
    EXPECT_EQ(m.name(m.Find(QStringLiteral("tb"))), QStringLiteral("tb"));
    EXPECT_EQ(m.name(m.Find(QStringLiteral("tsp"))), QStringLiteral("tsp"));
    // kg's alternative name is gram's own name: neither is found by it.
    EXPECT_EQ(m.Find(QStringLiteral("g")), -1);
    EXPECT_NE(m.Find(QStringLiteral("kg")), -1);
    // Study measures (ids from 100) stay out of an ordinary database.
    EXPECT_EQ(m.Find(QStringLiteral("study cup")), -1);
}

// With no rows in EnabledMeasures, the enabled rows of the database's own Measures table are
// matched to the definitions by name. g, tb and cup give the ids 5, 16 and 1, while pinch adds
// none.
TEST_F(MeasuresTest, AnEmptyEnabledSetIsTakenFromTheOldMeasuresTable)
{
    const QString path = FoodDatabaseWith({});
    RawExec(path, QStringLiteral("CREATE TABLE Measures (Name TEXT(30), ConvFactor SINGLE, isvolume BIT, IsWeight BIT, "
                                 "Enabled BIT, SeqNo LONG);"
                                 "INSERT INTO Measures VALUES ('g', 1, 0, -1, -1, 1);"
                                 "INSERT INTO Measures VALUES ('tb', 15, -1, 0, -1, 2);"
                                 "INSERT INTO Measures VALUES ('cup', 250, -1, 0, -1, 3);"
                                 "INSERT INTO Measures VALUES ('pinch', 0.3, -1, 0, -1, 4)"));
    const Measures m = Loaded(path);
    std::vector<int32_t> enabled;
    for (int16_t i = 1; i <= m.Count(); ++i)
        if (m.isenabled(i))
            enabled.push_back(m.MeasureId(i));
    // Sorting keeps the check independent of the order in which the measures are listed.
    std::sort(enabled.begin(), enabled.end());
    EXPECT_EQ(enabled, (std::vector<int32_t>{1, 5, 16}));
}

// Disabled measures are written too, so the row count equals Count(), and the row for cup that was
// there before is not left as a duplicate. Only ml, id 13, is enabled afterwards.
TEST_F(MeasuresTest, SaveChangesWritesOneRowPerMeasure)
{
    const QString path = FoodDatabaseWith({"1"});
    DefinitionsScope scope;
    auto db = DAODBEngine::OpenDatabase(path, false, false, false, true, true);
    TestFoodDatabase food(db);
    Measures m;
    m.Init(food);
    m.SetIsenabled(m.Find(QStringLiteral("cup")), false);
    m.SetIsenabled(m.Find(QStringLiteral("ml")), true);
    m.SaveChanges(food);
    // The database is closed before the file is read back by separate queries and loaded again.
    db->CloseDB();
    EXPECT_EQ(RawScalar(path, QStringLiteral("SELECT COUNT(*) FROM EnabledMeasures")).toInt(), m.Count());
    EXPECT_EQ(RawScalar(path, QStringLiteral("SELECT group_concat(Measure) FROM EnabledMeasures WHERE Enabled")),
              QStringLiteral("13"));
    const Measures again = Loaded(path);
    EXPECT_TRUE(again.isenabled(again.Find(QStringLiteral("ml"))));
    EXPECT_FALSE(again.isenabled(again.Find(QStringLiteral("cup"))));
}

// With version 3 the measures come from the food database alone. The row with Enabled 0 is left
// out, so Count is 1, and the full name is the bare name without a size in brackets.
TEST_F(MeasuresTest, AnOldFormatDatabaseUsesItsOwnTableAndCannotSave)
{
    const QString path = NewFoodDatabaseFile();
    RawExec(path, QStringLiteral("CREATE TABLE Measures (Name TEXT(30), ConvFactor SINGLE, isvolume BIT, IsWeight BIT, "
                                 "Enabled BIT, SeqNo LONG);"
                                 "INSERT INTO Measures VALUES ('mug', 300, -1, 0, -1, 1);"
                                 "INSERT INTO Measures VALUES ('off', 1, -1, 0, 0, 2)"));
    auto db = DAODBEngine::OpenDatabase(path, false, false, false, true, true);
    TestFoodDatabase food(db, 3);
    Measures m;
    m.Init(food);
    EXPECT_EQ(m.Count(), 1);
    EXPECT_TRUE(m.isenabled(1));
    EXPECT_EQ(m.FullName(1), QStringLiteral("mug"));
    EXPECT_EQ(FatalSignature([&] { m.SaveChanges(food); }), QStringLiteral("A-MEAS98283983"));
    db->CloseDB();
}

// The two failures differ in kind: Find on measures that were not initialised ends in a fatal
// error with its own signature, while a position out of range throws a KvError that a caller can
// catch.
TEST_F(MeasuresTest, FindBeforeInitAndPositionsOutOfRangeFail)
{
    const Measures m;
    EXPECT_EQ(FatalSignature([&] { m.Find(QStringLiteral("cup")); }), QStringLiteral("A-MS9283823"));
    EXPECT_THROW(m.name(1), KvError);
}

}  // namespace
