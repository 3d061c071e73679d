// The person's energy figures and the one pass that fills the reference
// values: what the pane reads of its entries, the two energy requirements,
// the measured-RMR method, the choice between the requirements by BMI, the
// folate switch and the caches.

#include "panes/PersonInfo.h"

#include "controls/DBCC.h"
#include "core/DebugMod.h"
#include "core/VariantConvert.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Nutrients.h"
#include "nutrition/ReferenceSource.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <cmath>
#include <limits>

namespace {

using CalcFunctions::kUnknown;

// The BMI of the reference weight, and the BMI above which a person is given
// the requirement of that weight instead of the entered one.
constexpr float kReferenceBMI = 22.0f;
constexpr float kOverweightBMI = 25.0f;
// A measured resting rate is this much above the basal rate.
constexpr float kRMRToBMR = 1.2f;
// "Folate, total DFE": shown by the database, it carries the folate
// reference values and total folate gets none.
constexpr int32_t kDietaryFolateEquivalents = 187;
// The reference values' activity factors are adults' (by occupation); below
// this age the requirement they give is a rough one.
constexpr float kAdultAge = 18.0f;

}  // namespace

std::shared_ptr<ReferenceSource> PersonInfo::Source() const
{
    return mDBCC ? mDBCC->ReferenceSource() : nullptr;
}

float PersonInfo::BMR() const { return BMRValue; }

bool PersonInfo::HasValuesOfType(int32_t type) const
{
    const std::shared_ptr<ReferenceSource> source = Source();
    return !source || !source->IsLoaded() || source->HasValuesOfType(type);
}

bool PersonInfo::HasValuesOfTypeFor(int32_t type, const std::function<bool(int32_t nutrient)>& counts) const
{
    const std::shared_ptr<ReferenceSource> source = Source();
    return !source || !source->IsLoaded() || source->HasValuesOfType(type, counts);
}

bool PersonInfo::IsPersonDescribed() const
{
    const float age = PersonAge();
    const QString sex = mUi.Sex->currentText();
    return !CalcFunctions::IsUnknown(age) && age >= ReferenceSource::kLowestAge && age <= ReferenceSource::kHighestAge &&
           (sex.compare(QLatin1String("Male"), Qt::CaseInsensitive) == 0 ||
            sex.compare(QLatin1String("Female"), Qt::CaseInsensitive) == 0);
}

float PersonInfo::PAL() const { return PALValue; }

float PersonInfo::BMI() const
{
    double weight = 0.0;
    double height = 0.0;
    if (!VariantConvert::ParseNumber(EntryText(mUi.Weight), weight) ||
        !VariantConvert::ParseNumber(EntryText(mUi.PHeight), height))
        return kUnknown;
    const double metres = height / 100.0;
    const double bmi = weight / (metres * metres);
    if (!std::isfinite(bmi) || std::fabs(bmi) > std::numeric_limits<float>::max())
        return kUnknown;
    return static_cast<float>(bmi);
}

PersonInfo::PersonEntries PersonInfo::ReadEntries() const
{
    PersonEntries person;
    person.age = PersonAge();
    person.gender = mUi.Sex->currentText();
    person.weight = CalcFunctions::ParseCodedValue(EntryText(mUi.Weight));
    person.height = CalcFunctions::ParseCodedValue(EntryText(mUi.PHeight));
    person.trimester = TrimesterOf(mUi.Pregnancy->currentText());
    // A grey check box is no lactation.
    person.lactating = mUi.IsLactating->checkState() == Qt::Checked;
    person.activity = mUi.EENAme->currentText();
    person.measuredRMR = IsMeasuredRMRMethod();
    person.rmr = MeasuredRMR();
    return person;
}

void PersonInfo::ComputeReferenceValues()
{
    DebugMod::Proc trace(18201001);
    mReferencesStale = false;
    for (std::shared_ptr<KeyedValues>* cache :
         {&EARCache, &RDICache, &AICache, &ULCache, &SDTMinCache, &SDTMaxCache, &DICache}) {
        if (*cache)
            (*cache)->RemoveAll();
        else
            *cache = std::make_shared<KeyedValues>();
    }
    EERMValue = kUnknown;
    DEERValue = kUnknown;
    EERValue = kUnknown;
    EERIsEERM = true;
    AdultFactorsForChild = false;
    const std::shared_ptr<ReferenceSource> source = Source();
    if (!source) {
        // Without reference values there is no BMR or PAL either: figures
        // kept from before would belong to another database or person.
        BMRValue = kUnknown;
        PALValue = kUnknown;
        EnergyMessage.clear();
        return;
    }
    const PersonEntries person = ReadEntries();
    ComputeEnergy(*source, person);
    ChooseEnergyRequirement(person);
    SetFolateSwitch(*source);
    FillCaches(*source, person);
}

void PersonInfo::ComputeEnergy(const ReferenceSource& source, const PersonEntries& person)
{
    // The requirement at the reference weight first, so that the BMR, PAL
    // and message left at the end belong to the entered weight.
    source.EnergyValues(person.age, person.gender, WeightForBMI(person.height, kReferenceBMI), person.trimester,
                        person.lactating, person.activity, BMRValue, DEERValue, PALValue, EnergyMessage);
    source.EnergyValues(person.age, person.gender, person.weight, person.trimester, person.lactating,
                        person.activity, BMRValue, EERMValue, PALValue, EnergyMessage);
    if (person.measuredRMR) {
        DEERValue = kUnknown;
        BMRValue = CalcFunctions::DivideValues(person.rmr, kRMRToBMR);
        EERMValue = CalcFunctions::MultiplyValues(BMRValue, PALValue);
    }
    // A factor typed as a number is the user's own choice, not the adults'.
    const bool listedFactor = !person.activity.isEmpty() &&
                              mUi.EENAme->findText(person.activity, Qt::MatchFixedString) >= 0;
    AdultFactorsForChild = listedFactor && !CalcFunctions::IsUnknown(PALValue) &&
                           !CalcFunctions::IsUnknown(person.age) && person.age < kAdultAge;
}

void PersonInfo::ChooseEnergyRequirement(const PersonEntries& person)
{
    // A measured resting rate is the person's own at the weight entered:
    // the requirement from it holds whatever the BMI, and there is no
    // requirement at another weight to put in its place.
    const float bmi = BMI();
    if (!person.measuredRMR && !CalcFunctions::IsUnknown(bmi) && bmi > kOverweightBMI) {
        EERValue = DEERValue;
        EERIsEERM = false;
    } else {
        EERValue = EERMValue;
        EERIsEERM = true;
    }
}

void PersonInfo::SetFolateSwitch(ReferenceSource& source) const
{
    const std::shared_ptr<Nutrients> catalogue = mDBCC ? mDBCC->Nutrients() : nullptr;
    if (!catalogue) {
        source.SetUseTotalFolateAsNRV(false);
        return;
    }
    // A catalogue without the entry does not show it.
    const bool shown = catalogue->exists2(kDietaryFolateEquivalents) &&
                       catalogue->Item2(kDietaryFolateEquivalents)->IsEnabledForDB;
    source.SetUseTotalFolateAsNRV(!shown);
}

void PersonInfo::FillCaches(const ReferenceSource& source, const PersonEntries& person)
{
    const std::pair<int32_t, std::shared_ptr<KeyedValues>*> kinds[] = {
        {NRVType::RDI, &RDICache}, {NRVType::EAR, &EARCache},       {NRVType::AI, &AICache},
        {NRVType::UL, &ULCache},   {NRVType::SDTMin, &SDTMinCache}, {NRVType::SDTMax, &SDTMaxCache}};
    for (const auto& [kind, cache] : kinds)
        source.GetNRVs(kind, *cache, person.age, person.gender, person.weight, person.trimester, person.lactating,
                       person.activity);
    source.GetDIs(DICache, person.age, person.gender, person.weight, person.trimester, person.lactating,
                  person.activity);
}
