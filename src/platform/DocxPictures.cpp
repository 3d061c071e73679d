// Inline pictures: reading their alternative text, adding a PNG picture and
// giving one a new image and text.

#include "platform/DocxAtoms.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

using namespace Docx;

namespace {

constexpr int kEmuPerPoint = 12700;
const QString kPictureDrawing = QStringLiteral(
    "<w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\" "
    "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\">"
    "<wp:extent cx=\"%1\" cy=\"%2\"/><wp:docPr id=\"%3\" name=\"Picture %3\" descr=\"%4\"/>"
    "<a:graphic xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">"
    "<a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
    "<pic:pic xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
    "<pic:nvPicPr><pic:cNvPr id=\"0\" name=\"%5\" descr=\"%4\"/><pic:cNvPicPr/></pic:nvPicPr>"
    "<pic:blipFill><a:blip r:embed=\"%6\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"/>"
    "<a:stretch><a:fillRect/></a:stretch></pic:blipFill>"
    "<pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"%1\" cy=\"%2\"/></a:xfrm>"
    "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic></a:graphicData></a:graphic>"
    "</wp:inline></w:drawing>");

// The alternative text and the relationship of a drawing's XML; the
// prefixes are those the document declares, so names are read as written.
bool ReadDrawing(const QString& xml, QString& altText, QString& relationship)
{
    if (!xml.contains(QLatin1String("drawing")))
        return false;
    QXmlStreamReader reader(xml);
    reader.setNamespaceProcessing(false);
    bool found = false;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = reader.qualifiedName();
        if (name.endsWith(QLatin1String(":docPr"))) {
            altText = reader.attributes().value(QLatin1String("descr")).toString();
            found = true;
        } else if (name.endsWith(QLatin1String(":blip"))) {
            for (const auto& attribute : reader.attributes()) {
                if (attribute.qualifiedName().endsWith(QLatin1String(":embed")))
                    relationship = attribute.value().toString();
            }
        }
    }
    return found;
}

// An attribute's value: XML readers turn a tab or a line break written as
// it is into a blank, so they go in as character references.
QString AttributeText(const QString& text)
{
    QString escaped;
    AppendEscaped(escaped, text);
    escaped.replace(QLatin1Char('\t'), QLatin1String("&#9;"));
    escaped.replace(QLatin1Char('\n'), QLatin1String("&#10;"));
    escaped.replace(QLatin1Char('\r'), QLatin1String("&#13;"));
    return escaped;
}

// The drawing's XML with every descr attribute (the frame's and the
// picture's) holding the text, one added to the frame when it had none.
QString WithDescription(const QString& xml, const QString& altText)
{
    static const QRegularExpression descr(QStringLiteral("(\\sdescr=\")[^\"]*(\")"));
    static const QRegularExpression frame(QStringLiteral("(<[A-Za-z0-9_]+:docPr\\b)"));
    const QString value = AttributeText(altText);
    // Pieced together rather than replaced: "\\" and "$" in the text are text.
    QString result;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = descr.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(xml).mid(from, match.capturedEnd(1) - from);
        result += value;
        from = match.capturedStart(2);
    }
    if (from > 0) {
        result += QStringView(xml).mid(from);
        return result;
    }
    result = xml;
    const QRegularExpressionMatch match = frame.match(result);
    if (match.hasMatch())
        result.insert(match.capturedEnd(1), QStringLiteral(" descr=\"") + value + QLatin1Char('"'));
    return result;
}

// The stream positions of the pictures, in the order Pictures lists them.
std::vector<int> PicturePositions(const Body& body)
{
    std::vector<int> positions;
    for (int i = 0; i < body.atoms.Size(); ++i) {
        const Atom& atom = body.atoms[i];
        QString altText;
        QString relationship;
        if (atom.kind == AtomKind::Object && ReadDrawing(body.pools->strings[atom.aux], altText, relationship))
            positions.push_back(i);
    }
    return positions;
}

// The picture's part in the package; "" for a linked or missing one.
QString PicturePart(const Body& body, const QString& relationship)
{
    for (const Relationship& r : body.package.Relationships(body.mainPart)) {
        if (r.id == relationship && !r.external)
            return Package::ResolveTarget(body.mainPart, r.target);
    }
    return QString();
}

struct PicturePartName {
    QString id;      // the relationship from the body
    QString name;    // the part's file name
    int number = 0;  // the number in that name
};

// A PNG image in a new part of the package, with its relationship from the body.
PicturePartName NewPicturePart(Body& body, const QByteArray& png)
{
    const QString folder = body.mainPart.left(body.mainPart.lastIndexOf(QLatin1Char('/')) + 1);
    PicturePartName made;
    made.number = 1;
    while (body.package.Has(folder + QStringLiteral("media/kvpicture%1.png").arg(made.number)))
        ++made.number;
    made.name = QStringLiteral("kvpicture%1.png").arg(made.number);
    body.package.SetPart(folder + QStringLiteral("media/") + made.name, png);
    body.package.SetDefault(QStringLiteral("png"), QStringLiteral("image/png"));
    made.id = body.package.AddRelationship(body.mainPart, kRelImage, QStringLiteral("media/") + made.name);
    return made;
}

}  // namespace

QList<DocxPicture> DocxDocument::Pictures() const
{
    CheckOpen();
    QList<DocxPicture> pictures;
    const Docx::Body& body = *m_body;
    for (const int position : PicturePositions(body)) {
        DocxPicture picture;
        QString relationship;
        ReadDrawing(body.pools->strings[body.atoms[position].aux], picture.altText, relationship);
        picture.part = PicturePart(body, relationship);
        picture.position = position;
        pictures.append(picture);
    }
    return pictures;
}

void DocxDocument::SetPicture(int index, const QByteArray& png, const QString& altText)
{
    CheckOpen();
    Docx::Body& body = *m_body;
    const std::vector<int> positions = PicturePositions(body);
    if (index < 1 || index > static_cast<int>(positions.size()))
        Fail(ErrNum::NoSuchMember, QStringLiteral("The document has no picture %1").arg(index));
    Atom& atom = body.atoms.At(positions[static_cast<size_t>(index - 1)]);
    QString xml = body.pools->strings[atom.aux];
    QString unused;
    QString relationship;
    ReadDrawing(xml, unused, relationship);
    const QString part = PicturePart(body, relationship);
    if (part.isEmpty())
        Fail(ErrNum::NotAvailable, QStringLiteral("Picture %1 is linked to a file outside the document").arg(index));
    // A copy of the picture elsewhere shares its part: the image then goes
    // into a part of its own, and the copies keep theirs.
    int users = 0;
    const QString reference = QStringLiteral("\"") + relationship + QLatin1Char('"');
    for (int i = 0; i < body.atoms.Size(); ++i) {
        const Atom& other = body.atoms[i];
        if (other.kind == AtomKind::Object && body.pools->strings[other.aux].contains(reference))
            ++users;
    }
    // A part of another image kind keeps its content type: the PNG goes
    // into a part of its own then too.
    if (users <= 1 && part.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        body.package.SetPart(part, png);
    } else {
        xml.replace(reference, QStringLiteral("\"") + NewPicturePart(body, png).id + QLatin1Char('"'));
    }
    atom.aux = body.pools->strings.Intern(WithDescription(xml, altText));
    Changed();
}

void DocxDocument::AddPicture(const DocxRange& range, const QByteArray& png, double width, double height, const QString& altText)
{
    CheckOpen();
    CheckRange(range);
    Docx::Body& body = *m_body;
    const PicturePartName part = NewPicturePart(body, png);
    const QString xml = kPictureDrawing.arg(qRound64(width * kEmuPerPoint))
                            .arg(qRound64(height * kEmuPerPoint))
                            .arg(1000 + part.number)
                            .arg(AttributeText(altText), part.name, part.id);
    const int start = range.Start();
    DeleteContent(*this, start, range.End());
    CheckInsertable(*this, start);
    Atom atom = TextAtoms(body, start, QStringLiteral("x")).front();
    atom.kind = AtomKind::Object;
    atom.ch = 0;
    atom.aux = body.pools->strings.Intern(xml);
    InsertAtoms(*this, start, {atom});
}
