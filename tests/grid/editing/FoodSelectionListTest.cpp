// The food a name finds through the food list, as a pasted name finds it.

#include "grid/editing/FoodSelectionList.h"
#include "support/StubFoodList.h"

#include <gtest/gtest.h>

namespace {

// A food list whose search selects what the test sets.
class SearchedFoods : public TestSupport::StubFoodList
{
public:
    // What the search selects is only read once it has run to its end.
    void CompleteSearch() override { completed = true; }
    int32_t ListIndex() const override { return completed ? index : 0; }

    bool completed = false;
    int32_t index = 0;
};

TEST(FoodSelectionList, ANameFindsTheFoodTheSearchSelectsOrNothing)
{
    struct Case {
        const char* what;
        int32_t index;
        bool wizard;
        const char* key;
        const char* name;
    };
    for (Case c : {Case{"a food selected", 2, false, "12", "Apple raw"},
                   {"nothing selected", 0, false, "", "appl"},
                   {"a wizard selected", 3, true, "", "appl"}}) {
        SearchedFoods list;
        list.index = c.index;
        list.wizard = c.wizard;
        list.key = QStringLiteral("12");
        // The entry's tab would split the row it goes into.
        list.entry = QStringLiteral(" Apple\traw ");
        list.SetIsShowWizards(true);
        list.SetIsSetAsAbove(true);
        list.SetIsSetAsBelow(true);
        QString name = QStringLiteral("appl");
        EXPECT_EQ(list.FindByName(name, 40), QString::fromLatin1(c.key)) << c.what;
        EXPECT_EQ(name, QString::fromLatin1(c.name)) << c.what;
        EXPECT_EQ(list.filter, QStringLiteral("appl")) << c.what;
        EXPECT_TRUE(list.completed) << c.what;
        EXPECT_FALSE(list.IsShowWizards()) << c.what;
        EXPECT_FALSE(list.IsSetAsAbove()) << c.what;
        EXPECT_FALSE(list.IsSetAsBelow()) << c.what;
        EXPECT_EQ(list.ExcludeDocID(), 40) << c.what;
    }
}

}  // namespace
