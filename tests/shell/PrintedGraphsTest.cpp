// The sample's food record printed from the main window to a PDF file, as a
// user prints it, and read back with poppler's tools: every graph section
// shows its bars in its own place on the page, and no text of a graph is
// larger than the report's headings.

#include "MainWinSampleFixture.h"

#include "panes/RDIS.h"
#include "platform/Printers.h"
#include "reports/KVGraphChart.h"
#include "reports/PrintDlg.h"
#include "reports/ReportDesigner.h"
#include "support/ModalWindows.h"
#include "support/PeerTools.h"
#include "support/ReportScreenshots.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedPrinters.h"

#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

// A word of a PDF page as pdftotext places it, points from the page's top left.
struct PdfWord {
    int page = 0;
    QRectF box;
    QString text;
};

std::vector<PdfWord> WordsOf(const QString& pdf)
{
    const QString html = TestSupport::RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    std::vector<PdfWord> words;
    int page = 0;
    static const QRegularExpression tag(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        words.push_back({page, QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                      QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                         m.captured(5)});
    }
    return words;
}

// The pixels of a bar's colour (any colour of the graphs' palette but
// black and grey) in a band of the page's picture.
int BarPixels(const QImage& page, double top, double bottom)
{
    int count = 0;
    const int from = std::max(0, static_cast<int>(top));
    const int to = std::min(page.height(), static_cast<int>(bottom));
    for (int y = from; y < to; ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor pixel = page.pixelColor(x, y);
            for (const uint32_t rgb : KVGraphChart::kPalette) {
                const QColor colour = QColor::fromRgb(static_cast<QRgb>(rgb));
                if (colour.saturation() < 60)
                    continue;
                if (std::abs(pixel.red() - colour.red()) <= 4 && std::abs(pixel.green() - colour.green()) <= 4 &&
                    std::abs(pixel.blue() - colour.blue()) <= 4) {
                    ++count;
                    break;
                }
            }
        }
    }
    return count;
}

class PrintedGraphsTest : public MainWinSampleFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ShipReferenceValues());
        MainWinSampleFixture::SetUp();
    }

    ScriptedPrinters printers{QStringList{QStringLiteral("Office")}};
    ScriptedFileDialogs dialogs;
};

TEST_F(PrintedGraphsTest, EveryGraphOfTheFoodRecordPrintsItsBarsAtThePagesSize)
{
    if (!TestSupport::ToolInstalled(QStringLiteral("pdftoppm")) || !TestSupport::ToolInstalled(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "poppler-utils is not installed: the PDF cannot be drawn";
    window->resize(1200, 760);
    window->show();
    Open(window->DB()->docid(QStringLiteral("Day of eating")));
    ASSERT_TRUE(QTest::qWaitFor([this] { return Doc().RDIS()->IsEAR(3); }, 3000)) << "the record's person has reference values";

    const QString pdf = QFileInfo(sample).dir().filePath(QStringLiteral("Day of eating.pdf"));
    dialogs.Answer(pdf);
    TestSupport::WhenShown<PrintDlg>([](PrintDlg& dialog) {
        dialog.Designer()->PrinterName()->setCurrentText(Printers::kPdfPrinter);
        QTest::mouseClick(dialog.OKCmd(), Qt::LeftButton);
    });
    window->Command(QStringLiteral("PrintCmd"))->trigger();
    ASSERT_TRUE(TestSupport::FileBytes(pdf).startsWith("%PDF-")) << "the file the print dialog's printer wrote";
    TestSupport::KeepFile(pdf, QStringLiteral("PrintedGraphs-DayOfEating.pdf"));

    // The pages as pdftoppm draws them, at 72 dots an inch: a pixel a point.
    const QString prefix = pdf + QStringLiteral("-page");
    const QString failed = TestSupport::RunTool(
        QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"), pdf, prefix});
    ASSERT_FALSE(failed.startsWith(QLatin1Char('<'))) << failed.toStdString();
    const QFileInfo info(prefix);
    QList<QImage> pages;
    for (const QString& file :
         QDir(info.path()).entryList({info.fileName() + QStringLiteral("*.png")}, QDir::Files, QDir::Name))
        pages << QImage(info.path() + QLatin1Char('/') + file);
    const std::vector<PdfWord> words = WordsOf(pdf);
    ASSERT_FALSE(words.empty());
    ASSERT_EQ(words.back().page, pages.size());

    // The report's largest heading: its title on the first page.
    double largest = 0;
    for (const PdfWord& word : words)
        if (word.page == 1)
            largest = std::max(largest, word.box.height());

    // Each graph heading and the band below it, to the next heading or the
    // page's foot.
    const char* const headings[] = {"ESTIMATED AVERAGE REQUIREMENT (EAR)", "RECOMMENDED DIETARY INTAKES (RDI)",
                                    "ADEQUATE INTAKE (AI)", "UPPER LEVEL OF INTAKE (UL)",
                                    "RATIO ENERGY FROM PROTEIN, FAT, CARBOHYDRATE AND ALCOHOL",
                                    "RATIO POLY, MONO AND SATURATED FATS"};
    for (const char* heading : headings) {
        SCOPED_TRACE(heading);
        const QStringList parts = QString::fromLatin1(heading).split(QLatin1Char(' '));
        const PdfWord* found = nullptr;
        for (size_t i = 0; i + parts.size() <= words.size() && !found; ++i) {
            bool all = true;
            for (qsizetype k = 0; k < parts.size() && all; ++k)
                all = words[i + static_cast<size_t>(k)].text == parts[k] &&
                      words[i + static_cast<size_t>(k)].page == words[i].page;
            if (all)
                found = &words[i];
        }
        ASSERT_NE(found, nullptr) << "the section is printed";
        const QImage& page = pages[found->page - 1];
        double bottom = page.height();
        for (const PdfWord& word : words)
            if (word.page == found->page && word.box.top() > found->box.bottom() + 200 && word.box.top() < bottom &&
                word.text == word.text.toUpper() && word.box.height() >= found->box.height() - 0.5 &&
                word.text.size() > 3)
                bottom = std::min(bottom, word.box.top());
        const double graphBottom = std::min(bottom, found->box.bottom() + 300);
        EXPECT_GT(BarPixels(page, found->box.bottom(), graphBottom), 200) << "the graph's bars below its heading";
        for (const PdfWord& word : words)
            if (word.page == found->page)
                EXPECT_LE(word.box.height(), largest + 0.5) << '"' << word.text.toStdString() << "\" on page " << word.page;
    }
    EXPECT_EQ(messages.Count(), 0) << messages.Last().text.toStdString();
}

}  // namespace
