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
};

class IListListingTest : public CompositionFixture, public ::testing::WithParamInterface<ListingCase>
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
    EXPECT_EQ(list.listing(0, false, characterising, 100.0f, QString()).toStdString(), std::string(c.expected));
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
        ListingCase{"no map, no shares", {{"Flour", 97.7f}, {"Apple", 2.3f}}, "Flour, Apple"},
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
    ::testing::Values(EmphasisCase{"Peanut  butter", true, "{Peanut}  butter", "Peanut  butter"},
                      EmphasisCase{"Peanut butter", false, "{Peanut butter}", "Peanut butter"},
                      EmphasisCase{"Egg", true, "{Egg}", "Egg"},
                      EmphasisCase{"   ", false, "   ", "   "},
                      EmphasisCase{"{Milk} and egg", true, "{Milk} and egg", "Milk and egg"},
                      EmphasisCase{"{?Nut?}", false, "{?Nut?}", "?Nut?"},
                      EmphasisCase{"Milk {only", false, "Milk {only", "Milk {only"},
                      EmphasisCase{"Milk} only", false, "{Milk} only}", "Milk only"}));

}  // namespace
