// The first food search list as a person meets it: a host window whose text
// box feeds the list's filter while the user types, the arrow keys and the
// mouse on the rows and the header, the options menu, the question strip,
// the margins of the layout and the drag of a food.

#include "FoodListFixture.h"

#include "controls/OLEDragDropObject.h"
#include "panes/QuickCreate.h"
#include "support/ModalWindows.h"
#include "core/Win32API.h"
#include "platform/Twips.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

namespace {

// Drives the food list through real key and mouse events in a host window and checks its rows,
// signals and layout. Typed text reaches the list's filter by a signal connection, and the search
// answers later with ListChanged, so most tests type first, wait for that signal and only then
// click or read. Signal spies meant for clicks are created after the typing, so they count nothing
// from the search. Menus and windows that open during a click are handled by code set up before
// that click.
class FoodListWidgetTest : public TestSupport::FoodListFixtureOf<FoodList>
{
protected:
    void SetUp() override
    {
        FoodListFixtureOf<FoodList>::SetUp();
        // The host: a text box above the list, its text the list's filter.
        typed = new QLineEdit(window.get());
        typed->setObjectName(QStringLiteral("Typed"));
        typed->setGeometry(0, 0, 400, 24);
        // The text box ends at 24 pixels and the list starts at 30, so the two do not overlap and
        // a click on the list cannot land in the box.
        list->setGeometry(0, 30, 400, 470);
        QObject::connect(typed, &QLineEdit::textChanged, list, &FoodList::SetFilter);
        // Keys run from 101 for "Pie, apple" to 108 for "Tea" in the order of the names. Later
        // tests rely on 107 being "Apple" and 108 being "Tea", so a new name belongs at the end.
        int32_t key = 100;
        for (const char* name : {"Pie, apple", "Juice, apple, canned", "Pineapple", "Applesauce", "Apple pie, baked",
                                 "Apple, raw", "Apple", "Tea"})
            Add(QString::fromUtf8(name), QString::number(++key), kDocument, 1, QStringLiteral("Fruit"));
        window->show();
        // Qt gives keyboard focus only within the active window, and Type needs the text box to
        // have it.
        QApplication::setActiveWindow(window.get());
    }
    // Clicks a cell; row 0 is the header row.
    void ClickCell(int32_t row, int32_t col, bool twice = false)
    {
        // The cell is scrolled into view and pending events are handled before its rectangle is
        // read; otherwise the click could go to where the cell was before.
        Grid().ShowCell(row, col);
        QApplication::processEvents();
        const QRect cell = list->Foods()->CellRect(row, col);
        // The header is a widget of its own inside the table, and both take mouse events on their
        // viewports, so row 0 needs another target than the food rows.
        QWidget* target =
            row == 0 ? list->Foods()->horizontalHeader()->viewport() : list->Foods()->viewport();
        // The rectangle is in the table's coordinates, while QTest expects a point in those of the
        // widget it clicks.
        const QPoint at = target->mapFrom(list->Foods(), cell.center());
        if (twice)
            QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, at);
        else
            QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
    }
    // Adds the text to what the box already holds and waits for the list to fill. A failed
    // assertion leaves only this method, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void Type(const QString& text)
    {
        QSignalSpy filled(list, &FoodList::ListChanged);
        typed->setFocus();
        QTest::keyClicks(typed, text);
        // The wait counts only a ListChanged that comes after the keystrokes, so it relies on the
        // search being delayed past the last key.
        ASSERT_TRUE(filled.wait(TestSupport::TimeLimitMs(10000)));
    }

    QLineEdit* typed = nullptr;
};

TEST_F(FoodListWidgetTest, TypingListsTheFoodsRankedAndTheArrowsMoveThroughThem)
{
    QSignalSpy filled(list, &FoodList::ListChanged);
    ASSERT_NO_FATAL_FAILURE(Type(QStringLiteral("apple")));
    EXPECT_EQ(filled.count(), 1) << "quick keystrokes give one search after the last";
    // Foods of equal rank keep the order in which they were added: two of rank 1, three of rank 2,
    // then "Pie, apple" with rank 3. "Pineapple" is absent because the typed word begins no part
    // of it.
    EXPECT_EQ(Names(), (QStringList{"Apple, raw", "Apple", "Juice, apple, canned", "Applesauce", "Apple pie, baked",
                                    "Pie, apple"}));
    // The search itself makes the first row current, so two presses of the Down key lead to row 3.
    EXPECT_EQ(list->ListIndex(), 1);
    list->Foods()->setFocus();
    QTest::keyClick(list->Foods(), Qt::Key_Down);
    QTest::keyClick(list->Foods(), Qt::Key_Down);
    EXPECT_EQ(list->ListIndex(), 3);
    EXPECT_EQ(list->FoodName(), QStringLiteral("Juice, apple, canned"));
    EXPECT_EQ(list->Info()->text(), QStringLiteral(" Fruit"));
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("FoodListSimple"));
}

TEST_F(FoodListWidgetTest, AHeaderClickSortsAndRaisesNoClick)
{
    list->SetMode(1);
    ASSERT_NO_FATAL_FAILURE(Type(QStringLiteral("apple")));
    QSignalSpy clicks(list, &FoodList::click);
    QSignalSpy doubles(list, &FoodList::DblClick);
    ClickCell(0, FoodList::kColName);
    // The order is plain alphabetical and the ranks no longer count. "Apple pie, baked" precedes
    // "Apple, raw" because a blank sorts before a comma.
    EXPECT_EQ(Names(), (QStringList{"Apple", "Apple pie, baked", "Apple, raw", "Applesauce", "Juice, apple, canned",
                                    "Pie, apple"}));
    ClickCell(0, FoodList::kColName);
    EXPECT_EQ(Names().first(), QStringLiteral("Pie, apple")) << "the same header again sorts descending";
    ClickCell(0, FoodList::kColName, true);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(doubles.count(), 0);
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("FoodListSortedHeader"));
}

TEST_F(FoodListWidgetTest, ClicksOnAFoodRaiseClickAndDoubleClick)
{
    ASSERT_NO_FATAL_FAILURE(Type(QStringLiteral("apple")));
    QSignalSpy clicks(list, &FoodList::click);
    QSignalSpy doubles(list, &FoodList::DblClick);
    // Row 2 is "Apple", the seventh food added, hence the key 107 below.
    ClickCell(2, FoodList::kColName);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(doubles.count(), 0);
    EXPECT_EQ(list->foodid(), QStringLiteral("107"));
    ClickCell(2, FoodList::kColName, true);
    EXPECT_EQ(doubles.count(), 1);
}

TEST_F(FoodListWidgetTest, WithSingleClickSelectOneClickIsADoubleClick)
{
    list->SetIsSingleClickSelect(true);
    ASSERT_NO_FATAL_FAILURE(Type(QStringLiteral("apple")));
    QSignalSpy clicks(list, &FoodList::click);
    QSignalSpy doubles(list, &FoodList::DblClick);
    // The single click moves the current row as usual, but is reported as DblClick alone.
    ClickCell(3, FoodList::kColName);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(doubles.count(), 1);
    EXPECT_EQ(list->FoodName(), QStringLiteral("Juice, apple, canned"));
}

TEST_F(FoodListWidgetTest, ChoosingAnOptionRaisesMouseUpTwice)
{
    list->SetIsShowOptionsButton(true);
    // Qt sends no resize event for an unchanged size, so one pixel more makes the list lay itself
    // out again with the button shown.
    list->resize(list->width(), list->height() + 1);
    ASSERT_TRUE(list->OptionsCmd()->isVisible());
    QSignalSpy ups(list, &FoodList::MouseUp);
    // Set up before the click, because the click may not return while the menu is open. The timer
    // fires from the event loop, triggers the third action and closes the menu so that the test
    // can go on.
    QTimer::singleShot(0, list, [this] {
        QMenu* menu = list->OptionsMenu();
        menu->actions()[2]->trigger();
        menu->close();
    });
    QTest::mouseClick(list->OptionsCmd(), Qt::LeftButton);
    // One choice gives two MouseUp signals, so a handler must bear being called twice.
    EXPECT_EQ(ups.count(), 2);
    EXPECT_TRUE(list->IsSingleClickSelect());
    // The choice is also written to the stored settings, besides changing this list.
    EXPECT_TRUE(Win32API::GetBoolSetting(QStringLiteral("FoodList"), QStringLiteral("SingleClickSelect"), false));
}

TEST_F(FoodListWidgetTest, ShownKeywordsPutTheQuestionAboveTheGrid)
{
    Add(QStringLiteral("Apple, stewed"), QStringLiteral("201"), kDocument);
    list->SetIsShowKeyWords(true);
    ASSERT_NO_FATAL_FAILURE(Type(QStringLiteral("apple,")));
    EXPECT_TRUE(list->TopFrame()->isVisible());
    // The grid's top edge may not lie above the bottom edge of the question strip.
    EXPECT_GE(list->Foods()->y(), list->TopFrame()->y() + list->TopFrame()->height());
    // "Apple," and "Apple" both begin with the typed text.
    EXPECT_EQ(list->Label()->text(), QStringLiteral("Was that..."));
    // Only the first two rows are compared; what follows them is left open.
    EXPECT_EQ(Names().mid(0, 2), (QStringList{"Apple,", "Apple"}));
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("FoodListKeywords"));
}

TEST_F(FoodListWidgetTest, TheBorderKeepsItsMarginsAroundTheGrid)
{
    // The margins are given in twips, while Qt places widgets on whole pixels, so a difference of
    // one pixel is allowed. At 15 twips to the pixel, 48 twips are 3.2 pixels; a grid placed at 3
    // pixels gives 45, which passes.
    const auto twips = [](int pixels) { return Twips::FromPixels(pixels); };
    list->SetIsShowBorder(false);
    EXPECT_EQ(list->Foods()->x(), 0);
    EXPECT_EQ(list->Foods()->width(), list->width());
    // Without a border the grid fills the width and reaches down to the frame below it.
    EXPECT_NEAR(list->Foods()->y() + list->Foods()->height(), list->Frame()->y(), 1);
    list->SetIsShowBorder(true);
    EXPECT_NEAR(twips(list->Foods()->x()), 48, Twips::PerPixel());
    EXPECT_NEAR(twips(list->width() - list->Foods()->x() - list->Foods()->width()), 48, Twips::PerPixel());
    EXPECT_NEAR(twips(list->Frame()->y() - list->Foods()->y() - list->Foods()->height()), 96, Twips::PerPixel());
    // The two side margins take 96 twips, about 6 pixels at 15 twips each, so 5 pixels leave less
    // than nothing and the width must stop at 0.
    list->resize(5, list->height());
    EXPECT_EQ(list->Foods()->width(), 0) << "narrower than the margins";
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("FoodListBorder"));
}

TEST_F(FoodListWidgetTest, ADragCarriesTheCurrentFoodsKeyAndDatabase)
{
    // Only "Tea" matches, and the search makes it the current row, which is the food the drag data
    // describes.
    ASSERT_NO_FATAL_FAILURE(Type(QStringLiteral("tea")));
    // No drag is started that would take over the data, so the test owns and frees it.
    std::unique_ptr<QMimeData> data(list->FoodDragData());
    ASSERT_NE(data, nullptr);
    // The formats are joined and searched for a part, so the name may be wrapped in a longer
    // format name.
    EXPECT_TRUE(data->formats().join(u' ').contains(QStringLiteral("KalorvaneFoodID")));
    OLEDragDropObject payload;
    payload.FromMimeData(data.get());
    // The data is read back through the payload class, whose entries count from 1.
    ASSERT_EQ(payload.Count(), 1);
    EXPECT_EQ(payload.ID(1), QStringLiteral("108"));
    EXPECT_EQ(payload.dbpath(), dbcc->databasepath());
}

TEST_F(FoodListWidgetTest, ATemplateRowMakesANewDocumentThroughCreateNew)
{
    list->SetisShowWizards(true);
    ASSERT_NO_FATAL_FAILURE(Type(QStringLiteral("Quince paste")));
    // No food matches this text, so the two template rows are all that is listed.
    ASSERT_EQ(Names(), (QStringList{QStringLiteral("New Food..."), QStringLiteral("New Recipe...")}));
    list->SetListIndex(1);
    EXPECT_TRUE(list->IsWizardSelected());
    EXPECT_EQ(list->foodid(), QString()) << "a template row is no food";

    QSignalSpy clicks(list, &FoodList::click);
    // The handler is registered before the click that opens the window. It also checks that the
    // typed text is offered as the new name.
    TestSupport::WhenShown<QuickCreate>([](QuickCreate& shown) {
        EXPECT_EQ(shown.NameBox()->text(), QStringLiteral("Quince paste"));
        shown.CancelCmd()->click();
    });
    ClickCell(1, FoodList::kColName);
    EXPECT_EQ(clicks.count(), 0) << "a cancelled window chooses nothing";
    EXPECT_EQ(list->foodid(), QString());

    TestSupport::WhenShown<QuickCreate>([](QuickCreate& shown) { shown.OKCmd()->click(); });
    // The same row is clicked again although it is already current, and it must still open the
    // window.
    ClickCell(1, FoodList::kColName);
    ASSERT_EQ(clicks.count(), 1);
    // Looked up by name in the database, which shows that the document was really stored and gives
    // the id that the list must now report in place of the template row.
    const int32_t made = dbcc->docid(QStringLiteral("Quince paste"));
    ASSERT_GT(made, 0);
    EXPECT_EQ(list->foodid(), QString::number(made)) << "the new document stands for the chosen food";
    EXPECT_EQ(list->FoodName(), QStringLiteral("Quince paste"));
    list->SetListIndex(2);
    EXPECT_EQ(list->foodid(), QString()) << "until the current row moves";
}

}  // namespace
