// The document as files: HTML and RTF written here, PDF and PNG drawn by the
// renderer. Every file goes to a temporary name in its folder first.

#include "platform/ReportCanvas.h"

#include <QPdfWriter>
#include <QSaveFile>

#include <map>

namespace {

// RTF carries everything beyond ASCII as \u escapes, so the file is ASCII.
QString RtfEscaped(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}')
            out += QLatin1Char('\\') + c;
        else if (u == '\t')
            out += QStringLiteral("\\tab ");
        else if (u == '\n' || u == '\r' || c == QChar::LineSeparator)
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

QString HtmlTextOf(const QString& text)
{
    QString html = text.toHtmlEscaped();
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    html.replace(QChar::LineSeparator, QStringLiteral("<br>"));
    return html;
}

QString HtmlAlignStyle(int align)
{
    switch (align) {
    case ReportCanvas::AlignRight:
        return QStringLiteral(" style=\"text-align:right\"");
    case ReportCanvas::AlignCentre:
        return QStringLiteral(" style=\"text-align:center\"");
    case ReportCanvas::AlignJustify:
        return QStringLiteral(" style=\"text-align:justify\"");
    default:
        return QString();
    }
}

QString RtfAlignWord(int align)
{
    switch (align) {
    case ReportCanvas::AlignRight:
        return QStringLiteral("\\qr");
    case ReportCanvas::AlignCentre:
        return QStringLiteral("\\qc");
    case ReportCanvas::AlignJustify:
        return QStringLiteral("\\qj");
    default:
        return QStringLiteral("\\ql");
    }
}

constexpr int kRtfTwipsPerIndent = 360;
constexpr int kRtfSecondColumnTwips = 6000;
constexpr int kRtfCellGap = 90;

}  // namespace

bool ReportCanvas::CommitFile(QSaveFile& file, QString& error)
{
    // The last buffered bytes reach the file as it is committed, and a
    // failure there (a full disk) would not stop the commit: they are
    // flushed and checked first, so a short file never replaces an older one.
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

bool ReportCanvas::WriteFileAtomically(const QString& path, const QByteArray& bytes, QString& error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return CommitFile(file, error);
}

// ---- HTML ------------------------------------------------------------------------------------------------

QString ReportCanvas::Html() const
{
    const auto runsHtml = [](const std::vector<FlowRun>& runs) {
        QString html;
        for (const FlowRun& run : runs) {
            QString text = HtmlTextOf(run.text);
            if (run.italic)
                text = QStringLiteral("<i>") + text + QStringLiteral("</i>");
            if (run.bold)
                text = QStringLiteral("<b>") + text + QStringLiteral("</b>");
            html += text;
        }
        return html;
    };
    QString html = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>") +
                   mTitle.toHtmlEscaped() + QStringLiteral("</title>\n</head>\n<body>\n");
    for (const FlowBlock& block : mFlow) {
        switch (block.kind) {
        case FlowBlock::Kind::Paragraph:
            html += QStringLiteral("<p") + HtmlAlignStyle(block.align) + QLatin1Char('>') + runsHtml(block.runs) +
                    QStringLiteral("</p>\n");
            break;
        case FlowBlock::Kind::Outline:
            html += QStringLiteral("<table>\n");
            for (const FlowRow& row : block.rows) {
                const QString tag = row.heading ? QStringLiteral("th") : QStringLiteral("td");
                html += QStringLiteral("<tr>");
                for (size_t i = 0; i < row.cells.size(); ++i) {
                    html += QLatin1Char('<') + tag;
                    if (i == 0 && row.indent > 0)
                        html += QStringLiteral(" style=\"padding-left:%1em\"").arg(row.indent * 1.5);
                    html += QLatin1Char('>') + runsHtml(row.cells[i].runs) + QStringLiteral("</") + tag +
                            QLatin1Char('>');
                }
                html += QStringLiteral("</tr>\n");
            }
            html += QStringLiteral("</table>\n");
            break;
        case FlowBlock::Kind::Table:
            html += QStringLiteral("<table style=\"border-collapse:collapse\">\n<colgroup>");
            for (const double width : block.widths)
                html += QStringLiteral("<col style=\"width:%1pt\">").arg(width / 20, 0, 'f', 1);
            html += QStringLiteral("</colgroup>\n");
            for (const FlowRow& row : block.rows) {
                html += QStringLiteral("<tr");
                if (row.shade.isValid())
                    html += QStringLiteral(" style=\"background-color:%1\"").arg(row.shade.name());
                html += QLatin1Char('>');
                const QString tag = row.header ? QStringLiteral("th") : QStringLiteral("td");
                for (const FlowCell& cell : row.cells)
                    html += QLatin1Char('<') + tag + HtmlAlignStyle(cell.align) + QLatin1Char('>') +
                            runsHtml(cell.runs) + QStringLiteral("</") + tag + QLatin1Char('>');
                html += QStringLiteral("</tr>\n");
            }
            html += QStringLiteral("</table>\n");
            break;
        }
    }
    return html + QStringLiteral("</body>\n</html>\n");
}

// ---- RTF -------------------------------------------------------------------------------------------------

QString ReportCanvas::Rtf() const
{
    // The shades of the table rows make the colour table.
    std::map<QRgb, int> colours;
    QString colourTable;
    for (const FlowBlock& block : mFlow) {
        for (const FlowRow& row : block.rows) {
            if (!row.shade.isValid() || colours.count(row.shade.rgb()))
                continue;
            const int index = static_cast<int>(colours.size()) + 1;
            colours[row.shade.rgb()] = index;
            colourTable += QStringLiteral("\\red%1\\green%2\\blue%3;")
                               .arg(row.shade.red())
                               .arg(row.shade.green())
                               .arg(row.shade.blue());
        }
    }
    const auto runsRtf = [](const std::vector<FlowRun>& runs) {
        QString rtf;
        for (const FlowRun& run : runs) {
            const QString text = RtfEscaped(run.text);
            if (run.bold && run.italic)
                rtf += QStringLiteral("{\\b\\i ") + text + QLatin1Char('}');
            else if (run.bold)
                rtf += QStringLiteral("{\\b ") + text + QLatin1Char('}');
            else if (run.italic)
                rtf += QStringLiteral("{\\i ") + text + QLatin1Char('}');
            else
                rtf += text;
        }
        return rtf;
    };

    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n");
    if (!colourTable.isEmpty())
        rtf += QStringLiteral("{\\colortbl;") + colourTable + QStringLiteral("}\n");
    if (!mTitle.isEmpty())
        rtf += QStringLiteral("{\\info{\\title ") + RtfEscaped(mTitle) + QStringLiteral("}}\n");
    rtf += QStringLiteral("\\f0\\fs20\n");
    for (const FlowBlock& block : mFlow) {
        switch (block.kind) {
        case FlowBlock::Kind::Paragraph:
            rtf += QStringLiteral("\\pard") + RtfAlignWord(block.align) + QLatin1Char(' ') + runsRtf(block.runs) +
                   QStringLiteral("\\par\n");
            break;
        case FlowBlock::Kind::Outline:
            for (const FlowRow& row : block.rows) {
                rtf += QStringLiteral("\\pard\\tx%1\\li%2 ")
                           .arg(kRtfSecondColumnTwips + row.indent * kRtfTwipsPerIndent)
                           .arg(row.indent * kRtfTwipsPerIndent);
                QStringList cells;
                for (const FlowCell& cell : row.cells)
                    cells << runsRtf(cell.runs);
                const QString text = cells.join(QStringLiteral("\\tab "));
                rtf += row.heading ? QStringLiteral("{\\b ") + text + QLatin1Char('}') : text;
                rtf += QStringLiteral("\\par\n");
            }
            break;
        case FlowBlock::Kind::Table:
            for (const FlowRow& row : block.rows) {
                rtf += QStringLiteral("\\trowd\\trgaph%1\\trleft0").arg(kRtfCellGap);
                double right = 0;
                for (size_t col = 0; col < row.cells.size(); ++col) {
                    right += col < block.widths.size() ? block.widths[col] : 0;
                    if (row.shade.isValid())
                        rtf += QStringLiteral("\\clcbpat%1").arg(colours[row.shade.rgb()]);
                    rtf += QStringLiteral("\\cellx%1").arg(qRound(right));
                }
                rtf += QLatin1Char('\n');
                for (const FlowCell& cell : row.cells)
                    rtf += QStringLiteral("\\pard\\intbl") + RtfAlignWord(cell.align) + QLatin1Char(' ') +
                           runsRtf(cell.runs) + QStringLiteral("\\cell\n");
                rtf += QStringLiteral("\\row\n");
            }
            rtf += QStringLiteral("\\pard\n");
            break;
        }
    }
    return rtf + QStringLiteral("}\n");
}

// ---- Files -----------------------------------------------------------------------------------------------

bool ReportCanvas::Write(const QString& path, Format format, QString& error) const
{
    if (format != Format::Pdf) {
        const QString text = format == Format::Html ? Html() : Rtf();
        return WriteFileAtomically(path, format == Format::Html ? text.toUtf8() : text.toLatin1(), error);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setTitle(mTitle);
        writer.setCreator(QStringLiteral("Kalorvane"));
        if (Render(writer) == 0) {
            file.cancelWriting();
            error = QStringLiteral("The PDF could not be drawn: the document has no page");
            return false;
        }
    }
    return CommitFile(file, error);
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
    return CommitFile(file, error);
}

bool ReportCanvas::WritePagePng(int page, const QString& path, double dpi, QString& error) const
{
    if (page < 1 || page > PageCount()) {
        error = QStringLiteral("The document has no page %1").arg(page);
        return false;
    }
    return WritePng(PageImage(page, dpi), path, error);
}
