/*
 * Checks the GlobalX text helpers, mostly by running each one over a table of inputs and exact
 * expected results. The diff tests build their expected markup from small span helpers, so a row
 * reads as a run of unchanged, deleted and new pieces. The limit check is compared with the plain
 * edit distance, whose own values are fixed in a separate table. Runtime state is reset around
 * each test, and a trace names the failing row while the later rows still run.
 */
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace GlobalX;

namespace {

// Puts the text in as it stands, without escaping, so a caller must pass text that is already
// escaped. Both places are filled by one arg call, which keeps a percent sign inside the text from
// being taken for a place marker.
QString Span(const char* className, const char* text)
{
    return QStringLiteral("<span class=%1>%2</span>").arg(QLatin1String(className), QString::fromUtf8(text));
}

// The class names in these three helpers are part of the expected output: whole strings are
// compared, so a renamed class in DiffText must be renamed here too.
QString U(const char* text) { return Span("UnchangedText", text); }
QString D(const char* text) { return Span("DeletedText", text); }
QString N(const char* text) { return Span("NewText", text); }

}  // namespace

class GlobalXWordsTest : public ::testing::Test {
protected:
    // The reset runs on both sides of a test, so that it neither starts with runtime state from an
    // earlier test nor leaves its own behind.
    void SetUp() override { TestSupport::ResetRuntime(); }
    void TearDown() override { TestSupport::ResetRuntime(); }
};

TEST_F(GlobalXWordsTest, DiffText)
{
    struct Case {
        const char* name;
        const char* oldText;
        const char* newText;
        QString markup;
    };
    // A comma belongs to the piece after it, so "a,b,c" is shown as "a", ",b" and ",c". A bar also
    // cuts pieces but is not shown. Pieces that differ only in case count as unchanged and keep
    // the old spelling, and where a piece has no match the deleted text comes before the new.
    const Case cases[] = {
        {"same lists", "a,b,c", "a,b,c", U("a") + U(",b") + U(",c")},
        {"piece added", "a,c", "a,b,c", U("a") + N(",b") + U(",c")},
        {"piece removed", "a,b,c", "a,c", U("a") + D(",b") + U(",c")},
        {"two pieces added", "a,d", "a,b,c,d", U("a") + N(",b") + N(",c") + U(",d")},
        {"three pieces added", "a,e", "a,b,c,d,e", U("a") + N(",b") + N(",c") + N(",d") + U(",e")},
        {"words added to a piece", "sugar", "sugar syrup", U("sugar") + N(" syrup")},
        {"words taken from a piece", "sugar syrup", "sugar", U("sugar") + D(" syrup")},
        {"new piece inside old", "raw sugar cane,a", "sugar,a", D("raw ") + U("sugar") + D(" cane") + U(",a")},
        {"unmatched piece", "a,b", "a,x", U("a") + D(",b") + N(",x")},
        {"empty old", "", "a,b", N("a") + N(",b")},
        {"empty new", "a,b", "", D("a") + D(",b")},
        {"case only", "Salt,Water", "salt,WATER", U("Salt") + U(",Water")},
        {"bar cuts pieces", "a|b", "a|b", U("a") + U("b")},
        {"both empty", "", "", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DiffText(QString::fromUtf8(c.oldText), QString::fromUtf8(c.newText)), c.markup);
    }
}

TEST_F(GlobalXWordsTest, DiffTextEscapesTheTextItWraps)
{
    // The old text is the start of the new one, so the result is one unchanged span followed by
    // one new span.
    const QString markup =
        DiffText(QStringLiteral("<b>fish</b>"), QStringLiteral("<b>fish</b> & \"chips\""));
    EXPECT_EQ(markup, U("&lt;b&gt;fish&lt;/b&gt;") + N(" &amp; &quot;chips&quot;"));
    // The span tags are real markup, so only the tag that came from the input is looked for.
    EXPECT_FALSE(markup.contains(QStringLiteral("<b>")));
}

TEST_F(GlobalXWordsTest, EditDistance)
{
    struct Case {
        const char* first;
        const char* second;
        int distance;
    };
    // Case is ignored, for accented letters as well. From "kitten" to "sitting" takes two
    // replacements and one added letter, so 3; from "flaw" to "lawn" one letter goes and one is
    // added, so 2. Against an empty text the distance is the length of the other text.
    const Case cases[] = {
        {"kitten", "sitting", 3}, {"Apple", "apple", 0}, {"", "abc", 3}, {"abc", "", 3},
        {"", "", 0},              {"flaw", "lawn", 2},   {"tomato", "tomatoes", 2}, {"CAFÉ", "café", 0},
    };
    for (const Case& c : cases) {
        // The first part has to become a std::string, as two plain character pointers cannot be
        // joined with a plus sign.
        SCOPED_TRACE(std::string(c.first) + "/" + c.second);
        EXPECT_EQ(EditDistance(QString::fromUtf8(c.first), QString::fromUtf8(c.second)), c.distance);
    }
}

// Within a limit exactly when the distance is at most the limit, for limits
// below, at and above each distance.
TEST_F(GlobalXWordsTest, WithinEditDistanceAgreesWithTheDistance)
{
    const std::pair<const char*, const char*> pairs[] = {
        {"kitten", "sitting"}, {"Apple", "apple"},   {"", "abc"},   {"abc", ""},         {"", ""},
        {"flaw", "lawn"},      {"tomato", "tomatoes"}, {"CAFÉ", "café"}, {"abcdefghij", "jihgfedcba"},
        {"Ünterwälder", "unterwalder"}, {"chocolate", "choclate"}, {"cola", "coke"},
    };
    for (const auto& [first, second] : pairs) {
        const QString a = QString::fromUtf8(first);
        const QString b = QString::fromUtf8(second);
        // The reference comes from EditDistance itself, so this test shows only that the two
        // functions agree.
        const int distance = EditDistance(a, b);
        // A limit of -1 must fail even for equal texts, whose distance is 0. For "kitten" and
        // "sitting" the limits run from -1 to 4, and the answer turns true at 3.
        for (int limit = -1; limit <= distance + 1; ++limit) {
            SCOPED_TRACE(std::string(first) + "/" + second + " within " + std::to_string(limit));
            EXPECT_EQ(WithinEditDistance(a, b, limit), distance <= limit);
            // The swapped call must give the same answer, although the distance was measured in
            // one order only.
            EXPECT_EQ(WithinEditDistance(b, a, limit), distance <= limit);
        }
    }
}

TEST_F(GlobalXWordsTest, EditDistanceOfATextBeyond16BitsIsOverflow)
{
    try {
        // 32768 is one more than the largest signed 16-bit number, so this is the shortest text
        // that goes beyond it.
        EditDistance(QString(32768, QLatin1Char('a')), QStringLiteral("a"));
        // Reached only when the call returns normally. An exception of another type is not caught
        // below and fails the test as well.
        FAIL() << "no overflow";
    } catch (const KvError& e) {
        EXPECT_EQ(e.Number(), ErrNo::Overflow);
    }
}

TEST_F(GlobalXWordsTest, Pluralise)
{
    struct Case {
        const char* word;
        const char* plural;
    };
    // The added ending is lower case whatever the word looks like, so "BERRY" loses its Y and
    // becomes "BERRies". A y after a vowel stays, as in "days". An ending s alone does not mark a
    // plural: "peas" comes back as it is while "mangos" gains another s. An empty word still gets
    // the ending.
    const Case cases[] = {
        {"berry", "berries"}, {"day", "days"},     {"tomato", "tomatos"}, {"fish", "fishs"},
        {"glass", "glasses"}, {"mangos", "mangoss"}, {"peas", "peas"},    {"BERRY", "BERRies"},
        {"", "s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(Pluralise(QString::fromLatin1(c.word)), QString::fromLatin1(c.plural));
    }
}

TEST_F(GlobalXWordsTest, Singularise)
{
    struct Case {
        const char* word;
        const char* singular;
    };
    // What is cut depends on more than the last letter: "dishes" loses two letters, "houses" only
    // one, and "berries" gets its y back. "asparagus" keeps its s. Upper case endings are
    // recognised too.
    const Case cases[] = {
        {"berries", "berry"}, {"potatoes", "potato"}, {"dishes", "dish"},         {"houses", "house"},
        {"glasses", "glass"}, {"asparagus", "asparagus"}, {"eggs", "egg"},        {"rice", "rice"},
        {"", ""},             {"POTATOES", "POTATO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(Singularise(QString::fromLatin1(c.word)), QString::fromLatin1(c.singular));
    }
}

TEST_F(GlobalXWordsTest, NormaliseCodeList)
{
    struct Case {
        const char* codes;
        int32_t flags;
        bool valid;
    };
    // The flags of all known codes are combined: F gives 1, so R1 and sp add the other 6 of the 7.
    // Commas, blanks, colons and semicolons all separate codes. An unknown code makes the list
    // invalid but does not stop the read, as "zz,F" still returns 1. Some codes are valid and add
    // no flag.
    const Case cases[] = {
        {"F R1, sp", 7, true},      {"F,XX", 1, false},      {"B", 0, true},
        {"b1:B2", 512, true},       {"", 0, true},           {"  h;w ", 4096 | 32768, true},
        {"ty,XA,br", 65536 | 131072 | 1024, true},           {"SD CH st fl t1 T", 0, true},
        {"zz,F", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codes);
        // Starts as the opposite of the expected value, so a call that leaves it unset fails the
        // check.
        bool valid = !c.valid;
        EXPECT_EQ(NormaliseCodeList(QString::fromLatin1(c.codes), valid), c.flags);
        EXPECT_EQ(valid, c.valid);
    }
}

TEST_F(GlobalXWordsTest, NormalisePath)
{
    struct Case {
        const char* name;
        const char* path;
        int maxLength;
        const char* expected;
    };
    // The maximum length is a goal, not a promise: the rows with limits 5 and 10 come back whole
    // and longer. In the row with limit 40 the path has 67 characters; turning the 21-letter
    // folder into two dots leaves 48, so more folders go, and the neighbouring dots join into one
    // pair, leaving 28. The network share needs one folder only, from 45 down to 28 with a limit
    // of 30.
    const Case cases[] = {
        {"short enough", "C:\\Program Files\\Kalorvane\\food.kvb", 200, "C:\\Program Files\\Kalorvane\\food.kvb"},
        {"only two backslashes", "C:\\A very long folder name\\food.kvb", 5,
         "C:\\A very long folder name\\food.kvb"},
        {"longest folders go first, never two .. in a row",
         "C:\\Program Files\\Kalorvane\\Databases\\Very long folder name\\food.kvb", 40,
         "C:\\Program Files\\..\\food.kvb"},
        {"server name longest: left alone", "\\\\nutritionserver\\s\\f\\food.kvb", 10,
         "\\\\nutritionserver\\s\\f\\food.kvb"},
        {"network share", "\\\\srv\\share\\Kalorvane databases\\2024\\food.kvb", 30,
         "\\\\srv\\share\\..\\2024\\food.kvb"},
        {"forward slashes", "/home/user/Documents/Kalorvane databases/food.kvb", 30, "/home/user/../food.kvb"},
        {"at signs in a name stay", "C:\\mail@@box\\Kalorvane\\x\\food.kvb", 200,
         "C:\\mail@@box\\Kalorvane\\x\\food.kvb"},
        {"empty", "", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString shortened = NormalisePath(QString::fromLatin1(c.path), c.maxLength);
        EXPECT_EQ(shortened, QString::fromLatin1(c.expected));
        // Checked on every row and for both kinds of slash, so a new row is covered without
        // further work.
        EXPECT_FALSE(shortened.contains(QStringLiteral("\\..\\..\\")));
        EXPECT_FALSE(shortened.contains(QStringLiteral("/../../")));
    }
}

TEST_F(GlobalXWordsTest, IsWordBreakChar)
{
    // An opening square bracket breaks a word but the closing one does not, while braces and
    // parentheses count on both sides.
    for (const QChar ch : QStringLiteral("[{}!() ,-<>:°"))
        EXPECT_TRUE(IsWordBreakChar(QString(ch))) << qPrintable(QString(ch));
    for (const char* text : {"a", "]", ".", "'", "\n"})
        EXPECT_FALSE(IsWordBreakChar(QString::fromLatin1(text))) << text;
    // An empty text counts as a break, so a caller must not take a true result to mean that a
    // character is there.
    EXPECT_TRUE(IsWordBreakChar(QString()));
}
