// The food list's fills: the ranked tiers, the page of the value-column
// layout and its "More..." row, the interview fill's rows and notices, the
// probing question and the category matching.

#include "foodlists/FoodList2.h"

#include "core/Switches.h"
#include "core/Win32API.h"
#include "platform/GridView.h"
#include "support/TestEnvironment.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// These tests feed the list from memory and read the result back from its grid. In the first
// fixture, parallel arrays stand in for the food database: Add fills them, Search sets a filter
// and runs SearchList at once, and Rows reads the names from grid row 1 down. Tests of the keyword
// rows and the next terms skip the search and pass their own match indexes, which point into
// foods.names. The second fixture, near the end, drives a list held by pointer, for smart searches
// and a whole interview search.
constexpr int32_t kDocument = 1 + 128 + 1024 + 2048;

// The list is a member, so it is built before SetUp resets the runtime and is still alive when
// TearDown resets it again. The arrays in foods belong together by index: an entry added to one
// must be added to all six.
class FoodList2FillTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        Add(QString(), QString());  // entry 0 is always empty
    }
    void TearDown() override { TestSupport::ResetRuntime(); }

    void Add(const QString& name, const QString& id = QString())
    {
        foods.names.append(name);
        // The name is already appended, so size minus 1 is the index of the new entry. With the
        // empty entry 0 in place, the first food gets id "1", the second "2", and a default id
        // equals its index. Moving this line above the names line would shift all ids by one.
        foods.ids.append(id.isEmpty() ? QString::number(foods.names.size() - 1) : id);
        foods.FolderNames.append(QString());
        foods.DSNames.append(QString());
        foods.DocStatus.append(kDocument);
        foods.IconIds.append(1);
    }
    void AddMany(const QString& pattern, int count)
    {
        for (int i = 1; i <= count; ++i)
            Add(pattern.arg(i));
    }
    // SearchList is called directly, so the rows are ready on return and no timer has to run out.
    // Changes to foods made before the call take part in it.
    void Search(const QString& filter)
    {
        list.SetFilter(filter);
        list.SearchList(foods);
    }
    GridModel& Grid() { return list.Foods()->Grid(); }
    // Row 0 holds the captions and is left out. The other rows come back whatever their kind, so
    // "More...", typed-text and category rows appear here beside foods.
    QStringList Rows()
    {
        QStringList rows;
        for (int32_t r = 1; r < Grid().Rows(); ++r)
            rows.append(Grid().TextMatrix(r, FoodList2::kColName));
        return rows;
    }
    // Returns indexes into foods.names in the order CategoryMatch found them. The return value of
    // CategoryMatch is dropped, so a stopped pass would look like a short result.
    std::vector<int32_t> Hits(const QString& text, int32_t mode)
    {
        std::vector<int32_t> hits;
        list.CategoryMatch(text, mode, foods.names, hits);
        return hits;
    }
    QStringList Named(const std::vector<int32_t>& hits)
    {
        QStringList names;
        for (int32_t i : hits)
            names.append(foods.names[i]);
        return names;
    }

    Publics::FoodNameArrays foods;
    FoodList2 list;
};

// The rank comes first and the list order second. "Apple, raw" (entry 2) and "Apple" (entry 5)
// share rank 1 and keep that order; "Applesauce", although entry 1, follows as rank 2; the three
// names with apple further in close the list. "Pineapple" is missing because its apple does not
// begin a word, while "Pineapple (apple)" gets in through the bracket.
TEST_F(FoodList2FillTest, ListsTiersInListOrderWithinEachRank)
{
    for (const char* name : {"Applesauce", "Apple, raw", "Crab apple", "Pineapple", "Apple", "Juice, apple",
                             "Pineapple (apple)"})
        Add(QString::fromUtf8(name));
    Search(QStringLiteral("apple"));
    EXPECT_EQ(Rows(), (QStringList{"Apple, raw", "Apple", "Applesauce", "Crab apple", "Juice, apple",
                                   "Pineapple (apple)"}));
    EXPECT_EQ(Grid().RowData(1).toInt(), FoodList2::kRowFood);
    // The key is the food's id, here "2" because "Apple, raw" was the second food added; it is not
    // the grid row.
    EXPECT_EQ(Grid().TextMatrix(1, FoodList2::kColKey), QStringLiteral("2"));

    // The part after the slash is split off as a source and is no search word, so the same six
    // names remain although no entry carries a source name.
    Search(QStringLiteral("apple /usda"));
    EXPECT_EQ(Rows().size(), 6);
    // Text up to the semicolon is dropped. Nothing is left to search for, and all seven foods are
    // listed, "Pineapple" included.
    Search(QStringLiteral("2;"));
    EXPECT_EQ(Rows().size(), 7);
    // The leading minus ties the first word to the start of the name, and the comma is part of
    // that word. "Apple" lacks the comma and "Juice, apple" starts with another word, so one name
    // is left.
    Search(QStringLiteral("-apple,"));
    EXPECT_EQ(Rows(), (QStringList{"Apple, raw"}));
}

// An icon id of 0 must cost the entry its picture and not its row. The second food keeps icon 1
// and shows that the picture is set row by row.
TEST_F(FoodList2FillTest, AnEntryWithoutIconIsListedWithoutPicture)
{
    Add(QStringLiteral("Apple, raw"));
    foods.IconIds.last() = 0;
    Add(QStringLiteral("Apple pie"));
    Search(QStringLiteral("apple"));
    EXPECT_EQ(Rows(), (QStringList{"Apple, raw", "Apple pie"}));
    EXPECT_FALSE(Grid().Cell(GridModel::CellProperty::Picture, 1, FoodList2::kColName).isValid());
    EXPECT_TRUE(Grid().Cell(GridModel::CellProperty::Picture, 2, FoodList2::kColName).isValid());
}

// Each search has a decoy that a pattern reading would let in or mix up: "A51 sauce" would fit "#"
// as any digit, and "Tea x blend" would fit a bracket read as a set of characters. An unclosed "["
// must also be harmless as a search text.
TEST_F(FoodList2FillTest, TypedWildcardsOfOtherKindsStandForThemselves)
{
    Add(QStringLiteral("A51 sauce"));
    Add(QStringLiteral("A#1 sauce"));
    Add(QStringLiteral("Tea [x] blend"));
    Add(QStringLiteral("Tea x blend"));
    Search(QStringLiteral("a#1"));
    EXPECT_EQ(Rows(), (QStringList{"A#1 sauce"}));
    Search(QStringLiteral("[x"));
    EXPECT_EQ(Rows(), (QStringList{"Tea [x] blend"}));
}

TEST_F(FoodList2FillTest, ValueLayoutShowsAPageOf500AndAMoreRow)
{
    AddMany(QStringLiteral("Apple, %1"), 800);
    list.SetMode(1);
    Search(QStringLiteral("apple"));
    // The count is 1 caption row, 500 foods and the "More..." row, which makes row 501 the last
    // one.
    ASSERT_EQ(Grid().Rows(), 502);
    EXPECT_EQ(Grid().TextMatrix(500, FoodList2::kColName), QStringLiteral("Apple, 500"));
    EXPECT_EQ(Grid().TextMatrix(501, FoodList2::kColName), QStringLiteral("More... (click to retrieve all items)"));
    // The "More..." row has no row data, unlike the food, typed and keyword rows, so code that
    // reads a row's kind must allow for an invalid value.
    EXPECT_FALSE(Grid().RowData(501).isValid());

    // A click on the "More..." row asks for every match at the next search.
    list.resize(400, 300);
    list.show();
    // The row has to be scrolled into view and the events handled before its rectangle is taken;
    // otherwise the centre could lie outside the viewport and the click would miss.
    Grid().ShowCell(501, FoodList2::kColName);
    QApplication::processEvents();
    TestSupport::SaveScreenshot(&list, QStringLiteral("foodlist-more-row"));
    // The model does not count the caption row or the first grid column, so grid row 501 is model
    // row 500 and the column is also one lower.
    const QRect more = list.Foods()->visualRect(list.Foods()->model()->index(500, FoodList2::kColName - 1));
    QTest::mouseClick(list.Foods()->viewport(), Qt::LeftButton, {}, more.center());
    // SearchList runs again without a new SetFilter on purpose. The click's request for all
    // matches holds for the current filter, and setting a filter, even the same text, brings back
    // the page of 500, as the next search shows.
    list.SearchList(foods);
    EXPECT_EQ(Grid().Rows(), 801);
    EXPECT_EQ(Grid().TextMatrix(800, FoodList2::kColName), QStringLiteral("Apple, 800"));

    Search(QStringLiteral("apple"));
    EXPECT_EQ(Grid().Rows(), 502);

    // Mode 0 has no page limit: the same 800 matches give 801 grid rows without a click.
    list.SetMode(0);
    Search(QStringLiteral("apple"));
    EXPECT_EQ(Grid().Rows(), 801);
}

// How many foods of each rank are added, and how many rows the fill should then list.
struct TierCase {
    int rank1;
    int rank2;
    int rank3;
    int rows;
};

// The limit is looked at between tiers and does not cut one short. With 60 foods of rank 1, rank 2
// is skipped. With 45, 10 and 10, rank 2 still starts below 50 and brings the list to 55, so rank
// 3 is skipped. With 45, 0 and 10, the empty rank 2 leaves 45, so rank 3 follows. With 10 of each,
// all 30 are listed.
TEST_F(FoodList2FillTest, WeakerTiersFollowOnlyBelowRow50)
{
    const TierCase cases[] = {{60, 30, 0, 60}, {45, 0, 10, 55}, {45, 10, 10, 55}, {10, 10, 10, 30}};
    for (const TierCase& c : cases) {
        // Each case starts from new arrays, and the empty entry 0 has to be added again, since
        // SetUp runs once per test and not once per case.
        foods = Publics::FoodNameArrays();
        Add(QString(), QString());
        AddMany(QStringLiteral("Apple, %1"), c.rank1);
        AddMany(QStringLiteral("Applesauce %1"), c.rank2);
        AddMany(QStringLiteral("Juice, apple %1"), c.rank3);
        Search(QStringLiteral("apple"));
        EXPECT_EQ(Grid().Rows() - 1, c.rows) << c.rank1 << " " << c.rank2 << " " << c.rank3;
    }
}

// ".Hidden" is added first but comes last, in row 11, after the ten plain names. With 50 more
// foods the plain names alone fill 60 rows, so the dotted name is dropped and the grid has 61
// rows.
TEST_F(FoodList2FillTest, WithoutWordsDottedNamesFollowOnlyBelowRow50)
{
    Add(QStringLiteral(".Hidden"));
    AddMany(QStringLiteral("Food %1"), 10);
    Search(QString());
    ASSERT_EQ(Grid().Rows(), 12);
    EXPECT_EQ(Grid().TextMatrix(11, FoodList2::kColName), QStringLiteral(".Hidden"));
    AddMany(QStringLiteral("More food %1"), 50);
    // A filter of blanks holds no words and behaves like an empty one.
    Search(QStringLiteral("  "));
    EXPECT_EQ(Grid().Rows(), 61);
    EXPECT_FALSE(Rows().contains(QStringLiteral(".Hidden")));
}

// Two outcomes of an interview search that finds nothing. "soup, homemade" becomes a row of its
// own that can be chosen, with the blank after the comma removed. "bread" gives the fixed category
// rows and a prompt that asks for more questions.
TEST_F(FoodList2FillTest, InterviewFillWithoutMatchAddsTheTypedTextOrTheCategories)
{
    Add(QStringLiteral("Apple, raw"));
    list.SetIsInterviewMode(true);
    Search(QStringLiteral("soup, homemade"));
    ASSERT_EQ(Grid().Rows(), 2);
    EXPECT_EQ(Grid().TextMatrix(1, FoodList2::kColName), QStringLiteral("soup,homemade"));
    EXPECT_EQ(Grid().RowData(1).toInt(), FoodList2::kRowTyped);
    EXPECT_EQ(Grid().Cell(GridModel::CellProperty::ForeColor, 1, FoodList2::kColName).toInt(), 255 << 16);
    EXPECT_EQ(list.Prompt()->text(), QStringLiteral("Was that..."));

    list.SetIsSetAsAbove(true);
    Search(QStringLiteral("bread"));
    // "Same As Above" goes in front of the categories, which moves the first category to row 2;
    // the row data check below counts on that.
    QStringList expected{QStringLiteral("Same As Above")};
    expected += FoodList2::CategoryRowTexts();
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(FoodList2::CategoryRowTexts().size(), 17);
    EXPECT_EQ(Grid().RowData(2).toInt(), FoodList2::kRowKeyword);
    EXPECT_EQ(list.Prompt()->text(),
              QStringLiteral("Not found. Check spelling, or ask questions to determine the category below, or type "
                             "name of food category:"));
}

// Both parts of "bread, white" must be found, so "Bread,rye" stays out. The typed blank after the
// comma does not matter, although the stored names have none.
TEST_F(FoodList2FillTest, InterviewFillListsMatchedFoods)
{
    Add(QStringLiteral("Bread,white,toasted"));
    Add(QStringLiteral("Bread,white,plain"));
    Add(QStringLiteral("Bread,rye"));
    list.SetIsInterviewMode(true);
    Search(QStringLiteral("bread, white"));
    EXPECT_EQ(Rows(), (QStringList{"Bread,white,toasted", "Bread,white,plain"}));
    // The plural is read as its singular; a food that several tests find is listed once.
    Search(QStringLiteral("breads"));
    EXPECT_EQ(Rows(), (QStringList{"Bread,white,toasted", "Bread,white,plain", "Bread,rye"}));
}

// The names all count as matches of the typed text; the question is the prompt expected for them.
struct QuestionCase {
    const char* typed;
    QStringList names;
    const char* question;
};

// The typed path is turned round for speech: "bread,white," becomes "white bread". With five next
// terms the question names four and leaves "soy" to "something else". Without a closing comma no
// term is asked for: two matches give the invitation to start probing, and a single match gives
// "Was that...".
TEST_F(FoodList2FillTest, ProbingQuestionOffersTheNextTerms)
{
    const QuestionCase cases[] = {
        {"bread,",
         {"Bread,white", "Bread,wholemeal", "Bread,rye", "Bread,multigrain", "Bread,soy"},
         "For the bread what kind was it? (Was it white, wholemeal, rye, multigrain or something else?)"},
        {"bread,white,",
         {"Bread,white,toasted", "Bread,white,plain"},
         "For the white bread was it toasted, plain or something else?"},
        // The answer taken from the list goes into the cell as its key: it is read as words.
        {"milk,reduced_fat,",
         {"Milk,reduced fat,fluid", "Milk,reduced fat,dry"},
         "For the reduced fat milk was it fluid, dry or something else?"},
        {"bread", {"Bread,white", "Bread,rye"}, "Select to begin probing questions..."},
        {"bread,white", {"Bread,white"}, "Was that..."},
    };
    for (const QuestionCase& c : cases) {
        foods = Publics::FoodNameArrays();
        Add(QString(), QString());
        std::vector<int32_t> matches;
        for (const QString& name : c.names) {
            Add(name);
            matches.push_back(static_cast<int32_t>(foods.names.size() - 1));
        }
        list.SetFilter(QString::fromUtf8(c.typed));
        // It starts as true so that the check below proves the call itself clears it; a call that
        // left the flag alone would fail.
        bool cancelled = true;
        list.BuildKeywordRows(foods.names, matches, cancelled);
        EXPECT_FALSE(cancelled);
        // The prompt takes no arguments and works from what the list holds, so the filter must be
        // set and the keyword rows built first.
        list.UpdateProbePrompt();
        EXPECT_EQ(list.Prompt()->text(), QString::fromUtf8(c.question)) << c.typed;
    }
}

// The terms start after the part that the matches share, here "Bread,white,". The term "ns whole"
// and the name with a leading dot are not offered, and the dotted name does not shorten the shared
// part either.
TEST_F(FoodList2FillTest, NextTermsFollowWhatEveryMatchShares)
{
    std::vector<int32_t> matches;
    for (const char* name : {"Bread,white,toasted", "Bread,white,plain", "Bread,white,ns whole", ".Bread,white,x"}) {
        Add(QString::fromUtf8(name));
        matches.push_back(static_cast<int32_t>(foods.names.size() - 1));
    }
    list.SetFilter(QStringLiteral("bread,white,"));
    bool cancelled = true;
    const TextDictionary rows = list.BuildNextTermRows(foods.names, matches, cancelled);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(list.BaseQName(), QStringLiteral("Bread,white,"));
    // The rows are keyed by the full name and show the term, while xxKeyWords is keyed by the term
    // alone. Code that looks up one with a key of the other finds nothing.
    EXPECT_EQ(rows.Keys(), (QStringList{"Bread,white,toasted", "Bread,white,plain"}));
    EXPECT_EQ(rows.Items(), (QVariantList{"toasted", "plain"}));
    EXPECT_EQ(list.xxKeyWords().Keys(), (QStringList{"toasted", "plain"}));
}

// With 1001 matches the rows are first name parts in order of first appearance. Entry 0 is "Roll
// ,0", so "Roll," comes first, with the blank before its comma removed; entry 1 gives "Bread,".
// The "Bun" names have no comma and give no row.
TEST_F(FoodList2FillTest, OverAThousandMatchesOfferTheirKeywords)
{
    std::vector<int32_t> matches;
    for (int i = 0; i < 1001; ++i) {
        Add(i % 2 ? QStringLiteral("Bread,%1").arg(i) : i % 3 ? QStringLiteral("Bun %1").arg(i)
                                                              : QStringLiteral("Roll ,%1").arg(i));
        matches.push_back(static_cast<int32_t>(foods.names.size() - 1));
    }
    // "b" does not fit the rolls, but the matches are handed in ready-made, so the filter does not
    // thin them out here.
    list.SetFilter(QStringLiteral("b"));
    bool cancelled = true;
    EXPECT_EQ(list.BuildKeywordRows(foods.names, matches, cancelled).Keys(), (QStringList{"Roll,", "Bread,"}));
}

// In a developer run the vague terms move behind the real ones: "tomato" and "pea" come first,
// then "Other", "ns other" and "NFS" in their old order. Only the shown text is reworded ("NFS"
// reads "Don't Know"); the keys keep the stored term, so a choice can still be matched to the
// names.
TEST_F(FoodList2FillTest, DeveloperRunTidiesTheKeywordRows)
{
    SwitchSet switches;
    switches.devEnv = true;
    SwitchFlags::Set(switches);
    std::vector<int32_t> matches;
    for (const char* name : {"Soup,Other", "Soup,tomato", "Soup,ns other", "Soup,NFS", "Soup,pea"}) {
        Add(QString::fromUtf8(name));
        matches.push_back(static_cast<int32_t>(foods.names.size() - 1));
    }
    list.SetFilter(QStringLiteral("soup,"));
    bool cancelled = true;
    const TextDictionary rows = list.BuildKeywordRows(foods.names, matches, cancelled);
    EXPECT_EQ(rows.Keys(), (QStringList{"tomato", "pea", "Other", "ns other", "NFS"}));
    EXPECT_EQ(rows.Items(), (QVariantList{"tomato", "pea", "Other", "Other,", "Don't Know"}));
}

// One key press stops one fill. The first search returns false and leaves just the caption row;
// the same search repeated runs through to all 450 foods.
TEST_F(FoodList2FillTest, WaitingInputStopsAFillAtItsChecks)
{
    AddMany(QStringLiteral("Apple, %1"), 450);
    // A smart search leaves the list giving way to input, as a search tick does.
    list.xFindFilter(QString());
    const auto pressKey = [this] {
        Win32API::IsUserInputPending();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        // sendEvent delivers the key to the list before it returns, so the input is already known
        // when the next fill makes its check.
        QCoreApplication::sendEvent(&list, &press);
    };
    pressKey();
    list.SetFilter(QStringLiteral("apple"));
    EXPECT_FALSE(list.SearchList(foods));
    EXPECT_EQ(Grid().Rows(), 1);
    EXPECT_TRUE(list.SearchList(foods));
    EXPECT_EQ(Grid().Rows(), 451);

    pressKey();
    std::vector<int32_t> hits;
    // The result must not be read like that of SearchList. CategoryMatch returns true here
    // although it stopped early, and it keeps what it had found: 400 of the 450 names.
    EXPECT_TRUE(list.CategoryMatch(QStringLiteral("apple"), 1, foods.names, hits));
    EXPECT_EQ(hits.size(), 400u);
}

TEST_F(FoodList2FillTest, TextHelpersOfTheFills)
{
    struct SplitCase {
        const char* text;
        const char* path;
        const char* words;
    };
    // The comma stays with the path when words are split off behind it. A tail without a blank, as
    // in "bread,white", remains part of the path and leaves no words; a text without a comma is
    // all words, trimmed.
    const SplitCase splits[] = {{"bread, white toast", "bread,", "white toast"},
                                {"bread,white", "bread,white", ""},
                                {" toast ", "", "toast"}};
    for (const SplitCase& c : splits) {
        QString path;
        QString words;
        FoodList2::SplitAtLastComma(QString::fromUtf8(c.text), path, words);
        EXPECT_EQ(path, QString::fromUtf8(c.path)) << c.text;
        EXPECT_EQ(words, QString::fromUtf8(c.words)) << c.text;
    }
    // A run of commas becomes one, square brackets become braces, the star goes and the ends are
    // trimmed. Blanks are thinned, not fully collapsed: two become one, but the three before "x"
    // become two.
    EXPECT_EQ(FoodList2::CleanSearchText(QStringLiteral(" soup,,,  [tomato]*   x ")), QStringLiteral("soup, {tomato}  x"));
    // Commas are counted, not parts, so the empty part between two commas adds one as well.
    EXPECT_EQ(FoodList2::CountCommas(QStringLiteral("a,b,,c")), 3);
    // The dot appears only when both names are present, so neither label starts or ends with one.
    EXPECT_EQ(FoodList2::SourceLabel(QStringLiteral("Foods"), QStringLiteral("USDA")), QStringLiteral("Foods.USDA"));
    EXPECT_EQ(FoodList2::SourceLabel(QString(), QStringLiteral("USDA")), QStringLiteral("USDA"));
    EXPECT_EQ(FoodList2::SourceLabel(QStringLiteral("Foods"), QString()), QStringLiteral("Foods"));
    QStringList spinner;
    for (int i = 0; i < 5; ++i)
        spinner.append(list.NextSpinnerText());
    // The position is kept between calls: four texts take turns and the fifth call is back at the
    // first.
    EXPECT_EQ(spinner, (QStringList{"/", "--", "\\", " |", "/"}));
    list.SetFilter(QStringLiteral("bread,white"));
    EXPECT_TRUE(list.FilterHasComma());
}

// One name set separates the modes. For "bread", mode 0 wants the whole name, mode 1 wants further
// parts after a comma, and mode 2 takes any name that starts with it, "Breadtoast" included. Mode
// 4 finds "white" as a later part, not at the start of "White sauce". Mode 6 finds the spelling
// "Broccoli" for "brocoli".
TEST_F(FoodList2FillTest, CategoryMatchingModes)
{
    for (const char* name : {"Broccoli,raw", "Brocoli,raw", "Bread,white,toasted", "White sauce", "Breadtoast",
                             "Bread", "Bread,rye"})
        Add(QString::fromUtf8(name));
    EXPECT_EQ(Named(Hits(QStringLiteral("brocoli"), 6)), (QStringList{"Broccoli,raw"}));
    EXPECT_EQ(Named(Hits(QStringLiteral("white"), 4)), (QStringList{"Bread,white,toasted"}));
    EXPECT_EQ(Named(Hits(QStringLiteral("bread"), 0)), (QStringList{"Bread"}));
    EXPECT_EQ(Named(Hits(QStringLiteral("bread"), 1)), (QStringList{"Bread,white,toasted", "Bread,rye"}));
    // Mode 1 gives the same names whether or not the typed text ends in a comma.
    EXPECT_EQ(Named(Hits(QStringLiteral("bread,"), 1)), (QStringList{"Bread,white,toasted", "Bread,rye"}));
    EXPECT_EQ(Named(Hits(QStringLiteral("bread"), 2)),
              (QStringList{"Bread,white,toasted", "Breadtoast", "Bread", "Bread,rye"}));
    // Two letters are too little for mode 6: nothing is found, although six of the names start
    // with "Br".
    EXPECT_TRUE(Hits(QStringLiteral("br"), 6).empty());
    std::vector<int32_t> hits;
    // "Breadtoast" contains both texts and still stays out, while "toast" may match the start of
    // the longer word "toasted".
    list.PathAndWordsMatch(QStringLiteral("bread"), QStringLiteral("toast"), foods.names, hits);
    EXPECT_EQ(Named(hits), (QStringList{"Bread,white,toasted"}));
    // The text after the last separator comes back without its leading blank; without a separator
    // the whole text comes back.
    EXPECT_EQ(FoodList2::TextAfterLast(QStringLiteral("milk; tea with milk"), QStringLiteral(";")),
              QStringLiteral("tea with milk"));
    EXPECT_EQ(FoodList2::TextAfterLast(QStringLiteral("milk"), QStringLiteral(";")), QStringLiteral("milk"));
}

}  // namespace

#include "FoodListFixture.h"

namespace {

// Here list is a pointer supplied by the shared fixture, and Add takes a food's id and status, so
// the helpers of the fixture above do not apply.
class FoodList2SmartTest : public TestSupport::FoodListFixture
{
};

// xFindFilter tries shorter texts in turn and returns the one that found something. For
// "apples,figs" the first try, "apple figs", fits no food, and the next, "apple", lists one. An
// empty text returns an empty text and clears the rows.
TEST_F(FoodList2SmartTest, SmartSearchesSettleOnTheFirstTextThatFindsFoods)
{
    Add(QStringLiteral("Apple, raw"), QStringLiteral("20"), kDocument);
    Add(QStringLiteral("Fig, dried"), QStringLiteral("21"), kDocument);
    EXPECT_EQ(list->xFindFilter(QStringLiteral("apples,figs")), QStringLiteral("apple"));
    EXPECT_TRUE(list->IsFilterComplete());
    EXPECT_EQ(Names(), (QStringList{"Apple, raw"}));
    EXPECT_EQ(list->xFindFilter(QString()), QString());
    EXPECT_EQ(Grid().Rows(), 1);

    QSignalSpy found(list, &FoodSelectionList::SmartFilterComplete);
    list->SetSmartFilter(QStringLiteral("apple raw"));
    ASSERT_EQ(found.count(), 1);
    EXPECT_EQ(found[0][0].toString(), QStringLiteral("apple raw"));
    // The tries with "2" and "slice" find nothing. The last try empties both words and leaves "-
    // fig  ", blanks included, and the signal carries that text instead of the typed one.
    list->SetSmartFilter(QStringLiteral("fig 2 slice"));
    ASSERT_EQ(found.count(), 2);
    EXPECT_EQ(found[1][0].toString(), QStringLiteral("- fig  "));
    // No food has both words, so all tries fail: no signal is raised, and the filter is the typed
    // text again, not the last try.
    list->SetSmartFilter(QStringLiteral("raw fig"));
    EXPECT_EQ(found.count(), 2);
    EXPECT_EQ(list->Filter(), QStringLiteral("raw fig"));
}

// Through the whole search path the rows show next terms, not food names, and "Other" and "DK" are
// added at the end. "soy" has its own row although the question folds it into "something else".
TEST_F(FoodList2SmartTest, AnInterviewSearchAsksForTheNextTerm)
{
    int32_t id = 30;
    for (const char* kind : {"white", "wholemeal", "rye", "multigrain", "soy"})
        Add(QStringLiteral("Bread,") + QString::fromUtf8(kind), QString::number(id++), kDocument);
    list->SetIsInterviewMode(true);
    Search(QStringLiteral("bread,"));
    EXPECT_EQ(Names(), (QStringList{"white", "wholemeal", "rye", "multigrain", "soy", "Other", "DK"}));
    EXPECT_EQ(Grid().RowData(1).toInt(), FoodList2::kRowKeyword);
    EXPECT_EQ(list->BaseQName(), QStringLiteral("Bread,"));
    EXPECT_EQ(list->Prompt()->text(),
              QStringLiteral("For the bread what kind was it? (Was it white, wholemeal, rye, multigrain or something "
                             "else?)"));
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("foodlist-interview-probe"));
}

}  // namespace
