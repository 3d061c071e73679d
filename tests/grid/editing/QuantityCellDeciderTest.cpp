// The Quantity cell's decisions without a window, over a copy of the shipped
// sample: the rules' picture of a row read from the food's measures in the
// database, what an interview's amount takes when the interviewer chose no
// measure (the measure its word names, never a row the list happened to
// show first), the row the interview's list highlights for it, and what
// Enter holds or refuses.

#include "grid/editing/QuantityCellDecider.h"

#include "controls/DBCC.h"
#include "data/DBClass.h"
#include "data/DatabaseTools.h"
#include "docmodel/StoredDocumentOpener.h"
#include "data/Server.h"
#include "grid/rows/FoodItemsModel.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/NutrientDefinitions.h"
#include "platform/GridModel.h"
#include "support/SqliteCli.h"
#include "support/TempSettings.h"
#include "support/TypedQuantityCases.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

using M = FoodItemsModel;

// Serves both as the text of the food cell and inside an SQL literal. It goes into the query
// unescaped, which works because the name holds no apostrophe.
const QString kBread = QStringLiteral("Bread,white,commercially prepared (includes soft bread crumbs)");

// Each test gets its own copy of the sample, opened through DBClass, and a grid whose row 1 holds
// the bread. Expected values come from the same file through the sqlite3 tool, so they do not
// depend on the code under test.
class QuantityCellDeciderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(TestSupport::kNutrientDefinitionsPath);
        path = TestSupport::NewTestFolder(QStringLiteral("quantity-decider-")) + QStringLiteral("/Sample.kvb");
        // A failed ASSERT in SetUp skips the test body, but TearDown still runs and has to cope
        // with members that were never set.
        ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"), path));
        // QFile::copy carries the permissions over, so the copy of a read-only sample would be
        // read-only too. The owner needs write access before the database is opened.
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        // The food's own measures are read from its stored document.
        StoredDocumentOpener::Register();
        db = std::make_shared<DBClass>();
        ASSERT_TRUE(db->OpenDB2(path));
        dbcc = std::make_unique<DBCC>();
        dbcc->SetDBClass(db);
        // The tool's output ends with a line break. Without trimmed the key would not match the
        // one kept in the grid, and the check for an empty key below could not fail.
        breadKey = Cli(QStringLiteral("SELECT Id FROM Documents WHERE Name='%1';").arg(kBread)).trimmed();
        ASSERT_FALSE(breadKey.isEmpty());
        cells.SetCols(M::kColumnCount);
        // The rows must exist before texts are set in them. Six rows leave room for the meal and
        // the foods that the question test puts into rows 2 to 4.
        items.SetRowCount(6);
        items.MatchCompositionsToRows();
        items.SetText(1, M::kFoodCol, kBread);
        // The key decides which food's measures are read; the name beside it serves the wording of
        // the question.
        items.SetText(1, M::kFoodIdCol, breadKey);
    }
    void TearDown() override
    {
        // The control shares ownership of the database, so it is released before the database is
        // closed.
        dbcc.reset();
        // db is still null when SetUp stopped before creating it.
        if (db)
            db->CloseDB();
        // The document opener and the definitions path are static and outlive the fixture, so they
        // are cleared here. Otherwise the next test in the process would start with them.
        DatabaseTools::DocumentOpener::Set({});
        NutrientDefinitions::SetPath(QString());
        Server::Instance().Refresh();
        TestSupport::ResetRuntime();
    }
    // Returns the tool's output as it is, line break included; callers trim it or turn it into a
    // number.
    QString Cli(const QString& sql) const { return TestSupport::SqliteCli(path, sql); }
    // A food record's decider (style 1), as a recall is.
    QuantityCellDecider Recall() const { return QuantityCellDecider(items, dbcc.get(), 1); }

    // Members are destroyed in reverse order, so the settings outlast all the others. cells has to
    // stand before items, which is built on it.
    TestSupport::TempSettings settings;
    QString path;
    std::shared_ptr<DBClass> db;
    std::unique_ptr<DBCC> dbcc;
    QString breadKey;
    GridModel cells;
    FoodItemsModel items{cells};
};

TEST_F(QuantityCellDeciderTest, TheContextHoldsTheFoodsOwnMeasuresAsTheDatabaseStoresThem)
{
    const QuantityEntry::Context context = Recall().Context(1);
    // The names are put in upper case in the query, and the context's own are put in upper case
    // before the comparison, so only the case in which they are stored is left out.
    QStringList stored =
        Cli(QStringLiteral("SELECT upper(Measure) FROM DocMeasures WHERE Id=%1 ORDER BY Measure;").arg(breadKey))
            .trimmed()
            .split(QLatin1Char('\n'));
    QStringList own = context.ownMeasures;
    // Both lists are sorted again by the same Qt rule, because the order SQLite gives need not
    // agree with it.
    own.sort(Qt::CaseInsensitive);
    stored.sort(Qt::CaseInsensitive);
    EXPECT_EQ(own.join(QLatin1Char('|')).toUpper(), stored.join(QLatin1Char('|')));
    // The own measures must also appear in the full list, which holds the household units besides
    // them.
    for (const QString& measure : stored)
        EXPECT_TRUE(context.measures.contains(measure, Qt::CaseInsensitive)) << measure.toStdString();
    EXPECT_TRUE(context.isDietDocument);
    EXPECT_FALSE(context.isPercentAllowed) << "a food record's amounts are no shares";
    EXPECT_FALSE(context.hasDensity) << "the sample's bread gives no weight of a volume";
    EXPECT_TRUE(context.householdVolumes.contains(QStringLiteral("cup"), Qt::CaseInsensitive));
}

TEST_F(QuantityCellDeciderTest, WithoutADatabaseEveryFoodWeighsInGramsAlone)
{
    // A null database is a supported state: the context then offers grams as its one measure
    // instead of an empty list.
    const QuantityEntry::Context context = QuantityCellDecider(items, nullptr, 1).Context(1);
    EXPECT_EQ(context.measures, QStringList{QuantityEntry::kGrams});
}

// What an interview's amount takes from the list the interview shows for
// the bread (its own measures, then the household ones), with nothing
// chosen in it.
TEST_F(QuantityCellDeciderTest, AnInterviewsAmountTakesTheMeasureItsWordNamesAndNoOther)
{
    const QStringList shown = Recall().Context(1).measures;
    // The database's measures in the case it stores them.
    const auto row = [&shown](const char* measure) {
        // The expected rows are looked up by name, so the test does not depend on the order in
        // which the sample lists its measures.
        for (qsizetype i = 0; i < shown.size(); ++i)
            if (shown.at(i).compare(QLatin1String(measure), Qt::CaseInsensitive) == 0)
                return static_cast<int32_t>(i);
        return -1;
    };
    // A missing measure would give -1, the same value as no row. Without these two checks, a case
    // expecting a taken measure could pass on -1.
    ASSERT_GE(row("SLICE"), 0);
    ASSERT_GE(row("CUP, CRUMBS"), 0);
    struct Case {
        const char* why;
        const char* typed;
        bool taken;
        int32_t listRow;
        const char* boxText;
    };
    // 2 sl begins both SLICE and SLICE, THIN, so nothing is taken, while 2 slices names SLICE
    // exactly once its plural is undone. The bare 2 takes CUP, CRUMBS. boxText stays empty
    // throughout, as each measure taken here has a row in the list.
    const Case cases[] = {
        {"a plural names its measure", "2 slices", true, row("SLICE"), ""},
        {"the singular as listed", "2 slice", true, row("SLICE"), ""},
        {"any case", "2 SLICES", true, row("SLICE"), ""},
        {"a beginning of several slices is the interviewer's choice", "2 sl", false, -1, ""},
        {"a cup the bread cannot weigh, beside its own cups, is the interviewer's choice", "2 cup", false, -1,
         ""},
        {"a unit naming nothing is kept for the interviewer", "2 handfuls", false, -1, ""},
        {"a bare amount takes the bread's first own measure", "2", true, row("CUP, CRUMBS"), ""},
        {"without an amount Enter takes nothing", "slices", false, -1, ""},
        {"a formula is no measure", "=A", false, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const QuantityCellDecider::InterviewTake take =
            Recall().TakeInterviewMeasure(QString::fromLatin1(c.typed), shown, 1);
        EXPECT_EQ(take.taken, c.taken);
        EXPECT_EQ(take.listRow, c.listRow);
        EXPECT_EQ(take.boxText, QString::fromLatin1(c.boxText));
    }
}

TEST_F(QuantityCellDeciderTest, AUnitEveryFoodHasThatTheListLacksIsWrittenIntoTheBox)
{
    // A list made by hand that leaves out grams, which the food can nevertheless be weighed in.
    const QStringList shown = {QStringLiteral("SLICE"), QStringLiteral("CUP, CRUMBS")};
    const QuantityCellDecider::InterviewTake take =
        Recall().TakeInterviewMeasure(QStringLiteral("250 grams"), shown, 1);
    EXPECT_TRUE(take.taken);
    // taken is true although there is no row, so a caller must go by taken and not by listRow. The
    // text for the box then carries both the amount and the unit: 250 grams becomes 250g.
    EXPECT_EQ(take.listRow, -1);
    EXPECT_EQ(take.boxText, QStringLiteral("250g"));
}

// The interview's list highlights what Enter takes: the row of the typed
// word's measure, none where the interviewer must choose.
TEST_F(QuantityCellDeciderTest, TheInterviewsListHighlightsTheMeasureTheTypedWordNames)
{
    const QuantityEntry::Context context = Recall().Context(1);
    const QStringList shown = context.measures;
    struct Case {
        const char* unit;
        const char* highlighted;
    };
    // Only the unit is passed here, not the amount, so the empty unit stands for a bare amount and
    // highlights the bread's first own measure. sl and cup each fit more than one measure and
    // highlight none.
    const Case cases[] = {{"slices", "SLICE"}, {"slice, thin", "SLICE, THIN"}, {"", "CUP, CRUMBS"},
                          {"sl", ""},          {"cup", ""},                    {"handfuls", ""},
                          {"=A", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(QuantityCellDecider::InterviewHighlight(QString::fromLatin1(c.unit), shown, context).toUpper(),
                  QString::fromLatin1(c.highlighted))
            << c.unit;
}

TEST_F(QuantityCellDeciderTest, EnterHoldsAUnitBeginningSeveralMeasuresAndRefusesAShareInAFoodRecord)
{
    struct Case {
        const char* typed;
        const char* chosen;
        QuantityEntry::Action action;
        const char* stored;
    };
    // The two 2 sl cases differ only in the chosen measure: without one the unit is ambiguous and
    // Enter asks, with SLICE, THIN it stores 2 SLICE, THIN. 5% is refused because the decider has
    // style 1.
    const Case cases[] = {
        {"2 slices", "", QuantityEntry::Action::Store, "2 SLICE"},
        {"2 sl", "", QuantityEntry::Action::Choose, ""},
        {"2 sl", "SLICE, THIN", QuantityEntry::Action::Store, "2 SLICE, THIN"},
        {"5%", "", QuantityEntry::Action::Refuse, ""},
    };
    for (const Case& c : cases) {
        const QuantityEntry::Result result =
            Recall().Hold(QString::fromLatin1(c.typed), QString::fromLatin1(c.chosen), 1);
        EXPECT_EQ(result.action, c.action) << c.typed;
        // The text is compared only when it is stored; for Choose and Refuse the action alone is
        // checked.
        if (c.action == QuantityEntry::Action::Store)
            EXPECT_EQ(result.text.toUpper(), QString::fromLatin1(c.stored)) << c.typed;
    }
}

// How the measure list opens over the bread's Quantity cell, which holds "2 cups".
TEST_F(QuantityCellDeciderTest, TheListOpensOnTheTypedMeasureOrOnTheCellsOwnUnderOneTypedCharacter)
{
    // Gives the cell a quantity to fall back on: typing 3 over it must open the list on cups, the
    // measure already there.
    items.SetText(1, M::kQuantityCol, QStringLiteral("2 cups"));
    // caretAfterFirst is true when a single digit or letter was typed, so the caret stands behind
    // it and the next key adds to it. A space counts as no entry and leaves all selected. The
    // letter s is a measure of its own and replaces cups, unlike the digit 3.
    const struct {
        const char* why;
        const char* typed;
        const char* measure;
        bool caretAfterFirst;
    } cases[] = {
        {"one digit typed over the quantity keeps its measure", "3", "cups", true},
        {"a typed measure is the filter", "3 sl", "sl", false},
        {"the cell's own text opens as it stands", "2 cups", "cups", false},
        {"a space typed over it keeps the measure, all selected", " ", "cups", false},
        {"a letter typed is the measure", "s", "s", true},
        {"nothing typed: no measure", "", "", false},
    };
    for (const auto& c : cases) {
        const QuantityCellDecider::Opening opening = Recall().Open(QString::fromLatin1(c.typed), 1, false);
        EXPECT_EQ(opening.measure, QString::fromLatin1(c.measure)) << c.why;
        EXPECT_EQ(opening.caretAfterFirst, c.caretAfterFirst) << c.why;
        EXPECT_EQ(opening.foodKey, breadKey) << c.why;
    }
}

TEST_F(QuantityCellDeciderTest, SharesAreOfferedInARecipeWhoseRowsAreAllSharesAndNeverInARecall)
{
    // Outside an interview percentOnly follows the quantities alone, so it is true for a food
    // record of shares too, while allowPercents also needs style 0. A recipe without a quantity
    // allows shares without insisting on them. An interview turns both off. commonFirst follows
    // the style.
    const struct {
        const char* why;
        int32_t style;
        bool interview;
        const char* quantity;
        bool percentOnly;
        bool allowPercents;
        bool commonFirst;
    } cases[] = {
        {"a recipe of shares", 0, false, "50%", true, true, false},
        {"a recipe of weights", 0, false, "2 cups", false, false, false},
        {"a recipe with no quantity yet", 0, false, "", false, true, false},
        {"a recipe's interview", 0, true, "50%", false, false, false},
        {"a food record of shares", 1, false, "50%", true, false, true},
        {"a food record's interview", 1, true, "2 cups", false, false, true},
    };
    for (const auto& c : cases) {
        // Row 1 is the only row with a food, so its quantity alone decides whether the rows count
        // as shares.
        items.SetText(1, M::kQuantityCol, QString::fromLatin1(c.quantity));
        // The decider is built here because Recall always passes style 1. The 3 typed is the same
        // in each case, so the differences come from the style, the interview and the stored
        // quantity.
        const QuantityCellDecider::Opening opening =
            QuantityCellDecider(items, dbcc.get(), c.style).Open(QStringLiteral("3"), 1, c.interview);
        EXPECT_EQ(opening.percentOnly, c.percentOnly) << c.why;
        EXPECT_EQ(opening.allowPercents, c.allowPercents) << c.why;
        EXPECT_EQ(opening.commonFirst, c.commonFirst) << c.why;
        EXPECT_EQ(opening.interview, c.interview) << c.why;
        EXPECT_EQ(opening.context.isDietDocument, c.style == 1) << c.why;
    }
}

TEST_F(QuantityCellDeciderTest, TheHowMuchQuestionNamesTheQuickCodeOrTheFoodAndTheMealAboveIt)
{
    // Row 1 has neither a description nor a meal above it, so its question uses the name up to the
    // first comma. Row 3 takes the description, with the underscore read as a space, and the meal
    // from row 2. Row 4 begins with a dash, which makes it an ingredient: it is asked about the
    // recipe, without the meal.
    items.SetText(2, M::kMealCol, QStringLiteral("Lunch"));
    items.SetText(3, M::kDescriptionCol, QStringLiteral("toast_bread"));
    items.SetText(3, M::kFoodCol, kBread);
    items.SetText(4, M::kDescriptionCol, QStringLiteral("- flour"));
    items.SetText(4, M::kFoodCol, QStringLiteral("Wheat flour, white"));
    const struct {
        int32_t row;
        bool shortForm;
        const char* question;
    } cases[] = {
        {1, false, "For the Bread how much did you have?"},
        {3, false, "For the toast bread at Lunch how much did you have?"},
        {4, false, "For the flour how much was used in the recipe?"},
        {3, true, "How much did you have?"},
        {4, true, "How much was used in the recipe?"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Recall().Question(c.row, c.shortForm), QString::fromLatin1(c.question)) << c.row;
        // Open must carry both forms of the question for the same row, whatever was typed, so that
        // the two paths cannot drift apart.
        EXPECT_EQ(Recall().Open(QString(), c.row, true).question, Recall().Question(c.row, false)) << c.row;
        EXPECT_EQ(Recall().Open(QString(), c.row, true).shortQuestion, Recall().Question(c.row, true)) << c.row;
    }
}

}  // namespace

// What a quantity typed on a food of the sample weighs once Enter stored
// it: the food's own measure the unit names, as many times as typed, by
// the grams the sample stores for it (sqlite3); a unit naming no measure
// of the food is kept as typed with the reason, never weighed as another.
TEST_F(QuantityCellDeciderTest, ATypedQuantityWeighsTheMeasureItNamesOrIsKeptAsTyped)
{
    // The table of quantities is shared test support. Each entry gives the food, the text typed,
    // and the measure and count expected, with a null measure where the unit names none.
    for (const TestSupport::TypedQuantity& c : TestSupport::kTypedQuantities) {
        SCOPED_TRACE(c.why);
        const QString key = QString::number(c.food);
        items.SetText(1, M::kFoodCol, Cli(QStringLiteral("SELECT Name FROM Documents WHERE ID=%1;").arg(key)).trimmed());
        items.SetText(1, M::kFoodIdCol, key);
        const QString typed = QString::fromUtf8(c.typed);
        const QuantityEntry::Result result = QuantityCellDecider(items, dbcc.get(), 1).Hold(typed, QString(), 1);
        ASSERT_EQ(result.action, QuantityEntry::Action::Store) << c.typed;
        // An unknown unit is still stored, not refused: the text stays exactly as typed and the
        // message gives the reason. There is nothing to weigh, so the loop goes on to the next
        // entry.
        if (!c.measure) {
            EXPECT_EQ(result.text, typed);
            EXPECT_TRUE(result.message.contains(QLatin1String("is no measure of this food"))) << c.typed;
            continue;
        }
        EXPECT_TRUE(result.message.isEmpty()) << c.typed;
        const QString measure = QString::fromUtf8(c.measure);
        EXPECT_EQ(result.text, QuantityEntry::Join(QString::number(c.count), measure)) << c.typed;
        // Apostrophes in a measure are doubled, as an SQL literal needs; otherwise the query would
        // end in the middle of the name.
        const double grams =
            Cli(QStringLiteral("SELECT EPWeight FROM DocMeasures WHERE Id=%1 AND Measure='%2';")
                    .arg(key, QString(measure).replace(QLatin1Char('\''), QStringLiteral("''"))))
                .toDouble();
        ASSERT_GT(grams, 0) << c.measure;
        float weight = CalcFunctions::kUnknown;
        db->CalcWeight(weight, key, result.text, QString());
        // The weight is a float, so the tolerance is relative, one ten-thousandth of the expected
        // weight. For 2 times 30 grams that allows 0.006 grams either way.
        EXPECT_NEAR(weight, c.count * grams, 1e-4 * c.count * grams) << c.typed;
    }
}

TEST_F(QuantityCellDeciderTest, AUnitBeginningTwoMeasuresOfTheFoodOffersBoth)
{
    // No measure of these foods is just cup or head, so the unit cannot settle on one and each
    // measure it begins is offered. The expected choices must stand in alphabetical order, because
    // the result is sorted before the comparison.
    const struct {
        int32_t food;
        const char* typed;
        QStringList choices;
    } cases[] = {
        {11282, "1 cup", {QStringLiteral("cup, chopped"), QStringLiteral("cup, sliced")}},
        {11109, "1 head", {QStringLiteral("head, large (about 7\" dia)"), QStringLiteral("head, medium (about 5-3/4\" dia)"),
                           QStringLiteral("head, small (about 4-1/2\" dia)")}},
    };
    for (const auto& c : cases) {
        const QString key = QString::number(c.food);
        // Only the key changes while the name cell still holds the bread. The measures offered
        // must therefore come from the food of the key.
        items.SetText(1, M::kFoodIdCol, key);
        const QuantityEntry::Result result =
            QuantityCellDecider(items, dbcc.get(), 1).Hold(QString::fromLatin1(c.typed), QString(), 1);
        ASSERT_EQ(result.action, QuantityEntry::Action::Choose) << c.typed;
        QStringList choices = result.choices;
        choices.sort(Qt::CaseInsensitive);
        EXPECT_EQ(choices.join(QLatin1Char('|')).toLower(), c.choices.join(QLatin1Char('|')).toLower()) << c.typed;
    }
}
