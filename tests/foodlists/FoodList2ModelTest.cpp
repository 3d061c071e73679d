// The food list's model: which entries the masks let through, template rows
// and the "Create New" window, the timers that turn bursts into one search
// or one event, the accessors of the current food, the settings kept per
// host and the row moves.

#include "FoodListFixture.h"

#include "core/Win32API.h"
#include "support/ModalWindows.h"
#include "panes/QuickCreate.h"
#include "core/Switches.h"
#include "data/DatabaseTools.h"
#include "support/TestEnvironment.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

// These tests run the list inside its host window on entries added through the shared fixture, and
// watch it from outside through signals, grid cells, timers and stored settings. The three masks
// differ in the kind alone; all mark a listed document of the database, in contrast to data-source
// foods. Where the list gathers several events into one, a test checks the timer first and then
// waits for the signal. Where a click opens a window or menu, the code that answers it is set up
// before the click.
constexpr int32_t kFood = DBClass::kKindFood | DBClass::kDatabaseDocument | DBClass::kListedEntry;
constexpr int32_t kRecipe = DBClass::kKindRecipe | DBClass::kDatabaseDocument | DBClass::kListedEntry;
constexpr int32_t kIngredient = DBClass::kKindIngredient | DBClass::kDatabaseDocument | DBClass::kListedEntry;

// A data publisher whose user cancels every build of the nutrient cache.
class CancellingPublisher : public DatabaseTools::DataPublisher
{
public:
    // The empty override leaves the cache pointer as it was passed in, so the outcome rests on
    // IsCancelled alone.
    void BuildKVS(DBClass&, std::shared_ptr<kvsdrv>&) override {}
    bool IsCancelled() const override { return true; }
    void PublishData(DBClass&, bool) override {}
};

class FoodList2ModelTest : public TestSupport::FoodListFixture
{
protected:
    // A food, a recipe, an ingredient and two data-source foods, one of them
    // with the same food number as the food.
    void AddKinds()
    {
        Add(QStringLiteral("Bread, white"), QStringLiteral("12"), kFood);
        Add(QStringLiteral("Bread pudding"), QStringLiteral("13"), kRecipe, 3);
        Add(QStringLiteral("Bread flour"), QStringLiteral("14"), kIngredient, 2);
        // The key "3:12" carries a prefix before the food number, so it must stay apart from
        // document 12 wherever the two are compared.
        Add(QStringLiteral("Bread, rye"), QStringLiteral("3:12"), kDataSourceFood, 4, QString(), QStringLiteral("USDA"));
        Add(QStringLiteral("Bread, wholemeal"), QStringLiteral("3:40"), kDataSourceFood, 4);
    }
    // n foods named "Food <i>", keys from 1000.
    static void AddFoods(int32_t n)
    {
        // Counting starts at 1, so "Food 1" has key 1001 and key and name agree in every row.
        for (int32_t i = 1; i <= n; ++i)
            Add(QStringLiteral("Food %1").arg(i), QString::number(1000 + i), kFood);
    }
    // Clicks the cell of a row in the name column.
    void ClickRow(int32_t row, int32_t col = FoodList2::kColName)
    {
        // Scrolling comes first and its events are handled before the cell is measured; a
        // rectangle taken earlier could belong to the old scroll position.
        Grid().ShowCell(row, col);
        QApplication::processEvents();
        const QRect cell = list->Foods()->CellRect(row, col);
        // Row 0 is drawn by the header and not by the table body, so its click goes to the
        // header's viewport. The cell rectangle is in the table's own coordinates and has to be
        // mapped to the widget that is clicked.
        QWidget* target = row == 0 ? list->Foods()->horizontalHeader()->viewport()
                                   : list->Foods()->viewport();
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(list->Foods(), cell.center()));
        QApplication::processEvents();
    }
};

// The masks are compared by membership, so both name lists are sorted first. Include 1 asks for a
// kind of document, yet data-source foods pass it as well; exclude 128 is what leaves them alone
// in the list.
TEST_F(FoodList2ModelTest, TheMasksPickTheKindsOfEntryListed)
{
    AddKinds();
    struct Case {
        const char* name;
        int32_t include;
        int32_t exclude;
        QStringList names;
    };
    const Case cases[] = {
        {"no mask lists every entry, ranked", 0, 0,
         {"Bread, white", "Bread, rye", "Bread, wholemeal", "Bread pudding", "Bread flour"}},
        {"include 128: the database's documents only", 128, 0, {"Bread, white", "Bread pudding", "Bread flour"}},
        {"exclude 128: data-source foods only", 0, 128, {"Bread, rye", "Bread, wholemeal"}},
        {"include 1: documents of template Food and every data-source food", 1, 0,
         {"Bread, white", "Bread, rye", "Bread, wholemeal"}},
    };
    for (const Case& c : cases) {
        // Both masks stay on the list between cases, so each case sets both, zeros included.
        list->SetSearchIncludeStatusSettings(c.include);
        list->SetSearchExcludeStatusSettings(c.exclude);
        Search(QStringLiteral("bread"));
        QStringList names = Names();
        QStringList expected = c.names;
        names.sort();
        expected.sort();
        EXPECT_EQ(names, expected) << c.name;
    }
}

// The exclusion goes by the whole key: 12 hides the document and not "3:12". The interview fill
// does not apply it.
TEST_F(FoodList2ModelTest, AnExcludedDocumentIsLeftOutByTheNameFillOnly)
{
    AddKinds();
    list->SetExcludeDocID(12);
    Search(QStringLiteral("bread"));
    EXPECT_FALSE(Names().contains(QStringLiteral("Bread, white"))) << "document 12 is the one being edited";
    EXPECT_TRUE(Names().contains(QStringLiteral("Bread, rye"))) << "3:12 is another food";

    list->SetIsInterviewMode(true);
    Search(QStringLiteral("bread, white"));
    EXPECT_TRUE(Names().contains(QStringLiteral("Bread, white"))) << "the interview lists every entry";
}

TEST_F(FoodList2ModelTest, ATemplateRowMakesANewFoodThroughCreateNew)
{
    AddKinds();
    list->SetIsShowWizards(true);
    window->show();
    Search(QStringLiteral("Banana bread"));
    // No food has both words, so the template rows stand alone and rows 1 and 2 are known.
    ASSERT_EQ(Names(), (QStringList{QStringLiteral("New Food..."), QStringLiteral("New Recipe...")}));
    EXPECT_TRUE(list->IsWizardSelected0(1));
    EXPECT_FALSE(list->IsWizardSelected0(0));

    QSignalSpy clicks(list, &FoodSelectionList::Click);
    // The handler must be in place before the click, because the click opens the window and does
    // not return until it is closed.
    TestSupport::WhenShown<QuickCreate>([](QuickCreate& shown) {
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("Create New"));
        EXPECT_EQ(shown.NameBox()->text(), QStringLiteral("Banana bread"));
        shown.CancelCmd()->click();
    });
    ClickRow(1);
    EXPECT_EQ(clicks.count(), 0) << "a cancelled window chooses nothing";
    // On a template row the id is empty while the name still gives the row's caption, so a caller
    // has to test the id to know whether a food is chosen.
    EXPECT_EQ(list->foodid(), QString()) << "a template row is no food";
    EXPECT_EQ(list->FoodName(), QStringLiteral("New Food..."));

    TestSupport::WhenShown<QuickCreate>([](QuickCreate& shown) { shown.OKCmd()->click(); });
    ClickRow(1);
    ASSERT_EQ(clicks.count(), 1);
    // The row now stands for the new document: the id found in the database by name must be the
    // one the list reports.
    const int32_t made = dbcc->docid(QStringLiteral("Banana bread"));
    ASSERT_GT(made, 0);
    EXPECT_EQ(list->foodid(), QString::number(made));
    EXPECT_EQ(list->FoodName(), QStringLiteral("Banana bread"));
    // The document was really written to the database, so it is deleted again to keep it out of
    // later searches.
    dbcc->Execute(QStringLiteral("DELETE FROM Documents WHERE ID=") + QString::number(made));
}

// Each SetFilter starts the wait anew, so five texts within 150 ms end in one fill for the last. A
// blank filter shortens the wait to 1 ms.
TEST_F(FoodList2ModelTest, QuickKeystrokesGiveOneSearchAfterTheLast)
{
    AddKinds();
    QSignalSpy filled(list, &FoodList2::ListChanged);
    for (const char* typed : {"b", "br", "bre", "brea", "bread"})
        list->SetFilter(QString::fromLatin1(typed));
    EXPECT_TRUE(Timer("FilterTimer")->isActive());
    EXPECT_EQ(Timer("FilterTimer")->interval(), 150);
    ASSERT_TRUE(filled.wait(TestSupport::TimeLimitMs(10000)));
    EXPECT_FALSE(Timer("FilterTimer")->isActive()) << "no other search waits";
    EXPECT_EQ(filled.count(), 1);

    list->SetFilter(QStringLiteral("  "));
    EXPECT_EQ(Timer("FilterTimer")->interval(), 1) << "a blank filter lists everything at once";
    ASSERT_TRUE(filled.wait(TestSupport::TimeLimitMs(10000)));
    EXPECT_EQ(Names().size(), 5);
}

// Twenty foods leave room for ten moves down, so each key really changes the row. No Change comes
// during the burst; it follows 200 ms after the last move.
TEST_F(FoodList2ModelTest, TenArrowMovesGiveOneChangeAfterTheLast)
{
    AddFoods(20);
    window->show();
    Search(QString());
    list->Foods()->setFocus();
    QSignalSpy changes(list, &FoodList2::Change);
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(list->Foods(), Qt::Key_Down);
    EXPECT_TRUE(Timer("RowChangeTimer")->isActive());
    EXPECT_EQ(Timer("RowChangeTimer")->interval(), 200);
    EXPECT_EQ(changes.count(), 0);
    ASSERT_TRUE(changes.wait(TestSupport::TimeLimitMs(10000)));
    EXPECT_FALSE(Timer("RowChangeTimer")->isActive()) << "no other change waits";
    EXPECT_EQ(changes.count(), 1);
}

// 600 foods in mode 1 give a page with a "More..." row at 501, so a food, that row and the header
// can be clicked in one list. The food raises DblClick in place of Click, not both.
TEST_F(FoodList2ModelTest, WithSingleClickSelectionAClickOnAFoodIsADoubleClick)
{
    AddFoods(600);
    list->SetIsSingleClickSelect(true);
    list->SetMode(1);
    window->show();
    Search(QStringLiteral("food"));
    ASSERT_EQ(Grid().TextMatrix(501, FoodList2::kColName), FoodList2::kMoreRowText);

    QSignalSpy clicks(list, &FoodSelectionList::Click);
    QSignalSpy doubles(list, &FoodSelectionList::DblClick);
    ClickRow(3);
    EXPECT_EQ(doubles.count(), 1);
    ClickRow(501);
    ClickRow(0);
    EXPECT_EQ(doubles.count(), 1) << "the More... row and the header choose nothing";
    EXPECT_EQ(clicks.count(), 0);
}

// The header counts as a row, so an empty list has a count of 1 and index 0 means no food. With
// four foods, 1000 and 5 both end at row 4, and -3 ends at 0. The last case must stay the one with
// index 2, since the checks after the loop read the food of that row, key 1002.
TEST_F(FoodList2ModelTest, AccessorsOfAnEmptyListAndTheCursorClamp)
{
    EXPECT_EQ(list->ListCount(), 1);
    EXPECT_EQ(list->foodid(), QString());
    EXPECT_EQ(list->FoodName(), QString());
    EXPECT_EQ(list->TType(), 0);

    AddFoods(4);
    Search(QString());
    ASSERT_EQ(list->ListCount(), 5);
    struct Case {
        int32_t index;
        int32_t row;
    };
    for (const Case c : {Case{1000, 4}, Case{5, 4}, Case{-3, 0}, Case{2, 2}}) {
        list->SetListIndex(c.index);
        EXPECT_EQ(list->ListIndex(), c.row) << c.index;
    }
    EXPECT_EQ(list->TType(), FoodList2::kRowFood);
    EXPECT_EQ(list->foodid(), QStringLiteral("1002"));
}

// The direction is remembered between sorts and forgotten by a new search, even though "food"
// lists the same three names as the empty filter.
TEST_F(FoodList2ModelTest, SortGoesDescendingFirstThenTogglesUntilANewFilter)
{
    AddFoods(3);
    Search(QString());
    list->Sort(FoodList2::kColName, false);
    EXPECT_EQ(Names(), (QStringList{"Food 3", "Food 2", "Food 1"})) << "a fresh sort goes descending";
    list->Sort(FoodList2::kColName, false);
    EXPECT_EQ(Names(), (QStringList{"Food 1", "Food 2", "Food 3"}));
    Search(QStringLiteral("food"));
    list->Sort(FoodList2::kColName, false);
    EXPECT_EQ(Names(), (QStringList{"Food 3", "Food 2", "Food 1"})) << "a new filter starts again";
}

TEST_F(FoodList2ModelTest, HeaderClicksSortTheNameColumnDescendingFirst)
{
    AddFoods(3);
    list->SetMode(1);
    window->show();
    Search(QStringLiteral("food"));
    ClickRow(0);
    EXPECT_EQ(Names(), (QStringList{"Food 3", "Food 2", "Food 1"}));
    ClickRow(0);
    EXPECT_EQ(Names(), (QStringList{"Food 1", "Food 2", "Food 3"}));
}

// The page holds 500 of 600 foods, and sorting it alone would give a wrong order. "Food 99" would
// head the sorted page too, so the count of 601 is what proves that all matches were fetched.
TEST_F(FoodList2ModelTest, AHeaderClickOnAPartialListListsEveryMatchBeforeSorting)
{
    AddFoods(600);
    list->SetMode(1);
    window->show();
    Search(QStringLiteral("food"));
    ASSERT_EQ(list->ListCount(), 502);
    ClickRow(0);
    EXPECT_EQ(list->ListCount(), 601) << "no More... row";
    EXPECT_EQ(Grid().TextMatrix(1, FoodList2::kColName), QStringLiteral("Food 99"))
        << "names descending, as texts";
}

// The count of 1 is the caption row, and the captions of the value columns must survive along with
// "Food".
TEST_F(FoodList2ModelTest, ClearEmptiesTheRowsAndKeepsTheCaptions)
{
    AddFoods(3);
    list->SetMode(1);
    Search(QString());
    list->Clear();
    EXPECT_EQ(list->ListCount(), 1);
    EXPECT_EQ(Grid().TextMatrix(0, FoodList2::kColName), QStringLiteral("Food"));
    EXPECT_EQ(Grid().TextMatrix(0, FoodList2::kColPer100g), QStringLiteral("100g"));
}

// Options are read from and written to the section named by RegKey, so changing the key changes
// the options at once. In interview mode, auto-select is forced on, the options button is hidden
// and changes are not stored.
TEST_F(FoodList2ModelTest, SettingsLiveUnderTheHostsSection)
{
    EXPECT_EQ(list->RegKey(), QStringLiteral("FoodList"));
    list->SetIsSingleClickSelect(true);
    EXPECT_TRUE(Win32API::GetBoolSetting(QStringLiteral("FoodList"), QStringLiteral("SingleClickSelect"), false));
    list->SetRegKey(QStringLiteral("EditFoods"));
    EXPECT_FALSE(list->IsSingleClickSelect()) << "another host keeps its own choices";

    list->SetIsShowOptionsButton(true);
    list->SetIsAutoSelectFirst(false);
    list->SetIsInterviewMode(true);
    EXPECT_TRUE(list->IsAutoSelectFirst());
    list->SetIsAutoSelectFirst(false);
    // The default passed in is the opposite of the expected value, so a missing entry would fail
    // the check. The false was stored before the interview began; the next steps store true and
    // repeat the attempt to show that the interview leaves it alone.
    EXPECT_TRUE(Win32API::GetBoolSetting(QStringLiteral("EditFoods"), QStringLiteral("AutoSelectFirst"), true) == false);
    list->SetIsInterviewMode(false);
    list->SetIsAutoSelectFirst(true);
    list->SetIsInterviewMode(true);
    list->SetIsAutoSelectFirst(false);
    EXPECT_TRUE(Win32API::GetBoolSetting(QStringLiteral("EditFoods"), QStringLiteral("AutoSelectFirst"), false))
        << "the interview stores nothing";
    EXPECT_FALSE(list->IsShowOptionsButton());
    list->SetIsInterviewMode(false);

    // Written straight to the settings, not through the list, so the list must read the stored
    // value when asked.
    Win32API::SaveBoolSetting(QStringLiteral("EditFoods"), QStringLiteral("ShowKeyWords"), true);
    EXPECT_TRUE(list->IsShowKeyWords());
    list->SetDatabaseControl(nullptr);
    EXPECT_FALSE(list->IsShowKeyWords()) << "no database, no keywords";
}

// Row 0 is no target for a move: up from row 1 stays at 1, and down from the last row stays there.
TEST_F(FoodList2ModelTest, RowMovesStopAtTheFirstAndLastRows)
{
    list->MoveDown1();
    EXPECT_EQ(list->ListIndex(), 0) << "an empty list does not move";
    AddFoods(3);
    Search(QString());
    list->SetListIndex(1);
    list->MoveUp1();
    EXPECT_EQ(list->ListIndex(), 1);
    list->MoveDown1();
    EXPECT_EQ(list->ListIndex(), 2);
    list->SetListIndex(3);
    list->MoveDown1();
    EXPECT_EQ(list->ListIndex(), 3);
}

// Mode 1 needs the nutrient cache. When its build is cancelled, the list adds the database's
// documents to its exclude mask, so the two data-source foods remain, and it stores CancelFirstUse
// as false.
TEST_F(FoodList2ModelTest, ACancelledNutrientCacheLeavesTheDatabasesFoodsOutOfTheQueryLayout)
{
    AddKinds();
    DatabaseTools::DataPublisherOpener::Set([] { return std::make_unique<CancellingPublisher>(); });
    list->SetMode(1);
    Search(QStringLiteral("bread"));
    // The opener is shared by the whole program, so it is put back before the checks, even if one
    // of them then fails.
    DatabaseTools::DataPublisherOpener::Set({});
    EXPECT_EQ(Names(), (QStringList{"Bread, rye", "Bread, wholemeal"}));
    EXPECT_EQ(list->SearchExcludeStatusSettings() & DBClass::kDatabaseDocument, DBClass::kDatabaseDocument);
    EXPECT_FALSE(Win32API::GetBoolSetting(QStringLiteral("FoodList"), QStringLiteral("CancelFirstUse"), true));
}

// Rows are looked up by name because ranking decides their order; the 1 added skips the caption
// row. The line puts the source name before the position, so an entry without one shows two
// blanks.
TEST_F(FoodList2ModelTest, TheStatusLineTellsWhereTheCursorIs)
{
    AddKinds();
    Search(QStringLiteral("bread"));
    const int32_t rye = static_cast<int32_t>(Names().indexOf(QStringLiteral("Bread, rye"))) + 1;
    const int32_t white = static_cast<int32_t>(Names().indexOf(QStringLiteral("Bread, white"))) + 1;
    struct Case {
        int32_t row;
        QString text;
    };
    for (const Case& c : {Case{0, QStringLiteral(" Press Down arrow then Enter to select")},
                          Case{rye, QStringLiteral(" USDA (%1 of 5)").arg(rye)},
                          Case{white, QStringLiteral("  (%1 of 5)").arg(white)}}) {
        list->SetListIndex(c.row);
        EXPECT_EQ(list->Info()->text(), c.text) << c.row;
    }
}

// A hundred foods make the three top rows reachable, so each call really scrolls.
TEST_F(FoodList2ModelTest, ScrollingGivesOneAfterScrollAfterTheLast)
{
    AddFoods(100);
    window->show();
    Search(QString());
    QSignalSpy scrolled(list, &FoodSelectionList::AfterScroll);
    for (int32_t top : {10, 20, 30})
        list->Foods()->SetTopRow(top);
    EXPECT_EQ(Timer("ScrollTimer")->interval(), 500);
    EXPECT_EQ(scrolled.count(), 0);
    ASSERT_TRUE(scrolled.wait(TestSupport::TimeLimitMs(10000)));
    // The extra wait is longer than the 500 ms interval, so a second signal would have arrived by
    // then.
    QTest::qWait(700);
    EXPECT_EQ(scrolled.count(), 1);
}

TEST_F(FoodList2ModelTest, TheOptionsMenuFlipsAnOptionAndRaisesMouseUp)
{
    list->SetIsShowOptionsButton(true);
    window->show();
    QSignalSpy mouseUps(list, &FoodSelectionList::MouseUp);
    bool shown = false;
    // The menu keeps the click from returning until it closes, so the steps inside it are queued
    // beforehand. That also keeps the captured local variables alive while they run.
    QTimer::singleShot(50, [&] {
        QMenu* menu = list->OptionsMenu();
        shown = menu->isVisible();
        const QList<QAction*> items = menu->actions();
        ASSERT_EQ(items.size(), 3);
        EXPECT_EQ(items[0]->text(), QStringLiteral("Show Keywords"));
        EXPECT_TRUE(items[1]->isChecked()) << "Auto Select First Item is on by default";
        EXPECT_FALSE(items[2]->isChecked());
        items[2]->trigger();
        menu->close();
    });
    list->OptionsCmd()->click();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(list->IsSingleClickSelect());
    // Triggering the item from code raises one MouseUp and closing the menu raises the other.
    EXPECT_EQ(mouseUps.count(), 2) << "one for the choice, one as the menu closes";
}

// The current switches are copied and one is changed, so the others keep their values. The search
// that finds the wrong size reports it by grid row and column and corrects it; the next search
// therefore adds no message.
TEST_F(FoodList2ModelTest, UnderDevenvAWrongCellFontIsToldAndMended)
{
    SwitchSet switches = SwitchFlags::Current();
    switches.devEnv = true;
    SwitchFlags::Set(switches);
    AddFoods(3);
    Search(QString());
    Grid().SetCell(GridModel::CellProperty::FontSize, 2, FoodList2::kColName, -1, -1, 20.0);
    Search(QStringLiteral("food"));
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Invalid font at row 2 col 1."));
    Search(QString());
    EXPECT_EQ(messages.Count(), 1) << "the fonts were mended";
}

// The inner list and the options button are checked by themselves, since they are what the user
// would click.
TEST_F(FoodList2ModelTest, DisableUIDisablesTheListAndItsControls)
{
    list->DisableUI();
    EXPECT_FALSE(list->isEnabled());
    EXPECT_FALSE(list->Foods()->isEnabled());
    EXPECT_FALSE(list->OptionsCmd()->isEnabled());
}

}  // namespace
