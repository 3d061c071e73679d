// A nutrient override on the sample's apple pie, baked to 80 % of its weight
// at 30 % moisture: the energy follows the overridden protein by 17 kJ a
// gram, never turning into a lower bound; the fruit salad and a food record
// holding the pie follow it; removing the override gives the summed energy
// back. Every figure by hand from the values the sample stores (sqlite3).

#include "docmodel/DocumentClass.h"
#include "documents/KalorvaneCC1.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "controls/KVTabStrip.h"
#include "panes/Overrides.h"
#include "panes/Summaries2.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "support/SampleDocumentWindow.h"
#include "support/ScriptedMessages.h"
#include "support/SqliteCli.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QProcess>
#include <QTest>

namespace {

constexpr int32_t kFollowPieId = 100001;
constexpr int32_t kFollowSaladId = 100002;
constexpr int32_t kFollowRecordId = 200002;

// The pie's ingredients as the sample holds them: food id and grams.
const struct {
    int32_t food;
    double grams;
} kFollowPie[] = {{20481, 200}, {1001, 100}, {19335, 80}, {9003, 600}};
const struct {
    int32_t food;
    double grams;
} kFollowFruits[] = {{9003, 150}, {9040, 120}, {9200, 130}, {9316, 100}, {9152, 10}};

// The pie as the user set it up: 80 % yield, 4 serves, 30 % final moisture.
constexpr double kYieldPercent = 80;
constexpr double kMoisturePercent = 30;
constexpr double kProteinOverride = 7;  // g per 100 g
constexpr double kPieInSalad = 200;     // g of pie added to the fruit salad

void WriteSql(const QString& path, const QString& sql)
{
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {path, sql});
    ASSERT_TRUE(shell.waitForFinished(TestSupport::TimeLimitMs(60000)));
    ASSERT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
}

class OverrideFollowTest : public TestSupport::SampleDocumentWindow
{
protected:
    void TearDown() override { CloseApplePie(); }

    double Stored(int32_t food, int32_t nutrient) const
    {
        return TestSupport::SqliteCli(QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"),
                                      QStringLiteral("SELECT Value FROM DocNutrients WHERE Id=%1 AND Nutrient=%2")
                                          .arg(food)
                                          .arg(nutrient))
            .toDouble();
    }
    // The pie by hand, in grams and kJ of the whole baked pie: summed, baked
    // to the yield (the loss is water), its protein overridden on the baked
    // weight, the energy moved by 17 kJ for each gram the override adds, and
    // the weight brought to the final moisture by water balance.
    struct Pie {
        double weight, energy;
    };
    Pie ByHand(bool overridden) const
    {
        double weight = 0, water = 0, protein = 0, energy = 0;
        for (const auto& i : kFollowPie) {
            weight += i.grams;
            water += Stored(i.food, 7) * i.grams / 100;
            protein += Stored(i.food, 3) * i.grams / 100;
            energy += Stored(i.food, 1) * i.grams / 100;
        }
        const double baked = weight * kYieldPercent / 100;
        water -= weight - baked;
        if (overridden)
            energy += 17 * (kProteinOverride * baked / 100 - protein);
        const double dry = baked - water;
        return {dry / (1 - kMoisturePercent / 100), energy};
    }
    void Prepare(const QString& path, bool overridden)
    {
        WriteSql(path, QStringLiteral("UPDATE Documents SET YieldType='Percent', YieldValue=%1, ServeType='NumServes', "
                                   "ServeValue=4, MoisturePercent=%2 WHERE ID=%3")
                        .arg(kYieldPercent)
                        .arg(kMoisturePercent)
                        .arg(kFollowPieId));
        if (overridden)
            WriteSql(path, QStringLiteral("INSERT INTO DocNutrients (Id, Nutrient, Value) VALUES (%1, 3, %2)")
                            .arg(kFollowPieId)
                            .arg(kProteinOverride));
        WriteSql(path, QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName, Qty, FoodID) "
                                   "VALUES (%1, 7, 'Apple pie', '%2 g', %3)")
                        .arg(kFollowSaladId)
                        .arg(kPieInSalad)
                        .arg(kFollowPieId));
        WriteSql(path, QStringLiteral("DELETE FROM DocFoods WHERE Id=%1").arg(kFollowRecordId));
        WriteSql(path, QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, Day, FoodName, Qty, FoodID) "
                                   "VALUES (%1, 2, 'Day 1', Null, Null, Null)")
                        .arg(kFollowRecordId));
        WriteSql(path, QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName, Qty, FoodID) "
                                   "VALUES (%1, 3, 'Apple pie', '100 g', %2)")
                        .arg(kFollowRecordId)
                        .arg(kFollowPieId));
    }
    void Settle()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !window->ui().Summaries->IsRefreshPending(); }, 5000));
        QApplication::processEvents();
    }
    CompositionRef Shown(const QString& name)
    {
        window->OpenDoc(db->docid(name));
        Settle();
        return window->DocC()->Analysis();
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
};

// The shares of the energy, in %: protein, fat, carbohydrate, alcohol and
// the energy the others give (none when the components claim more than the
// whole, so the sum passes 100 % only when they do).
double SharesOf(const Composition& c)
{
    double sum = 0;
    for (int32_t id : {1011, 1012, 1013, 1014, 1015}) {
        const float share = c.nutrient(id);
        EXPECT_FALSE(CalcFunctions::IsUnknown(share)) << id;
        sum += share;
    }
    return sum;
}

struct FollowCase {
    const char* name;
    bool overridden;
};

class OverrideFollow : public OverrideFollowTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(OverrideFollow, TheEnergyOfThePieAndOfWhatHoldsItIsTheHandValue)
{
    const bool overridden = GetParam().overridden;
    ASSERT_NO_FATAL_FAILURE(OpenApplePie(QStringLiteral("overridefollow-") + QString::fromLatin1(GetParam().name),
                                         [this, overridden](const QString& path) { Prepare(path, overridden); }));
    form->show();
    const Pie pie = ByHand(overridden);
    const double piePer100g = pie.energy / pie.weight * 100;

    const CompositionRef analysis = Shown(QStringLiteral("Apple pie"));
    const float energy = analysis->NutrientPer100G(1);
    EXPECT_FALSE(CalcFunctions::IsUnknown(energy)) << "no lower bound";
    EXPECT_NEAR(energy, piePer100g, 0.05);
    EXPECT_NEAR(SharesOf(*analysis), 100, 2);
    EXPECT_EQ(analysis->NutrientDerivation(3), overridden ? Derivation::Override : Derivation::Sum);

    double saladWeight = kPieInSalad, saladEnergy = piePer100g * kPieInSalad / 100;
    for (const auto& i : kFollowFruits) {
        saladWeight += i.grams;
        saladEnergy += Stored(i.food, 1) * i.grams / 100;
    }
    const CompositionRef salad = Shown(QStringLiteral("Fruit salad"));
    EXPECT_FALSE(CalcFunctions::IsUnknown(salad->NutrientPer100G(1)));
    EXPECT_NEAR(salad->NutrientPer100G(1), saladEnergy / saladWeight * 100, 0.05);
    EXPECT_NEAR(SharesOf(*salad), 100, 2);

    const CompositionRef record = Shown(QStringLiteral("Day of eating"));
    EXPECT_NEAR(record->nutrient(1), piePer100g, 0.05) << "100 g of the pie";
    EXPECT_NEAR(SharesOf(*record), 100, 2);
    TestSupport::SaveScreenshot(form.get(), QStringLiteral("OverrideFollow-") + QString::fromLatin1(GetParam().name));
    EXPECT_EQ(messages.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Documents, OverrideFollow,
                         ::testing::Values(FollowCase{"ProteinOverridden", true}, FollowCase{"NoOverride", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The user types the protein on the pie's Overrides tab and later empties
// the cell: the energy moves to the hand value at once, with no lower bound
// on the way, and comes back to the summed energy.
TEST_F(OverrideFollowTest, ProteinTypedOnTheOverridesTabAndRemovedMovesTheEnergyAndBack)
{
    ASSERT_NO_FATAL_FAILURE(OpenApplePie(QStringLiteral("overridetyped"),
                                         [this](const QString& path) { Prepare(path, false); }));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QTabBar* tabs = window->ui().TabStrip->Tabs();
    int overridesTab = -1;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == QLatin1String("Overrides"))
            overridesTab = i;
    ASSERT_GE(overridesTab, 0);
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(overridesTab).center());
    QApplication::processEvents();
    Overrides& pane = *window->ui().OverridesGrid;
    ASSERT_TRUE(pane.isVisible());
    GridView* grid = pane.ui().Grid;
    const int32_t row = pane.RowOfNutrient(3);
    ASSERT_GT(row, 0);
    const auto energyIs = [this](double expected) {
        return QTest::qWaitFor([&] {
            const float e = window->DocC()->Analysis()->NutrientPer100G(1);
            return !CalcFunctions::IsUnknown(e) && std::abs(e - expected) < 0.05;
        }, 5000);
    };
    const Pie summed = ByHand(false);
    const Pie overridden = ByHand(true);
    ASSERT_TRUE(energyIs(summed.energy / summed.weight * 100));

    pane.Grid().Select(row, Overrides::kOverrideCol, row, Overrides::kOverrideCol);
    grid->setFocus();
    QTest::keyClicks(grid, QStringLiteral("7"));
    QTest::keyClick(pane.ui().CellEditor, Qt::Key_Return);
    EXPECT_TRUE(energyIs(overridden.energy / overridden.weight * 100))
        << window->DocC()->Analysis()->NutrientPer100G(1);
    EXPECT_NEAR(SharesOf(*window->DocC()->Analysis()), 100, 2);
    TestSupport::SaveScreenshot(form.get(), QStringLiteral("OverrideFollow-typed"));

    pane.Grid().Select(row, Overrides::kOverrideCol, row, Overrides::kOverrideCol);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_TRUE(pane.ui().CellEditor->isVisible());
    pane.ui().CellEditor->clear();
    QTest::keyClick(pane.ui().CellEditor, Qt::Key_Return);
    EXPECT_TRUE(energyIs(summed.energy / summed.weight * 100)) << window->DocC()->Analysis()->NutrientPer100G(1);
    EXPECT_EQ(messages.Count(), 0);
}

// The sample's fruit salad keeps its fibre in entry 60, as USDA gives it:
// the carbohydrate share is the carbohydrate by difference less that fibre,
// its sugars at 16 kJ/g and the rest at 17, and the shares make the whole.
TEST_F(OverrideFollowTest, TheFruitSaladsCarbohydrateShareLeavesItsFibreOut)
{
    ASSERT_NO_FATAL_FAILURE(OpenSampleDocument(QStringLiteral("fibreshare"), QStringLiteral("Fruit salad")));
    form->show();
    double sugars = 0, carbohydrate = 0, fibre = 0, energy = 0;
    for (const auto& i : kFollowFruits) {
        sugars += Stored(i.food, 27) * i.grams / 100;
        carbohydrate += Stored(i.food, 68) * i.grams / 100;
        fibre += Stored(i.food, 60) * i.grams / 100;
        energy += Stored(i.food, 1) * i.grams / 100;
    }
    ASSERT_GT(fibre, 5) << "the salad's fruit give fibre";
    const CompositionRef salad = Shown(QStringLiteral("Fruit salad"));
    EXPECT_NEAR(salad->nutrient(1013), (sugars * 16 + (carbohydrate - fibre - sugars) * 17) / energy * 100, 0.05);
    EXPECT_NEAR(SharesOf(*salad), 100, 2);
}

}  // namespace
