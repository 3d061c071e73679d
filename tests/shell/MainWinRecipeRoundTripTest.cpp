// A user's whole round from a clean profile, through the real windows: the
// start window opens the sample database behind the splash, the recipe is
// opened from the navigation pane, one quantity is typed into the food-items
// grid, the recipe is saved, and opened again it keeps the new quantity and
// weight.

#include "shell/MainWin.h"

#include "controls/DBCC.h"
#include "core/AppEvents.h"
#include "core/FileListClass.h"
#include "core/GlobalX.h"
#include "data/Server.h"
#include "dbtools/RecentDatabasesCommandList.h"
#include "controls/KVTabStrip.h"
#include "grid/window/FooditemsArray.h"
#include "documents/KalorvaneCC1.h"
#include "support/ModalWindows.h"
#include "nutrition/NutrientDefinitions.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "shell/DBView.h"
#include "shell/DocumentsView.h"
#include "shell/FoldersView.h"
#include "shell/StartKalorvane2.h"
#include "shell/Startup.h"
#include "shell/WelcomeFrm.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QListView>
#include <QTest>
#include <QTreeWidget>

namespace {

class MainWinRecipeRoundTripTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        // What the program installs as it starts: the document opener the
        // measure picker reads a recipe's measures through, the food picker...
        MainModule::StartRuntime();
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
        const QString folder = TestSupport::TempFolder() + QStringLiteral("/roundtrip");
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        sample = folder + QStringLiteral("/Sample.kvb");
        ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"), sample));
        QFile(sample).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    void TearDown() override
    {
        NutrientDefinitions::SetPath(QString());
        Server::Instance().Refresh();
        TestSupport::ResetRuntime();
    }

    // The row of the grid whose food is named so; -1 when none.
    static int32_t RowOf(GridModel& cells, const QString& food)
    {
        for (int32_t row = 1; row < cells.Rows(); ++row) {
            if (cells.TextMatrix(row, FoodItemsModel::kFoodCol) == food)
                return row;
        }
        return -1;
    }
    // Chooses "All Folders", the tree's root, with a click.
    static void ChooseAllFolders(DBView* pane)
    {
        QTreeWidget* tree = pane->Folders()->Tree();
        ASSERT_GT(tree->topLevelItemCount(), 0);
        const QRect place = tree->visualItemRect(tree->topLevelItem(0));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
    }
    // The item of that name in the pane's document list once the list has
    // settled; null when it never shows.
    static int PaneItem(DBView* pane, const QString& name)
    {
        DocumentsView* documents = pane->Documents();
        for (int wait = 0; wait < 500; ++wait) {
            if (!documents->IsRefreshScheduled() && !documents->IsLoading()) {
                // All folders show each document with its folder: "Apple pie [Recipes]".
                for (int row = 0; row < documents->Count(); ++row) {
                    const QString text = documents->ItemText(row);
                    if (text == name || text.startsWith(name + QStringLiteral(" [")))
                        return row;
                }
            }
            QTest::qWait(10);
        }
        return -1;
    }
    // A click of the mouse on the item of the pane's document list.
    static void ClickItem(DBView* pane, int row)
    {
        ASSERT_GE(row, 0);
        DocumentsView* documents = pane->Documents();
        QListView* list = documents->Docs();
        documents->ScrollToItem(row);
        QApplication::processEvents();
        const QRect place = documents->ItemRect(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
        QApplication::processEvents();
    }

    // A click on the document window's tab of that caption.
    static void ShowTab(KalorvaneCC1& doc, const QString& caption)
    {
        QTabBar* tabs = doc.ui().TabStrip->Tabs();
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabText(i) == caption) {
                QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(i).center());
                QApplication::processEvents();
                return;
            }
        }
        ADD_FAILURE() << "no tab " << caption.toStdString();
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    ScriptedFileDialogs dialogs;
    QString sample;
};

TEST_F(MainWinRecipeRoundTripTest, ARecipeOpenedFromThePaneChangedSavedAndOpenedAgainKeepsItsNewQuantityAndWeight)
{
    // A clean profile: the start window has nothing to offer but its notice,
    // and the user opens the sample database from it.
    dialogs.Answer(sample);
    TestSupport::WhenShown<StartKalorvane2>([](StartKalorvane2& start) {
        EXPECT_TRUE(start.NoRecentDatabasesMsg()->isVisible());
        EXPECT_EQ(start.NoRecentDatabasesMsg()->text(), QStringLiteral("No recently opened Kalorvane databases were found."));
        EXPECT_FALSE(start.RecentDatabases()->isVisible());
        start.OpenDBCmdList_Click(1);
    });
    const QString chosen = MainModule::ChooseDatabase(MainModule::StartPlan());
    ASSERT_EQ(chosen, sample);

    // The open runs behind the splash, which shows each of its steps.
    QStringList splash;
    QObject listener;
    QObject::connect(&AppEvents::Instance(), &AppEvents::StatusMsg, &listener, [&splash](const QString& text) {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* shown = qobject_cast<WelcomeFrm*>(widget); shown && shown->isVisible())
                splash << text;
    });
    MainWin window;
    window.resize(1200, 760);
    ASSERT_TRUE(MainModule::OpenAtStart(window, chosen));
    const QStringList steps = {
        QStringLiteral("Opening database"),         QStringLiteral("Opening database"),
        QStringLiteral("Loading database objects"), QStringLiteral("Applying schema changes"),
        QStringLiteral("Initializing calculation engine"), QStringLiteral("Loading datasources"),
        QStringLiteral("Loading datasources completed"),   QStringLiteral("Preparing database objects"),
        QStringLiteral("Loading food lists"),       QStringLiteral("Loading food lists completed"),
        QStringLiteral("Loading nutrient data")};
    EXPECT_EQ(splash.mid(0, steps.size()), steps);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // "Apple pie" chosen in the navigation pane opens in the document window.
    DBView* pane = window.NavigationPane();
    ChooseAllFolders(pane);
    ClickItem(pane, PaneItem(pane, QStringLiteral("Apple pie")));
    KalorvaneCC1& doc = *window.DocWindow();
    ASSERT_FALSE(doc.isnew());
    ASSERT_EQ(doc.DocName(), QStringLiteral("Apple pie"));
    FooditemsArray& grid = *doc.FoodItemsGrid();
    GridModel& cells = grid.Grid();
    const int32_t apples = RowOf(cells, QStringLiteral("Apples,raw,with skin"));
    ASSERT_GT(apples, 0);
    EXPECT_EQ(cells.TextMatrix(apples, FoodItemsModel::kQuantityCol), QStringLiteral("600 g"));
    EXPECT_FLOAT_EQ(grid.YieldWeight(), 980.0f);
    ShowTab(doc, QStringLiteral("Ingredients"));
    TestSupport::SaveScreenshot(&window, QStringLiteral("MainWin-ApplePie"));

    // The quantity typed over in its cell: F2, the new text, Enter.
    cells.Select(apples, FoodItemsModel::kQuantityCol, apples, FoodItemsModel::kQuantityCol);
    grid.FoodItemsGrid()->setFocus();
    QTest::keyClick(grid.FoodItemsGrid(), Qt::Key_F2);
    QLineEdit* box = grid.FIGridEditCtrl();
    ASSERT_TRUE(box->isVisible());
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("300 g"));
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
    // The grid writes grams without the blank.
    EXPECT_EQ(cells.TextMatrix(apples, FoodItemsModel::kQuantityCol), QStringLiteral("300g"));
    EXPECT_TRUE(doc.Dirty());

    // File > Save, then another document, then the recipe again.
    window.Command(QStringLiteral("SaveCmd"))->trigger();
    EXPECT_FALSE(doc.Dirty());
    ClickItem(pane, PaneItem(pane, QStringLiteral("Fruit salad")));
    ASSERT_EQ(doc.DocName(), QStringLiteral("Fruit salad"));
    ClickItem(pane, PaneItem(pane, QStringLiteral("Apple pie")));
    ASSERT_EQ(doc.DocName(), QStringLiteral("Apple pie"));
    ShowTab(doc, QStringLiteral("Ingredients"));
    const int32_t reopened = RowOf(cells, QStringLiteral("Apples,raw,with skin"));
    ASSERT_GT(reopened, 0);
    EXPECT_EQ(cells.TextMatrix(reopened, FoodItemsModel::kQuantityCol), QStringLiteral("300g"));
    EXPECT_FLOAT_EQ(grid.YieldWeight(), 680.0f);
    TestSupport::SaveScreenshot(&window, QStringLiteral("MainWin-ApplePieSaved"));
    EXPECT_EQ(messages.Count(), 0);

    // The database is the first of the recent ones.
    FileListClass recent;
    recent.SetSection(RecentDatabasesCommandList::kSection);
    EXPECT_EQ(recent.FileName(1), sample);
    EXPECT_TRUE(window.close());
}

}  // namespace
