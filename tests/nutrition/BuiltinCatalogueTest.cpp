// The built-in nutrient catalogue: the entries LoadNutrients adds, their order
// and keys, the refusal of a key already present, and the label nutrient list.

#include "NutrientFields.h"

#include "core/KvError.h"
#include "nutrition/BuiltinNutrientRows.h"
#include "nutrition/LoadNutrients.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using NutrientFields::Flag;
using NutrientFields::Number;
using NutrientFields::Text;

namespace {

// The number KvError carries when a key is already in the collection; the refusal test compares it
// with Number().
constexpr int kDuplicateKeyError = 457;

// Fills a new, empty dictionary on each call, so the tests can change what they get without
// disturbing one another.
NutrientDictionary LoadedCatalogue()
{
    NutrientDictionary catalogue;
    LoadNutrients::LoadNutrients(catalogue);
    return catalogue;
}

// Looks an entry up by the decimal text of its id, which is how the catalogue is keyed. The
// reference points into the entry the catalogue holds, so the catalogue must outlive it: don't
// pass a temporary one.
const nutrient& Entry(const NutrientDictionary& catalogue, int id)
{
    return *catalogue.Item(QString::number(id));
}

// Positions count from 1, as in the tables of these tests, while Keys() counts from 0. A call with
// 1 and 7 therefore reads indexes 0 to 6. The range is not checked here, so it must lie within
// Count().
QStringList KeysAt(const NutrientDictionary& catalogue, int firstPosition, int count)
{
    QStringList keys;
    for (int p = firstPosition; p < firstPosition + count; ++p)
        keys << catalogue.Keys()[static_cast<size_t>(p - 1)];
    return keys;
}

// Turns ids into the text form the catalogue uses for keys, so that expected lists can be written
// as plain numbers.
QStringList Keys(std::initializer_list<int> ids)
{
    QStringList keys;
    for (int id : ids)
        keys << QString::number(id);
    return keys;
}

}  // namespace

// ---------------------------------------------------------------- load order

TEST(BuiltinCatalogue, EmptyCollectionReceivesAll475EntriesKeyedByIdInLoadOrder)
{
    const NutrientDictionary catalogue = LoadedCatalogue();

    // An assertion that ends the test, because the checks below index into the collection and take
    // its last key.
    ASSERT_EQ(catalogue.Count(), 475);
    // These seven keys make up the whole of the first category, and they do not stand in the order
    // of their ids.
    EXPECT_EQ(KeysAt(catalogue, 1, 7), Keys({0, 1000, 1045, 190, 267, 268, 64}));
    EXPECT_EQ(catalogue.Keys().back(), QStringLiteral("199"));
    std::set<int> ids;
    for (int i = 0; i < catalogue.Count(); ++i) {
        const nutrient& entry = *catalogue.Items()[static_cast<size_t>(i)];
        // The key must be the text of the entry's own ID; an entry stored under another number
        // would be found by a wrong lookup.
        EXPECT_EQ(catalogue.Keys()[static_cast<size_t>(i)], QString::number(entry.ID)) << "position " << i + 1;
        ids.insert(entry.ID);
    }
    // A set drops repeats, so 475 members for 475 entries mean that no id occurs twice. It is also
    // sorted, which makes its first and last members the lowest and highest id.
    EXPECT_EQ(ids.size(), 475u);
    EXPECT_EQ(*ids.begin(), 0);
    EXPECT_EQ(*ids.rbegin(), 2291);
}

TEST(BuiltinCatalogue, CategoriesFollowOneAnotherInLoadOrder)
{
    // One unbroken stretch of entries that share a category: its first position counted from 1,
    // its length, and the category's name and id.
    struct Run {
        int first;
        int count;
        const char* name;
        int id;
    };
    // The rows follow the load order, not the category ids: General has id 33 and comes first,
    // Declarations has id 26 and comes last.
    const Run runs[] = {
        {1, 7, "General", 33},          {8, 62, "Macro-Nutrients", 2},      {70, 12, "Sugar Alcohols", 29},
        {82, 41, "Vitamins", 8},        {123, 20, "Minerals", 5},           {143, 8, "Energy Ratios", 13},
        {151, 8, "Energy", 1},          {159, 4, "Fat Ratios", 14},         {163, 16, "Glycemic Index", 27},
        {179, 53, "Fatty Acids", 10},   {232, 21, "Amino Acids", 6},        {253, 2, "Characterising Components", 16},
        {255, 1, "Warning Statements", 34}, {256, 24, "Advisory Statements", 17}, {280, 34, "Allergens", 25},
        {314, 13, "VITAL", 35},         {327, 77, "Extended Info", 31},     {404, 27, "Genetically Modified", 32},
        {431, 6, "Flavonols", 28},      {437, 2, "Flavones", 23},           {439, 3, "Flavanones", 22},
        {442, 12, "Flavan-3-ols", 21},  {454, 8, "Anthocyanidin", 20},      {462, 11, "Miscellaneous", 18},
        {473, 1, "Miscellaneous B", 11}, {474, 2, "Declarations", 26},
    };
    const NutrientDictionary catalogue = LoadedCatalogue();
    // Follows where the next run has to start, which also checks the table itself: 1 + 7 = 8 for
    // the second row, 8 + 62 = 70 for the third, and so on.
    int expectedFirst = 1;
    for (const Run& run : runs) {
        EXPECT_EQ(run.first, expectedFirst) << run.name;
        // Starts again far below any display order for each category, because the order rises
        // within a category and begins anew in the next one.
        float lastOrder = -1e9f;
        for (int p = run.first; p < run.first + run.count; ++p) {
            const nutrient& entry = *catalogue.Items()[static_cast<size_t>(p - 1)];
            EXPECT_EQ(entry.CategoryName, QString::fromUtf8(run.name)) << "position " << p;
            EXPECT_EQ(entry.CategoryID, run.id) << "position " << p;
            // Equal display orders are allowed; entries that share one are told apart by their
            // load order, which the next test pins down.
            EXPECT_GE(entry.DisplayOrder, lastOrder) << "position " << p << " breaks the display order";
            lastOrder = entry.DisplayOrder;
        }
        expectedFirst = run.first + run.count;
    }
    // One past the 475th entry. Together with the check on each row's start, this shows that the
    // runs cover the whole catalogue without a gap or an overlap.
    EXPECT_EQ(expectedFirst, 476);
}

// Pins the exact order where it cannot be guessed from the ids: where entries share a display
// order, where a calculated entry stands among typed ones, and where a category begins or ends.
TEST(BuiltinCatalogue, RunsOfKeysStandWhereTheirCategoriesPutThem)
{
    struct Case {
        const char* what;
        int firstPosition;
        QStringList keys;
    };
    // Reading one row: at position 143 the energy ratios run 1011, 1012, 1106, 1128, 1013, so two
    // high ids stand in the middle of the sequence. The last row starts at 462 and holds fourteen
    // keys, which ends it at 475, the last position.
    const Case cases[] = {
        {"sugar alcohols, D-Tagalose before Erythritol at the shared 168", 70,
         Keys({121, 128, 125, 129, 127, 126, 123, 124, 250, 122, 1075, 1076})},
        {"B-group, C, D, E and K vitamins", 82,
         Keys({14, 15, 16, 51, 1021, 1022, 1023, 17, 20, 37, 38, 39, 189, 40, 84, 41, 42, 248, 43, 185, 186, 187})},
        {"vitamin A forms, ties 162 and 163 in load order", 104,
         Keys({13, 188, 11, 12, 63, 61, 140, 1001, 1002, 141, 142, 143, 144, 253, 254, 62, 153, 31, 30})},
        {"fibre family ties", 55, Keys({26, 147, 60, 49, 146, 145, 148, 149})},
        {"energy ratios, not in id order", 143, Keys({1011, 1012, 1106, 1128, 1013, 1014, 1126, 1015})},
        {"energy by component, 1029 before 1006", 151, Keys({1029, 1006, 1007, 1105, 1127, 1008, 1009, 1010})},
        {"polyunsaturated pairs: gram first for ALA, milligram first after", 216,
         Keys({95, 96, 97, 1197, 106, 98, 99, 100, 1201, 101, 102, 103, 1204, 104, 1205, 105})},
        {"amino acids 1030 before 56 at the shared 91", 240, Keys({173, 1030, 56, 174})},
        {"VITAL: 370 and 371 before 368 and 369", 314,
         Keys({359, 360, 361, 362, 363, 364, 365, 366, 367, 370, 371, 368, 369})},
        {"additives: 376 sixth", 344, Keys({286, 287, 288, 289, 290, 376, 291})},
        {"hydrolysed proteins and colours in table order", 365,
         Keys({306, 307, 358, 357, 308, 309, 377, 378, 379, 310, 311, 313, 312, 314, 315})},
        {"reserved rows at 999", 401, Keys({325, 329, 324})},
        {"GM: heading before statement at the shared 10", 404, Keys({341, 200, 342})},
        {"flavonoids, 59 fourteenth", 431,
         Keys({183, 184, 240, 241, 242, 243, 238, 239, 235, 236, 237, 137, 138, 59, 139})},
        {"last fourteen", 462, Keys({67, 57, 58, 256, 255, 262, 261, 260, 259, 258, 263, 251, 156, 199})},
    };
    const NutrientDictionary catalogue = LoadedCatalogue();
    // The number of keys to read comes from the expected list, so a row can be made longer or
    // shorter without keeping a count beside it.
    for (const Case& c : cases)
        EXPECT_EQ(KeysAt(catalogue, c.firstPosition, static_cast<int>(c.keys.size())), c.keys) << c.what;
}

// ---------------------------------------------------- refusal of a present key

struct PresentKeyCase {
    // Key put into the dictionary before the load, so that the load meets it when it reaches its
    // own entry of that id.
    const char* presentKey;
    // The position of that key in the full catalogue less one. Key 190 stands fourth, so three
    // entries go in before the failure; 359 stands at 314, which gives 313; 199 is the last of
    // 475, which gives 474.
    int entriesAddedBeforeTheFailure;
};

class BuiltinCataloguePresentKey : public ::testing::TestWithParam<PresentKeyCase> {};

// A failed load is not rolled back: the entries added before the clash stay, and nothing after it
// is added. A caller that catches the error is left with a partly filled collection.
TEST_P(BuiltinCataloguePresentKey, StopsAtTheEntryKeepingEarlierOnesAndRaisesTheDuplicateKeyError)
{
    const PresentKeyCase& c = GetParam();
    NutrientDictionary catalogue;
    // An empty entry of the test's own. Its address tells it apart from the one the load would
    // have put under the same key.
    const auto stranger = std::make_shared<nutrient>();
    catalogue.Add(QString::fromUtf8(c.presentKey), stranger);

    try {
        LoadNutrients::LoadNutrients(catalogue);
        // FAIL also leaves the test at once, so the checks below are not run on a catalogue that
        // was loaded in full.
        FAIL() << "the load went through a key already present";
    } catch (const KvError& error) {
        EXPECT_EQ(error.Number(), kDuplicateKeyError);
        // The message must name the key, which is what lets a reader of the error find the
        // clashing entry.
        EXPECT_TRUE(error.Description().contains(QString::fromUtf8(c.presentKey))) << error.what();
    }
    // The 1 stands for the entry that was there before the load.
    EXPECT_EQ(catalogue.Count(), 1 + c.entriesAddedBeforeTheFailure);
    // Compares the pointers, so it would also fail if the old entry had been replaced by an equal
    // one.
    EXPECT_EQ(catalogue.Item(QString::fromUtf8(c.presentKey)), stranger);
    const NutrientDictionary full = LoadedCatalogue();
    // Index 0 holds the entry put in beforehand, so whatever the load added sits one place later
    // than in a full catalogue: index 1 here matches index 0 there. For key 0 nothing was added
    // and the loop does not run.
    for (int i = 1; i < catalogue.Count(); ++i)
        EXPECT_EQ(catalogue.Keys()[static_cast<size_t>(i)], full.Keys()[static_cast<size_t>(i - 1)]);
}

// The four keys are the first entry, one in the first category, the first entry of VITAL, and the
// last entry, so the load is stopped at its start, early, well on its way and at its very end.
INSTANTIATE_TEST_SUITE_P(Cases, BuiltinCataloguePresentKey,
                         ::testing::Values(PresentKeyCase{"0", 0}, PresentKeyCase{"190", 3},
                                           PresentKeyCase{"359", 313}, PresentKeyCase{"199", 474}),
                         [](const auto& info) { return std::string("Key") + info.param.presentKey; });

// The second load meets a key that is already there with its first entry, id 0, so it fails before
// it has added anything and the count stays at 475.
TEST(BuiltinCatalogue, SecondLoadIntoTheSameCollectionAddsNothing)
{
    NutrientDictionary catalogue = LoadedCatalogue();
    // Kept so that the check at the end can compare pointers and show that the first entry is
    // still the same object.
    const NutrientRef first = catalogue.Items().front();
    EXPECT_THROW(LoadNutrients::LoadNutrients(catalogue), KvError);
    EXPECT_EQ(catalogue.Count(), 475);
    EXPECT_EQ(catalogue.Items().front(), first);
}

// The two catalogues must not share entries, or enabling a nutrient in one would enable it in the
// other.
TEST(BuiltinCatalogue, EveryLoadMakesNewEntries)
{
    const NutrientDictionary a = LoadedCatalogue();
    const NutrientDictionary b = LoadedCatalogue();
    // A const dictionary protects the collection but not the entries, which it hands out through
    // pointers that allow writing. The flag is false after a load, so a true in b could come only
    // from a shared entry.
    a.Items()[0]->IsEnabledForDB = true;
    EXPECT_FALSE(b.Items()[0]->IsEnabledForDB);
}

// ------------------------------------------------------------------ invariants

TEST(BuiltinCatalogue, EveryEntryKeepsTheCatalogueInvariants)
{
    const NutrientDictionary catalogue = LoadedCatalogue();
    for (const NutrientRef& ref : catalogue.Items()) {
        const nutrient& e = *ref;
        // Adds the id to the report of a failure inside the loop, since the checks themselves do
        // not name the entry.
        SCOPED_TRACE("id " + std::to_string(e.ID));
        // The id alone tells the two kinds apart: from 1000 upwards an entry is calculated, below
        // that it is not.
        EXPECT_EQ(e.IsCalculated, e.ID >= 1000);
        // A calculated entry may not be typed in. The reverse is not required: entry 325 is not
        // calculated and still closed to editing.
        EXPECT_FALSE(e.IsCalculated && e.IsEnabledForEdit);
        // The general flag has to agree with the two special ones in both directions; an entry
        // that is a ratio by name alone, such as 1019, has none of them set.
        EXPECT_EQ(e.IsRatio, e.IsEnergyRatio || e.IsPMSFatRatio);
        // The value is the smallest step of the printed decimals: 1 for none, 0.1 for one, 0.01
        // for more. Decimal places of -1 get 0.1, the same as one decimal. Entry 112 has 0 places
        // and so the value 1.
        EXPECT_EQ(e.ANZFALabelMinValue2, e.ANZFALabelDecimalPlaces == -1  ? 0.1f
                                         : e.ANZFALabelDecimalPlaces == 0 ? 1.0f
                                         : e.ANZFALabelDecimalPlaces == 1 ? 0.1f
                                                                          : 0.01f);
        EXPECT_TRUE(e.IsEnabledForView);
        // These four start as false for the whole catalogue; a test that needs one of them
        // switches it on itself.
        EXPECT_FALSE(e.IsEnabledForDB || e.ShowInSummaryView || e.IsModified || e.IsPublished);
        EXPECT_EQ(e.BaseNutrientID, -1);
        EXPECT_EQ(e.USDANutrientComnversionFactor, 0.0f);
        EXPECT_FALSE(e.ShortName.isEmpty());
        EXPECT_FALSE(e.LabelName.isEmpty());
        // The next lines tie the derived texts to the fields they repeat, so a change to a name,
        // unit or short name in a row has to be carried into its copies.
        EXPECT_EQ(e.ORIGINALNAME, e.name);
        EXPECT_EQ(e.FormattedUnit, e.units);
        EXPECT_EQ(e.Abbreviation, e.ShortName);
        // The unit follows in brackets, and without a unit the brackets are left out too: "Cost"
        // with "$" gives "Cost ($)", while "SG" stays as it is. A blank at the end of a name is
        // kept, so "Malvidin " with "mg" gives two blanks before the bracket.
        EXPECT_EQ(e.FullName, e.units.isEmpty() ? e.name : e.name + QStringLiteral(" (") + e.units + QLatin1Char(')'));
        EXPECT_EQ(e.IsCharacterisingComponent, e.CategoryName == QLatin1String("Characterising Components"));
        // The two parents are separate fields and may differ: 119 has 110 as its parent and 26 as
        // its parent on the label. The same rules are checked for both.
        for (const int parent : {e.ParentNutID, e.LabelParentNutID}) {
            // -1 stands for no parent. Any other value must name an entry of the catalogue, and
            // not the entry itself.
            if (parent != -1) {
                EXPECT_NE(parent, e.ID);
                EXPECT_TRUE(catalogue.Exists(QString::number(parent))) << "parent " << parent;
            }
        }
        // A label nutrient needs a place in the label order, where -1 means none. Having a place
        // does not make an entry a label nutrient: 190 has 10012 and is absent from the label
        // list.
        if (e.CanShowInNIP) {
            EXPECT_NE(e.LabelDisplayOrder, -1.0f);
        }
    }
}

// -------------------------------------------------- edge cases, field by field

struct FieldCase {
    // One expected value of one field. The field is given by name and looked up through
    // NutrientFields, so texts, numbers and flags fit in the same table.
    int id;
    const char* field;
    NutrientFields::Value expected;
};

// Googletest finds this by argument lookup, so it has to stay in the namespace of FieldCase.
// Without it a failing parameter would be shown as raw bytes.
void PrintTo(const FieldCase& c, std::ostream* out)
{
    *out << c.id << "." << c.field << " = " << c.expected;
}

class BuiltinCatalogueField : public ::testing::TestWithParam<FieldCase> {
protected:
    // Loaded once, at the first use, and shared by the cases that run in the same process, which
    // saves building 475 entries for each of them. The cases must only read from it, since the
    // entries can be written to in spite of the const.
    static const NutrientDictionary& Catalogue()
    {
        static const NutrientDictionary catalogue = LoadedCatalogue();
        return catalogue;
    }
};

TEST_P(BuiltinCatalogueField, HoldsTheValueOfItsRow)
{
    const FieldCase& c = GetParam();
    // Entry dereferences what the lookup gives back, so the id is checked first and a wrong one
    // ends this case as a plain failure.
    ASSERT_TRUE(Catalogue().Exists(QString::number(c.id)));
    EXPECT_EQ(NutrientFields::Read(Entry(Catalogue(), c.id), QString::fromUtf8(c.field)), c.expected);
}

// The rows pick fields where an entry departs from its neighbours or from what its name suggests.
// Texts are compared letter for letter, including blanks at the end. The id and field form the
// test's name, such as Id190_FullName, so a pair may occur only once, and the field's name must be
// usable in an identifier.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, BuiltinCatalogueField,
    ::testing::Values(
        // General
        FieldCase{190, "FullName", Text("Cost ($)")}, FieldCase{64, "FullName", Text("SG")},
        FieldCase{267, "FullName", Text("Percent imported (to Australia) (%)")},
        FieldCase{1000, "IsCalculated", Flag(true)}, FieldCase{1045, "IsEnabledForEdit", Flag(false)},
        FieldCase{267, "CanBeEnabled", Flag(false)}, FieldCase{64, "CanBeEnabled", Flag(false)},
        FieldCase{190, "CanBeEnabled", Flag(true)}, FieldCase{0, "CalcNutID", Number(1000)},
        FieldCase{1045, "LabelDisplayOrder", Number(10012)}, FieldCase{190, "LabelDisplayOrder", Number(10012)},
        // Energy, protein and fat
        FieldCase{2, "FullName", Text("Energy (Cals)")}, FieldCase{1005, "FullName", Text("Energy (Cals)")},
        FieldCase{1024, "FullName", Text("Energy (kJ)")}, FieldCase{1005, "ShortName", Text("Kcals")},
        FieldCase{1024, "ShortName", Text("kJ")}, FieldCase{112, "units", Text("kJ")},
        FieldCase{1, "units", Text("kJ")}, FieldCase{1047, "FullName", Text("EnergySE(calculated) (kJ)")},
        FieldCase{1048, "FullName", Text("EnergySE (calculated) (Cals)")},
        FieldCase{1048, "AltNameWhenParentIsVisible", Text("-")}, FieldCase{1048, "LabelParentNutID", Number(-1)},
        FieldCase{1048, "ANZFALabelMinValue", Number(4)}, FieldCase{112, "ANZFALabelMinValue", Number(40)},
        FieldCase{112, "ANZFALabelDecimalPlaces", Number(0)}, FieldCase{112, "ANZFALabelMinValue2", Number(1)},
        FieldCase{151, "FullName", Text("Nitrogen conversion factor")},
        FieldCase{55, "FullName", Text("Nitrogen conversion factor")}, FieldCase{151, "DecimalPlaces", Number(2)},
        FieldCase{55, "DecimalPlaces", Number(0)}, FieldCase{55, "Description", Text("superceded -- do not use")},
        FieldCase{1026, "Description", Text("caclulated from Nitrogen")},
        FieldCase{1025, "name", Text("** Energy(from kcals) **")},
        FieldCase{1068, "Description", Text("Food Energy (kcals)")},
        FieldCase{1067, "Description", Text("Food energy (kcals)")}, FieldCase{1080, "LabelDisplayOrder", Number(10040)},
        FieldCase{4, "LabelName", Text("Fat, Total")}, FieldCase{8, "AltNameWhenParentIsVisible", Text("Saturated")},
        FieldCase{107, "ANZFALabelMinValue", Number(-32)}, FieldCase{4, "CalcNutID", Number(1080)},
        // Carbohydrates
        FieldCase{5, "DisplayOrder", Number(60)}, FieldCase{110, "DisplayOrder", Number(60)},
        FieldCase{5, "ANZFALabelDecimalPlaces", Number(1)}, FieldCase{27, "CalcNutID", Number(1057)},
        FieldCase{27, "LabelParentNutID", Number(110)},
        FieldCase{69, "ShortName", Text("Carbohydrate, available (monosacc)")},
        FieldCase{69, "FullName", Text("Carbohydrate, available (monosacc) (g)")},
        FieldCase{1049, "LabelName", Text("ChoSeCalc")}, FieldCase{1049, "ShortName", Text("ChoSECalc")},
        FieldCase{1028, "FullName", Text("Total sugars(sum) (g)")}, FieldCase{119, "ParentNutID", Number(110)},
        FieldCase{119, "LabelParentNutID", Number(26)}, FieldCase{118, "LabelName", Text("Fructo-Oligosaccharides")},
        // Water, alcohol, fibre
        FieldCase{1046, "FullName", Text("E-Score")}, FieldCase{66, "FullName", Text("Edible portion (%)")},
        FieldCase{148, "ParentNutID", Number(145)}, FieldCase{149, "ParentNutID", Number(145)},
        FieldCase{135, "LabelDisplayOrder", Number(10115)}, FieldCase{1046, "ANZFALabelMinValue", Number(0)},
        // Sugar alcohols
        FieldCase{121, "FullName", Text("Sugar alcohols (g)")}, FieldCase{1075, "ShortName", Text("EIPS")},
        FieldCase{1075, "name", Text("Erthritol+isomalt+polydextrose+sorbitol")},
        FieldCase{1075, "IsEnabledForEdit", Flag(false)}, FieldCase{1076, "ANZFALabelMinValue", Number(-32)},
        FieldCase{122, "ANZFALabelMinValue", Number(1)}, FieldCase{122, "ANZFALabelDecimalPlaces", Number(-1)},
        FieldCase{128, "NuttabID", Text("SORB")}, FieldCase{250, "ParentNutID", Number(121)},
        // Vitamins
        FieldCase{1021, "Description", Text("Calculated from tryptophan")},
        FieldCase{1022, "Description", Text("Calculated")}, FieldCase{1023, "ShortName", Text("Niacin.Eq")},
        FieldCase{17, "ShortName", Text("Niacin equivalents")}, FieldCase{17, "IsRDI", Flag(true)},
        FieldCase{17, "AnzfaRDI", Number(10)}, FieldCase{20, "AnzfaRDI", Number(40)},
        FieldCase{185, "AnzfaRDI", Number(200)}, FieldCase{14, "AnzfaRDI", Number(1.1)},
        FieldCase{39, "Description", Text("Pyridoxal plus pridoxamine plus pyridoxine.")},
        FieldCase{37, "InFoodsId", Text("VITD-")}, FieldCase{189, "LabelName", Text("Vitamin B6")},
        // Vitamin D in ug is SR's nutrient 328; 324 gives it in IU.
        FieldCase{37, "USDANutrientNumber", Number(328)},
        FieldCase{13, "LabelName", Text("Vitamin A")}, FieldCase{13, "AnzfaRDI", Number(750)},
        // Retinol activity equivalents are micrograms, as vitamin A's other totals.
        FieldCase{188, "units", Text("ug")}, FieldCase{188, "FormattedUnit", Text("ug")},
        FieldCase{188, "FullName", Text("Vit A - retinol activity eq (ug)")}, FieldCase{141, "ParentNutID", Number(140)},
        // Minerals
        FieldCase{18, "FullName", Text("Sodium (mg)")}, FieldCase{1003, "FullName", Text("Sodium (mmol)")},
        FieldCase{19, "FullName", Text("Potassium (mg)")}, FieldCase{1004, "FullName", Text("Potassium (mmol)")},
        FieldCase{1003, "name", Text("Sodium")}, FieldCase{197, "DecimalPlaces", Number(0)},
        FieldCase{52, "ANZFALabelMinValue", Number(-32)}, FieldCase{18, "ANZFALabelMinValue", Number(5)},
        FieldCase{44, "units", Text("ug")},
        // Energy ratios, energy, fat ratios
        FieldCase{1011, "CategoryName", Text("Energy Ratios")},
        FieldCase{1011, "FullName", Text("Percent energy from protein (%)")},
        FieldCase{1029, "units", Text("Kcals")}, FieldCase{1029, "FormattedUnit", Text("Kcals")},
        FieldCase{1029, "ShortName", Text("kJ-Sum")},
        FieldCase{1029, "FullName", Text("** Energy-calculated from components ** (Kcals)")},
        FieldCase{1106, "ParentNutID", Number(1012)}, FieldCase{1106, "LabelParentNutID", Number(-1)},
        FieldCase{1009, "DisplayOrder", Number(15)}, FieldCase{1010, "DisplayOrder", Number(15)},
        FieldCase{1126, "LabelDisplayOrder", Number(35014)}, FieldCase{1128, "LabelDisplayOrder", Number(-1)},
        FieldCase{1128, "AltDisplayName", Text("")}, FieldCase{1105, "AltDisplayName", Text("Protein")},
        FieldCase{1105, "IsEnergyRatio", Flag(true)}, FieldCase{1105, "CanSetAsGoal", Flag(true)},
        FieldCase{1015, "CanSetAsGoal", Flag(false)}, FieldCase{1019, "CanBeEnabled", Flag(false)},
        FieldCase{1019, "IsRatio", Flag(false)}, FieldCase{1016, "IsPMSFatRatio", Flag(true)},
        FieldCase{1008, "Description", Text("kJ calculated from Cacrbohydrate")},
        // Glycemic index
        FieldCase{1093, "FullName", Text("Unassigned carbohydrate (g)")}, FieldCase{1093, "DecimalPlaces", Number(1)},
        FieldCase{1094, "FullName", Text("Unassigned carbohydrate (%)")}, FieldCase{1094, "DecimalPlaces", Number(0)},
        FieldCase{1094, "Abbreviation", Text("Unassigned carbohydrate")}, FieldCase{1100, "ShortName", Text("GL")},
        FieldCase{1044, "Abbreviation", Text("GL")}, FieldCase{1044, "LabelDisplayOrder", Number(45901)},
        FieldCase{2291, "USDANutrientNumber", Number(0)}, FieldCase{2291, "FullName", Text("Volume (ml)")},
        FieldCase{2291, "LabelDisplayOrder", Number(10015)}, FieldCase{1097, "FullName", Text("Glycemic index")},
        FieldCase{1097, "CategoryName", Text("Glycemic Index")}, FieldCase{70, "IsEnabledForEdit", Flag(true)},
        FieldCase{161, "name", Text("Gl min")},
        // Fatty acids
        FieldCase{1034, "name", Text("Trans Fatty Acids")}, FieldCase{1034, "ShortName", Text("TransFA")},
        FieldCase{1034, "LabelStatement", Text("Trans Fatty Acids")},
        FieldCase{1039, "FullName", Text("FARN6N3 (%)")}, FieldCase{1039, "IsRatio", Flag(false)},
        FieldCase{266, "ParentNutID", Number(10)}, FieldCase{71, "name", Text("F4D0 butyric")},
        FieldCase{83, "name", Text("F24D0 lignoceric")}, FieldCase{77, "AltDisplayName", Text("F16DO")},
        FieldCase{72, "AltDisplayName", Text("F6DO")}, FieldCase{72, "ShortName", Text("F6D0")},
        FieldCase{77, "USDANutrientNumber", Number(652)}, FieldCase{77, "NuttabID", Text("S15FD")},
        FieldCase{83, "LabelDisplayOrder", Number(50105)}, FieldCase{88, "ParentNutID", Number(107)},
        FieldCase{88, "NuttabID", Text("")}, FieldCase{90, "NuttabID", Text("M18FD")},
        FieldCase{1197, "FullName", Text("F18D3N3 linolenic (ALA) (mg)")}, FieldCase{1197, "InFoodsId", Text("")},
        FieldCase{1197, "CanShowInNIP", Flag(false)}, FieldCase{106, "AltNameWhenParentIsVisible", Text("Parinaric")},
        FieldCase{106, "AltDisplayName", Text("")}, FieldCase{96, "LabelDisplayOrder", Number(50252)},
        // Amino acids, characterising components
        FieldCase{1030, "DisplayOrder", Number(91)}, FieldCase{56, "LabelDisplayOrder", Number(60091)},
        FieldCase{56, "ShortName", Text("Phe")}, FieldCase{1030, "ShortName", Text("PheC")},
        FieldCase{1020, "ShortName", Text("TrypC")}, FieldCase{1030, "Description", Text("Calculated from protein (do not use)")},
        FieldCase{170, "InFoodsId", Text("ILE_G")}, FieldCase{170, "NuttabID", Text("ILEUFD")},
        FieldCase{1020, "FullName", Text("Tryptophan-calculated from protein (mg)")},
        FieldCase{182, "Description", Text("Includes only L-aspartic acid.  Synonym: aspartate")},
        FieldCase{172, "Description", Text("Includes only L-methionine")},
        FieldCase{191, "LabelName", Text("Cocoa Solids")}, FieldCase{192, "LabelName", Text("Milk Fat")},
        FieldCase{192, "ShortName", Text("MilkFat")}, FieldCase{191, "ANZFALabelMinValue2", Number(0.01)},
        FieldCase{191, "IsCharacterisingComponent", Flag(true)},
        // Statements and allergens
        FieldCase{201, "CategoryID", Number(34)}, FieldCase{202, "CategoryID", Number(17)},
        FieldCase{202, "LabelName", Text("Bee Pollen")}, FieldCase{203, "isallergen", Flag(true)},
        FieldCase{1077, "FullName", Text("Erythritol,isomalt,polydextrose,sorbitol>=25g/100g (g)")},
        FieldCase{2227, "FullName", Text("**lactitol,maltitol,mannitol,xylitol>=10g/100g")},
        FieldCase{2226, "name", Text("***erythritol,isomalt,polydextrose,sorbitol>=25g/")},
        FieldCase{399, "LabelStatement", Text("Polyols,isomalts,polydextrose")}, FieldCase{399, "Description", Text("")},
        FieldCase{389, "ShortName", Text("Gurana & Extact")}, FieldCase{386, "LabelStatement", Text("Contains Phenylalanine.")},
        FieldCase{386, "Datatype", Number(3)}, FieldCase{194, "isallergen", Flag(false)},
        FieldCase{194, "ParentNutID", Number(-1)}, FieldCase{213, "ParentNutID", Number(194)},
        FieldCase{372, "Datatype", Number(4)}, FieldCase{373, "LabelDisplayOrder", Number(-1)},
        FieldCase{373, "CanBeEnabled", Flag(false)}, FieldCase{230, "LabelName", Text("Sulphites")},
        FieldCase{230, "Datatype", Number(3)}, FieldCase{375, "ParentNutID", Number(230)},
        FieldCase{375, "LabelDisplayOrder", Number(100270)}, FieldCase{252, "FullName", Text("Total sulphites (mg)")},
        FieldCase{374, "FullName", Text("Total Added Sulphites (mg)")}, FieldCase{374, "DecimalPlaces", Number(2)},
        FieldCase{193, "FullName", Text("Gluten (mg)")}, FieldCase{193, "ParentNutID", Number(3)},
        FieldCase{193, "CanShowInNIP", Flag(true)}, FieldCase{193, "LabelDisplayOrder", Number(80241)},
        // VITAL and extended information
        FieldCase{362, "name", Text("Oat protein")}, FieldCase{359, "USDANutrientNumber", Number(0)},
        FieldCase{369, "ParentNutID", Number(224)}, FieldCase{368, "FullName", Text("Peanuts protein (ppm)")},
        FieldCase{284, "ShortName", Text("Legumes")}, FieldCase{284, "Abbreviation", Text("Legumes")},
        FieldCase{284, "LabelStatement", Text("Legumes(not peanut,soy,lupin)")},
        FieldCase{285, "ShortName", Text("Umbelliferae (Celery,Cereriac,Carrot,Parsnip etc)")},
        FieldCase{293, "ParentNutID", Number(210)}, FieldCase{302, "ParentNutID", Number(270)},
        FieldCase{289, "ShortName", Text("Non-BHA/BHT Ant")}, FieldCase{304, "ParentNutID", Number(280)},
        FieldCase{308, "ParentNutID", Number(290)}, FieldCase{379, "ParentNutID", Number(376)},
        FieldCase{358, "ParentNutID", Number(-1)}, FieldCase{308, "ShortName", Text("HVPEnzyme Hydro")},
        FieldCase{378, "ShortName", Text("Natre.Ident.Fla")}, FieldCase{355, "ParentNutID", Number(324)},
        FieldCase{354, "ParentNutID", Number(325)}, FieldCase{249, "ParentNutID", Number(-1)},
        FieldCase{329, "ParentNutID", Number(332)}, FieldCase{158, "LabelDisplayOrder", Number(150020)},
        FieldCase{157, "LabelDisplayOrder", Number(-1)}, FieldCase{325, "IsEnabledForEdit", Flag(false)},
        FieldCase{325, "Datatype", Number(2)}, FieldCase{198, "Datatype", Number(4)},
        FieldCase{316, "Description",
                  Text("Animal & Animal products(e.g. animal flesh, organs, stock, gelatin, animal fat, tallow, milk, "
                       "eggs, collagen from skin and / or hides etc)")},
        // Genetically modified, flavonoids, anthocyanidins, miscellaneous
        FieldCase{341, "IsEnabledForEdit", Flag(false)}, FieldCase{341, "Datatype", Number(2)},
        FieldCase{382, "Datatype", Number(4)}, FieldCase{383, "Datatype", Number(3)},
        FieldCase{200, "LabelDisplayOrder", Number(150030)}, FieldCase{200, "Description", Text("")},
        FieldCase{333, "Description", Text("GM food \u2013 containing novel DNA & /or novel protein")},
        FieldCase{335, "Description", Text("GM food - highly refined to remove novel DNA & or novel protein")},
        FieldCase{351, "name", Text("Identity preservation system ensures absence of GM")},
        FieldCase{184, "USDANutrientNumber", Number(773)}, FieldCase{239, "USDANutrientNumber", Number(773)},
        FieldCase{59, "DecimalPlaces", Number(0)}, FieldCase{59, "DisplayOrder", Number(750)},
        FieldCase{138, "ShortName", Text("Epigallocatechi")}, FieldCase{244, "ShortName", Text("Theaflavin-3,3'-digallate")},
        FieldCase{132, "name", Text("Malvidin ")}, FieldCase{132, "FullName", Text("Malvidin  (mg)")},
        FieldCase{132, "LabelStatement", Text("Malvidin ")}, FieldCase{257, "ShortName", Text("Anthocyanins")},
        FieldCase{155, "CategoryID", Number(20)}, FieldCase{256, "FullName", Text("Total polyphenols")},
        FieldCase{255, "ShortName", Text("TAC")}, FieldCase{251, "isallergen", Flag(true)},
        FieldCase{251, "LabelDisplayOrder", Number(101261)}, FieldCase{58, "NuttabID", Text("CAFFEINE")},
        FieldCase{58, "LabelDisplayOrder", Number(120020)}, FieldCase{156, "CanBeEnabled", Flag(false)},
        FieldCase{199, "Datatype", Number(3)}),
    [](const auto& info) { return "Id" + std::to_string(info.param.id) + "_" + info.param.field; });

// ------------------------------------------------------- whole entries by hand

// A few entries of different categories, every field written out from their
// definitions rather than from the data files.
TEST(BuiltinCatalogue, SelectedEntriesMatchTheirDefinitionsInEveryField)
{
    using Row = BuiltinNutrientRows::Row;
    // The values are given by position and must stand in the order in which Row declares its
    // fields. The id is the fifth value, for example 112 in the first row and 18 in the second. A
    // field added to or moved in Row has to be added or moved in all of these rows as well.
    const Row expected[] = {
        {-1, "", "Macro-Nutrients", 2, 112, "EnergySE", "EnergySE", "kJ", "kJ", "EnergySE", "EnergySE (kJ)",
         "EnergySE", 24, true, true, false, true, false, false, true, true, false, "ENERGY(SE)", false, false, false,
         "", 0,
         "Food energy. Complies Food Standards Code for Australia and NZ. Formula: Protein*17 + Fat*37 + Carb_SE*17 "
         "+ Fibre*8 + Alcohol*29 + (Erythritol*1 + Glycerol*18 + Isomalt*11 + Lactitol*11 + Maltitol*13 + "
         "Mannitol*9 + Sorbitol*14 + Xylitol*14 + OrganicAcids*13 + Polydextrose*5)",
         "", -1, 10024, -1, -1, "Energy", 40, 0, 1, true, false, true, 1, false, false, "EnergySE", false, false,
         8700, -32, 1047},
        {307, "NA", "Minerals", 5, 18, "Sodium", "Sodium", "mg", "mg", "Sodium", "Sodium (mg)", "Sodium", 10, true,
         true, false, true, false, false, false, true, false, "NA", false, false, false, "", 2, "", "", -1, 12010, -1,
         -1, "Sodium", 5, 0, 1, true, false, true, 1, false, false, "Sodium", false, false, 2300, -32, 0},
        {-1, "", "Energy Ratios", 13, 1106, "Percent energy from saturated fat", "Percent energy from saturated fat",
         "%", "%", "Saturated fat", "Percent energy from saturated fat (%)", "Saturated fat", 12, true, false, false, true, true, false, false, true, false, "",
         true, true, false, "Sat Fat", 0, "Percent of total energy derived from saturated fat", "", 1012, 35012, -1,
         -1, "Percent energy from saturated fat", -32, -1, 0.1f, false, false, false, 1, false, false,
         "Percent energy from saturated fat", false, false, -32, -32, 0},
        {0, "", "Glycemic Index", 27, 2291, "Volume", "Volume", "ml", "ml", "Vol", "Volume (ml)", "Vol", 15, true,
         false, false, false, true, false, false, false, false, "", false, false, false, "", 0, "", "", -1, 10015, -1,
         -1, "Volume", -32, -1, 0.1f, false, false, false, 1, false, false, "Volume", false, false, -32, -32, 0},
        {619, "P183W3FD", "Fatty Acids", 10, 97, "F18D3N3 linolenic (ALA)", "F18D3N3 linolenic (ALA)", "g", "g",
         "F18D3N3", "F18D3N3 linolenic (ALA) (g)", "F18D3N3", 220, true, true, false, true, false, false, false, true,
         false, "F18D3N3", false, false, false, "F18D3N3", 2, "Synonyms: alpha-linolenic acid; octadecatrienoic acid",
         "", 264, 50201, 264, -1, "ALA", -32, -1, 0.1f, false, false, true, 1, false, false,
         "F18D3N3 linolenic (ALA)", false, false, -32, -32, 0},
        {-1, "", "Warning Statements", 34, 201, "Royal jelly", "Royal jelly", "", "", "Royal jelly", "Royal jelly",
         "Royal jelly", 10, true, true, false, true, false, false, false, false, false, "", false, false, false, "", 0,
         "Royal jelly presented as a food or ingredient", "", -1, 100010, -1, -1, "Royal Jelly", -32, -1, 0.1f, false,
         false, false, 3, true, true,
         "This product contains royal jelly which has been reported to cause severe allergic reactions and in rare "
         "cases, fatalities, especially in asthma and allergy sufferers.",
         false, false, -32, -32, 0},
        {-1, "", "Allergens", 25, 194, "Cereal", "Cereal", "", "", "Cereal", "Cereal", "Cereal", 15, true, true,
         false, true, false, false, false, false, false, "", false, false, false, "", 0, "", "", -1, -1, -1, -1,
         "Cereal", -32, -1, 0.1f, false, false, false, 2, false, false, "Cereal", false, false, -32, -32, 0},
        {0, "", "VITAL", 35, 359, "Wheat protein", "Wheat protein", "ppm", "ppm", "Wheat protein",
         "Wheat protein (ppm)", "Wheat protein", 2025, true, true, false, false, false, false, false, false, false, "",
         false, false, false, "", 0, "", "", 204, -1, -1, -1, "Wheat protein", -32, -1, 0.1f, false, false, false, 1,
         false, false, "Wheat protein", false, false, -32, -32, 0},
        {742, "", "Anthocyanidin", 20, 132, "Malvidin ", "Malvidin ", "mg", "mg", "Malvidin ", "Malvidin  (mg)",
         "Malvidin ", 742, true, true, false, true, false, false, false, false, false, "", false, false, false, "", 2,
         "", "", -1, 108742, -1, -1, "Malvidin ", -32, -1, 0.1f, false, false, false, 1, false, false, "Malvidin ",
         false, false, -32, -32, 0},
        {262, "CAFFEINE", "Miscellaneous", 18, 58, "Caffeine", "Caffeine", "mg", "mg", "Caffeine", "Caffeine (mg)",
         "Caffeine", 20, true, true, false, true, false, false, false, false, false, "CAFFN", false, false, false, "",
         0, "", "", -1, 120020, -1, -1, "Caffeine", -32, -1, 0.1f, false, false, true, 1, false, false, "Caffeine",
         false, false, -32, -32, 0},
    };

    // The expected rows go through the same field copy as the table, so the
    // comparison is of values, field by field, all 51.
    NutrientDictionary expectedCatalogue;
    for (const Row& row : expected) {
        const NutrientRef entry = LoadNutrients::MakeEntry(row);
        // Keyed by id in the same way as the real catalogue; two expected rows with the same id
        // would be refused here.
        expectedCatalogue.Add(QString::number(row.ID), entry);
    }

    const NutrientDictionary catalogue = LoadedCatalogue();
    for (const NutrientRef& want : expectedCatalogue.Items()) {
        // Found by id and not by position, so the expected rows can stand in any order.
        const nutrient& got = Entry(catalogue, want->ID);
        // Goes through the fields one at a time so that a failure names the field that differs,
        // which a single comparison of whole entries could not do.
        for (const NutrientFields::Field& field : NutrientFields::All())
            EXPECT_EQ(field.read(got), field.read(*want)) << "id " << want->ID << ", " << field.name;
        // Asked in addition to the loop, so that the entry's own comparison is held to the same
        // answer as the comparison by fields.
        EXPECT_TRUE(got.IsEqual(*want)) << "id " << want->ID;
    }
}

// -------------------------------------------------------------- daily intakes

TEST(BuiltinCatalogue, LabelEntriesCarryTheirDailyIntakes)
{
    struct Case {
        int id;
        float dailyIntake;
        const char* units;
    };
    // The unit is checked together with the intake, because the number means nothing without it:
    // sodium has 2300 in mg, while the others here are in g or kJ.
    const Case cases[] = {
        {112, 8700, "kJ"}, {3, 50, "g"}, {4, 70, "g"}, {8, 24, "g"},
        {110, 310, "g"},   {27, 90, "g"}, {18, 2300, "mg"},
    };
    const NutrientDictionary catalogue = LoadedCatalogue();
    for (const Case& c : cases) {
        const nutrient& entry = Entry(catalogue, c.id);
        EXPECT_EQ(entry.AnzfaDI, c.dailyIntake) << "id " << c.id;
        EXPECT_EQ(entry.units, QString::fromUtf8(c.units)) << "id " << c.id;
        // The seven listed entries must be both label nutrients and mandatory ones.
        EXPECT_TRUE(entry.CanShowInNIP && entry.IsMandatoryNutrient) << "id " << c.id;
    }
    // Daily intakes elsewhere: no other label nutrient has one.
    std::set<int> withDailyIntake;
    // An AnzfaDI of -32 means that the entry has no daily intake, so the set collects the label
    // nutrients that do have one.
    for (const NutrientRef& entry : catalogue.Items())
        if (entry->CanShowInNIP && entry->AnzfaDI != -32.0f)
            withDailyIntake.insert(entry->ID);
    // The seven ids of the table and 26. The whole set is compared, so an intake given to a
    // further label nutrient fails here until it is listed.
    EXPECT_EQ(withDailyIntake, (std::set<int>{112, 3, 4, 8, 110, 27, 18, 26}));
    // 26 stands outside the table because just its intake is checked, not its unit or whether it
    // is mandatory.
    EXPECT_EQ(Entry(catalogue, 26).AnzfaDI, 30.0f);
}

// --------------------------------------------------------- label nutrient list

TEST(BuiltinLabelNutList, Holds93IdsThatAreTheLabelNutrientsInLabelOrderTiesInLoadOrder)
{
    // Left null on purpose: the function takes the pointer itself and has to put a list into it.
    std::shared_ptr<NutList> labelNuts;
    LoadNutrients::LoadLabelNutList(labelNuts);
    // Ends the test if no list was made, since the lines below dereference it.
    ASSERT_TRUE(labelNuts);
    ASSERT_EQ(labelNuts->Count(), 93);
    EXPECT_EQ(labelNuts->nutid(0).toInt(), 112);
    // The list counts from 0, so 92 is the last of its 93 places.
    EXPECT_EQ(labelNuts->nutid(92).toInt(), 58);

    const NutrientDictionary catalogue = LoadedCatalogue();
    // Plain pointers to entries that the catalogue owns; it is declared first and so outlives
    // them.
    std::vector<const nutrient*> labelled;
    for (const NutrientRef& entry : catalogue.Items())
        if (entry->CanShowInNIP)
            labelled.push_back(entry.get());
    // The sort has to be a stable one: entries with the same label order must keep their load
    // order, which std::sort would not promise.
    std::stable_sort(labelled.begin(), labelled.end(), [](const nutrient* a, const nutrient* b) {
        return a->LabelDisplayOrder < b->LabelDisplayOrder;
    });
    std::vector<int32_t> expected;
    for (const nutrient* entry : labelled)
        expected.push_back(entry->ID);
    // This ties the listed ids to the catalogue: a nutrient made a label nutrient, or moved to
    // another label order, also has to be changed in the label list.
    EXPECT_EQ(labelNuts->Ids(), expected);

    // Checks the list directly, without the sort above. A place of -1 means none and label
    // nutrients have a place, so -1 can serve as the start.
    float lastOrder = -1;
    for (const int32_t id : labelNuts->Ids()) {
        const nutrient& entry = Entry(catalogue, id);
        EXPECT_TRUE(entry.CanShowInNIP) << id;
        // Equal neighbours are accepted, because several nutrients may share a label order.
        EXPECT_GE(entry.LabelDisplayOrder, lastOrder) << id;
        lastOrder = entry.LabelDisplayOrder;
    }
}

TEST(BuiltinLabelNutList, KeepsTheListedOrderWhereTheCategoriesMeet)
{
    std::shared_ptr<NutList> labelNuts;
    LoadNutrients::LoadLabelNutList(labelNuts);
    // A reference into the list, valid for as long as labelNuts holds it.
    const std::vector<int32_t>& ids = labelNuts->Ids();
    // Copies count ids starting at index from, counted from 0. The range is not checked, so from +
    // count must not pass the 93 ids of the list.
    const auto slice = [&](size_t from, size_t count) {
        return std::vector<int32_t>(ids.begin() + static_cast<std::ptrdiff_t>(from),
                                    ids.begin() + static_cast<std::ptrdiff_t>(from + count));
    };
    // The list opens with energy, protein and the fats and goes straight on to 29, although
    // entries from several categories lie between them in the catalogue.
    EXPECT_EQ(slice(0, 8), (std::vector<int32_t>{112, 3, 4, 8, 107, 10, 9, 29}));
    EXPECT_EQ(slice(16, 4), (std::vector<int32_t>{115, 118, 116, 117}));
    EXPECT_EQ(slice(22, 4), (std::vector<int32_t>{152, 135, 6, 26}));
    // From here four slices follow one another without a gap: 26 + 16 = 42, 42 + 14 = 56, 56 + 10
    // = 66 and 66 + 7 = 73, which is the index looked up next.
    EXPECT_EQ(slice(26, 16), (std::vector<int32_t>{18, 19, 21, 22, 23, 24, 25, 44, 45, 46, 47, 48, 52, 195, 196, 197}));
    // 13 leads the vitamins here, while in load order it comes after the whole B group; the label
    // order decides, not the load order.
    EXPECT_EQ(slice(42, 14), (std::vector<int32_t>{13, 14, 15, 16, 41, 40, 20, 37, 38, 189, 84, 248, 42, 185}));
    // The same order as at position 70 of the catalogue, but without the two calculated sums 1075
    // and 1076, which are not label nutrients.
    EXPECT_EQ(slice(56, 10), (std::vector<int32_t>{121, 128, 125, 129, 127, 126, 123, 124, 250, 122}));
    EXPECT_EQ(slice(66, 7), (std::vector<int32_t>{264, 97, 101, 104, 105, 265, 266}));
    EXPECT_EQ(ids[73], 165);
    EXPECT_EQ(ids[90], 182);
    // The last two places, 91 and 92, so this slice ends exactly at the end of the list.
    EXPECT_EQ(slice(91, 2), (std::vector<int32_t>{193, 58}));
    // Ids that stand close to listed ones and are easily taken for them, such as 1197, which holds
    // the same fatty acid as 97 in mg, or 17 and 39, whose neighbours 20 and 189 are in the list.
    for (const int32_t absent : {0, 1000, 1045, 190, 267, 268, 64, 5, 7, 1075, 1076, 1003, 154, 1004, 53, 17, 39, 43,
                                 1197, 1020, 1030, 56, 200, 158, 251})
        EXPECT_FALSE(labelNuts->Exists(absent)) << absent;
}

TEST(BuiltinLabelNutList, ReplacesTheCallersListWithoutTouchingTheOldOne)
{
    auto earlier = std::make_shared<NutList>();
    // 7 is not a label nutrient, so its absence afterwards shows that nothing of the old list was
    // carried over; 112 is in both.
    earlier->Add(7);
    earlier->Add(112);
    // Both pointers now share one list. A function that emptied and refilled that list in place
    // would change it for the other holder as well.
    std::shared_ptr<NutList> labelNuts = earlier;

    LoadNutrients::LoadLabelNutList(labelNuts);

    // The caller's pointer must lead to a new object; a list filled in place would have kept the
    // same address.
    EXPECT_NE(labelNuts, earlier);
    EXPECT_EQ(labelNuts->Count(), 93);
    EXPECT_FALSE(labelNuts->Exists(7));
    // The old list still has its two ids in the order they were added, so code that kept a pointer
    // to it is not affected by the load.
    EXPECT_EQ(earlier->Ids(), (std::vector<int32_t>{7, 112}));
}
