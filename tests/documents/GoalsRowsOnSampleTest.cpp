// The Goals grid of the sample's food record, whose person has reference
// values: every nutrient the reference values compare has a row, so a goal
// can be set for it, among them the sample's carbohydrate, niacin, vitamin
// B6 and alpha-tocopherol, whose entries do not mark them as goals.

#include "controls/KVTabStrip.h"
#include "documents/KalorvaneCC1.h"
#include "panes/GoalsGrid.h"
#include "panes/PersonInfo.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "support/SampleDocumentWindow.h"
#include "support/ScriptedMessages.h"
#include "support/SqliteCli.h"
#include "support/TempSettings.h"

#include <QApplication>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class GoalsRowsOnSampleTest : public TestSupport::SampleDocumentWindow
{
protected:
    void TearDown() override { CloseApplePie(); }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
};

TEST_F(GoalsRowsOnSampleTest, EveryNutrientTheReferenceValuesCompareHasAGoalRow)
{
    ASSERT_NO_FATAL_FAILURE(OpenSampleDocument(QStringLiteral("goals-rows"), QStringLiteral("Day of eating")));
    form->show();
    QApplication::processEvents();
    PersonInfo* person = window->ui().Person;
    ASSERT_NE(person, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([person] { return person->IsEAR(3); }, 5000)) << "the record's person has reference values";
    // The Goals tab clicked, as a user looks at the pane.
    QTabBar* tabs = window->ui().TabStrip->Tabs();
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == QLatin1String("Goals"))
            QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(i).center());
    QApplication::processEvents();
    GoalsGrid& goals = *window->ui().Goals;
    ASSERT_TRUE(goals.isVisible());
    GridModel& grid = goals.ui().NutrientsList->Grid();
    QSet<int32_t> rows;
    const auto shown = [&] {
        rows.clear();
        for (int32_t row = 1; row < grid.Rows(); ++row)
            rows.insert(grid.RowData(row).toInt());
        return rows.contains(68) && rows.contains(16) && rows.contains(189) && rows.contains(63);
    };
    EXPECT_TRUE(QTest::qWaitFor(shown, 5000)) << "the rows come once the person's reference values are read";
    const QString path = folder + QStringLiteral("/Sample.kvb");
    for (const int32_t id : {68, 16, 189, 63}) {
        SCOPED_TRACE(id);
        ASSERT_EQ(TestSupport::SqliteCli(path, QStringLiteral("SELECT CanSetAsGoal FROM Nutrients WHERE id=%1").arg(id)),
                  QStringLiteral("0"))
            << "the sample's entry marks it as no goal";
        EXPECT_TRUE(person->IsEAR(id) || person->IsRDI(id) || person->IsAI(id)) << "the reference values compare it";
        EXPECT_TRUE(rows.contains(id)) << "a goal can be set";
    }
}

}  // namespace
