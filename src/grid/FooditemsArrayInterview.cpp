// The interview's operations on the rows that the grid's own rules read:
// error codes, the sort into time order and the restart of an interview,
// the kinds of a range of rows and the row-type commands that make foods,
// ingredients and additions of the selection, and a few small text
// operations of the cell editor.

#include "grid/FooditemsArray.h"

#include "core/VariantConvert.h"
#include "core/WER.h"
#include "grid/GridUndoRedo.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <utility>

namespace {

// The rows a restarted interview starts with.
constexpr int32_t kRowsOfANewInterview = 50;

}  // namespace

// ---- Error codes ------------------------------------------------------------------------------------

int32_t FooditemsArray::RowErrorCode(int32_t row) const
{
    WER::Assert(row >= 1 && row < RowCount(), QStringLiteral("FIA93982398"));
    return Grid().RowData(row).toInt();
}

void FooditemsArray::SetRowErrorCode(int32_t row, int32_t code)
{
    WER::Assert(row >= 1 && row < RowCount(), QStringLiteral("FIA93982398"));
    Grid().SetRowData(row, code);
}

// ---- Time sort and restart ------------------------------------------------------------------------

void FooditemsArray::SortFoodsIntoTimeOrder()
{
    GridModel& grid = Grid();
    UndoRedo().SaveState(grid, QStringLiteral("Sort foods"), grid.Row(), grid.Col());
    SortRowsIntoTimeOrder();
    mGrid->setFocus();
    grid.SetRow(1);
    grid.SetCol(FoodItemsModel::kMealCol);
    mGrid->setFocus();
}

void FooditemsArray::RestartInterview()
{
    GridModel& grid = Grid();
    UndoRedo().SaveState(grid, QStringLiteral("Restart Interview"), grid.Row(), grid.Col());
    SetRows(1);
    SetRows(kRowsOfANewInterview);
    SetInterviewPass(InterviewRows::kPassQuickList);
    mInterview->SetPassStart(true);
    RestartPromptTimerIfBound();
}

namespace {

// The rows of a range given in either order, smaller first.
std::pair<int32_t, int32_t> Ordered(int32_t a, int32_t b) { return {std::min(a, b), std::max(a, b)}; }

}  // namespace

// ---- Row types ---------------------------------------------------------------------------------------------

bool FooditemsArray::CanSetSelectionAsFoods() const { return CanSetRowsAsFoods(Grid().Row(), Grid().RowSel()); }

bool FooditemsArray::CanSetSelectionAsIngredients() const
{
    return mItems->CanSetRowsAsIngredients(Grid().Row(), Grid().RowSel());
}

bool FooditemsArray::CanSetSelectionAsAdditions() const
{
    return mItems->CanSetRowsAsAdditions(Grid().Row(), Grid().RowSel());
}

void FooditemsArray::SetSelectionAsFoods()
{
    if (CanSetSelectionAsFoods())
        SetRowsAsFoods(Grid().Row(), Grid().RowSel());
}

void FooditemsArray::SetSelectionAsIngredients()
{
    if (CanSetSelectionAsIngredients())
        SetRowsAsIngredients(Grid().Row(), Grid().RowSel());
}

void FooditemsArray::SetSelectionAsAdditions()
{
    if (CanSetSelectionAsAdditions())
        SetRowsAsAdditions(Grid().Row(), Grid().RowSel());
}

bool FooditemsArray::CanSetRowsAsFoods(int32_t, int32_t) const { return true; }

void FooditemsArray::SetRowsAsFoods(int32_t a, int32_t b)
{
    const auto [lo, hi] = Ordered(a, b);
    UndoRedo().SaveState(Grid(), lo == hi ? QStringLiteral("Set As Food") : QStringLiteral("Set As Foods"), -1, -1);
    for (int32_t row = lo; row <= hi; ++row)
        if (mItems->IsIngredient(row) || mItems->IsAddition(row))
            SetFoodDescription(row, mItems->QuickCode(row).mid(1).trimmed());
    FinishRowTypeChange(lo);
}

void FooditemsArray::SetRowsAsIngredients(int32_t a, int32_t b)
{
    const auto [lo, hi] = Ordered(a, b);
    UndoRedo().SaveState(Grid(), lo == hi ? QStringLiteral("Set As Ingredient") : QStringLiteral("Set As Ingredients"),
                         -1, -1);
    for (int32_t row = lo; row <= hi; ++row) {
        SetIsIngredient(row, true);
        mInterview->SetFlags(row, 0);
    }
    FinishRowTypeChange(lo);
}

void FooditemsArray::SetRowsAsAdditions(int32_t a, int32_t b)
{
    const auto [lo, hi] = Ordered(a, b);
    UndoRedo().SaveState(Grid(), lo == hi ? QStringLiteral("Set As Addition") : QStringLiteral("Set As Additions"), -1,
                         -1);
    for (int32_t row = lo; row <= hi; ++row) {
        SetIsAddition(row, true);
        mInterview->SetFlags(row, 0);
    }
    FinishRowTypeChange(lo);
}

void FooditemsArray::FinishRowTypeChange(int32_t row)
{
    SetDirty(true);
    UpdateTree(1, -1);
    if (InInterviewMode()) {
        NextCell().UpdateMealFlags(row);
        StartPromptTimer();
    }
}

// ---- Small operations ----------------------------------------------------------------------------------

QStringList FooditemsArray::SplitNonBlank(const QString& text, const QString& delimiter)
{
    QStringList parts;
    for (const QString& part : text.split(delimiter, Qt::KeepEmptyParts, Qt::CaseInsensitive))
        if (!part.trimmed().isEmpty())
            parts.append(part);
    return parts;
}

QString FooditemsArray::TextBeforeDoubleDash(const QString& text) { return text.section(QStringLiteral("--"), 0, 0); }

QString FooditemsArray::TextBeforeComma(const QString& text) { return text.section(QLatin1Char(','), 0, 0); }

bool FooditemsArray::ShowMenuBar() const { return mEditMenu->menuAction()->isVisible(); }

// The grid's Edit menu is its context menu and never a menu of a bar, whatever is asked.
void FooditemsArray::SetShowMenuBar(bool) { mEditMenu->menuAction()->setVisible(false); }
