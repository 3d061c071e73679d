// Serves and yield of the document: the band under the grid that shows and
// changes them, and the figures the window works out from them.

#include "grid/window/FooditemsArray.h"

#include "controls/DocumentControl.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/DocumentDatabaseControl.h"
#include "docmodel/OpenDocument.h"
#include "grid/rows/GridUndoRedo.h"
#include "grid/window/ServesYieldBand.h"
#include "nutrition/CalcFunctions.h"

void FooditemsArray::ConnectServesAndYield()
{
    // The band keeps these functions and calls them later, so each reads the window's state at
    // that moment, not as it was on connecting.
    ServesYieldBand::Host host;
    host.document = [this] { return BandDocument(); };
    host.weights = [this] { return BandWeights(); };
    // A count, not a flag, lets ScopedCount blocks nest: the band is quiet until the outermost one
    // has ended.
    host.quiet = [this] { return mSuppressCount != 0; };
    host.changed = [this](const QStringList& properties) {
        if (mDocHost && mDocHost->Doc())
            Update(mDocHost, true, true);
        for (const QString& name : properties)
            PropertyChanged(name);
        mDirty = true;
        UndoRedo().ForgetUnchanged();
        // Serves and yield leave the rows' foods alone, so compositions are kept, and a pass is
        // only scheduled, if background recalculation is on.
        Refresh2(false, false);
    };
    // Unlike changed, this marks the document dirty without notifying properties or asking for a
    // recalculation.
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

ServesYield::DocumentFigures FooditemsArray::Figures() const
{
    // The document and analysis are read at each call, but the weight dates from the last pass
    // that got through its totals, so it can lag behind an edit.
    return {BandDocument(), CalculatedAnalysis(), mWeightBeforeYield};
}

ServesYield::Weights FooditemsArray::BandWeights() const { return Figures().RecipeWeights(); }

bool FooditemsArray::IsServes() { return !CalcFunctions::IsUnknown(NumServes()); }

float FooditemsArray::NumServes() { return Figures().NumServes(); }

float FooditemsArray::ServeWeight() { return Figures().ServeWeight(); }

float FooditemsArray::ServeVolume()
{
    // The density as millilitres per gram: a VolumeML of 250 with a VolumeG of 200 gives 1.25.
    const float mlPerGram = CalcFunctions::DivideValues(CalcFunctions::VarToSng(mDocHost->DataProperty(u"VolumeML")),
                                                        CalcFunctions::VarToSng(mDocHost->DataProperty(u"VolumeG")));
    return Figures().ServeVolume(mlPerGram);
}

float FooditemsArray::ServesPerPack() const { return Figures().Serves().perPack; }

float FooditemsArray::YieldWeight() { return Figures().YieldWeight(); }

float FooditemsArray::YieldPercent() { return Figures().YieldPercent(); }

OpenDocument* FooditemsArray::BandDocument() const
{
    // The pointer leads into the document, which keeps ownership, so it should be asked for anew
    // and not stored.
    return mDocHost && mDocHost->Doc() ? &mDocHost->Doc()->Open() : nullptr;
}
