/*
 * Checks the list of nutrient ids through its public calls: merging, removing, adding and reading
 * by position. ListOf builds a list from literal ids and IdsOf turns it back into a vector, so
 * contents and order are compared in one step. The failure tests look at the KvError raised and,
 * for adding and removing, at the list being unchanged.
 */
#include "nutrition/NutList.h"

#include "core/KvError.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

NutList ListOf(std::initializer_list<int32_t> ids)
{
    NutList list;
    for (int32_t id : ids)
        list.Add(id);
    return list;
}

std::vector<int32_t> IdsOf(const NutList& list)
{
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < list.Count(); ++i)
        ids.push_back(list.nutid(i).toInt());
    return ids;
}

using Ids = std::vector<int32_t>;

TEST(NutList, ANDMergeKeepsCommonIdsInOrder)
{
    NutList a = ListOf({3, 4, 5});
    a.ANDMerge(NutList());
    EXPECT_EQ(a.Count(), 0);

    NutList b = ListOf({3, 4, 5});
    // The order comes from the list being merged into, not from the argument.
    b.ANDMerge(ListOf({5, 4, 3}));
    EXPECT_EQ(IdsOf(b), (Ids{3, 4, 5}));

    NutList c = ListOf({3, 4, 5});
    c.ANDMerge(ListOf({3, 4}));
    EXPECT_EQ(IdsOf(c), (Ids{3, 4}));

    NutList one = ListOf({9});
    one.ANDMerge(ListOf({1}));
    EXPECT_EQ(one.Count(), 0);
    NutList kept = ListOf({9});
    kept.ANDMerge(ListOf({1, 9}));
    EXPECT_EQ(IdsOf(kept), (Ids{9}));

    NutList self = ListOf({1, 2});
    // Merging a list with itself reads the same ids it is filtering, and must lose none.
    self.ANDMerge(self);
    EXPECT_EQ(IdsOf(self), (Ids{1, 2}));
}

TEST(NutList, ORMergeAppendsOnlyNewIds)
{
    NutList a = ListOf({3, 1});
    a.ORMerge(a);
    a.ORMerge(NutList());
    EXPECT_EQ(IdsOf(a), (Ids{3, 1}));
    a.ORMerge(ListOf({2, 1, 7}));
    EXPECT_EQ(IdsOf(a), (Ids{3, 1, 2, 7}));
}

TEST(NutList, RemovingClosesTheGap)
{
    NutList a = ListOf({10, 20, 30});
    a.Remove(10);
    EXPECT_EQ(a.nutid(0).toInt(), 20);
    EXPECT_EQ(a.Count(), 2);
    // A missing id is an error, and the count stays 2.
    EXPECT_THROW(a.Remove(99), KvError);
    EXPECT_EQ(a.Count(), 2);
    a.RemoveAll();
    EXPECT_EQ(a.Count(), 0);
}

TEST(NutList, AddingAnIdTwiceFailsAndKeepsOne)
{
    NutList a;
    a.Add(5);
    try {
        a.Add(5);
        FAIL() << "a second 5 was accepted";
    } catch (const KvError& e) {
        EXPECT_EQ(e.Number(), 457);
    }
    EXPECT_EQ(a.Count(), 1);
}

TEST(NutList, MembershipAndPositions)
{
    NutList a = ListOf({-1, 4});
    EXPECT_TRUE(a.Exists(-1));  // negative ids are ordinary members
    EXPECT_FALSE(a.Exists(6));
    EXPECT_EQ(a.nutid(1).typeId(), QMetaType::Int);
    try {
        // Positions start at 0, so 2 is one past the end.
        a.nutid(2);
        FAIL() << "position 2 of 2 was read";
    } catch (const KvError& e) {
        EXPECT_EQ(e.Number(), 9);
    }
}

}  // namespace
