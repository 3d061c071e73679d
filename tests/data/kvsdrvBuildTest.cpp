/*
 * Fills food files in memory and checks the records they hold, then, for versions 7 and 6, writes
 * them to disk and looks the foods up by id through a second driver. The calls follow one order:
 * NewDriver, whose flag is true for the version 7 tests, then Alloc for the number of foods, Add
 * for each position and WriteFile. Values the reader returns have thus been through the file and
 * are not left over from the building driver.
 */
#include "data/kvsdrv.h"

#include "data/KvsTestFiles.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "nutrition/IList.h"
#include "support/TestEnvironment.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using namespace KvsTestFiles;
using CalcFunctions::kUnknown;

class KvsBuildTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        m_folder = TestSupport::TempFolder() + QStringLiteral("/kvsbuild");
        // The fixture has no TearDown, so files of an earlier test are removed here, before the
        // folder is made again.
        QDir(m_folder).removeRecursively();
        QDir().mkpath(m_folder);
    }
    QString PathOf(const QString& title) const { return m_folder + QLatin1Char('/') + title + QStringLiteral(".kvs"); }

    // Adds a food with the given values and declaration name, no measures.
    static void AddFood(kvsdrv& drv, int32_t index, const QString& name, int32_t id, const std::vector<float>& values,
                        const QString& declaration = QString())
    {
        // The 30 and "Dairy" come back as servewt and foodgroup in the version 6 test. One empty
        // measure name with weight 0 counts as no measure, hence MeasStart -1 and MeasCount 0.
        drv.Add(index, name, id, QStringLiteral("r1"), QStringLiteral("r2"), QStringLiteral("src"), true, 100.0f,
                103.0f, 30.0f, values, declaration, QString(), QStringList(QString()), QVector<float>(1, 0.0f),
                QString(), false, 0, QString(), 5, nullptr, QStringLiteral("Dairy"));
    }

    QString m_folder;
};

TEST_F(KvsBuildTest, AllocAbove32766FoodsNeedsLongCounts)
{
    kvsdrv drv;
    NewDriver(drv, true);
    drv.Alloc(32767);
    EXPECT_EQ(drv.Contents().header.FoodCount, 0);
    EXPECT_EQ(drv.Contents().header.LongFoodCount, 32767);
    EXPECT_TRUE(drv.IsLongCount());
    EXPECT_EQ(drv.Count(), 32767);
    // One entry more than there are foods.
    EXPECT_EQ(drv.Contents().idIndex.size(), 32768);
    // The same driver is allocated again with one food fewer, so it must return to the short
    // count.
    drv.Alloc(32766);
    EXPECT_EQ(drv.Contents().header.FoodCount, 32766);
    EXPECT_FALSE(drv.IsLongCount());
}

// Version 7 keeps word codes and drops lower bounds; a food with no known
// value points into no pool slice.
TEST_F(KvsBuildTest, Version7PoolsTheKnownValues)
{
    kvsdrv drv;
    NewDriver(drv, true);
    drv.Alloc(2);
    std::vector<float> values(301, kUnknown);
    values[0] = 100.0f;
    values[5] = -4.0f;   // Trace
    values[9] = -40.0f;  // at least 8
    // Position and id differ on purpose: position 1 holds id 2. recsV7 goes by position, NutVal2
    // by id.
    AddFood(drv, 1, QStringLiteral("Traced"), 2, values);
    AddFood(drv, 0, QStringLiteral("Nothing known"), 1, std::vector<float>(301, kUnknown));
    const FoodRecordV7& traced = drv.Contents().recsV7[1];
    EXPECT_EQ(traced.ValueStart, 0);
    // The 100 and the -4 are pooled; the -40 and the 298 unknowns are not.
    EXPECT_EQ(traced.ValueCount, 2);
    EXPECT_EQ(traced.MeasStart, -1);
    EXPECT_EQ(traced.MeasCount, 0);
    EXPECT_EQ(drv.Contents().recsV7[0].ValueStart, -1);
    EXPECT_EQ(drv.Contents().recsV7[0].ValueCount, 0);
    // The indexes are sorted when the file is written.
    const QString path = PathOf(QStringLiteral("built7"));
    ASSERT_TRUE(drv.WriteFile(path));
    kvsdrv read;
    read.Init(path, false);
    EXPECT_EQ(read.NutVal2(nullptr, 2, 5), -4.0f);
    EXPECT_EQ(read.NutVal2(nullptr, 2, 9), kUnknown);
    EXPECT_EQ(read.NutVal2(nullptr, 1, 0), kUnknown);
}

TEST_F(KvsBuildTest, Version6KeepsADeclarationNameOnlyWhenItDiffers)
{
    kvsdrv drv;
    NewDriver(drv, false);
    drv.Alloc(2);
    std::vector<float> values(300, kUnknown);
    values[0] = 100.0f;
    values[9] = -40.0f;
    AddFood(drv, 0, QStringLiteral("Cheddar, mild"), 1, values, QStringLiteral("CHEDDAR, MILD"));
    // A lone 0 is accepted as a food without values: nutrient 0 reads back as unknown, not as 0.
    AddFood(drv, 1, QStringLiteral("Brie"), 2, {0.0f}, QStringLiteral("Soft cheese"));
    const QString path = PathOf(QStringLiteral("built6"));
    ASSERT_TRUE(drv.WriteFile(path));

    kvsdrv read;
    read.Init(path, false);
    QString declaration, code, statement;
    bool additive = false;
    read.GetIListInfo(QStringLiteral("1"), declaration, additive, code, statement);
    // The declaration differs from the name only in case, so none is stored.
    EXPECT_EQ(declaration, QString());
    read.GetIListInfo(QStringLiteral("2"), declaration, additive, code, statement);
    EXPECT_EQ(declaration, QStringLiteral("Soft cheese"));
    // Unlike version 7, this version keeps the lower bound.
    EXPECT_EQ(read.NutVal2(nullptr, 1, 9), -40.0f);
    EXPECT_EQ(read.NutVal2(nullptr, 2, 0), kUnknown);

    auto c = Composition::New();
    c->Init();
    QString newName, newIid, newMeasureG;
    // Starts at -1 so that the 0 expected below can only come from the call.
    int16_t status = 0, errorCode = -1;
    read.CalcAmount(nullptr, c, QString(), QStringLiteral("1"), QStringLiteral("50g"), QString(), QString(),
                    QString(), newName, newIid, newMeasureG, status, errorCode);
    EXPECT_EQ(errorCode, 0);
    // With no declaration stored, the name up to its comma serves.
    EXPECT_EQ(c->IList()->DeclarationName(), QStringLiteral("Cheddar"));
    EXPECT_EQ(c->foodgroup(), QStringLiteral("Dairy"));
    // The food's own serving weight, not the 50 g asked for.
    EXPECT_FLOAT_EQ(c->servewt(), 30.0f);
}

TEST_F(KvsBuildTest, APositionOutsideTheFoodsIsAnError)
{
    kvsdrv drv;
    NewDriver(drv, false);
    drv.Alloc(1);
    // Alloc(1) leaves only position 0. The next call uses that position, so its error comes from
    // passing 50 values.
    EXPECT_EQ(ErrorRaised([&] { AddFood(drv, 1, QStringLiteral("Past"), 1, {0.0f}); }).Number(), 9);
    EXPECT_EQ(ErrorRaised([&] { AddFood(drv, 0, QStringLiteral("Short"), 1, std::vector<float>(50, 1.0f)); }).Number(),
              9);
}

}  // namespace
