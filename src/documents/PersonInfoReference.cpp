// The person details pane's nutrient reference values.

#include "documents/PersonInfo.h"

#include "nutrition/ReferenceSource.h"

bool PersonInfo::IsEAR(int32_t) { return false; }
float PersonInfo::EAR(int32_t) { return -32.0f; }
bool PersonInfo::IsRDI(int32_t) { return false; }
float PersonInfo::rdi(int32_t) { return -32.0f; }
bool PersonInfo::IsAI(int32_t) { return false; }
float PersonInfo::AI(int32_t) { return -32.0f; }
bool PersonInfo::IsUL(int32_t) { return false; }
float PersonInfo::ul(int32_t) { return -32.0f; }
bool PersonInfo::IsSDTMin(int32_t) { return false; }
float PersonInfo::SDTMin(int32_t) { return -32.0f; }
bool PersonInfo::IsSDTMax(int32_t) { return false; }
float PersonInfo::SDTMax(int32_t) { return -32.0f; }
bool PersonInfo::IsDI(int32_t) { return false; }
float PersonInfo::di(int32_t) { return -32.0f; }
bool PersonInfo::HasAnyEAR() { return false; }
bool PersonInfo::HasAnyRDI() { return false; }
bool PersonInfo::HasAnyAI() { return false; }
bool PersonInfo::HasAnyUL() { return false; }
bool PersonInfo::HasAnySDTMin() { return false; }
bool PersonInfo::HasAnySDTMax() { return false; }
