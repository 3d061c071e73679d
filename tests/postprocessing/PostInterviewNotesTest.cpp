// The note entries of recall rows as columns of their own, and the words of
// "anything else" that the food's name lacks.

#include "FoodRowStepsFixture.h"

#include "core/GlobalX.h"

namespace {

// Runs the steps that turn the notes of recall rows into columns, and checks the word splitting by
// itself. The database tests write notes into DocFoods, let GenerateExtendedNoteInfoForDocFoods
// fill AnythingElse and HowMuch, and, for the keywords, run AutoFixAnthingElseKeywords after it to
// fill AnythingElseKeyword. NormaliseWordBreaks is a plain text function, so its tests open no
// database. Expected values are written as Rows shows them, with "<null>" for Null.
class NoteSteps : public FoodRowTest::FoodRowSteps {};

struct NoteCase {
    const char* note;  // nullptr for Null
    const char* anythingElse;
    const char* howMuch;
};

// One parameter is a whole list of cases, so that all its notes are rows of the same database and
// one run of the step handles them together.
class NoteFields : public NoteSteps, public ::testing::WithParamInterface<std::vector<NoteCase>> {};

TEST_P(NoteFields, TaggedEntriesBecomeColumns)
{
    const std::vector<NoteCase> cases = GetParam();
    ASSERT_NO_FATAL_FAILURE(Open(MakeDatabase(QStringLiteral("Vollarn recalls.kvb"), [&cases](MyDatabase& d) {
        StudyTest::AddRecall(d, {100, "1:1"});
        int32_t seqNo = 0;
        // A nullptr note is stored as Null and not as empty text.
        for (const NoteCase& c : cases)
            FoodRowTest::AddRow(d, {100, seqNo++, QStringLiteral("soup"), QStringLiteral("1 cup"), {}, {},
                                    c.note ? QVariant(QString::fromUtf8(c.note)) : QVariant()});
    })));
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::GenerateExtendedNoteInfoForDocFoods), QString());
    QStringList expected;
    for (const NoteCase& c : cases)
        expected << QString::fromUtf8(c.anythingElse) + QLatin1Char('|') + QString::fromUtf8(c.howMuch);
    const QString sql = QStringLiteral("SELECT AnythingElse, HowMuch FROM DocFoods ORDER BY SeqNo");
    EXPECT_EQ(Rows(sql), expected);
    // A note that lost its entries loses the values on the next run.
    db->DB()->Execute(QStringLiteral("UPDATE DocFoods SET Note='plain'"));
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::GenerateExtendedNoteInfoForDocFoods), QString());
    // Both columns must be Null again in every row, which shows that the step clears old values as
    // well as setting new ones.
    EXPECT_EQ(Rows(sql), QStringList(cases.size(), QStringLiteral("<null>|<null>")));
}

// The last entry counts even without its semicolon, as "HOW_MUCH:half" shows, although
// ExtractTaggedValue by itself finds no value in an unclosed entry. Blanks around a value stay, so
// " 1/4 " keeps both. Tags match in either case, and a note with other tags alone gives Null in
// both columns.
INSTANTIATE_TEST_SUITE_P(
    Notes, NoteFields,
    ::testing::Values(std::vector<NoteCase>{
        {"ANYTHING_ELSE:with tomato sauce;HOW_MUCH:half", "with tomato sauce", "half"},
        {"HOW_MUCH: 1/4 ;", "<null>", " 1/4 "},
        {"anything_else:x;", "x", "<null>"},
        {"BRAND:Acme;", "<null>", "<null>"},
        {nullptr, "<null>", "<null>"},
    }));

// The third text is the expected keyword column, whose words each have a blank in front.
struct NoteKeywordCase {
    const char* foodName;
    const char* anythingElse;
    const char* keywords;
};

class KeywordFields : public NoteSteps, public ::testing::WithParamInterface<std::vector<NoteKeywordCase>> {};

TEST_P(KeywordFields, TheWordsTheNameLacksAreTheKeywords)
{
    const std::vector<NoteKeywordCase> cases = GetParam();
    ASSERT_NO_FATAL_FAILURE(Open(MakeDatabase(QStringLiteral("Vollarn recalls.kvb"), [&cases](MyDatabase& d) {
        StudyTest::AddRecall(d, {100, "1:1"});
        int32_t seqNo = 0;
        for (const NoteKeywordCase& c : cases)
            FoodRowTest::AddRow(d, {100, seqNo++, QString::fromUtf8(c.foodName), QStringLiteral("1"), {}, {},
                                    QStringLiteral("ANYTHING_ELSE:") + QString::fromUtf8(c.anythingElse) +
                                        QLatin1Char(';')});
    })));
    // The order matters: the note is split into its columns first, then the keywords are worked
    // out.
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::GenerateExtendedNoteInfoForDocFoods), QString());
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::AutoFixAnthingElseKeywords), QString());
    QStringList expected;
    for (const NoteKeywordCase& c : cases)
        expected << QString::fromUtf8(c.keywords);
    EXPECT_EQ(Rows(QStringLiteral("SELECT AnythingElseKeyword FROM DocFoods ORDER BY SeqNo")), expected);
}

// In the first case "thick" and "crust" occur in the name's QL words and drop out, which leaves "
// extra cheese" with its leading blank. Case is ignored, so "HAM sandwich" has nothing left over
// and gives Null, not empty text. A slash parts words like a comma does. A word that is missing
// from the name is kept as often as it was said: " red sauce red".
INSTANTIATE_TEST_SUITE_P(Keywords, KeywordFields,
                         ::testing::Values(std::vector<NoteKeywordCase>{
                             {"pizza,supreme,{thick crust}", "extra cheese, thick crust", " extra cheese"},
                             {"sandwich,ham", "Cheese/Ham", " Cheese"},
                             {"sandwich,ham", "HAM sandwich", "<null>"},
                             {"toast", "red sauce red", " red sauce red"},
                         }));

struct BreakCase {
    const char* text;
    const char* normalised;
};

class WordBreaks : public ::testing::TestWithParam<BreakCase> {};

TEST_P(WordBreaks, BecomeSingleBlanks)
{
    EXPECT_EQ(PostInterviewProcessingTasks::NormaliseWordBreaks(QString::fromUtf8(GetParam().text)),
              QString::fromUtf8(GetParam().normalised));
}

// A run of break characters gives one blank, and the ends are not trimmed: in "{a}!<b>:c" the
// opening brace, then "}!<", then ">:" each become a single blank, giving " a b c". The degree
// sign is a break too, while a closing square bracket, a full stop and an apostrophe stay as they
// are.
INSTANTIATE_TEST_SUITE_P(Texts, WordBreaks,
                         ::testing::Values(BreakCase{"(fried) beef-steak", " fried beef steak"},
                                           BreakCase{"50°C", "50 C"}, BreakCase{"a/b//c", "a b c"},
                                           BreakCase{"x]. y's", "x]. y's"}, BreakCase{"{a}!<b>:c", " a b c"}));

}  // namespace
