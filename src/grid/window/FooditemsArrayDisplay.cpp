// The grid's display and mouse events: the marks drawn over painted cells,
// the comparison of the time sort, the double-click that opens the editor,
// the menus of the right button, whole-row selections and the before-events.

#include "grid/window/FooditemsArray.h"

#include "docmodel/DocumentDatabaseControl.h"
#include "data/DBClass.h"
#include "controls/DocumentControl.h"
#include "grid/window/FoodItemsCellPainter.h"
#include "grid/window/FoodItemsGridLook.h"
#include "grid/editing/FoodItemsGridKeys.h"
#include "platform/GridView.h"
#include "platform/KeyCodes.h"

#include <QAction>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>

// ---- Cell marks -------------------------------------------------------------------------------------

QString FooditemsArray::RetentionMarkText(int32_t row) const
{
    // A row without a retention factor profile yields an empty text. Only the profile's name is
    // put in lower case, so a profile named "Boiled" gives "RF:boiled".
    const RetentionFactorProfileRef profile = RetentionFactor(row);
    return profile ? QStringLiteral("RF:") + profile->name().toLower() : QString();
}

void FooditemsArray::FoodItemsGrid_DrawCell(QPainter* dc, int32_t row, int32_t col, int32_t left, int32_t top,
                                            int32_t right, int32_t bottom, bool&)
{
    // The grid lies at the object's origin, so its cells need no shift.
    const bool underEditor = mEditCtrl->isVisible() && row == mEditRow && col == mEditCol;
    // QRect built from two points counts both corners as inside: left 0 and right 9 make a width
    // of 10. The mark text goes in as a callback, which leaves it to the painter whether the row's
    // profile is looked up at all.
    FoodItemsCellPainter(*mItems, *mInterview, *mGrid)
        .PaintMarks(dc, row, col, QRect(QPoint(left, top), QPoint(right, bottom)), InInterviewMode(), underEditor,
                    kMarkColour, [&] { return RetentionMarkText(row); });
}

// ---- Mouse ------------------------------------------------------------------------------------------------

void FooditemsArray::FoodItemsGrid_DblClick()
{
    // The check gets mClickedRow and mClickedCol as they stood before this double-click; the cell
    // now under the mouse is stored only after it.
    if (FoodItemsGridMouse::DoubleClickEdits(Grid(), mClickedRow, mClickedCol)) {
        QString text = Grid().Text();
        bool fromInterview = false;
        BeginCellEdit(text, fromInterview);
    }
    mClickedRow = mGrid->MouseRow();
    mClickedCol = mGrid->MouseCol();
}

void FooditemsArray::SelectWholeRows() { FoodItemsGridLook(Grid()).SelectWholeRows(); }

void FooditemsArray::FoodItemsGrid_MouseUp(MouseArgs& mouse)
{
    using Menu = FoodItemsGridMouse::Menu;
    const Menu menu = mouse.Button != MouseButtons::Right
                          ? Menu::None
                          : FoodItemsGridMouse::RightReleaseMenu(Grid(), mGrid->MouseRow(), mGrid->MouseCol(),
                                                                 InInterviewMode());
    if (menu != Menu::None) {
        // The open edit ends before the menus are prepared, so they are set up for the grid as the
        // edit left it.
        EndCellEditLeaving();
        PrepareColumnsMenu();
        if (menu == Menu::Columns) {
            // popup() returns at once, so this handler is finished while the menu is still open.
            mHeaderMenu->popup(QCursor::pos());
            return;
        }
        PrepareEditMenu();
        PreparePIPMenu();
        if (QAction* item = MenuItem(QStringLiteral("CreateLocalCopyCmd")))
            item->setVisible(false);
        mEditMenu->popup(QCursor::pos());
        // Returning here leaves a selection of several cells as it is when a menu opens; other
        // releases go on to widen it to whole rows.
        return;
    }
    if (FoodItemsGridLook(Grid()).IsMultiCellSelection())
        SelectWholeRows();
}

void FooditemsArray::FoodItemsGrid_KeyUp(KeyArgs& key)
{
    // Both tests are needed: the key released is Shift, and the modifier state no longer reports
    // Shift as held.
    if (key.KeyCode == KeyCodes::Shift && (key.Shift & ShiftBits::Shift) == 0 &&
        FoodItemsGridLook(Grid()).IsMultiCellSelection())
        SelectWholeRows();
}

void FooditemsArray::FoodItemsGrid_MouseMove(MouseArgs&) {}

// ---- Before-events -------------------------------------------------------------------------------------

void FooditemsArray::FoodItemsGrid_BeforeMouseDown(MouseArgs&, bool& cancel)
{
    // The flag is only ever raised, so a cancel already set by the caller stands.
    if (FoodItemsGridMouse::RefusesPress(mGrid->MouseRow(), mGrid->MouseCol()))
        cancel = true;
}

void FooditemsArray::FoodItemsGrid_BeforeRowColChange(int32_t, int32_t oldCol, int32_t, int32_t, bool&)
{
    FoodItemsGridLook::ClearBlanksLeaving(*mItems, Grid().Row(), oldCol);
}

void FooditemsArray::FoodItemsGrid_BeforeUserResize(int32_t, int32_t col, bool& cancel)
{
    // The edit ends even when the resize is then refused.
    EndCellEditLeaving();
    if (FoodItemsGridMouse::RefusesResize(Grid(), col))
        cancel = true;
}

void FooditemsArray::FoodItemsGrid_BeforeCollapse(int32_t, int16_t, bool&) {}

void FooditemsArray::FoodItemsGrid_BeforeSelChange(int32_t, int32_t, int32_t, int32_t, bool&) {}
