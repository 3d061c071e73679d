#include "data/kvsdrv.h"

#include "data/KvsTestFiles.h"
#include "nutrition/NutList.h"
#include "nutrition/Nutrients.h"
#include "support/TestEnvironment.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using namespace KvsTestFiles;

// Which stored nutrients a file covers: a known in the four visible foods,
// b in two of them and in the hidden one; every food counts.
TEST(KvsCoverage, ThresholdsCountTheVisibleFoods)
{
    TestSupport::ResetRuntime();
    Nutrients nuts;
    bool quickload = true;
    nuts.Init(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"), quickload);
    QVector<int16_t> stored;
    for (int16_t k = 0; k < nuts.Count() && stored.size() < 3; ++k) {
        const NutrientRef& entry = nuts.items(k);
        if (entry->CanBeEnabled && !entry->IsCalculated && entry->ID > 0 && entry->ID < 300)
            stored.append(static_cast<int16_t>(entry->ID));
    }
    ASSERT_EQ(stored.size(), 3);
    const int16_t a = stored[0], b = stored[1], none = stored[2];

    const QString folder = TestSupport::TempFolder() + QStringLiteral("/kvscoverage");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/cover.kvs");
    ASSERT_TRUE(WriteFoods(path, false, 300, 5, [&](kvsdrv& drv, int32_t i) {
        PutFood(drv, i, QStringLiteral("Food %1").arg(i), i + 1, i == 2);
        QVector<int16_t> ids{0};
        QVector<float> values{100.0f};
        if (i != 2) {
            ids.append(a);
            values.append(1.0f);
        }
        if (i == 0 || i == 2 || i == 4) {
            ids.append(b);
            values.append(-4.0f);  // a word code counts as known
        }
        drv.Contents().recsV6[size_t(i)].Nutrients =
            TaggedValue::FromItems({TaggedValue::FromInts(TaggedValue::Ints(ids.begin(), ids.end())),
                                    TaggedValue::FromSingles(TaggedValue::Singles(values.begin(), values.end()))});
    }));
    kvsdrv drv;
    drv.Init(path, false);
    struct Row {
        int16_t threshold;
        bool a, b;
    };
    // Four visible foods: 100 % needs 4, 75 % 3, 50 % 2, 0 % one.
    for (const Row& row : {Row{100, true, false}, Row{75, true, false}, Row{50, true, true}, Row{0, true, true}}) {
        SCOPED_TRACE(row.threshold);
        const NutList list = drv.AvailableNutrients(nuts, nullptr, row.threshold);
        EXPECT_EQ(list.Exists(a), row.a);
        EXPECT_EQ(list.Exists(b), row.b);
        EXPECT_FALSE(list.Exists(none));
    }
}

}  // namespace
