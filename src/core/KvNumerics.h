#pragma once
// The stored form of a missing whole number: every 32-bit field that can be
// empty (documents, grids, labels, nutrient records) holds -99999999 for "no
// value". In a variant the missing value is Null. Nothing guards the value
// on the way in: a real -99999999 cannot be told from a missing one.

#include <QString>
#include <QVariant>
#include <cstdint>

namespace KvNumerics {

constexpr int32_t MissingLong = -99999999;

// "" for the missing value, otherwise the number in decimal.
QString LongToText(int32_t value);
// The missing value for "" and for text that is not a number; otherwise the
// number rounded half to even. A number beyond 32 bits raises overflow (6).
int32_t TextToLong(const QString& text);
bool IsMissing(int32_t value);
// The value of a 32- or 16-bit whole number; the missing value for anything
// else (Null, text, fractions, other number kinds).
int32_t VariantToLong(const QVariant& value);
// Null for the missing value.
QVariant LongToVariant(int32_t value);

}  // namespace KvNumerics
