// The first food search list's search: the filter and its delay, the search
// run over the shared food names or the chosen data sources, the smart
// search that tries several readings of a description, and the layouts.

#include "foodlists/FoodList.h"

#include "controls/DBCC.h"
#include "core/DebugMod.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "foodlists/FoodListRows.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QLineEdit>
#include <QTime>
#include <QTimer>

namespace {

// The shared food names are refreshed when the last search lies more than
// this far back, and after midnight.
constexpr double kNamesRefreshSeconds = 10;
// Searches after the last filter change, in milliseconds.
constexpr int32_t kFilterDelay = 150;
// Clearing the filter has no further typing to wait for, so it relists almost at once.
constexpr int32_t kEmptyFilterDelay = 1;
constexpr int32_t kSettingsDelay = 100;

// Falls back to 0 at midnight, so a difference between two readings can be negative;
// SearchFoodNamesList relies on that.
double TimeOfDaySeconds() { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }

// A name list with its empty entry 0, ready to be filled from position 1.
void StartNameList(Publics::FoodNameArrays& names)
{
    // The six lists run in parallel, one position per food, so each needs the same empty entry 0.
    // A size below 2 therefore means no foods.
    names = Publics::FoodNameArrays();
    names.names.append(QString());
    names.ids.append(QString());
    names.FolderNames.append(QString());
    names.DSNames.append(QString());
    names.DocStatus.append(0);
    names.IconIds.append(0);
}

}  // namespace

bool FoodList::InputWaiting() const { return FoodSearchWords::InputWaiting(mInterruptible); }

// ---- the filter ----

void FoodList::SetFilter(const QString& filter)
{
    // Repeating the current filter in other case or with outer spaces does nothing and leaves the
    // timers running. An empty filter passes each time and lists anew.
    const QString trimmed = filter.trimmed();
    if (!trimmed.isEmpty() && trimmed.compare(mFilter.trimmed(), Qt::CaseInsensitive) == 0)
        return;
    // Both timers stop before the filter changes, so no tick meant for the old text comes in
    // between.
    mFilterTimer->stop();
    mNutrientTimer->stop();
    mFilterComplete = false;
    mFilter = trimmed;
    mSortOrder = -99;
    RestartSearch(trimmed.isEmpty() ? kEmptyFilterDelay : kFilterDelay, false);
    mNewSearchPending = true;
}

void FoodList::SetSearchIncludeStatusSettings(int32_t mask)
{
    mIncludeStatus = mask;
    RestartSearch(kSettingsDelay, false);
}

void FoodList::SetSearchExcludeStatusSettings(int32_t mask)
{
    // Replaces the whole mask, including the 0x80 bit that PrepareNutrientCache sets after a
    // cancelled rebuild. A mask without that bit makes the cache be offered again.
    mExcludeStatus = mask;
    RestartSearch(kSettingsDelay, false);
}

// ---- the search run ----

void FoodList::FilterTimer_Timer()
{
    // Stopping the timer makes each tick a single run; it starts again below only for a waiting
    // cache or an interrupted search.
    mFilterTimer->stop();
    mNutrientTimer->stop();
    mInterruptible = !DevEnvSwitch();
    // May add a bit to mExcludeStatus, so it has to come before the search that uses the mask.
    if (mMode == 1 && mDBCC && FoodListRows::PrepareNutrientCache(*mDBCC, RegKey(), mExcludeStatus)) {
        mFilterComplete = false;
        mFilterTimer->start();
        return;
    }
    bool interrupted = false;
    RunSearch(interrupted);
    mFilterComplete = !interrupted;
    // A hidden list is not searched again on its own; mFilterComplete then stays false.
    if (interrupted && mFoods->isVisible())
        mFilterTimer->start();
    UpdateStatusLine();
}

void FoodList::RunSearch(bool& interrupted)
{
    mChosen.reset();
    interrupted = false;
    if (HasDataSources())
        SearchChosenDataSources(interrupted);
    else
        SearchFoodNamesList(interrupted);
    // An interrupted run leaves a partial list, so neither the signal nor the question follows it.
    if (interrupted)
        return;
    UpdateStatusLine();
    Q_EMIT ListChanged();
    BuildDisambiguationPrompt();
}

void FoodList::SearchFoodNamesList(bool& interrupted)
{
    const double now = TimeOfDaySeconds();
    const double elapsed = now - mLastSearchTime;
    const Publics::FoodNameArrays& shared = Publics::FoodNamesList();
    // A last search at 86395 s and one now at 5 s give -86390, which shows that midnight has
    // passed. A gap of 8 s keeps the names, one of 12 s refreshes them.
    if (elapsed <= 0 || elapsed > kNamesRefreshSeconds || shared.names.isEmpty()) {
        BindDatabaseControl();
        if (mDBCC) {
            bool refreshed = false;
            mDBCC->RefreshFoodNamesList(false, refreshed);
        }
    }
    // Set on each search, even one interrupted later, so steady typing with short gaps does not
    // refresh the names again and again.
    mLastSearchTime = now;
    if (shared.names.size() < 2 || !mDBCC) {
        Grid().SetRows(1);
    } else {
        UpdateStatusLine();
        FillResultList(shared, mFilter, interrupted);
    }
    if (interrupted)
        return;
    AppendTemplateRows();
    ShowNotice();
}

void FoodList::SearchChosenDataSources(bool& interrupted)
{
    if (!mDBCC)
        return;
    // The names are read once and kept, so a new choice of data sources takes effect only after
    // mSourceNames has been emptied.
    if (mSourceNames.names.size() < 2 && mDBCC->DBClass()) {
        StartNameList(mSourceNames);
        mDBCC->DBClass()->GetDatabaseFoodNames(mDataSourceIDs, mSourceNames.names, mSourceNames.ids,
                                               mSourceNames.FolderNames, mSourceNames.DSNames,
                                               mSourceNames.DocStatus, mSourceNames.IconIds);
    }
    if (mSourceNames.names.size() < 2 || !mDBCC) {
        Grid().SetRows(1);
        return;
    }
    mInfo->setText(QStringLiteral(" Searching..."));
    // Painted at once, because the search below holds up the event loop and the text would
    // otherwise not appear in time.
    mInfo->repaint();
    FillResultList(mSourceNames, mFilter, interrupted);
    if (interrupted)
        return;
    AppendTemplateRows();
    if (Grid().Row() < 0 && Grid().Rows() > 0)
        Grid().SetRow(0);
    ShowNotice();
}

void FoodList::AppendTemplateRows()
{
    if (!mShowWizards || MainModule::IsMenuvale() || !mDBCC)
        return;
    // The templates go below the foods found, and before ShowNotice, which counts them as rows.
    const TextDictionary templates = mDBCC->GetTemplates(1);
    for (const QString& key : templates.Keys())
        AddTemplateRow(Grid().Rows(), key.toInt());
}

void FoodList::ShowNotice()
{
    // Row 0 is the header, so a single row means an empty list.
    mNotifyMsg->setVisible(Grid().Rows() <= 1);
    mNotifyMsg->raise();
}

// ---- the smart search ----

bool FoodList::TrySearch(const QString& text)
{
    // Searches directly, without the filter's delay. The text must not be empty and the list must
    // be in mode 0.
    mFilter = text;
    WER::Assert(!mFilter.isEmpty(), QStringLiteral("FL9893883"));
    WER::Assert(mMode == 0, QStringLiteral("FL9838403490"));
    bool interrupted = false;
    RunSearch(interrupted);
    while (interrupted) {
        // Handles the waiting input that broke off the run; without this the repeat could be
        // interrupted for the same reason.
        DebugMod::SafeDoEvents();
        RunSearch(interrupted);
    }
    if (Grid().Rows() < 2)
        return false;
    Grid().SetRow(1);
    // A list whose first row is a wizard does not count as a hit.
    return !IsWizardSelected();
}

void FoodList::SetSmartFilter(const QString& text)
{
    mFilterComplete = false;
    Grid().SetRows(1);
    // A blank description lists nothing: there is no word to try.
    if (text.trimmed().isEmpty())
        return;
    // The readings are tried in order and the first with a hit ends the search, so the signal
    // comes at most once. Without a hit there is no signal, and the grid shows the last reading's
    // result.
    for (const QString& tried : FoodSearchWords::SmartFilterTries(text)) {
        if (TrySearch(tried)) {
            QString found = mFilter;
            Q_EMIT SmartFilterComplete(found);
            return;
        }
    }
}

// ---- the layouts ----

void FoodList::SetMode(int32_t mode)
{
    mMode = mode;
    GridModel& grid = Grid();
    // Comes before the header height is set, which copies the height of row 1 and so needs that
    // row to exist.
    if (mode != 0)
        grid.SetRows(100);
    grid.SetGridLines(0);
    grid.SetColWidth(0, 0);
    const bool detailed = mode != 0;
    grid.SetColWidth(kColName, kNameColWidth);
    grid.SetColWidth(kColSource, detailed ? kSourceColWidth : 0);
    for (int32_t col = kColPer100g; col <= kColPer100gDW; ++col)
        grid.SetColWidth(col, detailed ? kValueColWidth : 0);
    grid.SetColWidth(7, 0);
    // Mode 0 hides the header by giving it no height; the row itself stays, so foods still start
    // at row 1.
    grid.SetRowHeight(0, detailed ? grid.RowHeight(grid.Rows() > 1 ? 1 : 0) : 0);
    for (int32_t col = kColName; col <= kColSource; ++col)
        grid.SetColAlignment(col, GridModel::kLeftCentre);
    for (int32_t col = kColKey; col <= 7; ++col)
        grid.SetColAlignment(col, GridModel::kRightCentre);
    if (IsListRedraw())
        UserControl_Resize();
}
