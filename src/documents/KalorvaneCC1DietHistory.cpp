// The diet-history pane of the document window: in the interview mode a
// document that shows the diet-history interview has it over its food
// items, the grid keeping the lower third of the pane area. The pane is
// started with the window's document host the first time it shows, reads
// the document after every load, and writes its answers inside the
// document's own save. Its answers are not weighed, so while the grid holds
// no food the analysis pane says there is no intake instead of zeros.

#include "documents/KalorvaneCC1.h"

#include "controls/DocumentControl.h"
#include "core/Rounding.h"
#include "core/Switches.h"
#include "docmodel/DocumentClass.h"
#include "grid/window/FooditemsArray.h"
#include "panes/DietHistoryPane.h"
#include "panes/Summaries2.h"

#include <algorithm>

namespace {

// The share of the food-items pane area the interview takes, the grid the rest.
constexpr double kDietHistoryShare = 2.0 / 3.0;

const QString kNoIntakeNote = QStringLiteral(
    "A diet history gives no intake: its answers say how often and how much in words, and are not weighed into "
    "food rows. Foods typed in the grid below are analysed.");

}  // namespace

void KalorvaneCC1::CreateDietHistoryPane()
{
    if (!PomraMode())
        return;
    std::unique_ptr<DietHistoryPane> pane = DietHistoryPane::Create();
    if (!pane)
        return;
    pane->setParent(this);
    pane->setObjectName(QStringLiteral("DietHistory"));
    pane->hide();
    mUi.DietHistory = pane.release();
    // The interview stands above the food items on the Foods tab: Tab
    // reaches its controls before the grid's, as they read.
    if (mUi.FoodItemsGrid) {
        if (QWidget* before = mUi.FoodItemsGrid->previousInFocusChain(); before && before != mUi.DietHistory)
            QWidget::setTabOrder(before, mUi.DietHistory);
    }
}

bool KalorvaneCC1::IsDietHistoryShown() const
{
    return mUi.DietHistory && PomraMode() && IsShowPomra() && mView == kFoodItemsPane;
}

void KalorvaneCC1::ShowDietHistory()
{
    if (!mUi.DietHistory)
        return;
    // While a document loads the pane waits: it starts once it has read the
    // loaded document (LoadDietHistory), whichever pane the document opens on.
    const bool shown = IsDietHistoryShown() && !mIsLoading;
    if (shown && !mDietHistoryStarted) {
        mDietHistoryStarted = true;
        mUi.DietHistory->Init(mUi.Doc);
    }
    const bool changed = mUi.DietHistory->isHidden() == shown;
    mUi.DietHistory->setVisible(shown);
    if (shown)
        mUi.DietHistory->raise();
    if (changed)
        Resize();
}

void KalorvaneCC1::LoadDietHistory()
{
    DocumentClass* document = mUi.Doc->Doc();
    if (!document)
        return;
    ShowNoIntakeNote();
    if (!mUi.DietHistory)
        return;
    mUi.DietHistory->Update(document, false, false);
    // Only a started pane has meals to write.
    document->SetExtraRowsWriter([this] {
        if (mDietHistoryStarted)
            mUi.DietHistory->Save();
    });
    ShowDietHistory();
}

// A diet history says it holds no intake while none of its rows names a
// food; the analysis shows as soon as one does, typed or loaded.
void KalorvaneCC1::ShowNoIntakeNote()
{
    const DocumentClass* document = mUi.Doc->Doc();
    bool hasFood = false;
    for (int32_t row = 1; !hasFood && row < mUi.FoodItemsGrid->Items().RowCount(); ++row)
        hasFood = !mUi.FoodItemsGrid->Items().FoodKey(row).isEmpty();
    mUi.Summaries->SetNoIntakeNote(document && document->IsShowPomra() && !hasFood ? kNoIntakeNote : QString());
}

void KalorvaneCC1::PlaceDietHistory(double left, double top, double width, double height)
{
    if (!IsDietHistoryShown()) {
        mUi.FoodItemsGrid->Move(left, top, width, height);
        return;
    }
    const double paneHeight = std::max(0.0, Rounding::RoundHalfEven(height * kDietHistoryShare));
    mUi.DietHistory->Move(left, top, width, paneHeight);
    mUi.FoodItemsGrid->Move(left, top + paneHeight, width, std::max(0.0, height - paneHeight));
}
