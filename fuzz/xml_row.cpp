// The rows of the XML documents over any text a database may hold: the
// written row, as the UTF-8 of the files, is well formed, and every name
// and value reads back as it was (a name with the characters XML cannot
// carry replaced, a value with only its unpaired surrogate halves replaced,
// a byte-order mark kept). The check reads the row with Qt's XML reader, as
// any reader of the documents would.

#include "FuzzSupport.h"
#include "db/DaoTypes.h"
#include "labelling/XMLSerializer.h"

#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// What a reader of the row gets back of one field.
QString ReadBack(QXmlStreamReader& reader, bool& isNull)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    isNull = attributes.value(QStringLiteral("null")) == QLatin1String("true");
    const bool base64 = attributes.value(QStringLiteral("encoding")) == QLatin1String("base64");
    const QString text = reader.readElementText();
    if (!base64)
        return text;
    // QString::fromUtf8 would drop a leading byte-order mark of the value.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8(QByteArray::fromBase64(text.toLatin1()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The input as UTF-8 and as raw UTF-16 code units (lone surrogates and
    // all), each cut at its first form feed into a column name and a value.
    const QString utf8 = Fuzz::Text(data, size);
    const QString utf16(reinterpret_cast<const QChar*>(data), static_cast<qsizetype>(size / 2));
    XMLSerializer::Row row;
    row.table = utf8.section(QLatin1Char('\f'), 0, 0);
    for (const QString& text : {utf8, utf16}) {
        row.fields.append({text.section(QLatin1Char('\f'), 0, 0), DaoType::Memo, text.section(QLatin1Char('\f'), 1)});
        row.fields.append({text, DaoType::Text, text});
    }
    row.fields.append({QStringLiteral("Bytes"), DaoType::LongBinary,
                       QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))});
    row.fields.append({QStringLiteral("Nothing"), DaoType::Text, QVariant()});

    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeDefaultNamespace(XMLSerializer::kNamespace);
    XMLSerializer::WriteRow(writer, row);
    if (writer.hasError())
        Fuzz::Violated("the writer refused the row", utf8);

    QXmlStreamReader reader(xml);
    qsizetype field = 0;
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("row")) {
            if (reader.attributes().value(QStringLiteral("table")) != XMLSerializer::AttributeText(row.table))
                Fuzz::Violated("the table name does not read back", QString::fromUtf8(xml));
            continue;
        }
        if (field >= row.fields.size())
            Fuzz::Violated("more fields than written", QString::fromUtf8(xml));
        const XMLSerializer::Field& written = row.fields.at(field++);
        if (reader.attributes().value(QStringLiteral("name")) != XMLSerializer::AttributeText(written.name))
            Fuzz::Violated("a column name does not read back", QString::fromUtf8(xml));
        bool isNull = false;
        const QString value = ReadBack(reader, isNull);
        if (isNull != written.value.isNull())
            Fuzz::Violated("a Null does not read back", QString::fromUtf8(xml));
        const QString expected = written.type == DaoType::LongBinary
                                     ? QString::fromLatin1(written.value.toByteArray().toBase64())
                                     : XMLSerializer::UnicodeText(written.value.toString());
        if (!isNull && value != expected)
            Fuzz::Violated("a value does not read back", QString::fromUtf8(xml));
    }
    if (reader.hasError())
        Fuzz::Violated("the row is not well formed", reader.errorString() + QLatin1Char('\n') + QString::fromUtf8(xml));
    if (field != row.fields.size())
        Fuzz::Violated("fewer fields than written", QString::fromUtf8(xml));
    return 0;
}
