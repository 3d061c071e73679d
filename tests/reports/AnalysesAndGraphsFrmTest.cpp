// The unfinished window of the analysis pane beside a graph: its tabs, the
// tab it opens on, what a tab does, and the keys that close it.

#include "reports/AnalysesAndGraphsFrm.h"

#include "core/Win32API.h"
#include "panes/Summaries2.h"
#include "reports/GraphWindow.h"
#include "reports/KVGraph.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Exercises the window without a document: its tab strip, the tab chosen from the settings at
// construction, a click that plots and stores, and closing by key. The runtime is reset before and
// after each test. The current tab is stored as a number counting from 1, in the same settings
// section as the window's placement, so the strip's index is one less than the stored number. The
// forms are children of owner, yet each test disposes of its own.
class AnalysesAndGraphsFrmTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
    void TearDown() override { TestSupport::ResetRuntime(); }

    static void StoreTab(int32_t tab)
    {
        Win32API::SaveSetting(GraphWindow::kPlacementSection, AnalysesAndGraphsFrm::kCurrentTab, tab);
    }

    TestSupport::TempSettings settings;
    QWidget owner;
};

TEST_F(AnalysesAndGraphsFrmTest, ItsTenTabsCarryTheirKeysAndTips)
{
    const struct {
        const char* caption;
        const char* key;
        const char* tip;
    } tabs[] = {
        {"EARs", "EAR", "Estimated Average Requirement"},
        {"AIs", "AI", "Adequate Intake"},
        {"ULs", "UL", "Upper Level of Intake"},
        {"RDIs", "RDI", "Recommended Dietary Intakes"},
        {"Min.SDT", "SDTMin", "Minimum Suggested Dietary Targets"},
        {"Max.SDT", "SDTMax", "Maximum Suggested Dietary Targets"},
        {"Min.Goals", "MinGoal", "Minimum Goals"},
        {"Max.Goals", "MaxGoal", "Maximum Goals"},
        {"PFCA", "PFCA", "Percent Energy Derived From Protein, Fat, Carbohydrate, Alcohol"},
        {"PMS", "PMS", "Percent Poly, Mono, Saturated Fats"},
    };
    AnalysesAndGraphsFrm form(nullptr, nullptr, &owner);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Analyses and Graphs"));
    // Fatal on a mismatch, because the loop below indexes ten tabs.
    ASSERT_EQ(form.TabStrip()->count(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(form.TabStrip()->tabText(i), QString::fromLatin1(tabs[i].caption));
        EXPECT_EQ(form.TabStrip()->tabData(i).toString(), QString::fromLatin1(tabs[i].key));
        EXPECT_EQ(form.TabStrip()->tabToolTip(i), QString::fromLatin1(tabs[i].tip));
    }
    // With no document and no database, these calls must be accepted and leave the summaries
    // without a database.
    EXPECT_EQ(form.Doc(), nullptr);
    form.SetDoc(nullptr);
    form.mDoc_AfterOpenDocument();
    form.Init(nullptr);
    EXPECT_EQ(form.Summaries()->Database(), nullptr);
}

TEST_F(AnalysesAndGraphsFrmTest, ItOpensOnTheStoredTabAndANumberThatNamesNoneGivesTheFirst)
{
    // A stored 2 selects index 1, "AIs", and plots it. A stored 1 names the tab that is already
    // current, so nothing is plotted and the graph keeps the mode "RDI" although the tab reads
    // "EARs". The numbers 11 and -3 lie outside 1 to 10 and end the same way.
    const struct {
        int32_t stored;  // 0: nothing stored
        const char* caption;
        const char* mode;
        bool plotted;
    } cases[] = {
        {0, "EARs", "RDI", false},  // the first tab is selected already: no click
        {1, "EARs", "RDI", false},
        {2, "AIs", "AI", true},
        {10, "PMS", "PMS", true},
        {11, "EARs", "RDI", false},
        {-3, "EARs", "RDI", false},
    };
    // Nothing is stored before the first case.
    for (const auto& c : cases) {
        if (c.stored != 0)
            StoreTab(c.stored);
        // The stored number takes effect in the constructor, so each case needs a new form.
        AnalysesAndGraphsFrm form(nullptr, nullptr, &owner);
        EXPECT_EQ(form.TabStrip()->tabText(form.TabStrip()->currentIndex()), QString::fromLatin1(c.caption))
            << c.stored;
        EXPECT_EQ(form.Graph()->GraphMode(), QString::fromLatin1(c.mode)) << c.stored;
        // isVisibleTo tells whether the label would show if the graph were shown; plain isVisible
        // would be false here, as the form is never shown.
        EXPECT_EQ(form.Graph()->ui().NoGraphLabel->isVisibleTo(form.Graph()), c.plotted)
            << c.stored << ": plotted (with no document, nothing to show)";
    }
}

TEST_F(AnalysesAndGraphsFrmTest, ClickingATabStoresItsNumberAndPlotsItsKind)
{
    auto* form = new AnalysesAndGraphsFrm(nullptr, nullptr, &owner);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    // Attached after the window has opened, so the count covers the click alone.
    QSignalSpy plotted(form->Graph(), &KVGraph::Plotted);
    QTabBar* strip = form->TabStrip();
    // Index 6 is the seventh tab, "Min.Goals", hence the stored 7 below.
    QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, strip->tabRect(6).center());
    EXPECT_EQ(form->Graph()->GraphMode(), QStringLiteral("MinGoal"));
    EXPECT_EQ(Win32API::GetLongSetting(GraphWindow::kPlacementSection, AnalysesAndGraphsFrm::kCurrentTab, -1), 7);
    EXPECT_EQ(plotted.count(), 1);
    TestSupport::SaveScreenshot(form, QStringLiteral("AnalysesAndGraphsFrm"));
    delete form;
}

TEST_F(AnalysesAndGraphsFrmTest, F7OrEscapeOnTheWindowClosesItAndKeepsItsPlace)
{
    for (Qt::Key key : {Qt::Key_F7, Qt::Key_Escape}) {
        // QPointer turns null when the form is destroyed, which is how the deletion is observed
        // below.
        QPointer<AnalysesAndGraphsFrm> form = new AnalysesAndGraphsFrm(nullptr, nullptr, &owner);
        QSignalSpy closed(form.data(), &AnalysesAndGraphsFrm::Closed);
        form->show();
        form->resize(700, 450);
        QTest::keyClick(form.data(), key);
        EXPECT_EQ(closed.count(), 1) << key;
        // Closing leaves the deletion to a deferred event, and no event loop is running here to
        // deliver it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(form.isNull());
        // The width is stored in twips, 15 to the pixel: 700 pixels give 10500.
        EXPECT_EQ(Win32API::GetLongSetting(GraphWindow::kPlacementSection, QStringLiteral("Width"), -1), 700 * 15);
    }
}

}  // namespace
