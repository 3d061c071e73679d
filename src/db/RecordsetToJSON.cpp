/*
 * Builds the whole text in memory in one forward pass: ValueText turns each cell into text,
 * JSONReader escapes it, and the finished records are joined inside an envelope that carries their
 * count. Errors raised while reading are trapped and cleared here, so the caller learns of them
 * from the returned text alone.
 */
#include "db/RecordsetToJSON.h"

#include "core/JSONReader.h"
#include "core/KvError.h"
#include "db/DaoTypes.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"

#include <QDateTime>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A value's text in the C locale, as every number and date the program
// writes into JSON.
QString ValueText(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    switch (value.typeId()) {
    // QVariant's own toString would give lower-case "true" and "false".
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Float:
        // Seven digits keep a single's rounding out of the text: 0.1f gives 0.1, where fifteen
        // would give 0.100000001490116.
        return QString::number(value.toFloat(), 'g', 7);
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QDateTime:
        return DaoType::DateText(value.toDateTime());
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

}  // namespace

QString RecordsetToJSON(MyRecordset& rs)
{
    bool atRow = false;
    if (!Err::Trap([&] { atRow = !rs.IsBOF() && !rs.IsEOF(); }) || !atRow) {
        Err::Clear();
        return QStringLiteral("null");
    }
    QStringList records;
    const bool written = Err::Trap([&] {
        MyFields fields = rs.Fields();
        const int count = fields.Count();
        while (!rs.IsBOF() && !rs.IsEOF()) {
            QStringList pairs;
            for (int i = 0; i < count; ++i) {
                const MyField field = fields[i];
                pairs << QLatin1Char('"') + field.name() + QStringLiteral("\":\"") +
                             JSONReader::EscapeRecordValue(ValueText(rs.FieldValue(i))) + QLatin1Char('"');
            }
            records << QLatin1Char('{') + pairs.join(QLatin1Char(',')) + QLatin1Char('}');
            rs.MoveNext();
        }
    });
    // Records gathered before the error are dropped, so no partial document is returned.
    if (!written) {
        Err::Clear();
        return QString();
    }
    // The count is written as quoted text: two records end with "RecordCount":"2".
    return QStringLiteral("( {\"Records\": [") + kCrLf + records.join(QLatin1Char(',') + kCrLf) + kCrLf +
           QStringLiteral("], \"RecordCount\":\"") + QString::number(records.size()) + QStringLiteral("\" } )");
}
