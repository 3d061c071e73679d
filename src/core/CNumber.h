#pragma once
// Numbers as files and formats write them: the C form, whatever the user's
// locale.

#include <QString>

namespace CNumber {

// Reads text in the C form (blanks around it ignored). False for blank
// text, group separators, infinities, NaN and anything that is no number.
bool Parse(const QString& text, double& value);

}  // namespace CNumber
