// The food selection list: the food names list narrowed by the typed words
// and the status filters, and its place under the food-items grid's Food
// cells once registered.

#include "foodlists/FoodList2.h"

#include "core/Publics.h"
#include "data/DBClass.h"
#include "documents/FooditemsArray.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

class FoodList2Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        Publics::InitGlobalArrays();
        Add(QStringLiteral("Apple, raw"), QStringLiteral("12"), DBClass::kDatabaseDocument);
        Add(QStringLiteral("Apple pie"), QStringLiteral("13"), DBClass::kDatabaseDocument);
        Add(QStringLiteral("Raw sugar"), QStringLiteral("5:1001"), DBClass::kDataSourceFood);
    }
    void TearDown() override
    {
        Publics::InitGlobalArrays();
        FoodSelectionList::Register({});
        TestSupport::ResetRuntime();
    }
    static void Add(const QString& name, const QString& id, int32_t status)
    {
        Publics::FoodNameArrays& foods = Publics::FoodNamesList();
        foods.names.append(name);
        foods.ids.append(id);
        foods.FolderNames.append(QString());
        foods.DSNames.append(QString());
        foods.DocStatus.append(status);
        foods.IconIds.append(0);
    }
    QStringList Shown()
    {
        QStringList names;
        for (int32_t i = 0; i < list.ListCount(); ++i) {
            list.SetListIndex(i);
            names.append(list.value());
        }
        return names;
    }

    FoodList2 list;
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
        list.SetFilter(QString::fromLatin1(c.filter));
        EXPECT_EQ(Shown(), c.names) << c.filter;
    }
}

TEST_F(FoodList2Test, StatusFiltersKeepOrDropEntries)
{
    list.SetSearchIncludeStatusSettings(DBClass::kDatabaseDocument);
    EXPECT_EQ(Shown(), (QStringList{QStringLiteral("Apple, raw"), QStringLiteral("Apple pie")}));
    list.SetSearchIncludeStatusSettings(0);
    list.SetSearchExcludeStatusSettings(DBClass::kDatabaseDocument);
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("Raw sugar")});
}

TEST_F(FoodList2Test, TheSelectedEntryGivesItsNameAndFoodKey)
{
    list.SetFilter(QStringLiteral("sugar"));
    EXPECT_EQ(list.foodid(), QString());
    list.SetListIndex(0);
    EXPECT_EQ(list.value(), QStringLiteral("Raw sugar"));
    EXPECT_EQ(list.foodid(), QStringLiteral("5:1001"));
    EXPECT_FALSE(list.IsWizardSelected());
    list.Clear();
    EXPECT_EQ(list.ListCount(), 0);
}

TEST_F(FoodList2Test, OnceRegisteredTheFoodItemsGridHoldsOneUnderItsFoodCells)
{
    FooditemsArray before;
    EXPECT_EQ(before.FIEditLB(), nullptr);

    FoodList2::Register();
    FooditemsArray grid;
    grid.UserControl_ReadProperties({});
    auto* list = qobject_cast<FoodList2*>(grid.FIEditLB());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->RegKey(), QStringLiteral("EditFoods"));
    EXPECT_TRUE(list->IsShowOptionsButton());
    EXPECT_EQ(list->Mode(), 0);
    EXPECT_TRUE(list->isHidden());
}

}  // namespace
