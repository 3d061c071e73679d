// Loading the rows and settings from the document and storing them back; the
// column widths and names values.
// Not built yet: until it is, the members here that have no body change
// nothing and answer empty values.

#include "documents/FooditemsArray.h"

#include "docmodel/FoodRowText.h"
#include "platform/GridModel.h"

#include <algorithm>

void FooditemsArray::Update(QObject*, bool, bool)
{}

bool FooditemsArray::Dirty()
{
    EndCellEditLeaving();
    return mDirty;
}

void FooditemsArray::SetDirty(bool dirty)
{
    mDirty = dirty;
}

void FooditemsArray::FillGridFromFoods(const QStringList& foods)
{
    // Element 1 lands in the header row and element k in row k - 1, cells from column 2.
    GridModel& grid = Grid();
    const int32_t upper = static_cast<int32_t>(foods.size()) - 1;
    grid.Clear();
    SetRows(std::max(upper, 1) + 50);
    for (int32_t k = 1; k <= upper; ++k) {
        QStringView rest(foods[k]);
        for (int32_t col = kStatusCol; col < grid.Cols() && !rest.isEmpty(); ++col)
            grid.SetTextMatrix(k - 1, col, FoodRowText::TakeCell(rest));
    }
}

QString FooditemsArray::GetColumnWidthsValue() const
{ return {}; }

QString FooditemsArray::GetColumnNamesValue() const
{ return {}; }

void FooditemsArray::ApplyColumnWidths(const QString&)
{}

void FooditemsArray::ApplyColumnNames(const QString&)
{}

QString FooditemsArray::GetHeaderText(int32_t) const
{ return {}; }

void FooditemsArray::SetHeaderText(int32_t, const QString&)
{}

std::vector<int32_t> FooditemsArray::GetColumnWidthsLong() const
{ return {}; }

void FooditemsArray::ShowColumn(int32_t col, bool show, int32_t width)
{
    Grid().SetColHidden(col, !show);
    if (width != -1)
        Grid().SetColWidth(col, width);
}
