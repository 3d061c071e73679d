// The frequency and quantity questions of the diet-history prompts: the
// codes the rows stand for, restoring a stored answer, and the quantity
// kept with a node.

#include "PomraFixture.h"

#include "controls/SmartLabel.h"
#include "interview/PomraControls.h"
#include "interview/PomraFreqCtl.h"
#include "interview/PomraQtyCtl.h"
#include "interview/PomraSummaryCtl.h"
#include "platform/GridView.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

// Drives the frequency and quantity questions with mouse and keys, and compares what they show,
// what they report to the summary and what is stored on the node. SetUp wires the parts in order:
// the checklist loads a document, the summary is attached to it and loaded, both questions are
// attached to the summary, and only then are Bread and Toast ticked. Clicking a summary node makes
// the questions show its stored answer, and answering changes that node's Fq or Qty. The last test
// needs none of this and checks only how a question's wording ends.
class PomraQuestionsTest : public PomraTest::PomraTestBase
{
protected:
    void SetUp() override
    {
        PomraTestBase::SetUp();
        checklist = new PomraMealChecklistCtl(window.get());
        summary = new PomraSummaryCtl(window.get());
        freq = new PomraFreqCtl(window.get());
        qty = new PomraQtyCtl(window.get());
        checklist->Move(0, 0, 3000, 8000);
        summary->Move(3000, 0, 3000, 8000);
        freq->Move(6000, 0, 5000, 3000);
        qty->Move(6000, 4000, 5000, 2500);
        checklist->Init(Open(PomraTest::kInterview), QStringLiteral("Lunch"));
        summary->SetPomraChecklist(checklist);
        summary->LoadData();
        freq->SetSummaryChecklist(summary);
        qty->SetSummaryChecklist(summary);
        // Ticked once the summary is attached, since these ticks are what put Toast into its tree
        // for the lookup that follows.
        for (const char* key : {"K10", "K11"})
            checklist->SetNodeCheck(QString::fromLatin1(key), true);
        // This is the summary's own node, distinct from the checklist's node with the same key.
        // The tree helpers must be given a node of the tree they act on.
        toast = summary->Tree()->Find(QStringLiteral("K11"));
        ShowWindow();
    }
    // The summary announces the node, as a click on it does.
    void Show(PomraNode* node) { ClickNode(summary->Tree(), node); }
    void ClickRow(int32_t row)
    {
        GridView* list = freq->FreqList();
        // Answers are counted from 0 but start at grid row 1, so answer 0 is found at grid row 1.
        const QRect cell = list->CellRect(row + 1, 1);
        // The cell's rectangle is in the grid's coordinates while the click is relative to the
        // viewport, so the viewport's offset is taken off.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          cell.center() - list->viewport()->geometry().topLeft());
        QApplication::sendPostedEvents();
    }
    // The label has to match exactly. An unknown one gives -1, which ClickRow would turn into grid
    // row 0.
    int32_t RowOf(const QString& label)
    {
        for (int32_t row = 0; row < freq->RowCount(); ++row)
            if (freq->RowLabel(row) == label)
                return row;
        return -1;
    }
    PomraNode* AdditionOfToast()
    {
        // SetNodeAddition works on the selected node, so Toast has to be selected first. The new
        // node's key joins both, giving "K11-K90".
        summary->Tree()->Select(toast);
        summary->SetNodeAddition(QStringLiteral("K90"), QStringLiteral("Butter"), true);
        return summary->Tree()->Find(QStringLiteral("K11-K90"));
    }
    void ClickItem(QListWidget* list, const QString& text)
    {
        // value(0) yields null for an empty result, which lets the next line report a missing
        // item. That assertion leaves only this helper; the calling test runs on.
        QListWidgetItem* item = list->findItems(text, Qt::MatchExactly).value(0);
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
        QApplication::sendPostedEvents();
    }

    PomraMealChecklistCtl* checklist = nullptr;
    PomraSummaryCtl* summary = nullptr;
    PomraFreqCtl* freq = nullptr;
    PomraQtyCtl* qty = nullptr;
    PomraNode* toast = nullptr;
};

struct ReadCase {
    const char* label;
    const char* code;
};

class PomraFrequencyReadTest : public PomraQuestionsTest, public ::testing::WithParamInterface<ReadCase>
{
};

TEST_P(PomraFrequencyReadTest, AClickedRowReportsItsCode)
{
    Show(toast);
    ClickRow(RowOf(QString::fromLatin1(GetParam().label)));
    EXPECT_EQ(freq->value(), QString::fromLatin1(GetParam().label));
    EXPECT_EQ(freq->Frequency(), QString::fromLatin1(GetParam().code));
    // The label is only for display. The summary is given the code, so a click on "6 x Week" has
    // to arrive there as "6W".
    EXPECT_EQ(summary->FoodFreq(QStringLiteral("K11")), QString::fromLatin1(GetParam().code));
}

INSTANTIATE_TEST_SUITE_P(Rows, PomraFrequencyReadTest,
                         ::testing::Values(ReadCase{"Daily", "1D"}, ReadCase{"6 x Week", "6W"},
                                           ReadCase{"1 x Week", "1W"}, ReadCase{"1 x Fortnight", "1F"},
                                           ReadCase{"1 x Monthly", "1M"},
                                           ReadCase{"Less than 1 x Monthly or never", "0"}));

struct WriteCase {
    const char* code;
    // Empty when no row may be selected for the code.
    const char* selected;
};

class PomraFrequencyWriteTest : public PomraQuestionsTest, public ::testing::WithParamInterface<WriteCase>
{
};

TEST_P(PomraFrequencyWriteTest, ACodeSelectsItsRowOrNone)
{
    Show(toast);
    // A row is selected beforehand, so a code without a row has to clear the selection and cannot
    // pass on a list that was empty anyway.
    ClickRow(0);
    freq->SetFrequency(QString::fromLatin1(GetParam().code));
    EXPECT_EQ(freq->value(), QString::fromLatin1(GetParam().selected));
    if (freq->value().isEmpty())
        EXPECT_EQ(freq->Frequency(), QString());
}

// Codes are matched by the rate they mean, not by their spelling: 7W is once a day and selects
// "Daily", and 14W is 14 / 7 = 2 a day and selects "2 x Daily". A rate without a row, such as 3D,
// selects nothing rather than the nearest row, and so does text that is no code, such as "W" or
// "x".
INSTANTIATE_TEST_SUITE_P(Codes, PomraFrequencyWriteTest,
                         ::testing::Values(WriteCase{"1D", "Daily"}, WriteCase{"6W", "6 x Week"},
                                           WriteCase{"1W", "1 x Week"}, WriteCase{"1M", "1 x Monthly"},
                                           WriteCase{"7W", "Daily"}, WriteCase{"2D", "2 x Daily"}, WriteCase{"14W", "2 x Daily"},
                                           WriteCase{"3D", ""}, WriteCase{"", ""},
                                           WriteCase{"1F", "1 x Fortnight"},
                                           WriteCase{"0", "Less than 1 x Monthly or never"}, WriteCase{"W", ""},
                                           WriteCase{"99999W", ""}, WriteCase{"x", ""}));

TEST_F(PomraQuestionsTest, AnAdditionIsAskedForItsShare)
{
    Show(AdditionOfToast());
    // In share mode the rows offer percentages instead of times per period, and the code is the
    // percentage itself.
    EXPECT_TRUE(freq->ShareMode());
    ClickRow(RowOf(QStringLiteral("Half the time - 50%")));
    EXPECT_EQ(freq->Frequency(), QStringLiteral("50%"));
    ClickRow(RowOf(QStringLiteral("Always - 100%")));
    EXPECT_EQ(freq->Frequency(), QStringLiteral("100%"));
    EXPECT_EQ(summary->FoodFreq(QStringLiteral("K11-K90")), QStringLiteral("100%"));
    PomraNode* butter = summary->Tree()->Find(QStringLiteral("K11-K90"));
    // Going to Toast and back makes the question restore Butter's row from the stored "100%"
    // instead of keeping the clicked one.
    Show(toast);
    Show(butter);
    EXPECT_EQ(freq->value(), QStringLiteral("Always - 100%"));
    EXPECT_EQ(butter->Text(), QStringLiteral("Butter [100%]"));
}

TEST_F(PomraQuestionsTest, RestoringTheStoredAnswerReportsNothing)
{
    // Written straight to the node, past the question, so the summary has had no report of it.
    summary->cln(toast).Fq = QStringLiteral("6W");
    Show(toast);
    EXPECT_EQ(freq->value(), QStringLiteral("6 x Week"));
    // Restoring a row must stay silent, or merely looking at a node would count as answering it.
    EXPECT_EQ(summary->FoodFreq(QStringLiteral("K11")), QString());
    ClickRow(RowOf(QStringLiteral("Daily")));
    EXPECT_EQ(summary->FoodFreq(QStringLiteral("K11")), QStringLiteral("1D"));
    // A real click does both: it reports the code and replaces the stored "6W", and the caption
    // follows.
    EXPECT_EQ(summary->cln(toast).Fq, QStringLiteral("1D"));
    EXPECT_EQ(toast->Text(), QStringLiteral("Toast [1D]"));
}

struct StoredAmountCase {
    const char* stored;
    // Counted from 0, so the amount "2" is row 1; -1 means that no row is selected.
    int selectedRow;
    const char* amount;
    const char* measure;
};

class PomraStoredAmountTest : public PomraQuestionsTest, public ::testing::WithParamInterface<StoredAmountCase>
{
};

TEST_P(PomraStoredAmountTest, TheNodesOwnAmountAndMeasureShow)
{
    summary->cln(toast).Qty = QString::fromLatin1(GetParam().stored);
    Show(toast);
    QListWidgetItem* current = qty->QtyList()->currentItem();
    // A list can have a current item that is not selected, so both are checked before its row
    // counts.
    const int selected = current && current->isSelected() ? qty->QtyList()->row(current) : -1;
    EXPECT_EQ(selected, GetParam().selectedRow);
    EXPECT_EQ(qty->QtyBox()->text(), QString::fromLatin1(GetParam().amount));
    EXPECT_EQ(qty->MeasBox()->text(), QString::fromLatin1(GetParam().measure));
    // Showing the answer changes nothing of it.
    EXPECT_EQ(summary->cln(toast).Qty, QString::fromLatin1(GetParam().stored));
}

// The stored text is split into amount and measure: "a cup" gives "a" and "cup". An amount with no
// row of its own still shows in the box. With nothing stored the amount is blank and the measure
// falls back to "serve".
INSTANTIATE_TEST_SUITE_P(
    Stored, PomraStoredAmountTest,
    ::testing::Values(StoredAmountCase{"2 slice", 1, "2", "slice"},
                      StoredAmountCase{"7 slices", -1, "7", "slices"},
                      StoredAmountCase{"", -1, "", "serve"}, StoredAmountCase{"a cup", -1, "a", "cup"},
                      StoredAmountCase{"12 slices", -1, "12", "slices"}));

TEST_F(PomraQuestionsTest, EachNodeStartsFromItsOwnQuantity)
{
    // Roll has to be ticked before the summary has a node for it.
    checklist->SetNodeCheck(QStringLiteral("K12"), true);
    PomraNode* roll = summary->Tree()->Find(QStringLiteral("K12"));
    Show(toast);
    ClickItem(qty->QtyList(), QStringLiteral("3"));
    ClickItem(qty->AltMeasures(), QStringLiteral("cup"));
    Show(roll);
    EXPECT_EQ(qty->QtyBox()->text(), QString());
    // Toast's "cup" must not carry over; Roll, having no answer, starts from "serve".
    EXPECT_EQ(qty->MeasBox()->text(), QStringLiteral("serve"));
    Show(toast);
    EXPECT_EQ(qty->MeasBox()->text(), QStringLiteral("cup"));
    EXPECT_EQ(summary->cln(toast).Qty, QStringLiteral("3 cup"));
    // The suggested "serve" is only shown: visiting Roll stores nothing on it.
    EXPECT_EQ(summary->cln(roll).Qty, QString());
}

TEST_F(PomraQuestionsTest, TheAmountAndTheMeasureStoreTheQuantityAndTheAmountIsReported)
{
    Show(toast);
    ClickItem(qty->QtyList(), QStringLiteral("3"));
    // The report and the stored quantity differ: the summary is told "3 kg" under both serve and
    // slice, while the node keeps the measure that was picked.
    EXPECT_EQ(summary->FoodQuantity(QStringLiteral("K11")), QStringLiteral("3 kg"));
    EXPECT_EQ(summary->cln(toast).Qty, QStringLiteral("3 serve"));
    ClickItem(qty->AltMeasures(), QStringLiteral("slice"));
    EXPECT_EQ(summary->cln(toast).Qty, QStringLiteral("3 slice"));
    EXPECT_EQ(qty->Quantity(), QStringLiteral("3 slice"));

    qty->QtyBox()->clear();
    // Typed key by key, so the box has to be emptied first or the new 3 would join the old one.
    QTest::keyClicks(qty->QtyBox(), QStringLiteral("3"));
    EXPECT_EQ(summary->FoodQuantity(QStringLiteral("K11")), QStringLiteral("3 kg"));
    EXPECT_EQ(summary->cln(toast).Qty, QStringLiteral("3 slice"));

    qty->QtyBox()->clear();
    ClickItem(qty->AltMeasures(), QStringLiteral("serve"));
    // A measure without an amount is no answer, so the quantity becomes empty and not "serve".
    EXPECT_EQ(summary->cln(toast).Qty, QString());
}

TEST_F(PomraQuestionsTest, TheQuestionsNameTheFoodAndTheMeal)
{
    // The pieces as shown, without the blanks a wrapped piece loses; bold ones marked *.
    const auto shown = [](SmartLabel* label) {
        QStringList pieces;
        for (const QLabel* piece : label->Labels())
            if (!piece->isHidden())
                pieces.append(piece->text().trimmed() + (piece->font().bold() ? QStringLiteral("*") : QString()));
        return pieces.join(QLatin1Char('|'));
    };
    Show(toast);
    EXPECT_EQ(freq->RowCount(), 11);
    EXPECT_EQ(shown(freq->Question()), QStringLiteral("How often do you eat|Toast*|at|lunch*|?"));
    EXPECT_EQ(shown(qty->Question()), QStringLiteral("How much|Toast*|would you usually have at|lunch*|?"))
        << "the amount step asks how much";
    Show(AdditionOfToast());
    // Five shares replace the eleven frequencies once an addition is shown.
    EXPECT_EQ(freq->RowCount(), 5);
    EXPECT_EQ(shown(freq->Question()),
              QStringLiteral("How often do you have|Butter*|with|Toast*|at|lunch*|?"));
    // For an addition both questions also name the food it goes with, which adds two more pieces.
    EXPECT_EQ(shown(qty->Question()),
              QStringLiteral("How much|Butter*|would you usually have with|Toast*|at|lunch*|?"));
}

// Each meal's questions name that meal; the first meal's key keeps its old
// spelling, and a key of no meal ends the question without one.
TEST(PomraMealWords, AQuestionEndsByNamingItsMeal)
{
    const struct {
        const char* key;
        // A "|" starts a new piece and "<b>" makes that piece bold, so " at |<b>lunch|?" appears
        // as "at", a bold "lunch" and "?".
        const char* end;
    } cases[] = {{"Brekfast", " at |<b>breakfast|?"}, {"Lunch", " at |<b>lunch|?"},
                 {"Dinner", " at |<b>dinner|?"},      {"Snacks", " as a |<b>snack|?"},
                 {"Beverages", " as a |<b>drink|?"},  {"lunch", " at |<b>lunch|?"},
                 {"Additions", "?"},                  {"", "?"}};
    for (const auto& c : cases)
        EXPECT_EQ(PomraLayout::MealQuestionEnd(QLatin1String(c.key)), QLatin1String(c.end)) << c.key;
}

}  // namespace
