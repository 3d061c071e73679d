/*
 * Copies the rows of one document id out of a database and renders them as XML. Init fills m_rows
 * table by table; xml and Write then work from that copy alone, so a later change in the database
 * shows only after another Init. Each value goes through ValueText and UnicodeText, after which
 * WriteRow decides between plain text and base64. ReadRow and WriteRow are static and keep
 * nothing, so they also serve a caller that has its own recordset or writer.
 */
#include "labelling/XMLSerializer.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "data/DBClass.h"
#include "db/DaoTypes.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <QXmlStreamWriter>

const QString XMLSerializer::kNamespace = QStringLiteral("urn:kalorvane:documents:1");
const QString XMLSerializer::kMainTable = QStringLiteral("Documents");
const QString XMLSerializer::kChildTables = QStringLiteral("DocFoods;DocMeasures;DocNutrients");

namespace {

// The characters of XML 1.0 apart from surrogates: tab, line feed,
// carriage return and every other character from U+0020 on, not U+FFFE or
// U+FFFF.
bool IsXmlChar(char16_t c)
{
    if (c == 0x9 || c == 0xA || c == 0xD)
        return true;
    // Surrogate halves pass this range test as well, so the callers test for an unpaired half
    // beside it.
    return c >= 0x20 && c != 0xFFFE && c != 0xFFFF;
}

// The length of the character at i: 2 for a surrogate pair, 1 for any
// other code unit, an unpaired surrogate half included.
qsizetype CharLength(const QString& text, qsizetype i)
{
    // The bounds test keeps a high half at the very end from reading past the text; it counts as
    // 1. For "a" followed by a surrogate pair, the length is 1 at index 0 and 2 at index 1.
    return QChar::isHighSurrogate(text.at(i).unicode()) && i + 1 < text.size() &&
                   QChar::isLowSurrogate(text.at(i + 1).unicode())
               ? 2
               : 1;
}

bool IsUnpairedSurrogate(const QString& text, qsizetype i)
{
    // Right only when i is the start of a character: at the second half of a valid pair it would
    // answer True. Callers therefore step by CharLength, not by 1.
    return QChar::isSurrogate(text.at(i).unicode()) && CharLength(text, i) == 1;
}

// Whether XML 1.0 can carry the text: its characters, surrogates only in pairs.
bool IsXmlText(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); i += CharLength(text, i))
        if (IsUnpairedSurrogate(text, i) || !IsXmlChar(text.at(i).unicode()))
            return false;
    return true;
}

// The text with U+FFFD for each unpaired surrogate half and, with controls,
// for every other character XML cannot carry; surrogate pairs stay.
QString Replaced(const QString& text, bool controls)
{
    QString clean;
    // The result has the same length as the text: U+FFFD stands one for one for a single code
    // unit, and pairs are copied whole.
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = CharLength(text, i);
        if (IsUnpairedSurrogate(text, i) || (controls && !IsXmlChar(text.at(i).unicode())))
            clean += QChar(QChar::ReplacementCharacter);
        else
            clean += text.mid(i, length);
        i += length;
    }
    return clean;
}

// The type names of the format, by DAO type.
QString TypeName(int32_t type)
{
    switch (type) {
    case DaoType::Boolean:
        return QStringLiteral("boolean");
    case DaoType::Byte:
    case DaoType::Integer:
    case DaoType::Long:
        return QStringLiteral("integer");
    case DaoType::Currency:
    case DaoType::Single:
    case DaoType::Double:
        return QStringLiteral("number");
    case DaoType::Date:
        return QStringLiteral("date");
    case DaoType::Binary:
    case DaoType::LongBinary:
        return QStringLiteral("binary");
    default:
        return QStringLiteral("text");
    }
}

// A value as the text of its type.
QString ValueText(int32_t type, const QVariant& value)
{
    // The groups of types are those of TypeName. A type moved in one switch but not in the other
    // would be written under a type name that does not describe its text.
    switch (type) {
    case DaoType::Boolean:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case DaoType::Byte:
    case DaoType::Integer:
    case DaoType::Long:
        return QString::number(value.toLongLong());
    case DaoType::Currency:
    case DaoType::Single:
    case DaoType::Double:
        // The shortest digits that read back as the same double: 0.1 is written "0.1", with no
        // trailing noise and no loss.
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case DaoType::Date:
        return value.toDateTime().toString(Qt::ISODate);
    case DaoType::Binary:
    case DaoType::LongBinary:
        return QString::fromLatin1(value.toByteArray().toBase64());
    default:
        return value.toString();
    }
}

// Text with its carriage returns as character references: a parser turns a
// plain CR LF into LF, and the value would not read back.
void WriteText(QXmlStreamWriter& writer, const QString& text)
{
    // For "a", CR, LF, "b" this writes "a", then the reference, then LF and "b" after the loop. A
    // text without a carriage return skips the loop and is written in one piece.
    qsizetype start = 0;
    for (qsizetype cr = text.indexOf(QLatin1Char('\r')); cr >= 0; cr = text.indexOf(QLatin1Char('\r'), start)) {
        writer.writeCharacters(text.mid(start, cr - start));
        writer.writeEntityReference(QStringLiteral("#13"));
        start = cr + 1;
    }
    writer.writeCharacters(text.mid(start));
}

}  // namespace

void XMLSerializer::Init(DBClass& db, int32_t id)
{
    Init(db.DB(), id);
}

void XMLSerializer::Init(const std::shared_ptr<MyDatabase>& db, int32_t id)
{
    DebugMod::Proc trace(25111001);
    m_db = db;
    m_ids = {id};
    // SerializeTable only appends, so without this a second Init would mix the rows of two
    // documents.
    m_rows.clear();
    SerializeDocuments(m_ids, kMainTable, kChildTables);
}

void XMLSerializer::SerializeDocuments(const QList<int32_t>& ids, const QString& mainTable, const QString& childTables)
{
    DebugMod::Proc trace(25111002);
    const QStringList children = childTables.split(QLatin1Char(';'));
    for (const int32_t id : ids) {
        // SerializeTable trims the name it is given in place, so it gets a copy here, as do the
        // child names below.
        QString main = mainTable;
        SerializeTable(main, id);
        for (QString child : children)
            SerializeTable(child, id);
    }
}

void XMLSerializer::SerializeTable(QString& tableName, int32_t id)
{
    DebugMod::Proc trace(25111003);
    tableName = tableName.trimmed();
    if (tableName.isEmpty())
        return;
    const MyFields columns = m_db->TableDefs().Item(tableName).Fields();
    // SeqNo wins where a table has both columns. With neither there is no ORDER BY, and the rows
    // come as the engine returns them.
    QString order;
    if (columns.Exists(QStringLiteral("SeqNo")))
        order = QStringLiteral("SeqNo");
    else if (columns.Exists(QStringLiteral("Seq")))
        order = QStringLiteral("Seq");
    // The table name comes from the fixed list above; the id is bound.
    QString sql = QStringLiteral("SELECT * ") + QStringLiteral(" FROM [") + tableName + QStringLiteral("] WHERE Id=?");
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order;
    const auto rs = m_db->OpenRecordset(sql, DAOConst::dbOpenSnapshot, false, {id});
    for (; !rs->IsEOF(); rs->MoveNext())
        m_rows.append(ReadRow(tableName, *rs));
    rs->CloseRS();
}

void XMLSerializer::SerializeFields(MyRecordset& rs)
{
    MyFields fields = rs.Fields();
    for (int16_t i = 0; i < fields.Count(); ++i)
        fields.Item(i);
}

// Reads the row the recordset stands on and does not move it; stepping on is left to the caller.
XMLSerializer::Row XMLSerializer::ReadRow(const QString& table, MyRecordset& rs)
{
    Row row;
    row.table = table;
    MyFields fields = rs.Fields();
    for (int16_t i = 0; i < fields.Count(); ++i) {
        const MyField field = fields.Item(i);
        row.fields.append({field.name(), field.ftype(), field.value()});
    }
    return row;
}

QString XMLSerializer::AttributeText(const QString& text)
{
    // An attribute has no encoding mark as a field's text has, so a character that does not fit is
    // replaced here and not kept as base64.
    return IsXmlText(text) ? text : Replaced(text, true);
}

QString XMLSerializer::UnicodeText(const QString& text)
{
    // Control characters are left alone, because WriteRow can still carry them exactly as base64.
    for (qsizetype i = 0; i < text.size(); i += CharLength(text, i))
        if (IsUnpairedSurrogate(text, i))
            return Replaced(text, false);
    return text;
}

void XMLSerializer::WriteRow(QXmlStreamWriter& writer, const Row& row)
{
    writer.writeStartElement(kNamespace, QStringLiteral("row"));
    writer.writeAttribute(QStringLiteral("table"), AttributeText(row.table));
    for (const Field& field : row.fields) {
        writer.writeStartElement(kNamespace, QStringLiteral("field"));
        writer.writeAttribute(QStringLiteral("name"), AttributeText(field.name));
        writer.writeAttribute(QStringLiteral("type"), TypeName(field.type));
        // Null and an empty text both give an element without content; only this attribute tells
        // them apart.
        if (field.value.isNull()) {
            writer.writeAttribute(QStringLiteral("null"), QStringLiteral("true"));
        } else {
            // Surrogates are settled first, so that what still fails IsXmlText can be turned into
            // UTF-8 without loss.
            const QString text = UnicodeText(ValueText(field.type, field.value));
            if (IsXmlText(text)) {
                WriteText(writer, text);
            } else {
                // The writer takes attributes only before the element's first characters, so the
                // choice of encoding has to come before any text. An "A" followed by U+0001 is the
                // bytes 41 01 and is written "QQE=".
                writer.writeAttribute(QStringLiteral("encoding"), QStringLiteral("base64"));
                writer.writeCharacters(QString::fromLatin1(text.toUtf8().toBase64()));
            }
        }
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

void XMLSerializer::Write(QXmlStreamWriter& writer) const
{
    writer.writeStartElement(kNamespace, QStringLiteral("record"));
    // Every row held goes into one record under the first id, which fits the single id Init sets.
    // Before Init the list is empty and value(0) gives 0.
    writer.writeAttribute(QStringLiteral("id"), QString::number(m_ids.value(0)));
    for (const Row& row : m_rows)
        WriteRow(writer, row);
    writer.writeEndElement();
}

QString XMLSerializer::xml() const
{
    // m_db is set by Init only, so it doubles as the sign that rows have been read.
    if (!m_db)
        return QString();
    QString text;
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(true);
    // Must come before the first element: the declaration then lands on "record", and the elements
    // need no prefix.
    writer.writeDefaultNamespace(kNamespace);
    Write(writer);
    // The writer sets the element on a line of its own.
    return text.trimmed();
}

QString XMLSerializer::DropLastChar(const QString& text)
{
    // Without this check left(-1) would return the empty text unchanged, and the wrong call would
    // go unnoticed.
    if (text.isEmpty())
        Err::Raise(ErrNo::InvalidCall, QStringLiteral("XMLSerializer"),
                   QStringLiteral("There is no last character to drop of an empty text."));
    return text.left(text.size() - 1);
}
