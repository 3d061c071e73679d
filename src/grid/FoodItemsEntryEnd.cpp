/*
 * Decides what the end of a cell entry leads to, and changes nothing itself. For gives the rule
 * for a key or for leaving the cell, with EndingKey first translating the key; LeftAnswer sorts
 * out an entry that was left, using whether anything was typed.
 */
#include "grid/FoodItemsEntryEnd.h"

#include "grid/FoodItemsModel.h"

using M = FoodItemsModel;
using Key = CellEditController::Key;
using Ending = CellEditController::Ending;

FoodItemsEntryEnd::Rule FoodItemsEntryEnd::For(const Entry& entry, Key key, Ending ending)
{
    const bool answer = entry.interview && entry.row > 0;
    if (ending == Ending::Leaving) {
        if (answer)
            return Rule::Answer;
        if (entry.col == M::kFoodCol && !entry.foodListShown)
            return Rule::Close;
        return entry.row > 0 && entry.col == M::kQuantityCol ? Rule::Quantity : Rule::Cell;
    }
    // On an interview's data row Tab arrives here as Enter, so the Tab cases serve the other
    // entries.
    switch (EndingKey(entry.interview, entry.row, key)) {
    case Key::Enter:
        return Rule::Enter;
    case Key::Tab:
    case Key::BackTab:
        return entry.col == M::kQuantityCol ? Rule::Quantity : Rule::Cell;
    default:
        return Rule::Cell;
    }
}

Key FoodItemsEntryEnd::EndingKey(bool interview, int32_t row, Key key)
{
    const bool tab = key == Key::Tab || key == Key::BackTab;
    return interview && row > 0 && tab ? Key::Enter : key;
}

FoodItemsEntryEnd::Answer FoodItemsEntryEnd::LeftAnswer(const Entry& entry, bool typed)
{
    if (entry.col == M::kFoodCol && entry.foodListShown)
        return Answer::Food;
    if (entry.col == M::kQuantityCol && entry.measuresShown && typed)
        return Answer::Quantity;
    // Quantity and frequency are stored only when typed, other columns even untouched, and the
    // food column never.
    if (entry.col != M::kFoodCol && (typed || (entry.col != M::kQuantityCol && entry.col != M::kFreqCol)))
        return Answer::Store;
    return Answer::Close;
}

// Trimmed, so a quantity cell's waiting blank equals an empty box.
bool FoodItemsEntryEnd::Typed(int32_t col, bool modified, const QString& boxText, const QString& cellText)
{
    return modified || (col != M::kFoodCol && boxText.trimmed() != cellText.trimmed());
}
