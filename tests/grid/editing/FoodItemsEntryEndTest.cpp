// How an entry in the food-items box ends, with no window: the rule for
// each key and for leaving the box, in and out of an interview, and how an
// interview's answer left in its cell is stored.

#include "grid/editing/FoodItemsCellEditors.h"

#include "grid/rows/FoodItemsModel.h"

#include <gtest/gtest.h>

namespace {

using M = FoodItemsModel;
using Key = CellEditController::Key;
using Ending = CellEditController::Ending;
using Rule = FoodItemsEntryEnd::Rule;
using Answer = FoodItemsEntryEnd::Answer;

TEST(FoodItemsEntryEndTest, EachKeyAndLeavingTheBoxEndTheEntryByTheirRule)
{
    const struct {
        const char* what;
        // Row 0 is the header row, whose cells are captions. The interview and quantity rules
        // don't reach it: Tab in an interview gives Rule::Enter on row 2 but Rule::Cell on row 0.
        int32_t row;
        int32_t col;
        bool interview;
        // Decides the leaving of a food outside an interview: with the list shown there is a
        // choice to commit, without it the box just closes.
        bool foodList;
        // Leaving comes with no key, so those cases pair Key::None with Ending::Leaving; the
        // others name the key and use Ending::ByKey.
        Key key;
        Ending ending;
        // Rule::Quantity needs the quantity column, a row below the header and no interview, and
        // then only for Tab, Shift+Tab or leaving; Down on the same cell gives Rule::Cell.
        Rule rule;
    } cases[] = {
        {"Enter has the grid's own handling", 2, M::kFoodCol, false, true, Key::Enter, Ending::ByKey, Rule::Enter},
        {"Enter in an interview too", 2, M::kFoodCol, true, true, Key::Enter, Ending::ByKey, Rule::Enter},
        {"Tab on a quantity may hold it", 2, M::kQuantityCol, false, false, Key::Tab, Ending::ByKey, Rule::Quantity},
        {"Shift+Tab on a quantity may hold it", 2, M::kQuantityCol, false, false, Key::BackTab, Ending::ByKey,
         Rule::Quantity},
        {"Tab on a note commits it", 2, M::kNoteCol, false, false, Key::Tab, Ending::ByKey, Rule::Cell},
        {"Tab in an interview ends the answer as Enter does", 2, M::kFoodCol, true, true, Key::Tab, Ending::ByKey,
         Rule::Enter},
        {"Shift+Tab in an interview as well", 2, M::kQuantityCol, true, false, Key::BackTab, Ending::ByKey,
         Rule::Enter},
        {"Tab on the header row of an interview commits the caption", 0, M::kNoteCol, true, false, Key::Tab,
         Ending::ByKey, Rule::Cell},
        {"Down commits the cell", 2, M::kQuantityCol, false, false, Key::Down, Ending::ByKey, Rule::Cell},
        {"the arrow past the end commits the cell", 2, M::kMealCol, false, false, Key::NextCell, Ending::ByKey,
         Rule::Cell},
        {"leaving a quantity may hold it", 2, M::kQuantityCol, false, false, Key::None, Ending::Leaving,
         Rule::Quantity},
        {"leaving a quantity caption commits it", 0, M::kQuantityCol, false, false, Key::None, Ending::Leaving,
         Rule::Cell},
        {"leaving a food with its list commits the choice", 2, M::kFoodCol, false, true, Key::None, Ending::Leaving,
         Rule::Cell},
        {"leaving a food whose list is gone stores nothing", 2, M::kFoodCol, false, false, Key::None,
         Ending::Leaving, Rule::Close},
        {"leaving an interview's answer stores it", 2, M::kQuantityCol, true, false, Key::None, Ending::Leaving,
         Rule::Answer},
        {"leaving the header row of an interview commits the caption", 0, M::kFoodCol, true, true, Key::None,
         Ending::Leaving, Rule::Cell},
    };
    for (const auto& c : cases) {
        const FoodItemsEntryEnd::Entry entry{
            .row = c.row, .col = c.col, .interview = c.interview, .foodListShown = c.foodList};
        // The answer depends on the entry, the key and the ending alone, so no grid or open box
        // has to be set up.
        EXPECT_EQ(FoodItemsEntryEnd::For(entry, c.key, c.ending), c.rule) << c.what;
    }
}

TEST(FoodItemsEntryEndTest, AnInterviewsAnswerLeftIsStoredOnlyWhereSomethingWasTypedOrChosen)
{
    // For gives Rule::Answer when an interview's box is left; these cases split that by column.
    // Food looks at its list and not at typing, quantity and frequency need something typed, and
    // the quick code and note are stored either way.
    const struct {
        const char* what;
        int32_t col;
        bool foodList;
        // Matters for a typed quantity: with the measure list shown the answer is
        // Answer::Quantity, without it Answer::Store. An untyped quantity closes even with the
        // list shown.
        bool measures;
        // Passed beside the entry and not as part of it; the last test shows how Typed works it
        // out.
        bool typed;
        Answer answer;
    } cases[] = {
        {"the food list decides a food", M::kFoodCol, true, false, false, Answer::Food},
        {"a food whose list is gone closes", M::kFoodCol, false, false, true, Answer::Close},
        {"a quantity typed over the measure list", M::kQuantityCol, false, true, true, Answer::Quantity},
        {"a quantity left as it opened", M::kQuantityCol, false, true, false, Answer::Close},
        {"a quantity typed with the list gone is stored", M::kQuantityCol, false, false, true, Answer::Store},
        {"a frequency typed", M::kFreqCol, false, false, true, Answer::Store},
        {"a frequency left as it opened", M::kFreqCol, false, false, false, Answer::Close},
        {"a quick code is stored as it stands", M::kDescriptionCol, false, false, false, Answer::Store},
        {"a note is stored as it stands", M::kNoteCol, false, false, false, Answer::Store},
    };
    for (const auto& c : cases) {
        // Row and interview are fixed, since the question comes up only for an answer below the
        // header row.
        const FoodItemsEntryEnd::Entry entry{
            .row = 2, .col = c.col, .interview = true, .foodListShown = c.foodList, .measuresShown = c.measures};
        EXPECT_EQ(FoodItemsEntryEnd::LeftAnswer(entry, c.typed), c.answer) << c.what;
    }
}

TEST(FoodItemsEntryEndTest, ABoxHoldsATypedEntryWhenEditedOrWhenItOpenedOnAKey)
{
    // The arguments are the column, whether the box was edited, its text now and the text to
    // compare it with. An edited box counts as typed whatever the texts are.
    EXPECT_TRUE(FoodItemsEntryEnd::Typed(M::kFoodCol, true, QStringLiteral("tea"), QString()));
    // The text differs from the empty one beside it, which would count as typed in the quantity
    // column; for a food only the edited flag decides.
    EXPECT_FALSE(FoodItemsEntryEnd::Typed(M::kFoodCol, false, QStringLiteral("tea "), QString()))
        << "a Food box opens on the quick-list words";
    EXPECT_TRUE(FoodItemsEntryEnd::Typed(M::kQuantityCol, false, QStringLiteral("2"), QStringLiteral("1 cup")))
        << "a box opened by a key holds that key";
    // Blanks at either end are left out of the comparison, so both sides are "1 cup" and nothing
    // counts as typed.
    EXPECT_FALSE(FoodItemsEntryEnd::Typed(M::kQuantityCol, false, QStringLiteral(" 1 cup"), QStringLiteral("1 cup ")));
}

}  // namespace
