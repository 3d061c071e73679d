// Format as queries compute it: any format text formats numbers, dates,
// texts and Null without a crash, under both a grouping and a comma-decimal
// locale.

#include "FuzzSupport.h"
#include "db/AccessFormat.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString format = Fuzz::Text(data, size);
    static const QVariant values[] = {
        QVariant(),
        QVariant(0),
        QVariant(-1.5),
        QVariant(12345.6789),
        QVariant(1e300),
        QVariant(-1e-300),
        QVariant(std::numeric_limits<double>::quiet_NaN()),
        QVariant(std::numeric_limits<double>::infinity()),
        QVariant(true),
        QVariant(QDateTime(QDate(2003, 1, 2), QTime(7, 0))),
        QVariant(QDateTime(QDate(1899, 12, 30), QTime(0, 0))),
        QVariant(QStringLiteral("abc")),
        QVariant(QStringLiteral("12.5")),
        QVariant(QStringLiteral("2003-01-02 07:00:00")),
        QVariant(QString()),
    };
    static const QLocale locales[] = {QLocale(QStringLiteral("en_US")), QLocale(QStringLiteral("de_DE"))};
    for (const QLocale& locale : locales) {
        for (const QVariant& value : values)
            AccessFormat::Format(value, format, locale);
    }
    return 0;
}
