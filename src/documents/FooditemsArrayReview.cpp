// The review items of the Edit menu, for the food records of a
// post-interview processing database: a row's note carries the reviewer's
// marks, "$$ok" for warnings seen as resolved and "$$resolve" for a row that
// needs a follow-up, and F9 steps through the cells with warnings.

#include "documents/FooditemsArray.h"

#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/DocumentDatabaseControl.h"
#include "documents/DocumentControl.h"
#include "platform/GridModel.h"

#include <QAction>

#include <algorithm>

namespace {

const QString kResolvedMark = QStringLiteral("$$ok");
const QString kFollowupMark = QStringLiteral("$$resolve");

bool HasMark(const QString& note, const QString& mark) { return note.contains(mark, Qt::CaseInsensitive); }

// Every occurrence becomes a blank, then the blanks at either end go.
QString WithoutMark(QString note, const QString& mark)
{
    note.replace(mark, QStringLiteral(" "), Qt::CaseInsensitive);
    qsizetype start = 0;
    while (start < note.size() && note.at(start) == QLatin1Char(' '))
        ++start;
    qsizetype end = note.size();
    while (end > start && note.at(end - 1) == QLatin1Char(' '))
        --end;
    return note.mid(start, end - start);
}

QString WithMark(const QString& note, const QString& mark) { return note + QLatin1Char(' ') + mark; }

}  // namespace

void FooditemsArray::PreparePIPMenu()
{
    bool review = false;
    if (mDocHost && mDocHost->Doc())
        if (DocumentDatabaseControl* control = mDocHost->DB(); control && control->DBClass())
            review = control->DBClass()->IsPostInterviewProcessingDatabase();
    for (const char* name : {"PIPSep", "PIPWarningsMenu", "PIPShowAsResolvedToggle"})
        MenuItem(QString::fromLatin1(name))->setVisible(review);
    if (!review)
        return;
    const GridModel& grid = Grid();
    const int32_t row = grid.Row();
    const QString note = FoodNote(row);
    const bool resolved = HasMark(note, kResolvedMark);
    MenuItem(QStringLiteral("PIPResolveCmd"))->setEnabled(CellPIPWarning(row, grid.Col()) != 0);
    bool warned = false;
    for (int32_t col : {kDescriptionCol, kFoodCol, kQuantityCol, kNoteCol})
        warned = warned || CellPIPWarning(row, col) != 0;
    QAction* resolvedItem = MenuItem(QStringLiteral("PIPShowAsResolvedToggle"));
    resolvedItem->setEnabled(resolved || warned);
    resolvedItem->setChecked(resolved);
    QAction* followup = MenuItem(QStringLiteral("PIPFollowupToggle"));
    followup->setEnabled(true);
    followup->setChecked(HasMark(note, kFollowupMark));
}

void FooditemsArray::PIPShowAsResolvedToggle_Click()
{
    const int32_t row = Grid().Row();
    const QString note = FoodNote(row);
    SetFoodNote(row, HasMark(note, kResolvedMark) ? WithoutMark(note, kResolvedMark) : WithMark(note, kResolvedMark));
    UpdateTree(row, -1);
}

void FooditemsArray::PIPFollowupToggle_Click()
{
    const GridModel& grid = Grid();
    const int32_t cursor = grid.Row();
    const bool remove = HasMark(FoodNote(cursor), kFollowupMark);
    for (int32_t row = std::min(cursor, grid.RowSel()); row <= std::max(cursor, grid.RowSel()); ++row) {
        const QString note = FoodNote(row);
        if (HasMark(note, kFollowupMark) == remove)
            SetFoodNote(row, remove ? WithoutMark(note, kFollowupMark) : WithMark(note, kFollowupMark));
    }
    UpdateTree(cursor, -1);
}

// Marking a warning resolved by itself is not decided; the item changes no row.
void FooditemsArray::PIPResolveCmd_Click() {}

void FooditemsArray::GotoNextWarningCmd_Click() { GotoNextPIPWarning(); }
