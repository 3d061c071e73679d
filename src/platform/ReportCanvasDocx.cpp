// The report in a Word document: the paragraphs and tables the HTML and RTF
// writers read, added at the end of the document through the document
// layer, as the report drew them: each run in its font and size, each
// paragraph without the template's spacing, each table as wide as its
// columns were, with the rules its border drew and the room its cells
// gave their text, broken into the lines the page shows. A table is
// followed by a paragraph of its own, so that a word processor never joins
// two tables into one; where framed tables stand one on the other, as the
// label's blocks do, that paragraph is a hairline and the lower table draws
// no rule along its top, so that one rule parts them as on the page.

#include "platform/ReportCanvas.h"

#include "platform/DocxDocument.h"

#include <algorithm>
#include <cmath>

namespace {

// The room the canvas leaves round a cell's text, twips.
constexpr int kCellMargin = 90;
constexpr int kCellMarginTop = 20;
// The paragraph that parts two tables: one point tall, or a hairline
// between framed tables that stand one on the other.
constexpr int kPartingLineHeight = 20;
constexpr int kHairlineHeight = 2;

// The document layer's alignments: 0 left, 1 right, 2 centred, 3 justified.
int DocxAlignmentOf(int alignment)
{
    switch (alignment) {
    case ReportCanvas::AlignRight:
        return 1;
    case ReportCanvas::AlignCentre:
        return 2;
    case ReportCanvas::AlignJustify:
        return 3;
    default:
        return 0;
    }
}

// Where a table stands: tables are centred or put at the right margin as
// the canvas placed them, and justified ones stand at the left margin.
int DocxTablePlaceOf(int alignment)
{
    return alignment == ReportCanvas::AlignCentre ? 2 : alignment == ReportCanvas::AlignRight ? 1 : 0;
}

}  // namespace

void ReportCanvas::AppendTo(DocxDocument& document) const
{
    // Adds the runs at pos, each in its font; pos moves past them.
    const auto addRuns = [&document](int& pos, const std::vector<FlowRun>& runs, bool bold) {
        for (const FlowRun& run : runs) {
            // Line breaks of a run stay inside its paragraph or cell.
            QString text = run.text;
            text.replace(QLatin1Char('\r'), QLatin1Char('\v')).replace(QLatin1Char('\n'), QLatin1Char('\v'));
            if (text.isEmpty())
                continue;
            DocxRange range = document.Range(pos, pos);
            range.InsertAfter(text);
            range.SetFont(DocxFont{run.font, run.size, run.bold || bold, run.italic, run.colour});
            pos = range.End();
        }
    };
    const auto newParagraph = [&document](int& pos) {
        DocxRange mark = document.Range(pos, pos);
        mark.InsertAfter(QStringLiteral("\r"));
        pos = mark.End();
    };
    // The document ends with a paragraph mark: the report goes before it,
    // in paragraphs of its own.
    int pos = std::max(0, document.Length() - 1);
    if (pos > 0 && document.Range(pos - 1, pos).Text() != QLatin1String("\r"))
        newParagraph(pos);
    // The paragraph after the last block when that was a framed table.
    int framedParting = -1;
    for (const FlowBlock& block : mFlow) {
        const bool framed = block.kind == FlowBlock::Kind::Table && block.border != BorderNone;
        const int partingAbove = framed ? framedParting : -1;
        const bool stacked = partingAbove >= 0;
        framedParting = -1;
        if (block.kind == FlowBlock::Kind::Paragraph) {
            const int start = pos;
            addRuns(pos, block.runs, false);
            document.Range(start, pos).SetParagraphLayout(DocxAlignmentOf(block.align));
            newParagraph(pos);
            continue;
        }
        size_t columns = 0;
        for (const FlowRow& row : block.rows)
            columns = std::max(columns, row.cells.size());
        if (block.rows.empty() || columns == 0)
            continue;
        DocxTable table =
            document.AddTable(document.Range(pos, pos), static_cast<int>(block.rows.size()), static_cast<int>(columns));
        for (size_t r = 0; r < block.rows.size(); ++r) {
            const FlowRow& row = block.rows[r];
            for (size_t c = 0; c < row.cells.size(); ++c) {
                const DocxRange cell = table.Cell(static_cast<int>(r + 1), static_cast<int>(c + 1)).Range();
                int at = cell.Start();
                addRuns(at, block.kind == FlowBlock::Kind::Table ? RunsInDrawnLines(row.cells[c]) : row.cells[c].runs,
                        row.heading);
                document.Range(cell.Start(), at).SetParagraphLayout(DocxAlignmentOf(row.cells[c].align));
            }
        }
        if (block.kind == FlowBlock::Kind::Outline) {
            table.AutoFormat();
        } else {
            DocxTableLook look;
            for (const double width : block.widths)
                look.widths.append(static_cast<int>(std::lround(std::max(0.0, width))));
            for (const bool oneLine : block.oneLine)
                look.oneLine.append(oneLine);
            look.frame = block.border != BorderNone;
            look.openTop = stacked;
            look.rowRules = block.border == BorderGrid;
            look.columnRules = block.border == BorderGrid && block.columnRules;
            look.cellMargin = kCellMargin;
            look.cellMarginTop = kCellMarginTop;
            look.alignment = DocxTablePlaceOf(block.align);
            table.SetLook(look);
            if (look.rowRules) {
                for (size_t r = 1; r < block.rows.size(); ++r)
                    if (!block.rows[r].ruleAbove)
                        table.Row(static_cast<int>(r + 1)).RemoveRuleAbove();
            }
        }
        if (stacked)
            document.Range(partingAbove, partingAbove).SetParagraphLayout(0, kHairlineHeight);
        pos = table.Range().End();
        // The paragraph after the table, which parts it from the next one.
        const int parting = pos;
        newParagraph(pos);
        document.Range(parting, parting).SetParagraphLayout(0, kPartingLineHeight);
        if (framed)
            framedParting = parting;
    }
}
