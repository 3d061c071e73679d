#pragma once
// The steps the open document's analysis takes once its rows are summed:
// the document calculation's own steps over the open document's values
// (yield, calculation method, group mappings, then overrides and final
// moisture), so that the analysis shown is the one the document gives once
// saved; then the labelling fields the document keeps and the ingredient
// list's transforms. No widget: the window sums the rows and runs these
// between its signals.

#include "nutrition/Composition.h"
#include "nutrition/DocCalc.h"

#include <QString>
#include <QStringView>
#include <QVariant>

#include <cstdint>
#include <functional>

class DocCalcSource;
class DocumentClass;

class OpenAnalysisSteps
{
public:
    // A named value of the document ("IngredientType", "IlistName" ...).
    using NamedValue = std::function<QVariant(QStringView name)>;

    // source null: no food database, and the document calculation's steps
    // are left out. withYield false: the document shows no yield (only a
    // recipe's band does). docName names the document in a warning.
    OpenAnalysisSteps(DocCalcSource* source, DocumentClass& doc, NamedValue value, const QString& docName,
                      bool withYield);

    // A food (document type 1) whose rows weigh nothing is 100 g of unknown values.
    static void MarkEmptyFood(Composition& analysis, int16_t doctype);
    // Yield, calculation method and group mappings.
    void BeforeOverrides(const CompositionRef& analysis);
    // Overrides and final moisture, the labelling fields, the list's transforms.
    void Finish(const CompositionRef& analysis);
    // The labelling fields the document holds, read from its values, on the
    // analysis's ingredient list (the document calculation's rule, as held).
    static void ApplyLabellingFields(Composition& analysis, const NamedValue& value, const QString& docName);

private:
    DocCalc mCalc;
    bool mCalculates = false;
    DocumentClass& mDoc;
    DocCalc::HeldDocument mHeld;
    NamedValue mValue;
    QString mDocName;
};
