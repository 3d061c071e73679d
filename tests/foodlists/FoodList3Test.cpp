// The third food selection list: its search words, the term search (suggested
// terms and term-by-term matching), the probing step of an interview, the
// matching modes and its layout.

#include "foodlists/FoodList3.h"

#include "core/GlobalX.h"
#include "platform/GridView.h"
#include "platform/Twips.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The sum is 3201. Add gives it to every entry, so no test in this file can tell two foods apart
// by status.
constexpr int32_t kFoodStatus = 1 + 128 + 1024 + 2048;

// Drives the list without its timer. A test fills foods with Add or AddAll, calls Search, which
// runs the whole search before it returns, and then reads names, row data and colours back from
// the grid. GoogleTest builds a new object for each test, so foods and list start fresh.
class FoodList3Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        // This entry moves the first real food to position 1, so the position lists and ids in the
        // tests count from 1.
        Add(QString());  // entry 0 is always empty
    }
    void TearDown() override { TestSupport::ResetRuntime(); }

    void Add(const QString& name)
    {
        // The name goes in first because the id is taken from the new size: with entry 0 present,
        // the first food makes the size 2 and gets id "1", its own position. The six arrays run in
        // parallel, so each call has to append to all of them.
        foods.names.append(name);
        foods.ids.append(QString::number(foods.names.size() - 1));
        foods.FolderNames.append(QString());
        foods.DSNames.append(QString());
        foods.DocStatus.append(kFoodStatus);
        foods.IconIds.append(1);
    }
    void AddAll(const QStringList& names)
    {
        for (const QString& name : names)
            Add(name);
    }
    // One search run over the names, as the filter timer makes it.
    void Search(const QString& filter)
    {
        list.SetFilter(filter);
        bool interrupted = false;
        list.SearchByTerms(foods, filter, interrupted);
        // A failed ASSERT returns from this helper only. The calling test runs on, but with the
        // prompt not brought up to date.
        ASSERT_FALSE(interrupted);
        list.UpdateProbePrompt();
    }
    GridModel& Grid() { return list.Foods()->Grid(); }
    QStringList Rows()
    {
        QStringList rows;
        // Row 0 is the header, so reading starts at row 1 and a list without results gives an
        // empty QStringList.
        for (int32_t r = 1; r < Grid().Rows(); ++r)
            rows.append(Grid().TextMatrix(r, FoodList3::kColName));
        return rows;
    }
    QList<int32_t> RowData()
    {
        QList<int32_t> data;
        for (int32_t r = 1; r < Grid().Rows(); ++r)
            data.append(Grid().RowData(r).toInt());
        return data;
    }
    int32_t Colour(int32_t row)
    {
        return Grid().Cell(GridModel::CellProperty::ForeColor, row, FoodList3::kColName).toInt();
    }
    QStringList Hits(const QString& text, int32_t mode)
    {
        std::vector<int32_t> hits;
        // MatchNames reports positions in foods.names, not texts, and returns false when it has
        // run normally. The loop below turns the positions back into names in the order they were
        // reported.
        EXPECT_FALSE(list.MatchNames(text, mode, foods.names, hits));
        QStringList names;
        for (int32_t i : hits)
            names.append(foods.names[i]);
        return names;
    }

    // Members are destroyed in reverse order, so the list goes first, while the arrays and the
    // temporary settings still exist.
    TestSupport::TempSettings settings;
    Publics::FoodNameArrays foods;
    FoodList3 list;
};

// ---- search words ----

struct Fl3WordsCase {
    const char* name;
    const char* filter;
    QStringList words;  // without the trailing empty element
    const char* prefix;
};

class FoodList3WordsTest : public ::testing::TestWithParam<Fl3WordsCase>
{
};

TEST_P(FoodList3WordsTest, ParsesTheFilter)
{
    const Fl3WordsCase& c = GetParam();
    QStringList words;
    QString prefix;
    FoodList3::ParseSearchWords(QString::fromUtf8(c.filter), words, prefix);
    // This must be an ASSERT: last() and removeLast() below are not allowed on an empty list.
    ASSERT_FALSE(words.isEmpty());
    EXPECT_TRUE(words.last().isEmpty()) << "one empty element follows the words";
    words.removeLast();
    EXPECT_EQ(words, c.words);
    EXPECT_EQ(prefix, QString::fromUtf8(c.prefix));
}

// In "apple;red /brand" everything up to the semicolon goes, the final "/brand" becomes the source
// "brand", and "red" is left. In "red /brand apple" the slash word is not the last one, so it
// stays a word and the source is empty. In "apple; red" the blank right after the semicolon splits
// off an empty first word. The lambda turns each name into a test name, so names must be unique
// and hold no blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, FoodList3WordsTest,
    ::testing::Values(Fl3WordsCase{"SemicolonDropsTheHeadAndSlashNamesTheSource", "apple;red /brand", {"red"}, "brand"},
                      Fl3WordsCase{"SlashInsideIsAWord", "red /brand apple", {"red", "/brand", "apple"}, ""},
                      Fl3WordsCase{"SlashAloneIsOnlyTheSource", "/brand", {}, "brand"},
                      Fl3WordsCase{"TildeIsNoBlank", "a~b", {"a~b"}, ""},
                      Fl3WordsCase{"BlankAfterSemicolonGivesAnEmptyWord", "apple; red", {"", "red"}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct Fl3MatchCase {
    const char* name;
    const char* word;
    const char* food;
    bool matches;
};

class FoodList3MatchTest : public ::testing::TestWithParam<Fl3MatchCase>
{
};

TEST_P(FoodList3MatchTest, MatchesAllWords)
{
    const Fl3MatchCase& c = GetParam();
    // The word is passed with an empty element after it, the same shape ParseSearchWords produces.
    // The cases that expect false show that this empty element does not count as a match by
    // itself.
    EXPECT_EQ(FoodList3::MatchesAllWords(QString::fromUtf8(c.food), {QString::fromUtf8(c.word), QString()}), c.matches);
}

// A word has to start at the beginning of a word in the food name: "pie" finds "Rhubarb piece",
// but "ie" finds none of the three pie names. The last two cases show that the synonym works in
// one direction only.
INSTANTIATE_TEST_SUITE_P(
    Cases, FoodList3MatchTest,
    ::testing::Values(Fl3MatchCase{"StarIsLiteralAtAWordStart", "*milk", "Cream, *milk added", true},
                      Fl3MatchCase{"StarIsNoWildcard", "*milk", "Buttermilk", false},
                      Fl3MatchCase{"PieEndsAName", "pie", "Apple pie", true},
                      Fl3MatchCase{"PieBeginsAName", "pie", "Pie, apple", true},
                      Fl3MatchCase{"PieBeginsAWord", "pie", "Rhubarb piece", true},
                      Fl3MatchCase{"IeInsideApplePie", "ie", "Apple pie", false},
                      Fl3MatchCase{"IeInsidePieApple", "ie", "Pie, apple", false},
                      Fl3MatchCase{"IeInsidePiece", "ie", "Rhubarb piece", false},
                      Fl3MatchCase{"AubergineFindsEggplant", "aubergine", "Eggplant, raw", true},
                      Fl3MatchCase{"EggplantDoesNotFindAubergine", "eggplant", "Aubergine, raw", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FoodList3Test, TheFilterKeepsItsTextAsWritten)
{
    list.SetFilter(QStringLiteral("  milk "));
    EXPECT_EQ(list.Filter(), QStringLiteral("  milk "));
    list.SetSmartFilter(QStringLiteral("cheese"));
    EXPECT_EQ(list.Filter(), QStringLiteral("cheese"));
}

// ---- the term search ----

TEST_F(FoodList3Test, ATermListsItsCompletionsOnceInNameOrder)
{
    // Four foods give three rows. "Apple,raw" and "Apple,red" share the completion "apple,",
    // "Apple" gives "apple" without a comma, and "Pie,apple" is read with its second term first,
    // as "apple pie".
    AddAll({"Apple,raw", "Apple", "Pie,apple", "Apple,red"});
    Search(QStringLiteral("apple"));
    EXPECT_EQ(Rows(), (QStringList{"apple,", "apple", "apple pie"}));
    EXPECT_EQ(RowData(), (QList<int32_t>{-1, -1, -1})) << "every completion can be chosen";
    EXPECT_EQ(Colour(1), GlobalX::RGB(50, 50, 255));
}

TEST_F(FoodList3Test, APrefixListsTermsThatBeginWithItThenThoseWithABlankBeforeIt)
{
    AddAll({"Apple,raw", "Crab apple,raw", "Applesauce", "Pie,apple"});
    Search(QStringLiteral("appl"));
    EXPECT_EQ(Rows(), (QStringList{"apple", "applesauce", "crab apple"})) << "no near spellings follow";
    // The first two terms begin with "appl" and can be chosen (-1). In "crab apple" the text
    // follows a blank, which gives -2. Both kinds have the same colour, so only the row data
    // separates them.
    EXPECT_EQ(RowData(), (QList<int32_t>{-1, -1, -2}));
    EXPECT_EQ(Colour(1), GlobalX::RGB(50, 155, 155));
    EXPECT_EQ(Colour(3), GlobalX::RGB(50, 155, 155));
}

TEST_F(FoodList3Test, ANearSpellingListsTermsThatCannotBeChosen)
{
    // No term contains "aple", so the list falls back on similar spellings. "Apricot" shares the
    // first two letters but is not close enough to be listed.
    AddAll({"Apple,raw", "Apricot,dried", "Banana"});
    Search(QStringLiteral("aple"));
    EXPECT_EQ(Rows(), (QStringList{"apple"}));
    EXPECT_EQ(RowData(), (QList<int32_t>{-2}));
}

TEST_F(FoodList3Test, APluralWordIsMatchedAsItsTerm)
{
    AddAll({"Apple,raw", "Fruit,apple", "Fruit,pear"});
    list.SetIsInterviewMode(true);
    Search(QStringLiteral("fruit, apples"));
    EXPECT_EQ(Rows(), (QStringList{"Fruit,apple"}));
    // The 1 marks a food row and is not a position: "Fruit,apple" is entry 2 of the arrays.
    EXPECT_EQ(RowData(), (QList<int32_t>{1}));
}

TEST_F(FoodList3Test, TextBeforeASemicolonIsNotMatched)
{
    // The first two names differ only in the blank after the comma, so the single row expected
    // below shows that the comparison with the whole name takes that blank into account.
    AddAll({"Apple,raw", "Apple, raw", "Apple,red"});
    Search(QStringLiteral("a;apple, raw"));
    EXPECT_EQ(Rows(), (QStringList{"Apple, raw"})) << "the whole name equals the text after the semicolon";
}

TEST_F(FoodList3Test, TheDataSourceFillPutsKeywordRowsFirstAndIgnoresTheSourcePrefix)
{
    AddAll({"Milk,cow,whole", "Milk,goat", "Milk,soy", "Milkshake,chocolate"});
    QStringList withPrefix;
    for (const QString& filter : {QStringLiteral("milk /brand"), QStringLiteral("milk")}) {
        list.SetFilter(filter);
        bool interrupted = false;
        list.FillResultList(foods, filter, interrupted);
        ASSERT_FALSE(interrupted);
        // Only the first pass, with "milk /brand", stores its rows; the grid then holds the rows
        // of plain "milk". Two empty fills would also compare equal, which is why the rows are
        // spelled out below as well.
        if (withPrefix.isEmpty())
            withPrefix = Rows();
    }
    EXPECT_EQ(Rows(), withPrefix) << "\"milk /brand\" lists what \"milk\" lists";
    // The best matches share "Milk,", which the filter names: their next terms are asked.
    EXPECT_EQ(Rows(), (QStringList{"cow,", "goat", "soy", "Milk,cow,whole", "Milk,goat", "Milk,soy",
                                   "Milkshake,chocolate"}));
    // "cow," keeps its comma because "Milk,cow,whole" goes on after it, while "goat" and "soy" end
    // their names. "Milkshake,chocolate" is listed as a food but adds no keyword, since it does
    // not begin with "Milk,".
    EXPECT_EQ(RowData(), (QList<int32_t>{-1, -1, -1, 1, 1, 1, 1})) << "the food rows start at row 4";
}

TEST_F(FoodList3Test, RowsWithoutAFoodKeepEmptyValueCells)
{
    AddAll({"Apple,raw", "Applesauce"});
    list.SetMode(1);
    Search(QStringLiteral("appl"));
    ASSERT_EQ(Rows(), (QStringList{"apple", "applesauce"}));
    // The timer's handler is called directly, so the value cells are checked after a run without
    // waiting for the event loop.
    list.NutrientTimer_Timer();
    EXPECT_EQ(Grid().TextMatrix(1, FoodList3::kColPer100g), QString());
    EXPECT_EQ(Grid().TextMatrix(2, FoodList3::kColPer100g), QString());
}

TEST_F(FoodList3Test, NamesBeyondPosition32767AreMatched)
{
    // 32767 is the largest signed 16-bit number. With the empty entry 0 and 40000 fillers ahead of
    // it, Zucchini stands at position 40001, which is also its id, so a position cut to 16 bits
    // anywhere on the way would give another food or none.
    for (int i = 1; i <= 40000; ++i)
        Add(QStringLiteral("Food %1,raw").arg(i));
    Add(QStringLiteral("Zucchini,raw"));
    Search(QStringLiteral("zucchini,raw"));
    EXPECT_EQ(Rows(), (QStringList{"Zucchini,raw"}));
    EXPECT_EQ(list.foodid(), QStringLiteral("40001"));
}

TEST_F(FoodList3Test, WordsIsEmptyBeforeTheSharedListAndStaysSo)
{
    const TextDictionary* words = list.words();
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->Count(), 0);
    // Both calls return the same object, not a new dictionary each time.
    EXPECT_EQ(list.words(), words);
}

// ---- probing ----

class FoodList3ProbeTest : public FoodList3Test
{
protected:
    void SetUp() override
    {
        // The base step has to be called by name, because this override replaces it. Without it
        // entry 0 would not exist, and the positions passed to FinishSearch would be off by one.
        FoodList3Test::SetUp();
        list.SetIsInterviewMode(true);
    }
};

TEST_F(FoodList3ProbeTest, ACommaTermAsksWhichKind)
{
    // "bread," names a complete first term, so the question is about the second. The two white
    // breads give one answer, and answers keep their comma because the names go on. BaseQName
    // takes its capital from the food names, not from the filter.
    AddAll({"Bread,white,sliced", "Bread,white,toasted", "Bread,wholemeal,sliced"});
    Search(QStringLiteral("bread,"));
    EXPECT_EQ(list.BaseQName(), QStringLiteral("Bread,"));
    EXPECT_EQ(Rows(), (QStringList{"white,", "wholemeal,", "Other", "DK"}));
    EXPECT_EQ(Colour(1), GlobalX::RGB(50, 50, 255));
    EXPECT_EQ(Colour(2), GlobalX::RGB(50, 50, 255));
    EXPECT_EQ(list.Prompt()->text(), QStringLiteral("For the bread was it white, wholemeal, or something else?"));
}

TEST_F(FoodList3ProbeTest, AFirstTermWithoutACommaAsksToBeginProbing)
{
    AddAll({"Bread,white,sliced", "Bread,white,toasted", "Bread,wholemeal,sliced"});
    list.SetFilter(QStringLiteral("bread"));
    // The matches are handed over as positions 1 to 3, which skips SearchByTerms, so the prompt
    // has to be updated by hand afterwards. As the filter has no comma, the base stays empty and
    // the first term itself is offered, with "Other" but no "DK".
    ASSERT_TRUE(list.FinishSearch({1, 2, 3}, foods));
    list.UpdateProbePrompt();
    EXPECT_EQ(list.BaseQName(), QString());
    EXPECT_EQ(Rows(), (QStringList{"Bread,", "Other"}));
    EXPECT_EQ(list.Prompt()->text(), QStringLiteral("Select to begin probing questions..."));
}

TEST_F(FoodList3ProbeTest, TwoCommaTermsPutTheSecondFirstInTheQuestion)
{
    AddAll({"Bread,white,sliced", "Bread,white,toasted", "Bread,wholemeal,sliced"});
    Search(QStringLiteral("bread,white,"));
    EXPECT_EQ(list.BaseQName(), QStringLiteral("Bread,white,"));
    // The whole text is compared, punctuation included: there is no comma before "or" here, unlike
    // in the question about white and wholemeal.
    EXPECT_EQ(list.Prompt()->text(), QStringLiteral("For the white bread was it sliced, toasted or something else?"));
}

TEST_F(FoodList3ProbeTest, MoreThanThreeTermsNameOnlyTheFirstFour)
{
    // Five kinds are found, but the question stops after "mixed grain" and leaves out "spelt". Its
    // wording changes too: it first asks what kind it was and puts the examples in brackets.
    AddAll({"Bread,white,sliced", "Bread,wholemeal,sliced", "Bread,rye,sliced", "Bread,mixed grain,sliced",
            "Bread,spelt,sliced"});
    Search(QStringLiteral("bread,"));
    EXPECT_EQ(list.Prompt()->text(),
              QStringLiteral("For the bread what kind was it? (Was it white, wholemeal, rye, mixed grain or something "
                             "else?)"));
}

TEST_F(FoodList3ProbeTest, AQualifierThatMatchesNothingIsEchoed)
{
    AddAll({"Bread,white,sliced", "Bread,wholemeal,sliced"});
    Search(QStringLiteral("bread,takeaway"));
    // The row repeats the filter as typed, in lower case, and is no food of the list. Its -2 and
    // its own shade of blue set it apart from the answers of a probing question.
    EXPECT_EQ(Rows(), (QStringList{"bread,takeaway"}));
    EXPECT_EQ(RowData(), (QList<int32_t>{-2}));
    EXPECT_EQ(Colour(1), GlobalX::RGB(0, 0, 255));
    EXPECT_EQ(list.Prompt()->text(), QStringLiteral("Was that..."));
    // TType describes the current row, so the row has to be set before each reading.
    Grid().SetRow(0);
    EXPECT_EQ(list.TType(), 0) << "the header row";
    Grid().SetRow(1);
    EXPECT_EQ(list.TType(), -2) << "the echo row";
}

TEST_F(FoodList3ProbeTest, ABlankAfterTheCommaIsNoQualifier)
{
    AddAll({"Bread,white,sliced", "Bread,wholemeal,sliced"});
    // Only the blank differs from the filter of the test before, yet nothing is echoed: the list
    // offers "Other" alone and the prompt reports a failed search.
    Search(QStringLiteral("bread, takeaway"));
    EXPECT_EQ(Rows(), (QStringList{"Other"}));
    EXPECT_EQ(list.Prompt()->text(), QStringLiteral("Not found. Check spelling."));
}

TEST_F(FoodList3ProbeTest, AFoodWithoutAnIconShowsNoPicture)
{
    AddAll({"Milk,cow", "Cheese,cheddar"});
    // Position 1 is "Milk,cow". The icon is cleared before the search because the fill takes the
    // icon from the array.
    foods.IconIds[1] = 0;
    Search(QStringLiteral("milk,cow"));
    ASSERT_EQ(Rows(), (QStringList{"Milk,cow"}));
    EXPECT_FALSE(Grid().Cell(GridModel::CellProperty::Picture, 1, FoodList3::kColName).isValid());
}

TEST_F(FoodList3ProbeTest, AFoodRowReadsAsAFood)
{
    AddAll({"Milk,cow", "Cheese,cheddar"});
    Search(QStringLiteral("milk,cow"));
    ASSERT_EQ(Rows(), (QStringList{"Milk,cow"}));
    Grid().SetRow(1);
    // The two ones mean different things: TType gives the kind of row, foodid the id of entry 1.
    EXPECT_EQ(list.TType(), 1);
    EXPECT_EQ(list.foodid(), QStringLiteral("1"));
}

// ---- matching modes ----

TEST_F(FoodList3Test, MatchingModes)
{
    AddAll({"Milk,cow", "Milk, skim", "Milkshake", "Milk,skim", "Cheese, cheddar"});
    // "Milkshake" stays out because the word goes on after "milk". The hits keep the order of the
    // names.
    EXPECT_EQ(Hits(QStringLiteral("milk"), 1), (QStringList{"Milk,cow", "Milk, skim", "Milk,skim"}));
    // Mode 4 wants the text directly after the comma, so "Milk, skim" with its blank is not found.
    EXPECT_EQ(Hits(QStringLiteral("skim"), 4), (QStringList{"Milk,skim"}));
    // Mode 6 finds near spellings only: "chese" finds the cheese, while the correct "cheese" on
    // the next line finds nothing.
    EXPECT_EQ(Hits(QStringLiteral("chese"), 6), (QStringList{"Cheese, cheddar"}));
    EXPECT_EQ(Hits(QStringLiteral("cheese"), 6), QStringList());
    EXPECT_EQ(Hits(QStringLiteral("milk"), 7), QStringList());
    EXPECT_EQ(Hits(QStringLiteral("skim"), 3), (QStringList{"Milk, skim"})) << "a blank or a comma after the first";
    EXPECT_EQ(Hits(QString(), 1), QStringList()) << "an empty text adds nothing";
}

// ---- layout and the interview's options ----

TEST_F(FoodList3Test, MarginsOfTheNamesLayoutWithTheBorder)
{
    QWidget window;
    window.resize(400, 500);
    // A QWidget deletes its children when it is destroyed, but the list is a member of the fixture
    // and the window a local that goes first. The list must therefore be detached before the test
    // ends, and nothing in between may return early.
    list.setParent(&window);
    list.setGeometry(0, 0, 400, 500);
    list.SetMode(0);
    list.SetIsShowBorder(true);
    window.show();
    const double width = Twips::FromPixels(list.width());
    EXPECT_EQ(list.Foods()->x(), Twips::ToPixels(74));
    EXPECT_EQ(list.Foods()->y(), Twips::ToPixels(50));
    // The 148 is twice the left margin of 74 twips, so the grid keeps the same distance on both
    // sides.
    EXPECT_EQ(list.Foods()->width(), Twips::SizeToPixels(width - 148));
    EXPECT_FALSE(list.Prompt()->isVisible());
    TestSupport::SaveScreenshot(&window, QStringLiteral("FoodList3Names"));
    list.setParent(nullptr);
}

TEST_F(FoodList3Test, ANewlyPlacedListHasNoBorderAndALoadedOneHas)
{
    list.UserControl_InitProperties();
    EXPECT_FALSE(list.IsShowBorder());
    // An empty property map stands for a list stored without a border setting, which then reads as
    // true.
    list.UserControl_ReadProperties({});
    EXPECT_TRUE(list.IsShowBorder());
}

TEST_F(FoodList3Test, InterviewModeHidesTheOptionsButtonAndSelectsTheFirstRow)
{
    QWidget window;
    window.resize(400, 500);
    list.setParent(&window);
    list.setGeometry(0, 0, 400, 500);
    // isVisible is true only when every ancestor is shown too, so the check on the prompt needs
    // the window on screen.
    window.show();
    AddAll({"Bread,white,sliced", "Bread,wholemeal,sliced"});
    list.SetIsInterviewMode(true);
    // The setter is called after interview mode is on, and the getter still answers false. The
    // same holds for SetIsAutoSelectFirst(false) below, which leaves the option true: interview
    // mode overrides both.
    list.SetIsShowOptionsButton(true);
    Search(QStringLiteral("bread,"));
    EXPECT_FALSE(list.OptionsCmd()->isVisible());
    EXPECT_FALSE(list.IsShowOptionsButton());
    list.SetIsAutoSelectFirst(false);
    EXPECT_TRUE(list.IsAutoSelectFirst());
    EXPECT_TRUE(list.Prompt()->isVisible());
    EXPECT_TRUE(list.IsShowKeyWords());
    TestSupport::SaveScreenshot(&window, QStringLiteral("FoodList3Interview"));
    list.setParent(nullptr);
}

}  // namespace
