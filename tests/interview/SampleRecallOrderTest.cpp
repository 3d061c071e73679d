// The recall's questions in their order, on a copy of the sample database,
// as an interviewer at the keyboard meets them: every answer typed and left
// by Tab goes on to the next question as Enter does, with no mouse; a click
// elsewhere pauses the interview, and Resume goes on where the interview's
// order stands, never from the row the click left the cursor on; the Food
// and Quantity cells show their whole text as in normal mode.

#include "SampleRecallFixture.h"

#include "grid/editing/MeasuresListBox.h"
#include "platform/GridView.h"
#include "support/PaintedTexts.h"
#include "support/PlaceholderWalk.h"
#include "support/SqliteCli.h"

#include <QPushButton>

#include <cstring>

namespace SampleRecallOrder {

using SampleInterview::kBread;
using SampleInterview::kEnergyKJ;
using SampleInterview::kTea;
using SampleRecallByKeyboard = SampleInterview::SampleRecallByKeyboard;

const QString kMilk = QStringLiteral("Milk,whole,3.25% milkfat,with added vitamin d");
const QString kApple = QStringLiteral("Apples,raw,with skin");
const QString kCheese = QStringLiteral("Cheese,cheddar");

// One turn of the interviewer: what is typed where the keys go (nothing,
// an answer, or a food's words typed over the quick-list words the Food
// cell opens on, to pick with Down) and the key that ends it; then the
// question the bar asks and the cell the cursor is on.
struct Turn {
    const char* typed;
    bool pick;
    Qt::Key key;
    const char* asked;
    const char* cursor;
};

// The recall from its quick list (toast and tea at 7:30 am; milk, apple and
// cheese at 3 pm) to the toast's open Quantity cell.
const Turn kToTheToastsAmount[] = {
    {"toast", false, Qt::Key_Tab, "Did you have anything else?", "2,11"},
    {"tea", false, Qt::Key_Tab, "Did you have anything else?", "3,11"},
    {"milk", false, Qt::Key_Tab, "Did you have anything else?", "4,11"},
    {"apple", false, Qt::Key_Tab, "Did you have anything else?", "5,11"},
    {"cheese", false, Qt::Key_Tab, "Did you have anything else?", "6,11"},
    {"", false, Qt::Key_Return, "In addition to the foods you have already told me about did you have any tea,",
     "6,11"},
    {"", false, Qt::Key_Return, "In addition to the foods you have already told me about did you have any beer,",
     "6,11"},
    {"", false, Qt::Key_Return, "In addition to the foods you have already told me about did you have any biscuits,",
     "6,11"},
    {"", false, Qt::Key_Return, "In addition to the foods you have already told me about did you have any potato",
     "6,11"},
    {"", false, Qt::Key_Return, "In addition to the foods you have already told me about did you have any fruits,",
     "6,11"},
    {"", false, Qt::Key_Return, "In addition to the foods you have already told me about did you have any bread",
     "6,11"},
    {"", false, Qt::Key_Return, "In addition to the foods you have already told me about did you have any vitamin,",
     "6,11"},
    {"", false, Qt::Key_Return, "In addition to the foods you have already told me about did you have anything",
     "6,11"},
    {"", false, Qt::Key_Return, "I am now going to ask about the time you ate each food.", "6,11"},
    {"", false, Qt::Key_Return, "What time did you start to consume the toast?", "1,8"},
    {"7:30 am", false, Qt::Key_Tab, "What time did you start to consume the tea?", "3,8"},
    {"", false, Qt::Key_Return, "What time did you start to consume the milk?", "4,8"},
    {"3 pm", false, Qt::Key_Tab, "What time did you start to consume the apple?", "7,8"},
    {"", false, Qt::Key_Return, "What time did you start to consume the cheese?", "8,8"},
    {"", false, Qt::Key_Return, "Now review the information you have collected so far.", "9,8"},
    {"", false, Qt::Key_Return, "I will now be asking you more detailed questions", "9,8"},
    {"", false, Qt::Key_Return,
     "Did you have anything to eat or drink between midnight and the toast and tea at 7:30 am?", "1,8"},
    // The toast: its food, the probe of the bread, its amount.
    {"", false, Qt::Key_Return, "", "2,12"},
    {"bread", true, Qt::Key_Tab, "Did you add anything to the toast?", "3,11"},
    {"", false, Qt::Key_Return, "", "2,13"},
};
// From the toast's amount to the closing prompt.
const Turn kFromTheToastsAmount[] = {
    {"2 slices", false, Qt::Key_Tab, "", "3,12"},
    {"tea", true, Qt::Key_Tab, "Did you add anything to the tea?", "4,11"},
    {"", false, Qt::Key_Return, "", "3,13"},
    {"1 cup (8 fl oz)", true, Qt::Key_Tab, "At 7:30 am you had toast (2 slice) and tea (1 cup (8 fl oz)).", "1,8"},
    {"", false, Qt::Key_Return,
     "Did you have anything to eat or drink between 7:30 am and the milk, apple and cheese at 3 pm?", "5,8"},
    {"", false, Qt::Key_Return, "", "6,12"},
    {"milk", true, Qt::Key_Tab, "Did you add anything to the milk?", "7,11"},
    {"", false, Qt::Key_Return, "", "6,13"},
    {"1 cup", false, Qt::Key_Tab, "", "7,12"},
    {"apple", true, Qt::Key_Tab, "Did you add anything to the apple?", "8,11"},
    {"", false, Qt::Key_Return, "", "7,13"},
    {"1 medium", true, Qt::Key_Tab, "", "8,12"},
    {"cheddar", true, Qt::Key_Tab, "Did you add anything to the cheese?", "9,11"},
    {"", false, Qt::Key_Return, "", "8,13"},
    {"1 cup, shredded", true, Qt::Key_Tab, "At 3 pm you had milk (1 cup), apple (1 medium (3\" dia)) and cheese (1 cup, shredded).", "5,8"},
    {"", false, Qt::Key_Return,
     "Did you have anything to eat or drink after the milk, apple and cheese at 3 pm and before midnight", "5,8"},
    {"", false, Qt::Key_Return, "Do you remember anything else you ate or drank yesterday", "10,11"},
    {"", false, Qt::Key_Return, "Thank-you.", "10,11"},
};

class SampleRecallInOrder : public SampleRecallByKeyboard
{
protected:
    void SetUp() override
    {
        SampleRecallByKeyboard::SetUp();
        if (HasFatalFailure())
            return;
        for (const QString& food : {kMilk, kApple, kCheese})
            RecallTest::RecallFoodList::foods.append({food, QString::number(DocumentId(food, QStringLiteral("Foods")))});
    }

    void Take(const Turn& turn)
    {
        SCOPED_TRACE(std::string("typed \"") + turn.typed + "\", then " + (turn.key == Qt::Key_Tab ? "Tab" : "Enter"));
        if (turn.pick)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        if (*turn.typed)
            ASSERT_NO_FATAL_FAILURE(Typed(QString::fromUtf8(turn.typed)));
        if (turn.pick) {
            // The interviewer looks at the list before Down: it has followed the words typed.
            Grid().FIMeasuresLB()->RebuildIfPending();
            ASSERT_NO_FATAL_FAILURE(TypedKey(Qt::Key_Down));
        }
        ASSERT_NO_FATAL_FAILURE(TypedKey(turn.key));
        const RecallTest::Screen shown = Shown();
        EXPECT_EQ(shown.prompt.left(static_cast<qsizetype>(std::strlen(turn.asked))), QString::fromUtf8(turn.asked))
            << shown.prompt.toStdString();
        EXPECT_EQ(shown.cursor, QString::fromLatin1(turn.cursor));
        // The bar never asks to be resumed: Tab ended every answer as Enter does.
        EXPECT_FALSE(shown.prompt.startsWith(QStringLiteral("To resume"))) << shown.prompt.toStdString();
        // Every question and every text of the window is filled in.
        const QStringList placeholders = TestSupport::PlaceholdersShown(form.get());
        EXPECT_TRUE(placeholders.isEmpty()) << placeholders.join(QLatin1Char('\n')).toStdString();
    }
    // Start Interview on the General pane pressed with the space bar.
    void StartInterviewByKey()
    {
        QPushButton* start = RecallWindow().ui().StartInterviewCmd;
        start->setFocus();
        QTest::keyClick(start, Qt::Key_Space);
        QApplication::sendPostedEvents();
        Prompted();
    }
    // The texts the grid paints in the cell (a data row).
    QStringList Painted(int32_t row, int32_t col)
    {
        GridView* grid = view();
        const QRect cell = grid->visualRect(grid->model()->index(row - 1, col - 1));
        return TestSupport::PaintedTexts(grid->viewport()).Inside(cell);
    }
    double Grams(const QString& food, const QString& measure) const
    {
        return Cli(QStringLiteral("SELECT EPWeight FROM DocMeasures WHERE Id=%1 AND Measure='%2';")
                       .arg(db->docid(food, db->FolderIdFromName(QStringLiteral("Foods"))))
                       .arg(measure))
            .trimmed()
            .toDouble();
    }
};

// A whole recall by keys alone: every typed answer ended by Tab, every
// button pressed by Enter. The bar asks each question in the interview's
// order: the quick list, the forgotten foods, the times, then meal by meal
// the question before the meal, each food's food, probe and amount, the
// meal's review, and after the last meal the later eating and the final
// question. The day's energy, outside the interview, is the sum of the
// foods weighed by hand from the stored values.
TEST_F(SampleRecallInOrder, ARecallByKeysAloneWithTabAfterEveryAnswerAsksEveryQuestionInOrder)
{
    OpenDocument(SampleInterview::kRecallName);
    ASSERT_TRUE(window->IsInterviewMode());
    StartInterviewByKey();
    ASSERT_EQ(Shown().cursor, QStringLiteral("1,11"));
    for (const Turn& turn : kToTheToastsAmount)
        ASSERT_NO_FATAL_FAILURE(Take(turn));
    for (const Turn& turn : kFromTheToastsAmount)
        ASSERT_NO_FATAL_FAILURE(Take(turn));
    TestSupport::SaveScreenshot(window, QStringLiteral("recall-by-keys-thank-you"));
    ASSERT_TRUE(Save());

    const int32_t recall = DocumentId(SampleInterview::kRecallName, SampleInterview::kDocumentsFolder);
    EXPECT_EQ(Cli(QStringLiteral("SELECT Reserved5 || '|' || lower(Qty) FROM DocFoods WHERE Id=%1 AND Qty<>'' "
                                 "ORDER BY SeqNo;")
                      .arg(recall)),
              QStringLiteral("toast|2 slice\ntea|1 cup (8 fl oz)\nmilk|1 cup\napple|1 medium (3\" dia)\n"
                             "cheese|1 cup, shredded"));
    struct Eaten {
        QString food;
        double grams;
    };
    const Eaten eaten[] = {{kBread, 2 * Grams(kBread, QStringLiteral("slice"))},
                           {kTea, Grams(kTea, QStringLiteral("cup (8 fl oz)"))},
                           {kMilk, Grams(kMilk, QStringLiteral("@cup"))},
                           {kApple, Grams(kApple, QStringLiteral("medium (3\" dia)"))},
                           {kCheese, Grams(kCheese, QStringLiteral("cup, shredded"))}};
    double energy = 0;
    for (const Eaten& e : eaten) {
        ASSERT_GT(e.grams, 0) << e.food.toStdString();
        energy += e.grams * Per100g(e.food, kEnergyKJ) / 100;
    }
    EXPECT_EQ(SavedRecallsAnalysis(QStringLiteral("Energy")), QString::number(energy, 'f', 3) + QStringLiteral("    kJ"));
}

// The toast's amount typed and left by a click on an empty cell below the
// last meal: stored as Enter stores it, and the interview pauses there. Its
// Resume, by a click on the button or by the keys the bar names, asks the
// question the order gives next, the tea's food in the first meal, not the
// question before the meal at 3 pm that the clicked row lies under; that
// question is asked in its place, after the first meal's review.
TEST_F(SampleRecallInOrder, ResumeAfterAClickBelowTheLastMealAsksTheQuestionTheOrderGives)
{
    enum class Resume { Click, Enter, F11 };
    for (const Resume resume : {Resume::Click, Resume::Enter, Resume::F11}) {
        SCOPED_TRACE(resume == Resume::Click ? "Resume clicked" : resume == Resume::Enter ? "Enter" : "F11");
        OpenWindow();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        OpenDocument(SampleInterview::kRecallName);
        StartInterviewByKey();
        for (const Turn& turn : kToTheToastsAmount)
            ASSERT_NO_FATAL_FAILURE(Take(turn));
        ASSERT_NO_FATAL_FAILURE(Typed(QStringLiteral("2 slices")));
        const int32_t below = Grid().Items().UsedRowCount() + 1;
        Click(below, FoodItemsModel::kDescriptionCol);
        QApplication::processEvents();
        EXPECT_EQ(Grid().Items().Quantity(2).toLower(), QStringLiteral("2 slice"));
        const RecallTest::Screen paused = Shown();
        EXPECT_EQ(paused.cursor, QStringLiteral("%1,11").arg(below));
        EXPECT_EQ(paused.buttons, QStringLiteral("Resume"));
        EXPECT_TRUE(paused.prompt.endsWith(QStringLiteral("Press Enter or F11 to resume."))) << paused.prompt.toStdString();
        TestSupport::SaveScreenshot(window, QStringLiteral("recall-paused-below-the-meals"));

        if (resume == Resume::Click)
            ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Resume")));
        else
            ASSERT_NO_FATAL_FAILURE(TypedKey(resume == Resume::Enter ? Qt::Key_Return : Qt::Key_F11));
        EXPECT_EQ(Shown().cursor, QStringLiteral("3,12")) << "the tea's food";
        ASSERT_FALSE(box()->isHidden());
        // The interview goes on in its order from there.
        for (const Turn& turn : {Turn{"tea", true, Qt::Key_Tab, "Did you add anything to the tea?", "4,11"},
                                 Turn{"", false, Qt::Key_Return, "", "3,13"},
                                 Turn{"1 cup (8 fl oz)", true, Qt::Key_Tab, "At 7:30 am you had", "1,8"},
                                 Turn{"", false, Qt::Key_Return,
                                      "Did you have anything to eat or drink between 7:30 am and the milk, apple and "
                                      "cheese at 3 pm?",
                                      "5,8"}})
            ASSERT_NO_FATAL_FAILURE(Take(turn));
    }
}

// The recall's Food and Quantity cells at the window's own size in the
// detail pass: each shows its whole text, the columns widened to their
// texts out of the Note column's room as in normal mode, where the same
// rows, saved and opened again outside the interview, show whole once the
// window leaves room beside the nutrient column.
TEST_F(SampleRecallInOrder, TheFoodAndQuantityCellsShowWholeInTheInterviewAsInNormalMode)
{
    OpenDocument(SampleInterview::kRecallName);
    StartInterviewByKey();
    for (const Turn& turn : kToTheToastsAmount)
        ASSERT_NO_FATAL_FAILURE(Take(turn));
    for (const Turn& turn : kFromTheToastsAmount)
        ASSERT_NO_FATAL_FAILURE(Take(turn));
    struct Row {
        int32_t row;
        QString food;
        QString quantity;
    };
    const Row rows[] = {{2, kBread, QStringLiteral("2 slice")},
                        {3, kTea, QStringLiteral("1 CUP (8 FL OZ)")},
                        {7, kApple, QStringLiteral("1 MEDIUM (3\" DIA)")},
                        {8, kCheese, QStringLiteral("1 CUP, SHREDDED")}};
    const auto expectWhole = [this, &rows](const char* mode) {
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(mode) + ": row " + std::to_string(r.row));
            ASSERT_EQ(Grid().Items().Food(r.row), r.food);
            EXPECT_EQ(Painted(r.row, FoodItemsModel::kFoodCol), QStringList{r.food});
            EXPECT_EQ(Painted(r.row, FoodItemsModel::kQuantityCol).join(QLatin1Char('|')).toUpper(), r.quantity.toUpper());
        }
    };
    expectWhole("in the interview");
    TestSupport::SaveScreenshot(window, QStringLiteral("recall-cells-in-the-interview"));
    ASSERT_TRUE(Save());

    SetIs24HourRecallMode(false);
    OpenWindow();
    form->resize(1400, 700);
    window->Move(0, 0, 21000, 10000);
    OpenDocument(SampleInterview::kRecallName);
    window->SetView(KalorvaneCC1::kFoodItemsPane);
    QApplication::processEvents();
    expectWhole("in normal mode");
}

}  // namespace SampleRecallOrder

namespace SampleRecallOrder {

// The toast's amount answered "half a cup": no number, so the box stays
// open asking how many, its caret at the end as in any box. Home, End,
// Delete and Backspace edit it where the caret stands, and the amount
// retyped in front is stored as typed; the interview goes on to the tea.
TEST_F(SampleRecallInOrder, ARefusedAmountIsEditedByTheUsualKeysAndStoredAsRetyped)
{
    OpenWindow();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    OpenDocument(SampleInterview::kRecallName);
    StartInterviewByKey();
    for (const Turn& turn : kToTheToastsAmount)
        ASSERT_NO_FATAL_FAILURE(Take(turn));
    ASSERT_NO_FATAL_FAILURE(Typed(QStringLiteral("half a cup")));
    ASSERT_NO_FATAL_FAILURE(TypedKey(Qt::Key_Return));
    ASSERT_FALSE(box()->isHidden()) << "no amount: the box stays open";
    ASSERT_EQ(QApplication::focusWidget(), box());
    EXPECT_EQ(Shown().cursor, QStringLiteral("2,13"));
    EXPECT_EQ(box()->text(), QStringLiteral("half a cup ")) << "the listed measure and a blank";
    EXPECT_EQ(box()->cursorPosition(), box()->text().size()) << "the caret at the end";
    struct Step {
        Qt::Key key;
        const char* typed;  // then typed where the caret stands
        const char* text;
        int caret;
    };
    for (const Step& s : {Step{Qt::Key_End, "", "half a cup ", 11}, Step{Qt::Key_Home, "", "half a cup ", 0},
                          Step{Qt::Key_Delete, "", "alf a cup ", 0}, Step{Qt::Key_End, "", "alf a cup ", 10},
                          Step{Qt::Key_Backspace, "", "alf a cup", 9}, Step{Qt::Key_Backspace, "", "alf a cu", 8},
                          Step{Qt::Key_End, "p", "alf a cup", 9}, Step{Qt::Key_Home, "1 h", "1 half a cup", 3}}) {
        SCOPED_TRACE(QKeySequence(s.key).toString().toStdString() + " " + s.typed);
        ASSERT_NO_FATAL_FAILURE(TypedKey(s.key));
        if (*s.typed)
            ASSERT_NO_FATAL_FAILURE(Typed(QString::fromLatin1(s.typed)));
        ASSERT_EQ(QApplication::focusWidget(), box());
        EXPECT_EQ(box()->text(), QString::fromLatin1(s.text));
        EXPECT_EQ(box()->cursorPosition(), s.caret);
    }
    TestSupport::SaveScreenshot(window, QStringLiteral("recall-refused-amount-edited"));
    ASSERT_NO_FATAL_FAILURE(TypedKey(Qt::Key_Return));
    EXPECT_EQ(Grid().Items().Quantity(2), QStringLiteral("1 half a cup")) << "stored as typed";
    EXPECT_EQ(Shown().cursor, QStringLiteral("3,12")) << "on to the tea";
}

}  // namespace SampleRecallOrder

namespace SampleRecallOrder {

// At "Did you add anything to the milk?" a letter typed and taken back by
// Backspace leaves the answer row empty: Enter then answers as on the empty
// row, no "+" row is made and none is probed as a food; the interview goes
// on to the milk's amount as with nothing typed.
TEST_F(SampleRecallInOrder, AnAnswerRowLeftEmptyByBackspaceIsNoRow)
{
    OpenWindow();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    OpenDocument(SampleInterview::kRecallName);
    StartInterviewByKey();
    for (const Turn& turn : kToTheToastsAmount)
        ASSERT_NO_FATAL_FAILURE(Take(turn));
    for (const Turn& turn : kFromTheToastsAmount) {
        ASSERT_NO_FATAL_FAILURE(Take(turn));
        if (std::strcmp(turn.asked, "Did you add anything to the milk?") == 0)
            break;
    }
    ASSERT_EQ(Shown().cursor, QStringLiteral("7,11"));
    const int32_t used = Grid().Items().UsedRowCount();
    ASSERT_NO_FATAL_FAILURE(Typed(QStringLiteral("n")));
    ASSERT_EQ(box()->text(), QStringLiteral("n"));
    ASSERT_NO_FATAL_FAILURE(TypedKey(Qt::Key_Backspace));
    ASSERT_EQ(box()->text(), QString());
    ASSERT_NO_FATAL_FAILURE(TypedKey(Qt::Key_Return));
    QApplication::sendPostedEvents();
    const RecallTest::Screen shown = Shown();
    EXPECT_EQ(shown.cursor, QStringLiteral("6,13")) << "on to the milk's amount";
    EXPECT_FALSE(shown.prompt.startsWith(QStringLiteral("Did you add anything else?"))) << shown.prompt.toStdString();
    EXPECT_FALSE(shown.prompt.contains(QStringLiteral("Not found"))) << shown.prompt.toStdString();
    EXPECT_LT(Grid().Items().UsedRowCount(), used) << "the empty answer row goes, as with nothing typed";
    for (int32_t row = 1; row <= Grid().Items().UsedRowCount(); ++row)
        EXPECT_NE(Grid().Grid().TextMatrix(row, FoodItemsModel::kDescriptionCol).trimmed(), QStringLiteral("+"))
            << "row " << row;
    // The interview goes on from there as the walk with nothing typed does.
    for (const Turn& turn : {Turn{"1 cup", false, Qt::Key_Tab, "", "7,12"},
                             Turn{"apple", true, Qt::Key_Tab, "Did you add anything to the apple?", "8,11"}})
        ASSERT_NO_FATAL_FAILURE(Take(turn));
}

}  // namespace SampleRecallOrder
