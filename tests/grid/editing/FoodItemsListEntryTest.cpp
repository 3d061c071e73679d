// What a pick in the food list, the measures list or the calendar puts into
// the grid's edit box, and which picks end the edit.

#include "grid/editing/FoodItemsLists.h"

#include "grid/editing/FoodSelectionList.h"
#include "grid/editing/MeasuresListBox.h"
#include "support/StubFoodList.h"

#include <QAbstractItemModel>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A food list that answers what the test sets.
using ScriptedFoods = TestSupport::StubFoodList;

// Wires a FoodItemsListEntry to real Qt widgets and a scripted food list, and replaces the grid
// behind it with callbacks that record what they are asked. Tests send a signal or a click and
// then compare the edit box with those records.
class FoodItemsListEntryTest : public ::testing::Test {
protected:
    FoodItemsListEntryTest()
    {
        window.resize(600, 500);
        editor = new QLineEdit(&window);
        foods = new ScriptedFoods(&window);
        measures = new MeasuresListBox(&window);
        calendar = new QCalendarWidget(&window);
        // The calendar gets a fixed place and size inside the window so that its day cells have an
        // area that a simulated click can hit.
        calendar->move(0, 40);
        calendar->resize(400, 300);
        FoodItemsListEntry::Grid grid;
        // Each pick is expected to pass through this callback with its routine's name. It must run
        // the handler it is given, or the pick would have no effect on the box.
        grid.handle = [this](const char* routine, const std::function<void()>& handler) {
            routines.append(QString::fromLatin1(routine));
            handler();
        };
        grid.focus = [this] { ++focused; };
        // Stores the box's text at the moment of the commit, so a commit made before the pick was
        // written into the box would show up as the old text.
        grid.commit = [this] { commits.append(editor->text()); };
        grid.accept = [this] { ++accepted; };
        entry = std::make_unique<FoodItemsListEntry>(*editor, foods, *measures, *calendar, std::move(grid));
        window.show();
        // The window has to be on screen before a test clicks into it. EXPECT is used because the
        // ASSERT macros return from the function, which a constructor does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QWidget window;
    QLineEdit* editor = nullptr;
    ScriptedFoods* foods = nullptr;
    MeasuresListBox* measures = nullptr;
    QCalendarWidget* calendar = nullptr;
    // Members are destroyed in reverse order, so the entry goes before the window, which as their
    // parent deletes the widgets the entry was given.
    std::unique_ptr<FoodItemsListEntry> entry;
    QStringList routines;
    QStringList commits;
    int focused = 0;
    int accepted = 0;
};

TEST_F(FoodItemsListEntryTest, ADayClickedInTheCalendarIsTheEntryAndEndsTheEdit)
{
    // Turns the calendar to March 2026, which settles the month and year that a click on a day
    // number stands for.
    calendar->setSelectedDate(QDate(2026, 3, 2));
    // QCalendarWidget shows its days in an inner table view. It is looked up by type, and the test
    // stops here if there is none, before the pointer is used.
    auto* view = calendar->findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    // The 15th shows once whatever the weekday the month starts on.
    QModelIndex fifteenth;
    for (int row = 0; row < view->model()->rowCount() && !fifteenth.isValid(); ++row)
        for (int col = 0; col < view->model()->columnCount(); ++col)
            if (view->model()->index(row, col).data().toString() == QLatin1String("15"))
                fifteenth = view->model()->index(row, col);
    ASSERT_TRUE(fifteenth.isValid());
    // An item view takes its mouse events on the viewport, and visualRect gives the cell's place
    // in that viewport's coordinates.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(fifteenth).center());

    EXPECT_EQ(editor->text(), QStringLiteral("15 Mar 2026"));
    EXPECT_EQ(commits, QStringList{QStringLiteral("15 Mar 2026")});
    EXPECT_TRUE(calendar->isHidden());
    EXPECT_EQ(routines, QStringList{QStringLiteral("Calendar_DateClick")});
}

// A click on a measure gives the keys back to the grid each time, but commits only if the box
// holds more than blanks: three spaces count as nothing typed.
TEST_F(FoodItemsListEntryTest, AMeasureClickEndsTheEditOnlyWhenSomethingIsTyped)
{
    struct Case {
        const char* what;
        const char* typed;
        bool doubleClick;
        int commits;
    };
    for (Case c : {Case{"nothing typed", "", false, 0},
                   {"blanks typed", "   ", false, 0},
                   {"an amount typed", "2", false, 1},
                   {"an amount, double click", "2", true, 1}}) {
        // Both records add up over the loop, so they are emptied to make each case's expected
        // counts stand for one click.
        commits.clear();
        focused = 0;
        editor->setText(QString::fromLatin1(c.typed));
        if (c.doubleClick)
            Q_EMIT measures->DblClick();
        else
            Q_EMIT measures->Click();
        EXPECT_EQ(focused, 1) << c.what;
        EXPECT_EQ(commits.size(), c.commits) << c.what;
    }
    // A changed amount replaces the box's whole text: the "2" left by the last case becomes "2
    // cups", not "22 cups".
    Q_EMIT measures->AmountChanged(QStringLiteral("2 cups"));
    EXPECT_EQ(editor->text(), QStringLiteral("2 cups"));
}

TEST_F(FoodItemsListEntryTest, TheFoodListsPicksGoIntoTheBox)
{
    editor->setText(QStringLiteral("bread"));
    // The picked word is added after a blank and left selected, so typing on replaces "white" and
    // keeps "bread".
    Q_EMIT foods->QlistClick(QStringLiteral("white"));
    EXPECT_EQ(editor->text(), QStringLiteral("bread white"));
    EXPECT_EQ(editor->selectedText(), QStringLiteral("white"));

    Q_EMIT foods->SmartFilterComplete(QStringLiteral("bread_white"));
    EXPECT_EQ(editor->text(), QStringLiteral("bread_white "));
    EXPECT_FALSE(editor->hasSelectedText());
    // The result replaces the box's text and gets a blank at its end: 11 characters and the blank
    // put the cursor at 12, ready for the next word.
    EXPECT_EQ(editor->cursorPosition(), 12);

    // An ordinary entry leaves the user typing; a wizard entry ends the edit.
    foods->wizard = false;
    Q_EMIT foods->Click();
    EXPECT_TRUE(commits.isEmpty());
    EXPECT_EQ(focused, 0);
    foods->wizard = true;
    Q_EMIT foods->Click();
    EXPECT_EQ(commits.size(), 1);
    EXPECT_EQ(focused, 1);

    // The counters are not reset in this test, so this second focus comes from the mouse release
    // alone. The double click after it calls accept and is not counted as a commit.
    Q_EMIT foods->MouseUp();
    EXPECT_EQ(focused, 2);
    Q_EMIT foods->DblClick();
    EXPECT_EQ(accepted, 1);
    // FIEditLB_Click stands twice because the ordinary click goes through the handler too, even
    // though it commits nothing.
    EXPECT_EQ(routines, (QStringList{QStringLiteral("FIEditLB_QlistClick"), QStringLiteral("FIEditLB_SmartFilterComplete"),
                                     QStringLiteral("FIEditLB_Click"), QStringLiteral("FIEditLB_Click"),
                                     QStringLiteral("FIEditLB_MouseUp"), QStringLiteral("FIEditLB_DblClick")}));
}

TEST_F(FoodItemsListEntryTest, TheSelectedFoodBecomesTheBoxsTextAndTheListsFilter)
{
    // The blanks around the name are dropped, the base goes in front and one blank follows: 9
    // characters of "sandwich_", 3 of "ham" and the blank make the cursor position 13.
    foods->entry = QStringLiteral("  ham ");
    foods->base = QStringLiteral("sandwich_");
    entry->ApplyFoodListValue();
    EXPECT_EQ(editor->text(), QStringLiteral("sandwich_ham "));
    EXPECT_EQ(foods->filter, QStringLiteral("sandwich_ham "));
    EXPECT_EQ(editor->cursorPosition(), 13);
    foods->entry = QStringLiteral("rye bread");
    foods->base = QString();
    entry->ApplyFoodListValue();
    EXPECT_EQ(editor->text(), QStringLiteral("rye bread ")) << "the name as stored";
    EXPECT_EQ(foods->filter, QStringLiteral("rye_bread ")) << "one term of the search";
    // The entry remembers the last choice. Where the text still begins with "rye bread",
    // FilterText joins those words with an underscore and leaves the rest alone; "rye toast" no
    // longer begins with it and comes back unchanged.
    EXPECT_EQ(entry->FilterText(QStringLiteral("rye bread toast")), QStringLiteral("rye_bread toast"));
    EXPECT_EQ(entry->FilterText(QStringLiteral("rye toast")), QStringLiteral("rye toast")) << "no longer the choice";
    // The text the smart search found shows the choice as stored too.
    Q_EMIT foods->SmartFilterComplete(QStringLiteral("rye_bread toast,"));
    EXPECT_EQ(editor->text(), QStringLiteral("rye bread toast, "));
    // Shows that the two forms convert back and forth: the box shows the blank, and the filter
    // made from the box's text has the underscore again.
    EXPECT_EQ(entry->FilterText(editor->text()), QStringLiteral("rye_bread toast, "));
}

// Builds its own widgets because the fixture always supplies a food list, while here the entry
// gets nullptr for it. The signals are emitted directly, so the window need not be shown.
TEST(FoodItemsListEntryWithoutFoods, AGridWithNoFoodListStillTakesMeasuresAndDays)
{
    QWidget window;
    auto* editor = new QLineEdit(&window);
    auto* measures = new MeasuresListBox(&window);
    auto* calendar = new QCalendarWidget(&window);
    int commits = 0;
    FoodItemsListEntry::Grid grid;
    grid.handle = [](const char*, const std::function<void()>& handler) { handler(); };
    grid.focus = [] {};
    grid.commit = [&commits] { ++commits; };
    grid.accept = [] {};
    FoodItemsListEntry entry(*editor, nullptr, *measures, *calendar, std::move(grid));
    Q_EMIT calendar->clicked(QDate(2026, 12, 30));
    EXPECT_EQ(editor->text(), QStringLiteral("30 Dec 2026"));
    Q_EMIT measures->Click();
    // The calendar's day makes the first commit. Its text is still in the box when the measure is
    // clicked, so that click finds something typed and makes the second.
    EXPECT_EQ(commits, 2);
}

}  // namespace
