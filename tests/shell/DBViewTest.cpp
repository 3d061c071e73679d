// The navigation pane on a copy of the food database template, bound to a
// database control named "DB" on its form: the layout and both bar drags,
// choosing folders and documents, the search, and what the pane tells its
// host.

#include "shell/DBView.h"

#include "ShellTestIds.h"
#include "controls/DBCC.h"
#include "controls/DocWhereUsedCtl.h"
#include "controls/TextBox2.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "data/Server.h"
#include "db/MyDatabase.h"
#include "nutrition/NutrientDefinitions.h"
#include "shell/DocumentsView.h"
#include "shell/FoldersView.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Folders besides the template's deleted items (2) and templates (3).
constexpr int32_t kMenu = 22;   // a document of type 2

// One event as the host of the pane receives it, with the list's state at that moment. The handler
// in Open appends these to actions, and the relay tests compare whole records.
struct PaneAction {
    int16_t action;
    QString id;
    QString text;
    // The list had a reload scheduled when the event came: the pane had
    // refreshed before.
    bool listReloading;
    // Compares all four members, so a relayed event with the right code but the wrong reload state
    // also counts as different.
    bool operator==(const PaneAction&) const = default;
};

// Fixture for the pane tests. SetUp does not open a database: a test calls Open with the height
// and the number of breads it needs, or not at all. No helper waits for a timer; LoadList and the
// tests call the timer handlers themselves, which makes the order of the steps fixed.
class DBViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
    }
    void TearDown() override
    {
        // The form goes first, and the pane and the database control with it as its children, so
        // neither is left holding the database when it is closed. db is null in a test that never
        // called Open.
        form.reset();
        if (db)
            db->CloseDB();
        NutrientDefinitions::SetPath(QString());
        Server::Instance().Refresh();
        // The product string outlives a test, and the search row test sets it to another value;
        // without this the tests after it would run without a search row.
        SetProductString(QString());
        TestSupport::ResetRuntime();
    }

    // A form holding the database control "DB" and a pane bound to it,
    // 3000 twips wide and that high.
    void Open(int32_t height = 8000, int breads = 2)
    {
        // The rows are written into the copy before DBClass opens it. Folder 9, '_Old', plays the
        // hidden folder: its 'Old soup' is found from the root only once hidden folders are shown.
        path = TestSupport::CopyFoodDatabaseTemplate(3, QStringLiteral("dbview"), [&](MyDatabase& d) {
            d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (7, 'Breads'), (8, 'Soups'), (9, '_Old')"));
            d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) "
                                     "VALUES (20, 'Apple pie', 8, 2, 1), (22, 'Menu', 8, 2, 2), "
                                     "(23, 'Old soup', 9, 2, 1)"));
            // Ids start at 101 and the number in the name is padded to two digits, so order by
            // name and order by id agree: 103 is 'Bread 03', the third row, also when there are
            // ten breads or more.
            for (int i = 1; i <= breads; ++i)
                d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) "
                                         "VALUES (?, ?, 7, 2, 1)"),
                          {100 + i, QStringLiteral("Bread %1").arg(i, 2, 10, QLatin1Char('0'))});
        });
        ASSERT_FALSE(path.isEmpty());
        db = std::make_shared<DBClass>();
        ASSERT_TRUE(db->OpenDB2(path));
        form = std::make_unique<QWidget>();
        control = new DBCC(form.get());
        // This is the name SetDataSource is given below, so it is set before the pane binds.
        control->setObjectName(QStringLiteral("DB"));
        control->SetDBClass(db);
        pane = new DBView(form.get());
        // The handler runs inside the emit, so IsRefreshScheduled tells whether the pane scheduled
        // the reload before it told its host, not merely that it did so at some time.
        QObject::connect(pane, &DBView::UserAction, pane, [this](int16_t action, const QString& id, const QString& text) {
            actions.push_back({action, id, text, pane->Documents()->IsRefreshScheduled()});
        });
        pane->SetDataSource(QStringLiteral("DB"));
        pane->Move(0, 0, 3000, height);
    }

    // Runs the list's scheduled refresh and its timed load to the end.
    void LoadList()
    {
        // Does at once what the two timers would do over time: first the scheduled refresh, which
        // may start a load, then the load tick by tick. The limit of 1000 ticks ends the loop if a
        // load never finishes.
        DocumentsView* list = pane->Documents();
        if (list->IsRefreshScheduled())
            list->Timer_Timer();
        for (int ticks = 0; list->IsLoading() && ticks < 1000; ++ticks)
            list->LoadDocListTimer_Timer();
    }
    void ChooseFolder(int32_t folder)
    {
        // The selection is set by code, so the Click that a user's choice would bring is emitted
        // by hand. The list is loaded on return, and a document of the folder can be chosen next.
        pane->Folders()->SetID(folder);
        Q_EMIT pane->Folders()->Click();
        LoadList();
    }
    void ChooseRoot()
    {
        // Leaves the list unloaded, unlike ChooseFolder: callers check the folder scope first and
        // call LoadList when they need the rows.
        QTreeWidget* tree = pane->Folders()->Tree();
        tree->setCurrentItem(tree->topLevelItem(0));
        Q_EMIT pane->Folders()->Click();
    }
    // A click on the document in the list, then the where-used list's
    // rebuild, which the pane waits for.
    void ChooseDocument(int32_t id)
    {
        // The list must already show the document, so its folder is chosen before; for an id
        // without a row docid() gives -1 and the assertion stops here.
        pane->Setdocid(id);
        ASSERT_EQ(pane->docid(), id);
        // The timer of the where-used list is not run here. A test that needs that list shown
        // calls its Timer_Timer afterwards.
        Q_EMIT pane->Documents()->Click();
    }
    // Presses 50 into the bar, moves once and lets go. The move is relative to the bar: from 2880
    // to 4000 it is 50 + 4000 - 2880 = 1170. The start is where the bar stands now, which can
    // differ from the place asked for.
    void Drag(QLabel* bar, double to)
    {
        const double from = bar == pane->SplitterBar() ? pane->SplitterBarLiveTop() : pane->SplitterBarUnderDocsTop();
        pane->SplitterBar_MouseDown(bar, 50);
        pane->SplitterBar_MouseMove(bar, 50 + to - from);
        pane->SplitterBar_MouseUp(bar);
    }
    // Read from the database, so a rename that changed only the list would not pass.
    QString NameOf(int32_t id) { return db->DocName(id); }

    // Declared first, so the temporary settings exist before the other members are built and go
    // after them.
    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    QString path;
    std::shared_ptr<DBClass> db;
    std::unique_ptr<QWidget> form;
    // Both belong to the form and are gone once it is reset.
    DBCC* control = nullptr;
    DBView* pane = nullptr;
    std::vector<PaneAction> actions;
};

// ---- Pane layout ------------------------------------------------------------------------------

TEST_F(DBViewTest, TheUpperBarKeepsItsLimitsTheLowerOneWinning)
{
    struct Case {
        int32_t height;
        int32_t barTop;
        int32_t expected;
    };
    // The search row is 420 high: the bar stays 500 below it and 800 above
    // the pane's bottom (the where-used list is hidden).
    const Case cases[] = {
        {8000, 2880, 2880}, {8000, 100, 920}, {8000, 7900, 7200}, {1500, 2880, 700}, {600, 2880, 0},
    };
    Open();
    // On 8000 the limits are 420 + 500 = 920 and 8000 - 800 = 7200. On 1500 the second is 700,
    // above the first, and it wins. On 600 it would be -200, so the bar stops at 0.
    for (const Case& c : cases) {
        pane->Move(0, 0, 3000, c.height);
        pane->SetSplitterBarTop(c.barTop);
        EXPECT_EQ(pane->SplitterBarLiveTop(), c.expected) << c.height << " " << c.barTop;
        EXPECT_EQ(pane->SplitterBarTop(), c.barTop) << "the place asked for is kept";
        EXPECT_EQ(pane->FoldersTop(), 420);
        // With the bar at 0 the difference is -420; the folders then get no height rather than a
        // negative one.
        EXPECT_EQ(pane->FoldersHeight(), std::max(0, c.expected - 420));
        // The bar itself takes 100, here and in the sums for the lower bar.
        EXPECT_EQ(pane->DocumentsTop(), c.expected + 100);
    }
    EXPECT_EQ(pane->StoredSplitterBarTop(), 2880);
}

TEST_F(DBViewTest, TheLowerBarStopsAt2880AndBelowTheBottomLeavesTheWhereUsedListNoHeight)
{
    Open(8000);
    ChooseFolder(ShellTestIds::kSoups);
    ChooseDocument(ShellTestIds::kApplePie);
    pane->WhereUsedCtl()->Timer_Timer();
    ASSERT_FALSE(pane->WhereUsedCtl()->isHidden());
    EXPECT_EQ(pane->SplitterBarUnderDocsTop(), 8000 - 1368 - 100);
    EXPECT_EQ(pane->WhereUsedHeight(), 1368);
    EXPECT_EQ(pane->DocumentsTop() + pane->DocumentsHeight(), 8000 - 1368 - 100) << "the list ends at the bar";

    // 1000 is above the limit, so the bar stops at 2880 and the where-used list gets the remaining
    // 5020.
    Drag(pane->SplitterBarUnderDocs(), 1000);
    EXPECT_EQ(pane->SplitterBarUnderDocsTop(), 2880);
    EXPECT_EQ(pane->WhereUsedHeight(), 8000 - 2880 - 100);

    Drag(pane->SplitterBarUnderDocs(), 9000);
    EXPECT_EQ(pane->WhereUsedHeight(), 0);
    EXPECT_EQ(pane->SplitterBarUnderDocsTop(), 7900);
    // Another layout must not bring the default height of 1368 back: a list the user dragged shut
    // stays shut.
    pane->ArrangeControls();
    EXPECT_EQ(pane->SplitterBarUnderDocsTop(), 7900);
    EXPECT_EQ(pane->WhereUsedHeight(), 0);
}

TEST_F(DBViewTest, TheWhereUsedListGetsItsHeightBackWhenALowPaneGrows)
{
    Open(8000);
    ChooseFolder(ShellTestIds::kSoups);
    ChooseDocument(ShellTestIds::kApplePie);
    pane->WhereUsedCtl()->Timer_Timer();
    ASSERT_EQ(pane->WhereUsedHeight(), 1368);

    // 500 is the pane's 600 less the bar's 100. This squeeze must not replace the height of 1368
    // that was wanted, or growing the pane again would leave the list at 500.
    pane->Move(0, 0, 3000, 600);
    EXPECT_EQ(pane->WhereUsedHeight(), 500) << "a low pane shows what fits";
    pane->Move(0, 0, 3000, 8000);
    EXPECT_EQ(pane->WhereUsedHeight(), 1368);
    EXPECT_EQ(pane->SplitterBarUnderDocsTop(), 8000 - 1368 - 100);
}

TEST_F(DBViewTest, TheUpperBarFollowsTheDragWithinItsLimits)
{
    Open(8000);
    Drag(pane->SplitterBar(), 4000);
    EXPECT_EQ(pane->SplitterBarTop(), 4000);
    Drag(pane->SplitterBar(), 50);
    // A drag records the limited place, 920, whereas SetSplitterBarTop keeps the place asked for
    // even when the bar cannot stand there.
    EXPECT_EQ(pane->SplitterBarTop(), 920);
    EXPECT_EQ(pane->StoredSplitterBarTop(), 2880) << "a drag is the host's to store";
}

TEST_F(DBViewTest, TheSearchRowShowsInKalorvaneOnly)
{
    Open(8000);
    EXPECT_FALSE(pane->SearchContainer()->isHidden());
    EXPECT_EQ(pane->SearchBox()->DefaultText(), QStringLiteral("Search"));
    SetProductString(QStringLiteral("MV"));
    // 100 is under the limit with the search row or without it. Without the row's 420 the limit is
    // 0 + 500 = 500 instead of 920.
    pane->SetSplitterBarTop(100);
    EXPECT_TRUE(pane->SearchContainer()->isHidden());
    EXPECT_EQ(pane->FoldersTop(), 0);
    EXPECT_EQ(pane->SplitterBarLiveTop(), 500);
}

// ---- Choosing ---------------------------------------------------------------------------------

TEST_F(DBViewTest, AFolderEmptiesTheSearchTheRootKeepsIt)
{
    Open();
    pane->SearchBox()->SetText(QStringLiteral("bread"));
    EXPECT_EQ(pane->Documents()->Filter(), QStringLiteral("bread"));
    ChooseFolder(ShellTestIds::kBreads);
    EXPECT_EQ(pane->SearchBox()->Text(), QString());
    EXPECT_EQ(pane->Documents()->Filter(), QString());
    EXPECT_EQ(pane->Documents()->CurrentFolder(), ShellTestIds::kBreads);
    EXPECT_EQ(pane->folderid(), ShellTestIds::kBreads);

    pane->SearchBox()->SetText(QStringLiteral("soup"));
    ChooseRoot();
    EXPECT_EQ(pane->folderid(), -1);
    EXPECT_EQ(pane->SearchBox()->Text(), QStringLiteral("soup"));
    EXPECT_EQ(pane->Documents()->Filter(), QStringLiteral("soup"));
    EXPECT_EQ(pane->Documents()->CurrentFolder(), DocumentsView::kAllFolders);
    LoadList();
    // 'Old soup' matches the search, so only its hidden folder keeps it out; -1 means no such row.
    EXPECT_EQ(pane->Documents()->FindItem(QStringLiteral("Old soup"), false), -1);

    pane->Folders()->SetIsShowHiddenFolders(true);
    ChooseRoot();
    EXPECT_EQ(pane->Documents()->CurrentFolder(), DocumentsView::kAllFoldersWithHidden);
    LoadList();
    EXPECT_GE(pane->Documents()->FindItem(QStringLiteral("Old soup"), false), 0);
}

TEST_F(DBViewTest, TheSearchPromptComingBackDoesNotReloadTheListOrLoseTheChoice)
{
    Open();
    ChooseFolder(ShellTestIds::kSoups);
    LoadList();
    pane->Setdocid(ShellTestIds::kApplePie);
    // A Change with the text still empty, as when the prompt returns. The list was loaded before,
    // so a scheduled refresh could come only from this signal.
    Q_EMIT pane->SearchBox()->Change();
    EXPECT_FALSE(pane->Documents()->IsRefreshScheduled());
    EXPECT_EQ(pane->docid(), ShellTestIds::kApplePie);
    pane->SearchBox()->SetText(QStringLiteral("apple"));
    EXPECT_TRUE(pane->Documents()->IsRefreshScheduled()) << "new words do search";
}

TEST_F(DBViewTest, TheWhereUsedListShowsForARecipeOnceItHasItsTreeAndHidesForOtherTypes)
{
    Open();
    ChooseFolder(ShellTestIds::kSoups);
    // Made after the folder is chosen, so only the document's click is counted.
    QSignalSpy clicks(pane, &DBView::Click);
    ChooseDocument(ShellTestIds::kApplePie);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(pane->WhereUsedCtl()->SearchFoodID(), QStringLiteral("20"));
    EXPECT_TRUE(pane->WhereUsedCtl()->isHidden()) << "not before the list reports its update";
    pane->WhereUsedCtl()->Timer_Timer();
    EXPECT_FALSE(pane->WhereUsedCtl()->isHidden());
    EXPECT_FALSE(pane->SplitterBarUnderDocs()->isHidden());

    // Menu is of type 2. The where-used timer is run for it too, so the list stays hidden even
    // after reporting its update.
    ChooseDocument(kMenu);
    pane->WhereUsedCtl()->Timer_Timer();
    EXPECT_TRUE(pane->WhereUsedCtl()->isHidden());
    EXPECT_TRUE(pane->SplitterBarUnderDocs()->isHidden());
}

TEST_F(DBViewTest, WritingDocidChoosesThatDocumentInTheList)
{
    Open();
    ChooseFolder(ShellTestIds::kSoups);
    pane->Setdocid(kMenu);
    EXPECT_EQ(pane->docid(), kMenu);
    EXPECT_EQ(pane->Documents()->DocName(), QStringLiteral("Menu"));
    // The pane follows the document it is given: where the list does not
    // show it (another folder, a search), no other row stays chosen, and
    // the where-used pane looks it up.
    pane->Setdocid(12345);
    EXPECT_EQ(pane->docid(), -1) << "an id the list does not show leaves no row chosen";
    EXPECT_EQ(pane->WhereUsedCtl()->SearchFoodID(), QStringLiteral("12345"));
}

// ---- Relay ------------------------------------------------------------------------------------

TEST_F(DBViewTest, TheTreesActionsReachTheHostPlusTenRefreshingExceptRenameAndDrop)
{
    Open();
    ChooseFolder(ShellTestIds::kSoups);
    struct Case {
        int16_t action;
        int16_t expected;
        bool refreshed;
    };
    const Case cases[] = {{1, 11, false}, {8, 18, false}, {4, 14, true}};
    for (const Case& c : cases) {
        // Clears any reload left from Open or the round before; otherwise the refreshed flag could
        // be true for an action that scheduled nothing.
        LoadList();
        actions.clear();
        int16_t action = c.action;
        QString id = QStringLiteral("X8");
        QString name = QStringLiteral("Soups");
        Q_EMIT pane->Folders()->UserAction(action, id, name);
        ASSERT_EQ(actions.size(), 1u);
        EXPECT_EQ(actions[0], (PaneAction{c.expected, QStringLiteral("X8"), QStringLiteral("Soups"), c.refreshed}))
            << c.action;
    }
}

TEST_F(DBViewTest, TheListsActionsPassUnchanged)
{
    Open();
    LoadList();
    // Code 4 from the tree reloads the list and arrives as 14; from the list it arrives as 4 and
    // schedules nothing.
    for (int16_t code : {1, 3, 4}) {
        actions.clear();
        int16_t action = code;
        QString id = QStringLiteral("22");
        QString text = QStringLiteral("Menu");
        Q_EMIT pane->Documents()->UserAction(action, id, text);
        ASSERT_EQ(actions.size(), 1u);
        EXPECT_EQ(actions[0], (PaneAction{code, QStringLiteral("22"), QStringLiteral("Menu"), false}));
    }
}

TEST_F(DBViewTest, InfoCountsTheListAndNamesTheCurrentPosition)
{
    Open(8000, 12);
    ChooseFolder(ShellTestIds::kBreads);
    pane->Setdocid(103);
    EXPECT_EQ(pane->Info(), QStringLiteral("3 of 12"));
    // With neither a current row nor a selected one, Info has no position to name and gives the
    // count alone.
    pane->Documents()->Docs()->setCurrentIndex(QModelIndex());
    pane->Documents()->Docs()->clearSelection();
    EXPECT_EQ(pane->Info(), QStringLiteral("12 items"));
}

TEST_F(DBViewTest, TestActionLeavesActionsOtherThanRenameAndDeleteAlone)
{
    Open();
    ChooseFolder(ShellTestIds::kSoups);
    pane->Setdocid(ShellTestIds::kApplePie);
    // Two of these differ from the handled names only in acting on a folder. The count of 2 is
    // Apple pie and Menu, the documents of Soups.
    for (const char* action : {"MoveDoc", "RenameFolder", "AddFolder", "DeleteFolder", "Other"})
        pane->TestAction(QString::fromLatin1(action));
    EXPECT_EQ(NameOf(ShellTestIds::kApplePie), QStringLiteral("Apple pie"));
    EXPECT_EQ(pane->Documents()->Count(), 2);
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(DBViewTest, TestActionRenameDocInAnyLetterCaseRenamesTheCurrentDocument)
{
    Open();
    control->SaveUserSetting(QStringLiteral("View"), QStringLiteral("DocShowType"), 0);
    ChooseFolder(ShellTestIds::kSoups);
    form->show();
    QApplication::setActiveWindow(form.get());
    // Words in the search box keep it from showing its prompt again, and so
    // from reloading the list, when the list takes the focus.
    pane->SearchBox()->SetText(QStringLiteral("Apple"));
    LoadList();
    pane->Documents()->Docs()->setFocus();
    // Chosen after the load, since the row has to be there. The action is then given in lower
    // case.
    pane->Setdocid(ShellTestIds::kApplePie);
    pane->TestAction(QStringLiteral("renamedoc"));
    QCoreApplication::processEvents();
    // The new name is the old one with a hyphen and digits; the digits are not fixed, so a pattern
    // is matched.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Apple pie-\\d+$")).match(NameOf(ShellTestIds::kApplePie)).hasMatch())
        << NameOf(ShellTestIds::kApplePie).toStdString();
}

TEST_F(DBViewTest, ARefreshBeforeThePaneSitsOnAWindowDoesNothing)
{
    // Without a parent or a data source there is no form on which to find a database control, and
    // Refresh has to return without an assertion or a message.
    DBView alone;
    alone.SetRegKey(QStringLiteral("Main"));
    alone.Refresh();
    EXPECT_EQ(alone.Database(), nullptr);
    EXPECT_EQ(alone.Documents()->Count(), 0);
    EXPECT_FALSE(WER::AssertionFailed());
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(DBViewTest, TheWhereUsedListsRequestToOpenADocumentReachesTheHost)
{
    Open();
    QSignalSpy requests(pane, &DBView::RequestOpenDocument);
    Q_EMIT pane->WhereUsedCtl()->OpenDocument(kMenu);
    ASSERT_EQ(requests.count(), 1);
    EXPECT_EQ(requests.at(0).at(0).toInt(), kMenu);
}

TEST_F(DBViewTest, DisableUIDisablesEveryPiece)
{
    Open();
    pane->DisableUI();
    EXPECT_FALSE(pane->isEnabled());
    EXPECT_FALSE(pane->Folders()->isEnabled());
    EXPECT_FALSE(pane->Documents()->isEnabled());
    EXPECT_FALSE(pane->WhereUsedCtl()->isEnabled());
}

}  // namespace
