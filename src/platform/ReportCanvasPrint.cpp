// Printing the retained pages and the printer dialogs.

#include "platform/ReportCanvas.h"

#include "core/FileDialogService.h"
#include "core/GlobalX.h"
#include "platform/Printers.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace {

// A file name from the document's title: what a file system takes.
QString PdfNameOf(const QString& title)
{
    QString name = title.trimmed();
    static const QString kUnsafe = QStringLiteral("\\/:*?\"<>|");
    for (QChar& c : name) {
        if (kUnsafe.contains(c) || c.unicode() < 0x20)
            c = QLatin1Char('_');
    }
    return (name.isEmpty() ? QStringLiteral("Report") : name) + QStringLiteral(".pdf");
}

// The first page of the range the printer was given; 0 for the whole document.
int RangeStart(const QPrinter& printer)
{
    return printer.printRange() == QPrinter::PageRange ? printer.fromPage() : 0;
}

}  // namespace

void ReportCanvas::ApplyToPrinter(QPrinter& printer) const
{
    QString device = Device();
    if (device == kDisplayDevice)
        device = Printers::DefaultPrinter();
    if (device == Printers::kPdfPrinter || device.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(mPrintFile);
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(device);
    }
    printer.setDocName(mTitle);
    printer.setCopyCount(mCopies);
    printer.setCollateCopies(mCollate);
    printer.setColorMode(ColourMode() == ColourOutput ? QPrinter::Color : QPrinter::GrayScale);
    printer.setPageLayout(PageLayout());
    if (mFromPage > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(mFromPage, mToPage);
    }
    const int source = Printers::PaperSourceOfBin(mPaperBin);
    if (source >= 0)
        printer.setPaperSource(static_cast<QPrinter::PaperSource>(source));
}

void ReportCanvas::TakeFromPrinter(const QPrinter& printer, bool withPaper)
{
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        mDevice = Printers::kPdfPrinter;
        // The file the dialog names is where the next print goes.
        mPrintFile = printer.outputFileName();
    } else {
        const QString listed = Printers::Find(printer.printerName());
        if (!listed.isEmpty())
            mDevice = listed;
    }
    mCopies = std::max(1, printer.copyCount());
    mCollate = printer.collateCopies();
    const bool range = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    mFromPage = range ? printer.fromPage() : 0;
    mToPage = range ? std::max(printer.fromPage(), printer.toPage()) : 0;
    // Colour when the dialog asked for it and the printer chosen there
    // prints it: a dialog may keep the colour choice of the printer shown
    // first.
    const bool colour = printer.colorMode() == QPrinter::Color && Printers::PrintsInColour(Device());
    mColourMode = colour ? ColourOutput : Monochrome;
    if (!withPaper)
        return;
    SetPageLayout(printer.pageLayout());
    const int bin = Printers::BinOfPaperSource(printer.paperSource());
    if (bin > 0)
        mPaperBin = bin;
}

bool ReportCanvas::PrintOn(QPrinter& printer) const
{
    if (mPages.empty())
        return false;
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        const QString path = printer.outputFileName();
        if (path.isEmpty())
            return PrintToPdfFile(nullptr);
        return WritePrintedPdf(path, PrintOrder(std::max(1, printer.copyCount()), printer.collateCopies(),
                                                RangeStart(printer), printer.toPage()));
    }
    // A printer that cannot make copies itself is sent each one.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    const bool collate = printer.collateCopies();
    if (!printer.supportsMultipleCopies())
        printer.setCopyCount(1);
    const std::vector<int> order = PrintOrder(copies, collate, RangeStart(printer), printer.toPage());
    printer.setFullPage(true);
    printer.setPageLayout(QtLayoutOfPage(mPages[order.front() - 1].size));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (size_t i = 0; i < order.size(); ++i) {
        const QSizeF size = mPages[order[i] - 1].size;
        if (i > 0) {
            printer.setPageLayout(QtLayoutOfPage(size));
            printer.newPage();
        }
        const QRectF target(0, 0, size.width() * printer.logicalDpiX() / kTwipsPerInch,
                            size.height() * printer.logicalDpiY() / kTwipsPerInch);
        PaintPage(painter, order[i], target);
    }
    return painter.end();
}

int ReportCanvas::PagesToPrint() const
{
    if (mFromPage <= 0)
        return PageCount();
    const int first = std::min(mFromPage, PageCount());
    return std::clamp(mToPage, first, PageCount()) - first + 1;
}

// The pages a print sends, in order: the whole document unless a range,
// each page copies times in a row, or the document copies times over when
// collated.
std::vector<int> ReportCanvas::PrintOrder(int copies, bool collate, int fromPage, int toPage) const
{
    int first = 1;
    int last = PageCount();
    if (fromPage > 0) {
        first = std::min(fromPage, PageCount());
        last = std::clamp(toPage, first, PageCount());
    }
    std::vector<int> order;
    for (int copy = 0; copy < (collate ? copies : 1); ++copy) {
        for (int page = first; page <= last; ++page) {
            for (int each = 0; each < (collate ? 1 : copies); ++each)
                order.push_back(page);
        }
    }
    return order;
}

bool ReportCanvas::WritePrintedPdf(const QString& path, const std::vector<int>& order) const
{
    QString error;
    if (WritePdfPages(path, order, error))
        return true;
    GlobalX::ShowErrorWithDetail(QStringLiteral("The PDF file could not be written."), QString(), error);
    return false;
}

// The program's own PDF printer prints to the file the printer's properties
// name, else to the file the user chooses now, with the copies and the
// range asked for.
bool ReportCanvas::PrintToPdfFile(QWidget*) const
{
    QString path = mPrintFile;
    if (path.isEmpty())
        path = FileDialogService::SaveFile(QStringLiteral("Print to PDF File"), QStringLiteral("PDF file (*.pdf)|*.pdf"),
                                           QString(), PdfNameOf(mTitle), QStringLiteral("pdf"));
    if (path.isEmpty())
        return false;
    return WritePrintedPdf(path, PrintOrder(mCopies, mCollate, mFromPage, mToPage));
}

bool ReportCanvas::PrintDoc(QWidget* parent)
{
    if (mPages.empty())
        return false;
    QString device = Device();
    if (device == kDisplayDevice)
        device = Printers::DefaultPrinter();
    if (Printers::HasSpooler())
        return Printers::Spool({device, mTitle, mCopies, mCollate, PagesToPrint()});
    if (device == Printers::kPdfPrinter || device.isEmpty())
        return PrintToPdfFile(parent);
    QPrinter printer(QPrinter::HighResolution);
    ApplyToPrinter(printer);
    return PrintOn(printer);
}

bool ReportCanvas::ShowPrinterDialog(int kind, QWidget* parent)
{
    if (kind == PageSetupDialog)
        return ShowPageSetup(parent);
    QPrinter printer(QPrinter::HighResolution);
    ApplyToPrinter(printer);
    // The printer's properties choose no pages: their range belongs to the
    // print dialog of a document laid out in pages.
    const bool confirmed = Printers::ShowPrintDialog(printer, parent, kind == PrintDialog ? PageCount() : 0);
    if (confirmed)
        TakeFromPrinter(printer, kind != PrintDialog);
    return confirmed;
}

// The page set-up edits the layout alone, on a printer of the program's own
// PDF format, which takes any layout: a queue refuses one outside its own
// limits and would open the dialog on its default paper instead of the
// paper in use. The papers offered are the device's.
bool ReportCanvas::ShowPageSetup(QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageLayout(PageLayout());
    QString device = Device();
    if (device == kDisplayDevice)
        device = Printers::DefaultPrinter();
    if (!Printers::ShowPageSetupDialog(printer, parent, device))
        return false;
    SetPageLayout(printer.pageLayout());
    return true;
}

bool ReportCanvas::Print(QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    ApplyToPrinter(printer);
    if (!Printers::ShowPrintDialog(printer, parent, PageCount()))
        return false;
    TakeFromPrinter(printer, false);
    return PrintOn(printer);
}

void ReportCanvas::PageSetup(QWidget* parent)
{
    if (!Printers::PrinterInstalled()) {
        GlobalX::ShowInfo(QStringLiteral("No printer is installed."));
        return;
    }
    ShowPrinterDialog(PageSetupDialog, parent);
}
