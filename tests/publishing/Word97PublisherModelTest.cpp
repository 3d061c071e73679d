// The Word publisher's routines without a window: document variables, field
// codes and item codes, item insertion and the access operations, over a
// document session of the program's own.

#include "publishing/Word97PublisherModel.h"

#include "core/KvError.h"
#include "core/ProgressMod.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "documents/KalorvaneCC1.h"
#include "platform/DocxSession.h"
#include "support/DocxDamage.h"
#include "support/QStringPrinting.h"
#include "support/RecordingProgress.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The session is a plain object that SetUp creates and TearDown deletes, and the model reaches it
// through mWordApp, so no window has to exist. The model is a member and is destroyed after
// TearDown, when the session is already gone.
class Word97PublisherModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        // The test's name keeps the folders apart. A parameterized test's name holds a slash, such
        // as "ShowsTheFileAndTheProgramGoesOn/Truncated", so its folder is nested and needs mkpath
        // rather than mkdir.
        folder = TestSupport::TempFolder() + QStringLiteral("/publisher-") +
                 QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Files left by an earlier run must go first, or a test could open an old document of the
        // same name.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        session = new DocxSession;
        model.mWordApp = session;
    }
    void TearDown() override
    {
        delete session;
        // The product string outlives the test that sets it. Without this reset the tests that run
        // after the one for the second product would get plain text where they expect bookmarks.
        SetProductString(QString());
    }
    // A new document, active, as the working document of a running command.
    DocxDocumentPtr Begin(const QString& text = QString())
    {
        DocxDocumentPtr document = session->Add();
        if (!text.isEmpty())
            document->Range(0, 0).SetText(text);
        // The last position belongs to the final paragraph mark, so Length() - 1 is the place just
        // before it. With the text "x" the content is "x\r", the length 2 and the caret lands at
        // 1, behind the text. Items inserted with an empty DocxRange go to this selection.
        document->Range(document->Length() - 1, document->Length() - 1).Select();
        // The bracket takes the session's active document as the working document, so the document
        // must be added before this call. Tests that open a file themselves keep the same order.
        model.BeginWordUpdate();
        return document;
    }
    QString PathOf(const QString& name) const { return folder + QLatin1Char('/') + name; }

    QString folder;
    DocxSession* session = nullptr;
    Word97PublisherModel model;
    ScriptedMessages messages;
};

// ---- Document variables ----------------------------------------------------------------

struct BooleanCase {
    const char* name;
    // A null pointer and a text are different cases here: null leaves the variable out of the
    // document, while "maybe" puts an unreadable value into it.
    const char* stored;     // nullptr: no variable
    bool expected;
};

class DocVariableBoolean : public Word97PublisherModelTest, public ::testing::WithParamInterface<BooleanCase> {};

TEST_P(DocVariableBoolean, ReadsTrueFalseOrTheDefault)
{
    const DocxDocumentPtr document = Begin();
    if (GetParam().stored)
        document->AddVariable(QStringLiteral("ISDIET"), QString::fromUtf8(GetParam().stored));
    // The default handed in is true in every case. "False" is therefore the one stored text that
    // can turn the result to false; a missing variable and "maybe" both come back as true through
    // the default, not by being read as such.
    EXPECT_EQ(model.GetDocVariableBoolean(QStringLiteral("ISDIET"), true), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Publisher, DocVariableBoolean,
                         ::testing::Values(BooleanCase{"Missing", nullptr, true}, BooleanCase{"False", "False", false},
                                           BooleanCase{"Maybe", "maybe", true}, BooleanCase{"TrueText", "True", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Word97PublisherModelTest, SetDocVariableStoresABlankForEmptyAndReplacesOnSecondWrite)
{
    // The current set is copied, one flag changed and the whole put back, so the other switches
    // keep the values the runtime reset gave them.
    SwitchSet flags = SwitchFlags::Current();
    flags.ide = true;   // the read-back assertion runs too
    SwitchFlags::Set(flags);
    const DocxDocumentPtr document = Begin();
    model.SetDocVariable(QStringLiteral("DOCNAME"), QString());
    // An empty value is kept as one blank, so the variable exists even when there is nothing to
    // store. Readers have to treat " " as empty, as GetBoundDocId does with a blank DOCID.
    EXPECT_EQ(document->VariableValue(QStringLiteral("DOCNAME")), QStringLiteral(" "));
    model.SetDocVariable(QStringLiteral("DOCNAME"), QStringLiteral("Apple pie"));
    // The second write has to replace the value in place; a count of 2 would mean that a second
    // variable of the same name was added.
    EXPECT_EQ(document->VariableCount(), 1);
    EXPECT_EQ(document->VariableValue(QStringLiteral("DOCNAME")), QStringLiteral("Apple pie"));
    // The lookup ignores case: "docname" finds the variable stored as "DOCNAME".
    EXPECT_TRUE(model.HasDocVariable(QStringLiteral("docname")));
    EXPECT_FALSE(model.HasDocVariable(QStringLiteral("DOCID")));
    model.SetDocVariableBoolean(QStringLiteral("ISUPDATED"), false);
    // A boolean is stored as the text "True" or "False", the form that GetDocVariableBoolean reads
    // back.
    EXPECT_EQ(document->VariableValue(QStringLiteral("ISUPDATED")), QStringLiteral("False"));
}

// The path taken depends on DOCID alone. A blank id gives -1 and ends in a message; a number
// raises the window's event instead. The message count stays at 1 through the second half, which
// proves that the two ways out exclude each other.
TEST_F(Word97PublisherModelTest, UnboundDocumentCannotBeFoundAndBoundOneAsksTheWindow)
{
    const DocxDocumentPtr document = Begin();
    model.SetDocVariable(QStringLiteral("DOCID"), QStringLiteral(" "));
    model.SetDocVariable(QStringLiteral("DOCNAME"), QString());
    EXPECT_EQ(model.GetBoundDocId(document), -1);
    model.OpenBoundDocument();
    ASSERT_EQ(messages.Count(), 1);
    // "Cannot find " + " " + "." + a line break + "It was never saved.", as
    // the message box lays it out: lines and runs of blanks flattened.
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text), QStringLiteral("Cannot find . It was never saved."));

    KalorvaneCC1 window;
    model.KVDoc = &window;
    QList<QPair<int16_t, QVariant>> raised;
    // The event hands its arguments over by reference, so the handler copies both into the list;
    // they are checked after the call has returned.
    QObject::connect(&window, &KalorvaneCC1::Word97PublisherChange,
                     [&](int16_t& code, QVariant& value) { raised.append({code, value}); });
    model.SetDocVariable(QStringLiteral("DOCID"), QStringLiteral("12"));
    EXPECT_EQ(model.GetBoundDocId(document), 12);
    model.OpenBoundDocument();
    ASSERT_EQ(raised.size(), 1);
    // Code 2 is the event's request to open a document, and the value that goes with it is the
    // bound id, here 12 from the text "12".
    EXPECT_EQ(raised.first().first, 2);
    EXPECT_EQ(raised.first().second.toInt(), 12);
    EXPECT_EQ(messages.Count(), 1);
}

// AddDocVariable differs from SetDocVariable in two ways. An empty value is replaced by the
// variable's own name, so FLH holds "FLH", and a name that already exists is left alone, so
// "again" is dropped. "$DOCNAME" is a name of its own, which makes two variables in total.
TEST_F(Word97PublisherModelTest, AddAndDeleteAllDocVariables)
{
    const DocxDocumentPtr document = Begin();
    model.AddDocVariable(document, QStringLiteral("FLH"), QString());
    model.AddDocVariable(document, QStringLiteral("FLH"), QStringLiteral("again"));
    model.AddDocVariable(document, QStringLiteral("$DOCNAME"), QStringLiteral("True"));
    EXPECT_EQ(document->VariableCount(), 2);
    EXPECT_EQ(document->VariableValue(QStringLiteral("FLH")), QStringLiteral("FLH"));
    model.DeleteAllDocVariables(document);
    EXPECT_EQ(document->VariableCount(), 0);
}

// ---- Field codes and item codes -------------------------------------------------------------

struct FieldCodeCase {
    const char* name;
    const char* code;
    const char* variable;   // GetDocVariableFieldName
    const char* bookmark;   // GetRefFieldName
};

class FieldCode : public Word97PublisherModelTest, public ::testing::WithParamInterface<FieldCodeCase> {};

TEST_P(FieldCode, NamesTheVariableOrTheBookmark)
{
    // The field is written straight into the document part, because the item routines would
    // produce only their own codes and not the odd spellings to be read here. The package of a new
    // document supplies the remaining parts.
    Docx::Package package = Docx::Package::FromBytes(DocxDocument::New()->ToBytes(), QStringLiteral("fields"));
    // The code becomes an XML attribute value, so characters such as quotes and ampersands have to
    // be escaped. The backslash of a switch passes through unchanged.
    QString instr = QString::fromUtf8(GetParam().code).toHtmlEscaped();
    package.SetPart(QStringLiteral("word/document.xml"),
                    (QStringLiteral("<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
                                    "<w:p><w:fldSimple w:instr=\"%1\"><w:r><w:t>x</w:t></w:r></w:fldSimple></w:p></w:body></w:document>")
                         .arg(instr))
                        .toUtf8());
    const DocxDocumentPtr document = DocxDocument::FromBytes(package.ToBytes(), QStringLiteral("fields.docx"));
    // Fields are counted from 1, and the lines below read Field(1), so the test stops here if the
    // field was not recognized.
    ASSERT_EQ(document->FieldCount(), 1);
    EXPECT_EQ(Word97PublisherModel::GetDocVariableFieldName(document->Field(1)), QString::fromUtf8(GetParam().variable));
    EXPECT_EQ(Word97PublisherModel::GetRefFieldName(document->Field(1)), QString::fromUtf8(GetParam().bookmark));
}

// The name runs from the keyword to the next blank or to the end of the code, so "\* MERGEFORMAT"
// and "\h" are cut off. The keyword is matched without regard to case. A keyword with no name
// gives an empty result, and each of the two routines returns empty for the other's kind of field,
// as both do for PAGE.
INSTANTIATE_TEST_SUITE_P(
    Publisher, FieldCode,
    ::testing::Values(FieldCodeCase{"DocVariableWithSwitch", " DOCVARIABLE DOCNAME \\* MERGEFORMAT", "DOCNAME", ""},
                      FieldCodeCase{"KeywordInSmallLetters", " docvariable DOCNAME \\* MERGEFORMAT", "DOCNAME", ""},
                      FieldCodeCase{"NameWithoutBlankAfter", " DOCVARIABLE DOCNAME", "DOCNAME", ""},
                      FieldCodeCase{"KeywordAlone", " DOCVARIABLE ", "", ""},
                      FieldCodeCase{"RefWithSwitch", " REF FL_2_12 \\h", "", "FL_2_12"},
                      FieldCodeCase{"OtherField", " PAGE ", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The bookmark exists before anything is inserted, so the item is put in as a reference to it. The
// REF field names DOCNAME too, yet it must not count as a DOCVARIABLE field for DOCNAME: the
// keyword has to match as well as the name.
TEST_F(Word97PublisherModelTest, DocVariableFieldForComparesTheNameAfterTheKeyword)
{
    const DocxDocumentPtr document = Begin(QStringLiteral("x"));
    document->AddBookmark(QStringLiteral("DOCNAME"), document->Range(0, 1));
    model.InsertItem(QStringLiteral("DOCNAME"), DocxRange(), false, false);
    model.InsertItem(QStringLiteral("DOCNAME"), DocxRange(), false, false);
    ASSERT_GE(document->FieldCount(), 1);
    EXPECT_FALSE(Word97PublisherModel::IsDocVariableFieldFor(document->Field(1), QStringLiteral("DOCNAME")));
    EXPECT_EQ(Word97PublisherModel::GetRefFieldName(document->Field(1)), QStringLiteral("DOCNAME"));
    EXPECT_EQ(Word97PublisherModel::GetDocVariableFieldName(document->Field(1)), QString());
}

struct ItemCodeCase {
    const char* code;
    const char* prefix;
    const char* part2;
    const char* part3;
};

// The three splitting routines are static and work on the text alone, so this suite needs neither
// a session nor the fixture.
class ItemCode : public ::testing::TestWithParam<ItemCodeCase> {};

TEST_P(ItemCode, SplitsIntoItsParts)
{
    const QString code = QString::fromUtf8(GetParam().code);
    EXPECT_EQ(Word97PublisherModel::ItemCodePrefix(code), QString::fromUtf8(GetParam().prefix));
    EXPECT_EQ(Word97PublisherModel::ItemCodePart2(code), QString::fromUtf8(GetParam().part2));
    EXPECT_EQ(Word97PublisherModel::ItemCodePart3(code), QString::fromUtf8(GetParam().part3));
}

// The code is split at its underscores. A code without one is all prefix, "FL_12" has its number
// in part 2 and nothing in part 3, and in "A_B_C_D" part 3 is "C" alone, so whatever follows a
// third underscore is lost.
INSTANTIATE_TEST_SUITE_P(Publisher, ItemCode,
                         ::testing::Values(ItemCodeCase{"FL_3_12", "FL", "3", "12"}, ItemCodeCase{"A_AVGDAY_5", "A", "AVGDAY", "5"},
                                           ItemCodeCase{"DOCNAME", "DOCNAME", "", ""}, ItemCodeCase{"FL_12", "FL", "12", ""},
                                           ItemCodeCase{"A_N_301", "A", "N", "301"}, ItemCodeCase{"A_B_C_D", "A", "B", "C"}),
                         [](const auto& info) { return std::string(info.param.code); });

// One underscore at the end of the name is dropped: "Energy (kJ)" becomes "Energy _kJ_" and then
// "Energy _kJ", and "A__" keeps one of its two. A leading underscore stays, as "$Fat,total" shows,
// and so does the blank inside a name.
TEST(Word97PublisherItemNames, MakeBookmarkNameReplacesBracketsCommasAndDollars)
{
    EXPECT_EQ(Word97PublisherModel::MakeBookmarkName(QStringLiteral("Energy (kJ)")), QStringLiteral("Energy _kJ"));
    EXPECT_EQ(Word97PublisherModel::MakeBookmarkName(QStringLiteral("$Fat,total")), QStringLiteral("_Fat_total"));
    EXPECT_EQ(Word97PublisherModel::MakeBookmarkName(QStringLiteral("A__")), QStringLiteral("A_"));
}

// ---- Items ------------------------------------------------------------------------------

TEST_F(Word97PublisherModelTest, OneCodeTwiceGivesBookmarkThenRefFieldWithTheSameText)
{
    const DocxDocumentPtr document = Begin();
    model.SetItemValue(QStringLiteral("DOCNAME"), QStringLiteral("Apple pie"));
    // The third argument asks for a blank behind the item. The blank lies outside the bookmark,
    // whose text is "Apple pie" without it, so references to the bookmark do not repeat the blank.
    const DocxBookmark first = model.InsertItem(QStringLiteral("DOCNAME"), DocxRange(), true, false);
    ASSERT_FALSE(first.IsNull());
    EXPECT_EQ(first.Range().Text(), QStringLiteral("Apple pie"));
    const DocxBookmark second = model.InsertItem(QStringLiteral("DOCNAME"), DocxRange(), false, false);
    // A null bookmark is the normal result when a reference was inserted, not a sign of failure.
    // Callers that want to go on with the returned bookmark must check for it.
    EXPECT_TRUE(second.IsNull());
    ASSERT_EQ(document->FieldCount(), 1);
    EXPECT_EQ(document->Field(1).Type(), DocxField::kRef);
    // The field's result is read only after an update, which fetches the text of the bookmark it
    // refers to.
    document->UpdateFields();
    EXPECT_EQ(document->Field(1).Result().Text(), QStringLiteral("Apple pie"));
    EXPECT_EQ(document->Content().Text(), QStringLiteral("Apple pie Apple pie\r"));
    EXPECT_EQ(document->BookmarkCount(), 1);

    // Inserted again over its own bookmark, the item takes its value anew.
    model.SetItemValue(QStringLiteral("DOCNAME"), QStringLiteral("Pear tart"));
    // Given the range of its own bookmark, the item is written there again instead of becoming a
    // second reference. The REF field behind it still needs UpdateFields before it shows "Pear
    // tart".
    model.InsertItem(QStringLiteral("DOCNAME"), document->Bookmark(QStringLiteral("DOCNAME")).Range(), false, false);
    document->UpdateFields();
    EXPECT_EQ(document->Content().Text(), QStringLiteral("Pear tart Pear tart\r"));
}

TEST_F(Word97PublisherModelTest, TemplateShowsTheCodeAndMissingValueSaysUnavailable)
{
    DocxDocumentPtr model_ = DocxDocument::New();
    // The extension .dotx is what makes the document a template. In a template the item's code is
    // shown in angle brackets although a value has been set for it.
    model_->SaveAs(PathOf(QStringLiteral("menu.dotx")));
    session->Open(PathOf(QStringLiteral("menu.dotx")));
    model.BeginWordUpdate();
    model.SetItemValue(QStringLiteral("DOCNAME"), QStringLiteral("Apple pie"));
    model.InsertItem(QStringLiteral("DOCNAME"), DocxRange(), false, false);
    EXPECT_EQ(model.WorkingDoc()->Content().Text(), QStringLiteral("<DOCNAME>\r"));
    // The first bracket is closed before Begin opens another, so that the new document becomes the
    // working document in place of the template.
    model.EndWordUpdate();

    const DocxDocumentPtr document = Begin();
    model.InsertItem(QStringLiteral("XYZ"), DocxRange(), false, false);
    EXPECT_EQ(document->Content().Text(), QStringLiteral("<Unavailable:XYZ>\r"));
    // An item without a value is still bookmarked, with the placeholder as its text, so it can be
    // found again by its code.
    EXPECT_EQ(document->Bookmark(QStringLiteral("XYZ")).Range().Text(), QStringLiteral("<Unavailable:XYZ>"));
}

TEST_F(Word97PublisherModelTest, EndOfRowMarkRefusesTheItemAndChangesNothing)
{
    const DocxDocumentPtr document = Begin();
    DocxTable table = document->AddTable(document->Range(0, 0), 1, 2);
    DocxRange rowEnd = table.Row(1).Range();
    // A row's range ends behind its end-of-row mark. Moving both ends to End() - 1 leaves a caret
    // directly before that mark, outside the last cell, where no text can go.
    rowEnd.SetRange(rowEnd.End() - 1, rowEnd.End() - 1);
    rowEnd.Select();
    // The content is recorded after the table is in place, so the comparison at the end shows that
    // the refusal came before any change to the document.
    const QString before = document->Content().Text();
    model.SetItemValue(QStringLiteral("DOCNAME"), QStringLiteral("Apple pie"));
    EXPECT_TRUE(model.InsertItem(QStringLiteral("DOCNAME"), DocxRange(), false, false).IsNull());
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().text, QStringLiteral("Unable to insert data at end of table."));
    EXPECT_EQ(document->Content().Text(), before);
    EXPECT_EQ(document->BookmarkCount(), 0);
}

TEST_F(Word97PublisherModelTest, SelectedTextIsReplacedByTheItem)
{
    const DocxDocumentPtr document = Begin(QStringLiteral("Name: [name here]"));
    // "Name: " takes the positions 0 to 5, so the eleven characters of "[name here]" are the range
    // from 6 to 17. Nine characters replace them, and the caret ends at 6 + 9 = 15, right behind
    // the item.
    document->Range(6, 17).Select();
    model.SetItemValue(QStringLiteral("DOCNAME"), QStringLiteral("Apple pie"));
    model.InsertItem(QStringLiteral("DOCNAME"), DocxRange(), false, false);
    EXPECT_EQ(document->Content().Text(), QStringLiteral("Name: Apple pie\r"));
    EXPECT_EQ(document->Bookmark(QStringLiteral("DOCNAME")).Range().Text(), QStringLiteral("Apple pie"));
    EXPECT_EQ(document->Selection().Start(), 15);
}

TEST_F(Word97PublisherModelTest, SecondProductPutsPlainTextWithoutBookmark)
{
    SetProductString(QStringLiteral("Menuvale"));
    const DocxDocumentPtr document = Begin();
    model.SetItemValue(QStringLiteral("YIELDW"), QStringLiteral("450"));
    // Both flags are set: the blank behind the item is still written, but no bookmark is made and
    // null is returned. The caret comes to stand at 4, behind the three digits and the blank.
    EXPECT_TRUE(model.InsertItem(QStringLiteral("YIELDW"), DocxRange(), true, true).IsNull());
    EXPECT_EQ(document->Content().Text(), QStringLiteral("450 \r"));
    EXPECT_EQ(document->BookmarkCount(), 0);
    EXPECT_EQ(document->Selection().Start(), 4);
    // Without plainInMenuvale the item is bookmarked in the second product too.
    model.InsertItem(QStringLiteral("YIELDW"), DocxRange(), false, false);
    EXPECT_EQ(document->BookmarkCount(), 1);
}

TEST_F(Word97PublisherModelTest, ItemInCellIsFollowedByOneBlank)
{
    const DocxDocumentPtr document = Begin();
    DocxTable table = document->AddTable(document->Range(0, 0), 1, 2);
    model.SetItemValue(QStringLiteral("A_N_301"), QStringLiteral("Energy"));
    model.InsertItemInCell(table.Cell(1, 2), QStringLiteral("A_N_301"));
    // The cell's text ends in its end-of-cell mark "\a". The blank sits between the bookmark and
    // that mark, so text typed at the end of the cell does not run into the item.
    EXPECT_EQ(table.Cell(1, 2).Range().Text(), QStringLiteral("Energy \a"));
    EXPECT_EQ(document->Bookmark(QStringLiteral("A_N_301")).Range().Text(), QStringLiteral("Energy"));
    EXPECT_TRUE(Word97PublisherModel::IsAnalysisTable(table));
}

TEST_F(Word97PublisherModelTest, TableWhoseFirstBookmarkIsNotAnAnalysisItemIsNoAnalysisTable)
{
    const DocxDocumentPtr document = Begin();
    DocxTable table = document->AddTable(document->Range(0, 0), 1, 2);
    // A table without any bookmark is no analysis table either; the routine has to answer for an
    // empty table too.
    EXPECT_FALSE(Word97PublisherModel::IsAnalysisTable(table));
    model.SetItemValue(QStringLiteral("FL_1_2"), QStringLiteral("Apple"));
    model.InsertItemInCell(table.Cell(1, 1), QStringLiteral("FL_1_2"));
    model.InsertItemInCell(table.Cell(1, 2), QStringLiteral("A_N_1"));
    // The first bookmark in the table decides. FL_1_2 in the first cell has the prefix "FL", so
    // the analysis item A_N_1 in the second cell no longer counts.
    EXPECT_FALSE(Word97PublisherModel::IsAnalysisTable(table));
}

// ---- Access operations --------------------------------------------------------------------

TEST_F(Word97PublisherModelTest, SelectionActivatesTheWorkingDocumentFirst)
{
    const DocxDocumentPtr working = Begin(QStringLiteral("working"));
    const DocxDocumentPtr other = session->Add();
    // Adding a document makes it the active one, so from here on the working and the active
    // document differ, which is the state that GetWordSelection has to resolve.
    EXPECT_EQ(session->ActiveDocument(), other);
    const DocxRange selection = model.GetWordSelection();
    EXPECT_EQ(session->ActiveDocument(), working);
    EXPECT_EQ(&selection.Document(), working.get());
}

// The working and the active document are compared by file name without folder or case.
// "Menu.docx" and "MENU.DOCX" therefore count as the same, and GetWordSelection sees no need to
// activate anything, though they are two files in two folders.
TEST_F(Word97PublisherModelTest, NamesDifferingInCaseOnlyCountAsOneDocument)
{
    // Two folders are needed because a file system that ignores case could not hold both names in
    // one.
    QDir().mkpath(PathOf(QStringLiteral("a")));
    QDir().mkpath(PathOf(QStringLiteral("b")));
    DocxDocument::New()->SaveAs(PathOf(QStringLiteral("a/Menu.docx")));
    DocxDocument::New()->SaveAs(PathOf(QStringLiteral("b/MENU.DOCX")));
    const DocxDocumentPtr working = session->Open(PathOf(QStringLiteral("a/Menu.docx")));
    model.BeginWordUpdate();
    const DocxDocumentPtr other = session->Open(PathOf(QStringLiteral("b/MENU.DOCX")));
    QList<DocxDocumentPtr> activated;
    // The handler is connected after both files are open, so the activations caused by opening
    // them are not in the list.
    QObject::connect(session, &DocxSession::WindowActivate, [&](DocxDocumentPtr document) { activated.append(document); });
    model.GetWordSelection();
    EXPECT_TRUE(activated.isEmpty());
    EXPECT_EQ(session->ActiveDocument(), other);
}

// Begin and End form a pair: Begin turns screen updating off and holds the working document, End
// turns it on again and lets the document go. End must also work after the session has quit in
// between, since a command can lose its session halfway.
TEST_F(Word97PublisherModelTest, BracketSwitchesScreenUpdatingAndSurvivesAClosedSession)
{
    const DocxDocumentPtr document = Begin();
    EXPECT_EQ(model.WordDoc, document);
    EXPECT_FALSE(session->ScreenUpdating());
    EXPECT_TRUE(model.HasActiveAndWorkingDoc());
    model.EndWordUpdate();
    EXPECT_TRUE(session->ScreenUpdating());
    EXPECT_FALSE(model.WordDoc);

    model.BeginWordUpdate();
    session->Quit();
    EXPECT_FALSE(model.IsWordAlive());
    // WordDoc still holds the document after the session has quit, so a filled pointer is not
    // enough to tell that the document can be used.
    EXPECT_FALSE(model.IsWordDocAlive(model.WordDoc));
    EXPECT_FALSE(model.HasActiveWordDoc());
    model.EndWordUpdate();
    EXPECT_FALSE(model.WordDoc);
}

TEST_F(Word97PublisherModelTest, DeleteAllBookmarksLeavesNone)
{
    const DocxDocumentPtr document = Begin(QStringLiteral("Apple pie"));
    // The first call meets a document without bookmarks and has to do nothing. The second meets
    // two, over "Apple" (0 to 5) and "pie" (6 to 9); a loop that counted upwards while deleting
    // would leave one behind. The text stays in both cases.
    model.DeleteAllBookmarks();
    EXPECT_EQ(document->BookmarkCount(), 0);
    EXPECT_EQ(document->Content().Text(), QStringLiteral("Apple pie\r"));
    document->AddBookmark(QStringLiteral("DOCNAME"), document->Range(0, 5));
    document->AddBookmark(QStringLiteral("ID"), document->Range(6, 9));
    model.DeleteAllBookmarks();
    EXPECT_EQ(document->BookmarkCount(), 0);
    EXPECT_EQ(document->Content().Text(), QStringLiteral("Apple pie\r"));
}

TEST_F(Word97PublisherModelTest, AnErrorOutsideTheDocumentLayerStillReachesTheCentralHandler)
{
    Begin();
    // ReportFormError is called inside a catch block because it takes the error from the exception
    // being handled; it is not passed one.
    const auto command = [&] {
        try {
            Err::Raise(ErrNo::DivisionByZero, Err::kProgramSource, QStringLiteral("Division by zero"));
        } catch (...) {
            model.ReportFormError(QStringLiteral("UpdateCmd_Click"));
        }
    };
    // The central handler ends the program, and the test environment turns that into an exception
    // that can be caught. The model has already been detached from the session by then, as the
    // last two checks show.
    EXPECT_THROW(command(), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().contains(QStringLiteral("UpdateCmd_Click-E11"))) << WER::Signature().toStdString();
    EXPECT_FALSE(model.IsWordAlive());
    EXPECT_FALSE(model.WordDoc);
}

TEST_F(Word97PublisherModelTest, AFailedCommandLeavesTheSessionsWindowUpdatingAndNoProgressBehind)
{
    Begin();
    ASSERT_FALSE(session->ScreenUpdating());
    // The recorder has to exist before ShowProgress runs, or the call that opens the progress
    // display would not reach it.
    RecordingProgress progress;
    ProgressMod::ShowProgress(1, QStringLiteral("Building Table..."));
    try {
        // The error carries the document layer's source, which sets it apart from the division by
        // zero above: ReportFormError shows one message and returns, and the command ends without
        // the program ending.
        Err::Raise(Docx::ErrNum::Damaged, Docx::kErrorSource, QStringLiteral("The table cannot be read: menu.docx"));
    } catch (...) {
        model.ReportFormError(QStringLiteral("AAllNutrientsTable_Click"));
    }
    EXPECT_TRUE(session->ScreenUpdating());
    // The last call has to be the hiding one. The command failed between showing and hiding its
    // progress, so the error path must do the hiding in its place.
    EXPECT_EQ(progress.calls.last(), QStringLiteral("hide"));
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_FALSE(model.IsWordAlive());
}

// A damaged file ends the command with a message naming the file; the
// window is detached from the session, and the program and the session's
// other documents go on.
struct DamagedFileCase {
    const char* name;
    // The function gets the bytes of a good document and returns the damaged ones, so the cases
    // differ in the damage and not in the document.
    std::function<QByteArray(QByteArray)> damage;
};

class DamagedFileCommand : public Word97PublisherModelTest, public ::testing::WithParamInterface<DamagedFileCase> {};

TEST_P(DamagedFileCommand, ShowsTheFileAndTheProgramGoesOn)
{
    const DocxDocumentPtr open = Begin(QStringLiteral("Apple pie"));
    model.EndWordUpdate();
    DocxDocumentPtr good = DocxDocument::New();
    good->Range(0, 0).SetText(QStringLiteral("Recipe"));
    const QString path = PathOf(QStringLiteral("damaged.docx"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().damage(good->ToBytes()));
    file.close();

    try {
        session->Open(path);
        // FAIL returns from the test function and does not throw by default, so the catch block
        // below does not swallow it.
        FAIL() << "the damaged file opened";
    } catch (...) {
        model.ReportFormError(QStringLiteral("OpenCmd_Click"));
    }
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(messages.Last().text.contains(path)) << messages.Last().text.toStdString();
    EXPECT_FALSE(model.IsWordAlive());
    EXPECT_FALSE(model.WordDoc);
    EXPECT_FALSE(session->HasQuit());
    // A failed open must not leave a half-made document in the list. The one counted here is the
    // document that was open before, whose text is then checked.
    EXPECT_EQ(session->Count(), 1);
    EXPECT_EQ(open->Content().Text(), QStringLiteral("Apple pie\r"));
}

// The part is exchanged through the package class, so the container is written anew and stays
// readable. The damage then shows only when the part itself is parsed.
QByteArray ReplacePart(const QByteArray& package, const QString& part, const QByteArray& bytes)
{
    Docx::Package changed = Docx::Package::FromBytes(package, QStringLiteral("package"));
    changed.SetPart(part, bytes);
    return changed.ToBytes();
}

// The cases fail at different depths. The truncated file loses the directory that a zip archive
// keeps at its end, the second is a sound archive whose main part does not parse, and the third
// has an entry that claims 0xFFFFFFFF bytes, which must end in an error and not in an attempt to
// reserve that much.
INSTANTIATE_TEST_SUITE_P(
    Publisher, DamagedFileCommand,
    ::testing::Values(DamagedFileCase{"Truncated", [](QByteArray good) { return good.left(good.size() / 3); }},
                      DamagedFileCase{"DocumentNotXml",
                                      [](QByteArray good) {
                                          return ReplacePart(good, QStringLiteral("word/document.xml"), "not < xml");
                                      }},
                      DamagedFileCase{"EntryClaims4GiB", [](QByteArray good) { return TestSupport::ClaimEntrySize(good, "word/document.xml", 0xFFFFFFFFu); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
