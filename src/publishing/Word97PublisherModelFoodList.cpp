// The food list table: a header row of the food-items grid's captions and
// one data row per food item, each cell an item named by its row and grid
// column ("FLH_12" the header of the food column, "FL_3_12" the food of the
// third item). The table grows by copies of its last row, whose items are
// renumbered, and shrinks from the bottom.

#include "publishing/Word97PublisherModel.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/ProgressMod.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "docmodel/DocumentClass.h"
#include "documents/KalorvaneCC1.h"
#include "grid/window/FooditemsArray.h"
#include "panes/fi.h"

const QString Word97PublisherModel::kNoFoodListColumn =
    QStringLiteral("Unable to create the food list table: no food-item column is shown.");

namespace {

const QString kRowPrefix = QStringLiteral("FL");
const QString kHeaderPrefix = QStringLiteral("FLH");
// A food record's document type: its Day and Meal columns go into the table.
constexpr int32_t kFoodRecordType = 2;

bool HasPrefix(const QString& code, const QString& prefix)
{
    return Word97PublisherModel::ItemCodePrefix(code).compare(prefix, Qt::CaseInsensitive) == 0;
}

QString RowItemCode(const QString& code, int32_t number)
{
    return Word97PublisherModel::ItemCodePrefix(code) + QLatin1Char('_') + QString::number(number) + QLatin1Char('_') +
           Word97PublisherModel::ItemCodePart3(code);
}

}  // namespace

QList<int32_t> Word97PublisherModel::FoodListTableColumns() const
{
    ::fi& foods = *KVDoc->GetFi();
    const DocumentClass* document = KVDoc->DocC();
    QList<int32_t> columns;
    if (document && document->doctype() == kFoodRecordType) {
        for (const int32_t column : {FoodItemsModel::kDayCol, FoodItemsModel::kMealCol})
            if (foods.ColWidth(static_cast<int16_t>(column)) >= 1)
                columns.append(column);
    }
    for (const int32_t column : {FoodItemsModel::kFoodCol, FoodItemsModel::kQuantityCol, FoodItemsModel::kNoteCol})
        if (foods.ColWidth(static_cast<int16_t>(column)) > 0)
            columns.append(column);
    return columns;
}

int32_t Word97PublisherModel::CountFoodListColumns() const
{
    return static_cast<int32_t>(FoodListTableColumns().size());
}

int Word97PublisherModel::FindRowByItemPrefix(const DocxTable& table, const QString& prefix)
{
    DebugMod::Proc trace(24107002);
    for (int r = 1; r <= table.RowCount(); ++r) {
        const DocxRange row = table.Row(r).Range();
        for (const DocxBookmark& bookmark : row.Bookmarks())
            if (HasPrefix(bookmark.Name(), prefix))
                return r;
        for (const DocxField& field : row.Fields())
            if (field.Type() == DocxField::kRef && HasPrefix(GetRefFieldName(field), prefix))
                return r;
    }
    return 0;
}

int Word97PublisherModel::FirstFoodListRow(const DocxTable& table)
{
    const int first = FindRowByItemPrefix(table, kRowPrefix);
    if (first != 0)
        return first;
    const int header = FindRowByItemPrefix(table, kHeaderPrefix);
    WER::Assert(header != 0, QStringLiteral("WP9898"));
    return header + 1;
}

void Word97PublisherModel::InsertFoodListTable()
{
    DebugMod::Proc trace(24107003);
    if (IsSelectionInTable()) {
        GlobalX::ShowInfo(kTableInTable, QString());
        return;
    }
    const QList<int32_t> columns = FoodListTableColumns();
    if (columns.isEmpty()) {
        GlobalX::ShowError(kNoFoodListColumn);
        return;
    }
    DocxRange selection = GetWordSelection();
    selection.InsertParagraph();
    selection.Collapse();
    DocxTable table = WorkingDoc()->AddTable(selection, 2, static_cast<int>(columns.size()));
    if (table.RowCount() != 2 || table.ColumnCount() != columns.size()) {
        WorkingDoc()->Undo();
        GlobalX::ShowErrorWithDetail(kMergedTable, QString(), QString());
        return;
    }
    // The first row shows the document as it is now, as the rows copied from it will.
    RefreshItemValues();
    for (int c = 0; c < columns.size(); ++c) {
        const QString column = QString::number(columns[c]);
        InsertItemInCell(table.Cell(1, c + 1), QStringLiteral("FLH_") + column);
        InsertItemInCell(table.Cell(2, c + 1), QStringLiteral("FL_1_") + column);
    }
    ResizeFoodListTable(table);
    const int after = table.Range().End();
    WorkingDoc()->Range(after, after).Select();
    if (MainModule::IsMenuvale())
        DeleteAllBookmarks();
}

void Word97PublisherModel::ResizeFoodListTable(const DocxTable& table)
{
    DebugMod::Proc trace(24107004);
    const int first = FirstFoodListRow(table);
    const int32_t wanted = std::max(FoodItemCount(), 1);
    // A table whose data rows were all deleted keeps no row to copy.
    if (first <= table.RowCount()) {
        if (table.RowCount() - first + 1 < wanted) {
            SetTableDataRows(table, wanted);
        } else {
            while (table.RowCount() - first + 1 > wanted)
                table.Row(table.RowCount()).Delete();
        }
    }
    DocxTable(table).AutoFormat();
    // The food names wrap between their words, never inside one.
    DocxTable(table).FitToText();
}

void Word97PublisherModel::SetTableDataRows(const DocxTable& table, int32_t last)
{
    DebugMod::Proc trace(24107005);
    const int templateRow = table.RowCount();
    const int32_t rowsToAdd = last - (templateRow - FirstFoodListRow(table) + 1);
    table.Row(templateRow).Range().Copy();
    const bool showsProgress = !ProgressMod::IsProgressLoaded();
    if (showsProgress)
        ProgressMod::ShowProgress(GlobalX::NonNegative(last - templateRow), QStringLiteral("Building table"));
    // The last row is renumbered to the last number and a fresh copy of it
    // goes in above, to be renumbered one less the next time round: the
    // rows end numbered on from the copied one.
    for (int32_t number = last; number > last - rowsToAdd; --number) {
        const DocxRow row = table.Row(templateRow);
        RenumberFoodListRow(row, number);
        if (MainModule::IsMenuvale()) {
            for (DocxBookmark bookmark : row.Range().Bookmarks())
                bookmark.Delete();
        }
        row.Range().Paste();
        if (showsProgress)
            ProgressMod::StepProgress(-1);
    }
    if (showsProgress)
        ProgressMod::HideProgress();
}

void Word97PublisherModel::RenumberFoodListRow(const DocxRow& row, int32_t number)
{
    const QString wanted = QString::number(number);
    // The row's items, bookmarked: a renamed bookmark takes the place of
    // the old one, so the visit moves on only when the count stays.
    qsizetype i = 0;
    for (QList<DocxBookmark> bookmarks = row.Range().Bookmarks(); i < bookmarks.size(); bookmarks = row.Range().Bookmarks()) {
        DocxBookmark bookmark = bookmarks[i];
        if (!HasPrefix(bookmark.Name(), kRowPrefix) || ItemCodePart2(bookmark.Name()) == wanted) {
            ++i;
            continue;
        }
        const QString code = RowItemCode(bookmark.Name(), number);
        const DocxRange place = bookmark.Range();
        bookmark.Delete();
        InsertItem(code, place, false, false);
        if (row.Range().Bookmarks().size() == bookmarks.size())
            ++i;
    }
    // Items repeated from elsewhere are REF fields. A cell whose first field
    // is another field is the user's, and stays as it is.
    for (int c = 1; c <= row.CellCount(); ++c) {
        const QList<DocxField> fields = row.Cell(c).Range().Fields();
        if (fields.isEmpty())
            continue;
        const QString code = GetRefFieldName(fields.first());
        if (code.isEmpty() || !HasPrefix(code, kRowPrefix) || ItemCodePart2(code) == wanted)
            continue;
        fields.first().Select();
        InsertItem(RowItemCode(code, number), DocxRange(), false, false);
    }
}
