// The grid's values in a document, read and written through a table of
// named values standing in for the document.

#include "grid/rows/FoodItemsStoredValues.h"

#include "core/VariantArray.h"
#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/InterviewRows.h"
#include "platform/GridModel.h"

#include "TypedRows.h"

#include <QHash>

#include <gtest/gtest.h>

namespace {

using Stored = FoodItemsStoredValues;

QVariant TextList(const QVariantList& items) { return QVariant::fromValue(VariantArray(VariantKind::Text, 0, items)); }

TEST(FoodItemsStoredValues, WrittenValuesReadBackAsTheyWere)
{
    // The rows are the open document's to store; the grid writes the rest.
    QHash<QString, QVariant> document{{QStringLiteral("Foods"), TextList({QStringLiteral("0"), QStringLiteral("\tFood"),
                                                                           QStringLiteral("\tApple\t1")})}};
    const Stored written{{QStringLiteral("1"), QStringLiteral("\tOther")}, TextList({0, 2000}),
                         TextList({QString(), QStringLiteral("Ingredient")}), -4};
    written.Write([&document](const QString& name, const QVariant& value) { document.insert(name, value); });
    EXPECT_EQ(document.value(QStringLiteral("RecallPass")).userType(), QMetaType::Short) << "a 16-bit integer";
    EXPECT_EQ(document.size(), 4);

    const Stored read = Stored::Read([&document](QStringView name) { return document.value(name.toString()); });
    EXPECT_EQ(read.foods, (QStringList{QStringLiteral("0"), QStringLiteral("\tFood"), QStringLiteral("\tApple\t1")}));
    EXPECT_EQ(read.widths, written.widths);
    EXPECT_EQ(read.names, written.names);
    EXPECT_EQ(read.pass, -4);
}

TEST(FoodItemsStoredValues, AnEmptyElementOfTheRowsReadsAsAnEmptyText)
{
    const QHash<QString, QVariant> document{{QStringLiteral("Foods"), TextList({QVariant(), QStringLiteral("\tFood")})}};
    const Stored read = Stored::Read([&document](QStringView name) { return document.value(name.toString()); });
    EXPECT_EQ(read.foods, (QStringList{QString(), QStringLiteral("\tFood")}));
    EXPECT_FALSE(read.widths.isValid()) << "no widths stored";
    EXPECT_EQ(read.pass, 0) << "no pass stored";
}

TEST(FoodItemsStoredValues, APassThatIsNoInterviewsIsReadAsTheQuickList)
{
    const struct {
        const char* what;
        QVariant stored;
        int32_t pass;
    } cases[] = {
        {"none", QVariant(), 0},
        {"no interview", 0, 0},
        {"the quick list", InterviewRows::kPassQuickList, InterviewRows::kPassQuickList},
        {"the quick list, finished", -InterviewRows::kPassQuickList, -InterviewRows::kPassQuickList},
        {"another tool's state", 3, InterviewRows::kPassQuickList},
        {"another tool's state, negative", -3, InterviewRows::kPassQuickList},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Stored::ReadPass(c.stored), c.pass) << c.what;
}

}  // namespace

namespace {

TEST(FoodItemsStoredValuesForm, TheRowsFormHoldsTheStoredCellsAndTheHiddenColumnsOnly)
{
    using M = FoodItemsModel;
    GridModel cells;
    cells.SetCols(M::kColumnCount);
    FoodItemsModel items(cells);
    TypedRows::Clear(items);
    TypedRows::Fill(items, {M::kFoodCol, M::kQuantityCol}, {"Apple|1", "Pear|2"});
    const QStringList form = FoodItemsStoredValues::RowsForm(items);
    // Rows 0 to 2, the status to the note column each, then columns 0 to the note.
    const int32_t cellsPerRow = M::kNoteCol - M::kStatusCol + 1;
    ASSERT_EQ(form.size(), 3 * cellsPerRow + M::kNoteCol + 1);
    EXPECT_EQ(form[cellsPerRow + M::kFoodCol - M::kStatusCol], QStringLiteral("Apple"));
    EXPECT_EQ(form[2 * cellsPerRow + M::kQuantityCol - M::kStatusCol], QStringLiteral("2"));

    cells.SetTextMatrix(1, M::kNutrientCol, QStringLiteral("12.5"));
    EXPECT_EQ(FoodItemsStoredValues::RowsForm(items), form) << "a nutrient figure is no stored cell";
    cells.SetColHidden(M::kNoteCol, true);
    EXPECT_NE(FoodItemsStoredValues::RowsForm(items), form) << "a column hidden is stored";
    EXPECT_EQ(FoodItemsStoredValues::RowsForm(items).last(), QStringLiteral("hidden"));
}

}  // namespace

namespace {

using LoadedM = FoodItemsModel;

// A Foods row as a document stores it: the cells of columns 2 to 17 joined
// by tabs, the columns given set and the rest empty.
QString StoredFoodsRow(const std::vector<std::pair<int32_t, const char*>>& cells)
{
    QStringList fields;
    for (int32_t col = LoadedM::kStatusCol; col <= LoadedM::kNutrientCol; ++col)
        fields << QString();
    for (const auto& [col, text] : cells)
        fields[col - LoadedM::kStatusCol] = QString::fromUtf8(text);
    return fields.join(QLatin1Char('\t'));
}

QString LoadedCaption(int32_t col) { return QStringLiteral("Caption %1").arg(col); }

class FoodItemsStoredValuesLoad : public ::testing::Test {
protected:
    FoodItemsStoredValuesLoad() { cells.SetCols(LoadedM::kColumnCount); }
    // The rows of foods loaded, with two spare rows, as the grid loads them.
    void Load(const QStringList& foods, bool notesHidden)
    {
        items.Load(foods, 2);
        FoodItemsStoredValues::ShowLoadedRows(items, foods, notesHidden, &LoadedCaption);
    }
    bool Bold(int32_t row) { return cells.Cell(GridModel::CellProperty::FontBold, row, LoadedM::kFoodCol).toBool(); }

    GridModel cells;
    FoodItemsModel items{cells};
};

TEST_F(FoodItemsStoredValuesLoad, EmptyOrPlaceholderCaptionsTakeTheColumnsOwn)
{
    const QString header = StoredFoodsRow({{LoadedM::kDescriptionCol, "Item"},
                                           {LoadedM::kFoodCol, ""},
                                           {LoadedM::kQuantityCol, "[Quantity]"},
                                           {LoadedM::kFreqCol, "  "},
                                           {LoadedM::kNoteCol, ""}});
    const struct {
        const char* what;
        int32_t col;
        bool notesHidden;
        QString caption;
    } cases[] = {
        {"a caption given is kept", LoadedM::kDescriptionCol, false, QStringLiteral("Item")},
        {"an empty caption takes the column's", LoadedM::kFoodCol, false, LoadedCaption(LoadedM::kFoodCol)},
        {"a placeholder in brackets takes the column's", LoadedM::kQuantityCol, false,
         LoadedCaption(LoadedM::kQuantityCol)},
        {"blanks are no caption", LoadedM::kFreqCol, false, LoadedCaption(LoadedM::kFreqCol)},
        {"the Note column's caption while notes show", LoadedM::kNoteCol, false, LoadedCaption(LoadedM::kNoteCol)},
        {"no Note caption while notes are hidden", LoadedM::kNoteCol, true, QString()},
    };
    for (const auto& c : cases) {
        Load({QString(), header, StoredFoodsRow({{LoadedM::kFoodCol, "Apple"}})}, c.notesHidden);
        EXPECT_EQ(items.Text(0, c.col), c.caption) << c.what;
    }
}

TEST_F(FoodItemsStoredValuesLoad, CompoundFoodsShowBoldWithoutPicturesAndHeadingsGetRowsOfTheirOwn)
{
    const QStringList foods{QString(), StoredFoodsRow({{LoadedM::kFoodCol, "Food"}}),
                            StoredFoodsRow({{LoadedM::kCompoundCol, "TRUE"}, {LoadedM::kFoodCol, "Apple pie"}}),
                            StoredFoodsRow({{LoadedM::kFoodCol, "Pear"}}),
                            StoredFoodsRow({{LoadedM::kDayCol, "Tuesday"}, {LoadedM::kFoodCol, "Fig"}})};
    items.Load(foods, 2);
    cells.SetCell(GridModel::CellProperty::Picture, 2, LoadedM::kFoodCol, -1, -1, 1);
    FoodItemsStoredValues::ShowLoadedRows(items, foods, false, &LoadedCaption);
    EXPECT_TRUE(Bold(1)) << "a compound food";
    EXPECT_FALSE(Bold(2)) << "a plain food";
    EXPECT_FALSE(cells.Cell(GridModel::CellProperty::Picture, 2, LoadedM::kFoodCol).isValid())
        << "no picture of a food list";
    // Row 3 held the day and the fig: an empty row opens after the pear and
    // the day moves up onto a heading row of its own, above the fig.
    EXPECT_TRUE(items.IsBlank(3));
    EXPECT_EQ(items.Day(4), QStringLiteral("Tuesday"));
    EXPECT_EQ(items.Food(4), QString());
    EXPECT_EQ(items.Day(6), QString());
    EXPECT_EQ(items.Food(6), QStringLiteral("Fig"));
}

TEST_F(FoodItemsStoredValuesLoad, OnlyTheOlderLayoutIsConverted)
{
    const QString header = StoredFoodsRow({{LoadedM::kQuantityCol, "Qty"}, {LoadedM::kOldMeasureCol, "Measure"}});
    const QString row = StoredFoodsRow({{LoadedM::kDataSourceCol, "1515151819"},
                                        {LoadedM::kFoodIdCol, "09003"},
                                        {LoadedM::kFoodCol, "Apple"},
                                        {LoadedM::kQuantityCol, "2"},
                                        {LoadedM::kOldMeasureCol, " cups"}});
    const struct {
        const char* what;
        const char* layout;
        QString caption, quantity, key;
    } cases[] = {
        {"the older layout joins the measure and keeps its own source's key", "1", QStringLiteral("Quantity"),
         QStringLiteral("2 cups"), QStringLiteral("1:09003")},
        {"the current layout stays as stored", "", QStringLiteral("Qty"), QStringLiteral("2"),
         QStringLiteral("09003")},
    };
    for (const auto& c : cases) {
        const QStringList foods{QString::fromUtf8(c.layout), header, row};
        Load(foods, false);
        FoodItemsStoredValues::ConvertOlderLayout(items, foods, QStringLiteral("Quantity"));
        EXPECT_EQ(items.Text(0, LoadedM::kQuantityCol), c.caption) << c.what;
        EXPECT_EQ(items.Text(1, LoadedM::kQuantityCol), c.quantity) << c.what;
        EXPECT_EQ(items.Text(1, LoadedM::kFoodIdCol), c.key) << c.what;
    }
}

}  // namespace
