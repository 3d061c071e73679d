// The read-only views that reports read of a document window: fi over the
// food-items grid, AnalysesClass over its totals, RDIS over the person's
// reference values and mingoals and maxgoals over the goals pane.
//
// Foods come from a scripted food source: a food holds 100 g with its
// energy (nutrient 1) and water (nutrient 7), so a recipe of one food
// answers those values as its totals.

#include "docmodel/DocumentDatabase.h"

#include "panes/CatalogueIds.h"
#include "controls/DBCC.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "db/MyDatabase.h"
#include "panes/AnalysesClass.h"
#include "controls/DocumentControl.h"
#include "grid/window/FooditemsArray.h"
#include "panes/GoalsGrid.h"
#include "documents/KalorvaneCC1.h"
#include "panes/PersonInfo.h"
#include "panes/PersonReferenceFile.h"
#include "panes/RDIS.h"
#include "panes/fi.h"
#include "panes/maxgoals.h"
#include "panes/mingoals.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "platform/GridModel.h"
#include "support/TestEnvironment.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <map>

namespace {

using CatalogueIds::kEnergy;
using CatalogueIds::kWater;
// Nutrient ids for the two ways of having no usable RDI: 8 has none at all, 22 has one of 0. IsRDI
// must answer false for both.
constexpr int32_t kNoReference = 8;
constexpr int32_t kZeroRDI = 22;
using CalcFunctions::kUnknown;

struct EnergyAndWater {
    float energy = 0.0f;
    float water = 0.0f;
};

// Replaces the row calculation of the real grid with a lookup by food name, so the totals depend
// on nothing but this map. Editing the map changes no total until Refresh2 calculates the rows
// again.
class TwoNutrientGrid : public FooditemsArray
{
public:
    using FooditemsArray::FooditemsArray;
    std::map<QString, EnergyAndWater> foods;

protected:
    void CalcRowAmount(DBCC&, CompositionRef& c, const QString& name, const QString&, float amount,
                       const QString& measure, const QString& freq, QString&, QString&, QString&, int16_t& mapStatus,
                       int16_t& errorCode, const RetentionFactorProfile*, bool) override
    {
        // A name missing from the map counts as a food of zeros instead of throwing, so a test may
        // fill rows without scripting their food.
        const EnergyAndWater food = foods.count(name) ? foods.at(name) : EnergyAndWater{};
        if (!c)
            c = std::make_shared<Composition>();
        // The composition may be one passed in with values from an earlier calculation. Clearing
        // has to come before the two SetNutrient calls, or it would wipe them too.
        c->SetNutrients2Zero();
        // The weight is 100 whatever amount the row asks for. A recipe of one such food therefore
        // has the same figures in total and per 100 g, which the percentage tests rely on when
        // they ask for "Per100g".
        c->SetWeight(100.0f);
        c->SetNutrient(kEnergy, food.energy);
        c->SetNutrient(kWater, food.water);
        c->SetNut(nullptr, amount, measure, freq);
        mapStatus = 3;
        errorCode = 0;
    }
};

class DocumentAccessorsTest : public DocModelTest::DocumentDatabaseTest
{
protected:
    // The suite's own reference-values file.
    static inline const QString kReferenceName = QStringLiteral("DocumentAccessorsTest");

    void SetUp() override
    {
        // The base class goes first, since the db used further down comes from it.
        DocumentDatabaseTest::SetUp();
        // Water has an RDI of 10 for the man below.
        const QString reference = TestSupport::WritePersonReferenceFile(kReferenceName);
        // The row goes in and the file is closed before the document database that names it is
        // opened. The person filled in below, Male and 25, falls within the row's 19 to 31;
        // changing either would lose the RDI of 10.
        auto file = DAODBEngine::OpenDatabase(reference, false, false, false, true, true);
        file->Execute(QStringLiteral("INSERT INTO NutrientReferenceValues VALUES (2, 7, 'Male', 19, 31, 0, 10, 0)"));
        file->CloseDB();
        // The nutrient list is rebuilt with ids 1 to 299, named N1 to N299, so the ids the tests
        // use exist whatever the database held. The last statement points the document database at
        // the reference file written above.
        Open(3, [](MyDatabase& f) {
            f.Execute(QStringLiteral("DELETE FROM Nutrients"));
            for (int32_t id = 1; id < 300; ++id)
                f.Execute(QStringLiteral("INSERT INTO Nutrients (id, Name, IsEnabledForEdit) VALUES (?, ?, -1)"),
                          QVariantList{id, QStringLiteral("N%1").arg(id)});
            f.Execute(QStringLiteral("UPDATE Properties SET RefDataSourcePathName=?"), QVariantList{kReferenceName});
        });
        db->Nutrients();
        dbcc.SetDBClass(db);
        window = std::make_unique<KalorvaneCC1>();
        window->resize(1000, 600);
        host = window->GetDocumentControl();
        // The grid, the person pane and the goals pane are created with the window as parent,
        // which owns them. The fixture's raw pointers to them are only borrowed.
        grid = new TwoNutrientGrid(window.get());
        grid->UserControl_ReadProperties({{QStringLiteral("DataSource"), QStringLiteral("Doc")}});
        grid->Move(0, 0, 14000, 7000);
        host->SetDB(&dbcc);
        bool success = false;
        // OpenDoc reports through its last argument. A failed assertion here ends SetUp and keeps
        // the test body from running on pointers not yet set.
        host->OpenDoc(2, true, success);
        ASSERT_TRUE(success);
        host->SetDataProperty(QStringLiteral("CalcMethod"), QVariant::fromValue<int16_t>(0));

        person = new PersonInfo(window.get());
        person->SetDB(&dbcc);
        const PersonInfo::Controls& u = person->ui();
        u.Age->setText(QStringLiteral("25"));
        // findText gives -1 for a text the list lacks, which would clear the selection without an
        // error. The wording must match the combo box entries.
        u.Sex->setCurrentIndex(u.Sex->findText(QStringLiteral("Male")));
        u.EENAme->setCurrentIndex(u.EENAme->findText(QStringLiteral("Light")));
        u.PHeight->setText(QStringLiteral("180"));
        u.Weight->setText(QStringLiteral("75"));
        // Comes after all the fields are filled, so that the pane works from the complete person.
        person->Refresh2();

        items.SetFoodItems(grid);
        analyses.SetFoodItems(grid);
        references.SetSources(grid, person);
        goals = new GoalsGrid(window.get());
        // The goals pane finds its document by the object name of the host control, not by a
        // pointer, so the host has to be named by now.
        goals->SetDataSource(host->objectName());
        minimums.SetSources(grid, goals);
        maximums.SetSources(grid, goals);
    }
    void TearDown() override
    {
        // Deleting the window takes the grid and panes with it while dbcc still holds the
        // database. Only then is dbcc detached and the database torn down by the base class; the
        // raw pointers dangle from here on.
        window.reset();
        dbcc.SetDBClass(nullptr);
        DocumentDatabaseTest::TearDown();
    }

    // Writes the cells only. The name in column 12 is the key looked up in the grid's foods, and
    // callers that need totals must call Refresh2 afterwards.
    void FoodRow(int32_t row, const QString& name)
    {
        grid->Items().SetText(row, 11, QStringLiteral("x"));
        grid->Items().SetText(row, 12, name);
        grid->Items().SetText(row, 13, QStringLiteral("100 g"));
    }
    // A recipe of one food holding the values.
    void OneFood(float energy, float water)
    {
        grid->foods[QStringLiteral("Food")] = {energy, water};
        FoodRow(1, QStringLiteral("Food"));
        grid->Refresh2(true, true);
    }

    DBCC dbcc;
    std::unique_ptr<KalorvaneCC1> window;
    DocumentControl* host = nullptr;
    TwoNutrientGrid* grid = nullptr;
    PersonInfo* person = nullptr;
    // The goals pane on the window's document, which holds the goals.
    GoalsGrid* goals = nullptr;
    fi items;
    AnalysesClass analyses;
    RDIS references;
    mingoals minimums;
    maxgoals maximums;
};

// ---- fi ------------------------------------------------------------------------------------

TEST_F(DocumentAccessorsTest, CountReachesTheLastUsedRow)
{
    // Count is one more than the number of rows filled: 1 for an empty grid, 4 once rows 1 to 3
    // are used.
    EXPECT_EQ(items.Count(), 1);
    for (int32_t row = 1; row <= 3; ++row)
        FoodRow(row, QStringLiteral("Food"));
    // Shows that the 4 expected next comes from the used rows and not from the size of the grid.
    ASSERT_GT(grid->Grid().Rows(), 5);
    EXPECT_EQ(items.Count(), 4);
}

TEST_F(DocumentAccessorsTest, ItemNutrientAndServes)
{
    // The answer is 9999 for an empty, a numeric and a text argument alike, so the argument plays
    // no part.
    for (const QVariant& asked : {QVariant(), QVariant(1), QVariant(QStringLiteral("x"))})
        EXPECT_EQ(items.ItemNutrient(asked), QVariant::fromValue<int16_t>(9999));
    OneFood(10.0f, 0.0f);
    EXPECT_EQ(items.NumServes().toFloat(), items.NumServes2());
    EXPECT_EQ(items.YieldPercent().toFloat(), items.yieldpercent2());
}

TEST_F(DocumentAccessorsTest, FoodNutValGivesTwoDecimals)
{
    // As a float 12.345 lies slightly above that value, about 12.3450003, so it rounds up to
    // 12.35. A known zero prints as 0.00, an unknown value as a question mark, and row 3, which
    // has no food, as empty text.
    grid->foods[QStringLiteral("Known")] = {12.345f, 0.0f};
    grid->foods[QStringLiteral("Unknown")] = {kUnknown, kUnknown};
    FoodRow(1, QStringLiteral("Known"));
    FoodRow(2, QStringLiteral("Unknown"));
    grid->Refresh2(true, true);
    EXPECT_EQ(items.FoodNutVal(1, kEnergy), QStringLiteral("12.35"));
    EXPECT_EQ(items.FoodNutVal(1, kWater), QStringLiteral("0.00"));
    EXPECT_EQ(items.FoodNutVal(2, kEnergy), QStringLiteral("?"));
    EXPECT_EQ(items.FoodNutVal(3, kEnergy), QString());
}

TEST_F(DocumentAccessorsTest, AnUnboundFoodItemsViewIsAFault)
{
    // The two calls fail in different ways: Count ends the process, seen here as an exception plus
    // a signature, while FoodNutVal raises error 91. The runtime is reset in between so the first
    // failure leaves nothing behind for the second.
    fi unbound;
    EXPECT_THROW(unbound.Count(), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("FI881"))) << WER::Signature().toStdString();
    TestSupport::ResetRuntime();
    EXPECT_EQ(TestSupport::ErrorOf([&] { unbound.FoodNutVal(1, kEnergy); }), 91);
}

// ---- AnalysesClass -------------------------------------------------------------------------

TEST_F(DocumentAccessorsTest, NutrientValueByBasis)
{
    OneFood(250.0f, 0.0f);
    // A basis that isn't recognised gives unknown, not the total. Letter case doesn't matter for
    // one that is.
    EXPECT_EQ(analyses.NutrientValue(kEnergy, QStringLiteral("PerFortnight")), kUnknown);
    EXPECT_EQ(analyses.NutrientValue(kEnergy, QStringLiteral("perday")), 250.0f);
    EXPECT_EQ(analyses.NutrientValue(kEnergy, QStringLiteral("PerDay")), 250.0f);
}

// ---- RDIS ----------------------------------------------------------------------------------

TEST_F(DocumentAccessorsTest, ReferencePercentages)
{
    struct Case {
        const char* why;
        int32_t nutid;
        float value;
        float percent;
    };
    // A lower bound is held as a negative number, minus the bound less 32: 5 is -37. Of an RDI of
    // 10 that is at least 50 percent, held as -82. Plain division would give -370, so the bound
    // has to be unpacked before the percentage and packed again after.
    for (const Case c : {Case{"no RDI", kNoReference, 5.0f, kUnknown}, Case{"an RDI of 0", kZeroRDI, 5.0f, kUnknown},
                         Case{"0 of 10", kWater, 0.0f, 0.0f}, Case{"a lower bound of 5 of 10", kWater, -37.0f, -82.0f},
                         Case{"unknown of 10", kWater, kUnknown, kUnknown}}) {
        SCOPED_TRACE(c.why);
        grid->foods.clear();
        OneFood(0.0f, 0.0f);
        // The value under test on the nutrient asked.
        grid->foods[QStringLiteral("Food")] = c.nutid == kWater ? EnergyAndWater{0.0f, c.value} : EnergyAndWater{0.0f, 0.0f};
        grid->Refresh2(true, true);
        // Only the water cases put their value into the grid. The other two leave it at zeros, as
        // without a usable RDI the answer is unknown whatever the amount.
        if (c.nutid == kWater)
            ASSERT_EQ(analyses.NutrientValue(kWater, QString()), c.value);
        EXPECT_EQ(references.RDIPercent(c.nutid, QString()), c.percent);
        EXPECT_EQ(references.RDIPercent(c.nutid, QStringLiteral("Per100g")), c.percent);
    }
    EXPECT_EQ(references.rdi(kWater), 10.0f);
    EXPECT_FALSE(references.IsRDI(kNoReference));
    EXPECT_EQ(references.rdi(kNoReference), kUnknown);
    // An RDI of 0 counts as none, which keeps it from being used as a divisor.
    EXPECT_FALSE(references.IsRDI(kZeroRDI));
}

TEST_F(DocumentAccessorsTest, EveryNutrientHasADailyIntakeEvenUnbound)
{
    RDIS unbound;
    // Neither 0 nor 99999 is in the nutrient list of 1 to 299, yet both are answered with true,
    // even by an object without sources.
    for (const int32_t id : {kEnergy, kNoReference, 0, 99999}) {
        EXPECT_TRUE(references.IsDI(id)) << id;
        EXPECT_TRUE(unbound.IsDI(id)) << id;
    }
}

// ---- mingoals and maxgoals -----------------------------------------------------------------

TEST_F(DocumentAccessorsTest, GoalsAndTheirPercentages)
{
    OneFood(8000.0f, 50.0f);
    // Without a goal both the goal and its percentage are unknown, not 0.
    EXPECT_EQ(minimums.MinGoal(kEnergy), kUnknown);
    EXPECT_FALSE(minimums.IsMinGoal(kEnergy));
    EXPECT_EQ(minimums.MinGoalPercent(kEnergy), kUnknown);

    // A goal of 0 is still a goal, unlike an RDI of 0, but no percentage can be taken of it.
    goals->SetMinGoal(kWater, 0.0f);
    EXPECT_TRUE(minimums.IsMinGoal(kWater));
    EXPECT_EQ(minimums.MinGoalPercent(kWater), kUnknown);

    goals->SetMinGoal(kEnergy, 10000.0f);
    goals->SetMaxGoal(kWater, 25.0f);
    // 8000 of 10000 is 80 percent; 50 of at most 25 is 200, so percentages aren't capped at 100.
    EXPECT_FLOAT_EQ(minimums.MinGoalPercent(kEnergy, QStringLiteral("Per100g")), 80.0f);
    EXPECT_FLOAT_EQ(maximums.MaxGoalPercent(kWater), 200.0f);
    // Two minimums, as water's goal of 0 is counted along with energy's.
    EXPECT_EQ(minimums.Count(), 2);
    EXPECT_EQ(maximums.Count(), 1);
    EXPECT_FALSE(maximums.IsMaxGoal(kEnergy));
}

}  // namespace
