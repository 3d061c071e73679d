// Analyses tables of the Word publisher and the columns added to them:
// rows by the Analyses menu's filters, columns by its sets, one item per
// cell, refusals inside a table, and the column buttons over a table.

#include "publishing/Word97PublisherModel.h"

#include "nutrition/Nutrients.h"
#include "publishing/PublisherWindowFixture.h"
#include "support/QStringPrinting.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using PublisherTest::BookmarkNames;
using PublisherTest::CellText;
using PublisherTest::PublisherWindowFixture;

// Publishes the sample recipe, makes analyses tables through the tool window's menus or straight
// through the model, and reads them back out of the document. Header takes row 1 of a table and
// RowIds the nutrient ids of the rows below it, while EnabledIds works out from the catalogue
// which ids those should be and in which order. A test publishes before it touches the tool or its
// document, because both come from that step. Tables and cells are looked up by position, so the
// expected row numbers rest on the header standing in row 1.
class Word97PublisherTablesTest : public PublisherWindowFixture {
protected:
    // The table's header captions.
    static QStringList Header(const DocxTable& table)
    {
        // Rows and columns count from 1, so the last column is ColumnCount() itself.
        QStringList captions;
        for (int c = 1; c <= table.ColumnCount(); ++c)
            captions.append(CellText(table, 1, c));
        return captions;
    }
    // The nutrient ids of the table's rows, read from their name items.
    static QList<int32_t> RowIds(const DocxTable& table)
    {
        // Nutrients start in row 2, below the header. The id is the third part of the row's first
        // bookmark name: A_N_1 gives 1. A row without a bookmark hands on an empty code and still
        // adds an entry, so it shows up as a difference instead of being skipped.
        QList<int32_t> ids;
        for (int r = 2; r <= table.RowCount(); ++r)
            ids.append(Word97PublisherModel::ItemCodePart3(BookmarkNames(table.Row(r).Range()).value(0)).toInt());
        return ids;
    }
    // The ids of the catalogue's nutrients enabled for view and the database, in display order.
    QList<int32_t> EnabledIds() const
    {
        // The list is worked out anew at each call, so a test that changes a nutrient's flags gets
        // the changed expectation.
        QList<int32_t> ids;
        const auto catalogue = window->GetNutrients();
        // Unlike the table's rows, the catalogue's items count from 0.
        for (int16_t i = 0; i < catalogue->Count(); ++i) {
            const nutrient& n = *catalogue->items(i);
            // Both flags have to be set; clearing either one takes the nutrient out of the
            // expected rows.
            if (n.IsEnabledForView && n.IsEnabledForDB)
                ids.append(n.ID);
        }
        return ids;
    }
};

TEST_F(Word97PublisherTablesTest, AllNutrientsTableFromTheMenuHasARowPerEnabledNutrient)
{
    Word97PublisherToolWindow* tool = Publish();
    ASSERT_NE(tool, nullptr);
    // The popup is opened by its own button here, where most of the later tests trigger the action
    // without opening it.
    QTest::mouseClick(Button(QStringLiteral("ANALYSES")), Qt::LeftButton);
    Choose(tool->Analyses(), QStringLiteral("AAllNutrientsTable"));

    const DocxDocumentPtr document = Document();
    ASSERT_EQ(document->TableCount(), 1);
    const DocxTable table = document->Table(1);
    EXPECT_EQ(Header(table), (QStringList{"Nutrient", "Per Serve", "Per 100g"})) << "a recipe is no diet";
    EXPECT_EQ(RowIds(table), EnabledIds());
    // Nutrient 1 is energy: its name cell holds the item A_N_1.
    const int energyRow = static_cast<int>(EnabledIds().indexOf(1)) + 2;
    // The row is the place in the list plus 2, one for counting from 1 and one for the header: an
    // id at place 0 stands in row 2.
    EXPECT_EQ(BookmarkNames(table.Cell(energyRow, 1).Range()), QStringList{"A_N_1"});
    EXPECT_EQ(document->Bookmark(QStringLiteral("A_N_1")).Range().Text(), QStringLiteral("Energy (kJ)"));
    EXPECT_EQ(BookmarkNames(table.Cell(energyRow, 3).Range()), QStringList{"A_PER100G_1"});
    EXPECT_EQ(document->Selection().Start(), table.Range().End()) << "the insertion point after the table";
    EXPECT_EQ(messages.Count(), 0);
    Session()->View()->Refresh();
    TestSupport::SaveScreenshot(Session()->View(), QStringLiteral("DocxView-analyses-table"));
}

// One line of the suite's value table: how the document's kind is set, which item is triggered and
// the whole header that must follow, in order.
struct AnalysesCase {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // or underscores.
    const char* name;
    const char* isDiet;   // the document's ISDIET; nullptr: none
    const char* item;     // the Analyses menu's item
    QStringList header;
};

// The fixture is a test class already, so only the parameter interface is added to it; that gives
// GetParam() beside the table helpers.
class AnalysesTableColumns : public Word97PublisherTablesTest, public ::testing::WithParamInterface<AnalysesCase> {};

TEST_P(AnalysesTableColumns, FollowTheMenuItemAndTheDocumentsKind)
{
    // Two energy ratios for the energy ratios' table, of the five the sample enables.
    for (const int32_t id : {1013, 1014, 1015})
        Entry(id).IsEnabledForDB = false;
    // These two are switched on explicitly, so that the ratios' table must hold exactly the ids
    // 1011 and 1012 whatever their flags were before.
    Entry(1011).IsEnabledForDB = true;
    Entry(1012).IsEnabledForDB = true;
    Word97PublisherToolWindow* tool = Publish();
    ASSERT_NE(tool, nullptr);
    const DocxDocumentPtr document = Document();
    // Publishing a recipe writes ISDIET as "False". The case without the variable therefore has to
    // delete it; leaving it alone would test a recipe again.
    if (GetParam().isDiet)
        document->SetVariableValue(QStringLiteral("ISDIET"), QString::fromLatin1(GetParam().isDiet));
    else
        document->DeleteVariable(QStringLiteral("ISDIET"));
    tool->MenuItem(QString::fromLatin1(GetParam().item))->trigger();
    ASSERT_EQ(document->TableCount(), 1);
    const DocxTable table = document->Table(1);
    EXPECT_EQ(Header(table), GetParam().header);
    // The energy ratios' item makes rows for the two ratios alone, while the other item must give
    // the full list, which holds the two ratios as well.
    if (QLatin1String(GetParam().item) == QLatin1String("EnergyRatiosTableCmd"))
        EXPECT_EQ(RowIds(table), (QList<int32_t>{1011, 1012}));
    else
        EXPECT_EQ(RowIds(table), EnabledIds());
}

// A document without ISDIET gets the same columns as one marked "True"; only an explicit "False"
// brings the columns per serve and per 100g. The energy ratios have no reference columns even for
// a diet.
INSTANTIATE_TEST_SUITE_P(
    Publisher, AnalysesTableColumns,
    ::testing::Values(AnalysesCase{"AllNutrientsWithoutIsDiet", nullptr, "AAllNutrientsTable", {"Nutrient", "Avg/Day", "RDI", "RDI(%)"}},
                      AnalysesCase{"AllNutrientsOfADiet", "True", "AAllNutrientsTable", {"Nutrient", "Avg/Day", "RDI", "RDI(%)"}},
                      AnalysesCase{"AllNutrientsOfARecipe", "False", "AAllNutrientsTable", {"Nutrient", "Per Serve", "Per 100g"}},
                      AnalysesCase{"EnergyRatiosOnly", "True", "EnergyRatiosTableCmd", {"Nutrient", "Avg/Day"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Word97PublisherTablesTest, FilterAdmittingNoNutrientGivesTheHeaderRowAlone)
{
    Word97PublisherToolWindow* tool = Publish();
    ASSERT_NE(tool, nullptr);
    // The recipe has no person: no nutrient has an EAR.
    tool->MenuItem(QStringLiteral("AEARsTableCmd"))->trigger();
    // An empty result is still a table with its captions, not a refusal and not a missing table.
    ASSERT_EQ(Document()->TableCount(), 1);
    EXPECT_EQ(Document()->Table(1).RowCount(), 1);
    EXPECT_EQ(Header(Document()->Table(1)), (QStringList{"Nutrient", "Amount", "EAR", "EAR(%)"}));
}

TEST_F(Word97PublisherTablesTest, DisabledNutrientsAreLeftOutAndOneAdmittedTwiceHasOneRow)
{
    Word97PublisherToolWindow* tool = Publish();
    ASSERT_NE(tool, nullptr);
    // The flags change after publishing and before the insertion, so the table must follow the
    // catalogue as it stands when the rows are made.
    Entry(3).IsEnabledForView = false;
    Entry(4).IsEnabledForDB = false;
    Word97PublisherModel& model = tool->Model();
    // Every nutrient, and those of the summary a second time.
    model.InsertAnalysesTable(1 | 2, 0);
    // The filters are combined as bits, 1 | 2 = 3, and energy satisfies both of them. The count of
    // 1 shows that a nutrient gets a row once, not once for each filter that admits it.
    const QList<int32_t> ids = RowIds(Document()->Table(1));
    EXPECT_FALSE(ids.contains(3));
    EXPECT_FALSE(ids.contains(4));
    EXPECT_EQ(ids.count(1), 1) << "energy is a summary nutrient too";
    // Comparing the whole list also shows that the second filter does not disturb the display
    // order.
    EXPECT_EQ(ids, EnabledIds());
}

TEST_F(Word97PublisherTablesTest, SelectionInsideATableIsRefusedAndNothingChanges)
{
    Word97PublisherToolWindow* tool = Publish();
    ASSERT_NE(tool, nullptr);
    tool->MenuItem(QStringLiteral("AEARsTableCmd"))->trigger();
    const DocxDocumentPtr document = Document();
    // The range is collapsed, so the selection is a bare insertion point in a header cell:
    // standing in a table is enough for a refusal, without any text selected.
    DocxRange inTable = document->Table(1).Cell(1, 2).Range();
    inTable.Collapse(false);
    inTable.Select();
    // The text is kept from before the attempts, so that anything written ahead of a refusal would
    // show in the comparison below.
    const QString before = document->Content().Text();
    for (const char* item : {"AAllNutrientsTable", "EnergyRatiosTableCmd"}) {
        tool->MenuItem(QString::fromLatin1(item))->trigger();
        ASSERT_EQ(messages.Count(), 1) << item;
        EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text), Word97PublisherModel::kTableInTable);
        // The count has to start from 0 for the second item, which otherwise would find two
        // messages where one is expected.
        messages.Clear();
    }
    EXPECT_EQ(document->Content().Text(), before);
    EXPECT_EQ(document->TableCount(), 1);
}

TEST_F(Word97PublisherTablesTest, SecondProductLeavesNoBookmarkInTheDocument)
{
    Word97PublisherToolWindow* tool = Publish();
    ASSERT_NE(tool, nullptr);
    // An item goes in first under the original product, so that there is one bookmark in the
    // document before the product string changes.
    QTest::mouseClick(Button(QStringLiteral("DOCNAME")), Qt::LeftButton);
    ASSERT_EQ(Document()->BookmarkCount(), 1);
    SetProductString(QStringLiteral("Menuvale"));
    tool->MenuItem(QStringLiteral("AAllNutrientsTable"))->trigger();
    // Zero means that the earlier DOCNAME bookmark is gone too, not just that the new table
    // brought none.
    EXPECT_EQ(Document()->BookmarkCount(), 0);
    EXPECT_EQ(CellText(Document()->Table(1), 1, 1), QStringLiteral("Nutrient"));
    // RowIds reads ids from bookmarks and would find none here, so the rows are counted: one for
    // each enabled nutrient and one for the header.
    EXPECT_EQ(Document()->Table(1).RowCount(), EnabledIds().size() + 1);
}

// ---- Columns --------------------------------------------------------------------------------

TEST_F(Word97PublisherTablesTest, AverageDayGoesInBeforeThePerServeColumnHoldingTheInsertionPoint)
{
    Word97PublisherToolWindow* tool = Publish();
    ASSERT_NE(tool, nullptr);
    tool->MenuItem(QStringLiteral("AAllNutrientsTable"))->trigger();
    const DocxDocumentPtr document = Document();
    DocxTable table = document->Table(1);
    ASSERT_EQ(CellText(table, 1, 2), QStringLiteral("Per Serve"));
    // After the insertion the selection stands behind the table, which is why the column buttons
    // are still hidden.
    EXPECT_FALSE(tool->InsertColCmd()->isVisibleTo(tool));
    // A click in column 2 picks the place of insertion: the new column takes number 2 and pushes
    // "Per Serve" to 3.
    ClickInView(table.Cell(3, 2).Range().Start());
    ASSERT_TRUE(tool->InsertColCmd()->isVisibleTo(tool)) << "the selection lies in an analyses table";
    QTest::mouseClick(tool->InsertColCmd(), Qt::LeftButton);
    Choose(tool->InsertColmenu(), QStringLiteral("ICAvgDay"));

    // The table is fetched from the document again, so the checks see it with its new column.
    table = document->Table(1);
    ASSERT_EQ(table.ColumnCount(), 4);
    EXPECT_EQ(Header(table), (QStringList{"Nutrient", "Avg/Day", "Per Serve", "Per 100g"}));
    for (int r = 2; r <= table.RowCount(); ++r) {
        // The code expected in the new cell is built from the same row's name item: a row named by
        // A_N_1 must hold A_AVGDAY_1. A column filled in another order than the rows would fail
        // here.
        const QString id = Word97PublisherModel::ItemCodePart3(BookmarkNames(table.Cell(r, 1).Range()).value(0));
        EXPECT_EQ(BookmarkNames(table.Cell(r, 2).Range()), QStringList{QStringLiteral("A_AVGDAY_") + id}) << r;
    }
    EXPECT_EQ(messages.Count(), 0);
    Session()->View()->Refresh();
    TestSupport::SaveScreenshot(Session()->View(), QStringLiteral("DocxView-inserted-column"));
}

TEST_F(Word97PublisherTablesTest, ColumnNumberPastTheTableAddsAtTheEndAndLeadingZerosGo)
{
    Word97PublisherToolWindow* tool = Publish();
    ASSERT_NE(tool, nullptr);
    Word97PublisherModel& model = tool->Model();
    // The working document is taken from the model after the update has begun, and the items are
    // written before it ends.
    model.BeginWordUpdate();
    const DocxDocumentPtr document = model.WordDoc;
    // A range of no length just before the document's last character, so that the table goes in
    // ahead of the closing paragraph mark.
    const DocxRange end = document->Range(document->Length() - 1, document->Length() - 1);
    DocxTable table = document->AddTable(end, 2, 2);
    // The name is stored under 007 and the average under 7. The column finds its value only if the
    // id read from A_N_007 is reduced to 7; A_AVGDAY_007 has no value.
    model.SetItemValue(QStringLiteral("A_N_007"), QStringLiteral("Water (g)"));
    model.SetItemValue(QStringLiteral("A_AVGDAY_7"), QStringLiteral("512.00"));
    model.InsertItemInCell(table.Cell(2, 1), QStringLiteral("A_N_007"));
    // Column 9 does not exist in a table of two columns, so the new one becomes number 3 at the
    // right end.
    model.InsertColumnAt(table, 9, QStringLiteral("A"), QStringLiteral("AVGDAY"), QStringLiteral("Avg/Day"));
    ASSERT_EQ(table.ColumnCount(), 3);
    EXPECT_EQ(CellText(table, 1, 3), QStringLiteral("Avg/Day"));
    EXPECT_EQ(BookmarkNames(table.Cell(2, 3).Range()), QStringList{"A_AVGDAY_7"});
    EXPECT_EQ(CellText(table, 2, 3), QStringLiteral("512.00"));
    model.EndWordUpdate();
}

TEST_F(Word97PublisherTablesTest, FullAndShortNameColumnsBothHeadNameWithTheirOwnItems)
{
    Word97PublisherToolWindow* tool = Publish();
    ASSERT_NE(tool, nullptr);
    tool->MenuItem(QStringLiteral("AAllNutrientsTable"))->trigger();
    const DocxDocumentPtr document = Document();
    const int energyRow = static_cast<int>(EnabledIds().indexOf(1)) + 2;
    // Each column goes in at column 2, so the one inserted last stands further left: the short
    // name is pushed to column 3 and the full name takes column 2.
    for (const char* item : {"ICShortName", "ICFullName"}) {
        DocxRange at = document->Table(1).Cell(energyRow, 2).Range();
        at.Collapse(false);
        at.Select();
        tool->MenuItem(QString::fromLatin1(item))->trigger();
    }
    const DocxTable table = document->Table(1);
    EXPECT_EQ(Header(table), (QStringList{"Nutrient", "Name", "Name", "Per Serve", "Per 100g"}));
    // A bookmark name can stand only once in a document and A_N_1 already marks the first column.
    // The second appearance is therefore a reference to it, without a bookmark of its own.
    EXPECT_TRUE(BookmarkNames(table.Cell(energyRow, 2).Range()).isEmpty());
    EXPECT_EQ(PublisherTest::RefNames(table.Cell(energyRow, 2).Range()), QStringList{"A_N_1"})
        << "the full name is an item the table has already";
    // The short name has a code of its own, A_A_1, not used in the table before, so it gets a real
    // bookmark.
    EXPECT_EQ(BookmarkNames(table.Cell(energyRow, 3).Range()), QStringList{"A_A_1"});
    EXPECT_EQ(CellText(table, energyRow, 3), QStringLiteral("Energy"));
}

TEST_F(Word97PublisherTablesTest, DeleteColumnRemovesTheColumnHoldingTheInsertionPointOnly)
{
    Word97PublisherToolWindow* tool = Publish();
    ASSERT_NE(tool, nullptr);
    tool->MenuItem(QStringLiteral("AAllNutrientsTable"))->trigger();
    const DocxDocumentPtr document = Document();
    ClickInView(document->Table(1).Cell(2, 2).Range().Start());
    ASSERT_TRUE(tool->DeleteColCmd()->isVisibleTo(tool));
    QTest::mouseClick(tool->DeleteColCmd(), Qt::LeftButton);
    EXPECT_EQ(Header(document->Table(1)), (QStringList{"Nutrient", "Per 100g"}));
    // The bookmark has to go with its cell, or the document would still claim an item that it no
    // longer shows.
    EXPECT_FALSE(document->BookmarkExists(QStringLiteral("A_PERSERVE_1")));

    const QString before = document->Content().Text();
    ClickInView(0);
    EXPECT_FALSE(tool->DeleteColCmd()->isVisibleTo(tool));
    // The button is hidden outside a table and cannot be clicked, so its handler is called
    // directly: it must check the selection itself and not rely on the button being out of sight.
    tool->DeleteColCmd_Click();
    EXPECT_EQ(document->Content().Text(), before) << "outside a table nothing is deleted";
    EXPECT_EQ(messages.Count(), 0);
}

}  // namespace
