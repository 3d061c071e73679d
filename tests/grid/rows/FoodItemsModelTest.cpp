// The food items' rows with no window: a document's Foods value read and
// written back, what a row's texts mean (its kind, its frequency, whether it
// is empty), the day and meal headings and their normalisation, the
// compositions that stay with their rows, and the interview's state in the
// rows. A GridModel of the test's own holds the cells.

#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/InterviewRows.h"
#include "platform/GridModel.h"

#include "TypedRows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using M = FoodItemsModel;

// The store writes through to the grid, so a test can check a value by what the store makes of it
// and by the bare cell text. Row 0 is the header in both, and data starts at row 1.
class FoodItemsModelTest : public ::testing::Test {
protected:
    FoodItemsModelTest()
    {
        cells.SetCols(M::kColumnCount);
        // Twelve rows are the header and eleven data rows. The compositions are matched after the
        // row count is set, because they need one slot for each row.
        items.SetRowCount(12);
        items.MatchCompositionsToRows();
    }
    // Rows given as "day|meal|quick code|food|quantity|frequency|note" from row 1.
    void Rows(std::initializer_list<const char*> rows)
    {
        // Fields left empty are written too, so filling the same rows again clears what an earlier
        // case left in them. Fields missing at the end of a text belong to the last columns of
        // this list.
        TypedRows::Fill(items,
                        {M::kDayCol, M::kMealCol, M::kDescriptionCol, M::kFoodCol, M::kQuantityCol, M::kFreqCol,
                         M::kNoteCol},
                        rows);
    }
    // Each data row's day, meal and food, "day/meal/food", down to the last used one.
    QStringList Outline() const
    {
        // The used row count includes the header, so it is one past the last used row and serves
        // as the loop's end. A blank row between used ones shows as "//".
        QStringList rows;
        for (int32_t row = 1; row < items.UsedRowCount(); ++row)
            rows << items.Day(row) + QLatin1Char('/') + items.Meal(row) + QLatin1Char('/') + items.Food(row);
        return rows;
    }

    // Declared before the store built on it, as the store is before the interview's state.
    GridModel cells;
    FoodItemsModel items{cells};
    // Read through the function below at the time of a call, so a test can leave the interview
    // halfway through by clearing it.
    bool interview = true;
    InterviewRows state{items, [this] { return interview; }};
};

// ---- Saving and loading ------------------------------------------------------------------------

TEST_F(FoodItemsModelTest, AFoodsValueReadAndWrittenBackIsTheSameToTheByte)
{
    // The first entry is no row: the second is the header and the last two are data. Outer blanks,
    // a quote mark, a negative status and empty fields at the end are there because each would be
    // easily lost in a round trip.
    const QStringList foods = {
        QString(),
        QStringLiteral("1\t\t\t\t\tDay\tMeal\tTime\t\tDescription\tFood\tQuantity\t\tFreq\tNote\t"),
        QStringLiteral("\t\t101\t\t120\t\t\t\t\t\t Apples, raw \t1 medium (3\" dia)\t\t\t  peeled \t52"),
        QStringLiteral("-8192\t\t1:09003\t3\t\tMonday\tLunch\t12:30 pm\tTRUE\t- flour\tFlour\t100g\t\t2W\t\t"),
    };
    items.Load(foods, 50);
    // Three rows come from the value, the header among them, and 50 blank ones are added below.
    // The blank ones are not used rows, so they do not appear in the value written back.
    EXPECT_EQ(items.RowCount(), 3 + 50);
    EXPECT_EQ(items.UsedRowCount(), 3);
    EXPECT_EQ(items.FoodsValue(), foods);
    EXPECT_EQ(items.CompositionCount(), items.RowCount()) << "every row has a slot for its composition";
}

TEST_F(FoodItemsModelTest, ARowReadWholeAndWrittenBackKeepsEveryText)
{
    // Several fields carry outer blanks or small letters on purpose. The whole row must come back
    // exactly as given, while the single readers tidy what they return: " Monday " is read as
    // "Monday" and "2d" as "2D".
    FoodItemRow row;
    row.interviewStatus = QStringLiteral("-16385");
    row.foodKey = QStringLiteral("2:1001");
    row.day = QStringLiteral(" Monday ");
    row.quickCode = QStringLiteral("+ milk");
    row.food = QStringLiteral("Milk, whole");
    row.quantity = QStringLiteral("  ");
    row.frequency = QStringLiteral("2d");
    row.note = QStringLiteral("BRAND:Pauls; ");
    row.nutrientValue = QStringLiteral("61.5");
    items.SetRow(4, row);
    EXPECT_EQ(items.Row(4), row);
    EXPECT_EQ(cells.TextMatrix(4, M::kFoodIdCol), QStringLiteral("2:1001"));
    EXPECT_EQ(items.Day(4), QStringLiteral("Monday")) << "the rules read the day trimmed";
    EXPECT_EQ(items.Frequency(4), QStringLiteral("2D"));
}

TEST_F(FoodItemsModelTest, AValueOfTheOlderLayoutJoinsItsMeasuresAndKeepsOnlyItsOwnSourcesKeys)
{
    // In this layout the amount and its measure are two fields. The two data rows name different
    // sources, so one key is kept and the other dropped.
    items.Load({QStringLiteral("1"), QStringLiteral("\t\t\t\t\t\t\t\t\t\t\tQty\tMeasure"),
                QStringLiteral("\t1515151819\t1001\t\t\t\t\t\t\t\tButter\t10\tg"),
                QStringLiteral("\t77\t55\t\t\t\t\t\t\t\tOther\t2\t cups")},
               10);
    items.ConvertOldLayout(3, QStringLiteral("Quantity"));
    EXPECT_EQ(items.Text(0, M::kQuantityCol), QStringLiteral("Quantity"));
    // The two parts are joined just as they stand: "10" and "g" give "10g", while " cups" brings
    // its own blank and gives "2 cups".
    EXPECT_EQ(items.Quantity(1), QStringLiteral("10g"));
    EXPECT_EQ(items.FoodKey(1), QStringLiteral("1:1001"));
    EXPECT_EQ(items.Quantity(2), QStringLiteral("2 cups"));
    EXPECT_EQ(items.FoodKey(2), QString()) << "another source's key means nothing here";
    EXPECT_EQ(items.Text(2, M::kDataSourceCol), QString());
}

// ---- What a row means --------------------------------------------------------------------------

TEST_F(FoodItemsModelTest, TheQuickCodesMarkTheKindOfEachRow)
{
    struct Case {
        const char* name;
        const char* code;
        bool food;
        bool ingredient;
        bool addition;
        const char* text;
    };
    // The mark is the first character that is not a blank, and the text is what follows it,
    // trimmed. So "   -egg" is an ingredient with the text "egg". An empty code is none of the
    // three kinds, which differs from a plain code.
    const Case cases[] = {
        {"a plain code is a food", "toast", true, false, false, "toast"},
        {"a minus marks an ingredient", "- flour", false, true, false, "flour"},
        {"a plus marks an addition", "+ milk", false, false, true, "milk"},
        {"blanks before the mark are not read", "   -egg", false, true, false, "egg"},
        {"no code, no kind", "", false, false, false, ""},
    };
    for (const Case& c : cases) {
        items.SetText(1, M::kDescriptionCol, QString::fromUtf8(c.code));
        EXPECT_EQ(items.IsFood(1), c.food) << c.name;
        EXPECT_EQ(items.IsIngredient(1), c.ingredient) << c.name;
        EXPECT_EQ(items.IsAddition(1), c.addition) << c.name;
        EXPECT_EQ(items.IsAdditionOrIngredient(1), c.ingredient || c.addition) << c.name;
        EXPECT_EQ(items.QuickCodeText(1), QString::fromUtf8(c.text)) << c.name;
    }
    items.SetText(1, M::kDescriptionCol, QStringLiteral("- flour"));
    // The code stays in the cell; hiding its column alone makes the row lose its kind. This comes
    // last because it changes the reading of every row.
    cells.SetColHidden(M::kDescriptionCol, true);
    EXPECT_FALSE(items.IsIngredient(1)) << "a document without quick codes has no ingredient rows";
    EXPECT_EQ(items.QuickCode(1), QString());
}

TEST_F(FoodItemsModelTest, AMarkedQuickCodeKeepsItsWordsUnderTheNewMark)
{
    struct Case {
        const char* code;
        const char* addition;
        const char* ingredient;
    };
    // An old mark is replaced, never stacked, and one blank follows the new one whether or not the
    // old had it: "+oil" becomes "- oil". An empty code becomes the mark and its blank, ready for
    // words.
    const Case cases[] = {
        {"oil", "+ oil", "- oil"},
        {"- oil", "+ oil", "- oil"},
        {"+oil", "+ oil", "- oil"},
        {"", "+ ", "- "},
    };
    for (const Case& c : cases) {
        items.SetText(1, M::kDescriptionCol, QString::fromLatin1(c.code));
        items.MarkAddition(1);
        EXPECT_EQ(items.Text(1, M::kDescriptionCol), QString::fromLatin1(c.addition)) << c.code;
        // The code is typed afresh, so the ingredient mark is tried on the case's own text and not
        // on the addition just made.
        items.SetText(1, M::kDescriptionCol, QString::fromLatin1(c.code));
        items.MarkIngredient(1);
        EXPECT_EQ(items.Text(1, M::kDescriptionCol), QString::fromLatin1(c.ingredient)) << c.code;
    }
}

TEST_F(FoodItemsModelTest, TheRetentionCellNamesAProfileByAWholeNumber)
{
    struct Case {
        const char* cell;
        int32_t id;
        bool number;
    };
    // A half goes to the even neighbour: 12.5 gives 12 and 13.5 gives 14. The id must fit in 16
    // bits with a sign, so 32767 is taken and 32768 gives -1. That cell still counts as a number,
    // so a caller can tell a number out of range from a word such as "boiled".
    const Case cases[] = {
        {"", -1, false},         {"boiled", -1, false},    {"42", 42, true},       {" 42 ", 42, true},
        {"12.5", 12, true},      {"13.5", 14, true},       {"32767", 32767, true}, {"-32768", -32768, true},
        {"32768", -1, true},     {"-40000", -1, true},
    };
    for (const Case& c : cases) {
        items.SetText(1, M::kRetentionCol, QString::fromLatin1(c.cell));
        double value = 0;
        EXPECT_EQ(items.RetentionNumber(1, value), c.number) << c.cell;
        EXPECT_EQ(items.RetentionFactorID(1), c.id) << c.cell;
    }
    items.SetRetentionFactorID(2, 301);
    EXPECT_EQ(items.Text(2, M::kRetentionCol), QStringLiteral("301"));
}

TEST_F(FoodItemsModelTest, ANewDocumentNamesTheColumnsTheUserSees)
{
    // The last three columns have no caption.
    const std::pair<int32_t, const char*> cases[] = {
        {M::kDayCol, "Day"},       {M::kMealCol, "Meal"},         {M::kTimeCol, "Time"},
        {M::kDescriptionCol, "Description"}, {M::kFoodCol, "Food"}, {M::kQuantityCol, "Quantity"},
        {M::kFreqCol, "Freq"},     {M::kNoteCol, "Note"},         {M::kFoodIdCol, ""},
        {M::kNutrientCol, ""},     {M::kOldMeasureCol, ""},
    };
    for (const auto& [col, caption] : cases)
        EXPECT_EQ(M::DefaultCaption(col), QString::fromLatin1(caption)) << col;
}

TEST_F(FoodItemsModelTest, TheColumnBesideIsTheNextOneShown)
{
    // Every column is first given a width, so the two changed below are the only ones to be passed
    // over.
    for (int32_t col = 0; col < M::kColumnCount; ++col)
        cells.SetColWidth(col, 1000);
    // The quantity column is hidden and the old measure column has no width. Either is enough for
    // a column not to count as shown.
    cells.SetColHidden(M::kQuantityCol, true);
    cells.SetColWidth(M::kOldMeasureCol, 0);
    const struct {
        const char* what;
        int32_t col, beside;
    } cases[] = {
        {"the next column", M::kDescriptionCol, M::kFoodCol},
        {"past a hidden one", M::kFoodCol, M::kOldMeasureCol + 1},
        {"past one of no width", M::kQuantityCol, M::kOldMeasureCol + 1},
        {"none after the last", M::kColumnCount - 1, M::kColumnCount},
    };
    for (const auto& c : cases)
        EXPECT_EQ(M::ShownColumnAfter(cells, c.col), c.beside) << c.what;
}

TEST_F(FoodItemsModelTest, FillingDownCopiesTheCellIntoTheRowsBelowItOnly)
{
    struct Case {
        const char* why;
        int32_t row;
        int32_t lastRow;
        QStringList foods;
    };
    // From row 2 down to row 4, "Pear" replaces "Plum" and also fills the blank row 4, while row 5
    // is below the range and keeps "Fig". A range that ends at or above its first row is no error
    // and changes nothing.
    const Case cases[] = {
        {"down to the last row", 2, 4, {"Apple", "Pear", "Pear", "Pear", "Fig"}},
        {"a last row above fills nothing", 3, 1, {"Apple", "Pear", "Plum", "", "Fig"}},
        {"the row alone fills nothing", 3, 3, {"Apple", "Pear", "Plum", "", "Fig"}},
    };
    for (const Case& c : cases) {
        // The rows are typed again for each case, since the first one overwrites two of them.
        Rows({"|||Apple|1", "|||Pear|2", "|||Plum|3", "||||", "|||Fig|5"});
        items.FillDown(c.row, c.lastRow, M::kFoodCol);
        QStringList foods;
        for (int32_t row = 1; row <= 5; ++row)
            foods << items.Food(row);
        EXPECT_EQ(foods, c.foods) << c.why;
        EXPECT_EQ(items.Quantity(3), QStringLiteral("3")) << c.why << ": other columns stay";
    }
}

TEST_F(FoodItemsModelTest, TheKindsOfRowsInARangeAndWhatTheyMayBecome)
{
    // Rows 1 to 8 are a meal heading, a food, its ingredient, its addition, a food, a blank row
    // and two foods. The numbers in both tables below refer to these.
    Rows({"|Lunch|||||", "||sandwich||||", "||- bread||||", "||+ butter||||", "||tea||||", "||||||", "||cake||||",
          "||jam||||"});
    const struct {
        // The ends may come in either order, as 3 to 4 and 4 to 3 show. An end of -1 means no
        // range, so all three answers are false even though rows 1 to 5 hold each kind.
        int32_t a;
        int32_t b;
        bool food;
        bool ingredient;
        bool addition;
    } kinds[] = {{2, 2, true, false, false}, {3, 4, false, true, true},   {4, 3, false, true, true},
                 {3, 5, true, true, true},   {1, 1, false, false, false}, {-1, 5, false, false, false},
                 {5, 8, true, false, false}};
    for (const auto& c : kinds) {
        EXPECT_EQ(items.AnyFoodRowIn(c.a, c.b), c.food) << c.a << "-" << c.b;
        EXPECT_EQ(items.AnyIngredientRowIn(c.a, c.b), c.ingredient) << c.a << "-" << c.b;
        EXPECT_EQ(items.AnyAdditionRowIn(c.a, c.b), c.addition) << c.a << "-" << c.b;
    }

    // What a range may become depends on the row above its upper end. Row 8 has the food "cake"
    // above it and may become either kind. The range 8 to 7 starts at row 7, under the blank row
    // 6, and may become neither.
    const struct {
        const char* what;
        int32_t a;
        int32_t b;
        bool ingredients;
        bool additions;
    } becomes[] = {
        {"the food above is the meal's heading", 2, 2, false, false},
        {"an ingredient already", 3, 3, false, true},
        {"an ingredient of an addition", 5, 5, false, true},
        {"a row without a quick code above", 7, 7, false, false},
        {"a food above", 8, 8, true, true},
        {"a range given backwards", 8, 7, false, false},
        {"no row", -1, 8, false, false},
    };
    for (const auto& c : becomes) {
        EXPECT_EQ(items.CanSetRowsAsIngredients(c.a, c.b), c.ingredients) << c.what;
        EXPECT_EQ(items.CanSetRowsAsAdditions(c.a, c.b), c.additions) << c.what;
    }

    // Here the row below decides. Bread has an ingredient under it, so bread may turn into an
    // ingredient of the soup, but as an addition it would have the butter's ingredient row right
    // after it.
    Rows({"||soup||||", "||bread||||", "||- butter||||"});
    EXPECT_TRUE(items.CanSetRowsAsIngredients(2, 2));
    EXPECT_FALSE(items.CanSetRowsAsAdditions(2, 2)) << "an ingredient may not follow an addition";
}

TEST_F(FoodItemsModelTest, SameAsAboveAndBelowFindTheNearestFoodOfTheQuickCode)
{
    // Rows 4 and 5 have a quick code but no food yet; they are the rows that would want one filled
    // in from elsewhere.
    Rows({"||toast|Toast, white|||", "||tea|Tea|||", "||- milk|Milk|||", "||TOAST||||", "||tea||||",
          "||tea|Tea, green|||"});
    // A match needs the same code, whatever its case, and a food in the row. From row 2 the search
    // below passes row 5, which has no food, and stops at row 6. Row 1 finds nothing below, since
    // "TOAST" in row 4 has no food. -1 means no match.
    const struct {
        int32_t row;
        int32_t above;
        int32_t below;
    } cases[] = {{4, 1, -1}, {5, 2, 6}, {2, -1, 6}, {3, -1, -1}, {1, -1, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(items.FindSameQuickCodeAbove(c.row), c.above) << c.row;
        EXPECT_EQ(items.FindSameQuickCodeBelow(c.row), c.below) << c.row;
    }
}

TEST_F(FoodItemsModelTest, AFrequencyColumnWithoutWidthHoldsNoFrequency)
{
    items.SetText(1, M::kFreqCol, QStringLiteral(" 2w "));
    EXPECT_EQ(items.Frequency(1), QStringLiteral("2W"));
    EXPECT_FALSE(items.HasNoItem(1));
    // With no width, the column is read as empty, and a row that held only a frequency now has no
    // item.
    cells.SetColWidth(M::kFreqCol, 0);
    EXPECT_EQ(items.Frequency(1), QString());
    EXPECT_TRUE(items.HasNoItem(1)) << "its text is kept but counts for nothing";
}

// A cell emptied as the Delete key empties it, each case on a row of a
// food with its key and retention profile: "food|quantity|key|profile"
// after.
TEST_F(FoodItemsModelTest, ACellDeletedTakesWhatBelongsToIt)
{
    struct Case {
        int32_t col;
        const char* quantity;
        const char* after;
    };
    // Deleting the food takes its key and retention profile along, but a real quantity stays. A
    // quantity of blanks goes with the food, leaving "". Deleting the quantity itself leaves a
    // single blank, not an empty text, and touches neither key nor profile. Deleting the note
    // changes none of the four.
    const Case cases[] = {
        {M::kFoodCol, "1 cup", "|1 cup||"},
        {M::kFoodCol, " ", "|||"},
        {M::kQuantityCol, "1 cup", "Oats| |1:20|3"},
        {M::kNoteCol, "1 cup", "Oats|1 cup|1:20|3"},
    };
    for (const Case& c : cases) {
        // Every field is typed again, because the case before may have emptied it.
        items.SetText(1, M::kFoodCol, QStringLiteral("Oats"));
        items.SetText(1, M::kQuantityCol, QString::fromLatin1(c.quantity));
        items.SetText(1, M::kFoodIdCol, QStringLiteral("1:20"));
        items.SetText(1, M::kRetentionCol, QStringLiteral("3"));
        items.SetText(1, M::kNoteCol, QStringLiteral("rolled"));
        items.ClearCell(1, c.col);
        const QString after = QStringList{items.Text(1, M::kFoodCol), items.Text(1, M::kQuantityCol),
                                          items.Text(1, M::kFoodIdCol), items.Text(1, M::kRetentionCol)}
                                  .join(QLatin1Char('|'));
        EXPECT_EQ(after, QString::fromLatin1(c.after)) << c.col << " " << c.quantity;
        // The grid must show the same text as the store, including the single blank of a deleted
        // quantity.
        EXPECT_EQ(cells.TextMatrix(1, M::kQuantityCol), items.Text(1, M::kQuantityCol));
    }
    // The last case deleted the note, so the row ends without the "rolled" typed into it.
    EXPECT_TRUE(items.Note(1).isEmpty());
}

TEST_F(FoodItemsModelTest, WhatLeavesARowEmpty)
{
    // Four questions that are easily mixed up: whether the row has no item, whether it has no note
    // either, whether it has no text at all, and whether it holds an entry.
    struct Case {
        const char* name;
        const char* row;
        bool noItem;
        bool noItemOrNote;
        bool blank;
        bool entry;
    };
    // Headings count only for the strictest test, so a meal heading has no item and yet is not
    // blank. A frequency alone falls between: the row is not without an item, but it holds no
    // entry either. Blanks are read as nothing in every field.
    const Case cases[] = {
        {"nothing at all", "||||||", true, true, true, false},
        {"blanks only", " | |  | | | | ", true, true, true, false},
        {"a note alone", "||||||after lunch", true, false, false, false},
        {"a meal heading", "|Lunch|||||", true, true, false, false},
        {"a day heading", "Monday||||||", true, true, false, false},
        {"a quantity", "||||2 cups||", false, false, false, true},
        {"a quick code", "||toast||||", false, false, false, true},
        {"a frequency", "|||||2W|", false, false, false, false},
    };
    for (const Case& c : cases) {
        Rows({c.row});
        EXPECT_EQ(items.HasNoItem(1), c.noItem) << c.name;
        EXPECT_EQ(items.HasNoItemOrNote(1), c.noItemOrNote) << c.name;
        EXPECT_EQ(items.IsBlank(1), c.blank) << c.name;
        EXPECT_EQ(items.HoldsEntry(1), c.entry) << c.name;
    }
}

// ---- Days and meals ----------------------------------------------------------------------------

TEST_F(FoodItemsModelTest, EachRowBelongsToTheDayAndMealAboveIt)
{
    Rows({"Monday||||||", "|Breakfast|||||", "|||Toast|||", "|Lunch|||||", "|||Soup|||", "Tuesday||||||",
          "|||Tea|||"});
    // A row takes the nearest day and the nearest meal above it, each looked up on its own. Tea in
    // row 7 is under Tuesday but still in Monday's Lunch from row 4, because a day heading does
    // not end a meal. With no meal above, the text is empty and the start is -1.
    const struct {
        int32_t row;
        const char* day;
        const char* meal;
        int32_t mealStart;
    } cases[] = {{1, "Monday", "", -1}, {3, "Monday", "Breakfast", 2}, {5, "Monday", "Lunch", 4},
                 {7, "Tuesday", "Lunch", 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(items.EffectiveDay(c.row), QString::fromUtf8(c.day)) << c.row;
        EXPECT_EQ(items.EffectiveMeal(c.row), QString::fromUtf8(c.meal)) << c.row;
        EXPECT_EQ(items.MealStartAtOrAbove(c.row), c.mealStart) << c.row;
    }
    // The search begins below the given row, so a meal's own heading is never its next one.
    EXPECT_EQ(items.NextMealStart(2), 4);
    EXPECT_EQ(items.NextMealStart(4), -1);
    EXPECT_EQ(items.FindMealStart(QStringLiteral("lunch")), 4) << "meals are found ignoring case";
    EXPECT_EQ(items.FindFoodInMeal(QStringLiteral("Lunch"), QStringLiteral("soup")), 5);
    // The soup is in the grid but under Lunch, and the search does not run on into the next meal.
    EXPECT_EQ(items.FindFoodInMeal(QStringLiteral("Breakfast"), QStringLiteral("Soup")), -1);
}

TEST_F(FoodItemsModelTest, EveryDayAndMealGetsAHeadingRowOfItsOwn)
{
    struct Case {
        const char* name;
        std::initializer_list<const char*> rows;
        QStringList outline;
    };
    // A heading split off a food's row gets a blank row after it, so "Monday|Lunch||Soup" grows
    // from one row to five. A heading that already had its own row gets none after it; it only
    // gains a blank row before it when a food stands directly above. The repeated "lunch" is
    // matched ignoring case, and its food joins the meal above.
    const Case cases[] = {
        {"a meal typed on a food's row moves above it, a blank row under it", {"|Lunch||Soup|||"},
         {"/Lunch/", "//", "//Soup"}},
        {"a day and a meal on one row part, each as a heading",
         {"Monday|Lunch||Soup|||"},
         {"Monday//", "//", "/Lunch/", "//", "//Soup"}},
        {"a heading straight after a food gets a row before it",
         {"|||Tea|||", "|Lunch|||||", "|||Soup|||"},
         {"//Tea", "//", "/Lunch/", "//Soup"}},
        {"a meal repeated below is dropped", {"|Lunch|||||", "|||Soup|||", "|lunch||Bread|||"},
         {"/Lunch/", "//Soup", "//Bread"}},
    };
    for (const Case& c : cases) {
        // The case before may have added rows, so the texts are cleared, the count goes back to
        // twelve and the composition slots are matched to it again.
        TypedRows::Blank(items);
        items.SetRowCount(12);
        items.MatchCompositionsToRows();
        Rows(c.rows);
        items.NormaliseDayMealRows();
        EXPECT_EQ(Outline(), c.outline) << c.name;
    }
}

TEST_F(FoodItemsModelTest, CompositionsStayWithTheirRows)
{
    auto made = [] { return std::make_shared<Composition>(); };
    const CompositionRef first = made();
    const CompositionRef second = made();
    // The slot is the stored place itself, so assigning to it attaches the composition to the row.
    items.CompositionSlot(1) = first;
    items.CompositionSlot(2) = second;
    // The second composition moves from row 2 to 3 here, and to 5 when two rows are put in at row
    // 1. Removing row 1 then brings the first one from row 3 to 2.
    items.InsertRow(2);
    EXPECT_EQ(items.Composition(1), first);
    EXPECT_EQ(items.Composition(2), nullptr) << "a new row has none";
    EXPECT_EQ(items.Composition(3), second);
    items.InsertRows(1, 2);
    EXPECT_EQ(items.Composition(5), second);
    items.RemoveRow(1);
    EXPECT_EQ(items.Composition(2), first);
    EXPECT_EQ(items.CompositionCount(), items.RowCount());
    EXPECT_EQ(items.Composition(99), nullptr) << "a row outside the grid has none";
}

// Rows the store opens, moves or sorts itself (a day typed on a food's row
// goes on a new row above it) take the compositions and changed marks
// with them, as the grid's cells take the rows' look.
TEST_F(FoodItemsModelTest, CompositionsAndChangedMarksFollowRowsTheStoreMoves)
{
    // The toast and tea get a composition each and only the tea a changed mark, so a row that lost
    // or swapped either would show.
    Rows({"||toast|Toast|1 slice", "||tea|Tea|1 cup", "||jam|Jam|1 tbsp"});
    const CompositionRef toast = std::make_shared<Composition>();
    const CompositionRef tea = std::make_shared<Composition>();
    items.CompositionSlot(1) = toast;
    items.CompositionSlot(2) = tea;
    items.MarkChanged(2);
    // Typed into the store, the day goes above the tea.
    EXPECT_EQ(items.Store().TypeField(1, M::kDayCol, QStringLiteral("Monday")), 1);
    EXPECT_EQ(items.Day(2), QStringLiteral("Monday"));
    EXPECT_EQ(items.Food(3), QStringLiteral("Tea"));
    EXPECT_EQ(cells.TextMatrix(3, M::kFoodCol), QStringLiteral("Tea"));
    EXPECT_EQ(items.Composition(1), toast);
    EXPECT_EQ(items.Composition(2), nullptr);
    EXPECT_EQ(items.Composition(3), tea);
    EXPECT_TRUE(items.IsChanged(3));
    EXPECT_FALSE(items.IsChanged(2));

    // The store counts data rows from 0, one less than the grid's numbers: this takes the tea from
    // grid row 3 to row 1. The order is then tea, toast, Monday, jam.
    items.Store().MoveRow(2, 0);
    EXPECT_EQ(items.Food(1), QStringLiteral("Tea"));
    EXPECT_EQ(items.Composition(1), tea);
    EXPECT_TRUE(items.IsChanged(1));
    EXPECT_EQ(items.Composition(2), toast);
    EXPECT_EQ(items.Day(3), QStringLiteral("Monday"));
    EXPECT_EQ(items.Food(4), QStringLiteral("Jam"));

    // These are grid rows again, listed by where each new row comes from: row 1 takes the old row
    // 4, and so on. The four rows are turned round to jam, Monday, toast, tea.
    items.ReorderRows(1, {4, 3, 2, 1});
    EXPECT_EQ(items.Food(1), QStringLiteral("Jam"));
    EXPECT_EQ(cells.TextMatrix(2, M::kDayCol), QStringLiteral("Monday"));
    EXPECT_EQ(items.Composition(3), toast);
    EXPECT_EQ(items.Composition(4), tea);
    EXPECT_TRUE(items.IsChanged(4));
    EXPECT_FALSE(items.IsChanged(1));
    EXPECT_EQ(items.CompositionCount(), items.RowCount());
}

TEST_F(FoodItemsModelTest, BlankRowsGoAndTheCursorKeepsItsRow)
{
    Rows({"|||Tea|||", "||||||", "||||||", "|||Soup|||", "||||||", "|||Bread|||"});
    // Two blank rows above the cursor are removed, so 4 becomes 2. The blank row under the soup
    // goes too, but being below the cursor it does not count.
    EXPECT_EQ(items.RemoveBlankRows(4), 2) << "the cursor on the soup follows it up";
    EXPECT_EQ(Outline(), (QStringList{"//Tea", "//Soup", "//Bread"}));
}

// ---- The interview's state in the rows ---------------------------------------------------------

TEST_F(FoodItemsModelTest, ThePassReadsOneUntilSetAndItsSignTellsTheWording)
{
    // The header row's status cell holds the pass: the size is the pass and a minus says its start
    // is over. An empty cell, a zero or a word all read as pass 1 at its start, so -1024 is the
    // only case here that is not at a start.
    const struct {
        const char* cell;
        int32_t pass;
        bool start;
    } cases[] = {{"", 1, true}, {"0", 1, true}, {"x", 1, true}, {"4096", 4096, true}, {"-1024", 1024, false}};
    for (const auto& c : cases) {
        items.SetText(0, M::kStatusCol, QString::fromUtf8(c.cell));
        EXPECT_EQ(state.Pass(), c.pass) << c.cell;
        EXPECT_EQ(state.IsPassStart(), c.start) << c.cell;
    }
    state.SetSignedPass(InterviewRows::kPassDetail);
    // Only the sign changes, so the pass set just before keeps its size of 4096.
    state.SetPassStart(false);
    EXPECT_EQ(cells.TextMatrix(0, M::kStatusCol), QStringLiteral("-4096"));
    // The state asks whether there is an interview at the time of the write. Otherwise the next
    // call would have turned -4096 back into 4096.
    interview = false;
    state.SetPassStart(true);
    EXPECT_EQ(cells.TextMatrix(0, M::kStatusCol), QStringLiteral("-4096")) << "outside an interview nothing is written";
}

TEST_F(FoodItemsModelTest, ARowsTimeAndProbeFormAreKeptApart)
{
    Rows({"||toast||||"});
    // A row's status works like the header's: the bits are in the size of the number and the
    // probe's form is in its sign.
    state.SetFlags(1, 512 | InterviewRows::kStatusFoodChosen);
    state.SetFlagSign(1, false);
    EXPECT_FALSE(state.IsProbeFirstForm(1));
    // The time bit is set while the time is not confirmed. It is added to the size, giving -(512 +
    // 8192 + 16384) = -25088; adding it to the negative number directly would have damaged the
    // other bits.
    state.SetTimeConfirmed(1, false);
    EXPECT_EQ(cells.TextMatrix(1, M::kStatusCol), QString::number(-(512 | 8192 | 16384)))
        << "the time bit joins without changing the sign";
    EXPECT_FALSE(state.IsTimeConfirmed(1));
    EXPECT_FALSE(state.AllTimesConfirmed());
    // Even writing back the same flags resets the sign, so a caller who wants to keep the second
    // form must set the sign again afterwards.
    state.SetFlags(1, state.Flags(1));
    EXPECT_TRUE(state.IsProbeFirstForm(1)) << "writing the flags brings the probe back to its first form";
    EXPECT_TRUE(state.HasPendingProbes(1));
}

TEST_F(FoodItemsModelTest, StrayProbeBitsAreDroppedAndTheTimeKept)
{
    Rows({"||toast||||"});
    // One bit belongs to no probe and the other is the time's. The first is dropped and the second
    // stays, and 0 says that no probe is left to ask.
    state.SetFlags(1, 16384 | 131072);
    EXPECT_EQ(state.DropStrayProbeBits(1), 0);
    EXPECT_EQ(state.Flags(1), 16384);
    state.SetFlags(1, 16384 | 2 | 512);
    // The result is the next probe's bit, not what was dropped. Both probes remain in the flags,
    // and 512 is chosen over 2, so the order of asking does not follow the size of the bits.
    EXPECT_EQ(state.DropStrayProbeBits(1), 512) << "brand comes first";
    EXPECT_EQ(state.Flags(1), 16384 | 2 | 512);
}

TEST_F(FoodItemsModelTest, AnIngredientOrAdditionBelongsToTheFoodAboveIt)
{
    Rows({"|Lunch|||||", "||sandwich||||", "||- bread||||", "||+ butter||||", "|Dinner|||||", "||- flour||||"});
    // A food is its own parent, and the bread and the butter both lead up to row 2. The flour in
    // row 6 meets the Dinner heading first, so it has no parent, though there is a food further
    // up. A heading has none either.
    const struct {
        int32_t row;
        int32_t parent;
    } cases[] = {{2, 2}, {3, 2}, {4, 2}, {6, -1}, {1, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(state.ParentFoodRow(c.row), c.parent) << c.row;
    // Only the foods of the meal are listed, without the bread and butter that belong to the
    // sandwich.
    EXPECT_EQ(state.MealFoodCodes(1), QStringList{QStringLiteral("sandwich")});
}

TEST_F(FoodItemsModelTest, MealTimesAndTheirOrder)
{
    // Each time is tidied with the help of the time above it, and the hour is then read from the
    // tidied text.
    const struct {
        const char* typed;
        const char* above;
        const char* stored;
        float hour;
    } cases[] = {
        // The minutes count as a fraction of their own: the value only orders the meals.
        {"7:30", "", "7:30 am", 7.3f},     {"13", "", "1 pm", 13.0f},        {"12", "7:30 am", "12 pm", 12.0f},
        {"3", "7:30 am", "3 am", 3.0f},    {"3", "1 PM", "3 pm", 15.0f},     {"9p", "", "9 pm", 21.0f},
        {"Lunch", "", "Lunch", 12.0f},     {"7 am, 9 am", "", "7am,9am", 7.0f},
    };
    // A bare "3" takes am or pm from the time above: 3 am after "7:30 am", 15 after "1 PM". A "12"
    // becomes noon even after a morning time, and "13" becomes "1 pm". A named meal keeps its text
    // and has an hour for sorting, 12 for Lunch. Of several times in one cell, the first gives the
    // hour.
    for (const auto& c : cases) {
        const QString stored = InterviewRows::NormaliseMealTime(QString::fromUtf8(c.typed), QString::fromUtf8(c.above));
        EXPECT_EQ(stored, QString::fromUtf8(c.stored)) << c.typed;
        EXPECT_FLOAT_EQ(InterviewRows::MealTimeValue(stored), c.hour) << c.typed;
    }
    // The values are 7.3, 12 and 18, which rise. With the last two swapped they are 7.3, 18 and
    // 12, which do not.
    Rows({"|7:30 am|||||", "|Lunch|||||", "|6 pm|||||"});
    EXPECT_TRUE(state.MealsInTimeOrder());
    Rows({"|7:30 am|||||", "|6 pm|||||", "|Lunch|||||"});
    EXPECT_FALSE(state.MealsInTimeOrder());
}

TEST_F(FoodItemsModelTest, TheBetweenMealQuestionNamesTheMealsAround)
{
    // The meals start at rows 1 and 4, with two foods in the first and one in the second.
    Rows({"|7:30 am|||||", "||toast||||", "||tea||||", "|Lunch|||||", "||soup||||"});
    // The flag goes on the meals' heading rows, the same rows the prompts are asked for.
    for (int32_t row : {1, 4})
        state.SetFlags(row, InterviewRows::kStatusBeforeMeal);
    // No meal comes before the first one, so its question starts at midnight. The second starts
    // from the time of the meal above. The foods are named by their quick codes, and a clock time
    // takes "at" just as a meal's name does.
    EXPECT_EQ(state.BetweenMealPrompt(1),
              QStringLiteral("Did you have anything to eat or drink between midnight and the toast and tea at 7:30 am?"));
    EXPECT_EQ(state.BetweenMealPrompt(4),
              QStringLiteral("Did you have anything to eat or drink between 7:30 am and the soup at Lunch?"));
    EXPECT_TRUE(state.MealNeedsBetweenMealPrompt(1)) << "two foods";
    EXPECT_TRUE(state.MealNeedsBetweenMealPrompt(4)) << "the last meal";
}

}  // namespace

// ---- Multiply By and Divide By -------------------------------------------------------------------

TEST_F(FoodItemsModelTest, TheKindsOfQuantityBesidesARowAreReadTrimmed)
{
    struct Case {
        const char* first;
        const char* second;
        int32_t exceptRow;
        bool percent;
        bool other;
    };
    // The row left out adds nothing to either answer: of "40%" and "10 g", leaving out row 2 gives
    // percentages only, leaving out row 1 other amounts only. With -1 every row counts. A cell of
    // blanks is neither kind, so both answers can be false.
    const Case cases[] = {
        {"40%", "60%", -1, true, false},
        {"40%", "10 g", -1, true, true},
        {"40%", "10 g", 2, true, false},
        {"40%", "10 g", 1, false, true},
        {" 40% ", "", -1, true, false},
        {"  ", "", -1, false, false},
        {"2 cups", "", 1, false, false},
    };
    for (const Case& c : cases) {
        // The joined texts are temporaries that live until this call ends, so they are built
        // inside it and not kept as pointers beforehand.
        Rows({(std::string("|||flour|") + c.first).c_str(), (std::string("|||water|") + c.second).c_str()});
        const FoodItemsModel::QuantityKinds kinds = items.QuantityKindsBesides(c.exceptRow);
        EXPECT_EQ(kinds.percent, c.percent) << c.first << " / " << c.second << " besides row " << c.exceptRow;
        EXPECT_EQ(kinds.other, c.other) << c.first << " / " << c.second << " besides row " << c.exceptRow;
    }
}

TEST_F(FoodItemsModelTest, MultiplyingScalesEachPlainAmountAndKeepsItsUnit)
{
    struct Case {
        const char* why;
        const char* quantity;
        float multiplier;
        const char* scaled;  // "" stays as typed
    };
    // Only the number at the start is scaled, and everything after it is kept as typed, even the
    // "2-1/2" of a size. Results are cut to five significant digits, not five decimals: 50 / 3
    // gives 16.667 and 0.01 / 3 gives 0.0033333. That also hides the small error of a float third.
    // A division is passed as its reciprocal.
    const Case cases[] = {
        {"100 x 2 is 200, no blank as typed", "100g", 2.0f, "200g"},
        {"2 x 2 is 4: no zero decimals, the blank as typed", "2 large", 2.0f, "4 large"},
        {"2.5 x 2 is 5, read as typed ones", "2.5 cup", 2.0f, "5 cup"},
        {"1 x 2.5 is 2.5: one decimal shown", "1 medium (2-1/2\" dia)", 2.5f, "2.5 medium (2-1/2\" dia)"},
        {"1 / 3 to five significant digits", "1 cup", 1.0f / 3.0f, "0.33333 cup"},
        {"25 / 2 is 12.5, its half kept", "25g", 0.5f, "12.5g"},
        {"50 / 3 to five digits, not a whole 17", "50 g", 1.0f / 3.0f, "16.667 g"},
        {"1 / 4 is 0.25", "1 cup", 0.25f, "0.25 cup"},
        {"a small amount keeps its digits: 0.01 / 3", "0.01 cup", 1.0f / 3.0f, "0.0033333 cup"},
        {"a large amount: 12345 x 3", "12345 g", 3.0f, "37035 g"},
        {"a percentage: 40 x 3 is 120", "40%", 3.0f, "120%"},
        {"a percentage's decimals: 1.5 x 3 is 4.5", "1.5 %", 3.0f, "4.5 %"},
        {"a fraction is no plain number", "1/2 cup", 2.0f, ""},
        {"a formula is no plain number", "=2*3", 2.0f, ""},
        {"no amount", "cup", 2.0f, ""},
        {"an empty cell", "", 2.0f, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(M::ScaledQuantity(QString::fromUtf8(c.quantity), c.multiplier), QString::fromUtf8(c.scaled)) << c.why;
}

TEST_F(FoodItemsModelTest, MultiplyingTheRowsChangesOnlyTheScaledQuantitiesBetweenThem)
{
    Rows({"||flour|Flour|100g", "||milk|Milk|1/2 cup", "||salt|Salt|5g", "||egg|Egg|2 large"});
    // The result lists the rows that were changed. Row 2 is in the range, but its fraction cannot
    // be scaled, so it is left out of the list; row 4 is outside the range.
    EXPECT_EQ(items.ScaleQuantities(1, 3, 3.0f), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(cells.TextMatrix(1, M::kQuantityCol), QStringLiteral("300g"));
    EXPECT_EQ(cells.TextMatrix(2, M::kQuantityCol), QStringLiteral("1/2 cup")) << "a fraction stays as typed";
    EXPECT_EQ(cells.TextMatrix(3, M::kQuantityCol), QStringLiteral("15g"));
    EXPECT_EQ(cells.TextMatrix(4, M::kQuantityCol), QStringLiteral("2 large")) << "below the rows";
    EXPECT_EQ(items.Food(1), QStringLiteral("Flour")) << "the rest of the row stays";
}
