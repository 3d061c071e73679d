// The review of a finished interview as the window shows it: the review's
// warnings painted into the cells that break a rule, the row marked for
// follow-up, and the cursor's cell telling its warnings.

#include "grid/FooditemsArray.h"

#include "core/GlobalX.h"
#include "core/WER.h"
#include "platform/GridModel.h"

void FooditemsArray::UpdatePIPWarnings(int32_t, int32_t& endRow)
{
    // The caller gets the last row's index back in place of -1: with 12 rows, 11. The loop below
    // covers every row after the header whatever range was passed.
    if (endRow == -1)
        endRow = mItems->RowCount() - 1;
    // Must run before the loop, because CellWarningFlags reads the flags from mCellWarnings.
    mCellWarnings.Check(*mItems, [this](const QString& key) { return FoodProbeBits(key); });
    for (int32_t row = 1; row < mItems->RowCount(); ++row) {
        const FoodItemsReviewWarnings::RowMarks marks = FoodItemsReviewWarnings::MarksOf(*mItems, row);
        MarkRowFollowUp(row, marks.followUp);
        // Cells without a warning are painted too, which removes the mark of a warning that no
        // longer applies.
        for (const int32_t col : FoodItemsReviewWarnings::WarnedColumns())
            MarkCellWarning(row, col, CellWarningFlags(row, col) != 0, marks.resolved);
    }
}

void FooditemsArray::UpdatePIPIngredientAndAdditionColourCoding(int32_t, int32_t& endRow)
{
    if (endRow == -1)
        endRow = mItems->RowCount() - 1;
    GridModel& grid = Grid();
    for (int32_t row = 1; row < mItems->RowCount(); ++row) {
        // Addition is tested first, so a row that is both an addition and an ingredient gets the
        // addition's colour.
        const int32_t colour = mItems->IsAddition(row)     ? GlobalX::RGB(0, 150, 0)
                               : mItems->IsIngredient(row) ? GlobalX::RGB(100, 0, 0)
                                                           : GlobalX::RGB(0, 0, 0);
        // An invalid variant converts to 0, so validity is tested separately to tell an unset
        // colour from a stored one. Cells already in the right colour are not written again.
        const QVariant current = grid.Cell(GridModel::CellProperty::ForeColor, row, FoodItemsModel::kDescriptionCol);
        if (!current.isValid() || current.toInt() != colour)
            grid.SetCell(GridModel::CellProperty::ForeColor, row, FoodItemsModel::kDescriptionCol, row,
                         FoodItemsModel::kDescriptionCol, colour);
    }
}

int32_t FooditemsArray::CellWarningFlags(int32_t row, int32_t col) const { return mCellWarnings.Flags(row, col); }

void FooditemsArray::AddCellWarning(int32_t row, int32_t col, int32_t bits) { mCellWarnings.Add(row, col, bits); }

void FooditemsArray::MarkCellWarning(int32_t row, int32_t col, bool hasWarning, bool resolved)
{
    GridModel& grid = Grid();
    // Having no warning outranks resolved; a resolved warning keeps a light tint but loses the
    // bold type.
    const int32_t back = !hasWarning ? GlobalX::RGB(255, 255, 255)
                         : resolved  ? GlobalX::RGB(240, 240, 235)
                                     : GlobalX::RGB(222, 222, 222);
    grid.SetCell(GridModel::CellProperty::FontBold, row, col, row, col, hasWarning && !resolved);
    grid.SetCell(GridModel::CellProperty::BackColor, row, col, row, col, back);
}

void FooditemsArray::MarkRowFollowUp(int32_t row, bool followUp)
{
    GridModel& grid = Grid();
    // A row without follow-up takes the colour of the top left cell, or the grid's fixed colour if
    // that cell has none, so clearing the yellow blends it with the header.
    QVariant back = grid.Cell(GridModel::CellProperty::BackColor, 0, 0);
    if (!back.isValid())
        back = grid.BackColorFixed();
    grid.SetCell(GridModel::CellProperty::BackColor, row, 0, row, 0,
                 followUp ? QVariant(GlobalX::RGB(255, 255, 0)) : back);
}

void FooditemsArray::GotoNextWarning()
{
    // Until a check has run there is nothing to step through, and the cursor stays where it is.
    if (!mCellWarnings.HasChecked()) {
        QString message = QStringLiteral("No warnings.");
        Q_EMIT StatusMsgChanged(message);
        return;
    }
    GridModel& grid = Grid();
    if (const auto next = mCellWarnings.NextAfter(grid.Row(), grid.Col(), grid.Rows())) {
        grid.SetRow(next->first);
        grid.SetCol(next->second);
        // Confirms that the cursor really landed on the warned cell after both moves.
        WER::Assert(grid.Row() == next->first && grid.Col() == next->second, QStringLiteral("FIA98329828"));
        return;
    }
    QString message = QStringLiteral("No more warnings.");
    Q_EMIT StatusMsgChanged(message);
}

QString FooditemsArray::ProbeListText(int32_t row) const
{
    // Rows below 1 have no food to look up, so they pass 0 as their probe bits.
    return FoodItemsReviewWarnings::ProbeListText(*mItems, row, row < 1 ? 0 : FoodProbeBits(RowFoodIdText(row)));
}

QString FooditemsArray::CellWarningsInfo(int32_t row, int32_t col, bool& warning) const
{
    return mCellWarnings.CellInfo(row, col, ProbeListText(row), warning);
}
