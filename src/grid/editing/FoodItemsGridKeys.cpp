#include "grid/editing/FoodItemsGridKeys.h"

#include "grid/rows/FoodItemsModel.h"
#include "platform/KeyCodes.h"

#include <algorithm>

FoodItemsGridKeys::Press FoodItemsGridKeys::ForCharacter(char16_t character, int32_t row, int32_t col,
                                                         int32_t colSel)
{
    const int32_t left = std::min(col, colSel);
    const int32_t right = std::max(col, colSel);
    const bool selectsQuantity =
        row > 0 && left <= FoodItemsModel::kQuantityCol && FoodItemsModel::kQuantityCol <= right;
    const bool onFrequency = row > 0 && col == FoodItemsModel::kFreqCol;
    if (character == KeyCodes::Enter || character == KeyCodes::Tab)
        return Press::Swallow;
    if ((character == u'*' || character == u'/') && selectsQuantity)
        return character == u'/' ? Press::Divide : Press::Multiply;
    if ((character == u'y' || character == u'+') && onFrequency)
        return character == u'y' ? Press::FrequencyYes : Press::FrequencyYesThenDown;
    return StartsAnEdit(character) ? Press::Edit : Press::None;
}

FoodItemsGridKeys::KeyDown FoodItemsGridKeys::ForKeyDown(int32_t keyCode, bool shift, bool ctrl, bool developer,
                                                          bool singleCell)
{
    switch (keyCode) {
    case KeyCodes::Down:
    case KeyCodes::Up:
        return {shift ? Down::None : Down::Arrow, false};
    case KeyCodes::F10:
        return shift && ctrl && developer ? KeyDown{Down::DiagnosticColumns, true} : KeyDown{};
    case KeyCodes::F2:
        return {Down::EditWithText, true};
    case KeyCodes::F4:
        return {Down::OpenFood, true};
    case KeyCodes::Delete:
        return {singleCell && ctrl ? Down::DeleteRow : Down::DeleteSelection, true};
    case KeyCodes::Backspace:
    case KeyCodes::Space:
        return {Down::EditEmpty, true};
    case KeyCodes::Escape:
        return {Down::HidePrompt, false};
    case KeyCodes::Enter:
        return {Down::Enter, false};
    default:
        return {};
    }
}

bool FoodItemsGridKeys::StartsAnEdit(char16_t character)
{
    return character >= 32 && character != 127 && QChar(character).isPrint();
}

bool FoodItemsGridKeys::OpensDocument(const QString& foodKey)
{
    return !foodKey.isEmpty() && !foodKey.contains(QLatin1Char(':'));
}
