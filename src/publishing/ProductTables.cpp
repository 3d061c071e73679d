/*
 * Checks that a recordset has the columns a run needs and brings GTINs of differing column types
 * to one text form, so that they can be compared as strings.
 */
#include "publishing/ProductTables.h"

#include "core/KvError.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"

#include <algorithm>
#include <cmath>

namespace ProductTables {

const QString kErrorSource = QStringLiteral("ProductDatabase");

void RequireColumns(MyRecordset& rows, const QString& table, const QStringList& columns)
{
    for (const QString& column : columns)
        if (!GlobalDBFunctions::RecordsetFieldExists(rows, column)) {
            // The recordset may have no database to name; the message then carries an empty name
            // instead of failing on a null pointer.
            const std::shared_ptr<MyDatabase> db = rows.Database();
            Err::Raise(kMissingColumn, kErrorSource,
                       QStringLiteral("The table %1 of %2 has no column %3.")
                           .arg(table, db ? db->name() : QString(), column));
        }
}

// The number 123.0, the text "00123" and the text " 123 " all give "123". A number with a fraction
// keeps up to 17 significant digits, enough to tell any two doubles apart.
QString GtinText(const QVariant& value)
{
    if (value.isNull())
        return QString();
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        // Every GTIN has at most 14 digits: well within a double's exact range.
        if (std::floor(number) == number && std::fabs(number) < 1e15)
            return QString::number(static_cast<qint64>(number));
        return QString::number(number, 'g', 17);
    }
    default: {
        QString text = value.toString().trimmed();
        // Digits name the same GTIN with or without leading zeros.
        const bool digits = !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
        if (digits) {
            qsizetype zeros = 0;
            // Stops before the last character, so "000" becomes "0" and not an empty text.
            while (zeros + 1 < text.size() && text.at(zeros) == QLatin1Char('0'))
                ++zeros;
            text.remove(0, zeros);
        }
        return text;
    }
    }
}

}  // namespace ProductTables
