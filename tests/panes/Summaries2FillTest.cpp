// The analysis pane's fill: the basis tabs, the value each row keeps by its
// code, the ingredient list under the label view, and giving way to input.

#include "panes/Summaries2.h"

#include "Summaries2Fakes.h"
#include "controls/KVTabStrip.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/IList.h"
#include "nutrition/NutrientCatalogue.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Summaries2Test;

namespace {

using CalcFunctions::kUnknown;

// The pane asks its source again on each fill, so a test can flip these flags between two calls of
// FillGrid on the same pane and see the change. The other answers, such as the list and the style,
// stay those of the base fake.
class FillSource : public FakeFoodItems
{
public:
    using FakeFoodItems::FakeFoodItems;
    double NutrientValue(int32_t nutid, const QString& perunit) override
    {
        // The hook runs before the value is handed back, so whatever it does, such as pressing a
        // key, happens while the pane is still working on that row. An empty hook is skipped.
        if (onValue)
            onValue(nutid);
        return FakeFoodItems::NutrientValue(nutid, perunit);
    }
    bool IsServes() override { return serves; }
    bool IsLiquid() const override { return liquid; }
    bool IsSelectedAnalysis() const override { return selected; }

    bool serves = false;
    bool liquid = false;
    bool selected = false;
    std::function<void(int32_t)> onValue;
};

// A source that knows nothing of styles or selections.
class PlainSource : public AnalysesSource
{
public:
    // Style and IsSelectedAnalysis are left to the base class here, so the pane has to manage with
    // the answers AnalysesSource gives by itself.
    double NutrientValue(int32_t, const QString&) override { return kUnknown; }
    bool IsRecalculating() const override { return false; }
    bool IsLiquid() const override { return false; }
    bool IsServes() override { return false; }
    IListRef IList() override { return nullptr; }
    std::shared_ptr<NutList> NutLabelDefs() const override { return nullptr; }
};

// Reference values still come from the hashes of the base fake; only the two energy answers, which
// that fake fixes at unknown and true, become settable.
class Person : public FakeReferences
{
public:
    float EER() override { return eer; }
    bool IsEERM() override { return eerm; }
    // Twice the 4000 that the energy test gives the diet, so its row must store 4000 / 8000 = 0.5.
    float eer = 8000;
    bool eerm = true;
};

class Summaries2FillTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        // This has to be read before SetCurrentNutrients below replaces it, or TearDown would have
        // nothing of the earlier state to restore.
        previousCatalogue = CurrentNutrients();
        catalogue = LoadCatalogue(std::make_shared<Nutrients>());
        db = std::make_shared<FakeDatabase>(catalogue);
        // The database and the current catalogue are the same object, so an entry changed through
        // the fixture is changed for code that reaches it by either way.
        SetCurrentNutrients(catalogue);
    }
    void TearDown() override { SetCurrentNutrients(previousCatalogue); }

    // Call this before the view is built: a view already standing shows a newly enabled entry only
    // after a full refresh. LoadCatalogue has cleared both flags on every entry.
    void Enable(std::initializer_list<int32_t> ids)
    {
        for (int32_t id : ids) {
            catalogue->Item2(id)->IsEnabledForView = true;
            catalogue->Item2(id)->IsEnabledForDB = true;
        }
    }

    // The source, the person and the goals go in by address. Those that are fixture members
    // outlive a pane held in a test's local variable, and the test may go on changing them.
    std::unique_ptr<Summaries2> Pane(AnalysesSource* source)
    {
        auto pane = std::make_unique<Summaries2>();
        pane->Init(db, source, &person, &goals);
        pane->PrepareViewMenus();
        return pane;
    }

    // A pane whose view is the one row given, on the source's first tab.
    std::unique_ptr<Summaries2> OneRow(AnalysesSource* source, const QString& code, int32_t id)
    {
        auto pane = Pane(source);
        pane->SetView(2);
        // SetView has just built the rows of that view, so they are dropped before the single row
        // goes in at index 0. Changing the view afterwards would build rows anew and lose it.
        pane->SetRows(0);
        pane->AddNutrientRow(0, code, catalogue->Item2(id), QStringLiteral("Row"), QStringLiteral("g"));
        return pane;
    }

    static QStringList Tabs(const Summaries2& pane)
    {
        QStringList captions;
        for (int16_t i = 0; i < pane.BasisTabs()->TabCount(); ++i)
            captions << pane.BasisTabs()->TabCaption(i);
        return captions;
    }
    // The key is compared rather than the caption because the two can differ: the daily tab reads
    // "Avg/Day" but has the key "AvgDay".
    static QString SelectedKey(const Summaries2& pane)
    {
        const KVTabStrip& tabs = *pane.BasisTabs();
        return tabs.TabKey(tabs.SelectedTab());
    }
    // In these tests column 1 holds the nutrient's id as text and column 8 the caption. Heading
    // rows are included, so an index into the result is a row number of the pane.
    static QStringList Column(const Summaries2& pane, int32_t col)
    {
        QStringList texts;
        for (int32_t row = 0; row < pane.Rows(); ++row)
            texts << pane.CellText(row, col);
        return texts;
    }

    // Clears what input the program has noted so far.
    static void ForgetInput() { Win32API::IsUserInputPending(); }
    // sendEvent delivers at once, so the input is already noted when this returns. The key goes to
    // a separate widget, which shows that input anywhere in the program counts, not just input to
    // the pane.
    void PressKey()
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(&typedInto, &press);
    }

    TestSupport::TempSettings settings;
    std::shared_ptr<NutrientCatalogue> previousCatalogue;
    std::shared_ptr<Nutrients> catalogue;
    std::shared_ptr<FakeDatabase> db;
    // The style picks the set of tabs: 0 gives the recipe's tabs and 1 the diet record's daily
    // average and 1MJ.
    FillSource recipe{0};
    FillSource diet{1};
    Person person;
    FakeGoals goals;
    QWidget typedInto;
};

// ---- Tabs -----------------------------------------------------------------------------------

TEST_F(Summaries2FillTest, ARecipesTabsFollowItsServesAndKeepTheSelectedBasis)
{
    auto pane = Pane(&recipe);
    pane->FillGrid();
    EXPECT_EQ(Tabs(*pane), (QStringList{"100g", "1MJ", "Total"}));
    EXPECT_FALSE(pane->IsRefreshPending()) << "the fill's own choice of tab asks for no second fill";

    // 1MJ is at index 1 now and moves to 2 once Serve is put in front, so the selection survives
    // only if it is carried over by key and not by position.
    pane->BasisTabs()->SetSelectedTab(1);
    recipe.serves = true;
    pane->FillGrid();
    EXPECT_EQ(Tabs(*pane), (QStringList{"Serve", "100g", "1MJ", "Total"}));
    EXPECT_EQ(SelectedKey(*pane), QStringLiteral("1MJ"));

    // Serve is selected just before the recipe stops having serves, so the next fill finds no tab
    // with the selected key and has to fall back.
    pane->BasisTabs()->SetSelectedTab(0);
    recipe.serves = false;
    recipe.liquid = true;
    pane->FillGrid();
    EXPECT_EQ(Tabs(*pane), (QStringList{"100g", "100ml", "1MJ", "Total"}));
    EXPECT_EQ(pane->BasisTabs()->SelectedTab(), 0) << "the selected key is gone: the first tab";
    EXPECT_EQ(pane->TabSelectDepth(), 0);
}

TEST_F(Summaries2FillTest, ADietRecordShowsTheDailyAverageAndPerMegajoule)
{
    auto pane = Pane(&diet);
    pane->FillGrid();
    EXPECT_EQ(Tabs(*pane), (QStringList{"Avg/Day", "1MJ"}));
    EXPECT_EQ(SelectedKey(*pane), QStringLiteral("AvgDay"));
    pane->BasisTabs()->SetSelectedTab(1);
    pane->FillGrid();
    EXPECT_EQ(SelectedKey(*pane), QStringLiteral("1MJ")) << "existing daily tabs are left alone";
}

TEST_F(Summaries2FillTest, AnAnalysisOfSelectedRowsBracketsTheTabsOnce)
{
    auto pane = Pane(&recipe);
    recipe.selected = true;
    pane->FillGrid();
    // The second fill meets captions that already have brackets; adding them blindly would give
    // "((100g))".
    pane->FillGrid();
    EXPECT_EQ(Tabs(*pane), (QStringList{"(100g)", "(1MJ)", "(Total)"}));
    recipe.selected = false;
    pane->FillGrid();
    EXPECT_EQ(Tabs(*pane), (QStringList{"100g", "1MJ", "Total"}));
}

TEST_F(Summaries2FillTest, ASourceWithoutStylesOrSelectionsGetsTheRecipeTabsUnbracketed)
{
    PlainSource plain;
    auto pane = Pane(&plain);
    pane->FillGrid();
    EXPECT_EQ(Tabs(*pane), (QStringList{"100g", "1MJ", "Total"}));
}

// ---- Stored values --------------------------------------------------------------------------

TEST_F(Summaries2FillTest, RowsKeepTheirValueAgainstTheirReference)
{
    constexpr int32_t kId = 42;
    struct Case {
        const char* code;
        float value;
        float reference;  // rdi, or the catalogue's daily intake for "DI"
        float min, max;   // goals
        // A float, or a string where the row keeps text instead of a number; the check at the end
        // of the loop goes by this type.
        QVariant stored;
    };
    // RDI and DI store value / reference: 50 / 100 = 0.5. GOAL maps the range from minimum to
    // maximum onto 1 to 2, so 15 between 10 and 20 gives 1.5, and below the minimum it is value /
    // minimum, 5 / 10 = 0.5; with one goal missing it is unknown. BN divides by 100, and BGMAX by
    // the maximum, 30 / 20 = 1.5. A lower bound stays a lower bound after the division.
    const Case cases[] = {
        {"RDI", 50, 100, kUnknown, kUnknown, 0.5f},
        {"RDI", 50, kUnknown, kUnknown, kUnknown, kUnknown},
        {"RDI", CalcFunctions::ToLowerBound(50), 100, kUnknown, kUnknown, CalcFunctions::ToLowerBound(0.5f)},
        {"rdi", 50, 100, kUnknown, kUnknown, 0.5f},
        {"DI", 50, kUnknown, kUnknown, kUnknown, QStringLiteral("")},
        {"DI", 50, 200, kUnknown, kUnknown, 0.25f},
        {"GOAL", 10, kUnknown, 10, 20, 1.0f},
        {"GOAL", 15, kUnknown, 10, 20, 1.5f},
        {"GOAL", 20, kUnknown, 10, 20, 2.0f},
        {"GOAL", 5, kUnknown, 10, 20, 0.5f},
        {"GOAL", 15, kUnknown, 10, kUnknown, kUnknown},
        {"GOAL", 15, kUnknown, kUnknown, 20, kUnknown},
        {"BN", 30, kUnknown, kUnknown, kUnknown, 0.3f},
        {"BGMAX", 30, kUnknown, kUnknown, 20, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.value);
        recipe.values[kId] = c.value;
        person.rdis.clear();
        // An unknown reference is left out of the hash instead of stored as unknown, so that IsRDI
        // answers false as well.
        if (!CalcFunctions::IsUnknown(c.reference))
            person.rdis[kId] = c.reference;
        catalogue->Item2(kId)->AnzfaDI = c.reference;
        goals.min.clear();
        goals.max.clear();
        if (!CalcFunctions::IsUnknown(c.min))
            goals.min[kId] = c.min;
        if (!CalcFunctions::IsUnknown(c.max))
            goals.max[kId] = c.max;
        // A new pane for each case, so that no stored value from the case before can pass for this
        // one's.
        auto pane = OneRow(&recipe, QString::fromLatin1(c.code), kId);
        pane->FillGrid();
        const QVariant stored = pane->RowData(0);
        if (c.stored.typeId() == QMetaType::QString) {
            EXPECT_EQ(stored, c.stored);
        } else {
            // The type is checked first because toFloat would also convert other types and hide a
            // row that stored the wrong kind of value.
            ASSERT_EQ(stored.typeId(), QMetaType::Float);
            EXPECT_FLOAT_EQ(stored.toFloat(), c.stored.toFloat());
        }
    }
}

TEST_F(Summaries2FillTest, TheEnergyRowIsNamedByThePersonsMethod)
{
    Enable({1});
    catalogue->SetDefaultEnergyAndCHOForDB();
    diet.values[1] = 4000;
    for (bool eerm : {true, false}) {
        person.eerm = eerm;
        auto pane = OneRow(&diet, QStringLiteral("EER"), 1);
        pane->FillGrid();
        // Only the caption follows the person's method. The row code stays EER and the stored
        // ratio is the same both times.
        EXPECT_EQ(pane->CellText(0, 8), eerm ? QStringLiteral("EERM") : QStringLiteral("DEER"));
        EXPECT_FLOAT_EQ(pane->RowData(0).toFloat(), 0.5f);
    }
}

TEST_F(Summaries2FillTest, AnUnknownRowCodeIsAFaultOfTheProgram)
{
    auto pane = OneRow(&recipe, QStringLiteral("XYZ"), 42);
    // The test environment turns the end of the process into an exception, which lets the test go
    // on to read the error signature. That signature ends with the offending row code.
    EXPECT_THROW(pane->FillGrid(), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("A-SU6876-XYZ"))) << WER::Signature().toStdString();
}

TEST_F(Summaries2FillTest, TheLabelViewShowsOneIngredientListByWeightHoweverOftenItIsRefreshed)
{
    Enable({0, 3});
    catalogue->Item2(3)->CanShowInNIP = true;
    catalogue->Item2(3)->IsMandatoryNutrient = true;
    auto list = std::make_shared<IList>();
    // Added out of weight order on purpose. The weights sum to 100, so an ingredient's weight and
    // its percentage are the same number.
    list->AddIngredient(Ingredient(QStringLiteral("Sugar"), 20));
    list->AddIngredient(Ingredient(QStringLiteral("Flour"), 70));
    list->AddIngredient(Ingredient(QStringLiteral("Butter"), 10));
    recipe.list = list;
    auto pane = Pane(&recipe);
    pane->SetView(Summaries2::kLabelView);
    // Taken before the first fill, while the view has only its own rows. Everything from this
    // index on is the ingredient list that the fill appends.
    const int32_t viewRows = pane->ViewRowCount();
    // Each fill has to replace the list rows of the one before; appending would leave three
    // headings.
    for (int i = 0; i < 3; ++i)
        pane->FillGrid();
    const QStringList captions = Column(*pane, 8);
    EXPECT_EQ(captions.count(QStringLiteral("Ingredients")), 1);
    EXPECT_EQ(captions.mid(viewRows), (QStringList{"Ingredients", "Flour", "Sugar", "Butter"}));
    // The heading stands at viewRows, so the heaviest ingredient is one row below it.
    EXPECT_FLOAT_EQ(pane->RowData(viewRows + 1).toFloat(), 70.0f);
    EXPECT_EQ(pane->MsgText(), QStringLiteral("Click a nutrient to view more information."));
}

TEST_F(Summaries2FillTest, AnIngredientListViewWithoutAListIsEmptyAndLeavesRoomBesideTheCaptions)
{
    auto pane = Pane(&recipe);
    pane->Move(0, 0, 3600, 5400);
    pane->SetView(Summaries2::kIngredientListView);
    pane->FillGrid();
    EXPECT_TRUE(pane->IsIngredientListView());
    EXPECT_EQ(pane->Rows(), 0);
    EXPECT_GE(pane->AnalysesGrid()->Width() - pane->Grid().ColWidth(8), 500);
}

// ---- Refresh --------------------------------------------------------------------------------

TEST_F(Summaries2FillTest, AKeyPressStopsTheFillAfterTheCurrentRowAndALaterFillCompletesIt)
{
    const QList<int32_t> ids{3, 4, 5, 8};
    Enable({3, 4, 5, 8});
    // The value equals the id, so a finished row can be checked against its own id column without
    // a table of expected numbers.
    for (int32_t id : ids)
        recipe.values[id] = id;
    auto pane = Pane(&recipe);
    pane->SetView(2);
    // The row order comes from the catalogue, so the row is looked up. It must not be the last
    // one, or there would be nothing left undone to check.
    const int32_t stopRow = static_cast<int32_t>(Column(*pane, 1).indexOf(QStringLiteral("4")));
    ASSERT_GE(stopRow, 0);
    ASSERT_LT(stopRow, pane->Rows() - 1);

    // Input noted while the pane was set up would stop the fill too early, so it is cleared just
    // before the hook is set.
    ForgetInput();
    recipe.onValue = [&](int32_t id) {
        if (id == 4)
            PressKey();
    };
    pane->FillGrid();
    EXPECT_TRUE(pane->IsFillIncomplete());
    EXPECT_TRUE(pane->IsRefreshPending());
    for (int32_t row = 0; row < pane->Rows(); ++row) {
        // Headings have no code and get no value, so they say nothing about how far the fill came.
        if (pane->RowCode(row).isEmpty())
            continue;
        SCOPED_TRACE(row);
        EXPECT_EQ(pane->RowData(row).isValid(), row <= stopRow) << "rows up to the current one are done";
    }

    // With the hook still in place the next fill would stop at the same row again.
    recipe.onValue = nullptr;
    pane->FillGrid();
    EXPECT_FALSE(pane->IsFillIncomplete());
    for (int32_t row = 0; row < pane->Rows(); ++row) {
        if (!pane->RowCode(row).isEmpty()) {
            EXPECT_FLOAT_EQ(pane->RowData(row).toFloat(), pane->CellText(row, 1).toFloat());
        }
    }
}

TEST_F(Summaries2FillTest, InputDuringAFullRebuildKeepsTheRebuildDue)
{
    Enable({3});
    auto pane = Pane(&recipe);
    pane->SetView(2);
    ForgetInput();
    pane->Refresh2(true);
    // The key is pressed after the request and before the fill, so the fill meets pending input
    // right at its start and must leave the request for a full rebuild standing.
    PressKey();
    pane->FillGrid();
    EXPECT_TRUE(pane->IsFillIncomplete());
    EXPECT_TRUE(pane->IsFullRefreshPending());
    EXPECT_NE(pane->BasisTabs()->TabCount(), 3) << "the fill stopped before the tabs";
    // No key is cleared in between: the stopped fill has used up the noted input, so this one runs
    // through to the three recipe tabs.
    pane->FillGrid();
    EXPECT_FALSE(pane->IsFullRefreshPending());
    EXPECT_EQ(pane->BasisTabs()->TabCount(), 3);
}

TEST_F(Summaries2FillTest, APlainRequestAfterAFullOneStillRebuildsTheView)
{
    Enable({3});
    auto pane = Pane(&recipe);
    pane->SetView(2);
    pane->FillGrid();
    EXPECT_EQ(Column(*pane, 1).count(QStringLiteral("4")), 0);
    // Enabled only after the view was built, so the row can appear only if the rows are built
    // again, not merely refilled.
    Enable({4});
    pane->Refresh2(true);
    pane->Refresh2(false);
    // FillGrid is not called here. The wait runs the event loop, in which the pane carries out the
    // merged request itself, for at most five seconds.
    ASSERT_TRUE(QTest::qWaitFor([&pane] { return !pane->IsRefreshPending() && !pane->IsFullRefreshPending(); }, 5000));
    EXPECT_EQ(Column(*pane, 1).count(QStringLiteral("4")), 1) << "the view's rows were built again";
}

}  // namespace
