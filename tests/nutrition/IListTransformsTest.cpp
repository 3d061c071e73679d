/*
 * Checks the calls that rewrite an ingredient list in place: grouping entries by declaration group
 * or additive class, taking over a lone compound ingredient, moving water into reconstituted
 * ingredients, removing water and clearing fields by type. The fixture tests build entries with
 * static helpers, add them to the shared member list, run a transform and read the same list back
 * by position. Entries can hold lists of their own, so several tests follow a transform down into
 * a compound ingredient. Positions matter: grouped members leave their places, and the new group
 * entries stand after the entries left behind.
 */
#include "nutrition/IList.h"

#include "CompositionTestSupport.h"
#include "core/TextDictionary.h"

#include <gtest/gtest.h>

using namespace CalcFunctions;
using NutritionTest::CompositionFixture;
using NutritionTest::FatalSignature;

namespace {

class IListTransformsTest : public CompositionFixture
{
protected:
    static CompositionRef Grouped(const QString& name, const QString& group, float weight, float protein)
    {
        // The amount is stored under 27, the same index the grouping test reads back to check that
        // the members' amounts are summed.
        CompositionRef c = Ingredient(name, weight, {{27, protein}});
        c->IList()->SetDeclarationGroup(group);
        return c;
    }
    static CompositionRef Additive(const QString& code, const QString& additiveClass, float weight)
    {
        // The name stays empty, so tests recognise an ungrouped additive by its code instead of by
        // iname.
        CompositionRef c = Ingredient(QString(), weight, {}, IList::kAdditive);
        c->IList()->SetAdditiveCode(code);
        c->IList()->SetAdditiveClass(additiveClass);
        return c;
    }
    // A compound ingredient from its ingredients, holding them as entries.
    static CompositionRef Compound(const QString& name, std::initializer_list<CompositionRef> parts)
    {
        // The compound weighs exactly what its parts weigh, so sugar 6 and cocoa 4 make 10. The
        // sum comes first because Ingredient needs the weight when it creates the composition.
        float weight = 0;
        for (const CompositionRef& p : parts)
            weight += p->Weight();
        CompositionRef c = Ingredient(name, weight, {}, IList::kCompoundFromIngredients);
        for (const CompositionRef& p : parts)
            c->IList()->AddIngredient(p);
        return c;
    }
    // Gives the list held by the entry at a position, for looking one level down. There is no
    // check here, so the position must hold an entry; the tests assert Count first where a
    // transform may have removed some.
    const IList& EntryList(const IList& of, int32_t position) { return *of.ItemComposition(position)->IList(); }

    // GoogleTest creates a new fixture object for each test and each parameter, so every test
    // starts with its own list.
    IList list;
};

// Group names match without regard to case, so Pea under "vegetables" joins Carrot under
// "Vegetables". Both members leave the list, Salt moves up to position 0 and the group entry
// follows at 1.
TEST_F(IListTransformsTest, GroupingMovesTheMembersOfAGroupIntoOneEntry)
{
    list.AddIngredient(Grouped(QStringLiteral("Carrot"), QStringLiteral("Vegetables"), 30, 1));
    list.AddIngredient(Ingredient(QStringLiteral("Salt"), 2));
    list.AddIngredient(Grouped(QStringLiteral("Pea"), QStringLiteral("vegetables"), 20, 5));
    list.ApplyGroupingTransformFor(QStringLiteral("Vegetables"));
    // ASSERT ends the test here when the count is wrong, so the reads by position below do not run
    // on entries that are missing.
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.iname(0), QStringLiteral("Salt"));
    const IList& group = EntryList(list, 1);
    EXPECT_EQ(group.DeclarationName(), QStringLiteral("Vegetables"));
    EXPECT_EQ(group.IngredientType(), IList::kDeclarationGroupEntry);
    // The group entry carries no group itself, so it is not a member of the group it stands for
    // when the transform runs a second time.
    EXPECT_TRUE(group.DeclarationGroup().isEmpty());
    ASSERT_EQ(group.Count(), 2);
    EXPECT_EQ(group.iname(0), QStringLiteral("Carrot"));
    EXPECT_EQ(group.iname(1), QStringLiteral("Pea"));
    // The group entry adds up its members: weight 30 + 20 = 50 at index 0, and 1 + 5 = 6 at index
    // 27.
    EXPECT_EQ(list.iNutVal(1, 0), 50.0f);
    EXPECT_EQ(list.iNutVal(1, 27), 6.0f);

    // Grouping again leaves the group entry alone.
    list.ApplyGroupingTransformFor(QStringLiteral("Vegetables"));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(EntryList(list, 1).Count(), 2);
}

// An entry whose name equals its group, ignoring case, is not moved into the group entry. It keeps
// its type and its group at position 0, and only Carrot goes into the new entry at position 1.
TEST_F(IListTransformsTest, AnEntryNamedAsItsGroupStaysBesideTheNewGroupEntry)
{
    list.AddIngredient(Grouped(QStringLiteral("Vegetables"), QStringLiteral("vegetables"), 10, 0));
    list.AddIngredient(Grouped(QStringLiteral("Carrot"), QStringLiteral("Vegetables"), 30, 0));
    TextDictionary groups(TextDictionary::Compare::Text);
    // No entry carries this group. It must not produce an empty group entry, which would raise the
    // count above 2.
    groups.Add(QStringLiteral("Fruit"), QStringLiteral("Fruit"));
    groups.Add(QStringLiteral("Vegetables"), QStringLiteral("Vegetables"));
    list.ApplyGroupingTransform(groups);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(EntryList(list, 0).IngredientType(), IList::kSimpleIngredient);
    EXPECT_EQ(EntryList(list, 0).DeclarationGroup(), QStringLiteral("vegetables"));
    EXPECT_EQ(EntryList(list, 1).IngredientType(), IList::kDeclarationGroupEntry);
    EXPECT_EQ(EntryList(list, 1).iname(0), QStringLiteral("Carrot"));
}

TEST_F(IListTransformsTest, MembersThatWeighNothingLeaveTheListAndMakeNoGroup)
{
    list.AddIngredient(Grouped(QStringLiteral("Carrot"), QStringLiteral("Vegetables"), 30, 0));
    list.AddIngredient(Grouped(QStringLiteral("Pea"), QStringLiteral("Vegetables"), 20, 0));
    list.AddIngredient(Ingredient(QStringLiteral("Salt"), 2));
    // The weights are set to zero on the entries already in the list, so the transform meets
    // members that weigh nothing. Both are dropped, and with no member left no group entry is
    // made.
    list.ItemComposition(0)->SetWeight(0);
    list.ItemComposition(1)->SetWeight(0);
    list.ApplyGroupingTransformFor(QStringLiteral("Vegetables"));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.iname(0), QStringLiteral("Salt"));
}

TEST_F(IListTransformsTest, AGroupNoEntryCarriesChangesNothing)
{
    list.AddIngredient(Grouped(QStringLiteral("Carrot"), QStringLiteral("Vegetables"), 30, 0));
    list.ApplyGroupingTransformFor(QStringLiteral("Fruit"));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.iname(0), QStringLiteral("Carrot"));
}

// Four top-level entries remain: additive 330, which has no class and stays as it is, then Sauce,
// then the class entries Thickener and Colour. Classes match without regard to case, so 1400, 1412
// and 415 come together at 1 + 2 + 3 = 6. A class with a single additive still gets its entry, as
// Colour shows.
TEST_F(IListTransformsTest, AdditivesOfAClassBecomeOneEntryThroughTheTree)
{
    list.AddIngredient(Additive(QStringLiteral("1400"), QStringLiteral("Thickener"), 1));
    list.AddIngredient(Additive(QStringLiteral("160a"), QStringLiteral("Colour"), 1));
    list.AddIngredient(Additive(QStringLiteral("1412"), QStringLiteral("Thickener"), 2));
    list.AddIngredient(Additive(QStringLiteral("330"), QString(), 1));
    list.AddIngredient(Additive(QStringLiteral("415"), QStringLiteral("thickener"), 3));
    CompositionRef antioxidant = Additive(QStringLiteral("300"), QStringLiteral("Antioxidant"), 1);
    // The antioxidant sits one level down. Its class entry must appear inside Sauce, after Tomato,
    // and not in the outer list.
    list.AddIngredient(Compound(QStringLiteral("Sauce"), {Ingredient(QStringLiteral("Tomato"), 20), antioxidant}));
    list.ApplyAdditiveGroupingTransform();
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(EntryList(list, 0).AdditiveCode(), QStringLiteral("330"));
    EXPECT_EQ(list.iname(1), QStringLiteral("Sauce"));
    EXPECT_EQ(list.iname(2), QStringLiteral("Thickener"));
    EXPECT_EQ(EntryList(list, 2).IngredientType(), IList::kAdditiveClassEntry);
    EXPECT_EQ(EntryList(list, 2).Count(), 3);
    EXPECT_EQ(list.iNutVal(2, 0), 6.0f);
    EXPECT_EQ(list.iname(3), QStringLiteral("Colour"));
    EXPECT_EQ(EntryList(list, 3).Count(), 1);
    const IList& sauce = EntryList(list, 1);
    ASSERT_EQ(sauce.Count(), 2);
    EXPECT_EQ(sauce.iname(1), QStringLiteral("Antioxidant"));
    EXPECT_EQ(EntryList(sauce, 1).IngredientType(), IList::kAdditiveClassEntry);
}

// A list that is itself a class entry keeps its additives directly. Grouping them again would wrap
// them in a further class entry of the same kind.
TEST_F(IListTransformsTest, AnAdditiveClassListIsNotRegrouped)
{
    list.SetIngredientType(IList::kAdditiveClassEntry);
    list.AddIngredient(Additive(QStringLiteral("1400"), QStringLiteral("Thickener"), 1));
    list.ApplyAdditiveGroupingTransform();
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(EntryList(list, 0).IngredientType(), IList::kAdditive);
}

// One row of the takeover test. The fields up to secondEntry describe the list and its compound
// entry before the transform; type, declarationName, ge5 and count are what the list must hold
// afterwards.
struct SingleCompoundCase {
    const char* name;
    int32_t listType;
    int32_t entryType;
    const char* entryGE5;
    bool secondEntry;
    int32_t type;
    const char* declarationName;
    const char* ge5;
    int32_t count;
};

// WithParamInterface adds only the parameter, because the base is already a GoogleTest fixture.
// TestWithParam would bring in a second Test base.
class SingleCompoundTest : public IListTransformsTest, public ::testing::WithParamInterface<SingleCompoundCase> {};

TEST_P(SingleCompoundTest, ARecipeOfOneCompoundIngredientTakesItOver)
{
    const SingleCompoundCase& c = GetParam();
    list.SetIngredientType(c.listType);
    list.SetDeclarationName(QStringLiteral("Cake"));
    CompositionRef entry = Compound(QStringLiteral("Chocolate"), {Ingredient(QStringLiteral("Sugar"), 6),
                                                                   Ingredient(QStringLiteral("Cocoa"), 4)});
    // Replaces the type that Compound set, so the same two-part entry can serve for each kind of
    // compound in the table.
    entry->IList()->SetIngredientType(c.entryType);
    entry->IList()->SetCompoundIngredientListGE5(QString::fromUtf8(c.entryGE5));
    list.AddIngredient(entry);
    if (c.secondEntry)
        list.AddIngredient(Ingredient(QStringLiteral("Flour"), 50));
    list.ApplySingleCompoundIngredientTransform();
    EXPECT_EQ(list.IngredientType(), c.type);
    EXPECT_EQ(list.DeclarationName(), QString::fromUtf8(c.declarationName));
    EXPECT_EQ(list.CompoundIngredientListGE5(), QString::fromUtf8(c.ge5));
    EXPECT_EQ(list.Count(), c.count);
}

// With a text the list becomes type 7, takes the text over and drops its entry (count 0); without
// one it becomes type 7 but keeps the entry (count 1). A second entry, or a list of type 4, leaves
// type, name and count as they were.
INSTANTIATE_TEST_SUITE_P(
    Cases, SingleCompoundTest,
    ::testing::Values(
        SingleCompoundCase{"OverridesWithText", 5, 7, "sugar, cocoa", false, 7, "Cake", "sugar, cocoa", 0},
        SingleCompoundCase{"OverridesWithoutText", 5, 7, "", false, 7, "Cake", "", 1},
        // The copy takes over the compound ingredient's entries and name.
        SingleCompoundCase{"FromIngredients", 5, 6, "", false, 6, "Chocolate", "", 2},
        SingleCompoundCase{"TwoEntries", 5, 6, "", true, 5, "Cake", "", 2},
        SingleCompoundCase{"SimpleList", 4, 6, "", false, 4, "Cake", "", 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct ReconstitutionCase {
    const char* name;
    float ratio;
    const char* waterName;
    float water;
    float weight;        // the reconstituted ingredient afterwards
    float waterTakenUp;  // its water afterwards
    float waterLeft;     // the water entry afterwards
    // A second ingredient of 10 g with the same ratio, when it weighs
    // anything afterwards.
    float secondWeight = 0;
    // The second ingredient's fields default to 0, so rows with one ingredient can leave them out.
    // A secondWeight of 0 also tells the test not to add that ingredient.
    float secondWaterTakenUp = 0;
};

class ReconstitutionTest : public IListTransformsTest, public ::testing::WithParamInterface<ReconstitutionCase> {};

// An ingredient of weight w and ratio r needs w * (r - 1) of water: 10 at ratio 8 needs 70 and
// ends at 80. It takes what there is when the water falls short, so 50 brings it to 60.
TEST_P(ReconstitutionTest, TheIngredientTakesUpTheListsWater)
{
    const ReconstitutionCase& c = GetParam();
    CompositionRef dried = Ingredient(QStringLiteral("Milk powder"), 10, {}, IList::kReconstituted);
    dried->IList()->SetReconstitutionRatio(c.ratio);
    list.AddIngredient(dried);
    if (c.secondWeight != 0) {
        CompositionRef second = Ingredient(QStringLiteral("Egg powder"), 10, {}, IList::kReconstituted);
        second->IList()->SetReconstitutionRatio(c.ratio);
        list.AddIngredient(second);
    }
    list.AddIngredient(Ingredient(QString::fromUtf8(c.waterName), c.water));
    list.ApplyReconstitutedIngredientTransform();
    // The water entry is added last, so its position depends on whether there is a second
    // ingredient. It stays in the list even when it is used up, hence the count of water + 1.
    const int32_t water = c.secondWeight != 0 ? 2 : 1;
    ASSERT_EQ(list.Count(), water + 1);
    EXPECT_FLOAT_EQ(list.iNutVal(0, 0), c.weight);
    EXPECT_FLOAT_EQ(list.iNutVal(0, 7), c.waterTakenUp);
    if (c.secondWeight != 0) {
        EXPECT_FLOAT_EQ(list.iNutVal(1, 0), c.secondWeight);
        EXPECT_FLOAT_EQ(list.iNutVal(1, 7), c.secondWaterTakenUp);
    }
    EXPECT_FLOAT_EQ(list.iNutVal(water, 0), c.waterLeft);
}

// A ratio of 0 or kUnknown takes no water, and neither does an entry with another name; "water" in
// lower case does count. In the shared case the first takes 70 of 90 and the second gets the
// remaining 20, so it ends at 30.
INSTANTIATE_TEST_SUITE_P(Cases, ReconstitutionTest,
                         ::testing::Values(ReconstitutionCase{"Enough", 8, "Water", 90, 80, 70, 20},
                                           ReconstitutionCase{"TooLittle", 8, "water", 50, 60, 50, 0},
                                           ReconstitutionCase{"NoRatio", 0, "Water", 90, 10, 0, 90},
                                           ReconstitutionCase{"UnknownRatio", kUnknown, "Water", 90, 10, 0, 90},
                                           ReconstitutionCase{"NotWater", 8, "Milk", 90, 10, 0, 90},
                                           // The second takes what the first left, not its full need again.
                                           ReconstitutionCase{"TwoShareTheWater", 8, "Water", 90, 80, 70, 0, 30, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

// An ingredient inside a compound takes the compound's own water first, then
// water of the lists above; never more than there is.
TEST_F(IListTransformsTest, AReconstitutedIngredientOfACompoundTakesItsOwnWaterFirst)
{
    // Each call makes a separate composition, so the powder in Sauce and the one in Custard gain
    // weight independently.
    const auto dried = [] {
        CompositionRef c = Ingredient(QStringLiteral("Milk powder"), 10, {}, IList::kReconstituted);
        c->IList()->SetReconstitutionRatio(8);
        return c;
    };
    list.AddIngredient(Compound(QStringLiteral("Sauce"), {dried(), Ingredient(QStringLiteral("Water"), 50)}));
    list.AddIngredient(Compound(QStringLiteral("Custard"), {dried(), Ingredient(QStringLiteral("Egg"), 5)}));
    list.AddIngredient(Ingredient(QStringLiteral("Water"), 40));
    // Each powder needs 70. Sauce uses its own 50 and 20 of the outer 40, which leaves 20 for
    // Custard; Custard has no water of its own and stops at 10 + 20 = 30.
    list.ApplyReconstitutedIngredientTransform();
    const IList& sauce = EntryList(list, 0);
    EXPECT_FLOAT_EQ(sauce.iNutVal(0, 0), 80.0f);  // 50 g of its own, 20 g from above
    EXPECT_FLOAT_EQ(sauce.iNutVal(1, 0), 0.0f);
    const IList& custard = EntryList(list, 1);
    EXPECT_FLOAT_EQ(custard.iNutVal(0, 0), 30.0f);  // the 20 g still left above
    EXPECT_FLOAT_EQ(list.iNutVal(2, 0), 0.0f);
}

// RemoveWater takes the amount by reference and leaves in it what could not be removed: 100 - 30 -
// 40 = 30. Emptied water entries stay in their lists with weight 0, so positions do not shift.
TEST_F(IListTransformsTest, RemovingWaterEmptiesTheWaterOfTheTreeAndReturnsTheRest)
{
    list.AddIngredient(Ingredient(QStringLiteral("Water"), 30));
    list.AddIngredient(Compound(QStringLiteral("Stock"), {Ingredient(QStringLiteral("WATER"), 40),
                                                          Ingredient(QStringLiteral("Salt"), 5)}));
    // A variable is needed even for nothing, because RemoveWater writes the rest back through its
    // argument.
    float none = 0;
    list.RemoveWater(none);
    EXPECT_EQ(none, 0.0f);
    EXPECT_EQ(list.iNutVal(0, 0), 30.0f);
    EXPECT_EQ(list.AvailableWater(), 30.0f);  // the stock's water is not counted

    float amount = 100;
    list.RemoveWater(amount);
    EXPECT_EQ(amount, 30.0f);
    EXPECT_EQ(list.iNutVal(0, 0), 0.0f);
    const IList& stock = EntryList(list, 1);
    EXPECT_EQ(stock.iNutVal(0, 0), 0.0f);
    EXPECT_EQ(stock.iNutVal(1, 0), 5.0f);
    EXPECT_EQ(stock.Count(), 2);
}

struct FixCase {
    int32_t type;
    const char* kept;  // n name, g group, a additive code and class, c compound texts, r ratio
};

class FixPropertiesTest : public ::testing::TestWithParam<FixCase> {};

// Fills every field, then checks that only those named by the letters in kept survive the call.
// The additive code and class stand or fall together, and so do the two compound texts.
TEST_P(FixPropertiesTest, KeepsOnlyTheFieldsTheTypeDeclares)
{
    const FixCase& c = GetParam();
    const QString kept = QString::fromUtf8(c.kept);
    IList list;
    list.SetIngredientType(c.type);
    list.SetDeclarationName(QStringLiteral("N"));
    list.SetDeclarationGroup(QStringLiteral("G"));
    list.SetAdditiveCode(QStringLiteral("A"));
    list.SetAdditiveClass(QStringLiteral("C"));
    list.SetCompoundIngredientListGE5(QStringLiteral("GE"));
    list.SetCompoundIngredientListLT5(QStringLiteral("LT"));
    list.SetReconstitutionRatio(3);
    list.FixPropertiesBasedOnIngredientType();
    EXPECT_EQ(list.DeclarationName().isEmpty(), !kept.contains(u'n'));
    EXPECT_EQ(list.DeclarationGroup().isEmpty(), !kept.contains(u'g'));
    EXPECT_EQ(list.AdditiveCode().isEmpty(), !kept.contains(u'a'));
    EXPECT_EQ(list.AdditiveClass().isEmpty(), !kept.contains(u'a'));
    EXPECT_EQ(list.CompoundIngredientListGE5().isEmpty(), !kept.contains(u'c'));
    EXPECT_EQ(list.CompoundIngredientListLT5().isEmpty(), !kept.contains(u'c'));
    // A ratio that is cleared becomes kUnknown, not 0, so the check compares values instead of
    // testing for empty.
    EXPECT_EQ(list.ReconstitutionRatio(), kept.contains(u'r') ? 3.0f : kUnknown);
}

// Covers types 1 to 10. Type -1 is accepted as well and keeps every field.
INSTANTIATE_TEST_SUITE_P(Types, FixPropertiesTest,
                         ::testing::Values(FixCase{1, "a"}, FixCase{2, ""}, FixCase{3, ""}, FixCase{4, "ng"},
                                           FixCase{5, ""}, FixCase{6, "ng"}, FixCase{7, "ngc"}, FixCase{8, "ngcr"},
                                           FixCase{9, "n"}, FixCase{10, "n"}, FixCase{-1, "ngacr"}));

// None of the four transforms has anything to do here, so they must leave the amounts alone. The
// two Flour additions read back as one entry: 60 + 20 = 80 at index 0 and 6 + 2 = 8 at index 3.
TEST_F(IListTransformsTest, TheTransformsLookAtFiledEntriesWithoutChangingThem)
{
    list.AddIngredient(Ingredient(QStringLiteral("Flour"), 60, {{3, 6}}));
    list.AddIngredient(Ingredient(QStringLiteral("Sugar"), 30));
    list.AddIngredient(Ingredient(QStringLiteral("Flour"), 20, {{3, 2}}));
    list.ApplyReconstitutedIngredientTransform();
    list.ApplyGroupingTransformFor(QStringLiteral("Vegetables"));
    list.ApplyAdditiveGroupingTransform();
    list.ApplySingleCompoundIngredientTransform();
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.iNutVal(0, 0), 80.0f);
    EXPECT_EQ(list.iNutVal(0, 3), 8.0f);
    EXPECT_EQ(list.iname(1), QStringLiteral("Sugar"));
}

TEST(IListFixPropertiesTest, ATypeOutsideTheTypesEndsTheProgram)
{
    // These are the values just outside the range 1 to 10. Each gets a new list, since the call is
    // expected to end in a fatal error.
    for (int32_t type : {0, 11}) {
        IList list;
        list.SetIngredientType(type);
        EXPECT_EQ(FatalSignature([&] { list.FixPropertiesBasedOnIngredientType(); }), QStringLiteral("F-IL874873487"));
    }
}

}  // namespace
