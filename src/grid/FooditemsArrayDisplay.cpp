// The grid's display and mouse events: the marks drawn over painted cells,
// the comparison of the time sort, the double-click that opens the editor,
// the menus of the right button, whole-row selections and the before-events.

#include "grid/FooditemsArray.h"

#include "docmodel/DocumentDatabaseControl.h"
#include "controls/vsFlexArrayFunctions.h"
#include "data/DBClass.h"
#include "controls/DocumentControl.h"
#include "grid/FoodItemsCellPainter.h"
#include "grid/FoodItemsGridLook.h"
#include "grid/MealTimeOrder.h"
#include "platform/GridView.h"
#include "platform/KeyCodes.h"

#include <QAction>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>

namespace {

constexpr int32_t kFirstBlankCol = 8;
constexpr int32_t kLastBlankCol = 16;

}  // namespace

// ---- Cell marks -------------------------------------------------------------------------------------

QString FooditemsArray::RetentionMarkText(int32_t row) const
{
    const RetentionFactorProfileRef profile = RetentionFactor(row);
    return profile ? QStringLiteral("RF:") + profile->name().toLower() : QString();
}

void FooditemsArray::FoodItemsGrid_DrawCell(QPainter* dc, int32_t row, int32_t col, int32_t left, int32_t top,
                                            int32_t right, int32_t bottom, bool&)
{
    // The grid lies at the object's origin, so its cells need no shift.
    const QRect cell(QPoint(left, top), QPoint(right, bottom));
    const FoodItemsCellPainter painter(*mItems, *mInterview, *mGrid);
    if (!InInterviewMode()) {
        if (col == FoodItemsModel::kNoteCol)
            painter.PaintRetentionMark(dc, row, cell, RetentionMarkText(row));
    } else if (!(mEditCtrl->isVisible() && row == mEditRow && col == mEditCol)) {
        painter.PaintAnswerMark(dc, row, col, cell, kMarkColour);
    }
}

// ---- Time-sort comparison ---------------------------------------------------------------------------

void FooditemsArray::FoodItemsGrid_Compare(int32_t row1, int32_t row2, int32_t& cmp)
{
    cmp = MealTimeOrder::Compare(mItems->Text(row1, FoodItemsModel::kMealCol),
                                 mItems->Text(row2, FoodItemsModel::kMealCol));
}

// ---- Mouse ------------------------------------------------------------------------------------------------

void FooditemsArray::FoodItemsGrid_DblClick()
{
    GridModel& grid = Grid();
    if (grid.Row() == mClickedRow && grid.Col() == mClickedCol && vsFlexArrayFunctions::IsSingleCellSelected(grid) &&
        grid.Row() != 0 && grid.Col() != 0) {
        QString text = grid.Text();
        bool fromInterview = false;
        BeginCellEdit(text, fromInterview);
    }
    mClickedRow = mGrid->MouseRow();
    mClickedCol = mGrid->MouseCol();
}

void FooditemsArray::SelectWholeRows() { FoodItemsGridLook(Grid()).SelectWholeRows(); }

void FooditemsArray::FoodItemsGrid_MouseUp(MouseArgs& mouse)
{
    GridModel& grid = Grid();
    const int32_t row = mGrid->MouseRow();
    const int32_t col = mGrid->MouseCol();
    const bool overShownColumn = col >= 1 && col <= grid.Cols() - 1 && !grid.ColHidden(col);
    const bool overHeader = row == 0 && !InInterviewMode();
    const bool overRow = row >= 1 && row <= grid.Rows() - 1;
    if (mouse.Button == MouseButtons::Right && overShownColumn && (overHeader || overRow)) {
        EndCellEditLeaving();
        PrepareColumnsMenu();
        if (overHeader) {
            mHeaderMenu->popup(QCursor::pos());
            return;
        }
        PrepareEditMenu();
        PreparePIPMenu();
        if (QAction* item = MenuItem(QStringLiteral("CreateLocalCopyCmd")))
            item->setVisible(false);
        mEditMenu->popup(QCursor::pos());
        return;
    }
    if (FoodItemsGridLook(grid).IsMultiCellSelection())
        SelectWholeRows();
}

void FooditemsArray::FoodItemsGrid_KeyUp(KeyArgs& key)
{
    if (key.KeyCode == KeyCodes::Shift && (key.Shift & ShiftBits::Shift) == 0 &&
        FoodItemsGridLook(Grid()).IsMultiCellSelection())
        SelectWholeRows();
}

void FooditemsArray::FoodItemsGrid_MouseMove(MouseArgs&) {}

// ---- Before-events -------------------------------------------------------------------------------------

void FooditemsArray::FoodItemsGrid_BeforeMouseDown(MouseArgs&, bool& cancel)
{
    // A press on a column header neither selects nor sorts; its menu comes on the release.
    if (mGrid->MouseRow() == 0 && mGrid->MouseCol() > 0)
        cancel = true;
}

void FooditemsArray::FoodItemsGrid_BeforeRowColChange(int32_t, int32_t oldCol, int32_t, int32_t, bool&)
{
    if (oldCol < kFirstBlankCol || oldCol > kLastBlankCol)
        return;
    GridModel& grid = Grid();
    const int32_t row = grid.Row();
    for (int32_t col = kFirstBlankCol; col <= kLastBlankCol && col < grid.Cols(); ++col)
        if (mItems->Text(row, col) == QStringLiteral(" "))
            mItems->SetText(row, col, QString());
}

void FooditemsArray::FoodItemsGrid_BeforeUserResize(int32_t, int32_t col, bool& cancel)
{
    EndCellEditLeaving();
    const GridModel& grid = Grid();
    if (col == 0 || grid.Col() != grid.ColSel())
        cancel = true;
}

void FooditemsArray::FoodItemsGrid_BeforeCollapse(int32_t, int16_t, bool&) {}

void FooditemsArray::FoodItemsGrid_BeforeSelChange(int32_t, int32_t, int32_t, int32_t, bool&) {}
