// The text helpers the post-processing steps share: recall food
// descriptions, tagged note entries, keyword tests, ids with recall-day
// markers, and where the log and the reference data live.

#include "postprocessing/PostInterviewProcessingTasks.h"

#include <gtest/gtest.h>

namespace {

using Tasks = PostInterviewProcessingTasks;

// Checks the static text helpers of the post-processing steps with tables of inputs and expected
// results, without opening a database. A description is split into name, QL words in braces and
// the brand after a double colon; the keyword tests look at the terms of its name. Tagged note
// entries are cut out of their note, ids lose their recall-day markers, and the paths of the log
// and the study database are derived from the path of the open one.
struct DescriptionCase {
    const char* description;
    const char* name;
    const char* ql;
    const char* brand;
};

class RecallDescription : public testing::TestWithParam<DescriptionCase> {};

TEST_P(RecallDescription, SplitsIntoNameQLAndBrand)
{
    const DescriptionCase& c = GetParam();
    // The outputs start with "stale" so that one the function forgets to set, rather than empties,
    // fails the comparison.
    QString ql = QStringLiteral("stale"), name = QStringLiteral("stale"), brand = QStringLiteral("stale");
    Tasks::SplitDescription(QString::fromUtf8(c.description), ql, name, brand);
    EXPECT_EQ(name, QString::fromUtf8(c.name));
    EXPECT_EQ(ql, QString::fromUtf8(c.ql));
    EXPECT_EQ(brand, QString::fromUtf8(c.brand));
    // The three single getters must agree with the split, whose results were compared with the
    // table just above.
    EXPECT_EQ(Tasks::GetDescriptionName(QString::fromUtf8(c.description)), name);
    EXPECT_EQ(Tasks::GetDescriptionQL(QString::fromUtf8(c.description)), ql);
    EXPECT_EQ(Tasks::GetDescriptionBrand(QString::fromUtf8(c.description)), brand);
}

// The last double colon starts the brand: "a::b::c" has the brand "c" and the name "a::b", and
// "x:::y" keeps one colon in its name. The brand is cut off before the braces are read, so {x} in
// "apple,{red}::Acme,{x}" stays part of the brand. Terms in square brackets appear in none of the
// three parts, a brace that is never closed gives no QL words, and blanks around each part are
// trimmed.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, RecallDescription,
    testing::Values(DescriptionCase{"bread,white,{toasted}::Acme", "bread,white", "toasted", "Acme"},
                    DescriptionCase{"bread,white", "bread,white", "", ""},
                    DescriptionCase{"apple::", "apple", "", ""},
                    DescriptionCase{"::Acme", "", "", "Acme"},
                    DescriptionCase{"a::b::c", "a::b", "", "c"},
                    DescriptionCase{"x:::y", "x:", "", "y"},
                    DescriptionCase{"apple,{red}::Acme,{x}", "apple", "red", "Acme,{x}"},
                    DescriptionCase{"apple,{", "apple", "", ""},
                    DescriptionCase{"cake,[home made],{iced}", "cake", "iced", ""},
                    DescriptionCase{"cake,[a],[b]", "cake", "", ""},
                    DescriptionCase{"  soup,{hot}  :: X ", "soup", "hot", "X"},
                    DescriptionCase{"a,{b} c", "a", "b}", ""},
                    DescriptionCase{"", "", "", ""}));

// Without a comma the whole text is the first term, and a null text gives an empty one.
TEST(PostInterviewProcessingTasksTest, FirstTermIsTheTextBeforeTheFirstComma)
{
    EXPECT_EQ(Tasks::FirstTerm(QStringLiteral("bread,white")), QStringLiteral("bread"));
    EXPECT_EQ(Tasks::FirstTerm(QStringLiteral("bread")), QStringLiteral("bread"));
    EXPECT_EQ(Tasks::FirstTerm(QString()), QString());
}

// rest is the note without the entry that was read.
struct TaggedCase {
    const char* tag;
    const char* text;
    const char* value;
    const char* rest;
};

class TaggedNoteValue : public testing::TestWithParam<TaggedCase> {};

TEST_P(TaggedNoteValue, IsReadOutOfTheNote)
{
    const TaggedCase& c = GetParam();
    // Both outputs have to be written even when the tag is not found.
    QString rest = QStringLiteral("stale"), value = QStringLiteral("stale");
    Tasks::ExtractTaggedValue(QString::fromUtf8(c.tag), QString::fromUtf8(c.text), rest, value);
    EXPECT_EQ(value, QString::fromUtf8(c.value));
    EXPECT_EQ(rest, QString::fromUtf8(c.rest));
}

// The entry leaves the note together with its semicolon, so the remaining entries still read as a
// note. Without a closing semicolon nothing is taken: "HOW_MUCH:2 cups" gives an empty value and
// stays whole in rest. Of two entries with the same tag the first is read and the second remains.
// The tag matches in either case, and a blank after the colon belongs to the value.
INSTANTIATE_TEST_SUITE_P(
    Notes, TaggedNoteValue,
    testing::Values(TaggedCase{"HOW_MUCH", "ANYTHING_ELSE:no;HOW_MUCH:2 cups;", "2 cups", "ANYTHING_ELSE:no;"},
                    TaggedCase{"ANYTHING_ELSE", "ANYTHING_ELSE:no;HOW_MUCH:2 cups;", "no", "HOW_MUCH:2 cups;"},
                    TaggedCase{"HOW_MUCH", "HOW_MUCH: 2 cups;", " 2 cups", ""},
                    TaggedCase{"HOW_MUCH", "how_much:1;", "1", ""},
                    TaggedCase{"HOW_MUCH", "HOW_MUCH:2 cups", "", "HOW_MUCH:2 cups"},
                    TaggedCase{"HOW_MUCH", "HOW_MUCH:;", "", ""},
                    TaggedCase{"HOW_MUCH", "HOW_MUCH:1;HOW_MUCH:2;", "1", "HOW_MUCH:2;"},
                    TaggedCase{"HOW_MUCH", "x;HOW_MUCH:2;", "2", "x;"},
                    TaggedCase{"BRAND", "", "", ""}));

struct KeywordCase {
    const char* description;
    bool ql;
    bool brand;
};

class KeywordFood : public testing::TestWithParam<KeywordCase> {};

TEST_P(KeywordFood, KeepsItsQLWordsOrItsBrand)
{
    const KeywordCase& c = GetParam();
    EXPECT_EQ(Tasks::IsQLKeywordFood(QString::fromUtf8(c.description)), c.ql);
    EXPECT_EQ(Tasks::IsBrandKeywordFood(QString::fromUtf8(c.description)), c.brand);
}

// The two answers are independent: "bread,white" keeps its brand but not its QL words. "fruit,
// other" keeps its QL words through its first term alone, and with a real "other" term, as in
// "fruit,OTHER,{fresh}", the brand is kept too. "juice,dk" owes both answers to its "dk" term,
// since "juice,dk brand" has neither. A "dk" within the brand, as in "cake::shop,dk", does not
// count.
INSTANTIATE_TEST_SUITE_P(Keywords, KeywordFood,
                         testing::Values(KeywordCase{"bread,white", false, true},
                                         KeywordCase{"fruit,OTHER,{fresh}", true, true},
                                         KeywordCase{"fruit, other", true, false},
                                         KeywordCase{"apple::Acme", false, false},
                                         KeywordCase{"cake::shop,dk", false, false},
                                         KeywordCase{"Biscuit,chocolate,{coated}::Acme", true, true},
                                         KeywordCase{"snack food,corn chips", true, true},
                                         KeywordCase{"Mea,pie", false, false},
                                         KeywordCase{"Meat pie,beef", false, false},
                                         KeywordCase{"juice,dk", true, true},
                                         KeywordCase{"juice,dk brand", false, false},
                                         KeywordCase{"apple,others", false, false}));

// A term is compared whole, between commas and without regard to case, so "OTHER" is found and
// "others" is not. It need not be the last one: "juice,DK,{x}" has it in the middle.
TEST(PostInterviewProcessingTasksTest, OtherAndDKAreWholeTermsOfTheName)
{
    // Neither term counts in these: a blank before it, or only in the brand.
    for (const char* description : {"fruit, other", "apple::Acme", "cake::shop,dk"}) {
        // The description is added to the message because the loop would otherwise not tell which
        // one failed.
        EXPECT_FALSE(Tasks::HasOtherTerm(QString::fromUtf8(description))) << description;
        EXPECT_FALSE(Tasks::HasDKTerm(QString::fromUtf8(description))) << description;
    }
    EXPECT_TRUE(Tasks::HasOtherTerm(QStringLiteral("fruit,OTHER,{fresh}")));
    EXPECT_TRUE(Tasks::HasOtherTerm(QStringLiteral("fruit,other")));
    EXPECT_FALSE(Tasks::HasOtherTerm(QStringLiteral("fruit, other")));
    EXPECT_FALSE(Tasks::HasOtherTerm(QStringLiteral("fruit,others")));
    EXPECT_TRUE(Tasks::HasDKTerm(QStringLiteral("juice,DK,{x}")));
    EXPECT_FALSE(Tasks::HasDKTerm(QStringLiteral("cake::shop,dk")));
}

struct IdCase {
    const char* id;
    const char* number;
};

class RecallDayId : public testing::TestWithParam<IdCase> {};

TEST_P(RecallDayId, GivesTheNumberInside)
{
    EXPECT_EQ(Tasks::ExtractNumericId(QString::fromUtf8(GetParam().id)), QString::fromUtf8(GetParam().number));
}

// The digit of the day marker must not run into the number: "1234d2" is 1234 and not 12342. The
// marker may come first or last, in either case, in brackets or after a dash, an underscore or a
// blank. An id without digits gives an empty text.
INSTANTIATE_TEST_SUITE_P(Ids, RecallDayId,
                         testing::Values(IdCase{"d1-1234", "1234"}, IdCase{"1234(d2)", "1234"},
                                         IdCase{"1234d2", "1234"}, IdCase{"1234d 2", "1234"},
                                         IdCase{"1234x1", "1234"}, IdCase{"D1-1234", "1234"},
                                         IdCase{"d2_77", "77"}, IdCase{"abc", ""}, IdCase{"", ""}));

// Blanks around the digits are allowed, but a text of blanks alone is empty after trimming and
// does not count as a number.
TEST(PostInterviewProcessingTasksTest, AllDigitsAfterTrimming)
{
    EXPECT_TRUE(Tasks::IsAllDigits(QStringLiteral(" 1234 ")));
    EXPECT_FALSE(Tasks::IsAllDigits(QStringLiteral("12a")));
    EXPECT_FALSE(Tasks::IsAllDigits(QStringLiteral("  ")));
}

TEST(PostInterviewProcessingTasksTest, TheLogLivesBesideTheDatabase)
{
    // The log takes the database's folder and name with the extension replaced.
    EXPECT_EQ(Tasks::LogPath(QStringLiteral("/study/Recalls.kvb")), QStringLiteral("/study/Recalls.log"));
    // The study database is named by adding "All" to the open database's name.
    EXPECT_EQ(Tasks::StudyDatabasePath(QStringLiteral("/nowhere/Survey.kvb")),
              QStringLiteral("/nowhere/SurveyAll.KVB"));
    // Names of this form lead to one fixed file name: "-test" is dropped and the case changes, so
    // "PASTREL24-testAll.KVB" would be wrong.
    EXPECT_EQ(Tasks::StudyDatabasePath(QStringLiteral("/nowhere/PASTREL24-test.kvb")),
              QStringLiteral("/nowhere/pastrel24All.KVB"));
}

}  // namespace
