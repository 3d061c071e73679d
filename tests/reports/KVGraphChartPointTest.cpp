// The graph's tooltip names the bar drawn under the pointer: bars found
// by their drawn colour in the chart's own picture, the longest of them
// hovered, horizontal and vertical alike.

#include "reports/KVGraphChart.h"

#include "support/TestEnvironment.h"

#include <QApplication>
#include <QGraphicsView>
#include <QHelpEvent>
#include <QImage>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

// One point of the chart under test. The tooltip expected for it is its name followed by " tip",
// so the names must differ for a wrong tooltip to be noticed.
struct Bar {
    const char* name;
    double value;
    // An index into KVGraphChart::kPalette and not a colour value; DrawnCentre looks up the same
    // index to find the bar again.
    int16_t colour;
};

// Each bar its own colour, so the picture tells them apart.
const Bar kBars[] = {
    {"Energy", 0.35, 1}, {"Protein", 0.6, 2}, {"Calcium", 1.4, 3}, {"Iron", 0.2, 4}, {"Selenium", 0.9, 5},
};

// The parameter is the graph style, so the test body runs once for horizontal and once for
// vertical bars.
class KVGraphChartPointTest : public ::testing::TestWithParam<int16_t>
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        chart = std::make_unique<KVGraphChart>();
        chart->resize(640, 420);
        chart->SetGraphType(KVGraphChart::kBar2D);
        chart->SetGraphStyle(GetParam());
        // Above the longest bar, 1.4, so that no bar is cut off at the end of the axis.
        chart->SetYAxisMax(1.5);
        chart->SetNumPoints(static_cast<int32_t>(std::size(kBars)));
        for (int32_t n = 1; n <= chart->NumPoints(); ++n) {
            const Bar& bar = kBars[n - 1];
            // Points count from 1, and the setters that follow write to the point chosen here, so
            // this call has to come first in each round.
            chart->SetThisPoint(n);
            chart->SetGraphData(bar.value);
            chart->SetLabelText(QString::fromLatin1(bar.name));
            chart->SetToolTipText(QString::fromLatin1(bar.name) + QStringLiteral(" tip"));
            chart->SetColorData(bar.colour);
        }
        chart->Redraw();
        chart->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
        QApplication::processEvents();
    }
    void TearDown() override { chart.reset(); }

    // Where the picture shows a bar's colour: the middle of its pixels.
    QPoint DrawnCentre(int16_t colour) const
    {
        const QImage picture = chart->grab().toImage();
        // The palette entry is combined with a full alpha byte, since pixel() returns colours with
        // alpha. The match is exact, so blended pixels on a bar's edge are left out.
        const QRgb wanted = 0xFF000000u | KVGraphChart::kPalette[static_cast<size_t>(colour)];
        qint64 x = 0, y = 0, count = 0;
        for (int row = 0; row < picture.height(); ++row)
            for (int col = 0; col < picture.width(); ++col)
                if (picture.pixel(col, row) == wanted) {
                    x += col;
                    y += row;
                    ++count;
                }
        // A colour found nowhere would mean a division by zero below; the negative point tells the
        // caller that the bar is not drawn.
        if (count == 0)
            return QPoint(-1, -1);
        // The picture is measured in device pixels and the widget in logical ones: at a ratio of
        // 2, column 300 of the picture is x = 150 in the chart.
        const qreal ratio = picture.devicePixelRatio();
        return QPoint(static_cast<int>(x / count / ratio), static_cast<int>(y / count / ratio));
    }
    QString TipAt(const QPoint& at) const
    {
        // The event goes to the viewport, which is where a QGraphicsView receives the pointer, so
        // the point is first mapped from the chart into it.
        QWidget* viewport = chart->findChild<QGraphicsView*>()->viewport();
        const QPoint inViewport = viewport->mapFrom(chart.get(), at);
        QHelpEvent hover(QEvent::ToolTip, inViewport, viewport->mapToGlobal(inViewport));
        // sendEvent returns after the event is handled, so the tooltip's text can be read straight
        // away.
        QApplication::sendEvent(viewport, &hover);
        return QToolTip::text();
    }

    std::unique_ptr<KVGraphChart> chart;
};

TEST_P(KVGraphChartPointTest, EachBarUnderThePointerIsTheOneItsTooltipNames)
{
    for (int32_t n = 1; n <= chart->NumPoints(); ++n) {
        const Bar& bar = kBars[n - 1];
        SCOPED_TRACE(bar.name);
        const QPoint centre = DrawnCentre(bar.colour);
        // Stops here for a bar that is not in the picture, as hovering at (-1, -1) would say
        // nothing about tooltips.
        ASSERT_GE(centre.x(), 0) << "the bar is drawn";
        EXPECT_EQ(chart->PointAt(centre), n);
        // Neighbouring bars have different tips, so a tooltip left over from the bar before fails
        // too.
        EXPECT_EQ(TipAt(centre), QString::fromLatin1(bar.name) + QStringLiteral(" tip"));
    }
    TestSupport::SaveScreenshot(chart.get(), QStringLiteral("KVGraphChart-Points-") +
                                                 (GetParam() == KVGraphChart::kHorizontalBars ? QStringLiteral("Horizontal")
                                                                                              : QStringLiteral("Vertical")));
}

INSTANTIATE_TEST_SUITE_P(Styles, KVGraphChartPointTest,
                         ::testing::Values(KVGraphChart::kHorizontalBars, KVGraphChart::kVerticalBars),
                         [](const ::testing::TestParamInfo<int16_t>& info) {
                             // GoogleTest wants these names unique and made of letters, digits or
                             // underscores, as they become part of the test's name.
                             return info.param == KVGraphChart::kHorizontalBars ? std::string("Horizontal")
                                                                                 : std::string("Vertical");
                         });

}  // namespace
