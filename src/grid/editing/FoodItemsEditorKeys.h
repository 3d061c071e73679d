#pragma once
// What the keys of the food-items grid's edit box do to its text and to
// the list under it, with no window: Ctrl+Backspace takes the word before
// the caret, the vertical and page keys move in the food list or the
// measure list, a measure list of buttons keeps the arrows until a measure
// is chosen, and a Frequency cell's shorthand keys type its unit letters.
// The window reads and sets its widgets through the small views below.

#include <QString>

#include <cstdint>
#include <functional>

class FoodItemsEditorKeys
{
public:
    // A list's cursor: its current row (-1 for none), its row count, and
    // the row to make current (the list may keep another).
    struct List {
        std::function<int32_t()> index;
        std::function<int32_t()> count;
        std::function<void(int32_t)> setIndex;
    };

    // Down or Up in the food list: Down from no row goes to the row after
    // the first, never past the last; Up stops at the first.
    static void StepFoodList(const List& list, bool down);
    // Page Down or Page Up in the food list: six rows, never past either end.
    static void PageFoodList(const List& list, bool down);
    // Down or Up in the measure list, never past either end; nothing while it is empty.
    static void StepMeasures(const List& list, bool down);

    // In a measure list of buttons an arrow waits for a measure to be
    // chosen, unless what was typed is a formula.
    static bool ArrowWaitsForMeasure(const QString& typed, const QString& chosen);

    // The text and caret after Ctrl+Backspace: the run of separators (comma
    // or space) just before the caret, else the word before it, goes; all the
    // text after the caret stays.
    struct TextEdit {
        QString text;
        int32_t caret = 0;
    };
    static TextEdit DeleteWordBefore(const QString& text, int32_t caret);

    // The unit letter a Frequency cell's shorthand types ('/' per day, '*' per
    // week, '-' per month); 0 for any other key.
    static int16_t FrequencyUnit(int16_t keyAscii);
};
