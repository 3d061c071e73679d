// The recall interview's prompt bar: 100 ms after anything that can change
// what is to be asked, the prompt engine chooses the one prompt for the
// cursor cell and RecallPromptBar shows it beside the cell; the Food and
// Quantity columns show or hide for the pass.

#include "grid/FooditemsArray.h"

#include "core/WER.h"
#include "grid/FoodSelectionList.h"
#include "grid/InterviewPasses.h"
#include "grid/InterviewPrompt.h"
#include "grid/MeasuresListBox.h"
#include "grid/RecallPromptBar.h"
#include "grid/RecallPromptEngine.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>

void FooditemsArray::UpdatePromptsAction()
{
    if (!InInterviewMode() || !mPrompt)
        return;
    // The interview moves its cursor without the cursor's own events: the
    // row counter follows it here, after every change it makes.
    ShowRowsInfo(QString());
    PromptBar().Clear();
    GridModel& grid = Grid();
    const int32_t row = grid.Row();
    const int32_t col = grid.Col();
    if (row == 0)
        return;
    WER::Assert(row >= 1 && row < grid.Rows(), QStringLiteral("FIA298392838"));
    if (grid.RowSel() != row)
        return;

    RecallPromptEngine engine(*mItems, *mInterview, [this] { return NextCell().IsInterviewComplete(); });
    const RecallPromptEngine::OpenEditors open{.editBox = !mEditCtrl->isHidden(),
                                               .measuresList = !mMeasuresList->isHidden(),
                                               .foodList = mFoodList && !mFoodList->isHidden()};
    const std::optional<RecallPrompt> prompt = engine.PromptFor(row, col, open);
    if (!prompt)
        return;
    if (prompt->backToDetail)
        SetInterviewPass(InterviewRows::kPassDetail);
    PromptBar().Show(*prompt, Height());
    ShowInterviewColumns();
}

RecallPromptBar& FooditemsArray::PromptBar()
{
    if (!mPromptBar)
        mPromptBar = std::make_shared<RecallPromptBar>(mPrompt, mGrid);
    return *mPromptBar;
}

void FooditemsArray::ShowInterviewColumns()
{
    if (!InInterviewMode())
        return;
    InterviewPasses::ShowColumns(Grid(), mInterview->Pass());
    // An interview's answers change the texts with no recalculation, whose
    // fit widens the columns to them in normal mode: the fit follows here,
    // after every change the prompt follows (it does nothing when neither
    // the texts nor the window changed).
    FitColumns(-1);
}

void FooditemsArray::PlaceInterviewCursor()
{
    if (!InInterviewMode())
        return;
    ShowInterviewColumns();
    const InterviewPasses::Cell cell = InterviewPasses::StartCell(*mItems, *mInterview);
    MoveInterviewCursor(cell.row, cell.col);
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
