// The first food search list over a test database: the filter and its
// delay, the ranked result list and its limits, the smart search, the
// current food and the status line, the keywords and the question, the
// stored properties and the options.

#include "FoodListFixture.h"

#include "core/WER.h"
#include "core/Win32API.h"
#include "platform/GridView.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Tests write foods into the shared names list with Add, and the base fixture empties that list
// around each test. Search then sets the filter and waits for the list to be filled. Some tests
// call a fill or a collecting method directly instead, which returns its result at once and needs
// no waiting.
class FoodListTest : public TestSupport::FoodListFixtureOf<FoodList>
{
protected:
    // The "apple" names of the ranking, in an order the ranks change.
    void AddApples()
    {
        // The keys run from 101 to 107 because the counter is raised before use. The order of the
        // names matters: rows of equal rank keep it.
        int32_t key = 100;
        for (const char* name : {"Pie, apple", "Juice, apple, canned", "Pineapple", "Applesauce", "Apple pie, baked",
                                 "Apple, raw", "Apple"})
            Add(QString::fromUtf8(name), QString::number(++key), kDocument);
    }
    void AddMilks()
    {
        int32_t key = 200;
        for (const char* name : {"Milk, cow", "Milkshake", "Soy milk", "Cheese"})
            Add(QString::fromUtf8(name), QString::number(++key), kDocument);
    }
    // n names "<stem> <i>", keys from the base.
    void AddNumbered(const QString& stem, int32_t n, int32_t base)
    {
        // The number is padded to two digits, so the stem "Bean," gives "Bean, 01" with key base +
        // 1. From 100 on, the names have three digits.
        for (int32_t i = 1; i <= n; ++i)
            Add(QStringLiteral("%1 %2").arg(stem).arg(i, 2, 10, QLatin1Char('0')), QString::number(base + i), kDocument);
    }
    // Runs the smart search; the text it reported, or "(none)".
    QString SmartSearch(const QString& text)
    {
        // This text stays if the signal is never raised, which lets a test tell "nothing reported"
        // from an empty text.
        QString reported = QStringLiteral("(none)");
        const auto connection =
            QObject::connect(list, &FoodList::SmartFilterComplete, [&reported](QString& filter) { reported = filter; });
        list->SetSmartFilter(text);
        // The lambda writes to a local variable by reference, so the connection must end before
        // this method returns; a later signal would write to a variable that no longer exists.
        QObject::disconnect(connection);
        return reported;
    }
    // Writes the option to the section "FoodList", which the list reads unless a test sets another
    // key. Call it before the search that should show keywords.
    void ShowKeyWords() { Win32API::SaveBoolSetting(QStringLiteral("FoodList"), QStringLiteral("ShowKeyWords"), true); }
};

// ---- the filter ----

TEST_F(FoodListTest, TheSameFilterAgainKeepsTheSearchPlanned)
{
    AddMilks();
    list->SetFilter(QStringLiteral("milk"));
    QTimer* timer = Timer("FilterTimer");
    ASSERT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 150);
    // If the second call restarted the delay, the time left would go back up to the full 150 ms.
    const int before = timer->remainingTime();
    // The text differs in a leading blank and a capital, yet it counts as the same filter, and the
    // list keeps the text it was given first.
    list->SetFilter(QStringLiteral(" Milk"));
    EXPECT_EQ(list->Filter(), QStringLiteral("milk"));
    EXPECT_TRUE(timer->isActive());
    EXPECT_LE(timer->remainingTime(), before) << "the delay did not start again";
    AwaitList();
    EXPECT_EQ(Names(), (QStringList{"Milk, cow", "Milkshake", "Soy milk"}));
}

TEST_F(FoodListTest, AnEmptyFilterListsEveryNameTheMasksAllow)
{
    Add(QStringLiteral("Tea"), QStringLiteral("5:1"), kDataSourceFood);
    Add(QStringLiteral(".Hidden bread"), QStringLiteral("301"), kDocument);
    Add(QStringLiteral("Bread"), QStringLiteral("302"), kDocument);
    // "Tea" carries this status bit and drops out, while the two documents do not. The mask is set
    // before the filter so that the planned search already uses it.
    list->SetSearchExcludeStatusSettings(DBClass::kDataSourceFood);
    list->SetFilter(QString());
    // An empty filter waits 1 ms, where typed text waits 150 ms.
    EXPECT_EQ(Timer("FilterTimer")->interval(), 1);
    AwaitList();
    EXPECT_EQ(Names(), (QStringList{"Bread", ".Hidden bread"})) << "names beginning with a full stop come last";
}

TEST_F(FoodListTest, WithoutADatabaseControlNoSearchStarts)
{
    // This second list never gets a database control. Its timer exists all the same, so findChild
    // finds it and only its state has to be checked. As a local it is destroyed before the window,
    // its parent.
    FoodList unbound(window.get());
    unbound.SetFilter(QStringLiteral("apple"));
    EXPECT_FALSE(unbound.findChild<QTimer*>(QStringLiteral("FilterTimer"))->isActive());
}

TEST_F(FoodListTest, WhatPrecedesASemicolonIsNoSearchWord)
{
    AddApples();
    Search(QStringLiteral("apple"));
    QStringList apple = Names();
    Search(QStringLiteral("lunch; apple"));
    QStringList lunch = Names();
    // Both lists are sorted first, so the test requires the same foods but leaves their order
    // open.
    apple.sort();
    lunch.sort();
    EXPECT_EQ(lunch, apple);
}

TEST_F(FoodListTest, ASourcePrefixKeepsThatFolderOrSourceFirstWordFirst)
{
    Add(QStringLiteral("Soy milk"), QStringLiteral("3:1"), kDataSourceFood, 4, QString(), QStringLiteral("USDA"));
    Add(QStringLiteral("Milk, cow"), QStringLiteral("3:2"), kDataSourceFood, 4, QString(), QStringLiteral("USDA"));
    Add(QStringLiteral("Milk, goat"), QStringLiteral("401"), kDocument, 1, QStringLiteral("Dairy"));
    Add(QStringLiteral("Cheese"), QStringLiteral("3:3"), kDataSourceFood, 4, QString(), QStringLiteral("USDA"));
    // The prefix is compared without regard to case. "Milk, goat" has the word but belongs to the
    // folder "Dairy", and "Cheese" has the source but not the word. "Milk, cow" comes before "Soy
    // milk", although it was added later, because it begins with the word.
    Search(QStringLiteral("/usda milk"));
    EXPECT_EQ(Names(), (QStringList{"Milk, cow", "Soy milk"}));
    EXPECT_EQ(Grid().TextMatrix(1, FoodList::kColSource), QStringLiteral("USDA"));
}

// ---- ranks and limits ----

struct RankedCase {
    const char* filter;
    QStringList names;
};

// FoodListTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in Test a second time.
class FoodListRanked : public FoodListTest, public ::testing::WithParamInterface<RankedCase> {};

TEST_P(FoodListRanked, TheRowsFollowTheRanks)
{
    AddApples();
    Search(QString::fromUtf8(GetParam().filter));
    EXPECT_EQ(Names(), GetParam().names);
}

// "apple" must begin a word, which rules out "Pineapple". "Apple, raw" and "Apple" lead in the
// order they were added, and "Pie, apple" comes last although it was added first. A leading "-"
// ties the word to the start of the name, so the juice and the pie drop out. A comma after it also
// requires the term to end there, which leaves two names.
INSTANTIATE_TEST_SUITE_P(
    Apple, FoodListRanked,
    ::testing::Values(RankedCase{"apple",
                                 {"Apple, raw", "Apple", "Juice, apple, canned", "Applesauce", "Apple pie, baked",
                                  "Pie, apple"}},
                      RankedCase{"-apple", {"Apple, raw", "Apple", "Applesauce", "Apple pie, baked"}},
                      RankedCase{"-apple,", {"Apple, raw", "Apple"}}));

TEST_F(FoodListTest, SixtyFirstRankRowsLeaveTheSecondRankOut)
{
    AddNumbered(QStringLiteral("Bean,"), 60, 1000);
    AddNumbered(QStringLiteral("Beans"), 10, 2000);
    Search(QStringLiteral("bean"));
    // The count includes the header: 60 names "Bean, 01" to "Bean, 60" and none of the ten
    // "Beans".
    EXPECT_EQ(list->ListCount(), 61);
    EXPECT_EQ(Names().last(), QStringLiteral("Bean, 60"));

    // Showing everything lifts the limit, so the direct fill below gives the header, 60 and 10
    // rows, 71 in all.
    list->Setisshowall(true);
    bool interrupted = false;
    list->FillResultList(Publics::FoodNamesList(), QStringLiteral("bean"), interrupted);
    EXPECT_EQ(list->ListCount(), 71);
}

TEST_F(FoodListTest, TwentyFiveKeywordsLeaveTheFoodRowsOut)
{
    ShowKeyWords();
    for (int32_t i = 1; i <= 25; ++i)
        Add(QStringLiteral("Food%1, raw").arg(i, 2, 10, QLatin1Char('0')), QString::number(3000 + i), kDocument);
    Search(QString());
    // The header and 25 keywords, with no food row after them. This is an ASSERT because first()
    // below needs at least one name.
    ASSERT_EQ(list->ListCount(), 26);
    EXPECT_EQ(Names().first(), QStringLiteral("Food01,"));
    EXPECT_EQ(Grid().RowData(1).toInt(), FoodList::kRowKeyword);
    EXPECT_EQ(Grid().Cell(GridModel::CellProperty::ForeColor, 1, FoodList::kColName).toInt(), 255 * 65536);

    list->Setisshowall(true);
    list->SetFilter(QStringLiteral("food"));
    // Waiting after SetFilter misses nothing, because the search runs from a timer and so not
    // before the event loop does.
    AwaitList();
    // The header, 25 keywords and 25 foods.
    EXPECT_EQ(list->ListCount(), 51);
}

TEST_F(FoodListTest, TheExcludedDocumentAloneGivesAnEmptyGrid)
{
    Add(QStringLiteral("Apple"), QStringLiteral("12"), kDocument);
    // The number is matched with the food's key "12".
    list->SetExcludeDocID(12);
    Search(QString());
    EXPECT_EQ(list->ListCount(), 1);
    // The window is never shown in this test, so isVisible would be false in any case. isVisibleTo
    // asks whether the label would show if the list did.
    EXPECT_TRUE(list->NotifyMsg()->isVisibleTo(list));
    EXPECT_EQ(list->NotifyMsg()->text(), QStringLiteral("No items found."));
}

TEST_F(FoodListTest, AnEmptyListCountsItsHeaderRow)
{
    list->Clear();
    EXPECT_EQ(list->ListCount(), 1);
    EXPECT_EQ(Grid().TextMatrix(0, FoodList::kColName), QStringLiteral("Food"));
}

TEST_F(FoodListTest, AKeystrokeStopsALongFillAndTheNextRunFinishes)
{
    AddNumbered(QStringLiteral("Food"), 500, 5000);
    Search(QString());  // a search run lets input interrupt the list's fills
    const QStringList before = Names();
    Win32API::IsUserInputPending();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // sendEvent delivers the key before it returns, so the input is already there when the fill
    // starts.
    QCoreApplication::sendEvent(list->Foods(), &press);
    bool interrupted = false;
    list->FillResultList(Publics::FoodNamesList(), QStringLiteral("food 1"), interrupted);
    EXPECT_TRUE(interrupted);
    EXPECT_EQ(Names(), before) << "the grid keeps what it showed";
    // The flag is still true from the run before, and the fill itself has to set it to false. The
    // same call now finishes, which shows that one keystroke stops one fill only.
    list->FillResultList(Publics::FoodNamesList(), QStringLiteral("food 1"), interrupted);
    EXPECT_FALSE(interrupted);
    // "Food 01" to "Food 09" do not match because their number begins with 0, so 10 is the first
    // number that begins with 1.
    EXPECT_EQ(Names().first(), QStringLiteral("Food 10"));
}

// ---- the smart search ----

TEST_F(FoodListTest, SmartFilterEndsWithTheLastWordAnchored)
{
    AddMilks();
    // Only the last word is kept, tied to the start of the name, so "Milkshake" is found and "Soy
    // milk" is not. The three blanks at the end belong to the reported text and are compared too.
    EXPECT_EQ(SmartSearch(QStringLiteral("2 cup milk")), QStringLiteral("-milk   "));
    EXPECT_EQ(Names(), (QStringList{"Milk, cow", "Milkshake"}));
}

TEST_F(FoodListTest, SmartFilterFindsTheWordEndingAPart)
{
    AddMilks();
    // The comma asks for "milk" at the end of a part of the name. That lets in "Soy milk" and
    // keeps out "Milkshake", the reverse of the anchored search.
    EXPECT_EQ(SmartSearch(QStringLiteral("milk")), QStringLiteral("milk,"));
    EXPECT_EQ(Names(), (QStringList{"Milk, cow", "Soy milk"}));
    EXPECT_FALSE(list->IsFilterComplete());
}

TEST_F(FoodListTest, ABlankSmartFilterListsNothing)
{
    AddMilks();
    // The signal is not raised for a blank text, so the helper's placeholder comes back, and the
    // grid keeps only its header.
    EXPECT_EQ(SmartSearch(QStringLiteral("  ")), QStringLiteral("(none)"));
    EXPECT_EQ(list->ListCount(), 1);
}

// ---- the current food ----

TEST_F(FoodListTest, ListIndexStaysInsideTheRows)
{
    AddMilks();
    Search(QString());
    // Four foods and the header make a count of 5, so index 5 is one too many and becomes 4. A
    // negative index becomes 0, the header row, which has no food id.
    list->SetListIndex(list->ListCount());
    EXPECT_EQ(list->ListIndex(), list->ListCount() - 1);
    list->SetListIndex(500);
    EXPECT_EQ(list->ListIndex(), list->ListCount() - 1);
    list->SetListIndex(-5);
    EXPECT_EQ(list->ListIndex(), 0);
    EXPECT_EQ(list->foodid(), QString());
    // foodid can be read but not set: the setter raises an error, whose number is checked here.
    EXPECT_EQ(TestSupport::ErrorOf([this] { list->Setfoodid(QStringLiteral("1")); }), 393);
}

TEST_F(FoodListTest, TwoRowChangesRaiseOneChangeAfterTheSecond)
{
    AddMilks();
    Search(QString());
    // Created after the search, so it counts only what the two row changes below cause.
    QSignalSpy changes(list, &FoodList::Change);
    QTimer* timer = Timer("RowChangeTimer");
    list->SetListIndex(2);
    ASSERT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 200);
    list->SetListIndex(3);
    EXPECT_GT(timer->remainingTime(), 150) << "the second change starts the 200 ms again";
    EXPECT_EQ(changes.count(), 0);
    ASSERT_TRUE(changes.wait(TestSupport::TimeLimitMs(10000)));
    // Waits twice the timer's 200 ms to make sure that no second Change follows.
    EXPECT_FALSE(changes.wait(400));
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(FoodListTest, TheStatusLineCountsTheFoodsInTheDetailedList)
{
    AddNumbered(QStringLiteral("Food"), 12, 6000);
    list->SetMode(1);
    Search(QString());
    list->SetListIndex(3);
    // The header is left out of both numbers, so row 3 is the third food and the total is 12, not
    // 13.
    EXPECT_EQ(list->Info()->text(), QStringLiteral(" 3 of 12"));
    list->SetListIndex(12);
    EXPECT_EQ(list->Info()->text(), QStringLiteral(" 12 of 12"));
}

TEST_F(FoodListTest, TheStatusLineShowsTheSourceInTheSimpleList)
{
    Add(QStringLiteral("Tea"), QStringLiteral("5:1"), kDataSourceFood, 4, QString(), QStringLiteral("USDA"));
    // No mode is set, so the list has its simple layout, where the status line names the food's
    // source instead of a position.
    Search(QString());
    list->SetListIndex(1);
    EXPECT_EQ(list->Info()->text(), QStringLiteral(" USDA"));
    EXPECT_EQ(list->FoodName(), QStringLiteral("Tea"));
    EXPECT_EQ(list->value().toString(), QStringLiteral("Tea"));
}

// ---- keywords and the question ----

TEST_F(FoodListTest, AppleKindsAskWhatKindItWas)
{
    ShowKeyWords();
    // The list grows by one with each Add, so the key taken from its size is different for every
    // food.
    for (const char* name : {"Apple, raw", "Apple, stewed", "Apple, dried"})
        Add(QString::fromUtf8(name), QString::number(700 + Publics::FoodNamesList().names.size()), kDocument);
    Search(QStringLiteral("apple"));
    EXPECT_EQ(list->BaseQName(), QStringLiteral("Apple,"));
    QStringList items;
    for (const QVariant& item : list->xxKeyWords().Items())
        items.append(item.toString());
    EXPECT_EQ(items, (QStringList{" raw", " stewed", " dried"}));
    // The keywords keep the blank that follows the comma in the names, as in " raw". That is why
    // the question has two blanks before each of them.
    EXPECT_EQ(list->Label()->text(), QStringLiteral("What kind was it? (Was it  raw,  stewed,  dried or something else)"));
    EXPECT_EQ(Names(), (QStringList{" raw", " stewed", " dried", "Apple, raw", "Apple, stewed", "Apple, dried"}));
    list->SetListIndex(1);
    EXPECT_EQ(list->foodid(), QString()) << "a keyword row holds no food";
    EXPECT_EQ(list->FoodName(), QStringLiteral(" raw"));
}

TEST_F(FoodListTest, AFilterThatNamesNoTermHasNoBase)
{
    for (const char* name : {"Apple, raw", "Apple, stewed", "Apple, dried"})
        Add(QString::fromUtf8(name), QString::number(800 + Publics::FoodNamesList().names.size()), kDocument);
    list->SetFilter(QStringLiteral("fruit"));
    // Setting the filter has planned a search. It is stopped so that only the direct call below
    // decides the base and the keywords.
    Timer("FilterTimer")->stop();
    TextDictionary keywords;
    bool interrupted = false;
    // Positions 1 to 3 are the three apples, since the names start at position 1. "fruit" names
    // none of their terms, so there is no base, and the first term they share becomes the single
    // keyword.
    list->CollectKeywords(keywords, Publics::FoodNamesList().names, {1, 2, 3}, interrupted);
    EXPECT_EQ(list->BaseQName(), QString());
    ASSERT_EQ(keywords.Count(), 1);
    EXPECT_EQ(keywords.Keys()[0], QStringLiteral("Apple,"));
    EXPECT_EQ(keywords.Items()[0].toString(), QStringLiteral("Apple,"));
}

TEST_F(FoodListTest, OneMilkAsksWasThat)
{
    ShowKeyWords();
    Add(QStringLiteral("Milk, cow"), QStringLiteral("901"), kDocument);
    Search(QStringLiteral("milk"));
    EXPECT_EQ(list->BaseQName(), QStringLiteral("Milk,"));
    // With one keyword the question becomes "Was that", again with two blanks because " cow" keeps
    // its own.
    EXPECT_EQ(list->Label()->text(), QStringLiteral("Was that  cow?"));
    EXPECT_EQ(Names(), (QStringList{" cow", "Milk, cow"}));
}

TEST_F(FoodListTest, AnswerCategoriesGoLevelByLevel)
{
    for (const char* name : {"Apple, raw", "Apple, stewed, no sugar", "Pear, raw"})
        Add(QString::fromUtf8(name), QString::number(950 + Publics::FoodNamesList().names.size()), kDocument);
    list->SetFilter(QStringLiteral("apple"));
    Timer("FilterTimer")->stop();
    TextDictionary categories;
    bool interrupted = false;
    list->CollectAnswerCategories(categories, Publics::FoodNamesList().names, {1, 2, 3}, interrupted);
    // Only first terms are collected at this level: the two apples give one entry, and "no sugar"
    // does not appear. "Pear," is included although the filter is "apple", because the positions
    // passed in decide which names are read.
    EXPECT_EQ(categories.Keys(), (QStringList{"Apple,", "Pear,"}));
    EXPECT_FALSE(categories.Exists(QStringLiteral("Other"))) << "without -devenv no Other entry";
}

// ---- members of the list ----

TEST_F(FoodListTest, SortTurnsDescendingFirstAfterANewFilter)
{
    AddMilks();
    Search(QString());
    // With the same arguments, the first call after a new filter sorts descending and the next
    // ascending, so the result depends on the calls made before.
    list->Sort(FoodList::kColName, false);
    EXPECT_EQ(Names(), (QStringList{"Soy milk", "Milkshake", "Milk, cow", "Cheese"}));
    list->Sort(FoodList::kColName, false);
    EXPECT_EQ(Names(), (QStringList{"Cheese", "Milk, cow", "Milkshake", "Soy milk"}));
    list->Sort(FoodList::kColName, true);
    EXPECT_EQ(Names().first(), QStringLiteral("Soy milk"));
}

TEST_F(FoodListTest, TheWordIndexHoldsTheCleanedFirstTerms)
{
    Add(QStringLiteral("Apple, raw"), QStringLiteral("1"), kDocument);
    Add(QStringLiteral("apple (green), raw"), QStringLiteral("2"), kDocument);
    Add(QStringLiteral("Apple"), QStringLiteral("3"), kDocument);
    // Each key is the part before the first comma. The brackets in "apple (green)" become blanks,
    // which leaves two blanks before "green" and none at the end. The third food repeats "Apple"
    // and adds no key.
    EXPECT_EQ(list->words().Keys(), (QStringList{"Apple", "apple  green"}));
}

TEST_F(FoodListTest, TheOldFillsAndTheSpinner)
{
    AddApples();
    bool interrupted = false;
    // This fill does not rank: the matches stay in the order the names were added, so "Pie, apple"
    // comes first here and last in the ranked list.
    list->FillAsScanned(Publics::FoodNamesList(), QStringLiteral("apple"), interrupted);
    EXPECT_EQ(Names(), (QStringList{"Pie, apple", "Juice, apple, canned", "Applesauce", "Apple pie, baked",
                                    "Apple, raw", "Apple"}));
    list->FillSingleRank(Publics::FoodNamesList(), QStringLiteral("-apple"), interrupted);
    EXPECT_EQ(Names(), (QStringList{"Applesauce", "Apple pie, baked", "Apple, raw", "Apple"}));
    QStringList steps;
    // Five steps are taken because the spinner has four texts; the fifth shows that it starts
    // again with "/".
    for (int i = 0; i < 5; ++i)
        steps.append(list->NextSpinnerText());
    EXPECT_EQ(steps, (QStringList{"/", "--", "\\", " |", "/"}));
}

TEST_F(FoodListTest, ARowIconThatNamesNoPictureShowsNone)
{
    Add(QStringLiteral("Odd template food"), QStringLiteral("11"), kDocument, 99);
    Add(QStringLiteral("Food"), QStringLiteral("12"), kDocument, 1);
    Search(QString());
    ASSERT_EQ(list->ListCount(), 3);
    // Makes sure which food is in which row before the pictures are compared. The ordinary food in
    // row 2 shows that a known icon does give a picture.
    ASSERT_EQ(Names(), (QStringList{"Odd template food", "Food"}));
    EXPECT_FALSE(Grid().Cell(GridModel::CellProperty::Picture, 1, FoodList::kColName).isValid());
    EXPECT_TRUE(Grid().Cell(GridModel::CellProperty::Picture, 2, FoodList::kColName).isValid());
}

TEST_F(FoodListTest, StoredPropertiesGoAndComeBack)
{
    EXPECT_EQ(list->nutrient(), QStringLiteral("-1")) << "newly placed";
    list->SetMode(1);
    list->SetQuantity(QStringLiteral("100 g"));
    list->SetDataSource(QStringLiteral("db"));
    QVariantMap bag;
    // The bag is filled by one list and read by another, so what the second one shows can only
    // come from the stored values or from its own defaults.
    list->UserControl_WriteProperties(bag);
    EXPECT_EQ(bag.value(QStringLiteral("Mode")).toInt(), 1);
    EXPECT_EQ(bag.value(QStringLiteral("Quantity")).toString(), QStringLiteral("100 g"));

    FoodList loaded(window.get());
    loaded.UserControl_ReadProperties(bag);
    EXPECT_EQ(loaded.nutrient(), QStringLiteral("0")) << "loaded";
    EXPECT_EQ(loaded.Mode(), 1);
    EXPECT_EQ(loaded.DataSource(), QStringLiteral("db"));
    EXPECT_EQ(loaded.Quantity(), QString()) << "not read back";
    EXPECT_GT(loaded.Foods()->Grid().RowHeight(0), 0) << "the detailed list shows its header";
}

TEST_F(FoodListTest, OptionsLiveInTheRegKeySection)
{
    list->SetRegKey(QString());
    // An empty key falls back to the section "FoodList".
    EXPECT_EQ(list->RegKey(), QStringLiteral("FoodList"));
    Win32API::SaveSetting(QStringLiteral("FoodList"), QStringLiteral("SingleClickSelect"), QStringLiteral("maybe"));
    EXPECT_FALSE(list->IsSingleClickSelect()) << "a value that is no Boolean reads False";
    list->SetRegKey(QStringLiteral("Picker"));
    list->SetIsAutoSelectFirst(true);
    // The default passed is false, so true can only come from a stored value. The next line checks
    // that the option went to the new section alone.
    EXPECT_TRUE(Win32API::GetBoolSetting(QStringLiteral("Picker"), QStringLiteral("AutoSelectFirst"), false));
    EXPECT_FALSE(Win32API::GetBoolSetting(QStringLiteral("FoodList"), QStringLiteral("AutoSelectFirst"), false));
}

TEST_F(FoodListTest, AddItemIsRefused)
{
    // In the tests a refusal that ends the program arrives as this exception, so the test can go
    // on and check the signature recorded for it.
    EXPECT_THROW(list->AddItem(), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("A-FL0924099")));
}

}  // namespace
