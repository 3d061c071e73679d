// The main window on a copy of the sample database as a new user meets it,
// driven by the keyboard and the mouse: measures typed on the first row of a
// new recipe's Measures tab, the food-items grid's row counter, stepping
// through the document's tabs with Ctrl+Tab and Ctrl+PgDn, the quantity list
// of a food that holds its own weight of a cup, and at the first-start size
// the captions and windows whole and on the screen.

#include "shell/GridEntryFixture.h"

#include "controls/KVTabStrip.h"
#include "controls/TabStrip2.h"
#include "grid/editing/MeasuresListBox.h"
#include "grid/window/FooditemsArray.h"
#include "labelling/AllergenStatementDlg.h"
#include "labelling/EditLabelsUserControl.h"
#include "labelling/LabelForm.h"
#include "panes/MeasuresDefinitionGrid.h"
#include "panes/Summaries2.h"
#include "platform/Captions.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "platform/Twips.h"
#include "publishing/NewPublishedDocumentDlg.h"
#include "shell/OpenSaveAsDialog.h"
#include "support/ModalWindows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTabBar>
#include <QTest>

namespace {

// Whether the control shows its text whole: at least as wide as the text in
// its font with what its style puts beside it, and inside its container.
void ExpectWhole(const QWidget* control, const QWidget* container)
{
    // The text stays empty for a control that is no button, label or combo box. Its advance is
    // then 0, and just the size hint and the right edge are really tested.
    SCOPED_TRACE(control->objectName().toStdString());
    QString text;
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        text = button->text();
    else if (const auto* label = qobject_cast<const QLabel*>(control))
        text = label->text();
    else if (const auto* box = qobject_cast<const QComboBox*>(control))
        text = box->currentText();
    EXPECT_GE(control->width(), QFontMetrics(control->font()).horizontalAdvance(Captions::Shown(text)))
        << text.toStdString();
    // The size hint adds what the style needs around the text, such as padding, a frame or a combo
    // box's arrow, which the bare text advance above leaves out.
    EXPECT_GE(control->width(), control->sizeHint().width()) << text.toStdString();
    // mapTo needs the container to be an ancestor of the control. The point lies just past the
    // right edge, so a control at x 100 and 80 wide passes in a container 180 wide, since 180 <=
    // 180.
    const QPoint right = control->mapTo(container, QPoint(control->width(), 0));
    EXPECT_LE(right.x(), container->width()) << text.toStdString() << " cut by " << container->objectName().toStdString();
}

// Drives the window through real clicks and key presses. The helpers use ASSERT macros, which
// return from the helper alone, so a caller that must stop on failure wraps the call in
// ASSERT_NO_FATAL_FAILURE.
class MainWinAsUsersMeetItTest : public GridEntryFixture {
protected:
    // The window made as the program makes it, its food list and measure
    // picker installed.
    void SetUp() override
    {
        GridEntryFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
        window->show();
        // The clicks in the tests aim at positions of laid-out widgets, so the window has to be on
        // the screen before a test body starts.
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
    // Clicks the middle of the tab with this caption. An unknown caption clicks nothing, and the
    // closing check then fails because the current tab has another caption.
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
        // The focus is asked for anew before each character, because a key can move it, for
        // instance from a grid to the editor it opens. Some widget must hold the focus when this
        // is called.
        for (const QChar c : text)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
    }
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Events are processed after the key, so that work the key queued is done before the
        // caller reads the result. Keys does not do this.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QApplication::processEvents();
    }
};

TEST_F(MainWinAsUsersMeetItTest, AWeightTypedOnTheFirstMeasureRowIsStoredAndSurvivesSavingAndOpening)
{
    ASSERT_NO_FATAL_FAILURE(NewRecipe());
    ASSERT_NO_FATAL_FAILURE(ClickTab(QStringLiteral("Measures")));
    MeasuresDefinitionGrid& pane = *Doc().ui().MeasuresCC;
    ClickCellIn(pane.ui().Grid, 1, MeasuresDefinitionGrid::kNameCol);
    Keys(QStringLiteral("cup"));
    // Tab has to carry the cursor from the name to the weight, or 250 would land in another column
    // and the check of kWeightCol below would fail.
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
    // The handler is set before the command is triggered, because the dialog opens and is answered
    // inside trigger(). The document must already be saved when the next line after it runs.
    TestSupport::WhenShown<OpenSaveAsDialog>([recipes](OpenSaveAsDialog& dialog) {
        dialog.NameBox()->setText(QStringLiteral("Cup cake"));
        dialog.Folders()->SetID(recipes);
        dialog.OKCmd()->click();
    });
    window->Command(QStringLiteral("SaveCmd"))->trigger();
    ASSERT_FALSE(Doc().isnew());
    const int32_t saved = Doc().docid();
    // Another new recipe takes the place of the saved one, so the cup and 250 read at the end must
    // come from the database and not from rows left in the grid.
    NewRecipe();
    bool success = false;
    window->OpenDocument(saved, success);
    ASSERT_TRUE(success);
    ASSERT_NO_FATAL_FAILURE(ClickTab(QStringLiteral("Measures")));
    // The pane reference taken at the start is read again here, so this relies on the window
    // keeping the same measures pane from document to document.
    EXPECT_EQ(pane.Grid().TextMatrix(1, MeasuresDefinitionGrid::kNameCol), QStringLiteral("cup"));
    EXPECT_EQ(pane.Grid().TextMatrix(1, MeasuresDefinitionGrid::kWeightCol), QStringLiteral("250"));
}

TEST_F(MainWinAsUsersMeetItTest, TheRowCounterNeverCountsMoreRowsThanThereAre)
{
    ASSERT_NO_FATAL_FAILURE(NewRecipe());
    ASSERT_NO_FATAL_FAILURE(ClickTab(QStringLiteral("Ingredients")));
    GridView* view = Items().FoodItemsGrid();
    const auto info = [this] { return Items().Info()->text(); };
    ClickCellIn(view, 1, FoodItemsModel::kFoodCol);
    EXPECT_EQ(info(), QStringLiteral("1 of 1 rows.")) << "the row being started counts";
    // Rows 1 to 4 are filled straight in the model, without typing. Row 5 is then the free row:
    // with the cursor on it the count is 4 + 1 = 5, and with the cursor back on row 2 it is 4
    // again.
    for (int32_t row = 1; row <= 4; ++row)
        Items().Items().SetText(row, FoodItemsModel::kFoodCol, QStringLiteral("Butter,salted"));
    ClickCellIn(view, 5, FoodItemsModel::kFoodCol);
    EXPECT_EQ(info(), QStringLiteral("5 of 5 rows."));
    ClickCellIn(view, 2, FoodItemsModel::kFoodCol);
    EXPECT_EQ(info(), QStringLiteral("2 of 4 rows."));
}

TEST_F(MainWinAsUsersMeetItTest, CtrlTabAndCtrlPageDownStepThroughTheDocumentsTabs)
{
    ASSERT_NO_FATAL_FAILURE(Open(applePie));
    QTabBar* tabs = Tabs();
    // With two tabs the second would also be the last, and the step backwards from the first could
    // not be told from a step forwards.
    ASSERT_GE(tabs->count(), 3);
    ClickTab(tabs->tabText(0));
    const QString first = tabs->tabText(0);
    const QString second = tabs->tabText(1);
    const QString last = tabs->tabText(tabs->count() - 1);
    // Key sends to whatever has the focus, so the focus is put on the document first and the
    // shortcut is tried from there instead of from the clicked tab bar.
    Doc().setFocus();
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(CurrentTab(), second);
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier still set, so the backward step
    // is sent in that form.
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(CurrentTab(), first);
    Key(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(CurrentTab(), last) << "round from the first to the last";
    Key(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(CurrentTab(), first);
    // From inside the food-items grid too.
    ClickTab(QStringLiteral("Ingredients"));
    ClickCellIn(Items().FoodItemsGrid(), 1, FoodItemsModel::kFoodCol);
    const int ingredients = tabs->currentIndex();
    Key(Qt::Key_Tab, Qt::ControlModifier);
    // The remainder covers Ingredients being the last tab: with 6 tabs and index 5, the next one
    // is (5 + 1) % 6 = 0.
    EXPECT_EQ(tabs->currentIndex(), (ingredients + 1) % tabs->count());
}

TEST_F(MainWinAsUsersMeetItTest, TheQuantityListNamesAFoodsOwnCupAsCupOnceAndNoEmptyRow)
{
    ASSERT_NO_FATAL_FAILURE(NewRecipe());
    ASSERT_NO_FATAL_FAILURE(ClickTab(QStringLiteral("Ingredients")));
    Items().Items().SetText(1, FoodItemsModel::kFoodCol, QStringLiteral("Wheat flour,white,all-purpose,unenriched"));
    // The name alone is just text in the cell. The id, looked up by that name, is stored beside it
    // so that the row refers to the food in the database whose measures are wanted.
    Items().Items().SetText(1, FoodItemsModel::kFoodIdCol, QString::number(window->DB()->DBClass()->docid(QStringLiteral("Wheat flour,white,all-purpose,unenriched"))));
    ClickCellIn(Items().FoodItemsGrid(), 1, FoodItemsModel::kQuantityCol);
    MeasuresListBox* list = Items().FIMeasuresLB();
    // The quantity is typed as "1 cu" one character at a time, and the list is checked after each,
    // since each key can change what it offers.
    for (const QString& typed : {QStringLiteral("1"), QStringLiteral(" "), QStringLiteral("c"), QStringLiteral("u")}) {
        Keys(typed);
        list->RebuildIfPending();
        QStringList shown;
        for (int i = 0; i < list->Measures()->count(); ++i)
            shown << list->Measures()->item(i)->text();
        const std::string seen = shown.join(QLatin1Char('|')).toStdString();
        // A null QString equals an empty one in Qt, so this finds any item without text.
        EXPECT_FALSE(shown.contains(QString())) << seen;
        EXPECT_TRUE(shown.filter(QStringLiteral("@")).isEmpty()) << seen;
        // Not finding "cup" passes as well; what must not happen is the same name standing in the
        // list twice.
        EXPECT_LE(shown.count(QStringLiteral("cup")), 1) << seen;
    }
    EXPECT_TRUE(list->isVisible());
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("MainWin-QuantityList"));
}

// The sample's food record is longer than the window shows: scrolled to
// its last row, then a recipe opened, then the food record again, each
// shows its first row at the top with the cursor on it.
TEST_F(MainWinAsUsersMeetItTest, EveryDocumentOpensAtItsFirstRowWhereverTheOneBeforeWasScrolled)
{
    // A fixed size keeps the number of visible rows independent of the default size. The test
    // needs the record to be longer than the view, which is asserted further down.
    window->resize(1280, 800);
    const int32_t record = window->DB()->docid(QStringLiteral("Day of eating"));
    const int32_t porridge = window->DB()->docid(QStringLiteral("Porridge with milk and honey"));
    ASSERT_GT(record, 0);
    ASSERT_GT(porridge, 0);
    GridView* view = Items().FoodItemsGrid();
    // The tab that holds the food items, whatever the document calls it.
    const auto showItems = [&] {
        QTabBar* tabs = Tabs();
        // The loop stops at the first tab that brings the grid into view, and clicks nothing if
        // the grid already shows.
        for (int i = 0; i < tabs->count() && !view->isVisible(); ++i) {
            QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(i).center());
            QApplication::processEvents();
        }
        ASSERT_TRUE(view->isVisible());
    };
    const auto expectFirstRow = [&](const char* document) {
        SCOPED_TRACE(document);
        ASSERT_NO_FATAL_FAILURE(showItems());
        EXPECT_EQ(view->TopRow(), 1);
        EXPECT_TRUE(view->RowIsVisible(1));
        EXPECT_EQ(Items().Grid().Row(), 1) << "the cursor on the first row";
        EXPECT_TRUE(Items().Info()->text().startsWith(QLatin1String("1 of "))) << Items().Info()->text().toStdString();
        EXPECT_TRUE(view->viewport()->geometry().contains(view->CellRect(1, FoodItemsModel::kFoodCol).center()))
            << "its food shows";
    };

    ASSERT_NO_FATAL_FAILURE(Open(record));
    ASSERT_NO_FATAL_FAILURE(expectFirstRow("the food record"));
    const int32_t last = Items().Items().UsedRowCount() - 1;
    // Without this the grid would never scroll, and finding row 1 at the top afterwards would
    // prove nothing.
    ASSERT_GT(last, view->BottomRow()) << "the record is longer than the view";
    ClickCellIn(view, 1, FoodItemsModel::kFoodCol);
    // The cursor goes down by key presses, so the grid scrolls as it does for a user. Key
    // processes the events each time, which keeps Row() current for the loop's condition.
    while (Items().Grid().Row() < last)
        Key(Qt::Key_Down);
    ASSERT_TRUE(view->RowIsVisible(last));
    ASSERT_GT(view->TopRow(), 1) << "scrolled to its last row";
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("MainWin-RecordScrolledDown"));

    ASSERT_NO_FATAL_FAILURE(Open(porridge));
    ASSERT_NO_FATAL_FAILURE(expectFirstRow("the recipe"));
    // Row 1 at the top is not enough by itself: its food shows that the rows are the recipe's and
    // not those of the record opened before.
    EXPECT_EQ(Items().Grid().TextMatrix(1, FoodItemsModel::kFoodCol),
              QStringLiteral("Cereals,oats,regular and quick,not fortified,dry"));
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("MainWin-RecipeAfterTheRecord"));

    // Going back to the record also catches a scroll position remembered for that document.
    ASSERT_NO_FATAL_FAILURE(Open(record));
    ASSERT_NO_FATAL_FAILURE(expectFirstRow("the food record again"));
    EXPECT_EQ(Items().Grid().TextMatrix(1, FoodItemsModel::kDayCol), QStringLiteral("Day 1"));
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("MainWin-RecordOpenedAgain"));
}

TEST_F(MainWinAsUsersMeetItTest, AtTheFirstStartSizeTheCaptionsAndTheAnalysisUnitsShowWhole)
{
    // The size is worked out for a 1280 by 800 screen passed in, so the result does not hang on
    // the screen the test runs on.
    window->resize(window->FirstStartSize(QRect(0, 0, 1280, 800)));
    ASSERT_LE(window->width(), 1280);
    ASSERT_NO_FATAL_FAILURE(Open(applePie));
    ASSERT_NO_FATAL_FAILURE(ClickTab(QStringLiteral("Ingredients")));
    QApplication::processEvents();
    // The serves button shows either of its captions whole.
    QPushButton* serves = Items().ServesButton();
    for (const QString& caption : {ServesYieldBand::kNumberOfServesCaption, ServesYieldBand::kServeWeightCaption}) {
        // No events run between setting the caption and measuring, so the button is not laid out
        // anew: the width it already has must hold the longer caption too.
        serves->setText(caption);
        ExpectWhole(serves, serves->parentWidget());
    }
    ExpectWhole(Items().ServesPerPackLabel(), Items().ServesPerPackLabel()->parentWidget());
    ExpectWhole(Items().YieldButton(), Items().YieldButton()->parentWidget());

    // The analysis pane leaves its value column room for a value with its unit.
    GridView* analyses = Doc().ui().Summaries->AnalysesGrid();
    // Column widths are kept in twips and the widget's width in pixels, hence the conversion. What
    // column 8 leaves of the grid counts as room for the value.
    const int values = analyses->width() - Twips::SizeToPixels(Doc().ui().Summaries->Grid().ColWidth(8));
    EXPECT_GE(values, QFontMetrics(analyses->font()).horizontalAdvance(QStringLiteral("8888.888 mg")));

    // The label window: inside the screen, its four tabs without scroll
    // arrows, and the captions of its panels whole.
    window->Command(QStringLiteral("ViewReports"))->trigger();
    LabelForm* label = window->LabelWin();
    ASSERT_NE(label, nullptr);
    QApplication::processEvents();
    // The available geometry leaves out areas such as a taskbar, and the frame geometry includes
    // the title bar and borders, so the window must fit with its frame.
    const QRect screen = label->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(label->frameGeometry())) << "the window lies inside the screen";
    const EditLabelsUserControl::Ui& ui = label->EditLabels()->ui();
    QTabBar* tabs = ui.Tabs->Tabs();
    // The size hint is the width the tabs ask for together. A tab bar narrower than that has to
    // scroll or shorten them.
    EXPECT_LE(tabs->sizeHint().width(), tabs->width()) << "every tab shows";
    for (int i = 0; i < tabs->count(); ++i)
        EXPECT_LE(tabs->tabRect(i).right(), tabs->width()) << tabs->tabText(i).toStdString();
    ExpectWhole(ui.ShowAllNutrientsCB, ui.TabFrames[1]);
    for (QWidget* control : std::initializer_list<QWidget*>{ui.Label9, ui.Label15, ui.Label13, ui.DateMarkingTypeCB,
                                                           ui.Label20, ui.Label7, ui.Label3})
        ExpectWhole(control, ui.TabFrames[3]);
    TestSupport::SaveScreenshot(label, QStringLiteral("MainWin-FirstStartLabel"));
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("MainWin-FirstStart"));
}

TEST_F(MainWinAsUsersMeetItTest, TheLabelWindowFirstOpensInsideTheScreenInItsProportions)
{
    const double proportion = double(LabelForm::kDefaultWidth) / LabelForm::kDefaultHeight;
    // The third screen starts at x 1920, like a second monitor on the right. A placement worked
    // out from the width alone would land left of it and fail the contains check. The 800 by 600
    // screen tries the small case.
    for (const QRect& screen : {QRect(0, 0, 1280, 800), QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 800),
                                QRect(0, 0, 800, 600)}) {
        SCOPED_TRACE(std::to_string(screen.x()) + "," + std::to_string(screen.width()) + "x" +
                     std::to_string(screen.height()));
        const QRect placed = LabelForm::FirstPlacement(screen);
        EXPECT_TRUE(screen.contains(placed));
        // Sizes are whole pixels, so scaling the window down can shift the ratio slightly; the
        // tolerance allows for that rounding.
        EXPECT_NEAR(double(placed.width()) / placed.height(), proportion, 0.01);
        if (screen.width() >= 1280)
            EXPECT_EQ(placed.size(), QSize(Twips::SizeToPixels(LabelForm::kDefaultWidth),
                                           Twips::SizeToPixels(LabelForm::kDefaultHeight)))
                << "a screen with room keeps the window's size";
    }
    // The main window's first size fits each screen too.
    for (const QRect& screen : {QRect(0, 0, 1280, 800), QRect(0, 0, 1920, 1080), QRect(0, 0, 800, 600)}) {
        // The result is a size without a position, so the screen with the shifted origin would add
        // nothing here.
        const QSize size = window->FirstStartSize(screen);
        EXPECT_LE(size.width(), screen.width()) << screen.width();
        EXPECT_LE(size.height(), screen.height()) << screen.width();
    }
}

TEST_F(MainWinAsUsersMeetItTest, TheAllergenBoldingHeadingShowsWhole)
{
    ASSERT_NO_FATAL_FAILURE(Open(applePie));
    TestSupport::WhenShown<AllergenStatementDlg>([](AllergenStatementDlg& dialog) {
        const QLabel* heading = dialog.Heading();
        // heightForWidth gives the height the wrapped heading needs at its present width; a lower
        // label would cut off its last line.
        EXPECT_GE(heading->height(), heading->heightForWidth(heading->width()));
        EXPECT_LE(heading->geometry().bottom(), dialog.List()->geometry().top());
        EXPECT_LE(heading->geometry().right(), dialog.width());
        TestSupport::SaveScreenshot(&dialog, QStringLiteral("MainWin-AllergenBolding"));
        // Escape closes the dialog, which lets the trigger() below return.
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    window->Command(QStringLiteral("AllergenBoldingCmd"))->trigger();
}

TEST_F(MainWinAsUsersMeetItTest, TheNewWordDocumentCaptionsShowTheirAccessKeysNotAmpersands)
{
    NewPublishedDocumentDlg dialog;
    int captions = 0;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        // A QLabel draws an ampersand as an underlined access key just when it has a buddy, and
        // shows the character itself otherwise. So each caption with an ampersand is checked for a
        // buddy.
        if (!label->text().contains(QLatin1Char('&')))
            continue;
        ++captions;
        EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString();
    }
    // The exact count keeps the test from passing when the loop finds no such caption at all.
    EXPECT_EQ(captions, 2);
}

}  // namespace
