// The key=value reader: any text reads without a crash, and a store read
// without an error, written as Save writes it and read again, keeps every
// key and value that has no blank at either end.

#include "FuzzSupport.h"
#include "core/INIFile.h"
#include "core/KvError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = Fuzz::Text(data, size);
    INIFile ini;
    try {
        ini.InitFromString(text);
    } catch (const KvError&) {
        return 0;
    }
    QString written;
    for (const auto& [key, value] : ini.Entries())
        written += key + QLatin1Char('=') + value + QStringLiteral("\r\n");
    INIFile again;
    try {
        again.InitFromString(written);
    } catch (const KvError&) {
        Fuzz::Violated("what a read gave does not read back", written);
    }
    if (again.Entries() != ini.Entries())
        Fuzz::Violated("what a read gave reads back as other entries", text + QStringLiteral("\n") + written);
    return 0;
}
