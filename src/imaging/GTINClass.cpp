/*
 * Recomputes the check digit from all characters but the last and compares the two as text, so a
 * body that CheckDigit answers with "" never matches.
 */
#include "imaging/GTINClass.h"

QString GTINClass::CheckDigit(const QString& body)
{
    if (body.isEmpty() || body.size() > 13)
        return QString();
    int sum = 0;
    // From the last character leftwards the weights are 3, 1, 3, 1, ...
    for (qsizetype i = body.size() - 1, weight = 3; i >= 0; --i, weight = 4 - weight) {
        const QChar c = body.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QString();
        sum += static_cast<int>(weight) * (c.unicode() - '0');
    }
    // For the body 9638507 the sum is 86, so d is 6 and the digit is 4.
    const int d = sum % 10;
    return QString::number(d == 0 ? 0 : 10 - d);
}

bool GTINClass::IsValid() const
{
    if (m_gtin.size() < 2 || m_gtin.size() > 14)
        return false;
    return m_gtin.right(1) == CheckDigit(m_gtin.left(m_gtin.size() - 1));
}
