// The document as files: HTML and RTF text escaped, every file written in
// full or not at all, the output file written as the document ends, and an
// RTF file that another program opens as it was meant.

#include "platform/ReportCanvas.h"
#include "platform/DocxDocument.h"
#include "platform/DocxPackage.h"
#include "ReportCanvasSamples.h"
#include "support/FileSizeLimit.h"
#include "support/LibreOffice.h"
#include "support/PeerTools.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Canvas = ReportCanvas;

// Three tests share this content, so a change here must be matched by their expected strings. One
// line carries the characters special to HTML (& < >), the other those special to RTF (backslash
// and braces), and each format is checked against both.
void WriteEscapingDocument(Canvas& canvas)
{
    canvas.SetTitle(QStringLiteral("Escapes"));
    canvas.StartDoc();
    canvas.Paragraph(QStringLiteral("Fish & Chips <new>"));
    canvas.Paragraph(QStringLiteral("a\\b{c}"));
    // The sample helper leaves its table open, so EndTable has to follow before the document ends.
    ReportSamples::DefineAnalysisTable(canvas);
    canvas.EndTable();
    canvas.EndDoc();
}

TEST(ReportCanvasFiles, HtmlAndRtfEscapeTheirText)
{
    Canvas canvas;
    WriteEscapingDocument(canvas);
    const QString html = canvas.Html();
    EXPECT_TRUE(html.contains(QStringLiteral("<p>Fish &amp; Chips &lt;new&gt;</p>"))) << html.toStdString();
    // Backslash and braces mean nothing in HTML, so they must come through unchanged. The RTF
    // checks below are the mirror image: there & < > stay as they are and these three are escaped.
    EXPECT_TRUE(html.contains(QStringLiteral("<p>a\\b{c}</p>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<th style=\"text-align:right\">EAR(%)</th>")));
    const QString rtf = canvas.Rtf();
    // The C++ literal doubles each backslash once more: the text searched for in the file is
    // a\\b\{c\}\par.
    EXPECT_TRUE(rtf.contains(QStringLiteral("a\\\\b\\{c\\}\\par"))) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(QStringLiteral("Fish & Chips <new>\\par")));
    // In RTF \cellx gives the right edge of a cell, not its width, so the numbers add up along the
    // row. Edges 1800, 2800, 4000, 5000 and 6500 put 1000, 1200, 1000 and 1500 between neighbours.
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\cellx1800\\cellx2800\\cellx4000\\cellx5000\\cellx6500")));
}

TEST(ReportCanvasFiles, AFailedWriteKeepsTheOlderFileOfThatName)
{
    Canvas canvas;
    WriteEscapingDocument(canvas);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // All formats use the same path. Each round first truncates the file and writes "older" again,
    // so no round depends on what the one before it left.
    for (const auto format : {Canvas::Format::Html, Canvas::Format::Rtf, Canvas::Format::Pdf}) {
        const QString path = dir.filePath(QStringLiteral("report.out"));
        QFile older(path);
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("older");
        older.close();
        QString error;
        {
            // The inner block confines the limit to the Write call, so the checks after it and the
            // set-up of the next round run without it.
            TestSupport::FileSizeLimit disk(16);
            EXPECT_FALSE(canvas.Write(path, format, error));
        }
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(TestSupport::FileBytes(path), QByteArray("older"));
        // The unchanged bytes alone would not show a half-written file left beside the old one.
        // The listing does, as a second name.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("report.out")});
    }
}

TEST(ReportCanvasFiles, TheOutputFileIsWrittenWhenTheDocumentEnds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Each row pairs a format code with a file name and the bytes the file must begin with. The
    // RTF entry reads {\rtf1 once the C++ escape is resolved.
    const struct {
        int code;
        const char* name;
        QByteArray starts;
    } cases[] = {{Canvas::OutputHtml, "report.htm", "<!DOCTYPE html>"}, {Canvas::OutputRtf, "report.rtf", "{\\rtf1"}};
    for (const auto& c : cases) {
        Canvas canvas;
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        canvas.SetOutputFile(path);
        canvas.SetOutputFormatCode(c.code);
        canvas.StartDoc();
        canvas.Paragraph(QStringLiteral("Weekly menu"));
        // StartDoc and Paragraph must not touch the disk; the file appears only with EndDoc, which
        // also reports whether the write succeeded.
        EXPECT_FALSE(QFile::exists(path)) << c.name;
        EXPECT_TRUE(canvas.EndDoc()) << c.name;
        EXPECT_TRUE(TestSupport::FileBytes(path).startsWith(c.starts)) << c.name;
        EXPECT_TRUE(TestSupport::FileBytes(path).contains("Weekly menu")) << c.name;
    }
    // The folder "missing" is never created, so the write cannot succeed. The failure arrives as a
    // false result and an error text, not as an exception.
    Canvas failing;
    failing.SetOutputFile(dir.filePath(QStringLiteral("missing/report.htm")));
    failing.StartDoc();
    EXPECT_FALSE(failing.EndDoc());
    EXPECT_FALSE(failing.OutputError().isEmpty());
    // An unsupported code is refused at once by the setter with an exception, so it never gets as
    // far as EndDoc.
    EXPECT_THROW(failing.SetOutputFormatCode(2), std::exception);
}

TEST(ReportCanvasFiles, LibreOfficeReadsTheRtfAsItWasTyped)
{
    KV_SKIP_WITHOUT_LIBREOFFICE();
    Canvas canvas;
    WriteEscapingDocument(canvas);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString rtf = dir.filePath(QStringLiteral("escapes.rtf"));
    QString error;
    ASSERT_TRUE(canvas.Write(rtf, Canvas::Format::Rtf, error)) << error.toStdString();
    // The text copy goes to a folder of its own. An empty path means the conversion failed, and
    // then the error text says why.
    const QString converted = TestSupport::ConvertWithLibreOffice(rtf, QStringLiteral("txt"), dir.filePath(QStringLiteral("out")), error);
    ASSERT_FALSE(converted.isEmpty()) << error.toStdString();
    const QString text = QString::fromUtf8(TestSupport::FileBytes(converted));
    for (const char* expected : {"Fish & Chips <new>", "a\\b{c}", "Day 1", "Avg/Day", "EAR", "EAR(%)", "Alerts"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
    // A bold mark that leaked into the text would read as "\b " with a space. The typed a\b{c} has
    // a brace after the b, so it does not trigger this check.
    EXPECT_FALSE(text.contains(QStringLiteral("\\b "))) << text.toStdString();
}

// A text drawn in colour keeps it in every copy: the HTML, the RTF and the
// Word document; black text states no colour.
TEST(ReportCanvasFiles, EveryCopyKeepsTheColourOfARun)
{
    Canvas canvas;
    canvas.StartDoc();
    // Text leaves the paragraph open and the next Paragraph call completes it. The black and the
    // red words therefore share one paragraph, which is why a single <p> is expected with a span
    // around the second part only.
    canvas.Text(QStringLiteral("Contains milk. "));
    canvas.SetTextColour(QColor(255, 0, 0));
    canvas.Paragraph(QStringLiteral("Unknown Allergens."));
    canvas.SetTextColour(Qt::black);
    canvas.Paragraph(QStringLiteral("Black again."));
    canvas.EndDoc();

    const QString html = canvas.Html();
    EXPECT_TRUE(html.contains(QStringLiteral("<p>Contains milk. <span style=\"color:#ff0000\">Unknown Allergens.</span></p>")))
        << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("<p>Black again.</p>")));
    const QString rtf = canvas.Rtf();
    // The colour table starts with an empty entry, index 0, for the default colour. Red is thus
    // index 1, which the \cf1 in the next check refers to.
    EXPECT_TRUE(rtf.contains(QStringLiteral("{\\colortbl;\\red255\\green0\\blue0;}"))) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(QStringLiteral("Contains milk. {\\cf1 Unknown Allergens.}\\par"))) << rtf.toStdString();

    const DocxDocumentPtr document = DocxDocument::New();
    canvas.AppendTo(*document);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("colours.docx"));
    document->SaveAs(path);
    const QString xml = QString::fromUtf8(Docx::Package::Read(path).Part(QStringLiteral("word/document.xml")));
    // The one colour element belongs to the red run. A second one would mean that black text had
    // been given a colour.
    EXPECT_EQ(xml.count(QStringLiteral("<w:color ")), 1) << xml.toStdString();
    // The negative lookahead stops the match at the end of a run, so the colour must stand in the
    // same run as the words and not merely somewhere before them.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("<w:color w:val=\"FF0000\"/>(?:(?!</w:r>).)*Unknown Allergens\\.</w:t>"))
                    .match(xml)
                    .hasMatch())
        << xml.toStdString();
}

TEST(ReportCanvasFiles, AWordDocumentGainsTheParagraphsAndTablesWithTheirBoldAndItalicRuns)
{
    Canvas canvas;
    canvas.StartDoc();
    canvas.SetFontBold(true);
    canvas.Paragraph(QStringLiteral("Apple Pie"));
    canvas.SetFontBold(false);
    canvas.Paragraph(QStringLiteral("Ingredients: flour, butter."));
    ReportSamples::DefineAnalysisTable(canvas);
    canvas.EndTable();
    // The second character ends a row, so the semicolon closing the body below makes one row. The
    // {\i ...} group marks only "grated" as italic; "apple" stays plain.
    canvas.SetTableSeparators(QStringLiteral("|;"));
    canvas.AddTable(QStringLiteral("<3000"), QString(), QStringLiteral("{\\i grated} apple;"));
    canvas.EndDoc();

    // A document that holds a line already: the report follows it.
    const DocxDocumentPtr document = DocxDocument::New();
    document->Range(0, 0).InsertAfter(QStringLiteral("Cover"));
    canvas.AppendTo(*document);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("report.docx"));
    document->SaveAs(path);

    const DocxDocumentPtr read = DocxDocument::Open(path);
    const QString text = read->Content().Text();
    // The document text separates paragraphs with carriage returns. The failure message shows them
    // as bars, since a raw return would garble the console line.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Cover\rApple Pie\rIngredients: flour, butter.\r"))) << QString(text).replace(QLatin1Char(0x0d), QLatin1Char(0x7c)).toStdString();
    EXPECT_EQ(read->TableCount(), 2);
    const qsizetype day = text.indexOf(QStringLiteral("Day 1"));
    // Positions in the flat text stand for the order in the document: the paragraphs, then the
    // first table with its header row, then the second table.
    EXPECT_GT(day, text.indexOf(QStringLiteral("Ingredients")));
    EXPECT_LT(text.indexOf(QStringLiteral("Avg/Day")), day) << "the header row first";
    EXPECT_GT(text.indexOf(QStringLiteral("grated")), text.indexOf(QStringLiteral("174%")));
    // Tables are counted from 1, so this is the analysis table. Its five columns agree with the
    // five cell edges in the RTF test.
    EXPECT_EQ(read->Table(1).RowCount(), 3);
    EXPECT_EQ(read->Table(1).ColumnCount(), 5);
    const QString xml = QString::fromUtf8(Docx::Package::Read(path).Part(QStringLiteral("word/document.xml")));
    // Each run in the font and size it was drawn in (Arial 10: 20 half points).
    const QString font = QStringLiteral("<w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\" w:cs=\"Arial\"/>");
    // This piece runs from the size to the opening of the text. Joined to the font and an optional
    // bold or italic element it forms one unbroken string, so the order of the elements counts and
    // any extra property would break the match.
    const QString size = QStringLiteral("<w:sz w:val=\"20\"/><w:szCs w:val=\"20\"/></w:rPr><w:t xml:space=\"preserve\">");
    for (const QString& run : {font + QStringLiteral("<w:b/>") + size + QStringLiteral("Apple Pie</w:t>"),
                               font + QStringLiteral("<w:b/>") + size + QStringLiteral("Day 1</w:t>"),
                               font + QStringLiteral("<w:i/>") + size + QStringLiteral("grated</w:t>"),
                               font + size + QStringLiteral("Ingredients: flour, butter.</w:t>")})
        EXPECT_TRUE(xml.contains(run)) << run.toStdString() << "\n" << xml.toStdString();
    EXPECT_FALSE(xml.contains(QStringLiteral("\\b"))) << "no rich-text marks left";
}

}  // namespace
