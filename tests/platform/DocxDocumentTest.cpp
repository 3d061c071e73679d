// The Word document layer: what it writes reads back whole, opens in
// another word processor, keeps what it does not understand, and refuses a
// damaged package with a message naming the file.

#include "platform/DocxDocument.h"

#include "core/KvError.h"
#include "support/DocxDamage.h"
#include "support/LibreOffice.h"
#include "support/PeerTools.h"
#include "support/QStringPrinting.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// Gives each test an emptied folder named after it, so documents saved under the same name by
// different tests do not meet.
class DocxDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = TestSupport::TempFolder() + QStringLiteral("/docx-") +
                 QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    }
    QString PathOf(const QString& name) const { return folder + QLatin1Char('/') + name; }
    // ASSERT_TRUE returns from the function it stands in, which is why this helper returns void;
    // on failure the test that called it still goes on.
    void WriteFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(PathOf(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QString ErrorText(const std::function<void()>& call) { return TestSupport::ErrorDescriptionOf(call); }
    QString folder;
};

// The document of the round trip: DOCID "12", a bookmark DOCNAME over
// "Apple pie", a REF field to it and a 2 x 3 table of items.
const QStringList kCellTexts{QStringLiteral("Energy"), QStringLiteral("1520 kJ"), QStringLiteral("18%"),
                             QStringLiteral("Protein"), QStringLiteral("6.1 g"), QStringLiteral("12%")};

// Builds the document from front to back, since each position is taken from the text already
// there. The result is one paragraph with the bookmark and the field, followed by the table.
DocxDocumentPtr RoundTripDocument()
{
    DocxDocumentPtr document = DocxDocument::New();
    document->AddVariable(QStringLiteral("DOCID"), QStringLiteral("12"));
    DocxRange name = document->Range(0, 0);
    name.SetText(QStringLiteral("Apple pie"));
    document->AddBookmark(QStringLiteral("DOCNAME"), name);
    // SetText leaves the range covering the new text, so its end is 9, just behind the bookmark.
    // Text inserted at that point stays outside DOCNAME, which the field would otherwise repeat.
    DocxRange after = document->Range(name.End(), name.End());
    after.InsertAfter(QStringLiteral(" is served as "));
    // Without an argument, Collapse goes to the range's end, so the field follows the inserted
    // words instead of replacing them.
    after.Collapse();
    document->AddRefField(after, QStringLiteral("DOCNAME"));
    // The last character of a document is its closing paragraph mark, so the insertion point goes
    // one before the length. The new paragraph puts the table on its own line below the text.
    DocxRange end = document->Range(document->Length() - 1, document->Length() - 1);
    end.InsertParagraph();
    end.Collapse();
    DocxTable table = document->AddTable(end, 2, 3);
    for (int r = 1; r <= 2; ++r) {
        for (int c = 1; c <= 3; ++c) {
            DocxRange cell = table.Cell(r, c).Range();
            // A cell's range includes its end mark. Collapsing to the start gives an insertion
            // point in front of that mark.
            cell.Collapse(false);
            // Rows and columns count from 1, the list from 0: row 2, column 1 gives 1 * 3 + 1 - 1
            // = 3, which is Protein.
            cell.SetText(kCellTexts[(r - 1) * 3 + c - 1]);
        }
    }
    return document;
}

// A picture of one pixel, as PNG.
QByteArray OnePixelPng()
{
    return QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==");
}

// Reads to the end without looking at the content. An error also makes atEnd true, so the loop
// stops on broken XML, and the name of the part serves the message only.
void ExpectWellFormed(const QByteArray& xml, const QString& part)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        reader.readNext();
    EXPECT_FALSE(reader.hasError()) << part.toStdString() << ": " << reader.errorString().toStdString();
}

TEST_F(DocxDocumentTest, RoundTripKeepsVariableBookmarkFieldAndTable)
{
    const QString path = PathOf(QStringLiteral("Apple pie.docx"));
    RoundTripDocument()->SaveAs(path);

    const DocxDocumentPtr read = DocxDocument::Open(path);
    EXPECT_EQ(read->VariableValue(QStringLiteral("DOCID")), QStringLiteral("12"));
    EXPECT_EQ(read->Bookmark(QStringLiteral("DOCNAME")).Range().Text(), QStringLiteral("Apple pie"));
    // The count is asserted before Field(1) is asked for, so a lost field stops the test here.
    // Fields, tables, rows and cells all count from 1.
    ASSERT_EQ(read->FieldCount(), 1);
    EXPECT_EQ(read->Field(1).Type(), DocxField::kRef);
    // AddRefField was given only the bookmark's name; the blanks, the keyword and the format
    // switch are its own addition.
    EXPECT_EQ(read->Field(1).Code().Text(), QStringLiteral(" REF DOCNAME \\* MERGEFORMAT "));
    // The result was filled in when the field was added, for UpdateFields is not called in this
    // test.
    EXPECT_EQ(read->Field(1).Result().Text(), QStringLiteral("Apple pie"));
    ASSERT_EQ(read->TableCount(), 1);
    DocxTable table = read->Table(1);
    ASSERT_EQ(table.RowCount(), 2);
    ASSERT_EQ(table.ColumnCount(), 3);
    for (int r = 1; r <= 2; ++r) {
        // A cell's text ends with its mark, character 7, which the plain list of texts does not
        // hold.
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(table.Cell(r, c).Range().Text(), kCellTexts[(r - 1) * 3 + c - 1] + QLatin1Char('\a'));
    }
    // 9 characters of the name, 14 of the words between, 9 of the field's result and the paragraph
    // mark make 33. The field's result counts as text, its code does not.
    EXPECT_EQ(read->Content().Text().left(33), QStringLiteral("Apple pie is served as Apple pie\r"));
}

TEST_F(DocxDocumentTest, WrittenPackageDeclaresEveryPartItHolds)
{
    const QString path = PathOf(QStringLiteral("parts.docx"));
    DocxDocumentPtr document = RoundTripDocument();
    // The ampersand has to be escaped in the core properties and come back as one character.
    document->SetTitle(QStringLiteral("Apple pie & cream"));
    document->SaveAs(path);

    // The file is read through the package layer, so what is checked is what was stored and not
    // what DocxDocument makes of it. An empty source name stands for the package itself, whose
    // relationships lead to the main parts.
    const Docx::Package package = Docx::Package::Read(path);
    EXPECT_EQ(package.TargetOf(QString(), Docx::kRelOfficeDocument), QStringLiteral("word/document.xml"));
    EXPECT_EQ(package.TargetOf(QString(), Docx::kRelCoreProperties), QStringLiteral("docProps/core.xml"));
    EXPECT_EQ(package.TargetOf(QStringLiteral("word/document.xml"), Docx::kRelSettings), QStringLiteral("word/settings.xml"));
    EXPECT_EQ(package.ContentType(QStringLiteral("word/document.xml")), Docx::kTypeDocument);
    EXPECT_EQ(package.ContentType(QStringLiteral("word/settings.xml")), Docx::kTypeSettings);
    EXPECT_EQ(package.ContentType(QStringLiteral("docProps/core.xml")), Docx::kTypeCore);
    EXPECT_EQ(package.ContentType(QStringLiteral("_rels/.rels")), Docx::kTypeRelationships);
    EXPECT_EQ(package.PartNames().first(), QStringLiteral("[Content_Types].xml"));
    for (const QString& part : package.PartNames()) {
        // The content types part is the one entry that has no type of its own, as it is the list
        // of them.
        EXPECT_FALSE(package.ContentType(part).isEmpty() && part != QStringLiteral("[Content_Types].xml")) << part.toStdString();
        ExpectWellFormed(package.Part(part), part);
    }
    EXPECT_EQ(DocxDocument::Open(path)->Title(), QStringLiteral("Apple pie & cream"));
    // Variables live in the settings part, not in the document's body.
    EXPECT_TRUE(package.Part(QStringLiteral("word/settings.xml")).contains("<w:docVar w:name=\"DOCID\" w:val=\"12\"/>"));
}

// A package as a word processor saves one: the bookmark starts in one
// paragraph and ends in the next, and the REF field's code is split over
// several runs with proof marks between them.
const char* const kWordProcessorBody =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\r\n"
    R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><w:body>)"
    R"(<w:p w:rsidR="00A1"><w:pPr><w:pStyle w:val="Heading1"/></w:pPr><w:r><w:t xml:space="preserve">Menu: </w:t></w:r>)"
    R"(<w:bookmarkStart w:id="0" w:name="DOCNAME"/><w:r><w:rPr><w:b/></w:rPr><w:t>Spring</w:t></w:r></w:p>)"
    R"(<w:p><w:r><w:t>lunch</w:t></w:r><w:bookmarkEnd w:id="0"/><w:proofErr w:type="spellStart"/>)"
    R"(<w:r><w:t xml:space="preserve"> for </w:t></w:r></w:p>)"
    R"(<w:p><w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText xml:space="preserve"> RE</w:instrText></w:r>)"
    R"(<w:proofErr w:type="gramStart"/><w:r><w:instrText>F DOC</w:instrText></w:r><w:r><w:instrText xml:space="preserve">NAME \h </w:instrText></w:r>)"
    R"(<w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>old</w:t></w:r><w:r><w:t xml:space="preserve"> text</w:t></w:r>)"
    R"(<w:r><w:fldChar w:fldCharType="end"/></w:r></w:p>)"
    R"(<w:sectPr><w:pgSz w:w="11906" w:h="16838"/></w:sectPr></w:body></w:document>)";

// Builds the same package on every call, so a test can write one copy and later compare the saved
// file with a fresh one. The customXml part has no relationship and no type of its own beyond the
// xml default; it stands for content the layer knows nothing about. A target given for the
// document part is relative to the word folder, so styles.xml means word/styles.xml.
Docx::Package WordProcessorPackage()
{
    Docx::Package package;
    package.SetDefault(QStringLiteral("xml"), QStringLiteral("application/xml"));
    package.SetPart(QStringLiteral("word/document.xml"), QByteArray(kWordProcessorBody));
    package.SetOverride(QStringLiteral("word/document.xml"), Docx::kTypeDocument);
    package.SetPart(QStringLiteral("word/styles.xml"), QByteArray("<?xml version=\"1.0\"?><w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:style w:styleId=\"Heading1\"/></w:styles>"));
    package.SetOverride(QStringLiteral("word/styles.xml"), QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"));
    package.SetPart(QStringLiteral("customXml/item1.xml"), QByteArray("<kept>\xC3\xA9t\xC3\xA9</kept>"));
    package.AddRelationship(QString(), Docx::kRelOfficeDocument, QStringLiteral("word/document.xml"));
    package.AddRelationship(QStringLiteral("word/document.xml"),
                            QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles"),
                            QStringLiteral("styles.xml"));
    return package;
}

TEST_F(DocxDocumentTest, WordProcessorLayoutReadsBookmarkAcrossParagraphsAndSplitField)
{
    WriteFile(QStringLiteral("wp.docx"), WordProcessorPackage().ToBytes());
    const DocxDocumentPtr document = DocxDocument::Open(PathOf(QStringLiteral("wp.docx")));
    // The paragraph mark between the two halves is part of the bookmark's text.
    EXPECT_EQ(document->Bookmark(QStringLiteral("DOCNAME")).Range().Text(), QStringLiteral("Spring\rlunch"));
    ASSERT_EQ(document->FieldCount(), 1);
    // The code is put together from three runs: " RE", "F DOC" and "NAME \\h ". Read one by one,
    // none of them would show a REF field.
    EXPECT_EQ(document->Field(1).Code().Text(), QStringLiteral(" REF DOCNAME \\h "));
    EXPECT_EQ(document->Field(1).Result().Text(), QStringLiteral("old text"));

    // Opening keeps the stored result, old text; only this call fetches the bookmark's present
    // text, paragraph mark included.
    document->UpdateFields();
    EXPECT_EQ(document->Field(1).Result().Text(), QStringLiteral("Spring\rlunch"));
    document->SaveAs(PathOf(QStringLiteral("wp-saved.docx")));

    // Read again from disk, because a result running over two paragraphs must also survive being
    // written.
    const DocxDocumentPtr again = DocxDocument::Open(PathOf(QStringLiteral("wp-saved.docx")));
    EXPECT_EQ(again->Bookmark(QStringLiteral("DOCNAME")).Range().Text(), QStringLiteral("Spring\rlunch"));
    EXPECT_EQ(again->Field(1).Result().Text(), QStringLiteral("Spring\rlunch"));
    // The parts the layer does not understand come back byte for byte, and
    // the formatting it does not change with them.
    const Docx::Package original = WordProcessorPackage();
    // Compared at package level, where unchanged parts can be matched byte for byte.
    const Docx::Package saved = Docx::Package::Read(PathOf(QStringLiteral("wp-saved.docx")));
    EXPECT_EQ(saved.Part(QStringLiteral("customXml/item1.xml")), original.Part(QStringLiteral("customXml/item1.xml")));
    EXPECT_EQ(saved.Part(QStringLiteral("word/styles.xml")), original.Part(QStringLiteral("word/styles.xml")));
    const QByteArray body = saved.Part(QStringLiteral("word/document.xml"));
    EXPECT_TRUE(body.contains("<w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr>"));
    // The source has no xml:space attribute on this run and the saved file does, so the body is
    // written anew. These checks therefore look for the formatting around the text, not for equal
    // bytes.
    EXPECT_TRUE(body.contains("<w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">Spring</w:t>"));
    EXPECT_TRUE(body.contains("<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr>"));
}

TEST_F(DocxDocumentTest, LibreOfficeReadsWhatTheLayerWrote)
{
    KV_SKIP_WITHOUT_LIBREOFFICE();
    const QString path = PathOf(QStringLiteral("lo.docx"));
    RoundTripDocument()->SaveAs(path);
    QString error;
    const QString text = TestSupport::ConvertWithLibreOffice(path, QStringLiteral("txt"), folder, error);
    // An empty path means that the conversion failed, and error then says why.
    ASSERT_FALSE(text.isEmpty()) << error.toStdString();
    const QString converted = QString::fromUtf8(TestSupport::FileBytes(text));
    // Once as the bookmarked text and once as the field's result; a lost field would leave one.
    EXPECT_EQ(converted.count(QStringLiteral("Apple pie")), 2) << converted.toStdString();
    // Each search starts where the last cell was found, so the cells must also appear in their
    // order.
    qsizetype at = 0;
    for (const QString& cell : kCellTexts) {
        const qsizetype found = converted.indexOf(cell, at);
        EXPECT_GE(found, at) << cell.toStdString() << " in " << converted.toStdString();
        // A cell that is missing gives -1; the larger value keeps the position, so the next cells
        // are still searched from the right place.
        at = std::max(at, found);
    }
}

// The damage function receives the bytes of a good document and returns bad ones; some cases
// ignore the input and build a package of their own. The message is only the beginning of the
// expected text, since the file's path follows.
struct DamagedCase {
    const char* name;
    std::function<QByteArray(const QByteArray& good)> damage;
    const char* message;
};

// DocxDocumentTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DamagedPackage : public DocxDocumentTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedPackage, GivesMessageNamingTheFile)
{
    const QByteArray good = RoundTripDocument()->ToBytes();
    WriteFile(QStringLiteral("bad.docx"), GetParam().damage(good));
    const QString path = PathOf(QStringLiteral("bad.docx"));
    const QString message = ErrorText([&] { DocxDocument::Open(path); });
    // The beginning tells which check refused the package, so a case cannot pass because of some
    // other error.
    EXPECT_TRUE(message.startsWith(QString::fromUtf8(GetParam().message))) << message.toStdString();
    EXPECT_TRUE(message.contains(path)) << message.toStdString();
}

// Replaces the main part and leaves its type and relationships as they were, so a failure to open
// comes from the body alone.
Docx::Package WithDocumentPart(const QByteArray& body)
{
    Docx::Package package = WordProcessorPackage();
    package.SetPart(QStringLiteral("word/document.xml"), body);
    return package;
}

// Every case damages one thing in an otherwise complete package. The third gives an entry a
// claimed size of 16 bytes under 4 GiB while its data stays small, so it is the claim that is
// refused. The last lambda takes the test's name from the case, which works because these names
// are distinct and hold letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Docx, DamagedPackage,
    ::testing::Values(
        DamagedCase{"Truncated", [](const QByteArray& good) { return good.left(good.size() / 2); },
                    "The document is not a Word document package (not a zip file)"},
        DamagedCase{"DocumentNotXml",
                    [](const QByteArray&) { return WithDocumentPart("<w:document><w:body><w:p></w:body>").ToBytes(); },
                    "The document's text is not a Word document body"},
        DamagedCase{"EntryClaims4GiB",
                    [](const QByteArray& good) { return TestSupport::ClaimEntrySize(good, "word/document.xml", 0xFFFFFFF0u); },
                    "A part of the document is larger than 64 MiB"},
        DamagedCase{"RelationshipLeavesPackage",
                    [](const QByteArray&) {
                        // Counted from the word folder, the first step up reaches the package's
                        // root and the second goes above it. Adding such a relationship and
                        // writing the package raise nothing; opening it does.
                        Docx::Package package = WordProcessorPackage();
                        package.AddRelationship(QStringLiteral("word/document.xml"), Docx::kRelImage,
                                                QStringLiteral("../../etc/passwd"));
                        return package.ToBytes();
                    },
                    "A relationship of the document points outside the package"},
        DamagedCase{"NotAWordDocument",
                    [](const QByteArray&) {
                        // The relationship still leads to the document part, so it is the content
                        // type alone that marks the package as something else.
                        Docx::Package package = WordProcessorPackage();
                        package.SetOverride(QStringLiteral("word/document.xml"), QStringLiteral("application/xml"));
                        return package.ToBytes();
                    },
                    "The package is not a Word document"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BookmarkNameCase {
    const char* name;
    bool valid;
};

class BookmarkName : public ::testing::TestWithParam<BookmarkNameCase> {};

// The same name goes through the check, the adding and the lookup, which must agree: a valid name
// raises nothing and exists afterwards, a refused one raises BadBookmarkName and leaves no
// bookmark behind.
TEST_P(BookmarkName, FollowsWordsRule)
{
    DocxDocumentPtr document = DocxDocument::New();
    DocxRange range = document->Range(0, 0);
    range.SetText(QStringLiteral("x"));
    const QString name = QString::fromUtf8(GetParam().name);
    EXPECT_EQ(DocxDocument::IsValidBookmarkName(name), GetParam().valid);
    const int error = TestSupport::ErrorOf([&] { document->AddBookmark(name, range); });
    EXPECT_EQ(error, GetParam().valid ? 0 : Docx::ErrNum::BadBookmarkName);
    EXPECT_EQ(document->BookmarkExists(name), GetParam().valid);
}

// A name starts with a letter and goes on with letters, digits or underscores, up to 40
// characters. The two long names have 40 and 41, so they stand on either side of the limit.
INSTANTIATE_TEST_SUITE_P(
    Docx, BookmarkName,
    ::testing::Values(BookmarkNameCase{"FL_3_12", true}, BookmarkNameCase{"A_N_301", true},
                      BookmarkNameCase{"Energy _kJ", false}, BookmarkNameCase{"3_FL", false},
                      BookmarkNameCase{"_Hidden", false}, BookmarkNameCase{"", false},
                      BookmarkNameCase{"A234567890123456789012345678901234567890", true},
                      BookmarkNameCase{"A2345678901234567890123456789012345678901", false},
                      BookmarkNameCase{"Kcal-100g", false}),
    [](const auto& info) {
        // A test's name may hold only letters, digits and underscores, and the bookmark names
        // break that on purpose. Other characters become underscores and N goes in front, so
        // "Energy _kJ" gives NEnergy__kJ_refused; the empty name needs a word of its own.
        QString name = QString::fromUtf8(info.param.name);
        for (QChar& c : name) {
            if (!c.isLetterOrNumber())
                c = QLatin1Char('_');
        }
        return (name.isEmpty() ? QStringLiteral("Empty") : QStringLiteral("N") + name).toStdString()
               + (info.param.valid ? "_valid" : "_refused");
    });

TEST_F(DocxDocumentTest, RangeEditsFollowTheSelectionAndBookmarks)
{
    DocxDocumentPtr document = DocxDocument::New();
    DocxRange range = document->Range(0, 0);
    range.SetText(QStringLiteral("Serves 4 people"));
    // "Serves " takes positions 0 to 6, so the figure lies from 7 to 8.
    DocxRange four = document->Range(7, 8);
    document->AddBookmark(QStringLiteral("SERVES"), four);
    four.Select();
    EXPECT_EQ(document->Selection().Text(), QStringLiteral("4"));

    // Text before a bookmark goes outside it, text after it too.
    document->Range(7, 7).InsertAfter(QStringLiteral("about "));
    // The six characters inserted at 7 moved the figure to 13, so 14 is now the point right behind
    // the bookmark. Both insertions touch its edges, the places where it could wrongly grow.
    document->Range(14, 14).InsertAfter(QStringLiteral("-6"));
    EXPECT_EQ(document->Bookmark(QStringLiteral("SERVES")).Range().Text(), QStringLiteral("4"));
    EXPECT_EQ(document->Selection().Text(), QStringLiteral("4"));

    // The selected text is replaced; emptied and refilled, the bookmark stays.
    DocxRange bookmarked = document->Bookmark(QStringLiteral("SERVES")).Range();
    // Leaves an empty bookmark at 13, which must survive so that the next call can fill it.
    bookmarked.SetText(QString());
    bookmarked.SetText(QStringLiteral("8"));
    EXPECT_EQ(document->Bookmark(QStringLiteral("SERVES")).Range().Text(), QStringLiteral("8"));
    EXPECT_EQ(document->Content().Text(), QStringLiteral("Serves about 8-6 people\r"));

    // The insertion point stayed where the emptied bookmark was refilled.
    DocxRange selection = document->Selection();
    // The selection covered the figure, so it shrank to 13 when the text went, and it did not grow
    // with the new text. Three to the right passes "8-6" and stops before the blank at 16.
    EXPECT_EQ(selection.Start(), 13);
    selection.MoveRight(3);
    EXPECT_EQ(selection.Start(), 16);
    selection.InsertParagraphAfter();
    EXPECT_EQ(document->Content().Text(), QStringLiteral("Serves about 8-6\r people\r"));
    document->Range(0, 7).Delete();
    EXPECT_EQ(document->Content().Text(), QStringLiteral("about 8-6\r people\r"));
    EXPECT_FALSE(document->Range(0, 0).Information(DocxRange::kWithInTable).toBool());
    // Outside a table there is no column, and -1 says so.
    EXPECT_EQ(document->Range(0, 0).Information(DocxRange::kStartOfRangeColumnNumber).toInt(), -1);
}

TEST_F(DocxDocumentTest, TableRowsColumnsCellsAndUndo)
{
    DocxDocumentPtr document = DocxDocument::New();
    DocxRange start = document->Range(0, 0);
    start.SetText(QStringLiteral("Before"));
    start.Collapse();
    DocxTable table = document->AddTable(start, 2, 2);
    // After the first paragraph come two rows, each with two cell marks and one row mark, which
    // makes six, and then the paragraph that closes the document.
    EXPECT_EQ(document->Content().Text(), QStringLiteral("Before\r\a\a\a\a\a\a\r"));
    table.Cell(1, 1).Range().SetText(QStringLiteral("Food"));
    table.Cell(1, 2).Range().SetText(QStringLiteral("Weight"));
    table.Cell(2, 1).Range().SetText(QStringLiteral("Apple"));
    DocxRange inCell = table.Cell(2, 2).Range();
    inCell.Collapse(false);
    EXPECT_TRUE(inCell.Information(DocxRange::kWithInTable).toBool());
    EXPECT_EQ(inCell.Information(DocxRange::kStartOfRangeColumnNumber).toInt(), 2);
    // The row's range ends behind its row mark, so one step back from the collapsed end stands
    // just before the mark, past the last cell. No text can go there, and inserting raises
    // NotAvailable.
    DocxRange rowEnd = table.Row(2).Range();
    rowEnd.Collapse();
    rowEnd.SetRange(rowEnd.Start() - 1, rowEnd.Start() - 1);
    EXPECT_TRUE(rowEnd.IsEndOfRowMark());
    EXPECT_EQ(TestSupport::ErrorOf([&] { rowEnd.InsertAfter(QStringLiteral("x")); }), Docx::ErrNum::NotAvailable);

    // A row copied and pasted goes in above the row it is pasted at.
    table.Row(2).Range().Copy();
    // The insertion point is in row 2, so the copy becomes row 2 and the row that was there moves
    // to 3.
    DocxRange paste = table.Cell(2, 1).Range();
    paste.Collapse(false);
    paste.Paste();
    EXPECT_EQ(table.RowCount(), 3);
    EXPECT_EQ(table.Cell(3, 1).Range().Text(), QStringLiteral("Apple\a"));

    table.AddRow();
    table.Cell(4, 1).Range().SetText(QStringLiteral("Pear"));
    // The new column goes in front of the one given: it takes index 2, and Weight moves from
    // column 2 to 3.
    DocxColumn added = table.AddColumn(table.Column(2));
    EXPECT_EQ(added.Index(), 2);
    EXPECT_EQ(table.ColumnCount(), 3);
    EXPECT_EQ(table.Cell(1, 3).Range().Text(), QStringLiteral("Weight\a"));
    table.Column(2).Delete();
    EXPECT_EQ(table.ColumnCount(), 2);
    table.Column(1).AutoFit();
    // Removes one of the two Apple rows, which leaves the heading, Apple and Pear.
    table.Row(3).Delete();
    EXPECT_EQ(table.RowCount(), 3);
    // Both cells hold text, so the merged cell keeps them as two paragraphs.
    table.Cell(1, 1).Merge(table.Cell(1, 2));
    EXPECT_EQ(table.Row(1).CellCount(), 1);
    EXPECT_EQ(table.Cell(1, 1).Range().Text(), QStringLiteral("Food\rWeight\a"));
    table.AutoFormat();

    document->SaveAs(PathOf(QStringLiteral("table.docx")));
    const DocxDocumentPtr read = DocxDocument::Open(PathOf(QStringLiteral("table.docx")));
    ASSERT_EQ(read->TableCount(), 1);
    // The first row has one cell mark and its row mark after the merge; the others have two cell
    // marks and a row mark each.
    EXPECT_EQ(read->Table(1).Range().Text(), QStringLiteral("Food\rWeight\a\aApple\a\a\aPear\a\a\a"));

    // Undo takes back the table just added, and only that.
    DocxRange end = document->Range(document->Length() - 1, document->Length() - 1);
    const QString before = document->Content().Text();
    document->AddTable(end, 1, 4);
    EXPECT_EQ(document->TableCount(), 2);
    // One call removes the whole table, though adding it put in several marks.
    document->Undo();
    EXPECT_EQ(document->TableCount(), 1);
    EXPECT_EQ(document->Content().Text(), before);
}

TEST_F(DocxDocumentTest, ATablesLookSetsItsWidthsRulesAndFonts)
{
    DocxDocumentPtr document = DocxDocument::New();
    DocxTable one = document->AddTable(document->Range(0, 0), 2, 1);
    // A table straight after another keeps its own grid.
    DocxTable three = document->AddTable(document->Range(one.Range().End(), one.Range().End()), 1, 3);
    one.Cell(1, 1).Range().SetText(QStringLiteral("Apple Pie"));
    DocxRange title = one.Cell(1, 1).Range();
    // Leaves out the cell's end mark, so the font goes to the words alone.
    title.SetRange(title.Start(), title.End() - 1);
    // The size is given in points and written in half-points, so 14 becomes 28 in the XML below.
    title.SetFont(DocxFont{QStringLiteral("Arial"), 14, true, false});
    title.SetParagraphLayout(2);
    one.SetLook(DocxTableLook{{5000}, {}, true, false, false, 90, 20, 2});
    // The table's total width is the sum of its columns: 1800 + 1500 + 1500 gives the 4800 looked
    // for below.
    three.SetLook(DocxTableLook{{1800, 1500, 1500}, {true, false, false}, true, true, false, 90, 20, 0});
    three.Row(1).RemoveRuleAbove();
    document->SaveAs(PathOf(QStringLiteral("look.docx")));
    const QString xml = QString::fromUtf8(Docx::Package::Read(PathOf(QStringLiteral("look.docx"))).Part(QStringLiteral("word/document.xml")));
    ExpectWellFormed(xml.toUtf8(), QStringLiteral("word/document.xml"));
    // The pattern takes as little as it can, so two tables give two matches and not one from the
    // first start tag to the last end tag.
    const auto grids = QRegularExpression(QStringLiteral("<w:tblGrid>(.*?)</w:tblGrid>")).globalMatch(xml);
    QStringList written;
    for (auto it = grids; it.hasNext();)
        written << it.next().captured(1);
    ASSERT_EQ(written.size(), 2) << xml.toStdString();
    EXPECT_EQ(written[0], QStringLiteral("<w:gridCol w:w=\"5000\"/>"));
    EXPECT_EQ(written[1].count(QStringLiteral("gridCol")), 3);
    // Each piece is searched for as one unbroken string, so the order of the elements is checked
    // along with their values. The top rule set to nil comes from RemoveRuleAbove.
    for (const char* part : {"<w:tblW w:w=\"5000\" w:type=\"dxa\"/><w:jc w:val=\"center\"/>",
                             "<w:tblW w:w=\"4800\" w:type=\"dxa\"/><w:jc w:val=\"left\"/>",
                             "<w:insideH w:val=\"nil\"/><w:insideV w:val=\"nil\"/>",
                             "<w:insideH w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/><w:insideV w:val=\"nil\"/>",
                             "<w:tcW w:w=\"1800\" w:type=\"dxa\"/><w:tcBorders><w:top w:val=\"nil\"/></w:tcBorders><w:noWrap/>",
                             "<w:jc w:val=\"center\"/></w:pPr><w:r><w:rPr><w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\" w:cs=\"Arial\"/>"
                             "<w:b/><w:sz w:val=\"28\"/><w:szCs w:val=\"28\"/></w:rPr><w:t xml:space=\"preserve\">Apple Pie</w:t>"})
        EXPECT_TRUE(xml.contains(QLatin1String(part))) << part << "\n" << xml.toStdString();
}

TEST_F(DocxDocumentTest, VariablesAddReadChangeAndDelete)
{
    DocxDocumentPtr document = DocxDocument::New();
    EXPECT_EQ(TestSupport::ErrorOf([&] { document->VariableValue(QStringLiteral("DOCID")); }), Docx::ErrNum::NoSuchMember);
    // Setting a variable that does not exist raises an error and does not add it; AddVariable is
    // the way to create one.
    EXPECT_EQ(TestSupport::ErrorOf([&] { document->SetVariableValue(QStringLiteral("DOCID"), QStringLiteral("1")); }),
              Docx::ErrNum::NoSuchMember);
    document->AddVariable(QStringLiteral("DOCID"), QStringLiteral("7"));
    document->AddVariable(QStringLiteral("ISDIET"), QStringLiteral("False"));
    // Names are compared without regard to case, so docid clashes with DOCID here and finds it in
    // the change below.
    EXPECT_EQ(TestSupport::ErrorOf([&] { document->AddVariable(QStringLiteral("docid"), QStringLiteral("8")); }),
              Docx::ErrNum::VariableExists);
    // The value holds characters that must be escaped inside an XML attribute, and it has to read
    // back unchanged.
    document->SetVariableValue(QStringLiteral("docid"), QStringLiteral("9 < 10 & \"so\""));
    EXPECT_EQ(document->VariableCount(), 2);
    // Variables count from 1 in the order they were added.
    EXPECT_EQ(document->VariableName(2), QStringLiteral("ISDIET"));
    document->DeleteVariable(QStringLiteral("ISDIET"));
    document->SaveAs(PathOf(QStringLiteral("vars.docx")));
    const DocxDocumentPtr read = DocxDocument::Open(PathOf(QStringLiteral("vars.docx")));
    EXPECT_EQ(read->VariableCount(), 1);
    EXPECT_EQ(read->VariableValue(QStringLiteral("DOCID")), QStringLiteral("9 < 10 & \"so\""));
}

TEST_F(DocxDocumentTest, DocVariableFieldShowsTheVariableAfterUpdate)
{
    // This field is a single fldSimple element with its code in an attribute, unlike the begin,
    // separate and end marks of the package above. The package has no settings part, so the
    // variable added after opening cannot rely on one being there.
    WriteFile(QStringLiteral("dv.docx"),
              WithDocumentPart(R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)"
                               R"(<w:p><w:fldSimple w:instr=" DOCVARIABLE DOCNAME \* MERGEFORMAT "><w:r><w:t>?</w:t></w:r></w:fldSimple></w:p>)"
                               R"(</w:body></w:document>)")
                  .ToBytes());
    const DocxDocumentPtr document = DocxDocument::Open(PathOf(QStringLiteral("dv.docx")));
    document->AddVariable(QStringLiteral("DOCNAME"), QStringLiteral("Pumpkin soup"));
    ASSERT_EQ(document->FieldCount(), 1);
    EXPECT_EQ(document->Field(1).Type(), DocxField::kDocVariable);
    // Until this call the field shows the stored question mark, even though the variable already
    // exists.
    document->UpdateFields();
    EXPECT_EQ(document->Content().Text(), QStringLiteral("Pumpkin soup\r"));
}

TEST_F(DocxDocumentTest, PicturesKeepTheirAlternativeText)
{
    DocxDocumentPtr document = DocxDocument::New();
    const QByteArray png = OnePixelPng();
    document->AddPicture(document->Range(0, 0), png, 72, 36, QStringLiteral("Energy by meal"));
    document->SaveAs(PathOf(QStringLiteral("picture.docx")));
    const DocxDocumentPtr read = DocxDocument::Open(PathOf(QStringLiteral("picture.docx")));
    ASSERT_EQ(read->Pictures().size(), 1);
    EXPECT_EQ(read->Pictures().first().altText, QStringLiteral("Energy by meal"));
    // The picture's part leads back to the image in the package, whose bytes must be those given,
    // not an image encoded again.
    EXPECT_EQ(Docx::Package::Read(PathOf(QStringLiteral("picture.docx"))).Part(read->Pictures().first().part), png);
}

TEST_F(DocxDocumentTest, CopiedRowBringsItsBookmarksWhereTheDocumentHoldsNoneOfTheirNames)
{
    DocxDocumentPtr document = DocxDocument::New();
    DocxTable table = document->AddTable(document->Range(0, 0), 2, 2);
    DocxRange food = table.Cell(2, 1).Range();
    food.Collapse(false);
    food.SetText(QStringLiteral("Oats"));
    document->AddBookmark(QStringLiteral("FL_1_12"), food);
    table.Row(2).Range().Copy();

    // The name is the document's still: the copy comes without it.
    DocxRange below = table.Row(2).Range();
    below.Paste();
    EXPECT_EQ(document->BookmarkCount(), 1);
    // The copy went in above, so the original food is now in row 3. The bookmark must have stayed
    // with it and not passed to the copy in row 2.
    EXPECT_EQ(document->Bookmark(QStringLiteral("FL_1_12")).Range().Start(), table.Cell(3, 1).Range().Start());

    // Once the name is free, the next copy carries it.
    document->Bookmark(QStringLiteral("FL_1_12")).Delete();
    // The copied row still holds the bookmark although the document's own has been deleted. Pasted
    // at row 3, the new copy becomes row 3 and takes the name.
    DocxRange again = table.Row(3).Range();
    again.Paste();
    ASSERT_TRUE(document->BookmarkExists(QStringLiteral("FL_1_12")));
    EXPECT_EQ(document->Bookmark(QStringLiteral("FL_1_12")).Range().Text(), QStringLiteral("Oats"));
    EXPECT_EQ(document->Bookmark(QStringLiteral("FL_1_12")).Range().Start(), table.Cell(3, 1).Range().Start());

    // Text copied into another document brings its bookmark too.
    document->Bookmark(QStringLiteral("FL_1_12")).Range().Copy();
    // What was copied is not tied to its document, so it can be pasted into another, where the
    // name is free from the start.
    DocxDocumentPtr other = DocxDocument::New();
    DocxRange start = other->Range(0, 0);
    start.Paste();
    EXPECT_EQ(other->Content().Text(), QStringLiteral("Oats\r"));
    ASSERT_TRUE(other->BookmarkExists(QStringLiteral("FL_1_12")));
    EXPECT_EQ(other->Bookmark(QStringLiteral("FL_1_12")).Range().Text(), QStringLiteral("Oats"));
}

TEST_F(DocxDocumentTest, MergingACellWithEmptyOnesLeavesItsTextAlone)
{
    DocxDocumentPtr document = DocxDocument::New();
    DocxTable table = document->AddTable(document->Range(0, 0), 1, 3);
    DocxRange first = table.Cell(1, 1).Range();
    first.Collapse(false);
    first.SetText(QStringLiteral("NUTRITION INFORMATION"));
    // Naming the first and last cell merges the one between as well. Empty cells add no paragraph,
    // unlike two filled cells, which are joined by a paragraph mark.
    table.Cell(1, 1).Merge(table.Cell(1, 3));
    EXPECT_EQ(table.Row(1).CellCount(), 1);
    EXPECT_EQ(table.Cell(1, 1).Range().Text(), QStringLiteral("NUTRITION INFORMATION\a"));
}

TEST_F(DocxDocumentTest, PictureTakesANewImageAndADescriptionOfSeveralLines)
{
    const QByteArray first = OnePixelPng();
    // Two bytes behind the image are enough to tell the two apart, as only their bytes are
    // compared.
    QByteArray second = first;
    second.append("kv");
    // A reader of XML turns raw tabs and line breaks in an attribute into blanks, so they survive
    // only if written as character references. The ampersand, the angle brackets and the backslash
    // must come back unchanged too.
    const QString sheet = QStringLiteral("Kalorvane graph data sheet 1\nRDIs\tIron\tZinc\n\t46%\t\\$1 & <more>");
    DocxDocumentPtr document = DocxDocument::New();
    document->AddPicture(document->Range(0, 0), first, 432, 288, sheet);
    // A copy of the picture shares its image part.
    document->Content().Copy();
    DocxRange end = document->Range(document->Length() - 1, document->Length() - 1);
    end.Paste();
    ASSERT_EQ(document->Pictures().size(), 2);
    EXPECT_EQ(document->Pictures()[0].part, document->Pictures()[1].part);

    // The first picture shares its part with the copy, so it needs a new part for the new image;
    // overwriting the shared one would change both.
    document->SetPicture(1, second, QStringLiteral("Kalorvane graph data sheet 1\nPMS\n"));
    document->SaveAs(PathOf(QStringLiteral("pictures.docx")));
    const DocxDocumentPtr read = DocxDocument::Open(PathOf(QStringLiteral("pictures.docx")));
    const QList<DocxPicture> pictures = read->Pictures();
    ASSERT_EQ(pictures.size(), 2);
    EXPECT_EQ(pictures[0].altText, QStringLiteral("Kalorvane graph data sheet 1\nPMS\n"));
    EXPECT_EQ(pictures[1].altText, sheet) << "tabs and line breaks read back as written";
    const Docx::Package package = Docx::Package::Read(PathOf(QStringLiteral("pictures.docx")));
    EXPECT_EQ(package.Part(pictures[0].part), second);
    EXPECT_EQ(package.Part(pictures[1].part), first) << "the copy keeps its image";

    // A picture of its own takes the new image in its own part.
    read->SetPicture(2, second, QStringLiteral("one"));
    EXPECT_EQ(read->Pictures()[1].part, pictures[1].part);
    // The document holds two pictures, so index 3 names none.
    EXPECT_EQ(TestSupport::ErrorOf([&] { read->SetPicture(3, second, QString()); }), Docx::ErrNum::NoSuchMember);
}

TEST_F(DocxDocumentTest, TemplateMakesNewDocumentAndClosedDocumentAnswersNothing)
{
    DocxDocumentPtr model = DocxDocument::New();
    // The angle brackets are text here and must not turn into markup on the way through the
    // template.
    model->Range(0, 0).SetText(QStringLiteral("<DOCNAME>"));
    model->SaveAs(PathOf(QStringLiteral("menu.dotx")));
    // SaveAs was told the type by nothing but the dotx ending, and the file reads back as a
    // template.
    EXPECT_EQ(DocxDocument::Open(PathOf(QStringLiteral("menu.dotx")))->Type(), DocxDocument::kTypeTemplate);
    DocxDocumentPtr made = DocxDocument::New(PathOf(QStringLiteral("menu.dotx")));
    EXPECT_EQ(made->Type(), DocxDocument::kTypeDocument);
    // The new document takes over the template's text but not its path, so it counts as not yet
    // saved.
    EXPECT_TRUE(made->Path().isEmpty());
    EXPECT_EQ(made->Content().Text(), QStringLiteral("<DOCNAME>\r"));
    // Taken before closing, to show that a range held from earlier raises ObjectDeleted just as
    // the document itself does.
    DocxRange range = made->Content();
    made->MarkClosed();
    EXPECT_EQ(TestSupport::ErrorOf([&] { made->Name(); }), Docx::ErrNum::ObjectDeleted);
    EXPECT_EQ(TestSupport::ErrorOf([&] { range.Text(); }), Docx::ErrNum::ObjectDeleted);
}

}  // namespace
