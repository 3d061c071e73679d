// Pasting into the food items with no window: the clipboard text formats,
// whole rows under the header line and lines of cells from a column written
// onto the rows' model. A GridModel of the test's own holds the cells.

#include "grid/rows/FoodItemsClipboard.h"
#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/FoodItemsPaste.h"
#include "platform/GridModel.h"

#include <gtest/gtest.h>

namespace {

using M = FoodItemsModel;
using P = FoodItemsPaste;

// Tabs and CRs in a literal come through as they are. Text("") compares equal to a null QString,
// so an expected "" matches a cell that was never filled.
QString Text(const char* text) { return QString::fromUtf8(text); }

// Holds a small grid and the paste object alone. There are no window callbacks here: a test that
// needs hooks or a food lookup builds them and passes them with the call.
class FoodItemsPasteTest : public ::testing::Test {
protected:
    FoodItemsPasteTest()
    {
        cells.SetCols(M::kColumnCount);
        items.SetRowCount(8);
        items.MatchCompositionsToRows();
    }
    // Rows of "food|quantity" from row 1.
    void Foods(std::initializer_list<const char*> rows)
    {
        int32_t row = 1;
        for (const char* text : rows) {
            // value() returns an empty string for a missing part, so "x" without a bar also
            // empties the row's quantity. Rows beyond the list keep what they held.
            const QStringList parts = Text(text).split(QLatin1Char('|'));
            items.SetText(row, M::kFoodCol, parts.value(0));
            // The row moves on in this second call, after both cells have used the same number.
            items.SetText(row++, M::kQuantityCol, parts.value(1));
        }
    }
    // Each used row's "food|quantity".
    QStringList FoodRows() const
    {
        QStringList rows;
        // Row 0 is the header, and the used row count is one past the last used row: four filled
        // rows give 5.
        for (int32_t row = 1; row < items.UsedRowCount(); ++row)
            rows << items.Text(row, M::kFoodCol) + QLatin1Char('|') + items.Text(row, M::kQuantityCol);
        return rows;
    }

    GridModel cells;
    // Refers to cells, as paste refers to items, so the three have to stay declared in this order.
    FoodItemsModel items{cells};
    FoodItemsPaste paste{items};
};

// ---- The text formats ----------------------------------------------------------------------------------

TEST_F(FoodItemsPasteTest, TheRowsOfAClipboardTextLeaveOutTheHeaderAndALastEmptyLine)
{
    struct Case {
        const char* why;
        QString text;
        int32_t rows;
        bool hasHeader;
    };
    const QString header = FoodItemsClipboard::RowsHeader();
    const Case cases[] = {
        {"the header alone is no row", header, 0, true},
        {"nor the header's line end", header + Text("\r"), 0, true},
        {"three lines", Text("a\rb\rc"), 3, false},
        {"a last line end makes no row", Text("a\rb\rc\r"), 3, false},
        {"the header in upper case is the header", header.toUpper() + Text("\ra"), 1, true},
        {"part of the header is a row", header.left(20), 1, false},
        {"no text", QString(), 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FoodItemsClipboard::CountRows(c.text), c.rows) << c.why;
        EXPECT_EQ(FoodItemsClipboard::HasRowsHeader(c.text), c.hasHeader) << c.why;
    }
    // The header's own line end goes with it, so no empty first row is left behind. A text without
    // the header comes back unchanged.
    EXPECT_EQ(FoodItemsClipboard::WithoutRowsHeader(header + Text("\rApple\t1")), Text("Apple\t1"));
    EXPECT_EQ(FoodItemsClipboard::WithoutRowsHeader(Text("Apple\t1")), Text("Apple\t1"));
}

TEST_F(FoodItemsPasteTest, AClipboardTextPastesWithItsLinesEndedByCR)
{
    struct Case {
        const char* why;
        const char* clipboard;
        const char* pasted;
    };
    // Empty lines are dropped at the end but kept between lines: "Apple\nPear\n\n" gives two
    // lines, while "Apple\r\rPear" keeps its gap so that Pear still lands two rows below Apple.
    const Case cases[] = {
        {"CR LF ends a line", "Apple\t1\r\nPear\t2\r\n", "Apple\t1\rPear\t2"},
        {"so does LF", "Apple\nPear\n\n", "Apple\rPear"},
        {"and CR", "Apple\rPear\r", "Apple\rPear"},
        {"the cells keep their blanks", " Apple \t 1 ", " Apple \t 1 "},
        {"leading tabs and empty lines keep the cells in place", "\t\tApple\r\rPear", "\t\tApple\r\rPear"},
        {"the grid's titles go", "Food\tQuantity\r\nApple\t1", "Apple\t1"},
        {"other titles are a row", "Fruit\tAmount\r\nApple\t1", "Fruit\tAmount\rApple\t1"},
        {"one title is a row", "Food\r\nApple", "Food\rApple"},
        {"a line of empty cells is a row", "\t\r\nApple\t1", "\t\rApple\t1"},
        {"white space alone pastes nothing", " \r\n\t\n", ""},
    };
    // Stands in for the grid's knowledge of its own titles. It accepts just this pair, so
    // "Fruit\tAmount" and a lone "Food" stay in the text as rows.
    const auto gridTitles = [](const QString& titles) { return titles == Text("Food\tQuantity"); };
    for (const Case& c : cases)
        EXPECT_EQ(FoodItemsClipboard::PastedText(Text(c.clipboard), gridTitles), Text(c.pasted)) << c.why;
}

TEST_F(FoodItemsPasteTest, EveryPastedCellIsMadeSafeForAGridCell)
{
    // The line feed inside a cell becomes a blank, while the tab and the CR stay, since they
    // separate cells and rows.
    EXPECT_EQ(FoodItemsClipboard::SanitisedCells(Text("Apple\nraw\t1\rPear")), Text("Apple raw\t1\rPear"));
}

// ---- Writing onto the rows ---------------------------------------------------------------------------------

TEST_F(FoodItemsPasteTest, WholeRowsOpenAtTheRowAndTakeTheirCellsFromTheFoodKey)
{
    Foods({"Flour|100g", "Milk|1 cup"});
    items.CompositionSlot(2) = std::make_shared<Composition>();
    // Kept to compare by pointer later: Milk has to arrive in row 4 with this same object, not
    // with an equal one.
    const CompositionRef milk = items.Composition(2);
    // 14 cells from the food key's column: key, 8 more, Food, Quantity, and a cell past the last column.
    const QString text = FoodItemsClipboard::RowsHeader() + Text("\r42\t\t\t\t\t\t\t\tApple\t100 g\t\t\t\t\t\tpast\r\t\t\t\t\t\t\t\tPear\t2\t\t\t\t");
    // Two rows open at row 2, so Flour stays in row 1 and Milk moves from 2 to 4. Only the first
    // pasted line carries a key, 42.
    paste.PasteRows(2, text);
    EXPECT_EQ(FoodRows(), (QStringList{Text("Flour|100g"), Text("Apple|100 g"), Text("Pear|2"), Text("Milk|1 cup")}));
    EXPECT_EQ(items.FoodKey(2), Text("42"));
    EXPECT_EQ(items.Text(3, M::kFoodIdCol), QString());
    EXPECT_EQ(items.Composition(4), milk) << "the row below moves down with its composition";
    EXPECT_EQ(items.Composition(2), nullptr) << "a pasted row is calculated anew";
    EXPECT_EQ(items.Text(2, M::kNutrientCol), QString()) << "the cell past the last column goes";
}

TEST_F(FoodItemsPasteTest, ALineOfCellsFillsTheColumnAndTheOneBesideIt)
{
    struct Case {
        const char* why;
        int32_t col;
        const char* line;
        // What PasteLine returns: whether the line put anything into the row.
        bool written;
        const char* food;      // after the paste, over a row holding "Old|5g"
        const char* quantity;
        const char* note;
    };
    const Case cases[] = {
        {"a food and its quantity, as the row's rules store it", M::kFoodCol, "Apple\t100 g", true, "Apple",
         "[100 g]", ""},
        {"a bare number beside a food takes the row's measure", M::kFoodCol, "Apple\t 50 ", true, "Apple", "50 g", ""},
        {"a unit beside a food is stored as typed ones are", M::kFoodCol, "Apple\t1/2 cup", true, "Apple",
         "[1/2 cup]", ""},
        {"an empty first cell keeps the cell", M::kFoodCol, "\t20g", true, "Old", "[20g]", ""},
        {"the food alone keeps the quantity", M::kFoodCol, "Apple", true, "Apple", "5g", ""},
        {"past the Freq column no second cell", M::kNoteCol, "peeled\tlost", true, "Old", "5g", "peeled"},
        {"from the Freq column the second cell is the note", M::kFreqCol, "D\tpeeled", true, "Old", "5g", "peeled"},
        {"a line of spaces writes nothing", M::kFoodCol, "   ", false, "Old", "5g", ""},
    };
    for (const Case& c : cases) {
        // The cases share row 1, so its food, quantity and note are put back before each one.
        Foods({"Old|5g"});
        items.SetText(1, M::kNoteCol, QString());
        // The hook replaces this mark with the Food cell as it stands at the time of the call,
        // which shows whether the food was written before the hook ran.
        QString foodAtHook = Text("(not called)");
        P::LineHooks hooks;
        hooks.afterFirstCell = [&](int32_t row) { foodAtHook = items.Text(row, M::kFoodCol); };
        // Text ending in a digit gets " g" and other text gets brackets. " 50 " becomes "50 g", so
        // the cell is trimmed before it gets here; untrimmed it would read "[ 50 ]". back() needs
        // a character, so the hook relies on not being called for an empty quantity.
        hooks.quantity = [](int32_t, const QString& pasted) {
            return pasted.back().isDigit() ? pasted + Text(" g") : Text("[") + pasted + Text("]");
        };
        EXPECT_EQ(paste.PasteLine(1, c.col, Text(c.line), hooks), c.written) << c.why;
        EXPECT_EQ(items.Text(1, M::kFoodCol), Text(c.food)) << c.why;
        EXPECT_EQ(items.Text(1, M::kQuantityCol), Text(c.quantity)) << c.why;
        EXPECT_EQ(items.Text(1, M::kNoteCol), Text(c.note)) << c.why;
        // This covers every case that writes, so the hook also runs when the first cell is empty
        // or belongs to another column; it then finds "Old".
        if (c.written)
            EXPECT_EQ(foodAtHook, Text(c.food)) << c.why << ": the food key is looked up once the food is in";
        // The case table has no field for the Freq column, so the one case that pastes into it is
        // checked here.
        if (c.col == M::kFreqCol)
            EXPECT_EQ(items.Text(1, M::kFreqCol), Text("D")) << c.why;
    }

    // A quantity and what stands beside it on screen: the second cell goes to
    // the column the grid shows next, never into the hidden old measure.
    struct Beside {
        const char* why;
        std::function<int32_t(int32_t)> columnBeside;
        // With -1 neither check below expects "D", so both the Freq and the note cell have to stay
        // empty.
        int32_t expected;  // the column that takes "D"; -1 for none
    };
    // The callback names the next column on show. The nutrient column in the last case lies past
    // the note, so "D" is dropped rather than written there.
    const Beside besides[] = {
        {"the Freq column shown", [](int32_t) { return M::kFreqCol; }, M::kFreqCol},
        {"Freq hidden too: the note", [](int32_t) { return M::kNoteCol; }, M::kNoteCol},
        {"nothing shown beside it up to the note", [](int32_t) { return M::kNutrientCol; }, -1},
    };
    for (const Beside& b : besides) {
        Foods({"Old|5g"});
        // Filled beforehand so that a second cell written to the hidden column would show as a
        // changed value.
        items.SetText(1, M::kOldMeasureCol, Text("g"));
        items.SetText(1, M::kFreqCol, QString());
        items.SetText(1, M::kNoteCol, QString());
        P::LineHooks hooks;
        hooks.columnBeside = b.columnBeside;
        // The line counts as written even when its second cell finds no column, because the
        // quantity went in. With no quantity hook set, "100 g" is stored as pasted.
        EXPECT_TRUE(paste.PasteLine(1, M::kQuantityCol, Text("100 g\tD"), hooks)) << b.why;
        EXPECT_EQ(items.Text(1, M::kQuantityCol), Text("100 g")) << b.why;
        EXPECT_EQ(items.Text(1, M::kOldMeasureCol), Text("g")) << b.why << ": the hidden old measure is kept";
        EXPECT_EQ(items.Text(1, M::kFreqCol), Text(b.expected == M::kFreqCol ? "D" : "")) << b.why;
        EXPECT_EQ(items.Text(1, M::kNoteCol), Text(b.expected == M::kNoteCol ? "D" : "")) << b.why;
    }
}

TEST_F(FoodItemsPasteTest, CellsOverARangeFillItFromItsTopLeftAndWhatIsPastItGoes)
{
    struct Case {
        const char* why;
        const char* text;
        QStringList rows;  // food|quantity of rows 1 to 3 after pasting over rows 1-2, Food to Quantity
    };
    // A missing cell and an empty one differ: "Apple" alone leaves the quantity at "5 g", while a
    // lone tab is two empty cells and clears both. This is unlike PasteLine, where an empty first
    // cell keeps the old food.
    const Case cases[] = {
        {"a block the size of the range", "Apple\t1 g\rPear\t2 g", {Text("Apple|1 g"), Text("Pear|2 g"), Text("Plum|3 g")}},
        {"a line and a cell too many go", "Apple\t1 g\tpast\rPear\t2 g\rFig\t9 g",
         {Text("Apple|1 g"), Text("Pear|2 g"), Text("Plum|3 g")}},
        {"a short text leaves the rest", "Apple", {Text("Apple|5 g"), Text("Kiwi|6 g"), Text("Plum|3 g")}},
        {"an empty cell empties its cell", "\t\rPear\t2 g", {Text("|"), Text("Pear|2 g"), Text("Plum|3 g")}},
        {"each cell is made safe", "Apple\nraw\t1 g", {Text("Apple raw|1 g"), Text("Kiwi|6 g"), Text("Plum|3 g")}},
    };
    for (const Case& c : cases) {
        Foods({"Old|5 g", "Kiwi|6 g", "Plum|3 g"});
        // The range is rows 1 and 2, so in the second case the cell "past" lies right of it and
        // the Fig line below it. Plum in row 3 has to survive every case.
        paste.PasteOverRange(1, M::kFoodCol, 2, M::kQuantityCol, Text(c.text));
        QStringList rows;
        for (int32_t row = 1; row <= 3; ++row)
            rows << items.Text(row, M::kFoodCol) + QLatin1Char('|') + items.Text(row, M::kQuantityCol);
        EXPECT_EQ(rows, c.rows) << c.why;
        EXPECT_EQ(items.Text(1, M::kNoteCol), QString()) << c.why << ": no cell right of the range";
    }
}

// A database of two foods and a food list that picks by the start of a name.
struct ScriptedLookup {
    // Its callbacks capture this object, so it is built where it is used and not copied: a copy's
    // callbacks would still write to the first one's lists.
    FoodItemsPaste::FoodLookup lookup;
    QStringList searched;
    QStringList stored;

    ScriptedLookup()
    {
        lookup.idOfName = [](const QString& name) {
            return name == QStringLiteral("Apple") ? QStringLiteral("12") : name == QStringLiteral("apple raw") ? QStringLiteral("13") : QString();
        };
        // The tab in the second name tests the cleaning of names from the database: it has to
        // reach the Food cell as "Apple, raw".
        lookup.nameOfId = [](const QString& id) {
            return id == QStringLiteral("12") ? QStringLiteral("Apple") : QStringLiteral("Apple,\traw");
        };
        lookup.search = [this](QString& name) {
            // Noted before the name is overwritten below, so the list holds what was asked for,
            // not what was picked.
            searched << name;
            if (!name.startsWith(QStringLiteral("Pea")))
                return QString();
            // The name is passed by reference: a pick replaces it with the list's name and returns
            // the key, while an empty key means that nothing was picked.
            name = QStringLiteral("Pear, Williams");
            return QStringLiteral("3:77");
        };
        lookup.keyToStore = [this](const QString& key, const QString& name) {
            // Records the key as it came in, before 3:77 is exchanged for the local 901.
            stored << key + QLatin1Char('=') + name;
            return key == QStringLiteral("3:77") ? QStringLiteral("901") : key;
        };
    }
};

TEST_F(FoodItemsPasteTest, APastedFoodNameTakesTheDatabasesFoodOrTheListsPickOrIsNoted)
{
    const struct {
        const char* why;
        const char* food;
        const char* key;
        const char* name;   // the Food cell after
        const char* keyAfter;
        const char* note;
        bool searched;
    } cases[] = {
        {"the database's food of the name", "Apple", "", "Apple", "12", "", false},
        {"the database's name, made safe for a cell", "apple raw", "", "Apple, raw", "13", "", false},
        {"the list's pick under the list's name, stored as a local copy", "Pea", "", "Pear, Williams", "901", "",
         true},
        {"no food: the name stays and the row is noted", "Tofu", "", "Tofu", "", "Row 1: Tofu", true},
        {"a row with its food already is left", "Tofu", "44", "Tofu", "44", "", false},
        {"a row with no name is left", "", "", "", "", "", false},
    };
    for (const auto& c : cases) {
        // A new lookup for each case, so the searched list tells of this case alone.
        ScriptedLookup scripted;
        Foods({"x"});
        // Overwrites the "x" that Foods put in; food and key are set separately because Foods
        // writes no key.
        items.SetText(1, M::kFoodCol, Text(c.food));
        items.SetText(1, M::kFoodIdCol, Text(c.key));
        // The result is the line for the closing message, "Row 1: Tofu", and is empty when there
        // is nothing to report.
        EXPECT_EQ(paste.MatchFood(1, scripted.lookup), Text(c.note)) << c.why;
        EXPECT_EQ(items.Text(1, M::kFoodCol), Text(c.name)) << c.why;
        EXPECT_EQ(items.Text(1, M::kFoodIdCol), Text(c.keyAfter)) << c.why;
        // Apple is not searched for, so the list is asked only after the database has no key for
        // the name. A row that already has key 44 skips the search as well.
        EXPECT_EQ(!scripted.searched.isEmpty(), c.searched) << c.why;
    }
}

TEST_F(FoodItemsPasteTest, OnlyAFoodPickedFromTheListIsStoredUnderItsLocalKey)
{
    ScriptedLookup scripted;
    Foods({"Apple", "Pea"});
    paste.MatchFood(1, scripted.lookup);
    paste.MatchFood(2, scripted.lookup);
    // Apple's 12 goes into its row without passing through keyToStore. Pea is stored under the
    // list's key and the picked name, not the name that was pasted.
    EXPECT_EQ(scripted.stored, QStringList{Text("3:77=Pear, Williams")});
}

}  // namespace
