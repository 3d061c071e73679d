#pragma once
// The program's one rounding rule: halves go to the even number (CInt, CLng,
// Round), so that stored and shown values agree everywhere. Use these, never
// qRound.

#include <cstdint>

namespace Rounding {

double RoundHalfEven(double value);
// Rounds to the given number of decimal places, halves to even.
double RoundTo(double value, int decimals);
// Whole-number conversions; a value out of range raises the overflow error (6).
int16_t CInt(double value);
int32_t CLng(double value);

}  // namespace Rounding
