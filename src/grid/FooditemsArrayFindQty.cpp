// The quantity finder and the best-fit percentages on the grid's own rows:
// the searches themselves are QuantitySolver's; here the grid is what they
// try quantities on.

#include "grid/FooditemsArray.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "docmodel/DocumentClass.h"
#include "grid/FindQtyFrm.h"
#include "grid/GridUndoRedo.h"
#include "grid/QuantitySolver.h"
#include "nutrition/CalcFunctions.h"
#include "platform/GridModel.h"

namespace {

const QString kFindQuantityCaption = QStringLiteral("Find Quantity");
const QString kBestFitCaption = QStringLiteral("Best Fit");

// A try writes the row's quantity, resolves the row and recalculates the whole analysis in
// the foreground, as the searches need the answer at once.
class GridTrials : public QuantityTrials
{
public:
    explicit GridTrials(FooditemsArray& grid) : mGrid(grid) {}

    int32_t RowCount() const override { return mGrid.UsedRowCount() - 1; }
    QString Quantity(int32_t row) const override { return mGrid.FoodQty(row); }
    void SetQuantity(int32_t row, const QString& text) override
    {
        mGrid.SetFoodQty(row, text);
        DocumentControl* host = mGrid.DocHost();
        mGrid.ResolveRowFood(host && host->Doc() ? dynamic_cast<DBCC*>(host->DB()) : nullptr, row, false, false);
    }
    void Recalculate() override { mGrid.RecalcAnalysis(false); }
    float ValuePer100g(int32_t nutid) const override
    {
        const CompositionRef analysis = mGrid.CalculatedAnalysis();
        return analysis ? analysis->NutrientPer100G(nutid) : CalcFunctions::kUnknown;
    }
    float AnalysisWeight() const override
    {
        const CompositionRef analysis = mGrid.CalculatedAnalysis();
        return analysis ? analysis->Weight() : CalcFunctions::kUnknown;
    }
    float FirstRowWeight() const override
    {
        const CompositionRef first = mGrid.Items().Composition(1);
        return first ? first->Weight() : CalcFunctions::kUnknown;
    }
    bool IsPercentRecipe() const override { return mGrid.IsPercentQuantitiesOnly(); }
    void Status(const QString& text) override
    {
        QString message = text;
        Q_EMIT mGrid.StatusMsgChanged(message);
    }

private:
    FooditemsArray& mGrid;
};

}  // namespace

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
    const QString former = FoodQty(row);
    GridTrials trials(*this);
    success = QuantitySolver(trials).FindQuantity(nutid, target, row);
    if (!success)
        return;
    // The found quantity is one step to undo, taken from the grid as it was
    // before the search; a search that finds none has put the row back and
    // leaves the undo and redo steps as they were.
    const QString found = FoodQty(row);
    SetFoodQty(row, former);
    UndoRedo().SaveState(Grid(), kFindQuantityCaption, row, -1);
    SetFoodQty(row, found);
    SetDirty(true);
}

std::vector<float> FooditemsArray::StartBestFit(const std::vector<float>& lower, const std::vector<float>& upper,
                                                const QHash<int32_t, float>& targets)
{
    UndoRedo().SaveState(Grid(), kBestFitCaption, -1, -1);
    GridTrials trials(*this);
    SetDirty(true);
    return QuantitySolver(trials).StartBestFit(lower, upper, targets);
}
