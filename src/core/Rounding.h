#pragma once
// Rounding as the program has always done it: halves go to the even number
// (CInt, CLng, Round). Use these, never qRound.

#include <cstdint>

namespace VBMath {

double RoundHalfEven(double value);
// Rounds to the given number of decimal places, halves to even.
double RoundTo(double value, int decimals);
// Whole-number conversions; a value out of range raises the overflow error (6).
int16_t CInt(double value);
int32_t CLng(double value);

}  // namespace VBMath
