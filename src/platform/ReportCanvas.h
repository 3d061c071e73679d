#pragma once
// A paged report document: paragraphs, tables with indented rows and
// pictures, laid out on pages through QPainter. The same document prints
// (QPrinter), becomes a PDF (QPdfWriter) and is written as HTML or RTF text,
// in which pictures are left out. Files are written to a temporary name and
// take their own name only when complete.

#include <QImage>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

class ReportCanvas
{
public:
    enum class Format { Html, Rtf, Pdf };

    ReportCanvas();

    // Empties the document; the page layout stays.
    void Clear();
    void SetTitle(const QString& title) { mTitle = title; }
    const QString& Title() const { return mTitle; }
    const QPageLayout& PageLayout() const { return mLayout; }
    void SetPageLayout(const QPageLayout& layout) { mLayout = layout; }

    void AddParagraph(const QString& text);
    // Rows that follow each other make one table; indent counts levels.
    void AddTableRow(const QStringList& cells, int indent = 0, bool heading = false);
    void AddPicture(const QImage& picture);
    bool IsEmpty() const { return mBlocks.empty(); }

    // Paints every page on the device, which is given the page layout;
    // returns the number of pages.
    int Render(QPagedPaintDevice& device) const;

    QString Html() const;
    QString Rtf() const;

    // Writes the document in the format; false with a reason when the file
    // could not be written, and the file of that name is left as it was.
    bool Write(const QString& path, Format format, QString& error) const;
    // Shows the print dialog and prints the document when it is confirmed;
    // false when it was cancelled.
    bool Print(QWidget* parent = nullptr) const;
    // Shows the page setup dialog; a confirmed one gives the page layout.
    // Without a printer it says "No printer is installed." and changes nothing.
    void PageSetup(QWidget* parent = nullptr);

    // The print and page setup dialogs: true when the user confirmed. Tests
    // put their own in place; an empty one restores the real dialog.
    using PrinterDialog = std::function<bool(QPrinter& printer, QWidget* parent)>;
    static void SetPrintDialog(PrinterDialog dialog);
    static void SetPageSetupDialog(PrinterDialog dialog);
    // Whether the system knows any printer; tests may say.
    static bool PrinterInstalled();
    static void SetPrinterInstalled(std::function<bool()> answer);

    // A picture as a PNG file, written the same way.
    static bool WritePng(const QImage& picture, const QString& path, QString& error);

private:
    struct Block {
        enum class Kind { Paragraph, Row, Picture };
        Kind kind = Kind::Paragraph;
        QStringList cells;  // a paragraph's text is its one cell
        int indent = 0;
        bool heading = false;
        QImage picture;
    };

    QString mTitle;
    QPageLayout mLayout;
    std::vector<Block> mBlocks;
};
