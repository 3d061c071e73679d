// The Word publisher's tool window over the program's document session:
// binding a recipe to a new .docx, the item buttons, the session's events,
// placement and closing, driven through the window as a user meets it.

#include "publishing/Word97PublisherToolWindow.h"

#include "core/GlobalX.h"
#include "core/VariantArray.h"
#include "core/Win32API.h"
#include "platform/DocxView.h"
#include "publishing/PublisherWindowFixture.h"
#include "support/LayoutCheck.h"
#include "support/QStringPrinting.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using PublisherTest::PublisherWindowFixture;

// Follows the tool window from publishing to unloading: it binds to a document, labels and enables
// its buttons, reacts to the session's events and gives the main window back. Tests judge it by
// three things the fixture provides: codes, where 10 marks a publish and 1 its end; messages,
// which holds the boxes shown and the answer set before a question comes; and Session(), with the
// open documents. Where a bound document is needed Publish comes first, while the suites for
// buttons and captions make a tool window of their own. After an unload the old tool pointer is no
// longer used.
class Word97PublisherToolWindowTest : public PublisherWindowFixture {};

// ---- Binding a recipe ----------------------------------------------------------------------

TEST_F(Word97PublisherToolWindowTest, PublishingARecipeBindsANewDocxAndEnablesItsItems)
{
    Word97PublisherToolWindow* tool = Publish();
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(codes, QList<int16_t>{10});
    EXPECT_TRUE(tool->isVisible());
    ASSERT_NE(Session(), nullptr);
    // One document and no more: the session starts without an extra empty one beside the published
    // file.
    ASSERT_EQ(Session()->Count(), 1);
    const DocxDocumentPtr document = Session()->ActiveDocument();
    EXPECT_EQ(document->FullName(), PathOf(QStringLiteral("Published.docx")));
    EXPECT_TRUE(QFileInfo::exists(PathOf(QStringLiteral("Published.docx"))));
    // DOCID ties the document to its database document. Later tests set it by hand to make a
    // document count as the window's own, as another one's or, when it is absent, as unbound.
    EXPECT_EQ(document->VariableValue(QStringLiteral("DOCID")), QString::number(applePie));
    EXPECT_EQ(document->VariableValue(QStringLiteral("DOCNAME")), QStringLiteral("Apple pie"));
    // Truth values are stored in the document as the words "True" and "False".
    EXPECT_EQ(document->VariableValue(QStringLiteral("ISDIET")), QStringLiteral("False"));
    EXPECT_EQ(document->VariableValue(QStringLiteral("ISUPDATED")), QStringLiteral("True"));
    EXPECT_EQ(document->Title(), QStringLiteral("Apple pie"));
    EXPECT_TRUE(Button(QStringLiteral("DOCNAME"))->isEnabled());
    EXPECT_TRUE(tool->UpdateCmd()->isEnabled());
    EXPECT_EQ(Button(QStringLiteral("SERVES"))->text(), QStringLiteral("Serves >>"));
    EXPECT_EQ(messages.Count(), 0);

    // The item goes in at the insertion point of the session's window.
    QTest::mouseClick(Button(QStringLiteral("DOCNAME")), Qt::LeftButton);
    // The item is followed by a blank, and \r is the closing paragraph mark. The bookmark covers
    // the name without the blank, so an update can replace the name and leave the blank standing.
    EXPECT_EQ(document->Content().Text(), QStringLiteral("Apple pie \r"));
    EXPECT_EQ(document->Bookmark(QStringLiteral("DOCNAME")).Range().Text(), QStringLiteral("Apple pie"));

    // Update writes the item again from the document window.
    window->SetDocName(QStringLiteral("Apple tart"));
    QTest::mouseClick(tool->UpdateCmd(), Qt::LeftButton);
    EXPECT_EQ(document->Content().Text(), QStringLiteral("Apple tart \r"));
    EXPECT_TRUE(document->WindowCaption().endsWith(QStringLiteral("  [Apple tart]"))) << document->WindowCaption().toStdString();
    // "Apple tart" has 10 characters and the blank is one more, so the insertion point stands at
    // 11, one further than after "Apple pie".
    EXPECT_EQ(document->Selection().Start(), 11) << "the insertion point stays after the item and its blank";
    EXPECT_EQ(messages.Count(), 0);
    TestSupport::SaveScreenshot(tool, QStringLiteral("Word97PublisherToolWindow-recipe"));
    for (const char* code : {"INGREDIENTSTATEMENT", "NETWEIGHT", "DOCNAME"})
        QTest::mouseClick(Button(QString::fromLatin1(code)), Qt::LeftButton);
    // DOCNAME already has its bookmark from the first click, so the repeated name becomes a field;
    // the other two items are new and add none.
    EXPECT_EQ(document->FieldCount(), 1) << "the second name is a REF field";
    Session()->View()->Refresh();
    TestSupport::SaveScreenshot(Session()->View(), QStringLiteral("DocxView-published-recipe"));
}

TEST_F(Word97PublisherToolWindowTest, HelpOpensTheShippedGuideWithoutChangingIt)
{
    Word97PublisherToolWindow* tool = Publish();
    ASSERT_NE(tool, nullptr);
    // The application folder is shared by the whole program, so it is kept here and put back at
    // the end for the tests that follow.
    const QString appFolder = GlobalX::GetAppFolder();
    GlobalX::SetAppFolder(QStringLiteral(KV_BINARY_DIR));
    tool->HelpCmd()->click();
    // The guide opens as a second document beside the published one and becomes the active one.
    EXPECT_EQ(Session()->Count(), 2);
    EXPECT_TRUE(Session()->ActiveDocument()->Content().Text().startsWith(QStringLiteral("Publishing with Microsoft Word\r")));
    // An empty path marks a document that was not saved yet, so saving it cannot overwrite the
    // guide on disk.
    EXPECT_TRUE(Session()->ActiveDocument()->Path().isEmpty()) << "the guide itself is never written";
    EXPECT_EQ(messages.Count(), 0);

    // The test's own folder holds no guide. The second click must end in one message and leave the
    // number of documents at 2.
    GlobalX::SetAppFolder(folder);
    tool->HelpCmd()->click();
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(messages.Last().text.startsWith(QStringLiteral("Unable to open help: "))) << messages.Last().text.toStdString();
    EXPECT_EQ(Session()->Count(), 2);
    GlobalX::SetAppFolder(appFolder);
}

TEST_F(Word97PublisherToolWindowTest, PublishingAgainWhileLoadedOnlyRaisesCode10)
{
    Word97PublisherToolWindow* tool = Publish();
    ASSERT_NE(tool, nullptr);
    // Hidden first, so that finding the window visible below proves that the second publish
    // brought it up again.
    tool->hide();
    window->PublishWithMSWord();
    // The code is raised for each publish, even when the window is loaded already and nothing else
    // is started.
    EXPECT_EQ(codes, (QList<int16_t>{10, 10}));
    EXPECT_EQ(Tool(), tool);
    EXPECT_TRUE(tool->isVisible());
    EXPECT_EQ(Session()->Count(), 1) << "no second document";
}

TEST_F(Word97PublisherToolWindowTest, CancellingTheNewDocumentDialogEndsSessionRaisesCode1AndUnloads)
{
    // The handler has to be in place before publishing, because the dialog opens and is answered
    // inside that call.
    TestSupport::WhenShown<NewPublishedDocumentDlg>([](NewPublishedDocumentDlg& dialog) { dialog.CancelButton()->click(); });
    window->PublishWithMSWord();
    // Code 10 goes out before the dialog is answered, so cancelling has to follow it with 1 to
    // take the start back.
    EXPECT_EQ(codes, (QList<int16_t>{10, 1}));
    EXPECT_EQ(Word97Publisher::Loaded(), nullptr);
    EXPECT_EQ(Session(), nullptr) << "the session the window started has quit";
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(Word97PublisherToolWindowTest, NewDocumentDialogWantsANameAndAsksBeforeReplacingAFile)
{
    const QString existing = PathOf(QStringLiteral("Kept.docx"));
    DocxDocument::New()->SaveAs(existing);
    // Read inside a lambda so that the file is closed again before the dialog meets it.
    const QByteArray before = [&] {
        QFile file(existing);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // Set ahead for the question about replacing the file, which comes up while the dialog's own
    // handler is still running.
    messages.Answer(GlobalX::MsgResult::No);
    TestSupport::WhenShown<NewPublishedDocumentDlg>([this, existing](NewPublishedDocumentDlg& dialog) {
        // The first OK is pressed with the name box still empty: a message and a dialog that stays
        // open, so that a name can then be typed.
        QTest::mouseClick(dialog.OKButton(), Qt::LeftButton);
        EXPECT_EQ(messages.Last().text, NewPublishedDocumentDlg::kNoFileName);
        EXPECT_TRUE(dialog.isVisible());
        QTest::keyClicks(dialog.FileBox(), existing);
        QTest::mouseClick(dialog.OKButton(), Qt::LeftButton);
        EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().text).contains(QStringLiteral("already exists.")));
        EXPECT_TRUE(dialog.isVisible()) << "No keeps the dialog open";
        // After the answer No the dialog still waits, and without this Cancel the call to publish
        // would not return.
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    });
    window->PublishWithMSWord();
    EXPECT_EQ(codes, (QList<int16_t>{10, 1}));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes are compared rather than the text, since even saving the same content again would
    // count as touching the file.
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(Word97PublisherToolWindowTest, SavingANewBoundDocumentTitlesItOnceWithTheUserId)
{
    Publish();
    window->ui().UserIDBox[0]->setText(QStringLiteral("R-17"));
    // Added to the session directly and bound only by its DOCID, so the title has to come from the
    // reaction to the save and not from publishing.
    const DocxDocumentPtr document = Session()->Add();
    document->AddVariable(QStringLiteral("DOCID"), QString::number(applePie));
    document->SaveAs(PathOf(QStringLiteral("Second.docx")));
    // The title is the document's name, a blank and the user id.
    EXPECT_EQ(document->Title(), QStringLiteral("Apple pie R-17"));
    // A title changed after the first save belongs to the user; the second save must not write the
    // name over it.
    document->SetTitle(QStringLiteral("Kept"));
    document->Save();
    EXPECT_EQ(document->Title(), QStringLiteral("Kept"));

    // Without a DOCID the document is none of the publisher's, and even its first save leaves the
    // title alone.
    const DocxDocumentPtr unbound = Session()->Add();
    unbound->SetTitle(QStringLiteral("Mine"));
    unbound->SaveAs(PathOf(QStringLiteral("Unbound.docx")));
    EXPECT_EQ(unbound->Title(), QStringLiteral("Mine"));
}

// ---- Item buttons --------------------------------------------------------------------------

struct ButtonsCase {
    const char* name;
    // Given to the document window before the buttons are built, since the set of buttons depends
    // on it.
    int32_t style;
    // True changes the product string first, which takes away the ID button and Update.
    bool menuvale;
    // The complete column from top to bottom: a missing, extra or misplaced button fails the case.
    QStringList captions;
    bool update;
};

class ItemButtons : public PublisherWindowFixture, public ::testing::WithParamInterface<ButtonsCase> {};

// The ten buttons that end the column in each case, whatever the style and product; only those
// above them differ.
const QStringList kLabelButtons = {QStringLiteral("Ingredient Statement"), QStringLiteral("NIP"),
                                   QStringLiteral("Net Weight"), QStringLiteral("Characterising Components"),
                                   QStringLiteral("Contains Allergen Statement"), QStringLiteral("Allergen Contaminants"),
                                   QStringLiteral("Label Description"), QStringLiteral("Message"),
                                   QStringLiteral("Preparation Instructions"), QStringLiteral("Storage Instructions")};

TEST_P(ItemButtons, StandInOrderForTheStyle)
{
    if (GetParam().menuvale)
        SetProductString(QStringLiteral("Menuvale"));
    window->SetStyle(GetParam().style);
    // A window of its own, neither published nor shown: the buttons are built from the document
    // window alone, without a session.
    Word97PublisherToolWindow tool;
    tool.BuildItemButtons(window);
    EXPECT_EQ(Captions(tool), GetParam().captions);
    // isVisible() would be false for each child of a window that is not shown. isVisibleTo asks
    // whether the button would appear once its parent does.
    EXPECT_EQ(tool.UpdateCmd()->isVisibleTo(&tool), GetParam().update);
    // Each button begins exactly where the one above it ends, so hidden or left out buttons leave
    // no gap.
    for (int i = 1; i < tool.C.size(); ++i)
        EXPECT_EQ(tool.C[i]->y(), tool.C[i - 1]->y() + tool.C[i - 1]->height()) << i;
    // The standard commands follow the last item and the window ends with them, so its height
    // grows and shrinks with the number of items.
    EXPECT_EQ(tool.StdCmds()->y(), tool.C.last()->y() + tool.C.last()->height());
    EXPECT_EQ(tool.height(), tool.StdCmds()->y() + tool.StdCmds()->height());
}

// Style 2 has "Person" where styles 1 and 3 have "Method", "Serves >" and "Yield >". Styles 1 and
// 3 give the same column.
INSTANTIATE_TEST_SUITE_P(
    Publisher, ItemButtons,
    ::testing::Values(ButtonsCase{"FoodRecord", 2, false,
                                  QStringList{"Name", "ID", "Description", "Notes", "Person", "Ingredients Table", "Analysis >", "Graphs >"} +
                                      kLabelButtons,
                                  true},
                      ButtonsCase{"Recipe", 1, false,
                                  QStringList{"Name", "ID", "Description", "Notes", "Method", "Serves >", "Yield >",
                                              "Ingredients Table", "Analysis >", "Graphs >"} +
                                      kLabelButtons,
                                  true},
                      ButtonsCase{"NoTabs", 3, false,
                                  QStringList{"Name", "ID", "Description", "Notes", "Method", "Serves >", "Yield >",
                                              "Ingredients Table", "Analysis >", "Graphs >"} +
                                      kLabelButtons,
                                  true},
                      ButtonsCase{"SecondProduct", 1, true,
                                  QStringList{"Name", "Description", "Notes", "Method", "Serves >", "Yield >", "Ingredients Table",
                                              "Analysis >", "Graphs >"} +
                                      kLabelButtons,
                                  false}),
    [](const auto& info) { return std::string(info.param.name); });

struct CaptionCase {
    const char* name;
    int32_t style;
    // Applies to all panes at once; a hidden tab's name must not be used as a caption.
    bool tabsShown;
    const char* code;
    // The caption after the refresh. "before" means that the refresh has left the button's first
    // caption as it was.
    const char* caption;
};

class ItemCaptionAfterRefresh : public PublisherWindowFixture, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(ItemCaptionAfterRefresh, FollowsTheWindowsTabs)
{
    QVariantList names;
    QVariantList visible;
    // Both lists need an entry for each pane, in pane order from 0. Pane 1 names the food list and
    // pane 7 the notes; the others get an empty name.
    for (int pane = 0; pane < KalorvaneCC1::kPaneCount; ++pane) {
        names.append(pane == 7 ? QStringLiteral("Remarks") : pane == 1 ? QStringLiteral("Components") : QString());
        visible.append(GetParam().tabsShown);
    }
    window->SetTabLists(QVariant::fromValue(VariantArray(VariantKind::Text, 0, names)),
                        QVariant::fromValue(VariantArray(VariantKind::Boolean, 0, visible)));
    window->SetStyle(GetParam().style);
    Word97PublisherToolWindow tool;
    // Publishing would set the model's document window. This tool is not published, so it is set
    // by hand before the refresh, which reads the tabs from it.
    tool.Model().KVDoc = window;
    // The first caption is a marker that no refresh produces, so an unchanged button can be told
    // from one that was given its caption again.
    tool.AddItemButton(QStringLiteral("before"), QString::fromLatin1(GetParam().code));
    tool.RefreshItemButtons(true, true);
    EXPECT_EQ(tool.C.first()->text(), QString::fromUtf8(GetParam().caption));
}

// With the tabs shown, the notes and food list buttons take the tab's own name. With them hidden
// they fall back to a fixed word, which for the food list depends on the style: "Foods" for 2,
// "Ingredients" for 1. The codes with a submenu do not depend on the tabs in these cases.
INSTANTIATE_TEST_SUITE_P(Publisher, ItemCaptionAfterRefresh,
                         ::testing::Values(CaptionCase{"Serves", 1, true, "SERVES", "Serves >>"},
                                           CaptionCase{"Yield", 1, true, "YIELD", "Yield >>"},
                                           CaptionCase{"Analyses", 1, true, "ANALYSES", "Analyses >>"},
                                           CaptionCase{"Graphs", 2, true, "GRAPHS", "Graphs >>"},
                                           CaptionCase{"Person", 2, true, "PERSON", "Person Details"},
                                           CaptionCase{"NotesTabShown", 1, true, "NOTES", "Remarks"},
                                           CaptionCase{"NotesTabHidden", 1, false, "NOTES", "Notes"},
                                           CaptionCase{"FoodsTabShown", 1, true, "FOODLIST", "Components"},
                                           CaptionCase{"FoodsHidden", 2, false, "FOODLIST", "Foods"},
                                           CaptionCase{"IngredientsHidden", 1, false, "FOODLIST", "Ingredients"},
                                           CaptionCase{"MessageUnchanged", 1, true, "FOOTER", "before"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Word97PublisherToolWindowTest, DocumentOfAnotherDatabaseDocumentTakesItsCaptionsFromItsVariables)
{
    Word97PublisherToolWindow* tool = Publish();
    ASSERT_NE(tool, nullptr);
    // The added document becomes the active one, and its DOCID differs from the open window's. The
    // window's tabs say nothing about it, so captions must come from what the document itself
    // carries.
    const DocxDocumentPtr other = Session()->Add();
    other->AddVariable(QStringLiteral("DOCID"), QString::number(fruitSalad));
    // Two variables describe a button: "$$" before the code holds its caption and "$" its enabled
    // state, "True" or "False".
    other->AddVariable(QStringLiteral("$$NOTES"), QStringLiteral("Remarks"));
    other->AddVariable(QStringLiteral("$NOTES"), QStringLiteral("True"));
    // A caption and a disabled state together: the button takes the name "Title" although it
    // cannot be clicked.
    other->AddVariable(QStringLiteral("$$DOCNAME"), QStringLiteral("Title"));
    other->AddVariable(QStringLiteral("$DOCNAME"), QStringLiteral("False"));
    // Beginning the update makes the active document the working one, which is where the refresh
    // looks for the variables.
    tool->Model().BeginWordUpdate();
    tool->RefreshItemButtons(true, true);
    tool->Model().EndWordUpdate();
    EXPECT_EQ(Button(QStringLiteral("NOTES"))->text(), QStringLiteral("Remarks"));
    EXPECT_TRUE(Button(QStringLiteral("NOTES"))->isEnabled());
    EXPECT_EQ(Button(QStringLiteral("DOCNAME"))->text(), QStringLiteral("Title"));
    EXPECT_FALSE(Button(QStringLiteral("DOCNAME"))->isEnabled());
    EXPECT_FALSE(Button(QStringLiteral("DESCRIPTION"))->isEnabled()) << "no \"$$\" variable";
    EXPECT_EQ(Button(QStringLiteral("DESCRIPTION"))->text(), QStringLiteral("Description"));
}

TEST_F(Word97PublisherToolWindowTest, AnalysesButtonOffersReferenceTablesOnlyForADietDocument)
{
    Word97PublisherToolWindow* tool = Publish();
    ASSERT_NE(tool, nullptr);
    QTest::mouseClick(Button(QStringLiteral("ANALYSES")), Qt::LeftButton);
    EXPECT_TRUE(tool->Analyses()->isVisible());
    // The sample is a recipe, so ISDIET is "False" and the tables that compare with reference
    // values have nothing to compare with.
    EXPECT_FALSE(tool->MenuItem(QStringLiteral("AEARsTableCmd"))->isEnabled());
    EXPECT_FALSE(tool->MenuItem(QStringLiteral("AMaxGoalsTableCmd"))->isEnabled());
    EXPECT_TRUE(tool->MenuItem(QStringLiteral("AAllNutrientsTable"))->isEnabled());
    // A document that is no diet is offered three tables only.
    QStringList offered;
    // The enabled items are gathered by their text, so an item left enabled by mistake appears in
    // the list, which the single checks above would not show.
    for (const QAction* item : tool->Analyses()->actions())
        if (item->isEnabled())
            offered.append(item->text());
    EXPECT_EQ(offered, (QStringList{"All Nutrients Table", "Nutrient Profile Table", "Energy Ratios"}));
    tool->Analyses()->hide();
    QTest::mouseClick(Button(QStringLiteral("GRAPHS")), Qt::LeftButton);
    EXPECT_TRUE(tool->Graphs()->isVisible());
    // The graphs follow the same rule item by item: the first is closed to a recipe while the
    // ninth, numbered 8, stays open.
    EXPECT_FALSE(tool->MenuItem(QStringLiteral("Graph0"))->isEnabled());
    EXPECT_TRUE(tool->MenuItem(QStringLiteral("Graph8"))->isEnabled());
    EXPECT_EQ(tool->MenuItem(QStringLiteral("Graph9"))->text(), QStringLiteral("PFCA"));
    tool->Graphs()->hide();
}

// ---- The session's events -----------------------------------------------------------------

TEST_F(Word97PublisherToolWindowTest, MinimisingTheViewHidesTheWindowAndActivatingABoundDocumentShowsItUnfocused)
{
    Word97PublisherToolWindow* tool = Publish();
    ASSERT_NE(tool, nullptr);
    const DocxDocumentPtr bound = Session()->ActiveDocument();
    QTest::mouseClick(Session()->View()->MinimiseButton(), Qt::LeftButton);
    EXPECT_FALSE(tool->isVisible());

    // The view is brought back first, so that the checks below depend on the active document alone
    // and not on the minimised state.
    Session()->SetWindowState(DocxSession::kWindowStateNormal);
    const DocxDocumentPtr plain = Session()->Add();
    EXPECT_FALSE(tool->isVisible()) << "a document without DOCID";
    bound->Activate();
    EXPECT_TRUE(tool->isVisible());
    // The window comes up without becoming the active one, so that typing goes on in the document.
    EXPECT_NE(QApplication::activeWindow(), tool);
    plain->Activate();
    EXPECT_FALSE(tool->isVisible());

    // The template is made and saved without a DOCID. Opening it shows the window all the same, as
    // the binding is not the only reason for it to appear.
    DocxDocument::New()->SaveAs(PathOf(QStringLiteral("Menu.dotx")));
    Session()->Open(PathOf(QStringLiteral("Menu.dotx")));
    EXPECT_TRUE(tool->isVisible()) << "a template";
}

TEST_F(Word97PublisherToolWindowTest, DocumentChangeDuringACommandFollowsTheWorkingDocumentsBinding)
{
    Word97PublisherToolWindow* tool = Publish();
    ASSERT_NE(tool, nullptr);
    const DocxDocumentPtr bound = Session()->ActiveDocument();
    const DocxDocumentPtr other = Session()->Add();
    other->AddVariable(QStringLiteral("DOCID"), QString::number(fruitSalad));
    // The document active at this moment stays the working document until the update ends.
    // Activating another one meanwhile moves the view but not the target of the command.
    tool->Model().BeginWordUpdate();
    bound->Activate();
    // The active document is the window's own, yet the buttons follow the working one, which has
    // another DOCID and no "$$DOCNAME" variable.
    EXPECT_FALSE(Button(QStringLiteral("DOCNAME"))->isEnabled()) << "another database document's";
    tool->Model().EndWordUpdate();

    bound->Activate();
    // Hidden on purpose, so that the check below shows the event bringing the window back as well
    // as enabling its button.
    tool->hide();
    tool->Model().BeginWordUpdate();
    other->Activate();
    // The reverse of the first part: the foreign document is in front, but the working one belongs
    // to the window and decides.
    EXPECT_TRUE(Button(QStringLiteral("DOCNAME"))->isEnabled()) << "the window's own document";
    EXPECT_TRUE(tool->isVisible());
    tool->Model().EndWordUpdate();

    // The third kind of working document has no binding at all. The window hides although the
    // document just activated is bound.
    const DocxDocumentPtr plain = Session()->Add();
    tool->Model().BeginWordUpdate();
    bound->Activate();
    EXPECT_FALSE(tool->isVisible()) << "a working document without DOCID";
    tool->Model().EndWordUpdate();
}

// Closing the last document ends publishing: the main window, minimised
// while the publisher had the screen, is told to come back, and the next
// publish starts as the first did (it once showed a palette of greyed
// buttons over no document).
TEST_F(Word97PublisherToolWindowTest, ClosingTheLastDocumentEndsPublishingAndTheNextPublishWorksAsTheFirst)
{
    Word97PublisherToolWindow* tool = Publish();
    ASSERT_NE(tool, nullptr);
    QTest::mouseClick(Session()->View()->CloseButton(), Qt::LeftButton);
    EXPECT_EQ(Session()->Count(), 0);
    // Read before waiting for the unload, since the pointer may not be used after it.
    EXPECT_FALSE(tool->isVisible());
    EXPECT_FALSE(Session()->View()->isVisible()) << "no empty documents window is left";
    // The window hides at once but is unloaded only when events are processed, so the test has to
    // let the event loop run.
    ASSERT_TRUE(QTest::qWaitFor([] { return Word97Publisher::Loaded() == nullptr; }));
    EXPECT_EQ(codes, (QList<int16_t>{10, 1})) << "the main window is given back";

    // A new file name, because Published.docx exists by now and the dialog would ask about
    // replacing it.
    Word97PublisherToolWindow* again = Publish(QStringLiteral("Again.docx"));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isVisible());
    EXPECT_TRUE(Button(QStringLiteral("DOCNAME"))->isEnabled());
    ASSERT_NE(Session(), nullptr);
    EXPECT_EQ(Session()->Count(), 1);
    EXPECT_TRUE(Session()->View()->isVisible());
    // The list keeps growing over both rounds: a start, its end and the second start.
    EXPECT_EQ(codes, (QList<int16_t>{10, 1, 10}));
}

// The palette stands beside the document's window, never over its page or
// its Save buttons, and both keep within the screen.
TEST_F(Word97PublisherToolWindowTest, ThePaletteStandsBesideTheDocumentWithinTheScreen)
{
    Word97PublisherToolWindow* tool = Publish();
    ASSERT_NE(tool, nullptr);
    DocxView* view = Session()->View();
    ASSERT_TRUE(view && view->isVisible());
    // The available area leaves out what the desktop reserves, such as a task bar.
    const QRect area = view->screen()->availableGeometry();
    // Frame rectangles include the title bars and borders, which can overlap even where the
    // contents do not.
    const QRect palette = tool->frameGeometry();
    const QRect documentWindow = view->frameGeometry();
    EXPECT_TRUE(area.contains(documentWindow)) << documentWindow.x() << "," << documentWindow.y() << " "
                                               << documentWindow.width() << "x" << documentWindow.height();
    EXPECT_FALSE(palette.intersects(documentWindow)) << "the palette lies over the document's window: palette " << palette.x() << "," << palette.y() << " " << palette.width() << "x" << palette.height() << " area " << area.width() << "x" << area.height() << " document at " << documentWindow.x();
    for (QWidget* part : {static_cast<QWidget*>(view->SaveButton()), static_cast<QWidget*>(view->SaveAsButton())}) {
        // A button's own position is relative to its parent, so it is converted to screen
        // coordinates before it is compared with the palette.
        const QRect onScreen(part->mapToGlobal(QPoint(0, 0)), part->size());
        EXPECT_FALSE(palette.intersects(onScreen));
    }
    // Both title bars show their captions whole, the palette's "Kalorvane" too.
    EXPECT_GE(palette.width(), TestSupport::CaptionNeeds(tool)) << tool->windowTitle().toStdString();
    EXPECT_GE(documentWindow.width(), TestSupport::CaptionNeeds(view)) << view->windowTitle().toStdString();
    TestSupport::SaveScreenshot(view, QStringLiteral("DocxView-beside-palette"));
}

// The publisher's Close leaves the documents window with the published
// document; the window goes with the last document the user closes in it.
TEST_F(Word97PublisherToolWindowTest, ThePublishersCloseLeavesNoEmptyWindow)
{
    Word97PublisherToolWindow* tool = Publish();
    ASSERT_NE(tool, nullptr);
    // The session is expected to outlive the tool window. A QPointer turns null if it is deleted
    // instead, so the check after the unload can fail cleanly.
    QPointer<DocxSession> session = Session();
    QTest::mouseClick(tool->CloseCmd(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([] { return Word97Publisher::Loaded() == nullptr; }));
    // Closing the publisher ends the publishing but not the session, which still belongs to the
    // user's open document.
    ASSERT_TRUE(session && !session->HasQuit()) << "the published document stays open";
    EXPECT_EQ(session->Count(), 1);
    EXPECT_TRUE(session->View()->isVisible());
    EXPECT_TRUE(session->View()->SaveButton()->isEnabled());
    QTest::mouseClick(session->View()->CloseButton(), Qt::LeftButton);
    EXPECT_EQ(session->Count(), 0);
    // Searched by caption among all top-level windows, so a documents window is found whichever
    // object holds it.
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(top->isVisible() && top->windowTitle().startsWith(DocxSession::kCaption))
            << "an empty window is left: " << top->windowTitle().toStdString();
    EXPECT_EQ(messages.Count(), 0) << messages.Last().text.toStdString();
}

TEST_F(Word97PublisherToolWindowTest, QuittingTheSessionUnloadsTheWindowAndLaterEventsDoNotReachIt)
{
    Publish();
    DocxSession* session = Session();
    session->Quit();
    // Quitting unloads the window within the call, so no wait is needed here, unlike after closing
    // the last document.
    EXPECT_EQ(Word97Publisher::Loaded(), nullptr);
    EXPECT_EQ(codes, (QList<int16_t>{10, 1}));
    // A new session is started with no publisher loaded. A handler left over from the first one
    // would show as a further code or a message.
    DocxSession* next = DocxSession::Start();
    next->Add();
    EXPECT_EQ(codes, (QList<int16_t>{10, 1}));
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(Word97PublisherToolWindowTest, SelectionInsideAnAnalysesTableShowsTheColumnButtons)
{
    Word97PublisherToolWindow* tool = Publish();
    ASSERT_NE(tool, nullptr);
    tool->Model().BeginWordUpdate();
    const DocxDocumentPtr document = tool->Model().WordDoc;
    // Text goes in front of the table, so that position 0 lies outside it for the last checks.
    document->Range(0, 0).SetText(QStringLiteral("Analysis"));
    const DocxRange end = document->Content();
    // One character before the end, so the table stands ahead of the closing paragraph mark.
    DocxTable analyses = document->AddTable(document->Range(end.End() - 1, end.End() - 1), 2, 2);
    tool->Model().SetItemValue(QStringLiteral("A_N_1"), QStringLiteral("Energy"));
    // The item in the first column below the header is what makes this plain table an analyses
    // table.
    tool->Model().InsertItemInCell(analyses.Cell(2, 1), QStringLiteral("A_N_1"));
    tool->Model().EndWordUpdate();

    // Selected after the update has ended and in a cell without an item: the event of the
    // selection alone must show the buttons, and the table as a whole counts, not the cell.
    analyses.Cell(2, 2).Range().Select();
    EXPECT_TRUE(tool->InsertColCmd()->isVisibleTo(tool));
    EXPECT_TRUE(tool->DeleteColCmd()->isVisibleTo(tool));
    EXPECT_EQ(tool->InsertColCmd()->text(), QStringLiteral("&Insert Column >"));
    EXPECT_EQ(tool->DeleteColCmd()->text(), QStringLiteral("&Delete Column"));
    document->Range(0, 0).Select();
    EXPECT_FALSE(tool->InsertColCmd()->isVisibleTo(tool));
    EXPECT_FALSE(tool->DeleteColCmd()->isVisibleTo(tool));
}

TEST_F(Word97PublisherToolWindowTest, ABoundDocumentCannotBeClosedWhileACommandWritesIntoIt)
{
    Word97PublisherToolWindow* tool = Publish();
    ASSERT_NE(tool, nullptr);
    const DocxDocumentPtr document = Session()->ActiveDocument();
    // From here to the end of the update the session has to refuse the close, or the command would
    // go on writing into a closed document.
    tool->Model().BeginWordUpdate();
    EXPECT_FALSE(Session()->Close(document));
    tool->Model().EndWordUpdate();
    // The same call succeeds once the update is over, so the refusal came from the running command
    // and not from the document.
    EXPECT_TRUE(Session()->Close(document));
}

// ---- The window ---------------------------------------------------------------------------

struct PlacementCase {
    // Each case puts one edge out of reach and keeps the other coordinate, which must then come
    // back unchanged.
    const char* name;
    int leftFromRight;    // the saved place, in twips from the screen's right and bottom edges
    int topFromBottom;
    int left;             // the place expected, in twips from the screen's left and top edges;
    int top;              // -1: the saved place
};

class SavedPlacement : public PublisherWindowFixture, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(SavedPlacement, IsKeptOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Settings are kept in twips and Qt works in pixels. At 15 twips to a pixel, a screen 1920
    // pixels wide is 28800 twips.
    const double tpp = Win32API::TwipsPerPixel();
    const int width = static_cast<int>(screen.width() * tpp);
    const int height = static_cast<int>(screen.height() * tpp);
    // Saved before publishing, because the window takes its place from the settings when it opens.
    Win32API::SaveSetting(QStringLiteral("WordPublisher"), QStringLiteral("ToolWindowLeft"), width - GetParam().leftFromRight);
    Win32API::SaveSetting(QStringLiteral("WordPublisher"), QStringLiteral("ToolWindowTop"), height - GetParam().topFromBottom);
    Word97PublisherToolWindow* tool = Publish();
    ASSERT_NE(tool, nullptr);
    // A negative value stands for the saved place, which depends on the size of the screen and so
    // cannot be written into the case table.
    const int left = GetParam().left < 0 ? width - GetParam().leftFromRight : GetParam().left;
    const int top = GetParam().top < 0 ? height - GetParam().topFromBottom : GetParam().top;
    // The expected twips are cut to whole pixels, not rounded: at 15 twips to a pixel, 600 twips
    // are pixel 40.
    EXPECT_EQ(tool->x(), static_cast<int>(left / tpp));
    EXPECT_EQ(tool->y(), static_cast<int>(top / tpp));
}

// A left 600 twips from the right edge becomes the screen width minus that
// left: 600 twips from the left edge.
INSTANTIATE_TEST_SUITE_P(Publisher, SavedPlacement,
                         ::testing::Values(PlacementCase{"TopNearTheBottomGoesTo0", 6000, 600, -1, 0},
                                           PlacementCase{"LeftNearTheRightEdgeMovesToWidthMinusLeft", 600, 4500, 600, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Word97PublisherToolWindowTest, ClosingWithTheCloseBoxAndAnsweringNoKeepsTheWindowBound)
{
    Word97PublisherToolWindow* tool = Publish();
    ASSERT_NE(tool, nullptr);
    // The close box asks a question, so its answer has to be set before close() is called.
    messages.Answer(GlobalX::MsgResult::No);
    tool->close();
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text).simplified(), Word97PublisherToolWindow::kCloseQuestion);
    EXPECT_TRUE(tool->isVisible());
    // The answer No must leave the connection to the session as well as the window, which the item
    // inserted next puts to use.
    EXPECT_TRUE(tool->Model().IsWordAlive());
    QTest::mouseClick(Button(QStringLiteral("DOCNAME")), Qt::LeftButton);
    EXPECT_EQ(Session()->ActiveDocument()->BookmarkCount(), 1) << "commands keep working";

    messages.Answer(GlobalX::MsgResult::Yes);
    tool->close();
    EXPECT_FALSE(tool->isVisible());
    // The window unloads after close() has returned, once events are processed.
    EXPECT_TRUE(QTest::qWaitFor([] { return Word97Publisher::Loaded() == nullptr; }));
    EXPECT_EQ(codes, (QList<int16_t>{10, 1}));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The default of -1 is returned when nothing was stored, so a value of 0 or more shows that
    // closing has saved the place.
    EXPECT_GE(Win32API::GetLongSetting(QStringLiteral("WordPublisher"), QStringLiteral("ToolWindowLeft"), -1), 0);
    // The upper bound is the screen's width turned into twips, the unit of the stored value.
    EXPECT_LT(Win32API::GetLongSetting(QStringLiteral("WordPublisher"), QStringLiteral("ToolWindowLeft"), -1),
              static_cast<int>(screen.width() * Win32API::TwipsPerPixel()));
}

// A version text and the number expected from it; text without a leading number counts as 0.
struct VersionCase {
    const char* text;
    float version;
};

class WordVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(WordVersion, IsTheLeadingNumber)
{
    // Exact comparison works here because 8, 9, 16 and 0 have exact float values.
    EXPECT_EQ(Word97PublisherModel::GetWordVersion(QString::fromUtf8(GetParam().text)), GetParam().version);
}

// "16.0.1" gives 16, as the second dot ends the number. A word and an empty text both give 0
// instead of failing.
INSTANTIATE_TEST_SUITE_P(Publisher, WordVersion,
                         ::testing::Values(VersionCase{"8.0", 8.0f}, VersionCase{"9.0", 9.0f}, VersionCase{"16.0.1", 16.0f},
                                           VersionCase{"unknown", 0.0f}, VersionCase{"", 0.0f}),
                         [](const auto& info) {
                             // Test names allow only letters, digits and underscores. "16.0.1",
                             // the third case, becomes V16_0_1 and then V16_0_12 with its index 2.
                             std::string name = std::string("V") + info.param.text;
                             // Each character is made unsigned before isalnum, which is undefined
                             // for negative values.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             // The index keeps names apart that would become equal, and gives the
                             // empty text the name V4.
                             return name + std::to_string(info.index);
                         });

TEST(Word97PublisherToolWindowAlone, PopupMenuOpensBesideTheItemButtonAndDisableUIDisablesEveryControl)
{
    // Made without publishing, so the menu's place and the disabling are checked with no session
    // or document behind them.
    Word97PublisherToolWindow window;
    window.AddItemButton(QStringLiteral("Name"), QStringLiteral("DOCNAME"));
    window.AddItemButton(QStringLiteral("Yield >"), QStringLiteral("YIELD"));
    // Shown first, so that the button has a real place on the screen from which the menu's
    // position is worked out.
    window.show();
    window.PopupMenuBesideItem(window.YieldMenu(), 1);
    EXPECT_TRUE(window.YieldMenu()->isVisible());
    // The menu's top left corner meets the button's top right one: the point (width, 0) of the
    // button in screen coordinates. Index 1 is the second button, so a menu placed by the first
    // would stand too high.
    EXPECT_EQ(window.YieldMenu()->pos(), window.C[1]->mapToGlobal(QPoint(window.C[1]->width(), 0)));
    window.YieldMenu()->hide();

    window.DisableUI();
    EXPECT_FALSE(window.isEnabled());
    EXPECT_FALSE(window.C[0]->isEnabled());
    EXPECT_FALSE(window.UpdateCmd()->isEnabled());
}

}  // namespace
