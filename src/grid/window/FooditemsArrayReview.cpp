// The review items of the Edit menu, for the food records of a
// post-interview processing database: a row's note carries the reviewer's
// marks, "$$ok" for warnings seen as resolved and "$$resolve" for a row that
// needs a follow-up (ReviewMarks says what the items offer and write).

#include "grid/window/FooditemsArray.h"

#include "grid/recall/FoodItemsReviewWarnings.h"
#include "platform/GridModel.h"

#include <QAction>

ReviewMarks FooditemsArray::Review() const
{
    return ReviewMarks(*mItems, [this](int32_t row, int32_t col) { return mCellWarnings.Flags(row, col); });
}

void FooditemsArray::PreparePIPMenu()
{
    const bool review = IsPostInterviewProcessingDatabase();
    for (const char* name : {"PIPSep", "PIPWarningsMenu", "PIPShowAsResolvedToggle"})
        MenuItem(QString::fromLatin1(name))->setVisible(review);
    if (!review)
        return;
    const ReviewMarks::MenuState state = Review().Menu(Grid().Row(), Grid().Col());
    MenuItem(QStringLiteral("PIPResolveCmd"))->setEnabled(state.resolveEnabled);
    QAction* resolvedItem = MenuItem(QStringLiteral("PIPShowAsResolvedToggle"));
    resolvedItem->setEnabled(state.resolvedEnabled);
    resolvedItem->setChecked(state.resolvedChecked);
    QAction* followup = MenuItem(QStringLiteral("PIPFollowupToggle"));
    followup->setEnabled(true);
    followup->setChecked(state.followUpChecked);
}

void FooditemsArray::PIPShowAsResolvedToggle_Click()
{
    const int32_t row = Grid().Row();
    mItems->SetText(row, FoodItemsModel::kNoteCol, Review().ToggledResolved(row));
    UpdateTree(row, -1);
}

void FooditemsArray::PIPFollowupToggle_Click()
{
    const int32_t cursor = Grid().Row();
    for (const auto& [row, note] : Review().ToggledFollowUp(cursor, Grid().RowSel()))
        mItems->SetText(row, FoodItemsModel::kNoteCol, note);
    UpdateTree(cursor, -1);
}

// Marking a warning resolved by itself is not decided; the item changes no row.
void FooditemsArray::PIPResolveCmd_Click() {}
