// The Access-SQL translator: any statement or condition translates or is
// refused with the translator's error, never a crash.

#include "FuzzSupport.h"
#include "core/KvError.h"
#include "db/AccessSql.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString sql = Fuzz::Text(data, size);
    try {
        AccessSql::Translate(sql);
    } catch (const KvError&) {
    }
    try {
        AccessSql::TranslateExpression(sql);
    } catch (const KvError&) {
    }
    AccessSql::UnquoteName(AccessSql::QuoteName(sql));
    return 0;
}
