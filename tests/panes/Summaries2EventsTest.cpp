// The analysis pane's deferred refresh, keys, context menu, information pane,
// copying, profile editing, ambient changes and layout.

#include "Summaries2PaneTest.h"

#include "controls/KVTabStrip.h"
#include "nutrition/EditSummaryDlg.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "platform/Twips.h"
#include "core/Win32API.h"
#include "support/ModalWindows.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Summaries2Test;

namespace {

// Exercises what the analysis pane does over time and on input: refresh requests, keys, menu,
// information pane, copying and layout. ComponentsPane gives most tests a filled pane with its
// refresh timer stopped, and the tests then call the timer handlers directly or wait for the real
// timer. Refresh2 only records a request and starts the timer; RefreshTimer_Timer does the fill,
// or puts it off while the source recalculates. The information pane has two timers of its own,
// one to open it and one to close it. Row numbers count from the heading at 0, one less than in
// the grid.
class Summaries2EventsTest : public PaneTest
{
protected:
    // A recipe's "All Components" view: the heading "Macro" and the rows of
    // protein (3), fat (4) and carbohydrate (5), each with a value.
    std::unique_ptr<Summaries2> ComponentsPane(QWidget* parent = nullptr)
    {
        // Nutrients are enabled and given values before the pane is built and filled, so the rows
        // exist from the first fill.
        Enable({3, 4, 5});
        for (int32_t id : {3, 4, 5})
            recipe.values[id] = id * 10.0;
        auto pane = Pane(&recipe, parent);
        pane->SetView(2);
        pane->FillGrid();  // the basis tabs and the values
        // A tick left over from building the pane would fill it again in the middle of a test.
        pane->RefreshTimer()->stop();
        recipe.asked = 0;
        return pane;
    }

    // Sends a pointer move over the centre of a cell of a view row.
    static void PointAt(Summaries2& pane, int32_t row, int32_t col)
    {
        GridView* grid = pane.AnalysesGrid();
        // The grid has a fixed row above the pane's rows, hence the 1 added.
        const QRect cell = grid->CellRect(row + 1, col);
        // CellRect is in the grid's coordinates, but mouse events go to the viewport and must be
        // in its own.
        const QPoint at = grid->viewport()->mapFrom(grid, cell.center());
        QMouseEvent move(QEvent::MouseMove, at, grid->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // Sent, not posted, so the pane has dealt with the move when PointAt returns.
        QCoreApplication::sendEvent(grid->viewport(), &move);
    }
};

// ---- Refresh ----------------------------------------------------------------------------------

TEST_F(Summaries2EventsTest, ABurstOfRequestsGivesOneFillAfterTwentyMilliseconds)
{
    auto pane = ComponentsPane();
    // The helper filled the pane once, so the reads so far are the price of one fill, whatever
    // that number is.
    const int readsOfOneFill = recipe.read;
    recipe.read = 0;
    recipe.values[4] = 77.0;
    for (int i = 0; i < 3; ++i)
        pane->Refresh2(false);
    EXPECT_TRUE(pane->RefreshTimer()->isActive());
    EXPECT_EQ(pane->RefreshTimer()->interval(), 20);
    // The ten seconds are a ceiling for slow machines; the wait ends as soon as the fill is done.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pane->IsRefreshPending(); }, 10000));
    // Five intervals more, so that a second fill wrongly queued by the burst would show up in the
    // count.
    QTest::qWait(100);
    EXPECT_EQ(recipe.read, readsOfOneFill) << "one tick, one fill";
    EXPECT_FLOAT_EQ(pane->RowData(2).toFloat(), 77.0f);
}

TEST_F(Summaries2EventsTest, WhileTheSourceRecalculatesThePaneWaitsInQuarterSecondSteps)
{
    auto pane = ComponentsPane();
    recipe.recalculating = true;
    pane->Refresh2(true);
    // Calls the handler itself, so the result does not depend on real time.
    pane->RefreshTimer_Timer();
    EXPECT_TRUE(pane->RefreshTimer()->isActive());
    EXPECT_EQ(pane->RefreshTimer()->interval(), 250);
    // The request has to survive the postponed ticks, or the new values would never be shown.
    EXPECT_TRUE(pane->IsFullRefreshPending()) << "nothing filled yet";
    pane->RefreshTimer_Timer();
    EXPECT_EQ(pane->RefreshTimer()->interval(), 250);

    recipe.recalculating = false;
    pane->RefreshTimer_Timer();
    EXPECT_FALSE(pane->RefreshTimer()->isActive());
    EXPECT_FALSE(pane->IsFullRefreshPending());
    // The longer interval stays on the stopped timer; the next Refresh2 sets it back to 20.
    EXPECT_EQ(pane->RefreshTimer()->interval(), 250) << "until the next request";
    pane->Refresh2(false);
    EXPECT_EQ(pane->RefreshTimer()->interval(), 20);
}

TEST_F(Summaries2EventsTest, AFullRequestStaysFullWhenAPlainOneFollows)
{
    auto pane = ComponentsPane();
    // The order matters: the plain request comes second and must not downgrade the one already
    // waiting.
    pane->Refresh2(true);
    pane->Refresh2(false);
    EXPECT_TRUE(pane->IsFullRefreshPending());
}

// A source on which the user types a key while the fill reads one nutrient.
class TypingFoodItems : public RecalculatingFoodItems
{
public:
    // The key arrives in the middle of a row, while the pane waits for this value. It goes to a
    // separate widget, so the pane cannot learn of it through its own key handling.
    double NutrientValue(int32_t nutid, const QString& perunit) override
    {
        if (nutid == typeAt) {
            // Cleared before the key is sent, so it is typed once and the next fill runs through.
            typeAt = -1;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QCoreApplication::sendEvent(&typedInto, &press);
        }
        return RecalculatingFoodItems::NutrientValue(nutid, perunit);
    }
    int32_t typeAt = -1;
    QWidget typedInto;
};

TEST_F(Summaries2EventsTest, AKeyPressStopsALongFillAfterItsRowAndALaterTickCompletesIt)
{
    Enable({3, 4, 5});
    TypingFoodItems typing;
    for (int32_t id : {3, 4, 5})
        typing.values[id] = id * 10.0;
    auto pane = Pane(&typing);
    pane->SetView(2);
    pane->FillGrid();
    pane->RefreshTimer()->stop();
    // Ten times the old values, so a row tells by its number whether the second fill reached it:
    // 400 for fat is new, 50 for carbohydrate is old.
    for (int32_t id : {3, 4, 5})
        typing.values[id] = id * 100.0;
    // The result is ignored. The call is made for its effect, so that input from before does not
    // count against the fill about to start.
    Win32API::IsUserInputPending();
    typing.typeAt = 4;
    pane->Refresh2(false);
    pane->RefreshTimer_Timer();
    EXPECT_TRUE(pane->IsFillIncomplete());
    EXPECT_FLOAT_EQ(pane->RowData(2).toFloat(), 400.0f) << "the row being filled is finished";
    EXPECT_FLOAT_EQ(pane->RowData(3).toFloat(), 50.0f) << "the next is left";
    // The pane starts its own timer again after a broken-off fill; no further request is needed to
    // complete it.
    EXPECT_TRUE(pane->RefreshTimer()->isActive());
    EXPECT_EQ(pane->RefreshTimer()->interval(), 20);

    pane->RefreshTimer_Timer();
    EXPECT_FALSE(pane->IsFillIncomplete());
    EXPECT_FLOAT_EQ(pane->RowData(3).toFloat(), 500.0f);
    EXPECT_FALSE(pane->RefreshTimer()->isActive());
}

TEST_F(Summaries2EventsTest, WithoutASourceATickDoesNothing)
{
    // Never given a database or source by Init. The tick stops the timer but leaves the request
    // standing.
    Summaries2 pane;
    pane.Refresh2(true);
    pane.RefreshTimer_Timer();
    EXPECT_FALSE(pane.RefreshTimer()->isActive());
    EXPECT_TRUE(pane.IsFullRefreshPending());
}

// ---- Keys and the context menu -------------------------------------------------------------

TEST_F(Summaries2EventsTest, DeleteInTheProfileViewAndInsertElsewhereChangeTheProfile)
{
    struct Case {
        int32_t view;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool inProfileBefore;
        bool inProfileAfter;
    };
    // Delete acts in the profile view (1) and Insert in the other view tried (2), both without
    // modifiers. The remaining cases must leave the profile as it was.
    const Case cases[] = {
        {1, Qt::Key_Delete, Qt::NoModifier, true, false},
        {2, Qt::Key_Insert, Qt::NoModifier, false, true},
        {1, Qt::Key_Delete, Qt::ShiftModifier, true, true},
        {1, Qt::Key_Delete, Qt::ControlModifier, true, true},
        {2, Qt::Key_Insert, Qt::ShiftModifier, false, false},
        {2, Qt::Key_Delete, Qt::NoModifier, true, true},
        {1, Qt::Key_Insert, Qt::NoModifier, true, true},
    };
    Enable({3, 4, 5});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.view << " key " << c.key << " modifiers " << c.modifiers);
        // Set again for each case, because the entries belong to the catalogue and keep what the
        // case before did to them.
        for (int32_t id : {3, 4, 5})
            Entry(id)->ShowInSummaryView = c.inProfileBefore;
        auto pane = Pane(&recipe);
        pane->SetView(c.view);
        ASSERT_EQ(pane->View(), c.view);
        const int32_t last = pane->Rows() - 1;
        // Selected from the bottom up, so the pane has to cope with an end row smaller than the
        // start row. The two rows are fat and carbohydrate.
        pane->Select(last, last - 1);  // protein is left out
        QTest::keyClick(pane->AnalysesGrid(), c.key, c.modifiers);
        EXPECT_EQ(Entry(4)->ShowInSummaryView, c.inProfileAfter);
        EXPECT_EQ(Entry(5)->ShowInSummaryView, c.inProfileAfter);
        EXPECT_EQ(Entry(3)->ShowInSummaryView, c.inProfileBefore);
    }
}

TEST_F(Summaries2EventsTest, AddToProfileNeedsNutrientRowsOutsideTheProfileView)
{
    struct Case {
        int32_t view;
        int32_t row, rowSel;
        bool add, remove;
    };
    // A selection that touches the heading disables adding, even when nutrient rows are in it too:
    // 3 up to 0 includes row 0.
    const Case cases[] = {
        {2, 1, 3, true, false},    // protein to carbohydrate
        {2, 3, 0, false, false},   // up over the heading
        {2, -1, -1, false, false}, // no current row
        {1, 1, 2, false, true},
        {1, -1, -1, false, false},
    };
    Enable({3, 4, 5});
    // All three are in the profile already, yet adding is enabled in view 2. The command depends
    // on the view and the selected rows, not on membership.
    for (int32_t id : {3, 4, 5})
        Entry(id)->ShowInSummaryView = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.view << " rows " << c.row << "-" << c.rowSel);
        auto pane = Pane(&recipe);
        pane->SetView(c.view);
        pane->Select(c.row, c.rowSel);
        // Works out the menu's state for the current selection without opening it.
        pane->SetListMenu();
        EXPECT_EQ(pane->ViewAddToSummaryCmd()->isEnabled(), c.add);
        EXPECT_EQ(pane->ViewRemoveFromSummary()->isEnabled(), c.remove);
        EXPECT_FALSE(pane->QuickFactsCmd()->isVisible());
        EXPECT_TRUE(pane->SelectSummaryCmd()->isEnabled());
        EXPECT_TRUE(pane->CopyToClipboardCommand()->isEnabled());
    }
}

TEST_F(Summaries2EventsTest, TheRightButtonOpensTheContextMenuWithoutQuickFacts)
{
    auto pane = ComponentsPane();
    pane->Move(0, 0, 4000, 5000);
    pane->show();
    QStringList shown;
    // Button 2 is the right one. The menu is waited for below, as it need not be open when this
    // call returns.
    pane->Analyses_MouseDown(2, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pane->ListMenu()->isVisible(); }, 5000));
    // Hidden actions are left out, so the list is what the user sees; that is how the absence of
    // Quick Facts is checked.
    for (QAction* action : pane->ListMenu()->actions()) {
        if (action->isVisible())
            shown << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    pane->ListMenu()->hide();
    EXPECT_EQ(shown, (QStringList{"&Add to Profile", "&Remove from Profile", "&Edit Profile", "-",
                                  "&Copy To Clipboard"}));
}

// ---- Copying and the profile ---------------------------------------------------------------

TEST_F(Summaries2EventsTest, CopyingPutsCaptionsAndValuesOnTheClipboardOneRowALine)
{
    auto pane = ComponentsPane();
    // A tab or line break inside a cell would split it on pasting, so each such character becomes
    // a blank: the tab turns into one, the \r\n after 30.0g into two.
    pane->SetCellText(1, 8, QStringLiteral("Pro\ttein"));
    pane->SetCellText(1, 9, QStringLiteral("30.0g\r\n"));
    pane->SetCellText(2, 9, QStringLiteral("40.0g"));
    pane->SetCellText(3, 9, QString());
    pane->CopyToClipboardCommand_Click();
    // A tab stands between caption and value even when the value is empty, as for the heading and
    // the last row. Line breaks stand between rows, with none after the last.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Macro\t\nPro tein\t30.0g  \n") + pane->CellText(2, 8) + QStringLiteral("\t40.0g\n") +
                  pane->CellText(3, 8) + QStringLiteral("\t"));

    pane->SetRows(0);
    pane->CopyToClipboardCommand_Click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString()) << "an empty grid copies nothing";
}

TEST_F(Summaries2EventsTest, EditingTheProfileAsksForAFullRefresh)
{
    Enable({3});
    auto pane = Pane(&recipe);
    EXPECT_FALSE(pane->IsFullRefreshPending());
    bool shown = false;
    // Waits for any dialog and then checks its type, so a wrong dialog is reported and closed
    // instead of blocking the run.
    TestSupport::WhenShown<QDialog>([&](QDialog& dialog) {
        shown = qobject_cast<EditSummaryDlg*>(&dialog) != nullptr;
        // The dialog is rejected, and still a full refresh is expected: the pane asks for it
        // whatever the dialog's outcome.
        dialog.reject();
    });
    pane->SelectSummaryCmd()->trigger();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(pane->IsFullRefreshPending());
}

// ---- The information pane -------------------------------------------------------------------

TEST_F(Summaries2EventsTest, RestingOnACaptionOpensTheInformationPaneBelowTheRow)
{
    auto pane = ComponentsPane();
    // Wide enough for the information pane to get its full width; the next test has a low pane
    // instead.
    pane->Move(0, 0, 20000, 6000);
    pane->show();
    PointAt(*pane, 1, 8);
    EXPECT_EQ(pane->InfoRow(), 1);
    EXPECT_TRUE(pane->ExtendedInfoTimer()->isActive());
    EXPECT_EQ(pane->ExtendedInfoTimer()->interval(), 300);
    EXPECT_FALSE(pane->IsInfoPaneShown());

    pane->ExtendedInfoTimer_Timer();
    ASSERT_TRUE(pane->IsInfoPaneShown());
    EXPECT_TRUE(pane->ExtendedInfoShowTimer()->isActive());
    EXPECT_EQ(pane->ExtendedInfoShowTimer()->interval(), 500);
    const GridView* grid = pane->AnalysesGrid();
    // The grid's row 2 is the pane's row 1, the one pointed at.
    const QRect cell = grid->CellRect(2, 9);
    const double perPixel = Twips::PerPixel();
    const QRectF placed = pane->InfoPaneGeometry();
    EXPECT_DOUBLE_EQ(placed.left(), grid->Left() + 300);
    // QRect::bottom() is the last pixel inside the cell, so the 1 leads to its lower edge. The
    // information pane starts 10 pixels below that.
    EXPECT_DOUBLE_EQ(placed.top(), grid->Top() + Twips::FromPixels(cell.bottom() + 1) + 10 * perPixel);
    EXPECT_DOUBLE_EQ(placed.width(), 2880 + 8 * perPixel) << "the text is at most 2880 wide";

    // The value column neither moves the information pane nor closes it; the row stays as set by
    // the caption.
    PointAt(*pane, 1, 9);
    EXPECT_EQ(pane->InfoRow(), 1) << "the value column starts nothing";
    pane->ExtendedInfoShowTimer_Timer();
    EXPECT_FALSE(pane->IsInfoPaneShown());
    EXPECT_FALSE(pane->ExtendedInfoShowTimer()->isActive());
    // With no row noted, a later move over the same caption can start afresh.
    EXPECT_EQ(pane->InfoRow(), -1);
}

TEST_F(Summaries2EventsTest, NearTheBottomThePaneOpensAboveTheRow)
{
    auto pane = ComponentsPane();
    pane->Move(0, 0, 6000, 2000);
    pane->show();
    const int32_t last = pane->Rows() - 1;
    PointAt(*pane, last, 8);
    pane->ExtendedInfoTimer_Timer();
    ASSERT_TRUE(pane->IsInfoPaneShown());
    const GridView* grid = pane->AnalysesGrid();
    const QRectF placed = pane->InfoPaneGeometry();
    // The information pane's lower edge lies 4 pixels above the row. The result may be negative in
    // so low a pane, hence the limit at 0 in the check.
    const double expected =
        grid->Top() + Twips::FromPixels(grid->CellRect(last + 1, 9).top()) - placed.height() - 4 * Twips::PerPixel();
    EXPECT_DOUBLE_EQ(placed.top(), std::max(0.0, expected));
    // The text is 2880 wide or what the grid leaves after the 300 on the left, whichever is less,
    // plus 8 pixels.
    EXPECT_DOUBLE_EQ(placed.width(), std::min(2880.0, grid->Width() - 300.0) + 8 * Twips::PerPixel());
}

TEST_F(Summaries2EventsTest, ARowGoneBeforeThePaneOpensShowsNothing)
{
    auto pane = ComponentsPane();
    pane->Move(0, 0, 6000, 6000);
    pane->show();
    PointAt(*pane, 3, 8);
    EXPECT_EQ(pane->InfoRow(), 3);
    // Row 3 was noted by the move, but now just rows 0 and 1 exist when the timer fires. The
    // handler has to check the noted row against the current count.
    pane->SetRows(2);
    pane->ExtendedInfoTimer_Timer();
    EXPECT_FALSE(pane->IsInfoPaneShown());
}

TEST_F(Summaries2EventsTest, BeforeTheFirstFillThePaneStaysHidden)
{
    Enable({3, 4});
    // Built without ComponentsPane, which would already have filled it. Until a fill there are no
    // basis tabs.
    auto pane = Pane(&recipe);
    pane->SetView(2);
    pane->Move(0, 0, 6000, 6000);
    pane->show();
    ASSERT_EQ(pane->BasisTabs()->TabCount(), 0);
    PointAt(*pane, 1, 8);
    pane->ExtendedInfoTimer_Timer();
    EXPECT_FALSE(pane->IsInfoPaneShown());
}

TEST_F(Summaries2EventsTest, AWaitingRefreshStillFillsWhenTheInformationPaneOpens)
{
    auto pane = ComponentsPane();
    pane->Move(0, 0, 6000, 6000);
    pane->show();
    PointAt(*pane, 1, 8);
    pane->Refresh2(false);
    // Opening and closing the information pane must leave the refresh request alone, or the grid
    // would keep old values after the pointer rested on a caption.
    pane->ExtendedInfoTimer_Timer();
    pane->ExtendedInfoShowTimer_Timer();
    EXPECT_TRUE(pane->IsRefreshPending());
}

// ---- Ambient changes and layout ---------------------------------------------------------------

TEST_F(Summaries2EventsTest, TheHostsFontAndTheLightBackgroundReachTheGrid)
{
    // Declared before the pane, so the pane is destroyed first and removes itself from its parent,
    // which then does not delete it a second time.
    QWidget host;
    auto pane = ComponentsPane(&host);
    QFont font(QStringLiteral("Liberation Serif"), 13);
    host.setFont(font);
    // Lets the change of font reach the pane and its children before they are asked.
    QCoreApplication::processEvents();
    // The cast is needed because the value is above the int32_t range and is held there as a
    // negative number.
    EXPECT_EQ(pane->Grid().BackColor(), static_cast<int32_t>(0x80000016u));
    EXPECT_EQ(pane->Grid().BackColorBkg(), static_cast<int32_t>(0x80000016u));
    EXPECT_EQ(pane->font().family(), font.family());
    EXPECT_EQ(pane->NutrientBtn()->font().pointSize(), 13);
}

TEST_F(Summaries2EventsTest, ANarrowPaneHidesTheStepButtonsAndWidensTheViewButton)
{
    struct Case {
        double width;
        bool narrow;
        bool wholeWidth;
    };
    for (const Case& c : {Case{9000, false, false}, Case{1500, true, false}, Case{600, true, true}}) {
        SCOPED_TRACE(c.width);
        auto pane = ComponentsPane();
        pane->Move(0, 0, c.width, 4000);
        // Expected widths start from the tabs' client width, not from the width given to Move,
        // since the tabs may take some for themselves.
        const double w = pane->BasisTabs()->ClientWidth();
        EXPECT_EQ(pane->PreviousViewButton()->isHidden(), c.narrow);
        EXPECT_EQ(pane->NextViewButton()->isHidden(), c.narrow);
        // With the step buttons shown, the view button leaves 990 free; without them it leaves
        // 330, and in the narrowest pane nothing.
        const double expected = !c.narrow ? w - 990 : c.wholeWidth ? w : w - 330;
        EXPECT_EQ(pane->AnalysesViewButton()->width(), Twips::SizeToPixels(expected));
        EXPECT_EQ(pane->AnalysesGrid()->width(), Twips::SizeToPixels(w));
    }
}

TEST_F(Summaries2EventsTest, TheCaptionColumnFitsTheWidestNutrientCaptionButLeavesRoomForValuesWithTheirUnits)
{
    auto pane = ComponentsPane();
    // A heading in row 0, made the widest text on purpose: it must not count when the column's
    // width is worked out.
    pane->SetCellText(0, 8, QStringLiteral("A heading far wider than any caption of a nutrient"));
    pane->SetCellText(2, 8, QStringLiteral("Total fat, the widest of the captions of every nutrient"));
    // Measured in the pane's own font and turned into twips, the unit of ColWidth.
    const auto twips = [&](const QString& text) {
        return Twips::FromPixels(QFontMetrics(pane->font()).horizontalAdvance(text));
    };
    // The cell's own margins either side of its text, which the caption must not lose.
    GridView* grid = pane->AnalysesGrid();
    const double margins =
        Twips::FromPixels(2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1));
    // The move comes after the texts are set, because it is the new layout that measures them.
    pane->Move(0, 0, 12000, 4000);
    // Caption, the width of one underscore as a gap, and the margins, cut to a whole number by the
    // cast.
    EXPECT_EQ(pane->Grid().ColWidth(8), static_cast<int32_t>(twips(QStringLiteral("Total fat, the widest of the captions of every nutrient")) +
                                                            twips(QStringLiteral("_")) + margins));
    // In a narrow pane the caption gives way to the value with its unit, in the pane's font.
    pane->Move(0, 0, 2000, 4000);
    const double scrollBar = Twips::FromPixels(grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid));
    EXPECT_LT(pane->Grid().ColWidth(8), twips(QStringLiteral("Total fat, the widest of the captions of every nutrient")));
    // What is left beside the caption has to hold a long value with its unit, the cell margins and
    // a vertical scroll bar, or the value would be cut off.
    EXPECT_GE(pane->AnalysesGrid()->Width() - pane->Grid().ColWidth(8),
              twips(QStringLiteral("88888.888 mg")) + margins + scrollBar);
}

TEST_F(Summaries2EventsTest, TheIngredientListShowsTheNutrientButtonAboveTheGrid)
{
    auto pane = ComponentsPane();
    pane->Move(0, 0, 6000, 6000);
    EXPECT_TRUE(pane->NutrientBtn()->isHidden());
    // Taken before the view changes, so the check below compares the grid's shift and not its
    // absolute place.
    const int gridTop = pane->AnalysesGrid()->y();
    pane->SetView(8);
    EXPECT_FALSE(pane->NutrientBtn()->isHidden());
    EXPECT_EQ(pane->NutrientBtn()->text(), QStringLiteral("By Weight"));
    // The button's row takes 330 twips, and the grid moves down by that in pixels plus one more.
    EXPECT_EQ(pane->AnalysesGrid()->y() - gridTop, Twips::SizeToPixels(330) + 1);
}

}  // namespace
