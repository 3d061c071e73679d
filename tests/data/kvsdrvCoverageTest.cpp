#include "data/kvsdrv.h"

#include "core/Switches.h"
#include "data/KvsTestFiles.h"
#include "nutrition/FakeCatalogue.h"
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

    // The older single-nutrient test ends the program at once; in the
    // development environment it goes on, dividing by every food (a is
    // known in 4 of 5, b in 2, none in 0).
    EXPECT_TRUE(NutritionTest::FatalSignature([&] { drv.IsNutrientAvailable(a, 50); })
                    .startsWith(QLatin1String("F-KVS82737")));
    SwitchSet switches = SwitchFlags::Current();
    switches.ide = switches.devEnv = true;
    SwitchFlags::Set(switches);
    struct Single {
        int16_t threshold;
        bool a, b, none;
    };
    for (const Single& row : {Single{0, true, true, true}, Single{-99, true, true, false},
                              Single{80, true, false, false}, Single{40, true, true, false},
                              Single{41, true, false, false}}) {
        SCOPED_TRACE(row.threshold);
        EXPECT_EQ(drv.IsNutrientAvailable(a, row.threshold), row.a);
        EXPECT_EQ(drv.IsNutrientAvailable(b, row.threshold), row.b);
        EXPECT_EQ(drv.IsNutrientAvailable(none, row.threshold), row.none);
    }
    TestSupport::ResetRuntime();
}

// The header's list of nutrient ids, read and written back in plain form;
// a part that is no number refuses the file, naming it.
TEST(KvsCoverage, TheHeadersNutrientList)
{
    TestSupport::ResetRuntime();
    const QString folder = TestSupport::TempFolder() + QStringLiteral("/kvsnutrientlist");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    struct Row {
        const char* stored;
        QVector<int32_t> ids;
        const char* written;  // nullptr: the file is refused
    };
    const Row rows[] = {
        {"", {}, ""},
        {"3;18;112", {3, 18, 112}, "3;18;112"},
        {" 3; 018 ;112", {3, 18, 112}, "3;18;112"},
        {"3;;18", {}, nullptr},
        {"3;x", {}, nullptr},
    };
    int file = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored);
        const QString path = folder + QStringLiteral("/list%1.kvs").arg(++file);
        kvsdrv built;
        NewDriver(built, false);
        built.Alloc(0);
        built.Contents().header.NutrientList = QLatin1String(row.stored);
        ASSERT_TRUE(built.WriteFile(path));
        kvsdrv drv;
        drv.Init(path, false);
        if (row.written == nullptr) {
            const KvError error = ErrorRaised([&] { drv.GetNutrients(); });
            EXPECT_EQ(error.Number(), kvsdrv::kReadError);
            EXPECT_TRUE(error.Description().startsWith(QStringLiteral("Cannot read list%1:").arg(file)));
            continue;
        }
        EXPECT_EQ(drv.GetNutrients(), row.ids);
        drv.StoreNutrientIdList();
        EXPECT_EQ(drv.Contents().header.NutrientList, QLatin1String(row.written));
    }
}

}  // namespace
