// The quantity finder and the best-fit percentages on the grid's own rows:
// the searches and their undo steps are FoodItemsQuantitySearch's; here the
// window gives them its rows' tries and answers the document's request.

#include "grid/window/FooditemsArray.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "docmodel/DocumentClass.h"
#include "grid/calculation/FoodItemsQuantitySearch.h"
#include "grid/window/FindQtyFrm.h"
#include "platform/GridModel.h"

// A try writes the row's quantity, resolves the row and recalculates the whole analysis in
// the foreground, as the searches need the answer at once.
FoodItemsQuantitySearch FooditemsArray::QuantitySearch()
{
    FoodItemsQuantityTrials::Hooks hooks;
    hooks.resolveRow = [this](int32_t row) { ResolveRowFood(HostDatabase(), row, false, false); };
    hooks.recalculate = [this] { RecalcAnalysis(false); };
    hooks.analysis = [this] { return CalculatedAnalysis(); };
    hooks.status = [this](const QString& text) {
        QString message = text;
        Q_EMIT StatusMsgChanged(message);
    };
    return FoodItemsQuantitySearch(*mItems, UndoRedo(), FoodItemsQuantityTrials(*mItems, std::move(hooks)),
                                   [this] { SetDirty(true); });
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
    success = QuantitySearch().FindQuantity(nutid, target, row);
}

std::vector<float> FooditemsArray::StartBestFit(const std::vector<float>& lower, const std::vector<float>& upper,
                                                const QHash<int32_t, float>& targets)
{
    return QuantitySearch().BestFit(lower, upper, targets);
}
