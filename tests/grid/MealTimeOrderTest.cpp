// The order of a recall's rows by their meals' times, with no window: sort
// keys "meal###place" compared by the hour the meal names, then by place.

#include "grid/MealTimeOrder.h"

#include <gtest/gtest.h>

namespace {

TEST(MealTimeOrder, OrdersByTheHourThenByThePlace)
{
    const struct Case {
        const char* what;
        const char* key1;
        const char* key2;
        int cmp;
    } cases[] = {
        {"breakfast before lunch", "Breakfast###105", "Lunch###101", -1},
        {"a row of no meal goes after a meal with a time", "###101", "7:30 Breakfast###150", 1},
        {"twelve noon by its words", "Lunch###103", "12 pm###102", 1},
        {"one meal in either case keeps its place", "Lunch###102", "lunch###102", 0},
        {"places compare as numbers past 999", "Tea###999", "Tea###1000", -1},
        {"a meal name holding the separator", "a###b###101", "Lunch###102", 1},
        {"an afternoon hour after a morning one", "1:30 pm Lunch###101", "10:00 Snack###102", 1},
        {"spaces around the key count for nothing", "  Tea###101 ", "Tea###101", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MealTimeOrder::Compare(QString::fromLatin1(c.key1), QString::fromLatin1(c.key2)), c.cmp) << c.what;
}

}  // namespace
