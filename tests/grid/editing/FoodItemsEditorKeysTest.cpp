// The edit box's keys with no window: a list cursor of the test's own and
// the text and caret a key leaves.

#include "grid/editing/FoodItemsEditorKeys.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Picks the method and the direction for a food list case: Down and Up go to StepFoodList, the two
// page keys to PageFoodList.
enum class ListKey { Down, Up, PageDown, PageUp };

// A list of count rows whose cursor takes any row in it, and none outside.
struct FakeList {
    // -1 means no row; setIndex puts it back for a row outside the list.
    int32_t index = -1;
    int32_t count = 0;
    // Takes each row passed to setIndex before the range check, so it tells a call that changed
    // nothing from no call at all.
    std::vector<int32_t> asked;

    // The three functions hold a pointer to this list, so it must stay alive and in place while
    // the cursor is in use. The tests keep the list as a local and make the cursor in the call
    // itself.
    FoodItemsEditorKeys::List Cursor()
    {
        return {.index = [this] { return index; },
                .count = [this] { return count; },
                .setIndex = [this](int32_t row) {
                    asked.push_back(row);
                    // A row past the end is not pulled back to the last one: with 10 rows, asking
                    // for 10 leaves -1, so a step that fails to stop at 9 shows up as a wrong
                    // index.
                    index = row >= 0 && row < count ? row : -1;
                }};
    }
};

TEST(FoodItemsEditorKeysTest, TheArrowsAndPagesMoveInTheFoodList)
{
    // Row 0 is skipped only by Down from no row, which gives 1 where a plain step from -1 would
    // give 0; Up can still reach it. The pages stop at the ends: 5 + 6 = 11 ends on 9 in a list of
    // 10, and 4 - 6 = -2 ends on 0.
    const struct {
        const char* what;
        int32_t count;
        int32_t from;
        ListKey key;
        int32_t to;
    } cases[] = {
        {"Down from no row passes the first (the list's heading) to the second", 10, -1, ListKey::Down, 1},
        {"Down moves one row", 10, 3, ListKey::Down, 4},
        {"Down stays on the last row", 10, 9, ListKey::Down, 9},
        {"Down in an empty list leaves no row", 0, -1, ListKey::Down, -1},
        {"Up moves one row", 10, 3, ListKey::Up, 2},
        {"Up stays on the first row", 10, 0, ListKey::Up, 0},
        {"Up from no row goes to the first", 10, -1, ListKey::Up, 0},
        {"Page Down moves six rows", 20, 2, ListKey::PageDown, 8},
        {"Page Down stops on the last row", 10, 5, ListKey::PageDown, 9},
        {"Page Up moves six rows", 20, 10, ListKey::PageUp, 4},
        {"Page Up stops on the first row", 20, 4, ListKey::PageUp, 0},
    };
    for (const auto& c : cases) {
        // A new list for each case, so no index is carried over from the case before.
        FakeList list{.index = c.from, .count = c.count};
        switch (c.key) {
        case ListKey::Down:
        case ListKey::Up:
            FoodItemsEditorKeys::StepFoodList(list.Cursor(), c.key == ListKey::Down);
            break;
        default:
            FoodItemsEditorKeys::PageFoodList(list.Cursor(), c.key == ListKey::PageDown);
            break;
        }
        EXPECT_EQ(list.index, c.to) << c.what;
    }
}

TEST(FoodItemsEditorKeysTest, TheArrowsMoveInTheMeasureListWithinItsEnds)
{
    // Unlike the food list, the measure list has no heading to pass: Down from no row goes to 0,
    // not 1.
    const struct {
        int32_t count;
        int32_t from;
        bool down;
        int32_t to;
    } cases[] = {
        {5, 0, true, 1}, {5, 4, true, 4}, {5, -1, true, 0}, {5, 2, false, 1}, {5, 0, false, 0}, {5, -1, false, 0},
    };
    for (const auto& c : cases) {
        FakeList list{.index = c.from, .count = c.count};
        FoodItemsEditorKeys::StepMeasures(list.Cursor(), c.down);
        EXPECT_EQ(list.index, c.to) << c.from << (c.down ? " down" : " up");
    }
    // The index can't show whether the list was touched here: it starts at -1, and setting any row
    // of an empty list leaves -1 again. The record of rows asked for can.
    FakeList empty;
    FoodItemsEditorKeys::StepMeasures(empty.Cursor(), true);
    EXPECT_TRUE(empty.asked.empty()) << "an empty list is not touched";
}

TEST(FoodItemsEditorKeysTest, AButtonListKeepsTheArrowsUntilAMeasureIsChosenOrAFormulaTyped)
{
    // The arrow waits only while the text is a plain amount and the second string is empty. A text
    // starting with = or + frees the arrow though no measure is given.
    EXPECT_TRUE(FoodItemsEditorKeys::ArrowWaitsForMeasure(QStringLiteral("2"), QString()));
    EXPECT_FALSE(FoodItemsEditorKeys::ArrowWaitsForMeasure(QStringLiteral("2"), QStringLiteral("cup")));
    EXPECT_FALSE(FoodItemsEditorKeys::ArrowWaitsForMeasure(QStringLiteral("=2*3"), QString()));
    EXPECT_FALSE(FoodItemsEditorKeys::ArrowWaitsForMeasure(QStringLiteral("+50g"), QString()));
}

TEST(FoodItemsEditorKeysTest, CtrlBackspaceTakesTheWordOrTheSeparatorsBeforeTheCaret)
{
    // One press takes a run of one kind, word letters or separators, never both: from 12 it takes
    // "white" and stops at 7, and from 7 it takes the comma and the space and stops at 5. Text
    // after the caret stays, so at 3 only "bre" goes.
    const struct {
        const char* text;
        int32_t caret;
        const char* left;
        int32_t leftCaret;
    } cases[] = {
        {"bread, white", 12, "bread, ", 7},
        {"bread, white", 7, "breadwhite", 5},
        {"bread, white", 5, ", white", 0},
        {"bread, white", 3, "ad, white", 0},
        {"bread, white", 0, "bread, white", 0},
        {"milk  ", 6, "milk", 4},
        {"", 0, "", 0},
    };
    for (const auto& c : cases) {
        const FoodItemsEditorKeys::TextEdit edit =
            FoodItemsEditorKeys::DeleteWordBefore(QString::fromLatin1(c.text), c.caret);
        EXPECT_EQ(edit.text, QString::fromLatin1(c.left)) << c.text << " at " << c.caret;
        // The caret moves back by as many characters as were taken, 12 - 5 = 7, so it stays at the
        // place of the cut.
        EXPECT_EQ(edit.caret, c.leftCaret) << c.text << " at " << c.caret;
    }
}

TEST(FoodItemsEditorKeysTest, TheFrequencyShorthandsAreTheUnitLetters)
{
    EXPECT_EQ(FoodItemsEditorKeys::FrequencyUnit('/'), 'D');
    EXPECT_EQ(FoodItemsEditorKeys::FrequencyUnit('*'), 'W');
    EXPECT_EQ(FoodItemsEditorKeys::FrequencyUnit('-'), 'M');
    // 0 means the character is no shorthand. That holds for a unit letter too: 'd' isn't turned
    // into 'D' here.
    EXPECT_EQ(FoodItemsEditorKeys::FrequencyUnit('2'), 0);
    EXPECT_EQ(FoodItemsEditorKeys::FrequencyUnit('d'), 0);
}

}  // namespace
