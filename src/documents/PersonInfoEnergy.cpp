// The person details pane's energy requirements and their computation.

#include "documents/PersonInfo.h"

void PersonInfo::ComputeReferenceValues() {}
float PersonInfo::EERM() { return EERMValue; }
float PersonInfo::DEER() { return DEERValue; }
float PersonInfo::EER() { return EERValue; }
bool PersonInfo::IsEERM() { return EERIsEERM; }
float PersonInfo::BMR() const { return BMRValue; }
float PersonInfo::PAL() const { return PALValue; }
float PersonInfo::BMI() const { return -32.0f; }
