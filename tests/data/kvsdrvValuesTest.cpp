#include "data/kvsdrv.h"

#include "data/KvsTestFiles.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "nutrition/FakeCatalogue.h"
#include "nutrition/NutrientIds.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using namespace KvsTestFiles;
using CalcFunctions::kUnknown;
using NutrientIds::kProtein;
constexpr int32_t kEnergy = 112;

class KvsValuesTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        m_folder = TestSupport::TempFolder() + QStringLiteral("/kvsvalues");
        QDir(m_folder).removeRecursively();
        QDir().mkpath(m_folder);
        m_catalogue = std::make_shared<NutritionTest::FakeCatalogue>();
        m_catalogue->AddAllStored();
        m_catalogue->Add(70, 1, true);
        m_catalogue->Add(kEnergy);
        m_catalogue->SetDefaultEnergy(kEnergy);
        m_scope = std::make_unique<NutritionTest::CurrentCatalogueScope>(m_catalogue, kEnergy);
    }
    void TearDown() override { m_scope.reset(); }
    QString PathOf(const QString& title) const { return m_folder + QLatin1Char('/') + title + QStringLiteral(".kvs"); }

    QString m_folder;
    std::shared_ptr<NutritionTest::FakeCatalogue> m_catalogue;
    std::unique_ptr<NutritionTest::CurrentCatalogueScope> m_scope;
};

// Values of a food as (id, value) pairs, put in the form of the driver's
// version: packed for version 6, pooled for version 7.
void PutValues(kvsdrv& drv, int32_t i, const QVector<int16_t>& ids, const QVector<float>& values)
{
    if (drv.IsFileVersion7()) {
        PutValues7(drv, i, ids, values);
        return;
    }
    drv.Contents().recsV6[size_t(i)].Nutrients = TaggedValue::FromItems(
        {TaggedValue::FromInts(TaggedValue::Ints(ids.begin(), ids.end())),
         TaggedValue::FromSingles(TaggedValue::Singles(values.begin(), values.end()))});
}

// Food 1: stored for 50 g, protein 10, water 20, energy 500 kJ, ratio 1.5.
void OneFood(kvsdrv& drv, int32_t i)
{
    PutFood(drv, i, QStringLiteral("Cheese"), 1);
    PutValues(drv, i, {0, kProtein, 7, 70, kEnergy}, {50.0f, 10.0f, 20.0f, 1.5f, 500.0f});
}

TEST_P(KvsValuesTest, NutVal3GivesValuesPer100GramsPerMegajouleAndPerDryWeight)
{
    const QString path = PathOf(QStringLiteral("one"));
    ASSERT_TRUE(WriteFoods(path, GetParam(), 300, 1, OneFood));
    kvsdrv drv;
    drv.Init(path, false);
    EXPECT_TRUE(drv.isloaded());
    struct Row {
        int32_t food;
        int32_t nut;
        float n100, nmj, n100dw;
    };
    // Scaled by 100/50: protein 20 g, energy 1000 kJ; water 40 g leaves a
    // dry weight of 60 g.
    const Row rows[] = {
        {1, kProtein, 20.0f, 20.0f, 20.0f * 100.0f / 60.0f},
        {1, 7, 40.0f, 40.0f, kUnknown},
        {1, 6, kUnknown, kUnknown, kUnknown},
        {1, 70, 1.5f, 1.5f, 1.5f},
        {2, kProtein, kUnknown, kUnknown, kUnknown},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "food " << row.food << " nutrient " << row.nut);
        float n100 = 1, nmj = 1, n100dw = 1, perUnit = 5, kjPerUnit = 6;
        QVariant units(3);
        QString qty = QStringLiteral("kept");
        drv.NutVal3(nullptr, row.food, row.nut, n100, nmj, n100dw, units, perUnit, kjPerUnit, qty);
        EXPECT_FLOAT_EQ(n100, row.n100);
        EXPECT_FLOAT_EQ(nmj, row.nmj);
        EXPECT_NEAR(n100dw, row.n100dw, 1e-4);
        EXPECT_EQ(units, QVariant(3));
        if (row.food == 2) {
            EXPECT_EQ(perUnit, kUnknown);
            EXPECT_EQ(kjPerUnit, kUnknown);
            EXPECT_EQ(qty, QString());
        } else {
            EXPECT_EQ(perUnit, 5.0f);
            EXPECT_EQ(kjPerUnit, 6.0f);
            EXPECT_EQ(qty, QStringLiteral("kept"));
        }
    }
    EXPECT_EQ(drv.NutVal2(nullptr, 1, kProtein), 10.0f);
    EXPECT_EQ(drv.NutVal2(nullptr, 1, kProtein), 10.0f);  // a second read uses the kept values
    EXPECT_EQ(drv.NutVal2(nullptr, 2, kProtein), kUnknown);
}

// Methods 2 and 3: every value zero, every value unknown; version 7 lays the
// pooled values over the zeros.
TEST_P(KvsValuesTest, CalculationMethodsTwoAndThree)
{
    const bool v7 = GetParam();
    const QString path = PathOf(QStringLiteral("methods"));
    ASSERT_TRUE(WriteFoods(path, v7, 300, 2, [](kvsdrv& drv, int32_t i) {
        PutFood(drv, i, QStringLiteral("Food %1").arg(i), i + 1);
        PutValues(drv, i, {kProtein}, {4.0f});
        if (drv.IsFileVersion7())
            drv.Contents().recsV7[size_t(i)].CalcMethod = int16_t(i + 2);
        else
            drv.Contents().recsV6[size_t(i)].CalcMethod = int16_t(i + 2);
    }));
    kvsdrv drv;
    drv.Init(path, false);
    EXPECT_EQ(drv.NutVal2(nullptr, 1, 5), 0.0f);
    EXPECT_EQ(drv.NutVal2(nullptr, 2, 5), kUnknown);
    EXPECT_EQ(drv.NutVal2(nullptr, 1, kProtein), v7 ? 4.0f : 0.0f);
    EXPECT_EQ(drv.NutVal2(nullptr, 2, kProtein), v7 ? 4.0f : kUnknown);
}

INSTANTIATE_TEST_SUITE_P(Versions, KvsValuesTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Version7" : "Version6"; });

TEST(KvsValueVectors, PackingKeepsEveryValueButUnknownAndUnpacksToIds0To300)
{
    TaggedValue::Singles values(301, kUnknown);
    values[0] = 100.0f;
    values[5] = -4.0f;   // Trace
    values[9] = -40.0f;  // at least 8
    values[299] = 0.0f;
    values[300] = 0.0f;  // past the stored ids: a fresh vector holds 0 there
    TaggedValue v = TaggedValue::FromSingles(values);
    ASSERT_TRUE(kvsdrv::IsUnpacked(v));
    kvsdrv::PackValues(v);
    ASSERT_TRUE(kvsdrv::IsPacked(v));
    EXPECT_EQ(*v.ItemArray()->at(0).IntArray(), TaggedValue::Ints({0, 5, 9, 299}));
    EXPECT_EQ(*v.ItemArray()->at(1).SingleArray(), TaggedValue::Singles({100.0f, -4.0f, -40.0f, 0.0f}));
    kvsdrv::UnpackValues(v);
    ASSERT_TRUE(kvsdrv::IsUnpacked(v));
    EXPECT_EQ(*v.SingleArray(), values);

    TaggedValue none = TaggedValue::FromSingles(TaggedValue::Singles(301, kUnknown));
    kvsdrv::PackValues(none);
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_TRUE(kvsdrv::IsPacked(none));
    kvsdrv::UnpackValues(none);
    TaggedValue::Singles fresh(301, kUnknown);
    fresh[300] = 0.0f;
    EXPECT_EQ(*none.SingleArray(), fresh);
}

TEST(KvsValueVectors, PackedCompositionLeavesOutLowerBounds)
{
    TestSupport::ResetRuntime();
    auto c = Composition::New();
    c->Init();
    c->SetNutrients2Unknown(kUnknown);
    c->SetNutrient(0, 100.0f);
    c->SetNutrient(4, -40.0f);
    c->SetNutrient(8, -4.0f);
    TaggedValue v;
    kvsdrv::PackComposition(*c, v);
    EXPECT_EQ(*v.ItemArray()->at(0).IntArray(), TaggedValue::Ints({0, 8}));
    std::shared_ptr<Composition> back;
    kvsdrv::UnpackToComposition(v, back);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->nutrient(0), 100.0f);
    EXPECT_EQ(back->nutrient(4), kUnknown);
    EXPECT_EQ(back->nutrient(8), -4.0f);
}

// Vectors of older catalogues end early; what survives depends on the source.
TEST(KvsValueVectors, AVectorEndingAtId180)
{
    const TaggedValue::Singles stored(181, 1.0f);
    for (int32_t source : {20, 10}) {
        SCOPED_TRACE(source);
        const std::vector<float> v = kvsdrv::CorrectedOldVector(stored, source);
        ASSERT_EQ(v.size(), 301u);
        EXPECT_EQ(v[69], 1.0f);
        EXPECT_EQ(v[70], kUnknown);
        for (int32_t id = 71; id <= 180; ++id)
            EXPECT_EQ(v[size_t(id)], source == 10 ? 1.0f : kUnknown) << id;
        for (int32_t id = 181; id <= 300; ++id)
            EXPECT_EQ(v[size_t(id)], kUnknown) << id;
    }
    const std::vector<float> at250 = kvsdrv::CorrectedOldVector(TaggedValue::Singles(251, 1.0f), 20);
    EXPECT_EQ(at250[70], 1.0f);
    EXPECT_EQ(at250[249], 1.0f);
    EXPECT_EQ(at250[250], kUnknown);
}

// Values the reader cannot use are told once, naming the file and the food;
// such a food reads as unknown and is not found by a calculation, and no
// question about it raises an error.
TEST(KvsValueVectors, UnusableValuesAreToldOnceAndTheFoodIsNotFound)
{
    TestSupport::ResetRuntime();
    ScriptedMessages messages;
    const QString folder = TestSupport::TempFolder() + QStringLiteral("/kvsrefused");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    struct Case {
        const char* title;
        bool v7;
        std::function<void(kvsdrv&)> spoil;
    };
    const Case cases[] = {
        {"packedid300", false,
         [](kvsdrv& d) { PutValues(d, 0, {0, 300}, {100.0f, 1.0f}); }},
        {"method5", false, [](kvsdrv& d) { d.Contents().recsV6[0].CalcMethod = 5; }},
        {"mapped7", true, [](kvsdrv& d) { d.Contents().recsV7[0].CalcMethod = 1; }},
        {"method9v7", true, [](kvsdrv& d) { d.Contents().recsV7[0].CalcMethod = 9; }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.title);
        messages.Clear();
        const QString path = folder + QLatin1Char('/') + QLatin1String(test.title) + QStringLiteral(".kvs");
        ASSERT_TRUE(WriteFoods(path, test.v7, 300, 1, [&](kvsdrv& d, int32_t i) {
            PutFood(d, i, QStringLiteral("Food"), 1);
            test.spoil(d);
        }));
        kvsdrv drv;
        drv.Init(path, false);
        float value = 0.0f;
        EXPECT_EQ(ErrorRaised([&] { value = drv.NutVal2(nullptr, 1, 3); }).Number(), 0);
        EXPECT_EQ(value, kUnknown);
        ASSERT_EQ(messages.Count(), 1);
        const QString shown = QString(messages.Last().text).replace(QLatin1Char('\r'), QLatin1Char(' ')).simplified();
        EXPECT_TRUE(shown.contains(QStringLiteral("Cannot read ") + QLatin1String(test.title) +
                                   QStringLiteral(": food 0 ")))
            << shown.toStdString();
        EXPECT_TRUE(shown.contains(path)) << shown.toStdString();

        auto c = Composition::New();
        c->Init();
        QString newName, newId, newMeasureG;
        int16_t mapStatus = 0, errorCode = 0;
        EXPECT_EQ(ErrorRaised([&] {
                      drv.CalcAmount(nullptr, c, QStringLiteral("Food"), u"1", QStringLiteral("100g"), QString(),
                                     QString(), QString(), newName, newId, newMeasureG, mapStatus, errorCode);
                  }).Number(),
                  0);
        EXPECT_EQ(errorCode, 1);
        EXPECT_EQ(newName, QString());
        EXPECT_EQ(messages.Count(), 1) << "told once";
    }
}

}  // namespace
