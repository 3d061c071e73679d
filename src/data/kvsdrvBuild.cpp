// Adding foods to a data-source file built in memory.

#include "data/kvsdrv.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "data/RecipeInfoClass.h"
#include "nutrition/CalcFunctions.h"

namespace {

// Add0 fills slots 0 to 5 of the extra texts and leaves the other five as null strings, so the
// stored list has the same length for each food it writes.
constexpr int32_t kExtraTexts = 11;

// The fields both record layouts share.
template <typename Record>
void PutRecordFields(Record& rec, int16_t CalcMethod, const QString& maptoid, float servewt, const QString& DefMeas,
                     bool IsLiquid, float VolumeG, float VolumeML)
{
    rec.CalcMethod = CalcMethod;
    rec.maptoid = maptoid;
    rec.servewt = servewt;
    rec.DefMeas = DefMeas;
    // Flags are stored as -1 for true and 0 for false; Hidden, set by both callers, follows the
    // same convention.
    rec.IsLiquid = IsLiquid ? -1 : 0;
    rec.VolumeG = VolumeG;
    rec.VolumeML = VolumeML;
}

}  // namespace

// Count() itself is rejected, so Add can only fill a position that already exists; it does not
// append.
void kvsdrv::CheckAddIndex(int32_t index) const
{
    if (index < 0 || index >= Count())
        Err::Raise(ErrNo::SubscriptOutOfRange, kErrorSource,
                   QStringLiteral("Subscript out of range: food position %1 of %2").arg(index).arg(Count()));
}

// Entry point for both layouts: it checks its input first, then hands over to Add7 or Add0. A
// version 7 record takes no reference ids, source id, declaration name, ingredient statement,
// questions, recipe or food group, so those arguments have no effect there.
void kvsdrv::Add(int32_t index, const QString& name, int32_t id, const QString& RefID1, const QString& RefId2,
                 const QString& sourceid, bool isinuse, float VolumeML, float VolumeG, float servewt,
                 const std::vector<float>& Nutrients, const QString& DeclarationName, const QString& IListStr,
                 const QStringList& MeasNames, const QVector<float>& MeasFactors, const QString& DefMeas,
                 bool IsLiquid, int16_t CalcMethod, const QString& maptoid, int32_t questions,
                 const std::shared_ptr<RecipeInfoClass>& RecipeInfo, const QString& foodgroup)
{
    DebugMod::Proc trace(7112001);
    CheckAddIndex(index);
    ForgetDerivedValues();
    // A vector of 0 or 1 entries means "no values". Anything longer must hold at least kStoredIds
    // entries, because both writers read that many from the front; entries beyond that are
    // ignored.
    if (Nutrients.size() > 1 && Nutrients.size() < size_t(kStoredIds))
        Err::Raise(ErrNo::SubscriptOutOfRange, kErrorSource,
                   QStringLiteral("Subscript out of range: %1 nutrient values").arg(Nutrients.size()));
    if (IsFileVersion7())
        Add7(index, name, id, isinuse, VolumeML, VolumeG, servewt, Nutrients, MeasNames, MeasFactors, DefMeas,
             IsLiquid, CalcMethod, maptoid);
    else
        Add0(index, name, id, RefID1, RefId2, sourceid, isinuse, VolumeML, VolumeG, servewt, Nutrients,
             DeclarationName, IListStr, MeasNames, MeasFactors, DefMeas, IsLiquid, CalcMethod, maptoid, questions,
             RecipeInfo, foodgroup);
}

void kvsdrv::Add7(int32_t index, const QString& name, int32_t id, bool isinuse, float VolumeML, float VolumeG,
                  float servewt, const std::vector<float>& Nutrients, const QStringList& MeasNames,
                  const QVector<float>& MeasFactors, const QString& DefMeas, bool IsLiquid, int16_t CalcMethod,
                  const QString& maptoid)
{
    m.foodNames[index] = name;
    m.foodIDs[index] = id;
    FoodRecordV7& rec = m.recsV7[size_t(index)];
    // Values go into a pool shared by the foods, and the record keeps only where its run begins
    // and how long it is. The start must therefore be read before the first value is added.
    rec.ValueStart = PooledValueCount();
    int32_t added = 0;
    if (Nutrients.size() > 1) {
        for (int32_t nut = 0; nut < kStoredIds; ++nut) {
            // Unknown values are left out of the pool, so each stored value carries its nutrient
            // number. With 40 values pooled and only nutrients 0 and 5 known, the record gets
            // start 40 and count 2.
            if (!CalcFunctions::IsUnknown(Nutrients[size_t(nut)])) {
                AddPooledValue(nut, Nutrients[size_t(nut)]);
                ++added;
            }
        }
    }
    rec.ValueCount = static_cast<int16_t>(added);
    // With nothing added the start would point at the next food's run, so it becomes -1.
    if (added == 0)
        rec.ValueStart = -1;
    const int32_t n = static_cast<int32_t>(MeasNames.size());
    rec.MeasStart = n == 1 ? -1 : PooledMeasureCount();
    // The first measure is not pooled: three names give two pooled measures and a MeasCount of 2,
    // a single name gives start -1 and count 0. A factor missing from MeasFactors is stored as 0,
    // through value().
    for (int32_t k = 1; k < n; ++k)
        AddPooledMeasure(MeasNames[k], MeasFactors.value(k));
    rec.MeasCount = static_cast<int16_t>(n - 1);
    PutRecordFields(rec, CalcMethod, maptoid, servewt, DefMeas, IsLiquid, VolumeG, VolumeML);
    m.foodFlags[size_t(index)].Hidden = isinuse ? 0 : -1;
}

void kvsdrv::Add0(int32_t index, const QString& name, int32_t id, const QString& RefID1, const QString& RefId2,
                  const QString& sourceid, bool isinuse, float VolumeML, float VolumeG, float servewt,
                  const std::vector<float>& Nutrients, const QString& DeclarationName, const QString& IListStr,
                  const QStringList& MeasNames, const QVector<float>& MeasFactors, const QString& DefMeas,
                  bool IsLiquid, int16_t CalcMethod, const QString& maptoid, int32_t questions,
                  const std::shared_ptr<RecipeInfoClass>& RecipeInfo, const QString& foodgroup)
{
    // A food without a name would later be refused by CalculableAt.
    WER::Assert(!name.isEmpty(), QStringLiteral("KVS8273827387"));
    m.foodNames[index] = name;
    m.foodIDs[index] = id;
    FoodRecordV6& rec = m.recsV6[size_t(index)];
    rec.Nutrients = TaggedValue();
    if (Nutrients.size() > 1) {
        // The stored vector is the first kStoredIds values plus one trailing unknown. LoadValues
        // looks at the length to decide whether a vector needs correcting, so the extra entry
        // matters.
        TaggedValue::Singles vector(Nutrients.begin(), Nutrients.begin() + kStoredIds);
        vector.push_back(CalcFunctions::kUnknown);
        rec.Nutrients = TaggedValue::FromSingles(vector);
        PackValues(rec.Nutrients);
    }
    WER::Assert(IsPacked(rec.Nutrients), QStringLiteral("KVS6273626"));
    PutRecordFields(rec, CalcMethod, maptoid, servewt, DefMeas, IsLiquid, VolumeG, VolumeML);
    rec.IListStr = TaggedValue::FromText(IListStr);
    // A declaration name that differs from the food name only in case, such as "milk" for "Milk",
    // is not stored. DeclarationNameAt then derives one from the food name.
    rec.DeclarationName = DeclarationName.compare(name, Qt::CaseInsensitive) != 0
                              ? TaggedValue::FromText(DeclarationName)
                              : TaggedValue();
    QStringList extra(kExtraTexts);
    // The slot numbers are part of the record layout; SetLabelling reads the food group back from
    // slot 5.
    extra[0] = sourceid;
    extra[1] = RefID1;
    extra[2] = RefId2;
    extra[3] = QString::number(questions);
    extra[4] = RecipeInfo ? RecipeInfo->ToStr() : QString();
    extra[5] = foodgroup;
    rec.Extra = TaggedValue::FromTexts(extra);
    // Unlike Add7, this layout keeps the complete lists, first measure included.
    rec.MeasNames = TaggedValue::FromTexts(MeasNames);
    rec.MeasFactors = TaggedValue::FromSingles(TaggedValue::Singles(MeasFactors.begin(), MeasFactors.end()));
    m.foodFlags[size_t(index)].Hidden = isinuse ? 0 : -1;
}
