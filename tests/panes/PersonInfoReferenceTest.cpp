// The person's energy figures and reference values as the person details
// pane computes them from its entries and the database's reference values:
// the reference weight, the choice of requirement by BMI, the measured-RMR
// method, the caches and their unknowns, the folate switch, and a pane
// without reference values.

#include "panes/PersonInfo.h"

#include "grid/window/SuiteDatabase.h"
#include "nutrition/Nutrients.h"
#include "nutrition/ReferenceSource.h"
#include "panes/PersonReferenceFile.h"
#include "support/TestEnvironment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using TestSupport::kNutrientDefinitionsPath;
using TestSupport::kReferenceProtein;
// Nutrient 22 does have a recommended-intake row in the reference file, but its three coefficients
// are all 0, so the lookup succeeds and the result is 0.
constexpr int32_t kZeroIntake = 22;
constexpr int32_t kTotalFolate = 43;
// Nutrient 18 has a row in DIValues (2300) and none in NutrientReferenceValues; nutrient 24 is the
// reverse case.
constexpr int32_t kSodium = 18;
constexpr int32_t kDietaryFolateEquivalents = 187;

// The database is opened once for the suite, while googletest builds a new fixture, and so a new
// pane, for each test. Whatever a test changes in the database's own objects therefore reaches the
// tests after it unless it is put back.
class PersonInfoReferenceTest : public ::testing::Test
{
protected:
    // The suite's own reference-values file.
    static inline const QString kReferenceName = QStringLiteral("PersonInfoReferenceTest");

    static void SetUpTestSuite()
    {
        TestSupport::WritePersonReferenceFile(kReferenceName);
        ASSERT_TRUE(TestSupport::OpenSuiteDatabase(database, dbcc, kNutrientDefinitionsPath, QStringLiteral("person"),
                                                   [](MyDatabase& db) {
                                                       // The property takes the bare name; the file on disk
                                                       // carries ".KVX" after it.
                                                       db.Execute(QStringLiteral(
                                                           "UPDATE Properties SET RefDataSourcePathName=?"),
                                                                  QVariantList{kReferenceName});
                                                   }));
        // ManRequirementAt and the BMR check call through this pointer without testing it, so a
        // missing source has to stop the suite here.
        ASSERT_NE(dbcc->ReferenceSource(), nullptr);
    }
    static void TearDownTestSuite() { TestSupport::CloseSuiteDatabase(database, dbcc); }
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        person.SetDB(dbcc);
    }

    // A text the list lacks gives findText's -1, which clears the selection without any error, so
    // the texts must match the reference file's rows.
    static void Pick(QComboBox* list, const QString& text) { list->setCurrentIndex(list->findText(text)); }

    // A man of 25 with a light day, and the given weight and height.
    void EnterMan(const QString& weight, const QString& height)
    {
        // Age 25 lies inside both the 18 to 30 energy equation and the 19 to 31 nutrient rows for
        // men. Refresh2 at the end computes at once, so callers can read the figures without
        // waiting for DataChange.
        const PersonInfo::Controls& u = person.ui();
        u.Age->setText(QStringLiteral("25"));
        Pick(u.Sex, QStringLiteral("Male"));
        Pick(u.EENAme, QStringLiteral("Light"));
        u.PHeight->setText(height);
        u.Weight->setText(weight);
        person.Refresh2();
    }

    // The reference values' requirement for that man at a weight.
    static float ManRequirementAt(float weight)
    {
        // Expected requirements come from the reference source itself, so the tests check which
        // weight the pane passes on and not the equation's result.
        return dbcc->ReferenceSource()->ee(25.0f, QStringLiteral("Male"), weight, 0, false, QStringLiteral("Light"));
    }

    static inline std::shared_ptr<DBClass> database;
    static inline DBCC* dbcc = nullptr;
    PersonInfo person;
};

TEST_F(PersonInfoReferenceTest, TheRequirementInUseFollowsTheBMI)
{
    struct Case {
        const char* why;
        const char* weight;
        const char* height;
        float bmi;  // -32: unknown
        bool isEERM;
        const char* bmiBox;
    };
    // At 1.70 m the divisor is 2.89: 80 / 2.89 = 27.68, shown rounded as 28, and 72.25 / 2.89 =
    // 25. The limit itself still belongs to the entered weight; the reference weight takes over
    // above it.
    for (const Case c : {Case{"a BMI of 27.68 takes the reference weight's requirement", "80", "170", 27.68f, false,
                              "28"},
                         Case{"a BMI of exactly 25 keeps the entered weight's", "72.25", "170", 25.0f, true, "25"},
                         Case{"a height of 0 gives no BMI either", "80", "0", -32.0f, true, ""},
                         Case{"no height leaves the BMI unknown and keeps the entered weight's", "80", "", -32.0f,
                              true, ""}}) {
        SCOPED_TRACE(c.why);
        EnterMan(QString::fromLatin1(c.weight), QString::fromLatin1(c.height));
        // The case at the limit is compared exactly, because a result a hair above 25 would switch
        // the requirement in use.
        if (c.bmi == 25.0f)
            EXPECT_EQ(person.BMI(), 25.0f);
        else
            EXPECT_NEAR(person.BMI(), c.bmi, 0.005f);
        EXPECT_EQ(person.ui().BMIBox->text(), QString::fromLatin1(c.bmiBox));
        // Unknown is -32 on both sides of the next comparison, which would then pass; a figure
        // above 0 rules that out.
        EXPECT_GT(person.EERM(), 0.0f);
        EXPECT_FLOAT_EQ(person.EERM(), ManRequirementAt(QString::fromLatin1(c.weight).toFloat()));
        EXPECT_EQ(person.IsEERM(), c.isEERM);
        EXPECT_EQ(person.EER(), c.isEERM ? person.EERM() : person.DEER());
    }
    // This reads the pane as the loop's last case left it, so the case without a height must stay
    // last.
    EXPECT_EQ(person.DEER(), -32.0f) << "no height, no reference weight";
}

TEST_F(PersonInfoReferenceTest, TheReferenceRequirementIsTakenAtABMIOf22)
{
    EnterMan(QStringLiteral("80"), QStringLiteral("170"));
    // 22 x 1.7 x 1.7 = 63.58 kg, whatever the entered weight.
    EXPECT_NEAR(person.DEER(), ManRequirementAt(63.58f), 0.01f);
    // Without this, a DEER that merely repeated the entered weight's requirement could go
    // unnoticed if the source ignored the weight.
    EXPECT_NE(person.DEER(), person.EERM());
    EXPECT_FLOAT_EQ(person.BMR(), dbcc->ReferenceSource()->BMR(25.0f, QStringLiteral("Male"), 80.0f))
        << "BMR and PAL belong to the entered weight";
    // 1.55 is the male factor of "Light"; the female one is 1.56, so a mix-up of the sexes would
    // show.
    EXPECT_FLOAT_EQ(person.PAL(), 1.55f);
}

TEST_F(PersonInfoReferenceTest, AMeasuredRMRGivesTheBMRAndRequirement)
{
    struct Case {
        const char* why;
        const char* weight;
        float eer;
        bool isEERM;
    };
    // The weights give BMIs of 60 / 2.89 = 20.76 and 80 / 2.89 = 27.68. The second would switch to
    // the reference weight under the calculated method, but here both keep 8000.
    for (const Case c : {Case{"a BMI of 20.76 uses the measured requirement", "60", 8000.0f, true},
                         Case{"a BMI above 25 keeps it too: there is no requirement at another weight", "80",
                              8000.0f, true}}) {
        SCOPED_TRACE(c.why);
        const PersonInfo::Controls& u = person.ui();
        // Index 1 is the measured method. The typed 6000 becomes a BMR of 5000, that is 6000 /
        // 1.2, and the requirement is 5000 x 1.6 = 8000.
        u.EnergyCalculationMethod->setCurrentIndex(1);
        u.RMRBox->setEditText(QStringLiteral("6000"));
        EnterMan(QString::fromLatin1(c.weight), QStringLiteral("170"));
        // EnterMan has just picked "Light" and refreshed, so the level is changed after it and
        // computed again; otherwise the factor would be 1.55 and the requirement 7750.
        Pick(u.EENAme, QStringLiteral("Active"));  // a PAL of 1.6
        person.Refresh2();
        EXPECT_FLOAT_EQ(person.PAL(), 1.6f);
        EXPECT_FLOAT_EQ(person.BMR(), 5000.0f);
        EXPECT_FLOAT_EQ(person.EERM(), 8000.0f);
        EXPECT_EQ(person.DEER(), -32.0f);
        EXPECT_FLOAT_EQ(person.EER(), c.eer);
        EXPECT_EQ(person.IsEERM(), c.isEERM);
    }
}

TEST_F(PersonInfoReferenceTest, TheCachesHoldEveryKnownNonZeroValue)
{
    // One refresh fills the caches for all the cases below, which only read them. The member
    // pointers let one loop pair each "is there a value" query with its value query.
    EnterMan(QStringLiteral("80"), QStringLiteral("170"));
    using Is = bool (PersonInfo::*)(int32_t);
    using Value = float (PersonInfo::*)(int32_t);
    struct Case {
        const char* why;
        Is is;
        Value value;
        int32_t id;
        float expected;  // -32: none
    };
    // For nutrient 24 the file's rows of NRVType 2, 1 and 4 give the 8, 6 and 40 expected here. It
    // has no row that yields an AI, and none in DIValues.
    for (const Case c : {Case{"an RDI", &PersonInfo::IsRDI, &PersonInfo::rdi, kReferenceProtein, 8.0f},
                         Case{"an EAR", &PersonInfo::IsEAR, &PersonInfo::EAR, kReferenceProtein, 6.0f},
                         Case{"a UL", &PersonInfo::IsUL, &PersonInfo::ul, kReferenceProtein, 40.0f},
                         Case{"a daily intake", &PersonInfo::IsDI, &PersonInfo::di, kSodium, 2300.0f},
                         Case{"an RDI of 0 is none", &PersonInfo::IsRDI, &PersonInfo::rdi, kZeroIntake, -32.0f},
                         Case{"a kind the file lacks", &PersonInfo::IsAI, &PersonInfo::AI, kReferenceProtein, -32.0f},
                         Case{"no daily intake", &PersonInfo::IsDI, &PersonInfo::di, kReferenceProtein, -32.0f}}) {
        SCOPED_TRACE(c.why);
        // The two queries must agree: the flag is false exactly where the value is -32. A computed
        // 0 counts as no value, so nutrient 22 gives -32 and not 0.
        EXPECT_EQ((person.*c.is)(c.id), c.expected != -32.0f);
        EXPECT_FLOAT_EQ((person.*c.value)(c.id), c.expected);
    }
}

TEST_F(PersonInfoReferenceTest, TotalFolateHasReferenceValuesOnlyWhileDietaryFolateIsHidden)
{
    const NutrientRef& dfe = dbcc->Nutrients()->Item2(kDietaryFolateEquivalents);
    // The entry belongs to the suite's shared database, so its flag is kept here and restored
    // after the loop.
    const bool before = dfe->IsEnabledForDB;
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "the database shows entry 187" : "the database hides entry 187");
        dfe->IsEnabledForDB = shown;
        // The switch takes effect when the figures are computed, so the refresh inside EnterMan
        // must follow the change of the flag.
        EnterMan(QStringLiteral("80"), QStringLiteral("170"));
        EXPECT_EQ(person.IsRDI(kTotalFolate), !shown);
        EXPECT_EQ(person.rdi(kTotalFolate), shown ? -32.0f : 400.0f);
    }
    dfe->IsEnabledForDB = before;
}

TEST_F(PersonInfoReferenceTest, WithoutReferenceValuesEverythingIsUnknownAndTheBoxesEmpty)
{
    EnterMan(QStringLiteral("80"), QStringLiteral("170"));
    const PersonInfo::Controls& u = person.ui();
    // Here the pane recomputes by itself after an edit, and DataChange tells when it has finished;
    // Refresh2 is not called after this point.
    QSignalSpy computed(&person, &PersonInfo::DataChange);
    // The text has to differ from the 80 already in the box, since a line edit reports no change
    // for equal text. The later return from 81 to 80 works for the same reason.
    u.Weight->setText(QStringLiteral("81"));
    ASSERT_TRUE(computed.wait(TestSupport::TimeLimitMs(5000)));
    ASSERT_FALSE(u.BMRBox->text().isEmpty()) << "figures shown while there were reference values";

    // The database loses its reference values, as a pane bound to none has
    // none: no figure of before may stay.
    person.SetDB(nullptr);
    u.Weight->setText(QStringLiteral("80"));
    ASSERT_TRUE(computed.wait(TestSupport::TimeLimitMs(5000)));
    // These three nutrients have values in the reference file, so a figure left in a cache would
    // be noticed.
    for (const int32_t id : {kReferenceProtein, kSodium, kTotalFolate}) {
        EXPECT_FALSE(person.IsEAR(id) || person.IsRDI(id) || person.IsAI(id) || person.IsUL(id) ||
                     person.IsSDTMin(id) || person.IsSDTMax(id) || person.IsDI(id));
        for (const float value : {person.EAR(id), person.rdi(id), person.AI(id), person.ul(id), person.SDTMin(id),
                                  person.SDTMax(id), person.di(id)})
            EXPECT_EQ(value, -32.0f);
    }
    for (const float value : {person.EERM(), person.DEER(), person.EER(), person.BMR(), person.PAL()})
        EXPECT_EQ(value, -32.0f);
    // With both requirements unknown the entered weight's stays the one in use, as it does without
    // a height.
    EXPECT_TRUE(person.IsEERM());
    EXPECT_EQ(u.BMRBox->text(), QString());
    EXPECT_EQ(u.EEBox->text(), QString());
    EXPECT_EQ(u.EEFactorBox->text(), QString());

    // This pane has neither a database nor a refresh behind it, so it shows the state the
    // constructor leaves.
    PersonInfo fresh;
    EXPECT_EQ(fresh.BMR(), -32.0f) << "a new pane has no figures yet, not 0";
    EXPECT_EQ(fresh.PAL(), -32.0f);
    EXPECT_EQ(fresh.EAR(kReferenceProtein), -32.0f);
    EXPECT_FALSE(fresh.IsEAR(kReferenceProtein));
}

}  // namespace
