// The commands that make something new, on a copy of the sample its user
// may only read (mode 0444): "New Food..." of an ingredient's food list and
// New Folder of the folder tree, each reached with the mouse and the keys
// as a user reaches it. Each is refused with the reason when it starts,
// before its window shows or the tree changes, and the file keeps its bytes.

#include "shell/GridEntryFixture.h"

#include "core/WER.h"
#include "data/DBClass.h"
#include "panes/QuickCreate.h"
#include "shell/DBView.h"
#include "shell/FoldersView.h"
#include "support/PeerTools.h"
#include "support/TestEnvironment.h"

#include <QCryptographicHash>
#include <QMenu>
#include <QTimer>
#include <QTreeWidget>

// A namespace of its own: the shell's tests build in unity batches.
namespace ReadOnlyCreateCommandsTests {

class ReadOnlyCreateCommandsTest : public GridEntryFixture {
protected:
    void SetUp() override
    {
        GridEntryFixture::SetUp();
        window.reset();
        ASSERT_TRUE(QFile::setPermissions(sample, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                      QFileDevice::ReadOther));
        md5 = Md5();
        ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
        window->resize(1200, 760);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_TRUE(window->DB()->IsReadOnly());
        messages.Clear();
    }
    void TearDown() override
    {
        GridEntryFixture::TearDown();
        QFile::setPermissions(sample, QFile::ReadOwner | QFile::WriteOwner);
    }
    QByteArray Md5() const
    {
        return QCryptographicHash::hash(TestSupport::FileBytes(sample), QCryptographicHash::Md5).toHex();
    }
    QString Refused(const QString& what) const
    {
        return TestSupport::Unwrapped(
                   DBClass::RefusalMessage(what, QStringLiteral("The database ") + sample +
                                                     QStringLiteral(" is read-only: its file allows no changes.")))
            .simplified();
    }
    QString Told() const
    {
        EXPECT_EQ(messages.Count(), 1);
        return messages.Count() == 0 ? QString() : TestSupport::Unwrapped(messages.Last().text).simplified();
    }

    QByteArray md5;
};

TEST_F(ReadOnlyCreateCommandsTest, NewFoodOfTheFoodListIsRefusedBeforeCreateNewShows)
{
    ASSERT_NO_FATAL_FAILURE(Open(applePie));
    const int32_t row = FreeRow(1);
    ASSERT_NO_FATAL_FAILURE(TypeInto(row, FoodItemsModel::kFoodCol, QStringLiteral("Quince paste")));
    FoodSelectionList* list = Items().FIEditLB();
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->ListCount() == 3; }, kEntryPatience))
        << "the header and the two rows that make something new";
    while (!list->IsWizardSelected() && list->ListIndex() < list->ListCount() - 1)
        QTest::keyClick(Box(), Qt::Key_Down);
    ASSERT_EQ(list->value(), QStringLiteral("New Food..."));
    // A Create New that shows is closed again, by a watch that ends with the
    // test (a pending step would meet the next test's window).
    bool shown = false;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&shown] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QuickCreate*>(widget); dialog && dialog->isVisible()) {
                shown = true;
                dialog->done(QDialog::Rejected);
            }
    });
    watch.start();
    messages.Clear();
    QTest::keyClick(Box(), Qt::Key_Return);
    QApplication::processEvents();
    watch.stop();
    EXPECT_FALSE(shown) << "Create New showed on a database it cannot write";
    EXPECT_EQ(Told(), Refused(QStringLiteral("Creating a new food")));
    EXPECT_FALSE(WER::Terminating());
    EXPECT_EQ(Md5(), md5);
}

TEST_F(ReadOnlyCreateCommandsTest, NewFolderIsRefusedAndTheTreeStaysAsTheFileHasIt)
{
    QTreeWidget* tree = window->NavigationPane()->Folders()->Tree();
    ASSERT_TRUE(tree->isVisible());
    const QList<QTreeWidgetItem*> found = tree->findItems(QStringLiteral("Foods"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(found.isEmpty());
    const int nodes = tree->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive).size();
    const QPoint at = tree->visualItemRect(found.front()).center();
    if (tree->currentItem() != found.front())
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, at);
    QMenu* menu = window->NavigationPane()->Folders()->AllFoldersContextMenu();
    ASSERT_TRUE(menu->isVisible());
    QAction* action = menu->findChild<QAction*>(QStringLiteral("NewCmd"));
    ASSERT_NE(action, nullptr);
    messages.Clear();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    QApplication::processEvents();
    EXPECT_EQ(Told(), Refused(QStringLiteral("Creating a folder")));
    EXPECT_EQ(tree->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive).size(), nodes);
    EXPECT_TRUE(tree->findItems(QStringLiteral("New Folder"), Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
    EXPECT_FALSE(window->NavigationPane()->Folders()->IsEditingLabel());
    EXPECT_FALSE(WER::Terminating());
    EXPECT_EQ(Md5(), md5);
}

}  // namespace ReadOnlyCreateCommandsTests
