// The review items of the Edit menu, for the food records of a
// post-interview processing database: a row's note carries the reviewer's
// marks, "$$ok" for warnings seen as resolved and "$$resolve" for a row that
// needs a follow-up, and F9 steps through the cells with warnings.

#include "grid/FooditemsArray.h"

#include "grid/InterviewNotes.h"
#include "platform/GridModel.h"

#include <QAction>

#include <algorithm>

void FooditemsArray::PreparePIPMenu()
{
    const bool review = IsPostInterviewProcessingDatabase();
    for (const char* name : {"PIPSep", "PIPWarningsMenu", "PIPShowAsResolvedToggle"})
        MenuItem(QString::fromLatin1(name))->setVisible(review);
    if (!review)
        return;
    const GridModel& grid = Grid();
    const int32_t row = grid.Row();
    const QString note = mItems->Note(row);
    const bool resolved = InterviewNotes::HasMarker(note, InterviewNotes::kResolvedMarker);
    MenuItem(QStringLiteral("PIPResolveCmd"))->setEnabled(CellWarningFlags(row, grid.Col()) != 0);
    bool warned = false;
    for (int32_t col : {FoodItemsModel::kDescriptionCol, FoodItemsModel::kFoodCol, FoodItemsModel::kQuantityCol, FoodItemsModel::kNoteCol})
        warned = warned || CellWarningFlags(row, col) != 0;
    QAction* resolvedItem = MenuItem(QStringLiteral("PIPShowAsResolvedToggle"));
    resolvedItem->setEnabled(resolved || warned);
    resolvedItem->setChecked(resolved);
    QAction* followup = MenuItem(QStringLiteral("PIPFollowupToggle"));
    followup->setEnabled(true);
    followup->setChecked(InterviewNotes::HasMarker(note, InterviewNotes::kFollowUpMarker));
}

void FooditemsArray::PIPShowAsResolvedToggle_Click()
{
    const int32_t row = Grid().Row();
    const QString note = mItems->Note(row);
    SetFoodNote(row, InterviewNotes::HasMarker(note, InterviewNotes::kResolvedMarker) ? InterviewNotes::WithoutMarker(note, InterviewNotes::kResolvedMarker)
                                                          : InterviewNotes::WithMarker(note, InterviewNotes::kResolvedMarker));
    UpdateTree(row, -1);
}

void FooditemsArray::PIPFollowupToggle_Click()
{
    const GridModel& grid = Grid();
    const int32_t cursor = grid.Row();
    const bool remove = InterviewNotes::HasMarker(mItems->Note(cursor), InterviewNotes::kFollowUpMarker);
    for (int32_t row = std::min(cursor, grid.RowSel()); row <= std::max(cursor, grid.RowSel()); ++row) {
        const QString note = mItems->Note(row);
        if (InterviewNotes::HasMarker(note, InterviewNotes::kFollowUpMarker) == remove)
            SetFoodNote(row,
                        remove ? InterviewNotes::WithoutMarker(note, InterviewNotes::kFollowUpMarker) : InterviewNotes::WithMarker(note, InterviewNotes::kFollowUpMarker));
    }
    UpdateTree(cursor, -1);
}

// Marking a warning resolved by itself is not decided; the item changes no row.
void FooditemsArray::PIPResolveCmd_Click() {}

void FooditemsArray::GotoNextWarningCmd_Click() { GotoNextWarning(); }
