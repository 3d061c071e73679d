// Row food resolution as the window shows it: the resolver works each row
// out over the rows and the document's food database; the window gives it
// the food database's answer, gives way to the user's typing, and shows
// what a resolved row shows (its colours, its nutrient cell).

#include "grid/window/FooditemsArray.h"

#include "controls/DBCC.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "grid/rows/FoodItemsCellMarks.h"
#include "platform/GridModel.h"

#include <QTreeWidgetItem>

void FooditemsArray::CalcRowAmount(DBCC& db, CompositionRef& c, const QString& name, const QString& key, float amount,
                                   const QString& measure, const QString& freq, QString& newName, QString& newKey,
                                   QString& newMeasureG, int16_t& mapStatus, int16_t& errorCode,
                                   const RetentionFactorProfile* rf, bool isBackground)
{
    db.CalcAmount(c, name, key, amount, measure, QString(), freq, newName, newKey, newMeasureG, mapStatus, errorCode,
                  rf, isBackground, false);
}

FoodItemsResolver& FooditemsArray::Resolver() const
{
    // One resolver serves the window's lifetime. Its hooks ask the window for the database at each
    // call, so binding another host does not require building it again.
    if (mResolver)
        return *mResolver;
    // The hooks call members that change the window, such as ScheduleRecalc and SetRowErrorCode,
    // while readers such as GetRowNutrientCellText need the resolver from const methods.
    auto* self = const_cast<FooditemsArray*>(this);
    FoodItemsResolver::Hooks hooks;
    hooks.database = [self] { return self->HostDatabase(); };
    hooks.isWebDatabase = [self] { return self->HostDatabase()->DBClass()->IsWebDatabase(); };
    hooks.isCarrow = [self] { return self->HostDatabase()->DBClass()->IsCarrow(QString()); };
    hooks.lookUp = [self](DBCC& db, CompositionRef& c, const FoodItemsResolver::FoodLookup& food,
                          FoodItemsResolver::Resolution& r) {
        // The new name, key, measure weight, map status and error code come back through
        // references into r, so the resolution is filled in without a return value.
        self->CalcRowAmount(db, c, food.name, food.key, food.amount, food.measure, food.freq, r.newName, r.newKey,
                            r.newMeasureG, r.mapStatus, r.errorCode, food.retention, food.isBackground);
    };
    hooks.retention = [self](int32_t row) { return self->RetentionFactor(row); };
    hooks.mustGiveWay = [self] { return self->RecalcSchedule().MustGiveWay(); };
    hooks.scheduleAgain = [self] { self->ScheduleRecalc(); };
    hooks.show = [self](int32_t row, const FoodItemsResolver::Outcome& outcome) {
        FoodItemsResolver::MarkRow(self->Grid(), row, outcome);
        // The code is stored only when it differs, while the row's marks above are applied on each
        // call.
        if (self->RowErrorCode(row) != outcome.errorCode)
            self->SetRowErrorCode(row, outcome.errorCode);
    };
    hooks.refreshCell = [self](int32_t row) { self->RefreshRowNutrientCell(row); };
    mResolver = std::make_unique<FoodItemsResolver>(*mItems, *mInterview, std::move(hooks));
    return *mResolver;
}

void FooditemsArray::ResolveRowFood(DBCC* db, int32_t row, bool refreshCell, bool isBackground)
{
    // During an interview the call does nothing, so callers need not test the mode themselves.
    if (!InInterviewMode())
        Resolver().Resolve(db, row, refreshCell, isBackground);
}

QVariant FooditemsArray::GetRowNutrientCellText(int32_t row, int32_t nutrientId) const
{
    // Two negative ids are special: -1 is a fatal error and -2 asks for the ingredient label text.
    // Other ids are formatted as a nutrient value of the row.
    if (nutrientId == -1)
        WER::FatalError(QStringLiteral("FIA892378732"), true);
    if (nutrientId == -2)
        return Resolver().IngredientLabelText(row);
    return Resolver().FormatRowNutrientValue(row, nutrientId);
}

void FooditemsArray::RefreshRowNutrientCell(int32_t row)
{
    // Row 0 holds the headers. A negative selection also ends here, so neither special id of
    // GetRowNutrientCellText is reached by this route.
    if (row == 0 || mSelectedNutrient < 0)
        return;
    const QString text = GetRowNutrientCellText(row, mSelectedNutrient).toString();
    // The text is written only when it changed, but the marking below runs regardless, since a
    // row's state can change while its figure stays the same.
    if (mItems->Text(row, FoodItemsModel::kNutrientCol) != text)
        mItems->SetText(row, FoodItemsModel::kNutrientCol, text);
    FoodItemsCellMarks(Grid()).NutrientFigure(row);
}

bool FooditemsArray::AnyNodeChecked(const QTreeWidgetItem* node)
{
    // The search goes depth first and stops at the first hit. The node's own box is not looked at,
    // a partially checked child does not count by itself, and a null node gives false.
    for (int i = 0; node && i < node->childCount(); ++i) {
        const QTreeWidgetItem* child = node->child(i);
        if (child->checkState(0) == Qt::Checked || AnyNodeChecked(child))
            return true;
    }
    return false;
}
