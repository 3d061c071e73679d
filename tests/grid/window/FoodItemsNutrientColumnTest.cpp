// The chosen nutrient's column with no window: its heading from the shipped
// nutrient definitions, its figures filled row by row and given way to the
// user, and its width.

#include "grid/window/FoodItemsNutrientColumn.h"

#include "grid/rows/FoodItemsModel.h"
#include "nutrition/Nutrients.h"
#include "platform/GridModel.h"

#include "grid/rows/TypedRows.h"

#include <gtest/gtest.h>

namespace {

using M = FoodItemsModel;
using NutrientColumn = FoodItemsNutrientColumn;

// The two ways of having no title differ: a nutrient that can't be found or a closed database
// gives "?", while an open database with no catalogue gives an empty string. The last case passes
// a catalogue that does hold nutrient 3, so its "?" comes from the missing database alone.
TEST(FoodItemsNutrientColumn, TheHeadingIsTheNutrientsAbbreviationAsTheDefinitionsGiveIt)
{
    // The definitions' ShortName of nutrient 3 (sqlite3 nutrients.mdb "SELECT ShortName FROM Nutrients WHERE ID=3").
    Nutrients catalogue;
    bool quick = false;
    catalogue.Init(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"), quick);
    // An assertion rather than an expectation, because the ratio step below dereferences what Item
    // returns for this key.
    ASSERT_TRUE(catalogue.Exists(QStringLiteral("3")));
    const struct {
        const char* what;
        bool database;
        const Nutrients* catalogue;
        int32_t nutrient;
        const char* title;
        bool right;
    } cases[] = {
        {"a nutrient of the catalogue", true, &catalogue, 3, "Protein ", true},
        {"a nutrient the catalogue lacks", true, &catalogue, 99999, "?", false},
        {"no nutrient chosen", true, &catalogue, -1, "?", false},
        {"a database without a catalogue", true, nullptr, 3, "", false},
        {"no database", false, &catalogue, 3, "?", false},
    };
    for (const auto& c : cases) {
        const NutrientColumn::Heading heading = NutrientColumn::HeadingFor(c.database, c.catalogue, c.nutrient);
        EXPECT_EQ(heading.title, QString::fromLatin1(c.title)) << c.what;
        EXPECT_EQ(heading.rightAligned, c.right) << c.what;
    }
    // This changes the shared catalogue, so it has to follow the loop, whose first case expects
    // the plain "Protein ". The percent sign goes before the trailing blank.
    catalogue.Item(QStringLiteral("3"))->IsRatio = true;
    EXPECT_EQ(NutrientColumn::HeadingFor(true, &catalogue, 3).title, QStringLiteral("Protein% ")) << "a ratio";
}

class FoodItemsNutrientFillTest : public ::testing::Test {
protected:
    FoodItemsNutrientFillTest()
    {
        cells.SetCols(M::kColumnCount);
        TypedRows::Clear(items);
        TypedRows::Fill(items, {M::kFoodCol}, {"Apple", "Pear", "Tea"});
    }
    QStringList Figures() const
    {
        QStringList figures;
        // Reads one row past the three foods, so a figure written into an unused row would show.
        for (int32_t row = 1; row <= 4; ++row)
            figures << items.Text(row, M::kNutrientCol);
        return figures;
    }
    // Declared before items, which is constructed from it; members are initialised in the order of
    // their declaration.
    GridModel cells;
    FoodItemsModel items{cells};
    // Rows 1 to 3 give "1.5", "3" and "4.5". Row 4 would give "6", so an empty text there proves
    // that the row was not filled.
    std::function<QString(int32_t)> figure = [](int32_t row) { return QString::number(row * 1.5); };
};

TEST_F(FoodItemsNutrientFillTest, EveryUsedRowTakesItsFigure)
{
    EXPECT_TRUE(NutrientColumn::Fill(items, figure, [] { return false; }));
    EXPECT_EQ(Figures(), (QStringList{"1.5", "3", "4.5", ""}));
}

TEST_F(FoodItemsNutrientFillTest, TheUsersKeysStopTheFillingBeforeTheNextRow)
{
    int asked = 0;
    // The question is put before each row: the answers for rows 1 and 2 are no, the third is yes,
    // so row 3 stays empty. The figures already written remain, and false reports the unfinished
    // run.
    EXPECT_FALSE(NutrientColumn::Fill(items, figure, [&asked] { return ++asked > 2; }));
    EXPECT_EQ(Figures(), (QStringList{"1.5", "3", "", ""}));
}

TEST(FoodItemsNutrientColumnWidth, TheUsersWidthWhateverItsSignOrTheDefault)
{
    EXPECT_EQ(NutrientColumn::Width(900), 900);
    EXPECT_EQ(NutrientColumn::Width(-900), 900) << "a width stored for a hidden column";
    EXPECT_EQ(NutrientColumn::Width(std::nullopt), 750);
}

TEST(FoodItemsNutrientColumnHide, TheColumnHidesAndTheNoteColumnDecidesTheFitting)
{
    const struct {
        const char* what;
        bool nutrientHidden, noteHidden;
        int32_t noteWidth;
        bool fits;
    } cases[] = {
        {"a shown note column gives room", false, false, 1200, true},
        {"an already hidden column", true, false, 1200, true},
        {"a hidden note column", false, true, 1200, false},
        {"a note column given no width", false, false, 0, false},
    };
    for (const auto& c : cases) {
        GridModel cells;
        cells.SetCols(M::kColumnCount);
        cells.SetColHidden(M::kNutrientCol, c.nutrientHidden);
        cells.SetColHidden(M::kNoteCol, c.noteHidden);
        cells.SetColWidth(M::kNoteCol, c.noteWidth);
        // The result depends on the note column alone: it must be shown and have a width above 0.
        // Whether the nutrient column was hidden beforehand makes no difference.
        EXPECT_EQ(NutrientColumn::Hide(cells), c.fits) << c.what;
        EXPECT_TRUE(cells.ColHidden(M::kNutrientCol)) << c.what;
        EXPECT_EQ(cells.ColHidden(M::kNoteCol), c.noteHidden) << c.what << ": the note column is left";
        EXPECT_EQ(cells.ColWidth(M::kNoteCol), c.noteWidth) << c.what;
    }
}

}  // namespace
