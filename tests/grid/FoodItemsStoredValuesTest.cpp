// The grid's values in a document, read and written through a table of
// named values standing in for the document.

#include "grid/FoodItemsStoredValues.h"

#include "core/VariantArray.h"
#include "grid/FoodItemsModel.h"
#include "grid/InterviewRows.h"
#include "platform/GridModel.h"

#include "TypedRows.h"

#include <QHash>

#include <gtest/gtest.h>

namespace {

using Stored = FoodItemsStoredValues;

// Wraps the items as a text array inside a QVariant, the shape in which these tests store the
// rows, the widths and the names.
QVariant TextList(const QVariantList& items) { return QVariant::fromValue(VariantArray(VariantKind::Text, 0, items)); }

TEST(FoodItemsStoredValues, WrittenValuesReadBackAsTheyWere)
{
    // The rows are the open document's to store; the grid writes the rest.
    QHash<QString, QVariant> document{{QStringLiteral("Foods"), TextList({QStringLiteral("0"), QStringLiteral("\tFood"),
                                                                           QStringLiteral("\tApple\t1")})}};
    // The foods given here differ from those in the document on purpose. If Write stored them, the
    // later check of read.foods would find "Other" in place of "Apple".
    const Stored written{{QStringLiteral("1"), QStringLiteral("\tOther")}, TextList({0, 2000}),
                         TextList({QString(), QStringLiteral("Ingredient")}), -4};
    written.Write([&document](const QString& name, const QVariant& value) { document.insert(name, value); });
    // The type is checked as well as the value, because an int holding -4 would compare equal when
    // read back.
    EXPECT_EQ(document.value(QStringLiteral("RecallPass")).userType(), QMetaType::Short) << "a 16-bit integer";
    // Foods was there before, and Write adds three names: the widths, the names and the pass.
    EXPECT_EQ(document.size(), 4);

    // A name the document lacks comes back from QHash as an invalid QVariant, so Read has to cope
    // with that for each value.
    const Stored read = Stored::Read([&document](QStringView name) { return document.value(name.toString()); });
    EXPECT_EQ(read.foods, (QStringList{QStringLiteral("0"), QStringLiteral("\tFood"), QStringLiteral("\tApple\t1")}));
    EXPECT_EQ(read.widths, written.widths);
    EXPECT_EQ(read.names, written.names);
    EXPECT_EQ(read.pass, -4);
}

TEST(FoodItemsStoredValues, AnEmptyElementOfTheRowsReadsAsAnEmptyText)
{
    // The empty element must keep its place, or the rows after it would move up by one.
    const QHash<QString, QVariant> document{{QStringLiteral("Foods"), TextList({QVariant(), QStringLiteral("\tFood")})}};
    const Stored read = Stored::Read([&document](QStringView name) { return document.value(name.toString()); });
    EXPECT_EQ(read.foods, (QStringList{QString(), QStringLiteral("\tFood")}));
    EXPECT_FALSE(read.widths.isValid()) << "no widths stored";
    EXPECT_EQ(read.pass, 0) << "no pass stored";
}

TEST(FoodItemsStoredValues, APassThatIsNoInterviewsIsReadAsTheQuickList)
{
    // A finished quick list keeps its minus sign, but an unfamiliar state loses it: both 3 and -3
    // become the positive kPassQuickList. Zero and no value mean no pass.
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
    // This is an ASSERT because the lines below index into the list, which must not happen if it
    // is too short.
    ASSERT_EQ(form.size(), 3 * cellsPerRow + M::kNoteCol + 1);
    // A cell's index is its row times cellsPerRow, plus its column less kStatusCol. Row 0 is
    // stored too, so the apple's row 1 begins at cellsPerRow and not at 0.
    EXPECT_EQ(form[cellsPerRow + M::kFoodCol - M::kStatusCol], QStringLiteral("Apple"));
    EXPECT_EQ(form[2 * cellsPerRow + M::kQuantityCol - M::kStatusCol], QStringLiteral("2"));

    // The form is compared whole, so a nutrient cell that leaked into it would show as a longer or
    // changed list.
    cells.SetTextMatrix(1, M::kNutrientCol, QStringLiteral("12.5"));
    EXPECT_EQ(FoodItemsStoredValues::RowsForm(items), form) << "a nutrient figure is no stored cell";
    cells.SetColHidden(M::kNoteCol, true);
    EXPECT_NE(FoodItemsStoredValues::RowsForm(items), form) << "a column hidden is stored";
    // The marks of the columns come after the cells and end with the note column, so hiding that
    // one changes the last element.
    EXPECT_EQ(FoodItemsStoredValues::RowsForm(items).last(), QStringLiteral("hidden"));
}

}  // namespace
