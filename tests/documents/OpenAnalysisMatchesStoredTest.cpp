// The analysis a document window shows equals, value by value, the analysis
// the document calculation gives the same document saved: for every
// document of both shipped samples that holds food items, and for recipes
// given overrides, a yield, a final moisture, a final weight and a recipe
// nested in another. The window's analysis is read after its recalculation
// settled; the stored one is calculated from the saved rows alone.

#include "docmodel/DocumentCalculation.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/OpenDocument.h"
#include "documents/KalorvaneCC1.h"
#include "grid/window/FooditemsArray.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "panes/Summaries2.h"
#include "support/SampleDocumentWindow.h"
#include "support/ScriptedMessages.h"
#include "support/SqliteCli.h"
#include "support/TempSettings.h"

#include <QApplication>
#include <QProcess>
#include <QTest>

#include <array>
#include <cmath>
#include <utility>

namespace {

struct AnalysisCase {
    const char* label;
    const char* file;
    // Changes made to the copy before it opens: each row's document is the
    // one compared; empty compares every document with food items.
    const char* sql;
    const char* document;
    // The weight by hand from the stored quantities (0: not checked), and
    // a nutrient per 100 g of the document by hand (-1: none), from its
    // overrides or the food it is based on.
    double weight;
    double per100g;
    int32_t nutrient = 3;
    // Word codes typed as overrides, by nutrient, that the analysis shows
    // as typed (nutrient 0: none).
    std::array<std::pair<int32_t, float>, 2> words{};
};

const AnalysisCase kAnalysisCases[] = {
    {"SampleEveryDocument", "Sample.kvb", "", "", 0, -1},
    {"SecondSampleEveryDocument", "Sample.mvb", "", "", 0, -1},
    {"Overrides", "Sample.kvb",
     "INSERT INTO DocNutrients (Id, Nutrient, Value, Note) VALUES (100003, 0, 100, NULL);"
     "INSERT INTO DocNutrients (Id, Nutrient, Value, Note) VALUES (100003, 3, 7.5, 'by the supplier');"
     "INSERT INTO DocNutrients (Id, Nutrient, Value, Note) VALUES (100003, 7, 80, NULL);",
     "Porridge with milk and honey", 0, 7.5},
    {"OverridesOnAnotherBasis", "Sample.kvb",
     "INSERT INTO DocNutrients (Id, Nutrient, Value, Note) VALUES (100004, 0, 50, NULL);"
     "INSERT INTO DocNutrients (Id, Nutrient, Value, Note) VALUES (100004, 3, 5, NULL);"
     "INSERT INTO DocNutrients (Id, Nutrient, Value, Note) VALUES (100004, 70, 55, NULL);"
     "UPDATE Documents SET YieldType = 'Percent', YieldValue = 90 WHERE ID = 100004;",
     "Scrambled eggs", 0, 10},
    // The bananas' 371 kJ per 100 g, for the salad's 510 g.
    {"BasedOnAnotherFood", "Sample.kvb", "UPDATE Documents SET CalcMethod = 1, MapTo = '9040' WHERE ID = 100002;",
     "Fruit salad", 150 + 120 + 130 + 100 + 10, 371, 1},
    {"NutrientGroupsMapped", "Sample.kvb",
     "INSERT INTO DocOverrideMappings (DocID, Type, CalculationMethod, MapFoodID) VALUES (100001, 4, 1, '1123');"
     "INSERT INTO DocOverrideMappings (DocID, Type, CalculationMethod, MapFoodID) VALUES (100001, 32, 2, NULL);",
     "Apple pie", 0, -1},
    {"YieldPercent", "Sample.kvb", "UPDATE Documents SET YieldType = 'Percent', YieldValue = 80 WHERE ID = 100001;",
     "Apple pie", 0.8 * (200 + 100 + 80 + 600), -1},
    {"FinalWeight", "Sample.kvb", "UPDATE Documents SET YieldType = 'Weight', YieldValue = 400 WHERE ID = 100002;",
     "Fruit salad", 400, -1},
    // A negative amount stored is no amount: the pie keeps its 980 g.
    {"NegativeStoredAmounts", "Sample.kvb",
     "UPDATE Documents SET YieldType = 'Percent', YieldValue = -5, EdiblePortion = -10, VolumeG = -3, VolumeML = -2,"
     " ReconstitutionRatio = -4, ServeValue = -2, MoisturePercent = -6 WHERE ID = 100001;",
     "Apple pie", 200 + 100 + 80 + 600, -1},
    {"FinalMoisture", "Sample.kvb", "UPDATE Documents SET moisturepercent = 60 WHERE ID = 100004;", "Scrambled eggs", 0, -1},
    {"NestedRecipe", "Sample.kvb",
     "INSERT INTO DocFoods (Id, SeqNo, FoodName, Qty, FoodID) VALUES (100005, 7, 'Apple pie', '150 g', 100001);"
     "UPDATE Documents SET YieldType = 'Percent', YieldValue = 90 WHERE ID = 100001;",
     "Tomato and cucumber salad", 200 + 100 + 30 + 10 + 10 + 150, -1},
    // Status 4 is Trace, 13 NA: the words stand for the whole document.
    {"WordCodeOverrides", "Sample.kvb",
     "INSERT INTO DocNutrients (Id, Nutrient, Value, Status, Note) VALUES (100002, 3, NULL, 4, NULL);"
     "INSERT INTO DocNutrients (Id, Nutrient, Value, Status, Note) VALUES (100002, 4, NULL, 13, 'not analysed');",
     "Fruit salad", 150 + 120 + 130 + 100 + 10, -1, 3,
     {{{3, CalcFunctions::Code::Trace}, {4, CalcFunctions::Code::NA}}}},
    // The same words on a recipe held in part by another, where they are
    // the amount 0: the salad's protein is its own foods' alone, 200 g at
    // 0.88, 100 g at 0.65 and 30 g at 1.1 per 100 g, 2.74 g in 500 g.
    {"WordCodeOverridesNested", "Sample.kvb",
     "INSERT INTO DocNutrients (Id, Nutrient, Value, Status, Note) VALUES (100001, 3, NULL, 4, NULL);"
     "INSERT INTO DocNutrients (Id, Nutrient, Value, Status, Note) VALUES (100001, 4, NULL, 13, NULL);"
     "INSERT INTO DocFoods (Id, SeqNo, FoodName, Qty, FoodID) VALUES (100005, 7, 'Apple pie', '150 g', 100001);",
     "Tomato and cucumber salad", 200 + 100 + 30 + 10 + 10 + 150, 2.74 * 100 / 500},
    // The food record's second day headed "Day 1" as well: the heading
    // continues the day it repeats, one day in the window, in the open
    // document and in the stored document alike.
    {"TwoDaysHeadedAlike", "Sample.kvb", "UPDATE DocFoods SET Day = 'Day 1' WHERE Id = 200002 AND Day = 'Day 2';",
     "Day of eating", 0, -1},
};

void PrintTo(const AnalysisCase& c, std::ostream* os) { *os << c.label; }

void RunSql(const QString& path, const QString& sql)
{
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {path, sql});
    ASSERT_TRUE(shell.waitForFinished(60000));
    ASSERT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
}

// Two values are the same figure: both unknown, or equal to the last
// digits a float keeps after the same sums in another order.
bool SameFigure(float a, float b)
{
    if (CalcFunctions::IsUnknown(a) || CalcFunctions::IsUnknown(b))
        return CalcFunctions::IsUnknown(a) == CalcFunctions::IsUnknown(b);
    return std::fabs(a - b) <= 1e-4f * std::max({1.0f, std::fabs(a), std::fabs(b)});
}

class OpenAnalysisMatchesStoredTest : public TestSupport::SampleDocumentWindow,
                                      public ::testing::WithParamInterface<AnalysisCase>
{
protected:
    void TearDown() override { CloseApplePie(); }

    // The analysis the window shows once its recalculation settled.
    CompositionRef Shown()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !window->ui().FoodItemsGrid->IsRecalculating(); }, 10000));
        EXPECT_TRUE(QTest::qWaitFor([this] { return !window->ui().Summaries->IsRefreshPending(); }, 10000));
        QApplication::processEvents();
        return window->DocC()->GetCalculatedAnalysis();
    }
    // The analysis of the saved document, from its stored rows alone.
    CompositionRef Stored(int32_t id)
    {
        auto stored = std::make_shared<Composition>();
        int16_t error = 0;
        DocumentCalculation::Instance().Calculate(*db, stored, QString::number(id), error);
        EXPECT_EQ(error, 0) << "document " << id;
        return stored;
    }
    void ExpectSame(const Composition& shown, const Composition& stored, const QString& name)
    {
        EXPECT_TRUE(SameFigure(shown.Weight(), stored.Weight()))
            << name.toStdString() << ": weight " << shown.Weight() << " against " << stored.Weight();
        int32_t differing = 0;
        for (int32_t id = 1; id < std::min(shown.MaxNutrients(), stored.MaxNutrients()); ++id) {
            const float a = shown.nutrient(id);
            const float b = stored.nutrient(id);
            if (!SameFigure(a, b) && ++differing <= 5)
                ADD_FAILURE() << name.toStdString() << ": nutrient " << id << " shows " << a << ", saved " << b;
        }
        EXPECT_EQ(differing, 0) << name.toStdString();
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
};

TEST_P(OpenAnalysisMatchesStoredTest, TheWindowShowsTheSavedDocumentsAnalysis)
{
    const AnalysisCase& c = GetParam();
    const QString source = QStringLiteral(KV_BINARY_DIR "/Databases/") + QString::fromLatin1(c.file);
    const QString first = c.document[0] ? QString::fromLatin1(c.document) : QStringLiteral("Apple pie");
    ASSERT_NO_FATAL_FAILURE(OpenDocumentIn(source, QStringLiteral("openanalysis"), first, [&](const QString& path) {
        if (c.sql[0])
            RunSql(path, QString::fromLatin1(c.sql));
    }));
    const QString path = folder + QLatin1Char('/') + QFileInfo(source).completeBaseName() + QStringLiteral(".kvb");
    QStringList names;
    if (c.document[0]) {
        names.append(first);
    } else {
        names = TestSupport::SqliteCli(path, QStringLiteral("SELECT Name FROM Documents d WHERE EXISTS "
                                                            "(SELECT 1 FROM DocFoods f WHERE f.Id = d.ID) ORDER BY ID"))
                    .split(QLatin1Char('\n'));
        ASSERT_GE(names.size(), 7) << "the sample's recipes, record, menu and plan";
    }
    for (const QString& name : names) {
        const int32_t id = db->docid(name);
        ASSERT_GT(id, 0) << name.toStdString();
        window->OpenDoc(id);
        ASSERT_EQ(window->DocName(), name);
        const CompositionRef shown = Shown();
        ASSERT_TRUE(shown) << name.toStdString();
        ASSERT_FALSE(CalcFunctions::IsUnknown(shown->Weight())) << name.toStdString();
        if (c.weight > 0)
            EXPECT_NEAR(shown->Weight(), c.weight, 1e-3) << name.toStdString();
        if (c.per100g >= 0)
            EXPECT_NEAR(shown->nutrient(c.nutrient), c.per100g * shown->Weight() / 100, 1e-2) << name.toStdString();
        const CompositionRef stored = Stored(id);
        for (const auto& [nutrient, word] : c.words) {
            if (nutrient == 0)
                continue;
            EXPECT_EQ(shown->nutrient(nutrient), word) << name.toStdString() << ": nutrient " << nutrient;
            EXPECT_EQ(stored->nutrient(nutrient), word) << name.toStdString() << ": nutrient " << nutrient;
        }
        ExpectSame(*shown, *stored, name);
        // The open document, with no window, calculates what the window shows.
        OpenDocument open(*window->DocC());
        open.Load();
        int16_t error = 0;
        ExpectSame(*shown, *open.Analysis(*db, error), name + QStringLiteral(" (open document)"));
        EXPECT_EQ(error, 0) << name.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, OpenAnalysisMatchesStoredTest, ::testing::ValuesIn(kAnalysisCases),
                         [](const ::testing::TestParamInfo<AnalysisCase>& info) {
                             return std::string(info.param.label);
                         });

}  // namespace
