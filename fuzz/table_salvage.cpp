// A damaged database file whatever its bytes: the repair's copy reads the
// pages itself where the engine cannot walk them, and either makes a copy
// the engine finds sound or refuses with an error saying why; never a
// crash, and the damaged file keeps its bytes.

#include "FuzzSupport.h"
#include "db/MyDatabase.h"
#include "db/TableSalvage.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Fuzz::Scratch scratch;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    scratch.Fill({"Foods.kvb"}, {bytes});
    const QString damaged = QString::fromStdString(scratch.Path("Foods.kvb"));
    const QString copy = QString::fromStdString(scratch.Path("Foods.copy.kvb"));
    const DaoErr::Mapped error = TableSalvage::CopyInto(damaged, copy);
    if (error.number != 0) {
        if (error.description.isEmpty())
            Fuzz::Violated("refused the file without saying why", damaged);
    } else {
        int32_t number = 0;
        const QString problem = DAODBEngine::CheckDatabaseFile(copy, number);
        if (!problem.isEmpty())
            Fuzz::Violated("the copy is not sound", problem);
    }
    QFile file(damaged);
    if (!file.open(QIODevice::ReadOnly) || file.readAll() != QByteArray(bytes.data(), static_cast<qsizetype>(size)))
        Fuzz::Violated("the damaged file changed", damaged);
    return 0;
}
