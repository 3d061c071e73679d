#pragma once
// Binds a record cache to the open food database. The cache belongs to the
// access layer, which knows no food database; this layer joins the two.

#include <QString>

class DBClass;
class RSCache;

// RSCache::Init2 with the food database's connection.
void InitRSCache(RSCache& cache, const DBClass& db, const QString& sql, bool indexed,
                 const QString& keyedSql = QString(), const QString& rangeSql = QString());
