// A food record typed by the keys alone in the main window, on the sample's
// "Day of eating": a meal heading typed and taken with Enter puts the cursor
// in Time; Tab or Enter there moves on to Food, so the food typed next is
// the food and the amount after it the amount. Each row is read back from
// the saved file with sqlite3, its cells where they were typed.

#include "shell/GridEntryFixture.h"

#include "support/SqliteCli.h"

namespace {

using M = FoodItemsModel;

class FoodRecordByKeysTest : public GridEntryFixture, public ::testing::WithParamInterface<Qt::Key>
{
protected:
    void SetUp() override
    {
        GridEntryFixture::SetUp();
        if (HasFatalFailure())
            return;
        record = ShowWithDocumentOpen(QStringLiteral("Day of eating"));
        ASSERT_NE(record, -1);
    }
    QString Cursor() { return QStringLiteral("%1,%2").arg(Cells().Row()).arg(Cells().Col()); }
    // Keys go where the user's keys go: to the control with the focus.
    static void Typed(const QString& text)
    {
        for (const QChar c : text) {
            ASSERT_NE(QApplication::focusWidget(), nullptr) << "no control takes the keys";
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        }
        QApplication::processEvents();
    }
    static void Pressed(Qt::Key key)
    {
        ASSERT_NE(QApplication::focusWidget(), nullptr) << "no control takes the keys";
        QTest::keyClick(QApplication::focusWidget(), key);
        QApplication::processEvents();
    }

    int32_t record = -1;
};

TEST_P(FoodRecordByKeysTest, AMealHeadingThenTheKeyInTimeThenTheFoodAndItsAmountLandWhereTyped)
{
    const Qt::Key inTime = GetParam();
    // The first row after the record's last one.
    int32_t heading = Items().Items().RowCount() - 1;
    while (heading > 1 && FreeRow(heading - 1) == heading - 1)
        --heading;
    ClickCell(heading, M::kMealCol);
    ASSERT_NO_FATAL_FAILURE(Typed(QStringLiteral("Supper")));
    ASSERT_NO_FATAL_FAILURE(Pressed(Qt::Key_Return));
    int32_t typed = heading;
    while (typed < Items().Items().RowCount() && Items().Items().Meal(typed) != QLatin1String("Supper"))
        ++typed;
    ASSERT_LT(typed, Items().Items().RowCount()) << "the heading is in the grid";
    const int32_t food = typed + 1;
    EXPECT_EQ(Cursor(), QStringLiteral("%1,%2").arg(food).arg(M::kTimeCol)) << "the heading moves on to Time below it";
    ASSERT_NO_FATAL_FAILURE(Pressed(inTime));
    ASSERT_EQ(Cursor(), QStringLiteral("%1,%2").arg(food).arg(M::kFoodCol)) << "Time moves on to Food";
    ASSERT_NO_FATAL_FAILURE(Typed(QStringLiteral("Butter,salted")));
    ASSERT_NO_FATAL_FAILURE(WaitForTheList(QStringLiteral("Butter,salted")));
    ASSERT_NO_FATAL_FAILURE(Pressed(Qt::Key_Return));
    EXPECT_EQ(Cursor(), QStringLiteral("%1,%2").arg(food).arg(M::kQuantityCol));
    ASSERT_NO_FATAL_FAILURE(Typed(QStringLiteral("10g")));
    ASSERT_NO_FATAL_FAILURE(Pressed(Qt::Key_Return));
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("food-record-by-keys"));
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_FALSE(Doc().Dirty());

    // The file keeps the meal on each of its rows: the heading's own row,
    // then the food's, its time empty, the food and its amount in their cells.
    const QString rows = TestSupport::SqliteCli(
        sample, QStringLiteral("SELECT ifnull(Meal, '') || '|' || ifnull(Time, '') || '|' || ifnull(FoodName, '') || '|' || "
                               "ifnull(Qty, '') FROM DocFoods "
                               "WHERE Id = %1 AND Meal = 'Supper' ORDER BY SeqNo")
                    .arg(record));
    EXPECT_EQ(rows.trimmed(), QStringLiteral("Supper|||\nSupper||Butter,salted|10g"));
}

INSTANTIATE_TEST_SUITE_P(TabOrEnter, FoodRecordByKeysTest, ::testing::Values(Qt::Key_Tab, Qt::Key_Return),
                         [](const ::testing::TestParamInfo<Qt::Key>& info) {
                             return std::string(info.param == Qt::Key_Tab ? "Tab" : "Enter");
                         });

}  // namespace
