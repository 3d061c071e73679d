// The nutrition information panel: rows, display names and each cell's text
// under the less-than, rounding, calorie, % RDI and % daily intake rules.

#include "LabelSpecFixture.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "nutrition/CalcFunctions.h"

#include <QFile>

namespace LabelModelTest {
namespace {

// Marks a value that is not known. As the default for rdi and di in Describe it gives an entry no
// RDI and no daily intake, so no percentage is expected for it.
constexpr float kUnknownValue = CalcFunctions::kUnknown;

// The tests shape the catalogue and the analysis, bind, then compare cell texts. The rows and the
// display settings are taken at the bind, but entry fields and analysis values are read when a
// cell is asked for. That is why a test may change a threshold or a nutrient between two
// expectations without binding again, yet must bind again after changing a setting such as
// IsShowLessThan.
class LabelSpecPanelTest : public LabelSpecTest
{
protected:
    // A parent of -1 marks a top-level row. A parent that is not itself listed is allowed, and the
    // label then leaves the nutrient out of the panel.
    struct Row {
        int32_t id;
        int32_t parent;
        const char* labelName;
    };

    // The panel's rows: these label nutrients, mandatory, in this order.
    void SetRows(const std::vector<Row>& rows)
    {
        const auto catalogue = Catalogue();
        // The template's own label nutrients go first, or they would shift the row numbers the
        // tests use.
        catalogue->LabelNuts()->RemoveAll();
        for (const Row& r : rows) {
            nutrient& n = Entry(r.id);
            n.LabelParentNutID = r.parent;
            n.LabelName = QString::fromLatin1(r.labelName);
            // Cleared so that a child shows the label name given here. A test that wants an
            // alternative name must set it after SetRows, not before.
            n.AltNameWhenParentIsVisible.clear();
            n.IsMandatoryNutrient = n.IsEnabledForView = n.IsEnabledForDB = true;
            catalogue->LabelNuts()->Add(r.id);
        }
    }

    // The entry's panel fields: category, unit, decimal limit, the two
    // less-than thresholds, RDI and daily intake.
    void Describe(int32_t id, int32_t category, const char* units, int32_t decimals = -1, float min2 = 0.1f,
                  float rdi = kUnknownValue, float di = kUnknownValue)
    {
        nutrient& n = Entry(id);
        n.CategoryID = category;
        n.units = QString::fromLatin1(units);
        // With -1 the decimals follow the size of the value: the energy test gets 1234kJ and
        // 75.2kJ from the same entry. With 0 a sodium value of 30 shows as 30mg.
        n.ANZFALabelDecimalPlaces = decimals;
        // Left unknown so that min2 is the threshold in force. The FSANZ test sets this field
        // itself, after calling Describe.
        n.ANZFALabelMinValue = kUnknownValue;
        n.ANZFALabelMinValue2 = min2;
        n.AnzfaRDI = rdi;
        n.AnzfaDI = di;
    }

    // Writes the settings, then binds again so the label's copies follow.
    void Settings(bool lessThan, bool roundVerySmall, bool rounding, bool calories)
    {
        // This first bind is needed because a setting touched on an unbound label raises
        // ObjectNotSet.
        Bind();
        label->SetIsShowLessThan(lessThan);
        label->SetIsRoundVerySmallValuesToZero(roundVerySmall);
        label->SetIsUseRoundingRules(rounding);
        label->SetIsShowCalories(calories);
        Bind();
    }

    // A log that cannot be opened reads as empty, so an expectation that a line is present then
    // fails rather than passing by chance.
    QString LogText() const
    {
        QFile log(DebugMod::LogFilePath());
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }
};

// At about 4.18 kJ to the calorie, 150.4 kJ is 36 Cal. The 50 g serve holds half of that, 75.2 kJ
// or 18.0 Cal. The rounding rules turn 1234 into 1230; without them the value is shown to the
// whole kJ.
TEST_F(LabelSpecPanelTest, EnergyRoundsOnlyUnderTheRulesAndShowsCaloriesWhenAsked)
{
    SetRows({{112, -1, "Energy"}});
    Describe(112, 2, "kJ");
    analysis->SetNutrient(112, 1234.4f);
    Settings(true, false, false, false);
    EXPECT_EQ(label->NutrientPer100gValue2(112), QStringLiteral("1234kJ"));
    Settings(true, false, true, false);
    EXPECT_EQ(label->NutrientPer100gValue2(112), QStringLiteral("1230kJ"));
    analysis->SetNutrient(112, 150.4f);
    Settings(true, false, false, true);
    EXPECT_EQ(label->NutrientPer100gValue2(112), QStringLiteral("150kJ (36Cal)"));
    // Energy never carries a % RDI, even per serve.
    Entry(112).AnzfaRDI = 8700.0f;
    // The 8700 set just above would give a percentage if energy were treated like sodium; the text
    // must end after the calories.
    EXPECT_EQ(label->NutrientPerServeValue2(112), QStringLiteral("75.2kJ (18.0Cal)"));
}

// The serve is 50 g of a 100 g analysis, so 60 mg becomes 30 mg, and 30 / 800 is 3.75%, shown as
// 4%. VolumeG and VolumeML are both 1 in the fixture, which makes the per 100 ml figure equal to
// the per 100 g one.
TEST_F(LabelSpecPanelTest, APerServeValueCarriesItsRdiAndThePer100CellsDoNot)
{
    SetRows({{18, -1, "Sodium"}});
    Describe(18, 5, "mg", 0, 5.0f, 800.0f);
    analysis->SetNutrient(18, 60.0f);
    doc.SetIsShowPer100mlInNIP(true);
    Settings(true, false, false, false);
    EXPECT_EQ(label->NutrientPerServeValue(0), QStringLiteral("30mg (4%RDI)"));
    EXPECT_EQ(label->NutrientPer100gValue(0), QStringLiteral("60mg"));
    EXPECT_EQ(label->NutrientPer100mlValue(0), QStringLiteral("60mg"));
}

// 1.03 g to 1 ml makes 100 ml weigh 103 g, so 10 g per 100 g becomes 10.3 g.
TEST_F(LabelSpecPanelTest, Per100mlFollowsTheDensity)
{
    SetRows({{4, -1, "Fat, total"}});
    Describe(4, 2, "g");
    analysis->SetNutrient(4, 10.0f);
    doc.SetDataProperty(QStringLiteral("VolumeG"), 1.03f);
    Settings(true, false, false, false);
    EXPECT_EQ(label->NutrientPer100mlValue2(4), QStringLiteral("10.3g"));
    // An analysis that weighs nothing has no amount per 100 g to scale from, so the cell shows a
    // question mark instead of a number.
    analysis->SetWeight(0.0f);
    EXPECT_EQ(label->NutrientPer100mlValue2(4), QStringLiteral("?"));
}

// Half of 24.6 g is 12.3 g in a serve, and 12.3 / 70 is 17.571%, shown as 18%. Fat has no daily
// intake here: the number is then unknown and the text empty, not 0%.
TEST_F(LabelSpecPanelTest, DailyIntakePercentPerServe)
{
    SetRows({{3, -1, "Protein"}, {4, -1, "Fat, total"}});
    Describe(3, 2, "g", -1, 0.1f, kUnknownValue, 70.0f);
    Describe(4, 2, "g");
    analysis->SetNutrient(3, 24.6f);
    analysis->SetNutrient(4, 5.0f);
    Bind();
    EXPECT_NEAR(label->NutrientDailyIntakePercent3(0), 17.571f, 0.001f);
    EXPECT_EQ(label->NutrientDailyIntakePercent(0), QStringLiteral("18%"));
    EXPECT_TRUE(CalcFunctions::IsUnknown(label->NutrientDailyIntakePercent3(1)));
    EXPECT_EQ(label->NutrientDailyIntakePercent(1), QString());
    EXPECT_EQ(label->DailyIntakeMessage(),
              QStringLiteral("Percentage Daily Intakes are based on an average adult diet of 8700 kJ. Your daily "
                             "intakes may be higher or lower depending on your energy needs."));
}

// The amount is turned into milligrams for display, 0.1234 g giving 123mg, but the less-than text
// keeps the catalogue's gram. 0.00005 g lies under the 0.1 g threshold and so reads "less than
// 0.1g", not a figure in mg.
TEST_F(LabelSpecPanelTest, AminoAcidsShowInMilligramsButTheirThresholdInTheCatalogueUnit)
{
    SetRows({{165, -1, "Lysine"}});
    Describe(165, 6, "g", -1, 0.1f);
    analysis->SetNutrient(165, 0.1234f);
    Settings(true, false, false, false);
    EXPECT_EQ(label->NutrientPer100gValue2(165), QStringLiteral("123mg"));
    analysis->SetNutrient(165, 0.00005f);
    EXPECT_EQ(label->NutrientPer100gValue2(165), QStringLiteral("less than 0.1g"));
}

TEST_F(LabelSpecPanelTest, LessThanAndVerySmallValues)
{
    SetRows({{4, -1, "Fat, total"}});
    Describe(4, 2, "g", -1, 0.1f);
    Settings(true, true, false, false);
    // With both rules on, 0.0005 is small enough to become zero before the less-than rule can
    // claim it, while 0.05 is not and falls under 0.1. A true zero is never "less than". The
    // negative value stands for a lower bound, and for fat it shows as unknown.
    const std::pair<float, QString> cases[] = {
        {0.0005f, QStringLiteral("0.0g")},
        {0.05f, QStringLiteral("less than 0.1g")},
        {0.0f, QStringLiteral("0.0g")},
        {kUnknownValue, QStringLiteral("?")},
        {-37.0f, QStringLiteral("?")},
        {0.2f, QStringLiteral("0.2g")},
    };
    for (const auto& [value, expected] : cases) {
        analysis->SetNutrient(4, value);
        EXPECT_EQ(label->NutrientPer100gValue2(4), expected) << value;
    }
}

// The same 0.3 g is above the 0.1 threshold and below the 0.5 one, so the text shows which of the
// two was used.
TEST_F(LabelSpecPanelTest, TheFSANZThresholdServesWhenChosenAndKnown)
{
    SetRows({{4, -1, "Fat, total"}});
    Describe(4, 2, "g", -1, 0.1f);
    Entry(4).ANZFALabelMinValue = 0.5f;
    analysis->SetNutrient(4, 0.3f);
    Settings(true, false, false, false);
    EXPECT_EQ(label->NutrientPer100gValue2(4), QStringLiteral("0.3g"));
    label->SetIsUseFSANZLessThanValues(true);
    Bind();
    EXPECT_EQ(label->NutrientPer100gValue2(4), QStringLiteral("less than 0.5g"));
    // An unknown threshold sets no minimum.
    Entry(4).ANZFALabelMinValue2 = kUnknownValue;
    // Both thresholds are now unknown, so the result does not depend on which one is picked. No
    // bind is needed, as thresholds are read from the entry at each call.
    Entry(4).ANZFALabelMinValue = kUnknownValue;
    EXPECT_EQ(label->NutrientPer100gValue2(4), QStringLiteral("0.3g"));
}

// The stored -37 carries a known part of 5. Unlike IsShowLessThan, this setting acts at the next
// read: neither change below is followed by a bind.
TEST_F(LabelSpecPanelTest, AVitaminLowerBoundShowsItsKnownPartOnlyWhenMissingValuesAreIgnored)
{
    SetRows({{30, -1, "Vitamin C"}});
    Describe(30, 8, "mg", 0, 0.0f);
    analysis->SetNutrient(30, -37.0f);
    Bind();
    label->SetIgnoreMissingValuesForVitamins(true);
    EXPECT_EQ(label->NutrientPer100gValue2(30), QStringLiteral("5mg"));
    label->SetIgnoreMissingValuesForVitamins(false);
    EXPECT_EQ(label->NutrientPer100gValue2(30), QStringLiteral("?"));
}

// 0.04 is under the threshold of 0.1. The row already holds the new setting after the setter, but
// the panel keeps its old copy until SetDoc runs; then 0.04 to one decimal reads 0.0g.
TEST_F(LabelSpecPanelTest, ASetterReachesThePanelOfTheSameLabelAtTheNextBind)
{
    SetRows({{4, -1, "Fat, total"}});
    Describe(4, 2, "g", -1, 0.1f);
    analysis->SetNutrient(4, 0.04f);
    Settings(true, false, false, false);
    EXPECT_EQ(label->NutrientPer100gValue(0), QStringLiteral("less than 0.1g"));
    label->SetIsShowLessThan(false);
    EXPECT_EQ(label->NutrientPer100gValue(0), QStringLiteral("less than 0.1g"));
    label->SetDoc(&doc);
    EXPECT_EQ(label->NutrientPer100gValue(0), QStringLiteral("0.0g"));
}

TEST_F(LabelSpecPanelTest, NamesIndentUnderListedParentsAndUseTheAlternativeThere)
{
    SetRows({{4, -1, "fat, total"}, {8, 4, "saturated fat"}, {264, 8, "trans fat"}, {27, 110, "sugars"}});
    // Set after SetRows, which clears this field.
    Entry(8).AltNameWhenParentIsVisible = QStringLiteral("saturated");
    Entry(27).AltNameWhenParentIsVisible = QStringLiteral("of which sugars");
    Bind();
    // Four label nutrients were given, but sugars hangs under 110, which is not listed, so it gets
    // no row. NutrientName2 can still name it by its id.
    ASSERT_EQ(label->NutrientCount(), 3);
    EXPECT_EQ(label->NutrientName(0), QStringLiteral("Fat, Total"));
    EXPECT_EQ(label->NutrientName(1), QStringLiteral("  - Saturated"));
    // The first level has the bare dash prefix and a further level adds three spaces in front of
    // it. Trans fat has two listed ancestors, 8 and 4.
    EXPECT_EQ(label->NutrientName(2), QStringLiteral("     - Trans Fat"));
    EXPECT_EQ(label->NutrientHasParent(0), QStringLiteral("False"));
    EXPECT_EQ(label->NutrientHasParent(2), QStringLiteral("True"));
    // Sugars' parent is not a row: no prefix, and its own label name.
    EXPECT_EQ(label->NutrientName2(27), QStringLiteral("Sugars"));
    EXPECT_EQ(label->NutrientId(2), 264);
}

TEST_F(LabelSpecPanelTest, ShortAndEmptyLabelNamesAreUpperCasedUnderTheCapitalisingStyles)
{
    SetRows({{4, -1, "fat, total"}, {264, 4, "EPA"}, {265, 4, ""}});
    // With an empty label name the catalogue's own name is used instead, and it too comes out in
    // capitals under the capitalising styles.
    Entry(265).name = QStringLiteral("omega 6");
    const struct {
        int32_t style;
        const char* epa;
        const char* unnamed;
        const char* fat;
    } cases[] = {
        {LabelSpec::CaseFirstWordCaps, "  - EPA", "  - OMEGA 6", "Fat, total"},
        {LabelSpec::CaseAllWordsCaps, "  - EPA", "  - OMEGA 6", "Fat, Total"},
        {LabelSpec::CaseLower, "  - epa", "  - omega 6", "fat, total"},
    };
    for (const auto& c : cases) {
        Bind();
        label->SetNutrientCase(c.style);
        Bind();
        EXPECT_EQ(label->NutrientName(1), QString::fromLatin1(c.epa)) << c.style;
        EXPECT_EQ(label->NutrientName(2), QString::fromLatin1(c.unnamed)) << c.style;
        EXPECT_EQ(label->NutrientName(0), QString::fromLatin1(c.fat)) << c.style;
    }
}

// The rows form one chain, with the parent above each. Row 5 has five ancestors: three spaces for
// each level past the first make 12. Row 6 has six and would need 15, but stays at 12 and leaves a
// log line, which row 5 does not.
TEST_F(LabelSpecPanelTest, ParentsNestedTooDeeplyIndentNoFurtherAndAreLogged)
{
    SetRows({{3, -1, "a"}, {4, 3, "b"}, {8, 4, "c"}, {27, 8, "d"}, {110, 27, "e"}, {5, 110, "f"}, {18, 5, "g"}});
    Bind();
    ASSERT_EQ(label->NutrientCount(), 7);
    DebugMod::WriteLog(QStringLiteral("START"), true, true);
    EXPECT_EQ(label->NutrientName(5), QString(12, QLatin1Char(' ')) + QStringLiteral("  - F"));
    EXPECT_FALSE(LogText().contains(QStringLiteral("nutrient 5 ")));
    EXPECT_EQ(label->NutrientName(6), QString(12, QLatin1Char(' ')) + QStringLiteral("  - G"));
    EXPECT_TRUE(LogText().contains(QStringLiteral("The label parents of nutrient 18 ")));
}

TEST_F(LabelSpecPanelTest, ParentsThatLoopIndentNoFurtherAndAreLogged)
{
    SetRows({{4, -1, "fat"}, {8, 4, "saturated"}});
    Bind();
    ASSERT_EQ(label->NutrientCount(), 2);
    // The catalogue changes under the panel: each is now the other's parent.
    Entry(4).LabelParentNutID = 8;
    DebugMod::WriteLog(QStringLiteral("START"), true, true);
    // From 8 the walk goes to 4 and back to 8, never reaching a top-level entry. The limit on
    // depth ends it, so the indent is the same 12 spaces as for a chain nested too deeply.
    EXPECT_EQ(label->NutrientName(1), QString(12, QLatin1Char(' ')) + QStringLiteral("  - Saturated"));
    EXPECT_TRUE(LogText().contains(QStringLiteral("The label parents of nutrient 8 ")));
}

// An unbound label answers zero here rather than raising, unlike a read of a setting.
TEST_F(LabelSpecPanelTest, WithoutADocumentThereAreNoRows)
{
    EXPECT_EQ(label->NutrientCount(), 0);
}

// With one row, 0 is the sole valid index; one past the end and a negative one are both refused.
TEST_F(LabelSpecPanelTest, ARowOutsideThePanelRaisesSubscriptOutOfRange)
{
    SetRows({{4, -1, "fat"}});
    Bind();
    EXPECT_EQ(TestSupport::ErrorOf([this] { label->NutrientPer100gValue(1); }), ErrNo::SubscriptOutOfRange);
    EXPECT_EQ(TestSupport::ErrorOf([this] { label->NutrientName(-1); }), ErrNo::SubscriptOutOfRange);
}

TEST_F(LabelSpecPanelTest, ThePanelOfADocumentThatIsNoFoodOrRecipeIsAFaultOfTheProgram)
{
    SetRows({{4, -1, "fat"}});
    doc.SetDataProperty(QStringLiteral("DocType"), 2);
    Bind();
    // The bind itself accepts the document, and the program is ended when a row is read. Under
    // test that end arrives as a ProcessEnded exception.
    EXPECT_THROW(label->NutrientName(0), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("PLI436732467823"))) << WER::Signature().toStdString();
}

}  // namespace
}  // namespace LabelModelTest
