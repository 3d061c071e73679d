// The document session and its window: the events the Word publisher
// follows, a file changed on disk, and the window driven as the user does.

#include "platform/DocxSession.h"

#include "core/GlobalX.h"
#include "core/KvError.h"
#include "support/LayoutCheck.h"
#include "support/QStringPrinting.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// gtest builds a new fixture object for each test, so no open document, signal connection or
// scripted answer carries over from one test to the next. The members are destroyed in reverse
// order: the scripted messages go first, then the session, then the folder name.
class DocxSessionTest : public ::testing::Test {
protected:
    // The folder carries the running test's name, so tests do not meet each other's files. What an
    // earlier run left there is removed before the folder is made again, since one test compares
    // the folder's whole file list and a leftover would fail it.
    void SetUp() override
    {
        folder = TestSupport::TempFolder() + QStringLiteral("/session-") +
                 QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    }
    // Writes the file through a document of its own that the session knows nothing of. It
    // therefore serves both to prepare a file and to play another program that rewrites one the
    // session has open; a second call with the same name replaces the file. The text gets a
    // closing paragraph mark, so "Soup" is read back as "Soup\r".
    QString Saved(const QString& name, const QString& text)
    {
        DocxDocumentPtr document = DocxDocument::New();
        document->Range(0, 0).SetText(text);
        const QString path = folder + QLatin1Char('/') + name;
        document->SaveAs(path);
        return path;
    }
    QString folder;
    DocxSession session;
    ScriptedMessages messages;
};

TEST_F(DocxSessionTest, EventsOfOpenActivateSelectCloseAndQuit)
{
    // One list takes the entries from several signals, so the comparison below checks their order
    // across signals and not just that each one came.
    QStringList events;
    QObject::connect(&session, &DocxSession::DocumentOpen, [&](DocxDocumentPtr d) { events << QStringLiteral("open ") + d->Name(); });
    QObject::connect(&session, &DocxSession::WindowActivate, [&](DocxDocumentPtr d) { events << QStringLiteral("activate ") + d->Name(); });
    QObject::connect(&session, &DocxSession::WindowDeactivate, [&](DocxDocumentPtr d) { events << QStringLiteral("deactivate ") + d->Name(); });
    QObject::connect(&session, &DocxSession::DocumentChange, [&] { events << QStringLiteral("change"); });
    QObject::connect(&session, &DocxSession::WindowSelectionChange, [&](DocxRange r) { events << QStringLiteral("select %1").arg(r.Start()); });
    // The handler captures this flag by reference: changing it later changes the answer without
    // connecting again.
    bool cancelClose = true;
    QObject::connect(&session, &DocxSession::DocumentBeforeClose, [&](DocxDocumentPtr, bool& cancel) { cancel = cancelClose; });
    bool quit = false;
    QObject::connect(&session, &DocxSession::SessionQuit, [&] { quit = true; });

    const DocxDocumentPtr menu = session.Open(Saved(QStringLiteral("Menu.docx"), QStringLiteral("Lunch")));
    // The name differs from the open file in its case alone. The session must hand back the
    // document it already holds, with no second "open" entry and a count that stays at one.
    const DocxDocumentPtr again = session.Open(folder + QStringLiteral("/MENU.docx"));
    EXPECT_EQ(again, menu);
    EXPECT_EQ(session.Count(), 1);
    const DocxDocumentPtr other = session.Add();
    menu->Range(2, 2).Select();   // not the active document: no event
    // This document was added last and is therefore the active one, so its selection is reported.
    other->Range(0, 0).Select();
    // A document is announced as open before it becomes active, and the change event comes last.
    // With a second document, the first is deactivated between the new one's opening and its
    // activation. The two Select calls leave a single entry, "select 0".
    EXPECT_EQ(events, (QStringList{QStringLiteral("open Menu.docx"), QStringLiteral("activate Menu.docx"), QStringLiteral("change"),
                                   QStringLiteral("open ") + other->Name(), QStringLiteral("deactivate Menu.docx"),
                                   QStringLiteral("activate ") + other->Name(), QStringLiteral("change"), QStringLiteral("select 0")}));

    // A refused close returns false and leaves both documents in the session.
    EXPECT_FALSE(session.Close(other));
    EXPECT_EQ(session.Count(), 2);
    cancelClose = false;
    EXPECT_TRUE(session.Close(other));
    // With the active document closed, the one that remains becomes active.
    EXPECT_EQ(session.ActiveDocument(), menu);
    // The variable still holds the closed document, but calls through it raise ObjectDeleted. Code
    // that keeps a document pointer past Close must expect this error.
    EXPECT_EQ(TestSupport::ErrorOf([&] { other->Name(); }), Docx::ErrNum::ObjectDeleted);

    // Quitting ends the session object's use as well as its documents: the caption and the
    // document that was still open both raise ObjectDeleted afterwards.
    session.Quit();
    EXPECT_TRUE(quit);
    EXPECT_EQ(TestSupport::ErrorOf([&] { session.Caption(); }), Docx::ErrNum::ObjectDeleted);
    EXPECT_EQ(TestSupport::ErrorOf([&] { menu->Content(); }), Docx::ErrNum::ObjectDeleted);
}

TEST_F(DocxSessionTest, SaveCanBeCancelledAndWritesThroughATemporaryFile)
{
    const QString path = Saved(QStringLiteral("Soup.docx"), QStringLiteral("Soup"));
    const DocxDocumentPtr document = session.Open(path);
    bool cancelSave = true;
    // The third argument is the one that cancels; the bool before it is left as it came.
    QObject::connect(&session, &DocxSession::DocumentBeforeSave, [&](DocxDocumentPtr, bool&, bool& cancel) { cancel = cancelSave; });
    document->Range(0, 0).SetText(QStringLiteral("Pumpkin "));
    document->Save();
    // A cancelled save must not mark the document as saved, or the user's change could later be
    // dropped without a question.
    EXPECT_FALSE(document->Saved());
    // Opening the path outside the session shows what the file itself holds, whatever the
    // session's document has in memory.
    EXPECT_EQ(DocxDocument::Open(path)->Content().Text(), QStringLiteral("Soup\r"));
    cancelSave = false;
    document->Save();
    EXPECT_TRUE(document->Saved());
    EXPECT_EQ(DocxDocument::Open(path)->Content().Text(), QStringLiteral("Pumpkin Soup\r"));
    // The file list shows that the temporary file is gone once the save is done. It relies on the
    // folder having been empty at the start.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("Soup.docx")});
}

TEST_F(DocxSessionTest, FileChangedOnDiskIsReloadedUnlessChangedHere)
{
    const QString path = Saved(QStringLiteral("Plan.docx"), QStringLiteral("Monday"));
    const DocxDocumentPtr document = session.Open(path);
    int changes = 0;
    QObject::connect(&session, &DocxSession::DocumentChange, [&] { ++changes; });

    // A word processor writes the file anew.
    Saved(QStringLiteral("Plan.docx"), QStringLiteral("Tuesday"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Two writes in quick succession can get the same modification time where the file system's
    // clock is coarse. Setting the time a minute ahead makes the file plainly newer than the one
    // the session read.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(60), QFileDevice::FileModificationTime));
    file.close();
    // The notice is given by a direct call, so the test need not wait for the system to report the
    // change.
    session.FileChanged(path);
    EXPECT_EQ(document->Content().Text(), QStringLiteral("Tuesday\r"));
    // The reload is reported as one change.
    EXPECT_EQ(changes, 1);

    // From here the document has a change that is not on disk, which is what makes the next notice
    // end differently.
    document->Range(0, 0).SetText(QStringLiteral("Busy "));
    Saved(QStringLiteral("Plan.docx"), QStringLiteral("Wednesday"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The file now on disk already bears a time one minute ahead, so this one must lie further
    // ahead to count as newer still.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(120), QFileDevice::FileModificationTime));
    file.close();
    session.FileChanged(path);
    // The user's own edit wins: the text is the reloaded "Tuesday" with "Busy " before it, nothing
    // of "Wednesday" comes in, and no further change is reported.
    EXPECT_EQ(document->Content().Text(), QStringLiteral("Busy Tuesday\r"));
    EXPECT_EQ(changes, 1);
}

// The window as the user meets it.
class DocxViewTest : public DocxSessionTest {
protected:
    // Builds a page with text inside a bookmark and a table below it, saves it, and opens it again
    // through the session, since the window shows the session's documents. The base SetUp must run
    // first because the path is made from its folder.
    void SetUp() override
    {
        DocxSessionTest::SetUp();
        path = folder + QStringLiteral("/Menu.docx");
        DocxDocumentPtr document = DocxDocument::New();
        DocxRange name = document->Range(0, 0);
        name.SetText(QStringLiteral("Apple pie"));
        document->AddBookmark(QStringLiteral("DOCNAME"), name);
        // The last position lies before the closing paragraph mark. "Apple pie" and its mark make
        // a length of 10, so the range starts and ends at 9.
        DocxRange end = document->Range(document->Length() - 1, document->Length() - 1);
        end.InsertParagraph();
        end.Collapse();
        DocxTable table = document->AddTable(end, 1, 2);
        table.Cell(1, 1).Range().SetText(QStringLiteral("Energy"));
        table.Cell(1, 2).Range().SetText(QStringLiteral("1520 kJ"));
        document->SaveAs(path);
        doc = session.Open(path);
        session.SetVisible(true);
        view = session.View();
        // A fatal failure in SetUp keeps gtest from running the test body, so no test goes on with
        // a null view.
        ASSERT_NE(view, nullptr);
        view->Refresh();
    }
    // Clicks the page where the document position is shown.
    void ClickAt(int documentPosition)
    {
        // A separate cursor on the page's text finds the place without moving the cursor the user
        // sees.
        QTextCursor cursor(view->Page()->document());
        // Positions in the document and in the page's text need not agree, so the view translates
        // them.
        cursor.setPosition(view->TextPosition(documentPosition));
        // cursorRect answers in the viewport's coordinates, which is why the click goes to the
        // viewport and not to the text edit.
        const QRect where = view->Page()->cursorRect(cursor);
        QTest::mouseClick(view->Page()->viewport(), Qt::LeftButton, {}, where.center() + QPoint(1, 0));
    }
    QString path;
    DocxDocumentPtr doc;
    DocxView* view = nullptr;
};

TEST_F(DocxViewTest, ClickPutsTheInsertionPointAndShiftExtendsTheSelection)
{
    QList<int> selected;
    QObject::connect(&session, &DocxSession::WindowSelectionChange, [&](DocxRange r) { selected.append(r.Start()); });
    // In "Apple pie" position 6 is the gap before "pie". The three Shift+Right presses below widen
    // the selection from there to 9, which takes in exactly those three letters.
    ClickAt(6);
    EXPECT_EQ(session.Selection().Start(), 6);
    EXPECT_EQ(session.Selection().End(), 6);
    // A click may report the selection more than once, so the test asks for at least one event and
    // not for a number.
    EXPECT_FALSE(selected.isEmpty());
    QTest::keyClick(view->Page(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(view->Page(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(view->Page(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(session.Selection().Text(), QStringLiteral("pie"));

    // The end-of-row mark shows beside the row and can be clicked.
    const DocxRange row = doc->Table(1).Row(1).Range();
    // The mark takes the last position of the row's range, one before its end.
    ClickAt(row.End() - 1);
    EXPECT_TRUE(session.Selection().IsEndOfRowMark());
    ClickAt(doc->Table(1).Cell(1, 2).Range().Start());
    EXPECT_EQ(session.Selection().Information(DocxRange::kStartOfRangeColumnNumber).toInt(), 2);
    TestSupport::SaveScreenshot(view, QStringLiteral("DocxView-menu"));
}

TEST_F(DocxViewTest, ButtonsSaveMinimiseOpenInWordProcessorAndClose)
{
    TestSupport::RecordingLauncher launcher;
    QTest::mouseClick(view->OpenButton(), Qt::LeftButton);
    // Asserted and not merely expected, because the next line takes the first element of the list.
    ASSERT_EQ(launcher.opened.size(), 1);
    EXPECT_TRUE(launcher.opened.first().endsWith(QStringLiteral("Menu.docx"))) << launcher.opened.first().toStdString();

    doc->Bookmark(QStringLiteral("DOCNAME")).Range().SetText(QStringLiteral("Pear tart"));
    QTest::mouseClick(view->SaveButton(), Qt::LeftButton);
    EXPECT_TRUE(doc->Saved());
    // Read back from disk, the bookmark spans the new words. Replacing a bookmark's text must keep
    // the bookmark around it, or later writes by its name would miss.
    EXPECT_EQ(DocxDocument::Open(path)->Bookmark(QStringLiteral("DOCNAME")).Range().Text(), QStringLiteral("Pear tart"));

    QTest::mouseClick(view->MinimiseButton(), Qt::LeftButton);
    EXPECT_EQ(session.WindowState(), DocxSession::kWindowStateMinimized);

    // An unsaved change is needed here, for without one the close button would have nothing to ask
    // about.
    doc->Range(0, 0).SetText(QStringLiteral("Our "));
    // The answer is set before the click, because the question comes up while the click is still
    // being handled.
    messages.Answer(GlobalX::MsgResult::Cancel);
    QTest::mouseClick(view->CloseButton(), Qt::LeftButton);
    EXPECT_EQ(session.Count(), 1);
    // No closes the document without writing it.
    messages.Answer(GlobalX::MsgResult::No);
    QTest::mouseClick(view->CloseButton(), Qt::LeftButton);
    EXPECT_EQ(session.Count(), 0);
    // The first nine characters are those of the last save. Had "Our " been written, they would
    // read "Our Pear ".
    EXPECT_EQ(DocxDocument::Open(path)->Content().Text().left(9), QStringLiteral("Pear tart"));
}

// The caption names the document and the documents window while the title
// bar has room for both; a window too narrow for both, as beside the
// publisher's palette, names the document alone, whole.
TEST_F(DocxViewTest, ACaptionTooLongForTheWindowNamesTheDocumentAlone)
{
    const QString caption = QStringLiteral("Chicken casserole.docx  [Chicken and vegetable casserole with brown rice]");
    // Measures a title on a widget that is never shown. The widths depend on the font and style of
    // the machine, so the sizes below are worked out from them and not fixed.
    const auto needs = [](const QString& title) {
        QWidget probe;
        probe.setWindowTitle(title);
        return TestSupport::CaptionNeeds(&probe);
    };
    const int full = needs(caption + QStringLiteral(" - Documents"));
    const int alone = needs(caption);
    doc->SetWindowCaption(caption);
    view->resize(full + 40, 600);
    view->Refresh();
    // Resizing takes effect through events, so they are handled before the title is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(view->windowTitle(), caption + QStringLiteral(" - Documents"));
    EXPECT_GE(view->frameGeometry().width(), TestSupport::CaptionNeeds(view));

    // Halfway between the two needs: were they 700 and 600 pixels, the window would be 650 wide,
    // too narrow for both names but wide enough for the document's alone.
    const int narrow = (full + alone) / 2;
    view->resize(narrow, 600);
    QCoreApplication::processEvents();
    // The buttons may force a minimum width. If the window stayed wider than asked, the checks
    // below would say nothing about a narrow one.
    ASSERT_EQ(view->width(), narrow) << "the window's buttons need no more";
    EXPECT_EQ(view->windowTitle(), caption);
    EXPECT_GE(view->frameGeometry().width(), TestSupport::CaptionNeeds(view)) << "the caption shows whole";

    // Widening again shows that the title is chosen from the whole caption at every size, and not
    // from what the narrow window had left of it.
    view->resize(full + 40, 600);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->windowTitle(), caption + QStringLiteral(" - Documents")) << "room again";
}

TEST_F(DocxViewTest, ScreenUpdatingOffHoldsTheViewUntilItComesBack)
{
    session.SetScreenUpdating(false);
    doc->Bookmark(QStringLiteral("DOCNAME")).Range().SetText(QStringLiteral("Pear tart"));
    // Gives a refresh that might be waiting in the event queue its chance to run, so that the
    // page's old text proves the hold.
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->Page()->toPlainText().contains(QStringLiteral("Pear tart")));
    session.SetScreenUpdating(true);
    // The refresh may come through the event queue, so the queue is emptied before the page is
    // read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(view->Page()->toPlainText().contains(QStringLiteral("Pear tart")));
    // No caption was set here, so the title begins with the file's name.
    EXPECT_TRUE(view->windowTitle().startsWith(QStringLiteral("Menu.docx")));
}

}  // namespace
