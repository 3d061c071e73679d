#pragma once
// The program's one rounding rule: halves go to the even number (CInt, CLng,
// Round), so that stored and shown values agree everywhere. Use these, never
// qRound.

#include <cstdint>

namespace Rounding {

double RoundHalfEven(double value);
// Rounds to the given number of decimal places, halves to even.
double RoundTo(double value, int decimals);
// The shortest decimal that reads back as the single, as a double: a
// single's 1.1 is 1.1 here, not 1.100000023841858.
double DecimalOf(float value);
// Rounds the shortest decimal that reads back as the value to the given
// number of places, halves to even: 0.95, held as 0.94999…, gives 1.0.
double RoundDecimalTo(double value, int decimals);
// Whole-number conversions; a value out of range raises the overflow error (6).
int16_t CInt(double value);
int32_t CLng(double value);

}  // namespace Rounding
