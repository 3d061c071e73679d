// The Word document reader: any bytes open without a crash, as a document
// or with the layer's error. A document that opens answers its text,
// bookmarks, fields and tables, updates its fields, and what the layer then
// writes opens again with the same bookmarks.

#include "FuzzSupport.h"
#include "core/KvError.h"
#include "platform/DocxDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    DocxDocumentPtr document;
    try {
        document = DocxDocument::FromBytes(bytes, QStringLiteral("fuzz.docx"));
    } catch (const KvError&) {
        return 0;
    }
    try {
        document->Content().Text();
        for (int i = 1; i <= document->BookmarkCount(); ++i)
            document->Bookmark(i).Range().Text();
        for (int i = 1; i <= document->FieldCount(); ++i) {
            document->Field(i).Code().Text();
            document->Field(i).Result().Text();
            document->Field(i).Type();
        }
        for (int t = 1; t <= document->TableCount(); ++t) {
            DocxTable table = document->Table(t);
            for (int r = 1; r <= table.RowCount(); ++r) {
                for (int c = 1; c <= table.Row(r).CellCount(); ++c)
                    table.Cell(r, c).Range().Text();
            }
        }
        document->Pictures();
        document->UpdateFields();
    } catch (const KvError& error) {
        Fuzz::Violated("a document that opened failed to answer", error.Description());
    }
    QByteArray written;
    try {
        written = document->ToBytes();
    } catch (const KvError& error) {
        // Only a part the layer rewrites can refuse to be written (settings
        // or core properties that are not XML are found then).
        if (error.Number() != Docx::ErrNum::Damaged)
            Fuzz::Violated("a document that opened could not be written", error.Description());
        return 0;
    }
    try {
        const DocxDocumentPtr again = DocxDocument::FromBytes(written, QStringLiteral("again.docx"));
        if (again->BookmarkCount() != document->BookmarkCount())
            Fuzz::Violated("the bookmarks changed on writing", QString::number(document->BookmarkCount()));
    } catch (const KvError& error) {
        Fuzz::Violated("what the layer wrote does not open", error.Description());
    }
    return 0;
}
