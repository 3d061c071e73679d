// A sum with a part that is not known is a lower bound of at least the sum
// of the parts that are: the sample's apple pie with protein and fat
// overridden and a row whose quantity was undone, as it shows in the real
// window, and the same with a yield, a weight of a serve and nested in
// another recipe. Every figure is the hand sum of the stored values per
// 100 g (read with sqlite3) times the stored grams.

#include "documents/KalorvaneCC1.h"
#include "grid/window/FooditemsArray.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "panes/Summaries2.h"
#include "support/SampleDocumentWindow.h"
#include "support/ScriptedMessages.h"
#include "support/SqliteCli.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QProcess>
#include <QTest>

namespace LowerBoundsByHand {

constexpr int32_t kEnergyKJ = 1;
constexpr int32_t kProteinG = 3;
constexpr int32_t kFatG = 4;

// The pie's protein 7 and fat 10 per 100 g typed as overrides, and a row of
// raisins whose quantity was undone.
const char* const kPieWithUnknownRow =
    "INSERT INTO DocNutrients (Id, Nutrient, Value) VALUES (100001, 0, 100);"
    "INSERT INTO DocNutrients (Id, Nutrient, Value) VALUES (100001, 3, 7);"
    "INSERT INTO DocNutrients (Id, Nutrient, Value) VALUES (100001, 4, 10);"
    "INSERT INTO DocFoods (Id, SeqNo, FoodName, Qty, FoodID) VALUES (100001, 9, 'Raisins', '', 9298);";

struct BoundCase {
    const char* label;
    const char* sql;       // after the pie's overrides and its row without a quantity
    const char* document;  // the document shown
    // The pie's known weight: its rows' grams times this, or, when
    // finalWeight is set, that weight.
    double yieldShare;
    double finalWeight;
    // The share of the pie the shown document holds (1 the pie itself, 0
    // none that is known) and the document's own rows beside it.
    double pieShare;
    const char* otherRows;
};

// A recipe's rows other than the pie: none for the pie itself.
const char* const kNoOtherRows = "SELECT Id, FoodID, Qty FROM DocFoods WHERE 0";
const char* const kSaladRows = "SELECT Id, FoodID, Qty FROM DocFoods WHERE Id = 100005 AND FoodID <> 100001";

const BoundCase kBoundCases[] = {
    {"OverridesAndARowWithoutAQuantity", "", "Apple pie", 1, 0, 1, kNoOtherRows},
    {"WithAYieldOf80Percent", "UPDATE Documents SET YieldType = 'Percent', YieldValue = 80 WHERE ID = 100001;",
     "Apple pie", 0.8, 0, 1, kNoOtherRows},
    {"WithAFinalWeight", "UPDATE Documents SET YieldType = 'Weight', YieldValue = 700 WHERE ID = 100001;",
     "Apple pie", 1, 700, 1, kNoOtherRows},
    // A recipe that holds the pie: a row of the pie without a quantity
    // fails the pie as an ingredient, so none of it is known, by a serve or
    // by grams; the salad's own rows are what is known.
    {"AServeOfItNestedInARecipe",
     "INSERT INTO DocFoods (Id, SeqNo, FoodName, Qty, FoodID) VALUES (100005, 7, 'Apple pie', '1 serve', 100001);",
     "Tomato and cucumber salad", 1, 0, 0, kSaladRows},
    {"GramsOfItNestedInARecipe",
     "INSERT INTO DocFoods (Id, SeqNo, FoodName, Qty, FoodID) VALUES (100005, 7, 'Apple pie', '150 g', 100001);",
     "Tomato and cucumber salad", 1, 0, 0, kSaladRows},
};

void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.label; }

// Changes the copy before it opens, as another program writes it.
void Prepare(const QString& path, const QString& sql)
{
    if (sql.isEmpty())
        return;
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {path, sql});
    ASSERT_TRUE(shell.waitForFinished(TestSupport::TimeLimitMs(60000)));
    ASSERT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
}

class LowerBoundsByHandTest : public TestSupport::SampleDocumentWindow,
                              public ::testing::WithParamInterface<BoundCase>
{
protected:
    void TearDown() override { CloseApplePie(); }

    // A nutrient of the rows by hand: each row's grams times the food's
    // stored value per 100 g; rows without grams are left out.
    static double HandSum(const QString& path, const QString& rowsSql, int32_t nutrient)
    {
        double sum = 0;
        const QStringList rows = TestSupport::SqliteCli(path, rowsSql).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& row : rows) {
            const QStringList cells = row.split(QLatin1Char('|'));
            const QString qty = cells.value(2).trimmed();
            if (!qty.endsWith(QLatin1Char('g')))
                continue;
            const double grams = qty.chopped(1).trimmed().toDouble();
            const double per100 = TestSupport::SqliteCli(path, QStringLiteral("SELECT Value FROM DocNutrients WHERE "
                                                                              "Id = %1 AND Nutrient = %2")
                                                                   .arg(cells.value(1))
                                                                   .arg(nutrient))
                                      .trimmed()
                                      .toDouble();
            sum += grams * per100 / 100;
        }
        return sum;
    }
    // The pie's known energy: its rows' energy, moved by the 17 kJ of each
    // gram of protein and the 37 kJ of each gram of fat that its overrides
    // of 7 and 10 g per 100 g of its known weight add to its rows' own.
    static double PieKnownEnergy(const QString& path, const BoundCase& c)
    {
        const QString pieRows = QStringLiteral("SELECT Id, FoodID, Qty FROM DocFoods WHERE Id = 100001");
        const double grams = HandSum(path, pieRows, 0);
        const double weight = c.finalWeight > 0 ? c.finalWeight : grams * c.yieldShare;
        return HandSum(path, pieRows, kEnergyKJ) + 17 * (7 * weight / 100 - HandSum(path, pieRows, kProteinG)) +
               37 * (10 * weight / 100 - HandSum(path, pieRows, kFatG));
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
};

TEST_P(LowerBoundsByHandTest, ALowerBoundIsAtLeastTheSumOfTheKnownParts)
{
    const BoundCase& c = GetParam();
    QString path;
    ASSERT_NO_FATAL_FAILURE(OpenSampleDocument(QStringLiteral("lowerbounds"), QString::fromLatin1(c.document),
                                               [&](const QString& copy) {
                                                   path = copy;
                                                   Prepare(copy, QString::fromLatin1(kPieWithUnknownRow) +
                                                                    QString::fromLatin1(c.sql));
                                               }));
    const double known =
        c.pieShare * PieKnownEnergy(path, c) + HandSum(path, QString::fromLatin1(c.otherRows), kEnergyKJ);
    ASSERT_GT(known, 500);
    form->show();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->ui().FoodItemsGrid->IsRecalculating(); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->ui().Summaries->IsRefreshPending(); }, 10000));
    QApplication::processEvents();
    const CompositionRef shown = window->DocC()->GetCalculatedAnalysis();
    ASSERT_TRUE(shown);
    const float energy = shown->nutrient(kEnergyKJ);
    ASSERT_LT(energy, CalcFunctions::kUnknown) << "a lower bound, shown with \">\"";
    EXPECT_GE(CalcFunctions::ComparableValue(energy), known * (1 - 1e-6)) << "hand sum " << known;
    // A serve of the pie's 8 is an eighth of that, a lower bound too.
    if (c.pieShare == 1) {
        const auto perServe = static_cast<float>(window->ui().FoodItemsGrid->NutrientValue(kEnergyKJ, QStringLiteral("PerServe")));
        EXPECT_LT(perServe, CalcFunctions::kUnknown);
        EXPECT_GE(CalcFunctions::ComparableValue(perServe), known / 8 * (1 - 1e-6)) << "hand sum " << known / 8;
    }
}

INSTANTIATE_TEST_SUITE_P(SamplePie, LowerBoundsByHandTest, ::testing::ValuesIn(kBoundCases),
                         [](const ::testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.label); });

}  // namespace LowerBoundsByHand
