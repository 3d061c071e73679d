#include "documents/maxgoals.h"

#include "nutrition/CalcFunctions.h"

float maxgoals::MaxGoal(int32_t /*nutid*/)
{
    return CalcFunctions::kUnknown;
}
