// The Foods value through which the rows reach the document, and the used
// row count that bounds it.

#include "grid/FooditemsArray.h"

#include "core/WER.h"
#include "docmodel/FoodRowText.h"
#include "platform/GridModel.h"

QStringList FooditemsArray::FoodsValue() const
{
    const GridModel& grid = Grid();
    const int32_t upper = UsedRowCount(false);
    QStringList foods;
    foods.reserve(upper + 1);
    foods.append(QString());
    for (int32_t row = 0; row < upper; ++row) {
        QStringList cells;
        for (int32_t col = kStatusCol; col < grid.Cols(); ++col)
            cells.append(grid.TextMatrix(row, col));
        foods.append(FoodRowText::JoinCells(cells));
    }
    return foods;
}

int32_t FooditemsArray::UsedRowCount(bool) const
{
    const GridModel& grid = Grid();
    const int32_t lastCol = std::min(kNoteCol, grid.Cols() - 1);
    for (int32_t row = grid.Rows() - 1; row >= 1; --row)
        for (int32_t col = kDayCol; col <= lastCol; ++col)
            if (!QStringView(grid.TextMatrixRef(row, col)).trimmed().isEmpty())
                return row + 1;
    return 1;
}

void FooditemsArray::SetRows(int32_t rows)
{
    WER::Assert(rows > 0, QStringLiteral("FIA98982938"));
    Grid().SetRows(rows);
    mRowComps.resize(static_cast<size_t>(rows));
}
