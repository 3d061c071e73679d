// The Food cell's list with no grid window: rows typed into a GridModel of
// the test's own, a food list of four foods, and what the list is told, the
// box opens with and an entry takes.

#include "grid/editing/FoodCellEditor.h"

#include "grid/editing/FoodSelectionList.h"
#include "grid/rows/FoodItemsModel.h"
#include "platform/GridModel.h"

#include "support/StubFoodList.h"
#include "grid/rows/TypedRows.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using M = FoodItemsModel;

// A list of four foods under a heading line (row 0), filtered by the words typed.
class FourFoods : public TestSupport::StubFoodList
{
public:
    // Row 0 is the heading, so row n shows the food at n - 1; rows 0 and -1 have no value and no
    // key.
    QString value() const override { return index > 0 ? Shown().at(index - 1).first : QString(); }
    // A search drops the current row, as rows number the foods that match and the old number could
    // mean another food. The count lets the tests tell a new search from one skipped.
    void SetFilter(const QString& text) override
    {
        filter = text;
        ++searches;
        index = -1;
    }
    int32_t ListIndex() const override { return index; }
    // Clamped from -1, for no row, up to the last food: with the four foods unfiltered ListCount()
    // is 5 and the highest row 4.
    void SetListIndex(int32_t row) override { index = std::clamp(row, -1, ListCount() - 1); }
    int32_t ListCount() const override { return static_cast<int32_t>(Shown().size()) + 1; }
    QString foodid() const override { return index > 0 ? Shown().at(index - 1).second : QString(); }
    int32_t TType() const override { return type; }
    void Clear() override { index = -1; }
    void CompleteSearch() override { ++completions; }

    // The words match anywhere in a name in any case, and an empty filter lets all four through,
    // so "apple" leaves rows 1 and 2. The space after "Apple, raw " is there to be trimmed from a
    // picked name, and Same As Above has no key.
    QList<QPair<QString, QString>> Shown() const
    {
        static const QList<QPair<QString, QString>> foods = {{QStringLiteral("Apple, raw "), QStringLiteral("101")},
                                                              {QStringLiteral("Apple pie"), QStringLiteral("102")},
                                                              {QStringLiteral("Bread, white"), QStringLiteral("103")},
                                                              {QStringLiteral("Same As Above"), QString()}};
        QList<QPair<QString, QString>> shown;
        for (const auto& food : foods)
            if (food.first.contains(filter.trimmed(), Qt::CaseInsensitive))
                shown.append(food);
        return shown;
    }

    int32_t index = -1;
    int32_t searches = 0;
    int32_t completions = 0;
    int32_t type = 0;
};

class FoodCellEditorTest : public ::testing::Test
{
protected:
    FoodCellEditorTest()
    {
        // The columns have to exist before rows are written. The first string lands in row 1,
        // below the caption row, so the tea is row 5, the apple row 6, and row 7 stays blank.
        cells.SetCols(M::kColumnCount);
        TypedRows::Clear(items);
        // Rows as "quick code|food|food key".
        TypedRows::Fill(items, {M::kDescriptionCol, M::kFoodCol, M::kFoodIdCol},
                        {"sandwich|Sandwich|", "- bread|Bread|", "+ butter|Butter|", "sandwich|Sandwich|", "tea||",
                         "apple|Apple, raw|101"});
    }

    // items refers to cells, and editor to list and items, so the order of declaration has to
    // stay.
    GridModel cells;
    FoodItemsModel items{cells};
    FourFoods list;
    FoodCellEditor editor{list, items};
};

TEST_F(FoodCellEditorTest, AnInterviewOpensTheFoodOfARowWithAQuickCodeOnly)
{
    // Row 5 has the quick code "tea" and no food; row 7 is blank and opens only outside an
    // interview.
    EXPECT_TRUE(FoodCellEditor::Opens(items, 5, true));
    EXPECT_FALSE(FoodCellEditor::Opens(items, 7, true));
    EXPECT_TRUE(FoodCellEditor::Opens(items, 7, false));
}

TEST_F(FoodCellEditorTest, TheBoxOpensOnTheQuickCodeOrWhatWasTypedAndTheListKnowsTheRowsNeighbours)
{
    // Rows 1 and 4 share "sandwich", so each finds the other: row 4 has a food above to copy, row
    // 1 one below. Two typed blanks count as nothing typed, and the box falls back to the quick
    // code. A quick code gets a space after it; typed text has none added.
    const struct {
        const char* what;
        int32_t row;
        const char* typed;
        const char* text;
        bool setAsAbove;
        bool setAsBelow;
    } cases[] = {
        {"a food row's quick code and a space", 5, "", "tea ", false, false},
        {"the same quick code with a food above", 4, "", "sandwich ", true, false},
        {"the same quick code below", 1, "  ", "sandwich ", false, true},
        {"an ingredient's quick code without its mark", 2, "", "bread ", false, false},
        {"an addition's", 3, "", "butter ", false, false},
        {"typed text as typed", 5, "apple", "apple", false, false},
        {"typed text up to a double dash", 5, "apple -- raw", "apple ", false, false},
        {"a row with no quick code opens empty", 7, "", "", false, false},
        {"a row with a food and no database keeps the box empty", 6, "", "", false, false},
    };
    for (const auto& c : cases) {
        // The list is shared by the cases, so flags left by the one before must not count as this
        // one's answer.
        list.SetIsSetAsAbove(false);
        list.SetIsSetAsBelow(false);
        list.SetIsShowWizards(false);
        EXPECT_EQ(editor.Prepare(c.row, QString::fromLatin1(c.typed), nullptr), QString::fromLatin1(c.text)) << c.what;
        EXPECT_EQ(list.IsSetAsAbove(), c.setAsAbove) << c.what;
        EXPECT_EQ(list.IsSetAsBelow(), c.setAsBelow) << c.what;
        EXPECT_TRUE(list.IsShowWizards()) << c.what;
    }
}

TEST_F(FoodCellEditorTest, TheListSearchesWhatTheBoxHoldsOnceAndLeavesOutTheDocumentEdited)
{
    editor.FollowBox(QStringLiteral("apple"), 17, false);
    EXPECT_EQ(list.filter, QStringLiteral("apple"));
    EXPECT_EQ(list.ExcludeDocID(), 17);
    // Skipping the search must not skip the excluded document: it goes from 17 to -1 here.
    editor.FollowBox(QStringLiteral("APPLE"), -1, false);
    EXPECT_EQ(list.searches, 1) << "the same words in another case are no new search";
    EXPECT_EQ(list.ExcludeDocID(), -1);
    editor.FollowBox(QStringLiteral("APPLE"), -1, true);
    EXPECT_EQ(list.searches, 2) << "searched again when always asked";
}

// Keys typed faster than the list searches: before a commit reads the
// list, it searches the box's text and that search runs to its end.
TEST_F(FoodCellEditorTest, BeforeACommitTheListSearchesWhatTheBoxHoldsToItsEnd)
{
    editor.FollowBox(QStringLiteral("app"), -1, false);
    // "app" was the first search and "apple pie" differs from it, so a second starts before the
    // list is told to finish.
    editor.CompleteSearch(QStringLiteral("apple pie"));
    EXPECT_EQ(list.filter, QStringLiteral("apple pie")) << "the last keys' text, not the list's";
    EXPECT_EQ(list.searches, 2);
    EXPECT_EQ(list.completions, 1);
    editor.CompleteSearch(QStringLiteral("APPLE PIE"));
    EXPECT_EQ(list.searches, 2) << "the words searched already start no new search";
    EXPECT_EQ(list.completions, 2) << "the search under way still runs to its end";
}

TEST_F(FoodCellEditorTest, TheArrowsAndPagesMoveInTheList)
{
    editor.Arrow(true);
    EXPECT_EQ(list.index, 1) << "from no row past the heading to the first food";
    editor.Arrow(true);
    editor.Arrow(true);
    editor.Arrow(true);
    EXPECT_EQ(list.index, 4) << "never past the last";
    // A page up from row 4 stops on the heading. The list's own clamp would allow -1, so the stop
    // at 0 is the editor's.
    editor.Page(false);
    EXPECT_EQ(list.index, 0);
    list.index = -1;
    editor.Page(true);
    EXPECT_EQ(list.index, -1) << "a page key does nothing while no row is current";
}

TEST_F(FoodCellEditorTest, AnEntryTakesTheFoodPickedOrTheTypedName)
{
    FoodCellEditor::Choice choice = editor.Chosen(QStringLiteral("apple"));
    EXPECT_FALSE(choice.picked);
    EXPECT_EQ(choice.name, QStringLiteral("apple"));
    EXPECT_TRUE(choice.key.isEmpty());

    list.index = 0;
    EXPECT_FALSE(editor.Chosen(QStringLiteral("apple")).picked) << "the heading line is no food";

    list.index = 1;
    choice = editor.Chosen(QStringLiteral("apple"));
    EXPECT_TRUE(choice.picked);
    EXPECT_EQ(choice.name, QStringLiteral("Apple, raw"));
    EXPECT_EQ(choice.key, QStringLiteral("101"));
}

TEST_F(FoodCellEditorTest, AnInterviewsAnswerLeftTakesAPickedFoodAndHoldsAnythingElseTyped)
{
    const struct {
        const char* what;
        int32_t index;
        bool wizard;
        int32_t type;
        bool typed;
        FoodCellEditor::Left left;
    } cases[] = {
        {"a food picked", 2, false, 0, false, FoodCellEditor::Left::Take},
        {"an entry with no food key that is no Same As", 4, false, 0, false, FoodCellEditor::Left::Take},
        {"Same As Above picked is left to Enter", 4, false, -1, false, FoodCellEditor::Left::Hold},
        {"a wizard picked", 2, true, 0, false, FoodCellEditor::Left::Hold},
        {"typed, nothing picked", -1, false, 0, true, FoodCellEditor::Left::Hold},
        {"the heading line, typed", 0, false, 0, true, FoodCellEditor::Left::Hold},
        {"nothing typed or picked", 0, false, 0, false, FoodCellEditor::Left::Close},
    };
    // The filter is still empty, so index 2 is Apple pie and index 4 Same As Above. That line has
    // no key either way: type 0 makes it an entry to take, type -1 one to hold.
    for (const auto& c : cases) {
        list.index = c.index;
        list.wizard = c.wizard;
        list.type = c.type;
        // A wizard is held even on a food's row, and with no food picked the typed flag decides
        // between holding and closing.
        EXPECT_EQ(editor.LeftAnswer(c.typed), c.left) << c.what;
    }
}

}  // namespace
