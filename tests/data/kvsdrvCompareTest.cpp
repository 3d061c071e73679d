/*
 * Checks that comparing two food files passes when they agree and ends in a fatal report when a
 * measure differs. WriteTwo builds both sides from the same recipe, so a measure's name or weight
 * is the one thing that can vary between them. The nutrient catalogue has to be in place before
 * the files are written and compared.
 */
#include "data/kvsdrv.h"

#include "data/KvsTestFiles.h"
#include "nutrition/FakeCatalogue.h"
#include "nutrition/Nutrients.h"
#include "support/TestEnvironment.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using namespace KvsTestFiles;

// Two foods with measures; the reference may differ in one measure.
bool WriteTwo(const QString& path, const QString& cupName, float cupGrams)
{
    return WriteFoods(path, false, 300, 2, [&](kvsdrv& drv, int32_t i) {
        PutFood(drv, i, QStringLiteral("Food %1").arg(i), 10 + i);
        FoodRecordV6& rec = drv.Contents().recsV6[size_t(i)];
        rec.servewt = 30.0f;
        rec.Nutrients = TaggedValue::FromItems(
            {TaggedValue::FromInts({0, 3, 112}), TaggedValue::FromSingles({100.0f, 2.0f + float(i), 400.0f})});
        // Just food 1 takes the given measure; food 0 keeps "cup" at 240 g. A difference therefore
        // sits in the second food, and a comparison that stopped after the first would miss it.
        PutMeasures(drv, i, {i == 1 ? cupName : QStringLiteral("cup")}, {i == 1 ? cupGrams : 240.0f});
    });
}

TEST(KvsCompare, ADifferenceInAMeasureEndsTheRun)
{
    TestSupport::ResetRuntime();
    auto nuts = std::make_shared<Nutrients>();
    bool quickload = true;
    nuts->Init(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"), quickload);
    NutritionTest::CurrentCatalogueScope scope(nuts, 112);
    const QString folder = TestSupport::TempFolder() + QStringLiteral("/kvscompare");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QString mine = folder + QStringLiteral("/mine.kvs");
    ASSERT_TRUE(WriteTwo(mine, QStringLiteral("cup"), 240.0f));
    struct Case {
        const char* title;
        const char* cup;
        float grams;
        bool same;
    };
    // Capitals in a measure's name do not count as a difference, so "CUP" equals "cup"; other
    // letters or 250 g instead of 240 g do.
    for (const Case& test : {Case{"same", "cup", 240.0f, true}, Case{"case", "CUP", 240.0f, true},
                             Case{"weight", "cup", 250.0f, false}, Case{"letters", "mug", 240.0f, false}}) {
        SCOPED_TRACE(test.title);
        const QString reference = folder + QLatin1Char('/') + QLatin1String(test.title) + QStringLiteral(".kvs2");
        ASSERT_TRUE(WriteTwo(reference, QLatin1String(test.cup), test.grams));
        kvsdrv a;
        a.Init(mine, true);
        kvsdrv b;
        b.Init(reference, true);
        // An empty signature means that CompareTo returned normally; a difference yields one
        // beginning with "A-".
        const QString signature = NutritionTest::FatalSignature([&] { a.CompareTo(b); });
        if (test.same)
            EXPECT_EQ(signature, QString());
        else
            EXPECT_TRUE(signature.startsWith(QLatin1String("A-"))) << signature.toStdString();
    }
}

}  // namespace
