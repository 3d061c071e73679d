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
#include "grid/InterviewPasses.h"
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
    GridModel& grid = Grid();
    const std::vector<InterviewPasses::ColumnChange> changes =
        InterviewPasses::Columns(mInterview->Pass(), grid.Col(), [&grid](int32_t col) {
            return InterviewPasses::ColumnNow{.hidden = grid.ColHidden(col), .width = grid.ColWidth(col)};
        });
    for (const InterviewPasses::ColumnChange& change : changes) {
        grid.SetColHidden(change.col, change.hidden);
        if (change.width >= 0)
            grid.SetColWidth(change.col, change.width);
    }
    if (!changes.empty())
        FitColumns(-1);
}

void FooditemsArray::PlaceInterviewCursor()
{
    if (!InInterviewMode())
        return;
    ShowInterviewColumns();
    const InterviewPasses::Cell cell = InterviewPasses::StartCell(*mItems, *mInterview);
    if (cell.row >= Grid().Rows() - 1)
        mItems->SetRowCount(cell.row + 10);
    Grid().Select(cell.row, cell.col, cell.row, cell.col);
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
    const QRect beside = mGrid->CellRect(grid.Row(), InterviewPasses::PromptBesideCol(grid.Col()));
    const InterviewPasses::PromptPlace place =
        InterviewPasses::PlacePrompt({.barWidth = Twips::FromPixels(mPrompt->width()),
                                      .barHeight = Twips::FromPixels(mPrompt->height()),
                                      .windowHeight = Height(),
                                      .gridLeft = mGrid->Left(),
                                      .gridTop = mGrid->Top(),
                                      .gridWidth = mGrid->Width(),
                                      .cellTop = mGrid->CellTop(),
                                      .cellHeight = mGrid->CellHeight(),
                                      .besideLeft = Twips::FromPixels(beside.left()),
                                      .besideWidth = Twips::FromPixels(beside.width())},
                                     corner);
    mPrompt->move(Twips::ToPixels(place.left), Twips::ToPixels(place.top));
}
