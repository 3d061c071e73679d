// The quantity finder and the best-fit percentages on the grid's own rows:
// the searches themselves are QuantitySolver's; here the grid is what they
// try quantities on.

#include "grid/FooditemsArray.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "docmodel/DocumentClass.h"
#include "grid/FindQtyFrm.h"
#include "grid/FoodItemsQuantityTrials.h"
#include "grid/GridUndoRedo.h"
#include "grid/QuantitySolver.h"
#include "nutrition/CalcFunctions.h"
#include "platform/GridModel.h"

namespace {

const QString kFindQuantityCaption = QStringLiteral("Find Quantity");
const QString kBestFitCaption = QStringLiteral("Best Fit");

}  // namespace

// A try writes the row's quantity, resolves the row and recalculates the whole analysis in
// the foreground, as the searches need the answer at once.
FoodItemsQuantityTrials FooditemsArray::QuantityTrialsOnRows()
{
    FoodItemsQuantityTrials::Hooks hooks;
    hooks.resolveRow = [this](int32_t row) { ResolveRowFood(HostDatabase(), row, false, false); };
    hooks.recalculate = [this] { RecalcAnalysis(false); };
    hooks.analysis = [this] { return CalculatedAnalysis(); };
    hooks.status = [this](const QString& text) {
        QString message = text;
        Q_EMIT StatusMsgChanged(message);
    };
    return FoodItemsQuantityTrials(*mItems, std::move(hooks));
}

void FooditemsArray::FindQtyCmd_Click()
{
    if (!mDocHost || !mDocHost->Doc())
        return;
    // The document window answers the document's request; while it has none to answer it,
    // the grid answers its own.
    const QMetaObject::Connection answer = connect(
        mDocHost, &DocumentControl::RequestFindQty, this,
        [this](int32_t& nutid, float& target, int32_t& row, bool& success, bool& handled) {
            if (handled)
                return;
            int32_t ownRow = row;
            FindQty(nutid, target, ownRow, success);
            handled = true;
        });
    FindQtyFrm form(window());
    form.Find(mDocHost->Doc());
    disconnect(answer);
}

void FooditemsArray::FindQty(int32_t nutid, float target, int32_t& row, bool& success)
{
    row = Grid().Row();
    const FoodItemsQuantityTrials::Found result = QuantityTrialsOnRows().FindQuantity(nutid, target, row);
    success = result.success;
    if (!success)
        return;
    // The found quantity is one step to undo, taken from the grid as it was
    // before the search; a search that finds none has put the row back and
    // leaves the undo and redo steps as they were.
    SetFoodQty(row, result.former);
    UndoRedo().SaveState(Grid(), kFindQuantityCaption, row, -1);
    SetFoodQty(row, result.found);
    SetDirty(true);
}

std::vector<float> FooditemsArray::StartBestFit(const std::vector<float>& lower, const std::vector<float>& upper,
                                                const QHash<int32_t, float>& targets)
{
    UndoRedo().SaveState(Grid(), kBestFitCaption, -1, -1);
    FoodItemsQuantityTrials trials = QuantityTrialsOnRows();
    SetDirty(true);
    return QuantitySolver(trials).StartBestFit(lower, upper, targets);
}
