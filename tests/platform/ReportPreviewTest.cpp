// The preview of a report: zoom modes, turning pages, the focus box and the
// mouse passed on in twips of the page.

#include "platform/ReportPreview.h"

#include "platform/ReportCanvas.h"
#include "ReportCanvasSamples.h"
#include "support/TestEnvironment.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Canvas = ReportCanvas;

// Shows a finished canvas of three pages in a preview of 800 by 600 pixels. The canvas is declared
// before the preview, which is given its address, so that it is destroyed after it.
class ReportPreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ReportSamples::WriteThreePages(canvas);
        canvas.EndDoc();
        preview.resize(800, 600);
        preview.SetCanvas(&canvas);
        preview.show();
        // Sizes, child widgets and screen grabs are only dependable once the window is up. A
        // failure here ends SetUp, and GoogleTest then skips the test's body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    }
    Canvas canvas;
    ReportPreview preview;
};

TEST_F(ReportPreviewTest, ZoomModesFitOneOrTwoPagesOrShowTheZoom)
{
    const QSizeF page = canvas.PageSize(1);
    // Maps the page's two top corners into the control and takes the difference, so the margin
    // left of the page cancels out.
    const auto pageWidthShown = [&] {
        return preview.PageToControl(QPointF(page.width(), 0)).x() - preview.PageToControl(QPointF(0, 0)).x();
    };
    canvas.SetZoomMode(Canvas::ZoomWholePage);
    // The settings are made on the canvas, not on the preview, so each change is followed by
    // Refresh before anything is measured.
    preview.Refresh();
    const int whole = pageWidthShown();
    EXPECT_LE(preview.PageToControl(QPointF(0, page.height())).y(), preview.height());
    canvas.SetZoomMode(Canvas::ZoomTwoPages);
    preview.Refresh();
    const int two = pageWidthShown();
    // These are whole pixels, so "less than whole + 1" lets the two widths be equal.
    EXPECT_LT(two, whole + 1);
    EXPECT_LE(2 * two, preview.width());
    TestSupport::SaveScreenshot(&preview, QStringLiteral("ReportPreview-two-pages"));
    canvas.SetZoomMode(Canvas::ZoomPercent);
    canvas.SetZoom(100);
    preview.Refresh();
    // A twip is 1/1440 inch: a page 14400 twips wide is 10 inches, 960 pixels at 96 dpi, and half
    // that at 50 percent.
    EXPECT_NEAR(pageWidthShown(), page.width() / 1440 * preview.logicalDpiX(), 2);
    canvas.SetZoom(50);
    preview.Refresh();
    EXPECT_NEAR(pageWidthShown(), page.width() / 1440 * preview.logicalDpiX() / 2, 2);
}

TEST_F(ReportPreviewTest, TheKeysTurnThePagesWithinTheDocument)
{
    QSignalSpy changed(&preview, &ReportPreview::PageChanged);
    EXPECT_EQ(preview.Page(), 1);
    QTest::keyClick(&preview, Qt::Key_PageUp);
    EXPECT_EQ(preview.Page(), 1);
    QTest::keyClick(&preview, Qt::Key_PageDown);
    QTest::keyClick(&preview, Qt::Key_PageDown);
    QTest::keyClick(&preview, Qt::Key_PageDown);
    EXPECT_EQ(preview.Page(), 3);
    EXPECT_EQ(canvas.PreviewPage(), 3);
    // Five key presses would be too many to count: only the turns from 1 to 2 and from 2 to 3
    // signal, while the presses at either end change nothing.
    EXPECT_EQ(changed.count(), 2);
    preview.SetPage(1);
    EXPECT_EQ(preview.Page(), 1);
}

TEST_F(ReportPreviewTest, TheMouseIsPassedOnInTwipsOfThePage)
{
    canvas.SetZoomMode(Canvas::ZoomWholePage);
    preview.Refresh();
    QSignalSpy pressed(&preview, &ReportPreview::PageMousePressed);
    const QPoint at = preview.PageToControl(QPointF(2000, 3000));
    // The point is in the preview's coordinates, but the click has to go to the child widget lying
    // there, in that child's own coordinates.
    QWidget* target = preview.childAt(at);
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&preview, at));
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed[0][0].value<Qt::MouseButton>(), Qt::LeftButton);
    // The point went through whole pixels, each many twips wide at this zoom, so it comes back
    // only near where it started.
    EXPECT_NEAR(pressed[0][1].toDouble(), 2000, 40);
    EXPECT_NEAR(pressed[0][2].toDouble(), 3000, 40);
}

TEST_F(ReportPreviewTest, TheFocusBoxFramesARegion)
{
    canvas.SetZoomMode(Canvas::ZoomWholePage);
    preview.Refresh();
    const QRectF region(1440, 2000, 2560, 300);
    preview.ShowFocusBox(region);
    const QImage shown = preview.grab().toImage();
    const QPoint corner = preview.PageToControl(region.topLeft());
    bool framed = false;
    // Rounding may put the frame's line a pixel off the mapped corner, so the nine pixels around
    // it are searched until one has the highlight colour.
    for (int dx = -1; dx <= 1 && !framed; ++dx) {
        for (int dy = -1; dy <= 1 && !framed; ++dy)
            framed = shown.pixelColor(corner + QPoint(dx, dy)) == preview.palette().highlight().color();
    }
    EXPECT_TRUE(framed);
    TestSupport::SaveScreenshot(&preview, QStringLiteral("ReportPreview-focus-box"));
    preview.HideFocusBox();
    EXPECT_TRUE(preview.FocusBox().isEmpty());
}

TEST_F(ReportPreviewTest, AnEmptyCanvasOrPreviewModeOffShowsNoPage)
{
    EXPECT_EQ(preview.PageCount(), 3);
    canvas.SetPreviewMode(false);
    preview.Refresh();
    EXPECT_EQ(preview.PageCount(), 0);
    // Preview mode goes back on before the canvas is cleared, so the second zero can only come
    // from the empty canvas.
    canvas.SetPreviewMode(true);
    canvas.Clear();
    preview.Refresh();
    EXPECT_EQ(preview.PageCount(), 0);
}

}  // namespace
