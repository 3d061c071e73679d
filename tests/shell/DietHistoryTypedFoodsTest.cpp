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
#include <QLineEdit>
#include <QTest>

#include <cmath>

namespace DietHistoryTypedFoods {

constexpr int32_t kEnergyKJ = 1;
constexpr int32_t kMilk = 1077;
constexpr int32_t kCarrots = 11124;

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

// How often, said in words that give no number of times: Enter keeps the
// words in their row, with no note beside the cell and the edit closed; the
// row shows in red why it cannot be weighed, and the analysis is the milk's
// alone as a lower bound, never a carrot a day more. The next row, typed as
// usual after Enter, is stored as typed, never glued to the words; Escape
// in a word being typed abandons it. The document opened again marks the
// row the same.
TEST_F(DietHistoryTypedFoodsTest, AFrequencyInWordsLeavesItsRowUnknownAndMarkedAndTheDocumentSaves)
{
    const int32_t document = window->DB()->docid(QStringLiteral("Usual diet"));
    ASSERT_NO_FATAL_FAILURE(Open(document));
    QApplication::processEvents();
    const int32_t milkRow = FreeRow(1);
    ASSERT_NO_FATAL_FAILURE(TypeFood(milkRow, QStringLiteral("Milk,whole,3.25% milkfat,with added vitamin d")));
    ASSERT_NO_FATAL_FAILURE(TypeQuantity(milkRow, QStringLiteral("250 g")));
    ASSERT_NO_FATAL_FAILURE(Enter(milkRow, FoodItemsModel::kFreqCol, QStringLiteral("1D")));
    const int32_t carrotRow = FreeRow(milkRow + 1);
    ASSERT_NO_FATAL_FAILURE(TypeFood(carrotRow, QStringLiteral("Carrots,raw")));
    ASSERT_NO_FATAL_FAILURE(TypeQuantity(carrotRow, QStringLiteral("1 medium")));
    const auto energy = [this](int32_t id) {
        return TestSupport::SqliteCli(
                   sample, QStringLiteral("SELECT Value FROM DocNutrients WHERE Id = %1 AND Nutrient = %2").arg(id).arg(kEnergyKJ))
            .toDouble();
    };
    const double milk = 250 * energy(kMilk) / 100;
    const double carrot =
        TestSupport::SqliteCli(sample, QStringLiteral("SELECT EPWeight FROM DocMeasures WHERE Id = %1 AND Measure = 'medium'")
                                           .arg(kCarrots))
            .toDouble() *
        energy(kCarrots) / 100;
    ASSERT_GT(milk, 0);
    ASSERT_GT(carrot, 0);
    EXPECT_NEAR(ShownInTheAnalysis(QStringLiteral("Energy")), milk + carrot, 0.01) << "a medium carrot a day";

    const auto shownMark = [this](int32_t row) {
        const QModelIndex cell = View()->model()->index(row - 1, FoodItemsModel::kFreqCol - 1);
        return View()->model()->data(cell, Qt::ToolTipRole).toString() + QLatin1Char('|') +
               QString::number(Cells().Cell(GridModel::CellProperty::ForeColor, row, FoodItemsModel::kFreqCol).toInt());
    };
    const QString marked = QStringLiteral("Invalid frequency|") + QString::number(GlobalX::kRed);
    // A lower bound: the milk's energy alone.
    const auto isLowerBound = [&milk](const QString& shown) {
        return shown.startsWith(QLatin1Char('>')) && shown.endsWith(QStringLiteral(" kJ")) &&
               std::abs(shown.mid(1).section(QLatin1Char(' '), 0, 0).toDouble() - milk) < 0.01;
    };
    // Escape abandons a word being typed: the cell keeps what it held.
    ASSERT_NO_FATAL_FAILURE(TypeInto(carrotRow, FoodItemsModel::kFreqCol, QStringLiteral("seldom")));
    QTest::keyClick(Box(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(Box()->isVisible());
    EXPECT_EQ(Cells().TextMatrix(carrotRow, FoodItemsModel::kFreqCol), QString());

    for (const char* word : {"sometimes", "often", "now and then", "rarely"}) {
        SCOPED_TRACE(word);
        ASSERT_NO_FATAL_FAILURE(TypeInto(carrotRow, FoodItemsModel::kFreqCol, QString::fromLatin1(word)));
        QTest::keyClick(Box(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_FALSE(Box()->isVisible() && Cells().Row() == carrotRow) << "the edit is closed";
        EXPECT_EQ(messages.Count(), 0) << "no box";
        EXPECT_EQ(Cells().TextMatrix(carrotRow, FoodItemsModel::kFreqCol), QString::fromLatin1(word));
        EXPECT_EQ(shownMark(carrotRow), marked);
        const QString shown = ShownTextInTheAnalysis(QStringLiteral("Energy"));
        EXPECT_TRUE(isLowerBound(shown)) << shown.toStdString() << " for " << milk;
        if (Box()->isVisible())
            QTest::keyClick(Box(), Qt::Key_Escape);
    }
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("DietHistory-frequency-in-words"));

    // The next row typed as usual, the keys going on where Enter after
    // "rarely" put them: each cell as typed.
    const int32_t cheeseRow = carrotRow + 1;
    ASSERT_EQ(QStringLiteral("%1,%2").arg(Cells().Row()).arg(Cells().Col()),
              QStringLiteral("%1,%2").arg(cheeseRow).arg(FoodItemsModel::kFoodCol));
    const auto typed = [](const QString& text) {
        for (const QChar c : text)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QApplication::processEvents();
    };
    const auto pressed = [](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QApplication::processEvents();
    };
    typed(QStringLiteral("Cheese,cheddar"));
    ASSERT_NO_FATAL_FAILURE(WaitForTheList(QStringLiteral("Cheese,cheddar")));
    pressed(Qt::Key_Return);
    ASSERT_EQ(Cells().Col(), FoodItemsModel::kQuantityCol);
    typed(QStringLiteral("25 g"));
    pressed(Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(Enter(cheeseRow, FoodItemsModel::kFreqCol, QStringLiteral("2W")));
    EXPECT_EQ(Cells().TextMatrix(carrotRow, FoodItemsModel::kFreqCol), QStringLiteral("rarely"));

    messages.Clear();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(messages.Count(), 0) << (messages.Count() ? messages.Last().text.toStdString() : std::string());
    EXPECT_FALSE(Doc().Dirty());
    EXPECT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("SELECT FoodID || ':' || Qty || ':' || Freq FROM DocFoods "
                                                            "WHERE Id = %1 AND FoodID IS NOT NULL ORDER BY SeqNo")
                                                 .arg(document)),
              QStringLiteral("%1:250g:1D\n%2:1 medium:rarely\n1009:25g:2W").arg(kMilk).arg(kCarrots));

    ASSERT_NO_FATAL_FAILURE(Open(document));
    QApplication::processEvents();
    Settle();
    EXPECT_EQ(shownMark(carrotRow), marked) << "as the file keeps it";
    const QString reopened = ShownTextInTheAnalysis(QStringLiteral("Energy"));
    EXPECT_TRUE(reopened.startsWith(QLatin1Char('>'))) << reopened.toStdString();
}

}  // namespace DietHistoryTypedFoods
