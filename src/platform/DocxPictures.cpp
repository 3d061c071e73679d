// Inline pictures: reading their alternative text and adding a PNG picture.

#include "platform/DocxAtoms.h"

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

}  // namespace

QList<DocxPicture> DocxDocument::Pictures() const
{
    CheckOpen();
    QList<DocxPicture> pictures;
    const Docx::Body& body = *m_body;
    const auto relationships = body.package.Relationships(body.mainPart);
    for (int i = 0; i < body.atoms.Size(); ++i) {
        const Atom& atom = body.atoms[i];
        if (atom.kind != AtomKind::Object)
            continue;
        DocxPicture picture;
        QString relationship;
        if (!ReadDrawing(body.pools->strings[atom.aux], picture.altText, relationship))
            continue;
        for (const Relationship& r : relationships) {
            if (r.id == relationship && !r.external)
                picture.part = Package::ResolveTarget(body.mainPart, r.target);
        }
        pictures.append(picture);
    }
    return pictures;
}

void DocxDocument::AddPicture(const DocxRange& range, const QByteArray& png, double width, double height, const QString& altText)
{
    CheckOpen();
    CheckRange(range);
    Docx::Body& body = *m_body;
    int number = 1;
    const QString folder = body.mainPart.left(body.mainPart.lastIndexOf(QLatin1Char('/')) + 1);
    while (body.package.Has(folder + QStringLiteral("media/kvpicture%1.png").arg(number)))
        ++number;
    const QString name = QStringLiteral("kvpicture%1.png").arg(number);
    body.package.SetPart(folder + QStringLiteral("media/") + name, png);
    body.package.SetDefault(QStringLiteral("png"), QStringLiteral("image/png"));
    const QString id = body.package.AddRelationship(body.mainPart, kRelImage, QStringLiteral("media/") + name);
    QString alt;
    AppendEscaped(alt, altText);
    const QString xml = kPictureDrawing.arg(qRound64(width * kEmuPerPoint))
                            .arg(qRound64(height * kEmuPerPoint))
                            .arg(1000 + number)
                            .arg(alt, name, id);
    const int start = range.Start();
    DeleteContent(*this, start, range.End());
    CheckInsertable(*this, start);
    Atom atom = TextAtoms(body, start, QStringLiteral("x")).front();
    atom.kind = AtomKind::Object;
    atom.ch = 0;
    atom.aux = body.pools->strings.Intern(xml);
    InsertAtoms(*this, start, {atom});
}
