// The Word document layer on a generated 100-page .docx holding 2,000
// bookmarked items and 2,000 REF fields to them.
//
//   BM_XmlBaseline     every XML part of the package read and written back
//                      unchanged with Qt's stream classes
//   BM_UpdateDocument  the package opened, every bookmark's text rewritten,
//                      every field updated and the package written
//
// Goal: within 3x of the baseline, the median of the rounds' paired ratios
// in processor time. Any change to a package reads and writes every XML
// part as the baseline does; the layer also keeps its own tree of each
// part's paragraphs and runs to find the bookmarks and fields, and lays the
// text of 4,000 of them anew: about as much work again as the stream
// itself. Publishing to Word updates a report of this size at each run.

#include "platform/DocxDocument.h"

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kItems = 2000;

// Forty lines of about ninety characters make a page; the 4,000 paragraphs
// here, an item or a reference each with its sentence, make about 100.
QByteArray GeneratedDocument()
{
    static QByteArray bytes;
    if (!bytes.isEmpty())
        return bytes;
    DocxDocumentPtr blank = DocxDocument::New();
    Docx::Package package = Docx::Package::FromBytes(blank->ToBytes(), QStringLiteral("generated.docx"));
    QString xml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>");
    const QString sentence = QStringLiteral(" is the value of this item in the menu of the week, per serve and per 100 g.");
    for (int i = 0; i < kItems; ++i) {
        xml += QStringLiteral("<w:p><w:r><w:t xml:space=\"preserve\">Item %1: </w:t></w:r>"
                              "<w:bookmarkStart w:id=\"%1\" w:name=\"A_N_%1\"/><w:r><w:rPr><w:b/></w:rPr><w:t>%2 kJ</w:t></w:r>"
                              "<w:bookmarkEnd w:id=\"%1\"/><w:r><w:t xml:space=\"preserve\">%3</w:t></w:r></w:p>")
                   .arg(i)
                   .arg(1000 + i)
                   .arg(sentence);
    }
    for (int i = 0; i < kItems; ++i) {
        xml += QStringLiteral("<w:p><w:r><w:t xml:space=\"preserve\">Again: </w:t></w:r>"
                              "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\"> REF A_N_%1 \\h </w:instrText></w:r>"
                              "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>%2 kJ</w:t></w:r>"
                              "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r><w:r><w:t xml:space=\"preserve\">%3</w:t></w:r></w:p>")
                   .arg(i)
                   .arg(1000 + i)
                   .arg(sentence);
    }
    xml += QStringLiteral("<w:sectPr/></w:body></w:document>");
    package.SetPart(QStringLiteral("word/document.xml"), xml.toUtf8());
    bytes = package.ToBytes();
    return bytes;
}

const QByteArray& Generated()
{
    static const QByteArray bytes = GeneratedDocument();
    return bytes;
}

double XmlBaseline()
{
    const QByteArray& bytes = Generated();
    const double start = BenchSupport::Now();
    Docx::Package package = Docx::Package::FromBytes(bytes, QStringLiteral("generated.docx"));
    for (const QString& part : package.PartNames()) {
        if (!part.endsWith(QLatin1String(".xml")) && !part.endsWith(QLatin1String(".rels")))
            continue;
        QXmlStreamReader reader(package.Part(part));
        QByteArray written;
        QXmlStreamWriter writer(&written);
        while (!reader.atEnd()) {
            reader.readNext();
            writer.writeCurrentToken(reader);
        }
        package.SetPart(part, written);
    }
    benchmark::DoNotOptimize(package.ToBytes().size());
    return BenchSupport::Now() - start;
}

double UpdateDocument()
{
    const QByteArray& bytes = Generated();
    const double start = BenchSupport::Now();
    DocxDocumentPtr document = DocxDocument::FromBytes(bytes, QStringLiteral("generated.docx"));
    const int count = document->BookmarkCount();
    for (int i = 1; i <= count; ++i)
        document->Bookmark(i).Range().SetText(QStringLiteral("%1 kcal").arg(i * 3));
    document->UpdateFields();
    benchmark::DoNotOptimize(document->ToBytes().size());
    return BenchSupport::Now() - start;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchSupport::RegisterRounds("document", {{"BM_XmlBaseline", XmlBaseline}, {"BM_UpdateDocument", UpdateDocument}});
    BenchSupport::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    BenchSupport::PrintSides("BM_UpdateDocument", "BM_XmlBaseline");
    BenchSupport::PrintPairedRatio("BM_UpdateDocument / BM_XmlBaseline", "BM_UpdateDocument", "BM_XmlBaseline",
                                   BenchSupport::Bound::AtMost, 3.0);
    BenchSupport::PrintProcessor();
    benchmark::Shutdown();
    return 0;
}
