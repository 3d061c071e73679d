// The widths the user gave the food-items grid's columns, kept per set of
// hidden columns, with no window: the key of a set, the text stored and
// which stored widths come back to the columns shown.

#include "grid/window/FoodItemsColumnLayout.h"

#include "core/Win32API.h"
#include "platform/GridModel.h"
#include "support/QStringPrinting.h"
#include "support/TempSettings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using FoodItemsColumnWidths::Column;
using Widths = std::vector<std::pair<int32_t, int32_t>>;

// Column 0 shown, 1 to 6 hidden (fixed information), 7 to 9 shown, 10
// hidden, 11 to 13 shown, 14 and 15 hidden: a recipe's columns.
std::vector<Column> RecipeColumns()
{
    std::vector<Column> columns(16, Column{500, false});
    for (int32_t col : {1, 2, 3, 4, 5, 6, 10, 14, 15})
        columns[static_cast<size_t>(col)].hidden = true;
    columns[12].width = 2500;
    return columns;
}

TEST(FoodItemsColumnWidths, TheKeyAndTheTextOfASet)
{
    const std::vector<Column> columns = RecipeColumns();
    EXPECT_EQ(FoodItemsColumnWidths::VisibilityKey(columns), QStringLiteral("VHHHHHHVVVHVVVHH"));
    EXPECT_EQ(FoodItemsColumnWidths::WidthsText(columns),
              QStringLiteral("500;-500;-500;-500;-500;-500;-500;500;500;500;-500;500;2500;500;-500;-500"));
}

TEST(FoodItemsColumnWidths, AStoredSetGivesItsWidthsToTheColumnsShown)
{
    const std::vector<Column> columns = RecipeColumns();
    const auto stored = [](int32_t food) {
        QStringList widths(16, QStringLiteral("700"));
        widths[12] = QString::number(food);
        widths[8] = QStringLiteral("-900");
        return widths.join(QLatin1Char(';'));
    };
    const struct Case {
        const char* what;
        QString stored;
        Widths widths;
    } cases[] = {
        // A hidden column's width is kept negative; shown again it takes it whole.
        {"every column shown but the first and the fixed ones", stored(4000),
         {{7, 700}, {8, 900}, {9, 700}, {11, 700}, {12, 4000}, {13, 700}}},
        {"a width of 0 is none", stored(0), {{7, 700}, {8, 900}, {9, 700}, {11, 700}, {13, 700}}},
        {"a width wider than the grid is none", stored(20000), {{7, 700}, {8, 900}, {9, 700}, {11, 700}, {13, 700}}},
        {"a width that is no number is none", QStringLiteral("7;7;7;7;7;7;7;x;7;7;7;7;7;7;7;7"),
         {{8, 7}, {9, 7}, {11, 7}, {12, 7}, {13, 7}}},
        {"a damaged set gives nothing", QStringLiteral("700;700"), {}},
        {"no set stored", QString(), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FoodItemsColumnWidths::StoredWidths(c.stored, columns, 9000), c.widths) << c.what;
}

TEST(FoodItemsColumnWidths, AGridsWidthsAreKeptForItsSetAndComeBackToIt)
{
    const TestSupport::TempSettings settings;
    GridModel grid;
    grid.SetCols(18);
    for (int32_t col = 0; col < 18; ++col)
        grid.SetColWidth(col, 500);
    for (int32_t col : {1, 2, 3, 4, 5, 6, 10, 14, 15})
        grid.SetColHidden(col, true);
    grid.SetColWidth(12, 2500);
    FoodItemsColumnWidths::Save(grid);
    const QString key = QStringLiteral("VHHHHHHVVVHVVVHH");
    EXPECT_EQ(FoodItemsColumnWidths::VisibilityKey(FoodItemsColumnWidths::ColumnsOf(grid)), key);
    EXPECT_EQ(Win32API::GetSetting(QStringLiteral("FoodItemsGrid"), key, QString()),
              QStringLiteral("500;-500;-500;-500;-500;-500;-500;500;500;500;-500;500;2500;500;-500;-500"));

    grid.SetColWidth(7, 900);
    grid.SetColWidth(12, 100);
    FoodItemsColumnWidths::Restore(grid, 9000);
    EXPECT_EQ(grid.ColWidth(7), 500);
    EXPECT_EQ(grid.ColWidth(12), 2500);

    // Another set of hidden columns has widths of its own, none kept yet.
    grid.SetColHidden(10, false);
    grid.SetColWidth(12, 100);
    FoodItemsColumnWidths::Restore(grid, 9000);
    EXPECT_EQ(grid.ColWidth(12), 100);
}

}  // namespace
