// Household measures typed as users type them, in the food-items grid of a
// new recipe on the sample database: a cup of a food that holds its own
// weight of a cup weighs that, fractions and whole numbers with a fraction
// are amounts, and a food with neither its own cup nor a density keeps its
// error.

#include "shell/GridEntryFixture.h"

#include "controls/KVTabStrip.h"
#include "grid/window/FooditemsArray.h"
#include "grid/editing/FoodSelectionList.h"
#include "nutrition/DocCalc.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTest>

namespace {

class MainWinHouseholdMeasuresTest : public GridEntryFixture {
protected:
    // The window again, made as the program makes it once its food list
    // and measure picker are installed.
    void SetUp() override
    {
        GridEntryFixture::SetUp();
        RemakeWithRuntime();
    }
    // A new recipe, its grid on the "Ingredients" tab chosen with a click.
    void NewRecipe()
    {
        ASSERT_NO_FATAL_FAILURE(NewDocument(QStringLiteral("Recipe"), QStringLiteral("Ingredients"), false));
    }
    std::string Text(int32_t row, int32_t col) { return Cells().TextMatrix(row, col).toStdString(); }
    // The weight column's text once the row is calculated.
    std::string RowWeight(int32_t row)
    {
        for (int wait = 0; wait < 300 && Cells().TextMatrix(row, FoodItemsModel::kNutrientCol).isEmpty(); ++wait)
            QTest::qWait(10);
        return Text(row, FoodItemsModel::kNutrientCol);
    }
};

TEST_F(MainWinHouseholdMeasuresTest, TypedHouseholdMeasuresWeighTheFoodsOwnCupAndSpoon)
{
    window->resize(1200, 760);
    window->show();
    NewRecipe();
    // The nutrient column shows each row's weight.
    Items().Setnutrient(0);

    struct Case {
        const char* food;
        const char* quantity;
        const char* weight;
        int16_t error;
    };
    const Case cases[] = {
        {"Wheat flour,white,all-purpose,unenriched", "1 cup", "125.00", DocCalc::kOK},
        {"Butter,salted", "1/2 cup", "113.50", DocCalc::kOK},
        {"Butter,salted", "1 1/2 cup", "340.50", DocCalc::kOK},
        {"Butter,salted", "2 tbsp", "28.40", DocCalc::kOK},
        // No "@cup" row: the cup of 250 ml weighs by the density its
        // tablespoon gives, 7.8 g in 14.79 ml: 250 x 7.8 / 14.78676478125.
        {"Spices,cinnamon,ground", "1 cup", "131.87", DocCalc::kOK},
        // Neither an "@cup" row nor a density (its spoons are of it ground,
        // and no measure of its own begins "cup" that the measure picker
        // would take): the error of a volume without a density.
        {"Spices,pepper,black", "1 cup", "?", DocCalc::kNoDensity},
    };
    int32_t row = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.food) + " " + c.quantity);
        TypeRow(row, QString::fromLatin1(c.food), QString::fromLatin1(c.quantity));
        EXPECT_EQ(Text(row, FoodItemsModel::kQuantityCol), c.quantity);
        EXPECT_EQ(RowWeight(row), c.weight);
        EXPECT_EQ(Items().RowErrorCode(row), c.error);
        EXPECT_EQ(Text(row, 1), c.error == DocCalc::kOK ? "" : std::to_string(FoodItemsModel::kQuantityCol))
            << "the error column marks the quantity";
        ++row;
    }
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("MainWin-HouseholdMeasures"));
    EXPECT_EQ(messages.Count(), 0);
}

}  // namespace
