#pragma once
// Builds data-source files for tests and benchmarks: a new driver is sized
// with Alloc, its foods are put straight into its contents (as the builders
// of new files fill them) and WriteFile writes them.

#include "core/KvError.h"
#include "core/Switches.h"
#include "data/kvsdrv.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <functional>

namespace KvsTestFiles {

// A new driver; version 7 is allowed only under "-ide", so it is set here.
inline void NewDriver(kvsdrv& drv, bool version7)
{
    if (version7) {
        SwitchSet switches = SwitchFlags::Current();
        switches.ide = true;
        SwitchFlags::Set(switches);
    }
    drv.Init1(version7);
}

// Name, id and hidden flag of food i; version-7 foods start with no pooled
// values or measures.
inline void PutFood(kvsdrv& drv, int32_t i, const QString& name, int32_t id, bool hidden = false)
{
    KvsContents& c = drv.Contents();
    c.foodNames[i] = name;
    c.foodIDs[i] = id;
    c.foodFlags[size_t(i)].Hidden = hidden ? -1 : 0;
    if (drv.IsFileVersion7()) {
        c.recsV7[size_t(i)].ValueStart = -1;
        c.recsV7[size_t(i)].MeasStart = -1;
    }
}

// Measures 1 to n of food i (element 0 left empty in version 6).
inline void PutMeasures(kvsdrv& drv, int32_t i, const QStringList& names, const QVector<float>& grams)
{
    KvsContents& c = drv.Contents();
    if (drv.IsFileVersion7()) {
        FoodRecordV7& rec = c.recsV7[size_t(i)];
        rec.MeasStart = names.isEmpty() ? -1 : drv.PooledMeasureCount();
        rec.MeasCount = static_cast<int16_t>(names.size());
        for (qsizetype k = 0; k < names.size(); ++k)
            drv.AddPooledMeasure(names[k], grams.value(k));
        return;
    }
    FoodRecordV6& rec = c.recsV6[size_t(i)];
    rec.MeasNames = TaggedValue::FromTexts(QStringList(QString()) + names);
    TaggedValue::Singles factors{0.0f};
    factors.insert(factors.end(), grams.begin(), grams.end());
    rec.MeasFactors = TaggedValue::FromSingles(factors);
}

// Nutrient values of a version-7 food, appended to the value pool.
inline void PutValues7(kvsdrv& drv, int32_t i, const QVector<int16_t>& ids, const QVector<float>& values)
{
    FoodRecordV7& rec = drv.Contents().recsV7[size_t(i)];
    rec.ValueStart = ids.isEmpty() ? -1 : drv.PooledValueCount();
    rec.ValueCount = static_cast<int16_t>(ids.size());
    for (qsizetype k = 0; k < ids.size(); ++k)
        drv.AddPooledValue(ids[k], values[k]);
}

// Writes a driver of n foods filled by fill(drv, i) to path.
inline bool WriteFoods(const QString& path, bool version7, int32_t id, int32_t n,
                       const std::function<void(kvsdrv&, int32_t)>& fill)
{
    kvsdrv drv;
    NewDriver(drv, version7);
    drv.SetID(id);
    drv.Alloc(n);
    for (int32_t i = 0; i < n; ++i)
        fill(drv, i);
    return drv.WriteFile(path);
}

inline QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// The KvError a call raises; number 0 when it raises none.
inline KvError ErrorRaised(const std::function<void()>& call)
{
    try {
        call();
    } catch (const KvError& e) {
        return e;
    }
    return KvError(0, QString(), QString());
}

}  // namespace KvsTestFiles
