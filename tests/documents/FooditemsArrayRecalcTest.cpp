// The food-items grid as the numerical heart of a document: loading its rows
// and settings from the document and storing them back, resolving each row
// to a composition, summing the rows into the analysis and answering it per
// basis, the recalculation passes in the background, serves and yield, and
// the layout helpers.
//
// Foods come from a scripted food source standing in for the food
// database: a food holds 100 g with its energy (nutrient 1) and water
// (nutrient 7) per 100 g, and is scaled by the same rules as any
// composition.

#include "docmodel/DocumentDatabase.h"

#include "panes/CatalogueIds.h"
#include "controls/DBCC.h"
#include "core/GlobalX.h"
#include "core/VariantArray.h"
#include "core/Win32API.h"
#include "docmodel/FoodRowText.h"
#include "controls/DocumentControl.h"
#include "grid/window/FoodItemsColumnLayout.h"
#include "grid/window/FooditemsArray.h"
#include "documents/KalorvaneCC1.h"
#include "panes/Overrides.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/IList.h"
#include "nutrition/Nutrients.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <map>

namespace {

using Cells = QList<QPair<int32_t, QString>>;

using CatalogueIds::kEnergy;
using CatalogueIds::kWater;
using CalcFunctions::kUnknown;

// What the food source answers for one food, per 100 g.
struct Food {
    // Tests fill this struct by position: {10.0f, 0.0f, 3, 7} means energy 10, water 0, mapStatus
    // 3 and errorCode 7. A new field therefore belongs at the end, since one put in between would
    // shift the values of the existing braces.
    float energy = 0.0f;
    float water = 0.0f;
    int16_t mapStatus = 3;
    int16_t errorCode = 0;
    QString newName = QString();
    // A further nutrient and its value, for word codes.
    int32_t extraId = 0;
    // Written after energy and water, and not at all while extraId is 0. An extraId of 1 or 7
    // would overwrite those two values.
    float extraValue = 0.0f;
    // A declaration group: the food is then declared under its name.
    QString declarationGroup = QString();
};

// The grid under test with its food lookup replaced by the foods map. Row resolution, totals and
// layout stay those of the base class. The small accessors open protected state so that tests can
// read one row's composition or the weight before yield.
class SourcedGrid : public FooditemsArray
{
public:
    using FooditemsArray::FooditemsArray;
    // The flag can add interview mode but not remove it: with interview false the base class still
    // decides.
    bool InInterviewMode() const override { return interview || FooditemsArray::InInterviewMode(); }
    void SetNestingDepth(int32_t depth) { Resolver().SetNestingDepth(depth); }
    CompositionRef RowComp(int32_t row) const { return Items().Composition(row); }
    float WeightBeforeYield() const { return mWeightBeforeYield; }

    // Keyed by the exact text of the food column. A name that is missing here resolves as a
    // default Food, that is, with zero energy and water and no error.
    std::map<QString, Food> foods;
    // Names in the order the grid asked for them, repeats included, so a test can tell which rows
    // were resolved, and how often.
    QStringList calls;
    // Run after the source has answered for a food.
    std::function<void(const QString&)> afterCall;
    // Read by InInterviewMode at the time of the call, so a test may set it after the grid is
    // built.
    bool interview = false;

protected:
    // Answers one row. The composition is first built as 100 g of the food and then scaled by
    // SetNut to the row's amount, measure and frequency. With energy 1600, a row of 5 g comes out
    // at 80.
    void CalcRowAmount(DBCC&, CompositionRef& c, const QString& name, const QString&, float amount,
                       const QString& measure, const QString& freq, QString& newName, QString&, QString&,
                       int16_t& mapStatus, int16_t& errorCode, const RetentionFactorProfile*, bool) override
    {
        calls.append(name);
        const Food food = foods.count(name) ? foods.at(name) : Food{};
        // The pointer is passed by reference, so a row without a composition receives a new one
        // here, while an existing one is overwritten in place.
        if (!c)
            c = std::make_shared<Composition>();
        // A reused composition still holds the values of an earlier pass. Zeroing it first keeps
        // an old extra nutrient from surviving a change of the scripted food.
        c->SetNutrients2Zero();
        c->SetWeight(100.0f);
        c->SetNutrient(kEnergy, food.energy);
        c->SetNutrient(kWater, food.water);
        if (food.extraId)
            c->SetNutrient(food.extraId, food.extraValue);
        // The ingredient list is touched just for foods that script a group, so the other tests
        // run without declaration names.
        if (!food.declarationGroup.isEmpty()) {
            c->IList()->SetIngredientType(IList::kSimpleIngredient);
            c->IList()->SetDeclarationName(name);
            c->IList()->SetDeclarationGroup(food.declarationGroup);
        }
        // The scaling has to follow the per 100 g values, because it works on what the composition
        // holds at this point.
        c->SetNut(nullptr, amount, measure, freq);
        mapStatus = food.mapStatus;
        errorCode = food.errorCode;
        newName = food.newName;
        if (afterCall)
            afterCall(name);
    }
};

// A database that is an interview post-processing database.
class PostInterviewDatabase : public DBClass
{
public:
    // Opens and reads like any DBClass and differs in this one answer, which lets a test swap it
    // in for the ordinary database on the same path.
    bool IsPostInterviewProcessingDatabase() const override { return true; }
};

// Each test gets a real document window with a SourcedGrid bound to its document control. Tests
// write rows with Fill, FoodRow or Load, run a pass with Recalc, and read the results from the
// cells, the row compositions or the analysis.
class GridRecalc : public DocModelTest::DocumentDatabaseTest
{
protected:
    // An ASSERT that fails inside Start leaves just that function. It still counts as a fatal
    // failure of SetUp, so googletest skips the test body and the half-built pointers are not
    // used.
    void SetUp() override
    {
        DocumentDatabaseTest::SetUp();
        Start();
    }
    void TearDown() override
    {
        // The window goes first because its document control was given the address of dbcc. The
        // grid is its child and goes with it, so the grid and host pointers must not be used after
        // this.
        window.reset();
        // Drops the control's hold on the database before the base fixture takes its own part
        // down.
        dbcc.SetDBClass(nullptr);
        DocumentDatabaseTest::TearDown();
    }

    // A document window holding the grid over a new recipe of the database.
    void Start()
    {
        // Every nutrient of the database shown, so that values read back.
        Open(3, [](MyDatabase& f) {
            f.Execute(QStringLiteral("DELETE FROM Nutrients"));
            // Gives ids 1 to 299, the same range that the search for a word-code nutrient further
            // down walks through.
            for (int32_t id = 1; id < 300; ++id)
                f.Execute(QStringLiteral("INSERT INTO Nutrients (id, Name, IsEnabledForEdit) VALUES (?, ?, -1)"),
                          QVariantList{id, QStringLiteral("N%1").arg(id)});
        });
        db->Nutrients();
        dbcc.SetDBClass(db);
        window = std::make_unique<KalorvaneCC1>();
        window->resize(1000, 600);
        host = window->GetDocumentControl();
        grid = new SourcedGrid(window.get());
        // Names the document control the grid is to bind to. This comes before the document is
        // opened, and the check of DocHost below confirms that the grid found the window's own
        // control.
        grid->UserControl_ReadProperties({{QStringLiteral("DataSource"), QStringLiteral("Doc")}});
        grid->Move(0, 0, 14000, 7000);
        host->SetDB(&dbcc);
        bool success = false;
        host->OpenDoc(2, true, success);
        ASSERT_TRUE(success);
        ASSERT_EQ(grid->DocHost(), host);
        // Icon 0 and CalcMethod 0 make the analysis the sum of the rows. Other values replace that
        // sum by fixed results, as the test of the calculation method shows, so both are pinned
        // here for the rest of the tests.
        host->SetDataProperty(QStringLiteral("Icon"), QVariant::fromValue<int16_t>(0));
        host->SetDataProperty(QStringLiteral("CalcMethod"), QVariant::fromValue<int16_t>(0));
    }

    GridModel& cells() { return grid->Grid(); }
    void Fill(int32_t row, const Cells& values)
    {
        // Writes through the grid's own row items, whereas At reads the model, so a test sees what
        // the grid has put into its cells.
        for (const auto& [col, text] : values)
            grid->Items().SetText(row, col, text);
    }
    QString At(int32_t row, int32_t col) { return cells().TextMatrix(row, col); }
    void FoodRow(int32_t row, const QString& name, const QString& quantity, const QString& freq = QString())
    {
        // Column 12 is the food, 13 the quantity and 15 the frequency. Column 11 gets a plain text
        // without a leading dash, which keeps the row from counting as an ingredient of the row
        // above. Leaving out the frequency clears any that an earlier call wrote.
        Fill(row, {{11, QStringLiteral("x")}, {12, name}, {13, quantity}, {15, freq}});
    }
    // Loads the grid from a Foods value whose rows give cells by column.
    void Load(const QList<Cells>& rows, const QString& marker = QString())
    {
        // Element 0 of the stored value is the layout marker, element 1 the header row, and the
        // data rows follow. Load({{}, {...}}) therefore stores three elements and fills grid row
        // 1.
        QVariantList foods{marker};
        for (const Cells& row : rows) {
            QStringList texts(16);
            // The 16 stored texts stand for grid columns 2 to 17, so column 12 goes to index 10. A
            // column outside that range would index past the list.
            for (const auto& [col, text] : row)
                texts[col - 2] = text;
            foods.append(FoodRowText::JoinCells(texts));
        }
        host->SetDataProperty(QStringLiteral("Foods"), QVariant::fromValue(VariantArray(VariantKind::Text, 0, foods)));
        // The second argument gives the direction: false loads the grid from the document, true
        // stores it back.
        grid->Update(host, false, false);
    }
    // The second true runs the pass before the call returns. With false the pass is left to the
    // recalculation timer, which needs an event loop.
    void Recalc() { grid->Refresh2(true, true); }
    CompositionRef Analysis() { return grid->CalculatedAnalysis(); }
    // Follows the pointer without a check, so call it after a pass has given the row a
    // composition.
    float Energy(int32_t row) { return grid->RowComp(row)->nutrient(kEnergy); }
    int32_t ForeColour(int32_t row, int32_t col)
    {
        // Colours are numbers with red in the lowest byte: 255 is red and 0xFF0000 is blue.
        return cells().Cell(GridModel::CellProperty::ForeColor, row, col).toInt();
    }

    DBCC dbcc;
    std::unique_ptr<KalorvaneCC1> window;
    DocumentControl* host = nullptr;
    SourcedGrid* grid = nullptr;
};

// ---- Loading and storing ------------------------------------------------------------------

TEST_F(GridRecalc, AFoodsValueOfTheHeaderOnlyGivesFiftyEmptyRowsUnderIt)
{
    Load({{}});
    EXPECT_EQ(cells().Rows(), 51);
    EXPECT_EQ(cells().Row(), 1);
    EXPECT_EQ(At(0, 12), QStringLiteral("Food")) << "an empty header takes the default name";
}

TEST_F(GridRecalc, TheOlderLayoutJoinsTheMeasureAndKeepsOnlyItsOwnSourcesKeys)
{
    // Marker "1" selects the older layout, with quantity and measure in two columns and the key's
    // source in column 3. Row 1 has the source that is kept, so its key 123 becomes "1:123". Row 2
    // names source 77 and its key 456 is lost.
    Load({{}, {{13, QStringLiteral("2")}, {14, QStringLiteral(" cups")}, {3, QStringLiteral("1515151819")},
               {4, QStringLiteral("123")}},
          {{3, QStringLiteral("77")}, {4, QStringLiteral("456")}}},
         QStringLiteral("1"));
    EXPECT_EQ(At(1, 13), QStringLiteral("2 cups"));
    EXPECT_EQ(At(1, 14), QString());
    EXPECT_EQ(At(1, 4), QStringLiteral("1:123"));
    EXPECT_EQ(At(1, 3), QString());
    EXPECT_EQ(At(2, 4), QString()) << "another source's key is dropped";
}

TEST_F(GridRecalc, ColumnWidthsComeFromTheDocumentOrTheDefaults)
{
    struct Case {
        const char* name;
        QVariant widths;
        int32_t col;
        int32_t width;
        bool hidden;
    };
    auto stored = [](int32_t dayWidth) {
        QVariantList widths(18, 500);
        // The stored list runs one ahead of the grid: element 8 is the width of column 7.
        widths[8] = dayWidth;
        return QVariant::fromValue(VariantArray(VariantKind::Long, 0, widths));
    };
    // The expected width is checked for hidden columns too, since it is what they return to when
    // shown. A stored -2000 hides the column but keeps 2000, while a stored 0 has no size to keep
    // and falls back to 1440.
    const Case cases[] = {
        {"no widths: Food", QVariant(), 12, 3000, false},
        {"no widths: Quantity", QVariant(), 13, 3000, false},
        {"no widths: Day", QVariant(), 7, 14400, true},
        {"no widths: Meal", QVariant(), 8, 14400, true},
        {"no widths: Time", QVariant(), 9, 14400, true},
        {"no widths: Description", QVariant(), 11, 14400, true},
        {"no widths: Freq", QVariant(), 15, 14400, true},
        {"a stored 0 hides Day", stored(0), 7, 1440, true},
        {"a negative width hides Day", stored(-2000), 7, 2000, true},
    };
    for (const Case& c : cases) {
        // Set before Load, because the widths are applied while the grid loads. An empty QVariant
        // stands for a document that has none stored.
        host->SetDataProperty(QStringLiteral("FoodGridColWidths"), c.widths);
        Load({{}});
        EXPECT_EQ(cells().ColWidth(c.col), c.width) << c.name;
        EXPECT_EQ(cells().ColHidden(c.col), c.hidden) << c.name;
    }
}

TEST_F(GridRecalc, AfterLoadingTheNutrientColumnIsHiddenWithoutHeaderAndTheGridUnchanged)
{
    // Marked as changed beforehand, so that the final check proves the load itself resets the
    // mark.
    grid->SetDirty(true);
    Load({{{17, QStringLiteral("Energy")}}});
    EXPECT_TRUE(cells().ColHidden(17));
    EXPECT_EQ(At(0, 17), QString());
    EXPECT_FALSE(grid->Dirty2());
}

TEST_F(GridRecalc, AStoreWritesTheRowsAndAnEmptyServesBoxAsUnknown)
{
    Load({{}});
    FoodRow(1, QStringLiteral("Bread"), QStringLiteral("30 g"));
    grid->Serves()->clear();
    grid->SetDirty(true);
    grid->Update(host, true, false);
    EXPECT_EQ(host->DataProperty(u"ServeValue").toFloat(), kUnknown);
    const VariantArray foods = host->DataProperty(u"Foods").value<VariantArray>();
    // An upper bound of 2 means marker, header and one food row: the empty rows below Bread are
    // not stored.
    ASSERT_EQ(foods.UBound(), 2);
    EXPECT_TRUE(foods.At(2).toString().contains(QStringLiteral("Bread")));
    EXPECT_FALSE(grid->Dirty2());
}

TEST_F(GridRecalc, APostInterviewDatabaseCapsTheFittedColumns)
{
    // A second connection to the file that db already has open. It is put into dbcc before Load,
    // since the columns are fitted during loading.
    auto post = std::make_shared<PostInterviewDatabase>();
    ASSERT_TRUE(post->OpenDB2(path));
    dbcc.SetDBClass(post);
    // Texts of 200 and 300 characters push the fitted widths up against the two limits.
    Load({{}, {{11, QString(200, QLatin1Char('d'))}, {12, QString(300, QLatin1Char('f'))}}});
    EXPECT_LE(cells().ColWidth(11), 2880);
    EXPECT_LE(cells().ColWidth(12), 4320);
    // The ordinary database is bound again before the other one closes, so the window is not left
    // on a closed database for teardown.
    dbcc.SetDBClass(db);
    post->CloseDB();
}

TEST(FooditemsArrayHelpers, AnyNodeCheckedLooksAtEveryDepthBelowTheNode)
{
    // Items without a tree widget are enough here. The root deletes its children when it leaves
    // scope, so the two raw pointers need no delete.
    QTreeWidgetItem root;
    auto* child = new QTreeWidgetItem(&root);
    auto* grandchild = new QTreeWidgetItem(child);
    grandchild->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(FooditemsArray::AnyNodeChecked(&root));
    grandchild->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(FooditemsArray::AnyNodeChecked(&root));
    EXPECT_FALSE(FooditemsArray::AnyNodeChecked(grandchild)) << "the node itself does not count";
}

// ---- Row resolution ------------------------------------------------------------------------------

TEST_F(GridRecalc, ABlankFoodWeighsItsQuantityWithNoNutrients)
{
    // The leading "!" marks a blank food. Its weight is read straight from the quantity, so 200 g
    // weighs 200. A cup of nothing in particular has no known weight, and row 2 becomes unknown
    // instead of zero.
    FoodRow(1, QStringLiteral("!Water"), QStringLiteral("200 g"));
    FoodRow(2, QStringLiteral("!Water"), QStringLiteral("1 cup"));
    Recalc();
    EXPECT_EQ(grid->RowComp(1)->Weight(), 200.0f);
    EXPECT_EQ(Energy(1), 0.0f);
    EXPECT_EQ(grid->RowComp(1)->nutrient(kWater), 0.0f);
    EXPECT_EQ(Energy(2), kUnknown);
    EXPECT_TRUE(grid->calls.isEmpty()) << "blank foods never reach the food source";
}

TEST_F(GridRecalc, AGroupReferenceTakesTheGroupScaledToItsQuantity)
{
    grid->foods[QStringLiteral("Cream")] = {400.0f};
    grid->foods[QStringLiteral("Flour")] = {1000.0f};
    FoodRow(3, QStringLiteral("Cream"), QStringLiteral("100 g"));
    FoodRow(4, QStringLiteral("Flour"), QStringLiteral("50 g"));
    FoodRow(5, QStringLiteral("Cream"), QStringLiteral("50 g"));
    // Column 9 puts a row into a group by its bracketed name. A food text of "=[Sauce]" then
    // refers to the sum of the rows carrying that name.
    for (int32_t row : {3, 4, 5})
        Fill(row, {{9, QStringLiteral("[Sauce]")}});
    FoodRow(6, QStringLiteral("=[Sauce]"), QStringLiteral("50 g"));
    Recalc();
    // The sauce: 200 g holding 400 + 500 + 200 kJ.
    EXPECT_EQ(grid->RowComp(6)->Weight(), 50.0f);
    // 50 g out of the 200 g sauce is a quarter, so 1100 gives 275. Were the reference row counted
    // in the total as well, the analysis would be 1375 instead of 1100.
    EXPECT_FLOAT_EQ(Energy(6), 1100.0f / 4.0f);
    EXPECT_FLOAT_EQ(Analysis()->nutrient(kEnergy), 1100.0f) << "the reference row is not counted again";
}

TEST_F(GridRecalc, AGroupThatRefersToItselfStopsWithUnknownValues)
{
    FoodRow(1, QStringLiteral("=[A]"), QStringLiteral("100 g"));
    // The row is a member of the very group it refers to, so resolving it asks for itself again.
    // The pass has to end, and the row must not look like a real value.
    Fill(1, {{9, QStringLiteral("[A]")}});
    Recalc();
    EXPECT_EQ(Energy(1), kUnknown);
}

TEST_F(GridRecalc, ARelativeFrequencyMultipliesTheFoodsAboveAndShowsBlue)
{
    cells().SetColHidden(15, false);
    cells().SetColWidth(15, 500);
    grid->foods[QStringLiteral("Tea")] = {10.0f};
    grid->foods[QStringLiteral("Sugar")] = {1600.0f};
    FoodRow(1, QStringLiteral("Tea"), QStringLiteral("100 g"), QStringLiteral("2D"));
    FoodRow(2, QStringLiteral("Sugar"), QStringLiteral("5 g"), QStringLiteral("*3"));
    Fill(3, {{7, QStringLiteral("Monday")}});
    FoodRow(4, QStringLiteral("Sugar"), QStringLiteral("5 g"), QStringLiteral("*3"));
    Recalc();
    // "2D" counts as 2 and "*3" multiplies it, giving 6. The sugar holds 80 in 5 g and so 480 in
    // all.
    EXPECT_FLOAT_EQ(grid->Resolver().EffectiveFrequency(2), 6.0f);
    EXPECT_FLOAT_EQ(Energy(2), 80.0f * 6.0f);
    for (int32_t col = 12; col <= 17; ++col)
        EXPECT_EQ(ForeColour(2, col), 0xFF0000) << "column " << col;
    // The day row in between cuts the chain. Row 4 has no frequency above it within its own day,
    // so its "*3" has nothing to multiply.
    EXPECT_EQ(grid->Resolver().EffectiveFrequency(4), kUnknown) << "nothing above the day row";
    EXPECT_EQ(Energy(4), kUnknown);
}

TEST_F(GridRecalc, TheFoodDatabasesReportIsWrittenIntoTheRow)
{
    cells().SetColHidden(15, false);
    grid->foods[QStringLiteral("Tea")] = {10.0f, 0.0f, 3, 7};
    grid->foods[QStringLiteral("Cocoa")] = {10.0f, 0.0f, 2, 0, QStringLiteral("$$Cocoa powder")};
    FoodRow(1, QStringLiteral("Tea"), QStringLiteral("100 g"));
    FoodRow(2, QStringLiteral("Cocoa"), QStringLiteral("10 g"));
    Recalc();
    // Column 1 keeps the number of the column at fault, here 15, and that cell turns red together
    // with the nutrient column.
    EXPECT_EQ(At(1, 1), QStringLiteral("15"));
    EXPECT_EQ(ForeColour(1, 15), 255);
    EXPECT_EQ(ForeColour(1, 17), 255);
    EXPECT_EQ(grid->RowErrorCode(1), 7);
    EXPECT_EQ(At(2, 12), QStringLiteral("Cocoa")) << "a stored $$ name never replaces the row's";

    // The same row now resolves without an error. The second pass must clear the mark that the
    // first one left in column 1.
    grid->foods[QStringLiteral("Tea")].errorCode = 0;
    Recalc();
    EXPECT_EQ(At(1, 1), QString());
}

// ---- Totals and values by basis ---------------------------------------------------------------

TEST_F(GridRecalc, DaysAverageWhileTheDayColumnIsShownAndSumOtherwise)
{
    grid->foods[QStringLiteral("Bread")] = {1000.0f};
    Fill(1, {{7, QStringLiteral("Monday")}});
    FoodRow(2, QStringLiteral("Bread"), QStringLiteral("100 g"));
    Fill(3, {{7, QStringLiteral("Tuesday")}});
    FoodRow(4, QStringLiteral("Bread"), QStringLiteral("200 g"));
    struct Case {
        bool dayShown;
        float energy;
        int32_t days;
    };
    // Monday holds 1000 and Tuesday 2000. With the day column shown the result is 3000 / 2 = 1500
    // over 2 days; with it hidden the day rows do not divide anything and the plain sum of 3000
    // remains.
    for (Case c : {Case{true, 1500.0f, 2}, {false, 3000.0f, 0}}) {
        cells().SetColHidden(7, !c.dayShown);
        Recalc();
        EXPECT_FLOAT_EQ(Analysis()->nutrient(kEnergy), c.energy) << c.dayShown;
        EXPECT_EQ(grid->numdays(), c.days) << c.dayShown;
    }
}

TEST_F(GridRecalc, SelectedWholeRowsAreTheAnalysisAndTheInformationLineCountsRowsAndDays)
{
    grid->foods[QStringLiteral("Bread")] = {1000.0f};
    cells().SetColHidden(7, false);
    grid->Items().SetText(0, 7, QStringLiteral("Day"));
    Fill(1, {{7, QStringLiteral("Monday")}});
    Fill(7, {{7, QStringLiteral("Tuesday")}});
    for (int32_t row : {2, 3, 4, 5, 6, 8, 9, 10, 11, 12})
        FoodRow(row, QStringLiteral("Bread"), QStringLiteral("100 g"));
    // A single cell is not a selection of rows, so the 3 in the first text is the position of the
    // current row. In the second text it is the number of selected rows, 3 to 5.
    cells().Select(3, 12, 3, 12);
    Recalc();
    EXPECT_FALSE(grid->IsSelectedAnalysis()) << "a selection inside one cell";
    EXPECT_EQ(grid->Info()->text(), QStringLiteral("3 of 12 rows (2 Days)."));

    // Columns 1 to 17 cover the whole row, which is what turns a selection into the analysis:
    // three rows of 1000 give 3000.
    cells().Select(3, 1, 5, 17);
    Recalc();
    EXPECT_TRUE(grid->IsSelectedAnalysis());
    EXPECT_FLOAT_EQ(Analysis()->nutrient(kEnergy), 3000.0f);
    EXPECT_EQ(grid->Info()->text(), QStringLiteral("3 of 12 rows (1 Day).")) << "rows inside Monday span one day";
}

TEST_F(GridRecalc, TheNoteColumnTakesTheRoomLeftAndTheNutrientColumnGivesWay)
{
    GridModel& grid_ = cells();
    window->show();
    // Leaves column 12 as the one visible column among 1 to 15, so the fixed width is easy to
    // control.
    for (int32_t col = 1; col <= 15; ++col)
        grid_.SetColHidden(col, col != 12);
    grid_.SetColWidth(12, 1000);
    ASSERT_GT(grid->FoodItemsGrid()->ClientWidth(), grid->FixedColumnsWidth() + 2000);
    grid_.SetColHidden(17, false);
    grid_.SetColWidth(17, 550);
    // -1 stands for no particular column having been resized. Passing 16 below tells the grid that
    // the note column was widened and that the nutrient column has to pay for it.
    grid->FitColumns(-1);
    const int32_t note = grid_.ColWidth(16);
    EXPECT_EQ(note, grid->FoodItemsGrid()->ClientWidth() - grid->FixedColumnsWidth() - 550);

    struct Case {
        int32_t widenedBy;
        int32_t nutrientWidth;
        bool nutrientHidden;
    };
    // The two steps build on each other. The nutrient column starts at 550, so the first 500
    // leaves it 50; the second asks for more than it has, and it is hidden.
    for (Case c : {Case{500, 50, false}, {500, 50, true}}) {
        grid_.SetColWidth(16, grid_.ColWidth(16) + c.widenedBy);
        grid->FitColumns(16);
        EXPECT_EQ(grid_.ColHidden(17), c.nutrientHidden) << c.widenedBy;
        if (!c.nutrientHidden)
            EXPECT_EQ(grid_.ColWidth(17), c.nutrientWidth);
    }

    grid_.SetColWidth(12, grid->FoodItemsGrid()->ClientWidth());
    // The loop left the column hidden, so it is shown again before the case in which the fixed
    // columns take all the room.
    grid_.SetColHidden(17, false);
    grid->FitColumns(-1);
    EXPECT_EQ(grid_.ColWidth(16), 10) << "fixed columns that fill the grid leave the least";
}

TEST_F(GridRecalc, AnEmptyGridSumsToZerosOfNoRows)
{
    Recalc();
    // Zero and not kUnknown: a sum over no rows is a known amount of nothing.
    EXPECT_EQ(Analysis()->nutrient(kEnergy), 0.0f);
    EXPECT_EQ(Analysis()->NutrientDerivation(kEnergy), 3);
}

TEST_F(GridRecalc, ValuesPerBasis)
{
    grid->foods[QStringLiteral("Milk")] = {300.0f};
    FoodRow(1, QStringLiteral("Milk"), QStringLiteral("200 g"));
    host->SetDataProperty(QStringLiteral("VolumeML"), 250.0f);
    host->SetDataProperty(QStringLiteral("VolumeG"), 260.0f);
    Recalc();
    grid->Serves()->setText(QStringLiteral("4"));
    if (!grid->IsNumberOfServes())
        grid->ServesButton()->click();
    // A click on the button empties the box, so the number has to be entered again after it.
    grid->Serves()->setText(QStringLiteral("4"));
    struct Case {
        const char* basis;
        float value;
    };
    // 200 g of milk holds 600, which is 150 for one of 4 serves. 250 ml weighs 260 g, so 100 ml
    // weighs 104 g and holds 312. Two spellings of the 100 g basis show that case does not matter,
    // and an unrecognised basis gives kUnknown.
    for (Case c : {Case{"Per100ml", 312.0f}, {"PerServe", 150.0f}, {"per100G", 300.0f}, {"Per100g", 300.0f},
                   {"Total", 600.0f}, {"EERM", kUnknown}})
        EXPECT_FLOAT_EQ(grid->NutrientValue(kEnergy, QString::fromLatin1(c.basis)), c.value) << c.basis;
}

TEST_F(GridRecalc, PerMegajouleWithoutAnEnergyNutrientIsUnknown)
{
    // A host bound to no food database has no catalogue and so no energy nutrient.
    KalorvaneCC1 bare;
    auto* other = new SourcedGrid(&bare);
    other->UserControl_ReadProperties({});
    bare.GetDocumentControl()->SetDB(&control);
    other->BindDocumentHost(bare.GetDocumentControl());
    other->RecalcTotals(false);
    EXPECT_EQ(other->NutrientValue(kEnergy, QStringLiteral("1MJ")), kUnknown);
}

// ---- The recalculation pass ---------------------------------------------------------------------

TEST_F(GridRecalc, APercentageRecipeGivesTheFirstRowTheBalance)
{
    struct Case {
        const char* second;
        const char* third;
        const char* first;
    };
    // A balance not known, shares above 100 % in all or a row still without
    // its quantity, leaves the first row as it stands.
    for (Case c : {Case{"20%", "30%", "50.00%"}, {"60%", "70%", "10%"}, {"", "30%", "10%"}}) {
        // Rewritten for each case because a pass may replace it. In the first case 100 - 20 - 30
        // leaves 50, written back with two decimals.
        FoodRow(1, QStringLiteral("Flour"), QStringLiteral("10%"));
        FoodRow(2, QStringLiteral("Sugar"), QString::fromLatin1(c.second));
        FoodRow(3, QStringLiteral("Butter"), QString::fromLatin1(c.third));
        Recalc();
        EXPECT_EQ(At(1, 13), QString::fromLatin1(c.first)) << c.second << " " << c.third;
    }
}

TEST_F(GridRecalc, TheDocumentsCalculationMethodDecidesTheAnalysis)
{
    grid->foods[QStringLiteral("Bread")] = {1000.0f};
    struct Case {
        const char* name;
        int16_t icon;
        int16_t method;
        bool withRow;
        float energy;
    };
    // 50 g of Bread would sum to 500 at 50 g. The last two cases expect 100 g with zero or unknown
    // values, which shows that the method replaces the sum of the rows.
    for (Case c : {Case{"a food of no weight", 1, 0, false, kUnknown}, {"zero", 0, 2, true, 0.0f},
                   {"unknown", 0, 3, true, kUnknown}}) {
        host->SetDataProperty(QStringLiteral("Icon"), QVariant::fromValue(c.icon));
        host->SetDataProperty(QStringLiteral("CalcMethod"), QVariant::fromValue(c.method));
        FoodRow(1, c.withRow ? QStringLiteral("Bread") : QString(), c.withRow ? QStringLiteral("50 g") : QString());
        // FoodRow puts text into column 11 even when the food is empty, so it is cleared here to
        // leave the row truly blank.
        if (!c.withRow)
            Fill(1, {{11, QString()}});
        Recalc();
        EXPECT_EQ(Analysis()->Weight(), 100.0f) << c.name;
        EXPECT_EQ(Analysis()->nutrient(kEnergy), c.energy) << c.name;
    }
}

TEST_F(GridRecalc, AnOverrideOfAWordCodeIsMergedWithIt)
{
    // The first nutrient whose zero is the word No.
    Composition zero;
    zero.SetNutrients2Zero();
    int32_t flag = 0;
    for (int32_t id = 1; id < 300 && !flag; ++id)
        if (zero.nutrient(id) == CalcFunctions::Code::No)
            flag = id;
    ASSERT_NE(flag, 0);
    grid->foods[QStringLiteral("Bread")] = {1000.0f, 0.0f, 3, 0, QString(), flag, CalcFunctions::Code::No};
    FoodRow(1, QStringLiteral("Bread"), QStringLiteral("100 g"));
    // The window's own overrides pane, bound to its document host.
    Overrides* pane = window->ui().OverridesGrid;
    // The three lists run in parallel, and position 0 is a filler. The one real override sits at
    // position 1 in all of them: the nutrient, its value and its note.
    const QVariantList ids{0, flag};
    const QVariantList values{0.0f, CalcFunctions::Code::Trace};
    const QVariantList notes{QString(), QStringLiteral("from the supplier")};
    host->SetDataProperty(QStringLiteral("Overrides"),
                          QVariant::fromValue(VariantArray(
                              VariantKind::Variant, 0,
                              {QVariant(), QVariant::fromValue(VariantArray(VariantKind::Long, 0, ids)),
                               QVariant::fromValue(VariantArray(VariantKind::Single, 0, values)),
                               QVariant::fromValue(VariantArray(VariantKind::Text, 0, notes))})));
    // The pane must hold the overrides before the pass runs, because the analysis takes them from
    // there.
    pane->Update(host, false, false);
    Recalc();
    // The expected value comes from the merge of both codes, so an override that simply replaced
    // the row's code could fail here.
    EXPECT_EQ(Analysis()->nutrient(flag), CalcFunctions::MergeFlagValues(CalcFunctions::Code::No, CalcFunctions::Code::Trace));
    EXPECT_EQ(Analysis()->NutrientDerivation(flag), 3);
    EXPECT_EQ(Analysis()->NutrientMessage(flag), QStringLiteral("from the supplier"));
}

TEST_F(GridRecalc, TheIngredientListTakesTheDocumentsLabellingNames)
{
    struct Case {
        int32_t type;
        const char* name;
        const char* code;
    };
    for (Case c : {Case{4, "Pastry", ""}, {1, "", "E330"}}) {
        // All three properties are written in both cases, so the empty name of the second case
        // replaces "Pastry" from the first.
        host->SetDataProperty(QStringLiteral("IngredientType"), c.type);
        host->SetDataProperty(QStringLiteral("IlistName"), QString::fromLatin1(c.name));
        host->SetDataProperty(QStringLiteral("IlistAdditiveCodeNumber"), QString::fromLatin1(c.code));
        Recalc();
        EXPECT_EQ(Analysis()->IList()->DeclarationName(), QString::fromLatin1(c.name)) << c.type;
        EXPECT_EQ(Analysis()->IList()->AdditiveCode(), QString::fromLatin1(c.code)) << c.type;
    }
}

// A damaged stored type is reported on the analysis and taken as not set,
// and never reaches the list's checks of its types.
TEST_F(GridRecalc, AStoredIngredientTypeThatIsNoTypeIsTakenAsNotSet)
{
    host->Doc()->SetDocName(QStringLiteral("Pastry"));
    host->SetDataProperty(QStringLiteral("IlistName"), QStringLiteral("Pastry"));
    for (int32_t type : {0, 11, -7}) {
        host->SetDataProperty(QStringLiteral("IngredientType"), type);
        Recalc();
        EXPECT_EQ(Analysis()->IList()->IngredientType(), IList::kNotSet) << type;
        // The bad type is dropped by itself; the name stored next to it still reaches the list.
        EXPECT_EQ(Analysis()->IList()->DeclarationName(), QStringLiteral("Pastry")) << type;
        Nutrients none;
        EXPECT_TRUE(Analysis()->GetWarnings(&none, false).Item(QStringLiteral("K-1")).contains(
            QStringLiteral("Warning: The ingredient type %1 stored for \"Pastry\" is not a type; it is taken as "
                           "not set.")
                .arg(type)))
            << type;
    }
}

TEST_F(GridRecalc, TheIngredientsOfADeclarationGroupBecomeOneEntry)
{
    grid->foods[QStringLiteral("Carrot")] = {100.0f, 80.0f, 3, 0, QString(), 0, 0.0f, QStringLiteral("Vegetables")};
    grid->foods[QStringLiteral("Pea")] = {300.0f, 70.0f, 3, 0, QString(), 0, 0.0f, QStringLiteral("Vegetables")};
    grid->foods[QStringLiteral("Salt")] = {0.0f, 0.0f, 3, 0, QString(), 0, 0.0f, QStringLiteral("Seasoning")};
    FoodRow(1, QStringLiteral("Carrot"), QStringLiteral("50 g"));
    FoodRow(2, QStringLiteral("Pea"), QStringLiteral("30 g"));
    FoodRow(3, QStringLiteral("Salt"), QStringLiteral("2 g"));
    host->SetDataProperty(QStringLiteral("IngredientType"), IList::kSubRecipe);
    // Only groups named here are gathered. Salt has a group too, but "Seasoning" is not listed, so
    // it stays an entry of its own.
    host->SetDataProperty(QStringLiteral("IngredientGroups"), QStringLiteral("Vegetables"));
    Recalc();
    const IList& list = *Analysis()->IList();
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.iname(0), QStringLiteral("Salt"));
    EXPECT_EQ(list.iname(1), QStringLiteral("Vegetables"));
    EXPECT_EQ(list.ItemComposition(1)->IList()->Count(), 2);
    // Nutrient index 0 reads the weight: 50 g of carrot and 30 g of pea make one entry of 80 g. It
    // stands after 2 g of salt, so the order here is not by weight.
    EXPECT_FLOAT_EQ(list.iNutVal(1, 0), 80.0f);
}

TEST_F(GridRecalc, ABackgroundPassGivesWayToInputAndNeverRedoesAResolvedRow)
{
    FoodRow(1, QStringLiteral("Apple"), QStringLiteral("100 g"));
    FoodRow(2, QStringLiteral("Bread"), QStringLiteral("100 g"));
    FoodRow(3, QStringLiteral("Cheese"), QStringLiteral("100 g"));
    QWidget typedInto;
    typedInto.show();
    bool typed = false;
    grid->afterCall = [&](const QString& name) {
        // The key is sent once. Without the flag, the retry of Bread would be interrupted again,
        // and the pass would not get past that row.
        if (name == QLatin1String("Bread") && !typed) {
            typed = true;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QCoreApplication::sendEvent(&typedInto, &press);
        }
    };
    Win32API::IsUserInputPending();
    // The signal marks a finished pass, so the spy must still be empty after the interruption.
    QSignalSpy completed(grid, &FooditemsArray::AnalysisChanged);
    grid->Refresh2(true, false);
    EXPECT_TRUE(grid->RecalcTimer()->isActive());
    EXPECT_EQ(grid->RecalcTimer()->interval(), 200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return typed; }, 10000));
    EXPECT_TRUE(grid->RecalcTimer()->isActive()) << "the stopped pass is scheduled again";
    EXPECT_EQ(grid->RecalcTimer()->interval(), 200);
    EXPECT_TRUE(completed.isEmpty());
    ASSERT_TRUE(completed.wait(TestSupport::TimeLimitMs(10000)));
    // Apple's result from the stopped pass is kept. Bread had been answered when the key arrived,
    // but its row was given up, so it is asked for a second time before Cheese.
    EXPECT_EQ(grid->calls, (QStringList{QStringLiteral("Apple"), QStringLiteral("Bread"), QStringLiteral("Bread"),
                                        QStringLiteral("Cheese")}))
        << "only the row given up is resolved again";
    EXPECT_FALSE(grid->IsRecalculating());
}

TEST_F(GridRecalc, AnInterviewStartsNoPass)
{
    grid->interview = true;
    grid->Refresh2(true, false);
    EXPECT_FALSE(grid->RecalcTimer()->isActive());
    grid->Refresh2(true, true);
    EXPECT_TRUE(grid->calls.isEmpty());
}

// ---- Layout helpers ---------------------------------------------------------------------------------

TEST_F(GridRecalc, IngredientRowsSumUnderTheirParentWithinNestingLimits)
{
    grid->foods[QStringLiteral("Flour")] = {1000.0f};
    grid->foods[QStringLiteral("Butter")] = {3000.0f};
    cells().SetColHidden(11, false);
    FoodRow(1, QStringLiteral("Pie"), QStringLiteral("1 serve"));
    // The leading dash in column 11 makes this row an ingredient of the row above it. Row 4 has
    // plain text there and ends the list, so its 100 g of flour is not counted.
    Fill(2, {{11, QStringLiteral("- flour")}, {12, QStringLiteral("Flour")}, {13, QStringLiteral("100 g")}});
    Fill(3, {{11, QStringLiteral("- butter")}, {12, QStringLiteral("Butter")}, {13, QStringLiteral("50 g")}});
    FoodRow(4, QStringLiteral("Flour"), QStringLiteral("100 g"));
    Composition sum;
    grid->Resolver().SumIngredientRows(1, sum);
    // 100 g of flour gives 1000 and 50 g of butter gives 1500, together 2500 in 150 g.
    EXPECT_FLOAT_EQ(sum.nutrient(kEnergy), 2500.0f);
    EXPECT_FLOAT_EQ(sum.Weight(), 150.0f);

    // The same composition is passed in again, so the result also shows that the old 2500 is
    // cleared before summing.
    grid->Resolver().SumIngredientRows(cells().Rows() - 1, sum);
    EXPECT_EQ(sum.nutrient(kEnergy), 0.0f) << "the last row has nothing under it";

    // The sum goes one level deeper, from 19 to 20, which is where nesting stops and the answer
    // turns unknown.
    grid->SetNestingDepth(19);
    grid->Resolver().SumIngredientRows(1, sum);
    EXPECT_EQ(sum.nutrient(kEnergy), kUnknown) << "the twentieth nesting";
}

TEST_F(GridRecalc, SavedWidthsFollowTheSetOfHiddenColumns)
{
    SourcedGrid fresh;
    fresh.UserControl_ReadProperties({});
    fresh.Move(0, 0, 9000, 3000);
    const QString key = FoodItemsColumnWidths::VisibilityKey(FoodItemsColumnWidths::ColumnsOf(fresh.Grid()));
    // One letter for each column from 0 to 15, V for visible and H for hidden. Widths are saved
    // under this text, so another set of hidden columns has its own saved widths.
    EXPECT_EQ(key, QStringLiteral("VHHHHHHVVVHVVVHH"));
    struct Case {
        const char* name;
        int32_t stored;
        int32_t width;
    };
    for (Case c : {Case{"a width is applied", 4000, 4000}, {"0 is not", 0, 2500}, {"wider than the grid", 20000, 2500}}) {
        // Put back to 2500 for each case, so a stored width that is refused can be told from one
        // that was applied. The grid is 9000 wide, which rules out 20000.
        fresh.Grid().SetColWidth(12, 2500);
        QStringList widths(16, QStringLiteral("500"));
        widths[12] = QString::number(c.stored);
        Win32API::SaveSetting(QStringLiteral("FoodItemsGrid"), key, widths.join(QLatin1Char(';')));
        fresh.RestoreColumnWidths();
        EXPECT_EQ(fresh.Grid().ColWidth(12), c.width) << c.name;
    }
    fresh.SaveColumnWidths();
    EXPECT_EQ(Win32API::GetSetting(QStringLiteral("FoodItemsGrid"), key, QString()),
              FoodItemsColumnWidths::WidthsText(FoodItemsColumnWidths::ColumnsOf(fresh.Grid())));
}

TEST_F(GridRecalc, FindFoodMarksEveryRowOfTheFoodAndScrollsToTheFirst)
{
    AddDocument(5000, QStringLiteral("Oat porridge"), 1, 1);
    // The document was added behind the open database object, which has to read its data again
    // before the food can be looked up.
    db->Requery();
    for (int32_t row : {3, 8})
        FoodRow(row, QStringLiteral("Oat porridge"), QStringLiteral("100 g"));
    FoodRow(5, QStringLiteral("Toast"), QStringLiteral("100 g"));
    QList<int32_t> shown;
    // Records the rows the grid asks to bring into view; the first of them should be the topmost
    // match.
    cells().OnShowCell = [&](int32_t row, int32_t) { shown.append(row); };
    // The food is passed by its document id as text, while the rows hold its name, so the lookup
    // goes from 5000 to "Oat porridge" and then to the rows.
    grid->FindFood(QStringLiteral("5000"));
    const int32_t marked = GlobalX::RGB(220, 200, 20);
    for (int32_t row : {3, 8})
        for (int32_t col : {0, 12, 16})
            EXPECT_EQ(cells().Cell(GridModel::CellProperty::BackColor, row, col).toInt(), marked) << row << "," << col;
    EXPECT_NE(cells().Cell(GridModel::CellProperty::BackColor, 5, 12).toInt(), marked);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first(), 3);
}

TEST_F(GridRecalc, TheNutrientColumnStartsAfterTheNoteColumnHiddenOrNot)
{
    const int32_t shown = grid->LastColLeft();
    // Flips whatever state the note column is in, so the check does not depend on how the grid
    // started.
    cells().SetColHidden(16, !cells().ColHidden(16));
    EXPECT_EQ(grid->LastColLeft(), shown);
    EXPECT_EQ(grid->LastColWidth(), cells().ColWidth(17));
    EXPECT_EQ(grid->LastColHidden(), cells().ColHidden(17));
}

// ---- Serves and yield ---------------------------------------------------------------------------------

TEST_F(GridRecalc, ServesAndYieldFollowTheTotalWeight)
{
    grid->foods[QStringLiteral("Flour")] = {1000.0f};
    FoodRow(1, QStringLiteral("Flour"), QStringLiteral("600 g"));
    FoodRow(2, QStringLiteral("Flour"), QStringLiteral("400 g"));
    host->SetDataProperty(QStringLiteral("VolumeML"), 100.0f);
    host->SetDataProperty(QStringLiteral("VolumeG"), 125.0f);
    // The button toggles between two modes. The test clicks it only when needed and enters the
    // number afterwards, since a click empties the box.
    if (!grid->IsNumberOfServes())
        grid->ServesButton()->click();
    grid->Serves()->setText(QStringLiteral("4"));
    Recalc();
    EXPECT_EQ(grid->NumServes(), 4.0f);
    EXPECT_EQ(grid->ServeWeight(), 250.0f);
    EXPECT_TRUE(grid->IsServes());
    // 1000 g in 4 serves is 250 g each. 100 ml weighs 125 g, so a serve takes 250 / 1.25 = 200 ml.
    EXPECT_FLOAT_EQ(grid->ServeVolume(), 200.0f);

    if (grid->IsYieldPercent())
        grid->YieldButton()->click();
    // Entered as a weight, 800 g out of 1000 g is a yield of 80 percent. The analysis takes the
    // weight after yield, while the sum of the rows stays readable as the weight before it.
    grid->Yield()->setText(QStringLiteral("800"));
    Recalc();
    EXPECT_EQ(grid->WeightBeforeYield(), 1000.0f);
    EXPECT_FLOAT_EQ(grid->YieldPercent(), 80.0f);
    EXPECT_FLOAT_EQ(Analysis()->Weight(), 800.0f);
}

TEST_F(GridRecalc, TheServesButtonSwitchesToAServeWeightAndStoresIt)
{
    if (!grid->IsNumberOfServes())
        grid->ServesButton()->click();
    grid->Serves()->setText(QStringLiteral("4"));
    // The setup above may have started the timer and marked the grid as changed. Both are reset so
    // that the last two checks can be met only by the click.
    grid->RecalcTimer()->stop();
    grid->SetDirty(false);
    grid->ServesButton()->click();
    EXPECT_EQ(grid->Serves()->text(), QString());
    EXPECT_EQ(grid->ServesButton()->text(), QStringLiteral("Serve Weight(g)"));
    EXPECT_EQ(host->DataProperty(u"ServeType").toString(), QStringLiteral("Weight"));
    EXPECT_EQ(host->DataProperty(u"ServeValue").toFloat(), kUnknown);
    EXPECT_TRUE(grid->Dirty2());
    EXPECT_TRUE(grid->RecalcTimer()->isActive());
}

TEST_F(GridRecalc, TheBoxesDropLettersAndASecondPoint)
{
    for (QLineEdit* box : {grid->Serves(), grid->ServesPerPackBox(), grid->Yield()}) {
        box->clear();
        // Sent as key strokes, since the boxes filter what is typed. The x and the second point
        // are dropped and the rest stays in order: 1, 2, point, 5, 0.
        QTest::keyClicks(box, QStringLiteral("1x2.5.0"));
        EXPECT_EQ(box->text(), QStringLiteral("12.50")) << box->objectName().toStdString();
    }
}

}  // namespace
