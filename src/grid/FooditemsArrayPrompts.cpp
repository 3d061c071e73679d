// The prompt engine of a recall interview: 100 ms after anything that can
// change what is to be asked, it chooses the one prompt for the cursor cell
// from the pass and the rows' interview state, fills the prompt bar with the
// question, the interviewer's information and the answer buttons with their
// action codes, places the bar beside the cell and shows or hides the Food
// and Quantity columns for the pass.

#include "grid/FooditemsArray.h"

#include "core/GlobalX.h"
#include "core/WER.h"
#include "grid/FoodSelectionList.h"
#include "grid/InterviewProbes.h"
#include "grid/InterviewPrompt.h"
#include "grid/MeasuresListBox.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "platform/Twips.h"

#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>

using GlobalX::kCrLf;

namespace {

QString QuickListIntroduction()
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

}  // namespace

QString FooditemsArray::ForgottenFoodPrompt(int32_t pass, bool opening)
{
    struct Forgotten {
        int32_t pass;
        const char* opening;
        const char* followUp;
    };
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

// What one run of the engine decides before it fills the bar, and the cell it decides for.
struct FooditemsArray::PromptChoice {
    int32_t row = 0;
    int32_t col = 0;
    int32_t pass = 0;
    bool mealRow = false;
    // The row's quick code.
    QString code;

    QString prompt;
    QString info;
    QString action;
    bool show = true;
    bool resume = false;
    bool corner = false;
};

void FooditemsArray::UpdatePromptsAction()
{
    if (!InInterviewMode() || !mPrompt)
        return;
    // The interview moves its cursor without the cursor's own events: the
    // row counter follows it here, after every change it makes.
    ShowRowsInfo(QString());
    mPrompt->hide();
    GridModel& grid = Grid();
    PromptChoice p;
    p.row = grid.Row();
    p.col = grid.Col();
    if (p.row == 0)
        return;
    WER::Assert(p.row >= 1 && p.row < grid.Rows(), QStringLiteral("FIA298392838"));
    if (grid.RowSel() != p.row)
        return;

    for (int32_t i : {0, 1}) {
        mPrompt->SetButtonAction(i, QString());
        mPrompt->SetButtonVisible(i, false);
    }
    p.pass = mInterview->Pass();
    p.mealRow = !MealName(p.row).isEmpty();
    p.code = RaverEved(p.row);

    bool handled = false;
    // The quick list and the forgotten foods take their entries in the Description column alone.
    if (p.pass < kPassTimesIntroduction && (!p.code.isEmpty() || p.col != kDescriptionCol)) {
        p.resume = true;
        handled = true;
    }
    if (p.pass >= kPassTimes && !handled && p.col == kMealCol && !mInterview->IsTimeConfirmed(p.row))
        handled = ChooseTimePrompt(p);
    if (p.pass >= kPassDetail && !handled && !p.mealRow)
        handled = ChooseProbePrompt(p);
    if (!handled && !ChoosePassPrompt(p))
        return;
    if (p.resume)
        ChooseResumePrompt(p);
    ShowPromptChoice(p);
}

void FooditemsArray::SetPromptButton(int32_t index, const QString& caption, bool visible)
{
    mPrompt->SetButtontext(index, caption);
    mPrompt->SetButtonVisible(index, visible);
}

bool FooditemsArray::ChooseTimePrompt(PromptChoice& p)
{
    const int32_t row = p.row;
    if (p.mealRow) {
        const QString next = row + 1 < Grid().Rows() ? GlobalX::SpokenWords(RaverEved(row + 1)) : QString();
        p.prompt = QStringLiteral("You said you had ") + next + QStringLiteral(" at ") + MealName(row) +
                   QStringLiteral(". Is that correct?");
        SetPromptButton(0, QStringLiteral("Yes"), true);
        p.action = QStringLiteral("CORRECTTIME");
        return true;
    }
    if (p.code.isEmpty())
        return false;
    p.prompt = QStringLiteral("What time did you start to consume the ") + InterviewProbes::FoodPromptText(p.code) +
               QStringLiteral("?");
    p.info = QStringLiteral("Enter time as AM or PM. For multiple times, enter times separated with a comma.") +
             kCrLf + kCrLf +
             QStringLiteral("If the time is not known enter BREAKFAST, MID-MORNING, LUNCH, MID-AFTERNOON, "
                            "DINNER or SUPPER.");
    SetPromptButton(0, QStringLiteral("Same As Above"), !EffectiveMealName(row).isEmpty());
    p.action = QStringLiteral("SAMETIMEASABOVE");
    return true;
}

bool FooditemsArray::ChooseProbePrompt(PromptChoice& p)
{
    const int32_t row = p.row;
    const int32_t col = p.col;
    const int32_t food = mInterview->ParentFoodRow(row);
    if (food == -1)
        return false;
    const bool answerLine = RowIsEmpty3(row) && row != food && mInterview->HasPendingProbes(food) && col == kDescriptionCol;
    if (!answerLine && !(col == kDescriptionCol && mInterview->HasPendingProbes(row))) {
        if (mInterview->PassEntryColumn() != -1 && col != mInterview->PassEntryColumn())
            p.resume = true;
        return false;
    }
    const int32_t probe = mInterview->DropStrayProbeBits(food);
    if (probe == 0)
        return false;
    const bool firstForm = mInterview->IsProbeFirstForm(food);
    p.prompt = ProbeQuestion(probe, RaverEved(food), firstForm);
    if (ProbeButtonFlag(probe, firstForm) != 1) {
        SetPromptButton(0, QStringLiteral("DK"), true);
        p.action = QStringLiteral("ADDITIONDK");
        return true;
    }
    SetPromptButton(0, answerLine || firstForm ? QStringLiteral("No") : QStringLiteral("No More"), true);
    p.action = QStringLiteral("ADDITIONNO");
    if (answerLine) {
        SetPromptButton(1, QStringLiteral("DK"), true);
        mPrompt->SetButtonAction(1, QStringLiteral("ADDITIONDK"));
    }
    return true;
}

bool FooditemsArray::ChoosePassPrompt(PromptChoice& p)
{
    SetPromptButton(0, QStringLiteral("No"), true);
    switch (p.pass) {
    case kPassQuickList:
        if (mInterview->IsPassStart()) {
            p.prompt = QuickListIntroduction();
            p.info = QStringLiteral("Type foods into the Quick List column, one per line.");
            SetPromptButton(0, QStringLiteral("OK"), false);
            p.action = QStringLiteral("NEXTQL");
        } else {
            p.prompt = QStringLiteral("Did you have anything else?");
            p.action = QStringLiteral("NEXT");
        }
        return true;
    case 2: case 4: case 8: case 16: case 32: case 64: case 128: case 256:
        p.prompt = ForgottenFoodPrompt(p.pass, mInterview->IsPassStart());
        p.action = QStringLiteral("NEXT");
        return true;
    case kPassTimesIntroduction:
        p.prompt = QStringLiteral("I am now going to ask about the time you ate each food.");
        SetPromptButton(0, QStringLiteral("Continue"), true);
        p.action = QStringLiteral("NEXT");
        return true;
    case kPassTimes:
        ChooseTimesReviewPrompt(p);
        return true;
    case kPassDetailIntroduction:
        ChooseDetailIntroductionPrompt(p);
        return true;
    case kPassDetail:
        ChooseDetailPrompt(p);
        return true;
    case kPassFinalQuestion:
    case kPassFinished:
        ChooseClosingPrompt(p);
        return true;
    default:
        WER::FatalError(QStringLiteral("FIA98998928398"), true);
        return false;
    }
}

void FooditemsArray::ChooseTimesReviewPrompt(PromptChoice& p)
{
    SetPromptButton(0, QStringLiteral("No"), false);
    if (!mInterview->AllTimesConfirmed()) {
        p.resume = true;
    } else if (mInterview->MealsInTimeOrder()) {
        p.info = QStringLiteral("Now review the information you have collected so far.") +
                 QStringLiteral(" For example, check for simple spelling mistakes and that the times you "
                                "entered are correct.") +
                 kCrLf + kCrLf + QStringLiteral("When ready, click Continue to start the next pass.");
        SetPromptButton(0, QStringLiteral("Continue"), true);
        p.action = QStringLiteral("SORTTIMESANDNEXT");
    } else {
        p.info = QStringLiteral("You have now collected times for all foods entered so far. ") +
                 QStringLiteral("When ready, click Sort to sort into chronological order and continue.");
        SetPromptButton(0, QStringLiteral("Sort"), true);
        p.action = QStringLiteral("SORTTIMES");
    }
}

void FooditemsArray::ChooseDetailIntroductionPrompt(PromptChoice& p)
{
    if (mInterview->AllTimesConfirmed() && mInterview->MealsInTimeOrder()) {
        p.prompt = QStringLiteral("I will now be asking you more detailed questions about the foods reported "
                                  "so far as well as about additional foods and drinks you may have had.") +
                   kCrLf + kCrLf +
                   QStringLiteral("When I ask you how much you ate you can use the drawings and food photos "
                                  "from the Food Model Booklet to help.");
        SetPromptButton(0, QStringLiteral("Continue"), true);
        p.action = QStringLiteral("NEXT");
    } else if (mInterview->AllTimesConfirmed()) {
        p.info = QStringLiteral("You must sort again before the next questions can be asked.");
        SetPromptButton(0, QStringLiteral("Sort"), true);
        p.action = QStringLiteral("SORTTIMES");
        p.corner = true;
    } else {
        p.info = QStringLiteral("Some food items have not been assigned a time when consumed.");
        SetPromptButton(0, QStringLiteral("Resume"), true);
        p.action = QStringLiteral("RESUMEPROBES");
    }
}

void FooditemsArray::ChooseDetailPrompt(PromptChoice& p)
{
    const int32_t row = p.row;
    const bool mealCell = p.mealRow && p.col == kMealCol;
    SetPromptButton(0, QStringLiteral("No"), false);
    if (p.col == kFoodCol && !p.code.isEmpty() && FoodName(row).isEmpty()) {
        p.info = QStringLiteral("To start probing questions for ") + RaverEved2(row) + QStringLiteral(" press Enter");
        p.show = !mFoodList || mFoodList->isHidden();
    } else if (mealCell && mInterview->MealNeedsBetweenMealPrompt(row)) {
        ChooseBetweenMealPrompt(p);
    } else if (mealCell && mInterview->IsFlagSet(row, kStatusMealReview)) {
        const QString meal = MealName(row);
        p.prompt = QStringLiteral("At ") + meal +
                   QStringLiteral(" you had <list foods and amounts>.  Is this correct? Did you have anything "
                                  "else at ") +
                   meal + QStringLiteral("?");
        SetPromptButton(0, QStringLiteral("No Changes"), true);
        p.action = QStringLiteral("MEALREVIEWOK");
        p.corner = true;
    } else if (mealCell && mInterview->IsFlagSet(row, kStatusAfterLastMeal)) {
        p.prompt = QStringLiteral("Did you have anything to eat or drink after the ") + mInterview->MealFoodList(row) +
                   QStringLiteral(" at ") + MealName(row) + QStringLiteral(" and before midnight yesterday?");
        SetPromptButton(0, QStringLiteral("No"), true);
        p.action = QStringLiteral("AFTERLASTMEALNO");
        SetPromptButton(1, QStringLiteral("Yes"), true);
        mPrompt->SetButtonAction(1, QStringLiteral("AFTERLASTMEALYES"));
    } else {
        p.resume = true;
    }
}

void FooditemsArray::ChooseBetweenMealPrompt(PromptChoice& p)
{
    if (!mInterview->AllTimesConfirmed()) {
        p.info = QStringLiteral("Some food items have not been assigned a time when consumed.");
        SetPromptButton(0, QStringLiteral("Resume"), true);
        p.action = QStringLiteral("RESUMEPROBES");
    } else if (!mInterview->MealsInTimeOrder()) {
        p.info = QStringLiteral("You must sort again before all meal questions can be asked.");
        SetPromptButton(0, QStringLiteral("Sort"), true);
        p.action = QStringLiteral("SORTTIMES");
        p.corner = true;
    } else {
        p.prompt = mInterview->BetweenMealPrompt(p.row);
        SetPromptButton(0, QStringLiteral("No"), true);
        p.action = QStringLiteral("BEFOREMEALNO");
        SetPromptButton(1, QStringLiteral("Yes"), true);
        mPrompt->SetButtonAction(1, QStringLiteral("BEFOREMEALYES"));
    }
}

void FooditemsArray::ChooseClosingPrompt(PromptChoice& p)
{
    if (!RowIsEmpty3(p.row) || p.col != kDescriptionCol) {
        p.resume = true;
        return;
    }
    // Questions still waiting send the interview back to them.
    const bool waiting = !IsInterviewComplete();
    if (waiting)
        SetInterviewPass(kPassDetail);
    if (waiting || p.row < UsedRowCount(false)) {
        p.resume = true;
        return;
    }
    if (p.pass == kPassFinalQuestion && mInterview->IsPassStart()) {
        p.prompt = QStringLiteral("Do you remember anything else you ate or drank yesterday, even small "
                                  "amounts, anything you ate in the car, in meetings, or while "
                                  "shopping, cooking or cleaning up?");
        SetPromptButton(0, QStringLiteral("No"), true);
        p.action = QStringLiteral("FINISHED");
    } else {
        p.prompt = QStringLiteral("Thank-you.");
        SetPromptButton(0, QStringLiteral("Save"), true);
        p.action = QStringLiteral("SAVEANDNEXT");
    }
}

void FooditemsArray::ChooseResumePrompt(PromptChoice& p)
{
    p.prompt.clear();
    if (mInterview->MealsInTimeOrder() || p.pass < kPassDetail) {
        p.info = QStringLiteral("To resume probing questions click Resume.");
        SetPromptButton(0, QStringLiteral("Resume"), true);
        p.action = QStringLiteral("RESUMEPROBES");
        p.show = mEditCtrl->isHidden() && mMeasuresList->isHidden() && (!mFoodList || mFoodList->isHidden());
    } else {
        p.info = QStringLiteral("You must sort again to continue.");
        SetPromptButton(0, QStringLiteral("Sort"), true);
        p.action = QStringLiteral("SORTTIMES");
    }
    p.corner = true;
}

void FooditemsArray::ShowPromptChoice(const PromptChoice& p)
{
    const QString keys = PromptKeysHint();
    mPrompt->SetPrompt(p.prompt, keys.isEmpty()   ? p.info
                                 : p.info.isEmpty() ? keys
                                                    : p.info + kCrLf + kCrLf + keys);
    mPrompt->SetButtonAction(0, p.action);
    mPrompt->raise();
    PlacePrompt(p.corner);
    mPrompt->setVisible(p.show);
    mPromptPlaced = true;

    ShowInterviewColumns();
}

void FooditemsArray::ShowInterviewColumns()
{
    if (!InInterviewMode())
        return;
    struct InterviewColumn {
        int32_t col;
        // The first pass that takes answers in it; 0 for none.
        int32_t fromPass;
        int32_t width;
    };
    static constexpr InterviewColumn kColumns[] = {
        {kDayCol, 0, 0},           {kMealCol, kPassTimes, 1200},      {kTimeCol, 0, 0},
        {kDescriptionCol, kPassQuickList, 2400}, {kFoodCol, kPassDetail, 3000}, {kQuantityCol, kPassDetail, 1500},
        {kFreqCol, 0, 0}};
    // A stored width outside these shows the column too narrow to read or
    // wider than the window, as a template's hidden columns keep theirs.
    constexpr int32_t kNarrowest = 300;
    constexpr int32_t kWidest = 6000;
    GridModel& grid = Grid();
    const int32_t pass = mInterview->Pass();
    bool changed = false;
    for (const InterviewColumn& column : kColumns) {
        const bool show = column.fromPass != 0 && pass >= column.fromPass;
        const int32_t width = grid.ColWidth(column.col);
        if (show && (grid.ColHidden(column.col) || width < kNarrowest || width > kWidest)) {
            grid.SetColHidden(column.col, false);
            if (width < kNarrowest || width > kWidest)
                grid.SetColWidth(column.col, column.width);
            changed = true;
        } else if (!show && !grid.ColHidden(column.col) && column.col != grid.Col()) {
            grid.SetColHidden(column.col, true);
            changed = true;
        }
    }
    if (changed)
        FitColumns(-1);
}

void FooditemsArray::PlaceInterviewCursor()
{
    if (!InInterviewMode())
        return;
    ShowInterviewColumns();
    GridModel& grid = Grid();
    const int32_t pass = mInterview->Pass();
    int32_t row = 1;
    int32_t col = kDescriptionCol;
    if (pass <= kPassTimesIntroduction) {
        row = UsedRowCount(false);
    } else if (pass <= kPassDetailIntroduction) {
        int32_t open = -1;
        row = mInterview->FirstUnconfirmedTimeRow(open) ? open : UsedRowCount(false);
        col = kMealCol;
    }
    if (row >= grid.Rows() - 1)
        SetRows(row + 10);
    grid.Select(row, col, row, col);
    ShowRowsAtCursor();
    StartPromptTimer();
}

void FooditemsArray::ShowRowsAtCursor()
{
    GridModel& grid = Grid();
    // A view placed while hidden or not yet sized, or scrolled through the
    // rows of the document before, holds an offset of no meaning: the rows
    // go back to the first and the columns to the left before the cursor
    // is sought.
    mGrid->SetTopRow(1);
    mGrid->horizontalScrollBar()->setValue(mGrid->horizontalScrollBar()->minimum());
    if (grid.Row() >= 1 && grid.Row() < grid.Rows())
        grid.ShowCell(grid.Row(), std::max(1, grid.Col()));
    if (InInterviewMode() && mGrid->isVisible())
        mGrid->setFocus();
}

void FooditemsArray::PlacePrompt(bool corner)
{
    const GridModel& grid = Grid();
    const double barWidth = Twips::FromPixels(mPrompt->width());
    const double barHeight = Twips::FromPixels(mPrompt->height());
    const double controlHeight = Height();
    const double gridLeft = mGrid->Left();
    const double gridTop = mGrid->Top();
    const double gridWidth = mGrid->Width();
    const double cellBottom = gridTop + mGrid->CellTop() + mGrid->CellHeight() + 50;
    double left = 0;
    double top = 0;
    if (corner) {
        left = std::max(0.0, gridWidth - barWidth - 350);
        top = std::max(0.0, controlHeight - barHeight - 750);
        if (cellBottom >= top)
            top = 750;
    } else {
        const int32_t c = grid.Col() < kDescriptionCol ? kDescriptionCol : grid.Col();
        const QRect cell = mGrid->CellRect(grid.Row(), c);
        left = gridLeft + Twips::FromPixels(cell.left()) + Twips::FromPixels(cell.width()) + 140;
        if (left + barWidth > gridLeft + gridWidth - 250)
            left = gridLeft + gridWidth - 250 - barWidth;
        top = cellBottom;
    }
    if (top + barHeight + 750 > controlHeight)
        top = std::max(0.0, controlHeight - barHeight - 750);
    mPrompt->move(Twips::ToPixels(left), Twips::ToPixels(top));
}
