// The food items' clipboard text with no window: rows copied as
// text, whole or by columns, and the rows and cells a pasted text holds. A
// copy pasted back gives the same rows to the byte.

#include "grid/rows/FoodItemsClipboard.h"
#include "grid/rows/FoodItemsModel.h"
#include "platform/GridModel.h"

#include "TypedQuantities.h"

#include <gtest/gtest.h>

namespace {
namespace clipboard_text {

using C = FoodItemsClipboard;
using M = FoodItemsModel;

// An empty literal gives an empty string, which compares equal to a QString that was never set.
// Rows built with blank fields can therefore be compared with rows whose fields were left alone.
QString Text(const char* text) { return QString::fromUtf8(text); }

// The remaining fields stay as FoodItemRow makes them and travel as empty cells, so such a row
// shows whether a copy keeps the places of its blanks.
FoodItemRow Food(const char* food, const char* quantity)
{
    FoodItemRow row;
    row.food = Text(food);
    row.quantity = Text(quantity);
    return row;
}

// A row with every field the clipboard carries, blanks kept.
FoodItemRow WholeRow()
{
    // The fields are set in the order of the clipboard's 14 cells. The blanks around " Lunch " and
    // " peeled " and the inch mark in the quantity are there to show that a copy neither trims a
    // cell nor puts quotes round it.
    FoodItemRow row;
    row.foodKey = Text("USDA:09003");
    row.retentionFactor = Text("12");
    row.weight = Text("182");
    row.day = Text("");
    row.meal = Text(" Lunch ");
    row.time = Text("12:30");
    row.compound = Text("TRUE");
    row.quickCode = Text("- ap");
    row.food = Text("Apples, raw, with skin");
    row.quantity = Text("1 medium (3\" dia)");
    row.oldMeasure = Text("");
    row.frequency = Text("D");
    row.note = Text(" peeled ");
    row.nutrientValue = Text("95");
    return row;
}

// The grid's column titles, one per column.
QStringList Titles()
{
    // The list starts with one empty title per column, so the assignments by index are in range
    // and the columns not named below count as columns without a title.
    QStringList titles(M::kColumnCount);
    titles[M::kDayCol] = Text("Day");
    titles[M::kMealCol] = Text("Meal");
    titles[M::kFoodCol] = Text("Food");
    titles[M::kQuantityCol] = Text("Quantity");
    titles[M::kFreqCol] = Text("Freq");
    titles[M::kNoteCol] = Text("Note");
    return titles;
}

// ---- Copying ------------------------------------------------------------------------------------------------

TEST(FoodItemsClipboardTest, WholeRowsTravelUnderTheHeaderLineFromTheFoodKey)
{
    const std::vector<FoodItemRow> rows = {WholeRow(), Food("Milk", "1 cup")};
    const QString text = C::WholeRowsText(rows);
    // A carriage return stands before each row and none after the last. Every row has 13 tabs
    // whatever it holds: Milk comes after 8 of them as the ninth cell, its quantity is the tenth,
    // and 4 more tabs keep the places of the four empty cells at the end.
    EXPECT_EQ(text, C::RowsHeader() +
                        Text("\rUSDA:09003\t12\t182\t\t Lunch \t12:30\tTRUE\t- ap\tApples, raw, with skin\t"
                             "1 medium (3\" dia)\t\tD\t peeled \t95"
                             "\r\t\t\t\t\t\t\t\tMilk\t1 cup\t\t\t\t"));
    // The header line is not counted as a row.
    EXPECT_EQ(C::CountRows(text), 2);
    // The interview's flags and the old data source stay behind.
    FoodItemRow flagged = WholeRow();
    // These two fields have no cell in the text, so a row that has them must copy to the same text
    // as one without.
    flagged.interviewStatus = Text("-12");
    flagged.dataSource = Text("7");
    EXPECT_EQ(C::WholeRowsText({flagged}), C::WholeRowsText({WholeRow()}));
}

TEST(FoodItemsClipboardTest, ColumnsTravelUnderTheirTitlesAndOneColumnBare)
{
    const std::vector<FoodItemRow> rows = {Food("Apple", "100 g"), Food("Pear", "")};
    struct Case {
        const char* why;
        int32_t first;
        int32_t last;
        const char* text;
    };
    // The title line ends with CR LF, while the rows are parted by CR alone and the last has no
    // line end. Each column of the range keeps its tab even without a title or text: Quantity to
    // Freq spans three columns, so the row of 100 g is "100 g", two tabs and nothing more. A
    // single column goes without its title, ready to paste as plain text.
    const Case cases[] = {
        {"food and quantity under their titles, CR LF after them", M::kFoodCol, M::kQuantityCol,
         "Food\tQuantity\r\nApple\t100 g\rPear\t"},
        {"one column bare", M::kFoodCol, M::kFoodCol, "Apple\rPear"},
        {"the first columns hold no row text", 0, 2, "\t\t\r\n\t\t\r\t\t"},
        {"a hidden column between copies empty", M::kQuantityCol, M::kFreqCol,
         "Quantity\t\tFreq\r\n100 g\t\t\r\t\t"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(C::ColumnsText(rows, c.first, c.last, Titles()), Text(c.text)) << c.why;
    // The column between Quantity and Freq has no title but still takes its place, hence the two
    // tabs in a row.
    EXPECT_EQ(C::ColumnTitles(Titles(), M::kFoodCol, M::kNoteCol), Text("Food\tQuantity\t\tFreq\tNote"));
}

TEST(FoodItemsClipboardTest, TheTitlesOfAGridAreItsHeaderRowAndHeadACopyOfItsColumns)
{
    GridModel cells;
    cells.SetCols(M::kColumnCount);
    cells.SetRows(3);
    cells.SetTextMatrix(0, M::kFoodCol, Text("Ingredient"));
    cells.SetTextMatrix(0, M::kQuantityCol, Text("Amount"));
    // Text in the same column one row down, to show that the titles are read from row 0 alone.
    cells.SetTextMatrix(1, M::kFoodCol, Text("Apples, raw"));
    const QStringList titles = C::TitlesOf(cells);
    // This has to stop the test when it fails, because the lines below index into the list.
    ASSERT_EQ(titles.size(), M::kColumnCount) << "one title for every column";
    EXPECT_EQ(titles[M::kFoodCol], Text("Ingredient"));
    EXPECT_EQ(titles[M::kDayCol], QString()) << "a column without a title";
    EXPECT_EQ(C::ColumnTitles(titles, M::kFoodCol, M::kQuantityCol), Text("Ingredient\tAmount"))
        << "a row's text is no title";
}

// ---- Pasting -----------------------------------------------------------------------------------------------

TEST(FoodItemsClipboardTest, ACopyOfWholeRowsPastesBackAsTheSameRows)
{
    // The last row is wholly empty. It comes back as a row because its line still holds the tabs
    // between its cells.
    const std::vector<FoodItemRow> rows = {WholeRow(), Food("Milk", "1 cup"), FoodItemRow()};
    EXPECT_EQ(C::PastedRows(C::WholeRowsText(rows)), rows);
    // Through the clipboard as another program hands it back, with CR LF line ends.
    QString handedBack = C::WholeRowsText(rows);
    // Each CR becomes CR LF and one more line end is added after the last row, which must not turn
    // into a fourth row. PastedText brings the line ends back to the form PastedRows reads, so it
    // has to run first.
    handedBack.replace(QLatin1Char('\r'), Text("\r\n"));
    const QString pasted = C::PastedText(handedBack + Text("\r\n"), Titles());
    EXPECT_EQ(C::PastedRows(pasted), rows) << "an empty row keeps its cells' tabs, so it pastes too";
}

TEST(FoodItemsClipboardTest, PastedRowsTakeTheirCellsInOrderAndDropWhatIsPastTheLast)
{
    // Cells are counted from the left: 42 is the first, and 8 tabs later Apple begins the ninth,
    // the food. The line feed inside that cell becomes a blank, whereas the CR before Pear ends
    // the row. "past" stands beyond the fourteenth cell and is dropped.
    const std::vector<FoodItemRow> rows =
        C::PastedRows(Text("42\t\t\t\t\t\t\t\tApple\nraw\t100 g\t\t\t\t\t\tpast\rPear"));
    ASSERT_EQ(rows.size(), 2U);
    FoodItemRow apple;
    apple.foodKey = Text("42");
    apple.food = Text("Apple raw");
    apple.quantity = Text("100 g");
    EXPECT_EQ(rows[0], apple) << "a line break in a cell is made safe; the cell past the last column goes";
    FoodItemRow pear;
    pear.foodKey = Text("Pear");
    EXPECT_EQ(rows[1], pear) << "a short line fills the first columns only";
    // A header line with nothing under it is no row, not one empty row.
    EXPECT_TRUE(C::PastedRows(C::RowsHeader()).empty());
}

TEST(FoodItemsClipboardTest, TheGridsOwnColumnTitlesAreLeftOutOfAPaste)
{
    struct Case {
        const char* why;
        const char* clipboard;
        const char* pasted;
    };
    // The first line is dropped when its cells match a run of neighbouring columns' titles, an
    // empty cell matching a column without a title. Otherwise it is kept as data, so a food that
    // happens to be called Quantity is not lost by that alone. Either way CR LF comes out as CR.
    const Case cases[] = {
        {"a run of the grid's titles", "Food\tQuantity\r\nApple\t1", "Apple\t1"},
        {"with a hidden column among them", "Quantity\t\tFreq\r\n1\t\tD", "1\t\tD"},
        {"titles out of their order are a row", "Quantity\tFood\r\n1\tApple", "Quantity\tFood\r1\tApple"},
        {"a title of no column is a row", "Food\tAmount\r\nApple\t1", "Food\tAmount\rApple\t1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(C::PastedText(Text(c.clipboard), Titles()), Text(c.pasted)) << c.why;
    EXPECT_TRUE(C::AreColumnTitles(Titles(), Text("Day\tMeal")));
    // Both words are titles of the grid, but Note stands after Food there, so the order alone
    // makes this a row.
    EXPECT_FALSE(C::AreColumnTitles(Titles(), Text("Note\tFood")));
}

TEST(FoodItemsClipboardTest, ALineOfCellsGivesItsFirstAndSecondCells)
{
    // The first cell keeps its outer blanks, the line feed in the second becomes a blank, and the
    // third cell is dropped.
    const std::optional<C::Line> two = C::PastedLine(Text(" Apple \t1\ncup\tlost"));
    ASSERT_TRUE(two);
    EXPECT_EQ(two->first, Text(" Apple "));
    EXPECT_EQ(two->second, std::optional<QString>(Text("1 cup")));
    const std::optional<C::Line> one = C::PastedLine(Text("Apple"));
    ASSERT_TRUE(one);
    // Without a tab there is no second cell at all. The caller can tell this from a second cell
    // that is there but empty.
    EXPECT_FALSE(one->second);
    const std::optional<C::Line> emptyFirst = C::PastedLine(Text("\t20g"));
    ASSERT_TRUE(emptyFirst);
    // An empty first cell is no reason to reject the line as long as something stands in the
    // second.
    EXPECT_TRUE(emptyFirst->first.isEmpty());
    // A line of blanks and a null string both give no line, so callers must check the result
    // before reading its cells.
    EXPECT_FALSE(C::PastedLine(Text("   ")));
    EXPECT_FALSE(C::PastedLine(QString()));
    // Lines of cells for a range: an empty line is one empty cell.
    EXPECT_EQ(C::PastedCells(Text("a\tb\nc\r\rd")),
              (std::vector<QStringList>{{Text("a"), Text("b c")}, {QString()}, {Text("d")}}));
}

TEST(FoodItemsClipboardTest, AQuantityPastedBesideAFoodIsStoredAsTheSameTypedOne)
{
    using TypedQuantities::Diet;
    using TypedQuantities::Recipe;
    // This egg has a default measure, which a bare number takes instead of grams. It is given as
    // "Large" and stored as "2 large", so the measure is written in small letters here.
    QuantityEntry::Context withDefault = Diet(TypedQuantities::kEgg);
    withDefault.defaultMeasure = Text("Large");
    const QuantityEntry::Context honey = Diet({Text("cup"), Text("tbsp"), Text("tsp")});
    struct Case {
        const char* why;
        QuantityEntry::Context context;
        const char* pasted;
        const char* stored;
    };
    // A number alone is completed from the context: grams or a percent sign follow it directly, a
    // measure follows after a blank. A unit is rewritten only where it names one measure in
    // another spelling, as teaspoons does tsp. In the other cases the pasted text is kept,
    // capitals included, because a paste does not stop to ask for a choice.
    const Case cases[] = {
        {"a bare number takes grams", Diet(TypedQuantities::kAlmonds), "50", "50g"},
        {"or the food's default measure", withDefault, "2", "2 large"},
        {"or a share in a recipe of percentages", Recipe(TypedQuantities::kAlmonds, false, true), "50", "50%"},
        {"a measure otherwise spelt takes the food's", honey, "2 teaspoons", "2 tsp"},
        {"a unit that is the measure stays as pasted", Diet(TypedQuantities::kEgg), "2 LARGE", "2 LARGE"},
        {"a unit beginning several measures stays", Diet(TypedQuantities::kTomatoes), "1 cup", "1 cup"},
        {"a unit naming nothing stays", Diet(TypedQuantities::kAlmonds), "2 zz", "2 zz"},
        {"nothing stays nothing", Diet(TypedQuantities::kAlmonds), "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(C::PastedQuantity(c.context, Text(c.pasted)), Text(c.stored)) << c.why;
}

TEST(FoodItemsClipboardTest, EachColumnReadsAndWritesItsOwnField)
{
    FoodItemRow row;
    // Each column is written with its own number, and the loop runs two columns past the end.
    // Columns before kStatusCol and those past the last must take the write without effect and
    // read back empty.
    for (int32_t col = 0; col < M::kColumnCount + 2; ++col)
        C::SetCellText(row, col, QString::number(col));
    for (int32_t col = 0; col < M::kColumnCount + 2; ++col) {
        const bool held = col >= M::kStatusCol && col < M::kColumnCount;
        EXPECT_EQ(C::CellText(row, col), held ? QString::number(col) : QString()) << col;
    }
    // Writing and reading back would also succeed if two columns had swapped their fields in both
    // directions. These two checks tie columns 12 and 16 to the named fields.
    EXPECT_EQ(row.food, Text("12"));
    EXPECT_EQ(row.note, Text("16"));
}

TEST(FoodItemsClipboardTest, ALinePastedIntoTheEditorTakesThePlaceOfItsSelection)
{
    // The cursor ends right behind the pasted text, at start plus its length: "cheese " has 7
    // characters, so 4 + 7 = 11, and " with milk" has 10, so 3 + 10 = 13. The selected length is
    // cut out first and does not count: egg over ham leaves the cursor at 0 + 3 = 3.
    const struct {
        const char* what;
        const char* current;
        int32_t start, length;
        const char* pasted;
        const char* text;
        int32_t cursor;
    } cases[] = {
        {"at the cursor", "ham roll", 4, 0, "cheese ", "ham cheese roll", 11},
        {"over the selection", "ham roll", 0, 3, "egg", "egg roll", 3},
        {"at the end", "tea", 3, 0, " with milk", "tea with milk", 13},
        {"a tab becomes a blank", "", 0, 0, "2\tslices", "2 slices", 8},
    };
    for (const auto& c : cases) {
        const C::EditedText edited =
            C::PastedIntoEditor(QString::fromLatin1(c.current), c.start, c.length, QString::fromLatin1(c.pasted));
        EXPECT_EQ(edited.text, QString::fromLatin1(c.text)) << c.what;
        EXPECT_EQ(edited.cursor, c.cursor) << c.what;
    }
}

}  // namespace clipboard_text
}  // namespace
