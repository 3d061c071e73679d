// The food-items grid's editors in a window of their own: a grid, the edit
// box, a food list, a measure list and a calendar as siblings in one pane,
// the box's keys typed with QTest through the editors' cell-editor
// controller with rules as the grid window gives them, and what the box,
// the lists and the cursor show.

#include "grid/editing/FoodItemsCellEditors.h"

#include "controls/CellEditController.h"
#include "core/GlobalX.h"
#include "grid/editing/FoodSelectionList.h"
#include "grid/editing/MeasuresListBox.h"
#include "grid/rows/FoodItemsModel.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "platform/Twips.h"
#include "support/StubFoodList.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using M = FoodItemsModel;
using Key = CellEditController::Key;

// A food list of eight foods under a heading line.
class PantryFoods : public TestSupport::StubFoodList
{
public:
    using StubFoodList::StubFoodList;
    // Row n of the list is "Food n" with key 100 + n, so row 2 gives "Food 2" and "102"; the
    // heading and no row give empty strings.
    QString value() const override { return index > 0 ? QStringLiteral("Food %1").arg(index) : QString(); }
    int32_t ListIndex() const override { return index; }
    void SetListIndex(int32_t row) override { index = std::clamp(row, -1, ListCount() - 1); }
    int32_t ListCount() const override { return 9; }
    QString foodid() const override { return index > 0 ? QString::number(100 + index) : QString(); }
    void Clear() override { index = -1; }

    int32_t index = -1;
};

// A measure list whose food's measures the test gives.
class PantryMeasures : public MeasuresListBox
{
public:
    using MeasuresListBox::MeasuresListBox;

protected:
    // The blank first name takes no row in the list: in the tests below row 0 is slice and row 1
    // is cup.
    bool MeasureNames(QStringList& names) override
    {
        names = {QString(), QStringLiteral("slice"), QStringLiteral("cup"), QStringLiteral("g")};
        return true;
    }
};

class FoodItemsCellEditorsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The runtime is reset both before and after a test, so that neither an earlier test nor
        // this one carries over into the next.
        TestSupport::ResetRuntime();
        pane = std::make_unique<QWidget>();
        pane->resize(900, 500);
        // The pane is the parent of the widgets made with new here and deletes them, so the plain
        // pointers in the fixture own nothing.
        view = new GridView(pane.get());
        view->setGeometry(0, 0, 880, 480);
        GridModel& grid = view->Grid();
        grid.SetCols(M::kColumnCount);
        grid.SetRows(30);
        // The grid's hidden columns before the Day, as the food items show.
        for (int32_t col = 0; col < M::kDayCol; ++col)
            grid.SetColWidth(col, 0);
        for (int32_t col = M::kDayCol; col < M::kColumnCount; ++col)
            grid.SetColWidth(col, 1000);
        items = std::make_unique<FoodItemsModel>(grid);
        items->SetRowCount(30);
        box = new QLineEdit(pane.get());
        box->hide();
        foods = new PantryFoods(pane.get());
        foods->hide();
        measures = new PantryMeasures(pane.get());
        measures->hide();
        calendar = new QCalendarWidget(pane.get());
        calendar->hide();
        // The grid window's rules; where the box lies and the keys the lists take are the editors'.
        CellEditController::Rules rules;
        // editors is still null when this is written and is looked up only when a key arrives,
        // after the assignment below. KeyPress answering true means the key has finished the
        // entry; the count stands in for moving on.
        rules.keyPress = [this](int16_t& keyAscii) {
            if (editors->KeyPress(keyAscii, view->Grid().Col()))
                ++shorthands;
        };
        // Stores the text in the items whatever it is and answers true, so a commit is not refused
        // in these tests.
        rules.commit = [this](int32_t row, int32_t col, const QString& text, Key, CellEditController::Ending) {
            items->SetText(row, col, text);
            return true;
        };
        rules.moveOn = [this](Key key) { moves.push_back(key); };
        // Knows the pane alone. That focus on the grid, a list or the calendar stays within the
        // edit is up to the editors, and elsewhere belongs to neither.
        rules.ownsFocus = [this](const QWidget* widget) { return widget == pane.get(); };
        // The rules are moved in, so nothing may read them after this. They hold on to the
        // fixture, which is why the editors must not outlive it.
        editors = std::make_unique<FoodItemsCellEditors>(FoodItemsCellEditors::Parts{.control = pane.get(),
                                                                                   .view = view,
                                                                                   .box = box,
                                                                                   .foods = foods,
                                                                                   .measures = measures,
                                                                                   .calendar = calendar},
                                                         *items, std::move(rules));
        controller = editors->Controller();
        // Connected only now because the slot uses editors, which must exist by then. The text is
        // handed over as a function and read when asked for, and the pane as context ends the
        // connection when it goes.
        QObject::connect(box, &QLineEdit::textChanged, pane.get(), [this] {
            editors->FollowBox(view->Grid().Col(), [this] { return box->text().trimmed(); }, kEditedDocument, false);
        });
        elsewhere = new QLineEdit(pane.get());
        pane->show();
        pane->activateWindow();
        // Key and focus events need an active window. A fatal failure in SetUp keeps the test's
        // body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(pane.get()));
    }
    void TearDown() override
    {
        // The editors work on the items and the pane's widgets, and the items refer to the grid
        // model inside the view, so they go in this order, the pane last.
        editors.reset();
        items.reset();
        pane.reset();
        TestSupport::ResetRuntime();
    }
    // The box opened on the cell, the cell's editors dressed as the window dresses them.
    void Open(int32_t row, int32_t col, const QString& text)
    {
        // The cell is selected first because OpenBox is given only the text and takes the cell
        // from the grid.
        view->Grid().Select(row, col, row, col);
        editors->OpenBox(text);
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(box, key, modifiers);
        // Delivers what the key posted, such as focus changes, before the test looks.
        QApplication::processEvents();
    }

    std::unique_ptr<QWidget> pane;
    std::unique_ptr<FoodItemsModel> items;
    GridView* view = nullptr;
    QLineEdit* box = nullptr;
    PantryFoods* foods = nullptr;
    PantryMeasures* measures = nullptr;
    QCalendarWidget* calendar = nullptr;
    CellEditController* controller = nullptr;
    std::unique_ptr<FoodItemsCellEditors> editors;
    QLineEdit* elsewhere = nullptr;
    std::vector<Key> moves;
    int shorthands = 0;
    static constexpr int32_t kEditedDocument = 7;
};

TEST_F(FoodItemsCellEditorsTest, TheBoxOpensInsideItsCellInTheCellsColoursAndWeight)
{
    GridModel& grid = view->Grid();
    using P = GridModel::CellProperty;
    grid.SetCell(P::BackColor, 2, M::kFoodCol, 2, M::kFoodCol, GlobalX::RGB(255, 255, 0));
    grid.SetCell(P::ForeColor, 2, M::kFoodCol, 2, M::kFoodCol, GlobalX::RGB(0, 0, 128));
    grid.SetCell(P::FontBold, 2, M::kFoodCol, 2, M::kFoodCol, true);
    grid.SetCell(P::FontName, 2, M::kFoodCol, 2, M::kFoodCol, QStringLiteral("No Such Font Anywhere"));
    Open(2, M::kFoodCol, QStringLiteral("bread"));
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(255, 255, 0));
    EXPECT_EQ(box->palette().color(QPalette::Text), QColor(0, 0, 128));
    EXPECT_TRUE(box->font().bold());
    EXPECT_EQ(box->font().family(), view->FontName()) << "a font not installed is the grid's";
    EXPECT_FALSE(box->hasFrame());
    const int32_t pixel = Twips::PixelTwips();
    // The box lies one pixel inside the cell on all sides: both origins move in by one pixel and
    // both sizes shrink by two. The sums are made in twips and turned into pixels only at the end,
    // so that they round once.
    EXPECT_EQ(box->geometry(), QRect(Twips::ToPixels(view->Left() + view->CellLeft() + pixel),
                                     Twips::ToPixels(view->CellTop() + pixel),
                                     Twips::SizeToPixels(view->CellWidth() - 2 * pixel),
                                     Twips::SizeToPixels(view->CellHeight() - 2 * pixel)));

    // A cell that sets no colours shows the grid widget's.
    controller->Cancel();
    // The same box served the yellow, bold cell before, so opening it here has to take those
    // settings off again.
    Open(3, M::kFoodCol, QString());
    EXPECT_EQ(box->palette().color(QPalette::Base), view->palette().color(QPalette::Base));
    EXPECT_FALSE(box->font().bold());
}

TEST_F(FoodItemsCellEditorsTest, TheArrowsAndPagesMoveInTheFoodListUnderTheBoxAndTheCursorStays)
{
    Open(2, M::kFoodCol, QStringLiteral("a"));
    // The list gets the keys only while it is shown. A page is six rows: from 1 to 7, then 13 cut
    // to 8, and back from 7 to 1.
    foods->show();
    Press(Qt::Key_Down);
    EXPECT_EQ(foods->index, 1) << "past the heading line to the first food";
    Press(Qt::Key_PageDown);
    EXPECT_EQ(foods->index, 7);
    Press(Qt::Key_PageDown);
    EXPECT_EQ(foods->index, 8) << "never past the last";
    Press(Qt::Key_Up);
    EXPECT_EQ(foods->index, 7);
    Press(Qt::Key_PageUp);
    EXPECT_EQ(foods->index, 1);
    EXPECT_TRUE(box->isVisible()) << "the keys went to the list";
    EXPECT_EQ(view->Grid().Row(), 2);
    EXPECT_TRUE(moves.empty());

    // The second Right comes with the caret already at the end of the one-letter text, and even
    // there the key must not leave the cell.
    Press(Qt::Key_Left);
    Press(Qt::Key_Right);
    Press(Qt::Key_Right);
    EXPECT_TRUE(box->isVisible()) << "Left and Right stay in the text over a list";
    EXPECT_EQ(view->Grid().Col(), M::kFoodCol);
}

TEST_F(FoodItemsCellEditorsTest, TheArrowsMoveInTheMeasureListAndWithNoListCommitAndMoveOn)
{
    Open(2, M::kQuantityCol, QString());
    measures->show();
    // RebuildIfPending has the rows ready at once, since SetListIndex needs a row 0 to pick.
    measures->SetFilter(QString());
    measures->RebuildIfPending();
    measures->SetListIndex(0);
    Press(Qt::Key_Down);
    EXPECT_EQ(measures->Text(), QStringLiteral("cup"));
    Press(Qt::Key_Up);
    EXPECT_EQ(measures->Text(), QStringLiteral("slice"));
    EXPECT_TRUE(box->isVisible());

    measures->hide();
    // With the list hidden the same Down goes to the cell: "2" is stored and the key is passed on
    // to moveOn.
    QTest::keyClicks(box, QStringLiteral("2"));
    Press(Qt::Key_Down);
    EXPECT_FALSE(box->isVisible()) << "with no list Down commits";
    EXPECT_EQ(view->Grid().TextMatrix(2, M::kQuantityCol), QStringLiteral("2"));
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves.front(), Key::Down);
}

TEST_F(FoodItemsCellEditorsTest, CtrlBackspaceTakesTheWordBeforeTheCaret)
{
    Open(2, M::kNoteCol, QString());
    QTest::keyClicks(box, QStringLiteral("bread, white"));
    // The first press takes "white" and leaves the comma and space; the second takes only those
    // two, so a run of punctuation counts as a word of its own.
    Press(Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("bread, "));
    Press(Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("bread"));
    EXPECT_EQ(box->cursorPosition(), 5);
}

TEST_F(FoodItemsCellEditorsTest, AFrequencysShorthandsTypeItsUnitLetters)
{
    Open(2, M::kFreqCol, QString());
    // In the frequency column the slash is turned into D and KeyPress answers true, which adds to
    // shorthands. A note keeps "/", "-" and "*" as typed, and the count stays 1.
    QTest::keyClicks(box, QStringLiteral("2/"));
    EXPECT_EQ(box->text(), QStringLiteral("2D"));
    EXPECT_EQ(shorthands, 1) << "the entry moves on";
    controller->Cancel();

    Open(2, M::kNoteCol, QString());
    QTest::keyClicks(box, QStringLiteral("1/2-3*"));
    EXPECT_EQ(box->text(), QStringLiteral("1/2-3*")) << "elsewhere they are typed as they are";
    EXPECT_EQ(shorthands, 1);
}

TEST_F(FoodItemsCellEditorsTest, ALetterAtTheEndOfAHeldQuantityPassesOnOnce)
{
    const struct {
        const char* name;
        // Typed after the hold; a Home key moves the caret, a Shift+Left selects.
        const char* typedAfter;
        Qt::Key key;
        QChar letter;
        bool quantityCell;
        bool passes;
    } cases[] = {
        {"a letter at the end of the quantity as held", "", Qt::Key_unknown, QChar(u'c'), true, true},
        {"a figure is no measure's start", "", Qt::Key_unknown, QChar(u'5'), true, false},
        {"the quantity typed on since", "5", Qt::Key_unknown, QChar(u'c'), true, false},
        {"the caret moved back", "", Qt::Key_Home, QChar(u'c'), true, false},
        {"part of the quantity selected", "", Qt::Key_Left, QChar(u'c'), true, false},
        {"a cell whose quantity is not held", "", Qt::Key_unknown, QChar(u'c'), false, false},
    };
    for (const auto& c : cases) {
        Open(2, M::kQuantityCol, QString());
        QTest::keyClicks(box, QStringLiteral("2"));
        // The hold belongs to the text and caret of this moment: typing on to "25", moving the
        // caret or selecting makes it void, and a figure or another column does not pass either.
        editors->HoldQuantity(true);
        QTest::keyClicks(box, QString::fromLatin1(c.typedAfter));
        if (c.key != Qt::Key_unknown)
            Press(c.key, c.key == Qt::Key_Left ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(editors->PassesHeldQuantity(c.letter, c.quantityCell), c.passes) << c.name;
        // The first question uses the hold up, whatever its answer, so a second letter does not
        // pass even where the first did.
        EXPECT_FALSE(editors->PassesHeldQuantity(QChar(u'c'), true)) << c.name << ": the hold is gone";
        controller->Cancel();
    }

    Open(2, M::kQuantityCol, QStringLiteral("2"));
    editors->HoldQuantity(true);
    editors->HoldQuantity(false);
    EXPECT_FALSE(editors->PassesHeldQuantity(QChar(u'c'), true)) << "let go";
    editors->HoldQuantity(true);
    // The box opens again with the same "2", but closing it has already ended the hold.
    editors->CloseBox();
    editors->OpenBox(QStringLiteral("2"));
    EXPECT_FALSE(editors->PassesHeldQuantity(QChar(u'c'), true)) << "the box closed since";
}

TEST_F(FoodItemsCellEditorsTest, TheCalendarOpensOnTheRowsDayOrTheDayAfterTheOneAbove)
{
    items->SetText(1, M::kDayCol, QStringLiteral("2026-03-04"));
    view->Grid().Select(3, M::kDayCol, 3, M::kDayCol);
    // Row 3 has no day and neither has row 2, so the day comes from row 1, one later.
    editors->ShowCalendar(3);
    EXPECT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 3, 5));
    EXPECT_EQ(calendar->pos(), editors->Placement().Calendar(Twips::FromPixels(calendar->height())));

    items->SetText(1, M::kDayCol, QStringLiteral("2026-03-10"));
    // Row 1 has a day of its own, which is shown as it is, with no day added.
    editors->ShowCalendar(1);
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 3, 10));
}

TEST_F(FoodItemsCellEditorsTest, AListIsLaidUnderTheCellAndShownOnTop)
{
    view->Grid().Select(2, M::kQuantityCol, 2, M::kQuantityCol);
    int32_t width = -1;
    int32_t placed = -1;
    // placed receives the width the placement chose, and PlaceList has to hand the same one back
    // through width. Both start at -1, which is no real width.
    const QRect expected = editors->Placement().List(500, 10, placed);
    editors->PlaceList(measures, 500, 10, width);
    EXPECT_TRUE(measures->isVisible());
    EXPECT_EQ(measures->geometry(), expected);
    EXPECT_EQ(width, placed);
    // Under the cell, one cell height right of its left edge.
    EXPECT_EQ(measures->y(), Twips::ToPixels(view->CellTop() + view->CellHeight()));
    EXPECT_EQ(measures->x(), Twips::ToPixels(view->CellLeft() + view->CellHeight()));
}

TEST_F(FoodItemsCellEditorsTest, TheListUnderTheBoxFollowsWhatIsTyped)
{
    Open(2, M::kFoodCol, QString());
    // Only a shown list follows the box: in the last part the hidden one keeps "apple" though
    // "bread" is typed.
    foods->show();
    QTest::keyClicks(box, QStringLiteral("apple"));
    EXPECT_EQ(foods->filter, QStringLiteral("apple"));
    EXPECT_EQ(foods->ExcludeDocID(), kEditedDocument) << "the document edited is never offered";
    controller->Cancel();
    foods->hide();

    Open(2, M::kQuantityCol, QString());
    measures->show();
    QTest::keyClicks(box, QStringLiteral("2 cu"));
    // The amount is left out of the search: "2 cu" filters by "cu".
    EXPECT_EQ(measures->Filter(), QStringLiteral("cu")) << "the measures the typed unit begins";
    controller->Cancel();
    measures->hide();

    Open(2, M::kFoodCol, QString());
    QTest::keyClicks(box, QStringLiteral("bread"));
    EXPECT_EQ(foods->filter, QStringLiteral("apple")) << "a hidden list searches nothing";
}

TEST_F(FoodItemsCellEditorsTest, TheGridTheListsAndTheCalendarBelongToTheEdit)
{
    EXPECT_TRUE(editors->Owns(view));
    // Clicks and focus can land on an inner widget, such as the grid's viewport or the list within
    // the measure box, so these have to count as well as the widgets around them.
    EXPECT_TRUE(editors->Owns(view->viewport()));
    EXPECT_TRUE(editors->Owns(foods));
    EXPECT_TRUE(editors->Owns(measures->Measures()));
    EXPECT_TRUE(editors->Owns(calendar));
    EXPECT_FALSE(editors->Owns(elsewhere));
    EXPECT_FALSE(editors->Owns(nullptr));

    // A press on another box beside the grid leaves the edit and commits it.
    Open(2, M::kNoteCol, QString());
    QTest::keyClicks(box, QStringLiteral("no salt"));
    // Neither the rules nor the editors own this box, so losing the focus to it ends the edit, and
    // the typed note is stored.
    elsewhere->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(view->Grid().TextMatrix(2, M::kNoteCol), QStringLiteral("no salt"));
}

TEST_F(FoodItemsCellEditorsTest, EachColumnOpensItsOwnEditor)
{
    using Editor = FoodItemsCellEditors::Editor;
    const struct {
        const char* what;
        int32_t row;
        int32_t col;
        Editor editor;
    } cases[] = {
        {"a Day cell takes the calendar", 2, M::kDayCol, Editor::Calendar},
        {"a Food cell takes the food list", 2, M::kFoodCol, Editor::Food},
        {"a Quantity cell takes the measure list", 2, M::kQuantityCol, Editor::Quantity},
        {"a Meal cell is typed in the box", 2, M::kMealCol, Editor::Box},
        {"a Note cell is typed in the box", 2, M::kNoteCol, Editor::Box},
        {"a caption is typed in the box, even the Food's", 0, M::kFoodCol, Editor::Box},
        {"a caption of the Day has no calendar", 0, M::kDayCol, Editor::Box},
        {"a column before the Day is never edited", 2, M::kDayCol - 1, Editor::None},
        {"nor one after the Note", 2, M::kNoteCol + 1, Editor::None},
        {"nor in the header row", 0, M::kNoteCol + 1, Editor::None},
    };
    // The editable columns run from the Day to the Note, both included; outside them there is no
    // editor, in the caption row either. Within them row 0, the captions, gets the plain box even
    // where the column has a calendar or a list.
    for (const auto& c : cases)
        EXPECT_EQ(FoodItemsCellEditors::EditorFor(c.row, c.col), c.editor) << c.what;
}

// The window's hooks of an entry's end, each writing down what it was asked;
// yes answers the hooks that hold or take.
FoodItemsCellEditors::EntryHooks RecordingHooks(QStringList& events, bool yes, FoodItemsCellEditors& editors)
{
    // Keeps the address of the editors themselves, so the hooks stay good after this function
    // returns. events is held by reference, so the caller's list has to outlive the hooks.
    const auto close = [shown = &editors] {
        shown->HideLists();
        shown->CloseBox();
    };
    FoodItemsCellEditors::EntryHooks hooks;
    hooks.enter = [&events, close] {
        events << QStringLiteral("enter");
        close();
    };
    // Leaves the box as it is, so a held quantity stays open for its measure.
    hooks.holdsQuantity = [&events, yes] {
        events << QStringLiteral("holds?");
        return yes;
    };
    // leaving tells a box that was left from one ended by a key such as Tab or Down.
    hooks.commit = [&events, close](bool leaving) {
        events << (leaving ? QStringLiteral("commit leaving") : QStringLiteral("commit"));
        close();
    };
    hooks.completeFoodSearch = [&events] { events << QStringLiteral("search"); };
    hooks.takeFood = [&events, yes](int32_t row, const QString& key, const QString& name) {
        events << QStringLiteral("take %1 %2 %3").arg(row).arg(key, name);
        return yes;
    };
    hooks.commitAndFocus = [&events, close] {
        events << QStringLiteral("commit and focus");
        close();
    };
    // Closes the box only when the answer is taken; a refusal must leave it open with the keyboard
    // focus.
    hooks.takeQuantity = [&events, close, yes](const QString& shown) {
        events << QStringLiteral("take ") + shown;
        if (yes)
            close();
        return yes;
    };
    hooks.quickListStored = [&events] { events << QStringLiteral("quick list"); };
    hooks.held = [&events](const QString& reason) { events << QStringLiteral("held: ") + reason; };
    hooks.stored = [&events] { events << QStringLiteral("stored"); };
    return hooks;
}

TEST_F(FoodItemsCellEditorsTest, AnEntryEndsByItsRuleAndAnInterviewsAnswerLeftByWhatTheBoxAndListsHold)
{
    using Ending = CellEditController::Ending;
    // The whole text is compared, so it has to match the editors' message word for word.
    const QString food = QStringLiteral("held: Choose the food in the list, then press Enter.");
    const QString measure = QStringLiteral("held: Choose the measure in the list with the arrow keys.");
    const struct {
        const char* what;
        int32_t col;
        bool interview;
        // The food list's row picked (-1 for none), or the measure list's; the list shows when not -2.
        int32_t foodRow;
        int32_t measureRow;
        const char* typed;
        Key key;
        Ending ending;
        // What the window's hook answers: the quantity held, the answer taken.
        bool yes;
        QString events;
        bool done;
    } cases[] = {
        {"Enter has the grid's handling", M::kNoteCol, false, -2, -2, "x", Key::Enter, Ending::ByKey, false,
         "enter", true},
        {"Tab on a quantity held for its measure stays open", M::kQuantityCol, false, -2, 1, "2 c", Key::Tab,
         Ending::ByKey, true, "holds?", false},
        {"Tab on a quantity not held commits it", M::kQuantityCol, false, -2, 1, "2", Key::Tab, Ending::ByKey,
         false, "holds?, commit", true},
        {"Down commits the cell", M::kNoteCol, false, -2, -2, "x", Key::Down, Ending::ByKey, false, "commit", true},
        {"a food left whose list is gone stores nothing", M::kFoodCol, false, -2, -2, "egg", Key::None,
         Ending::Leaving, false, "commit leaving", true},
        {"an interview's food picked is taken as its answer", M::kFoodCol, true, 2, -2, "", Key::None,
         Ending::Leaving, true, "search, take 2 102 Food 2, commit and focus, stored", true},
        {"a food the interview does not take stays open", M::kFoodCol, true, 2, -2, "", Key::None,
         Ending::Leaving, false, "search, take 2 102 Food 2, " + food, false},
        {"Tab in an interview has the grid's handling of Enter", M::kFoodCol, true, 2, -2, "", Key::Tab,
         Ending::ByKey, false, "enter", true},
        {"a food typed but not picked stays open", M::kFoodCol, true, -1, -2, "egg", Key::None, Ending::Leaving,
         false, "search, " + food, false},
        {"a food list left as it opened closes", M::kFoodCol, true, -1, -2, "", Key::None, Ending::Leaving, false,
         "search, commit leaving, stored", true},
        {"a quantity typed over a whole measure is taken", M::kQuantityCol, true, -2, 1, "2", Key::None,
         Ending::Leaving, true, "take cup, stored", true},
        {"a quantity the interview does not take stays open", M::kQuantityCol, true, -2, 1, "2", Key::None,
         Ending::Leaving, false, "take cup, " + measure, false},
        {"a quantity left as it opened closes", M::kQuantityCol, true, -2, 1, "", Key::None, Ending::Leaving,
         false, "commit leaving, stored", true},
        {"a quick code is stored and the quick list goes on", M::kDescriptionCol, true, -2, -2, "", Key::None,
         Ending::Leaving, false, "commit and focus, quick list, stored", true},
        {"a frequency left as it opened closes", M::kFreqCol, true, -2, -2, "", Key::None, Ending::Leaving, false,
         "commit leaving, stored", true},
        {"a note typed is stored", M::kNoteCol, true, -2, -2, "x", Key::None, Ending::Leaving, false,
         "commit and focus, stored", true},
    };
    // Leaving outside an interview only commits. Leaving a food in one finishes the search first
    // and then takes the row picked: row 2 has key 102, so the events are search, take, commit and
    // focus, stored. A refusal ends in held with its reason, and no stored follows. Tab outside an
    // interview asks whether the quantity is held before it commits, and in an interview it goes
    // through enter.
    for (const auto& c : cases) {
        Open(2, c.col, QString());
        if (c.foodRow != -2)
            foods->show();
        if (c.measureRow != -2)
            measures->show();
        // The typing comes before the rows are set, as it searches the shown list and could move
        // its current row.
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        foods->index = c.foodRow;
        if (c.measureRow != -2) {
            // Clears the filter the typing left, so that row 1 is cup whatever was typed.
            measures->SetFilter(QString());
            measures->RebuildIfPending();
            measures->SetListIndex(c.measureRow);
        }
        QStringList events;
        const FoodItemsCellEditors::EntryHooks hooks = RecordingHooks(events, c.yes, *editors);
        EXPECT_EQ(editors->EndEntry(2, c.col, c.interview, c.key, c.ending, hooks), c.done) << c.what;
        EXPECT_EQ(events.join(QStringLiteral(", ")), c.events) << c.what;
        if (!c.done)
            EXPECT_TRUE(box->hasFocus()) << c.what << ": the keys stay in the box";
        // A case that holds leaves the box and its list open, and the next one has to start from a
        // closed box.
        editors->HideLists();
        editors->CloseBox();
        foods->index = -1;
    }

    // A box opened on its cell's text and left as it was holds no answer.
    items->SetText(2, M::kFreqCol, QStringLiteral("2W"));
    // The box holds "2W", but no more than its cell did, so leaving counts as nothing typed: it
    // closes with commit leaving and not with commit and focus.
    Open(2, M::kFreqCol, QStringLiteral("2W"));
    QStringList events;
    EXPECT_TRUE(editors->EndEntry(2, M::kFreqCol, true, Key::None, CellEditController::Ending::Leaving,
                                  RecordingHooks(events, false, *editors)));
    EXPECT_EQ(events.join(QStringLiteral(", ")), QStringLiteral("commit leaving, stored"));
}

}  // namespace
