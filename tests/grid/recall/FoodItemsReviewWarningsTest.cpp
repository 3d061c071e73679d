// The review of a finished interview with no window: the rules each row is
// checked against, the warnings of a cell, the next cell with a warning,
// and the texts the information box shows. A GridModel of the test's own
// holds the rows; the foods' probes come from a table of the test.

#include "grid/recall/FoodItemsReviewWarnings.h"

#include "grid/rows/FoodItemsModel.h"
#include "platform/GridModel.h"

#include "grid/rows/TypedRows.h"

#include <gtest/gtest.h>

#include <map>

namespace FoodItemsReviewWarningsTestCases {

using M = FoodItemsModel;
using W = FoodItemsReviewWarnings;

// Each test types rows, runs Check and then reads the warnings by row and column. Rows count from
// 1, so the first string typed is row 1.
class FoodItemsReviewWarningsTest : public ::testing::Test {
protected:
    FoodItemsReviewWarningsTest()
    {
        cells.SetCols(M::kColumnCount);
        TypedRows::Clear(items);
    }
    // Rows as "quick code|food id|food|quantity|note".
    void Rows(const std::vector<const char*>& rows)
    {
        // The fields between the bars go to these columns in this order, so "toast||||x" is a
        // quick code with a note and nothing between.
        TypedRows::Type(items, {M::kDescriptionCol, M::kFoodIdCol, M::kFoodCol, M::kQuantityCol, M::kNoteCol},
                        rows);
    }
    void Check()
    {
        // Looks the key up before calling at, which would throw for one not in the table; such a
        // key gets 0, the same as K2.
        warnings.Check(items, [this](const QString& key) { return probes.count(key) ? probes.at(key) : 0; });
    }

    GridModel cells;
    // Built on cells, so cells has to be declared first.
    FoodItemsModel items{cells};
    std::map<QString, int32_t> probes;
    W warnings;
};

// The flags are compared as a whole, so a case also fails when a second rule marks the same cell.
// Other cells of the rows are not looked at.
TEST_F(FoodItemsReviewWarningsTest, EachRuleMarksTheCellItConcerns)
{
    struct Case {
        const char* why;
        std::vector<const char*> rows;
        int32_t row;
        int32_t col;
        // The exact flags expected in that cell; 0 marks the near misses that must raise nothing.
        int32_t bits;
    };
    const Case cases[] = {
        {"a note pointing at another row", {"toast||Toast,white||see below"}, 1, M::kNoteCol, W::kKeyword},
        {"a keyword inside a word is none", {"toast||Toast,white||samedi"}, 1, M::kNoteCol, 0},
        {"a note with no food", {"toast||||x"}, 1, M::kNoteCol, W::kNoteWithoutFood},
        {"an ingredient after an addition", {"toast", "+ jam", "- butter"}, 3, M::kDescriptionCol,
         W::kIngredientAfterAddition},
        {"an addition with no food above", {"", "+ honey"}, 2, M::kDescriptionCol, W::kNoParentFood},
        {"ingredients under a food that asks for none", {"soup|K2", "- carrot"}, 1, M::kDescriptionCol,
         W::kIngredientsNotExpected},
        {"a recipe without the ingredients it asks for", {"stew|K1"}, 1, M::kDescriptionCol, W::kIngredientsExpected},
        {"ingredients said not known", {"stew|K1|Stew||INGREDIENTS_DK:not sure;"}, 1, M::kDescriptionCol, 0},
        {"a percentage with no ingredients", {"stew|K2||50%"}, 1, M::kQuantityCol, W::kPercentWithoutIngredients},
        {"two foods in one entry", {"pie with sauce"}, 1, M::kDescriptionCol, W::kTwoFoods},
        {"a spread on bread may be an addition", {"toast||Toast,white", "- butter"}, 2, M::kDescriptionCol,
         W::kMaybeAddition},
        {"the same ingredient twice", {"toast||Toast,white", "- jam||Jam", "- jam||Jam"}, 3, M::kFoodCol,
         W::kDuplicate},
        {"milk in a milky coffee", {"coffee||Coffee,Cappuccino", "+ milk||milk,regular"}, 2, M::kDescriptionCol,
         W::kDoubleUp},
        {"milk in an instant coffee", {"coffee||Coffee,instant", "+ milk||milk,regular"}, 2, M::kDescriptionCol, 0},
        {"a food that needs a second look", {"porridge||Porridge,oats"}, 1, M::kDescriptionCol, W::kSpecialCase},
    };
    // With 2 for K1 a stew without ingredient rows is warned about, and with 0 for K2 a soup is
    // warned about because it has one.
    probes = {{QStringLiteral("K1"), 2}, {QStringLiteral("K2"), 0}};
    for (const Case& c : cases) {
        Rows(c.rows);
        // Flags are worked out here and not while rows are typed, so each change of rows needs a
        // new Check before it is read.
        Check();
        EXPECT_EQ(warnings.Flags(c.row, c.col), c.bits) << c.why;
    }
}

TEST_F(FoodItemsReviewWarningsTest, ACheckStartsAfreshAndNoneRunYetHasNoWarnings)
{
    EXPECT_FALSE(warnings.HasChecked());
    // Asking before the first check is allowed and answers 0.
    EXPECT_EQ(warnings.Flags(1, M::kDescriptionCol), 0);
    Rows({"tea, milk"});
    Check();
    EXPECT_TRUE(warnings.HasChecked());
    EXPECT_EQ(warnings.Flags(1, M::kDescriptionCol), W::kTwoFoods);
    Rows({"tea"});
    Check();
    // The same cell held kTwoFoods a moment ago, so a second check must drop the flags of the
    // first.
    EXPECT_EQ(warnings.Flags(1, M::kDescriptionCol), 0);
}

TEST_F(FoodItemsReviewWarningsTest, TheNextWarningReadsOnRowByRow)
{
    // Row 1 has nothing to warn about, row 2 has a comma in its quick code, and row 3 has a note
    // but no food.
    Rows({"toast", "tea, milk", "toast||||see below"});
    Check();
    using Cell = std::optional<std::pair<int32_t, int32_t>>;
    EXPECT_EQ(warnings.NextAfter(1, M::kDescriptionCol, cells.Rows()), (Cell{{2, M::kDescriptionCol}}));
    // Two flags on one cell make a single stop. From there the search ends with no cell and does
    // not wrap round to row 2.
    EXPECT_EQ(warnings.NextAfter(2, M::kDescriptionCol, cells.Rows()), (Cell{{3, M::kNoteCol}}))
        << "the note's keyword and its missing food";
    EXPECT_EQ(warnings.Flags(3, M::kNoteCol), W::kKeyword | W::kNoteWithoutFood);
    EXPECT_EQ(warnings.NextAfter(3, M::kNoteCol, cells.Rows()), Cell{});
}

TEST_F(FoodItemsReviewWarningsTest, TheInformationBoxTexts)
{
    // Texts of several flags are joined by a semicolon and a blank.
    EXPECT_EQ(W::Texts(W::kNoteWithoutFood | W::kIngredientsNotExpected),
              QStringLiteral("Note with no associated food name; Ingredients (-) not expected"));
    EXPECT_EQ(W::Texts(0), QString());
    Rows({"tea, milk"});
    Check();
    bool warning = false;
    // With a warning, the questions follow it after two blanks in square brackets; without one
    // they stand alone, as in the next check.
    EXPECT_EQ(warnings.CellInfo(1, M::kDescriptionCol, QStringLiteral("Added_fat"), warning),
              QStringLiteral("Quick list item contains a comma or \"with\"  [Questions: Added_fat]"));
    EXPECT_TRUE(warning);
    EXPECT_EQ(warnings.CellInfo(1, M::kFoodCol, QStringLiteral("Added_fat"), warning),
              QStringLiteral("Questions: Added_fat"));
    // The call before left this true, so CellInfo must write the flag when there is no warning
    // too.
    EXPECT_FALSE(warning);
    EXPECT_EQ(warnings.CellInfo(1, M::kFoodCol, QString(), warning), QString());
}

TEST_F(FoodItemsReviewWarningsTest, ANotesMarksAndWholeWords)
{
    // The mark is found alone in a note and also after another entry, as in "X:1; $$resolve".
    Rows({"tea||||$$ok", "pie||||X:1; $$resolve"});
    EXPECT_TRUE(W::MarksOf(items, 1).resolved);
    EXPECT_FALSE(W::MarksOf(items, 1).followUp);
    EXPECT_TRUE(W::MarksOf(items, 2).followUp);
    // Brackets and blanks end a word, but a letter or a hyphen does not: "(see below)" holds
    // "below", while "samedi" and "next-door" hold neither "same" nor "next".
    const std::pair<const char*, bool> cases[] = {
        {"same as before", true}, {"(see below)", true}, {"samedi", false}, {"next-door", false}, {"", false}};
    for (const auto& [text, found] : cases)
        EXPECT_EQ(W::ContainsAnyWord(QString::fromLatin1(text), QStringLiteral("below|same|next")), found) << text;
}

}  // namespace FoodItemsReviewWarningsTestCases
