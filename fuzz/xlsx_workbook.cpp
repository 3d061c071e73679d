// Keyword workbooks from outside: any bytes open as a workbook or with the
// workbook reader's error naming the file; every sheet of one that opens
// gives its cells within the block asked for, or the same error; and the
// import's reading rules walk the sheet it would choose, row by row, to a
// description name (or the reason the row is left out) without a crash.

#include "FuzzSupport.h"
#include "core/KvError.h"
#include "fooddescriptions/KeywordWorkbook.h"
#include "platform/SheetCells.h"
#include "platform/XlsxReader.h"

namespace {

// A workbook from outside may list any number of sheets; a few are enough
// to reach every path of the reader.
constexpr int kSheetsRead = 8;

void ReadRows(const SheetCells& cells)
{
    if (!KeywordWorkbook::SheetProblem(cells).isEmpty())
        return;
    KeywordWorkbook::RowReader reader;
    const int lastRow = KeywordWorkbook::LastRow(cells);
    for (int r = 1; r <= lastRow; ++r) {
        const KeywordWorkbook::Row row = reader.Read(cells, r);
        if (row.skipped)
            continue;
        if (row.termCount < 1 || row.termCount > KeywordWorkbook::kLastColumn)
            Fuzz::Violated("a row counts an impossible number of terms", QString::number(row.termCount));
        if (row.markerColumn != 0 && (row.markerColumn < 3 || row.markerColumn > KeywordWorkbook::kLastColumn))
            Fuzz::Violated("a marker outside C to Y", QString::number(row.markerColumn));
        if (row.extraFlagColumn != 0 && row.extraFlagColumn < row.markerColumn + 2)
            Fuzz::Violated("a second marker before the cells after the first", QString::number(row.extraFlagColumn));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString file = QStringLiteral("fuzz.xlsx");
    try {
        const Xlsx::Workbook workbook = Xlsx::Workbook::FromBytes(bytes, file);
        for (int sheet = 1; sheet <= workbook.SheetCount() && sheet <= kSheetsRead; ++sheet) {
            const SheetCells cells = workbook.Cells(sheet, KeywordWorkbook::kReadRows, KeywordWorkbook::kReadColumns);
            if (cells.Cell(KeywordWorkbook::kReadRows + 1, 1).size() || cells.Cell(1, KeywordWorkbook::kReadColumns + 1).size())
                Fuzz::Violated("a cell outside the block asked for");
            if (cells.LastRowBeyond() != 0 && cells.LastRowBeyond() <= KeywordWorkbook::kReadRows)
                Fuzz::Violated("a row past the block inside it", QString::number(cells.LastRowBeyond()));
        }
        const int chosen = KeywordWorkbook::SheetToRead(workbook);
        if (chosen != 0)
            ReadRows(workbook.Cells(chosen, KeywordWorkbook::kReadRows, KeywordWorkbook::kReadColumns));
    } catch (const KvError& error) {
        if (error.Number() != Xlsx::ErrNum::Damaged || !error.Description().endsWith(QStringLiteral(": ") + file))
            Fuzz::Violated("the reader failed without naming the damaged file", error.Description());
    }
    return 0;
}
