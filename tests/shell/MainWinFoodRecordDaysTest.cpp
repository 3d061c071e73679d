// A food record's days as a dietitian edits and prints them: the sample's
// "Day of eating" with its second day's heading retyped "Day 1" is one day,
// in the open window, in the saved document's calculation and in the window
// again after the record is opened anew; its average per day is the sum of
// both days' foods, twice the two days' average. Printed with one day
// selected, the record's analysis is that day's, by hand from the stored
// rows (sqlite3).

#include "shell/GridEntryFixture.h"

#include "docmodel/DocumentClass.h"
#include "documents/KalorvaneCC1.h"
#include "grid/window/FooditemsArray.h"
#include "nutrition/Composition.h"
#include "docmodel/DocumentCalculation.h"
#include "platform/GridModel.h"
#include "platform/ReportCanvas.h"
#include "reports/KVPrinter.h"
#include "support/ScriptedPrinters.h"
#include "support/SqliteCli.h"

#include <QAction>
#include <QLabel>
#include <QTest>

namespace {

constexpr int32_t kEnergy = 1;

class MainWinFoodRecordDaysTest : public GridEntryFixture {
protected:
    void SetUp() override
    {
        GridEntryFixture::SetUp();
        RemakeWithRuntime();
        window->resize(1280, 800);
        window->show();
        record = window->DB()->docid(QStringLiteral("Day of eating"));
        ASSERT_GT(record, 0);
    }
    // The window's analysis once its calculation settled.
    float ShownEnergy()
    {
        Settle();
        return Doc().DocC()->GetCalculatedAnalysis()->nutrient(kEnergy);
    }
    QString DaysShown() { return Items().Info()->text(); }
    int32_t RowOfDay(const QString& day)
    {
        for (int32_t row = 1; row < Cells().Rows(); ++row)
            if (Items().Items().Day(row) == day)
                return row;
        return -1;
    }

    // The energy of the record's foods of one day by hand: each row's grams
    // (its amount times the stored weight of its measure, the food's own or
    // the household "@" one, or grams typed) times the food's energy per its
    // stored weight, 100 g when it stores none.
    double DayEnergyByHand(const QString& day) const
    {
        const QString path = window->DB()->databasepath();
        const QString sql = QStringLiteral(
            "WITH d AS (SELECT SeqNo, Day FROM DocFoods WHERE Id=%1 AND Day IS NOT NULL AND Day <> ''), "
            "r AS (SELECT f.FoodID AS food, CAST(substr(f.Qty, 1, instr(f.Qty, ' ') - 1) AS REAL) AS n, "
            "substr(f.Qty, instr(f.Qty, ' ') + 1) AS m FROM DocFoods f WHERE f.Id=%1 AND f.FoodID IS NOT NULL AND "
            "(SELECT Day FROM d WHERE d.SeqNo <= f.SeqNo ORDER BY d.SeqNo DESC LIMIT 1) = '%2') "
            "SELECT printf('%.6f', SUM(r.n * CASE WHEN r.m = 'g' THEN 1 ELSE COALESCE((SELECT EPWeight FROM "
            "DocMeasures WHERE Id=r.food AND Measure=r.m), (SELECT EPWeight FROM DocMeasures WHERE Id=r.food AND "
            "Measure='@' || r.m)) END * (SELECT Value FROM DocNutrients WHERE Id=r.food AND Nutrient=%3) / "
            "COALESCE((SELECT Value FROM DocNutrients WHERE Id=r.food AND Nutrient=0), 100))) FROM r;")
                                .arg(record)
                                .arg(day)
                                .arg(kEnergy);
        return TestSupport::SqliteCli(path, sql).toDouble();
    }
    // The texts the preview shows, page after page.
    QStringList Printed() const
    {
        QStringList texts;
        const ReportCanvas& canvas = window->ReportControl()->Canvas();
        for (int page = 1; page <= canvas.PageCount(); ++page)
            for (const auto& t : canvas.PageTexts(page))
                texts << t.text;
        return texts;
    }
    // The first figure printed after the energy's name under the analysis
    // summary heading.
    double PrintedEnergy(const QStringList& texts) const
    {
        const qsizetype heading = texts.indexOf(QStringLiteral("ANALYSIS SUMMARY"));
        const QString name = window->DB()->Nutrients()->Item2(kEnergy)->name;
        for (qsizetype i = heading; heading >= 0 && i + 1 < texts.size(); ++i)
            if (texts.at(i).startsWith(name)) {
                bool number = false;
                const double value = QString(texts.at(i + 1)).remove(QLatin1Char(',')).toDouble(&number);
                return number ? value : -1;
            }
        return -1;
    }

    ScriptedPrinters printers{QStringList{QStringLiteral("Office")}};
    int32_t record = -1;
};

// A third day's heading typed below the record's last food, with nothing
// under it: the average is the two days' foods over three days, by hand
// from the stored rows, and the information line says so and names the
// empty day; its food typed, the day is named no more.
TEST_F(MainWinFoodRecordDaysTest, ADayWithNoFoodsIsNamedBesideTheDaysTheAverageCovers)
{
    ASSERT_NO_FATAL_FAILURE(Open(record));
    const double byHand = DayEnergyByHand(QStringLiteral("Day 1")) + DayEnergyByHand(QStringLiteral("Day 2"));
    ASSERT_GT(byHand, 0.0);
    EXPECT_NEAR(ShownEnergy(), byHand / 2, 1e-4 * byHand);
    EXPECT_TRUE(DaysShown().contains(QLatin1String("(2 Days)."))) << DaysShown().toStdString();

    // The row below the record's last one.
    const int32_t empty = Items().Items().UsedRowCount();
    ASSERT_FALSE(Items().Items().HasNoItem(empty - 1)) << "the record's last row";
    ASSERT_NO_FATAL_FAILURE(TypeInto(empty, FoodItemsModel::kDayCol, QStringLiteral("Day 3")));
    EnterAndClose();
    // A day heading stands on a row of its own.
    const int32_t heading = RowOfDay(QStringLiteral("Day 3"));
    ASSERT_GE(heading, empty);
    EXPECT_NEAR(ShownEnergy(), byHand / 3, 1e-4 * byHand) << "the empty day counts in the average";
    EXPECT_TRUE(DaysShown().contains(QLatin1String("(3 Days, no foods on Day 3)."))) << DaysShown().toStdString();
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("MainWin-FoodRecordEmptyDay"));

    const int32_t food = heading + 1;
    ASSERT_TRUE(Items().Items().HasNoItem(food));
    ASSERT_NO_FATAL_FAILURE(TypeInto(food, FoodItemsModel::kFoodCol, QStringLiteral("Carrots,raw")));
    ASSERT_TRUE(QTest::qWaitFor([this] { return Items().FIEditLB()->ListCount() == 4; }, kEntryPatience));
    QTest::keyClick(Box(), Qt::Key_Return);
    QApplication::processEvents();
    if (Box()->isVisible())
        QTest::keyClick(Box(), Qt::Key_Escape);
    ASSERT_EQ(Items().Items().Food(food), QStringLiteral("Carrots,raw"));
    ASSERT_NO_FATAL_FAILURE(TypeInto(food, FoodItemsModel::kQuantityCol, QStringLiteral("1 medium")));
    EnterAndClose();
    const QString path = window->DB()->databasepath();
    const double carrot =
        TestSupport::SqliteCli(path, QStringLiteral("SELECT m.EPWeight * n.Value / 100 FROM DocMeasures m JOIN DocNutrients n "
                                                    "ON n.Id = m.Id AND n.Nutrient = %1 WHERE m.Id = %2 AND "
                                                    "m.Measure = 'medium'")
                                         .arg(kEnergy)
                                         .arg(Items().Items().FoodKey(food)))
            .toDouble();
    ASSERT_GT(carrot, 0.0);
    EXPECT_NEAR(ShownEnergy(), (byHand + carrot) / 3, 1e-4 * byHand);
    EXPECT_TRUE(DaysShown().contains(QLatin1String("(3 Days)"))) << DaysShown().toStdString();
    EXPECT_FALSE(DaysShown().contains(QLatin1String("no foods"))) << DaysShown().toStdString();
}

TEST_F(MainWinFoodRecordDaysTest, TwoHeadingsOfOneDayAreOneDayOpenAndSaved)
{
    ASSERT_NO_FATAL_FAILURE(Open(record));
    const float twoDays = ShownEnergy();
    ASSERT_GT(twoDays, 0.0f);
    EXPECT_TRUE(DaysShown().contains(QLatin1String("(2 Days)"))) << DaysShown().toStdString();

    const int32_t second = RowOfDay(QStringLiteral("Day 2"));
    ASSERT_GT(second, 1);
    ASSERT_NO_FATAL_FAILURE(TypeInto(second, FoodItemsModel::kDayCol, QStringLiteral("Day 1")));
    EnterAndClose();
    ASSERT_EQ(Items().Items().Day(second), QStringLiteral("Day 1"));
    const float shown = ShownEnergy();
    EXPECT_NEAR(shown, 2 * twoDays, 1e-3 * twoDays) << "the sum of both days' foods in one day";
    EXPECT_TRUE(DaysShown().contains(QLatin1String("(1 Day)"))) << DaysShown().toStdString();
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("MainWin-FoodRecordOneDayTwice"));

    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_FALSE(Doc().Dirty()) << "saved";
    auto stored = std::make_shared<Composition>();
    int16_t error = 0;
    DocumentCalculation::Instance().Calculate(*window->DB()->DBClass(), stored, QString::number(record), error);
    ASSERT_EQ(error, 0);
    EXPECT_NEAR(stored->nutrient(kEnergy), shown, 1e-4 * shown) << "the saved document's calculation";

    ASSERT_NO_FATAL_FAILURE(Open(window->DB()->docid(QStringLiteral("Porridge with milk and honey"))));
    ASSERT_NO_FATAL_FAILURE(Open(record));
    EXPECT_NEAR(ShownEnergy(), shown, 1e-4 * shown) << "opened anew";
    EXPECT_TRUE(DaysShown().contains(QLatin1String("(1 Day)"))) << DaysShown().toStdString();
    EXPECT_EQ(messages.Count(), 0) << (messages.Count() ? messages.Last().text.toStdString() : std::string());
}

// A day selected with Select > Day from the grid's menu, then File > Print
// Preview: the printed analysis is that day's, says so, and its energy is
// the day's foods summed by hand, not the average of both days.
TEST_F(MainWinFoodRecordDaysTest, ThePrintOfASelectedDayIsThatDaysAnalysis)
{
    ASSERT_NO_FATAL_FAILURE(Open(record));
    Settle();
    const double secondDay = DayEnergyByHand(QStringLiteral("Day 2"));
    const double firstDay = DayEnergyByHand(QStringLiteral("Day 1"));
    ASSERT_GT(secondDay, 0);
    ASSERT_GT(std::abs(secondDay - firstDay), 100) << "the days differ, so the average is neither";
    int32_t row = -1;
    for (int32_t r = 1; r < Cells().Rows() && row < 0; ++r)
        if (Items().Items().EffectiveDay(r) == QStringLiteral("Day 2") && !Items().Items().HasNoItem(r))
            row = r;
    ASSERT_GT(row, 0);
    ClickCellIn(View(), row, FoodItemsModel::kFoodCol);
    QAction* selectDay = Items().MenuItem(QStringLiteral("SelectDayCmd"));
    ASSERT_NE(selectDay, nullptr);
    ASSERT_TRUE(selectDay->isEnabled());
    selectDay->trigger();
    Settle();
    ASSERT_TRUE(Items().IsSelectedAnalysis()) << "the pane shows the selected day";
    EXPECT_NEAR(Doc().DocC()->GetCalculatedAnalysis()->nutrient(kEnergy), secondDay, 1e-3 * secondDay);

    window->Command(QStringLiteral("PrintpreviewCmd"))->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(window->IsPrintPreview());
    const QStringList texts = Printed();
    EXPECT_TRUE(texts.contains(QStringLiteral("The analysis covers the selected rows only: Day 2.")))
        << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_NEAR(PrintedEnergy(texts), secondDay, 1.0) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Items().IsSelectedAnalysis()) << "the day stays selected";
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("MainWin-SelectedDayPrint"));
    window->Command(QStringLiteral("PrintpreviewCmd"))->trigger();
    QApplication::processEvents();

    // With no day selected the print is the average of both days again.
    ClickCellIn(View(), row, FoodItemsModel::kFoodCol);
    Settle();
    ASSERT_FALSE(Items().IsSelectedAnalysis());
    window->Command(QStringLiteral("PrintpreviewCmd"))->trigger();
    QApplication::processEvents();
    const QStringList whole = Printed();
    EXPECT_FALSE(whole.join(QLatin1Char('|')).contains(QStringLiteral("selected rows")));
    EXPECT_NEAR(PrintedEnergy(whole), (firstDay + secondDay) / 2, 1.0) << whole.join(QLatin1Char('|')).toStdString();
    window->Command(QStringLiteral("PrintpreviewCmd"))->trigger();
    QApplication::processEvents();
    EXPECT_EQ(messages.Count(), 0) << (messages.Count() ? messages.Last().text.toStdString() : std::string());
}

}  // namespace
