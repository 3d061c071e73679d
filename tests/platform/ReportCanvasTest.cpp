// The report document: its HTML and RTF texts, its pages and its files.

#include "platform/ReportCanvas.h"

#include "platform/Printers.h"
#include "support/ScriptedPrinters.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ReportCanvas, HtmlEscapesTextsAndIndentsRows)
{
    // The canvas is filled without StartDoc: titles, paragraphs and rows added this way can be
    // read as HTML at once.
    ReportCanvas canvas;
    canvas.SetTitle(QStringLiteral("Fish & <Chips>"));
    canvas.AddParagraph(QStringLiteral("\"Hot\" & salty"));
    canvas.AddTableRow({QStringLiteral("Food/Recipe"), QStringLiteral("PROT ")}, 0, true);
    // The indent level applies to the first cell only, where level 2 comes out as a padding of
    // 3em. The cell's own tags are escaped and shown as text.
    canvas.AddTableRow({QStringLiteral("<b>Cod</b>"), QStringLiteral("1.500")}, 2);
    const QString html = canvas.Html();
    EXPECT_TRUE(html.contains(QStringLiteral("<title>Fish &amp; &lt;Chips&gt;</title>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<p>&quot;Hot&quot; &amp; salty</p>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<tr><th>Food/Recipe</th><th>PROT </th></tr>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<tr><td style=\"padding-left:3em\">&lt;b&gt;Cod&lt;/b&gt;</td><td>1.500</td></tr>")));
    // Rows added one after the other share a single table, the heading row included.
    EXPECT_EQ(html.count(QStringLiteral("<table>")), 1);
}

TEST(ReportCanvas, RtfEscapesItsControlCharactersAndWritesOtherLettersAsUnicode)
{
    ReportCanvas canvas;
    canvas.AddTableRow({QStringLiteral("Crème {brûlée} \\ 1"), QStringLiteral("2")}, 1);
    const QString rtf = canvas.Rtf();
    EXPECT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf1")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\li360 Cr\\u232?me \\{br\\u251?l\\u233?e\\} \\\\ 1\\tab 2\\par")))
        << rtf.toStdString();
    EXPECT_TRUE(rtf.trimmed().endsWith(QLatin1Char('}')));
}

TEST(ReportCanvas, ATallPictureRunsOverPages)
{
    ReportCanvas canvas;
    QImage picture(200, 4000, QImage::Format_RGB32);
    picture.fill(Qt::white);
    canvas.AddPicture(picture);
    // The buffer is declared before the writer so that it outlives it: the writer still holds the
    // device when it is destroyed.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // Render returns the number of pages it drew. The picture is twenty times as high as it is
    // wide, so it is carried on from page to page.
    EXPECT_EQ(canvas.Render(writer), 4);
}

// A recorded picture fills its rectangle of the page whatever the
// resolution the page is drawn at: the screen's, a printer's or less.
TEST(ReportCanvas, APictureFillsItsRectangleAtEveryResolution)
{
    QPicture picture;
    {
        // The inner block ends the painter, and with it the recording, before the picture is used.
        QPainter painter(&picture);
        painter.fillRect(QRectF(0, 0, 400, 200), QColor(0, 113, 255));
    }
    ReportCanvas canvas;
    canvas.StartDoc();
    const QRectF rect(1440, 1440, 4320, 2880);
    // The rectangle is 4320 by 2880, a ratio of 3 to 2, while the recording is 2 to 1. Both far
    // edges are reached only if the picture is stretched to fit.
    canvas.SetDrawRect(rect.left(), rect.top(), rect.right(), rect.bottom());
    canvas.DrawPicture(picture);
    canvas.EndDoc();
    for (const double dpi : {72.0, 96.0, 300.0}) {
        const QImage page = canvas.PageImage(1, dpi);
        const auto pixel = [&](double xTwips, double yTwips) {
            // Cutting off the fraction moves a point by less than one pixel. The 50 twips between
            // a probe and the edge are 2.5 pixels even at 72 dots per inch, so each probe stays on
            // its own side.
            return page.pixelColor(static_cast<int>(xTwips * dpi / 1440), static_cast<int>(yTwips * dpi / 1440));
        };
        EXPECT_EQ(pixel(rect.left() + 50, rect.top() + 50), QColor(0, 113, 255)) << dpi;
        EXPECT_EQ(pixel(rect.right() - 50, rect.bottom() - 50), QColor(0, 113, 255)) << dpi << " its far corner";
        EXPECT_EQ(pixel(rect.right() + 50, rect.bottom() + 50), QColor(Qt::white)) << dpi << " beyond it";
    }
}

TEST(ReportCanvas, AFailedWriteLeavesTheFileOfThatName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("kept.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("kept");
    file.close();
    QString error;
    // A null image cannot be written, which gives a sure failure while a file of that name already
    // exists.
    EXPECT_FALSE(ReportCanvas::WritePng(QImage(), path, error));
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("kept"));
    // The directory must hold that one file still, so a failed write may not leave a partly
    // written one beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.png")});
}

// A printer takes no margin that leaves nothing of its paper; a screen page
// takes any.
TEST(ReportCanvas, APrinterRefusesAMarginAsWideAsItsPaper)
{
    ReportCanvas canvas;
    canvas.SetPaperWidth(12240);
    canvas.SetPaperHeight(15840);
    canvas.SetMarginBottom(720);
    canvas.SetMarginLeft(720);
    // The margin equals the paper's height exactly, the smallest value that leaves nothing of the
    // page. A refused call has to keep the earlier 720, as the checks below confirm.
    EXPECT_EQ(TestSupport::ErrorOf([&] { canvas.SetMarginBottom(15840); }), 380);
    EXPECT_EQ(TestSupport::ErrorOf([&] { canvas.SetMarginLeft(12240); }), 380);
    EXPECT_EQ(canvas.MarginBottom(), 720);
    EXPECT_EQ(canvas.MarginLeft(), 720);
    canvas.SetPrinterPage(false);
    // The same canvas now takes a margin larger than its paper height of 15840, because it no
    // longer stands for a printer's page.
    canvas.SetMarginBottom(20000);
    EXPECT_EQ(canvas.MarginBottom(), 20000);
}

// A spooler put in place of the printers receives the finished document.
TEST(ReportCanvas, AFinishedDocumentGoesToTheSpoolerInPlace)
{
    ScriptedPrinters printers({QStringLiteral("Office")});
    std::vector<Printers::PrintJob> jobs;
    // The spooler keeps a reference to the local list of jobs, so it must be taken out again
    // before the list goes away.
    Printers::SetSpooler([&jobs](const Printers::PrintJob& job) {
        jobs.push_back(job);
        return true;
    });
    ReportCanvas canvas;
    canvas.SetTitle(QStringLiteral("Menu"));
    canvas.SetDevice(QStringLiteral("Office"));
    canvas.SetCopies(2);
    canvas.SetCollate(0);
    canvas.StartDoc();
    canvas.Paragraph(QStringLiteral("Soup"));
    // Nothing is written on the second page, yet it counts: the job reports two pages.
    canvas.NewPage();
    canvas.EndDoc();
    EXPECT_TRUE(canvas.PrintDoc());
    // The spooler is removed before the first ASSERT, which would leave the test early and let
    // later tests call into a list that no longer exists.
    Printers::SetSpooler({});
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].device, QStringLiteral("Office"));
    EXPECT_EQ(jobs[0].title, QStringLiteral("Menu"));
    EXPECT_EQ(jobs[0].copies, 2);
    EXPECT_FALSE(jobs[0].collate);
    EXPECT_EQ(jobs[0].pages, 2);
}

}  // namespace
