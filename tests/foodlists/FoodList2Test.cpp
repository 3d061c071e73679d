// The food selection list: the food names list narrowed by the typed words
// and the status filters, and its place under the food-items grid's Food
// cells once registered.

#include "FoodListFixture.h"

#include "grid/window/FooditemsArray.h"

namespace {

class FoodList2Test : public TestSupport::FoodListFixture
{
protected:
    // The names overlap on purpose: "Apple, raw" holds both "apple" and "raw", and the other two
    // hold one of them each.
    void SetUp() override
    {
        FoodListFixture::SetUp();
        Add(QStringLiteral("Apple, raw"), QStringLiteral("12"), kDocument);
        Add(QStringLiteral("Apple pie"), QStringLiteral("13"), kDocument);
        Add(QStringLiteral("Raw sugar"), QStringLiteral("5:1001"), kDataSourceFood, 4);
    }
    void TearDown() override
    {
        // The registration outlives the test. Left in place, it would give later grids a list, and
        // the check that an unregistered grid has none could fail.
        FoodSelectionList::Register({});
        FoodListFixture::TearDown();
    }
};

TEST_F(FoodList2Test, ShowsTheFoodsWhoseNamesHoldEveryTypedWord)
{
    struct Case {
        const char* filter;
        QStringList names;
    };
    const Case cases[] = {
        {"", {QStringLiteral("Apple, raw"), QStringLiteral("Apple pie"), QStringLiteral("Raw sugar")}},
        {"apple", {QStringLiteral("Apple, raw"), QStringLiteral("Apple pie")}},
        {"RAW  apple", {QStringLiteral("Apple, raw")}},
        {"kiwi", {}},
    };
    for (const Case& c : cases) {
        Search(QString::fromLatin1(c.filter));
        EXPECT_EQ(Names(), c.names) << c.filter;
    }
}

TEST_F(FoodList2Test, TheSelectedEntryGivesItsNameAndFoodKey)
{
    Search(QStringLiteral("sugar"));
    // Index 0 is the heading row and has no key; entries count from 1. The heading is included in
    // ListCount(), which is why a cleared list still counts 1.
    list->SetListIndex(0);
    EXPECT_EQ(list->foodid(), QString());
    list->SetListIndex(1);
    EXPECT_EQ(list->value(), QStringLiteral("Raw sugar"));
    EXPECT_EQ(list->foodid(), QStringLiteral("5:1001"));
    EXPECT_FALSE(list->IsWizardSelected());
    list->Clear();
    EXPECT_EQ(list->ListCount(), 1);
}

TEST_F(FoodList2Test, OnceRegisteredTheFoodItemsGridHoldsOneUnderItsFoodCells)
{
    FooditemsArray before;
    EXPECT_EQ(before.FIEditLB(), nullptr);

    FoodList2::Register();
    FooditemsArray grid;
    grid.UserControl_ReadProperties({});
    auto* foods = qobject_cast<FoodList2*>(grid.FIEditLB());
    // qobject_cast gives null for another kind of widget too, so this covers both a missing list
    // and a wrong one.
    ASSERT_NE(foods, nullptr);
    EXPECT_EQ(foods->RegKey(), QStringLiteral("EditFoods"));
    EXPECT_TRUE(foods->IsShowOptionsButton());
    EXPECT_EQ(foods->Mode(), 0);
    EXPECT_TRUE(foods->isHidden());
}

}  // namespace
