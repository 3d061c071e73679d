// The Edit menu's commands that change quantities or make documents:
// multiply and divide the selected quantities, scale the serves and final
// weight to a new number of serves, fill a cell down the selection, replace
// a row's food by a local recipe mapped to it, and the document's choice of
// foods from data sources.

#include "grid/window/FooditemsArray.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "core/AppEvents.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/LocalFoodCopies.h"
#include "grid/calculation/ServesYield.h"
#include "grid/rows/GridUndoRedo.h"
#include "grid/window/ScaleDlg.h"
#include "nutrition/CalcFunctions.h"
#include "platform/GridModel.h"

#include <QAction>
#include <QLineEdit>

#include <algorithm>

// ---- Multiply By and Divide By -------------------------------------------------------------------------

void FooditemsArray::ScaleSelectedQuantities(float factor, bool isDivide)
{
    // Zero is refused for both commands: it cannot divide, and multiplying by it would wipe out
    // the quantities.
    WER::Assert(factor != 0.0f, QStringLiteral("FIA989"));
    const float multiplier = FoodItemsScaling::Multiplier(factor, isDivide);
    GridModel& grid = Grid();
    // The undo state has to be saved before ScaleQuantities changes the rows, or undo would bring
    // back the scaled figures.
    UndoRedo().SaveState(grid, FoodItemsScaling::UndoCaption(factor, isDivide), -1, -1);
    DBCC* dbcc = HostDatabase();
    // A selection can be dragged upwards, leaving RowSel above Row: with Row 9 and RowSel 4 the
    // range becomes 4 to 9.
    const int32_t first = std::min(grid.Row(), grid.RowSel());
    const int32_t last = std::max(grid.Row(), grid.RowSel());
    // Only the rows ScaleQuantities returns are resolved again, and if it returns none the
    // document is not marked dirty. The recalculation is scheduled once after the loop, not for
    // each row.
    for (const int32_t row : mItems->ScaleQuantities(first, last, multiplier)) {
        ResolveRowFood(dbcc, row, false, false);
        SetDirty(true);
    }
    ScheduleRecalc();
}

// ---- Scale To ------------------------------------------------------------------------------------------------

void FooditemsArray::EditScaleCmd_Click()
{
    const float current = NumServes();
    if (CalcFunctions::IsUnknown(current)) {
        GlobalX::ShowInfo(QStringLiteral("Cannot scale: number of serves is not known."));
        return;
    }
    ScaleDlg dialog(this);
    dialog.exec();
    // The result of exec is not read; an unknown number of serves from the dialog is what ends the
    // command without a change.
    const float wanted = dialog.NumServes();
    if (CalcFunctions::IsUnknown(wanted))
        return;
    const float factor = FoodItemsScaling::ServesFactor(current, wanted);
    // The field is rewritten only when it holds a number of serves. The factor was worked out
    // beforehand from the old count, so this write cannot affect it.
    if (IsNumberOfServes())
        Serves()->setText(FoodItemsScaling::ServesText(wanted));
    // A final weight grows with the recipe, but a percentage is relative to it and stays right at
    // any size.
    if (!IsYieldPercent())
        Yield()->setText(FoodItemsScaling::ScaledYieldText(Yield()->text(), factor));
    ScheduleRecalc();
}

// ---- Fill --------------------------------------------------------------------------------------------------------

void FooditemsArray::EditFillDownCmd_Click()
{
    GridModel& grid = Grid();
    UndoRedo().SaveState(grid, QStringLiteral("Fill"), -1, -1);
    mItems->FillDown(grid.Row(), grid.RowSel(), grid.Col());
    // The fill works on whichever column the cursor is in, which may be the food itself, so the
    // compositions are forgotten and the rows resolved anew.
    Refresh2(true, false);
}

// ---- Local copies ----------------------------------------------------------------------------------------------

void FooditemsArray::CreateLocalCopyCmd_Click()
{
    const int32_t row = Grid().Row();
    if (row <= 0)
        return;
    // The old id is read now because the cell that holds it is overwritten further down.
    const QString mapTo = CurrentRowFoodID();
    const QString name = mItems->Food(row);
    if (name.isEmpty())
        return;
    WER::Assert(mDocHost && mDocHost->Doc() && mDocHost->DB() && mDocHost->DB()->DBClass(),
                QStringLiteral("FIA92373"));
    const int32_t id = LocalFoodCopies(*mDocHost->DB()).RecipeFor(mapTo, name);
    // An id of -1 means there is no recipe to use, and the row is left as it was.
    if (id == -1)
        return;
    update();
    AppEvents::Instance().AdviseDocumentChanged(id);
    // Pending events run before the row is changed. The row number was taken at the start, so a
    // cursor moved meanwhile does not redirect the new id.
    DebugMod::SafeDoEvents();
    mItems->SetText(row, FoodItemsModel::kFoodIdCol, QString::number(id));
    SetDirty(true);
    Refresh2(true, false);
}

// ---- Food selections from data sources ------------------------------------------------------------------------

void FooditemsArray::AllowFoodSelectionsFromDatasourcesCmd_Click()
{
    if (!mDocHost || !mDocHost->Doc())
        return;
    const bool checked = MenuItem(QStringLiteral("AllowFoodSelectionsFromDatasourcesCmd"))->isChecked();
    mDocHost->Doc()->SetAllowFoodSelectionsFromDatasources(!checked);
}
