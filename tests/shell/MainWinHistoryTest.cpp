// Back and Next through the documents the main window has shown, the Go
// menu's enabling, and the drop-down items of toolbar buttons.

#include "MainWinCommandsFixture.h"

#include "core/GlobalX.h"
#include "shell/DBView.h"
#include "platform/Printers.h"
#include "support/ScriptedPrinters.h"

namespace {

// Drives the window's history of shown documents through the Go menu's commands and through
// toolbar drop-down clicks, then checks the document shown, the history's cursor and count, and
// the messages raised. A test builds its history by opening the fixture's documents in order,
// which leaves the cursor, counted from 1, on the last one. Back and Next move the cursor and keep
// the entries, while opening another document drops the entries after it. A step that is cancelled
// or finds its document deleted must leave both the shown document and the cursor as they were.
class MainWinHistoryTest : public MainWinCommandsFixture {
protected:
    // Back and Next as the Go menu shows them when it opens.
    std::pair<bool, bool> GoMenu() const
    {
        // QMenu emits this only when it pops up, so it is emitted by hand to let the window's
        // handlers run before the two states are read.
        Q_EMIT Menu("GoMenu")->aboutToShow();
        return {Command("GoBackCmd")->isEnabled(), Command("GoNextCmd")->isEnabled()};
    }
    void Back() { Command("GoBackCmd")->trigger(); }
    void Next() { Command("GoNextCmd")->trigger(); }
};

TEST_F(MainWinHistoryTest, TheGoMenuHoldsBackAndNext)
{
    EXPECT_EQ(Menu("GoMenu")->title(), QStringLiteral("G&o to"));
    EXPECT_EQ(Command("GoBackCmd")->text(), QStringLiteral("&Back"));
    EXPECT_EQ(Command("GoNextCmd")->text(), QStringLiteral("&Next"));
}

TEST_F(MainWinHistoryTest, BackAndNextStepThroughTheDocumentsShownAndANewOneDropsWhatFollows)
{
    EXPECT_EQ(GoMenu(), std::make_pair(false, false)) << "only the new document of the start";
    Open(kA);
    EXPECT_EQ(GoMenu(), std::make_pair(false, false)) << "one entry, the cursor on it";
    Open(kB);
    Open(kC);
    EXPECT_EQ(GoMenu(), std::make_pair(true, false));

    Back();
    EXPECT_EQ(Shown(), kB);
    EXPECT_EQ(GoMenu(), std::make_pair(true, true));
    Back();
    EXPECT_EQ(Shown(), kA);
    EXPECT_EQ(GoMenu(), std::make_pair(false, true));
    Next();
    EXPECT_EQ(Shown(), kB);
    // Three documents put the cursor on 3, two steps back on 1, and one step on to 2; kC is still
    // entry 3 here.
    EXPECT_EQ(window->DocumentHistory().Cursor(), 2);

    Open(kD);
    EXPECT_EQ(window->DocumentHistory().Count(), 3) << "C dropped";
    // Opened with the cursor on 2, kD takes the place of kC as entry 3, so the count is 3 as
    // before.
    EXPECT_EQ(window->DocumentHistory().ID(3), kD);
    EXPECT_EQ(GoMenu(), std::make_pair(true, false));
    Next();
    EXPECT_EQ(Shown(), kD);
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(MainWinHistoryTest, AfterANewDocumentBackOpensTheLastAndNextStaysDisabled)
{
    Open(kA);
    Open(kB);
    window->CreateNew();
    EXPECT_EQ(GoMenu(), std::make_pair(true, false));
    Next();
    EXPECT_TRUE(doc().isnew()) << "nothing after a new document";
    // The new document has no entry of its own, so Back goes to kB, the last entry, and not to kA
    // before it.
    Back();
    EXPECT_EQ(Shown(), kB);
    EXPECT_EQ(GoMenu(), std::make_pair(true, false));
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(MainWinHistoryTest, InPrintPreviewBackAndNextAreDisabled)
{
    Open(kA);
    Open(kB);
    Open(kC);
    // With the cursor on the middle entry both commands are enabled, so finding both disabled in
    // the preview can only come from the preview.
    Back();
    ScriptedPrinters printers;
    Command("PrintpreviewCmd")->trigger();
    ASSERT_TRUE(window->IsPrintPreview());
    EXPECT_EQ(GoMenu(), std::make_pair(false, false));
    Command("PrintpreviewCmd")->trigger();
    EXPECT_EQ(GoMenu(), std::make_pair(true, true));
}

TEST_F(MainWinHistoryTest, BackOntoADeletedDocumentSaysSoAndKeepsTheCursor)
{
    Open(kA);
    Open(kB);
    // The row goes straight from the database, so the history still holds kA when Back reaches for
    // it.
    window->DB()->Execute(QStringLiteral("DELETE FROM Documents WHERE ID = %1").arg(kA));
    Back();
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("This item has been deleted."));
    EXPECT_EQ(Shown(), kB);
    EXPECT_EQ(window->DocumentHistory().Cursor(), 2);
    EXPECT_EQ(window->DocumentHistory().Count(), 2) << "the entry stays";
}

TEST_F(MainWinHistoryTest, CancellingTheSaveQuestionKeepsTheDocumentAndTheCursor)
{
    Open(kA);
    Open(kB);
    doc().SetDirty(true);
    messages.Answer(GlobalX::MsgResult::Cancel);
    Back();
    EXPECT_EQ(Message(), QStringLiteral("Save Changes to B?"));
    EXPECT_EQ(Shown(), kB);
    EXPECT_EQ(window->DocumentHistory().Cursor(), 2);

    // Cancel left the document dirty, so the second Back needs an answer too; No lets it go on to
    // kA.
    messages.Answer(GlobalX::MsgResult::No);
    Back();
    EXPECT_EQ(Shown(), kA);
}

// The drop-down items of toolbar buttons, by key and tag.
TEST_F(MainWinHistoryTest, AToolbarButtonsMenuItemRunsTheCommandOfItsKey)
{
    window->show();
    Open(kA);
    Open(kB);
    Open(kC);
    // The tag is the entry to go to, not a number of steps: 1 leads from entry 3 to entry 1, where
    // one step would show kB. The key matches in lower case and with a digit after it.
    window->Toolbar_ButtonMenuClick(QStringLiteral("browseback1"), QStringLiteral("1"));
    EXPECT_EQ(Shown(), kA);
    EXPECT_EQ(window->DocumentHistory().Cursor(), 1);
    EXPECT_EQ(window->DocumentHistory().Count(), 3);
    const QWidget* focus = window->focusWidget();
    EXPECT_TRUE(focus == window->NavigationPane() || window->NavigationPane()->isAncestorOf(focus))
        << "the navigation pane takes the focus";

    window->Toolbar_ButtonMenuClick(QStringLiteral("BrowseNext2"), 3);
    EXPECT_EQ(Shown(), kC);
    EXPECT_EQ(window->DocumentHistory().Cursor(), 3);

    // A tag that is no number, or a key no row knows, does nothing.
    for (const auto& [key, tag] : {std::pair{"BrowseBack", QVariant(QStringLiteral("first"))},
                                   std::pair{"NewDoc", QVariant()}, std::pair{"RecentDB", QVariant(QStringLiteral("x"))},
                                   std::pair{"Xyz", QVariant(1)}}) {
        window->Toolbar_ButtonMenuClick(QString::fromLatin1(key), tag);
        EXPECT_EQ(Shown(), kC) << key;
    }
    EXPECT_EQ(messages.Count(), 0);

    window->DB()->Execute(QStringLiteral("DELETE FROM Documents WHERE ID = %1").arg(kB));
    // Entry 2 is kB, just deleted, so the jump fails and the cursor stays on 3.
    window->Toolbar_ButtonMenuClick(QStringLiteral("BrowseBack"), 2);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("This item has been deleted."));
    EXPECT_EQ(window->DocumentHistory().Cursor(), 3);

    window->Toolbar_ButtonMenuClick(QStringLiteral("NEWDOC1"), 1);
    EXPECT_TRUE(doc().isnew());
}

}  // namespace
