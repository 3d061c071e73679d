// The NIP value clean-up: keyed texts become stored values in the
// catalogue's units with their "less than" flags, in batches of 1000 rows
// of which an error loses only the open one.

#include "ProductsProjectFixture.h"
#include "imaging/ProfileCodes.h"
#include "nutrition/CalcFunctions.h"
#include "support/RecordingProgress.h"

#include <gtest/gtest.h>

namespace {

using namespace ProfileCodes;

// Stores keyed NIP texts, one row per product, runs the clean-up over the whole table and compares
// the value, flag and unit columns afterwards. The parser is also called directly, because the run
// converts units and clears them, which hides what the parse itself returned. Batch tests fill the
// table up to and past the batch size, then check the committed rows, the progress calls and that
// no transaction is left open. A progress recorder has to exist before the run it listens to.
class NipCleanUpTest : public ImagingTest::ProductsProjectFixture {
protected:
    // The stored value (a single) and flag of the product's one NIP row, "-" for Null.
    QString Cleaned(int productId) const
    {
        // The single is printed with six significant digits, so a converted value such as 1465.1
        // compares as plain text without the digits of float rounding.
        const QVariant value = Scalar(QStringLiteral("SELECT [Value] FROM ProductNIPs WHERE ProductId=?"), {productId});
        const QVariant flag = Scalar(QStringLiteral("SELECT Flag FROM ProductNIPs WHERE ProductId=?"), {productId});
        return (value.isNull() ? QStringLiteral("-") : QString::number(value.toFloat())) + QLatin1Char('|') +
               flag.toString();
    }
    // rows NIP rows of nutrient 4 keyed "1 g", one per product from 1.
    void KeyRows(int rows) const
    {
        // One transaction spans all the inserts and is committed before the run, so a depth of 0
        // afterwards speaks for the clean-up's own transactions.
        db->BeginTrans();
        for (int i = 1; i <= rows; ++i)
            KeyedNip(i, kFat, QStringLiteral("1 g"));
        db->CommitTrans();
    }
    int CleanedRows() const
    {
        // Each "1 g" of fat becomes the value 1 with flag 0. A row the run has not reached still
        // has a Null value and is not counted.
        return Scalar(QStringLiteral("SELECT Count(*) FROM ProductNIPs WHERE Flag=0 AND [Value]=1")).toInt();
    }
};

TEST_F(NipCleanUpTest, KeyedTextsBecomeValuesInTheCataloguesUnits)
{
    // A default QVariant is null, so the nutrient id is stored as Null.
    const QVariant anyNutrient;  // a row mapped to no nutrient
    // Values end in the unit of the nutrient: "<0.5 g" stays 0.5 for fat but becomes 500 for
    // sodium, kept in mg, and 350 kcal becomes 350 x 4.186 = 1465.1 kJ. A unit that cannot be
    // converted is judged by nutrient: "5 oz" gives Null for protein, yet 5 for calcium and for a
    // row without a nutrient.
    const struct {
        const char* text;  // nullptr: Null
        QVariant nutrient;
        // A zero and a Null mean different things: "trace" or "ND" is a known 0, while "12?" or an
        // empty text is unknown and stored as Null. The flag is 1 for an upper bound written with
        // "<" or "less than"; "Max 20g" is a plain 20 with flag 0.
        const char* stored;  // value|flag
    } cases[] = {
        {"12.5", kProtein, "12.5|0"},
        {"  7 ", kProtein, "7|0"},
        {"trace", kSugars, "0|0"},
        {"ND", kSugars, "0|0"},
        {"n/a", kSugars, "0|0"},
        {"Nil Detected", kSugars, "0|0"},
        {"none", kSugars, "0|0"},
        {"tr", kSugars, "0|0"},
        {"not  detected", kSugars, "0|0"},
        {"zilch", kSugars, "0|0"},
        // Only a whole word of the list is none; a lone letter is unknown.
        {"d", kSugars, "-|0"},
        {"a", kFat, "-|0"},
        {"l", kFat, "-|0"},
        {"detect", kFat, "-|0"},
        {"", kSugars, "-|0"},
        {nullptr, kSugars, "-|0"},
        {"12?", kSugars, "-|0"},
        {"a@b", kSugars, "-|0"},
        {"less than 1", kSugars, "1|1"},
        {"Less than 1g", kProtein, "1|1"},
        {"<0.5 g", kFat, "0.5|1"},
        {"<0.5 g", kSodium, "500|1"},
        {" <5", kSodium, "-|0"},
        {"Max 20g", kFat, "20|0"},
        {"max 1.5g", kSodium, "1500|0"},
        {"500mg", kProtein, "0.5|0"},
        {"500 MG", kProtein, "0.5|0"},
        {"5 oz", kProtein, "-|0"},
        {"5 oz", kCalcium, "5|0"},
        {"5 oz", anyNutrient, "5|0"},
        {"2g", kSodium, "2000|0"},
        {"2 ug", kSodium, "-|0"},
        {"350kcal", kEnergy, "1465.1|0"},
        {"350 Cal", kEnergy, "1465.1|0"},
        {"1500kJ", kEnergy, "1500|0"},
        {"1500 J", kEnergy, "1500|0"},
        {"1500 k", kEnergy, "1500|0"},
        {"1500 Calories", kEnergy, "-|0"},
        {"5-10", kSugars, "-|0"},
        {"1/2", kSugars, "-|0"},
        {"-3", kSugars, "-|0"},
        {"1,5", kSugars, "-|0"},
    };
    // Products are numbered in the order of the cases, and the loop that checks them starts again
    // from 0, so both loops must walk the table the same way.
    int product = 0;
    for (const auto& c : cases)
        KeyedNip(++product, c.nutrient, c.text ? QVariant(QString::fromUtf8(c.text)) : QVariant());
    Manager()->UpdateProductsDatabase();
    product = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("\"%1\" of nutrient %2").arg(QString::fromUtf8(c.text ? c.text : "(Null)"),
                                                                   c.nutrient.toString()).toStdString());
        EXPECT_EQ(Cleaned(++product), QString::fromLatin1(c.stored));
    }
    // The run leaves Unit and Note Null in every row, as the values are now in the catalogue's
    // units.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Count(*) FROM ProductNIPs WHERE NOT Note IS NULL OR NOT Unit IS NULL")), 0);
    // The keyed text keeps its blanks. It is the source of every run, which is why the second run
    // below can give the same values.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT NutrientValue FROM ProductNIPs WHERE ProductId=2")), QStringLiteral("  7 "));

    // A second run reads the texts again and gives the same values.
    const QStringList first = Rows(QStringLiteral("SELECT ProductId, [Value], Flag FROM ProductNIPs ORDER BY ProductId"));
    Manager()->UpdateProductsDatabase();
    EXPECT_EQ(Rows(QStringLiteral("SELECT ProductId, [Value], Flag FROM ProductNIPs ORDER BY ProductId")), first);
}

TEST_F(NipCleanUpTest, TheParseGivesTheUnitAndTheBound)
{
    // The parse splits a text into number, unit and bound without judging the unit: "5 oz" is 5
    // with "oz", and it is the run that rejects it for protein. "1e39" exceeds the range of a
    // float and is unknown, while "0x10" stops at the x and gives 0 with the unit "x10".
    const struct {
        const char* text;
        float value;
        const char* unit;
        bool lessThan;
    } cases[] = {
        {"<0.5 g", 0.5f, "g", true},
        {"less than 2 mg", 2, "mg", true},
        {"max 1.5g", 1.5f, "g", false},
        {"12.5", 12.5f, "", false},
        {"nil", 0, "", false},
        {"12?", CalcFunctions::kUnknown, "", false},
        {"5 oz", 5, "oz", false},
        {"mg", CalcFunctions::kUnknown, "mg", false},
        // Numbers with a point in every locale, with a sign or an exponent.
        {".5", 0.5f, "", false},
        {"+5", 5, "", false},
        {"1e3", 1000, "", false},
        {"1e39", CalcFunctions::kUnknown, "", false},
        {"1,500", CalcFunctions::kUnknown, "", false},
        {"inf", CalcFunctions::kUnknown, "inf", false},
        {"nan g", CalcFunctions::kUnknown, "nan g", false},
        {"0x10", 0, "x10", false},
        // A lone unit is no value.
        {"g", CalcFunctions::kUnknown, "g", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The three outputs start with values the parse should not return, the flag with the
        // opposite of the expected one, so an output left unwritten fails the test.
        float value = 99;
        QString unit = QStringLiteral("old");
        bool lessThan = !c.lessThan;
        ProductsManager::ParseNipValue(QString::fromLatin1(c.text), value, unit, lessThan);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(unit, QString::fromLatin1(c.unit));
        EXPECT_EQ(lessThan, c.lessThan);
    }
}

TEST_F(NipCleanUpTest, TheRunShowsItsProgressRowByRow)
{
    KeyRows(3);
    RecordingProgress progress;
    Manager()->UpdateProductsDatabase();
    // The total is announced first, then one step follows per row, and the window is hidden last.
    EXPECT_EQ(progress.calls, (QStringList{QStringLiteral("show 3 Fixing NIP nutrient values auto"),
                                           QStringLiteral("step -1 "), QStringLiteral("step -1 "),
                                           QStringLiteral("step -1 "), QStringLiteral("hide")}));
    EXPECT_EQ(CleanedRows(), 3);
}

TEST_F(NipCleanUpTest, AnEmptyTableShowsAndHidesTheProgressAndChangesNothing)
{
    RecordingProgress progress;
    Manager()->UpdateProductsDatabase();
    EXPECT_EQ(progress.calls,
              (QStringList{QStringLiteral("show 0 Fixing NIP nutrient values auto"), QStringLiteral("hide")}));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Count(*) FROM ProductNIPs")), 0);
    EXPECT_EQ(db->TransactionDepth(), 0);
}

TEST_F(NipCleanUpTest, ExactlyOneBatchLeavesNoTransactionOpen)
{
    // The last row also ends the batch here, so a transaction begun for a next batch would have
    // nothing to close it.
    KeyRows(ProductsManager::kBatchSize);
    Manager()->UpdateProductsDatabase();
    EXPECT_EQ(db->TransactionDepth(), 0);
    EXPECT_EQ(CleanedRows(), 1000);
}

TEST_F(NipCleanUpTest, EveryRowOfSeveralBatchesIsCleanedOnce)
{
    // 2001 rows make two full batches and a third of a single row, which has to be committed as
    // well.
    KeyRows(2 * ProductsManager::kBatchSize + 1);
    RecordingProgress progress;
    Manager()->UpdateProductsDatabase();
    EXPECT_EQ(db->TransactionDepth(), 0);
    EXPECT_EQ(CleanedRows(), 2001);
    EXPECT_EQ(progress.Calls(QStringLiteral("step")).size(), 2001);
}

TEST_F(NipCleanUpTest, AnErrorLosesOnlyTheOpenBatch)
{
    KeyRows(1600);
    // The trigger is in SQLite's own syntax and so goes to the engine directly. It fails the
    // update of row 1500, in the middle of the second batch of rows 1001 to 2000.
    db->RunEngineSql(QStringLiteral("CREATE TRIGGER refuse_1500 BEFORE UPDATE ON ProductNIPs WHEN OLD.ProductId=1500 "
                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    RecordingProgress progress;
    EXPECT_NE(TestSupport::ErrorOf([&] { Manager()->UpdateProductsDatabase(); }), 0);
    // The progress is hidden and the open transaction ended on the way out of an error, too.
    EXPECT_EQ(progress.calls.last(), QStringLiteral("hide"));
    EXPECT_EQ(db->TransactionDepth(), 0);
    // The first batch stays committed; rows 1001 to 1499 are as they were.
    EXPECT_EQ(CleanedRows(), 1000);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Max(ProductId) FROM ProductNIPs WHERE NOT [Value] IS NULL")), 1000);
    // Cleaning clears Unit, so a remaining "g" marks an untouched or rolled back row: 1001 to 1600
    // are 600 rows.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Count(*) FROM ProductNIPs WHERE ProductId>1000 AND Unit='g'")), 600);
}

TEST_F(NipCleanUpTest, NutrientIdsThatAreTextAreRefusedBeforeAnyRowChanges)
{
    // The table is built again with the nutrient id as text, the one column the run must refuse by
    // its type.
    db->Execute(QStringLiteral("DROP TABLE ProductNIPs"));
    db->Execute(QStringLiteral("CREATE TABLE ProductNIPs (ProductId LONG, KalorvaneNutrientID TEXT(10), "
                               "NutrientValue TEXT(50), [Value] SINGLE, Unit TEXT(20), Note TEXT(255), Flag LONG)"));
    db->Execute(QStringLiteral("INSERT INTO ProductNIPs (ProductId, KalorvaneNutrientID, NutrientValue, Unit) "
                               "VALUES (1, 'fat', '5', 'g')"));
    int number = 0;
    QString description;
    try {
        Manager()->UpdateProductsDatabase();
    } catch (const KvError& error) {
        number = error.Number();
        description = error.Description();
    }
    EXPECT_EQ(number, ErrNo::TypeMismatch);
    EXPECT_EQ(description, QStringLiteral("The field ProductNIPs.KalorvaneNutrientID of the project database is not a "
                                          "whole-number (Long) field."));
    // The value is still Null and the unit still "g"; a cleaned row would have lost its unit.
    EXPECT_EQ(Rows(QStringLiteral("SELECT [Value], Unit FROM ProductNIPs")), QStringList{QStringLiteral("-|g")});
}

}  // namespace
