// Which nutrients of a catalogue a data-source file covers.

#include "data/kvsdrv.h"

#include "core/DebugMod.h"
#include "core/ProgressMod.h"
#include "core/WER.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "nutrition/NutList.h"
#include "nutrition/Nutrients.h"

#include <cmath>

namespace {

// The counters form a plain array indexed by nutrient id, 0 to 2000, which makes 2001 elements.
// Ids outside that range are not counted and cannot be listed as available.
constexpr int32_t kLastCountedId = 2000;

void CountKnown(std::vector<int32_t>& counts, int32_t id, float value)
{
    // The range test guards the index. A value counts when it lies above the unknown marker; a NaN
    // fails that comparison and is left out.
    if (id >= 0 && id <= kLastCountedId && value > CalcFunctions::kUnknown)
        ++counts[size_t(id)];
}

// Reads two layouts of stored values. A plain array of singles is indexed by nutrient id; a pair
// of arrays holds ids and their values side by side, so ids {5, 9} with values {1.2, 3} count one
// food for 5 and one for 9. Any other shape counts nothing.
void CountStored(std::vector<int32_t>& counts, const TaggedValue& v)
{
    if (const TaggedValue::Singles* values = v.SingleArray()) {
        for (size_t id = 0; id < values->size(); ++id)
            CountKnown(counts, static_cast<int32_t>(id), (*values)[id]);
        return;
    }
    const TaggedValue::Items* items = v.ItemArray();
    if (items == nullptr || items->size() != 2)
        return;
    const TaggedValue::Ints* ids = (*items)[0].IntArray();
    const TaggedValue::Singles* values = (*items)[1].SingleArray();
    if (ids == nullptr || values == nullptr)
        return;
    for (size_t k = 0; k < ids->size() && k < values->size(); ++k)
        CountKnown(counts, (*ids)[k], (*values)[k]);
}

}  // namespace

void kvsdrv::CountNutrientValues(const Nutrients& nutrients)
{
    DebugMod::Proc trace(7124001);
    // A filled array marks the count as done, so a later call returns the first result even when
    // it passes another catalogue.
    if (!mNutrientCounts.empty())
        return;
    mNutrientCounts.assign(kLastCountedId + 1, 0);
    EnsureLoaded();
    const int32_t count = Count();
    mHiddenCount = 0;
    if (count <= 0)
        return;
    // The calculated entries come from the program's current catalogue when
    // it is a whole one, else from the one asked about.
    const auto* current = dynamic_cast<const Nutrients*>(CurrentNutrients().get());
    const Nutrients& catalogue = current != nullptr ? *current : nutrients;
    std::vector<int32_t> calculated;
    for (int16_t k = 0; k < catalogue.Count(); ++k) {
        const NutrientRef& entry = catalogue.items(k);
        // Calculated nutrients are worked out per food by NutValAt instead of being read from the
        // record, so their ids are gathered once before the food loop.
        if (entry->CanBeEnabled && entry->IsCalculated)
            calculated.push_back(entry->ID);
    }
    ProgressMod::ShowProgress(count, QStringLiteral("Counting the values of each nutrient..."));
    // Every food counts; hidden ones only towards the divisor.
    for (int32_t i = 0; i < count; ++i) {
        // A hidden food adds to no nutrient's counter. AvailableNutrients subtracts the hidden
        // ones from its divisor.
        if (m.foodFlags[size_t(i)].IsHidden()) {
            ++mHiddenCount;
        } else {
            // Versions store nutrients differently: 7 through a composition built per food, 6 as a
            // tagged value, and earlier ones as 70 fixed slots whose index is the nutrient id.
            if (IsFileVersion7()) {
                const Composition::ValueArray& values = LoadComposition7(i).Nutrients();
                for (int32_t id = 0; id < Composition::kStoredCount; ++id)
                    CountKnown(mNutrientCounts, id, values[size_t(id)]);
            } else if (!IsFileBeforeVersion6()) {
                CountStored(mNutrientCounts, m.RecordV6(i).Nutrients);
            } else {
                const auto& values = m.recsV5[size_t(i)].Nutrients;
                for (int32_t id = 0; id < 70; ++id)
                    CountKnown(mNutrientCounts, id, values[size_t(id)]);
            }
            for (int32_t id : calculated)
                CountKnown(mNutrientCounts, id, NutValAt(nullptr, i, id));
        }
        // Hidden foods step the bar too, since its length was set to the full food count.
        ProgressMod::StepProgress(-1);
    }
    ProgressMod::HideProgress();
}

NutList kvsdrv::AvailableNutrients(const Nutrients& nutrients, DataSources* /*sources*/, int16_t threshold)
{
    DebugMod::Proc trace(7124002);
    CountNutrientValues(nutrients);
    NutList list;
    // With 5 visible foods and a threshold of 50, 2.5 rounds to 2 foods required. Threshold 0 asks
    // for one food with a known value.
    const int32_t counted = Count() - mHiddenCount;
    // Rounded to the nearest whole number, halves to even.
    const double required = threshold == 0 ? 1.0 : std::nearbyint(threshold / 100.0 * counted);
    for (int16_t k = 0; k < nutrients.Count(); ++k) {
        const NutrientRef& entry = nutrients.items(k);
        if (!entry->CanBeEnabled || entry->ID < 0 || entry->ID > kLastCountedId)
            continue;
        // The requirement can round down to 0, as with threshold 1 and 10 foods, or with no foods
        // at all and a threshold other than 0. Each enabled entry in range is then listed.
        if (mNutrientCounts[size_t(entry->ID)] >= required)
            list.Add(entry->ID);
    }
    return list;
}

bool kvsdrv::IsNutrientAvailable(int32_t nutId, int16_t threshold)
{
    DebugMod::Proc trace(7124003);
    WER::FatalError(QStringLiteral("KVS82737"), true);
    // Threshold 0 accepts any nutrient before the counters are looked at, even in a file without
    // foods.
    if (threshold == 0)
        return true;
    if (Count() <= 0)
        return false;
    // Before AvailableNutrients has counted, no food counts.
    const bool counted = !mNutrientCounts.empty() && nutId >= 0 && nutId <= kLastCountedId;
    const int32_t known = counted ? mNutrientCounts[size_t(nutId)] : 0;
    if (known == 0)
        return false;
    // -99 is a special threshold: one food with a known value is enough.
    if (threshold == -99)
        return true;
    // The divisor is the full count, hidden foods included, and nothing is rounded: 4 known of 10
    // foods gives 40, which meets a threshold of 40 but not 41.
    return double(known) / Count() * 100.0 >= threshold;
}

// ---- The header's list of nutrient ids ---------------------------------------------

const QVector<int32_t>& kvsdrv::GetNutrients()
{
    if (!mNutrientIdListParsed)
        ParseNutrientIdList();
    return mNutrientIdList;
}

void kvsdrv::ParseNutrientIdList()
{
    DebugMod::Proc trace(7124004);
    mNutrientIdList.clear();
    // Set ahead of the early return, so an empty list also counts as parsed and is not read again.
    mNutrientIdListParsed = true;
    const QString& text = m.header.NutrientList;
    if (text.isEmpty())
        return;
    const QStringList parts = text.split(QLatin1Char(';'));
    mNutrientIdList.reserve(parts.size());
    for (const QString& part : parts) {
        bool ok = false;
        const int32_t id = part.trimmed().toInt(&ok);
        if (!ok) {
            // Ids read before the bad part are dropped, so no partial list remains. An empty part
            // is bad too: "5;7;" ends in one.
            mNutrientIdList.clear();
            RaiseReadError(QStringLiteral("file is damaged (its list of nutrients holds a part that is no nutrient id)."));
        }
        mNutrientIdList.append(id);
    }
}

// Writes the ids back in the form ParseNutrientIdList reads, {5, 7} as "5;7". The header text is
// replaced by whatever the list holds, so the list must have been parsed or filled first.
void kvsdrv::StoreNutrientIdList()
{
    DebugMod::Proc trace(7124005);
    QStringList parts;
    parts.reserve(mNutrientIdList.size());
    for (int32_t id : mNutrientIdList)
        parts.append(QString::number(id));
    m.header.NutrientList = parts.join(QLatin1Char(';'));
}
