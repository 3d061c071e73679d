// Nutrient values of data-source foods, and the two forms of a value vector.

#include "data/kvsdrv.h"

#include "core/DebugMod.h"
#include "core/WER.h"
#include "data/DataSources.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "nutrition/NutrientCatalogue.h"
#include "nutrition/NutrientIds.h"

namespace {

using CalcFunctions::kUnknown;
constexpr int32_t kVectorUpper = 300;  // an unpacked vector holds ids 0 to 300
constexpr int32_t kDryWeight = 1045;
using NutrientIds::kAlcohol;
using NutrientIds::kWater;
// Files of versions 4 and 5 hold ids 0 to 150, of which only 0 to 69 are
// used.
constexpr int32_t kFirstUnusedV5 = 70;

// The ids and values of a packed vector; null when v is not packed as two
// arrays of equal length.
bool PackedArrays(const TaggedValue& v, const TaggedValue::Ints*& ids, const TaggedValue::Singles*& values)
{
    // On this early failure ids and values are not written, so callers set them to null
    // beforehand.
    const TaggedValue::Items* items = v.ItemArray();
    if (items == nullptr || items->size() != 2)
        return false;
    ids = (*items)[0].IntArray();
    values = (*items)[1].SingleArray();
    return ids != nullptr && values != nullptr && ids->size() == values->size();
}

TaggedValue PackedFrom(const TaggedValue::Ints& ids, const TaggedValue::Singles& values)
{
    // A vector without known values becomes an empty value, not a pair of empty arrays. IsPacked
    // accepts it, and both unpacking methods read it as all unknown.
    if (ids.empty())
        return TaggedValue();
    return TaggedValue::FromItems({TaggedValue::FromInts(ids), TaggedValue::FromSingles(values)});
}

QString FoodProblem(int32_t position, const QString& what)
{
    return QStringLiteral("food %1 %2").arg(position).arg(what);
}

}  // namespace

void kvsdrv::PreLoad()
{
    DebugMod::Proc trace(7120001);
    EnsureLoaded();
}

bool kvsdrv::IsPacked(const TaggedValue& v)
{
    // An empty value counts as packed, since PackedFrom gives one when no nutrient is known.
    return v.IsEmpty() || v.type == (VarType::Array | VarType::Variant);
}

bool kvsdrv::IsUnpacked(const TaggedValue& v)
{
    return v.type == (VarType::Array | VarType::Single);
}

void kvsdrv::PackValues(TaggedValue& v)
{
    WER::Assert(!v.IsEmpty(), QStringLiteral("KVSS238273"));
    WER::Assert(IsUnpacked(v), QStringLiteral("KVSS2383273"));
    const TaggedValue::Singles& stored = *v.SingleArray();
    TaggedValue::Ints ids;
    TaggedValue::Singles values;
    ids.reserve(kVectorUpper + 1);
    values.reserve(kVectorUpper + 1);
    // Element 0 holds the id lowerBound, so end is the id after the last one stored, capped at
    // kStoredIds. With a lower bound of 1 and 10 elements the ids run from 1 to 10, and end is 11
    // unless kStoredIds is lower. Values of ids from kStoredIds upward are not carried into the
    // packed form.
    const int32_t end = std::min<int32_t>(kStoredIds, static_cast<int32_t>(stored.size()) + v.lowerBound);
    for (int32_t id = std::max(0, v.lowerBound); id < end; ++id) {
        const float value = stored[size_t(id - v.lowerBound)];
        if (value != kUnknown) {
            ids.push_back(static_cast<int16_t>(id));
            values.push_back(value);
        }
    }
    // stored refers to the array inside v, so v may be replaced only after the loop has read it.
    v = PackedFrom(ids, values);
}

void kvsdrv::UnpackValues(TaggedValue& v)
{
    TaggedValue::Singles vector(kVectorUpper + 1, 0.0f);
    // Ids that the packed form leaves out must read as unknown, not as the zero the vector was
    // created with.
    CalcFunctions::SetAllUnknown(CalcFunctions::Values(vector.data(), vector.size()));
    if (!v.IsEmpty()) {
        WER::Assert(IsPacked(v), QStringLiteral("KVS93893848"));
        const TaggedValue::Ints* ids = nullptr;
        const TaggedValue::Singles* values = nullptr;
        WER::Assert(PackedArrays(v, ids, values), QStringLiteral("KVS8238273"));
        for (size_t k = 0; k < ids->size(); ++k) {
            const int16_t id = (*ids)[k];
            // The loader refuses such files; nothing here ends the program.
            WER::Assert(id >= 0 && id < kStoredIds, QStringLiteral("KVS883827"));
            // The id is the index, so the order of the pairs does not matter; if an id occurs
            // twice, the later value stays.
            vector[size_t(id)] = (*values)[k];
        }
    }
    // ids and values point into the old contents of v, so the assignment has to come last.
    v = TaggedValue::FromSingles(vector);
}

void kvsdrv::PackComposition(const Composition& c, TaggedValue& v)
{
    const Composition::ValueArray& stored = c.Nutrients();
    TaggedValue::Ints ids;
    TaggedValue::Singles values;
    for (int32_t id = 0; id < kStoredIds; ++id) {
        // Unknown values are left out and known zeros are kept, so unpacking can tell the two
        // apart.
        if (!CalcFunctions::IsUnknown(stored[size_t(id)])) {
            ids.push_back(static_cast<int16_t>(id));
            values.push_back(stored[size_t(id)]);
        }
    }
    v = PackedFrom(ids, values);
}

void kvsdrv::UnpackToComposition(const TaggedValue& v, std::shared_ptr<Composition>& c)
{
    // A composition passed in is reused and changed in place, so whoever else shares the pointer
    // sees the new values.
    if (!c) {
        c = Composition::New();
        c->Init();
    }
    // This has to precede the return for an empty v; otherwise a reused composition would keep the
    // nutrients of its previous contents.
    c->SetNutrients2Unknown(kUnknown);
    if (v.IsEmpty())
        return;
    const TaggedValue::Ints* ids = nullptr;
    const TaggedValue::Singles* values = nullptr;
    WER::Assert(PackedArrays(v, ids, values), QStringLiteral("KVS8238273"));
    // Ids outside the stored range are skipped here, whereas UnpackValues asserts on them.
    for (size_t k = 0; k < ids->size(); ++k)
        if ((*ids)[k] >= 0 && (*ids)[k] < kStoredIds)
            c->SetNutrient((*ids)[k], (*values)[k]);
}

std::vector<float> kvsdrv::CorrectedOldVector(const TaggedValue::Singles& stored, int32_t sourceId)
{
    std::vector<float> vector(kVectorUpper + 1, kUnknown);
    // The last index copied: -1 for an empty array, which then copies nothing, and at most 300 for
    // a longer one. Ids beyond it stay unknown.
    const int32_t last = std::min<int32_t>(kVectorUpper, static_cast<int32_t>(stored.size()) - 1);
    std::copy_n(stored.begin(), std::max(last + 1, 0), vector.begin());
    // Vectors that reach id 300 are taken as they are. A shorter one loses some ids: with last at
    // 150 and a source other than 10, ids 71 to 150 and then 70 become unknown, while source 10
    // loses only 70. With last at 220 only 70 is cleared, and with last at 250 only 250.
    if (last < kVectorUpper) {
        if (last < 200 && sourceId != 10)
            std::fill(vector.begin() + 71, vector.begin() + std::max(last + 1, 71), kUnknown);
        if (last < 250 && last >= 70)
            vector[70] = kUnknown;
        if (last == 250)
            vector[250] = kUnknown;
    }
    return vector;
}

QString kvsdrv::ValuesProblem(int32_t position) const
{
    // Stays empty when the values can be read, which ValuesUsable takes as its test. Files before
    // version 6 are not examined and so give no problem.
    QString problem;
    if (IsFileVersion7()) {
        // Method 1 is a problem in version 7 only; for a version-6 record NutValAt follows maptoid
        // instead. The range loop stops at the first bad id, and a ValueStart of -1 means there is
        // no range to check.
        const FoodRecordV7& rec = m.recsV7[size_t(position)];
        if (rec.CalcMethod == 1)
            problem = FoodProblem(position, QStringLiteral("takes its values from another food, which this version cannot hold."));
        else if (rec.CalcMethod < 0 || rec.CalcMethod > 3)
            problem = FoodProblem(position, QStringLiteral("has an unknown calculation method %1.").arg(rec.CalcMethod));
        else if (rec.ValueStart != -1)
            for (int32_t k = rec.ValueStart; k < rec.ValueStart + rec.ValueCount && problem.isEmpty(); ++k)
                if (m.PoolId(k) < 0 || m.PoolId(k) >= kStoredIds)
                    problem = FoodProblem(position, QStringLiteral("has a value of the nutrient id %1.").arg(m.PoolId(k)));
    } else if (!IsFileBeforeVersion6()) {
        // Stored values matter for method 0 alone, so a record of methods 1 to 3, or one with
        // empty Nutrients, passes without a look at its arrays.
        const FoodRecordV6& rec = m.RecordV6(position);
        const TaggedValue::Ints* ids = nullptr;
        const TaggedValue::Singles* values = nullptr;
        if (rec.CalcMethod < 0 || rec.CalcMethod > 3)
            problem = FoodProblem(position, QStringLiteral("has an unknown calculation method %1.").arg(rec.CalcMethod));
        else if (rec.CalcMethod != 0 || rec.Nutrients.IsEmpty())
            ;
        else if (IsUnpacked(rec.Nutrients)) {
            // NutValAt passes on the array without its lower bound and takes the id as the index,
            // so any other start would give the values of the wrong nutrients.
            if (rec.Nutrients.lowerBound != 0)
                problem = FoodProblem(position, QStringLiteral("has values that do not start at id 0."));
        } else if (!IsPacked(rec.Nutrients) || !PackedArrays(rec.Nutrients, ids, values)) {
            problem = FoodProblem(position, QStringLiteral("has values in a form that cannot be read."));
        } else {
            for (int16_t id : *ids)
                if (id < 0 || id >= kStoredIds)
                    problem = FoodProblem(position, QStringLiteral("has a value of the nutrient id %1.").arg(id));
        }
    }
    return problem;
}

bool kvsdrv::ValuesUsable(int32_t position)
{
    // Every food row of a calculation asks: the values are checked once.
    if (mValuesUsable.empty())
        mValuesUsable.resize(size_t(std::max(Count(), 0)));
    // A position outside the table has no slot, so its result is worked out but not remembered.
    uint8_t* known = position >= 0 && size_t(position) < mValuesUsable.size() ? &mValuesUsable[size_t(position)]
                                                                               : nullptr;
    // A slot is 0 until its food is checked, then 1 for usable or 2 for unusable.
    if (known != nullptr && *known != 0)
        return *known == 1;
    const QString problem = ValuesProblem(position);
    if (known != nullptr)
        *known = problem.isEmpty() ? 1 : 2;
    if (problem.isEmpty())
        return true;
    ReportOnce(QStringLiteral("foods of it whose values cannot be read are not found"), ReadErrorText(problem));
    return false;
}

const Composition& kvsdrv::LoadComposition7(int32_t position)
{
    if (mCompositions.empty())
        mCompositions.resize(size_t(std::max(Count(), 0)));
    WER::Assert(position >= 0 && size_t(position) < mCompositions.size(), QStringLiteral("KVS551322"));
    // A reference to the slot itself, so that assigning to kept fills the cache and later calls
    // return at once.
    std::shared_ptr<Composition>& kept = mCompositions[size_t(position)];
    if (kept)
        return *kept;
    const FoodRecordV7& rec = m.recsV7[size_t(position)];
    auto c = Composition::New();
    c->Init();
    // Unusable values still give a composition, with every nutrient unknown. It is kept like the
    // others, but serving weight, density and food group are not set on it.
    if (!ValuesUsable(position)) {
        c->SetNutrients2Unknown(kUnknown);
        kept = std::move(c);
        return *kept;
    }
    // Methods 1 and others make the values unusable, above.
    WER::Assert(rec.CalcMethod == 0 || rec.CalcMethod == 2 || rec.CalcMethod == 3,
                QStringLiteral("KVS551323-%1").arg(rec.CalcMethod));
    // The method decides what a nutrient without a pooled value is: zero for method 2, unknown for
    // 0 and 3. The pooled values are written over this, so the order matters.
    if (rec.CalcMethod == 2)
        c->SetNutrients2Zero();
    else
        c->SetNutrients2Unknown(kUnknown);
    if (rec.ValueStart != -1)
        for (int32_t k = rec.ValueStart; k < rec.ValueStart + rec.ValueCount; ++k)
            c->SetNutrient(m.PoolId(k), m.PoolValue(k));
    c->SetServewt(rec.servewt);
    c->SetDensity(CalcFunctions::DivideValues(rec.VolumeG, rec.VolumeML));
    c->SetFoodgroup(QString());
    // The slot is filled only when the composition is complete; an error raised earlier leaves it
    // empty and the next call starts again.
    kept = std::move(c);
    return *kept;
}

float kvsdrv::NutValAt(DataSources* sources, int32_t position, int32_t nutId)
{
    EnsureLoaded();
    WER::Assert(nutId >= 0, QStringLiteral("KVSDRV"));
    if (IsFileBeforeVersion6()) {
        // Unused ids are answered before the record is touched, whatever the file holds there.
        if (nutId >= kFirstUnusedV5)
            return kUnknown;
        const auto& values = m.recsV5[size_t(position)].Nutrients;
        return CalcFunctions::GetNutrientValue(CalcFunctions::ConstValues(values.data(), values.size()), nutId);
    }
    if (IsFileVersion7())
        return LoadComposition7(position).nutrient(nutId);
    // This has to come before the unpacking below, which relies on the form and the ids having
    // been checked.
    if (!ValuesUsable(position))
        return kUnknown;
    // A record decoded on demand is kept by the contents; its values are
    // unpacked in place there.
    FoodRecordV6& rec = const_cast<FoodRecordV6&>(m.RecordV6(position));
    switch (rec.CalcMethod) {
    case 0: {
        // Only the first read of a food unpacks. The record then stays unpacked, an empty one as a
        // vector of unknowns, and later reads index it directly.
        if (IsPacked(rec.Nutrients))
            UnpackValues(rec.Nutrients);
        WER::Assert(IsUnpacked(rec.Nutrients), QStringLiteral("KVS82378723"));
        const TaggedValue::Singles& values = *rec.Nutrients.SingleArray();
        return CalcFunctions::GetNutrientValue(CalcFunctions::ConstValues(values.data(), values.size()), nutId);
    }
    case 3:
        return kUnknown;
    case 2:
        return 0.0f;
    default:
        if (rec.CalcMethod != 1)
            WER::Assert(false, QStringLiteral("KVS551324-%1").arg(rec.CalcMethod));
        // Method 1 takes the value of the food maptoid, looked up through sources and not in this
        // file's own table. Without sources the value is unknown.
        return sources != nullptr ? sources->NutVal2(rec.maptoid, nutId) : kUnknown;
    }
}

float kvsdrv::NutVal2(DataSources* sources, int32_t foodId, int32_t nutId)
{
    DebugMod::Proc trace(7120002);
    EnsureLoaded();
    int32_t position = 0;
    bool found = false;
    FindByID(foodId, position, found);
    return found ? NutValAt(sources, position, nutId) : kUnknown;
}

void kvsdrv::NutVal3(DataSources* sources, int32_t foodId, int32_t nutId, float& n100, float& nmj, float& n100dw,
                     QVariant& /*nUnits*/, float& nwtPerUnit, float& nkjPerUnit, QString& qty)
{
    DebugMod::Proc trace(7120003);
    EnsureLoaded();
    int32_t position = 0;
    bool found = false;
    FindByID(foodId, position, found);
    if (!found) {
        // Every numeric result becomes unknown, not zero, so that a missing food cannot pass for
        // one without the nutrient.
        n100 = nmj = n100dw = kUnknown;
        nwtPerUnit = nkjPerUnit = kUnknown;
        qty.clear();
        return;
    }
    // A ratio does not change with the amount of food, so it is given unscaled on all three bases.
    if (CalcFunctions::IsRatioNutrient(nutId)) {
        n100 = nmj = n100dw = NutValAt(sources, position, nutId);
        return;
    }
    // The value of id 0 is the amount the other values refer to, and f brings them to 100. If it
    // is 50, f is 2, and a nutrient value of 3 becomes 6.
    const float f = CalcFunctions::DivideValues(100.0f, NutValAt(sources, position, 0));
    float v = NutValAt(sources, position, nutId);
    const int32_t energyId = DefaultEnergyNutrientID();
    // Id 0 is already the amount used for f, so it cannot also stand for energy.
    WER::Assert(energyId != 0, QStringLiteral("KVS82738728"));
    float e = NutValAt(sources, position, energyId);
    float d = NutValAt(sources, position, kDryWeight);
    // The three values must be scaled alike: if e or d were left out, nmj or n100dw would be wrong
    // by the factor f.
    if (f != 1.0f) {
        v = CalcFunctions::MultiplyValues(v, f);
        e = CalcFunctions::MultiplyValues(e, f);
        d = CalcFunctions::MultiplyValues(d, f);
    }
    n100 = v;
    // Continuing with v at 6: a scaled dry weight of 40 gives 6 × 100 / 40 = 15. Water and alcohol
    // get no value on this basis.
    n100dw = nutId == kAlcohol || nutId == kWater ? kUnknown : CalcFunctions::MultiplyValues(v, CalcFunctions::DivideValues(100.0f, d));
    // The amount per 1000 units of energy: with v at 6 and e at 800 it is 6 × 1000 / 800 = 7.5.
    nmj = CalcFunctions::MultiplyValues(v, CalcFunctions::DivideValues(1000.0f, e));
}
