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
#include "core/Win32API.h"
#include "core/WER.h"
#include "controls/DocumentControl.h"
#include "grid/FoodItemsColumnFitter.h"
#include "grid/FoodItemsRecalcPass.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/IList.h"
#include "nutrition/Nutrients.h"
#include "nutrition/Solver.h"
#include "nutrition/nutrient.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QTimer>
#include <QVariant>

#include <vector>

namespace {

using CalcFunctions::kUnknown;

bool IsBasis(const QString& perunit, const char* name)
{
    return perunit.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// The width the user just gave the nutrient column stays, for this window and the next.
void SaveNutrientWidth(DBCC* db, int32_t width)
{
    if (db && db->DBClass())
        db->SaveUserSetting(QStringLiteral("FIA"), QStringLiteral("NutCol"), width);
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
    if (col == FoodItemsModel::kNutrientCol)
        SaveNutrientWidth(HostDatabase(), NutrientColumnWidth());
    FoodItemsColumnFitter(Grid(), *mGrid).FitWithNote(col, mFittedTextWidths);
    FinishFitting();
}

void FooditemsArray::FitQuantityAndNutrientColumns(int32_t col)
{
    if (col == FoodItemsModel::kNutrientCol)
        SaveNutrientWidth(HostDatabase(), NutrientColumnWidth());
    FoodItemsColumnFitter(Grid(), *mGrid).FitWithoutNote(col, mFittedTextWidths);
    FinishFitting();
}

int32_t FooditemsArray::GivenColWidth(int32_t col) const
{
    return FoodItemsColumnFit::GivenWidth(FoodItemsColumnFitter(Grid(), *mGrid).Columns(), mFittedTextWidths, col);
}

void FooditemsArray::FinishFitting()
{
    if (!Grid().ExtendLastCol())
        Grid().SetExtendLastCol(true);
    Q_EMIT GridChanged();
}

int32_t FooditemsArray::FixedColumnsWidth() const
{
    return FoodItemsColumnFit(FoodItemsColumnFitter(Grid(), *mGrid).Columns(), 0).ShownWidthUpTo(FoodItemsModel::kFreqCol);
}

int32_t FooditemsArray::LeadingColumnsWidth() const
{
    return FoodItemsColumnFit(FoodItemsColumnFitter(Grid(), *mGrid).Columns(), 0).ShownWidthUpTo(FoodItemsModel::kFoodCol);
}

int32_t FooditemsArray::NutrientColumnWidth() const
{
    const GridModel& grid = Grid();
    WER::Assert(grid.Cols() > FoodItemsModel::kNutrientCol, QStringLiteral("FIA8778-%1").arg(grid.Cols()));
    return grid.ColHidden(FoodItemsModel::kNutrientCol) ? 0 : grid.ColWidth(FoodItemsModel::kNutrientCol);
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
