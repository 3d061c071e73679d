// The interview's questions about rows that the grid's own rules read: the
// status bits of a row (its cell in column 2), error codes, the kinds of a
// range of rows and the making of foods, ingredients and additions from a
// selection, the parent food of a row, the post-interview warnings and the
// completeness of a meal. The interview's own steps find no interview in
// progress: the prompt and the engine that drive one are not part of this
// program yet.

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

QString WarningKey(int32_t row, int32_t col) { return QString::number(row) + QLatin1Char(':') + QString::number(col); }

}  // namespace

// ---- Status bits and error codes ----------------------------------------------------------------------

int32_t FooditemsArray::RowStatus(int32_t row) const
{
    WER::Assert(row > 0, QStringLiteral("fia82387387"));
    const QString text = Cell(row, kStatusCol);
    if (!VariantConvert::IsNumeric(text))
        return 0;
    return std::abs(VariantConvert::ToLong(text));
}

void FooditemsArray::SetRowStatus(int32_t row, int32_t status)
{
    if (row > 0 && InInterviewMode())
        SetCell(row, kStatusCol, QString::number(status));
}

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

bool FooditemsArray::RowHasStatus(int32_t row, int32_t mask) const
{
    return row > 0 && (RowStatus(row) & mask) == mask;
}

bool FooditemsArray::RowHasOpenStatus(int32_t row) const
{
    return !RaverEved(row).isEmpty() && MealName(row).isEmpty() && (RowStatus(row) & ~kStatusTimeUnconfirmed) != 0;
}

bool FooditemsArray::IsRowTimeConfirmed(int32_t row) const { return (RowStatus(row) & kStatusTimeUnconfirmed) == 0; }

void FooditemsArray::SetRowPending(int32_t row, bool done)
{
    const bool negative = Cell(row, kStatusCol).trimmed().startsWith(QLatin1Char('-'));
    int32_t bits = RowStatus(row);
    bits = done ? bits & ~kStatusTimeUnconfirmed : bits | kStatusTimeUnconfirmed;
    SetRowStatus(row, negative ? -bits : bits);
}

void FooditemsArray::SetRowFlagSign(int32_t row, bool positive)
{
    const int32_t bits = RowStatus(row);
    SetRowStatus(row, positive ? bits : -bits);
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

int32_t FooditemsArray::FindParentFoodRow(int32_t row) const
{
    if (!RaverEved(row).isEmpty() && !IsAddition2(row))
        return row;
    int32_t r = row - 1;
    while (r > 0 && IsAddition2(r) && MealName(r).isEmpty())
        --r;
    if (r > 0 && (!RaverEved(r).isEmpty() || !FoodName(r).isEmpty()))
        return r;
    return -1;
}

int32_t FooditemsArray::MealFoodRowCount(int32_t mealRow) const
{
    int32_t count = 0;
    for (int32_t row = mealRow + 1; row < RowCount() && MealName(row).isEmpty(); ++row)
        if (!RaverEved(row).isEmpty() && !IsAddition2(row))
            ++count;
    return count;
}

bool FooditemsArray::IsBeforeMealQuestionDue(int32_t row) const
{
    if (row < 1 || row > RowCount() - 1 || MealName(row).isEmpty() || !RowHasStatus(row, kStatusBeforeMeal))
        return false;
    if (MealFoodRowCount(row) >= 2)
        return true;
    bool mealAbove = false;
    for (int32_t r = 1; r < row && !mealAbove; ++r)
        mealAbove = !MealName(r).isEmpty();
    bool mealBelow = false;
    for (int32_t r = row + 2; r < RowCount() && !mealBelow; ++r)
        mealBelow = !MealName(r).isEmpty();
    return !mealAbove || !mealBelow;
}

int32_t FooditemsArray::ChildKindOf(int32_t row) const
{
    const int32_t parent = FindParentFoodRow(row);
    return parent == -1 ? 0 : NextProbe(RowStatus(parent));
}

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

// ---- Post-interview warnings -----------------------------------------------------------------------------

int32_t FooditemsArray::CellPIPWarning(int32_t row, int32_t col) const
{
    return mPIPWarnings.value(WarningKey(row, col), 0);
}

void FooditemsArray::SetCellPIPWarning(int32_t row, int32_t col, int32_t code)
{
    if (code == 0)
        mPIPWarnings.remove(WarningKey(row, col));
    else
        mPIPWarnings.insert(WarningKey(row, col), code);
}

void FooditemsArray::ClearPIPWarnings() { mPIPWarnings.clear(); }

void FooditemsArray::GotoNextPIPWarning()
{
    QString message;
    if (mPIPWarnings.isEmpty()) {
        message = QStringLiteral("No warnings.");
        Q_EMIT StatusMsgChanged(message);
        return;
    }
    GridModel& grid = Grid();
    int32_t firstCol = grid.Col() + 1;
    for (int32_t row = grid.Row(); row < grid.Rows(); ++row, firstCol = kDescriptionCol) {
        for (int32_t col = firstCol; col <= kNoteCol; ++col) {
            if (CellPIPWarning(row, col) == 0)
                continue;
            grid.Select(row, col, row, col);
            WER::Assert(grid.Row() == row && grid.Col() == col, QStringLiteral("FIA98329828"));
            return;
        }
    }
    message = QStringLiteral("No more warnings.");
    Q_EMIT StatusMsgChanged(message);
}

// ---- Meal completeness ----------------------------------------------------------------------------------

void FooditemsArray::UpdateMealStatus(int32_t row)
{
    WER::Assert(InInterviewMode(), QStringLiteral("FIA3787273"));
    const int32_t start = MealStartRow(row).toInt();
    if (start < 1)
        return;
    int32_t bits = RowStatus(start) & ~kStatusAfterLastMeal;
    bits = IsMealComplete(start) ? bits | kStatusMealReview : bits & ~kStatusMealReview;
    SetRowStatus(start, bits);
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

void FooditemsArray::SortFoodsIntoTimeOrder() {}

void FooditemsArray::RestartInterview() {}

bool FooditemsArray::ShowMenuBar() const { return mShowMenuBar; }

void FooditemsArray::SetShowMenuBar(bool show) { mShowMenuBar = show; }

void FooditemsArray::UpdatePIPIngredientAndAdditionColourCoding() {}

void FooditemsArray::UpdatePIPWarnings() {}

void FooditemsArray::UpdateFindWordCases() {}
