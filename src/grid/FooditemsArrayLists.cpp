// The in-cell food and measure lists and the calendar: how the grid answers
// their events, how a list is given room and placed under the edited cell,
// and the retention-factor window the grid opens for its rows.

#include "grid/FooditemsArray.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "controls/TextWidthCtl.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "data/Server.h"
#include "docmodel/DocumentClass.h"
#include "grid/FoodItemsListEntry.h"
#include "grid/FoodItemsLists.h"
#include "grid/FoodSelectionList.h"
#include "grid/InterviewPrompt.h"
#include "grid/MeasuresListBox.h"
#include "nutrition/RetentionFactorsDlg.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QCalendarWidget>
#include <QLineEdit>

#include <algorithm>

namespace {

constexpr int32_t kListLines = FoodItemsLists::kListLines;

}  // namespace

// The edit control, the measures list and the calendar are dereferenced here, so they must exist
// before this runs. The food list goes in as a pointer and the prompt is tested, as a grid may be
// without them. The hooks hand control back to the grid, so the list entry object needs no
// knowledge of its rows.
void FooditemsArray::ConnectListEvents()
{
    FoodItemsListEntry::Grid grid;
    grid.handle = [this](const char* routine, const std::function<void()>& handler) { Handle(routine, handler); };
    grid.focus = [this] { FocusGrid(); };
    // Moves on to the next cell only when the edit really ended; an entry that EndCellEdit refuses
    // keeps the cursor where it is.
    grid.commit = [this] {
        bool leaving = false;
        if (EndCellEdit(leaving))
            AdvanceAfterEntry();
    };
    grid.accept = [this] { AcceptEditorEntry(); };
    mListEntry = new FoodItemsListEntry(*mEditCtrl, mFoodList, *mMeasuresList, *mCalendar, std::move(grid), this);
    if (mPrompt)
        connect(mPrompt, &InterviewPrompt::ButtonClick, this,
                [this](int16_t& index) { Handle("Prompt_ButtonClick", [&] { Prompt_ButtonClick(index); }); });
}

// ---- Placing a list under the edited cell ------------------------------------------------------

void FooditemsArray::MakeRoomBelowEditedCell()
{
    // The room is worked out from the edited row and the rows now in view. A growTo of 0 means
    // that no rows are needed, a negative showRow that no scrolling is. Rows are added first, so
    // that a new row can be the one scrolled to.
    GridModel& grid = Grid();
    const FoodItemsLists::Room room = FoodItemsLists::RoomBelow(mEditRow, grid.Rows(), mGrid->TopRow(), mGrid->BottomRow());
    if (room.growTo > 0)
        mItems->SetRowCount(room.growTo);
    // The edit column is forced into the grid's range: in a grid of 8 columns, -1 becomes 0 and 12
    // becomes 7.
    if (room.showRow >= 0)
        grid.ShowCell(room.showRow, std::clamp(mEditCol, 0, grid.Cols() - 1));
}

void FooditemsArray::ShowFoodList()
{
    if (!mFoodList)
        return;
    mFoodList->SetSearchExcludeStatusSettings(0);
    // A document that never stored the choice takes its foods from the database alone.
    bool allowDataSources = false;
    if (mDocHost && mDocHost->Doc()) {
        const QVariant allow = mDocHost->Doc()->DataProperty(u"AllowFoodSelectionsFromDataSources");
        allowDataSources = !allow.isNull() && mDocHost->Doc()->AllowFoodSelectionsFromDatasources();
    }
    // Set anew on each showing, because the document's choice can change between two edits through
    // the Edit menu.
    mFoodList->SetSearchIncludeStatusSettings(FoodItemsLists::FoodSearchIncludeStatus(allowDataSources));
    mFoodList->Clear();
    // Has to come before the list is placed: scrolling afterwards would move the cell away from
    // under its list.
    MakeRoomBelowEditedCell();
    mFoodList->SetHeaderPrompt(QString());
    mFoodList->SetIsInterviewMode(InInterviewMode());
    // The letters must be measured in the grid's own font, so the font is set before the widths
    // are asked for; otherwise the list would be sized for whatever font was measured last.
    mTextWidthCtl->SetFont(mGrid->font());
    FoodItemsLists::Widths widths = FoodItemsLists::FoodListWidths(
        mTextWidthCtl->TextWidth(QStringLiteral("a")), mTextWidthCtl->TextWidth(QStringLiteral("A")));
    PlaceListEditor(mFoodList, widths.minimum, kListLines, widths.preferred);
}

void FooditemsArray::ShowMeasuresList()
{
    MakeRoomBelowEditedCell();
    // The width comes from the measures list's own text, where the food list is sized from the
    // widths of two sample letters.
    FoodItemsLists::Widths widths = FoodItemsLists::MeasuresListWidths(mMeasuresList->TextWidth());
    mMeasuresList->SetIsInterviewMode(InInterviewMode());
    PlaceListEditor(mMeasuresList, widths.minimum, kListLines, widths.preferred);
}

// ---- The retention-factor window -------------------------------------------------------------------

void FooditemsArray::ShowRetentionFactorsDialog()
{
    // One window at a time: a second call leaves the open one as it is.
    if (mRFDlg)
        return;
    mRFDlg = new RetentionFactorsDlg(Server::Instance().RetentionFactorProfiles(), this);
    connect(mRFDlg, &RetentionFactorsDlg::RetentionFactorChanged, this,
            [this] { Handle("mRFDlg_RetentionFactorChanged", [this] { mRFDlg_RetentionFactorChanged(); }); });
    connect(mRFDlg, &RetentionFactorsDlg::Scroll, this,
            [this] { Handle("mRFDlg_Scroll", [this] { mRFDlg_Scroll(); }); });
    connect(mRFDlg, &RetentionFactorsDlg::Unloaded, this,
            [this] { Handle("mRFDlg_Unloaded", [this] { mRFDlg_Unloaded(); }); });
    // The signals are connected first, so that none raised while the window is filled is lost, and
    // it is filled before it shows, so that it never appears empty.
    FeedRetentionFactorsWindow();
    mRFDlg->show();
}

void FooditemsArray::CloseRetentionFactorsDialog()
{
    // Unloading can raise the Unloaded signal, whose handler belongs to this grid and may clear or
    // replace the member. The local copy keeps the window reachable meanwhile, and the comparison
    // afterwards disposes of it here only if the member still points to it.
    RetentionFactorsDlg* dialog = mRFDlg;
    if (!dialog)
        return;
    dialog->setVisible(false);
    dialog->Unload();
    if (mRFDlg == dialog) {
        mRFDlg = nullptr;
        // Deferred to the event loop, because the close may have been started from one of the
        // window's own signals, whose code is still running.
        dialog->deleteLater();
    }
}
