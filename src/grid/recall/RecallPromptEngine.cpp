/*
 * Builds a prompt by passing one Choice through a chain of steps. PromptFor fills it from the
 * cursor cell and the interview state, then tries the time step, the probe step and the pass step
 * in turn, and the first to return true ends the search. Apart from that, a step may set resume;
 * ChooseResumePrompt then runs last and writes over the question, the information and the first
 * button. The engine keeps no choice between calls, so a changed row, pass or open editor needs a
 * new call of PromptFor.
 */
#include "grid/recall/RecallPromptEngine.h"

#include "core/GlobalX.h"
#include "core/WER.h"
#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/InterviewProbes.h"
#include "grid/rows/InterviewRows.h"

#include <utility>

using GlobalX::kCrLf;
using M = FoodItemsModel;
using I = InterviewRows;

// The rows and the interview are held by reference and must outlive the engine. An empty
// interviewComplete is allowed: ChooseClosingPrompt tests it before the call and then takes
// nothing to be waiting.
RecallPromptEngine::RecallPromptEngine(const FoodItemsModel& rows, InterviewRows& interview,
                                       std::function<bool()> interviewComplete)
    : mRows(rows), mInterview(interview), mInterviewComplete(std::move(interviewComplete))
{
}

QString RecallPromptEngine::QuickListIntroduction()
{
    return QStringLiteral("First we will make a list of the foods you ate and drank yesterday.") +
           QStringLiteral(" It may help you remember what you ate by thinking about where you were, who you were with, "
                          "or what you were doing yesterday, like going to work, eating out, or watching television.") +
           kCrLf + kCrLf +
           QStringLiteral(" Please tell me everything you had to eat or drink yesterday, from midnight to midnight.") +
           QStringLiteral(" Include everything you had at home and away, even snacks, coffee, drinks and alcoholic "
                          "drinks.") +
           QStringLiteral(" I will ask you for specific details and amounts for foods in a few minutes. At this time "
                          "just tell me what you had.");
}

// Gives a null string for a pass that is not in the table. The caller's case labels in
// ChoosePassPrompt and the table's pass values must therefore stay in step, or the bar would show
// without a question.
QString RecallPromptEngine::ForgottenFoodPrompt(int32_t pass, bool opening)
{
    struct Forgotten {
        int32_t pass;
        const char* opening;
        const char* followUp;
    };
    // The opening text is a fragment set into a sentence, while the follow-up is a whole question.
    // Pass 64 opens with "In addition to the foods you have already told me about did you have any
    // bread or bread rolls?". Pass 256 has no fragment, so its null pointer selects "anything
    // else?" and must be tested before fromLatin1 reads it.
    static constexpr Forgotten kTable[] = {
        {2, "tea, coffee, soft drinks, milk or juice", "Did you have any other tea, coffee, soft drinks, milk or juice?"},
        {4, "beer, wines, spirits or other drinks", "Did you have any other beer, wines, spirits or other drinks?"},
        {8, "biscuits, ice cream, lollies, chocolate or other sweet foods",
         "Did you have any other biscuits, ice cream, lollies, chocolate or other sweet foods?"},
        {16, "potato chips, nuts, crackers or other snack foods",
         "Did you have any other chips, nuts, crackers or other snack foods?"},
        {32, "fruits, vegetables or cheese", "Did you have any other fruits, vegetables or cheese?"},
        {64, "bread or bread rolls", "Did you have any other bread or bread rolls?"},
        {128, "vitamin, mineral or other supplements", "Did you have anything other vitamin, mineral or other supplements?"},
        {256, nullptr, "Did you have anything else?"},
    };
    for (const Forgotten& row : kTable) {
        if (row.pass != pass)
            continue;
        if (!opening)
            return QString::fromLatin1(row.followUp);
        const QString start = QStringLiteral("In addition to the foods you have already told me about did you have ");
        return row.opening ? start + QStringLiteral("any ") + QString::fromLatin1(row.opening) + QLatin1Char('?')
                           : start + QStringLiteral("anything else?");
    }
    return QString();
}

std::optional<RecallPrompt> RecallPromptEngine::PromptFor(int32_t row, int32_t col, const OpenEditors& open)
{
    Choice p;
    p.row = row;
    p.col = col;
    p.open = open;
    p.pass = mInterview.Pass();
    p.mealRow = !mRows.Meal(row).isEmpty();
    p.code = mRows.QuickCode(row);

    // Once handled is true the later steps are skipped, the pass prompt among them. It is separate
    // from resume: a step can ask for the resume prompt and still leave handled false.
    bool handled = false;
    // The quick list and the forgotten foods take their entries in the Description column alone.
    if (p.pass < I::kPassTimesIntroduction && (!p.code.isEmpty() || p.col != M::kDescriptionCol)) {
        // A Description cell whose row already holds a quick code counts as off the entry line
        // too. With a food typed in row 3, the cursor on row 3 gets the resume prompt, and on an
        // empty row below it the question of the pass.
        p.resume = true;
        handled = true;
    }
    // A meal row in this cell is always handled here, so the later steps see a meal cell only
    // after its time is confirmed. A row with neither meal nor quick code falls through to the
    // prompt of the pass.
    if (p.pass >= I::kPassTimes && !handled && p.col == M::kMealCol && !mInterview.IsTimeConfirmed(p.row))
        handled = ChooseTimePrompt(p);
    if (p.pass >= I::kPassDetail && !handled && !p.mealRow)
        handled = ChooseProbePrompt(p);
    // Here an unknown pass ends the call without a prompt, before resume is looked at.
    if (!handled && !ChoosePassPrompt(p))
        return std::nullopt;
    // Must come after the pass step. ChooseProbePrompt can set resume and return false, in which
    // case the pass step has already filled the prompt with texts that have to be replaced.
    if (p.resume)
        ChooseResumePrompt(p);
    return p.prompt;
}

// Leaves the button's action alone, so a caller that changes what a button means sets the action
// as well. A later call for the same index replaces an earlier one, which lets the pass steps
// start from a default and refine it.
void RecallPromptEngine::SetButton(Choice& p, int index, const QString& caption, bool visible)
{
    p.prompt.buttons[index].caption = caption;
    p.prompt.buttons[index].visible = visible;
}

bool RecallPromptEngine::ChooseTimePrompt(Choice& p) const
{
    const int32_t row = p.row;
    RecallPrompt& shown = p.prompt;
    if (p.mealRow) {
        // The meal is named by the food on the row right after it. On the last row there is none,
        // and the bound check keeps QuickCode from being asked for a row past the end.
        const QString next = row + 1 < mRows.RowCount() ? GlobalX::SpokenWords(mRows.QuickCode(row + 1)) : QString();
        shown.question = QStringLiteral("You said you had ") + next + QStringLiteral(" at ") + mRows.Meal(row) +
                         QStringLiteral(". Is that correct?");
        SetButton(p, 0, QStringLiteral("Yes"), true);
        shown.buttons[0].action = QStringLiteral("CORRECTTIME");
        return true;
    }
    if (p.code.isEmpty())
        return false;
    shown.question = QStringLiteral("What time did you start to consume the ") +
                     InterviewProbes::FoodPromptText(p.code) + QStringLiteral("?");
    shown.information =
        QStringLiteral("Enter time as AM or PM. For multiple times, enter times separated with a comma.") + kCrLf +
        kCrLf +
        QStringLiteral("If the time is not known enter BREAKFAST, MID-MORNING, LUNCH, MID-AFTERNOON, "
                       "DINNER or SUPPER.");
    // The button is hidden when EffectiveMeal gives nothing for this row, since there is then no
    // time to repeat. Its caption and action are filled in either way.
    SetButton(p, 0, QStringLiteral("Same As Above"), !mRows.EffectiveMeal(row).isEmpty());
    shown.buttons[0].action = QStringLiteral("SAMETIMEASABOVE");
    return true;
}

// Probes belong to the parent food, but the cursor may stand on the food or on the blank line
// where an answer is typed. The question, the first-form test and the remaining probes are
// therefore read from the parent row, not from the cursor row. Not const, because
// DropStrayProbeBits works on the interview itself.
bool RecallPromptEngine::ChooseProbePrompt(Choice& p)
{
    const int32_t row = p.row;
    const int32_t col = p.col;
    const int32_t food = mInterview.ParentFoodRow(row);
    if (food == -1)
        return false;
    // The blank row must be a different one from the food, and the food must still have probes
    // waiting; a blank row without a parent food has already left above.
    const bool answerLine = mRows.IsBlank(row) && row != food && mInterview.HasPendingProbes(food) &&
                            col == M::kDescriptionCol;
    if (!answerLine && !(col == M::kDescriptionCol && mInterview.HasPendingProbes(row))) {
        // A column of -1 means that the pass names no entry column, and then no cell is out of
        // place. Otherwise a cell outside that column is marked for resume, yet false is returned
        // so that the pass step still runs.
        if (mInterview.PassEntryColumn() != -1 && col != mInterview.PassEntryColumn())
            p.resume = true;
        return false;
    }
    // Pending probes may turn out to be stray bits alone. The result is then 0, there is no
    // question to ask, and the choice goes on to the pass step.
    const int32_t probe = mInterview.DropStrayProbeBits(food);
    if (probe == 0)
        return false;
    const bool firstForm = mInterview.IsProbeFirstForm(food);
    RecallPrompt& shown = p.prompt;
    shown.question = InterviewProbes::Question(probe, mRows.QuickCode(food), firstForm);
    // A flag other than 1 means the probe cannot be answered with a plain no, so DK takes the
    // first button and the second stays hidden.
    if (InterviewProbes::ButtonFlag(probe, firstForm) != 1) {
        SetButton(p, 0, QStringLiteral("DK"), true);
        shown.buttons[0].action = QStringLiteral("ADDITIONDK");
        return true;
    }
    // "No More" appears on the food's own row once the probe is past its first form. On the answer
    // line the caption is "No" in both forms, with DK beside it; on the food's row DK is not
    // offered for these probes.
    SetButton(p, 0, answerLine || firstForm ? QStringLiteral("No") : QStringLiteral("No More"), true);
    shown.buttons[0].action = QStringLiteral("ADDITIONNO");
    if (answerLine) {
        SetButton(p, 1, QStringLiteral("DK"), true);
        shown.buttons[1].action = QStringLiteral("ADDITIONDK");
    }
    return true;
}

bool RecallPromptEngine::ChoosePassPrompt(Choice& p)
{
    RecallPrompt& shown = p.prompt;
    // A starting value that the cases build on: the forgotten-food passes and the quick list
    // follow-up keep this visible "No" and add just the action, while the others replace or hide
    // it.
    SetButton(p, 0, QStringLiteral("No"), true);
    switch (p.pass) {
    case I::kPassQuickList:
        if (mInterview.IsPassStart()) {
            shown.question = QuickListIntroduction();
            shown.information = QStringLiteral("Type foods into the Quick List column, one per line.");
            // The button is hidden but its action is still set, so the prompt carries NEXTQL
            // although nothing can be clicked.
            SetButton(p, 0, QStringLiteral("OK"), false);
            shown.buttons[0].action = QStringLiteral("NEXTQL");
        } else {
            shown.question = QStringLiteral("Did you have anything else?");
            shown.buttons[0].action = QStringLiteral("NEXT");
        }
        return true;
    case 2: case 4: case 8: case 16: case 32: case 64: case 128: case 256:
        shown.question = ForgottenFoodPrompt(p.pass, mInterview.IsPassStart());
        shown.buttons[0].action = QStringLiteral("NEXT");
        return true;
    case I::kPassTimesIntroduction:
        shown.question = QStringLiteral("I am now going to ask about the time you ate each food.");
        SetButton(p, 0, QStringLiteral("Continue"), true);
        shown.buttons[0].action = QStringLiteral("NEXT");
        return true;
    case I::kPassTimes:
        ChooseTimesReviewPrompt(p);
        return true;
    case I::kPassDetailIntroduction:
        ChooseDetailIntroductionPrompt(p);
        return true;
    case I::kPassDetail:
        ChooseDetailPrompt(p);
        return true;
    case I::kPassFinalQuestion:
    case I::kPassFinished:
        ChooseClosingPrompt(p);
        return true;
    default:
        WER::FatalError(QStringLiteral("FIA98998928398"), true);
        return false;
    }
}

void RecallPromptEngine::ChooseTimesReviewPrompt(Choice& p) const
{
    RecallPrompt& shown = p.prompt;
    // Hidden first because the branch for unconfirmed times fills in no button itself; it leaves
    // that to ChooseResumePrompt.
    SetButton(p, 0, QStringLiteral("No"), false);
    if (!mInterview.AllTimesConfirmed()) {
        p.resume = true;
    } else if (mInterview.MealsInTimeOrder()) {
        // Meals already in order go to SORTTIMESANDNEXT under the caption Continue. Meals out of
        // order get SORTTIMES instead.
        shown.information = QStringLiteral("Now review the information you have collected so far.") +
                            QStringLiteral(" For example, check for simple spelling mistakes and that the times you "
                                           "entered are correct.") +
                            kCrLf + kCrLf + QStringLiteral("When ready, click Continue to start the next pass.");
        SetButton(p, 0, QStringLiteral("Continue"), true);
        shown.buttons[0].action = QStringLiteral("SORTTIMESANDNEXT");
    } else {
        shown.information = QStringLiteral("You have now collected times for all foods entered so far. ") +
                            QStringLiteral("When ready, click Sort to sort into chronological order and continue.");
        SetButton(p, 0, QStringLiteral("Sort"), true);
        shown.buttons[0].action = QStringLiteral("SORTTIMES");
    }
}

void RecallPromptEngine::ChooseDetailIntroductionPrompt(Choice& p) const
{
    RecallPrompt& shown = p.prompt;
    // The tests run from the strictest down: confirmed and sorted goes on, confirmed but unsorted
    // asks for a sort, and unconfirmed times send the interviewer back. Order is not reported as
    // the problem while times are missing.
    if (mInterview.AllTimesConfirmed() && mInterview.MealsInTimeOrder()) {
        shown.question = QStringLiteral("I will now be asking you more detailed questions about the foods reported "
                                        "so far as well as about additional foods and drinks you may have had.") +
                         kCrLf + kCrLf +
                         QStringLiteral("When I ask you how much you ate you can use the drawings and food photos "
                                        "from the Food Model Booklet to help.");
        SetButton(p, 0, QStringLiteral("Continue"), true);
        shown.buttons[0].action = QStringLiteral("NEXT");
    } else if (mInterview.AllTimesConfirmed()) {
        shown.information = QStringLiteral("You must sort again before the next questions can be asked.");
        SetButton(p, 0, QStringLiteral("Sort"), true);
        shown.buttons[0].action = QStringLiteral("SORTTIMES");
        shown.corner = true;
    } else {
        shown.information = QStringLiteral("Some food items have not been assigned a time when consumed.");
        SetButton(p, 0, QStringLiteral("Resume"), true);
        shown.buttons[0].action = QStringLiteral("RESUMEPROBES");
    }
}

void RecallPromptEngine::ChooseDetailPrompt(Choice& p) const
{
    const int32_t row = p.row;
    RecallPrompt& shown = p.prompt;
    const bool mealCell = p.mealRow && p.col == M::kMealCol;
    // The first branch shows information without a button, so the default "No" must not stay
    // visible there.
    SetButton(p, 0, QStringLiteral("No"), false);
    if (p.col == M::kFoodCol && !p.code.isEmpty() && mRows.Food(row).isEmpty()) {
        shown.information =
            QStringLiteral("To start probing questions for ") + mRows.QuickCodeText(row) + QStringLiteral(" press Enter");
        // With the food list already open the hint to press Enter has served its purpose, so the
        // bar stays hidden. If ChooseProbePrompt had asked for resume, the resume text replaces
        // this hint.
        shown.show = !p.open.foodList;
    } else if (mealCell && mInterview.MealNeedsBetweenMealPrompt(row)) {
        // The three meal questions have a fixed order: the gap before the meal, then its review,
        // then the time after the last meal. A row that qualifies for several gets the next one
        // when the earlier condition no longer holds.
        ChooseBetweenMealPrompt(p);
    } else if (mealCell && mInterview.IsFlagSet(row, I::kStatusMealReview)) {
        const QString meal = mRows.Meal(row);
        shown.question = QStringLiteral("At ") + meal + QStringLiteral(" you had ") + MealFoodsAndAmounts(row) +
                         QStringLiteral(".  Is this correct? Did you have anything else at ") + meal +
                         QStringLiteral("?");
        SetButton(p, 0, QStringLiteral("No Changes"), true);
        shown.buttons[0].action = QStringLiteral("MEALREVIEWOK");
        shown.corner = true;
    } else if (mealCell && mInterview.IsFlagSet(row, I::kStatusAfterLastMeal)) {
        shown.question = QStringLiteral("Did you have anything to eat or drink after the ") +
                         mInterview.MealFoodList(row) + QStringLiteral(" at ") + mRows.Meal(row) +
                         QStringLiteral(" and before midnight yesterday?");
        SetButton(p, 0, QStringLiteral("No"), true);
        shown.buttons[0].action = QStringLiteral("AFTERLASTMEALNO");
        SetButton(p, 1, QStringLiteral("Yes"), true);
        shown.buttons[1].action = QStringLiteral("AFTERLASTMEALYES");
    } else {
        p.resume = true;
    }
}

QString RecallPromptEngine::MealFoodsAndAmounts(int32_t mealRow) const
{
    QStringList foods;
    // A meal's foods run from the row after it to the next row that carries a meal, or to the end.
    // With meals on rows 4 and 8, rows 5 to 7 are read, less the empty rows and the additions or
    // ingredients.
    for (int32_t row = mealRow + 1; row < mRows.RowCount() && mRows.Meal(row).isEmpty(); ++row) {
        if (mRows.QuickCode(row).isEmpty() || mRows.IsAdditionOrIngredient(row))
            continue;
        QString food = GlobalX::SpokenWords(mRows.QuickCode(row));
        // Read out as words, not in the capitals the interview stores.
        const QString amount = mRows.Quantity(row).trimmed().toLower();
        if (!amount.isEmpty())
            food += QStringLiteral(" (") + amount + QLatin1Char(')');
        foods.append(food);
    }
    return InterviewRows::JoinAnd(foods);
}

void RecallPromptEngine::ChooseBetweenMealPrompt(Choice& p) const
{
    RecallPrompt& shown = p.prompt;
    // This meal's own time is confirmed by now, but another meal's may not be. Asking about the
    // gap before a meal makes sense once all times are known and in order, so both are settled
    // first.
    if (!mInterview.AllTimesConfirmed()) {
        shown.information = QStringLiteral("Some food items have not been assigned a time when consumed.");
        SetButton(p, 0, QStringLiteral("Resume"), true);
        shown.buttons[0].action = QStringLiteral("RESUMEPROBES");
    } else if (!mInterview.MealsInTimeOrder()) {
        shown.information = QStringLiteral("You must sort again before all meal questions can be asked.");
        SetButton(p, 0, QStringLiteral("Sort"), true);
        shown.buttons[0].action = QStringLiteral("SORTTIMES");
        shown.corner = true;
    } else {
        shown.question = mInterview.BetweenMealPrompt(p.row);
        SetButton(p, 0, QStringLiteral("No"), true);
        shown.buttons[0].action = QStringLiteral("BEFOREMEALNO");
        SetButton(p, 1, QStringLiteral("Yes"), true);
        shown.buttons[1].action = QStringLiteral("BEFOREMEALYES");
    }
}

void RecallPromptEngine::ChooseClosingPrompt(Choice& p)
{
    RecallPrompt& shown = p.prompt;
    // Tested before the callback, so that interviewComplete runs for a blank Description cell
    // alone. On this early return backToDetail keeps its default of false, even if questions are
    // waiting.
    if (!mRows.IsBlank(p.row) || p.col != M::kDescriptionCol) {
        p.resume = true;
        return;
    }
    // Questions still waiting send the interview back to them.
    const bool waiting = mInterviewComplete && !mInterviewComplete();
    shown.backToDetail = waiting;
    // A blank row among the used ones is no place to close the interview. With a used count of 5,
    // row 3 resumes and row 5 gets the closing question. backToDetail was set above and stays in
    // the prompt through the resume step.
    if (waiting || p.row < mRows.UsedRowCount()) {
        p.resume = true;
        return;
    }
    // The last question is asked at the start of its pass. Later in that pass, and in the finished
    // pass, the Save prompt is shown.
    if (p.pass == I::kPassFinalQuestion && mInterview.IsPassStart()) {
        shown.question = QStringLiteral("Do you remember anything else you ate or drank yesterday, even small "
                                        "amounts, anything you ate in the car, in meetings, or while "
                                        "shopping, cooking or cleaning up?");
        SetButton(p, 0, QStringLiteral("No"), true);
        shown.buttons[0].action = QStringLiteral("FINISHED");
    } else {
        shown.question = QStringLiteral("Thank-you.");
        SetButton(p, 0, QStringLiteral("Save"), true);
        shown.buttons[0].action = QStringLiteral("SAVEANDNEXT");
    }
}

void RecallPromptEngine::ChooseResumePrompt(Choice& p) const
{
    RecallPrompt& shown = p.prompt;
    // The pass step may have left its question here. The second button needs no reset, because no
    // path that sets resume fills it.
    shown.question.clear();
    // Before the detail pass meals may still be out of order, so Resume is offered regardless.
    // From the detail pass on, the meals must be sorted before the interview can go on.
    if (mInterview.MealsInTimeOrder() || p.pass < I::kPassDetail) {
        shown.information = QStringLiteral("To resume probing questions click Resume.");
        SetButton(p, 0, QStringLiteral("Resume"), true);
        shown.buttons[0].action = QStringLiteral("RESUMEPROBES");
        shown.show = !p.open.editBox && !p.open.measuresList && !p.open.foodList;
    } else {
        shown.information = QStringLiteral("You must sort again to continue.");
        SetButton(p, 0, QStringLiteral("Sort"), true);
        shown.buttons[0].action = QStringLiteral("SORTTIMES");
    }
    shown.corner = true;
}
