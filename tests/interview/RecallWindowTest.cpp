// A recall interview in the document window, as the program starts it in
// its 24-hour-recall mode: a document made from the template "24 hour
// recall" is an interview from the moment it opens, and the interviewer
// runs it with the keys and the prompt bar's buttons to the end.

#include "RecallGridFixture.h"

#include "core/GlobalX.h"
#include "support/FoodDatabaseTemplates.h"
#include "core/Switches.h"
#include "docmodel/DocumentClass.h"
#include "documents/KalorvaneCC1.h"
#include "documents/OpenDocumentWindow.h"
#include "data/DatabaseTools.h"
#include "docmodel/StoredDocumentOpener.h"

namespace {


// The shipped template's recall.
constexpr int32_t kRecallTemplate = TestSupport::kRecallTemplateId;
// The IDs are written straight into the database, so they must not be taken by a document or
// folder of the template.
constexpr int32_t kSavedRecall = 11;
constexpr int32_t kFoodsFolder = 50;

// Runs the real document window on a seeded database. The factories are registered once for the
// suite; documents, foods and the recall mode are set for each test. The helpers that press, type
// or pick end with Prompted(), so the next step finds the bar already updated.
class RecallWindow : public DocModelTest::OpenDocumentWindow<>
{
protected:
    static void SetUpTestSuite()
    {
        PromptCtl::Register();
        StoredDocumentOpener::Register();
        FoodSelectionList::Register([](QWidget* parent) { return new RecallTest::RecallFoodList(parent); });
    }
    // The registrations are global and outlive the suite, so they are emptied here for the suites
    // that run after it.
    static void TearDownTestSuite()
    {
        InterviewPrompt::Register({});
        DatabaseTools::DocumentOpener::Set({});
        FoodSelectionList::Register({});
    }
    void SetUp() override
    {
        // The base has to come first: it provides the database and the window that the lines below
        // fill and show.
        DocModelTest::OpenDocumentWindow<>::SetUp();
        Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (?, 'Foods')"), {kFoodsFolder});
        // The saved recall carries a stored pass of -4096, a value that a newly made document does
        // not have, so a test can tell whether it was read.
        AddDocument(kSavedRecall, QStringLiteral("Recall of Ann"), kFoodsFolder, kRecallTemplate,
                    {{QStringLiteral("RecallPass"), -4096}});
        AddDocument(20, QStringLiteral("Toast"), kFoodsFolder, 1);
        AddDocument(21, QStringLiteral("Tea"), kFoodsFolder, 1);
        Execute(QStringLiteral("UPDATE Documents SET DocType=2 WHERE ID IN (?, ?)"), {kRecallTemplate, kSavedRecall});
        // The rows above were written after the database was opened, so it is queried again before
        // a test opens any of them.
        db->Requery();
        // The food list is static and shared with the other recall tests, so it is set for each
        // test. Its IDs must be those of the two documents added above.
        RecallTest::RecallFoodList::foods = {{QStringLiteral("Toast"), QStringLiteral("20")},
                                 {QStringLiteral("Tea"), QStringLiteral("21")}};
        window->show();
    }
    void TearDown() override
    {
        // The mode is a global switch; left on, it would turn recall documents of later tests into
        // interviews.
        SetIs24HourRecallMode(false);
        DocModelTest::OpenDocumentWindow<>::TearDown();
    }

    GridView* view() { return Grid().FoodItemsGrid(); }
    QLineEdit* box() { return Grid().FIGridEditCtrl(); }
    InterviewPrompt& bar() { return *Grid().Prompt(); }
    bool BarShown() { return !bar().isHidden(); }
    void Prompted()
    {
        QApplication::sendPostedEvents();
        // An inactive timer means no prompt update is pending, and then nothing is run.
        if (Grid().UpdatePromptTimer()->isActive())
            Grid().UpdatePromptTimer_Timer();
    }
    void Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(target, key, modifiers);
        QApplication::sendPostedEvents();
    }
    void Keys(QWidget* target, const QString& text)
    {
        for (QChar character : text)
            QTest::keyClick(target, character.toLatin1());
        QApplication::sendPostedEvents();
    }
    void Click(int32_t row, int32_t col)
    {
        RecallTest::ClickCell(view(), row, col);
        Prompted();
    }
    // Types into the cursor cell of the grid and presses Enter.
    void Enter(const QString& text)
    {
        view()->setFocus();
        // The first character goes to the grid, which opens the edit box, and the rest goes to the
        // box: for "toast" the grid gets "t" and the box "oast".
        Keys(view(), text.left(1));
        Keys(box(), text.mid(1));
        Key(box(), Qt::Key_Return);
        Prompted();
    }
    // Presses the bar's button of the caption, which must be showing.
    void Press(const QString& caption)
    {
        Prompted();
        // A failed ASSERT leaves only this helper, not the test that called it, so the message
        // names the caption to tell which press went wrong.
        ASSERT_TRUE(BarShown()) << caption.toStdString();
        int index = -1;
        for (int i : {0, 1})
            if (bar().ButtonVisible(i) && bar().Buttontext(i) == caption)
                index = i;
        ASSERT_NE(index, -1) << caption.toStdString() << " on " << bar().ButtonAction(0).toStdString() << " "
                             << bar().Buttontext(0).toStdString() << bar().ButtonVisible(0) << " at "
                             << Grid().Grid().Row() << "," << Grid().Grid().Col() << " pass "
                             << Grid().Interview().SignedPass();
        // The cast holds because the suite registers PromptCtl as the prompt widget.
        QTest::mouseClick(static_cast<PromptCtl&>(bar()).Button(index), Qt::LeftButton);
        QApplication::sendPostedEvents();
        Prompted();
    }
    // Picks the food the typed words find in the open Food cell.
    void Pick(const QString& words)
    {
        // The box must already be open from the step before; this helper does not open it. Down
        // then moves from the typed words into the list of matches, and Return takes the chosen
        // food.
        ASSERT_FALSE(box()->isHidden());
        box()->setText(words);
        Key(box(), Qt::Key_Down);
        Key(box(), Qt::Key_Return);
        Prompted();
    }
    void Amount(const QString& amount)
    {
        ASSERT_FALSE(box()->isHidden());
        box()->setText(amount);
        Key(box(), Qt::Key_Return);
        Prompted();
    }
};

TEST_F(RecallWindow, InRecallModeARecallDocumentOpensAsAnInterview)
{
    struct Case {
        const char* name;
        bool recallMode;
    };
    for (Case c : {Case{"24-hour-recall mode", true}, Case{"ordinary start", false}}) {
        SCOPED_TRACE(c.name);
        // Set before the document is made, as opening it is what decides whether it is an
        // interview.
        SetIs24HourRecallMode(c.recallMode);
        window->NewDoc(kRecallTemplate);
        EXPECT_EQ(window->IsInterviewMode(), c.recallMode);
        EXPECT_EQ(window->ui().InterviewFrame->isVisible(), c.recallMode);
        EXPECT_EQ(Grid().Interview().SignedPass(), 1);
        window->SetView(KalorvaneCC1::kFoodItemsPane);
        Click(1, 11);
        EXPECT_EQ(BarShown(), c.recallMode);

        window->OpenDoc(kSavedRecall);
        EXPECT_EQ(window->IsInterviewMode(), c.recallMode);
        // The stored pass counts only in recall mode. In an ordinary start the same document
        // begins at pass 1, like a new one.
        EXPECT_EQ(Grid().Interview().SignedPass(), c.recallMode ? -4096 : 1);
    }
}

TEST_F(RecallWindow, OtherDocumentsAreNoInterview)
{
    SetIs24HourRecallMode(true);
    // Document 1 is not a recall, so the mode alone does not make an interview.
    window->NewDoc(1);
    EXPECT_FALSE(window->IsInterviewMode());
}

TEST_F(RecallWindow, AShortInterviewFromTheQuickListToTheEnd)
{
    SetIs24HourRecallMode(true);
    window->NewDoc(kRecallTemplate);
    ASSERT_TRUE(window->IsInterviewMode());
    QTest::mouseClick(window->ui().StartInterviewCmd, Qt::LeftButton);
    ASSERT_EQ(window->View(), KalorvaneCC1::kFoodItemsPane);

    // The quick list and the forgotten foods.
    Click(1, 11);
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("RecallWindow-prompt-quick-list"));
    Enter(QStringLiteral("toast"));
    Enter(QStringLiteral("tea"));
    // Nine presses of No, for the passes 1, 2, 4 and so on up to 256. The first ends the quick
    // list, the others decline the forgotten foods, and the pass is then 512.
    for (int pass = 1; pass <= 256; pass *= 2)
        Press(QStringLiteral("No"));
    ASSERT_EQ(Grid().Interview().Pass(), 512);
    Press(QStringLiteral("Continue"));

    // The times, then the sort.
    ASSERT_EQ(Grid().Interview().Pass(), 1024);
    EXPECT_EQ(Grid().Grid().Row(), 1);
    EXPECT_EQ(Grid().Grid().Col(), 8);
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("RecallWindow-prompt-time"));
    Enter(QStringLiteral("7:00 am"));
    // The time typed for toast becomes a meal row above it, which pushes toast to row 2 and tea to
    // row 3, the next food without a time.
    EXPECT_EQ(Grid().Grid().Row(), 3);
    Enter(QStringLiteral("6:00 am"));
    Press(QStringLiteral("Sort"));
    // Before the sort the rows are 7:00 am, toast, 6:00 am, tea. Sorting moves the 6:00 am meal to
    // the top together with its food, so tea is now on row 2.
    EXPECT_EQ(Grid().Items().QuickCode(2), QStringLiteral("tea"));
    Press(QStringLiteral("Continue"));
    ASSERT_EQ(Grid().Interview().Pass(), 2048);
    Press(QStringLiteral("Continue"));
    ASSERT_EQ(Grid().Interview().Pass(), 4096);

    // The first meal: the question before it, the food, its probe, its amount, its review.
    Press(QStringLiteral("No"));
    Pick(QStringLiteral("tea"));
    EXPECT_EQ(Grid().Items().Food(2), QStringLiteral("Tea"));
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("RecallWindow-prompt-probe"));
    // Answers the probe about the food; only then does the Quantity cell open for Amount().
    Press(QStringLiteral("No"));
    Amount(QStringLiteral("1 g"));
    Press(QStringLiteral("No Changes"));

    // The last meal, then what came after it.
    Press(QStringLiteral("No"));
    Pick(QStringLiteral("toast"));
    Press(QStringLiteral("No"));
    Amount(QStringLiteral("2 g"));
    Press(QStringLiteral("No Changes"));
    // One more question follows the last meal, and declining it is what ends pass 4096.
    Press(QStringLiteral("No"));

    // The final question and the end.
    ASSERT_EQ(Grid().Interview().Pass(), 8192);
    Press(QStringLiteral("No"));
    ASSERT_EQ(Grid().Interview().Pass(), 16384);
    const QStringList rows = Grid().Items().FoodsValue();
    // The answer is queued before the press, because the message comes up while Press() is still
    // running.
    messages.Answer(GlobalX::MsgResult::No);
    Press(QStringLiteral("Save"));
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Save this interview and start next?"));
    // Answering No must leave the interview as it was, with the same rows and still in its last
    // pass.
    EXPECT_EQ(Grid().Items().FoodsValue(), rows);
    EXPECT_EQ(Grid().Interview().Pass(), 16384);
}

TEST_F(RecallWindow, TheGridsEditMenuNeverShowsOnABar)
{
    // The window's menu bar is turned on, yet the grid's own flag must stay false.
    window->SetShowMenuBar(true);
    EXPECT_FALSE(Grid().ShowMenuBar());
}

}  // namespace
