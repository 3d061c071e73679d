/*
 * Collects compositions in an XList and checks its count, entries, totals and scaling. Two static
 * switches, common to every list, decide whether Add keeps anything, so tests that expect entries
 * need one of them on. The list shares its compositions with the caller: a change on either side
 * shows on the other.
 */
#include "nutrition/XList.h"

#include "CompositionTestSupport.h"

#include <gtest/gtest.h>

using namespace CalcFunctions;
using NutritionTest::CompositionFixture;

namespace {

class XListTest : public CompositionFixture
{
protected:
    XList list;
};

TEST_F(XListTest, NothingIsCollectedWhileBothSwitchesAreOff)
{
    XList::SetGenAnalyserDataOn(false);
    XList::SetAnalyserWindowShown(false);
    list.Add(Make(10));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.total(0), 0.0f);
}

// Each switch is tried alone. Turning the first off again does not drop the entry already
// collected.
TEST_F(XListTest, EitherSwitchCollects)
{
    XList::SetGenAnalyserDataOn(false);
    XList::SetAnalyserWindowShown(true);
    list.Add(Make(10));
    XList::SetAnalyserWindowShown(false);
    XList::SetGenAnalyserDataOn(true);
    list.Add(Make(20));
    EXPECT_EQ(list.Count(), 2);
}

TEST_F(XListTest, EntriesAreTheAddedCompositionsInOrder)
{
    CompositionRef a = Make(10), b = Make(20), c = Make(30);
    list.Add(a);
    list.Add(b);
    list.Add(c);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.ItemComposition(0), a);
    EXPECT_EQ(list.ItemComposition(1), b);
    EXPECT_EQ(list.ItemComposition(2), c);
    b->SetNutrient(3, 7);
    EXPECT_EQ(list.NutVal(1, 3), 7.0f);
    // Valid indexes run from 0 to Count() - 1; the count itself and negative values throw.
    EXPECT_THROW(list.ItemComposition(3), KvError);
    EXPECT_THROW(list.NutVal(-1, 0), KvError);
}

TEST_F(XListTest, TotalsFollowTheCodedAddition)
{
    CompositionRef a = Make(40);
    list.Add(a);
    list.Add(Make(60));
    EXPECT_EQ(list.total(0), 100.0f);
    list.Add(a);  // the same composition twice counts twice
    EXPECT_EQ(list.total(0), 140.0f);

    XList withUnknown;
    withUnknown.Add(Make(kUnknown));
    withUnknown.Add(Make(60));
    // Expected through AddValues, in the order of adding, because an unknown weight is a marker
    // and not an amount to sum.
    EXPECT_EQ(withUnknown.total(0), AddValues(AddValues(0, kUnknown), 60));
}

// The caller's own a and b are doubled, since the entries are not copies: 80 + 120 gives the total
// of 200.
TEST_F(XListTest, MultScalesTheSharedEntries)
{
    CompositionRef a = Make(40, {{3, 2}});
    CompositionRef b = Make(60, {{3, 0.5f}, {7, 10}});
    list.Add(a);
    list.Add(b);
    list.Mult(2);
    EXPECT_EQ(a->Weight(), 80.0f);
    EXPECT_EQ(a->nutrient(3), 4.0f);
    EXPECT_EQ(b->Weight(), 120.0f);
    EXPECT_EQ(b->nutrient(3), 1.0f);
    EXPECT_EQ(b->nutrient(7), 20.0f);
    EXPECT_EQ(list.total(0), 200.0f);
    XList empty;
    empty.Mult(2);
    EXPECT_EQ(empty.Count(), 0);
}

TEST_F(XListTest, ResetStartsOver)
{
    list.Add(Make(10));
    list.Reset();
    EXPECT_EQ(list.Count(), 0);
    CompositionRef next = Make(5);
    list.Add(next);
    EXPECT_EQ(list.ItemComposition(0), next);
}

}  // namespace
