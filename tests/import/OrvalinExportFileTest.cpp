// The Orvalin export data file: its items (quoted and unquoted, the
// separators, Windows-1252 text), its counts and values, and its sections
// read record by record with the check each broken layout fails.

#include "import/OrvalinExportFile.h"

#include "OrvalinFileBuilder.h"
#include "core/KvError.h"
#include "support/QStringPrinting.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using OrvalinTestSupport::Food;
using OrvalinTestSupport::OrvalinFile;
using OrvalinTestSupport::Person;

// Drains one reader until Text() returns nullopt. An empty item comes back as an optional holding
// an empty string, which still counts as true, so "a,,b" reads on past its second item.
QStringList OrvalinItems(const QByteArray& bytes)
{
    OrvalinExportFile file(bytes);
    QStringList items;
    while (const std::optional<QString> item = file.Text())
        items << *item;
    return items;
}

// One row of the table below: the bytes of a file and the items expected from it. The name becomes
// the suffix of the gtest name, so it must be unique and hold only letters, digits and
// underscores.
struct ItemsCase {
    const char* name;
    QByteArray bytes;
    QStringList items;
};

class OrvalinItemsTest : public ::testing::TestWithParam<ItemsCase>
{
};

TEST_P(OrvalinItemsTest, TheFileSplitsIntoItsItems)
{
    const ItemsCase& c = GetParam();
    EXPECT_EQ(OrvalinItems(c.bytes), c.items);
    // A fresh reader, because OrvalinItems used its own one up.
    EXPECT_EQ(OrvalinExportFile(c.bytes).ItemsLeft(), c.items.size()) << "the items are counted before any is read";
}

// The rows pin down when a separator makes an empty item: "a,,b" gives one between its commas,
// while in "a,\r\nb" the line end after the comma adds none. A hex escape in a literal takes in
// every hex digit after it, so in the last row a blank or the m must follow each escape; a digit
// or a letter from a to f there would change the byte.
INSTANTIATE_TEST_SUITE_P(
    Items, OrvalinItemsTest,
    ::testing::Values(
        ItemsCase{"CommasSeparate", "a,b,c", {"a", "b", "c"}},
        ItemsCase{"BlanksAroundAnUnquotedItemGo", "  a  ,\tb ", {"a", "b"}},
        ItemsCase{"QuotesKeepCommasAndBlanks", "\"  APPLE, RAW  \",x", {"  APPLE, RAW  ", "x"}},
        ItemsCase{"TextAfterAClosingQuoteIsNoPartOfTheItem", "\"x\" junk,y", {"x", "y"}},
        ItemsCase{"EveryLineEndSeparates", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        ItemsCase{"ALineEndAfterACommaSeparatesNothingMore", "a,\r\nb, \r\nc", {"a", "b", "c"}},
        ItemsCase{"EmptyItemsBetweenCommas", "a,,b,\"\",c", {"a", "", "b", "", "c"}},
        ItemsCase{"EmptyLinesSeparateNothing", "a\r\n\r\n\r\nb\n\n", {"a", "b"}},
        ItemsCase{"AnOpenQuoteRunsToTheEnd", "a,\"open, to the end\r\nand on", {"a", "open, to the end\r\nand on"}},
        ItemsCase{"AnEmptyFileHasNoItems", "", {}},
        ItemsCase{"TextIsWindows1252", "\"caf\xe9 \x96 cr\xe8me\"", {QString::fromUtf8("café – crème")}}),
    [](const ::testing::TestParamInfo<ItemsCase>& info) { return std::string(info.param.name); });

// The ten items are taken strictly in order, five by Count() and five by Value(). A refused item
// is used up as well, which is why -1 is read right after 32768 was turned down. Adding or
// dropping a call shifts every expectation after it.
TEST(OrvalinItemsKindsTest, CountsAreWholeSixteenBitNumbersAndValuesNumbersWhereTheyCan)
{
    OrvalinExportFile file("32767,32768,-1,2.5,x,12.5,tr,,\"7\",1e3");
    EXPECT_EQ(file.Count(), std::optional<int32_t>(32767));
    EXPECT_EQ(file.Count(), std::nullopt) << "beyond 16 bits";
    EXPECT_EQ(file.Count(), std::optional<int32_t>(-1)) << "read, and refused by the section readers";
    EXPECT_EQ(file.Count(), std::nullopt);
    EXPECT_EQ(file.Count(), std::nullopt);
    EXPECT_EQ(file.Value(), std::optional<QVariant>(12.5));
    EXPECT_EQ(file.Value(), std::optional<QVariant>(QStringLiteral("tr")));
    // Kept in a variable because two things are checked: an empty item gives a null QVariant,
    // while nullopt is kept for the end of the file.
    const std::optional<QVariant> empty = file.Value();
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->isNull());
    EXPECT_EQ(file.Value(), std::optional<QVariant>(7.0)) << "a number in quotes is a number";
    EXPECT_EQ(file.Value(), std::optional<QVariant>(1000.0));
    EXPECT_TRUE(file.AtEnd());
    EXPECT_EQ(file.Value(), std::nullopt);
    EXPECT_EQ(file.Text(), std::nullopt);
}

TEST(OrvalinItemsKindsTest, AFileThatCannotBeReadIsNamed)
{
    const QString missing = TestSupport::TempFolder() + QStringLiteral("/no such file.tmp");
    try {
        OrvalinExportFile::Read(missing);
        FAIL() << "a missing file was read";
    } catch (const KvError& e) {
        EXPECT_TRUE(e.Description().contains(missing)) << e.Description().toStdString();
    }
}

// ---- Sections ---------------------------------------------------------------------------------

TEST(OrvalinSectionsTest, AWholeFileReadsBackRecordByRecord)
{
    // Code "100" and name "APPLE, RAW" are the defaults of Food. The builder writes "150" bare and
    // "abc" in quotes, so one weight reads back as a double and the other as text.
    Food apple;
    apple.measures = {{QStringLiteral("CUP"), QStringLiteral("150")}, {QStringLiteral("slice"), QStringLiteral("abc")}};
    apple.nutrients = {{QStringLiteral("3"), QStringLiteral("0.3")}, {QStringLiteral("4"), QStringLiteral("tr")}};
    const Food pie = OrvalinTestSupport::Recipe(
        QStringLiteral("Apple pie"), {{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("CUPS"), QStringLiteral("APPLE, RAW")}});
    Person ann;
    // Filled by position, so the values depend on the member order of OrvalinPerson's types.
    // Tuesday has no items, to cover a day whose count is 0.
    ann.days = {{QStringLiteral("Monday"), {{QStringLiteral("Breakfast"), QStringLiteral("BREAD"), QStringLiteral("2"),
                                             QStringLiteral("SLICES"), QStringLiteral("1")}}},
                {QStringLiteral("Tuesday"), {}}};
    OrvalinExportFile file(OrvalinFile::Whole(QStringLiteral("nz"), {apple}, {pie}, {ann}).Bytes());

    EXPECT_EQ(file.ReadHeader(), "nz");
    // ASSERT rather than EXPECT, as reading a record makes sense only if the section announced
    // one. The calls must follow the order Whole() writes: header, foods, recipes, persons.
    ASSERT_EQ(file.BeginSection(true), 1);
    const OrvalinFoodRecord food = file.ReadRecord(true, 0);
    EXPECT_EQ(food.code, "100");
    EXPECT_EQ(food.name, "APPLE, RAW");
    EXPECT_EQ(food.measureNames[0], QVariant(QStringLiteral("CUP")));
    EXPECT_EQ(food.measureWeights[0], QVariant(150.0));
    EXPECT_EQ(food.measureWeights[1], QVariant(QStringLiteral("abc")));
    // The builder writes two entries in the first list too, so the size only rules out both lists
    // being joined into four. The amount on the next line tells them apart: "tr" is in the second
    // list, where the first has 77.
    ASSERT_EQ(food.nutrients.size(), 2u) << "the first nutrient list is read past";
    EXPECT_EQ(food.nutrients[1].second, QVariant(QStringLiteral("tr")));
    ASSERT_EQ(file.BeginSection(false), 1);
    const OrvalinFoodRecord recipe = file.ReadRecord(false, 0);
    ASSERT_EQ(recipe.ingredients.size(), 1u);
    EXPECT_EQ(recipe.ingredients[0].foodName, "APPLE, RAW");
    EXPECT_EQ(recipe.ingredients[0].unitWord, "CUPS");
    ASSERT_EQ(file.BeginDiets(), 1);
    const OrvalinPerson person = file.ReadPerson();
    EXPECT_EQ(person.name, QVariant(QStringLiteral("JONES, ANN")));
    EXPECT_EQ(person.weight, QVariant(61.5));
    ASSERT_EQ(person.days.size(), 2u);
    EXPECT_EQ(person.days[0].items[0].unitWord, "SLICES");
    EXPECT_TRUE(person.days[1].items.empty());
    // Nothing is left over, so every record was read to its exact end.
    EXPECT_TRUE(file.AtEnd());
}

// One way to break a good file. The function is a plain pointer, so the lambdas in the table
// cannot capture, and check is only the start of the expected description.
struct CheckCase {
    const char* name;
    // Changes the text of a file of one food, one recipe and one person.
    QString (*broken)(QString);
    const char* check;
};

// Changes the first match only, so a tag found in both the food and the recipe is broken in the
// food. If from does not occur, the whole file becomes one item, and the row misses its expected
// check.
QString ReplacedOnce(QString text, const char* from, const char* to)
{
    const qsizetype at = text.indexOf(QLatin1String(from));
    return at < 0 ? QStringLiteral("<not found>") : text.replace(at, qsizetype(qstrlen(from)), QLatin1String(to));
}

class OrvalinCheckTest : public ::testing::TestWithParam<CheckCase>
{
};

// Reads the whole file; the description of the check that failed, or "".
QString OrvalinFailedCheck(const QByteArray& bytes)
{
    OrvalinExportFile file(bytes);
    try {
        file.ReadHeader();
        // Foods come before recipes, as in the file; both use the same record layout.
        for (const bool isFood : {true, false}) {
            const int32_t count = file.BeginSection(isFood);
            for (int32_t i = 0; i < count; ++i)
                file.ReadRecord(isFood, i);
        }
        const int32_t persons = file.BeginDiets();
        for (int32_t i = 0; i < persons; ++i)
            file.ReadPerson();
    } catch (const KvError& e) {
        // EXPECT, because ASSERT returns without a value and cannot stand in a function that
        // returns a QString.
        EXPECT_EQ(e.Number(), OrvalinExportFile::kCheckFailed);
        return e.Description();
    }
    return QString();
}

TEST_P(OrvalinCheckTest, ABrokenLayoutFailsTheCheckOfItsPlace)
{
    Person ann;
    // One day with one item, so that the "DAY" and "FoodItems" tags are there to be broken.
    ann.days = {{QStringLiteral("Monday"), {{QStringLiteral("Lunch"), QStringLiteral("MILK"), QStringLiteral("1"),
                                             QStringLiteral("C"), QString()}}}};
    // The text is plain ASCII, for which Latin-1 and Windows-1252 agree, so going to a QString and
    // back keeps the bytes.
    const QString good = QString::fromLatin1(
        OrvalinFile::Whole(QStringLiteral("AUS"), {Food()}, {OrvalinTestSupport::Recipe(QStringLiteral("Pie"), {})}, {ann})
            .Bytes());
    // The unbroken file must pass first, otherwise a failure below could not be put down to the
    // change.
    ASSERT_EQ(OrvalinFailedCheck(good.toLatin1()), QString());
    const QString broken = GetParam().broken(good);
    const QString failed = OrvalinFailedCheck(broken.toLatin1());
    EXPECT_TRUE(failed.startsWith(QString::fromLatin1(GetParam().check))) << failed.toStdString();
}

// "Ingredients" is first met in the food record, so the RECIPE 03 rows fail there, before any
// recipe is read. In the yield row the six empty texts after "Other" run from volume to yield, and
// only the last is changed. Cutting at "Days" leaves 9 items, the tag and eight values, too few
// for one person, so the count in the PERSONS header is refused before ReadPerson runs.
INSTANTIATE_TEST_SUITE_P(
    Layouts, OrvalinCheckTest,
    ::testing::Values(
        CheckCase{"SectionHeader", [](QString t) { return ReplacedOnce(t, "\"FOODS\"", "\"FOOD\""); }, "Invalid File: CFR01"},
        CheckCase{"NegativeCount", [](QString t) { return ReplacedOnce(t, "\"FOODS\",1", "\"FOODS\",-1"); },
                  "Invalid File: CFR01 (a count that is no whole number"},
        CheckCase{"CountLargerThanTheFile", [](QString t) { return ReplacedOnce(t, "\"FOODS\",1", "\"FOODS\",900"); },
                  "Invalid File: CFR01 (the count 900 is larger than the rest of the file holds"},
        CheckCase{"RecordTag", [](QString t) { return ReplacedOnce(t, "\"FOOD\",\"100\"", "\"FOOT\",\"100\""); },
                  "Invalid File: FOOD 01-0:FOOT"},
        CheckCase{"MeasuresTag", [](QString t) { return ReplacedOnce(t, "\"Measures\"", "\"Measure\""); },
                  "Invalid File: FOOD 02-100:APPLE, RAW:Measure"},
        CheckCase{"NutrientsTag", [](QString t) { return ReplacedOnce(t, "\"Nutrients\",2", "\"Nutrient\",2"); },
                  "Invalid File: FOOD 03"},
        CheckCase{"YieldThatIsNoNumber", [](QString t) { return ReplacedOnce(t, "\"Other\",\"\",\"\",\"\",\"\",\"\",\"\"",
                                                                         "\"Other\",\"\",\"\",\"\",\"\",\"\",\"abc\""); },
                  "X9343331 (abc)"},
        CheckCase{"IngredientsTag", [](QString t) { return ReplacedOnce(t, "\"Ingredients\"", "\"Ingredient\""); },
                  "Invalid File: RECIPE 03"},
        CheckCase{"IngredientCountLargerThanTheFile",
                  [](QString t) { return ReplacedOnce(t, "\"Ingredients\",0", "\"Ingredients\",5000"); },
                  "Invalid File: RECIPE 03 (the count 5000"},
        CheckCase{"PersonsHeader", [](QString t) { return ReplacedOnce(t, "\"PERSONS\"", "\"PEOPLE\""); },
                  "Invalid File: PERSONS 01"},
        CheckCase{"PersonTag", [](QString t) { return ReplacedOnce(t, "\"PERSON\",", "\"PERSONA\","); },
                  "Invalid File: PERSON 01"},
        CheckCase{"DaysTag", [](QString t) { return ReplacedOnce(t, "\"Days\"", "\"Dayz\""); }, "Invalid File: PERSON 03"},
        CheckCase{"DayTag", [](QString t) { return ReplacedOnce(t, "\"DAY\"", "\"NIGHT\""); }, "Invalid File: PERSON 05"},
        CheckCase{"FoodItemsTag", [](QString t) { return ReplacedOnce(t, "\"FoodItems\"", "\"Food\""); },
                  "Invalid File: PERSON 06"},
        CheckCase{"FileEndsInsideAPerson", [](QString t) { return t.left(t.indexOf(QLatin1String("\"Days\""))); },
                  "Invalid File: PERSONS 01 (the count 1 is larger than the rest of the file holds"},
        CheckCase{"FileEndsInTheHeader", [](QString t) { return t.left(100); },
                  "Invalid File: HEADER (the file ends here)"}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

}  // namespace
