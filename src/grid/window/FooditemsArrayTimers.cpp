// The timers, the application's events, the retention-factor window's
// events and the prompt bar's buttons.

#include "grid/window/FooditemsArray.h"

#include "controls/DBCC.h"
#include "grid/recall/InterviewPrompt.h"
#include "grid/rows/GridUndoRedo.h"
#include "nutrition/RetentionFactorsDlg.h"
#include "platform/GridModel.h"

#include <QTimer>

#include <algorithm>

// ---- Timers -------------------------------------------------------------------------------------------

void FooditemsArray::NutrientTimer_Timer()
{
    // Stopped before the redraw, not after it: an interrupted RefreshNutrientColumn starts the
    // timer again, and a later stop would cancel that retry.
    mNutrientTimer->stop();
    if (mSelectedNutrient < 0) {
        ShowColumn(FoodItemsModel::kNutrientCol, false, -1);
        ArrangeControls();
    } else {
        // An interrupted redraw starts the timer again.
        RefreshNutrientColumn();
    }
    // Raised in both cases, so listeners also hear of a negative id, which means that no nutrient
    // is shown. They get a local copy, so no slot can alter mSelectedNutrient through its
    // argument.
    int32_t id = mSelectedNutrient;
    Q_EMIT SelectedNutrientChanged(id);
}

void FooditemsArray::UpdatePromptTimer_Timer()
{
    mUpdatePromptTimer->stop();
    UpdatePromptsAction();
}

// ---- The application's events -----------------------------------------------------------------------

void FooditemsArray::mAppevents_IsInterviewInProgress(bool& inProgress)
{
    // A grid with no interview under way leaves the answer to the others.
    if (InterviewActions::InProgress(mItems->UsedRowCount(), InInterviewMode(), mInterview->Pass(), mDirty))
        inProgress = true;
}

void FooditemsArray::mAppEvents_MainWindowUnloaded() { CloseRetentionFactorsDialog(); }

// ---- The retention-factor window ----------------------------------------------------------------------

void FooditemsArray::mRFDlg_RetentionFactorChanged()
{
    GridModel& grid = Grid();
    const int32_t cursor = grid.Row();
    const int32_t other = grid.RowSel();
    // The state is saved before the loop writes, or undo would bring back the new factor. Row and
    // RowSel may stand in either order: 7 and 4 change rows 4 to 7 and pass -1 as the row, while 5
    // and 5 change row 5 alone and pass 5.
    UndoRedo().SaveState(grid, QStringLiteral("Retention Factor Change"), cursor == other ? cursor : -1, -1);
    const QString id = QString::number(mRFDlg->RetentionFactorID());
    DBCC* dbcc = HostDatabase();
    for (int32_t row = std::min(cursor, other); row <= std::max(cursor, other); ++row) {
        mItems->SetText(row, FoodItemsModel::kRetentionCol, id);
        ResolveRowFood(dbcc, row, true, false);
    }
    Refresh2(false, false);
}

void FooditemsArray::mRFDlg_Scroll() { Grid().SetRow(mRFDlg->ScrollbarValue()); }

void FooditemsArray::mRFDlg_Unloaded()
{
    if (!mRFDlg)
        return;
    // deleteLater leaves the window alive until control is back in the event loop, as it may still
    // be raising this event. The pointer is cleared at once, so a second call ends at the check
    // above.
    mRFDlg->deleteLater();
    mRFDlg = nullptr;
}

// ---- The interview prompt ------------------------------------------------------------------------------

void FooditemsArray::Prompt_ButtonClick(int16_t& index) { DoInterviewAction(index); }
