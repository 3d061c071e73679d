// The quantity finder and the best-fit percentages over a model of a
// document: other rows of fixed weight and content, and the searched row of
// a food with its own content per 100 g.

#include "grid/calculation/QuantitySolver.h"

#include "nutrition/CalcFunctions.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int32_t kNutrient = 4;

// A document of rows whose quantities are grams or percentages. Row 1 is the
// searched row in the finder's tests; the other rows weigh otherWeight grams
// with otherContent of the nutrient per 100 g. In a percentage recipe each
// row's food has its own content, and the analysis per 100 g is the mix.
class ModelDocument : public QuantityTrials
{
public:
    int32_t RowCount() const override { return static_cast<int32_t>(quantities.size()) - 1; }
    QString Quantity(int32_t row) const override { return quantities.at(row); }
    void SetQuantity(int32_t row, const QString& text) override
    {
        quantities[row] = text;
        written.append(text);
    }
    void Recalculate() override {}
    float ValuePer100g(int32_t nutid) const override
    {
        if (nutid != kNutrient || unknownNutrient)
            return CalcFunctions::kUnknown;
        if (percentRecipe) {
            float value = 0;
            for (int32_t row = 1; row <= RowCount(); ++row)
                value += Amount(row) / 100.0f * contents.at(row);
            return value;
        }
        const float grams = Amount(1);
        const float value = (otherWeight * otherContent + grams * contents.at(1)) / (otherWeight + grams);
        return steps > 0 ? std::floor(value / steps) * steps : value;
    }
    float AnalysisWeight() const override { return otherWeight + Amount(1); }
    float FirstRowWeight() const override { return firstShare; }
    bool IsPercentRecipe() const override { return percentRecipe; }
    void Status(const QString& text) override { lastStatus = text; }

    // The row's amount in grams or percent.
    float Amount(int32_t row) const
    {
        QString text = quantities.at(row);
        const bool kilograms = text.endsWith(QStringLiteral(" kg"));
        text.remove(QStringLiteral(" kg"));
        text.remove(QLatin1Char('g'));
        text.remove(QLatin1Char('%'));
        return text.toFloat() * (kilograms ? 1000.0f : 1.0f);
    }

    QStringList quantities{QString(), QStringLiteral("100g")};
    std::vector<float> contents{0, 20};
    float otherWeight = 400;
    float otherContent = 5;
    // Values that move only in steps of this size (0: smoothly).
    float steps = 0;
    bool unknownNutrient = false;
    bool percentRecipe = false;
    float firstShare = 0;
    QStringList written;
    QString lastStatus;
};

class QuantityFinder : public ::testing::Test
{
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
    ScriptedMessages messages;
    ModelDocument doc;
    QuantitySolver solver{doc};
};

TEST_F(QuantityFinder, SearchesFromNothingToTenTimesTheRestOfTheDocumentWrittenInKilograms)
{
    ASSERT_TRUE(solver.FindQuantity(kNutrient, 12.0f, 1));
    ASSERT_GE(doc.written.size(), 3);
    EXPECT_EQ(doc.written.at(0), QStringLiteral("0g"));
    EXPECT_EQ(doc.written.at(1), QStringLiteral("4 kg"));
    EXPECT_EQ(doc.lastStatus, QString());
}

TEST_F(QuantityFinder, TheFoundQuantityGivesTheTargetToTwoDecimals)
{
    struct Case {
        const char* name;
        float foodContent;
        float target;
    };
    for (Case c : {Case{"rising", 20, 12.0f}, {"falling", 1, 2.5f}}) {
        ModelDocument model;
        model.contents[1] = c.foodContent;
        QuantitySolver finder(model);
        ASSERT_TRUE(finder.FindQuantity(kNutrient, c.target, 1)) << c.name;
        EXPECT_EQ(CalcFunctions::FormatValueDP(model.ValuePer100g(kNutrient), QString(), 2, -1),
                  CalcFunctions::FormatValueDP(c.target, QString(), 2, -1))
            << c.name << " at " << model.quantities.at(1).toStdString();
        EXPECT_TRUE(model.quantities.at(1).endsWith(QLatin1Char('g'))) << c.name;
    }
}

TEST_F(QuantityFinder, ATargetAboveBothEndsPutsTheFormerQuantityBack)
{
    EXPECT_FALSE(solver.FindQuantity(kNutrient, 50.0f, 1));
    EXPECT_EQ(doc.quantities.at(1), QStringLiteral("100g"));
    // The middle of the bracket is the one quantity tried between the ends.
    EXPECT_EQ(doc.written, (QStringList{QStringLiteral("0g"), QStringLiteral("4 kg"), QStringLiteral("2 kg"),
                                        QStringLiteral("100g")}));
}

TEST_F(QuantityFinder, ANutrientUnknownInTheDocumentTriesOnlyTheTwoEnds)
{
    doc.unknownNutrient = true;
    EXPECT_FALSE(solver.FindQuantity(kNutrient, 12.0f, 1));
    EXPECT_EQ(doc.written, (QStringList{QStringLiteral("0g"), QStringLiteral("4 kg"), QStringLiteral("100g")}));
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(QuantityFinder, APercentageRecipeSearchesUpToTheFirstRowsShare)
{
    doc.percentRecipe = true;
    doc.firstShare = 60;
    doc.quantities = {QString(), QStringLiteral("30%"), QStringLiteral("40%")};
    doc.contents = {0, 20, 5};
    ASSERT_TRUE(solver.FindQuantity(kNutrient, 6.0f, 1));
    EXPECT_EQ(doc.written.at(0), QStringLiteral("0%"));
    EXPECT_EQ(doc.written.at(1), QStringLiteral("60%"));
    EXPECT_TRUE(doc.quantities.at(1).endsWith(QLatin1Char('%')));
    EXPECT_EQ(CalcFunctions::FormatValueDP(doc.ValuePer100g(kNutrient), QString(), 2, -1), QStringLiteral("6.00"));
}

TEST_F(QuantityFinder, AValueThatMovesInStepsEndsTheSearchWithTheFormerQuantity)
{
    // Values in whole steps never meet 12.34 to two decimals; the halving has to give up.
    doc.steps = 1;
    EXPECT_FALSE(solver.FindQuantity(kNutrient, 12.34f, 1));
    EXPECT_EQ(doc.quantities.at(1), QStringLiteral("100g"));
    EXPECT_LE(doc.written.size(), 2 + QuantitySolver::kMaxHalvings + 1);
}

TEST_F(QuantityFinder, AScanStopsAtTheStepThatMeetsTheTarget)
{
    // 400 g of the row's food (20 per 100 g) with the rest (400 g at 5) gives 12.5.
    EXPECT_TRUE(solver.ScanQuantity(kNutrient, 12.5f, 1, 0, 800, 8, QStringLiteral("g")));
    EXPECT_EQ(doc.quantities.at(1), QStringLiteral("400.000g"));
    EXPECT_TRUE(doc.lastStatus.startsWith(QStringLiteral("Finding solution: 12.50 --> 12.50")));
}

TEST_F(QuantityFinder, AScanThatMissesKeepsTheNearestQuantity)
{
    EXPECT_FALSE(solver.ScanQuantity(kNutrient, 12.6f, 1, 0, 800, 8, QStringLiteral("g")));
    EXPECT_EQ(doc.quantities.at(1), QStringLiteral("400.000g"));
    // Steps too small for three decimals end the scan at the second.
    doc.written.clear();
    EXPECT_FALSE(solver.ScanQuantity(kNutrient, 12.6f, 1, 0, 0.0001f, 10, QStringLiteral("g")));
    EXPECT_EQ(doc.written, (QStringList{QStringLiteral("0.000g"), QStringLiteral("0.000g")}));
}

TEST(QuantityText, GramsUpToAKilogramThenKilograms)
{
    EXPECT_EQ(QuantitySolver::QuantityText(250, QStringLiteral("g")), QStringLiteral("250g"));
    EXPECT_EQ(QuantitySolver::QuantityText(1000, QStringLiteral("g")), QStringLiteral("1000g"));
    EXPECT_EQ(QuantitySolver::QuantityText(4000, QStringLiteral("g")), QStringLiteral("4 kg"));
    EXPECT_EQ(QuantitySolver::QuantityText(12.5f, QStringLiteral("%")), QStringLiteral("12.5%"));
}

// ---- Best fit --------------------------------------------------------------------------------------

TEST(BestFit, StatusSetsAreBracketedUnlessBothMissOnTheSameSide)
{
    using S = QuantitySolver::StatusSet;
    const S above{{1, "1"}, {2, "0"}};
    EXPECT_FALSE(QuantitySolver::TargetsBracketed(above, S{{1, "1"}, {2, "-1"}}));
    EXPECT_TRUE(QuantitySolver::TargetsBracketed(above, S{{1, "-1"}, {2, "0"}}));
    EXPECT_TRUE(QuantitySolver::TargetsBracketed(S{{1, "0"}}, S{{1, "0"}}));
}

TEST(BestFit, RemainingPercentIsWhatTheRowsFromTheFirstLeaveOfAHundred)
{
    EXPECT_FLOAT_EQ(QuantitySolver::RemainingPercent(2, {0, 50, 30, 15}), 55);
    EXPECT_FLOAT_EQ(QuantitySolver::RemainingPercent(4, {0, 50, 30, 15}), 100);
}

TEST(BestFit, ScoresTheDistanceFromEachTargetAndRecordsItsSide)
{
    ModelDocument doc;
    doc.percentRecipe = true;
    doc.quantities = {QString(), QStringLiteral("100%")};
    doc.contents = {0, 12};
    QuantitySolver solver(doc);
    QuantitySolver::StatusSet status;
    EXPECT_FLOAT_EQ(solver.FitScore({{kNutrient, 10.0f}}, status), 0.2f);
    EXPECT_EQ(status.value(kNutrient), QStringLiteral("1"));
    EXPECT_FLOAT_EQ(solver.FitScore({{kNutrient, 24.0f}}, status), 1.0f);
    EXPECT_EQ(status.value(kNutrient), QStringLiteral("-1"));
    EXPECT_FLOAT_EQ(solver.FitScore({{kNutrient, 12.0f}, {99, 3.0f}}, status), 100000.0f);
    EXPECT_TRUE(solver.IsWithinOnePercent({{kNutrient, 11.9f}}));
    EXPECT_FALSE(solver.IsWithinOnePercent({{kNutrient, 11.0f}}));
}

TEST(BestFit, FindsTheSharesOfATwoRowRecipeInDescendingOrder)
{
    // 75 % of a food with 20 and 25 % of one with 5 give 16.25 per 100 g.
    ModelDocument doc;
    doc.percentRecipe = true;
    doc.quantities = {QString(), QStringLiteral("50%"), QStringLiteral("50%")};
    doc.contents = {0, 20, 5};
    QuantitySolver solver(doc);
    const std::vector<float> best = solver.StartBestFit({0, 0}, {100, 100}, {{kNutrient, 16.25f}});
    EXPECT_EQ(best, (std::vector<float>{75, 25}));
}

TEST(BestFit, TheDepthFirstFormHalvesTowardsTheShares)
{
    // 70 % of a food with 20 and 30 % of one with 5 give 15.5 per 100 g.
    ModelDocument doc;
    doc.percentRecipe = true;
    doc.quantities = {QString(), QStringLiteral("50%"), QStringLiteral("50%")};
    doc.contents = {0, 20, 5};
    QuantitySolver solver(doc);
    const std::vector<float> best = solver.StartBestFitBisect(2, {{kNutrient, 15.5f}}, 0.5f);
    ASSERT_EQ(best.size(), 2u);
    EXPECT_NEAR(best[0], 70, 1.0);
    EXPECT_NEAR(best[1], 30, 1.0);
    EXPECT_FLOAT_EQ(best[0] + best[1], 100);
}

TEST(BestFit, ARecipeOfOneRowIsAllOfIt)
{
    ModelDocument doc;
    QuantitySolver solver(doc);
    EXPECT_EQ(solver.StartBestFit({0}, {100}, {{kNutrient, 1.0f}}), std::vector<float>{100});
}

}  // namespace
