// Product text files from outside: any bytes read as a spreadsheet opens a
// text file, within the block asked for and no cell longer than a cell
// holds; the product rules find the last product and judge the file's
// format; and every product name's base name is no longer than the name.

#include "FuzzSupport.h"
#include "fooddescriptions/ImportEAN.h"
#include "fooddescriptions/ImportExportXLS.h"
#include "fooddescriptions/ProductFileRules.h"
#include "platform/SheetCells.h"
#include "platform/TextSheet.h"

namespace {

void CheckFile(const QByteArray& bytes, int rows, int columns, int nameColumn)
{
    const SheetCells cells = TextSheet::FromBytes(bytes, rows, columns);
    if (!cells.Cell(rows + 1, 1).isEmpty() || !cells.Cell(1, columns + 1).isEmpty())
        Fuzz::Violated("a cell outside the block asked for");
    if (!ProductFileRules::IsProductFile(cells))
        return;
    const int lastRow = ProductFileRules::LastRowOf(cells, nameColumn);
    if (lastRow < 0 || lastRow > rows)
        Fuzz::Violated("a last product row outside the file", QString::number(lastRow));
    ProductFileRules::FormatProblem(cells, nameColumn, lastRow);
    for (int r = ProductFileRules::kFirstProductRow; r <= lastRow; ++r) {
        const QString name = cells.Cell(r, nameColumn);
        if (name.size() > 32767)
            Fuzz::Violated("a cell longer than a cell holds", QString::number(name.size()));
        for (const QString& base : {ImportExportXLS::CleanProductName(name), ImportEAN::GetBaseProductName(name)}) {
            if (base.size() > name.size())
                Fuzz::Violated("a base name longer than its product text", name);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The brand product import's block and the EAN tool's.
    CheckFile(bytes, ImportExportXLS::kProductRows, ImportExportXLS::kProductColumns, ImportExportXLS::kProductNameColumn);
    CheckFile(bytes, ImportEAN::kFileRows, ImportEAN::kFileColumns, ImportEAN::kNameColumn);
    return 0;
}
