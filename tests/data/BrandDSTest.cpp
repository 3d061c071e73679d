// The brand names of the brand-names source, as a recall interview checks an answer against them.

#include "data/BrandDS.h"

#include "core/KvError.h"

#include <gtest/gtest.h>

namespace {

TEST(BrandDSNames, ABrandExistsWhateverItsLetterCase)
{
    BrandDS brands;
    brands.Alloc(2);
    brands.Add(1, QStringLiteral("Acme"), 1);
    brands.Add(2, QStringLiteral("Bolt"), 2);
    EXPECT_TRUE(brands.BrandExists(QStringLiteral("ACME")));
    EXPECT_FALSE(brands.BrandExists(QStringLiteral("Acm")));
    EXPECT_FALSE(brands.BrandExists(QString())) << "entry 0 is no brand";
    EXPECT_EQ(brands.Count(), 2);
}

TEST(BrandDSNames, AnIndexOutsideTheNamesIsASubscriptError)
{
    BrandDS brands;
    brands.Alloc(1);
    EXPECT_THROW(brands.Add(2, QStringLiteral("Acme"), 1), KvError);
    EXPECT_THROW(brands.BrandNames(-1), KvError);
}

}  // namespace
