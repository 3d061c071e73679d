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
#include "grid/FoodItemsColumnFit.h"
#include "grid/FoodItemsRecalcPass.h"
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
using ColumnFit = FoodItemsColumnFit;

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

// The columns as the grid has them; the widest texts are measured where the fitting needs them.
std::vector<ColumnFit::Column> ColumnsOf(const GridModel& grid)
{
    std::vector<ColumnFit::Column> columns(static_cast<size_t>(std::max(grid.Cols(), 0)));
    for (int32_t col = 0; col < grid.Cols(); ++col)
        columns[static_cast<size_t>(col)] = {grid.ColWidth(col), grid.ColHidden(col), 0};
    return columns;
}

// A column hidden, or given no width (as a document or the user hides one),
// is not the fitting's to show, nor to measure.
void MeasureWidestText(const GridModel& grid, const GridView& view, std::vector<ColumnFit::Column>& columns,
                       int32_t col)
{
    ColumnFit::Column& c = columns.at(static_cast<size_t>(col));
    if (!c.hidden && c.width > 0)
        c.widestText = WidestTextWidth(grid, view, col);
}

// Sets what the fitting changed; a column hides before the others take its
// room and shows once they have given it.
void Apply(GridModel& grid, const ColumnFit& fit)
{
    for (int32_t col = 0; col < grid.Cols(); ++col)
        if (fit.Hidden(col) && !grid.ColHidden(col))
            grid.SetColHidden(col, true);
    for (int32_t col = 0; col < grid.Cols(); ++col)
        if (fit.Width(col) != grid.ColWidth(col))
            grid.SetColWidth(col, fit.Width(col));
    for (int32_t col = 0; col < grid.Cols(); ++col)
        if (!fit.Hidden(col) && grid.ColHidden(col))
            grid.SetColHidden(col, false);
}

// The width the user just gave the nutrient column stays, for this window and the next.
void SaveNutrientWidth(DBCC* db, int32_t width)
{
    if (db && db->DBClass())
        db->SaveUserSetting(QStringLiteral("FIA"), QStringLiteral("NutCol"), width);
}

void FitLastColumns(GridModel& grid, const GridView& view, ColumnFit::FittedWidths& fitted, int32_t fillCol,
                    int32_t lastFixedCol, bool keepNutrientWidth, bool widenTexts)
{
    std::vector<ColumnFit::Column> columns = ColumnsOf(grid);
    if (!keepNutrientWidth)
        MeasureWidestText(grid, view, columns, FoodItemsModel::kNutrientCol);
    if (widenTexts)
        for (const int32_t col : ColumnFit::TextColumns())
            MeasureWidestText(grid, view, columns, col);
    ColumnFit fit(std::move(columns), view.ClientWidth());
    fit.FitLastColumns(fillCol, lastFixedCol, keepNutrientWidth, widenTexts, fitted);
    Apply(grid, fit);
}

void GiveWayToResizedColumn(GridModel& grid, const GridView& view, int32_t resizedCol, int32_t lastFixedCol)
{
    ColumnFit fit(ColumnsOf(grid), view.ClientWidth());
    fit.GiveWayToResizedColumn(resizedCol, lastFixedCol);
    Apply(grid, fit);
}

}  // namespace

// ---- Summing the rows -----------------------------------------------------------------------

void FooditemsArray::RecalcTotals(bool isBackground)
{
    const GridModel& grid = Grid();
    const FoodItemsRecalcPass::Totals totals = RecalcPass().SumTotals(
        FoodItemsTotals::RowsToSum(grid.Rows(), grid.Row(), grid.RowSel(), grid.Col(), grid.ColSel()), isBackground);
    mIsSelectedAnalysis = totals.isSelection;
    mDayCount = totals.dayCount;
    if (totals.analysis)
        SetCalculatedAnalysis(totals.analysis);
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
    if (col <= FoodItemsModel::kFreqCol || col == FoodItemsModel::kNutrientCol) {
        if (col == FoodItemsModel::kNutrientCol)
            SaveNutrientWidth(HostDatabase(), NutrientColumnWidth());
        FitLastColumns(Grid(), *mGrid, mFittedTextWidths, FoodItemsModel::kNoteCol, FoodItemsModel::kFreqCol,
                       col == FoodItemsModel::kNutrientCol, widenTexts);
    } else if (col == FoodItemsModel::kNoteCol) {
        GiveWayToResizedColumn(Grid(), *mGrid, FoodItemsModel::kNoteCol, FoodItemsModel::kFreqCol);
    }
    FinishFitting();
}

int32_t FooditemsArray::GivenColWidth(int32_t col) const
{
    return ColumnFit::GivenWidth(ColumnsOf(Grid()), mFittedTextWidths, col);
}

void FooditemsArray::FinishFitting()
{
    if (!Grid().ExtendLastCol())
        Grid().SetExtendLastCol(true);
    Q_EMIT GridChanged();
}

int32_t FooditemsArray::FixedColumnsWidth() const
{
    return ColumnFit(ColumnsOf(Grid()), 0).ShownWidthUpTo(FoodItemsModel::kFreqCol);
}

int32_t FooditemsArray::LeadingColumnsWidth() const
{
    return ColumnFit(ColumnsOf(Grid()), 0).ShownWidthUpTo(FoodItemsModel::kFoodCol);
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
    if (col <= FoodItemsModel::kFoodCol || col == FoodItemsModel::kNutrientCol) {
        if (col == FoodItemsModel::kNutrientCol)
            SaveNutrientWidth(HostDatabase(), NutrientColumnWidth());
        FitLastColumns(Grid(), *mGrid, mFittedTextWidths, FoodItemsModel::kQuantityCol, FoodItemsModel::kFoodCol,
                       col == FoodItemsModel::kNutrientCol, false);
    } else if (col == FoodItemsModel::kQuantityCol) {
        GiveWayToResizedColumn(Grid(), *mGrid, FoodItemsModel::kQuantityCol, FoodItemsModel::kFoodCol);
    }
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
