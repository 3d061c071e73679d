// Row food resolution as the window shows it: the resolver works each row
// out over the rows and the document's food database; the window gives it
// the food database's answer, gives way to the user's typing, and paints
// what a resolved row shows (its colours, its nutrient cell).

#include "grid/FooditemsArray.h"

#include "controls/DBCC.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "platform/GridModel.h"

#include <QTimer>
#include <QTreeWidgetItem>

// Reached through the resolver's lookUp hook, which binds the reference parameters to the fields
// of its Resolution, so what the database control writes there lands directly in the row's result.
void FooditemsArray::CalcRowAmount(DBCC& db, CompositionRef& c, const QString& name, const QString& key, float amount,
                                   const QString& measure, const QString& freq, QString& newName, QString& newKey,
                                   QString& newMeasureG, int16_t& mapStatus, int16_t& errorCode,
                                   const RetentionFactorProfile* rf, bool isBackground)
{
    db.CalcAmount(c, name, key, amount, measure, QString(), freq, newName, newKey, newMeasureG, mapStatus, errorCode,
                  rf, isBackground, false);
}

// Builds the resolver on the first call and hands out the same one afterwards. Const readers such
// as GetRowNutrientCellText need it too, while its hooks call members that change the grid, hence
// the const_cast. The hooks hold a plain pointer to this object, so the resolver must not be used
// after it is gone.
FoodItemsResolver& FooditemsArray::Resolver() const
{
    if (mResolver)
        return *mResolver;
    auto* self = const_cast<FooditemsArray*>(this);
    FoodItemsResolver::Hooks hooks;
    // The database is asked for at each call, not captured once, because the resolver is kept
    // while BindDocumentHost can change the host.
    hooks.database = [self] { return self->HostDatabase(); };
    hooks.isWebDatabase = [self] { return self->HostDatabase()->DBClass()->IsWebDatabase(); };
    hooks.isCarrow = [self] { return self->HostDatabase()->DBClass()->IsCarrow(QString()); };
    hooks.lookUp = [self](DBCC& db, CompositionRef& c, const FoodItemsResolver::FoodLookup& food,
                          FoodItemsResolver::Resolution& r) {
        self->CalcRowAmount(db, c, food.name, food.key, food.amount, food.measure, food.freq, r.newName, r.newKey,
                            r.newMeasureG, r.mapStatus, r.errorCode, food.retention, food.isBackground);
    };
    hooks.retention = [self](int32_t row) { return self->RetentionFactor(row); };
    // The same two conditions as in PassMustStop, but without its scheduling: asking here has no
    // side effect, and the restart is the separate hook below.
    hooks.mustGiveWay = [self] { return self->mRecalcTimer->isActive() || Win32API::IsUserInputPending(); };
    hooks.scheduleAgain = [self] { self->ScheduleRecalc(); };
    hooks.show = [self](int32_t row, const FoodItemsResolver::Outcome& outcome) { self->ShowResolvedRow(row, outcome); };
    hooks.refreshCell = [self](int32_t row) { self->RefreshRowNutrientCell(row); };
    mResolver = std::make_unique<FoodItemsResolver>(*mItems, *mInterview, std::move(hooks));
    return *mResolver;
}

// During an interview this does nothing, so the row keeps what it had. Otherwise the outcome comes
// back to the window through the show and refreshCell hooks.
void FooditemsArray::ResolveRowFood(DBCC* db, int32_t row, bool refreshCell, bool isBackground)
{
    if (!InInterviewMode())
        Resolver().Resolve(db, row, refreshCell, isBackground);
}

// The base colour goes on first and the error colours over it; in the reverse order the base
// colour would wipe out the error marks.
void FooditemsArray::ShowResolvedRow(int32_t row, const FoodItemsResolver::Outcome& outcome)
{
    GridModel& grid = Grid();
    const int32_t wanted = outcome.isRelative ? GlobalX::kBlue : GlobalX::kBlack;
    for (int32_t col = FoodItemsModel::kFoodCol; col <= FoodItemsModel::kNutrientCol; ++col) {
        // One cell of the wrong colour is enough to repaint the whole range, so a red cell left by
        // an earlier error is cleared once the row resolves. A row already in its colour is not
        // written at all.
        if (grid.Cell(GridModel::CellProperty::ForeColor, row, col).toInt() != wanted) {
            grid.SetCell(GridModel::CellProperty::ForeColor, row, FoodItemsModel::kFoodCol, row,
                         FoodItemsModel::kNutrientCol, wanted);
            break;
        }
    }
    const int32_t errorCol = outcome.errorCol;
    // An errorCol of 0 names no cell to mark, yet the code is still stored below. A web rename
    // turns just its own cell blue; other errors turn both that cell and the nutrient cell red.
    if (outcome.errorCode != 0 && errorCol != 0) {
        if (outcome.errorCode == FoodItemsResolver::kWebRenameError) {
            grid.SetCell(GridModel::CellProperty::ForeColor, row, errorCol, row, errorCol, GlobalX::kBlue);
        } else {
            grid.SetCell(GridModel::CellProperty::ForeColor, row, errorCol, row, errorCol, GlobalX::kRed);
            grid.SetCell(GridModel::CellProperty::ForeColor, row, FoodItemsModel::kNutrientCol, row,
                         FoodItemsModel::kNutrientCol, GlobalX::kRed);
        }
    }
    if (RowErrorCode(row) != outcome.errorCode)
        SetRowErrorCode(row, outcome.errorCode);
}

QVariant FooditemsArray::GetRowNutrientCellText(int32_t row, int32_t nutrientId) const
{
    if (nutrientId == -1)
        WER::FatalError(QStringLiteral("FIA892378732"), true);
    // The id -2 selects the ingredient label text in place of a nutrient's value.
    if (nutrientId == -2)
        return Resolver().IngredientLabelText(row);
    return Resolver().FormatRowNutrientValue(row, nutrientId);
}

void FooditemsArray::RefreshRowNutrientCell(int32_t row)
{
    // Row 0 holds the column headers, and a negative selection is no nutrient id, so in both cases
    // the cell keeps its text.
    if (row == 0 || mSelectedNutrient < 0)
        return;
    GridModel& grid = Grid();
    const QString text = GetRowNutrientCellText(row, mSelectedNutrient).toString();
    if (mItems->Text(row, FoodItemsModel::kNutrientCol) != text)
        mItems->SetText(row, FoodItemsModel::kNutrientCol, text);
    // Rows at outline level 0 are plain and deeper ones bold; like the text, the font is written
    // only when it differs.
    const bool bold = grid.RowOutlineLevel(row) != 0;
    if (grid.Cell(GridModel::CellProperty::FontBold, row, FoodItemsModel::kNutrientCol).toBool() != bold)
        grid.SetCell(GridModel::CellProperty::FontBold, row, FoodItemsModel::kNutrientCol, row,
                     FoodItemsModel::kNutrientCol, bold);
}

// Looks depth first below the node and stops at the first checked item. The node's own check state
// does not count, and a null node gives false. An unchecked child with a checked grandchild gives
// true.
bool FooditemsArray::AnyNodeChecked(const QTreeWidgetItem* node)
{
    for (int i = 0; node && i < node->childCount(); ++i) {
        const QTreeWidgetItem* child = node->child(i);
        if (child->checkState(0) == Qt::Checked || AnyNodeChecked(child))
            return true;
    }
    return false;
}
