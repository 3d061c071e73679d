/*
 * Passes the connection of the open food database to the cache's Init2, together with the caller's
 * queries unchanged.
 */
#include "data/RSCacheInit.h"

#include "data/DBClass.h"
#include "db/RSCache.h"

#include "core/DebugMod.h"

void InitRSCache(RSCache& cache, const DBClass& db, const QString& sql, bool indexed, const QString& keyedSql,
                 const QString& rangeSql)
{
    DebugMod::Proc trace(2111007);
    cache.Init2(db.DB(), sql, indexed, keyedSql, rangeSql);
}
