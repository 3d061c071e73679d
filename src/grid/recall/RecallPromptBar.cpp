/*
 * Fills the prompt bar from a RecallPrompt, places it by the grid's cursor and reads the answer
 * back as an action code or a button index. ActionFor and ButtonForKey give nothing until mPlaced
 * is set, which Show does as its last step. Without a bar, Clear and Show do nothing and there is
 * no answer to read.
 */
#include "grid/recall/RecallPromptBar.h"

#include "core/GlobalX.h"
#include "grid/recall/InterviewPasses.h"
#include "grid/recall/InterviewPrompt.h"
#include "grid/recall/RecallPromptEngine.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "platform/Twips.h"

RecallPromptBar::RecallPromptBar(InterviewPrompt* prompt, GridView* grid) : mPrompt(prompt), mGrid(grid) {}

void RecallPromptBar::Clear()
{
    if (!mPrompt)
        return;
    mPrompt->hide();
    for (int32_t i : {0, 1}) {
        mPrompt->SetButtonAction(i, QString());
        mPrompt->SetButtonVisible(i, false);
    }
}

void RecallPromptBar::Show(const RecallPrompt& prompt, double windowHeight)
{
    if (!mPrompt)
        return;
    for (int32_t i : {0, 1}) {
        const RecallPrompt::Button& button = prompt.buttons[static_cast<size_t>(i)];
        // An empty caption leaves the button's earlier text in place, and Buttons reports that
        // text while the button is visible.
        if (!button.caption.isEmpty())
            mPrompt->SetButtontext(i, button.caption);
        mPrompt->SetButtonVisible(i, button.visible);
        mPrompt->SetButtonAction(i, button.action);
    }
    const QString keys = KeysHint();
    const QString& info = prompt.information;
    mPrompt->SetPrompt(prompt.question, keys.isEmpty()   ? info
                                        : info.isEmpty() ? keys
                                                         : info + GlobalX::kCrLf + GlobalX::kCrLf + keys);
    mPrompt->raise();
    // Placing measures the bar, so it has to follow the new text and buttons.
    Place(prompt.corner, windowHeight);
    mPrompt->setVisible(prompt.show);
    mPlaced = true;
}

// Uses mPrompt without a test, so callers must have made sure there is a bar, as Show does.
void RecallPromptBar::Place(bool corner, double windowHeight)
{
    const GridModel& grid = mGrid->Grid();
    const QRect beside = mGrid->CellRect(grid.Row(), InterviewPasses::PromptBesideCol(grid.Col()));
    // The bar's height on screen follows the cursor cell, its left edge the cell beside it. Pixel
    // measures become twips for the calculation and the result goes back to pixels.
    const InterviewPasses::PromptPlace place =
        InterviewPasses::PlacePrompt({.barWidth = Twips::FromPixels(mPrompt->width()),
                                      .barHeight = Twips::FromPixels(mPrompt->height()),
                                      .windowHeight = windowHeight,
                                      .gridLeft = mGrid->Left(),
                                      .gridTop = mGrid->Top(),
                                      .gridWidth = mGrid->Width(),
                                      .cellTop = mGrid->CellTop(),
                                      .cellHeight = mGrid->CellHeight(),
                                      .besideLeft = Twips::FromPixels(beside.left()),
                                      .besideWidth = Twips::FromPixels(beside.width())},
                                     corner);
    mPrompt->move(Twips::ToPixels(place.left), Twips::ToPixels(place.top));
}

// isHidden tells only whether the bar itself was hidden, not whether its window is on screen.
bool RecallPromptBar::HasAnswer() const { return mPrompt && !mPrompt->isHidden() && mPrompt->ButtonVisible(0); }

InterviewActions::Buttons RecallPromptBar::Buttons() const
{
    // A hidden button leaves its entry as it was built, so the other one keeps its index.
    InterviewActions::Buttons buttons;
    if (mPrompt)
        for (int32_t i : {0, 1})
            if (mPrompt->ButtonVisible(i))
                buttons[static_cast<size_t>(i)] = mPrompt->Buttontext(i);
    return buttons;
}

std::optional<QString> RecallPromptBar::ActionFor(int32_t index) const
{
    // A press on a bar made for another cell is ignored: the next prompt brings the right one.
    if (!HasAnswer() || !mPlaced)
        return std::nullopt;
    // A press on a hidden second button counts as the first, which HasAnswer has just found
    // visible.
    if (index == 1 && !mPrompt->ButtonVisible(1))
        index = 0;
    return mPrompt->ButtonAction(index).toUpper();
}

std::optional<int32_t> RecallPromptBar::ButtonForKey(QChar key) const
{
    // Unlike ActionFor, this does not require the first button to be visible; Buttons passes on
    // just the visible captions.
    if (!mPrompt || mPrompt->isHidden() || !mPlaced)
        return std::nullopt;
    return InterviewActions::ButtonForKey(key, Buttons());
}
