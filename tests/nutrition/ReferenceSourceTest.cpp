// Reference values: the person's nutrient reference values, daily intakes,
// basal metabolic rate, energy expenditure and activity factors, on small
// reference files that show each rule, and on the file the program ships.

#include "FakeCatalogue.h"
#include "FoodDatabaseFixture.h"

#include "core/MessageService.h"
#include "nutrition/ReferenceSource.h"
#include "support/ScriptedMessages.h"

using namespace NutritionTest;

namespace {

// A reference file with the tables of the current layout and no rows.
QString NewReferenceFile(bool withDailyIntakes = true)
{
    const QString path = NewFilePath(QStringLiteral("reference"), QStringLiteral("KVX"));
    DAODBEngine::CreateDatabase(path);
    auto db = DAODBEngine::OpenDatabase(path, false, false, false, true, true);
    // The INSERTs in StandardReferenceFile name no columns, so the column order of these tables
    // has to stay in step with them.
    db->Execute(QStringLiteral("CREATE TABLE PhysicalActivityFactors (Id LONG, Name TEXT(50), MaleFactor SINGLE, "
                               "FemaleFactor SINGLE)"));
    // IsBMR separates two kinds of equation. With it set, A x kg + B is a basal rate in MJ that ee
    // multiplies by an activity factor; without it, the result is already the expenditure.
    db->Execute(QStringLiteral("CREATE TABLE EnergyRequirements (Gender TEXT(10), FromAge DOUBLE, ToAge DOUBLE, "
                               "A DOUBLE, B DOUBLE, C DOUBLE, IsBMR BIT)"));
    db->Execute(QStringLiteral("CREATE TABLE EnergyAdditions (Trimester1 SINGLE, Trimester2 SINGLE, "
                               "Trimester3 SINGLE, Lactating SINGLE)"));
    db->Execute(QStringLiteral("CREATE TABLE NutrientReferenceValues (NRVType LONG, Nutrient LONG, Category TEXT(30), "
                               "FromAge DOUBLE, ToAge DOUBLE, a DOUBLE, b DOUBLE, c DOUBLE)"));
    // Without this table Init raises a message but still loads the rest of the file.
    if (withDailyIntakes)
        db->Execute(QStringLiteral("CREATE TABLE DIValues (Nutrient LONG, [value] SINGLE)"));
    db->Execute(QStringLiteral("CREATE TABLE Activities (ActivityID LONG, Name TEXT(100), Description MEMO)"));
    db->Execute(QStringLiteral("CREATE TABLE ActivityLevels (ActivityID LONG, EnergyActivityFactorId LONG, "
                               "Gender TEXT(10), TimeSpent SINGLE)"));
    db->CloseDB();
    return path;
}

// The fixture every energy and reference case below is read against: the
// adult Schofield band for men and women, a direct equation for girls, the
// pregnancy additions, and reference rows that show each kind of equation.
QString StandardReferenceFile(bool withAdditions = true)
{
    const QString path = NewReferenceFile();
    // Bands of one category meet at an age, such as 30 for the male energy rows and 31 for iron,
    // which feeds the boundary cases. Nutrient 3 has two daily intakes, 22 has an equation of
    // zeros and 23 a negative coefficient. Changing a number here moves expected figures in
    // several tests.
    RawExec(path, QStringLiteral(
        "INSERT INTO PhysicalActivityFactors VALUES (1, 'Light', 1.55, 1.56);"
        "INSERT INTO PhysicalActivityFactors VALUES (2, 'Moderate', 1.78, 1.64);"
        "INSERT INTO EnergyRequirements VALUES ('Male', 18, 30, 0.063, 2.896, 0, -1);"
        "INSERT INTO EnergyRequirements VALUES ('Male', 30, 60, 0.048, 3.653, 0, -1);"
        "INSERT INTO EnergyRequirements VALUES ('Female', 18, 30, 0.062, 2.036, 0, -1);"
        "INSERT INTO EnergyRequirements VALUES ('Female', 10, 18, 0.1, 2.0, 0, 0);"
        "INSERT INTO NutrientReferenceValues VALUES (2, 24, 'Male', 19, 31, 0, 8, 0);"
        "INSERT INTO NutrientReferenceValues VALUES (2, 24, 'Male', 31, 51, 0, 9, 0);"
        "INSERT INTO NutrientReferenceValues VALUES (2, 24, 'Female', 19, 31, 0, 18, 0);"
        "INSERT INTO NutrientReferenceValues VALUES (2, 24, 'FemaleTrimester2', 19, 31, 0, 27, 0);"
        "INSERT INTO NutrientReferenceValues VALUES (1, 3, 'Male', 19, 31, 0.66, 0, 0);"
        "INSERT INTO NutrientReferenceValues VALUES (2, 14, 'Male', 19, 31, 0, 0.1, 0.12);"
        "INSERT INTO NutrientReferenceValues VALUES (2, 22, 'Male', 19, 31, 0, 0, 0);"
        "INSERT INTO NutrientReferenceValues VALUES (2, 23, 'Male', 19, 31, -1, 5, 0);"
        "INSERT INTO NutrientReferenceValues VALUES (2, 43, 'Male', 19, 31, 0, 400, 0);"
        "INSERT INTO DIValues VALUES (3, 50);"
        "INSERT INTO DIValues VALUES (3, 60);"
        "INSERT INTO DIValues VALUES (18, 2300);"));
    // Without this row the expenditure of a pregnant woman is unknown, while that of others can
    // still be worked out.
    if (withAdditions)
        RawExec(path, QStringLiteral("INSERT INTO EnergyAdditions VALUES (0, 1400, 1900, 2000)"));
    return path;
}

// Most tests build a small reference file, load it through Loaded and ask for single figures; the
// last two read the shipped file instead. A figure that cannot be given comes back as the number
// -32, not as an error. The same -32 passed to NRVValue as the last argument says that the
// expenditure is not known.
class ReferenceSourceTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }

    // Returns the source whether or not the file was accepted. A refused file shows in IsLoaded,
    // which a test has to ask for itself.
    static ReferenceSource Loaded(const QString& path)
    {
        ReferenceSource source;
        source.Init(path);
        return source;
    }
};

TEST_F(ReferenceSourceTest, BasalRateAndExpenditureOfTheSchofieldEquation)
{
    const ReferenceSource rs = Loaded(StandardReferenceFile());
    ASSERT_TRUE(rs.IsLoaded());
    // A = 0.063, B = 2.896, a man of 70 kg: (0.063 x 70 + 2.896) MJ.
    EXPECT_NEAR(rs.BMR(25, QStringLiteral("Male"), 70), 7306.0f, 0.01f);
    // Activity factor 1.6 given as a number, C = 0.
    EXPECT_NEAR(rs.ee(25, QStringLiteral("Male"), 70, 0, false, QStringLiteral("1.6")), 11690.0f, 1.0f);
    // Letter case matters neither in the sex nor in the factor name, and trimester and lactation
    // add nothing for a man: 7306 x 1.55 = 11324.3 kJ.
    EXPECT_NEAR(rs.ee(25, QStringLiteral("male"), 70, 2, true, QStringLiteral("light")), 7306.0f * 1.55f, 0.5f);
    // Without an activity factor the expenditure is unknown; the basal rate is not handed back in
    // its place.
    EXPECT_EQ(rs.ee(25, QStringLiteral("Male"), 70, 0, false, QString()), -32.0f);
    // One kilocalorie counts as 4.186 kJ in both directions.
    EXPECT_FLOAT_EQ(rs.KJFromKCals(100).toDouble(), 418.6);
    EXPECT_FLOAT_EQ(rs.KCalsFromKJ(418.6), 100.0f);
    // An empty input stays null in this direction. KCalsFromKJ returns a plain number, which
    // cannot be null, and gives 0.
    EXPECT_TRUE(rs.KJFromKCals(QVariant()).isNull());
    EXPECT_EQ(rs.KCalsFromKJ(QVariant()), 0.0f);
}

TEST_F(ReferenceSourceTest, AnAgeEqualToABandsToAgeFallsInTheNextBand)
{
    const ReferenceSource rs = Loaded(StandardReferenceFile());
    struct Case {
        float age;
        float bmr;
    };
    // A band includes its FromAge and leaves out its ToAge. At 30.0 the second row answers with
    // 0.048 x 70 + 3.653 = 7.013 MJ, while 29.9 is still in the first. At 60.0 the last male band
    // has ended and at 17.9 none has begun, so both are unknown.
    for (const Case& c : {Case{18.0f, 7306.0f}, Case{29.9f, 7306.0f}, Case{30.0f, 0.048f * 70 * 1000 + 3653.0f},
                          Case{60.0f, -32.0f}, Case{17.9f, -32.0f}}) {
        SCOPED_TRACE(c.age);
        EXPECT_NEAR(rs.BMR(c.age, QStringLiteral("Male"), 70), c.bmr, 0.05f);
    }
    // The reference value rows follow the same rule: 31 belongs to the row with 9, and 51 lies
    // past the last row. Iron has no energy term, so the unknown expenditure does not matter.
    EXPECT_EQ(rs.NRVValue(2, 24, 31, QStringLiteral("Male"), 70, 0, false, -32), 9.0f);
    EXPECT_EQ(rs.NRVValue(2, 24, 30.99f, QStringLiteral("Male"), 70, 0, false, -32), 8.0f);
    EXPECT_EQ(rs.NRVValue(2, 24, 51, QStringLiteral("Male"), 70, 0, false, -32), -32.0f);
}

TEST_F(ReferenceSourceTest, PersonDetailsOutsideTheirRangesGiveUnknown)
{
    const ReferenceSource rs = Loaded(StandardReferenceFile());
    // A weight of 999 is still accepted, while 999.5 gives unknown and is not cut back to the
    // limit.
    EXPECT_EQ(rs.BMR(25, QStringLiteral("Male"), 999.5), -32.0f);
    EXPECT_GT(rs.BMR(25, QStringLiteral("Male"), 999), 0.0f);
    EXPECT_EQ(rs.BMR(200.5, QStringLiteral("Male"), 70), -32.0f);
    // The sex has to be the whole word, so an abbreviation matches nothing; the lower-case word is
    // accepted further down.
    EXPECT_EQ(rs.BMR(25, QStringLiteral("M"), 70), -32.0f);
    EXPECT_EQ(rs.NRVValue(2, 24, 25, QString(), 70, 0, false, -32), -32.0f);
    // The message functions put such checks into words, and an empty text from EnergyMsg means
    // that the details can be used. The texts are compared exactly: EnergyMsg writes age in lower
    // case, RDIMsg with a capital.
    EXPECT_EQ(rs.EnergyMsg(-1, QStringLiteral("Male"), 70), QStringLiteral("Invalid age."));
    EXPECT_EQ(rs.EnergyMsg(25, QStringLiteral("x"), 70), QStringLiteral("Invalid Gender."));
    EXPECT_EQ(rs.EnergyMsg(25, QStringLiteral("female"), 70), QString());
    EXPECT_EQ(rs.RDIMsg(QStringLiteral("abc"), QStringLiteral("Male"), 70), QStringLiteral("Invalid Age."));
    EXPECT_EQ(rs.RDIMsg(25, QStringLiteral("Male"), 70), QStringLiteral("Invalid."));
}

TEST_F(ReferenceSourceTest, PregnancyAndLactationAddToABasalRateBandOnly)
{
    const ReferenceSource rs = Loaded(StandardReferenceFile());
    // 0.062 x 60 + 2.036 = 5.756 MJ, and times 1.56 this makes 8979.36 kJ.
    const float base = (0.062f * 60 + 2.036f) * 1.56f * 1000.0f;
    EXPECT_NEAR(rs.ee(25, QStringLiteral("Female"), 60, 0, false, QStringLiteral("Light")), base, 0.5f);
    // The additions come after the activity factor and are not multiplied by it. Trimester 3 and
    // lactation both count: 8979.36 + 1900 + 2000 = 12879.36 kJ.
    EXPECT_NEAR(rs.ee(25, QStringLiteral("Female"), 60, 3, true, QStringLiteral("Light")), base + 1900 + 2000, 0.5f);
    // A man gets no addition; a girl's direct equation takes none either.
    EXPECT_NEAR(rs.ee(25, QStringLiteral("Male"), 70, 3, true, QStringLiteral("1.6")), 11690.0f, 1.0f);
    // 0.1 x 50 + 2.0 = 7 MJ is the expenditure itself, so Heavy, a factor that the file does not
    // have, does no harm here.
    EXPECT_NEAR(rs.ee(15, QStringLiteral("Female"), 50, 2, true, QStringLiteral("Heavy")), 7000.0f, 0.5f);
    // A direct equation yields no basal rate, so BMR is unknown for the same girl for whom ee has
    // an answer.
    EXPECT_EQ(rs.BMR(15, QStringLiteral("Female"), 50), -32.0f);

    const ReferenceSource noAdditions = Loaded(StandardReferenceFile(false));
    // A missing addition is not counted as 0: that would give a pregnant woman a figure that is
    // too low, so the result is unknown.
    EXPECT_EQ(noAdditions.ee(25, QStringLiteral("Female"), 60, 2, false, QStringLiteral("Light")), -32.0f);
    EXPECT_NEAR(noAdditions.ee(25, QStringLiteral("Female"), 60, 0, false, QStringLiteral("Light")), base, 0.5f);
}

TEST_F(ReferenceSourceTest, ReferenceValuesFollowTheirEquationsAndCategories)
{
    ReferenceSource rs = Loaded(StandardReferenceFile());
    // The expenditure is passed in kJ, while the coefficient c of a row applies per MJ.
    const float E = 10000.0f;
    // The coefficient a multiplies the weight: 0.66 x 70 = 46.2.
    EXPECT_NEAR(rs.NRVValue(1, 3, 25, QStringLiteral("Male"), 70, 0, false, E), 46.2f, 0.001f);
    // b is a fixed amount and c goes with the expenditure: 0.1 + 0.12 x 10 = 1.3. When the
    // expenditure is unknown the whole value is, and the fixed 0.1 is not returned alone.
    EXPECT_NEAR(rs.NRVValue(2, 14, 25, QStringLiteral("Male"), 70, 0, false, E), 1.3f, 0.001f);
    EXPECT_EQ(rs.NRVValue(2, 14, 25, QStringLiteral("Male"), 70, 0, false, -32), -32.0f);
    EXPECT_EQ(rs.NRVValue(2, 23, 25, QStringLiteral("Male"), 70, 0, false, E), -32.0f);  // negative coefficient
    // The trimester selects a category of its own, here FemaleTrimester2. The file has no row for
    // trimester 1, and the 18 of the plain Female row is not given out for it.
    EXPECT_EQ(rs.NRVValue(2, 24, 25, QStringLiteral("Female"), 60, 2, false, E), 27.0f);
    EXPECT_EQ(rs.NRVValue(2, 24, 25, QStringLiteral("Female"), 60, 1, false, E), -32.0f);  // no fall-back

    auto values = std::make_shared<KeyedValues>();
    // An entry put in beforehand, which must be gone afterwards: GetNRVs empties the collection it
    // is given before filling it.
    values->Add(QStringLiteral("999"), 1);
    rs.GetNRVs(2, values, 25, QStringLiteral("Male"), 70, 0, false, QString());
    // 14 needs an expenditure, 22 is 0, 23 unknown, 43 left out while total
    // folate is not asked for.
    EXPECT_EQ(values->Keys(), QStringList{QStringLiteral("24")});
    rs.SetUseTotalFolateAsNRV(true);
    // A null pointer is accepted too, and GetNRVs then creates the collection. With a factor given
    // it can work out an expenditure of 11324.3 kJ, so nutrient 14 now has a value.
    std::shared_ptr<KeyedValues> fresh;
    rs.GetNRVs(2, fresh, 25, QStringLiteral("Male"), 70, 0, false, QStringLiteral("Light"));
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->Keys(), (QStringList{QStringLiteral("14"), QStringLiteral("24"), QStringLiteral("43")}));

    std::shared_ptr<NutList> list;
    // Lists the nutrients that have rows of this type without working anything out, so 22 and 23
    // appear although GetNRVs leaves them out. The ids come in ascending order, though 24 was
    // inserted first.
    rs.NRVNutrients(2, list);
    EXPECT_EQ(list->Ids(), (std::vector<int32_t>{14, 22, 23, 24, 43}));
}

TEST_F(ReferenceSourceTest, DailyIntakesAndActivityFactors)
{
    const ReferenceSource rs = Loaded(StandardReferenceFile());
    // Of the two rows for nutrient 3 the first inserted, 50, is the answer, and the id appears
    // once in the list below.
    EXPECT_EQ(rs.DIValue(3).toFloat(), 50.0f);
    EXPECT_EQ(rs.DIValue(4).toFloat(), -32.0f);
    QStringList ids;
    rs.DINutrients(ids);
    EXPECT_EQ(ids, (QStringList{QStringLiteral("3"), QStringLiteral("18")}));
    std::shared_ptr<KeyedValues> dis;
    // The remaining arguments are passed empty and the values still come, so daily intakes do not
    // depend on them.
    rs.GetDIs(dis, {}, {}, {}, {}, {}, {});
    EXPECT_EQ(dis->Item(QStringLiteral("18")).toFloat(), 2300.0f);
    EXPECT_EQ(rs.DINutrients2()->Count(), 2);

    QStringList factors;
    // The list opens with an empty name, so position 0 is not a factor from the file.
    rs.EEFactorsList(factors);
    EXPECT_EQ(factors, (QStringList{QString(), QStringLiteral("Light"), QStringLiteral("Moderate")}));
    // The sex chooses the column: Moderate is 1.78 for men and 1.64 for women. A text that reads
    // as a number is itself the factor, and other text that matches no name is unknown.
    EXPECT_FLOAT_EQ(rs.EEFactor(QStringLiteral("MODERATE"), QStringLiteral("Female")), 1.64f);
    EXPECT_FLOAT_EQ(rs.EEFactor(QStringLiteral("1.7"), QStringLiteral("Male")), 1.7f);
    EXPECT_EQ(rs.EEFactor(QStringLiteral("Sleepy"), QStringLiteral("Male")), -32.0f);
    // The activity tables are empty in this file. A level without activities gives no value at
    // all, not an empty result.
    EXPECT_FALSE(rs.ActivitiesFor(QStringLiteral("Light"), QStringLiteral("Male")).has_value());
    EXPECT_FALSE(rs.ActivitiesFor(QStringLiteral("x' OR '1'='1"), QStringLiteral("Male")).has_value());
}

TEST_F(ReferenceSourceTest, ActivitiesOfALevelComeInActivityOrder)
{
    const QString path = StandardReferenceFile();
    // Activity 2 goes in before activity 1 in both tables, so the order of the result has to come
    // from the ids and not from the insertion.
    RawExec(path, QStringLiteral("INSERT INTO Activities VALUES (2, 'Walking', 'at 5 km/h');"
                                 "INSERT INTO Activities VALUES (1, 'Sleeping', 'in bed');"
                                 "INSERT INTO ActivityLevels VALUES (2, 1, 'Male', 2);"
                                 "INSERT INTO ActivityLevels VALUES (1, 1, 'Male', 8)"));
    const ReferenceSource rs = Loaded(path);
    const auto rows = rs.ActivitiesFor(QStringLiteral("Light"), QStringLiteral("Male"));
    ASSERT_TRUE(rows.has_value());
    // The outer index is the field, not the activity: there are 3 fields for two activities. Field
    // 0 holds the names and field 1 the time spent, so [1][0] is the 8 of Sleeping.
    ASSERT_EQ(rows->size(), 3);
    EXPECT_EQ((*rows)[0], (QVariantList{QStringLiteral("Sleeping"), QStringLiteral("Walking")}));
    EXPECT_EQ((*rows)[1][0].toFloat(), 8.0f);
}

TEST_F(ReferenceSourceTest, AFileOfAnotherLayoutIsRefusedAndAnswersUnknown)
{
    const QString path = NewFilePath(QStringLiteral("old-layout"), QStringLiteral("KVX"));
    DAODBEngine::CreateDatabase(path);
    // The one table here is not part of the current layout, and the tables that are part of it are
    // missing.
    RawExec(path, QStringLiteral("CREATE TABLE EnergyActivityFactors (Id LONG)"));
    // Must exist before the load, because Init raises its message while loading.
    ScriptedMessages messages;
    const ReferenceSource rs = Loaded(path);
    EXPECT_FALSE(rs.IsLoaded());
    ASSERT_EQ(messages.Count(), 1);
    // Both parts of the message are joined, so the check does not depend on which of them carries
    // the wording.
    EXPECT_TRUE((messages.Last().text + messages.Last().mainInstruction).contains(QStringLiteral("Invalid reference file format:") + path));
    // A refused source can still be asked: figures come back as unknown and EnergyMsg answers with
    // a question mark, without an exception.
    EXPECT_EQ(rs.BMR(25, QStringLiteral("Male"), 70), -32.0f);
    EXPECT_EQ(rs.DIValue(3), QVariant(-32));
    EXPECT_EQ(rs.EnergyMsg(25, QStringLiteral("Male"), 70), QStringLiteral("?"));
}

TEST_F(ReferenceSourceTest, AFileWithoutDailyIntakesStillGivesReferenceValues)
{
    const QString path = NewReferenceFile(false);
    RawExec(path, QStringLiteral("INSERT INTO NutrientReferenceValues VALUES (2, 24, 'Male', 19, 31, 0, 8, 0)"));
    ScriptedMessages messages;
    const ReferenceSource rs = Loaded(path);
    // The missing table costs one message and the daily intakes, but not the file, so IsLoaded
    // alone does not tell that DIValue has answers.
    EXPECT_TRUE(rs.IsLoaded());
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE((messages.Last().text + messages.Last().mainInstruction).contains(QStringLiteral("Uable to open dietary intakes table")));
    EXPECT_EQ(rs.NRVValue(2, 24, 25, QStringLiteral("Male"), 70, 0, false, -32), 8.0f);
    EXPECT_EQ(rs.DIValue(3).toFloat(), -32.0f);
}

TEST_F(ReferenceSourceTest, TheShippedFileHoldsTheSchofieldBandsAndTheDriValues)
{
    ReferenceSource rs;
    rs.Init(kReferenceValuesPath);
    ASSERT_TRUE(rs.IsLoaded());
    EXPECT_EQ(rs.name(), QStringLiteral("IOM-DRI"));
    // The same figures as from the small file, so its band for men of 18 to 30 agrees with the
    // shipped one.
    EXPECT_NEAR(rs.BMR(25, QStringLiteral("Male"), 70), 7306.0f, 0.01f);
    EXPECT_NEAR(rs.ee(25, QStringLiteral("Male"), 70, 0, false, QStringLiteral("Light")), 7306.0f * 1.55f, 0.5f);
    // The last band still has to answer at 200 years: 0.038 x 60 + 2.755 = 5.035 MJ.
    EXPECT_NEAR(rs.BMR(200, QStringLiteral("Female"), 60), (0.038f * 60 + 2.755f) * 1000, 0.05f);
    // Iron RDA: men 19-30 8 mg; women 19-30 18 mg; pregnancy 27 mg.
    EXPECT_EQ(rs.NRVValue(2, 24, 25, QStringLiteral("Male"), 70, 0, false, -32), 8.0f);
    EXPECT_EQ(rs.NRVValue(2, 24, 25, QStringLiteral("Female"), 60, 0, false, -32), 18.0f);
    EXPECT_EQ(rs.NRVValue(2, 24, 25, QStringLiteral("Female"), 60, 2, false, -32), 27.0f);
    // Protein EAR 0.66 g per kg; copper RDA 900 ug as mg; sodium AI 1.5 g as mg.
    EXPECT_NEAR(rs.NRVValue(1, 3, 25, QStringLiteral("Male"), 70, 0, false, -32), 46.2f, 0.001f);
    EXPECT_NEAR(rs.NRVValue(2, 47, 25, QStringLiteral("Male"), 70, 0, false, -32), 0.9f, 1e-6f);
    EXPECT_EQ(rs.NRVValue(3, 18, 25, QStringLiteral("Male"), 70, 0, false, -32), 1500.0f);
    // Left out: the magnesium upper level applies to supplements only.
    std::shared_ptr<NutList> uls;
    rs.NRVNutrients(4, uls);
    // An empty list would also pass this check, so the next one asks for a nutrient that must be
    // present.
    EXPECT_FALSE(uls->Exists(21));
    EXPECT_TRUE(uls->Exists(22));
    EXPECT_EQ(rs.DIValue(18).toFloat(), 2300.0f);
}

// The shipped rows read back for each life stage, each figure worked out by
// hand from the DRI table (resources/dri/dri-iom.csv), the protein RDA per kg
// (resources/references/per-kg-values.tsv) and Schofield's equations: protein
// (3) and total dietary fibre (60) as the table gives them, and the basal rate
// in kJ as A x kg + B MJ.
TEST_F(ReferenceSourceTest, TheShippedRowsOfEveryLifeStageGiveTheTablesFigures)
{
    ReferenceSource rs;
    rs.Init(kReferenceValuesPath);
    ASSERT_TRUE(rs.IsLoaded());
    // Serves both as the expected figure where there is no value and as the unknown expenditure
    // handed to NRVValue, so a row with an energy term would come out as unknown here.
    constexpr float kNone = -32.0f;
    struct Case {
        const char* person;
        float age;
        const char* sex;
        float weight;
        int16_t trimester;
        bool lactating;
        float proteinEAR, proteinRDI, proteinAI, fibreAI, bmr;
    };
    // The three pregnant or lactating cases have the same basal rate as the woman of 30 with 65
    // kg, 0.034 x 65 + 3.538 = 5.748 MJ, because the additions belong to ee and not to BMR.
    for (const Case& c : {
             // 0.66 g/kg and 0.8 g/kg of 100 kg; fibre AI 25 g for women 19-50.
             Case{"a woman of 35, 100 kg", 35, "Female", 100, 0, false, 66, 80, kNone, 25, (0.034f * 100 + 3.538f) * 1000},
             Case{"a woman of 30, 65 kg", 30, "Female", 65, 0, false, 42.9f, 52, kNone, 25, (0.034f * 65 + 3.538f) * 1000},
             // Pregnancy 0.88 and 1.1 g/kg, fibre 28 g.
             Case{"pregnant, trimester 2", 30, "Female", 65, 2, false, 57.2f, 71.5f, kNone, 28, (0.034f * 65 + 3.538f) * 1000},
             // Lactation 1.05 and 1.3 g/kg, fibre 29 g: also while pregnant.
             Case{"lactating", 30, "Female", 65, 0, true, 68.25f, 84.5f, kNone, 29, (0.034f * 65 + 3.538f) * 1000},
             Case{"pregnant and lactating", 30, "Female", 65, 2, true, 68.25f, 84.5f, kNone, 29, (0.034f * 65 + 3.538f) * 1000},
             // Children 4-8: 0.76 and 0.95 g/kg, fibre 25 g; Schofield 3-10.
             Case{"a boy of 6, 20 kg", 6, "Male", 20, 0, false, 15.2f, 19, kNone, 25, (0.095f * 20 + 2.110f) * 1000},
             // Boys 14-18: 0.73 and 0.85 g/kg, fibre 38 g; Schofield 10-18.
             Case{"a boy of 15, 55 kg", 15, "Male", 55, 0, false, 40.15f, 46.75f, kNone, 38, (0.074f * 55 + 2.754f) * 1000},
             // Men over 70: 0.66 and 0.8 g/kg, fibre 30 g; Schofield 60 on.
             Case{"a man of 75, 78 kg", 75, "Male", 78, 0, false, 51.48f, 62.4f, kNone, 30, (0.049f * 78 + 2.459f) * 1000},
             // Infants 0-6 months: an AI of 9.1 g a day and no fibre value.
             Case{"a baby of 3 months, 6 kg", 0.25f, "Female", 6, 0, false, kNone, kNone, 9.1f, kNone, (0.244f * 6 - 0.130f) * 1000},
         }) {
        SCOPED_TRACE(c.person);
        const QString sex = QString::fromLatin1(c.sex);
        const auto value = [&](int32_t type, int32_t id) {
            return rs.NRVValue(type, id, c.age, sex, c.weight, c.trimester, c.lactating, kNone);
        };
        // Where no value is expected, -32 is compared with -32, so a figure that turns up where
        // the table has none fails as well.
        EXPECT_NEAR(value(NRVType::EAR, 3), c.proteinEAR, 0.001f);
        EXPECT_NEAR(value(NRVType::RDI, 3), c.proteinRDI, 0.001f);
        EXPECT_NEAR(value(NRVType::AI, 3), c.proteinAI, 0.001f);
        EXPECT_NEAR(value(NRVType::AI, 60), c.fibreAI, 0.001f);
        // The baby has neither figure. Without this guard -32 would have to be greater than -32,
        // and the check would fail.
        if (c.proteinRDI != kNone)
            EXPECT_GT(value(NRVType::RDI, 3), value(NRVType::EAR, 3)) << "a recommended intake above its requirement";
        EXPECT_NEAR(rs.BMR(c.age, sex, c.weight), c.bmr, 0.05f);
    }
}

}  // namespace
