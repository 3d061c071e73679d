// The Quantity cell's measure list and box in a window of the test's own:
// the list opened as the decider's opening says, keys typed into the box with
// QTest, and what the list shows, highlights and offers after them.

#include "grid/editing/QuantityCellEditor.h"

#include "grid/editing/MeasuresListBox.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A picker whose food's measures are given by the test instead of a database.
class BreadMeasures : public MeasuresListBox
{
public:
    using MeasuresListBox::MeasuresListBox;
    // MeasureNames reads this when called, so a test that wants other measures sets them before
    // the open that should list them.
    QStringList measures = {QStringLiteral("slice"), QStringLiteral("slice, thin"), QStringLiteral("cup, crumbs")};

protected:
    // An empty name goes ahead of the food's measures. Under the filter "sl" that row is not
    // listed, which is why the tests can take row 0 for "slice".
    bool MeasureNames(QStringList& names) override
    {
        names = QStringList{QString()} + measures;
        return true;
    }
};

// The window owns the box and the list as their Qt parent, so both are kept here as plain
// pointers. The editor works on references to them and has to be made after them and destroyed
// before them.
class QuantityCellEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        box = new QLineEdit(window.get());
        list = new BreadMeasures(window.get());
        layout->addWidget(box);
        layout->addWidget(list);
        // Made before the connection below, because its handler calls the editor without a null
        // check on every text change.
        editor = std::make_unique<QuantityCellEditor>(*list, *box);
        // The window's wiring: the list follows the box.
        QObject::connect(box, &QLineEdit::textChanged, [this] { editor->FollowBox(); });
        window->show();
        // A fatal failure here keeps the test body from running, so no test types into a window
        // that never appeared. TearDown still runs.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        // The editor goes before the window, whose destruction deletes the list and box it refers
        // to. Between the two resets the box's text must not change, since the handler would call
        // through a null editor.
        editor.reset();
        window.reset();
        TestSupport::ResetRuntime();
    }
    // Opens the edit on text as the window does: the list prepared, the box
    // given the text, then the list's measure and the caret.
    void Open(const QString& text, const QString& measure)
    {
        // The opening is a member and just these five fields are overwritten, so a flag such as
        // interview that a test set beforehand stays in force.
        opening.measure = measure;
        opening.foodKey = QStringLiteral("42");
        opening.question = QStringLiteral("For the bread how much did you have?");
        opening.shortQuestion = QStringLiteral("How much did you have?");
        // True for exactly one character that is not a blank: "3" puts the caret after it, while
        // "2 cups" and an empty text give false.
        opening.caretAfterFirst = text.size() == 1 && text != QStringLiteral(" ");
        // Comes before the text is set, because setText runs FollowBox at once and the list must
        // by then belong to this opening.
        editor->Prepare(opening);
        // Setting the text the box already holds emits no textChanged. A second open on the same
        // text therefore rests on Prepare and Opened alone.
        box->setText(text);
        box->setFocus();
        // Comes last because setText clears the selection and moves the caret, which would undo
        // what the opening asks for.
        editor->Opened(opening, text);
    }
    QStringList Rows() const
    {
        QStringList rows;
        for (int i = 0; i < list->ListCount(); ++i)
            rows.append(list->Measures()->item(i)->text());
        return rows;
    }

    std::unique_ptr<QWidget> window;
    QLineEdit* box = nullptr;
    BreadMeasures* list = nullptr;
    std::unique_ptr<QuantityCellEditor> editor;
    QuantityCellDecider::Opening opening;
};

TEST_F(QuantityCellEditorTest, TheListOpensForTheRowsFoodOnTheCellsMeasureWithTheQuestion)
{
    Open(QStringLiteral("3"), QStringLiteral("slice"));
    EXPECT_EQ(list->foodid(), QStringLiteral("42"));
    // The box holds just "3", so this filter comes from the opening's measure and not from the
    // text.
    EXPECT_EQ(list->Filter(), QStringLiteral("slice"));
    EXPECT_EQ(list->HowMuchPrompt(), opening.question);
    EXPECT_EQ(list->HowManyPrompt(), opening.shortQuestion);
    EXPECT_TRUE(list->IsIncludeCommonMeasures());
    EXPECT_FALSE(list->IsButtonStyle());
    EXPECT_EQ(box->cursorPosition(), 1) << "the caret after the one digit typed";
    EXPECT_FALSE(box->hasSelectedText());
    EXPECT_EQ(editor->Chosen(), QStringLiteral("slice")) << "the measure the cell named is highlighted";

    // Six characters leave caretAfterFirst false, so the second opening selects the whole text
    // instead of placing the caret.
    Open(QStringLiteral("2 cups"), QStringLiteral("cups"));
    EXPECT_EQ(box->selectedText(), QStringLiteral("2 cups")) << "a cell's own text opens all selected";
}

TEST_F(QuantityCellEditorTest, OutsideAnInterviewTheListOffersTheCommonUnitsAndABareAmountsMeasure)
{
    // Set before Open, which leaves the flag as it finds it.
    opening.interview = false;
    Open(QStringLiteral("3"), QString());
    EXPECT_FALSE(list->ExtraMeasures().isEmpty());
    EXPECT_TRUE(list->ExtraMeasures().contains(QStringLiteral("g")));
    EXPECT_FALSE(list->BareMeasure().isEmpty());

    opening.interview = true;
    // The same list is opened again, so units or a bare measure left over from the first opening
    // would fail the checks below.
    Open(QStringLiteral("3"), QString());
    EXPECT_TRUE(list->ExtraMeasures().isEmpty()) << "an interview offers the food's measures alone";
    EXPECT_TRUE(list->BareMeasure().isEmpty());
}

TEST_F(QuantityCellEditorTest, TypingAUnitFiltersTheListAndTheArrowsMoveInIt)
{
    Open(QString(), QString());
    // Four keys mean four text changes, each passed on to FollowBox.
    QTest::keyClicks(box, QStringLiteral("2 sl"));
    // Does a rebuild that typing left waiting now, so that the filter and rows below are read
    // after it.
    list->RebuildIfPending();
    EXPECT_EQ(list->Filter(), QStringLiteral("sl"));
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("slice"), QStringLiteral("slice, thin")}));

    // Starts from a known row: down goes from 0 to 1, a second down stays on 1 and still returns
    // true, and up returns to 0.
    list->SetListIndex(0);
    EXPECT_TRUE(editor->Arrow(true));
    EXPECT_EQ(editor->Chosen(), QStringLiteral("slice, thin"));
    EXPECT_TRUE(editor->Arrow(true));
    EXPECT_EQ(editor->Chosen(), QStringLiteral("slice, thin")) << "never past the last row";
    EXPECT_TRUE(editor->Arrow(false));
    EXPECT_EQ(editor->Chosen(), QStringLiteral("slice"));
}

TEST_F(QuantityCellEditorTest, AListOfButtonsKeepsTheArrowsUntilAMeasureIsChosenOrAFormulaTyped)
{
    Open(QString(), QString());
    // Set after Open, since an opening leaves the button style off, as the first test checks.
    list->SetIsButtonStyle(true);
    box->setText(QStringLiteral("2"));
    // Clears any row the text change may have highlighted, so that no measure is chosen when the
    // arrow comes.
    list->SetListIndex(-1);
    EXPECT_TRUE(editor->Arrow(true)) << "no measure chosen: the key waits";
    box->setText(QStringLiteral("=2*3"));
    EXPECT_FALSE(editor->Arrow(true)) << "a formula needs no measure";
    EXPECT_TRUE(list->IsButtonStyle());
    // The text changes above left the button style on; it takes this call to end it.
    editor->Typed();
    EXPECT_FALSE(list->IsButtonStyle()) << "a character typed makes the buttons a list";
}

TEST_F(QuantityCellEditorTest, AnAnswerLeftOpenSaysWhatIsStillToChoose)
{
    Open(QString(), QString());
    box->setText(QStringLiteral("2"));
    EXPECT_EQ(editor->LeftAnswerReason(), QStringLiteral("Choose the measure in the list with the arrow keys."));
    // The amount is split off and only the rest is quoted in the reason: "2 handfuls" gives
    // "handfuls".
    box->setText(QStringLiteral("2 handfuls"));
    EXPECT_EQ(editor->LeftAnswerReason(),
              QStringLiteral("\"handfuls\" names no single measure of this food: choose one in the list with the arrow keys."));
    EXPECT_TRUE(QuantityCellEditor::IsWholeMeasure(QStringLiteral("slice")));
    // An empty measure counts as whole; what makes one partial is the ellipsis at its end, as one
    // character or as three dots.
    EXPECT_TRUE(QuantityCellEditor::IsWholeMeasure(QString()));
    EXPECT_FALSE(QuantityCellEditor::IsWholeMeasure(QStringLiteral("slice, th\u2026")));
    EXPECT_FALSE(QuantityCellEditor::IsWholeMeasure(QStringLiteral("slice, th...")));
}

TEST_F(QuantityCellEditorTest, AClosedListOffersNoMeasure)
{
    Open(QStringLiteral("3"), QStringLiteral("slice"));
    // The same opening highlights "slice" in the first test, so the empty answer below comes from
    // hiding the list.
    list->hide();
    EXPECT_TRUE(editor->Chosen().isEmpty());
}

TEST_F(QuantityCellEditorTest, AListedMeasureThatOnlyBeginsOneCompletesTheBoxForTheRest)
{
    // Replaced before the first Open so that the list is filled from these.
    list->measures = {QStringLiteral("slice"), QStringLiteral("cup\u2026"), QStringLiteral("bowl...")};
    const struct {
        const char* what;
        const char* typed;
        // The expected return value: false means the listed measure was whole and the text was
        // left as typed.
        bool completes;
        const char* box;
    } cases[] = {
        {"an ellipsis keeps the amount and ends in a blank", "2 cu", true, "2 cup "},
        {"three dots are an ellipsis too", "1 bo", true, "1 bowl "},
        {"no amount typed leaves none", "cu", true, "cup "},
        {"a whole measure leaves the box", "2 sl", false, "2 sl"},
    };
    for (const auto& c : cases) {
        // Opens on an empty text for each case, so the last case's text and highlight do not carry
        // over.
        Open(QString(), QString());
        box->setText(QString::fromUtf8(c.typed));
        list->RebuildIfPending();
        list->SetListIndex(0);
        EXPECT_EQ(editor->CompleteListedMeasure(), c.completes) << c.what;
        EXPECT_EQ(box->text(), QString::fromUtf8(c.box)) << c.what;
        if (c.completes) {
            EXPECT_FALSE(box->hasSelectedText()) << c.what;
            EXPECT_EQ(box->cursorPosition(), box->text().size()) << c.what << ": the caret after the text";
        }
    }
}

// The caret stands at the end, as in any box the interviewer types in;
// Home takes it to the front for the amount.
TEST_F(QuantityCellEditorTest, AnInterviewsCompletedQuantityPutsTheCaretAtTheEndAndAsksTheListsPrompt)
{
    Open(QStringLiteral("2 sl"), QString());
    // Selects everything first, so the check for no selection shows that the completion cleared
    // it.
    box->selectAll();
    editor->ShowInterviewCompletion(QStringLiteral("2 slice"), QStringLiteral("How thick were the slices?"));
    EXPECT_EQ(box->text(), QStringLiteral("2 slice"));
    EXPECT_FALSE(box->hasSelectedText());
    // Seven is the length of "2 slice", so the caret is behind the last letter.
    EXPECT_EQ(box->cursorPosition(), 7);
    EXPECT_EQ(list->Prompt(), QStringLiteral("How thick were the slices?"));
}

}  // namespace
