/*
 * Sets up a record cache over a DBClass that was never opened and expects error 91 when counting.
 */
#include "data/RSCacheInit.h"

#include "db/RSCache.h"
#include "data/DBClass.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

TEST(RSCacheInitTest, CacheOfAClosedFoodDatabaseHasNoDatabase)
{
    TestSupport::ResetRuntime();
    DBClass food;
    RSCache cache;
    // Stands outside ErrorOf, so the setup itself must not raise.
    InitRSCache(cache, food, QStringLiteral("SELECT DocID FROM Documents ORDER BY DocID"), true);
    EXPECT_EQ(TestSupport::ErrorOf([&] { cache.Count(); }), 91) << "no database is open";
}

}  // namespace
