#pragma once
// The program's conversions of loosely typed values: numeric tests and
// conversions (text in the user's number format,
// numbers, Booleans, Null), with the run-time error numbers its callers test.
// Whole-number conversions round halves to the even number.

#include <QLocale>
#include <QString>
#include <QVariant>
#include <cstdint>

namespace VariantConvert {

// Raises the run-time error with its standard description.
[[noreturn]] void RaiseRuntimeError(int number);

// Removes leading and trailing blanks; other white space stays.
QString Trim(const QString& text);
// The value as text; "" for Null.
inline QString TextOrEmpty(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

// Reads a number written in the user's format (sign, digits, separators,
// exponent). False for anything else, infinities and NaN included.
bool ParseNumber(const QString& text, double& value);
// Plain decimal digits, at most fifteen of them: the whole number they write
// (every locale reads them alike, and a double holds it exactly). False for
// any other text, which callers then read the long way.
bool ParseDigits(QStringView text, double& value);

// As ParseNumber in the given locale's format, then in the C format, so
// that SQL text such as "2.5" reads the same under every locale. Blank text,
// infinities and NaN are no number.
bool ParseNumberOrCForm(const QString& text, const QLocale& locale, double& value);

// True for numbers, Booleans and text that ParseNumber accepts.
bool IsNumeric(const QVariant& value);

// Null raises 94; text that is not a number and values of other kinds 13;
// a result out of the target's range 6. True converts to -1.
double ToDouble(const QVariant& value);
float ToSingle(const QVariant& value);
int32_t ToLong(const QVariant& value);
int16_t ToInteger(const QVariant& value);

// "True"/"False" in any case, or a number (non-zero is True). Null raises 94,
// anything else 13.
bool ToBoolean(const QVariant& value);

}  // namespace VariantConvert
