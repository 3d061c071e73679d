// The document's totals and the analysis values per basis; fitting the
// columns to their texts.
//
// The sum itself, with a food record's day and meal subtotals and its
// average day, is FoodItemsTotals'; here the grid walks the rows for it,
// resolving the rows whose values come from elsewhere and giving way to the
// user's typing. When the user has selected whole rows the analysis covers
// those rows only.

#include "grid/FooditemsArray.h"

#include "controls/DBCC.h"
#include "core/KvError.h"
#include "core/Win32API.h"
#include "core/WER.h"
#include "controls/DocumentControl.h"
#include "grid/FoodItemsTotals.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/IList.h"
#include "nutrition/Nutrients.h"
#include "nutrition/Solver.h"
#include "nutrition/nutrient.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "platform/Twips.h"

#include <QTimer>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using CalcFunctions::kUnknown;
constexpr int32_t kMinNoteWidth = 10;
constexpr int32_t kMinResizedNoteWidth = 50;
constexpr int32_t kMinNutrientWidth = 20;
// What the Note column keeps when the nutrient column takes room from it
// for its figures: a few words of a note.
constexpr int32_t kNoteRoomKept = 1500;

bool IsBasis(const QString& perunit, const char* name)
{
    return perunit.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// The twips the column's widest text needs, each cell in its own font (the
// day and meal totals are bold), its heading included.
int32_t WidestTextWidth(const GridModel& grid, const GridView& view, int32_t col)
{
    int widest = 0;
    for (int32_t row = 0; row < grid.Rows(); ++row)
        widest = std::max(widest, view.ContentWidth(row, col));
    return static_cast<int32_t>(std::ceil(Twips::FromPixels(widest)));
}

// A column hidden, or given no width (as a document or the user hides one),
// is not the fitting's to show.
bool Shown(const GridModel& grid, int32_t col) { return !grid.ColHidden(col) && grid.ColWidth(col) > 0; }

// Widens the column to its widest text as far as room (twips) allows; it
// never narrows it. A text wider still is elided, whole in its cell's tooltip.
void WidenToWidestText(GridModel& grid, const GridView& view, int32_t col, int32_t room)
{
    if (!Shown(grid, col))
        return;
    const int32_t wanted = std::min(WidestTextWidth(grid, view, col), room);
    if (wanted > grid.ColWidth(col))
        grid.SetColWidth(col, wanted);
}

// The text columns before the Note column that widen to their texts.
constexpr int32_t kTextCols[] = {FoodItemsModel::kDescriptionCol, FoodItemsModel::kFoodCol,
                                 FoodItemsModel::kQuantityCol, FoodItemsModel::kFreqCol};

// Takes the width each shown text column was given (dragged by the user,
// kept by the document) before the fitting widened it: wherever the column
// no longer has the width the fitting left it, its width now is the one
// given. The twips the shown text columns are wider than given.
int32_t TakeGivenTextWidths(const GridModel& grid, FooditemsArray::FittedWidths& fitted)
{
    int32_t over = 0;
    for (const int32_t col : kTextCols) {
        if (!Shown(grid, col)) {
            fitted.remove(col);
            continue;
        }
        const int32_t width = grid.ColWidth(col);
        const auto it = fitted.constFind(col);
        if (it == fitted.cend() || it->second != width)
            fitted.insert(col, {width, width});
        over += width - fitted.value(col).first;
    }
    return over;
}

// Widens each shown text column whose text is cut from its given width
// towards its widest text, out of spare twips, the column short of least
// first so that as many columns as the room allows show whole; a column is
// never narrowed below the width it was given.
void WidenCutTextColumns(GridModel& grid, const GridView& view, int32_t spare, FooditemsArray::FittedWidths& fitted)
{
    struct Short {
        int32_t col;
        int32_t given;
        int32_t missing;
    };
    std::vector<Short> columns;
    for (const int32_t col : kTextCols)
        if (Shown(grid, col)) {
            const int32_t given = fitted.value(col).first;
            columns.push_back({col, given, std::max(0, WidestTextWidth(grid, view, col) - given)});
        }
    std::stable_sort(columns.begin(), columns.end(),
                     [](const Short& a, const Short& b) { return a.missing < b.missing; });
    for (const Short& c : columns) {
        const int32_t more = std::clamp(spare, 0, c.missing);
        spare -= more;
        if (grid.ColWidth(c.col) != c.given + more)
            grid.SetColWidth(c.col, c.given + more);
        fitted.insert(c.col, {c.given, c.given + more});
    }
}

}  // namespace

// ---- Summing the rows -----------------------------------------------------------------------

bool FooditemsArray::SummingMustStop(bool isBackground)
{
    if (!isBackground || !(mRecalcTimer->isActive() || Win32API::IsUserInputPending()))
        return false;
    ScheduleRecalc();
    return true;
}

void FooditemsArray::RecalcTotals(bool isBackground)
{
    const GridModel& grid = Grid();
    const FoodItemsTotals::Rows rows =
        FoodItemsTotals::RowsToSum(grid.Rows(), grid.Row(), grid.RowSel(), grid.Col(), grid.ColSel());
    mIsSelectedAnalysis = rows.isSelection;
    mDayCount = 0;
    FoodItemsTotals totals(*mItems);
    DBCC* db = HostDatabase();
    for (int32_t row = rows.first; row <= rows.last; ++row) {
        if (SummingMustStop(isBackground))
            return;
        const bool isHeading = totals.TakeHeading(row);
        mDayCount = totals.DayCount();
        if (isHeading) {
            FlagRowChanged(row);
            continue;
        }
        if (IsReferenceRow(row) || IsAlwaysRecalcRow(row) || IsReferenceFrequency(row)) {
            ResolveRowFood(db, row, true, isBackground);
            if (SummingMustStop(isBackground)) {
                mItems->CompositionSlot(row) = nullptr;
                return;
            }
            RefreshRowNutrientCell(row);
            continue;
        }
        if (!IsAlternativeRow(row))
            totals.Add(row);
    }
    SetCalculatedAnalysis(totals.Finish());
}

float FooditemsArray::SumRowWeightsAfterFirst() const
{
    float sum = 0.0f;
    for (int32_t row = 2; row < Grid().Rows(); ++row) {
        const CompositionRef& c = mItems->CompositionSlot(row);
        if (c && !IsAlternativeRow(row))
            sum = CalcFunctions::AddValues(sum, c->Weight());
    }
    return sum;
}

// ---- Values by basis -------------------------------------------------------------------------

double FooditemsArray::NutrientValue(int32_t nutid, const QString& perunit)
{
    const CompositionRef a = CalculatedAnalysis();
    if (!a)
        return kUnknown;
    if (IsBasis(perunit, "Per100g"))
        return a->NutrientPer100G(nutid);
    if (IsBasis(perunit, "Per100ml")) {
        const float density = CalcFunctions::DivideValues(CalcFunctions::VarToSng(mDocHost->DataProperty(u"VolumeG")),
                                                          CalcFunctions::VarToSng(mDocHost->DataProperty(u"VolumeML")));
        return a->NutrientVal(nutid, CalcFunctions::MultiplyValues(100.0f, density), CalcFunctions::kQtyGrams);
    }
    if (IsBasis(perunit, "PerServe")) {
        if (!IsNumberOfServes())
            return a->NutrientVal(nutid, ServeWeight(), CalcFunctions::kQtyGrams);
        const float serves = NumServes();
        if (CalcFunctions::IsUnknown(serves))
            return kUnknown;
        return a->NutrientVal(nutid, CalcFunctions::DivideValues(100.0f, serves), CalcFunctions::kQtyPer100g);
    }
    if (IsBasis(perunit, "1MJ")) {
        DBCC* db = HostDatabase();
        const auto nutrients = db ? db->Nutrients() : nullptr;
        const NutrientRef energy = nutrients ? nutrients->DefaultEnergyForDB() : nullptr;
        if (!energy)
            return kUnknown;
        return a->NutrientPer1MJ(nutid, energy->ID);
    }
    if (IsBasis(perunit, "PerDay") || IsBasis(perunit, "Total") || perunit.isEmpty())
        return a->nutrient(nutid);
    return kUnknown;
}

double FooditemsArray::ReferencePercent(int32_t nutid, const QString& perunit, bool dailyIntake)
{
    const float value = static_cast<float>(NutrientValue(nutid, perunit));
    DBCC* db = HostDatabase();
    const auto nutrients = db ? db->Nutrients() : nullptr;
    if (!nutrients || !nutrients->Exists(QString::number(nutid)))
        return kUnknown;
    const NutrientRef& entry = nutrients->Item(QString::number(nutid));
    const float reference = dailyIntake ? entry->AnzfaDI : entry->AnzfaRDI;
    return CalcFunctions::MultiplyValues(100.0f, CalcFunctions::DivideValues(value, reference));
}

double FooditemsArray::NutrientRDIPercent(int32_t nutid, const QString& perunit)
{
    return ReferencePercent(nutid, perunit, false);
}

double FooditemsArray::NutrientDIPercent(int32_t nutid, const QString& perunit)
{
    return ReferencePercent(nutid, perunit, true);
}

int32_t FooditemsArray::NutrientDerivation(int32_t nutid)
{
    const CompositionRef a = CalculatedAnalysis();
    return a ? a->NutrientDerivation(nutid) : Derivation::Missing;
}

IListRef FooditemsArray::IList()
{
    const CompositionRef a = CalculatedAnalysis();
    return a ? a->IList() : nullptr;
}

std::vector<float> FooditemsArray::Nutrients()
{
    if (mRecalcTimer->isActive())
        Refresh2(true, true);
    const CompositionRef a = CalculatedAnalysis();
    if (!a)
        Err::Raise(ErrNo::ObjectNotSet, kModule, QStringLiteral("The document has no analysis."));
    return std::vector<float>(a->Nutrients().begin(), a->Nutrients().end());
}

CompositionRef FooditemsArray::NutrientsC()
{
    if (const CompositionRef a = CalculatedAnalysis())
        return a;
    auto unknown = std::make_shared<Composition>();
    unknown->SetNutrients2Unknown(kUnknown);
    return unknown;
}

bool FooditemsArray::isenabled(const QString& perunit) const
{
    if (IsBasis(perunit, "Per100g"))
        return mStyle == 1;
    if (IsBasis(perunit, "PerDay") || IsBasis(perunit, "PerServe") || IsBasis(perunit, "Total"))
        return mStyle == 0;
    WER::Assert(false, QString());
    return false;
}

// ---- Fitting the columns to their texts ---------------------------------------------------------

void FooditemsArray::FitColumns(int32_t col)
{
    // A text column the user just resized or showed keeps its width until its texts next change.
    const bool widenTexts = col < FoodItemsModel::kDescriptionCol;
    if (col <= FoodItemsModel::kFreqCol || col == FoodItemsModel::kNutrientCol)
        FitLastColumns(FoodItemsModel::kNoteCol, FixedColumnsWidth(), col == FoodItemsModel::kNutrientCol, widenTexts);
    else if (col == FoodItemsModel::kNoteCol)
        GiveWayToResizedColumn(FoodItemsModel::kNoteCol, FixedColumnsWidth());
    FinishFitting();
}

void FooditemsArray::FitLastColumns(int32_t fillCol, int32_t fixedWidth, bool keepNutrientWidth, bool widenTexts)
{
    GridModel& grid = Grid();
    if (keepNutrientWidth)
        if (DBCC* db = HostDatabase(); db && db->DBClass())
            db->SaveUserSetting(QStringLiteral("FIA"), QStringLiteral("NutCol"), NutrientColumnWidth());
    // The text columns are fitted afresh from the widths they were given, so
    // that the figures come first and a text gives back room it no longer needs.
    const int32_t givenWidth = widenTexts ? fixedWidth - TakeGivenTextWidths(grid, mFittedTextWidths) : fixedWidth;
    // The width the user just gave the nutrient column stays until its figures next change.
    if (!keepNutrientWidth)
        WidenToWidestText(grid, *mGrid, FoodItemsModel::kNutrientCol, mGrid->ClientWidth() - givenWidth - kNoteRoomKept);
    // The texts before the Note column take what the Note column can give.
    if (widenTexts) {
        WidenCutTextColumns(grid, *mGrid, mGrid->ClientWidth() - givenWidth - NutrientColumnWidth() - kNoteRoomKept,
                            mFittedTextWidths);
        fixedWidth = FixedColumnsWidth();
    }
    const int32_t width = std::max(mGrid->ClientWidth() - fixedWidth - NutrientColumnWidth(), kMinNoteWidth);
    if (grid.ColWidth(fillCol) != width)
        grid.SetColWidth(fillCol, width);
    if (grid.ColHidden(fillCol))
        grid.SetColHidden(fillCol, false);
}

int32_t FooditemsArray::GivenColWidth(int32_t col) const
{
    // What the fitting widened a text column by is the window's, not the
    // document's: the Note column had that room.
    const GridModel& grid = Grid();
    const auto overBy = [&](int32_t textCol) {
        const auto it = mFittedTextWidths.constFind(textCol);
        return it != mFittedTextWidths.cend() && !grid.ColHidden(textCol) && it->second == grid.ColWidth(textCol)
            ? it->second - it->first
            : 0;
    };
    if (col == FoodItemsModel::kNoteCol && !grid.ColHidden(FoodItemsModel::kNoteCol)) {
        int32_t over = 0;
        for (const int32_t textCol : kTextCols)
            over += overBy(textCol);
        return grid.ColWidth(col) + over;
    }
    return grid.ColWidth(col) - overBy(col);
}

void FooditemsArray::GiveWayToResizedColumn(int32_t resizedCol, int32_t fixedWidth)
{
    GridModel& grid = Grid();
    const int32_t inner = mGrid->ClientWidth();
    const int32_t overflow = grid.ColWidth(resizedCol) - (inner - fixedWidth - NutrientColumnWidth());
    const int32_t nutrientWidth = NutrientColumnWidth() - overflow;
    if (nutrientWidth >= kMinNutrientWidth)
        grid.SetColWidth(FoodItemsModel::kNutrientCol, nutrientWidth);
    else
        grid.SetColHidden(FoodItemsModel::kNutrientCol, true);
    const int32_t width = std::max(inner - fixedWidth - NutrientColumnWidth(), kMinResizedNoteWidth);
    if (grid.ColWidth(resizedCol) != width)
        grid.SetColWidth(resizedCol, width);
}

void FooditemsArray::FinishFitting()
{
    if (!Grid().ExtendLastCol())
        Grid().SetExtendLastCol(true);
    Q_EMIT GridChanged();
}

int32_t FooditemsArray::FixedColumnsWidth() const { return ShownWidthUpTo(FoodItemsModel::kFreqCol); }

int32_t FooditemsArray::LeadingColumnsWidth() const { return ShownWidthUpTo(FoodItemsModel::kFoodCol); }

int32_t FooditemsArray::ShownWidthUpTo(int32_t lastCol) const
{
    const GridModel& grid = Grid();
    int32_t width = 0;
    for (int32_t col = 0; col <= lastCol && col < grid.Cols(); ++col)
        if (!grid.ColHidden(col))
            width += grid.ColWidth(col);
    return width;
}

int32_t FooditemsArray::NutrientColumnWidth() const
{
    const GridModel& grid = Grid();
    WER::Assert(grid.Cols() > FoodItemsModel::kNutrientCol, QStringLiteral("FIA8778-%1").arg(grid.Cols()));
    return grid.ColHidden(FoodItemsModel::kNutrientCol) ? 0 : grid.ColWidth(FoodItemsModel::kNutrientCol);
}

void FooditemsArray::FitQuantityAndNutrientColumns(int32_t col)
{
    Grid().SetColHidden(FoodItemsModel::kNoteCol, true);
    if (col <= FoodItemsModel::kFoodCol || col == FoodItemsModel::kNutrientCol)
        FitLastColumns(FoodItemsModel::kQuantityCol, LeadingColumnsWidth(), col == FoodItemsModel::kNutrientCol);
    else if (col == FoodItemsModel::kQuantityCol)
        GiveWayToResizedColumn(FoodItemsModel::kQuantityCol, LeadingColumnsWidth());
    FinishFitting();
}

// ---- Members nothing else reaches -----------------------------------------------------------

QVariant FooditemsArray::IsNutrientSourceFor(QObject* object) const
{
    if (!object)
        return false;
    const QVariant source = object->property("NutrientSource");
    if (!source.isValid() || objectName().isEmpty())
        return false;
    return source.toString().compare(objectName(), Qt::CaseInsensitive) == 0;
}

QString FooditemsArray::CellText(int32_t row, int32_t col) const { return Cell(row, col); }

void FooditemsArray::SolveFromAnalysis()
{
    Solver solver;
    int16_t position = 0;
    for (int32_t id : {3, 4, 110, 27, 8, 18})
        solver.AddGoal(position++, static_cast<float>(NutrientValue(id, QStringLiteral("Per100g"))));
    DBCC* db = HostDatabase();
    for (int32_t row = 1; row < UsedRowCount(); ++row) {
        if (mItems->HasNoItemOrNote(row))
            continue;
        if (!mItems->CompositionSlot(row))
            ResolveRowFood(db, row, false, false);
        if (const CompositionRef c = mItems->CompositionSlot(row))
            solver.AddIngredient(mItems->Food(row), c);
    }
    solver.Solve();
}
