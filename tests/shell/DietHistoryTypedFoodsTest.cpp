// The sample's diet history "Usual diet" in the main window: its analysis
// says the answers give no intake while no row names a food, and follows
// the foods typed into its grid at once, with the figure worked out by hand
// from the sample's stored milk (sqlite3).

#include "shell/GridEntryFixture.h"

#include "docmodel/DocumentClass.h"
#include "documents/KalorvaneCC1.h"
#include "grid/window/FooditemsArray.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "panes/Summaries2.h"
#include "support/SqliteCli.h"

#include <QApplication>
#include <QTest>

namespace DietHistoryTypedFoods {

constexpr int32_t kEnergyKJ = 1;
constexpr int32_t kMilk = 1077;

class DietHistoryTypedFoodsTest : public GridEntryFixture
{
protected:
    void SetUp() override
    {
        GridEntryFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
        window->resize(1200, 760);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
};

TEST_F(DietHistoryTypedFoodsTest, TheAnalysisFollowsAFoodTypedIntoTheGrid)
{
    ASSERT_NO_FATAL_FAILURE(Open(window->DB()->docid(QStringLiteral("Usual diet"))));
    QApplication::processEvents();
    ASSERT_TRUE(Analysis().IsNoNRVsMessageShown()) << "no row names a food yet";

    const int32_t row = FreeRow(1);
    ASSERT_NO_FATAL_FAILURE(TypeInto(row, FoodItemsModel::kFoodCol, QStringLiteral("milk,whole")));
    ASSERT_TRUE(QTest::qWaitFor([this] { return Items().FIEditLB()->ListIndex() > 0; }, 10000));
    QTest::keyClick(Box(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(Items().Items().FoodKey(row), QString::number(kMilk));
    if (!Box()->isVisible())
        ASSERT_NO_FATAL_FAILURE(TypeInto(row, FoodItemsModel::kQuantityCol, QStringLiteral("250 g")));
    else
        QTest::keyClicks(Box(), QStringLiteral("250 g"));
    QTest::keyClick(Box(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Items().IsRecalculating() && !Analysis().IsRefreshPending(); }, 10000));
    QApplication::processEvents();

    EXPECT_FALSE(Analysis().IsNoNRVsMessageShown()) << Analysis().NoNRVsMessageText().toStdString();
    EXPECT_TRUE(Analysis().AnalysesGrid()->isVisible()) << "the figures show in place of the note";
    const double perHundred =
        TestSupport::SqliteCli(sample, QStringLiteral("SELECT Value FROM DocNutrients WHERE Id = %1 AND Nutrient = %2")
                                           .arg(kMilk)
                                           .arg(kEnergyKJ))
            .toDouble();
    EXPECT_NEAR(Doc().DocC()->GetCalculatedAnalysis()->nutrient(kEnergyKJ), 250 * perHundred / 100, 1e-2);
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("DietHistory-typed-food"));
}

// How often it is eaten, typed as people write it: the analysis shows the
// energy of 250 g of milk a day times the frequency's factor a day, from the
// sample's stored value per 100 g.
TEST_F(DietHistoryTypedFoodsTest, AFrequencyInWordsWeighsAsItsCode)
{
    ASSERT_NO_FATAL_FAILURE(Open(window->DB()->docid(QStringLiteral("Usual diet"))));
    QApplication::processEvents();
    const int32_t row = FreeRow(1);
    ASSERT_NO_FATAL_FAILURE(TypeFood(row, QStringLiteral("Milk,whole,3.25% milkfat,with added vitamin d")));
    ASSERT_EQ(Items().Items().FoodKey(row), QString::number(kMilk));
    ASSERT_NO_FATAL_FAILURE(TypeQuantity(row, QStringLiteral("250 g")));
    const double perHundred =
        TestSupport::SqliteCli(sample, QStringLiteral("SELECT Value FROM DocNutrients WHERE Id = %1 AND Nutrient = %2")
                                           .arg(kMilk)
                                           .arg(kEnergyKJ))
            .toDouble();
    ASSERT_GT(perHundred, 0);
    const struct {
        const char* typed;
        double perDay;
    } cases[] = {{"daily", 1}, {"2D", 2}, {"weekly", 1.0 / 7}, {"Twice a week", 2.0 / 7}, {"monthly", 1.0 / 28}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_NO_FATAL_FAILURE(Enter(row, FoodItemsModel::kFreqCol, QString::fromLatin1(c.typed)));
        EXPECT_EQ(Cells().TextMatrix(row, FoodItemsModel::kFreqCol), QString::fromLatin1(c.typed));
        EXPECT_NEAR(ShownInTheAnalysis(QStringLiteral("Energy")), 250 * perHundred / 100 * c.perDay, 0.01);
    }
}

}  // namespace DietHistoryTypedFoods
