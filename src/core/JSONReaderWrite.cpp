#include "core/JSONReader.h"

#include "core/GlobalX.h"
#include "core/KvError.h"

#include <QDateTime>

namespace {

using GlobalX::kCrLf;

QString Hex4(ushort code) { return QString::number(code, 16).toUpper().rightJustified(4, QLatin1Char('0')); }

QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

QString DateText(const QDateTime& dt)
{
    if (dt.time() == QTime(0, 0))
        return dt.toString(QStringLiteral("yyyy-MM-dd"));
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace

QString JSONReader::EscapeText(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '/':
            out += QStringLiteral("\\/");
            break;
        case 8:
            out += QStringLiteral("\\b");
            break;
        case 12:
            out += QStringLiteral("\\f");
            break;
        case 10:
            out += QStringLiteral("\\n");
            break;
        case 13:
            out += QStringLiteral("\\r");
            break;
        case 9:
            out += QStringLiteral("\\t");
            break;
        default:
            if (c.unicode() >= 32 && c.unicode() <= 126)
                out += c;
            else
                out += QStringLiteral("\\u") + Hex4(c.unicode());
        }
    }
    return out;
}

// Characters beyond ASCII are written with their own code, so no text is
// lost to an 8-bit code page.
QString JSONReader::EscapeRecordValue(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case 8:
            out += QStringLiteral("\\b");
            break;
        case 9:
            out += QStringLiteral("\\t");
            break;
        case 10:
            out += QStringLiteral("\\n");
            break;
        case 12:
            out += QStringLiteral("\\f");
            break;
        case 13:
            out += QStringLiteral("\\r");
            break;
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '\'':
            out += QStringLiteral("\\'");
            break;
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '{':
        case '}':
            out += QStringLiteral("\\u") + Hex4(c.unicode());
            break;
        default:
            if (c.unicode() >= 32 && c.unicode() <= 127)
                out += c;
            else
                out += QStringLiteral("\\u") + Hex4(c.unicode());
        }
    }
    return out;
}

QString JSONReader::WriteJSON(const JsonValue& value)
{
    switch (value.kind()) {
    case JsonValue::Kind::Empty:
        return QString();
    case JsonValue::Kind::Null:
        return QStringLiteral("null");
    case JsonValue::Kind::Text:
        return Quoted(EscapeText(value.Text()));
    case JsonValue::Kind::Number:
        return value.Number().ToString();
    case JsonValue::Kind::Boolean:
        return value.Boolean() ? QStringLiteral("true") : QStringLiteral("false");
    case JsonValue::Kind::Node: {
        const JsonNode& node = *value.Node();
        QStringList members;
        for (int32_t i = 0; i < node.Count(); ++i)
            members.append(Quoted(node.KeyAt(i).ToText()) + QLatin1Char(':') + WriteJSON(node.ValueAt(i)));
        return QLatin1Char('{') + members.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    }
    return QString();
}

QString JSONReader::WriteJSON(const QVariant& value)
{
    if (value.isNull())
        return QStringLiteral("null");
    switch (value.typeId()) {
    case QMetaType::QDate:
        return Quoted(DateText(QDateTime(value.toDate(), QTime(0, 0))));
    case QMetaType::QDateTime:
        return Quoted(DateText(value.toDateTime()));
    case QMetaType::QString:
        return Quoted(EscapeText(value.toString()));
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        QStringList members;
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            members.append(Quoted(it.key()) + QLatin1Char(':') + WriteJSON(it.value()));
        return QLatin1Char('{') + members.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        QStringList elements;
        for (const QVariant& element : value.toList())
            elements.append(WriteJSON(element));
        return QLatin1Char('[') + elements.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    case QMetaType::Float:
        return QString::number(value.toFloat(), 'g', 7);
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
        return value.toString();
    default:
        return QString();
    }
}

QString JSONReader::RowsToJSON(const QString& rows)
{
    if (rows.isEmpty())
        return QStringLiteral("null");
    const QStringList records = rows.split(QLatin1Char('|'));
    QStringList written;
    for (const QString& record : records) {
        const QStringList parts = record.split(QLatin1Char('~'));
        if (parts.size() % 2 != 0)
            Err::Raise(ErrNo::SubscriptOutOfRange, QStringLiteral("Kalorvane"),
                       QStringLiteral("Subscript out of range: a record has a name without a value"));
        QStringList pairs;
        for (int i = 0; i < parts.size(); i += 2)
            pairs.append(Quoted(parts.at(i)) + QLatin1Char(':') + Quoted(EscapeRecordValue(parts.at(i + 1))));
        written.append(QLatin1Char('{') + pairs.join(QLatin1Char(',')) + QLatin1Char('}'));
    }
    return QStringLiteral("( {\"Records\": [") + kCrLf + written.join(QLatin1Char(',') + kCrLf) + kCrLf
        + QStringLiteral("], \"RecordCount\":\"") + QString::number(written.size()) + QStringLiteral("\" } )");
}
