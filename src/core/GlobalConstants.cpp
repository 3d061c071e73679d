/*
 * Tests a column kind against an explicit list, so 0, 7 to 9, 11 to 13 and negative kinds give
 * false.
 */
#include "core/GlobalConstants.h"

#include "core/DebugMod.h"

namespace GlobalConstants {

bool IsFixedInfoColumn(int32_t columnKind)
{
    DebugMod::Proc trace(1041000);
    switch (columnKind) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 10:
    case 14:
        return true;
    default:
        return false;
    }
}

}  // namespace GlobalConstants
