#pragma once
// One GTIN as text, and whether its last character is the GS1 check digit
// of the characters before it (the rightmost of them weighs 3, the weights
// alternating 3 and 1 leftwards). Lengths of 2 to 14 characters can be valid:
// GTIN-8, -12, -13 and -14 among them.

#include <QString>

class GTINClass
{
public:
    // The text exactly as set: no blanks trimmed, no leading zeros removed.
    const QString& gtin() const { return m_gtin; }
    void SetGtin(const QString& gtin) { m_gtin = gtin; }
    bool IsValid() const;

    // The check digit of a body of 1 to 13 digits; "" for any other body.
    static QString CheckDigit(const QString& body);

private:
    QString m_gtin;
};
