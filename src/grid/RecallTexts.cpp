/*
 * Cuts entry texts into parts with stateless Qt string calls; empty text gives an empty list or an
 * empty string.
 */
#include "grid/RecallTexts.h"

namespace RecallTexts {

QStringList SplitNonBlank(const QString& text, const QString& delimiter)
{
    QStringList parts;
    // With "," as delimiter, "a,, b" gives "a" and " b".
    for (const QString& part : text.split(delimiter, Qt::KeepEmptyParts, Qt::CaseInsensitive))
        if (!part.trimmed().isEmpty())
            parts.append(part);
    return parts;
}

QString TextBeforeDoubleDash(const QString& text) { return text.section(QStringLiteral("--"), 0, 0); }

QString TextBeforeComma(const QString& text) { return text.section(QLatin1Char(','), 0, 0); }

}  // namespace RecallTexts
