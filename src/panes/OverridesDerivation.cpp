// The derivation brackets of the Result column: a derived nutrient's row
// joined with the rows of the nutrients it was derived from.

#include "panes/Overrides.h"

#include "controls/DocumentControl.h"
#include "docmodel/DocumentClass.h"
#include "panes/DerivationBrackets.h"
#include "platform/GridModel.h"

void Overrides::ShowDerivation(int32_t nutid, bool clear)
{
    const CompositionRef result = mResult;
    DerivationBrackets::Show(Grid(), mDerivationWalk, nutid, clear, [&result](int32_t id) -> const NutrientDeps* {
        return result ? result->NutList(id) : nullptr;
    });
}

void Overrides::ClearDerivationMarks() { DerivationBrackets::Clear(Grid()); }

void Overrides::MarkAllDerivations()
{
    GridModel& grid = Grid();
    if (grid.Rows() > 1)
        grid.SetCell(GridModel::CellProperty::Data, 1, kOverrideCol, grid.Rows() - 1, kResultCol, QVariant());
    if (!mResult)
        return;
    for (int32_t row = 1; row < grid.Rows(); ++row) {
        const int32_t key = RowKey(row);
        if (key >= 0)
            DerivationBrackets::Mark(grid, key, mResult->NutList(key));
    }
}

void Overrides::DrawDerivationMarks(QPainter* painter, int32_t row, int32_t col, int32_t left, int32_t top,
                                    int32_t right, int32_t bottom)
{
    (void)right;
    // A cell that fails to draw its marks shows without them.
    try {
        if (col != kResultCol || row <= 0 || row >= Grid().Rows())
            return;
        const QList<int32_t> marks = DerivationBrackets::Marks(Grid(), row);
        if (marks.isEmpty())
            return;
        const int32_t key = RowKey(row);
        DerivationBrackets::Draw(painter, marks, left, top, bottom, [this, key] {
            DocumentControl* host = GetDocumentControl();
            DocumentClass* document = host ? host->Doc() : nullptr;
            // The analysis as last calculated: drawing never starts a recalculation.
            const CompositionRef analysis = document && document->Analysis2() ? document->Analysis2() : mResult;
            return analysis && key >= 0 && analysis->IsDerived(key);
        });
    } catch (...) {
    }
}
