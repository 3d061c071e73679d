// The interview's operations on the rows that the grid's own rules read:
// error codes, the sort into time order and the restart of an interview,
// the kinds of a range of rows and the making of foods, ingredients and
// additions from a selection, and the completeness of a meal. The
// interview's own steps find no interview in progress: the engine that
// drives one is not part of this program yet.

#include "documents/FooditemsArray.h"

#include "core/VariantConvert.h"
#include "core/WER.h"
#include "documents/GridUndoRedo.h"
#include "documents/InterviewPrompt.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QRegularExpression>

#include <cstdlib>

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
    grid.SetCol(kMealCol);
    mGrid->setFocus();
}

void FooditemsArray::RestartInterview()
{
    GridModel& grid = Grid();
    UndoRedo().SaveState(grid, QStringLiteral("Restart Interview"), grid.Row(), grid.Col());
    grid.SetRows(1);
    SetRows(kRowsOfANewInterview);
    SetInterviewPass(kPassQuickList);
    SetPassStart(true);
    RestartPromptTimerIfBound();
}

// ---- Kinds of rows in a range ----------------------------------------------------------------------------

bool FooditemsArray::RangeHasFood(int32_t row1, int32_t row2) const
{
    if (row1 == -1 || row2 == -1)
        return false;
    for (int32_t row = std::min(row1, row2); row <= std::max(row1, row2); ++row)
        if (!RaverEved(row).isEmpty() && !IsAddition2(row))
            return true;
    return false;
}

bool FooditemsArray::RangeHasIngredient(int32_t row1, int32_t row2) const
{
    if (row1 == -1 || row2 == -1)
        return false;
    for (int32_t row = std::min(row1, row2); row <= std::max(row1, row2); ++row)
        if (IsIngredient(row))
            return true;
    return false;
}

bool FooditemsArray::RangeHasAddition(int32_t row1, int32_t row2) const
{
    if (row1 == -1 || row2 == -1)
        return false;
    for (int32_t row = std::min(row1, row2); row <= std::max(row1, row2); ++row)
        if (IsAddition(row))
            return true;
    return false;
}

bool FooditemsArray::CanMakeSelectionFoods() const { return true; }

bool FooditemsArray::CanMakeSelectionIngredients() const
{
    const GridModel& grid = Grid();
    const int32_t r1 = std::min(grid.Row(), grid.RowSel());
    const int32_t r2 = std::max(grid.Row(), grid.RowSel());
    if (r1 == -1 || r2 == -1 || r1 < 2 || RaverEved(r1 - 1).isEmpty() || IsAddition(r1 - 1))
        return false;
    for (int32_t row = r1; row <= r2; ++row)
        if (RaverEved(row).isEmpty() || IsIngredient(row))
            return false;
    return true;
}

bool FooditemsArray::CanMakeSelectionAdditions() const
{
    const GridModel& grid = Grid();
    const int32_t r1 = std::min(grid.Row(), grid.RowSel());
    const int32_t r2 = std::max(grid.Row(), grid.RowSel());
    if (r1 == -1 || r2 == -1 || r1 < 2 || RaverEved(r1 - 1).isEmpty())
        return false;
    for (int32_t row = r1; row <= r2; ++row)
        if (RaverEved(row).isEmpty())
            return false;
    return r2 + 1 >= grid.Rows() || !IsIngredient(r2 + 1);
}

void FooditemsArray::MakeSelectionFoods()
{
    GridModel& grid = Grid();
    const int32_t r1 = std::min(grid.Row(), grid.RowSel());
    const int32_t r2 = std::max(grid.Row(), grid.RowSel());
    UndoRedo().SaveState(grid, r1 == r2 ? QStringLiteral("Set As Food") : QStringLiteral("Set As Foods"), -1, -1);
    for (int32_t row = r1; row <= r2; ++row)
        if (IsAddition2(row))
            SetRaverEved(row, RaverEved2(row));
    SetDirty(true);
    UpdateTree(1, -1);
}

void FooditemsArray::MakeSelectionIngredients()
{
    if (!CanMakeSelectionIngredients())
        return;
    GridModel& grid = Grid();
    const int32_t r1 = std::min(grid.Row(), grid.RowSel());
    const int32_t r2 = std::max(grid.Row(), grid.RowSel());
    UndoRedo().SaveState(grid, r1 == r2 ? QStringLiteral("Set As Ingredient") : QStringLiteral("Set As Ingredients"),
                         -1, -1);
    for (int32_t row = r1; row <= r2; ++row)
        SetIsIngredient(row, true);
    SetDirty(true);
    UpdateTree(1, -1);
}

void FooditemsArray::MakeSelectionAdditions()
{
    if (!CanMakeSelectionAdditions())
        return;
    GridModel& grid = Grid();
    const int32_t r1 = std::min(grid.Row(), grid.RowSel());
    const int32_t r2 = std::max(grid.Row(), grid.RowSel());
    UndoRedo().SaveState(grid, r1 == r2 ? QStringLiteral("Set As Addition") : QStringLiteral("Set As Additions"), -1,
                         -1);
    for (int32_t row = r1; row <= r2; ++row)
        SetIsAddition(row, true);
    SetDirty(true);
    UpdateTree(1, -1);
}

// ---- Foods and meals --------------------------------------------------------------------------------------

int32_t FooditemsArray::FoodRowAbove(int32_t row) const
{
    if (IsAddition2(row))
        return -1;
    const QString code = RaverEved(row);
    for (int32_t r = row - 1; r >= 1; --r)
        if (RaverEved(r).compare(code, Qt::CaseInsensitive) == 0 && !FoodName(r).isEmpty() && !IsAddition2(r))
            return r;
    return -1;
}

int32_t FooditemsArray::FoodRowBelow(int32_t row) const
{
    if (IsAddition2(row))
        return -1;
    const QString code = RaverEved(row);
    const int32_t used = UsedRowCount(false);
    for (int32_t r = row + 1; r < used; ++r)
        if (RaverEved(r).compare(code, Qt::CaseInsensitive) == 0 && !FoodName(r).isEmpty() && !IsAddition2(r))
            return r;
    return -1;
}

int32_t FooditemsArray::HomeRecipeFlags(const QString& name)
{
    return name.endsWith(QStringLiteral(",home recipe"), Qt::CaseInsensitive) ||
                   name.endsWith(QStringLiteral(",homemade"), Qt::CaseInsensitive)
               ? 2
               : 0;
}

QStringList FooditemsArray::SplitTrimmed(const QString& text, const QString& separator)
{
    QStringList parts;
    for (const QString& part : text.split(separator)) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            parts.append(trimmed);
    }
    return parts;
}

QString FooditemsArray::TextBeforeDoubleDash(const QString& text) { return text.section(QStringLiteral("--"), 0, 0); }

QString FooditemsArray::TextBeforeComma(const QString& text) { return text.section(QLatin1Char(','), 0, 0); }

// ---- Meal completeness ----------------------------------------------------------------------------------

void FooditemsArray::UpdateMealStatus(int32_t row)
{
    WER::Assert(InInterviewMode(), QStringLiteral("FIA3787273"));
    const int32_t start = FindMealStartRow(row).toInt();
    if (start < 1)
        return;
    int32_t bits = RowInterviewFlags(start) & ~kStatusAfterLastMeal;
    bits = IsMealComplete(start) ? bits | kStatusMealReview : bits & ~kStatusMealReview;
    SetRowInterviewFlags(start, bits);
}

bool FooditemsArray::IsMealComplete(int32_t row) const
{
    int32_t stepRow = -1;
    int32_t stepCol = -1;
    return !FindNextInterviewStep(row, stepRow, stepCol, true);
}

bool FooditemsArray::IsInterviewComplete() const
{
    int32_t stepRow = -1;
    int32_t stepCol = -1;
    return !FindFirstInterviewStep(stepRow, stepCol);
}

// ---- The interview's own steps: no interview is in progress ----------------------------------------------

bool FooditemsArray::FindNextInterviewStep(int32_t, int32_t& stepRow, int32_t& stepCol, bool) const
{
    stepRow = -1;
    stepCol = -1;
    return false;
}

bool FooditemsArray::FindFirstInterviewStep(int32_t& stepRow, int32_t& stepCol) const
{
    stepRow = -1;
    stepCol = -1;
    return false;
}

void FooditemsArray::DoInterviewAction(int32_t)
{
    // Only the prompt's buttons have actions, and a grid here shows no prompt.
    if (!mPrompt || !mPrompt->isVisible())
        return;
    WER::Assert(mPrompt->ButtonVisible(0), QStringLiteral("FIA897987123987"));
    if (mPromptPlaced)
        UndoRedo().SaveState(Grid(), QStringLiteral("Button click"), -1, -1);
}

void FooditemsArray::InterviewStepOnEnter(int32_t)
{
    WER::Assert(InInterviewMode(), QStringLiteral("FIA8274387"));
}

void FooditemsArray::BuildProbePrompt()
{
    // Enter in the edit box commits the edit and moves on; the interview's
    // follow-up questions come with the interview itself.
    bool leaving = false;
    EndCellEdit(leaving);
    AdvanceAfterEntry();
}

void FooditemsArray::ChooseFoodListEntry() {}

void FooditemsArray::UpdatePromptsAction() {}

QString FooditemsArray::CreateLocalDocFromFood(const QString&, const QString&) { return QString(); }

void FooditemsArray::ClearCurrentCell() {}


bool FooditemsArray::ShowMenuBar() const { return mShowMenuBar; }

void FooditemsArray::SetShowMenuBar(bool show) { mShowMenuBar = show; }
