// Volume factors and volume measures repaired from the data at hand, and the
// portion weights of bread, roll and pizza rows.

#include "FoodRowStepsFixture.h"

#include "core/GlobalX.h"

#include "nutrition/CalcFunctions.h"

#include <QTest>

namespace {

// Checks steps that repair volume factors and measures, and one that fills in portion weights, by
// running them on small made databases and comparing the stored values. A factor is the pair
// VolumeML and VolumeG, and VolumeML without VolumeG marks one still to be found. Foods, measures
// and recall rows go in through the lambda or function given to MakeDatabase, the step runs after
// Open, and the results are read back by SQL. One test takes the same repair through the utilities
// window instead of calling the step.
class VolumeSteps : public FoodRowTest::FoodRowSteps {
protected:
    // toFloat gives 0 for text that is no number, so a missing value fails against the nonzero
    // means expected here.
    float Single(const QString& sql) { return Text(sql).toFloat(); }
    float WeightOf(int32_t food, const QString& qty)
    {
        // Set beforehand so that a quantity CalcWeight leaves without a weight comes back as
        // kUnknown and not as an uninitialised number.
        float weight = CalcFunctions::kUnknown;
        db->CalcWeight(weight, QString::number(food), qty, QString());
        return weight;
    }
};

void AddMilks(MyDatabase& d)
{
    FoodRowTest::AddFood(d, 200, QStringLiteral("Milk,whole"), 1, {}, 1);
    FoodRowTest::AddFood(d, 201, QStringLiteral("milk,skim"), 1, {}, 1, 1.03);
    // Its 104 g to 100 mL must count as 1.04 g per mL. Taken as a bare 104 it would lift the mean
    // of the milks to about 35.4.
    FoodRowTest::AddFood(d, 202, QStringLiteral("Milk,soy"), 1, {}, 100, 104);
    FoodRowTest::AddFood(d, 203, QStringLiteral("Milkshake"), 1, {}, 1, 2);
    // A factor of 0 mL stays out of the mean.
    FoodRowTest::AddFood(d, 204, QStringLiteral("milk,goat"), 1, {}, 0, 5);
    // Without a comma the whole name is the first term, so plain "Milk" is a sibling of
    // "Milk,whole".
    FoodRowTest::AddFood(d, 205, QStringLiteral("Milk"), 1, {}, 1, 1.1);
    // Read as a pattern, "Cream*" would match "Creamy,thick" below and wrongly take its 1.2.
    FoodRowTest::AddFood(d, 206, QStringLiteral("Cream*,thick"), 1, {}, 1);
    FoodRowTest::AddFood(d, 207, QStringLiteral("Creamy,thick"), 1, {}, 1, 1.2);
    FoodRowTest::AddFood(d, 208, QStringLiteral("yoghurt"), 1, {}, 1);
}

TEST_F(VolumeSteps, AFlaggedFactorTakesTheMeanOfItsFirstTermsSiblings)
{
    ASSERT_NO_FATAL_FAILURE(Open(MakeDatabase(QStringLiteral("pastrel24-test.kvb"), AddMilks)));
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::UpdateUnknownVCFs), QString());
    EXPECT_EQ(Text(QStringLiteral("SELECT VolumeML FROM Documents WHERE ID=200")), QStringLiteral("1"));
    // milk,skim 1.03, Milk,soy 1.04 and Milk 1.1; not Milkshake nor milk,goat.
    EXPECT_FLOAT_EQ(Single(QStringLiteral("SELECT VolumeG FROM Documents WHERE ID=200")), (1.03f + 1.04f + 1.1f) / 3);
    // "*" in a first term is no wildcard; no sibling leaves the Null.
    EXPECT_EQ(Rows(QStringLiteral("SELECT VolumeML, VolumeG FROM Documents WHERE ID IN (206, 208) ORDER BY ID")),
              (QStringList{QStringLiteral("1|<null>"), QStringLiteral("1|<null>")}));
}

TEST_F(VolumeSteps, TheWindowsFixUpOfMissingFactorsGivesWholeMilkItsSiblingsMean)
{
    path = MakeDatabase(QStringLiteral("Vollarn recalls.kvb"), [](MyDatabase& d) {
        FoodRowTest::AddFood(d, 200, QStringLiteral("Milk,whole"), 1, {}, 1);
        FoodRowTest::AddFood(d, 201, QStringLiteral("milk,skim"), 1, {}, 1, 1.03);
        FoodRowTest::AddFood(d, 202, QStringLiteral("Milk,soy"), 1, {}, 100, 104);
        FoodRowTest::AddFood(d, 203, QStringLiteral("Milkshake"), 1, {}, 1, 2);
        FoodRowTest::AddFood(d, 204, QStringLiteral("tea"), 1, {}, 1);
    });
    ASSERT_NO_FATAL_FAILURE(Open(path));
    ASSERT_NO_FATAL_FAILURE(ShowUtilities());
    // The single answer is for the backup question and must be queued before the click that raises
    // it.
    messages.Answer(GlobalX::MsgResult::Yes);
    ASSERT_NO_FATAL_FAILURE(SelectEntry(5, QStringLiteral("fix up missing VCF due to invalid volume")));
    QTest::mouseClick(window->UtilCmd(), Qt::LeftButton);
    EXPECT_EQ(messages.Count(), 1) << "the backup question only: " << Shown().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Text(QStringLiteral("SELECT VolumeML FROM Documents WHERE ID=200")), QStringLiteral("1"));
    // The mean of 1.03 and 104 / 100 is 1.035; with Milkshake's 2 it would be about 1.357.
    EXPECT_FLOAT_EQ(Single(QStringLiteral("SELECT VolumeG FROM Documents WHERE ID=200")), 1.035f);
    // Tea has no sibling and stays Null, which Text returns as an empty string where Rows writes
    // <null>.
    EXPECT_EQ(Text(QStringLiteral("SELECT VolumeG FROM Documents WHERE ID=204")), QString());
}

TEST_F(VolumeSteps, AnInvalidShapeMeasureTakesTheMeanWeightOfOneUnitAsTheRowsUsedIt)
{
    ASSERT_NO_FATAL_FAILURE(Open(MakeDatabase(QStringLiteral("pastrel24-test.kvb"), [](MyDatabase& d) {
        StudyTest::AddRecall(d, {100, "1:1"});
        FoodRowTest::AddFood(d, 300, QStringLiteral("cheese"), 1, {}, 1, 1);
        // A cube without dimensions has no volume of its own, and its weight is unknown: this is
        // the measure to be repaired.
        FoodRowTest::AddMeasure(d, 300, QStringLiteral("cube"), {});
        // The count of 2 must be left out of the mean. With 16 g for both cubes instead of 8 g for
        // one, the result would be 21.5.
        FoodRowTest::AddRow(d, {100, 0, "cheese", "2 cube 2x2x2cm", 300});
        FoodRowTest::AddRow(d, {100, 1, "cheese", "1 cube 3x3x3cm", 300});
        // A row of a data-source food with that id does not count.
        FoodRowTest::AddRow(d, {100, 2, "cheese", "1 cube 5x5x5cm", 300, {}, {}, 31});
        // Measures with a known weight, or valid shapes, are not touched.
        FoodRowTest::AddFood(d, 301, QStringLiteral("tofu"), 1, {}, 1, 1);
        FoodRowTest::AddMeasure(d, 301, QStringLiteral("cube"), 12);
        // Keeps its Null weight, because the dimensions in its name already give the volume.
        FoodRowTest::AddMeasure(d, 301, QStringLiteral("cube 2x2x2cm"), {});
        FoodRowTest::AddRow(d, {100, 3, "tofu", "1 cube 3x3x3cm", 301});
        FoodRowTest::AddRow(d, {100, 4, "tofu", "1 cube 2x2x2cm", 301});
    })));
    // Worked out before the step runs, while the cube measure still has no weight, so the result
    // cannot feed on the value under test.
    const float expected = (WeightOf(300, QStringLiteral("1 cube 2x2x2cm")) + WeightOf(300, QStringLiteral("1 cube 3x3x3cm"))) / 2;
    // At 1 g per mL the cubes weigh 8 g and 27 g, with a mean of 17.5. The fixed number keeps a
    // failure of CalcWeight from passing as the expectation.
    EXPECT_FLOAT_EQ(expected, 17.5f);
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::UpdateInvalidVolumeMeasures), QString());
    EXPECT_EQ(Rows(QStringLiteral("SELECT Id, Measure, EPWeight, Description FROM DocMeasures ORDER BY Id, Measure")),
              (QStringList{QStringLiteral("300|cube|17.5|$AUTO-VALID_VCF-2-$"), QStringLiteral("301|cube|12|<null>"),
                           QStringLiteral("301|cube 2x2x2cm|<null>|<null>")}));
}

TEST_F(VolumeSteps, AFoodCountedWholeGetsOneMeasureOfEachVolumeUnit)
{
    ASSERT_NO_FATAL_FAILURE(Open(MakeDatabase(QStringLiteral("pastrel24-test.kvb"), [](MyDatabase& d) {
        StudyTest::AddRecall(d, {100, "1:1"});
        // "$Whole" in the description selects this food. The pear has a similar factor but no such
        // mark, so its cup makes no measure.
        FoodRowTest::AddFood(d, 300, QStringLiteral("apple"), 1, {}, 1, 150, QStringLiteral("counted $Whole"));
        FoodRowTest::AddFood(d, 301, QStringLiteral("pear"), 1, {}, 1, 170);
        // Two cup rows with different counts must give one cup measure, and the cube with its
        // dimensions another. "100 g" is a weight and "1" has no unit, so neither makes a measure.
        const FoodRowTest::Row rows[] = {
            {100, 0, "apple", "1 cup", 300},         {100, 1, "apple,{red}", "2 cup", 300},
            {100, 2, "apple", "1 cube 2x2x2cm", 300}, {100, 3, "apple", "100 g", 300},
            {100, 4, "apple", "1", 300},              {100, 5, "pear", "1 cup", 301},
            {100, 6, "apple", "1 cup", 300, {}, {}, 31},
        };
        for (const auto& row : rows)
            FoodRowTest::AddRow(d, row);
    })));
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::CreateCMFromVolumeForWholeFlagsInVCF), QString());
    // The weight is the factor's 150 g for either unit, not a volume multiplied by it: the 8 mL
    // cube would then weigh 1200. The description is the flag followed by the food's own
    // description.
    const QStringList measures{QStringLiteral("300|cube 2x2x2cm|150|$FLAG:Whole$ counted $Whole"),
                               QStringLiteral("300|cup|150|$FLAG:Whole$ counted $Whole")};
    const QString sql = QStringLiteral("SELECT Id, Measure, EPWeight, Description FROM DocMeasures ORDER BY Id, Measure");
    EXPECT_EQ(Rows(sql), measures);
    // The second run must find the measures it made and add no duplicates.
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::CreateCMFromVolumeForWholeFlagsInVCF), QString());
    EXPECT_EQ(Rows(sql), measures);
}

TEST_F(VolumeSteps, BreadRollAndPizzaRowsGetTheWeightsOfTheirQuantities)
{
    ASSERT_NO_FATAL_FAILURE(Open(MakeDatabase(QStringLiteral("pastrel24-test.kvb"), [](MyDatabase& d) {
        StudyTest::AddRecall(d, {100, "1:1"});
        const char* foods[] = {"Bread_white", "Roll,bread", "Pizza,supreme", "Bread,white", "bread roll", "Pizza slice",
                               "Bread rye"};
        // The foods get 300 to 306 in list order, and the rows below refer to them by these
        // numbers.
        int32_t id = 300;
        for (const char* food : foods) {
            FoodRowTest::AddFood(d, id, QString::fromUtf8(food));
            FoodRowTest::AddMeasure(d, id, QStringLiteral("slice"), 30);
            ++id;
        }
        // The rows vary the name and the quantity: a second amount in angle brackets, an empty
        // pair of brackets, and no quantity at all.
        const FoodRowTest::Row rows[] = {
            {100, 0, "Bread_white", "1 slice<2 slice>", 300}, {100, 1, "Roll,bread", "2 slice", 301},
            {100, 2, "Pizza,supreme", "3 slice", 302},         {100, 3, "Bread,white", "1 slice", 303},
            {100, 4, "bread roll", "1 slice", 304},            {100, 5, "Pizza slice", "1 slice", 305},
            {100, 6, "Bread rye", {}, 306},                    {100, 7, "Bread_white", "1 slice<>", 300},
        };
        for (const auto& row : rows)
            FoodRowTest::AddRow(d, row);
    })));
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::CalcWeights), QString());
    // "bread roll" begins with "Bread " in another letter case: it is a
    // bread row too; "Bread,white" and "Pizza slice" are not.
    const QStringList weights{QStringLiteral("0|30|60"),           QStringLiteral("1|60|<null>"),
                              QStringLiteral("2|90|<null>"),       QStringLiteral("3|<null>|<null>"),
                              QStringLiteral("4|30|<null>"),       QStringLiteral("5|<null>|<null>"),
                              QStringLiteral("6|<null>|<null>"),   QStringLiteral("7|30|<null>")};
    const QString sql = QStringLiteral("SELECT SeqNo, WeightByFMB, WeightByHowMuch FROM DocFoods ORDER BY SeqNo");
    EXPECT_EQ(Rows(sql), weights);
    // Weights are set anew and not added up, so running the step again must leave the same
    // figures.
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::CalcWeights), QString());
    EXPECT_EQ(Rows(sql), weights);
}

}  // namespace
