// The food list's word filter: the split of a typed text into words, the
// word-start test, the ranks, the reduced texts of the smart searches.

#include "foodlists/FoodList2.h"

#include <gtest/gtest.h>

namespace {

// The functions tested here are static and work on plain texts, so no list is created. A typed
// text is split into words; these decide whether a name is listed, first name by name and then
// over a whole folded list, and a listed name gets its rank from the same words. The last tests
// cover the texts that smart searches try in turn, where the order of the results matters because
// the first text that finds a food wins.
struct SplitCase {
    const char* typed;
    QStringList words;
    const char* source;
};

TEST(FoodList2Filter, SplitsTypedTextIntoWords)
{
    // Text up to a semicolon is dropped, so "milk;" leaves no word. Text after a slash becomes the
    // source in place of a word. A comma stays on its word, which makes "apple," a stricter word
    // than "apple", and a double blank adds no empty word.
    const SplitCase cases[] = {
        {"apple  raw", {"apple", "raw"}, ""},
        {"2;apple pie", {"apple", "pie"}, ""},
        {"apple /usda", {"apple"}, "usda"},
        {"/usda", {}, "usda"},
        {"apple, raw", {"apple,", "raw"}, ""},
        {"milk;", {}, ""},
        {"  ", {}, ""},
    };
    for (const SplitCase& c : cases) {
        const FoodList2::SearchWords split = FoodList2::SplitSearchWords(QString::fromUtf8(c.typed));
        EXPECT_EQ(split.words, c.words) << c.typed;
        EXPECT_EQ(split.source, QString::fromUtf8(c.source)) << c.typed;
    }
}

TEST(FoodList2Filter, WordStartCharactersAreThePunctuationAndTheBlank)
{
    const QString starts = QStringLiteral(" ,~!@#$%^&*()_+=-`{}[]:;'<>.?/");
    // The size check guards the literal itself: a character lost in an edit would otherwise shrink
    // the test unnoticed.
    ASSERT_EQ(starts.size(), 30);
    for (QChar c : starts)
        EXPECT_TRUE(FoodList2::IsWordStartChar(c)) << QString(c).toStdString();
    // The double quote, the backslash and the bar are punctuation too, but do not start a word,
    // and an accented letter counts as a letter.
    for (QChar c : QStringLiteral("aZ09\"\\|é"))
        EXPECT_FALSE(FoodList2::IsWordStartChar(c)) << QString(c).toStdString();
}

// One typed text against one name.
struct RankCase {
    const char* typed;
    const char* name;
    int32_t rank;  // 0: not listed
};

// Rank 1 needs a name that starts with a typed word ending at a comma or at the end of the name;
// any of the words will do, so "raw apple" ranks "Apple, raw" first. Rank 2 is a name that starts
// with a word but goes on otherwise, as in "Applesauce" or "Apple juice". Rank 3 is a match
// further in. A leading minus ties the first word to the start of the name and so rules out rank 3
// for a single word.
TEST(FoodList2Filter, ListsAndRanksNames)
{
    const RankCase cases[] = {
        {"apple", "Apple", 1},
        {"apple", "Apple, raw", 1},
        {"apple", "Applesauce", 2},
        {"apple", "Juice, apple", 3},
        {"apple", "Crab apple", 3},
        {"apple", "Pineapple", 0},
        {"apple", "Pineapple (apple)", 3},
        {"raw apple", "Apple, raw", 1},
        {"juice apple", "Apple juice", 2},
        {"juice apple", "Juice, apple", 1},
        {"-apple", "Applesauce", 2},
        {"-apple", "Juice, apple", 0},
        {"-apple,", "Apple, raw", 1},
        {"-apple,", "Apple", 0},
        {"-apple,", "Applesauce", 0},
        {"-app", "Apple, raw", 2},
        {"-app", "Pie, apple", 0},
        {"app", "Pie, apple", 3},
        {"APPLE", "apple, RAW", 1},
        {"crème", "CRÈME fraîche", 2},
        // Typed "?", "#" and "[" stand for themselves; "*" stays a wildcard.
        {"a#1", "A#1 sauce", 2},
        {"a#1", "A51 sauce", 0},
        {"[x", "Sauce [x] mild", 3},
        {"[x", "Sauce x", 0},
        {"a?c", "Abc", 0},
        {"app*sauce", "Apple sauce", 1},
        {"app*sauce", "Juice, apple sauce", 3},
        {"app*sauce", "Apple juice", 0},
        {"-", "Anything", 2},
    };
    for (const RankCase& c : cases) {
        const QStringList words = FoodList2::SplitSearchWords(QString::fromUtf8(c.typed)).words;
        const QString name = QString::fromUtf8(c.name);
        const bool listed = FoodList2::MatchesAllWords(name, words);
        EXPECT_EQ(listed, c.rank != 0) << c.typed << " / " << c.name;
        // The pass over a whole list agrees with the test of one name.
        FoodList2::FoldedNames folded;
        // The extra name in front puts the tested name at index 1, so a mark written to the wrong
        // position shows up.
        folded.Update(QStringList{QStringLiteral("Zzz"), name});
        std::vector<uint8_t> marks;
        FoodList2::WordTest(words).MarkMatches(folded, marks);
        // The mark of "Zzz" is worked out, not assumed to be 0, because a typed "-" has no text to
        // compare and lists any name.
        const bool other = FoodList2::MatchesAllWords(QStringLiteral("Zzz"), words);
        EXPECT_EQ(marks, (std::vector<uint8_t>{uint8_t(other), uint8_t(listed)})) << c.typed << " / " << c.name;
        // A rank is asked for only after the name has passed the word test.
        if (listed) {
            EXPECT_EQ(FoodList2::RankMatch(name, words), c.rank) << c.typed << " / " << c.name;
        }
    }
}

// The folded copies keep the indexes of their list, the empty entry 0 included, and keep accents
// while lowering the case. The second Update must notice both a name replaced in place and one
// appended; comparing the counts alone would miss a replacement.
TEST(FoodList2Filter, FoldedNamesFollowTheirList)
{
    QStringList names{QString(), QStringLiteral("Apple, RAW"), QStringLiteral("Crème")};
    FoodList2::FoldedNames folded;
    folded.Update(names);
    ASSERT_EQ(folded.Count(), 3);
    EXPECT_EQ(folded.At(1).toString(), QStringLiteral("apple, raw"));
    EXPECT_EQ(folded.At(2).toString(), QStringLiteral("crème"));
    names[2] = QStringLiteral("Pear");
    names.append(QStringLiteral("FIG"));
    folded.Update(names);
    ASSERT_EQ(folded.Count(), 4);
    EXPECT_EQ(folded.At(2).toString(), QStringLiteral("pear"));
    EXPECT_EQ(folded.At(3).toString(), QStringLiteral("fig"));
}

// Stop words and numbers are emptied but the blanks around them stay: "apple pie 1 slice" keeps
// two blanks at its end. Case does not matter, while only whole words count, so "cups" and single
// letters survive.
TEST(FoodList2Filter, DropStopWordsEmptiesWholeStopWordsAndNumbers)
{
    EXPECT_EQ(FoodList2::DropStopWords(QStringLiteral("apple pie 1 slice")), QStringLiteral("apple pie  "));
    EXPECT_EQ(FoodList2::DropStopWords(QStringLiteral("Cup of ice 2.5 Bottle")), QStringLiteral("  ice  "));
    EXPECT_EQ(FoodList2::DropStopWords(QStringLiteral("cups e s")), QStringLiteral("cups e s"));
}

// The strictest text comes first: with a closing comma, then as typed, then with the last word
// moved to the front behind a minus. In "milk 1 cup" the last two words are emptied first, so the
// minus stands before a blank: "- milk  ". A single word has nothing to move and gives two tries.
TEST(FoodList2Filter, SmartFilterTriesCommaTextThenAnchoredLastWord)
{
    EXPECT_EQ(FoodList2::SmartFilterTries(QStringLiteral("chicken breast raw")),
              (QStringList{"chicken breast raw,", "chicken breast raw", "-raw chicken breast "}));
    EXPECT_EQ(FoodList2::SmartFilterTries(QStringLiteral("milk 1 cup")),
              (QStringList{"milk 1 cup,", "milk 1 cup", "- milk  "}));
    EXPECT_EQ(FoodList2::SmartFilterTries(QStringLiteral("milk")), (QStringList{"milk,", "milk"}));
}

// A pass joins all parts and then pairs the first with each later one; the next pass works with
// one part fewer. Parts are also shortened at the end: "apples" loses its s and "berry" its y, so
// that "berr" can find both berry and berries.
TEST(FoodList2Filter, FindFilterShortensCommaPartsPassByPass)
{
    using Passes = QList<QStringList>;
    EXPECT_EQ(FoodList2::FindFilterPasses(QStringLiteral("cheese,cheddar,reduced fat")),
              (Passes{{"cheese cheddar reduced fat", "cheese cheddar", "cheese reduced fat"},
                      {"cheese cheddar", "cheese"}}));
    EXPECT_EQ(FoodList2::FindFilterPasses(QStringLiteral("apples,figs")), (Passes{{"apple figs", "apple"}}));
    EXPECT_EQ(FoodList2::FindFilterPasses(QStringLiteral("berry")), (Passes{{"berr"}}));
    // Parts of one or two characters never take part; short ones keep a final s.
    EXPECT_EQ(FoodList2::FindFilterPasses(QStringLiteral("figs,ab")), (Passes{{"figs", "figs"}}));
    // An empty text gives one pass without texts, not an empty list of passes.
    EXPECT_EQ(FoodList2::FindFilterPasses(QString()), (Passes{{}}));
}

}  // namespace
