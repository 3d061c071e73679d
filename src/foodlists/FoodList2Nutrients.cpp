// The value columns of the query layout: one nutrient per 100 g, per
// megajoule and per 100 g dry weight beside each food, filled by a deferred
// refill that gives way to the user, and the span the host aligns its own
// controls with.

#include "foodlists/FoodList2.h"

#include "controls/DBCC.h"
#include "core/GlobalX.h"
#include "core/Win32API.h"
#include "core/WER.h"
#include "foodlists/FoodListRows.h"
#include "nutrition/CalcFunctions.h"
#include "platform/GridView.h"

#include <QTimer>


int32_t FoodList2::NutrientColLeft() const
{
    const GridModel& grid = FoodsGrid();
    int32_t left = mShowBorder ? 1 : 0;
    for (int32_t col = 0; col < kColPer100g; ++col)
        left += grid.ColWidth(col);
    return left;
}

int32_t FoodList2::NutrientColRight() const
{
    const GridModel& grid = FoodsGrid();
    int32_t right = NutrientColLeft();
    for (int32_t col = kColPer100g; col <= kColPer100gDW; ++col)
        right += grid.ColWidth(col);
    return right;
}

void FoodList2::RestartNutrientFill(int32_t interval)
{
    ClearNutrientCells();
    mNutrientTimer->stop();
    mNutrientTimer->setInterval(interval);
    mNutrientTimer->start();
}

void FoodList2::NutrientTimer_Timer()
{
    Handle("NutrientTimer_Timer", [this] {
        bool interrupted = false;
        FillNutrientColumns(interrupted);
    });
}

void FoodList2::FillNutrientColumns(bool& interrupted)
{
    // Until the rows are gone through, the refill counts as given way.
    interrupted = true;
    ClearNutrientCells();
    if (Win32API::IsUserInputPending()) {
        // Tried again a tick later, the cells staying empty meanwhile.
        mNutrientTimer->start();
        return;
    }
    mNutrientTimer->stop();
    // The values of the database's own foods come from its cache, which is
    // built again first when a food changed since it was read.
    if (mMode == 1 && mDBCC)
        FoodListRows::PrepareNutrientCache(*mDBCC, RegKey(), mExcludeStatus);
    QWidget* form = GlobalX::GetParentForm(this);
    if (form)
        form->setCursor(Qt::BusyCursor);
    ShowStatus(QStringLiteral("Loading nutrient data"));
    SetRedraw(false);
    GridModel& grid = FoodsGrid();
    interrupted = false;
    for (int32_t row = 1; row < grid.Rows() && !interrupted; ++row) {
        if (!grid.TextMatrix(row, kColKey).isEmpty())
            FillNutrientRow(row);
        if (Win32API::IsUserInputPending()) {
            mNutrientTimer->start();
            interrupted = true;
        }
    }
    SetRedraw(true);
    if (form)
        form->unsetCursor();
    ShowStatus(QString());
}

void FoodList2::FillNutrientRow(int32_t row)
{
    GridModel& grid = FoodsGrid();
    WER::Assert(row > 0 && row < grid.Rows(), QStringLiteral("FL985948598"));
    if (mMode != 1)
        return;
    if (!mDBCC) {
        grid.SetTextMatrix(row, kColPer100g, QStringLiteral("?"));
        return;
    }
    const QString key = grid.TextMatrix(row, kColKey);
    if (key.isEmpty())
        return;
    FoodListRows::WriteNutrientCells(grid, row, *mDBCC, key, mNutrient);
}
