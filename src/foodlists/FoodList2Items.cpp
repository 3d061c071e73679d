// What a host reads of the food the user has reached, how it moves the
// cursor, and the two layouts of the list.

#include "foodlists/FoodList2.h"

#include "controls/DBCC.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "platform/GridView.h"
#include "platform/Twips.h"

#include <QFontMetrics>
#include <QStyle>

#include <algorithm>
#include <cmath>

// Answers what a host asks about the row under the grid cursor, moves that cursor, and sizes the
// columns for the two layouts. Row 0 is the header, so the readers take a cursor below 1 as no
// food reached. A food ID held in mChosenFoodID takes precedence over the row in foodid, FoodName
// and value until Foods_RowColChange clears it. Setters that alter the contents leave the loading
// to timers: Setnutrient restarts the refill, SetIsTreeView goes through SetFilter.
QString FoodList2::nutrient() const { return QString::number(mNutrient); }

void FoodList2::Setnutrient(const QString& id)
{
    bool ok = false;
    const double number = id.trimmed().toDouble(&ok);
    if (!ok)
        Err::Raise(ErrNo::TypeMismatch, kModule, QStringLiteral("Type mismatch"));
    mNutrient = static_cast<int32_t>(std::lround(number));
    // Mode 0 gives the value columns no width, so a refill is needed only in the other modes. The
    // old nutrient's values are blanked at once, 200 ms before the new ones start to load.
    if (mMode != 0)
        RestartNutrientFill(200);
}

void FoodList2::Sort(int16_t col, bool descending)
{
    int32_t order = kSortDescending;
    // True gives descending every time. False flips the order of the last call, or gives
    // descending when nothing was sorted yet.
    if (!descending && mSort != kSortNone)
        order = mSort == kSortDescending ? kSortAscending : kSortDescending;
    mSort = order;
    SortRows(col, order);
}

int32_t FoodList2::TType() const
{
    const GridModel& grid = FoodsGrid();
    if (grid.Row() < 1)
        return 0;
    WER::Assert(grid.Row() < grid.Rows(), QStringLiteral("FL948938432"));
    return grid.RowData(grid.Row()).toInt();
}

QString FoodList2::foodid() const
{
    if (!mChosenFoodID.isEmpty())
        return mChosenFoodID;
    const GridModel& grid = FoodsGrid();
    if (grid.Row() < 1)
        return QString();
    WER::Assert(grid.Row() < grid.Rows(), QStringLiteral("FL948938498"));
    if (IsWizardSelected())
        return QString();
    return grid.TextMatrix(grid.Row(), kColKey);
}

void FoodList2::SetXXfoodid(const QString& id)
{
    (void)id;
    Err::Raise(393, kModule, QStringLiteral("Property is write-only at design time"));
}

// Counts the header too: 20 food rows give 21, and ListIndex 1 is the first food.
int32_t FoodList2::ListCount() const { return FoodsGrid().Rows(); }

int32_t FoodList2::ListIndex() const { return FoodsGrid().Row(); }

void FoodList2::SetListIndex(int32_t index)
{
    GridModel& grid = FoodsGrid();
    // Out-of-range positions move to the nearest end, so -1 becomes the header. The grid must have
    // at least its header row, as std::clamp needs an upper limit that is not below 0.
    index = std::clamp(index, 0, grid.Rows() - 1);
    try {
        grid.SetRow(index);
    } catch (const KvError&) {
        // The grid keeps its cursor where it refuses the row.
    }
}

void FoodList2::SetIsTreeView(bool on)
{
    mTreeView = on;
    SetFilter(mFilter);
    LayoutControls();
}

QString FoodList2::ListItem() const
{
    bool ok = false;
    const double number = FoodsGrid().Text().trimmed().toDouble(&ok);
    return QString::number(ok ? number : 0.0);
}

void FoodList2::AddItem(const QString& item)
{
    (void)item;
    WER::Assert(false, QStringLiteral("FL0924099"));
}

QString FoodList2::FoodName() const
{
    if (!mChosenFoodID.isEmpty()) {
        bool numeric = false;
        const int32_t id = mChosenFoodID.toInt(&numeric);
        WER::Assert(numeric, QStringLiteral("FL473721"));
        return mDBCC ? mDBCC->DocName(id) : QString();
    }
    const GridModel& grid = FoodsGrid();
    return grid.Row() > 0 ? grid.TextMatrix(grid.Row(), kColName) : QString();
}

QString FoodList2::value() const
{
    if (!mChosenFoodID.isEmpty()) {
        bool numeric = false;
        const int32_t id = mChosenFoodID.toInt(&numeric);
        WER::Assert(numeric, QStringLiteral("FL4737"));
        return mDBCC ? mDBCC->DocName(id) : QString();
    }
    const GridModel& grid = FoodsGrid();
    if (grid.Row() < 1)
        return QString();
    WER::Assert(grid.Row() < grid.Rows(), QStringLiteral("FL984983483"));
    return grid.TextMatrix(grid.Row(), kColName);
}

void FoodList2::SetMode(int32_t mode)
{
    mMode = mode;
    GridModel& grid = FoodsGrid();
    const bool redraw = grid.Redraw();
    // The former redraw state is put back at the end, so a caller that had switched painting off
    // keeps it off.
    grid.SetRedraw(false);
    if (mode == 0) {
        grid.SetRowHeight(0, 0);
        grid.SetColWidth(0, 0);
        grid.SetColWidth(kColSource, 0);
        for (int32_t col = kColPer100g; col <= 7; ++col)
            grid.SetColWidth(col, 0);
    } else {
        grid.SetRows(100);
        grid.SetRowHeight(0, grid.RowHeight(1));
        grid.SetColWidth(0, 0);
        grid.SetColWidth(kColName, 2880);
        grid.SetColWidth(kColSource, 1440);
        // A value column is as wide as its heading needs ("100gDW" is the
        // widest), never narrower than a value.
        const QFontMetrics metrics(mFoods->font());
        // Padding for both sides of the heading: a style margin of 2 gives 2 * (2 + 1) + 4 = 10
        // pixels.
        const int margins = 2 * (mFoods->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, mFoods) + 1) + 4;
        for (int32_t col = kColPer100g; col <= kColPer100gDW; ++col) {
            const int heading = metrics.horizontalAdvance(grid.TextMatrix(0, col)) + margins;
            grid.SetColWidth(col, std::max<int32_t>(750, static_cast<int32_t>(std::ceil(Twips::FromPixels(heading)))));
        }
        grid.SetColWidth(7, 0);
    }
    for (int32_t col = kColName; col <= kColSource; ++col)
        grid.SetColAlignment(col, 1);
    for (int32_t col = kColKey; col <= 7; ++col)
        grid.SetColAlignment(col, 7);
    // Hidden in both layouts, yet foodid and the nutrient refill still read the key from this
    // column.
    grid.SetColHidden(kColKey, true);
    grid.SetRedraw(redraw);
    LayoutControls();
}
