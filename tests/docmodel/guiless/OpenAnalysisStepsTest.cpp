// The steps the open document's analysis takes after its rows are summed,
// with no window: a food of no weight, the labelling fields the document
// keeps, and the steps run on a document with no food database (the
// labelling fields only). The document calculation's own steps are held
// equal to a stored document's by OpenAnalysisMatchesStoredTest.

#include "docmodel/DocumentClass.h"
#include "docmodel/OpenAnalysisSteps.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/FakeCatalogue.h"
#include "nutrition/IList.h"
#include "support/TestEnvironment.h"

#include <QHash>

#include <gtest/gtest.h>

namespace OpenAnalysisStepsTestCases {

using CalcFunctions::kUnknown;

// The nutrient the tests follow: Analysis sets it and the checks read it back to see whether a
// step touched the values.
constexpr int32_t kProtein = 3;

// Builds a composition as it might stand after the rows are summed. The zeroing comes first so
// that it cannot wipe the protein amount, and the other nutrients start from zero.
CompositionRef Analysis(float weight, float protein)
{
    auto c = std::make_shared<Composition>();
    c->SetNutrients2Zero();
    c->SetWeight(weight);
    c->SetNutrient(kProtein, protein);
    return c;
}

// Every nutrient of the catalogue a stored amount.
class OpenAnalysisStepsTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so the fake catalogue is already the current
    // one when the runtime is reset and the nutrients are added.
    OpenAnalysisStepsTest()
    {
        TestSupport::ResetRuntime();
        catalogue->AddAllStored();
    }
    // Must stay declared above scope, which is initialised from it.
    std::shared_ptr<NutritionTest::FakeCatalogue> catalogue = std::make_shared<NutritionTest::FakeCatalogue>();
    NutritionTest::CurrentCatalogueScope scope{catalogue};
};

// The hash is captured by value, so the function stays usable after a temporary passed in is gone.
// A name not in the hash gives an invalid QVariant, which stands for a field the document does not
// store.
OpenAnalysisSteps::NamedValue ValuesOf(const QHash<QString, QVariant>& values)
{
    return [values](QStringView name) { return values.value(name.toString()); };
}

TEST_F(OpenAnalysisStepsTest, AFoodOfNoWeightIsAHundredGramsOfUnknownValues)
{
    struct Case {
        const char* why;
        float weight;
        int16_t doctype;
        float weightAfter;
        float proteinAfter;
    };
    // Only a document type of 1 with no weight is changed: 0 g becomes 100 g and the protein of 2
    // becomes unknown. Type 0 keeps 0 g and 2, and a food of 50 g is left alone.
    const Case cases[] = {
        {"a food whose rows weigh nothing", 0.0f, 1, 100.0f, kUnknown},
        {"a recipe keeps its nothing", 0.0f, 0, 0.0f, 2.0f},
        {"a food with a weight", 50.0f, 1, 50.0f, 2.0f},
    };
    for (const Case& c : cases) {
        // MarkEmptyFood changes the composition in place, so each case needs a fresh one.
        const CompositionRef a = Analysis(c.weight, 2.0f);
        OpenAnalysisSteps::MarkEmptyFood(*a, c.doctype);
        EXPECT_EQ(a->Weight(), c.weightAfter) << c.why;
        EXPECT_EQ(a->nutrient(kProtein), c.proteinAfter) << c.why;
    }
}

TEST_F(OpenAnalysisStepsTest, TheDocumentsLabellingFieldsGoOnTheIngredientList)
{
    const QHash<QString, QVariant> stored{{QStringLiteral("IlistName"), QStringLiteral("Thickener")},
                                          {QStringLiteral("IlistAdditiveCodeNumber"), QStringLiteral("1422")},
                                          {QStringLiteral("AdditiveClassName"), QStringLiteral("thickener")},
                                          {QStringLiteral("IListSubIngredientStatement"), QStringLiteral("  starch  ")},
                                          {QStringLiteral("ReconstitutionRatio"), QVariant::fromValue(2.5f)}};
    // Runs the same stored fields under the given ingredient type. The type is the only difference
    // between calls, so each check below shows a field that type takes up.
    auto labelled = [&](int32_t type) {
        QHash<QString, QVariant> values = stored;
        values.insert(QStringLiteral("IngredientType"), type);
        const CompositionRef a = Analysis(100.0f, 2.0f);
        OpenAnalysisSteps::ApplyLabellingFields(*a, ValuesOf(values), QStringLiteral("Modified starch"));
        return a->IList();
    };
    const IListRef additive = labelled(IList::kAdditive);
    EXPECT_EQ(additive->IngredientType(), IList::kAdditive);
    EXPECT_EQ(additive->AdditiveCode(), QStringLiteral("1422"));
    EXPECT_EQ(additive->AdditiveClass(), QStringLiteral("thickener"));
    // The stored IlistName wins over the name passed in: 'Thickener', not 'Modified starch'.
    EXPECT_EQ(labelled(IList::kSimpleIngredient)->DeclarationName(), QStringLiteral("Thickener"));
    EXPECT_EQ(labelled(IList::kCompoundFromOverrides)->CompoundIngredientListGE5(), QStringLiteral("starch"))
        << "a compound's statement, trimmed";
    EXPECT_FLOAT_EQ(labelled(IList::kReconstituted)->ReconstitutionRatio(), 2.5f);
}

TEST_F(OpenAnalysisStepsTest, AStoredTypeThatIsNoTypeIsTakenAsNotSet)
{
    // The stored number is checked and not simply converted: 99 and -7, for example, both read
    // back as kNotSet.
    for (const int32_t stored : {0, 11, 99, -7}) {
        const CompositionRef a = Analysis(100.0f, 2.0f);
        OpenAnalysisSteps::ApplyLabellingFields(*a, ValuesOf({{QStringLiteral("IngredientType"), stored}}),
                                                QStringLiteral("Pie"));
        EXPECT_EQ(a->IList()->IngredientType(), IList::kNotSet) << stored;
    }
    const CompositionRef none = Analysis(100.0f, 2.0f);
    // The lookup finds nothing at all here, and an absent type ends the same way as an invalid
    // one.
    OpenAnalysisSteps::ApplyLabellingFields(*none, ValuesOf({}), QStringLiteral("Pie"));
    EXPECT_EQ(none->IList()->IngredientType(), IList::kNotSet) << "no stored type";
}

TEST_F(OpenAnalysisStepsTest, WithNoFoodDatabaseOnlyTheLabellingStepsRun)
{
    DocumentClass doc;
    // The null database is the point of the test: the steps object must accept it and skip
    // whatever needs one.
    OpenAnalysisSteps steps(nullptr, doc,
                            ValuesOf({{QStringLiteral("IngredientType"), IList::kSimpleIngredient},
                                      {QStringLiteral("IlistName"), QStringLiteral("Pastry")}}),
                            QStringLiteral("Pie"), true);
    const CompositionRef a = Analysis(250.0f, 12.0f);
    steps.BeforeOverrides(a);
    steps.Finish(a);
    // Weight and protein come out as they went in, 250 and 12, so neither call changed the
    // figures; only the ingredient list was filled.
    EXPECT_FLOAT_EQ(a->Weight(), 250.0f);
    EXPECT_FLOAT_EQ(a->nutrient(kProtein), 12.0f);
    EXPECT_EQ(a->IList()->IngredientType(), IList::kSimpleIngredient);
    EXPECT_EQ(a->IList()->DeclarationName(), QStringLiteral("Pastry"));
    // A null composition must be accepted. There is nothing to compare, so the check is that the
    // call returns.
    steps.Finish(nullptr);
}

}  // namespace OpenAnalysisStepsTestCases
