#pragma once
// The printer layer: the one place that answers which printers exist. The
// printers are the CUPS queues (through Qt Print Support, and libcups for
// the split into remote connections and local queues) and a printer of the
// program's own, "PDF file", which asks for a file name and writes a PDF, so
// a machine without any CUPS printer can still preview and print. The
// program keeps a default printer of its own, a per-user setting; the
// system's default is never changed. Tests put a machine of their own in
// place (no printer, one, several, a failing spooler).
//
// Paper sizes and bins are kept as the codes the stored settings hold (paper
// 1 Letter, 9 A4 and the rest; bin 1 upper, 2 lower, 4 manual, 7 automatic
// and the rest) and mapped to Qt's page sizes and paper sources.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QPageSize;
class QPrinter;
class QWidget;

namespace Printers {

// The program's own printer.
extern const QString kPdfPrinter;

// What a machine reports: its printer collection (every printer the user
// can print to, the program's own included), the spooler's remote
// connections and its local queues (nullopt when the spooler could not be
// asked), and the system's default printer. A Source of no values is a
// machine without any printer.
struct Source {
    QStringList collection;
    std::optional<QStringList> connections = QStringList();
    std::optional<QStringList> localQueues = QStringList();
    QString systemDefault;
    // The printers that print in grey only; every other one prints colour.
    QStringList monochrome;
};

// The machine as a set of CUPS queues presents it: the collection is the
// queues and then the program's own printer.
Source FromQueues(const QStringList& queues, const QStringList& remote, const QStringList& local,
                  const QString& systemDefault);
// This machine, asked afresh.
Source Machine();
// Puts a machine in place of this one; nullopt restores this one.
void SetSource(std::optional<Source> source);

// The printer collection, in the machine's order.
QStringList Names();
// The spooler's enumeration; nullopt when it failed.
std::optional<QStringList> Connections();
std::optional<QStringList> LocalQueues();
// Whether the user can print at all.
bool PrinterInstalled();
// The collection's name that matches without regard to case; "" when none.
QString Find(const QString& name);
QString SystemDefault();
// Whether the printer prints colour: the program's own PDF file printer
// does, and so does a queue that does not say it prints grey only.
bool PrintsInColour(const QString& name);
// The program's default printer: the one the user set when it still exists,
// else the system's default, else the first of the collection.
QString DefaultPrinter();
void SetDefaultPrinter(const QString& name);

// The printer dialogs: true when the user confirmed. Tests put their own in
// place; an empty one restores the real dialog.
using PrinterDialog = std::function<bool(QPrinter& printer, QWidget* parent)>;
void SetPrintDialog(PrinterDialog dialog);
void SetPageSetupDialog(PrinterDialog dialog);
// The print dialog offers a page range only for a document of pages
// (pageCount above 0), from its first page to its last; the printer gives
// back the range chosen.
bool ShowPrintDialog(QPrinter& printer, QWidget* parent, int pageCount = 0);
// The page set-up of the printer's layout (PageSetupDialog), with the papers
// of the device named.
bool ShowPageSetupDialog(QPrinter& printer, QWidget* parent, const QString& device = QString());

// A finished document handed to a printer: what the printer receives.
struct PrintJob {
    QString device;
    QString title;
    int copies = 1;
    bool collate = true;
    int pages = 0;
};
// Tests put a spooler of their own in place of the printers; it answers
// whether the job was taken. An empty one restores real printing.
using Spooler = std::function<bool(const PrintJob& job)>;
void SetSpooler(Spooler spooler);
// Whether a spooler stands in for the printers, and handing it a job.
bool HasSpooler();
bool Spool(const PrintJob& job);

// Paper codes and Qt's page sizes; an unknown code gives an invalid size.
QPageSize PageSizeOfPaper(int code);
// 0 when the size has no code (a custom paper).
int PaperOfPageSize(const QPageSize& size);
// Bin codes and Qt's paper sources (as int); -1 for an unknown code.
int PaperSourceOfBin(int code);
int BinOfPaperSource(int source);

}  // namespace Printers
