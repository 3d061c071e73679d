// The imaging sample's keyed milk and cheese scored as the phone apps show
// them: the clean-up and the score update run on the shipped project, and
// each product's profiling category, baseline points and score equal a hand
// calculation from its panel as the project stores it (sqlite3). The
// criterion takes a food group whose code begins "0501" for cheese: the
// sample's cheeses are 0501, its milks 0502.

#include "imaging/ProductsManager.h"
#include "imaging/ProfileCodes.h"
#include "support/ImagingProjects.h"
#include "support/ScriptedMessages.h"
#include "support/SqliteCli.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The criterion's points: how many of the thresholds lie below the value.
int Points(double value, const std::vector<double>& thresholds)
{
    int points = 0;
    for (double t : thresholds)
        if (t < value)
            ++points;
    return points;
}

std::vector<double> Steps(double step, int count)
{
    std::vector<double> t;
    for (int i = 1; i <= count; ++i)
        t.push_back(step * i);
    return t;
}

class SampleProjectScoresTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
    void TearDown() override { TestSupport::ResetRuntime(); }

    QString Path() const { return project.Path(ImagingProject::kProjectDatabaseName); }
    QString Query(const QString& sql) const { return TestSupport::SqliteCli(Path(), sql); }
    // The product's keyed panel value of the nutrient as a number: "690mg"
    // is 690, "nil" none.
    double Keyed(int product, int nutrient) const
    {
        QString text = Query(QStringLiteral("SELECT NutrientValue FROM ProductNIPs WHERE ProductId=%1 AND "
                                            "KalorvaneNutrientID=%2")
                                 .arg(product)
                                 .arg(nutrient));
        text.remove(QRegularExpression(QStringLiteral("[^0-9.]")));
        return text.toDouble();
    }
    struct ByHand {
        int category;
        int baseline;
        int score;
        int colour;
    };
    // The colour of a score in its category: red from the category's high
    // mark, amber from its medium one, else green.
    static int Colour(int category, int score)
    {
        const int high = category == 1 ? 6 : category == 2 ? 15 : 43;
        const int medium = category == 1 ? 1 : category == 2 ? 4 : 28;
        return score >= high ? ProfileCodes::kRed : score >= medium ? ProfileCodes::kAmber : ProfileCodes::kGreen;
    }
    // Baseline points of energy, saturated fat, sugars and sodium; protein
    // points only under 13 baseline points (V points are 0 in the sample);
    // no fibre keyed.
    ByHand Score(int product, int category) const
    {
        const bool third = category == 3;
        const int baseline = Points(Keyed(product, 112), Steps(335, third ? 11 : 10)) +
                             Points(Keyed(product, 8), Steps(1, third ? 30 : 10)) +
                             Points(Keyed(product, 27), {5, 9, 13.5, 18, 22.5, 27, 31, 36, 40, 45}) +
                             Points(Keyed(product, 18), Steps(90, third ? 30 : 10));
        const int protein = baseline < 13 ? Points(Keyed(product, 3), {1.6, 3.2, 4.8, 6.4, 8}) : 0;
        return {category, baseline, baseline - protein, Colour(category, baseline - protein)};
    }
    int Field(int product, const char* field) const
    {
        return Query(QStringLiteral("SELECT %1 FROM Products WHERE Id=%2").arg(QLatin1String(field)).arg(product))
            .toInt();
    }

    TestSupport::TempSettings settings;
    TestSupport::ImagingProjectFolder project{QStringLiteral("keyer1"),
                                              TestSupport::ImagingProjectFolder::Panels::Shipped};
    ScriptedMessages messages;
};

TEST_F(SampleProjectScoresTest, AMilkAndACheeseScoreAsTheirPanelsGiveByHand)
{
    EXPECT_EQ(Query(QStringLiteral("SELECT FoodGroupCode FROM FoodGroups WHERE FullName='Cheese'")),
              QStringLiteral("0501"));
    EXPECT_EQ(Query(QStringLiteral("SELECT DISTINCT FoodGroupCode FROM FoodGroups WHERE FullName='Milk'")),
              QStringLiteral("0502"));
    const int milk = Query(QStringLiteral("SELECT Id FROM Products WHERE ProductName='Blue top milk 2L'")).toInt();
    const int cheese = Query(QStringLiteral("SELECT Id FROM Products WHERE ProductName='Tasty cheddar cheese 500g'")).toInt();
    ASSERT_GT(milk, 0);
    ASSERT_GT(cheese, 0);
    {
        const std::shared_ptr<MyDatabase> db = project.Project();
        for (auto run : {&ProductsManager::UpdateProductsDatabase, &ProductsManager::UpdateProductsShelfscanData}) {
            ProductsManager manager;
            manager.Init(db);
            (manager.*run)();
        }
        db->CloseDB();
    }
    // The milk: a drink, category 1 as its group stores it.
    ASSERT_EQ(Query(QStringLiteral("SELECT NutrientProfileCategory FROM FoodGroups WHERE ID=(SELECT FoodGroupId FROM "
                                   "Products WHERE Id=%1)")
                        .arg(milk)),
              QStringLiteral("1"));
    const ByHand milkScore = Score(milk, 1);
    EXPECT_EQ(Field(milk, "FSANZCategoryCode"), milkScore.category);
    EXPECT_EQ(Field(milk, "BackgroundColour"), milkScore.colour);
    EXPECT_EQ(Field(milk, "BaselinePoints"), milkScore.baseline);
    EXPECT_EQ(Field(milk, "NutrientProfileScore"), milkScore.score);
    // The cheese: category 3 only above 320 mg calcium, taken as its group's
    // average over the approved products (the cottage cheese's 83 mg).
    const double calcium = Query(QStringLiteral("SELECT Avg(Calcium) FROM Products WHERE Status=3 AND FoodGroupId=(SELECT "
                                                "FoodGroupId FROM Products WHERE Id=%1)")
                                     .arg(cheese))
                               .toDouble();
    EXPECT_DOUBLE_EQ(calcium, 83);
    const ByHand cheeseScore = Score(cheese, calcium > 320 ? 3 : 2);
    // The product keeps its group's stored category; its score and colour
    // are those of the category its calcium gives.
    EXPECT_EQ(Field(cheese, "FSANZCategoryCode"),
              Query(QStringLiteral("SELECT NutrientProfileCategory FROM FoodGroups WHERE FoodGroupCode='0501'")).toInt());
    EXPECT_EQ(Field(cheese, "BackgroundColour"), cheeseScore.colour);
    EXPECT_EQ(cheeseScore.colour, ProfileCodes::kRed) << "22 points in category 2; green in category 3";
    EXPECT_EQ(Field(cheese, "BaselinePoints"), cheeseScore.baseline);
    EXPECT_EQ(Field(cheese, "NutrientProfileScore"), cheeseScore.score);
    EXPECT_EQ(cheeseScore.score, 22) << "1680 kJ, 21.1 g saturated fat, no sugars, 690 mg sodium";
}

}  // namespace
