// DK and other foods weighted by the foods the survey recorded, and the
// weights of "DK" measures.

#include "FoodRowStepsFixture.h"

namespace {

// Runs the post-interview weighting and DK measure steps on small databases built row by row, and
// compares the rows they leave. A test adds foods and rows of recall 100 while its database is
// made, opens it through the base fixture, then calls a step with RunStep, where an empty string
// means that it went through. The weighting step writes into DocFoods and the measure steps read
// that table, so the last test runs them in sequence on one database. Expected rows are texts
// joined by "|", with <null> for an empty field.
class WeightingSteps : public FoodRowTest::FoodRowSteps {
protected:
    // Local foods "<keyword>,f<i>" from id, each recorded counts[i] times in recall 100.
    static void AddRecorded(MyDatabase& d, int32_t id, const QString& keyword, const QList<int>& counts, int& seqNo)
    {
        // Numbering starts at 10 so that the names stay two digits wide and sort as their ids do:
        // f10 is id, f11 is id + 1. The caller's seqNo runs on from one keyword to the next,
        // because the rows share recall 100 and need different sequence numbers.
        for (int i = 0; i < counts.size(); ++i) {
            const QString name = keyword + QStringLiteral(",f%1").arg(i + 10);
            FoodRowTest::AddFood(d, id + i, name);
            for (int n = 0; n < counts.at(i); ++n)
                FoodRowTest::AddRow(d, {100, seqNo++, name, QStringLiteral("1 slice"), id + i});
        }
    }
    QStringList RowsOf(int32_t id)
    {
        return Rows(QStringLiteral("SELECT SeqNo, FoodName, Qty, FoodID, Note FROM DocFoods WHERE Id=%1 ORDER BY SeqNo")
                        .arg(id));
    }
    QString FolderOf(int32_t id)
    {
        return Text(QStringLiteral("SELECT Folders.Name FROM Documents INNER JOIN Folders ON Documents.FolderID = "
                                   "Folders.ID WHERE Documents.ID=%1")
                        .arg(id));
    }
};

// Shares are counts over the keyword's total, and the quantity is the count in grams. The bread
// counts add up to 100, so 40 records give "40 g" and 40.0%.
TEST_F(WeightingSteps, ADKFoodTakesTheRecordedFoodsOfItsKeywordByTheirCounts)
{
    ASSERT_NO_FATAL_FAILURE(Open(MakeDatabase(QStringLiteral("pastrel24-test.kvb"), [](MyDatabase& d) {
        StudyTest::AddRecall(d, {100, "1:1"});
        int seqNo = 0;
        AddRecorded(d, 1000, QStringLiteral("bread"), {40, 20, 10, 8, 6, 5, 4, 3, 2, 1, 1}, seqNo);
        QList<int> ones;
        for (int i = 0; i < 30; ++i)
            ones << 1;
        AddRecorded(d, 2000, QStringLiteral("cake"), ones, seqNo);
        FoodRowTest::AddFood(d, 400, QStringLiteral("bread,DK"));
        FoodRowTest::AddFood(d, 401, QStringLiteral("cake,DK"));
    })));
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::GenerateDKAndOtherFoodWeightings), QString());
    const QStringList bread = RowsOf(400);
    // Eleven breads were recorded, but ten are listed. The eleventh row names no food and carries
    // the share that the ten cover: 100 records less the one of f20, 99%.
    ASSERT_EQ(bread.size(), 11);
    EXPECT_EQ(bread.first(), QStringLiteral("0|bread,f10|40 g|1000|$AUTO-DKOTHER$  (40.0%)"));
    EXPECT_EQ(bread.at(9), QStringLiteral("9|bread,f19|1 g|1009|$AUTO-DKOTHER$  (1.0%)"));
    EXPECT_EQ(bread.last(), QStringLiteral("10|<null>|<null>|<null>|$AUTO-DKOTHER$  (99%)"));
    const QStringList cake = RowsOf(401);
    // Thirty cakes with one record each are cut at twenty foods and a closing row: one is 1/30,
    // 3.3%, and the twenty together 20/30, 67%.
    ASSERT_EQ(cake.size(), 21);
    EXPECT_EQ(cake.at(19), QStringLiteral("19|cake,f29|1 g|2019|$AUTO-DKOTHER$  (3.3%)"));
    EXPECT_EQ(cake.last(), QStringLiteral("20|<null>|<null>|<null>|$AUTO-DKOTHER$  (67%)"));
    EXPECT_EQ(FolderOf(400), QStringLiteral("foods-dk-ok_mapping"));
}

TEST_F(WeightingSteps, DKAndOtherFoodsFindTheirKeywordAndFolder)
{
    ASSERT_NO_FATAL_FAILURE(Open(MakeDatabase(QStringLiteral("pastrel24-test.kvb"), [](MyDatabase& d) {
        StudyTest::AddRecall(d, {100, "1:1"});
        int seqNo = 0;
        // The last two arguments end up in VolumeML and VolumeG; the two breads differ there so
        // that their mean can be told from either.
        FoodRowTest::AddFood(d, 10, QStringLiteral("bread,white"), 1, {}, 1, 0.5);
        FoodRowTest::AddFood(d, 11, QStringLiteral("bread,wholemeal"), 1, {}, 1, 1.0);
        FoodRowTest::AddFood(d, 12, QStringLiteral("cheese,cheddar"));
        for (int i = 0; i < 12; ++i)
            FoodRowTest::AddRow(d, {100, seqNo++, QStringLiteral("bread,white"), QStringLiteral("1 slice"), 10});
        for (int i = 0; i < 5; ++i)
            FoodRowTest::AddRow(d, {100, seqNo++, QStringLiteral("bread,wholemeal"), QStringLiteral("1 slice"), 11});
        FoodRowTest::AddRow(d, {100, seqNo++, QStringLiteral("cheese,cheddar"), QStringLiteral("1 slice"), 12});
        FoodRowTest::AddFood(d, 400, QStringLiteral("bread,DK"));
        FoodRowTest::AddFood(d, 401, QStringLiteral("cheese,other,DK"));
        FoodRowTest::AddFood(d, 402, QStringLiteral("cheese,DK,other"));
        FoodRowTest::AddFood(d, 403, QStringLiteral("fish,other"), 1, {}, 1, 1.25);
    })));
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::GenerateDKAndOtherFoodWeightings), QString());
    // 12 and 5 of 17 records give 70.6% and 29.4%. Both foods are listed, so there is no closing
    // row.
    EXPECT_EQ(RowsOf(400), (QStringList{QStringLiteral("0|bread,white|12 g|10|$AUTO-DKOTHER$  (70.6%)"),
                                        QStringLiteral("1|bread,wholemeal|5 g|11|$AUTO-DKOTHER$  (29.4%)")}));
    EXPECT_EQ(FolderOf(400), QStringLiteral("foods-dk-ok_mapping"));
    // The volume weight is the plain mean of the breads, (0.5 + 1.0) / 2 = 0.75. Weighted by the
    // records it would be about 0.65. The note marks the value as filled in by the step.
    EXPECT_EQ(Rows(QStringLiteral("SELECT VolumeML, VolumeG, Notes FROM Documents WHERE ID=400")),
              QStringList{QStringLiteral("1|0.75| $DKOtherVCF$")});
    EXPECT_EQ(RowsOf(401), QStringList{QStringLiteral("0|cheese,cheddar|1 g|12|$AUTO-DKOTHER$  (100.0%)")});
    // With both words in the name, the one that comes first picks the folder: "other,DK" goes to
    // other, "DK,other" to dk.
    EXPECT_EQ(FolderOf(401), QStringLiteral("foods-other-ok_mapping"));
    EXPECT_EQ(FolderOf(402), QStringLiteral("foods-dk-ok_mapping"));
    // No fish was recorded, so the food gets no rows and goes to the folder for foods without a
    // mapping.
    EXPECT_TRUE(RowsOf(403).isEmpty());
    EXPECT_EQ(FolderOf(403), QStringLiteral("foods-other-no_mapping"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT VolumeML, VolumeG, Notes FROM Documents WHERE ID=403")),
              QStringList{QStringLiteral("1|1.25|<null>")}) << "a known volume stays";
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(WeightingSteps, DKMeasuresTakeTheMeanOfTheKnownWeights)
{
    ASSERT_NO_FATAL_FAILURE(Open(MakeDatabase(QStringLiteral("pastrel24-test.kvb"), [](MyDatabase& d) {
        StudyTest::AddRecall(d, {100, "1:1"});
        FoodRowTest::AddFood(d, 500, QStringLiteral("bread"));
        FoodRowTest::AddFood(d, 501, QStringLiteral("cake"));
        // For bread, two weights are known, "1 zork" has none, and the last row carries "- x".
        // Cake has nothing but a DK row.
        const FoodRowTest::Row rows[] = {
            {100, 0, "bread", "100 g", 500}, {100, 1, "bread", "150 g", 500}, {100, 2, "bread", "1 zork", 500},
            {100, 3, "bread", "DK", 500},    {100, 4, "cake", "DK", 501},     {100, 5, "bread", "50 g", 500, "- x"},
        };
        for (const auto& row : rows)
            FoodRowTest::AddRow(d, row);
    })));
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::AppendDKQuantitiesAsCommonMeasures), QString());
    EXPECT_EQ(Rows(QStringLiteral("SELECT Id, Measure, EPWeight, Description FROM DocMeasures ORDER BY Id")),
              (QStringList{QStringLiteral("500|DK|<null>|$AUTO$"), QStringLiteral("501|DK|<null>|$AUTO$")}));
    // The second run finds the DK measures in place and adds none.
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::AppendDKQuantitiesAsCommonMeasures), QString());
    EXPECT_EQ(Count(QStringLiteral("SELECT Count(*) FROM DocMeasures")), 2) << "one DK measure a food";

    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::GenerateDKQuantityEPWeights), QString());
    // Bread takes (100 + 150) / 2 = 125. TCount=3 leaves out the DK row and the "- x" row, whose
    // 50 g would have made the minimum 50. Cake has nothing to average, so its weight stays null.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Id, EPWeight, Description FROM DocMeasures ORDER BY Id")),
              (QStringList{QStringLiteral("500|125| TCount=3 Missing=1 avg=125 median=? min=100 max=150"),
                           QStringLiteral("501|<null>| TCount=0 Missing=0 avg=? median=? min=? max=?")}));
}

TEST_F(WeightingSteps, DKMeasuresAfterTheWeightingsLeaveOutTheWeightingRows)
{
    // As code 120 runs them: the weightings first, then the DK measures.
    ASSERT_NO_FATAL_FAILURE(Open(MakeDatabase(QStringLiteral("pastrel24-test.kvb"), [](MyDatabase& d) {
        StudyTest::AddRecall(d, {100, "1:1"});
        FoodRowTest::AddFood(d, 600, QStringLiteral("milk,whole"));
        FoodRowTest::AddFood(d, 601, QStringLiteral("bread,white"));
        const FoodRowTest::Row rows[] = {{100, 0, "milk,whole", "1 medium", 600}, {100, 1, "milk,whole", "DK", 600},
                                         {100, 2, "bread,white", "100 g", 601}, {100, 3, "bread,white", "DK", 601}};
        for (const auto& row : rows)
            FoodRowTest::AddRow(d, row);
        FoodRowTest::AddFood(d, 400, QStringLiteral("milk,DK"));
        FoodRowTest::AddFood(d, 401, QStringLiteral("bread,DK"));
    })));
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::GenerateDKAndOtherFoodWeightings), QString());
    // Makes sure that the weighting row exists, or the checks below would prove nothing. Its "2 g"
    // counts both milk records, the DK one too.
    ASSERT_EQ(RowsOf(400), QStringList{QStringLiteral("0|milk,whole|2 g|600|$AUTO-DKOTHER$  (100.0%)")});
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::AppendDKQuantitiesAsCommonMeasures), QString());
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::GenerateDKQuantityEPWeights), QString());
    // Counted in, the weighting rows would give milk a weight of 2 and pull bread down to (100 +
    // 2) / 2 = 51.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Id, EPWeight, Description FROM DocMeasures ORDER BY Id")),
              (QStringList{QStringLiteral("600|<null>| TCount=1 Missing=1 avg=? median=? min=? max=?"),
                           QStringLiteral("601|100| TCount=1 Missing=0 avg=100 median=? min=100 max=100")}));
}

}  // namespace
