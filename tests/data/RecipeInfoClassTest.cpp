/*
 * Checks RecipeInfoClass from both sides: as a writer that turns a yield and ingredient rows into
 * one text, and as a reader that loads such a text and hands the rows back. The text is three
 * header lines, the second being the yield, then one line per ingredient, with CR as the line end.
 * Tests fill an object through Add or Init, compare ToStr, and take rows with Next, which uses
 * them up. The fixture starts a log for each test, and LogText reads it back where damage reports
 * matter.
 */
#include "data/RecipeInfoClass.h"

#include "core/DebugMod.h"
#include "core/FatalAssertion.h"
#include "support/DefaultLocale.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Every field is closed by a tab, the last one too, so six fields give six tabs. The leading tab
// is the empty quick code.
const QString kFlourLine = QStringLiteral("\tFlour\t12:345\t100\t\t\t\r");
// Has to stay below kFlourLine, since constants of one source file are initialised from top to
// bottom.
const QString kFlourRecipe = QStringLiteral("1\r85.5\r0\r") + kFlourLine;

struct Ingredient {
    QString quickCode, foodName, foodKey, quantity, retentionId, note;
    // QString treats null and empty as equal, so an expected {} matches either.
    bool operator==(const Ingredient&) const = default;
};

// Takes the next line off the recipe. All six arguments are strings, so the compiler would not
// notice two of them swapped.
Ingredient Next(RecipeInfoClass& recipe)
{
    Ingredient i;
    recipe.GetIngredient(i.quickCode, i.foodName, i.foodKey, i.quantity, i.retentionId, i.note);
    return i;
}

void Add(RecipeInfoClass& recipe, const Ingredient& i)
{
    recipe.AddIngredient(i.quickCode, i.foodName, i.foodKey, i.quantity, i.retentionId, i.note);
}

QString LogText()
{
    QFile log(DebugMod::LogFilePath());
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

class RecipeInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        DebugMod::WriteLog(QStringLiteral("START"), true, true);
    }
};

TEST_F(RecipeInfoTest, AWriterBuildsTheRecipeText)
{
    RecipeInfoClass recipe;
    recipe.Init(QString());
    recipe.SetYield(85.5f);
    Add(recipe, {{}, QStringLiteral("Flour"), QStringLiteral("12:345"), QStringLiteral("100"), {}, {}});
    EXPECT_EQ(recipe.ToStr(), kFlourRecipe);
    EXPECT_EQ(recipe.ToStr(), kFlourRecipe) << "ToStr leaves the object as it was";

    RecipeInfoClass empty;
    empty.SetYield(85.5f);
    // Without a row not even the header is written. A row of six empty fields still counts as a
    // row, as the next check shows.
    EXPECT_EQ(empty.ToStr(), QString()) << "no ingredient, whatever the yield";
    Add(empty, {});
    EXPECT_EQ(empty.ToStr(), QStringLiteral("1\r85.5\r0\r\t\t\t\t\t\t\r")) << "six empty fields";
}

TEST_F(RecipeInfoTest, TheYieldIsWrittenInTheCFormUnderEveryLocale)
{
    // German writes 85.5 as 85,5, so formatting the yield by the default locale would change the
    // text.
    const TestSupport::DefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    RecipeInfoClass recipe;
    recipe.SetYield(85.5f);
    Add(recipe, {{}, QStringLiteral("Flour"), QStringLiteral("12:345"), QStringLiteral("100"), {}, {}});
    EXPECT_EQ(recipe.ToStr(), kFlourRecipe);
    recipe.Init(kFlourRecipe);
    EXPECT_FLOAT_EQ(recipe.Yield(), 85.5f);
}

TEST_F(RecipeInfoTest, ARecipeTextLoadsAndComesBackInItsStandardForm)
{
    // An empty back means that no ingredient line was loaded, so it also gives the expected AtEnd.
    // The first line must be exactly 1, and all three header lines need their CR; otherwise the
    // yield reads -32. An unreadable yield is milder: it becomes 0 and the rows stay. One comma
    // counts as a decimal point, two make the number unreadable.
    const struct {
        const char* name;
        QString text;
        float yield;
        QString back;
    } cases[] = {
        {"one ingredient", kFlourRecipe, 85.5f, kFlourRecipe},
        {"yield rewritten", QStringLiteral("1\r85.50\r3\rx\r"), 85.5f, QStringLiteral("1\r85.5\r3\rx\r")},
        {"comma of an older file", QStringLiteral("1\r85,5\r0\rx\r"), 85.5f, QStringLiteral("1\r85.5\r0\rx\r")},
        {"yield no number", QStringLiteral("1\rabout half\r0\rx\r"), 0.0f, QStringLiteral("1\r0\r0\rx\r")},
        {"two commas", QStringLiteral("1\r8,5,5\r0\rx\r"), 0.0f, QStringLiteral("1\r0\r0\rx\r")},
        {"header number rounds", QStringLiteral("1\r100\r2.5\rx\r"), 100.0f, QStringLiteral("1\r100\r2\rx\r")},
        {"header only", QStringLiteral("1\r100\r0\r"), 100.0f, QString()},
        {"first line 01", QStringLiteral("01\r100\r0\rx\r"), -32.0f, QString()},
        {"first line 1 and a blank", QStringLiteral("1 \r100\r0\rx\r"), -32.0f, QString()},
        {"no CR", QStringLiteral("1"), -32.0f, QString()},
        {"two header lines", QStringLiteral("1\r100\r"), -32.0f, QString()},
        {"third line without CR", QStringLiteral("1\r100\r0"), -32.0f, QString()},
        {"last line without CR", QStringLiteral("1\r100\r0\rx"), 100.0f, QStringLiteral("1\r100\r0\rx\r")},
    };
    for (const auto& c : cases) {
        // A new object for each case, because yield and header number can outlive an Init.
        RecipeInfoClass recipe;
        recipe.Init(c.text);
        EXPECT_FLOAT_EQ(recipe.Yield(), c.yield) << c.name;
        EXPECT_EQ(recipe.AtEnd(), c.back.isEmpty()) << c.name;
        EXPECT_EQ(recipe.ToStr(), c.back) << c.name;
    }
}

TEST_F(RecipeInfoTest, AnEmptyTextKeepsTheYieldAndHeaderNumber)
{
    RecipeInfoClass recipe;
    recipe.FromStr(QStringLiteral("1\r85.5\r7\rx\r"));
    // Drops the row x but leaves 85.5 and 7 in place, so a reused object carries them into its
    // next text.
    recipe.Init(QString());
    EXPECT_TRUE(recipe.AtEnd());
    EXPECT_FLOAT_EQ(recipe.Yield(), 85.5f);
    Add(recipe, {});
    EXPECT_EQ(recipe.ToStr(), QStringLiteral("1\r85.5\r7\r\t\t\t\t\t\t\r"));
}

TEST_F(RecipeInfoTest, AReaderTakesTheRowsInTheOrderTheyWereAdded)
{
    const Ingredient first{QStringLiteral("FL"), QStringLiteral("Flour"), QStringLiteral("12:345"),
                           QStringLiteral("100"), QStringLiteral("7"), QStringLiteral("sifted")};
    // The empty fields at the front and back must keep their places, or the name would move into
    // the quick code.
    const Ingredient second{{}, QStringLiteral("Water"), QStringLiteral("12:9"), QStringLiteral("1 cup"), {}, {}};
    RecipeInfoClass writer;
    writer.SetYield(90.0f);
    Add(writer, first);
    Add(writer, second);
    RecipeInfoClass reader;
    reader.Init(writer.ToStr());
    EXPECT_FLOAT_EQ(reader.Yield(), 90.0f);
    EXPECT_EQ(Next(reader), first);
    EXPECT_FALSE(reader.AtEnd());
    EXPECT_EQ(Next(reader), second);
    EXPECT_TRUE(reader.AtEnd());
    // Whoever still needs the text has to call ToStr before taking rows.
    EXPECT_EQ(reader.ToStr(), QString()) << "reading consumes the lines";
}

TEST_F(RecipeInfoTest, IngredientLinesSplitAtTabsAndEndAtCRAlone)
{
    // A line feed is ordinary text and ends up in the quick code. A seventh field is dropped, and
    // the last field may lack its tab.
    const struct {
        const char* name;
        QString line;
        Ingredient row;
    } cases[] = {
        {"line feed after a CR", QStringLiteral("\nQ\tB\tC\tD\tE\tF\t"),
         {QStringLiteral("\nQ"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E"),
          QStringLiteral("F")}},
        {"seven fields", QStringLiteral("A\tB\tC\tD\tE\tF\tG\t"),
         {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E"),
          QStringLiteral("F")}},
        {"no closing tab", QStringLiteral("A\tB\tC\tD\tE\tF"),
         {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E"),
          QStringLiteral("F")}},
    };
    for (const auto& c : cases) {
        RecipeInfoClass recipe;
        recipe.Init(QStringLiteral("1\r100\r0\r") + c.line + QChar(13));
        EXPECT_EQ(Next(recipe), c.row) << c.name;
        EXPECT_TRUE(recipe.AtEnd()) << c.name;
    }
    // None of these deviations counts as damage, unlike a row with too few fields.
    EXPECT_EQ(LogText().count(QStringLiteral("Error:")), 0);
}

TEST_F(RecipeInfoTest, DamagedTextReadsAsFarAsItCanAndIsLoggedWithTheFood)
{
    RecipeInfoClass recipe;
    // Set before Init, as loading can already log. The name also survives the second Init below.
    recipe.SetFood(QStringLiteral("\"Damper\" (id 4)"));
    recipe.Init(QStringLiteral("1\r85.5\rnot a number\rFL\tFlour\t12:345\r"));
    EXPECT_FLOAT_EQ(recipe.Yield(), 85.5f);
    // The short row comes back as it was loaded; its missing fields are filled in only when Next
    // reads it.
    EXPECT_EQ(recipe.ToStr(), QStringLiteral("1\r85.5\r0\rFL\tFlour\t12:345\r")) << "header number reads 0";
    // The extra parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(Next(recipe), (Ingredient{QStringLiteral("FL"), QStringLiteral("Flour"), QStringLiteral("12:345"),
                                        {}, {}, {}}))
        << "missing fields read empty";
    EXPECT_TRUE(recipe.AtEnd());
    recipe.Init(QStringLiteral("1\r5\r40000\rx\r"));
    // 40000 is above 32767, the largest 16-bit value, so it reads as 0 instead of wrapping.
    EXPECT_EQ(recipe.ToStr(), QStringLiteral("1\r5\r0\rx\r")) << "beyond the Integer range";
    const QString log = LogText();
    // Three damages, three messages: the header number that is no number, the row of three fields,
    // and 40000.
    EXPECT_EQ(log.count(QStringLiteral("Error: The recipe information of \"Damper\" (id 4) is damaged")), 3) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("\"not a number\""))) << log.toStdString();
}

TEST_F(RecipeInfoTest, TakingALineWhenNoneIsLeftFailsTheAssertion)
{
    RecipeInfoClass recipe;
    TestSupport::RecordingLauncher launcher;
    // A new object has no lines, so the first take already fails. Callers need to ask AtEnd first.
    EXPECT_THROW(Next(recipe), TestSupport::ProcessEnded);
    // SetUp covers only this fixture's tests, so the state after the failed assertion is reset
    // here for whatever runs next.
    TestSupport::ResetRuntime();
}

}  // namespace
