/*
 * Answers a graph's questions by asking the document window at each call, so nothing is cached and
 * a repeated plot reads the values of that moment. The window is held weakly and tested before it
 * is read, since it may be destroyed between two plots. The catalogue comes from the window
 * itself, the energy nutrient from the database behind its DBCC. Percentages and the tests for a
 * reference go to the object that keeps them, chosen by GraphReference.
 */
#include "reports/KVGraphSource.h"

#include "controls/DBCC.h"
#include "data/DBClass.h"
#include "documents/KalorvaneCC1.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Nutrients.h"
#include "panes/AnalysesClass.h"
#include "panes/RDIS.h"
#include "panes/maxgoals.h"
#include "panes/mingoals.h"

KVGraphDocSource::KVGraphDocSource(KalorvaneCC1* window) : mWindow(window) {}

KalorvaneCC1* KVGraphDocSource::Window() const { return mWindow.data(); }

std::vector<NutrientRef> KVGraphDocSource::Catalogue()
{
    std::vector<NutrientRef> entries;
    const std::shared_ptr<Nutrients> catalogue = mWindow ? mWindow->GetNutrients() : nullptr;
    if (!catalogue)
        return entries;
    const int16_t count = catalogue->Count();
    entries.reserve(static_cast<size_t>(count));
    // Entries are passed on unfiltered and in index order; the plotting code leaves out null and
    // disabled ones.
    for (int16_t i = 0; i < count; ++i)
        entries.push_back(catalogue->items(i));
    return entries;
}

NutrientRef KVGraphDocSource::DefaultEnergy()
{
    // Each link may be null, and the chain then ends in a null result, for which a graph draws no
    // energy point.
    DBCC* dbcc = mWindow ? mWindow->GetDBCC() : nullptr;
    const std::shared_ptr<DBClass> db = dbcc ? dbcc->DBClass() : nullptr;
    const std::shared_ptr<Nutrients> catalogue = db ? db->Nutrients() : nullptr;
    return catalogue ? catalogue->DefaultEnergyForDB() : nullptr;
}

float KVGraphDocSource::NutrientValue(int32_t id)
{
    if (!mWindow)
        return CalcFunctions::kUnknown;
    return mWindow->GetAnalyses()->NutrientValue(id, QString());
}

float KVGraphDocSource::ReferencePercent(GraphReference reference, int32_t id)
{
    if (!mWindow)
        return CalcFunctions::kUnknown;
    RDIS& rdis = *mWindow->RDIS();
    switch (reference) {
    case GraphReference::RDI:
        return rdis.RDIPercent(id);
    case GraphReference::EAR:
        return rdis.EARPercent(id);
    case GraphReference::AI:
        return rdis.AIPercent(id);
    case GraphReference::UL:
        return rdis.ULPercent(id);
    case GraphReference::SDTMin:
        return rdis.SDTMinPercent(id);
    case GraphReference::SDTMax:
        return rdis.SDTMaxPercent(id);
    case GraphReference::MinGoal:
        return mWindow->mingoals()->MinGoalPercent(id);
    case GraphReference::MaxGoal:
        return mWindow->maxgoals()->MaxGoalPercent(id);
    }
    return CalcFunctions::kUnknown;
}

// Mirrors ReferencePercent case for case, so a new enumerator needs a case in both. Without one
// here, its nutrients would be skipped as having no reference.
bool KVGraphDocSource::HasReference(GraphReference reference, int32_t id)
{
    if (!mWindow)
        return false;
    RDIS& rdis = *mWindow->RDIS();
    switch (reference) {
    case GraphReference::RDI:
        return rdis.IsRDI(id);
    case GraphReference::EAR:
        return rdis.IsEAR(id);
    case GraphReference::AI:
        return rdis.IsAI(id);
    case GraphReference::UL:
        return rdis.IsUL(id);
    case GraphReference::SDTMin:
        return rdis.IsSDTMin(id);
    case GraphReference::SDTMax:
        return rdis.IsSDTMax(id);
    case GraphReference::MinGoal:
        return mWindow->mingoals()->IsMinGoal(id);
    case GraphReference::MaxGoal:
        return mWindow->maxgoals()->IsMaxGoal(id);
    }
    return false;
}

bool KVGraphDocSource::IsEERM() { return mWindow && mWindow->RDIS()->IsEERM(); }

float KVGraphDocSource::EERM() { return mWindow ? mWindow->RDIS()->EERM() : CalcFunctions::kUnknown; }

float KVGraphDocSource::DEER() { return mWindow ? mWindow->RDIS()->DEER() : CalcFunctions::kUnknown; }

// Returns -1 rather than the unknown value, because a goal below 0 is what PlotGoals skips.
float KVGraphDocSource::MinGoal(int32_t id) { return mWindow ? mWindow->mingoals()->MinGoal(id) : -1.0f; }

float KVGraphDocSource::MaxGoal(int32_t id) { return mWindow ? mWindow->maxgoals()->MaxGoal(id) : -1.0f; }
