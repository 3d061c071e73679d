// The one life of a grid's cell box, on a grid of its own in a window: the
// keys that end an entry commit it and move on by the grid's rule, Escape
// cancels, and an entry left by a press on another cell, a scroll, the
// focus going elsewhere or a command is committed; one the grid's rule
// holds keeps the box open on its cell, the cursor and the view with it.

#include "controls/CellEditController.h"

#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Key = CellEditController::Key;
using Ending = CellEditController::Ending;

// The text the test grid's rule holds, as a unit that begins several measures is held.
const QString kHeld = QStringLiteral("held");

// Each test gets its own window, grid, box and second line edit, all owned by the pane. The rules
// given to the controller only record what they are told and write accepted text, so a test can
// tell a commit, a refusal, a cancel and a move apart.
class CellEditControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The grid takes the left 400 pixels and the other line edit spans 410 to 490, so a click
        // on that edit cannot land on a cell.
        pane.resize(500, 300);
        view = new GridView(&pane);
        view->setGeometry(0, 0, 400, 300);
        GridModel& grid = view->Grid();
        grid.SetRows(60);
        grid.SetCols(4);
        box = new QLineEdit(&pane);
        other = new QLineEdit(&pane);
        other->setGeometry(410, 10, 80, 20);
        CellEditController::Rules rules;
        // The call is recorded before it is judged, so a refused entry is counted too. Returning
        // false holds the entry and leaves the grid's text alone; only the accepting path writes
        // the cell.
        rules.commit = [this](int32_t row, int32_t col, const QString& text, Key key, Ending ending) {
            commits.push_back({row, col, text, key, ending});
            if (text == kHeld)
                return false;
            view->Grid().SetTextMatrix(row, col, text);
            return true;
        };
        rules.cancelled = [this](int32_t, int32_t) { ++cancels; };
        // The key is noted but the cursor is not moved, so any cursor change a test sees comes
        // from something other than this rule.
        rules.moveOn = [this](Key key) { moves.push_back(key); };
        controller = new CellEditController(view, box, std::move(rules), &pane);
        pane.show();
        pane.activateWindow();
        // Several tests depend on focus arriving and leaving, which needs an active window.
        // Failing here skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&pane));
    }

    GridModel& Grid() { return view->Grid(); }
    // The box opened on the cell with the text typed into it.
    void Type(int32_t row, int32_t col, const QString& text)
    {
        // Open is told no cell, so the selection has to be on the wanted one first.
        Grid().Select(row, col, row, col);
        controller->Open(QString());
        QTest::keyClicks(box, text);
    }
    void Press(int32_t row, int32_t col)
    {
        // CellRect answers in the view's coordinates while the click is sent to the viewport,
        // hence the mapping. The events are processed afterwards so that queued work has run
        // before the checks.
        const QPoint at = view->viewport()->mapFrom(view, view->CellRect(row, col).center());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
    }

    // One call of the commit rule. The fields stand in the order of the rule's arguments, which
    // the braced push_back relies on.
    struct Commit {
        int32_t row, col;
        QString text;
        Key key;
        Ending ending;
    };
    QWidget pane;
    GridView* view = nullptr;
    QLineEdit* box = nullptr;
    QLineEdit* other = nullptr;
    CellEditController* controller = nullptr;
    std::vector<Commit> commits;
    std::vector<Key> moves;
    int cancels = 0;
};

TEST_F(CellEditControllerTest, AKeyThatEndsTheEntryCommitsItThenMovesOn)
{
    struct Case {
        const char* why;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Key move;
    };
    // Shift+Tab is sent as Key_Backtab, as Qt delivers it. Right counts as an ending key here
    // because typing leaves the caret behind the last digit.
    const Case cases[] = {
        {"Enter", Qt::Key_Return, Qt::NoModifier, Key::Enter},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, Key::Tab},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, Key::BackTab},
        {"Right at the text's end", Qt::Key_Right, Qt::NoModifier, Key::NextCell},
        {"Down", Qt::Key_Down, Qt::NoModifier, Key::Down},
        {"Up", Qt::Key_Up, Qt::NoModifier, Key::Up},
        {"Page Down", Qt::Key_PageDown, Qt::NoModifier, Key::PageDown},
    };
    // Every case types into a row of its own, 1 to 7, so text written by an earlier key cannot
    // satisfy a later check.
    int32_t row = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Both records are emptied for each case; otherwise the sizes below would count the
        // earlier keys as well.
        commits.clear();
        moves.clear();
        Type(row, 2, QStringLiteral("12"));
        QTest::keyClick(box, c.key, c.modifiers);
        EXPECT_FALSE(controller->IsOpen());
        EXPECT_TRUE(box->isHidden());
        // This has to stop the test on failure, since the lines below index the first commit.
        ASSERT_EQ(commits.size(), 1u);
        EXPECT_EQ(commits[0].row, row);
        EXPECT_EQ(commits[0].text, QStringLiteral("12"));
        EXPECT_EQ(commits[0].key, c.move);
        EXPECT_EQ(commits[0].ending, Ending::ByKey);
        EXPECT_EQ(moves, std::vector<Key>{c.move});
        EXPECT_EQ(Grid().TextMatrix(row, 2), QStringLiteral("12"));
        ++row;
    }
}

TEST_F(CellEditControllerTest, EscapeCancelsAndLeftInsideTheTextStaysThere)
{
    Type(3, 2, QStringLiteral("45"));
    // Typing leaves the caret at 2, after both digits, and Left takes it to 1, so the key belongs
    // to the text and does not end the entry.
    QTest::keyClick(box, Qt::Key_Left);
    EXPECT_TRUE(controller->IsOpen()) << "the caret was not at the start";
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(controller->IsOpen());
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(commits.empty());
    EXPECT_EQ(Grid().TextMatrix(3, 2), QString());
}

TEST_F(CellEditControllerTest, APressOnAnotherCellCommitsBeforeTheCursorMoves)
{
    Type(2, 1, QStringLiteral("30"));
    Press(5, 2);
    EXPECT_FALSE(controller->IsOpen());
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_EQ(commits[0].ending, Ending::Leaving);
    // The text has to land on the box's cell, row 2, although the press was on row 5.
    EXPECT_EQ(Grid().TextMatrix(2, 1), QStringLiteral("30"));
    EXPECT_EQ(Grid().Row(), 5);
    EXPECT_TRUE(moves.empty()) << "the press, not the entry, moved the cursor";
}

TEST_F(CellEditControllerTest, AHeldEntryLeftByAPressKeepsTheBoxAndTheCursorOnItsCell)
{
    Type(2, 1, kHeld);
    Press(5, 2);
    // The focus may come back to the box only after the press has been handled, so it is waited
    // for, up to five seconds, instead of being read at once.
    EXPECT_TRUE(QTest::qWaitFor([this] { return box->hasFocus(); }, 5000));
    EXPECT_TRUE(controller->IsOpen());
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), kHeld);
    EXPECT_EQ(Grid().Row(), 2);
    EXPECT_EQ(Grid().Col(), 1);
    EXPECT_EQ(Grid().TextMatrix(2, 1), QString());
    // The entry corrected, Enter takes it.
    box->setText(QStringLiteral("7"));
    // The box still belongs to row 2, column 1, so no new Open is needed and the corrected text
    // goes to that cell.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(controller->IsOpen());
    EXPECT_EQ(Grid().TextMatrix(2, 1), QStringLiteral("7"));
}

TEST_F(CellEditControllerTest, AScrollCommitsAndAHeldEntryKeepsTheViewWhereItIs)
{
    // With no scroll range the page step would do nothing and the rest would prove nothing; 60
    // rows in 300 pixels are meant to give one.
    ASSERT_GT(view->verticalScrollBar()->maximum(), 0);
    Type(2, 1, QStringLiteral("8"));
    view->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QApplication::processEvents();
    EXPECT_FALSE(controller->IsOpen());
    EXPECT_EQ(Grid().TextMatrix(2, 1), QStringLiteral("8"));
    EXPECT_GT(view->TopRow(), 1);

    // The first half paged the view down, so it is put back to bring row 2 into sight before the
    // box opens again.
    view->SetTopRow(1);
    Type(2, 1, kHeld);
    view->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QApplication::processEvents();
    EXPECT_TRUE(controller->IsOpen());
    EXPECT_EQ(view->TopRow(), 1) << "the box's cell stays in view";
}

TEST_F(CellEditControllerTest, TheFocusGoingElsewhereCommitsAndStaysWhereItWent)
{
    Type(4, 2, QStringLiteral("2.5"));
    QTest::mouseClick(other, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(controller->IsOpen());
    EXPECT_EQ(Grid().TextMatrix(4, 2), QStringLiteral("2.5"));
    // The commit must not pull the focus back to the grid or the box.
    EXPECT_TRUE(other->hasFocus());
}

TEST_F(CellEditControllerTest, ACommandCommitsEveryOpenBoxFirstUnlessAnEntryIsHeld)
{
    Type(6, 3, QStringLiteral("90"));
    // The call is static and names no controller, so it has to find the open box by itself. True
    // means no entry is being held, which also covers the case of nothing being open.
    EXPECT_TRUE(CellEditController::CommitOpenEditors());
    EXPECT_FALSE(controller->IsOpen());
    EXPECT_EQ(Grid().TextMatrix(6, 3), QStringLiteral("90"));
    EXPECT_TRUE(CellEditController::CommitOpenEditors()) << "nothing open";

    Type(7, 3, kHeld);
    // False tells the caller that an entry is still held and its box is still open.
    EXPECT_FALSE(CellEditController::CommitOpenEditors());
    EXPECT_TRUE(controller->IsOpen());
}

}  // namespace
