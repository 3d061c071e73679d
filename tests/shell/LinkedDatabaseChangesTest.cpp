// A food database linked to KitchenHand, synchronised from the main
// window's Tools menu: the open recipe shows what the update wrote at once,
// and the database's UpdateID, which tells other copies of the program on
// the file that its documents changed, moves only when they did.

#include "shell/MainWin.h"

#include "controls/DBCC.h"
#include "core/GlobalX.h"
#include "core/Win32API.h"
#include "data/Server.h"
#include "db/MyDatabase.h"
#include "documents/KalorvaneCC1.h"
#include "grid/rows/FoodItemsModel.h"
#include "grid/window/FooditemsArray.h"
#include "import/LinkedApplicationFixture.h"
#include "nutrition/NutrientDefinitions.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "shell/Startup.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/ScriptedMessages.h"
#include "support/SqliteCli.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QDateTime>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QToolTip>
#include <QHelpEvent>

#include <memory>

namespace LinkedDatabaseChangesTests {

// KitchenHand's ids of the cottage pie and its onion, which the link keeps.
constexpr int32_t kCottagePie = 50;

class LinkedDatabaseChangesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
            GTEST_SKIP() << "the sqlite3 program is not installed";
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
        MainModule::StartRuntime();
        AutoSynchronise(false);
        path = KitchenHandDatabase();
        window = std::make_unique<MainWin>();
        window->Init(path);
        ASSERT_EQ(window->DB()->databasepath(), path);
        window->resize(1200, 760);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The kitchen's foods and recipe taken in once, the new ingredients
        // told.
        Menu(QStringLiteral("SynchroniseUpdateAllCmd"));
        ASSERT_EQ(TestSupport::SqliteCli(path, QStringLiteral("SELECT Qty FROM DocFoods WHERE Id = %1 ORDER BY SeqNo")
                                                   .arg(kCottagePie)),
                  QStringLiteral("2 *kg\n2 *each"));
        messages.Clear();
    }
    void TearDown() override
    {
        if (window)
            window->DB()->Setdatabasepath(QString());
        window.reset();
        NutrientDefinitions::SetPath(QString());
        Server::Instance().Refresh();
        TestSupport::ResetRuntime();
    }

    static void AutoSynchronise(bool on)
    {
        Win32API::SaveSetting(QStringLiteral("General"), QStringLiteral("AutoSynchronise"),
                              on ? QStringLiteral("True") : QStringLiteral("False"));
    }
    // A new Standard database with KitchenHand's database beside it: beef
    // mince and brown onions, and the cottage pie made with them, six
    // portions.
    QString KitchenHandDatabase()
    {
        const QString database = TestSupport::CopyFoodDatabaseTemplate(4, QStringLiteral("linkedchanges"));
        kitchen = QFileInfo(database).absolutePath() + QStringLiteral("/KHDATA.MDB");
        DAODBEngine::CreateDatabase(kitchen);
        auto d = DAODBEngine::OpenDatabase(kitchen, false, false, false, true, true);
        LinkTestSupport::CreateKitchenHandTables(*d);
        const QDateTime monday(QDate(2024, 3, 4), QTime(9, 30));
        d->Execute(QStringLiteral("INSERT INTO R_Ingredient VALUES (7, 'Beef mince', 'B12', ?, 'kg', 1)"), {monday});
        d->Execute(QStringLiteral("INSERT INTO R_Ingredient VALUES (8, 'Onion brown', 'V3', ?, 'each', 0.15)"), {monday});
        d->Execute(QStringLiteral("INSERT INTO R_Recipe VALUES (50, 'Cottage pie', NULL, ?, 6)"), {monday});
        d->Execute(QStringLiteral("INSERT INTO R_RecipeItem VALUES (50, 1, 7, 2)"));
        d->Execute(QStringLiteral("INSERT INTO R_RecipeItem VALUES (50, 2, 8, 2)"));
        d->CloseDB();
        return database;
    }
    // The kitchen changes its file, as KitchenHand writes it.
    void KitchenWrites(const QString& sql)
    {
        auto d = DAODBEngine::OpenDatabase(kitchen, false, false, false, true, true);
        d->Execute(sql);
        d->CloseDB();
    }
    // The command chosen from its menu in the window's menu bar, by keys.
    void Menu(const QString& command)
    {
        QAction* item = window->Command(command);
        ASSERT_NE(item, nullptr) << command.toStdString();
        QMenu* menu = window->Menu(QStringLiteral("SynchroniseMenu"));
        ASSERT_TRUE(menu->actions().contains(item)) << command.toStdString();
        menu->popup(window->mapToGlobal(QPoint(0, 0)));
        menu->setActiveAction(item);
        QTest::keyClick(menu, Qt::Key_Return);
        QApplication::processEvents();
    }
    QString UpdateId() { return TestSupport::SqliteCli(path, QStringLiteral("SELECT UpdateID FROM Properties")); }
    FooditemsArray& Items() { return *window->DocWindow()->FoodItemsGrid(); }
    QStringList ShownQuantities()
    {
        QStringList shown;
        GridModel& cells = Items().Grid();
        for (int32_t row = 1; row < cells.Rows(); ++row)
            if (!cells.TextMatrix(row, FoodItemsModel::kFoodCol).isEmpty())
                shown << cells.TextMatrix(row, FoodItemsModel::kFoodCol) + QStringLiteral(": ") +
                             cells.TextMatrix(row, FoodItemsModel::kQuantityCol);
        return shown;
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    QString path;
    QString kitchen;
    std::unique_ptr<MainWin> window;
};

// Update Now twice with the kitchen's file as it was, and the database
// opened again from File's recent databases with the automatic update on:
// the file's UpdateID stays, and so does every row.
TEST_F(LinkedDatabaseChangesTest, AnUpdateOrAnOpenThatChangesNothingLeavesTheUpdateId)
{
    ASSERT_EQ(TestSupport::SqliteCliChange(path, QStringLiteral("UPDATE Properties SET UpdateID = 867048554;")), QString());
    const QString rows = QStringLiteral(".dump Documents DocFoods DocMeasures Folders");
    const QString before = TestSupport::SqliteCli(path, rows);
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        Menu(QStringLiteral("SynchroniseUpdateNowCmd"));
        EXPECT_EQ(UpdateId(), QStringLiteral("867048554"));
    }
    // Another database, then File > the linked one from the recent
    // databases, which synchronises as it opens.
    AutoSynchronise(true);
    window->OpenDatabaseFile(TestSupport::CopyFoodDatabaseTemplate(4, QStringLiteral("linkedchanges-other")));
    ASSERT_NE(window->DB()->databasepath(), path);
    QMenu* file = window->Menu(QStringLiteral("mnuFile"));
    ASSERT_NE(file, nullptr);
    QAction* recent = nullptr;
    for (QAction* item : file->actions())
        if (item->objectName().startsWith(QLatin1String("RecentDatabases")) && item->isVisible() &&
            item->text().contains(QFileInfo(path).completeBaseName()))
            recent = item;
    ASSERT_NE(recent, nullptr) << "File lists no recent database of " << path.toStdString();
    file->popup(window->mapToGlobal(QPoint(0, 0)));
    file->setActiveAction(recent);
    QTest::keyClick(file, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(window->DB()->databasepath(), path);
    EXPECT_EQ(UpdateId(), QStringLiteral("867048554"));
    EXPECT_EQ(TestSupport::SqliteCli(path, rows), before);
    EXPECT_EQ(messages.Count(), 0) << TestSupport::Unwrapped(messages.Last().text).toStdString();
}

// Cottage pie open, unedited; the kitchen sets the onion to 0.2 kg, the
// recipe's onion line to 3 and its portions to 5. Update Now: the grid
// shows 3 *each and 5 serves at once, the status line says the recipe was
// read again, the UpdateID moved; an edit of the name and Ctrl+S ask
// nothing and keep them.
TEST_F(LinkedDatabaseChangesTest, UpdateNowShowsWhatItWroteOfTheOpenRecipeAtOnce)
{
    bool opened = false;
    window->OpenDocument(kCottagePie, opened);
    ASSERT_TRUE(opened);
    ASSERT_EQ(ShownQuantities(), (QStringList{"Beef mince (B12): 2 *kg", "Onion brown (V3): 2 *each"}));
    ASSERT_EQ(Items().Serves()->text(), QStringLiteral("6"));
    const QString updateId = UpdateId();
    KitchenWrites(QStringLiteral("UPDATE R_Ingredient SET C_EPWt = 0.2, C_LastModified = #2024-03-05 10:00# WHERE C_ID = 8"));
    KitchenWrites(QStringLiteral("UPDATE R_RecipeItem SET C_NetQty = 3 WHERE C_RecipeId = 50 AND C_Position = 2"));
    KitchenWrites(QStringLiteral("UPDATE R_Recipe SET C_Portion = 5, C_LastModified = #2024-03-05 10:00# WHERE C_ID = 50"));

    Menu(QStringLiteral("SynchroniseUpdateNowCmd"));
    EXPECT_EQ(TestSupport::SqliteCli(path, QStringLiteral("SELECT Qty FROM DocFoods WHERE Id = %1 ORDER BY SeqNo").arg(kCottagePie)),
              QStringLiteral("2 *kg\n3 *each"));
    EXPECT_EQ(TestSupport::SqliteCli(path, QStringLiteral("SELECT ServeValue FROM Documents WHERE ID = %1").arg(kCottagePie)),
              QStringLiteral("5"));
    EXPECT_EQ(ShownQuantities(), (QStringList{"Beef mince (B12): 2 *kg", "Onion brown (V3): 3 *each"}));
    EXPECT_EQ(Items().Serves()->text(), QStringLiteral("5"));
    EXPECT_FALSE(window->DocWindow()->Dirty());
    EXPECT_NE(UpdateId(), updateId);
    EXPECT_TRUE(window->statusBar()->currentMessage().contains(QStringLiteral("has been read again")))
        << window->statusBar()->currentMessage().toStdString();
    messages.Clear();

    // An edit of the recipe read again, then Ctrl+S.
    QLineEdit* name = window->DocWindow()->ui().NameBox;
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClick(name, Qt::Key_End);
    QTest::keyClicks(name, QStringLiteral(" (kitchen)"));
    ASSERT_TRUE(window->DocWindow()->Dirty());
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(window->DocWindow()->Dirty());
    EXPECT_EQ(TestSupport::SqliteCli(path, QStringLiteral("SELECT Name FROM Documents WHERE ID = %1").arg(kCottagePie)),
              QStringLiteral("Cottage pie (kitchen)"));
    EXPECT_EQ(messages.Count(), 0) << TestSupport::Unwrapped(messages.Last().text).toStdString();
    EXPECT_EQ(TestSupport::SqliteCli(path, QStringLiteral("SELECT Qty FROM DocFoods WHERE Id = %1 ORDER BY SeqNo").arg(kCottagePie)),
              QStringLiteral("2 *kg\n3 *each"));
    EXPECT_EQ(TestSupport::SqliteCli(path, QStringLiteral("SELECT ServeValue FROM Documents WHERE ID = %1").arg(kCottagePie)),
              QStringLiteral("5"));
}

// The kitchen's ingredients come in mapped to no food yet: the open
// cottage pie says so on each of their rows, in red, with the reason under
// the mouse and in the line under the grid, never that a nested recipe
// failed; the rows' food documents hold no food to take values from.
TEST_F(LinkedDatabaseChangesTest, AnIngredientMappedToNoFoodSaysSoInTheOpenRecipe)
{
    ASSERT_EQ(TestSupport::SqliteCli(path, QStringLiteral("SELECT d.Name || '|' || d.CalcMethod || '|' || IFNULL(d.MapTo, '') "
                                                          "FROM DocFoods f JOIN Documents d ON d.ID = f.FoodId "
                                                          "WHERE f.Id = %1 ORDER BY f.SeqNo").arg(kCottagePie)),
              QStringLiteral("Beef mince (B12)|1|\nOnion brown (V3)|1|"));
    bool opened = false;
    window->OpenDocument(kCottagePie, opened);
    ASSERT_TRUE(opened);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Items().IsRecalculating(); }, 10000));
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("kitchen-ingredient-not-mapped"));
    const QString reason = QStringLiteral("Ingredient not mapped to a food (Tools > Map Ingredients To Foods)");
    // Opened, the line under the grid names the first row and why.
    EXPECT_EQ(Items().Info()->text(), QStringLiteral("1 of 2 rows. Row 1: ") + reason);
    GridView* view = Items().FoodItemsGrid();
    const auto centre = [view](int32_t row, int32_t col) {
        return view->viewport()->mapFrom(view, view->CellRect(row, col).center());
    };
    for (const int32_t row : {1, 2}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Items().RowErrorCode(row), 97);
        // The mouse resting on the food shows the reason.
        const QPoint at = centre(row, FoodItemsModel::kFoodCol);
        QHelpEvent rest(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &rest);
        EXPECT_EQ(QToolTip::text(), reason);
        QToolTip::hideText();
        EXPECT_EQ(Items().Grid().Cell(GridModel::CellProperty::ForeColor, row, FoodItemsModel::kFoodCol).toInt(),
                  GlobalX::kRed);
    }
    // Clicked, each row reads its reason in the line under the grid.
    for (const int32_t row : {2, 1}) {
        SCOPED_TRACE(row);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre(row, FoodItemsModel::kFoodCol));
        QApplication::processEvents();
        ASSERT_EQ(Items().Grid().Row(), row);
        EXPECT_EQ(Items().Info()->text(), reason);
        EXPECT_FALSE(Items().Info()->text().contains(QStringLiteral("nested recipe")));
    }
    EXPECT_FALSE(window->DocWindow()->Dirty()) << "looking writes nothing";
}

}  // namespace LinkedDatabaseChangesTests
