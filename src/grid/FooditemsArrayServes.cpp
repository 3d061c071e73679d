// Serves and yield of the document: the band under the grid that shows and
// changes them, and the figures the window works out from them.

#include "grid/FooditemsArray.h"

#include "controls/DocumentControl.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/DocumentDatabaseControl.h"
#include "docmodel/OpenDocument.h"
#include "grid/GridUndoRedo.h"
#include "grid/ServesYieldBand.h"
#include "nutrition/CalcFunctions.h"

// Hands the band its callbacks. Each one captures this and looks the document up when it is
// called, so the band follows whichever document the host holds at that moment, and the callbacks
// must not outlive this window.
void FooditemsArray::ConnectServesAndYield()
{
    ServesYieldBand::Host host;
    host.document = [this] { return BandDocument(); };
    host.weights = [this] { return BandWeights(); };
    host.quiet = [this] { return mSuppressCount != 0; };
    // The document is updated before the properties are announced. ForgetUnchanged is needed
    // because undo snapshots hold no serves or yield: without it, a step back to the stored rows
    // would mark the grid as having nothing to save.
    host.changed = [this](const QStringList& properties) {
        if (mDocHost && mDocHost->Doc())
            Update(mDocHost, true, true);
        for (const QString& name : properties)
            PropertyChanged(name);
        mDirty = true;
        UndoRedo().ForgetUnchanged();
        Refresh2(false, false);
    };
    // Marks the grid modified like the changed callback, but announces no property and refreshes
    // nothing.
    host.held = [this] {
        mDirty = true;
        UndoRedo().ForgetUnchanged();
    };
    host.database = [this]() -> QObject* {
        return mDocHost && mDocHost->Doc() ? dynamic_cast<QObject*>(mDocHost->DB()) : nullptr;
    };
    host.handle = [this](const char* routine, const std::function<void()>& body) { Handle(routine, body); };
    mBand->SetHost(std::move(host));
}

float FooditemsArray::TotalWeight() const
{
    const CompositionRef analysis = CalculatedAnalysis();
    return analysis ? analysis->NutrientVal(0, 100.0f, CalcFunctions::kQtyPer100g) : CalcFunctions::kUnknown;
}

ServesYield::Weights FooditemsArray::BandWeights() const
{
    // The first value says whether an analysis exists at all, since TotalWeight gives kUnknown
    // without one.
    return {CalculatedAnalysis() != nullptr, TotalWeight(), mWeightBeforeYield};
}

bool FooditemsArray::IsServes() { return !CalcFunctions::IsUnknown(NumServes()); }

float FooditemsArray::NumServes() { return ServesYield::NumServes(BandServes(), BandWeights()); }

float FooditemsArray::ServeWeight() { return ServesYield::ServeWeight(BandServes(), BandWeights()); }

float FooditemsArray::ServeVolume()
{
    // The host is read unguarded here, so it must be set. VolumeML 250 and VolumeG 200 give 1.25,
    // which turns a serve weight of 80 into 100.
    const float mlPerGram = CalcFunctions::DivideValues(CalcFunctions::VarToSng(mDocHost->DataProperty(u"VolumeML")),
                                                        CalcFunctions::VarToSng(mDocHost->DataProperty(u"VolumeG")));
    const float volume = CalcFunctions::MultiplyValues(ServeWeight(), mlPerGram);
    const CompositionRef analysis = CalculatedAnalysis();
    return analysis ? analysis->NutrientVal(0, volume, CalcFunctions::kQtyGrams) : CalcFunctions::kUnknown;
}

float FooditemsArray::ServesPerPack() const { return BandServes().perPack; }

float FooditemsArray::YieldWeight() { return ServesYield::YieldWeight(BandYield(), BandWeights()); }

float FooditemsArray::YieldPercent() { return ServesYield::YieldPercent(BandYield(), BandWeights()); }

OpenDocument* FooditemsArray::BandDocument() const
{
    // Points into the host's document, so fetch it anew for each use rather than keeping it.
    return mDocHost && mDocHost->Doc() ? &mDocHost->Doc()->Open() : nullptr;
}

OpenDocument::Serves FooditemsArray::BandServes() const
{
    const OpenDocument* open = BandDocument();
    // Without a document the default-constructed serves go into the calculations, so callers need
    // no null check.
    return open ? open->ServesValue() : OpenDocument::Serves();
}

OpenDocument::Yield FooditemsArray::BandYield() const
{
    const OpenDocument* open = BandDocument();
    return open ? open->YieldValue() : OpenDocument::Yield();
}
