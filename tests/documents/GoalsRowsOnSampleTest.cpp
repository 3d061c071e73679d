// The Goals grid of the sample's food record, whose person has reference
// values: every nutrient the reference values compare has a row, so a goal
// can be set for it, among them the sample's carbohydrate, niacin, vitamin
// B6 and alpha-tocopherol, whose entries do not mark them as goals.

#include "controls/KVTabStrip.h"
#include "core/GlobalX.h"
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
    // The form shown, the person's reference values read, and the Goals tab
    // clicked, as a user looks at the pane: its grid.
    GridModel* ClickGoalsTab()
    {
        form->show();
        QApplication::processEvents();
        PersonInfo* person = window->ui().Person;
        if (!person || !QTest::qWaitFor([person] { return person->IsEAR(3); }, 5000)) {
            ADD_FAILURE() << "the record's person has no reference values";
            return nullptr;
        }
        QTabBar* tabs = window->ui().TabStrip->Tabs();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == QLatin1String("Goals"))
                QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(i).center());
        QApplication::processEvents();
        GoalsGrid& goals = *window->ui().Goals;
        if (!goals.isVisible()) {
            ADD_FAILURE() << "the Goals tab does not show";
            return nullptr;
        }
        return &goals.ui().NutrientsList->Grid();
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
};

TEST_F(GoalsRowsOnSampleTest, EveryNutrientTheReferenceValuesCompareHasAGoalRow)
{
    ASSERT_NO_FATAL_FAILURE(OpenSampleDocument(QStringLiteral("goals-rows"), QStringLiteral("Day of eating")));
    GridModel* goals = ClickGoalsTab();
    ASSERT_NE(goals, nullptr);
    GridModel& grid = *goals;
    PersonInfo* person = window->ui().Person;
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


// The Goals tab of the sample's food record, a woman of 35: the rows of the
// energy from protein, fat and carbohydrate show her suggested dietary
// targets, the lower and upper bound of each share of energy, as the
// shipped reference values hold them for her group; alcohol has none.
TEST_F(GoalsRowsOnSampleTest, TheEnergyRatioRowsShowThePersonsSuggestedTargets)
{
    ASSERT_NO_FATAL_FAILURE(OpenSampleDocument(QStringLiteral("goals-targets"), QStringLiteral("Day of eating")));
    const QString path = folder + QStringLiteral("/Sample.kvb");
    const int32_t record = db->docid(QStringLiteral("Day of eating"));
    ASSERT_EQ(TestSupport::SqliteCli(path, QStringLiteral("SELECT Age || '|' || Gender FROM Documents WHERE ID=%1").arg(record)),
              QStringLiteral("35|Female"));
    GridModel* goals = ClickGoalsTab();
    ASSERT_NE(goals, nullptr);
    GridModel& grid = *goals;
    const auto rowOf = [&grid](int32_t id) {
        for (int32_t row = 1; row < grid.Rows(); ++row)
            if (grid.RowData(row).toInt() == id)
                return row;
        return -1;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowOf(1012) > 0 && !grid.TextMatrix(rowOf(1012), 6).trimmed().isEmpty(); }, 5000))
        << "the targets come once the person's reference values are read";
    grid.ShowCell(rowOf(1013), GoalsGrid::kSDTMaxCol);
    QApplication::processEvents();
    TestSupport::SaveScreenshot(form.get(), QStringLiteral("goals-energy-ratio-targets"));

    // The bounds of a woman of 35 in the reference values beside the
    // program, read by hand; one blank where there are none.
    const QString references = GlobalX::GetDataFolder() + QStringLiteral("/IOM-DRI.KVX");
    const auto bound = [&references](int32_t type, int32_t id) {
        const QString b = TestSupport::SqliteCli(
            references, QStringLiteral("SELECT b FROM NutrientReferenceValues WHERE NRVType=%1 AND Nutrient=%2 AND "
                                       "Category='Female' AND FromAge <= 35 AND ToAge > 35")
                            .arg(type)
                            .arg(id));
        return b.isEmpty() ? QStringLiteral(" ") : QString::number(b.toDouble());
    };
    struct Expected {
        int32_t id;
        const char* name;
        const char* low;
        const char* high;
    };
    const Expected rows[] = {{1011, "Percent energy from protein (%)", "10", "35"},
                             {1012, "Percent energy from fat (%)", "20", "35"},
                             {1013, "Percent energy from carbohydrate (%)", "45", "65"},
                             {1014, "Percent energy from alcohol (%)", " ", " "}};
    for (const Expected& e : rows) {
        SCOPED_TRACE(e.name);
        const int32_t row = rowOf(e.id);
        ASSERT_GT(row, 0);
        EXPECT_EQ(grid.TextMatrix(row, GoalsGrid::kNameCol), QLatin1String(e.name));
        EXPECT_EQ(bound(5, e.id), QLatin1String(e.low)) << "the file's lower bound";
        EXPECT_EQ(bound(6, e.id), QLatin1String(e.high)) << "the file's upper bound";
        EXPECT_EQ(grid.TextMatrix(row, 6), bound(5, e.id)) << "SDT-Min";
        EXPECT_EQ(grid.TextMatrix(row, GoalsGrid::kSDTMaxCol), bound(6, e.id)) << "SDT-Max";
    }
    EXPECT_EQ(grid.TextMatrix(0, 6), QStringLiteral("SDT-Min"));
    EXPECT_EQ(grid.TextMatrix(0, GoalsGrid::kSDTMaxCol), QStringLiteral("SDT-Max"));
    // Looking writes nothing.
    EXPECT_FALSE(window->Dirty());
}

}  // namespace
