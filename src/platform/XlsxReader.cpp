#include "platform/XlsxReader.h"

#include "core/KvError.h"
#include "platform/DocxPackage.h"
#include "platform/ZipParts.h"

#include <QFile>
#include <QLocale>
#include <QXmlStreamReader>

namespace Xlsx {

namespace {

const QString kRelationshipsEnd = QStringLiteral("/relationships/officeDocument");
const QString kSharedStringsEnd = QStringLiteral("/relationships/sharedStrings");
const QString kWorksheetEnd = QStringLiteral("/relationships/worksheet");

[[noreturn]] void RaiseDamaged(const QString& text, const QString& file)
{
    Err::Raise(ErrNum::Damaged, kErrorSource, text + QStringLiteral(": ") + file);
}

struct XlsxRelationship {
    QString type;
    QString part;  // resolved to a part name; "" when it leaves the package
};

// The relationships of a part, by id. Strict and transitional workbooks
// name the relationship types under different roots: only their ends count.
QHash<QString, XlsxRelationship> ReadRelationshipsOf(const QByteArray& xml, const QString& source, const QString& file)
{
    QHash<QString, XlsxRelationship> relationships;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != QLatin1String("Relationship"))
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        if (attributes.value(QLatin1String("TargetMode")) == QLatin1String("External"))
            continue;
        relationships.insert(attributes.value(QLatin1String("Id")).toString(),
                             {attributes.value(QLatin1String("Type")).toString(),
                              Docx::Package::ResolveTarget(source, attributes.value(QLatin1String("Target")).toString())});
    }
    if (reader.hasError())
        RaiseDamaged(QStringLiteral("A relationships part of the workbook is not XML"), file);
    return relationships;
}

// A text as the spreadsheet stores it, with the characters XML cannot hold
// (control characters) written "_xHHHH_" and an underscore that would
// start such an escape written "_x005F_".
QString DecodeEscapes(const QString& text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString decoded;
    decoded.reserve(text.size());
    const auto isHex = [](QChar c) { return c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f'); };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool escape = i + 7 <= text.size() && text[i] == u'_' && text[i + 1] == u'x' && text[i + 6] == u'_' &&
                            isHex(text[i + 2]) && isHex(text[i + 3]) && isHex(text[i + 4]) && isHex(text[i + 5]);
        if (escape) {
            decoded += QChar(static_cast<char16_t>(QStringView(text).mid(i + 2, 4).toUShort(nullptr, 16)));
            i += 6;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

// The text of a string item (<si> or <is>): its runs' text, without the
// phonetic guides a far-eastern spreadsheet adds. The reader stands on the
// item's start and ends on its end.
QString ReadStringItem(QXmlStreamReader& reader)
{
    QString text;
    int phonetic = 0;
    const QString item = reader.name().toString();
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (reader.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (reader.name() == QLatin1String("t") && phonetic == 0)
                text += DecodeEscapes(reader.readElementText(QXmlStreamReader::SkipChildElements));
        } else if (token == QXmlStreamReader::EndElement) {
            if (reader.name() == QLatin1String("rPh"))
                --phonetic;
            else if (reader.name() == item)
                break;
        }
    }
    return text;
}

// A cell reference ("B12"): its row and column, or false when it is none
// within a sheet's limits.
bool ParseReference(QStringView reference, int& row, int& column)
{
    qsizetype letters = 0;
    while (letters < reference.size() && reference[letters].isLetter())
        ++letters;
    column = ColumnNumber(reference.left(letters));
    bool ok = false;
    const QStringView digits = reference.mid(letters);
    row = digits.isEmpty() ? 0 : digits.toInt(&ok);
    return ok && column > 0 && row >= 1 && row <= kMaxRow && !digits.startsWith(QLatin1Char('+'));
}

// A number as the spreadsheet shows it in a cell of the General format.
QString NumberText(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    return QLocale::c().toString(value, 'g', 15).toUpper();
}

}  // namespace

int ColumnNumber(QStringView letters)
{
    if (letters.isEmpty() || letters.size() > 3)
        return 0;
    int column = 0;
    for (const QChar c : letters) {
        const char16_t u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            return 0;
        column = column * 26 + (u - u'A' + 1);
    }
    return column <= kMaxColumn ? column : 0;
}

QString ColumnName(int column)
{
    QString name;
    for (; column > 0; column = (column - 1) / 26)
        name.prepend(QChar(u'A' + (column - 1) % 26));
    return name;
}

Workbook Workbook::Read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        RaiseDamaged(QStringLiteral("The workbook cannot be opened"), path);
    if (file.size() > kMaxWorkbookSize)
        RaiseDamaged(QStringLiteral("The workbook is larger than 256 MiB"), path);
    return FromBytes(file.readAll(), path);
}

Workbook Workbook::FromBytes(const QByteArray& bytes, const QString& file)
{
    Workbook workbook;
    workbook.m_file = file;
    const ZipParts::Result zip = ZipParts::Read(bytes, {kMaxPartSize, kMaxParts});
    switch (zip.failure) {
    case ZipParts::Failure::None:
        break;
    case ZipParts::Failure::NotZip:
        RaiseDamaged(QStringLiteral("The file is not an .xlsx workbook (not a zip file)"), file);
    case ZipParts::Failure::TooManyParts:
        RaiseDamaged(QStringLiteral("The workbook holds too many parts"), file);
    case ZipParts::Failure::PartTooLarge:
        RaiseDamaged(QStringLiteral("A part of the workbook is larger than 64 MiB (") + zip.part + QLatin1Char(')'), file);
    case ZipParts::Failure::Damaged:
    case ZipParts::Failure::NamedTwice:
    case ZipParts::Failure::PartUnreadable:
        RaiseDamaged(QStringLiteral("The workbook's zip container is damaged"), file);
    }
    for (const ZipParts::Part& part : zip.parts)
        workbook.m_parts.insert(part.name.toLower(), part.data);
    workbook.ReadSheets();
    return workbook;
}

bool Workbook::Has(const QString& name) const
{
    return m_parts.contains(name.toLower());
}

QByteArray Workbook::Part(const QString& name) const
{
    return m_parts.value(name.toLower());
}

void Workbook::ReadSheets()
{
    // The workbook part the package names, else where every writer puts it.
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    if (Has(QStringLiteral("_rels/.rels"))) {
        for (const XlsxRelationship& relationship :
             ReadRelationshipsOf(Part(QStringLiteral("_rels/.rels")), QString(), m_file)) {
            if (relationship.type.endsWith(kRelationshipsEnd) && !relationship.part.isEmpty())
                workbookPart = relationship.part;
        }
    }
    if (!Has(workbookPart))
        RaiseDamaged(QStringLiteral("The file is not an .xlsx workbook (it has no workbook part)"), m_file);
    const QString relationshipsPart = Docx::Package::RelationshipsPart(workbookPart);
    const QHash<QString, XlsxRelationship> relationships =
        Has(relationshipsPart) ? ReadRelationshipsOf(Part(relationshipsPart), workbookPart, m_file)
                               : QHash<QString, XlsxRelationship>();
    QXmlStreamReader reader(Part(workbookPart));
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != QLatin1String("sheet"))
            continue;
        Sheet sheet;
        sheet.name = reader.attributes().value(QLatin1String("name")).toString();
        // The relationship id is "r:id" under whichever prefix the writer chose.
        for (const QXmlStreamAttribute& attribute : reader.attributes()) {
            if (attribute.name() == QLatin1String("id") && !attribute.namespaceUri().isEmpty()) {
                const XlsxRelationship relationship = relationships.value(attribute.value().toString());
                if (relationship.type.endsWith(kWorksheetEnd))
                    sheet.part = relationship.part;
            }
        }
        // A chart sheet or a dialog sheet holds no cells: it reads as empty.
        m_sheets.append(sheet);
    }
    if (reader.hasError())
        RaiseDamaged(QStringLiteral("The workbook part is not XML"), m_file);
    for (const XlsxRelationship& relationship : relationships) {
        if (relationship.type.endsWith(kSharedStringsEnd) && Has(relationship.part))
            ReadSharedStrings(relationship.part);
    }
}

void Workbook::ReadSharedStrings(const QString& part)
{
    m_hasSharedStrings = true;
    QXmlStreamReader reader(Part(part));
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("si"))
            m_sharedStrings.append(ReadStringItem(reader));
    }
    if (reader.hasError())
        RaiseDamaged(QStringLiteral("The shared strings of the workbook are not XML"), m_file);
}

QString Workbook::SheetName(int sheet) const
{
    return sheet >= 1 && sheet <= SheetCount() ? m_sheets[sheet - 1].name : QString();
}

SheetCells Workbook::Cells(int sheet, int rows, int columns) const
{
    SheetCells cells(rows, columns);
    if (sheet < 1 || sheet > SheetCount() || m_sheets[sheet - 1].part.isEmpty())
        return cells;
    const QString& part = m_sheets[sheet - 1].part;
    if (!Has(part))
        RaiseDamaged(QStringLiteral("The workbook has no part for its sheet \"") + m_sheets[sheet - 1].name +
                         QLatin1Char('"'),
                     m_file);
    const QString where = QStringLiteral(" in the sheet \"") + m_sheets[sheet - 1].name + QLatin1Char('"');
    QXmlStreamReader reader(Part(part));
    int row = 0;
    int column = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        if (reader.name() == QLatin1String("row")) {
            // A row without its number follows the one before.
            bool ok = true;
            row = attributes.hasAttribute(QLatin1String("r")) ? attributes.value(QLatin1String("r")).toInt(&ok) : row + 1;
            if (!ok || row < 1 || row > kMaxRow)
                RaiseDamaged(QStringLiteral("A row number is past the sheet's limits") + where, m_file);
            column = 0;
            continue;
        }
        if (reader.name() != QLatin1String("c"))
            continue;
        if (attributes.hasAttribute(QLatin1String("r"))) {
            const QString reference = attributes.value(QLatin1String("r")).toString();
            if (!ParseReference(reference, row, column))
                RaiseDamaged(QStringLiteral("The cell reference \"") + reference.left(20) +
                                 QStringLiteral("\" is past the sheet's limits") + where,
                             m_file);
        } else if (++column > kMaxColumn || row < 1) {
            RaiseDamaged(QStringLiteral("A cell is past the sheet's limits") + where, m_file);
        }
        const QStringView type = attributes.value(QLatin1String("t"));
        QString value;
        QString inlineText;
        bool hasValue = false;
        while (!reader.atEnd()) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            if (token == QXmlStreamReader::EndElement && reader.name() == QLatin1String("c"))
                break;
            if (token != QXmlStreamReader::StartElement)
                continue;
            if (reader.name() == QLatin1String("v")) {
                value = reader.readElementText(QXmlStreamReader::SkipChildElements);
                hasValue = true;
            } else if (reader.name() == QLatin1String("is")) {
                inlineText = ReadStringItem(reader);
            } else {
                reader.skipCurrentElement();
            }
        }
        QString text;
        if (type == QLatin1String("inlineStr")) {
            text = inlineText;
        } else if (type == QLatin1String("s")) {
            if (!hasValue)
                continue;
            if (!m_hasSharedStrings)
                RaiseDamaged(QStringLiteral("The workbook has no shared strings for its string cells"), m_file);
            bool ok = false;
            const int index = value.trimmed().toInt(&ok);
            if (!ok || index < 0 || index >= m_sharedStrings.size())
                RaiseDamaged(QStringLiteral("A cell names a shared string the workbook does not have") + where, m_file);
            text = m_sharedStrings[index];
        } else if (type == QLatin1String("b")) {
            text = value.trimmed() == QLatin1String("1") ? QStringLiteral("True") : QStringLiteral("False");
        } else if (type.isEmpty() || type == QLatin1String("n")) {
            if (value.trimmed().isEmpty())
                continue;
            bool ok = false;
            const double number = QLocale::c().toDouble(value.trimmed(), &ok);
            if (!ok)
                RaiseDamaged(QStringLiteral("A number cell holds no number") + where, m_file);
            text = NumberText(number);
        } else {
            // Formula strings, errors ("#N/A") and dates stored as text.
            text = value;
        }
        cells.SetCell(row, column, text);
    }
    if (reader.hasError())
        RaiseDamaged(QStringLiteral("The sheet \"") + m_sheets[sheet - 1].name + QStringLiteral("\" is not XML"), m_file);
    return cells;
}

}  // namespace Xlsx
