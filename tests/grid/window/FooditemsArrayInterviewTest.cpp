// The recall interview's ground: the pass and the row flags, the meal
// queries and the between-meal question on rows of the test's own with no
// window; in the food-items grid the time sort and the restart, the
// verbatim dialog's text, the probe texts, and the review of a finished
// interview with its warnings.

#include "core/GlobalX.h"
#include "core/WER.h"
#include "grid/recall/InterviewPrompt.h"
#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/GridUndoRedo.h"
#include "grid/rows/InterviewProbes.h"
#include "grid/rows/InterviewRows.h"
#include "grid/window/FooditemsArray.h"
#include "platform/GridModel.h"
#include "support/TestEnvironment.h"

#include <QSignalSpy>

#include "grid/rows/TypedRows.h"

#include <gtest/gtest.h>

namespace {

using RecallCells = QList<QPair<int32_t, QString>>;

// Pairs are written in list order through the model's SetText, so a later pair for the same column
// wins. Columns that no pair names keep what they held.
void FillRow(FoodItemsModel& items, int32_t row, const RecallCells& values)
{
    for (const auto& [col, text] : values)
        items.SetText(row, col, text);
}

// One row a line from row 1: a meal or a quick code (its flags after a "|").
void FillRows(FoodItemsModel& items, const QStringList& rows)
{
    // Row 0 is not a food row. The state tests look in its column 2 for a written pass, so filling
    // starts below it.
    int32_t row = 1;
    for (const QString& line : rows) {
        // A line such as "toast|16384" splits into the text before the bar and the flags after it.
        // "|16384" gives a row with flags but no text, which several tests use as a row that is
        // neither a meal nor a food.
        const QString text = line.section(QLatin1Char('|'), 0, 0);
        const QString flags = line.section(QLatin1Char('|'), 1, 1);
        // The "@" is only this helper's mark for a meal start. It is cut off and the rest goes to
        // column 8, while any other text, with its "+" or "-" prefix kept, goes to column 11.
        if (text.startsWith(QLatin1Char('@')))
            FillRow(items, row, {{8, text.mid(1)}});
        else
            FillRow(items, row, {{11, text}});
        // A line without flags leaves column 2 untouched rather than clearing it, so refilling a
        // used row keeps its old flags unless the rows are blanked first.
        if (!flags.isEmpty())
            FillRow(items, row, {{2, flags}});
        // The row advances for an empty line too, so a QString() in the list leaves a gap at that
        // place and the row numbers in the tests still match the list positions.
        ++row;
    }
}

// A grid in an interview when the test says so, whose foods ask the probes the test gives them.
class RecallGrid : public FooditemsArray
{
public:
    using FooditemsArray::FooditemsArray;
    // The answer is read from the public field at each call, so a test can switch the interview on
    // after the grid has been built.
    bool InInterviewMode() const override { return interview; }
    // A food key that the test did not register asks no probes at all, because the lookup falls
    // back to 0.
    int32_t FoodProbeBits(const QString& foodKey) const override { return probes.value(foodKey, 0); }

    bool interview = false;
    QHash<QString, int32_t> probes;
};

// What the verbatim dialog was opened with.
struct VerbatimDialogSeen {
    QString text;
    int32_t caret = 0;
    bool required = false;
    QString prompt;
};

// The verbatim dialog as the interviewer would leave it: the answer as opened, or a cancel.
class ScriptedVerbatimDialog : public VerbatimDialog
{
public:
    // The factory makes a new dialog for each question and hands over its ownership, so what was
    // seen is kept in statics that outlive the object. SetUp resets only the cancel switch, so a
    // test must open a dialog before it reads this record.
    static inline VerbatimDialogSeen seen;
    static inline bool cancel = false;

    void Init(const QString& text, int32_t caret, bool responseRequired) override
    {
        // The whole record is replaced and its prompt emptied, so a prompt is seen only when
        // SetPrompt is called after Init.
        seen = {text, caret, responseRequired, QString()};
        mText = text;
    }
    void SetPrompt(const QString& prompt) override { seen.prompt = prompt; }
    // Returning at once stands for an interviewer who changes nothing: the response is then the
    // text given to Init.
    void ShowModal() override {}
    bool IsCancelled() const override { return cancel; }
    // A cancelled dialog answers with an empty string. A caller that returns the old note after a
    // cancel must therefore have kept it itself.
    QString Response() const override { return cancel ? QString() : mText; }

private:
    QString mText;
};

// The interview's state in rows of the test's own, with no window: the
// rows' model and InterviewRows over a GridModel, in an interview when the
// test says so.
class RecallRowsTest : public ::testing::Test
{
protected:
    RecallRowsTest()
    {
        // The columns come first, then the rows, and the compositions are matched last because
        // they follow the row count that was just set.
        cells.SetCols(FoodItemsModel::kColumnCount);
        items.SetRowCount(50);
        items.MatchCompositionsToRows();
    }
    InterviewRows& Interview() { return state; }
    void Fill(int32_t row, const RecallCells& values) { FillRow(items, row, values); }
    void Rows(const QStringList& rows) { FillRows(items, rows); }
    QString At(int32_t row, int32_t col) { return cells.TextMatrix(row, col); }

    bool interview = false;
    // The declaration order matters: members are built from top to bottom, the model holds on to
    // the cells and the state is built on the model, so moving one up would hand out an object
    // that is not yet constructed.
    GridModel cells;
    FoodItemsModel items{cells};
    // The lambda captures the fixture and reads the flag at each call, so setting interview in a
    // test body takes effect although the state was built earlier.
    InterviewRows state{items, [this] { return interview; }};
};

// Runs the same helpers against a whole RecallGrid, for behaviour that the bare rows lack: undo,
// the cursor, row error codes, the dialog and the warnings.
class RecallInterviewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The runtime is reset before the grid is built, so the grid starts from fresh shared
        // state and not from what an earlier test left.
        TestSupport::ResetRuntime();
        grid = std::make_unique<RecallGrid>();
        grid->UserControl_ReadProperties({});
        ScriptedVerbatimDialog::cancel = false;
        VerbatimDialog::Register([](QWidget*) { return std::make_unique<ScriptedVerbatimDialog>(); });
    }
    void TearDown() override
    {
        // The factory is registered for the whole process, so it is removed here to keep the
        // scripted dialog out of later tests. The grid itself lives on until the fixture is
        // destroyed, after this method.
        VerbatimDialog::Register(nullptr);
        TestSupport::ResetRuntime();
    }

    GridModel& cells() { return grid->Grid(); }
    void Fill(int32_t row, const RecallCells& values) { FillRow(grid->Items(), row, values); }
    void Rows(const QStringList& rows) { FillRows(grid->Items(), rows); }
    QString At(int32_t row, int32_t col) { return cells().TextMatrix(row, col); }

    std::unique_ptr<RecallGrid> grid;
};

// ---- State -------------------------------------------------------------------------------------

TEST_F(RecallRowsTest, AnEmptyGridIsAtTheStartOfTheQuickListWithEveryTimeConfirmed)
{
    // An empty grid holds no stored pass, and pass 1 is the default. No row has an open time, so
    // all times count as confirmed.
    interview = true;
    EXPECT_EQ(Interview().Pass(), 1);
    EXPECT_TRUE(Interview().IsPassStart());
    EXPECT_TRUE(Interview().AllTimesConfirmed());
}

TEST_F(RecallRowsTest, ANegativeRowValueHoldsItsFlagsAndDueFollowUp)
{
    interview = true;
    Rows({QStringLiteral("toast|-24576")});
    // 24576 is 16384 + 8192: an open time and one due probe. The minus sign is not part of the
    // bits; it says that the probe is due in its follow-up form, so Flags drops it and FlagsRaw
    // keeps it.
    EXPECT_EQ(Interview().Flags(1), 24576);
    EXPECT_EQ(Interview().FlagsRaw(1), -24576);
    EXPECT_FALSE(Interview().IsProbeFirstForm(1));
    EXPECT_FALSE(Interview().IsTimeConfirmed(1));
    EXPECT_FALSE(Interview().AllTimesConfirmed());
    EXPECT_TRUE(Interview().HasPendingProbes(1));

    // Clearing 8192 removes the probe that the sign belonged to, so the sign goes too and a plain
    // 16384 stays. That leaves the time open but no probe pending.
    Interview().SetFlag(1, 8192, false);
    EXPECT_EQ(At(1, 2), QStringLiteral("16384"));
    EXPECT_TRUE(Interview().IsProbeFirstForm(1));
    EXPECT_FALSE(Interview().HasPendingProbes(1));
}

TEST_F(RecallInterviewTest, OutsideAnInterviewNoStateIsWritten)
{
    Rows({QStringLiteral("toast|5")});
    // All three setters must be ignored while the interview is off: the row keeps its 5, row 0
    // stays empty, and the pass still reads as its default of 1.
    grid->Interview().SetFlagsRaw(1, 16384);
    grid->Interview().SetSignedPass(-4);
    grid->Interview().SetFlag(1, 2, true);
    EXPECT_EQ(At(1, 2), QStringLiteral("5"));
    EXPECT_EQ(At(0, 2), QString());
    EXPECT_EQ(grid->Interview().SignedPass(), 1);
}

TEST_F(RecallInterviewTest, TheNextPendingProbeFollowsTheProbeOrder)
{
    struct Case {
        int32_t flags;
        int32_t probe;
    };
    // The order is not that of the bit values. With 1 + 2 set, 2 comes first; with 2 + 512, 512
    // does; with 1 + 8192, 1 does. 16384 marks an open time and is no probe, so alone it gives 0.
    for (Case c : {Case{0, 0}, {1 + 2, 2}, {1 + 8192, 1}, {2 + 512, 512}, {16384, 0}})
        EXPECT_EQ(InterviewProbes::NextPending(c.flags), c.probe) << "flags " << c.flags;
}

TEST_F(RecallRowsTest, PendingProbesBelongToFoodRowsOnly)
{
    interview = true;
    Fill(1, {{8, QStringLiteral("8:00 am")}, {2, QStringLiteral("3")}});
    Rows({QStringLiteral("@8:00 am|3"), QStringLiteral("toast|16384"), QStringLiteral("|2"),
          QStringLiteral("tea|-8194")});
    // Row 1 is a meal, whose low bits mean something else; row 2 has only an open time; row 3 has
    // a probe bit but no food. Only row 4 counts: -8194 holds 8192 + 2, and 2 is the one asked
    // first.
    EXPECT_FALSE(Interview().HasPendingProbes(1));
    EXPECT_FALSE(Interview().HasPendingProbes(2));
    EXPECT_FALSE(Interview().HasPendingProbes(3));
    EXPECT_TRUE(Interview().HasPendingProbes(4));
    EXPECT_EQ(Interview().ParentFoodProbe(4), 2);
}

TEST_F(RecallRowsTest, MealFlagsAreAskedOfMealStartRows)
{
    interview = true;
    Rows({QStringLiteral("@lunch|3"), QStringLiteral("toast")});
    // On a meal row a set bit means "still to ask", the reverse of the method names. The 3 leaves
    // both questions open, and marking the between-meal one as asked clears bit 1 and leaves 2 for
    // the meal review.
    EXPECT_FALSE(Interview().HasAskedBetweenMealProbe(1));
    EXPECT_FALSE(Interview().HasAskedMealReviewProbe(1));
    Interview().SetHasAskedBetweenMealProbe(1, true);
    EXPECT_TRUE(Interview().HasAskedBetweenMealProbe(1));
    EXPECT_EQ(At(1, 2), QStringLiteral("2"));
    // Row 2 is a food. Asking it for a meal flag breaks a precondition and ends the process, which
    // the test support turns into an exception.
    EXPECT_THROW(Interview().HasAskedMealReviewProbe(2), TestSupport::ProcessEnded);
}

TEST_F(RecallRowsTest, ATimeKeepsTheFormOfTheFoodsProbe)
{
    interview = true;
    Rows({QStringLiteral("toast|-2")});
    // The time bit is added to the size of the value and not to the signed number: 2 + 16384 gives
    // 16386, and the sign is put back because probe 2 is still due in its follow-up form.
    // Confirming the time undoes exactly that.
    Interview().SetTimeConfirmed(1, false);
    EXPECT_EQ(At(1, 2), QStringLiteral("-16386"));
    Interview().SetTimeConfirmed(1, true);
    EXPECT_EQ(At(1, 2), QStringLiteral("-2"));
}

TEST_F(RecallRowsTest, StrayBitsOfAFoodRowAreDroppedAndItsTimeKept)
{
    interview = true;
    Rows({QStringLiteral("toast|-147456"), QStringLiteral("tea|8194")});
    // 147456 is 131072 + 16384. The first bit belongs to no probe and is dropped, and with no
    // probe left the sign goes as well. The return value is the probe still to ask: 0 here, and 2
    // for the tea, whose 8194 is left unchanged.
    EXPECT_EQ(Interview().DropStrayProbeBits(1), 0);
    EXPECT_EQ(At(1, 2), QStringLiteral("16384"));
    EXPECT_EQ(Interview().DropStrayProbeBits(2), 2);
    EXPECT_EQ(At(2, 2), QStringLiteral("8194"));
}

TEST_F(RecallRowsTest, AFlagOfRowZeroIsNeverSet)
{
    // Reading one flag, the time or the raw value tolerates row 0 and gives neutral answers, but
    // Flags demands a real row and ends the process.
    EXPECT_FALSE(Interview().IsFlagSet(0, 1));
    EXPECT_TRUE(Interview().IsTimeConfirmed(0));
    EXPECT_EQ(Interview().FlagsRaw(0), 0);
    EXPECT_THROW(Interview().Flags(0), TestSupport::ProcessEnded);
}

// ---- Meals -------------------------------------------------------------------------------------

TEST_F(RecallInterviewTest, AFoodInsideAPromptIsItsShortLowerCaseName)
{
    struct Case {
        const char* text;
        const char* prompt;
    };
    // The name ends at the first comma, a leading "+" or "-" and outer spaces are dropped, and the
    // rest is put in lower case. Empty text stays empty.
    for (Case c : {Case{"+Sugar,white", "sugar"}, {"Milk, cow, fluid,", "milk"}, {"", ""}, {"- Butter", "butter"},
                   {"Toast,", "toast"}, {"  Tea  ", "tea"},
                   // A key's words are read as words.
                   {"Orange_juice,raw", "orange juice"}, {"reduced_fat  milk", "reduced fat milk"}})
        EXPECT_EQ(InterviewProbes::FoodPromptText(QString::fromUtf8(c.text)), QString::fromUtf8(c.prompt)) << c.text;
}

TEST_F(RecallInterviewTest, ItemsAreJoinedWithAndBeforeTheLast)
{
    EXPECT_EQ(InterviewRows::JoinAnd({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}),
              QStringLiteral("a, b and c"));
    EXPECT_EQ(InterviewRows::JoinAnd({QStringLiteral("a"), QStringLiteral("b")}), QStringLiteral("a and b"));
    EXPECT_EQ(InterviewRows::JoinAnd({QStringLiteral("a")}), QStringLiteral("a"));
    EXPECT_EQ(InterviewRows::JoinAnd({}), QString());
}

TEST_F(RecallRowsTest, AMealListsItsFoodsWithoutTheirIngredients)
{
    Rows({QStringLiteral("@8:00 am"), QStringLiteral("toast"), QStringLiteral("- butter"), QStringLiteral("tea"),
          QStringLiteral("@lunch"), QStringLiteral("+ sugar")});
    // The list stops at the next meal, and neither "- butter" nor "+ sugar" counts as a food. The
    // lunch in row 5 therefore has a count of 0 although a row follows it.
    EXPECT_EQ(Interview().MealFoodList(1), QStringLiteral("toast and tea"));
    EXPECT_EQ(Interview().CountMealFoods(1), 2);
    EXPECT_EQ(Interview().CountMealFoods(5), 0);
}

TEST_F(RecallRowsTest, ARowBelongsToTheFoodAboveIt)
{
    Rows({QStringLiteral("- flour"), QStringLiteral("toast"), QStringLiteral("+ jam"), QStringLiteral("- bread"),
          QStringLiteral("- butter")});
    Fill(6, {{12, QStringLiteral("Honey")}});
    // An ingredient with no food above it has no parent and gives -1, while a food is its own
    // parent. Row 6 has only a food name in column 12 and no quick code, and still belongs to the
    // toast.
    EXPECT_EQ(Interview().ParentFoodRow(1), -1);
    EXPECT_EQ(Interview().ParentFoodRow(2), 2);
    EXPECT_EQ(Interview().ParentFoodRow(3), 2);
    EXPECT_EQ(Interview().ParentFoodRow(5), 2);
    EXPECT_EQ(Interview().ParentFoodRow(6), 2);
}

TEST_F(RecallRowsTest, MealsAreInTimeOrderWhenNoneComesEarlierOrTwice)
{
    struct Case {
        const char* first;
        const char* second;
        bool inOrder;
    };
    // A clock time and a meal name are compared with each other: 11:30 am after lunch is out of
    // order, while 8:00 am and breakfast pass either way round. The same name twice fails. "tea
    // party" passes after lunch but not before it.
    for (Case c : {Case{"8:00 am", "breakfast", true}, {"breakfast", "8:00 am", true}, {"lunch", "lunch", false},
                   {"lunch", "11:30 am", false}, {"lunch", "tea party", true}, {"tea party", "lunch", false}}) {
        // The cases share one set of rows, and FillRows clears nothing itself, so the rows are
        // blanked to keep one case from leaking into the next.
        TypedRows::Blank(items);
        Rows({QLatin1Char('@') + QString::fromUtf8(c.first), QStringLiteral("toast"),
              QLatin1Char('@') + QString::fromUtf8(c.second), QStringLiteral("tea")});
        EXPECT_EQ(Interview().MealsInTimeOrder(), c.inOrder) << c.first << " then " << c.second;
    }
}

TEST_F(RecallRowsTest, TheFirstOpenTimeIsOnAMealOrAQuickCode)
{
    interview = true;
    Rows({QStringLiteral("@lunch"), QStringLiteral("|16384"), QStringLiteral("tea|16384")});
    int32_t row = 0;
    // Row 2 carries the open-time bit but neither a meal nor a quick code, so the search passes
    // over it to row 3. When nothing is open the row is set to -1 and does not keep its earlier
    // value.
    EXPECT_TRUE(Interview().FirstUnconfirmedTimeRow(row));
    EXPECT_EQ(row, 3);
    Interview().SetTimeConfirmed(3, true);
    EXPECT_FALSE(Interview().FirstUnconfirmedTimeRow(row));
    EXPECT_EQ(row, -1);
}

TEST_F(RecallRowsTest, TheNextIngredientIsLookedForPastEmptyRows)
{
    Rows({QStringLiteral("toast"), QString(), QStringLiteral("- butter"), QStringLiteral("tea"),
          QStringLiteral("@lunch"), QStringLiteral("- milk")});
    // From the toast the search skips the empty row 2 and finds the butter. From the tea it stops
    // at the lunch row, so the milk of the next meal is not taken for an ingredient of the tea.
    EXPECT_TRUE(Interview().NextRowIsIngredient(1));
    EXPECT_FALSE(Interview().NextRowIsIngredient(4));
}

TEST_F(RecallInterviewTest, RestartingLeavesFiftyEmptyRowsAtTheQuickList)
{
    grid->interview = true;
    // 200 rows and a pass other than 1 make the reset visible: the row count must shrink to 50 and
    // the pass return to its start.
    grid->Items().SetRowCount(200);
    Rows({QStringLiteral("toast|16384")});
    grid->SetInterviewPass(-4096);
    grid->RestartInterview();
    EXPECT_EQ(cells().Rows(), 50);
    EXPECT_EQ(At(1, 11), QString());
    EXPECT_EQ(grid->Interview().SignedPass(), 1);
    EXPECT_EQ(grid->UndoRedo().UndoCaption(), QStringLiteral("&Undo Restart Interview"));
    // One undo must bring back both the row count and the text, so the restart has to be recorded
    // as a single step.
    grid->UndoRedo().Undo(cells());
    EXPECT_EQ(cells().Rows(), 200);
    EXPECT_EQ(At(1, 11), QStringLiteral("toast"));
}

TEST_F(RecallInterviewTest, SortingFoodsIntoTimeOrderIsOneUndoStepAndGoesToTheFirstMeal)
{
    grid->interview = true;
    Rows({QStringLiteral("@lunch"), QStringLiteral("pie"), QStringLiteral("@8:00 am"), QStringLiteral("toast")});
    // The error code is put on the toast so that the test can tell whether it travels with its
    // row: it must follow the toast from row 4 to row 2, and be back on row 4 after the undo.
    grid->SetRowErrorCode(4, 3);
    cells().SetRow(4);
    grid->SortFoodsIntoTimeOrder();
    EXPECT_EQ(At(1, 8), QStringLiteral("8:00 am"));
    EXPECT_EQ(At(2, 11), QStringLiteral("toast"));
    EXPECT_EQ(grid->RowErrorCode(2), 3);
    // A food record keeps an empty row before each meal.
    EXPECT_EQ(At(4, 8), QStringLiteral("lunch"));
    EXPECT_EQ(At(5, 11), QStringLiteral("pie"));
    // The cursor was on row 4 before the sort. It ends on the time column of the first meal
    // instead of following the toast.
    EXPECT_EQ(cells().Row(), 1);
    EXPECT_EQ(cells().Col(), 8);
    EXPECT_TRUE(grid->Interview().MealsInTimeOrder());
    EXPECT_EQ(grid->UndoRedo().UndoCaption(), QStringLiteral("&Undo Sort foods"));
    grid->UndoRedo().Undo(cells());
    EXPECT_EQ(At(1, 8), QStringLiteral("lunch"));
    EXPECT_EQ(grid->RowErrorCode(4), 3);
}

// ---- The between-meal question -----------------------------------------------------------------

TEST_F(RecallRowsTest, TheFirstMealIsAskedAboutFromMidnight)
{
    interview = true;
    Rows({QStringLiteral("@7:30 AM|1"), QStringLiteral("toast"), QStringLiteral("tea")});
    // Bit 1 is set, so the question is still open. No meal comes before this one, which is why the
    // span starts at midnight.
    EXPECT_TRUE(Interview().MealNeedsBetweenMealPrompt(1));
    EXPECT_EQ(Interview().BetweenMealPrompt(1),
              QStringLiteral("Did you have anything to eat or drink between midnight and the toast and tea at 7:30 AM?"));
}

TEST_F(RecallRowsTest, ASnackIsNamedInTheQuestionOfTheNextMeal)
{
    interview = true;
    Rows({QStringLiteral("@7:30 AM|1"), QStringLiteral("toast"), QStringLiteral("tea"), QStringLiteral("@10:00 AM|1"),
          QStringLiteral("apple"), QStringLiteral("@lunch|1"), QStringLiteral("pie"), QStringLiteral("juice"),
          QStringLiteral("@dinner|1"), QStringLiteral("stew")});
    // The 10:00 AM apple gets no question of its own although its bit is set. It is passed over as
    // a previous meal too, so lunch looks back to row 1 and the question names both meals in
    // between.
    EXPECT_FALSE(Interview().MealNeedsBetweenMealPrompt(4));
    EXPECT_TRUE(Interview().MealNeedsBetweenMealPrompt(6));
    EXPECT_EQ(Interview().PreviousPromptedMeal(6), 1);
    EXPECT_EQ(Interview().BetweenMealPrompt(6),
              QStringLiteral("You had toast and tea at 7:30 AM, apple at 10:00 AM. Did you have anything else between "
                             "7:30 AM and the pie and juice at lunch?"));
    // Dinner looks back only as far as lunch, so nothing is listed and the short form is used. The
    // stew is a single food like the apple, yet dinner is asked about, so one food alone does not
    // make a snack.
    EXPECT_EQ(Interview().BetweenMealPrompt(9),
              QStringLiteral("Did you have anything to eat or drink between lunch and the stew at dinner?"));
    EXPECT_TRUE(Interview().MealNeedsBetweenMealPrompt(9));
}

TEST_F(RecallRowsTest, ThreeSnacksAreListedWithCommasOnly)
{
    interview = true;
    Rows({QStringLiteral("@6:00 AM|1"), QStringLiteral("tea"), QStringLiteral("@7:00 AM|1"), QStringLiteral("toast"),
          QStringLiteral("@8:00 AM|1"), QStringLiteral("apple"), QStringLiteral("@9:00 AM|1"), QStringLiteral("nuts"),
          QStringLiteral("@lunch|1"), QStringLiteral("pie")});
    // The meals are joined by commas without an "and", unlike the foods within a meal, and the
    // span still starts at the first of them, 6:00 AM.
    EXPECT_EQ(Interview().BetweenMealPrompt(9),
              QStringLiteral("You had tea at 6:00 AM, toast at 7:00 AM, apple at 8:00 AM, nuts at 9:00 AM. Did you "
                             "have anything else between 6:00 AM and the pie at lunch?"));
    // Row 0 and a food row are valid arguments here and simply need no question, unlike the
    // meal-review query, which ends the process on a food row.
    EXPECT_FALSE(Interview().MealNeedsBetweenMealPrompt(0));
    EXPECT_FALSE(Interview().MealNeedsBetweenMealPrompt(2));
}

// ---- Notes -------------------------------------------------------------------------------------

TEST_F(RecallInterviewTest, TheVerbatimDialogOpensOnTheAskedItem)
{
    // This starts as true so that the test proves the call writes false after a normal answer.
    bool cancelled = true;
    const QString note = QStringLiteral("ANYTHING_ELSE:toasted; HOW_MUCH:half");
    const QString answer = grid->AskVerbatimNote(QStringLiteral("Anything else?"), note,
                                                 QStringLiteral("ANYTHING_ELSE"), true, cancelled);
    // The stored note keeps its items on one line with "; " between them, and the dialog shows one
    // item a line. Each line break turns back into "; " on the way out, so the answer gains a
    // closing separator.
    EXPECT_EQ(ScriptedVerbatimDialog::seen.text, QStringLiteral("ANYTHING_ELSE:toasted\r\nHOW_MUCH:half\r\n"));
    // "ANYTHING_ELSE:" has 14 characters, so the caret stands right after the colon, before the
    // answer already there.
    EXPECT_EQ(ScriptedVerbatimDialog::seen.caret, 14);
    EXPECT_TRUE(ScriptedVerbatimDialog::seen.required);
    EXPECT_EQ(ScriptedVerbatimDialog::seen.prompt, QStringLiteral("Anything else?"));
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(answer, QStringLiteral("ANYTHING_ELSE:toasted; HOW_MUCH:half; "));

    ScriptedVerbatimDialog::cancel = true;
    // The outer spaces show that a cancel gives back the note exactly as it was passed, not a
    // version that has been through the dialog's line format.
    const QString spaced = QStringLiteral("  HOW_MUCH:half  ");
    EXPECT_EQ(grid->AskVerbatimNote(QStringLiteral("How much?"), spaced, QStringLiteral("HOW_MUCH"), false, cancelled),
              spaced);
    EXPECT_TRUE(cancelled);
}

TEST_F(RecallInterviewTest, ANewItemIsAppendedAsALineOfItsOwn)
{
    bool cancelled = false;
    // An item missing from the note is added as its name and a colon, with the caret at the end:
    // "HOW_MADE:" has 9 characters. No separator is added after it, since the opened text has no
    // closing line break.
    EXPECT_EQ(grid->AskVerbatimNote(QString(), QString(), QStringLiteral("HOW_MADE"), false, cancelled),
              QStringLiteral("HOW_MADE:"));
    EXPECT_EQ(ScriptedVerbatimDialog::seen.text, QStringLiteral("HOW_MADE:"));
    EXPECT_EQ(ScriptedVerbatimDialog::seen.caret, 9);
    EXPECT_EQ(grid->AskVerbatimNote(QString(), QStringLiteral("BRAND:DK"), QStringLiteral("HOW_MADE"), false,
                                    cancelled),
              QStringLiteral("BRAND:DK; HOW_MADE:"));
    EXPECT_EQ(ScriptedVerbatimDialog::seen.text, QStringLiteral("BRAND:DK\r\nHOW_MADE:"));
}

TEST_F(RecallInterviewTest, WithoutADialogTheNoteStaysAsItWas)
{
    // With no factory registered the call must report a cancel by itself, or the caller would take
    // the unchanged note for an answer.
    VerbatimDialog::Register(nullptr);
    bool cancelled = false;
    EXPECT_EQ(grid->AskVerbatimNote(QString(), QStringLiteral("X:1"), QStringLiteral("X"), true, cancelled),
              QStringLiteral("X:1"));
    EXPECT_TRUE(cancelled);
}

// ---- Probe texts -------------------------------------------------------------------------------

TEST(InterviewProbes, AProbeQuestionNamesTheFood)
{
    // The last argument chooses the form: true gives the full question with the food's short name,
    // false the follow-up, which names no food. A bit without a question, such as 131072, gives an
    // empty string.
    EXPECT_EQ(InterviewProbes::Question(1, QStringLiteral("+Sugar,white"), true),
              QStringLiteral("Was any kind of fat or oil used in cooking or preparing the sugar. (What kind?)"));
    EXPECT_EQ(InterviewProbes::Question(1, QStringLiteral("+Sugar,white"), false),
              QStringLiteral("Was any other type of fat used?"));
    EXPECT_EQ(InterviewProbes::Question(131072, QStringLiteral("toast"), true), QString());
    EXPECT_EQ(InterviewProbes::ButtonFlag(2, true), 0);
    EXPECT_EQ(InterviewProbes::ButtonFlag(2, false), 1);
    EXPECT_EQ(InterviewProbes::ButtonFlag(1, true), 1);
    EXPECT_EQ(InterviewProbes::Words().value(1), QStringLiteral("added fat"));
}

// ---- Post-interview warnings -------------------------------------------------------------------

TEST_F(RecallInterviewTest, WarningTextsFollowTheirBits)
{
    // 6 is 2 + 4, so two texts are joined with "; ", the lower bit first.
    EXPECT_EQ(FoodItemsReviewWarnings::Texts(6),
              QStringLiteral("Note with no associated food name; Ingredients (-) not expected"));
    EXPECT_EQ(FoodItemsReviewWarnings::Texts(256), QStringLiteral("Quick list item contains a comma or \"with\" "));
    EXPECT_EQ(FoodItemsReviewWarnings::Texts(0), QString());
}

TEST_F(RecallInterviewTest, AnIngredientAfterAnAdditionIsWarnedOfOnce)
{
    Rows({QStringLiteral("toast"), QStringLiteral("+ jam"), QStringLiteral("- butter"), QString(),
          QStringLiteral("+ honey")});
    // An end of -1 asks for the check to run to the last row, and the variable then holds that
    // row. A real end, such as the 10 in the recipe test, comes back unchanged.
    int32_t end = -1;
    grid->UpdatePIPWarnings(1, end);
    EXPECT_EQ(end, cells().Rows() - 1);
    // The butter comes after the jam, an addition, and gets 64. The honey comes after an empty row
    // and gets 128 alone, without the 64 as well.
    EXPECT_EQ(grid->CellWarnings().Flags(3, 11), 64);
    EXPECT_EQ(grid->CellWarnings().Flags(5, 11), 128);
    EXPECT_EQ(grid->CellWarnings().Flags(2, 11), 0);
}

TEST_F(RecallInterviewTest, MilkInACappuccinoIsADoubleUp)
{
    // The instant coffee is the counter-case: the same milk row must raise nothing, so the warning
    // depends on the matched food in column 12 and not on the quick code.
    for (const char* coffee : {"Coffee,Cappuccino", "Coffee,instant"}) {
        TypedRows::Blank(grid->Items());
        Rows({QStringLiteral("coffee"), QStringLiteral("+ milk")});
        Fill(1, {{12, QString::fromUtf8(coffee)}});
        Fill(2, {{12, QStringLiteral("milk,regular")}});
        int32_t end = -1;
        grid->UpdatePIPWarnings(1, end);
        bool warning = false;
        EXPECT_EQ(grid->CellWarningsInfo(2, 11, warning).contains(QStringLiteral("Possible double-up of this ingredient")),
                  QByteArray(coffee) == "Coffee,Cappuccino")
            << coffee;
    }
}

TEST_F(RecallInterviewTest, AKeywordOfANoteMustStandAsAWord)
{
    // Spaces and brackets end a word, so the first and third notes are found. "samedi" only
    // contains a keyword's letters, and a hyphen does not set a word free, so "next-door" raises
    // nothing.
    for (const char* note : {"as same as before", "samedi", "(see below)", "next-door"}) {
        TypedRows::Blank(grid->Items());
        Rows({QStringLiteral("toast")});
        Fill(1, {{12, QStringLiteral("Toast,white")}, {16, QString::fromUtf8(note)}});
        int32_t end = -1;
        grid->UpdatePIPWarnings(1, end);
        const bool expected = QByteArray(note) != "samedi" && QByteArray(note) != "next-door";
        EXPECT_EQ(FoodItemsReviewWarnings::Texts(grid->CellWarnings().Flags(1, 16)),
                  expected ? QStringLiteral("Keyword found") : QString())
            << note;
    }
}

TEST_F(RecallInterviewTest, RecipesAndTheirIngredientsAreChecked)
{
    // K1 asks probe 2, the one that makes ingredients expected, and K2 asks nothing. The rows
    // below set each key with and without ingredients.
    grid->probes = {{QStringLiteral("K1"), 2}, {QStringLiteral("K2"), 0}};
    Rows({QStringLiteral("stew"), QStringLiteral("soup"), QStringLiteral("- carrot"), QStringLiteral("pie"),
          QStringLiteral("pie with sauce"), QStringLiteral("toast"), QStringLiteral("- butter"),
          QStringLiteral("- butter")});
    Fill(1, {{4, QStringLiteral("K1")}, {13, QStringLiteral("50%")}});
    Fill(2, {{4, QStringLiteral("K2")}});
    Fill(4, {{4, QStringLiteral("K1")}, {16, QStringLiteral("INGREDIENTS_DK:not sure;")}, {12, QStringLiteral("Pie")}});
    Fill(6, {{12, QStringLiteral("Toast,white")}});
    int32_t end = 10;
    grid->UpdatePIPWarnings(1, end);
    EXPECT_EQ(end, 10);
    // The stew expects ingredients and has none. The pie has the same key and none either, but its
    // INGREDIENTS_DK note excuses it. The soup is the reverse: its key expects none, so the carrot
    // below it puts 4 on the soup's row.
    EXPECT_EQ(grid->CellWarnings().Flags(1, 11), 16);
    EXPECT_EQ(grid->CellWarnings().Flags(1, 13), 32);
    EXPECT_EQ(grid->CellWarnings().Flags(2, 11), 4);
    EXPECT_EQ(grid->CellWarnings().Flags(4, 11), 0);
    EXPECT_EQ(grid->CellWarnings().Flags(5, 11), 256);
    EXPECT_EQ(grid->CellWarnings().Flags(7, 11), 512);
    // Only the second butter is marked as a repeat, with 2048 on both its quick code and its food
    // name. The first keeps just the 512 that both rows share.
    EXPECT_EQ(grid->CellWarnings().Flags(8, 11), 512 | 2048);
    EXPECT_EQ(grid->CellWarnings().Flags(8, 12), 2048);
}

TEST_F(RecallInterviewTest, GoingToTheNextWarningBeforeAnyCheckSaysThereAreNone)
{
    QStringList messages;
    QObject::connect(grid.get(), &FooditemsArray::StatusMsgChanged, [&](QString& text) { messages.append(text); });
    // Before any check no warning is stored, and the message differs from the one given when the
    // search has run past the last warning.
    grid->GotoNextWarning();
    EXPECT_EQ(messages, QStringList{QStringLiteral("No warnings.")});

    Rows({QStringLiteral("toast"), QStringLiteral("tea, milk")});
    int32_t end = -1;
    grid->UpdatePIPWarnings(1, end);
    cells().SetRow(1);
    cells().SetCol(11);
    grid->GotoNextWarning();
    EXPECT_EQ(cells().Row(), 2);
    EXPECT_EQ(cells().Col(), 11);
    // The search goes forward from the cursor and does not wrap round: with nothing after row 2
    // the cursor stays where it is and only the message changes.
    grid->GotoNextWarning();
    EXPECT_EQ(messages.last(), QStringLiteral("No more warnings."));
    EXPECT_EQ(cells().Row(), 2);
}

TEST_F(RecallInterviewTest, AResolvedRowKeepsItsWarningsInALighterLook)
{
    Rows({QStringLiteral("tea, milk"), QStringLiteral("pie, cream")});
    // Both rows have a comma in their quick code and so the same warning. The "$$ok" note gives
    // row 1 the lighter look without clearing its flag, while "$$resolve" does not count and row 2
    // keeps the bold, darker one.
    Fill(1, {{16, QStringLiteral("$$ok")}});
    Fill(2, {{16, QStringLiteral("X:1; $$resolve")}, {12, QStringLiteral("Pie")}});
    int32_t end = -1;
    grid->UpdatePIPWarnings(1, end);
    using P = GridModel::CellProperty;
    EXPECT_EQ(grid->CellWarnings().Flags(1, 11), 256);
    EXPECT_FALSE(cells().Cell(P::FontBold, 1, 11).toBool());
    EXPECT_EQ(cells().Cell(P::BackColor, 1, 11).toInt(), GlobalX::RGB(240, 240, 235));
    EXPECT_TRUE(cells().Cell(P::FontBold, 2, 11).toBool());
    EXPECT_EQ(cells().Cell(P::BackColor, 2, 11).toInt(), GlobalX::RGB(222, 222, 222));
    // The shading belongs to the cell with the warning: column 13 of the same row stays white, and
    // column 0 turns yellow to mark the row.
    EXPECT_EQ(cells().Cell(P::BackColor, 2, 13).toInt(), GlobalX::RGB(255, 255, 255));
    EXPECT_EQ(cells().Cell(P::BackColor, 2, 0).toInt(), GlobalX::RGB(255, 255, 0));
}

TEST_F(RecallInterviewTest, QuickCodesAreColouredByTheirKind)
{
    Rows({QStringLiteral("toast"), QStringLiteral("+ jam"), QStringLiteral("- butter")});
    int32_t end = -1;
    // The colours come from a pass of their own, separate from the warnings, and follow the prefix
    // of the quick code: none, "+" or "-".
    grid->UpdatePIPIngredientAndAdditionColourCoding(1, end);
    using P = GridModel::CellProperty;
    EXPECT_EQ(cells().Cell(P::ForeColor, 1, 11).toInt(), GlobalX::RGB(0, 0, 0));
    EXPECT_EQ(cells().Cell(P::ForeColor, 2, 11).toInt(), GlobalX::RGB(0, 150, 0));
    EXPECT_EQ(cells().Cell(P::ForeColor, 3, 11).toInt(), GlobalX::RGB(100, 0, 0));
}

TEST_F(RecallInterviewTest, TheQuestionsOfAFoodAreListedByTheirNames)
{
    // Three bits are set so that the list has a first and a last name to check, with separators
    // between them.
    grid->probes = {{QStringLiteral("K1"), 1 + 4096 + 32768}};
    Rows({QStringLiteral("toast"), QStringLiteral("+ jam")});
    Fill(1, {{4, QStringLiteral("K1")}, {12, QStringLiteral("Toast,white")}});
    Fill(2, {{4, QStringLiteral("K1")}});
    const QString names = grid->ProbeListText(1);
    EXPECT_TRUE(names.startsWith(QStringLiteral("Added_fat, "))) << names.toStdString();
    EXPECT_TRUE(names.endsWith(QStringLiteral(", Anything_Added"))) << names.toStdString();
    // The addition shares the key, and whatever names its list holds, it must not end in a
    // dangling separator.
    EXPECT_FALSE(grid->ProbeListText(2).endsWith(QStringLiteral(", ")));
    // This starts as true so that the call has to clear it: a list of questions is shown as
    // information and not as a warning.
    bool warning = true;
    EXPECT_EQ(grid->CellWarningsInfo(1, 11, warning), QStringLiteral("Questions: ") + names);
    EXPECT_FALSE(warning);
}

}  // namespace
