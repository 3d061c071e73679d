/*
 * Checks a lenient JSON reader, its decimal type and the matching writer. Faults in a text do not
 * throw: Init records them as lines in ParserErrors and keeps what was read so far. Wrong calls on
 * the result, such as a bad index or reading null as text, do raise an error, and the tests
 * compare its number. Init may be called again on the same reader and replaces the former
 * contents. The writer tests also read their output back, so a change to the accepted syntax can
 * break both sides.
 */
#include "core/JSONReader.h"
#include "core/KvError.h"
#include "support/TestEnvironment.h"

#include <QDate>
#include <QLocale>
#include <gtest/gtest.h>

using TestSupport::ErrorOf;

namespace {

const QString kDuplicate = QStringLiteral("This key is already associated with an element of this collection");

// Lists the keys in the order they are held. The reader must have a node, since Count raises an
// error without one.
QStringList Keys(const JSONReader& reader)
{
    QStringList keys;
    for (int32_t i = 0; i < reader.Count(); ++i)
        keys.append(reader.keys(i));
    return keys;
}

TEST(JSONReaderTest, LenientObjects)
{
    JSONReader reader;
    // Bare names, single quotes, blanks before a colon and a missing comma are all accepted
    // without an error line.
    reader.Init(QStringLiteral("{first: 1, 'second' : 2 'third':3}"));
    EXPECT_EQ(reader.ParserErrors(), QString());
    EXPECT_EQ(Keys(reader), (QStringList{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")}));
    EXPECT_EQ(reader.Item(QStringLiteral("third")), QStringLiteral("3"));
    // Blanks inside a key are dropped even when it is quoted.
    reader.Init(QStringLiteral("{'first name': 1}"));
    EXPECT_EQ(Keys(reader), QStringList{QStringLiteral("firstname")});
}

TEST(JSONReaderTest, DuplicateKeyKeepsTheFirstAndRecordsOneLine)
{
    JSONReader reader;
    reader.Init(QStringLiteral("{'a': 1, 'a': 2}"));
    // The second value is thrown away; the repeated key shows up only in the error text.
    EXPECT_EQ(reader.Item(QStringLiteral("a")), QStringLiteral("1"));
    EXPECT_EQ(reader.Count(), 1);
    EXPECT_EQ(reader.ParserErrors(), kDuplicate + QStringLiteral(": a\r\n"));
}

TEST(JSONReaderTest, StringEscapes)
{
    JSONReader reader;
    reader.Init(QStringLiteral("{'a': 'x\\u0041\\q', \"b\": \"tab\\there\\/\\\"\", 'c': 'it\\'s'}"));
    EXPECT_EQ(reader.ParserErrors(), QString());
    EXPECT_EQ(reader.Item(QStringLiteral("a")), QStringLiteral("xAq"));
    EXPECT_EQ(reader.Item(QStringLiteral("b")), QStringLiteral("tab\there/\""));
    EXPECT_EQ(reader.Item(QStringLiteral("c")), QStringLiteral("it's"));
}

TEST(JSONReaderTest, NumbersFollowTheJsonGrammarWhateverTheLocale)
{
    // German writes a decimal comma, so a reader that used the default locale would misread 1.5.
    // The default is put back right after the read, before any check can fail, to keep it from
    // reaching later tests.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    JSONReader reader;
    reader.Init(QStringLiteral("{'a': 1.5, 'b': -2.50, 'c': 1e3, 'd': 0.1E-2, 'e': 12345678901234567890}"));
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(reader.ParserErrors(), QString());
    EXPECT_EQ(reader.Item(QStringLiteral("a")), QStringLiteral("1.5"));
    // Values come back in plain notation: closing zeros after the point are dropped and exponents
    // are worked out, so 0.1E-2 reads as 0.001.
    EXPECT_EQ(reader.Item(QStringLiteral("b")), QStringLiteral("-2.5"));
    EXPECT_EQ(reader.Item(QStringLiteral("c")), QStringLiteral("1000"));
    EXPECT_EQ(reader.Item(QStringLiteral("d")), QStringLiteral("0.001"));
    // Twenty digits are more than a double can hold exactly, so this fails if the value passes
    // through one.
    EXPECT_EQ(reader.Item(QStringLiteral("e")), QStringLiteral("12345678901234567890"));
    EXPECT_DOUBLE_EQ(reader.Root()->Item(JsonKey::FromText(QStringLiteral("a"))).Number().ToDouble(), 1.5);
}

TEST(JSONReaderTest, DecimalLimits)
{
    // The text has 29 digits after the point and 28 are kept, so the closing 89 is rounded up to
    // 9.
    EXPECT_EQ(JsonDecimal::Parse(QStringLiteral("0.12345678901234567890123456789")).ToString(),
              QStringLiteral("0.1234567890123456789012345679"));
    // This is 2 to the power of 96, less 1, the largest whole number accepted. The next line adds
    // one and must fail.
    EXPECT_EQ(JsonDecimal::Parse(QStringLiteral("79228162514264337593543950335")).ToString(),
              QStringLiteral("79228162514264337593543950335"));
    EXPECT_EQ(ErrorOf([] { JsonDecimal::Parse(QStringLiteral("79228162514264337593543950336")); }), 6);
    EXPECT_EQ(ErrorOf([] { JsonDecimal::Parse(QStringLiteral("1-2")); }), 13);
    EXPECT_EQ(ErrorOf([] { JsonDecimal::Parse(QString()); }), 13);
    // Fraction digits far beyond the 28 kept still round to the right value.
    EXPECT_EQ(JsonDecimal::Parse(QStringLiteral("0.5") + QString(200000, QLatin1Char('0'))).ToString(),
              QStringLiteral("0.5"));
    // The 9 stands at decimal place 200001, far below the last kept digit, so the value rounds to
    // 0.
    EXPECT_EQ(JsonDecimal::Parse(QStringLiteral("0.") + QString(200000, QLatin1Char('0')) + QLatin1Char('9')).ToString(),
              QStringLiteral("0"));
    // The exponent has to be set against the digits before the size is judged: 1 with 200000 zeros
    // is far too large alone, yet the whole value is just 1.
    EXPECT_EQ(JsonDecimal::Parse(QStringLiteral("1") + QString(200000, QLatin1Char('0')) + QStringLiteral("e-200000"))
                  .ToString(),
              QStringLiteral("1"));
}

TEST(JSONReaderTest, WordsAndTheirFailures)
{
    JSONReader reader;
    reader.Init(QStringLiteral("{'a': TRUE, 'b': Null, 'c': false}"));
    EXPECT_EQ(reader.ParserErrors(), QString());
    // The words are read in any case but come back in one fixed spelling.
    EXPECT_EQ(reader.items(0), QStringLiteral("True"));
    // A null is stored without an error line; only asking for it as text fails.
    EXPECT_EQ(ErrorOf([&] { reader.items(1); }), 94);
    EXPECT_EQ(reader.items(2), QStringLiteral("False"));
}

TEST(JSONReaderTest, InvalidDocuments)
{
    struct Case {
        const char* name;
        QString text;
        QString errors;
        // False where the text does not start an object or array at all. A text that breaks off
        // later still leaves a node.
        bool hasNode;
    } cases[] = {
        {"empty text", QString(), QStringLiteral("Invalid JSON"), false},
        {"starts with a letter", QStringLiteral("abc"), QStringLiteral("Invalid JSON"), false},
        {"wrapped in parentheses with a comment", QStringLiteral("(// note\n{ })"), QString(), true},
        {"block comment reopened", QStringLiteral("/* a*b */ {}"), QStringLiteral("Invalid JSON"), false},
        {"missing brace", QStringLiteral("{'a': 1"), QStringLiteral("Missing '}': {'a': 1\r\n"), true},
        {"trailing comma", QStringLiteral("{'a': 1,}"), QString(), true},
    };
    for (const auto& c : cases) {
        JSONReader reader;
        reader.Init(c.text);
        // The one row compared by its start only; its errors field is left empty and is not used.
        if (QString(c.name) != QLatin1String("trailing comma"))
            EXPECT_EQ(reader.ParserErrors(), c.errors) << c.name;
        else
            EXPECT_TRUE(reader.ParserErrors().startsWith(QStringLiteral("Missing '}': "))) << c.name;
        EXPECT_EQ(reader.Root() != nullptr, c.hasNode) << c.name;
    }
    JSONReader unfinished;
    unfinished.Init(QStringLiteral("{'a': 1"));
    EXPECT_EQ(Keys(unfinished), QStringList{QStringLiteral("a")});
    // The key is held although its value was not finished, so the item reads as empty and not as
    // 1.
    EXPECT_EQ(unfinished.items(0), QString());
}

TEST(JSONReaderTest, ErrorOfACallEndsEveryEnclosingLoop)
{
    JSONReader reader;
    reader.Init(QStringLiteral("{'a': {'b': x}}"));
    // The error travels outwards, and each enclosing object adds a line with the key it was
    // reading, innermost first.
    EXPECT_EQ(reader.ParserErrors(), QStringLiteral("Type mismatch: b\r\nType mismatch: a\r\n"));
    // The outer object still holds the inner one, even though reading it failed.
    EXPECT_TRUE(reader.IsCollection(0));
}

TEST(JSONReaderTest, Arrays)
{
    JSONReader reader;
    reader.Init(QStringLiteral("[1 2]"));
    // Commas are optional here as well. The elements of an outermost array are numbered from 0.
    EXPECT_EQ(Keys(reader), (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
    EXPECT_EQ(reader.items(1), QStringLiteral("2"));
    reader.Init(QStringLiteral("[1, [2, 3]]"));
    auto inner = reader.Node(1);
    // In a nested array the key is the position just after the element, counted from 1. In "[1,
    // [2, 3]]" the 2 stands at 6 and the 3 at 9, which gives 7 and 10.
    EXPECT_EQ(Keys(*inner), (QStringList{QStringLiteral("7"), QStringLiteral("10")}));
    EXPECT_EQ(ErrorOf([&] { reader.Node(0); }), 424);
    reader.InitNested(QStringLiteral("[5]"));
    // InitNested uses the rule for nested arrays on the outermost one: the 5 stands at position 2,
    // so its key is 3.
    EXPECT_EQ(Keys(reader), QStringList{QStringLiteral("3")});
}

TEST(JSONReaderTest, InvalidWordInAnArrayStopsWithTheErrorRecorded)
{
    JSONReader top;
    top.Init(QStringLiteral("[tru, 1]"));
    EXPECT_TRUE(top.ParserErrors().startsWith(QStringLiteral("Invalid Boolean at position 2 : tru, 1]")));
    JSONReader nested;
    nested.Init(QStringLiteral("[[nul]]"));
    // An unreadable word is not stepped over, so the next try starts at the same position. Keys in
    // a nested array come from positions, so the same key turns up again and ends the loop.
    EXPECT_TRUE(nested.ParserErrors().contains(kDuplicate));
}

// Hostile texts end in an error line, never in a crash; each is read in
// one pass over the text.
TEST(JSONReaderTest, HostileTextsGiveErrorLines)
{
    // Only the start of the message is given, since the quoted text after it differs from case to
    // case.
    const QString deepLine = QStringLiteral("Out of stack space: nested deeper than 512 levels: ");
    struct Case {
        const char* name;
        QString text;
        QString firstLine;
    } cases[] = {
        {"100,000 nested arrays", QString(100000, QLatin1Char('[')), deepLine},
        {"250,000 nested objects in arrays", QStringLiteral("[{\"\":").repeated(250000), deepLine},
        {"unclosed string of 10 MB", QStringLiteral("[\"") + QString(10 * 1024 * 1024, QLatin1Char('a')),
         QStringLiteral("Missing ']': aaaaaaaaaaaaaaaaaaaa")},
        {"number of 1 MB", QLatin1Char('[') + QString(1024 * 1024, QLatin1Char('7')) + QLatin1Char(']'),
         QStringLiteral("Overflow: ]")},
    };
    for (const auto& c : cases) {
        JSONReader reader;
        reader.Init(c.text);
        // Cuts the printed errors to 200 characters, as one of these texts can produce a very long
        // list.
        EXPECT_TRUE(reader.ParserErrors().startsWith(c.firstLine)) << c.name << ": " << reader.ParserErrors().left(200).toStdString();
        EXPECT_NE(reader.Root(), nullptr) << c.name;
    }
}

TEST(JSONReaderTest, NestingStopsAt512Levels)
{
    JSONReader reader;
    reader.Init(QString(512, QLatin1Char('[')) + QString(512, QLatin1Char(']')));
    EXPECT_EQ(reader.ParserErrors(), QString());
    // The object takes one level, so the innermost of the 512 arrays is the 513th and is refused.
    // Each of the 512 levels around it then adds a line: the first quotes the refused bracket and
    // the 19 characters after it, the last is the object's own and names its key.
    reader.Init(QStringLiteral("{'a': ") + QString(512, QLatin1Char('[')) + QString(512, QLatin1Char(']')) + QLatin1Char('}'));
    const QStringList lines = reader.ParserErrors().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Asserted, because first and last must not be called on an empty list.
    ASSERT_EQ(lines.size(), 512);
    EXPECT_EQ(lines.first(), QStringLiteral("Out of stack space: nested deeper than 512 levels: [") + QString(19, QLatin1Char(']')));
    EXPECT_EQ(lines.last(), QStringLiteral("Out of stack space: nested deeper than 512 levels: a"));
}

TEST(JSONReaderTest, ErrorLinesQuoteAtMost20Characters)
{
    // Every invalid word would otherwise quote the whole rest of the text.
    JSONReader reader;
    // Positions count from 1, so "tru" is at 5 and "nul" at 12. The first quote stops after 20
    // characters, just before the 2; the second has only 15 left and runs to the end.
    reader.Init(QStringLiteral("{a: tru b: nul c: 1, d: 2}"));
    EXPECT_EQ(reader.ParserErrors(), QStringLiteral("Invalid Boolean at position 5 : tru b: nul c: 1, d: \r\n"
                                                    "Invalid null value at position 12 : nul c: 1, d: 2}\r\n"));
    QString many = QStringLiteral("{");
    for (int i = 0; i < 20000; ++i)
        many += QStringLiteral("k%1: t ").arg(i);
    reader.Init(many + QLatin1Char('}'));
    // Each invalid word also begins the next key: k0, tk1, ... tk19999, t}.
    EXPECT_EQ(reader.Count(), 20001);
    // A line takes at most 59 characters here: 37 up to the quote with a six-digit position, 20
    // quoted and 2 for the line end. Quoting the whole rest each time would average more than
    // 90,000 characters a line.
    EXPECT_LT(reader.ParserErrors().size(), 20000 * 60);
}

TEST(JSONReaderTest, LargeNodesFindTheirKeysAsSmallOnes)
{
    QString text = QStringLiteral("{");
    // Both markers take the same number, so the entries read k0: 0, k1: 1 and so on, and each
    // value can be checked from its key.
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("k%1: %1, ").arg(i);
    JSONReader reader;
    // Repeats a key from the middle with another value; the loop below shows that k30 still reads
    // as 30.
    reader.Init(text + QStringLiteral("k30: 0}"));
    EXPECT_EQ(reader.ParserErrors(), kDuplicate + QStringLiteral(": k30\r\n"));
    EXPECT_EQ(reader.Count(), 40);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(reader.Item(QStringLiteral("k%1").arg(i)), QString::number(i));
    // Keys are compared with their case. Exists adds nothing, while the Item call after it does,
    // which takes the count from 40 to 41.
    EXPECT_FALSE(reader.Exists(QStringLiteral("K1")));
    EXPECT_EQ(reader.Item(QStringLiteral("k40")), QString());
    EXPECT_EQ(reader.Count(), 41);
    EXPECT_TRUE(reader.Exists(QStringLiteral("k40")));
}

TEST(JSONReaderTest, ItemOfAnAbsentKeyAddsIt)
{
    JSONReader reader;
    reader.Init(QStringLiteral("{'a': 1}"));
    EXPECT_FALSE(reader.Exists(QStringLiteral("b")));
    // Reading is not free of side effects: Item stores the missing key with an empty value. Use
    // Exists to ask without changing the node.
    EXPECT_EQ(reader.Item(QStringLiteral("b")), QString());
    EXPECT_EQ(reader.Count(), 2);
    EXPECT_TRUE(reader.Exists(QStringLiteral("b")));
    EXPECT_FALSE(reader.Exists(QStringLiteral("A")));
}

TEST(JSONReaderTest, CallsOnAReaderWithoutANode)
{
    JSONReader reader;
    // Before any Init there is no node, which is another error than an index outside an empty one,
    // as the next check shows.
    EXPECT_EQ(ErrorOf([&] { reader.Count(); }), 91);
    reader.Init(QStringLiteral("{}"));
    EXPECT_EQ(ErrorOf([&] { reader.keys(0); }), 9);
}

TEST(JSONWriterTest, WritesValuesAndTrees)
{
    EXPECT_EQ(JSONReader::WriteJSON(QVariant()), QStringLiteral("null"));
    EXPECT_EQ(JSONReader::WriteJSON(QVariant(QStringLiteral("a\"b/\u00e9\n"))), QStringLiteral("\"a\\\"b\\/\\u00E9\\n\""));
    EXPECT_EQ(JSONReader::WriteJSON(QVariant(true)), QStringLiteral("true"));
    EXPECT_EQ(JSONReader::WriteJSON(QVariant(2.5)), QStringLiteral("2.5"));
    EXPECT_EQ(JSONReader::WriteJSON(QVariant(QDate(2024, 1, 2))), QStringLiteral("\"2024-01-02\""));
    EXPECT_EQ(JSONReader::WriteJSON(QVariant(QVariantList{1, QVariantList{2, 3}})), QStringLiteral("[1,[2,3]]"));
    JSONReader reader;
    reader.Init(QStringLiteral("{'a': [1, 'x'], 'b': {'c': null}}"));
    // The nested array comes out as an object, because its elements are held under position keys:
    // the 1 stands at 8 and 'x' ends at 13, which gives 9 and 14.
    EXPECT_EQ(JSONReader::WriteJSON(JsonValue(reader.Root())),
              QStringLiteral("{\"a\":{\"9\":1,\"14\":\"x\"},\"b\":{\"c\":null}}"));
}

TEST(JSONWriterTest, RowsToJSON)
{
    EXPECT_EQ(JSONReader::RowsToJSON(QString()), QStringLiteral("null"));
    // Bars part the rows, and tildes part names and values in turn. The last row ends in a tilde,
    // so its kcal is present but empty.
    const QString doc = JSONReader::RowsToJSON(QStringLiteral("name~Apple {red}~kcal~52|name~Caf\u00e9 'au lait'~kcal~"));
    EXPECT_EQ(doc, QStringLiteral("( {\"Records\": [\r\n"
                                  "{\"name\":\"Apple \\u007Bred\\u007D\",\"kcal\":\"52\"},\r\n"
                                  "{\"name\":\"Caf\\u00E9 \\'au lait\\'\",\"kcal\":\"\"}\r\n"
                                  "], \"RecordCount\":\"2\" } )"));
    JSONReader reader;
    // The written text has parentheses around it, so the reader must go on accepting them for this
    // round trip to work.
    reader.Init(doc);
    EXPECT_EQ(reader.ParserErrors(), QString());
    EXPECT_EQ(reader.Item(QStringLiteral("RecordCount")), QStringLiteral("2"));
    auto records = reader.Node(0);
    EXPECT_EQ(records->Node(1)->Item(QStringLiteral("name")), QStringLiteral("Caf\u00e9 'au lait'"));
    // Three fields leave the last name without a value, which is an error; an empty value needs
    // its closing tilde.
    EXPECT_EQ(ErrorOf([] { JSONReader::RowsToJSON(QStringLiteral("name~x~kcal")); }), 9);
}

}  // namespace
