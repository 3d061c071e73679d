// The item values the Word publisher writes: the texts of analysed values,
// goals and reference values, the food list entries, and the whole table
// rebuilt from the sample's apple pie.

#include "publishing/Word97PublisherModel.h"

#include "nutrition/CalcFunctions.h"
#include "panes/fi.h"
#include "publishing/PublisherWindowFixture.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

namespace {

using PublisherTest::PublisherWindowFixture;

// Checks the strings Word97PublisherModel produces at two levels. The static formatters are called
// directly from a table that pairs a call with its expected text, while the food list and the full
// refresh are read back from ItemValues under their item names. An unknown goal, percentage or
// reference comes out of its formatter as an empty string, but a blank entry in ItemValues is a
// single space. The last test also needs the window fixture and a Word session, with the refresh
// run between BeginWordUpdate and EndWordUpdate.
struct TextCase {
    const char* name;
    // Holding a callable lets one table cover formatters with different parameters; the formatter
    // runs in the test body, not when the table is built.
    std::function<QString()> text;
    const char* expected;
};

class ItemValueText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ItemValueText, IsFormattedForItsItem)
{
    EXPECT_EQ(GetParam().text(), QString::fromUtf8(GetParam().expected));
}

constexpr float kUnknown = CalcFunctions::kUnknown;

// An unknown analysed value reads "?", whereas an unknown goal or reference is empty. Percentages
// of a target are whole numbers, so 45.6 gives "46%", while a ratio keeps two decimals before its
// sign, so 31.5 gives "31.50%".
INSTANTIATE_TEST_SUITE_P(
    Publisher, ItemValueText,
    ::testing::Values(TextCase{"RatioEndsInPercent", [] { return Word97PublisherModel::AnalysedValueText(31.5f, true); }, "31.50%"},
                      TextCase{"PlainValue", [] { return Word97PublisherModel::AnalysedValueText(7.5f, false); }, "7.50"},
                      TextCase{"UnknownValueReadsQuestionMark", [] { return Word97PublisherModel::AnalysedValueText(kUnknown, false); }, "?"},
                      TextCase{"UnknownGoalIsEmpty", [] { return Word97PublisherModel::GoalText(kUnknown, false); }, ""},
                      TextCase{"GoalOfARatio", [] { return Word97PublisherModel::GoalText(10.0f, true); }, "10.00%"},
                      TextCase{"PercentRounds", [] { return Word97PublisherModel::PercentText(45.6f); }, "46%"},
                      TextCase{"UnknownPercentWithoutSign", [] { return Word97PublisherModel::PercentText(kUnknown); }, ""},
                      TextCase{"ReferenceTwoDecimals", [] { return Word97PublisherModel::ReferenceValueText(12.5f); }, "12.50"},
                      TextCase{"UnknownReferenceIsEmpty", [] { return Word97PublisherModel::ReferenceValueText(kUnknown); }, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Word97PublisherFoodList, DayAndMealRepeatingTheRowAboveAreBlankAndNoFoodsCountsZero)
{
    // Row 0 holds the headings and rows 1 to 3 the foods. The indexes are those in the item names:
    // "Milk" in row 2, column 12 is expected as FL_2_12.
    const QList<QStringList> grid = {
        {"", "", "", "", "", "", "", "Day", "Meal", "", "", "", "Food", "Qty", "", "Unit", "Note"},
        {"", "", "", "", "", "", "", "Mon", "Breakfast", "", "", "", "Oats", "40", "", "g", ""},
        {"", "", "", "", "", "", "", "mon", "Breakfast", "", "", "", "Milk", "200", "", "ml", "warm"},
        {"", "", "", "", "", "", "", "Mon", "Lunch", "", "", "", "Apple", "1", "", "each", ""},
    };
    // QList::value returns a default value for a position outside the list, so a read beyond the
    // grid gives an empty string instead of an assertion.
    const auto cell = [&grid](int32_t row, int32_t column) { return grid.value(row).value(column); };
    Word97PublisherModel model;
    // The count is of food rows, without the heading row.
    model.SetFoodListItems(3, cell);
    EXPECT_EQ(model.ItemValues.value(QStringLiteral("FL_1_7")), QStringLiteral("Mon"));
    // Row 2 says "mon" under "Mon", so a repeat is recognised whatever its letter case.
    EXPECT_EQ(model.ItemValues.value(QStringLiteral("FL_2_7")), QStringLiteral(" "));
    EXPECT_EQ(model.ItemValues.value(QStringLiteral("FL_2_8")), QStringLiteral(" "));
    // Day and meal are judged separately: Lunch is new and gets written, while the day on the same
    // row is still a repeat.
    EXPECT_EQ(model.ItemValues.value(QStringLiteral("FL_3_8")), QStringLiteral("Lunch"));
    EXPECT_EQ(model.ItemValues.value(QStringLiteral("FL_3_7")), QStringLiteral(" "));
    EXPECT_EQ(model.ItemValues.value(QStringLiteral("FL_2_12")), QStringLiteral("Milk"));
    EXPECT_EQ(model.ItemValues.value(QStringLiteral("FL_2_16")), QStringLiteral("warm"));
    EXPECT_EQ(model.ItemValues.value(QStringLiteral("FL_1_16")), QStringLiteral(" "));
    EXPECT_EQ(model.ItemValues.value(QStringLiteral("FLCOUNT")), QStringLiteral("3"));

    Word97PublisherModel empty;
    // The callback can still deliver the three foods, so it is the count of zero that keeps them
    // out.
    empty.SetFoodListItems(0, cell);
    EXPECT_EQ(empty.ItemValues.value(QStringLiteral("FLCOUNT")), QStringLiteral("0"));
    EXPECT_EQ(empty.ItemValues.value(QStringLiteral("FLH_7")), QStringLiteral("Day"));
    EXPECT_EQ(empty.ItemValues.value(QStringLiteral("FLH_16")), QStringLiteral("Note"));
    // The heading row has six captions, which with FLCOUNT make seven; a stray food item would
    // raise the total.
    EXPECT_EQ(empty.ItemValues.size(), 7);
}

class Word97PublisherValuesTest : public PublisherWindowFixture {};

TEST_F(Word97PublisherValuesTest, RefreshFillsTheTableFromTheApplePie)
{
    Word97PublisherModel model;
    model.mWordApp = DocxSession::Start();
    model.KVDoc = window;
    model.mWordApp->Add();
    model.BeginWordUpdate();
    model.RefreshItemValues();
    const QHash<QString, QString>& values = model.ItemValues;
    EXPECT_EQ(values.value(QStringLiteral("DOCID")), QString::number(applePie));
    EXPECT_EQ(values.value(QStringLiteral("DOCNAME")), QStringLiteral("Apple pie"));
    EXPECT_EQ(values.value(QStringLiteral("NOTES")), QStringLiteral(" "));
    EXPECT_EQ(values.value(QStringLiteral("ILISTH")), QStringLiteral("Ingredient\tWeight(%)\t"));
    // The count is one below the grid's own, as in the test above, where four rows hold three
    // foods.
    EXPECT_EQ(values.value(QStringLiteral("FLCOUNT")), QString::number(window->GetFi()->Count() - 1));
    EXPECT_TRUE(values.value(QStringLiteral("ILIST2")).contains(QLatin1Char('\t'))) << values.value(QStringLiteral("ILIST2")).toStdString();
    // Read from the document's variable and not from ItemValues, so this shows the value arrived
    // in the document.
    EXPECT_EQ(model.WordDoc->VariableValue(QStringLiteral("ISDIET")), QStringLiteral("False"));
    // No person: no reference value and no percentage of one.
    int nutrients = 0;
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (!it.key().startsWith(QLatin1String("A_N_")))
            continue;
        // The prefix has four characters; what follows is the id shared by the other items of the
        // same nutrient.
        const QString id = it.key().mid(4);
        EXPECT_EQ(values.value(QStringLiteral("A_EAR_") + id), QStringLiteral(" ")) << id.toStdString();
        EXPECT_EQ(values.value(QStringLiteral("A_EARP_") + id), QStringLiteral(" ")) << id.toStdString();
        EXPECT_TRUE(values.contains(QStringLiteral("A_AVGDAY_") + id)) << id.toStdString();
        // The recipe sets no goals: an unknown goal and its percentage are blank.
        EXPECT_EQ(values.value(QStringLiteral("A_MINGOAL_") + id), QStringLiteral(" ")) << id.toStdString();
        EXPECT_EQ(values.value(QStringLiteral("A_MAXGOALP_") + id), QStringLiteral(" ")) << id.toStdString();
        ++nutrients;
    }
    // Without a match the loop would check nothing and still pass.
    EXPECT_GT(nutrients, 0);
    model.EndWordUpdate();
}

}  // namespace
