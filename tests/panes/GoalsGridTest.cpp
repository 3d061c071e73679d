// The goals pane: its rows from the catalogue, the reference and energy
// texts, the goals stored into and loaded from the document value "Goals",
// the column widths, Clear and the changed flag, and the editor laid over
// the goal cells.

#include "panes/GoalsGrid.h"

#include "controls/EntryNote.h"
#include "support/DefaultLocale.h"
#include "CatalogueIds.h"
#include "VariantLists.h"
#include "controls/DocumentControl.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/OpenDocument.h"
#include "core/VariantArray.h"
#include "data/DBClass.h"
#include "grid/window/SuiteDatabase.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"
#include "panes/PersonInfo.h"
#include "panes/PersonReferenceFile.h"
#include "platform/GridView.h"
#include "support/TestEnvironment.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

using CalcFunctions::kUnknown;
using CatalogueIds::kEnergy;
using TestSupport::kNutrientDefinitionsPath;
using TestSupport::kReferenceProtein;
using VariantLists::Array;
using VariantLists::Element;

// In the catalogue but never offered for a goal.
constexpr int32_t kNotListed = 22;
// An id the catalogue does not have, for goals that cannot be matched to a nutrient.
constexpr int32_t kNotInCatalogue = 99999;

// Wraps the elements as a stored "Goals" value: an array of variants whose element 0 is the layout
// number.
QVariant Value(QVariantList elements)
{
    return QVariant::fromValue(Array(VariantKind::Variant, std::move(elements)));
}

// Builds a value in layout 1, which keeps minima and maxima as two separate pairs of lists. An id
// and its value share an index, and index 0 is a filler, so real goals start at 1. The layout
// written by the pane has number 2 and one list of ids for both kinds of goal.
QVariant Layout1(QVariantList minIds, QVariantList minValues, QVariantList maxIds, QVariantList maxValues)
{
    return Value({QVariant::fromValue<int16_t>(1), QVariant::fromValue(Array(VariantKind::Long, minIds)),
                  QVariant::fromValue(Array(VariantKind::Single, minValues)),
                  QVariant::fromValue(Array(VariantKind::Long, maxIds)),
                  QVariant::fromValue(Array(VariantKind::Single, maxValues))});
}

// Builds a window with a document control, a person pane and the goals pane, which find each other
// by object name. The database is opened once for the whole suite, so whatever a test changes in
// it or in its catalogue lasts beyond that test unless it is put back.
class GoalsGridTest : public ::testing::Test
{
protected:
    // The suite's own reference-values file.
    static inline const QString kReferenceName = QStringLiteral("GoalsGridTest");

    static void SetUpTestSuite()
    {
        TestSupport::WritePersonReferenceFile(kReferenceName);
        ASSERT_TRUE(TestSupport::OpenSuiteDatabase(database, dbcc, kNutrientDefinitionsPath, QStringLiteral("goals"),
                                                   [](MyDatabase& db) {
                                                       // Points the database at the reference file written
                                                       // above, so the reference columns come from the
                                                       // suite's own values.
                                                       db.Execute(QStringLiteral(
                                                           "UPDATE Properties SET RefDataSourcePathName=?"),
                                                                  QVariantList{kReferenceName});
                                                   }));
    }
    static void TearDownTestSuite() { TestSupport::CloseSuiteDatabase(database, dbcc); }

    void SetUp() override
    {
        TestSupport::ResetRuntime();
        // Only energy and protein may carry a goal.
        const std::shared_ptr<Nutrients> catalogue = database->Nutrients();
        // A fatal failure here makes the test body be skipped, so the tests can count on a
        // catalogue.
        ASSERT_TRUE(catalogue);
        for (int16_t i = 0; i < catalogue->Count(); ++i) {
            const NutrientRef& entry = catalogue->items(i);
            const bool offered = entry->ID == kEnergy || entry->ID == kReferenceProtein;
            // Set both ways for every entry, as the catalogue outlives a test: the paging test
            // allows goals for all nutrients, and this takes that back. The other two flags are
            // only ever turned on here.
            entry->CanSetAsGoal = offered;
            entry->IsEnabledForView = entry->IsEnabledForView || offered;
            entry->IsEnabledForDB = entry->IsEnabledForDB || offered;
            if (entry->ID == kReferenceProtein) {
                // Fixed name and unit, as the row text is checked as "Protein (g)".
                entry->name = QStringLiteral("Protein");
                entry->units = QStringLiteral("g");
            }
        }
        window.resize(900, 300);
        // The panes are created with the window as parent and belong to it, so they are never
        // deleted by hand.
        host = new DocumentControl(&window);
        host->setObjectName(QStringLiteral("doc"));
        host->SetDB(dbcc);
        person = new PersonInfo(&window);
        person->setObjectName(QStringLiteral("PersonInfo"));
        person->SetDB(dbcc);
        goals = new GoalsGrid(&window);
        goals->setGeometry(0, 0, 880, 280);
        goals->SetDataSource(QStringLiteral("doc"));
        goals->SetRDISource(QStringLiteral("PersonInfo"));
        // The second argument chooses the direction: false loads from the document into the pane,
        // true stores. This first load comes after both source names are set, so the document and
        // the person can be found.
        goals->Update(host, false, false);
    }
    void TearDown() override { TestSupport::ResetRuntime(); }

    GridModel& Grid() { return goals->ui().NutrientsList->Grid(); }
    // The grid row of a nutrient, or -1 when it has none. Row 0 is the header, so the search
    // starts at 1. The order of the rows is not assumed by the tests, which look rows up by id.
    int32_t RowOf(int32_t id)
    {
        for (int32_t row = 1; row < Grid().Rows(); ++row) {
            if (Grid().RowData(row).toInt() == id)
                return row;
        }
        return -1;
    }
    // Stores the goals into the document and loads them back.
    void StoreAndLoad()
    {
        // Storing has to come first, or the load would read the document's previous value.
        goals->Update(host, true, false);
        goals->Update(host, false, false);
    }
    // The cursor to the nutrient's goal cell.
    void Select(int32_t id, int32_t col) { Grid().Select(RowOf(id), col, RowOf(id), col); }

    // Static, since they are opened in SetUpTestSuite and shared by the tests of the suite, while
    // the widgets below are new for each test.
    static inline std::shared_ptr<DBClass> database;
    static inline DBCC* dbcc = nullptr;
    QWidget window;
    DocumentControl* host = nullptr;
    PersonInfo* person = nullptr;
    GoalsGrid* goals = nullptr;
};

// ---- Fill --------------------------------------------------------------------------------

TEST_F(GoalsGridTest, TheRowsListTheNutrientsThatCanCarryAGoal)
{
    // The header plus one row each for energy and protein.
    ASSERT_EQ(Grid().Rows(), 3);
    EXPECT_EQ(Grid().Cols(), 11);
    EXPECT_EQ(Grid().TextMatrix(RowOf(kReferenceProtein), 1), QStringLiteral("Protein (g)"));
    EXPECT_EQ(RowOf(kNotListed), -1);
    EXPECT_EQ(Grid().TextMatrix(0, 8), QStringLiteral("Goal-Min"));
    EXPECT_EQ(Grid().TextMatrix(0, 9), QStringLiteral("Goal-Max"));
    EXPECT_EQ(Grid().Col(), 8);
    EXPECT_FALSE(goals->Dirty2());
}

// Zero is a real goal and is shown, while a negative entry leaves its cell blank.
TEST_F(GoalsGridTest, GoalCellsShowGoalsOfZeroOrMore)
{
    goals->SetMinGoal(kReferenceProtein, -5.0f);
    goals->SetMaxGoal(kReferenceProtein, 0.0f);
    goals->SetMinGoal(kEnergy, 8700.5f);
    goals->FillGoalsGrid();
    EXPECT_EQ(Grid().TextMatrix(RowOf(kReferenceProtein), 8), QString());
    EXPECT_EQ(Grid().TextMatrix(RowOf(kReferenceProtein), 9), QStringLiteral("0"));
    EXPECT_EQ(Grid().TextMatrix(RowOf(kEnergy), 8), QStringLiteral("8700.5"));
}

// The grid keeps the document control it found, while that control lives
// by the name the grid reads from: another taking the name, or none left,
// is what the grid then reads.
TEST_F(GoalsGridTest, TheGoalsAreThoseOfTheControlNamedNow)
{
    goals->SetMinGoal(kEnergy, 100.0f);
    EXPECT_EQ(goals->MinGoal(kEnergy), 100.0f);
    auto* other = new DocumentControl(&window);
    other->SetDB(dbcc);
    // The steps build on each other: each starts from the names and goals the one before left
    // behind, so their order cannot change.
    struct Step {
        const char* what;
        std::function<void()> act;
        float expected;
    } steps[] = {
        {"the same control", [] {}, 100.0f},
        {"another control, named otherwise", [&] { other->setObjectName(QStringLiteral("other")); }, 100.0f},
        {"the first renamed, the other named so",
         [&] {
             host->setObjectName(QStringLiteral("old"));
             other->setObjectName(QStringLiteral("doc"));
             // Goes to the control that now has the name, so the 100 in the first one stays
             // untouched and is found again in the next step.
             goals->SetMinGoal(kEnergy, 7.0f);
         },
         7.0f},
        {"the first named so again, the other gone",
         [&] {
             // Deleted before the first takes the name back, so that two controls never share it.
             delete other;
             host->setObjectName(QStringLiteral("doc"));
         },
         100.0f},
        {"none named so", [&] { host->setObjectName(QStringLiteral("old")); }, -32.0f},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(goals->MinGoal(kEnergy), step.expected) << step.what;
    }
}

// An unknown reference value becomes a single blank. That blank is why an unknown DEER shows as
// two blanks before "kJ". Without an EERM there is no energy text at all, even when the DEER is
// known.
TEST_F(GoalsGridTest, ReferenceAndEnergyTexts)
{
    EXPECT_EQ(GoalsGrid::ReferenceText(kUnknown), QStringLiteral(" "));
    EXPECT_EQ(GoalsGrid::ReferenceText(12.5f), QStringLiteral("12.5"));
    struct Case {
        float eerm, deer;
        const char* text;
    };
    for (const Case c : {Case{8700.0f, 9100.0f, " EERM=8700 kJ DEER=9100 kJ"}, Case{kUnknown, 9100.0f, ""},
                         Case{8700.0f, kUnknown, " EERM=8700 kJ DEER=  kJ"}}) {
        EXPECT_EQ(GoalsGrid::EnergyText(c.eerm, c.deer, QStringLiteral("kJ")), QString::fromLatin1(c.text))
            << c.eerm << " " << c.deer;
    }
}

// A pane without a parent, a source or a database must still be built, and refreshed, without rows
// to list.
TEST_F(GoalsGridTest, WithoutACatalogueOnlyTheHeaderRemains)
{
    GoalsGrid alone;
    EXPECT_EQ(alone.ui().NutrientsList->Grid().Rows(), 1);
    EXPECT_EQ(alone.ui().NutrientsList->Grid().Col(), 8);
    alone.Refresh2();
    EXPECT_EQ(alone.ui().NutrientsList->Grid().Rows(), 1);
}

// ---- Store and load ----------------------------------------------------------------------

TEST_F(GoalsGridTest, AStoreWithoutGoalsWritesOnlyElementZero)
{
    goals->SetMinGoal(kReferenceProtein, 50.0f);
    goals->Update(host, false, false);
    goals->SetMinGoal(kReferenceProtein, 50.0f);
    goals->Clear();
    goals->Update(host, true, false);
    const QVariant stored = host->DataProperty(u"Goals");
    // The layout number is written even when there are no goals.
    EXPECT_EQ(stored.value<VariantArray>().At(0).toInt(), 2);
    // The ids, the minima and the maxima each hold only their filler at index 0.
    for (const int32_t element : {1, 2, 3})
        EXPECT_EQ(Element(stored, element).UBound(), 0) << element;
    // Goals are set again so that the load has something to remove: an empty stored value must
    // replace what the pane has, not add to it.
    goals->SetMinGoal(kReferenceProtein, 50.0f);
    goals->SetMaxGoal(kEnergy, 9000.0f);
    goals->LoadGoalsValue(stored);
    EXPECT_EQ(goals->MinGoalCount(), 0);
    EXPECT_EQ(goals->MaxGoalCount(), 0);
}

// One id list serves both kinds of goal, so protein, which has only a maximum, still needs an
// entry among the minima. That entry is -32, and on loading it is not taken as a goal: one minimum
// and two maxima come back.
TEST_F(GoalsGridTest, GoalsRoundTripInDisplayOrderWithMinusThirtyTwoForAMissingGoal)
{
    goals->SetMaxGoal(kReferenceProtein, 120.0f);
    goals->SetMinGoal(kEnergy, 8000.0f);
    goals->SetMaxGoal(kEnergy, 9500.0f);
    goals->Update(host, true, false);
    const QVariant stored = host->DataProperty(u"Goals");
    const VariantArray ids = Element(stored, 1);
    ASSERT_EQ(ids.UBound(), 2);
    // The list follows the display order, so protein's place among the two is looked up.
    const int32_t proteinAt = ids.At(1).toInt() == kReferenceProtein ? 1 : 2;
    EXPECT_EQ(Element(stored, 2).At(proteinAt).toFloat(), kUnknown);
    EXPECT_EQ(Element(stored, 3).At(proteinAt).toFloat(), 120.0f);
    // A store also clears the changed flag.
    EXPECT_FALSE(goals->Dirty2());
    goals->Update(host, false, false);
    EXPECT_EQ(goals->MinGoalCount(), 1);
    EXPECT_EQ(goals->MaxGoalCount(), 2);
    EXPECT_EQ(goals->MinGoal(kReferenceProtein), kUnknown);
    EXPECT_EQ(goals->MaxGoal(kEnergy), 9500.0f);
    EXPECT_EQ(Grid().TextMatrix(RowOf(kEnergy), 8), QStringLiteral("8000"));
}

// Unlike in layout 2, a -32 read from layout 1 stays as an entry and is counted: two minima and
// one maximum. Its cell is blank all the same, and MinGoal gives unknown just as for no entry.
TEST_F(GoalsGridTest, ALayoutOneValueKeepsItsNegativeEntries)
{
    goals->LoadGoalsValue(Layout1({0, kReferenceProtein, kEnergy}, {0.0f, kUnknown, 8000.0f}, {0, kReferenceProtein}, {0.0f, kUnknown}));
    EXPECT_EQ(goals->MinGoalCount(), 2);
    EXPECT_EQ(goals->MaxGoalCount(), 1);
    EXPECT_EQ(goals->MinGoal(kReferenceProtein), kUnknown);
    EXPECT_EQ(Grid().TextMatrix(RowOf(kReferenceProtein), 8), QString());
    EXPECT_EQ(Grid().TextMatrix(RowOf(kReferenceProtein), 9), QString());
    EXPECT_EQ(Grid().TextMatrix(RowOf(kEnergy), 8), QStringLiteral("8000"));
}

TEST_F(GoalsGridTest, ALayoutOneValueWithARepeatedIdOrMissingValues)
{
    // The later goal of a repeated id holds; an id without a value has none.
    goals->LoadGoalsValue(Layout1({0, kReferenceProtein, kReferenceProtein, kEnergy}, {0.0f, 40.0f, 60.0f}, {0, kEnergy}, {0.0f}));
    // Only protein counts, once, with 60 taking the place of 40. Energy is the fourth id but there
    // are only three values, and its maximum has only the filler beside it, so neither becomes a
    // goal.
    EXPECT_EQ(goals->MinGoalCount(), 1);
    EXPECT_EQ(goals->MinGoal(kReferenceProtein), 60.0f);
    EXPECT_EQ(goals->MinGoal(kEnergy), kUnknown);
    EXPECT_EQ(goals->MaxGoalCount(), 0);
}

// In memory the -5 is an entry like any other: it is returned, counted and marks the pane as
// changed. The store leaves it out, so only the filler is written and the load brings nothing
// back.
TEST_F(GoalsGridTest, ANegativeEntryIsKeptUntilTheNextStore)
{
    goals->SetMinGoal(kReferenceProtein, -5.0f);
    EXPECT_EQ(goals->MinGoal(kReferenceProtein), -5.0f);
    EXPECT_EQ(goals->MinGoalCount(), 1);
    EXPECT_TRUE(goals->Dirty2());
    StoreAndLoad();
    EXPECT_EQ(Element(host->DataProperty(u"Goals"), 1).UBound(), 0);
    EXPECT_EQ(goals->MinGoalCount(), 0);
    EXPECT_EQ(goals->MinGoal(kReferenceProtein), kUnknown);
}

// Having no row is no reason to drop a goal: a nutrient that is in the catalogue but not offered
// keeps its 7 through the round trip. An id unknown to the catalogue is lost on the store, so the
// count falls from 2 to 1.
TEST_F(GoalsGridTest, AGoalOutsideTheGridIsWrittenAndOneOutsideTheCatalogueDropped)
{
    goals->SetMinGoal(kNotListed, 7.0f);
    goals->SetMinGoal(kNotInCatalogue, 3.0f);
    EXPECT_EQ(goals->MinGoalCount(), 2);
    StoreAndLoad();
    EXPECT_EQ(goals->MinGoal(kNotListed), 7.0f);
    EXPECT_EQ(goals->MinGoal(kNotInCatalogue), kUnknown);
    EXPECT_EQ(goals->MinGoalCount(), 1);
}

TEST_F(GoalsGridTest, ADocumentWithoutGoalsEmptiesBothSets)
{
    goals->SetMinGoal(kReferenceProtein, 50.0f);
    goals->SetMaxGoal(kReferenceProtein, 90.0f);
    StoreAndLoad();
    ASSERT_EQ(goals->MinGoalCount(), 1);
    // An empty variant, as in a document that never had goals; loading it must clear the goals and
    // the cells left from before.
    host->SetDataProperty(QStringLiteral("Goals"), QVariant());
    goals->Update(host, false, false);
    EXPECT_EQ(goals->MinGoalCount(), 0);
    EXPECT_EQ(goals->MaxGoalCount(), 0);
    EXPECT_EQ(Grid().TextMatrix(RowOf(kReferenceProtein), 8), QString());
    EXPECT_EQ(Grid().TextMatrix(RowOf(kReferenceProtein), 9), QString());
}

TEST_F(GoalsGridTest, WithoutACatalogueTheGoalsAreStoredInIdOrder)
{
    // A pane on a document of no database: the goals are the document's.
    QWidget other;
    auto* bare = new DocumentControl(&other);
    bare->setObjectName(QStringLiteral("doc"));
    // With no database there is no catalogue, hence no display order to follow and nothing to
    // check an id against.
    bare->SetDB(nullptr);
    auto* alone = new GoalsGrid(&other);
    alone->SetDataSource(QStringLiteral("doc"));
    // Protein is set before energy on purpose, so that the order found in the value comes from
    // sorting and not from the order of entry.
    alone->SetMaxGoal(kReferenceProtein, 90.0f);
    alone->SetMinGoal(kEnergy, 8000.0f);
    // An entry of -32 is not written, which leaves two ids in the value.
    alone->SetMinGoal(kNotInCatalogue, -32.0f);
    const QVariant stored = alone->BuildGoalsValue();
    const VariantArray ids = Element(stored, 1);
    ASSERT_EQ(ids.UBound(), 2);
    EXPECT_EQ(ids.At(1).toInt(), kEnergy);
    EXPECT_EQ(ids.At(2).toInt(), kReferenceProtein);
    EXPECT_EQ(Element(stored, 2).At(1).toFloat(), 8000.0f);
    EXPECT_EQ(Element(stored, 3).At(1).toFloat(), kUnknown);
    EXPECT_EQ(Element(stored, 3).At(2).toFloat(), 90.0f);
}

// A width travels both ways: dragging a column saves it in the user settings of the database, and
// laying out the grid reads it back.
TEST_F(GoalsGridTest, ColumnWidthsAreKeptPerDatabase)
{
    Grid().SetColWidth(2, 1234);
    // Raised by hand in place of a drag with the mouse; the -1 stands where a row would, as a
    // column was resized.
    Q_EMIT goals->ui().NutrientsList->AfterUserResize(-1, 2);
    EXPECT_EQ(database->GetUserSettingLong(QStringLiteral("NGrid"), QStringLiteral("Column2"), 0), 1234);
    database->SaveUserSetting(QStringLiteral("NGrid"), QStringLiteral("Column1"), 3000);
    goals->LayoutGoalsGrid();
    EXPECT_EQ(Grid().ColWidth(1), 3000);
    EXPECT_EQ(Grid().ColWidth(0), 0);
    // Puts widths back into the settings, because the database is shared with the tests that run
    // after this one.
    database->SaveUserSetting(QStringLiteral("NGrid"), QStringLiteral("Column1"), 1920);
    database->SaveUserSetting(QStringLiteral("NGrid"), QStringLiteral("Column2"), 750);
}

// ---- Clear and the changed flag --------------------------------------------------------------

TEST_F(GoalsGridTest, ClearEmptiesTheSetsWhileTheCellsKeepTheirText)
{
    goals->SetMinGoal(kReferenceProtein, 50.0f);
    goals->SetMaxGoal(kEnergy, 9000.0f);
    StoreAndLoad();
    goals->Clear();
    EXPECT_EQ(goals->MinGoalCount(), 0);
    EXPECT_EQ(goals->MaxGoalCount(), 0);
    EXPECT_TRUE(goals->Dirty2());
    EXPECT_EQ(Grid().TextMatrix(RowOf(kReferenceProtein), 8), QStringLiteral("50"));
}

// Dirty2 only looks, so a text still in the editor does not count as a change. Dirty first commits
// the open editor and then answers, so asking it can itself store a goal.
TEST_F(GoalsGridTest, Dirty2LeavesTheEditorOpenWhileDirtyCommits)
{
    Select(kReferenceProtein, 8);
    goals->OpenGoalEditor(QStringLiteral("45"));
    // Asked before Dirty, which closes the editor and would leave nothing to tell the two apart.
    EXPECT_FALSE(goals->Dirty2());
    EXPECT_TRUE(goals->IsEditing());
    EXPECT_TRUE(goals->Dirty());
    EXPECT_FALSE(goals->IsEditing());
    EXPECT_EQ(goals->MinGoal(kReferenceProtein), 45.0f);
}

// ---- Editing -------------------------------------------------------------------------------

// An emptied cell clears the goal; a text that is no number, or a number
// below 0 (which the document could not keep), is not taken: the cell and
// the goal stay, the box stays open on the cell as typed, and a note beside
// it says why, until Escape puts the box away.
TEST_F(GoalsGridTest, ACommittedCellTakesAGoalOrSaysWhyItKeepsThePreviousOne)
{
    struct Case {
        const char* typed;
        const char* shown;
        float goal;
        // How often Change must be emitted: once for an entry that is taken, not at all for one
        // that is refused.
        int32_t changes;
        // The note shown beside the box. An empty one means that the entry is taken, and the
        // checks below decide by it.
        const char* note;
    };
    for (const Case& c : {Case{"", "", kUnknown, 1, ""},
                          Case{"abc", "90", 90.0f, 0,
                               "A goal must be a number of 0 or more: \"abc\" is not taken, and the goal stays 90."},
                          Case{"-7", "90", 90.0f, 0,
                               "A goal must be a number of 0 or more: \"-7\" is not taken, and the goal stays 90."},
                          Case{" 75.50 ", "75.5", 75.5f, 1, ""}}) {
        SCOPED_TRACE(c.typed);
        // Each round starts again from a stored maximum of 90, whatever the round before left.
        goals->SetMaxGoal(kReferenceProtein, 90.0f);
        StoreAndLoad();
        // Made after the load, so that it counts only what the edit emits.
        QSignalSpy change(goals, &GoalsGrid::Change);
        Select(kReferenceProtein, 9);
        goals->OpenGoalEditor(QString::fromLatin1(c.typed));
        goals->CommitGoalEdit();
        // A held entry's box goes back over its cell once the commit is done.
        QApplication::processEvents();
        const bool refused = *c.note != 0;
        EXPECT_EQ(goals->IsEditing(), refused);
        // A refused text stays in the box as typed, so it can be corrected; a taken one is tidied
        // in the cell, where " 75.50 " becomes "75.5".
        if (refused)
            EXPECT_EQ(goals->ui().GoalGridEditCtrl->text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(Grid().TextMatrix(RowOf(kReferenceProtein), 9), QString::fromLatin1(c.shown));
        EXPECT_EQ(goals->MaxGoal(kReferenceProtein), c.goal);
        EXPECT_EQ(change.count(), c.changes);
        EXPECT_EQ(EntryNote::Text(goals->ui().GoalGridEditCtrl), QString::fromLatin1(c.note));
        if (refused) {
            QTest::keyClick(goals->ui().GoalGridEditCtrl, Qt::Key_Escape);
            EXPECT_FALSE(goals->IsEditing());
            EXPECT_EQ(goals->MaxGoal(kReferenceProtein), c.goal);
            EXPECT_EQ(EntryNote::Text(goals->ui().GoalGridEditCtrl), QString()) << "the note goes with the box";
        }
    }
}

// The goals typed as a user does, with a locale that groups thousands: a
// second press on a cell opens it with its goal selected, so typing
// replaces it; F2 puts the caret after it and Ctrl+A selects it; a goal
// reads the same before and after the document is stored and loaded.
TEST_F(GoalsGridTest, GoalsTypedOverByMouseOrCtrlAReadTheSameAfterAReload)
{
    // With this locale a number formatted for display would read "6,000", so a separator that
    // slipped into a cell would show up in the comparisons below.
    TestSupport::DefaultLocale english(QLocale(QLocale::English, QLocale::Australia));
    window.show();
    GridView* list = goals->ui().NutrientsList;
    QLineEdit* editor = goals->ui().GoalGridEditCtrl;
    goals->SetMinGoal(kEnergy, 5000.0f);
    StoreAndLoad();
    const int32_t row = RowOf(kEnergy);
    ASSERT_EQ(Grid().TextMatrix(row, 8), QStringLiteral("5000"));
    // The model does not count the grid's header row and first column, so grid row and column 8
    // are each one less in the model.
    const QPoint cell = list->visualRect(list->model()->index(row - 1, 8 - 1)).center();
    // The first press puts the cursor on the cell and the second one opens it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    ASSERT_TRUE(goals->IsEditing());
    EXPECT_EQ(editor->selectedText(), QStringLiteral("5000"));
    QTest::keyClicks(editor, QStringLiteral("6000"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(Grid().TextMatrix(row, 8), QStringLiteral("6000"));
    EXPECT_EQ(goals->MinGoal(kEnergy), 6000.0f);
    StoreAndLoad();
    EXPECT_EQ(Grid().TextMatrix(row, 8), QStringLiteral("6000")) << "no thousands separator after a reload";

    Select(kEnergy, 8);
    QTest::keyClick(list, Qt::Key_F2);
    ASSERT_TRUE(goals->IsEditing());
    // F2 selects nothing, so typing at this point would add to the 6000; Ctrl+A is what makes the
    // next keys replace it.
    EXPECT_FALSE(editor->hasSelectedText());
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(editor->selectedText(), QStringLiteral("6000"));
    QTest::keyClicks(editor, QStringLiteral("7500.5"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(Grid().TextMatrix(row, 8), QStringLiteral("7500.5"));
    StoreAndLoad();
    EXPECT_EQ(Grid().TextMatrix(row, 8), QStringLiteral("7500.5"));
}

// Escape drops the typed 5 and restores 90, yet the cell is still committed: Change is emitted and
// the pane counts as changed although the goal is the same.
TEST_F(GoalsGridTest, EscapeKeepsThePreviousTextButCommits)
{
    goals->SetMaxGoal(kReferenceProtein, 90.0f);
    StoreAndLoad();
    QSignalSpy change(goals, &GoalsGrid::Change);
    Select(kReferenceProtein, 9);
    QTest::keyClick(goals->ui().NutrientsList, Qt::Key_F2);
    ASSERT_TRUE(goals->IsEditing());
    QTest::keyClicks(goals->ui().GoalGridEditCtrl, QStringLiteral("5"));
    QTest::keyClick(goals->ui().GoalGridEditCtrl, Qt::Key_Escape);
    EXPECT_FALSE(goals->IsEditing());
    EXPECT_EQ(Grid().TextMatrix(RowOf(kReferenceProtein), 9), QStringLiteral("90"));
    EXPECT_EQ(goals->MaxGoal(kReferenceProtein), 90.0f);
    EXPECT_EQ(change.count(), 1);
    EXPECT_TRUE(goals->Dirty2());

    // An empty cell left by Escape gains a -32 entry.
    Select(kReferenceProtein, 8);
    QTest::keyClick(goals->ui().NutrientsList, Qt::Key_F2);
    QTest::keyClick(goals->ui().GoalGridEditCtrl, Qt::Key_Escape);
    EXPECT_EQ(goals->MinGoal(kReferenceProtein), kUnknown);
    // Counted although it is unknown, like other negative entries, until the next store leaves it
    // out.
    EXPECT_EQ(goals->MinGoalCount(), 1);
    EXPECT_EQ(change.count(), 2);
}

// No check compares the two goals: a minimum of 200 stands beside a maximum of 100.5.
TEST_F(GoalsGridTest, AMinimumAboveItsMaximumIsTakenAsTyped)
{
    Select(kReferenceProtein, 8);
    // The first key goes to the grid, which opens the editor with it; the following keys must be
    // sent to the editor.
    QTest::keyClicks(goals->ui().NutrientsList, QStringLiteral("2"));
    QTest::keyClicks(goals->ui().GoalGridEditCtrl, QStringLiteral("00"));
    goals->CommitGoalEdit();
    Select(kReferenceProtein, 9);
    // Space opens the editor as well, without ending up in the number.
    QTest::keyClick(goals->ui().NutrientsList, Qt::Key_Space);
    QTest::keyClicks(goals->ui().GoalGridEditCtrl, QStringLiteral("100.50"));
    goals->CommitGoalEdit();
    EXPECT_EQ(goals->MinGoal(kReferenceProtein), 200.0f);
    EXPECT_EQ(goals->MaxGoal(kReferenceProtein), 100.5f);
    EXPECT_EQ(Grid().TextMatrix(RowOf(kReferenceProtein), 9), QStringLiteral("100.5"));
}

TEST_F(GoalsGridTest, KeysOutsideTheGoalColumnsOpenNothing)
{
    const QString before = Grid().TextMatrix(RowOf(kReferenceProtein), 1);
    for (const Qt::Key key : {Qt::Key_X, Qt::Key_F2, Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Space}) {
        // Selected anew for each key, so a key that moved the cursor cannot spoil the next round.
        // Column 1 holds the nutrient names, which are not for editing.
        Select(kReferenceProtein, 1);
        QTest::keyClick(goals->ui().NutrientsList, key);
        EXPECT_FALSE(goals->IsEditing()) << key;
        EXPECT_EQ(Grid().Col(), 1) << key;
    }
    EXPECT_EQ(Grid().TextMatrix(RowOf(kReferenceProtein), 1), before);
    EXPECT_FALSE(goals->Dirty2());
}

// After the 8 the caret stands at the end of the text, so Right has nowhere to go in the box: it
// commits the goal and moves to the next column, 10.
TEST_F(GoalsGridTest, RightAtTheEndOfTheTextInTheMaximumColumnCommitsAndMovesOn)
{
    Select(kReferenceProtein, 9);
    QTest::keyClicks(goals->ui().NutrientsList, QStringLiteral("8"));
    QTest::keyClick(goals->ui().GoalGridEditCtrl, Qt::Key_Right);
    EXPECT_FALSE(goals->IsEditing());
    EXPECT_EQ(goals->MaxGoal(kReferenceProtein), 8.0f);
    EXPECT_EQ(Grid().Col(), 10);
}

// On other rows Enter goes down after the commit; here there is no row below, so the cursor must
// stay where it is.
TEST_F(GoalsGridTest, EnterOnTheLastRowCommitsAndStays)
{
    const int32_t last = Grid().Rows() - 1;
    Grid().Select(last, 8, last, 8);
    // Taken from the row itself, since which nutrient comes last depends on the display order.
    const int32_t id = Grid().RowData(last).toInt();
    QTest::keyClicks(goals->ui().NutrientsList, QStringLiteral("1"));
    QTest::keyClicks(goals->ui().GoalGridEditCtrl, QStringLiteral("2"));
    QTest::keyClick(goals->ui().GoalGridEditCtrl, Qt::Key_Return);
    EXPECT_FALSE(goals->IsEditing());
    EXPECT_EQ(goals->MinGoal(id), 12.0f);
    EXPECT_EQ(Grid().Row(), last);
}

// A minimum and a maximum typed in one run of keys, as a dietitian types
// them: Tab commits the minimum and goes on to the maximum, Enter commits
// that and goes down; Shift+Tab goes back. Nothing typed is lost.
TEST_F(GoalsGridTest, TabCommitsTheMinimumAndMovesOnToTheMaximum)
{
    window.show();
    GridView* list = goals->ui().NutrientsList;
    QLineEdit* editor = goals->ui().GoalGridEditCtrl;
    const int32_t row = RowOf(kReferenceProtein);
    Select(kReferenceProtein, 8);
    // The grid opens the editor on the first key; the editor takes the rest.
    const auto type = [&](const QString& keys) {
        QTest::keyClicks(list, keys.left(1));
        // A failure here leaves only this helper, not the test around it.
        ASSERT_TRUE(goals->IsEditing());
        QTest::keyClicks(editor, keys.mid(1));
    };
    type(QStringLiteral("30"));
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_FALSE(goals->IsEditing());
    // Tab stays on the nutrient and moves one column, from 8 to 9.
    EXPECT_EQ(Grid().Row(), row);
    EXPECT_EQ(Grid().Col(), 9);
    type(QStringLiteral("90"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(goals->IsEditing());
    EXPECT_EQ(goals->MinGoal(kReferenceProtein), 30.0f);
    EXPECT_EQ(goals->MaxGoal(kReferenceProtein), 90.0f);
    EXPECT_EQ(Grid().TextMatrix(row, 8), QStringLiteral("30"));
    EXPECT_EQ(Grid().TextMatrix(row, 9), QStringLiteral("90"));
    StoreAndLoad();
    EXPECT_EQ(goals->MinGoal(kReferenceProtein), 30.0f);
    EXPECT_EQ(goals->MaxGoal(kReferenceProtein), 90.0f);

    Select(kReferenceProtein, 9);
    type(QStringLiteral("80"));
    // Qt reports Shift+Tab as a key of its own, Backtab, with the Shift modifier still set.
    QTest::keyClick(editor, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(goals->MaxGoal(kReferenceProtein), 80.0f);
    EXPECT_EQ(Grid().Col(), 8);
    TestSupport::SaveScreenshot(&window, QStringLiteral("GoalsGridTabbed"));
}

TEST_F(GoalsGridTest, PageDownCommitsAndThenPages)
{
    const std::shared_ptr<Nutrients> catalogue = database->Nutrients();
    for (int16_t i = 0; i < catalogue->Count(); ++i) {
        const NutrientRef& entry = catalogue->items(i);
        // Allows a goal for every nutrient, since two rows would leave nothing to page through.
        // The catalogue is shared, and SetUp narrows it again for the next test.
        entry->CanSetAsGoal = entry->IsEnabledForView = entry->IsEnabledForDB = true;
    }
    // The rows are filled again from the changed flags.
    goals->Update(host, false, false);
    window.show();
    ASSERT_GT(Grid().Rows(), 40);
    Grid().Select(1, 8, 1, 8);
    const int32_t id = Grid().RowData(1).toInt();
    QTest::keyClicks(goals->ui().NutrientsList, QStringLiteral("3"));
    QTest::keyClick(goals->ui().GoalGridEditCtrl, Qt::Key_PageDown);
    EXPECT_FALSE(goals->IsEditing());
    EXPECT_EQ(goals->MinGoal(id), 3.0f);
    // Beyond row 2, so the cursor went further than the single row that Enter moves it.
    EXPECT_GT(Grid().Row(), 2);
}

TEST_F(GoalsGridTest, ASecondPressOnTheSameGoalCellOpensTheEditor)
{
    goals->SetMinGoal(kReferenceProtein, 50.0f);
    StoreAndLoad();
    window.show();
    GridView* list = goals->ui().NutrientsList;
    const QPoint at = list->CellRect(RowOf(kReferenceProtein), 8).center();
    // CellRect counts from the corner of the list and mouseClick from that of the viewport, so the
    // offset between the two is taken off.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at - list->viewport()->mapTo(list, QPoint(0, 0)));
    // One press only places the cursor; a single click must never start an edit.
    EXPECT_FALSE(goals->IsEditing());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at - list->viewport()->mapTo(list, QPoint(0, 0)));
    ASSERT_TRUE(goals->IsEditing());
    EXPECT_EQ(goals->ui().GoalGridEditCtrl->text(), QStringLiteral("50"));
}

// ---- Reference values ----------------------------------------------------------------------

TEST_F(GoalsGridTest, ADietRecordWithReferenceValuesAndTwoGoals)
{
    const PersonInfo::Controls& u = person->ui();
    u.Age->setText(QStringLiteral("25"));
    u.Sex->setCurrentIndex(u.Sex->findText(QStringLiteral("Male")));
    u.EENAme->setCurrentIndex(u.EENAme->findText(QStringLiteral("Light")));
    u.PHeight->setText(QStringLiteral("180"));
    u.Weight->setText(QStringLiteral("75"));
    // The person's values are worked out before the goals are loaded below, as that load fills the
    // reference columns from them.
    person->Refresh2();
    goals->SetMinGoal(kReferenceProtein, 60.0f);
    goals->SetMaxGoal(kEnergy, 9500.0f);
    StoreAndLoad();
    const int32_t protein = RowOf(kReferenceProtein);
    EXPECT_EQ(Grid().TextMatrix(protein, 2), QStringLiteral("6"));   // EAR
    EXPECT_EQ(Grid().TextMatrix(protein, 3), QStringLiteral(" "));   // no AI
    EXPECT_EQ(Grid().TextMatrix(protein, 4), QStringLiteral("8"));   // RDI
    EXPECT_EQ(Grid().TextMatrix(protein, 5), QStringLiteral("40"));  // UL
    // Column 10 carries text for energy alone.
    EXPECT_EQ(Grid().TextMatrix(protein, 10), QString());
    EXPECT_EQ(Grid().TextMatrix(RowOf(kEnergy), 10),
              GoalsGrid::EnergyText(person->EERM(), person->DEER(), QStringLiteral("kJ")));
    // Guards the comparison above: without an EERM the energy text is empty, and two empty texts
    // would match and prove nothing.
    EXPECT_GT(person->EERM(), 0.0f);
    window.show();
    TestSupport::SaveScreenshot(&window, QStringLiteral("GoalsGrid_DietRecord"));
}

// The pane holds no goals of its own: a goal typed into it is the open
// document's, and a goal the open document is given is the pane's.
TEST_F(GoalsGridTest, TheGoalsAreTheOpenDocuments)
{
    GridView* list = goals->ui().NutrientsList;
    const int32_t row = RowOf(kEnergy);
    // Needed before the row is used for a position: a missing row would give -1 and a click on no
    // cell.
    ASSERT_GT(row, 0);
    const QPoint cell = list->visualRect(list->model()->index(row - 1, 8 - 1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    ASSERT_TRUE(goals->IsEditing());
    QTest::keyClicks(goals->ui().GoalGridEditCtrl, QStringLiteral("7000"));
    QTest::keyClick(goals->ui().GoalGridEditCtrl, Qt::Key_Return);
    OpenDocument& open = host->Doc()->Open();
    // Read from the document without a store in between: committing the cell is enough to put the
    // goal there.
    EXPECT_EQ(open.GoalOf(kEnergy).min, 7000.0f);
    // The other direction: the goal is set on the document, past the pane, and the pane returns
    // and counts it at once.
    open.SetMaxGoal(kReferenceProtein, 110.0f);
    EXPECT_EQ(goals->MaxGoal(kReferenceProtein), 110.0f);
    EXPECT_EQ(goals->MaxGoalCount(), 1);
    // The cells are texts filled in earlier, so a goal set on the document is shown only after the
    // grid is filled again.
    goals->FillGoalsGrid();
    EXPECT_EQ(Grid().TextMatrix(RowOf(kReferenceProtein), 9), QStringLiteral("110"));
}

}  // namespace
