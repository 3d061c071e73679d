// What a key typed on the grid itself does, with no window: the grid's own
// Enter and Tab, the quantity shortcuts over a selection reaching the
// Quantity column, the frequency's Yes on the Freq column, an edit for any
// printable character (beyond Latin-1 too), and the foods F4 opens.

#include "grid/FoodItemsGridKeys.h"
#include "grid/FoodItemsModel.h"

#include <gtest/gtest.h>

namespace {

using M = FoodItemsModel;
using Press = FoodItemsGridKeys::Press;

TEST(FoodItemsGridKeys, EachCharacterDoesWhatItsCellAllows)
{
    const struct Case {
        const char* what;
        char16_t character;
        int32_t row;
        int32_t col;
        int32_t colSel;
        Press press;
    } cases[] = {
        {"Enter is the grid's own", 13, 2, M::kFoodCol, M::kFoodCol, Press::Swallow},
        {"Tab is the grid's own", 9, 2, M::kFoodCol, M::kFoodCol, Press::Swallow},
        {"a star on the quantity doubles", u'*', 2, M::kQuantityCol, M::kQuantityCol, Press::Multiply},
        {"a slash over a selection across the quantity halves", u'/', 2, M::kFreqCol, M::kDescriptionCol,
         Press::Divide},
        {"a star beside the quantity is typed", u'*', 2, M::kFoodCol, M::kFoodCol, Press::Edit},
        {"a star on the header row is typed", u'*', 0, M::kQuantityCol, M::kQuantityCol, Press::Edit},
        {"y on the frequency answers Yes", u'y', 2, M::kFreqCol, M::kFreqCol, Press::FrequencyYes},
        {"plus on the frequency answers Yes and moves down", u'+', 2, M::kFreqCol, M::kFreqCol,
         Press::FrequencyYesThenDown},
        {"Y in capitals is typed", u'Y', 2, M::kFreqCol, M::kFreqCol, Press::Edit},
        {"y elsewhere is typed", u'y', 2, M::kNoteCol, M::kNoteCol, Press::Edit},
        {"a letter beyond Latin-1 opens the edit", u'\u017B', 2, M::kFoodCol, M::kFoodCol, Press::Edit},
        {"a space opens the edit", u' ', 2, M::kFoodCol, M::kFoodCol, Press::Edit},
        {"a control character does nothing", 7, 2, M::kFoodCol, M::kFoodCol, Press::None},
        {"delete does nothing", 127, 2, M::kFoodCol, M::kFoodCol, Press::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FoodItemsGridKeys::ForCharacter(c.character, c.row, c.col, c.colSel), c.press) << c.what;
}

TEST(FoodItemsGridKeys, F4OpensOnlyAFoodOfTheOpenDatabase)
{
    EXPECT_TRUE(FoodItemsGridKeys::OpensDocument(QStringLiteral("A12")));
    EXPECT_FALSE(FoodItemsGridKeys::OpensDocument(QStringLiteral("3:0412"))) << "a data source's food";
    EXPECT_FALSE(FoodItemsGridKeys::OpensDocument(QString()));
}

}  // namespace
