#include "documents/mingoals.h"

#include "nutrition/CalcFunctions.h"

float mingoals::MinGoal(int32_t /*nutid*/)
{
    return CalcFunctions::kUnknown;
}
