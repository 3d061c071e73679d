// The graph control's modes and plotting: the captions, the points each mode
// plots with their labels and colours, the graphs with nothing to show, and
// the value axis.

#include "reports/KVGraph.h"

#include "core/WER.h"
#include "grid/window/Summaries2Sources.h"
#include "core/Win32API.h"
#include "reports/KVGraphChart.h"
#include "FakeGraphSource.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The ids are the keys under which a test sets values and percentages on the fake source. Each
// test adds the entries it needs under them, so an id that isn't added in a test has no catalogue
// entry there.
constexpr int32_t kProtein = 1;
constexpr int32_t kCalcium = 20;
constexpr int32_t kVitaminC = 30;
constexpr int32_t kEnergy = 111;

// Each test gets a fresh graph, settings store and fake source. Data goes into the source first,
// then PlotIn runs, and the results are read back from the chart and the labels; changing the
// source after a plot has no effect until the next PlotIn.
class KVGraphPlotTest : public ::testing::Test
{
protected:
    // The members are built before SetUp runs, so this reset comes after the graph's construction.
    // The one in TearDown comes before its destruction.
    void SetUp() override { TestSupport::ResetRuntime(); }
    void TearDown() override { TestSupport::ResetRuntime(); }

    KVGraphChart& Chart() { return *graph.ui().GraphCtrl; }
    // Points count from 1, so loops over arrays of expected values run n from 1 and index with n -
    // 1.
    const KVGraphPoint& PointAt(int32_t n) { return Chart().Point(n); }
    // The mode has to be set before plotting because Plot is given the source alone and takes the
    // mode from the graph. A style stored between two calls shows in the second one, which is how
    // tests switch between bars and a pie.
    void PlotIn(const QString& mode)
    {
        graph.SetGraphMode(mode);
        graph.Plot(source);
    }
    // The style stored for a mode, as the menu would have left it.
    static void StoreStyle(const QString& mode, const QString& name, const QString& value)
    {
        // The section is the mode's key under "Graphs", for example Graphs\PFCA, and numbers are
        // stored as text: GraphType "1" for a pie, "3" for 2D bars, "4" for 3D bars.
        Win32API::SaveSetting(QStringLiteral("Graphs\\") + mode, name, value);
    }

    // Declared ahead of the graph, so the temporary settings are in place when the graph is built
    // and go away after it is destroyed.
    TestSupport::TempSettings settings;
    KVGraph graph;
    // Held by a shared pointer because the graph remembers what it plotted, and a test compares
    // that with this pointer.
    std::shared_ptr<FakeGraphSource> source = std::make_shared<FakeGraphSource>();
};

// ---- Modes -----------------------------------------------------------------------------------

struct ModeCaptionCase
{
    // The key is given in mixed case on purpose in several cases, to show that the caption is
    // found whatever the case.
    const char* key;
    const char* caption;
};

// Joins the plotting fixture to the parameter, so every caption case runs on its own new graph.
class KVGraphModeCaptions : public KVGraphPlotTest, public ::testing::WithParamInterface<ModeCaptionCase>
{
};

// Two results are checked because they differ: the caption comes from a lookup that ignores case,
// while GraphMode returns the key unchanged. "pfca" finds its caption and is still "pfca"
// afterwards, not "PFCA".
TEST_P(KVGraphModeCaptions, TheModeCaptionsTheGraphAndKeepsTheKeyAsGiven)
{
    const QString key = QString::fromLatin1(GetParam().key);
    graph.SetGraphMode(key);
    EXPECT_EQ(graph.ui().GraphLabel->text(), QString::fromLatin1(GetParam().caption));
    EXPECT_EQ(graph.GraphMode(), key);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKeyInAnyCase, KVGraphModeCaptions,
    ::testing::Values(ModeCaptionCase{"RDI", "Recommended Dietary Intakes"},
                      ModeCaptionCase{"pfca", "Percent Energy Derived From Protein, Fat, Carbohydrate, Alcohol"},
                      ModeCaptionCase{"PMS", "Percent Poly, Mono, Saturated Fats"},
                      ModeCaptionCase{"GOALS", "Goals"}, ModeCaptionCase{"MINGOAL", "Minimum Goals"},
                      ModeCaptionCase{"MaxGoal", "Maximum Goals"},
                      ModeCaptionCase{"ear", "Estimated Average Requirement"},
                      ModeCaptionCase{"Ai", "Adequate Intake"},
                      ModeCaptionCase{"sdtmin", "Suggested Dietary Target - Minimum"},
                      ModeCaptionCase{"SDTMAX", "Suggested Dietary Target - Maximum"},
                      ModeCaptionCase{"EER", "Estimated Energy Requirements"},
                      ModeCaptionCase{"ul", "Upper Level of Intake"}));

// Setting no mode gives the same caption as setting "RDI". IsShowGraph stays false until a plot
// finds something to show, though the style button is already offered.
TEST_F(KVGraphPlotTest, ANewGraphIsInModeRDIAndShowsNothingBeforeItsFirstPlot)
{
    EXPECT_EQ(graph.GraphMode(), QStringLiteral("RDI"));
    EXPECT_EQ(graph.ui().GraphLabel->text(), QStringLiteral("Recommended Dietary Intakes"));
    EXPECT_FALSE(graph.IsShowGraph());
    EXPECT_TRUE(graph.IsShowStyleButton());
    EXPECT_EQ(graph.RegName(), QString());
}

TEST_F(KVGraphPlotTest, SDTMinInLowerCasePlotsTheSuggestedDietaryTargetMinimums)
{
    source->AddNutrient(kCalcium, QStringLiteral("Calcium"));
    source->SetPercent(GraphReference::SDTMin, kCalcium, 50.0f);
    // A second figure for the same nutrient under the other target. Had the mode picked the
    // maximums, the bar would read 20% and plot at 0.2 instead of 50% and 0.5.
    source->SetPercent(GraphReference::SDTMax, kCalcium, 20.0f);
    PlotIn(QStringLiteral("sdtmin"));
    EXPECT_EQ(graph.ui().GraphLabel->text(), QStringLiteral("Suggested Dietary Target - Minimum"));
    EXPECT_EQ(graph.GraphMode(), QStringLiteral("sdtmin"));
    ASSERT_EQ(graph.NumPoints(), 1);
    // The chart holds fractions of the reference, so 50 percent is plotted at 0.5, while the label
    // keeps the percentage.
    EXPECT_FLOAT_EQ(PointAt(1).value, 0.5);
    EXPECT_EQ(PointAt(1).label, QStringLiteral("Calcium"));
    EXPECT_EQ(PointAt(1).valueLabel, QStringLiteral("50%"));
}

TEST_F(KVGraphPlotTest, AnUnknownModeEndsTheProgramThroughTheFatalPath)
{
    // Under test the fatal path throws ProcessEnded where the program would end, so the test can
    // go on to read the signature it left.
    EXPECT_THROW(graph.SetGraphMode(QStringLiteral("XYZ")), TestSupport::ProcessEnded);
    // The unknown key is part of the signature, between the code and the star. Only the end is
    // compared, so whatever comes before it is free to differ.
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("F-KVG872873-XYZ*"))) << WER::Signature().toStdString();
}

// A caption does not mean that a mode can be plotted. SetGraphMode accepts EER without complaint,
// and the fatal path is taken later, in Plot, with a signature that has no key in it.
TEST_F(KVGraphPlotTest, EERIsCaptionedButHasNoPlot)
{
    graph.SetGraphMode(QStringLiteral("EER"));
    EXPECT_THROW(graph.Plot(source), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("F-KVG8738377"))) << WER::Signature().toStdString();
}

// The source carries two energy requirements and a flag for the one in use. The bar has to be
// measured against that one, and the label has to say which it was.
TEST_F(KVGraphPlotTest, TheEnergyBarComesFirstLabelledWithTheEnergyRequirementInUse)
{
    const struct {
        const char* name;
        bool isEERM;
        const char* valueLabel;
    } cases[] = {
        {"the requirement at the person's weight in use", true, "85% of EER"},
        {"the requirement at a BMI of 22 in use", false, "85% of EER at BMI 22"},
    };
    // The energy entry is handed to the source separately as well as being in the catalogue. It
    // has no RDI percentage, so its bar comes from its value and the requirement alone.
    source->energy = source->AddNutrient(kEnergy, QStringLiteral("Energy, total"));
    source->AddNutrient(kProtein, QStringLiteral("Protein"));
    source->SetPercent(GraphReference::RDI, kProtein, 120.0f);
    source->values[kEnergy] = 8500.0f;
    for (const auto& c : cases) {
        source->isEERM = c.isEERM;
        // The requirement in use is 10000 and the other 5000, swapped with the flag. 8500 / 10000
        // gives 85%; reading the wrong one would give 170%.
        source->eerm = c.isEERM ? 10000.0f : 5000.0f;
        source->deer = c.isEERM ? 5000.0f : 10000.0f;
        PlotIn(QStringLiteral("RDI"));
        // One bar for energy and one for protein: the energy entry must not appear a second time
        // among the nutrients.
        ASSERT_EQ(graph.NumPoints(), 2) << c.name;
        EXPECT_EQ(PointAt(1).label, QStringLiteral("Energy")) << c.name;
        EXPECT_EQ(PointAt(1).valueLabel, QString::fromLatin1(c.valueLabel)) << c.name;
        EXPECT_FLOAT_EQ(PointAt(1).value, 0.85) << c.name;
        EXPECT_EQ(PointAt(1).colour, 14) << c.name;
        EXPECT_EQ(PointAt(2).label, QStringLiteral("Protein")) << c.name;
    }
    source->isEERM = true;
    // Only the requirement at the entered weight becomes unknown. The other still holds 10000 from
    // the last round of the loop, so the tooltip check further down runs with a known requirement.
    source->eerm = CalcFunctions::kUnknown;
    PlotIn(QStringLiteral("RDI"));
    EXPECT_EQ(PointAt(1).valueLabel, QStringLiteral("% of EER unknown")) << "no requirement: words, not \"?%\"";
    EXPECT_EQ(PointAt(1).toolTip,
              QStringLiteral("Energy, total\nEER: Estimated energy requirement, at the weight entered"))
        << "the shorthand in words";
    source->isEERM = false;
    PlotIn(QStringLiteral("RDI"));
    EXPECT_EQ(PointAt(1).toolTip, QStringLiteral("Energy, total\nEER at BMI 22: Estimated energy requirement at the "
                                                 "desirable weight, the weight that gives a BMI of 22"));
}

// The same source is plotted twice, and only the mode changes. The energy entry and its value stay
// in place for AI, so its absence there comes from the mode and not from missing data. The second
// plot also drops the point count from two to one.
TEST_F(KVGraphPlotTest, EARHasAnEnergyBarAndAINone)
{
    source->energy = source->AddNutrient(kEnergy, QStringLiteral("Energy"));
    source->values[kEnergy] = 5000.0f;
    source->AddNutrient(kVitaminC, QStringLiteral("Vitamin C"));
    source->SetPercent(GraphReference::EAR, kVitaminC, 40.0f);
    source->SetPercent(GraphReference::AI, kVitaminC, 40.0f);
    PlotIn(QStringLiteral("EAR"));
    ASSERT_EQ(graph.NumPoints(), 2);
    EXPECT_EQ(PointAt(1).label, QStringLiteral("Energy"));
    PlotIn(QStringLiteral("AI"));
    ASSERT_EQ(graph.NumPoints(), 1);
    EXPECT_EQ(PointAt(1).label, QStringLiteral("Vitamin C"));
}

// A label needs two things to be shortened: a name of more than ten characters and a short name
// made of words from the full one. "Riboflavin1" has eleven characters, but "B2" is a code, so the
// full name stays.
TEST_F(KVGraphPlotTest, ALongNameIsShownByItsShortNameUnlessShorthandAndNamesOfTenCharactersInFull)
{
    const struct {
        const char* name;
        const char* shortName;
        const char* shown;
    } cases[] = {
        {"Pantothenic acid total", "Pantothenic acid", "Pantothenic acid"},  // long, its short name words of it
        {"Riboflavin1", "B2", "Riboflavin1"},   // eleven characters, its short name a code
        {"Riboflavin", "B2", "Riboflavin"},     // exactly ten
        {"Niacin equivalents", "", "Niacin equivalents"},  // no short name
    };
    // The ids run from 100 to 103, clear of the constants above.
    int32_t id = 100;
    for (const auto& c : cases) {
        source->AddNutrient(id, QString::fromLatin1(c.name), QString::fromLatin1(c.shortName));
        source->SetPercent(GraphReference::RDI, id, 75.0f);
        ++id;
    }
    PlotIn(QStringLiteral("RDI"));
    ASSERT_EQ(graph.NumPoints(), 4);
    // The points come in the order in which the nutrients were added, so point n belongs to case n
    // - 1.
    for (int32_t n = 1; n <= 4; ++n)
        EXPECT_EQ(PointAt(n).label, QString::fromLatin1(cases[n - 1].shown)) << cases[n - 1].name;
}

// Four entries and one bar: protein is off for the view, calcium is off for the database, and iron
// has no percentage for this reference. Each of the three fails on one condition only, so each
// condition is tested by itself.
TEST_F(KVGraphPlotTest, NutrientsWithoutTheReferenceOrNotEnabledGetNoBar)
{
    // AddNutrient returns the new entry, so a switch can be turned off after it is in the
    // catalogue.
    source->AddNutrient(kProtein, QStringLiteral("Protein"))->IsEnabledForView = false;
    source->AddNutrient(kCalcium, QStringLiteral("Calcium"))->IsEnabledForDB = false;
    source->AddNutrient(kVitaminC, QStringLiteral("Vitamin C"));
    source->AddNutrient(40, QStringLiteral("Iron"));
    for (int32_t id : {kProtein, kCalcium, kVitaminC})
        source->SetPercent(GraphReference::UL, id, 30.0f);
    PlotIn(QStringLiteral("UL"));
    ASSERT_EQ(graph.NumPoints(), 1);
    EXPECT_EQ(PointAt(1).label, QStringLiteral("Vitamin C"));
}

// ---- Colours ---------------------------------------------------------------------------------

struct PointColourCase
{
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores, and
    // no two cases may share one.
    const char* name;
    const char* mode;
    GraphReference reference;
    // A percentage or one of the coded values, such as unknown, a lower bound or a word; the label
    // and colour depend on which it is.
    float percentage;
    int16_t colour;
    const char* valueLabel;
};

class KVGraphPointColours : public KVGraphPlotTest, public ::testing::WithParamInterface<PointColourCase>
{
};

// One nutrient and one reference for each case, so the single point can owe its colour only to the
// given percentage and the kind of reference.
TEST_P(KVGraphPointColours, ThePointTakesTheColourOfItsPercentage)
{
    const PointColourCase& c = GetParam();
    source->AddNutrient(kCalcium, QStringLiteral("Calcium"));
    source->SetPercent(c.reference, kCalcium, c.percentage);
    PlotIn(QString::fromLatin1(c.mode));
    ASSERT_EQ(graph.NumPoints(), 1);
    EXPECT_EQ(PointAt(1).colour, c.colour);
    EXPECT_EQ(PointAt(1).valueLabel, QString::fromLatin1(c.valueLabel));
}

// Minimums and maximums use the same two colours the other way round: at exactly 100 a minimum
// takes 3 and a maximum 2. The colour is chosen before rounding, so 99.9 counts as below 100
// although its label reads "100%". A lower bound is stored as -32 minus its magnitude, so -82
// reads ">50%", and it takes the same colour as an unknown value.
INSTANTIATE_TEST_SUITE_P(
    MinimumAndMaximumKinds, KVGraphPointColours,
    ::testing::Values(
        PointColourCase{"MinimumAtExactly100", "RDI", GraphReference::RDI, 100.0f, 3, "100%"},
        PointColourCase{"MinimumAt99_9", "RDI", GraphReference::RDI, 99.9f, 2, "100%"},
        PointColourCase{"MinimumUnknown", "SDTMin", GraphReference::SDTMin, CalcFunctions::kUnknown, 8, "?%"},
        PointColourCase{"MinimumLowerBound", "AI", GraphReference::AI, -32.0f - 50.0f, 8, ">50%"},
        PointColourCase{"MinimumWordCoded", "EAR", GraphReference::EAR, CalcFunctions::Code::Trace, 15, "Trace%"},
        PointColourCase{"MinimumGoalMet", "MinGoal", GraphReference::MinGoal, 150.0f, 3, "150%"},
        PointColourCase{"MaximumAt100", "UL", GraphReference::UL, 100.0f, 2, "100%"},
        PointColourCase{"MaximumAt99_9", "SDTMax", GraphReference::SDTMax, 99.9f, 3, "100%"},
        PointColourCase{"MaximumUnknown", "MaxGoal", GraphReference::MaxGoal, CalcFunctions::kUnknown, 8, "?%"}),
    [](const ::testing::TestParamInfo<PointColourCase>& info) { return std::string(info.param.name); });

TEST_F(KVGraphPlotTest, EnergyRatiosTakeTheColoursOfTheirPlaces)
{
    // The last argument marks an entry as an energy ratio. Calcium is added between the marked
    // ones without it, to show that it neither gets a point nor uses up a colour: the three ratios
    // still take 9, 10 and 11 in turn.
    source->AddNutrient(2, QStringLiteral("Protein, % energy"), QStringLiteral("Protein"), true);
    source->AddNutrient(3, QStringLiteral("Fat, % energy"), QStringLiteral("Fat"), true);
    source->AddNutrient(kCalcium, QStringLiteral("Calcium"));
    source->AddNutrient(4, QStringLiteral("Carbohydrate, % energy"), QStringLiteral("CHO"), true);
    // Ratios are read from the plain values, not from the percentages of a reference, so 35 is
    // both the share shown and 0.35 on the chart.
    source->values = {{2, 20.0f}, {3, 35.0f}, {4, 45.0f}};
    PlotIn(QStringLiteral("PFCA"));
    ASSERT_TRUE(graph.IsShowGraph());
    ASSERT_EQ(graph.NumPoints(), 3);
    const int16_t colours[] = {9, 10, 11};
    for (int32_t n = 1; n <= 3; ++n)
        EXPECT_EQ(PointAt(n).colour, colours[n - 1]) << n;
    EXPECT_EQ(PointAt(2).valueLabel, QStringLiteral("35%"));
    EXPECT_FLOAT_EQ(PointAt(2).value, 0.35);
    EXPECT_EQ(PointAt(2).label, QStringLiteral("Fat")) << "PFCA without a stored style is a bar graph";

    // The stored style is picked up by the next plot of the same graph. The values don't change,
    // but the label now carries the share.
    StoreStyle(QStringLiteral("PFCA"), QStringLiteral("GraphType"), QStringLiteral("1"));
    PlotIn(QStringLiteral("PFCA"));
    EXPECT_EQ(PointAt(2).label, QStringLiteral("Fat - 35%")) << "a pie names the share";
}

TEST_F(KVGraphPlotTest, FatSharesArePolyMonoAndSaturatedInTheirOwnColours)
{
    // No catalogue entries are added: these three ids are read straight from the values. Their
    // order on the graph is 1017, 1016, 1018, not the order of the numbers.
    source->values = {{1017, 12.0f}, {1016, 40.0f}, {1018, 48.0f}};
    PlotIn(QStringLiteral("PMS"));
    ASSERT_EQ(graph.NumPoints(), 3);
    const int16_t colours[] = {14, 7, 12};
    for (int32_t n = 1; n <= 3; ++n)
        EXPECT_EQ(PointAt(n).colour, colours[n - 1]) << n;
}

// The minimums come first, then the maximums. Protein is 60 against a minimum of 50, so 120% and
// met; calcium is 1200 against 1500, so 80% and short; protein against its maximum of 40 is 150%
// and over. Short and over share colour 12, while met takes 7.
TEST_F(KVGraphPlotTest, GoalsColourAMinimumMetAndAMaximumPassed)
{
    source->AddNutrient(kProtein, QStringLiteral("Protein"), QStringLiteral("Prot"));
    source->AddNutrient(kCalcium, QStringLiteral("Calcium"), QStringLiteral("Ca"));
    source->values = {{kProtein, 60.0f}, {kCalcium, 1200.0f}};
    source->minGoals = {{kProtein, 50.0f}, {kCalcium, 1500.0f}};
    source->maxGoals = {{kProtein, 40.0f}};
    PlotIn(QStringLiteral("Goals"));
    ASSERT_EQ(graph.NumPoints(), 3);
    EXPECT_EQ(PointAt(1).label, QStringLiteral("Protein(Min)")) << "\"Prot\" is a cut word";
    EXPECT_EQ(PointAt(1).valueLabel, QStringLiteral("120%"));
    EXPECT_EQ(PointAt(1).colour, 7);
    EXPECT_EQ(PointAt(2).label, QStringLiteral("Calcium(Min)"));
    EXPECT_EQ(PointAt(2).colour, 12);
    EXPECT_EQ(PointAt(3).label, QStringLiteral("Protein(Max)"));
    EXPECT_EQ(PointAt(3).valueLabel, QStringLiteral("150%"));
    EXPECT_EQ(PointAt(3).colour, 12);
}

// ---- Nothing to show, and the special modes ---------------------------------------------------

TEST_F(KVGraphPlotTest, GoalsWithOneGoalShowTwoPointsTheSecondEmpty)
{
    source->AddNutrient(kProtein, QStringLiteral("Protein"), QStringLiteral("Prot"));
    source->AddNutrient(kCalcium, QStringLiteral("Calcium"), QStringLiteral("Ca"));
    // Two full points are plotted first so that the second slot holds a label and a value. Without
    // them the empty second point checked below could simply never have been filled.
    source->SetPercent(GraphReference::RDI, kProtein, 10.0f);
    source->SetPercent(GraphReference::RDI, kCalcium, 20.0f);
    PlotIn(QStringLiteral("RDI"));  // leaves a second point behind

    // 30 against a goal of 60 gives the 50% of the first point. Calcium has no goal, so it gives
    // no point of its own, but the graph still has two.
    source->values[kProtein] = 30.0f;
    source->minGoals[kProtein] = 60.0f;
    PlotIn(QStringLiteral("Goals"));
    EXPECT_EQ(graph.NumPoints(), 2);
    EXPECT_TRUE(graph.IsShowGraph());
    // Visibility is asked relative to the graph, because the graph itself is never shown in a test
    // and isVisible would be false for all its children.
    EXPECT_TRUE(Chart().isVisibleTo(&graph));
    EXPECT_FALSE(graph.ui().NoGraphLabel->isVisibleTo(&graph));
    EXPECT_EQ(PointAt(1).valueLabel, QStringLiteral("50%"));
    EXPECT_EQ(PointAt(2).label, QString()) << "nothing is left of the earlier plot";
    EXPECT_EQ(PointAt(2).value, 0.0);
}

// The chart and the label stand in for each other: when IsShowGraph is false the chart is hidden
// and the label is shown with its text.
TEST_F(KVGraphPlotTest, GoalsWithNoGoalShowTheNoDataLabel)
{
    source->AddNutrient(kProtein, QStringLiteral("Protein"), QStringLiteral("Prot"));
    PlotIn(QStringLiteral("Goals"));
    EXPECT_FALSE(graph.IsShowGraph());
    EXPECT_FALSE(Chart().isVisibleTo(&graph));
    EXPECT_TRUE(graph.ui().NoGraphLabel->isVisibleTo(&graph));
    EXPECT_EQ(graph.ui().NoGraphLabel->text(), QStringLiteral("Cannot display graph - no data is available"));
}

// The value for 1016 is missing. Shares of a whole make no sense with one part unknown, so two
// known shares are not enough, and the middle point's value label is a single blank.
TEST_F(KVGraphPlotTest, OneUnknownFatShareHidesTheGraph)
{
    source->values = {{1017, 12.0f}, {1018, 48.0f}};
    PlotIn(QStringLiteral("PMS"));
    EXPECT_FALSE(graph.IsShowGraph());
    EXPECT_TRUE(graph.ui().NoGraphLabel->isVisibleTo(&graph));
    EXPECT_EQ(PointAt(2).valueLabel, QStringLiteral(" "));
}

// The value is in the label on a pie, and on a bar graph it is left out of the name. The style
// stored halfway switches the same data from one to the other.
TEST_F(KVGraphPlotTest, FatSharesOnAPieCarryTheirValueAndOnABarGraphTheNameAlone)
{
    source->values = {{1017, 12.0f}, {1016, 40.0f}, {1018, 48.0f}};
    PlotIn(QStringLiteral("PMS"));
    ASSERT_TRUE(graph.IsShowGraph());
    EXPECT_TRUE(graph.IsPieGraph()) << "PMS without a stored style is a pie";
    EXPECT_EQ(PointAt(1).label, QStringLiteral("Polyunsaturated-12%"));
    EXPECT_EQ(PointAt(1).valueLabel, QStringLiteral("12%"));
    EXPECT_EQ(Chart().DrawnAs(), QStringLiteral("Pie"));

    StoreStyle(QStringLiteral("PMS"), QStringLiteral("GraphType"), QStringLiteral("3"));
    PlotIn(QStringLiteral("PMS"));
    EXPECT_FALSE(graph.IsPieGraph());
    EXPECT_EQ(PointAt(1).label, QStringLiteral("Polyunsaturated"));
    EXPECT_EQ(PointAt(3).label, QStringLiteral("Saturated"));
}

// Protein is in the catalogue but not marked as an energy ratio, so nothing qualifies. The count
// here is 1, not the 2 that the empty RDI graph below has.
TEST_F(KVGraphPlotTest, PFCAWithoutEnergyRatiosHasOnePointAndNothingToShow)
{
    source->AddNutrient(kProtein, QStringLiteral("Protein"));
    PlotIn(QStringLiteral("PFCA"));
    EXPECT_EQ(graph.NumPoints(), 1);
    EXPECT_FALSE(graph.IsShowGraph());
    EXPECT_TRUE(graph.ui().NoGraphLabel->isVisibleTo(&graph));
}

TEST_F(KVGraphPlotTest, AnEmptyCatalogueOrNoDocumentShowsNothingInTwoEmptyPoints)
{
    PlotIn(QStringLiteral("RDI"));
    EXPECT_FALSE(graph.IsShowGraph());
    EXPECT_EQ(graph.NumPoints(), 2);
    EXPECT_EQ(PointAt(1).label, QString());

    // The cast gives the null a type, which selects the form of Plot that takes a document pointer
    // instead of the one that takes the shared source.
    graph.Plot(static_cast<KalorvaneCC1*>(nullptr));
    EXPECT_FALSE(graph.IsShowGraph());
    EXPECT_TRUE(graph.ui().NoGraphLabel->isVisibleTo(&graph));
}

// The spy has to exist before the plot, as it records only signals sent after it is connected. The
// catalogue is empty here, so the signal is sent even when there is nothing to show.
TEST_F(KVGraphPlotTest, EachPlotIsAnnouncedAndRemembersItsDocument)
{
    QSignalSpy plotted(&graph, &KVGraph::Plotted);
    PlotIn(QStringLiteral("AI"));
    EXPECT_EQ(plotted.count(), 1);
    EXPECT_EQ(graph.LastPlotWindow(), source);
}

// ---- The value axis --------------------------------------------------------------------------

TEST(KVGraphAxis, TheTickCountOfAnAxisMaximum)
{
    const struct {
        int32_t maximum;
        int32_t ticks;
    } cases[] = {{1, 10}, {2, 5}, {3, 3}, {4, 4}, {5, 5}, {10, 10}, {20, 5}, {0, 0}, {15, 5}, {2147483647, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(KVGraph::YAxisTickCount(c.maximum), c.ticks) << c.maximum;
}

// Only the 3D style stretches its axis. 340% plots at 3.4, so the axis goes to 4; 12.3 goes to 20;
// 2.5 fits within the usual 3. The same 3.4 in 2D leaves the axis at 3. YAxisMaxPercent stays at
// 300 throughout, so the raised value is found on the chart alone.
TEST_F(KVGraphPlotTest, A3DBarGraphRaisesItsAxisToItsLargestValueAnd2DKeepsIt)
{
    const struct {
        const char* name;
        const char* graphType;
        float largestPercent;
        double axisMaximum;
        int32_t ticks;
    } cases[] = {
        {"3D, largest 3.4", "4", 340.0f, 4.0, 4},
        {"3D, largest 12.3", "4", 1230.0f, 20.0, 5},
        {"3D, within the maximum", "4", 250.0f, 3.0, 3},
        {"2D, largest 3.4", "3", 340.0f, 3.0, 3},
    };
    source->AddNutrient(kCalcium, QStringLiteral("Calcium"));
    source->AddNutrient(kVitaminC, QStringLiteral("Vitamin C"));
    // Calcium stays at 90%, below every value given to vitamin C, so vitamin C decides the axis in
    // each case.
    source->SetPercent(GraphReference::RDI, kCalcium, 90.0f);
    for (const auto& c : cases) {
        StoreStyle(QStringLiteral("RDI"), QStringLiteral("GraphType"), QString::fromLatin1(c.graphType));
        source->SetPercent(GraphReference::RDI, kVitaminC, c.largestPercent);
        PlotIn(QStringLiteral("RDI"));
        EXPECT_EQ(graph.YAxisMaxPercent(), 300) << c.name;
        EXPECT_DOUBLE_EQ(Chart().YAxisMax(), c.axisMaximum) << c.name;
        EXPECT_EQ(Chart().YAxisTicks(), c.ticks) << c.name;
    }
}

TEST_F(KVGraphPlotTest, PointsOfAnEarlierPlotDoNotSizeThe3DAxis)
{
    StoreStyle(QStringLiteral("RDI"), QStringLiteral("GraphType"), QStringLiteral("4"));
    source->AddNutrient(kCalcium, QStringLiteral("Calcium"));
    source->AddNutrient(kVitaminC, QStringLiteral("Vitamin C"));
    source->SetPercent(GraphReference::RDI, kCalcium, 50.0f);
    source->SetPercent(GraphReference::RDI, kVitaminC, 900.0f);
    PlotIn(QStringLiteral("RDI"));
    EXPECT_DOUBLE_EQ(Chart().YAxisMax(), 10.0);

    // Removing the percentage takes away the bar of 9.0 that had raised the axis to 10. The point
    // that is left is 0.5, so the axis must fall back to 3; a leftover second point would keep it
    // at 10.
    source->percents.erase({GraphReference::RDI, kVitaminC});
    PlotIn(QStringLiteral("RDI"));
    EXPECT_EQ(graph.NumPoints(), 1);
    EXPECT_DOUBLE_EQ(Chart().YAxisMax(), 3.0);
}

TEST_F(KVGraphPlotTest, TheValueAxisReadsAsPercentages)
{
    source->AddNutrient(kCalcium, QStringLiteral("Calcium"));
    source->SetPercent(GraphReference::RDI, kCalcium, 90.0f);
    PlotIn(QStringLiteral("RDI"));
    // Three ticks on an axis of 3.0 make four labels, as zero has one too.
    EXPECT_EQ(Chart().ValueAxisLabels(), (QStringList{"0%", "100%", "200%", "300%"}));
    EXPECT_EQ(Chart().DrawnAs(), QStringLiteral("Horizontal bars"));
    PlotIn(QStringLiteral("PFCA"));
    // A share cannot pass 100%, so the ratio axis ends at 1.0 with a tick for every tenth, even
    // though this source has no ratios to plot.
    EXPECT_EQ(Chart().YAxisMax(), 1.0);
    EXPECT_EQ(Chart().YAxisTicks(), 10);
    EXPECT_EQ(KVGraphChart::PercentText(1.25), QStringLiteral("125%"));
    // -0.1% rounds to zero and must lose its minus sign.
    EXPECT_EQ(KVGraphChart::PercentText(-0.001), QStringLiteral("0%"));
}

// Coded values must not plot at their raw numbers. Unknown goes to 0, and a lower bound goes to
// the magnitude it carries: -32 - 250 = -282 comes back as 250%, or 2.5.
TEST(KVGraphAxis, APercentagePlotsAsAFractionOfTheReference)
{
    EXPECT_FLOAT_EQ(KVGraph::PercentToPlotValue(100.0f), 1.0f);
    EXPECT_FLOAT_EQ(KVGraph::PercentToPlotValue(CalcFunctions::kUnknown), 0.0f);
    EXPECT_FLOAT_EQ(KVGraph::PercentToPlotValue(-32.0f - 250.0f), 2.5f) << "a lower bound at its magnitude";
    EXPECT_LT(KVGraph::PercentToPlotValue(CalcFunctions::Code::Trace), 0.0f) << "a word just below 0";
}

// ---- The operations kept for reports to come --------------------------------------------------

TEST(KVGraphRetained, NiceAxisMaximum)
{
    const struct {
        float v;
        int32_t maximum;
    } cases[] = {{-5.0f, 100},    {0.0f, 10},       {9.9f, 10},        {10.0f, 10},      {25.5f, 30},
                 {30.0f, 30},     {999.0f, 1000},   {1000.0f, 1100},   {1250.0f, 1300},  {9999.0f, 10000},
                 {12400.0f, 13000}, {99999.0f, 101000}, {150000.4f, 150000}};
    for (const auto& c : cases)
        EXPECT_EQ(KVGraph::NiceAxisMaximum(c.v), c.maximum) << c.v;
}

TEST(KVGraphRetained, PercentOfReference)
{
    // The first argument is changed in place as well as returned, so it must be a variable: 50 of
    // 200 leaves 25 in it.
    QVariant value(50.0);
    EXPECT_DOUBLE_EQ(KVGraph::PercentOfReference(value, QVariant(200.0)).toDouble(), 25.0);
    EXPECT_DOUBLE_EQ(value.toDouble(), 25.0) << "written back";
    const struct {
        const char* name;
        QVariant value;
        QVariant reference;
        // A missing, zero or negative operand gives -32, while text that is no number gives 0.
        double result;
    } cases[] = {
        {"Null value", QVariant(), QVariant(10.0), -32.0},
        {"Null reference", QVariant(5.0), QVariant(), -32.0},
        {"zero reference", QVariant(5.0), QVariant(0.0), -32.0},
        {"negative value", QVariant(-5.0), QVariant(10.0), -32.0},
        {"negative reference", QVariant(5.0), QVariant(-10.0), -32.0},
        {"no number", QVariant(QStringLiteral("lots")), QVariant(10.0), 0.0},
    };
    // Each case is copied, not taken by const reference, because the call writes its result into
    // the value it is given.
    for (auto c : cases)
        EXPECT_DOUBLE_EQ(KVGraph::PercentOfReference(c.value, c.reference).toDouble(), c.result) << c.name;
    EXPECT_EQ(KVGraph::ReturnZero(), 0);
}

// Of the three choices passed, 50 takes the second, and 100 and above take the third. The two
// calls part ways below zero: the colour becomes 0, not the first choice, while the pattern does
// take its first choice, 4.
TEST(KVGraphRetained, ColoursAndPatternsByRange)
{
    KVGraphChart chart;
    chart.SetNumPoints(4);
    const double values[] = {-1.0, 50.0, 100.0, 250.0};
    for (int32_t n = 1; n <= 4; ++n)
        chart.SetData(n, values[n - 1]);
    KVGraph::ColourPointsByRange(chart, 1, 2, 3, 2);
    KVGraph::PatternPointsByRange(chart, 4, 5, 6, 1);
    const int16_t colours[] = {0, 2, 3, 3};
    const int16_t patterns[] = {4, 5, 6, 6};
    for (int32_t n = 1; n <= 4; ++n) {
        EXPECT_EQ(chart.Point(n).colour, colours[n - 1]) << n;
        EXPECT_EQ(chart.Point(n).pattern, patterns[n - 1]) << n;
    }
    // The call below is given no point number, so it works on the point selected here.
    chart.SetThisPoint(2);
    KVGraph::PatternPointByPercent(chart, 7, 8, 9, 10.0f);
    EXPECT_EQ(chart.PatternData(), 0) << "chosen, then cleared";
}

// The last argument picks the place: true for above the graph, false for below.
TEST(KVGraphRetained, TextMembersTitleTheGraphAboveAndBelow)
{
    KVGraphChart chart;
    KVGraph::SetTextMember(chart, QStringLiteral("Day 1"), true);
    KVGraph::SetTextMember(chart, QStringLiteral("per day"), false);
    EXPECT_EQ(chart.TopTitle(), QStringLiteral("Day 1"));
    EXPECT_EQ(chart.BottomTitle(), QStringLiteral("per day"));
}

TEST(KVGraphRetained, NutrientValuePer100gAsksTheSourceAndIsUnknownWithoutOne)
{
    class Per100g : public AnalysesSource
    {
    public:
        double NutrientValue(int32_t nutid, const QString& perunit) override
        {
            if (perunit != QLatin1String("Per100g"))
                return -1.0;
            if (nutid == 0)
                throw std::runtime_error("no such nutrient");
            return 12.5;
        }
        bool IsRecalculating() const override { return false; }
        bool IsLiquid() const override { return false; }
        bool IsServes() override { return false; }
        IListRef IList() override { return nullptr; }
        std::shared_ptr<NutList> NutLabelDefs() const override { return nullptr; }
    } foods;
    EXPECT_FLOAT_EQ(KVGraph::NutrientValuePer100g(&foods, 5), 12.5f);
    EXPECT_FLOAT_EQ(KVGraph::NutrientValuePer100g(&foods, 0), -32.0f) << "a failing call";
    EXPECT_FLOAT_EQ(KVGraph::NutrientValuePer100g(nullptr, 5), -32.0f);
}

}  // namespace
