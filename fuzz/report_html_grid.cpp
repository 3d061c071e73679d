// The reader of the report's HTML export that "Publish to Excel" uses: any
// bytes read without a crash into rows no wider, longer or more numerous
// than its limits, and reading the same bytes twice gives the same rows.

#include "FuzzSupport.h"
#include "platform/ReportHtmlGrid.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const ReportHtmlGrid::Grid grid = ReportHtmlGrid::Read(bytes);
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
