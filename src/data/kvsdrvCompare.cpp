// Comparing the foods of two data-source files.

#include "data/kvsdrv.h"

#include "core/DebugMod.h"
#include "core/WER.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "nutrition/NutrientCatalogue.h"
#include "nutrition/NutrientDefinitions.h"
#include "nutrition/Nutrients.h"

namespace {

// Becomes the default energy nutrient only when Catalogue() loads the master list itself; a
// catalogue that is already set keeps the default that goes with it.
constexpr int32_t kMasterEnergyId = 112;

// Neither less nor greater.
bool Same(float a, float b)
{
    // There is no tolerance, so values one rounding step apart differ. A NaN on either side makes
    // both comparisons false and so passes as the same.
    return !(a < b) && !(a > b);
}

void AssertSame(bool condition)
{
    WER::Assert(condition, QString());
}

// The program's current catalogue, the master one loaded when no database
// has set it.
const Nutrients& Catalogue()
{
    // The loaded master is installed as the program's current catalogue, so later calls find it
    // and skip the load.
    if (!CurrentNutrients()) {
        auto master = std::make_shared<Nutrients>();
        bool quickload = false;
        master->Init(NutrientDefinitions::Path(), quickload);
        SetCurrentNutrients(master);
        SetDefaultEnergyNutrientID(kMasterEnergyId);
    }
    // The cast gives null when the current catalogue is of another type than Nutrients, so the
    // pointer is checked before it becomes a reference.
    const auto* nutrients = dynamic_cast<const Nutrients*>(CurrentNutrients().get());
    WER::Assert(nutrients != nullptr, QStringLiteral("KVS87387835"));
    return *nutrients;
}

}  // namespace

// Walks this driver's foods by position and puts the same questions to both drivers by food id.
// The walk is bounded by this driver's count, so a food held by kvs alone is not visited.
void kvsdrv::CompareTo(kvsdrv& kvs)
{
    DebugMod::Proc trace(7122001);
    const int32_t count = Count();
    for (int32_t j = 0; j < count; ++j) {
        const int32_t id = FoodIDs(j);
        const QString idText = QString::number(id);
        // The names are dropped here; the two calls exercise reading by position, with its bounds
        // check, in both drivers.
        FoodNames(j);
        WER::Assert(j < kvs.Count(), QStringLiteral("KVS87387834"));
        kvs.FoodNames(j);

        QStringList names1, names2;
        QVector<float> weights1, weights2;
        bool serve1 = false, serve2 = false, volume1 = false, volume2 = false, liquid1 = false, liquid2 = false;
        QString def1, def2;
        // GetMeasInfo leaves the weights, volumes and edible portion untouched when it does not
        // find the food, so these starting zeros are what gets compared in that case.
        float ml1 = 0, ml2 = 0, g1 = 0, g2 = 0, edible1 = 0, edible2 = 0;
        GetMeasInfo(idText, names1, weights1, serve1, volume1, liquid1, def1, ml1, g1, edible1);
        kvs.GetMeasInfo(idText, names2, weights2, serve2, volume2, liquid2, def2, ml2, g2, edible2);
        AssertSame(serve1 == serve2);
        AssertSame(volume1 == volume2);
        AssertSame(liquid1 == liquid2);
        AssertSame(def1.compare(def2, Qt::CaseInsensitive) == 0);
        AssertSame(Same(ml1, ml2));
        AssertSame(Same(g1, g2));
        AssertSame(Same(edible1, edible2));
        AssertSame(names1.size() == names2.size());
        // Bounded by both sizes: lists of different length have been reported just above, and the
        // loop must not run past the shorter one.
        for (qsizetype k = 0; k < names1.size() && k < names2.size(); ++k)
            AssertSame(names1[k].compare(names2[k], Qt::CaseInsensitive) == 0);
        AssertSame(weights1.size() == weights2.size());
        for (qsizetype k = 0; k < weights1.size() && k < weights2.size(); ++k)
            AssertSame(Same(weights1[k], weights2[k]));

        auto c1 = Composition::New();
        auto c2 = Composition::New();
        c1->Init();
        c2->Init();
        QString name, iid, measureG;
        int16_t status = 0, code1 = 0, code2 = 0;
        CalcAmount(nullptr, c1, QString(), idText, QStringLiteral("100"), QStringLiteral("G"), QString(), QString(),
                   name, iid, measureG, status, code1);
        kvs.CalcAmount(nullptr, c2, QString(), idText, QStringLiteral("100"), QStringLiteral("G"), QString(),
                       QString(), name, iid, measureG, status, code2);
        AssertSame(code1 == code2);
        const Nutrients& catalogue = Catalogue();
        for (int32_t g = 0; g < catalogue.Count(); ++g)
            if (catalogue.exists2(g))
                AssertSame(Same(c1->nutrient(g), c2->nutrient(g)));

        // The compositions are used again for one serve, and now their total weight is compared in
        // place of the single nutrients.
        CalcAmount(nullptr, c1, QString(), idText, QStringLiteral("1"), QStringLiteral("SERVE"), QString(), QString(),
                   name, iid, measureG, status, code1);
        kvs.CalcAmount(nullptr, c2, QString(), idText, QStringLiteral("1"), QStringLiteral("SERVE"), QString(),
                       QString(), name, iid, measureG, status, code2);
        AssertSame(Same(c1->Weight(), c2->Weight()));

        for (int32_t g = 0; g < catalogue.Count(); ++g) {
            // exists2 has to come first, since Item2's result is dereferenced at once.
            if (!catalogue.exists2(g) || !catalogue.Item2(g)->CanBeEnabled)
                continue;
            AssertSame(Same(NutVal2(nullptr, id, g), kvs.NutVal2(nullptr, id, g)));
            float a100 = 0, amj = 0, adw = 0, b100 = 0, bmj = 0, bdw = 0;
            float perUnit = CalcFunctions::kUnknown, kjPerUnit = CalcFunctions::kUnknown;
            QVariant units(CalcFunctions::kUnknown);
            QString qty;
            NutVal3(nullptr, id, g, a100, amj, adw, units, perUnit, kjPerUnit, qty);
            // Put back to their starting values so that nothing the first driver leaves in these
            // three reaches the second driver's call.
            perUnit = kjPerUnit = CalcFunctions::kUnknown;
            qty.clear();
            kvs.NutVal3(nullptr, id, g, b100, bmj, bdw, units, perUnit, kjPerUnit, qty);
            AssertSame(Same(a100, b100));
            AssertSame(Same(amj, bmj));
            AssertSame(Same(adw, bdw));
        }
    }
}
