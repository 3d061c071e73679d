// The Word document layer on a generated 100-page .docx holding 2,000
// bookmarked items and 2,000 REF fields to them.
//
//   BM_XmlBaseline     every XML part of the package read and written back
//                      unchanged with Qt's stream classes
//   BM_UpdateDocument  the package opened, every bookmark's text rewritten,
//                      every field updated and the package written
//
// Goal (the ratio is printed at the end): within 3x of the baseline. Each
// figure is the least time of one pass.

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

void BM_XmlBaseline(benchmark::State& state)
{
    const QByteArray bytes = GeneratedDocument();
    for (auto _ : state) {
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
        BenchSupport::KeepLeast("BM_XmlBaseline", BenchSupport::Now() - start);
    }
}
BENCHMARK(BM_XmlBaseline)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_UpdateDocument(benchmark::State& state)
{
    const QByteArray bytes = GeneratedDocument();
    for (auto _ : state) {
        const double start = BenchSupport::Now();
        DocxDocumentPtr document = DocxDocument::FromBytes(bytes, QStringLiteral("generated.docx"));
        const int count = document->BookmarkCount();
        for (int i = 1; i <= count; ++i)
            document->Bookmark(i).Range().SetText(QStringLiteral("%1 kcal").arg(i * 3));
        document->UpdateFields();
        benchmark::DoNotOptimize(document->ToBytes().size());
        BenchSupport::KeepLeast("BM_UpdateDocument", BenchSupport::Now() - start);
    }
}
BENCHMARK(BM_UpdateDocument)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchSupport::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    BenchSupport::PrintRatio("BM_UpdateDocument", "BM_XmlBaseline", 3.0);
    benchmark::Shutdown();
    return 0;
}
