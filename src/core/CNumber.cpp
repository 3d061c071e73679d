/*
 * Reads a finite number from text by C-locale rules, whatever the user's locale.
 */
#include "core/CNumber.h"

#include <QLocale>

#include <cmath>

namespace CNumber {

bool Parse(const QString& text, double& value)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    QLocale c = QLocale::c();
    // Makes "1,234" fail instead of reading as 1234.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double parsed = c.toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(parsed))
        return false;
    // Written on success only.
    value = parsed;
    return true;
}

}  // namespace CNumber
