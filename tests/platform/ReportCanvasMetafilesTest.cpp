// One page as a metafile: Debian's converters (emf2svg-conv, wmf2svg) read
// the EMF and WMF files back, and the PDF of the same document holds the
// same text.

#include "platform/ReportCanvas.h"
#include "ReportCanvasSamples.h"
#include "support/PeerTools.h"
#include "support/ReportScreenshots.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Canvas = ReportCanvas;

// Two pages: a heading, a shaded box, a rule and a picture on the first.
void WriteTwoPages(Canvas& canvas)
{
    canvas.SetTitle(QStringLiteral("Metafile"));
    canvas.StartDoc();
    canvas.Paragraph(QStringLiteral("Nutrition Information"));
    canvas.SetFillColour(QColor(220, 220, 220));
    // Page coordinates are in twips, 1440 to the inch, and these calls place things absolutely.
    // The shapes therefore stay put whatever height the heading above them takes.
    canvas.DrawRectangle(1440, 2200, 5000, 2600);
    canvas.DrawLine(1440, 2700, 5000, 2700);
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(QColor(0, 113, 255));
    // The rectangle is given as left, top, right, bottom: 1440 wide and 720 high, the same
    // two-to-one shape as the 40 by 20 picture.
    canvas.SetDrawRect(1440, 2800, 2880, 3520);
    canvas.DrawPicture(picture);
    // Text goes on from the current position, so it is moved to 80 twips below the picture's
    // bottom edge at 3520.
    canvas.SetCurrentY(3600);
    canvas.Paragraph(QStringLiteral("Servings per package"));
    canvas.NewPage();
    canvas.Paragraph(QStringLiteral("Ingredients statement"));
    canvas.EndDoc();
}

// One row of the parameter list. The emf flag picks both the writer and the order of the tool's
// arguments, and name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
struct Converter {
    const char* name;
    bool emf;
    const char* tool;
};

class ReportCanvasMetafiles : public ::testing::TestWithParam<Converter>
{
};

// Page 1 of a two-page document, converted to SVG by Debian's tool, holds
// page 1's text and not page 2's.
TEST_P(ReportCanvasMetafiles, PageOneHoldsItsTextAsAnotherProgramReadsIt)
{
    const Converter& c = GetParam();
    const QString tool = QString::fromLatin1(c.tool);
    if (!TestSupport::ToolInstalled(tool))
        GTEST_SKIP() << c.tool << " is not installed: the metafile cannot be read back";
    Canvas canvas;
    WriteTwoPages(canvas);
    ASSERT_EQ(canvas.PageCount(), 2);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(c.emf ? QStringLiteral("page.emf") : QStringLiteral("page.wmf"));
    QString error;
    ASSERT_TRUE(c.emf ? canvas.WriteEmf(1, file, error) : canvas.WriteWmf(1, file, error)) << error.toStdString();
    const QString svg = dir.filePath(QStringLiteral("page.svg"));
    // emf2svg-conv takes its input after -i, while wmf2svg takes it as the last argument.
    const QStringList arguments = c.emf ? QStringList{QStringLiteral("-i"), file, QStringLiteral("-o"), svg}
                                        : QStringList{QStringLiteral("-o"), svg, file};
    const QString output = TestSupport::RunTool(tool, arguments);
    // Output that begins with '<' counts as a failed run. The converted page itself is read from
    // the SVG file, not from this output.
    EXPECT_FALSE(output.startsWith(QLatin1Char('<'))) << output.toStdString();
    const QString text = QString::fromUtf8(TestSupport::FileBytes(svg));
    EXPECT_TRUE(text.contains(QStringLiteral("Nutrition Information"))) << text.left(3000).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Servings per package")));
    EXPECT_FALSE(text.contains(QStringLiteral("Ingredients statement")));
}

INSTANTIATE_TEST_SUITE_P(Converters, ReportCanvasMetafiles,
                         ::testing::Values(Converter{"Emf", true, "emf2svg-conv"}, Converter{"Wmf", false, "wmf2svg"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReportCanvasMetafilePages, ThePdfOfTheDocumentHoldsTheSameTextAndAMissingPageWritesNothing)
{
    Canvas canvas;
    WriteTwoPages(canvas);
    TestSupport::SaveReport(canvas, QStringLiteral("ReportCanvasMetafiles"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString error;
    // Pages count from 1, so in a document of two pages 3 and 0 are the nearest numbers outside
    // the range at either end.
    EXPECT_FALSE(canvas.WriteEmf(3, dir.filePath(QStringLiteral("none.emf")), error));
    EXPECT_FALSE(canvas.WriteWmf(0, dir.filePath(QStringLiteral("none.wmf")), error));
    // This has to come before the PDF is written, which goes into the same directory.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    // The skip stands here and not at the top so that the checks on missing pages run without
    // pdftotext too.
    if (!TestSupport::ToolInstalled(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the PDF's text cannot be read back";
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    ASSERT_TRUE(canvas.Write(pdf, Canvas::Format::Pdf, error));
    // Both -f 1 and -l 1 limit the reading to page 1, and the closing dash sends the text to
    // standard output, where RunTool picks it up.
    const QString text = TestSupport::RunTool(
        QStringLiteral("pdftotext"),
        {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Nutrition Information"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Servings per package")));
    EXPECT_FALSE(text.contains(QStringLiteral("Ingredients statement")));
}

}  // namespace
