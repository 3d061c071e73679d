/*
 * Checks the kinds from -1 to 16: only 1 to 6, 10 and 14 are fixed.
 */
#include "core/GlobalConstants.h"

#include <gtest/gtest.h>

TEST(GlobalConstantsTest, FixedInfoColumns)
{
    for (int32_t kind = -1; kind <= 16; ++kind) {
        const bool fixed = (kind >= 1 && kind <= 6) || kind == 10 || kind == 14;
        EXPECT_EQ(GlobalConstants::IsFixedInfoColumn(kind), fixed) << kind;
    }
}
