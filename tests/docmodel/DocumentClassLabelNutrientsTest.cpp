// Label nutrients, characterising components and characterising
// ingredients: the shared rows sorted into their lists by the catalogue,
// the panel's list in label order, and the ingredients' dictionaries.

#include "DocumentChildRows.h"
#include "nutrition/NutList.h"
#include "nutrition/Nutrients.h"

using namespace DocModelTest;

namespace {

// The tests cover two ways a label list comes about: from stored rows, which an open sorts by the
// flags of the database's nutrient catalogue, and from the catalogue itself, from which
// NutLabelDefs2 derives the panel's list using the nutrients chosen in NutLabelDefs.
// SetLabelNutrients edits the catalogue the document reads, so it must run before the panel list
// is first asked for. That list is kept until the choice is written or a document is opened, so a
// later catalogue edit shows only after one of these. Characterising ingredients take a separate
// path through a text dictionary and their own table.
class DocumentLabelNutrientsTest : public DocumentChildRowsTest
{
protected:
    // Entries of the catalogue made into a label list of our own: the ids
    // in label order, each with its parent and flags.
    struct Entry {
        int32_t id;
        int32_t parent;
        bool mandatory;
        bool shown;  // enabled for view and database
    };
    void SetLabelNutrients(const std::vector<Entry>& entries)
    {
        const auto catalogue = db->Nutrients();
        // Emptied first, so that the label order consists of the given entries and nothing else.
        catalogue->LabelNuts()->RemoveAll();
        for (const Entry& e : entries) {
            // A missing id ends this helper but not the calling test, which then goes on with the
            // entries added so far.
            ASSERT_TRUE(catalogue->exists2(e.id)) << e.id;
            // A reference into the catalogue, so the flags below change the entry the document
            // will look up.
            nutrient& n = *catalogue->Item2(e.id);
            n.LabelParentNutID = e.parent;
            n.IsMandatoryNutrient = e.mandatory;
            n.IsEnabledForView = e.shown;
            n.IsEnabledForDB = e.shown;
            n.IsCharacterisingComponent = false;
            // The order of these calls is the label order that siblings later appear in.
            catalogue->LabelNuts()->Add(e.id);
        }
    }

    static std::shared_ptr<NutList> ListOf(const std::vector<int32_t>& ids)
    {
        auto list = std::make_shared<NutList>();
        for (int32_t id : ids)
            list->Add(id);
        return list;
    }

    // Takes a QVariant so that a row with a NULL nutrient id can be added too.
    void AddLabelRow(const QVariant& nutId)
    {
        Execute(QStringLiteral("INSERT INTO DocNutLabelDefs (DocID, NutID) VALUES (700, ?)"), {nutId});
    }
};

TEST_F(DocumentLabelNutrientsTest, TheSharedRowsOpenSortedByTheCatalogue)
{
    const auto catalogue = db->Nutrients();
    ASSERT_TRUE(catalogue->exists2(1) && catalogue->exists2(2) && catalogue->exists2(3));
    catalogue->Item2(1)->IsCharacterisingComponent = false;
    catalogue->Item2(2)->IsCharacterisingComponent = false;
    catalogue->Item2(3)->IsCharacterisingComponent = true;
    // An id unknown to the catalogue is needed below, so its absence is checked first.
    ASSERT_FALSE(catalogue->exists2(4999));
    for (const QVariant& id : {QVariant(2), QVariant(1), QVariant(2), QVariant(4999), QVariant(3), QVariant()})
        AddLabelRow(id);

    ASSERT_TRUE(OpenDoc(kDocument));
    // The rows are 2, 1, 2, 4999, 3 and NULL. The second 2, the unknown 4999 and the NULL
    // disappear, 3 goes to the components by its flag, and 2 and 1 keep the order of their rows.
    EXPECT_EQ(doc.NutLabelDefs()->Ids(), (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(doc.CharacterisingComponentsDefs()->Ids(), (std::vector<int32_t>{3}));

    // Saved from the label list, a component still opens as a component.
    doc.NutLabelDefs()->Add(3);
    doc.SetCharacterisingComponentsDefs(ListOf({2}));
    ASSERT_TRUE(Save());
    // The save writes the label list 2, 1, 3 and after it the component list 2 into the same
    // table, without dropping the repeated 2.
    EXPECT_EQ(Cli(QStringLiteral("SELECT NutID FROM DocNutLabelDefs WHERE DocID=700")), QStringLiteral("2\n1\n3\n2"));
    ASSERT_TRUE(OpenDoc(kDocument));
    // Which list a row came from is not stored. The catalogue decides again, so 3 moves to the
    // components and the 2 saved as a component goes back to the label list.
    EXPECT_EQ(doc.NutLabelDefs()->Ids(), (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(doc.CharacterisingComponentsDefs()->Ids(), (std::vector<int32_t>{3}));
}

TEST_F(DocumentLabelNutrientsTest, EmptyListsSaveNoRows)
{
    ASSERT_TRUE(Save());
    EXPECT_EQ(Count(QStringLiteral("DocNutLabelDefs")), 0);
    ASSERT_TRUE(OpenDoc(kDocument));
    EXPECT_EQ(doc.NutLabelDefs()->Count(), 0);
    EXPECT_EQ(doc.CharacterisingComponentsDefs()->Count(), 0);
    // An empty list is still a valid property value.
    EXPECT_TRUE(doc.DataProperty(u"NutLabelDefs").isValid());
}

TEST_F(DocumentLabelNutrientsTest, ThePanelListsShownNutrientsDepthFirstInLabelOrder)
{
    // 1 top, 2 its child, 3 its chosen-only child, 4 the child of 2, 5 a
    // top nutrient not enabled with its child 6, 7 a top nutrient, 8 a top
    // nutrient shown only when chosen, 9 a chosen child of 8.
    SetLabelNutrients({{1, -1, true, true},
                       {3, 1, false, true},
                       {2, 1, true, true},
                       {5, -1, true, false},
                       {6, 5, true, true},
                       {7, -1, true, true},
                       {4, 2, true, true},
                       {8, -1, false, true},
                       {9, 8, false, true}});
    // 4 follows its parent 2 although 7 stands before it in label order. 3 and 8 are not mandatory
    // and not chosen. 6 is mandatory and shown, but falls away with its parent 5.
    EXPECT_EQ(doc.NutLabelDefs2()->Ids(), (std::vector<int32_t>{1, 2, 4, 7}));

    // 3 comes before 2 because the catalogue lists it first. 9 is chosen, but its parent 8 is not,
    // so it stays out, and 10 is not among the label nutrients.
    doc.SetNutLabelDefs(ListOf({3, 9, 10}));
    EXPECT_EQ(doc.NutLabelDefs2()->Ids(), (std::vector<int32_t>{1, 3, 2, 4, 7}));
    // With 8 chosen as well, its child 9 can be reached and both join the end of the list.
    doc.SetNutLabelDefs(ListOf({3, 8, 9}));
    EXPECT_EQ(doc.NutLabelDefs2()->Ids(), (std::vector<int32_t>{1, 3, 2, 4, 7, 8, 9}));
}

TEST_F(DocumentLabelNutrientsTest, ThePanelListIsBuiltOnceUntilTheChoiceIsWritten)
{
    SetLabelNutrients({{1, -1, true, true}, {2, 1, true, true}});
    const auto first = doc.NutLabelDefs2();
    // Compares which list object is returned, not its contents: the second call must hand out the
    // kept one.
    EXPECT_EQ(doc.NutLabelDefs2(), first);
    // Writing an empty choice changes nothing in the result, yet it still drops the kept list: a
    // new object with equal ids.
    doc.SetNutLabelDefs(ListOf({}));
    const auto second = doc.NutLabelDefs2();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->Ids(), first->Ids());
    ASSERT_TRUE(OpenDoc(kDocument));
    EXPECT_NE(doc.NutLabelDefs2(), second);
}

TEST_F(DocumentLabelNutrientsTest, ACatalogueWhoseParentsLoopListsEachNutrientOnce)
{
    SetLabelNutrients({{1, -1, true, true}, {2, 3, true, true}, {3, 2, true, true}, {4, 4, true, true}});
    auto catalogue = db->Nutrients();
    // These parents replace the ones just given before a list is built. The chain is now 1, 2, 3,
    // and 4 is its own parent, so no top nutrient leads to it and it is left out.
    catalogue->Item2(2)->LabelParentNutID = 1;
    catalogue->Item2(3)->LabelParentNutID = 2;
    catalogue->Item2(1)->LabelParentNutID = -1;
    EXPECT_EQ(doc.NutLabelDefs2()->Ids(), (std::vector<int32_t>{1, 2, 3}));
    // Drops the kept list, without which the parents changed below would not be seen.
    doc.SetNutLabelDefs(ListOf({}));
    catalogue->Item2(1)->LabelParentNutID = 3;  // 1 is nobody's top any more
    // 2 is now the top, 3 its child and 1 the child of 3, which gives 2, 3, 1 although the label
    // order starts with 1.
    catalogue->Item2(2)->LabelParentNutID = -1;
    EXPECT_EQ(doc.NutLabelDefs2()->Ids(), (std::vector<int32_t>{2, 3, 1}));
}

TEST_F(DocumentLabelNutrientsTest, CharacterisingIngredientsSaveTrimmedAndOpenAsTheyWereSet)
{
    TextDictionary names(TextDictionary::Compare::Text);
    // The trailing spaces are part of the key here and are lost in the save.
    names.Add(QStringLiteral("Strawberries  "), QVariant());
    // An empty name is stored as NULL and opens again as an empty key in the same place.
    names.Add(QString(), QVariant());
    names.Add(QStringLiteral("Cream"), QVariant());
    doc.SetBaseCharacterisingIngredients(names);
    ASSERT_TRUE(Save());
    EXPECT_EQ(Cli(QStringLiteral("SELECT CharacterisingIngredient FROM DocCharacterisingIngredients WHERE DocID=700")),
              QStringLiteral("Strawberries\nNULL\nCream"));

    ASSERT_TRUE(OpenDoc(kDocument));
    bool allForms = false;
    const TextDictionary opened = doc.BaseCharacterisingIngredients(allForms);
    EXPECT_EQ(opened.Keys(), (QList<QString>{QStringLiteral("Strawberries"), QString(), QStringLiteral("Cream")}));
    EXPECT_TRUE(opened.Exists(QStringLiteral("STRAWBERRIES")));
    // The names were added with null values, but after an open each key looked up in text
    // comparison gives its name as the value.
    EXPECT_EQ(opened.Item(QStringLiteral("cream")), QVariant(QStringLiteral("Cream")));

    // Asking for forms adds derived names: Strawberries yields the singular in angle brackets, and
    // Cream the plural. The lookups ignore case, so they do not show how the forms are spelled.
    allForms = true;
    const TextDictionary forms = doc.CharacterisingIngredientsWithAutoNames(allForms);
    EXPECT_TRUE(forms.Exists(QStringLiteral("<STRAWBERRY>")));
    EXPECT_TRUE(forms.Exists(QStringLiteral("CREAMS")));

    // An empty dictionary turns the property into null, and the save then removes the three rows
    // stored before.
    doc.SetBaseCharacterisingIngredients(TextDictionary(TextDictionary::Compare::Text));
    EXPECT_TRUE(doc.DataProperty(u"BaseCI").isNull());
    ASSERT_TRUE(Save());
    EXPECT_EQ(Count(QStringLiteral("DocCharacterisingIngredients")), 0);
}

TEST_F(DocumentLabelNutrientsTest, NamesThatDifferOnlyInCaseOpenAsOneKey)
{
    // Inserted as rows, because a dictionary that compares as text could not hold both spellings.
    for (const char* name : {"Apple", "APPLE", "Pear"})
        Execute(QStringLiteral("INSERT INTO DocCharacterisingIngredients (DocID, CharacterisingIngredient) VALUES (700, ?)"),
                {QString::fromLatin1(name)});
    ASSERT_TRUE(OpenDoc(kDocument));
    bool allForms = false;
    // The first row's spelling wins, and the later APPLE adds no second key.
    EXPECT_EQ(doc.BaseCharacterisingIngredients(allForms).Keys(),
              (QList<QString>{QStringLiteral("Apple"), QStringLiteral("Pear")}));
}

}  // namespace
