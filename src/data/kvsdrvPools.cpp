// The value and measure pools of version-7 files.

#include "data/kvsdrv.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/WER.h"

namespace {

// Stores at the used count, reusing a spare element kept from a read file.
template <typename Array, typename Value>
void PutAt(Array& array, int32_t at, const Value& value)
{
    // Right only while at is no greater than the size: append adds one element at the end,
    // whatever at says.
    if (at < array.size())
        array[at] = value;
    else
        array.append(value);
}

}  // namespace

int32_t kvsdrv::AddPooledValue(int32_t id, float value)
{
    // The pool keeps ids as 16-bit numbers. The check comes before any write, so a refused id
    // leaves the pool and its count unchanged.
    if (id > 32767 || id < -32768)
        Err::Raise(ErrNo::Overflow, kErrorSource, QStringLiteral("Overflow: nutrient id %1").arg(id));
    m.Materialise();
    PutAt(m.poolIds, mPoolValueCount, static_cast<int16_t>(id));
    PutAt(m.poolValues, mPoolValueCount, value);
    // The index returned is the one just written: with a count of 5 the pair goes to index 5, 5 is
    // returned and the count becomes 6.
    return mPoolValueCount++;
}

int32_t kvsdrv::AddPooledMeasure(const QString& measureName, float weight)
{
    m.Materialise();
    PutAt(m.poolMeasNames, mPoolMeasureCount, measureName);
    PutAt(m.poolMeasFactors, mPoolMeasureCount, weight);
    return mPoolMeasureCount++;
}

void kvsdrv::TrimPools()
{
    DebugMod::Proc trace(7102401);
    m.Materialise();
    // Both arrays keep one zeroed element after the used ones, which the header does not count.
    // With 5 values they hold 6 elements and the header says 5; a later AddPooledValue overwrites
    // the spare.
    m.poolIds.resize(mPoolValueCount + 1);
    m.poolValues.resize(mPoolValueCount + 1);
    m.poolIds[mPoolValueCount] = 0;
    m.poolValues[mPoolValueCount] = 0.0f;
    m.poolMeasNames.resize(mPoolMeasureCount + 1);
    m.poolMeasFactors.resize(mPoolMeasureCount + 1);
    m.poolMeasNames[mPoolMeasureCount] = QString();
    m.poolMeasFactors[mPoolMeasureCount] = 0.0f;
    m.header.ValuePoolCount = mPoolValueCount;
    m.header.MeasurePoolCount = mPoolMeasureCount;
}

void kvsdrv::GetMeasures7(int32_t position, QStringList& names, QVector<float>& weights) const
{
    const FoodRecordV7& rec = m.recsV7[static_cast<size_t>(position)];
    const int32_t n = std::max<int32_t>(rec.MeasCount, 0);
    names = QStringList();
    // Element 0 stays blank and measures are numbered from 1. With MeasStart 10 and MeasCount 2,
    // pool entries 10 and 11 go to elements 1 and 2.
    names.resize(n + 1);
    weights = QVector<float>(n + 1, 0.0f);
    if (rec.MeasStart == -1)
        return;
    for (int32_t i = 0; i < n; ++i) {
        names[i + 1] = m.PoolMeasName(rec.MeasStart + i);
        weights[i + 1] = m.PoolMeasFactor(rec.MeasStart + i);
    }
}

QString kvsdrv::IdListKey(const QVector<int16_t>& ids)
{
    QString key;
    // The separator after each id keeps lists such as 1, 23 and 12, 3 apart. The order of the ids
    // counts too.
    for (int16_t id : ids)
        key += QString::number(id) + QLatin1Char(';');
    return key;
}

int32_t kvsdrv::FindIdListIndex(const QVector<int16_t>& ids)
{
    DebugMod::Proc trace(7102402);
    return mIdListIndex.value(IdListKey(ids), -1);
}

void kvsdrv::AddIdListIndex(const QVector<int16_t>& ids, int32_t index)
{
    DebugMod::Proc trace(7102403);
    const QString key = IdListKey(ids);
    // An insert under a key already present would replace its index, so a list may be added only
    // once.
    WER::Assert(!mIdListIndex.contains(key), QStringLiteral("KVS8273872"));
    mIdListIndex.insert(key, index);
}
