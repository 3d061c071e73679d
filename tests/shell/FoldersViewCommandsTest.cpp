// The folder tree's commands (new, rename, delete, empty the deleted items,
// which folders show), documents dropped on its folders, and its helpers
// for files and folder nodes.

#include "shell/FoldersViewFixture.h"

#include "controls/OLEDragDropObject.h"
#include "core/GlobalX.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "core/WER.h"
#include "support/OtherProgram.h"
#include "support/SqliteCli.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using namespace FoldersViewTestSupport;

// view is null until Open or OpenShown has run, so a test that uses the tree calls one of them
// first. Tests that type, send keys to the tree or aim at a point on it use OpenShown; the others
// can work on a tree that is never shown.
class FolderCommands : public FoldersViewTest {
protected:
    // An ASSERT in here ends this helper and not the test that called it; the test body still runs
    // on after a failure.
    void OpenShown()
    {
        Open();
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    // Types the text into the open label editor and presses Enter; the
    // typed name is taken once the editor has closed.
    void TypeLabel(const QString& text)
    {
        // Qt's item views make the label editor a child of the viewport, which is why the search
        // starts there. It goes by type alone and finds nothing unless an edit has been started.
        auto* editor = view->Tree()->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        // setText replaces the whole name at once, so the old name needs no selecting or deleting
        // first.
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor commits on a posted call; the typed name is taken on the next.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // The payload of documents of a database.
    static std::unique_ptr<QMimeData> Payload(const QString& databasePath, const QList<int32_t>& ids)
    {
        // The drag object writes the data itself, so no test has to know the format. The ids go in
        // as decimal text, 20 as "20".
        OLEDragDropObject payload;
        // The tree compares this path with that of its own database before it takes a drop, so
        // tests pass the fixture's path unless they want a refusal.
        payload.Setdbpath(databasePath);
        for (int32_t id : ids)
            payload.Add(QString::number(id));
        auto data = std::make_unique<QMimeData>();
        payload.ToMimeData(*data);
        return data;
    }

    // The folder must have a node in the tree. The root has the id -1 but the key "ROOT", so it
    // cannot go through KeyFromId as the others do: 7 gives the key X7. The point is in viewport
    // coordinates.
    QPoint PointOf(int32_t folderId) const
    {
        const QString key = folderId == -1 ? QStringLiteral("ROOT") : FoldersView::KeyFromId(folderId);
        return view->Tree()->visualItemRect(view->getNode(key)).center();
    }

    // The effect the tree shows for a drag over the folder.
    Qt::DropAction DragOver(const QMimeData& data, int32_t folderId, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        return view->Tree_OLEDragOver(&data, buttons, PointOf(folderId));
    }

    // A drag over the folder, then the drop there with the button released.
    Qt::DropAction Drop(const QMimeData& data, int32_t folderId, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        // The drop call takes no buttons, so a right-button drop differs from a left one only by
        // what the drag over before it was given. Without this step the buttons argument would
        // have no effect.
        DragOver(data, folderId, buttons);
        return view->Tree_OLEDragDrop(&data, PointOf(folderId));
    }

    // Runs the step on the drop menu once it shows, then closes it.
    void WhenMenuShown(std::function<void(QMenu&)> step, int attemptsLeft = 300)
    {
        // Call this before the drop: the menu holds up the drop until it closes, and the timer
        // fires meanwhile. Each miss arms a new 10 ms timer with one attempt less, so 300 gives up
        // to 301 looks, about three seconds, before the failure is reported. With the view as
        // context, a timer still pending dies with it.
        QTimer::singleShot(10, view.get(), [this, step, attemptsLeft] {
            QMenu* menu = view->CopyMoveMenu();
            if (!menu->isVisible()) {
                if (attemptsLeft > 0)
                    WhenMenuShown(step, attemptsLeft - 1);
                else
                    ADD_FAILURE() << "the drop menu did not show";
                return;
            }
            step(*menu);
            // Triggering an action from code does not hide a QMenu, so without this the drop under
            // test would go on waiting after the step.
            menu->close();
        });
    }
};

// ---- New and rename ------------------------------------------------------------------------

TEST_F(FolderCommands, NewFolderIsTheLastTopLevelNodeInEditThenANumberedOne)
{
    OpenShown();

    view->NewCmd_Click();

    QTreeWidget* tree = view->Tree();
    QTreeWidgetItem* last = tree->topLevelItem(tree->topLevelItemCount() - 1);
    EXPECT_EQ(last->text(0), QStringLiteral("New Folder"));
    EXPECT_EQ(last, tree->currentItem());
    EXPECT_TRUE(view->IsEditingLabel());
    // The database gives the new folder its id, so the test reads it back by name and then checks
    // the node's key and the event against it.
    const int32_t id = control.FolderIdFromName(QStringLiteral("New Folder"));
    EXPECT_EQ(FoldersView::NodeKey(last), FoldersView::KeyFromId(id));
    // An entry reads action|id|name. For a new folder the id is told as a node key with its X,
    // while rename and delete tell the bare number, as in "1|7|Puddings". Comparing the whole list
    // also shows that nothing else was told.
    EXPECT_EQ(actions, QStringList{QStringLiteral("5|X") + QString::number(id) + QLatin1Char('|')});
    TestSupport::SaveScreenshot(view.get(), QStringLiteral("FoldersView-NewFolder"));

    // Escape ends only the edit. The folder is already stored as "New Folder", so the second click
    // finds that name taken and has to number its own.
    QTest::keyClick(tree->viewport()->findChild<QLineEdit*>(), Qt::Key_Escape);
    view->NewCmd_Click();

    EXPECT_EQ(tree->topLevelItem(tree->topLevelItemCount() - 1)->text(0), QStringLiteral("New Folder 1"));
}

// Another program holds the database ("BEGIN IMMEDIATE"): New Folder says
// so once, within the wait for a commit, and adds no node and no row; once
// the hold has ended it makes the folder.
TEST_F(FolderCommands, NewFolderOnAFileAnotherProgramHoldsIsRefusedOnceBeforeAnythingIsTried)
{
    // The other program is played by sqlite3, so a machine without it skips the test and does not
    // fail it.
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        GTEST_SKIP() << "the sqlite3 program is not installed";
    OpenShown();
    QTreeWidget* tree = view->Tree();
    const int nodes = tree->topLevelItemCount();
    TestSupport::OtherProgram other(path);
    ASSERT_TRUE(other.Hold());
    // Cleared here so that the count below covers this click alone.
    messages.Clear();
    QElapsedTimer timer;
    timer.start();
    view->NewCmd_Click();
    // The click returns only after the refusal, so this time includes whatever it waited for the
    // lock.
    EXPECT_LT(timer.elapsed(), 5000);
    ASSERT_EQ(messages.Count(), 1);
    // Both sides are unwrapped and simplified, so the places where the message breaks its lines do
    // not matter, only its words.
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text).simplified(),
              TestSupport::Unwrapped(DBClass::RefusalMessage(QStringLiteral("Creating a folder"),
                                                             MyDatabase::HeldRefusal(path)))
                  .simplified());
    EXPECT_EQ(tree->topLevelItemCount(), nodes);
    EXPECT_FALSE(view->IsEditingLabel());
    // The second click shows that the refusal left nothing behind: the same tree makes the folder,
    // under the plain name without a number.
    ASSERT_TRUE(other.Release());
    messages.Clear();
    view->NewCmd_Click();
    // The streamed text is evaluated only when the check fails, so Last() is not called while the
    // list is empty.
    EXPECT_EQ(messages.Count(), 0) << TestSupport::Unwrapped(messages.Last().text).toStdString();
    EXPECT_EQ(tree->topLevelItem(tree->topLevelItemCount() - 1)->text(0), QStringLiteral("New Folder"));
    EXPECT_GT(control.FolderIdFromName(QStringLiteral("New Folder")), 0);
}

// The user closes the window while the new folder's name is being typed:
// the window goes at once, the name half typed is not taken, and the folder
// stays under the name it was made with.
TEST_F(FolderCommands, AWindowClosedWhileANameIsTypedGoesAndTheFolderKeepsItsName)
{
    OpenShown();
    view->NewCmd_Click();
    const int32_t id = control.FolderIdFromName(QStringLiteral("New Folder"));
    auto* editor = view->Tree()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("Sou"));
    ASSERT_TRUE(editor->hasFocus());
    view->close();
    view.reset();
    // Calls posted while the editor closed are delivered now, after the tree is gone, so the test
    // also covers what they do without it.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    // view is null by now; the name is read through control, which belongs to the fixture and
    // outlives the tree.
    EXPECT_EQ(StoredFolderName(id), QStringLiteral("New Folder"));
}

// The trimmed name has to reach three places alike: the stored row, the node's text and the event.
// " Puddings " becomes "Puddings" in each.
TEST_F(FolderCommands, ATypedNameIsStoredTrimmedAndTold)
{
    OpenShown();
    view->SetID(kRecipes);

    view->RenameCmd_Click();
    TypeLabel(QStringLiteral(" Puddings "));

    EXPECT_EQ(StoredFolderName(kRecipes), QStringLiteral("Puddings"));
    EXPECT_EQ(view->getNode(QStringLiteral("X7"))->text(0), QStringLiteral("Puddings"));
    EXPECT_EQ(actions, QStringList{QStringLiteral("1|7|Puddings")});
}

// Three spaces trim to nothing, which counts as no new name: row and node keep "Recipes", and the
// host gets no event at all.
TEST_F(FolderCommands, ABlankNameStoresNothing)
{
    OpenShown();
    view->SetID(kRecipes);

    view->RenameCmd_Click();
    TypeLabel(QStringLiteral("   "));

    EXPECT_EQ(StoredFolderName(kRecipes), QStringLiteral("Recipes"));
    EXPECT_EQ(view->getNode(QStringLiteral("X7"))->text(0), QStringLiteral("Recipes"));
    EXPECT_TRUE(actions.isEmpty());
}

// name becomes the end of the test's name, so it must be unique and made of letters, digits or
// underscores. A folder of -1 means the root.
struct LockedCase {
    const char* name;
    int32_t folder;
};

// FolderCommands is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LockedFolders : public FolderCommands, public ::testing::WithParamInterface<LockedCase> {};

TEST_P(LockedFolders, TheRootAndTheSpecialFoldersCanBeNeitherRenamedNorDeleted)
{
    OpenShown();
    // Refresh is the way to the root here and SetID to the others. The assertion below makes sure
    // the right node is current before any command is tried.
    if (GetParam().folder == -1)
        view->Refresh();
    else
        view->SetID(GetParam().folder);
    ASSERT_EQ(view->ID(), GetParam().folder);

    view->AllFoldersContextMenu_Click();
    QTest::keyClick(view->Tree(), Qt::Key_F2);
    QTest::keyClick(view->Tree(), Qt::Key_Delete);
    // This asks the tree widget directly and goes around the commands, so a disabled RenameCmd is
    // not enough to refuse it.
    view->Tree()->editItem(view->Tree()->currentItem());

    EXPECT_FALSE(view->Command(QStringLiteral("DeleteCmd"))->isEnabled());
    EXPECT_FALSE(view->Command(QStringLiteral("RenameCmd"))->isEnabled());
    EXPECT_FALSE(view->IsEditingLabel());
    // No message means that the Delete key did not even ask its question.
    EXPECT_EQ(messages.Count(), 0);
}

// The generator takes the name from the case, so a failure reads FoldersView/LockedFolders with
// /Root, /DeletedItems or /Templates at the end and not a bare index.
INSTANTIATE_TEST_SUITE_P(FoldersView, LockedFolders,
                         ::testing::Values(LockedCase{"Root", -1}, LockedCase{"DeletedItems", kDeletedItems},
                                           LockedCase{"Templates", kTemplates}),
                         [](const ::testing::TestParamInfo<LockedCase>& info) { return std::string(info.param.name); });

// The handler takes its arguments by reference and sees a key the tree has used up as code 0.
// Enter arrives as 13 and F2 as 0, and the one click comes from Enter, as no mouse is involved.
TEST_F(FolderCommands, F2StartsTheEditAndTheHostSeesTheKeySwallowedEnterClicks)
{
    OpenShown();
    view->SetID(kRecipes);
    QList<int16_t> keys;
    int clicks = 0;
    QObject::connect(view.get(), &FoldersView::KeyDown, view.get(), [&keys](KeyArgs& args) { keys.append(args.KeyCode); });
    QObject::connect(view.get(), &FoldersView::Click, view.get(), [&clicks] { ++clicks; });

    QTest::keyClick(view->Tree(), Qt::Key_Return);
    QTest::keyClick(view->Tree(), Qt::Key_F2);

    EXPECT_TRUE(view->IsEditingLabel());
    EXPECT_EQ(keys, (QList<int16_t>{13, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(FolderCommands, TheContextMenuEnablesDeleteAndRenameForAnOrdinaryFolder)
{
    Open();
    view->SetID(kRecipes);
    // Set before the menu command runs, so that the check mark tested below has a state to show
    // that differs from a plain start.
    view->SetIsShowHiddenFolders(true);

    view->AllFoldersContextMenu_Click();

    EXPECT_TRUE(view->Command(QStringLiteral("DeleteCmd"))->isEnabled());
    EXPECT_TRUE(view->Command(QStringLiteral("RenameCmd"))->isEnabled());
    EXPECT_TRUE(view->Command(QStringLiteral("ShowHiddenFoldersCmd"))->isChecked());
    // QMenu shows what follows the tab in its shortcut column, so the key is part of the text
    // here.
    EXPECT_EQ(view->Command(QStringLiteral("DeleteCmd"))->text(), QStringLiteral("&Delete\tDel"));
}

// ---- Delete and empty ------------------------------------------------------------------------

TEST_F(FolderCommands, DeleteAsksThenDeletesTheFolderWithItsDocuments)
{
    Open();
    view->SetID(kRecipes);
    // The question is asked inside the click, so the answer has to be ready beforehand.
    messages.Answer(GlobalX::MsgResult::Yes);

    view->DeleteCmd_Click();

    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().text, QStringLiteral("Are you sure you want to permanently delete \r\nfolder Recipes?"
                                                   "\r\n\r\nNote: You cannot undo this action."));
    EXPECT_EQ(messages.Last().buttons(), GlobalX::MsgStyle::YesNoCancel);
    EXPECT_FALSE(control.FolderExists2(kRecipes));
    // Document 20, the apple pie, is filed in Recipes and goes with the folder.
    EXPECT_FALSE(control.DocExists(20));
    EXPECT_EQ(view->getNode(QStringLiteral("X7")), nullptr);
    EXPECT_EQ(actions, QStringList{QStringLiteral("4|7|")});
}

// This test goes through the key and not the command, so it also shows that Delete on the tree
// asks the same question.
TEST_F(FolderCommands, NoToTheDeleteQuestionChangesNothing)
{
    Open();
    view->SetID(kRecipes);
    messages.Answer(GlobalX::MsgResult::No);

    QTest::keyClick(view->Tree(), Qt::Key_Delete);

    EXPECT_EQ(messages.Count(), 1);
    EXPECT_TRUE(control.FolderExists2(kRecipes));
    EXPECT_TRUE(actions.isEmpty());
}

// Breads holds document 21, which the sponge (23) in Cakes lists as a food. That one document
// cannot go, so the folder stays too, yet the host still gets action 4 for it.
TEST_F(FolderCommands, AFolderWithADocumentInUseStaysAndTheDeleteIsStillTold)
{
    Open();
    view->SetID(kBreads);
    messages.Answer(GlobalX::MsgResult::Yes);

    view->DeleteCmd_Click();

    EXPECT_TRUE(control.FolderExists2(kBreads));
    EXPECT_TRUE(control.DocExists(21)) << "the sponge is made with it";
    EXPECT_TRUE(messages.Last().text.startsWith(QStringLiteral("Not all items were deleted.")));
    EXPECT_EQ(actions, QStringList{QStringLiteral("4|8|")});
}

TEST_F(FolderCommands, EmptyingAnEmptyDeletedItemsFolderShowsNothingMore)
{
    Open();
    messages.Answer(GlobalX::MsgResult::Yes);

    view->EmptyDeletedItemsFolderCmd_Click();

    ASSERT_EQ(messages.Count(), 1) << "the question alone";
    // The instruction holds a carriage return as its line break. It is turned into a space in a
    // copy, because replace changes the string it is called on.
    EXPECT_EQ(QString(messages.Last().mainInstruction).replace(QLatin1Char('\r'), QLatin1Char(' ')),
              QStringLiteral("Permanently delete all items from the deleted items folder?"));
    EXPECT_EQ(actions, QStringList{QStringLiteral("9||")});
}

TEST_F(FolderCommands, EmptyingTellsWhenNotAllItemsWent)
{
    Open();
    // Setting the folder through control goes past the drop's own check, which would leave 21 in
    // Breads. With 20 free to go and 21 in use, the emptying succeeds only in part.
    control.SetDocumentFolder(21, kDeletedItems);
    control.SetDocumentFolder(20, kDeletedItems);
    messages.Answer(GlobalX::MsgResult::Yes);

    view->EmptyDeletedItemsFolderCmd_Click();

    EXPECT_FALSE(control.DocExists(20));
    EXPECT_TRUE(control.DocExists(21));
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Unable to delete all items."));
    EXPECT_EQ(actions, QStringList{QStringLiteral("9||")});
}

TEST_F(FolderCommands, WithoutADatabaseNewAndEmptyDoNothing)
{
    // This tree is never given a data source. It is the test's own, and the fixture's view stays
    // null.
    FoldersView tree;

    tree.NewCmd_Click();
    tree.EmptyDeletedItemsFolderCmd_Click();

    EXPECT_EQ(tree.Tree()->topLevelItemCount(), 0);
    EXPECT_EQ(messages.Count(), 0);
}

// ---- Which folders show ----------------------------------------------------------------------

TEST_F(FolderCommands, TheDeletedItemsEntrySwitchesTheFolderAndIsKeptForTheUser)
{
    Open();
    QAction* entry = view->Command(QStringLiteral("ShowDeleteditemsFolderCmd"));
    // trigger() flips a checkable action, so the start is fixed first: checked, then off, then on
    // again. setChecked alone does not send triggered.
    entry->setChecked(true);

    entry->trigger();

    EXPECT_FALSE(entry->isChecked());
    EXPECT_EQ(view->getNode(QStringLiteral("X2")), nullptr);
    // The default passed in is the opposite of what is expected, here and in the second check, so
    // a setting that was never written fails the test. The key must match the stored spelling
    // exactly.
    EXPECT_FALSE(Win32API::GetBoolSetting(QStringLiteral("Folders"), QStringLiteral("ShowDeletedItemssFolder"), true));

    entry->trigger();

    EXPECT_NE(view->getNode(QStringLiteral("X2")), nullptr);
    EXPECT_TRUE(Win32API::GetBoolSetting(QStringLiteral("Folders"), QStringLiteral("ShowDeletedItemssFolder"), false));
}

TEST_F(FolderCommands, TheHiddenFoldersEntryShowsThemForThisDatabase)
{
    Open();

    view->Command(QStringLiteral("ShowHiddenFoldersCmd"))->trigger();

    // X9 is the folder stored as "_Old".
    EXPECT_NE(view->getNode(QStringLiteral("X9")), nullptr);
    // This setting is read through control, unlike the deleted items one above. The default is
    // false, so "True" can come only from a stored value.
    EXPECT_EQ(control.GetUserSetting(QStringLiteral("Folders"), QStringLiteral("ShowHiddenFolders"), false, 11),
              QStringLiteral("True"));
}

// ---- Drop ----------------------------------------------------------------------------------

TEST_F(FolderCommands, TheRootAndTheTemplatesFolderRefuseADrag)
{
    OpenShown();
    const auto data = Payload(path, {20});

    EXPECT_EQ(DragOver(*data, -1), Qt::IgnoreAction);
    EXPECT_EQ(DragOver(*data, kTemplates), Qt::IgnoreAction);
    EXPECT_EQ(DragOver(*data, kBreads), Qt::MoveAction);
    EXPECT_EQ(DragOver(*data, kDeletedItems), Qt::MoveAction);
    // Plain text naming the same document is no payload: "20" is refused over a folder that has
    // just accepted document 20.
    QMimeData text;
    text.setText(QStringLiteral("20"));
    EXPECT_EQ(DragOver(text, kBreads), Qt::IgnoreAction);
}

// The two documents come from different folders, 20 from Recipes and 23 from Cakes, and the whole
// drop raises one event, not one for each document.
TEST_F(FolderCommands, ALeftDropMovesEveryDocumentIntoTheFolder)
{
    OpenShown();
    const auto data = Payload(path, {20, 23});

    EXPECT_EQ(Drop(*data, kBreads), Qt::MoveAction);

    EXPECT_EQ(FolderOf(20), kBreads);
    EXPECT_EQ(FolderOf(23), kBreads);
    EXPECT_EQ(actions, QStringList{QStringLiteral("8||")});
}

// A folder another copy of the program deleted after this tree was built:
// a drop on it moves nothing and says so, and a rename of it says so and
// makes no folder again; the tree is built anew (the user action).
TEST_F(FolderCommands, AFolderAnotherCopyDeletedIsNeitherFilledNorRenamed)
{
    OpenShown();
    // The node has to exist before the row is deleted behind the tree's back; otherwise there
    // would be no outdated node to drop on.
    ASSERT_NE(view->getNode(FoldersView::KeyFromId(kBreads)), nullptr);
    ASSERT_EQ(TestSupport::SqliteCliChange(path, QStringLiteral("DELETE FROM Folders WHERE ID = %1").arg(kBreads)),
              QString());
    const auto data = Payload(path, {20});
    messages.Clear();
    EXPECT_EQ(Drop(*data, kBreads), Qt::IgnoreAction);
    EXPECT_EQ(FolderOf(20), kRecipes);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text),
              QStringLiteral("The folder Breads was deleted by another user. Nothing was moved."));
    // The event is raised although nothing moved, so action 8 does not tell the host that a
    // document changed folders.
    EXPECT_EQ(actions, QStringList{QStringLiteral("8||")});

    actions.clear();
    messages.Clear();
    view->SetID(kBreads);
    view->RenameCmd_Click();
    TypeLabel(QStringLiteral("Loaves"));
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text),
              QStringLiteral("The folder Breads was deleted by another user and cannot be renamed."));
    // One count covers both ways to go wrong, the old row coming back or a new one named Loaves.
    // The sqlite3 program reads the file itself, so nothing the open database holds in memory can
    // hide a row.
    EXPECT_EQ(TestSupport::SqliteCli(path, QStringLiteral("SELECT count(*) FROM Folders WHERE ID = %1 OR Name = 'Loaves'")
                                               .arg(kBreads)),
              QStringLiteral("0"));
    EXPECT_FALSE(WER::Terminating()) << WER::Signature().toStdString();
}

TEST_F(FolderCommands, ADropOnTheDeletedItemsLeavesADocumentInUseWhereItWas)
{
    OpenShown();
    // The document in use comes first on purpose: 21 is refused and 20 must still be moved after
    // it.
    const auto data = Payload(path, {21, 20});

    Drop(*data, kDeletedItems);

    EXPECT_EQ(FolderOf(21), kBreads);
    EXPECT_EQ(FolderOf(20), kDeletedItems);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(messages.Last().mainInstruction.contains(QStringLiteral("still in use")));
    EXPECT_EQ(actions, QStringList{QStringLiteral("8||")});
}

TEST_F(FolderCommands, ARightButtonDropAsksWithMoveInBoldAndNoCopy)
{
    OpenShown();
    const auto data = Payload(path, {20});
    // Set up before the drop, which does not return until the menu has closed.
    WhenMenuShown([this](QMenu& menu) {
        // QMenu draws its default action in bold.
        EXPECT_EQ(menu.defaultAction(), view->Command(QStringLiteral("MoveCmd")));
        EXPECT_FALSE(view->Command(QStringLiteral("CopyCmd"))->isVisible());
        EXPECT_TRUE(view->Command(QStringLiteral("CancelCmd"))->isVisible());
        TestSupport::SaveScreenshot(&menu, QStringLiteral("FoldersView-DropMenu"));
        view->Command(QStringLiteral("CancelCmd"))->trigger();
    });

    EXPECT_EQ(Drop(*data, kBreads, Qt::RightButton), Qt::IgnoreAction);

    EXPECT_EQ(FolderOf(20), kRecipes);
    // Cancelling still raises action 8, whereas a payload of another database raises no event.
    EXPECT_EQ(actions, QStringList{QStringLiteral("8||")});
}

TEST_F(FolderCommands, MoveInTheDropMenuMoves)
{
    OpenShown();
    const auto data = Payload(path, {20});
    WhenMenuShown([this](QMenu&) { view->Command(QStringLiteral("MoveCmd"))->trigger(); });

    EXPECT_EQ(Drop(*data, kBreads, Qt::RightButton), Qt::MoveAction);

    EXPECT_EQ(FolderOf(20), kBreads);
}

TEST_F(FolderCommands, APayloadOfAnotherDatabaseIsNotTaken)
{
    OpenShown();
    // Id 20 exists in this database as well, so the path alone decides. The path in capitals is
    // accepted below, so the comparison ignores case.
    const auto other = Payload(QStringLiteral("/elsewhere/Foods.kvb"), {20});
    const auto sameInOtherCase = Payload(path.toUpper(), {20});

    EXPECT_EQ(Drop(*other, kBreads), Qt::IgnoreAction);
    EXPECT_EQ(FolderOf(20), kRecipes);
    // Checked before the second drop, because that one is taken.
    EXPECT_TRUE(actions.isEmpty());

    EXPECT_EQ(Drop(*sameInOtherCase, kBreads), Qt::MoveAction);
    EXPECT_EQ(FolderOf(20), kBreads);
}

// ---- Files and nodes -------------------------------------------------------------------------

TEST_F(FolderCommands, FilesAreMovedAndCopiedAndFailuresTold)
{
    const QString folder = TestSupport::TempFolder() + QStringLiteral("/folder-files");
    // Files left by an earlier run would spoil the checks, moved.kvb above all, since it is
    // expected to appear through the move.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder + QStringLiteral("/sub"));
    const auto write = [](const QString& file, const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write(folder + QStringLiteral("/a.kvb"), "a");
    // The target exists with other content, so the copy must overwrite it, which QFile::copy by
    // itself refuses to do.
    write(folder + QStringLiteral("/b.kvb"), "old");
    write(folder + QStringLiteral("/sub/c.kvb"), "c");

    FoldersView::CopyFile(folder + QStringLiteral("/a.kvb"), folder + QStringLiteral("/b.kvb"));
    // The move comes after the copy because it takes a.kvb away.
    FoldersView::MoveFile(folder + QStringLiteral("/a.kvb"), folder + QStringLiteral("/moved.kvb"));
    FoldersView::CopyItem(folder + QStringLiteral("/sub"), folder + QStringLiteral("/copy"));
    // An empty target is refused with "Cannot copy folders."; the missing source on the next line
    // gives the second message. A count of 2 therefore also shows that the three calls before were
    // silent.
    FoldersView::CopyItem(folder + QStringLiteral("/sub"), QString());
    FoldersView::MoveFile(folder + QStringLiteral("/missing.kvb"), folder + QStringLiteral("/x.kvb"));

    QFile copied(folder + QStringLiteral("/b.kvb"));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), QByteArray("a"));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/a.kvb")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/moved.kvb")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/copy/c.kvb")));
    ASSERT_EQ(messages.Count(), 2);
    EXPECT_EQ(messages.Messages()[0].mainInstruction, QStringLiteral("Cannot copy folders."));
    EXPECT_TRUE(messages.Last().mainInstruction.startsWith(QStringLiteral("Unable to move file: ")));
    // A path another program removed since it was listed is told, the
    // program goes on and writes no crash report.
    FoldersView::CopyItem(folder + QStringLiteral("/nothing"), folder + QStringLiteral("/y"));
    ASSERT_EQ(messages.Count(), 3);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().mainInstruction),
              QStringLiteral("Unable to copy file: ") + folder + QStringLiteral("/nothing does not exist."));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/y")));
    EXPECT_FALSE(WER::Terminating());
}

TEST_F(FolderCommands, FolderNodesFromAnArrayAndTheOtherNodeHelpers)
{
    Open(QString(), false);
    QTreeWidgetItem* parent = view->getNode(QStringLiteral("X7"));

    // The array goes by column: names, then ids, then the values that choose the images. Entry i
    // of each list makes one node, so the three lists have the same length.
    view->AddFolderNodes(parent, {{QStringLiteral("Plain"), QStringLiteral("Bin"), QStringLiteral("Forms")},
                                  {31, 32, 33},
                                  {0, 1, 2}});

    // "Plain[]" means a node with one child whose text is empty; a node without children would
    // read just "Plain".
    EXPECT_EQ(NodeShape(parent), QStringLiteral("Recipes[Plain[],Bin[],Forms[]]"));
    // Each pair is the normal and the selected image for the values 0, 1 and 2 passed above; only
    // the first differs when selected.
    const int images[][2] = {{1, 2}, {2, 2}, {4, 4}};
    for (int i = 0; i < 3; ++i) {
        const QTreeWidgetItem* node = parent->child(i);
        EXPECT_EQ(FoldersView::NodeImage(node), images[i][0]);
        EXPECT_EQ(FoldersView::NodeSelectedImage(node), images[i][1]);
        // The blank child's key is "_X" and its parent's id, "_X31" under Plain, so it cannot be
        // taken for the folder's own key X31.
        EXPECT_EQ(FoldersView::NodeKey(node->child(0)), QStringLiteral("_X") + QString::number(31 + i));
    }
    EXPECT_TRUE(FoldersView::HasMoreThanOneChild(parent));
    EXPECT_FALSE(FoldersView::HasMoreThanOneChild(parent->child(0)));
    // Nodes from 1: FolderX17, Breads, Cakes, ...; the deleted items' id is 2.
    EXPECT_EQ(view->NodeAtDeletedItemsIndex(), view->getNode(QStringLiteral("X8")));
    // The link bit is dropped, while move and copy pass through together.
    EXPECT_EQ(FoldersView::DragFeedbackEffect(Qt::MoveAction | Qt::LinkAction | Qt::CopyAction),
              Qt::MoveAction | Qt::CopyAction);
}

}  // namespace
