// The record cache bound to the open food database. The cache belongs to
// the access layer, which knows no food database; this layer joins them.

#include "data/DBClass.h"
#include "data/access/RSCache.h"

#include "core/DebugMod.h"

void RSCache::Init(const DBClass& db, const QString& sql, bool indexed)
{
    DebugMod::Proc trace(2111007);
    Init2(db.DB(), sql, indexed);
}
