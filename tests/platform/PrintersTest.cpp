// The printer layer: which printers a machine offers, the program's own
// "PDF file" printer, the program's default printer, paper and bin codes,
// and the report canvas printing through the layer's dialogs.

#include "platform/Printers.h"

#include "core/KvError.h"
#include "core/Win32API.h"
#include "platform/PageSetupDialog.h"
#include "platform/ReportCanvas.h"
#include "support/ModalWindows.h"
#include "support/PeerTools.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPrinters.h"

#include <QDoubleSpinBox>
#include <QFile>
#include <QTest>
#include <QPageSize>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A document of three pages, each reading "Page n".
void WriteThreePages(ReportCanvas& canvas)
{
    canvas.StartDoc();
    for (int page = 1; page <= 3; ++page) {
        // StartDoc already gives the first page, so only pages 2 and 3 need a NewPage; one more
        // call would make four pages.
        if (page > 1)
            canvas.NewPage();
        canvas.Paragraph(QStringLiteral("Page %1").arg(page));
    }
    canvas.EndDoc();
    // A fatal failure here only leaves this helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_EQ(canvas.PageCount(), 3);
}

// The dialog hooks and the default printer are static state that outlives a test. Empty hooks
// bring back the real dialogs, and an empty name takes back the program's own default, which would
// otherwise decide the device of canvases in later tests.
class PrintersTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        Printers::SetPrintDialog({});
        Printers::SetPageSetupDialog({});
        Printers::SetDefaultPrinter(QString());
    }
};

TEST_F(PrintersTest, AMachineWithoutACupsPrinterListsThePdfPrinterAlone)
{
    ScriptedPrinters machine;
    EXPECT_EQ(Printers::Names(), QStringList{Printers::kPdfPrinter});
    EXPECT_EQ(Printers::kPdfPrinter, QStringLiteral("PDF file"));
    EXPECT_TRUE(Printers::PrinterInstalled());
    EXPECT_EQ(Printers::DefaultPrinter(), Printers::kPdfPrinter);
    ReportCanvas canvas;
    EXPECT_EQ(canvas.Device(), Printers::kPdfPrinter);
}

TEST_F(PrintersTest, AnEmptyListMeansNoPrinter)
{
    // An empty Source lacks even the PDF printer, unlike the machine scripted without arguments,
    // so this is the one way here to have no printer at all.
    ScriptedPrinters machine(Printers::Source{});
    EXPECT_FALSE(Printers::PrinterInstalled());
    EXPECT_EQ(Printers::DefaultPrinter(), QString());
    ScriptedMessages messages;
    ReportCanvas canvas;
    // With nothing to set up, the canvas reports the lack in a message instead of opening the
    // dialog.
    canvas.PageSetup();
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("No printer is installed."));
}

TEST_F(PrintersTest, PrintingToThePdfPrinterWritesTheFileNamedInTheFileDialog)
{
    ScriptedPrinters machine;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Weekly menu.pdf"));
    ReportCanvas canvas;
    canvas.SetTitle(QStringLiteral("Weekly menu"));
    canvas.StartDoc();
    canvas.Paragraph(QStringLiteral("Monday"));
    canvas.EndDoc();

    ScriptedFileDialogs dialogs;
    dialogs.Cancel();
    // A cancelled file dialog makes PrintDoc return false and leaves no file behind. The canvas
    // keeps its document, so the same one can be printed again below.
    EXPECT_FALSE(canvas.PrintDoc());
    EXPECT_FALSE(QFile::exists(path));
    dialogs.Answer(path);
    EXPECT_TRUE(canvas.PrintDoc());
    // One file dialog for each PrintDoc, the cancelled one included.
    ASSERT_EQ(dialogs.Count(), 2);
    EXPECT_EQ(dialogs.Last().kind, FileDialogRequest::Kind::SaveFile);
    // The name offered is the document's title with .pdf added.
    EXPECT_EQ(dialogs.Last().fileName, QStringLiteral("Weekly menu.pdf"));
    EXPECT_TRUE(TestSupport::FileBytes(path).startsWith("%PDF-"));

    // Through the print dialog, confirmed on the PDF printer.
    int shown = 0;
    // The hook stands in for the print dialog: it gets the printer the dialog would have edited,
    // and its return value says whether the user confirmed.
    Printers::SetPrintDialog([&](QPrinter& printer, QWidget*) {
        ++shown;
        EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
        return true;
    });
    const QString second = dir.filePath(QStringLiteral("second.pdf"));
    dialogs.Answer(second);
    // Print goes through the print dialog first and then asks for the file, whereas PrintDoc above
    // went straight to the file dialog.
    EXPECT_TRUE(canvas.Print());
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(TestSupport::FileBytes(second).startsWith("%PDF-"));
}

TEST_F(PrintersTest, TheDefaultPrinterIsTheProgramsOwnSetting)
{
    ScriptedPrinters machine({QStringLiteral("Office"), QStringLiteral("Lab")}, QStringLiteral("Office"));
    EXPECT_EQ(Printers::DefaultPrinter(), QStringLiteral("Office"));
    // The name is stored as given, in lower case, but matched against the list without regard to
    // case, so DefaultPrinter answers with the listed spelling. The system's own default stays
    // Office throughout.
    Printers::SetDefaultPrinter(QStringLiteral("lab"));
    EXPECT_EQ(Printers::DefaultPrinter(), QStringLiteral("Lab"));
    EXPECT_EQ(Printers::SystemDefault(), QStringLiteral("Office"));
    EXPECT_EQ(Win32API::GetSetting(QStringLiteral("Printing"), QStringLiteral("DefaultPrinter"), QString()),
              QStringLiteral("lab"));
    ReportCanvas canvas;
    EXPECT_EQ(canvas.Device(), QStringLiteral("Lab"));
    // A default that is gone gives way to the system's.
    Printers::SetDefaultPrinter(QStringLiteral("Gone"));
    EXPECT_EQ(Printers::DefaultPrinter(), QStringLiteral("Office"));
}

TEST_F(PrintersTest, ADeviceIsOneOfThePrintersOrTheScreen)
{
    ScriptedPrinters machine({QStringLiteral("Office")});
    ReportCanvas canvas;
    // Device names also match in any case and are kept in their listed spelling, for printers and
    // for the display alike.
    canvas.SetDevice(QStringLiteral("office"));
    EXPECT_EQ(canvas.Device(), QStringLiteral("Office"));
    canvas.SetDevice(QStringLiteral("display"));
    EXPECT_EQ(canvas.Device(), ReportCanvas::kDisplayDevice);
    // A plain try block, since the error's number is checked and not just its type.
    try {
        canvas.SetDevice(QStringLiteral("Nowhere"));
        ADD_FAILURE() << "an unknown printer was taken";
    } catch (const KvError& error) {
        EXPECT_EQ(error.Number(), 380);
    }
    // The refused name must leave the device chosen before it in place.
    EXPECT_EQ(canvas.Device(), ReportCanvas::kDisplayDevice);
}

TEST_F(PrintersTest, TheColourModeFollowsTheDeviceUntilOneIsSet)
{
    Printers::Source source = Printers::FromQueues({QStringLiteral("Colour"), QStringLiteral("Laser")}, {}, {},
                                                   QStringLiteral("Laser"));
    // Only Laser is marked as monochrome. As it is also the system's default, a canvas with no
    // device chosen starts out grey.
    source.monochrome = {QStringLiteral("Laser")};
    ScriptedPrinters machine(source);
    const struct {
        const char* device;  // nullptr: the default printer
        int mode;
    } cases[] = {
        {nullptr, ReportCanvas::Monochrome},  // the system's default prints grey
        {"Display", ReportCanvas::ColourOutput},
        {"PDF file", ReportCanvas::ColourOutput},
        {"colour", ReportCanvas::ColourOutput},
        {"laser", ReportCanvas::Monochrome},
    };
    for (const auto& c : cases) {
        // A fresh canvas for each case, so that no mode or device carries over from the one
        // before.
        ReportCanvas canvas;
        if (c.device)
            canvas.SetDevice(QLatin1String(c.device));
        EXPECT_EQ(canvas.ColourMode(), c.mode) << (c.device ? c.device : "the default");
    }
    // A mode set holds until another device is chosen.
    ReportCanvas canvas;
    canvas.SetDevice(QStringLiteral("Colour"));
    canvas.SetColourMode(ReportCanvas::Monochrome);
    EXPECT_EQ(canvas.ColourMode(), ReportCanvas::Monochrome);
    // Choosing the same device again also counts as choosing one: the mode set by hand is dropped
    // and Colour's own returns.
    canvas.SetDevice(QStringLiteral("Colour"));
    EXPECT_EQ(canvas.ColourMode(), ReportCanvas::ColourOutput);

    // The print dialog hands the printer its mode and takes back the one
    // chosen there.
    for (const QPrinter::ColorMode asked : {QPrinter::Color, QPrinter::GrayScale}) {
        ReportCanvas shown;
        shown.SetDevice(QStringLiteral("PDF file"));
        Printers::SetPrintDialog([asked](QPrinter& printer, QWidget*) {
            EXPECT_EQ(printer.colorMode(), QPrinter::Color) << "the PDF file's mode";
            printer.setColorMode(asked);
            return true;
        });
        ASSERT_TRUE(shown.ShowPrinterDialog(ReportCanvas::PrintDialog));
        EXPECT_EQ(shown.ColourMode(), asked == QPrinter::Color ? ReportCanvas::ColourOutput : ReportCanvas::Monochrome);
    }
}

TEST_F(PrintersTest, PaperCodesAreTheStoredSettingsCodes)
{
    const struct {
        int code;
        QPageSize::PageSizeId id;
    } cases[] = {{1, QPageSize::Letter}, {5, QPageSize::Legal}, {8, QPageSize::A3}, {9, QPageSize::A4},
                 {11, QPageSize::A5},    {7, QPageSize::ExecutiveStandard}};
    // Each row is checked in both directions, so a code and its page size must form a one-to-one
    // pair.
    for (const auto& c : cases) {
        EXPECT_EQ(Printers::PageSizeOfPaper(c.code).id(), c.id) << c.code;
        EXPECT_EQ(Printers::PaperOfPageSize(QPageSize(c.id)), c.code) << c.code;
    }
    // Unknown codes yield an invalid page size rather than some fallback paper, and this lets
    // SetPaperSize refuse them below.
    EXPECT_FALSE(Printers::PageSizeOfPaper(0).isValid());
    EXPECT_FALSE(Printers::PageSizeOfPaper(9999).isValid());

    ReportCanvas canvas;
    canvas.SetPaperSize(1);
    // Letter is 8.5 by 11 inches; at 1440 twips to the inch that is 12240 by 15840. Landscape
    // swaps the two sides.
    EXPECT_DOUBLE_EQ(canvas.PageWidth(), 12240);
    EXPECT_DOUBLE_EQ(canvas.PageHeight(), 15840);
    canvas.SetPageOrientation(ReportCanvas::Landscape);
    EXPECT_DOUBLE_EQ(canvas.PageWidth(), 15840);
    EXPECT_THROW(canvas.SetPaperSize(9999), KvError);
    // The refused code must not replace the paper already set.
    EXPECT_EQ(canvas.PaperSize(), 1);
}

TEST_F(PrintersTest, BinCodesMapToPaperSources)
{
    const struct {
        int bin;
        QPrinter::PaperSource source;
    } cases[] = {{1, QPrinter::Upper}, {2, QPrinter::Lower}, {4, QPrinter::Manual}, {7, QPrinter::Auto},
                 {14, QPrinter::Cassette}, {15, QPrinter::FormSource}};
    for (const auto& c : cases) {
        EXPECT_EQ(Printers::PaperSourceOfBin(c.bin), static_cast<int>(c.source)) << c.bin;
        EXPECT_EQ(Printers::BinOfPaperSource(c.source), c.bin) << c.bin;
    }
    // Qt's Upper source has the value 0, so zero could not mark an unknown bin; -1 does.
    EXPECT_EQ(Printers::PaperSourceOfBin(12), -1);
    ReportCanvas canvas;
    EXPECT_THROW(canvas.SetPaperBin(12), KvError);
    canvas.SetPaperBin(4);
    EXPECT_EQ(canvas.PaperBin(), 4);
}

TEST_F(PrintersTest, ConfirmedDialogsGiveTheCanvasTheirPrinterCopiesAndPage)
{
    ScriptedPrinters machine({QStringLiteral("Office"), QStringLiteral("Lab")}, QStringLiteral("Office"));
    ReportCanvas canvas;
    canvas.SetCopies(2);
    Printers::SetPrintDialog([](QPrinter& printer, QWidget*) {
        // The printer must arrive with the canvas's own settings, here 2 copies and collated,
        // before the dialog changes them.
        EXPECT_EQ(printer.copyCount(), 2);
        EXPECT_TRUE(printer.collateCopies());
        printer.setCopyCount(3);
        printer.setCollateCopies(false);
        return true;
    });
    EXPECT_TRUE(canvas.ShowPrinterDialog(ReportCanvas::PrintDialog));
    EXPECT_EQ(canvas.Copies(), 3);
    // Collate is a number, and 0 says that the copies are not collated.
    EXPECT_EQ(canvas.Collate(), 0);

    Printers::SetPageSetupDialog([](QPrinter& printer, QWidget*) {
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                          QMarginsF(36, 36, 36, 36), QPageLayout::Point));
        return true;
    });
    canvas.PageSetup();
    // Letter comes back as its stored code 1.
    EXPECT_EQ(canvas.PaperSize(), 1);
    EXPECT_EQ(canvas.PageOrientation(), ReportCanvas::Landscape);
    EXPECT_DOUBLE_EQ(canvas.PageWidth(), 15840);
    // 36 points are half an inch, or 720 twips.
    EXPECT_DOUBLE_EQ(canvas.MarginLeft(), 720);

    // The hook changes the printer and then cancels. A canvas that read the printer regardless of
    // the answer would end up with A4, code 9, instead of 1.
    Printers::SetPageSetupDialog([](QPrinter& printer, QWidget*) {
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        return false;
    });
    canvas.PageSetup();
    EXPECT_EQ(canvas.PaperSize(), 1) << "a cancelled dialog changes nothing";
}

// A document of three pages: the print dialog offers its pages, and a range
// chosen there is what the printer receives; the printer's properties offer
// no range, which belongs to the print itself.
TEST_F(PrintersTest, ThePrintDialogOffersTheDocumentsPagesAndPrintsTheRangeChosen)
{
    ScriptedPrinters machine({QStringLiteral("Office")}, QStringLiteral("Office"));
    ReportCanvas canvas;
    ASSERT_NO_FATAL_FAILURE(WriteThreePages(canvas));
    struct Offer {
        bool range;
        int maxPage;
    };
    for (const auto& [kind, offer] : {std::pair{int(ReportCanvas::PrintDialog), Offer{true, 3}},
                                      std::pair{int(ReportCanvas::PrinterSetupDialog), Offer{false, 0}}}) {
        SCOPED_TRACE(kind);
        bool shown = false;
        // No print dialog hook is set yet, so the real QPrintDialog opens. The callback has to be
        // registered before the call that shows it, and must close the dialog itself, or that call
        // would not return. The offer is copied by an init-capture because C++17 lambdas cannot
        // capture a structured binding directly.
        TestSupport::WhenShown<QPrintDialog>([&, offer = offer](QPrintDialog& dialog) {
            shown = true;
            EXPECT_EQ(dialog.testOption(QAbstractPrintDialog::PrintPageRange), offer.range);
            if (offer.range) {
                EXPECT_EQ(dialog.minPage(), 1);
                EXPECT_EQ(dialog.maxPage(), offer.maxPage);
            }
            dialog.reject();
        });
        EXPECT_FALSE(canvas.ShowPrinterDialog(kind));
        // Without this check a dialog that never appeared would pass, as the expectations inside
        // the callback would simply not run.
        EXPECT_TRUE(shown);
    }

    std::vector<Printers::PrintJob> jobs;
    // The spooler receives the finished job in place of a real queue; returning true reports it as
    // accepted.
    Printers::SetSpooler([&jobs](const Printers::PrintJob& job) {
        jobs.push_back(job);
        return true;
    });
    Printers::SetPrintDialog([](QPrinter& printer, QWidget*) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 3);
        return true;
    });
    ASSERT_TRUE(canvas.ShowPrinterDialog(ReportCanvas::PrintDialog));
    // The range is read back from the confirmed printer and kept on the canvas, where the later
    // PrintDoc finds it.
    EXPECT_EQ(canvas.FromPage(), 2);
    EXPECT_EQ(canvas.ToPage(), 3);
    ASSERT_TRUE(canvas.PrintDoc());
    ASSERT_EQ(jobs.size(), 1u);
    // Both ends of the range count: 3 - 2 + 1 = 2.
    EXPECT_EQ(jobs[0].pages, 2) << "pages 2 and 3";
    // The spooler refers to the local jobs and TearDown does not reset it, so it is cleared here
    // while jobs still exists.
    Printers::SetSpooler({});
}

}  // namespace

namespace {

// Types a margin into the page set-up's box as a user does: the whole text
// selected and replaced.
void TypeMargin(PageSetupDialog& dialog, const char* box, const QString& text)
{
    // The box is found by its object name, so renaming it in the dialog breaks these tests.
    auto* spin = dialog.findChild<QDoubleSpinBox*>(QLatin1String(box));
    ASSERT_NE(spin, nullptr) << box;
    spin->setFocus();
    // Without the selection the typed digits would be inserted into the old value instead of
    // replacing it.
    spin->selectAll();
    QTest::keyClicks(spin, text);
}

QString MarginShown(PageSetupDialog& dialog, const char* box)
{
    auto* spin = dialog.findChild<QDoubleSpinBox*>(QLatin1String(box));
    // A missing box gives an empty string, which then fails the caller's comparison with the
    // expected margin.
    return spin ? spin->text() : QString();
}

}  // namespace

// Margins in millimetres go through the layout's points: each OK moved them
// by the rounding to whole points (15.0 came back 15.2, 20 came back 20.1).
TEST_F(PrintersTest, ThePageSetupKeepsTheMarginsTyped)
{
    ScriptedPrinters machine;
    ReportCanvas canvas;
    // The callback is set before PageSetup, which shows the dialog and waits for it. Return
    // confirms the dialog, so the typed values are applied.
    TestSupport::WhenShown<PageSetupDialog>([](PageSetupDialog& dialog) {
        TypeMargin(dialog, "MarginLeft", QStringLiteral("15.0"));
        TypeMargin(dialog, "MarginTop", QStringLiteral("20.0"));
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    canvas.PageSetup();
    // Two rounds, each confirmed without typing, since a rounding error could show only after
    // another OK or grow with each one.
    for (int reopen = 0; reopen < 2; ++reopen) {
        QString left, top;
        TestSupport::WhenShown<PageSetupDialog>([&](PageSetupDialog& dialog) {
            left = MarginShown(dialog, "MarginLeft");
            top = MarginShown(dialog, "MarginTop");
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        canvas.PageSetup();
        EXPECT_EQ(left, QStringLiteral("15.0")) << "after OK " << reopen + 1 << " time(s)";
        EXPECT_EQ(top, QStringLiteral("20.0")) << "after OK " << reopen + 1 << " time(s)";
    }
    // 15 mm are about 850.39 twips. Rounded to whole points they would be 43 points, or 860 twips,
    // far outside the tolerance.
    EXPECT_NEAR(canvas.MarginLeft(), 15.0 / 25.4 * 1440, 0.01);
}

namespace {

// Reads the page count from pdfinfo's "Pages:" line, skipping the label's 6 characters and the
// padding after it. The -1 for output without such a line cannot be mistaken for a real count.
int PdfPages(const QString& path)
{
    const QString info = TestSupport::RunTool(QStringLiteral("pdfinfo"), {path});
    for (const QString& line : info.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

}  // namespace

// The printer's properties say 2 copies to a PDF file: the print writes that
// file, twice the document's pages, without asking for a file again. The
// copies were dropped and the file box ignored.
TEST_F(PrintersTest, ThePropertiesCopiesAndFileAreWhatThePdfPrinterPrints)
{
    if (!TestSupport::ToolInstalled(QStringLiteral("pdfinfo")))
        GTEST_SKIP() << "pdfinfo is not installed";
    ScriptedPrinters machine;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Two copies.pdf"));
    ReportCanvas canvas;
    ASSERT_NO_FATAL_FAILURE(WriteThreePages(canvas));

    // The path is captured by value, as the hook stays set until TearDown, after the test's locals
    // are gone.
    Printers::SetPrintDialog([path](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setCopyCount(2);
        printer.setCollateCopies(true);
        return true;
    });
    // The properties dialog only records the choices; nothing is printed until PrintDoc.
    ASSERT_TRUE(canvas.ShowPrinterDialog(ReportCanvas::PrinterSetupDialog));
    // No answer is scripted: a count of 0 afterwards shows that no file dialog was asked for.
    ScriptedFileDialogs dialogs;
    EXPECT_TRUE(canvas.PrintDoc());
    EXPECT_EQ(dialogs.Count(), 0) << "the file the properties named is not asked for again";
    // Three pages in two copies make six in the one file.
    EXPECT_EQ(PdfPages(path), 6);
    const QString text = TestSupport::RunTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    EXPECT_EQ(text.count(QStringLiteral("Page 1")), 2);
    // Collated copies run 1 2 3 1 2 3, so the first Page 3 comes before the last Page 1. In the
    // order 1 1 2 2 3 3 it would come after it.
    EXPECT_LT(text.indexOf(QStringLiteral("Page 3")), text.lastIndexOf(QStringLiteral("Page 1"))) << "collated";
}
