// The document's totals and the analysis values per basis; fitting the
// columns to their texts.
//
// The sum itself is the recalculation pass's; the window keeps what it
// gives as the document's analysis. When the user has selected whole rows
// the analysis covers those rows only. The fitting is FoodItemsColumnFitter's;
// the window keeps the width given to the nutrient column.

#include "grid/FooditemsArray.h"

#include "controls/DBCC.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "controls/DocumentControl.h"
#include "grid/AnalysisBasisValues.h"
#include "grid/FoodItemsColumnFitter.h"
#include "grid/FoodItemsNutrientColumn.h"
#include "grid/FoodItemsRecalcPass.h"
#include "nutrition/CalcFunctions.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <vector>

namespace {

using CalcFunctions::kUnknown;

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

AnalysisBasisValues FooditemsArray::BasisValues()
{
    AnalysisBasisValues::Figures figures;
    figures.gramsPerMl = [this] {
        return CalcFunctions::DivideValues(CalcFunctions::VarToSng(mDocHost->DataProperty(u"VolumeG")),
                                           CalcFunctions::VarToSng(mDocHost->DataProperty(u"VolumeML")));
    };
    figures.isNumberOfServes = [this] { return IsNumberOfServes(); };
    figures.serveWeight = [this] { return ServeWeight(); };
    figures.numServes = [this] { return NumServes(); };
    figures.nutrients = [this] {
        DBCC* db = HostDatabase();
        return db ? db->Nutrients() : nullptr;
    };
    return AnalysisBasisValues(CalculatedAnalysis(), std::move(figures));
}

double FooditemsArray::NutrientValue(int32_t nutid, const QString& perunit)
{
    return BasisValues().Value(nutid, perunit);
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
    if (RecalcSchedule().IsScheduled())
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

// ---- Fitting the columns to their texts ---------------------------------------------------------

void FooditemsArray::FitColumns(int32_t col)
{
    // The width the user just gave the nutrient column stays, for this window and the next.
    if (col == FoodItemsModel::kNutrientCol)
        FoodItemsNutrientColumn::KeepWidth(HostDatabase(), NutrientColumnWidth());
    // A recalculation that changed nothing the grid shows would measure every
    // text again for the same widths: with thousands of rows that is most of
    // the pass.
    const FittedState now{Grid().Revision(), mGrid->ClientWidth()};
    if (col == -1 && mLastFit == now)
        return;
    FoodItemsColumnFitter(Grid(), *mGrid).FitWithNote(col, mFittedTextWidths);
    if (!Grid().ExtendLastCol())
        Grid().SetExtendLastCol(true);
    mLastFit = FittedState{Grid().Revision(), mGrid->ClientWidth()};
    Q_EMIT GridChanged();
}

int32_t FooditemsArray::GivenColWidth(int32_t col) const
{
    return FoodItemsColumnFit::GivenWidth(FoodItemsColumnFitter(Grid(), *mGrid).Columns(), mFittedTextWidths, col);
}

int32_t FooditemsArray::FixedColumnsWidth() const
{
    return FoodItemsColumnFit(FoodItemsColumnFitter(Grid(), *mGrid).Columns(), 0).ShownWidthUpTo(FoodItemsModel::kFreqCol);
}

int32_t FooditemsArray::NutrientColumnWidth() const
{
    const GridModel& grid = Grid();
    WER::Assert(grid.Cols() > FoodItemsModel::kNutrientCol, QStringLiteral("FIA8778-%1").arg(grid.Cols()));
    return grid.ColHidden(FoodItemsModel::kNutrientCol) ? 0 : grid.ColWidth(FoodItemsModel::kNutrientCol);
}

