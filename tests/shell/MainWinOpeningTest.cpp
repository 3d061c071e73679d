// Opening documents from the navigation pane, and the save question that
// stands before an open and before the main window closes.

#include "shell/MainWinSampleFixture.h"

#include "controls/DBCC.h"
#include "core/AppEvents.h"
#include "core/GlobalX.h"
#include "core/Publics.h"
#include "core/Switches.h"
#include "data/Server.h"
#include "documents/KalorvaneCC1.h"
#include "support/ModalWindows.h"
#include "nutrition/NutrientDefinitions.h"
#include "shell/DBView.h"
#include "shell/DocumentsView.h"
#include "foodlists/TestSearchForm.h"
#include "db/DAOWorkspace.h"
#include "db/MyDatabase.h"
#include "db/MyTableDefs.h"
#include "db/StatementCounter.h"
#include "data/DBClass.h"
#include "shell/OpenSaveAsDialog.h"
#include "support/ScriptedMessages.h"
#include "support/SqliteCli.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <optional>

namespace {

// Calls back at every paint of a widget.
class PaintSpy : public QObject {
public:
    // The filter is installed on the widget, and Qt drops it when the spy is destroyed, so a spy
    // watches for as long as it stays in scope. The callback usually writes to locals by
    // reference; declare those before the spy so that they outlive it.
    PaintSpy(QWidget* widget, std::function<void()> painted) : m_painted(std::move(painted))
    {
        widget->installEventFilter(this);
    }

protected:
    // A filter sees the event before the widget does, so the callback reads the state the widget
    // is about to paint. Returning false passes the event on; returning true would swallow the
    // paint and the widget would never draw.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_painted();
        return false;
    }

private:
    std::function<void()> m_painted;
};

class MainWinOpeningTest : public MainWinSampleFixture {
protected:
    // The user clicks the document in the navigation pane.
    void Click(int32_t id)
    {
        // The signal carries no id, so the pane has to hold the clicked document before it is
        // emitted.
        window->NavigationPane()->Setdocid(id);
        // A failure here leaves this helper without emitting the signal, but the calling test goes
        // on to its own expectations.
        ASSERT_EQ(window->NavigationPane()->docid(), id);
        Q_EMIT window->NavigationPane()->Click();
    }
};

TEST_F(MainWinOpeningTest, AClickOnTheOpenSavedDocumentAsksNothingAndReloadsNothing)
{
    Open(applePie);
    // A name in the box that no reload would keep.
    Doc().SetDocName(QStringLiteral("Apple pie (draft)"));
    // Changing the name in the box must not count as a change to the document. Were it dirty here,
    // the click below would no longer be testing the clean case.
    ASSERT_FALSE(Doc().Dirty());
    Click(applePie);
    EXPECT_EQ(messages.Count(), 0);
    EXPECT_EQ(Doc().DocName(), QStringLiteral("Apple pie (draft)"));
}

TEST_F(MainWinOpeningTest, AnotherDocumentAsksAboutTheChangesFirstAndCancelKeepsBoth)
{
    Open(applePie);
    Doc().SetDirty(true);
    // The answer is set before the click because the question is asked and answered while the
    // click is being handled.
    messages.Answer(GlobalX::MsgResult::Cancel);
    Click(fruitSalad);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Save Changes to Apple pie?"));
    EXPECT_EQ(Doc().docid(), applePie);
    EXPECT_TRUE(Doc().Dirty());
    // The click had already moved the pane to the fruit salad, so after Cancel the pane has to be
    // set back, or it would point at a document that is not open.
    EXPECT_EQ(window->NavigationPane()->docid(), applePie) << "the pane back on the document that stays open";

    // The document is still dirty from the cancelled try, so the same click asks again. No drops
    // the changes and lets the open go through.
    messages.Answer(GlobalX::MsgResult::No);
    Click(fruitSalad);
    EXPECT_EQ(Doc().docid(), fruitSalad);
    EXPECT_FALSE(Doc().Dirty());
}

TEST_F(MainWinOpeningTest, TheOpenDocumentWhileNewIsAskedAboutThenOpenedAgainById)
{
    Open(applePie);
    // The id stays that of the apple pie while the document counts as new. Matching ids alone must
    // therefore not be taken as "already open", as they are for the clean saved document in the
    // first test.
    Doc().Setisnew(true);
    Doc().SetDirty(true);
    messages.Answer(GlobalX::MsgResult::No);
    Click(applePie);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Save Changes to Apple pie?"));
    EXPECT_EQ(Doc().docid(), applePie);
    // The flag set by hand above is gone, which shows that the stored document was loaded again
    // and the one in the window was not merely kept.
    EXPECT_FALSE(Doc().isnew());
    EXPECT_FALSE(Doc().Dirty());
}

TEST_F(MainWinOpeningTest, CancelAtTheSaveQuestionKeepsTheWindowAndTheDatabaseOpen)
{
    int unloaded = 0;
    // The listener is the connection's context: when it is destroyed at the end of the test the
    // connection ends with it, so the lambda cannot touch the counter after the counter is gone.
    QObject listener;
    QObject::connect(&AppEvents::Instance(), &AppEvents::MainWindowUnloaded, &listener, [&] { ++unloaded; });
    Open(applePie);
    Doc().SetDirty(true);
    window->show();
    messages.Answer(GlobalX::MsgResult::Cancel);
    // QWidget::close() returns false when the close event is refused, which is how Cancel reaches
    // the caller.
    EXPECT_FALSE(window->close());
    ASSERT_EQ(messages.Count(), 1) << "a recipe with rows is no interview";
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Save Changes to Apple pie?"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->DB()->databasepath(), sample);
    EXPECT_TRUE(Doc().Dirty());
    EXPECT_EQ(unloaded, 0);

    messages.Answer(GlobalX::MsgResult::No);
    EXPECT_TRUE(window->close());
    // Closing hides the window but does not destroy the object, so its database can still be asked
    // for a path, which is now empty.
    EXPECT_EQ(window->DB()->databasepath(), QString());
    // Two close attempts give one signal: the cancelled one must not tell listeners that the
    // window is gone.
    EXPECT_EQ(unloaded, 1);
}

// ---- The history of documents shown, the document commands, the toolbar ----

TEST_F(MainWinOpeningTest, EachDocumentShownIsRecordedAndTheHistoryMenuOpensOneAgain)
{
    // The history of the recall the sample opens on is left behind.
    ASSERT_EQ(window->DocumentHistory().Count(), 1);
    window->DocumentHistory().Clear();
    Open(applePie);
    Open(fruitSalad);
    // Held by reference, so the counts and cursor read further down are the current ones and not
    // those of this moment.
    const FileBrowser& history = window->DocumentHistory();
    ASSERT_EQ(history.Count(), 2) << "the new document of the start is no entry";
    EXPECT_EQ(history.Doc(1), QStringLiteral("Apple pie"));
    EXPECT_EQ(history.ID(2), fruitSalad);
    // Positions count from 1, so after two opens the cursor stands on the last entry.
    EXPECT_EQ(history.Cursor(), 2);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Fruit salad - Sample - Kalorvane"));

    QMenu* menu = window->Menu(QStringLiteral("FileList"));
    ASSERT_NE(menu, nullptr);
    // Emitted by hand, so that whatever prepares the menu just before it opens runs without
    // popping the menu up.
    Q_EMIT menu->aboutToShow();
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), QStringLiteral("Apple pie"));
    EXPECT_FALSE(items[0]->isChecked());
    EXPECT_TRUE(items[1]->isChecked()) << "the document shown";

    // Going back moves the cursor from 2 to 1 and leaves both entries in place, so the fruit salad
    // can still be reached.
    items[0]->trigger();
    EXPECT_EQ(Doc().docid(), applePie);
    EXPECT_EQ(history.Count(), 2) << "going back adds nothing";
    EXPECT_EQ(history.Cursor(), 1);

    // A new document moves past the history; the next stored one drops
    // what came after the cursor.
    window->Command(QStringLiteral("NewCmd"))->trigger();
    // Before the command there were two entries with the cursor on 1. Now the fruit salad is
    // dropped, one entry is left and the cursor stands at 2, one past the end, since the new
    // document has no entry of its own.
    EXPECT_EQ(history.Count(), 1);
    EXPECT_EQ(history.Cursor(), 2);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Sample - Kalorvane"));
}

TEST_F(MainWinOpeningTest, AHistoryEntryWhoseDocumentWasDeletedIsReportedAndNothingOpens)
{
    window->DocumentHistory().Clear();
    Open(applePie);
    Open(fruitSalad);
    bool deleted = false;
    // The document is deleted through the database and not through the window, so the history
    // keeps an entry that leads nowhere.
    window->DB()->DeleteDocument(applePie, deleted, false);
    ASSERT_TRUE(deleted);
    // Position 1 is the apple pie, the first document opened after the history was cleared.
    window->FileList_Click(1);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("This item has been deleted."));
    EXPECT_EQ(Doc().docid(), fruitSalad);
    // The cursor stays on the fruit salad: it must not move to an entry that could not be opened.
    EXPECT_EQ(window->DocumentHistory().Cursor(), 2);
}

TEST_F(MainWinOpeningTest, FileNewListsTheTemplatesAndOpenDocumentTakesTheDialogsChoice)
{
    // Reads the menu afresh at each call and skips hidden items, so the comparison covers what a
    // user would see. Separators become "-" so that their place in the order is checked too.
    const auto shown = [this] {
        QStringList texts;
        for (QAction* item : window->Menu(QStringLiteral("NewCmd"))->actions())
            if (item->isVisible())
                texts << (item->isSeparator() ? QStringLiteral("-") : item->text());
        return texts;
    };
    const QStringList expected = {QStringLiteral("&Document"),      QStringLiteral("Food"),
                                  QStringLiteral("Recipe"),         QStringLiteral("Food Record"),
                                  QStringLiteral("Menu"),           QStringLiteral("Meal Plan"),
                                  QStringLiteral("24 hour recall"), QStringLiteral("Diet History"),
                                  QStringLiteral("-"),              QStringLiteral("Kalorvane &Database File...")};
    EXPECT_EQ(shown(), expected);
    // Another database lists its own templates in the same place.
    const QString other = QFileInfo(sample).absolutePath() + QStringLiteral("/Other.kvb");
    // QFile::copy does not overwrite, so a file left from an earlier run would make the copy fail.
    QFile::remove(other);
    ASSERT_TRUE(QFile::copy(sample, other));
    Open(applePie);
    window->OpenDatabaseFile(other);
    ASSERT_EQ(window->DB()->databasepath(), other);
    // The same list again proves that the first database's templates were replaced and not added
    // to.
    EXPECT_EQ(shown(), expected);
    ASSERT_EQ(window->DocumentHistory().Count(), 1) << "the ids of another database are no history here";
    EXPECT_EQ(window->DocumentHistory().Doc(1), QStringLiteral("24 hour recall")) << "the other database's own recall";
    window->OpenDatabaseFile(sample);
    ASSERT_EQ(window->DB()->databasepath(), sample);

    QAction* recipe = NewDocumentItem(QStringLiteral("Recipe"));
    ASSERT_NE(recipe, nullptr);
    Open(applePie);
    recipe->trigger();
    EXPECT_TRUE(Doc().isnew());
    EXPECT_EQ(Doc().ui().BasedOnBox->text(), QStringLiteral("Recipe"));

    // The folder is looked up before the dialog opens, so that the dialog can be pointed at the
    // one that holds the fruit salad.
    const int32_t recipes = window->DB()->DocFolderID(fruitSalad);
    // Set up before the command is triggered, because the dialog is filled in and accepted during
    // that trigger: the check right after it already expects the chosen document to be open.
    TestSupport::WhenShown<OpenSaveAsDialog>([recipes](OpenSaveAsDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Open"));
        dialog.Setfolderid(recipes);
        DocumentsView* list = dialog.DocList();
        // The list's timer handlers are called directly so that its rows are there without waiting
        // for the timers. Loading goes in steps, hence the loop until the list no longer reports
        // that it is loading.
        list->Timer_Timer();
        while (list->IsLoading())
            list->LoadDocListTimer_Timer();
        dialog.NameBox()->setText(QStringLiteral("Fruit salad"));
        dialog.OKCmd()->click();
    });
    window->Command(QStringLiteral("OpenCmd"))->trigger();
    EXPECT_EQ(Doc().docid(), fruitSalad);
}

TEST_F(MainWinOpeningTest, TheAnalysisPaneButtonFollowsThePane)
{
    QAction* pane = window->Command(QStringLiteral("ANALYSISPANE"));
    EXPECT_EQ(pane->toolTip(), QStringLiteral("View analyses"));
    Open(applePie);
    // The starting state is remembered and not assumed, so the test holds whether the pane is
    // shown or hidden at first.
    const bool before = Doc().ShowSummary();
    EXPECT_EQ(pane->isChecked(), before);
    pane->trigger();
    EXPECT_EQ(Doc().ShowSummary(), !before);
    EXPECT_EQ(pane->isChecked(), !before);
    // This is the other command for the same pane. It puts the pane back, and the button's check
    // mark has to follow although the button was not the one used.
    window->Command(QStringLiteral("AnalysesPaneCmd"))->trigger();
    EXPECT_EQ(Doc().ShowSummary(), before);
    EXPECT_EQ(pane->isChecked(), before);
}

TEST_F(MainWinOpeningTest, UnderIdeTheAnalysisPaneCommandOpensTheTermSearchWindow)
{
    Open(applePie);
    const bool before = Doc().ShowSummary();
    // Starting from the current switches changes ide alone and keeps what the fixture has set.
    SwitchSet switches = SwitchFlags::Current();
    switches.ide = true;
    SwitchFlags::Set(switches);
    window->Command(QStringLiteral("AnalysesPaneCmd"))->trigger();
    TestSearchForm* form = window->TestSearchWindow();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->isModal());
    EXPECT_TRUE(window->DB()->DBClass()->DB()->TableDefs().Exists(QStringLiteral("DocumentSearchTerms")))
        << "Init built the term table before the window showed";
    EXPECT_EQ(Doc().ShowSummary(), before) << "the analysis pane stays as it was";
    window->Command(QStringLiteral("ANALYSISPANE"))->trigger();
    EXPECT_EQ(window->TestSearchWindow(), form) << "the same window comes forward";
    form->close();
    // The switches are shared by the whole program, so ide is turned off again before other tests
    // run.
    switches.ide = false;
    SwitchFlags::Set(switches);
}

TEST_F(MainWinOpeningTest, TheCommandStateTimerRunsOnceADatabaseIsOpenButNotWithDevEnv)
{
    EXPECT_TRUE(window->ToolbarStatusTimer()->isActive());
    EXPECT_EQ(window->ToolbarStatusTimer()->interval(), 300);
    SwitchSet devEnv;
    devEnv.devEnv = true;
    SwitchFlags::Set(devEnv);
    // Built after the switch is set, so the switch is in force both when the window is constructed
    // and when it opens the database.
    MainWin another;
    EXPECT_FALSE(another.ToolbarStatusTimer()->isActive()) << "not before a database";
    // The first window lets go of the sample before the second one opens the same file.
    window.reset();
    another.Init(sample);
    ASSERT_EQ(another.DB()->databasepath(), sample);
    EXPECT_FALSE(another.ToolbarStatusTimer()->isActive());
}

TEST_F(MainWinOpeningTest, ForARecallInterviewADatabaseWithoutItsDefaultDocumentClosesTheWindow)
{
    window.reset();
    {
        auto copy = DAODBEngine::OpenDatabase(sample, false, false, false, true, false);
        ASSERT_TRUE(copy);
        // The folder condition limits the deletion to the document in "Documents"; one of the same
        // name in another folder, such as a template, is left alone.
        copy->Execute(QStringLiteral("DELETE FROM Documents WHERE Name = '24 hour recall' AND FolderID IN "
                                     "(SELECT ID FROM Folders WHERE Name = 'Documents')"));
        copy->CloseDB();
    }
    SetIs24HourRecallMode(true);
    MainWin interview;
    // Shown before Init, so that being invisible afterwards proves the window was closed and not
    // merely never shown.
    interview.show();
    interview.Init(sample);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("The default document is missing."));
    EXPECT_FALSE(interview.isVisible());
    EXPECT_EQ(interview.DB()->databasepath(), QString());
}

// An open that outlasts the document list's wait leaves its refresh due
// when the window first shows: the window paints first, with the list
// empty, and the list fills after.
TEST_F(MainWinOpeningTest, TheWindowShowsBeforeTheDocumentListReadsTheDatabase)
{
    DocumentsView* list = window->NavigationPane()->Documents();
    ASSERT_TRUE(list->IsRefreshScheduled());
    QElapsedTimer slowOpen;
    slowOpen.start();
    // A bare loop and not an event wait: no events are handled meanwhile, so the list's refresh
    // falls due but cannot run before the window is shown.
    while (slowOpen.elapsed() < 150) {
    }
    // What the list held, and whether its rows were still due, at the
    // window's first paint: asked then rather than after the wait for the
    // window, which a loaded machine (or a sanitized build) can draw out
    // past the list's own wait.
    int rowsAtFirstPaint = -1;
    bool dueAtFirstPaint = false;
    // The viewport is watched because an item view draws its rows there and not on the view
    // itself.
    const PaintSpy firstPaint(list->Docs()->viewport(), [&] {
        // The count starts at -1, meaning no paint yet, and is 0 or more after the first one, so
        // later paints cannot overwrite what was recorded.
        if (rowsAtFirstPaint < 0) {
            rowsAtFirstPaint = list->Count();
            dueAtFirstPaint = list->IsRefreshScheduled();
        }
    });
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QCoreApplication::processEvents();  // the first paint
    ASSERT_GE(rowsAtFirstPaint, 0) << "the window painted";
    EXPECT_TRUE(dueAtFirstPaint) << "the rows are read after the window shows";
    EXPECT_EQ(rowsAtFirstPaint, 0);
    EXPECT_TRUE(list->Docs()->isVisible());
    // Both conditions are needed: a refresh that is no longer scheduled may still be loading its
    // rows in steps.
    EXPECT_TRUE(QTest::qWaitFor([list] { return !list->IsRefreshScheduled() && !list->IsLoading(); }, 5000));
    EXPECT_TRUE(list->Docs()->isVisible());
    EXPECT_GE(list->FindItem(QStringLiteral("Apple pie"), false), 0);
}

// The food names list, built once the window has loaded, waits until the
// document list has painted its rows: the start shows the list first,
// however soon the names fall due.
TEST_F(MainWinOpeningTest, TheFoodNamesWaitUntilTheDocumentListHasPaintedItsRows)
{
    DocumentsView* list = window->NavigationPane()->Documents();
    ASSERT_TRUE(list->IsRefreshScheduled());
    ASSERT_TRUE(Publics::FoodNamesList().names.isEmpty());
    auto* names = window->findChild<QTimer*>(QStringLiteral("FinishLoadingTimer"));
    ASSERT_NE(names, nullptr);
    // With no delay left the names fall due at the first pass of the event loop, the hardest case
    // for keeping them behind the list.
    names->start(0);
    bool rowsPainted = false;
    // Once true it stays true. A paint of the still empty list does not count, since the model
    // must already have rows when the paint arrives.
    PaintSpy spy(list->Docs()->viewport(), [&] { rowsPainted = rowsPainted || list->Docs()->model()->rowCount() > 0; });
    window->show();
    bool namesBeforeRows = false;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            if (Publics::FoodNamesList().names.isEmpty())
                return false;
            // Taken at the first poll that finds names. If the rows had not been painted by then,
            // the names came too early.
            namesBeforeRows = !rowsPainted;
            return true;
        },
        10000));
    EXPECT_FALSE(namesBeforeRows);
    EXPECT_TRUE(rowsPainted);
    EXPECT_FALSE(list->IsBusy());
    // A missing name gives -1, which fails here, and so does a name in the first place, index 0.
    EXPECT_GE(Publics::FoodNamesList().names.indexOf(QStringLiteral("Apple pie")), 1);
}

// What the document list shows once the window has started on a database:
// every document of the ordinary folders, by name, equal names in the order
// the file holds them, with the folder's name, as the file itself gives them
// to another reader; nothing is selected until a row is clicked. The food
// names list built from the list's rows holds what the database's query
// gives.
class MainWinStartListTest : public MainWinSampleFixture {
protected:
    // The list's texts as the sqlite3 tool orders the documents.
    QStringList StoredTexts(const QString& path, int32_t displayType) const
    {
        // Nulls become empty texts so that every row has three columns. The join on the template
        // leaves out documents whose template does not exist. In LIKE an underscore matches any
        // character, so it is escaped to exclude just the folders whose names begin with one. The
        // rowid settles the order of names that differ at most in case.
        const QString rows = TestSupport::SqliteCli(
            path, QStringLiteral("SELECT coalesce(d.Name, ''), coalesce(d.SourceID, ''), f.Name FROM Documents d "
                                 "JOIN Documents t ON t.ID = d.BasedOnTemplateID JOIN Folders f ON f.ID = d.FolderID "
                                 "WHERE f.ID NOT IN (2, 3) AND NOT f.Name LIKE '\\_%' ESCAPE '\\' "
                                 "ORDER BY d.Name COLLATE NOCASE, d.rowid"));
        QStringList texts;
        for (const QString& row : rows.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList columns = row.split(QLatin1Char('|'));
            const QString& name = columns[0];
            const QString& userId = columns[1];
            // A document "Apple pie" with user id "A7" gives "Apple pie", "Apple pie -- A7" or "A7
            // -- Apple pie", depending on the display type. Without a user id it is the bare name
            // in all three, with no stray dashes.
            const QString text = displayType == DocumentsView::kNameOnly || userId.isEmpty() ? name
                                 : displayType == DocumentsView::kNameAndId ? name + " -- " + userId
                                                                            : userId + " -- " + name;
            texts << text + (columns[2].isEmpty() ? QString() : " [" + columns[2] + "]");
        }
        return texts;
    }
    // The rows selected in the list.
    static std::vector<int> Selected(const DocumentsView& list)
    {
        std::vector<int> rows;
        for (int i = 0; i < list.Count(); ++i)
            if (list.IsItemSelected(i))
                rows.push_back(i);
        return rows;
    }
    // The food names list the window built at its start from the list's
    // rows, beside the one the database's own query builds: entry for entry.
    void ExpectFoodNamesAsTheQueryBuildsThem()
    {
        // Call this after StartedTexts, which creates the statement counter read below.
        ASSERT_TRUE(QTest::qWaitFor([] { return !Publics::FoodNamesList().names.isEmpty(); }, 10000));
        EXPECT_EQ(counted->Containing(QStringLiteral("TemplateName")), 0) << "the names' query never ran";
        // A copy, because the refresh below rebuilds the shared list; a reference would end up
        // comparing that list with itself.
        const Publics::FoodNameArrays started = Publics::FoodNamesList();
        bool refreshed = false;
        window->DB()->DBClass()->RefreshFoodNamesList(true, refreshed);
        ASSERT_TRUE(refreshed);
        // The forced refresh does run the query, which also shows that the counter recognises it,
        // so the zero above means something.
        EXPECT_EQ(counted->Containing(QStringLiteral("TemplateName")), 1);
        const Publics::FoodNameArrays& queried = Publics::FoodNamesList();
        EXPECT_GT(queried.names.size(), 50);
        EXPECT_EQ(started.names, queried.names);
        EXPECT_EQ(started.ids, queried.ids);
        EXPECT_EQ(started.FolderNames, queried.FolderNames);
        EXPECT_EQ(started.DSNames, queried.DSNames);
        EXPECT_EQ(started.DocStatus, queried.DocStatus);
        EXPECT_EQ(started.IconIds, queried.IconIds);
    }

    // The statements prepared since the window was shown.
    std::optional<StatementCounter> counted;
    // Shows the window and waits for the list's rows; the texts it shows.
    QStringList StartedTexts()
    {
        // The counter is made before the window is shown, so statements prepared while the list
        // and the names are loading are counted.
        counted.emplace();
        window->show();
        DocumentsView* list = window->NavigationPane()->Documents();
        // The count is checked as well, because a list that is idle but still empty would
        // otherwise end the wait too soon.
        EXPECT_TRUE(QTest::qWaitFor(
            [list] { return !list->IsRefreshScheduled() && !list->IsLoading() && list->Count() > 0; }, 10000));
        QStringList texts;
        for (int i = 0; i < list->Count(); ++i)
            texts << list->ItemText(i);
        return texts;
    }
};

TEST_F(MainWinStartListTest, TheSampleStartsWithItsDocumentsByNameAndNoneSelected)
{
    const QStringList texts = StartedTexts();
    DocumentsView* list = window->NavigationPane()->Documents();
    // The display type is taken from the list itself, so the expected texts follow whichever form
    // it currently uses.
    const QStringList stored = StoredTexts(sample, list->DisplayType());
    ASSERT_GT(stored.size(), 50);
    EXPECT_EQ(texts, stored);
    EXPECT_TRUE(texts.contains(QStringLiteral("Apple pie [Recipes]"))) << texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Selected(*list), std::vector<int>{});
    // Row index 1 is the second row. visualRect gives viewport coordinates, so the click goes to
    // the viewport, and at the row's centre it cannot land on a neighbour.
    QTest::mouseClick(list->Docs()->viewport(), Qt::LeftButton, {},
                      list->Docs()->visualRect(list->Docs()->model()->index(1, 0)).center());
    EXPECT_EQ(Selected(*list), std::vector<int>{1});
    EXPECT_EQ(list->ItemText(1), stored[1]);
    ExpectFoodNamesAsTheQueryBuildsThem();
}

TEST_F(MainWinStartListTest, AGeneratedDatabaseOfThousandsStartsWithItsDocumentsByName)
{
    window.reset();
    // 3,000 documents k = 1 to 3,000 based on a food's template, stored
    // from the highest id down, named "Brand " and k's remainder by 150 in
    // three cases and two folders by k / 150: 20 of each name.
    const QString generated = QFileInfo(sample).absolutePath() + QStringLiteral("/Generated.kvb");
    QFile::remove(generated);
    ASSERT_TRUE(QFile::copy(sample, generated));
    // The copy takes over the sample's permissions, which may be read-only, and the inserts below
    // need to write.
    QFile(generated).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    {
        auto db = DAODBEngine::OpenDatabase(generated, false, false);
        ASSERT_TRUE(db);
        db->RunEngineSql(QStringLiteral(
            "INSERT INTO Folders (ID, Name) VALUES (120, 'Brands');"));
        // Divisions are whole-number ones. For k = 3000, k / 150 is 20, which leaves 2 by 3 and is
        // even: "Brand 000" in folder 100. For k = 151 it is 1: "brand 001" in folder 120. The
        // substr keeps the last three characters, so 1 becomes "001" and 149 stays "149".
        db->RunEngineSql(QStringLiteral(
            "WITH RECURSIVE n(k) AS (SELECT 3000 UNION ALL SELECT k - 1 FROM n WHERE k > 1) "
            "INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon) "
            "SELECT 900000 + k, CASE k / 150 % 3 WHEN 0 THEN 'BRAND ' WHEN 1 THEN 'brand ' ELSE 'Brand ' END "
            "|| substr('00' || (k % 150), -3), CASE WHEN k / 150 % 2 THEN 120 ELSE 100 END, "
            "(SELECT BasedOnTemplateID FROM Documents WHERE FolderID = 100 LIMIT 1), 1, 1 FROM n"));
        db->CloseDB();
    }
    sample = generated;
    window = std::make_unique<MainWin>();
    window->Init(generated);
    ASSERT_FALSE(window->DB()->iserror());
    const QStringList texts = StartedTexts();
    DocumentsView* list = window->NavigationPane()->Documents();
    const QStringList stored = StoredTexts(generated, list->DisplayType());
    // More than the 3,000 generated rows, because the sample's own documents are still in the
    // copy.
    ASSERT_GT(stored.size(), 3000);
    EXPECT_EQ(texts, stored);
    // k = 151, 1051, 1951 and 2851: k / 150 is odd and leaves 1 by 3.
    EXPECT_EQ(texts.count(QStringLiteral("brand 001 [Brands]")), 4);
    EXPECT_EQ(Selected(*list), std::vector<int>{});
    ExpectFoodNamesAsTheQueryBuildsThem();
    // The count is case-sensitive and spans both folders. Among k / 150 = 0 to 19, the values 1,
    // 4, 7, 10, 13, 16 and 19 leave 1 by 3 and give the lower-case spelling, hence 7. The 4 above
    // are the odd ones of these, which are in "Brands".
    EXPECT_EQ(Publics::FoodNamesList().names.count(QStringLiteral("brand 001")), 7);
}

}  // namespace
