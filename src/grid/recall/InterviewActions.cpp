/*
 * Carries out the action codes of the prompt bar by changing flags in mInterview and calling the
 * window's callbacks. Run handles the codes that move the interview along and passes the rest to
 * RunClosing, which asserts on a code it does not know. Flags are changed before gotoNextCell is
 * called, because the search for the next question has to see the answer just given. The static
 * functions stand apart from this state: they read button texts and interview status, or repair
 * the meal state after a heading is removed.
 */
#include "grid/recall/InterviewActions.h"

#include "core/GlobalX.h"
#include "core/WER.h"
#include "grid/recall/InterviewNextCell.h"
#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/InterviewProbes.h"
#include "grid/rows/InterviewRows.h"

#include <utility>

namespace {

const QString kYes = QStringLiteral("Yes");
const QString kNo = QStringLiteral("No");
const QString kResume = QStringLiteral("Resume");

}  // namespace

// Rows and interview are changed through these references and must outlive this object. The
// window's callbacks are called without a test for empty ones.
InterviewActions::InterviewActions(FoodItemsModel& rows, InterviewRows& interview, Window window)
    : mRows(rows), mInterview(interview), mWindow(std::move(window))
{
}

std::optional<int32_t> InterviewActions::ButtonForKey(QChar key, const Buttons& buttons)
{
    // Upper-casing lets y and n work as well. With the buttons "Yes" and "No", an n gives 1.
    const QChar letter = key.toUpper();
    if (letter != QLatin1Char('Y') && letter != QLatin1Char('N'))
        return std::nullopt;
    std::optional<int32_t> yes;
    std::optional<int32_t> no;
    for (int32_t i : {0, 1}) {
        if (buttons[i] == kYes)
            yes = i;
        else if (buttons[i] == kNo)
            no = i;
    }
    // Without a "Yes" the bar asks no yes-or-no question: an N begins a
    // food's name, as "No" alone ends a list of forgotten foods.
    if (!yes)
        return std::nullopt;
    // On a bar with "Yes" but no "No", an N finds no button and the result is empty.
    return letter == QLatin1Char('Y') ? yes : no;
}

// Keeps in step with ButtonForKey: a bar without "Yes" gets no Y or N hint, even when it shows
// "No". Resume is looked for on the first button alone.
QString InterviewActions::KeysHint(const Buttons& buttons)
{
    if (buttons[0] == kResume)
        return QStringLiteral("Press Enter or F11 to resume.");
    const bool yes = buttons[0] == kYes || buttons[1] == kYes;
    const bool no = buttons[0] == kNo || buttons[1] == kNo;
    if (!yes)
        return QString();
    return no ? QStringLiteral("Press Y for Yes or N for No.") : QStringLiteral("Press Y for Yes.");
}

void InterviewActions::MealHeadingRemoved(FoodItemsModel& rows, InterviewRows& interview, int32_t row)
{
    // The heading is already gone, so row is now the line that followed it and the search for the
    // next meal starts one below. With row 5 and the next meal at 8, rows 5 to 7 lose their
    // confirmed time, blank ones excepted.
    const int32_t last = rows.UsedRowCount() - 1;
    int32_t nextMeal = -1;
    for (int32_t r = row + 1; r <= last && nextMeal == -1; ++r)
        if (!rows.Meal(r).isEmpty())
            nextMeal = r;
    if (nextMeal != -1)
        for (int32_t r = row; r < nextMeal; ++r)
            if (!rows.IsBlank(r))
                interview.SetTimeConfirmed(r, false);
    InterviewNextCell(rows, interview).UpdateMealFlags(row);
}

// One used row or none counts as no interview. A finished pass with unsaved changes is still in
// progress, and outside interview mode two used rows are enough, whatever the pass.
bool InterviewActions::InProgress(int32_t usedRows, bool interviewMode, int32_t pass, bool dirty)
{
    if (usedRows <= 1)
        return false;
    return !(interviewMode && pass == InterviewRows::kPassFinished && !dirty);
}

void InterviewActions::Run(const QString& code, int32_t row)
{
    if (code.isEmpty())
        return;
    if (code == QLatin1String("NEXT")) {
        StartNextPass();
    } else if (code == QLatin1String("SORTTIMES") || code == QLatin1String("SORTTIMESANDNEXT")) {
        // The undo step is taken before the sort, so that it holds the old order.
        mWindow.saveUndo(QStringLiteral("Sort foods"), false);
        mWindow.sortByTime();
        if (code == QLatin1String("SORTTIMES"))
            mWindow.gotoNextCell(1);
        else
            mWindow.setPass(InterviewRows::kPassDetailIntroduction);
    } else if (code == QLatin1String("SAMETIMEASABOVE")) {
        mInterview.SetTimeConfirmed(row, true);
        mWindow.gotoNextCell(row);
    } else if (code == QLatin1String("CORRECTTIME")) {
        mInterview.SetTimeConfirmed(row, true);
        // The row below is read next, so it has to exist. Its time is confirmed too when this row
        // starts a meal and a food is entered below.
        WER::Assert(row + 1 < mRows.RowCount(), QStringLiteral("FIA98392938"));
        if (!mRows.Meal(row).isEmpty() && !mRows.QuickCode(row + 1).isEmpty())
            mInterview.SetTimeConfirmed(row + 1, true);
        mWindow.gotoNextCell(row);
    } else if (code == QLatin1String("RESUMEPROBES")) {
        // The interview goes on where its order stands, whatever row a click
        // left the cursor on: the first question still open from the top.
        mWindow.gotoNextCell(1);
    } else if (code == QLatin1String("ADDITIONNO")) {
        AnswerProbeNo(row);
    } else if (code == QLatin1String("ADDITIONDK")) {
        AnswerProbeDontKnow(row);
    } else if (code == QLatin1String("BEFOREMEALNO")) {
        mInterview.SetFlag(row, InterviewRows::kStatusBeforeMeal, false);
        mWindow.gotoNextCell(1);
    } else if (code == QLatin1String("BEFOREMEALYES")) {
        // Both rows go in at the same index, which pushes the meal down to row + 2 and leaves the
        // cursor on the first new row. insertRow makes its own undo step, so none is saved here.
        mWindow.insertRow(row);
        mWindow.insertRow(row);
        mWindow.moveCursor(row, FoodItemsModel::kDescriptionCol);
    } else if (code == QLatin1String("MEALREVIEWOK")) {
        WER::Assert(!mRows.Meal(row).isEmpty(), QStringLiteral("FIA928938923"));
        // The review question is closed for this meal. When no meal follows, the question about
        // food after the last meal is opened before the search starts again from the top.
        mInterview.SetFlag(row, InterviewRows::kStatusMealReview, false);
        if (mRows.NextMealStart(row) == -1)
            mInterview.SetFlag(row, InterviewRows::kStatusAfterLastMeal, true);
        mWindow.gotoNextCell(1);
    } else if (code == QLatin1String("AFTERLASTMEALNO")) {
        mInterview.SetFlag(row, InterviewRows::kStatusAfterLastMeal, false);
        mWindow.gotoNextCell(1);
    } else {
        RunClosing(code, row);
    }
}

void InterviewActions::RunClosing(const QString& code, int32_t row)
{
    if (code == QLatin1String("AFTERLASTMEALYES")) {
        // One row is left free below the used ones: with 6 used rows, 0 to 5, the cursor goes to
        // row 7.
        mWindow.moveCursor(mRows.UsedRowCount() + 1, FoodItemsModel::kDescriptionCol);
    } else if (code == QLatin1String("FINISHED")) {
        mWindow.setPass(InterviewRows::kPassFinished);
    } else if (code == QLatin1String("SAVEANDNEXT") || code == QLatin1String("FINISH")) {
        if (GlobalX::AskQuestion(QStringLiteral("Save this interview and start next?")))
            mWindow.saveAndNext();
    } else if (code == QLatin1String("INITIALREVIEWSTART")) {
        mInterview.SetPassStart(false);
    } else if (code == QLatin1String("GOTOPASS4")) {
        mWindow.setPass(InterviewRows::kPassDetail);
        mWindow.gotoNextCell(1);
    } else if (code == QLatin1String("ADDITIONYES")) {
        // The addition goes directly below the row, and the cursor follows it without changing
        // column.
        mWindow.saveUndo(QStringLiteral("Additions"), false);
        mWindow.insertAddition(row + 1);
        mWindow.moveCursor(row + 1, mWindow.cursorCol());
    } else if (code == QLatin1String("HASKEDMEALREVIEWPROBE")) {
        // The mark is kept on the row that starts the meal, so the button may be pressed on any
        // row of that meal.
        mInterview.SetHasAskedMealReviewProbe(MealStartOf(row), true);
    } else if (code == QLatin1String("HASKEDBETWEENMEALPROBE")) {
        mInterview.SetHasAskedBetweenMealProbe(MealStartOf(row), true);
    } else {
        WER::Assert(false, QStringLiteral("FIA923892839"));
    }
}

void InterviewActions::StartNextPass()
{
    const int32_t pass = mInterview.Pass();
    WER::Assert(pass < InterviewRows::kPassFinished, QStringLiteral("FIA983298"));
    // Pass numbers double from one to the next, so pass 4 is followed by 8. The assertion above
    // stops a finished interview from being doubled past its last pass.
    const int32_t next = pass * 2;
    mWindow.setPass(next);
    // The times and detail passes start at their first open question, and the finished pass puts
    // the cursor below the foods. For another pass the cursor is not moved here.
    if (next == InterviewRows::kPassTimes || next == InterviewRows::kPassDetail)
        mWindow.gotoNextCell(1);
    else if (next == InterviewRows::kPassFinished)
        mWindow.moveCursor(mRows.UsedRowCount() + 1, FoodItemsModel::kDescriptionCol);
}

// Gives the food row through food and the probe as the result. A row without a parent food counts
// as probe 0, which fails the assertion; tag tells which caller it came from.
int32_t InterviewActions::PendingProbeOf(int32_t row, int32_t& food, const char* tag) const
{
    food = mInterview.ParentFoodRow(row);
    const int32_t probe = food == -1 ? 0 : InterviewProbes::NextPending(mInterview.Flags(food));
    WER::Assert(probe != 0, QString::fromLatin1(tag));
    return probe;
}

int32_t InterviewActions::MealStartOf(int32_t row) const
{
    const int32_t meal = mRows.MealStartAtOrAbove(row);
    WER::Assert(meal != -1, QStringLiteral("FIA28723827"));
    return meal;
}

void InterviewActions::AnswerProbeNo(int32_t row)
{
    int32_t food = -1;
    const int32_t probe = PendingProbeOf(row, food, "FIA98239823898");
    mInterview.SetFlag(food, probe, false);
    // While the food has further probes the cursor stays, and the same row serves for the next
    // one.
    if (mInterview.HasPendingProbes(food))
        return;
    // The empty row the probe was answered on goes, unless a meal starts below it.
    if (row != food && mRows.IsBlank(row) && (row + 1 >= mRows.RowCount() || mRows.Meal(row + 1).isEmpty())) {
        mWindow.saveUndo(QStringLiteral("Delete"), true);
        mWindow.deleteRow(row);
    }
    // The search starts from the food, since row may just have been deleted.
    mWindow.gotoNextCell(food);
}

void InterviewActions::AnswerProbeDontKnow(int32_t row)
{
    int32_t food = -1;
    const int32_t probe = PendingProbeOf(row, food, "FIA982398238153");
    const QString name = InterviewProbes::Words().value(probe);
    const QString about = QStringLiteral("Is there anything else you can tell me about the ");
    const QString question =
        probe == 2 ? about + mRows.QuickCodeText(food) + QStringLiteral("?") +
                         QStringLiteral(" (e.g. description, colour, taste, texture, main ingredients, other names)")
                   : about + name + QStringLiteral(" for the ") + mRows.QuickCodeText(food) + QStringLiteral("?");
    // The question comes before any change, so a cancel leaves the probe open and no undo step
    // behind. The key is built from the probe's name: "How_made" would give HOW_MADE_DK.
    const std::optional<QString> note = mWindow.askNote(question, mRows.Note(food), name.toUpper() + QStringLiteral("_DK"));
    if (!note)
        return;
    mWindow.saveUndo(QStringLiteral("Additions"), false);
    mWindow.setNote(food, *note);
    // The probe counts as answered once the note is stored. Unlike a No, this answer does not
    // delete the empty row it was given on.
    mInterview.SetFlag(food, probe, false);
    if (!mInterview.HasPendingProbes(food))
        mWindow.gotoNextCell(food);
}
