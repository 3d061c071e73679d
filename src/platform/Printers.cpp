/*
 * Lists the printers, picks the default one, shows the print dialogs and translates paper and bin
 * codes to Qt's and back. The queries look first at a source set through SetSource and ask Qt and
 * CUPS only when there is none. The dialogs and the spooler are functions kept in slots for the
 * whole process, which the setters replace. The program's own PDF printer is added after the
 * system's queues, so it becomes the default only when it is chosen or nothing comes before it.
 */
#include "platform/Printers.h"

#include "core/Win32API.h"
#include "platform/PageSetupDialog.h"

#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

#include <array>

const QString Printers::kPdfPrinter = QStringLiteral("PDF file");

namespace {

// The program's own default printer, per user.
const QString kPrintersSection = QStringLiteral("Printing");
const QString kDefaultPrinterKey = QStringLiteral("DefaultPrinter");

// Empty means that the machine itself is asked. Being local to the function, the slot is built on
// first use and is ready even for a call made during static initialization.
std::optional<Printers::Source>& InjectedSource()
{
    static std::optional<Printers::Source> source;
    return source;
}

// An empty function means that ShowPrintDialog opens Qt's own dialog.
Printers::PrinterDialog& PrintDialogSlot()
{
    static Printers::PrinterDialog dialog;
    return dialog;
}

Printers::Spooler& SpoolerSlot()
{
    static Printers::Spooler spooler;
    return spooler;
}

Printers::PrinterDialog& PageSetupDialogSlot()
{
    static Printers::PrinterDialog dialog;
    return dialog;
}

// A queue reached over the network (a connection) rather than one of this
// machine's own.
bool IsRemoteQueue(const cups_dest_t& dest)
{
    // CUPS gives the type as a decimal number in text, whose bits are tested below. A queue
    // without the option counts as local.
    const char* type = cupsGetOption("printer-type", dest.num_options, dest.options);
    if (!type)
        return false;
    const long bits = std::strtol(type, nullptr, 10);
    return (bits & (CUPS_PRINTER_REMOTE | CUPS_PRINTER_DISCOVERED)) != 0;
}

// The spooler's queues, remote or local; nullopt when the spooler failed.
// A machine without a running spooler has no queues: that is not a failure.
std::optional<QStringList> SpoolerQueues(bool remote)
{
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    if (count == 0) {
        // A count of 0 can mean no queues or a failed call, and only the last status tells them
        // apart.
        const ipp_status_t status = cupsLastError();
        if (status > IPP_STATUS_OK_EVENTS_COMPLETE && status != IPP_STATUS_ERROR_SERVICE_UNAVAILABLE &&
            status != IPP_STATUS_ERROR_NOT_FOUND)
            return std::nullopt;
        return QStringList();
    }
    QStringList names;
    for (int i = 0; i < count; ++i) {
        if (IsRemoteQueue(dests[i]) != remote)
            continue;
        QString name = QString::fromUtf8(dests[i].name);
        // An instance is a named set of options on a queue; it is listed as queue/instance, the
        // form CUPS itself uses.
        if (dests[i].instance)
            name += QLatin1Char('/') + QString::fromUtf8(dests[i].instance);
        names << name;
    }
    // The array belongs to the caller of cupsGetDests2; the names were copied into QStrings before
    // it is freed.
    cupsFreeDests(count, dests);
    return names;
}

// The reference points either to the injected source or into the caller's machine, so the caller
// has to keep that variable alive while using the result.
const Printers::Source& PrintersSourceNow(std::optional<Printers::Source>& machine)
{
    if (InjectedSource())
        return *InjectedSource();
    machine = Printers::Machine();
    return *machine;
}

// Paper sources by bin code: upper (1) to large capacity (11), then the
// cassette (14) and the form source (15).
struct BinSource {
    // Codes 12 and 13 have no entry, so a lookup by code has to search the table rather than index
    // it.
    int bin;
    QPrinter::PaperSource source;
};
constexpr std::array<BinSource, 13> kBins{{
    {1, QPrinter::Upper},         {2, QPrinter::Lower},          {3, QPrinter::Middle},
    {4, QPrinter::Manual},        {5, QPrinter::Envelope},       {6, QPrinter::EnvelopeManual},
    {7, QPrinter::Auto},          {8, QPrinter::Tractor},        {9, QPrinter::SmallFormat},
    {10, QPrinter::LargeFormat},  {11, QPrinter::LargeCapacity}, {14, QPrinter::Cassette},
    {15, QPrinter::FormSource},
}};

// What a CUPS queue says of its colour modes; a queue that says nothing
// is taken to print colour, as Qt's own print dialog takes it.
bool PrintsColourItself(const QString& queue)
{
    const QList<QPrinter::ColorMode> modes = QPrinterInfo::printerInfo(queue).supportedColorModes();
    return modes.isEmpty() || modes.contains(QPrinter::Color);
}

}  // namespace

// The monochrome list stays empty here, so PrintsInColour answers true for each of these queues
// until the caller fills it.
Printers::Source Printers::FromQueues(const QStringList& queues, const QStringList& remote,
                                      const QStringList& local, const QString& systemDefault)
{
    Source source;
    source.collection = queues;
    source.collection << kPdfPrinter;
    source.connections = remote;
    source.localQueues = local;
    source.systemDefault = systemDefault;
    return source;
}

// Takes a snapshot: queues added or removed later do not show in it. Either spooler list may be
// nullopt when CUPS failed, while the collection, which comes from Qt, is still filled.
Printers::Source Printers::Machine()
{
    Source source;
    source.collection = QPrinterInfo::availablePrinterNames();
    source.collection << kPdfPrinter;
    source.connections = SpoolerQueues(true);
    source.localQueues = SpoolerQueues(false);
    source.systemDefault = QPrinterInfo::defaultPrinterName();
    for (const QString& queue : QPrinterInfo::availablePrinterNames()) {
        if (!PrintsColourItself(queue))
            source.monochrome << queue;
    }
    return source;
}

// Passing nullopt makes the queries ask the machine again.
void Printers::SetSource(std::optional<Source> source) { InjectedSource() = std::move(source); }

QStringList Printers::Names()
{
    if (InjectedSource())
        return InjectedSource()->collection;
    return QPrinterInfo::availablePrinterNames() << kPdfPrinter;
}

// Nullopt means the spooler failed, which callers can tell from an empty list, meaning no remote
// queues.
std::optional<QStringList> Printers::Connections()
{
    return InjectedSource() ? InjectedSource()->connections : SpoolerQueues(true);
}

std::optional<QStringList> Printers::LocalQueues()
{
    return InjectedSource() ? InjectedSource()->localQueues : SpoolerQueues(false);
}

bool Printers::PrinterInstalled()
{
    // This machine always has the program's own printer.
    return InjectedSource() ? !InjectedSource()->collection.isEmpty() : true;
}

bool Printers::PrintsInColour(const QString& name)
{
    // Tested before the source, so the program's own printer prints colour even if an injected
    // source lists it as monochrome.
    if (name.compare(kPdfPrinter, Qt::CaseInsensitive) == 0)
        return true;
    if (InjectedSource())
        return !InjectedSource()->monochrome.contains(name, Qt::CaseInsensitive);
    return PrintsColourItself(name);
}

// Returns the name as the list spells it, not as the caller did: "pdf file" finds "PDF file". An
// empty result means no such printer.
QString Printers::Find(const QString& name)
{
    if (name.isEmpty())
        return QString();
    for (const QString& printer : Names()) {
        if (printer.compare(name, Qt::CaseInsensitive) == 0)
            return printer;
    }
    return QString();
}

QString Printers::SystemDefault()
{
    return InjectedSource() ? InjectedSource()->systemDefault : QPrinterInfo::defaultPrinterName();
}

QString Printers::DefaultPrinter()
{
    // Holds the machine's snapshot for as long as source refers to it.
    std::optional<Source> machine;
    const Source& source = PrintersSourceNow(machine);
    // Gives the listed spelling of a name, or an empty string. A saved printer that has since been
    // removed therefore falls through to the system's default, and that one to the first in the
    // list.
    const auto listed = [&](const QString& name) {
        for (const QString& printer : source.collection) {
            if (!name.isEmpty() && printer.compare(name, Qt::CaseInsensitive) == 0)
                return printer;
        }
        return QString();
    };
    const QString own = listed(Win32API::GetSetting(kPrintersSection, kDefaultPrinterKey, QString()));
    if (!own.isEmpty())
        return own;
    const QString system = listed(source.systemDefault);
    if (!system.isEmpty())
        return system;
    // An empty collection, possible only with an injected source, gives an empty name.
    return source.collection.value(0);
}

// The name is saved unchecked; DefaultPrinter compares it with the list each time it reads it.
void Printers::SetDefaultPrinter(const QString& name)
{
    Win32API::SaveSetting(kPrintersSection, kDefaultPrinterKey, name);
}

void Printers::SetPrintDialog(PrinterDialog dialog) { PrintDialogSlot() = std::move(dialog); }

void Printers::SetPageSetupDialog(PrinterDialog dialog) { PageSetupDialogSlot() = std::move(dialog); }

bool Printers::ShowPrintDialog(QPrinter& printer, QWidget* parent, int pageCount)
{
    // A replacement dialog gets no page count, so it cannot limit the page range by it.
    if (PrintDialogSlot())
        return PrintDialogSlot()(printer, parent);
    QPrintDialog dialog(&printer, parent);
    // A page range of a document without pages would refuse every range the
    // user types; it is offered only where there are pages to choose from.
    QAbstractPrintDialog::PrintDialogOptions options =
        QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize;
    if (pageCount > 0) {
        options |= QAbstractPrintDialog::PrintPageRange;
        dialog.setMinMax(1, pageCount);
    }
    // This replaces the dialog's whole set of options, so whatever is not named above is switched
    // off.
    dialog.setOptions(options);
    return dialog.exec() == QDialog::Accepted;
}

bool Printers::ShowPageSetupDialog(QPrinter& printer, QWidget* parent, const QString& device)
{
    if (PageSetupDialogSlot())
        return PageSetupDialogSlot()(printer, parent);
    // The dialog works on a copy, so Cancel leaves the printer as it was. The result is also false
    // when the user confirms but the printer does not accept the layout.
    QPageLayout layout = printer.pageLayout();
    if (!PageSetupDialog::Edit(layout, device, parent))
        return false;
    return printer.setPageLayout(layout);
}

void Printers::SetSpooler(Spooler spooler) { SpoolerSlot() = std::move(spooler); }

bool Printers::HasSpooler() { return static_cast<bool>(SpoolerSlot()); }

// False means either that no spooler is set or that the spooler returned false; HasSpooler tells
// the two apart.
bool Printers::Spool(const PrintJob& job) { return SpoolerSlot() && SpoolerSlot()(job); }

QPageSize Printers::PageSizeOfPaper(int code)
{
    // Zero and negative codes name no paper and give an invalid QPageSize, which PaperOfPageSize
    // turns back into 0.
    if (code <= 0)
        return QPageSize();
    const QPageSize::PageSizeId id = QPageSize::id(code);
    // Qt answers Custom for a code it does not know.
    return id == QPageSize::Custom ? QPageSize() : QPageSize(id);
}

// Uses Windows paper numbers, as PageSizeOfPaper does: A4 gives 9, and 9 gives A4. A paper that
// has no such number gives 0.
int Printers::PaperOfPageSize(const QPageSize& size) { return size.isValid() ? size.windowsId() : 0; }

int Printers::PaperSourceOfBin(int code)
{
    for (const BinSource& bin : kBins) {
        if (bin.bin == code)
            return bin.source;
    }
    // The mark for an unknown bin is -1 because 0 is a real source in Qt, the value of
    // QPrinter::Upper.
    return -1;
}

int Printers::BinOfPaperSource(int source)
{
    for (const BinSource& bin : kBins) {
        if (bin.source == source)
            return bin.bin;
    }
    // In this direction 0 can stand for no bin, since the table's codes start at 1.
    return 0;
}
