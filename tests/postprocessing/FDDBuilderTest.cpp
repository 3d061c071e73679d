// The food description mapping window as the user drives it: the candidate
// foods of a description, the stored mapping ticked, ticks stored when the
// user moves on, the filters and "Mark As Approved", "Accept && Next", and
// the run of "Accept All" with its pause, stop, counters and no-match list;
// the window opened from the utilities window without a database.

#include "fooddescriptions/FDDMatchFixture.h"

#include "controls/ProgressBarEx.h"
#include "core/ClockTimer.h"
#include "core/GlobalX.h"
#include "fooddescriptions/FDDBuilder.h"
#include "postprocessing/DBUtilsFrm.h"
#include "support/FakeClock.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

using namespace FDDMatchTest;

// Gives source 30 the test's foods and the other four sources one food each that resembles no
// description, with ids such as 9000 + 31 = 9031. With these in place the window does not report
// missing sources, which would upset the message counts.
std::vector<Reference> Sources(const std::vector<Food>& foods)
{
    std::vector<Reference> sources{{30, foods}};
    for (int32_t id : {31, 20, 6, 5})
        sources.push_back({id, {{QStringLiteral("Zzyzx, placeholder"), 9000 + id}}});
    return sources;
}

// The candidate keys join the source and the food id, so "30:2" below is the white bread of this
// list.
const std::vector<Food> kBreadAndApples{{QStringLiteral("Apple, raw"), 1},
                                        {QStringLiteral("Bread, white"), 2},
                                        {QStringLiteral("Bread, white, sliced"), 3},
                                        {QStringLiteral("Bread, white, toasted"), 4}};

// Drives the one FDDBuilder instance by mouse and keyboard on a database made for each test.
// Timers run on a fake clock: LoadCandidates fires the one that waits for a pause in typing, and
// RunTicks the one that works through the descriptions. Show must come first, since the other
// helpers use window.
class FDDBuilderTest : public FDDMatchDatabaseTest {
protected:
    void SetUp() override
    {
        FDDMatchDatabaseTest::SetUp();
        // No message is shown while a transaction of the program's is open.
        messages.RefuseInsideTransaction();
    }
    void TearDown() override
    {
        // Both windows go before the base class tears down, so neither is alive while it does. A
        // pointer that is already null is harmless to delete.
        delete FDDBuilder::Instance();
        delete utilities.data();
        FDDMatchDatabaseTest::TearDown();
    }
    // The window on a Vollarn study with the descriptions and the foods of
    // data source 30, bound as the main window's command binds it.
    void Show(const std::vector<Description>& descriptions, const std::vector<Food>& foods,
              const std::function<void(MyDatabase&)>& fill = {}, const std::vector<Reference>* references = nullptr)
    {
        // No term rows are given to the survey.
        const std::vector<TermRow> terms;
        // If references is passed it replaces the sources built from foods, and foods is then
        // ignored.
        ASSERT_NO_FATAL_FAILURE(MakeSurvey(QStringLiteral("Vollarn recalls.kvb"), descriptions,
                                           references ? *references : Sources(foods), &terms, fill));
        window = FDDBuilder::Instance();
        window->Init(db);
        window->show();
        // The helpers click at positions taken from the lists' layout, so the window has to be on
        // screen first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        LoadCandidates();
    }
    // Lets the pause in typing pass: the candidates load.
    void LoadCandidates()
    {
        // The clock is moved past the pause and the timer fired by hand, so no test waits in real
        // time and the moment of loading is fixed.
        clock.Advance(1);
        window->GoTimer()->FireIfDue();
    }
    void Select(int row)
    {
        QListWidget* list = window->List();
        ASSERT_LT(row, list->count());
        // An item outside the visible part has a rectangle outside the viewport, and a click there
        // would miss it.
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        ASSERT_EQ(list->currentRow(), row);
        // A new selection reloads the candidates after the same pause as typing does, so without
        // this the old list would be examined.
        LoadCandidates();
    }
    // Ticks or unticks a candidate with the keyboard, as a user would.
    void Toggle(int row)
    {
        // The click makes the row current and the space key then flips its tick. Calling it twice
        // for the same row restores the earlier state.
        QListWidget* list = window->List2();
        ASSERT_LT(row, list->count());
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        QTest::keyClick(list, Qt::Key_Space);
    }
    void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Runs the ticks of the run until it stops asking for more.
    void RunTicks(int most = 1000)
    {
        // Each pass moves the clock by 0.02 and fires the run's timer if it is due. A finished,
        // stopped or paused run has nothing due and ends the loop at once. RunTicks(1) handles one
        // description, and the limit keeps a run that never ends from hanging the test.
        for (int i = 0; i < most; ++i) {
            clock.Advance(0.02);
            if (!window->Timer()->FireIfDue())
                return;
        }
    }
    void ChooseFilter(const QString& filter)
    {
        QComboBox* combo = window->ListFilter();
        combo->setFocus();
        // Arrow keys change the filter as a user would, passing through the entries in between.
        // For a name the box does not hold, findText gives -1, so the keys go up to the first
        // entry, where the index stops changing and the assertion ends the loop.
        while (combo->currentText() != filter) {
            const int before = combo->currentIndex();
            QTest::keyClick(combo, combo->findText(filter) > before ? Qt::Key_Down : Qt::Key_Up);
            ASSERT_NE(combo->currentIndex(), before);
        }
    }
    // Puts the tick in front of the text, so order, wording and state can be compared in one list.
    QStringList Candidates() const
    {
        QStringList items;
        for (int i = 0; i < window->List2()->count(); ++i) {
            const QListWidgetItem* item = window->List2()->item(i);
            items << (item->checkState() == Qt::Checked ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + item->text();
        }
        return items;
    }
    QStringList Listed() const
    {
        QStringList names;
        for (int i = 0; i < window->List()->count(); ++i)
            names << window->List()->item(i)->text();
        return names;
    }

    TestSupport::FakeClock clock;
    // A guarded pointer turns null by itself when the window is deleted.
    QPointer<FDDBuilder> window;
    // Parent of the utilities window; TearDown deletes that window while this one still exists.
    QWidget owner;
    QPointer<DBUtilsFrm> utilities;
};

// ---- Candidates and ticks ------------------------------------------------------------------

TEST_F(FDDBuilderTest, TheFirstDescriptionShowsItsCandidatesBestFirstAndItsUses)
{
    ASSERT_NO_FATAL_FAILURE(Show({{301, QStringLiteral("bread,white")}, {302, QStringLiteral("bread,white,sliced")}},
                                 kBreadAndApples, [](MyDatabase& d) {
                                     d.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName, FoodId, Qty) "
                                                              "VALUES (1, 0, 'bread,white', 301, '2 slices')"));
                                 }));
    EXPECT_EQ(Listed(), (QStringList{"bread,white", "bread,white,sliced"}));
    EXPECT_EQ(window->FoodDesc()->text(), QStringLiteral("bread,white"));
    EXPECT_EQ(window->FoodName()->text(), QStringLiteral("bread,white"));
    // The number in braces counts the terms of the description found in the food's name. Bread and
    // white make 2 for all three foods; sliced and toasted add nothing, because the description
    // does not ask for them.
    EXPECT_EQ(Candidates(), (QStringList{"[ ] SOURCE30: BREAD, WHITE  {2-BREAD,WHITE}",
                                         "[ ] SOURCE30: BREAD, WHITE, SLICED  {2-BREAD,WHITE}",
                                         "[ ] SOURCE30: BREAD, WHITE, TOASTED  {2-BREAD,WHITE}"}));
    EXPECT_EQ(window->CandidateKeys(), (QStringList{"30:2", "30:3", "30:4"}));
    ASSERT_EQ(window->UsageList()->count(), 1);
    EXPECT_EQ(window->UsageList()->item(0)->text(), QStringLiteral("2 slices - 1"));
    // A filled list starts without a current row, so no candidate looks chosen before the user
    // acts.
    EXPECT_EQ(window->List2()->currentRow(), -1);
}

TEST_F(FDDBuilderTest, AStoredFoodThatIsNoCandidateLeadsTheListTicked)
{
    // Food 999 is in no reference source, so it can only be shown under its stored name. Food 1 is
    // also a candidate, and takes the candidate's text instead of the stored one.
    ASSERT_NO_FATAL_FAILURE(Show({{301, QStringLiteral("apple,raw")}}, kBreadAndApples, [](MyDatabase& d) {
        AddMappingRow(d, 301, 0, QStringLiteral("Apple, old kind"), 30, 999, QStringLiteral("$SOURCE=USER"));
        AddMappingRow(d, 301, 1, QStringLiteral("Apple, raw"), 30, 1, QStringLiteral("$SOURCE=USER"));
    }));
    EXPECT_EQ(Candidates(), (QStringList{"[x] Apple, old kind", "[x] SOURCE30: APPLE, RAW  {2-APPLE,RAW}"}));
    EXPECT_EQ(window->CandidateKeys(), (QStringList{"30:999", "30:1"}));
    // Ticks set while loading do not count as changes by the user. If they did, the Refresh below
    // would write the mapping again.
    EXPECT_FALSE(window->IsTicksPending());
    // Untouched, the mapping stays as stored.
    ASSERT_NO_FATAL_FAILURE(Click(window->InitCmd()));
    EXPECT_EQ(MappingRows(301).size(), 2);
}

TEST_F(FDDBuilderTest, TicksAreStoredWhenTheUserMovesOnAsOneUserRowPerTick)
{
    ASSERT_NO_FATAL_FAILURE(Show({{301, QStringLiteral("apple,raw")}, {302, QStringLiteral("bread,white")}}, kBreadAndApples,
                                 [](MyDatabase& d) {
                                     // The description starts with one automatic row, so the test
                                     // also shows what becomes of it once the user adds ticks.
                                     AddMappingRow(d, 302, 0, QStringLiteral("Bread, white"), 30, 2, QStringLiteral("$SOURCE=AUTO"));
                                 }));
    ASSERT_NO_FATAL_FAILURE(Select(1));
    EXPECT_EQ(Candidates().first(), QStringLiteral("[x] SOURCE30: BREAD, WHITE  {2-BREAD,WHITE}"));
    ASSERT_NO_FATAL_FAILURE(Toggle(1));
    ASSERT_NO_FATAL_FAILURE(Toggle(2));
    EXPECT_TRUE(window->IsTicksPending());
    EXPECT_EQ(MappingRows(302).size(), 1) << "not stored before the user moves on";
    TestSupport::SaveScreenshot(window, QStringLiteral("FDDBuilder-ticked"));
    ASSERT_NO_FATAL_FAILURE(Select(0));
    // Storing replaces the whole mapping: rows are numbered from 0 in list order, the names are
    // the candidates' texts, and the row that was AUTO is now USER like the two new ones.
    EXPECT_EQ(MappingRows(302), (QStringList{"0|SOURCE30: BREAD, WHITE  {2-BREAD,WHITE}|30:2|1g|$SOURCE=USER",
                                             "1|SOURCE30: BREAD, WHITE, SLICED  {2-BREAD,WHITE}|30:3|1g|$SOURCE=USER",
                                             "2|SOURCE30: BREAD, WHITE, TOASTED  {2-BREAD,WHITE}|30:4|1g|$SOURCE=USER"}));
    // Unticking every entry and moving on leaves the description unmapped.
    ASSERT_NO_FATAL_FAILURE(Select(1));
    for (int row : {0, 1, 2})
        ASSERT_NO_FATAL_FAILURE(Toggle(row));
    ASSERT_NO_FATAL_FAILURE(Select(0));
    // An empty set of ticks is stored as well and is not taken for "nothing to do".
    EXPECT_TRUE(MappingRows(302).isEmpty());
}

TEST_F(FDDBuilderTest, TheFilterRefreshAndEditingStoreTheTicksFirst)
{
    ASSERT_NO_FATAL_FAILURE(Show({{301, QStringLiteral("apple,raw")}, {302, QStringLiteral("bread,white")}}, kBreadAndApples));
    ASSERT_NO_FATAL_FAILURE(Toggle(0));
    // The tick has to be stored before the list is built again; otherwise "apple,raw" would still
    // count as unmapped and be listed.
    ChooseFilter(QStringLiteral("Not Mapped"));
    EXPECT_EQ(MappingRows(301).size(), 1);
    EXPECT_EQ(Listed(), QStringList{"bread,white"});
    ChooseFilter(QStringLiteral("All"));
    ASSERT_NO_FATAL_FAILURE(Select(1));
    ASSERT_NO_FATAL_FAILURE(Toggle(0));
    ASSERT_NO_FATAL_FAILURE(Click(window->InitCmd()));
    EXPECT_EQ(MappingRows(302).size(), 1);
    // After Refresh the same position is selected again.
    EXPECT_EQ(window->List()->currentRow(), 1);
    // Typing reloads the candidates for the edited text once typing pauses.
    window->FoodDesc()->setFocus();
    // Selects the old text so that the typed one replaces it.
    window->FoodDesc()->selectAll();
    QTest::keyClicks(window->FoodDesc(), QStringLiteral("bread,white,toasted"));
    // The old candidates vanish at the first keystroke, so until the pause has passed none can be
    // ticked for a text that is no longer there.
    EXPECT_EQ(window->List2()->count(), 0);
    LoadCandidates();
    // All three terms now match the toasted bread, which moves it ahead of the plain white bread.
    EXPECT_EQ(window->List2()->item(0)->text(), QStringLiteral("SOURCE30: BREAD, WHITE, TOASTED  {3-BREAD,WHITE,TOASTED}"));
}

TEST_F(FDDBuilderTest, ATickedEntryThatNamesNoFoodIsNotStored)
{
    std::vector<Food> foods;
    // The number is padded to three digits, so that sorting by name keeps the foods in the order
    // of their ids.
    for (int i = 0; i < 150; ++i)
        foods.push_back({QStringLiteral("Apple, kind %1").arg(i, 3, 10, QLatin1Char('0')), 1000 + i});
    ASSERT_NO_FATAL_FAILURE(Show({{301, QStringLiteral("apple,zzz")}, {302, QStringLiteral("bread")}}, foods));
    // No best or good match and 150 weak ones: the first 101 and "-- more --".
    ASSERT_EQ(window->List2()->count(), 102);
    EXPECT_EQ(window->List2()->item(100)->text(), QStringLiteral("source30: apple, kind 100  {1-apple,zzz}"));
    EXPECT_EQ(window->List2()->item(101)->text(), FDDBuilder::kMoreEntry);
    // The last entry has an empty key, and by this it can be told from a food when the ticks are
    // stored.
    EXPECT_EQ(window->CandidateKeys().value(101), QString());
    ASSERT_NO_FATAL_FAILURE(Toggle(101));
    ASSERT_NO_FATAL_FAILURE(Toggle(0));
    ASSERT_NO_FATAL_FAILURE(Select(1));
    // Two entries were ticked and one is stored, numbered 0: the entry without a key is skipped
    // without a message and leaves no gap.
    EXPECT_EQ(MappingRows(301), QStringList{"0|source30: apple, kind 000  {1-apple,zzz}|30:1000|1g|$SOURCE=USER"});
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(FDDBuilderTest, MarkAsApprovedServesTheMappedListsAndMovesEveryListedDescription)
{
    ASSERT_NO_FATAL_FAILURE(Show({{301, QStringLiteral("apple,raw")}, {302, QStringLiteral("bread,white")},
                                  {303, QStringLiteral("cheese")}},
                                 kBreadAndApples, [](MyDatabase& d) {
                                     AddMappingRow(d, 301, 0, QStringLiteral("Apple"), 30, 1, QStringLiteral("$SOURCE=USER"));
                                     AddMappingRow(d, 302, 0, QStringLiteral("Bread"), 30, 2, QStringLiteral("$SOURCE=USER"));
                                 }));
    // The button is off for "All" and "Not Mapped", as approving makes sense only for lists of
    // mapped descriptions.
    EXPECT_FALSE(window->MarkAsApprovedCmd()->isEnabled());
    ChooseFilter(QStringLiteral("Not Mapped"));
    EXPECT_FALSE(window->MarkAsApprovedCmd()->isEnabled());
    ChooseFilter(QStringLiteral("User Mapped"));
    ASSERT_TRUE(window->MarkAsApprovedCmd()->isEnabled());
    EXPECT_EQ(Listed(), (QStringList{"apple,raw", "bread,white"}));
    // One description is selected, yet both are moved below: the command works on the list and not
    // on the selection.
    ASSERT_NO_FATAL_FAILURE(Select(0));
    messages.Answer(GlobalX::MsgResult::Yes);
    ASSERT_NO_FATAL_FAILURE(Click(window->MarkAsApprovedCmd()));
    EXPECT_EQ(messages.Last().text, QStringLiteral("WARNING: Are you sure...?"));
    // A missing folder would give an empty text and thus 0, which the next line rules out.
    const int32_t approved = Text(QStringLiteral("SELECT ID FROM Folders WHERE Name = 'Foods-Approved'")).toInt();
    ASSERT_NE(approved, 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE FolderID = ") + QString::number(approved)), 2);
    EXPECT_TRUE(Listed().isEmpty());
    ChooseFilter(QStringLiteral("All"));
    // Approved descriptions leave "All" too, so that filter covers only what is still to be worked
    // on.
    EXPECT_EQ(Listed(), QStringList{"cheese"});
}

TEST_F(FDDBuilderTest, AcceptAndNextGivesAnUnmappedDescriptionItsBestMatchesAndMovesOn)
{
    ASSERT_NO_FATAL_FAILURE(Show({{301, QStringLiteral("bread,white")}, {302, QStringLiteral("bread,white,sliced")}},
                                 kBreadAndApples));
    // The edited text is matched for the candidates; the description by its own name.
    window->FoodDesc()->setText(QStringLiteral("apple"));
    LoadCandidates();
    ASSERT_NO_FATAL_FAILURE(Click(window->AcceptCmd()));
    // Rows written by the program carry the plain food name and $SOURCE=AUTO, whereas ticks store
    // the candidate's text and $SOURCE=USER.
    EXPECT_EQ(MappingRows(301), (QStringList{"0|Bread, white|30:2|1g|$SOURCE=AUTO", "1|Bread, white, sliced|30:3|1g|$SOURCE=AUTO",
                                             "2|Bread, white, toasted|30:4|1g|$SOURCE=AUTO"}));
    EXPECT_EQ(window->List()->currentRow(), 1);
    EXPECT_EQ(window->ProcessedCount(), 1);
    EXPECT_EQ(window->MatchedCount(), 1);
    // A mapped description keeps its rows.
    ASSERT_NO_FATAL_FAILURE(Select(0));
    // One of the three stored foods is unticked. Accepting must keep the remaining two; matching
    // the description again would bring back the third.
    ASSERT_NO_FATAL_FAILURE(Toggle(0));
    ASSERT_NO_FATAL_FAILURE(Click(window->AcceptCmd()));
    EXPECT_EQ(MappingRows(301).size(), 2);
}

// ---- The run ------------------------------------------------------------------------------------

TEST_F(FDDBuilderTest, ARunMapsTheUnmappedDescriptionsAndListsThoseWithoutABestMatch)
{
    ASSERT_NO_FATAL_FAILURE(Show({{301, QStringLiteral("apple,raw")}, {302, QStringLiteral("bread,white")},
                                  {303, QStringLiteral("quince,poached")}, {304, QStringLiteral("bread,white,sliced")}},
                                 kBreadAndApples, [](MyDatabase& d) {
                                     // A mapping made by the user, with a single row where
                                     // matching could offer more. The run has to leave it as it
                                     // is.
                                     AddMappingRow(d, 304, 0, QStringLiteral("Bread, white"), 30, 2, QStringLiteral("$SOURCE=USER"));
                                 }));
    TestSupport::SaveScreenshot(window, QStringLiteral("FDDBuilder"));
    ASSERT_NO_FATAL_FAILURE(Click(window->StartCmd()));
    EXPECT_EQ(window->StartCmd()->text(), QStringLiteral("Stop"));
    EXPECT_TRUE(window->PauseCmd()->isEnabled());
    // The run holds one transaction open from its start to its end, so the rows are committed
    // together when it finishes or is stopped.
    EXPECT_EQ(db->DB()->TransactionDepth(), 1);
    // During a run the candidate list serves as the log.
    EXPECT_EQ(window->List2()->item(0)->text(), QStringLiteral("started "));
    clock.Advance(0.02);
    ASSERT_TRUE(window->Timer()->FireIfDue());
    TestSupport::SaveScreenshot(window, QStringLiteral("FDDBuilder-run"));
    RunTicks();
    EXPECT_EQ(window->StartCmd()->text(), QStringLiteral("Accept All"));
    EXPECT_FALSE(window->PauseCmd()->isEnabled());
    EXPECT_EQ(db->DB()->TransactionDepth(), 0);
    EXPECT_EQ(MappingRows(301), QStringList{"0|Apple, raw|30:1|1g|$SOURCE=AUTO"});
    EXPECT_EQ(MappingRows(302).size(), 3);
    EXPECT_TRUE(MappingRows(303).isEmpty());
    EXPECT_EQ(MappingRows(304), QStringList{"0|Bread, white|30:2|1g|$SOURCE=USER"});
    ASSERT_EQ(window->NoMatchList()->count(), 1);
    EXPECT_EQ(window->NoMatchList()->item(0)->text(), QStringLiteral("quince,poached ---- NO MATCH"));
    // The description that was already mapped counts as a success: 301, 302 and 304 make 3 of 4,
    // and only the quince is missing.
    EXPECT_EQ(window->SuccessBox()->text(), QStringLiteral("success=75% (3 of 4)"));
}

TEST_F(FDDBuilderTest, TheSuccessLineOfThreeDescriptionsOneWithoutABestMatch)
{
    ASSERT_NO_FATAL_FAILURE(Show({{301, QStringLiteral("apple,raw")}, {302, QStringLiteral("bread,white")},
                                  {303, QStringLiteral("quince,poached")}},
                                 kBreadAndApples));
    ASSERT_NO_FATAL_FAILURE(Click(window->StartCmd()));
    RunTicks();
    // 2 of 3 is 66.67 percent and is rounded, not cut off, to 67.
    EXPECT_EQ(window->SuccessBox()->text(), QStringLiteral("success=67% (2 of 3)"));
    EXPECT_EQ(MappingRows(302), (QStringList{"0|Bread, white|30:2|1g|$SOURCE=AUTO", "1|Bread, white, sliced|30:3|1g|$SOURCE=AUTO",
                                             "2|Bread, white, toasted|30:4|1g|$SOURCE=AUTO"}));
    EXPECT_EQ(window->NoMatchList()->item(0)->text(), QStringLiteral("quince,poached ---- NO MATCH"));
}

TEST_F(FDDBuilderTest, PauseHoldsTheRunStopCommitsAndANewRunStartsAfresh)
{
    ASSERT_NO_FATAL_FAILURE(Show({{301, QStringLiteral("apple,raw")}, {302, QStringLiteral("bread,white")},
                                  {303, QStringLiteral("bread,white,toasted")}},
                                 kBreadAndApples));
    ASSERT_NO_FATAL_FAILURE(Click(window->StartCmd()));
    RunTicks(1);
    ASSERT_NO_FATAL_FAILURE(Click(window->PauseCmd()));
    EXPECT_EQ(window->PauseCmd()->text(), QStringLiteral("Resume"));
    // With the run paused the timer is not due, so this returns at its first pass and the counter
    // stays at 1.
    RunTicks();
    EXPECT_EQ(window->ProcessedCount(), 1) << "no tick while paused";
    ASSERT_NO_FATAL_FAILURE(Click(window->PauseCmd()));
    EXPECT_EQ(window->PauseCmd()->text(), QStringLiteral("Pause"));
    RunTicks(1);
    EXPECT_EQ(window->ProcessedCount(), 2);
    // The same button starts and stops; while a run is going, this click stops it.
    ASSERT_NO_FATAL_FAILURE(Click(window->StartCmd()));
    EXPECT_EQ(window->StartCmd()->text(), QStringLiteral("Accept All"));
    EXPECT_EQ(db->DB()->TransactionDepth(), 0);
    // Stopping keeps the work of the two ticks done so far, and the third description is left
    // untouched.
    EXPECT_EQ(MappingRows(301).size(), 1);
    EXPECT_EQ(MappingRows(302).size(), 3);
    EXPECT_TRUE(MappingRows(303).isEmpty());
    ASSERT_NO_FATAL_FAILURE(Click(window->StartCmd()));
    // A new run does not continue the stopped one: both counters and the position are back at 0
    // before its first tick.
    EXPECT_EQ(window->ProcessedCount(), 0);
    EXPECT_EQ(window->MatchedCount(), 0);
    EXPECT_EQ(window->RunPosition(), 0);
    RunTicks(1);
    EXPECT_EQ(window->RunPosition(), 1);
    // Ends the run, so that its transaction is not open when the test is torn down.
    ASSERT_NO_FATAL_FAILURE(Click(window->StartCmd()));
}

TEST_F(FDDBuilderTest, ClosingTheWindowDuringARunStopsItAndKeepsWhatItWrote)
{
    ASSERT_NO_FATAL_FAILURE(Show({{301, QStringLiteral("apple,raw")}, {302, QStringLiteral("bread,white")}}, kBreadAndApples));
    ASSERT_NO_FATAL_FAILURE(Click(window->StartCmd()));
    RunTicks(1);
    // Closing has to do what Stop does: commit the open transaction and halt the timer. The window
    // object itself lives on, so it can still be asked below, but it has let go of the database.
    window->close();
    EXPECT_EQ(db->DB()->TransactionDepth(), 0);
    EXPECT_EQ(MappingRows(301).size(), 1);
    EXPECT_FALSE(window->Timer()->IsActive());
    EXPECT_EQ(window->Database(), nullptr);
}

TEST_F(FDDBuilderTest, ARunOverAnEmptyListReadsZeroOfZero)
{
    ASSERT_NO_FATAL_FAILURE(Show({}, kBreadAndApples));
    ASSERT_NO_FATAL_FAILURE(Click(window->StartCmd()));
    RunTicks();
    // An empty list must not lead to a division by zero; the share is given as 0.
    EXPECT_EQ(window->SuccessBox()->text(), QStringLiteral("success=0% (0 of 0)"));
    EXPECT_EQ(FDDBuilder::SuccessLine(30, 40), QStringLiteral("success=75% (30 of 40)"));
    // 1 of 8 is exactly 12.5 percent and reads 12, so a half is not rounded up here.
    EXPECT_EQ(FDDBuilder::SuccessLine(1, 8), QStringLiteral("success=12% (1 of 8)"));
}

// ---- Reach without a database ----------------------------------------------------------------------

TEST_F(FDDBuilderTest, TheUtilitiesWindowShowsItUnboundAndItsCommandsSaySo)
{
    // A database exists and is bound to the utilities window, but that window does not hand it on
    // to the mapping window.
    const std::vector<TermRow> terms;
    ASSERT_NO_FATAL_FAILURE(MakeSurvey(QStringLiteral("Vollarn recalls.kvb"), {{301, QStringLiteral("apple,raw")}},
                                       Sources(kBreadAndApples), &terms));
    utilities = new DBUtilsFrm(&owner);
    utilities->Init(db);
    // The test adds the list entry itself and then selects it with the mouse, since UtilCmd acts
    // on the selected step.
    auto* entry = new QListWidgetItem(QStringLiteral("Food description mapping"), utilities->List());
    entry->setData(Qt::UserRole, 2);
    utilities->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(utilities));
    QListWidget* steps = utilities->List();
    QTest::mouseClick(steps->viewport(), Qt::LeftButton, {}, steps->visualItemRect(entry).center());
    QTest::mouseClick(utilities->UtilCmd(), Qt::LeftButton);
    EXPECT_FALSE(utilities->isVisible());
    // Fetched only after the click, which has to be what made the window visible.
    window = FDDBuilder::Instance();
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->parentWidget(), nullptr);
    EXPECT_EQ(window->List()->count(), 0);
    // The casts give the braced list the one pointer type that Click takes.
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(window->InitCmd()),
                                    static_cast<QAbstractButton*>(window->DeleteAllCmd()),
                                    static_cast<QAbstractButton*>(window->StartCmd())}) {
        messages.Clear();
        ASSERT_NO_FATAL_FAILURE(Click(button));
        ASSERT_EQ(messages.Count(), 1) << button->text().toStdString();
        EXPECT_TRUE(messages.Last().text.startsWith(QStringLiteral("No food database is bound")));
    }
    // The refused start must not leave the caption at "Stop", as if a run were going.
    EXPECT_EQ(window->StartCmd()->text(), QStringLiteral("Accept All"));
}

TEST_F(FDDBuilderTest, DeleteAllAsksAndClearsTheDefaultMappings)
{
    ASSERT_NO_FATAL_FAILURE(Show({{301, QStringLiteral("apple,raw")}, {302, QStringLiteral("bread,white")}}, kBreadAndApples,
                                 [](MyDatabase& d) {
                                     // One row of each origin: only the automatic mapping may be
                                     // deleted, and the one made by the user has to survive.
                                     AddMappingRow(d, 301, 0, QStringLiteral("Apple"), 30, 1, QStringLiteral("$SOURCE=AUTO"));
                                     AddMappingRow(d, 302, 0, QStringLiteral("Bread"), 30, 2, QStringLiteral("$SOURCE=USER"));
                                 }));
    messages.Answer(GlobalX::MsgResult::Yes);
    ASSERT_NO_FATAL_FAILURE(Click(window->DeleteAllCmd()));
    EXPECT_TRUE(MappingRows(301).isEmpty());
    EXPECT_EQ(MappingRows(302).size(), 1);
}

TEST_F(FDDBuilderTest, DescriptionsFiledInFoodsPendingAndMissingSourcesAreToldOnce)
{
    // As the post-processing leaves a study: its descriptions in
    // "Foods-Pending", and only one of the reference sources installed.
    const std::vector<Reference> one{{30, kBreadAndApples}};
    ASSERT_NO_FATAL_FAILURE(Show({{301, QStringLiteral("bread,white")}, {302, QStringLiteral("apple,raw")}}, {},
                                 [](MyDatabase& d) {
                                     // Moves the descriptions out of the folder the window lists,
                                     // which leaves the list empty although the study has two of
                                     // them.
                                     d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (121, 'Foods-Pending')"));
                                     d.Execute(QStringLiteral("UPDATE Documents SET FolderID=121 WHERE FolderID=120"));
                                 },
                                 &one));
    EXPECT_TRUE(Listed().isEmpty());
    QStringList told;
    // The texts are compared without their line wrapping, so the place of a break does not matter.
    for (const auto& shown : messages.Messages())
        told << TestSupport::Unwrapped(shown.text);
    ASSERT_EQ(told.size(), 2) << told.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(told.at(0).startsWith(QStringLiteral("The reference data sources 31, 20, 6, 5 are not installed")))
        << told.at(0).toStdString();
    EXPECT_TRUE(told.at(1).contains(QStringLiteral("2 are in the folder \"Foods-Pending\"")) &&
                told.at(1).contains(QStringLiteral("then click Refresh")))
        << told.at(1).toStdString();
    // Refresh again: nothing new is told.
    ASSERT_NO_FATAL_FAILURE(Click(window->InitCmd()));
    ASSERT_NO_FATAL_FAILURE(Click(window->InitCmd()));
    EXPECT_EQ(messages.Count(), 2);
}

TEST_F(FDDBuilderTest, TheWindowWithTwoDataSources)
{
    const std::vector<Reference> two{{30, kBreadAndApples}, {5, {{QStringLiteral("Bread, white, commercial"), 77}}}};
    ASSERT_NO_FATAL_FAILURE(Show({{301, QStringLiteral("bread,white")}, {302, QStringLiteral("apple,raw")}}, {}, {}, &two));
    // The list is sorted by name, so "bread,white" is in row 1 although it was added first.
    ASSERT_NO_FATAL_FAILURE(Select(1));
    // All matches of source 30 come before the one of source 5.
    EXPECT_EQ(window->CandidateKeys(), (QStringList{"30:2", "30:3", "30:4", "5:77"}));
    EXPECT_EQ(window->List2()->item(3)->text(), QStringLiteral("source5: bread, white, commercial  {2-bread,white}"));
    ASSERT_NO_FATAL_FAILURE(Toggle(3));
    TestSupport::SaveScreenshot(window, QStringLiteral("FDDBuilder-two-sources"));
    // The pending tick is stored before the run begins. Description 301 therefore counts as mapped
    // and keeps the food of source 5, while 302 gets its best match from the run.
    ASSERT_NO_FATAL_FAILURE(Click(window->StartCmd()));
    RunTicks(1);
    TestSupport::SaveScreenshot(window, QStringLiteral("FDDBuilder-two-sources-run"));
    RunTicks();
    EXPECT_EQ(MappingRows(301), QStringList{"0|source5: bread, white, commercial  {2-bread,white}|5:77|1g|$SOURCE=USER"});
    EXPECT_EQ(MappingRows(302), QStringList{"0|Apple, raw|30:1|1g|$SOURCE=AUTO"});
}

}  // namespace

namespace {

TEST_F(FDDBuilderTest, AnErrorOfACommandIsShownAndTheWindowGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(Show({{301, QStringLiteral("apple,raw")}, {302, QStringLiteral("bread,white")}}, kBreadAndApples));
    // The database refuses the mapping rows of the first description.
    db->DB()->RunEngineSql(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON DocFoods WHEN NEW.Id = 301 "
                                          "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    ASSERT_NO_FATAL_FAILURE(Click(window->AcceptCmd()));
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().text).startsWith(QStringLiteral("Accept & Next failed:")))
        << messages.Last().text.toStdString();
    // The refused command leaves no part of the mapping behind.
    EXPECT_TRUE(MappingRows(301).isEmpty());
    ASSERT_NO_FATAL_FAILURE(Select(1));
    ASSERT_NO_FATAL_FAILURE(Click(window->AcceptCmd()));
    EXPECT_EQ(MappingRows(302).size(), 3);
}

}  // namespace
