// The fills: the rows of the grid from a food names list and the typed text.

#include "foodlists/FoodList2.h"

#include "platform/GridView.h"

namespace {

// Every word of the text is in the name.
bool HoldsEveryWord(const QString& name, const QStringList& words)
{
    for (const QString& word : words)
        if (!name.contains(word, Qt::CaseInsensitive))
            return false;
    return true;
}

}  // namespace

void FoodList2::FillFromNames(const Publics::FoodNameArrays& foods, const QString& filter, bool& cancelled)
{
    FillRows(foods, filter, true, cancelled);
}

// The interview lists entries whatever their kind.
void FoodList2::FillForInterview(const Publics::FoodNameArrays& foods, const QString& filter, bool& cancelled)
{
    FillRows(foods, filter, false, cancelled);
}

void FoodList2::FillRows(const Publics::FoodNameArrays& foods, const QString& filter, bool byKind, bool& cancelled)
{
    cancelled = false;
    mChosenFoodID.clear();
    const QStringList words = filter.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const int32_t excluded = ExcludeDocID();
    QList<qsizetype> matches;
    for (qsizetype i = 1; i < foods.names.size(); ++i) {
        if ((!byKind || (IsKindShown(foods.DocStatus.value(i)) && foods.ids.value(i) != QString::number(excluded))) &&
            HoldsEveryWord(foods.names[i], words))
            matches.append(i);
    }
    // The query layout shows a first page until the user asks for all.
    const qsizetype kPage = 500;
    mListIsPartial = mMode == 1 && !mShowAllRequested && !mShowAll && matches.size() > kPage;
    if (mListIsPartial)
        matches.resize(kPage);
    GridModel& grid = FoodsGrid();
    SetRedraw(false);
    CutToHeader();
    grid.SetRows(static_cast<int32_t>(matches.size()) + 1);
    int32_t row = 1;
    for (const qsizetype i : matches) {
        grid.SetTextMatrix(row, kColName, foods.names[i]);
        grid.SetTextMatrix(row, kColSource, foods.FolderNames.value(i));
        grid.SetTextMatrix(row, kColKey, foods.ids.value(i));
        grid.SetCell(GridModel::CellProperty::Picture, row, kColName, -1, -1, IconPicture(foods.IconIds.value(i)));
        grid.SetRowData(row, kRowFood);
        ++row;
    }
    if (mListIsPartial) {
        grid.SetRows(row + 1);
        grid.SetTextMatrix(row, kColName, kMoreRowText);
    }
    SetRedraw(true);
    mShowAllRequested = false;
    SelectFirstRowIfWanted(AutoSelectAfter::BlockAppended);
}
