// The main window's shell: its commands and menus, the recent databases,
// the navigation pane, the splitter bar, the published-changes report and
// the stop sequence.

#include "shell/MainWin.h"

#include "documents/KalorvaneCC1.h"

#include "controls/DBCC.h"
#include "controls/DocWhereUsedCtl.h"
#include "controls/ResizerBar.h"
#include "core/AppEvents.h"
#include "core/FileListClass.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "core/Win32API.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "data/DataSources.h"
#include "data/Server.h"
#include "data/kvsdrv.h"
#include "nutrition/Composition.h"
#include "db/MyDatabase.h"
#include "dbtools/RecentDatabasesCommandList.h"
#include "nutrition/NutrientDefinitions.h"
#include "platform/InputArgs.h"
#include "platform/Printers.h"
#include "support/ScriptedPrinters.h"
#include "shell/DBView.h"
#include "shell/DocumentsView.h"
#include "shell/FoldersView.h"
#include "shell/StressTestFrm.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QListView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// Gives the tests private settings and recorded message boxes. The windows are locals of the test
// bodies, so they are gone before TearDown resets the state that outlives them. Googletest makes a
// new fixture object for each test, so the message count starts afresh, and the counts asserted
// below cover one test alone.
class MainWinShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
    }
    void TearDown() override
    {
        NutrientDefinitions::SetPath(QString());
        Server::Instance().Refresh();
        // The product string belongs to the process, not to a window. The second-product test ends
        // its loop with "MV" set, and without this line later tests would run as that product.
        SetProductString(QString());
        TestSupport::ResetRuntime();
    }

    // A private copy of the sample database.
    // The item of that text in the pane's document list, once the list has
    // loaded it; null when it never comes.
    static int PaneDocument(DBView* pane, const QString& text)
    {
        // The list fills while events run, so a single look right after choosing a folder may find
        // nothing. Up to 500 looks, 10 ms apart, give it about five seconds, and qWait keeps the
        // event loop turning in between. Callers must check for -1 before they use the index.
        for (int wait = 0; wait < 500; ++wait) {
            const int found = pane->Documents()->FindItem(text, true);
            if (found >= 0)
                return found;
            QTest::qWait(10);
        }
        return -1;
    }

    static QString Sample(const QString& name)
    {
        // The name goes into the folder, not the file, so that two copies can exist at once while
        // both are called Sample.kvb. The window title test relies on that file name.
        const QString folder = TestSupport::TempFolder() + QStringLiteral("/shell-") + name;
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("/Sample.kvb");
        // QFile::copy refuses to overwrite, so a copy left by an earlier run has to go first. It
        // also carries over the source's permissions, which is why the copy is then made writable
        // for its owner.
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"), path));
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
    static void SetRecent(int n, const QString& path)
    {
        // The number is padded to two digits: n = 2 gives the key "File02". An unpadded key would
        // be a different setting from the one the recent list reads.
        Win32API::SaveSetting(RecentDatabasesCommandList::kSection, QStringLiteral("File%1").arg(n, 2, 10, QLatin1Char('0')),
                              path);
    }
    static MouseArgs Mouse(int16_t button, float x)
    {
        MouseArgs args;
        args.Button = button;
        args.X = x;
        return args;
    }
    // Drags the bar by dx with the button: down at 30, a move, up.
    static void Drag(MainWin& window, int16_t button, float dx)
    {
        // Only the distance from the press counts, not the starting 30: from the bar's first place
        // at 2400, a dx of -400 leaves it at 2000. The release repeats the X of the move, so it
        // adds no movement of its own.
        MouseArgs down = Mouse(button, 30);
        MouseArgs move = Mouse(button, 30 + dx);
        MouseArgs up = Mouse(button, 30 + dx);
        Q_EMIT window.CBResizer()->MouseDown(down);
        Q_EMIT window.CBResizer()->MouseMove(move);
        Q_EMIT window.CBResizer()->MouseUp(up);
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
};

TEST_F(MainWinShellTest, RecentItemsLeaveOutTheOpenDatabaseAndDoubleTheirAmpersands)
{
    SetRecent(1, QStringLiteral("/data/Open.kvb"));
    SetRecent(2, QStringLiteral("/data/A&B.kvb"));
    // Index i of the result stands for stored entry i + 1. The open database is hidden in its slot
    // rather than taken out, so File02 stays at index 1 and a menu item's number still leads to
    // the right entry.
    const QVector<MainWin::RecentItem> items = MainWin::RecentDatabaseItems(QStringLiteral("/DATA/open.KVB"));
    ASSERT_EQ(items.size(), 11);
    EXPECT_FALSE(items[0].visible) << "the open database, compared without regard to case";
    EXPECT_TRUE(items[1].visible);
    // Qt reads a single ampersand in a menu text as the mark of a shortcut letter, so the caption
    // doubles it. The tag keeps the path as stored, because that is what gets opened.
    EXPECT_EQ(items[1].caption, QStringLiteral("A&&B (/data)"));
    EXPECT_EQ(items[1].tag, QStringLiteral("/data/A&B.kvb"));
    for (int n = 2; n < items.size(); ++n)
        EXPECT_FALSE(items[n].visible) << "empty entry " << n + 1;
}

TEST_F(MainWinShellTest, TheFileMenuShowsTheOtherRecentDatabasesUnderTheirSeparator)
{
    MainWin empty;
    EXPECT_FALSE(empty.findChild<QAction*>(QStringLiteral("RecentDatabasesSep"))->isVisible());

    const QString sample = Sample(QStringLiteral("recent"));
    // Stored as entry 1 before Init runs. Opening the sample puts it in front and pushes this path
    // to entry 2, which is why the second action is the visible one below.
    SetRecent(1, QStringLiteral("/data/A&B.kvb"));
    MainWin window;
    window.Init(sample);
    ASSERT_EQ(window.DB()->databasepath(), sample);
    auto* first = window.findChild<QAction*>(QStringLiteral("RecentDatabases1"));
    auto* second = window.findChild<QAction*>(QStringLiteral("RecentDatabases2"));
    EXPECT_FALSE(first->isVisible()) << "the open database went first and is left out";
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->text(), QStringLiteral("A&&B (/data)"));
    EXPECT_EQ(second->data().toString(), QStringLiteral("/data/A&B.kvb"));
    EXPECT_TRUE(window.findChild<QAction*>(QStringLiteral("RecentDatabasesSep"))->isVisible());
    // Nothing closes the window in this test, so the path that close() would have emptied is
    // emptied by hand. The other tests that end with an open database do the same.
    window.DB()->Setdatabasepath(QString());
}

TEST_F(MainWinShellTest, AMissingDatabaseFileIsReportedAndChangesNothing)
{
    const QString sample = Sample(QStringLiteral("missing"));
    MainWin window;
    window.Init(sample);
    window.OpenDatabaseFile(QStringLiteral("/x/none.kvb"));
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("File /x/none.kvb does not exist."));
    EXPECT_EQ(window.DB()->databasepath(), sample);
    // The stored list is read again through its own object. The missing path must not have entered
    // it: the sample is still first and entry 2 is still empty.
    FileListClass recent;
    recent.SetSection(RecentDatabasesCommandList::kSection);
    EXPECT_EQ(recent.FileName(1), sample);
    EXPECT_EQ(recent.FileName(2), QString());
    window.DB()->Setdatabasepath(QString());
}

TEST_F(MainWinShellTest, AnotherDatabaseTakesThePlaceOfTheOpenOneAndKeepsItsPaneLayout)
{
    const QString first = Sample(QStringLiteral("switch-a"));
    const QString second = Sample(QStringLiteral("switch-b"));
    MainWin window;
    window.Init(first);
    // The value is a marker for the first database's layout. Opening the second database has to
    // store it before the first one is let go, and the return to the first at the end of the test
    // reads it back.
    window.NavigationPane()->SetSplitterBarTop(777);
    window.OpenDatabaseFile(second);
    EXPECT_EQ(messages.Count(), 0);
    EXPECT_EQ(window.statusBar()->currentMessage(), QString()) << "the open's messages end with an empty status";
    // An empty status bar alone would also fit a window that ignores status messages, so one is
    // sent to show that they do arrive.
    AppEvents::Instance().SetStatusMsg(QStringLiteral("Loading food lists"));
    EXPECT_EQ(window.statusBar()->currentMessage(), QStringLiteral("Loading food lists"));
    EXPECT_EQ(window.DB()->databasepath(), second);
    // The sample opens on its recall document.
    EXPECT_TRUE(window.windowTitle().startsWith(QLatin1String("24 hour recall - Sample - "))) << window.windowTitle().toStdString();
    FileListClass recent;
    recent.SetSection(RecentDatabasesCommandList::kSection);
    EXPECT_EQ(recent.FileName(1), second);
    EXPECT_EQ(recent.FileName(2), first);
    EXPECT_FALSE(window.findChild<QAction*>(QStringLiteral("RecentDatabases1"))->isVisible());
    EXPECT_TRUE(window.findChild<QAction*>(QStringLiteral("RecentDatabases2"))->isVisible());

    // The argument is a place in the recent list: opening the second database moved the first to
    // entry 2. This goes the way a menu click goes, not through OpenDatabaseFile.
    window.RecentDatabases_Click(2);
    EXPECT_EQ(window.DB()->databasepath(), first);
    EXPECT_EQ(window.NavigationPane()->SplitterBarTop(), 777) << "stored when the first database made way";
    window.DB()->Setdatabasepath(QString());
}

TEST_F(MainWinShellTest, ADatabaseThatDoesNotOpenLeavesTheOpenOne)
{
    const QString sample = Sample(QStringLiteral("refused"));
    // This file exists, so it gets past the check for a missing file, but it lacks a table. The
    // failure therefore comes in the middle of opening, when the window must still be able to keep
    // the old database and be enabled again.
    const QString damaged = TestSupport::CopyFoodDatabaseTemplate(
        4, QStringLiteral("shell-damaged"), [](MyDatabase& file) { file.Execute(QStringLiteral("DROP TABLE Folders")); });
    MainWin window;
    window.Init(sample);
    window.OpenDatabaseFile(damaged);
    EXPECT_EQ(messages.Count(), 1) << "the open says why";
    EXPECT_EQ(window.DB()->databasepath(), sample);
    EXPECT_FALSE(window.DB()->iserror());
    EXPECT_TRUE(window.isEnabled());
    window.DB()->Setdatabasepath(QString());
}

TEST_F(MainWinShellTest, TheWindowComesBackWhereItWasClosed)
{
    {
        // The inner block destroys this window before the next one is made, so the size has to
        // travel through the stored settings. Only the size is compared afterwards, not the
        // position.
        MainWin window;
        window.show();
        window.setGeometry(40, 60, 700, 500);
        window.close();
    }
    MainWin next;
    EXPECT_EQ(next.size(), QSize(700, 500));
}

TEST_F(MainWinShellTest, TheDebugMenuShowsOnlyWithDevEnv)
{
    for (const bool devEnv : {false, true}) {
        SwitchSet switches;
        switches.devEnv = devEnv;
        // Set before the window is made, with a new window for each value, so that the menu is
        // built under the switch being tested.
        SwitchFlags::Set(switches);
        MainWin window;
        QMenu* debug = window.Menu(QStringLiteral("mnuDebug"));
        ASSERT_NE(debug, nullptr);
        EXPECT_EQ(debug->menuAction()->isVisible(), devEnv) << "-devenv " << devEnv;
        EXPECT_EQ(debug->menuAction()->text(), QStringLiteral("&Debug"));
    }
}

TEST_F(MainWinShellTest, WithoutADocumentTheEditMenuOffersNothing)
{
    MainWin window;
    // The signal is raised directly, which runs the menu's update without popping it up. A popup
    // would wait for input.
    Q_EMIT window.Menu(QStringLiteral("mnuEdit"))->aboutToShow();
    for (const char* key : {"UndoCmd", "RedoCmd", "CutCmd", "CopyCmd", "PasteCmd", "DeleteCmd", "InsertCmd"})
        EXPECT_FALSE(window.Command(QString::fromLatin1(key))->isEnabled()) << key;
    // Even with no document open there is a document window, and the Undo text has to be the
    // caption it supplies.
    EXPECT_EQ(window.Command(QStringLiteral("UndoCmd"))->text(), window.DocWindow()->UndoCaption());
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(MainWinShellTest, TechnicalSupportIsHiddenInTheSecondProduct)
{
    for (const bool menuvale : {false, true}) {
        SetProductString(menuvale ? QStringLiteral("MV") : QString());
        MainWin window;
        EXPECT_EQ(window.Command(QStringLiteral("TechSupportCmd"))->isVisible(), !menuvale) << "Menuvale " << menuvale;
    }
}

TEST_F(MainWinShellTest, TechnicalSupportOpensTheSupportPageThroughTheLauncher)
{
    // Stands in for the desktop, so the page address is recorded instead of a browser being
    // started. Pages opened and programs started are kept in separate lists, and the second must
    // stay empty.
    TestSupport::RecordingLauncher launcher;
    MainWin window;
    window.Command(QStringLiteral("TechSupportCmd"))->trigger();
    EXPECT_EQ(launcher.opened, QStringList{GlobalX::GetProductUrl() + QStringLiteral("/support.html")});
    EXPECT_TRUE(launcher.started.isEmpty());
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(MainWinShellTest, TheTestWindowOpensWithoutStartingAndItsTickRunsAnAction)
{
    SwitchSet switches;
    switches.devEnv = true;
    SwitchFlags::Set(switches);
    // The tick picks its action at random; with a printer none of them has
    // anything to tell the user, even the print preview.
    ScriptedPrinters printers;
    MainWin window;
    window.Command(QStringLiteral("TestWindowCmd"))->trigger();
    auto* stress = window.findChild<StressTestFrm*>();
    ASSERT_NE(stress, nullptr);
    EXPECT_TRUE(stress->isVisible());
    // Opening the test window must not set it going: neither the running flag nor the timer may be
    // on until Start is called.
    EXPECT_FALSE(StressTestRunning());
    EXPECT_FALSE(stress->Timer()->isActive());
    stress->Start();
    EXPECT_TRUE(stress->Timer()->isActive());
    // One tick is run by hand, so the test needn't wait for the timer, and Stop follows before the
    // timer can add ticks of its own.
    stress->Tick();
    stress->Stop();
    EXPECT_FALSE(stress->Timer()->isActive());
    EXPECT_EQ(messages.Count(), 0) << (messages.Count() ? messages.Last().mainInstruction.toStdString() : "");
}

// ---- The splitter bar ----

TEST_F(MainWinShellTest, TheSplitterStartsAt2400AndStaysTwentyFromEitherEdge)
{
    MainWin window;
    window.resize(800, 600);
    window.show();
    EXPECT_EQ(window.CBResizer()->Left(), 2400);
    EXPECT_EQ(window.NavigationPane()->Width(), 2400);

    // Both drags aim far past an edge. The first would take the bar from 2400 to -97600 and is
    // held at 20; the second starts from there, aims at 100020 and is held at the right limit.
    Drag(window, MouseButtons::Left, -100000);
    EXPECT_EQ(window.CBResizer()->Left(), 20);
    Drag(window, MouseButtons::Left, 100000);
    // The bar's own width is part of the limit because Left is its left edge: the 20 units are
    // kept free to the right of the bar, not of its left side.
    const double rightmost = window.ScaleWidth() - window.CBResizer()->Width() - 20;
    EXPECT_EQ(window.CBResizer()->Left(), rightmost);
    EXPECT_EQ(window.NavigationPane()->Width(), rightmost) << "the pane follows on release";
}

TEST_F(MainWinShellTest, TheRightButtonDoesNotMoveTheSplitter)
{
    MainWin window;
    window.resize(800, 600);
    window.show();
    Drag(window, MouseButtons::Right, -1000);
    EXPECT_EQ(window.CBResizer()->Left(), 2400);
    // The default "none" comes back only if nothing was stored, so this also shows that releasing
    // the right button saves no position.
    EXPECT_EQ(Win32API::GetSetting(QStringLiteral("Window"), QStringLiteral("SW"), QStringLiteral("none")),
              QStringLiteral("none"));
}

TEST_F(MainWinShellTest, InANarrowWindowTheRightLimitIsNeverBelowZero)
{
    MainWin window;
    window.show();
    // Squeezes the content until the window's width less the bar's width less 20 is negative. The
    // right limit then becomes 0 and wins over the usual 20 on the left, so the bar ends at 0 and
    // not outside the window.
    window.centralWidget()->setFixedWidth(3);
    ASSERT_LT(window.ScaleWidth(), window.CBResizer()->Width() + 20);
    MouseArgs down = Mouse(MouseButtons::Left, 0);
    MouseArgs move = Mouse(MouseButtons::Left, 100);
    window.CBResizer_MouseDown(down);
    window.CBResizer_MouseMove(move);
    EXPECT_EQ(window.CBResizer()->Left(), 0);
}

TEST_F(MainWinShellTest, TheReleasedSplitterIsStoredAndTheNextStartUsesIt)
{
    {
        MainWin window;
        window.resize(800, 600);
        window.show();
        // 2400 - 400 = 2000. The release stores the position, and the window is never closed here,
        // so the stored value does not depend on the stop sequence.
        Drag(window, MouseButtons::Left, -400);
        EXPECT_EQ(window.CBResizer()->Left(), 2000);
    }
    EXPECT_EQ(Win32API::GetSetting(QStringLiteral("Window"), QStringLiteral("SW"), QString()), QStringLiteral("2000"));
    MainWin next;
    EXPECT_EQ(next.CBResizer()->Left(), 2000);
}

// ---- The navigation pane ----

TEST_F(MainWinShellTest, TheNavigationPaneShowsTheChosenFoldersDocumentsAndAClickOnOneRaisesClick)
{
    const QString sample = Sample(QStringLiteral("pane"));
    MainWin window;
    window.Init(sample);
    window.resize(900, 600);
    window.show();
    DBView* pane = window.NavigationPane();
    // With no place stored, the bar sits a third of the way down the window
    // as it is shown, not as it was before it had its size.
    EXPECT_NEAR(pane->SplitterBarLiveTop(), window.ScaleHeight() / 3, 30);
    EXPECT_EQ(pane->DataSource(), QStringLiteral("DB"));
    EXPECT_EQ(pane->RegKey(), QStringLiteral("Main"));
    QStringList folders;
    QTreeWidget* tree = pane->Folders()->Tree();
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        folders << (*it)->text(0);
    EXPECT_TRUE(folders.contains(QStringLiteral("Foods")));
    EXPECT_TRUE(folders.contains(QStringLiteral("Recipes")));

    const int32_t applePieId = window.DB()->docid(QStringLiteral("Apple pie"));
    // Choosing the folder only starts the loading of its documents, so the index is fetched
    // through the waiting helper and not asked for at once.
    pane->Setfolderid(window.DB()->DocFolderID(applePieId));
    DocumentsView* documents = pane->Documents();
    QListView* list = documents->Docs();
    const int applePie = PaneDocument(pane, QStringLiteral("Apple pie"));
    ASSERT_GE(applePie, 0);
    QSignalSpy clicks(pane, &DBView::Click);
    // The click below lands at the middle of the item's rectangle. An item scrolled out of view
    // would have that point outside the viewport, and the click would miss it.
    documents->ScrollToItem(applePie);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, documents->ItemRect(applePie).center());
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(pane->docid(), applePieId);
    // The where-used list appears some time after the click, so it is given up to 300 waits of 10
    // ms, about three seconds.
    for (int wait = 0; wait < 300 && !pane->WhereUsedCtl()->isVisible(); ++wait)
        QTest::qWait(10);
    EXPECT_TRUE(pane->WhereUsedCtl()->isVisible()) << "a recipe shows where it is used";
    TestSupport::SaveScreenshot(&window, QStringLiteral("MainWin-NavigationPane"));

    // Enter on another document of the list opens that one.
    EXPECT_EQ(window.DocWindow()->docid(), applePieId) << "the click opened the recipe";
    ASSERT_GE(documents->Count(), 2);
    // Any document but the open one will do: the second if the pie is first, otherwise the first.
    // Selecting it already changes the pane's docid, which is read here so that it can be compared
    // with what Enter opens.
    documents->SelectItem(applePie == 0 ? 1 : 0);
    const int32_t other = pane->docid();
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(window.DocWindow()->docid(), other);
    window.DB()->Setdatabasepath(QString());
}

TEST_F(MainWinShellTest, TheNavigationPaneReloadsAfterADocumentChanged)
{
    const QString sample = Sample(QStringLiteral("pane-change"));
    MainWin window;
    window.Init(sample);
    DBView* pane = window.NavigationPane();
    const int32_t folder = window.DB()->DocFolderID(window.DB()->docid(QStringLiteral("Apple pie")));
    pane->Setfolderid(folder);
    ASSERT_GE(PaneDocument(pane, QStringLiteral("Apple pie")), 0);
    // Written straight to the table, past the pane, which has no way of seeing it. The notice that
    // follows, with the database's path and the new ID, is what makes the pane reload.
    window.DB()->Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) "
                                        "VALUES (900001, 'Pear tart', %1, 2, 1)")
                             .arg(folder));
    AppEvents::Instance().AdviseDocumentChanged(window.DB()->databasepath(), 900001);
    EXPECT_GE(PaneDocument(pane, QStringLiteral("Pear tart")), 0);
    window.DB()->Setdatabasepath(QString());
}

// ---- The stop sequence ----

TEST_F(MainWinShellTest, ClosingStoresTheSplitterClosesTheDatabaseAndTellsTheListenersOnce)
{
    const QString sample = Sample(QStringLiteral("close"));
    int unloaded = 0;
    // Serves as the context of the connection. AppEvents outlives the test, and when this object
    // is destroyed Qt drops the connection, so the lambda can't be called once the counter it
    // refers to is gone.
    QObject listener;
    QObject::connect(&AppEvents::Instance(), &AppEvents::MainWindowUnloaded, &listener, [&] { ++unloaded; });
    {
        MainWin window;
        window.Init(sample);
        window.NavigationPane()->SetSplitterBarTop(1234);
        window.show();
        EXPECT_TRUE(window.close());
        EXPECT_EQ(window.DB()->databasepath(), QString());
        EXPECT_EQ(unloaded, 1);
        // A second close of an already closed window must not tell the listeners again, and
        // neither must its destruction at the end of the block.
        window.close();
        EXPECT_EQ(unloaded, 1);
    }
    EXPECT_EQ(unloaded, 1);
    // The default "none" tells a stored empty value from a missing one: an ordinary close writes
    // an empty recovery type.
    EXPECT_EQ(Win32API::GetSetting(QStringLiteral("General"), QStringLiteral("RecoverType"), QStringLiteral("none")),
              QString());

    // A new window on the same file shows that the position was kept in the database's user
    // settings: it is read once as the raw setting and once through the pane.
    MainWin next;
    next.Init(sample);
    EXPECT_EQ(next.DB()->GetUserSettingLong(QStringLiteral("\\NavigationPane"), QStringLiteral("SplitterBarTop"), -1),
              1234);
    EXPECT_EQ(next.NavigationPane()->SplitterBarTop(), 1234);
    next.DB()->Setdatabasepath(QString());
}

// File > Quit and Ctrl+Q close the program as the title bar's button does,
// the database closed on the way.
TEST_F(MainWinShellTest, CtrlQQuitsFromTheFileMenu)
{
    const QString sample = Sample(QStringLiteral("quit"));
    MainWin window;
    window.Init(sample);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* quit = window.findChild<QAction*>(QStringLiteral("QuitCmd"));
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->text(), QStringLiteral("&Quit"));
    EXPECT_EQ(quit->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    QMenu* file = window.findChild<QMenu*>(QStringLiteral("mnuFile"));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->actions().constLast(), quit) << "Quit ends the File menu";
    // Shortcuts work only in an active window, so the key press would do nothing without this.
    window.activateWindow();
    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.DB()->databasepath(), QString());
}

TEST_F(MainWinShellTest, AnInterviewInProgressKeepsTheWindowOpenUnlessTheUserConfirms)
{
    const QString sample = Sample(QStringLiteral("interview"));
    int unloaded = 0;
    QObject listener;
    QObject::connect(&AppEvents::Instance(), &AppEvents::MainWindowUnloaded, &listener, [&] { ++unloaded; });
    // The window asks through a reference argument, and whoever has an interview running sets it.
    // Here the listener plays that part.
    QObject::connect(&AppEvents::Instance(), &AppEvents::InterviewInProgressAsked, &listener,
                     [](bool& inProgress) { inProgress = true; });
    SwitchSet switches;
    switches.pomra = true;
    SwitchFlags::Set(switches);
    MainWin window;
    window.Init(sample);
    window.show();
    // The answer is laid down beforehand because the question is put, and answered, inside
    // close(). After No everything must be as before: window visible, database open, no listener
    // told.
    messages.Answer(GlobalX::MsgResult::No);
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.DB()->databasepath(), sample);
    EXPECT_EQ(unloaded, 0);
    messages.Answer(GlobalX::MsgResult::Yes);
    EXPECT_TRUE(window.close());
    EXPECT_EQ(window.DB()->databasepath(), QString());
    EXPECT_EQ(unloaded, 1);
    // Each of the two attempts asks its question once; the first answer is not remembered.
    EXPECT_EQ(messages.Count(), 2);
}

TEST_F(MainWinShellTest, AtTheSessionsEndAnInterviewIsKeptForRecoveryWithoutQuestions)
{
    QObject listener;
    QObject::connect(&AppEvents::Instance(), &AppEvents::InterviewInProgressAsked, &listener,
                     [](bool& inProgress) { inProgress = true; });
    SwitchSet switches;
    switches.pomra = true;
    SwitchFlags::Set(switches);
    MainWin window;
    window.Init(Sample(QStringLiteral("session")));
    window.show();
    // Has to come before close(). It makes the close go ahead without the question, and
    // "APPWINDOW" is stored as the recovery type where an ordinary close stores an empty one.
    window.Form_SessionEnding();
    EXPECT_TRUE(window.close());
    EXPECT_EQ(messages.Count(), 0);
    EXPECT_EQ(Win32API::GetSetting(QStringLiteral("General"), QStringLiteral("RecoverType"), QString()),
              QStringLiteral("APPWINDOW"));
    EXPECT_EQ(window.DB()->databasepath(), QString());
}

// ---- Published changes ----

TEST_F(MainWinShellTest, AnUnpublishedDatabaseHasNoChangeReport)
{
    TestSupport::RecordingLauncher launcher;
    MainWin window;
    window.Init(Sample(QStringLiteral("unpublished")));
    // Both commands look for the publication first, so each gives the same message and neither
    // opens a page.
    window.ShowPLIChanges_Click();
    window.ShowPublishedChangesCmd_Click();
    ASSERT_EQ(messages.Count(), 2);
    for (const auto& shown : messages.Messages())
        EXPECT_EQ(shown.mainInstruction, QStringLiteral("This database has not been published."));
    EXPECT_TRUE(launcher.opened.isEmpty());
    window.DB()->Setdatabasepath(QString());
}

TEST_F(MainWinShellTest, TheChangeReportIsAPrivatePageTheDesktopOpens)
{
    TestSupport::RecordingLauncher launcher;
    const QString path = TestSupport::CopyFoodDatabaseTemplate(
        4, QStringLiteral("shell-published"),
        [](MyDatabase& f) { f.Execute(QStringLiteral("UPDATE Properties SET PublishID=4242")); });
    MainWin window;
    window.Init(path);
    ASSERT_FALSE(window.DB()->iserror());

    // The database now counts as published, but no data source with its publication ID lies beside
    // it. The command explains that and opens nothing.
    window.ShowPublishedChangesCmd_Click();
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(messages.Last().text.startsWith(QLatin1String("The datasource associated with this database")));
    EXPECT_TRUE(launcher.opened.isEmpty());

    kvsdrv published;
    bool version7 = false;
    published.Init1(version7);
    // Must equal the PublishID written to the database above, since the ID is what ties the two
    // together. The file goes into the database's own folder, where it is looked for.
    published.SetID(4242);
    published.SetName(QStringLiteral("Published foods"));
    published.Alloc(0);
    ASSERT_TRUE(published.WriteFile(QFileInfo(path).absolutePath() + QStringLiteral("/Published.kvs")));
    // The source was written after the database had been opened, so the database is refreshed
    // before the second attempt.
    window.DB()->Refresh(true);
    window.ShowPLIChanges_Click();
    EXPECT_EQ(messages.Count(), 1);
    ASSERT_EQ(launcher.opened.size(), 1);
    const QFileInfo report(launcher.opened.first());
    EXPECT_EQ(report.suffix(), QStringLiteral("htm"));
    // Masks out all but the group's and others' read and write bits. The result must be empty, so
    // only the owner can read the report.
    EXPECT_EQ(report.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    QFile page(report.filePath());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_TRUE(page.readAll().startsWith("<html>"));
    page.close();
    QFile::remove(report.filePath());
    window.DB()->Setdatabasepath(QString());
}

// A data source beside the sample database, chosen for food selection, that
// an interrupted copy cut short: the main window opens and finishes loading,
// one message names the file, and the program goes on without its foods.
TEST_F(MainWinShellTest, ADataSourceCutShortIsToldOnceWhenTheWindowFinishesLoading)
{
    const QString path = Sample(QStringLiteral("damaged-source"));
    const QString seed = QStringLiteral(KV_SOURCE_DIR "/fuzz/corpus/kvs_file/foods-v6");
    kvsdrv whole;
    whole.Init(seed, true);
    ASSERT_GT(whole.Count(), 0);
    const int32_t sourceId = whole.ID();
    // A food's key is the source's ID and the food's ID joined by a colon. It is taken from the
    // undamaged file, as the damaged copy can't supply it.
    const QString key = QString::number(sourceId) + QLatin1Char(':') + QString::number(whole.FoodIDs(0));
    QFile in(seed);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    const QString damaged = QFileInfo(path).absolutePath() + QStringLiteral("/Damaged.kvs");
    QFile out(damaged);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Leaves the beginning of the file as it was and drops the last 40 bytes, as a copy that broke
    // off would.
    out.write(bytes.left(bytes.size() - 40));
    out.close();
    {
        // The source is entered as chosen before any window exists, and the file is closed again
        // so that the window opens it afresh.
        auto file = DAODBEngine::OpenDatabase(path, false, false, false, true, true);
        file->Execute(QStringLiteral("INSERT INTO SelectFromDataSources VALUES (?, 'Damaged', -1)"), QVariantList{sourceId});
        file->CloseDB();
    }

    MainWin window;
    window.Init(path);
    ASSERT_FALSE(window.DB()->iserror());
    window.show();
    // The window finishes loading on its timer, a moment after it opened.
    for (int wait = 0; wait < 500 && messages.Count() == 0; ++wait)
        QTest::qWait(10);
    ASSERT_EQ(messages.Count(), 1);
    const QString shown = QString(messages.Last().text).replace(QLatin1Char('\r'), QLatin1Char(' ')).simplified();
    EXPECT_TRUE(shown.contains(damaged)) << shown.toStdString();
    EXPECT_FALSE(WER::Terminating());
    EXPECT_TRUE(window.isVisible());

    CompositionRef c;
    QString newName, newId, newMeasureG;
    int16_t mapStatus = 0, errorCode = 0;
    // Asks for 100 g of the source's first food by its name and key. The lookup has to end with an
    // error code and no further message, so the damaged file is reported once and not again at
    // each use.
    window.DB()->DBClass()->CalcAmount(c, whole.FoodNames(0), key, 100.0f, QStringLiteral("g"), QString(), QString(),
                                       newName, newId, newMeasureG, mapStatus, errorCode, nullptr, false, true);
    EXPECT_EQ(errorCode, 1) << "its foods are not found";
    EXPECT_EQ(messages.Count(), 1);
    window.DB()->Setdatabasepath(QString());
    // The server is shared by the whole process and outlives the window, so the folder with the
    // damaged file is taken from it before the next test.
    Server::Instance().DataSources().Setdbfolder(QString());
}

}  // namespace
