// Retention factor profiles from the nutrient definitions database.

#include "FakeCatalogue.h"
#include "FoodDatabaseFixture.h"

#include "nutrition/RetentionFactorProfiles.h"

using namespace NutritionTest;

namespace {

class RetentionFactorProfilesTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
};

QString DefinitionsWithProfiles(const QString& rows)
{
    const QString path = CopyOfDefinitions();
    RawExec(path, rows);
    return path;
}

TEST_F(RetentionFactorProfilesTest, AnEmptyTableGivesNoProfiles)
{
    DefinitionsScope scope;  // the shipped tables have no rows
    RetentionFactorProfiles set;
    set.Init();
    EXPECT_EQ(set.Count(), 0);
    EXPECT_FALSE(set.Exists(-1));
    EXPECT_FALSE(set.Exists(7));
    EXPECT_EQ(FatalSignature([&] { set.items(0); }), QStringLiteral("A-NUT7623671-0"));
}

TEST_F(RetentionFactorProfilesTest, ProfilesLoadInDescriptionOrderWithTheirFactors)
{
    DefinitionsScope scope(DefinitionsWithProfiles(QStringLiteral(
        "INSERT INTO RetentionFactorProfiles VALUES (7, 'Vegetables, boiled', 'Vegetables', 'boiled');"
        "INSERT INTO RetentionFactorProfiles VALUES (3, 'Meat, roasted', 'Meat', 'roasted');"
        "INSERT INTO RetentionFactorProfiles VALUES (9, 'Vegetables, baked', 'Vegetables', 'baked');"
        "INSERT INTO RetentionFactors VALUES (7, 20, 50);"
        "INSERT INTO RetentionFactors VALUES (7, 14, NULL);"
        "INSERT INTO RetentionFactors VALUES (7, 15, 80.5);")));
    RetentionFactorProfiles set;
    set.Init();
    ASSERT_EQ(set.Count(), 3);
    EXPECT_EQ(set.items(0)->ID(), 3);
    EXPECT_EQ(set.items(1)->name(), QStringLiteral("Vegetables, baked"));
    EXPECT_EQ(set.items(2)->ID(), 7);
    ASSERT_TRUE(set.Exists(7));
    const RetentionFactorProfileRef boiled = set.Item(7);
    EXPECT_EQ(boiled->NamePart(), QStringLiteral("Vegetables"));
    EXPECT_EQ(boiled->ProcessPart(), QStringLiteral("boiled"));
    EXPECT_EQ(boiled->RetentionFactor(20), 50.0f);
    EXPECT_EQ(boiled->RetentionFactor(14), -32.0f);  // a Null factor
    EXPECT_EQ(boiled->RetentionFactors()->Count(), 2);
    EXPECT_EQ(boiled->RetentionFactors()->Key(1), QStringLiteral("15"));
    EXPECT_EQ(set.Item(9)->RetentionFactors()->Count(), 0);
    EXPECT_THROW(set.Item(8), KvError);
    EXPECT_FALSE(set.Exists(8));

    // A reload gives the same set; profiles handed out stay valid.
    set.Init();
    EXPECT_EQ(set.items(2)->ID(), 7);
    EXPECT_EQ(boiled->RetentionFactor(15), 80.5f);
}

TEST_F(RetentionFactorProfilesTest, ABadRowStopsTheLoadAndLeavesTheSetEmpty)
{
    struct Case {
        const char* name;
        const char* rows;
    };
    const Case cases[] = {
        {"a factor of an unknown profile",
         "INSERT INTO RetentionFactorProfiles VALUES (1, 'a', 'a', 'a'); INSERT INTO RetentionFactors VALUES (2, 20, 50)"},
        {"two factors for one nutrient",
         "INSERT INTO RetentionFactorProfiles VALUES (1, 'a', 'a', 'a'); INSERT INTO RetentionFactors VALUES (1, 20, 50);"
         "INSERT INTO RetentionFactors VALUES (1, 20, 60)"},
        {"two profiles with one code",
         "INSERT INTO RetentionFactorProfiles VALUES (1, 'a', 'a', 'a'); INSERT INTO RetentionFactorProfiles VALUES (1, 'b', 'b', 'b')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DefinitionsScope scope(DefinitionsWithProfiles(QLatin1String(c.rows)));
        RetentionFactorProfiles set;
        EXPECT_THROW(set.Init(), KvError);
        EXPECT_EQ(set.Count(), 0);
    }
}

TEST(RetentionFactorProfile, AddingASecondFactorForANutrientFails)
{
    RetentionFactorProfile profile(1, QStringLiteral("x"), QString(), QString());
    profile.AddRetentionFactor(-1, 90);
    EXPECT_EQ(profile.RetentionFactors()->Key(0), QStringLiteral("-1"));
    EXPECT_THROW(profile.AddRetentionFactor(-1, 80), KvError);
    profile.ClearRetentionFactors();
    EXPECT_EQ(profile.RetentionFactor(-1), -32.0f);
}

}  // namespace
