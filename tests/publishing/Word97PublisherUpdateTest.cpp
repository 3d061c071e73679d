// The update pass of the Word publisher: the binding checks, the window
// caption, converted documents and the update steps over tables, REF
// fields and bookmarks.

#include "publishing/Word97PublisherModel.h"

#include "platform/DocxPackage.h"
#include "publishing/PublisherWindowFixture.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

namespace {

using PublisherTest::PublisherWindowFixture;

// The model bound to the fixture's window, over a session of its own.
class Word97PublisherUpdateTest : public PublisherWindowFixture {
protected:
    // The base fixture is set up before the model is bound, and the model gets both halves of its
    // binding here: a started session in mWordApp and the fixture's window in KVDoc. No document
    // exists yet; each test adds or opens its own.
    void SetUp() override
    {
        PublisherWindowFixture::SetUp();
        model.mWordApp = DocxSession::Start();
        model.KVDoc = window;
    }
    // A new document as the working document of a running command.
    DocxDocumentPtr Begin()
    {
        // The document is added before the update begins, so BeginWordUpdate already finds a
        // working document in the session. The other tests keep the same order, whether they add a
        // document or open one from disk.
        const DocxDocumentPtr document = model.mWordApp->Add();
        model.BeginWordUpdate();
        return document;
    }
    // The text the message box shows, its line breaks as blanks.
    QString Shown() const { return messages.Count() ? TestSupport::Unwrapped(messages.Last().text) : QString(); }

    Word97PublisherModel model;
};

TEST_F(Word97PublisherUpdateTest, NeverSavedDocumentIsRefusedAndAfterSavingTheUpdateRuns)
{
    // NewDoc puts the window on a document that has no saved id, which is the state the refusal
    // depends on; the assertion below keeps the test from passing for another reason.
    window->NewDoc();
    ASSERT_TRUE(window->isnew());
    const DocxDocumentPtr document = Begin();
    model.CreateNewDocument(document);
    ASSERT_EQ(messages.Count(), 1);
    // Shown() has already turned line breaks into blanks; simplified() then folds runs of blanks
    // into one, so the check depends on the wording and not on how the message is wrapped.
    EXPECT_EQ(Shown().simplified(), QStringLiteral("Cannot update using a new Kalorvane document. You must save it first."));
    EXPECT_EQ(document->VariableValue(QStringLiteral("ISUPDATED")), QStringLiteral("False"));
    EXPECT_EQ(model.GetWordDocId(), -1);

    ASSERT_TRUE(window->Save());
    ASSERT_FALSE(window->isnew());
    // The same Word document is used again after the refusal, so this also shows that the refusal
    // leaves it fit for a later update. The message count stays at 1 because the second attempt
    // adds none.
    model.UpdateDocument();
    EXPECT_EQ(messages.Count(), 1);
    EXPECT_EQ(document->VariableValue(QStringLiteral("ISUPDATED")), QStringLiteral("True"));
    EXPECT_EQ(model.GetWordDocId(), window->docid());
}

// Both passes write the caption suffix. If the second appended to what the first left, the caption
// would end in "  [Apple pie]  [Apple pie]", so the old suffix has to be replaced or left alone.
TEST_F(Word97PublisherUpdateTest, TwoUpdatesLeaveOneDocumentNameAtTheEndOfTheCaption)
{
    const DocxDocumentPtr document = Begin();
    const QString first = document->WindowCaption();
    model.UpdateDocument();
    model.UpdateDocTest();
    EXPECT_EQ(document->WindowCaption(), first + QStringLiteral("  [Apple pie]"));
    EXPECT_EQ(document->WindowCaption().count(QStringLiteral("  [")), 1);
}

TEST_F(Word97PublisherUpdateTest, DocumentBoundToAnotherDatabaseDocumentOpensItFirst)
{
    const DocxDocumentPtr document = Begin();
    // The binding is stored in the document as decimal text in DOCID. Together with ISUPDATED it
    // makes this document look as if an earlier pass had bound it to fruitSalad and not to the
    // document in the window.
    model.SetDocVariable(QStringLiteral("DOCID"), QString::number(fruitSalad));
    model.SetDocVariableBoolean(QStringLiteral("ISUPDATED"), true);
    model.UpdateDocument();
    // The list must hold exactly this one code, so a second request to the window would fail the
    // test as well as a missing one.
    EXPECT_EQ(codes, QList<int16_t>{2});
    EXPECT_EQ(window->docid(), fruitSalad);
    EXPECT_EQ(document->VariableValue(QStringLiteral("DOCNAME")), QStringLiteral("Fruit salad"));
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(Word97PublisherUpdateTest, DocumentBoundToADocumentThatCannotBeOpenedIsNotUpdated)
{
    // With this flag cleared the window stays on applePie, so the pass cannot reach the document
    // that DOCID names.
    opensAsked = false;
    const DocxDocumentPtr document = Begin();
    model.SetDocVariable(QStringLiteral("DOCID"), QString::number(fruitSalad));
    model.SetDocVariableBoolean(QStringLiteral("ISUPDATED"), true);
    // The caption is taken after the variables are set and just before the pass, so any difference
    // later comes from UpdateDocument itself.
    const QString caption = document->WindowCaption();
    model.UpdateDocument();
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().text, Word97PublisherModel::kNotUpdated);
    EXPECT_EQ(window->docid(), applePie);
    EXPECT_EQ(document->WindowCaption(), caption);
    // The binding outlives the failed pass: DOCID still names fruitSalad and is not overwritten
    // with the id of the document that happens to be in the window.
    EXPECT_EQ(document->VariableValue(QStringLiteral("DOCID")), QString::number(fruitSalad));
}

TEST_F(Word97PublisherUpdateTest, UpdatePassOverATemplateEndsWritingEachBookmarkOnce)
{
    // The template has to exist on disk first, because the session opens it by path. The temporary
    // document that writes it is not the one under test; menu is.
    DocxDocument::New()->SaveAs(PathOf(QStringLiteral("Menu.dotx")));
    const DocxDocumentPtr menu = model.mWordApp->Open(PathOf(QStringLiteral("Menu.dotx")));
    model.BeginWordUpdate();
    model.InsertItem(QStringLiteral("DOCNAME"), DocxRange(), true, false);
    model.InsertItem(QStringLiteral("NOTES"), DocxRange(), true, false);
    model.UpdateDocument();
    // In a template the items keep their names in angle brackets even after the pass, each
    // followed by a blank, with the closing paragraph mark last. The value itself is still
    // fetched, as the ItemValues check below shows.
    EXPECT_EQ(menu->Content().Text(), QStringLiteral("<DOCNAME> <NOTES> \r"));
    EXPECT_EQ(menu->BookmarkCount(), 2);
    EXPECT_EQ(model.ItemValues.value(QStringLiteral("DOCNAME")), QStringLiteral("Apple pie"));
}

// A model over a session of its own with one new document in it; Base is
// the kind of test (a plain one, or one of a table of cases).
template <typename Base>
class OwnSession : public Base {
protected:
    // The model is given the address of the session member, not a session from Start(), and KVDoc
    // is left unset, so these tests work on the Word side alone.
    void SetUp() override
    {
        model.mWordApp = &session;
        document = session.Add();
    }

    // The session is declared before the model that points to it. Members are destroyed in reverse
    // order, so the pointer in mWordApp stays valid until the model is gone.
    DocxSession session;
    Word97PublisherModel model;
    DocxDocumentPtr document;
};

struct DocIdCase {
    const char* name;
    const char* text;   // nullptr: no variable
    int32_t id;
};

class DocIdReading : public OwnSession<::testing::TestWithParam<DocIdCase>> {};

TEST_P(DocIdReading, GivesTheIdOrMinusOne)
{
    // A null text adds no variable at all, while "" adds one with an empty value; the two cases
    // reach GetDocId by different routes and must both give -1.
    if (GetParam().text)
        document->AddVariable(QStringLiteral("DOCID"), QString::fromUtf8(GetParam().text));
    EXPECT_EQ(model.GetDocId(document), GetParam().id);
    EXPECT_EQ(model.GetDocId(nullptr), -1);
}

// Text that is blank or not a number gives -1, the same answer as no variable. A decimal is
// rounded and not cut off: "12.6" gives 13, where truncation would give 12. The names become part
// of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Publisher, DocIdReading,
                         ::testing::Values(DocIdCase{"Blank", " ", -1}, DocIdCase{"Empty", "", -1}, DocIdCase{"Word", "pie", -1},
                                           DocIdCase{"Missing", nullptr, -1}, DocIdCase{"Number", "100001", 100001},
                                           DocIdCase{"DecimalRounds", "12.6", 13}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Conversion --------------------------------------------------------------------------------

// A document whose paragraphs each hold one DOCVARIABLE field of the name.
QByteArray DocVariableFields(const QStringList& names)
{
    QString body;
    // The name goes inside a quoted XML attribute, so it is escaped first; a quote or ampersand in
    // it would otherwise break the markup. Each field starts with the result "old".
    for (const QString& name : names)
        body += QStringLiteral("<w:p><w:fldSimple w:instr=\" DOCVARIABLE %1 \\* MERGEFORMAT\"><w:r><w:t>old</w:t></w:r></w:fldSimple></w:p>")
                    .arg(name.toHtmlEscaped());
    // The package of a new document supplies the other parts, and only the main document part is
    // replaced, so the body can be written by hand without building a whole package.
    Docx::Package package = Docx::Package::FromBytes(DocxDocument::New()->ToBytes(), QStringLiteral("fields"));
    package.SetPart(QStringLiteral("word/document.xml"),
                    (QStringLiteral("<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>") +
                     body + QStringLiteral("</w:body></w:document>"))
                        .toUtf8());
    return package.ToBytes();
}

// Five fields with three distinct names go in. Each name yields one bookmark, with FOOTER$
// becoming FOOTER and PI(1) becoming PI_1, and the two further uses of DOCNAME become REF fields:
// 3 bookmarks and 2 fields.
TEST_F(Word97PublisherUpdateTest, ConversionTurnsDocVariableFieldsIntoItemsAndKeepsTheBindingVariables)
{
    const DocxDocumentPtr source = DocxDocument::FromBytes(
        DocVariableFields({QStringLiteral("DOCNAME"), QStringLiteral("FOOTER$"), QStringLiteral("DOCNAME"), QStringLiteral("PI(1)"),
                           QStringLiteral("DOCNAME")}),
        QStringLiteral("old.docx"));
    // Of these eight variables only the four binding ones survive. The lower-case "docname" checks
    // that the names to keep are matched without regard to case and that the spelling found is
    // left as it is.
    for (const char* name : {"DOCID", "docname", "ISDIET", "ISUPDATED", "FOOTER$", "PI(1)", "$$NOTES", "$NOTES"})
        source->AddVariable(QString::fromLatin1(name), QStringLiteral("7"));
    source->SaveAs(PathOf(QStringLiteral("old.docx")));
    const DocxDocumentPtr document = model.mWordApp->Open(PathOf(QStringLiteral("old.docx")));
    model.BeginWordUpdate();
    model.SetItemValue(QStringLiteral("DOCNAME"), QStringLiteral("Apple pie"));
    model.SetItemValue(QStringLiteral("FOOTER"), QStringLiteral("Keep cool"));
    model.ConvertDocument(document);

    EXPECT_EQ(document->BookmarkCount(), 3);
    EXPECT_TRUE(document->BookmarkExists(QStringLiteral("DOCNAME")));
    EXPECT_TRUE(document->BookmarkExists(QStringLiteral("FOOTER")));
    EXPECT_TRUE(document->BookmarkExists(QStringLiteral("PI_1")));
    ASSERT_EQ(document->FieldCount(), 2);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(document->Field(i).Type(), DocxField::kRef) << i;
        EXPECT_EQ(Word97PublisherModel::GetRefFieldName(document->Field(i)), QStringLiteral("DOCNAME")) << i;
    }
    QStringList variables;
    for (int i = 1; i <= document->VariableCount(); ++i)
        variables.append(document->VariableName(i));
    // Sorting without regard to case puts "docname" between "DOCID" and "ISDIET"; a case-sensitive
    // sort would move it to the end and the comparison below would fail.
    variables.sort(Qt::CaseInsensitive);
    EXPECT_EQ(variables, (QStringList{"DOCID", "docname", "ISDIET", "ISUPDATED"}));
    EXPECT_EQ(document->VariableValue(QStringLiteral("DOCID")), QStringLiteral("7"));
}

// ---- Update steps ------------------------------------------------------------------------------

struct FoodListCase {
    const char* name;
    const char* bookmark;   // the table's first bookmark; "" none
    const char* ref;        // the bookmark of a REF field in the table; "" none
    bool foodList;
};

class FoodListTable : public OwnSession<::testing::TestWithParam<FoodListCase>> {};

TEST_P(FoodListTable, IsRecognisedByItsFirstBookmarkOrItsFirstRefField)
{
    // One character in front of the table carries the bookmark FL_2, so a REF field in the table
    // has a real target that lies outside the table and cannot itself count as the table's first
    // bookmark.
    document->Range(0, 0).SetText(QStringLiteral("x"));
    document->AddBookmark(QStringLiteral("FL_2"), document->Range(0, 1));
    DocxTable table = document->AddTable(document->Range(1, 1), 1, 2);
    // The field goes into the second cell and the bookmark into the first, so where a case has
    // both, the bookmark comes first in the document.
    if (*GetParam().ref) {
        DocxRange at = table.Cell(1, 2).Range();
        // The cell's range is collapsed to its start to make an insertion point, so the field is
        // not laid over the whole cell.
        at.SetRange(at.Start(), at.Start());
        document->AddRefField(at, QString::fromLatin1(GetParam().ref));
    }
    if (*GetParam().bookmark) {
        DocxRange cell = table.Cell(1, 1).Range();
        cell.SetRange(cell.Start(), cell.Start());
        cell.SetText(QStringLiteral("v"));
        document->AddBookmark(QString::fromLatin1(GetParam().bookmark), cell);
    }
    EXPECT_EQ(Word97PublisherModel::IsFoodListTable(document->Table(1)), GetParam().foodList);
}

// The prefix must stand at the start of the name, so XFL_1 does not count, and FLX_1 shows that
// "FL" alone is not enough. With A_N_1 and FL_2 together the answer is still true: a first
// bookmark that does not match does not end the check, and the REF field decides.
INSTANTIATE_TEST_SUITE_P(Publisher, FoodListTable,
                         ::testing::Values(FoodListCase{"HeaderBookmark", "FLH_1", "", true},
                                           FoodListCase{"OtherPrefix", "FLX_1", "", false},
                                           FoodListCase{"PrefixInside", "XFL_1", "", false},
                                           FoodListCase{"RefFieldToARow", "", "FL_2", true},
                                           FoodListCase{"OtherBookmarkThenRefFieldToARow", "A_N_1", "FL_2", true},
                                           FoodListCase{"RefFieldElsewhere", "", "DOCNAME", false},
                                           FoodListCase{"Empty", "", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

class UpdateSteps : public OwnSession<::testing::Test> {
protected:
    void SetUp() override
    {
        OwnSession::SetUp();
        model.BeginWordUpdate();
    }
    // Text goes in just before the final paragraph mark. In a new document that is position 0, so
    // the tests below can count their offsets from the start of the text they write.
    void Write(const QString& text)
    {
        DocxRange end = document->Range(document->Length() - 1, document->Length() - 1);
        end.SetText(text);
    }

    ScriptedMessages messages;
};

// The first insertion of a name makes its bookmark and later ones make REF fields, so two DOCNAME
// and three NOTES give 1 + 2 = 3 fields. Once the NOTES bookmark is deleted, the repair turns one
// of its two fields into the bookmark again and leaves 2 fields.
TEST_F(UpdateSteps, RefFieldToAnExistingBookmarkStaysAndOfTwoToADeletedOneTheFirstBecomesTheItem)
{
    model.SetItemValue(QStringLiteral("DOCNAME"), QStringLiteral("Apple pie"));
    model.SetItemValue(QStringLiteral("NOTES"), QStringLiteral("Serve warm"));
    model.InsertItem(QStringLiteral("DOCNAME"), DocxRange(), true, false);
    model.InsertItem(QStringLiteral("DOCNAME"), DocxRange(), true, false);
    model.InsertItem(QStringLiteral("NOTES"), DocxRange(), true, false);
    model.InsertItem(QStringLiteral("NOTES"), DocxRange(), true, false);
    model.InsertItem(QStringLiteral("NOTES"), DocxRange(), true, false);
    document->Bookmark(QStringLiteral("NOTES")).Delete();
    ASSERT_EQ(document->FieldCount(), 3);

    model.RepairReferenceFields(document);
    EXPECT_TRUE(document->BookmarkExists(QStringLiteral("NOTES")));
    EXPECT_EQ(document->Bookmark(QStringLiteral("NOTES")).Range().Text(), QStringLiteral("Serve warm"));
    ASSERT_EQ(document->FieldCount(), 2);
    QStringList refs;
    for (int i = 1; i <= 2; ++i) {
        const QString name = Word97PublisherModel::GetRefFieldName(document->Field(i));
        refs.append(name);
        EXPECT_EQ(document->Field(i).Result().Text(), name == QLatin1String("NOTES") ? QStringLiteral("Serve warm") : QStringLiteral("Apple pie"));
    }
    // The names are sorted because only the set of remaining references matters here, not their
    // order in the document.
    refs.sort();
    EXPECT_EQ(refs, (QStringList{"DOCNAME", "NOTES"}));
}

TEST_F(UpdateSteps, BookmarksWithoutAValueOrDifferingInCaseOnlyAreNotRewritten)
{
    Write(QStringLiteral("apple PIE mine old"));
    // The offsets follow the text written above: "apple PIE" is 0 to 9, "mine" 10 to 14 and "old"
    // 15 to 18, the end being exclusive.
    document->AddBookmark(QStringLiteral("DOCNAME"), document->Range(0, 9));
    document->AddBookmark(QStringLiteral("USER"), document->Range(10, 14));
    document->AddBookmark(QStringLiteral("ID"), document->Range(15, 18));
    model.SetItemValue(QStringLiteral("DOCNAME"), QStringLiteral("Apple pie"));
    model.SetItemValue(QStringLiteral("ID"), QStringLiteral("R-17"));
    model.RefreshBookmarkedValues(document);
    // DOCNAME keeps "apple PIE" because its value differs in case only, and USER keeps "mine"
    // because it has no value. Only ID is rewritten, and its bookmark must then span the four
    // characters of "R-17" and not the three of "old".
    EXPECT_EQ(document->Content().Text(), QStringLiteral("apple PIE mine R-17\r"));
    EXPECT_EQ(document->Bookmark(QStringLiteral("ID")).Range().Text(), QStringLiteral("R-17"));
}

TEST_F(UpdateSteps, SuspendingTheDisplaySwitchesTheViewsShadingOffAndRestoringPutsItBack)
{
    DocxSession::ViewOptions options;
    // The marks start switched off while the shading keeps its defaults. After the restore they
    // must still be off, which shows that the earlier settings come back and not simply everything
    // switched on.
    options.showMarks = false;
    session.SetOptions(options);
    model.SuspendWordDisplay(true);
    EXPECT_FALSE(session.Options().shadeFields);
    EXPECT_FALSE(session.Options().shadeBookmarks);
    EXPECT_FALSE(session.Options().showMarks);
    model.SuspendWordDisplay(false);
    EXPECT_TRUE(session.Options().shadeFields);
    EXPECT_TRUE(session.Options().shadeBookmarks);
    EXPECT_FALSE(session.Options().showMarks);
}

// The line feed in the value reads back from the document as a paragraph mark, "\r", so the
// bookmark's text never equals the value. A pass that repeated until the two agreed would not end.
TEST_F(UpdateSteps, AValueThatReadsBackOtherwiseIsWrittenOnceAndThePassEnds)
{
    Write(QStringLiteral("old"));
    document->AddBookmark(QStringLiteral("METHOD"), document->Range(0, 3));
    model.SetItemValue(QStringLiteral("METHOD"), QStringLiteral("Mix.\nBake."));
    model.RefreshBookmarkedValues(document);
    EXPECT_EQ(document->BookmarkCount(), 1);
    EXPECT_TRUE(document->Content().Text().startsWith(QStringLiteral("Mix.\rBake."))) << document->Content().Text().toStdString();
}

}  // namespace
