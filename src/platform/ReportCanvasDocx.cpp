// The report in a Word document: the paragraphs and tables the HTML and RTF
// writers read, added at the end of the document through the document
// layer, so that a word processor shows the runs and tables the report
// printed.

#include "platform/ReportCanvas.h"

#include "platform/DocxDocument.h"

#include <algorithm>

void ReportCanvas::AppendTo(DocxDocument& document) const
{
    // Adds the runs at pos, each in its own style; pos moves past them.
    const auto addRuns = [&document](int& pos, const std::vector<FlowRun>& runs, bool bold) {
        for (const FlowRun& run : runs) {
            // Line breaks of a run stay inside its paragraph or cell.
            QString text = run.text;
            text.replace(QLatin1Char('\r'), QLatin1Char('\v')).replace(QLatin1Char('\n'), QLatin1Char('\v'));
            if (text.isEmpty())
                continue;
            DocxRange range = document.Range(pos, pos);
            range.InsertAfter(text);
            range.SetFontStyle(run.bold || bold, run.italic);
            pos = range.End();
        }
    };
    // The document ends with a paragraph mark: the report goes before it,
    // in paragraphs of its own.
    int pos = std::max(0, document.Length() - 1);
    if (pos > 0 && document.Range(pos - 1, pos).Text() != QLatin1String("\r")) {
        DocxRange mark = document.Range(pos, pos);
        mark.InsertAfter(QStringLiteral("\r"));
        pos = mark.End();
    }
    for (const FlowBlock& block : mFlow) {
        if (block.kind == FlowBlock::Kind::Paragraph) {
            addRuns(pos, block.runs, false);
            DocxRange mark = document.Range(pos, pos);
            mark.InsertAfter(QStringLiteral("\r"));
            pos = mark.End();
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
                int at = table.Cell(static_cast<int>(r + 1), static_cast<int>(c + 1)).Range().Start();
                addRuns(at, row.cells[c].runs, row.heading);
            }
        }
        table.AutoFormat();
        pos = table.Range().End();
    }
}
