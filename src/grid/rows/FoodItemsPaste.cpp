#include "grid/rows/FoodItemsPaste.h"

#include "core/GlobalX.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "docmodel/FoodRowText.h"
#include "grid/rows/FoodItemsClipboard.h"
#include "grid/rows/FoodItemsModel.h"

void FoodItemsPaste::PasteRows(int32_t row, const QString& text)
{
    const std::vector<FoodItemRow> rows = FoodItemsClipboard::PastedRows(text);
    const int32_t count = static_cast<int32_t>(rows.size());
    mItems.InsertRows(row, count);
    for (int32_t i = 0; i < count; ++i)
        mItems.SetRow(row + i, rows[static_cast<size_t>(i)]);
}

bool FoodItemsPaste::PasteLine(int32_t row, int32_t col, const QString& line, const LineHooks& hooks)
{
    const std::optional<FoodItemsClipboard::Line> cells = FoodItemsClipboard::PastedLine(line);
    if (!cells)
        return false;
    WER::Assert(row >= 0 && row < mItems.RowCount(), QStringLiteral("FIA9839892"));
    if (!cells->first.isEmpty())
        mItems.SetText(row, col, cells->first);
    if (hooks.afterFirstCell)
        hooks.afterFirstCell(row);
    const int32_t beside = hooks.columnBeside ? hooks.columnBeside(col) : col + 1;
    if (cells->second && col <= FoodItemsModel::kFreqCol && beside > col && beside <= FoodItemsModel::kNoteCol) {
        QString second = *cells->second;
        // Beside a food, the quantity is what the same keys typed store.
        const QString quantity = VariantConvert::Trim(second);
        if (col == FoodItemsModel::kFoodCol && !quantity.isEmpty() && hooks.quantity) {
            // A quantity the rules keep keeps its blanks too.
            const QString stored = hooks.quantity(row, quantity);
            if (stored != quantity)
                second = stored;
        }
        mItems.SetText(row, beside, second);
    }
    return true;
}

void FoodItemsPaste::PasteOverRange(int32_t top, int32_t left, int32_t bottom, int32_t right, const QString& text)
{
    const std::vector<QStringList> lines = FoodItemsClipboard::PastedCells(text);
    for (size_t i = 0; i < lines.size() && top + static_cast<int32_t>(i) <= bottom; ++i) {
        const QStringList& cells = lines[i];
        for (qsizetype j = 0; j < cells.size() && left + j <= right; ++j)
            mItems.SetText(top + static_cast<int32_t>(i), left + static_cast<int32_t>(j), cells[j]);
    }
}

QString FoodItemsPaste::MatchFood(int32_t row, const FoodLookup& lookup)
{
    QString name = mItems.Food(row);
    if (name.isEmpty() || !mItems.FoodKey(row).isEmpty())
        return QString();
    QString key = lookup.idOfName(name);
    if (!key.isEmpty()) {
        name = FoodRowText::CellText(lookup.nameOfId(key));
    } else {
        key = lookup.search(name);
        if (!key.isEmpty())
            key = lookup.keyToStore(key, name);
    }
    if (key.isEmpty())
        return GlobalX::FormatAt(QStringLiteral("Row @: @"), row, name);
    if (!name.isEmpty())
        mItems.SetText(row, FoodItemsModel::kFoodCol, name);
    mItems.SetText(row, FoodItemsModel::kFoodIdCol, key);
    return QString();
}
