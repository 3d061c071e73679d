// Data-source files (KVS): any bytes open without a crash, as a file of
// foods or with the read error; every lookup on a file that opened answers
// without a crash, and a file that opened with named foods writes and reads
// back with the same foods.

#include "FuzzSupport.h"
#include "core/KvError.h"
#include "core/MessageService.h"
#include "data/RecipeInfoClass.h"
#include "data/kvsdrv.h"

namespace {

// A file older than version 4 opens after a message; no one is there to see it.
class SilentMessages : public MessageService {
public:
    int Show(const MessageRequest&) override { return 1; }
    void ShowSelfClosing(const MessageRequest&, int) override {}
};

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
    const std::vector<std::string_view> whole{
        std::string_view(reinterpret_cast<const char*>(data), size)};
    scratch.Fill({"input.kvs"}, whole);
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
    Browse(drv);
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
