// The graph control's appearance: its layout, its pop-up menu with the
// marks and enabled states of its items, the kind commands and the axis
// maximum, the style each mode keeps in the settings, the copy to the
// clipboard and the picture of the graph.

#include "reports/KVGraph.h"

#include "core/GlobalX.h"
#include "core/Win32API.h"
#include "platform/ControlPlacement.h"
#include "reports/KVGraphChart.h"
#include "FakeGraphSource.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

constexpr int32_t kStyleProtein = 1;
constexpr int32_t kStyleCalcium = 20;
constexpr int32_t kStyleIron = 30;
constexpr int32_t kStyleEnergy = 111;

// The default "missing" tells a value that was not saved from one that was saved, which the tests
// use to show that nothing was written.
QString StoredStyle(const QString& section, const char* name)
{
    return Win32API::GetSetting(section, QString::fromLatin1(name), QStringLiteral("missing"));
}

// Writes a style as if an earlier session had saved it. It has to run before SetGraphMode, which
// is where a graph loads the style of its mode.
void StoreGraphStyle(const QString& mode, const char* name, const QString& value)
{
    Win32API::SaveSetting(QStringLiteral("Graphs\\") + mode, QString::fromLatin1(name), value);
}

// Runs step on the menu that pops up next, then closes it if the step left
// it open.
void WhenGraphMenuPopsUp(std::function<void(QMenu&)> step, int attemptsLeft = 200)
{
    // A pop-up menu runs its own event loop and holds up the click that opened it, so the step is
    // scheduled before the click and runs inside that loop. The lambda copies its arguments
    // because this function returns before the timer fires.
    QTimer::singleShot(5, [step, attemptsLeft] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible()) {
            // Each try that finds no menu schedules another 5 ms later. From 200 down to 0 that
            // makes 201 tries, about a second, before the test is failed.
            if (attemptsLeft > 0)
                WhenGraphMenuPopsUp(step, attemptsLeft - 1);
            else
                ADD_FAILURE() << "no menu popped up";
            return;
        }
        step(*menu);
        // The click that opened the menu returns once the menu is closed, so leaving it open would
        // hang the test. A step that chose an item has already closed it.
        if (menu->isVisible())
            menu->close();
    });
}

class KVGraphStyleTest : public ::testing::Test
{
protected:
    // Three nutrients and energy make up the data. Percentages are set for RDI alone, which is why
    // the last test can use the mode Goals as one with nothing to show.
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        source->energy = source->AddNutrient(kStyleEnergy, QStringLiteral("Energy"));
        source->values[kStyleEnergy] = 7600.0f;
        source->deer = 9500.0f;
        source->isEERM = false;
        source->AddNutrient(kStyleProtein, QStringLiteral("Protein"));
        source->AddNutrient(kStyleCalcium, QStringLiteral("Calcium"));
        source->AddNutrient(kStyleIron, QStringLiteral("Iron"));
        source->SetPercent(GraphReference::RDI, kStyleProtein, 135.0f);
        source->SetPercent(GraphReference::RDI, kStyleCalcium, 64.0f);
        source->SetPercent(GraphReference::RDI, kStyleIron, 99.9f);
        source->values[1017] = 18.0f;
        source->values[1016] = 42.0f;
        source->values[1018] = 40.0f;
    }
    void TearDown() override { TestSupport::ResetRuntime(); }

    KVGraphChart& Chart(KVGraph& g) { return *g.ui().GraphCtrl; }
    // The mode comes before the plot, since setting it loads the stored type, style, grid and axis
    // that the plot is then drawn with.
    void PlotIn(KVGraph& g, const QString& mode)
    {
        g.SetGraphMode(mode);
        g.Plot(source);
    }

    TestSupport::TempSettings settings;
    std::shared_ptr<FakeGraphSource> source = std::make_shared<FakeGraphSource>();
};

// ---- Stored styles ---------------------------------------------------------------------------

TEST_F(KVGraphStyleTest, PrintedGraphsKeepTheirStylesApartFromTheWindows)
{
    // The order of the cases matters: the printed graph comes first, while Graphs\RDI is still
    // empty, so the check at the loop's end can show that printing left it alone. The second case
    // then fills that section.
    const struct {
        const char* regName;
        const char* section;
    } cases[] = {
        {"PRINT", "Graphs\\PRINT\\RDI"},
        {"", "Graphs\\RDI"},
    };
    for (const auto& c : cases) {
        KVGraph graph;
        // The name becomes a level of the settings path, so PRINT gives Graphs\PRINT\RDI and an
        // empty name gives Graphs\RDI. It is set before the mode so that loading uses the right
        // section.
        graph.SetRegName(QString::fromLatin1(c.regName));
        PlotIn(graph, QStringLiteral("RDI"));
        // The default 2D bar type, 3, becomes the 3D one, 4, and the command saves the whole
        // style: the other three values checked below are defaults that were not stored before.
        graph.ui().Graph3DCmd->trigger();
        EXPECT_EQ(StoredStyle(QString::fromLatin1(c.section), "GraphType"), QStringLiteral("4")) << c.section;
        EXPECT_EQ(StoredStyle(QString::fromLatin1(c.section), "GraphStyle"), QStringLiteral("1")) << c.section;
        EXPECT_EQ(StoredStyle(QString::fromLatin1(c.section), "GridStyle"), QStringLiteral("2")) << c.section;
        EXPECT_EQ(StoredStyle(QString::fromLatin1(c.section), "YAxisMax"), QStringLiteral("300")) << c.section;
        if (*c.regName)
            EXPECT_EQ(StoredStyle(QStringLiteral("Graphs\\RDI"), "GraphType"), QStringLiteral("missing"));
    }
}

TEST_F(KVGraphStyleTest, SharesAlwaysEndAt100PercentWhateverIsStored)
{
    StoreGraphStyle(QStringLiteral("PMS"), "YAxisMax", QStringLiteral("500"));
    KVGraph graph;
    graph.SetGraphMode(QStringLiteral("PMS"));
    EXPECT_EQ(graph.YAxisMaxPercent(), 100);
    // Called directly, this brings the marks of the items up to date, so they can be checked
    // without a pop-up to wait for.
    graph.GraphMenu_Click();
    EXPECT_TRUE(graph.ui().Graph100Cmd->isChecked());
    EXPECT_FALSE(graph.ui().Graph500Cmd->isChecked());
    // Loading limits the maximum to 100 in the graph but does not write it back, so the stored 500
    // stays as it was.
    EXPECT_EQ(StoredStyle(QStringLiteral("Graphs\\PMS"), "YAxisMax"), QStringLiteral("500")) << "until the next save";
}

TEST_F(KVGraphStyleTest, AStoredValueThatIsNoSmallWholeNumberLoadsAsItsDefault)
{
    // The cases cover text that is no number, a number beyond the 16-bit limit of 32767, and a
    // valid one. The default differs by mode: 3 for RDI and UL, 1 for PMS.
    const struct {
        const char* mode;
        const char* stored;
        int16_t graphType;
    } cases[] = {
        {"RDI", "abc", 3},
        {"PMS", "abc", 1},
        {"UL", "40000", 3},
        {"UL", "2", 2},
    };
    for (const auto& c : cases) {
        StoreGraphStyle(QString::fromLatin1(c.mode), "GraphType", QString::fromLatin1(c.stored));
        KVGraph graph;
        graph.SetGraphMode(QString::fromLatin1(c.mode));
        EXPECT_EQ(Chart(graph).GraphType(), c.graphType) << c.mode << " " << c.stored;
    }
}

TEST_F(KVGraphStyleTest, AModeWithoutAStoredStyleIsA2DHorizontalBarGraphAndPMSA2DPie)
{
    KVGraph graph;
    graph.SetGraphMode(QStringLiteral("AI"));
    EXPECT_TRUE(graph.Is2DGraph());
    EXPECT_TRUE(graph.IsHorizontalBarGraph());
    EXPECT_FALSE(graph.IsVerticalBarGraph());
    EXPECT_EQ(Chart(graph).GridStyle(), 2);
    EXPECT_EQ(graph.YAxisMaxPercent(), 300);
    // The same graph changes its mode, so the pie's style must replace the bar style loaded
    // before. The lower case shows that the mode is matched whatever its case.
    graph.SetGraphMode(QStringLiteral("pms"));
    EXPECT_TRUE(graph.IsPieGraph());
    EXPECT_TRUE(graph.Is2DGraph());
    EXPECT_FALSE(graph.Is3DGraph());
}

// ---- The menu --------------------------------------------------------------------------------

TEST_F(KVGraphStyleTest, TheMenuOffersThePieForSharesAndTheAxisForPercentagesOf2DOrPies)
{
    // The pie depends on the mode and is offered for PMS and PFCA in either case. The axis items
    // need a mode other than these and a type other than 4, the 3D bars: RDI with type 3 has them
    // and with type 4 does not, while Goals with type 2, a 3D pie, does.
    const struct {
        const char* mode;
        const char* graphType;
        bool pie;
        bool zoom;
    } cases[] = {
        {"PMS", "1", true, false},  {"PFCA", "3", true, false}, {"pfca", "4", true, false},
        {"RDI", "3", false, true},  {"RDI", "4", false, false}, {"Goals", "2", false, true},
        {"MinGoal", "4", false, false},
    };
    for (const auto& c : cases) {
        StoreGraphStyle(QString::fromLatin1(c.mode), "GraphType", QString::fromLatin1(c.graphType));
        KVGraph graph;
        graph.SetGraphMode(QString::fromLatin1(c.mode));
        // Works out the enabled states from the mode and type just loaded; the checks below read
        // the result.
        graph.GraphMenu_Click();
        const KVGraph::Ui& ui = graph.ui();
        EXPECT_EQ(ui.GraphPieCmd->isEnabled(), c.pie) << c.mode << " type " << c.graphType;
        for (QAction* zoom : {ui.Graph100Cmd, ui.Graph200Cmd, ui.Graph500Cmd})
            EXPECT_EQ(zoom->isEnabled(), c.zoom) << c.mode << " type " << c.graphType;
        EXPECT_TRUE(ui.Graph2DCmd->isEnabled() && ui.Graph3DCmd->isEnabled() && ui.GraphBarVCmd->isEnabled()
                    && ui.GraphBarHCmd->isEnabled());
    }
}

TEST_F(KVGraphStyleTest, TheMenuHoldsItsItemsInOrder)
{
    KVGraph graph;
    const char* names[] = {"CopyCmd",      "GraphSep01",   "Graph2DCmd",  "Graph3DCmd",
                           "SepGraph1",    "GraphBarVCmd", "GraphBarHCmd", "GraphPieCmd",
                           "GraphSep2",    "Graph100Cmd",  "Graph200Cmd", "Graph500Cmd"};
    // An empty caption marks a separator, for which the loop asks for no text instead of comparing
    // one.
    const char* captions[] = {"&Copy", "", "&2D", "&3D", "", "Bar - &Vertical", "Bar - &Horizontal", "&Pie",
                              "",      "&100%", "&200%", "&500%"};
    const QList<QAction*> items = graph.ui().GraphMenu->actions();
    // An ASSERT, as the loop runs over the menu's items and would index past both tables if there
    // were more of them.
    ASSERT_EQ(items.size(), static_cast<int>(std::size(names)));
    for (int n = 0; n < items.size(); ++n) {
        EXPECT_EQ(items[n]->objectName(), QString::fromLatin1(names[n]));
        if (*captions[n])
            EXPECT_EQ(items[n]->text(), QString::fromLatin1(captions[n]));
        else
            EXPECT_TRUE(items[n]->isSeparator() && items[n]->text().isEmpty())
                << names[n] << ": a separator with a text shows it as an item";
    }
}

TEST_F(KVGraphStyleTest, The3DItemOnA3DGraphStillPlotsAgainAndSaves)
{
    // Just the type is stored, so the style and the axis maximum found at the end can only come
    // from the save that the command makes.
    StoreGraphStyle(QStringLiteral("RDI"), "GraphType", QStringLiteral("4"));
    KVGraph graph;
    PlotIn(graph, QStringLiteral("RDI"));
    // The spy is made after the first plot, so the count of 1 is the plot made by the command.
    QSignalSpy plotted(&graph, &KVGraph::Plotted);
    graph.ui().Graph3DCmd->trigger();
    EXPECT_EQ(Chart(graph).GraphType(), 4);
    EXPECT_EQ(plotted.count(), 1);
    EXPECT_EQ(StoredStyle(QStringLiteral("Graphs\\RDI"), "GraphStyle"), QStringLiteral("1"));
    EXPECT_EQ(StoredStyle(QStringLiteral("Graphs\\RDI"), "YAxisMax"), QStringLiteral("300"));
}

TEST_F(KVGraphStyleTest, EachKindCommandChangesTheTypeByItsTable)
{
    // The types pair up: 1 and 2 are the 2D and 3D pie, 3 and 4 the 2D and 3D bars. The 2D and 3D
    // items move within a pair, and the bar and pie items move between pairs but keep the
    // dimension, so vertical bars turn 2 into 4. An unknown type such as 7 or 9 stays, while type
    // 0 becomes 1 under the 2D item.
    const struct {
        const char* item;
        int16_t before;
        int16_t after;
        int16_t style;  // -1: unchanged
        int16_t grid;
    } cases[] = {
        {"Graph2DCmd", 2, 1, -1, -1},   {"Graph2DCmd", 4, 3, -1, -1},   {"Graph2DCmd", 0, 1, -1, -1},
        {"Graph2DCmd", 3, 3, -1, -1},   {"Graph3DCmd", 1, 2, -1, -1},   {"Graph3DCmd", 3, 4, -1, -1},
        {"Graph3DCmd", 7, 7, -1, -1},   {"GraphBarVCmd", 1, 3, 0, 1},   {"GraphBarVCmd", 2, 4, 0, 1},
        {"GraphBarHCmd", 2, 4, 1, 2},   {"GraphBarHCmd", 9, 9, 1, 2},   {"GraphPieCmd", 3, 1, 4, -1},
        {"GraphPieCmd", 4, 2, 4, -1},
    };
    for (const auto& c : cases) {
        // PFCA is a mode whose menu offers the pie. That matters for the pie cases, as trigger()
        // on a disabled action does nothing.
        StoreGraphStyle(QStringLiteral("PFCA"), "GraphType", QString::number(c.before));
        // Style 7 and grid 3 are values that none of the commands sets, so finding them afterwards
        // proves that the command left them alone.
        StoreGraphStyle(QStringLiteral("PFCA"), "GraphStyle", QStringLiteral("7"));
        StoreGraphStyle(QStringLiteral("PFCA"), "GridStyle", QStringLiteral("3"));
        KVGraph graph;
        PlotIn(graph, QStringLiteral("PFCA"));
        graph.ui().GraphMenu->findChild<QAction*>(QString::fromLatin1(c.item))->trigger();
        EXPECT_EQ(Chart(graph).GraphType(), c.after) << c.item << " on " << c.before;
        EXPECT_EQ(Chart(graph).GraphStyle(), c.style < 0 ? 7 : c.style) << c.item << " on " << c.before;
        EXPECT_EQ(Chart(graph).GridStyle(), c.grid < 0 ? 3 : c.grid) << c.item << " on " << c.before;
        EXPECT_EQ(StoredStyle(QStringLiteral("Graphs\\PFCA"), "GraphType"), QString::number(c.after));
    }
}

TEST_F(KVGraphStyleTest, APercentageItemSetsTheAxisSavesAndPlotsAgain)
{
    KVGraph graph;
    PlotIn(graph, QStringLiteral("RDI"));
    QSignalSpy plotted(&graph, &KVGraph::Plotted);
    graph.ui().Graph200Cmd->trigger();
    EXPECT_EQ(graph.YAxisMaxPercent(), 200);
    // The chart's axis counts in fractions, so 200 percent is 2.0.
    EXPECT_DOUBLE_EQ(Chart(graph).YAxisMax(), 2.0);
    EXPECT_EQ(Chart(graph).YAxisTicks(), 5);
    EXPECT_EQ(plotted.count(), 1);
    EXPECT_EQ(StoredStyle(QStringLiteral("Graphs\\RDI"), "YAxisMax"), QStringLiteral("200"));
    graph.GraphMenu_Click();
    EXPECT_TRUE(graph.ui().Graph200Cmd->isChecked());
    // Five ticks divide 200 percent into steps of 200 / 5 = 40, which gives six labels with the
    // zero.
    EXPECT_EQ(Chart(graph).ValueAxisLabels(), (QStringList{"0%", "40%", "80%", "120%", "160%", "200%"}));
}

TEST_F(KVGraphStyleTest, TheStyleButtonOffersTheStyleAloneAndTheRightButtonAlsoTheCopy)
{
    QWidget host;
    // The host owns the graph and deletes it at the end of the test, so the plain pointer needs no
    // delete.
    auto* graph = new KVGraph(&host);
    // In twips: 7290 by 5910 is 486 by 394 pixels, and the host is then fitted to it.
    graph->Move(0, 0, 7290, 5910);
    host.resize(graph->size());
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    PlotIn(*graph, QStringLiteral("RDI"));

    // Both flags start as the opposite of what is expected, so a step that did not run would fail
    // the checks and not pass unnoticed.
    bool copyOffered = true;
    bool checked3D = true;
    WhenGraphMenuPopsUp([&](QMenu&) {
        copyOffered = graph->ui().CopyCmd->isVisible() || graph->ui().GraphSep01->isVisible();
        checked3D = graph->ui().Graph3DCmd->isChecked();
    });
    // Returns once the menu has closed, so the step above has run by the next line and its
    // references to the local flags are still valid.
    QTest::mouseClick(graph->ui().Design, Qt::LeftButton);
    EXPECT_FALSE(copyOffered);
    EXPECT_FALSE(checked3D);
    EXPECT_TRUE(graph->ui().CopyCmd->isVisible()) << "back once the pop-up returns";

    // The flag is false by now, so the true expected below must come from this second pop-up.
    WhenGraphMenuPopsUp([&](QMenu&) { copyOffered = graph->ui().CopyCmd->isVisible(); });
    QGraphicsView* view = Chart(*graph).findChild<QGraphicsView*>();
    ASSERT_NE(view, nullptr);
    // Sent to the viewport, the widget inside the view that receives mouse events; the view itself
    // would not see the click as a user's.
    QTest::mouseClick(view->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(40, 40));
    EXPECT_TRUE(copyOffered);
}

TEST_F(KVGraphStyleTest, ChoosingAnItemInThePopUpRunsIt)
{
    QWidget host;
    auto* graph = new KVGraph(&host);
    host.resize(graph->size());
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    PlotIn(*graph, QStringLiteral("RDI"));
    // V is the letter marked in "Bar - &Vertical", so pressing it runs that item and closes the
    // menu, as a user at the keyboard would.
    WhenGraphMenuPopsUp([](QMenu& menu) { QTest::keyClick(&menu, Qt::Key_V); });
    QTest::mouseClick(graph->ui().Design, Qt::LeftButton);
    EXPECT_TRUE(graph->IsVerticalBarGraph());
    EXPECT_EQ(Chart(*graph).DrawnAs(), QStringLiteral("Vertical bars"));
    EXPECT_EQ(StoredStyle(QStringLiteral("Graphs\\RDI"), "GraphStyle"), QStringLiteral("0"));
    // The axes of the horizontal bars are gone: one axis reads 300%.
    QGraphicsView* view = Chart(*graph).findChild<QGraphicsView*>();
    ASSERT_NE(view, nullptr);
    // Counts the visible texts that read 300%. Labels left over from the horizontal bars would
    // make it two, and a missing axis would make it zero.
    int axisTops = 0;
    for (QGraphicsItem* item : view->scene()->items()) {
        const auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (text && text->isVisible() && text->toPlainText() == QLatin1String("300%"))
            ++axisTops;
    }
    EXPECT_EQ(axisTops, 1);
    TestSupport::SaveScreenshot(&host, QStringLiteral("KVGraphVerticalBars"));
}

// ---- Layout ----------------------------------------------------------------------------------

TEST_F(KVGraphStyleTest, TheStyleButtonShowsOnlyWithRoomBesideIt)
{
    // The limit is inclusive: at 3750 twips, which is 250 pixels, the button shows, and one twip
    // less hides it.
    const struct {
        double width;
        bool shown;
    } cases[] = {{3749, false}, {3750, true}};
    KVGraph graph;
    for (const auto& c : cases) {
        graph.Move(0, 0, c.width, 3000);
        EXPECT_EQ(graph.ui().Design->isVisibleTo(&graph), c.shown) << c.width;
        if (c.shown) {
            // The button's left edge stands 870 + 45 = 915 twips from the graph's right edge: at a
            // width of 3750 it is at 2835, or pixel 189.
            EXPECT_DOUBLE_EQ(ControlPlacement::Left(graph.ui().Design), c.width - 870 - 45);
            EXPECT_DOUBLE_EQ(ControlPlacement::Top(graph.ui().Design), 345.0) << "below the caption";
        }
    }
    // Tried at 6000 twips, well over the limit, so it is the setting that hides the button and not
    // a lack of room.
    graph.SetIsShowStyleButton(false);
    graph.Move(0, 0, 6000, 3000);
    EXPECT_FALSE(graph.ui().Design->isVisibleTo(&graph));
}

TEST_F(KVGraphStyleTest, TheGraphStartsBelowTheStyleButtonAndTheCaptionOrAtTheTopWithout)
{
    KVGraph graph;
    graph.Move(0, 0, 6000, 3000);
    const QPushButton* style = graph.ui().Design;
    // An ASSERT, as comparing the chart with a hidden button's position would prove nothing.
    ASSERT_FALSE(style->isHidden());
    EXPECT_DOUBLE_EQ(ControlPlacement::Top(&Chart(graph)), ControlPlacement::Bottom(style))
        << "the button hides no corner of the graph";
    EXPECT_FALSE(style->geometry().intersects(Chart(graph).geometry()));

    graph.SetIsShowStyleButton(false);
    graph.Move(0, 0, 6000, 3000);
    EXPECT_DOUBLE_EQ(ControlPlacement::Top(&Chart(graph)), 390.0);
    // The caption area takes 390 twips, so of the 3000 the chart gets 2610.
    EXPECT_DOUBLE_EQ(ControlPlacement::Height(&Chart(graph)), 2610.0);
    EXPECT_DOUBLE_EQ(ControlPlacement::Width(graph.ui().GraphLabel), 6000.0);

    // Unlike the changes above, this one is checked without a Move after it, so the setter has to
    // lay out the graph itself.
    graph.SetShowCaption(false);
    EXPECT_FALSE(graph.ui().GraphLabel->isVisibleTo(&graph));
    EXPECT_DOUBLE_EQ(ControlPlacement::Top(&Chart(graph)), 0.0);
    EXPECT_DOUBLE_EQ(ControlPlacement::Height(&Chart(graph)), 3000.0);

    graph.SetShowCaption(true);
    // With 300 twips for a caption area of 390 the rest would be -90, so the height has to stop at
    // 0.
    graph.Move(0, 0, 6000, 300);
    EXPECT_DOUBLE_EQ(ControlPlacement::Height(&Chart(graph)), 0.0) << "lower than the caption area";
    EXPECT_DOUBLE_EQ(ControlPlacement::Top(graph.ui().NoGraphLabel), 390.0);
}

TEST_F(KVGraphStyleTest, TheCaptionTakesItsBackColourAndTheThemesTextColour)
{
    KVGraph graph;
    // Red is 255 and blue 204, so mixing up the two when the number is turned into a QColor would
    // fail the check below.
    graph.SetBackColor(GlobalX::RGB(255, 255, 204));
    EXPECT_EQ(graph.BackColor(), GlobalX::RGB(255, 255, 204));
    EXPECT_EQ(graph.ui().GraphLabel->palette().color(QPalette::Window), QColor(255, 255, 204));
    graph.Move(0, 0, 5000, 3000);
    EXPECT_EQ(graph.ui().GraphLabel->palette().color(QPalette::WindowText), QColor(0, 51, 153));
    EXPECT_EQ(graph.ui().NoGraphLabel->palette().color(QPalette::WindowText), QColor(0, 0, 0));
}

// In Qt a child of a disabled widget reports itself disabled too, so the checks on the button and
// the chart hold however the parts are switched off.
TEST_F(KVGraphStyleTest, DisableUIDisablesTheGraphAndItsParts)
{
    KVGraph graph;
    graph.DisableUI();
    EXPECT_FALSE(graph.isEnabled());
    EXPECT_FALSE(graph.ui().Design->isEnabled());
    EXPECT_FALSE(Chart(graph).isEnabled());
}

// ---- Copy and picture ------------------------------------------------------------------------

TEST_F(KVGraphStyleTest, CopyPutsTheGraphOnTheClipboardAsPngAndSvg)
{
    KVGraph graph;
    graph.Move(0, 0, 7290, 5910);
    PlotIn(graph, QStringLiteral("RDI"));
    graph.ui().CopyCmd->trigger();
    // The clipboard owns this object, so the test reads from it and must not delete it.
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->hasImage());
    const QImage image = qvariant_cast<QImage>(copied->imageData());
    // The copy has the chart's size in pixels and not the whole graph's, so the caption above the
    // chart is not in it.
    EXPECT_EQ(image.size(), Chart(graph).size());
    const QByteArray svg = copied->data(QStringLiteral("image/svg+xml"));
    EXPECT_TRUE(svg.contains("<svg")) << svg.left(200).toStdString();
    // Finding the name shows that the labels stay text in the SVG and are not turned into
    // outlines.
    EXPECT_TRUE(svg.contains("Protein"));
}

TEST_F(KVGraphStyleTest, ThePictureScalesIntoAnyRectangle)
{
    KVGraph graph;
    graph.Move(0, 0, 7290, 5910);
    PlotIn(graph, QStringLiteral("RDI"));
    const KVGraphPicture picture = graph.GraphPicture();
    ASSERT_FALSE(picture.IsNull());
    EXPECT_EQ(picture.Size(), QSizeF(Chart(graph).size()));
    // One size is smaller and one larger than the chart, and neither has its proportions, so the
    // picture is both shrunk and stretched.
    for (const QSize size : {QSize(200, 120), QSize(1600, 900)}) {
        const QImage image = picture.ToImage(size);
        ASSERT_EQ(image.size(), size);
        int coloured = 0;
        // Looking at each second row and column is a quarter of the pixels, which still leaves 100
        // x 60 = 6000 samples in the small image.
        for (int y = 0; y < image.height(); y += 2) {
            for (int x = 0; x < image.width(); x += 2) {
                const QColor pixel = image.pixelColor(x, y);
                // White, grey and black have a saturation of 0, so the background, axes and black
                // text don't count and the bars do.
                coloured += pixel.saturation() > 80 ? 1 : 0;
            }
        }
        EXPECT_GT(coloured, 20) << "the bars are drawn at " << size.width() << "x" << size.height();
    }
    // On a page of any resolution the picture keeps to its rectangle.
    for (const int dotsPerMetre : {2835, 3780, 11811}) {
        // The three values are about 72, 96 and 300 dots an inch. A picture drawn by the page's
        // resolution and not by the rectangle would change its size between them and spill over or
        // shrink.
        QImage page(400, 400, QImage::Format_ARGB32);
        page.setDotsPerMeterX(dotsPerMetre);
        page.setDotsPerMeterY(dotsPerMetre);
        page.fill(Qt::white);
        QPainter painter(&page);
        picture.Draw(painter, QRectF(100, 100, 200, 150));
        // Ends the painting before the page's pixels are read.
        painter.end();
        // The rectangle covers columns 100 to 299 and rows 100 to 249, so (50, 50) lies before it
        // on both axes and (350, 350) beyond it.
        EXPECT_EQ(page.pixelColor(50, 50), QColor(Qt::white)) << "nothing outside the rectangle";
        EXPECT_EQ(page.pixelColor(350, 350), QColor(Qt::white)) << "nothing beyond it at " << dotsPerMetre;
        int coloured = 0;
        for (int y = 100; y < 250; ++y)
            for (int x = 100; x < 300; ++x)
                coloured += page.pixelColor(x, y).saturation() > 80 ? 1 : 0;
        EXPECT_GT(coloured, 20) << "bars in the rectangle at " << dotsPerMetre;
    }
}

// ---- Pictures of the graph -------------------------------------------------------------------

TEST_F(KVGraphStyleTest, PicturesOfABarGraphAPieAndNothingToShow)
{
    // Each case needs different data: RDI has percentages, PMS is drawn as a pie, and Goals has no
    // percentage set and so falls back to the notice.
    const struct {
        const char* mode;
        const char* name;
        bool shown;
    } cases[] = {
        {"RDI", "KVGraphBars", true},
        {"PMS", "KVGraphPie", true},
        {"Goals", "KVGraphNoData", false},
    };
    for (const auto& c : cases) {
        QWidget host;
        auto* graph = new KVGraph(&host);
        host.resize(graph->size());
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        PlotIn(*graph, QString::fromLatin1(c.mode));
        // The chart and the notice exclude each other, and both follow IsShowGraph. The host is on
        // the screen, so isVisible gives what the user sees.
        EXPECT_EQ(graph->IsShowGraph(), c.shown) << c.mode;
        EXPECT_EQ(graph->ui().GraphCtrl->isVisible(), c.shown) << c.mode;
        EXPECT_EQ(graph->ui().NoGraphLabel->isVisible(), !c.shown) << c.mode;
        TestSupport::SaveScreenshot(&host, QString::fromLatin1(c.name));
    }
}

}  // namespace
