/*
 * Keeps the food list in step with the box over a Food cell and turns the list's current line into
 * an answer. Prepare sets the list up for the row, FollowBox and the arrow and page keys move it,
 * and CompleteSearch should run before Chosen or LeftAnswer reads it. The class keeps just two
 * references, so filter and line live in the list and a fresh object per call works.
 */
#include "grid/editing/FoodCellEditor.h"

#include "controls/DBCC.h"
#include "data/DBClass.h"
#include "docmodel/FoodRowText.h"
#include "grid/editing/FoodItemsEditorKeys.h"
#include "grid/editing/FoodSelectionList.h"
#include "grid/rows/FoodItemsModel.h"

namespace {

FoodItemsEditorKeys::List Cursor(FoodSelectionList& list)
{
    return {.index = [&list] { return list.ListIndex(); },
            .count = [&list] { return list.ListCount(); },
            .setIndex = [&list](int32_t index) { list.SetListIndex(index); }};
}

}  // namespace

FoodCellEditor::FoodCellEditor(FoodSelectionList& list, const FoodItemsModel& rows)
    : mList(list), mRows(rows)
{
}

bool FoodCellEditor::Opens(const FoodItemsModel& rows, int32_t row, bool interview)
{
    return !interview || !rows.QuickCode(row).isEmpty();
}

QString FoodCellEditor::Prepare(int32_t row, const QString& typed, DBCC* db)
{
    mList.SetIsShowWizards(true);
    const bool isFoodRow = !mRows.IsAddition(row) && !mRows.IsIngredient(row);
    // A food above wins: the search below is made only when the list reports none above.
    mList.SetIsSetAsAbove(isFoodRow && mRows.FindSameQuickCodeAbove(row) != -1);
    if (!mList.IsSetAsAbove())
        mList.SetIsSetAsBelow(isFoodRow && mRows.FindSameQuickCodeBelow(row) != -1);

    // A blank box on a row with a key gets the food's name, or stays blank without a database.
    const QString key = mRows.FoodKey(row);
    if (!key.isEmpty() && typed.trimmed().isEmpty())
        return db && db->DBClass() ? db->DBClass()->FoodNameFromId(key, false) : typed;
    if (typed.trimmed().isEmpty()) {
        const QString code = isFoodRow ? mRows.QuickCode(row) : mRows.QuickCode(row).mid(1).trimmed();
        return code.isEmpty() ? code : code + QLatin1Char(' ');
    }
    // "bread--white" opens as "bread"; text without "--" comes back whole.
    return typed.section(QStringLiteral("--"), 0, 0);
}

void FoodCellEditor::FollowBox(const QString& search, int32_t excludeDocId, bool always)
{
    mList.SetExcludeDocID(excludeDocId);
    Search(search, always);
}

void FoodCellEditor::CompleteSearch(const QString& search)
{
    Search(search, false);
    mList.CompleteSearch();
}

void FoodCellEditor::Search(const QString& search, bool always)
{
    // With the filter "milk", a search for "Milk" changes nothing, so the current line stays.
    if (always || mList.Filter().trimmed().compare(search, Qt::CaseInsensitive) != 0)
        mList.SetFilter(search);
}

void FoodCellEditor::Arrow(bool down) { FoodItemsEditorKeys::StepFoodList(Cursor(mList), down); }

void FoodCellEditor::Page(bool down)
{
    if (mList.ListIndex() != -1)
        FoodItemsEditorKeys::PageFoodList(Cursor(mList), down);
}

FoodCellEditor::Choice FoodCellEditor::Chosen(const QString& typed) const
{
    // Index 0 is the list's heading and -1 no line, so both leave the typed text standing.
    if (mList.ListIndex() <= 0)
        return {.name = typed};
    return {.picked = true, .name = FoodRowText::CellText(mList.value().trimmed()), .key = mList.foodid()};
}

FoodCellEditor::Left FoodCellEditor::LeftAnswer(bool typed) const
{
    const bool picked = mList.ListIndex() > 0;
    // A wizard line is never taken, so leaving on one holds the box even when nothing was typed.
    if (picked && !mList.IsWizardSelected() && (!mList.foodid().isEmpty() || mList.TType() != -1))
        return Left::Take;
    return typed || picked ? Left::Hold : Left::Close;
}
