// The grid's cells as a view of the open document's rows, with no window:
// after each change the store makes (a field, the header, rows opened,
// removed, moved, put in a new order, the count cut, the rows loaded or
// put back from a snapshot) the cells of columns 2 to 17 are the store's,
// cell for cell, store row r in grid row r + 1, and a row's look goes with
// it.

#include "docmodel/DocumentClass.h"
#include "docmodel/OpenDocument.h"
#include "grid/rows/FoodItemCellsView.h"
#include "grid/rows/FoodItemsModel.h"
#include "platform/GridModel.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using M = FoodItemsModel;

class FoodItemCellsViewTest : public ::testing::Test
{
protected:
    FoodItemCellsViewTest()
    {
        cells.SetCols(M::kColumnCount);
        store.SetFoodsValue({QString(), QStringLiteral("\t\t\t\t\tDay\tMeal\t\t\t\tFood\tQuantity"),
                             QStringLiteral("\t\t\t\t\t\t\t\t\t\tApple\t1 medium"),
                             QStringLiteral("\t\t\t\t\t\t\t\t\t\tBread\t2 slices"),
                             QStringLiteral("\t\t\t\t\t\t\t\t\t\tCheese\t30 g"),
                             QStringLiteral("\t\t\t\t\t\t\t\t\t\tDates\t4")});
        view = std::make_unique<FoodItemCellsView>(store, cells);
    }
    // The first difference between the store and the cells, empty when none.
    std::string Difference() const
    {
        if (cells.Rows() != store.RowCount() + 1)
            return "rows " + std::to_string(cells.Rows()) + " against " + std::to_string(store.RowCount() + 1);
        for (int32_t row = 0; row < cells.Rows(); ++row) {
            const FoodItemRow& values = row == 0 ? store.Header() : store.Row(row - 1);
            for (int32_t col = M::kStatusCol; col < M::kColumnCount; ++col)
                if (cells.TextMatrix(row, col) != *OpenDocument::FieldOf(values, col))
                    return "cell " + std::to_string(row) + "," + std::to_string(col);
        }
        return std::string();
    }
    bool Bold(int32_t row) const { return cells.Cell(GridModel::CellProperty::FontBold, row, M::kFoodCol).toBool(); }
    int32_t RowOf(const char* food) const
    {
        for (int32_t row = 1; row < cells.Rows(); ++row)
            if (cells.TextMatrix(row, M::kFoodCol) == QLatin1String(food))
                return row;
        return -1;
    }

    DocumentClass doc;
    OpenDocument store{doc};
    GridModel cells;
    std::unique_ptr<FoodItemCellsView> view;
};

TEST_F(FoodItemCellsViewTest, TheCellsShowTheStoreAfterEveryChangeAndEachRowKeepsItsLook)
{
    ASSERT_EQ(Difference(), "");
    EXPECT_EQ(cells.TextMatrix(0, M::kFoodCol), QStringLiteral("Food"));
    EXPECT_EQ(cells.TextMatrix(3, M::kFoodCol), QStringLiteral("Cheese"));
    const OpenDocument::Snapshot loaded = store.Take();
    struct Case {
        const char* what;
        std::function<void(OpenDocument&)> change;
        // Where the bold Cheese row is after the change.
        int32_t cheese;
    };
    const Case cases[] = {
        {"a field", [](OpenDocument& s) { s.SetField(2, M::kNoteCol, QStringLiteral(" as typed ")); }, 3},
        {"a field past the rows", [](OpenDocument& s) { s.SetField(7, M::kFoodCol, QStringLiteral("Eggs")); }, 3},
        {"a caption", [](OpenDocument& s) { s.SetHeaderField(M::kFoodCol, QStringLiteral("Ingredient")); }, 3},
        {"a typed day", [](OpenDocument& s) { s.TypeField(2, M::kDayCol, QStringLiteral("Monday")); }, 4},
        {"rows opened", [](OpenDocument& s) { s.InsertRows(0, 2); }, 5},
        {"a row removed", [](OpenDocument& s) { s.RemoveRow(0); }, 2},
        {"a row moved down", [](OpenDocument& s) { s.MoveRow(2, 3); }, 4},
        {"a row moved up", [](OpenDocument& s) { s.MoveRow(2, 0); }, 1},
        {"rows in a new order", [](OpenDocument& s) { s.ReorderRows(0, {3, 2, 1, 0}); }, 2},
        {"the count cut", [](OpenDocument& s) { s.SetRowCount(3); }, 3},
        {"the count grown", [](OpenDocument& s) { s.SetRowCount(60); }, 3},
    };
    for (const Case& c : cases) {
        store.RestoreRows(loaded);
        cells.SetCell(GridModel::CellProperty::FontBold, 3, M::kFoodCol, 3, M::kFoodCol, true);
        c.change(store);
        EXPECT_EQ(Difference(), "") << c.what;
        EXPECT_EQ(RowOf("Cheese"), c.cheese) << c.what;
        EXPECT_TRUE(Bold(c.cheese)) << c.what;
        EXPECT_EQ(loaded.rows.size(), 4) << "the snapshot keeps its rows";
    }
}

// Rows loaded or put back are a new set of rows: nothing of the old rows'
// look stays.
TEST_F(FoodItemCellsViewTest, ANewSetOfRowsStartsTheGridAfresh)
{
    cells.SetCell(GridModel::CellProperty::FontBold, 3, M::kFoodCol, 3, M::kFoodCol, true);
    store.SetFoodsValue({QString(), QString(), QStringLiteral("\t\t\t\t\t\t\t\t\t\tFigs\t3")});
    EXPECT_EQ(Difference(), "");
    EXPECT_EQ(cells.Rows(), 2);
    store.SetRowCount(5);
    EXPECT_FALSE(Bold(3));
    EXPECT_EQ(Difference(), "");
}

// The rows' model shows its rows through the view: the grid follows a
// store bound to it, and when that store goes, the rows stay on screen in
// the model's own store with their compositions.
TEST_F(FoodItemCellsViewTest, TheRowsModelShowsTheStoreItIsBoundToAndKeepsTheRowsWhenItGoes)
{
    view.reset();
    GridModel shown;
    shown.SetCols(M::kColumnCount);
    M items(shown);
    auto going = std::make_unique<DocumentClass>();
    going->Open().SetFoodsValue(store.FoodsValue());
    items.Bind(&going->Open());
    EXPECT_EQ(&items.Store(), &going->Open());
    EXPECT_EQ(shown.Rows(), 5);
    EXPECT_EQ(shown.TextMatrix(4, M::kFoodCol), QStringLiteral("Dates"));
    items.SetText(2, M::kQuantityCol, QStringLiteral("3 slices"));
    EXPECT_EQ(going->Open().Row(1).quantity, QStringLiteral("3 slices"));
    EXPECT_EQ(shown.TextMatrix(2, M::kQuantityCol), QStringLiteral("3 slices"));
    auto pie = std::make_shared<Composition>();
    items.CompositionSlot(2) = pie;
    const QStringList foods = items.FoodsValue();

    going.reset();
    EXPECT_NE(&items.Store(), nullptr);
    EXPECT_EQ(items.FoodsValue(), foods);
    EXPECT_EQ(shown.TextMatrix(2, M::kQuantityCol), QStringLiteral("3 slices"));
    EXPECT_EQ(items.Composition(2), pie);
    items.SetText(1, M::kFoodCol, QStringLiteral("Apricot"));
    EXPECT_EQ(shown.TextMatrix(1, M::kFoodCol), QStringLiteral("Apricot"));
}

}  // namespace
