// The ingredient statement of a list and the emphasis marks it writes.

#include "nutrition/IList.h"

#include "CompositionTestSupport.h"
#include "core/TextDictionary.h"
#include "nutrition/AllergenKeywordModule.h"
#include "nutrition/CalcFunctions.h"

#include <gtest/gtest.h>

#include <functional>

using NutritionTest::CompositionFixture;

namespace {

using CalcFunctions::kUnknown;

// An entry for a list: its name, weight, type and its own ingredients.
struct Item {
    const char* name;
    float weight;
    int32_t type = IList::kSimpleIngredient;
    std::vector<Item> own = {};
    const char* ge5 = "";
    const char* lt5 = "";
    bool allergen = false;
};

struct ListingCase {
    const char* why;
    std::vector<Item> items;
    const char* expected;
    std::vector<const char*> characterising = {};
    int32_t listType = IList::kSimpleIngredient;
    const char* listGE5 = "";
    bool isShowPercent = false;
};

class ListingFixture : public CompositionFixture
{
protected:
    // Processing aids and inedible components are never filed: such an
    // entry is filed as a simple ingredient and given its type afterwards.
    CompositionRef Build(const Item& item)
    {
        const bool neverFiled = item.type == IList::kProcessingAid || item.type == IList::kInedibleComponent;
        CompositionRef c = Ingredient(QString::fromUtf8(item.name), item.weight, {},
                                      neverFiled ? IList::kSimpleIngredient : item.type);
        // The allergen nutrients read No, one of them Yes for an allergen.
        for (int32_t id : {204, 206, 208, 210, 212, 214, 216, 218, 220, 222, 224, 226, 228, 230})
            c->SetNutrient(id, -2.0f);
        if (item.allergen)
            c->SetNutrient(222, -1.0f);
        c->IList()->SetCompoundIngredientListGE5(QString::fromUtf8(item.ge5));
        c->IList()->SetCompoundIngredientListLT5(QString::fromUtf8(item.lt5));
        for (const Item& own : item.own)
            c->IList()->AddIngredient(Build(own));
        return c;
    }
};

class IListListingTest : public ListingFixture, public ::testing::WithParamInterface<ListingCase> {};

TEST_P(IListListingTest, Statement)
{
    const ListingCase& c = GetParam();
    IList list;
    list.SetIngredientType(c.listType);
    list.SetCompoundIngredientListGE5(QString::fromUtf8(c.listGE5));
    for (const Item& item : c.items)
        list.AddIngredient(Build(item));
    for (const Item& item : c.items)
        if (item.type == IList::kProcessingAid || item.type == IList::kInedibleComponent)
            for (int32_t i = 0; i < list.Count(); ++i)
                if (list.iname(i) == QString::fromUtf8(item.name))
                    list.ItemComposition(i)->IList()->SetIngredientType(item.type);
    TextDictionary map(TextDictionary::Compare::Text);
    for (const char* name : c.characterising)
        map.Add(QString::fromUtf8(name), QVariant());
    const TextDictionary* characterising = c.characterising.empty() ? nullptr : &map;
    EXPECT_EQ(list.listing(0, c.isShowPercent, characterising, 100.0f, QString()).toStdString(),
              std::string(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IListListingTest,
    ::testing::Values(
        ListingCase{"water under 5 % left out",
                    {{"Salt", 6}, {"Flour", 60}, {"Water", 4}, {"Sugar", 30}}, "Flour, Sugar, Salt"},
        ListingCase{"water at 5 % listed by weight", {{"Flour", 95}, {"Water", 5}}, "Flour, Water"},
        ListingCase{"water of unknown share listed",
                    {{"Flour", 95}, {"Water", kUnknown}}, "{?Flour?}, {?Water?}"},
        ListingCase{"empty list", {}, ""},
        ListingCase{"the list's own compound text stands for its entries", {{"Flour", 95}}, "Wheat flour, salt",
                    {}, IList::kSimpleIngredient, "Wheat flour, salt"},
        ListingCase{"compound under 5 % gets Contains",
                    {{"Flour", 97}, {"Chocolate", 3, IList::kCompoundFromIngredients, {}, "", "milk solids"}},
                    "Flour, Chocolate (Contains milk solids)"},
        ListingCase{"a text that says contains already is kept",
                    {{"Flour", 97}, {"Chocolate", 3, IList::kCompoundFromIngredients, {}, "", "contains milk"}},
                    "Flour, Chocolate (contains milk)"},
        ListingCase{"a dash lists the compound's ingredients in full",
                    {{"Flour", 97},
                     {"Chocolate", 3, IList::kCompoundFromIngredients, {{"Sugar", 2}, {"Cocoa", 1}}, "", "-"}},
                    "Flour, Chocolate (Sugar, Cocoa)"},
        ListingCase{"at 5 % the text for 5 % or more",
                    {{"Flour", 90},
                     {"Chocolate", 10, IList::kCompoundFromIngredients, {{"Cocoa", 1}}, "cocoa, sugar", "milk"}},
                    "Flour, Chocolate (cocoa, sugar)"},
        ListingCase{"a sub-listing equal to its name is dropped", {{"Sugar", 10, IList::kCompoundFromIngredients, {{"sugar", 10}}}},
                    "Sugar"},
        ListingCase{"characterising share to the nearest half under 5 %",
                    {{"Flour", 97.7f}, {"Apple", 2.3f}}, "Flour, Apple (2.5%)", {"Apples"}},
        ListingCase{"characterising share whole from 5 %, plural found without its s",
                    {{"Flour", 87.6f}, {"Apples", 12.4f, IList::kCompoundFromIngredients, {{"fruit", 8}, {"sugar", 2}}}},
                    "Flour, Apples (12%) (fruit, sugar)", {"Apple"}},
        ListingCase{"the map reaches the sub-lists",
                    {{"Flour", 87.6f}, {"Pie", 12.4f, IList::kCompoundFromIngredients, {{"apples", 8}, {"sugar", 2}}}},
                    "Flour, Pie (apples (10%), sugar)", {"Apple"}},
        ListingCase{"a characterising compound at 12 % with its own text",
                    {{"Flour", 87.6f}, {"Apples", 12.4f, IList::kCompoundFromOverrides, {}, "apples, sugar"}},
                    "Flour, Apples (12%) (apples, sugar)", {"Apples"}},
        ListingCase{"no map, no shares", {{"Flour", 97.7f}, {"Apple", 2.3f}}, "Flour, Apple"},
        ListingCase{"shown percentages write no share",
                    {{"Flour", 97.7f}, {"Apple", 2.3f}}, "Flour, Apple", {"Apples"}, IList::kSimpleIngredient, "",
                    true},
        ListingCase{"an entry of unknown share", {{"Name", kUnknown}}, "{?Name?}"},
        ListingCase{"a dash at 3 % passes over the text for 5 % or more",
                    {{"Flour", 97}, {"Chocolate", 3, IList::kCompoundFromIngredients, {{"Cocoa", 1}}, "cocoa mass", "-"}},
                    "Flour, Chocolate (Cocoa)"},
        ListingCase{"processing aid without an allergen left out",
                    {{"Flour", 99}, {"Lecithin", 1, IList::kProcessingAid}}, "Flour"},
        ListingCase{"inedible component without an allergen left out",
                    {{"Flour", 99}, {"Casing", 1, IList::kInedibleComponent}}, "Flour"},
        ListingCase{"processing aid with an allergen listed, first word marked",
                    {{"Flour", 99}, {"Soy lecithin", 1, IList::kProcessingAid, {}, "", "", true}},
                    "Flour, {Soy} lecithin"},
        ListingCase{"an allergen's sub-list marked whole",
                    {{"Pesto", 10, IList::kCompoundFromIngredients, {{"Basil", 6}, {"Pine nuts", 4}}, "", "", true}},
                    "Pesto ({Basil, Pine nuts})"},
        ListingCase{"an empty name", {{"", 10}}, "?unknown?"},
        ListingCase{"an additive's codes merged", {{"102, 110", 2}, {"110, 133", 1}}, "102, 110, 133", {},
                    IList::kAdditive}));

struct PercentCase {
    float share;
    const char* text;
    float shown;
};

class FormatPercentTest : public ::testing::TestWithParam<PercentCase> {};

TEST_P(FormatPercentTest, UnderFivePercentToTheNearestHalfElseWhole)
{
    float share = GetParam().share;
    EXPECT_EQ(IList::FormatIngredientPercent(share), QString::fromUtf8(GetParam().text));
    EXPECT_EQ(share, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Shares, FormatPercentTest,
                         ::testing::Values(PercentCase{2.1f, "2", 2.0f}, PercentCase{2.9f, "3", 3.0f},
                                           PercentCase{2.3f, "2.5", 2.5f}, PercentCase{0.2f, "0", 0.0f},
                                           PercentCase{4.8f, "5", 5.0f}, PercentCase{12.4f, "12", 12.4f},
                                           PercentCase{kUnknown, "?", kUnknown}));

class IListCollectionsTest : public ListingFixture
{
protected:
    IList list;
};

TEST_F(IListCollectionsTest, AnEntrysNameWithItsOwnStatement)
{
    list.AddIngredient(Build({"Sauce", 40, IList::kCompoundFromIngredients, {{"tomato ", 30}, {"salt", 10}}}));
    list.AddIngredient(Build({"  Salt ", 5}));
    list.AddIngredient(
        Build({"Fudge", 2, IList::kCompoundFromIngredients, {{"Sugar", 1}, {"Milk", 1}}, "sugar,milk", "milk"}));
    EXPECT_EQ(list.iName2(0, nullptr), QStringLiteral("Sauce (tomato, salt)"));
    EXPECT_EQ(list.iName2(1, nullptr), QStringLiteral("Salt"));
    // Taken as the whole food: the text for 5 % or more, split and joined.
    EXPECT_EQ(list.iName2(2, nullptr), QStringLiteral("Fudge (sugar, milk)"));
    EXPECT_THROW(list.iName2(3, nullptr), KvError);
}

TEST_F(IListCollectionsTest, TheNamesAndGroupsALabelOffers)
{
    CompositionRef cocoa = Build({"Cocoa", 4});
    CompositionRef chocolate = Build({"Chocolate", 10, IList::kCompoundFromIngredients, {{"Sugar", 6}}});
    chocolate->IList()->AddIngredient(cocoa);
    list.AddIngredient(Build({"Flour", 50}));
    list.AddIngredient(chocolate);
    list.AddIngredient(Build({"Sugar", 20}));
    CompositionRef additive = Build({"Lecithin", 1, IList::kAdditive});
    additive->IList()->SetAdditiveClass(QStringLiteral("Emulsifier"));
    list.AddIngredient(additive);
    EXPECT_EQ(list.Listing3().Keys(), (QStringList{"Flour", "Sugar", "Chocolate", "Cocoa"}));

    IList groups;
    struct Grouped {
        const char* name;
        const char* group;
        float weight;
    };
    for (Grouped g : {Grouped{"Carrot", "Vegetables", 10}, {"Apple", "Fruit", 30}, {"Pea", "vegetables", 20},
                      {"Salt", "", 40}}) {
        CompositionRef c = Build({g.name, g.weight});
        c->IList()->SetDeclarationGroup(QString::fromUtf8(g.group));
        groups.AddIngredient(c);
    }
    EXPECT_EQ(groups.LabelGroups().Keys(), (QStringList{"Fruit", "vegetables"}));
}

TEST_F(IListCollectionsTest, TheAdditiveClassesOfTheDirectAdditivesInListOrder)
{
    struct Coded {
        const char* code;
        const char* additiveClass;
    };
    for (Coded a : {Coded{"1400", "Thickener"}, {"160a", "Colour"}, {"1412", "thickener"}, {"330", ""}}) {
        CompositionRef c = Build({a.code, 1, IList::kAdditive});
        c->IList()->SetAdditiveCode(QString::fromUtf8(a.code));
        c->IList()->SetAdditiveClass(QString::fromUtf8(a.additiveClass));
        list.AddIngredient(c);
    }
    const TextDictionary classes = list.AdditiveClassNames();
    EXPECT_EQ(classes.Keys(), (QStringList{"Thickener", "Colour"}));
    EXPECT_EQ(classes.Item(QStringLiteral("COLOUR")).toString(), QStringLiteral("Colour"));
}

TEST_F(IListCollectionsTest, TheOlderStatementFormGoesIntoItsFirstArgument)
{
    list.AddIngredient(Build({"Flour", 90}));
    list.AddIngredient(Build({"Sauce", 8, IList::kCompoundFromIngredients, {{"Tomato", 6}, {"Salt", 2}}}));
    list.AddIngredient(Build({"Fudge", 2, IList::kCompoundFromOverrides, {}, "", "contains milk"}));
    QString statement;
    TextDictionary used(TextDictionary::Compare::Text);
    EXPECT_EQ(list.Listing0(statement, used, QVariant(), 0, false, nullptr, 100.0f, QString()), QString());
    EXPECT_EQ(statement, QStringLiteral("Flour, Sauce [Tomato, Salt], Fudge [contains milk]"));

    IList fudge;
    fudge.SetCompoundIngredientListLT5(QStringLiteral("contains milk"));
    EXPECT_EQ(fudge.Listing0(statement, used, QVariant(), 0, false, nullptr, 2.0f, QString()), QString());
    EXPECT_EQ(statement, QStringLiteral("Contains contains milk"));
    EXPECT_EQ(used.Item(QStringLiteral("#Contains contains milk")).toFloat(), 2.0f);
}

struct EmphasisCase {
    const char* text;
    bool firstWordOnly;
    const char* marked;
    const char* unmarked;
};

class EmphasisTest : public ::testing::TestWithParam<EmphasisCase> {};

TEST_P(EmphasisTest, MarksAndUnmarks)
{
    QString text = QString::fromUtf8(GetParam().text);
    AllergenKeywordModule::MarkEmphasis(text, GetParam().firstWordOnly);
    EXPECT_EQ(text, QString::fromUtf8(GetParam().marked));
    AllergenKeywordModule::RemoveEmphasisMarks(text);
    EXPECT_EQ(text, QString::fromUtf8(GetParam().unmarked));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EmphasisTest,
    ::testing::Values(EmphasisCase{"Peanut butter", true, "{Peanut} butter", "Peanut butter"},
                      EmphasisCase{"Peanut  butter", true, "{Peanut}  butter", "Peanut  butter"},
                      EmphasisCase{"", true, "", ""},
                      EmphasisCase{"{Milk} and {egg}", false, "{Milk} and {egg}", "Milk and egg"},
                      EmphasisCase{"Peanut butter", false, "{Peanut butter}", "Peanut butter"},
                      EmphasisCase{"Egg", true, "{Egg}", "Egg"},
                      EmphasisCase{"   ", false, "   ", "   "},
                      EmphasisCase{"{Milk} and egg", true, "{Milk} and egg", "Milk and egg"},
                      EmphasisCase{"{?Nut?}", false, "{?Nut?}", "?Nut?"},
                      EmphasisCase{"Milk {only", false, "Milk {only", "Milk {only"},
                      EmphasisCase{"Milk} only", false, "{Milk} only}", "Milk only"}));

}  // namespace
