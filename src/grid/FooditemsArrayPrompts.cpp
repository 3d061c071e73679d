// The recall interview's prompt bar: 100 ms after anything that can change
// what is to be asked, the prompt engine chooses the one prompt for the
// cursor cell and the window shows it (the question, the interviewer's
// information, the answer buttons with their action codes), places the bar
// beside the cell and shows or hides the Food and Quantity columns for the
// pass.

#include "grid/FooditemsArray.h"

#include "core/GlobalX.h"
#include "core/WER.h"
#include "grid/FoodSelectionList.h"
#include "grid/InterviewPrompt.h"
#include "grid/MeasuresListBox.h"
#include "grid/RecallPromptEngine.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "platform/Twips.h"

#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>

using GlobalX::kCrLf;

void FooditemsArray::UpdatePromptsAction()
{
    if (!InInterviewMode() || !mPrompt)
        return;
    // The interview moves its cursor without the cursor's own events: the
    // row counter follows it here, after every change it makes.
    ShowRowsInfo(QString());
    mPrompt->hide();
    GridModel& grid = Grid();
    const int32_t row = grid.Row();
    const int32_t col = grid.Col();
    if (row == 0)
        return;
    WER::Assert(row >= 1 && row < grid.Rows(), QStringLiteral("FIA298392838"));
    if (grid.RowSel() != row)
        return;

    for (int32_t i : {0, 1}) {
        mPrompt->SetButtonAction(i, QString());
        mPrompt->SetButtonVisible(i, false);
    }
    RecallPromptEngine engine(*mItems, *mInterview, [this] { return NextCell().IsInterviewComplete(); });
    const RecallPromptEngine::OpenEditors open{.editBox = !mEditCtrl->isHidden(),
                                               .measuresList = !mMeasuresList->isHidden(),
                                               .foodList = mFoodList && !mFoodList->isHidden()};
    const std::optional<RecallPrompt> prompt = engine.PromptFor(row, col, open);
    if (!prompt)
        return;
    if (prompt->backToDetail)
        SetInterviewPass(InterviewRows::kPassDetail);
    ShowPrompt(*prompt);
}

void FooditemsArray::ShowPrompt(const RecallPrompt& prompt)
{
    for (int32_t i : {0, 1}) {
        const RecallPrompt::Button& button = prompt.buttons[static_cast<size_t>(i)];
        if (!button.caption.isEmpty())
            mPrompt->SetButtontext(i, button.caption);
        mPrompt->SetButtonVisible(i, button.visible);
        mPrompt->SetButtonAction(i, button.action);
    }
    const QString keys = PromptKeysHint();
    const QString& info = prompt.information;
    mPrompt->SetPrompt(prompt.question, keys.isEmpty()   ? info
                                        : info.isEmpty() ? keys
                                                         : info + kCrLf + kCrLf + keys);
    mPrompt->raise();
    PlacePrompt(prompt.corner);
    mPrompt->setVisible(prompt.show);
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
        {FoodItemsModel::kDayCol, 0, 0},           {FoodItemsModel::kMealCol, InterviewRows::kPassTimes, 1200},      {FoodItemsModel::kTimeCol, 0, 0},
        {FoodItemsModel::kDescriptionCol, InterviewRows::kPassQuickList, 2400}, {FoodItemsModel::kFoodCol, InterviewRows::kPassDetail, 3000}, {FoodItemsModel::kQuantityCol, InterviewRows::kPassDetail, 1500},
        {FoodItemsModel::kFreqCol, 0, 0}};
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
    int32_t col = FoodItemsModel::kDescriptionCol;
    if (pass <= InterviewRows::kPassTimesIntroduction) {
        row = UsedRowCount();
    } else if (pass <= InterviewRows::kPassDetailIntroduction) {
        int32_t open = -1;
        row = mInterview->FirstUnconfirmedTimeRow(open) ? open : UsedRowCount();
        col = FoodItemsModel::kMealCol;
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
        const int32_t c = grid.Col() < FoodItemsModel::kDescriptionCol ? FoodItemsModel::kDescriptionCol : grid.Col();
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
