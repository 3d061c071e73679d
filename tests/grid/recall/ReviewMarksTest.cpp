// The reviewer's marks on a post-interview food record, with no window: what
// the review items offer for a row by its note and its cells' warnings, and
// the notes the resolved and follow-up toggles write, a range following the
// cursor row's mark.

#include "grid/recall/FoodItemsReviewWarnings.h"
#include "grid/rows/FoodItemsModel.h"
#include "platform/GridModel.h"

#include "grid/rows/TypedRows.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace {

using M = FoodItemsModel;

class ReviewMarksTest : public ::testing::Test
{
protected:
    ReviewMarksTest() { cells.SetCols(M::kColumnCount); }
    // The marks are built anew on each call and read the warnings through the callback, so a test
    // can replace the map between calls. A cell without an entry counts as 0, no warning. The
    // callback holds this fixture's pointer and must not outlive it.
    ReviewMarks Marks() const
    {
        return ReviewMarks(items, [this](int32_t row, int32_t col) {
            // A lookup with find leaves the map as it is; operator[] would add an entry for each
            // cell asked about and could not be used in this const method.
            const auto found = warnings.find({row, col});
            return found == warnings.end() ? 0 : found->second;
        });
    }

    GridModel cells;
    FoodItemsModel items{cells};
    std::map<std::pair<int32_t, int32_t>, int32_t> warnings;
};

// Resolving needs a warning on the cursor's own cell. The resolved mark needs one in any reviewed
// column of the row, or a mark already there to take off.
TEST_F(ReviewMarksTest, TheMenuOffersWhatTheRowsNoteAndWarningsAllow)
{
    const struct Case {
        const char* what;
        // In a note "$$ok" is the resolved mark and "$$resolve" the one for follow-up. The
        // follow-up mark alone does not enable the resolved item.
        const char* note;
        std::map<std::pair<int32_t, int32_t>, int32_t> warnings;
        int32_t col;
        bool resolveEnabled;
        bool resolvedEnabled;
        bool resolvedChecked;
        bool followUpChecked;
    } cases[] = {
        {"no warning and no mark offers nothing to resolve", "", {}, M::kFoodCol, false, false, false, false},
        {"a warning on the cursor cell may be resolved", "", {{{1, M::kFoodCol}, 4}}, M::kFoodCol, true, true, false,
         false},
        {"a warning elsewhere in the row allows the resolved mark only", "", {{{1, M::kQuantityCol}, 4}},
         M::kFoodCol, false, true, false, false},
        {"a warning outside the reviewed columns counts for none", "", {{{1, M::kMealCol}, 4}}, M::kFoodCol, false,
         false, false, false},
        {"a resolved row may be unmarked with no warning left", "$$ok", {}, M::kFoodCol, false, true, true, false},
        {"a row to follow up shows its mark", "BRAND:DK; $$resolve", {}, M::kNoteCol, false, false, false, true},
    };
    for (const Case& c : cases) {
        // The temporary byte array lives until the end of this statement, long enough for the
        // call; a pointer kept in a variable would dangle.
        TypedRows::Type(items, {M::kDescriptionCol, M::kNoteCol},
                        {(QStringLiteral("toast|") + QString::fromUtf8(c.note)).toUtf8().constData()});
        // The whole map is replaced, so no warning of the case before remains.
        warnings = c.warnings;
        const ReviewMarks::MenuState state = Marks().Menu(1, c.col);
        EXPECT_EQ(state.resolveEnabled, c.resolveEnabled) << c.what;
        EXPECT_EQ(state.resolvedEnabled, c.resolvedEnabled) << c.what;
        EXPECT_EQ(state.resolvedChecked, c.resolvedChecked) << c.what;
        EXPECT_EQ(state.followUpChecked, c.followUpChecked) << c.what;
    }
}

// The mark is set off by one space, and taking it off removes that space too, so the rest of the
// note comes back unchanged.
TEST_F(ReviewMarksTest, TheResolvedToggleTurnsTheRowsMarkOver)
{
    TypedRows::Type(items, {M::kDescriptionCol, M::kNoteCol}, {"toast|BRAND:DK;", "tea|BRAND:DK; $$ok"});
    EXPECT_EQ(Marks().ToggledResolved(1), QStringLiteral("BRAND:DK; $$ok"));
    EXPECT_EQ(Marks().ToggledResolved(2), QStringLiteral("BRAND:DK;"));
}

TEST_F(ReviewMarksTest, AFollowUpRangeFollowsTheCursorRow)
{
    TypedRows::Type(items, {M::kDescriptionCol, M::kNoteCol},
                    {"toast|", "tea|$$resolve", "jam|", "egg|$$resolve"});
    using Changes = std::vector<ReviewMarks::NoteChange>;
    // Row 2 has the mark already and gives no change. An empty note still gets the space before
    // the mark.
    EXPECT_EQ(Marks().ToggledFollowUp(1, 3), (Changes{{1, QStringLiteral(" $$resolve")}, {3, QStringLiteral(" $$resolve")}}))
        << "the cursor row has none: every row without one gains it";
    // The changes come in row order although the range runs from 4 to 2; row 3 has no mark to lose
    // and is left out.
    EXPECT_EQ(Marks().ToggledFollowUp(4, 2), (Changes{{2, QString()}, {4, QString()}}))
        << "the cursor row has one: every row with one loses it, the range given backwards";
}

}  // namespace
