// The sample database's apple pie report as the printer or the PDF file
// gets it, read back by poppler's tools: headings in colour where the
// device prints colour, column headings whole, analysis rows with units.

#include "reports/KVPrinter.h"

#include "ApplePieReportFixture.h"

#include "core/Win32API.h"
#include "documents/KalorvaneCC1.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"
#include "platform/Printers.h"
#include "platform/ReportCanvas.h"
#include "reports/PrintDlg.h"
#include "reports/ReportDesigner.h"
#include "support/ModalWindows.h"
#include "support/PeerTools.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPrinters.h"
#include "support/SqliteCli.h"
#include "support/TempSettings.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace ReportPagesTests {

// The colour the report's headings print in on colour output.
const QColor kHeadingColour(255, 155, 155);

Printers::Source ColourAndGreyPrinters()
{
    Printers::Source source =
        Printers::FromQueues({QStringLiteral("Office"), QStringLiteral("Laser")}, {}, {}, QStringLiteral("Office"));
    source.monochrome = {QStringLiteral("Laser")};
    return source;
}

class ReportPagesTest : public TestSupport::ApplePieReportFixture {
protected:
    void SetUp() override { OpenApplePie(QStringLiteral("reportpages")); }
    void TearDown() override
    {
        Printers::SetSpooler({});
        CloseApplePie();
    }

    // Prints the report through its print dialog on the printer chosen there.
    void PrintOn(const QString& printer)
    {
        TestSupport::WhenShown<PrintDlg>([printer](PrintDlg& dialog) {
            dialog.Designer()->PrinterName()->setCurrentText(printer);
            QTest::mouseClick(dialog.OKCmd(), Qt::LeftButton);
        });
        report->PrintDoc(form.get());
    }
    // The report printed to a PDF file through the print dialog.
    QString PrintToPdfFile(const QString& name)
    {
        const QString path = folder + QLatin1Char('/') + name;
        dialogs.Answer(path);
        PrintOn(Printers::kPdfPrinter);
        return path;
    }
    // The pages of a PDF file as pdftoppm draws them.
    QList<QImage> PagesOf(const QString& pdf)
    {
        const QString prefix = pdf + QStringLiteral("-page");
        const QString failed = TestSupport::RunTool(QStringLiteral("pdftoppm"),
                                                    {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"), pdf, prefix});
        EXPECT_FALSE(failed.startsWith(QLatin1Char('<'))) << failed.toStdString();
        QList<QImage> pages;
        const QFileInfo info(prefix);
        for (const QString& file : QDir(info.path()).entryList({info.fileName() + QStringLiteral("*.png")}, QDir::Files, QDir::Name))
            pages << QImage(info.path() + QLatin1Char('/') + file);
        return pages;
    }
    static int PixelsOf(const QList<QImage>& pages, const QColor& colour)
    {
        int count = 0;
        for (const QImage& page : pages) {
            for (int y = 0; y < page.height(); ++y) {
                for (int x = 0; x < page.width(); ++x) {
                    const QColor pixel = page.pixelColor(x, y);
                    count += std::abs(pixel.red() - colour.red()) <= 2 && std::abs(pixel.green() - colour.green()) <= 2 &&
                             std::abs(pixel.blue() - colour.blue()) <= 2;
                }
            }
        }
        return count;
    }
    static bool PopplerInstalled()
    {
        return TestSupport::ToolInstalled(QStringLiteral("pdftoppm")) &&
               TestSupport::ToolInstalled(QStringLiteral("pdftotext"));
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    ScriptedFileDialogs dialogs;
    ScriptedPrinters printers{ColourAndGreyPrinters()};
};

TEST_F(ReportPagesTest, HeadingsArePinkInAPdfFileAndGreyOnAMonochromePrinter)
{
    if (!PopplerInstalled())
        GTEST_SKIP() << "poppler-utils is not installed: the PDF cannot be drawn";
    const QString pdf = PrintToPdfFile(QStringLiteral("Apple pie.pdf"));
    ASSERT_TRUE(TestSupport::FileBytes(pdf).startsWith("%PDF-")) << "the file the print dialog's printer wrote";
    EXPECT_EQ(report->Canvas().ColourMode(), ReportCanvas::ColourOutput);
    const QList<QImage> colourPages = PagesOf(pdf);
    ASSERT_FALSE(colourPages.isEmpty());
    EXPECT_GT(PixelsOf(colourPages, kHeadingColour), 200) << "the headings' colour";

    // A printer that prints grey gets the headings in the text's colour.
    std::vector<Printers::PrintJob> jobs;
    Printers::SetSpooler([&jobs](const Printers::PrintJob& job) {
        jobs.push_back(job);
        return true;
    });
    PrintOn(QStringLiteral("Laser"));
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].device, QStringLiteral("Laser"));
    EXPECT_EQ(report->Canvas().ColourMode(), ReportCanvas::Monochrome);
    const QString printed = folder + QStringLiteral("/Laser.pdf");
    QString error;
    ASSERT_TRUE(report->Canvas().Write(printed, ReportCanvas::Format::Pdf, error)) << error.toStdString();
    const QList<QImage> greyPages = PagesOf(printed);
    ASSERT_FALSE(greyPages.isEmpty());
    EXPECT_EQ(PixelsOf(greyPages, kHeadingColour), 0);
    EXPECT_TRUE(messages.Messages().empty()) << messages.Last().text.toStdString();
}

TEST_F(ReportPagesTest, ContributionsHeadingsBreakBetweenWords)
{
    if (!PopplerInstalled())
        GTEST_SKIP() << "poppler-utils is not installed: the PDF cannot be read";
    const QString pdf = PrintToPdfFile(QStringLiteral("Contributions.pdf"));
    const QString text = TestSupport::RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_FALSE(text.startsWith(QLatin1Char('<'))) << text.toStdString();
    ASSERT_TRUE(text.contains(QStringLiteral("CONTRIBUTIONS BY FOOD"))) << text.toStdString();
    // The words of the contributions tables' headings: the nutrients' short
    // names, or their names where the short name is only the code of it.
    QVector<int32_t> nl;
    report->GetNutrientList(nl, true, true);
    const std::shared_ptr<Nutrients> catalogue = window->GetNutrients();
    QStringList words;
    for (int i = 1; i < nl.size(); ++i)
        if (catalogue->exists2(nl[i]))
            words << catalogue->Item2(nl[i])->DisplayName(catalogue->Item2(nl[i])->ShortName).simplified().split(
                QLatin1Char(' '), Qt::SkipEmptyParts);
    words.removeDuplicates();
    for (const char* whole : {"Carbohydrate", "Magnesium", "Phosphorus"})
        ASSERT_TRUE(words.contains(QLatin1String(whole))) << whole << " among " << words.join(' ').toStdString();
    // No line ends with the first part of a heading's word while another
    // begins with the rest of it.
    const QStringList lines = text.split(QLatin1Char('\n'));
    QSet<QString> lastWords, firstWords;
    for (const QString& line : lines) {
        const QStringList parts = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.isEmpty())
            continue;
        lastWords.insert(parts.last());
        firstWords.insert(parts.first());
    }
    const QStringList tokens = text.simplified().split(QLatin1Char(' '));
    for (const QString& word : words) {
        if (word.size() < 4)
            continue;
        for (int cut = 1; cut < word.size(); ++cut)
            EXPECT_FALSE(lastWords.contains(word.left(cut)) && firstWords.contains(word.mid(cut)))
                << word.toStdString() << " cut as " << word.left(cut).toStdString() << "/" << word.mid(cut).toStdString();
        EXPECT_TRUE(tokens.contains(word)) << word.toStdString() << " whole";
    }
}

// The contributions tables of the sample's apple pie name a nutrient by its
// name where its short name is the catalogue's shorthand (a fatty acid's
// code, a cut word), and by its short name where that is words of the name,
// as the sample's stored catalogue gives them; each column is wide enough
// for its heading's longest word at the headings' font.
TEST_F(ReportPagesTest, ContributionsHeadingsNameEachNutrientByItsDisplayName)
{
    if (!PopplerInstalled())
        GTEST_SKIP() << "poppler-utils is not installed: the PDF cannot be read";
    const struct {
        int32_t id;
        const char* column;  // of the sample's Nutrients table
        const char* longestWord;
    } cases[] = {
        {95, "Name", "linoleic"},               // F18D2N6
        {105, "Name", "docosahexaenoic"},       // F22D6N3 (DHA)
        {101, "Name", "eicosapentaenoic"},      // F20D5N3 (EPA)
        {90, "Name", "oleic"},                  // F18D1
        {3, "ShortName", "Protein"},
        {4, "ShortName", "Fat"},                // its name is "Total fat"
        {21, "ShortName", "Magnesium"},
        {40, "Name", "Vitamin"},                // its short name is "Vit.B12"
        {180, "Name", "Threonine"},             // "Thre"
        {182, "Name", "Aspartic"},              // "Asp"
    };
    const QString pdf = PrintToPdfFile(QStringLiteral("Display names.pdf"));
    const QString text = TestSupport::RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_FALSE(text.startsWith(QLatin1Char('<'))) << text.toStdString();
    const qsizetype contributions = text.indexOf(QStringLiteral("CONTRIBUTIONS BY FOOD"));
    ASSERT_GE(contributions, 0) << text.toStdString();
    const QStringList tokens = text.mid(contributions).simplified().split(QLatin1Char(' '));
    // The sizes the canvas gave the words of the contributions by food (up
    // to the next section's heading, in the headings' colour), the smallest
    // of each, against the column headings' font (a short name such as
    // "Protein" fits any column).
    static const QRegularExpression kHeading(QStringLiteral("^[A-Z][A-Z /()&-]+$"));
    bool inContributions = false;
    QMap<QString, double> wordSizes;
    for (int page = 1; page <= report->Canvas().PageCount(); ++page) {
        for (const ReportCanvas::PlacedText& placed : report->Canvas().PageTexts(page)) {
            if (placed.colour == kHeadingColour && kHeading.match(placed.text).hasMatch()) {
                inContributions = placed.text == QStringLiteral("CONTRIBUTIONS BY FOOD");
                continue;
            }
            if (!inContributions)
                continue;
            for (const QString& word : placed.text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts))
                wordSizes[word] = wordSizes.contains(word) ? std::min(wordSizes[word], placed.font.size) : placed.font.size;
        }
    }
    const double headingSize = wordSizes.value(QStringLiteral("Protein"));
    ASSERT_GT(headingSize, 0);
    for (const auto& c : cases) {
        const QString expected = TestSupport::SqliteCli(
            QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"),
            QStringLiteral("SELECT %1 FROM Nutrients WHERE id = %2").arg(QLatin1String(c.column)).arg(c.id));
        ASSERT_FALSE(expected.isEmpty()) << c.id;
        ASSERT_FALSE(expected.startsWith(QLatin1Char('<'))) << expected.toStdString();
        const QStringList words = expected.simplified().split(QLatin1Char(' '));
        ASSERT_TRUE(words.contains(QLatin1String(c.longestWord))) << expected.toStdString();
        // The heading's words follow one another, a line's break between
        // some of them (names may share their first word).
        qsizetype first = tokens.indexOf(words.first());
        while (first >= 0 && tokens.mid(first, words.size()) != words)
            first = tokens.indexOf(words.first(), first + 1);
        EXPECT_GE(first, 0) << c.id << ": " << expected.toStdString() << " in " << text.mid(contributions).toStdString();
        ASSERT_TRUE(wordSizes.contains(QLatin1String(c.longestWord))) << c.longestWord;
        EXPECT_GE(wordSizes.value(QLatin1String(c.longestWord)), headingSize) << c.longestWord << " at the headings' font";
    }
    EXPECT_TRUE(messages.Messages().empty()) << messages.Last().text.toStdString();
}

TEST_F(ReportPagesTest, EveryAnalysisRowCarriesItsUnit)
{
    report->PreviewDoc(false, true);
    const ReportCanvas& canvas = report->Canvas();
    // The analysis summary's rows, from its heading to the next one: a
    // name with its unit in brackets, and values that end in it.
    static const QRegularExpression kHeading(QStringLiteral("^[A-Z][A-Z /()&-]+$"));
    static const QRegularExpression kNamed(QStringLiteral("\\(\\S+\\)$"));
    bool inSummary = false;
    double nameColumn = -1;
    int rows = 0;
    for (int page = 1; page <= canvas.PageCount(); ++page) {
        const auto texts = canvas.PageTexts(page);
        for (const ReportCanvas::PlacedText& placed : texts) {
            if (kHeading.match(placed.text).hasMatch()) {
                inSummary = placed.text == QStringLiteral("ANALYSIS SUMMARY");
                continue;
            }
            if (!inSummary)
                continue;
            if (nameColumn < 0 && placed.text.startsWith(QStringLiteral("Weight")))
                nameColumn = placed.box.left();
            if (nameColumn < 0 || std::abs(placed.box.left() - nameColumn) > 1 || placed.text == QStringLiteral("Apple pie"))
                continue;
            ++rows;
            EXPECT_TRUE(kNamed.match(placed.text).hasMatch()) << "page " << page << ": " << placed.text.toStdString();
            for (const ReportCanvas::PlacedText& value : texts) {
                if (std::abs(value.box.top() - placed.box.top()) < 1 && value.box.left() > placed.box.right())
                    EXPECT_TRUE(value.text.back().isLetter() || value.text.endsWith(QLatin1Char('%')))
                        << placed.text.toStdString() << ": " << value.text.toStdString();
            }
        }
    }
    EXPECT_GT(rows, 40);
}

}  // namespace ReportPagesTests
