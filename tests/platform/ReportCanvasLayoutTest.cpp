// One layout for every output: the canvas lays text out once and every
// renderer (the preview, the PDF, the page pictures) draws the same lines on
// the same pages. Also the running footer, measuring, the screen page, the
// new-page handler and named regions.

#include "platform/ReportCanvas.h"
#include "platform/ReportPreview.h"
#include "ReportCanvasSamples.h"
#include "support/PeerTools.h"
#include "support/ReportScreenshots.h"
#include "support/TestEnvironment.h"

#include <QImage>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace {

using Canvas = ReportCanvas;

// The rows of a picture that hold anything darker than paper.
std::pair<int, int> InkRows(const QImage& image)
{
    // A blank picture gives {-1, -1}. Otherwise first is set once, by the topmost dark row, while
    // last moves down with every further one.
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Lightness runs from 0 to 255, so a pixel counts as ink when it is in the darker
            // half. One such pixel settles the row, and the scan goes on to the next.
            if (image.pixelColor(x, y).lightness() < 128) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

// Line breaks, form feeds and runs of blanks all become single spaces first, so text from a PDF
// tool can be compared word by word. Blank text gives an empty list, not a list with one empty
// word.
QStringList WordsOf(const QString& text) { return text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts); }

TEST(ReportCanvasLayout, PreviewPdfAndPicturesShowTheSameLinesOnTheSamePages)
{
    Canvas canvas;
    ReportSamples::WriteThreePages(canvas);
    ASSERT_TRUE(canvas.EndDoc());
    ASSERT_EQ(canvas.PageCount(), 3);
    TestSupport::SaveReport(canvas, QStringLiteral("ReportCanvasLayout-three-pages"));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("three.pdf"));
    QString error;
    ASSERT_TRUE(canvas.Write(pdf, Canvas::Format::Pdf, error)) << error.toStdString();
    // The two PDF tools are optional. Without them the test still requires the PDF to be written,
    // but does not look inside it.
    const bool poppler = TestSupport::ToolInstalled(QStringLiteral("pdfinfo")) &&
                         TestSupport::ToolInstalled(QStringLiteral("pdftotext"));
    if (poppler) {
        const QString info = TestSupport::RunTool(QStringLiteral("pdfinfo"), {pdf});
        // The line break in the pattern ends the number, so a count of 30 would not pass for 3.
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n")))) << info.toStdString();
    }

    ReportPreview preview;
    preview.resize(700, 900);
    // With the whole page in view, both the first and the last line lie inside the grabbed picture
    // and no scrolling is needed to find them.
    canvas.SetZoomMode(Canvas::ZoomWholePage);
    // The preview is given a pointer to the canvas. The canvas is declared earlier and so is
    // destroyed after the preview.
    preview.SetCanvas(&canvas);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    EXPECT_EQ(preview.PageCount(), 3);

    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const QStringList words = canvas.PageWords(page);
        ASSERT_FALSE(words.isEmpty());
        const auto texts = canvas.PageTexts(page);
        const QRectF firstBox = texts.front().box;
        const QRectF lastBox = texts.back().box;

        // The PDF: each page's text as a PDF reader gets it.
        if (poppler) {
            const QString number = QString::number(page);
            // The same number as first and last page limits the output to one page, and the
            // closing dash sends it to standard output, from which RunTool takes it.
            const QStringList pdfWords = WordsOf(TestSupport::RunTool(
                QStringLiteral("pdftotext"), {QStringLiteral("-f"), number, QStringLiteral("-l"), number, pdf,
                                              QStringLiteral("-")}));
            ASSERT_FALSE(pdfWords.isEmpty());
            // A line that slipped to a neighbouring page would change the first or the last word
            // of this one. The words between them are not compared.
            EXPECT_EQ(pdfWords.front(), words.front());
            EXPECT_EQ(pdfWords.back(), words.back());
        }

        // The page picture: its ink begins on the first line and ends on the last.
        const double dpi = 96;
        const auto [top, bottom] = InkRows(canvas.PageImage(page, dpi));
        // Text boxes are in twips, 1440 to the inch, and the picture has 96 pixels to the inch: a
        // box top at 2160 falls on pixel row 144. Rounding down at the top and up at the bottom
        // allows for rows the text covers only in part.
        EXPECT_GE(top, qFloor(firstBox.top() * dpi / 1440));
        EXPECT_LE(top, qCeil(firstBox.bottom() * dpi / 1440));
        EXPECT_GE(bottom, qFloor(lastBox.top() * dpi / 1440));
        EXPECT_LE(bottom, qCeil(lastBox.bottom() * dpi / 1440));

        // The preview, turned to the page with the keyboard, shows ink where
        // the first and the last line stand.
        if (page > 1)
            QTest::keyClick(&preview, Qt::Key_PageDown);
        // The preview starts on page 1 and each later round presses Page Down once. The loop must
        // therefore go through the pages in order, and a missed key press stops the test here.
        ASSERT_EQ(preview.Page(), page);
        const QImage shown = preview.grab().toImage();
        TestSupport::SaveScreenshot(&preview, QStringLiteral("ReportPreview-page%1").arg(page));
        // The box is converted from page units to the preview's own pixels, then searched until
        // one dark pixel turns up. A QRect built from two corners includes both, hence the <= in
        // the loops.
        const auto inked = [&](const QRectF& box) {
            const QRect area(preview.PageToControl(box.topLeft()), preview.PageToControl(box.bottomRight()));
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    // Points outside the picture are skipped, because pixelColor is valid only
                    // inside it. The limit of 160 accepts paler ink than the 128 used for the page
                    // pictures.
                    if (shown.rect().contains(x, y) && shown.pixelColor(x, y).lightness() < 160)
                        return true;
                }
            }
            return false;
        };
        EXPECT_TRUE(inked(firstBox));
        EXPECT_TRUE(inked(lastBox));
    }
}

TEST(ReportCanvasLayout, TheFooterShowsItsThreePartsAndThePageNumber)
{
    Canvas canvas;
    canvas.StartDoc();
    // The bars split the footer into a left, a centre and a right part. A doubled percent sign
    // prints as one and %d becomes the page number, so page 2 shows "50%", "x" and " Page 2", with
    // the leading space kept.
    canvas.SetFooter(QStringLiteral("50%%|x| Page %d"));
    canvas.Paragraph(QStringLiteral("one"));
    canvas.NewPage();
    canvas.Paragraph(QStringLiteral("two"));
    canvas.NewPage();
    canvas.Paragraph(QStringLiteral("three"));
    canvas.EndDoc();
    ASSERT_EQ(canvas.PageCount(), 3);
    TestSupport::SaveReport(canvas, QStringLiteral("ReportCanvasLayout-footer"));

    const double left = canvas.MarginLeft();
    const double right = canvas.PageWidth() - canvas.MarginRight();
    // Whatever starts at or below this height lies in the bottom margin and counts as footer. The
    // body word "two" stands above it and stays out of the map.
    const double footerTop = canvas.PageHeight() - canvas.MarginBottom();
    std::map<QString, QRectF> footer;
    for (const auto& text : canvas.PageTexts(2)) {
        EXPECT_GE(text.box.top(), canvas.MarginTop()) << "nothing in the header: " << text.text.toStdString();
        if (text.box.top() >= footerTop)
            footer[text.text] = text.box;
    }
    ASSERT_EQ(footer.size(), 3u);
    // These checks come before the lookups because operator[] on a map would quietly add an empty
    // box for a missing part.
    ASSERT_TRUE(footer.count(QStringLiteral("50%")));
    ASSERT_TRUE(footer.count(QStringLiteral("x")));
    ASSERT_TRUE(footer.count(QStringLiteral(" Page 2")));
    EXPECT_DOUBLE_EQ(footer[QStringLiteral("50%")].left(), left);
    EXPECT_NEAR(footer[QStringLiteral("x")].center().x(), (left + right) / 2, 0.5);
    EXPECT_NEAR(footer[QStringLiteral(" Page 2")].right(), right, 0.01);
}

TEST(ReportCanvasLayout, AMeasuredParagraphTakesExactlyItsMeasuredHeight)
{
    Canvas canvas;
    canvas.StartDoc();
    canvas.SetSpaceBefore(45);
    canvas.SetSpaceAfter(30);
    canvas.SetCurrentX(canvas.MarginLeft() + 700);
    const QString text = ReportSamples::Sentence(3, 70);
    // Measuring starts from the current position with the spacing set above, so the indent of 700
    // and both spacings must be in place before this call and stay unchanged until the paragraph
    // is drawn.
    canvas.SetMeasureText(text);
    const QRectF measured = canvas.MeasuredRect();
    const double top = canvas.CurrentY();
    EXPECT_DOUBLE_EQ(measured.top(), top);
    // The text has to wrap over several lines, otherwise the first and last boxes compared below
    // would belong to the same line.
    EXPECT_GT(canvas.MeasuredHeight(), 3 * canvas.TextHeight(QStringLiteral("A")));
    canvas.Paragraph(text);
    EXPECT_DOUBLE_EQ(canvas.CurrentY() - top, canvas.MeasuredHeight());
    EXPECT_DOUBLE_EQ(canvas.CurrentY(), measured.bottom());
    // The first line starts at the current position, the others at the margin.
    const auto texts = canvas.PageTexts(1);
    EXPECT_NEAR(texts.front().box.left(), canvas.MarginLeft() + 700, 0.01);
    EXPECT_NEAR(texts.back().box.left(), canvas.MarginLeft(), 0.01);
}

TEST(ReportCanvasLayout, AScreenPageAsTallAsItsContentHoldsItOnOnePage)
{
    // Lays a label out on a screen page of that height; the end of its
    // content and where a blank paragraph after it would end.
    const auto write = [](Canvas& canvas, double height) {
        canvas.SetDevice(Canvas::kDisplayDevice);
        // The four margin setters share one signature, so a loop over member pointers sets them
        // all to 50.
        for (auto set : {&Canvas::SetMarginLeft, &Canvas::SetMarginRight, &Canvas::SetMarginTop, &Canvas::SetMarginBottom})
            (canvas.*set)(50);
        canvas.SetPaperWidth(4000);
        canvas.SetPaperHeight(height);
        canvas.StartDoc();
        canvas.Paragraph(QStringLiteral("NUTRITION INFORMATION"));
        for (int i = 0; i < 6; ++i)
            canvas.Paragraph(ReportSamples::Sentence(i, 9));
        // Measuring draws nothing. The top of the measured blank is where the content ends, and
        // its bottom is where one more blank paragraph would end.
        canvas.SetMeasureText(QStringLiteral(" "));
        const QRectF blank = canvas.MeasuredRect();
        canvas.EndDoc();
        return std::pair(blank.top(), blank.bottom());
    };
    Canvas measuring;
    // The first pass uses a page of 28800 twips, 20 inches, so that the content ends on page one
    // and its true height can be read off.
    const auto [contentEnd, blankEnd] = write(measuring, 28800);
    EXPECT_EQ(measuring.PageCount(), 1);

    // The page the report makes: down to the blank paragraph, and the margin.
    Canvas screen;
    const double height = blankEnd + screen.MarginBottom();
    // The same end position on the fitted page shows that the page height does not influence how
    // the lines are laid out.
    EXPECT_EQ(write(screen, height).second, blankEnd);
    EXPECT_EQ(screen.PageCount(), 1);
    EXPECT_DOUBLE_EQ(screen.PageSize(1).height(), height);
    TestSupport::SaveReport(screen, QStringLiteral("ReportCanvasLayout-screen-page"));

    // A page a twip shorter than the content does not hold it.
    Canvas shorter;
    // The 50 is the bottom margin that write sets. If the content ended at 3000, the page would be
    // 3049 high and leave room down to 2999 only, so the last line has to move to a second page.
    write(shorter, contentEnd + 50 - 1);
    EXPECT_EQ(shorter.PageCount(), 2);
}

TEST(ReportCanvasLayout, EveryPageIsDecoratedBeforeAnythingIsDrawnOnIt)
{
    Canvas canvas;
    std::vector<int> decorated;
    // The handler is installed before StartDoc because page 1 must be decorated too. It runs while
    // the new page is still empty, which the check inside it confirms.
    canvas.SetNewPageHandler([&](Canvas& c) {
        decorated.push_back(c.CurrentPage());
        EXPECT_TRUE(c.PageTexts(c.CurrentPage()).empty());
        c.SetPageFrameSetting(c.CurrentPage() == 1 ? Canvas::FrameAboveFooter : Canvas::FrameBoth);
        // A line up the left margin, as the second product marks its pages.
        const double x = c.CurrentX(), y = c.CurrentY();
        c.SetTextAngle(900);
        c.SetCurrentX(c.MarginLeft() - 300);
        c.SetCurrentY(c.PageHeight() / 2);
        c.Paragraph(QStringLiteral("Analysed with Kalorvane"));
        // The angle and the position are put back as they were. Otherwise the body text would go
        // on turned, and from the middle of the page.
        c.SetTextAngle(0);
        c.SetCurrentX(x);
        c.SetCurrentY(y);
    });
    canvas.StartDoc();
    for (int i = 0; i < 30; ++i)
        canvas.Paragraph(ReportSamples::Sentence(i, 40));
    canvas.EndDoc();
    ASSERT_GE(canvas.PageCount(), 2);
    std::vector<int> expected;
    for (int page = 1; page <= canvas.PageCount(); ++page) {
        expected.push_back(page);
        const auto texts = canvas.PageTexts(page);
        ASSERT_FALSE(texts.empty());
        // Texts are listed in the order they were drawn, so the decoration must come first on
        // every page, ahead of any body text carried over.
        EXPECT_EQ(texts.front().text, QStringLiteral("Analysed with Kalorvane")) << page;
        EXPECT_EQ(texts.front().angle, 900);
    }
    // Equal lists mean one call per page, in page order: three pages give 1, 2, 3. A page
    // decorated twice or left out would show up here.
    EXPECT_EQ(decorated, expected);
    TestSupport::SaveReport(canvas, QStringLiteral("ReportCanvasLayout-decorated"));
}

TEST(ReportCanvasLayout, ARegionIsFoundAtItsPointsAndSelectedByName)
{
    Canvas canvas;
    canvas.StartDoc();
    // The numbers are left, top, right and bottom, as the rectangle checked below shows. The
    // region is committed before it is looked up.
    canvas.AddRegion(QStringLiteral("_NIPTITLE"), 1440, 2000, 4000, 2300);
    EXPECT_EQ(canvas.CommitRegion(), 1);
    EXPECT_EQ(canvas.RegionAt(2000, 2100), QStringLiteral("_NIPTITLE"));
    // 2400 lies below the region's bottom edge of 2300, and a point outside gives an empty name.
    EXPECT_EQ(canvas.RegionAt(2000, 2400), QString());
    // Names are matched without regard to case. An unknown name returns false, as the last check
    // shows.
    ASSERT_TRUE(canvas.SelectRegion(QStringLiteral("_niptitle")));
    EXPECT_EQ(canvas.SelectedRegion(), QRectF(QPointF(1440, 2000), QPointF(4000, 2300)));
    EXPECT_FALSE(canvas.SelectRegion(QStringLiteral("_INGRED")));
}

TEST(ReportCanvasLayout, TheRenderersDrawEveryPageOfTheirOwnSize)
{
    Canvas canvas;
    canvas.StartDoc();
    canvas.Paragraph(QStringLiteral("Portrait"));
    // The new orientation applies from the page that NewPage begins. Page 1 is already under way
    // and keeps its upright size, so one document holds both.
    canvas.SetPageOrientation(Canvas::Landscape);
    canvas.NewPage();
    canvas.Paragraph(QStringLiteral("Landscape"));
    canvas.EndDoc();
    ASSERT_EQ(canvas.PageCount(), 2);
    EXPECT_LT(canvas.PageSize(1).width(), canvas.PageSize(1).height());
    EXPECT_GT(canvas.PageSize(2).width(), canvas.PageSize(2).height());
    const QImage second = canvas.PageImage(2, 72);
    EXPECT_GT(second.width(), second.height());
    EXPECT_FALSE(canvas.PageSvg(1).isEmpty());
    // The word can be found only if the SVG keeps text as characters and does not turn it into
    // outlines.
    EXPECT_TRUE(canvas.PageSvg(1).contains("Portrait"));
    if (TestSupport::ToolInstalled(QStringLiteral("pdfinfo"))) {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("turned.pdf"));
        QString error;
        ASSERT_TRUE(canvas.Write(pdf, Canvas::Format::Pdf, error));
        const QString info = TestSupport::RunTool(QStringLiteral("pdfinfo"),
                                                  {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                   QStringLiteral("2"), pdf});
        // Given a page range, pdfinfo prints one size line per page. The captures are the page
        // number, the width and the height, and the number becomes the key in the map.
        const QRegularExpression size(QStringLiteral("Page\\s+(\\d) size:\\s+([0-9.]+) x ([0-9.]+)"));
        std::map<int, QSizeF> sizes;
        for (auto it = size.globalMatch(info); it.hasNext();) {
            const auto match = it.next();
            sizes[match.captured(1).toInt()] = QSizeF(match.captured(2).toDouble(), match.captured(3).toDouble());
        }
        ASSERT_EQ(sizes.size(), 2u) << info.toStdString();
        // The PDF's pages are in whole points: A4 upright, then turned.
        EXPECT_NEAR(sizes[1].width(), 595.28, 0.5);
        // A4 is 297 mm high, or 841.89 points. Rounding to a whole point gives 842, only 0.11
        // away, and no rounding to the nearest point can exceed the tolerance of 0.5.
        EXPECT_NEAR(sizes[1].height(), 841.89, 0.5);
        EXPECT_NEAR(sizes[2].width(), 841.89, 0.5);
        EXPECT_NEAR(sizes[2].height(), 595.28, 0.5);
    }
}

}  // namespace
