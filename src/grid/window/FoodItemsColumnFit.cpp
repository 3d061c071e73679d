#include "grid/window/FoodItemsColumnFit.h"

#include "grid/rows/FoodItemsModel.h"
#include "grid/window/FoodItemsColumnLayout.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "platform/Twips.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kMinNoteWidth = 10;
constexpr int32_t kMinResizedNoteWidth = 50;
constexpr int32_t kMinNutrientWidth = 20;
// What the Note column keeps when the nutrient column takes room from it
// for its figures: a few words of a note.
constexpr int32_t kNoteRoomKept = 1500;

}  // namespace

const std::vector<int32_t>& FoodItemsColumnFit::TextColumns()
{
    static const std::vector<int32_t> cols = {FoodItemsModel::kDescriptionCol, FoodItemsModel::kFoodCol,
                                              FoodItemsModel::kQuantityCol, FoodItemsModel::kFreqCol};
    return cols;
}

FoodItemsColumnFit::FoodItemsColumnFit(std::vector<Column> columns, int32_t clientWidth)
    : mColumns(std::move(columns)), mClientWidth(clientWidth)
{
}

int32_t FoodItemsColumnFit::ShownWidthUpTo(int32_t lastCol) const
{
    int32_t width = 0;
    for (int32_t col = 0; col <= lastCol && col < static_cast<int32_t>(mColumns.size()); ++col)
        if (!Hidden(col))
            width += Width(col);
    return width;
}

int32_t FoodItemsColumnFit::NutrientWidth() const
{
    return Hidden(FoodItemsModel::kNutrientCol) ? 0 : Width(FoodItemsModel::kNutrientCol);
}

bool FoodItemsColumnFit::Shown(int32_t col) const { return !Hidden(col) && Width(col) > 0; }

// Widens the column to its widest text as far as room allows; it never
// narrows it. A text wider still is elided, whole in its cell's tooltip.
void FoodItemsColumnFit::WidenToWidestText(int32_t col, int32_t room)
{
    if (!Shown(col))
        return;
    Column& c = mColumns.at(static_cast<size_t>(col));
    c.width = std::max(c.width, std::min(c.widestText, room));
}

// Wherever a shown text column no longer has the width the fitting left it
// (dragged by the user, kept by the document), its width now is the one
// given. The width the shown text columns are wider than given.
int32_t FoodItemsColumnFit::TakeGivenTextWidths(FittedWidths& fitted) const
{
    int32_t over = 0;
    for (const int32_t col : TextColumns()) {
        if (!Shown(col)) {
            fitted.remove(col);
            continue;
        }
        const int32_t width = Width(col);
        const auto it = fitted.constFind(col);
        if (it == fitted.cend() || it->second != width)
            fitted.insert(col, {width, width});
        over += width - fitted.value(col).first;
    }
    return over;
}

// Widens each shown text column whose text is cut at its given width towards
// its widest text, out of spare room, the column short of least first so that
// as many columns as the room allows show whole; a column is never narrowed
// below the width it was given.
void FoodItemsColumnFit::WidenCutTextColumns(int32_t spare, FittedWidths& fitted)
{
    struct Short {
        int32_t col;
        int32_t given;
        int32_t missing;
    };
    std::vector<Short> columns;
    for (const int32_t col : TextColumns())
        if (Shown(col)) {
            const int32_t given = fitted.value(col).first;
            columns.push_back({col, given, std::max(0, mColumns.at(static_cast<size_t>(col)).widestText - given)});
        }
    std::stable_sort(columns.begin(), columns.end(),
                     [](const Short& a, const Short& b) { return a.missing < b.missing; });
    for (const Short& c : columns) {
        const int32_t more = std::clamp(spare, 0, c.missing);
        spare -= more;
        mColumns.at(static_cast<size_t>(c.col)).width = c.given + more;
        fitted.insert(c.col, {c.given, c.given + more});
    }
}

void FoodItemsColumnFit::FitLastColumns(int32_t fillCol, int32_t lastFixedCol, bool keepNutrientWidth,
                                        bool widenTexts, FittedWidths& fitted)
{
    int32_t fixedWidth = ShownWidthUpTo(lastFixedCol);
    // The text columns are fitted afresh from the widths they were given, so
    // that the figures come first and a text gives back room it no longer needs.
    const int32_t givenWidth = widenTexts ? fixedWidth - TakeGivenTextWidths(fitted) : fixedWidth;
    if (!keepNutrientWidth)
        WidenToWidestText(FoodItemsModel::kNutrientCol, mClientWidth - givenWidth - kNoteRoomKept);
    // The texts before the Note column take what the Note column can give.
    if (widenTexts) {
        WidenCutTextColumns(mClientWidth - givenWidth - NutrientWidth() - kNoteRoomKept, fitted);
        fixedWidth = ShownWidthUpTo(FoodItemsModel::kFreqCol);
    }
    Column& fill = mColumns.at(static_cast<size_t>(fillCol));
    fill.width = std::max(mClientWidth - fixedWidth - NutrientWidth(), kMinNoteWidth);
    fill.hidden = false;
}

void FoodItemsColumnFit::GiveWayToResizedColumn(int32_t resizedCol, int32_t lastFixedCol)
{
    const int32_t fixedWidth = ShownWidthUpTo(lastFixedCol);
    const int32_t overflow = Width(resizedCol) - (mClientWidth - fixedWidth - NutrientWidth());
    const int32_t nutrientWidth = NutrientWidth() - overflow;
    Column& nutrient = mColumns.at(static_cast<size_t>(FoodItemsModel::kNutrientCol));
    if (nutrientWidth >= kMinNutrientWidth)
        nutrient.width = nutrientWidth;
    else
        nutrient.hidden = true;
    mColumns.at(static_cast<size_t>(resizedCol)).width =
        std::max(mClientWidth - fixedWidth - NutrientWidth(), kMinResizedNoteWidth);
}

int32_t FoodItemsColumnFit::GivenWidth(const std::vector<Column>& columns, const FittedWidths& fitted, int32_t col)
{
    // What the fitting widened a text column by is the window's, not the
    // document's: the Note column had that room.
    const auto overBy = [&](int32_t textCol) {
        const Column& c = columns.at(static_cast<size_t>(textCol));
        const auto it = fitted.constFind(textCol);
        return it != fitted.cend() && !c.hidden && it->second == c.width ? it->second - it->first : 0;
    };
    const Column& column = columns.at(static_cast<size_t>(col));
    if (col == FoodItemsModel::kNoteCol && !column.hidden) {
        int32_t over = 0;
        for (const int32_t textCol : TextColumns())
            over += overBy(textCol);
        return column.width + over;
    }
    return column.width - overBy(col);
}

using ColumnFit = FoodItemsColumnFit;

FoodItemsColumnFitter::FoodItemsColumnFitter(GridModel& grid, const GridView& view) : mGrid(grid), mView(view) {}

void FoodItemsColumnFitter::FitWithNote(int32_t col, ColumnFit::FittedWidths& fitted)
{
    const bool widenTexts = col < FoodItemsModel::kDescriptionCol;
    if (col <= FoodItemsModel::kFreqCol || col == FoodItemsModel::kNutrientCol)
        FitLastColumns(fitted, FoodItemsModel::kNoteCol, FoodItemsModel::kFreqCol, col == FoodItemsModel::kNutrientCol,
                       widenTexts);
    else if (col == FoodItemsModel::kNoteCol)
        GiveWayToResizedColumn(FoodItemsModel::kNoteCol, FoodItemsModel::kFreqCol);
}

void FoodItemsColumnFitter::FitWithoutNote(int32_t col, ColumnFit::FittedWidths& fitted)
{
    mGrid.SetColHidden(FoodItemsModel::kNoteCol, true);
    if (col <= FoodItemsModel::kFoodCol || col == FoodItemsModel::kNutrientCol)
        FitLastColumns(fitted, FoodItemsModel::kQuantityCol, FoodItemsModel::kFoodCol,
                       col == FoodItemsModel::kNutrientCol, false);
    else if (col == FoodItemsModel::kQuantityCol)
        GiveWayToResizedColumn(FoodItemsModel::kQuantityCol, FoodItemsModel::kFoodCol);
}

std::vector<ColumnFit::Column> FoodItemsColumnFitter::Columns() const
{
    std::vector<ColumnFit::Column> columns(static_cast<size_t>(std::max(mGrid.Cols(), 0)));
    for (int32_t col = 0; col < mGrid.Cols(); ++col)
        columns[static_cast<size_t>(col)] = {mGrid.ColWidth(col), mGrid.ColHidden(col), 0};
    return columns;
}

void FoodItemsColumnFitter::FitToContents(GridModel& grid, GridView& view)
{
    view.AutoSize(FoodItemsModel::kDescriptionCol, FoodItemsModel::kQuantityCol);
    for (int32_t col : {FoodItemsModel::kDescriptionCol, FoodItemsModel::kFoodCol, FoodItemsModel::kQuantityCol})
        grid.SetColWidth(col, std::min(grid.ColWidth(col), FoodItemsColumnLayout::ContentWidthLimit(col)));
    const ColumnFit fit(FoodItemsColumnFitter(grid, view).Columns(), view.ClientWidth());
    const int32_t shown = fit.ShownWidthUpTo(FoodItemsModel::kFreqCol) + fit.NutrientWidth();
    if (FoodItemsColumnLayout::NotesWrap(shown, view.ClientWidth())) {
        grid.SetWordWrap(true);
        view.AutoSize(FoodItemsModel::kNoteCol, FoodItemsModel::kNoteCol);
    }
}

void FoodItemsColumnFitter::FitLastColumns(ColumnFit::FittedWidths& fitted, int32_t fillCol, int32_t lastFixedCol,
                                           bool keepNutrientWidth, bool widenTexts)
{
    std::vector<ColumnFit::Column> columns = Columns();
    if (!keepNutrientWidth)
        MeasureWidestText(columns, FoodItemsModel::kNutrientCol);
    if (widenTexts)
        for (const int32_t col : ColumnFit::TextColumns())
            MeasureWidestText(columns, col);
    ColumnFit fit(std::move(columns), mView.ClientWidth());
    fit.FitLastColumns(fillCol, lastFixedCol, keepNutrientWidth, widenTexts, fitted);
    Apply(fit);
}

void FoodItemsColumnFitter::GiveWayToResizedColumn(int32_t resizedCol, int32_t lastFixedCol)
{
    ColumnFit fit(Columns(), mView.ClientWidth());
    fit.GiveWayToResizedColumn(resizedCol, lastFixedCol);
    Apply(fit);
}

int32_t FoodItemsColumnFitter::WidestTextWidth(int32_t col) const
{
    int widest = 0;
    for (int32_t row = 0; row < mGrid.Rows(); ++row)
        widest = std::max(widest, mView.ContentWidth(row, col));
    return static_cast<int32_t>(std::ceil(Twips::FromPixels(widest)));
}

void FoodItemsColumnFitter::MeasureWidestText(std::vector<ColumnFit::Column>& columns, int32_t col) const
{
    ColumnFit::Column& c = columns.at(static_cast<size_t>(col));
    if (!c.hidden && c.width > 0)
        c.widestText = WidestTextWidth(col);
}

void FoodItemsColumnFitter::Apply(const ColumnFit& fit)
{
    for (int32_t col = 0; col < mGrid.Cols(); ++col)
        if (fit.Hidden(col) && !mGrid.ColHidden(col))
            mGrid.SetColHidden(col, true);
    for (int32_t col = 0; col < mGrid.Cols(); ++col)
        if (fit.Width(col) != mGrid.ColWidth(col))
            mGrid.SetColWidth(col, fit.Width(col));
    for (int32_t col = 0; col < mGrid.Cols(); ++col)
        if (!fit.Hidden(col) && mGrid.ColHidden(col))
            mGrid.SetColHidden(col, false);
}
