// Household measures typed as users type them, in the food-items grid of a
// new recipe on the sample database: a cup of a food that holds its own
// weight of a cup weighs that, fractions and whole numbers with a fraction
// are amounts, and a food with neither its own cup nor a density keeps its
// error.

#include "shell/MainWinSampleFixture.h"

#include "controls/KVTabStrip.h"
#include "grid/FooditemsArray.h"
#include "grid/FoodSelectionList.h"
#include "nutrition/DocCalc.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTest>

namespace {

class MainWinHouseholdMeasuresTest : public MainWinSampleFixture {
protected:
    // The window again, made as the program makes it once its food list
    // and measure picker are installed.
    void SetUp() override
    {
        MainWinSampleFixture::SetUp();
        RemakeWithRuntime();
    }
    void NewRecipe()
    {
        QAction* recipe = NewDocumentItem(QStringLiteral("Recipe"));
        ASSERT_NE(recipe, nullptr);
        recipe->trigger();
        ASSERT_TRUE(Doc().isnew());
        // The grid is on the "Ingredients" tab, chosen with a click.
        QTabBar* tabs = Doc().ui().TabStrip->Tabs();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == QLatin1String("Ingredients"))
                QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(i).center());
        QApplication::processEvents();
        ASSERT_TRUE(Grid().FoodItemsGrid()->isVisible());
    }
    FooditemsArray& Grid() { return *Doc().FoodItemsGrid(); }
    GridModel& Cells() { return Grid().Grid(); }
    QLineEdit* Box() { return Grid().FIGridEditCtrl(); }

    // The first character typed on the grid opens the cell's box; the rest
    // goes into the box.
    void TypeInto(int32_t row, int32_t col, const QString& text)
    {
        GridView* view = Grid().FoodItemsGrid();
        Cells().Select(row, col, row, col);
        view->setFocus();
        QTest::keyClicks(view, text.left(1));
        ASSERT_TRUE(Box()->isVisible()) << text.toStdString();
        QTest::keyClicks(Box(), text.mid(1));
    }
    // The food searched by its name and taken from the list with Enter;
    // then the quantity typed and entered.
    void TypeRow(int32_t row, const QString& food, const QString& quantity)
    {
        TypeInto(row, FoodItemsModel::kFoodCol, food);
        // The list searches a moment after the last key: its header row, the
        // one food named so, current, and the rows that make a new food or
        // recipe.
        FoodSelectionList* list = Grid().FIEditLB();
        ASSERT_NE(list, nullptr);
        for (int wait = 0; wait < 300 && list->ListCount() != 4; ++wait)
            QTest::qWait(10);
        ASSERT_EQ(list->ListCount(), 4);
        QTest::keyClick(Box(), Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(Text(row, FoodItemsModel::kFoodCol), food.toStdString());
        // Enter may have moved on into the next cell's box.
        if (Box()->isVisible())
            QTest::keyClick(Box(), Qt::Key_Escape);
        TypeInto(row, FoodItemsModel::kQuantityCol, quantity);
        QTest::keyClick(Box(), Qt::Key_Return);
        QApplication::processEvents();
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
    Grid().Setnutrient(0);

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
        EXPECT_EQ(Grid().RowErrorCode(row), c.error);
        EXPECT_EQ(Text(row, 1), c.error == DocCalc::kOK ? "" : std::to_string(FoodItemsModel::kQuantityCol))
            << "the error column marks the quantity";
        ++row;
    }
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("MainWin-HouseholdMeasures"));
    EXPECT_EQ(messages.Count(), 0);
}

}  // namespace
