#include "documents/RDIS.h"

#include "documents/FooditemsArray.h"
#include "documents/PersonInfo.h"

void RDIS::SetSources(FooditemsArray* grid, PersonInfo* person)
{
    mGrid = grid;
    mPerson = person;
}

FooditemsArray* RDIS::FoodItems() const { return mGrid.data(); }

PersonInfo* RDIS::Person() const { return mPerson.data(); }

namespace {
constexpr float kUnknown = -32.0f;
}  // namespace

float RDIS::EAR(int32_t /*nutid*/) { return kUnknown; }
float RDIS::rdi(int32_t /*nutid*/) { return kUnknown; }
float RDIS::AI(int32_t /*nutid*/) { return kUnknown; }
float RDIS::ul(int32_t /*nutid*/) { return kUnknown; }
float RDIS::SDTMin(int32_t /*nutid*/) { return kUnknown; }
float RDIS::SDTMax(int32_t /*nutid*/) { return kUnknown; }
bool RDIS::IsEAR(int32_t /*nutid*/) { return false; }
bool RDIS::IsRDI(int32_t /*nutid*/) { return false; }
bool RDIS::IsAI(int32_t /*nutid*/) { return false; }
bool RDIS::IsUL(int32_t /*nutid*/) { return false; }
bool RDIS::IsSDTMin(int32_t) { return false; }
bool RDIS::IsSDTMax(int32_t) { return false; }
float RDIS::EERM() { return kUnknown; }
float RDIS::DEER() { return kUnknown; }
float RDIS::EER() { return kUnknown; }
bool RDIS::IsEERM() { return true; }
