/*
 * Runs the steps that follow the summing of rows, in a fixed order: MarkEmptyFood and
 * BeforeOverrides act on the sums, then Finish applies overrides, labelling and the list
 * transforms. The document's calculation values are taken once, at construction, so an object
 * serves one pass over one state of the document. The labelling values are instead read through
 * mValue when Finish runs.
 */
#include "docmodel/OpenAnalysisSteps.h"

#include "core/GlobalX.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/OpenDocument.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/IList.h"

namespace {

constexpr float kEmptyFoodWeight = 100.0f;

}  // namespace

OpenAnalysisSteps::OpenAnalysisSteps(DocCalcSource* source, DocumentClass& doc, NamedValue value,
                                     const QString& docName, bool withYield)
    : mCalculates(source != nullptr), mDoc(doc), mHeld(doc.Open().Held(false)), mValue(std::move(value)),
      mDocName(docName)
{
    // Without a source mCalc stays uninitialised, so mCalculates guards each use of it.
    if (source)
        mCalc.Init(*source);
    // An unknown yield in the held copy hides the yield from the steps; the document's own yield
    // is untouched.
    if (!withYield)
        mHeld.row.yieldValue = CalcFunctions::kUnknown;
}

void OpenAnalysisSteps::MarkEmptyFood(Composition& analysis, int16_t doctype)
{
    // Only an exact zero counts as empty; an unknown weight is negative and passes by unchanged.
    if (analysis.Weight() != 0.0f || doctype != 1)
        return;
    analysis.SetNutrients2Unknown(CalcFunctions::kUnknown);
    analysis.SetWeight(kEmptyFoodWeight);
}

void OpenAnalysisSteps::BeforeOverrides(const CompositionRef& analysis)
{
    if (!analysis || !mCalculates)
        return;
    int16_t error = DocCalc::kOK;
    mCalc.ApplyStepsBeforeOverrides(mHeld, analysis, error);
}

void OpenAnalysisSteps::Finish(const CompositionRef& analysis)
{
    if (!analysis)
        return;
    if (mCalculates)
        mCalc.ApplyOverridesAndMoisture(mHeld, analysis);
    // Labelling comes before the transforms because they work on the ingredient list that it fills
    // in.
    ApplyLabellingFields(*analysis, mValue, mDocName);
    ::IList& list = *analysis->IList();
    list.ApplyReconstitutedIngredientTransform();
    list.ApplyGroupingTransform(mDoc.IngredientGroups());
    list.ApplyAdditiveGroupingTransform();
    list.ApplySingleCompoundIngredientTransform();
}

void OpenAnalysisSteps::ApplyLabellingFields(Composition& analysis, const NamedValue& value, const QString& docName)
{
    DocCalc::DocumentRow held;
    held.name = docName;
    held.ingredientType = GlobalX::NullToLong(value(u"IngredientType"), IList::kNotSet);
    held.declarationGroup = GlobalX::NullToEmpty(value(u"DeclarationGroup"));
    // The document keeps the declaration name and additive code under these names.
    held.ilistName = GlobalX::NullToEmpty(value(u"IlistName"));
    // A statement of nothing but blanks becomes empty text here.
    held.ilistGE5 = GlobalX::NullToEmpty(value(u"IListSubIngredientStatement")).trimmed();
    held.ilistLT5 = GlobalX::NullToEmpty(value(u"IListSubIngredientStatementLT5")).trimmed();
    held.additiveClass = GlobalX::NullToEmpty(value(u"AdditiveClassName"));
    held.additiveCode = GlobalX::NullToEmpty(value(u"IlistAdditiveCodeNumber"));
    held.reconstitutionRatio = CalcFunctions::VarToSng(value(u"ReconstitutionRatio"));
    DocCalc::SetLabellingFields(held, analysis, DocCalc::Labelling::AsHeld);
}
