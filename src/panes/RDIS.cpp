/*
 * Answers questions about reference values by passing them to the bound person pane, and takes
 * analysed amounts from the bound grid. The percentage methods join the two: Analysed fetches the
 * amount, the matching reference method fetches the target, and CalcFunctions::PercentOf divides
 * them. Nothing is cached, so each answer follows the current state of both sources. SetSources
 * may be called again to bind other sources.
 */
#include "panes/RDIS.h"

#include "grid/window/FooditemsArray.h"
#include "nutrition/CalcFunctions.h"
#include "panes/PersonInfo.h"

// The view does not own either object. Both are held in QPointers, which turn null when the object
// is destroyed, so the view then answers as if unbound. Passing null unbinds that side.
void RDIS::SetSources(FooditemsArray* grid, PersonInfo* person)
{
    mGrid = grid;
    mPerson = person;
}

FooditemsArray* RDIS::FoodItems() const { return mGrid.data(); }

PersonInfo* RDIS::Person() const { return mPerson.data(); }

namespace {
using CalcFunctions::kUnknown;
}  // namespace

// The document's totals: the empty basis, whatever the caller passed.
float RDIS::Analysed(int32_t nutid) const
{
    // True before a grid is bound and again after the bound grid is destroyed.
    if (mGrid.isNull())
        return kUnknown;
    return static_cast<float>(mGrid->NutrientValue(nutid, QString()));
}

// The basis parameter is unnamed because it is ignored, here and in the five methods below. An
// analysed 30 against a reference of 40 gives 75.
float RDIS::RDIPercent(int32_t nutid, const QString&)
{
    const float value = Analysed(nutid);
    return CalcFunctions::PercentOf(value, rdi(nutid));
}

float RDIS::EARPercent(int32_t nutid, const QString&)
{
    const float value = Analysed(nutid);
    return CalcFunctions::PercentOf(value, EAR(nutid));
}

float RDIS::AIPercent(int32_t nutid, const QString&)
{
    const float value = Analysed(nutid);
    return CalcFunctions::PercentOf(value, AI(nutid));
}

float RDIS::ULPercent(int32_t nutid, const QString&)
{
    const float value = Analysed(nutid);
    return CalcFunctions::PercentOf(value, ul(nutid));
}

float RDIS::SDTMinPercent(int32_t nutid, const QString&)
{
    const float value = Analysed(nutid);
    return CalcFunctions::PercentOf(value, SDTMin(nutid));
}

float RDIS::SDTMaxPercent(int32_t nutid, const QString&)
{
    const float value = Analysed(nutid);
    return CalcFunctions::PercentOf(value, SDTMax(nutid));
}

// From here on each question goes to the person pane. Without one, the yes-or-no methods for
// single nutrients answer false and the amounts read kUnknown, so callers need no null check of
// their own.
bool RDIS::IsSDTMin(int32_t nutid) { return mPerson ? mPerson->IsSDTMin(nutid) : false; }
float RDIS::SDTMin(int32_t nutid) { return mPerson ? mPerson->SDTMin(nutid) : kUnknown; }
bool RDIS::IsSDTMax(int32_t nutid) { return mPerson ? mPerson->IsSDTMax(nutid) : false; }
float RDIS::SDTMax(int32_t nutid) { return mPerson ? mPerson->SDTMax(nutid) : kUnknown; }
bool RDIS::IsEAR(int32_t nutid) { return mPerson ? mPerson->IsEAR(nutid) : false; }
float RDIS::EAR(int32_t nutid) { return mPerson ? mPerson->EAR(nutid) : kUnknown; }
bool RDIS::IsRDI(int32_t nutid) { return mPerson ? mPerson->IsRDI(nutid) : false; }
float RDIS::rdi(int32_t nutid) { return mPerson ? mPerson->rdi(nutid) : kUnknown; }
bool RDIS::IsAI(int32_t nutid) { return mPerson ? mPerson->IsAI(nutid) : false; }
float RDIS::AI(int32_t nutid) { return mPerson ? mPerson->AI(nutid) : kUnknown; }
bool RDIS::IsUL(int32_t nutid) { return mPerson ? mPerson->IsUL(nutid) : false; }
float RDIS::ul(int32_t nutid) { return mPerson ? mPerson->ul(nutid) : kUnknown; }
bool RDIS::IsDI(int32_t) const { return true; }
QString RDIS::PersonDetails() const { return mPerson ? mPerson->PersonDetails() : QString(); }
float RDIS::EERM() { return mPerson ? mPerson->EERM() : kUnknown; }
float RDIS::DEER() { return mPerson ? mPerson->DEER() : kUnknown; }
float RDIS::EER() { return mPerson ? mPerson->EER() : kUnknown; }
// Unlike the nutrient questions above, this one answers true without a person.
bool RDIS::IsEERM() { return mPerson ? mPerson->IsEERM() : true; }
// Also true without a person, so an unbound view reports values of every type although each single
// value reads unknown.
bool RDIS::HasValuesOfType(int32_t type) { return !mPerson || mPerson->HasValuesOfType(type); }
bool RDIS::HasValuesOfTypeFor(int32_t type, const std::function<bool(int32_t nutrient)>& counts)
{
    // The callback is handed on to the pane and is not called at all when no person is bound.
    return !mPerson || mPerson->HasValuesOfTypeFor(type, counts);
}
// False without a person, the opposite of the two methods above.
bool RDIS::IsPersonDescribed() { return mPerson && mPerson->IsPersonDescribed(); }
