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
    // Escaping comes before the breaks are put in; the other way round, the angle brackets of <br>
    // would be escaped too and show as text.
    QString html = text.toHtmlEscaped();
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    html.replace(QChar::LineSeparator, QStringLiteral("<br>"));
    return html;
}

QString HtmlAlignStyle(int align)
{
    // Left alignment gives an empty string, so that styleOf can leave the style attribute out; the
    // th rule in Html's stylesheet makes heading cells start at the left as well.
    switch (align) {
    case ReportCanvas::AlignRight:
        return QStringLiteral("text-align:right");
    case ReportCanvas::AlignCentre:
        return QStringLiteral("text-align:center");
    case ReportCanvas::AlignJustify:
        return QStringLiteral("text-align:justify");
    default:
        return QString();
    }
}

QString RtfAlignWord(int align)
{
    // Unlike the HTML counterpart, this returns a word for the left as well, so the alignment of
    // every paragraph stands in the file.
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

// The size of the report's text, which the HTML's runs of other sizes state.
constexpr double kHtmlTextSize = 10;

// The measures of an outline in twips, 1440 to the inch: an indent step is a quarter of an inch,
// and the second column's tab stop is counted from the row's own indent. \trgaph takes half the
// space between two cells, so 90 leaves 4.5 points on either side of a rule.
constexpr int kRtfTwipsPerIndent = 360;
constexpr int kRtfSecondColumnTwips = 6000;
constexpr int kRtfCellGap = 90;

}  // namespace

// The last step of the writers here: it puts the temporary file in the place of the target. On
// false the target is as it was, and error holds the reason; on true error is left alone.
bool ReportCanvas::CommitFile(QSaveFile& file, QString& error)
{
    // The last buffered bytes reach the file as it is committed, and a
    // failure there (a full disk) would not stop the commit: they are
    // flushed and checked first, so a short file never replaces an older one.
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        // The message is read before cancelWriting, which sets an error text of its own and would
        // hide the real cause.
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

// Takes the finished content in one piece. Until CommitFile succeeds the bytes are in QSaveFile's
// temporary file, so an existing file at path survives a failure at any step.
bool ReportCanvas::WriteFileAtomically(const QString& path, const QByteArray& bytes, QString& error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    // write returns the count it accepted, or -1 on an error; anything but the full size counts as
    // a failure.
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
    // A paragraph's or cell's runs all of one size state it on their
    // element; runs of several sizes each on their own.
    const auto sizeOf = [](const std::vector<FlowRun>& runs) {
        // Gives the common size, -1 when the sizes differ, and the default of 10 when there are no
        // runs or their size is not set. Runs of 12 and 12 give 12; runs of 10 and 12 give -1.
        // runsHtml and styleOf both ask this, so a size is stated either on the element or on the
        // runs, not on both.
        double size = -1;
        for (const FlowRun& run : runs) {
            if (size >= 0 && run.size != size)
                return -1.0;
            size = run.size;
        }
        return size > 0 ? size : kHtmlTextSize;
    };
    const auto runsHtml = [&sizeOf](const std::vector<FlowRun>& runs) {
        const bool oneSize = sizeOf(runs) > 0;
        QString html;
        for (const FlowRun& run : runs) {
            QString text = HtmlTextOf(run.text);
            if (run.italic)
                text = QStringLiteral("<i>") + text + QStringLiteral("</i>");
            if (run.bold)
                text = QStringLiteral("<b>") + text + QStringLiteral("</b>");
            // In a mixed paragraph the element states no size and inherits the body's 10 points,
            // so with runs of 10 and 12 just the second gets a span.
            if (!oneSize && run.size > 0 && run.size != kHtmlTextSize)
                text = QStringLiteral("<span style=\"font-size:%1pt\">").arg(run.size) + text + QStringLiteral("</span>");
            if (run.colour.isValid())
                text = QStringLiteral("<span style=\"color:%1\">").arg(run.colour.name()) + text + QStringLiteral("</span>");
            html += text;
        }
        return html;
    };
    // The style attribute of a paragraph or cell: its alignment and the
    // size of its runs.
    const auto styleOf = [&sizeOf](const std::vector<FlowRun>& runs, int align) {
        // The result starts with a blank, or is empty, so that it can be put straight after the
        // tag's name.
        QStringList styles;
        const QString alignment = HtmlAlignStyle(align);
        if (!alignment.isEmpty())
            styles << alignment;
        const double size = sizeOf(runs);
        if (size > 0 && size != kHtmlTextSize)
            styles << QStringLiteral("font-size:%1pt").arg(size);
        return styles.isEmpty() ? QString() : QStringLiteral(" style=\"") + styles.join(QLatin1Char(';')) + QLatin1Char('"');
    };
    // arg works on the last literal alone, not on the joined string, so a title that happens to
    // contain %1 is not taken for a place to fill in.
    QString html = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>") +
                   mTitle.toHtmlEscaped() + QStringLiteral("</title>\n<style>\nbody { font-family: Arial, sans-serif; "
                                                           "font-size: %1pt }\nth { font-weight: normal; text-align: left }\n")
                                                .arg(kHtmlTextSize);
    // The paper the document was laid out on, for a browser's print and a
    // spreadsheet's page.
    if (!mPages.empty() && !mPages.front().size.isEmpty())
        html += QStringLiteral("@page { size: %1pt %2pt }\n")
                    .arg(mPages.front().size.width() / kTwipsPerPoint, 0, 'f', 1)
                    .arg(mPages.front().size.height() / kTwipsPerPoint, 0, 'f', 1);
    html += QStringLiteral("</style>\n</head>\n<body>\n");
    for (const FlowBlock& block : mFlow) {
        switch (block.kind) {
        case FlowBlock::Kind::Paragraph:
            html += QStringLiteral("<p") + styleOf(block.runs, block.align) + QLatin1Char('>') + runsHtml(block.runs) +
                    QStringLiteral("</p>\n");
            break;
        case FlowBlock::Kind::Outline:
            html += QStringLiteral("<table>\n");
            for (const FlowRow& row : block.rows) {
                const QString tag = row.heading ? QStringLiteral("th") : QStringLiteral("td");
                html += QStringLiteral("<tr>");
                for (size_t i = 0; i < row.cells.size(); ++i) {
                    html += QLatin1Char('<') + tag;
                    // An outline shows its depth through the first cell alone, at 1.5em a level: a
                    // row of indent 2 starts 3em in, while the cells after it stay in line with
                    // those of other rows.
                    if (i == 0 && row.indent > 0)
                        html += QStringLiteral(" style=\"padding-left:%1em\"").arg(row.indent * 1.5);
                    html += QLatin1Char('>') + runsHtml(row.cells[i].runs) + QStringLiteral("</") + tag +
                            QLatin1Char('>');
                }
                html += QStringLiteral("</tr>\n");
            }
            html += QStringLiteral("</table>\n");
            break;
        case FlowBlock::Kind::Table: {
            // The rules as the page drew them: a box round the table, and
            // a grid's rules between the rows and between the columns.
            const bool grid = block.border == BorderGrid;
            html += QStringLiteral("<table style=\"border-collapse:collapse\" frame=\"%1\" rules=\"%2\">\n<colgroup>")
                        .arg(block.border == BorderNone ? QLatin1String("void") : QLatin1String("box"),
                             !grid ? QLatin1String("none") : block.columnRules ? QLatin1String("all") : QLatin1String("rows"));
            // The widths are in twips, 20 to the point: a column of 1500 becomes 75.0pt.
            for (const double width : block.widths)
                html += QStringLiteral("<col style=\"width:%1pt\">").arg(width / kTwipsPerPoint, 0, 'f', 1);
            html += QStringLiteral("</colgroup>\n");
            for (size_t r = 0; r < block.rows.size(); ++r) {
                const FlowRow& row = block.rows[r];
                QStringList styles;
                if (row.height > 0)
                    styles << QStringLiteral("height:%1pt").arg(row.height / kTwipsPerPoint, 0, 'f', 1);
                if (row.shade.isValid())
                    styles << QStringLiteral("background-color:%1").arg(row.shade.name());
                // In a collapsed table a hidden border wins over the neighbour's, so this takes
                // away the rule that the table's rules attribute draws between the two rows. The
                // first row is left out because its upper edge belongs to the frame, which would
                // vanish the same way.
                if (grid && r > 0 && !row.ruleAbove)
                    styles << QStringLiteral("border-top-style:hidden");
                html += QStringLiteral("<tr");
                if (!styles.isEmpty())
                    html += QStringLiteral(" style=\"") + styles.join(QLatin1Char(';')) + QLatin1Char('"');
                html += QLatin1Char('>');
                const QString tag = row.header ? QStringLiteral("th") : QStringLiteral("td");
                for (const FlowCell& cell : row.cells) {
                    // Broken into the page's lines once and used for both the style and the text,
                    // so that the two agree on whether the cell has one size.
                    const std::vector<FlowRun> runs = RunsInDrawnLines(cell);
                    html += QLatin1Char('<') + tag + styleOf(runs, cell.align) + QLatin1Char('>') + runsHtml(runs) +
                            QStringLiteral("</") + tag + QLatin1Char('>');
                }
                html += QStringLiteral("</tr>\n");
            }
            html += QStringLiteral("</table>\n");
            break;
        }
        }
    }
    return html + QStringLiteral("</body>\n</html>\n");
}

// ---- RTF -------------------------------------------------------------------------------------------------

QString ReportCanvas::Rtf() const
{
    // The shades of the table rows and the colours of the text make the
    // colour table.
    std::map<QRgb, int> colours;
    QString colourTable;
    const auto addColour = [&colours, &colourTable](const QColor& colour) {
        if (!colour.isValid() || colours.count(colour.rgb()))
            return;
        // Numbers start at 1, as the table opens with an empty entry that stands for the automatic
        // colour, number 0. The first colour found gets 1, the next new one 2, and one seen before
        // keeps its number. The entry's text is added in the same step, which keeps the map and
        // the table in the same order.
        const int index = static_cast<int>(colours.size()) + 1;
        colours[colour.rgb()] = index;
        colourTable += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(colour.red()).arg(colour.green()).arg(colour.blue());
    };
    // This pass has to reach every place where a colour is written below: paragraph runs, row
    // shades and cell runs. A colour missed here would be looked up as a new key and come out as
    // number 0.
    for (const FlowBlock& block : mFlow) {
        for (const FlowRun& run : block.runs)
            addColour(run.colour);
        for (const FlowRow& row : block.rows) {
            addColour(row.shade);
            for (const FlowCell& cell : row.cells)
                for (const FlowRun& run : cell.runs)
                    addColour(run.colour);
        }
    }
    const auto runsRtf = [&colours](const std::vector<FlowRun>& runs) {
        QString rtf;
        for (const FlowRun& run : runs) {
            QString marks;
            if (run.bold)
                marks += QStringLiteral("\\b");
            if (run.italic)
                marks += QStringLiteral("\\i");
            if (run.colour.isValid())
                marks += QStringLiteral("\\cf%1").arg(colours[run.colour.rgb()]);
            const QString text = RtfEscaped(run.text);
            // The braces end the bold, italic or colour with the run, so nothing has to be
            // switched off. The blank closes the last control word and is not shown: a bold run of
            // Total gives {\b Total}.
            rtf += marks.isEmpty() ? text : QLatin1Char('{') + marks + QLatin1Char(' ') + text + QLatin1Char('}');
        }
        return rtf;
    };

    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n");
    if (!colourTable.isEmpty())
        rtf += QStringLiteral("{\\colortbl;") + colourTable + QStringLiteral("}\n");
    if (!mTitle.isEmpty())
        rtf += QStringLiteral("{\\info{\\title ") + RtfEscaped(mTitle) + QStringLiteral("}}\n");
    // \fs counts half points, so 20 is 10-point text.
    rtf += QStringLiteral("\\f0\\fs20\n");
    for (const FlowBlock& block : mFlow) {
        switch (block.kind) {
        case FlowBlock::Kind::Paragraph:
            // \pard clears the paragraph settings, which would otherwise carry over from the
            // paragraph before.
            rtf += QStringLiteral("\\pard") + RtfAlignWord(block.align) + QLatin1Char(' ') + runsRtf(block.runs) +
                   QStringLiteral("\\par\n");
            break;
        case FlowBlock::Kind::Outline:
            for (const FlowRow& row : block.rows) {
                // The tab stop moves with the indent: a row of indent 2 gets \li720 and \tx6720, a
                // row of indent 0 gets \li0 and \tx6000. The tab that joins the cells below leads
                // to this stop.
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
                // RTF has no table as such, just rows that follow one another, so each row states
                // its cells anew.
                rtf += QStringLiteral("\\trowd\\trgaph%1\\trleft0").arg(kRtfCellGap);
                double right = 0;
                for (size_t col = 0; col < row.cells.size(); ++col) {
                    // \cellx wants the right edge of a cell, measured from the table's left, not
                    // its width. The sum is kept unrounded so that rounding does not build up:
                    // three columns of 100.4 give edges at 100, 201 and 301. A cell beyond the
                    // known widths adds nothing, which keeps the index within the vector.
                    right += col < block.widths.size() ? block.widths[col] : 0;
                    // The shade belongs to the cell that the next \cellx closes, so it has to come
                    // before it and be repeated for each cell of the row.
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
            // Leaves the in-table state of the last cell, so that what follows is not drawn into
            // the table.
            rtf += QStringLiteral("\\pard\n");
            break;
        }
    }
    return rtf + QStringLiteral("}\n");
}

// ---- Files -----------------------------------------------------------------------------------------------

bool ReportCanvas::Write(const QString& path, Format format, QString& error) const
{
    // The encodings fit the contents: the HTML declares UTF-8 in its head, and Latin-1 loses
    // nothing of the RTF, whose text RtfEscaped has brought down to ASCII. A format that is
    // neither Pdf nor Html is written as RTF.
    if (format != Format::Pdf) {
        const QString text = format == Format::Html ? Html() : Rtf();
        return WriteFileAtomically(path, format == Format::Html ? text.toUtf8() : text.toLatin1(), error);
    }
    std::vector<int> everyPage;
    // Pages are numbered from 1, here as in WritePagePng and WriteMetafile.
    for (int page = 1; page <= PageCount(); ++page)
        everyPage.push_back(page);
    return WritePdfPages(path, everyPage, error);
}

bool ReportCanvas::WritePdfPages(const QString& path, const std::vector<int>& order, QString& error) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    {
        // The writer draws into the file through a pointer, so it lives in a block of its own: it
        // has to be finished and gone before CommitFile flushes the file and closes it.
        QPdfWriter writer(&file);
        writer.setTitle(mTitle);
        writer.setCreator(QStringLiteral("Kalorvane"));
        // With no page rendered the temporary file is thrown away, and an older PDF at path stays.
        // The error is set here because the file itself reports none of use.
        if (Render(writer, order) == 0) {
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
    // A null picture is caught before the PNG encoder is tried. Either way the file is cancelled,
    // so no half-written picture takes the target's place.
    if (picture.isNull() || !picture.save(&file, "PNG")) {
        file.cancelWriting();
        error = QStringLiteral("The picture could not be written");
        return false;
    }
    return CommitFile(file, error);
}

bool ReportCanvas::WritePagePng(int page, const QString& path, double dpi, QString& error) const
{
    // Checked before any drawing and before a file is opened; a document without pages refuses
    // every number. A picture that comes back null from PageImage is reported by WritePng.
    if (page < 1 || page > PageCount()) {
        error = QStringLiteral("The document has no page %1").arg(page);
        return false;
    }
    return WritePng(PageImage(page, dpi), path, error);
}
