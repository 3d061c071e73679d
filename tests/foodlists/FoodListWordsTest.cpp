// The first food search list's words: how a filter is read, which names
// hold its words, the rank of each name, the other word tests, the texts the
// smart search tries, and the question the keywords make.

#include "foodlists/FoodList.h"

#include "core/TextDictionary.h"
#include "foodlists/FoodSearchWords.h"

#include <gtest/gtest.h>

namespace {

// Checks the functions that read a typed filter and compare its words with food names; they are
// called on the class, so no window or database is needed. ParseSearchWords splits the filter into
// words and a source prefix, and its word list, with an empty last element, is what the matching
// and ranking tests pass on. Tables of cases feed the parsing, matching, ranking and question
// tests, while the smaller helpers are called directly. Further tests cover the texts the smart
// search tries in turn and the question built from a keyword table.
struct ParseCase {
    const char* why;
    const char* filter;
    QStringList words;
    const char* prefix;
};

class FoodListParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(FoodListParse, ReadsWordsAndSourcePrefix)
{
    const ParseCase& c = GetParam();
    QStringList words;
    QString prefix;
    // Both results come back through the arguments: the words in the first, the source prefix in
    // the last, with the filter between them.
    FoodList::ParseSearchWords(words, QString::fromUtf8(c.filter), prefix);
    EXPECT_EQ(words, c.words) << c.why;
    EXPECT_EQ(prefix, QString::fromUtf8(c.prefix)) << c.why;
}

// Each expected list ends with an empty word, even when there are other words. In "/a milk /usda"
// both slash words are kept out of the list and the later one replaces the earlier, which leaves
// "milk", the empty word and the prefix "usda". Blanks at the start of a plain filter add no word,
// but the one after a semicolon does.
INSTANTIATE_TEST_SUITE_P(
    Filters, FoodListParse,
    ::testing::Values(
        ParseCase{"what precedes the semicolon is ignored; the blank after it is an empty word", "lunch; apple",
                  {"", "apple", ""}, ""},
        ParseCase{"a word beginning with a slash is the source prefix", "/xyz apple", {"apple", ""}, "xyz"},
        ParseCase{"a tilde is a blank inside a word", "ice~cream", {"ice cream", ""}, ""},
        ParseCase{"several blanks separate like one", "  brown   rice ", {"brown", "rice", ""}, ""},
        ParseCase{"no words: one empty element", "   ", {""}, ""},
        ParseCase{"the last source word counts", "/a milk /usda", {"milk", ""}, "usda"}));

struct MatchCase {
    const char* why;
    const char* word;
    const char* name;
    bool matches;
};

class FoodListMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(FoodListMatch, WordsBeginAPartOfTheName)
{
    const MatchCase& c = GetParam();
    QStringList words;
    QString prefix;
    // The case goes through the parser, so tildes and commas have the meaning they have when
    // typed. The word is put in lower case first while the name keeps its capitals, so the
    // comparison has to ignore that difference. The prefix is not looked at here.
    FoodList::ParseSearchWords(words, QString::fromUtf8(c.word).toLower(), prefix);
    EXPECT_EQ(FoodList::MatchesAllWords(QString::fromUtf8(c.name), words), c.matches) << c.why;
}

// A part begins at the start of the name or after a separator such as a blank, a comma or a
// bracket. Hash, opening bracket and question mark must be taken literally, and only the leading
// star loosens the match. A comma at the end of a word asks for the part to end there: "milk,"
// finds "Milk, cow" and also "Soy milk", where the name ends, but not "Milkshake".
INSTANTIATE_TEST_SUITE_P(
    Names, FoodListMatch,
    ::testing::Values(
        MatchCase{"the word begins the name", "rice", "Rice, white", true},
        MatchCase{"the word begins a later part", "rice", "Brown rice", true},
        MatchCase{"inside a word is no start", "rice", "Licorice", false},
        MatchCase{"a star word stands anywhere: start", "*rice", "Rice, white", true},
        MatchCase{"a star word stands anywhere: later part", "*rice", "Brown rice", true},
        MatchCase{"a star word stands anywhere: inside", "*rice", "Licorice", true},
        MatchCase{"aubergine is tried as eggplant", "aubergine", "Eggplant, raw", true},
        MatchCase{"the synonym works one way only", "eggplant", "Aubergine", false},
        MatchCase{"cherries is tried as cherry", "cherries", "Cherry, raw", true},
        MatchCase{"hamburger is tried as burger", "hamburger", "Burger, beef", true},
        MatchCase{"a tilde word keeps its blank", "ice~cream", "Ice cream, vanilla", true},
        MatchCase{"a tilde word needs the blank", "ice~cream", "Ice, cream flavour", false},
        MatchCase{"a hash stands for itself", "a#1", "A#1 sauce", true},
        MatchCase{"a hash is no digit wildcard", "a#1", "A51 sauce", false},
        MatchCase{"an unclosed bracket finds nothing else", "[x", "Mixed nuts", false},
        MatchCase{"an unclosed bracket finds itself", "[x", "Nuts [x]", true},
        MatchCase{"a question mark stands for itself", "what?", "Whats up", false},
        MatchCase{"a comma word ends a part", "milk,", "Milk, cow", true},
        MatchCase{"a comma word matches the end of the name", "milk,", "Soy milk", true},
        MatchCase{"a comma word needs the part to end", "milk,", "Milkshake", false},
        MatchCase{"all words must match", "apple pie", "Apple, raw", false},
        MatchCase{"a separator before the word counts", "apple", "Juice (apple)", true}));

// A filter, a name it finds and the expected rank, where 1 is the best and is listed first.
struct NameRankCase {
    const char* filter;
    const char* name;
    int32_t rank;
};

class FoodListRank : public ::testing::TestWithParam<NameRankCase> {};

TEST_P(FoodListRank, RankOfTheName)
{
    const NameRankCase& c = GetParam();
    QStringList words;
    QString prefix;
    FoodList::ParseSearchWords(words, QString::fromUtf8(c.filter), prefix);
    EXPECT_EQ(FoodList::RankMatch(QString::fromUtf8(c.name), words), c.rank) << c.name;
}

// After the five letters of "apple" the name "Apple, raw" has a comma and "Apple" ends, which
// gives 1, while the "s" of "Applesauce" and the blank of "Apple pie, baked" give 2. For the
// synonym, "aubergine" has nine letters, and the character at index 9 of "Eggplant, raw" is the
// blank after the comma, so the rank is 2 as well.
INSTANTIATE_TEST_SUITE_P(
    Apple, FoodListRank,
    ::testing::Values(NameRankCase{"apple", "Apple", 1}, NameRankCase{"apple", "Apple, raw", 1},
                      NameRankCase{"apple", "Applesauce", 2}, NameRankCase{"apple", "Apple pie, baked", 2},
                      NameRankCase{"apple", "Juice, apple, canned", 2}, NameRankCase{"apple", "Pie, apple", 3},
                      NameRankCase{"apple,", "Apple", 1}, NameRankCase{"pie apple", "Pie, apple", 1},
                      // A synonym match holds no search word: the character at
                      // the word's length decides.
                      NameRankCase{"aubergine", "Eggplant, raw", 2}));

TEST(FoodListWords, TheOtherWordTests)
{
    // The lists here end with an empty word, as the parser leaves them; it must ask for nothing,
    // or no name would ever match. The star word "*aw" is found inside "raw".
    const QStringList words{"app", "*aw", ""};
    EXPECT_TRUE(FoodList::FindsAllWordStarts(QStringLiteral("Apple, raw"), words));
    // "*aw" is found here too, so the failure comes from "app", which stands inside "Pineapple"
    // and begins no part.
    EXPECT_FALSE(FoodList::FindsAllWordStarts(QStringLiteral("Pineapple, raw"), words));
    // The same words are tried twice: the source word is passed over here, but counts as a word to
    // be found in the next call, which therefore fails.
    EXPECT_TRUE(FoodList::FindsAllWordStartsSkipSource(QStringLiteral("Apple, raw"), {"/usda", "app", ""}));
    EXPECT_FALSE(FoodList::FindsAllWordStarts(QStringLiteral("Apple, raw"), {"/usda", "app", ""}));
    // Neither position nor case matters here: "apple" lies inside "Pineapple", and "RAW" finds
    // "raw".
    EXPECT_TRUE(FoodList::ContainsAllWords(QStringLiteral("Pineapple, raw"), {"apple", "RAW", ""}));
    EXPECT_FALSE(FoodList::ContainsAllWords(QStringLiteral("Pineapple"), {"apple", "raw", ""}));
    EXPECT_TRUE(FoodList::TextContainsAllWords(QStringLiteral("apple raw"), {"apple", "raw", ""}));
    EXPECT_FALSE(FoodList::TextContainsAllWords(QString(), {"apple", ""}));
    // A hyphen separates parts too, so "raw" begins one.
    EXPECT_TRUE(FoodList::MatchesAllWordsPlain(QStringLiteral("Apple-raw"), {"raw", ""}));
    EXPECT_TRUE(FoodList::MatchesAllWordsPlain(QStringLiteral("Apple"), {"app", ""}));
    EXPECT_FALSE(FoodList::MatchesAllWordsPlain(QStringLiteral("Aubergine"), {"eggplant", ""}));
    EXPECT_TRUE(FoodList::ListHoldsWord({"Milk", "tea"}, QStringLiteral("milk")));
    EXPECT_FALSE(FoodList::ListHoldsWord({"Milk", "tea"}, QStringLiteral("coffee")));
    // Fields count from 0, so "a,b,c" has the fields 0 to 2, and asking for field 3 gives an empty
    // text, not a failure.
    EXPECT_EQ(FoodList::CommaField(QStringLiteral("a,b,c"), 1), QStringLiteral("b"));
    EXPECT_EQ(FoodList::CommaField(QStringLiteral("a,b,c"), 3), QString());
    EXPECT_TRUE(FoodList::StartsWithOrEmpty(QStringLiteral("USDA SR28"), QStringLiteral("usda")));
    // An empty text begins with an empty prefix, so a food without this text passes when no prefix
    // was typed.
    EXPECT_TRUE(FoodList::StartsWithOrEmpty(QString(), QString()));
    EXPECT_FALSE(FoodList::StartsWithOrEmpty(QStringLiteral("Fruit"), QStringLiteral("usda")));
}

TEST(FoodListWords, JoinWithDotJoinsWhatIsGiven)
{
    EXPECT_EQ(FoodList::JoinWithDot(QStringLiteral("Folder"), QStringLiteral("Source")), QStringLiteral("Folder.Source"));
    // The dot appears only between two texts that are not empty, so a missing part leaves no dot
    // at either end.
    EXPECT_EQ(FoodList::JoinWithDot(QStringLiteral("Folder"), QString()), QStringLiteral("Folder"));
    EXPECT_EQ(FoodList::JoinWithDot(QString(), QStringLiteral("Source")), QStringLiteral("Source"));
    EXPECT_EQ(FoodList::JoinWithDot(QString(), QString()), QString());
}

TEST(FoodListWords, SmartFilterTriesTheCommaTheTextThenTheLastWordAnchored)
{
    // The text with a comma comes first because it is the strictest. In the last try the final
    // word moves to the front behind a hyphen, followed by a blank and what remains once the
    // quantity words are gone. Of "2 cup " two blanks remain, so "-milk" is followed by three.
    EXPECT_EQ(FoodSearchWords::SmartFilterTries(QStringLiteral("2 cup milk")),
              (QStringList{"2 cup milk,", "2 cup milk", "-milk   "}));
    // A single word has nothing to move to the front, so there is no third try.
    EXPECT_EQ(FoodSearchWords::SmartFilterTries(QStringLiteral("milk")), (QStringList{"milk,", "milk"}));
    EXPECT_EQ(FoodSearchWords::SmartFilterTries(QStringLiteral("chicken soup")),
              (QStringList{"chicken soup,", "chicken soup", "-soup chicken "}));
    // The quantity words go, but the blanks that followed them stay.
    EXPECT_EQ(FoodSearchWords::RemoveQuantityWords(QStringLiteral("2 cup milk")), QStringLiteral("  milk"));
}

struct PromptQuestionCase {
    const char* why;
    const char* filter;
    QStringList items;
    const char* question;
};

class FoodListQuestion : public ::testing::TestWithParam<PromptQuestionCase> {};

TEST_P(FoodListQuestion, TheQuestionFromTheKeywords)
{
    const PromptQuestionCase& c = GetParam();
    TextDictionary table;
    // Each item gets a key of its own. The expected questions hold only the item texts, so the key
    // must not show through.
    for (const QString& item : c.items)
        table.Add(QStringLiteral("key") + item, item);
    EXPECT_EQ(FoodList::DisambiguationQuestion(&table, QString::fromUtf8(c.filter)), QString::fromUtf8(c.question))
        << c.why;
}

// The items bring their own leading blank, which explains the double blanks. With three items the
// separator ", " meets " stewed" and gives two blanks; with two items the comma alone leaves one.
// A leading colon marks a source and is replaced by "from ". Of the seven items "a" to "g" the
// last is dropped. With an empty filter, two items give a short question and one item gives none.
INSTANTIATE_TEST_SUITE_P(
    Keywords, FoodListQuestion,
    ::testing::Values(
        PromptQuestionCase{"three items: a comma and a blank between them", "apple", {" raw", " stewed", " dried"},
                     "What kind was it? (Was it  raw,  stewed,  dried or something else)"},
        PromptQuestionCase{"two items: the comma alone", "apple", {" raw", " stewed"},
                     "Was that  raw, stewed or something else?"},
        PromptQuestionCase{"one item", "milk", {" cow"}, "Was that  cow?"},
        PromptQuestionCase{"one item from a source", "milk", {":Deli"}, "Was that from Deli?"},
        PromptQuestionCase{"no item", "milk", {}, "No item found... <try again or verbatim response>"},
        PromptQuestionCase{"an empty filter with two items", "", {" raw", " stewed"}, "Was that..."},
        PromptQuestionCase{"an empty filter with one item", "", {" raw"}, ""},
        PromptQuestionCase{"at most six terms", "x", {"a", "b", "c", "d", "e", "f", "g"},
                     "What kind was it? (Was it a, b, c, d, e, f or something else)"}));

TEST(FoodListWords, NoKeywordTableAsksNothing)
{
    // A null table gives an empty text, unlike a table without items, which gives the "No item
    // found" message.
    EXPECT_EQ(FoodList::DisambiguationQuestion(nullptr, QStringLiteral("apple")), QString());
}

TEST(FoodListWords, CategoryLookupTriesTheNameWithoutItsComma)
{
    // Text comparison makes the keys ignore case, so "fruit" finds "Fruit".
    TextDictionary categories(TextDictionary::Compare::Text);
    categories.Add(QStringLiteral("Fruit"), QStringLiteral("F"));
    EXPECT_EQ(FoodList::CategoryLookup(categories, QStringLiteral("fruit")), QStringLiteral("F"));
    // "Fruit," is no key itself; the lookup succeeds once the comma at the end is taken off. A
    // name found neither way gives an empty text.
    EXPECT_EQ(FoodList::CategoryLookup(categories, QStringLiteral("Fruit,")), QStringLiteral("F"));
    EXPECT_EQ(FoodList::CategoryLookup(categories, QStringLiteral("Meat")), QString());
}

}  // namespace
