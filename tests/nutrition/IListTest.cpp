#include "nutrition/IList.h"

#include "CompositionTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace CalcFunctions;
using NutritionTest::CompositionFixture;
using NutritionTest::FatalSignature;

namespace {

class IListTest : public CompositionFixture
{
protected:
    IList list;
};

TEST_F(IListTest, AnItemOfNoWeightIsNotFiled)
{
    list.AddIngredient(Ingredient(QStringLiteral("Salt"), 0));
    EXPECT_EQ(list.Count(), 0);
    list.AddIngredient(Ingredient(QStringLiteral("Salt"), kUnknown));
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(IListTest, EqualKeysWithoutRegardToCaseMerge)
{
    CompositionRef first = Ingredient(QStringLiteral("Sugar"), 10, {{27, 10}});
    first->IList()->SetReconstitutionRatio(2);
    CompositionRef second = Ingredient(QStringLiteral("sugar"), 5, {{27, 5}}, IList::kAdditive);
    list.AddIngredient(first);
    list.AddIngredient(second);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.iNutVal(0, 0), 15.0f);
    EXPECT_EQ(list.iNutVal(0, 27), 15.0f);
    EXPECT_EQ(list.iname(0), QStringLiteral("Sugar"));
    EXPECT_EQ(list.ItemComposition(0)->IList()->IngredientType(), IList::kSimpleIngredient);
    EXPECT_EQ(list.ItemComposition(0)->IList()->ReconstitutionRatio(), 2.0f);
    EXPECT_TRUE(list.exists2(QStringLiteral("SUGAR::::::::::")));
}

// Merges into an entry are summed when the list is next read; what they sum
// must not depend on when that is.
TEST_F(IListTest, AMergeSumsTheValuesAsTheyWereFiledUnderTheCatalogueOfThatTime)
{
    CompositionRef first = Ingredient(QStringLiteral("Sugar"), 10, {{27, 10}});
    CompositionRef second = Ingredient(QStringLiteral("Sugar"), 5, {{27, 5}});
    list.AddIngredient(first);
    list.AddIngredient(second);
    // Written after filing: the entry keeps the values that were filed.
    second->SetNutrient(27, 500);
    first->SetNutrient(27, 700);
    // A catalogue without nutrient 27 arrives before anyone reads the list.
    auto narrower = std::make_shared<NutritionTest::FakeCatalogue>();
    narrower->AddAllStored();
    narrower->SetEnabled(27, false);
    narrower->SetDefaultEnergy(112);
    SetCurrentNutrients(narrower);
    ASSERT_EQ(list.Count(), 1);
    // The stored values: reading through the new catalogue would hide 27.
    const Composition::ValueArray& stored = list.ItemComposition(0)->Nutrients();
    EXPECT_EQ(stored[27], 15.0f);
    EXPECT_EQ(stored[0], 15.0f);
    SetCurrentNutrients(catalogue);
}

// The entry is a copy of the item as it was filed, made when first read.
TEST_F(IListTest, AnEntryIsTheItemAsFiledWithTheItemInItsRelationships)
{
    CompositionRef salt = Ingredient(QStringLiteral("Salt"), 2, {{27, 1}});
    salt->IList()->SetDeclarationGroup(QStringLiteral("Seasoning"));
    list.AddIngredient(salt);
    salt->IList()->SetDeclarationName(QStringLiteral("Pepper"));
    salt->IList()->SetDeclarationGroup(QStringLiteral("Spice"));
    salt->SetNutrient(27, 9);

    const CompositionRef& entry = list.ItemComposition(0);
    EXPECT_NE(entry, salt);
    EXPECT_EQ(list.iname(0), QStringLiteral("Salt"));
    EXPECT_EQ(list.IGroup(0), QStringLiteral("Seasoning"));
    EXPECT_EQ(entry->nutrient(27), 1.0f);
    ASSERT_EQ(entry->XList()->Count(), 1);
    EXPECT_EQ(entry->XList()->ItemComposition(0), salt);
    EXPECT_EQ(list.ItemComposition(0), entry);  // made once

    // Writing the entry leaves the item alone.
    entry->SetNutrient(27, 4);
    EXPECT_EQ(salt->nutrient(27), 9.0f);

    // Without relationships data the entry's list stays empty.
    XList::SetGenAnalyserDataOn(false);
    IList other;
    other.AddIngredient(salt);
    EXPECT_EQ(other.ItemComposition(0)->XList()->Count(), 0);
}

TEST_F(IListTest, EveryWayOfReadingTheEntriesSeesTheMergedSums)
{
    const std::vector<std::function<float(IList&)>> reads = {
        [](IList& l) { return l.iNutVal(0, 27); },
        [](IList& l) { return l.total(27); },
        [](IList& l) { return l.ItemComposition(0)->nutrient(27); },
        [](IList& l) {
            IList copy;
            copy.Copy(l);
            return copy.iNutVal(0, 27);
        },
        [](IList& l) {
            l.Mult(2);
            return l.iNutVal(0, 27) / 2;
        },
        [](IList& l) {
            l.SortOn(27);
            return l.iNutVal(0, 27);
        },
    };
    for (size_t i = 0; i < reads.size(); ++i) {
        SCOPED_TRACE(i);
        IList l;
        for (int n = 0; n < 300; ++n)
            l.AddIngredient(Ingredient(QStringLiteral("Salt"), 1, {{27, 1}}));
        EXPECT_EQ(reads[i](l), 300.0f);
    }
}

struct KeyFieldCase {
    const char* name;
    void (IList::*set)(const QString&);
};

class KeyFieldTest : public IListTest, public ::testing::WithParamInterface<KeyFieldCase> {};

TEST_P(KeyFieldTest, EachTextOfTheKeySeparatesEntries)
{
    list.AddIngredient(Ingredient(QStringLiteral("Sugar"), 10));
    CompositionRef other = Ingredient(QStringLiteral("Sugar"), 5);
    (other->IList().get()->*GetParam().set)(QStringLiteral("x"));
    list.AddIngredient(other);
    EXPECT_EQ(list.Count(), 2);
}

INSTANTIATE_TEST_SUITE_P(Fields, KeyFieldTest,
                         ::testing::Values(KeyFieldCase{"AdditiveCode", &IList::SetAdditiveCode},
                                           KeyFieldCase{"DeclarationGroup", &IList::SetDeclarationGroup},
                                           KeyFieldCase{"AdditiveClass", &IList::SetAdditiveClass},
                                           KeyFieldCase{"CompoundGE5", &IList::SetCompoundIngredientListGE5},
                                           KeyFieldCase{"CompoundLT5", &IList::SetCompoundIngredientListLT5}),
                         [](const auto& info) { return std::string(info.param.name); });

// Keys are compared as their joined texts, without regard to case: fields
// that join to the same text file one entry.
struct SameKeyCase {
    const char* name;
    std::function<void(IList&)> first;
    std::function<void(IList&)> second;
};

class SameKeyTest : public IListTest, public ::testing::WithParamInterface<SameKeyCase> {};

TEST_P(SameKeyTest, FilesOneEntry)
{
    CompositionRef a = Ingredient(QString(), 10, {{27, 10}});
    CompositionRef b = Ingredient(QString(), 5, {{27, 5}});
    GetParam().first(*a->IList());
    GetParam().second(*b->IList());
    list.AddIngredient(a);
    list.AddIngredient(b);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.iNutVal(0, 27), 15.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SameKeyTest,
    ::testing::Values(
        SameKeyCase{"CaseOfEveryText",
                    [](IList& l) {
                        l.SetDeclarationName(QStringLiteral("Sugar"));
                        l.SetAdditiveClass(QStringLiteral("Sweetener"));
                    },
                    [](IList& l) {
                        l.SetDeclarationName(QStringLiteral("SUGAR"));
                        l.SetAdditiveClass(QStringLiteral("sweetener"));
                    }},
        SameKeyCase{"ASeparatorInsideAName",
                    [](IList& l) { l.SetDeclarationName(QStringLiteral("Salt::e500")); },
                    [](IList& l) {
                        // "Salt::E500" and four separators, then "::" itself.
                        l.SetDeclarationName(QStringLiteral("Salt"));
                        l.SetAdditiveCode(QStringLiteral("E500"));
                        l.SetCompoundIngredientListLT5(QStringLiteral("::"));
                    }},
        SameKeyCase{"ADashForNoShortText", [](IList& l) { l.SetDeclarationName(QStringLiteral("Jam")); },
                    [](IList& l) {
                        l.SetDeclarationName(QStringLiteral("jam"));
                        l.SetCompoundIngredientListLT5(QStringLiteral("-"));
                    }},
        SameKeyCase{"NoTextsAtAll", [](IList&) {}, [](IList&) {}},
        SameKeyCase{"AccentedCapitals", [](IList& l) { l.SetDeclarationName(QStringLiteral("CRÈME")); },
                    [](IList& l) { l.SetDeclarationName(QStringLiteral("crème")); }}),
    [](const auto& info) { return std::string(info.param.name); });

// An entry stays filed under the key it came with, whatever is done to its
// copy later.
TEST_F(IListTest, AnEntryKeepsTheKeyItWasFiledUnder)
{
    list.AddIngredient(Ingredient(QStringLiteral("Salt"), 2, {{27, 1}}));
    list.ItemComposition(0)->IList()->SetDeclarationName(QStringLiteral("Pepper"));
    list.AddIngredient(Ingredient(QStringLiteral("salt"), 3, {{27, 1}}));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_TRUE(list.exists2(QStringLiteral("SALT::::::::::")));
    EXPECT_FALSE(list.exists2(QStringLiteral("Pepper::::::::::")));
    list.AddIngredient(Ingredient(QStringLiteral("Pepper"), 1));
    EXPECT_EQ(list.Count(), 2);
}

// Thousands of entries, as a long food record's analysis holds: each found
// again by its key after the list grew, was sorted and gave entries up to a
// group; filed as they come, and with room made for them all before the
// first or after some were filed (as a food record's total makes it).
TEST_F(IListTest, ManyEntriesAreFoundThroughGrowthSortingAndGrouping)
{
    constexpr int kEntries = 3000;
    const auto key = [](int i) { return QStringLiteral("FOOD %1::::::::::").arg(i); };
    for (const int reservedAt : {-1, 0, 700}) {
        SCOPED_TRACE(reservedAt);
        IList many;
        for (int i = 0; i < kEntries; ++i) {
            if (i == reservedAt)
                many.Reserve(kEntries);
            CompositionRef item =
                Ingredient(QStringLiteral("Food %1").arg(i), static_cast<float>(1 + i % 7), {{27, 1}});
            if (i % 10 == 1)
                item->IList()->SetDeclarationGroup(QStringLiteral("Grains"));
            many.AddIngredient(item);
        }
        for (int i = 0; i < kEntries; i += 2)
            many.AddIngredient(Ingredient(QStringLiteral("food %1").arg(i), 1, {{27, 1}}));
        ASSERT_EQ(many.Count(), kEntries);
        many.SortOn(0);
        many.ApplyGroupingTransformFor(QStringLiteral("Grains"));
        ASSERT_EQ(many.Count(), kEntries - kEntries / 10 + 1);
        for (int i = 0; i < kEntries; ++i) {
            if (i % 10 != 1) {
                EXPECT_TRUE(many.exists2(key(i))) << i;
            }
        }
        EXPECT_TRUE(many.exists2(QStringLiteral("grains::::::::::")));
        EXPECT_FALSE(many.exists2(QStringLiteral("Food 1::::Grains::::::")));
        EXPECT_EQ(many.total(27), static_cast<float>(kEntries + kEntries / 2));
    }
}

TEST_F(IListTest, TheKeyJoinsTheSixTexts)
{
    IList l;
    l.SetDeclarationName(QStringLiteral("Sugar"));
    EXPECT_EQ(l.key(), QStringLiteral("Sugar::::::::::"));
    l.SetAdditiveCode(QStringLiteral("150a"));
    l.SetDeclarationGroup(QStringLiteral("Sweet"));
    l.SetAdditiveClass(QStringLiteral("Colour"));
    l.SetCompoundIngredientListGE5(QStringLiteral("ge"));
    l.SetCompoundIngredientListLT5(QStringLiteral("lt"));
    EXPECT_EQ(l.key(), QStringLiteral("Sugar::150a::Sweet::Colour::ge::lt"));
    l.SetCompoundIngredientListLT5(QStringLiteral("-"));
    EXPECT_EQ(l.key(), QStringLiteral("Sugar::150a::Sweet::Colour::ge::"));
}

TEST_F(IListTest, ASubRecipeIsFlattenedIntoItsEntriesScaledToItsWeight)
{
    CompositionRef sub = Ingredient(QStringLiteral("Dough"), 50, {}, IList::kSubRecipe);
    sub->IList()->AddIngredient(Ingredient(QStringLiteral("Flour"), 40, {{3, 4}}));
    sub->IList()->AddIngredient(Ingredient(QStringLiteral("Water"), 20));
    list.AddIngredient(sub);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_FLOAT_EQ(list.iNutVal(0, 0), 50.0f * 40 / 60);
    EXPECT_FLOAT_EQ(list.iNutVal(1, 0), 50.0f * 20 / 60);
    EXPECT_FLOAT_EQ(list.iNutVal(0, 3), 4.0f * 50 / 60);
    EXPECT_FLOAT_EQ(sub->IList()->total(0), 50.0f);  // scaled in place
    EXPECT_FALSE(list.exists2(QStringLiteral("Dough::::::::::")));
}

TEST_F(IListTest, AnUntypedItemWithEntriesIsFlattenedToo)
{
    CompositionRef recipe = Make(30);
    recipe->IList()->AddIngredient(Ingredient(QStringLiteral("Oats"), 30));
    list.AddIngredient(recipe);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.iname(0), QStringLiteral("Oats"));
}

TEST_F(IListTest, WithoutIngredientDataASubRecipeFilesNothing)
{
    IList::SetGenISDataOn(false);
    CompositionRef sub = Ingredient(QStringLiteral("Dough"), 50, {}, IList::kSubRecipe);
    sub->IList()->AddIngredient(Ingredient(QStringLiteral("Flour"), 40));
    list.AddIngredient(sub);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(IListTest, ProcessingAidsAndInedibleComponentsOnlyFlagTheList)
{
    list.AddIngredient(Ingredient(QStringLiteral("Enzyme"), 1, {}, IList::kProcessingAid));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(list.IsInedibleComponents());
    list.Reset();
    list.ClearIngredients();
    EXPECT_TRUE(list.IsInedibleComponents());

    IList other;
    other.AddIngredient(Ingredient(QStringLiteral("Bone"), 10, {}, IList::kInedibleComponent));
    IList upper;
    CompositionRef flagged = Make(10);
    flagged->IList()->AddIngredient(Ingredient(QStringLiteral("Stone"), 2, {}, IList::kInedibleComponent));
    upper.AddIngredient(flagged);
    EXPECT_EQ(upper.Count(), 0);
    EXPECT_TRUE(upper.IsInedibleComponents());
    EXPECT_TRUE(other.IsInedibleComponents());
}

TEST_F(IListTest, AnUntypedItemWithoutEntriesBecomesASimpleIngredient)
{
    CompositionRef plain = Make(10);
    plain->IList()->SetDeclarationName(QStringLiteral("Salt"));
    list.AddIngredient(plain);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.ItemComposition(0)->IList()->IngredientType(), IList::kSimpleIngredient);
    EXPECT_NE(list.ItemComposition(0), plain);  // a copy is filed
}

struct SubEntriesCase {
    const char* name;
    int32_t type;
    const char* compoundGE5;
    int32_t expectedSubEntries;
};

class SubEntriesTest : public IListTest, public ::testing::WithParamInterface<SubEntriesCase> {};

TEST_P(SubEntriesTest, KeepsSubEntriesByType)
{
    CompositionRef item = Ingredient(QStringLiteral("Sauce"), 40, {}, GetParam().type);
    item->IList()->SetCompoundIngredientListGE5(QString::fromUtf8(GetParam().compoundGE5));
    item->IList()->AddIngredient(Ingredient(QStringLiteral("Tomato"), 30));
    item->IList()->AddIngredient(Ingredient(QStringLiteral("Salt"), 10));
    list.AddIngredient(item);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.ItemComposition(0)->IList()->Count(), GetParam().expectedSubEntries);
    EXPECT_EQ(list.ItemComposition(0)->IList()->IngredientType(), GetParam().type);
}

INSTANTIATE_TEST_SUITE_P(
    Types, SubEntriesTest,
    ::testing::Values(SubEntriesCase{"CompoundFromOverridesWithText", IList::kCompoundFromOverrides, "tomato, salt", 0},
                      SubEntriesCase{"CompoundFromOverridesWithoutText", IList::kCompoundFromOverrides, "", 2},
                      SubEntriesCase{"CompoundFromIngredients", IList::kCompoundFromIngredients, "tomato", 2},
                      SubEntriesCase{"SimpleIngredient", IList::kSimpleIngredient, "", 0},
                      SubEntriesCase{"Additive", IList::kAdditive, "", 0},
                      SubEntriesCase{"Reconstituted", IList::kReconstituted, "", 0},
                      SubEntriesCase{"DeclarationGroupEntry", IList::kDeclarationGroupEntry, "", 2},
                      SubEntriesCase{"AdditiveClassEntry", IList::kAdditiveClassEntry, "", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IListTest, ATypeOfZeroIsAnInternalError)
{
    CompositionRef item = Ingredient(QStringLiteral("Salt"), 10, {}, 0);
    EXPECT_EQ(FatalSignature([&] { list.AddIngredient(item); }), QStringLiteral("A-IL2739128398"));
}

TEST_F(IListTest, SortOnKeepsTheOrderOfEqualValues)
{
    list.AddIngredient(Ingredient(QStringLiteral("A"), 10));
    list.AddIngredient(Ingredient(QStringLiteral("B"), 30));
    list.AddIngredient(Ingredient(QStringLiteral("C"), kUnknown));
    list.AddIngredient(Ingredient(QStringLiteral("D"), 10));
    list.AddIngredient(Ingredient(QStringLiteral("E"), 10, {{204, Code::Yes}}));
    list.AddIngredient(Ingredient(QStringLiteral("F"), 0.5f));
    list.SortOn(204);
    QStringList byFlag;
    for (int32_t i = 0; i < list.Count(); ++i)
        byFlag << list.iname(i);
    EXPECT_EQ(byFlag, QStringList({"A", "B", "C", "D", "F", "E"}));  // a word sorts below 0
    list.SortOn(0);
    QStringList byWeight;
    for (int32_t i = 0; i < list.Count(); ++i)
        byWeight << list.iname(i);
    EXPECT_EQ(byWeight, QStringList({"B", "A", "D", "E", "F", "C"}));
    EXPECT_TRUE(list.exists2(QStringLiteral("c::::::::::")));
}

TEST_F(IListTest, AddFilesASimpleIngredientWhileIngredientDataAreGenerated)
{
    CompositionRef values = Make(25, {{3, 2}});
    list.Add(QStringLiteral("Rice"), QStringLiteral("Grains"), values->Nutrients(), kUnknown);
    ASSERT_EQ(list.Count(), 1);
    const CompositionRef& entry = list.ItemComposition(0);
    EXPECT_EQ(entry->Weight(), 25.0f);
    EXPECT_EQ(entry->IList()->IngredientType(), IList::kSimpleIngredient);
    EXPECT_EQ(entry->IList()->DeclarationGroup(), QStringLiteral("Grains"));
    EXPECT_EQ(list.IGroup(0), QStringLiteral("Grains"));

    IList::SetGenISDataOn(false);
    list.Add(QStringLiteral("Beans"), QString(), values->Nutrients(), 25);
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(IListTest, CopyIsDeepAndTakesTheFieldsButNotTheInedibleFlag)
{
    CompositionRef sauce = Ingredient(QStringLiteral("Sauce"), 40, {}, IList::kCompoundFromIngredients);
    sauce->IList()->AddIngredient(Ingredient(QStringLiteral("Tomato"), 40));
    list.AddIngredient(sauce);
    list.AddIngredient(Ingredient(QStringLiteral("Bone"), 5, {}, IList::kInedibleComponent));
    list.SetDeclarationName(QStringLiteral("Pasta"));
    list.SetIngredientType(IList::kSubRecipe);
    list.SetReconstitutionRatio(3);

    IList copy;
    copy.Copy(list);

    EXPECT_EQ(copy.key(), list.key());
    EXPECT_EQ(copy.IngredientType(), IList::kSubRecipe);
    EXPECT_EQ(copy.ReconstitutionRatio(), 3.0f);
    EXPECT_FALSE(copy.IsInedibleComponents());
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_NE(copy.ItemComposition(0), list.ItemComposition(0));
    ASSERT_EQ(copy.ItemComposition(0)->IList()->Count(), 1);
    EXPECT_NE(copy.ItemComposition(0)->IList()->ItemComposition(0),
              list.ItemComposition(0)->IList()->ItemComposition(0));
    copy.ItemComposition(0)->Mult(2);
    EXPECT_EQ(list.iNutVal(0, 0), 40.0f);

    copy.Copy(copy);  // a list copied onto itself keeps its entries
    EXPECT_EQ(copy.Count(), 1);
}

TEST_F(IListTest, TotalsAndScaling)
{
    EXPECT_EQ(list.total(0), 0.0f);
    list.AddIngredient(Ingredient(QStringLiteral("A"), 40));
    list.AddIngredient(Ingredient(QStringLiteral("B"), 60));
    EXPECT_EQ(list.total(0), 100.0f);
    list.Mult(2);
    EXPECT_EQ(list.total(0), 200.0f);
    IList::SetGenISDataOn(false);
    list.Mult(2);
    EXPECT_EQ(list.total(0), 200.0f);
    EXPECT_THROW(list.ItemComposition(2), KvError);
}

struct BaseNameCase {
    const char* name;
    const char* expected;
};

class BaseNameTest : public ::testing::TestWithParam<BaseNameCase> {};

TEST_P(BaseNameTest, TakesTheBracketsOrTheTextBeforeTheQualifier)
{
    EXPECT_EQ(IList::basename(QString::fromUtf8(GetParam().name)), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Names, BaseNameTest,
                         ::testing::Values(BaseNameCase{"Milk, skim", "Milk"}, BaseNameCase{"Flour -- plain", "Flour"},
                                           BaseNameCase{"Sauce [tomato] mix", "tomato"},
                                           BaseNameCase{"a [ b", " b"}, BaseNameCase{"  Sugar  ", "Sugar"}));

TEST_F(IListTest, ExistsLooksForTheBaseName)
{
    list.AddIngredient(Ingredient(QStringLiteral("Milk"), 10));
    EXPECT_FALSE(list.Exists(QStringLiteral("Milk, skim")));  // entries are keyed by the whole key
    EXPECT_TRUE(list.exists2(QStringLiteral("MILK::::::::::")));
}

}  // namespace

namespace {

// Which fields each ingredient type declares: every type 1 to 10 against
// each of the five tests.
struct ApplicabilityCase {
    const char* name;
    bool (*test)(int32_t);
    std::vector<int32_t> showing;
};

class ApplicabilityTest : public ::testing::TestWithParam<ApplicabilityCase> {};

TEST_P(ApplicabilityTest, AnswersForEveryTypeOneToTen)
{
    for (int32_t type = 1; type <= 10; ++type) {
        SCOPED_TRACE(type);
        const bool expected =
            std::find(GetParam().showing.begin(), GetParam().showing.end(), type) != GetParam().showing.end();
        EXPECT_EQ(GetParam().test(type), expected);
    }
}

TEST_P(ApplicabilityTest, ATypeNotSetOrOutsideTheTypesEndsTheProgram)
{
    struct Bad {
        int32_t type;
        const char* signature;
    };
    for (const Bad& bad : {Bad{-1, "F-IL874873489"}, Bad{0, "F-IL874873487"}, Bad{11, "F-IL874873487"},
                           Bad{-2, "F-IL874873487"}}) {
        SCOPED_TRACE(bad.type);
        EXPECT_EQ(FatalSignature([&] { GetParam().test(bad.type); }), QString::fromUtf8(bad.signature));
    }
}

INSTANTIATE_TEST_SUITE_P(Tests, ApplicabilityTest,
                         ::testing::Values(ApplicabilityCase{"ShowDN", &IList::ShowDN, {4, 5, 6, 7, 8, 9, 10}},
                                           ApplicabilityCase{"ShowDG", &IList::ShowDG, {4, 6, 7, 8}},
                                           ApplicabilityCase{"ShowCI", &IList::ShowCI, {7, 8}},
                                           ApplicabilityCase{"ShowRR", &IList::ShowRR, {8}},
                                           ApplicabilityCase{"ShowAdd", &IList::ShowAdd, {1}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
