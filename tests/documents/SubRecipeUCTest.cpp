// The sub-recipe pane: the food rows of the document it opens, shown with
// design editing off and style 0, and a missing document refused with a
// message while the pane keeps what it shows.

#include "DocumentWindowFixture.h"

#include "grid/window/FooditemsArray.h"
#include "panes/SubRecipeUC.h"

namespace {

using namespace DocumentWindowTest;

using SubRecipeUCTest = ::DocumentWindowTest::DocumentWindowTest;

std::function<void(MyDatabase&)> Food(int32_t doc, int32_t seqNo, const QString& name)
{
    return [=](MyDatabase& d) {
        d.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName, Weight) VALUES (?, ?, ?, 100)"),
                  {doc, seqNo, name});
    };
}

QStringList FoodNames(const FooditemsArray& grid)
{
    QStringList names;
    // The grid keeps an empty row at its foot for the next food.
    for (int32_t row = 1; row <= grid.Items().UsedRowCount(); ++row)
        if (!grid.Items().Food(row).isEmpty())
            names << grid.Items().Food(row);
    return names;
}

class SubRecipePane : public SubRecipeUCTest
{
protected:
    void SetUp() override
    {
        SubRecipeUCTest::SetUp();
        Open({}, {Document(20, QStringLiteral("Pastry"), -1, kRecipeTemplate), Food(20, 1, QStringLiteral("Flour")),
                  Food(20, 2, QStringLiteral("Butter")), Document(21, QStringLiteral("Filling"), -1, kRecipeTemplate),
                  Food(21, 1, QStringLiteral("Apple"))});
        pane.Move(0, 0, 6000, 3000);
    }

    SubRecipeUC pane;
};

TEST_F(SubRecipePane, NotInitialisedShowsAnEmptyGrid)
{
    EXPECT_EQ(FoodNames(*pane.FoodItemsGrid()), QStringList());
}

TEST_F(SubRecipePane, OpensTheDocumentsRowsWithDesignEditingOffAndStyleZero)
{
    pane.Init(&dbcc);
    pane.FoodItemsGrid()->SetStyle(2);
    pane.FoodItemsGrid()->SetIsModifyDesign(true);

    ASSERT_TRUE(pane.OpenDoc(20, false));
    EXPECT_EQ(FoodNames(*pane.FoodItemsGrid()), QStringList({QStringLiteral("Flour"), QStringLiteral("Butter")}));
    EXPECT_FALSE(pane.FoodItemsGrid()->IsModifyDesign());
    EXPECT_EQ(pane.FoodItemsGrid()->Style(), 0);

    ASSERT_TRUE(pane.OpenDoc(21, false));
    EXPECT_EQ(FoodNames(*pane.FoodItemsGrid()), QStringList({QStringLiteral("Apple")}));
}

TEST_F(SubRecipePane, AMissingDocumentIsRefusedAndThePaneKeepsItsRows)
{
    pane.Init(&dbcc);
    ASSERT_TRUE(pane.OpenDoc(20, false));

    EXPECT_FALSE(pane.OpenDoc(99, false));
    EXPECT_EQ(LastMessage(), QStringLiteral("This document does not exist."));
    EXPECT_EQ(FoodNames(*pane.FoodItemsGrid()), QStringList({QStringLiteral("Flour"), QStringLiteral("Butter")}));
    EXPECT_EQ(pane.Doc()->docid(), 20);
}

}  // namespace
