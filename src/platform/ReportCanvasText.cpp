// Laying text out: paragraphs, runs of text, measuring. Every text of the
// canvas is laid out here once, in twips, and kept as positioned lines.

#include "platform/ReportCanvas.h"

#include <QTextLayout>

#include <algorithm>

namespace {

// Tab stops of paragraphs, twips.
constexpr double kTabStop = 720;

// Line breaks of any kind become the one Qt's layout breaks at.
QString WithLineSeparators(QString text)
{
    text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    text.replace(QLatin1Char('\r'), QChar::LineSeparator);
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return text;
}

Qt::Alignment QtAlignmentOf(int alignment)
{
    switch (alignment) {
    case ReportCanvas::AlignRight:
        return Qt::AlignRight;
    case ReportCanvas::AlignCentre:
        return Qt::AlignHCenter;
    case ReportCanvas::AlignJustify:
        return Qt::AlignJustify;
    default:
        return Qt::AlignLeft;
    }
}

bool IsLayoutBreak(QChar c) { return c == QChar::LineSeparator || c == QLatin1Char('\t'); }

}  // namespace

std::vector<ReportCanvas::LaidLine> ReportCanvas::LayOutRuns(const std::vector<Run>& runs, double firstLeft,
                                                             double left, double right, int alignment, bool oneLine) const
{
    QString text;
    QList<QTextLayout::FormatRange> formats;
    std::vector<int> runStarts;
    // A text of one run (most cells and paragraphs) is laid out in its font
    // alone, without formats.
    std::vector<int> runFonts;
    for (const Run& run : runs) {
        const QString part = WithLineSeparators(run.text);
        runStarts.push_back(static_cast<int>(text.size()));
        runFonts.push_back(FontIndex(run.font));
        if (runs.size() > 1) {
            QTextLayout::FormatRange range;
            range.start = static_cast<int>(text.size());
            range.length = static_cast<int>(part.size());
            range.format.setFont(mFonts[runFonts.back()]);
            formats << range;
        }
        text += part;
    }
    QTextLayout layout(text, mFonts[runs.empty() ? FontIndex(mFont) : runFonts.front()]);
    if (!formats.isEmpty())
        layout.setFormats(formats);
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(oneLine ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setAlignment(QtAlignmentOf(alignment));
    option.setTabStopDistance(kTabStop);
    layout.setTextOption(option);

    std::vector<QTextLine> qtLines;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        const double start = qtLines.empty() ? firstLeft : left;
        line.setLineWidth(oneLine ? 1e7 : std::max(1.0, right - start));
        qtLines.push_back(line);
    }
    layout.endLayout();

    // The run that holds a text position.
    const auto runAt = [&](int pos) {
        const auto it = std::upper_bound(runStarts.begin(), runStarts.end(), pos);
        return std::max(0, static_cast<int>(it - runStarts.begin()) - 1);
    };
    const bool justified = alignment == AlignJustify;
    std::vector<LaidLine> lines;
    for (size_t n = 0; n < qtLines.size(); ++n) {
        const QTextLine& q = qtLines[n];
        LaidLine line;
        line.x = n == 0 ? firstLeft : left;
        line.height = q.height();
        line.ascent = q.ascent();
        line.width = q.naturalTextWidth();
        line.ink = line.x + q.cursorToX(q.textStart());
        const int end = q.textStart() + q.textLength();
        // Segments break where the run changes, at tabs and hard breaks, and
        // in justified lines at every blank, so each is drawn where the
        // layout put it.
        int pos = q.textStart();
        while (pos < end) {
            int stop = pos + 1;
            const int run = runAt(pos);
            while (stop < end && runAt(stop) == run && !IsLayoutBreak(text[stop]) &&
                   !IsLayoutBreak(text[stop - 1]) && !(justified && text[stop - 1] == QLatin1Char(' ')))
                ++stop;
            QString piece = text.mid(pos, stop - pos);
            piece.remove(QChar::LineSeparator);
            piece.remove(QLatin1Char('\t'));
            if (!piece.trimmed().isEmpty() && !runs.empty()) {
                LineSegment segment;
                segment.x = q.cursorToX(pos);
                segment.width = q.cursorToX(stop) - segment.x;
                segment.text = piece;
                segment.font = runFonts[run];
                segment.colour = runs[run].colour;
                line.segments.push_back(std::move(segment));
            }
            pos = stop;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

double ReportCanvas::EmptyLineHeight(const FontSpec& font) const
{
    QTextLayout layout(QString(), QtFontOf(font));
    QTextOption option;
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e7);
    layout.endLayout();
    return line.height();
}

std::vector<ReportCanvas::FlowRun> ReportCanvas::FlowRunsOf(const std::vector<Run>& runs)
{
    std::vector<FlowRun> flow;
    for (const Run& run : runs) {
        if (run.text.isEmpty())
            continue;
        // Black is what every writer draws when it is told no colour.
        const QColor colour = run.colour.isValid() && run.colour.rgb() != QColor(Qt::black).rgb() ? run.colour : QColor();
        if (!flow.empty() && flow.back().bold == run.font.bold && flow.back().italic == run.font.italic &&
            flow.back().font == run.font.name && flow.back().size == run.font.size && flow.back().colour == colour)
            flow.back().text += run.text;
        else
            flow.push_back(FlowRun{run.text, run.font.bold, run.font.italic, run.font.name, run.font.size, colour});
    }
    return flow;
}

void ReportCanvas::Text(const QString& text)
{
    if (!text.isEmpty())
        mPending.push_back(Run{text, mFont, mTextColour});
}

void ReportCanvas::Paragraph(const QString& text)
{
    EnsureDocument();
    if (!text.isEmpty() || mPending.empty())
        mPending.push_back(Run{text, mFont, mTextColour});
    std::vector<Run> runs;
    runs.swap(mPending);
    if (mTextAngle != 0) {
        PlaceTurnedParagraph(runs);
        return;
    }
    PlaceParagraph(runs);
    FlowBlock block;
    block.kind = FlowBlock::Kind::Paragraph;
    block.runs = FlowRunsOf(runs);
    block.align = mAlignment;
    mFlow.push_back(std::move(block));
}

void ReportCanvas::PlaceParagraph(const std::vector<Run>& runs)
{
    const std::vector<LaidLine> lines = LayOutRuns(runs, mX, TextLeft(), TextRight(), mAlignment, false);
    mY += mSpaceBefore;
    for (const LaidLine& line : lines) {
        KeepRoom(line.height);
        for (const LineSegment& segment : line.segments)
            AddText(line.x, mY, line, segment);
        mY += line.height;
    }
    mY += mSpaceAfter;
    mX = TextLeft();
}

// A turned text is one line per hard break, drawn from the current position
// along its angle.
void ReportCanvas::PlaceTurnedParagraph(const std::vector<Run>& runs)
{
    const std::vector<LaidLine> lines = LayOutRuns(runs, 0, 0, 0, AlignLeft, true);
    double offset = 0;
    for (const LaidLine& line : lines) {
        for (const LineSegment& segment : line.segments) {
            DrawOp op;
            op.kind = DrawOp::Kind::Text;
            op.rect = QRectF(mX, mY, segment.x + segment.width, line.height);
            op.baseline = offset + line.ascent;
            op.text = segment.text;
            op.font = segment.font;
            op.colour = segment.colour;
            op.angle = mTextAngle;
            // The segment's own start along the line.
            op.from = QPointF(segment.x, 0);
            CurrentPageData().ops.push_back(std::move(op));
        }
        offset += line.height;
    }
}

QRectF ReportCanvas::MeasureRuns(const std::vector<Run>& runs) const
{
    const std::vector<LaidLine> lines = LayOutRuns(runs, mX, TextLeft(), TextRight(), mAlignment, false);
    double height = mSpaceBefore + mSpaceAfter;
    double inkLeft = lines.empty() ? mX : lines.front().ink;
    double inkRight = inkLeft;
    for (const LaidLine& line : lines) {
        height += line.height;
        inkLeft = std::min(inkLeft, line.ink);
        inkRight = std::max(inkRight, line.ink + line.width);
    }
    return QRectF(QPointF(inkLeft, mY), QPointF(inkRight, mY + height));
}

void ReportCanvas::SetMeasureText(const QString& text)
{
    mMeasureText = text;
    mMeasured = MeasureRuns({Run{text, mFont, mTextColour}});
}

double ReportCanvas::TextWidth(const QString& text) const
{
    double width = 0;
    for (const LaidLine& line : LayOutRuns({Run{text, mFont, mTextColour}}, 0, 0, 0, AlignLeft, true))
        width = std::max(width, line.width);
    return width;
}

double ReportCanvas::TextHeight(const QString& text) const
{
    double height = 0;
    for (const LaidLine& line : LayOutRuns({Run{text, mFont, mTextColour}}, 0, 0, 0, AlignLeft, true))
        height += line.height;
    return height;
}
