// The state a recall interview keeps in the grid's rows, as the grid's users
// name it: the pass and each row's flags are InterviewRows', and a food's
// probe bits the food source's.

#include "grid/window/FooditemsArray.h"

#include "data/Server.h"
#include "grid/rows/InterviewProbes.h"

int32_t FooditemsArray::FoodProbeBits(const QString& foodKey) const
{
    return foodKey.isEmpty() ? 0 : Server::Instance().GetQuestions(foodKey);
}
