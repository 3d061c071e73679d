/*
 * Turns a key into a list row or an edited text by plain calculation, keeping nothing between
 * calls. The list functions read the cursor and the count through the caller's callbacks and pass
 * a row to setIndex, while the others return their answer for the caller to apply.
 */
#include "grid/editing/FoodItemsEditorKeys.h"

#include <algorithm>

namespace {

// Page Up and Page Down in the food list move this many lines.
constexpr int32_t kListPage = 6;

bool IsSeparator(QChar character) { return character == QLatin1Char(',') || character == QLatin1Char(' '); }

// The character just before position p of text; none at its start.
bool SeparatorBefore(const QString& text, int32_t p)
{
    // The upper bound guards text.at against a caret past the end.
    return p >= 1 && p <= text.size() && IsSeparator(text.at(p - 1));
}

}  // namespace

void FoodItemsEditorKeys::StepFoodList(const List& list, bool down)
{
    const int32_t index = list.index();
    if (!down) {
        list.setIndex(index > 0 ? index - 1 : 0);
        return;
    }
    if (index == -1 && list.count() > 0)
        list.setIndex(0);
    // Read again because the list may have refused row 0. If it took it, the same press goes on to
    // row 1 when there is one.
    const int32_t now = list.index();
    if (now != -1 && now < list.count() - 1)
        list.setIndex(now + 1);
}

void FoodItemsEditorKeys::PageFoodList(const List& list, bool down)
{
    const int32_t index = list.index();
    if (down) {
        // From row 0 of 4 the target 6 is cut to row 3; from no row (-1) it is row 5.
        const int32_t target = index + kListPage;
        const int32_t count = list.count();
        list.setIndex(target < count ? target : count - 1);
    } else {
        list.setIndex(std::max(0, index - kListPage));
    }
}

void FoodItemsEditorKeys::StepMeasures(const List& list, bool down)
{
    const int32_t count = list.count();
    if (count <= 0)
        return;
    const int32_t index = list.index();
    list.setIndex(down ? std::min(index + 1, count - 1) : std::max(index - 1, 0));
}

bool FoodItemsEditorKeys::ArrowWaitsForMeasure(const QString& typed, const QString& chosen)
{
    return chosen.isEmpty() && !typed.startsWith(QLatin1Char('=')) && !typed.startsWith(QLatin1Char('+'));
}

FoodItemsEditorKeys::TextEdit FoodItemsEditorKeys::DeleteWordBefore(const QString& text, int32_t caret)
{
    // "2 cups, " with the caret at 8 becomes "2 cups"; a second press leaves "2 ". At caret 0
    // neither loop runs.
    int32_t p = caret;
    if (SeparatorBefore(text, p)) {
        while (p >= 1 && SeparatorBefore(text, p))
            --p;
    } else {
        while (p >= 1 && !SeparatorBefore(text, p))
            --p;
    }
    return {.text = text.left(p) + text.mid(caret), .caret = p};
}

int16_t FoodItemsEditorKeys::FrequencyUnit(int16_t keyAscii)
{
    switch (keyAscii) {
    case '/':
        return 'D';
    case '*':
        return 'W';
    case '-':
        return 'M';
    default:
        return 0;
    }
}
