// The reader of the report's HTML export that "Publish to Excel" uses: any
// bytes read without a crash into blocks and rows no wider, longer or more
// numerous than its limits, with sizes and heights of reason, and reading
// the same bytes twice gives the same rows.

#include "FuzzSupport.h"
#include "platform/ReportHtmlGrid.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const ReportHtmlGrid::Document document = ReportHtmlGrid::ReadDocument(bytes);
    if (document.blocks.size() > static_cast<size_t>(ReportHtmlGrid::kMaxRows))
        Fuzz::Violated("more blocks than the limit");
    for (const ReportHtmlGrid::Block& block : document.blocks) {
        if (block.widths.size() > static_cast<size_t>(ReportHtmlGrid::kMaxColumns))
            Fuzz::Violated("more columns than the limit");
        for (const double width : block.widths)
            if (!(width >= 0 && width < 100000))
                Fuzz::Violated("a column width out of reason");
        for (const ReportHtmlGrid::Row& row : block.rows) {
            if (!(row.height >= 0 && row.height < 100000))
                Fuzz::Violated("a row height out of reason");
            for (const ReportHtmlGrid::Cell& cell : row.cells)
                if (!(cell.size > 0 && cell.size < 100000))
                    Fuzz::Violated("a text size out of reason");
        }
    }
    const ReportHtmlGrid::Grid grid = document.ToGrid();
    if (static_cast<int>(grid.rows.size()) > ReportHtmlGrid::kMaxRows)
        Fuzz::Violated("more rows than the limit");
    for (const QStringList& row : grid.rows) {
        if (row.size() > ReportHtmlGrid::kMaxColumns)
            Fuzz::Violated("a row wider than the limit");
        for (const QString& cell : row)
            if (cell.size() > ReportHtmlGrid::kMaxCellText)
                Fuzz::Violated("a cell longer than the limit", cell.left(80));
    }
    if (ReportHtmlGrid::Read(bytes).rows != grid.rows)
        Fuzz::Violated("two readings differ");
    return 0;
}
