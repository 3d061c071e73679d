// Reading an Access file whatever its bytes: the reader lists its tables,
// their columns and every row, or refuses the file with 3343 (or a table
// with 3078) naming it; never a crash, never a change to the file.

#include "FuzzSupport.h"
#include "core/KvError.h"
#include "db/AccessFileReader.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Fuzz::Scratch scratch;
    // A runaway read is stopped well inside the fuzzer's own time and
    // memory limits, and refused like any unreadable file.
    static const bool bounded = [] {
        AccessFileReader::SetLimits(2000, qint64(1) << 30);
        return true;
    }();
    (void)bounded;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    scratch.Fill({"Source.mdb"}, {bytes});
    const QString path = QString::fromStdString(scratch.Path("Source.mdb"));
    try {
        AccessFileReader reader(path);
        for (const QString& table : reader.TableNames()) {
            const qsizetype columns = reader.Columns(table).size();
            reader.ReadRows(table, [&](const QVariantList& row) {
                if (row.size() != columns)
                    Fuzz::Violated("a row whose values do not match the table's columns", table);
            });
        }
    } catch (const KvError& error) {
        if ((error.Number() != 3343 && error.Number() != 3078) || !error.Description().contains(path))
            Fuzz::Violated("refused without naming the file", error.Description());
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.readAll() != QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())))
        Fuzz::Violated("the file itself was changed", path);
    return 0;
}
