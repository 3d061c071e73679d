// The main window's toolbars: the main toolbar's buttons and their one click
// handler, the interview toolbar in its place during an interview, the
// command state timer that keeps the interview's editing buttons current,
// and the Tools menu's Word publishing.

#include "MainWinCommandsFixture.h"

#include "core/GlobalX.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "docmodel/DocumentClass.h"
#include "documents/Word97Publisher.h"
#include "grid/rows/GridUndoRedo.h"
#include "shell/OpenSaveAsDialog.h"
#include "support/ModalWindows.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {

class MainWinToolbarTest : public MainWinCommandsFixture {
protected:
    QToolBar* Toolbar() const { return window->MainToolbar(); }
    // The comparison is case-sensitive, unlike the click handler, which also takes "NEXT". An
    // unknown key gives null, and the tests use the result unchecked, so the key must match
    // exactly.
    QAction* Button(const char* key) const
    {
        for (QAction* button : Toolbar()->actions())
            if (button->objectName() == QLatin1String(key))
                return button;
        return nullptr;
    }
    // The food-items grid with the focus, its first food cell current.
    void FocusGrid()
    {
        window->show();
        doc().SetView(1);
        doc().FoodItemsGrid()->Items().SetText(1, kFoodCol, QStringLiteral("Butter"));
        cells().Select(1, kFoodCol, 1, kFoodCol);
        doc().FoodItemsGrid()->setFocus();
        // This asks for the window's own focus child, which Qt keeps even when the window is not
        // the active one, so the check does not depend on the desktop.
        ASSERT_EQ(window->focusWidget(), doc().FoodItemsGrid());
    }
    void StartInterview()
    {
        // The mode is set on the document and the window is told through RefreshMenus; leaving the
        // interview takes the same two steps in the same order.
        doc().DocC()->SetIsInterviewMode(true);
        window->RefreshMenus();
    }
    bool InterviewEnabled(const char* key) const { return window->InterviewButton(QString::fromLatin1(key))->isEnabled(); }
};

TEST_F(MainWinToolbarTest, TheToolbarHoldsItsEighteenButtonsInOrderWithTheirTipsAndPictures)
{
    // A null tip marks a separator. An empty tip marks a button whose tooltip is not compared,
    // because QAction falls back to its text when no tooltip is set.
    struct Expected {
        const char* key;
        const char* tip;
        bool check;
    };
    const Expected expected[] = {
        {"Back", "Back", false},
        {"Next", "Next", false},
        {"SEP1", nullptr, false},
        {"New", "New", false},
        {"Open", "Open", false},
        {"Save", "Save", false},
        {"SEP2", nullptr, false},
        {"Print", "Print", false},
        {"SEP3", nullptr, false},
        {"ANALYSISPANE", "View analyses", true},
        {"Graphs", "View graphs", true},
        {"Analyses", "View food/ingredients tree", true},
        {"Query", "Query", false},
        {"SEP4", nullptr, false},
        {"Label", "Label", false},
        {"View", "", false},
        {"Tools", "", false},
        {"Help", "", false},
    };
    window->show();
    const QList<QAction*> buttons = Toolbar()->actions();
    // This has to be an ASSERT: the loop below indexes both the actions and the table up to 17.
    ASSERT_EQ(buttons.size(), 18);
    for (int n = 0; n < 18; ++n) {
        const Expected& row = expected[n];
        QAction* button = buttons.at(n);
        // The position printed on failure counts from 1, so n = 0 is reported as 1.
        EXPECT_EQ(button->objectName(), QLatin1String(row.key)) << n + 1;
        EXPECT_EQ(button->isSeparator(), row.tip == nullptr) << row.key;
        EXPECT_TRUE(button->isVisible()) << row.key;
        // The remaining checks concern key, tip, tick and picture, which are expected of buttons
        // and not of separators.
        if (button->isSeparator())
            continue;
        EXPECT_EQ(button->property("Key").toString(), QLatin1String(row.key));
        if (*row.tip) {
            EXPECT_EQ(button->toolTip(), QLatin1String(row.tip)) << row.key;
        }
        EXPECT_EQ(button->isCheckable(), row.check) << row.key;
        EXPECT_FALSE(button->icon().isNull()) << row.key;
    }
    EXPECT_TRUE(Toolbar()->isVisible());
    EXPECT_FALSE(window->InterviewToolbar()->isVisible());
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("MainWinToolbar-main"));
}

TEST_F(MainWinToolbarTest, AnUnknownKeyIsReportedAsNotYetImplementedAndChangesNothing)
{
    Open(kA);
    // No button carries this key, so the handler is called directly.
    window->ToolBar_ButtonClick(QStringLiteral("Xyz"));
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Command Xyz not yet implemented."));
    EXPECT_EQ(Shown(), kA);
    EXPECT_FALSE(doc().Dirty());
}

TEST_F(MainWinToolbarTest, TheDatabaseKeyIsKnownButDoesNothing)
{
    Open(kA);
    window->ToolBar_ButtonClick(QStringLiteral("database"));
    // An unknown key would have left one message here, as the test above shows; a count of 0 is
    // what tells a known key from an unknown one.
    EXPECT_EQ(messages.Count(), 0);
    EXPECT_EQ(Shown(), kA);
    EXPECT_FALSE(doc().Dirty());
}

TEST_F(MainWinToolbarTest, TheAnalysisPaneButtonSwitchesThePaneWhateverTheCaseOfItsKey)
{
    Open(kA);
    // The pane's state is read rather than assumed. The button turns it to the opposite, and the
    // lower-case key sent straight to the handler turns it back.
    const bool before = doc().ShowSummary();
    Button("ANALYSISPANE")->trigger();
    EXPECT_EQ(doc().ShowSummary(), !before);
    window->ToolBar_ButtonClick(QStringLiteral("analysispane"));
    EXPECT_EQ(doc().ShowSummary(), before);
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(MainWinToolbarTest, BackAndNextButtonsStepThroughTheHistory)
{
    Open(kA);
    // The history is now kA, kB with kB shown, so Back must give kA and the next step kB again.
    Open(kB);
    Button("Back")->trigger();
    EXPECT_EQ(Shown(), kA);
    window->ToolBar_ButtonClick(QStringLiteral("NEXT"));
    EXPECT_EQ(Shown(), kB);
}

TEST_F(MainWinToolbarTest, TheMenuButtonsPopTheirMenusUnderTheButtonsLeftEdge)
{
    // The point expected below allows for the screen's right edge but not its bottom; at the top
    // of the screen the menus have room to open downwards.
    window->move(0, 0);
    window->show();
    const std::pair<const char*, const char*> cases[] = {
        {"New", "NewCmd"},   {"Open", "OpenMenuCmd"}, {"Print", "PrintMenu"},
        {"View", "mnuView"}, {"Tools", "mnuTools"},   {"Help", "mnuHelp"},
    };
    for (const auto& [key, menuName] : cases) {
        QMenu* menu = Menu(menuName);
        ASSERT_NE(menu, nullptr) << menuName;
        Button(key)->trigger();
        const QWidget* button = Toolbar()->widgetForAction(Button(key));
        EXPECT_TRUE(menu->isVisible()) << key;
        // Qt keeps a menu on the screen: one that would run past its right
        // edge opens as far right as it fits.
        QPoint underLeftEdge = button->mapToGlobal(QPoint(0, button->height()));
        // QRect's right() is the last pixel inside, hence the + 1. On a screen covering 0 to 999 a
        // menu 200 wide can start at 800 at most: a button at 850 gives 800, one at 300 keeps 300.
        underLeftEdge.setX(std::min(underLeftEdge.x(), button->screen()->availableGeometry().right() + 1 - menu->width()));
        EXPECT_EQ(menu->pos(), underLeftEdge) << key;
        // Closed before the next turn, so that two popups are not open at once.
        menu->hide();
    }
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(MainWinToolbarTest, TheEditingKeysReachTheGrid)
{
    FocusGrid();
    // The main toolbar has no Delete button, so the key goes straight to the handler, which must
    // act on the focused grid's current cell and clear "Butter".
    window->ToolBar_ButtonClick(QStringLiteral("Delete"));
    EXPECT_EQ(cells().TextMatrix(1, kFoodCol), QString());
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(MainWinToolbarTest, DuringAnInterviewTheInterviewToolbarStandsInPlaceOfTheMainOne)
{
    window->show();
    StartInterview();
    EXPECT_FALSE(Toolbar()->isVisible());
    ASSERT_TRUE(window->InterviewToolbar()->isVisible());
    QStringList keys;
    for (const QAction* button : window->InterviewToolbar()->actions())
        keys << button->property("Key").toString();
    // Comparing whole lists checks the order and the absence of further buttons as well as the
    // keys.
    EXPECT_EQ(keys, (QStringList{"New", "Open", "Save", "Print", "Tools", "Restart", "Copy", "Cut", "Paste", "Redo",
                                 "Undo", "Insert", "Delete"}));
    EXPECT_EQ(window->Command(QStringLiteral("Copy")), nullptr) << "found by key on its own toolbar only";
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("MainWinToolbar-interview"));

    // The toolbar has only just been shown; pending layout events are handled first, so that the
    // button's position is settled before it is used for the menu's.
    QCoreApplication::processEvents();
    window->InterviewButton(QStringLiteral("Tools"))->trigger();
    const QWidget* tools = window->InterviewToolbar()->widgetForAction(window->InterviewButton(QStringLiteral("Tools")));
    EXPECT_TRUE(Menu("mnuTools")->isVisible());
    // No limit for the right screen edge is applied here, so the check relies on the menu fitting
    // beside the screen's left part, where this button stands.
    EXPECT_EQ(Menu("mnuTools")->pos(), tools->mapToGlobal(QPoint(0, tools->height())));
    Menu("mnuTools")->hide();

    // The way back out: the main toolbar must return once the mode is off and the menus are
    // refreshed.
    doc().DocC()->SetIsInterviewMode(false);
    window->RefreshMenus();
    EXPECT_TRUE(Toolbar()->isVisible());
    EXPECT_FALSE(window->InterviewToolbar()->isVisible());
}

TEST_F(MainWinToolbarTest, TheInterviewsButtonsRunTheCommandsOfTheirNames)
{
    FocusGrid();
    StartInterview();
    // The cell goes from "Butter" to empty, back to "Butter" with Undo and to empty again with
    // Redo, so each step is seen to work on the one before it.
    window->InterviewButton(QStringLiteral("Delete"))->trigger();
    EXPECT_EQ(cells().TextMatrix(1, kFoodCol), QString());
    window->InterviewButton(QStringLiteral("Undo"))->trigger();
    EXPECT_EQ(cells().TextMatrix(1, kFoodCol), QStringLiteral("Butter"));
    window->InterviewButton(QStringLiteral("Redo"))->trigger();
    EXPECT_EQ(cells().TextMatrix(1, kFoodCol), QString());
    EXPECT_EQ(messages.Count(), 0);
}

// A food typed into the quick list, then a click on the interview toolbar's
// Insert: the typed words are stored before the row goes in above them.
TEST_F(MainWinToolbarTest, AnInterviewButtonActsOnTheAnswerTypedInTheOpenBox)
{
    FocusGrid();
    StartInterview();
    FooditemsArray& grid = *doc().ui().FoodItemsGrid;
    // The interview begun again at its quick list, on the row below the first food.
    QAction* restart = window->InterviewButton(QStringLiteral("Restart"));
    // Enabled by hand, because the status timer does not look after Restart and a disabled button
    // would ignore the click.
    restart->setEnabled(true);
    QTest::mouseClick(window->InterviewToolbar()->widgetForAction(restart), Qt::LeftButton);
    // Written after the restart, which empties the grid; set earlier, "milk" would be lost.
    doc().FoodItemsGrid()->Items().SetText(1, FoodItemsModel::kDescriptionCol, QStringLiteral("milk"));
    grid.ShowInterviewColumns();
    cells().Select(2, FoodItemsModel::kDescriptionCol, 2, FoodItemsModel::kDescriptionCol);
    ASSERT_EQ(cells().Col(), FoodItemsModel::kDescriptionCol);
    // The first letter goes to the grid, which opens the edit box with it; the others are typed
    // into the box itself, so "t" and "oast" make "toast".
    QTest::keyClick(grid.FoodItemsGrid(), 't');
    QLineEdit* box = grid.FIGridEditCtrl();
    ASSERT_FALSE(box->isHidden());
    QTest::keyClicks(box, QStringLiteral("oast"));
    ASSERT_EQ(box->text(), QStringLiteral("toast"));
    QAction* insert = window->InterviewButton(QStringLiteral("Insert"));
    insert->setEnabled(true);
    // A real mouse click on the tool button is used rather than trigger(), so the click passes
    // through the same events as a person's while the box is still open.
    QTest::mouseClick(window->InterviewToolbar()->widgetForAction(insert), Qt::LeftButton);
    EXPECT_TRUE(box->isHidden());
    EXPECT_EQ(cells().TextMatrix(2, FoodItemsModel::kDescriptionCol), QString()) << "the row inserted";
    // "toast" was typed on row 2 and the new row goes in at row 2, pushing it to row 3. Had the
    // insertion come first, the text would have ended up in row 2.
    EXPECT_EQ(cells().TextMatrix(3, FoodItemsModel::kDescriptionCol), QStringLiteral("toast"));
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(MainWinToolbarTest, TheRestartButtonStartsTheInterviewAgainAtTheQuickList)
{
    FocusGrid();
    StartInterview();
    // Pass and row count are moved away from the values a restart must give, 1 and 50, so that the
    // checks below cannot pass on leftover state.
    doc().ui().FoodItemsGrid->SetInterviewPass(-4096);
    doc().FoodItemsGrid()->Items().SetRowCount(120);
    QAction* restart = window->InterviewButton(QStringLiteral("Restart"));
    restart->setEnabled(true);
    QTest::mouseClick(window->InterviewToolbar()->widgetForAction(restart), Qt::LeftButton);
    EXPECT_EQ(cells().Rows(), 50);
    EXPECT_EQ(cells().TextMatrix(1, kFoodCol), QString());
    EXPECT_EQ(doc().ui().FoodItemsGrid->Interview().SignedPass(), 1);
    EXPECT_EQ(cells().TextMatrix(0, 2), QStringLiteral("1"));
    // The restart is the newest entry in the undo list, so a person can take it back.
    EXPECT_EQ(doc().ui().FoodItemsGrid->UndoRedo().UndoCaption(), QStringLiteral("&Undo Restart Interview"));
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(MainWinToolbarTest, OutsideAnInterviewATickChangesNothing)
{
    FocusGrid();
    // The grid has the focus, where an interview's tick would enable Copy. Starting with every
    // button off shows that the tick leaves them alone when no interview runs.
    for (const QString& key : MainWin::InterviewToolbarKeys())
        window->InterviewButton(key)->setEnabled(false);
    window->ToolbarStatusTimer_Timer();
    for (const QString& key : MainWin::InterviewToolbarKeys())
        EXPECT_FALSE(window->InterviewButton(key)->isEnabled()) << key.toStdString();
}

TEST_F(MainWinToolbarTest, InAnInterviewEachEditingButtonFollowsTheDocumentWindowAtTheNextTick)
{
    FocusGrid();
    StartInterview();
    // Everything starts disabled, so any button found enabled afterwards was enabled by the tick.
    for (const QString& key : MainWin::InterviewToolbarKeys())
        window->InterviewButton(key)->setEnabled(false);
    // The timer's handler is called directly, so the test need not wait for an interval to pass.
    window->ToolbarStatusTimer_Timer();
    EXPECT_TRUE(InterviewEnabled("Copy"));
    EXPECT_TRUE(InterviewEnabled("Cut"));
    // These three are compared with the document's own answers, not with fixed values, so the test
    // holds whatever the grid's state allows at this point.
    EXPECT_EQ(InterviewEnabled("Insert"), doc().CanInsertRow());
    EXPECT_EQ(InterviewEnabled("Delete"), doc().CanDeleteRow());
    EXPECT_EQ(InterviewEnabled("Undo"), doc().CanUndo());
    // These six stay off after the tick, which shows that the timer leaves them to other code.
    for (const char* key : {"New", "Open", "Save", "Print", "Tools", "Restart"})
        EXPECT_FALSE(InterviewEnabled(key)) << key << " is not the timer's";

    // On the heading row a row can be inserted but none deleted.
    cells().Select(0, kFoodCol, 0, kFoodCol);
    window->ToolbarStatusTimer_Timer();
    EXPECT_TRUE(InterviewEnabled("Insert"));
    EXPECT_FALSE(InterviewEnabled("Delete"));
    EXPECT_TRUE(InterviewEnabled("Copy"));

    // Away from the grid nothing can be copied.
    doc().ui().NameBox->setFocus();
    // The focus has moved to the name box; a button changes at the next tick, so the handler has
    // to run again before Copy is checked.
    window->ToolbarStatusTimer_Timer();
    EXPECT_FALSE(InterviewEnabled("Copy"));
}

TEST_F(MainWinToolbarTest, TheTimerFollowsCopyWhileItRunsAndStopsAtItsTickAfterAFatalReport)
{
    FocusGrid();
    StartInterview();
    window->InterviewButton(QStringLiteral("Copy"))->setEnabled(false);
    // Here the real timer runs. qWaitFor keeps the event loop turning, without which no timeout
    // would be delivered.
    window->ToolbarStatusTimer()->start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return InterviewEnabled("Copy"); }));

    // The flag belongs to WER and not to this window, so it is cleared again below before other
    // tests run.
    WER::SetTerminating(true);
    window->ToolbarStatusTimer_Timer();
    EXPECT_FALSE(window->ToolbarStatusTimer()->isActive());
    WER::SetTerminating(false);
    // Clearing the flag must not bring the timer back: the stop at the tick is final.
    EXPECT_FALSE(window->ToolbarStatusTimer()->isActive()) << "off for good";
}

TEST_F(MainWinToolbarTest, OpeningTheToolsMenuCaptionsTheWordItem)
{
    QAction* word = Command("Word97PublishCmd");
    EXPECT_EQ(word->text(), QStringLiteral("Publish with Microsoft Word")) << "no placeholder shows before the menu opens";
    // Two openings, so that a caption built by adding to the previous one would be caught the
    // second time. The signal is emitted directly and no menu pops up.
    for (int open = 0; open < 2; ++open) {
        Q_EMIT Menu("mnuTools")->aboutToShow();
        EXPECT_EQ(word->text(), QStringLiteral("Publish with Microsoft Word")) << open;
    }
}

// A tool window that records the document windows it is given.
class RecordingPublisher : public Word97Publisher::ToolWindow {
public:
    explicit RecordingPublisher(int& bound) : m_bound(bound) {}
    void SetKVDoc(KalorvaneCC1*, bool, bool& ok) override
    {
        ++m_bound;
        ok = false;
    }
    void CreateTemplate(KalorvaneCC1*, bool& ok) override { ok = false; }
    void OpenTemplate(KalorvaneCC1*, bool& ok) override { ok = false; }
    bool Visible() const override { return false; }
    void SetVisible(bool) override {}
    void SetFocus() override {}

private:
    // A reference to the test's own counter, because the publisher itself is given away as a
    // unique_ptr and may be gone when the count is read.
    int& m_bound;
};

TEST_F(MainWinToolbarTest, PublishingANewDocumentWithWordAsksToSaveItFirst)
{
    int published = 0;
    // The factory captures the local counter by reference, so it must be cleared before this test
    // returns.
    Word97Publisher::SetFactory([&] { return std::make_unique<RecordingPublisher>(published); });
    OpenSaveAsDialog::Register();
    doc().ui().NameBox->setText(QStringLiteral("APPLE pie"));

    messages.Answer(GlobalX::MsgResult::No);
    Command("Word97PublishCmd")->trigger();
    // The message is wrapped with carriage returns, which are turned into spaces for the
    // comparison. The name typed as "APPLE pie" appears in it as "Apple pie".
    EXPECT_EQ(QString(messages.Last().mainInstruction).replace(QLatin1Char('\r'), QLatin1Char(' ')),
              QStringLiteral("You must save Apple pie before it can be published for the first time."));
    EXPECT_EQ(messages.Last().explanation, QStringLiteral("Save now?"));
    EXPECT_EQ(published, 0);

    // A save that does not happen publishes nothing.
    messages.Answer(GlobalX::MsgResult::Yes);
    // Arranged before the trigger, because the dialog has to be answered while the command is
    // still running.
    TestSupport::WhenShown<OpenSaveAsDialog>([](OpenSaveAsDialog& dialog) { dialog.CancelCmd()->click(); });
    Command("Word97PublishCmd")->trigger();
    EXPECT_TRUE(doc().isnew());
    EXPECT_EQ(published, 0);

    Open(kA);
    // The count is taken after the document is opened, so that the comparison below measures the
    // command alone.
    const int asked = messages.Count();
    Command("Word97PublishCmd")->trigger();
    EXPECT_EQ(messages.Count(), asked) << "a stored document is published at once";
    EXPECT_EQ(published, 1);
    // Drops the factory together with its reference to the counter above.
    Word97Publisher::SetFactory({});
}

}  // namespace
