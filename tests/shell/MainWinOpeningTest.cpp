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
#include "db/MyDatabase.h"
#include "db/MyTableDefs.h"
#include "data/DBClass.h"
#include "shell/OpenSaveAsDialog.h"
#include "support/ScriptedMessages.h"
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
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace {

// Calls back at every paint of a widget.
class PaintSpy : public QObject {
public:
    PaintSpy(QWidget* widget, std::function<void()> painted) : m_painted(std::move(painted))
    {
        widget->installEventFilter(this);
    }

protected:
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
        window->NavigationPane()->Setdocid(id);
        ASSERT_EQ(window->NavigationPane()->docid(), id);
        Q_EMIT window->NavigationPane()->Click();
    }
};

TEST_F(MainWinOpeningTest, AClickOnTheOpenSavedDocumentAsksNothingAndReloadsNothing)
{
    Open(applePie);
    // A name in the box that no reload would keep.
    Doc().SetDocName(QStringLiteral("Apple pie (draft)"));
    ASSERT_FALSE(Doc().Dirty());
    Click(applePie);
    EXPECT_EQ(messages.Count(), 0);
    EXPECT_EQ(Doc().DocName(), QStringLiteral("Apple pie (draft)"));
}

TEST_F(MainWinOpeningTest, AnotherDocumentAsksAboutTheChangesFirstAndCancelKeepsBoth)
{
    Open(applePie);
    Doc().SetDirty(true);
    messages.Answer(GlobalX::MsgResult::Cancel);
    Click(fruitSalad);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Save Changes to Apple pie?"));
    EXPECT_EQ(Doc().docid(), applePie);
    EXPECT_TRUE(Doc().Dirty());
    EXPECT_EQ(window->NavigationPane()->docid(), fruitSalad) << "the pane keeps the user's choice";

    messages.Answer(GlobalX::MsgResult::No);
    Click(fruitSalad);
    EXPECT_EQ(Doc().docid(), fruitSalad);
    EXPECT_FALSE(Doc().Dirty());
}

TEST_F(MainWinOpeningTest, TheOpenDocumentWhileNewIsAskedAboutThenOpenedAgainById)
{
    Open(applePie);
    Doc().Setisnew(true);
    Doc().SetDirty(true);
    messages.Answer(GlobalX::MsgResult::No);
    Click(applePie);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Save Changes to Apple pie?"));
    EXPECT_EQ(Doc().docid(), applePie);
    EXPECT_FALSE(Doc().isnew());
    EXPECT_FALSE(Doc().Dirty());
}

TEST_F(MainWinOpeningTest, CancelAtTheSaveQuestionKeepsTheWindowAndTheDatabaseOpen)
{
    int unloaded = 0;
    QObject listener;
    QObject::connect(&AppEvents::Instance(), &AppEvents::MainWindowUnloaded, &listener, [&] { ++unloaded; });
    Open(applePie);
    Doc().SetDirty(true);
    window->show();
    messages.Answer(GlobalX::MsgResult::Cancel);
    EXPECT_FALSE(window->close());
    ASSERT_EQ(messages.Count(), 1) << "a recipe with rows is no interview";
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Save Changes to Apple pie?"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->DB()->databasepath(), sample);
    EXPECT_TRUE(Doc().Dirty());
    EXPECT_EQ(unloaded, 0);

    messages.Answer(GlobalX::MsgResult::No);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(window->DB()->databasepath(), QString());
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
    const FileBrowser& history = window->DocumentHistory();
    ASSERT_EQ(history.Count(), 2) << "the new document of the start is no entry";
    EXPECT_EQ(history.Doc(1), QStringLiteral("Apple pie"));
    EXPECT_EQ(history.ID(2), fruitSalad);
    EXPECT_EQ(history.Cursor(), 2);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Fruit salad - Sample - Kalorvane"));

    QMenu* menu = window->Menu(QStringLiteral("FileList"));
    ASSERT_NE(menu, nullptr);
    Q_EMIT menu->aboutToShow();
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), QStringLiteral("Apple pie"));
    EXPECT_FALSE(items[0]->isChecked());
    EXPECT_TRUE(items[1]->isChecked()) << "the document shown";

    items[0]->trigger();
    EXPECT_EQ(Doc().docid(), applePie);
    EXPECT_EQ(history.Count(), 2) << "going back adds nothing";
    EXPECT_EQ(history.Cursor(), 1);

    // A new document moves past the history; the next stored one drops
    // what came after the cursor.
    window->Command(QStringLiteral("NewCmd"))->trigger();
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
    window->DB()->DeleteDocument(applePie, deleted, false);
    ASSERT_TRUE(deleted);
    window->FileList_Click(1);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("This item has been deleted."));
    EXPECT_EQ(Doc().docid(), fruitSalad);
    EXPECT_EQ(window->DocumentHistory().Cursor(), 2);
}

TEST_F(MainWinOpeningTest, FileNewListsTheTemplatesAndOpenDocumentTakesTheDialogsChoice)
{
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
    QFile::remove(other);
    ASSERT_TRUE(QFile::copy(sample, other));
    Open(applePie);
    window->OpenDatabaseFile(other);
    ASSERT_EQ(window->DB()->databasepath(), other);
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

    const int32_t recipes = window->DB()->DocFolderID(fruitSalad);
    TestSupport::WhenShown<OpenSaveAsDialog>([recipes](OpenSaveAsDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Open"));
        dialog.Setfolderid(recipes);
        DocumentsView* list = dialog.DocList();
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
    const bool before = Doc().ShowSummary();
    EXPECT_EQ(pane->isChecked(), before);
    pane->trigger();
    EXPECT_EQ(Doc().ShowSummary(), !before);
    EXPECT_EQ(pane->isChecked(), !before);
    window->Command(QStringLiteral("AnalysesPaneCmd"))->trigger();
    EXPECT_EQ(Doc().ShowSummary(), before);
    EXPECT_EQ(pane->isChecked(), before);
}

TEST_F(MainWinOpeningTest, UnderIdeTheAnalysisPaneCommandOpensTheTermSearchWindow)
{
    Open(applePie);
    const bool before = Doc().ShowSummary();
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
    MainWin another;
    EXPECT_FALSE(another.ToolbarStatusTimer()->isActive()) << "not before a database";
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
        copy->Execute(QStringLiteral("DELETE FROM Documents WHERE Name = '24 hour recall' AND FolderID IN "
                                     "(SELECT ID FROM Folders WHERE Name = 'Documents')"));
        copy->CloseDB();
    }
    SetIs24HourRecallMode(true);
    MainWin interview;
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
    while (slowOpen.elapsed() < 150) {
    }
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QCoreApplication::processEvents();  // the first paint
    EXPECT_TRUE(list->IsRefreshScheduled()) << "the rows are read after the window shows";
    EXPECT_EQ(list->Count(), 0);
    EXPECT_TRUE(list->Docs()->isVisible());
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
    names->start(0);
    bool rowsPainted = false;
    PaintSpy spy(list->Docs()->viewport(), [&] { rowsPainted = rowsPainted || list->Docs()->model()->rowCount() > 0; });
    window->show();
    bool namesBeforeRows = false;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            if (Publics::FoodNamesList().names.isEmpty())
                return false;
            namesBeforeRows = !rowsPainted;
            return true;
        },
        10000));
    EXPECT_FALSE(namesBeforeRows);
    EXPECT_TRUE(rowsPainted);
    EXPECT_FALSE(list->IsBusy());
    EXPECT_GE(Publics::FoodNamesList().names.indexOf(QStringLiteral("Apple pie")), 1);
}

}  // namespace
