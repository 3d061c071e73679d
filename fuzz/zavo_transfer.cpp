// ZAVO transfer files: any bytes read without a crash; a file is either
// refused with a message and nothing kept, or accepted with no more rows
// than a grid takes and no separator (TAB, CR or LF) in any cell.

#include "FuzzSupport.h"
#include "documents/ZavoTransferFile.h"

#include <QByteArray>

namespace {

bool HasSeparator(const QString& cell)
{
    return cell.contains(QLatin1Char('\t')) || cell.contains(QLatin1Char('\r')) || cell.contains(QLatin1Char('\n'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    ZavoTransferFile file;
    if (!file.Read(bytes)) {
        if (file.Error().isEmpty())
            Fuzz::Violated("a refused file gave no message");
        if (!file.Rows().empty() || file.PersonDetails() || file.Description())
            Fuzz::Violated("a refused file kept what it read", file.Error());
        return 0;
    }
    if (static_cast<int32_t>(file.Rows().size()) > ZavoTransferFile::kMaxRows)
        Fuzz::Violated("an accepted file has more rows than a grid takes");
    for (const ZavoTransferFile::Row& row : file.Rows()) {
        for (const QString* cell : {&row.mealName, &row.foodId, &row.foodName, &row.quantity, &row.frequency, &row.note})
            if (HasSeparator(*cell))
                Fuzz::Violated("a cell holds a separator", *cell);
    }
    return 0;
}
