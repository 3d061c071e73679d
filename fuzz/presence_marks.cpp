// The lock file beside a database, written by every copy of the program
// that opens it (and anyone who may write the folder): whatever its bytes,
// reading who else has the database open never crashes, names at most one
// copy for every three lines, and a second read names the same copies (the
// first took the stale entries away).

#include "FuzzSupport.h"
#include "db/PresenceMarks.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Fuzz::Scratch scratch;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    scratch.Fill({"Foods.kvb.ldb"}, {bytes});
    const QString database = QString::fromStdString(scratch.Path("Foods.kvb"));
    const QStringList others = PresenceMarks::Others(database);
    const qsizetype lines = QByteArray(bytes.data(), static_cast<qsizetype>(size)).count('\n') + 1;
    if (others.size() > lines / 3)
        Fuzz::Violated("more copies named than the file has entries", others.join(QLatin1Char('\n')));
    const QStringList again = PresenceMarks::Others(database);
    if (again != others)
        Fuzz::Violated("a second read names other copies", others.join(QLatin1Char('\n')) + QStringLiteral("\n--\n") +
                                                                    again.join(QLatin1Char('\n')));
    return 0;
}
