#pragma once
// The figures of a document's serves, yield and scaling: ServesYield, what
// the serves and the yield come to; FoodItemsScaling, the numbers of the
// Edit menu's scaling commands.
//
// What the serves and the yield of a document come to: the number of serves
// and the weight of one serve whichever of the two was typed, the final
// weight and the yield as a percentage whichever was typed, and the question
// a value out of the ordinary raises before it is taken. No widget: the
// serves and yield band and the food-items window ask it with the open
// document's values and the recipe's weights.

#include "docmodel/OpenDocument.h"

#include <QString>

namespace ServesYield {

// The band's three boxes, which each check a value of their own.
enum class Box { Serves, ServesPerPack, Yield };

// The recipe's weights the figures and checks rest on; unknown where the
// recipe has no analysis yet.
struct Weights {
    // The recipe has an analysis: without one a serve's weight gives no number of serves.
    bool analysed = false;
    // The weight the analysis gives, after the yield.
    float total = CalcFunctions::kUnknown;
    // The weight of the ingredients before the yield.
    float beforeYield = CalcFunctions::kUnknown;
};

float NumServes(const OpenDocument::Serves& serves, const Weights& weights);
float ServeWeight(const OpenDocument::Serves& serves, const Weights& weights);
float YieldWeight(const OpenDocument::Yield& yield, const Weights& weights);
float YieldPercent(const OpenDocument::Yield& yield, const Weights& weights);

// The weight the analysis gives, after the yield; unknown without one.
float TotalWeight(const CompositionRef& analysis);

// The serves and yield of one document as its window reports them: the
// open document's values (a new document's while none is open) read with
// the recipe's weights, the total weight from its analysis.
class DocumentFigures
{
public:
    // beforeYield: the weight of the ingredients the last summing of the rows gave.
    DocumentFigures(const OpenDocument* open, CompositionRef analysis, float beforeYield);

    const Weights& RecipeWeights() const { return mWeights; }
    const OpenDocument::Serves& Serves() const { return mServes; }
    const OpenDocument::Yield& Yield() const { return mYield; }
    float NumServes() const { return ServesYield::NumServes(mServes, mWeights); }
    float ServeWeight() const { return ServesYield::ServeWeight(mServes, mWeights); }
    float YieldWeight() const { return ServesYield::YieldWeight(mYield, mWeights); }
    float YieldPercent() const { return ServesYield::YieldPercent(mYield, mWeights); }
    // What the analysis gives for one serve's volume in millilitres, at
    // the document's millilitres per gram; unknown without an analysis.
    float ServeVolume(float mlPerGram) const;

private:
    OpenDocument::Serves mServes;
    OpenDocument::Yield mYield;
    CompositionRef mAnalysis;
    Weights mWeights;
};

// The yield given as a percentage shown in the other form: unchanged when
// the yield is now a percentage, otherwise the final weight it leaves.
float YieldInForm(float percent, bool isPercent, const Weights& weights);

// The question the text typed into a box raises, read with the meaning the
// serves and yield have now; empty when the value makes sense (or is not a
// number at all, which the key filter and the calculation deal with).
QString Doubt(Box box, const QString& text, const OpenDocument::Serves& serves, const OpenDocument::Yield& yield,
              const Weights& weights);

}  // namespace ServesYield

// The numbers of the Edit menu's scaling commands, with no window: what
// Multiply By and Divide By multiply the selected quantities by (the rows'
// model scales them) and name their undo step, and what Scale To makes of
// the serves and the final weight for a new number of serves. The window
// asks for the number, takes the undo step and shows the band's new texts.
class FoodItemsScaling
{
public:
    // The multiplier of Multiply By factor, or of Divide By factor with divide.
    static float Multiplier(float factor, bool divide);
    // The undo step's caption: "Multiply By 3", "Divide By 2.5".
    static QString UndoCaption(float factor, bool divide);

    // The factor from the serves there are to those wanted; unknown when either is.
    static float ServesFactor(float current, float wanted);
    // The band's text of a number of serves.
    static QString ServesText(float serves);
    // The band's final weight as typed, scaled by factor, to three decimals;
    // "?" for a weight not known.
    static QString ScaledYieldText(const QString& yieldText, float factor);
};
