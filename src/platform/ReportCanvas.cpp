#include "platform/ReportCanvas.h"

#include "core/GlobalX.h"

#include <QFontMetricsF>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace {

// Screen pictures are taken at this many pixels per inch.
constexpr double kScreenDpi = 96.0;
// An indent level is a quarter inch.
constexpr double kIndentInches = 0.25;
// The first of several table columns takes this share of the width.
constexpr double kFirstColumnShare = 0.7;
constexpr double kFontPoints = 10.0;
constexpr int kRtfTwipsPerIndent = 360;
constexpr int kRtfSecondColumnTwips = 6000;

QString RtfEscaped(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}')
            out += QLatin1Char('\\') + c;
        else if (u == '\t')
            out += QStringLiteral("\\tab ");
        else if (u == '\n' || u == '\r')
            out += QStringLiteral("\\line ");
        else if (u < 0x20)
            continue;
        else if (u < 0x80)
            out += c;
        else
            out += QStringLiteral("\\u%1?").arg(static_cast<int16_t>(u));
    }
    return out;
}

bool Commit(QSaveFile& file, QString& error)
{
    if (file.commit())
        return true;
    error = file.errorString();
    return false;
}

}  // namespace

ReportCanvas::ReportCanvas()
    : mLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter)
{
}

void ReportCanvas::Clear()
{
    mBlocks.clear();
    mTitle.clear();
}

void ReportCanvas::AddParagraph(const QString& text)
{
    Block block;
    block.cells = QStringList{text};
    mBlocks.push_back(std::move(block));
}

void ReportCanvas::AddTableRow(const QStringList& cells, int indent, bool heading)
{
    Block block;
    block.kind = Block::Kind::Row;
    block.cells = cells;
    block.indent = std::max(0, indent);
    block.heading = heading;
    mBlocks.push_back(std::move(block));
}

void ReportCanvas::AddPicture(const QImage& picture)
{
    Block block;
    block.kind = Block::Kind::Picture;
    block.picture = picture;
    mBlocks.push_back(std::move(block));
}

int ReportCanvas::Render(QPagedPaintDevice& device) const
{
    device.setPageLayout(mLayout);
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    const double dpi = device.logicalDpiY();
    const QRectF area(QPointF(0, 0), QSizeF(device.width(), device.height()));
    QFont plain = painter.font();
    plain.setPointSizeF(kFontPoints);
    QFont bold = plain;
    bold.setBold(true);
    const double lineHeight = QFontMetricsF(plain, &device).lineSpacing() * 1.2;

    int pages = 1;
    double y = 0;
    const auto room = [&](double height) {
        if (y > 0 && y + height > area.height()) {
            device.newPage();
            ++pages;
            y = 0;
        }
    };

    for (const Block& block : mBlocks) {
        switch (block.kind) {
        case Block::Kind::Paragraph: {
            painter.setFont(plain);
            const QString& text = block.cells.value(0);
            const QRectF bounds = painter.boundingRect(QRectF(0, 0, area.width(), 1e9), Qt::TextWordWrap, text);
            room(bounds.height() + lineHeight / 2);
            painter.drawText(QRectF(0, y, area.width(), bounds.height()), Qt::TextWordWrap, text);
            y += bounds.height() + lineHeight / 2;
            break;
        }
        case Block::Kind::Row: {
            room(lineHeight);
            painter.setFont(block.heading ? bold : plain);
            const int count = static_cast<int>(block.cells.size());
            const double indent = block.indent * kIndentInches * dpi;
            double x = 0;
            for (int i = 0; i < count; ++i) {
                double width = area.width();
                if (count > 1)
                    width = i == 0 ? area.width() * kFirstColumnShare
                                   : area.width() * (1 - kFirstColumnShare) / (count - 1);
                const double inset = i == 0 ? indent : 0;
                const QRectF cell(x + inset, y, std::max(0.0, width - inset), lineHeight);
                const QString text = painter.fontMetrics().elidedText(block.cells[i], Qt::ElideRight,
                                                                      static_cast<int>(cell.width()));
                painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, text);
                x += width;
            }
            y += lineHeight;
            break;
        }
        case Block::Kind::Picture: {
            if (block.picture.isNull())
                break;
            // Its size on paper as on the screen, narrowed to the page.
            const double scale =
                std::min(dpi / kScreenDpi, area.width() / static_cast<double>(block.picture.width()));
            int sourceTop = 0;
            while (sourceTop < block.picture.height()) {
                room(lineHeight);
                const int rowsLeft = block.picture.height() - sourceTop;
                const int rowsFit = std::max(1, static_cast<int>(std::floor((area.height() - y) / scale)));
                const int rows = std::min(rowsLeft, rowsFit);
                const QRectF target(0, y, block.picture.width() * scale, rows * scale);
                painter.drawImage(target, block.picture, QRectF(0, sourceTop, block.picture.width(), rows));
                y += target.height();
                sourceTop += rows;
                if (sourceTop < block.picture.height()) {
                    device.newPage();
                    ++pages;
                    y = 0;
                }
            }
            y += lineHeight / 2;
            break;
        }
        }
    }
    painter.end();
    return pages;
}

QString ReportCanvas::Html() const
{
    QString html = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>") +
                   mTitle.toHtmlEscaped() + QStringLiteral("</title>\n</head>\n<body>\n");
    bool inTable = false;
    for (const Block& block : mBlocks) {
        const bool row = block.kind == Block::Kind::Row;
        if (row && !inTable)
            html += QStringLiteral("<table>\n");
        else if (!row && inTable)
            html += QStringLiteral("</table>\n");
        inTable = row;
        if (block.kind == Block::Kind::Paragraph) {
            html += QStringLiteral("<p>") + block.cells.value(0).toHtmlEscaped() + QStringLiteral("</p>\n");
        } else if (row) {
            const QString tag = block.heading ? QStringLiteral("th") : QStringLiteral("td");
            html += QStringLiteral("<tr>");
            for (int i = 0; i < block.cells.size(); ++i) {
                html += QLatin1Char('<') + tag;
                if (i == 0 && block.indent > 0)
                    html += QStringLiteral(" style=\"padding-left:%1em\"").arg(block.indent * 1.5);
                html += QLatin1Char('>') + block.cells[i].toHtmlEscaped() + QStringLiteral("</") + tag +
                        QLatin1Char('>');
            }
            html += QStringLiteral("</tr>\n");
        }
    }
    if (inTable)
        html += QStringLiteral("</table>\n");
    return html + QStringLiteral("</body>\n</html>\n");
}

QString ReportCanvas::Rtf() const
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n");
    if (!mTitle.isEmpty())
        rtf += QStringLiteral("{\\info{\\title ") + RtfEscaped(mTitle) + QStringLiteral("}}\n");
    rtf += QStringLiteral("\\f0\\fs20\n");
    for (const Block& block : mBlocks) {
        if (block.kind == Block::Kind::Picture)
            continue;
        rtf += QStringLiteral("\\pard\\tx%1\\li%2 ")
                   .arg(kRtfSecondColumnTwips + block.indent * kRtfTwipsPerIndent)
                   .arg(block.indent * kRtfTwipsPerIndent);
        QStringList cells;
        for (const QString& cell : block.cells)
            cells << RtfEscaped(cell);
        const QString text = cells.join(QStringLiteral("\\tab "));
        rtf += block.heading ? QStringLiteral("{\\b ") + text + QLatin1Char('}') : text;
        rtf += QStringLiteral("\\par\n");
    }
    return rtf + QStringLiteral("}\n");
}

bool ReportCanvas::Write(const QString& path, Format format, QString& error) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    if (format == Format::Pdf) {
        QPdfWriter writer(&file);
        writer.setTitle(mTitle);
        writer.setCreator(QStringLiteral("Kalorvane"));
        if (Render(writer) == 0) {
            file.cancelWriting();
            error = QStringLiteral("The PDF could not be drawn");
            return false;
        }
    } else {
        const QString text = format == Format::Html ? Html() : Rtf();
        // RTF carries everything beyond ASCII as \u escapes.
        file.write(format == Format::Html ? text.toUtf8() : text.toLatin1());
    }
    return Commit(file, error);
}

bool ReportCanvas::WritePng(const QImage& picture, const QString& path, QString& error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    if (picture.isNull() || !picture.save(&file, "PNG")) {
        file.cancelWriting();
        error = QStringLiteral("The picture could not be written");
        return false;
    }
    return Commit(file, error);
}

// ---- Printing --------------------------------------------------------------------------------------------

namespace {

ReportCanvas::PrinterDialog& PrintDialogSlot()
{
    static ReportCanvas::PrinterDialog dialog;
    return dialog;
}

ReportCanvas::PrinterDialog& PageSetupDialogSlot()
{
    static ReportCanvas::PrinterDialog dialog;
    return dialog;
}

std::function<bool()>& PrinterInstalledSlot()
{
    static std::function<bool()> answer;
    return answer;
}

bool ShowPrintDialog(QPrinter& printer, QWidget* parent)
{
    if (PrintDialogSlot())
        return PrintDialogSlot()(printer, parent);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool ShowPageSetupDialog(QPrinter& printer, QWidget* parent)
{
    if (PageSetupDialogSlot())
        return PageSetupDialogSlot()(printer, parent);
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

void ReportCanvas::SetPrintDialog(PrinterDialog dialog) { PrintDialogSlot() = std::move(dialog); }

void ReportCanvas::SetPageSetupDialog(PrinterDialog dialog) { PageSetupDialogSlot() = std::move(dialog); }

bool ReportCanvas::PrinterInstalled()
{
    if (PrinterInstalledSlot())
        return PrinterInstalledSlot()();
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void ReportCanvas::SetPrinterInstalled(std::function<bool()> answer) { PrinterInstalledSlot() = std::move(answer); }

bool ReportCanvas::Print(QWidget* parent) const
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(mLayout);
    printer.setDocName(mTitle);
    if (!ShowPrintDialog(printer, parent))
        return false;
    // The dialog may have changed the paper; the document keeps its margins.
    ReportCanvas copy = *this;
    copy.mLayout.setPageSize(printer.pageLayout().pageSize());
    copy.mLayout.setOrientation(printer.pageLayout().orientation());
    return copy.Render(printer) > 0;
}

void ReportCanvas::PageSetup(QWidget* parent)
{
    if (!PrinterInstalled()) {
        GlobalX::ShowInfo(QStringLiteral("No printer is installed."));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(mLayout);
    if (ShowPageSetupDialog(printer, parent))
        mLayout = printer.pageLayout();
}
