// The folder tree's commands as the user meets them: inside the database
// view of a main window on a copy of the sample database, with the mouse
// and the keyboard. The view rebuilds the tree when the tree tells it of a
// change, so these commands run against the rebuilt tree.

#include "shell/MainWinSampleFixture.h"

#include "shell/DBView.h"
#include "shell/FoldersView.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

namespace {

class MainWinFolderTreeTest : public MainWinSampleFixture {
protected:
    void ShowWindow()
    {
        window->resize(1100, 700);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        tree = window->NavigationPane()->Folders()->Tree();
        ASSERT_TRUE(tree->isVisible());
    }
    QTreeWidgetItem* Node(const QString& text) const
    {
        const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    }
    // The user clicks the folder, then opens the menu with the right button
    // over it and clicks the entry.
    void ChooseFromMenu(const QString& folder, const QString& entry)
    {
        QTreeWidgetItem* node = Node(folder);
        ASSERT_NE(node, nullptr) << folder.toStdString();
        // A click on the folder already chosen would start editing its name.
        ASSERT_NE(tree->currentItem(), node);
        const QPoint at = tree->visualItemRect(node).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        ASSERT_EQ(tree->currentItem(), node);
        QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, at);
        QMenu* menu = window->NavigationPane()->Folders()->AllFoldersContextMenu();
        ASSERT_TRUE(menu->isVisible());
        QAction* action = menu->findChild<QAction*>(entry);
        ASSERT_NE(action, nullptr) << entry.toStdString();
        ASSERT_TRUE(action->isEnabled());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    }
    QLineEdit* LabelEditor() const { return tree->viewport()->findChild<QLineEdit*>(); }

    QTreeWidget* tree = nullptr;
};

TEST_F(MainWinFolderTreeTest, NewAddsNewFolderInEditAndATypedNameIsStored)
{
    ShowWindow();
    QStringList actions;
    QObject::connect(window->NavigationPane(), &DBView::UserAction, window.get(),
                     [&actions](int16_t action, const QString& id, const QString& text) {
                         actions << QString::number(action) + QLatin1Char('|') + id + QLatin1Char('|') + text;
                     });

    ChooseFromMenu(QStringLiteral("Foods"), QStringLiteral("NewCmd"));

    const int32_t id = window->DB()->FolderIdFromName(QStringLiteral("New Folder"));
    ASSERT_GT(id, 0);
    const QString key = FoldersView::KeyFromId(id);
    EXPECT_EQ(actions, QStringList{QStringLiteral("15|") + key + QLatin1Char('|')});
    QTreeWidgetItem* node = tree->currentItem();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text(0), QStringLiteral("New Folder"));
    EXPECT_EQ(FoldersView::NodeKey(node), key);
    EXPECT_TRUE(window->NavigationPane()->Folders()->IsEditingLabel());
    QLineEdit* editor = LabelEditor();
    ASSERT_NE(editor, nullptr);
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("MainWin-NewFolder"));

    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Soups"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor commits on a posted call; the typed name is stored on the next.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();

    EXPECT_EQ(window->DB()->FolderName(id), QStringLiteral("Soups"));
    ASSERT_NE(Node(QStringLiteral("Soups")), nullptr);
    EXPECT_EQ(Node(QStringLiteral("New Folder")), nullptr);
    EXPECT_EQ(actions.last(), QStringLiteral("11|") + QString::number(id) + QStringLiteral("|Soups"));
    EXPECT_TRUE(window->isVisible()) << "the program lives on";

    // Another new folder, from the root, takes the base name again.
    ChooseFromMenu(QStringLiteral("All Folders"), QStringLiteral("NewCmd"));
    ASSERT_NE(tree->currentItem(), nullptr);
    EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("New Folder"));
    QTest::keyClick(LabelEditor(), Qt::Key_Escape);
    EXPECT_GT(window->DB()->FolderIdFromName(QStringLiteral("New Folder")), 0);
}

TEST_F(MainWinFolderTreeTest, ARightClickChoosesTheFolderUnderItForTheMenusCommands)
{
    ShowWindow();
    QTreeWidgetItem* recipes = Node(QStringLiteral("Recipes"));
    ASSERT_NE(recipes, nullptr);
    ASSERT_NE(tree->currentItem(), recipes);
    QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, tree->visualItemRect(recipes).center());
    EXPECT_EQ(tree->currentItem(), recipes);
    QMenu* menu = window->NavigationPane()->Folders()->AllFoldersContextMenu();
    ASSERT_TRUE(menu->isVisible());
    for (const char* command : {"DeleteCmd", "RenameCmd", "NewCmd"})
        EXPECT_TRUE(menu->findChild<QAction*>(QString::fromLatin1(command))->isEnabled()) << command;
    // The marks say which special folders the tree shows.
    const auto shows = [this](const QString& name) { return Node(name) != nullptr; };
    EXPECT_EQ(menu->findChild<QAction*>(QStringLiteral("ShowTemplatesFolderCmd"))->isChecked(),
              shows(window->DB()->DBClass()->TemplatesFolderName()));
    EXPECT_EQ(menu->findChild<QAction*>(QStringLiteral("ShowDeleteditemsFolderCmd"))->isChecked(),
              shows(window->DB()->DBClass()->DeletedItemsFolderName()));
    // Rename acts on the folder clicked.
    QAction* rename = menu->findChild<QAction*>(QStringLiteral("RenameCmd"));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(rename).center());
    ASSERT_NE(LabelEditor(), nullptr);
    EXPECT_EQ(LabelEditor()->text(), QStringLiteral("Recipes"));
    QTest::keyClick(LabelEditor(), Qt::Key_Escape);
}

}  // namespace
