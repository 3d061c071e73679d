// Each row resolved to its composition with no window: a food source of the
// test's own answers for the foods (every food 100 g with a stated protein),
// and the figures are worked out by hand from those stated values. A
// GridModel of the test's own holds the cells and shows a resolved row's
// colours.

#include "grid/calculation/FoodItemsResolver.h"

#include "controls/DBCC.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "grid/rows/FoodItemsModel.h"
#include "grid/rows/InterviewRows.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/FakeCatalogue.h"
#include "platform/GridModel.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <map>

namespace FoodItemsResolverTestCases {

using M = FoodItemsModel;
using R = FoodItemsResolver;
using CalcFunctions::kUnknown;

// Resolves rows one at a time and compares what each leaves behind: the composition in `items`,
// the cells written, and the outcome handed to the `show` hook. Resolve chooses between a food
// lookup, a blank food, a group's sum and the sum of the ingredient rows below. A lookup answers
// from `protein` and reports `answer`, which a test fills in beforehand to play an error. What was
// asked, shown, refreshed and scheduled is collected in the fixture. WriteBack, MarkRow and the
// text functions are also called directly.
constexpr int32_t kProtein = 3;
// The grid's colour numbers, red + 256 * green + 65536 * blue.
constexpr int32_t kBlack = 0;
constexpr int32_t kRed = 255;
// The full blue of 255 times 65536.
constexpr int32_t kBlue = 16711680;

class FoodItemsResolverTest : public ::testing::Test {
protected:
    // The slots for compositions are matched to the twelve rows before any row is resolved, and
    // the database object exists so that the hook has one to hand out.
    FoodItemsResolverTest()
    {
        TestSupport::ResetRuntime();
        cells.SetCols(M::kColumnCount);
        items.SetRowCount(12);
        items.MatchCompositionsToRows();
        dbcc.SetDBClass(std::make_shared<DBClass>());
    }

    // The hooks read the fixture's members when they are called, so a test can change `giveWay` or
    // `answer` after the resolver has been built.
    R::Hooks Hooks()
    {
        R::Hooks hooks;
        hooks.database = [this] { return &dbcc; };
        hooks.lookUp = [this](DBCC&, CompositionRef& c, const R::FoodLookup& food, R::Resolution& r) {
            asked.push_back(food.name);
            c->SetNutrients2Zero();
            c->SetWeight(100.0f);
            // A name missing from the table counts as 0 g and not as unknown, so it cannot spoil a
            // sum.
            c->SetNutrient(kProtein, protein.count(food.name) ? protein.at(food.name) : 0.0f);
            c->SetNut(nullptr, food.amount, food.measure, food.freq);
            // The report is copied whole. Left at its defaults it names no error and no new name
            // or key, and the row keeps its own.
            r = answer;
        };
        hooks.mustGiveWay = [this] { return giveWay; };
        hooks.scheduleAgain = [this] { ++scheduled; };
        // Only the latest outcome of each row is kept, so a second resolution replaces the first.
        hooks.show = [this](int32_t row, const R::Outcome& outcome) { shown[row] = outcome; };
        hooks.refreshCell = [this](int32_t row) { refreshed.push_back(row); };
        return hooks;
    }
    // A row: quick code, food, quantity and, where given, frequency and time.
    void Row(int32_t row, const QString& food, const QString& quantity, const QString& freq = QString(),
             const QString& time = QString())
    {
        // Any text without a leading "- " will do: it keeps the row from being taken for an
        // ingredient of the row above.
        items.SetText(row, M::kDescriptionCol, QStringLiteral("x"));
        items.SetText(row, M::kFoodCol, food);
        items.SetText(row, M::kQuantityCol, quantity);
        // Frequency and time are written even when empty, which clears what an earlier case left
        // in the row.
        items.SetText(row, M::kFreqCol, freq);
        items.SetText(row, M::kTimeCol, time);
    }
    int32_t Fore(int32_t row, int32_t col) const
    {
        return cells.Cell(GridModel::CellProperty::ForeColor, row, col).toInt();
    }
    // -1 tells a row with no composition from one that holds 0 g; the weight below follows the
    // same rule.
    float Protein(int32_t row) { return items.Composition(row) ? items.Composition(row)->nutrient(kProtein) : -1.0f; }
    float Weight(int32_t row) { return items.Composition(row) ? items.Composition(row)->Weight() : -1.0f; }

    NutritionTest::CurrentCatalogueScope catalogue{NutritionTest::FakeCatalogue::EveryStored()};
    GridModel cells;
    FoodItemsModel items{cells};
    InterviewRows interview{items, [] { return false; }};
    DBCC dbcc;
    // Grams of protein per 100 g. Sugar's zero lets a test see that a group gives its weight
    // without its protein.
    std::map<QString, float> protein{{QStringLiteral("Tea"), 1.0f},
                                     {QStringLiteral("Sugar"), 0.0f},
                                     {QStringLiteral("Flour"), 10.0f},
                                     {QStringLiteral("Butter"), 0.8f}};
    R::Resolution answer;
    bool giveWay = false;
    int scheduled = 0;
    std::vector<QString> asked;
    std::map<int32_t, R::Outcome> shown;
    std::vector<int32_t> refreshed;
    // Declared last because members are built in order: the items and the interview rows have to
    // exist before the resolver takes them.
    R resolver{items, interview, Hooks()};
};

TEST_F(FoodItemsResolverTest, AFoodRowTakesItsFoodsValuesForItsQuantity)
{
    Row(1, QStringLiteral("Flour"), QStringLiteral("250 g"));
    // The second argument asks for the row's cell to be refreshed, the third makes it a background
    // resolution that may give way.
    resolver.Resolve(1, true, false);
    EXPECT_EQ(asked, std::vector<QString>{QStringLiteral("Flour")});
    EXPECT_FLOAT_EQ(Weight(1), 250.0f);
    EXPECT_FLOAT_EQ(Protein(1), 25.0f) << "10 g per 100 g, 250 g";
    EXPECT_EQ(refreshed, std::vector<int32_t>{1});
    // A refresh counts as drawing the row, so no changed mark is left for a later redraw.
    EXPECT_FALSE(items.IsChanged(1)) << "a refreshed row is drawn";
}

TEST_F(FoodItemsResolverTest, ABlankFoodWeighsItsQuantityAndHoldsNothing)
{
    // The exclamation mark makes the food a blank one. Its values are a known zero, so the row
    // adds weight to a total without making it unknown.
    Row(1, QStringLiteral("!Water"), QStringLiteral("300 g"));
    resolver.Resolve(1, false, false);
    EXPECT_TRUE(asked.empty()) << "no food is looked up";
    EXPECT_FLOAT_EQ(Weight(1), 300.0f);
    EXPECT_FLOAT_EQ(Protein(1), 0.0f);
    EXPECT_TRUE(refreshed.empty());
}

TEST_F(FoodItemsResolverTest, AReferenceRowTakesItsGroupsSumToItsQuantity)
{
    // [A]: 100 g tea (1 g protein) and 300 g flour (30 g): 400 g, 31 g.
    Row(1, QStringLiteral("Tea"), QStringLiteral("100 g"), QString(), QStringLiteral("[A]"));
    Row(2, QStringLiteral("Flour"), QStringLiteral("300 g"), QString(), QStringLiteral("[A]"));
    // The clock time keeps this row and the next out of group [A]; with the tag they would be part
    // of the sum they ask for.
    Row(3, QStringLiteral("=[A]"), QStringLiteral("200 g"), QString(), QStringLiteral("12:00"));
    // A weight is taken as a part of the group's weight, 200 of 400 g, while a percentage is a
    // share of the group whatever it weighs.
    Row(4, QStringLiteral("=[A]"), QStringLiteral("25 %"), QString(), QStringLiteral("12:00"));
    resolver.Resolve(3, false, false);
    resolver.Resolve(4, false, false);
    EXPECT_FLOAT_EQ(Weight(3), 200.0f);
    EXPECT_FLOAT_EQ(Protein(3), 15.5f) << "31 g in 400 g, half of it";
    EXPECT_FLOAT_EQ(Protein(4), 7.75f) << "a quarter of 31 g";
    Composition group;
    // A small letter is used on purpose, and the sum has to equal that of the rows tagged [A].
    resolver.SumGroup(QStringLiteral("[a]"), group);
    EXPECT_FLOAT_EQ(group.Weight(), 400.0f) << "tags compare without case";
    EXPECT_EQ(resolver.FindGroupStart(QStringLiteral("[A]")), 1);
    EXPECT_EQ(resolver.FindGroupEnd(QStringLiteral("[A]")), 2);
    // A tag that no row carries gives -1, which is no row number.
    EXPECT_EQ(resolver.FindGroupEnd(QStringLiteral("[B]")), -1);
}

TEST_F(FoodItemsResolverTest, AQuantityTakenFromAGroupIsTheGroupsWeight)
{
    Row(1, QStringLiteral("Tea"), QStringLiteral("100 g"), QString(), QStringLiteral("[A]"));
    Row(2, QStringLiteral("Sugar"), QStringLiteral("20 g"), QString(), QStringLiteral("[A]"));
    // Here the reference stands in the quantity and not in the food, so the group supplies only a
    // weight of 100 + 20 = 120 g. The flour is still looked up, and the tea's protein is not
    // added.
    Row(3, QStringLiteral("Flour"), QStringLiteral("=[A]"), QString(), QStringLiteral("12:00"));
    resolver.Resolve(3, false, false);
    EXPECT_FLOAT_EQ(Weight(3), 120.0f);
    EXPECT_FLOAT_EQ(Protein(3), 12.0f) << "120 g of flour at 10 g per 100 g";
}

TEST_F(FoodItemsResolverTest, NestingStopsWithUnknownValues)
{
    // The row belongs to the group it names, so summing [A] resolves the row, which sums [A]
    // again. The nesting limit ends this, and the result is unknown instead of a partial number.
    Row(1, QStringLiteral("=[A]"), QStringLiteral("100 g"), QString(), QStringLiteral("[A]"));
    resolver.Resolve(1, false, false);
    EXPECT_EQ(Protein(1), kUnknown) << "a group that refers to itself";

    Row(2, QStringLiteral("Pie"), QStringLiteral("1 serve"));
    items.SetText(3, M::kDescriptionCol, QStringLiteral("- flour"));
    items.SetText(3, M::kFoodCol, QStringLiteral("Flour"));
    items.SetText(3, M::kQuantityCol, QStringLiteral("100 g"));
    Composition sum;
    resolver.SumIngredientRows(2, sum);
    EXPECT_FLOAT_EQ(sum.nutrient(kProtein), 10.0f);
    // One level below the limit the same call that has just given 10 g may not go deeper, and it
    // overwrites the sum with unknown values.
    resolver.SetNestingDepth(R::kMaxNesting - 1);
    resolver.SumIngredientRows(2, sum);
    EXPECT_EQ(sum.nutrient(kProtein), kUnknown);
}

TEST_F(FoodItemsResolverTest, AParentFoodSumsTheIngredientsUnderIt)
{
    Row(1, QStringLiteral("Pie"), QStringLiteral("1 serve"));
    // The leading "- " in the description is what ties these two rows to the pie above them.
    for (const auto& [row, food, grams] : {std::tuple{2, "Flour", "200 g"}, std::tuple{3, "Butter", "100 g"}}) {
        items.SetText(row, M::kDescriptionCol, QStringLiteral("- ") + QString::fromLatin1(food).toLower());
        items.SetText(row, M::kFoodCol, QString::fromLatin1(food));
        items.SetText(row, M::kQuantityCol, QString::fromLatin1(grams));
    }
    resolver.Resolve(1, false, false);
    // The parent weighs what its ingredients weigh, 200 + 100 g; one serve is the whole of it.
    EXPECT_FLOAT_EQ(Weight(1), 300.0f);
    EXPECT_FLOAT_EQ(Protein(1), 20.8f) << "20 g from the flour, 0.8 g from the butter";
}

TEST_F(FoodItemsResolverTest, ARelativeFrequencyMultipliesTheFoodAbove)
{
    cells.SetColWidth(M::kFreqCol, 500);
    struct Case {
        const char* why;
        const char* above;
        const char* own;
        float expected;
    };
    // The food above is eaten twice a day, so "*3" gives 2 * 3 = 6 and a star alone keeps the 2.
    // Text that gives no factor makes the result unknown and does not fall back to the frequency
    // above.
    const Case cases[] = {
        {"three times twice a day", "2D", "*3", 6.0f},
        {"a bare star is once the food above", "2D", "*", 2.0f},
        {"a percentage is not known", "2D", "50%", kUnknown},
        {"a factor that is no number", "2D", "*x", kUnknown},
    };
    for (const Case& c : cases) {
        Row(1, QStringLiteral("Tea"), QStringLiteral("100 g"), QString::fromLatin1(c.above));
        Row(2, QStringLiteral("Sugar"), QStringLiteral("5 g"), QString::fromLatin1(c.own));
        EXPECT_EQ(resolver.EffectiveFrequency(2), c.expected) << c.why;
    }
    // This turns row 2 into a day heading. The search upwards from row 3 ends there and does not
    // reach the tea on row 1.
    items.SetText(2, M::kDayCol, QStringLiteral("Monday"));
    Row(3, QStringLiteral("Sugar"), QStringLiteral("5 g"), QStringLiteral("*3"));
    EXPECT_EQ(resolver.EffectiveFrequency(3), kUnknown) << "nothing above the day heading";
    EXPECT_TRUE(R::IsRelativeFrequency(QStringLiteral("*2")));
    EXPECT_FALSE(R::IsRelativeFrequency(QStringLiteral("2D")));
}

TEST_F(FoodItemsResolverTest, TheFoodDatabasesReportGoesIntoTheRow)
{
    struct Case {
        const char* why;
        int16_t mapStatus;
        const char* newName;
        const char* newKey;
        bool web;
        bool carrow;
        const char* food;
        const char* key;
        int16_t errorCode;
    };
    // The status decides what is taken. A new key goes in unless the database is the Carrow one; a
    // new name goes in only for a rename outside a web database, and a web rename is reported as
    // an error while the row keeps its name.
    const Case cases[] = {
        {"found by name: the key is taken", R::kFoundByName, "", "K9", false, false, "Tea", "K9", 0},
        {"renamed in the database: the new name and key", R::kFoundByKeyRenamed, "Tea, black", "K9", false, false,
         "Tea, black", "K9", 0},
        {"a web database reports a rename instead", R::kFoundByKeyRenamed, "Tea, black", "K9", true, false, "Tea",
         "K9", R::kWebRenameError},
        {"a name of the database's own is never taken", R::kFoundAsNamed, "$$Tea", "K9", false, false, "Tea", "K9",
         0},
        {"the Carrow database takes nothing", R::kFoundByName, "Tea, black", "K9", false, true, "Tea", "K1", 0},
    };
    for (const Case& c : cases) {
        Row(1, QStringLiteral("Tea"), QStringLiteral("100 g"));
        // The row starts with a key of its own, so a key taken from the report can be told from
        // one left alone.
        items.SetText(1, M::kFoodIdCol, QStringLiteral("K1"));
        R::Resolution report{QString::fromLatin1(c.newName), QString::fromLatin1(c.newKey), QString(), c.mapStatus,
                             0};
        const R::Outcome outcome = resolver.WriteBack(1, report, c.web, c.carrow);
        EXPECT_EQ(cells.TextMatrix(1, M::kFoodCol), QString::fromLatin1(c.food)) << c.why;
        EXPECT_EQ(cells.TextMatrix(1, M::kFoodIdCol), QString::fromLatin1(c.key)) << c.why;
        EXPECT_EQ(outcome.errorCode, c.errorCode) << c.why;
        // Column 1 holds the number of the column in error, as text. It is emptied when there is
        // none, as the case after the web rename shows on the same row.
        EXPECT_EQ(cells.TextMatrix(1, 1), c.errorCode ? QString::number(M::kFoodCol) : QString()) << c.why;
    }
}

TEST_F(FoodItemsResolverTest, ARenameIsToldOnlyWhenTheUserAskedForIt)
{
    ScriptedMessages messages;
    for (const bool warn : {false, true}) {
        Win32API::SaveSetting(QStringLiteral("Settings"), QStringLiteral("WarnIfFoodRenamed"), warn);
        // The row is typed again because the first round has already renamed it. The name changes
        // in both rounds; the setting decides only about the message.
        Row(1, QStringLiteral("Tea"), QStringLiteral("100 g"));
        R::Resolution report{QStringLiteral("Tea, black"), QStringLiteral("K9"), QString(), R::kFoundByKeyRenamed, 0};
        resolver.WriteBack(1, report, false, false);
        EXPECT_EQ(cells.TextMatrix(1, M::kFoodCol), QStringLiteral("Tea, black")) << warn;
    }
    // Two renames and one message: the round with the setting off said nothing.
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(messages.Last().text.contains(QStringLiteral("Food Tea has been renamed to Tea, black.")))
        << messages.Last().text.toStdString();
}

TEST_F(FoodItemsResolverTest, AnErrorIsShownInTheColumnItConcerns)
{
    // No error and an abandoned background lookup concern no column and give 0. The other codes
    // lead to the quantity, the frequency or the food.
    const std::pair<int16_t, int32_t> cases[] = {
        {0, 0}, {3, M::kQuantityCol}, {R::kBackgroundAbandoned, 0}, {4, M::kQuantityCol}, {11, M::kQuantityCol},
        {7, M::kFreqCol}, {1, M::kFoodCol}, {R::kNoDatabaseError, M::kFoodCol}};
    for (const auto& [code, col] : cases)
        EXPECT_EQ(R::ErrorColumn(code), col) << code;

    // From here on the food source itself reports the error, so the code has to travel through
    // Resolve into the cells and the outcome shown.
    answer.errorCode = 5;
    answer.newMeasureG = QStringLiteral("240");
    Row(1, QStringLiteral("Tea"), QStringLiteral("1 cup"));
    resolver.Resolve(1, false, false);
    EXPECT_EQ(cells.TextMatrix(1, 1), QString::number(M::kQuantityCol));
    // The weight is written although the row has an error, so the report is not thrown away as a
    // whole.
    EXPECT_EQ(cells.TextMatrix(1, M::kWeightCol), QStringLiteral("240")) << "the measure's weight";
    EXPECT_EQ(shown.at(1).errorCol, M::kQuantityCol);
    EXPECT_EQ(shown.at(1).errorCode, 5);

    // This form takes the database as an argument, and null is a valid way to say there is none:
    // the row gets an error and no lookup is made.
    resolver.Resolve(nullptr, 1, false, false);
    EXPECT_EQ(shown.at(1).errorCode, R::kNoDatabaseError) << "no food database to ask";
}

TEST_F(FoodItemsResolverTest, AResolvedRowTakesItsColoursAndItsErrorsColumnTurnsRed)
{
    struct Case {
        const char* why;
        FoodItemsResolver::Outcome outcome;
        int32_t food;
        int32_t quantity;
        int32_t nutrient;
    };
    // An outcome is the code, the column in error and whether the frequency is relative. Red goes
    // over blue, but only in the column in error and the nutrient column, so a relative row with
    // an unknown food keeps a blue quantity. A refused rename turns the food blue and leaves the
    // nutrient black, and without a column the code has no effect.
    const Case cases[] = {
        {"a food resolved", {0, 0, false}, kBlack, kBlack, kBlack},
        {"a frequency relative to the food above", {0, 0, true}, kBlue, kBlue, kBlue},
        {"a quantity not understood", {7, M::kQuantityCol, false}, kBlack, kRed, kRed},
        {"a relative row whose food is unknown", {3, M::kFoodCol, true}, kRed, kBlue, kRed},
        {"a rename the web database refused", {FoodItemsResolver::kWebRenameError, M::kFoodCol, false}, kBlue, kBlack,
         kBlack},
        {"an error with no column shows none", {9, 0, false}, kBlack, kBlack, kBlack},
    };
    for (const Case& c : cases) {
        // Every row starts from a colour the outcome must replace.
        cells.SetCell(GridModel::CellProperty::ForeColor, 2, M::kFoodCol, 2, M::kNutrientCol, 12345);
        // Needs only the grid, a row and an outcome; no row has to be resolved first.
        FoodItemsResolver::MarkRow(cells, 2, c.outcome);
        EXPECT_EQ(Fore(2, M::kFoodCol), c.food) << c.why;
        EXPECT_EQ(Fore(2, M::kQuantityCol), c.quantity) << c.why;
        EXPECT_EQ(Fore(2, M::kNutrientCol), c.nutrient) << c.why;
        EXPECT_NE(Fore(3, M::kFoodCol), 12345) << "the next row is untouched: " << c.why;
    }
}

TEST_F(FoodItemsResolverTest, ABackgroundResolutionGivesWayToTheUser)
{
    Row(1, QStringLiteral("Tea"), QStringLiteral("100 g"));
    giveWay = true;
    // The user's input is already waiting, so the row ends with no composition and no outcome, and
    // a later pass is asked for in its place.
    resolver.Resolve(1, true, true);
    EXPECT_EQ(items.Composition(1), nullptr) << "resolved again later";
    EXPECT_EQ(scheduled, 1);
    EXPECT_TRUE(shown.empty());
    // `giveWay` is still true here; only the last argument differs from the call above.
    resolver.Resolve(1, true, false);
    EXPECT_FLOAT_EQ(Protein(1), 1.0f) << "a foreground resolution never gives way";

    // Nothing is waiting now, so this second request can only come from the code the lookup
    // reports.
    giveWay = false;
    answer.errorCode = R::kBackgroundAbandoned;
    resolver.Resolve(1, true, true);
    EXPECT_EQ(scheduled, 2) << "the food source abandoned the lookup";
}

TEST_F(FoodItemsResolverTest, TheNutrientColumnsTexts)
{
    Row(1, QStringLiteral("Flour"), QStringLiteral("250 g"));
    Row(2, QStringLiteral("Tea"), QStringLiteral("100 g"));
    resolver.Resolve(1, false, false);
    resolver.Resolve(2, false, false);
    // The total is put together from the two rows: 250 + 100 = 350 g with 25 + 1 = 26 g of
    // protein. It starts from zeros so that the nutrients can be added up.
    auto total = std::make_shared<Composition>();
    total->SetNutrients2Zero();
    total->Add(items.Composition(1));
    total->Add(items.Composition(2));
    EXPECT_EQ(resolver.FormatRowNutrientValue(1, kProtein), QStringLiteral("25.00")) << "two decimals";
    // Row 3 was never resolved, and an empty text keeps it apart from a row whose value is zero.
    EXPECT_EQ(resolver.FormatRowNutrientValue(3, kProtein), QString()) << "not calculated";
    // 25 / 26 is 96.15 %, shown without decimals; with no total to compare with, the share is a
    // question mark.
    EXPECT_EQ(resolver.RowShareOfTotalText(1, kProtein, total), QStringLiteral("96%")) << "25 of 26 g";
    EXPECT_EQ(resolver.RowShareOfTotalText(1, kProtein, nullptr), QStringLiteral("?%"));
    // The row's protein is set against the weight of the whole total, not its own 250 g: 25 / 350
    // * 100 = 7.14, rounded to 7.
    EXPECT_EQ(resolver.RowPer100gContributionText(1, kProtein, total), QStringLiteral("7")) << "25 g in 350 g";
}

TEST_F(FoodItemsResolverTest, AGroupsFoodKeyAndFrequency)
{
    // The only row of [A] holds no food but a reference to [B], so the key has to be found one
    // group further on.
    Row(1, QStringLiteral("=[B]"), QStringLiteral("100 g"), QStringLiteral("2D"), QStringLiteral("[A]"));
    Row(2, QStringLiteral("Tea"), QStringLiteral("100 g"), QStringLiteral("3W"), QStringLiteral("[B]"));
    items.SetText(2, M::kFoodIdCol, QStringLiteral("K7"));
    EXPECT_EQ(resolver.GroupFoodKey(QStringLiteral("[A]")), QStringLiteral("K7")) << "through the group it names";
    // A group that does not exist gives the text "-1" and not an empty key.
    EXPECT_EQ(resolver.GroupFoodKey(QStringLiteral("[C]")), QStringLiteral("-1"));
    // The food is compared without case, like the tags.
    EXPECT_EQ(resolver.GroupFoodFrequency(QStringLiteral("[B]"), QStringLiteral("tea")), QStringLiteral("3W"));
    // A food missing from the group and a missing group give the same text, so a caller cannot
    // tell the two apart.
    EXPECT_EQ(resolver.GroupFoodFrequency(QStringLiteral("[B]"), QStringLiteral("Milk")), QStringLiteral("-32"));
    EXPECT_EQ(resolver.GroupFoodFrequency(QStringLiteral("[C]"), QStringLiteral("Tea")), QStringLiteral("-32"));
    EXPECT_EQ(R::QuantityGroupTag(QStringLiteral("=[B]")), QStringLiteral("[B]"));
    // A blank before the bracket is allowed, while a clock time in the same column is no tag.
    EXPECT_TRUE(R::IsGroupTagText(QStringLiteral(" [B]")));
    EXPECT_FALSE(R::IsGroupTagText(QStringLiteral("12:00")));
}

}  // namespace FoodItemsResolverTestCases
