// The grid's display and mouse events: the marks drawn over painted cells,
// the comparison of the time sort, the double-click that opens the editor,
// the menus of the right button, whole-row selections and the before-events.

#include "grid/FooditemsArray.h"

#include "docmodel/DocumentDatabaseControl.h"
#include "controls/DrawFunctions.h"
#include "controls/TextWidthCtl.h"
#include "controls/vsFlexArrayFunctions.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "controls/DocumentControl.h"
#include "platform/GridView.h"
#include "platform/KeyCodes.h"
#include "platform/Twips.h"

#include <QAction>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>

namespace {

constexpr int32_t kFirstBlankCol = 8;
constexpr int32_t kLastBlankCol = 16;

// The hour and the position part of a time-sort key. The position follows
// the last separator, so a meal name that holds one still splits in two.
void SplitKey(const QString& key, QString& meal, QString& position)
{
    const auto at = key.lastIndexOf(FooditemsArray::kMealKeySeparator);
    WER::Assert(at >= 0, QStringLiteral("FIA98928"));
    meal = key.left(std::max<qsizetype>(at, 0));
    position = at >= 0 ? key.mid(at + FooditemsArray::kMealKeySeparator.size()) : QString();
}

}  // namespace

// ---- Cell marks -------------------------------------------------------------------------------------

QString FooditemsArray::RetentionMarkText(int32_t row) const
{
    const RetentionFactorProfileRef profile = RetentionFactor(row);
    return profile ? QStringLiteral("RF:") + profile->name().toLower() : QString();
}

bool FooditemsArray::IsInterviewMarkedCell(int32_t row, int32_t col) const
{
    if (row <= 0 || (col != FoodItemsModel::kMealCol && col != FoodItemsModel::kDescriptionCol && col != FoodItemsModel::kFoodCol && col != FoodItemsModel::kQuantityCol))
        return false;
    const int32_t pass = mInterview->Pass();
    const int32_t status = mInterview->Flags(row);
    const bool openBits = (status & ~InterviewRows::kStatusTimeUnconfirmed) != 0;
    const QString code = mItems->QuickCode(row);
    const QString meal = mItems->Meal(row);
    switch (col) {
    case FoodItemsModel::kDescriptionCol:
        return !code.isEmpty() && meal.isEmpty() && openBits;
    case FoodItemsModel::kQuantityCol:
        return pass >= InterviewRows::kPassDetail && mItems->Quantity(row).isEmpty() && !mItems->Food(row).isEmpty() &&
               !code.isEmpty() && (!meal.isEmpty() || !openBits);
    case FoodItemsModel::kFoodCol:
        return pass >= InterviewRows::kPassDetail && mItems->Food(row).isEmpty() && !code.isEmpty();
    default:
        if (pass >= InterviewRows::kPassTimes && (!meal.isEmpty() || !code.isEmpty()) && (status & InterviewRows::kStatusTimeUnconfirmed))
            return true;
        return pass >= InterviewRows::kPassDetail && !meal.isEmpty() &&
               ((status & InterviewRows::kStatusAfterLastMeal) || (status & InterviewRows::kStatusMealReview) || mInterview->MealNeedsBetweenMealPrompt(row));
    }
}

void FooditemsArray::FoodItemsGrid_DrawCell(QPainter* dc, int32_t row, int32_t col, int32_t left, int32_t top,
                                            int32_t right, int32_t bottom, bool&)
{
    // The grid lies at the object's origin, so its cells need no shift.
    if (!InInterviewMode()) {
        if (col != FoodItemsModel::kNoteCol)
            return;
        const QString mark = RetentionMarkText(row);
        if (mark.isEmpty())
            return;
        int32_t x = left;
        const QString note = mItems->Note(row);
        if (!note.isEmpty()) {
            const GridModel& grid = Grid();
            QFont font(mGrid->FontName());
            const QString face = grid.Cell(GridModel::CellProperty::FontName, row, FoodItemsModel::kNoteCol).toString();
            if (!face.isEmpty())
                font.setFamily(face);
            const double size = grid.Cell(GridModel::CellProperty::FontSize, row, FoodItemsModel::kNoteCol).toDouble();
            font.setPointSizeF(size > 0 ? size : mGrid->FontSize());
            mTextWidthCtl->SetFont(font);
            x += static_cast<int32_t>(mTextWidthCtl->TextWidth(QStringLiteral("   ") + note) / Twips::PerPixel());
        }
        DrawFunctions::DrawGreyText(dc, x, top, right, bottom, mark, 0);
        return;
    }
    if (mEditCtrl->isVisible() && row == mEditRow && col == mEditCol)
        return;
    if (IsInterviewMarkedCell(row, col))
        DrawFunctions::DrawCornerMarker(dc, left, top, right, bottom, kMarkColour, false);
}

// ---- Time-sort comparison ---------------------------------------------------------------------------

void FooditemsArray::FoodItemsGrid_Compare(int32_t row1, int32_t row2, int32_t& cmp)
{
    QString meal1, position1, meal2, position2;
    SplitKey(Cell(row1, FoodItemsModel::kMealCol).trimmed(), meal1, position1);
    SplitKey(Cell(row2, FoodItemsModel::kMealCol).trimmed(), meal2, position2);
    const float hour1 = InterviewRows::MealTimeValue(meal1);
    const float hour2 = InterviewRows::MealTimeValue(meal2);
    if (hour1 != hour2) {
        cmp = hour1 < hour2 ? -1 : 1;
        return;
    }
    // Positions compare as numbers, so rows of one hour keep their order in long grids too.
    bool ok1 = false, ok2 = false;
    const int32_t n1 = position1.toInt(&ok1);
    const int32_t n2 = position2.toInt(&ok2);
    const int order = ok1 && ok2 ? (n1 > n2) - (n1 < n2) : position1.compare(position2, Qt::CaseInsensitive);
    cmp = order < 0 ? -1 : (order > 0 ? 1 : 0);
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

bool FooditemsArray::IsMultiCellSelection() const
{
    const GridModel& grid = Grid();
    return grid.Col() != grid.ColSel() || grid.Row() != grid.RowSel();
}

void FooditemsArray::SelectWholeRows()
{
    GridModel& grid = Grid();
    grid.Select(grid.Row(), 0, grid.RowSel(), grid.Cols() - 1);
}

void FooditemsArray::FoodItemsGrid_MouseUp(MouseArgs& mouse)
{
    GridModel& grid = Grid();
    const int32_t row = mGrid->MouseRow();
    const int32_t col = mGrid->MouseCol();
    const bool overShownColumn = col >= 1 && col <= grid.Cols() - 1 && !grid.ColHidden(col);
    if (mouse.Button == MouseButtons::Right && overShownColumn) {
        if (row == 0 && !InInterviewMode()) {
            EndCellEditLeaving();
            PrepareColumnsMenu();
            mHeaderMenu->popup(QCursor::pos());
            return;
        }
        if (row >= 1 && row <= grid.Rows() - 1) {
            EndCellEditLeaving();
            PrepareColumnsMenu();
            PrepareEditMenu();
            PreparePIPMenu();
            if (QAction* item = MenuItem(QStringLiteral("CreateLocalCopyCmd")))
                item->setVisible(false);
            mEditMenu->popup(QCursor::pos());
            return;
        }
    }
    if (IsMultiCellSelection())
        SelectWholeRows();
}

void FooditemsArray::FoodItemsGrid_KeyUp(KeyArgs& key)
{
    if (key.KeyCode == KeyCodes::Shift && (key.Shift & ShiftBits::Shift) == 0 && IsMultiCellSelection())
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
        if (grid.TextMatrix(row, col) == QStringLiteral(" "))
            SetCell(row, col, QString());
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
