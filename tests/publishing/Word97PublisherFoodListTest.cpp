// The food list table of the Word publisher: its columns from the
// food-items grid, one data row per food item numbered from 1, rows that
// follow the document's foods at every update, and the user's own fields
// and a table without columns.

#include "publishing/Word97PublisherModel.h"

#include "db/MyRecordset.h"
#include "grid/window/FooditemsArray.h"
#include "panes/fi.h"
#include "publishing/PublisherWindowFixture.h"
#include "support/QStringPrinting.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using PublisherTest::BookmarkNames;
using PublisherTest::CellText;
using PublisherTest::PublisherWindowFixture;

// The tests change the stored foods or the grid's column widths and then look at the bookmarks of
// the published table. RemoveLastFoods and AddFoods work on the recipe that OpenRecipe last
// opened, so that call must come first.
class Word97PublisherFoodListTest : public PublisherWindowFixture {
protected:
    void OpenRecipe(const QString& name)
    {
        recipe = db->docid(name);
        window->OpenDoc(recipe);
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_EQ(window->DocName(), name);
    }
    // The food list table published at the end of the document.
    DocxTable PublishFoodList(const QString& file = QStringLiteral("Published.docx"))
    {
        Publish(file);
        if (!Tool())
            return DocxTable();
        QTest::mouseClick(Button(QStringLiteral("FOODLIST")), Qt::LeftButton);
        // Anything but exactly one table gives a null table, as does a missing tool window, so one
        // IsNull check in the test covers both.
        return Document()->TableCount() == 1 ? Document()->Table(1) : DocxTable();
    }
    // The food items of the recipe as stored: the last count removed, or
    // more of the sample's foods added; then the window shows it again.
    void RemoveLastFoods(int count)
    {
        QList<int32_t> seqNos;
        auto rows = db->DB()->OpenRecordset(QStringLiteral("SELECT SeqNo FROM DocFoods WHERE Id = ? ORDER BY SeqNo"),
                                            DAOConst::dbOpenSnapshot, false, {recipe});
        for (; !rows->IsEOF(); rows->MoveNext())
            seqNos.append(rows->FValue(QStringLiteral("SeqNo")).toInt());
        // All numbers are collected and the recordset is closed before the first DELETE, so no row
        // goes while the query is still being read.
        rows->CloseRS();
        // The numbers are in ascending order, so takeLast removes from the end of the recipe: of
        // five foods, a count of 2 leaves the first three. The count must not exceed the foods
        // stored, because takeLast needs a non-empty list.
        for (int i = 0; i < count; ++i)
            db->DB()->Execute(QStringLiteral("DELETE FROM DocFoods WHERE Id = ? AND SeqNo = ?"), {recipe, seqNos.takeLast()});
        // Opening the recipe again brings the window in line with the database. The published
        // table follows only at the next update.
        window->OpenDoc(recipe);
    }
    void AddFoods(const QList<int32_t>& foods)
    {
        // The numbers go up from 90 in the order of the list, so three foods get 90, 91 and 92. A
        // second call for the same recipe would start at 90 again.
        int16_t seqNo = 90;
        for (const int32_t food : foods)
            db->DB()->Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName, Qty, FoodID) "
                                             "VALUES (?, ?, (SELECT Name FROM Documents WHERE ID = ?), '10 g', ?)"),
                              {recipe, seqNo++, food, food});
        window->OpenDoc(recipe);
    }
    // Each data row's item bookmarks, row by row.
    static QList<QStringList> RowItems(const DocxTable& table)
    {
        QList<QStringList> rows;
        // Row 1 holds the headings, so the data starts at row 2.
        for (int r = 2; r <= table.RowCount(); ++r)
            rows.append(BookmarkNames(table.Row(r).Range()));
        return rows;
    }
    // The bookmarks a table of that many foods should have: a count of 2 with columns 12 and 13
    // gives FL_1_12, FL_1_13 and then FL_2_12, FL_2_13.
    static QList<QStringList> NumberedRows(int count, const QList<int32_t>& columns)
    {
        QList<QStringList> rows;
        for (int r = 1; r <= count; ++r) {
            QStringList items;
            for (const int32_t column : columns)
                items.append(QStringLiteral("FL_%1_%2").arg(r).arg(column));
            rows.append(items);
        }
        return rows;
    }
    FooditemsArray& Grid() const { return *window->GetFi()->FoodItems(); }

    // Stays -1 until OpenRecipe has looked up a document.
    int32_t recipe = -1;
};

TEST_F(Word97PublisherFoodListTest, ThreeFoodsWithFoodQuantityAndNoteShownGiveThreeColumnsAndThreeRows)
{
    OpenRecipe(QStringLiteral("Porridge with milk and honey"));
    const DocxTable table = PublishFoodList();
    ASSERT_FALSE(table.IsNull());
    ASSERT_EQ(table.ColumnCount(), 3);
    ASSERT_EQ(table.RowCount(), 4);
    EXPECT_EQ(BookmarkNames(table.Row(1).Range()), (QStringList{"FLH_12", "FLH_13", "FLH_16"}));
    EXPECT_EQ(RowItems(table), NumberedRows(3, {12, 13, 16}));
    EXPECT_EQ(CellText(table, 1, 1), QStringLiteral("Food"));
    EXPECT_EQ(CellText(table, 1, 2), QStringLiteral("Quantity"));
    for (int r = 1; r <= 3; ++r) {
        // Food r of the grid stands in table row r + 1, below the headings.
        EXPECT_EQ(CellText(table, r + 1, 1), window->GetFi()->Cell(static_cast<int16_t>(r), 12).toString()) << r;
        EXPECT_EQ(CellText(table, r + 1, 2), window->GetFi()->Cell(static_cast<int16_t>(r), 13).toString()) << r;
    }
    // The insertion point is left directly behind the table, so the next item goes below it and
    // not into a cell.
    EXPECT_EQ(Document()->Selection().Start(), table.Range().End());
    EXPECT_EQ(messages.Count(), 0);
    Session()->View()->Refresh();
    TestSupport::SaveScreenshot(Session()->View(), QStringLiteral("DocxView-food-list"));
}

TEST_F(Word97PublisherFoodListTest, DocumentWithoutFoodItemsStillGetsOneDataRow)
{
    window->NewDoc();
    // Count includes the grid's heading row, so one less is the number of foods.
    ASSERT_EQ(window->GetFi()->Count() - 1, 0);
    Word97PublisherModel model;
    // The model is used without the tool window here, so the test itself has to open the command
    // and close it with EndWordUpdate around the insertion.
    const DocxDocumentPtr document = BeginCommand(model);
    model.InsertFoodListTable();
    model.EndWordUpdate();
    ASSERT_EQ(document->TableCount(), 1);
    const DocxTable table = document->Table(1);
    // Headings and a single data row numbered 1. FLCOUNT still says 0, so it tells the number of
    // foods and not the number of rows.
    EXPECT_EQ(table.RowCount(), 2);
    EXPECT_EQ(RowItems(table), NumberedRows(1, {12, 13, 16}));
    EXPECT_EQ(model.ItemValues.value(QStringLiteral("FLCOUNT")), QStringLiteral("0"));
}

TEST_F(Word97PublisherFoodListTest, UpdateDropsTheRowsOfRemovedFoodsAndNumbersAddedOnes)
{
    OpenRecipe(QStringLiteral("Fruit salad"));
    const DocxTable table = PublishFoodList();
    ASSERT_FALSE(table.IsNull());
    ASSERT_EQ(RowItems(table), NumberedRows(5, {12, 13, 16}));

    RemoveLastFoods(2);
    QTest::mouseClick(Tool()->UpdateCmd(), Qt::LeftButton);
    // The table is fetched from the document again after each update, so the check does not lean
    // on the handle taken before the rows changed.
    EXPECT_EQ(RowItems(Document()->Table(1)), NumberedRows(3, {12, 13, 16}));
    // The bookmarks must go along with their row: the next step brings a new fourth food, which
    // needs the name FL_4_12 for itself.
    EXPECT_FALSE(Document()->BookmarkExists(QStringLiteral("FL_4_12")));

    // Three foods are left and three are added, so the new rows must carry on with 4, 5 and 6.
    AddFoods({9003, 9040, 9200});
    QTest::mouseClick(Tool()->UpdateCmd(), Qt::LeftButton);
    const DocxTable grown = Document()->Table(1);
    EXPECT_EQ(RowItems(grown), NumberedRows(6, {12, 13, 16}));
    for (int r = 1; r <= 6; ++r)
        EXPECT_EQ(CellText(grown, r + 1, 1), window->GetFi()->Cell(static_cast<int16_t>(r), 12).toString()) << r;
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(Word97PublisherFoodListTest, FoodRecordShowsDayAndMealFirstWhileARecipeNeverDoes)
{
    // The width shows that the column is visible in the grid. Its absence from the table below is
    // therefore the recipe's doing and not that of a hidden column.
    ASSERT_GT(Grid().ColWidth(FoodItemsModel::kDayCol), 0) << "the recipe's grid has a Day column too";
    DocxTable table = PublishFoodList();
    ASSERT_FALSE(table.IsNull());
    EXPECT_EQ(BookmarkNames(table.Row(1).Range()), (QStringList{"FLH_12", "FLH_13", "FLH_16"}));
    // The first session ends before the food record is published into a file of its own.
    Session()->Quit();

    OpenFoodRecord();
    table = PublishFoodList(QStringLiteral("Monday.docx"));
    ASSERT_FALSE(table.IsNull());
    EXPECT_EQ(BookmarkNames(table.Row(1).Range()), (QStringList{"FLH_7", "FLH_8", "FLH_12", "FLH_13", "FLH_16"}));
    EXPECT_EQ(CellText(table, 1, 1), QStringLiteral("Day"));
    EXPECT_EQ(CellText(table, 2, 1), QStringLiteral("Mon"));
    // Both counts include a heading row.
    EXPECT_EQ(table.RowCount() - 1, window->GetFi()->Count() - 1);
    Session()->View()->Refresh();
    TestSupport::SaveScreenshot(Session()->View(), QStringLiteral("DocxView-food-record-food-list"));
}

TEST_F(Word97PublisherFoodListTest, NoFoodItemColumnShownIsRefusedAndNothingGoesIn)
{
    // Width 0 hides a column. Day and Meal are left alone: a recipe does not publish them, so no
    // column remains for the table.
    for (const int32_t column : {FoodItemsModel::kFoodCol, FoodItemsModel::kQuantityCol, FoodItemsModel::kNoteCol})
        Grid().SetColWidth(column, 0);
    Publish();
    ASSERT_NE(Tool(), nullptr);
    const QString before = Document()->Content().Text();
    QTest::mouseClick(Button(QStringLiteral("FOODLIST")), Qt::LeftButton);
    ASSERT_EQ(messages.Count(), 1);
    // The message may be wrapped for display, so its line breaks and runs of spaces are evened out
    // before the comparison.
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text).simplified(), Word97PublisherModel::kNoFoodListColumn);
    EXPECT_EQ(Document()->TableCount(), 0);
    EXPECT_EQ(Document()->Content().Text(), before);
    EXPECT_TRUE(Tool()->Model().IsWordAlive()) << "the refusal keeps the window working";
}

TEST_F(Word97PublisherFoodListTest, AFieldOfTheUsersInARowSurvivesTheRowsCopiesAndRenumbering)
{
    OpenRecipe(QStringLiteral("Porridge with milk and honey"));
    DocxTable table = PublishFoodList();
    ASSERT_FALSE(table.IsNull());
    // A date field of the user's before the last row's note, and a reference
    // to the document's name of the user's after it.
    const DocxDocumentPtr document = Document();
    // Row 4 is the third and last food, and the third column is its note.
    DocxRange note = table.Cell(4, 3).Range();
    DocxRange start = document->Range(note.Start(), note.Start());
    // The field is made as a reference and its code then replaced by a DATE code, so the name
    // FL_3_16 given here does not stay. The type check confirms that it no longer counts as a
    // reference.
    DocxField date = document->AddRefField(start, QStringLiteral("FL_3_16"));
    date.Code().SetText(QStringLiteral(" DATE \\@ \"d MMMM\" "));
    ASSERT_EQ(date.Type(), DocxField::kEmpty);
    QTest::mouseClick(Button(QStringLiteral("DOCNAME")), Qt::LeftButton);
    // The new field has moved the end of the cell, so the range is read again. End() - 1 keeps the
    // second field in front of the end-of-cell mark.
    note = table.Cell(4, 3).Range();
    document->AddRefField(document->Range(note.End() - 1, note.End() - 1), QStringLiteral("DOCNAME"));

    AddFoods({9003, 9040});
    QTest::mouseClick(Tool()->UpdateCmd(), Qt::LeftButton);
    table = document->Table(1);
    ASSERT_EQ(RowItems(table), NumberedRows(5, {12, 13, 16}));
    // Rows 4 to 6 are foods 3, 4 and 5: the row with the user's fields and the two added behind
    // it. Each must hold both fields in order, with DOCNAME left as it is while the row's own
    // items are renumbered.
    for (int r = 4; r <= 6; ++r) {
        const QList<DocxField> fields = table.Cell(r, 3).Range().Fields();
        ASSERT_EQ(fields.size(), 2) << r;
        EXPECT_TRUE(fields.first().Code().Text().startsWith(QStringLiteral(" DATE "))) << r;
        EXPECT_EQ(Word97PublisherModel::GetRefFieldName(fields.last()), QStringLiteral("DOCNAME")) << r;
    }
    // A leading underscore marks a hidden bookmark in Word; none may be left behind by the copying
    // of rows.
    for (int i = 1; i <= document->BookmarkCount(); ++i)
        EXPECT_FALSE(document->Bookmark(i).Name().startsWith(QLatin1Char('_'))) << document->Bookmark(i).Name().toStdString();
    EXPECT_EQ(messages.Count(), 0);
}

}  // namespace
