// The main window on a copy of the sample database as a new user meets it,
// driven by the keyboard and the mouse: measures typed on the first row of a
// new recipe's Measures tab, the food-items grid's row counter, stepping
// through the document's tabs with Ctrl+Tab and Ctrl+PgDn, and the quantity
// list of a food that holds its own weight of a cup.

#include "shell/MainWinSampleFixture.h"

#include "controls/KVTabStrip.h"
#include "grid/FooditemsArray.h"
#include "grid/MeasuresListBox.h"
#include "panes/MeasuresDefinitionGrid.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "shell/OpenSaveAsDialog.h"
#include "shell/Startup.h"
#include "support/ModalWindows.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QTabBar>
#include <QTest>

namespace {

class MainWinAsUsersMeetItTest : public MainWinSampleFixture {
protected:
    // The window made as the program makes it, its food list and measure
    // picker installed.
    void SetUp() override
    {
        MainWinSampleFixture::SetUp();
        window.reset();
        MainModule::StartRuntime();
        window = std::make_unique<MainWin>();
        window->Init(sample);
        ASSERT_FALSE(window->DB()->iserror());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void NewRecipe()
    {
        QAction* recipe = NewDocumentItem(QStringLiteral("Recipe"));
        ASSERT_NE(recipe, nullptr);
        recipe->trigger();
        ASSERT_TRUE(Doc().isnew());
    }
    QTabBar* Tabs() { return Doc().ui().TabStrip->Tabs(); }
    QString CurrentTab() { return Tabs()->tabText(Tabs()->currentIndex()); }
    void ClickTab(const QString& caption)
    {
        QTabBar* tabs = Tabs();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == caption)
                QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(i).center());
        QApplication::processEvents();
        ASSERT_EQ(CurrentTab(), caption);
    }
    // Keys go where the user's keys go: to the control with the focus.
    static void Keys(const QString& text)
    {
        for (const QChar c : text)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
    }
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QApplication::processEvents();
    }
    static void ClickCell(GridView* view, int32_t row, int32_t col)
    {
        const QPoint at = view->viewport()->mapFrom(view, view->CellRect(row, col).center());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
    }
    FooditemsArray& Items() { return *Doc().FoodItemsGrid(); }
};

TEST_F(MainWinAsUsersMeetItTest, AWeightTypedOnTheFirstMeasureRowIsStoredAndSurvivesSavingAndOpening)
{
    ASSERT_NO_FATAL_FAILURE(NewRecipe());
    ASSERT_NO_FATAL_FAILURE(ClickTab(QStringLiteral("Measures")));
    MeasuresDefinitionGrid& pane = *Doc().ui().MeasuresCC;
    ClickCell(pane.ui().Grid, 1, MeasuresDefinitionGrid::kNameCol);
    Keys(QStringLiteral("cup"));
    Key(Qt::Key_Tab);
    Keys(QStringLiteral("250"));
    Key(Qt::Key_Return);
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("MainWin-FirstMeasureRow"));
    // "cup" is one of the database's volume measures: the warning shows on the
    // pane's info line, where it takes none of the keys typed after it.
    EXPECT_EQ(messages.Count(), 0);
    EXPECT_TRUE(pane.InfoText().startsWith(QLatin1String("Warning: Cup is already defined"))) << pane.InfoText().toStdString();
    EXPECT_EQ(pane.Grid().TextMatrix(1, MeasuresDefinitionGrid::kNameCol), QStringLiteral("cup"));
    EXPECT_EQ(pane.Grid().TextMatrix(1, MeasuresDefinitionGrid::kWeightCol), QStringLiteral("250"));
    EXPECT_EQ(pane.Grid().Col(), MeasuresDefinitionGrid::kDescriptionCol) << "Enter moves on to the description";

    const int32_t recipes = window->DB()->FolderIdFromName(QStringLiteral("Recipes"));
    TestSupport::WhenShown<OpenSaveAsDialog>([recipes](OpenSaveAsDialog& dialog) {
        dialog.NameBox()->setText(QStringLiteral("Cup cake"));
        dialog.Folders()->SetID(recipes);
        dialog.OKCmd()->click();
    });
    window->Command(QStringLiteral("SaveCmd"))->trigger();
    ASSERT_FALSE(Doc().isnew());
    const int32_t saved = Doc().docid();
    NewRecipe();
    bool success = false;
    window->OpenDocument(saved, success);
    ASSERT_TRUE(success);
    ASSERT_NO_FATAL_FAILURE(ClickTab(QStringLiteral("Measures")));
    EXPECT_EQ(pane.Grid().TextMatrix(1, MeasuresDefinitionGrid::kNameCol), QStringLiteral("cup"));
    EXPECT_EQ(pane.Grid().TextMatrix(1, MeasuresDefinitionGrid::kWeightCol), QStringLiteral("250"));
}

TEST_F(MainWinAsUsersMeetItTest, TheRowCounterNeverCountsMoreRowsThanThereAre)
{
    ASSERT_NO_FATAL_FAILURE(NewRecipe());
    ASSERT_NO_FATAL_FAILURE(ClickTab(QStringLiteral("Ingredients")));
    GridView* view = Items().FoodItemsGrid();
    const auto info = [this] { return Items().Info()->text(); };
    ClickCell(view, 1, FooditemsArray::kFoodCol);
    EXPECT_EQ(info(), QStringLiteral("1 of 1 rows.")) << "the row being started counts";
    for (int32_t row = 1; row <= 4; ++row)
        Items().Grid().SetTextMatrix(row, FooditemsArray::kFoodCol, QStringLiteral("Butter,salted"));
    ClickCell(view, 5, FooditemsArray::kFoodCol);
    EXPECT_EQ(info(), QStringLiteral("5 of 5 rows."));
    ClickCell(view, 2, FooditemsArray::kFoodCol);
    EXPECT_EQ(info(), QStringLiteral("2 of 4 rows."));
}

TEST_F(MainWinAsUsersMeetItTest, CtrlTabAndCtrlPageDownStepThroughTheDocumentsTabs)
{
    ASSERT_NO_FATAL_FAILURE(Open(applePie));
    QTabBar* tabs = Tabs();
    ASSERT_GE(tabs->count(), 3);
    ClickTab(tabs->tabText(0));
    const QString first = tabs->tabText(0);
    const QString second = tabs->tabText(1);
    const QString last = tabs->tabText(tabs->count() - 1);
    Doc().setFocus();
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(CurrentTab(), second);
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(CurrentTab(), first);
    Key(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(CurrentTab(), last) << "round from the first to the last";
    Key(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(CurrentTab(), first);
    // From inside the food-items grid too.
    ClickTab(QStringLiteral("Ingredients"));
    ClickCell(Items().FoodItemsGrid(), 1, FooditemsArray::kFoodCol);
    const int ingredients = tabs->currentIndex();
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), (ingredients + 1) % tabs->count());
}

TEST_F(MainWinAsUsersMeetItTest, TheQuantityListNamesAFoodsOwnCupAsCupOnceAndNoEmptyRow)
{
    ASSERT_NO_FATAL_FAILURE(NewRecipe());
    ASSERT_NO_FATAL_FAILURE(ClickTab(QStringLiteral("Ingredients")));
    Items().Grid().SetTextMatrix(1, FooditemsArray::kFoodCol, QStringLiteral("Wheat flour,white,all-purpose,unenriched"));
    Items().Setfoodid(1, QString::number(window->DB()->DBClass()->docid(QStringLiteral("Wheat flour,white,all-purpose,unenriched"))));
    ClickCell(Items().FoodItemsGrid(), 1, FooditemsArray::kQuantityCol);
    MeasuresListBox* list = Items().FIMeasuresLB();
    for (const QString& typed : {QStringLiteral("1"), QStringLiteral(" "), QStringLiteral("c"), QStringLiteral("u")}) {
        Keys(typed);
        for (int wait = 0; wait < 100 && list->RefreshTimer()->isActive(); ++wait)
            QTest::qWait(10);
        QStringList shown;
        for (int i = 0; i < list->Measures()->count(); ++i)
            shown << list->Measures()->item(i)->text();
        const std::string seen = shown.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(shown.contains(QString())) << seen;
        EXPECT_TRUE(shown.filter(QStringLiteral("@")).isEmpty()) << seen;
        EXPECT_LE(shown.count(QStringLiteral("cup")), 1) << seen;
    }
    EXPECT_TRUE(list->isVisible());
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("MainWin-QuantityList"));
}

}  // namespace
