// The hidden form the report printer draws its graphs on, used as the
// printer uses it.

#include "reports/PrintGraphsForm.h"

#include "FakeGraphSource.h"
#include "core/Win32API.h"
#include "reports/KVGraph.h"
#include "reports/KVGraphChart.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

TEST(PrintGraphsForm, ItHoldsOneGraphNamedKVGraphAsDesigned)
{
    TestSupport::TempSettings settings;
    PrintGraphsForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Internal Print Graphs Form"));
    EXPECT_FALSE(form.isVisible());
    // The lookup needs both the type and the object name to match, and must find the very object
    // that Graph returns.
    auto* graph = form.findChild<KVGraph*>(QStringLiteral("KVGraph"));
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph, form.Graph());
    EXPECT_DOUBLE_EQ(graph->Left(), 120.0);
    EXPECT_DOUBLE_EQ(graph->Top(), 120.0);
    EXPECT_DOUBLE_EQ(graph->Width(), 3435.0);
    EXPECT_DOUBLE_EQ(graph->Height(), 1500.0);
    form.DisableUI();
    EXPECT_FALSE(graph->isEnabled());
}

TEST(PrintGraphsForm, ThePrinterPlotsEachKindInThePrintedStyleAndDrawsItsPicture)
{
    TestSupport::ResetRuntime();
    TestSupport::TempSettings settings;
    // The key joins the registry name and the graph mode set further down, PRINT and PFCA. It has
    // to be stored before Plot for the pie style to be picked up.
    Win32API::SaveSetting(QStringLiteral("Graphs\\PRINT\\PFCA"), QStringLiteral("GraphType"), QStringLiteral("1"));
    auto source = std::make_shared<FakeGraphSource>();
    source->AddNutrient(2, QStringLiteral("Protein, % energy"), QStringLiteral("Protein"), true);
    source->AddNutrient(3, QStringLiteral("Fat, % energy"), QStringLiteral("Fat"), true);
    // The values add up to 100, so Protein's share is 25 / (25 + 75), the 25% expected in its
    // label.
    source->values = {{2, 25.0f}, {3, 75.0f}};

    PrintGraphsForm form;
    KVGraph& graph = *form.findChild<KVGraph*>(QStringLiteral("KVGraph"));
    graph.SetRegName(QStringLiteral("PRINT"));
    graph.SetShowCaption(false);
    graph.SetGraphMode(QStringLiteral("PFCA"));
    graph.Move(0, 0, 6000, 4000);
    graph.Plot(source);
    ASSERT_TRUE(graph.IsShowGraph());
    EXPECT_TRUE(graph.IsPieGraph()) << "the printed style, not the windows'";
    EXPECT_EQ(graph.ui().GraphCtrl->Point(1).label, QStringLiteral("Protein - 25%"));

    QImage page(800, 600, QImage::Format_ARGB32);
    page.fill(Qt::white);
    {
        // The inner scope destroys the painter, which ends painting on the image before its pixels
        // are read.
        QPainter painter(&page);
        graph.GraphPicture().Draw(painter, QRectF(100, 100, 400, 300));
    }
    // Every third pixel of the target rectangle is sampled until one is strongly coloured. White,
    // black and grey have a saturation of 0, so outlines or text in those colours cannot satisfy
    // the check.
    bool coloured = false;
    for (int y = 100; y < 400 && !coloured; y += 3) {
        for (int x = 100; x < 500 && !coloured; x += 3)
            coloured = page.pixelColor(x, y).saturation() > 80;
    }
    EXPECT_TRUE(coloured) << "the pie is drawn on the page";
    // The target rectangle ends at x 500 and y 400, so this point lies outside it and must keep
    // the white fill.
    EXPECT_EQ(page.pixelColor(600, 500), QColor(Qt::white));
    // There is no fixture here, so the test resets the runtime itself at both ends.
    TestSupport::ResetRuntime();
}

}  // namespace
