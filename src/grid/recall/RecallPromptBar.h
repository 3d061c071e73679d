#pragma once
// The recall interview's prompt bar as the food-items grid uses it: it shows
// one RecallPrompt (the question, the interviewer's information with the keys
// that answer, the two answer buttons and their actions) beside the grid's
// cursor cell, and tells which action a press or a key runs. The bar answers
// only for the cell it was placed for: a move of the cursor makes it stale
// until the next prompt is shown. When to ask and what an action does stay
// with the window.

#include "grid/recall/InterviewActions.h"

#include <QString>

#include <cstdint>
#include <optional>

class GridView;
class InterviewPrompt;
struct RecallPrompt;

class RecallPromptBar
{
public:
    // Without a prompt widget (no prompt kind registered) the bar never shows and answers nothing.
    RecallPromptBar(InterviewPrompt* prompt, GridView* grid);

    // Hides the bar and takes its answer buttons away.
    void Clear();
    // Shows the prompt beside the cursor cell of the grid, in a window of
    // the given height (twips), or in its lower right corner when the
    // prompt asks for the corner.
    void Show(const RecallPrompt& prompt, double windowHeight);
    // The cursor moved: the bar shown no longer speaks for its cell.
    void CursorMoved() { mPlaced = false; }
    bool IsCurrent() const { return mPlaced; }

    // The bar shows with a first answer (it may be stale).
    bool HasAnswer() const;
    // The captions of the buttons shown, empty for a hidden one.
    InterviewActions::Buttons Buttons() const;
    // The keys that answer, as the information under the question names them.
    QString KeysHint() const { return InterviewActions::KeysHint(Buttons()); }
    // The action (upper case) a press of the button runs, none while the bar
    // is hidden, stale or without an answer. The second button, hidden, runs the first.
    std::optional<QString> ActionFor(int32_t index) const;
    // The button a typed key presses, none while the bar cannot be answered.
    std::optional<int32_t> ButtonForKey(QChar key) const;

private:
    void Place(bool corner, double windowHeight);

    InterviewPrompt* mPrompt;
    GridView* mGrid;
    bool mPlaced = false;
};
