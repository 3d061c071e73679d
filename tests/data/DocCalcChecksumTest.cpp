// The results of calculating the whole generated database of the
// calculation benchmark stay the same to the bit: every value and every
// derivation code of every document calculated whole, summed into one
// checksum that was recorded from the calculation as it was first written.
// A faster calculation must give exactly these numbers.

#include "data/DBClass.h"
#include "data/Server.h"
#include "nutrition/DocCalc.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/GeneratedRecipeDatabase.h"
#include "support/TestEnvironment.h"
#include "support/ValueChecksum.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

namespace GeneratedRecipes = TestSupport::GeneratedRecipes;

class DocCalcChecksumTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
        const QString folder = TestSupport::TempFolder() + QStringLiteral("/generated");
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("/recipes.kvb");
        GeneratedRecipes::Create(path);
        ASSERT_TRUE(db.OpenDB2(path));
        calc.Init(db);
    }
    void TearDown() override
    {
        db.CloseDB();
        NutrientDefinitions::SetPath(QString());
        Server::Instance().Refresh();
    }

    // Document id calculated whole, per 100 g, into the checksum.
    void AddDocument(int32_t id, TestSupport::ValueChecksum& sum)
    {
        auto c = std::make_shared<Composition>();
        QString name, key, measure;
        int16_t status = 0;
        int16_t code = -1;
        calc.CalcAmt(c, QString(), QString::number(id), QStringLiteral("100"), QStringLiteral("%%"), QString(),
                     QString(), name, key, measure, status, code, nullptr, false, true);
        sum.Add(static_cast<int32_t>(code));
        sum.Add(c->Nutrients());
        for (int32_t n = 0; n <= Composition::kUpperBound; ++n)
            sum.Add(c->NutrientDerivation(n));
    }

    DBClass db;
    DocCalc calc;
};

TEST_F(DocCalcChecksumTest, EveryDocumentOfTheGeneratedDatabaseGivesTheRecordedValues)
{
    TestSupport::ValueChecksum foods;
    for (int f = 1; f <= GeneratedRecipes::kBaseFoods; ++f)
        AddDocument(f, foods);
    TestSupport::ValueChecksum recipes;
    for (int level = 0; level < GeneratedRecipes::kLevels; ++level)
        for (int r = 0; r < GeneratedRecipes::kRecipesPerLevel; ++r)
            AddDocument(GeneratedRecipes::RecipeId(level, r), recipes);
    EXPECT_EQ(foods.Text(), "2a1c2b638fa14a48");
    EXPECT_EQ(recipes.Text(), "0dee278768d426c5");
}

}  // namespace
