// The graph type window: its eight graphs, stacked from the kind chosen in
// its list as far as they fit, the chosen one whole in a column that scrolls,
// the one plot after a burst of resizes, and the keys that close it.

#include "reports/GraphFormXX.h"

#include "FakeGraphSource.h"
#include "controls/ListBoxEx.h"
#include "core/Win32API.h"
#include "platform/ControlPlacement.h"
#include "reports/GraphWindow.h"
#include "reports/KVGraph.h"
#include "reports/KVGraphChart.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A kind's position here is also its index in Graphs() and its row in the list, so Choose and the
// tests find both by indexOf. A misspelt kind gives -1, the list's value for no choice, and not an
// error.
const QStringList kKindOrder = {"EAR", "AI", "UL", "RDI", "SDTMin", "SDTMax", "MinGoal", "MaxGoal"};
// The list names the kinds as the graph window's tabs do.
const QStringList kKindCaptions = {"EAR", "AI", "UL", "RDI", "Min.SDT", "Max.SDT", "Min.Goal", "Max.Goal"};
// A twip is 1/1440 of an inch, so at 96 dots an inch a pixel is 1440 / 96 = 15 twips. QWidget
// sizes are in pixels while Top, Left, Width and Height of the graphs and the list are in twips:
// 600 pixels compare as 9000.
constexpr double kTwipsAPixel = 15.0;
// A graph of one point: its caption and the least room of its points.
constexpr double kOnePoint = GraphFormXX::kCaptionRoom + GraphFormXX::kMinPlotHeight;

class GraphFormXXTest : public ::testing::Test
{
protected:
    // The window is built but not shown, and its timer is stopped so that no delayed plot replaces
    // a test's data once events are processed. Tests that show or resize the window stop the timer
    // again for the same reason.
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        kinds = new GraphFormXX(nullptr, &owner);
        kinds->Timer()->stop();
    }
    void TearDown() override
    {
        // The window goes before the runtime is reset and before its owner, a member, is
        // destroyed. The QPointer reads null if the window has already been deleted, and deleting
        // null does nothing.
        delete kinds.data();
        TestSupport::ResetRuntime();
    }

    // Every graph plotted with points nutrients that have each reference.
    void PlotAll(int points)
    {
        // Nutrient n gets the id 100 + n and the percentage 40 + 10n under all eight references,
        // so twelve points run from 40 to 150. With points at 0 nothing is added and the graphs
        // are plotted empty.
        const GraphReference references[] = {GraphReference::EAR,    GraphReference::AI,     GraphReference::UL,
                                             GraphReference::RDI,    GraphReference::SDTMin, GraphReference::SDTMax,
                                             GraphReference::MinGoal, GraphReference::MaxGoal};
        for (int n = 0; n < points; ++n) {
            source->AddNutrient(100 + n, QStringLiteral("Nutrient %1").arg(n));
            for (GraphReference reference : references)
                source->SetPercent(reference, 100 + n, 40.0f + 10 * n);
        }
        // The graphs are plotted directly and not through the window's timer, so a test needn't
        // wait for the 200 ms to pass.
        for (KVGraph* graph : kinds->Graphs())
            graph->Plot(source);
    }
    // The user chooses a kind in the list.
    void Choose(const QString& kind) { kinds->GraphTypeListBox()->SetListIndex(kKindOrder.indexOf(kind)); }
    // Lists the visible graphs in the order of Graphs(). isVisibleTo asks whether a graph would
    // show if the window did, so this also works in tests that leave the window hidden, where
    // isVisible would be false throughout.
    QStringList Shown() const
    {
        QStringList shown;
        for (KVGraph* graph : kinds->Graphs()) {
            if (graph->isVisibleTo(kinds))
                shown.append(graph->GraphMode());
        }
        return shown;
    }
    // Where the column of graphs starts.
    static double GraphsTop() { return GraphFormXX::kTopMargin; }
    // The window on the screen, its first plot (of no document) done, as the
    // scroll area lays out its inside only once it shows.
    void ShowEmpty()
    {
        kinds->show();
        // A failed ASSERT leaves just this helper and not the test that called it, so callers wrap
        // ShowEmpty in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(kinds));
        kinds->Timer()->stop();
    }
    // Whether the column of graphs reaches past the area's bottom or right edge.
    bool ScrollsDown() const { return kinds->GraphsArea()->verticalScrollBar()->maximum() > 0; }
    // A scroll area's bar runs from 0 to the length of content that does not fit, so a maximum of
    // 0 means there is nothing to scroll.
    bool ScrollsSideways() const { return kinds->GraphsArea()->horizontalScrollBar()->maximum() > 0; }
    // A graph's left edge in the window, as the user sees it (twips).
    double LeftInWindow(const KVGraph* graph) const { return graph->mapTo(kinds, QPoint(0, 0)).x() * kTwipsAPixel; }
    // A window whose inside is height twips high (rounded to pixels).
    void SetInsideHeight(double height)
    {
        // The cast drops a part of a pixel, up to nearly 15 twips, so a height meant to fit graphs
        // exactly could come out too low. The callers therefore add 100 or 300 twips of slack.
        kinds->resize(kinds->width(), static_cast<int>(height / kTwipsAPixel));
        kinds->Timer()->stop();
    }

    // Members are destroyed in reverse order, so the settings, declared first, outlive the owner
    // and the source.
    TestSupport::TempSettings settings;
    QWidget owner;
    QPointer<GraphFormXX> kinds;
    std::shared_ptr<FakeGraphSource> source = std::make_shared<FakeGraphSource>();
};

TEST_F(GraphFormXXTest, ItHoldsAGraphAndAListEntryForEachKindInOrder)
{
    // An ASSERT, as the loops below index eight graphs and would read past the end of a shorter
    // list.
    ASSERT_EQ(kinds->Graphs().size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(kinds->Graphs()[static_cast<size_t>(i)]->GraphMode(), kKindOrder[i]);
        EXPECT_FALSE(kinds->Graphs()[static_cast<size_t>(i)]->IsShowStyleButton());
        EXPECT_EQ(kinds->GraphTypeListBox()->List(i), kKindCaptions[i]);
    }
    EXPECT_EQ(kinds->GraphTypeListBox()->ListCount(), 8);
    EXPECT_EQ(kinds->windowTitle(), QStringLiteral("Graphs by Kind"));
    EXPECT_EQ(kinds->findChild<QTabBar*>(), nullptr) << "no band of tabs that do nothing";
    EXPECT_EQ(kinds->Timer()->interval(), 200);
    for (size_t i = 1; i < 8; ++i)
        EXPECT_FALSE(kinds->Graphs()[i]->isVisibleTo(kinds)) << "made at load, hidden until laid out";
}

TEST_F(GraphFormXXTest, WithNoKindChosenTheFirstIsChosenAndTheGraphsStackFromTheTop)
{
    PlotAll(1);
    // Room for eight graphs of one point, with 100 twips to spare for the rounding to pixels, so
    // that none is left out for want of height.
    SetInsideHeight(GraphsTop() + 8 * kOnePoint + 100);
    EXPECT_EQ(kinds->GraphTypeListBox()->ListIndex(), -1);
    // The handler is called while the index is still -1, so it has to pick the first row itself
    // before it can stack anything.
    kinds->GraphTypeListBox_Click();
    EXPECT_EQ(kinds->GraphTypeListBox()->ListIndex(), 0);
    EXPECT_EQ(kinds->GraphTypeListBox()->Text(), QStringLiteral("EAR"));
    double top = GraphsTop();
    for (KVGraph* graph : kinds->Graphs()) {
        EXPECT_TRUE(graph->isVisibleTo(kinds)) << graph->GraphMode().toStdString();
        EXPECT_DOUBLE_EQ(graph->Top(), top) << graph->GraphMode().toStdString();
        // Adding each graph's own height gives the next expected top, so the check fails on a gap
        // or an overlap between two graphs.
        top += graph->Height();
    }
}

TEST_F(GraphFormXXTest, ChoosingRDIStacksItAndTheKindsAfterItWhileTheyFit)
{
    PlotAll(1);
    // RDI has index 3, so it and the kinds after it make 8 - 3 = 5 graphs, and the window is given
    // room for these five.
    SetInsideHeight(GraphsTop() + 5 * kOnePoint + 300);
    Choose(QStringLiteral("RDI"));
    EXPECT_EQ(Shown(), (QStringList{"RDI", "SDTMin", "SDTMax", "MinGoal", "MaxGoal"}));
    const double first = GraphsTop();
    const char* kinds5[] = {"RDI", "SDTMin", "SDTMax", "MinGoal", "MaxGoal"};
    for (int n = 0; n < 5; ++n) {
        KVGraph* graph = kinds->Graphs()[static_cast<size_t>(kKindOrder.indexOf(QString::fromLatin1(kinds5[n])))];
        EXPECT_DOUBLE_EQ(graph->Top(), first + n * kOnePoint) << kinds5[n];
        EXPECT_DOUBLE_EQ(graph->Height(), kOnePoint) << kinds5[n];
    }

    SetInsideHeight(GraphsTop() + 3 * kOnePoint + 300);
    Choose(QStringLiteral("RDI"));
    // RDI was already the chosen row, so the handler is called directly to lay the column out in
    // the lower window, whether or not choosing the same row again does so.
    kinds->GraphTypeListBox_Click();
    EXPECT_EQ(Shown(), (QStringList{"RDI", "SDTMin", "SDTMax"})) << "the first that does not fit and all after it go";
}

TEST_F(GraphFormXXTest, AGraphOfTwelvePointsIs7200TwipsHighUnderItsCaptionAndScrollsWhereItDoesNotFit)
{
    ASSERT_NO_FATAL_FAILURE(ShowEmpty());
    PlotAll(12);
    // Twelve points take 7200 twips, which is 600 twips or 40 pixels for each, and the caption's
    // room comes on top.
    const double twelve = GraphFormXX::kCaptionRoom + 7200;
    SetInsideHeight(GraphsTop() + twelve + 300);
    Choose(QStringLiteral("EAR"));
    KVGraph* ear = kinds->Graphs()[0];
    EXPECT_EQ(ear->NumPoints(), 12);
    EXPECT_DOUBLE_EQ(ear->Height(), twelve);
    EXPECT_EQ(Shown(), QStringList{"EAR"});
    EXPECT_FALSE(ScrollsDown()) << "it fits: nothing to scroll";

    // Now the window is 300 twips too low for the graph. The rule that drops a graph that does not
    // fit spares the chosen one, which keeps its full height and leaves the rest to the scroll
    // bar.
    SetInsideHeight(GraphsTop() + twelve - 300);
    kinds->GraphTypeListBox_Click();
    EXPECT_EQ(Shown(), QStringList{"EAR"}) << "the chosen graph shows whole, however low the window";
    EXPECT_DOUBLE_EQ(ear->Height(), twelve);
    EXPECT_TRUE(ScrollsDown()) << "the column scrolls to its foot";
}

TEST_F(GraphFormXXTest, TheGraphsStandBesideTheListAndKeepAMarginOnTheRight)
{
    ASSERT_NO_FATAL_FAILURE(ShowEmpty());
    PlotAll(1);
    kinds->resize(600, 500);
    kinds->Timer()->stop();
    Choose(QStringLiteral("EAR"));
    ListBoxEx* list = kinds->GraphTypeListBox();
    // The list has the same gap on both sides: its left margin, its width and the margin once more
    // give the graphs' left edge.
    const double left = 2 * list->Left() + list->Width();
    KVGraph* ear = kinds->Graphs()[0];
    EXPECT_DOUBLE_EQ(LeftInWindow(ear), left);
    // The 600 pixels are 9000 twips; what remains after the graphs' left edge and a right margin
    // of 200 twips is the graph's width.
    EXPECT_DOUBLE_EQ(ear->Width(), 600 * kTwipsAPixel - left - 200);
    EXPECT_DOUBLE_EQ(list->Top(), GraphsTop());
    EXPECT_DOUBLE_EQ(list->Height(), 500 * kTwipsAPixel - 2 * GraphsTop()) << "the list ends inside the window";

    // The window now ends about where the graphs begin, so the width worked out as above would be
    // negative and the minimum has to take over.
    kinds->resize(static_cast<int>(left / kTwipsAPixel), 500);
    kinds->Timer()->stop();
    kinds->GraphTypeListBox_Click();
    EXPECT_DOUBLE_EQ(ear->Width(), GraphFormXX::kMinGraphWidth) << "narrower than the list: the graph keeps its width";
    EXPECT_TRUE(ScrollsSideways()) << "and the column scrolls sideways";
}

TEST_F(GraphFormXXTest, FourResizesWithin200msPlotOnce)
{
    kinds->show();
    kinds->Timer()->stop();
    // The RDI graph stands in for the eight: its Plotted signal is counted to tell how often the
    // window plots.
    QSignalSpy plotted(kinds->Graphs()[3], &KVGraph::Plotted);
    for (int n = 0; n < 4; ++n) {
        // The width changes on each round, as a resize to the size a widget already has sends no
        // resize event.
        kinds->resize(500 + 10 * n, 400);
        EXPECT_TRUE(kinds->Timer()->isActive()) << n;
        // Had the timer kept running from an earlier resize, the time left would shrink from round
        // to round. The limit of 150 out of 200 ms leaves 50 ms for a slow machine.
        EXPECT_GT(kinds->Timer()->remainingTime(), 150) << n << ": each resize starts the wait again";
    }
    EXPECT_EQ(plotted.count(), 0);
    kinds->Timer()->stop();
    // Emitting timeout by hand runs the window's handler at once, with the real timer stopped
    // first so that it can't add a second plot.
    QMetaObject::invokeMethod(kinds->Timer(), "timeout");
    EXPECT_EQ(plotted.count(), 1);
    // The timer was stopped by hand above, so this shows that the plot itself does not start
    // another wait.
    EXPECT_FALSE(kinds->Timer()->isActive());

    kinds->Refresh2();
    EXPECT_TRUE(kinds->Timer()->isActive()) << "a refresh waits as a resize does";
    kinds->Timer()->stop();
    kinds->GraphTypeListBox()->SetListIndex(2);
    EXPECT_EQ(plotted.count(), 1) << "choosing a kind lays out without plotting";
}

TEST_F(GraphFormXXTest, F7OrEscapeClosesTheWindowAndItsPlaceIsKept)
{
    for (Qt::Key key : {Qt::Key_F7, Qt::Key_Escape}) {
        // Closing deletes the window, so each key gets a new one. The QPointer turns null on that
        // deletion, which is what the test looks for.
        QPointer<GraphFormXX> window = new GraphFormXX(nullptr, &owner);
        QSignalSpy closed(window.data(), &GraphFormXX::Closed);
        window->show();
        window->resize(640, 420);
        window->activateWindow();
        QTest::keyClick(window.data(), key);
        EXPECT_EQ(closed.count(), 1) << key;
        // No event loop runs between the key and the check, so the deferred deletion is delivered
        // here explicitly; without it the window would still exist on the next line.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull()) << key;
        // The place is kept in twips: 640 pixels are 9600 and 420 are 6300. The default of -1
        // can't pass for a stored size, so a missing setting fails.
        EXPECT_EQ(Win32API::GetLongSetting(GraphWindow::kPlacementSection, QStringLiteral("Width"), -1),
                  640 * 15);
        EXPECT_EQ(Win32API::GetLongSetting(GraphWindow::kPlacementSection, QStringLiteral("Height"), -1),
                  420 * 15);
    }
}

TEST_F(GraphFormXXTest, AKindWithoutValuesShowsItsCaptionAndItsNoticeInTheColumn)
{
    PlotAll(0);
    // Graphs without values are stacked at their own fixed height, so room for three of them, plus
    // slack, shows the first three kinds.
    SetInsideHeight(GraphsTop() + 3 * GraphFormXX::kEmptyGraphHeight + 100);
    Choose(QStringLiteral("EAR"));
    EXPECT_EQ(Shown(), (QStringList{"EAR", "AI", "UL"}));
    KVGraph* ear = kinds->Graphs()[0];
    EXPECT_DOUBLE_EQ(ear->Height(), GraphFormXX::kEmptyGraphHeight);
    const QLabel* notice = ear->findChild<QLabel*>(QStringLiteral("NoGraphLabel"));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisibleTo(ear));
    EXPECT_TRUE(ear->rect().contains(notice->geometry())) << "the notice shows whole";
}

TEST_F(GraphFormXXTest, ItOpensOnItsGraphsPlottedAndResizingLaysThemOutAtOnce)
{
    QSignalSpy plotted(kinds->Graphs()[0], &KVGraph::Plotted);
    kinds->show();
    // No events are processed between show and this line, so the plot must have run inside show
    // itself.
    EXPECT_EQ(plotted.count(), 1) << "plotted as it shows, not a moment later";
    // Stopped so that the last check of the test proves that the resize started the timer, and not
    // the showing.
    kinds->Timer()->stop();
    kinds->resize(700, 450);
    const ListBoxEx* list = kinds->GraphTypeListBox();
    EXPECT_DOUBLE_EQ(LeftInWindow(kinds->Graphs()[0]), 2 * list->Left() + list->Width());
    EXPECT_DOUBLE_EQ(list->Height(), 450 * kTwipsAPixel - 2 * GraphsTop());
    EXPECT_EQ(plotted.count(), 1) << "the plot waits for the resizing to stop";
    EXPECT_TRUE(kinds->Timer()->isActive());
}

// At the window's size on a laptop's screen every graph shown has room for
// its bars and its axis labels: a graph of one point was a strip of about
// 20 pixels whose labels read "...".
TEST_F(GraphFormXXTest, EveryGraphShownHasAReadablePlot)
{
    kinds->resize(900, 700);
    kinds->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(kinds));
    // The loop below processes events, and a timer left running could then plot the window's own,
    // empty document over the test's data.
    kinds->Timer()->stop();
    for (int points : {1, 2, 5}) {
        PlotAll(points);
        Choose(QStringLiteral("EAR"));
        kinds->GraphTypeListBox_Click();
        int shown = 0;
        for (KVGraph* graph : kinds->Graphs()) {
            if (!graph->isVisibleTo(kinds))
                continue;
            ++shown;
            // Lets pending layout and drawing finish, so that the plot area is measured at the
            // graph's new size.
            QCoreApplication::processEvents();
            EXPECT_GE(graph->ui().GraphCtrl->PlotArea().height(), 120.0)
                << graph->GraphMode().toStdString() << ", " << points << " point(s)";
        }
        // Without this count the test would pass with no graph visible, as the loop would then
        // check nothing.
        EXPECT_GE(shown, 1) << points;
    }
    TestSupport::SaveScreenshot(kinds, QStringLiteral("GraphFormXX-one-point"));
}

TEST_F(GraphFormXXTest, APictureOfTheGraphTypeWindow)
{
    kinds->resize(700, 560);
    kinds->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(kinds));
    kinds->Timer()->stop();
    // The id 111 lies outside the 100 to 102 that PlotAll(3) gives its nutrients, so the energy
    // entry does not clash with them.
    source->energy = source->AddNutrient(111, QStringLiteral("Energy"));
    source->values[111] = 8000.0f;
    PlotAll(3);
    Choose(QStringLiteral("RDI"));
    EXPECT_EQ(Shown().first(), QStringLiteral("RDI"));
    TestSupport::SaveScreenshot(kinds, QStringLiteral("GraphFormXX"));
}

}  // namespace
