// The review of a finished interview as the window shows it: the review's
// warnings painted into the cells that break a rule, the row marked for
// follow-up, and the cursor's cell telling its warnings.

#include "grid/window/FooditemsArray.h"

#include "core/WER.h"
#include "grid/rows/FoodItemsCellMarks.h"
#include "platform/GridModel.h"

void FooditemsArray::UpdatePIPWarnings(int32_t, int32_t& endRow)
{
    // The end row matters to the caller only: -1 is replaced by the last row, 9 in a grid of 10
    // rows. The check and the painting below take in the whole grid from row 1 whatever was
    // passed.
    if (endRow == -1)
        endRow = mItems->RowCount() - 1;
    // Must run before the loop, which reads its outcome through Flags. Each warned column is then
    // passed on for every row, with false as well, so CellWarning also hears of cells that no
    // longer break a rule.
    mCellWarnings.Check(*mItems, [this](const QString& key) { return FoodProbeBits(key); });
    FoodItemsCellMarks marks(Grid());
    for (int32_t row = 1; row < mItems->RowCount(); ++row) {
        const FoodItemsReviewWarnings::RowMarks rowMarks = FoodItemsReviewWarnings::MarksOf(*mItems, row);
        marks.RowFollowUp(row, rowMarks.followUp);
        for (const int32_t col : FoodItemsReviewWarnings::WarnedColumns())
            marks.CellWarning(row, col, mCellWarnings.Flags(row, col) != 0, rowMarks.resolved);
    }
}

void FooditemsArray::UpdatePIPIngredientAndAdditionColourCoding(int32_t, int32_t& endRow)
{
    if (endRow == -1)
        endRow = mItems->RowCount() - 1;
    FoodItemsCellMarks(Grid()).AdditionAndIngredientColours(*mItems, mItems->RowCount());
}

void FooditemsArray::GotoNextWarning()
{
    if (!mCellWarnings.HasChecked()) {
        QString message = QStringLiteral("No warnings.");
        Q_EMIT StatusMsgChanged(message);
        return;
    }
    GridModel& grid = Grid();
    if (const auto next = mCellWarnings.NextAfter(grid.Row(), grid.Col(), grid.Rows())) {
        grid.SetRow(next->first);
        grid.SetCol(next->second);
        // Row and column are set one after the other; this confirms that the grid took both and
        // the cursor really stands on the warning found.
        WER::Assert(grid.Row() == next->first && grid.Col() == next->second, QStringLiteral("FIA98329828"));
        return;
    }
    QString message = QStringLiteral("No more warnings.");
    Q_EMIT StatusMsgChanged(message);
}

QString FooditemsArray::ProbeListText(int32_t row) const
{
    // A row below 1 has no food to look up, so it passes 0 for the probe bits.
    return FoodItemsReviewWarnings::ProbeListText(*mItems, row, row < 1 ? 0 : FoodProbeBits(RowFoodIdText(row)));
}

QString FooditemsArray::CellWarningsInfo(int32_t row, int32_t col, bool& warning) const
{
    return mCellWarnings.CellInfo(row, col, ProbeListText(row), warning);
}
