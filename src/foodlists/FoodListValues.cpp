// The first food search list's value columns (one nutrient per 100 g, per
// MJ and per 100 g dry weight beside each food, filled for the rows shown),
// their edges, the nutrient filter kept for hosts, and the chosen food's
// values.

#include "foodlists/FoodList.h"

#include "controls/DBCC.h"
#include "core/KvError.h"
#include "core/ProgressMod.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "foodlists/ChosenFood.h"
#include "foodlists/FoodListRows.h"
#include "nutrition/Composition.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QTimer>

#include <cmath>


// Fills the value columns lazily, so scrolling or changing the nutrient costs work only for rows
// on screen. Setnutrient stores the number and, unless mMode is 0, starts a timer whose tick
// empties the cells and fills the visible rows again. An empty cell is the sign that a row still
// needs its values, so ClearValues must come before a refill. The chosen food is separate: it is
// loaded at the first question about it and kept in mChosen until a row change or a click drops
// it.
void FoodList::Setnutrient(const QString& id)
{
    double number = 0;
    if (!VariantConvert::ParseNumberOrCForm(id.trimmed(), QLocale::system(), number))
        Err::Raise(ErrNo::TypeMismatch, kModule, QStringLiteral("Type mismatch"));
    mNutrient = static_cast<int32_t>(std::lround(number));
    if (mMode != 0) {
        // Stopping first makes each further change restart the 200 ms wait, so a quick run of
        // changes ends in one refill.
        mNutrientTimer->stop();
        mNutrientTimer->setInterval(200);
        mNutrientTimer->start();
    }
}

void FoodList::NutrientTimer_Timer()
{
    mNutrientTimer->stop();
    SetListRedraw(false);
    ClearValues();
    FillValues(false);
    SetListRedraw(true);
}

void FoodList::FillRowValues(int32_t row)
{
    GridModel& grid = Grid();
    // A row with text here counts as done, which keeps repeated scroll events cheap.
    if (!grid.TextMatrix(row, kColPer100g).isEmpty())
        return;
    const QString key = grid.TextMatrix(row, kColKey);
    if (key.isEmpty())
        return;
    if (!mDBCC) {
        // The question mark also counts as filled, so it stays until ClearValues runs.
        grid.SetTextMatrix(row, kColPer100g, QStringLiteral("?"));
        return;
    }
    FoodListRows::WriteNutrientCells(grid, row, *mDBCC, key, mNutrient);
}

void FoodList::FillValues(bool allRows)
{
    GridModel& grid = Grid();
    const int32_t last = grid.Rows() - 1;
    if (allRows) {
        for (int32_t row = 1; row <= last; ++row) {
            FillRowValues(row);
            // The product is a double, so row 5 of 20 reports 25 instead of losing the fraction.
            ProgressMod::StepProgress(static_cast<int32_t>(std::lround(100.0 * row / last)));
        }
        return;
    }
    // TopRow can lie below 1, but row 0 is the header and must not get values.
    for (int32_t row = std::max(1, mFoods->TopRow()); row <= last && mFoods->RowIsVisible(row); ++row)
        FillRowValues(row);
}

void FoodList::ClearValues()
{
    GridModel& grid = Grid();
    // With only the header row there is no range to empty.
    if (grid.Rows() > 1)
        grid.SetCell(GridModel::CellProperty::Text, 1, kColPer100g, grid.Rows() - 1, grid.Cols() - 1, QString());
}

int32_t FoodList::NutrientColLeft() const
{
    int32_t left = mShowBorder ? 1 : 0;
    for (int32_t col = 0; col <= kColSource; ++col)
        left += Grid().ColWidth(col);
    return left;
}

int32_t FoodList::NutrientColRight() const
{
    int32_t right = mShowBorder ? 1 : 0;
    for (int32_t col = 0; col <= kColPer100gDW; ++col)
        right += Grid().ColWidth(col);
    return right;
}

void FoodList::SetNutrientFilter(const QVector<int32_t>& ids, const QVector<float>& low, const QVector<float>& high)
{
    mNutrientFilterIds = ids;
    mNutrientFilterLow = low;
    mNutrientFilterHigh = high;
    mNutrientFilterSet = true;
}

void FoodList::ClearNutrientFilter()
{
    // The cleared arrays hold one zero each and are not empty, so mNutrientFilterSet is what tells
    // whether a filter is set.
    mNutrientFilterIds = QVector<int32_t>{0};
    mNutrientFilterLow = QVector<float>{0};
    mNutrientFilterHigh = QVector<float>{0};
    mNutrientFilterSet = false;
}

// ---- the chosen food ----

bool FoodList::HasCurrentRow() const { return Grid().Row() >= 1 && Grid().Row() < Grid().Rows(); }

// The reference holds only until mChosen is reset. Without a current row the load gets an empty
// key.
Composition& FoodList::LoadChosenFood()
{
    if (!mChosen)
        mChosen = ChosenFood::Load(mDBCC, HasCurrentRow() ? Grid().TextMatrix(Grid().Row(), kColKey) : QString());
    return *mChosen;
}

double FoodList::NutrientValue(int32_t nutid, const QString& basis)
{
    const std::optional<double> value = ChosenFood::Value(LoadChosenFood(), mDBCC, nutid, basis);
    // No caller asks a single food for its share of an energy requirement.
    WER::Assert(value.has_value(), QStringLiteral("FL4938498348"));
    return *value;
}

bool FoodList::IsLiquid()
{
    return Grid().Row() != 0 && ChosenFood::IsLiquid(LoadChosenFood());
}

bool FoodList::IsServes()
{
    return Grid().Row() != 0 && ChosenFood::IsServes(LoadChosenFood());
}

// Returns null on the header row, without loading a food.
std::shared_ptr<::IList> FoodList::IList()
{
    return Grid().Row() == 0 ? nullptr : LoadChosenFood().IList();
}

int32_t FoodList::NutrientDerivation(int32_t nutid)
{
    return Grid().Row() == 0 ? ChosenFood::kDerivationMissing : LoadChosenFood().NutrientDerivation(nutid);
}
