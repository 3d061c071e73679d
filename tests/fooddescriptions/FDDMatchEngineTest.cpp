// The matching engine of food descriptions: its matching terms, the
// food-name index, the normalising of descriptions, the scores, the word
// forms and synonyms, the choice of the best matches and its reference data
// sources by study kind.

#include "FDDMatchFixture.h"

#include "core/GlobalX.h"
#include "core/INIFile.h"
#include "core/Switches.h"
#include "core/Win32API.h"
#include "support/TempSettings.h"

#include <QDir>
#include <QListWidget>

namespace {

using namespace FDDMatchTest;

// The file name is an input of these tests: the sources test further down gets source 31 for this
// name and not for the Pastrel one, and no sources at all for "Foods.kvb".
const QString kVollarn = QStringLiteral("Vollarn recalls.kvb");

// The five reference sources of a Vollarn study, data source 30 holding the
// foods and the others one food each that nothing matches.
std::vector<Reference> VollarnSources(const std::vector<Food>& foods)
{
    // The order of this list matters to callers:
    // OnlyTheMostPreferredSourceOfTheHighestCountGivesTheBestMatches changes sources[2] and relies
    // on it being data source 20.
    std::vector<Reference> sources{{30, foods}};
    // All four must be installed, even though their foods are never matched, because Init reports
    // a missing reference source and Start demands that no message is shown.
    for (int32_t id : {31, 20, 6, 5})
        sources.push_back({id, {{QStringLiteral("Zzyzx, placeholder"), 9000 + id}}});
    return sources;
}

// Start builds the survey and initialises the engine, and Good runs one description and renders
// the result for comparison. Start makes fatal assertions, which only leave Start itself, so tests
// wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
class FDDMatchEngine : public FDDMatchDatabaseTest {
protected:
    // The engine on a Vollarn study with the foods in data source 30.
    void Start(const std::vector<Food>& foods, const std::vector<TermRow>& terms = {})
    {
        // The address of terms is passed even when the list is empty, so a terms file without rows
        // is written. Leaving the argument out, as the missing-file test does, writes no file and
        // makes Init report it.
        ASSERT_NO_FATAL_FAILURE(MakeSurvey(kVollarn, {}, VollarnSources(foods), &terms));
        engine.Init(db);
        // A message here means that a source or the terms file was not found, and the matches
        // checked later would then rest on incomplete data.
        ASSERT_EQ(messages.Count(), 0) << messages.Last().text.toStdString();
    }
    // The good matches of the description as "key=count", in order.
    QStringList Good(const QString& description)
    {
        // Tests call this several times on one engine and expect the matches of the latest
        // description alone, so a run must not keep those of the run before.
        engine.ProcessFoodDescription(description);
        QStringList found;
        // A key is the data source and the food code, so "30:1=2" reads as food 1 of source 30
        // with two matched terms. The count comes from MatchCount and not from the text stored in
        // Matches1, which can hold a smaller number.
        for (const QString& key : engine.Matches1.Keys())
            found << key + QLatin1Char('=') + QString::number(engine.MatchCount(key));
        return found;
    }

    // GoogleTest builds a new fixture object for each test, so changes to priority or
    // AllowTermSubs do not reach the next test.
    MapFDDFoodsBuilder engine;
};

// ---- Matching terms ------------------------------------------------------------------------

TEST_F(FDDMatchEngine, TermRowsLandInTheTreeWithTheirDefaults)
{
    // The values of a row are data source, term, priority, synonym, keyword and the reversible
    // flag. A source or keyword left out is filed under "*" and a priority left out under "1",
    // which is why the look-ups below use those values.
    ASSERT_NO_FATAL_FAILURE(Start({}, {
                                          TermRow{{}, QStringLiteral("milk")},
                                          TermRow{QStringLiteral("source30"), QStringLiteral("fries"), QStringLiteral("2"),
                                                  QStringLiteral("a"), QStringLiteral("chips")},
                                          TermRow{QStringLiteral("SOURCE30"), QStringLiteral("Fries"), QStringLiteral("2"),
                                                  QStringLiteral("b"), QStringLiteral("Chips")},
                                          TermRow{{}, QStringLiteral("mince"), QStringLiteral("x"),
                                                  QStringLiteral("ground beef"), {}, true},
                                          TermRow{{}, QStringLiteral("wm"), {}, QStringLiteral("whole,meal")},
                                          TermRow{{}, QStringLiteral("WM"), {}, QStringLiteral("white,meal")},
                                          TermRow{{}, QStringLiteral("ice,cream"), {}, QStringLiteral("icecream")},
                                      }));
    // A term without a synonym still gets an entry, a lone ";". That differs from the null string
    // returned when nothing is filed under the source, priority and keyword asked for.
    EXPECT_EQ(engine.SynonymList(QStringLiteral("*"), QStringLiteral("1"), QStringLiteral("*"), QStringLiteral("milk")),
              QStringLiteral(";"));
    // The two rows differ only in the case of source, term and keyword, so they share one entry,
    // and their synonyms are joined in row order, each closed by a semicolon. The look-up ignores
    // case too.
    EXPECT_EQ(engine.SynonymList(QStringLiteral("source30"), QStringLiteral("2"), QStringLiteral("chips"),
                                 QStringLiteral("FRIES")),
              QStringLiteral("a;b;"));
    // A priority that is no number reads as 1; a reversible row maps back.
    EXPECT_EQ(engine.SynonymList(QStringLiteral("*"), QStringLiteral("1"), QStringLiteral("*"), QStringLiteral("mince")),
              QStringLiteral("ground beef;"));
    EXPECT_EQ(engine.SynonymList(QStringLiteral("*"), QStringLiteral("1"), QStringLiteral("*"), QStringLiteral("ground beef")),
              QStringLiteral("mince;"));
    // The row for "milk" was filed under priority 1 only, so asking for priority 2 finds no entry.
    // The test is for null because an empty synonym would give ";".
    EXPECT_TRUE(engine.SynonymList(QStringLiteral("*"), QStringLiteral("2"), QStringLiteral("*"), QStringLiteral("milk")).isNull());
    const auto& substitutions = engine.MultiTermSubstitutions();
    // Rows with a comma in the term or in the synonym become substitutions on the whole
    // description. Three rows qualify, but "WM" repeats "wm" apart from case and the first row
    // wins, which leaves two.
    ASSERT_EQ(substitutions.size(), 2);
    EXPECT_EQ(substitutions[0].term, QStringLiteral("wm"));
    EXPECT_EQ(substitutions[0].replacement, QStringLiteral("whole,meal"));
    EXPECT_EQ(substitutions[1].term, QStringLiteral("ice,cream"));
    EXPECT_EQ(substitutions[1].replacement, QStringLiteral("icecream"));
}

TEST_F(FDDMatchEngine, AMissingTermsFileIsNamedAndTheFoodsAreMatchedWithoutTerms)
{
    // No terms argument is passed, so no terms file lies beside the survey and Init has to report
    // the path it looked for.
    ASSERT_NO_FATAL_FAILURE(MakeSurvey(kVollarn, {}, VollarnSources({{QStringLiteral("Milk, skim"), 1}})));
    engine.Init(db);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text),
              QStringLiteral("Database file cannot be found: ") + folder + QStringLiteral("/VollarnFDDMatchingTerms.MDB."));
    // Both terms are still counted, which shows that the sources and the food-name index are
    // loaded even when the terms are not.
    EXPECT_EQ(Good(QStringLiteral("milk,skim")), QStringList{"30:1=2"});
}

TEST_F(FDDMatchEngine, TheTermsFolderOfKvIniComesFirstAndTheArchiveFolderLast)
{
    TestSupport::TempSettings settings;
    // The survey is made without a terms file beside it. The places are then tried from both ends:
    // ini folder against archive, archive alone, and at last the survey's folder against the
    // archive.
    ASSERT_NO_FATAL_FAILURE(MakeSurvey(kVollarn, {}, VollarnSources({})));
    const QString iniFolder = folder + QStringLiteral("/ini");
    const QString archive = folder + QStringLiteral("/archive");
    QDir().mkpath(iniFolder);
    QDir().mkpath(archive);
    // Each file holds one term naming its own place, so the term found after Init tells which file
    // was read.
    WriteTermsFile(iniFolder + QStringLiteral("/VollarnFDDMatchingTerms.MDB"), {TermRow{{}, QStringLiteral("from ini")}});
    WriteTermsFile(archive + QStringLiteral("/VollarnFDDMatchingTerms.MDB"), {TermRow{{}, QStringLiteral("from archive")}});
    Win32API::SaveSetting(QStringLiteral("FDDBuilder"), QStringLiteral("MatchingTermsArchive"), archive);
    MainModule::SettingsFile().SetValue(QStringLiteral("MapFDDTermsPath"), iniFolder);
    engine.Init(db);
    EXPECT_EQ(engine.SynonymList(QStringLiteral("*"), QStringLiteral("1"), QStringLiteral("*"), QStringLiteral("from ini")),
              QStringLiteral(";"));
    // With the ini path emptied and nothing beside the survey, the archive folder is the only
    // place left. Init is called again because the terms are read there.
    MainModule::SettingsFile().SetValue(QStringLiteral("MapFDDTermsPath"), QString());
    engine.Init(db);
    EXPECT_EQ(engine.SynonymList(QStringLiteral("*"), QStringLiteral("1"), QStringLiteral("*"), QStringLiteral("from archive")),
              QStringLiteral(";"));
    // The archive file still exists at this point, so finding "beside" proves that the survey's
    // own folder is preferred to the archive.
    WriteTermsFile(folder + QStringLiteral("/VollarnFDDMatchingTerms.MDB"), {TermRow{{}, QStringLiteral("beside")}});
    engine.Init(db);
    EXPECT_EQ(engine.SynonymList(QStringLiteral("*"), QStringLiteral("1"), QStringLiteral("*"), QStringLiteral("beside")),
              QStringLiteral(";"));
    // Falling back to another folder is silent; a message is due only when none of the places
    // holds the file.
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(FDDMatchEngine, ATermsFileWithoutItsTableIsNamedAndMatchingGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(MakeSurvey(kVollarn, {}, VollarnSources({{QStringLiteral("Milk, skim"), 1}})));
    const QString terms = folder + QStringLiteral("/VollarnFDDMatchingTerms.MDB");
    // This creates a database without any table, so the file is found and the failure comes later,
    // when its term table is read. The message must then name the file.
    DAODBEngine::CreateDatabase(terms);
    engine.Init(db);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().text).contains(terms));
    EXPECT_EQ(Good(QStringLiteral("milk,skim")), QStringList{"30:1=2"});
}

// ---- Normalising ------------------------------------------------------------------------------

struct NormaliseCase {
    // The name becomes the last part of the test's name, so it has to be unique and may hold only
    // characters that GoogleTest accepts there.
    const char* name;
    const char* description;
    const char* normalised;
};

class FDDNormaliseDescription : public ::testing::TestWithParam<NormaliseCase> {};

// NormaliseDescription is static, so these cases need neither a survey nor an initialised engine.
TEST_P(FDDNormaliseDescription, TheDescriptionIsTidiedBeforeItIsSplit)
{
    const NormaliseCase& c = GetParam();
    EXPECT_EQ(MapFDDFoodsBuilder::NormaliseDescription(QString::fromUtf8(c.description)), QString::fromUtf8(c.normalised));
}

// Most cases drop a whole comma part. A part goes when a longer one begins with it, wherever it
// stands: "bread,bread roll" leaves "bread roll". Of two equal parts the first stays, so
// "bread,white,bread" becomes "bread,white" and the food term keeps its place at the front.
INSTANTIATE_TEST_SUITE_P(
    Cases, FDDNormaliseDescription,
    ::testing::Values(NormaliseCase{"FreshFish", "fish,fresh,cod", "fish,cod"},
                      NormaliseCase{"ACarton", "milk,carton,full cream", "milk,full cream"},
                      NormaliseCase{"ACartonLast", "milk,carton", "milk"},
                      NormaliseCase{"APortionSize", "bread,white,<10g", "bread,white"},
                      NormaliseCase{"AnAddition", "cheese,+other", "cheese"},
                      NormaliseCase{"APartThatBeginsAnother", "bread,bread roll", "bread roll"},
                      NormaliseCase{"EqualPartsKeepTheFirst", "bread,white,bread", "bread,white"},
                      NormaliseCase{"AnOtherPart", "milk,other (not specified)", "milk"},
                      NormaliseCase{"Underscores", "ice_cream,vanilla", "ice cream,vanilla"},
                      NormaliseCase{"NothingToDo", "bread,white,toasted", "bread,white,toasted"}),
    [](const ::testing::TestParamInfo<NormaliseCase>& info) { return std::string(info.param.name); });

TEST(FDDMatchTexts, TheSmallTextOperations)
{
    EXPECT_EQ(MapFDDFoodsBuilder::SwapFirstTwoWords(QStringLiteral("cream cheese")), QStringLiteral("cheese cream"));
    EXPECT_EQ(MapFDDFoodsBuilder::SwapFirstTwoWords(QStringLiteral("cheese")), QStringLiteral("cheese"));
    // Parts are counted from 0. An index past the end gives an empty text, but a text without any
    // comma is returned whole whatever the index, as "abc" with index 5 shows.
    EXPECT_EQ(MapFDDFoodsBuilder::CommaPart(QStringLiteral("a,b,c"), 1), QStringLiteral("b"));
    EXPECT_EQ(MapFDDFoodsBuilder::CommaPart(QStringLiteral("a,b,c"), 3), QString());
    EXPECT_EQ(MapFDDFoodsBuilder::CommaPart(QStringLiteral("abc"), 5), QStringLiteral("abc"));
    // A text with a connecting word such as "and", "not", "in", "for" or "&" keeps its blanks.
    // Without one the blanks are removed, so "low fat milk" becomes "lowfatmilk".
    EXPECT_EQ(MapFDDFoodsBuilder::GuardConnectingWords(QStringLiteral("salt and pepper,not fried in oil")),
              QStringLiteral("salt and pepper,not fried in oil"));
    EXPECT_EQ(MapFDDFoodsBuilder::GuardConnectingWords(QStringLiteral("fish & chips for two")),
              QStringLiteral("fish & chips for two"));
    EXPECT_EQ(MapFDDFoodsBuilder::GuardConnectingWords(QStringLiteral("low fat milk")), QStringLiteral("lowfatmilk"));
    EXPECT_EQ(MapFDDFoodsBuilder::GuardConnectingWords(QStringLiteral("milk")), QStringLiteral("milk"));
}

// ---- The food-name index -----------------------------------------------------------------------

TEST(FDDFoodNameIndex, EveryPartTheWordsAroundInAndWithAndTheNameWithoutBlanksAreIndexed)
{
    kvsdrv drv;
    KvsTestFiles::NewDriver(drv, false);
    drv.SetID(30);
    // Each name stands for one rule: words around "in", a part in brackets, the parts "dk" and
    // "other", a plus sign, a part that is only a semicolon, and a food flagged as hidden. A
    // food's index in this list is the number the postings carry.
    const QStringList names{"Tuna in brine", "Beans, green (cooked)", "Cake,dk",   "Cake,other",
                            "Tea + milk",    "Scone,;",               "Hidden bun"};
    drv.Alloc(static_cast<int32_t>(names.size()));
    for (int i = 0; i < names.size(); ++i)
        KvsTestFiles::PutFood(drv, i, names[i], 100 + i, names[i] == QLatin1String("Hidden bun"));
    const MapFDDFoodsBuilder::FoodNameIndex index = MapFDDFoodsBuilder::BuildFoodNameIndex(drv);
    // Gives the position in the first posting of that food, or -1 when the term does not lead to
    // it. Since 0 is a real position, a missing term cannot pass for the first part.
    const auto positionOf = [&index](const char* term, int32_t food) {
        for (const MapFDDFoodsBuilder::Posting& p : index.Find(QString::fromLatin1(term)))
            if (p.food == food)
                return p.position;
        return -1;
    };
    // The whole part and the words on both sides of "in" share position 0, because all of them
    // come from the first comma part.
    EXPECT_EQ(positionOf("Tuna in brine", 0), 0);
    EXPECT_EQ(positionOf("tuna", 0), 0);
    EXPECT_EQ(positionOf("In Brine", 0), 0);
    // The name without blanks is filed at the number of its comma parts, one past the last of
    // them: 1 for this one-part name and 2 for "Beans,green(cooked)".
    EXPECT_EQ(positionOf("Tunainbrine", 0), 1);
    EXPECT_EQ(positionOf("Beans", 1), 0);
    EXPECT_EQ(positionOf("green", 1), 1);
    EXPECT_EQ(positionOf("cooked", 1), 2);
    EXPECT_EQ(positionOf("Beans,green(cooked)", 1), 2);
    // None of these foods may be reached by any term: a name with such a part is left out as a
    // whole, so "Cake" finds nothing although it is an ordinary first part.
    for (const char* term : {"Cake", "Tea", "Tea + milk", "Scone", "Hidden bun"})
        EXPECT_TRUE(index.Find(QString::fromLatin1(term)).empty()) << term;
    // The bracketed "cooked" has a position of its own but is not counted as a part, so "Beans,
    // green (cooked)" has two.
    EXPECT_EQ(index.PartCount(1), 2);
}

TEST(FDDFoodNameIndex, NamesAlikeButForTheirBlanksShareOneWholeNameInFoodOrder)
{
    kvsdrv drv;
    KvsTestFiles::NewDriver(drv, false);
    drv.SetID(30);
    // Foods 0, 2 and 4 become the same text once blanks and case are ignored. Food 3 is flagged as
    // hidden, and food 5 is a single part that equals the first part of the others.
    const QStringList names{"Beans,green", "Peas, raw", "Beans, Green", "Hidden, beans", "BEANS , GREEN", "beans"};
    drv.Alloc(static_cast<int32_t>(names.size()));
    for (int i = 0; i < names.size(); ++i)
        KvsTestFiles::PutFood(drv, i, names[i], 100 + i, i == 3);
    const MapFDDFoodsBuilder::FoodNameIndex index = MapFDDFoodsBuilder::BuildFoodNameIndex(drv);
    const auto foodsOf = [&index](const char* term) {
        QList<QPair<int32_t, int32_t>> foods;
        for (const MapFDDFoodsBuilder::Posting& p : index.Find(QString::fromLatin1(term)))
            foods.append({p.food, p.position});
        return foods;
    };
    // Pairs of food and position. The position is 2 because each of these names has two comma
    // parts, and the foods must come in ascending order.
    const QList<QPair<int32_t, int32_t>> beansGreen{{0, 2}, {2, 2}, {4, 2}};
    EXPECT_EQ(foodsOf("beans,green"), beansGreen);
    EXPECT_EQ(foodsOf("Beans,Green"), beansGreen);
    EXPECT_EQ(foodsOf("peas,raw"), (QList<QPair<int32_t, int32_t>>{{1, 2}}));
    EXPECT_TRUE(foodsOf("hidden,beans").isEmpty());
    // The name is filed without blanks only, and Find does not remove blanks from the text it is
    // given, so this spelling finds nothing.
    EXPECT_TRUE(foodsOf("beans, green").isEmpty());
    // A name of one part without blanks is a term like its parts.
    EXPECT_EQ(foodsOf("beans"), (QList<QPair<int32_t, int32_t>>{{0, 0}, {2, 0}, {4, 0}, {5, 0}}));
}

// ---- Scores ---------------------------------------------------------------------------------------

struct ScoreCase {
    // The inputs are the matched terms, the terms in the description, the comma parts of the food
    // name and the position of the food term, counted from 0. A lower score is a better match.
    const char* name;
    int32_t matched, terms, parts, position;
    int32_t score;
};

class FDDMatchScore : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(FDDMatchScore, TheCountsAndTheFoodTermsPlaceGiveTheScore)
{
    const ScoreCase& c = GetParam();
    EXPECT_EQ(MapFDDFoodsBuilder::Score(c.matched, c.terms, c.parts, c.position), c.score);
}

// The place of the food term adds to a base score. One matched term of one scores 1 with the food
// term in the first part, 2 in the third and 11 in the fifth. Two of three against a two-part name
// scores 1, but 11 when the food term is absent, given here as position 99.
INSTANTIATE_TEST_SUITE_P(
    Cases, FDDMatchScore,
    ::testing::Values(ScoreCase{"OneTermNamingTheFirstPart", 1, 1, 3, 0, 1},
                      ScoreCase{"TwoTermsOnlyTheFoodTermMatched", 1, 2, 2, 0, 3},
                      ScoreCase{"ThreeTermsTwoMatchedTwoPartName", 2, 3, 2, 0, 1},
                      ScoreCase{"ThreeTermsTwoMatchedFourPartName", 2, 3, 4, 1, 2},
                      ScoreCase{"FoodTermInTheThirdPart", 1, 1, 3, 2, 2},
                      ScoreCase{"FoodTermInTheThirdPartOfAWeakerMatch", 2, 3, 4, 2, 3},
                      ScoreCase{"FoodTermInTheFifthPart", 1, 1, 5, 4, 11},
                      ScoreCase{"FoodTermAbsent", 2, 3, 2, 99, 11}),
    [](const ::testing::TestParamInfo<ScoreCase>& info) { return std::string(info.param.name); });

TEST(FDDMatchScore, TheFewestMatchedTermsOfAGoodMatch)
{
    std::vector<int32_t> minimum;
    for (int32_t n = 1; n <= 10; ++n)
        minimum.push_back(MapFDDFoodsBuilder::MinimumMatchedTerms(n));
    // The entries belong to descriptions of one to ten terms. A description of two terms needs
    // both, one of four still needs only two, and one of five needs three.
    EXPECT_EQ(minimum, (std::vector<int32_t>{1, 2, 2, 2, 3, 3, 4, 5, 5, 6}));
}

TEST_F(FDDMatchEngine, GoodAndWeakMatchesAsTheScoresSortThem)
{
    // "Rye bread" is one comma part and is indexed as such, so the term "bread" does not reach
    // food 3, and it appears in none of the lists below.
    ASSERT_NO_FATAL_FAILURE(Start({{QStringLiteral("Bread, white"), 1},
                                   {QStringLiteral("Bread, rye"), 2},
                                   {QStringLiteral("Rye bread"), 3},
                                   {QStringLiteral("Toast, sliced, bread, white"), 4},
                                   {QStringLiteral("Bread, white, sliced, toasted"), 5}}));
    // Food 4 holds "bread" in its third part: one more, still good.
    EXPECT_EQ(Good(QStringLiteral("bread")), (QStringList{"30:1=1", "30:2=1", "30:4=1", "30:5=1"}));
    // Only the food term matches: weak, never good.
    EXPECT_TRUE(Good(QStringLiteral("bread,wholemeal")).isEmpty());
    // One of two terms scores 3, which is weak. Food 4 has "bread" in its third part and gets one
    // more, 4, so it is missing from the weak matches too.
    EXPECT_EQ(engine.Matches3.Keys(), (QStringList{"30:1", "30:2", "30:5"}));
    // Two of three terms: the two-part name scores 1, the four-part one 2,
    // and 3 (weak) for food 4, whose food term stands in the third part;
    // one of three is weak.
    EXPECT_EQ(Good(QStringLiteral("bread,white,fresh")), (QStringList{"30:1=2", "30:5=2"}));
    EXPECT_EQ(engine.Matches3.Keys(), (QStringList{"30:2", "30:4"}));
    // The stored text is the source's name, the food's name and, in braces, the matched count with
    // the description that was run.
    EXPECT_EQ(engine.Matches1.Item(QStringLiteral("30:1")), QStringLiteral("source30: Bread, white  {2-bread,white,fresh}"));
}

TEST_F(FDDMatchEngine, TheTwoHundredAndFirstWeakCandidateIsNotKept)
{
    std::vector<Food> foods;
    for (int i = 0; i < 250; ++i)
        foods.push_back({QStringLiteral("Apple, kind %1").arg(i), 1000 + i});
    // Every food matches "apple" but not "zzz", one term of two, so all 250 are weak candidates.
    // Codes start at 1000 and foods are taken in order, so the 200th and last one kept is 1199.
    ASSERT_NO_FATAL_FAILURE(Start(foods));
    engine.ProcessFoodDescription(QStringLiteral("apple,zzz"));
    EXPECT_EQ(engine.Matches3.Count(), 200);
    EXPECT_EQ(engine.Matches3.Keys().last(), QStringLiteral("30:1199"));
}

TEST_F(FDDMatchEngine, AnEmptyDescriptionMatchesNothing)
{
    // The term row makes "bread" droppable for this source and keyword, which the last check of
    // this test needs.
    ASSERT_NO_FATAL_FAILURE(Start({{QStringLiteral("Bread, white"), 1}},
                                  {TermRow{QStringLiteral("source30"), QStringLiteral("bread"), {}, {}, QStringLiteral("bread")}}));
    // These texts are empty, or have nothing left once blank parts and the "other" part are
    // removed. None of them may reach the index as an empty term.
    for (const char* text : {"", ",", "other (x)", "  "}) {
        engine.ProcessFoodDescription(QString::fromLatin1(text));
        EXPECT_EQ(engine.Matches1.Count() + engine.Matches3.Count(), 0) << text;
    }
    // Every term droppable: the first run still counts, the dropped run has
    // nothing to match.
    EXPECT_EQ(Good(QStringLiteral("bread")), QStringList{"30:1=1"});
}

// ---- Word forms and synonyms ------------------------------------------------------------------------

struct FormCase {
    const char* name;
    const char* food;
    const char* description;
    bool found;  // the food is a good match with both terms counted
};

// The engine fixture is already a GoogleTest test class, so only the parameter interface is added.
// TestWithParam would bring in a second test base.
class FDDMatchForms : public FDDMatchEngine, public ::testing::WithParamInterface<FormCase> {};

TEST_P(FDDMatchForms, ATermIsAlsoLookedUpInItsOtherForms)
{
    const FormCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start({{QString::fromUtf8(c.food), 7}}));
    const QStringList good = Good(QString::fromUtf8(c.description));
    // The count of 2 is the point of the check: a food found by its food term alone would be a
    // weak match and missing from Good.
    EXPECT_EQ(good.contains(QStringLiteral("30:7=2")), c.found) << good.join(QLatin1Char(' ')).toStdString();
}

// Forms can be combined, and they apply to the food term as well. "cream cheese" is swapped to
// "cheese cream" and then made plural to find "Cheese creams", and "eggs,white" reaches "Egg,
// whites" by a singular and a plural. "used" has no "using" form, so that case expects no match.
INSTANTIATE_TEST_SUITE_P(
    Cases, FDDMatchForms,
    ::testing::Values(FormCase{"UnAsNot", "Rice, not cooked", "rice,uncooked", true},
                      FormCase{"NotAsUn", "Chips, unfried", "chips,not fried", true},
                      FormCase{"FryAsFried", "Fish, fried", "fish,fry", true},
                      FormCase{"BakeAsBaked", "Potato, baked", "potato,bake", true},
                      FormCase{"BoiledAsBoiling", "Egg, boiling", "egg,boiled", true},
                      FormCase{"UsedHasNoIngForm", "Oil, using", "oil,used", false},
                      FormCase{"APlural", "Apples, raw", "apple,raw", true},
                      FormCase{"ASingular", "Egg, whites", "eggs,white", true},
                      FormCase{"TwoWordsJoined", "Creamcheese, plain", "cream cheese,plain", true},
                      FormCase{"TwoWordsSwapped", "Cheese cream, plain", "cream cheese,plain", true},
                      FormCase{"TwoWordsSwappedPlural", "Cheese creams, plain", "cream cheese,plain", true}),
    [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

TEST_F(FDDMatchEngine, SynonymsServeUpToThePriorityAndOnlyWhenAllowed)
{
    // Each food can be reached by one synonym only: food 1 through "ground" at priority 1, food 2
    // through "hamburger" at priority 2. The second row also applies only to source30 and
    // descriptions whose keyword is "beef".
    ASSERT_NO_FATAL_FAILURE(Start({{QStringLiteral("Beef, ground"), 1}, {QStringLiteral("Beef, hamburger, lean"), 2}},
                                  {TermRow{{}, QStringLiteral("mince"), QStringLiteral("1"), QStringLiteral("ground")},
                                   TermRow{QStringLiteral("source30"), QStringLiteral("mince"), QStringLiteral("2"),
                                           QStringLiteral("hamburger"), QStringLiteral("beef")}}));
    // The priority has not been set yet, so this shows that the default lets in rows of priority 1
    // and no higher.
    EXPECT_EQ(Good(QStringLiteral("beef,mince")), QStringList{"30:1=2"});
    // The priority is an upper limit, so 2 serves both rows and 0 serves none. It takes effect
    // with the next description, without another Init.
    engine.priority = 2;
    EXPECT_EQ(Good(QStringLiteral("beef,mince")), (QStringList{"30:1=2", "30:2=2"}));
    engine.priority = 0;
    EXPECT_TRUE(Good(QStringLiteral("beef,mince")).isEmpty());
    // Set back to 2 so that both synonyms would serve again, and the empty result can only come
    // from AllowTermSubs.
    engine.priority = 2;
    engine.AllowTermSubs = false;
    EXPECT_TRUE(Good(QStringLiteral("beef,mince")).isEmpty());
}

TEST_F(FDDMatchEngine, AFoodFoundAgainKeepsItsFirstTextAndTheLargerCount)
{
    ASSERT_NO_FATAL_FAILURE(Start({{QStringLiteral("Bread, toast, whole, meal"), 1}},
                                  {TermRow{{}, QStringLiteral("wm"), {}, QStringLiteral("whole,meal")}}));
    // As written, the description matches "bread" and "toast", two of three terms. With "wm"
    // replaced by "whole,meal" it matches four of four, and the larger count is kept.
    EXPECT_EQ(Good(QStringLiteral("bread,toast,wm")), QStringList{"30:1=4"});
    // The text stays as the first run wrote it, so the 2 in the braces does not agree with
    // MatchCount. Code that needs the count must ask MatchCount.
    EXPECT_EQ(engine.Matches1.Item(QStringLiteral("30:1")),
              QStringLiteral("source30: Bread, toast, whole, meal  {2-bread,toast,wm}"));
}

TEST_F(FDDMatchEngine, DroppableTermsOfTheDataSourceAndKeywordGiveASecondRun)
{
    // A term is droppable when its row has no synonym and names both a data source and a keyword,
    // here source30 and "bread". The "homemade" row names neither, so it is filed under "*".
    ASSERT_NO_FATAL_FAILURE(Start({{QStringLiteral("Bread, white"), 1}},
                                  {TermRow{QStringLiteral("source30"), QStringLiteral("fresh"), {}, {}, QStringLiteral("bread")},
                                   TermRow{{}, QStringLiteral("homemade")}}));
    EXPECT_EQ(engine.DropIgnorableTerms(QStringLiteral("bread,white,fresh"), *Server::Instance().DataSources().Item(30)),
              QStringLiteral("bread,white"));
    // A "*" row drops nothing.
    EXPECT_EQ(engine.DropIgnorableTerms(QStringLiteral("bread,white,homemade"), *Server::Instance().DataSources().Item(30)),
              QStringLiteral("bread,white,homemade"));
    // Dropped, the description matches every term of the food.
    EXPECT_EQ(Good(QStringLiteral("bread,white,fresh,crusty,sliced")), QStringList{"30:1=2"});
}

// ---- Best matches and data sources -------------------------------------------------------------------

TEST_F(FDDMatchEngine, OnlyTheMostPreferredSourceOfTheHighestCountGivesTheBestMatches)
{
    // Start can only fill data source 30, so this test builds the survey itself to give a second
    // source a matching food.
    auto sources = VollarnSources({{QStringLiteral("Bread, white"), 1}, {QStringLiteral("Bread, white, sliced"), 2}});
    sources[2].foods = {{QStringLiteral("Bread, white"), 51}};  // data source 20, third in preference
    ASSERT_NO_FATAL_FAILURE(MakeSurvey(kVollarn, {}, sources, nullptr));
    engine.Init(db);
    engine.ProcessFoodDescription(QStringLiteral("bread,white"));
    // All three foods match both terms, so the count cannot decide between them. Source 30 is
    // preferred to 20 and takes Matches1A with both its foods, while the equally good food of
    // source 20 goes to Matches1B.
    EXPECT_EQ(engine.Matches1A.Keys(), (QStringList{"30:1", "30:2"}));
    EXPECT_EQ(engine.Matches1B.Keys(), QStringList{"20:51"});
    // The preference is the source's place in the study's list, counted from 0, and -1 for a
    // source the study does not use.
    EXPECT_EQ(engine.DataSourcePreference(20), 2);
    EXPECT_EQ(engine.DataSourcePreference(99), -1);
}

// The sources are expected in order of preference, which differs from the order in which the cases
// install them. The message is the text of all messages shown, joined by "|".
struct SourcesCase {
    const char* name;
    const char* file;
    std::vector<int32_t> installed;
    std::vector<int32_t> sources;
    const char* message;
};

class FDDMatchSources : public FDDMatchDatabaseTest, public ::testing::WithParamInterface<SourcesCase> {};

TEST_P(FDDMatchSources, TheStudyKindChoosesTheReferenceSources)
{
    const SourcesCase& c = GetParam();
    std::vector<Reference> references;
    for (const int32_t id : c.installed)
        references.push_back({id, {{QStringLiteral("Bread, white"), 100 + id}}});
    const std::vector<TermRow> none;
    // An empty terms file is written so that a message about missing terms cannot mix with those
    // about missing sources, which are compared in full.
    ASSERT_NO_FATAL_FAILURE(MakeSurvey(QString::fromUtf8(c.file), {}, references, &none));
    MapFDDFoodsBuilder engine;
    engine.Init(db);
    const QList<int32_t> ids = engine.DataSourceIds();
    EXPECT_EQ(std::vector<int32_t>(ids.begin(), ids.end()), c.sources);
    QStringList shown;
    for (const auto& m : messages.Messages())
        shown << TestSupport::Unwrapped(m.text);
    EXPECT_EQ(shown.join(QLatin1Char('|')), QString::fromUtf8(c.message));
    if (!c.sources.empty()) {
        engine.ProcessFoodDescription(QStringLiteral("bread,white"));
        // Each installed source holds the same food and matches it equally well, so a single best
        // match shows that only the first source in preference supplied it.
        EXPECT_EQ(engine.Matches1A.Count(), 1);
    }
}

// The Pastrel case has source 31 installed and still does not use it: the study kind sets the
// list, and sources that are not installed are taken out of it. One missing source and several
// have messages of different wording.
INSTANTIATE_TEST_SUITE_P(
    Cases, FDDMatchSources,
    ::testing::Values(SourcesCase{"Vollarn", "Vollarn recalls.kvb", {5, 6, 20, 30, 31}, {30, 31, 20, 6, 5}, ""},
                      SourcesCase{"Pastrel", "pastrel24-test.kvb", {5, 6, 20, 30, 31}, {30, 20, 6, 5}, ""},
                      SourcesCase{"WithoutStandardReference", "Vollarn recalls.kvb", {6, 20, 30, 31}, {30, 31, 20, 6},
                                  "The reference data source 5 is not installed; the descriptions are matched "
                                  "without it."},
                      SourcesCase{"WithoutTwoOthers", "Vollarn recalls.kvb", {5, 30, 20}, {30, 20, 5},
                                  "The reference data sources 31, 6 are not installed; the descriptions are matched "
                                  "without them."},
                      SourcesCase{"APlainDatabase", "Foods.kvb", {5, 6, 20, 30, 31}, {}, "invalid database."}),
    [](const ::testing::TestParamInfo<SourcesCase>& info) { return std::string(info.param.name); });

TEST_F(FDDMatchDatabaseTest, CarrowHasNoTermsFile)
{
    std::vector<Reference> references;
    // Source 31 is not installed, yet the only message is about the terms file, so this study kind
    // does not ask for 31.
    for (const int32_t id : {5, 6, 20, 30})
        references.push_back({id, {{QStringLiteral("Bread, white"), 100 + id}}});
    ASSERT_NO_FATAL_FAILURE(MakeSurvey(QStringLiteral("carrow-study.kvb"), {}, references));
    MapFDDFoodsBuilder engine;
    engine.Init(db);
    // An empty path means that this study kind has no terms file name at all, unlike a Vollarn
    // study, whose message gives the full path it looked for.
    EXPECT_EQ(engine.MatchingTermsFilePath(folder), QString());
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(messages.Last().text.startsWith(QStringLiteral("Database file cannot be found:")));
    const QList<int32_t> ids = engine.DataSourceIds();
    EXPECT_EQ(std::vector<int32_t>(ids.begin(), ids.end()), (std::vector<int32_t>{30, 20, 6, 5}));
}

// ---- Description lists and clearing ----------------------------------------------------------------

TEST_F(FDDMatchDatabaseTest, TheListsOfTheFiltersAndTheClearingOfDefaultMappings)
{
    // Description 303 carries a third value, the one that the basedOn argument of
    // LoadFoodDescriptions works on: with false, 303 is left out of the list. 304 gets no mapping
    // row, so it is the unmapped one.
    const std::vector<Description> descriptions{{301, QStringLiteral("apple,raw")},
                                                {302, QStringLiteral("bread,white")},
                                                {303, QStringLiteral("cheese,cheddar"), 1},
                                                {304, QStringLiteral("dates,dried")}};
    ASSERT_NO_FATAL_FAILURE(MakeSurvey(kVollarn, descriptions, VollarnSources({}), nullptr, [](MyDatabase& d) {
        AddMappingRow(d, 301, 0, QStringLiteral("Apple"), 30, 1, QStringLiteral("$SOURCE=USER"));
        AddMappingRow(d, 302, 0, QStringLiteral("Bread"), 30, 2, QStringLiteral("$SOURCE=AUTO"));
        // Description 303 gets one automatic and one user row, so it has to appear under both
        // filters, and clearing may remove only the first of the two.
        AddMappingRow(d, 303, 0, QStringLiteral("Cheese"), 30, 3, QStringLiteral("$SOURCE=AUTO"));
        AddMappingRow(d, 303, 1, QStringLiteral("Cheddar"), 30, 4, QStringLiteral("$SOURCE=USER"));
        // A description of a folder below 100 keeps its default mapping.
        d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (50, 'Low')"));
        d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, DocType) VALUES (305, 'eel', 50, 1)"));
        AddMappingRow(d, 305, 0, QStringLiteral("Eel"), 30, 5, QStringLiteral("$SOURCE=AUTO"));
    }));
    MapFDDFoodsBuilder engine;
    engine.Init(db);
    // The survey was made without terms, so Init has already shown a message, which is dropped
    // here.
    messages.Clear();
    QListWidget list;
    // The list widget is reused for every filter, so each load has to replace the earlier items.
    // An entry shows the name and the document ID that the item keeps under Qt::UserRole.
    const auto listed = [&](const char* filter, bool basedOn) {
        engine.LoadFoodDescriptions(QString(), &list, QString::fromLatin1(filter), basedOn);
        QStringList names;
        for (int i = 0; i < list.count(); ++i)
            names << list.item(i)->text() + QLatin1Char('=') + list.item(i)->data(Qt::UserRole).toString();
        return names;
    };
    // 305 is missing even from "All", because its folder ID, 50, is below 100.
    EXPECT_EQ(listed("All", true), (QStringList{"apple,raw=301", "bread,white=302", "cheese,cheddar=303", "dates,dried=304"}));
    EXPECT_EQ(listed("All", false), (QStringList{"apple,raw=301", "bread,white=302", "dates,dried=304"}));
    EXPECT_EQ(listed("User Mapped", true), (QStringList{"apple,raw=301", "cheese,cheddar=303"}));
    EXPECT_EQ(listed("Default Mappings", true), (QStringList{"bread,white=302", "cheese,cheddar=303"}));
    EXPECT_EQ(listed("not mapped", true), QStringList{"dates,dried=304"});
    messages.Answer(GlobalX::MsgResult::No);
    engine.ClearAllDefaultMappings();
    // Answering No leaves all five default rows: one each for 301, 302 and 305 and two for 303.
    // Default mappings are the rows without a day and a meal.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocFoods WHERE Day IS NULL AND Meal IS NULL")), 5);
    messages.Answer(GlobalX::MsgResult::Yes);
    engine.ClearAllDefaultMappings();
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text),
              QStringLiteral("WARNING: if you continue all default mappings will be deleted. continue?"));
    EXPECT_EQ(Text(QStringLiteral("SELECT COUNT(*) FROM DocFoods WHERE Note = '$SOURCE=AUTO'")), QStringLiteral("1"));
    // The automatic rows of 302 and 303 are gone, and the one left belongs to 305.
    EXPECT_EQ(Text(QStringLiteral("SELECT Id FROM DocFoods WHERE Note = '$SOURCE=AUTO'")), QStringLiteral("305"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocFoods WHERE Note = '$SOURCE=USER'")), 2);
    EXPECT_TRUE(MapFDDFoodsBuilder::HasDocFoods(*db, 301));
    EXPECT_FALSE(MapFDDFoodsBuilder::HasDocFoods(*db, 302));
    // The next number follows the highest one in use, not the number of rows: 303 has a single row
    // left, numbered 1, so the answer is 2. A description without rows starts at 0.
    EXPECT_EQ(MapFDDFoodsBuilder::NextDocFoodSeqNo(*db, 303), 2);
    EXPECT_EQ(MapFDDFoodsBuilder::NextDocFoodSeqNo(*db, 304), 0);
}

TEST_F(FDDMatchDatabaseTest, APlainDatabaseListsNothing)
{
    ASSERT_NO_FATAL_FAILURE(MakeSurvey(QStringLiteral("Foods.kvb"), {{301, QStringLiteral("apple,raw")}}, {}));
    MapFDDFoodsBuilder engine;
    engine.Init(db);
    QListWidget list;
    // The item is put in beforehand to show that a refused load leaves the list as it was and does
    // not clear it.
    list.addItem(QStringLiteral("kept"));
    engine.LoadFoodDescriptions(QString(), &list, QStringLiteral("All"), true);
    EXPECT_EQ(list.count(), 1);
    // Init and LoadFoodDescriptions each refuse the database with a message of their own.
    ASSERT_EQ(messages.Count(), 2);
    EXPECT_EQ(messages.Last().text, QStringLiteral("invalid database."));
    // Without reference sources a description can still be processed; it simply finds nothing.
    engine.ProcessFoodDescription(QStringLiteral("apple,raw"));
    EXPECT_EQ(engine.Matches1.Count(), 0);
}

}  // namespace

namespace {

using namespace FDDMatchTest;

TEST_F(FDDMatchDatabaseTest, AFoodBeyondTheThirtyTwoThousandthIsCountedLikeTheOthers)
{
    std::vector<Food> foods;
    // The fillers take codes 1 to 32100 and share no term with "quince,baked". The food to be
    // found comes last, at index 32100, and its code, 40000, is larger than a signed 16-bit number
    // can hold.
    for (int i = 0; i < 32100; ++i)
        foods.push_back({QStringLiteral("Filler, %1").arg(i), 1 + i});
    foods.push_back({QStringLiteral("Quince, baked"), 40000});
    std::vector<Reference> references{{30, foods}};
    for (int32_t id : {31, 20, 6, 5})
        references.push_back({id, {{QStringLiteral("Zzyzx"), 9000 + id}}});
    const std::vector<TermRow> none;
    ASSERT_NO_FATAL_FAILURE(MakeSurvey(QStringLiteral("Vollarn recalls.kvb"), {}, references, &none));
    MapFDDFoodsBuilder engine;
    engine.Init(db);
    engine.ProcessFoodDescription(QStringLiteral("quince,baked"));
    EXPECT_EQ(engine.Matches1A.Keys(), QStringList{"30:40000"});
    // The count of 2 shows that both terms were credited to this food, although it stands behind
    // all the fillers.
    EXPECT_EQ(engine.MatchCount(QStringLiteral("30:40000")), 2);
}

}  // namespace
