// The search driver: every change that needs a new list schedules a pass on
// the search timer, a pass gives way while input waits, and the other timers
// turn bursts of cursor moves and scrolling into single events. Also the
// grid's mouse handling, the header sort, the status line and the Options menu.

#include "foodlists/FoodList2.h"

#include "controls/DBCC.h"
#include "core/ClockTimer.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "foodlists/FoodListRows.h"
#include "platform/GridView.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QDateTime>
#include <QDrag>
#include <QMimeData>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QFrame>
#include <QTimer>

#include <cmath>

namespace {

// Seconds since midnight: the shared list is refreshed when the last search
// lies more than 10 seconds back, and also after midnight.
double SecondsSinceMidnight()
{
    const QTime now = QTime::currentTime();
    return now.msecsSinceStartOfDay() / 1000.0;
}

constexpr double kSharedListRefreshSeconds = 10;
// Red takes the lowest byte, then green, then blue; 230 in each is a light grey.
constexpr int32_t kHoverColour = 230 + 230 * 256 + 230 * 65536;
constexpr int32_t kWhite = 255 + 255 * 256 + 255 * 65536;

// Sort orders of the header sort: the grid's generic and numeric orders.
constexpr int32_t kGenericAscending = 1;
constexpr int32_t kGenericDescending = 2;
constexpr int32_t kNumericAscending = 3;
constexpr int32_t kNumericDescending = 4;

// Numeric order: what does not read as a number counts as 0.
int CompareNumeric(const QString& a, const QString& b)
{
    const double x = a.toDouble();
    const double y = b.toDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
}

}  // namespace

bool FoodList2::InputWaiting() const { return FoodSearchWords::InputWaiting(mInterruptible); }

// Replaces whatever was waiting with one new pass. An interval of -1 runs the pass inside this
// call, and other values start the timer. Because both timers are stopped first, a burst of
// changes ends in one search.
void FoodList2::ScheduleSearch(int32_t interval, bool dropOwnList)
{
    mNutrientTimer->stop();
    mFilterTimer->Stop();
    // Stays false until RunSearch has gone through to the end.
    mListReady = false;
    if (dropOwnList)
        mOwnFoods = Publics::FoodNameArrays();
    // A list bound by the name of its host's database control looks the
    // control up here: without it no search would ever be scheduled.
    FindDBCC();
    // Without an open database no pass is scheduled, and both timers remain stopped.
    if (!mDBCC || !mDBCC->DBClass())
        return;
    if (interval == -1) {
        SearchTick();
        return;
    }
    mFilterTimer->SetInterval(interval);
    mFilterTimer->Start();
}

void FoodList2::SearchAgain()
{
    if (!mDBCC || !mDBCC->DBClass())
        return;
    // Makes SearchSharedList refresh the names even when the last search is less than 10 seconds
    // old.
    mNamesRefreshDue = true;
    ScheduleSearch(1, false);
}

void FoodList2::SearchTick()
{
    // Input goes first: the tick puts itself off and leaves the list untouched. This also applies
    // to a call with interval -1, which can therefore return without having searched.
    if (Win32API::IsUserInputPending()) {
        mFilterTimer->Start();
        return;
    }
    mFilterTimer->Stop();
    mNutrientTimer->stop();
    mInterruptible = true;
    // While the cache still has work to do, the tick ends here and the next one goes on with it,
    // so no search runs before the values are ready.
    if (mMode == 1 && mDBCC && FoodListRows::PrepareNutrientCache(*mDBCC, RegKey(), mExcludeStatus)) {
        mFilterComplete = false;
        mFilterTimer->Start();
        return;
    }
    bool moreToDo = false;
    RunSearch(moreToDo);
    mFilterComplete = !moreToDo;
    // Unfinished work continues by itself only while the grid is visible. mFilterComplete stays
    // false otherwise, so CompleteSearch can still finish the list.
    if (moreToDo && mFoods->isVisible())
        mFilterTimer->Start();
    ShowStatus(QString());
}

void FoodList2::CompleteSearch()
{
    // Finishes a pending search inside the call, for a caller that needs the result now. It
    // returns at once when the last pass was complete and no new one is waiting.
    if (mFilterComplete && !mFilterTimer->IsActive())
        return;
    FindDBCC();
    if (!mDBCC || !mDBCC->DBClass())
        return;
    // The query layout's values wait for their cache: its own ticks go on.
    if (mMode == 1 && FoodListRows::PrepareNutrientCache(*mDBCC, RegKey(), mExcludeStatus))
        return;
    mFilterTimer->Stop();
    mNutrientTimer->stop();
    // The keys that wait are the ones that asked for the result: they must
    // not hold the search up.
    mInterruptible = false;
    bool moreToDo = false;
    RunSearch(moreToDo);
    // Later passes on the timer must be able to give way again.
    mInterruptible = true;
    mFilterComplete = !moreToDo;
    ShowStatus(QString());
}

void FoodList2::RunSearch(bool& moreToDo)
{
    mChosenComposition.reset();
    CheckCellFonts();
    if (HasOwnDataSources())
        SearchOwnList(moreToDo);
    else
        SearchSharedList(moreToDo);
    CheckCellFonts();
    // A pass that gave way announces nothing; the host and the prompt hear only of a finished
    // list.
    if (moreToDo)
        return;
    if (!mNutrientTimer->isActive())
        ShowStatus(QString());
    // Set ahead of the signal, so that a handler of ListChanged already finds the list ready.
    mListReady = true;
    Q_EMIT ListChanged();
    UpdateProbePrompt();
}

void FoodList2::SearchSharedList(bool& moreToDo)
{
    const double now = SecondsSinceMidnight();
    const double elapsed = now - mLastSearchTime;
    Publics::FoodNameArrays& shared = Publics::FoodNamesList();
    // A last search at 86390 and a time of 5 give -86385, which counts as stale just like 15
    // seconds would. After 4 seconds the names are reused, unless there are none or SearchAgain
    // asked for a refresh.
    if (elapsed <= 0 || elapsed > kSharedListRefreshSeconds || shared.names.size() < 2 || mNamesRefreshDue) {
        mNamesRefreshDue = false;
        if (!mDBCC)
            FindDBCC();
        if (mDBCC) {
            bool refreshed = false;
            mDBCC->RefreshFoodNamesList(false, refreshed);
        }
        // Read again after the refresh, so the time the refresh took does not count towards the 10
        // seconds.
        mLastSearchTime = SecondsSinceMidnight();
    }
    mNoFoodsToSearch = mDBCC && shared.names.size() < 2;
    if (shared.names.size() < 2 || !mDBCC) {
        CutToHeader();
    } else {
        mSearchStartTime = SecondsSinceMidnight();
        ShowStatus(QString());
        FillSharedList(shared, moreToDo);
    }
    // Template rows wait for the complete pass; added earlier, they would stand before foods still
    // to come.
    if (!moreToDo && !IsInterviewMode() && !MainModule::IsMenuvale() && IsShowWizards() && !IsShowKeyWords())
        AppendTemplateRows();
}

void FoodList2::SearchOwnList(bool& moreToDo)
{
    if (!mDBCC)
        return;
    const double updateId = mDBCC->DBClass() ? mDBCC->DBClass()->CurrentUpdateID() : 0;
    // The names are read again when the database's update ID has moved on, or when the list is
    // empty, as ScheduleSearch leaves it with dropOwnList.
    if ((mOwnFoods.names.size() < 2 || updateId != mOwnFoodsUpdateID) && mDBCC->DBClass()) {
        mOwnFoodsUpdateID = updateId;
        mOwnFoods = Publics::FoodNameArrays();
        // A blank entry opens all six arrays and keeps them the same length. That is why a size
        // below 2 means there are no foods.
        mOwnFoods.names.append(QString());
        mOwnFoods.ids.append(QString());
        mOwnFoods.FolderNames.append(QString());
        mOwnFoods.DSNames.append(QString());
        mOwnFoods.DocStatus.append(0);
        mOwnFoods.IconIds.append(0);
        mDBCC->DBClass()->GetDatabaseFoodNames(mDataSourceIDs, mOwnFoods.names, mOwnFoods.ids, mOwnFoods.FolderNames,
                                               mOwnFoods.DSNames, mOwnFoods.DocStatus, mOwnFoods.IconIds);
    }
    mNoFoodsToSearch = mOwnFoods.names.size() < 2;
    if (mNoFoodsToSearch) {
        CutToHeader();
        return;
    }
    mSearchStartTime = SecondsSinceMidnight();
    ShowStatus(mFilter.trimmed().isEmpty() ? QStringLiteral("Loading") : QStringLiteral("Searching"));
    FillOwnList(mOwnFoods, moreToDo);
    if (!moreToDo && !MainModule::IsMenuvale() && IsShowWizards())
        AppendTemplateRows();
}

void FoodList2::FillSharedList(const Publics::FoodNameArrays& foods, bool& moreToDo)
{
    // Keyword rows and interviews need the matches broken into terms; FillOwnList has no such
    // branch and lists plain names.
    if (IsShowKeyWords() || IsInterviewMode())
        FillForInterview(foods, mFilter, moreToDo);
    else
        FillFromNames(foods, mFilter, moreToDo);
}

void FoodList2::FillOwnList(const Publics::FoodNameArrays& foods, bool& moreToDo)
{
    FillFromNames(foods, mFilter, moreToDo);
}

void FoodList2::FindDBCC()
{
    // A control once found is kept. If the lookup fails or finds another type, mDBCC stays null,
    // and the callers test for that.
    if (mDBCC)
        return;
    if (QWidget* host = GlobalX::GetParentForm(this))
        mDBCC = qobject_cast<DBCC*>(Publics::FindDBCCByName(host, mDataSourceName));
}

const QString FoodList2::kNoFoodsStatus =
    QStringLiteral(" No foods yet: File > Import brings them in, File > Install Component adds a data source");

void FoodList2::ShowStatus(const QString& text)
{
    // Text is shown as progress with dots added. An empty text means that the label goes back to
    // what the cursor and the state of the list call for.
    if (!text.isEmpty()) {
        mInfo->setText(text + QStringLiteral("..."));
        return;
    }
    if (!mFilterComplete) {
        mInfo->clear();
        return;
    }
    // While a refill is due or under way, the label keeps what it shows.
    if (mNutrientTimer->isActive())
        return;
    const GridModel& grid = FoodsGrid();
    const int32_t row = grid.Row();
    const bool noFoods = mNoFoodsToSearch && row < 1;
    mInfo->setToolTip(noFoods ? kNoFoodsStatus.trimmed() : QString());
    if (noFoods) {
        mInfo->setText(kNoFoodsStatus);
    } else if (row < 1) {
        mInfo->setText(QStringLiteral(" Press Down arrow then Enter to select"));
    } else if (mMode != 0 && mListIsPartial) {
        // The total is not known for a partial list, so only the row number is given, and nothing
        // on the last row loaded.
        mInfo->setText(row == grid.Rows() - 1 ? QString() : QStringLiteral(" Row ") + QString::number(row));
    } else if (mMode != 0) {
        mInfo->setText(QStringLiteral(" %1 of %2").arg(row).arg(ItemCount()));
    } else if (foodid().isEmpty()) {
        mInfo->setText(QStringLiteral(" Press Enter key to select"));
    } else {
        mInfo->setText(QStringLiteral(" %1 (%2 of %3)").arg(grid.TextMatrix(row, kColSource)).arg(row).arg(ItemCount()));
    }
}

// Moves to the first row only if a row was selected before or the option asks for it, and then
// only when the cursor is on no row or the filter has just changed. SetFilter sets
// mAutoSelectPending; focus or a move to a row clears it, so later passes do not pull the user's
// cursor back to the top.
void FoodList2::SelectFirstRowIfWanted(AutoSelectAfter situation)
{
    GridModel& grid = FoodsGrid();
    const bool wanted = mSelectionMade || IsAutoSelectFirst();
    const bool noRowSelected = grid.Row() < 1;
    bool select = false;
    if (situation == AutoSelectAfter::RowsWritten)
        select = noRowSelected ? wanted : wanted && mAutoSelectPending;
    else
        select = grid.Rows() > 1 && (noRowSelected || mAutoSelectPending) && wanted;
    if (!select || grid.Rows() < 2)
        return;
    grid.SetRow(1);
    mFoods->SetTopRow(1);
    mAutoSelectPending = false;
}

void FoodList2::ClearNutrientCells()
{
    GridModel& grid = FoodsGrid();
    // With only the header there is no row 1 for the block below to start at.
    if (grid.Rows() < 2)
        return;
    grid.SetCell(GridModel::CellProperty::Text, 1, kColPer100g, grid.Rows() - 1, kColPer100gDW, QString());
}

void FoodList2::SortByClickedColumn()
{
    // Rows still being filled in would arrive unsorted, so a click during a search is ignored.
    if (!mFilterComplete)
        return;
    if (mListIsPartial) {
        // Sorting a partial list would order only the rows loaded so far, so the whole list is
        // fetched first.
        mShowAllRequested = true;
        // The click being handled is no input waiting: only a later one may
        // hold the search up.
        Win32API::IsUserInputPending();
        ScheduleSearch(-1, false);
        // The pass may have given way to new input; the click is then dropped instead of sorting
        // half a list.
        if (!mFilterComplete || mListIsPartial) {
            mShowAllRequested = false;
            return;
        }
    }
    // Sorting by a value column needs its cells filled, so a refill still due is run here first.
    if (mNutrientTimer->isActive()) {
        // The click being handled is no input waiting for the refill.
        Win32API::IsUserInputPending();
        bool interrupted = false;
        FillNutrientColumns(interrupted);
        if (interrupted) {
            mShowAllRequested = false;
            return;
        }
    }
    const int32_t col = mFoods->MouseCol();
    if (col < 0)
        return;
    if (col >= kColPer100g && col <= kColPer100gDW) {
        mLastSortCol = col;
        // Clicks on value columns alternate; coming from a generic order, the first one sorts
        // ascending.
        mLastSortOrder = mLastSortOrder == kNumericAscending ? kNumericDescending : kNumericAscending;
    } else {
        // A second click on the same column flips the order. The first click on another column
        // starts with descending for names and ascending for the rest.
        if (col == mLastSortCol && mListReady)
            mLastSortOrder = mLastSortOrder == kGenericAscending ? kGenericDescending : kGenericAscending;
        else
            mLastSortOrder = col == kColName ? kGenericDescending : kGenericAscending;
        mLastSortCol = col;
    }
    SortRows(col, mLastSortOrder);
    if (col < kColPer100g || col > kColPer100gDW)
        mListReady = true;
}

void FoodList2::SortRows(int32_t col, int32_t order)
{
    GridModel& grid = FoodsGrid();
    // The header and one row leave nothing to sort.
    if (grid.Rows() < 3)
        return;
    // Relies on the numeric orders 3 and 4 lying above the generic orders 1 and 2.
    const bool numeric = order >= kNumericAscending;
    const bool descending = order == kGenericDescending || order == kNumericDescending;
    grid.Compare = [&grid, col, numeric, descending](int32_t row1, int32_t row2, int32_t& cmp) {
        const QString a = grid.TextMatrix(row1, col);
        const QString b = grid.TextMatrix(row2, col);
        cmp = numeric ? CompareNumeric(a, b) : FoodListRows::CompareGeneric(a, b);
        if (descending)
            cmp = -cmp;
    };
    grid.Sort(GridModel::SortOrder::Custom);
    // The comparison refers to this sort's column and order, so it is not left behind in the grid.
    grid.Compare = nullptr;
}

// ---- Grid events ----

void FoodList2::Foods_AfterUserResize() { Q_EMIT ColResize(); }

void FoodList2::Foods_GotFocus() { mAutoSelectPending = false; }

void FoodList2::Foods_MouseDown(const MouseArgs& args)
{
    // Only a left press on a row below the header can begin a drag; (-1, -1) stands for none.
    const bool onFood = (args.Button & 1) != 0 && mFoods->MouseRow() >= 1;
    mDragFrom = onFood ? QPointF(args.X, args.Y) : QPointF(-1, -1);
}

void FoodList2::Foods_MouseMove(const MouseArgs& args)
{
    if ((args.Button & 1) != 0 && mDragFrom.x() >= 0) {
        // The drag distance comes in pixels and is converted to the unit of the mouse arguments.
        // Both directions add up: with a reach of 150, a move of 100 across and 60 down starts the
        // drag.
        const double reach = Twips::FromPixels(QApplication::startDragDistance());
        if (std::abs(args.X - mDragFrom.x()) + std::abs(args.Y - mDragFrom.y()) >= reach) {
            // Cleared before the drag starts, so that further moves do not start another.
            mDragFrom = QPointF(-1, -1);
            Handle("Foods_OLEStartDrag", [this] { Foods_OLEStartDrag(); });
            return;
        }
    }
    GridModel& grid = FoodsGrid();
    const int32_t row = mFoods->MouseRow();
    const int32_t col = mFoods->MouseCol();
    if (row == mHoverRow && col == mHoverCol)
        return;
    // The list may have become shorter since the cell was coloured, so the remembered position is
    // checked before it is painted white.
    if (mHoverRow > 0 && mHoverRow < grid.Rows() && mHoverCol >= 0 && mHoverCol < grid.Cols())
        grid.SetCell(GridModel::CellProperty::BackColor, mHoverRow, mHoverCol, -1, -1, kWhite);
    if (row >= FirstHoverRow() && col >= 0) {
        grid.SetCell(GridModel::CellProperty::BackColor, row, col, -1, -1, kHoverColour);
        mHoverRow = row;
        mHoverCol = col;
    }
}

QMimeData* FoodList2::FoodDragData() const
{
    const GridModel& grid = FoodsGrid();
    // Returns null when the cursor is on no row below the header.
    if (grid.Row() < 1 || grid.Row() >= grid.Rows())
        return nullptr;
    return FoodListRows::FoodDragData(mDBCC ? mDBCC->databasepath() : QString(), grid.TextMatrix(grid.Row(), kColKey));
}

void FoodList2::Foods_OLEStartDrag()
{
    FoodListRows::StartFoodDrag(mFoods, FoodDragData());
}

void FoodList2::Foods_RowColChange()
{
    if (FoodListRows::SelectWholeRow(FoodsGrid()))
        return;
    CheckCellFonts();
    if (FoodsGrid().Row() >= 1) {
        // Remembered beyond this list: SelectFirstRowIfWanted then selects the first row of later
        // lists even without the option.
        mSelectionMade = true;
        mAutoSelectPending = false;
    }
    // From here on, foodid and FoodName read the row again instead of the earlier choice.
    mChosenFoodID.clear();
    mChosenComposition.reset();
    ShowStatus(QString());
    // Each move starts the wait afresh, so a run of moves ends in one event after the last.
    mRowChangeTimer->start();
}

// Scrolling at 0, 200 and 400 ms leads to one event at 900 ms, as each call restarts the 500 ms.
void FoodList2::Foods_Scroll() { mScrollTimer->start(500); }

void FoodList2::OptionsCmd_Click()
{
    // The check marks are set from the current options each time, as these can change outside the
    // menu.
    mShowKeyWordsToggle->setChecked(IsShowKeyWords());
    mAutoSelectFirstToggle->setChecked(IsAutoSelectFirst());
    mSingleClickSelectToggle->setChecked(IsSingleClickSelect());
    // The button's position is relative to the bottom frame, so the frame's offset is added before
    // mapping to the screen. The menu opens at the button's right edge.
    const QPoint at(mBottomFrame->x() + mOptionsCmd->x() + mOptionsCmd->width(),
                    mBottomFrame->y() + mOptionsCmd->y());
    mOptionsMenu->exec(mapToGlobal(at));
    // exec returns only when the menu has closed, so the host hears of the release after any
    // choice.
    Q_EMIT MouseUp();
}

void FoodList2::SetFilter(const QString& filter)
{
    mFilterTimer->Stop();
    mNutrientTimer->stop();
    // Set before scheduling, so that CompleteSearch sees a search outstanding even if no database
    // control is found yet.
    mFilterComplete = false;
    mFilter = filter;
    mSort = -99;
    // 150 ms lets fast typing settle into one search; a cleared filter has nothing to wait for and
    // runs almost at once.
    ScheduleSearch(filter.trimmed().isEmpty() ? 1 : 150, false);
    mAutoSelectPending = true;
}
