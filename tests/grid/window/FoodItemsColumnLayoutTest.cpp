// The stored column set with no window: widths and names values read into
// columns and written back, and the limits of fitting columns to contents.

#include "grid/window/FoodItemsColumnLayout.h"

#include "core/VariantArray.h"
#include "grid/rows/FoodItemsModel.h"
#include "platform/GridModel.h"

#include <gtest/gtest.h>

namespace {

using M = FoodItemsModel;
using Layout = FoodItemsColumnLayout;

// A widths value as a document stores it: the spare element, then column 0 on.
QVariant StoredWidths(const QVariantList& fromColumnZero)
{
    // The spare sits at index 0, so the width of column n is element n + 1: the food, column 12,
    // is read from element 13.
    QVariantList items{0};
    items.append(fromColumnZero);
    return QVariant::fromValue(VariantArray(VariantKind::Long, 0, items));
}

// A value that holds no VariantArray gives a default-constructed one here rather than an error, so
// the tests assert the number of elements before they index into the list.
QVariantList Elements(const QVariant& value) { return value.value<VariantArray>().items; }

// StoredColumns takes the size of a stored number as the width and its sign as the hidden flag,
// and then the kind of column and the interview flag can overrule both. The quantity's one stored
// value, -900, is therefore shown at 900 outside an interview and hidden at 900 during one.
TEST(FoodItemsColumnLayout, StoredWidthsGiveEachColumnItsWidthAndHiddenFlag)
{
    // Columns 0..16: the description at 1200, the food 2500, the quantity hidden at 900, a day column of 0.
    QVariantList widths(M::kNoteCol + 1, 0);
    widths[M::kDescriptionCol] = 1200;
    widths[M::kFoodCol] = 2500;
    widths[M::kQuantityCol] = -900;
    widths[M::kMealCol] = 700;
    widths[M::kFreqCol] = -14400;
    // The interview flag belongs to the case because it changes the reading of the same stored
    // value; the quantity is listed once with each setting.
    const struct {
        const char* what;
        int32_t col;
        bool interview;
        int32_t width;
        bool hidden;
    } cases[] = {
        {"a shown column keeps its width", M::kDescriptionCol, false, 1200, false},
        {"a negative width is a hidden column's", M::kFreqCol, false, 14400, true},
        {"a width of 0 is an old hidden column's", M::kDayCol, false, 1440, true},
        {"a shown meal", M::kMealCol, false, 700, false},
        {"the quantity is shown outside an interview", M::kQuantityCol, false, 900, false},
        {"an interview keeps the quantity hidden", M::kQuantityCol, true, 900, true},
        {"an information column is always hidden", M::kWeightCol, false, 0, true},
        {"the serial is always hidden", M::kStatusCol, false, 0, true},
    };
    for (const auto& c : cases) {
        const std::vector<Layout::Column> columns = Layout::StoredColumns(StoredWidths(widths), c.interview);
        // Seventeen widths go in, but the columns read end with the frequency, so the note's width
        // is not among them. The assertion is fatal because the next lines index the vector
        // without a bounds check.
        ASSERT_EQ(columns.size(), static_cast<size_t>(M::kFreqCol) + 1) << c.what;
        EXPECT_EQ(columns[c.col].width, c.width) << c.what;
        EXPECT_EQ(columns[c.col].hidden, c.hidden) << c.what;
    }
}

// ApplyStoredWidths works on a grid rather than on a list, so this test covers what it does beyond
// StoredColumns: the row header is set to a fixed width, the nutrient takes a width passed in, and
// the note is left alone.
TEST(FoodItemsColumnLayout, StoredWidthsSetOnTheGridKeepTheRowHeaderAndHideTheNutrient)
{
    QVariantList widths(M::kNoteCol + 1, 0);
    widths[M::kDescriptionCol] = 1200;
    widths[M::kFoodCol] = 2500;
    widths[M::kQuantityCol] = -900;
    GridModel cells;
    cells.SetCols(M::kColumnCount);
    // The row header starts hidden with no width, so finding it shown at 200 proves that the call
    // set both.
    cells.SetColHidden(0, true);
    cells.SetColWidth(0, 0);
    // The note starts hidden at a width found nowhere else in the test. The stored widths hold a 0
    // for it, so a call that applied that element would change 3333.
    cells.SetColHidden(M::kNoteCol, true);
    cells.SetColWidth(M::kNoteCol, 3333);
    // The interview flag is true, which keeps the quantity stored as -900 hidden. The last
    // argument, 700, is the nutrient's width, which the stored widths do not carry.
    Layout::ApplyStoredWidths(cells, StoredWidths(widths), true, 700);
    const struct {
        const char* what;
        int32_t col;
        int32_t width;
        bool hidden;
    } cases[] = {
        {"the row header at its own width", 0, 200, false},
        {"a shown column at its stored width", M::kDescriptionCol, 1200, false},
        {"a column stored of no width is hidden", M::kDayCol, 1440, true},
        {"an interview keeps a hidden quantity hidden", M::kQuantityCol, 900, true},
        {"the nutrient column at the width given, hidden", M::kNutrientCol, 700, true},
        {"the Note column is not the stored widths' to set", M::kNoteCol, 3333, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cells.ColWidth(c.col), c.width) << c.what;
        EXPECT_EQ(cells.ColHidden(c.col), c.hidden) << c.what;
    }
}

// An empty value and an array too short for the columns must end in the same defaults, with or
// without an interview, so a reader of the result can index the food or the quantity even when
// nothing was stored.
TEST(FoodItemsColumnLayout, AValueWrittenShortOrNotAtAllGivesTheDefaults)
{
    // The second value holds four elements, the spare and three zeros. Its zeros are not read as
    // hidden columns of no width: the whole value is passed over for the defaults.
    for (const QVariant& value : {QVariant(), StoredWidths({0, 0, 0})}) {
        for (bool interview : {false, true}) {
            const std::vector<Layout::Column> columns = Layout::StoredColumns(value, interview);
            EXPECT_EQ(columns[M::kFoodCol].width, 3000);
            EXPECT_EQ(columns[M::kQuantityCol].width, 3000);
            EXPECT_FALSE(columns[M::kFoodCol].hidden);
            // The description is hidden by default yet has a width, so it has one to use when it
            // is shown.
            EXPECT_EQ(columns[M::kDescriptionCol].width, 14400);
            EXPECT_TRUE(columns[M::kDescriptionCol].hidden);
            EXPECT_TRUE(columns[M::kDayCol].hidden);
        }
    }
}

// Both writers put column n at element n + 1 and stop at the note, so 18 elements are written for
// columns 0 to 16. The nutrient, column 17, is dropped although the columns and titles passed in
// include it.
TEST(FoodItemsColumnLayout, WidthsAndNamesAreWrittenLedByASpareElement)
{
    std::vector<Layout::Column> columns(M::kColumnCount, {100, false});
    columns[M::kFoodCol] = {2500, false};
    // A hidden column is written as its width negated: {700, true} becomes -700 in element 8, the
    // day being column 7.
    columns[M::kDayCol] = {700, true};
    const QVariantList widths = Elements(Layout::WidthsValue(columns));
    ASSERT_EQ(widths.size(), M::kNoteCol + 2) << "the spare, then columns 0 to the note";
    EXPECT_EQ(widths[0].toInt(), 0);
    EXPECT_EQ(widths[M::kFoodCol + 1].toInt(), 2500);
    EXPECT_EQ(widths[M::kDayCol + 1].toInt(), -700);
    // The element type is checked apart from the numbers, because toInt would also convert
    // elements of an array of another type.
    EXPECT_EQ(Layout::WidthsValue(columns).value<VariantArray>().elementType, VariantKind::Long);

    QStringList titles;
    // Each title carries its own column number, so a name written one place off is noticed:
    // element 17 must hold T16, and T17 of the nutrient must not appear.
    for (int32_t col = 0; col < M::kColumnCount; ++col)
        titles.append(QStringLiteral("T%1").arg(col));
    const QVariantList names = Elements(Layout::NamesValue(titles));
    ASSERT_EQ(names.size(), M::kNoteCol + 2);
    EXPECT_EQ(names[0].toString(), QString());
    EXPECT_EQ(names[M::kNoteCol + 1].toString(), QStringLiteral("T16"));

    // This overload of NamesValue takes its titles from row 0 of a grid. Row 1 has a different
    // text in the food column, which shows up if the wrong row is read.
    GridModel cells;
    cells.SetCols(M::kColumnCount);
    cells.SetRows(2);
    cells.SetTextMatrix(0, M::kFoodCol, QStringLiteral("Ingredient"));
    cells.SetTextMatrix(0, M::kNutrientCol, QStringLiteral("Energy"));
    cells.SetTextMatrix(1, M::kFoodCol, QStringLiteral("Apple"));
    const QVariantList headed = Elements(Layout::NamesValue(cells));
    ASSERT_EQ(headed.size(), M::kNoteCol + 2) << "the nutrient column's title is not stored";
    EXPECT_EQ(headed[M::kFoodCol + 1].toString(), QStringLiteral("Ingredient")) << "the header row, not a food";
    // A column without a caption still takes its element, as an empty string; leaving it out would
    // shift the names of the columns after it.
    EXPECT_EQ(headed[M::kDayCol + 1].toString(), QString());
}

// Writing turns the hidden flag into a sign and reading turns it back, so {800, true} travels as
// -800 and returns as 800, hidden.
TEST(FoodItemsColumnLayout, WrittenWidthsReadBackAsTheyWere)
{
    std::vector<Layout::Column> columns(M::kNoteCol + 1, {0, true});
    columns[M::kDescriptionCol] = {1800, false};
    columns[M::kFoodCol] = {2600, false};
    columns[M::kQuantityCol] = {1500, false};
    columns[M::kMealCol] = {800, true};
    const std::vector<Layout::Column> read = Layout::StoredColumns(Layout::WidthsValue(columns), false);
    // Only columns with a width are compared. Zero has no sign to carry, and a day column stored
    // as 0 reads back at 1440, so {0, true} does not survive the trip.
    for (int32_t col : {M::kDescriptionCol, M::kFoodCol, M::kQuantityCol, M::kMealCol}) {
        EXPECT_EQ(read[col].width, columns[col].width) << col;
        EXPECT_EQ(read[col].hidden, columns[col].hidden) << col;
    }
}

// StoredNames returns pairs of column and name in column order, skipping the empty names, so a
// caller changes only the captions that were given. Anything that is not an array yields no pairs.
TEST(FoodItemsColumnLayout, StoredNamesGiveTheNamedColumnsOnly)
{
    QVariantList names{QString()};
    for (int32_t col = 0; col <= M::kNoteCol; ++col)
        names.append(QString());
    names[M::kFoodCol + 1] = QStringLiteral("Ingredient");
    names[M::kNoteCol + 1] = QStringLiteral("Remarks");
    // Element 1 belongs to column 0. It is filled here to show that a stored name for the row
    // header is ignored and not just absent.
    names[1] = QStringLiteral("row header, not the user's to name");
    const auto named = Layout::StoredNames(QVariant::fromValue(VariantArray(VariantKind::Text, 0, names)));
    // Three elements hold text but two pairs are expected; the fatal check also guards the
    // indexing below it.
    ASSERT_EQ(named.size(), 2u);
    EXPECT_EQ(named[0], std::make_pair(M::kFoodCol, QStringLiteral("Ingredient")));
    EXPECT_EQ(named[1], std::make_pair(M::kNoteCol, QStringLiteral("Remarks")));
    EXPECT_TRUE(Layout::StoredNames(QVariant()).empty());
    EXPECT_TRUE(Layout::StoredNames(QStringLiteral("not an array")).empty());
}

// The limits are the widest a column may become when it is fitted to its contents. Notes wrap only
// if the second number exceeds the first by more than 3000: 8001 - 5000 = 3001 wraps, while 8000 -
// 5000 = 3000 does not.
TEST(FoodItemsColumnLayout, FittingToContentsHoldsTheTextColumnsAndWrapsNotesGivenRoom)
{
    EXPECT_EQ(Layout::ContentWidthLimit(M::kDescriptionCol), 2880);
    EXPECT_EQ(Layout::ContentWidthLimit(M::kFoodCol), 4320);
    EXPECT_EQ(Layout::ContentWidthLimit(M::kQuantityCol), 4320);
    EXPECT_TRUE(Layout::NotesWrap(5000, 8001));
    EXPECT_FALSE(Layout::NotesWrap(5000, 8000)) << "exactly the slack is not room enough";
}

// Apply sets widths, hidden flags, alignment, merging and resizing for a whole grid, but must
// leave the captions and the note's width as it finds them, so those are set before the call.
TEST(FoodItemsColumnLayout, TheDesignedColumnsShowAtTheirWidthsUnderTheirCaptions)
{
    GridModel cells;
    FoodItemsModel items{cells};
    items.SetRowCount(5);
    cells.SetCols(M::kColumnCount);
    for (int32_t col : {M::kDayCol, M::kFoodCol, M::kQuantityCol})
        items.SetText(0, col, QStringLiteral("Caption %1").arg(col));
    // A width unlike the designed ones shows that the note is left untouched.
    cells.SetColWidth(M::kNoteCol, 1234);
    Layout::Apply(cells);

    // The checks below ask for columns up to the nutrient, number 17, so the count has to hold
    // first.
    ASSERT_EQ(cells.Cols(), 18);
    const struct {
        const char* what;
        int32_t col, width;
        bool hidden;
    } cases[] = {
        {"the row header", 0, 200, false},
        {"the diagnostic column", 1, 0, true},
        {"the serial", M::kStatusCol, 0, true},
        {"the food key", M::kFoodIdCol, 0, true},
        {"the weight", M::kWeightCol, 0, true},
        {"the day", M::kDayCol, 500, false},
        {"the meal", M::kMealCol, 500, false},
        {"the time", M::kTimeCol, 500, false},
        {"the compound mark", M::kCompoundCol, 0, true},
        {"the description", M::kDescriptionCol, 2000, false},
        {"the food", M::kFoodCol, 2500, false},
        {"the quantity", M::kQuantityCol, 750, false},
        {"the old measure", M::kOldMeasureCol, 0, true},
        {"the frequency waits hidden at its width", M::kFreqCol, 500, true},
        {"the note keeps what it had", M::kNoteCol, 1234, false},
        {"the nutrient waits hidden at its width", M::kNutrientCol, 550, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cells.ColWidth(c.col), c.width) << c.what;
        EXPECT_EQ(cells.ColHidden(c.col), c.hidden) << c.what;
    }
    for (int32_t col = 0; col < M::kColumnCount; ++col) {
        EXPECT_EQ(cells.ColAlignment(col), 1) << col;
        // Merging is expected for the day, the meal and the time and for no other column, so both
        // settings are checked over the whole grid.
        EXPECT_EQ(cells.MergeCol(col), col == M::kDayCol || col == M::kMealCol || col == M::kTimeCol) << col;
    }
    EXPECT_EQ(cells.AllowUserResizing(), 1);
    EXPECT_TRUE(cells.ExtendLastCol());
    // The captions were built from the column numbers, so these lines also fix the day at 7, the
    // food at 12 and the quantity at 13.
    EXPECT_EQ(cells.TextMatrix(0, M::kDayCol), QStringLiteral("Caption 7"));
    EXPECT_EQ(cells.TextMatrix(0, M::kFoodCol), QStringLiteral("Caption 12"));
    EXPECT_EQ(cells.TextMatrix(0, M::kQuantityCol), QStringLiteral("Caption 13"));
}

// The number of columns decides: 16 columns are 0 to 15, without the note, and grow to 18 with the
// nutrient hidden. A grid that already has its note is left as it is, even if it has no nutrient
// column.
TEST(FoodItemsColumnLayout, AGridWithoutItsNoteColumnGetsEveryColumn)
{
    const struct {
        const char* what;
        int32_t cols;
        bool nutrientShown;
        int32_t colsAfter;
        bool nutrientHiddenAfter;
    } cases[] = {
        {"no note column", 16, false, 18, true},
        {"a note column but no nutrient column", 17, false, 17, false},
        {"a shown nutrient column stays shown", 18, true, 18, false},
    };
    for (const auto& c : cases) {
        GridModel cells;
        cells.SetCols(c.cols);
        if (c.nutrientShown)
            cells.SetColHidden(M::kNutrientCol, false);
        Layout::EnsureNutrientColumn(cells);
        EXPECT_EQ(cells.Cols(), c.colsAfter) << c.what;
        // With 17 columns the last index is 16, so there is no nutrient column to ask about.
        if (cells.Cols() > M::kNutrientCol)
            EXPECT_EQ(cells.ColHidden(M::kNutrientCol), c.nutrientHiddenAfter) << c.what;
    }
}

// NoteColumnRight adds the widths of the shown columns before the note and then the note's own,
// whether the note is shown or not.
TEST(FoodItemsColumnLayout, TheNoteColumnEndsAfterTheShownColumnsBeforeIt)
{
    GridModel cells;
    cells.SetCols(M::kColumnCount);
    for (int32_t col = 0; col < M::kColumnCount; ++col) {
        // Every column gets a different width, 100 times its number plus one, so counting a wrong
        // column changes the sum.
        cells.SetColWidth(col, 100 * (col + 1));
        cells.SetColHidden(col, true);
    }
    // Shown: 0 (100), the food (1300) and the quantity (1400); the note (1700) counts hidden or not.
    for (int32_t col : {0, M::kFoodCol, M::kQuantityCol})
        cells.SetColHidden(col, false);
    EXPECT_EQ(Layout::NoteColumnRight(cells), 100 + 1300 + 1400 + 1700);
    // Showing the note must not count it twice, and showing the nutrient must not add its 1800.
    cells.SetColHidden(M::kNoteCol, false);
    cells.SetColHidden(M::kNutrientCol, false);
    EXPECT_EQ(Layout::NoteColumnRight(cells), 4500) << "nothing after the note counts";
}

// ToggleColumn returns true when it has hidden the column and false when it has shown it. Hiding
// empties the column's cells below the caption but keeps its width; showing raises a width under
// 100 to 100.
TEST(FoodItemsColumnLayout, AToggledColumnHidesWithoutItsContentsOrShowsWideEnoughToSee)
{
    GridModel cells;
    FoodItemsModel items{cells};
    items.SetRowCount(4);
    cells.SetCols(M::kColumnCount);
    items.SetText(0, M::kMealCol, QStringLiteral("Meal"));
    for (int32_t row = 1; row < 4; ++row) {
        items.SetText(row, M::kMealCol, QStringLiteral("Lunch %1").arg(row));
        items.SetText(row, M::kFoodCol, QStringLiteral("Food %1").arg(row));
    }
    cells.SetColWidth(M::kMealCol, 900);
    cells.SetColHidden(M::kMealCol, false);

    EXPECT_TRUE(Layout::ToggleColumn(items, M::kMealCol));
    EXPECT_TRUE(cells.ColHidden(M::kMealCol));
    for (int32_t row = 1; row < 4; ++row) {
        EXPECT_EQ(items.Text(row, M::kMealCol), QString()) << row;
        EXPECT_EQ(items.Food(row), QStringLiteral("Food %1").arg(row)) << "other columns keep theirs";
    }
    EXPECT_EQ(cells.TextMatrix(0, M::kMealCol), QStringLiteral("Meal")) << "the caption stays";
    EXPECT_EQ(cells.ColWidth(M::kMealCol), 900);
    // A grid left with redraw off would stop showing changes, so the toggle has to end with it on.
    EXPECT_TRUE(cells.Redraw()) << "the redraw comes back";

    const struct {
        const char* what;
        int32_t width, shownWidth;
    } cases[] = {{"a width of its own", 900, 900}, {"just wide enough", 100, 100}, {"too narrow", 99, 100},
                 {"none", 0, 100}};
    for (const auto& c : cases) {
        // The cases share one grid and each toggle leaves the column shown, so it is hidden again
        // first; otherwise the next toggle would hide it.
        cells.SetColHidden(M::kTimeCol, true);
        cells.SetColWidth(M::kTimeCol, c.width);
        EXPECT_FALSE(Layout::ToggleColumn(items, M::kTimeCol)) << c.what;
        EXPECT_FALSE(cells.ColHidden(M::kTimeCol)) << c.what;
        EXPECT_EQ(cells.ColWidth(M::kTimeCol), c.shownWidth) << c.what;
    }
}

// The floor is the greater of the caption's width and a minimum that depends on the column:
// kMinFoodWidth for the food and the quantity, 100 for the time. A caption of 2000 beats the
// food's minimum, while one of 600 does not.
TEST(FoodItemsColumnLayout, AColumnOpensAtLeastAsWideAsItsCaptionAndTheFoodAsAFewWords)
{
    const struct {
        const char* what;
        int32_t col, caption, floor;
    } cases[] = {
        {"the food column, a short caption", M::kFoodCol, 600, Layout::kMinFoodWidth},
        {"the quantity column, a short caption", M::kQuantityCol, 900, Layout::kMinFoodWidth},
        {"the food column renamed at length", M::kFoodCol, 2000, 2000},
        {"the time column, its caption", M::kTimeCol, 450, 450},
        {"the time column, a caption of no width", M::kTimeCol, 0, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Layout::OpeningWidthFloor(c.col, c.caption), c.floor) << c.what;
}

}  // namespace
