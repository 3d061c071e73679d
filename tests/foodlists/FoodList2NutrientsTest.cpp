// The value columns of the query layout and the chosen food: the span of
// the columns, the text of each kind of value, the deferred refill that
// gives way to the user, and the food on the current row answering as an
// analysis of 100 g.

#include "FoodListFixture.h"
#include "TestFoodsSource.h"

#include "core/Win32API.h"
#include "data/DataSources.h"
#include "data/KvsTestFiles.h"
#include "data/Server.h"
#include "data/kvsdrv.h"
#include "db/MyDatabase.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"
#include "support/TempSourceFolders.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QTest>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// kProtein is the nutrient the fixture shows by default. kSource becomes the part of a food key
// before the colon, so the foods added in SetUp get the keys "301:1", "301:2" and "301:3".
constexpr int32_t kProtein = 3;
constexpr int32_t kSource = 301;

// A data source of three foods stored per 100 g: Cheese with 1.5 g protein,
// Tea with a trace, Water without a protein value; Cheese has energy too.
class FoodList2NutrientsTest : public TestSupport::FoodListFixture
{
protected:
    // The suite's database enables protein and energy.
    static void SetUpTestSuite() { OpenSuiteDatabase(TestSupport::NutrientColumnsDatabase(QStringLiteral("nutrient-columns"))); }
    void SetUp() override
    {
        FoodListFixture::SetUp();
        // The base fixture must have run by now, since dbcc comes from it. The suite's database
        // has to enable energy, because DefaultEnergyForDB() gives null for a catalogue without it
        // and is dereferenced here. The id is needed before the source is written, as the foods'
        // energy values are stored under it.
        energy = dbcc->Nutrients()->DefaultEnergyForDB()->ID;
        ASSERT_NO_FATAL_FAILURE(TestSupport::WriteTestFoodsSource(QStringLiteral("nutrient-columns"), kSource, energy));
        int32_t foodId = 0;
        // The order of the names fixes the keys: Cheese is 301:1, Tea 301:2 and Water 301:3, and
        // they must match the foods that WriteTestFoodsSource stores. The order is also
        // alphabetical, so Cheese, Tea and Water stand in grid rows 1, 2 and 3 once listed.
        for (const char* name : {"Cheese", "Tea", "Water"})
            Add(QString::fromUtf8(name), QStringLiteral("%1:%2").arg(kSource).arg(++foodId), kDataSourceFood);
        list->SetMode(1);
        list->Setnutrient(QString::number(kProtein));
    }
    void TearDown() override
    {
        FoodListFixture::TearDown();
        TestSupport::RemoveTestFoodsSource();
    }

    // Lists the three foods at once, in name order; the refill is then due.
    void Fill()
    {
        // SearchList is called directly instead of waiting for the filter timer. The timer is
        // stopped first so that a later tick cannot search again and replace rows whose cells a
        // test is checking. A failed assertion leaves only Fill, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        list->SetFilter(QString());
        Timer("FilterTimer")->stop();
        ASSERT_TRUE(list->SearchList(Publics::FoodNamesList()));
        ASSERT_EQ(Names(), (QStringList{"Cheese", "Tea", "Water"}));
    }
    // Row 0 holds the headings and is left out, so index 0 of the result is grid row 1, and
    // Column(col)[1] is the cell in grid row 2.
    QStringList Column(int32_t col)
    {
        QStringList texts;
        for (int32_t row = 1; row < Grid().Rows(); ++row)
            texts.append(Grid().TextMatrix(row, col));
        return texts;
    }
    // sendEvent delivers the key before it returns and leaves nothing in the event queue. That
    // lets a test place the key at an exact moment, even in the middle of a refill.
    static void PressKey(QWidget* target)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(target, &press);
    }

    int32_t energy = 0;
};

TEST_F(FoodList2NutrientsTest, TheValueColumnsSpanOfTheQueryLayout)
{
    // The dry-weight column is as wide as its heading "100gDW" needs.
    const int32_t dryWeight = Grid().ColWidth(FoodList2::kColPer100gDW);
    EXPECT_GE(dryWeight, 750);
    list->SetIsShowBorder(false);
    EXPECT_EQ(list->NutrientColLeft(), 4320);
    EXPECT_EQ(list->NutrientColRight(), 4320 + 750 + 750 + dryWeight);
    list->SetIsShowBorder(true);
    EXPECT_EQ(list->NutrientColLeft(), 4321);
    EXPECT_EQ(list->NutrientColRight(), 4321 + 750 + 750 + dryWeight);
}

TEST_F(FoodList2NutrientsTest, EachKindOfValueHasItsText)
{
    ASSERT_NO_FATAL_FAILURE(Fill());
    // Listing the foods only starts this timer; the values are looked up on its tick. Calling
    // NutrientTimer_Timer() directly stands in for the tick and saves the wait of 200 ms.
    QTimer* timer = Timer("NutrientTimer");
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 200);
    EXPECT_EQ(Column(FoodList2::kColPer100g), (QStringList{"", "", ""})) << "empty until the refill";
    list->NutrientTimer_Timer();
    EXPECT_FALSE(timer->isActive());
    // The stored 1.5 is shown with two decimals, a trace as a word, and a missing value as "?", so
    // that missing is never confused with zero.
    EXPECT_EQ(Column(FoodList2::kColPer100g), (QStringList{"1.50", "Trace", "?"}));

    // A negative id has no values.
    list->Setnutrient(QStringLiteral("-1"));
    list->NutrientTimer_Timer();
    for (const int32_t col : {FoodList2::kColPer100g, FoodList2::kColPerMJ, FoodList2::kColPer100gDW})
        EXPECT_EQ(Column(col), (QStringList{"?", "?", "?"})) << col;

    // Without a database only the first value cell says anything.
    list->SetDatabaseControl(nullptr);
    list->NutrientTimer_Timer();
    EXPECT_EQ(Column(FoodList2::kColPer100g), (QStringList{"?", "?", "?"}));
    // The step before left "?" in these two columns. Finding them empty shows that old texts are
    // cleared even when there is no database to read new ones from.
    EXPECT_EQ(Column(FoodList2::kColPerMJ), (QStringList{"", "", ""}));
    EXPECT_EQ(Column(FoodList2::kColPer100gDW), (QStringList{"", "", ""}));
}

TEST_F(FoodList2NutrientsTest, TwoNutrientsInARowGiveOneRefillAfterTheSecond)
{
    ASSERT_NO_FATAL_FAILURE(Fill());
    // The cells are filled first, so the blanks checked below come from Setnutrient clearing them
    // and not from a list that never had values.
    list->NutrientTimer_Timer();
    QTimer* timer = Timer("NutrientTimer");
    list->Setnutrient(QString::number(energy));
    EXPECT_EQ(Column(FoodList2::kColPer100g), (QStringList{"", "", ""}));
    list->Setnutrient(QString::number(kProtein));
    EXPECT_EQ(Column(FoodList2::kColPer100g), (QStringList{"", "", ""}));
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 200);
    // Here the real timer drives the refill: wait() runs the event loop until the tick. The cells
    // then show protein, the second nutrient, and the stopped timer shows that the first request
    // left no refill of its own behind.
    QSignalSpy ticks(timer, &QTimer::timeout);
    ASSERT_TRUE(ticks.wait(TestSupport::TimeLimitMs(10000)));
    EXPECT_EQ(Column(FoodList2::kColPer100g), (QStringList{"1.50", "Trace", "?"}));
    EXPECT_FALSE(timer->isActive()) << "one refill";
}

TEST_F(FoodList2NutrientsTest, AKeyPressStopsTheRefillAfterTheRowAndTheNextTickStartsOver)
{
    ASSERT_NO_FATAL_FAILURE(Fill());
    QTimer* timer = Timer("NutrientTimer");
    // The key comes as the refill puts up its status, before the first row.
    const auto connection = QObject::connect(list->Info(), &QLineEdit::textChanged, list, [this](const QString& text) {
        // textChanged is emitted while the status text is being set, so the key arrives inside
        // NutrientTimer_Timer(), after its check at the start and before any row is written.
        if (text.startsWith(QStringLiteral("Loading nutrient data")))
            PressKey(list);
    });
    // The result is dropped on purpose. The call uses up input noted earlier, which could
    // otherwise defer the tick before it reaches the first row.
    Win32API::IsUserInputPending();
    list->NutrientTimer_Timer();
    // Left connected, the lambda would press a key in the later refills too, and the last one
    // could never run to its end.
    QObject::disconnect(connection);
    // The refill looks for input after a row, not before it, so row 1 is written and rows 2 and 3
    // stay empty. Each tick thus gets at least one row done once it has begun, and the timer stays
    // active to try again.
    EXPECT_EQ(Column(FoodList2::kColPer100g), (QStringList{"1.50", "", ""}));
    EXPECT_TRUE(timer->isActive());

    // A key waiting as a tick starts defers it whole, the cells empty.
    PressKey(list);
    list->NutrientTimer_Timer();
    EXPECT_EQ(Column(FoodList2::kColPer100g), (QStringList{"", "", ""}));
    EXPECT_TRUE(timer->isActive());

    // No new key has come, and the tick before used up the last one, so this refill runs through.
    // It starts again from row 1, not from where the first one stopped.
    list->NutrientTimer_Timer();
    EXPECT_EQ(Column(FoodList2::kColPer100g), (QStringList{"1.50", "Trace", "?"}));
    EXPECT_FALSE(timer->isActive());
}

TEST_F(FoodList2NutrientsTest, RowsWithoutAKeyKeepEmptyValueCells)
{
    ASSERT_NO_FATAL_FAILURE(Fill());
    // Row 2 is Tea, which would read "Trace" if it kept its key. Water in row 3 still gets its
    // "?", so a row without a key is skipped and does not end the refill.
    Grid().SetTextMatrix(2, FoodList2::kColKey, QString());
    list->NutrientTimer_Timer();
    EXPECT_EQ(Column(FoodList2::kColPer100g), (QStringList{"1.50", "", "?"}));
    EXPECT_EQ(Column(FoodList2::kColPerMJ)[1], QString());
    EXPECT_EQ(Column(FoodList2::kColPer100gDW)[1], QString());
}

TEST_F(FoodList2NutrientsTest, InterviewRowsAreWrittenWithTheirValues)
{
    list->SetIsInterviewMode(true);
    list->SetFilter(QStringLiteral("cheese"));
    Timer("FilterTimer")->stop();
    // No refill is run in this test. In interview mode the search itself writes the values, so the
    // cell must be filled as soon as SearchList returns.
    list->SearchList(Publics::FoodNamesList());
    ASSERT_EQ(Names(), (QStringList{"Cheese"}));
    EXPECT_EQ(Grid().TextMatrix(1, FoodList2::kColPer100g), QStringLiteral("1.50"));
}

TEST_F(FoodList2NutrientsTest, AHeaderClickFinishesTheRefillBeforeSortingAValueColumn)
{
    window->show();
    ASSERT_NO_FATAL_FAILURE(Search(QString()));
    ASSERT_EQ(Names(), (QStringList{"Cheese", "Tea", "Water"}));
    // The refill is due as the header is clicked.
    list->Setnutrient(QString::number(kProtein));
    ASSERT_TRUE(Timer("NutrientTimer")->isActive());
    // CellRect answers in the coordinates of the Foods widget, but the click goes to the header's
    // viewport and needs a position inside that, hence mapFrom.
    const QRect cell = list->Foods()->CellRect(0, FoodList2::kColPer100g);
    QWidget* header = list->Foods()->horizontalHeader()->viewport();
    QTest::mouseClick(header, Qt::LeftButton, Qt::NoModifier, header->mapFrom(list->Foods(), cell.center()));
    QApplication::processEvents();
    // A stopped timer and filled cells show that the click ran the refill itself. Sorting first
    // would have compared blank cells, and a later refill would have put values into rows ordered
    // without them.
    EXPECT_FALSE(Timer("NutrientTimer")->isActive());
    const QStringList values = Column(FoodList2::kColPer100g);
    EXPECT_EQ(values.size(), 3);
    // Only the largest value and the presence of the trace are checked; the order of "Trace" and
    // "?" between themselves is left open.
    EXPECT_EQ(values.last(), QStringLiteral("1.50")) << "the largest last";
    EXPECT_TRUE(values.contains(QStringLiteral("Trace")));
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("foodlist-value-columns"));
}

TEST_F(FoodList2NutrientsTest, TheChosenFoodAnswersPer100Grams)
{
    ASSERT_NO_FATAL_FAILURE(Fill());
    Grid().SetRow(1);
    EXPECT_FLOAT_EQ(list->NutrientValue(energy, QStringLiteral("Per100g")), 400.0);
    // A single food has no days to average over, so "PerDay" and "Total" give the same figure as
    // "Per100g". An empty type gives 0, whereas -32 is the answer when there is no value to give,
    // as for Water's protein below.
    EXPECT_EQ(list->NutrientValue(energy, QStringLiteral("PerDay")), list->NutrientValue(energy, QStringLiteral("Per100g")));
    EXPECT_FLOAT_EQ(list->NutrientValue(kProtein, QStringLiteral("Total")), 1.5);
    EXPECT_EQ(list->NutrientValue(kProtein, QString()), 0);
    EXPECT_EQ(list->NutrientValue(kProtein, QStringLiteral("EERM")), -32);
    // Cheese has energy, so its protein can be related to it; the tests without an energy entry
    // expect -32 for the same request.
    EXPECT_NE(list->NutrientValue(kProtein, QStringLiteral("1MJ")), -32);

    // Another row is another composition.
    Grid().SetRow(3);
    // Cheese was read just before. The answer for Water shows that a composition read for one row
    // is not reused for the next.
    EXPECT_EQ(list->NutrientValue(kProtein, QStringLiteral("Per100g")), -32);
}

TEST_F(FoodList2NutrientsTest, WithNoCurrentRowTheChosenFoodIsNothing)
{
    ASSERT_NO_FATAL_FAILURE(Fill());
    // Row 0 is the heading row, so no food is current. The calls below go mostly through the
    // AnalysesSource interface and must give their neutral answers without looking a food up.
    Grid().SetRow(0);
    AnalysesSource& source = *list;
    EXPECT_FALSE(source.IsLiquid());
    EXPECT_FALSE(source.IsServes());
    EXPECT_EQ(source.IList(), nullptr);
    EXPECT_EQ(list->NutrientDerivation(kProtein), 4);
    EXPECT_EQ(source.Style(), 0);
    EXPECT_EQ(source.NutLabelDefs(), nullptr);
    EXPECT_EQ(source.NutrientValue(kProtein, QStringLiteral("Per100g")), -32);
}

TEST_F(FoodList2NutrientsTest, LiquidAndServesFollowTheChosenFood)
{
    ASSERT_NO_FATAL_FAILURE(Fill());
    struct Case {
        int32_t row;
        bool liquid;
        bool serves;
    };
    // Row 1 is Cheese and row 2 is Tea. The flags are properties of the test data and do not
    // follow from the names.
    for (const Case& c : {Case{1, true, true}, Case{2, false, false}}) {
        Grid().SetRow(c.row);
        EXPECT_EQ(list->IsLiquid(), c.liquid) << c.row;
        EXPECT_EQ(list->IsServes(), c.serves) << c.row;
        EXPECT_NE(list->IList(), nullptr) << c.row;
    }
}

// A database whose nutrient catalogue has no energy entry.
class FoodList2NoEnergyTest : public ::testing::Test
{
protected:
    // The catalogue is cut down in a private copy, and the path is set before the database is
    // opened, so that the database reads its nutrients from the copy.
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        const QString definitions = TestSupport::TempFolder() + QStringLiteral("/no-energy-nutrients.mdb");
        // QFile::copy does not overwrite, so a copy left by an earlier run would make it fail. The
        // copy also takes over the permissions of its source, which is why it is made writable
        // before the DELETE.
        QFile::remove(definitions);
        ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"), definitions));
        QFile(definitions).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        {
            auto file = DAODBEngine::OpenDatabase(definitions, false, false, false, true, true);
            file->Execute(QStringLiteral("DELETE FROM Nutrients WHERE ID IN (1, 111, 112)"));
            file->CloseDB();
        }
        NutrientDefinitions::SetPath(definitions);
        db = std::make_shared<DBClass>();
        ASSERT_TRUE(db->OpenDB2(TestSupport::CopyFoodDatabaseTemplate(4, QStringLiteral("no-energy"))));
        control.SetDBClass(db);
    }
    void TearDown() override
    {
        // The control lets go of the database before it is closed. TearDown also runs when an
        // assertion in SetUp failed, and db may then still be null. The catalogue path is static
        // and outlives the fixture, so it must not stay on the cut-down copy.
        control.SetDBClass(nullptr);
        if (db)
            db->CloseDB();
        NutrientDefinitions::SetPath(QString());
        TestSupport::ResetRuntime();
    }

    TestSupport::TempSettings settings;
    std::shared_ptr<DBClass> db;
    DBCC control;
};

TEST_F(FoodList2NoEnergyTest, PerMegajouleIsUnknown)
{
    ASSERT_EQ(control.Nutrients()->DefaultEnergyForDB(), nullptr);
    // The list is local, so it is destroyed before TearDown takes the database away from the
    // control it uses.
    FoodList2 list;
    list.SetDatabaseControl(&control);
    EXPECT_EQ(list.NutrientValue(kProtein, QStringLiteral("1MJ")), -32);
}

TEST_F(FoodList2NoEnergyTest, TheFirstSearchListPerMegajouleIsUnknownToo)
{
    // FoodList is a separate class from FoodList2 and has to give the same answer when energy is
    // missing.
    FoodList list;
    list.SetDatabaseControl(&control);
    EXPECT_EQ(list.NutrientValue(kProtein, QStringLiteral("1MJ")), -32);
}

}  // namespace
