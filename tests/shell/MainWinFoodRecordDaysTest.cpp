// A food record's days as a dietitian edits them: the sample's "Day of
// eating" with its second day's heading retyped "Day 1" is one day, in the
// open window, in the saved document's calculation and in the window again
// after the record is opened anew; its average per day is the sum of both
// days' foods, twice the two days' average.

#include "shell/GridEntryFixture.h"

#include "docmodel/DocumentClass.h"
#include "documents/KalorvaneCC1.h"
#include "grid/window/FooditemsArray.h"
#include "nutrition/Composition.h"
#include "docmodel/DocumentCalculation.h"
#include "platform/GridModel.h"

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

    int32_t record = -1;
};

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

}  // namespace
