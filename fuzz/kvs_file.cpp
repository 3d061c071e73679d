// Data-source files (KVS): any bytes open without a crash, as a file of
// foods or with the read error. Beside a database, as the program finds its
// data sources (the header read at once, the foods on first use), the file
// answers every food lookup, weight and calculation by food key without an
// error: foods that cannot be read are reported once and are not found. A
// file that loads answers every lookup and calculation on its own driver,
// and one with named foods writes and reads back with the same foods.

#include "FuzzSupport.h"
#include "core/KvError.h"
#include "core/MessageService.h"
#include "data/DataSources.h"
#include "data/RecipeInfoClass.h"
#include "data/kvsdrv.h"
#include "nutrition/Composition.h"
#include "nutrition/NutrientCatalogue.h"

#include <cmath>

namespace {

// A file older than version 4 opens after a message, and foods that cannot
// be read are reported: no one is there to see either.
class SilentMessages : public MessageService {
public:
    int Show(const MessageRequest&) override { return 1; }
    void ShowSelfClosing(const MessageRequest&, int) override {}
};

// Every stored id an amount, enabled: the calculation scales every value a
// file may hold.
class EveryStoredAmount : public NutrientCatalogue {
public:
    EveryStoredAmount()
    {
        for (int32_t id = 0; id < kStoredIdCount; ++id) {
            auto entry = std::make_shared<nutrient>();
            entry->ID = id;
            entry->Datatype = 1;
            entry->IsEnabledForDB = true;
            m_entries[size_t(id)] = entry;
            m_enabled[size_t(id)] = true;
        }
    }
    bool exists2(int32_t id) const override { return id >= 0 && id < kStoredIdCount; }
    const NutrientRef& Item2(int32_t id) const override { return m_entries[size_t(id)]; }
    bool isenablednutrient(int32_t id) const override { return exists2(id); }
    const NutrientRef& DefaultEnergyForDB() const override { return m_entries[1]; }
    int32_t MaxEnabledNutrientId() const override { return kStoredIdCount - 1; }
    const EnabledFlags& EnabledNutrients() const override { return m_enabled; }

private:
    std::array<NutrientRef, kStoredIdCount> m_entries;
    EnabledFlags m_enabled{};
};

// Only the folder of the database is scanned.
class ScratchFolders : public DataSourceFolders {
public:
    QString DefaultFolder() const override { return QString(); }
    QString ProgramDataFolder() const override { return QString(); }
    QString SharedDataFolder() const override { return QString(); }
    bool IsRecallMode() const override { return false; }
};

void CheckWeight(const CompositionRef& c, const char* what, const QString& key)
{
    if (std::isnan(c->nutrient(0)))
        Fuzz::Violated(what, key);
}

// The amounts a food row asks of a food: its weight by grams, serve,
// millilitres and each of its measures, and the values scaled to it.
QStringList AmountsOf(const QStringList& measures)
{
    QStringList amounts{QStringLiteral("100g"), QStringLiteral("1 serve"), QStringLiteral("250 ml"),
                        QStringLiteral("0 g"), QStringLiteral("1 cup (250ml)")};
    for (const QString& measure : measures)
        if (!measure.isEmpty())
            amounts << QStringLiteral("1 ") + measure;
    return amounts;
}

// A food as a food row and the lookups by its key and name reach it.
void AskAboutFood(DataSources& sources, int32_t sourceId, const QString& name, const QString& key)
{
    sources.FoodExists2(key);
    sources.foodname1(key);
    sources.foodid2(name, sourceId);
    sources.foodid(name, QString::number(sourceId));
    sources.NutVal2(key, 1);
    QStringList measNames;
    QVector<float> weights;
    bool isserve = false, isvolume = false, liquid = false;
    QString defMeas;
    float ml = 0, g = 0, edible = 0;
    sources.GetMeasInfo(key, measNames, weights, isserve, isvolume, liquid, defMeas, ml, g, edible);
    for (const QString& amount : AmountsOf(measNames)) {
        const CompositionRef c = Composition::New();
        c->Init();
        QString newName, newKey, newMeasureG, sourceName;
        int16_t mapStatus = 0, errorCode = 0;
        sources.CalcAmount(c, name, key, amount, QString(), QString(), QStringLiteral("2D"), newName, newKey,
                           newMeasureG, mapStatus, errorCode, sourceName);
        CheckWeight(c, "a calculation by food key gave a weight that is no number", key);
    }
}

// The collection of the folder, as a database's open finds it: each source
// lists its foods, and each food answers its lookups and calculations.
void AskTheCollection(const QString& folder)
{
    DataSources sources;
    sources.SetIsDataFolders(false);
    sources.Setdbfolder(folder);
    for (int16_t i = 0; i < sources.Count(); ++i) {
        const int32_t sourceId = sources.items(i)->ID();
        const QVariantList listed{QVariant(), sourceId};
        QStringList names, keys, folders, sourceNames;
        QVector<int32_t> status, icons;
        sources.GetFoodNames(names, keys, folders, sourceNames, status, icons, &listed);
        for (qsizetype k = 0; k < names.size() && k < 100; ++k)
            AskAboutFood(sources, sourceId, names[k], keys[k]);
        AskAboutFood(sources, sourceId, QStringLiteral("no such food"), QString::number(sourceId) + QStringLiteral(":-7"));
    }
}

void Browse(kvsdrv& drv)
{
    QStringList names, ids, folders;
    drv.GetNames(names, ids, folders);
    for (int32_t i = 0; i < drv.Count() && i < 200; ++i) {
        const QString name = drv.FoodNames(i);
        const QString id = QString::number(drv.FoodIDs(i));
        drv.IsHidden1(i);
        if (!drv.FoodExists(name))
            Fuzz::Violated("a food's own name is not found", name);
        drv.foodid(name);
        drv.FoodName(drv.FoodIDs(i));
        QStringList measNames;
        QVector<float> weights;
        bool isserve = false, isvolume = false, liquid = false;
        QString defMeas, a, b, c, d, e;
        float ml = 0, g = 0, edible = 0;
        drv.GetMeasInfo(id, measNames, weights, isserve, isvolume, liquid, defMeas, ml, g, edible);
        for (const QString& measure : measNames) {
            const int16_t n = drv.MeasureIndexOf(i, measure);
            if (n >= 0 && !drv.IsFileVersion7())
                drv.MeasureFactorAt(i, n);
        }
        bool additive = false;
        drv.GetIListInfo(id, a, additive, b, c);
        drv.GetAdvancedInfo(id, a, b, c, d, e);
        drv.GetQuestions(id);
        if (auto recipe = drv.GetRecipeInfo(id))
            recipe->ToStr();
        drv.ServeWeightAt(i);
        drv.VolumeMLAt(i);
        drv.VolumeWeightAt(i);
        drv.DefMeasValueAt(i);
        if (drv.IsFileVersion7()) {
            QStringList poolNames;
            QVector<float> poolWeights;
            drv.GetMeasures7(i, poolNames, poolWeights);
        }
        for (const QString& amount : AmountsOf(measNames)) {
            const CompositionRef composition = Composition::New();
            composition->Init();
            QString newName, newId, newMeasureG;
            int16_t mapStatus = 0, errorCode = 0;
            drv.CalcAmount(nullptr, composition, name, id, amount, QString(), QString(), QString(), newName, newId,
                           newMeasureG, mapStatus, errorCode);
            CheckWeight(composition, "a calculation gave a weight that is no number", name);
        }
        drv.NutVal2(nullptr, drv.FoodIDs(i), 1);
    }
    drv.name();
    drv.Abbreviation();
    drv.Abbrev();
    drv.Description();
    drv.Country2();
    drv.ReleaseDate();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Fuzz::Scratch scratch;
    static SilentMessages messages;
    MessageService::SetInstance(&messages);
    static const bool catalogue = [] {
        SetCurrentNutrients(std::make_shared<EveryStoredAmount>());
        SetDefaultEnergyNutrientID(1);
        DataSources::SetFolders(std::make_shared<ScratchFolders>());
        return true;
    }();
    (void)catalogue;
    const std::vector<std::string_view> whole{
        std::string_view(reinterpret_cast<const char*>(data), size)};
    scratch.Fill({"input.kvs"}, whole);
    const QString folder = QString::fromStdString(scratch.Folder().string());
    try {
        AskTheCollection(folder);
    } catch (const KvError& error) {
        Fuzz::Violated("a data source beside a database raised an error", error.Description());
    }

    const QString path = QString::fromStdString(scratch.Path("input.kvs"));
    kvsdrv drv;
    try {
        drv.Init(path, false);
        drv.LoadFile(path);
    } catch (const KvError& error) {
        if (error.Number() != kvsdrv::kReadError)
            Fuzz::Violated("a file is refused with another error than the read error", error.Description());
        return 0;
    }
    try {
        Browse(drv);
    } catch (const KvError& error) {
        Fuzz::Violated("a file that loaded raised an error on a lookup", error.Description());
    }
    // Writing needs a name at every position; a file without one is read only.
    for (int32_t i = 0; i < drv.Count(); ++i) {
        if (drv.FoodNames(i).isEmpty())
            return 0;
    }
    const int32_t count = drv.Count();
    const QString copy = QString::fromStdString(scratch.Path("copy.kvs"));
    if (drv.HeaderValid() && drv.WriteFile(copy)) {
        kvsdrv again;
        try {
            again.Init(copy, true);
        } catch (const KvError& error) {
            Fuzz::Violated("a written file does not read back", error.Description());
        }
        if (again.Count() != count)
            Fuzz::Violated("a written file reads back with another count of foods");
    }
    return 0;
}
